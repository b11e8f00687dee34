#include "WhleeLineEdit.h"

#include <QWheelEvent>

WhleeLineEdit::WhleeLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void WhleeLineEdit::wheelEvent(QWheelEvent *event)
{
    emit wheelScroll(event->angleDelta().y());
    QLineEdit::wheelEvent(event);
}
