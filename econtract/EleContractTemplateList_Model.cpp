#include "econtract/EleContractTemplateList_Model.h"
#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

int packageNumber(const QJsonObject &object, const char *key)
{
    return jsonfields::number(object.value(QLatin1String(key)));
}

QString packageText(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

} // namespace

EleContractTemplateList_Model::EleContractTemplateList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isArray())
        return;
    for (const QJsonValue &entry : value.toArray()) {
        if (!entry.isObject())
            continue;
        const QJsonObject object = entry.toObject();
        ListData package;
        package.id = packageNumber(object, "id");
        const QJsonValue system = object.value(QStringLiteral("issys"));
        package.issys = system.isBool() && system.toBool();
        package.type = packageNumber(object, "type");
        package.name = packageText(object, "name");
        package.lookadd = packageNumber(object, "lookadd");
        const QJsonValue documents = jsonfields::list(object.value(QStringLiteral("list")));
        if (documents.isArray()) {
            for (const QJsonValue &item : documents.toArray()) {
                if (!item.isObject())
                    continue;
                const QJsonObject o = item.toObject();
                ItemData document;
                document.id = packageNumber(o, "id");
                document.boxid = packageNumber(o, "boxid");
                document.name = packageText(o, "name");
                document.printnum = packageNumber(o, "printnum");
                document.html = packageText(o, "html");
                document.biaozhi = packageText(o, "biaozhi");
                package.list.append(document);
            }
        }
        listData.append(package);
    }
}

QList<EleContractTemplateList_Model::ListData> EleContractTemplateList_Model::getTypeList(int type,
                                                                                          const QList<ListData> &list)
{
    QList<ListData> found;
    for (const ListData &package : list) {
        if (package.type == type)
            found.append(package);
    }
    return found;
}
