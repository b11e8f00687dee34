#include "AppItemLists.h"

#include "core/JsonFields.h"
#include "storage/BaseSqlObject.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
// Far beyond the apps of any catalogue: only keeps a runaway reply out of
// memory. A bar of fewer is shown whole, since a bar cut short would be
// saved back short.
constexpr int kMaxItems = 10000;
} // namespace

bool appItemsOfReply(const QJsonValue &data, QList<QVariantMap> *items)
{
    if (!data.isObject())
        return false;
    // The items come as a list or as its text; an empty text is none stored.
    // Anything else read as no items would be saved back as none.
    bool isList = false;
    const QJsonArray list = jsonfields::list(jsonfields::record(data).value(QStringLiteral("appitem")), &isList);
    if (!isList || list.size() > kMaxItems)
        return false;
    *items = jsonfields::maps(QJsonValue(list));
    return true;
}

QString appItemsText(const QList<QVariantMap> &items)
{
    return BaseSqlObject().mapVectorToJson(items);
}
