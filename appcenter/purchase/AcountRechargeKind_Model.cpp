#include "AcountRechargeKind_Model.h"
#include "core/JsonFields.h"

#include "core/Money.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace {

// A whole number, sent as a number or as its text; else 0.
int wholeOf(const QJsonObject &object, const char *key)
{
    return jsonfields::number(object.value(QLatin1String(key)));
}

} // namespace

AcountRechargeKind_Model::AcountRechargeKind_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isArray())
        return;
    for (const QJsonValue &element : jsonfields::list(value)) {
        if (!element.isObject())
            continue;
        const QJsonObject object = jsonfields::record(element);
        KindData kind;
        kind.id = wholeOf(object, "id");
        kind.price = wholeOf(object, "price");
        if (!money::centsOf(object.value(QStringLiteral("discountprice")), &kind.discountCents))
            kind.discountCents = 0;
        kind.zhekou = wholeOf(object, "zhekou");
        kindList.append(kind);
    }
}
