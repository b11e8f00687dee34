#pragma once

#include "widgets/rights/RangeRightsPage.h"

#include <memory>

namespace Ui {
class PermissionBaseWidget;
class PermissionEleContractWidget;
class PermissionPersonalHomePageWidget;
}

// Module 1: staff accounts and computers (each with "全公司" or
// "所在门店"), recharge and renewal, stores. Items 1, 3, 5, 35.
class PermissionBaseWidget : public RangeRightsPage
{
    Q_OBJECT
public:
    static constexpr int module = 1;
    explicit PermissionBaseWidget(QWidget *parent = nullptr);
    ~PermissionBaseWidget() override;

private:
    std::unique_ptr<Ui::PermissionBaseWidget> ui;
};

// Module 9: the electronic contracts, ten items, six with "全公司" or
// "所在门店". Items 43, 44, 45, 87, 88, 90, 91, 92, 95, 96.
class PermissionEleContractWidget : public RangeRightsPage
{
    Q_OBJECT
public:
    static constexpr int module = 9;
    explicit PermissionEleContractWidget(QWidget *parent = nullptr);
    ~PermissionEleContractWidget() override;

private:
    std::unique_ptr<Ui::PermissionEleContractWidget> ui;
};

// Module 10: the personal home page's notices, the daily report's entry
// mode (item 51: a mode, no box) and the manager home page. Items 46, 49,
// 50, 51, 57.
class PermissionPersonalHomePageWidget : public RangeRightsPage
{
    Q_OBJECT
public:
    static constexpr int module = 10;
    explicit PermissionPersonalHomePageWidget(QWidget *parent = nullptr);
    ~PermissionPersonalHomePageWidget() override;
    void setPermissionData(const QVariantList &list) { setPermissionList(list); }

private:
    std::unique_ptr<Ui::PermissionPersonalHomePageWidget> ui;
};
