#include "SpelledReplies.h"

#include "TestSupport.h"
#include "TestWaits.h"

#include "core/OpenCalls.h"
#include "standin/server/StandinServer.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>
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
    const auto steady = [&] { return hostile::steadyLook(server, look); };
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

    const QStringList paths = hostile::pathsOfPage(server, page, true);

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

namespace {

// What a widget that reads "&" as a shortcut mark shows of text.
QString withoutShortcutMarks(const QString &text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        else if (text.at(i) == QLatin1Char('&'))
            continue;
        out += text.at(i);
    }
    return out;
}

// How a text shown misreads the mark; empty when it shows it as sent (or
// shows none of it). An elided text may end in the mark's first part.
QString misreading(const QString &shown)
{
    const QString mark = standin::spelling::textMark();
    if (shown.contains(QLatin1Char('&') + mark))
        return QStringLiteral("& doubled");
    QString rest = shown;
    rest.remove(mark);
    for (const QString &ellipsis : {QStringLiteral("…"), QStringLiteral("...")}) {
        if (!rest.endsWith(ellipsis))
            continue;
        const QString before = rest.chopped(ellipsis.size());
        for (int length = mark.size() - 1; length > 0; --length) {
            if (before.endsWith(mark.left(length))) {
                rest = before.chopped(length);
                break;
            }
        }
    }
    if (rest.contains(QStringLiteral("<b>%1")))
        return QStringLiteral("lost &");
    if (rest.contains(QStringLiteral("&%1")))
        return QStringLiteral("markup");
    if (rest.contains(QStringLiteral("&<b>")))
        return QStringLiteral("%1 filled");
    return QString();
}

} // namespace

QStringList textFaults(QWidget *window, int *marked)
{
    QStringList faults;
    int whole = 0;
    const auto judge = [&](const QWidget *widget, const QString &what, const QString &shown) {
        if (shown.contains(standin::spelling::textMark()))
            ++whole;
        const QString wrong = misreading(shown);
        if (!wrong.isEmpty())
            faults << QStringLiteral("%1 \"%2\" %3 shows \"%4\": %5")
                          .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), what,
                               shown.left(60), wrong);
    };
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : qAsConst(widgets)) {
        if (!widget->isVisible())
            continue;
        if (!widget->toolTip().isEmpty())
            judge(widget, QStringLiteral("tip"), shownAs(widget->toolTip(), Qt::AutoText));
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            judge(widget, QStringLiteral("text"), shownAs(label->text(), label->textFormat()));
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            judge(widget, QStringLiteral("text"), withoutShortcutMarks(button->text()));
        } else if (auto *box = qobject_cast<QGroupBox *>(widget)) {
            judge(widget, QStringLiteral("title"), withoutShortcutMarks(box->title()));
        } else if (auto *bar = qobject_cast<QTabBar *>(widget)) {
            for (int i = 0; i < bar->count(); ++i)
                judge(widget, QStringLiteral("tab %1").arg(i), withoutShortcutMarks(bar->tabText(i)));
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                judge(widget, QStringLiteral("item %1").arg(i), combo->itemText(i));
        } else if (auto *line = qobject_cast<QLineEdit *>(widget)) {
            judge(widget, QStringLiteral("text"), line->text());
        } else if (auto *edit = qobject_cast<QTextEdit *>(widget)) {
            judge(widget, QStringLiteral("text"), edit->toPlainText());
        } else if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
            const QAbstractItemModel *model = view->model();
            if (!model || qobject_cast<QComboBox *>(widget->parentWidget()))
                continue;
            const int rows = qMin(model->rowCount(view->rootIndex()), 100);
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
                    const QModelIndex index = model->index(row, column, view->rootIndex());
                    judge(widget, QStringLiteral("cell %1,%2").arg(row).arg(column), index.data(Qt::DisplayRole).toString());
                    judge(widget, QStringLiteral("tip %1,%2").arg(row).arg(column),
                          shownAs(index.data(Qt::ToolTipRole).toString(), Qt::AutoText));
                }
            }
        }
    }
    if (marked)
        *marked = whole;
    faults.removeDuplicates();
    return faults;
}

QStringList holdMarkedTexts(standin::StandinServer &server, const hostile::Page &page)
{
    const auto before = server.replyFilter();
    server.setReplyFilter([before](const Request &request, Reply &reply) {
        if (before)
            before(request, reply);
        const QByteArray body = speltBody(TextsMarked, reply.body);
        if (!body.isEmpty())
            reply.body = body;
    });
    QStringList faults;
    {
        hostile::Stage stage;
        QPointer<QWidget> current;
        if (hostile::openPageOn(stage, page, current)) {
            hostile::waitForQuiet(server);
            testwaits::settle(&server);
            for (const QString &fault : textFaults(stage.host()))
                faults << QStringLiteral("%1, texts marked: %2").arg(page.name, fault);
        } else {
            faults << QStringLiteral("%1: did not show what it loaded with its texts marked").arg(page.name);
        }
        delete current.data();
    }
    server.setReplyFilter(before);
    for (const QString &fault : qAsConst(faults))
        qWarning("%s", qPrintable(fault));
    return faults;
}

} // namespace spelled
