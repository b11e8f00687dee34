/*
 * Shows the user what fieldrules finds wrong with a range; an empty problem text means there is
 * nothing to warn of.
 */
#include "widgets/kit/RangeWarning.h"

#include "core/FieldRules.h"
#include "widgets/kit/AlertWidget.h"

namespace {

bool warned(const QString &problem)
{
    if (problem.isEmpty())
        return false;
    showWarning(problem);
    // True tells the caller that a warning was shown.
    return true;
}

} // namespace

bool warnReversedRange(const QString &fieldName, const QString &low, const QString &high)
{
    return warned(fieldrules::rangeProblem(fieldName, low, high));
}

bool warnReversedDays(const QString &start, const QString &end, const QString &format)
{
    return warned(fieldrules::dayOrderProblem(start, end, format));
}
