#include "widgets/lists/RowPressHold.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Rows that never paint (a window minimised while the reload ran) must not
// keep the list deaf for good.
constexpr int kLongestHoldMs = 3000;

bool isPressKey(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

RowPressHold::RowPressHold(QObject *parent) : QObject(parent)
{
}

void RowPressHold::watch(QWidget *widget)
{
    if (!widget)
        return;
    watchOne(widget);
    for (QWidget *child : widget->findChildren<QWidget *>())
        watchOne(child);
    if (m_held)
        m_rebuilt << widget;
}

void RowPressHold::watchOne(QWidget *widget)
{
    // installEventFilter moves an installed filter to the front: no doubles.
    widget->installEventFilter(this);
}

void RowPressHold::hold()
{
    m_held = true;
    m_waitingForPaint = false;
    m_rebuilt.clear();
    ++m_generation;
}

void RowPressHold::release()
{
    const bool was = m_held;
    m_held = false;
    m_waitingForPaint = false;
    m_rebuilt.clear();
    ++m_generation;
    if (was)
        emit released();
}

void RowPressHold::releaseLater(int afterMs)
{
    const int generation = m_generation;
    QTimer::singleShot(afterMs, this, [this, generation] {
        if (generation == m_generation)
            release();
    });
}

void RowPressHold::releaseWhenShown()
{
    if (!m_held)
        return;
    // A row just put into a list on screen is shown by the next turn of the
    // event loop; one whose list is not on screen is never painted.
    bool onScreen = false;
    for (const QPointer<QWidget> &row : qAsConst(m_rebuilt))
        onScreen = onScreen || (row && row->parentWidget() && row->parentWidget()->isVisible());
    if (!onScreen) {
        release();
        return;
    }
    m_waitingForPaint = true;
    releaseLater(kLongestHoldMs);
}

bool RowPressHold::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::MouseButtonPress:
        return m_held;
    case QEvent::KeyPress:
        return m_held && isPressKey(event);
    case QEvent::Paint:
        if (m_waitingForPaint && m_rebuilt.contains(qobject_cast<QWidget *>(watched))) {
            // Presses count again once this paint has reached the screen.
            m_waitingForPaint = false;
            releaseLater(0);
        }
        return false;
    default:
        return false;
    }
}
