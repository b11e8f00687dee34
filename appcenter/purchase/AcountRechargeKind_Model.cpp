#include "AcountRechargeKind_Model.h"

#include "core/Money.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace {

// An integral JSON number, else 0.
int wholeOf(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    return std::floor(number) == number && std::fabs(number) < 2147483647.0 ? int(number) : 0;
}

} // namespace

AcountRechargeKind_Model::AcountRechargeKind_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isArray())
        return;
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        KindData kind;
        kind.id = wholeOf(object, "id");
        kind.price = wholeOf(object, "price");
        if (!money::centsOf(object.value(QStringLiteral("discountprice")), &kind.discountCents))
            kind.discountCents = 0;
        kind.zhekou = wholeOf(object, "zhekou");
        kindList.append(kind);
    }
}
