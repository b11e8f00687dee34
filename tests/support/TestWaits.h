#pragma once

#include <QtTest/QtTest>

#include <functional>

namespace standin {
class StandinServer;
}

// Every test waits through these (the precompiled header of the tests
// carries this file). A wait ends as soon as its condition holds, so a long
// limit costs a passing test nothing; Qt's default of five seconds made a
// verdict on the machine whenever CI ran the suite on two busy cores.
constexpr int kTestWaitMs = 20000;

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT((expr), kTestWaitMs)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) QTRY_VERIFY2_WITH_TIMEOUT((expr), (messageExpression), kTestWaitMs)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT((expr), expected, kTestWaitMs)

// A window shown on a real X server beside other work may take longer than
// Qt's five seconds to be mapped and activated: the same limit as the rest.
namespace QTest {
inline bool domoraWaitForWindowExposed(QWindow *window, int timeout = kTestWaitMs)
{
    return qWaitForWindowExposed(window, timeout);
}
inline bool domoraWaitForWindowExposed(QWidget *widget, int timeout = kTestWaitMs)
{
    return qWaitForWindowExposed(widget, timeout);
}
inline bool domoraWaitForWindowActive(QWindow *window, int timeout = kTestWaitMs)
{
    return qWaitForWindowActive(window, timeout);
}
inline bool domoraWaitForWindowActive(QWidget *widget, int timeout = kTestWaitMs)
{
    return qWaitForWindowActive(widget, timeout);
}
} // namespace QTest
#define qWaitForWindowExposed(...) domoraWaitForWindowExposed(__VA_ARGS__)
#define qWaitForWindowActive(...) domoraWaitForWindowActive(__VA_ARGS__)

namespace testwaits {

// The condition holds on three looks in a row, each after the event loop has
// run what was due (an answer handled on one look may start a call, or post
// the event that starts one, that the next look sees). False when it did not
// within the limit.
bool holds(const std::function<bool()> &condition, int limitMs = kTestWaitMs);

// "Nothing more happens", waited for as an event, not for a time: every
// server call of the program has ended (its reply read and handled, see
// core/OpenCalls.h), the stand-in (when given) has answered every request it
// was sent, and the events and zero-time timers those answers set off have
// run. Up to open requests may stay unanswered at the stand-in (held, or let
// go silent), their calls still open or given up. Without a server only the
// program's own calls count: what a kit uses where the stand-in keeps
// requests it let go silent. False when the program did not go quiet within
// the limit.
//
// What it cannot see is a timer of the page itself (a search box's pause
// before it asks, a retry after a delay): a test that proves such a timer
// sends nothing still waits past it, and says so.
bool settle(const standin::StandinServer *server = nullptr, int open = 0, int limitMs = kTestWaitMs);

// Every call the program has open has reached the stand-in, however many of
// them it holds unanswered: what a press sent is in the stand-in's log.
bool arrived(const standin::StandinServer &server, int limitMs = kTestWaitMs);

} // namespace testwaits
