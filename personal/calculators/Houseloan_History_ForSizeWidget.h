#pragma once

#include "HistoryPagedList.h"

#include <memory>

namespace Ui {
class Houseloan_History_ForSizeWidget;
}

// The saved calculations made from a house's area and unit price.
class Houseloan_History_ForSizeWidget : public HistoryPagedList
{
    Q_OBJECT

public:
    explicit Houseloan_History_ForSizeWidget(QWidget *parent = nullptr);
    ~Houseloan_History_ForSizeWidget() override;

private:
    std::unique_ptr<Ui::Houseloan_History_ForSizeWidget> ui;
};
