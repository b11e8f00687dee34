#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class AlertWidget;
class QAbstractButton;
class QAction;
class QComboBox;
class QMenu;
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

// How a user picks an entry of an open menu: a click on it, or the arrow
// keys down to it and Return.
enum class MenuPress { Mouse, Return };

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
    // How the user answers an asking box before its sure button is pressed
    // (types the name or the sentence it asks for); empty: nothing to fill.
    std::function<void(AlertWidget *box)> answer;
    // The text of the button that confirms where an asking box offers it
    // (a choice of actions, "强制删除"); empty, or a box without it: the sure
    // button.
    QString confirmText;
    // For an entry of a menu (or of an "操作" box) instead of a button:
    // opens the page's menu as a user does and picks the entry the given
    // way (pressMenuAction); false when there was no entry to pick. Set in
    // place of button. The kit picks it by mouse and by Return, and picks
    // it again while the request is out: a held entry sends nothing more and
    // asks nothing more.
    std::function<bool(QWidget *page, MenuPress how)> pick;
    // Two shorter ways to say the same pick (the kit makes it from them):
    // the widget whose right click opens the menu and the entry's text; or,
    // for a menu the page's code opens itself, a call that opens it and
    // gives the entry.
    std::function<QWidget *(QWidget *page)> menuTarget;
    QString menuText;
    std::function<QAction *(QWidget *page)> menuAction;
};

// Clicks widget where it is seen: on whatever covers it by then (the wait
// cover of a page that sends), as a user's pointer would.
void clickWhereShown(QWidget *widget, Qt::MouseButton mouseButton = Qt::LeftButton);

// No wait cover shows over page: what it loads has come, and a press
// reaches its buttons (the cover takes the mouse and the keys).
bool noCoverShown(QWidget *page);

// For a press that is no button (a switch, a clickable label, a row of a
// pop-up): clicks target where it is seen while the stand-in holds its
// answers to path, clicks twice more where it was (on whatever shows there
// by then), lets the answer go and waits for it. Empty when exactly one
// request reached path and it was answered, otherwise what went wrong.
QStringList clickWhileHeld(standin::StandinServer &server, const QString &path, QWidget *target);
// The same for any press: press() once while the stand-in holds its answers
// to path, again() twice more once the first request is out (empty: press()
// again), then the answer let go and waited for.
QStringList pressWhileHeld(standin::StandinServer &server, const QString &path, const std::function<void()> &press,
                           const std::function<void()> &again = {});

// Picks the entry called text of menu as a user does, showing the menu
// where it last was (or at the cursor) if it is closed; false, with the
// menu closed, when it has no such enabled entry.
bool pressMenuAction(QMenu *menu, const QString &text, MenuPress how);
// The same for a menu that runs its own loop (QMenu::exec) once open()
// opens it, as a right click does: the entry is picked from inside that loop.
bool pressMenuAction(QMenu *menu, const QString &text, MenuPress how, const std::function<void()> &open);
// The same for a drop-down box that serves as a menu: its list opened,
// the entry clicked or reached by the arrow keys and taken by Return.
bool pressMenuAction(QComboBox *box, const QString &text, MenuPress how);
// The same for the menu that open() brings up, whichever it is (shown by
// popup() or running in exec()): the enabled entry isEntry picks.
bool pressMenuAction(const std::function<void()> &open, const std::function<bool(QAction *)> &isEntry, MenuPress how);
// Right-clicks target where it is seen and picks the entry called text of
// the menu that opens; false when no menu opened (the widget was covered) or
// it had no such entry.
bool pressMenuAction(QWidget *target, const QString &text, MenuPress how);
// A row's pick of the entry text of the page's drop-down box called
// boxName (an "操作" box).
std::function<bool(QWidget *page, MenuPress how)> boxEntry(const char *boxName, const QString &text);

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
