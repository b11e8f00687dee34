/*
 * Starts a demo company's server on a database file, signs in as chosen staff members, calls the
 * write routes and checks both the answer and what the database then holds. Setup before each test
 * or data row builds a new company, so the writes of one never reach the next. Listings are put
 * into the wanted state directly through the company object, while the write under test goes
 * through a route in the session of whoever signed in last. Refusals are matched by their exact
 * text, which shows that the intended rule refused and not another one.
 */
#include "tests/support/DemoStandin.h"
#include "tests/support/TestSupport.h"

#include "core/FormBody.h"
#include "core/StaffRights.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/DemoSql.h"
#include "standin/server/StandinServer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using standin::DemoCompany;

// What the company's server refuses of a write, however well formed: a role
// somebody holds taken over, a listing out of reach taken, an edit by a
// take-over still waiting for its review, a unit named twice in a building;
// and what it stores as a new record: a rent listing in a state its lists
// show, an id no record had before.
class TestDemoWriteRules : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase runs once, init and cleanup run around each
    // test and each data row, and a slot ending in _data fills the table for the slot of the same
    // name without the suffix.
    void initTestCase();
    void init();
    void cleanup();

    void takeOverOnlyOfAnEmptyRoleInReach_data();
    void takeOverOnlyOfAnEmptyRoleInReach();
    void pendingTakeOverGivesNoEditRight();
    void newRentListingShowsToTheStore();
    void unitNamesAreOnePerBuilding();
    void idsAreNeverUsedTwice_data();
    void idsAreNeverUsedTwice();
    void jobsNoWiderThanTheGiversOwn_data();
    void jobsNoWiderThanTheGiversOwn();
    void invitationsNoWiderThanTheInvitersJob();

private:
    // The path is appended to the server's root as it stands, and callers pass it without a
    // leading slash. The call names no user: it runs as whoever signIn signed in last.
    SessionOutcome call(const QString &path, const QByteArray &body = QByteArray())
    {
        return sessionCall(m_demo->server().rootUrl() + path, body);
    }
    // QVERIFY2 returns from this helper only. After a failed sign-in the test is marked as failed,
    // but the calling test function runs on.
    void signIn(const QString &phone)
    {
        QVERIFY2(signInAt(m_demo->server().rootUrl(), phone, QStringLiteral("demo1234")), qPrintable(phone));
    }
    // The first value of sql in the company's database; empty when none.
    QString value(const QString &sql) const;
    // An active member of job (the first of his store), and one of the
    // same store of another job or none.
    QString memberOf(int job, int storeId = 0) const;
    // The text form in which a listing stores a role's holder: compact JSON with name, phone and
    // review. Without a phone it is a null string, which stands for a role nobody holds, and
    // reviewed is then ignored.
    static QString roleText(const QString &phone, bool reviewed)
    {
        return phone.isEmpty() ? QString()
                               : QString::fromUtf8(QJsonDocument(QJsonObject{{"name", "某人"},
                                                                             {"phone", phone},
                                                                             {"review", reviewed}})
                                                       .toJson(QJsonDocument::Compact));
    }

    // Lives as long as the test object, so the database files of all tests lie in it until the run
    // ends.
    QTemporaryDir m_dir;
    std::unique_ptr<DemoServed> m_demo;
    // Borrowed from m_demo and valid only between init and cleanup.
    DemoCompany *m_company = nullptr;
    // Path of the running test's database; value() opens it beside the server.
    QString m_file;
};

void TestDemoWriteRules::initTestCase()
{
    // Requests must go straight to the server the tests start, whatever proxy the machine has
    // configured.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    QVERIFY(m_dir.isValid());
}

void TestDemoWriteRules::init()
{
    // In a file, which the tests read as the routes left it.
    m_file = m_dir.filePath(QStringLiteral("%1.sqlite").arg(QTest::currentTestFunction()));
    // currentTestFunction names the slot and not the data row, so the rows of one test share a
    // path. Without the removal the second row would open the database the first row wrote.
    QFile::remove(m_file);
    m_demo = std::make_unique<DemoServed>();
    QString error;
    // A failure here keeps the test function from running, which is why the tests use m_company
    // without checking it.
    QVERIFY2(m_demo->start({11, 200, 2, 4}, &error, m_file), qPrintable(error));
    m_company = &m_demo->company();
}

void TestDemoWriteRules::cleanup()
{
    // Cleared first, because it points into what m_demo owns and would dangle after the reset.
    m_company = nullptr;
    m_demo.reset();
}

// Gives the first column of the first row as text. A failed query, no row and a NULL all come back
// empty, and toInt() then makes 0 of them; callers therefore check an id or a phone before relying
// on it.
QString TestDemoWriteRules::value(const QString &sql) const
{
    // Declared before the query so that it is destroyed after it: a query must be gone before its
    // connection closes.
    standin::DemoConnection connection(m_file);
    QSqlQuery query(connection.database());
    return query.exec(sql) && query.next() ? query.value(0).toString() : QString();
}

// The lowest id wins, so the same member is picked each time within a test. A storeId of 0 leaves
// the store open; memberOf(3, 7) adds "and storeid = 7" to the condition.
QString TestDemoWriteRules::memberOf(int job, int storeId) const
{
    return value(QStringLiteral("select phone from staff where jobid = %1 and state = 1 and companyid > 0 %2 "
                                "order by id limit 1")
                     .arg(job)
                     .arg(storeId ? QStringLiteral("and storeid = %1").arg(storeId) : QString()));
}

// Each row describes the one who takes over and the state the listing is put into before the call.
// The three refusal texts keep three cases apart: the role is held, the listing is seen but may
// not be taken, and the listing is answered as if it did not exist.
void TestDemoWriteRules::takeOverOnlyOfAnEmptyRoleInReach_data()
{
    QTest::addColumn<int>("job");           // of the one who takes over
    QTest::addColumn<QString>("holder");    // "", "colleague" or "colleague, waiting"
    QTest::addColumn<bool>("otherStore");   // the listing's store
    QTest::addColumn<int>("stype");         // 1: kept by its store for itself
    QTest::addColumn<int>("sf");            // 1: private
    QTest::addColumn<int>("suopan");        // 1: locked
    QTest::addColumn<QString>("refusal");   // empty: taken
    const QString held = QStringLiteral("该房源已有维护人，不能拣入");
    const QString noRight = QStringLiteral("您没有拣入该房源的权限");
    const QString unseen = QStringLiteral("房源不存在或已删除");
    // An agent (job 4) takes over a public listing of his store nobody
    // maintains; a store manager (job 3) one of another store as well.
    QTest::newRow("agent, empty role") << 4 << "" << false << 0 << 0 << 0 << "";
    QTest::newRow("store manager, other store's") << 3 << "" << true << 0 << 0 << 0 << "";
    QTest::newRow("agent, held") << 4 << "colleague" << false << 0 << 0 << 0 << held;
    // A holder whose own take-over is not yet reviewed blocks the role just as a reviewed one
    // does.
    QTest::newRow("agent, held waiting for review") << 4 << "colleague, waiting" << false << 0 << 0 << 0 << held;
    QTest::newRow("store manager, held") << 3 << "colleague" << false << 0 << 0 << 0 << held;
    QTest::newRow("agent, colleague's private") << 4 << "" << false << 0 << 1 << 0 << noRight;
    // The same lock gives two answers: a store manager still sees the listing and is told he lacks
    // the right, while the agent in the next row is told there is no such listing.
    QTest::newRow("store manager, locked he sees") << 3 << "" << false << 0 << 0 << 1 << noRight;
    QTest::newRow("agent, locked") << 4 << "" << false << 0 << 0 << 1 << unseen;
    QTest::newRow("agent, other store's kept for itself") << 4 << "" << true << 1 << 0 << 0 << unseen;
}

// Picks a colleague's listing, overwrites the fields the row names, then takes it over through the
// route. An accepted call must leave the taker's phone in the role; a refused one must leave the
// whole listing as it was.
void TestDemoWriteRules::takeOverOnlyOfAnEmptyRoleInReach()
{
    QFETCH(int, job);
    QFETCH(QString, holder);
    QFETCH(bool, otherStore);
    QFETCH(int, stype);
    QFETCH(int, sf);
    QFETCH(int, suopan);
    QFETCH(QString, refusal);
    const QString phone = memberOf(job);
    QVERIFY(!phone.isEmpty());
    const standin::DemoStaff taker = m_company->staff(phone);
    // A listing of a colleague of the right store, in a state every job sees.
    const int id = value(QStringLiteral("select id from house where housestatus = 1 and types = 0 and newstate = 'A' "
                                        "and userphone <> '%1' and storeid %2 %3 and userphone in "
                                        "(select phone from staff where jobid = 4) order by id limit 1")
                             .arg(phone, otherStore ? QStringLiteral("<>") : QStringLiteral("="))
                             .arg(taker.storeId))
                       .toInt();
    QVERIFY(id);
    const QString owner = m_company->listing(id).value("userphone").toString();
    // fengpan is fixed at 0 so that only the row's own columns decide the outcome. The holder, if
    // any, is the listing's owner: "colleague" gives review true, "colleague, waiting" gives
    // review false.
    QVERIFY(m_company->changeListing(id, {{"stype", stype},
                                          {"sf", sf},
                                          {"suopan", suopan},
                                          {"fengpan", 0},
                                          {"weihuren", roleText(holder.isEmpty() ? QString() : owner,
                                                                !holder.endsWith(QLatin1String("waiting")))}}));
    // Read after the setup and before the call; taken any earlier, the comparison below would fail
    // on the setup's own changes.
    const QVariantMap before = m_company->listing(id);
    signIn(phone);
    const SessionOutcome outcome = call(QStringLiteral("fd/hbweihuren"), FormBody().add(QStringLiteral("itemid"), id));
    if (refusal.isEmpty()) {
        QVERIFY2(outcome.success, qPrintable(outcome.message));
        // The role is stored as JSON text inside the listing, so it is parsed again to reach the
        // phone.
        const QJsonObject role =
            QJsonDocument::fromJson(m_company->listing(id).value("weihuren").toString().toUtf8()).object();
        QCOMPARE(role.value(QStringLiteral("phone")).toString(), phone);
    } else {
        QVERIFY(!outcome.success);
        QCOMPARE(outcome.message, refusal);
        QCOMPARE(m_company->listing(id), before);
    }
}

// Runs one listing through the whole sequence: taken over, edit refused, take-over approved, same
// edit accepted.
void TestDemoWriteRules::pendingTakeOverGivesNoEditRight()
{
    // An agent edits his own listings and those he maintains, not a
    // colleague's public one.
    const QString agent = memberOf(4);
    const standin::DemoStaff staff = m_company->staff(agent);
    // Public, not locked and a colleague's: the agent can reach the listing, but has no right to
    // edit it through ownership. Whatever right he gains later must come from the take-over.
    const int id = value(QStringLiteral("select id from house where housestatus = 1 and types = 0 and sf = 0 and "
                                        "suopan = 0 and fengpan = 0 and newstate = 'A' and storeid = %1 and "
                                        "userphone <> '%2' order by id limit 1")
                             .arg(staff.storeId)
                             .arg(agent))
                       .toInt();
    QVERIFY(id);
    // The role must be empty, or the take-over itself would be refused as already held.
    QVERIFY(m_company->changeListing(id, {{"weihuren", QString()}}));
    signIn(agent);
    const SessionOutcome taken = call(QStringLiteral("fd/hbweihuren"), FormBody().add(QStringLiteral("itemid"), id));
    QVERIFY2(taken.success, qPrintable(taken.message));
    // Both attempts send the same body, so the review is the only thing that differs between the
    // refused and the accepted one.
    const auto edit = [&] {
        return call(QStringLiteral("fd/hbInfomodify"), FormBody()
                                                           .add(QStringLiteral("id"), id)
                                                           .add(QStringLiteral("types"), 0)
                                                           .add(QStringLiteral("remark"), QStringLiteral("维护人改的")));
    };
    const SessionOutcome early = edit();
    QVERIFY(!early.success);
    QCOMPARE(early.message, QStringLiteral("您没有修改该房源的权限"));
    // The refusal must also have kept the new remark out of the record, not just answered with an
    // error.
    QVERIFY(m_company->listing(id).value("remark").toString() != QStringLiteral("维护人改的"));
    // Once the manager approves, the maintainer edits.
    signIn(m_company->demoAccount().phone);
    // The review is addressed by a number built from the listing's id: listing 42 gives 421.
    const SessionOutcome approved = call(QStringLiteral("fd/shenpi"), FormBody()
                                                                         .add(QStringLiteral("id"), id * 10 + 1)
                                                                         .add(QStringLiteral("state"), 1)
                                                                         .add(QStringLiteral("remark"), QStringLiteral("同意")));
    QVERIFY2(approved.success, qPrintable(approved.message));
    // Back to the agent's session; without this the second edit would run with the approver's
    // rights and prove nothing about the maintainer's.
    signIn(agent);
    const SessionOutcome later = edit();
    QVERIFY2(later.success, qPrintable(later.message));
    QCOMPARE(m_company->listing(id).value("remark").toString(), QStringLiteral("维护人改的"));
}

// Checks the new listing twice: its stored state must be one the store manager's right names, and
// the manager must then be able to add a follow-up to it.
void TestDemoWriteRules::newRentListingShowsToTheStore()
{
    // A store manager's lists show the store's rent listings of the states
    // his rights name; a new one of his agent's is among them, and so open
    // to his follow-up.
    const QString agent = memberOf(4);
    const standin::DemoStaff staff = m_company->staff(agent);
    // The manager has to be of the agent's own store, since it is that store's lists the new
    // listing must show in.
    const QString manager = memberOf(3, staff.storeId);
    QVERIFY(!manager.isEmpty());
    signIn(agent);
    const SessionOutcome added = call(QStringLiteral("fd/hbInfoadd"), FormBody()
                                                                         .add(QStringLiteral("types"), 1)
                                                                         .add(QStringLiteral("name"), QStringLiteral("江南小区")));
    QVERIFY2(added.success, qPrintable(added.message));
    // The id comes from the answer; a missing houseid reads as 0 and stops the test at the next
    // check.
    const int id = added.data.toObject().value(QStringLiteral("houseid")).toInt();
    QVERIFY(id);
    // The right keeps its states as one comma-separated text. Splitting it compares whole entries,
    // so a state "A" would not match inside an entry "AB".
    const QStringList named = value(QStringLiteral("select sons from jobright where jobid = 3 and itemid = 115"))
                                  .split(QLatin1Char(','));
    QVERIFY2(named.contains(m_company->listing(id).value("newstate").toString()),
             qPrintable(m_company->listing(id).value("newstate").toString()));
    signIn(manager);
    const SessionOutcome followed = call(QStringLiteral("app/followadd"), FormBody()
                                                                             .add(QStringLiteral("id"), id)
                                                                             .add(QStringLiteral("type"), 2)
                                                                             .add(QStringLiteral("content"), QStringLiteral("已联系业主")));
    QVERIFY2(followed.success, qPrintable(followed.message));
}

// Tries the same name in one building by adding it twice and then by renaming another unit to it.
void TestDemoWriteRules::unitNamesAreOnePerBuilding()
{
    // value() returns a single column, so both ids are joined in SQL and taken apart again: "3,12"
    // gives estate 3 and building 12.
    const QString building = value(QStringLiteral("select comid || ',' || buildingid from jg_unit order by id limit 1"));
    QVERIFY(!building.isEmpty());
    const int estate = building.section(',', 0, 0).toInt();
    const int buildingId = building.section(',', 1, 1).toInt();
    // Counted before anything is added, as the base for the check that exactly one of the two
    // additions was stored.
    const int units = value(QStringLiteral("select count(*) from jg_unit where buildingid = %1").arg(buildingId)).toInt();
    signIn(m_company->demoAccount().phone);
    // Only the name varies between calls. The refusal quotes the name followed by the unit word,
    // so 新1 with 单元 is reported as 新1单元.
    const auto add = [&](const QString &name) {
        return call(QStringLiteral("jinggeng/addunitInfo"), FormBody()
                                                               .add(QStringLiteral("nhid"), estate)
                                                               .add(QStringLiteral("nhdongid"), buildingId)
                                                               .add(QStringLiteral("unitname"), name)
                                                               .add(QStringLiteral("unit"), QStringLiteral("单元"))
                                                               .add(QStringLiteral("roomstartnum"), 1)
                                                               .add(QStringLiteral("shanglouceng"), 2)
                                                               .add(QStringLiteral("shanghu"), 2));
    };
    const SessionOutcome first = add(QStringLiteral("新1"));
    QVERIFY2(first.success, qPrintable(first.message));
    const SessionOutcome second = add(QStringLiteral("新1"));
    QVERIFY(!second.success);
    QCOMPARE(second.message, QStringLiteral("新1单元已存在"));
    QCOMPARE(value(QStringLiteral("select count(*) from jg_unit where buildingid = %1").arg(buildingId)).toInt(),
             units + 1);
    // Renamed to a name the building holds: refused too.
    const int other = value(QStringLiteral("select id from jg_unit where buildingid = %1 and name <> '新1' order by id "
                                           "limit 1")
                                .arg(buildingId))
                          .toInt();
    QVERIFY(other);
    const SessionOutcome renamed = call(QStringLiteral("jinggeng/unitmodify"), FormBody()
                                                                                  .add(QStringLiteral("unitid"), other)
                                                                                  .add(QStringLiteral("nhdongid"), buildingId)
                                                                                  .add(QStringLiteral("name"), QStringLiteral("新1"))
                                                                                  .add(QStringLiteral("unit"), QStringLiteral("单元")));
    QVERIFY(!renamed.success);
    QCOMPARE(renamed.message, QStringLiteral("新1单元已存在"));
}

// Each row removes a table's newest record through one route and adds a record through another. In
// the bodies %1 becomes the newest id and %2 the lowest. The last pair of addBody must be free
// text, as the test appends a "1" to it for the later addition.
void TestDemoWriteRules::idsAreNeverUsedTwice_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("removePath");   // %1: the newest record's id
    QTest::addColumn<QString>("removeBody");
    QTest::addColumn<QString>("addPath");
    QTest::addColumn<QString>("addBody");
    // "data.houseid" means the field houseid in the answer's data; "table" means the highest id in
    // the table after the addition.
    QTest::addColumn<QString>("newId");        // where the answer or the table tells the new id
    // The newest estate merged into the first: an old history row that
    // names it must never name the next estate.
    QTest::newRow("estate") << "community" << "app/communitydelete" << "id=%1&type=0&newcommunityid=%2"
                            << "app/communityadd" << "name=新建小区&address=长江路1号" << "data.id";
    QTest::newRow("listing") << "house" << "app/housebookdel" << "id=%1" << "fd/hbInfoadd"
                             << "types=0&name=江南小区" << "data.houseid";
    QTest::newRow("store") << "store" << "workcenter/storedel" << "id=%1" << "workcenter/storeadd"
                           << "name=新开门店&address=长江路2号" << "table";
    QTest::newRow("job") << "job" << "workcenter/jobdelete" << "id=%1" << "workcenter/jobadd"
                         << "name=新职位&describe=新的职位" << "table";
}

// Removing the newest record is what tells the two ways of numbering apart. With ids 1 to 7 and 7
// removed, the highest id plus one would hand out 7 again; the test demands more than 7.
void TestDemoWriteRules::idsAreNeverUsedTwice()
{
    QFETCH(QString, table);
    QFETCH(QString, removePath);
    QFETCH(QString, removeBody);
    QFETCH(QString, addPath);
    QFETCH(QString, addBody);
    QFETCH(QString, newId);
    signIn(m_company->demoAccount().phone);
    // Turns "types=0&name=江南小区" into two form fields. The value is everything after the first
    // equals sign, so it may contain further ones.
    const auto body = [](const QString &text) {
        FormBody form;
        for (const QString &pair : text.split(QLatin1Char('&')))
            form.add(pair.section('=', 0, 0), pair.section('=', 1));
        return QByteArray(form);
    };
    // A store and a job of no one: one the company adds is such.
    if (newId == QLatin1String("table")) {
        const SessionOutcome first = call(addPath, body(addBody));
        QVERIFY2(first.success, qPrintable(first.message));
    }
    const int newest = value(QStringLiteral("select max(id) from \"%1\"").arg(table)).toInt();
    const int first = value(QStringLiteral("select min(id) from \"%1\"").arg(table)).toInt();
    // Two different records are needed: the estate row merges the newest into the first, which
    // cannot be one and the same.
    QVERIFY(newest > first);
    // Replacement works on a copy of the body and does nothing where a marker is absent, so the
    // bodies without %2 pass through the same code.
    const SessionOutcome removed =
        call(removePath, body(QString(removeBody)
                                  .replace(QLatin1String("%1"), QString::number(newest))
                                  .replace(QLatin1String("%2"), QString::number(first))));
    QVERIFY2(removed.success, qPrintable(removed.message));
    // Confirms that the row is really gone; while it still existed, a higher new id would prove
    // nothing.
    QVERIFY(value(QStringLiteral("select id from \"%1\" where id = %2").arg(table).arg(newest)).isEmpty());
    const SessionOutcome added = call(addPath, body(addBody + QStringLiteral("1")));
    QVERIFY2(added.success, qPrintable(added.message));
    // For "data.houseid" the part after the dot, houseid, is looked up in the answer's data.
    const int id = newId == QLatin1String("table")
                       ? value(QStringLiteral("select max(id) from \"%1\"").arg(table)).toInt()
                       : added.data.toObject().value(newId.section('.', 1)).toInt();
    QVERIFY(id);
    QVERIFY2(id > newest, qPrintable(QStringLiteral("%1 after %2").arg(id).arg(newest)));
}

void TestDemoWriteRules::jobsNoWiderThanTheGiversOwn_data()
{
    // The demo's jobs: 1 总经理, 2 区域经理, 3 店长, 4 置业顾问, 5 房源专员,
    // 6 行政文员 (contracts for the whole company); all of them work in the
    // first store.
    QTest::addColumn<int>("giver");
    // The member is looked up in the giver's store, so the two differ in job and not in store.
    QTest::addColumn<int>("member");    // his job; 0: the giver's own record
    QTest::addColumn<int>("newJob");
    QTest::addColumn<QString>("refusal");   // empty: stored
    // The expected texts come from the shared rights code rather than from literals, so a change
    // of wording there needs no change here.
    const QString own = staffrights::ownJobRefusal();
    const QString widerMember = staffrights::widerMemberRefusal();
    const QString widerJob = staffrights::widerJobRefusal();
    QTest::newRow("store manager, her own job") << 3 << 0 << 2 << own;
    // The job the member holds now counts as well as the new one: an area manager may not be moved
    // by a store manager even to the narrower agent's job.
    QTest::newRow("store manager, the area manager") << 3 << 2 << 4 << widerMember;
    QTest::newRow("store manager, the office clerk") << 3 << 6 << 4 << widerMember;
    QTest::newRow("store manager gives the area's job") << 3 << 4 << 2 << widerJob;
    QTest::newRow("store manager gives company-wide contracts") << 3 << 4 << 6 << widerJob;
    QTest::newRow("store manager gives the listing clerk's") << 3 << 4 << 5 << "";
    // A job equal to the giver's own is not wider, so it may be given.
    QTest::newRow("store manager gives her own job") << 3 << 5 << 3 << "";
    QTest::newRow("area manager, the store manager") << 2 << 3 << 4 << "";
    QTest::newRow("area manager, his own job") << 2 << 0 << 3 << own;
    QTest::newRow("area manager gives company-wide contracts") << 2 << 4 << 6 << widerJob;
    QTest::newRow("manager gives the area's job") << 1 << 4 << 2 << "";
}

// Reads the member's job from the database before and after the call: a refusal must leave it
// untouched, an acceptance must store exactly the new job.
void TestDemoWriteRules::jobsNoWiderThanTheGiversOwn()
{
    QFETCH(int, giver);
    QFETCH(int, member);
    QFETCH(int, newJob);
    QFETCH(QString, refusal);
    const QString giverPhone = memberOf(giver);
    QVERIFY(!giverPhone.isEmpty());
    const standin::DemoStaff giverStaff = m_company->staff(giverPhone);
    // Job 0 turns the row into a giver editing his own record.
    const QString memberPhone = member ? memberOf(member, giverStaff.storeId) : giverPhone;
    QVERIFY(!memberPhone.isEmpty());
    const int id = m_company->staff(memberPhone).id;
    const QString before = value(QStringLiteral("select jobid from staff where id = %1").arg(id));
    signIn(giverPhone);
    const SessionOutcome outcome =
        call(QStringLiteral("workcenter/staffjobedit"), FormBody().add(QStringLiteral("id"), id).add(QStringLiteral("job"), newJob));
    const QString after = value(QStringLiteral("select jobid from staff where id = %1").arg(id));
    if (refusal.isEmpty()) {
        QVERIFY2(outcome.success, qPrintable(outcome.message));
        QCOMPARE(after.toInt(), newJob);
    } else {
        QVERIFY(!outcome.success);
        QCOMPARE(outcome.message, refusal);
        QCOMPARE(after, before);
    }
}

// A member is invited into no job wider than the inviter's own.
void TestDemoWriteRules::invitationsNoWiderThanTheInvitersJob()
{
    const QString manager = memberOf(3);
    QVERIFY(!manager.isEmpty());
    const standin::DemoStaff staff = m_company->staff(manager);
    signIn(manager);
    // The store is always the manager's own, so the job is what decides between refusal and
    // acceptance.
    const auto invite = [&](const QString &phone, int job) {
        return call(QStringLiteral("workcenter/addstaff"), FormBody()
                                                              .add(QStringLiteral("name"), QStringLiteral("新同事"))
                                                              .add(QStringLiteral("phone"), phone)
                                                              .add(QStringLiteral("storeid"), staff.storeId)
                                                              .add(QStringLiteral("jobs"), job));
    };
    const SessionOutcome wider = invite(QStringLiteral("13912345670"), 2);
    QVERIFY(!wider.success);
    QCOMPARE(wider.message, staffrights::widerJobRefusal());
    // A refused invitation must not leave a staff record behind, not even one without the job.
    QCOMPARE(value(QStringLiteral("select count(*) from staff where phone = '13912345670'")).toInt(), 0);
    // A second phone number keeps this invitation independent of the refused one.
    const SessionOutcome agent = invite(QStringLiteral("13912345671"), 4);
    QVERIFY2(agent.success, qPrintable(agent.message));
    QCOMPARE(value(QStringLiteral("select jobid from staff where phone = '13912345671'")).toInt(), 4);
}

// Supplies the program's main function. The .moc include after it is needed because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestDemoWriteRules)
#include "tst_demowriterules.moc"
