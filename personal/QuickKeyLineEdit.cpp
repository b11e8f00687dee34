#include "personal/QuickKeyLineEdit.h"

#include "core/HotKeys.h"
#include "widgets/keyboard/WindowKeys.h"

#include <QKeyEvent>

QuickKeyLineEdit::QuickKeyLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // An input method would take the keys before they are recorded.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // The hot keys typed here are recorded, not sent on to the window.
    takeEveryKeyOn(this);
}

void QuickKeyLineEdit::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    if (!capturing) {
        capturing = true;
        keptText = text();
    }
    clear();
    // A key without a name was counted, or releases were missed: start afresh.
    if (keyCount != keyList.size()) {
        keyCount = 0;
        keyList.clear();
    }
    if (event->isAutoRepeat())
        return;
    ++keyCount;
    const QString name = hotKeyName(event->key(), event->modifiers());
    if (!name.isEmpty() && !keyList.contains(name))
        keyList.append(name);
}

void QuickKeyLineEdit::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
    if (event->key() == Qt::Key_Backspace) {
        clear();
        // Emptied on purpose: leaving the field keeps it empty.
        capturing = false;
        return;
    }
    if (event->isAutoRepeat())
        return;
    if (--keyCount != 0)
        return;
    setText(keyList.join(QLatin1Char('+')));
    keyList.clear();
    capturing = false;
}

void QuickKeyLineEdit::focusInEvent(QFocusEvent *event)
{
    // The keys held while the keyboard came here (Tab's release) are none
    // of this field's.
    keyCount = 0;
    keyList.clear();
    capturing = false;
    QLineEdit::focusInEvent(event);
}

void QuickKeyLineEdit::focusOutEvent(QFocusEvent *event)
{
    dropCapture();
    QLineEdit::focusOutEvent(event);
}

void QuickKeyLineEdit::dropCapture()
{
    if (capturing)
        setText(keptText);
    capturing = false;
    keyCount = 0;
    keyList.clear();
}
