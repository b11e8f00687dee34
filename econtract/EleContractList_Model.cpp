#include "econtract/EleContractList_Model.h"
#include "core/NumberText.h"

#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace {

// A server may spell a count or an id as text and a text as a number.
int wholeNumber(const QJsonValue &value)
{
    return jsonfields::number(value);
}

QString jsonText(const QJsonValue &value)
{
    return jsonfields::text(value);
}

EleContractList_Model::ListData recordFromJson(const QJsonObject &object)
{
    EleContractList_Model::ListData record;
    record.id = wholeNumber(object.value(QLatin1String("id")));
    record.boxid = wholeNumber(object.value(QLatin1String("boxid")));
    record.type = wholeNumber(object.value(QLatin1String("type")));
    record.qianyueren = jsonText(object.value(QLatin1String("qianyueren")));
    record.qianyuephone = jsonText(object.value(QLatin1String("qianyuephone")));
    record.storeid = wholeNumber(object.value(QLatin1String("storeid")));
    record.storename = jsonText(object.value(QLatin1String("storename")));
    record.typename_ = jsonText(object.value(QLatin1String("typename")));
    record.contractno = jsonText(object.value(QLatin1String("contractno")));
    record.content = jsonText(object.value(QLatin1String("content")));
    record.addtime = jsonText(object.value(QLatin1String("addtime")));
    record.printcontent = jsonText(object.value(QLatin1String("printcontent")));
    record.shenhestate = wholeNumber(object.value(QLatin1String("shenhestate")));
    record.shenheremark = jsonText(object.value(QLatin1String("shenheremark")));
    record.printopen = object.value(QLatin1String("printopen")) == QJsonValue(true);
    record.biaozhi = jsonText(object.value(QLatin1String("biaozhi")));
    record.state = jsonText(object.value(QLatin1String("state")));
    const QJsonValue hetong = object.value(QLatin1String("hetong"));
    if (hetong.isObject()) {
        record.hetongId = wholeNumber(hetong.toObject().value(QLatin1String("id")));
        record.hetongType = wholeNumber(hetong.toObject().value(QLatin1String("type")));
    }
    return record;
}

int variantNumber(const QVariant &value)
{
    double number = 0;
    return numbertext::read(value.toString(), &number, 2147483647.0) ? int(std::lround(number)) : 0;
}

bool variantFlag(const QVariant &value)
{
    if (value.type() == QVariant::Bool)
        return value.toBool();
    if (value.canConvert<double>() && value.type() != QVariant::String)
        return value.toDouble() != 0;
    const QString text = value.toString().trimmed().toLower();
    return !text.isEmpty() && text != QStringLiteral("0") && text != QStringLiteral("false");
}

} // namespace

EleContractList_Model::ListData EleContractList_Model::ListData::fromMap(const QVariantMap &map)
{
    ListData record;
    record.id = variantNumber(map.value(QStringLiteral("id")));
    record.boxid = variantNumber(map.value(QStringLiteral("boxid")));
    record.type = variantNumber(map.value(QStringLiteral("type")));
    record.qianyueren = map.value(QStringLiteral("qianyueren")).toString();
    record.qianyuephone = map.value(QStringLiteral("qianyuephone")).toString();
    record.storeid = variantNumber(map.value(QStringLiteral("storeid")));
    record.storename = map.value(QStringLiteral("storename")).toString();
    record.typename_ = map.value(QStringLiteral("typename")).toString();
    record.contractno = map.value(QStringLiteral("contractno")).toString();
    record.content = map.value(QStringLiteral("content")).toString();
    record.addtime = map.value(QStringLiteral("addtime")).toString();
    record.printcontent = map.value(QStringLiteral("printcontent")).toString();
    record.shenhestate = variantNumber(map.value(QStringLiteral("shenhestate")));
    record.shenheremark = map.value(QStringLiteral("shenheremark")).toString();
    record.printopen = map.contains(QStringLiteral("printopen")) && variantFlag(map.value(QStringLiteral("printopen")));
    record.biaozhi = map.value(QStringLiteral("biaozhi")).toString();
    record.state = map.value(QStringLiteral("state")).toString();
    const QVariantMap hetong = map.value(QStringLiteral("hetong")).toMap();
    record.hetongId = variantNumber(hetong.value(QStringLiteral("id")));
    record.hetongType = variantNumber(hetong.value(QStringLiteral("type")));
    return record;
}

EleContractList_Model::EleContractList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    total = wholeNumber(object.value(QLatin1String("totla")));
    const QJsonValue data = object.value(QLatin1String("data"));
    if (!data.isArray())
        return;
    const QJsonArray array = data.toArray();
    for (const QJsonValue &element : array) {
        if (element.isObject())
            list << recordFromJson(element.toObject());
    }
}
