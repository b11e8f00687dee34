#pragma once

#include "HistoryPagedList.h"

#include <memory>

namespace Ui {
class Tax_History_ListWidget;
}

// The tax history's column header, rows and paging buttons.
class Tax_History_ListWidget : public HistoryPagedList
{
    Q_OBJECT

public:
    explicit Tax_History_ListWidget(QWidget *parent = nullptr);
    ~Tax_History_ListWidget() override;

private:
    std::unique_ptr<Ui::Tax_History_ListWidget> ui;
};
