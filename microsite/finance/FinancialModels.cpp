#include "microsite/finance/FinancialModels.h"
#include "core/JsonFields.h"
#include "core/FieldRules.h"

#include "microsite/MicroSiteKit.h"

#include "core/ReplyShape.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

using microsite::objectsOf;

FinancialProductList_Model::FinancialProductList_Model(const QJsonValue &data, QObject *parent)
    : QObject(parent)
{
    if (!data.isObject())
        return;
    const QJsonObject o = jsonfields::record(data);
    total = replyshape::totalOf(o);
    for (const QJsonObject &item : objectsOf(o.value("data"))) {
        ListData r;
        r.id = RecordId::of(item.value("id"));
        r.photo = jsonfields::text(item.value("photo"));
        r.title = jsonfields::text(item.value("title"));
        r.des = jsonfields::text(item.value("des"));
        r.monthLixi = jsonfields::text(item.value("monthLixi"));
        r.daikuandate = jsonfields::text(item.value("daikuandate"));
        r.maxedu = jsonfields::text(item.value("maxedu"));
        r.dyleixing = jsonfields::text(item.value("dyleixing"));
        r.yongjin = jsonfields::text(item.value("yongjin"));
        // The server keeps the state as 1 or 0 and passes it on as true, 1 or "1".
        r.wstore = jsonfields::flag(item.value("wstore"));
        records.append(r);
    }
}

FinancialDetail_Model::FinancialDetail_Model(const QJsonValue &data, QObject *parent)
    : QObject(parent)
{
    if (!data.isObject())
        return;
    const QJsonObject o = jsonfields::record(data);
    DetailData &r = record;
    r.id = RecordId::of(o.value("id"));
    for (const QJsonObject &p : objectsOf(o.value("photo")))
        r.photo.append(PhotoData{RecordId::of(p.value("id")), jsonfields::text(p.value("name"))});
    QString *texts[] = {&r.title,  &r.des,          &r.monthLixi, &r.daikuandate, &r.maxedu,  &r.kuaifangdai,
                        &r.fuwufei, &r.changhuanway, &r.youshi,    &r.kehuziyuan,  &r.cailiao, &r.changjianwenti,
                        &r.fuwufeisc, &r.time, &r.dyleixing, &r.yongjin};
    const char *keys[] = {"title",  "des",          "monthLixi", "daikuandate", "maxedu",  "kuaifangdai",
                          "fuwufei", "changhuanway", "youshi",    "kehuziyuan",  "cailiao", "changjianwenti",
                          "fuwufeisc", "time", "dyleixing", "yongjin"};
    for (int i = 0; i < int(sizeof(keys) / sizeof(keys[0])); ++i)
        *texts[i] = jsonfields::text(o.value(QLatin1String(keys[i])));
    for (const QJsonObject &p : objectsOf(o.value("lianxikefu")))
        r.lianxikefu.append(LinkPeopleData{jsonfields::text(p.value("name")), jsonfields::text(p.value("phone"))});
    r.islike = jsonfields::flag(o.value("islike"));
}

FinancialQuestionList_Model::FinancialQuestionList_Model(const QJsonValue &data, QObject *parent)
    : QObject(parent)
{
    for (const QJsonObject &q : objectsOf(data))
        records.append(ListData{RecordId::of(q.value("id")), jsonfields::text(q.value("wenti")), jsonfields::text(q.value("jieda"))});
}

bool financeChoices(const QJsonValue &data, QStringList *types, QStringList *ways)
{
    if (!data.isObject())
        return false;
    const QJsonObject o = jsonfields::record(data);
    QStringList read[2];
    const char *const keys[] = {"dyleixing", "changhuanway"};
    for (int i = 0; i < 2; ++i) {
        const QJsonValue value = o.value(QLatin1String(keys[i]));
        if (value.isUndefined() || value.isNull())
            continue;
        bool isList = false;
        const QJsonArray list = jsonfields::list(value, &isList);
        if (!isList || list.size() > finance::kMaxChoices)
            return false;
        // A choice that is no text would be saved back short.
        for (const QJsonValue &v : list) {
            QString choice;
            if (!jsonfields::readText(v, &choice))
                return false;
            read[i].append(choice);
        }
    }
    *types = read[0];
    *ways = read[1];
    return true;
}

namespace finance {

bool isProductPage(const QJsonValue &data)
{
    // A page with nothing on it reads as no products (its readers take
    // rows left out as none).
    return replyshape::isPagedList(replyshape::withEmptyRows(data), kMaxPageRows, {QStringLiteral("id")});
}

bool isProductRecord(const QJsonValue &data)
{
    // Its photos and contacts are shown whole, so a record carrying more
    // than anyone chooses is refused before any of it is laid out.
    return replyshape::isRecord(data, {QStringLiteral("id")})
           && replyshape::hasParts(data, {QStringLiteral("photo"), QStringLiteral("lianxikefu")}, kMaxChoices);
}

bool isQuestionList(const QJsonValue &data)
{
    // A product nobody asked about yet is answered with nothing: no questions.
    return replyshape::isNothing(data) || replyshape::isRowList(data, kMaxChoices, {QStringLiteral("id")});
}

} // namespace finance

namespace finance {

const char kAmountPattern[] = "^(0|[1-9][0-9]{0,5})(?:\\.\\d{1,4})?$";

bool isAmount(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{1,9}(\\.\\d{1,4})?$"));
    return pattern.match(text).hasMatch();
}

FieldProblem refusedFigure(const QString &amount, const QString &rate, const QString &days, const QString &term,
                           const QVector<QString> &fees, const QVector<QString> &names,
                           const QVector<QString> &phones)
{
    static const QRegularExpression entryAmount(QString::fromLatin1(kAmountPattern));
    static const QRegularExpression rateFigure(QStringLiteral("^\\d{1,3}(\\.\\d{1,4})?$"));
    static const QRegularExpression count(QStringLiteral("^\\d{1,4}$"));
    if (!entryAmount.match(amount).hasMatch())
        return {QStringLiteral("maxedu"), QStringLiteral("最高可贷额度应为不小于0的数字，最多6位整数、4位小数")};
    if (!rateFigure.match(rate).hasMatch())
        return {QStringLiteral("monthLixi"), QStringLiteral("月利息应为不小于0的数字，最多3位整数、4位小数")};
    if (!count.match(days).hasMatch())
        return {QStringLiteral("kuaifangdai"), QStringLiteral("最快放贷时间应为整数天数，最多4位")};
    if (!count.match(term).hasMatch() || term.toInt() < 1)
        return {QStringLiteral("daikuandate"), QStringLiteral("贷款时限应为大于0的整数月数，最多4位")};
    static const char *const feeKeys[] = {"fuwufei", "fuwufeisc", "yongjin"};
    static const char *const feeNames[] = {"服务费用", "服务费用的市场价", "销售佣金"};
    for (int i = 0; i < fees.size() && i < 3; ++i) {
        if (fees.at(i).trimmed().startsWith(QLatin1Char('-')) || fees.at(i).trimmed().startsWith(QChar(0xFF0D)))
            return {QLatin1String(feeKeys[i]), QStringLiteral("%1不能为负数").arg(QString::fromUtf8(feeNames[i]))};
    }
    for (int i = 0; i < phones.size(); ++i) {
        const QString problem = fieldrules::contactMobileProblem(QStringLiteral("客服手机号码"),
                                                                 names.value(i), phones.at(i));
        if (!problem.isEmpty())
            return {QStringLiteral("phone%1").arg(i), problem};
    }
    return {};
}

} // namespace finance
