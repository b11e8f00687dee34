#include "AppItemLists.h"

#include "storage/BaseSqlObject.h"

#include <QJsonObject>

namespace {
// More apps than the catalogue holds; a longer list is a wrong reply.
constexpr int kMaxItems = 500;
} // namespace

bool appItemsOfReply(const QJsonValue &data, QList<QVariantMap> *items)
{
    if (!data.isObject())
        return false;
    BaseSqlObject json;
    const QList<QVariantMap> read =
        json.jsonToMapVector(data.toObject().value(QStringLiteral("appitem")).toString());
    if (read.size() > kMaxItems)
        return false;
    *items = read;
    return true;
}

QString appItemsText(const QList<QVariantMap> &items)
{
    return BaseSqlObject().mapVectorToJson(items);
}
