#pragma once

#include <QString>

class QAbstractButton;
class QAction;
class QGroupBox;
class QLabel;
class QTabBar;
class QTabWidget;
class QWidget;

// Buttons, check boxes, menu actions, tabs and group box titles read "&" as
// the mark of a keyboard shortcut: a project named "A&B" would show as "AB"
// with Alt+B as its shortcut. A label left to guess its format takes "<b>"
// as markup. A text from the server or a user goes into any of them through
// setLiteralText, which shows it as typed, and is read back with shownText.
//
//   setLiteralText(button, project.name);
//   const QString name = shownText(button->text());
//
// A label whose own text is rich keeps its format and takes the data
// through QString::toHtmlEscaped instead.

void setLiteralText(QAbstractButton *button, const QString &text);
void setLiteralText(QAction *action, const QString &text);
// The group box's title.
void setLiteralText(QGroupBox *box, const QString &text);
// Plain text: no markup, no link, whatever the label was set to before.
void setLiteralText(QLabel *label, const QString &text);
void setLiteralTabText(QTabWidget *tabs, int index, const QString &text);
void setLiteralTabText(QTabBar *bar, int index, const QString &text);
// A tool tip takes "<b>" for markup as a label left to guess does, and
// shows "&amp;" as typed where it guesses plain: the text as rich text of
// its own. An empty text takes the tip away.
void setLiteralToolTip(QWidget *widget, const QString &text);
// What setLiteralToolTip gives the widget, for tips shown by hand
// (hovertip::show).
QString literalToolTip(const QString &text);

// text on button cut with "…" to room pixels (less the few a button keeps
// round its text), whole in its tip when cut and no tip when whole.
void setFittedText(QAbstractButton *button, const QString &text, int room);
// text on a plain label cut with "…" to room pixels, whole in its tip when
// cut and no tip when whole: a badge of a set width.
void setFittedText(QLabel *label, const QString &text, int room);

// text with every "&" doubled, so that each shows as itself: what the
// setters above put in.
QString literalAmpersands(const QString &text);
// The text a widget shows for label (a literalAmpersands result): "&&" back
// to "&".
QString shownText(const QString &label);
