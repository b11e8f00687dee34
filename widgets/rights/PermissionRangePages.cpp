#include "widgets/rights/PermissionRangePages.h"

#include "widgets/rights/RightsRange.h"

#include "ui_PermissionBaseWidget.h"
#include "ui_PermissionEleContractWidget.h"
#include "ui_PermissionPersonalHomePageWidget.h"

PermissionBaseWidget::PermissionBaseWidget(QWidget *parent)
    : RangeRightsPage({
                          {1, QStringLiteral("acount"), QStringLiteral("管理员工账号"), true, rangeTexts(2)},
                          {3, QStringLiteral("computer"), QStringLiteral("管理员工电脑"), true, rangeTexts(2)},
                          {5, QStringLiteral("pay"), QStringLiteral("充值、续费管理"), true, {}},
                          {35, QStringLiteral("managerStore"), QStringLiteral("管理门店"), true, {}},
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
                          {43, QStringLiteral("seeEleContract"), QStringLiteral("查看Inkvale"), true, rangeTexts(2)},
                          {44, QStringLiteral("modifyEleContratct"), QStringLiteral("编辑Inkvale"), true,
                           rangeTexts(2)},
                          {45, QStringLiteral("changeEleContract"), QStringLiteral("Inkvale转入合同管理"), true,
                           rangeTexts(2)},
                          {87, QStringLiteral("reviewEleContract"), QStringLiteral("Inkvale合同审核"), true,
                           rangeTexts(2)},
                          {88, QStringLiteral("downloadEleContract"), QStringLiteral("合同下载"), true, rangeTexts(2)},
                          {90, QStringLiteral("customCompanyname"), QStringLiteral("自定义公司名称、印章"), true, {}},
                          {91, QStringLiteral("customContractNo"), QStringLiteral("合同包配置设置"), true, {}},
                          {92, QStringLiteral("customCerType"), QStringLiteral("自定义证件图片类型设置"), true, {}},
                          {95, QStringLiteral("again_print"), QStringLiteral("允许重新打印"), true, {}},
                          {96, QStringLiteral("status_modify"), QStringLiteral("Inkvale合同状态修改"), true,
                           rangeTexts(2)},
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
                          {46, QStringLiteral("publishGongGao"), QStringLiteral("发布公告"), true, rangeTexts(2)},
                          {49, QStringLiteral("modifyGongGao"), QStringLiteral("修改公告"), true, rangeTexts(3)},
                          {50, QStringLiteral("deleteGongGao"), QStringLiteral("删除公告"), true, rangeTexts(3)},
                          {51, QStringLiteral("dayWorkModel"), QStringLiteral("日清录入模式"), false,
                           {QStringLiteral("业务日清"), QStringLiteral("管理日清")}},
                          {57, QStringLiteral("mangerPageRange"), QStringLiteral("管理主页"), true, rangeTexts(2)},
                      },
                      parent)
    , ui(std::make_unique<Ui::PermissionPersonalHomePageWidget>())
{
    ui->setupUi(this);
    takeForm();
}

PermissionPersonalHomePageWidget::~PermissionPersonalHomePageWidget() = default;
