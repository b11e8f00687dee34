/*
 * Turns a reply into payment records, taking each record's texts by key through textRecords.
 */
#include "PurchaseHistoryList_Model.h"

#include "TextRecords.h"

PurchaseHistoryList_Model::PurchaseHistoryList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    // The order must match the fields of ListData: t.at(2) becomes total_fee.
    const QStringList keys{QStringLiteral("ordernum"), QStringLiteral("type"), QStringLiteral("total_fee"),
                           QStringLiteral("pay_type"), QStringLiteral("time")};
    for (const QStringList &t : textRecords(value, keys))
        dataList.append(ListData{t.at(0), t.at(1), t.at(2), t.at(3), t.at(4)});
}
