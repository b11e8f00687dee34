#include "microsite/jobs/MicroWebsite_JoinUsJob_Model.h"
#include "core/JsonFields.h"

#include "microsite/MicroSiteKit.h"

#include <QJsonArray>
#include <QJsonObject>

MicroWebsite_JoinUsJob_Model::MicroWebsite_JoinUsJob_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    using namespace microsite;
    for (const QJsonObject &o : objectsOf(value.toObject().value("data"))) {
        ListData job;
        job.id = jsonInt(o.value("id"));
        job.title = jsonText(o.value("title"));
        job.xinzi = jsonText(o.value("xinzi"));
        job.xueli = jsonText(o.value("xueli"));
        job.jingyan = jsonText(o.value("jingyan"));
        job.address = jsonText(o.value("address"));
        job.content = jsonText(o.value("content"));
        job.tel = jsonText(o.value("tel"));
        for (const QJsonValue &tag : jsonfields::list(o.value("tags"))) {
            if (tag.isString())
                job.tags << tag.toString();
        }
        list.append(job);
    }
}
