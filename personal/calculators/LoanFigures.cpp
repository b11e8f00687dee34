/*
 * Computes two repayment plans for a loan, equal instalments and equal principal, adds two loans
 * together and turns the figures into display texts. Values stay unrounded until resultTexts(), so
 * interest is the exact total less the principal, rounded once.
 */
#include "LoanFigures.h"

LoanFigures LoanFigures::of(const ExactAmount &principal, const ExactAmount &annualRate, int months)
{
    LoanFigures f;
    f.principal = principal;
    f.months = months;
    // No term means no division by it: the figures other than principal and months keep their
    // defaults.
    if (months <= 0)
        return f;
    const ExactAmount n(months);
    const ExactAmount m = annualRate / ExactAmount(12);
    const ExactAmount share = principal / n;
    // At a zero rate growth would be 1 and the formula below would divide by zero.
    if (m.isZero()) {
        f.monthly = share;
    } else {
        const ExactAmount growth = (ExactAmount(1) + m).power(static_cast<unsigned>(months));
        f.monthly = principal * m * growth / (growth - ExactAmount(1));
    }
    f.instalmentTotal = f.monthly * n;
    // 120000 at 0.06 over 12 months: the first payment is 10600, each next one 50 less, the last
    // 10050, the total 123900.
    f.firstMonth = share + principal * m;
    f.decrease = share * m;
    // n times the mean of the first and the last payment.
    const ExactAmount last = share * (ExactAmount(1) + m);
    f.principalTotal = n * (f.firstMonth + last) / ExactAmount(2);
    return f;
}

LoanFigures LoanFigures::operator+(const LoanFigures &other) const
{
    LoanFigures f;
    f.principal = principal + other.principal;
    // The term comes from the left loan, so both must have the same one.
    f.months = months;
    f.monthly = monthly + other.monthly;
    f.instalmentTotal = instalmentTotal + other.instalmentTotal;
    f.firstMonth = firstMonth + other.firstMonth;
    f.decrease = decrease + other.decrease;
    f.principalTotal = principalTotal + other.principalTotal;
    return f;
}

QStringList LoanFigures::resultTexts() const
{
    const QString months = QString::number(this->months);
    return {principal.fenText(),
            months,
            monthly.fenText(),
            (instalmentTotal - principal).fenText(),
            instalmentTotal.fenText(),
            principal.fenText(),
            months,
            firstMonth.fenText(),
            decrease.fenText(),
            (principalTotal - principal).fenText(),
            principalTotal.fenText()};
}
