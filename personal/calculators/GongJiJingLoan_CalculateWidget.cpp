/*
 * Fills a Kind with the provident-fund rates and hands it to SingleLoanCalculateWidget, adding
 * only an object name and a size of its own.
 */
#include "GongJiJingLoan_CalculateWidget.h"

namespace {

SingleLoanCalculateWidget::Kind fundKind()
{
    SingleLoanCalculateWidget::Kind kind;
    kind.loanType = QStringLiteral("公积金贷款");
    kind.baseRate = QStringLiteral("3.25");
    kind.rateNames = QStringList{QStringLiteral("公积金基准利率"), QStringLiteral("公积金基准利率1.1倍"),
                                 QStringLiteral("公积金基准利率1.2倍")};
    // Same order as rateNames: the second name, 1.1倍, belongs to the factor 1.1.
    kind.rateFactors = QStringList{"1", "1.1", "1.2"};
    kind.initialRate = 0;
    kind.commercial = false;
    return kind;
}

} // namespace

GongJiJingLoan_CalculateWidget::GongJiJingLoan_CalculateWidget(QWidget *parent)
    : SingleLoanCalculateWidget(fundKind(), parent)
{
    setObjectName(QStringLiteral("GongJiJingLoan_CalculateWidget"));
    resize(400, 300);
}
