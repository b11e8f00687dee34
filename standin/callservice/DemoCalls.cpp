#include "standin/base/DemoCompanyPrivate.h"
#include "core/JsonFields.h"
#include "core/NumberText.h"
#include "core/RecordingRights.h"
#include "standin/base/DemoMembers.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlQuery>


namespace standin {

using namespace detail;

namespace calls {

const char *const kCallMeta = "calls_v1";
constexpr int kRecordings = 5;
constexpr int kCallsEachWay = 320;
constexpr int kStaffPage = 20;

bool isManager(const QVariantMap &user)
{
    return user.value(QStringLiteral("ismanager")).toInt() == 1;
}

// Each demo recording has its own pitch and length.
QByteArray recordingWav(int n)
{
    return toneWav(330.0 + 55.0 * n, 2 + n % 3);
}

QString recordingPath(int n)
{
    return QStringLiteral("demo/ringlet/%1.wav").arg(n);
}

// Where a record's recording is, as the server words it: with a scheme, or
// as a bare host and path, as the real service often sends it.
QString recordingAddress(const Request &request, int file, int form)
{
    if (file <= 0)
        return QString();
    if (form == 2)
        return requestHost(request) + QLatin1Char('/') + recordingPath(file);
    return requestRoot(request) + recordingPath(file);
}

QString money(qint64 cents)
{
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString talkTime(qint64 seconds)
{
    if (seconds >= 3600)
        return QStringLiteral("%1小时%2分%3秒").arg(seconds / 3600).arg(seconds % 3600 / 60).arg(seconds % 60);
    return QStringLiteral("%1分%2秒").arg(seconds / 60).arg(seconds % 60);
}

// The range of item 105 of the user's job: 0 own calls, 1 the store's, 2 the
// company's; a manager sees all, and a job without the item its own.
int viewRange(DemoConnection &connection, const QVariantMap &user)
{
    if (isManager(user))
        return 2;
    QSqlQuery q(connection.database());
    if (!runQuery(q, QStringLiteral("select selected, range from jobright where jobid = ? and itemid = 105"),
                  {user.value(QStringLiteral("jobid"))})
        || !q.next() || q.value(0).toInt() != 1)
        return 0;
    return qBound(0, q.value(1).toInt(), 2);
}

// The date filter "yyyy/MM/dd" as the stored time's form; empty when it is no date.
QString dayBound(const QString &text, bool end)
{
    const QDate day = QDate::fromString(text.trimmed(), QStringLiteral("yyyy/MM/dd"));
    if (!day.isValid())
        return QString();
    return day.toString(QStringLiteral("yyyy-MM-dd")) + (end ? QStringLiteral(" 23:59:59") : QStringLiteral(" 00:00:00"));
}

QString phoneOf(quint32 seed)
{
    static const char *const heads[] = {"139", "138", "137", "186", "158", "135", "152", "177"};
    return QLatin1String(heads[seed % 8]) + QStringLiteral("%1").arg(seed % 100000000u, 8, 10, QLatin1Char('0'));
}

bool writeDemo(DemoConnection &connection, int company, const QDateTime &base, QString *error)
{
    QSqlQuery q(connection.database());
    // Only members take calls: the store's person filter lists them.
    QList<DemoMember> members;
    if (!demoMembers(connection, company, &members, error))
        return false;
    QList<QPair<int, int>> staff;   // id, store
    for (const DemoMember &member : members)
        staff.append({member.id, member.storeId});
    if (staff.isEmpty())
        return true;
    quint32 seed = 20240601u;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int i = 0; i < 2 * kCallsEachWay; ++i) {
        const int type = i % 2;
        const QPair<int, int> who = staff.at(int(next() % quint32(staff.size())));
        const QString client = phoneOf(next());
        const int seconds = (i % 9 == 0) ? int(next() % 8) : int(15 + next() % 900);
        const bool recorded = seconds >= 10;
        const int file = recorded ? 1 + i % kRecordings : 0;
        // 0: the address is asked for when it is needed; 1 with a scheme; 2 bare.
        const int form = i % 3;
        const bool transcoding = recorded && i % 37 == 5;
        const bool hidden = recorded && i % 13 == 3;
        const qint64 cents = (seconds + 59) / 60 * 15;
        const QString time =
            base.addSecs(-qint64(i) * 1931 - qint64(next() % 600)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!runQuery(q, QStringLiteral("insert into callrecord(companyid, type, staffid, storeid, phone, clientphone, "
                                        "times, seconds, cents, recfile, recform, transcoding, hidden, houseid, "
                                        "clinetid) values(?,?,?,?,?,?,?,?,?,?,?,?,?,0,0)"),
                      {company, type, who.first, who.second, client, client, time, seconds, cents, file, form,
                       transcoding ? 1 : 0, hidden ? 1 : 0},
                      error))
            return false;
    }
    // The company's numbers: one bound to every third staff member, the rest free.
    for (int i = 0; i < 12; ++i) {
        if (!runQuery(q, QStringLiteral("insert into callnumber(companyid, number, staffid) values(?,?,?)"),
                      {company, QStringLiteral("1709%1").arg(5200000 + i * 137, 7, 10, QLatin1Char('0')),
                       i * 3 < staff.size() && i < 4 ? staff.at(i * 3).first : 0},
                      error))
            return false;
    }
    // The service's accounts: most staff joined, a few still invited or stopped.
    static const char *const states[] = {"已加入", "已加入", "已加入", "待激活", "已加入", "已停用"};
    for (int i = 0; i < staff.size(); ++i) {
        if (!runQuery(q, QStringLiteral("insert into callaccount(staffid, statusname) values(?,?)"),
                      {staff.at(i).first, QString::fromUtf8(i == 0 ? "已加入" : states[i % 6])}, error))
            return false;
    }
    return true;
}

QJsonObject recordRow(const QSqlQuery &q, const Request &request, const QVariantMap &user, bool costs)
{
    const bool manager = isManager(user);
    const bool own = q.value(2).toInt() == user.value(QStringLiteral("id")).toInt();
    const bool hidden = q.value(12).toInt() == 1;
    const bool recorded = q.value(9).toInt() > 0;
    // Another's hidden recording is not given away to ordinary staff.
    const bool shown = recorded && (!hidden || manager || own) && q.value(11).toInt() != 1 && q.value(10).toInt() != 0;
    return QJsonObject{{"id", q.value(0).toInt()},
                       {"phone", q.value(4).toString()},
                       {"clientphone", q.value(5).toString()},
                       {"jietingname", q.value(15).toString()},
                       {"storename", q.value(16).toString()},
                       {"times", q.value(6).toString()},
                       {"haverecord", recorded},
                       {"recodeurl", shown ? recordingAddress(request, q.value(9).toInt(), q.value(10).toInt())
                                           : QString()},
                       {"fee", costs ? money(q.value(8).toLongLong()) : QString()},
                       {"clinetid", q.value(14).toInt()},
                       {"houseid", q.value(13).toInt()},
                       {"recordhidden", hidden},
                       {"own", own}};
}

const char *const kRecordColumns =
    "callrecord.id, type, staffid, callrecord.storeid, callrecord.phone, clientphone, times, seconds, cents, "
    "recfile, recform, transcoding, hidden, houseid, clinetid, staff.name, store.name";

// The call the taking over of a caller names: an answered call of the company.
bool answeredCallOf(DemoConnection &c, int company, int id)
{
    QSqlQuery q(c.database());
    return runQuery(q, QStringLiteral("select 1 from callrecord where id = ? and companyid = ? and type = 1"),
                    {id, company})
           && q.next();
}

QJsonObject staffRow(const QSqlQuery &q)
{
    const QString number = q.value(9).toString();
    return QJsonObject{{"id", q.value(0).toInt()},
                       {"name", q.value(1).toString()},
                       {"phone", q.value(2).toString()},
                       {"storeid", q.value(3).toInt()},
                       {"storename", q.value(4).toString()},
                       {"job", q.value(5).toString()},
                       {"pcstatus", true},
                       {"mobilestatus", true},
                       {"statusname", q.value(8).toString()},
                       {"isboss", q.value(6).toInt() == 1 && q.value(7).toInt() == 1},
                       {"isyinhao", !number.isEmpty()},
                       {"yinhao", number},
                       {"anxuanaccount", QString()},
                       {"anxuan", false},
                       {"guanliquyu", QString()}};
}

} // namespace calls

bool DemoCompany::Private::prepareCallService(DemoConnection &connection, QString *error)
{
    using namespace calls;
    const QDateTime now = options.now.isValid() ? options.now : demotime::now();
    return writeOnce(connection, kCallMeta, error, [&] {
        QSqlQuery query(connection.database());
        return runQuery(query, QStringLiteral("create table if not exists callrecord(id integer primary key autoincrement, "
                                              "companyid int, type int, staffid int, storeid int, phone varchar, "
                                              "clientphone varchar, times varchar, seconds int, cents int, "
                                              "recfile int, recform int, transcoding int, hidden int, houseid int, "
                                              "clinetid int)"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists callnumber(id integer primary key autoincrement, "
                                                 "companyid int, number varchar, staffid int)"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists callaccount(staffid int primary key, "
                                                 "statusname varchar)"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists callpackage(companyid int primary key, "
                                                 "balance varchar, expire varchar)"), {}, error)
               && runQuery(query, QStringLiteral("insert or replace into callpackage values(?, '3568.50', ?)"),
                           {companyId, now.date().addMonths(1).toString(QStringLiteral("yyyy-MM-01"))},
                           error)
               && writeDemo(connection, companyId, now, error);
    });
}

QString DemoCompany::Private::safeNumberRefusal(DemoConnection &connection, const QVariantMap &user) const
{
    QSqlQuery q(connection.database());
    if (!runQuery(q, QStringLiteral("select statusname from callaccount where staffid = ?"), {user.value(QStringLiteral("id"))}))
        return QStringLiteral("读取失败");
    const QString status = q.next() ? q.value(0).toString() : QStringLiteral("未开通");
    return status == QStringLiteral("已加入") ? QString() : QStringLiteral("您的通话账号%1，无法获取安全号").arg(status);
}

void DemoCompany::Private::installCalls(StandinServer &server)
{
    using namespace calls;
    Private *p = this;

    for (int n = 1; n <= kRecordings; ++n) {
        server.setHandler(recordingPath(n), [n](const Request &) {
            return Reply::raw(200, recordingWav(n), "audio/wav");
        });
    }

    memberRoute(server, "call/recordpost", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const ListPage page = listPageOf(r, 20, 100);
        const int type = r.field(QStringLiteral("type")).toInt() == 1 ? 1 : 0;
        QStringList where{QStringLiteral("callrecord.companyid = ?"), QStringLiteral("type = ?")};
        QVariantList values{user.value(QStringLiteral("companyid")), type};
        switch (viewRange(c, user)) {
        case 0:
            where << QStringLiteral("staffid = ?");
            values << user.value(QStringLiteral("id"));
            break;
        case 1:
            where << QStringLiteral("callrecord.storeid = ?");
            values << user.value(QStringLiteral("storeid"));
            break;
        default:
            break;
        }
        if (const int store = positiveIntId(r, QStringLiteral("storeid"))) {
            where << QStringLiteral("callrecord.storeid = ?");
            values << store;
        }
        if (const int staffId = positiveIntId(r, QStringLiteral("staffid"))) {
            where << QStringLiteral("staffid = ?");
            values << staffId;
        }
        const QString phone = r.field(QStringLiteral("phone"));
        if (!phone.isEmpty()) {
            where << QStringLiteral("instr(callrecord.phone, ?) > 0");
            values << phone;
        }
        const QString from = dayBound(r.field(QStringLiteral("time1")), false);
        if (!from.isEmpty()) {
            where << QStringLiteral("times >= ?");
            values << from;
        }
        const QString to = dayBound(r.field(QStringLiteral("time2")), true);
        if (!to.isEmpty()) {
            where << QStringLiteral("times <= ?");
            values << to;
        }
        const QString condition = where.join(QStringLiteral(" and "));
        QSqlQuery q(c.database());
        if (!runQuery(q, QStringLiteral("select count(*), coalesce(sum(seconds), 0), coalesce(sum(cents), 0) from "
                                        "callrecord where %1").arg(condition),
                      values)
            || !q.next())
            return failed(QStringLiteral("读取失败"));
        const int total = q.value(0).toInt();
        const qint64 seconds = q.value(1).toLongLong();
        const qint64 cents = q.value(2).toLongLong();
        QJsonArray rows;
        if (!runQuery(q, QStringLiteral("select %1 from callrecord left join staff on staff.id = staffid left join "
                                        "store on store.id = callrecord.storeid where %2 order by times desc, "
                                        "callrecord.id desc limit ? offset ?")
                             .arg(QLatin1String(kRecordColumns), condition),
                      values + QVariantList{page.size, page.offset()}))
            return failed(QStringLiteral("读取失败"));
        // What calls cost is shown to a job with "查看费用" (item 106) only;
        // the others get the calls without their costs or the page's cost.
        const bool costs = hasRight(c, user, 106);
        while (q.next())
            rows.append(recordRow(q, r, user, costs));
        return done(QJsonObject{{"total", total}, {"longtime", talkTime(seconds)},
                                {"totalfee", costs ? money(cents) : QString()},
                                {"data", rows}});
    });

    // The recording address of one call; empty while the service still
    // transcodes it. Another's hidden recording is refused to ordinary staff.
    memberRoute(server, "call/getcompanyrecordfilex", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        QSqlQuery q(c.database());
        if (!runQuery(q, QStringLiteral("select staffid, recfile, recform, transcoding, hidden from callrecord where id = ? "
                                        "and companyid = ?"),
                      {positiveIntId(r, QStringLiteral("id")), user.value(QStringLiteral("companyid"))})
            || !q.next())
            return refused(QStringLiteral("该通话记录不存在"));
        const bool own = q.value(0).toInt() == user.value(QStringLiteral("id")).toInt();
        if (q.value(4).toInt() == 1 && !own && !isManager(user))
            return refused(QStringLiteral("该录音已被隐藏，无法查看"));
        if (q.value(1).toInt() <= 0)
            return refused(QStringLiteral("当前记录通话时间过短无录音！"));
        if (q.value(3).toInt() == 1)
            return done(QString());
        return done(recordingAddress(r, q.value(1).toInt(), q.value(2).toInt() == 2 ? 2 : 1));
    });

    // Type 0 is a call record of the service; the follow-up list's
    // recordings (type 1) stay with the house book's handler.
    const Handler followRecordHidden = server.handler(QStringLiteral("call/recordhidden"));
    server.setHandler(QStringLiteral("call/recordhidden"), [p, followRecordHidden](const Request &r) {
        if (r.field(QStringLiteral("type")) != QLatin1String("0") && followRecordHidden)
            return followRecordHidden(r);
        const int id = positiveIntId(r, QStringLiteral("id"));
        const QString state = r.field(QStringLiteral("state"));
        if (!id || (state != QLatin1String("1") && state != QLatin1String("2")))
            return refused(QStringLiteral("参数错误"));
        return p->asCompanyMember(r, [&](DemoConnection &c, const QVariantMap &user) {
            if (!recordingrights::mayHide(isManager(user)))
                return refused(recordingrights::hideRefusal());
            QSqlQuery q(c.database());
            // A call too short for a recording is hidden as well: its row
            // offers the action like every other.
            if (!runQuery(q, QStringLiteral("update callrecord set hidden = ? where id = ? and companyid = ?"),
                          {state == QLatin1String("1") ? 1 : 0, id, user.value(QStringLiteral("companyid"))})
                || q.numRowsAffected() != 1)
                return refused(QStringLiteral("该录音记录不存在"));
            return done();
        });
    });

    memberRoute(server, "call/getcompanypackage", [](DemoConnection &c, const QVariantMap &user, const Request &) {
        if (!isManager(user))
            return refused(QStringLiteral("您没有权限查看余额"));
        QSqlQuery q(c.database());
        if (!runQuery(q, QStringLiteral("select balance, expire from callpackage where companyid = ?"),
                      {user.value(QStringLiteral("companyid"))})
            || !q.next())
            return failed(QStringLiteral("读取失败"));
        const QString balance = q.value(0).toString();
        const QString expire = q.value(1).toString();
        if (!runQuery(q, QStringLiteral("select count(*) from callnumber where companyid = ?"),
                      {user.value(QStringLiteral("companyid"))})
            || !q.next())
            return failed(QStringLiteral("读取失败"));
        return done(QJsonObject{{"balance", numbertext::valueOr(balance)}, {"telephonecount", q.value(0).toInt()},
                                {"expire", expire}});
    });

    // The hidden-number settings are kept where call/getsetting reads them.
    memberRoute(server, "call/setting", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!isManager(user))
            return refused(QStringLiteral("您没有权限修改，如需修改请联系管理员！"));
        const QString open = r.field(QStringLiteral("isopen"));
        if (open != QLatin1String("0") && open != QLatin1String("1"))
            return refused(QStringLiteral("参数错误"));
        QJsonObject setting{{"isopen", open == QLatin1String("1")}};
        for (const char *book : {"housebook", "clientbook", "hetong"}) {
            const QJsonDocument doc = QJsonDocument::fromJson(r.field(QLatin1String(book)).toUtf8());
            if (!doc.isObject())
                return refused(QStringLiteral("参数错误"));
            setting.insert(QLatin1String(book), doc.object());
        }
        QSqlQuery q(c.database());
        if (!runQuery(q, QStringLiteral("insert or replace into setting(path, data) values('call/getsetting', ?)"),
                      {QString::fromUtf8(QJsonDocument(setting).toJson(QJsonDocument::Compact))}))
            return failed(QStringLiteral("保存失败"));
        return done();
    });

    // One page of the staff with their protected numbers and service state;
    // the company's staff page reads the same rows.
    memberRoute(server, "call/getstaffInfo", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const int company = user.value(QStringLiteral("companyid")).toInt();
        const ListPage page = listPageOf(r, kStaffPage, kStaffPage);
        QStringList where{QStringLiteral("staff.companyid = ?"), QStringLiteral("staff.state = 1")};
        QVariantList values{company};
        if (const int store = positiveIntId(r, QStringLiteral("storeid"))) {
            where << QStringLiteral("staff.storeid = ?");
            values << store;
        }
        const QString name = r.field(QStringLiteral("name"));
        if (!name.isEmpty()) {
            where << QStringLiteral("instr(staff.name, ?) > 0");
            values << name;
        }
        const QString number = r.field(QStringLiteral("anquanhao"));
        if (!number.isEmpty()) {
            where << QStringLiteral("instr(coalesce(callnumber.number, ''), ?) > 0");
            values << number;
        }
        const QString from = QStringLiteral("from staff left join store on store.id = staff.storeid left join job on "
                                            "job.id = staff.jobid left join callnumber on callnumber.staffid = staff.id "
                                            "and callnumber.companyid = staff.companyid left join callaccount on "
                                            "callaccount.staffid = staff.id where ")
                             + where.join(QStringLiteral(" and "));
        QSqlQuery q(c.database());
        if (!runQuery(q, QStringLiteral("select count(*) ") + from, values) || !q.next())
            return failed(QStringLiteral("读取失败"));
        const int total = q.value(0).toInt();
        QJsonArray rows;
        if (!runQuery(q, QStringLiteral("select staff.id, staff.name, staff.phone, staff.storeid, store.name, job.name, "
                                        "job.ismanager, job.sort, coalesce(callaccount.statusname, '未开通'), "
                                        "coalesce(callnumber.number, '') ") + from
                             + QStringLiteral(" order by staff.id limit ? offset ?"),
                      values + QVariantList{page.size, page.offset()}))
            return failed(QStringLiteral("读取失败"));
        while (q.next())
            rows.append(staffRow(q));
        int numbers = 0, bound = 0, staffCount = 0;
        if (runQuery(q, QStringLiteral("select count(*), count(nullif(staffid, 0)) from callnumber where companyid = ?"),
                     {company})
            && q.next()) {
            numbers = q.value(0).toInt();
            bound = q.value(1).toInt();
        }
        // Of the members: one still invited is no colleague yet.
        if (runQuery(q, QStringLiteral("select count(*) from staff where companyid = ? and ") + joinedStaff(QString()),
                     {company})
            && q.next())
            staffCount = q.value(0).toInt();
        return done(QJsonObject{{"total", total},
                                {"telbindinfo", QStringLiteral("%1/%2人").arg(bound).arg(staffCount)},
                                {"anquanhaocount", QStringLiteral("%1个").arg(numbers)},
                                {"data", rows}});
    });

    memberRoute(server, "call/getbindphone", [](DemoConnection &c, const QVariantMap &user, const Request &) {
        if (!isManager(user))
            return refused(QStringLiteral("您没有权限修改，如需修改请联系管理员！"));
        QSqlQuery q(c.database());
        QJsonArray free;
        if (!runQuery(q, QStringLiteral("select id, number from callnumber where companyid = ? and staffid = 0 order by id"),
                      {user.value(QStringLiteral("companyid"))}))
            return failed(QStringLiteral("读取失败"));
        while (q.next())
            free.append(QJsonObject{{"id", q.value(0).toInt()}, {"name", q.value(1).toString()}});
        return done(free);
    });

    // state 1 binds number xid to staff member sid, 2 frees sid's number.
    memberRoute(server, "call/agentbindx", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!isManager(user))
            return refused(QStringLiteral("您没有权限修改，如需修改请联系管理员！"));
        const int company = user.value(QStringLiteral("companyid")).toInt();
        const int sid = positiveIntId(r, QStringLiteral("sid"));
        const QString state = r.field(QStringLiteral("state"));
        QSqlQuery q(c.database());
        if (!sid || !runQuery(q, QStringLiteral("select coalesce(callaccount.statusname, '未开通') from staff left join "
                                                "callaccount on callaccount.staffid = staff.id where staff.id = ? and "
                                                "staff.companyid = ? and staff.state = 1"),
                              {sid, company})
            || !q.next())
            return refused(QStringLiteral("该员工不存在"));
        const QString status = q.value(0).toString();
        if (state == QLatin1String("2")) {
            if (!runQuery(q, QStringLiteral("update callnumber set staffid = 0 where staffid = ? and companyid = ?"),
                          {sid, company})
                || q.numRowsAffected() < 1)
                return refused(QStringLiteral("该员工没有绑定安全号"));
            return done();
        }
        if (state != QLatin1String("1"))
            return refused(QStringLiteral("参数错误"));
        if (status != QStringLiteral("已加入"))
            return refused(QStringLiteral("该账号当前状态不支持操作！"));
        const int xid = positiveIntId(r, QStringLiteral("xid"));
        QSqlDatabase db = c.database();
        beginWork(db);
        const bool ok = runQuery(q, QStringLiteral("update callnumber set staffid = 0 where staffid = ? and companyid = ?"),
                                 {sid, company})
                        && runQuery(q, QStringLiteral("update callnumber set staffid = ? where id = ? and companyid = ? "
                                                      "and staffid = 0"),
                                    {sid, xid, company})
                        && q.numRowsAffected() == 1;
        if (!ok) {
            rollbackWork(db);
            return refused(QStringLiteral("该号码已被绑定，请重新选择"));
        }
        commitWork(db);
        return done();
    });

    // The top-up page names what it was asked for; the payment itself
    // happens with the payment provider, which the demo does not reach.
    server.setHandler(QStringLiteral("service/telephoneapprecharge"), [](const Request &r) {
        const QString kind = r.queryField(QStringLiteral("type")) == QLatin1String("1") ? QStringLiteral("微信支付")
                                                                                               : QStringLiteral("支付宝");
        const QString fee = r.queryField(QStringLiteral("total_fee")).toHtmlEscaped();
        const QString page = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Ringlet充值</title>"
                                            "</head><body style=\"font-family:sans-serif;padding:40px\"><h2>Ringlet充值"
                                            "</h2><p>付款方式：%1</p><p>充值金额：%2 元</p><p style=\"color:#888\">演示服务器"
                                            "不连接支付平台，此页只显示所选的付款方式和金额。</p></body></html>")
                                 .arg(kind, fee);
        return Reply::raw(200, page.toUtf8(), "text/html; charset=utf-8");
    });

    // The store filter's workcenter/StoreList is the company's one list of
    // stores, served with the portal's binding page (standin/market).

    // A customer or listing taken over from an answered call (source 18)
    // marks the call, so its row reads as added.
    const Handler customerAdd = server.handler(QStringLiteral("app/ClientBookAdd"));
    const Handler listingAdd = server.handler(QStringLiteral("fd/hbInfoadd"));
    auto markCall = [p](const Request &r, const Reply &reply, const char *idKey, const char *column) {
        if (reply.status != 200 || r.field(QStringLiteral("sourcetype")) != QLatin1String("18"))
            return;
        const QJsonObject envelope = QJsonDocument::fromJson(reply.body).object();
        const int newId =
            jsonfields::number(jsonfields::record(envelope.value(QStringLiteral("data"))).value(QLatin1String(idKey)));
        const int call = positiveIntId(r, QStringLiteral("sourceid"));
        if (jsonfields::number(envelope.value(QStringLiteral("code"))) != 200 || newId <= 0 || call <= 0)
            return;
        p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            const int company = user.value(QStringLiteral("companyid")).toInt();
            if (!answeredCallOf(c, company, call))
                return false;
            QSqlQuery q(c.database());
            return runQuery(q, QStringLiteral("update callrecord set %1 = ? where id = ?").arg(QLatin1String(column)),
                            {newId, call});
        });
    };
    if (customerAdd) {
        server.setHandler(QStringLiteral("app/ClientBookAdd"), [customerAdd, markCall](const Request &r) {
            const Reply reply = customerAdd(r);
            markCall(r, reply, "id", "clinetid");
            return reply;
        });
    }
    if (listingAdd) {
        server.setHandler(QStringLiteral("fd/hbInfoadd"), [listingAdd, markCall](const Request &r) {
            const Reply reply = listingAdd(r);
            markCall(r, reply, "houseid", "houseid");
            return reply;
        });
    }
}

} // namespace standin
