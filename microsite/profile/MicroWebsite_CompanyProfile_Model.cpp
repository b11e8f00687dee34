/*
 * Reads the server's profile value once, in the constructor, into a plain record of three texts
 * and a list of picture addresses; getData() hands out copies of that record.
 */
#include "microsite/profile/MicroWebsite_CompanyProfile_Model.h"
#include "core/JsonFields.h"

#include "microsite/MicroSiteKit.h"

#include <QJsonArray>
#include <QJsonObject>

MicroWebsite_CompanyProfile_Model::MicroWebsite_CompanyProfile_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    const QJsonObject o = jsonfields::record(value);
    data.content = jsonfields::text(o.value("content"));
    data.address = jsonfields::text(o.value("address"));
    data.tel = jsonfields::text(o.value("tel"));
    data.photos = microsite::textsOf(o.value("photos"));
}
