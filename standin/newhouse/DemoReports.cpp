// The customer reports of the demo company: an agent reports a buyer to
// new-house projects of the company before a viewing.
//
// Table nhbaobei: one row per project a buyer was reported to.
//   id, companyid, nhid (project), staffid (reporter), clientid (customer
//   book client or 0), cname, csex, cphone (masked: never more digits than
//   the project's rule shows), kanfang1, kanfang2, shoutao, huji, shebao,
//   hunyin, fukuanfangshi, shoufu, zhengxin, yinhangliushui, remark, state
//   ("" waiting, "A级".."D级", "无效"), wuxiaoremark, time.
// Follow-ups of a report are rows of the shared table followup with type 19.
//
// The reporting rule of a project (leading and trailing digits a report may
// show) is read from the table nhpolicy (columns nhid, telbefore, telafter)
// that the sales information keeps; a project without a row there keeps the
// counts of its project row, and one without either may show all 11 digits.
//
// Rights: a report's reporter sees it in "nhouse/nhbaobeiposts"; the
// company's managers manage every report (list "nhbaobei/managerposts",
// grading); nobody else manages any.

#include "standin/base/DemoCompanyPrivate.h"
#include "core/JsonFields.h"
#include "core/NumberText.h"
#include "standin/housebook/DemoHouseRoles.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>

namespace standin {

using namespace detail;

namespace reports {
namespace {

// Key under which prepareReports hands the creation and filling of nhbaobei to writeOnce.
constexpr const char *kReportsMeta = "demoreports";
// Follow-ups of other record types live in the same table, so this value must be written with each
// follow-up and tested on delete; objectid alone does not tell whose row it is.
constexpr int kFollowType = 19;
constexpr int kReportPageMax = 200;

// The order is part of the interface: changestate takes a number from the form and stores the text
// at that index, so 1 becomes "A级" and 5 becomes "无效". Index 0 is the waiting state every new
// report starts with. Inserting an entry in the middle would change the meaning of the numbers
// clients send.
const QStringList &reportStates()
{
    static const QStringList states{QString(), "A级", "B级", "C级", "D级", "无效"};
    return states;
}

// Takes a pair of counts only when both texts are whole numbers, neither is negative and together
// they fit in 11 cells. 3 and 4 give {3, 4}; 7 and 5 are refused because 12 > 11. A null column
// reads as an empty text and is refused too. On refusal *rule is left as it was, so the caller can
// try its next source.
bool ruleCounts(const QVariant &before, const QVariant &after, QPair<int, int> *rule)
{
    bool okBefore = false, okAfter = false;
    const int b = before.toString().toInt(&okBefore);
    const int a = after.toString().toInt(&okAfter);
    if (!okBefore || !okAfter || b < 0 || a < 0 || b + a > 11)
        return false;
    *rule = {b, a};
    return true;
}

// Leading and trailing digits project nhid lets a report show: the rule the
// sales information stores, else the counts the project row carries (what
// the project picker shows the agent), else all 11 digits.
QPair<int, int> ruleOf(DemoConnection &connection, int nhid)
{
    QSqlDatabase db = connection.database();
    QSqlQuery query(db);
    QPair<int, int> rule;
    // The table and both columns are looked up first, so a database without them goes straight on
    // to the project row instead of running a select that must fail. A missing row, or counts that
    // ruleCounts refuses, falls through the same way.
    if (db.tables().contains(QStringLiteral("nhpolicy"))) {
        const QSqlRecord columns = db.record(QStringLiteral("nhpolicy"));
        if (columns.contains(QStringLiteral("telbefore")) && columns.contains(QStringLiteral("telafter"))
            && runQuery(query, QStringLiteral("select telbefore, telafter from nhpolicy where nhid = ?"), {nhid})
            && query.next() && ruleCounts(query.value(0), query.value(1), &rule))
            return rule;
    }
    if (runQuery(query, QStringLiteral("select telbefore, telafter from nhproject where id = ?"), {nhid})
        && query.next() && ruleCounts(query.value(0), query.value(1), &rule))
        return rule;
    // With {11, 0} no index from 0 to 10 reaches the masked range, so phoneFitsRule accepts any
    // digit and maskedBy changes nothing.
    return {11, 0};
}

// Whether phone (11 cells of digits and "*") shows no digit outside the
// rule's leading and trailing cells.
bool phoneFitsRule(const QString &phone, QPair<int, int> rule)
{
    // The trailing cells are found as 11 minus the second count, so the test only makes sense for
    // exactly 11 characters. An empty or shorter phone is refused here.
    if (phone.size() != 11)
        return false;
    for (int i = 0; i < phone.size(); ++i) {
        const QChar c = phone.at(i);
        if (c == QLatin1Char('*'))
            continue;
        // QChar::isDigit also accepts digits of other scripts; the limit of 127 leaves just 0 to
        // 9.
        if (!c.isDigit() || c.unicode() > 127)
            return false;
        // For the rule {3, 4} the cells 3 to 6 must be "*": "138****0001" fits, "138*1230001"
        // fails at cell 4. A "*" in a cell that may be shown is accepted as well, since hiding
        // more than required breaks no rule.
        if (i >= rule.first && i < 11 - rule.second)
            return false;
    }
    return true;
}

// Produces a number that phoneFitsRule accepts when given 11 digits: with {3, 4}, "13800000001"
// becomes "138****0001". Anything after the eleventh character is cut off, and the masked range is
// counted on 11 cells whatever the length of the text.
QString maskedBy(const QString &phone, QPair<int, int> rule)
{
    QString masked = phone.left(11);
    for (int i = 0; i < masked.size(); ++i) {
        if (i >= rule.first && i < 11 - rule.second)
            masked[i] = QLatin1Char('*');
    }
    return masked;
}

// An empty text passes, because a report may have no viewing time; viewingError decides whether
// one empty end is acceptable. Otherwise the text must be a real date and hour such as "2024-05-01
// 09时"; "2024-05-01 25时" fails.
bool validTime(const QString &text)
{
    return text.isEmpty() || QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH时")).isValid();
}

// Gives the first problem found, or an empty text when the window is fine. Both ends empty is
// fine; one end alone is not.
QString viewingError(const QString &from, const QString &to)
{
    if (!validTime(from) || !validTime(to))
        return QStringLiteral("看房时间格式不正确");
    if (from.isEmpty() != to.isEmpty())
        return QStringLiteral("看房结束开始和结束时间都要选择!");
    // Comparing the texts is enough because both have passed validTime: the format runs from year
    // to hour in fixed widths, so text order is time order ("2024-05-01 09时" < "2024-05-01 14时").
    // The format check must therefore stay ahead of this line. Equal ends are refused.
    if (!from.isEmpty() && !(from < to))
        return QStringLiteral("看房结束时间不能小于等于起始时间！");
    return QString();
}

// Stores one report: companyid, nhid, staffid, clientid, cname, csex,
// cphone, kanfang1, kanfang2, the nine qualification texts, state,
// wuxiaoremark, time; the new report's id, 0 when it could not be stored.
int insertReport(DemoConnection &connection, const QVariantList &values, QString *error = nullptr)
{
    QSqlQuery query(connection.database());
    // The 21 values are bound by position. The demo data and both adding routes build their lists
    // in exactly this column order, so a new column has to be added in all of them.
    if (!runQuery(query,
                  QStringLiteral("insert into nhbaobei(companyid, nhid, staffid, clientid, cname, csex, cphone, "
                                 "kanfang1, kanfang2, shoutao, huji, shebao, hunyin, fukuanfangshi, shoufu, "
                                 "zhengxin, yinhangliushui, remark, state, wuxiaoremark, time) "
                                 "values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                  values, error))
        return 0;
    // An autoincrement id starts at 1, which leaves 0 free to mean failure.
    return query.lastInsertId().toInt();
}

// Fills the company with 60 reports and their follow-ups, all derived from the loop index rather
// than from random numbers, so the same staff, projects and day give the same data. Staff and
// projects must already be stored: without either it succeeds and writes nothing.
bool writeDemoReports(DemoConnection &connection, int companyId, QString *error)
{
    QSqlQuery query(connection.database());
    QList<QPair<int, int>> staff;   // id, storeid
    if (!runQuery(query, QStringLiteral("select id, storeid from staff where companyid = ? and state = 1 order by id "
                                        "limit 12"),
                  {companyId}, error))
        return false;
    while (query.next())
        staff << qMakePair(query.value(0).toInt(), query.value(1).toInt());
    // Not finding this account is no error: demo stays 0 and the loop takes every reporter from
    // the staff list.
    int demo = 0;
    if (runQuery(query, QStringLiteral("select id from staff where phone = ?"), {QStringLiteral("13800000001")})
        && query.next())
        demo = query.value(0).toInt();
    // Besides having nobody to report, an empty list would make the loop's i % staff.size() divide
    // by zero.
    if (staff.isEmpty())
        return true;
    QList<int> projects;
    if (!runQuery(query, QStringLiteral("select id from nhproject where companyid = ? order by id"), {companyId}, error))
        return false;
    while (query.next())
        projects << query.value(0).toInt();
    // The same holds for the modulo by projects.size() below.
    if (projects.isEmpty())
        return true;
    const QStringList surnames{"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴"};
    const QStringList given{"先生", "女士", "建国", "丽华", "志强", "晓梅", "海涛", "婷婷"};
    const QStringList first{"首套", "二套", "二套以上"};
    const QStringList huji{"本地户口", "外地户口"};
    const QStringList yesNo{"有", "无"};
    const QStringList marriage{"已婚", "未婚", "离异", "离异后再婚"};
    const QStringList payment{"商业贷款", "公积金贷款", "组合贷款", "一次性付款"};
    const QStringList follows{"客户已到访，对户型比较满意", "电话回访，客户考虑中", "案场确认客户有效",
                              "客户要求周末再看一次样板间", "已发送最新价格表"};
    // Over the six weeks before the company's day.
    const QDateTime base(companyDay(connection).addDays(-45), QTime(9, 0));
    for (int i = 0; i < 60; ++i) {
        const int nhid = projects.at((i * 7) % projects.size());
        const int reporter = (i % 3 == 0 && demo > 0) ? demo : staff.at(i % staff.size()).first;
        // Prefixes that mainland mobile numbers use.
        static const char *const prefixes[] = {"138", "139", "136", "158", "159", "186", "187", "177", "199", "166"};
        // The second part always has eight digits, since it runs from 10000000 to below 100000000,
        // so prefix and number make 11. For i = 1 this gives "139" and "10007919".
        const QString phone = QLatin1String(prefixes[i % 10])
                              + QStringLiteral("%1").arg(10000000 + (i * 7919) % 90000000, 8, 10, QLatin1Char('0'));
        // Reports are 17 hours apart. The last one, i = 59, lies 1003 hours after the base, a
        // little under 42 days, so even with the two days added below for viewings and follow-ups
        // the times stay before the company's day.
        const QDateTime when = base.addSecs(qint64(i) * 3600 * 17);
        // Own (every third) and managed reports both run through every state.
        const QString state = reportStates().at((i + i / 6) % reportStates().size());
        // Three reports in four get a viewing window, two days later and two hours long. The end
        // is computed as a date and time, so a window that crosses midnight also moves to the next
        // date and still passes viewingError.
        const bool viewing = i % 4 != 3;
        // Same order as the columns in insertReport; the 0 means no customer-book client. Report i
        // = 5 is invalid but carries no reason, so the data also holds an invalid report with an
        // empty wuxiaoremark.
        const QVariantList values{
            companyId, nhid, reporter, 0,
            surnames.at(i % surnames.size()) + given.at((i / 3) % given.size()),
            i % 2 ? QStringLiteral("女") : QStringLiteral("男"),
            maskedBy(phone, ruleOf(connection, nhid)),
            viewing ? when.addDays(2).toString(QStringLiteral("yyyy-MM-dd HH时")) : QString(),
            viewing ? when.addDays(2).addSecs(7200).toString(QStringLiteral("yyyy-MM-dd HH时")) : QString(),
            first.at(i % first.size()), huji.at(i % huji.size()), yesNo.at(i % 2), marriage.at(i % marriage.size()),
            payment.at(i % payment.size()), QString::number(20 + (i % 5) * 10),
            i % 5 ? QStringLiteral("征信良好，无逾期记录") : QString(),
            i % 6 ? QStringLiteral("近6个月月均流水%1元").arg(12000 + i * 300) : QString(),
            i % 8 == 0 ? QStringLiteral("客户关注<学区>与交房时间 & 车位") : QStringLiteral("意向楼层%1层以上").arg(5 + i % 10),
            state, state == QStringLiteral("无效") && i % 12 != 5 ? QStringLiteral("该客户已由其他渠道报备") : QString(),
            when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
        // The new id is needed at once as the objectid of the follow-ups below.
        const int id = insertReport(connection, values, error);
        if (id == 0)
            return false;
        // Gives each report none, one or two follow-ups by its reporter, dated one day apart from
        // the day after the report. For i = 4 the count is (1 + 4) % 3 = 2; for i = 5 it is (1 +
        // 5) % 3 = 0.
        for (int f = 0; f < (i / 3 + i) % 3; ++f) {
            if (!runQuery(query,
                          QStringLiteral("insert into followup(companyid, type, objectid, staffid, kind, content, "
                                         "tags, media, hidden, time) values(?,?,?,?,0,?,'','',0,?)"),
                          {companyId, kFollowType, id, reporter, follows.at((i + f) % follows.size()),
                           when.addDays(f + 1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                          error))
                return false;
        }
    }
    return true;
}

// What the rights checks need to know of the user making a request: the id is compared with a
// report's staffid, the flag opens all reports of the company. It is built anew for each request
// by the route wrapper in installReports.
struct Viewer
{
    int id = 0;
    bool manager = false;
};

Viewer viewerOf(const QVariantMap &user)
{
    return Viewer{jsonfields::number(user.value(QStringLiteral("id"))), detailpages::isManagerUser(user)};
}

// The report's row joined with its project, reporter, store and company;
// null when the report is not the company's.
const QString kReportSelect = QStringLiteral(
    "select r.id, r.nhid, r.clientid, r.cname, r.csex, r.cphone, r.kanfang1, r.kanfang2, r.shoutao, r.huji, "
    "r.shebao, r.hunyin, r.fukuanfangshi, r.shoufu, r.zhengxin, r.yinhangliushui, r.remark, r.state, "
    "r.wuxiaoremark, r.time, r.staffid, s.name, s.phone, st.name, c.name, p.data "
    "from nhbaobei r left join staff s on s.id = r.staffid left join store st on st.id = s.storeid "
    "left join company c on c.id = r.companyid left join nhproject p on p.id = r.nhid ");

// The name is kept inside the project's JSON text, not in a column, so SQL cannot filter by it
// directly here. For a report whose project row is gone the text is empty, parsing yields an empty
// object and the lookup finds no name.
QString projectName(const QString &data)
{
    return jsonfields::text(QJsonDocument::fromJson(data.toUtf8()).object().value(QStringLiteral("name")));
}

// Cells are read by their position in kReportSelect, from 0 (r.id) to 25 (p.data). detailOf and
// the project filter of the lists count on the same positions, so new columns belong at the end of
// that select. Its joins are left joins: a report whose reporter or project no longer exists still
// gets a row, with those cells empty.
QJsonObject listRowOf(const QSqlQuery &q)
{
    return QJsonObject{{"id", q.value(0).toInt()},
                       {"nhid", q.value(1).toInt()},
                       {"clientid", q.value(2).toInt()},
                       {"cname", q.value(3).toString()},
                       {"cphone", q.value(5).toString()},
                       {"state", q.value(17).toString()},
                       {"time", q.value(19).toString()},
                       {"baobeiren", q.value(21).toString()},
                       {"baobeirenphone", q.value(22).toString()},
                       {"storename", q.value(23).toString()},
                       {"companyname", q.value(24).toString()},
                       {"title", projectName(q.value(25).toString())}};
}

// Unlike a list row, the answer depends on who asks. "canedit" reflects the manager flag alone and
// "own" tells the reporter apart; the changing routes do not read either but decide through
// reportOf, which accepts a manager or the reporter.
QJsonObject detailOf(const QSqlQuery &q, const Viewer &viewer)
{
    return QJsonObject{{"id", q.value(0).toInt()},
                       {"xiangmuid", q.value(1).toInt()},
                       {"own", q.value(20).toInt() == viewer.id},
                       {"canedit", viewer.manager},
                       {"kehu", q.value(3).toString()},
                       {"kehusex", q.value(4).toString()},
                       {"kehuphone", q.value(5).toString()},
                       {"kanfang1", q.value(6).toString()},
                       {"kanfang2", q.value(7).toString()},
                       {"shoutao", q.value(8).toString()},
                       {"huji", q.value(9).toString()},
                       {"shebao", q.value(10).toString()},
                       {"hunyin", q.value(11).toString()},
                       {"fukuanfangshi", q.value(12).toString()},
                       {"shoufu", q.value(13).toString()},
                       {"zhengxin", q.value(14).toString()},
                       {"yinhangliushui", q.value(15).toString()},
                       {"remark", q.value(16).toString()},
                       {"state", q.value(17).toString()},
                       {"wuxiaoremark", q.value(18).toString()},
                       {"time", q.value(19).toString()},
                       {"baobeirenid", q.value(20).toInt()},
                       {"baobeiren", q.value(21).toString()},
                       {"baobeistore", q.value(23).toString()},
                       {"baobeicompany", q.value(24).toString()},
                       {"xiangmu", projectName(q.value(25).toString())}};
}

// Whether viewer may see (and, as its reporter or a manager, change)
// report id of company; fills the reporter's id.
bool reportOf(DemoConnection &connection, int companyId, int id, const Viewer &viewer, int *reporter = nullptr)
{
    QSqlQuery query(connection.database());
    // The company is part of the condition, so a report of another company looks the same as one
    // that does not exist. An id of 0 or less is turned down without a query.
    if (id <= 0 || !runQuery(query, QStringLiteral("select staffid from nhbaobei where id = ? and companyid = ?"),
                             {id, companyId})
        || !query.next())
        return false;
    if (reporter)
        *reporter = query.value(0).toInt();
    return viewer.manager || query.value(0).toInt() == viewer.id;
}

// The form's projects as ids of the company's projects; empty when any is
// not one.
QList<int> projectIds(DemoConnection &connection, int companyId, const QString &text)
{
    QList<int> ids;
    QSqlQuery query(connection.database());
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.toInt(&ok);
        // One bad entry rejects the whole choice: "3,x" gives an empty list, not {3}. Callers
        // refuse an empty list, so a form is never stored for just part of its projects.
        if (!ok || id <= 0)
            return {};
        if (!runQuery(query, QStringLiteral("select 1 from nhproject where id = ? and companyid = ?"), {id, companyId})
            || !query.next())
            return {};
        // "3,5,3" gives {3, 5}, so a project named twice gets one report row; the order of first
        // mention is kept.
        if (!ids.contains(id))
            ids << id;
    }
    return ids;
}

// The reporter the form names: a staff member of the company; 0 when none.
int reporterOf(DemoConnection &connection, int companyId, const Request &request, const Viewer &viewer)
{
    const int staffId = positiveIntId(request, QStringLiteral("staffid"));
    // A form that names nobody is reported in the viewer's name. A named person must be staff of
    // this company with state 1, otherwise the result is 0 and the callers refuse the form.
    if (staffId == 0)
        return viewer.id;
    QSqlQuery query(connection.database());
    return runQuery(query, QStringLiteral("select 1 from staff where id = ? and companyid = ? and state = 1"),
                    {staffId, companyId})
                   && query.next()
               ? staffId
               : 0;
}

// The order matches the nine columns from shoutao to remark in both the insert and the update,
// which bind these values by position.
const char *const kQualification[] = {"shoutao", "huji", "shebao", "hunyin", "fukuanfangshi",
                                      "shoufu",  "zhengxin", "yinhangliushui", "remark"};

// The value of a qualification field as stored: a down-payment ratio of
// blanks alone (the form's box takes a lone tab) is no ratio.
QString qualificationValue(const Request &request, const char *key)
{
    // Both the check in qualificationError and the storing routes read the field through here, so
    // the text that was checked is the text that is stored. A ratio of "\t" becomes empty and
    // passes as not given; the other fields keep their blanks.
    const QString value = request.field(QLatin1String(key));
    return qstrcmp(key, "shoufu") == 0 ? value.trimmed() : value;
}

// The ratio is optional, and 100 itself is allowed: "35" and "100" pass, "100.5" is refused.
QString shoufuError(const QString &text)
{
    if (text.isEmpty())
        return QString();
    double value = 0;
    if (!numbertext::read(text, &value))
        return QStringLiteral("首付比例不正确");
    return value > 100.0 ? QStringLiteral("首付比例不能大于100") : QString();
}

// What is wrong with the viewing window or the down-payment ratio of a
// report form; empty when both are fine.
QString qualificationError(const Request &request)
{
    // Reports one problem at a time, the viewing window before the ratio. clientbaobeiadd calls
    // viewingError directly instead, because it stores no qualification texts.
    const QString viewing = viewingError(request.field(QStringLiteral("kanfang1")), request.field(QStringLiteral("kanfang2")));
    return viewing.isEmpty() ? shoufuError(qualificationValue(request, "shoufu")) : viewing;
}

} // namespace
} // namespace reports

// The table has to exist before the demo rows go in, and the job succeeds only when both steps do.
// The routes of installReports all query nhbaobei, so this must have run before they are used.
bool DemoCompany::Private::prepareReports(DemoConnection &connection, QString *error)
{
    using namespace reports;
    return writeOnce(connection, kReportsMeta, error, [&] {
        QSqlQuery query(connection.database());
        return runQuery(query, QStringLiteral("create table if not exists nhbaobei(id integer primary key autoincrement, "
                                              "companyid int, nhid int, staffid int, clientid int, cname varchar, "
                                              "csex varchar, cphone varchar, kanfang1 varchar, kanfang2 varchar, "
                                              "shoutao varchar, huji varchar, shebao varchar, hunyin varchar, "
                                              "fukuanfangshi varchar, shoufu varchar, zhengxin varchar, "
                                              "yinhangliushui varchar, remark varchar, state varchar default '', "
                                              "wuxiaoremark varchar default '', time varchar)"),
                        {}, error)
               && writeDemoReports(connection, companyId, error);
    });
}

void DemoCompany::Private::installReports(StandinServer &server)
{
    using namespace reports;
    // The handlers keep this pointer and run long after installReports has returned, so the object
    // must outlive the server's use of the routes.
    Private *p = this;
    // Wraps each handler so that it receives a Viewer instead of the raw user map. The server is
    // captured by reference only for the registering call; the stored handler holds its own copy
    // of work.
    auto route = [&server, p](const char *path,
                              std::function<Reply(DemoConnection &, const Viewer &, const Request &)> work) {
        p->memberRoute(server, path, [work](DemoConnection &connection, const QVariantMap &user, const Request &request) {
            return work(connection, viewerOf(user), request);
        });
    };

    // Both lists take the same search fields; the own list holds the
    // viewer's reports, the managed list every report a manager manages.
    auto list = [p](DemoConnection &connection, const Viewer &viewer, const Request &request, bool managed) {
        // The SQL and the values grow side by side: every "?" appended must be followed by its
        // value before the next condition is added, since binding goes by position.
        QString sql = kReportSelect + QStringLiteral("where r.companyid = ?");
        QVariantList values{p->companyId};
        if (!managed) {
            sql += QStringLiteral(" and r.staffid = ?");
            values << viewer.id;
        } else if (!viewer.manager) {
            // Someone who is not a manager gets an empty list here rather than a refusal.
            return done(QJsonObject{{"total", 0}, {"data", QJsonArray()}});
        }
        // Adds a "contains" condition, or nothing when the field is blank. The column name goes
        // into the SQL text itself, so it must be a constant of this code; what the user typed is
        // only ever bound as a value.
        auto like = [&](const char *field, const QString &column) {
            const QString text = request.field(QLatin1String(field)).trimmed();
            if (text.isEmpty())
                return;
            sql += QStringLiteral(" and %1 like ? escape '\\'").arg(column);
            QString escaped = text;
            // The backslash must be doubled first; done last, it would also double the ones just
            // put before "%" and "_". Typed "5%_a" becomes "5\%\_a" and matches those characters
            // literally.
            escaped.replace(QLatin1String("\\"), QLatin1String("\\\\"))
                .replace(QLatin1String("%"), QLatin1String("\\%"))
                .replace(QLatin1String("_"), QLatin1String("\\_"));
            // Only the "%1" in the middle is a placeholder; the outer percent signs remain as SQL
            // wildcards, so "王" is bound as "%王%".
            values << QStringLiteral("%%1%").arg(escaped);
        };
        const QString number = request.field(QStringLiteral("bianhao")).trimmed();
        if (!number.isEmpty()) {
            // Compared as text, so the whole number has to match: "12" does not find 123, and
            // input that is no number simply finds nothing.
            sql += QStringLiteral(" and cast(r.id as text) = ?");
            values << number;
        }
        like("cname", QStringLiteral("r.cname"));
        if (managed) {
            like("baobeicompany", QStringLiteral("c.name"));
            like("baobeirenphone", QStringLiteral("s.phone"));
        }
        // The time is stored as "yyyy-MM-dd HH:mm:ss", so text order is time order. Reports made
        // from one form share the same second, and the id gives them a fixed order so that pages
        // do not overlap.
        sql += QStringLiteral(" order by r.time desc, r.id desc");
        const ListPage page = listPageOf(request, 20, kReportPageMax);
        QSqlQuery query(connection.database());
        if (!runQuery(query, sql, values))
            return failed(QStringLiteral("读取报备失败"));
        QJsonArray rows;
        int total = 0;
        const QString project = request.field(QStringLiteral("xiangmu")).trimmed();
        // The project name can only be tested after parsing p.data, so all matching rows are read
        // and the page is cut here; a limit in the SQL would count rows that this filter drops.
        while (query.next()) {
            if (!project.isEmpty() && !projectName(query.value(25).toString()).contains(project, Qt::CaseInsensitive))
                continue;
            // Before the increment, total is the zero-based index of the current match: the 21st
            // match is asked for as 20. Counting goes on past the page, so the answer carries the
            // full number of matches.
            if (page.holds(total))
                rows.append(listRowOf(query));
            ++total;
        }
        return done(QJsonObject{{"total", total}, {"data", rows}});
    };
    route("nhouse/nhbaobeiposts", [list](DemoConnection &c, const Viewer &v, const Request &r) { return list(c, v, r, false); });
    route("nhbaobei/managerposts", [list](DemoConnection &c, const Viewer &v, const Request &r) { return list(c, v, r, true); });
    // A report's number is its id: the number typed is the one the list shows.
    for (const char *path : {"nhouse/nhbaobeiposts", "nhbaobei/managerposts"})
        server.wireIds().shiftRequestFields(QLatin1String(path), {QStringLiteral("bianhao")});

    route("nhbaobei/baobeidetail", [p](DemoConnection &connection, const Viewer &viewer, const Request &request) {
        const int id = positiveIntId(request, QStringLiteral("id"));
        if (!reportOf(connection, p->companyId, id, viewer))
            return refused(QStringLiteral("该报备不存在或已被删除"));
        QSqlQuery query(connection.database());
        // The id alone is enough here because reportOf has already tied the report to the company
        // and the viewer.
        if (!runQuery(query, kReportSelect + QStringLiteral("where r.id = ?"), {id}) || !query.next())
            return failed(QStringLiteral("读取报备失败"));
        return done(detailOf(query, viewer));
    });

    // A new report: every contact's phone shows no more digits than each
    // chosen project's rule lets it.
    route("nhbaobei/baobeiadd", [p](DemoConnection &connection, const Viewer &viewer, const Request &request) {
        // All checks run before the first insert, so a refused form leaves no report behind.
        const QList<int> projects = projectIds(connection, p->companyId, request.field(QStringLiteral("xiangmu")));
        if (projects.isEmpty())
            return refused(QStringLiteral("请选择报备的项目!"));
        const QJsonDocument contactsDoc = QJsonDocument::fromJson(request.field(QStringLiteral("clientinfo")).toUtf8());
        // Text that is no JSON, or JSON that is not an array, gives an empty array and is refused
        // along with an empty list.
        const QJsonArray contacts = contactsDoc.array();
        if (contacts.isEmpty())
            return refused(QStringLiteral("请填写客户信息"));
        for (const QJsonValue &value : contacts) {
            const QJsonObject contact = value.toObject();
            if (jsonfields::text(contact.value(QStringLiteral("name"))).trimmed().isEmpty())
                return refused(QStringLiteral("联系人姓名不能为空"));
            const QString phone = jsonfields::text(contact.value(QStringLiteral("phone")));
            // One phone is sent for all chosen projects, so it has to satisfy the strictest rule.
            // With the rules {3, 4} and {3, 0}, "138****0001" fits the first project but the form
            // is refused because of the second.
            for (int nhid : projects) {
                if (!phoneFitsRule(phone, ruleOf(connection, nhid)))
                    return refused(QStringLiteral("客户号码显示的位数超出了项目的报备规则"));
            }
        }
        const QString problem = qualificationError(request);
        if (!problem.isEmpty())
            return refused(problem);
        const int reporter = reporterOf(connection, p->companyId, request, viewer);
        if (reporter == 0)
            return refused(QStringLiteral("报备人不存在"));
        // Every contact has been checked above, but the report row holds one buyer, taken from the
        // first contact.
        const QJsonObject buyer = contacts.first().toObject();
        // The 14 values from cname to remark, equal for every project. Each row puts 4 values
        // before them and state, reason and time after them, which makes the 21 that insertReport
        // binds.
        QVariantList common{jsonfields::text(buyer.value(QStringLiteral("name"))).trimmed(),
                            jsonfields::text(buyer.value(QStringLiteral("sex"))),
                            jsonfields::text(buyer.value(QStringLiteral("phone"))),
                            request.field(QStringLiteral("kanfang1")), request.field(QStringLiteral("kanfang2"))};
        for (const char *key : kQualification)
            common << qualificationValue(request, key);
        const QString now = demotime::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        for (int nhid : projects) {
            QVariantList values{p->companyId, nhid, reporter, 0};
            values << common << QString() << QString() << now;
            if (insertReport(connection, values) == 0)
                return failed(QStringLiteral("保存失败"));
        }
        return done();
    });

    // A customer-book client: the stand-in stores the client's phone masked
    // by each chosen project's own rule.
    route("nhbaobei/clientbaobeiadd", [p](DemoConnection &connection, const Viewer &viewer, const Request &request) {
        const QList<int> projects = projectIds(connection, p->companyId, request.field(QStringLiteral("xiangmu")));
        if (projects.isEmpty())
            return refused(QStringLiteral("请选择报备的项目!"));
        const int clientId = positiveIntId(request, QStringLiteral("clientid"));
        QSqlQuery query(connection.database());
        // The client must belong to the same company, so an id from another company's book is
        // answered as not existing.
        if (clientId == 0
            || !runQuery(query, QStringLiteral("select name, sex, phone from customer where id = ? and companyid = ?"),
                         {clientId, p->companyId})
            || !query.next())
            return refused(QStringLiteral("该客户不存在或已被删除"));
        const QString name = query.value(0).toString();
        const QString sex = query.value(1).toString();
        const QString phone = query.value(2).toString();
        const QString viewing = viewingError(request.field(QStringLiteral("kanfang1")), request.field(QStringLiteral("kanfang2")));
        if (!viewing.isEmpty())
            return refused(viewing);
        const int reporter = reporterOf(connection, p->companyId, request, viewer);
        if (reporter == 0)
            return refused(QStringLiteral("报备人不存在"));
        const QString now = demotime::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        for (int nhid : projects) {
            // The book holds one phone but each row gets its own mask: with the rules {3, 4} and
            // {3, 0}, "13800000001" is stored as "138****0001" for one project and "138********"
            // for the other. Masking replaces the refusal used for typed numbers.
            QVariantList values{p->companyId, nhid, reporter, clientId, name, sex, maskedBy(phone, ruleOf(connection, nhid)),
                                request.field(QStringLiteral("kanfang1")), request.field(QStringLiteral("kanfang2"))};
            // Eleven empty texts: the nine qualification fields, then state and wuxiaoremark. With
            // 9 values before and the time after, the list reaches 21; a new qualification column
            // changes this count.
            for (int i = 0; i < 11; ++i)
                values << QString();
            values << now;
            if (insertReport(connection, values) == 0)
                return failed(QStringLiteral("保存失败"));
        }
        return done();
    });

    route("nhbaobei/baobeimodify", [p](DemoConnection &connection, const Viewer &viewer, const Request &request) {
        const int id = positiveIntId(request, QStringLiteral("id"));
        if (!reportOf(connection, p->companyId, id, viewer))
            return refused(QStringLiteral("该报备不存在或您无权修改"));
        const QString problem = qualificationError(request);
        if (!problem.isEmpty())
            return refused(problem);
        // Buyer, phone, project and grade are not among the values, so a form cannot change them
        // here and the phone rule needs no second check.
        QVariantList values{request.field(QStringLiteral("kanfang1")), request.field(QStringLiteral("kanfang2"))};
        for (const char *key : kQualification)
            values << qualificationValue(request, key);
        // Goes last because the "where id = ?" is the final placeholder.
        values << id;
        QSqlQuery query(connection.database());
        if (!runQuery(query, QStringLiteral("update nhbaobei set kanfang1 = ?, kanfang2 = ?, shoutao = ?, huji = ?, "
                                            "shebao = ?, hunyin = ?, fukuanfangshi = ?, shoufu = ?, zhengxin = ?, "
                                            "yinhangliushui = ?, remark = ? where id = ?"),
                      values))
            return failed(QStringLiteral("保存失败"));
        return done();
    });

    route("nhbaobei/baobeidelete", [p](DemoConnection &connection, const Viewer &viewer, const Request &request) {
        const int id = positiveIntId(request, QStringLiteral("id"));
        if (!reportOf(connection, p->companyId, id, viewer))
            return refused(QStringLiteral("该报备不存在或您无权删除"));
        QSqlQuery query(connection.database());
        // The follow-ups are removed with their report. The type is part of the condition because
        // objectid may equal the id of some other kind of record in the shared table.
        if (!runQuery(query, QStringLiteral("delete from nhbaobei where id = ?"), {id})
            || !runQuery(query, QStringLiteral("delete from followup where type = ? and objectid = ?"), {kFollowType, id}))
            return failed(QStringLiteral("删除失败"));
        return done();
    });

    // Grading is the managers' work.
    route("nhbaobei/changestate", [p](DemoConnection &connection, const Viewer &viewer, const Request &request) {
        const int id = positiveIntId(request, QStringLiteral("id"));
        if (!reportOf(connection, p->companyId, id, viewer))
            return refused(QStringLiteral("该报备不存在或已被删除"));
        // Checked after reportOf, so a reporter asking about an own report learns that the right
        // is missing, while others are told that the report does not exist.
        if (!viewer.manager)
            return refused(QStringLiteral("您没有修改报备状态的权限"));
        const int state = positiveIntId(request, QStringLiteral("state"));
        // The bounds keep reportStates().at(state) inside its six entries and leave out index 0,
        // so a graded report cannot be put back to waiting through this route.
        if (state < 1 || state > 5)
            return refused(QStringLiteral("状态不正确"));
        // A reason belongs to "无效" only. Any other grade writes an empty text, which also clears
        // the reason left from an earlier invalid state.
        const QString reason = state == 5 ? request.field(QStringLiteral("remark")) : QString();
        QSqlQuery query(connection.database());
        if (!runQuery(query, QStringLiteral("update nhbaobei set state = ?, wuxiaoremark = ? where id = ?"),
                      {reportStates().at(state), reason, id}))
            return failed(QStringLiteral("保存失败"));
        return done();
    });
}

} // namespace standin
