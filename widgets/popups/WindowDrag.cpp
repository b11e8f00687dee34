#include "WindowDrag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

void WindowDrag::press(QWidget *widget, QMouseEvent *event, bool onHandle)
{
    if (!onHandle)
        return;
    widget->setCursor(Qt::ClosedHandCursor);
    m_dragging = true;
    m_grabOffset = grabOffset(widget, event);
}

void WindowDrag::move(QWidget *widget, QMouseEvent *event)
{
    if (!m_dragging || event->buttons() == Qt::NoButton)
        return;
    const QPoint target = event->globalPos() - m_grabOffset;
    if (target.manhattanLength() > QApplication::startDragDistance()) {
        widget->move(target);
        m_grabOffset = event->globalPos() - widget->pos();
    }
}

void WindowDrag::release(QWidget *widget)
{
    widget->setCursor(Qt::ArrowCursor);
    m_dragging = false;
}

QPoint WindowDrag::grabOffset(const QWidget *widget, const QMouseEvent *event)
{
    // A widget inside a window (a tip on its page) moves in its parent's
    // coordinates, which hold still while it is dragged.
    if (!widget->isWindow())
        return event->globalPos() - widget->pos();
    return event->pos() + (widget->geometry().topLeft() - widget->frameGeometry().topLeft());
}
