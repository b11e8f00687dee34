/*
 * Finds what a reused page still shows of its previous record by comparing three looks at it.
 * leavesNothingOfTheLast opens the page on full replies, moves it while a reply filter passes
 * bodies through emptiedBody, then deletes it and opens a fresh one under the same filter.
 * shownOfRecord turns the widgets under the host into text lines, and the verdict comes from
 * comparing those lists. The filter goes in after the full look and has to stay until the fresh
 * look is taken.
 */
#include "AnotherRecord.h"

#include "SpelledReplies.h"

#include "standin/server/StandinServer.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/popups/Tip.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTextEdit>
#include <QtTest>

#include <memory>
#include <mutex>

using standin::Reply;
using standin::Request;

namespace hostile {

namespace {

// Matches on the last letters alone, whatever their case: "storeId" passes, and so does "paid".
// emptied() keeps such a key only if its value is a whole number too.
bool isIdKey(const QString &key)
{
    return key.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0 || key.endsWith(QLatin1String("id"), Qt::CaseInsensitive);
}

bool isWholeNumber(const QJsonValue &value)
{
    // The round trip through qint64 drops a fraction, so 12.0 passes and 12.5, which comes back as
    // 12, does not.
    if (value.isDouble())
        return value.toDouble() == double(qint64(value.toDouble()));
    // Eighteen digits always fit a qint64; signs, blanks and the empty string do not match.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,18}$"));
    return value.isString() && digits.match(value.toString()).hasMatch();
}

// What differs, a few lines of it.
QString someOf(const QStringList &lines)
{
    QStringList out;
    for (const QString &line : lines.mid(0, 5))
        out << line.left(80);
    return out.join(QStringLiteral(" | "));
}

} // namespace

// Works down through nested objects but not into lists.
// {"id":5,"name":"A","store":{"storeId":"7","city":"B"},"tags":[1]} becomes
// {"id":5,"store":{"storeId":"7"},"tags":[]}. A bare value at the top, null included, comes back
// unchanged.
QJsonValue emptied(const QJsonValue &data)
{
    if (data.isArray())
        return QJsonArray();
    if (!data.isObject())
        return data;
    QJsonObject out;
    const QJsonObject record = data.toObject();
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (it.value().isObject())
            out.insert(it.key(), emptied(it.value()));
        else if (it.value().isArray())
            out.insert(it.key(), QJsonArray());
        else if (isIdKey(it.key()) && isWholeNumber(it.value()))
            out.insert(it.key(), it.value());
    }
    return out;
}

QByteArray emptiedBody(const QByteArray &good)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(good, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()
        || !document.object().contains(QStringLiteral("data")))
        return good;
    QJsonObject envelope = document.object();
    envelope.insert(QStringLiteral("data"), emptied(envelope.value(QStringLiteral("data"))));
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

QStringList shownOfRecord(QWidget *window)
{
    QStringList out = spelled::seen(window);
    if (!window)
        return out;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isVisible())
            continue;
        QString text;
        if (auto *edit = qobject_cast<QTextEdit *>(widget))
            text = edit->toPlainText();
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
            text = plain->toPlainText();
        if (!text.trimmed().isEmpty())
            out << QStringLiteral("%1: %2").arg(widget->objectName(), text);
        // What hovering shows: a cut text's whole, a record's note.
        QString tip = widget->toolTip();
        // The label's own tip text wins over the plain tool tip, which is used only when the
        // former is empty.
        if (auto *omit = qobject_cast<OmitLabel *>(widget))
            tip = omit->tipText().isEmpty() ? tip : omit->tipText();
        // Tool tips of widgets inside a Tip popup are skipped; the texts those widgets show are
        // still listed above.
        if (!tip.trimmed().isEmpty() && !qobject_cast<Tip *>(widget->window()))
            out << QStringLiteral("(%1 tip: %2)").arg(widget->objectName(), tip);
        if (auto *picture = qobject_cast<ImageShowLabel *>(widget)) {
            const QString address = picture->geturl();
            if (!address.isEmpty())
                out << QStringLiteral("<%1 shows %2>").arg(widget->objectName(), address);
        }
    }
    // Sorting keeps the order in which findChildren meets the widgets from making two equal looks
    // differ.
    out.sort();
    return out;
}

QStringList leavesNothingOfTheLast(standin::StandinServer &server, const Page &page)
{
    if (!page.toAnother)
        return {};
    QStringList faults;
    auto stage = std::make_unique<Stage>();
    QWidget *host = stage->host();
    Telling *telling = &stage->telling();
    QPointer<QWidget> current;
    // Reads the whole host rather than the page, so the same lambda serves the first page and the
    // one opened later. Lines the page calls volatile are dropped, as they could differ between
    // looks without any record being left over.
    const auto look = [&] {
        QStringList out;
        for (const QString &line : shownOfRecord(host)) {
            if (!(page.volatileText && page.volatileText(line)))
                out << line;
        }
        return out;
    };
    const auto steady = [&] { return steadyLook(server, look); };
    // The page goes before the stage that owns its host. Each return after the stage is built
    // comes through here; deleting is harmless when current is already null.
    const auto finish = [&] {
        delete current.data();
        stage.reset();
    };

    server.clearLog();
    telling->mark();
    if (!openPageOn(*stage, page, current)) {
        finish();
        qWarning("%s: did not show what it loaded", qPrintable(page.name));
        return {QStringLiteral("%1: did not show what it loaded").arg(page.name)};
    }
    const QStringList full = steady();
    if (telling->told()) {
        finish();
        qWarning("%s: told a failure against the good server", qPrintable(page.name));
        return {QStringLiteral("%1: told a failure against the good server").arg(page.name)};
    }
    const QStringList paths = pathsOfPage(server, page, true);

    // From here on every path of the page answers the empty record.
    struct Emptying
    {
        std::mutex mutex;
        QStringList paths;
    };
    auto emptying = std::make_shared<Emptying>();
    emptying->paths = paths;
    const auto before = server.replyFilter();
    // The earlier filter runs first, so emptying applies to its result, and a reply it turned into
    // another status than 200 keeps its body. The lambda shares ownership of emptying, which
    // therefore lives as long as the filter does.
    server.setReplyFilter([before, emptying](const Request &request, Reply &reply) {
        if (before)
            before(request, reply);
        std::lock_guard<std::mutex> lock(emptying->mutex);
        if (reply.status == 200 && emptying->paths.contains(request.path))
            reply.body = emptiedBody(reply.body);
    });

    telling->mark();
    page.toAnother(current);
    const QStringList moved = steady();
    const bool movedTold = telling->told();
    telling->closeAlerts();

    telling->mark();
    // The moved page is deleted first, so the next look holds only what a page that never saw the
    // full record shows.
    delete current.data();
    current = page.open(host);
    if (current)
        current->show();
    QStringList fresh;
    bool freshTold = false;
    if (current) {
        fresh = steady();
        freshTold = telling->told();
    }
    telling->closeAlerts();
    server.setReplyFilter(before);

    if (!current) {
        // The order of these cases matters: a page that did not open has no fresh look, and a move
        // that told a failure is reported as such before any lines are compared.
        faults << QStringLiteral("%1: could not be opened on the empty record").arg(page.name);
    } else if (movedTold && !freshTold) {
        faults << QStringLiteral("%1: told a failure moving to a record it opens on without one").arg(page.name);
    } else if (movedTold) {
        // Nothing to hold the page to: the empty record drops a part the
        // page needs, and the row must say how it moves to a lawful one.
        faults << QStringLiteral("%1: refuses the record with its optional parts missing").arg(page.name);
    } else {
        // Shown after the move, shown for the full record, and not shown when
        // the page opens on the empty one: the last record's.
        QStringList left;
        // Each match is used up, so repeated lines are counted. If moved has "A" twice, fresh has
        // it once and full contains it, the second "A" is a leftover. A line found in neither
        // fresh nor full is not reported.
        QStringList rest = fresh;
        for (const QString &line : moved) {
            const int at = rest.indexOf(line);
            if (at >= 0)
                rest.removeAt(at);
            else if (full.contains(line))
                left << line;
        }
        if (!left.isEmpty())
            faults << QStringLiteral("%1: shows of the record before: %2").arg(page.name, someOf(left));
    }
    if (qEnvironmentVariableIsSet("DOMORA_ANOTHER_RECORD"))
        qInfo("%s: %d paths; full %d lines, moved %d, fresh %d\nFULL %s\nMOVED %s\nFRESH %s", qPrintable(page.name),
              int(paths.size()), int(full.size()), int(moved.size()), int(fresh.size()),
              qPrintable(full.join(QLatin1Char('|'))), qPrintable(moved.join(QLatin1Char('|'))),
              qPrintable(fresh.join(QLatin1Char('|'))));
    finish();
    for (const QString &fault : qAsConst(faults))
        qWarning("%s", qPrintable(fault));
    return faults;
}

} // namespace hostile
