#include "SpelledReplies.h"

#include "TestWaits.h"

#include "core/OpenCalls.h"
#include "standin/server/StandinServer.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QtTest>

#include <memory>
#include <mutex>

using standin::Reply;
using standin::Request;

namespace spelled {

namespace {

QString stateOf(const QWidget *widget)
{
    return widget->isEnabled() ? QString() : QStringLiteral(" (off)");
}

// The texts a window shows that say where a user stands rather than what
// the reply held: the request's own busy cover, and a time of day.
bool isOwnText(const QString &text)
{
    static const QRegularExpression clock(QStringLiteral("^\\d{1,2}:\\d{2}(:\\d{2})?$"));
    return clock.match(text).hasMatch();
}

} // namespace

QStringList seen(QWidget *window)
{
    QStringList out;
    if (!window)
        return out;
    for (const QString &text : hostile::shownTexts(window)) {
        if (!isOwnText(text))
            out << text;
    }
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isVisible() || widget->inherits("Tip"))
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            QString line = QStringLiteral("[%1 %2]").arg(button->objectName(), button->text()) + stateOf(button);
            if (button->isCheckable())
                line += button->isChecked() ? QStringLiteral(" ticked") : QStringLiteral(" not ticked");
            out << line;
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            // A stamp or a mark is a picture: which one shows is part of the page.
            if (label->pixmap() && !label->pixmap()->isNull())
                out << QStringLiteral("<%1 picture %2x%3>")
                           .arg(label->objectName())
                           .arg(label->pixmap()->width())
                           .arg(label->pixmap()->height());
        } else if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
            const QAbstractItemModel *model = view->model();
            if (!model)
                continue;
            const int rows = qMin(model->rowCount(view->rootIndex()), 100);
            const int columns = model->columnCount(view->rootIndex());
            out << QStringLiteral("{%1: %2 rows}").arg(view->objectName()).arg(model->rowCount(view->rootIndex()));
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < columns; ++column) {
                    const QVariant tick = model->index(row, column, view->rootIndex()).data(Qt::CheckStateRole);
                    if (tick.isValid())
                        out << QStringLiteral("{%1 %2,%3 tick %4}").arg(view->objectName()).arg(row).arg(column).arg(tick.toInt());
                }
            }
        }
    }
    out.sort();
    return out;
}

namespace {

// The path's own answer, or that answer spelt, as the kit sets it.
struct SpeltPath
{
    std::mutex mutex;
    int spelling = -1;   // -1: the plain answer
    standin::Handler original;
};

// What differs between two sorted lists, a few lines of each side.
QString differenceOf(const QStringList &plain, const QStringList &spelt)
{
    QStringList onlyPlain;
    QStringList onlySpelt;
    QStringList rest = spelt;
    for (const QString &line : plain) {
        const int at = rest.indexOf(line);
        if (at >= 0)
            rest.removeAt(at);
        else
            onlyPlain << line.left(80);
    }
    onlySpelt = rest;
    for (QString &line : onlySpelt)
        line = line.left(80);
    return QStringLiteral("shows %1 in place of %2")
        .arg(onlySpelt.mid(0, 4).join(QStringLiteral(" | ")), onlyPlain.mid(0, 4).join(QStringLiteral(" | ")));
}

} // namespace

QStringList holdSpellings(standin::StandinServer &server, const hostile::Page &page, const QList<Spelling> &spellings)
{
    QStringList faults;
    auto stage = std::make_unique<hostile::Stage>();
    QWidget *host = stage->host();
    hostile::Telling *telling = &stage->telling();
    QPointer<QWidget> current;
    const auto isVolatile = [&page](const QString &text) { return page.volatileText && page.volatileText(text); };
    const auto look = [&] {
        QStringList out;
        for (const QString &line : seen(host)) {
            if (!isVolatile(line))
                out << line;
        }
        return out;
    };
    // What the page shows once everything it asked was answered and it held
    // still for a while (a page's own timer may draw a little later).
    const auto steady = [&] {
        hostile::waitForQuiet(server);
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
    };
    const auto openPage = [&]() -> bool { return hostile::openPageOn(*stage, page, current); };
    const auto finish = [&] {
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
    steady();
    if (telling->told()) {
        finish();
        qWarning("%s: told a failure against the good server", qPrintable(page.name));
        return {QStringLiteral("%1: told a failure against the good server").arg(page.name)};
    }

    QStringList paths;
    for (const Request &request : server.requests()) {
        static const QRegularExpression file(QStringLiteral("\\.[A-Za-z0-9]{1,5}$"),
                                             QRegularExpression::CaseInsensitiveOption);
        if (paths.contains(request.path) || page.skipPaths.contains(request.path) || file.match(request.path).hasMatch())
            continue;
        if (!page.onlyPaths.isEmpty() && !page.onlyPaths.contains(request.path))
            continue;
        if (!server.handler(request.path))
            continue;   // scripted by the test: no plain answer to spell
        paths << request.path;
    }

    // Loads the page again as the user would; false when the path was not
    // asked again (asked once for the whole program).
    bool reopen = !page.reload;
    const auto reload = [&](const QString &path) -> bool {
        const int asked = server.requestsTo(path).size();
        if (!reopen) {
            page.reload(current);
            if (!QTest::qWaitFor([&] { return server.requestsTo(path).size() > asked; }, 5000))
                reopen = true;
        }
        if (reopen) {
            if (!openPage())
                return false;
            QTest::qWaitFor([&] { return server.requestsTo(path).size() > asked; }, 10000);
        }
        return server.requestsTo(path).size() > asked;
    };

    for (const QString &path : paths) {
        auto state = std::make_shared<SpeltPath>();
        state->original = server.handler(path);
        server.setHandler(path, [state](const Request &request) {
            int spelling;
            {
                std::lock_guard<std::mutex> lock(state->mutex);
                spelling = state->spelling;
            }
            Reply reply = state->original(request);
            if (spelling >= 0 && reply.status == 200) {
                const QByteArray body = speltBody(Spelling(spelling), reply.body);
                if (!body.isEmpty())
                    reply.body = body;
            }
            return reply;
        });
        const auto answerWith = [&state](int spelling) {
            std::lock_guard<std::mutex> lock(state->mutex);
            state->spelling = spelling;
        };
        for (Spelling spelling : spellings) {
            // Nothing to spell in what the path answers: nothing to try.
            const QList<Request> asked = server.requestsTo(path);
            if (asked.isEmpty() || speltBody(spelling, state->original(asked.last()).body).isEmpty())
                continue;
            const QString where = QStringLiteral("%1 %2, %3").arg(page.name, path, QLatin1String(spellingName(spelling)));
            answerWith(-1);
            if (!reload(path))
                break;   // asked once for the whole program
            const QStringList plain = steady();
            telling->closeAlerts();
            telling->mark();
            answerWith(spelling);
            if (!reload(path)) {
                faults << where + QStringLiteral(": not asked again");
                break;
            }
            const QStringList spelt = steady();
            QStringList wrong;
            if (telling->told())
                wrong << QStringLiteral("told a failure");
            if (spelt != plain)
                wrong << differenceOf(plain, spelt);
            if (!wrong.isEmpty())
                faults << where + QStringLiteral(": ") + wrong.join(QStringLiteral("; "));
            telling->closeAlerts();
            answerWith(-1);
        }
        server.setHandler(path, state->original);
        if (!reload(path) && reopen && !openPage()) {
            faults << QStringLiteral("%1: did not load again from the good server").arg(page.name);
            break;
        }
        steady();
        telling->closeAlerts();
    }
    finish();
    for (const QString &fault : faults)
        qWarning("%s", qPrintable(fault));
    return faults;
}

} // namespace spelled
