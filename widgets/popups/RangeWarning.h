#pragma once

#include <QString>

class QWidget;

// A pair of bounds the user set that can match nothing (a low end above
// the high one, a range of days that ends before it begins) is shown in the
// warning box instead of searching or counting an empty page; the rules are
// fieldrules::rangeProblem and fieldrules::dayOrderProblem. The keyboard is
// at the low end (lowField, startField) when the warning closes, for the
// range to be mended. Each returns true when it warned, so the caller stops
// there.
bool warnReversedRange(QWidget *lowField, const QString &fieldName, const QString &low, const QString &high);
bool warnReversedDays(QWidget *startField, const QString &start, const QString &end, const QString &format);
