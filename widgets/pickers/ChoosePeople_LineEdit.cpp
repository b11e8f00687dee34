#include "ChoosePeople_LineEdit.h"

#include <QKeyEvent>

ChoosePeople_LineEdit::ChoosePeople_LineEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void ChoosePeople_LineEdit::keyPressEvent(QKeyEvent *event)
{
    // Held keys repeat: only the first press may remove a chip. A selection
    // starting at 0 is text the user wants to delete, not a chip.
    const bool atStart = cursorPosition() == 0 && !event->isAutoRepeat() && !hasSelectedText();
    if (atStart && event->key() == Qt::Key_Backspace) {
        emit deleteLast();
        event->accept();
        return;
    }
    if (atStart && event->key() == Qt::Key_Left) {
        emit startScroll();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
