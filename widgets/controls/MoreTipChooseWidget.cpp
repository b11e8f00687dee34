#include "MoreTipChooseWidget.h"
#include "ui_MoreTipChooseWidget.h"

#include "MoreTipItemView.h"
#include "StatusChooseWidget.h"

#include "widgets/keyboard/FocusMark.h"
#include "widgets/keyboard/KeyboardKeeper.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

MoreTipChooseWidget::MoreTipChooseWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::MoreTipChooseWidget>())
{
    ui->setupUi(this);
    // The column takes the keys itself; its scroll area would eat Up and
    // Down.
    for (QWidget *child : findChildren<QWidget *>())
        child->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
}

MoreTipChooseWidget::~MoreTipChooseWidget() = default;

const QString MoreTipChooseWidget::kRowWay = QStringLiteral("Down and Up in the list mark it, Return or Space chooses it");

void MoreTipChooseWidget::setItems(const QStringList &items)
{
    removeRows();
    shownItems = items;
    for (int i = 0; i < items.size(); ++i) {
        auto *row = new MoreTipItemView(this);
        ui->contentWidget->addItem(i, row);
        row->setText(items.at(i));
        setKeyboardWay(row, kRowWay, this);
        connect(row, &MoreTipItemView::clickItem, this, [this, i, items] {
            reportClick(i, items.at(i));
        });
    }
}

void MoreTipChooseWidget::setAllChooseList(const QStringList &items, const QString &choose)
{
    removeRows();
    chosenRow = -1;
    shownItems = items;
    for (int i = 0; i < items.size(); ++i) {
        auto *row = new StatusChooseWidget;
        ui->contentWidget->addItem(i, row);
        row->setText(items.at(i));
        setKeyboardWay(row, kRowWay, this);
        if (items.at(i) == choose) {
            row->hasChoose();
            chosenRow = i;
        }
        connect(row, &StatusChooseWidget::clickItem, this, [this, i, items] {
            reportClick(i, items.at(i));
        });
    }
}

void MoreTipChooseWidget::reportClick(int index, const QString &txt)
{
    // A receiver of the first signal may close the pop-up holding this list.
    QPointer<MoreTipChooseWidget> self(this);
    emit clickItem(index, txt);
    if (self)
        emit clickItemText(txt);
    if (self)
        emit clickIndex(index);
}

void MoreTipChooseWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A menu opened as a pop-up has no field of its own to give the keys to.
    QWidget *holder = window()->focusWidget();
    if (!holder || holder == window())
        setFocus(Qt::PopupFocusReason);
}

void MoreTipChooseWidget::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Come to by Tab (a list inside a form's frame), the list shows where
    // Return would go: the row chosen before, else the first. A menu that
    // just opened marks nothing until Down, so that one Return picks nothing
    // unseen.
    const bool byTab = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    const int count = ui->contentWidget->items().size();
    if (byTab && count > 0 && (keyRow < 0 || keyRow >= count))
        markKeyRow(chosenRow >= 0 && chosenRow < count ? chosenRow : 0);
}

void MoreTipChooseWidget::markKeyRow(int row)
{
    // Shaded as under the mouse, by the lists' own mark: the pointer
    // passing over the rows never takes it from the row Return chooses.
    const QList<QWidget *> rows = ui->contentWidget->items();
    if (keyRow >= 0 && keyRow < rows.size())
        shadeMarkedRow(rows.at(keyRow), false);
    keyRow = row;
    if (keyRow >= 0 && keyRow < rows.size())
        shadeMarkedRow(rows.at(keyRow), true);
}

void MoreTipChooseWidget::keyPressEvent(QKeyEvent *event)
{
    const int count = ui->contentWidget->items().size();
    switch (event->key()) {
    case Qt::Key_Down:
        if (count > 0)
            markKeyRow(keyRow < 0 || keyRow >= count - 1 ? 0 : keyRow + 1);
        return;
    case Qt::Key_Up:
        if (count > 0)
            markKeyRow(keyRow <= 0 || keyRow >= count ? count - 1 : keyRow - 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // One choice a press: a held key repeats nothing.
        if (!event->isAutoRepeat() && keyRow >= 0 && keyRow < count && keyRow < shownItems.size())
            reportClick(keyRow, shownItems.at(keyRow));
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void MoreTipChooseWidget::removeRows()
{
    keyRow = -1;
    const QList<QWidget *> rows = ui->contentWidget->items();
    for (QWidget *row : rows) {
        // A press on an old row before its deferred deletion reports nothing.
        disconnect(row, nullptr, this, nullptr);
        ui->contentWidget->removeItem(row);
    }
}
