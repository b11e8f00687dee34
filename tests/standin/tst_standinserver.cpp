/*
 * Runs StandinServer inside the test process and talks to it with real HTTP requests over the
 * loopback address. Each test sets up scripts, handlers or a served folder, sends requests, and
 * then compares the answer that came back with what was set up, and often the request as the
 * server logged it. call() waits for its answer, while send() returns at once for tests that need
 * a request still in flight. rawGet() goes round Qt's HTTP layer where the bytes on the wire
 * matter. Paths are given without a leading slash, because the server's root address ends in one.
 */
#include "tests/support/TestSupport.h"

#include "standin/server/StandinServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <memory>
#include <vector>

using standin::Reply;
using standin::Request;
using standin::StandinServer;

// Lets a Reply be a column of a data table, for addColumn<Reply>() and QFETCH. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(standin::Reply)

namespace {

using RawHeaders = QList<QPair<QByteArray, QByteArray>>;

// What call() saw when its wait ended. The values are copies, but the reply pointer is good only
// as long as the manager that sent the request.
struct Answer
{
    bool finished = false;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    // Stays 0 when no HTTP answer came at all, as with a refused connection.
    int status = 0;
    QByteArray body;
    QNetworkReply *reply = nullptr;   // owned by its manager

    // Gives -1 for a body that is no JSON object or has no numeric code, so it cannot be taken for
    // a code the tests use.
    int envelopeCode() const { return QJsonDocument::fromJson(body).object().value("code").toInt(-1); }
};

QByteArray formEncoded(const QString &text)
{
    // Escapes the characters that mean something in a form: & becomes %26, = becomes %3D, +
    // becomes %2B and % becomes %25. A space becomes %20, not a plus.
    return QUrl::toPercentEncoding(text);
}

// The bytes of a GET as they come over the wire, until the server closes.
QByteArray rawGet(int port, const QByteArray &path)
{
    // The socket is driven by blocking waits instead of the event loop, so this needs a server
    // that answers from a thread other than the caller's.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    if (!socket.waitForConnected(5000))
        return QByteArray();
    // "Connection: close" asks the server to hang up after the answer. On a kept-alive connection
    // the loop below would run until its 20 seconds are over.
    socket.write("GET /" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray bytes;
    QElapsedTimer clock;
    clock.start();
    while (socket.state() == QAbstractSocket::ConnectedState && clock.elapsed() < 20000) {
        socket.waitForReadyRead(100);
        bytes += socket.readAll();
    }
    // Bytes that arrived together with the close are still in the buffer when the loop ends.
    return bytes + socket.readAll();
}

} // namespace

// Qt Test runs init() and cleanup() around each test slot and each data row, so no test sees the
// scripts, log or cookies of another.
class TestStandinServer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsOnAFreePortAndStops();
    void formFieldsDecodeInBodyOrder_data();
    void formFieldsDecodeInBodyOrder();
    void multipartPartsKeepTheirBytes();
    void fieldsARouteLeftUnreadAreNamed_data();
    void fieldsARouteLeftUnreadAreNamed();
    void nulInAFieldIsRefusedBeforeTheHandler_data();
    void nulInAFieldIsRefusedBeforeTheHandler();
    void cookiesTravelBothWays();
    void repliesFollowScriptsHandlersAndFallback();
    void envelopeIsCompactJson_data();
    void envelopeIsCompactJson();
    void objectMovedPageCarriesTheTarget();
    void delayedReplyLetsOthersPass();
    void heldAnswersWaitForTheirRelease();
    void truncatedReplyIsANetworkError();
    void framingOfTheBody_data();
    void framingOfTheBody();
    void unansweredRequestsDoNotHoldStop();
    void servedFilesStayInsideTheFolder_data();
    void servedFilesStayInsideTheFolder();
    void keptAliveConnectionServesSequentialRequests();

private:
    QNetworkReply *send(QNetworkAccessManager &nam, const QByteArray &method, const QString &path,
                        const QByteArray &body = QByteArray(), const RawHeaders &headers = {});
    Answer call(QNetworkAccessManager &nam, const QByteArray &method, const QString &path,
                const QByteArray &body = QByteArray(), const RawHeaders &headers = {});
    // Goes through the shared manager, so cookies and the open connection carry over from one post
    // to the next within a test.
    Answer post(const QString &path, const QByteArray &body) { return call(*m_nam, "POST", path, body); }

    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<StandinServer> m_server;
    // Owns the replies sent through it; pointers from send() and in an Answer end with it.
    std::unique_ptr<QNetworkAccessManager> m_nam;
};

void TestStandinServer::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_server = std::make_unique<StandinServer>();
    // Without arguments the server picks a free port, which the tests read back from it. If this
    // check fails, Qt Test skips the test itself, so the manager left null is not used.
    QVERIFY(m_server->start());
    m_nam = std::make_unique<QNetworkAccessManager>();
    // A proxy set for the system must not get between the test and the loopback address.
    m_nam->setProxy(QNetworkProxy::NoProxy);
}

void TestStandinServer::cleanup()
{
    // The client side goes first and takes its replies along, then the server, and last the folder
    // either might still have used.
    m_nam.reset();
    m_server.reset();
    m_root.reset();
}

QNetworkReply *TestStandinServer::send(QNetworkAccessManager &nam, const QByteArray &method,
                                       const QString &path, const QByteArray &body,
                                       const RawHeaders &headers)
{
    QNetworkRequest request(QUrl(m_server->rootUrl() + path));
    // Redirects are not followed, so a test sees the 302 itself and not the page it points to.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    // Applied after the default form type, so a Content-Type given by the caller replaces it, as
    // the multipart tests need.
    for (const auto &header : headers)
        request.setRawHeader(header.first, header.second);
    // GET and DELETE drop the body argument.
    if (method == "GET")
        return nam.get(request);
    if (method == "POST")
        return nam.post(request, body);
    if (method == "PUT")
        return nam.put(request, body);
    if (method == "DELETE")
        return nam.deleteResource(request);
    return nam.sendCustomRequest(request, method, body);
}

Answer TestStandinServer::call(QNetworkAccessManager &nam, const QByteArray &method,
                               const QString &path, const QByteArray &body,
                               const RawHeaders &headers)
{
    Answer answer;
    answer.reply = send(nam, method, path, body, headers);
    QSignalSpy finished(answer.reply, &QNetworkReply::finished);
    // The wait runs the event loop and ends with the signal. A reply that is already finished
    // would not signal again, hence the check before it. After 20 seconds without an end, finished
    // is false and the other values show only what had come so far.
    answer.finished = answer.reply->isFinished() || finished.wait(20000);
    answer.error = answer.reply->error();
    answer.status = answer.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // This empties the reply, so later reads must use the copy in body; headers and attributes can
    // still be read from the reply.
    answer.body = answer.reply->readAll();
    return answer;
}

void TestStandinServer::startsOnAFreePortAndStops()
{
    const int port = m_server->port();
    QVERIFY(port > 0);
    QCOMPARE(m_server->rootUrl(), QStringLiteral("http://127.0.0.1:%1/").arg(port));

    StandinServer other;
    // A port already in use makes start() return false, and the same object can then still be
    // started on a free one.
    QVERIFY(!other.start(QStringLiteral("127.0.0.1"), port));
    QVERIFY(other.start());
    QVERIFY(other.port() != port);

    // A server without any route answers 404, which shows that it is up and reached.
    QCOMPARE(post("app/ping", "a=1").status, 404);
    m_server->stop();
    const Answer refused = post("app/ping", "a=1");
    QVERIFY(refused.finished);
    QCOMPARE(refused.error, QNetworkReply::ConnectionRefusedError);

    // The port is free again as soon as stop() returns, and a stopped server can be started once
    // more.
    QVERIFY(m_server->start(QStringLiteral("127.0.0.1"), port));
    QCOMPARE(m_server->port(), port);
    m_server->script("app/ping", Reply::envelope(200, QStringLiteral("pong")));
    // The keys come out as code, data, message because QJsonObject keeps them sorted.
    QCOMPARE(post("app/ping", "a=1").body, QByteArray(R"({"code":200,"data":"pong","message":""})"));
}

void TestStandinServer::formFieldsDecodeInBodyOrder_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("fields");   // name, value, name, value ...

    // Sent as a=1%262&b=x%3Dy. The body must be split before it is decoded, or a would be cut to 1
    // and a field named 2 would appear.
    QTest::newRow("ampersand and equals inside values")
        << QByteArray("a=" + formEncoded("1&2") + "&b=" + formEncoded("x=y"))
        << QStringList{"a", "1&2", "b", "x=y"};
    // 1+1 travels as 1%2B1. Pluses must become spaces before the percent codes are decoded, or
    // this one would turn into a space as well.
    QTest::newRow("percent and encoded plus")
        << QByteArray("p=" + formEncoded("100%") + "&q=" + formEncoded("1+1"))
        << QStringList{"p", "100%", "q", "1+1"};
    QTest::newRow("spaces as plus and as %20")
        << QByteArray("s=two+words%20here&t=+") << QStringList{"s", "two words here", "t", " "};
    QTest::newRow("chinese keys and values")
        << QByteArray(formEncoded("区域") + "=" + formEncoded("朝阳区 两居室"))
        << QStringList{"区域", "朝阳区 两居室"};
    // Neither sorted nor merged: a map would lose the order and one of the two values of z.
    QTest::newRow("order and repeats kept")
        << QByteArray("z=1&a=2&z=3") << QStringList{"z", "1", "a", "2", "z", "3"};
    // Empty pieces between ampersands are dropped, a name without an equals sign gets an empty
    // value, and %zz stays as it is because it is no hex code.
    QTest::newRow("bare name, empty value, stray ampersands")
        << QByteArray("&flag&k=&&m=%zz") << QStringList{"flag", "", "k", "", "m", "%zz"};
}

void TestStandinServer::formFieldsDecodeInBodyOrder()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, fields);

    m_server->script("app/form", Reply::envelope(200));
    QCOMPARE(post("app/form", body).status, 200);

    const QList<Request> requests = m_server->requestsTo("app/form");
    QCOMPARE(requests.size(), 1);
    const Request &request = requests.first();
    QCOMPARE(request.method, QByteArray("POST"));
    // The log keeps the raw body next to the decoded fields.
    QCOMPARE(request.body, body);
    QStringList received;
    for (const auto &field : request.form)
        received << field.first << field.second;
    QCOMPARE(received, fields);
    // With a repeated name field() gives the first value: for z=1&a=2&z=3 that is 1.
    QCOMPARE(request.field(fields.at(0)), fields.at(1));
}

void TestStandinServer::multipartPartsKeepTheirBytes()
{
    // Built the way the client builds uploads: brace-wrapped boundary, no
    // Content-Type lines; one extra part carries one to check it is read.
    const QByteArray boundary = QUuid::createUuid().toByteArray();
    const QByteArray fileBytes = QByteArray::fromHex("89504e470d0a1a0a000d0a2d2dfffe0d0a00");
    QByteArray body;
    // Appends one text part to the body. The line break after the value belongs to the next
    // delimiter, not to the value.
    const auto field = [&](const QByteArray &name, const QByteArray &value) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name
                + "\"\r\n\r\n" + value + "\r\n";
    };
    field("city", QStringLiteral("北京").toUtf8());
    // Holds the separators of a form and a line break, none of which may end the part; only a line
    // break followed by the dashes and the boundary does.
    field("note", "a&b=c\r\nsecond line");
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"meta\"\r\n"
            "Content-Type: application/json\r\n\r\n{}\r\n";
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\""
            + QStringLiteral("照片 1.png").toUtf8() + "\"\r\n\r\n" + fileBytes + "\r\n";
    // The two dashes after the boundary mark the end of the last part.
    body += "--" + boundary + "--\r\n";

    m_server->script("app/upload", Reply::envelope(200, QJsonValue(), "http://img/1.png"));
    const Answer answer = call(*m_nam, "POST", "app/upload", body,
                               {{"Content-Type", "multipart/form-data;boundary=" + boundary},
                                {"Accept-Types", "*/*"}});
    QCOMPARE(answer.status, 200);

    // value(0) gives an empty Request when nothing was logged, so the comparisons below fail
    // instead of reading past the list.
    const Request request = m_server->requestsTo("app/upload").value(0);
    QCOMPARE(request.body, body);
    // Sent as Accept-Types and asked for in lower case: header names are matched without regard to
    // case.
    QCOMPARE(request.header("accept-types"), QByteArray("*/*"));
    // A multipart body fills parts and leaves form empty, yet field() below finds the text parts
    // too.
    QVERIFY(request.form.isEmpty());
    QCOMPARE(request.parts.size(), 4);
    const QStringList names{request.parts[0].name, request.parts[1].name, request.parts[2].name,
                            request.parts[3].name};
    QCOMPARE(names, (QStringList{"city", "note", "meta", "file"}));
    QCOMPARE(request.field("city"), QStringLiteral("北京"));
    QCOMPARE(request.parts[1].data, QByteArray("a&b=c\r\nsecond line"));
    QVERIFY(request.parts[0].contentType.isEmpty());
    QCOMPARE(request.parts[2].contentType, QByteArray("application/json"));
    QCOMPARE(request.parts[3].filename, QStringLiteral("照片 1.png"));
    QVERIFY(request.parts[3].contentType.isEmpty());
    QCOMPARE(request.parts[3].data, fileBytes);
}

void TestStandinServer::fieldsARouteLeftUnreadAreNamed_data()
{
    QTest::addColumn<QString>("target");      // path and query
    QTest::addColumn<QByteArray>("body");
    // What the route does: "field:x", "has:x", "query:x", "passed:x" (read by
    // the route it passes the request on to), "refuse".
    QTest::addColumn<QStringList>("route");
    QTest::addColumn<QStringList>("unread");
    QTest::addColumn<QStringList>("missing");

    QTest::newRow("every field read") << "app/f" << QByteArray("a=1&b=2") << QStringList{"field:a", "field:b"}
                                      << QStringList{} << QStringList{};
    // Unread fields are named in the order they were sent.
    QTest::newRow("one never read") << "app/f" << QByteArray("a=1&b=2&c=3") << QStringList{"field:a"}
                                    << QStringList{"b", "c"} << QStringList{};
    // Asking whether a field came counts as reading it, even when its value is empty.
    QTest::newRow("asked whether it came") << "app/f" << QByteArray("a=1&b=") << QStringList{"field:a", "has:b"}
                                           << QStringList{} << QStringList{};
    QTest::newRow("read where it was passed on") << "app/f" << QByteArray("a=1&b=2")
                                                 << QStringList{"field:a", "passed:b"} << QStringList{}
                                                 << QStringList{};
    // The route asked for z, which was not sent, but it answered with 200. Such a field is missing
    // only when the route refuses.
    QTest::newRow("a default read is no need") << "app/f" << QByteArray("a=1") << QStringList{"field:a", "field:z"}
                                               << QStringList{} << QStringList{};
    // Reading one query field makes the route answerable for the others, so t is named. In the
    // next row the query is never touched and t passes without mention.
    QTest::newRow("query read") << "app/f?n=1&t=2" << QByteArray("a=1") << QStringList{"field:a", "query:n"}
                                << QStringList{"t"} << QStringList{};
    QTest::newRow("query never looked at") << "app/f?t=2" << QByteArray("a=1") << QStringList{"field:a"}
                                           << QStringList{} << QStringList{};
    // After a refusal only the missing id is named. The unread b is not, since a route that
    // refuses may stop before it gets there.
    QTest::newRow("refused for one not sent") << "app/f" << QByteArray("a=1&b=2")
                                              << QStringList{"field:a", "field:id", "refuse"} << QStringList{}
                                              << QStringList{"id"};
}

void TestStandinServer::fieldsARouteLeftUnreadAreNamed()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, route);
    QFETCH(QStringList, unread);
    QFETCH(QStringList, missing);

    m_server->setHandler("app/passed", [](const Request &r) {
        r.field(QStringLiteral("b"));
        return Reply::envelope(200);
    });
    // Fetched after it was registered, so that the route below can call it the way one route hands
    // a request to another.
    const standin::Handler passed = m_server->handler("app/passed");
    m_server->setHandler("app/f", [route, passed](const Request &r) {
        int code = 200;
        // Each step is a verb and a name split at the first colon, so field:a reads a. A passed
        // step hands on a copy of the request, and what is read from that copy must still count
        // for the original.
        for (const QString &step : route) {
            const QString name = step.section(QLatin1Char(':'), 1);
            if (step.startsWith(QLatin1String("field:")))
                r.field(name);
            else if (step.startsWith(QLatin1String("has:")))
                r.hasField(name);
            else if (step.startsWith(QLatin1String("query:")))
                r.queryField(name);
            else if (step.startsWith(QLatin1String("passed:")))
                passed(Request(r));
            else if (step == QLatin1String("refuse"))
                code = 405;
        }
        return Reply::envelope(code);
    });
    // A refusal by the route stays in the envelope's code, so the HTTP status is 200 in each row.
    QCOMPARE(post(target, body).status, 200);
    // Logged under the path alone, even when the target carried a query.
    const Request request = m_server->requestsTo("app/f").value(0);
    QCOMPARE(request.unreadFields(), unread);
    QCOMPARE(request.missingFields(), missing);
    // A test's own look at the logged request reads nothing for the route.
    request.field(QStringLiteral("b"));
    request.field(QStringLiteral("c"));
    QCOMPARE(request.unreadFields(), unread);

    // A scripted answer is no route's: nothing is judged.
    m_server->script("app/f", Reply::envelope(200));
    QCOMPARE(post(target, body).status, 200);
    QVERIFY(m_server->requestsTo("app/f").value(1).unreadFields().isEmpty());
}

void TestStandinServer::nulInAFieldIsRefusedBeforeTheHandler_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");

    const QByteArray form = "application/x-www-form-urlencoded";
    QTest::newRow("in a value") << form << QByteArray("id=5&remark=" + formEncoded("备注nul") + "%00after");
    QTest::newRow("a value of one nul") << form << QByteArray("remark=%00");
    QTest::newRow("in a name") << form << QByteArray("re%00mark=x");
    const QByteArray boundary = "----nul";
    // Here the NUL is a raw byte and not %00. The length 3 is given because a plain literal would
    // end at the NUL.
    QTest::newRow("in a multipart text field")
        << QByteArray("multipart/form-data;boundary=" + boundary)
        << QByteArray("--" + boundary + "\r\nContent-Disposition: form-data; name=\"remark\"\r\n\r\n"
                      + QByteArray("a\0b", 3) + "\r\n--" + boundary + "--\r\n");
}

// A value cut at its NUL would be stored as something the user never sent:
// such a request is refused with a message and never reaches its handler.
void TestStandinServer::nulInAFieldIsRefusedBeforeTheHandler()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);

    int handled = 0;
    m_server->setHandler("app/store", [&handled](const Request &) {
        ++handled;
        return Reply::envelope(200);
    });
    const Answer answer = call(*m_nam, "POST", "app/store", body, {{"Content-Type", contentType}});
    QCOMPARE(answer.status, 200);
    // The refusal arrives as an ordinary HTTP 200 whose envelope holds code 405 and a message.
    QCOMPARE(answer.envelopeCode(), 405);
    QVERIFY(!QJsonDocument::fromJson(answer.body).object().value("message").toString().isEmpty());
    QCOMPARE(handled, 0);
    // The request is logged as it came, whole.
    QCOMPARE(m_server->requestsTo("app/store").size(), 1);
    QCOMPARE(m_server->requestsTo("app/store").first().body, body);

    // The same field without the NUL goes through.
    QByteArray clean = body;
    // The first replacement serves the form rows and the second the multipart row. For example
    // re%00mark=x becomes remark=x and remark=%00 becomes an empty remark.
    clean.replace("%00", "").replace(QByteArray(1, '\0'), QByteArray());
    QCOMPARE(call(*m_nam, "POST", "app/store", clean, {{"Content-Type", contentType}}).envelopeCode(), 200);
    // One in total: only the request without the NUL got to the handler.
    QCOMPARE(handled, 1);
}

void TestStandinServer::cookiesTravelBothWays()
{
    Reply login = Reply::envelope(200);
    // Two calls must give two Set-Cookie headers, not one replacing the other.
    login.withCookie("ASP.NET_SessionId=abc123; path=/; HttpOnly").withCookie("userid=7; path=/");
    m_server->script("app/login", login);
    m_server->script("app/next", Reply::envelope(200));

    const Answer answer = post("app/login", "u=1");
    const auto cookies =
        answer.reply->header(QNetworkRequest::SetCookieHeader).value<QList<QNetworkCookie>>();
    QCOMPARE(cookies.size(), 2);
    // Both cookies carry path=/, so the jar offers them for the root address as well.
    QCOMPARE(m_nam->cookieJar()->cookiesForUrl(QUrl(m_server->rootUrl())).size(), 2);

    // The manager's jar sends both back.
    post("app/next", "a=1");
    // Only names and values go back to the server; path and HttpOnly are notes to the client.
    QMap<QString, QString> expected{{"ASP.NET_SessionId", "abc123"}, {"userid", "7"}};
    QCOMPARE(m_server->requestsTo("app/next").value(0).cookies, expected);

    // A second manager has an empty jar of its own, so the server gets just the Cookie header
    // written by hand.
    QNetworkAccessManager jarless;
    jarless.setProxy(QNetworkProxy::NoProxy);
    call(jarless, "POST", "app/next", "a=1", {{"Cookie", "a=b; c=d=e;  f = g "}});
    // Each pair is split at its first equals sign, so c keeps d=e, and blanks around names and
    // values are removed.
    expected = {{"a", "b"}, {"c", "d=e"}, {"f", "g"}};
    QCOMPARE(m_server->requestsTo("app/next").value(1).cookies, expected);
}

void TestStandinServer::repliesFollowScriptsHandlersAndFallback()
{
    // Scripts used once go first, in the order they were added, then the standing script, and the
    // handler only when no script is left. The path means the same with and without a leading
    // slash.
    m_server->scriptOnce("app/x", Reply::envelope(1));
    m_server->scriptOnce("/app/x", Reply::envelope(2));
    m_server->script("app/x", Reply::envelope(3));
    m_server->setHandler("app/x", [](const Request &) { return Reply::envelope(99); });
    m_server->setHandler("app/echo", [](const Request &request) {
        return Reply::envelope(200, request.field("n") + QString::fromLatin1(request.method));
    });

    QList<int> codes;
    for (int i = 0; i < 4; ++i)
        codes << post("app/x", "i=1").envelopeCode();
    // The two single answers are used up by the first two posts, and the standing one serves the
    // rest.
    QCOMPARE(codes, (QList<int>{1, 2, 3, 3}));
    QCOMPARE(m_server->requestsTo("/app/x").size(), 4);
    m_server->clearScripts();
    // clearScripts() leaves handlers in place, so the handler now gets its turn.
    QCOMPARE(post("app/x", "i=1").envelopeCode(), 99);

    const Answer put = call(*m_nam, "PUT", "app/echo", "n=7");
    QCOMPARE(QJsonDocument::fromJson(put.body)["data"].toString(), QStringLiteral("7PUT"));
    // No body is sent with DELETE, so the field n is empty and only the method name is left.
    QCOMPARE(call(*m_nam, "DELETE", "app/echo").body, QByteArray(R"({"code":200,"data":"DELETE","message":""})"));
    QCOMPARE(call(*m_nam, "GET", "app/echo?q=%E4%B8%AD&r=1").status, 200);
    const Request get = m_server->requestsTo("app/echo").last();
    QCOMPARE(get.method, QByteArray("GET"));
    // The query is logged still encoded, unlike the decoded form fields.
    QCOMPARE(get.query, QByteArray("q=%E4%B8%AD&r=1"));

    const Answer unknown = post("app/unknown", "a=1");
    // With no script, handler or fallback, both the HTTP status and the envelope say 404.
    QCOMPARE(unknown.status, 404);
    QCOMPARE(unknown.envelopeCode(), 404);

    m_server->setFallbackHandler([](const Request &request) {
        return Reply::envelope(7, request.path);
    });
    const Answer fallback = post("app/unknown", "a=1");
    QCOMPARE(fallback.status, 200);
    QCOMPARE(fallback.body, QByteArray(R"({"code":7,"data":"app/unknown","message":""})"));
    // The fallback gets only paths without an answer of their own; app/x still goes to its
    // handler.
    QCOMPARE(post("app/x", "i=1").envelopeCode(), 99);
    // A null handler removes the fallback, and the 404 is back.
    m_server->setFallbackHandler(nullptr);
    QCOMPARE(post("app/unknown", "a=1").status, 404);

    QCOMPARE(m_server->requestCount(), m_server->requests().size());
    QVERIFY(m_server->requestCount() > 0);
    m_server->clearLog();
    QCOMPARE(m_server->requestCount(), 0);
}

void TestStandinServer::envelopeIsCompactJson_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QByteArray>("body");

    // An undefined value leaves the data key out altogether, while a null value in the next row is
    // written as null.
    QTest::newRow("no data") << Reply::envelope(200, QJsonValue(QJsonValue::Undefined))
                             << QByteArray(R"({"code":200,"message":""})");
    QTest::newRow("null data") << Reply::envelope(400, QJsonValue::Null, QStringLiteral("请重新登录"))
                               << QByteArray(R"({"code":400,"data":null,"message":"请重新登录"})");
    // total is put in first but comes out after data, since nested objects are sorted by key too.
    QTest::newRow("paged list")
        << Reply::envelope(200, QJsonObject{{"total", 1}, {"data", QJsonArray{QJsonObject{{"id", 5}}}}})
        << QByteArray(R"({"code":200,"data":{"data":[{"id":5}],"total":1},"message":""})");
}

void TestStandinServer::envelopeIsCompactJson()
{
    QFETCH(Reply, reply);
    QFETCH(QByteArray, body);
    // Nothing is sent here: the reply is checked as it was built. Its HTTP status is 200 even in
    // the row whose envelope code is 400.
    QCOMPARE(reply.body, body);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.contentType, QByteArray("application/json; charset=utf-8"));
}

void TestStandinServer::objectMovedPageCarriesTheTarget()
{
    // The ampersand and the quotes must reach the Location header as they are, but be escaped
    // inside the link of the HTML page.
    const QString target = QStringLiteral("login/index?back=a&b=\"c\"");
    m_server->script("app/list", Reply::objectMoved(target));
    const Answer answer = post("app/list", "a=1");
    QCOMPARE(answer.status, 302);
    QCOMPARE(answer.reply->rawHeader("Location"), target.toUtf8());
    QVERIFY(answer.body.contains("Object moved"));
    QVERIFY(answer.body.contains(R"(<a href="login/index?back=a&amp;b=&quot;c&quot;">)"));
}

void TestStandinServer::delayedReplyLetsOthersPass()
{
    m_server->script("app/slow", Reply::envelope(200).withDelay(1000));
    m_server->script("app/quick", Reply::envelope(200));

    QElapsedTimer timer;
    // Started before the slow request is sent, so the time measured cannot be shorter than the
    // delay of 1000 ms.
    timer.start();
    QNetworkReply *slow = send(*m_nam, "POST", "app/slow", "a=1");
    // Waiting for this answer runs the event loop, which also gets the slow request on its way.
    const Answer quick = post("app/quick", "a=1");
    QCOMPARE(quick.status, 200);
    // A server that took one request at a time would have finished the slow one first.
    QVERIFY(!slow->isFinished());
    QTRY_VERIFY(slow->isFinished());
    QVERIFY(timer.elapsed() >= 1000);
    QCOMPARE(slow->error(), QNetworkReply::NoError);
}

void TestStandinServer::heldAnswersWaitForTheirRelease()
{
    m_server->setHandler("app/save", [](const standin::Request &) { return Reply::envelope(200); });
    // Held with a leading slash and released without one; both name the same path.
    m_server->holdAnswers("/app/save");

    QNetworkReply *held = send(*m_nam, "POST", "app/save", "a=1");
    // A held request is logged on arrival. Waiting for that makes sure it has reached the server
    // before the checks that it is still unanswered.
    QTRY_COMPARE(m_server->requestsTo("app/save").size(), 1);
    // Other paths pass while it waits.
    QCOMPARE(post("app/other", "a=1").status, 404);
    QVERIFY(!held->isFinished());
    // Counts answers that went out, whereas requestsTo() counts what came in.
    QCOMPARE(m_server->answerCount("app/save"), 0);

    m_server->releaseAnswers("app/save");
    QTRY_VERIFY(held->isFinished());
    QCOMPARE(held->error(), QNetworkReply::NoError);
    QCOMPARE(m_server->answerCount("app/save"), 1);
    // Released for good: the next one is answered at once.
    QCOMPARE(post("app/save", "a=2").status, 200);
}

void TestStandinServer::truncatedReplyIsANetworkError()
{
    // A raw reply announces its full length by default, which is how the client can tell that this
    // one breaks off.
    Reply broken = Reply::raw(200, QByteArray(4000, 'x'));
    broken.truncate = true;
    m_server->script("app/broken", broken);

    const Answer answer = post("app/broken", "a=1");
    QVERIFY(answer.finished);
    QVERIFY(answer.error != QNetworkReply::NoError);
    // How much arrives before the break is left open; it must only be less than the whole.
    QVERIFY(answer.body.size() < 4000);
    // Only that connection is dropped.
    QCOMPARE(post("app/other", "a=1").status, 404);
}

void TestStandinServer::framingOfTheBody_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<bool>("withLength");
    QTest::addColumn<bool>("chunked");
    QTest::addColumn<bool>("error");     // the client can tell that something is missing
    QTest::addColumn<int>("received");

    const Reply whole = Reply::raw(200, QByteArray(10000, 'f'), "application/octet-stream");
    // A truncated reply sends only part of its body; the last row expects exactly half, 5000 of
    // 10000 bytes.
    Reply cut = whole;
    cut.truncate = true;
    QTest::newRow("length") << whole << true << false << false << 10000;
    // Framing is set on a copy, so whole and cut stay unchanged for the other rows.
    QTest::newRow("chunked") << Reply(whole).withFraming(Reply::Framing::Chunked) << false << true << false << 10000;
    // The -1 means that the number of bytes received is not checked.
    QTest::newRow("chunked, cut") << Reply(cut).withFraming(Reply::Framing::Chunked) << false << true << true << -1;
    // With neither a length nor chunks, the end of the connection is the end of the body.
    QTest::newRow("unframed") << Reply(whole).withFraming(Reply::Framing::None) << false << false << false << 10000;
    // Nothing tells the client that half is missing.
    QTest::newRow("unframed, cut") << Reply(cut).withFraming(Reply::Framing::None) << false << false << false << 5000;
}

void TestStandinServer::framingOfTheBody()
{
    QFETCH(Reply, reply);
    QFETCH(bool, withLength);
    QFETCH(bool, chunked);
    QFETCH(bool, error);
    QFETCH(int, received);
    // A standing script, because some rows fetch the same path a second time through rawGet().
    m_server->script("files/f", reply);

    const Answer answer = call(*m_nam, "GET", "files/f");
    QVERIFY(answer.finished);
    if (chunked && error) {
        // Qt's network layer may end a chunked body without an error when the
        // connection closes before the last chunk, depending on which of its
        // events comes first; the wire shows that the last chunk never came.
        const QByteArray wire = rawGet(m_server->port(), "files/f");
        QVERIFY(wire.contains("Transfer-Encoding: chunked\r\n"));
        QVERIFY(wire.contains(reply.body.left(1000)));
        // A chunked body ends with a chunk of size 0. The line break in front of the 0 closes the
        // chunk before it.
        QVERIFY(!wire.endsWith("\r\n0\r\n\r\n"));
    } else {
        QCOMPARE(answer.error != QNetworkReply::NoError, error);
        if (chunked)
            QVERIFY(rawGet(m_server->port(), "files/f").endsWith("\r\n0\r\n\r\n"));
    }
    QCOMPARE(answer.reply->hasRawHeader("Content-Length"), withLength);
    QCOMPARE(answer.reply->rawHeader("Transfer-Encoding") == "chunked", chunked);
    // In the cut, unframed row this compares with the first 5000 bytes, so the half that arrives
    // must be the first half.
    if (received >= 0)
        QCOMPARE(answer.body, reply.body.left(received));
    // The next request gets a connection of its own when this one was closed.
    QCOMPARE(post("app/other", "a=1").status, 404);
}

void TestStandinServer::unansweredRequestsDoNotHoldStop()
{
    Reply silent;
    // The server logs this request but sends nothing back.
    silent.noAnswer = true;
    m_server->script("app/silent", silent);
    m_server->script("app/slow", Reply::envelope(200).withDelay(60000));

    // An idle kept-alive connection, a silent request and a long delay at once.
    QCOMPARE(post("app/other", "a=1").status, 404);
    QNetworkReply *held = send(*m_nam, "POST", "app/silent", "a=1");
    QNetworkReply *slow = send(*m_nam, "POST", "app/slow", "a=1");
    // The two sends return at once, so this waits until all three requests are at the server
    // before it is stopped.
    QTRY_COMPARE(m_server->requestCount(), 3);
    QSignalSpy heldFinished(held, &QNetworkReply::finished);
    // wait() returning false means that no end was signalled in 300 ms, so the request really
    // hangs.
    QVERIFY(!heldFinished.wait(300));

    QElapsedTimer timer;
    timer.start();
    m_server->stop();
    // Without waiting for the kept-alive connection (30 s) or the delay (60 s).
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));

    QTRY_VERIFY(held->isFinished() && slow->isFinished());
    // Stopping drops both connections without an answer, and the client sees each as a failure.
    QVERIFY(held->error() != QNetworkReply::NoError);
    QVERIFY(slow->error() != QNetworkReply::NoError);
}

void TestStandinServer::servedFilesStayInsideTheFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("file") << "files/pic.bin" << 200 << QByteArray::fromHex("00ff0d0a89");
    QTest::newRow("file in a subfolder") << "files/sub/a.txt" << 200 << QByteArray("inner");
    QTest::newRow("missing file") << "files/none.txt" << 404 << QByteArray();
    // A folder is answered like a missing file, not with a listing.
    QTest::newRow("folder itself") << "files/sub" << 404 << QByteArray();
    // The slash is encoded, so the client sends the path as it stands and does not resolve the two
    // dots itself. Decoded, it would name the file next to the served folder.
    QTest::newRow("parent by encoded slash") << "files/..%2Fsecret.txt" << 404 << QByteArray();
    QTest::newRow("parent by backslash") << "files/..%5Csecret.txt" << 404 << QByteArray();
    // A placeholder, since the temporary folder does not exist yet when the rows are built; the
    // test puts the real path in.
    QTest::newRow("absolute path") << "files/%ABSOLUTE%" << 404 << QByteArray();
    // The name lies inside the folder, but it is a link to a file outside, so the server has to
    // judge where the path really leads.
    QTest::newRow("link out of the folder") << "files/escape.txt" << 404 << QByteArray();
}

void TestStandinServer::servedFilesStayInsideTheFolder()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // True only when the file could be opened and every byte was taken.
    const auto write = [&dir](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(QDir(dir.path()).mkpath("served/sub"));
    QVERIFY(write("served/pic.bin", QByteArray::fromHex("00ff0d0a89")));
    QVERIFY(write("served/sub/a.txt", "inner"));
    // Lies beside the served folder, one step up, which is where the escaping rows try to get.
    QVERIFY(write("secret.txt", "classified"));
    QVERIFY(QFile::link(dir.filePath("secret.txt"), dir.filePath("served/escape.txt")));

    m_server->serveFiles("files", dir.filePath("served"));
    // Leaves the other rows unchanged. Here the path becomes files/ followed by a full path that
    // starts with its own slash.
    path.replace("%ABSOLUTE%", dir.filePath("secret.txt"));
    const Answer answer = call(*m_nam, "GET", path);
    QCOMPARE(answer.status, status);
    // A refused path is checked for its content as well, since a 404 that still carried the file's
    // text would give it away.
    if (status == 200)
        QCOMPARE(answer.body, body);
    else
        QVERIFY(!answer.body.contains("classified"));
}

void TestStandinServer::keptAliveConnectionServesSequentialRequests()
{
    m_server->script("app/a", Reply::envelope(200, 1));
    m_server->script("app/b", Reply::envelope(200, 2));
    QCOMPARE(post("app/a", "x=1").status, 200);
    QCOMPARE(post("app/b", "x=2").status, 200);
    const QList<Request> requests = m_server->requests();
    QCOMPARE(requests.size(), 2);
    QVERIFY(requests[0].peerPort != 0);
    // The peer port is the client's end of the connection, so equal ports mean that both requests
    // used the same one.
    QCOMPARE(requests[1].peerPort, requests[0].peerPort);

    // Every page has its own manager; their idle connections must not starve new ones.
    std::vector<std::unique_ptr<QNetworkAccessManager>> pages;
    // The managers stay in the vector, and so may their connections. A server that tied up one of
    // a few workers per idle connection would leave a later call waiting its 20 seconds, and the
    // message then tells which page it was.
    for (int i = 0; i < 12; ++i) {
        pages.push_back(std::make_unique<QNetworkAccessManager>());
        pages.back()->setProxy(QNetworkProxy::NoProxy);
        const Answer answer = call(*pages.back(), "POST", "app/a", "x=1");
        QVERIFY2(answer.finished, qPrintable(QString::number(i)));
        QCOMPARE(answer.status, 200);
    }
}

QTEST_MAIN(TestStandinServer)
#include "tst_standinserver.moc"
