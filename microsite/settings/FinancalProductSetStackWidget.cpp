/*
 * Supplies the AppSettingsStack base with one tab, one rights page and the text for a job without
 * financial rights; the base does the rest.
 */
#include "microsite/settings/FinancalProductSetStackWidget.h"

#include "widgets/kit/StayTunedWidget.h"
#include "widgets/rights/PermissionFinancialWidget.h"

// Creates the rights page before delegating, because the base's arguments, the callback and the
// member all need the same pointer, and members are not yet initialised while the base is being
// built.
FinancalProductSetStackWidget::FinancalProductSetStackWidget(QWidget *parent,
                                                             std::function<QWidget *(QWidget *)> settingsPage)
    : FinancalProductSetStackWidget(new PermissionFinancialWidget, std::move(settingsPage), parent)
{
}

// An empty settingsPage is replaced by a factory for the placeholder page, so the tab has
// something to build.
FinancalProductSetStackWidget::FinancalProductSetStackWidget(PermissionFinancialWidget *page,
                                                             std::function<QWidget *(QWidget *)> settingsPage,
                                                             QWidget *parent)
    : AppSettingsStack({{QStringLiteral("pushButton_1"), QStringLiteral("基本设置"),
                         settingsPage ? std::move(settingsPage)
                                      : std::function<QWidget *(QWidget *)>(
                                            [](QWidget *owner) -> QWidget * { return new StayTunedWidget(owner); })}},
                       {PermissionFinancialWidget::module, page,
                        [page](const QVariantList &content) { page->setPermissionValue(content); },
                        QStringLiteral("该职务暂无金融权限")},
                       false, parent)
    , permissions(page)
{
    setObjectName(QStringLiteral("FinancalProductSetStackWidget"));
}
