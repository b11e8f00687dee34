#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "standin/server/StandinServer.h"
#include "widgets/lists/TypeAheadSearch.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

using standin::Reply;
using standin::Request;

namespace {
const QString searchPath = QStringLiteral("workcenter/stafflist");

// Answers with one staff member named after the key; the key "slow" answers
// late, "refused" with a refusal.
Reply answerFor(const Request &request)
{
    const QString key = request.field(QStringLiteral("key"));
    if (key == QLatin1String("refused"))
        return Reply::envelope(405, QJsonValue(), QStringLiteral("没有权限")).withDelay(300);
    Reply reply = Reply::envelope(200, QJsonArray{QJsonObject{{"id", 1}, {"name", key}}});
    // The delay leaves room for a second search to be sent and answered while this reply is still
    // outstanding.
    return key == QLatin1String("slow") ? reply.withDelay(300) : reply;
}
} // namespace

class TestTypeAheadSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void newestAnswerWins_data();
    void newestAnswerWins();
    void emptyTextOnlyCancels();
    void textReachesServerUnchanged();

private:
    standin::StandinServer m_server;
    TempAppRoot m_root;
};

void TestTypeAheadSearch::initTestCase()
{
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
    m_server.setHandler(searchPath, answerFor);
}

void TestTypeAheadSearch::init()
{
    // The tests compare absolute request and answer counts, which would include those of earlier
    // tests if the log were kept.
    m_server.clearLog();
    loggedIn = false;
}

void TestTypeAheadSearch::newestAnswerWins_data()
{
    QTest::addColumn<QString>("first");
    QTest::newRow("slow answer") << "slow";
    QTest::newRow("slow refusal shows no alert") << "refused";
}

void TestTypeAheadSearch::newestAnswerWins()
{
    QFETCH(QString, first);
    RecordingRequestUi ui;
    TypeAheadSearch search;
    search.setServerQuery(api::workcenter_stafflist);
    QSignalSpy found(&search, &TypeAheadSearch::found);

    search.search(first);
    // The first request must have reached the server before the second search starts; otherwise
    // there might be no late reply to ignore.
    QTRY_COMPARE(m_server.requestsTo(searchPath).size(), 1);
    search.search(QStringLiteral("newest"));
    QTRY_COMPARE(found.size(), 1);
    QCOMPARE(found.first().at(0).toString(), QStringLiteral("newest"));
    QCOMPARE(found.first().at(1).toJsonValue().toArray().first().toObject().value("name").toString(),
             QStringLiteral("newest"));
    QVERIFY(!search.isWaiting());

    // Nothing more comes of the late reply once it has been given.
    QTRY_COMPARE(m_server.answerCount(searchPath), 2);
    // The count above only says that the server has answered. The client gets time to handle the
    // reply before the test concludes that nothing came of it.
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(found.size(), 1);
    // In the refusal row this shows that a superseded request raises no message either.
    QCOMPARE(ui.events, QStringList());
}

void TestTypeAheadSearch::emptyTextOnlyCancels()
{
    TypeAheadSearch search;
    search.setServerQuery(api::workcenter_stafflist);
    QSignalSpy found(&search, &TypeAheadSearch::found);
    search.search(QStringLiteral("slow"));
    // Waiting begins inside search() itself, before the event loop has run.
    QVERIFY(search.isWaiting());
    QTRY_COMPARE(m_server.requestsTo(searchPath).size(), 1);
    search.search(QString());
    QVERIFY(!search.isWaiting());
    QTRY_COMPARE(m_server.answerCount(searchPath), 1);
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(found.size(), 0);
    // Still the one request for "slow": an empty text cancels without asking the server.
    QCOMPARE(m_server.requestsTo(searchPath).size(), 1);
}

void TestTypeAheadSearch::textReachesServerUnchanged()
{
    TypeAheadSearch search;
    search.setServerQuery(api::workcenter_stafflist, QStringLiteral("name"));
    QSignalSpy found(&search, &TypeAheadSearch::found);
    // Blank, &, =, % and + all have a meaning in form encoding, so a missing or doubled escape
    // would change the text on arrival.
    const QString text = QStringLiteral("张 & 李=100%+");
    search.search(text);
    QTRY_COMPARE(m_server.requestsTo(searchPath).size(), 1);
    const Request request = m_server.requestsTo(searchPath).first();
    QCOMPARE(request.method, QByteArray("POST"));
    // The second argument of setServerQuery names the field that carries the text.
    QCOMPARE(request.field(QStringLiteral("name")), text);
    QTRY_COMPARE(found.size(), 1);
}

QTEST_MAIN(TestTypeAheadSearch)
#include "tst_typeaheadsearch.moc"
