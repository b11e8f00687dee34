/*
 * Turns contract sections into rows of a scroll area, with a title row for each section and editor
 * views placed below it. setItemList drives the build: createView picks a view by the item's type
 * number, and currentRow, shared by the row helpers, holds the row still being filled, or null
 * when the next addRow has to start a new one. The title rows are kept as anchors, and their y
 * positions translate between the scroll bar's value and a section index in both directions.
 */
#include "econtract/AddEleContractItemWidget.h"
#include "ui_AddEleContractItemWidget.h"

#include "econtract/EleAreaViews.h"
#include "econtract/EleChoiceViews.h"
#include "econtract/EleComboboxAndWindowsView.h"
#include "econtract/EleDateViews.h"
#include "econtract/EleDongHaoAndRoomNumView.h"
#include "econtract/EleFenDanView.h"
#include "econtract/EleLoanAndCarViews.h"
#include "econtract/EleMoreChooseWidget.h"
#include "econtract/ElePartyViews.h"
#include "econtract/ElePriceView.h"
#include "econtract/EleTextViews.h"
#include "core/JsonFields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

AddEleContractItemWidget::AddEleContractItemWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::AddEleContractItemWidget>())
{
    ui->setupUi(this);
    connect(ui->scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, &AddEleContractItemWidget::scrollValueChange);
}

// Defaulted here because the unique_ptr needs the complete Ui type to delete it, and the header
// only declares that type.
AddEleContractItemWidget::~AddEleContractItemWidget() = default;

QScrollArea *AddEleContractItemWidget::scrollArea() const
{
    return ui->scrollArea;
}

// Layout rule for setItemList: a type listed here gets a row of its own, other types share one in
// pairs. A new full-width case in createView has to be added here too.
bool AddEleContractItemWidget::isFullWidth(int type)
{
    switch (type) {
    case 6: case 7: case 8: case 9: case 10: case 12: case 13: case 15: case 16:
        return true;
    default:
        return false;
    }
}

QWidget *AddEleContractItemWidget::createView(int type, const QVariantMap &item, bool edit, QWidget *parent)
{
    switch (type) {
    case 2: { auto *v = new EleLineEditView(parent); v->setData(item); return v; }
    case 3: { auto *v = new EleComboboxView(parent); v->setData(item); return v; }
    case 4: { auto *v = new EleQuYuChooseWidget(parent); v->setData(item); return v; }
    case 5: { auto *v = new EleDateChooseView(parent); v->setData(item, edit); return v; }
    case 6: { auto *v = new EleCheckOnlyView(parent); v->setData(item); return v; }
    case 7: { auto *v = new EleCheckAndDateChooseView(parent); v->setData(item); return v; }
    case 8: { auto *v = new EleTextEditView(parent); v->setData(item); return v; }
    case 9: { auto *v = new EleChanQuanPeopleView(parent); v->setData(item); return v; }
    case 10: { auto *v = new EleMaiShouPeopleView(parent); v->setData(item); return v; }
    case 11: { auto *v = new EleFenDanView(parent); v->setData(item); return v; }
    case 12: { auto *v = new EleRadiusChooseView(parent); v->setData(item); return v; }
    case 13: { auto *v = new ElePriceView(parent); v->setData(item); return v; }
    case 14: { auto *v = new EleComboboxAndWindowsView(parent); v->setData(item); return v; }
    case 15: { auto *v = new EleLoanWayWidget(parent); v->setData(item); return v; }
    case 16: { auto *v = new EleCarRoomView(parent); v->setData(item); return v; }
    case 17: { auto *v = new EleDongHaoAndRoomNumView(parent); v->setData(item); return v; }
    case 18: { auto *v = new ElePianQuChooseWidget(parent); v->setChooseData(item); return v; }
    case 19: { auto *v = new EleMoreChooseWidget(parent); v->setData(item, edit); return v; }
    default:
        return nullptr;
    }
}

void AddEleContractItemWidget::addRow(bool anchor)
{
    // A row with zero or one widget still has room and is kept, so calling this before each view
    // is harmless. A full row, or none, leads to a new one.
    if (currentRow && currentRow->count() != 2)
        return;
    auto *row = new QWidget(ui->scrollAreaWidgetContents);
    currentRow = new QHBoxLayout(row);
    currentRow->setContentsMargins(0, 0, 0, 0);
    currentRow->setSpacing(5);
    // Inserting at count - 1 keeps the layout's last item below all the rows.
    ui->verticalLayout_content->insertWidget(ui->verticalLayout_content->count() - 1, row);
    if (anchor)
        anchorList.append(row);
}

void AddEleContractItemWidget::addFiller()
{
    currentRow->addWidget(new QWidget(this), 1);
}

void AddEleContractItemWidget::setItemList(const QList<QVariantMap> &sections, bool edit)
{
    viewList.clear();
    anchorList.clear();
    for (const QVariantMap &section : sections) {
        closeRow();
        addRow(true);
        auto *title = new QLabel(this);
        // The title comes from the template: shown as text, not markup.
        title->setText(QStringLiteral("<html><head/><body><p><span style=\" font-size:14px; font-weight:600; color:#0c93f0;\">%1:</span>"
                                      "<span style=\" font-size:16px; color:#ff0000;\">%2</span></p></body></html>")
                           .arg(jsonfields::text(section.value(QStringLiteral("title"))).toHtmlEscaped(),
                                jsonfields::flag(section.value(QStringLiteral("required"))) ? QStringLiteral("*") : QString()));
        currentRow->addWidget(title);
        closeRow();
        const QVariantList items = jsonfields::list(section.value(QStringLiteral("data")));
        // Types 2, 8, 3, 5 give three rows: 2 with a filler, 8 alone, then 3 beside 5. The filler
        // has the same stretch as a view, so a lone half-width view keeps to its half.
        for (int i = 0; i < items.size(); ++i) {
            const QVariantMap item = jsonfields::record(items.at(i));
            const int type = jsonfields::number(item.value(QStringLiteral("type")));
            if (isFullWidth(type)) {
                if (currentRow && currentRow->count() == 1)
                    addFiller();
                closeRow();
            }
            addRow(false);
            if (QWidget *view = createView(type, item, edit, this)) {
                currentRow->addWidget(view, 1);
                // Views are stored in section and item order; an unknown type adds nothing, so a
                // position here can differ from the item's own.
                viewList.append(view);
                if (isFullWidth(type))
                    closeRow();
            }
            if (i == items.size() - 1 && currentRow && currentRow->count() != 2) {
                addFiller();
                closeRow();
            }
        }
    }
    closeRow();
}

void AddEleContractItemWidget::scrollValueChange(int value)
{
    const int n = anchorList.size();
    if (n == 0)
        return;
    // Finds the first title below the scroll position and reports the section before it. With
    // titles at y 0, 300 and 700, value 289 gives 0 and 290 gives 1, the value scrollToItem(1)
    // sets.
    for (int i = 0; i < n; ++i) {
        if (anchorList.at(i)->y() - 10 > value) {
            emit changeToIndex(i <= 1 ? 0 : i - 1);
            return;
        }
    }
    emit changeToIndex(n - 1);
}

void AddEleContractItemWidget::scrollToItem(int index)
{
    if (index < 0 || index >= anchorList.size())
        return;
    // The 10 pixels above the title match the offset in scrollValueChange, so both agree on the
    // section. The scroll bar clamps values outside its range.
    ui->scrollArea->verticalScrollBar()->setValue(anchorList.at(index)->y() - 10);
}
