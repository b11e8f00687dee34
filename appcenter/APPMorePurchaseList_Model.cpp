/*
 * Turns a reply into rows of texts; values are taken by position, so the keys must stay in the
 * field order of ListData.
 */
#include "APPMorePurchaseList_Model.h"

#include "TextRecords.h"

APPMorePurchaseList_Model::APPMorePurchaseList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    const QStringList keys{QStringLiteral("title"), QStringLiteral("count"), QStringLiteral("sname"),
                           QStringLiteral("saddress"), QStringLiteral("buytime")};
    for (const QStringList &t : textRecords(value, keys))
        dataList.append(ListData{t.at(0), t.at(1), t.at(2), t.at(3), t.at(4)});
}
