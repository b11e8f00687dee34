/*
 * Turns the pointer entering and leaving the button into signals, each emitted before
 * QPushButton's own handling.
 */
#include "MoreTagPushButton.h"

MoreTagPushButton::MoreTagPushButton(QWidget *parent)
    : QPushButton(parent)
{
}

void MoreTagPushButton::enterEvent(QEvent *event)
{
    emit enterButton();
    QPushButton::enterEvent(event);
}

void MoreTagPushButton::leaveEvent(QEvent *event)
{
    emit leaveButton();
    QPushButton::leaveEvent(event);
}
