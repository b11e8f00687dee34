/*
 * Keeps staff outings in the SQLite table waichu and answers the workcenter routes that file,
 * list, approve, end and delete them. prepareOutings has to succeed before a route is called,
 * since the handlers expect the table to exist. An outing carries two independent states:
 * shenpistatus is 0 while it waits for approval, 1 once approved and 2 once rejected, while
 * endedat stays 0 until the filer ends it. Handlers check the request first, then the row and the
 * user's right to it, and write last, so a refusal changes nothing. Rows going back to the client
 * pass through outingObject, which works out progress from the current time rather than from a
 * stored value.
 */
#include "standin/personal/DemoOutings.h"

#include "standin/base/DemoGenerator.h"
#include "standin/housebook/DemoHouseRoles.h"
#include "core/FieldRules.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>

namespace standin {

using namespace detail;

namespace {

constexpr int kPageSize = 20;
constexpr int kMaxRemark = 500;
constexpr int kMaxReason = 200;
constexpr qint64 kHour = 3600;

// The accepted values of shiyou. waichuadd compares the field exactly and untrimmed, so a cause
// not spelled as here is refused.
const QStringList &causes()
{
    static const QStringList list{QStringLiteral("看房"), QStringLiteral("精耕"), QStringLiteral("驻守"),
                                  QStringLiteral("办证"), QStringLiteral("贷款"), QStringLiteral("跟单"),
                                  QStringLiteral("其他")};
    return list;
}

int staffIdOf(const QVariantMap &user)
{
    return user.value(QStringLiteral("id")).toInt();
}

// "2024-6-1 9:30" as the client's date chooser writes it; -1 otherwise.
qint64 pickedTime(const QString &text)
{
    const QDateTime time = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-M-d H:m"));
    return time.isValid() ? demotime::wallSeconds(time) : -1;
}

// A default-constructed one, with id 0 and empty texts, stands for a filer who is not found in the
// hash.
struct Colleague
{
    int id = 0;
    int store = 0;
    QString name;
    QString photo;
};

// The company's staff; with joinedOnly those who accepted their invitation,
// the only ones who may approve or be told of an outing.
QHash<int, Colleague> colleagues(DemoConnection &connection, int company, bool joinedOnly = false)
{
    // A failed query leaves this empty, the same as a company without staff: lists then show blank
    // names, and waichuadd refuses whichever approver is given.
    QHash<int, Colleague> out;
    QSqlQuery query(connection.database());
    if (runQuery(query, QStringLiteral("select id, storeid, name, headerphoto from staff where ")
                            + (joinedOnly ? joinedStaff(QString()) : QStringLiteral("state = 1"))
                            + QStringLiteral(" and companyid = ?"),
                 {company})) {
        while (query.next())
            out.insert(query.value(0).toInt(), {query.value(0).toInt(), query.value(1).toInt(),
                                                query.value(2).toString(), query.value(3).toString()});
    }
    return out;
}

// Reads a comma-separated id list, dropping repeats and keeping the order: "3, 5,3" gives 3 and 5.
// Empty text succeeds with no ids, so a caller that needs one must check the size itself. On
// false, ids may already hold the entries before the bad one.
bool parseIdList(const QString &text, QList<int> *ids)
{
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (!ok || id <= 0)
            return false;
        if (!ids->contains(id))
            ids->append(id);
    }
    return true;
}

// Formats in UTC so that the server's own time zone does not shift the digits; day has to do the
// same, or date and clock could disagree around midnight.
QString clock(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("H:mm"));
}

QString day(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("M月d日"));
}

// The outing's time as the lists show it, "6月1日 9:30-11:30", and its
// progress: 0 while it runs, 1 before it starts, 2 once it ended.
QString whenText(qint64 start, qint64 end)
{
    if (day(start) == day(end))
        return QStringLiteral("%1 %2-%3").arg(day(start), clock(start), clock(end));
    // An outing that runs past midnight repeats the date, as in "6月1日 22:00-6月2日 1:30".
    return QStringLiteral("%1 %2-%3 %4").arg(day(start), clock(start), day(end), clock(end));
}

// Drops the odd seconds: 59 gives "0分", 5400 gives "1小时30分" and 7200 gives "2小时". Negative spans
// count as zero, which happens when an outing is ended before its planned start.
QString lengthText(qint64 seconds)
{
    const qint64 minutes = qMax<qint64>(0, seconds / 60);
    if (minutes < 60)
        return QStringLiteral("%1分").arg(minutes);
    return minutes % 60 ? QStringLiteral("%1小时%2分").arg(minutes / 60).arg(minutes % 60)
                        : QStringLiteral("%1小时").arg(minutes / 60);
}

bool writeDemoOutings(DemoConnection &connection, int company)
{
    QSqlQuery query(connection.database());
    // Outings in every state around the demo manager and his agents.
    const QHash<int, Colleague> staff = colleagues(connection, company);
    const int manager = DemoGenerator::kDemoStaffId;
    QList<int> others;
    for (auto it = staff.cbegin(); it != staff.cend(); ++it) {
        if (it.key() != manager)
            others << it.key();
    }
    // QHash iterates in no fixed order; sorting makes the same colleagues take the same roles
    // below for a given staff table.
    std::sort(others.begin(), others.end());
    // The seeds use three colleagues besides the manager, up to others.at(2). With fewer there is
    // nothing to write, and that counts as success.
    if (!staff.contains(manager) || others.size() < 3)
        return true;
    const qint64 now = demotime::nowSeconds();
    // The initialisers below fill this by position, so a field moved here must be moved in each
    // row too. Times are in seconds, and ended is 0 for an outing still open.
    struct Seed
    {
        int staff, approver;
        const char *cause, *remark;
        qint64 start, end, ended;
        int state;
        const char *reason;
    };
    // Times are relative to the moment of seeding, so at first the rows cover running, upcoming
    // and ended outings as well as pending, approved and rejected ones. The fourth runs from 30 to
    // 27 hours ago and shows a length of three hours. The last is filed by the manager, so he also
    // has an outing of his own under way.
    const Seed seeds[] = {
        {others.at(0), manager, "看房", "带客户看滨湖新区两套三居，下午回店", now - kHour, now + kHour, 0, 0, ""},
        {others.at(1), manager, "办证", "陪业主去不动产登记中心办理过户", now - 2 * kHour, now + 2 * kHour, 0, 1, ""},
        {others.at(2), manager, "贷款", "银行面签，客户首付 30% & 公积金组合贷", now + kHour, now + 3 * kHour, 0, 0, ""},
        {others.at(0), manager, "精耕", "小区驻点派单", now - 30 * kHour, now - 27 * kHour, now - 27 * kHour, 1, ""},
        {others.at(1), manager, "其他", "私事外出", now - 50 * kHour, now - 48 * kHour, now - 48 * kHour, 2,
         "工作时间不批私事外出，请调休"},
        {manager, others.at(2), "跟单", "跟进万达广场商铺的租约续签", now - kHour / 2, now + kHour, 0, 0, ""},
    };
    for (const Seed &seed : seeds) {
        if (!runQuery(query, QStringLiteral("insert into waichu(companyid, staffid, shenpi, chaosong, shiyou, remark, "
                                            "starttime, endtime, endedat, shenpistatus, reasons, addtime) "
                                            "values(?,?,?,'',?,?,?,?,?,?,?,?)"),
                      {company, seed.staff, seed.approver, QString::fromUtf8(seed.cause), QString::fromUtf8(seed.remark),
                       seed.start, seed.end, seed.ended, seed.state, QString::fromUtf8(seed.reason),
                       seed.start - kHour}))
            return false;
    }
    return true;
}

// Builds the client's object from a row selected with kColumns; the indexes 0 to 9 follow that
// order. viewer decides only shenpiren, which stays true for the approver after the decision, so
// the client has to read shenpistatus as well.
QJsonObject outingObject(const QSqlQuery &row, const QHash<int, Colleague> &staff, int viewer, qint64 now)
{
    const Colleague filer = staff.value(row.value(1).toInt());
    const qint64 start = row.value(5).toLongLong();
    const qint64 end = row.value(6).toLongLong();
    const qint64 ended = row.value(7).toLongLong();
    int progress = 0;
    QString status;
    // An explicit end wins over the plan, even before the start time. Otherwise the planned times
    // decide, both limits counting as running. With a plan of 9:30 to 11:30, 10:15 gives progress
    // 0 and "已外出45分", and 12:00 gives progress 2 and "已超时30分", although endedat is still 0.
    if (ended > 0) {
        progress = 2;
        status = QStringLiteral("已结束，共%1").arg(lengthText(ended - start));
    } else if (now < start) {
        progress = 1;
        status = QStringLiteral("未开始");
    } else if (now > end) {
        progress = 2;
        status = QStringLiteral("已超时%1").arg(lengthText(now - end));
    } else {
        status = QStringLiteral("已外出%1").arg(lengthText(now - start));
    }
    return QJsonObject{{"id", row.value(0).toInt()},
                       {"user", QJsonObject{{"headerphoto", filer.photo}, {"name", filer.name}}},
                       {"shiyou", row.value(3).toString()},
                       {"remark", row.value(4).toString()},
                       {"wtime", whenText(start, end)},
                       {"waichusataut", progress},
                       {"status", status},
                       {"shenpistatus", row.value(8).toInt()},
                       {"shenpiren", row.value(2).toInt() == viewer},
                       {"reasons", row.value(9).toString()}};
}

// outingObject reads these by position; add new columns at the end, or renumber its indexes.
const char kColumns[] = "id, staffid, shenpi, shiyou, remark, starttime, endtime, endedat, shenpistatus, reasons";

// Returns 0 for a missing, non-numeric or non-positive id. Callers test for 0 before they query.
int requestId(const Request &request)
{
    bool ok = false;
    const int id = request.field(QStringLiteral("id")).trimmed().toInt(&ok);
    return ok && id > 0 ? id : 0;
}

} // namespace

bool prepareOutings(DemoConnection &connection, int company, QString *error)
{
    QSqlQuery query(connection.database());
    // The table must exist before the demo rows are written, hence the order around &&. With
    // autoincrement SQLite does not give the id of a deleted outing to a later one, so an old id
    // held by a client cannot reach a different record.
    return runQuery(query, QStringLiteral("create table if not exists waichu(id integer primary key autoincrement, companyid int, "
                                          "staffid int, shenpi int, chaosong varchar, shiyou varchar, remark varchar, "
                                          "starttime int, endtime int, endedat int, shenpistatus int, reasons varchar, "
                                          "addtime int)"),
                    {}, error)
           && writeOnce(connection, "demooutings", error, [&] { return writeDemoOutings(connection, company); });
}

void installOutingRoutes(const MemberRunner &asMember, StandinServer &server)
{
    // Wraps each handler in asMember, which supplies the connection and the user. asMember and
    // work are copied into the stored handler because it outlives this call; the server is needed
    // only while registering.
    auto route = [asMember, &server](const char *path,
                                     std::function<Reply(DemoConnection &, const QVariantMap &, const Request &)> work) {
        server.setHandler(QLatin1String(path), [asMember, work](const Request &request) {
            return asMember(request, [&](DemoConnection &connection, const QVariantMap &user) {
                return work(connection, user, request);
            });
        });
    };

    route("workcenter/mywaichu", [](DemoConnection &c, const QVariantMap &user, const Request &) {
        const qint64 now = demotime::nowSeconds();
        QSqlQuery query(c.database());
        // The user's outing under way: started, not ended, not rejected.
        if (!runQuery(query, QStringLiteral("select %1 from waichu where staffid = ? and companyid = ? and endedat = 0 "
                                            "and shenpistatus <> 2 and starttime <= ? order by starttime desc limit 1")
                                 .arg(QLatin1String(kColumns)),
                      {staffIdOf(user), user.value(QStringLiteral("companyid")), now}))
            return failed(QStringLiteral("外出记录读取失败"));
        if (!query.next())
            return done();
        return done(outingObject(query, colleagues(c, user.value(QStringLiteral("companyid")).toInt()),
                                 staffIdOf(user), now));
    });

    route("workcenter/waichuadd", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const int companyId = user.value(QStringLiteral("companyid")).toInt();
        QList<int> approvers, copies;
        // Repeats are already merged, so "7,7" passes as one approver while "7,8" and an empty
        // field are refused.
        if (!parseIdList(r.field(QStringLiteral("shenpi")), &approvers) || approvers.size() != 1)
            return refused(QStringLiteral("请选择一位审批人！"));
        if (!parseIdList(r.field(QStringLiteral("chaosong")), &copies))
            return refused(QStringLiteral("抄送人有误"));
        // Unlike the lists, filing accepts only joined staff, both as approver and as people to be
        // told.
        const QHash<int, Colleague> staff = colleagues(c, companyId, true);
        for (int id : approvers + copies) {
            if (!staff.contains(id))
                return refused(QStringLiteral("审批人或抄送人不是本公司员工"));
        }
        const QString cause = r.field(QStringLiteral("shiyou"));
        if (!causes().contains(cause))
            return refused(QStringLiteral("请选择外出事由"));
        const QString remark = r.field(QStringLiteral("remark"));
        if (fieldrules::characterCount(remark) > kMaxRemark)
            return refused(QStringLiteral("外出事项不能超过%1个字").arg(kMaxRemark));
        const qint64 start = pickedTime(r.field(QStringLiteral("starttime")));
        const qint64 end = pickedTime(r.field(QStringLiteral("endtime")));
        // pickedTime gives -1 for text it cannot read, so this has to come before the comparison
        // of the two times. Equal times are accepted.
        if (start < 0 || end < 0)
            return refused(QStringLiteral("请选择外出时间"));
        if (end < start)
            return refused(QStringLiteral("开始时间不能晚于结束时间！"));
        // Rebuilt from the parsed ids rather than stored as sent, so there are no spaces or
        // repeats; the search in waichuposts relies on the plain "5,15" form.
        QStringList copyIds;
        for (int id : copies)
            copyIds << QString::number(id);
        QSqlQuery query(c.database());
        if (!runQuery(query, QStringLiteral("insert into waichu(companyid, staffid, shenpi, chaosong, shiyou, remark, "
                                            "starttime, endtime, endedat, shenpistatus, reasons, addtime) "
                                            "values(?,?,?,?,?,?,?,?,0,0,'',?)"),
                      {companyId, staffIdOf(user), approvers.first(), copyIds.join(QLatin1Char(',')), cause, remark,
                       start, end, demotime::nowSeconds()}))
            return failed(QStringLiteral("外出登记失败"));
        return done(QJsonObject{{"id", query.lastInsertId().toInt()}});
    });

    route("workcenter/waichuover", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const int id = requestId(r);
        QSqlQuery query(c.database());
        // Id, query and row are tested in that order, and each failure gets the same answer. The
        // company condition makes another company's outing look nonexistent, and lets the update
        // below go by id alone.
        if (!id || !runQuery(query, QStringLiteral("select staffid, endedat from waichu where id = ? and companyid = ?"),
                             {id, user.value(QStringLiteral("companyid"))})
            || !query.next())
            return refused(QStringLiteral("外出记录不存在"));
        if (query.value(0).toInt() != staffIdOf(user))
            return refused(QStringLiteral("只能结束自己的外出"));
        if (query.value(1).toLongLong() > 0)
            return refused(QStringLiteral("该外出已结束"));
        query.finish();
        // endedat above 0 is what marks an outing as ended, so the stored time is kept at 1 or
        // more.
        if (!runQuery(query, QStringLiteral("update waichu set endedat = ? where id = ?"),
                      {qMax<qint64>(1, demotime::nowSeconds()), id}))
            return failed(QStringLiteral("结束外出失败"));
        return done();
    });

    route("workcenter/waichuposts", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        bool ok = false;
        const int type = r.field(QStringLiteral("type")).toInt(&ok);
        if (!ok || (type != 0 && type != 1))
            return refused(QStringLiteral("参数错误"));
        const ListPage page = listPageOf(r, kPageSize, kPageSize);
        if (!page.whole && !positiveId(r, QStringLiteral("pageindex")))
            return refused(QStringLiteral("参数错误"));
        const int companyId = user.value(QStringLiteral("companyid")).toInt();
        const int me = staffIdOf(user);
        // Conditions and bound values grow side by side; a condition with a placeholder must
        // append its value at the same point, or later values slip to the wrong one. Type 0 lists
        // outings awaiting approval, type 1 the decided ones.
        QStringList where{QStringLiteral("companyid = ?"),
                          type == 0 ? QStringLiteral("shenpistatus = 0") : QStringLiteral("shenpistatus in (1, 2)")};
        QVariantList values{companyId};
        // Managers see the company's outings; others those they filed,
        // approve or are told of.
        if (!detailpages::isManagerUser(user)) {
            where << QStringLiteral("(staffid = ? or shenpi = ? or (',' || chaosong || ',') like ?)");
            // The commas around both sides make whole ids match: for user 5, ",5,15," matches and
            // ",15,25," does not.
            values << me << me << QStringLiteral("%,%1,%").arg(me);
        }
        const QHash<int, Colleague> staff = colleagues(c, companyId);
        const QString storeText = r.field(QStringLiteral("searchstoreid"));
        if (!storeText.isEmpty()) {
            const int store = storeText.toInt(&ok);
            if (!ok)
                return refused(QStringLiteral("参数错误"));
            // waichu holds no store, so the filter goes through the filer's present store. The ids
            // come from the database as integers and are written into the text, needing no bound
            // values. A store without staff adds the condition 0, giving an empty list instead of
            // a malformed "in ()".
            QStringList members;
            for (const Colleague &member : staff) {
                if (member.store == store)
                    members << QString::number(member.id);
            }
            where << (members.isEmpty() ? QStringLiteral("0")
                                        : QStringLiteral("staffid in (%1)").arg(members.join(QLatin1Char(','))));
        }
        const QString userText = r.field(QStringLiteral("userid"));
        if (!userText.isEmpty()) {
            const int member = userText.toInt(&ok);
            if (!ok)
                return refused(QStringLiteral("参数错误"));
            where << QStringLiteral("staffid = ?");
            values << member;
        }
        // Must stay last, as limit and offset are the final placeholders. The id in the sort order
        // settles equal start times, so rows do not swap between pages.
        values << page.size << page.offset();
        QSqlQuery query(c.database());
        if (!runQuery(query, QStringLiteral("select %1 from waichu where %2 order by starttime desc, id desc limit ? "
                                            "offset ?")
                                 .arg(QLatin1String(kColumns), where.join(QStringLiteral(" and "))),
                      values))
            return failed(QStringLiteral("外出记录读取失败"));
        const qint64 now = demotime::nowSeconds();
        QJsonArray list;
        while (query.next())
            list.append(outingObject(query, staff, me, now));
        return done(list);
    });

    route("workcenter/waichushenpi", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const int id = requestId(r);
        const QString status = r.field(QStringLiteral("status"));
        if (status != QLatin1String("1") && status != QLatin1String("2"))
            return refused(QStringLiteral("参数错误"));
        const QString reason = r.field(QStringLiteral("reasons"));
        if (fieldrules::characterCount(reason) > kMaxReason)
            return refused(QStringLiteral("驳回理由不能超过%1个字").arg(kMaxReason));
        QSqlQuery query(c.database());
        if (!id || !runQuery(query, QStringLiteral("select shenpi, shenpistatus from waichu where id = ? and "
                                                   "companyid = ?"),
                             {id, user.value(QStringLiteral("companyid"))})
            || !query.next())
            return refused(QStringLiteral("外出记录不存在"));
        if (query.value(0).toInt() != staffIdOf(user))
            return refused(QStringLiteral("您不是该外出记录的审批人，无法审批！"));
        // A decision is final: only a pending outing can move to 1 or 2.
        if (query.value(1).toInt() != 0)
            return refused(QStringLiteral("该外出记录已审批"));
        query.finish();
        // The reason is kept only with a rejection; one sent along with an approval is dropped,
        // though its length was checked above.
        if (!runQuery(query, QStringLiteral("update waichu set shenpistatus = ?, reasons = ? where id = ?"),
                      {status.toInt(), status == QLatin1String("2") ? reason : QString(), id}))
            return failed(QStringLiteral("审批失败"));
        return done();
    });

    route("workcenter/waichudelete", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const int id = requestId(r);
        QSqlQuery query(c.database());
        if (!id || !runQuery(query, QStringLiteral("select staffid from waichu where id = ? and companyid = ?"),
                             {id, user.value(QStringLiteral("companyid"))})
            || !query.next())
            return refused(QStringLiteral("外出记录不存在"));
        // The filer may delete his outing in whatever state it is, and so may a manager of the
        // company; being its approver is not enough.
        if (query.value(0).toInt() != staffIdOf(user) && !detailpages::isManagerUser(user))
            return refused(QStringLiteral("只有外出人或管理员可以删除该外出记录！"));
        query.finish();
        if (!runQuery(query, QStringLiteral("delete from waichu where id = ?"), {id}))
            return failed(QStringLiteral("删除失败"));
        return done();
    });
}

} // namespace standin
