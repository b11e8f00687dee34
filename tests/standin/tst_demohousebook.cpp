/*
 * Exercises the house book's request paths against a served demo company and checks both the reply
 * and what the company stores. Each test gets a new company from init, signs in an account, picks
 * a suitable listing with find and sends its request through call. Where a change has to reach the
 * client, the test notes the newest time stamp first and passes it to sync afterwards, so that the
 * answer holds what changed since. Refusal tests compare the stored state before and after, since
 * an error reply alone would not show that nothing was written.
 */
#include "tests/support/DemoStandin.h"
#include "tests/support/TestSupport.h"

#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "core/HttpRequestObject.h"
#include "core/NetRequestObjecet.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QtMath>
#include <QtTest>

#include <algorithm>
#include <memory>

using standin::DemoAccounts;
using standin::DemoCompany;
using standin::StandinServer;

namespace {

using Outcome = SessionOutcome;

} // namespace

// The house book's paths of the demo company: the row menu's changes within
// the account's rights, delivered by the next synchronisation; the browse
// history; the alert settings of every kind.
class TestDemoHouseBook : public QObject
{
    Q_OBJECT

private slots:
    // The proxy setting applies to the whole process, so it is made once; the company and its
    // server are made anew for every test row by init.
    void initTestCase();
    void init();
    void cleanup();

    void demoListingsCarryEveryMark();
    void settingsShowOwnerDataAndCollaboration_data();
    void settingsShowOwnerDataAndCollaboration();
    void changesReachTheNextSync_data();
    void changesReachTheNextSync();
    void secondAccountRights_data();
    void secondAccountRights();
    // A listing's edit is stored for whom its detail offers 编辑, and its
    // estate changed for whom its form offers the estate chooser.
    void listingEditsFollowTheDetailsRule_data();
    void listingEditsFollowTheDetailsRule();
    void malformedRequestsAreRefused_data();
    void malformedRequestsAreRefused();
    void limitsCountCharacters_data();
    void limitsCountCharacters();
    void savedLocationHoldsNames_data();
    void savedLocationHoldsNames();
    void historyIsTheClients();
    void alertSettingsOfEveryKind();
    void alertSettingRoundTrip();
    void alertSettingRefusals_data();
    void alertSettingRefusals();
    void followUpReachesTheListColumns_data();
    void followUpReachesTheListColumns();
    void alertPageListsWhatMeetsTheSetting_data();
    void alertPageListsWhatMeetsTheSetting();

private:
    QString url(const QString &path) const { return m_server->rootUrl() + path; }
    Outcome call(const QString &path, const QByteArray &body = QByteArray());
    void signIn(const QString &phone);
    void joinAsSecondAgent();
    QJsonObject sync(const QString &since);
    // A listing of the demo company matching test, or 0.
    int find(const std::function<bool(const QVariantMap &)> &test) const;

    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<DemoCompany> m_company;
    std::unique_ptr<DemoAccounts> m_accounts;
    std::unique_ptr<StandinServer> m_server;
};

void TestDemoHouseBook::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestDemoHouseBook::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    // Starts without a session. Unlike the company, these globals are not replaced by a new
    // object, so they are emptied by hand here and in cleanup.
    loginCookieHeader = QVariant();
    loginCookies.clear();
    standin::DemoOptions options;
    // Seed and clock are fixed so that find meets the same listings in every run. Two stores are
    // needed by the rows that tell a colleague's listing from another store's.
    options.seed = 11;
    options.listings = 300;
    options.stores = 2;
    options.staffPerStore = 4;
    options.now = QDateTime(QDate(2024, 6, 1), QTime(12, 0));
    QString error;
    m_company = DemoCompany::create(QStringLiteral(":memory:"), options, &error);
    QVERIFY2(m_company, qPrintable(error));
    m_accounts = std::make_unique<DemoAccounts>(*m_company);
    m_server = serveDemo(*m_company, m_accounts.get());
    QVERIFY(m_server);
}

void TestDemoHouseBook::cleanup()
{
    // The server goes first because it works on the accounts and the company, and the accounts go
    // before the company they were built from.
    m_server.reset();
    m_accounts.reset();
    m_company.reset();
    m_ui.reset();
    m_root.reset();
    loginCookieHeader = QVariant();
    loginCookies.clear();
}

Outcome TestDemoHouseBook::call(const QString &path, const QByteArray &body)
{
    return sessionCall(url(path), body);
}

// A failed check returns from this helper only; the test goes on to its next line without the
// session.
void TestDemoHouseBook::signIn(const QString &phone)
{
    QVERIFY2(signInAt(m_server->rootUrl(), phone, QStringLiteral("demo1234")), qPrintable(phone));
}

// Leaves the session with the invited account, which belongs to no company until the join
// succeeds. Anything that depends on its store has to be read after this call.
void TestDemoHouseBook::joinAsSecondAgent()
{
    signIn(m_company->invitedAccount().phone);
    const Outcome joined = call(QStringLiteral("workcenter/joincompany"),
                                FormBody().add(QStringLiteral("companyid"), m_company->companyId()));
    QVERIFY2(joined.success, qPrintable(joined.message));
}

// Asks for the first page only. A failed request is not reported here: its data turns into an
// object without the expected keys, and the caller's checks on them fail.
QJsonObject TestDemoHouseBook::sync(const QString &since)
{
    return call(QStringLiteral("app/synchousebook"),
                FormBody().add(QStringLiteral("pageindex"), 1).add(QStringLiteral("lasttime"), since))
        .data.toObject();
}

int TestDemoHouseBook::find(const std::function<bool(const QVariantMap &)> &test) const
{
    // Walks the ids from the back, so of several matching listings the last one in the company's
    // order is taken. Zero stands for no match, which is why callers verify the id before they use
    // it.
    const QList<int> ids = m_company->listingIds();
    for (auto it = ids.crbegin(); it != ids.crend(); ++it) {
        if (test(m_company->listing(*it)))
            return *it;
    }
    return 0;
}

void TestDemoHouseBook::demoListingsCarryEveryMark()
{
    const QString demoPhone = m_company->demoAccount().phone;
    // Gives the id of a listing of the demo account whose column has the value, or 0, so the
    // result can be verified directly.
    auto mine = [&](const char *column, int value) {
        return find([&](const QVariantMap &row) {
            return row.value("userphone").toString() == demoPhone && row.value(column).toInt() == value;
        });
    };
    QVERIFY(mine("housestatus", 0));
    for (const char *column : {"istop", "suopan", "fengpan", "hbdujia", "sf"})
        QVERIFY2(mine(column, 1), column);
    // The invited account, of no company yet, owns none of the company's listings.
    const QString second = m_company->invitedAccount().phone;
    // Zero is the wanted answer here: no listing may carry the invited account's phone.
    QVERIFY(!find([&](const QVariantMap &row) { return row.value("userphone").toString() == second; }));
}

void TestDemoHouseBook::settingsShowOwnerDataAndCollaboration_data()
{
    QTest::addColumn<bool>("older");
    QTest::newRow("new company") << false;
    QTest::newRow("company made before") << true;
}

// Runs the same checks on two companies: the one init made, and one stored on disk, edited by hand
// to lack the tab and the column, and then opened again. Both must end up showing the same
// settings.
void TestDemoHouseBook::settingsShowOwnerDataAndCollaboration()
{
    QFETCH(bool, older);
    if (older) {
        // A company stored before the owner-data tab and the collaboration
        // column were in the demo settings.
        const QString path = m_root->path() + QStringLiteral("/older.db");
        standin::DemoOptions options;
        options.listings = 40;
        QString error;
        // The company object is not kept, so it is gone before the file is opened through a
        // database connection of the test's own.
        QVERIFY2(DemoCompany::create(path, options, &error), qPrintable(error));
        {
            // The block ends the life of the query and the connection object before removeDatabase
            // below, which may only be called when nothing uses the connection any more.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("select data from setting where path = 'app/gethousebookconfig'")));
            QVERIFY(query.next());
            // The settings are an object whose members are themselves JSON kept as text. That is
            // why the tabs go in as a string, and why the checks at the end parse a second time.
            QJsonObject settings = QJsonDocument::fromJson(query.value(0).toString().toUtf8()).object();
            const QString tabs = QStringLiteral(R"([{"id":4,"title":"出售房源","choose":true},{"id":2,"title":"我的出售","choose":true}])");
            settings.insert(QStringLiteral("item"), tabs);
            // Replaces by exact text, so the spelling and the order of the keys matter. If the
            // stored text were written differently, nothing would be replaced, and the next check
            // catches that before the test could pass for the wrong reason.
            const QString sale = settings.value(QStringLiteral("mysaleshow")).toString().replace(
                QStringLiteral(R"({"choose":true,"id":61})"), QStringLiteral(R"({"choose":false,"id":61})"));
            QVERIFY(sale.contains(QStringLiteral(R"({"choose":false,"id":61})")));
            settings.insert(QStringLiteral("mysaleshow"), sale);
            settings.insert(QStringLiteral("storesaleshow"), sale);
            // Ends the select before the same query object is prepared for the update.
            query.finish();
            QVERIFY(query.prepare(QStringLiteral("update setting set data = ? where path = 'app/gethousebookconfig'")));
            query.addBindValue(QString::fromUtf8(QJsonDocument(settings).toJson(QJsonDocument::Compact)));
            QVERIFY(query.exec());
            // Removes this entry as well, so that the file to be opened has neither the tab, nor
            // the chosen column, nor the key.
            QVERIFY(query.exec(QStringLiteral("delete from meta where key = 'housebook-tabs'")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("older"));
        // Server and accounts still refer to the in-memory company, which the assignment below
        // destroys, so they have to go first.
        m_server.reset();
        m_accounts.reset();
        m_company = DemoCompany::open(path, &error);
        QVERIFY2(m_company, qPrintable(error));
        // Builds accounts and server again on the opened company; the ones from init belonged to
        // the other.
        m_accounts = std::make_unique<DemoAccounts>(*m_company);
        m_server = serveDemo(*m_company, m_accounts.get());
        QVERIFY(m_server);
    }
    signIn(m_company->demoAccount().phone);
    const Outcome settings = call(QStringLiteral("app/gethousebookconfig"));
    QVERIFY(settings.success);
    // Parses the text held under one key. A missing key gives an empty array, in which nothing is
    // chosen.
    auto parsed = [&](const char *key) {
        return QJsonDocument::fromJson(settings.data.toObject().value(QLatin1String(key)).toString().toUtf8()).array();
    };
    // An entry that is missing counts as not chosen, just like one whose flag is false. The
    // positive checks therefore ask for presence and flag together, while the rent check accepts
    // either.
    auto chosen = [](const QJsonArray &items, int id) {
        for (const QJsonValue &item : items) {
            if (item.toObject().value("id").toInt() == id)
                return item.toObject().value("choose").toBool();
        }
        return false;
    };
    // The edited file was given tabs 4 and 2 only, so in that row tab 5 must have been added
    // since.
    QVERIFY(chosen(parsed("item"), 5));
    QVERIFY(chosen(parsed("item"), 4));
    QVERIFY(chosen(parsed("mysaleshow"), 61));
    QVERIFY(chosen(parsed("storesaleshow"), 61));
    // Rent listings support no collaboration: their lists leave the column out.
    QVERIFY(!chosen(parsed("myrentshow"), 61));
}

void TestDemoHouseBook::changesReachTheNextSync_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    // The number after the colon is the attribute type. It travels in the path column and is cut
    // off before the request is sent.
    QTest::newRow("top") << "app/houseshuxing:1" << "istop" << "1";
    QTest::newRow("lock") << "app/houseshuxing:2" << "suopan" << "1";
    QTest::newRow("seal") << "app/houseshuxing:3" << "fengpan" << "1";
    QTest::newRow("exclusive") << "app/houseshuxing:4" << "hbdujia" << "1";
    QTest::newRow("state") << "app/housebooknewstate" << "newstate" << "无效";
    // An empty column marks the deletion, which has no value to compare and is checked by other
    // means.
    QTest::newRow("delete") << "app/housebookdel" << "" << "";
}

void TestDemoHouseBook::changesReachTheNextSync()
{
    QFETCH(QString, path);
    QFETCH(QString, column);
    QFETCH(QString, value);
    signIn(m_company->demoAccount().phone);
    // Takes a published sale listing that does not have the value yet. On one that had it already,
    // the request would change nothing and the checks would prove nothing.
    const int id = find([&](const QVariantMap &row) {
        return row.value("housestatus").toInt() == 1 && row.value("types").toInt() == 0
               && (column.isEmpty() || row.value(column).toString() != value);
    });
    QVERIFY(id);
    // Must be read before the change, as it is the limit from which the synchronisation reports.
    // Read afterwards, it could already include the change.
    const QString before = m_company->newestLastTime();

    FormBody body;
    // Attribute changes name the listing as itemid and add a type, the other two paths name it as
    // id. For app/houseshuxing:3 the part after the colon gives type 3, and only then is the path
    // cut to the one the server knows. The path is this row's own copy, so the table stays as it
    // is.
    if (path.startsWith(QLatin1String("app/houseshuxing"))) {
        body.add(QStringLiteral("itemid"), id).add(QStringLiteral("state"), value).add(QStringLiteral("type"),
                                                                                     path.section(':', 1).toInt());
        path = QStringLiteral("app/houseshuxing");
    } else {
        body.add(QStringLiteral("id"), id);
        if (!value.isEmpty())
            body.add(QStringLiteral("state"), value);
    }
    const Outcome outcome = call(path, body);
    QVERIFY2(outcome.success, qPrintable(outcome.message));

    const QJsonObject next = sync(before);
    if (column.isEmpty()) {
        // A deleted listing has no row left to deliver, so the synchronisation names it in dels.
        // The exact comparison also shows that no other listing is reported deleted.
        QVERIFY(m_company->listing(id).isEmpty());
        QCOMPARE(next.value("dels").toString(), QString::number(id));
        return;
    }
    QCOMPARE(m_company->listing(id).value(column).toString(), value);
    const QJsonArray rows = next.value("housebook").toArray();
    // One row exactly: the change may not make other listings look changed too.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).toObject().value("id").toInt(), id);
    // Compared as text, since the value may come as a JSON number or as a string: a 1 and a "1"
    // both read as 1.
    QCOMPARE(rows.at(0).toObject().value(column).toVariant().toString(), value);
}

void TestDemoHouseBook::secondAccountRights_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("whose");   // own, store, pending
    QTest::addColumn<int>("type");        // attribute type, or 0
    QTest::addColumn<bool>("allowed");
    // An agent changes the state of his own listings only and deletes only
    // pending ones; top, lock, seal and exclusive are beyond him.
    QTest::newRow("state of own") << "app/housebooknewstate" << "own" << 0 << true;
    QTest::newRow("state of a colleague's") << "app/housebooknewstate" << "store" << 0 << false;
    QTest::newRow("delete own") << "app/housebookdel" << "own" << 0 << false;
    QTest::newRow("delete pending") << "app/housebookdel" << "pending" << 0 << true;
    QTest::newRow("top own") << "app/houseshuxing" << "own" << 1 << false;
    QTest::newRow("lock own") << "app/houseshuxing" << "own" << 2 << false;
    QTest::newRow("seal own") << "app/houseshuxing" << "own" << 3 << false;
    QTest::newRow("exclusive own") << "app/houseshuxing" << "own" << 4 << false;
}

void TestDemoHouseBook::secondAccountRights()
{
    QFETCH(QString, path);
    QFETCH(QString, whose);
    QFETCH(int, type);
    QFETCH(bool, allowed);
    joinAsSecondAgent();
    const QString phone = m_company->invitedAccount().phone;
    // Read after joining, because the account has no store of the company before.
    const int store = m_company->staff(phone).storeId;
    // Her own listing is one she enters once she has joined.
    if (whose == QLatin1String("own")) {
        // This new listing is what the search below has to find, since the invited account owns
        // none beforehand. It must be published at once, as the search for her own accepts only
        // housestatus 1.
        const Outcome added = call(QStringLiteral("fd/hbInfoadd"), FormBody()
                                                                      .add(QStringLiteral("types"), 1)
                                                                      .add(QStringLiteral("name"), QStringLiteral("江南小区")));
        QVERIFY2(added.success, qPrintable(added.message));
    }
    const int id = find([&](const QVariantMap &row) {
        // A pending listing her house book shows her: shared or of her store,
        // of a state her job names, neither locked nor sealed.
        if (whose == QLatin1String("pending"))
            return row.value("housestatus").toInt() == 0 && row.value("userphone").toString() != phone
                   && (row.value("stype").toInt() == 0 || row.value("storeid").toInt() == store)
                   && row.value("suopan").toInt() == 0 && row.value("fengpan").toInt() == 0
                   && QStringList{"A", "B", "C", "D"}.contains(row.value("newstate").toString());
        // For a row with "store" the listing must belong to someone else in her own store. Being
        // in the same store is then not enough to change it, which is what the refused row shows.
        const bool own = row.value("userphone").toString() == phone;
        return row.value("housestatus").toInt() == 1 && (whose == QLatin1String("own") ? own
                                                            : !own && row.value("storeid").toInt() == store);
    });
    QVERIFY(id);
    const QVariantMap before = m_company->listing(id);

    FormBody body;
    // Only the attribute rows have a type other than 0, so it also decides between the two forms
    // of the request.
    if (type)
        body.add(QStringLiteral("itemid"), id).add(QStringLiteral("state"), 1).add(QStringLiteral("type"), type);
    else
        body.add(QStringLiteral("id"), id);
    // Asks for a state the listing does not have, D in general and C for one already in D, so that
    // an accepted request is a real change.
    if (path == QLatin1String("app/housebooknewstate"))
        body.add(QStringLiteral("state"), before.value("newstate").toString() == QLatin1String("D") ? "C" : "D");
    const Outcome outcome = call(path, body);
    QCOMPARE(outcome.success, allowed);
    if (!allowed) {
        // A refusal has to give the code for missing rights and a text to show, and leave the
        // listing equal to the copy taken before, field by field.
        QCOMPARE(outcome.code, 405);
        QVERIFY(!outcome.message.isEmpty());
        QCOMPARE(m_company->listing(id), before);
    }
}

void TestDemoHouseBook::listingEditsFollowTheDetailsRule_data()
{
    // Jobs appear by number: 3 is the store manager, 4 the agent and 5 the listing clerk, as the
    // row names tell. The refusal column holds the exact text expected, because the right to edit
    // and the right to change the estate are refused with different messages.
    QTest::addColumn<int>("job");
    QTest::addColumn<QString>("whose");     // "own", "colleague" (his store), "other store"
    QTest::addColumn<bool>("isPrivate");
    QTest::addColumn<bool>("maintained");   // by the editor
    QTest::addColumn<bool>("newEstate");
    QTest::addColumn<QString>("refusal");   // empty: stored
    const QString noEdit = QStringLiteral("您没有修改该房源的权限");
    const QString noEstate = QStringLiteral("您当前没有修改该房源小区的权限，请联系管理员开通！");
    // A store manager edits any public listing; a private one only as its
    // owner or maintainer.
    QTest::newRow("store manager, other store's public") << 3 << "other store" << false << false << false << "";
    QTest::newRow("store manager, other store's private") << 3 << "other store" << true << false << false << noEdit;
    // An agent edits his own listings and those he maintains, no other.
    QTest::newRow("agent, maintained") << 4 << "colleague" << true << true << false << "";
    QTest::newRow("agent, colleague's public") << 4 << "colleague" << false << false << false << noEdit;
    QTest::newRow("agent, own, new estate") << 4 << "own" << false << false << true << "";
    // The estate follows its own right and range: the listing clerk's store.
    QTest::newRow("clerk, other store's public") << 5 << "other store" << false << false << false << "";
    // The same clerk may store a remark on this listing but not move it to another estate, so the
    // two rights are checked apart from each other.
    QTest::newRow("clerk, other store's, new estate") << 5 << "other store" << false << false << true << noEstate;
    QTest::newRow("clerk, colleague's, new estate") << 5 << "colleague" << false << false << true << "";
}

void TestDemoHouseBook::listingEditsFollowTheDetailsRule()
{
    QFETCH(int, job);
    QFETCH(QString, whose);
    QFETCH(bool, isPrivate);
    QFETCH(bool, maintained);
    QFETCH(bool, newEstate);
    QFETCH(QString, refusal);
    QString phone;
    // Used for its side effect: the search stops at the first listing whose owner has the job and
    // leaves that owner's phone behind. Coming to the editor by way of a listing means that he
    // owns at least one.
    find([&](const QVariantMap &row) {
        const standin::DemoStaff owner = m_company->staff(row.value("userphone").toString());
        if (owner.jobId == job)
            phone = owner.phone;
        return owner.jobId == job;
    });
    QVERIFY(!phone.isEmpty());
    const standin::DemoStaff editor = m_company->staff(phone);
    const int id = find([&](const QVariantMap &row) {
        const QString owner = row.value("userphone").toString();
        // Leaves out listings without an owner, who could not be told from a colleague by phone.
        if (row.value("housestatus").toInt() != 1 || owner.isEmpty())
            return false;
        if (whose == QLatin1String("own"))
            return owner == phone;
        const bool sameStore = row.value("storeid").toInt() == editor.storeId;
        // Wants the store to match for "colleague" and to differ for "other store". With "other
        // store" the left side is false, so only a listing with sameStore false is taken.
        return owner != phone && (whose == QLatin1String("colleague")) == sameStore;
    });
    QVERIFY(id);
    const QString otherPhone = QStringLiteral("13000000000");
    // Sets privacy and maintainer directly on the company, past the rights under test, so that the
    // row does not depend on what the generated listing had. When the editor is not to be the
    // maintainer, a different phone is entered, not an empty one.
    QVERIFY(m_company->changeListing(
        id, {{"sf", isPrivate ? 1 : 0},
             {"weihuren", QString::fromUtf8(QJsonDocument(QJsonObject{{"name", "维护人"},
                                                                      {"phone", maintained ? phone : otherPhone},
                                                                      {"review", true}})
                                               .toJson(QJsonDocument::Compact))}}));
    // Copied after the preparation above; an earlier copy would differ from the listing even if
    // the request were refused.
    const QVariantMap before = m_company->listing(id);
    FormBody body;
    body.add(QStringLiteral("id"), id).add(QStringLiteral("types"), before.value("types").toInt());
    body.add(QStringLiteral("remark"), QStringLiteral("改过的备注"));
    if (newEstate) {
        const QList<int> estates = m_company->estateIds();
        // Any estate other than the present one will do, since sending the present one would be no
        // change of estate.
        const auto other = std::find_if(estates.cbegin(), estates.cend(),
                                        [&](int e) { return e != before.value("mycommunityid").toInt(); });
        QVERIFY(other != estates.cend());
        body.add(QStringLiteral("mycommunityid"), *other);
    }
    signIn(phone);
    const Outcome outcome = call(QStringLiteral("fd/hbInfomodify"), body);
    if (refusal.isEmpty()) {
        QVERIFY2(outcome.success, qPrintable(outcome.message));
        QCOMPARE(m_company->listing(id).value("remark").toString(), QStringLiteral("改过的备注"));
    } else {
        // Checks the message as well as the code, since both refusals share 405 and only the text
        // tells which right was missing.
        QCOMPARE(outcome.code, 405);
        QCOMPARE(outcome.message, refusal);
        // The request carried a remark too. When only the estate is refused, the remark may not be
        // stored either, so the edit is taken as a whole or not at all.
        QCOMPARE(m_company->listing(id), before);
    }
}

void TestDemoHouseBook::limitsCountCharacters_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("characters");
    QTest::addColumn<bool>("accepted");
    // Characters outside the basic plane take two UTF-16 units each: the
    // limits are the forms' and count characters as they do.
    QTest::newRow("tag of 4") << "app/addtag" << "tag" << 4 << true;
    QTest::newRow("tag of 5") << "app/addtag" << "tag" << 5 << false;
    QTest::newRow("evaluation of 500") << "app/housepjadd" << "content" << 500 << true;
    QTest::newRow("evaluation of 501") << "app/housepjadd" << "content" << 501 << false;
}

void TestDemoHouseBook::limitsCountCharacters()
{
    QFETCH(QString, path);
    QFETCH(QString, field);
    QFETCH(int, characters);
    QFETCH(bool, accepted);
    signIn(m_company->demoAccount().phone);
    QString text;
    // Appends one code point at a time, each of them a surrogate pair, so text.size() ends at
    // twice the number of characters.
    for (int i = 0; i < characters; ++i)
        text += QString::fromUcs4(U"\U00020000", 1);
    FormBody body;
    body.add(field, text);
    // A tag belongs to a type, an evaluation to a listing, so each path gets the one further field
    // it needs. The length is then the only thing that can be refused.
    if (path == QLatin1String("app/addtag")) {
        body.add(QStringLiteral("type"), 1);
    } else {
        const int id = find([](const QVariantMap &row) {
            return row.value("types").toInt() == 0 && row.value("housestatus").toInt() == 1;
        });
        body.add(QStringLiteral("id"), id);
    }
    const Outcome outcome = call(path, body.toUtf8());
    QVERIFY2(outcome.success == accepted, qPrintable(outcome.message));
}

void TestDemoHouseBook::malformedRequestsAreRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    // Bodies are written out already encoded, which lets a row leave out fields or send odd values
    // exactly as they stand. %1 marks the place of a real listing's id, so that the other fault in
    // the row is what gets refused.
    QTest::newRow("type 5") << "app/houseshuxing" << QByteArray("itemid=%1&state=1&type=5");
    QTest::newRow("state 2") << "app/houseshuxing" << QByteArray("itemid=%1&state=2&type=1");
    QTest::newRow("no id") << "app/houseshuxing" << QByteArray("state=1&type=1");
    QTest::newRow("unknown state") << "app/housebooknewstate" << QByteArray("id=%1&state=E");
    QTest::newRow("rent state on a sale listing") << "app/housebooknewstate"
                                                  << QByteArray("id=%1&state=%E6%9A%82%E4%B8%8D%E7%A7%9F");
    QTest::newRow("no such listing") << "app/housebookdel" << QByteArray("id=99999999");
    QTest::newRow("id not a number") << "app/housebookdel" << QByteArray("id=1%20or%201");
    QTest::newRow("view of no listing") << "app/addviews" << QByteArray("id=0&type=0");
    QTest::newRow("clear another list") << "app/clearhistory" << QByteArray("type=2");
    QTest::newRow("follow-up tag with a comma") << "app/addtag" << QByteArray("type=1&tag=a%2Cb");
    QTest::newRow("follow-up tag with a full-width comma") << "app/addtag" << QByteArray("type=1&tag=a%EF%BC%8Cb");
    // Numbers that are no number: never stored as infinity or NaN.
    QTest::newRow("price inf") << "fd/hbInfomodify" << QByteArray("id=%1&price=inf");
    QTest::newRow("price nan") << "fd/hbInfomodify" << QByteArray("id=%1&price=nan");
    // This value and the one of 400 nines lie beyond the largest double, about 1.8e308, and could
    // turn into infinity when converted.
    QTest::newRow("area 1e400") << "fd/hbInfomodify" << QByteArray("id=%1&builtuparea=1e400");
    QTest::newRow("area of 400 digits") << "fd/hbInfomodify" << QByteArray("id=%1&builtuparea=") + QByteArray(400, '9');
}

void TestDemoHouseBook::malformedRequestsAreRefused()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    signIn(m_company->demoAccount().phone);
    // Takes a published sale listing, which the row with a rent state depends on: the state is
    // wrong only because of the listing's kind.
    const int id = find([](const QVariantMap &row) {
        return row.value("types").toInt() == 0 && row.value("housestatus").toInt() == 1;
    });
    const QVariantMap before = m_company->listing(id);
    const int listings = m_company->listingCount();
    // Replaces the bytes literally, wherever they occur. A row must therefore not contain a
    // percent escape that begins with %1, as it would be filled with the id too.
    const Outcome outcome = call(path, body.replace("%1", QByteArray::number(id)));
    QVERIFY(!outcome.success);
    QVERIFY(!outcome.message.isEmpty());
    QCOMPARE(m_company->listing(id), before);
    // The count covers what the comparison of one listing cannot: a listing added, or another one
    // deleted.
    QCOMPARE(m_company->listingCount(), listings);
}

void TestDemoHouseBook::savedLocationHoldsNames_data()
{
    // What the form sends under district and area, and what the listing
    // then holds: "ids" are a district and one of its areas by dictionary
    // id, "names" the same by name.
    QTest::addColumn<QString>("path");
    // Both columns hold keys into the table of values in the test, not the values themselves,
    // because the dictionary's ids and names are known only once the server has been asked.
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("held");
    QTest::newRow("new, ids") << "fd/hbInfoadd" << "ids" << "names";
    QTest::newRow("new, names") << "fd/hbInfoadd" << "names" << "names";
    QTest::newRow("new, none chosen") << "fd/hbInfoadd" << "zero" << "empty";
    QTest::newRow("change, ids") << "fd/hbInfomodify" << "ids" << "names";
    QTest::newRow("change, none chosen") << "fd/hbInfomodify" << "zero" << "empty";
    // Ids the dictionary does not know are kept as sent, and the request still succeeds.
    QTest::newRow("change, unknown ids") << "fd/hbInfomodify" << "unknown" << "unknown";
}

void TestDemoHouseBook::savedLocationHoldsNames()
{
    QFETCH(QString, path);
    QFETCH(QString, sent);
    QFETCH(QString, held);
    const QString phone = m_company->demoAccount().phone;
    signIn(phone);
    // The last district of the dictionary and its last area: neither is the
    // entry a form shows first.
    const QJsonArray districts = call(QStringLiteral("app/getdistric")).data.toArray();
    // With a single district the last would also be the first, and a server that fell back on the
    // first entry would pass unnoticed.
    QVERIFY(districts.size() > 1);
    const QJsonObject district = districts.last().toObject();
    const QJsonArray areas = district.value("area").toArray();
    QVERIFY(!areas.isEmpty());
    const QJsonObject area = areas.last().toObject();
    // Pairs of district and area for each key. A zero is what is sent when nothing is chosen; the
    // listing must then hold empty text and not "0".
    const QMap<QString, QPair<QString, QString>> values{
        {"ids", {QString::number(district.value("id").toInt()), QString::number(area.value("id").toInt())}},
        {"names", {district.value("name").toString(), area.value("name").toString()}},
        {"zero", {"0", "0"}},
        {"empty", {QString(), QString()}},
        {"unknown", {"99999999", "99999999"}}};

    FormBody body;
    body.add(QStringLiteral("district"), values.value(sent).first).add(QStringLiteral("area"), values.value(sent).second);
    // Stays 0 for a new listing, whose id is known only from the reply.
    int id = 0;
    if (path == QLatin1String("fd/hbInfomodify")) {
        // The listing to change is one of the signed-in account's own, so rights cannot get in the
        // way.
        id = find([&](const QVariantMap &row) { return row.value("userphone").toString() == phone; });
        QVERIFY(id);
        body.add(QStringLiteral("id"), id);
    } else {
        // A new listing needs a kind and an estate name besides the location.
        body.add(QStringLiteral("types"), 1).add(QStringLiteral("name"), QStringLiteral("江南小区"));
    }
    const Outcome outcome = call(path, body);
    QVERIFY2(outcome.success, qPrintable(outcome.message));
    if (!id)
        id = outcome.data.toObject().value("houseid").toInt();
    const QVariantMap row = m_company->listing(id);
    QCOMPARE(row.value("district").toString(), values.value(held).first);
    QCOMPARE(row.value("area").toString(), values.value(held).second);
}

void TestDemoHouseBook::historyIsTheClients()
{
    // Opening a listing counts as a read: the browse history stays the
    // client's, the synchronisation sends none that would overwrite it, and
    // the other lists still come.
    signIn(m_company->demoAccount().phone);
    const int id = find([](const QVariantMap &row) { return row.value("housestatus").toInt() == 1; });
    // Both requests have to succeed although the synchronisation leaves history out: the client
    // still reports a view and the clearing of its list.
    QVERIFY(call(QStringLiteral("app/addviews"), FormBody().add(QStringLiteral("id"), id).add(QStringLiteral("type"), 0))
                .success);
    QVERIFY(call(QStringLiteral("app/clearhistory"), FormBody().add(QStringLiteral("type"), 1)).success);
    const QJsonObject after = sync(QString());
    // The key must be missing altogether. An empty value would not do, as the client could take it
    // for an empty history.
    QVERIFY(!after.contains("history"));
    QVERIFY(!after.value("collection").toString().isEmpty());
    QVERIFY(!after.value("newremindinfo").toString().isEmpty());
}

void TestDemoHouseBook::alertSettingsOfEveryKind()
{
    signIn(m_company->demoAccount().phone);
    // Leaves out 2, which is no kind of alert; saving under it is one of the refusals tested
    // further down.
    for (int kind : {1, 3, 4, 5, 6, 7}) {
        const Outcome outcome = call(QStringLiteral("app/messagepromptposts"), FormBody().add(QStringLiteral("type"), kind));
        QVERIFY2(outcome.success, qPrintable(outcome.message));
        const QJsonObject data = outcome.data.toObject();
        QVERIFY2(!data.value("district").toString().isEmpty(), qPrintable(QString::number(kind)));
        QVERIFY(!data.value("keyword").toString().isEmpty());
        // Bounds have to arrive as JSON numbers, so one sent as text fails here even if it reads
        // as a number.
        QVERIFY(data.value("priceone").isDouble());
        QVERIFY(data.value("floortwo").isDouble());
    }
    // An account without settings reads empty ones.
    joinAsSecondAgent();
    const QJsonObject empty =
        call(QStringLiteral("app/messagepromptposts"), FormBody().add(QStringLiteral("type"), 1)).data.toObject();
    QCOMPARE(empty.value("keyword").toString(), QString());
    QVERIFY(!empty.contains("priceone"));
}

// Saves one kind and reads it back. The words contain the characters that separate or encode form
// fields, so a value not escaped on the way out, or decoded twice on the way in, would come back
// cut or altered.
void TestDemoHouseBook::alertSettingRoundTrip()
{
    signIn(m_company->demoAccount().phone);
    const QString keywords = QStringLiteral("学区&房,a=b,1+1,100%,#1,南北通透");
    const QString districts = QStringLiteral("东城区,西&城");
    FormBody body;
    body.add(QStringLiteral("type"), 4)
        .add(QStringLiteral("keyword"), keywords)
        .add(QStringLiteral("district"), districts)
        .add(QStringLiteral("priceone"), "123.4567")
        .add(QStringLiteral("pricetwo"), "999999.5")
        .add(QStringLiteral("floorone"), "3");
    QVERIFY(call(QStringLiteral("app/messagepromptadd"), body).success);
    const QJsonObject data =
        call(QStringLiteral("app/messagepromptposts"), FormBody().add(QStringLiteral("type"), 4)).data.toObject();
    QCOMPARE(data.value("keyword").toString(), keywords);
    QCOMPARE(data.value("district").toString(), districts);
    QCOMPARE(data.value("priceone").toDouble(), 123.4567);
    QCOMPARE(data.value("pricetwo").toDouble(), 999999.5);
    QCOMPARE(data.value("floorone").toInt(), 3);
    // A bound left out of a save is no bound any more.
    QCOMPARE(data.value("mianjione").toString(), QString());
    QCOMPARE(data.value("floortwo").toString(), QString());
    // Other kinds keep theirs.
    QVERIFY(call(QStringLiteral("app/messagepromptposts"), FormBody().add(QStringLiteral("type"), 3))
                .data.toObject()
                .value("mianjione")
                .isDouble());
}

void TestDemoHouseBook::alertSettingRefusals_data()
{
    QTest::addColumn<QByteArray>("body");
    // Keyword and district are sent empty but present, so that the kind or the bound is what
    // causes the refusal. A floor must be a whole number, while prices may have decimals.
    QTest::newRow("kind 2") << QByteArray("type=2&keyword=&district=");
    QTest::newRow("kind missing") << QByteArray("keyword=&district=");
    QTest::newRow("price not a number") << QByteArray("type=1&keyword=&district=&priceone=abc");
    QTest::newRow("floor with a point") << QByteArray("type=1&keyword=&district=&floorone=2.5");
}

void TestDemoHouseBook::alertSettingRefusals()
{
    QFETCH(QByteArray, body);
    signIn(m_company->demoAccount().phone);
    // Reads kind 1 before and after, also for the rows that name a wrong kind or none, so a save
    // that fell back on kind 1 would show.
    const QJsonObject before =
        call(QStringLiteral("app/messagepromptposts"), FormBody().add(QStringLiteral("type"), 1)).data.toObject();
    const Outcome outcome = call(QStringLiteral("app/messagepromptadd"), body);
    QVERIFY(!outcome.success);
    QVERIFY(!outcome.message.isEmpty());
    QCOMPARE(call(QStringLiteral("app/messagepromptposts"), FormBody().add(QStringLiteral("type"), 1)).data.toObject(),
             before);
}

void TestDemoHouseBook::followUpReachesTheListColumns_data()
{
    QTest::addColumn<int>("types");
    QTest::addColumn<bool>("deleteLatest");
    QTest::newRow("sale listing") << 0 << false;
    QTest::newRow("rent listing") << 1 << false;
    // The column goes back to the follow-up before.
    QTest::newRow("latest follow-up deleted") << 0 << true;
}

// A listing's follow-up shows in the list's 跟进 and 跟进时间 columns: the
// listing's own fields, delivered by the next synchronisation.
void TestDemoHouseBook::followUpReachesTheListColumns()
{
    QFETCH(int, types);
    QFETCH(bool, deleteLatest);
    signIn(m_company->demoAccount().phone);
    const int id = find([&](const QVariantMap &row) {
        return row.value("types").toInt() == types && row.value("housestatus").toInt() == 1;
    });
    QVERIFY(id);
    // Follow-ups number the kinds from 1: a sale listing, types 0, is sent as 1 and a rent
    // listing, types 1, as 2.
    const int type = types == 0 ? 1 : 2;
    // Holds the characters that matter in an encoded form, so a field cut at & or a plus read as a
    // space would spoil the comparison.
    const QString first = QStringLiteral("业主说 a&b=c+d 100% #2 可谈");
    const QString second = QStringLiteral("再次回访，业主不急");
    // Taken before the first follow-up is added, so that the synchronisation below covers adding
    // and deleting alike.
    const QString before = m_company->newestLastTime();
    auto follow = [&](const QString &content) {
        const Outcome added = call(QStringLiteral("app/followadd"),
                                   FormBody().add("id", id).add("type", type).add("content", content).add("tag", ""));
        QVERIFY2(added.success, qPrintable(added.message));
    };
    // Reads the first entry of the first page. With no follow-ups the entry is undefined and
    // becomes an empty object, so the comparisons fail and nothing crashes.
    auto latest = [&] {
        return call(QStringLiteral("app/followposts"), FormBody().add("id", id).add("type", type).add("pageindex", 1))
            .data.toArray()
            .at(0)
            .toObject();
    };
    follow(first);
    if (deleteLatest) {
        follow(second);
        // Makes sure the second follow-up is really on top; otherwise the deletion below would
        // remove the wrong one.
        QCOMPARE(latest().value("content").toString(), second);
        const Outcome deleted = call(QStringLiteral("app/followdel"), FormBody().add("id", latest().value("id").toInt()));
        QVERIFY2(deleted.success, qPrintable(deleted.message));
    }
    QJsonObject row;
    // Looks for the listing by id and does not count the rows, since only this listing's columns
    // matter here.
    for (const QJsonValue &value : sync(before).value("housebook").toArray()) {
        if (value.toObject().value("id").toInt() == id)
            row = value.toObject();
    }
    QVERIFY2(!row.isEmpty(), "the listing is not in the next synchronisation");
    // Holds for both courses: the first follow-up is either the only one, or the one left after
    // the second was deleted.
    QCOMPARE(row.value("follows").toString(), first);
    // The column tells of the follow-up the detail's page shows first.
    const QDateTime at = QDateTime::fromString(row.value("followtime").toString(), "yyyy/M/d H:mm");
    QVERIFY2(at.isValid(), qPrintable(row.value("followtime").toString()));
    QCOMPARE(latest().value("content").toString(), first);
    QCOMPARE(at, QDateTime::fromString(latest().value("time").toString(), "yyyy-MM-dd HH:mm"));
}

void TestDemoHouseBook::alertPageListsWhatMeetsTheSetting_data()
{
    // The setting saved before the synchronisation: "demo" keeps the demo
    // account's own, "like" states one listing's place, a word of its tags
    // and bounds around it, "price" a price range only, "none" nothing.
    QTest::addColumn<QString>("setting");
    QTest::newRow("the demo's setting") << "demo";
    QTest::newRow("one listing's place, tag and bounds") << "like";
    QTest::newRow("a price range only") << "price";
    QTest::newRow("nothing stated") << "none";
}

// The alert page lists exactly the listings that meet the stored alert
// setting of the house book, whatever the setting says.
void TestDemoHouseBook::alertPageListsWhatMeetsTheSetting()
{
    // Saves the row's setting, reads back what is stored, works out the matching listings by a
    // rule of its own and compares them with the ids the synchronisation sends. The rows differ
    // only in the setting, and the demo row saves nothing.
    QFETCH(QString, setting);
    signIn(m_company->demoAccount().phone);
    if (setting != QLatin1String("demo")) {
        FormBody body;
        body.add(QStringLiteral("type"), 1);
        if (setting == QLatin1String("like")) {
            // The listing must have tags and an area, as the setting is built from both; without
            // them the place or the word would be empty and state nothing.
            const int id = find([](const QVariantMap &row) {
                return row.value("types").toInt() == 0 && row.value("housestatus").toInt() == 1
                       && !row.value("tags").toString().isEmpty() && !row.value("area").toString().isEmpty();
            });
            QVERIFY(id);
            const QVariantMap like = m_company->listing(id);
            // Builds bounds around the listing so that it must be found itself. An area of 88.6
            // gives 88 to 119, a price of 250.5 gives 200 to 251, and floor 6 gives 6 to 11. The
            // second keyword is one no listing has: it shows that a single matching word is
            // enough.
            body.add(QStringLiteral("district"), like.value("area").toString())
                .add(QStringLiteral("keyword"), like.value("tags").toString().split(',').first() + QStringLiteral(",不会有的词"))
                .add(QStringLiteral("mianjione"), qFloor(like.value("builtuparea").toDouble()))
                .add(QStringLiteral("mianjitwo"), qCeil(like.value("builtuparea").toDouble()) + 30)
                .add(QStringLiteral("priceone"), qFloor(like.value("price").toDouble()) - 50)
                .add(QStringLiteral("pricetwo"), qCeil(like.value("price").toDouble()))
                .add(QStringLiteral("floorone"), like.value("floors").toInt())
                .add(QStringLiteral("floortwo"), like.value("floors").toInt() + 5);
        } else {
            // Saves empty words and places over the demo account's own, which would otherwise
            // still narrow the result.
            body.add(QStringLiteral("keyword"), QString()).add(QStringLiteral("district"), QString());
            if (setting == QLatin1String("price"))
                body.add(QStringLiteral("priceone"), 100).add(QStringLiteral("pricetwo"), "180.5");
        }
        QVERIFY(call(QStringLiteral("app/messagepromptadd"), body).success);
    }
    // The expectation is drawn from the stored setting and not from what was sent, so the demo
    // row, which sends nothing, goes through the same rule.
    const QJsonObject stored =
        call(QStringLiteral("app/messagepromptposts"), FormBody().add(QStringLiteral("type"), 1)).data.toObject();
    const QStringList places = stored.value("district").toString().split(',', Qt::SkipEmptyParts);
    const QStringList words = stored.value("keyword").toString().split(',', Qt::SkipEmptyParts);
    // Gives a bound as text, empty when there is none. A missing bound can thus be told from a
    // bound of 0.
    auto bound = [&](const char *key) { return stored.value(QLatin1String(key)).toVariant().toString(); };
    // Both ends belong to the range, and an empty end leaves it open. With 100 and 180.5, a price
    // of 180.5 is in and 180.6 is out.
    auto within = [&](double value, const char *low, const char *high) {
        return (bound(low).isEmpty() || value >= bound(low).toDouble())
               && (bound(high).isEmpty() || value <= bound(high).toDouble());
    };
    auto meets = [&](const QVariantMap &row) {
        // A setting that states nothing lists nothing. Without this case the conditions below
        // would all hold and every published listing would be expected.
        if (setting == QLatin1String("none") || row.value("housestatus").toInt() != 1)
            return false;
        // One place is enough, and it may name either the area or the district around it.
        if (!places.isEmpty() && !places.contains(row.value("area").toString())
            && !places.contains(row.value("district").toString()))
            return false;
        const QString text = row.value("name").toString() + row.value("address").toString()
                             + row.value("tags").toString() + row.value("remark").toString();
        // Any one word found in name, address, tags or remark will do; with no words stated, the
        // text does not matter.
        if (!words.isEmpty() && std::none_of(words.begin(), words.end(), [&](const QString &w) { return text.contains(w); }))
            return false;
        // A rent's price is monthly yuan, never within a range of ten thousands.
        if ((!bound("priceone").isEmpty() || !bound("pricetwo").isEmpty()) && row.value("types").toInt() != 0)
            return false;
        return within(row.value("builtuparea").toDouble(), "mianjione", "mianjitwo")
               && within(row.value("price").toDouble(), "priceone", "pricetwo")
               && within(row.value("floors").toDouble(), "floorone", "floortwo");
    };
    QStringList expected;
    const QList<int> ids = m_company->listingIds();
    // Runs backwards through the ids, because the order counts: the lists are compared entry by
    // entry, and the page has the last listing first.
    for (auto it = ids.crbegin(); it != ids.crend(); ++it) {
        if (meets(m_company->listing(*it)))
            expected << QString::number(*it);
    }
    // Two empty lists would be equal too, so every row that states something must expect at least
    // one listing.
    if (setting != QLatin1String("none"))
        QVERIFY2(!expected.isEmpty(), "the setting meets no listing");
    // The ids arrive as one text joined by commas. Skipping empty parts makes an empty text an
    // empty list and not a list with one empty entry.
    const QStringList listed = sync(QString()).value("newremindinfo").toString().split(',', Qt::SkipEmptyParts);
    QCOMPARE(listed, expected);
}

// Needs no graphical application object, so the tests run on a machine without a display.
QTEST_GUILESS_MAIN(TestDemoHouseBook)
#include "tst_demohousebook.moc"
