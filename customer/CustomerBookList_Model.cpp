/*
 * Turns one JSON reply of the customer list into typed rows, all inside the constructor. The total
 * is read first, then the objects of the "data" array become ListData rows in the order they came.
 * A value that is no object raises no error: it leaves total at 0 and dataList empty.
 */
#include "CustomerBookList_Model.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

QString listText(const QJsonObject &object, const char *key)
{
    return jsonfields::text(object.value(QLatin1String(key)));
}

} // namespace

CustomerBookList_Model::CustomerBookList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isObject())
        return;
    const QJsonObject reply = jsonfields::record(value);
    total = replyshape::totalOf(reply);
    const QJsonValue rows = reply.value(QStringLiteral("data"));
    // total is already set here, so a reply whose "data" is no array keeps its count but has no
    // rows.
    if (!rows.isArray())
        return;
    for (const QJsonValue &element : jsonfields::list(rows)) {
        // Other elements are dropped: [{…}, 5, {…}] gives two rows, so dataList can be shorter
        // than the array sent.
        if (!element.isObject())
            continue;
        const QJsonObject row = jsonfields::record(element);
        ListData data;
        data.id = RecordId::of(row.value(QStringLiteral("id")));
        data.name = listText(row, "name");
        data.sex = listText(row, "sex");
        data.phone = listText(row, "phone");
        data.demand = listText(row, "demand");
        data.cth = listText(row, "cth");
        data.daikan = listText(row, "daikan");
        data.follows = listText(row, "follows");
        data.status = listText(row, "status");
        data.time = listText(row, "time");
        data.qianyue = jsonfields::flag(row.value(QStringLiteral("qianyue")));
        data.tag = jsonfields::texts(row.value(QStringLiteral("tag")));
        data.fukuan = listText(row, "fukuan");
        data.sike = jsonfields::flag(row.value(QStringLiteral("sike")));
        data.author = listText(row, "author");
        data.authorphone = listText(row, "authorphone");
        data.storeid = RecordId::of(row.value(QStringLiteral("storeid")));
        data.newstate = jsonfields::number(row.value(QStringLiteral("newstate")));
        data.followtime = listText(row, "followtime");
        data.clientstate = listText(row, "clientstate");
        dataList << data;
    }
}
