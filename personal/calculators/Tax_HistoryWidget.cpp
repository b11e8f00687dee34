#include "Tax_HistoryWidget.h"
#include "ui_Tax_HistoryWidget.h"

#include "HistoryPagedList.h"
#include "Tax_History_ListViewItem.h"

#include "storage/TaxMessage_DataSqlTable.h"

#include <QTreeWidget>

namespace {

HistoryRowWidget *makeTaxRow(const QVariantMap &r, QWidget *parent)
{
    auto *row = new Tax_History_ListViewItem(parent);
    auto text = [&r](const char *key) { return r.value(QLatin1String(key)).toString(); };
    row->setItemData(text("housetype"), text("price"), text("size"), text("year"), text("buy"), text("sell"),
                     text("time"), r.value(QStringLiteral("id")).toInt());
    return row;
}

} // namespace

Tax_HistoryWidget::Tax_HistoryWidget(QWidget *parent) : QWidget(parent), ui(new Ui::Tax_HistoryWidget)
{
    ui->setupUi(this);
    auto *top = new QTreeWidgetItem(ui->treeWidget, {QStringLiteral("历史计算")});
    top->setExpanded(true);
    ui->treeWidget->setCurrentItem(top);
    m_list = new HistoryPagedList({QStringLiteral("房屋类型"), QStringLiteral("地税核价"), QStringLiteral("房屋面积"),
                                   QStringLiteral("产证年限"), QStringLiteral("购房性质"), QStringLiteral("卖方性质"),
                                   QStringLiteral("时间"), QStringLiteral("操作")},
                                  makeTaxRow, this);
    m_list->setReload([this] { loadHistory(); });
    ui->listLayout->addWidget(m_list);
    loadHistory();
    connect(m_list, &HistoryPagedList::chooseItemMap, this, &Tax_HistoryWidget::calculateValue);
}

Tax_HistoryWidget::~Tax_HistoryWidget() = default;

void Tax_HistoryWidget::loadHistory()
{
    const QList<QVariantMap> saved = TaxMessage_DataSqlTable().getTaxList();
    QList<QVariantMap> newestFirst;
    for (int i = saved.size() - 1; i >= 0; --i)
        newestFirst << saved.at(i);
    m_list->setHistoryList(newestFirst);
}
