/*
 * Shows the saved tax calculations in a paged list. The constructor gives the list a reload
 * callback, fills it once, and passes a chosen record on as calculateValue.
 */
#include "Tax_HistoryWidget.h"
#include "ui_Tax_HistoryWidget.h"

#include "Tax_History_ListWidget.h"

#include "storage/TaxMessage_DataSqlTable.h"

#include <QTreeWidget>

Tax_HistoryWidget::Tax_HistoryWidget(QWidget *parent) : QWidget(parent), ui(new Ui::Tax_HistoryWidget)
{
    ui->setupUi(this);
    auto *top = new QTreeWidgetItem(ui->treeWidget, {QStringLiteral("历史计算")});
    top->setExpanded(true);
    ui->treeWidget->setCurrentItem(top);
    m_list = new Tax_History_ListWidget(this);
    m_list->setReload([this] { loadHistory(); });
    ui->listLayout->addWidget(m_list);
    loadHistory();
    connect(m_list, &HistoryPagedList::chooseItemMap, this, &Tax_HistoryWidget::calculateValue);
}

Tax_HistoryWidget::~Tax_HistoryWidget() = default;

void Tax_HistoryWidget::loadHistory()
{
    const QList<QVariantMap> saved = TaxMessage_DataSqlTable().getTaxList();
    // The loop runs backwards over what the table returned: records a, b, c reach the list as c,
    // b, a, and no records give an empty list.
    QList<QVariantMap> newestFirst;
    for (int i = saved.size() - 1; i >= 0; --i)
        newestFirst << saved.at(i);
    m_list->setHistoryList(newestFirst);
}
