#pragma once

#include "ExactAmount.h"

#include <QStringList>

// The repayment figures of one loan, or of two added together, kept exact:
// each shown figure is rounded once, half up to the fen, from these values.
struct LoanFigures
{
    ExactAmount principal;
    int months = 0;
    // Equal monthly instalments.
    ExactAmount monthly;
    ExactAmount instalmentTotal;
    // Equal principal.
    ExactAmount firstMonth;
    ExactAmount decrease;
    ExactAmount principalTotal;

    // principal in yuan, annualRate as a fraction (0.049 for 4.9 %). A zero
    // rate repays principal ÷ months each month with no interest.
    static LoanFigures of(const ExactAmount &principal, const ExactAmount &annualRate, int months);
    // A combined loan: the two loans' exact values added, same term.
    LoanFigures operator+(const LoanFigures &other) const;

    // The eleven texts the result panel shows, in its order: every amount in
    // yuan to the fen, so the two plans' figures read alike side by side.
    QStringList resultTexts() const;
};
