#include "OddNumbers.h"

#include "TestWaits.h"

#include "core/FigureText.h"
#include "standin/server/StandinServer.h"
#include "widgets/controls/OmitLabel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

#include <memory>

using standin::Reply;
using standin::Request;

namespace oddnumbers {

namespace {

// A plain number no page shows for anything else: where it shows, the page
// shows a number of the reply as it came.
constexpr int kSentinel = 7777;

// 3000000000 is past the int limit of 2147483647, while the sixteen digits are below 2^53
// (9007199254740992), so a double still holds them exactly. The last two kinds go out as JSON
// strings, since a double has no 1e400 and JSON has no infinity.
QJsonValue valueOf(Kind kind)
{
    switch (kind) {
    case PastAnInt:
        return 3000000000.0;
    case SixteenDigits:
        return 1234567890123456.0;
    case Fraction:
        return 12.5;
    case PastADouble:
        return QStringLiteral("1e400");
    case NotFinite:
        break;
    }
    return QStringLiteral("inf");
}

// What a place that showed the sentinel may show for the kind's value.
QStringList shownForms(Kind kind)
{
    // For the two string kinds this is the one accepted form: a place that shows "1e400" or "inf"
    // itself counts as a fault.
    QStringList forms{figuretext::cannotShowText()};
    if (kind == PastAnInt)
        forms << QStringLiteral("3000000000");
    else if (kind == SixteenDigits)
        forms << QStringLiteral("1234567890123456");
    else if (kind == Fraction)
        forms << QStringLiteral("12.5");
    return forms;
}

// Returns a copy of value with its numbers swapped, adding each swap to replaced. Numbers written
// as strings are left alone, as are object keys.
QJsonValue withNumbers(const QJsonValue &value, const QJsonValue &number, int *replaced, int depth = 0)
{
    // Ends the recursion: whatever lies deeper than 64 levels goes back unchanged and uncounted.
    if (depth > 64)
        return value;
    // 0 and 1 stay: most are flags, which no id or figure stands for.
    if (value.isDouble() && value.toDouble() != 0 && value.toDouble() != 1) {
        ++*replaced;
        return number;
    }
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &entry : value.toArray())
            out.append(withNumbers(entry, number, replaced, depth + 1));
        return out;
    }
    if (value.isObject()) {
        QJsonObject out = value.toObject();
        for (auto it = out.begin(); it != out.end(); ++it)
            it.value() = withNumbers(it.value(), number, replaced, depth + 1);
        return out;
    }
    return value;
}

// body with every number of its data set to number; empty when it has none.
QByteArray numbered(const QByteArray &body, const QJsonValue &number)
{
    QJsonParseError error;
    QJsonObject envelope = QJsonDocument::fromJson(body, &error).object();
    // A body that is no JSON object gives an empty envelope, so it leaves here too, and openWith
    // then sends the reply as it was.
    if (error.error != QJsonParseError::NoError || !envelope.contains(QStringLiteral("data")))
        return {};
    int replaced = 0;
    // Fields beside data keep their numbers. With 12.5, {"code":200,"data":{"id":5,"on":1}}
    // becomes {"code":200,"data":{"id":12.5,"on":1}} and replaced is 1.
    envelope.insert(QStringLiteral("data"), withNumbers(envelope.value(QStringLiteral("data")), number, &replaced));
    return replaced ? QJsonDocument(envelope).toJson(QJsonDocument::Compact) : QByteArray();
}

// Each place of window that shows a text, by its place among its siblings,
// so that the same place is found again in the next opening of the page.
QHash<QString, QString> placedTexts(QWidget *window)
{
    QHash<QString, QString> texts;
    const std::function<void(QWidget *, const QString &)> walk = [&](QWidget *widget, const QString &path) {
        // A hidden widget ends the walk for its whole subtree, so its texts are absent from the
        // result.
        if (!widget->isVisibleTo(window))
            return;
        QString text;
        if (auto *omit = qobject_cast<OmitLabel *>(widget))
            text = omit->fullText().isEmpty() ? omit->text() : omit->fullText();
        else if (auto *label = qobject_cast<QLabel *>(widget))
            text = label->text();
        else if (auto *edit = qobject_cast<QLineEdit *>(widget))
            text = edit->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        if (!text.isEmpty())
            texts.insert(path, text);
        if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
            if (const QAbstractItemModel *model = view->model()) {
                // Reads the first 100 rows directly under the view's root index, from the model,
                // so cells scrolled out of sight count as well. Child rows of a tree are not
                // entered.
                const int rows = qMin(model->rowCount(view->rootIndex()), 100);
                for (int row = 0; row < rows; ++row) {
                    for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
                        texts.insert(QStringLiteral("%1/cell%2,%3").arg(path).arg(row).arg(column),
                                     model->index(row, column, view->rootIndex()).data().toString());
                    }
                }
            }
        }
        // Siblings are numbered per class, so the second QLabel of a parent is "/QLabel#1"
        // whatever other classes stand between. Hidden siblings take a number too, so one that
        // hides in a later run does not shift the places after it.
        QHash<QString, int> seen;
        for (QObject *child : widget->children()) {
            auto *childWidget = qobject_cast<QWidget *>(child);
            if (!childWidget || childWidget->isWindow())
                continue;
            const QString kind = QString::fromLatin1(childWidget->metaObject()->className());
            walk(childWidget, QStringLiteral("%1/%2#%3").arg(path, kind).arg(seen[kind]++));
        }
    };
    walk(window, QString());
    return texts;
}

bool idLike(const QString &key)
{
    return key.endsWith(QLatin1String("id"), Qt::CaseInsensitive);
}

// How often each path sent each id-like field with each value.
QHash<QString, int> sentIds(const QList<Request> &requests)
{
    // Two sorts of key share the hash: "path>" counts the requests to a path, "path field=value"
    // counts an id-like field sent with that value. holdNumbers tells them apart by the closing
    // ">".
    QHash<QString, int> sent;
    for (const Request &request : requests) {
        sent[request.path + QLatin1Char('>')] += 1;
        for (const auto &field : request.form) {
            if (idLike(field.first))
                sent[QStringLiteral("%1 %2=%3").arg(request.path, field.first, field.second)] += 1;
        }
    }
    return sent;
}

// What one opening of the page left behind, kept as plain values so that it outlives the page and
// its stage.
struct Run
{
    bool shown = false;
    bool told = false;
    QHash<QString, QString> texts;
    QHash<QString, int> ids;
};

// Opens page while every reply of the server that page reads has its
// numbers set to number, and takes what it showed, told and sent.
Run openWith(standin::StandinServer &server, const hostile::Page &page, const QJsonValue &number, bool waitReady)
{
    const auto previous = server.replyFilter();
    const QStringList skip = page.skipPaths, only = page.onlyPaths;
    // The filter holds copies of all it needs. The earlier filter runs first, so the status and
    // body tested below are those it left.
    server.setReplyFilter([previous, number, skip, only](const Request &request, Reply &reply) {
        if (previous)
            previous(request, reply);
        if (reply.status != 200 || skip.contains(request.path) || (!only.isEmpty() && !only.contains(request.path)))
            return;
        const QByteArray body = numbered(reply.body, number);
        if (!body.isEmpty())
            reply.body = body;
    });
    Run run;
    auto stage = std::make_unique<hostile::Stage>();
    // Cleared before the page opens, so that the log read for the ids below starts with this
    // opening's requests.
    server.clearLog();
    stage->telling().mark();
    // The page may delete itself while the event loop runs; the pointer then turns null, which the
    // checks below count as not shown.
    QPointer<QWidget> current = page.open(stage->host());
    if (current) {
        current->show();
        // Everything the page asked is answered and dealt with before it is
        // judged; a page whose own readiness reads a number (the record
        // shown is the one asked for) may never count as ready here.
        hostile::waitForQuiet(server);
        testwaits::settle();
        // Waits until the page is gone, ready or has told, 60 s at most. The result is dropped
        // because shown and told are read afresh right after.
        if (waitReady && current && !page.ready(current) && !stage->telling().told())
            QTest::qWaitFor([&] { return !current || page.ready(current) || stage->telling().told(); }, 60000);
        run.shown = current && page.ready(current);
        run.told = stage->telling().told();
        run.texts = placedTexts(stage->host());
    }
    // Taken before the page is deleted, so requests sent while it is torn down are not judged.
    run.ids = sentIds(server.requests());
    delete current.data();
    stage.reset();
    server.setReplyFilter(previous);
    return run;
}

} // namespace

QList<Kind> allKinds()
{
    return {PastAnInt, SixteenDigits, Fraction, PastADouble, NotFinite};
}

const char *kindName(Kind kind)
{
    switch (kind) {
    case PastAnInt:
        return "3000000000";
    case SixteenDigits:
        return "sixteen digits";
    case Fraction:
        return "12.5";
    case PastADouble:
        return "\"1e400\"";
    case NotFinite:
        break;
    }
    return "\"inf\"";
}

QStringList holdNumbers(standin::StandinServer &server, const hostile::Page &page, const QList<Kind> &kinds)
{
    QStringList faults;
    const QString sentinel = QString::number(kSentinel);
    // This run does not wait for readiness; whether the page got ready here decides if the odd
    // runs wait for it and demand it.
    const Run plain = openWith(server, page, double(kSentinel), false);
    if (plain.told)
        faults << QStringLiteral("%1: refuses a reply whose every number is %2").arg(page.name, sentinel);
    QStringList places;
    // A page that already refused the sentinel has a fault by now, so no places are gathered and
    // no kind is tried.
    for (auto it = plain.texts.cbegin(); it != plain.texts.cend() && faults.isEmpty(); ++it) {
        if (it.value().contains(sentinel))
            places << it.key();
    }
    for (Kind kind : kinds) {
        // The first kind with faults is the last one tried, so the list holds the faults of a
        // single kind.
        if (!faults.isEmpty())
            break;
        const Run odd = openWith(server, page, valueOf(kind), plain.shown);
        const QString name = QStringLiteral("%1, %2").arg(page.name, QLatin1String(kindName(kind)));
        // DOMORA_ODD_NUMBERS set prints what each case took in.
        if (qEnvironmentVariableIsSet("DOMORA_ODD_NUMBERS"))
            qInfo("%s: %d places showed %d, shown %d, told %d, %d requests", qPrintable(name), int(places.size()),
                  kSentinel, int(odd.shown), int(odd.told), int(odd.ids.size()));
        // Telling excuses the page from showing anything, but the requests below are judged either
        // way.
        if (!odd.told) {
            if (plain.shown && !odd.shown)
                faults << QStringLiteral("%1: neither shown nor told").arg(name);
            for (const QString &place : qAsConst(places)) {
                // A place that is gone in this run gives an empty text, which holds none of the
                // forms and so is a fault.
                const QString shown = odd.texts.value(place);
                const QStringList forms = shownForms(kind);
                const bool whole = std::any_of(forms.cbegin(), forms.cend(),
                                               [&](const QString &form) { return shown.contains(form); });
                if (!whole)
                    faults << QStringLiteral("%1: shows \"%2\" where it showed \"%3\" (%4)")
                                  .arg(name, shown.left(80), plain.texts.value(place).left(80), place.right(90));
            }
        }
        for (auto it = odd.ids.cbegin(); it != odd.ids.cend(); ++it) {
            const QString key = it.key();
            if (key.endsWith(QLatin1Char('>'))) {
                const QString path = key.chopped(1);
                if (path.endsWith(QLatin1String("add")) && !plain.ids.contains(key))
                    faults << QStringLiteral("%1: sent %2, which it never sends otherwise").arg(name, path);
            } else if (key.endsWith(QLatin1String("=0")) && it.value() > plain.ids.value(key)) {
                // Swaps the 0 for the sentinel: "/bind userId=0" becomes "/bind userId=7777". If
                // the sentinel run sent that, the field carries an id read from a reply, and the 0
                // is that id lost. Zeros sent no more often than in the sentinel run were passed
                // over above.
                const QString same = key.chopped(1) + sentinel;
                if (plain.ids.contains(same))
                    faults << QStringLiteral("%1: sent %2 where it sends the id it read").arg(name, key);
            }
        }
    }
    for (const QString &fault : qAsConst(faults))
        qWarning("%s", qPrintable(fault));
    return faults;
}

} // namespace oddnumbers
