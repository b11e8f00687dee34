#pragma once

#include "widgets/rights/AppSettingsStack.h"

#include <functional>

class PermissionFinancialWidget;

// The financial products' settings window: the products' settings page under
// "基本设置" and, for the job chosen, the job's four financial-product rights.
// The products' page comes from their app; without one the tab shows that the
// page is still to come.
class FinancalProductSetStackWidget : public AppSettingsStack
{
    Q_OBJECT

public:
    explicit FinancalProductSetStackWidget(QWidget *parent = nullptr,
                                           std::function<QWidget *(QWidget *)> settingsPage = {});

    PermissionFinancialWidget *permissionPage() const { return permissions; }

private:
    FinancalProductSetStackWidget(PermissionFinancialWidget *page, std::function<QWidget *(QWidget *)> settingsPage,
                                  QWidget *parent);

    PermissionFinancialWidget *permissions = nullptr;
};
