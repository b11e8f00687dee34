/*
 * Turns a JSON array of coupons into dataList, leaving out those whose id or amounts cannot be
 * read.
 */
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
        coupon.name = jsonfields::text(object.value(QStringLiteral("name")));
        if (!RecordId::read(object.value(QStringLiteral("id")), &coupon.id)
            || !money::readPrice(object.value(QStringLiteral("price")), &coupon.priceCents)
            || !money::readPrice(object.value(QStringLiteral("manprice")), &coupon.manpriceCents)) {
            // With three coupons and the second lacking an id, dataList holds two and whole is
            // false; a value that is no array leaves the list empty with whole still true.
            whole = false;
            continue;
        }
        dataList.append(coupon);
    }
}
