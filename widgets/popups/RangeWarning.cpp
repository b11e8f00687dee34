#include "widgets/popups/RangeWarning.h"

#include "core/FieldRules.h"
#include "widgets/popups/FieldRefusal.h"

bool warnReversedRange(QWidget *lowField, const QString &fieldName, const QString &low, const QString &high)
{
    return refuse(fieldRefusal(lowField, fieldrules::rangeProblem(fieldName, low, high)));
}

bool warnReversedDays(QWidget *startField, const QString &start, const QString &end, const QString &format)
{
    return refuse(fieldRefusal(startField, fieldrules::dayOrderProblem(start, end, format)));
}
