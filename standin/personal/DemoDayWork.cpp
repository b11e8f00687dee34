/*
 * Keeps daily reports in SQLite and serves the app's paths that add, list, read, delete, comment
 * on and like them. prepareDayWork has to run first: it creates the three tables and then lets
 * writeOnce fill them with demo reports, and the handlers set up by installDayWorkRoutes query
 * those tables without checking for them. A request passes through asCompanyMember, which supplies
 * the connection and the user's row; the paths that take a report's id then go through seenReport,
 * which loads the row within the user's company and applies maySee. Approvers and copy recipients
 * are stored in the report's row as comma lists of staff ids, which idSet, viewStatus and the list
 * query read back. A report's approved flag starts at 0, is set by an approver's comment and
 * selects which of the two lists shows it.
 */
#include "standin/base/DemoCompanyPrivate.h"
#include "core/NumberText.h"
#include "core/FieldRules.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

// The daily work reports: an agent's report (its items picked in the
// choosers, three texts) or a manager's (five texts), sent to approvers with
// copies to colleagues, commented and liked. A report is seen only by its
// author, its approvers, its copy recipients and the company's managers; it
// is deleted only by its author or a manager. An approver's comment approves
// it: the report moves from the pending list to the approved one.

namespace standin {

using namespace detail;

namespace daywork {

const char kDayWorkMeta[] = "daywork_demo";
// The longest text a report field takes, in characters.
const int kMaxReportText = 5000;
// The limit on a posted item list, compared with QString::size() and so counted in UTF-16 units of
// the text as posted, before it is written compactly. kMaxReportText is measured by
// fieldrules::characterCount instead.
const int kMaxContent = 200000;
const int kListPage = 20;

// Reads a comma list of staff ids. Pieces are trimmed and repeats fall together: "12, 15,,12,x"
// gives 12 and 15.
QSet<int> idSet(const QString &text)
{
    QSet<int> ids;
    for (const QString &piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids.insert(piece.trimmed().toInt());
    // toInt gives 0 for a piece that is no number, so taking 0 out drops such pieces and an id of
    // 0 never counts as listed.
    ids.remove(0);
    return ids;
}

// Only the value 1 counts; a user row without the column reads as 0 and so as no manager. This is
// narrower than Staff::manager below, which also takes in two job names.
bool isManager(const QVariantMap &user)
{
    return user.value(QStringLiteral("ismanager")).toInt() == 1;
}

// The report's row, every column; empty when the company has none of that id.
QVariantMap reportRow(DemoConnection &c, int company, int id)
{
    QSqlQuery q(c.database());
    // An id of 0 or less, as a request without a usable id yields, ends here without a query. A
    // database error gives the same empty map as a missing report, so callers can't tell the two
    // apart.
    if (id <= 0 || !runQuery(q, QStringLiteral("select * from daywork where id = ? and companyid = ?"), {id, company})
        || !q.next())
        return QVariantMap();
    QVariantMap row;
    const QSqlRecord record = q.record();
    // The keys are the table's own column names, so a column added to daywork reaches the callers
    // without a change here.
    for (int i = 0; i < record.count(); ++i)
        row.insert(record.fieldName(i), q.value(i));
    return row;
}

// 2 the viewer approves the report, 1 he has a copy, 0 neither.
int viewStatus(const QVariantMap &report, int viewer)
{
    // The approvers are looked at first, so somebody on both lists gets 2. The comment path relies
    // on that, since only 2 approves a report.
    if (idSet(report.value(QStringLiteral("shenpi")).toString()).contains(viewer))
        return 2;
    if (idSet(report.value(QStringLiteral("chaosong")).toString()).contains(viewer))
        return 1;
    return 0;
}

// Needs a row that was found: for a manager it is true even for an empty map, so the caller has to
// test for that separately, as the users of seenReport do.
bool maySee(const QVariantMap &report, const QVariantMap &user)
{
    const int viewer = user.value(QStringLiteral("id")).toInt();
    return isManager(user) || report.value(QStringLiteral("staffid")).toInt() == viewer || viewStatus(report, viewer) > 0;
}

bool createTables(DemoConnection &c, QString *error)
{
    QSqlQuery q(c.database());
    // Can be run again on a database that has the tables already. The statements run in order and
    // the first failure ends the chain with its message in *error. shenpi and chaosong hold staff
    // ids such as "3,5". time is text, so sorting by it is a string comparison that needs one
    // fixed-width form, year first. The primary key of dayworkzan allows one like per person and
    // report. No foreign keys tie the tables together, so whoever deletes a report must delete its
    // comments and likes too.
    return runQuery(q, QStringLiteral("create table if not exists daywork(id integer primary key autoincrement, "
                                      "companyid int, staffid int, type int, shenpi varchar, chaosong varchar, "
                                      "otherinfo varchar, todcontent varchar, tomcontent varchar, content varchar, "
                                      "swcontent varchar, xwcontent varchar, feedback varchar, approved int, "
                                      "time varchar)"),
                    {}, error)
           && runQuery(q, QStringLiteral("create index if not exists daywork_list on daywork(companyid, approved, time)"),
                       {}, error)
           && runQuery(q, QStringLiteral("create table if not exists dayworkcomment(id integer primary key "
                                         "autoincrement, dayworkid int, staffid int, content varchar, time varchar)"),
                       {}, error)
           && runQuery(q, QStringLiteral("create table if not exists dayworkzan(dayworkid int, staffid int, "
                                         "time varchar, primary key(dayworkid, staffid))"),
                       {}, error);
}

// A member of staff as the demo writer needs him: where he works and which part he plays in
// writing and approving reports.
struct Staff
{
    int id = 0;
    int store = 0;
    QString name;
    QString phone;
    bool manager = false;       // writes the managers' report: the general, area and store managers
    bool boss = false;          // the general manager
    QString job;
    // Equality is the id alone; QList::removeAll uses it to take an author out of his own copy
    // list.
    bool operator==(const Staff &other) const { return id == other.id; }
};

// Compact JSON text of an array or an object; a value of another kind comes out as "{}". The demo
// items need it because their titles carry JSON inside a string.
QString compact(const QJsonValue &value)
{
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// The demo's own reports over the three weeks before its "now": each agent
// writes one report a working day to a manager with a colleague in copy,
// each manager a five-text report every other day; the older ones are
// commented by their approver (so approved) and liked by colleagues.
bool writeDemoReports(DemoConnection &c, int company, QString *error)
{
    // Collects staff and the things reports can name, then walks the days from oldest to newest
    // and writes each report with its comments and likes. The choices come from counters, not from
    // random numbers, so the same database contents and the same date give the same reports.
    QSqlQuery q(c.database());
    QList<Staff> staff;
    // At most twelve active members of staff, lowest ids first. This is the one lookup whose
    // failure fails the whole run; the ones further down only leave the reports with fewer items.
    if (!runQuery(q, QStringLiteral("select staff.id, staff.storeid, staff.name, staff.phone, coalesce(job.ismanager, 0), "
                                    "coalesce(job.name, '') from staff left join job on job.id = staff.jobid "
                                    "where staff.companyid = ? and staff.state = 1 order by staff.id limit 12"),
                  {company}, error))
        return false;
    while (q.next()) {
        // The flag of the job alone makes the general manager. Store and area managers are known
        // by their job's name, so renaming those jobs in the data would turn their holders into
        // agents here.
        const bool boss = q.value(4).toInt() == 1;
        const QString job = q.value(5).toString();
        staff.append(Staff{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                           boss || job == QStringLiteral("店长") || job == QStringLiteral("区域经理"), boss, job});
    }
    // Splits the staff into two lists that don't overlap and keep the id order. Since approvers
    // come from one and copies from the other, no demo report has its approver in copy.
    QList<Staff> managers, agents;
    for (const Staff &s : qAsConst(staff))
        (s.manager ? managers : agents) << s;
    // A company without both kinds has nothing to write, which counts as success. The code below
    // depends on this check: it takes agents.first() and divides by agents.size().
    if (managers.isEmpty() || agents.isEmpty())
        return true;

    // What the reports name: listings, private customers and contracts of
    // the company, the newest of each store.
    struct Named { int id; QString title; int kind; int store = 0; };
    QList<Named> sale, rent, buyers, renters, saleContracts, rentContracts;
    constexpr int kNamedPerStore = 40;
    // Counts the listings met so far per store, sales and rentals together. The cap is kept here
    // because a limit in the query would apply to all stores at once and a busy store could crowd
    // out the others.
    QHash<int, int> listedOfStore;
    if (runQuery(q, QStringLiteral("select id, types, name, buildingNo, unitNo, roomNo, builtuparea, price, zuunit, "
                                   "coalesce(storeid, 0) from house where housestatus = 1 and buildingNo <> '' "
                                   "order by id desc")))
        while (q.next()) {
            const int store = q.value(9).toInt();
            // Rows come with the highest id first, so the forty that stay are the store's latest;
            // the forty-first and later ones are passed over.
            if (++listedOfStore[store] > kNamedPerStore)
                continue;
            // A unit number of "-1" stands for a building without units and leaves just a "#".
            // Name A, building 3, room 502 becomes "A3#502" without a unit and "A3-2-502" in unit
            // 2.
            const QString unit = q.value(4).toString() == QLatin1String("-1")
                                     ? QStringLiteral("#")
                                     : QStringLiteral("-%1-").arg(q.value(4).toString());
            // No space is put between these parts: the title's first space is meant to be the one
            // before area and price, where viewing cuts the name off.
            const QString title = q.value(2).toString() + q.value(3).toString() + unit + q.value(5).toString();
            const bool isRent = q.value(1).toInt() == 1;
            // A rent is followed by the unit stored with the listing, while a sale price is always
            // shown in 万. An example for a sale is "89㎡ 200万;".
            const QString info = isRent ? QStringLiteral("%1㎡ %2%3;").arg(numbertext::valueOr(q.value(6))).arg(numbertext::valueOr(q.value(7))).arg(q.value(8).toString())
                                        : QStringLiteral("%1㎡ %2万;").arg(numbertext::valueOr(q.value(6))).arg(numbertext::valueOr(q.value(7)));
            (isRent ? rent : sale) << Named{q.value(0).toInt(), title + QLatin1Char(' ') + info, 0, store};
        }
    // The limit of 40 holds for the whole company here, not per store, so a store may end up with
    // no customers and its agents' reports with empty customer groups.
    if (runQuery(q, QStringLiteral("select c.id, c.category, c.name, c.phone, coalesce(s.phone, ''), c.storeid "
                                   "from customer c left join staff s on s.id = c.staffid where c.companyid = ? "
                                   "and c.ntype = 0 and c.category in (1, 2) order by c.id limit 40"),
                  {company}))
        while (q.next()) {
            // A customer's title is a JSON object in text form, not a plain name. viewing puts
            // this text unchanged into post_title.
            const QString title = compact(QJsonObject{{"authorphone", q.value(4).toString()},
                                                      {"name", q.value(2).toString()},
                                                      {"phone", q.value(3).toString()},
                                                      {"storeid", q.value(5).toInt()}});
            (q.value(1).toInt() == 2 ? renters : buyers) << Named{q.value(0).toInt(), title, 0, q.value(5).toInt()};
        }
    // At most thirty contracts of a store, lowest ids first, sales and rentals counted together.
    QHash<int, int> contractsOfStore;
    if (runQuery(q, QStringLiteral("select id, kind, houseaddress, coalesce(storeid, 0) from contract "
                                   "where companyid = ? order by id"),
                  {company}))
        while (q.next()) {
            const int store = q.value(3).toInt();
            if (++contractsOfStore[store] > 30)
                continue;
            (q.value(1).toInt() == 1 ? rentContracts : saleContracts)
                << Named{q.value(0).toInt(), q.value(2).toString(), 0, store};
        }
    // The names of a contract's steps in state 1 or 2, in their sort order. Contracts without such
    // a step have no entry, and follow leaves them out.
    QHash<int, QStringList> stepsOf;
    if (runQuery(q, QStringLiteral("select contractid, stepname from contractstep where state in (1, 2) order by contractid, sort")))
        while (q.next())
            stepsOf[q.value(0).toInt()] << q.value(1).toString();

    // A report names the listings, customers and contracts of its writer's store.
    auto ofStore = [](const QList<Named> &from, int store) {
        // Keeps the order of the source list. Listings and contracts without a store were read as
        // store 0, so they are found only by a writer whose store is 0 as well.
        QList<Named> kept;
        for (const Named &n : from) {
            if (n.store == store)
                kept << n;
        }
        return kept;
    };
    // Who approves a report: an agent's store manager, else the general
    // manager; a manager's the general manager, else the area manager. Never
    // the writer himself; null when nobody else may.
    auto approverOf = [&](const Staff &author) -> const Staff * {
        // The pointers lead into managers, so that list must not change while one is in use. Among
        // several store managers of the author's store the one with the lowest id is taken, among
        // several general or area managers the one with the highest.
        const Staff *storeLead = nullptr, *boss = nullptr, *area = nullptr;
        for (const Staff &m : qAsConst(managers)) {
            if (m.id == author.id)
                continue;
            if (m.boss)
                boss = &m;
            else if (m.job == QStringLiteral("区域经理"))
                area = &m;
            else if (!storeLead && m.store == author.store)
                storeLead = &m;
        }
        // Only agents go to their store manager. A store manager's report goes to the general
        // manager, and the general manager's own to an area manager, or to nobody when there is
        // none.
        if (!author.manager && storeLead)
            return storeLead;
        return boss ? boss : area;
    };
    // Chooses up to count entries, starting at seed * 7 and stepping by 3 around the list. The
    // same seed always gives the same choice. The empty test also guards the remainder against a
    // division by zero.
    auto pick = [](const QList<Named> &from, int seed, int count) {
        QList<Named> chosen;
        for (int i = 0; i < count && !from.isEmpty(); ++i) {
            const Named &n = from.at((seed * 7 + i * 3) % from.size());
            bool seen = false;
            for (const Named &c : qAsConst(chosen))
                seen = seen || c.id == n.id;
            // The walk can meet an entry again, and then the result is shorter than count. With
            // three entries, seed 1 and count 2, the places are 7 % 3 = 1 and 10 % 3 = 1, so one
            // entry comes back.
            if (!seen)
                chosen << n;
        }
        return chosen;
    };
    // Builds one group of an agent's report in the form the add path accepts: an array of chosen
    // entries and their count. textId writes the ids as strings ("12") rather than numbers (12),
    // which the viewing groups use.
    auto item = [](int type, int itemType, const QList<Named> &entries, bool textId) {
        QJsonArray content;
        for (const Named &n : entries)
            content.append(QJsonObject{{"id", textId ? QJsonValue(QString::number(n.id)) : QJsonValue(n.id)},
                                       {"title", n.title}});
        // count repeats the length of content, because the add path looks only at count to see
        // whether something was chosen.
        return QJsonObject{{"content", content}, {"count", entries.size()}, {"itemtype", itemType}, {"type", type}};
    };
    // Gives each customer up to two sale listings of his own store. The customer's id is added to
    // the seed so that two customers in one report don't get the same listings by rule.
    auto viewing = [&](const QList<Named> &customers, int seed) {
        QList<Named> entries;
        for (const Named &customer : customers) {
            QJsonArray houses;
            // Only the part before the first space is taken as the name: "A3-2-502 89㎡ 200万;"
            // becomes "A3-2-502".
            for (const Named &h : pick(ofStore(sale, customer.store), seed + customer.id, 2))
                houses.append(QJsonObject{{"id", h.id}, {"name", h.title.section(QLatin1Char(' '), 0, 0)}});
            // The JSON is nested as text: match_house is a string holding an array, inside a title
            // that is itself a string holding an object. A reader has to parse each level on its
            // own.
            entries << Named{customer.id,
                             compact(QJsonObject{{"match_house", compact(houses)}, {"post_title", customer.title}}), 0};
        }
        return entries;
    };
    // Yields one contract with its first two steps, as "address(step,step)", or nothing when the
    // chosen contract has no steps to name.
    auto follow = [&](int seed, int store) {
        QList<Named> entries;
        for (const Named &contract : pick(ofStore(saleContracts, store), seed, 1)) {
            const QStringList steps = stepsOf.value(contract.id).mid(0, 2);
            // The two-argument form of arg fills both places in one pass, so a percent sign with a
            // digit in the address isn't taken for a place to fill.
            if (!steps.isEmpty())
                entries << Named{contract.id,
                                 QStringLiteral("%1(%2)").arg(contract.title, steps.join(QLatin1Char(','))), 0};
        }
        return entries;
    };

    QString now;
    if (runQuery(q, QStringLiteral("select value from meta where key = 'now'")) && q.next())
        now = q.value(0).toString();
    // Only the first nineteen characters, date and time to the second, are parsed, so anything
    // stored after them does no harm. A missing or unreadable value falls back to the demo clock.
    QDateTime today = QDateTime::fromString(now.left(19), QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    if (!today.isValid())
        today = demotime::now();
    const QDate last = today.date();

    // Indexed by serial % 5, and plans by serial % 3: adding or removing a text means changing the
    // divisor where it is used.
    static const char *const summaries[] = {
        "今天带看两组客户，其中一组意向强烈，约了周末复看。", "新收两套房源，已实勘拍照并上架。",
        "跟进合同过户资料，买方贷款已批。", "整理了片区房源，和业主谈了两套独家委托。",
        "电话回访老客户十二组，邀约三组到店。"};
    static const char *const plans[] = {"明天约业主签独家委托，下午陪客户复看。", "明早带看，下午跑网签。",
                                        "整理客户需求，推荐三套房源。"};
    // Picked by fixed place: 0 the morning, 1 the afternoon, 2 the day's summary, 3 the
    // suggestion, 4 the plan for tomorrow. Reordering them would put texts into the wrong columns.
    static const char *const managerTexts[] = {"上午例会，安排本周带看目标；抽查三套房源的实勘。",
                                               "下午陪新人带看，复盘两组客户。",
                                               "门店本周带看 18 组，签约 2 笔。",
                                               "新人对税费计算不熟，建议周五统一培训。",
                                               "明天和银行对接贷款政策，检查合同资料。"};
    // The three statements are prepared once and run again for each row. Their values are bound by
    // position, so each run has to bind the full set in column order.
    QSqlQuery insert(c.database());
    QSqlQuery comment(c.database());
    QSqlQuery like(c.database());
    if (!insert.prepare(QStringLiteral("insert into daywork(companyid, staffid, type, shenpi, chaosong, otherinfo, "
                                       "todcontent, tomcontent, content, swcontent, xwcontent, feedback, approved, time) "
                                       "values(?,?,?,?,?,?,?,?,?,?,?,?,?,?)"))
        || !comment.prepare(QStringLiteral("insert into dayworkcomment(dayworkid, staffid, content, time) values(?,?,?,?)"))
        || !like.prepare(QStringLiteral("insert or ignore into dayworkzan(dayworkid, staffid, time) values(?,?,?)"))) {
        *error = insert.lastError().text();
        return false;
    }
    // Numbers the reports across all days, from 1 on, and drives their variety: texts, items,
    // likes and the minute of writing. Report 10, for instance, is timed 130 % 90 = 40 minutes
    // after 7:30, at 8:10.
    int serial = 0;
    // Oldest day first, so that ids rise with the dates. The 21 days hold exactly three Sundays,
    // which are skipped, and so 18 days get reports.
    for (int back = 20; back >= 0; --back) {
        const QDate day = last.addDays(-back);
        if (day.dayOfWeek() == 7)
            continue;
        // Writes one report together with its comments and likes. It reads day and back of the
        // current round and advances serial; false means that a statement failed and *error holds
        // the reason.
        auto write = [&](const Staff &author, int type, const Staff &approver, const QList<Staff> &copies) -> bool {
            ++serial;
            QStringList copyIds;
            for (const Staff &s : copies)
                copyIds << QString::number(s.id);
            QJsonArray content;
            if (type == 0) {
                // All fifteen groups are written, also those with nothing in them, whose count is
                // then 0. Report 4 asks for 4 % 3 = 1 sale listing, no rental, 1 + 0 = 1 buyer, no
                // renter and, as 4 % 4 is 0, one sale contract. A store that has fewer simply
                // yields fewer.
                content = QJsonArray{item(1, 0, pick(ofStore(sale, author.store), serial, serial % 3), false),
                                     item(1, 1, pick(ofStore(rent, author.store), serial, serial % 2), false),
                                     item(2, 0, pick(ofStore(buyers, author.store), serial, 1 + serial % 2), false),
                                     item(2, 1, pick(ofStore(renters, author.store), serial, serial % 2), false),
                                     item(8, 0, pick(ofStore(sale, author.store), serial + 5, serial % 2), false),
                                     item(8, 1, QList<Named>(), false),
                                     item(4, 0, pick(ofStore(saleContracts, author.store), serial, serial % 4 == 0 ? 1 : 0), false),
                                     item(4, 1, pick(ofStore(rentContracts, author.store), serial, serial % 5 == 0 ? 1 : 0), false),
                                     item(5, 0, QList<Named>(), false),
                                     item(5, 1, pick(ofStore(rent, author.store), serial + 2, serial % 3 == 0 ? 1 : 0), false),
                                     item(6, 0, serial % 2 ? follow(serial, author.store) : QList<Named>(), false),
                                     item(7, 0, viewing(pick(ofStore(buyers, author.store), serial + 1, 1), serial), true),
                                     item(7, 1, viewing(pick(ofStore(renters, author.store), serial + 1, serial % 2), serial),
                                          true),
                                     item(3, 0, pick(ofStore(sale, author.store), serial + 9, serial % 2), false),
                                     item(3, 1, QList<Named>(), false)};
            }
            // In the morning, so that today's demo reports come before a
            // report written during the day.
            const QDateTime at(day, QTime(7, 30).addSecs(60 * ((serial * 13) % 90)));
            // Reports of the last day and the day before stay pending, so both lists have
            // something to show.
            const bool approved = back >= 2;
            // The fourteen values follow the column list of the insert. A column that belongs to
            // the other type of report gets an empty string, not a missing value, which would
            // shift the rest.
            insert.addBindValue(company);
            insert.addBindValue(author.id);
            insert.addBindValue(type);
            insert.addBindValue(QString::number(approver.id));
            insert.addBindValue(copyIds.join(QLatin1Char(',')));
            insert.addBindValue(type == 0 && serial % 3 == 0 ? QStringLiteral("打扫门店卫生，更新橱窗广告。") : QString());
            insert.addBindValue(type == 0 ? QString::fromUtf8(summaries[serial % 5]) : QString::fromUtf8(managerTexts[2]));
            insert.addBindValue(type == 0 ? QString::fromUtf8(plans[serial % 3]) : QString::fromUtf8(managerTexts[4]));
            insert.addBindValue(type == 0 ? compact(content) : QString());
            insert.addBindValue(type == 1 ? QString::fromUtf8(managerTexts[0]) : QString());
            insert.addBindValue(type == 1 ? QString::fromUtf8(managerTexts[1]) : QString());
            insert.addBindValue(type == 1 ? QString::fromUtf8(managerTexts[3]) : QString());
            insert.addBindValue(approved ? 1 : 0);
            insert.addBindValue(at.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
            if (!insert.exec()) {
                *error = insert.lastError().text();
                return false;
            }
            // The new row's id ties the comments and likes below to this report, so it has to be
            // read before anything else is written.
            const int id = insert.lastInsertId().toInt();
            // Comments and likes of one report share this time, an hour after the report; the
            // queries that show them therefore sort by id or staff id as well.
            const QString later = at.addSecs(3600).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
            // The flag and the approver's comment go together, as they would if he had commented
            // through the app.
            if (approved) {
                comment.addBindValue(id);
                comment.addBindValue(approver.id);
                comment.addBindValue(serial % 2 ? QStringLiteral("辛苦了，继续保持！") : QStringLiteral("客户跟进得很细，明天加油。"));
                comment.addBindValue(later);
                if (!comment.exec()) {
                    *error = comment.lastError().text();
                    return false;
                }
            }
            // Every third report also gets a word from its first copy recipient. It has no bearing
            // on approval, since he isn't an approver.
            if (serial % 3 == 0 && !copies.isEmpty()) {
                comment.addBindValue(id);
                comment.addBindValue(copies.first().id);
                comment.addBindValue(QStringLiteral("学习了，明天我也试试！"));
                comment.addBindValue(later);
                if (!comment.exec()) {
                    *error = comment.lastError().text();
                    return false;
                }
            }
            // Zero to three likes from neighbours in the staff list: report 7 with twelve staff
            // gets them from places 7, 8 and 9. With two staff the places would be 1, 0 and 1, and
            // the statement's "or ignore" lets the repeated one pass.
            for (int k = 0; k < serial % 4; ++k) {
                like.addBindValue(id);
                like.addBindValue(staff.at((serial + k) % staff.size()).id);
                like.addBindValue(later);
                if (!like.exec()) {
                    *error = like.lastError().text();
                    return false;
                }
            }
            return true;
        };
        // The first six agents write. One for whom approverOf finds nobody is passed over, since a
        // report needs an approver.
        for (int a = 0; a < agents.size() && a < 6; ++a) {
            const Staff &author = agents.at(a);
            const Staff *approver = approverOf(author);
            if (!approver)
                continue;
            QList<Staff> copies;
            // The next agent gets a copy, wrapping round at the end of the list, and for authors
            // in even places the one after him too. A lone agent would be his own neighbour, which
            // removeAll puts right below.
            copies << agents.at((a + 1) % agents.size());
            if (a % 2 == 0 && agents.size() > 2)
                copies << agents.at((a + 2) % agents.size());
            copies.removeAll(author);
            if (!write(author, 0, *approver, copies))
                return false;
        }
        // Counted back from the last day, so that day itself has managers' reports unless it is a
        // Sunday. The first two managers write, with the first agent in copy.
        if (back % 2 == 0) {
            for (int m = 0; m < managers.size() && m < 2; ++m) {
                const Staff &author = managers.at(m);
                const Staff *approver = approverOf(author);
                // A manager without an approver is no failure: his report is left out and the run
                // goes on.
                if (approver && !write(author, 1, *approver, QList<Staff>{agents.first()}))
                    return false;
            }
        }
    }
    return true;
}

} // namespace daywork

// The tables come first, as the demo reports are inserted into them; if creating them fails,
// nothing is written. The staff and job tables have to exist by then, because the staff lookup
// fails the preparation without them.
bool DemoCompany::Private::prepareDayWork(DemoConnection &connection, QString *error)
{
    using namespace daywork;
    return createTables(connection, error)
           && writeOnce(connection, kDayWorkMeta, error, [&] { return writeDemoReports(connection, companyId, error); });
}

void DemoCompany::Private::installDayWorkRoutes(StandinServer &server)
{
    using namespace daywork;
    // The handlers keep this pointer after the function has returned, so the object must live as
    // long as the server may call them.
    Private *p = this;
    // Every route: a company member (the tables and the demo reports come
    // with the company, prepareDayWork).
    auto route = [p, &server](const char *path, std::function<Reply(DemoConnection &, const QVariantMap &, const Request &)> work) {
        // path work and p are held by copy for the same reason, while server is used only during
        // installation. The handlers below likewise copy the small helpers they use.
        server.setHandler(QLatin1String(path), [p, work](const Request &request) {
            return p->asCompanyMember(request, [&](DemoConnection &c, const QVariantMap &user) {
                return work(c, user, request);
            });
        });
    };
    // The company always comes from the signed-in user's row, never from a field of the request,
    // and this keeps the queries within his own company.
    auto companyOf = [](const QVariantMap &user) { return user.value(QStringLiteral("companyid")).toInt(); };

    // Staff ids of the company among text; false when one is not.
    auto companyStaff = [](DemoConnection &c, int company, const QString &text, QList<int> *ids) {
        // Ids are added in the order posted, without repeats. Empty text gives true and no ids, so
        // a caller that needs at least one must check that itself. On false, ids may already hold
        // the pieces before the bad one.
        for (const QString &piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int id = piece.trimmed().toInt(&ok);
            QSqlQuery q(c.database());
            // A piece that is no number, an id outside the company and a database error all end
            // the same way, and one of them turns down the whole list.
            if (!ok || id <= 0
                || !runQuery(q, QStringLiteral("select 1 from staff where id = ? and companyid = ? and ")
                                    + joinedStaff(QString()),
                             {id, company})
                || !q.next())
                return false;
            if (!ids->contains(id))
                ids->append(id);
        }
        return true;
    };
    // Writes the ids as "3,5", without spaces. The list query looks for ",5," and would miss an id
    // with a space beside it.
    auto joined = [](const QList<int> &ids) {
        QStringList pieces;
        for (int id : ids)
            pieces << QString::number(id);
        return pieces.join(QLatin1Char(','));
    };

    // Checks type, people, texts and items in that order and stores the report only when all have
    // passed, so a refusal leaves no trace in the database.
    route("app/nissinadd", [=](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const QString typeText = r.field(QStringLiteral("type"));
        // Compared as text, so a missing field or something like "01" is refused instead of being
        // read as a number.
        if (typeText != QLatin1String("0") && typeText != QLatin1String("1"))
            return refused(QStringLiteral("参数错误"));
        const int type = typeText.toInt();
        QList<int> approvers, copies;
        if (!companyStaff(c, companyOf(user), r.field(QStringLiteral("shenpi")), &approvers)
            || !companyStaff(c, companyOf(user), r.field(QStringLiteral("chaosong")), &copies))
            return refused(QStringLiteral("审批人或抄送人不存在"));
        // companyStaff accepts an empty list, which is right for copies but not here: without an
        // approver only a manager's comment could arrive, and that wouldn't approve the report.
        if (approvers.isEmpty())
            return refused(QStringLiteral("请选择审批人！"));
        // Each text with the name its form gives it, so that a refusal says
        // which one is too long.
        const QVector<QPair<QString, QString>> textFields =
            type == 0 ? QVector<QPair<QString, QString>>{{"otherinfo", "其他"}, {"todcontent", "今日总结"},
                                                         {"tomcontent", "明日安排"}}
                      : QVector<QPair<QString, QString>>{{"swcontent", "上午工作"}, {"xwcontent", "下午工作"},
                                                         {"todcontent", "今日总结"}, {"tomcontent", "明日计划"},
                                                         {"feedback", "问题建议"}};
        // Turns true with the first text that isn't empty or the first group that counts
        // something. A report with neither is refused further down.
        bool any = false;
        for (const auto &field : textFields) {
            if (fieldrules::characterCount(r.field(field.first)) > kMaxReportText)
                return refused(QStringLiteral("%1不能超过%2个字").arg(field.second).arg(kMaxReportText));
            any = any || !r.field(field.first).isEmpty();
        }
        QString content;
        if (type == 0) {
            const QString text = r.field(QStringLiteral("content"));
            // Text that doesn't parse gives a document that is no array, so the check below covers
            // broken JSON, a missing field and a plain object alike.
            const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
            if (text.size() > kMaxContent || !document.isArray())
                return refused(QStringLiteral("日清内容格式错误"));
            for (const QJsonValue &group : document.array()) {
                if (!group.isObject())
                    return refused(QStringLiteral("日清内容格式错误"));
                // A group without a numeric count adds 0. An agent's report may therefore consist
                // of chosen items alone, with its three texts empty.
                any = any || group.toObject().value(QStringLiteral("count")).toInt() > 0;
            }
            // Stores the parsed list written out again, which drops the spacing of the posted
            // text.
            content = QString::fromUtf8(document.toJson(QJsonDocument::Compact));
        }
        if (!any)
            return refused(QStringLiteral("请至少选择一项审核项目！"));
        QSqlQuery q(c.database());
        // approved is a fixed 0 in the statement, so a new report starts out pending whatever the
        // request says. The thirteen values fill the other columns in order, with those of the
        // other type left empty.
        if (!runQuery(q, QStringLiteral("insert into daywork(companyid, staffid, type, shenpi, chaosong, otherinfo, "
                                        "todcontent, tomcontent, content, swcontent, xwcontent, feedback, approved, time) "
                                        "values(?,?,?,?,?,?,?,?,?,?,?,?,0,?)"),
                      {companyOf(user), user.value(QStringLiteral("id")), type, joined(approvers), joined(copies),
                       type == 0 ? r.field(QStringLiteral("otherinfo")) : QString(), r.field(QStringLiteral("todcontent")),
                       r.field(QStringLiteral("tomcontent")), content,
                       type == 1 ? r.field(QStringLiteral("swcontent")) : QString(),
                       type == 1 ? r.field(QStringLiteral("xwcontent")) : QString(),
                       type == 1 ? r.field(QStringLiteral("feedback")) : QString(),
                       QString::fromLatin1(demotime::fixed(demotime::nowSeconds()))}))
            return failed(q.lastError().text());
        return done(QJsonObject{{"id", q.lastInsertId().toInt()}});
    });

    route("app/nissinPosts", [=](DemoConnection &c, const QVariantMap &user, const Request &r) {
        // Here type chooses between approved (1) and pending (anything else); it isn't the agent
        // or manager type that the add path reads under the same name.
        const int approved = r.field(QStringLiteral("type")) == QLatin1String("1") ? 1 : 0;
        const ListPage page = listPageOf(r, kListPage, kListPage);
        const int viewer = user.value(QStringLiteral("id")).toInt();
        // Conditions and values grow side by side: each "?" added to where needs its value
        // appended to values at the same step, or the later ones bind to the wrong places.
        QStringList where{QStringLiteral("d.companyid = ?"), QStringLiteral("d.approved = ?")};
        QVariantList values{companyOf(user), approved};
        if (!isManager(user)) {
            // Author, approver or copy recipient: the id within the comma list.
            where << QStringLiteral("(d.staffid = ? or instr(',' || d.shenpi || ',', ?) > 0 "
                                    "or instr(',' || d.chaosong || ',', ?) > 0)");
            // Commas on both sides make it match whole ids only. For viewer 5 the list "15,25"
            // becomes ",15,25,", which doesn't contain ",5,", while "5,25" does.
            const QString mark = QStringLiteral(",%1,").arg(viewer);
            values << viewer << mark << mark;
        }
        // The store is the one the author's staff row names now, not one kept with the report, so
        // his older reports move with him when he changes stores.
        if (const int store = positiveIntId(r, QStringLiteral("searchstoreid"))) {
            where << QStringLiteral("s.storeid = ?");
            values << store;
        }
        if (const int author = positiveIntId(r, QStringLiteral("userid"))) {
            where << QStringLiteral("d.staffid = ?");
            values << author;
        }
        QSqlQuery q(c.database());
        // The id decides between reports of the same time, so that the order is settled from one
        // page to the next. Page size and offset are bound last, after the values of the filters.
        if (!runQuery(q, QStringLiteral("select d.*, s.name as authorname, s.headerphoto as authorphoto from daywork d "
                                        "left join staff s on s.id = d.staffid where %1 order by d.time desc, d.id desc "
                                        "limit ? offset ?")
                             .arg(where.join(QStringLiteral(" and "))),
                      values + QVariantList{page.size, page.offset()}))
            return failed(q.lastError().text());
        // The page's rows are taken out first; the loop then runs two more queries for each of
        // them on a separate query object.
        const QList<QVariantMap> reports = remainingRows(q);
        QJsonArray rows;
        QSqlQuery more(c.database());
        for (const QVariantMap &report : qAsConst(reports)) {
            const int id = report.value(QStringLiteral("id")).toInt();
            QJsonArray comments, likers;
            // Oldest first. If this query or the one for likes fails, the report is still listed,
            // just without them. The left join keeps a comment whose writer has no staff row, with
            // an empty name.
            if (runQuery(more, QStringLiteral("select s.name, m.content from dayworkcomment m left join staff s on "
                                              "s.id = m.staffid where m.dayworkid = ? order by m.time, m.id"),
                         {id}))
                while (more.next())
                    comments.append(QJsonObject{{"name", more.value(0).toString()}, {"content", more.value(1).toString()}});
            if (runQuery(more, QStringLiteral("select s.headerphoto, s.name from dayworkzan z left join staff s on "
                                              "s.id = z.staffid where z.dayworkid = ? order by z.time, z.staffid"),
                         {id}))
                while (more.next())
                    likers.append(QJsonObject{{"headerphoto", withRequestRoot(more.value(0).toString(), r)},
                                              {"name", more.value(1).toString()}});
            // The line shown in the list is the day's summary, or else the morning text of a
            // manager or the other work of an agent, or else the plan for tomorrow. An agent's
            // report made of chosen items only has an empty line.
            QString summary = report.value(QStringLiteral("todcontent")).toString();
            if (summary.isEmpty())
                summary = report.value(QLatin1String(report.value("type").toInt() == 1 ? "swcontent" : "otherinfo")).toString();
            if (summary.isEmpty())
                summary = report.value(QStringLiteral("tomcontent")).toString();
            // viewstatus comes from the two id lists alone, so a manager who sees a report only
            // because he is a manager gets 0, as does its author.
            rows.append(QJsonObject{
                {"id", id},
                {"type", report.value(QStringLiteral("type")).toInt()},
                {"user", QJsonObject{{"name", report.value(QStringLiteral("authorname")).toString()},
                                     {"headerphoto", withRequestRoot(report.value(QStringLiteral("authorphoto")).toString(), r)}}},
                {"viewstatus", viewStatus(report, viewer)},
                {"time", demotime::serverForm(report.value(QStringLiteral("time")).toString())},
                {"content", summary},
                {"comment", comments},
                {"zan", likers}});
        }
        return done(rows);
    });

    // The report the viewer may see, else the refusal in *reply.
    auto seenReport = [companyOf](DemoConnection &c, const QVariantMap &user, const Request &r, Reply *reply) {
        // The lookup is limited to the user's company, so another company's report is answered as
        // one that doesn't exist, not as one he may not see.
        const QVariantMap report = reportRow(c, companyOf(user), positiveIntId(r, QStringLiteral("id")));
        if (report.isEmpty())
            *reply = refused(QStringLiteral("该日清不存在或已被删除"));
        else if (!maySee(report, user))
            *reply = refused(QStringLiteral("您没有查看该日清的权限"));
        // An empty result always means that *reply holds the refusal. For a missing report maySee
        // is true for a manager, but the map handed back is empty all the same.
        return maySee(report, user) ? report : QVariantMap();
    };

    route("app/nissinDetail", [=](DemoConnection &c, const QVariantMap &user, const Request &r) {
        Reply refusal;
        const QVariantMap report = seenReport(c, user, r, &refusal);
        if (report.isEmpty())
            return refusal;
        const int viewer = user.value(QStringLiteral("id")).toInt();
        QSqlQuery q(c.database());
        QJsonObject author;
        // Without a staff row for the author, the reply carries an empty user object rather than
        // failing.
        if (runQuery(q, QStringLiteral("select name, headerphoto from staff where id = ?"), {report.value("staffid")}) && q.next())
            author = QJsonObject{{"name", q.value(0).toString()}, {"headerphoto", withRequestRoot(q.value(1).toString(), r)}};
        // Stays false when the lookup fails, so the detail is still answered.
        bool liked = false;
        if (runQuery(q, QStringLiteral("select 1 from dayworkzan where dayworkid = ? and staffid = ?"),
                     {report.value("id"), viewer}))
            liked = q.next();
        QJsonObject detail{{"id", report.value(QStringLiteral("id")).toInt()},
                           {"type", report.value(QStringLiteral("type")).toInt()},
                           {"user", author},
                           {"time", demotime::serverForm(report.value(QStringLiteral("time")).toString())},
                           {"zan", liked},
                           {"own", report.value(QStringLiteral("staffid")).toInt() == viewer},
                           {"todcontent", report.value(QStringLiteral("todcontent")).toString()},
                           {"tomcontent", report.value(QStringLiteral("tomcontent")).toString()}};
        // Only the fields of the report's own type are sent beyond the shared ones, so a client
        // has to look at type before it reads the rest.
        if (report.value(QStringLiteral("type")).toInt() == 0) {
            detail.insert(QStringLiteral("othreinfo"), report.value(QStringLiteral("otherinfo")).toString());
            // The stored text is parsed back, so the client gets a real array and not a string.
            // Titles inside it that hold JSON remain strings. Text that doesn't parse gives an
            // empty array.
            detail.insert(QStringLiteral("content"),
                          QJsonDocument::fromJson(report.value(QStringLiteral("content")).toString().toUtf8()).array());
        } else {
            detail.insert(QStringLiteral("swcontent"), report.value(QStringLiteral("swcontent")).toString());
            detail.insert(QStringLiteral("xwcontent"), report.value(QStringLiteral("xwcontent")).toString());
            detail.insert(QStringLiteral("feedback"), report.value(QStringLiteral("feedback")).toString());
        }
        return done(detail);
    });

    route("app/nissindel", [=](DemoConnection &c, const QVariantMap &user, const Request &r) {
        Reply refusal;
        const QVariantMap report = seenReport(c, user, r, &refusal);
        if (report.isEmpty())
            return refusal;
        // Seeing a report isn't enough here: approvers and copy recipients pass seenReport and are
        // turned away at this point.
        if (!isManager(user) && report.value(QStringLiteral("staffid")).toInt() != user.value(QStringLiteral("id")).toInt())
            return refused(QStringLiteral("只有日清的作者或管理员可以删除"));
        QSqlQuery q(c.database());
        const QVariantList id{report.value(QStringLiteral("id"))};
        // Comments and likes go before the report. If a step fails the later ones don't run, so
        // the report's row is still there to be found and deleted again.
        if (!runQuery(q, QStringLiteral("delete from dayworkcomment where dayworkid = ?"), id)
            || !runQuery(q, QStringLiteral("delete from dayworkzan where dayworkid = ?"), id)
            || !runQuery(q, QStringLiteral("delete from daywork where id = ?"), id))
            return failed(q.lastError().text());
        return done();
    });

    route("app/nissincomment", [=](DemoConnection &c, const QVariantMap &user, const Request &r) {
        Reply refusal;
        const QVariantMap report = seenReport(c, user, r, &refusal);
        if (report.isEmpty())
            return refusal;
        const QString text = r.field(QStringLiteral("content"));
        // Both checks on the text come before the insert, because for an approver even a single
        // stored comment changes the report's state.
        if (fieldrules::isBlank(text))
            return refused(QStringLiteral("请输入要评论的内容！"));
        if (fieldrules::characterCount(text) > kMaxReportText)
            return refused(QStringLiteral("评论不能超过%1个字").arg(kMaxReportText));
        const int viewer = user.value(QStringLiteral("id")).toInt();
        QSqlQuery q(c.database());
        // The comment is stored before the flag is set, so a failed insert leaves the report
        // pending. A manager who isn't among the approvers can comment without approving, and a
        // second comment by an approver sets the flag to 1 again with no effect.
        if (!runQuery(q, QStringLiteral("insert into dayworkcomment(dayworkid, staffid, content, time) values(?,?,?,?)"),
                      {report.value("id"), viewer, text, QString::fromLatin1(demotime::fixed(demotime::nowSeconds()))}))
            return failed(q.lastError().text());
        // The approver's word approves the report.
        if (viewStatus(report, viewer) == 2
            && !runQuery(q, QStringLiteral("update daywork set approved = 1 where id = ?"), {report.value("id")}))
            return failed(q.lastError().text());
        return done();
    });

    route("app/nissincommentposts", [=](DemoConnection &c, const QVariantMap &user, const Request &r) {
        Reply refusal;
        const QVariantMap report = seenReport(c, user, r, &refusal);
        if (report.isEmpty())
            return refusal;
        QSqlQuery q(c.database());
        // Newest first, the other way round from the comments that the list of reports carries.
        if (!runQuery(q, QStringLiteral("select s.name, s.headerphoto, m.time, m.content from dayworkcomment m left join "
                                        "staff s on s.id = m.staffid where m.dayworkid = ? order by m.time desc, m.id desc"),
                      {report.value("id")}))
            return failed(q.lastError().text());
        QJsonArray rows;
        while (q.next())
            rows.append(QJsonObject{{"name", q.value(0).toString()},
                                    {"headerphoto", withRequestRoot(q.value(1).toString(), r)},
                                    {"time", demotime::serverForm(q.value(2).toString())},
                                    {"content", q.value(3).toString()}});
        // A report nobody has commented on yet is answered with nothing.
        return done(rows.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(rows));
    });

    // Each post turns the viewer's own like of the report over.
    route("app/zan", [=](DemoConnection &c, const QVariantMap &user, const Request &r) {
        Reply refusal;
        const QVariantMap report = seenReport(c, user, r, &refusal);
        if (report.isEmpty())
            return refusal;
        // The pair that identifies a like. The select, the delete and the first two columns of the
        // insert all take it in this order.
        const QVariantList key{report.value("id"), user.value(QStringLiteral("id"))};
        QSqlQuery q(c.database());
        if (!runQuery(q, QStringLiteral("select 1 from dayworkzan where dayworkid = ? and staffid = ?"), key))
            return failed(q.lastError().text());
        // The state before the change decides between delete and insert. The table's primary key
        // makes sure that a like can't be stored twice.
        const bool liked = q.next();
        // Ends the select before the same query object writes, so that no read of the table is
        // still open then.
        q.finish();
        const bool ok = liked ? runQuery(q, QStringLiteral("delete from dayworkzan where dayworkid = ? and staffid = ?"), key)
                              : runQuery(q, QStringLiteral("insert into dayworkzan(dayworkid, staffid, time) values(?,?,?)"),
                                         key + QVariantList{QString::fromLatin1(demotime::fixed(demotime::nowSeconds()))});
        if (!ok)
            return failed(q.lastError().text());
        // Answers with the new state: true after a like was added, false after it was taken back.
        return done(QJsonObject{{"zan", !liked}});
    });

    route("app/zanPosts", [=](DemoConnection &c, const QVariantMap &user, const Request &r) {
        Reply refusal;
        const QVariantMap report = seenReport(c, user, r, &refusal);
        if (report.isEmpty())
            return refusal;
        QSqlQuery q(c.database());
        // In the order the likes were given, as in the list of reports. A like whose giver has no
        // staff row is still shown, with id 0 and an empty name.
        if (!runQuery(q, QStringLiteral("select s.id, s.name, s.headerphoto from dayworkzan z left join staff s on "
                                        "s.id = z.staffid where z.dayworkid = ? order by z.time, z.staffid"),
                      {report.value("id")}))
            return failed(q.lastError().text());
        QJsonArray rows;
        while (q.next())
            rows.append(QJsonObject{{"id", q.value(0).toInt()}, {"name", q.value(1).toString()},
                                    {"headerphoto", withRequestRoot(q.value(2).toString(), r)}});
        // A report nobody has liked yet is answered with nothing.
        return done(rows.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(rows));
    });
}

} // namespace standin
