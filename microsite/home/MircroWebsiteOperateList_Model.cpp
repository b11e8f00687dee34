#include "microsite/home/MircroWebsiteOperateList_Model.h"

#include "microsite/MicroSiteKit.h"

#include <QJsonArray>
#include <QJsonObject>

MircroWebsiteOperateList_Model::MircroWebsiteOperateList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    using namespace microsite;
    for (const QJsonObject &o : objectsOf(value)) {
        ListData app;
        app.show = jsonBool(o.value("show"));
        app.itemid = jsonInt(o.value("itemid"));
        app.id = jsonInt(o.value("id"));
        app.type = jsonInt(o.value("type"));
        app.title = jsonText(o.value("title"));
        app.url = jsonText(o.value("url"));
        app.sort = jsonInt(o.value("sort"));
        app.content = jsonText(o.value("content"));
        appList.append(app);
    }
}
