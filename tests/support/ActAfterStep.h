#pragma once

#include "HostileReplies.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;
namespace standin {
class StandinServer;
struct Request;
}

// A page that steps through records ("上一条", "下一条") and acts on the one
// it shows, held through "good step, failed step, action": for each hostile
// kind the kit opens the page, steps once with the good server (record B
// shown), steps again with the step's path answering that kind, and then
// acts. The failed step must be told and leave B shown; the action must go
// to B, and whatever the page reloads after it must still show B.
namespace hostile {

struct StepPage
{
    QString name;
    // Makes the page under host on the first of at least three records.
    std::function<QWidget *(QWidget *host)> open;
    // The record the page shows (as the action names it); empty before one.
    std::function<QString(QWidget *page)> shown;
    // One step forward, as "下一条" makes it.
    std::function<void(QWidget *page)> step;
    // The action on the record shown, past any question it asks.
    std::function<void(QWidget *page)> act;
    // The path a step loads and the path the action sends to.
    QString stepPath;
    QString actPath;
    // The record an action's request names.
    std::function<QString(const standin::Request &request)> actedOn;
};

// The kinds a step is failed with: a refusal, a broken server, a wrong
// shape and silence.
QList<Kind> stepFailures();

// Empty when the page held; otherwise one line per fault, each also a
// warning.
QStringList actsOnWhatIsShown(standin::StandinServer &server, const StepPage &page,
                              const QList<Kind> &kinds = stepFailures());

} // namespace hostile
