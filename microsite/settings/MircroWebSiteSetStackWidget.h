#pragma once

#include "widgets/rights/AppSettingsStack.h"

class MircroWebSiteSetWidget;
class MircroWebsiteStyleSetWidget;
class PermissionMicroWebSiteWidget;

// The micro website's settings window: "基本设置" (the site settings),
// "风格设置" (the style, made on its first click) and, for the job chosen,
// the job's rights for the site. A change of the site's apps on the style
// page reloads the site settings and is passed on as refreshList().
class MircroWebSiteSetStackWidget : public AppSettingsStack
{
    Q_OBJECT

public:
    explicit MircroWebSiteSetStackWidget(QWidget *parent = nullptr);

    MircroWebSiteSetWidget *sitePage() const;
    MircroWebsiteStyleSetWidget *stylePage() const;
    PermissionMicroWebSiteWidget *permissionPage() const { return permissions; }

signals:
    void refreshList();

public slots:
    void showSitePage() { switchPage(1); }
    void showStylePage() { switchPage(2); }

private:
    MircroWebSiteSetStackWidget(PermissionMicroWebSiteWidget *page, QWidget *parent);

    PermissionMicroWebSiteWidget *permissions = nullptr;
};
