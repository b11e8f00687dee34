#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <functional>

class AlertWidget;
class QAbstractButton;
class QLineEdit;
class QWidget;
namespace standin {
class StandinServer;
}

// The keyboard as a desktop user uses it around pop-ups. Keys go where the
// keyboard is: on the X server (the desktop tests) they are sent with xdotool
// and land where the window manager put the focus; headless they go to the
// widget with the focus, or to the active window when no widget has it, and
// nowhere when no window holds the keyboard. Each check answers with its
// faults, empty when there were none.
namespace keyboard {

// --- Covers and the keyboard's way back -------------------------------------

// Presses key as the user does; false when it reached no window of the
// program.
bool press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types text as the user does; false when it reached no window.
bool type(const QString &text);

// Whether the keyboard is with popup now: its window is active and, for a
// pop-up inside a window, the focus is inside it.
bool hasKeyboard(const QWidget *popup);
// Where the keyboard is, in words, for a fault's message.
QString keyboardPlace();

// popup lies over surface (the page, form or window it covers; a pop-up in
// a window of its own or inside surface's window). Waits for popup to take
// the keyboard, then types, presses Tab once for each field of popup and
// Space, first where the keyboard is and again after a click on popup's
// shade: popup must have the keyboard all along, Tab must stay inside it,
// and nothing beneath may change (no field's text, no box ticked, no button
// pressed, nothing opened).
QStringList coverHoldsKeys(QWidget *surface, QWidget *popup);

// popup has the keyboard; open() opens a window from it (a tip, a viewer, a
// dialog, a pop-up; or closes a pop-up over popup and shows a tip). Once
// that window holds the keyboard it is closed with closeKey, as the user
// does; the keyboard must come back to popup, and Escape must close popup.
QStringList escapeClosesAfter(QWidget *popup, const std::function<void()> &open, Qt::Key closeKey = Qt::Key_Escape);

// open() opens a covering pop-up over surface as the page's own button does
// (a pop-up window of the kit, or a tag picker inside surface's window). The
// pop-up that shows must hold the keys (coverHoldsKeys); Escape must close it
// and the keyboard must come back to surface: its window active and the
// focus where it was, when it was inside surface.
QStringList coverHoldsUntilEscape(QWidget *surface, const std::function<void()> &open);

// A family's covering pop-up as a user meets it: the page it covers, made
// under a host window that the pop-up's shade lies over, and the press that
// opens it.
struct CoverRow
{
    QString name;
    // Makes the page under host.
    std::function<QWidget *(QWidget *host)> open;
    // What the page loads has come (empty: ready when opened).
    std::function<bool(QWidget *page)> ready;
    // Opens the pop-up as the page's own button does.
    std::function<void(QWidget *page)> cover;
};

// The usual row: the page open makes and its button by object name.
CoverRow coverRow(const std::function<QWidget *(QWidget *host)> &open, const char *button);

// Opens row's page with the keyboard in its first text field, then its
// pop-up: coverHoldsUntilEscape's faults, empty when there were none.
QStringList coverHoldsOnPage(const CoverRow &row);

// A window opened from a family's pop-up (a tip, a box, a viewer, a pop-up
// over it) and closed by its key, as a user meets it.
struct EscapeRow
{
    QString name;
    // Opens the pop-up over host, as the family opens it, and waits for what
    // it loads; null when it did not open.
    std::function<QWidget *(QWidget *host)> popup;
    // Opens the nested window from popup (as escapeClosesAfter's open).
    std::function<void(QWidget *popup)> open;
    Qt::Key closeKey = Qt::Key_Escape;
};

// Runs row under a host window that the pop-ups' shades lie over, with the
// alert boxes kept from loops of their own: escapeClosesAfter's faults.
QStringList escapeClosesOnPage(const EscapeRow &row);

// The whole keyboard check over row's page and the pop-up its button opens,
// as a user meets them: pageFaults of the page once ready, then popupFaults
// of the pop-up once it and what it loads have settled. Each fault says
// whether it is the page's or the pop-up's.
QStringList keyboardCheckOnPage(const CoverRow &row);

// page in a pop-up frame of the kit titled title over host, shown.
QWidget *framed(QWidget *host, QWidget *page, const QString &title, const QSize &size);

// The covering pop-up of the kit shown newest and not among before; null
// when there is none.
QWidget *newestCover(const QList<QWidget *> &before = {});
// Every covering pop-up of the kit shown now.
QList<QWidget *> coversShown();


// --- Return confirms ---------------------------------------------------
// Return in a small pop-up's one field, or in a filter row's field, does
// what its confirming button (确定, 提交, 搜索) does, once a press.

struct ReturnRow
{
    QString name;
    // Makes the page under host.
    std::function<QWidget *(QWidget *host)> open;
    // What the page loads has come (empty: ready when opened).
    std::function<bool(QWidget *page)> ready;
    // The field Return is pressed in; opens the pop-up first where the field
    // is one's (as the page's own button does). Null when there is none.
    std::function<QLineEdit *(QWidget *page)> field;
    // For a pop-up without a text field (a choice and its button): where
    // the keyboard is when Return is pressed, in place of field.
    std::function<QWidget *(QWidget *page)> keyTarget;
    // The button Return must press, found once the field is there.
    std::function<QAbstractButton *(QWidget *page)> button;
    // Typed into the field before Return (empty: the field is left as it is).
    QString text;
    // The confirming work was done (a request reached the server, the
    // pop-up closed): waited for after the press. Empty: the click is enough.
    std::function<bool(QWidget *page)> done;
};

// The usual row: the page open makes, its field and button by object name,
// text typed, and the work a request to path carrying text in its field key.
ReturnRow requestRow(const std::function<QWidget *(QWidget *host)> &open, const char *field, const char *button,
                     const QString &text, standin::StandinServer &server, const QString &path, const QString &key);

// One press of Return and the repeats of holding it down, as the keyboard
// sends them to field (any widget) that has it.
void holdReturn(QWidget *field);

// A row's field or button found under the page by its object name.
std::function<QLineEdit *(QWidget *page)> fieldNamed(const char *name);
std::function<QAbstractButton *(QWidget *page)> buttonNamed(const char *name);

// While it lives, the alert boxes shown stay shown without loops of their
// own (a test goes on past them); they are closed when it goes.
class QuietAlerts
{
public:
    QuietAlerts();
    ~QuietAlerts();
    QuietAlerts(const QuietAlerts &) = delete;
    QuietAlerts &operator=(const QuietAlerts &) = delete;
    int shown() const { return m_boxes.size(); }
    // Closes the boxes shown so far, as the user does who has read them.
    void closeShown();
    // The same for the boxes shown from the first-th on.
    void closeFrom(int first);

private:
    QList<QPointer<AlertWidget>> m_boxes;
};

// Opens row's page, types its text, presses Return once and then holds it
// down (the repeats a held key sends): empty when the button was pressed
// exactly once and its work done, otherwise what went wrong. Alert boxes
// shown meanwhile are closed.
QStringList returnConfirmsOnce(const ReturnRow &row);

// A row's done for a search or a save: a request to path whose field name
// holds text has reached server, and every request to path is answered.
std::function<bool(QWidget *page)> sentTo(standin::StandinServer &server, const QString &path, const QString &name,
                                          const QString &text);

// The field and the 确定 of the newest one-line entry (AddNewTagWidget) under
// page: the pop-up that asks for a tag, a building number, a name.
QLineEdit *entryField(QWidget *page);
QAbstractButton *entrySure(QWidget *page);
// The entry pop-up's field once opener was clicked.
std::function<QLineEdit *(QWidget *page)> entryOpenedBy(const std::function<QAbstractButton *(QWidget *page)> &opener);

// The same for the alert box that asks for a text (AlertWidget's input
// mode): its field once opener was clicked, and its sure button.
std::function<QLineEdit *(QWidget *page)> inputBoxOpenedBy(const std::function<QAbstractButton *(QWidget *page)> &opener);
QAbstractButton *inputBoxSure(QWidget *page);

// --- Tab chains -------------------------------------------------------------
// A pop-up's Tab chain is its fields in reading order, then its confirming
// button.

// Puts the keyboard on first (its window shown and made active) and presses
// Tab once for each of expected and once more: the keyboard must land on
// each of expected in turn and then come back to first. The faults name
// the order found.
QStringList tabChainIs(QWidget *first, const QList<QWidget *> &expected);

// --- A refused field has the keyboard ---------------------------------------
// A form that refuses what a field holds on saving: once its warning closes,
// the keyboard is in that field (warnAt), not on the button pressed.

// How the user presses a form's saving button: by a mouse click (just after
// typing in the refused field, so that the warning is no box the click
// opened), or by Space or Return with the keyboard on the button; or saves
// with Return typed in the refused field itself, where the field ends its
// edit so (a row's name).
enum class SavePress { Click, Space, Return, ReturnInField };

struct RefusedRow
{
    QString name;
    // Makes the form under host, ready to be saved.
    std::function<QWidget *(QWidget *host)> open;
    // Fills what must be given before the refused field (empty: nothing).
    std::function<void(QWidget *page)> fill;
    // The button pressed, by Space unless press says otherwise.
    std::function<QAbstractButton *(QWidget *page)> button;
    SavePress press = SavePress::Space;
    QString warning;
    // The field the warning is about, found again once the warning has
    // closed (where the refusal opens it: the visual e-contract's panel).
    std::function<QWidget *(QWidget *page)> field;
};

// Opens row's form, presses its button as row.press says, closes the
// warning that shows and waits for the keyboard in the refused field: the
// faults, empty when there were none.
QStringList refusedFieldHasKeyboard(const RefusedRow &row);
// The same for each way of pressing (a click, Space, Return), row made anew
// for each: the faults, each named by its press.
QStringList refusedFieldHasKeyboardByEveryPress(RefusedRow row);

// A row's field found under the page by its object name, any kind.
std::function<QWidget *(QWidget *page)> widgetNamed(const char *name);

// --- Typed work is work ---------------------------------------------------
// Escape asks "内容尚未保存…" only about typed work: never about what a filter
// holds (a name search, a page number) nor about a value once saved.

// popup is a shown pop-up of the kit (or a dialog of the kit) and field one
// of its fields: text is typed into field by keys as the user types, after()
// is done where given (a save, waited for: false is a fault) and the boxes it
// showed (a success tip) are closed, then Escape is pressed with the keyboard
// back in popup. The faults when a box asked, or the pop-up stayed.
QStringList escapeClosesAfterTyping(QWidget *popup, QWidget *field, const QString &text,
                                    const std::function<bool()> &after = {});

// A field of a family's pop-up whose text is no work (a search, a filter
// row, a page number), or one whose value is saved before Escape.
struct NoWorkRow
{
    QString name;
    // Opens the pop-up over host as the family opens it and waits for what
    // it loads; null when it did not open.
    std::function<QWidget *(QWidget *host)> popup;
    // The field typed into, found once the pop-up is there.
    std::function<QWidget *(QWidget *popup)> field;
    QString text = QStringLiteral("王五");
    // Done after the typing (a save, waited for); empty: nothing.
    std::function<bool(QWidget *popup)> after;
};

// Runs row under a host window that the pop-ups' shades lie over:
// escapeClosesAfterTyping's faults.
QStringList noWorkClosesOnEscape(const NoWorkRow &row);

// A change that is work though little or nothing is typed (a chip added or
// removed by keys, a tick and a move, a picture chosen), as a row of the
// same shape: row's text is typed into its field where given, after() makes
// the change; Escape then asks "内容尚未保存，确定要关闭吗？" and 取消 keeps
// the pop-up. The faults when it closed or asked nothing.
QStringList escapeAsksAfterWork(const NoWorkRow &row);
// Whether a box of the program's showing a text that holds text is up (a
// success told in a box, not a tip).
bool alertShown(const QString &text);

// The usual row of a value saved in a pop-up that stays open: the page open
// makes, framed as title, ready once ready says so (empty: at once); text is
// typed into its field, then its button is clicked and the save to path
// answered, the page no longer waiting.
NoWorkRow savedRow(const std::function<QWidget *(QWidget *host)> &open, const std::function<bool(QWidget *page)> &ready,
                   const char *field, const char *button, standin::StandinServer &server, const QString &path,
                   const QString &title = QStringLiteral("设置"));

// The usual row of a search: the page open makes (a picker, a list), framed
// as title, its search field by object name.
NoWorkRow searchRow(const std::function<QWidget *(QWidget *host)> &open, const char *field,
                    const QString &title = QStringLiteral("选择"));

// --- The whole keyboard check ----------------------------------------------
// How a keyboard user meets what a page or a pop-up shows, read from its
// widgets as Qt's Tab walks them (no key is sent, so nothing on the page
// changes and the verdict does not hang on the machine's speed). Call it on
// a shown page, once what it loads has come.
//
// Every visible, enabled control the mouse can act on must be reached: a
// button, a text field, a box (combo, spin, tick, choice), a table or list
// with rows, a tab bar, a picture or tile that takes clicks (a widget given a
// pointing-hand cursor). A control is reached when Tab stops on it; when it
// lies inside a stop that serves it (a table's cell buttons, a combo's or
// spin box's parts); when one of its own children is a stop (a tile whose
// button takes the keys); when it is a radio button whose exclusive group is
// reached (the arrows move the choice); or when it or an ancestor names its
// keyboard way (setKeyboardWay of widgets/keyboard/KeyboardKeeper.h: Escape for a
// frame's ×; Return in a field for a button pressOnReturn presses), and the
// field that way is pressed in, where it names one, is reached. A pop-up of
// the kit shown inside the page's window (a chooser over a form) is its own:
// what it holds is read by reading it.

// The faults of page: each control the mouse can act on and Tab never
// reaches, by class, object name or text, and where it lies.
QStringList pageFaults(QWidget *page);

// Tab from root's first stop round its chain, then Shift+Tab round it the
// other way from that stop, and Shift+Tab from each stop met: each goes back
// to the stop Tab came from. One fault for each stop that does not.
QStringList tabBackFaults(QWidget *root);

// pageFaults of popup, and what its opening and chain must be:
// - with a field to fill it opens in a field, and on no button that acts
//   (取消, 关闭, 返回 and a lone 确定 that only closes do not act);
// - a question whose choices include one that destroys (删除, 作废, 清空, 移除,
//   解绑, 注销, 强制 ...) opens on 取消;
// - its confirming button (确定, 提交, 保存, 确认, 完成, 发布, 支付, 下一步 ...)
//   comes after every field, walking the chain from the field it opens in;
// - the stop it opens on acts on no one key (openingStopFaults).
// The keyboard is read where Qt has it now: call it once popup is shown and
// has settled, before any key was pressed.
QStringList popupFaults(QWidget *popup);

// The stop window opens on, where the keyboard is now: no drop-down of acts
// (a detail's 操作), no button's menu, no tile, picture, carousel or link
// that one Space or Return presses (a detail opens on its page; a form in
// its first field). A control the page names as where it opens once loaded
// (openOnLoaded) stands.
QStringList openingStopFaults(QWidget *window);

// The stops of root's Tab chain in the order Tab visits them, starting with
// the widget that has the keyboard when it is inside root (or the first
// stop): for a fault's message and for tests that want the order itself.
QList<QWidget *> tabChainOf(QWidget *root);

// A page or pop-up of a family for the whole check, as its tests open it.
struct CheckRow
{
    QString name;
    bool popup = false;
    // Opens it under host and gives the widget to check (a pop-up's frame).
    std::function<QWidget *(QWidget *host)> open;
};

// Opens row under a shown host window, waits until every request server
// took is answered, and reads it by pageFaults or popupFaults.
QStringList checkRowFaults(const CheckRow &row, standin::StandinServer &server);

// w and a margin of 4 pixels round it (a frame may be drawn just outside),
// as its window shows it once the events on their way are handled.
QImage pictureAround(QWidget *w);

// Opens row under host (shown, a column laid in it) and waits until every
// request server took is answered: what shows, or null with the failure
// said in failure.
QWidget *openCheckRow(const CheckRow &row, standin::StandinServer &server, QWidget &host, QString *failure);

// Fails the running test with the faults of a cover row.
#define COVER_HOLDS_VERIFY(row)                                                                               \
    do {                                                                                                        \
        const QStringList coverFaults = keyboard::coverHoldsOnPage(row);                                        \
        QVERIFY2(coverFaults.isEmpty(), qPrintable(coverFaults.join(QStringLiteral("; "))));                  \
    } while (false)

// Fails the running test with the faults of an escape row.
#define ESCAPE_CLOSES_VERIFY(row)                                                                             \
    do {                                                                                                        \
        const QStringList escapeFaults = keyboard::escapeClosesOnPage(row);                                     \
        QVERIFY2(escapeFaults.isEmpty(), qPrintable(escapeFaults.join(QStringLiteral("; "))));                \
    } while (false)

// Fails the running test with the faults of row.
#define RETURN_CONFIRMS_VERIFY(row)                                                                           \
    do {                                                                                                        \
        const QStringList returnFaults = keyboard::returnConfirmsOnce(row);                                     \
        QVERIFY2(returnFaults.isEmpty(), qPrintable(returnFaults.join(QStringLiteral("; "))));                \
    } while (false)

} // namespace keyboard

// Fails the running test with the faults, one line each.
#define KEYBOARD_VERIFY(faults)                                                                                \
    do {                                                                                                        \
        const QStringList keyboardFaults = (faults);                                                           \
        QVERIFY2(keyboardFaults.isEmpty(), qPrintable(keyboardFaults.join(QStringLiteral("; "))));            \
    } while (false)

namespace keyboard {

// --- The crawl over every window --------------------------------------------
// From a page, every window the program opens from it (a pop-up, the pop-up a
// pop-up opens, a chooser over a form, a settings window, a box), read as a
// keyboard user meets it and opened as one opens it: each stop that is no
// button and no field (a list's first row, one of a row of like tiles) by
// Return, each button by Return (by Space in an area that takes Return from
// all its parts), each entry of a menu (the menu key on a row or tile with
// a right-click menu, Space on a button with one) by the arrows and Return.
// What a press shows in place (a page tab's rows and buttons) is read next.
// Each window that comes up and was not read before (by its class and title)
// is judged, a window's children before their own, until nothing new opens
// or a bound is met. The bounds are counts, never times, so that a run reads
// the same windows on any machine. On each window:
// - pageFaults and, for a pop-up, popupFaults;
// - each confirming button (确定, 提交, 保存 ...) pressed by Space with the
//   fields as they opened: when its warning closes the keyboard is on what the
//   form fills or chooses with, not on the button pressed nor another that
//   confirms or closes (a warning about a whole list leaves it where it was);
// - each box, tick and choice of a pop-up changed by keys, then Escape: the
//   pop-up asks "内容尚未保存，确定要关闭吗？" first where it has something
//   to confirm (a pop-up with nothing to save asks nothing: its boxes only
//   choose what it shows, and so does a box whose change loads a list anew);
//   a search field typed into, then Escape: it asks nothing;
// - each caption box (and multi-choice box) takes no typed letter and no
//   arrow while closed: its value and what its field shows stay;
// - every Tab stop shows that it has the keyboard: the window's picture
//   round it with the stop given the keyboard by Tab differs from it
//   without, and so does a row marked by Down in a search field;
// - Tab walks the controls in reading order, judged against where they
//   stand on screen: line by line from the top, left to right within a line
//   (controls whose heights overlap stand on one line), a column beside
//   another after it; and no control comes after a confirming or closing
//   button (确定, 保存, 应用, 取消, 完成, 提交 ...) that stands below it. A
//   control scrolled out of view stands at the edge of the view it hides
//   behind;
// - one row of every list of the kit it meets (its first row with a button
//   the crawl may press) is acted on by that button: by Space, then by a
//   double click on the row in its place once the list is made anew. Each
//   must be one write naming a record, and after the Space the keyboard is
//   on the row made anew for that record, or the row now in its place.
struct CrawlWrite
{
    QString path;
    // The values of its fields that name records.
    QStringList records;
};

struct CrawlRules
{
    // What the windows shown have asked for has come (the test's settle).
    std::function<bool()> settle;
    // How many requests the server has taken: a box whose change sends one
    // loads its list anew, a filter, no work. Empty: none is told so.
    std::function<int()> requests;
    // How deep the crawl goes below the page (1: the page's own pop-ups).
    // A crawl that means to read every window sets the bounds past what it
    // meets and fails on boundMet.
    int depth = 2;
    // New windows read at most, and presses of buttons made to find them at
    // most (a window found is judged whole whatever the presses so far).
    int windows = 10;
    int presses = 30;
    // Windows (their key, as windowKey gives it) that Escape closes without
    // asking by their design, with the reason.
    QMap<QString, QString> closesAtOnce;
    // Texts of warnings about a whole list, after which the keyboard stays.
    QStringList listWarnings;
    // Texts (or object names) of buttons never pressed: they end the
    // session, quit, or change what later rows read.
    QStringList neverPress;
    // The writes the server took from its since-th request on, in order.
    // Empty: the crawl acts on no list's row.
    std::function<QList<CrawlWrite>(int since)> writesSince;
    // When set, each window the crawl reaches is judged by this alone, in
    // place of the keyboard's judgements, and nothing in it is confirmed or
    // escaped: for a check that reads what the windows show.
    std::function<QStringList(QWidget *window)> judge;
};

struct CrawlReport
{
    // Each window read, by its key, with the depth it was found at.
    QStringList windows;
    QStringList faults;
    // Empty where the crawl went on until nothing new opened; else the
    // bound that stopped it.
    QString boundMet;
};

// The crawl's judgement of reading order over root: Tab's walk from the
// control that stands first, each step that goes back up a line or right to
// left within one, and each control that comes after a confirming or closing
// button standing below it. Empty when Tab reads as the user does.
QStringList readingOrderFaults(QWidget *root);

// How the crawl names a window: its class and its title (the pop-up frame's
// title, a box's message, else its object name).
QString windowKey(const QWidget *window);

// Crawls from page, shown in its window, once what it loads has come.
CrawlReport crawl(QWidget *page, const CrawlRules &rules);

// The judgements of the crawl over one window, for a test that opens the
// window itself (an invitation's box). popup: judged as a pop-up. Each fault
// begins with the window's key, as the crawl's do.
QStringList windowFaults(QWidget *window, const CrawlRules &rules, bool popup);

} // namespace keyboard
