/*
 * Drives a served demo company through form requests and compares what staff members of different
 * jobs may list, open, change and pick in with tables of expectations. Qt Test runs init before
 * every table row, so a row starts from a newly served company with the manager signed in. A test
 * then picks customers of the wanted kind as the manager, signs in as the caller for the requests
 * under test, and in the three writing tests returns to the manager to read the result. The
 * session is shared state: requests name no user, so the order of sign-ins decides whose rights
 * are asked.
 */
#include "tests/support/DemoStandin.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestIds.h"

#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QSet>
#include <QtTest>

#include <functional>
#include <memory>

using standin::DemoAccounts;
using standin::DemoCompany;
using standin::StandinServer;

namespace {

// The write test pairs path i with customer i, so a row needs at least seven fitting customers,
// and a path added here raises that number. The part after the slash, less "client", is the name
// the tables use for the action.
const QStringList kPaths{"app/clientfenpei",  "app/clientgongke", "app/clientjianru",     "app/clientqianyue",
                         "app/clientdelete", "app/matchhouse",   "app/clientchangestate"};

// A customer of the book as its list row tells it.
struct Target
{
    // Filled by listed() from a single list row. The tests sort customers into kinds by ntype,
    // storeid, authorphone and sike, and send the id back in their requests.
    RecordId id;
    int ntype = 0;         // 0 an agent's, 1 the store's pool, 2 the company's pool
    RecordId storeid;
    QString authorphone;
    bool sike = false;
    bool dealt = false;
};

// A member of the demo company as the staff list tells him.
struct Member
{
    // An empty phone means that no member was found; the tests check it before they sign in with
    // it.
    QString phone;
    RecordId storeid;
    RecordId jobid;
};

} // namespace

// Every write on a customer asks for the caller's right and its range, over
// plain requests as much as through the detail page: an agent without the
// management items works on his own customers and picks in from the pools;
// a store manager manages his store; the general manager the company.
class TestDemoCustomerRights : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a slot with the slot of the same name plus _data by name alone. The _data slot
    // builds the table and the other runs once for each of its rows, so the two have to be renamed
    // together.
    void writesFollowTheRightAndItsRange_data();
    void writesFollowTheRightAndItsRange();
    void readsFollowTheViewingRights_data();
    void readsFollowTheViewingRights();
    void recordsFollowTheRightAndItsRange_data();
    void recordsFollowTheRightAndItsRange();
    void pickInKeepsTheCompanyRules_data();
    void pickInKeepsTheCompanyRules();

private:
    // A stored id of the company as the client receives it.
    SessionOutcome call(const QString &path, const QByteArray &body)
    {
        // The request takes no user argument; it is answered for whoever signed in last. Helpers
        // built on it, such as listed() and grant(), therefore depend on the sign-in made before
        // them.
        return sessionCall(m_server->rootUrl() + path, body);
    }
    // The customers of the book that every action changes.
    QList<Target> book();
    // Every customer of the category type ("3" sale, "4" rent) the signed-in
    // user sees listed.
    QList<Target> listed(const QString &type);
    // A member of job in the store of the company's first agent (any store
    // for the general manager).
    Member memberOf(const QString &job);
    bool signInAs(const QString &phone) { return signInAt(m_server->rootUrl(), phone, QStringLiteral("demo1234")); }
    // Gives job the customer items (id → selected, range; a range below 0
    // leaves it as it is), as the manager.
    bool grant(RecordId job, const QList<QVector<int>> &items);
    QByteArray bodyFor(const QString &path, const Target &target, const QJsonObject &detail);

    // Holds the served company for the length of one row. The three pointers below point to parts
    // reached through it and are usable only between init and cleanup.
    std::unique_ptr<DemoServed> m_served;
    standin::DemoCompany *m_company = nullptr;
    standin::DemoAccounts *m_accounts = nullptr;
    standin::StandinServer *m_server = nullptr;
    // The staff list as the manager receives it in init. memberOf() and bodyFor() search it in its
    // order, so "first" in them means first in this list.
    QJsonArray m_staff;
};

void TestDemoCustomerRights::initTestCase()
{
    // Requests go straight to the test's own server, even on a machine where a proxy is configured
    // for applications.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestDemoCustomerRights::init()
{
    // Replacing the served company for each row keeps one row's deletions, transfers, job rights
    // and settings out of the next. Without it a row would depend on the rows run before it.
    m_served = std::make_unique<DemoServed>();
    QString error;
    QVERIFY2(m_served->start({11, 40, 2, 4}, &error), qPrintable(error));
    m_company = &m_served->company();
    m_accounts = &m_served->accounts();
    m_server = &m_served->server();
    // The sign-in has to come before the staff list is asked for, since that request is answered
    // for the signed-in user. The tests also rely on the manager still being signed in when they
    // begin.
    QVERIFY(m_served->signInManager());
    m_staff = call(QStringLiteral("workcenter/stafflist"), QByteArray()).data.toArray();
    QVERIFY(m_staff.size() > 5);
}

void TestDemoCustomerRights::cleanup()
{
    // The plain pointers are cleared before their owner goes, so that none is left pointing into a
    // destroyed company.
    m_server = nullptr;
    m_accounts = nullptr;
    m_company = nullptr;
    m_served.reset();
}

QList<Target> TestDemoCustomerRights::listed(const QString &type)
{
    QList<Target> targets;
    // Reads pages of 100 rows, from 1 to 9 at most, so customers past the 900th would not be
    // noticed. With 250 customers the pages hold 100, 100 and 50 rows, and the third ends the
    // loop. An answer without rows ends it too and adds nothing to the list.
    for (int index = 1; index < 10; ++index) {
        const QJsonArray rows = call(QStringLiteral("app/clientposts"),
                                     FormBody().add("type", type).add("pageindex", index).add("pagesize", 100))
                                    .data.toObject()
                                    .value("data")
                                    .toArray();
        for (const QJsonValue &value : rows) {
            const QJsonObject row = value.toObject();
            const QString author = row.value("author").toString();
            Target target;
            target.id = RecordId::of(row.value("id"));
            // The kind is read from the author text: the two pool names give 1 and 2, and any
            // other text counts as an agent's name. A change of these labels on the server would
            // turn pool customers into agents' customers here.
            target.ntype = author == QStringLiteral("门店公客") ? 1 : author == QStringLiteral("公司公客") ? 2 : 0;
            target.storeid = RecordId::of(row.value("storeid"));
            target.authorphone = row.value("authorphone").toString();
            target.sike = row.value("sike").toBool();
            target.dealt = row.value("qianyue").toBool();
            targets << target;
        }
        // A page that is not full is the last one. A full last page, as with exactly 200
        // customers, costs one more request, which comes back empty.
        if (rows.size() < 100)
            break;
    }
    return targets;
}

QList<Target> TestDemoCustomerRights::book()
{
    // Sale customers come before rent customers, so a test that takes the first few of a kind gets
    // sale customers while there are enough. What is listed depends on the signed-in user, so this
    // is to be called as the manager.
    QList<Target> targets;
    for (const QString &type : {QStringLiteral("3"), QStringLiteral("4")}) {
        for (const Target &target : listed(type)) {
            // Dealt customers and the agents' open ones are left aside,
            // so that every action changes something and an agent's
            // customer is judged by the private customers' item.
            if (!target.dealt && (target.ntype != 0 || target.sike))
                targets << target;
        }
    }
    return targets;
}

Member TestDemoCustomerRights::memberOf(const QString &job)
{
    // The first pass fixes the store of the first agent in the staff list, and the second returns
    // the first member with the job in that store. Asking for the agent's job thus gives that same
    // agent, and the store manager found is his. This is what makes "same store" mean the same for
    // both callers.
    RecordId store;
    for (const QJsonValue &member : m_staff) {
        if (!store.isValid() && member.toObject().value("jobname").toString() == QStringLiteral("置业顾问"))
            store = RecordId::of(member.toObject().value("storeid"));
    }
    for (const QJsonValue &member : m_staff) {
        const QJsonObject staff = member.toObject();
        if (staff.value("jobname").toString() == job
            && (job == QStringLiteral("总经理") || RecordId::of(staff.value("storeid")) == store))
            return {staff.value("phone").toString(), RecordId::of(staff.value("storeid")), RecordId::of(staff.value("jobid"))};
    }
    // No member fits: the phone is empty and the ids are left at their defaults.
    return {};
}

bool TestDemoCustomerRights::grant(RecordId job, const QList<QVector<int>> &items)
{
    QJsonArray content;
    // An item is read as three numbers: id, selected and range; all three must be there. {38, 1,
    // 0} becomes id 38, selected true, range 0, while {39, 1, -1} is sent without a range key.
    for (const QVector<int> &item : items) {
        QJsonObject right{{"id", item.at(0)}, {"selected", item.at(1) == 1}};
        if (item.at(2) >= 0)
            right.insert("range", item.at(2));
        content.append(right);
    }
    // The rights travel as JSON text inside one form field, with the items wrapped in a single
    // module entry. The tests change a job's rights before signing in as the caller, while the
    // manager's session is still in use.
    const QJsonArray modules{QJsonObject{{"id", 3}, {"content", content}}};
    return call(QStringLiteral("workcenter/jobedit"),
                FormBody()
                    .add("content", QString::fromUtf8(QJsonDocument(modules).toJson(QJsonDocument::Compact)))
                    .add("id", job))
        .success;
}

QByteArray TestDemoCustomerRights::bodyFor(const QString &path, const Target &target, const QJsonObject &detail)
{
    FormBody body;
    // This body is built apart because it names two listings as well as the customer, and it needs
    // at least two listings in the company. Their stored ids are turned by servedId() into the
    // form that requests use.
    if (path == QLatin1String("app/matchhouse")) {
        const QList<int> listings = m_company->listingIds();
        return body.add("ids", RecordIds{servedId(listings.at(0)), servedId(listings.at(1))}).add("id", target.id);
    }
    // The remaining paths all name the customer by id. Those without a branch below, clientjianru,
    // clientqianyue and clientdelete, send nothing more.
    body.add("id", target.id);
    if (path == QLatin1String("app/clientfenpei")) {
        // Someone other than the customer's agent.
        for (const QJsonValue &member : m_staff) {
            // Takes the first staff member whose phone differs from that of the customer's agent.
            // Assigning the customer to the agent who has him already could leave the details as
            // they were, and the test expects an allowed write to change them.
            if (member.toObject().value("phone").toString() != target.authorphone)
                return body.add("staffid", RecordId::of(member.toObject().value("id")));
        }
    } else if (path == QLatin1String("app/clientgongke")) {
        body.add("type", 1);
    } else if (path == QLatin1String("app/clientchangestate")) {
        // The new state is chosen against the one read before the write: "D" becomes "A" and
        // anything else becomes "D". A fixed value would change nothing on a customer who has that
        // state already.
        body.add("state", detail.value("state").toString() == QLatin1String("D") ? "A" : "D");
    }
    return body;
}

void TestDemoCustomerRights::writesFollowTheRightAndItsRange_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("whose");
    // The names are those of kPaths without the folder and "client", such as "fenpei" or
    // "matchhouse". An action not named here is still sent, and is expected to be refused and to
    // leave the customer unchanged.
    QTest::addColumn<QStringList>("allowed");   // the actions allowed; the others are refused

    // The agent holds neither 42 nor 77: his own customer he moves into a
    // pool and matches; from the pools he picks in. The store manager holds
    // both for his store: 77 with every sub-item for the agents' private
    // customers, 42 with 分配 and 删除 for the pools. A customer that is no
    // longer an agent's cannot be moved into a pool, nor one of an agent
    // picked in.
    const QStringList all{"fenpei", "gongke", "qianyue", "delete", "matchhouse", "changestate"};
    const QStringList pooled{"fenpei", "jianru", "qianyue", "delete", "matchhouse", "changestate"};
    QTest::newRow("agent, own") << "置业顾问" << "own" << QStringList{"gongke", "matchhouse"};
    QTest::newRow("agent, same store") << "置业顾问" << "same store" << QStringList();
    QTest::newRow("agent, other store") << "置业顾问" << "other store" << QStringList();
    QTest::newRow("agent, store pool") << "置业顾问" << "store pool" << QStringList{"jianru"};
    QTest::newRow("agent, other store's pool") << "置业顾问" << "other store's pool" << QStringList();
    QTest::newRow("agent, company pool") << "置业顾问" << "company pool" << QStringList{"jianru"};
    QTest::newRow("store manager, own") << "店长" << "own" << all;
    QTest::newRow("store manager, same store") << "店长" << "same store" << all;
    QTest::newRow("store manager, other store") << "店长" << "other store" << QStringList();
    // Differs from the general manager's pool rows by two actions: qianyue and changestate are
    // refused here although the customer lies in the manager's own store.
    QTest::newRow("store manager, store pool") << "店长" << "store pool"
                                               << QStringList{"fenpei", "jianru", "delete", "matchhouse"};
    QTest::newRow("store manager, other store's pool") << "店长" << "other store's pool" << QStringList();
    QTest::newRow("store manager, company pool") << "店长" << "company pool" << QStringList{"jianru"};
    QTest::newRow("manager, own") << "总经理" << "own" << all;
    QTest::newRow("manager, same store") << "总经理" << "same store" << all;
    QTest::newRow("manager, other store") << "总经理" << "other store" << all;
    QTest::newRow("manager, store pool") << "总经理" << "store pool" << pooled;
    QTest::newRow("manager, other store's pool") << "总经理" << "other store's pool" << pooled;
    QTest::newRow("manager, company pool") << "总经理" << "company pool" << pooled;
}

void TestDemoCustomerRights::writesFollowTheRightAndItsRange()
{
    QFETCH(QString, job);
    QFETCH(QString, whose);
    QFETCH(QStringList, allowed);

    // The caller: a member of the job in the store of the company's first
    // agent. The book is read as the manager, who sees all of it.
    const Member caller = memberOf(job);
    const QString phone = caller.phone;
    const RecordId store = caller.storeid;
    QVERIFY2(!phone.isEmpty(), qPrintable(job));

    // Translates the row's "whose" into a test on a customer. The names must match the table
    // exactly: value() gives an empty function for an unknown name, and calling that throws. "own"
    // does not ask for sike, as book() has already dropped the agents' open customers. The company
    // pool is limited to customers of other stores, so that the caller's own store cannot be what
    // lets him in.
    const QMap<QString, std::function<bool(const Target &)>> kinds{
        {"own", [&](const Target &t) { return t.ntype == 0 && t.authorphone == phone; }},
        {"same store", [&](const Target &t) { return t.ntype == 0 && t.authorphone != phone && t.storeid == store; }},
        {"other store", [&](const Target &t) { return t.ntype == 0 && t.storeid != store; }},
        {"store pool", [&](const Target &t) { return t.ntype == 1 && t.storeid == store; }},
        {"other store's pool", [&](const Target &t) { return t.ntype == 1 && t.storeid != store; }},
        {"company pool", [&](const Target &t) { return t.ntype == 2 && t.storeid != store; }},
    };
    QList<Target> targets;
    for (const Target &target : book()) {
        if (kinds.value(whose)(target))
            targets << target;
    }
    // Each path on a customer of its own, untouched by the others; read
    // before and after by the manager, written by the caller.
    QVERIFY2(targets.size() >= kPaths.size(), qPrintable(QString::number(targets.size())));
    // The three lists run parallel to kPaths and targets, index by index. Doing all the reads,
    // then all the writes, then all the reads again needs two sign-ins for a row instead of two
    // for each path.
    QList<SessionOutcome> befores, outcomes, afters;
    for (int i = 0; i < kPaths.size(); ++i) {
        befores << call(QStringLiteral("app/clientdetails"), FormBody().add("id", targets.at(i).id));
        QVERIFY(befores.last().success);
    }
    // From here to the next sign-in the requests carry the caller's rights. The details were read
    // before this because the caller may not be allowed to open them, and a refused read would say
    // nothing about the customer.
    QVERIFY(signInAs(phone));
    for (int i = 0; i < kPaths.size(); ++i)
        outcomes << call(kPaths.at(i), bodyFor(kPaths.at(i), targets.at(i), befores.at(i).data.toObject()));
    QVERIFY(m_served->signInManager());
    for (int i = 0; i < kPaths.size(); ++i)
        afters << call(QStringLiteral("app/clientdetails"), FormBody().add("id", targets.at(i).id));
    for (int i = 0; i < kPaths.size(); ++i) {
        const QString &path = kPaths.at(i);
        const Target &target = targets.at(i);
        // "app/clientfenpei" becomes "clientfenpei" and then "fenpei"; "app/matchhouse" has no
        // "client" to remove and stays "matchhouse".
        const QString action = path.mid(path.indexOf(QLatin1Char('/')) + 1).remove(QStringLiteral("client"));
        const QByteArray what = (action + QStringLiteral(" of customer ") + target.id.toString()).toUtf8();
        const SessionOutcome &before = befores.at(i);
        const SessionOutcome &outcome = outcomes.at(i);
        const SessionOutcome &after = afters.at(i);
        // A success answer is not enough for an allowed action, its effect must show as well.
        // After a deletion the details no longer open even for the manager; after the other
        // actions they differ from those read before.
        if (allowed.contains(action)) {
            QVERIFY2(outcome.success, (what + ": " + outcome.message.toUtf8()).constData());
            if (path == QLatin1String("app/clientdelete"))
                QVERIFY2(!after.success, what.constData());
            else
                QVERIFY2(after.data != before.data, what.constData());
        } else {
            // A refusal must have code 405 and a message, and it must come without a side effect.
            // The details still have to open for the manager, which catches a deletion carried out
            // in spite of the refusal, and have to equal the earlier ones.
            QVERIFY2(!outcome.success, what.constData());
            QCOMPARE(outcome.code, 405);
            QVERIFY2(!outcome.message.isEmpty(), what.constData());
            QVERIFY2(after.success, what.constData());
            QVERIFY2(after.data == before.data, what.constData());
        }
    }
}

void TestDemoCustomerRights::readsFollowTheViewingRights_data()
{
    QTest::addColumn<QString>("job");
    // "none" takes all four viewing items away, "store" and "company" give the sale items with
    // that range, and "company, no detail" gives item 38 without item 39. The test reads these
    // words by their beginning and by "no detail", so a new word has to fit that reading.
    QTest::addColumn<QString>("grants");   // the agent job's 38/39 (sale private customers)
    QTest::addColumn<QString>("type");     // "3" sale, "4" rent
    QTest::addColumn<QString>("whose");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("opens");

    // Another agent's private customer is listed to whom the viewing item
    // (38 sale, 40 rent) reaches with its range, and opens when the detail
    // item (39, 41) is held as well; the rest of the book is everyone's.
    const QString agent = QStringLiteral("置业顾问");
    QTest::newRow("agent, own private") << agent << "none" << "3" << "own private" << true << true;
    QTest::newRow("agent, same store's private") << agent << "none" << "3" << "same store private" << false << false;
    QTest::newRow("agent, another agent's open one") << agent << "none" << "3" << "same store open" << true << true;
    QTest::newRow("agent, a pool's") << agent << "none" << "3" << "pool" << true << true;
    QTest::newRow("store range, same store") << agent << "store" << "3" << "same store private" << true << true;
    QTest::newRow("store range, other store") << agent << "store" << "3" << "other store private" << false << false;
    QTest::newRow("company range, other store") << agent << "company" << "3" << "other store private" << true << true;
    // Shows the two items apart: the customer appears in the list, but his details and follow-ups
    // are refused.
    QTest::newRow("company range, no detail item") << agent << "company, no detail" << "3" << "other store private"
                                                   << true << false;
    // The company-wide grant covers items 38 and 39 only, so the same range that opens a sale
    // customer leaves a rent customer hidden.
    QTest::newRow("sale items, rent customer") << agent << "company" << "4" << "other store private" << false << false;
    QTest::newRow("manager, other store") << "总经理" << "none" << "4" << "other store private" << true << true;
}

void TestDemoCustomerRights::readsFollowTheViewingRights()
{
    QFETCH(QString, job);
    QFETCH(QString, grants);
    QFETCH(QString, type);
    QFETCH(QString, whose);
    QFETCH(bool, shown);
    QFETCH(bool, opens);

    const Member caller = memberOf(job);
    QVERIFY2(!caller.phone.isEmpty(), qPrintable(job));
    const Member agent = memberOf(QStringLiteral("置业顾问"));
    // Range 0 reaches the whole company and 1 the store. "none" also yields 1 here, but its list
    // of items does not use the value.
    const int range = grants.startsWith(QStringLiteral("company")) ? 0 : 1;
    const bool detail = !grants.contains(QStringLiteral("no detail"));
    // Sets all four items in both cases, so the result does not rest on what the job had at the
    // start. "company" gives 38 on with range 0, 39 on, and 40 and 41 off. The grant goes to the
    // agent's job even in the general manager's row, where it must make no difference to the
    // caller.
    QVERIFY(grant(agent.jobid, grants == QLatin1String("none")
                                   ? QList<QVector<int>>{{38, 0, -1}, {39, 0, -1}, {40, 0, -1}, {41, 0, -1}}
                                   : QList<QVector<int>>{{38, 1, range}, {39, detail ? 1 : 0, -1}, {40, 0, -1},
                                                         {41, 0, -1}}));

    // Built on listed() rather than book(), so dealt customers take part and the agents' open ones
    // can be asked for. As in the write test, the names have to match those of the table.
    const QMap<QString, std::function<bool(const Target &)>> kinds{
        {"own private", [&](const Target &t) { return t.ntype == 0 && t.sike && t.authorphone == caller.phone; }},
        {"same store private",
         [&](const Target &t) {
             return t.ntype == 0 && t.sike && t.authorphone != caller.phone && t.storeid == caller.storeid;
         }},
        {"other store private", [&](const Target &t) { return t.ntype == 0 && t.sike && t.storeid != caller.storeid; }},
        {"same store open",
         [&](const Target &t) {
             return t.ntype == 0 && !t.sike && t.authorphone != caller.phone && t.storeid == caller.storeid;
         }},
        {"pool", [&](const Target &t) { return t.ntype != 0; }},
    };
    // The ids are collected while the manager is signed in. Collected from the caller's own list,
    // a customer hidden from him would be missing from the targets and his absence could not be
    // checked.
    RecordIds targets;
    for (const Target &target : listed(type)) {
        if (kinds.value(whose)(target))
            targets << target.id;
    }
    // With no targets the loops below would run zero times and the row would pass without checking
    // anything.
    QVERIFY2(!targets.isEmpty(), qPrintable(whose));

    QVERIFY(signInAs(caller.phone));
    QSet<RecordId> seen;
    for (const Target &target : listed(type))
        seen.insert(target.id);
    // The answer must be the same for all customers of the kind, so one hidden customer that slips
    // into the list fails the row, and so does one visible customer that is missing.
    for (const RecordId id : qAsConst(targets))
        QVERIFY2(seen.contains(id) == shown, qPrintable(id.toString()));
    // Opening takes several requests for each customer, so the first three stand for the kind;
    // mid() gives fewer when there are not that many.
    for (const RecordId id : targets.mid(0, 3)) {
        const SessionOutcome detailOf = call(QStringLiteral("app/clientdetails"), FormBody().add("id", id));
        QVERIFY2(detailOf.success == opens, qPrintable(id.toString() + detailOf.message));
        // The refusal is checked down to its wording, and the viewings of the customer must be
        // closed along with his details.
        if (!opens) {
            QCOMPARE(detailOf.code, 405);
            QCOMPARE(detailOf.message, QStringLiteral("您当前没有查看该客户详情页的权限！"));
            QVERIFY(!call(QStringLiteral("app/clientdaikanposts"), FormBody().add("id", id)).success);
        }
        // The follow-ups are the detail's too.
        const SessionOutcome follows = call(QStringLiteral("app/followposts"),
                                            FormBody().add("id", id).add("type", type == QLatin1String("4") ? 9 : 8));
        // Listing a customer does not open his follow-ups: they succeed exactly when the details
        // do. The request uses type 9 for rent customers and 8 for sale customers.
        QVERIFY2(follows.success == opens, qPrintable(id.toString() + follows.message));
    }
}

void TestDemoCustomerRights::recordsFollowTheRightAndItsRange_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("whose");
    QTest::addColumn<QStringList>("allowed");   // of edit, follow, viewing; the others are refused

    // Editing is the owner's and the manager's of the customer (42/77 with
    // their range); follow-ups and viewings are recorded on an agent's
    // customer by whom its detail opens, on a pool's by whom may manage it.
    const QStringList all{"edit", "follow", "viewing"};
    const QString agent = QStringLiteral("置业顾问");
    const QString storeManager = QStringLiteral("店长");
    QTest::newRow("agent, own") << agent << "own" << all;
    QTest::newRow("agent, same store's private") << agent << "same store private" << QStringList();
    QTest::newRow("agent, other store's private") << agent << "other store private" << QStringList();
    // An open customer of a colleague can be worked with but not edited, which sets this row apart
    // from the private customer of the same store.
    QTest::newRow("agent, another agent's open one") << agent << "same store open" << QStringList{"follow", "viewing"};
    // The agent may pick this customer in, as the write table shows, but may record nothing on him
    // while he is still in the pool.
    QTest::newRow("agent, store pool") << agent << "store pool" << QStringList();
    QTest::newRow("agent, company pool") << agent << "company pool" << QStringList();
    QTest::newRow("store manager, same store's private") << storeManager << "same store private" << all;
    QTest::newRow("store manager, other store's private") << storeManager << "other store private" << QStringList();
    QTest::newRow("store manager, store pool") << storeManager << "store pool" << all;
    QTest::newRow("store manager, company pool") << storeManager << "company pool" << QStringList();
    QTest::newRow("manager, other store's private") << "总经理" << "other store private" << all;
    QTest::newRow("manager, company pool") << "总经理" << "company pool" << all;
}

void TestDemoCustomerRights::recordsFollowTheRightAndItsRange()
{
    QFETCH(QString, job);
    QFETCH(QString, whose);
    QFETCH(QStringList, allowed);

    const Member caller = memberOf(job);
    QVERIFY2(!caller.phone.isEmpty(), qPrintable(job));
    // The rights are those the demo company starts with, as this test grants nothing. "own" leaves
    // out sike, so the caller's open customers count as well as his private ones.
    const QMap<QString, std::function<bool(const Target &)>> kinds{
        {"own", [&](const Target &t) { return t.ntype == 0 && t.authorphone == caller.phone; }},
        {"same store private",
         [&](const Target &t) {
             return t.ntype == 0 && t.sike && t.authorphone != caller.phone && t.storeid == caller.storeid;
         }},
        {"other store private", [&](const Target &t) { return t.ntype == 0 && t.sike && t.storeid != caller.storeid; }},
        {"same store open",
         [&](const Target &t) {
             return t.ntype == 0 && !t.sike && t.authorphone != caller.phone && t.storeid == caller.storeid;
         }},
        {"store pool", [&](const Target &t) { return t.ntype == 1 && t.storeid == caller.storeid; }},
        {"company pool", [&](const Target &t) { return t.ntype == 2 && t.storeid != caller.storeid; }},
    };
    // Sale customers, a fresh one for each write.
    QList<Target> targets;
    // book() would not do here, because it drops the agents' open customers that one of the rows
    // needs. The dealt ones are therefore filtered out at this place.
    for (const Target &target : listed(QStringLiteral("3"))) {
        if (!target.dealt && kinds.value(whose)(target))
            targets << target;
    }
    QVERIFY2(targets.size() >= 3, qPrintable(whose));
    const RecordId listing = servedId(m_company->listingIds().at(2));
    // Reads the part of the customer that the given write would change: the name for an edit, the
    // list of follow-ups or the list of viewings for the others. Comparing that part before and
    // after shows the effect of the one write. It is called as the manager both times, so a
    // difference cannot come from different viewing rights.
    auto state = [&](const QString &what, RecordId id) -> QJsonValue {
        if (what == QLatin1String("edit"))
            return call(QStringLiteral("app/clientdetails"), FormBody().add("id", id)).data.toObject().value("name");
        if (what == QLatin1String("follow"))
            return call(QStringLiteral("app/followposts"), FormBody().add("type", 8).add("id", id)).data;
        return call(QStringLiteral("app/clientdaikanposts"), FormBody().add("id", id)).data;
    };
    // The order is binding: entry i belongs to targets.at(i) and to the i-th outcome appended
    // below.
    const QStringList writes{"edit", "follow", "viewing"};
    QList<QJsonValue> befores;
    for (int i = 0; i < writes.size(); ++i)
        befores << state(writes.at(i), targets.at(i).id);
    QVERIFY(signInAs(caller.phone));
    QList<SessionOutcome> outcomes;
    // The texts of the three writes contain &, =, + and %, which have a meaning of their own in a
    // form body. They must be escaped on the way, or an & would end the value and begin another
    // field.
    outcomes << call(QStringLiteral("app/clientedit"), FormBody()
                                                          .add("id", targets.at(0).id)
                                                          .add("name", "改名&=+%")
                                                          .add("phone", "13900001234")
                                                          .add("sex", 0));
    outcomes << call(QStringLiteral("app/followadd"),
                     FormBody().add("type", 8).add("id", targets.at(1).id).add("content", "跟进&=+% " + job));
    // This request names the customer as clientid, unlike the other two, which use id.
    outcomes << call(QStringLiteral("app/daikanadd"),
                     FormBody().add("clientid", targets.at(2).id).add("houseids", listing).add("remark", "带看&=+%"));
    QVERIFY(m_served->signInManager());
    for (int i = 0; i < writes.size(); ++i) {
        const QByteArray what = (writes.at(i) + QStringLiteral(" of customer ") + targets.at(i).id.toString()
                                 + QStringLiteral(": ") + outcomes.at(i).message)
                                    .toUtf8();
        const QJsonValue after = state(writes.at(i), targets.at(i).id);
        // An allowed write must succeed and change the part read by state(); a refused one must
        // answer 405 and leave it equal.
        if (allowed.contains(writes.at(i))) {
            QVERIFY2(outcomes.at(i).success, what.constData());
            QVERIFY2(after != befores.at(i), what.constData());
        } else {
            QVERIFY2(!outcomes.at(i).success, what.constData());
            QCOMPARE(outcomes.at(i).code, 405);
            QVERIFY2(after == befores.at(i), what.constData());
        }
    }
}

void TestDemoCustomerRights::pickInKeepsTheCompanyRules_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<int>("fenpei");   // 1: "仅管理员分配"
    // The limit is worked out from what the caller holds at run time, so the table does not depend
    // on the generated customers. If he holds 12, room 1 sets the limit to 13 and the pick-in
    // fits; room 0 sets it to 12 and the pick-in is refused.
    QTest::addColumn<int>("room");     // the private-customer limit less what the caller holds
    QTest::addColumn<QString>("refusal");

    const QString agent = QStringLiteral("置业顾问");
    QTest::newRow("staff pick in") << agent << 0 << 500 << "";
    QTest::newRow("only the manager assigns") << agent << 1 << 500 << "该类客户仅限管理员分配，不能拣入";
    // The same setting that stops the agent in the row above lets the general manager through.
    QTest::newRow("only the manager assigns, manager") << "总经理" << 1 << 500 << "";
    QTest::newRow("one place left") << agent << 0 << 1 << "";
    QTest::newRow("limit reached") << agent << 0 << 0 << "您持有的私客已达上限（%1个），不能再拣入";
}

void TestDemoCustomerRights::pickInKeepsTheCompanyRules()
{
    QFETCH(QString, job);
    QFETCH(int, fenpei);
    QFETCH(int, room);
    QFETCH(QString, refusal);

    const Member caller = memberOf(job);
    QVERIFY2(!caller.phone.isEmpty(), qPrintable(job));
    int held = 0;
    RecordId pooled;
    for (const Target &target : listed(QStringLiteral("3"))) {
        // Counts the caller's private sale customers that are not dealt, from the list as the
        // manager sees it. Open and dealt customers are left out of the count that the limit is
        // built on.
        held += target.ntype == 0 && target.sike && !target.dealt && target.authorphone == caller.phone ? 1 : 0;
        if (!pooled.isValid() && target.ntype == 2)
            pooled = target.id;
    }
    QVERIFY(pooled.isValid());
    const int limit = held + room;
    // With room 0 this demands that the caller already holds at least one private customer, so the
    // row tests a limit that has been reached and not a limit of zero.
    QVERIFY(limit > 0);
    // The settings are saved as the manager, before the caller signs in. Only fenpei and sikecount
    // vary between the rows, so a different outcome comes from one of these or from the caller's
    // job.
    QVERIFY(call(QStringLiteral("app/clientbookconfig"), FormBody()
                                                            .add("type", 0)
                                                            .add("backday", 0)
                                                            .add("daoqi", 0)
                                                            .add("fenpei", fenpei)
                                                            .add("setrepeat", 0)
                                                            .add("si_chengjiao", 1)
                                                            .add("si_genjin", 0)
                                                            .add("si_genjindays", 0)
                                                            .add("sikecount", limit)
                                                            .add("sikeday", 30)
                                                            .add("state", "[]"))
                .success);

    QVERIFY(signInAs(caller.phone));
    const SessionOutcome outcome = call(QStringLiteral("app/clientjianru"), FormBody().add("id", pooled));
    QVERIFY(m_served->signInManager());
    const QJsonObject after = call(QStringLiteral("app/clientdetails"), FormBody().add("id", pooled)).data.toObject();
    // A pick-in that went through turns the pool customer, type 2, into an agent's, type 0, under
    // the caller's phone. After a refusal he must still be of type 2.
    if (refusal.isEmpty()) {
        QVERIFY2(outcome.success, qPrintable(outcome.message));
        QCOMPARE(after.value("ntype").toInt(), 0);
        QCOMPARE(after.value("authorphone").toString(), caller.phone);
    } else {
        QVERIFY(!outcome.success);
        QCOMPARE(outcome.code, 405);
        // The limit is filled in only where the text has a %1, since arg() on a text without a
        // place marker prints a warning. With a limit of 12 the expected message names 12.
        QCOMPARE(outcome.message, refusal.contains(QLatin1String("%1")) ? refusal.arg(limit) : refusal);
        QCOMPARE(after.value("ntype").toInt(), 2);
    }
}

// Supplies main() and runs the private slots. The .moc file is included after it because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestDemoCustomerRights)
#include "tst_democustomerrights.moc"
