#pragma once

#include "SingleLoanCalculateWidget.h"

// The commercial loan ("商业贷款") at the base rate 4.9 % and its discounts.
class Alone_HouseLoan_CalculateWidget : public SingleLoanCalculateWidget
{
    Q_OBJECT

public:
    explicit Alone_HouseLoan_CalculateWidget(QWidget *parent = nullptr);

    // Its rate choice, which the combined calculator offers too.
    static Kind commercialKind();
};
