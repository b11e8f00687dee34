#include "MoreTipChooseWidget.h"
#include "ui_MoreTipChooseWidget.h"

#include "MoreTipItemView.h"
#include "StatusChooseWidget.h"

#include <QPointer>

MoreTipChooseWidget::MoreTipChooseWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::MoreTipChooseWidget>())
{
    ui->setupUi(this);
}

MoreTipChooseWidget::~MoreTipChooseWidget() = default;

void MoreTipChooseWidget::setItems(const QStringList &items)
{
    removeRows();
    for (int i = 0; i < items.size(); ++i) {
        auto *row = new MoreTipItemView(this);
        ui->contentWidget->addItem(i, row);
        row->setText(items.at(i));
        connect(row, &MoreTipItemView::clickItem, this, [this, i, items] {
            reportClick(i, items.at(i));
        });
    }
}

void MoreTipChooseWidget::setAllChooseList(const QStringList &items, const QString &choose)
{
    removeRows();
    for (int i = 0; i < items.size(); ++i) {
        auto *row = new StatusChooseWidget;
        ui->contentWidget->addItem(i, row);
        row->setText(items.at(i));
        if (items.at(i) == choose)
            row->hasChoose();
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

void MoreTipChooseWidget::removeRows()
{
    const QList<QWidget *> rows = ui->contentWidget->items();
    for (QWidget *row : rows) {
        // A press on an old row before its deferred deletion reports nothing.
        disconnect(row, nullptr, this, nullptr);
        ui->contentWidget->removeItem(row);
    }
}
