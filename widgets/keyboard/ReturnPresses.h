#pragma once

#include <QList>

class QAbstractButton;
class QKeyEvent;
class QLineEdit;
class QWidget;

// Return (or Enter) in the field of a small pop-up or of a filter row
// presses the button that confirms it (确定, 提交, 搜索), as a click does:
// once a press, never for the repeats of a held key, and not while the
// button is disabled or hidden. The key goes no further, so no default
// button of the window and no Return handler of the field acts a second time.
void pressOnReturn(QLineEdit *field, QAbstractButton *button);
void pressOnReturn(const QList<QLineEdit *> &fields, QAbstractButton *button);

// The same for a small pop-up with no text field of its own (a choice and a
// confirming button): Return anywhere in area that no child keeps for
// itself (a multi-line text keeps it) presses button, also on another of
// its buttons.
void pressOnReturnIn(QWidget *area, QAbstractButton *button);

// Return anywhere in area, on its buttons too, is area's own (the visual
// e-contract panel carries on to the next field from every kind of field).
void takeReturnFromParts(QWidget *area);

// Return (or Enter) on a push or tool button that has the keyboard and that
// Tab reaches presses it as Space does: ‹返回 of a message, 发送 of a report.
// Not in a dialog, where Qt's own rule for Return (the default button)
// stands, nor in an area that takes Return from its parts.
// Once a press: the repeats of a held key press nothing. The keyboard
// keeper's filter asks this of every key; true when the key was taken.
bool pressFocusedButtonOnReturn(QWidget *target, QKeyEvent *key);
