// The company administration's tables and demo rows, and the sign-in checks
// they make:
//   guanliquyu  (id, companyid, name): the management areas
//   store       + guanliquyu (area id, 0 none), manager, managerphone,
//               isdefault (1: the store a company starts with; never deleted)
//   job         + describe
//   pcauth      (id, companyid, storeid, mac, status 1 bound, statusname,
//               lastname, lasttime): the computers staff signed in from
//   pcswitch    (companyid, storeid 0 the whole company, auth): whether only
//               bound computers may sign in
//   staffadmin  (staffid, pclock, mobilelock, status): locks and invitations

#include "standin/company/CompanyAdmin.h"

#include "standin/base/DemoGenerator.h"
#include "core/FieldRules.h"
#include "core/StaffRights.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSet>
#include <QSqlRecord>

namespace standin {

using namespace detail;

namespace admin {

const char kNoRight[] = "您没有权限操作，如需操作请联系管理员！";

// The flag comes from the loaded user record, so no database is needed. A record without an
// ismanager value yields 0 and counts as an ordinary member.
bool isManagerUser(const QVariantMap &user)
{
    return user.value(QStringLiteral("ismanager")).toInt() == 1;
}

// Every reader of staffadmin calls this first, so whichever runs first creates the table and the
// later calls stop at the table check. Members without a row are the normal case, which is why
// staffTarget reads the state through a left join with '已加入' as its fallback.
bool prepareStaffAdmin(DemoConnection &c)
{
    if (c.database().tables().contains(QStringLiteral("staffadmin")))
        return true;
    QSqlQuery q(c.database());
    // The demo shows one member of each state: the two newest staff who are
    // not demo accounts are still invited and locked on both sign-ins.
    const QString others = QStringLiteral("select id from staff where state = 1 and phone not like '1380000000%' "
                                          "order by id desc limit 1 offset %1");
    // Offset 0 picks the newest member for the invitation and offset 1 the next one for the two
    // locks, so the two states never fall on the same person. With fewer such staff the inner
    // select is empty and that insert adds nothing. arg() replaces only %1: the percent sign of
    // the phone pattern is followed by a quote, not a digit, and stays as it is.
    return runQuery(q, QStringLiteral("create table staffadmin(staffid int primary key, "
                                      "pclock int not null default 0, mobilelock int not null default 0, "
                                      "status varchar not null default '已加入')"))
           && runQuery(q, QStringLiteral("insert or ignore into staffadmin(staffid, status) select id, '邀请中' from (")
                              + others.arg(0) + QStringLiteral(")"))
           && runQuery(q, QStringLiteral("insert or ignore into staffadmin(staffid, pclock, mobilelock) "
                                         "select id, 1, 1 from (")
                              + others.arg(1) + QStringLiteral(")"));
}

// Gathers from the user record and the database all that the rules in core/StaffRights.h weigh, so
// that those rules themselves need no connection. The result holds for one item only: a question
// about another right needs an Actor of its own.
staffrights::Actor actorOf(DemoConnection &c, const QVariantMap &user, int item)
{
    staffrights::Actor actor;
    actor.manager = isManagerUser(user);
    actor.storeId = RecordId::stored(user.value(QStringLiteral("storeid")).toLongLong());
    actor.holds = hasRight(c, user, item);
    QSqlQuery q(c.database());
    // The range is read only for a right that is held. Without the right, or without a jobright
    // row, range keeps the default of the Actor type, so that default must not grant anything on
    // its own.
    if (actor.holds
        && runQuery(q, QStringLiteral("select range from jobright where jobid = ? and itemid = ?"),
                    {user.value(QStringLiteral("jobid")), item})
        && q.next())
        actor.range = q.value(0).toInt();
    actor.memberId = RecordId::stored(user.value(QStringLiteral("id")).toLongLong());
    actor.phone = user.value(QStringLiteral("phone")).toString();
    actor.job = jobReach(c, user.value(QStringLiteral("companyid")).toLongLong(),
                         user.value(QStringLiteral("jobid")).toLongLong());
    return actor;
}

bool mayTouchStore(DemoConnection &c, const QVariantMap &user, int item, qint64 storeId)
{
    return staffrights::coversStore(actorOf(c, user, item), RecordId::stored(storeId));
}

// Loads the member that the refusal functions below judge. Every failure (an id of 0 or less, a
// failed query, another company's member, an inactive one) gives the same empty target, so callers
// have to test id before they use any other field.
StaffTarget staffTarget(DemoConnection &c, qint64 company, qint64 id)
{
    StaffTarget target;
    QSqlQuery q(c.database());
    // Both joins are left joins on purpose: a member whose job is gone or who has no staffadmin
    // row must still be found. He then counts as no administrator and as joined. Inner joins would
    // report him as not existing.
    if (id > 0 && prepareStaffAdmin(c)
        && runQuery(q, QStringLiteral("select staff.id, staff.storeid, coalesce(job.ismanager, 0), "
                                      "coalesce(staffadmin.status, '已加入'), staff.name, staff.phone, staff.jobid from staff "
                                      "left join job on job.id = staff.jobid left join staffadmin on "
                                      "staffadmin.staffid = staff.id where staff.id = ? and staff.companyid = ? "
                                      "and staff.state = 1"),
                    {id, company})
        && q.next()) {
        target.id = q.value(0).toLongLong();
        target.storeId = q.value(1).toLongLong();
        target.boss = q.value(2).toInt() == 1;
        target.status = q.value(3).toString();
        target.name = q.value(4).toString();
        target.phone = q.value(5).toString();
        target.jobId = q.value(6).toLongLong();
    }
    return target;
}

namespace {
// Turns a loaded target into the form the shared rules take. The reach of his job is looked up in
// the company of user, so the target must have been loaded for that same company.
staffrights::Member memberOf(DemoConnection &c, const QVariantMap &user, const StaffTarget &target)
{
    staffrights::Member member;
    member.storeId = RecordId::stored(target.storeId);
    member.boss = target.boss;
    member.joined = target.joined();
    member.id = RecordId::stored(target.id);
    member.phone = target.phone;
    member.job = jobReach(c, user.value(QStringLiteral("companyid")).toLongLong(), target.jobId);
    return member;
}
} // namespace

QString staffRefusal(DemoConnection &c, const QVariantMap &user, const StaffTarget &target, bool needsJoined)
{
    // This test has to come first. An empty target has store 0, no boss flag and an empty status,
    // and the shared rule would otherwise weigh those defaults as if they described a real member.
    if (!target.id)
        return QStringLiteral("该员工不存在");
    return staffrights::staffRefusal(actorOf(c, user, kStaffRight), memberOf(c, user, target), needsJoined);
}

// Weighs the same two sides as staffRefusal, always under kStaffRight, but hands them to the
// stricter rule for job changes. There is no needsJoined here, as the caller has no choice in
// that.
QString jobChangeRefusal(DemoConnection &c, const QVariantMap &user, const StaffTarget &target)
{
    if (!target.id)
        return QStringLiteral("该员工不存在");
    return staffrights::jobChangeRefusal(actorOf(c, user, kStaffRight), memberOf(c, user, target));
}

// administratorJob is taken from the caller and not looked up here, so the caller must have read
// it from the job that jobId names. The width of the job is measured within the user's own
// company.
bool mayGiveJob(DemoConnection &c, const QVariantMap &user, qint64 jobId, bool administratorJob)
{
    return staffrights::mayGiveJob(actorOf(c, user, kStaffRight), administratorJob,
                                   jobReach(c, user.value(QStringLiteral("companyid")).toLongLong(), jobId));
}

QString notJoinedHeir(const StaffTarget &heir)
{
    return QStringLiteral("%1尚未加入公司，不能接收交接的房源和客源，请选择已加入的员工").arg(heir.name);
}

// Store 0 is answered with false before any query runs. A caller that accepts 0 for the whole
// company has to handle it before asking here. A failed query also reads as a store that does not
// belong.
bool storeOfCompany(DemoConnection &c, qint64 company, qint64 storeId)
{
    QSqlQuery q(c.database());
    return storeId > 0
           && runQuery(q, QStringLiteral("select 1 from store where id = ? and companyid = ?"), {storeId, company})
           && q.next();
}

QString roleText(const QString &name, const QString &phone)
{
    // QJsonObject keeps its keys sorted and the compact form adds no spaces, so the same name and
    // phone always give the same text, with name, phone and review in that order.
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"name", name}, {"phone", phone}, {"review", true}})
                                 .toJson(QJsonDocument::Compact));
}

// The blank test runs before the length test, so a text of blanks alone gets whenEmpty however
// long it is. The limit itself is still allowed: with a limit of 20, a text of 20 characters
// passes and one of 21 is refused.
QString textRefusal(const QString &text, int limit, const QString &whenEmpty, const QString &what)
{
    if (fieldrules::isBlank(text))
        return whenEmpty;
    if (fieldrules::characterCount(text) > limit)
        return QStringLiteral("%1不能超过%2个字").arg(what).arg(limit);
    return QString();
}

} // namespace admin

namespace {

const char kCompanyAdminMeta[] = "companyadmin";
// The full demo shows a company of twelve stores; the small companies the
// tests make keep the few they asked for.
constexpr int kFullDemoStores = 6;
// Seeding stops at this many stores, counting those the company already has. A company of six
// receives six more, and one that has twelve or more receives none.
constexpr int kDemoStores = 12;
const char *const kExtraStores[] = {"滨湖店", "政务区店", "高新店", "天鹅湖店", "翡翠湖店", "大蜀山店",
                                    "三孝口店", "四牌楼店", "南七店", "明珠广场店", "万达店", "杏花村店"};
const char *const kAreas[] = {"东区片区", "西区片区", "南区片区"};

// SQLite cannot add a column conditionally, so the table's record is checked first, which makes a
// repeated call harmless. Table, column and definition are pasted into the statement because
// identifiers cannot be bound; pass only constants from the code, never typed text. A definition
// with "not null" needs a default as well, or SQLite refuses to add the column to an existing
// table.
bool addColumn(DemoConnection &c, const QString &table, const QString &column, const QString &definition,
               QString *error)
{
    if (c.database().record(table).contains(column))
        return true;
    QSqlQuery q(c.database());
    return runQuery(q, QStringLiteral("alter table %1 add column %2 %3").arg(table, column, definition), {}, error);
}

// Fills in stores, then areas, then store leaders, then computers, each step building on the lists
// of the one before. The areas and computers are inserted without a look for existing rows, so a
// second run would double them; the marker that prepareCompanyAdmin checks and sets keeps it to
// one.
bool seedStores(DemoConnection &c, int company, QString *error)
{
    QSqlQuery q(c.database());
    QList<int> stores;
    if (!runQuery(q, QStringLiteral("select id from store where companyid = ? order by id"), {company}, error))
        return false;
    while (q.next())
        stores << q.value(0).toInt();
    // A company without stores has nothing to seed, and that is no error. The steps below rely on
    // this exit, since they copy from stores.first().
    if (stores.isEmpty())
        return true;
    if (stores.size() >= kFullDemoStores) {
        for (const char *name : kExtraStores) {
            if (stores.size() >= kDemoStores)
                break;
            if (!runQuery(q, QStringLiteral("select 1 from store where name = ? and companyid = ?"),
                          {QString::fromUtf8(name), company}, error))
                return false;
            // A name the company already uses is passed over rather than used twice, and the next
            // name in the list gets its turn.
            if (q.next())
                continue;
            const qint64 id = newRecordId(c.database(), QStringLiteral("store"), 0, error);
            if (id <= 0)
                return false;
            // n is the count before this store joins the list, so it grows with each insert and
            // gives every new store its own house number and phone. With six stores present n is 6
            // and the house number becomes 100 + 6 * 7 = 142.
            const int n = stores.size();
            // The insert selects from the company's first store, so the new one inherits its
            // districtid, areaid and companyid, while id, name, address and phone are bound.
            if (!runQuery(q, QStringLiteral("insert into store(id, name, districtid, areaid, address, phone, companyid) "
                                            "select ?, ?, districtid, areaid, ?, ?, companyid from store where id = ?"),
                          {id, QString::fromUtf8(name), QStringLiteral("繁华大道%1号").arg(100 + n * 7),
                           QStringLiteral("0551-6%1").arg(5100000 + n * 1111), stores.first()},
                          error))
                return false;
            stores << id;
        }
    }
    QList<int> areas;
    for (const char *name : kAreas) {
        if (!runQuery(q, QStringLiteral("insert into guanliquyu(companyid, name) values(?, ?)"),
                      {company, QString::fromUtf8(name)}, error))
            return false;
        // The ids are taken from the inserts instead of being assumed to start at 1. Their order
        // follows kAreas, and the first one is kept below for the managed stores.
        areas << q.lastInsertId().toInt();
    }
    // An area manager's stores make one area, which he manages; the other
    // stores share the other areas.
    QSet<int> managed;
    if (!runQuery(q, QStringLiteral("select quyustore from staff where companyid = ? and state = 1 and quyustore <> ''"),
                  {company}, error))
        return false;
    while (q.next()) {
        // quyustore is a comma-separated list of store ids: "3,5" marks stores 3 and 5. The lists
        // of several area managers run together into one set and so into one area.
        for (const QString &store : q.value(0).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
            managed.insert(store.toInt());
    }
    int others = 0;
    for (int i = 0; i < stores.size(); ++i) {
        // With three areas the unmanaged stores alternate between the second and the third: others
        // is 0, 1, 2 and the index 1, 2, 1. others advances only for those stores, so managed ones
        // in between do not upset the balance. The size test comes first and keeps the modulo from
        // dividing by zero.
        const int area = managed.contains(stores.at(i)) || areas.size() < 2
                             ? areas.first()
                             : areas.at(1 + others++ % (areas.size() - 1));
        // The store's 店长 leads it.
        if (!runQuery(q, QStringLiteral("update store set guanliquyu = ?, isdefault = ?, manager = coalesce((select "
                                        "staff.name from staff join job on job.id = staff.jobid where staff.storeid = "
                                        "store.id and staff.state = 1 and job.name = '店长' order by staff.id limit 1), "
                                        "''), managerphone = coalesce((select staff.phone from staff join job on "
                                        "job.id = staff.jobid where staff.storeid = store.id and staff.state = 1 and "
                                        "job.name = '店长' order by staff.id limit 1), '') where id = ?"),
                      {area, i == 0 ? 1 : 0, stores.at(i)}, error))
            return false;
    }
    // Computers: one bound with its last sign-in, one never bound, and in
    // every second store one waiting to be bound, named by the member who
    // applied from it. The sign-ins lie in the days before the company's day.
    const int withComputers = qMin(stores.size(), 8);
    // The cap of eight stores also bounds the texts built from i: the day, 12 + i, runs from 12 to
    // 19 and always has two digits.
    for (int i = 0; i < withComputers; ++i) {
        QStringList names;
        // No error is passed on, as missing names do not fail the seeding. The bound computer is
        // then written without a name and time, and the waiting one is left out.
        if (runQuery(q, QStringLiteral("select name from staff where storeid = ? and state = 1 order by id limit 2"),
                     {stores.at(i)}))
            while (q.next())
                names << q.value(0).toString();
        // Both indexes go into the address, so no two seeded computers of the company share one.
        // For i = 5 and j = 1 the last three bytes are 15, 21 and 26 in hex: 0x31 * 6 is 0x126,
        // and the modulo keeps it to one byte.
        for (int j = 0; j < 3; ++j) {
            if (j == 2 && i % 2)
                continue;
            // Spelt as the client sends its own address (Qt's "3C:97:0E:…"),
            // so the signed-in machine reads as one of the list.
            const QString mac = QStringLiteral("3C:97:0E:%1:%2:%3")
                                    .arg(0x10 + i, 2, 16, QLatin1Char('0'))
                                    .arg(0x20 + j, 2, 16, QLatin1Char('0'))
                                    .arg(0x31 * (i + 1) % 256, 2, 16, QLatin1Char('0'))
                                    .toUpper();
            const bool bound = j == 0;
            const bool applied = j == 2;
            // Nobody applied from a store without a second member.
            if (applied && names.size() < 2)
                continue;
            const QString state = bound ? QStringLiteral("已绑定") : applied ? QStringLiteral("申请中")
                                                                            : QStringLiteral("未绑定");
            QString name, time;
            // The bound computer takes the store's first member, the waiting one the second.
            // names.at(1) is within bounds because a waiting computer with fewer than two names
            // was skipped above. The unbound computer keeps both texts empty.
            if ((bound && !names.isEmpty()) || applied) {
                name = names.at(applied ? 1 : 0);
                time = demotime::demoText(QStringLiteral("2026-12-%1 09:%2").arg(applied ? 19 : 12 + i).arg(15 + j * 7),
                                          QStringLiteral("yyyy-MM-dd HH:mm"));
            }
            if (!runQuery(q, QStringLiteral("insert into pcauth(companyid, storeid, mac, status, statusname, lastname, "
                                            "lasttime) values(?,?,?,?,?,?,?)"),
                          {company, stores.at(i), mac, bound ? 1 : 0, state, name, time}, error))
                return false;
        }
    }
    return true;
}

} // namespace

namespace {

// Each company has jobs of its own: the generated ones are the demo
// company's, a registered company starts with its own manager's.
bool giveJobsCompanies(DemoConnection &connection, int demoCompany, QString *error)
{
    // The column and the assignment belong together under one marker. A freshly added column holds
    // 0 in every row, so the update hands all jobs present at that moment to the demo company;
    // jobs that already name a company are left alone.
    return writeOnce(connection, "jobcompanies", error, [&] {
        QSqlQuery q(connection.database());
        return addColumn(connection, QStringLiteral("job"), QStringLiteral("companyid"),
                         QStringLiteral("int not null default 0"), error)
               && runQuery(q, QStringLiteral("update job set companyid = ? where companyid = 0"), {demoCompany}, error);
    });
}

} // namespace

// Brings the database to the state the company administration needs, and does the main part once.
// A set marker skips straight to the job step, which has a marker of its own and is therefore
// tried on both paths. Returns false when either part fails.
bool DemoCompany::Private::prepareCompanyAdmin(DemoConnection &connection, QString *error)
{
    if (metaSet(connection, kCompanyAdminMeta))
        return giveJobsCompanies(connection, companyId, error);
    QSqlDatabase db = connection.database();
    beginWork(db);
    QSqlQuery q(db);
    // The order matters: seedStores writes to the new tables and to the added store columns, so it
    // comes after them. The chain stops at the first failure. The marker is set last and inside
    // the same transaction, so it can only be stored along with the complete work.
    bool ok = runQuery(q, QStringLiteral("create table if not exists guanliquyu(id integer primary key autoincrement, "
                                         "companyid int, name varchar)"), {}, error)
              && runQuery(q, QStringLiteral("create table if not exists pcauth(id integer primary key autoincrement, companyid int, "
                                            "storeid int, mac varchar, status int, statusname varchar, "
                                            "lastname varchar, lasttime varchar)"), {}, error)
              && runQuery(q, QStringLiteral("create table if not exists pcswitch(companyid int, storeid int, auth int, "
                                            "primary key(companyid, storeid))"), {}, error)
              && addColumn(connection, QStringLiteral("store"), QStringLiteral("guanliquyu"),
                           QStringLiteral("int not null default 0"), error)
              && addColumn(connection, QStringLiteral("store"), QStringLiteral("manager"),
                           QStringLiteral("varchar not null default ''"), error)
              && addColumn(connection, QStringLiteral("store"), QStringLiteral("managerphone"),
                           QStringLiteral("varchar not null default ''"), error)
              && addColumn(connection, QStringLiteral("store"), QStringLiteral("isdefault"),
                           QStringLiteral("int not null default 0"), error)
              && addColumn(connection, QStringLiteral("job"), QStringLiteral("describe"),
                           QStringLiteral("varchar not null default ''"), error)
              && runQuery(q, QStringLiteral("update job set describe = name || '，系统预设职位'"), {}, error)
              && admin::prepareStaffAdmin(connection) && seedStores(connection, companyId, error)
              && setMeta(connection, kCompanyAdminMeta, error);
    // A failed commit is handled like a failed step: the work is rolled back and, with the marker
    // gone too, the next call starts over.
    if (!ok || !commitWork(db)) {
        rollbackWork(db);
        return false;
    }
    // Runs after the commit, outside the main transaction. If it fails, the tables and demo rows
    // stay, and the next call gets here again through the marker branch at the top.
    return giveJobsCompanies(connection, companyId, error);
}

// Returns the text that refuses the sign-in, or an empty one when nothing here stands against it.
// The member's own lock is checked first, then whether his company admits only bound computers. On
// the way the computer's row in pcauth is added or brought up to date, so this is more than a
// query.
QString DemoCompany::signInRefusal(const QString &phone, const QString &mac)
{
    return d->withDb([&](DemoConnection &c) -> QString {
        // The computer a sign-in comes from is put on the company's list
        // whatever becomes of the sign-in: refused, it waits for binding.
        d->keepWritesOfRefusal();
        const QVariantMap user = d->staffRecord(c, phone);
        if (user.isEmpty() || !admin::prepareStaffAdmin(c))
            return QString();
        const int staffId = user.value(QStringLiteral("id")).toInt();
        const int company = user.value(QStringLiteral("companyid")).toInt();
        const int store = user.value(QStringLiteral("storeid")).toInt();
        QSqlQuery q(c.database());
        // The lock belongs to the member and not to a computer, so it holds for the administrator
        // too and for a member without a company. No staffadmin row means no lock.
        if (runQuery(q, QStringLiteral("select pclock from staffadmin where staffid = ?"), {staffId}) && q.next()
            && q.value(0).toInt() == 1)
            return QStringLiteral("您的账号已被锁定电脑端登录，请联系管理员解锁！");
        // The computer list and the switch are both kept per company, so without one there is
        // nothing left to check or record.
        if (company == 0)
            return QString();
        // The lookup and the inserts below use this same trimmed and shortened text. Using the raw
        // value in one of them would make a long address miss its own row and be entered again.
        const QString computer = mac.trimmed().left(64);
        bool known = false, bound = false, applied = false;
        int id = 0;
        // The search goes by company and address, not by store: a computer bound in one store also
        // counts as bound for staff of the company's other stores.
        if (!computer.isEmpty()
            && runQuery(q, QStringLiteral("select id, status, statusname from pcauth where companyid = ? and mac = ?"),
                        {company, computer})
            && q.next()) {
            known = true;
            id = q.value(0).toInt();
            bound = q.value(1).toInt() == 1;
            applied = !bound && q.value(2).toString() == QStringLiteral("申请中");
        }
        bool restricted = false;
        // Either switch is enough. With 0 for the whole company and 1 for the member's store the
        // maximum is 1 and the sign-in is restricted, so a store can tighten the company's rule
        // but not loosen it. Without any row the maximum is null, which reads as 0 and leaves
        // sign-ins open.
        if (runQuery(q, QStringLiteral("select max(auth) from pcswitch where companyid = ? and storeid in (0, ?)"),
                     {company, store})
            && q.next())
            restricted = q.value(0).toInt() == 1;
        // The administrator is never shut out of his own company.
        const QString now = demotime::now().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        if (restricted && !bound && !admin::isManagerUser(user)) {
            // Without an address there is nothing an administrator could bind, so no application
            // is written and the member gets a different message.
            if (computer.isEmpty())
                return QStringLiteral("无法识别当前电脑，请联系管理员！");
            // The row names who applied, so that the administrator knows whom
            // he admits.
            if (!known)
                runQuery(q, QStringLiteral("insert into pcauth(companyid, storeid, mac, status, statusname, lastname, "
                                           "lasttime) values(?,?,?,0,'申请中',?,?)"),
                         {company, store, computer, user.value(QStringLiteral("name")), now});
            else if (!applied)
                runQuery(q, QStringLiteral("update pcauth set statusname = '申请中', lastname = ?, lasttime = ? "
                                           "where id = ?"),
                         {user.value(QStringLiteral("name")), now, id});
            // This refusal is also given when an application is already waiting. Nothing is
            // written in that case, so the first applicant and his time stay on the row.
            return QStringLiteral("当前电脑未授权登录，已提交绑定申请，请联系管理员审核！");
        }
        // A computer waiting for approval keeps naming its applicant until
        // the administrator decides, whoever signs in on it meanwhile; a
        // computer is one row of the company's list, never a second.
        if (known) {
            // Only name and time change here; binding and status text stay as they are. A new
            // computer is entered as '未绑定' and not '申请中', because its sign-in was let through and
            // nobody has applied for anything.
            if (!applied)
                runQuery(q, QStringLiteral("update pcauth set lastname = ?, lasttime = ? where id = ?"),
                         {user.value(QStringLiteral("name")), now, id});
        } else if (!computer.isEmpty())
            runQuery(q, QStringLiteral("insert into pcauth(companyid, storeid, mac, status, statusname, lastname, "
                                       "lasttime) values(?,?,?,0,'未绑定',?,?)"),
                     {company, store, computer, user.value(QStringLiteral("name")), now});
        return QString();
    });
}

} // namespace standin
