#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include "standin/server/WireIds.h"

#include <functional>
#include <memory>
#include <mutex>

namespace standin {

// The fields a route read of one request, noted as it reads them: routes
// run on the server's threads while a test looks at the log.
struct FieldReads
{
    std::mutex mutex;
    QSet<QString> read;
    QSet<QString> askedAbsent;   // read, but not sent
    bool handling = false;       // its handler runs: only its reads count
    bool answered = false;       // a handler answered
    bool refused = false;        // ... with a code other than 200
    bool queryRead = false;      // the route read the query text's fields
    bool wrote = false;          // the route changed stored rows, kept or undone after
};

// One scripted answer of the stand-in application server.
struct Reply
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json; charset=utf-8";
    // Extra response headers in order; "Set-Cookie" may appear several times.
    QList<QPair<QByteArray, QByteArray>> headers;
    // How the end of the body is told: by Content-Length, by chunked
    // transfer coding, or not at all (the body ends where the connection is
    // closed, as HTTP/1.1 allows).
    enum class Framing { Length, Chunked, None };
    Framing framing = Framing::Length;
    int delayMs = 0;        // wait before answering
    bool noAnswer = false;  // keep the connection open and never answer
    // Send half of the body, then close the connection: with a length or
    // chunks the reply is visibly short; without framing it looks complete.
    bool truncate = false;
    int trickleMs = 0;      // send the body one byte at a time, this long apart

    // The application server's reply envelope: {"code":..,"data":..,"message":..}.
    static Reply envelope(int code, const QJsonValue &data = QJsonValue(),
                          const QString &message = QString());
    // A page as the server's front end sends it for a moved object: status 302,
    // Location header and an HTML body holding "Object moved" and <a href="target">.
    static Reply objectMoved(const QString &target);
    static Reply raw(int status, const QByteArray &body,
                     const QByteArray &contentType = "text/plain; charset=utf-8");
    Reply &withCookie(const QByteArray &setCookieValue);
    Reply &withHeader(const QByteArray &name, const QByteArray &value);
    Reply &withDelay(int ms);
    Reply &withTrickle(int ms);
    Reply &withFraming(Framing how);

    // The envelope's code when the body starts with one, else the HTTP
    // status: what a refusal is judged by (not 200).
    int code() const;
};

// One part of a multipart/form-data body.
struct FormPart
{
    QString name;
    QString filename;        // empty for a text field
    QByteArray contentType;  // empty when the part carries none
    QByteArray data;
};

// A request as the stand-in received it, for tests to inspect.
struct Request
{
    QByteArray method;
    QString path;                             // without the leading "/", e.g. "app/search"
    QByteArray query;                         // raw query text, without "?"
    QList<QPair<QByteArray, QByteArray>> headers; // names as sent
    QByteArray body;
    QList<QPair<QString, QString>> form;      // url-encoded fields decoded, in body order
    QList<FormPart> parts;                    // multipart parts in body order
    QMap<QString, QString> cookies;           // parsed from the Cookie header
    quint16 peerPort = 0;                     // client's port: equal on one kept-alive connection

    QByteArray header(const QByteArray &name) const;  // case-insensitive; empty when absent
    bool hasHeader(const QByteArray &name) const;
    // First form field of that name; multipart text fields count as form fields.
    QString field(const QString &name) const;
    // Whether a form field of that name was sent (counts as reading it).
    bool hasField(const QString &name) const;
    // First field of that name in the query text, decoded.
    QString queryField(const QString &name) const;

    // What the route made of the fields, once its handler answered (empty
    // before, and for scripted replies): when it did what was asked, the
    // form, text part and query fields sent that it never read (query
    // fields only where it read any of them); when it refused, the fields
    // it asked for that were not sent. Every read
    // through field(), hasField() or queryField() counts, also by a route
    // the request was passed on to, while its handler runs (a test's look
    // at the logged request afterwards does not).
    QStringList unreadFields() const;
    QStringList missingFields() const;

    // Shared by the copies of one request (the log's and the handler's).
    std::shared_ptr<FieldReads> reads = std::make_shared<FieldReads>();
};

using Handler = std::function<Reply(const Request &)>;

// What a route holds a write to before it stores it, as the company's server
// does: the route table says it of every route that writes, so that a route
// added without its rule is seen. Checks combine; none stated means the
// route was never said to write.
struct RouteRule
{
    enum Check : unsigned {
        Reads = 1,        // stores nothing a caller chose (a read, a log of the read)
        OwnRecord = 2,    // the caller's own account or his own records only
        Right = 4,        // a right of the caller's job (item, when one guards it alone)
        Sight = 8,        // a record the caller sees (his company, his range, not sealed)
        State = 16,       // the record's state allows it (pending, reviewed, not done already)
        Manager = 32,     // the company's manager (or his administration rights) only
        OwnAccount = 64,  // the caller's own account, which he holds in no company too
    };
    unsigned checks = 0;
    int item = 0;              // the right item that alone guards it, checked before the route
    QString refusal;           // ... and the words it is refused in
    bool stated() const { return checks != 0; }
    bool writes() const { return stated() && !(checks & Reads); }
};

// The stand-in application server: speaks the application server's protocol
// on a local port, for tests and for the demo. Paths are given without the
// leading "/". A path with no script, handler or file answers 404.
class StandinServer
{
public:
    StandinServer();
    ~StandinServer();
    StandinServer(const StandinServer &) = delete;
    StandinServer &operator=(const StandinServer &) = delete;

    // Starts listening on host:port in a background thread; port 0 takes a free port.
    bool start(const QString &host = QStringLiteral("127.0.0.1"), int port = 0);
    void stop();
    int port() const;
    // "http://127.0.0.1:PORT/"
    QString rootUrl() const;

    // Every request to path gets this reply until it is scripted again.
    void script(const QString &path, const Reply &reply);
    // The next request to path gets this reply; queued ones are used in order
    // before any script or handler of the path.
    void scriptOnce(const QString &path, const Reply &reply);
    void setHandler(const QString &path, Handler handler);
    // The handler of path; empty when it has none. A family that takes over
    // a path for its own records passes the others on to it.
    Handler handler(const QString &path) const;
    // The paths with a handler of their own, sorted: the server's routes.
    QStringList handlerPaths() const;
    // The rule of a route, stated with its handler by the family that serves
    // it; a rule stated again adds its checks.
    void setRouteRule(const QString &path, const RouteRule &rule);
    RouteRule routeRule(const QString &path) const;
    // How every handler (and the fallback) is run: by default it is simply
    // called. A company that keeps records runs each in a transaction of its
    // own, so that a refusal leaves them as they were.
    using HandlerRun = std::function<Reply(const Request &, const Handler &)>;
    void setHandlerRun(HandlerRun run);
    // Handler for every path that has no script or handler of its own.
    void setFallbackHandler(Handler handler);
    // Every reply of a handler (or the fallback) goes through filter on its
    // way out; scripted replies and served files stay as they are.
    void setReplyFilter(std::function<void(const Request &, Reply &)> filter);
    // The filter set now (the demo company's puts its own address into
    // stored addresses): a filter of its own calls it first.
    std::function<void(const Request &, Reply &)> replyFilter() const;
    void clearScripts();
    // The record ids every handler's request and reply carry on the wire
    // (WireIds): set before the server starts, and before the routes that
    // keep codes say so. Scripted replies and served files stay as they are.
    void setIdsFrom(qint64 from);
    WireIds &wireIds();
    const WireIds &wireIds() const;
    // Answers to path, whatever gives them, wait until releaseAnswers(path)
    // or the server stops: a test presses again while a request is out,
    // however slowly the machine runs. The request is logged (and handled)
    // before its answer waits.
    void holdAnswers(const QString &path);
    void releaseAnswers(const QString &path);
    // GET urlPrefix/<name> serves folder/<name> (never outside folder).
    void serveFiles(const QString &urlPrefix, const QString &folder);

    QList<Request> requests() const;
    QList<Request> requestsTo(const QString &path) const;
    int requestCount() const;
    // Replies to path the server has given, their delay over: a test that
    // proves a late reply changes nothing waits for it here, not for a time.
    int answerCount(const QString &path) const;
    void clearLog();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace standin
