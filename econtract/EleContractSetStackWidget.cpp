/*
 * Fills the shared settings stack with the e-contract settings page, built by a factory function,
 * and the e-contract rights page, made up front.
 */
#include "econtract/EleContractSetStackWidget.h"

#include "widgets/rights/PermissionRangePages.h"
#include "econtract/EleContractSetWidget.h"

namespace {

AppSettingsStack::PermissionPage eContractRights()
{
    auto *page = new PermissionEleContractWidget;
    // The lambda keeps the bare page pointer, so it may run only while that page lives.
    return {PermissionEleContractWidget::module, page,
            [page](const QVariantList &content) { page->setPermissionList(content); },
            QStringLiteral("该职务暂无Inkvale权限")};
}

} // namespace

EleContractSetStackWidget::EleContractSetStackWidget(QWidget *parent)
    : AppSettingsStack({{QStringLiteral("pushButton_1"), QStringLiteral("基本设置"),
                         [](QWidget *owner) -> QWidget * { return new EleContractSetWidget(owner); }}},
                       eContractRights(), true, parent)
{
    setObjectName(QStringLiteral("EleContractSetStackWidget"));
}

// Page 1 is the one showSettings opens; the cast gives null if no such widget stands there.
EleContractSetWidget *EleContractSetStackWidget::settingsPage() const
{
    return qobject_cast<EleContractSetWidget *>(AppSettingsStack::settingsPage(1));
}
