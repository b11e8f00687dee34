#include "CouponsList_Model.h"
#include "core/JsonFields.h"

#include "core/Money.h"

#include <QJsonArray>
#include <QJsonObject>

CouponsList_Model::CouponsList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isArray())
        return;
    for (const QJsonValue &element : jsonfields::list(value)) {
        if (!element.isObject())
            continue;
        const QJsonObject object = jsonfields::record(element);
        ListData coupon;
        coupon.id = jsonfields::number(object.value(QStringLiteral("id")));
        coupon.name = jsonfields::text(object.value(QStringLiteral("name")));
        if (!money::centsOf(object.value(QStringLiteral("price")), &coupon.priceCents) || coupon.priceCents < 0)
            coupon.priceCents = 0;
        if (!money::centsOf(object.value(QStringLiteral("manprice")), &coupon.manpriceCents) || coupon.manpriceCents < 0)
            coupon.manpriceCents = 0;
        dataList.append(coupon);
    }
}
