#pragma once

#include <QPoint>

class QMouseEvent;
class QWidget;

// Moving a frameless window or pop-up with the mouse: a press on its handle
// grabs it, moves with a button held carry it along, a release lets go.
class WindowDrag
{
public:
    // Starts a drag of widget when onHandle (the press hit the part that drags).
    void press(QWidget *widget, QMouseEvent *event, bool onHandle);
    void move(QWidget *widget, QMouseEvent *event);
    void release(QWidget *widget);
    bool isDragging() const { return m_dragging; }

private:
    bool m_dragging = false;
    QPoint m_grabOffset;
};
