/*
 * Turns one reply into a page of call rows, all within the constructor; no request is made here.
 * The totals are read first and the rows after them, each field through the shared JSON readers,
 * so the object is complete once built.
 */
#include "RingletCallList_Model.h"

#include "core/JsonFields.h"
#include "core/ReplyShape.h"

#include <QJsonArray>
#include <QJsonObject>

using jsonfields::flag;
using jsonfields::text;

RingletCallList_Model::RingletCallList_Model(const QJsonValue &data, QObject *parent)
    : QObject(parent)
{
    if (!data.isObject())
        return;
    const QJsonObject page = jsonfields::record(data);
    total = replyshape::totalOf(page);
    longtime = text(page.value(QStringLiteral("longtime")));
    totalfee = text(page.value(QStringLiteral("totalfee")));
    const QJsonValue rows = page.value(QStringLiteral("data"));
    // The totals read above stay in place even when the rows are no array; only the list is left
    // empty.
    if (!rows.isArray())
        return;
    for (const QJsonValue &entry : rows.toArray()) {
        // An entry that is no record is skipped and the rest are kept, so list can hold fewer
        // items than the reply's array.
        if (!entry.isObject())
            continue;
        const QJsonObject row = jsonfields::record(entry);
        ListItem item;
        item.id = RecordId::of(row.value(QStringLiteral("id")));
        item.phone = text(row.value(QStringLiteral("phone")));
        item.clientphone = text(row.value(QStringLiteral("clientphone")));
        item.jietingname = text(row.value(QStringLiteral("jietingname")));
        item.storename = text(row.value(QStringLiteral("storename")));
        item.times = text(row.value(QStringLiteral("times")));
        item.haverecord = flag(row.value(QStringLiteral("haverecord")));
        item.recodeurl = text(row.value(QStringLiteral("recodeurl")));
        item.fee = text(row.value(QStringLiteral("fee")));
        item.clinetid = RecordId::of(row.value(QStringLiteral("clinetid")));
        item.houseid = RecordId::of(row.value(QStringLiteral("houseid")));
        item.recordhidden = flag(row.value(QStringLiteral("recordhidden")));
        item.own = flag(row.value(QStringLiteral("own")));
        list.append(item);
    }
}
