#include "microsite/MicroSiteApp.h"

#include "microsite/MicroSiteKit.h"
#include "microsite/finance/FinancialProductStackWidget.h"
#include "microsite/home/MicroWebsiteStackWidget.h"
#include "microsite/leads/NewHouseLeadLists.h"
#include "microsite/leads/NewHouseProductCouponSetWidget.h"

#include "apphost/AppNames.h"
#include "apphost/AppPages.h"
#include "apphost/SiteLeadOpeners.h"
#include "widgets/popups/CommonAddWidget.h"

void registerMicroSiteApp()
{
    AppPageFactory site;
    site.create = [](QWidget *host) -> QWidget * { return new MicroWebsiteStackWidget(host); };
    registerAppPage(APP_MicroWebsite, site);

    SiteLeadOpeners &leads = siteLeadOpeners();
    leads.leadList = [](QWidget *parent, int kind) -> QWidget * {
        CommonAddWidget *popup = microsite::openPopup(
            parent, QSize(662, 612), kind == 0 ? QStringLiteral("领取优惠券客户列表") : QStringLiteral("预约看房客户列表"));
        NewHouseLeadListPage *list = kind == 0 ? static_cast<NewHouseLeadListPage *>(new NewHouseCouponsCustomerListWidget(parent))
                                               : new NewHouseAppointmentCutomerListWidget(parent);
        popup->insertContent(0, list);
        popup->show();
        return popup;
    };
    leads.leadCount = [](const QJsonValue &data) { return NewHouseCustomerList_Model(data).total; };
    leads.couponSettings = [](QWidget *parent, RecordId project,
                              std::function<void(bool, const QString &)> saved) -> QWidget * {
        CommonAddWidget *popup = microsite::openPopup(parent, QSize(562, 412), QStringLiteral("设置优惠卷"));
        auto *editor = new NewHouseProductCouponSetWidget(project, parent);
        QObject::connect(editor, &NewHouseProductCouponSetWidget::setSuccess, popup,
                         [popup, saved](bool show, const QString &photo) {
                             popup->closeWidget();
                             if (saved)
                                 saved(show, photo);
                         });
        popup->insertContent(0, editor);
        popup->show();
        return popup;
    };

    AppPageFactory finance;
    finance.create = [](QWidget *host) -> QWidget * { return new FinancialProductStackWidget(host); };
    registerAppPage(APP_FinancialProduct, finance);
}
