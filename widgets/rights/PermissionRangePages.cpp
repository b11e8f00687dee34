#include "widgets/rights/PermissionRangePages.h"

#include "ui_PermissionBaseWidget.h"
#include "ui_PermissionEleContractWidget.h"
#include "ui_PermissionPersonalHomePageWidget.h"

PermissionBaseWidget::PermissionBaseWidget(QWidget *parent)
    : RangeRightsPage({
                          {1, QStringLiteral("acount"), true, true},
                          {3, QStringLiteral("computer"), true, true},
                          {5, QStringLiteral("pay"), true, false},
                          {35, QStringLiteral("managerStore"), true, false},
                      },
                      parent)
    , ui(std::make_unique<Ui::PermissionBaseWidget>())
{
    ui->setupUi(this);
    takeForm();
}

PermissionBaseWidget::~PermissionBaseWidget() = default;

PermissionEleContractWidget::PermissionEleContractWidget(QWidget *parent)
    : RangeRightsPage({
                          {43, QStringLiteral("seeEleContract"), true, true},
                          {44, QStringLiteral("modifyEleContratct"), true, true},
                          {45, QStringLiteral("changeEleContract"), true, true},
                          {87, QStringLiteral("reviewEleContract"), true, true},
                          {88, QStringLiteral("downloadEleContract"), true, true},
                          {90, QStringLiteral("customCompanyname"), true, false},
                          {91, QStringLiteral("customContractNo"), true, false},
                          {92, QStringLiteral("customCerType"), true, false},
                          {95, QStringLiteral("again_print"), true, false},
                          {96, QStringLiteral("status_modify"), true, true},
                      },
                      parent)
    , ui(std::make_unique<Ui::PermissionEleContractWidget>())
{
    ui->setupUi(this);
    takeForm();
}

PermissionEleContractWidget::~PermissionEleContractWidget() = default;

PermissionPersonalHomePageWidget::PermissionPersonalHomePageWidget(QWidget *parent)
    : RangeRightsPage({
                          {46, QStringLiteral("publishGongGao"), true, true},
                          {49, QStringLiteral("modifyGongGao"), true, true},
                          {50, QStringLiteral("deleteGongGao"), true, true},
                          {51, QStringLiteral("dayWorkModel"), false, true},
                          {57, QStringLiteral("mangerPageRange"), true, true},
                      },
                      parent)
    , ui(std::make_unique<Ui::PermissionPersonalHomePageWidget>())
{
    ui->setupUi(this);
    takeForm();
}

PermissionPersonalHomePageWidget::~PermissionPersonalHomePageWidget() = default;
