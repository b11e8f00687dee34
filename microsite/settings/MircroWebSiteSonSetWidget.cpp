/*
 * Shows one list in a six-column grid and, on submit, emits the whole list, unticked items
 * included, through backModifyValue; storing it is left to the receiver.
 */
#include "microsite/settings/MircroWebSiteSonSetWidget.h"

#include "ui_MircroWebSiteSonSetWidget.h"

#include "widgets/popups/AlertWidget.h"
#include "widgets/lists/SortWidget.h"

MircroWebSiteSonSetWidget::MircroWebSiteSonSetWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MircroWebSiteSonSetWidget)
{
    ui->setupUi(this);
    connect(ui->submitButton, &QPushButton::clicked, this, [this] {
        // With nothing ticked the signal is not sent, so the receiver keeps its former list.
        if (ui->widget_chooseAndSort->noneChosen()) {
            showWarning(QStringLiteral("请至少选择一个类目项显示"));
            return;
        }
        emit backModifyValue(ui->widget_chooseAndSort->getItemList());
    });
}

MircroWebSiteSonSetWidget::~MircroWebSiteSonSetWidget() = default;

void MircroWebSiteSonSetWidget::setItems(const QList<QVariantMap> &items)
{
    ui->widget_chooseAndSort->setItems(items, 6);
}

SortWidget *MircroWebSiteSonSetWidget::grid() const
{
    return ui->widget_chooseAndSort;
}
