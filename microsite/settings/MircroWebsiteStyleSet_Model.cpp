/*
 * Turns the style reply into plain fields in one pass inside the constructor: apps in reply order,
 * then the zhuti and dibu numbers, read through the jsonfields helpers.
 */
#include "microsite/settings/MircroWebsiteStyleSet_Model.h"
#include "core/JsonFields.h"

#include "microsite/MicroSiteKit.h"

#include <QJsonArray>
#include <QJsonObject>

MircroWebsiteStyleSet_Model::MircroWebsiteStyleSet_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    using namespace microsite;
    // Any other reply leaves appList empty and both numbers at 0, their initial values in the
    // header.
    if (!value.isObject())
        return;
    const QJsonObject o = jsonfields::record(value);
    for (const QJsonObject &a : objectsOf(o.value("app"))) {
        APP app;
        app.id = RecordId::of(a.value("id"));
        app.type = jsonfields::number(a.value("type"));
        app.title = jsonfields::text(a.value("title"));
        app.url = jsonfields::text(a.value("url"));
        app.sort = jsonfields::number(a.value("sort"));
        app.content = jsonfields::text(a.value("content"));
        appList.append(app);
    }
    zhuti = jsonfields::number(o.value("zhuti"));
    dibu = jsonfields::number(o.value("dibu"));
}
