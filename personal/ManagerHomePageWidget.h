#pragma once

#include "MyHomePageWidget.h"

// The manager's dashboard: the agent's blocks over the stores the manager
// may see (range 1, which the server answers only for managers and holders
// of item 57, within that item's range).
class ManagerHomePageWidget : public MyHomePageWidget
{
    Q_OBJECT

public:
    explicit ManagerHomePageWidget(QWidget *parent = nullptr) : MyHomePageWidget(1, parent) {}
};
