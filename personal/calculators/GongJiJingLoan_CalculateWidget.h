#pragma once

#include "SingleLoanCalculateWidget.h"

// The provident-fund loan ("公积金贷款") at the base rate 3.25 %.
class GongJiJingLoan_CalculateWidget : public SingleLoanCalculateWidget
{
    Q_OBJECT

public:
    explicit GongJiJingLoan_CalculateWidget(QWidget *parent = nullptr);
};
