#include "CustomComboBoxLineEdit.h"

#include <QPointer>

CustomComboBoxLineEdit::CustomComboBoxLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Read-only too, so no key ever reaches its text (the read-only switch
    // sets its own cursor, hence first).
    setReadOnly(true);
    setCursor(Qt::PointingHandCursor);
}

// The line edit's own mouse handling is skipped on purpose: it would place a
// caret or select text.
void CustomComboBoxLineEdit::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
}

void CustomComboBoxLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    popupShown = !popupShown;
    QPointer<CustomComboBoxLineEdit> self(this);
    emit tapClick(popupShown);
    if (self)
        QWidget::mouseReleaseEvent(event);
}

void CustomComboBoxLineEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
}

void CustomComboBoxLineEdit::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
}
