#pragma once

#include "HomePageSignContractListWidget.h"

// The month's received commissions behind the performance block's tile.
class HomePageYongJiListWidget : public HomePageSignContractListWidget
{
    Q_OBJECT

public:
    HomePageYongJiListWidget(int type, int range, QWidget *parent = nullptr)
        : HomePageSignContractListWidget(true, type, range, parent)
    {
    }
};
