/*
 * Checks that job rights, collaboration rules and option lists accept well-formed writes and
 * refuse broken ones without saving a part of them. init() gives every test and data row its own
 * company, accounts and server, and signs in as the demo account. The tests then read, write and
 * read again, comparing the two answers. One test replaces the in-memory company with one in a
 * file, because it also compares the database rows behind the answers. Session cookies and the
 * server's paths are global, so they are set again for each run.
 */
#include "tests/support/DemoStandin.h"
#include "tests/support/TestSupport.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The demo company's job rights, option lists and collaboration rules: what
// a manager's write must look like to be stored, and that a malformed one
// changes nothing.
class TestDemoJobRights : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void malformedRightsAreRefusedWhole_data();
    void malformedRightsAreRefusedWhole();
    void savedRightsKeepWhatAnItemLeavesOut();
    void rightsSentBackAsReadChangeNothingStored();
    void malformedWritesAreRefused_data();
    void malformedWritesAreRefused();

private:
    // Reads the rights of one job as an array of modules, each with its items under "content". A
    // failed read carries no such array and gives an empty one.
    QJsonArray rightsOf(int job);

    // The declaration order follows the dependencies: the accounts are made on the company and the
    // server on both. Members are destroyed in reverse, so the server goes first even if cleanup()
    // did not run.
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<standin::DemoCompany> m_company;
    std::unique_ptr<standin::DemoAccounts> m_accounts;
    std::unique_ptr<standin::StandinServer> m_server;
};

void TestDemoJobRights::initTestCase()
{
    // Requests go to a server on this machine and must not pass through a proxy.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestDemoJobRights::init()
{
    m_root = std::make_unique<TempAppRoot>();
    // The login cookies are globals that outlive a test. A session left over from the previous
    // server would be sent to the new one.
    loginCookieHeader = QVariant();
    loginCookies.clear();
    standin::DemoOptions options;
    options.seed = 3;
    options.listings = 10;
    options.stores = 2;
    options.staffPerStore = 3;
    QString error;
    // ":memory:" is SQLite's name for a database without a file, so the company vanishes with its
    // connection and needs no clean-up on disk.
    m_company = standin::DemoCompany::create(QStringLiteral(":memory:"), options, &error);
    QVERIFY2(m_company, qPrintable(error));
    m_accounts = std::make_unique<standin::DemoAccounts>(*m_company);
    m_server = serveDemo(*m_company, m_accounts.get());
    QVERIFY(m_server);
    // The port is known only once the server runs, so the api:: paths that rightsOf() and the
    // tests use can be built no earlier than here.
    initApiPaths(m_server->rootUrl());
    QVERIFY(signInAt(m_server->rootUrl(), m_company->demoAccount().phone, m_company->demoAccount().password));
}

// Takes things down in the reverse order of init(): the server stops before the accounts and the
// company it serves are destroyed.
void TestDemoJobRights::cleanup()
{
    m_server.reset();
    m_accounts.reset();
    m_company.reset();
    m_root.reset();
    loginCookieHeader = QVariant();
    loginCookies.clear();
}

QJsonArray TestDemoJobRights::rightsOf(int job)
{
    return sessionCall(api::workcenter_jobauthInfo, FormBody().add("id", job)).data.toArray();
}

// In the rows with an unknown item or a text as "selected", a valid item 36 stands before the
// broken one. A server that stored items while walking through the list would already have saved
// it before it met the error.
void TestDemoJobRights::malformedRightsAreRefusedWhole_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("message");
    const QString good = QStringLiteral("{\"id\":36,\"selected\":true}");
    QTest::newRow("no job") << "999" << QString("[{\"id\":2,\"content\":[%1]}]").arg(good) << "职位不存在";
    // A lenient conversion would read "4x" as 4 and write to job 4, the very job whose rights the
    // test compares.
    QTest::newRow("id not a number") << "4x" << QString("[{\"id\":2,\"content\":[%1]}]").arg(good) << "参数错误";
    QTest::newRow("not json") << "4" << "[{\"id\":2," << "参数错误";
    QTest::newRow("unknown item") << "4"
                                  << QString("[{\"id\":2,\"content\":[%1,{\"id\":9999,\"selected\":true}]}]").arg(good)
                                  << "参数错误";
    // "selected" must be a JSON boolean; the text "1" is not taken for true.
    QTest::newRow("selected as text") << "4"
                                      << QString("[{\"id\":2,\"content\":[%1,{\"id\":7,\"selected\":\"1\"}]}]").arg(good)
                                      << "参数错误";
    // An object in place of the list is an error, whereas a module that has no content key at all
    // is accepted by savedRightsKeepWhatAnItemLeavesOut().
    QTest::newRow("content not a list") << "4" << "[{\"id\":2,\"content\":{}}]" << "参数错误";
}

void TestDemoJobRights::malformedRightsAreRefusedWhole()
{
    QFETCH(QString, id);
    QFETCH(QString, content);
    QFETCH(QString, message);
    const QJsonArray before = rightsOf(4);
    // rightsOf() gives an empty array on failure, and two empty arrays would compare equal below.
    QVERIFY(!before.isEmpty());
    const SessionOutcome saved =
        sessionCall(api::workcenter_jobedit, FormBody().add("content", content).add("id", id));
    QVERIFY(!saved.success);
    QCOMPARE(saved.code, 405);
    QCOMPARE(saved.message, message);
    // Job 4 is compared in every row, including the one that addresses job 999, so a refused write
    // may not land on this job either.
    QCOMPARE(rightsOf(4), before);
}

void TestDemoJobRights::savedRightsKeepWhatAnItemLeavesOut()
{
    // Three ways of leaving something out: item 36 names no sons, item 114 names neither selected
    // nor range, and module 3 brings no content at all. The request must still succeed as a whole.
    const QString content = QStringLiteral("[{\"id\":2,\"content\":[{\"id\":36,\"selected\":true,\"range\":1},"
                                           "{\"id\":114,\"sons\":\",A,成交\"}]},{\"id\":3}]");
    QVERIFY(sessionCall(api::workcenter_jobedit, FormBody().add("content", content).add("id", 4)).success);
    const QJsonArray after = rightsOf(4);
    // Both objects stay empty if their item is missing from the answer, and the checks below then
    // fail because an empty object reads as false, 0 and an empty text.
    QJsonObject deleteRight, saleStates;
    for (const QJsonValue &module : after) {
        for (const QJsonValue &item : module.toObject().value("content").toArray()) {
            if (item.toObject().value("id").toInt() == 36)
                deleteRight = item.toObject();
            if (item.toObject().value("id").toInt() == 114)
                saleStates = item.toObject();
        }
    }
    QCOMPARE(deleteRight.value("selected").toBool(), true);
    QCOMPARE(deleteRight.value("range").toInt(), 1);
    QCOMPARE(saleStates.value("sons").toString(), QStringLiteral(",A,成交"));
    // The request did not mention "selected" for item 114, so the true read here is the earlier
    // value; treating a missing key as false would have switched the right off.
    QCOMPARE(saleStates.value("selected").toBool(), true);   // as the agent's job held it
}

// Rights stored with an empty range or sons: a job's rights read and saved
// back as they came leave every stored row as it was.
void TestDemoJobRights::rightsSentBackAsReadChangeNothingStored()
{
    // What init() built is taken down first and in this order. Assigning a new company directly
    // would destroy the old one while the server made on it is still running.
    m_server.reset();
    m_accounts.reset();
    m_company.reset();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The company has to live in a file here, because an in-memory SQLite database cannot be seen
    // from the second connection that storedRows opens.
    const QString path = dir.filePath(QStringLiteral("rights.sqlite"));
    standin::DemoOptions options;
    options.seed = 3;
    options.listings = 10;
    options.stores = 2;
    options.staffPerStore = 3;
    QString error;
    m_company = standin::DemoCompany::create(path, options, &error);
    QVERIFY2(m_company, qPrintable(error));
    m_accounts = std::make_unique<standin::DemoAccounts>(*m_company);
    m_server = serveDemo(*m_company, m_accounts.get());
    QVERIFY(m_server);
    initApiPaths(m_server->rootUrl());
    QVERIFY(signInAt(m_server->rootUrl(), m_company->demoAccount().phone, m_company->demoAccount().password));

    // Reads the table behind the server's back, one text per row with the columns joined by "|".
    // If the database cannot be opened the list is empty, which the check for NULL rows after the
    // first call catches.
    const auto storedRows = [&path] {
        QStringList rows;
        {
            // The inner block makes the query and the database handle go out of scope before
            // removeDatabase(), which Qt requires; otherwise the connection would still be in use
            // when it is removed.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
            db.setDatabaseName(path);
            if (db.open()) {
                QSqlQuery query(db);
                query.exec(QStringLiteral("select jobid, itemid, selected, range, count, sons from jobright "
                                          "order by jobid, itemid"));
                while (query.next()) {
                    QStringList row;
                    for (int column = 0; column < 6; ++column)
                        row << (query.isNull(column) ? QStringLiteral("NULL") : query.value(column).toString());
                    rows << row.join(QLatin1Char('|'));
                }
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("peek"));
        return rows;
    };
    const QStringList before = storedRows();
    // There must be NULL cells to begin with, or the test could not show that they survive being
    // read and sent back.
    QVERIFY(!before.filter(QStringLiteral("NULL")).isEmpty());
    const QJsonArray read = rightsOf(4);
    QVERIFY(!read.isEmpty());
    const QString content = QString::fromUtf8(QJsonDocument(read).toJson(QJsonDocument::Compact));
    QVERIFY(sessionCall(api::workcenter_jobedit, FormBody().add("content", content).add("id", 4)).success);
    // The rows of all jobs are compared, not just those of job 4, so a write that touched another
    // job would show as well.
    QCOMPARE(storedRows(), before);
    QCOMPARE(rightsOf(4), read);
}

void TestDemoJobRights::malformedWritesAreRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    const QString photos = QStringLiteral("[{\"choose\":true,\"count\":1,\"type\":1},{\"choose\":false,\"count\":0,"
                                          "\"type\":2},{\"choose\":false,\"count\":0,\"type\":3},{\"choose\":false,"
                                          "\"count\":0,\"type\":4},{\"choose\":false,\"count\":0,\"type\":5},"
                                          "{\"choose\":false,\"count\":0,\"type\":6}]");
    // A null content stands for the valid photo list, so a row changes one thing and leaves the
    // rest of the body well formed.
    const auto rules = [&photos](const QString &days, const QString &content) {
        return FormBody()
            .add("followcount", "1")
            .add("followdays", days)
            .add("shikancontent", content.isNull() ? photos : content)
            .add("telcount", "1")
            .add("teldays", "7")
            .toUtf8();
    };
    QTest::newRow("rule of six digits") << "fd/fendanguize" << rules("123456", QString());
    QTest::newRow("negative rule") << "fd/fendanguize" << rules("-1", QString());
    // [^}]* cannot run past a closing brace, so the pattern removes just the last entry together
    // with its leading comma, and five kinds remain. The copy is needed because replace() changes
    // the string it is called on.
    QTest::newRow("five photo kinds") << "fd/fendanguize"
                                      << rules("7", QString(photos).replace(QRegExp(",\\{[^}]*\"type\":6\\}"), ""));
    QTest::newRow("photo kind 7") << "fd/fendanguize" << rules("7", QString(photos).replace("\"type\":6", "\"type\":7"));
    // The list still has six entries, so counting them is not enough to refuse it: kind 1 appears
    // twice and kind 6 is missing.
    QTest::newRow("a photo kind twice") << "fd/fendanguize"
                                        << rules("7", QString(photos).replace("\"type\":6", "\"type\":1"));
    // Among the entries only kind 1 has a count of 1, so the replacement hits that one and turns
    // it into 1.5.
    QTest::newRow("a count not whole") << "fd/fendanguize"
                                       << rules("7", QString(photos).replace("\"count\":1,", "\"count\":1.5,"));
    QTest::newRow("an option twice") << "app/sethousebookcategory"
                                     << FormBody()
                                            .add("property1", "商品房,商品房")
                                            .add("property2", "满五")
                                            .add("traffic", "地铁")
                                            .add("renttag", "拎包入住")
                                            .add("saletag", "学区房")
                                            .add("payway", "全款")
                                            .toUtf8();
    // The same body without payway: each of the six lists has to be sent, even if just one of them
    // changes.
    QTest::newRow("a list missing") << "app/sethousebookcategory"
                                    << FormBody()
                                           .add("property1", "商品房")
                                           .add("property2", "满五")
                                           .add("traffic", "地铁")
                                           .add("renttag", "拎包入住")
                                           .add("saletag", "学区房")
                                           .toUtf8();
}

void TestDemoJobRights::malformedWritesAreRefused()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    // The write and read routes have different names, so each write path is paired with the route
    // that shows its data. A new write path in the table needs its own pair here, as any other
    // path falls through to the option lists.
    const QString readPath = path == QLatin1String("fd/fendanguize") ? QStringLiteral("fd/getfendanguize")
                                                                     : QStringLiteral("app/gethousebookcategory");
    const QJsonValue before = sessionCall(serverRootUrl + readPath).data;
    const SessionOutcome written = sessionCall(serverRootUrl + path, body);
    QVERIFY(!written.success);
    QCOMPARE(written.code, 405);
    QCOMPARE(sessionCall(serverRootUrl + readPath).data, before);
}

// The moc output is included after this because the class with Q_OBJECT is defined in a source
// file, not in a header.
QTEST_MAIN(TestDemoJobRights)
#include "tst_demojobrights.moc"
