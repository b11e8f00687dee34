#include "AppItemLists.h"

#include "storage/BaseSqlObject.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
// More apps than the catalogue holds; a longer list is a wrong reply.
constexpr int kMaxItems = 500;
} // namespace

bool appItemsOfReply(const QJsonValue &data, QList<QVariantMap> *items)
{
    if (!data.isObject())
        return false;
    // The items come as the text of a list; an empty text is none stored.
    // Anything else read as no items would be saved back as none.
    const QJsonValue text = data.toObject().value(QStringLiteral("appitem"));
    if (!text.isString())
        return false;
    const QJsonDocument list = QJsonDocument::fromJson(text.toString().toUtf8());
    if (!text.toString().isEmpty() && !list.isArray())
        return false;
    BaseSqlObject json;
    const QList<QVariantMap> read = json.jsonToMapVector(text.toString());
    if (read.size() > kMaxItems)
        return false;
    *items = read;
    return true;
}

QString appItemsText(const QList<QVariantMap> &items)
{
    return BaseSqlObject().mapVectorToJson(items);
}
