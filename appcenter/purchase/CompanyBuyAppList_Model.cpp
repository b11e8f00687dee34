/*
 * Reads the server's catalogue reply into plain structs once, in the constructor, going from the
 * base pack through the apps to their packages. Entries that are not objects are skipped, and a
 * reply that is no object at all leaves the defaults standing.
 */
#include "CompanyBuyAppList_Model.h"
#include "core/JsonFields.h"

#include "core/Money.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

int intOf(const QJsonObject &o, const char *key)
{
    return jsonfields::number(o.value(QLatin1String(key)));
}

qint64 wholeOf(const QJsonObject &o, const char *key)
{
    return jsonfields::whole64(o.value(QLatin1String(key)));
}

QString textOf(const QJsonObject &o, const char *key)
{
    return jsonfields::text(o.value(QLatin1String(key)));
}

} // namespace

CompanyBuyAppList_Model::CompanyBuyAppList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isObject())
        return;
    const QJsonObject top = jsonfields::record(value);
    QJsonObject b;
    // basepack is replaced only when the record can be read, so its defaults, such as a minimum of
    // 0, hold otherwise.
    if (jsonfields::readRecord(top.value(QStringLiteral("basepack")), &b)) {
        basepack = BasePack{wholeOf(b, "mdmixcount"), textOf(b, "nfdescribe"), textOf(b, "mddescribe"), textOf(b, "nfurl"),
                            textOf(b, "mdurl")};
    }
    for (const QJsonValue &element : jsonfields::list(top.value(QStringLiteral("apppack")))) {
        if (!element.isObject())
            continue;
        const QJsonObject a = jsonfields::record(element);
        AppItem app{wholeOf(a, "appid"), textOf(a, "name"), textOf(a, "desurl"), textOf(a, "title"), textOf(a, "remark"),
                    jsonfields::flag(a.value(QStringLiteral("showpack"))), {}};
        for (const QJsonValue &entry : jsonfields::list(a.value(QStringLiteral("packitem")))) {
            if (!entry.isObject())
                continue;
            const QJsonObject p = jsonfields::record(entry);
            PackItem pack;
            pack.packCode = wholeOf(p, "packid");
            pack.title = textOf(p, "title");
            pack.describe = textOf(p, "describe");
            // One unreadable price marks the whole catalogue, yet the package is still appended;
            // pricesExact therefore has to be checked before a price from the list is used.
            if (!money::readPrice(p.value(QStringLiteral("price")), &pack.priceCents))
                pricesExact = false;
            pack.unit = textOf(p, "unit");
            app.packitem.append(pack);
        }
        apppack.append(app);
    }
    acount = wholeOf(top, "acount");
    atype = intOf(top, "atype");
}
