#pragma once

#include <QString>

class QAbstractButton;
class QScrollArea;
class QWidget;

// A file path as a quoted style-sheet string, for url(): folders may hold
// spaces or parentheses, which end an unquoted url().
QString quotedStylePath(QString path);

// An image-only button drawn from its picture, and from activePicture while
// hovered or pressed (on a light grey ground when shaded). A border image
// fills the whole button, so the button takes the picture's own size:
// any other size would stretch the picture.
void setPictureButton(QAbstractButton *button, const QString &picture, const QString &activePicture,
                      bool shadedWhenActive);

// Radio buttons shown as chips: no round mark before the caption, the
// checked chip (and a hovered one) filled blue with white bold text.
QString chipRadioStyle();

// A scroll area whose view and content paint no ground of their own, so the
// page it stands on shows through where its rows leave room (the window grey
// a scroll area fills in by itself never shows on a white page). Call it
// after the area has its content widget.
void showPageThrough(QScrollArea *area);

// A control that carries its colours in its own style sheet keeps them when
// it is disabled, so one the user may not use would look ready. This adds a
// disabled look to that sheet, which outranks the page's: grey text, and on
// a button or a drop-down box a light grey ground and border. Call it after
// the control has its sheet; once is enough, a second call adds nothing.
void giveDisabledLook(QWidget *control);
