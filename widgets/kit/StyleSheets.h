#pragma once

#include <QString>

class QAbstractButton;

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
