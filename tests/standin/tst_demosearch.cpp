/*
 * Asks the search paths of a demo company for estates by key and for stores with their staff.
 * Unlike a fixture rebuilt for each test, company, server and session are made once in
 * initTestCase() and shared, so the tests only read and do not depend on their order. The sign-in
 * there leaves its session with the client, and call() sends its requests under it.
 */
#include "tests/support/DemoStandin.h"
#include "tests/support/TestSupport.h"

#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QtTest>

#include <memory>

using standin::DemoAccounts;
using standin::DemoCompany;
using standin::StandinServer;

// The search panel's paths of the demo company: estate names for a key, and
// the stores with their staff.
class TestDemoSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void estateNamesForAKey();
    void storesCarryTheirStaff();

private:
    // The path is appended directly to the server's root address, so it is written without a
    // leading slash.
    SessionOutcome call(const QString &path, const QByteArray &body)
    {
        return sessionCall(m_server->rootUrl() + path, body);
    }

    // Made together with the test object, before initTestCase() runs, and destroyed last, after
    // the server, the accounts and the company declared below it.
    TempAppRoot m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<DemoCompany> m_company;
    std::unique_ptr<DemoAccounts> m_accounts;
    std::unique_ptr<StandinServer> m_server;
};

void TestDemoSearch::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    m_ui = std::make_unique<RecordingRequestUi>();
    standin::DemoOptions options;
    options.seed = 5;
    options.listings = 100;
    // storesCarryTheirStaff() expects exactly this number of stores in the reply.
    options.stores = 2;
    options.staffPerStore = 3;
    QString error;
    m_company = DemoCompany::create(QStringLiteral(":memory:"), options, &error);
    QVERIFY2(m_company, qPrintable(error));
    m_accounts = std::make_unique<DemoAccounts>(*m_company);
    m_server = serveDemo(*m_company, m_accounts.get());
    QVERIFY(m_server);
    // Without this session the two tests would be refused, so a failure here stops the run before
    // them.
    QVERIFY(signInAt(m_server->rootUrl(), m_company->demoAccount().phone, QStringLiteral("demo1234")));
}

void TestDemoSearch::estateNamesForAKey()
{
    // Some estate's name, shortened to a key.
    const SessionOutcome all = call("app/publicoffersearch", FormBody().add("key", "园"));
    QVERIFY(all.success);
    QJsonArray found = all.data.toArray();
    // The names are generated, so a single character may occur in none of them; a second common
    // one is tried before the test gives up.
    if (found.isEmpty())
        found = call("app/publicoffersearch", FormBody().add("key", "苑")).data.toArray();
    QVERIFY(!found.isEmpty());
    QVERIFY(found.size() <= 20);
    const QString name = found.first().toObject().value("name").toString();
    // The key is cut from a name the server has just returned, so at least that estate has to be
    // found again. A match may lie in the name or in the address.
    const QString key = name.left(2);
    const QJsonArray matches = call("app/publicoffersearch", FormBody().add("key", key)).data.toArray();
    QVERIFY(!matches.isEmpty());
    for (const QJsonValue &entry : matches) {
        const QJsonObject estate = entry.toObject();
        QVERIFY2(estate.value("name").toString().contains(key) || estate.value("address").toString().contains(key),
                 qPrintable(estate.value("name").toString()));
    }
    // Wildcards and quotes are plain text: no estate holds them.
    for (const QString &text : {QString("%"), QString("_"), QString("'"), QString()}) {
        // An SQL LIKE would let % and _ match other text, and a bare quote would end a string.
        // Each must give a successful reply with no rows, and so must an empty key, which does not
        // mean all estates.
        const SessionOutcome none = call("app/publicoffersearch", FormBody().add("key", text));
        QVERIFY2(none.success, qPrintable(text));
        QCOMPARE(none.data.toArray().size(), 0);
    }
}

void TestDemoSearch::storesCarryTheirStaff()
{
    // Type 0 asks for the whole company, so both stores are expected and not only the one of the
    // signed-in account.
    const SessionOutcome stores = call("workcenter/allstaff", FormBody().add("type", 0));
    QVERIFY(stores.success);
    const QJsonArray list = stores.data.toArray();
    QCOMPARE(list.size(), 2);
    for (const QJsonValue &store : list) {
        QVERIFY(store.toObject().value("id").toInt() > 0);
        QVERIFY(!store.toObject().value("name").toString().isEmpty());
        const QJsonArray staff = store.toObject().value("staff").toArray();
        QVERIFY(!staff.isEmpty());
        QVERIFY(!staff.first().toObject().value("phone").toString().isEmpty());
    }
}

QTEST_MAIN(TestDemoSearch)
#include "tst_demosearch.moc"
