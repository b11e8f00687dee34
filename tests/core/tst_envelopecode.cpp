#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "core/HttpRequestObject.h"
#include "core/NetRequestObjecet.h"
#include "standin/server/ReplySpellings.h"
#include "standin/server/StandinServer.h"

#include <QtTest>

using standin::Reply;

// The reply envelope is read one way for every call, signed in or not: its
// code is a JSON number holding a whole number, anything else counts as 0;
// its message is a JSON string, anything else is no message. The lenient
// readers of spelled values are for the records inside data, never for the
// envelope: a code "200" sent as text is no success.
class TestEnvelopeCode : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    // QtTest pairs a test with its table by the "_data" suffix; both tables forward to
    // envelopes(), so a row added there is run through both request classes.
    void pageCalls_data() { envelopes(); }
    void pageCalls();
    void signInCalls_data() { envelopes(); }
    void signInCalls();
    void spelledRepliesKeepTheEnvelope();

private:
    // Kept out of the slots, since QtTest would run a private slot as a test of its own.
    static void envelopes();
    standin::StandinServer m_server;
    TempAppRoot m_root;
};

void TestEnvelopeCode::initTestCase()
{
    // The server has to be listening before its root address is handed to the api paths.
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
}

void TestEnvelopeCode::init()
{
    m_server.clearScripts();
    m_server.clearLog();
    // Both cookie variables are globals that outlive a request object, so they are emptied here to
    // keep one row from reaching the next.
    loginCookieHeader = QVariant();
    loginCookies.clear();
}

void TestEnvelopeCode::envelopes()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");         // what the envelope counts as
    QTest::addColumn<QString>("message");  // what it counts as its message
    // The cells must follow the column order and types; QtTest stores a plain literal such as "x"
    // as a QString, which fits the message column.
    QTest::newRow("200 number") << QByteArray(R"({"code":200,"data":1,"message":"x"})") << 200 << "x";
    QTest::newRow("200 text") << QByteArray(R"({"code":"200","data":1,"message":"x"})") << 0 << "x";
    QTest::newRow("405 number") << QByteArray(R"({"code":405,"message":"x"})") << 405 << "x";
    QTest::newRow("405 text") << QByteArray(R"({"code":"405","message":"x"})") << 0 << "x";
    QTest::newRow("403 number") << QByteArray(R"({"code":403,"message":"x"})") << 403 << "x";
    QTest::newRow("403 text") << QByteArray(R"({"code":"403","message":"x"})") << 0 << "x";
    QTest::newRow("200.0") << QByteArray(R"({"code":200.0,"data":1,"message":"x"})") << 200 << "x";
    // A fraction is not cut down to 200: 200.5 counts as 0, while 200.0 above is whole and counts
    // as 200.
    QTest::newRow("200.5") << QByteArray(R"({"code":200.5,"data":1,"message":"x"})") << 0 << "x";
    QTest::newRow("code missing") << QByteArray(R"({"data":1,"message":"x"})") << 0 << "x";
    QTest::newRow("code null") << QByteArray(R"({"code":null,"data":1,"message":"x"})") << 0 << "x";
    QTest::newRow("code true") << QByteArray(R"({"code":true,"data":1,"message":"x"})") << 0 << "x";
    // The two members are judged apart: the code stays 405 though the message is dropped, so
    // pageCalls expects "fail:405" and no warning.
    QTest::newRow("405 message a number") << QByteArray(R"({"code":405,"message":7})") << 405 << "";
}

void TestEnvelopeCode::pageCalls()
{
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    QFETCH(QString, message);
    RecordingRequestUi ui;
    m_server.script(QStringLiteral("app/search"), Reply::raw(200, body, "application/json"));
    NetRequestObjecet request;
    QStringList events;
    connect(&request, &NetRequestObjecet::loadSuccess, this, [&](const QJsonValue &) { events << "success"; });
    connect(&request, &NetRequestObjecet::loadFail, this, [&](int c) { events << QStringLiteral("fail:%1").arg(c); });
    connect(&request, &NetRequestObjecet::loadFinish, this, [&] { events << "finish"; });
    request.download(api::app_search, FormBody().add(QStringLiteral("k"), QStringLiteral("v")));
    QTRY_VERIFY(events.contains(QLatin1String("finish")));
    QVERIFY(testwaits::settle(&m_server));
    // The order counts too, with the outcome before "finish". The row "405 text" counts as 0 and
    // so expects "fail:0", "finish".
    QCOMPARE(events, QStringList({code == 200 ? QStringLiteral("success") : QStringLiteral("fail:%1").arg(code),
                                  QStringLiteral("finish")}));
    QCOMPARE(request.lastMessage(), message);
    // Only a refusal with a message is shown.
    QCOMPARE(ui.events, code == 405 && !message.isEmpty() ? QStringList{"warning:" + message} : QStringList());
}

void TestEnvelopeCode::signInCalls()
{
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    QFETCH(QString, message);
    RecordingRequestUi ui;
    m_server.script(QStringLiteral("userinfo/signin"), Reply::raw(200, body, "application/json"));
    HttpRequestObject request;
    QStringList events;
    connect(&request, &HttpRequestObject::loadSuccess, this, [&](const QJsonValue &) { events << "success"; });
    connect(&request, &HttpRequestObject::loadFail, this, [&](const QString &m) { events << "fail:" + m; });
    connect(&request, &HttpRequestObject::loginLimit, this, [&](const QString &m) { events << "limit:" + m; });
    request.post(api::userinfo_signin, FormBody().add(QStringLiteral("phone"), QStringLiteral("13800138000")));
    QTRY_COMPARE(events.size(), 1);
    QVERIFY(testwaits::settle(&m_server));
    // On this path 403 has a signal of its own, loginLimit; in pageCalls the same body is a plain
    // "fail:403".
    const QString expected = code == 200 ? QStringLiteral("success")
                             : code == 403 ? QStringLiteral("limit:") + message
                                           : QStringLiteral("fail:") + message;
    QCOMPARE(events, QStringList{expected});
}

// The stand-in's spellings (and so "--spell") touch data alone: a code spelt
// as text would fail every call.
void TestEnvelopeCode::spelledRepliesKeepTheEnvelope()
{
    const QByteArray plain = R"({"code":200,"data":{"n":1,"f":true,"l":[1,2]},"message":"m"})";
    for (const standin::spelling::Spelling spelling : standin::spelling::allSpellings()) {
        const QJsonObject spelt = QJsonDocument::fromJson(standin::spelling::speltBody(spelling, plain)).object();
        // Without this check a spelling that changed nothing would pass the two comparisons below.
        QVERIFY2(spelt.value("data") != QJsonDocument::fromJson(plain).object().value("data"),
                 standin::spelling::spellingName(spelling));
        // QJsonValue compares type as well as content, so a code turned into the text "200" would
        // fail here.
        QCOMPARE(spelt.value("code"), QJsonValue(200));
        QCOMPARE(spelt.value("message"), QJsonValue("m"));
    }
}

QTEST_MAIN(TestEnvelopeCode)
#include "tst_envelopecode.moc"
