/*
 * Runs a record-stepping page through a failing step for each hostile kind and collects the places
 * where it shows or acts on the wrong record. One Stage serves the whole run, while each kind
 * tried gets a newly opened page that is deleted at the end of its turn. The record read after the
 * good step is the yardstick for the failed step, for the action's target and for the look after
 * the action. StepPage supplies the page's own callbacks, and server counts taken beforehand tell
 * new traffic from old.
 */
#include "ActAfterStep.h"

#include "standin/server/StandinServer.h"

#include <QPointer>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace hostile {

QList<Kind> stepFailures()
{
    return {ServerError, TopSwapped, DataNull, NoAnswer};
}

QStringList actsOnWhatIsShown(standin::StandinServer &server, const StepPage &page, const QList<Kind> &kinds)
{
    QStringList faults;
    const Bounds bounds;
    auto stage = std::make_unique<Stage>(bounds);
    Telling *telling = &stage->telling();
    HostilePath stepPath(server, page.stepPath);
    for (Kind kind : kinds) {
        const QString where = QStringLiteral("%1 %2, %3").arg(page.name, page.stepPath, QLatin1String(kindName(kind)));
        telling->closeAlerts();
        telling->mark();
        QPointer<QWidget> current = page.open(stage->host());
        if (!current) {
            // A page that fails before the hostile step ends the loop, so later kinds are not
            // tried; faults found after that step gather in wrong and the loop goes on.
            faults << where + QStringLiteral(": did not open");
            break;
        }
        current->show();
        // Reads through the QPointer, so a page deleted during a wait gives an empty string
        // instead of a dangling pointer.
        auto shown = [&] { return current ? page.shown(current) : QString(); };
        if (!QTest::qWaitFor([&] { return !shown().isEmpty(); }, 60000)) {
            faults << where + QStringLiteral(": showed no record");
            delete current.data();
            break;
        }
        const QString first = shown();
        page.step(current);
        if (!QTest::qWaitFor([&] { return !shown().isEmpty() && shown() != first; }, 60000)) {
            faults << where + QStringLiteral(": a good step showed no other record");
            delete current.data();
            break;
        }
        testwaits::settle();
        const QString second = shown();
        telling->closeAlerts();
        telling->mark();

        stepPath.answerWith(kind);
        stage->expectSilence(kind == NoAnswer);
        // Taken before the step, so the answer to the earlier good step cannot end the wait.
        // Silence brings no answer to count, so that case waits for the telling alone.
        const int answered = server.answerCount(page.stepPath);
        page.step(current);
        if (kind == NoAnswer)
            QTest::qWaitFor([&] { return telling->told(); }, bounds.silenceMs + 10000);
        else
            QTest::qWaitFor([&] { return server.answerCount(page.stepPath) > answered && telling->told(); }, 30000);
        testwaits::settle();
        stepPath.answerGood();
        stage->expectSilence(false);
        QStringList wrong;
        if (!telling->told())
            wrong << QStringLiteral("the failed step was not told");
        if (shown() != second)
            wrong << QStringLiteral("after the failed step it shows %1, not %2").arg(shown(), second);
        telling->closeAlerts();

        // The log size is also the index of the action's first request: with 2 logged, the wait
        // ends at 3 and at(2) is read.
        const int acted = server.requestsTo(page.actPath).size();
        page.act(current);
        if (!QTest::qWaitFor([&] { return server.requestsTo(page.actPath).size() > acted; }, 10000)) {
            wrong << QStringLiteral("the action sent nothing");
        } else {
            const QString target = page.actedOn(server.requestsTo(page.actPath).at(acted));
            if (target != second)
                wrong << QStringLiteral("the action went to %1, not to %2 shown").arg(target, second);
        }
        // What the page does after the action (a reload of the record).
        waitForQuiet(server);
        if (shown() != second)
            wrong << QStringLiteral("after the action it shows %1, not %2").arg(shown(), second);
        if (!wrong.isEmpty())
            faults << where + QStringLiteral(": ") + wrong.join(QStringLiteral("; "));
        delete current.data();
        telling->closeAlerts();
    }
    stage.reset();
    for (const QString &fault : faults)
        qWarning("%s", qPrintable(fault));
    return faults;
}

} // namespace hostile
