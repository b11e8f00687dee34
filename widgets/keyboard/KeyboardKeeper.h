#pragma once

class QAbstractButton;
class QPushButton;
class QString;
class QWidget;

// Where the keyboard goes while covers lie over surfaces and windows open and
// close. One process-wide filter does it all, so that every pop-up of the kit
// behaves the same however the window manager hands the focus around.

// While cover is shown, the keys that press something (Space, Return, a held
// key) stay off the widgets it lies over; typing into their fields and other
// windows keep theirs. The wait cover uses it: a focused button under it would
// otherwise take a second press, while a search typed ahead goes on.
void keepKeysOffCovered(QPushButton *cover);

// While shade is shown, the surface it lies over takes no keys at all (no
// Tab, Space or typing): they belong to front, the pop-up over it. front takes
// the keyboard when it shows (a window asks to be activated, a pop-up inside a
// window takes the focus), Tab stays inside it, and when it closes the focus
// goes back to where it was. A key or an activation that reaches the covered
// surface meanwhile sends the keyboard up to front, or to the pop-up over it.
void coverSurfaceFor(QPushButton *shade, QWidget *front);

// When window (a top-level widget) closes while it holds the keyboard, the
// keyboard goes back to opener, or to the window that opened opener when that
// one has gone first. Without this call the opener is the window of its
// parent, else the window that held the keyboard when it showed; alerts,
// viewers and system dialogs need no call.
void returnKeyboardTo(QWidget *window, QWidget *opener);

// window tells a refusal of field (a warning about it): when it closes the
// keyboard goes to field's window and on into field, also when a click on a
// button opened it, so that what the user types next mends the field.
void returnKeyboardToField(QWidget *window, QWidget *field);

// The newest pop-up shown on a shade that lies on surface or inside it (the
// pop-up that has its keys); null when none.
QWidget *popupOver(const QWidget *surface);

// The window that gets the keyboard when window closes; null when none.
QWidget *keyboardOpenerOf(QWidget *window);

// A text box (QTextEdit, QPlainTextEdit) takes Tab as a step to the next field
// unless its property "keepsTabs" is true.

// A control the mouse acts on that Tab passes over on purpose (a frame's ×,
// which Escape does; a filter row's 搜索, which Return in its field presses)
// names the key that does its work, in its dynamic property "keyboardWay",
// so that the keyboard check over every page knows it is served and a reader
// of the code knows why it takes no focus. through, when given, is where the
// key must be pressed (the field Return is pressed in): the control is
// served only while the keyboard can reach it ("keyboardWayThrough").
void setKeyboardWay(QWidget *control, const QString &way, QWidget *through = nullptr);

// A button beside a field that opens what the field's own press opens (the
// calendar arrow of a date, the arrow of a people picker's button): a click
// on it presses field, and it is no second stop of Tab. The field is the one
// stop, Space there opens the same, and the button names that way.
void servedByItsField(QAbstractButton *sideButton, QAbstractButton *field);

// A control that has the keyboard and goes (hidden, or deleted: a chip's ×
// with its chip, a photo, a row made anew) hands it to the control of its
// kind that now stands where it stood in the nearest part still shown (the
// next chip's ×, the photo that moved up, else the one before), or, where
// none of its kind is left, to the stop before it (添加>, 选择): never on to
// 提交, never to nothing. An owner that gives the keyboard elsewhere on
// purpose (a row moved keeps it) does so while the control goes: that
// stands. The filter does it for every window.

// Installs the process-wide filter; the kit's pop-ups call it, so does main().
void installKeyboardKeeper();
