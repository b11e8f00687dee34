#include "microsite/settings/MircroWebsiteStyleSet_Model.h"

#include "microsite/MicroSiteKit.h"

#include <QJsonArray>
#include <QJsonObject>

MircroWebsiteStyleSet_Model::MircroWebsiteStyleSet_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    using namespace microsite;
    if (!value.isObject())
        return;
    const QJsonObject o = value.toObject();
    for (const QJsonObject &a : objectsOf(o.value("app"))) {
        APP app;
        app.id = jsonInt(a.value("id"));
        app.type = jsonInt(a.value("type"));
        app.title = jsonText(a.value("title"));
        app.url = jsonText(a.value("url"));
        app.sort = jsonInt(a.value("sort"));
        app.content = jsonText(a.value("content"));
        appList.append(app);
    }
    zhuti = jsonInt(o.value("zhuti"));
    dibu = jsonInt(o.value("dibu"));
}
