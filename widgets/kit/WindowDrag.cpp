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
    m_grabOffset = event->globalPos() - widget->pos();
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
