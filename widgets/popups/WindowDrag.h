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

    // Where the pointer grabbed widget (receiving its own press), as the
    // offset a drag moves it by: for a window, from its top-left corner or its
    // frame's, read from the event alone.
    // Right after a window shows under a busy window manager, Qt may still
    // believe it at 0,0 while it shows where it was placed; an offset taken
    // from pos() then makes the first drag jump the window to the corner.
    static QPoint grabOffset(const QWidget *widget, const QMouseEvent *event);

private:
    bool m_dragging = false;
    QPoint m_grabOffset;
};
