#include "econtract/EleContractTemplateList_Model.h"
#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>

EleContractTemplateList_Model::EleContractTemplateList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    using jsonfields::number;
    using jsonfields::text;
    if (!value.isArray())
        return;
    for (const QJsonValue &entry : value.toArray()) {
        if (!entry.isObject())
            continue;
        const QJsonObject object = entry.toObject();
        ListData package;
        package.id = RecordId::of(object.value(QStringLiteral("id")));
        package.issys = jsonfields::flag(object.value(QStringLiteral("issys")));
        package.type = number(object.value(QStringLiteral("type")));
        package.name = text(object.value(QStringLiteral("name")));
        package.lookadd = number(object.value(QStringLiteral("lookadd")));
        for (const QJsonValue &item : jsonfields::list(object.value(QStringLiteral("list")))) {
            if (!item.isObject())
                continue;
            const QJsonObject o = item.toObject();
            ItemData document;
            document.id = RecordId::of(o.value(QStringLiteral("id")));
            document.boxid = RecordId::of(o.value(QStringLiteral("boxid")));
            document.name = text(o.value(QStringLiteral("name")));
            document.printnum = number(o.value(QStringLiteral("printnum")));
            document.html = text(o.value(QStringLiteral("html")));
            document.biaozhi = text(o.value(QStringLiteral("biaozhi")));
            package.list.append(document);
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
