#include "personal/QuickKeyLineEdit.h"

#include "core/HotKeys.h"

#include <QKeyEvent>

QuickKeyLineEdit::QuickKeyLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // An input method would take the keys before they are recorded.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void QuickKeyLineEdit::keyPressEvent(QKeyEvent *event)
{
    event->accept();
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
        return;
    }
    if (event->isAutoRepeat())
        return;
    if (--keyCount != 0)
        return;
    setText(keyList.join(QLatin1Char('+')));
    keyList.clear();
}
