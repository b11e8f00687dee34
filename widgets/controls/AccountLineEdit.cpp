#include "AccountLineEdit.h"

#include <QKeyEvent>

namespace {

// The length of a full phone number.
const int fullNumber = 11;

} // namespace

AccountLineEdit::AccountLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::cursorPositionChanged, this, &AccountLineEdit::onCursorMoved);
}

void AccountLineEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
        // Even when the validator would refuse the text.
        emit returnPressed();
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        deleteTail();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void AccountLineEdit::deleteTail()
{
    QString content = text();
    if (content.isEmpty())
        return;
    const QString selected = selectedText();
    if (selected.isEmpty()) {
        content.chop(1);
    } else {
        content.remove(content.lastIndexOf(selected), selected.size());
        justDeleted = true;
    }
    setText(content);
    emit contentDeleted();
}

void AccountLineEdit::onCursorMoved(int oldPos, int newPos)
{
    if (newPos < oldPos && oldPos == fullNumber) {
        // The step back from a full number to 10 is a plain Backspace, and a
        // jump after cutting a selected completion asks for nothing.
        if (newPos != fullNumber - 1 && !justDeleted)
            emit cursorPositionChange(fullNumber, newPos);
    } else if (newPos > oldPos) {
        emit cursorPositionChange(oldPos, newPos);
    }
    justDeleted = false;
}
