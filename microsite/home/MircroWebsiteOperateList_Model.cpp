/*
 * Copies each object of the reply's tile array into a plain record, in array order; the marker
 * keeps its default, as it is not read from the reply.
 */
#include "microsite/home/MircroWebsiteOperateList_Model.h"
#include "core/JsonFields.h"

#include "microsite/MicroSiteKit.h"

#include <QJsonArray>
#include <QJsonObject>

MircroWebsiteOperateList_Model::MircroWebsiteOperateList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    using namespace microsite;
    for (const QJsonObject &o : objectsOf(value)) {
        ListData app;
        app.show = jsonfields::flag(o.value("show"));
        // The page number arrives as "itemid"; "id" below is the tile's own record.
        app.page = jsonfields::number(o.value("itemid"));
        app.id = RecordId::of(o.value("id"));
        app.type = jsonfields::number(o.value("type"));
        app.title = jsonfields::text(o.value("title"));
        app.url = jsonfields::text(o.value("url"));
        app.sort = jsonfields::number(o.value("sort"));
        app.content = jsonfields::text(o.value("content"));
        appList.append(app);
    }
}
