#include "microsite/profile/MicroWebsite_CompanyProfile_Model.h"
#include "core/JsonFields.h"

#include "microsite/MicroSiteKit.h"

#include <QJsonArray>
#include <QJsonObject>

MicroWebsite_CompanyProfile_Model::MicroWebsite_CompanyProfile_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    const QJsonObject o = value.toObject();
    data.content = microsite::jsonText(o.value("content"));
    data.address = microsite::jsonText(o.value("address"));
    data.tel = microsite::jsonText(o.value("tel"));
    for (const QJsonValue &photo : jsonfields::list(o.value("photos"))) {
        if (photo.isString())
            data.photos << photo.toString();
    }
}
