#include "Houseloan_History_ForSizeWidget.h"

#include "HouseLoan_History_ForSize_ListItem.h"

namespace {

HistoryRowWidget *makeSizeRow(const QVariantMap &r, QWidget *parent)
{
    auto *row = new HouseLoan_History_ForSize_ListItem(parent);
    auto text = [&r](const char *key) { return r.value(QLatin1String(key)).toString(); };
    row->setItemData(text("loantype"), text("eachprice"), text("size"), text("buy"), text("fisrtpay"), text("year"),
                     text("syrate"), text("gjjrate"), text("time"), r.value(QStringLiteral("id")).toInt());
    return row;
}

} // namespace

Houseloan_History_ForSizeWidget::Houseloan_History_ForSizeWidget(QWidget *parent)
    : HistoryPagedList({QStringLiteral("贷款类型"), QStringLiteral("平米单价"), QStringLiteral("面积"),
                        QStringLiteral("购房性质"), QStringLiteral("首付"), QStringLiteral("贷款期限"),
                        QStringLiteral("年利率"), QStringLiteral("时间"), QStringLiteral("操作")},
                       makeSizeRow, parent)
{
    setObjectName(QStringLiteral("Houseloan_History_ForSizeWidget"));
}
