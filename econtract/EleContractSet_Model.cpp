#include "econtract/EleContractSet_Model.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

int setIntOf(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // Numbers only: "1" sent as text reads 0, as any other wrong type does.
    return value.isDouble() ? value.toInt() : 0;
}

QString setTextOf(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

EleContractSet_Model::Rule setRuleOf(const QJsonObject &object, const char *key)
{
    EleContractSet_Model::Rule rule;
    const QJsonObject inner = object.value(QLatin1String(key)).toObject();
    rule.choose = inner.value(QStringLiteral("choose")).toBool();
    rule.content = setTextOf(inner, "content");
    return rule;
}

} // namespace

EleContractSet_Model::EleContractSet_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    companyswitch = setIntOf(object, "companyswitch");
    companyname = setTextOf(object, "companyname");
    companysname = setTextOf(object, "companysname");
    yinzhang = setTextOf(object, "yinzhang");
    tel = setTextOf(object, "tel");
    yingyezhizhao = setTextOf(object, "yingyezhizhao");
    c_code = setTextOf(object, "c_code");
    c_qianzhui = setRuleOf(object, "c_qianzhui");
    c_riqi = setRuleOf(object, "c_riqi");
    storeid = setIntOf(object, "storeid");
    shenhe = setIntOf(object, "shenhe");
    const QJsonArray list = object.value(QStringLiteral("category")).toArray();
    for (const QJsonValue &entry : list) {
        if (!entry.isObject())
            continue;
        const QJsonObject item = entry.toObject();
        category.append({setIntOf(item, "id"), setTextOf(item, "name")});
    }
}
