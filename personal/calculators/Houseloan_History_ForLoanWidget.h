#pragma once

#include "HistoryPagedList.h"

// The saved calculations made from a loan amount.
class Houseloan_History_ForLoanWidget : public HistoryPagedList
{
    Q_OBJECT

public:
    explicit Houseloan_History_ForLoanWidget(QWidget *parent = nullptr);
};
