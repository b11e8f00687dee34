#include "Alone_HouseLoan_CalculateWidget.h"

SingleLoanCalculateWidget::Kind Alone_HouseLoan_CalculateWidget::commercialKind()
{
    SingleLoanCalculateWidget::Kind kind;
    kind.loanType = QStringLiteral("商业贷款");
    kind.baseRate = QStringLiteral("4.9");
    const char *const names[12] = {"最新基准利率7折", "最新基准利率8折", "最新基准利率8.3折", "最新基准利率8.5折",
                                   "最新基准利率8.8折", "最新基准利率9折", "最新基准利率9.5折", "最新基准利率",
                                   "最新基准利率1.05倍", "最新基准利率1.1倍", "最新基准利率1.2倍", "最新基准利率1.3倍"};
    for (const char *name : names)
        kind.rateNames << QString::fromUtf8(name);
    kind.rateFactors = QStringList{"0.7", "0.8", "0.83", "0.85", "0.88", "0.9", "0.95", "1", "1.05", "1.1", "1.2", "1.3"};
    kind.initialRate = 7;
    kind.commercial = true;
    return kind;
}

Alone_HouseLoan_CalculateWidget::Alone_HouseLoan_CalculateWidget(QWidget *parent)
    : SingleLoanCalculateWidget(commercialKind(), parent)
{
    setObjectName(QStringLiteral("Alone_HouseLoan_CalculateWidget"));
    resize(400, 433);
    setMaximumWidth(400);
}
