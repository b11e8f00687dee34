/*
 * Checks that a list keeps its page when a turn fails: the failure must be told, the texts must
 * stay, and the next good turn must ask for the page right after the one shown.
 * keepsPageOnFailedTurn() opens a fresh page for each kind of failure and has a Turner make the
 * turns, each judged by the requests logged for the turn path. ServedPages can stand in front of
 * that path with numbered rows, so that every page differs from the last. Faults are collected as
 * text and also written as warnings.
 */
#include "TurnAfterFail.h"

#include "ActAfterStep.h"

#include "standin/server/StandinServer.h"

#include <QJsonArray>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace hostile {

void turnByButtons(TurnPage &page)
{
    // The button's name is kept as a bare pointer, so it must be a literal. A list without that
    // button is left alone, and the turn is then reported as having sent nothing.
    const auto press = [](const char *button) {
        return [button](QWidget *list) {
            if (auto *step = list->findChild<QPushButton *>(QLatin1String(button)))
                step->click();
        };
    };
    page.forward = press("nextPage");
    page.back = press("lastPage");
}

ServedPages::ServedPages(standin::StandinServer &server, const QString &path, int pages, int rowsPerPage,
                         std::function<QJsonObject(int page, int row)> row, bool withTotal)
    : m_server(server)
    , m_path(path)
    , m_own(server.handler(path))
{
    // The handler in place was fetched in the initialiser list, before this call replaces it. The
    // new one captures copies and needs nothing of this object.
    server.setHandler(path, [pages, rowsPerPage, row, withTotal](const standin::Request &request) {
        // A missing or unreadable page number reads as 0 and is served as page 1.
        const int page = qMax(1, request.field(QStringLiteral("pageindex")).toInt());
        QJsonArray rows;
        // Past the last page the rows are empty, but the total stays: page 4 of 3 pages with 10
        // rows each answers no rows and a total of 30.
        for (int i = 0; page <= pages && i < rowsPerPage; ++i)
            rows.append(row(page, i));
        if (!withTotal)
            return standin::Reply::envelope(200, rows);
        return standin::Reply::envelope(200, QJsonObject{{"total", pages * rowsPerPage}, {"data", rows}});
    });
}

ServedPages::~ServedPages()
{
    m_server.setHandler(m_path, m_own);
}

void turnBySlots(TurnPage &page)
{
    // Called by name through the meta-object, so the slots need not be public; a name the list
    // does not have sends nothing.
    page.forward = [](QWidget *list) { QMetaObject::invokeMethod(list, "nextPage"); };
    page.back = [](QWidget *list) { QMetaObject::invokeMethod(list, "lastPage"); };
}

QStringList keepsPageOnServedPages(standin::StandinServer &server, const TurnPage &page, int rowsPerPage,
                                   std::function<QJsonObject(int page, int row)> row, bool withTotal)
{
    // The check ends on page 2 at most; the third page gives a list that wrongly counted the
    // failed turn a real page to ask for. The object must live until the check returns, as its
    // destructor puts the old handler back.
    ServedPages pages(server, page.turnPath, 3, rowsPerPage, std::move(row), withTotal);
    return keepsPageOnFailedTurn(server, page);
}

QJsonObject staffRow(int page, int row)
{
    // Page 2, row 0 gives id 200, "员工2-1" and a phone ending in 00000200. No two rows share these
    // while a page has at most 100 rows, and a good turn needs the difference to show something
    // new.
    return QJsonObject{{"id", page * 100 + row}, {"name", QStringLiteral("员工%1-%2").arg(page).arg(row + 1)},
                       {"phone", QStringLiteral("138%1").arg(page * 100 + row, 8, 10, QLatin1Char('0'))},
                       {"storeid", 1}, {"storename", QStringLiteral("三里庵店")}, {"job", QStringLiteral("置业顾问")}};
}

QList<Kind> turnFailures()
{
    return stepFailures();
}

namespace {

// Holds references only, so the server, page, stage and path must outlive it.
struct Turner
{
    standin::StandinServer &server;
    const TurnPage &page;
    Stage &stage;
    HostilePath &path;

    QSet<QString> texts() const
    {
        // As a set, the texts compare without regard to order or repeats. Those the page calls
        // volatile are left out, since they may change without a turn.
        QSet<QString> kept;
        for (const QString &text : shownTexts(stage.host())) {
            if (!page.volatileText || !page.volatileText(text))
                kept.insert(text);
        }
        return kept;
    }

    // request is an index into the requests logged for the turn path; 0 stands for no such
    // request.
    int askedBy(int request) const
    {
        const QList<standin::Request> requests = server.requestsTo(page.turnPath);
        if (request < 0 || request >= requests.size())
            return 0;
        if (page.askedPage)
            return page.askedPage(requests.at(request));
        return requests.at(request).field(QStringLiteral("pageindex")).toInt();
    }

    // Whatever the turn sets going has come back: its own request answered
    // (or given up on, for silence) and the rest of the page quiet.
    void settle(int answered, bool silent)
    {
        // Silence brings no answer to count, so the sign to wait for is the page telling its
        // failure. A wait that runs out is not reported here; the callers' own checks find what is
        // missing.
        Telling &telling = stage.telling();
        if (silent)
            QTest::qWaitFor([&] { return telling.told(); }, 30000);
        else
            QTest::qWaitFor([&] { return server.answerCount(page.turnPath) > answered; }, 30000);
        waitForQuiet(server, {}, silent ? page.turnPath : QString());
    }

    // One turn that fails with kind: it must be told and leave every text.
    QStringList failedTurn(const std::function<void(QWidget *)> &turn, QWidget *list, Kind kind, const char *way)
    {
        QStringList wrong;
        Telling &telling = stage.telling();
        const QSet<QString> before = texts();
        telling.closeAlerts();
        telling.mark();
        path.answerWith(kind);
        stage.expectSilence(kind == NoAnswer);
        // Both counts are taken before the turn, since only a rise above them shows that this turn
        // sent something or was answered.
        const int answered = server.answerCount(page.turnPath);
        const int sent = server.requestsTo(page.turnPath).size();
        turn(list);
        if (!QTest::qWaitFor([&] { return server.requestsTo(page.turnPath).size() > sent; }, 10000)) {
            // The early way out has to restore good answers and end the expected silence as well,
            // or the next turn would still meet the failure.
            path.answerGood();
            stage.expectSilence(false);
            return {QStringLiteral("%1 sent nothing").arg(QLatin1String(way))};
        }
        settle(answered, kind == NoAnswer);
        path.answerGood();
        stage.expectSilence(false);
        if (!telling.told())
            wrong << QStringLiteral("the failed %1 was not told").arg(QLatin1String(way));
        QStringList lost;
        const QSet<QString> after = texts();
        // Only texts that vanished count; new ones, such as an error line, are allowed.
        for (const QString &text : before) {
            if (!after.contains(text))
                lost << text.left(40);
        }
        if (!lost.isEmpty())
            wrong << QStringLiteral("after the failed %1 it no longer shows %2")
                         .arg(QLatin1String(way), lost.mid(0, 5).join(QStringLiteral(" | ")));
        telling.closeAlerts();
        return wrong;
    }

    // One good turn: it must ask for expected and show something new.
    QStringList goodTurn(const std::function<void(QWidget *)> &turn, QWidget *list, int expected, const char *way)
    {
        QStringList wrong;
        const QSet<QString> before = texts();
        stage.telling().mark();
        const int answered = server.answerCount(page.turnPath);
        const int sent = server.requestsTo(page.turnPath).size();
        turn(list);
        if (!QTest::qWaitFor([&] { return server.requestsTo(page.turnPath).size() > sent; }, 10000))
            return {QStringLiteral("the good %1 after it sent nothing").arg(QLatin1String(way))};
        settle(answered, false);
        // sent was the number of requests before the turn, so it is also the index of the first
        // one the turn made. A list on page 1 that moved its number on at the failed turn asks for
        // 3 here instead of 2.
        const int asked = askedBy(sent);
        if (asked != expected)
            wrong << QStringLiteral("the good %1 after it asked for page %2, not %3")
                         .arg(QLatin1String(way)).arg(asked).arg(expected);
        else if (texts() == before)
            wrong << QStringLiteral("the good %1 after it showed nothing new").arg(QLatin1String(way));
        if (stage.telling().told())
            wrong << QStringLiteral("the good %1 after it told a failure").arg(QLatin1String(way));
        stage.telling().closeAlerts();
        return wrong;
    }
};

} // namespace

QStringList keepsPageOnFailedTurn(standin::StandinServer &server, const TurnPage &page, const QList<Kind> &kinds)
{
    QStringList faults;
    auto stage = std::make_unique<Stage>();
    HostilePath path(server, page.turnPath);
    Turner turner{server, page, *stage, path};
    for (Kind kind : kinds) {
        const QString where = QStringLiteral("%1 %2, %3").arg(page.name, page.turnPath, QLatin1String(kindName(kind)));
        Telling &telling = stage->telling();
        telling.closeAlerts();
        telling.mark();
        const int opened = server.requestsTo(page.turnPath).size();
        // The list may delete itself while the event loop runs; the guarded pointer then turns
        // null, which the wait below tests and delete accepts.
        QPointer<QWidget> list = page.open(stage->host());
        if (!list) {
            faults << where + QStringLiteral(": did not open");
            // A page that fails to open properly ends the whole run, whereas a fault in turning
            // lets the next kind go on.
            break;
        }
        list->show();
        if (!QTest::qWaitFor([&] { return list && page.ready(list); }, 60000)) {
            faults << where + QStringLiteral(": showed no rows");
            delete list.data();
            break;
        }
        waitForQuiet(server);
        const int sent = server.requestsTo(page.turnPath).size();
        // The opening must have used the turn path, because its last request there tells which
        // page the list starts on.
        if (sent <= opened) {
            faults << where + QStringLiteral(": its opening asked %1 for nothing").arg(page.turnPath);
            delete list.data();
            break;
        }
        if (telling.told()) {
            faults << where + QStringLiteral(": told a failure against the good server");
            delete list.data();
            break;
        }
        // Later pages are reckoned from this number, so it does not matter whether the server
        // counts from 0 or 1: from 1, forward must ask for 2 and back for 1 again.
        const int first = turner.askedBy(sent - 1);
        QStringList wrong = turner.failedTurn(page.forward, list, kind, "turn forward");
        wrong << turner.goodTurn(page.forward, list, first + 1, "turn forward");
        // Turning back starts from the page after the first, so it is tried only when the forward
        // turns left the list there.
        if (page.back && wrong.isEmpty()) {
            wrong << turner.failedTurn(page.back, list, kind, "turn back");
            wrong << turner.goodTurn(page.back, list, first, "turn back");
        }
        if (!wrong.isEmpty())
            faults << where + QStringLiteral(": ") + wrong.join(QStringLiteral("; "));
        delete list.data();
        telling.closeAlerts();
    }
    // The stage goes while path and its hold on the server still exist, as path is destroyed when
    // the function returns.
    stage.reset();
    for (const QString &fault : faults)
        qWarning("%s", qPrintable(fault));
    return faults;
}

} // namespace hostile
