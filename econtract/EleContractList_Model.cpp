/*
 * Turns contract records from JSON into ListData values. The constructor reads a whole list reply
 * and fromMap a single row, and both go through recordFromJson, so a row comes out the same
 * whichever way it arrived. partsHaveIds stands apart from the model: the template page calls it
 * on a reply before building its own model from it.
 */
#include "econtract/EleContractList_Model.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// extra has no key here and stays empty.
EleContractList_Model::ListData recordFromJson(const QJsonObject &object)
{
    EleContractList_Model::ListData record;
    record.id = RecordId::of(object.value(QLatin1String("id")));
    record.boxid = RecordId::of(object.value(QLatin1String("boxid")));
    record.type = jsonfields::number(object.value(QLatin1String("type")));
    record.qianyueren = jsonfields::text(object.value(QLatin1String("qianyueren")));
    record.qianyuephone = jsonfields::text(object.value(QLatin1String("qianyuephone")));
    record.storeid = RecordId::of(object.value(QLatin1String("storeid")));
    record.storename = jsonfields::text(object.value(QLatin1String("storename")));
    record.typename_ = jsonfields::text(object.value(QLatin1String("typename")));
    record.contractno = jsonfields::text(object.value(QLatin1String("contractno")));
    record.content = jsonfields::text(object.value(QLatin1String("content")));
    record.addtime = jsonfields::text(object.value(QLatin1String("addtime")));
    record.printcontent = jsonfields::text(object.value(QLatin1String("printcontent")));
    record.shenhestate = jsonfields::number(object.value(QLatin1String("shenhestate")));
    record.shenheremark = jsonfields::text(object.value(QLatin1String("shenheremark")));
    record.printopen = jsonfields::flag(object.value(QLatin1String("printopen")));
    record.biaozhi = jsonfields::text(object.value(QLatin1String("biaozhi")));
    record.state = jsonfields::text(object.value(QLatin1String("state")));
    // The nested hetong object is flattened: its id and type land in hetongId and hetongType,
    // apart from the record's own id and type.
    const QJsonObject hetong = jsonfields::record(object.value(QLatin1String("hetong")));
    record.hetongId = RecordId::of(hetong.value(QLatin1String("id")));
    record.hetongType = jsonfields::number(hetong.value(QLatin1String("type")));
    return record;
}

} // namespace

// A row handed on as a map (a reply turned into maps) reads as the reply
// itself would.
EleContractList_Model::ListData EleContractList_Model::ListData::fromMap(const QVariantMap &map)
{
    return recordFromJson(QJsonObject::fromVariantMap(map));
}

EleContractList_Model::EleContractList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    // A reply of another kind leaves total at 0 and list empty, which looks the same as a page
    // without contracts.
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    // The reply spells the key totla; a corrected spelling here would lose the total.
    total = replyshape::totalOf(object, QStringLiteral("totla"));
    // Elements that are no objects are skipped, so [record, 5, record] gives two entries.
    for (const QJsonValue &element : jsonfields::list(object.value(QLatin1String("data")))) {
        if (element.isObject())
            list << recordFromJson(element.toObject());
    }
}

bool EleContractList_Model::partsHaveIds(const QJsonArray &rows, const QString &partKey)
{
    // The first row with a bad part ends the check; an empty rows array passes.
    for (const QJsonValue &row : rows) {
        const QJsonArray part = jsonfields::list(row.toObject().value(partKey));
        if (!replyshape::isRowList(part, -1, {replyshape::recordKey()}))
            return false;
    }
    return true;
}
