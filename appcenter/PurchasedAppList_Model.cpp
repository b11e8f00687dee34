/*
 * Turns the server's JSON array into ListData records through tolerant field readers, so that
 * views work on typed values. The constructor passes each object to read(), which fills the record
 * field by field and reports whether its ids were readable. A record that fails this is dropped
 * and clears idsWhole, while an element that is no object is skipped without touching the flag. An
 * empty dataList with idsWhole still true therefore also covers a value that was no array.
 */
#include "PurchasedAppList_Model.h"
#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

int intOf(const QJsonObject &object, const char *key)
{
    return jsonfields::number(object.value(QLatin1String(key)));
}

bool boolOf(const QJsonObject &object, const char *key)
{
    return jsonfields::flag(object.value(QLatin1String(key)));
}

QString textOf(const QJsonObject &object, const char *key)
{
    return jsonfields::text(object.value(QLatin1String(key)));
}

} // namespace

PurchasedAppList_Model::PurchasedAppList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isArray())
        return;
    for (const QJsonValue &element : jsonfields::list(value)) {
        if (!element.isObject())
            continue;
        ListData record;
        if (read(jsonfields::record(element), &record))
            dataList.append(record);
        else
            idsWhole = false;
    }
}

// Drops the verdict of read(): a record without an id is returned like a whole one, so a caller
// that has to know must use read().
PurchasedAppList_Model::ListData PurchasedAppList_Model::fromObject(const QJsonObject &object)
{
    ListData record;
    read(object, &record);
    return record;
}

bool PurchasedAppList_Model::read(const QJsonObject &object, ListData *out)
{
    ListData &record = *out;
    // The verdict starts with the record's own id. Reading goes on after a failure, so the caller
    // still gets the other fields.
    bool whole = RecordId::read(object.value(QStringLiteral("id")), &record.id);
    record.title = textOf(object, "title");
    record.type = intOf(object, "type");
    record.ptype = intOf(object, "ptype");
    record.count = intOf(object, "count");
    record.type_name = textOf(object, "type_name");
    record.describe = textOf(object, "describe");
    record.endtime = textOf(object, "endtime");
    record.maiduan = boolOf(object, "maiduan");
    record.xufei = boolOf(object, "xufei");
    record.shengpei = boolOf(object, "shengpei");
    record.xiangqing = boolOf(object, "xiangqing");
    for (const QJsonValue &entry : jsonfields::list(object.value(QStringLiteral("updownItem")))) {
        if (!entry.isObject())
            continue;
        const QJsonObject item = jsonfields::record(entry);
        UpDownItem pack{RecordId(), textOf(item, "title")};
        // The read stands before "&& whole" on purpose: the other way round, one earlier failure
        // would short-circuit it and leave the packid of each later configuration unread.
        whole = RecordId::read(item.value(QStringLiteral("packid")), &pack.packid) && whole;
        record.updownItem.append(pack);
    }
    QJsonObject info;
    // These two records are optional. When one is not readable its defaults stay, and the packid
    // of buyitemInfo has no part in the verdict.
    if (jsonfields::readRecord(object.value(QStringLiteral("buyitemInfo")), &info))
        record.buyitemInfo = BuyItemInfo{intOf(info, "buytype"), RecordId::of(info.value(QStringLiteral("packid"))),
                                         textOf(info, "title")};
    if (jsonfields::readRecord(object.value(QStringLiteral("accountInfo")), &info)) {
        record.accountInfo = AccountInfo{intOf(info, "mdmixcount"), textOf(info, "nfdescribe"),
                                         textOf(info, "mddescribe"), textOf(info, "nfurl"), textOf(info, "mdurl")};
    }
    return whole;
}
