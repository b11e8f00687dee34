/*
 * Turns left-button moves into scroll bar changes, measured from an anchor that the first move
 * sets and each scrolling step brings up to the pointer; a release ends the drag.
 */
#include "MyScrollArea.h"

#include <QMouseEvent>
#include <QScrollBar>

#include <cstdlib>

namespace {
constexpr int dragThreshold = 9;
}

MyScrollArea::MyScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
    // QScrollArea already filters the widget given to setWidget; this adds the area's own events.
    installEventFilter(this);
}

bool MyScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->buttons() & Qt::LeftButton) {
            setCursor(Qt::SizeAllCursor);
            // Widget coordinates would shift as the content slides under the pointer.
            const QPoint position = mouse->screenPos().toPoint();
            if (!dragging) {
                dragging = true;
                moved = false;
                anchorX = position.x();
                anchorY = position.y();
                return true;
            }
            const int dx = position.x() - anchorX;
            const int dy = position.y() - anchorY;
            // The anchor waits meanwhile, so slow steps add up: from x 100, 109 scrolls nothing
            // and 110 scrolls by 10.
            if (!moved && std::abs(dx) <= dragThreshold && std::abs(dy) <= dragThreshold)
                return false;
            moved = true;
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - dx);
            verticalScrollBar()->setValue(verticalScrollBar()->value() - dy);
            anchorX = position.x();
            anchorY = position.y();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        setCursor(Qt::ArrowCursor);
        dragging = false;
    }
    // The base class keeps the scroll bars in step with a resized content widget.
    return QScrollArea::eventFilter(watched, event);
}
