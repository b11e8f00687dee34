// What the house book settings keep for managers: the rights of each job
// (read one job, save one job's whole list; a saved change reaches that job's
// staff with their next rights download), the six option lists of the listing
// forms and the collaboration rules of the listing roles. Only a manager of
// the company reads or writes them; anyone else is refused with a message.

#include "standin/base/DemoCompanyPrivate.h"

#include "standin/base/DemoSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace standin {

using namespace detail;

namespace {

const char kSplitRulesPath[] = "fd/getfendanguize";
const char kCategoryPath[] = "app/gethousebookcategory";
constexpr int kMaxOptionListText = 4000;
constexpr int kMaxRuleNumber = 99999;

bool managesCompany(const QVariantMap &user)
{
    return user.value(QStringLiteral("ismanager")).toInt() == 1;
}

Reply notManager()
{
    return refused(QStringLiteral("您没有权限修改公司设置，请联系管理员！"));
}

// A whole number in 0..kMaxRuleNumber written in decimal digits; -1 otherwise.
int ruleNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(text).hasMatch())
        return -1;
    const int value = text.toInt();
    return value <= kMaxRuleNumber ? value : -1;
}

bool storeSetting(DemoConnection &connection, const QString &path, const QJsonObject &data, QString *error)
{
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("insert or replace into setting(path, data) values(?, ?)"),
                  {path, QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact))})) {
        *error = query.lastError().text();
        return false;
    }
    return true;
}

// One item of a saved module as the catalogue allows it: its id known, its
// keys of the right JSON types. Keys left out keep the job's stored value.
struct SavedRight
{
    int id = 0;
    QJsonObject item;
};

bool readSavedRights(const QJsonArray &modules, QList<SavedRight> *rights)
{
    for (const QJsonValue &moduleValue : modules) {
        if (!moduleValue.isObject())
            return false;
        const QJsonValue content = moduleValue.toObject().value(QStringLiteral("content"));
        if (content.isUndefined())
            continue;
        if (!content.isArray())
            return false;
        for (const QJsonValue &value : content.toArray()) {
            const QJsonObject item = value.toObject();
            const int id = item.value(QStringLiteral("id")).toInt();
            if (!value.isObject() || !demosettings::rightItem(id))
                return false;
            const QJsonValue selected = item.value(QStringLiteral("selected"));
            const QJsonValue range = item.value(QStringLiteral("range"));
            const QJsonValue count = item.value(QStringLiteral("count"));
            const QJsonValue sons = item.value(QStringLiteral("sons"));
            if ((!selected.isUndefined() && !selected.isBool()) || (!range.isUndefined() && !range.isDouble())
                || (!count.isUndefined() && !count.isDouble()) || (!sons.isUndefined() && !sons.isString()))
                return false;
            rights->append({id, item});
        }
    }
    return true;
}

} // namespace

Reply DemoCompany::Private::jobAuthInfo(const Request &request)
{
    const qint64 jobId = positiveId(request, QStringLiteral("id"));
    const bool ok = jobId > 0;
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        if (user.value(QStringLiteral("companyid")).toInt() <= 0 || !managesCompany(user))
            return refused(QStringLiteral("您没有权限查看职位权限，请联系管理员！"));
        QSqlQuery job(connection.database());
        if (!ok
            || !runQuery(job, QStringLiteral("select id from job where id = ? and companyid = ?"),
                         {jobId, user.value(QStringLiteral("companyid"))})
            || !job.next())
            return refused(QStringLiteral("职位不存在"));
        QJsonArray list;
        QString error;
        if (!jobRights(connection, jobId, &list, &error))
            return failed(error);
        return done(list);
    });
}

Reply DemoCompany::Private::jobEdit(const Request &request)
{
    const qint64 jobId = positiveId(request, QStringLiteral("id"));
    const bool ok = jobId > 0;
    const QJsonDocument content = QJsonDocument::fromJson(request.field(QStringLiteral("content")).toUtf8());
    QList<SavedRight> saved;
    const bool wellFormed = ok && content.isArray() && readSavedRights(content.array(), &saved);
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        if (user.value(QStringLiteral("companyid")).toInt() <= 0 || !managesCompany(user))
            return notManager();
        if (!wellFormed)
            return refused(QStringLiteral("参数错误"));
        QSqlQuery job(connection.database());
        if (!runQuery(job, QStringLiteral("select id from job where id = ? and companyid = ?"),
                      {jobId, user.value(QStringLiteral("companyid"))})
            || !job.next())
            return refused(QStringLiteral("职位不存在"));

        QSqlDatabase db = connection.database();
        beginWork(db);
        for (const SavedRight &right : saved) {
            QSqlQuery stored(db);
            if (!runQuery(stored, QStringLiteral("select selected, range, count, sons from jobright "
                                                 "where jobid = ? and itemid = ?"),
                          {jobId, right.id})) {
                rollbackWork(db);
                return failed(stored.lastError().text());
            }
            // A key the item leaves out keeps what is stored, as stored: a
            // range of an item that has none stays empty, so rights read
            // and sent back untouched change nothing stored.
            const QVariantList notGranted{0, 0, 0, QString()};
            QVariantList values = notGranted;
            const bool held = stored.next();
            if (held) {
                for (int column = 0; column < 4; ++column)
                    values[column] = stored.value(column);
            }
            const QJsonObject &item = right.item;
            // A value sent as it was read (an empty range or sons reads as
            // 0 or "") keeps the stored one.
            const auto take = [&values](int column, const QVariant &sent) {
                const QVariant &was = values.at(column);
                const bool same = sent.type() == QVariant::String ? was.toString() == sent.toString()
                                                                  : was.toInt() == sent.toInt();
                if (!same)
                    values[column] = sent;
            };
            if (item.contains(QStringLiteral("selected")))
                take(0, item.value(QStringLiteral("selected")).toBool() ? 1 : 0);
            if (item.contains(QStringLiteral("range")))
                take(1, item.value(QStringLiteral("range")).toInt());
            if (item.contains(QStringLiteral("count")))
                take(2, item.value(QStringLiteral("count")).toInt());
            if (item.contains(QStringLiteral("sons")))
                take(3, item.value(QStringLiteral("sons")).toString());
            // An item the job has no row of, sent back as it was read, stays without one.
            if (!held && values == notGranted)
                continue;
            QSqlQuery write(db);
            const bool written =
                runQuery(write, QStringLiteral("delete from jobright where jobid = ? and itemid = ?"), {jobId, right.id})
                && runQuery(write, QStringLiteral("insert into jobright values(?,?,?,?,?,?)"),
                            {jobId, right.id, values.at(0), values.at(1), values.at(2), values.at(3)});
            if (!written) {
                rollbackWork(db);
                return failed(write.lastError().text());
            }
        }
        commitWork(db);
        return done();
    });
}

Reply DemoCompany::Private::setHouseBookCategory(const Request &request)
{
    QJsonObject lists;
    for (const char *key : {"property1", "property2", "traffic", "renttag", "saletag", "payway"}) {
        const QString name = QString::fromLatin1(key);
        const bool present = request.hasField(name);
        const QString text = request.field(name);
        if (!present || text.size() > kMaxOptionListText)
            return refused(QStringLiteral("参数错误"));
        // The page adds an option once: a list never holds one twice.
        const QStringList options = text.split(QLatin1Char(','));
        if (QSet<QString>(options.cbegin(), options.cend()).size() != options.size())
            return refused(QStringLiteral("参数错误"));
        lists.insert(name, text);
    }
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        if (!inDemoCompany(user) || !managesCompany(user))
            return notManager();
        QString error;
        if (!storeSetting(connection, QString::fromLatin1(kCategoryPath), lists, &error))
            return failed(error);
        return done();
    });
}

Reply DemoCompany::Private::splitRules(const Request &request)
{
    return withDb([&](DemoConnection &connection) {
        if (userOf(connection, request).isEmpty())
            return notSignedIn();
        QSqlQuery query(connection.database());
        if (!runQuery(query, QStringLiteral("select data from setting where path = ?"),
                      {QString::fromLatin1(kSplitRulesPath)}))
            return failed(query.lastError().text());
        // A company that never set its rules is answered with none, as the
        // server does; the demo company keeps a set from the start.
        if (!query.next())
            return done();
        return done(QJsonDocument::fromJson(query.value(0).toString().toUtf8()).object());
    });
}

Reply DemoCompany::Private::saveSplitRules(const Request &request)
{
    QJsonObject maintainer;
    for (const char *key : {"followdays", "followcount", "teldays", "telcount"}) {
        const int value = ruleNumber(request.field(QString::fromLatin1(key)));
        if (value < 0)
            return refused(QStringLiteral("请填写正确的数字"));
        maintainer.insert(QString::fromLatin1(key), value);
    }
    const QJsonDocument photos = QJsonDocument::fromJson(request.field(QStringLiteral("shikancontent")).toUtf8());
    if (!photos.isArray() || photos.array().size() != 6)
        return refused(QStringLiteral("参数错误"));
    // The page sends each photo kind once, a whole count with it: a kind
    // sent twice would leave another without its rule.
    QSet<int> kinds;
    for (const QJsonValue &value : photos.array()) {
        const QJsonObject photo = value.toObject();
        const int type = photo.value(QStringLiteral("type")).toInt();
        const QJsonValue count = photo.value(QStringLiteral("count"));
        if (type < 1 || type > 6 || kinds.contains(type) || !photo.value(QStringLiteral("choose")).isBool()
            || !count.isDouble() || count.toDouble() != double(count.toInt(-1)) || count.toInt() < 0
            || count.toInt() > kMaxRuleNumber)
            return refused(QStringLiteral("参数错误"));
        kinds.insert(type);
    }
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        if (!inDemoCompany(user) || !managesCompany(user))
            return notManager();
        const QJsonObject rules{{"weihuren", maintainer},
                                {"shikanren", QJsonObject{{"shikancontent", photos.array()}}}};
        QString error;
        if (!storeSetting(connection, QString::fromLatin1(kSplitRulesPath), rules, &error))
            return failed(error);
        return done();
    });
}

void DemoCompany::Private::installJobRights(StandinServer &server)
{
    Private *p = this;
    server.setHandler(QStringLiteral("workcenter/jobauthInfo"), [p](const Request &r) { return p->jobAuthInfo(r); });
    server.setHandler(QStringLiteral("workcenter/jobedit"), [p](const Request &r) { return p->jobEdit(r); });
    server.setHandler(QStringLiteral("app/sethousebookcategory"),
                      [p](const Request &r) { return p->setHouseBookCategory(r); });
    server.setHandler(QString::fromLatin1(kSplitRulesPath), [p](const Request &r) { return p->splitRules(r); });
    server.setHandler(QStringLiteral("fd/fendanguize"), [p](const Request &r) { return p->saveSplitRules(r); });
}

} // namespace standin
