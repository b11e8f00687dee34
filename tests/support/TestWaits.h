#pragma once

#include <QtTest/QtTest>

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
