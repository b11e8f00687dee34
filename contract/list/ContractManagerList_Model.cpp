#include "contract/list/ContractManagerList_Model.h"
#include "core/FigureText.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

QString contractText(const QJsonObject &object, const char *key)
{
    return jsonfields::text(object.value(QLatin1String(key)));
}

int contractInt(const QJsonObject &object, const char *key)
{
    return jsonfields::number(object.value(QLatin1String(key)));
}

bool contractFlag(const QJsonObject &object, const char *key)
{
    return jsonfields::flag(object.value(QLatin1String(key)));
}

ContractManagerList_Model::RolePeople contractRole(const QJsonObject &xiezuo, const char *key)
{
    ContractManagerList_Model::RolePeople role;
    const QJsonObject object = jsonfields::record(xiezuo.value(QLatin1String(key)));
    role.name = contractText(object, "name");
    role.phone = contractText(object, "phone");
    role.review = contractFlag(object, "review");
    return role;
}

ContractManagerList_Model::ListData contractRecord(const QJsonObject &object)
{
    ContractManagerList_Model::ListData row;
    row.id = RecordId::of(object.value(QLatin1String("id")));
    row.contractno = contractText(object, "contractno");
    row.houseaddress = contractText(object, "houseaddress");
    row.fangyuanren = contractText(object, "fangyuanren");
    row.community = contractText(object, "community");
    row.buildarea = contractText(object, "buildarea");
    row.sellprice = contractText(object, "sellprice");
    row.fukuantype = contractText(object, "fukuantype");
    row.zhongjiefei = contractText(object, "zhongjiefei");
    row.status = contractInt(object, "status");
    row.store = contractText(object, "store");
    row.qianyuren = contractText(object, "qianyuren");
    row.qiantime = contractText(object, "qiantime");
    row.stepname = contractText(object, "stepname");
    row.daikanfei = contractText(object, "daikanfei");
    row.tags = contractText(object, "tags");
    row.havexiezuo = contractFlag(object, "havexiezuo");
    QJsonObject x;
    if (jsonfields::readRecord(object.value(QLatin1String("xiezuo")), &x)) {
        row.xiezuo.itemid = RecordId::of(x.value(QLatin1String("itemid")));
        row.xiezuo.jindu = figuretext::shown(x.value(QLatin1String("jindu")));
        row.xiezuo.lururen = contractRole(x, "lururen");
        row.xiezuo.weihuren = contractRole(x, "weihuren");
        row.xiezuo.weituoren = contractRole(x, "weituoren");
        row.xiezuo.shikanren = contractRole(x, "shikanren");
        row.xiezuo.yaoshiren = contractRole(x, "yaoshiren");
        row.xiezuo.dujiaren = contractRole(x, "dujiaren");
        row.xiezuo.chengjiaoren = contractRole(x, "chengjiaoren");
    }
    return row;
}

} // namespace

ContractManagerList_Model::ContractManagerList_Model(const QJsonValue &data, QObject *parent)
    : QObject(parent)
{
    if (!data.isObject())
        return;
    wellShaped = true;
    const QJsonObject object = data.toObject();
    total = replyshape::totalOf(object);
    QJsonObject s;
    if (jsonfields::readRecord(object.value(QLatin1String("poststj")), &s)) {
        zprice = contractText(s, "zprice");
        zzhongjiefei = contractText(s, "zzhongjiefei");
        zfuwufei = contractText(s, "zfuwufei");
    }
    for (const QJsonValue &element : jsonfields::list(object.value(QLatin1String("data")))) {
        if (element.isObject())
            list.append(contractRecord(element.toObject()));
    }
}
