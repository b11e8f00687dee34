#include "econtract/EleContractSet_Model.h"
#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

int setIntOf(const QJsonObject &object, const char *key)
{
    return jsonfields::number(object.value(QLatin1String(key)));
}

QString setTextOf(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

EleContractSet_Model::Rule setRuleOf(const QJsonObject &object, const char *key)
{
    EleContractSet_Model::Rule rule;
    const QJsonObject inner = jsonfields::record(object.value(QLatin1String(key)));
    rule.choose = jsonfields::flag(inner.value(QStringLiteral("choose")));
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
    const QJsonArray list = jsonfields::list(object.value(QStringLiteral("category")));
    for (const QJsonValue &entry : list) {
        if (!entry.isObject())
            continue;
        const QJsonObject item = entry.toObject();
        category.append({setIntOf(item, "id"), setTextOf(item, "name")});
    }
}
