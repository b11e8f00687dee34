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

QString textOf(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

} // namespace

CompanyBuyAppList_Model::CompanyBuyAppList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isObject())
        return;
    const QJsonObject top = value.toObject();
    const QJsonValue base = top.value(QStringLiteral("basepack"));
    if (base.isObject()) {
        const QJsonObject b = base.toObject();
        basepack = BasePack{intOf(b, "mdmixcount"), textOf(b, "nfdescribe"), textOf(b, "mddescribe"), textOf(b, "nfurl"),
                            textOf(b, "mdurl")};
    }
    const QJsonValue apps = jsonfields::list(top.value(QStringLiteral("apppack")));
    if (apps.isArray()) {
        for (const QJsonValue &element : apps.toArray()) {
            if (!element.isObject())
                continue;
            const QJsonObject a = element.toObject();
            AppItem app{intOf(a, "appid"), textOf(a, "name"), textOf(a, "desurl"), textOf(a, "title"), textOf(a, "remark"),
                        a.value(QStringLiteral("showpack")).toBool(false), {}};
            const QJsonValue packs = jsonfields::list(a.value(QStringLiteral("packitem")));
            if (packs.isArray()) {
                for (const QJsonValue &entry : packs.toArray()) {
                    if (!entry.isObject())
                        continue;
                    const QJsonObject p = entry.toObject();
                    PackItem pack;
                    pack.packid = intOf(p, "packid");
                    pack.title = textOf(p, "title");
                    pack.describe = textOf(p, "describe");
                    const QJsonValue price = p.value(QStringLiteral("price"));
                    if (!money::centsOf(price, &pack.priceCents) || pack.priceCents < 0)
                        pack.priceCents = 0;
                    pack.unit = textOf(p, "unit");
                    app.packitem.append(pack);
                }
            }
            apppack.append(app);
        }
    }
    acount = intOf(top, "acount");
    atype = intOf(top, "atype");
}
