/*
 * Declares the paged list for by-amount records; paging and choosing come from the base class, and
 * only the form is owned here.
 */
#pragma once

#include "HistoryPagedList.h"

#include <memory>

namespace Ui {
class Houseloan_History_ForLoanWidget;
}

// The saved calculations made from a loan amount.
class Houseloan_History_ForLoanWidget : public HistoryPagedList
{
    Q_OBJECT

public:
    explicit Houseloan_History_ForLoanWidget(QWidget *parent = nullptr);
    ~Houseloan_History_ForLoanWidget() override;

private:
    std::unique_ptr<Ui::Houseloan_History_ForLoanWidget> ui;
};
