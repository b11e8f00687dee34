/*
 * Unwraps the reply to its "data" rows and copies each into a record. The records are held by
 * value, so a list taken from getDataList() outlives the model.
 */
#include "microsite/jobs/MicroWebsite_JoinUsJob_Model.h"
#include "core/JsonFields.h"

#include "microsite/MicroSiteKit.h"

#include <QJsonArray>
#include <QJsonObject>

MicroWebsite_JoinUsJob_Model::MicroWebsite_JoinUsJob_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    using namespace microsite;
    for (const QJsonObject &o : objectsOf(jsonfields::record(value).value("data"))) {
        ListData job;
        job.id = RecordId::of(o.value("id"));
        job.title = jsonfields::text(o.value("title"));
        job.xinzi = jsonfields::text(o.value("xinzi"));
        job.xueli = jsonfields::text(o.value("xueli"));
        job.jingyan = jsonfields::text(o.value("jingyan"));
        job.address = jsonfields::text(o.value("address"));
        job.content = jsonfields::text(o.value("content"));
        job.tel = jsonfields::text(o.value("tel"));
        // The one field read as a list; the salary stays text like the others.
        job.tags = textsOf(o.value("tags"));
        list.append(job);
    }
}
