#include "BaoBeiModels.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

QString textOf(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

int idOf(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isDouble() ? value.toInt() : 0;
}

bool flagOf(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isBool() && value.toBool();
}

} // namespace

NewHouseBaoBeiList_Model::NewHouseBaoBeiList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    total = idOf(object, "total");
    const QJsonValue rows = object.value(QStringLiteral("data"));
    if (!rows.isArray())
        return;
    for (const QJsonValue &entry : rows.toArray()) {
        if (!entry.isObject())
            continue;
        const QJsonObject row = entry.toObject();
        ListData data;
        data.companyname = textOf(row, "companyname");
        data.storename = textOf(row, "storename");
        data.baobeirenphone = textOf(row, "baobeirenphone");
        data.state = textOf(row, "state");
        data.id = idOf(row, "id");
        data.nhid = idOf(row, "nhid");
        data.clientid = idOf(row, "clientid");
        data.title = textOf(row, "title");
        data.cname = textOf(row, "cname");
        data.cphone = textOf(row, "cphone");
        data.time = textOf(row, "time");
        data.baobeiren = textOf(row, "baobeiren");
        dataList << data;
    }
}

BaoBeiDetailMessage_Model::DetailData BaoBeiDetailMessage_Model::DetailData::fromJson(const QJsonValue &value)
{
    DetailData data;
    if (!value.isObject())
        return data;
    const QJsonObject o = value.toObject();
    data.id = idOf(o, "id");
    data.xiangmuid = idOf(o, "xiangmuid");
    data.own = flagOf(o, "own");
    data.canedit = flagOf(o, "canedit");
    data.kehu = textOf(o, "kehu");
    data.kehusex = textOf(o, "kehusex");
    data.kehuphone = textOf(o, "kehuphone");
    data.state = textOf(o, "state");
    data.xiangmu = textOf(o, "xiangmu");
    data.kanfang1 = textOf(o, "kanfang1");
    data.kanfang2 = textOf(o, "kanfang2");
    data.baobeicompany = textOf(o, "baobeicompany");
    data.baobeistore = textOf(o, "baobeistore");
    data.baobeiren = textOf(o, "baobeiren");
    data.baobeirenid = idOf(o, "baobeirenid");
    data.shoutao = textOf(o, "shoutao");
    data.huji = textOf(o, "huji");
    data.shebao = textOf(o, "shebao");
    data.hunyin = textOf(o, "hunyin");
    data.fukuanfangshi = textOf(o, "fukuanfangshi");
    data.shoufu = textOf(o, "shoufu");
    data.zhengxin = textOf(o, "zhengxin");
    data.yinhangliushui = textOf(o, "yinhangliushui");
    data.remark = textOf(o, "remark");
    data.time = textOf(o, "time");
    data.wuxiaoremark = textOf(o, "wuxiaoremark");
    return data;
}

namespace baobei {

QString viewingWindowError(const QString &from, const QString &to)
{
    if (from.isEmpty() && to.isEmpty())
        return QString();
    if (from.isEmpty() || to.isEmpty())
        return QStringLiteral("看房结束开始和结束时间都要选择!");
    if (!(from < to))
        return QStringLiteral("看房结束时间不能小于等于起始时间！");
    return QString();
}

QString downPaymentError(const QString &ratio)
{
    return ratio.toDouble() > 100.0 ? QStringLiteral("首付比例不能大于100") : QString();
}

} // namespace baobei
