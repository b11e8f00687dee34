#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QAction;
class QWidget;
namespace standin {
class StandinServer;
}

// A writing action of a page pressed the ways a user presses a button while
// its request is out: the kit opens the page, holds the stand-in's answers to
// the action's path, presses the button in one way after another (a click,
// a second click on whatever covers it, Space, Return, Enter, Space and
// Return held down as a held key repeats them), then lets the answer go. Each
// way starts on a freshly opened page and must have sent exactly one request
// to the path and shown the action's tips (alert boxes and notices on the
// page), no more.
namespace onesend {

struct Action
{
    QString name;
    // Makes the page under host with its form filled so that the button
    // writes; null when it cannot. Called once for every way of pressing.
    std::function<QWidget *(QWidget *host)> open;
    // The page is ready for the press (what it loads has arrived). Empty:
    // ready when opened.
    std::function<bool(QWidget *page)> ready;
    // The button that writes.
    std::function<QAbstractButton *(QWidget *page)> button;
    // The server path the press writes to.
    QString path;
    // Alert boxes and notices one answered press shows.
    int tips = 1;
    // Where the page tells its success by a signal instead (or as well): the
    // signal, as SIGNAL() spells it, that one answered press emits once, and
    // the object that emits it (empty: the page).
    const char *successSignal = nullptr;
    std::function<QObject *(QWidget *page)> successFrom;
    // The button asks first (a box with "确定" and "取消"): the kit answers
    // every such box with its sure button, as a user confirming again would,
    // and does not count those boxes among the tips.
    bool confirms = false;
    // A row of a menu instead of a button: the widget whose right click opens
    // the menu (in place of button) and the row's text. The kit presses the
    // row by a click and by Return, then again on whatever covers the widget.
    std::function<QWidget *(QWidget *page)> menuTarget;
    QString menuText;
    // Or a menu the page opens itself (a row menu its code shows): opens the
    // menu and gives the row that writes. Either way the kit opens the menu
    // again for every press and takes the row by a click and by Return.
    std::function<QAction *(QWidget *page)> menuAction;
};

// Clicks widget where it is seen: on whatever covers it by then (the wait
// cover of a page that sends), as a user's pointer would.
void clickWhereShown(QWidget *widget, Qt::MouseButton mouseButton = Qt::LeftButton);

// For a press that is no button (a switch, a clickable label, a row of a
// pop-up): clicks target where it is seen while the stand-in holds its
// answers to path, clicks twice more where it was (on whatever shows there
// by then), lets the answer go and waits for it. Empty when exactly one
// request reached path and it was answered, otherwise what went wrong.
QStringList clickWhileHeld(standin::StandinServer &server, const QString &path, QWidget *target);

// Right-clicks target where it is seen and, once its menu is open (shown or
// running in exec()), takes the row called text as a user does: a click on
// it, or the arrow keys down to it and Return. False when no menu opened
// (the widget was covered) or the menu had no such row.
bool pressMenuAction(QWidget *target, const QString &text, bool byReturn);

// The child of parent called name, or null (also for a null parent): for
// the buttons and fields of a row's page.
template <typename T>
T *child(const QObject *parent, const char *name)
{
    return parent ? parent->findChild<T *>(QLatin1String(name)) : nullptr;
}

// The ways of pressing, by name, in the order the kit runs them.
QStringList pressWays();

// Runs action in every way of pressing; empty when each way sent one request
// and showed action.tips tips, otherwise one line per fault ("way: what went
// wrong"). The alert boxes are answered by the kit while it runs.
QStringList sendOnce(standin::StandinServer &server, const Action &action);

// Fails the running test with the faults of action, each in a warning.
#define ONESEND_VERIFY(server, action)                                                                         \
    do {                                                                                                        \
        const QStringList oneSendFaults = onesend::sendOnce((server), (action));                              \
        QVERIFY2(oneSendFaults.isEmpty(), qPrintable(oneSendFaults.join(QStringLiteral("; "))));             \
    } while (false)

} // namespace onesend
