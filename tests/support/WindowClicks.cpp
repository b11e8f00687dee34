/*
 * Plays left-button clicks as window-system mouse events, so that the target's top-level window
 * picks the receiving widget and tells single from double clicks. Each click is sent from a spot
 * worked out beforehand, and the QTest timestamp that both entry points adjust decides whether
 * neighbouring presses pair up.
 */
#include "WindowClicks.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace windowclicks {

namespace {

struct Spot
{
    // Null when there is no target or its window has no handle yet, and null again once that
    // window is destroyed; send() then does nothing.
    QPointer<QWindow> window;
    QPoint local;
    QPoint global;
};

Spot spotOf(QWidget *target)
{
    Spot spot;
    if (!target)
        return spot;
    QWidget *top = target->window();
    spot.window = top->windowHandle();
    spot.local = target->mapTo(top, target->rect().center());
    spot.global = top->mapToGlobal(spot.local);
    return spot;
}

void send(const Spot &spot, QEvent::Type type, Qt::MouseButtons state)
{
    if (!spot.window)
        return;
    // Timestamps a step apart: the window system's clock, not the machine's,
    // tells a double click.
    qt_handleMouseEvent(spot.window, spot.local, spot.global, state, Qt::LeftButton, type, Qt::NoModifier,
                        ++QTest::lastMouseTimestamp);
}

} // namespace

void doubleClick(QWidget *target, const std::function<void()> &between)
{
    // Taken once, so the second click lands on the same point even if between() deletes target.
    const Spot spot = spotOf(target);
    QVERIFY(spot.window);
    send(spot, QEvent::MouseButtonPress, Qt::LeftButton);
    send(spot, QEvent::MouseButtonRelease, Qt::NoButton);
    const int firstAt = QTest::lastMouseTimestamp;
    if (between)
        between();
    // Takes back the time that clicks sent by between() added, so the second press comes one step
    // after the first release.
    QTest::lastMouseTimestamp = firstAt;
    send(spot, QEvent::MouseButtonPress, Qt::LeftButton);
    send(spot, QEvent::MouseButtonRelease, Qt::NoButton);
    // The next click of a test is a click of its own.
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
}

void click(QWidget *target)
{
    const Spot spot = spotOf(target);
    QVERIFY(spot.window);
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    send(spot, QEvent::MouseButtonPress, Qt::LeftButton);
    send(spot, QEvent::MouseButtonRelease, Qt::NoButton);
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
}

} // namespace windowclicks
