#pragma once

#include <functional>

class QAbstractButton;
class QWidget;

// What the user has typed or chosen in a window's fields and not saved, so
// that a key that drops the window (Escape) can ask first. One process-wide
// filter notes every field the user types into and every choice the user
// makes: a drop-down's item chosen from its list, a tick or radio clicked or
// pressed with Space, a spin box stepped. A field holds work while its value
// is what the user left there and differs from what it held before the
// user's first change. A value the program put in later (a next step, a
// reload) is the program's, and a change taken back again is no work.
//
// A field whose change reloads a list while the user makes it (through a
// list's page turn or the type-ahead search) only filters that list: it
// marks itself so (markAsFilter), as do the fields of the search panel.

// Installs the process-wide filter; the kit's pop-ups call it.
void installTypingWatch();

// Whether window (a top-level widget) holds typed work: in one of its
// fields, shown or not (a page of a stack that is not in front goes with
// the window too), or in a page that said so by markTypedWork(). A filter
// (markAsFilter) never counts.
bool holdsTypedWork(const QWidget *window);

// A field whose text only chooses what a list shows (a name search, a filter
// row, a page number, the search field of a picker), or an area holding such
// fields: what is typed there is no work, and Escape closes without asking.
void markAsFilter(QWidget *fieldOrArea);

// The fields of scope (a field, or a form and all its fields) hold what was
// just saved: their text is no longer unsaved work until it is typed over
// again, and a page's own mark (markTypedWork) within it is cleared.
void markTypedWorkSaved(QWidget *scope);

// A save of what scope holds is going out: the returned call, made once it
// is stored, marks saved (as markTypedWorkSaved) the fields that still hold
// what they held when it went, and the marks of scope's pages made before.
// What the user typed meanwhile stays work. The shared sender (FormSender)
// does it for the writes the user's saving press sends, so that no page has
// to remember it.
std::function<void()> typedWorkBeingSaved(QWidget *scope);

// Whether the button whose press is being handled now (by the mouse, a
// key on it, Return in a field that presses it) is one of page's window
// that stores what its form holds (保存…, 应用, 提交, 确定, 确认, 完成, 发布,
// 绑定): a write page sends then is the form's save. A 删除 or 点赞 beside
// a typed comment, or the 确定 of a question over the page, stores none of
// the typing.
bool userSaves(const QWidget *page);

// The tick or radio of page's window whose press (by the mouse or a key) is
// being handled now, else null. A write sent meanwhile is that choice's own
// act (a 点赞 box, a tick that stores at once): once stored, what the choice
// shows is no unsaved work.
QWidget *choiceBeingPressed(const QWidget *page);

// A list of the user's own controls (a chip list, the rows of a step editor
// that move) holds value now, as one text. A change made while the user's
// input to its window (or to a pop-up over it, the entry whose 确定 adds a
// chip) is being handled is work as typing is: the chip removed by its ×,
// the entry added. A value the program gives it (a load, the first fill, a
// list not shown) is none, and a list changed back is no work.
void noteListValue(QWidget *list, const QString &value);

// For a page whose typed work is not in its fields (values carried over
// from an input panel of its own): whether it holds any now.
void markTypedWork(QWidget *page, bool typed);

// A chooser (a date chooser, a record or photo picker) hands over what the
// user chose by handOver() (emitting its result, which the form puts into
// its fields): the form that opened the chooser's window holds it as work
// until it is saved. Handing over that reloads a list (a filter's date)
// is no work.
void handOverChosen(QWidget *chooser, const std::function<void()> &handOver);

// A list is being loaded anew (a page turn, a type-ahead search): the field
// whose change by the user is on its way only filters it.
void noteListReload();

// Drops window's typed work by drop(): at once when it holds none,
// otherwise only when the user answers 确定 to the program's alert
// "内容尚未保存，确定要关闭吗？"; 取消 keeps the window and what was typed.
void dropTypedWorkAfterAsking(QWidget *window, const std::function<void()> &drop);

// A button of a page that dismisses the window it lies in (a × of the
// page's own, a 取消 not called "closeBtn"): with the buttons named
// "closeBtn" it is what closes a window of the kit.
void markClosesWindow(QAbstractButton *button);

// The button that closes window now: visible, of window itself (a pop-up
// opened over it has its own), named "closeBtn" or marked by
// markClosesWindow; null when none shows.
QAbstractButton *windowCloseButton(const QWidget *window);

// window's × drops what is typed in it only as Escape does: pressed by the
// user (the mouse, Space, Return on it) while window holds typed work, it
// acts once the user answers 确定 to dropTypedWorkAfterAsking's question,
// and 取消 keeps the window and the text; with nothing typed it acts at
// once. The × is windowCloseButton() when it shows no word: a 取消 under
// the form is the user's own word to drop it. The program's click() (the
// close after a save, Escape's press once it has asked) never asks.
void askBeforeClosingByButton(QWidget *window);

// Presses button as the user does by a key that is no mouse click (Return
// on it): a window's × asks first as askBeforeClosingByButton says.
void pressAsUser(QAbstractButton *button);
