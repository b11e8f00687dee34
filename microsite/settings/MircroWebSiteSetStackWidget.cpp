/*
 * Describes two settings pages and one rights page to AppSettingsStack, which builds the window
 * from them. Pages are later fetched by number, so the style page's updateSetUI can reload the
 * site page without either page knowing the other. The numbers start at 1 and follow the order of
 * the list in the constructor.
 */
#include "microsite/settings/MircroWebSiteSetStackWidget.h"

#include "microsite/settings/MircroWebSiteSetWidget.h"
#include "microsite/settings/MircroWebsiteStyleSetWidget.h"
#include "widgets/rights/PermissionMicroWebSiteWidget.h"

// The rights page is created first and passed on, because the private constructor needs the same
// pointer for the base class and for permissions.
MircroWebSiteSetStackWidget::MircroWebSiteSetStackWidget(QWidget *parent)
    : MircroWebSiteSetStackWidget(new PermissionMicroWebSiteWidget, parent)
{
}

MircroWebSiteSetStackWidget::MircroWebSiteSetStackWidget(PermissionMicroWebSiteWidget *page, QWidget *parent)
    : AppSettingsStack(
          {{QStringLiteral("pushButton_1"), QStringLiteral("基本设置"),
            [](QWidget *owner) -> QWidget * { return new MircroWebSiteSetWidget(owner); }},
           // Made on its first click, after this window is built.
           {QStringLiteral("pushButton_2"), QStringLiteral("风格设置"),
            [this](QWidget *owner) -> QWidget * {
                auto *style = new MircroWebsiteStyleSetWidget(owner);
                connect(style, &MircroWebsiteStyleSetWidget::updateSetUI, this, [this] {
                    if (MircroWebSiteSetWidget *site = sitePage())
                        site->refresh();
                    emit refreshList();
                });
                return style;
            }}},
          {PermissionMicroWebSiteWidget::module, page,
           [page](const QVariantList &content) { page->setPermissionValue(content); },
           QStringLiteral("该职务暂无微官网权限")},
          false, parent)
    , permissions(page)
{
    setObjectName(QStringLiteral("MircroWebSiteSetStackWidget"));
}

MircroWebSiteSetWidget *MircroWebSiteSetStackWidget::sitePage() const
{
    // qobject_cast turns a null or differently typed page into null, so callers test the result.
    return qobject_cast<MircroWebSiteSetWidget *>(settingsPage(1));
}

MircroWebsiteStyleSetWidget *MircroWebSiteSetStackWidget::stylePage() const
{
    return qobject_cast<MircroWebsiteStyleSetWidget *>(settingsPage(2));
}
