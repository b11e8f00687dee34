/*
 * Runs NetRequestObjecet against a StandinServer over real HTTP and checks both ends: the signals
 * the request emits and what the server logged. A typical test scripts a reply for a path,
 * attaches an Outcome, sends, waits for loadFinish and compares the ordered list of events. Where
 * nothing more may follow, testwaits::settle() comes before the last checks. Time-outs, size
 * limits, login cookies and the window name are process-wide globals, which init() puts back
 * before each row. The relogin handler and the header map are not among them, so the tests that
 * use them clear them.
 */
#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/OpenCalls.h"
#include "standin/server/StandinServer.h"

#include <QtTest>

using standin::Reply;
// Lets a scripted reply be a column of a test table, as in networkFailures_data() and
// upload_data().
Q_DECLARE_METATYPE(standin::Reply)

namespace {

// Records every outcome signal of a request object, in order.
class Outcome : public QObject
{
public:
    // Has to be attached before the request is sent, because some failures are reported inside the
    // sending call itself. The connections use this object as context, so they end with it.
    explicit Outcome(NetRequestObjecet *request)
    {
        connect(request, &NetRequestObjecet::loadSuccess, this, [this](const QJsonValue &v) {
            successValue = v;
            events << QStringLiteral("success");
        });
        connect(request, &NetRequestObjecet::loadFail, this,
                [this](int code) { events << QStringLiteral("fail:%1").arg(code); });
        connect(request, &NetRequestObjecet::loadFinish, this, [this] { events << QStringLiteral("finish"); });
        connect(request, &NetRequestObjecet::fileUploadSuccess, this,
                [this](const QString &a) { events << QStringLiteral("uploaded:") + a; });
        connect(request, &NetRequestObjecet::downloadFileSuccess, this,
                [this](const QString &p) { events << QStringLiteral("downloaded:") + p; });
    }
    // A count instead of a flag, because one call can finish twice: a followed redirect page
    // reports its own end and then that of the second request.
    int finishes() const { return events.count(QStringLiteral("finish")); }
    // One text for each signal, such as "fail:405", so a single comparison covers which signals
    // came, their codes and their order.
    QStringList events;
    QJsonValue successValue;
};

} // namespace

// QtTest runs initTestCase() first wherever it is declared, so the server is up before the slots
// listed above it.
class TestNetRequest : public QObject
{
    Q_OBJECT
private slots:
    void pageRepliesAreBounded_data();
    void pageRepliesAreBounded();
    void initTestCase();
    void init();
    void envelope_data();
    void envelope();
    void reloginPromptOncePerWindow();
    void reloginActionSkippedOnStartWindow();
    void networkFailures_data();
    void networkFailures();
    void silentServerTimesOut();
    void tricklingReplyEndsAtDeadline();
    void redirectPageResendsOnce();
    void redirectPageNeverLeavesServer();
    void bodyValuesArriveUnchanged();
    void formFieldsInKeyOrder();
    void cookiesOnlyAfterSignIn();
    void upload_data();
    void upload();
    void uploadOfMissingFileFailsAtOnce();
    void downloadWritesFileWhole();
    void downloadFailuresLeaveNoFile();
    void downloadOnlyFromTheWeb_data();
    void downloadOnlyFromTheWeb();
    void rawRequestCarriesHeaderMap();
    void callsCountAsOpenUntilHandled();

private:
    // One server for the whole run. Scripts and log are therefore shared between tests, and init()
    // empties both.
    standin::StandinServer m_server;
    TempAppRoot m_root;
};

void TestNetRequest::initTestCase()
{
    // The api:: addresses are built from the server's root, so it has to be running first. If this
    // check fails, QtTest runs none of the tests.
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
}

void TestNetRequest::init()
{
    // Many tests shorten a time-out or a limit and leave it that way, relying on these lines. A
    // global that a new test changes belongs here too, or it leaks into later rows.
    m_server.clearScripts();
    m_server.clearLog();
    loginCookieHeader = QVariant();
    loginCookies.clear();
    loggedIn = false;
    currentWindowName = QStringLiteral("Main");
    requestTransferTimeoutMs = 30000;
    requestDeadlineMs = 60000;
    maxServerReplyBytes = 256 * 1024 * 1024;
    maxPageReplyBytes = 8 * 1024 * 1024;
}

// A page's own request reads no more than a page's bound; a request that
// carries whole tables may read up to the server bound.
void TestNetRequest::pageRepliesAreBounded_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("page request") << false << QStringList{"fail:0", "finish"};
    QTest::newRow("whole tables") << true << QStringList{"success", "finish"};
}

void TestNetRequest::pageRepliesAreBounded()
{
    QFETCH(bool, large);
    QFETCH(QStringList, events);
    // The reply carries 20000 characters, five times this bound but far below the 256 MiB server
    // bound set by init(). Only the request that called allowLargeReplies() may therefore succeed.
    maxPageReplyBytes = 4000;
    m_server.script(QStringLiteral("app/search"), Reply::envelope(200, QString(20000, QLatin1Char('y'))));
    NetRequestObjecet request;
    if (large)
        request.allowLargeReplies();
    Outcome outcome(&request);
    request.download(api::app_search);
    QTRY_COMPARE(outcome.finishes(), 1);
    QCOMPARE(outcome.events, events);
}

void TestNetRequest::envelope_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("alerts");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QJsonValue>("data");

    const QStringList none;
    QTest::newRow("200 with data") << QByteArray(R"({"code":200,"data":{"total":2,"data":[1,2]},"message":""})") << true
                                   << QStringList{"success", "finish"} << none
                                   << QJsonValue(QJsonObject{{"total", 2}, {"data", QJsonArray{1, 2}}});
    // Both a null and a missing data field reach the page as an empty string value, not as null,
    // and both count as success.
    QTest::newRow("200 data null") << QByteArray(R"({"code":200,"data":null})") << true
                                   << QStringList{"success", "finish"} << none << QJsonValue(QString());
    QTest::newRow("200 without data") << QByteArray(R"({"code":200})") << true << QStringList{"success", "finish"}
                                      << none << QJsonValue(QString());
    // The envelope's code is a JSON number: "200" is no code, whatever the
    // readers make of spelled values inside data.
    QTest::newRow("code as string") << QByteArray(R"({"code":"200","data":1})") << true
                                    << QStringList{"fail:0", "finish"} << none << QJsonValue();
    QTest::newRow("code as other text") << QByteArray(R"({"code":"OK","data":1})") << true
                                        << QStringList{"fail:0", "finish"} << none << QJsonValue();
    // 405 is the one code in this table whose message is shown. With alerts off or an empty
    // message nothing appears, but loadFail still carries the code.
    QTest::newRow("405 with message") << QByteArray(R"({"code":405,"message":"没有权限"})") << true
                                      << QStringList{"fail:405", "finish"} << QStringList{"warning:没有权限"}
                                      << QJsonValue();
    QTest::newRow("405 alerts off") << QByteArray(R"({"code":405,"message":"没有权限"})") << false
                                    << QStringList{"fail:405", "finish"} << none << QJsonValue();
    QTest::newRow("405 empty message") << QByteArray(R"({"code":405,"message":""})") << true
                                       << QStringList{"fail:405", "finish"} << none << QJsonValue();
    QTest::newRow("other code") << QByteArray(R"({"code":501,"message":"x"})") << true
                                << QStringList{"fail:501", "finish"} << none << QJsonValue();
    // A body that is no envelope (not JSON, an array, or empty) gives code 0, the same code the
    // network failures use.
    QTest::newRow("not json") << QByteArray("<html>Server error</html>") << true << QStringList{"fail:0", "finish"}
                              << none << QJsonValue();
    QTest::newRow("json array") << QByteArray("[1,2,3]") << true << QStringList{"fail:0", "finish"} << none
                                << QJsonValue();
    QTest::newRow("empty body") << QByteArray() << true << QStringList{"fail:0", "finish"} << none << QJsonValue();
    // The length is given because the constructor would otherwise stop at the NUL. The 30 bytes
    // are 21 of JSON, the NUL, seven letters and the literal's own terminator. The value before
    // the NUL must still be read.
    QTest::newRow("nul inside") << QByteArray("{\"code\":200,\"data\":5}\0garbage", 30) << true
                                << QStringList{"success", "finish"} << none << QJsonValue(5);
}

void TestNetRequest::envelope()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, alerts);
    QFETCH(QStringList, events);
    QFETCH(QStringList, shown);
    QFETCH(QJsonValue, data);

    // Read on the caller's thread, and on a worker: the same outcome, and on
    // a worker the body is shown first as it arrives.
    for (const bool background : {false, true}) {
        // A new recorder on each pass; with one for both, the second pass would show the alerts of
        // the first as well.
        RecordingRequestUi ui;
        m_server.script(QStringLiteral("app/search"), Reply::raw(200, body, "application/json"));
        NetRequestObjecet request;
        if (!alerts)
            request.disableAlerts();
        QStringList arrived;
        if (background) {
            request.parseRepliesInBackground();
            // The first signal may carry any non-empty beginning of the body, since how much
            // arrives at once is up to the network. The second has to carry all of it.
            connect(&request, &NetRequestObjecet::replyBegins, this, [&](const QByteArray &start) {
                arrived << (body.startsWith(start) && !start.isEmpty() ? "begins" : "begins: not the body's start");
            });
            connect(&request, &NetRequestObjecet::replyBodyReceived, this, [&](const QByteArray &whole) {
                arrived << (whole == body ? "body" : "body: not the body");
            });
        }
        Outcome outcome(&request);
        // Puts the finish into the same list as the body signals, which shows that both come
        // before it.
        connect(&request, &NetRequestObjecet::loadFinish, this, [&] { arrived << "finish"; });
        request.download(api::app_search, FormBody().add(QStringLiteral("k"), QStringLiteral("v")));
        QTRY_COMPARE(outcome.finishes(), 1);
        QVERIFY(testwaits::settle(&m_server)); // nothing may follow the finish
        QCOMPARE(outcome.events, events);
        QCOMPARE(ui.events, shown);
        // The data column has a meaning only for successful rows; successValue is never set by a
        // failure.
        if (events.first() == QLatin1String("success"))
            QCOMPARE(outcome.successValue, data);
        // An empty body never begins.
        QStringList expected{"finish"};
        // The expected list for the worker: "begins", "body", "finish", or just "body" and
        // "finish" when the body is empty. A request read on the caller's thread has neither body
        // signal connected here.
        if (background)
            expected = body.isEmpty() ? QStringList{"body", "finish"} : QStringList{"begins", "body", "finish"};
        QCOMPARE(arrived, expected);
    }
}

void TestNetRequest::reloginPromptOncePerWindow()
{
    RecordingRequestUi ui;
    // Static, so the handler can count without capturing anything. A static keeps its value
    // between calls, hence the reset on the next line.
    static int reloginRuns = 0;
    reloginRuns = 0;
    setReloginHandler([] { ++reloginRuns; });
    ui.answerRelogin = true;
    // The prompt appears only while this is true, and showing it clears the flag.
    loggedIn = true;
    m_server.script(QStringLiteral("app/search"), Reply::envelope(400, QJsonValue(), QStringLiteral("登录已过期")));

    // Two calls are out together and both are answered with 400. Each must report its own failure,
    // but only the first may ask the user and run the handler: the second finds loggedIn already
    // false.
    NetRequestObjecet first, second;
    Outcome a(&first), b(&second);
    first.download(api::app_search);
    second.download(api::app_search);
    QTRY_COMPARE(a.finishes() + b.finishes(), 2);
    QCOMPARE(a.events, (QStringList{"fail:400", "finish"}));
    QCOMPARE(b.events, (QStringList{"fail:400", "finish"}));
    QCOMPARE(ui.events, QStringList{"relogin:登录已过期"});
    QCOMPARE(reloginRuns, 1);
    QVERIFY(!loggedIn);

    // With alerts off nothing is shown and the flag is left alone.
    loggedIn = true;
    NetRequestObjecet quiet;
    quiet.disableAlerts();
    Outcome c(&quiet);
    quiet.download(api::app_search);
    QTRY_COMPARE(c.finishes(), 1);
    QCOMPARE(ui.events.size(), 1);
    QVERIFY(loggedIn);
    // The handler is process-wide and would otherwise still be called by later tests.
    setReloginHandler(nullptr);
}

void TestNetRequest::reloginActionSkippedOnStartWindow()
{
    RecordingRequestUi ui;
    static int reloginRuns = 0;
    reloginRuns = 0;
    setReloginHandler([] { ++reloginRuns; });
    ui.answerRelogin = true;
    loggedIn = true;
    // On this window the prompt is still shown, and even a yes to it does not run the relogin
    // handler.
    currentWindowName = QStringLiteral("Login");
    m_server.script(QStringLiteral("app/search"), Reply::envelope(400, QJsonValue(), QStringLiteral("请重新登录")));
    NetRequestObjecet request;
    Outcome outcome(&request);
    request.download(api::app_search);
    QTRY_COMPARE(outcome.finishes(), 1);
    QCOMPARE(ui.events, QStringList{"relogin:请重新登录"});
    QCOMPARE(reloginRuns, 0);

    // Before any main window (not signed in) there is no prompt at all.
    NetRequestObjecet again;
    Outcome second(&again);
    again.download(api::app_search);
    QTRY_COMPARE(second.finishes(), 1);
    QCOMPARE(ui.events.size(), 1);
    setReloginHandler(nullptr);
}

void TestNetRequest::networkFailures_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<int>("status");
    QTest::newRow("http 500") << Reply::raw(500, "boom") << 500;
    QTest::newRow("http 404") << Reply::raw(404, "missing") << 404;
    // The flag can only be set on a finished Reply, so a lambda called on the spot builds the
    // row's value. The status line says 200 and still the call must fail, because the body ends
    // early.
    QTest::newRow("truncated body") << [] {
        Reply r = Reply::envelope(200, QJsonValue(QString(4000, QLatin1Char('x'))));
        r.truncate = true;
        return r;
    }() << 200;
}

void TestNetRequest::networkFailures()
{
    QFETCH(Reply, reply);
    QFETCH(int, status);
    RecordingRequestUi ui;
    m_server.script(QStringLiteral("app/search"), reply);
    NetRequestObjecet request;
    Outcome outcome(&request);
    request.download(api::app_search);
    QTRY_COMPARE(outcome.finishes(), 1);
    // The HTTP status does not become the signal's code: loadFail carries 0 for a 404 as for a
    // 500. The status appears only in lastMessage(), which ends with the address called.
    QCOMPARE(outcome.events, (QStringList{"fail:0", "finish"}));
    QVERIFY(ui.events.isEmpty());
    QVERIFY2(request.lastMessage().startsWith(QStringLiteral("网络加载错误code: %1 \n错误信息：").arg(status)),
             qPrintable(request.lastMessage()));
    QVERIFY(request.lastMessage().endsWith(api::app_search));
}

void TestNetRequest::silentServerTimesOut()
{
    requestTransferTimeoutMs = 300;
    Reply silent;
    // The server takes the request and never answers, so only the 300 ms time-out can end the
    // call. The logged status is 0 because no status line ever came.
    silent.noAnswer = true;
    m_server.script(QStringLiteral("app/search"), silent);
    NetRequestObjecet request;
    Outcome outcome(&request);
    // The alert a page shows says what to do; the status and the address go to the log.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^网络加载错误code: 0 \n错误信息：请求超时\n.*")
                                                          + QRegularExpression::escape(api::app_search) + QLatin1Char('$')));
    request.download(api::app_search);
    QTRY_COMPARE(outcome.finishes(), 1);
    QCOMPARE(outcome.events, (QStringList{"fail:0", "finish"}));
    // For a time-out the page gets this short text, while the logged warning has the status, the
    // reason and the address.
    QCOMPARE(request.lastMessage(), QStringLiteral("网络连接超时，请检查网络后重试"));

    // A reply larger than the limit is cut off the same way.
    requestTransferTimeoutMs = 30000;
    // 1000 bytes against a reply of 100000 characters. The page bound is still 8 MiB here, so the
    // server bound holds for an ordinary page request as well when it is the smaller one.
    maxServerReplyBytes = 1000;
    m_server.script(QStringLiteral("app/search"), Reply::envelope(200, QString(100000, QLatin1Char('y'))));
    NetRequestObjecet big;
    Outcome bigOutcome(&big);
    big.download(api::app_search);
    QTRY_COMPARE(bigOutcome.finishes(), 1);
    QCOMPARE(bigOutcome.events, (QStringList{"fail:0", "finish"}));
    QVERIFY2(big.lastMessage().contains(QStringLiteral("错误信息：服务器回复过大\n")), qPrintable(big.lastMessage()));
}

void TestNetRequest::tricklingReplyEndsAtDeadline()
{
    // Every byte comes well within the silence time-out, but the whole reply
    // would take some 20 s.
    requestTransferTimeoutMs = 2000;
    // Shorter than the silence time-out on purpose: bytes keep arriving, so only the limit on the
    // whole call can fire.
    requestDeadlineMs = 600;
    m_server.script(QStringLiteral("app/search"), Reply::envelope(200, QString(200, QLatin1Char('x'))).withTrickle(100));
    NetRequestObjecet request;
    Outcome outcome(&request);
    QElapsedTimer clock;
    clock.start();
    // The status is 200 here, not 0 as for the silent server, because the headers had arrived
    // before the call was cut.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^网络加载错误code: 200 \n错误信息：请求超时\n.*")
                                                          + QRegularExpression::escape(api::app_search) + QLatin1Char('$')));
    request.download(api::app_search);
    QTRY_COMPARE(outcome.finishes(), 1);
    // Cut long before the whole reply could have come (a failure, and in
    // less than half its time, however busy the machine).
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(outcome.events, (QStringList{"fail:0", "finish"}));
    QCOMPARE(request.lastMessage(), QStringLiteral("网络连接超时，请检查网络后重试"));

    // File downloads may take longer than an API call.
    m_server.script(QStringLiteral("files/slow.jpg"), Reply::raw(200, "0123456789", "image/jpeg").withTrickle(100));
    QTemporaryDir target;
    QString url = m_server.rootUrl() + QStringLiteral("files/slow.jpg");
    // Passed empty and filled in by downloadFile() with the file name from the address; the
    // expected path below uses it.
    QString name;
    NetRequestObjecet file;
    Outcome fileOutcome(&file);
    file.downloadFile(target.path(), url, name);
    QTRY_COMPARE(fileOutcome.finishes(), 1);
    QCOMPARE(fileOutcome.events, (QStringList{"downloaded:" + target.filePath(name), "finish"}));
}

void TestNetRequest::redirectPageResendsOnce()
{
    m_server.script(QStringLiteral("app/search"), Reply::objectMoved(QStringLiteral("/app/followposts")));
    m_server.script(QStringLiteral("app/followposts"), Reply::envelope(200, 7));
    NetRequestObjecet request;
    Outcome outcome(&request);
    request.download(api::app_search, "a=1");
    // The first finish belongs to the redirect page, which counts as a failure with code 0. The
    // second belongs to the request sent to the new address.
    QTRY_COMPARE(outcome.finishes(), 2);
    QCOMPARE(outcome.events, (QStringList{"fail:0", "finish", "success", "finish"}));
    const auto resent = m_server.requestsTo(QStringLiteral("app/followposts"));
    QCOMPARE(resent.size(), 1);
    QCOMPARE(resent.first().method, QByteArray("POST"));
    // The second request is a POST again but without the form: "a=1" is not sent a second time.
    QVERIFY(resent.first().body.isEmpty());

    // A redirect page that leads back to itself is followed once, not forever.
    m_server.clearLog();
    m_server.script(QStringLiteral("app/search"), Reply::objectMoved(QStringLiteral("/app/search")));
    NetRequestObjecet loop;
    Outcome loopOutcome(&loop);
    loop.download(api::app_search);
    QTRY_COMPARE(loopOutcome.finishes(), 2);
    QVERIFY(testwaits::settle(&m_server));
    // The original request and one follow-up. The page that answers the follow-up is reported as a
    // failure instead of being followed again.
    QCOMPARE(m_server.requestsTo(QStringLiteral("app/search")).size(), 2);
    QCOMPARE(loopOutcome.events, (QStringList{"fail:0", "finish", "fail:0", "finish"}));
}

void TestNetRequest::redirectPageNeverLeavesServer()
{
    m_server.script(QStringLiteral("app/search"), Reply::objectMoved(QStringLiteral("http://evil.example/steal")));
    NetRequestObjecet request;
    Outcome outcome(&request);
    request.download(api::app_search);
    QTRY_COMPARE(outcome.finishes(), 1);
    QVERIFY(testwaits::settle(&m_server));
    // A request to the other host would not be in this server's log, but it would add a second
    // finish here. The list and the request count together show that nothing was followed.
    QCOMPARE(outcome.events, (QStringList{"fail:0", "finish"}));
    QCOMPARE(m_server.requestCount(), 1);
}

void TestNetRequest::bodyValuesArriveUnchanged()
{
    m_server.script(QStringLiteral("app/search"), Reply::envelope(200));
    // Each of these characters means something in a form body or needs escaping: a bare & would
    // start a new field, a + would be read as a space, and a % would begin an escape.
    const QString tricky = QStringLiteral("a&b=c%d+e f 朝阳区\"'");
    NetRequestObjecet request;
    Outcome outcome(&request);
    request.download(api::app_search, FormBody().add(QStringLiteral("name"), tricky).add(QStringLiteral("pageindex"), 1));
    QTRY_COMPARE(outcome.finishes(), 1);
    const auto logged = m_server.requestsTo(QStringLiteral("app/search"));
    QCOMPARE(logged.size(), 1);
    // Two fields in, two fields out. If the & in the value were not escaped, a third would appear.
    QCOMPARE(logged.first().form.size(), 2);
    QCOMPARE(logged.first().field(QStringLiteral("name")), tricky);
    QCOMPARE(logged.first().field(QStringLiteral("pageindex")), QStringLiteral("1"));
    QCOMPARE(logged.first().header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
}

void TestNetRequest::formFieldsInKeyOrder()
{
    m_server.script(QStringLiteral("app/search"), Reply::envelope(200));
    NetRequestObjecet request;
    Outcome outcome(&request);
    QMap<QString, QString> fields;
    // Inserted first but expected second: QMap iterates in key order, and the body follows it. The
    // & in the value must not split the field.
    fields.insert(QStringLiteral("z"), QStringLiteral("1&2"));
    fields.insert(QStringLiteral("a"), QStringLiteral("x"));
    request.downloadForm(api::app_search, fields);
    QTRY_COMPARE(outcome.finishes(), 1);
    const auto form = m_server.requestsTo(QStringLiteral("app/search")).first().form;
    QCOMPARE(form.size(), 2);
    QCOMPARE(form.at(0), qMakePair(QStringLiteral("a"), QStringLiteral("x")));
    QCOMPARE(form.at(1), qMakePair(QStringLiteral("z"), QStringLiteral("1&2")));
}

void TestNetRequest::cookiesOnlyAfterSignIn()
{
    m_server.script(QStringLiteral("app/search"), Reply::envelope(200));
    {
        // In its own block, so the first request is gone before the log is cleared and the second
        // is sent.
        NetRequestObjecet request;
        Outcome outcome(&request);
        request.download(api::app_search);
        QTRY_COMPARE(outcome.finishes(), 1);
    }
    QVERIFY(!m_server.requests().first().hasHeader("Cookie"));

    m_server.clearLog();
    const QList<QNetworkCookie> cookies{QNetworkCookie("_sn", "token123"), QNetworkCookie("pc_version", "2.2.0.0")};
    // This variant alone decides whether cookies are sent: loggedIn is false during the whole
    // test, and still both cookies arrive after this line.
    loginCookieHeader = QVariant::fromValue(cookies);
    NetRequestObjecet request;
    Outcome outcome(&request);
    request.download(api::app_search);
    QTRY_COMPARE(outcome.finishes(), 1);
    const auto logged = m_server.requests().first();
    QCOMPARE(logged.cookies.value(QStringLiteral("_sn")), QStringLiteral("token123"));
    QCOMPARE(logged.cookies.value(QStringLiteral("pc_version")), QStringLiteral("2.2.0.0"));
    QCOMPARE(logged.cookies.size(), 2);
}

void TestNetRequest::upload_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("shown");
    // The address of the stored file is taken from the envelope's message, not from its data.
    QTest::newRow("200") << Reply::envelope(200, QJsonValue(), QStringLiteral("http://files/a.jpg"))
                         << QStringList{"uploaded:http://files/a.jpg", "finish"} << QStringList();
    // Uploads alert differently from other calls. An empty 405 message still brings up a warning,
    // and the next two rows show a fixed error text where envelope() and networkFailures() expect
    // no alert.
    QTest::newRow("405 empty message") << Reply::envelope(405) << QStringList{"fail:405", "finish"}
                                       << QStringList{"warning:"};
    QTest::newRow("other code") << Reply::envelope(500, QJsonValue(), QStringLiteral("x"))
                                << QStringList{"fail:500", "finish"} << QStringList{"error:上传文件失败！"};
    QTest::newRow("http error") << Reply::raw(502, "bad gateway") << QStringList{"fail:0", "finish"}
                                << QStringList{"error:上传文件错误！"};
    // An expired login asks for a sign-in, as every other request does.
    QTest::newRow("login expired") << Reply::envelope(400, QJsonValue(), QStringLiteral("登录已失效，请重新登录"))
                                   << QStringList{"fail:400", "finish"}
                                   << QStringList{"relogin:登录已失效，请重新登录"};
}

void TestNetRequest::upload()
{
    QFETCH(Reply, reply);
    QFETCH(QStringList, events);
    QFETCH(QStringList, shown);
    RecordingRequestUi ui;
    loginCookieHeader = QVariant::fromValue(QList<QNetworkCookie>{QNetworkCookie("_sn", "t")});
    // Needed by the row with the expired login, since the prompt is shown only to someone signed
    // in.
    loggedIn = true;
    m_server.script(QStringLiteral("app/upphoto"), reply);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("房源 1.jpg"));
    // Content chosen to upset a careless multipart reader: line breaks around text that looks like
    // a boundary, then a NUL. The explicit length of 24 keeps the NUL and the byte after it, and
    // 70000 more bytes make the body large.
    const QByteArray bytes = QByteArray("\xFF\xD8\r\n--not-a-boundary\r\n\0\x01", 24) + QByteArray(70000, 'p');
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    NetRequestObjecet request;
    Outcome outcome(&request);
    QSignalSpy progress(&request, &NetRequestObjecet::fileUploadProgress);
    QMap<QString, QString> fields{{QStringLiteral("type"), QStringLiteral("1")},
                                  {QStringLiteral("houseid"), QStringLiteral("42 & 43")}};
    request.uploadFile(api::app_upphoto, path, fields);
    QTRY_COMPARE(outcome.finishes(), 1);
    QCOMPARE(outcome.events, events);
    QCOMPARE(ui.events, shown);
    QVERIFY(!progress.isEmpty());

    const auto logged = m_server.requestsTo(QStringLiteral("app/upphoto")).first();
    QVERIFY(logged.header("Content-Type").startsWith("multipart/form-data;boundary={"));
    QCOMPARE(logged.header("Accept-Types"), QByteArray("*/*"));
    QCOMPARE(logged.cookies.value(QStringLiteral("_sn")), QStringLiteral("t"));
    // The form fields come first, in key order, and the file is last: "houseid", "type", "file".
    QCOMPARE(logged.parts.size(), 3);
    QCOMPARE(logged.parts.at(0).name, QStringLiteral("houseid"));
    QCOMPARE(logged.parts.at(0).data, QByteArray("42 & 43"));
    QCOMPARE(logged.parts.at(1).name, QStringLiteral("type"));
    QCOMPARE(logged.parts.at(2).name, QStringLiteral("file"));
    QCOMPARE(logged.parts.at(2).filename, QStringLiteral("房源 1.jpg"));
    // The file part is sent without a content type of its own.
    QVERIFY(logged.parts.at(2).contentType.isEmpty());
    QCOMPARE(logged.parts.at(2).data, bytes);
}

void TestNetRequest::uploadOfMissingFileFailsAtOnce()
{
    RecordingRequestUi ui;
    NetRequestObjecet request;
    Outcome outcome(&request);
    request.uploadFile(api::app_upphoto, QStringLiteral("/no/such/file.jpg"));
    // Checked without waiting: both signals come inside uploadFile(). Nothing is sent to the
    // server and no alert is shown, unlike for an upload the server turns down.
    QCOMPARE(outcome.events, (QStringList{"fail:0", "finish"}));
    QVERIFY(ui.events.isEmpty());
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(m_server.requestCount(), 0);
}

void TestNetRequest::downloadWritesFileWhole()
{
    QTemporaryDir files;
    const QByteArray content(300000, 'z');
    {
        QFile f(files.filePath(QStringLiteral("pic.jpg")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    m_server.serveFiles(QStringLiteral("files"), files.path());
    loginCookieHeader = QVariant::fromValue(QList<QNetworkCookie>{QNetworkCookie("_sn", "secret")});

    QTemporaryDir target;
    // No scheme and stray spaces, as some stored addresses are.
    QString url = m_server.rootUrl().mid(7).replace(QStringLiteral("/"), QStringLiteral(" /")) + QStringLiteral("files/pic.jpg");
    QString name;
    NetRequestObjecet request;
    Outcome outcome(&request);
    request.downloadFile(target.path(), url, name);
    // Both arguments are changed before the call returns: name is taken from the end of the
    // address, and url gets its scheme and loses its spaces. Callers therefore have to pass
    // variables they can let change.
    QCOMPARE(name, QStringLiteral("pic.jpg"));
    QVERIFY(url.startsWith(QLatin1String("http://")) && !url.contains(QLatin1Char(' ')));
    QTRY_COMPARE(outcome.finishes(), 1);
    const QString path = target.filePath(QStringLiteral("pic.jpg"));
    QCOMPARE(outcome.events, (QStringList{"downloaded:" + path, "finish"}));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), content);
    // Downloads of files carry no login cookies.
    QVERIFY(!m_server.requests().first().hasHeader("Cookie"));
}

void TestNetRequest::downloadFailuresLeaveNoFile()
{
    m_server.script(QStringLiteral("files/missing.jpg"), Reply::raw(404, "no"));
    // Announced as a complete reply but cut off on the way, so some of the content arrives before
    // the failure. None of it may replace the file already there.
    Reply cut = Reply::raw(200, QByteArray(100000, 'c'), "image/jpeg");
    cut.truncate = true;
    m_server.script(QStringLiteral("files/cut.jpg"), cut);
    m_server.script(QStringLiteral("files/ok.jpg"), Reply::raw(200, "data", "image/jpeg"));
    QTemporaryDir target;

    // An earlier good copy survives a failed download of the same name.
    const QString keptPath = target.filePath(QStringLiteral("cut.jpg"));
    {
        QFile f(keptPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    struct Case { QString folder; QString file; QString name; };
    // The first three cases must fail: a 404, a cut body and a folder that does not exist. Only
    // the last, with a path given as its name, is expected to succeed.
    const QList<Case> cases{{target.path(), QStringLiteral("missing.jpg"), QString()},
                            {target.path(), QStringLiteral("cut.jpg"), QString()},
                            {target.filePath(QStringLiteral("no/such/folder")), QStringLiteral("ok.jpg"), QString()},
                            {target.path(), QStringLiteral("ok.jpg"), QStringLiteral("../../escape.jpg")}};
    for (const Case &c : cases) {
        // Copies for each round, because downloadFile() writes to both.
        QString url = m_server.rootUrl() + QStringLiteral("files/") + c.file;
        QString name = c.name;
        NetRequestObjecet request;
        Outcome outcome(&request);
        request.downloadFile(c.folder, url, name);
        QTRY_COMPARE(outcome.finishes(), 1);
        if (c.name.isEmpty()) {
            QCOMPARE(outcome.events, (QStringList{"fail:0", "finish"}));
        } else {
            // A hostile name stays inside the folder.
            QCOMPARE(name, QStringLiteral("_.._escape.jpg"));
            QCOMPARE(outcome.events, (QStringList{"downloaded:" + target.filePath(name), "finish"}));
        }
    }
    QVERIFY(!QFile::exists(target.filePath(QStringLiteral("missing.jpg"))));
    QFile kept(keptPath);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("old"));
    // The missing folder must not have been created along the way.
    QVERIFY(!QDir(target.filePath(QStringLiteral("no"))).exists());
    // The kept cut.jpg and the renamed _.._escape.jpg. The name came from "../../escape.jpg": its
    // leading dots are gone and each slash is an underscore.
    QCOMPARE(QDir(target.path()).entryList(QDir::Files).size(), 2);
}

void TestNetRequest::downloadOnlyFromTheWeb_data()
{
    // Addresses as a server could send them; each contains "http://" or
    // "https://", so none is given a scheme of the web.
    QTest::addColumn<QString>("address");
    // %1 becomes the path of a file that really exists and can be read, so a request that did open
    // local addresses would succeed and be noticed.
    QTest::newRow("local file") << "file://%1?http://";
    QTest::newRow("local file, upper case") << "FILE://%1#https://";
    QTest::newRow("program resource") << "qrc:/res/app.ico?http://";
    QTest::newRow("inline data") << "data:text/plain,secret?http://";
    QTest::newRow("ftp") << "ftp://127.0.0.1/secret.txt?https://";
}

void TestNetRequest::downloadOnlyFromTheWeb()
{
    QFETCH(QString, address);
    QTemporaryDir source;
    const QString secret = source.filePath(QStringLiteral("secret.txt"));
    {
        QFile f(secret);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("private");
    }
    QTemporaryDir target;
    // Only the file addresses have a place for the path. arg() on a text without one would log a
    // warning.
    QString url = address.contains(QLatin1String("%1")) ? address.arg(secret) : address;
    QString name = QStringLiteral("saved.txt");
    NetRequestObjecet request;
    Outcome outcome(&request);
    request.downloadFile(target.path(), url, name);
    QVERIFY(outcome.events.isEmpty());   // the outcome comes from the event loop
    QTRY_COMPARE(outcome.finishes(), 1);
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(outcome.events, (QStringList{"fail:0", "finish"}));
    QVERIFY(request.lastMessage().startsWith(QStringLiteral("网络加载错误code: 0 \n")));
    // Hidden files are listed too, so a temporary file left behind under a dotted name would also
    // be found.
    QVERIFY(QDir(target.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QCOMPARE(m_server.requestCount(), 0);
}

void TestNetRequest::rawRequestCarriesHeaderMap()
{
    m_server.script(QStringLiteral("app/search"), Reply::envelope(200, 1));
    // Cleared here and at the end, because init() does not touch this map.
    requestHeaderMap.clear();
    requestHeaderMap.insert(QStringLiteral("headerUserToken"), QStringLiteral("tok"));
    requestHeaderMap.insert(QStringLiteral("headerUserId"), QStringLiteral("12"));
    // Set to show that this way of sending ignores it: the login travels in the two headers, and
    // no Cookie header may appear.
    loginCookieHeader = QVariant::fromValue(QList<QNetworkCookie>{QNetworkCookie("_sn", "t")});
    NetRequestObjecet request;
    Outcome outcome(&request);
    request.downloadWithHeaders(api::app_search, {{QStringLiteral("q"), QStringLiteral("a b&c")}}, false, 1);
    QTRY_COMPARE(outcome.finishes(), 1);
    const auto logged = m_server.requests().first();
    QCOMPARE(logged.method, QByteArray("GET"));
    QCOMPARE(logged.header("headerUserToken"), QByteArray("tok"));
    QCOMPARE(logged.header("headerUserId"), QByteArray("12"));
    QVERIFY(!logged.hasHeader("Cookie"));
    // Decoded in full, the value is whole again; an unescaped & would have ended it after "a b".
    QCOMPARE(QUrlQuery(QString::fromUtf8(logged.query)).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded),
             QStringLiteral("a b&c"));

    NetRequestObjecet unknown;
    Outcome unknownOutcome(&unknown);
    // 3 is not a kind this call knows. It reports the failure before returning, which is why the
    // next line does not wait.
    unknown.downloadWithHeaders(api::app_search, {}, false, 3);
    QCOMPARE(unknownOutcome.events, (QStringList{"fail:0", "finish"}));
    requestHeaderMap.clear();
}

QTEST_MAIN(TestNetRequest)
// A test's "nothing more happens" rests on this count: a call is open from
// its send until its outcome was handled, whichever way it ends.
void TestNetRequest::callsCountAsOpenUntilHandled()
{
    requestTransferTimeoutMs = 300;
    // Restores the time-out on each way out, including the early return of a failed check.
    const auto restore = qScopeGuard([] { requestTransferTimeoutMs = 30000; });
    QTemporaryDir files;
    QVERIFY(QDir(files.path()).mkpath(QStringLiteral(".")));
    m_server.serveFiles(QStringLiteral("files"), files.path());
    {
        QFile picture(files.filePath(QStringLiteral("p.jpg")));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write(QByteArray(1000, 'p'));
    }
    Reply silent;
    silent.noAnswer = true;
    // One way for a call to end. The name labels a failed check, and send starts the call on a new
    // request object. A way must leave exactly one call open when it returns.
    struct Way
    {
        const char *name;
        std::function<void(NetRequestObjecet &)> send;
    };
    const QList<Way> ways{
        {"answered", [](NetRequestObjecet &r) { r.download(api::app_search); }},
        {"read on a worker",
         [](NetRequestObjecet &r) {
             r.parseRepliesInBackground();
             r.download(api::app_search);
         }},
        {"refused", [this](NetRequestObjecet &r) {
             // Scripted inside the lambda, just before its own send, so the special reply goes to
             // this call. The others get the standing reply set before the loop.
             m_server.scriptOnce(QStringLiteral("app/search"), Reply::envelope(405, QJsonValue(), QStringLiteral("不行")));
             // No RecordingRequestUi exists in this test, so the alert for the 405 is turned off.
             r.disableAlerts();
             r.download(api::app_search);
         }},
        {"server error", [this](NetRequestObjecet &r) {
             m_server.scriptOnce(QStringLiteral("app/search"), Reply::raw(500, "down"));
             r.download(api::app_search);
         }},
        {"silent", [this, silent](NetRequestObjecet &r) {
             m_server.scriptOnce(QStringLiteral("app/search"), silent);
             r.download(api::app_search);
         }},
        {"file", [this, &files](NetRequestObjecet &r) {
             QString url = m_server.rootUrl() + QStringLiteral("files/p.jpg");
             QString name;
             r.downloadFile(files.path() + QStringLiteral("/copy"), url, name);
         }},
    };
    m_server.script(QStringLiteral("app/search"), Reply::envelope(200, QJsonArray{1, 2}));
    // Covers one warning, that of the silent way. The silent call further down is deleted before
    // its time-out and logs none.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("请求超时")));
    for (const Way &way : ways) {
        // Measured anew for each way; the checks compare with this value and do not assume it is
        // zero.
        const int before = opencalls::count();
        auto request = std::make_unique<NetRequestObjecet>();
        Outcome outcome(request.get());
        // Stays -1 if the slot never runs, which no expected count can equal.
        int openAtFinish = -1;
        connect(request.get(), &NetRequestObjecet::loadFinish, this, [&] { openAtFinish = opencalls::count(); });
        way.send(*request);
        QVERIFY2(opencalls::count() == before + 1, way.name);
        QTRY_VERIFY2(outcome.finishes() == 1, way.name);
        // Still open while its outcome is being handled: a page's slot that
        // reads it counts as part of the call.
        QVERIFY2(openAtFinish == before + 1, way.name);
        // The count falls only after the loadFinish slots have returned, perhaps in a later turn
        // of the event loop, so this check waits where the one on openAtFinish does not.
        QTRY_VERIFY2(opencalls::count() == before, way.name);
    }
    // A request deleted while its call is out closes the call too.
    m_server.scriptOnce(QStringLiteral("app/search"), silent);
    const int before = opencalls::count();
    auto dropped = std::make_unique<NetRequestObjecet>();
    dropped->download(api::app_search);
    QCOMPARE(opencalls::count(), before + 1);
    // Nothing can report the outcome any more, yet the count must go down. Otherwise whoever waits
    // for it to fall would wait for ever.
    dropped.reset();
    QTRY_COMPARE(opencalls::count(), before);
    m_server.clearScripts();
}

#include "tst_netrequest.moc"
