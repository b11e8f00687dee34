/*
 * Turns the server's reply into plain category and entry lists once, at construction; parse() can
 * also be used alone, without an object.
 */
#include "HouseBookPhotos_Model.h"
#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>

// parse() writes m_sh while m_categories is being initialised. This works because m_sh is declared
// first: in the other order its default false would overwrite the parsed value.
HouseBookPhotos_Model::HouseBookPhotos_Model(const QJsonValue &data, QObject *parent)
    : QObject(parent)
    , m_categories(parse(data, &m_sh))
{
}

QList<HouseBookPhotos_Model::Category> HouseBookPhotos_Model::parse(const QJsonValue &data, bool *sh)
{
    QList<Category> list;
    QJsonObject object;
    // An unreadable reply gives an empty list and leaves *sh as the caller set it.
    if (!jsonfields::readRecord(data, &object))
        return list;
    if (sh)
        *sh = jsonfields::flag(object.value(QStringLiteral("sh")));
    for (const QJsonValue &element : jsonfields::list(object.value(QStringLiteral("data")))) {
        if (!element.isObject())
            continue;
        const QJsonObject c = element.toObject();
        Category category;
        category.type = jsonfields::number(c.value(QStringLiteral("type")));
        // Taken from the reply, not counted from content: the two may differ, for instance when
        // elements that are not objects are skipped below.
        category.count = jsonfields::whole64(c.value(QStringLiteral("count")));
        for (const QJsonValue &item : jsonfields::list(c.value(QStringLiteral("content")))) {
            if (!item.isObject())
                continue;
            const QJsonObject e = item.toObject();
            Entry entry;
            entry.id = RecordId::of(e.value(QStringLiteral("id")));
            entry.title = jsonfields::text(e.value(QStringLiteral("title")));
            entry.photo = jsonfields::text(e.value(QStringLiteral("photo")));
            entry.video = jsonfields::text(e.value(QStringLiteral("video")));
            category.content << entry;
        }
        list << category;
    }
    return list;
}
