#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/ConfigStore.h"
#include "core/FormBody.h"
#include "core/HttpRequestObject.h"
#include "core/NetRequestObjecet.h"
#include "standin/server/StandinServer.h"

#include <QtTest>

using standin::Reply;
// Lets a Reply be a column of the test table and be fetched by QFETCH; the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(standin::Reply)

namespace {
// Turns the three outcome signals into one ordered list of texts, so that a test can check in one
// comparison both which signal came and that no other did. It is the context object of its
// connections, and they end with it.
class Outcome : public QObject
{
public:
    explicit Outcome(HttpRequestObject *request)
    {
        connect(request, &HttpRequestObject::loadSuccess, this, [this](const QJsonValue &v) {
            data = v;
            events << QStringLiteral("success");
        });
        connect(request, &HttpRequestObject::loadFail, this,
                [this](const QString &m) { events << QStringLiteral("fail:") + m; });
        connect(request, &HttpRequestObject::loginLimit, this,
                [this](const QString &m) { events << QStringLiteral("limit:") + m; });
    }
    QStringList events;
    QJsonValue data;
};
}

class TestHttpRequest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void replies_data();
    void replies();
    void signInCookiesTravelOnEveryLaterRequest();
    void signInWithoutCookiesKeepsVersionCookie();
    void otherPathsLeaveCookiesAlone();
    void silentWhenReportingIsOff();
    void clientCodeStored();
    void tricklingReplyEndsAtDeadline();

private:
    void signIn(const Reply &reply);
    standin::StandinServer m_server;
    TempAppRoot m_root;
};

void TestHttpRequest::initTestCase()
{
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
}

void TestHttpRequest::init()
{
    m_server.clearScripts();
    m_server.clearLog();
    loginCookieHeader = QVariant();
    loginCookies.clear();
    // tricklingReplyEndsAtDeadline shortens this global; without the reset its 600 ms would hold
    // for whatever runs after it.
    requestDeadlineMs = 60000;
}

// "events" is what the request emits, "shown" what the request UI is told. In these rows a success
// hides the busy indicator unless keepBusy is set, a failure hides it even then, and a 403 leaves
// it alone.
void TestHttpRequest::replies_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<bool>("keepBusy");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("200") << Reply::envelope(200, QJsonObject{{"a", 1}}) << false << QStringList{"success"}
                         << QStringList{"hideBusy"};
    QTest::newRow("200 keep busy") << Reply::envelope(200, 1) << true << QStringList{"success"} << QStringList();
    QTest::newRow("403 limit") << Reply::envelope(403, QJsonValue(), QStringLiteral("登录设备超限")) << false
                               << QStringList{"limit:登录设备超限"} << QStringList();
    QTest::newRow("other code keep busy") << Reply::envelope(405, QJsonValue(), QStringLiteral("密码错误")) << true
                                          << QStringList{"fail:密码错误"} << QStringList{"hideBusy"};
    QTest::newRow("200 as text") << Reply::raw(200, R"({"code":"200","data":{"a":1}})", "application/json") << false
                                 << QStringList{"fail:"} << QStringList{"hideBusy"};
    // The code " 405 " is text and gives no number, but the message is a proper string and still
    // reaches loadFail.
    QTest::newRow("code and message as text") << Reply::raw(200, R"({"code":" 405 ","message":"密码错误"})", "application/json")
                                              << false << QStringList{"fail:密码错误"} << QStringList{"hideBusy"};
    QTest::newRow("code no number") << Reply::raw(200, R"({"code":"200号","message":"x"})", "application/json")
                                    << false << QStringList{"fail:x"} << QStringList{"hideBusy"};
    QTest::newRow("not json") << Reply::raw(200, "oops") << false << QStringList{"fail:"} << QStringList{"hideBusy"};
    // Here the message is made from the HTTP status, 503, and the body "down" is not used.
    QTest::newRow("http error") << Reply::raw(503, "down") << false << QStringList{"fail:网络连接错误(503)"}
                                << QStringList{"hideBusy"};
}

void TestHttpRequest::replies()
{
    QFETCH(Reply, reply);
    QFETCH(bool, keepBusy);
    QFETCH(QStringList, events);
    QFETCH(QStringList, shown);
    RecordingRequestUi ui;
    m_server.script(QStringLiteral("userinfo/signin"), reply);
    HttpRequestObject request;
    request.setKeepBusyIndicator(keepBusy);
    Outcome outcome(&request);
    request.post(api::userinfo_signin, FormBody().add(QStringLiteral("phone"), QStringLiteral("13800138000")));
    QTRY_COMPARE(outcome.events.size(), 1);
    // The wait above ends at the first signal; settling before the comparisons gives a second one
    // the chance to show up in the lists.
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(outcome.events, events);
    QCOMPARE(ui.events, shown);
}

void TestHttpRequest::signIn(const Reply &reply)
{
    m_server.script(QStringLiteral("userinfo/signin"), reply);
    HttpRequestObject request;
    Outcome outcome(&request);
    // The password holds "&" and "=", the separators of a form body. Sent unescaped, "p&w=d" would
    // split into a password "p" and a field "w".
    request.post(api::userinfo_signin,
                 FormBody().add(QStringLiteral("phone"), QStringLiteral("13800138000")).add(QStringLiteral("password"), QStringLiteral("p&w=d")));
    QTRY_COMPARE(outcome.events.size(), 1);
}

void TestHttpRequest::signInCookiesTravelOnEveryLaterRequest()
{
    signIn(Reply::envelope(200, QJsonObject()).withCookie("_sn=abc123; Path=/; HttpOnly").withCookie("uid=7; Path=/"));
    // Cookies start empty in init(), so the sign-in itself goes out with none; those of its reply
    // serve later requests only.
    QVERIFY(!m_server.requests().first().hasHeader("Cookie"));
    QCOMPARE(m_server.requests().first().field(QStringLiteral("password")), QStringLiteral("p&w=d"));
    // Two cookies from the reply and the program's own pc_version, which is added last.
    QCOMPARE(loginCookies.size(), 3);
    QCOMPARE(loginCookies.last().name(), QByteArray("pc_version"));
    QCOMPARE(loginCookies.last().value(), programVersion.toUtf8());

    m_server.script(QStringLiteral("app/search"), Reply::envelope(200));
    for (int i = 0; i < 2; ++i) {
        // A new object for each round shows that the cookies come from the shared globals and not
        // from the request that signed in.
        NetRequestObjecet request;
        QSignalSpy finished(&request, &NetRequestObjecet::loadFinish);
        request.download(api::app_search);
        QTRY_COMPARE(finished.count(), 1);
    }
    const auto later = m_server.requestsTo(QStringLiteral("app/search"));
    QCOMPARE(later.size(), 2);
    for (const auto &r : later) {
        QCOMPARE(r.cookies.value(QStringLiteral("_sn")), QStringLiteral("abc123"));
        QCOMPARE(r.cookies.value(QStringLiteral("uid")), QStringLiteral("7"));
        // The version is spelled out here, while the check above compares with programVersion;
        // when that value changes, this literal has to follow.
        QCOMPARE(r.cookies.value(QStringLiteral("pc_version")), QStringLiteral("2.2.0.0"));
    }

    // A failed sign-in replaces them too.
    signIn(Reply::envelope(405, QJsonValue(), QStringLiteral("密码错误")));
    // The reply brought no cookies, so the count falls from 3 to 1, as after any sign-in reply
    // without them.
    QCOMPARE(loginCookies.size(), 1);
}

void TestHttpRequest::signInWithoutCookiesKeepsVersionCookie()
{
    signIn(Reply::envelope(200));
    QCOMPARE(loginCookies.size(), 1);
    QCOMPARE(loginCookies.first().name(), QByteArray("pc_version"));
    QVERIFY(loginCookieHeader.isValid());
}

// The register reply does set a cookie, yet both globals stay as init() left them: only the
// sign-in path stores cookies here.
void TestHttpRequest::otherPathsLeaveCookiesAlone()
{
    m_server.script(QStringLiteral("userinfo/register"), Reply::envelope(200).withCookie("_sn=zzz"));
    HttpRequestObject request;
    Outcome outcome(&request);
    request.post(api::userinfo_register, QByteArray());
    QTRY_COMPARE(outcome.events.size(), 1);
    QVERIFY(loginCookies.isEmpty());
    QVERIFY(!loginCookieHeader.isValid());
}

void TestHttpRequest::silentWhenReportingIsOff()
{
    RecordingRequestUi ui;
    m_server.script(QStringLiteral("userinfo/getphonecode"), Reply::envelope(200));
    m_server.script(QStringLiteral("userinfo/newPassword"), Reply::raw(500, "x"));
    HttpRequestObject request;
    request.setReportNetError(false);
    Outcome outcome(&request);
    request.post(api::userinfo_getphonecode, QByteArray());
    request.post(api::userinfo_newPassword, QByteArray());
    // No signal is expected, so there is none to wait for. The test waits until both posts have
    // reached the server, then settles so that the replies can be handled before the lists are
    // checked.
    QTRY_COMPARE(m_server.requestCount(), 2);
    QVERIFY(testwaits::settle(&m_server));
    // With reporting off even the 200 reply emits nothing, not only the failed one.
    QVERIFY(outcome.events.isEmpty());
    // The network failure still hides the busy indicator; the 200 reply leaves it.
    QCOMPARE(ui.events, QStringList{"hideBusy"});
}

void TestHttpRequest::clientCodeStored()
{
    // "clientcode" stands beside "data" in the envelope, not inside it, so the body is built by
    // hand.
    QJsonObject body{{"code", 200}, {"data", QJsonValue()}, {"clientcode", "DEV-42"}};
    signIn(Reply::raw(200, QJsonDocument(body).toJson(), "application/json"));
    QCOMPARE(readConfig(deviceIdCodeKey), QStringLiteral("DEV-42"));
    // Writing a value other than "DEV-42" lets the last check tell a store left alone from one
    // written again; a reply without a client code must not clear it.
    writeConfig(deviceIdCodeKey, QStringLiteral("kept"));
    signIn(Reply::envelope(200));
    QCOMPARE(readConfig(deviceIdCodeKey), QStringLiteral("kept"));
}

void TestHttpRequest::tricklingReplyEndsAtDeadline()
{
    // Must be set before the post, and lies well below the five seconds QTRY_COMPARE waits by
    // default.
    requestDeadlineMs = 600;
    m_server.script(QStringLiteral("userinfo/signin"), Reply::envelope(200, QString(200, QLatin1Char('x'))).withTrickle(100));
    HttpRequestObject request;
    Outcome outcome(&request);
    request.post(api::userinfo_signin, FormBody().add(QStringLiteral("phone"), QStringLiteral("13800138000")));
    QTRY_COMPARE(outcome.events.size(), 1);
    // A reply that never ends in time is a timeout, whatever status it began with.
    QCOMPARE(outcome.events, QStringList{QStringLiteral("fail:网络连接超时，请检查网络后重试")});
    // A sign-in that timed out stores nothing, not even pc_version, unlike one answered with code
    // 405, which leaves one cookie.
    QVERIFY(loginCookies.isEmpty());
}

QTEST_MAIN(TestHttpRequest)
#include "tst_httprequest.moc"
