#include "BaoBeiModels.h"
#include "core/NumberText.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"

#include <QJsonArray>
#include <QtGlobal>
#include <QJsonObject>

namespace {

QString reportTextOf(const QJsonObject &object, const char *key)
{
    return jsonfields::text(object.value(QLatin1String(key)));
}

RecordId reportIdOf(const QJsonObject &object, const char *key)
{
    return RecordId::of(object.value(QLatin1String(key)));
}

bool reportFlagOf(const QJsonObject &object, const char *key)
{
    return jsonfields::flag(object.value(QLatin1String(key)));
}

} // namespace

NewHouseBaoBeiList_Model::NewHouseBaoBeiList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    total = replyshape::totalOf(object);
    const QJsonValue rows = object.value(QStringLiteral("data"));
    if (!rows.isArray())
        return;
    for (const QJsonValue &entry : rows.toArray()) {
        if (!entry.isObject())
            continue;
        const QJsonObject row = entry.toObject();
        ListData data;
        data.companyname = reportTextOf(row, "companyname");
        data.storename = reportTextOf(row, "storename");
        data.baobeirenphone = reportTextOf(row, "baobeirenphone");
        data.state = reportTextOf(row, "state");
        data.id = reportIdOf(row, "id");
        data.nhid = reportIdOf(row, "nhid");
        data.clientid = reportIdOf(row, "clientid");
        data.title = reportTextOf(row, "title");
        data.cname = reportTextOf(row, "cname");
        data.cphone = reportTextOf(row, "cphone");
        data.time = reportTextOf(row, "time");
        data.baobeiren = reportTextOf(row, "baobeiren");
        dataList << data;
    }
}

BaoBeiDetailMessage_Model::DetailData BaoBeiDetailMessage_Model::DetailData::fromJson(const QJsonValue &value)
{
    DetailData data;
    if (!value.isObject())
        return data;
    const QJsonObject o = value.toObject();
    data.id = reportIdOf(o, "id");
    data.xiangmuid = reportIdOf(o, "xiangmuid");
    data.own = reportFlagOf(o, "own");
    data.canedit = reportFlagOf(o, "canedit");
    data.kehu = reportTextOf(o, "kehu");
    data.kehusex = reportTextOf(o, "kehusex");
    data.kehuphone = reportTextOf(o, "kehuphone");
    data.state = reportTextOf(o, "state");
    data.xiangmu = reportTextOf(o, "xiangmu");
    data.kanfang1 = reportTextOf(o, "kanfang1");
    data.kanfang2 = reportTextOf(o, "kanfang2");
    data.baobeicompany = reportTextOf(o, "baobeicompany");
    data.baobeistore = reportTextOf(o, "baobeistore");
    data.baobeiren = reportTextOf(o, "baobeiren");
    data.baobeirenid = reportIdOf(o, "baobeirenid");
    data.shoutao = reportTextOf(o, "shoutao");
    data.huji = reportTextOf(o, "huji");
    data.shebao = reportTextOf(o, "shebao");
    data.hunyin = reportTextOf(o, "hunyin");
    data.fukuanfangshi = reportTextOf(o, "fukuanfangshi");
    data.shoufu = reportTextOf(o, "shoufu");
    data.zhengxin = reportTextOf(o, "zhengxin");
    data.yinhangliushui = reportTextOf(o, "yinhangliushui");
    data.remark = reportTextOf(o, "remark");
    data.time = reportTextOf(o, "time");
    data.wuxiaoremark = reportTextOf(o, "wuxiaoremark");
    return data;
}

namespace baobei {

QString stateWord(const QString &state)
{
    return state.isEmpty() ? QStringLiteral("等待确认") : state;
}

bool stateWordIsAlert(const QString &state)
{
    return state.isEmpty() || state == QStringLiteral("无效");
}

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
    // "inf" or "nan" is no ratio at all, never one that passes; the server
    // says the same.
    if (ratio.trimmed().isEmpty())
        return QString();
    double value = 0;
    if (!numbertext::read(ratio, &value))
        return QStringLiteral("首付比例不正确");
    return value > 100.0 ? QStringLiteral("首付比例不能大于100") : QString();
}

} // namespace baobei
