/*
 * Converts the package array into KindData with amounts in whole cents. One unreadable amount
 * clears amountsExact for the whole list, so the caller must test that flag before using kindList.
 */
#include "AcountRechargeKind_Model.h"
#include "core/JsonFields.h"

#include "core/FigureText.h"
#include "core/Money.h"

#include <QJsonArray>
#include <QJsonObject>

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
        kind.id = RecordId::of(object.value(QStringLiteral("id")));
        // The second price is not read when the first fails. The package is appended all the same,
        // with its flaw recorded in the flag and not in the entry.
        if (!money::readPrice(object.value(QStringLiteral("price")), &kind.priceCents)
            || !money::readPrice(object.value(QStringLiteral("discountprice")), &kind.discountCents))
            amountsExact = false;
        kind.zhekou = figuretext::shown(object.value(QStringLiteral("zhekou")));
        kindList.append(kind);
    }
}
