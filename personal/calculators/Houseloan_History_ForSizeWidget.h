#pragma once

#include "HistoryPagedList.h"

// The saved calculations made from a house's area and unit price.
class Houseloan_History_ForSizeWidget : public HistoryPagedList
{
    Q_OBJECT

public:
    explicit Houseloan_History_ForSizeWidget(QWidget *parent = nullptr);
};
