#include "HostileReplies.h"

#include "FieldsRead.h"
#include "SpelledReplies.h"

#include "core/AppGlobals.h"
#include "core/OpenCalls.h"
#include "core/RequestUi.h"
#include "standin/server/StandinServer.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/Tip.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <malloc.h>
#include <mutex>
#include <unistd.h>

using standin::Reply;
using standin::Request;

namespace hostile {

namespace {

const int kManyRows = 200000;
// Unless the rows are so long that fewer already make this many bytes: a
// page's reply limit, less room for the rest of the reply, so that the rows
// reach the page rather than being refused for their size.
qint64 manyRowsBytes()
{
    return maxPageReplyBytes - 64 * 1024;
}
const int kHugeBytes = 10 * 1024 * 1024;
const int kDeepLevels = 10000;
// Of the first record, this many texts are made huge: enough to reach every
// kind of field a page shows first, few enough to keep the body near 20 MB.
const int kHugeFields = 2;

QJsonValue swapped(const QJsonValue &value)
{
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        return array.isEmpty() ? QJsonObject() : QJsonObject{{QStringLiteral("0"), array.first()}};
    }
    if (value.isObject())
        return QJsonArray{value};
    return value;
}

QJsonValue swappedInside(const QJsonValue &value)
{
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &item : value.toArray())
            out.append(swapped(item));
        return out;
    }
    if (value.isObject()) {
        QJsonObject out = value.toObject();
        for (auto it = out.begin(); it != out.end(); ++it)
            it.value() = swapped(it.value());
        return out;
    }
    return value;
}

// The longest list in value, as a path of keys and indexes; false when the
// reply holds no list with a row in it.
bool longestList(const QJsonValue &value, QStringList &path, int &length)
{
    bool found = false;
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        if (!array.isEmpty() && array.size() > length) {
            length = array.size();
            path.clear();
            found = true;
        }
        for (int i = 0; i < array.size(); ++i) {
            QStringList inner;
            if (longestList(array.at(i), inner, length)) {
                path = QStringList{QString::number(i)} + inner;
                found = true;
            }
        }
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            QStringList inner;
            if (longestList(it.value(), inner, length)) {
                path = QStringList{it.key()} + inner;
                found = true;
            }
        }
    }
    return found;
}

QJsonValue replacedAt(const QJsonValue &value, QStringList path, const std::function<QJsonValue(const QJsonValue &)> &change)
{
    if (path.isEmpty())
        return change(value);
    const QString step = path.takeFirst();
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        const int index = step.toInt();
        array[index] = replacedAt(array.at(index), path, change);
        return array;
    }
    QJsonObject object = value.toObject();
    object[step] = replacedAt(object.value(step), path, change);
    return object;
}

// The first record of value: its first row when it holds a list, else itself.
bool firstRecordPath(const QJsonValue &value, QStringList &path)
{
    QStringList listPath;
    int length = 0;
    if (longestList(value, listPath, length)) {
        QJsonValue list = value;
        for (const QString &step : listPath)
            list = list.isArray() ? list.toArray().at(step.toInt()) : list.toObject().value(step);
        if (list.toArray().first().isObject()) {
            path = listPath + QStringList{QStringLiteral("0")};
            return true;
        }
    }
    path.clear();
    return value.isObject();
}

// A row as short as it can be while keeping its kind and keys: texts cut to
// their first character, inner lists and records empty.
QJsonValue leanRow(const QJsonValue &row)
{
    if (row.isString())
        return row.toString().left(1);
    if (row.isArray())
        return QJsonArray();
    if (!row.isObject())
        return row;
    QJsonObject out = row.toObject();
    for (auto it = out.begin(); it != out.end(); ++it) {
        if (it.value().isString())
            it.value() = it.value().toString().left(1);
        else if (it.value().isArray())
            it.value() = QJsonArray();
        else if (it.value().isObject())
            it.value() = QJsonObject();
    }
    return out;
}

QByteArray envelopeWith(const QJsonObject &envelope, const QJsonValue &data)
{
    QJsonObject out = envelope;
    out.insert(QStringLiteral("data"), data);
    return QJsonDocument(out).toJson(QJsonDocument::Compact);
}

// What kind makes of the good reply; an empty body when the kind has nothing
// to work on in it (no list to grow, no text to stretch).
QByteArray hostileBody(Kind kind, const QByteArray &good)
{
    const QJsonObject envelope = QJsonDocument::fromJson(good).object();
    const QJsonValue data = envelope.value(QStringLiteral("data"));
    switch (kind) {
    case DataNull:
        return envelopeWith(envelope, QJsonValue(QJsonValue::Null));
    case TopSwapped:
        if (!data.isArray() && !data.isObject())
            return QByteArray();
        return envelopeWith(envelope, swapped(data));
    case RowsSwapped:
        if (!data.isArray() && !data.isObject())
            return QByteArray();
        return envelopeWith(envelope, swappedInside(data));
    case NumbersAsText: {
        const QJsonValue changed = spelled::spelt(spelled::NumbersAsText, data);
        return changed == data ? QByteArray() : envelopeWith(envelope, changed);
    }
    case ManyRows: {
        QStringList path;
        int length = 0;
        if (!longestList(data, path, length))
            return QByteArray();
        // Built as text: a JSON tree of 200,000 rows would cost the test far
        // more memory than the reply itself.
        QByteArray rowsText = "[";
        const QByteArray marker = "\"@@many rows@@\"";
        const QByteArray body = envelopeWith(envelope, replacedAt(data, path, [&rowsText, &good](const QJsonValue &list) {
            const QJsonArray rows = list.toArray();
            const auto textOf = [](const QJsonValue &row) {
                return QJsonDocument(QJsonArray{row}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
            };
            QList<QByteArray> texts;
            qint64 rowBytes = 0;
            for (const QJsonValue &row : rows) {
                texts << textOf(row);
                rowBytes += texts.last().size() + 1;
            }
            const qint64 room = manyRowsBytes() - good.size();
            if (rowBytes / texts.size() * kManyRows > room) {
                // Rows too long for 200,000 to pass: the page's own rows once,
                // then lean copies of the first (texts cut to a character, no
                // inner parts), so that far more rows than any page shows
                // still reach it.
                const QByteArray lean = textOf(leanRow(rows.first()));
                const int count = int(qMin<qint64>(kManyRows, texts.size() + qMax<qint64>(0, room - rowBytes) / (lean.size() + 1)));
                while (texts.size() < count)
                    texts << lean;
            } else {
                while (texts.size() < kManyRows)
                    texts << texts.at(texts.size() % rows.size());
            }
            for (int i = 0; i < texts.size(); ++i) {
                if (i > 0)
                    rowsText += ',';
                rowsText += texts.at(i);
            }
            rowsText += ']';
            return QJsonValue(QStringLiteral("@@many rows@@"));
        }));
        QByteArray out = body;
        out.replace(marker, rowsText);
        return out;
    }
    case HugeStrings: {
        QStringList path;
        if (!firstRecordPath(data, path))
            return QByteArray();
        bool stretched = false;
        const QJsonValue changed = replacedAt(data, path, [&stretched](const QJsonValue &record) {
            QJsonObject object = record.toObject();
            int done = 0;
            const QString huge(kHugeBytes / 3, QChar(0x957f));   // 长, three bytes each
            for (auto it = object.begin(); it != object.end() && done < kHugeFields; ++it) {
                if (it.value().isString() && !it.value().toString().isEmpty()) {
                    it.value() = huge;
                    ++done;
                }
            }
            stretched = done > 0;
            return object;
        });
        return stretched ? envelopeWith(envelope, changed) : QByteArray();
    }
    case DeepNesting: {
        QByteArray body = "{\"code\":200,\"message\":\"\",\"data\":";
        body += QByteArray(kDeepLevels, '[');
        body += QByteArray(kDeepLevels, ']');
        body += '}';
        return body;
    }
    case HtmlPage:
    case ServerError:
    case NoAnswer:
        return QByteArray();
    }
    return QByteArray();
}

// The handler the kit puts on a path: the path's own answer, made hostile.
struct HostileState
{
    std::mutex mutex;
    int kind = -1;   // -1: the good answer
    // Hostile bodies by kind and by what was asked, each made once: a page
    // that asks one path for several things (one request per tile) gets each
    // its own answer spoiled, never the first request's answer for all.
    QHash<QPair<int, QByteArray>, QByteArray> bodies;
    qint64 lastBodyBytes = 0;
    // Every hostile body of this kind: a page that asks the path several
    // times (one request per tile) may hold all of them at once when the
    // replies overlap, as they do on a loaded machine.
    qint64 sentBodyBytes = 0;
    bool inapplicable = false;
};

Reply answerOf(HostileState &state, const standin::Handler &original, const Request &request)
{
    int kind;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        kind = state.kind;
    }
    if (kind < 0)
        return original(request);
    switch (Kind(kind)) {
    case HtmlPage:
        return Reply::raw(200, "<html><head><title>502 Bad Gateway</title></head><body><h1>502 Bad Gateway</h1>"
                               "<hr><center>nginx</center></body></html>",
                          "text/html");
    case ServerError:
        return Reply::raw(500, "Internal Server Error");
    case NoAnswer: {
        Reply reply;
        reply.noAnswer = true;
        return reply;
    }
    default:
        break;
    }
    const QPair<int, QByteArray> asked{kind, request.method + ' ' + request.query + '\n' + request.body};
    QByteArray body;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        body = state.bodies.value(asked);
    }
    if (body.isNull()) {
        const Reply good = original(request);
        body = hostileBody(Kind(kind), good.body);
        if (body.isEmpty())
            body = QByteArray("");   // not null: made, and nothing to make
        std::lock_guard<std::mutex> lock(state.mutex);
        state.bodies.insert(asked, body);
    }
    std::lock_guard<std::mutex> lock(state.mutex);
    if (body.isEmpty()) {
        state.inapplicable = true;
        return original(request);
    }
    state.lastBodyBytes = body.size();
    state.sentBodyBytes += body.size();
    Reply reply;
    reply.body = body;
    return reply;
}

// Turns of the event loop and the memory while a reply is dealt with. The
// memory's peak is the kernel's own high-water mark, reset when a reply
// starts: a page that holds the event loop while it builds rows is measured
// at its worst, however seldom the timer gets to look.
class Watchdog
{
public:
    Watchdog()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }
    void start()
    {
        m_maxGap = 0;
        m_exactPeak = resetPeakResident();
        m_baseline = m_peak = residentBytes();
        firstBaseline();
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    void stop()
    {
        tick();
        m_timer.stop();
    }
    qint64 maxGap() const { return m_maxGap; }
    qint64 growth() const { return m_peak - m_baseline; }
    // The peak this case would have reached had it been the process's first:
    // what earlier cases left resident (the heap keeps what they freed) is
    // no part of this one.
    qint64 peakAsFirst() const { return firstBaseline() + growth(); }

private:
    // The resident size when the kit first measured in this process: the
    // program and the stand-in with its demo company, loaded.
    static qint64 firstBaseline()
    {
        static const qint64 first = residentBytes();
        return first;
    }
    void tick()
    {
        const qint64 now = m_clock.elapsed();
        m_maxGap = qMax(m_maxGap, now - m_last);
        m_last = now;
        m_peak = qMax(m_peak, m_exactPeak ? peakResidentBytes() : residentBytes());
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_maxGap = 0;
    qint64 m_baseline = 0;
    qint64 m_peak = 0;
    bool m_exactPeak = false;
};

// What told the user of a failure so far.
struct Told
{
    int alerts = 0;
    int requestUi = 0;
    // Guarded: a notice shown before may be deleted with its page, and the
    // reopened page's new notice then often takes the same address.
    QList<QPointer<QObject>> notices;

    bool shownBefore(QObject *notice) const
    {
        for (const QPointer<QObject> &old : notices) {
            if (old && old.data() == notice)
                return true;
        }
        return false;
    }
};

QList<QPointer<QObject>> guarded(const QSet<QObject *> &objects)
{
    QList<QPointer<QObject>> list;
    for (QObject *object : objects)
        list.append(object);
    return list;
}

class Recorder : public RequestUi
{
public:
    Recorder() : m_previous(requestUi()) { setRequestUi(this); }
    ~Recorder() override { setRequestUi(m_previous); }
    void showWarning(const QString &text) override { told(text); }
    void showError(const QString &text) override { told(text); }
    void showReloginPrompt(const QString &text) override { told(text); }
    void hideBusyIndicator() override {}
    int count = 0;

private:
    void told(const QString &) { ++count; }
    RequestUi *m_previous;
};


QSet<QObject *> failureNotices(QWidget *window)
{
    QSet<QObject *> notices;
    if (!window)
        return notices;
    // Shown on its page, even where that page is a tab not in front.
    const QList<Tip *> tips = window->findChildren<Tip *>();
    for (Tip *tip : tips) {
        if (!tip->isHidden())
            notices.insert(tip);
    }
    return notices;
}

void closeAlerts(QList<QPointer<AlertWidget>> &alerts)
{
    for (const QPointer<AlertWidget> &box : alerts) {
        if (box)
            box->closeWidget();
    }
    alerts.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString clipped(const QString &text)
{
    return text.size() > 60 ? text.left(60) + QStringLiteral("…") : text;
}

} // namespace

QList<Kind> allKinds()
{
    return {DataNull, TopSwapped, RowsSwapped, NumbersAsText, ManyRows,
            HugeStrings, DeepNesting, HtmlPage, ServerError, NoAnswer};
}

QList<Kind> smallKinds()
{
    QList<Kind> kinds = allKinds();
    kinds.removeAll(ManyRows);
    kinds.removeAll(HugeStrings);
    return kinds;
}

const char *kindName(Kind kind)
{
    switch (kind) {
    case DataNull: return "data null";
    case TopSwapped: return "object and list swapped";
    case RowsSwapped: return "rows swapped";
    case NumbersAsText: return "numbers as text";
    case ManyRows: return "200,000 rows";
    case HugeStrings: return "10 MB strings";
    case DeepNesting: return "nested 10,000 deep";
    case HtmlPage: return "HTML page";
    case ServerError: return "HTTP 500";
    case NoAnswer: return "no answer";
    }
    return "?";
}

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

bool resetPeakResident()
{
    // What earlier cases freed goes back to the system first, so that the
    // mark starts from what this process really holds.
    malloc_trim(0);
    // "5" resets the high-water mark to the present resident size.
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1 && peakResidentBytes() > 0;
}

QSet<QString> shownTexts(QWidget *window)
{
    QSet<QString> texts;
    if (!window)
        return texts;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isVisible() || qobject_cast<Tip *>(widget->window()) || widget->inherits("Tip"))
            continue;
        bool inTip = false;
        for (QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget())
            inTip = inTip || qobject_cast<Tip *>(up);
        if (inTip)
            continue;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget))
            text = label->text();
        else if (auto *edit = qobject_cast<QLineEdit *>(widget))
            text = edit->text();
        if (!text.trimmed().isEmpty())
            texts.insert(text);
        if (auto *box = qobject_cast<QComboBox *>(widget)) {
            for (int i = 0; i < qMin(box->count(), 100); ++i) {
                if (!box->itemText(i).trimmed().isEmpty())
                    texts.insert(box->itemText(i));
            }
        }
        if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
            const QAbstractItemModel *model = view->model();
            if (!model)
                continue;
            const int rows = qMin(model->rowCount(view->rootIndex()), 100);
            const int columns = model->columnCount(view->rootIndex());
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < columns; ++column) {
                    const QString cell = model->index(row, column, view->rootIndex()).data().toString();
                    if (!cell.trimmed().isEmpty())
                        texts.insert(cell);
                }
            }
        }
    }
    return texts;
}

QStringList steadyLook(standin::StandinServer &server, const std::function<QStringList()> &look)
{
    waitForQuiet(server);
    QStringList last = look();
    QTest::qWaitFor(
        [&] {
            QTest::qWait(250);
            testwaits::settle(&server);
            const QStringList now = look();
            const bool same = now == last;
            last = now;
            return same;
        },
        10000);
    return last;
}

QStringList pathsOfPage(const standin::StandinServer &server, const Page &page, bool routesOnly)
{
    QStringList paths;
    for (const Request &request : server.requests()) {
        const QString path = request.path;
        static const QRegularExpression file(QStringLiteral("\\.[A-Za-z0-9]{1,5}$"),
                                             QRegularExpression::CaseInsensitiveOption);
        if (paths.contains(path) || page.skipPaths.contains(path) || file.match(path).hasMatch())
            continue;
        if (!page.onlyPaths.isEmpty() && !page.onlyPaths.contains(path))
            continue;
        if (routesOnly && !server.handler(path))
            continue;
        paths.append(path);
    }
    return paths;
}

void readyOnAnswer(Page &page, standin::StandinServer &server, const QString &path,
                   std::function<QWidget *(QWidget *host)> make)
{
    auto before = std::make_shared<int>(0);
    standin::StandinServer *served = &server;
    page.open = [served, path, before, make](QWidget *host) {
        *before = served->answerCount(path);
        return make(host);
    };
    page.ready = [served, path, before](QWidget *) { return served->answerCount(path) > *before; };
}

struct HostilePath::State : HostileState
{
    standin::Handler original;
};

HostilePath::HostilePath(standin::StandinServer &server, const QString &path)
    : m_server(server)
    , m_path(path)
    , m_state(std::make_shared<State>())
{
    m_state->original = server.handler(path);
    m_scripted = !m_state->original;
    if (!m_scripted) {
        std::shared_ptr<State> state = m_state;
        server.setHandler(path, [state](const Request &request) {
            return answerOf(*state, state->original, request);
        });
    }
}

HostilePath::~HostilePath()
{
    if (!m_scripted)
        m_server.setHandler(m_path, m_state->original);
}

bool HostilePath::cannotMake(Kind kind) const
{
    const bool needsGoodBody = kind != HtmlPage && kind != ServerError && kind != NoAnswer && kind != DataNull
                               && kind != DeepNesting;
    return m_scripted && needsGoodBody;
}

void HostilePath::answerWith(Kind kind)
{
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->kind = kind;
        m_state->bodies.clear();   // each kind is tried once: its bodies only
        m_state->inapplicable = false;
        m_state->lastBodyBytes = 0;
        m_state->sentBodyBytes = 0;
    }
    if (!m_scripted)
        return;
    // A scripted path: its script is replaced for this kind.
    Reply reply;
    if (kind == HtmlPage)
        reply = Reply::raw(200, "<html><body><h1>502 Bad Gateway</h1></body></html>", "text/html");
    else if (kind == ServerError)
        reply = Reply::raw(500, "Internal Server Error");
    else if (kind == NoAnswer)
        reply.noAnswer = true;
    else
        reply.body = hostileBody(kind, QByteArray("{\"code\":200,\"data\":{}}"));
    m_server.scriptOnce(m_path, reply);
}

void HostilePath::answerGood()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->kind = -1;
}

bool HostilePath::inapplicable() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->inapplicable;
}

qint64 HostilePath::lastBodyBytes() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->lastBodyBytes;
}

qint64 HostilePath::sentBodyBytes() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->sentBodyBytes;
}

struct Telling::Private
{
    QPointer<QWidget> window;
    Recorder recorder;
    QList<QPointer<AlertWidget>> alerts;
    Told told;
};

Telling::Telling(QWidget *window)
    : d(std::make_unique<Private>())
{
    d->window = window;
    AlertWidget::setTestHook([this](AlertWidget *box) { d->alerts.append(box); });
}

Telling::~Telling()
{
    closeAlerts();
    AlertWidget::setTestHook({});
}

void Telling::mark()
{
    d->told = Told{int(d->alerts.size()), d->recorder.count, guarded(failureNotices(d->window))};
}

bool Telling::told() const
{
    if (d->alerts.size() > d->told.alerts || d->recorder.count > d->told.requestUi)
        return true;
    const QSet<QObject *> now = failureNotices(d->window);
    for (QObject *notice : now) {
        if (!d->told.shownBefore(notice))
            return true;
    }
    return false;
}

int Telling::alertCount() const
{
    return d->alerts.size();
}

void Telling::closeAlerts()
{
    hostile::closeAlerts(d->alerts);
    d->told.alerts = 0;
}

Stage::Stage(const Bounds &bounds)
    : m_savedTimeout(requestTransferTimeoutMs)
    , m_silenceMs(bounds.silenceMs)
    , m_host(std::make_unique<QWidget>())
{
    m_host->resize(1280, 800);
    m_host->show();
    m_telling = std::make_unique<Telling>(m_host.get());
}

void Stage::expectSilence(bool silent)
{
    requestTransferTimeoutMs = silent ? m_silenceMs : m_savedTimeout;
}

Stage::~Stage()
{
    m_telling.reset();
    m_host.reset();
    requestTransferTimeoutMs = m_savedTimeout;
}

// Requests of each path the server has not answered yet (a silent one
// never is).
QHash<QString, int> unansweredByPath(const standin::StandinServer &server)
{
    QHash<QString, int> asked;
    for (const Request &request : server.requests())
        ++asked[request.path];
    for (auto it = asked.begin(); it != asked.end(); ++it)
        it.value() -= server.answerCount(it.key());
    return asked;
}

void waitForQuiet(standin::StandinServer &server, const QHash<QString, int> &before, const QString &silentPath)
{
    const QHash<QString, int> unanswered = before.isEmpty() ? unansweredByPath(server) : before;
    const auto answeredAll = [&] {
        const QHash<QString, int> now = unansweredByPath(server);
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            if (it.key() != silentPath && it.value() > unanswered.value(it.key()))
                return false;
        }
        return true;
    };
    // The page's own calls ended too (the silent one given up on): it has
    // read and shown whatever came.
    testwaits::holds([&] { return answeredAll() && opencalls::count() == 0; }, 30000);
}

bool openPageOn(Stage &stage, const Page &page, QPointer<QWidget> &current)
{
    delete current.data();
    stage.telling().closeAlerts();
    current = page.open(stage.host());
    if (!current)
        return false;
    current->show();
    return QTest::qWaitFor([&] { return current && page.ready(current); }, 120000);
}

QStringList holdAgainst(standin::StandinServer &server, const Page &page, const QList<Kind> &kinds,
                        const Bounds &bounds)
{
    QStringList faults;
    auto stage = std::make_unique<Stage>(bounds);
    QWidget *host = stage->host();
    Telling *telling = &stage->telling();
    QPointer<QWidget> current;
    auto openPage = [&]() -> bool {
        stage->expectSilence(false);
        return openPageOn(*stage, page, current);
    };

    auto finish = [&] {
        delete current.data();
        stage.reset();
    };

    server.clearLog();
    telling->mark();
    if (!openPage()) {
        finish();
        qWarning("%s: did not show what it loaded", qPrintable(page.name));
        return {QStringLiteral("%1: did not show what it loaded").arg(page.name)};
    }
    testwaits::settle();   // whatever the page asks once it shows
    // What the page shows is taken once everything it asked was answered and
    // its texts held still for a while: an answer the stand-in has sent may
    // not have been read yet on a busy machine.
    const auto allAnswered = [&server] {
        QHash<QString, int> asked;
        for (const Request &request : server.requests())
            ++asked[request.path];
        for (auto it = asked.cbegin(); it != asked.cend(); ++it) {
            if (server.answerCount(it.key()) < it.value())
                return false;
        }
        return true;
    };
    QTest::qWaitFor(
        [&] {
            if (!allAnswered())
                return false;
            const QSet<QString> first = shownTexts(host);
            // Texts that held still a quarter of a second: a page's own
            // timer may draw later (a grid asks 50 ms after it shows). It
            // only delays the snapshot; no verdict rests on the pause.
            QTest::qWait(250);
            return allAnswered() && shownTexts(host) == first;
        },
        20000);
    if (telling->told()) {
        finish();
        qWarning("%s: told a failure against the good server", qPrintable(page.name));
        return {QStringLiteral("%1: told a failure against the good server").arg(page.name)};
    }
    for (const QString &line : fieldsread::faultsOf(server.requests())) {
        qWarning("%s: %s", qPrintable(page.name), qPrintable(line));
        faults << QStringLiteral("%1: %2").arg(page.name, line);
    }
    auto isVolatile = [&page](const QString &text) { return page.volatileText && page.volatileText(text); };
    QSet<QString> before;
    for (const QString &text : shownTexts(host)) {
        if (!isVolatile(text))
            before.insert(text);
    }

    const QStringList paths = pathsOfPage(server, page, false);
    if (paths.isEmpty())
        faults << QStringLiteral("%1: asked the server for nothing").arg(page.name);
    // Which paths the page's reload asks again, learnt once from the good
    // server: a path asked only when the page opens is made hostile on a page
    // opened anew, without waiting for a reload that never asks it.
    QSet<QString> reloadAsks;
    if (page.reload) {
        QHash<QString, int> askedBefore;
        for (const QString &path : paths)
            askedBefore[path] = server.requestsTo(path).size();
        const auto askedAgain = [&] {
            QSet<QString> again;
            for (const QString &path : paths) {
                if (server.requestsTo(path).size() > askedBefore.value(path))
                    again.insert(path);
            }
            return again;
        };
        page.reload(current);
        QTest::qWaitFor([&] { return askedAgain().size() == paths.size(); }, 5000);
        reloadAsks = askedAgain();
        waitForQuiet(server);
        testwaits::settle();
    }

    Watchdog watchdog;
    for (const QString &path : paths) {
        HostilePath hostilePath(server, path);
        bool reopen = !page.reload || !reloadAsks.contains(path);
        for (Kind kind : kinds) {
            if (hostilePath.cannotMake(kind))
                continue;
            hostilePath.answerWith(kind);
            stage->expectSilence(kind == NoAnswer);
            const QString where = QStringLiteral("%1 %2, %3").arg(page.name, path, QLatin1String(kindName(kind)));
            const int asked = server.requestsTo(path).size();
            const int answered = server.answerCount(path);
            telling->mark();
            auto wasTold = [&] { return telling->told(); };

            const QHash<QString, int> unansweredBefore = unansweredByPath(server);
            watchdog.start();
            bool reopened = false;
            if (!reopen) {
                page.reload(current);
                if (!QTest::qWaitFor([&] { return server.requestsTo(path).size() > asked; }, 5000))
                    reopen = true;   // asked only when the page opens
            }
            if (reopen) {
                reopened = true;
                delete current.data();
                current = page.open(host);
                if (current)
                    current->show();
                QTest::qWaitFor([&] { return server.requestsTo(path).size() > asked; }, 10000);
            }
            if (server.requestsTo(path).size() <= asked) {
                // Asked once for the whole program (a setting kept after the
                // first answer): nothing a reload can reach.
                watchdog.stop();
                break;
            }
            if (kind == NoAnswer) {
                QTest::qWaitFor(wasTold, bounds.silenceMs + 10000);
            } else {
                QTest::qWaitFor([&] { return server.answerCount(path) > answered; }, 30000);
                const qint64 sentBytes = hostilePath.lastBodyBytes();
                // The page reads and tells after the server has sent the
                // reply, later on a loaded machine and later still for a
                // large body. A kind the page must tell is waited for up to
                // fifteen seconds (a page that tells ends the wait at once);
                // one it may read as it comes only a second, five if large.
                const bool mayStaySilent = kind == NumbersAsText || kind == RowsSwapped
                                           || (kind == DataNull && page.nothingPaths.contains(path));
                // A kind that does not apply to the reply was answered as
                // the good server answers: nothing to tell.
                const auto toldOrMoot = [&] { return wasTold() || hostilePath.inapplicable(); };
                QTest::qWaitFor(toldOrMoot, !mayStaySilent ? 15000 : sentBytes > (1 << 20) ? 5000 : 1000);
            }
            // What the page does after telling: every request it sent
            // meanwhile answered (but the silent one), however long a busy
            // machine takes.
            waitForQuiet(server, unansweredBefore, kind == NoAnswer ? path : QString());
            watchdog.stop();
            if (hostilePath.inapplicable())
                continue;
            const qint64 bodyBytes = hostilePath.sentBodyBytes();

            QStringList wrong;
            if (qEnvironmentVariableIsSet("DOMORA_HOSTILE_MEMORY"))
                qInfo("%s: peak %lld MB as the first case, growth %lld MB, body %lld MB", qPrintable(where),
                      watchdog.peakAsFirst() >> 20, watchdog.growth() >> 20, bodyBytes >> 20);
            if (watchdog.maxGap() > bounds.maxStallMs)
                wrong << QStringLiteral("the event loop stood still %1 ms").arg(watchdog.maxGap());
            if (watchdog.growth() > bounds.maxGrowthBytes + 3 * bodyBytes)
                wrong << QStringLiteral("memory grew %1 MB").arg(watchdog.growth() / (1024 * 1024));
            if (kind == ManyRows && watchdog.peakAsFirst() > bounds.maxManyRowsPeakBytes)
                wrong << QStringLiteral("resident memory peaked at %1 MB").arg(watchdog.peakAsFirst() / (1024 * 1024));
            const auto lostTexts = [&] {
                const QSet<QString> after = shownTexts(host);
                QStringList lost;
                for (const QString &text : before) {
                    if (!after.contains(text))
                        lost << clipped(text);
                }
                return lost;
            };
            // Nothing set yet: shown as none, which is no failure.
            const bool nothing = kind == DataNull && page.nothingPaths.contains(path);
            QStringList lost = nothing ? QStringList() : lostTexts();
            // A page still drawing what its other requests brought (later on a
            // busy machine) is given time to finish; a text it dropped stays
            // lost.
            if (!lost.isEmpty() && !reopened && QTest::qWaitFor([&] { return lostTexts().isEmpty(); }, 10000))
                lost.clear();
            const bool toldNow = wasTold();
            if (nothing) {
            } else if ((kind == NumbersAsText || kind == RowsSwapped) && !toldNow && lost.isEmpty()) {
                // Read the same numbers from their text, or never read the
                // parts that changed their kind: fine.
            } else if (!toldNow) {
                wrong << QStringLiteral("the failure was not told");
            }
            if (!lost.isEmpty() && !reopened) {
                lost.sort();
                wrong << QStringLiteral("texts lost: %1").arg(lost.mid(0, 4).join(QStringLiteral(" | ")));
            }
            telling->closeAlerts();
            if (!wrong.isEmpty() || nothing) {
                if (!wrong.isEmpty())
                    faults << where + QStringLiteral(": ") + wrong.join(QStringLiteral("; "));
                // Back to the good page before the next kind: a page that
                // showed none holds none of the texts the next kind must keep.
                hostilePath.answerGood();
                if (!openPage()) {
                    faults << where + QStringLiteral(": did not load again from the good server");
                    break;
                }
                testwaits::settle();
                telling->closeAlerts();
            } else if (reopened) {
                hostilePath.answerGood();
            }
        }
        hostilePath.answerGood();
        stage->expectSilence(false);
        if (reopen && !openPage()) {
            faults << QStringLiteral("%1: did not load again from the good server").arg(page.name);
            break;
        }
    }
    finish();
    for (const QString &fault : faults)
        qWarning("%s", qPrintable(fault));
    return faults;
}

} // namespace hostile
