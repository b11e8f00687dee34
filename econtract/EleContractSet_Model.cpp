/*
 * Reads one settings object into plain members, key by key. The settings page builds a model for
 * each reply its gate takes, copies out what the form shows and drops the model again;
 * readableSettings has by then checked the parts the form depends on.
 */
#include "econtract/EleContractSet_Model.h"
#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Reads a nested {choose, content} object, such as the one under c_riqi, into a Rule.
EleContractSet_Model::Rule setRuleOf(const QJsonObject &object, const char *key)
{
    EleContractSet_Model::Rule rule;
    const QJsonObject inner = jsonfields::record(object.value(QLatin1String(key)));
    rule.choose = jsonfields::flag(inner.value(QStringLiteral("choose")));
    rule.content = jsonfields::text(inner.value(QStringLiteral("content")));
    return rule;
}

} // namespace

EleContractSet_Model::EleContractSet_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    companyswitch = jsonfields::number(object.value(QLatin1String("companyswitch")));
    companyname = jsonfields::text(object.value(QLatin1String("companyname")));
    companysname = jsonfields::text(object.value(QLatin1String("companysname")));
    yinzhang = jsonfields::text(object.value(QLatin1String("yinzhang")));
    tel = jsonfields::text(object.value(QLatin1String("tel")));
    yingyezhizhao = jsonfields::text(object.value(QLatin1String("yingyezhizhao")));
    c_code = jsonfields::text(object.value(QLatin1String("c_code")));
    c_qianzhui = setRuleOf(object, "c_qianzhui");
    c_riqi = setRuleOf(object, "c_riqi");
    storeid = RecordId::of(object.value(QLatin1String("storeid")));
    shenhe = jsonfields::number(object.value(QLatin1String("shenhe")));
    const QJsonArray list = jsonfields::list(object.value(QStringLiteral("category")));
    // Entries that are no objects are skipped. An object is kept whatever its id, so refusing
    // types without one is left to the caller.
    for (const QJsonValue &entry : list) {
        if (!entry.isObject())
            continue;
        const QJsonObject item = entry.toObject();
        // Filled by position, so id and name must keep their order in Category.
        category.append({RecordId::of(item.value(QLatin1String("id"))), jsonfields::text(item.value(QLatin1String("name")))});
    }
}
