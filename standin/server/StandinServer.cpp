#include "standin/server/StandinServer.h"

#include <httplib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QRegularExpression>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <list>
#include <mutex>
#include <set>
#include <thread>

namespace standin {

namespace {

bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString withoutLeadingSlash(const QString &path)
{
    int start = 0;
    while (start < path.size() && path.at(start) == QLatin1Char('/'))
        ++start;
    return path.mid(start);
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// application/x-www-form-urlencoded decoding: "+" is a space, %XX a byte, text UTF-8.
QString formDecoded(const QByteArray &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '+') {
            bytes += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text.at(i + 1)) >= 0
                   && hexValue(text.at(i + 2)) >= 0) {
            bytes += char(hexValue(text.at(i + 1)) * 16 + hexValue(text.at(i + 2)));
            i += 2;
        } else {
            bytes += c;
        }
    }
    // Whole, with any NUL in it: fromUtf8(QByteArray) would stop there.
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

QList<QPair<QString, QString>> decodeForm(const QByteArray &body)
{
    QList<QPair<QString, QString>> fields;
    for (const QByteArray &pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        const int equals = pair.indexOf('=');
        if (equals < 0)
            fields.append({formDecoded(pair), QString()});
        else
            fields.append({formDecoded(pair.left(equals)), formDecoded(pair.mid(equals + 1))});
    }
    return fields;
}

// Parameters of a header value such as `form-data; name="a"; filename="b"`.
// Quoted values end at the next quote: clients do not escape inside them.
QHash<QByteArray, QByteArray> headerParameters(const QByteArray &value)
{
    QHash<QByteArray, QByteArray> parameters;
    int pos = value.indexOf(';');
    while (pos >= 0 && pos < value.size()) {
        ++pos;
        const int equals = value.indexOf('=', pos);
        if (equals < 0)
            break;
        const QByteArray key = value.mid(pos, equals - pos).trimmed().toLower();
        pos = equals + 1;
        while (pos < value.size() && (value.at(pos) == ' ' || value.at(pos) == '\t'))
            ++pos;
        QByteArray parameter;
        if (pos < value.size() && value.at(pos) == '"') {
            const int close = value.indexOf('"', pos + 1);
            const int end = close < 0 ? value.size() : close;
            parameter = value.mid(pos + 1, end - pos - 1);
            pos = value.indexOf(';', end);
        } else {
            const int end = value.indexOf(';', pos);
            parameter = value.mid(pos, (end < 0 ? value.size() : end) - pos).trimmed();
            pos = end;
        }
        if (!parameters.contains(key))
            parameters.insert(key, parameter);
    }
    return parameters;
}

QList<FormPart> parseMultipart(const QByteArray &body, const QByteArray &boundary)
{
    QList<FormPart> parts;
    if (boundary.isEmpty())
        return parts;
    const QByteArray delimiter = "--" + boundary;
    const QByteArray nextDelimiter = "\r\n" + delimiter;

    int pos = 0;
    if (!body.startsWith(delimiter)) {
        pos = body.indexOf(nextDelimiter);
        if (pos < 0)
            return parts;
        pos += 2;
    }
    for (;;) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            break;
        const int lineEnd = body.indexOf("\r\n", pos);
        if (lineEnd < 0)
            break;
        pos = lineEnd + 2;

        int dataStart;
        QByteArray headerBlock;
        if (body.mid(pos, 2) == "\r\n") {
            dataStart = pos + 2;
        } else {
            const int headersEnd = body.indexOf("\r\n\r\n", pos);
            if (headersEnd < 0)
                break;
            headerBlock = body.mid(pos, headersEnd - pos);
            dataStart = headersEnd + 4;
        }
        const int dataEnd = body.indexOf(nextDelimiter, dataStart);
        if (dataEnd < 0)
            break;

        FormPart part;
        part.data = body.mid(dataStart, dataEnd - dataStart);
        for (const QByteArray &line : headerBlock.split('\n')) {
            const int colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (sameName(name, "Content-Disposition")) {
                const auto parameters = headerParameters(value);
                part.name = QString::fromUtf8(parameters.value("name"));
                part.filename = QString::fromUtf8(parameters.value("filename"));
            } else if (sameName(name, "Content-Type")) {
                part.contentType = value;
            }
        }
        parts.append(part);
        pos = dataEnd + 2;
    }
    return parts;
}

QMap<QString, QString> parseCookies(const QList<QPair<QByteArray, QByteArray>> &headers)
{
    QMap<QString, QString> cookies;
    for (const auto &header : headers) {
        if (!sameName(header.first, "Cookie"))
            continue;
        for (const QByteArray &item : header.second.split(';')) {
            const int equals = item.indexOf('=');
            if (equals <= 0)
                continue;
            const QString name = QString::fromUtf8(item.left(equals).trimmed());
            if (!name.isEmpty() && !cookies.contains(name))
                cookies.insert(name, QString::fromUtf8(item.mid(equals + 1).trimmed()));
        }
    }
    return cookies;
}

QByteArray htmlAttributeEscaped(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': escaped += QLatin1String("&amp;"); break;
        case '<': escaped += QLatin1String("&lt;"); break;
        case '>': escaped += QLatin1String("&gt;"); break;
        case '"': escaped += QLatin1String("&quot;"); break;
        case '\'': escaped += QLatin1String("&#39;"); break;
        default: escaped += c;
        }
    }
    return escaped.toUtf8();
}

// Whether a form field of the request, its name or its text, holds a NUL.
// Stored, such a value ends at the NUL for much of what reads it again.
bool holdsNul(const Request &request)
{
    const QChar nul(0);
    for (const auto &field : request.form) {
        if (field.first.contains(nul) || field.second.contains(nul))
            return true;
    }
    for (const FormPart &part : request.parts) {
        if (part.filename.isEmpty() && (part.name.contains(nul) || part.data.contains('\0')))
            return true;
    }
    return false;
}

Reply notFound(const QString &path)
{
    Reply reply = Reply::envelope(404, QJsonValue(QJsonValue::Undefined),
                                  QStringLiteral("nothing is served at /%1").arg(path));
    reply.status = 404;
    return reply;
}

// Ends held requests and open connections when the server stops: httplib
// itself waits out idle keep-alive connections and running handlers.
class StopLatch
{
public:
    void reset()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = false;
    }

    void stop()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
            for (const int sock : m_sockets)
                ::shutdown(sock, SHUT_RDWR);
        }
        m_wake.notify_all();
    }

    bool isStopping()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_stopping;
    }

    // False once stopping; the caller then closes the socket unserved.
    bool adopt(int sock)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping)
            return false;
        m_sockets.insert(sock);
        return true;
    }

    // Before the socket is closed, so stop() never shuts a reused descriptor.
    void release(int sock)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sockets.erase(sock);
    }

    // True when the time has passed, false when the server stopped first.
    bool sleep(int ms)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return !m_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopping; });
    }

    void waitForStop()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [this] { return m_stopping; });
    }

    void hold(const QString &path)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held.insert(path);
    }

    void letGo(const QString &path)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_held.remove(path);
        }
        m_wake.notify_all();
    }

    // False when the server stopped before path was let go.
    bool waitWhileHeld(const QString &path)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [this, &path] { return m_stopping || !m_held.contains(path); });
        return !m_stopping;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::set<int> m_sockets;
    QSet<QString> m_held;
};

void endpoint(const sockaddr_storage &address, std::string &ip, int &port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto *in = reinterpret_cast<const sockaddr_in *>(&address);
        ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        port = ntohs(in->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto *in6 = reinterpret_cast<const sockaddr_in6 *>(&address);
        ::inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
        port = ntohs(in6->sin6_port);
    }
    ip = text;
}

bool waitForSocket(int sock, short events, int timeoutMs)
{
    pollfd entry{sock, events, 0};
    int result;
    do {
        result = ::poll(&entry, 1, timeoutMs);
    } while (result < 0 && errno == EINTR);
    return result > 0;
}

class SocketStream : public httplib::Stream
{
public:
    SocketStream(int sock, int readTimeoutMs, int writeTimeoutMs)
        : m_sock(sock), m_readTimeoutMs(readTimeoutMs), m_writeTimeoutMs(writeTimeoutMs)
    {
    }

    bool hasBuffered() const { return m_offset < m_size; }

    bool is_readable() const override
    {
        return hasBuffered() || waitForSocket(m_sock, POLLIN, m_readTimeoutMs);
    }

    bool is_writable() const override { return waitForSocket(m_sock, POLLOUT, m_writeTimeoutMs); }

    ssize_t read(char *ptr, size_t size) override
    {
        if (!hasBuffered()) {
            // Acknowledges what has arrived at once: a client that sends a
            // request's head and body in two writes holds the body back
            // (Nagle) until the head is acknowledged, and a delayed
            // acknowledgement would cost some 40 ms a request.
            int yes = 1;
            ::setsockopt(m_sock, IPPROTO_TCP, TCP_QUICKACK, &yes, sizeof yes);
            if (!is_readable())
                return -1;
            if (size >= sizeof m_buffer)
                return receive(ptr, size);
            const ssize_t received = receive(m_buffer, sizeof m_buffer);
            if (received <= 0)
                return received;
            m_offset = 0;
            m_size = size_t(received);
        }
        const size_t n = std::min(size, m_size - m_offset);
        std::memcpy(ptr, m_buffer + m_offset, n);
        m_offset += n;
        return ssize_t(n);
    }

    ssize_t write(const char *ptr, size_t size) override
    {
        if (!is_writable())
            return -1;
        ssize_t sent;
        do {
            sent = ::send(m_sock, ptr, size, MSG_NOSIGNAL);
        } while (sent < 0 && errno == EINTR);
        return sent;
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override
    {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getpeername(m_sock, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            endpoint(address, ip, port);
    }

    void get_local_ip_and_port(std::string &ip, int &port) const override
    {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getsockname(m_sock, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            endpoint(address, ip, port);
    }

    socket_t socket() const override { return m_sock; }

private:
    ssize_t receive(char *ptr, size_t size)
    {
        ssize_t received;
        do {
            received = ::recv(m_sock, ptr, size, 0);
        } while (received < 0 && errno == EINTR);
        return received;
    }

    int m_sock;
    int m_readTimeoutMs;
    int m_writeTimeoutMs;
    char m_buffer[4096];
    size_t m_offset = 0;
    size_t m_size = 0;
};

// One thread per connection: a fixed pool would let idle keep-alive
// connections of several clients starve new requests.
class ConnectionThreads : public httplib::TaskQueue
{
public:
    void enqueue(std::function<void()> fn) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        joinFinished();
        auto done = std::make_shared<std::atomic<bool>>(false);
        m_threads.push_back({std::thread([fn = std::move(fn), done] {
                                 fn();
                                 *done = true;
                             }),
                             done});
    }

    void shutdown() override
    {
        std::list<Entry> threads;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            threads.swap(m_threads);
        }
        for (Entry &entry : threads)
            entry.thread.join();
    }

private:
    struct Entry
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    void joinFinished()
    {
        for (auto it = m_threads.begin(); it != m_threads.end();) {
            if (*it->done) {
                it->thread.join();
                it = m_threads.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::mutex m_mutex;
    std::list<Entry> m_threads;
};

// httplib's server with connections the StopLatch can end.
class HttpServer : public httplib::Server
{
public:
    explicit HttpServer(StopLatch &latch) : m_latch(latch)
    {
        new_task_queue = [] { return new ConnectionThreads; };
        // httplib's default SO_REUSEPORT would let a second server share a busy port.
        set_socket_options([](socket_t sock) {
            int yes = 1;
            ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        set_keep_alive_max_count(1000);
        set_keep_alive_timeout(30);
    }

private:
    bool process_and_close_socket(socket_t sock) override
    {
        bool ok = false;
        if (m_latch.adopt(sock)) {
            // A reply goes out in several writes (head, body); with Nagle's
            // algorithm the last of them waits for the client's delayed
            // acknowledgement, some 40 ms a reply.
            int yes = 1;
            ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            SocketStream stream(sock, int(read_timeout_sec_ * 1000 + read_timeout_usec_ / 1000),
                                int(write_timeout_sec_ * 1000 + write_timeout_usec_ / 1000));
            for (size_t left = keep_alive_max_count_; left > 0 && awaitRequest(stream); --left) {
                bool closed = false;
                ok = process_request(stream, left == 1, closed, nullptr);
                if (!ok || closed)
                    break;
            }
            m_latch.release(sock);
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ok;
    }

    bool awaitRequest(const SocketStream &stream)
    {
        if (stream.hasBuffered())
            return true;
        const auto deadline = std::chrono::steady_clock::now()
                              + std::chrono::seconds(keep_alive_timeout_sec_);
        while (!m_latch.isStopping()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0)
                return false;
            if (waitForSocket(stream.socket(), POLLIN, int(std::min<long long>(left, 200))))
                return true;
        }
        return false;
    }

    StopLatch &m_latch;
};

} // namespace

// ---------------------------------------------------------------------------

Reply Reply::envelope(int code, const QJsonValue &data, const QString &message)
{
    QJsonObject object;
    object.insert(QStringLiteral("code"), code);
    if (!data.isUndefined())
        object.insert(QStringLiteral("data"), data);
    object.insert(QStringLiteral("message"), message);
    Reply reply;
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

Reply Reply::objectMoved(const QString &target)
{
    Reply reply;
    reply.status = 302;
    reply.contentType = "text/html; charset=utf-8";
    reply.headers.append({"Location", target.toUtf8()});
    reply.body = "<head><title>Object moved</title></head><body><h1>Object Moved</h1>"
                 "This object may be found <a href=\""
                 + htmlAttributeEscaped(target) + "\">here</a>.</body>";
    return reply;
}

Reply Reply::raw(int status, const QByteArray &body, const QByteArray &contentType)
{
    Reply reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = contentType;
    return reply;
}

int Reply::code() const
{
    static const QRegularExpression envelopeCode(QStringLiteral("^\\s*\\{\\s*\"code\"\\s*:\\s*(-?\\d+)"));
    const QRegularExpressionMatch match = envelopeCode.match(QString::fromLatin1(body.left(40)));
    return match.hasMatch() ? match.captured(1).toInt() : status;
}

Reply &Reply::withFraming(Framing how)
{
    framing = how;
    return *this;
}

Reply &Reply::withCookie(const QByteArray &setCookieValue)
{
    return withHeader("Set-Cookie", setCookieValue);
}

Reply &Reply::withHeader(const QByteArray &name, const QByteArray &value)
{
    headers.append({name, value});
    return *this;
}

Reply &Reply::withDelay(int ms)
{
    delayMs = ms;
    return *this;
}

Reply &Reply::withTrickle(int ms)
{
    trickleMs = ms;
    return *this;
}

QByteArray Request::header(const QByteArray &name) const
{
    for (const auto &entry : headers) {
        if (sameName(entry.first, name))
            return entry.second;
    }
    return QByteArray();
}

bool Request::hasHeader(const QByteArray &name) const
{
    return std::any_of(headers.cbegin(), headers.cend(),
                       [&name](const auto &entry) { return sameName(entry.first, name); });
}

namespace {

void noteRead(const Request &request, const QString &name, bool sent)
{
    if (!request.reads)
        return;
    std::lock_guard<std::mutex> lock(request.reads->mutex);
    if (!request.reads->handling)
        return;
    request.reads->read.insert(name);
    if (!sent)
        request.reads->askedAbsent.insert(name);
}

void noteHandling(const Request &request)
{
    if (!request.reads)
        return;
    std::lock_guard<std::mutex> lock(request.reads->mutex);
    request.reads->handling = true;
}

void noteAnswer(const Request &request, const Reply &reply)
{
    if (!request.reads)
        return;
    std::lock_guard<std::mutex> lock(request.reads->mutex);
    request.reads->handling = false;
    request.reads->answered = true;
    request.reads->refused = reply.code() != 200;
}

} // namespace

QString Request::field(const QString &name) const
{
    for (const auto &entry : form) {
        if (entry.first == name) {
            noteRead(*this, name, true);
            return entry.second;
        }
    }
    for (const FormPart &part : parts) {
        if (part.filename.isEmpty() && part.name == name) {
            noteRead(*this, name, true);
            return QString::fromUtf8(part.data.constData(), part.data.size());
        }
    }
    noteRead(*this, name, false);
    return QString();
}

bool Request::hasField(const QString &name) const
{
    const bool sent = std::any_of(form.cbegin(), form.cend(), [&name](const auto &entry) { return entry.first == name; })
                      || std::any_of(parts.cbegin(), parts.cend(), [&name](const FormPart &part) {
                             return part.filename.isEmpty() && part.name == name;
                         });
    // Asking whether it came is reading it, and never needing it.
    noteRead(*this, name, true);
    return sent;
}

QString Request::queryField(const QString &name) const
{
    if (reads) {
        std::lock_guard<std::mutex> lock(reads->mutex);
        reads->queryRead = reads->queryRead || reads->handling;
    }
    for (const auto &entry : decodeForm(query)) {
        if (entry.first == name) {
            noteRead(*this, name, true);
            return entry.second;
        }
    }
    noteRead(*this, name, false);
    return QString();
}

QStringList Request::unreadFields() const
{
    if (!reads)
        return {};
    QStringList sent;
    for (const auto &entry : form)
        sent << entry.first;
    for (const FormPart &part : parts) {
        if (part.filename.isEmpty())
            sent << part.name;
    }
    std::lock_guard<std::mutex> lock(reads->mutex);
    if (!reads->answered || reads->refused)
        return {};
    if (reads->queryRead) {
        for (const auto &entry : decodeForm(query))
            sent << entry.first;
    }
    sent.removeDuplicates();
    QStringList unread;
    for (const QString &name : sent) {
        if (!reads->read.contains(name))
            unread << name;
    }
    return unread;
}

QStringList Request::missingFields() const
{
    if (!reads)
        return {};
    std::lock_guard<std::mutex> lock(reads->mutex);
    if (!reads->answered || !reads->refused)
        return {};
    QStringList missing = reads->askedAbsent.values();
    missing.sort();
    return missing;
}

// ---------------------------------------------------------------------------

struct StandinServer::Private
{
    StopLatch latch;
    std::unique_ptr<HttpServer> http;
    std::thread listener;
    QString host;
    int port = 0;

    mutable std::mutex mutex;
    QHash<QString, QList<Reply>> queued;
    QHash<QString, Reply> scripts;
    QHash<QString, Handler> handlers;
    QHash<QString, RouteRule> rules;
    Handler fallback;
    StandinServer::HandlerRun handlerRun;
    std::function<void(const Request &, Reply &)> replyFilter;
    WireIds ids;
    QList<QPair<QString, QString>> fileRoots;   // url prefix, folder
    QList<Request> log;
    QHash<QString, int> answered;   // replies handed to the connection, per path

    void route(HttpServer &server);
    void serve(const httplib::Request &in, httplib::Response &out,
               const httplib::ContentReader *reader);
    // False when the client went away before its whole body arrived.
    bool readRequest(const httplib::Request &in, const httplib::ContentReader *reader, Request &request);
    Reply replyFor(const Request &request);
    void send(const Reply &reply, httplib::Response &out);
};

void StandinServer::Private::route(HttpServer &server)
{
    // Unlike ".", this also matches paths holding an encoded line break.
    const std::string anyPath = "[\\s\\S]*";
    const httplib::Server::Handler plain = [this](const httplib::Request &in,
                                                  httplib::Response &out) {
        serve(in, out, nullptr);
    };
    const httplib::Server::HandlerWithContentReader withBody =
        [this](const httplib::Request &in, httplib::Response &out,
               const httplib::ContentReader &reader) { serve(in, out, &reader); };
    server.Get(anyPath, plain);
    server.Post(anyPath, withBody);
    server.Post(anyPath, plain);
    server.Put(anyPath, withBody);
    server.Put(anyPath, plain);
    server.Delete(anyPath, withBody);
    server.Delete(anyPath, plain);
}

bool StandinServer::Private::readRequest(const httplib::Request &in,
                                         const httplib::ContentReader *reader, Request &request)
{
    // httplib hands handlers its own, non-const request as const. Hiding the
    // content type while reading keeps a multipart body raw instead of letting
    // httplib take it apart; hiding Accept-Encoding afterwards sends replies
    // uncompressed, byte for byte as scripted.
    auto &editable = const_cast<httplib::Request &>(in);

    request.method = QByteArray::fromStdString(in.method);
    request.path = withoutLeadingSlash(QString::fromStdString(in.path));
    const auto question = in.target.find('?');
    if (question != std::string::npos)
        request.query = QByteArray::fromStdString(in.target.substr(question + 1));
    for (const auto &entry : in.headers) {
        // Added by httplib, never sent by the client.
        if (entry.first == "REMOTE_ADDR" || entry.first == "REMOTE_PORT"
            || entry.first == "LOCAL_ADDR" || entry.first == "LOCAL_PORT")
            continue;
        request.headers.append({QByteArray::fromStdString(entry.first),
                                QByteArray::fromStdString(entry.second)});
    }
    request.peerPort = quint16(in.remote_port);

    bool complete = true;
    if (reader) {
        const auto range = editable.headers.equal_range("Content-Type");
        const httplib::Headers contentType(range.first, range.second);
        editable.headers.erase(range.first, range.second);
        complete = (*reader)([&request](const char *data, size_t length) {
            request.body.append(data, int(length));
            return true;
        });
        editable.headers.insert(contentType.begin(), contentType.end());
        bool sized = false;
        const qint64 declared = request.header("Content-Length").trimmed().toLongLong(&sized);
        if (sized && declared != request.body.size())
            complete = false;
    } else {
        request.body = QByteArray::fromStdString(in.body);
    }
    editable.headers.erase("Accept-Encoding");

    const QByteArray contentType = request.header("Content-Type");
    const QByteArray mediaType = contentType.split(';').first().trimmed().toLower();
    if (mediaType.startsWith("multipart/"))
        request.parts = parseMultipart(request.body, headerParameters(contentType).value("boundary"));
    else if (mediaType == "application/x-www-form-urlencoded")
        request.form = decodeForm(request.body);
    request.cookies = parseCookies(request.headers);
    return complete;
}

Reply StandinServer::Private::replyFor(const Request &request)
{
    const QString &path = request.path;
    Handler handler;
    std::function<void(const Request &, Reply &)> filter;
    StandinServer::HandlerRun run;
    QString folder;
    QString fileName;
    bool fileRoot = false;
    WireIds ids;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto queue = queued.find(path);
        if (queue != queued.end() && !queue->isEmpty()) {
            const Reply reply = queue->takeFirst();
            if (queue->isEmpty())
                queued.erase(queue);
            return reply;
        }
        const auto script = scripts.constFind(path);
        if (script != scripts.constEnd())
            return *script;
        handler = handlers.value(path);
        if (!handler && request.method == "GET") {
            for (const auto &root : fileRoots) {
                const QString prefix = root.first.isEmpty() ? QString() : root.first + QLatin1Char('/');
                if (path.startsWith(prefix)) {
                    fileRoot = true;
                    folder = root.second;
                    fileName = path.mid(prefix.size());
                    break;
                }
            }
        }
        if (!handler && !fileRoot)
            handler = fallback;
        filter = replyFilter;
        run = handlerRun;
        ids = this->ids;
    }

    if (fileRoot) {
        if (fileName.isEmpty() || fileName.contains(QLatin1Char('\\'))
            || QDir::isAbsolutePath(fileName))
            return notFound(path);
        const QStringList segments = fileName.split(QLatin1Char('/'));
        for (const QString &segment : segments) {
            if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
                return notFound(path);
        }
        const QString root = QFileInfo(folder).canonicalFilePath();
        const QFileInfo info(root + QLatin1Char('/') + fileName);
        // Also refuses links that lead out of the folder.
        if (root.isEmpty() || !info.isFile()
            || !info.canonicalFilePath().startsWith(root + QLatin1Char('/')))
            return notFound(path);
        QFile file(info.canonicalFilePath());
        if (!file.open(QIODevice::ReadOnly))
            return notFound(path);
        return Reply::raw(200, file.readAll(),
                          QMimeDatabase().mimeTypeForFile(info).name().toUtf8());
    }

    if (handler && holdsNul(request))
        return Reply::envelope(405, QJsonValue(QJsonValue::Null), QStringLiteral("提交的内容含有无效字符"));
    if (handler) {
        try {
            noteHandling(request);
            // The route reads the database's ids; the log keeps what was sent.
            Request routed = request;
            ids.toStored(routed);
            Reply reply = run ? run(routed, handler) : handler(routed);
            // Before any filter: the spellings spell the wire's ids.
            if (ids.shifts() && (reply.contentType.startsWith("application/json") || reply.contentType.startsWith("text/")))
                reply.body = ids.replyBody(path, reply.body);
            if (filter)
                filter(request, reply);
            noteAnswer(request, reply);
            return reply;
        } catch (const std::exception &error) {
            Reply reply = Reply::envelope(500, QJsonValue(QJsonValue::Undefined),
                                          QString::fromLocal8Bit(error.what()));
            reply.status = 500;
            return reply;
        }
    }
    return notFound(path);
}

void StandinServer::Private::send(const Reply &reply, httplib::Response &out)
{
    out.status = reply.status;
    for (const auto &header : reply.headers)
        out.set_header(header.first.toStdString(), header.second.toStdString());
    const std::string contentType = reply.contentType.toStdString();

    if (reply.trickleMs > 0 && !reply.body.isEmpty()) {
        // A slow server: every byte arrives on its own, so the client never
        // waits long for the next one, yet the body takes its time.
        const QByteArray body = reply.body;
        const int gapMs = reply.trickleMs;
        StopLatch *stop = &latch;
        out.set_content_provider(size_t(body.size()), contentType,
                                 [body, gapMs, stop](size_t offset, size_t, httplib::DataSink &sink) {
                                     if (offset > 0 && !stop->sleep(gapMs))
                                         return false;
                                     return sink.write(body.constData() + offset, 1);
                                 });
    } else if (reply.framing == Reply::Framing::Chunked) {
        const QByteArray body = reply.body;
        const bool truncate = reply.truncate;
        out.set_chunked_content_provider(contentType, [body, truncate](size_t offset, httplib::DataSink &sink) {
            const size_t end = truncate ? size_t(body.size()) / 2 : size_t(body.size());
            if (offset < end)
                sink.write(body.constData() + offset, std::min<size_t>(end - offset, 4096));
            else if (truncate)
                return false;   // dropped before the last chunk
            else
                sink.done();
            return true;
        });
    } else if (reply.framing == Reply::Framing::None) {
        const QByteArray body = reply.body;
        const size_t end = reply.truncate ? size_t(body.size()) / 2 : size_t(body.size());
        out.set_content_provider(contentType, [body, end](size_t offset, httplib::DataSink &sink) {
            if (offset < end)
                sink.write(body.constData() + offset, end - offset);
            // Failing the provider makes httplib close the connection, which
            // is all that ends a body without framing.
            return false;
        });
    } else if (reply.truncate) {
        auto body = std::make_shared<std::string>(reply.body.toStdString());
        out.set_content_provider(
            body->size(), contentType,
            [body](size_t offset, size_t, httplib::DataSink &sink) {
                const size_t half = body->size() / 2;
                if (offset < half)
                    sink.write(body->data() + offset, half - offset);
                // Failing the provider makes httplib drop the connection.
                return false;
            });
    } else if (contentType.empty()) {
        out.body = reply.body.toStdString();
    } else if (reply.body.size() > 65536) {
        // Large bodies go out from the reply itself instead of a copy.
        const QByteArray body = reply.body;
        out.set_content_provider(size_t(body.size()), contentType,
                                 [body](size_t offset, size_t, httplib::DataSink &sink) {
                                     return sink.write(body.constData() + offset, size_t(body.size()) - offset);
                                 });
    } else {
        out.set_content(reply.body.constData(), size_t(reply.body.size()), contentType);
    }
}

void StandinServer::Private::serve(const httplib::Request &in, httplib::Response &out,
                                   const httplib::ContentReader *reader)
{
    Request request;
    // A request cut off mid-body (the client cancelled it) was never made:
    // a real server would not act on half a form, nor would it log one.
    if (!readRequest(in, reader, request))
        return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        log.append(request);
    }
    const Reply reply = replyFor(request);
    // After a stop the connection is already shut, so nothing more reaches the client.
    if (reply.delayMs > 0 && !latch.sleep(reply.delayMs))
        return;
    if (!latch.waitWhileHeld(request.path))
        return;
    if (reply.noAnswer) {
        latch.waitForStop();
        return;
    }
    send(reply, out);
    std::lock_guard<std::mutex> lock(mutex);
    ++answered[request.path];
}

// ---------------------------------------------------------------------------

StandinServer::StandinServer() : d(std::make_unique<Private>()) {}

StandinServer::~StandinServer()
{
    stop();
}

bool StandinServer::start(const QString &host, int port)
{
    if (d->listener.joinable())
        return false;
    d->latch.reset();
    auto http = std::make_unique<HttpServer>(d->latch);
    d->route(*http);

    const std::string address = host.toStdString();
    const int bound = port == 0 ? http->bind_to_any_port(address)
                                : (http->bind_to_port(address, port) ? port : -1);
    if (bound <= 0)
        return false;

    d->http = std::move(http);
    d->host = host;
    d->port = bound;
    HttpServer *server = d->http.get();
    d->listener = std::thread([server] { server->listen_after_bind(); });
    // httplib's stop() does nothing until the accept loop runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void StandinServer::stop()
{
    if (!d->listener.joinable())
        return;
    d->latch.stop();
    d->http->stop();
    d->listener.join();
    d->http.reset();
    d->port = 0;
}

int StandinServer::port() const
{
    return d->port;
}

QString StandinServer::rootUrl() const
{
    QString host = d->host;
    if (host.isEmpty() || host == QLatin1String("0.0.0.0"))
        host = QStringLiteral("127.0.0.1");
    else if (host == QLatin1String("::"))
        host = QStringLiteral("[::1]");
    else if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    return QStringLiteral("http://%1:%2/").arg(host).arg(d->port);
}

void StandinServer::script(const QString &path, const Reply &reply)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->scripts.insert(withoutLeadingSlash(path), reply);
}

void StandinServer::scriptOnce(const QString &path, const Reply &reply)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->queued[withoutLeadingSlash(path)].append(reply);
}

Handler StandinServer::handler(const QString &path) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->handlers.value(withoutLeadingSlash(path));
}

void StandinServer::setHandler(const QString &path, Handler handler)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    if (handler)
        d->handlers.insert(withoutLeadingSlash(path), std::move(handler));
    else
        d->handlers.remove(withoutLeadingSlash(path));
}

void StandinServer::holdAnswers(const QString &path)
{
    d->latch.hold(withoutLeadingSlash(path));
}

void StandinServer::releaseAnswers(const QString &path)
{
    d->latch.letGo(withoutLeadingSlash(path));
}

QStringList StandinServer::handlerPaths() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    QStringList paths = d->handlers.keys();
    paths.sort();
    return paths;
}

void StandinServer::setRouteRule(const QString &path, const RouteRule &rule)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    RouteRule &stored = d->rules[withoutLeadingSlash(path)];
    stored.checks |= rule.checks;
    if (rule.item) {
        stored.item = rule.item;
        stored.refusal = rule.refusal;
    }
}

RouteRule StandinServer::routeRule(const QString &path) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->rules.value(withoutLeadingSlash(path));
}

void StandinServer::setHandlerRun(HandlerRun run)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->handlerRun = std::move(run);
}

void StandinServer::setFallbackHandler(Handler handler)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->fallback = std::move(handler);
}

void StandinServer::setReplyFilter(std::function<void(const Request &, Reply &)> filter)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->replyFilter = std::move(filter);
}

std::function<void(const Request &, Reply &)> StandinServer::replyFilter() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->replyFilter;
}

void StandinServer::clearScripts()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->queued.clear();
    d->scripts.clear();
}

void StandinServer::setIdsFrom(qint64 from)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->ids.setFrom(from);
}

WireIds &StandinServer::wireIds()
{
    return d->ids;
}

const WireIds &StandinServer::wireIds() const
{
    return d->ids;
}

void StandinServer::serveFiles(const QString &urlPrefix, const QString &folder)
{
    QString prefix = withoutLeadingSlash(urlPrefix);
    while (prefix.endsWith(QLatin1Char('/')))
        prefix.chop(1);
    std::lock_guard<std::mutex> lock(d->mutex);
    d->fileRoots.append({prefix, folder});
}

QList<Request> StandinServer::requests() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->log;
}

QList<Request> StandinServer::requestsTo(const QString &path) const
{
    const QString key = withoutLeadingSlash(path);
    QList<Request> matching;
    std::lock_guard<std::mutex> lock(d->mutex);
    for (const Request &request : d->log) {
        if (request.path == key)
            matching.append(request);
    }
    return matching;
}

int StandinServer::requestCount() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->log.size();
}

int StandinServer::answerCount(const QString &path) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->answered.value(withoutLeadingSlash(path));
}

void StandinServer::clearLog()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->log.clear();
    d->answered.clear();
}

} // namespace standin
