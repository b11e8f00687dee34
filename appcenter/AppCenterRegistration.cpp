/*
 * Connects the app centre to the rest of the program by handing out functions that make its pages.
 * registerAppCenterApp has to run before the purchase tab is first made, because that tab keeps
 * its placeholder if it finds no factory.
 */
#include "AppCenterApp.h"

#include "APPCenterStackWidget.h"
#include "SoftWareTitleWidget.h"
#include "PurchasedAppListWidget.h"
#include "purchase/AcountRechargeWidget.h"
#include "purchase/AppPurchase_CompanyWidget.h"
#include "purchase/AppContinueFeeWidget.h"
#include "purchase/BaseAcountContinueFeeWidget.h"
#include "purchase/ServiceContinueFeeWidget.h"

#include "apphost/AppNames.h"
#include "apphost/AppPages.h"
#include "apphost/PurchaseOpeners.h"
#include "widgets/popups/CommonAddWidget.h"

// The content is made here and returned, so the caller can reach the top-up page inside the
// pop-up.
QWidget *openTopUpWindow(QWidget *host, std::function<void()> paid)
{
    auto *popup = new CommonAddWidget(host, true);
    popup->resize(612, 477);
    popup->showWidget(QStringLiteral("房币充值"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *window = new AcountRechargeWidget(host);
    popup->insertContent(0, window);
    popup->show();
    // An empty std::function throws when called, so without a callback nothing is connected. With
    // window as context, the connection ends together with the window.
    if (paid)
        QObject::connect(window, &AcountRechargeWidget::paySuccess, window, [paid] { paid(); });
    return window;
}

void registerAppCenterApp()
{
    AppPageFactory centre;
    centre.create = [](QWidget *host) -> QWidget * { return new APPCenterStackWidget(host); };
    // index is the tab from 1 to 4 and secondIndex the range request of showPage: 0 keeps, 1
    // personal, 2 company. A page of another class is ignored.
    centre.applyIndex = [](QWidget *page, int index, int secondIndex) {
        if (auto *stack = qobject_cast<APPCenterStackWidget *>(page))
            stack->showPage(index, secondIndex);
    };
    registerAppPage(APP_APPCenter, centre);
    setTopUpOpener(&openTopUpWindow);
    APPPurchaseWidget::setCompanyPageFactory(
        [](QWidget *parent) -> QWidget * { return new AppPurchase_CompanyWidget(parent); });
    // The renewal page of a bought item by its kind.
    PurchasedAppListWidget::setRenewalPageFactory(
        [](QWidget *parent, bool company, const PurchasedAppList_Model::ListData &record, int kind) -> QWidget * {
            // ptype picks the page: 2 is a service, 0 the base account, and every other value
            // falls through to the app page. Not every page takes both extra values: the service
            // page gets no kind, the base account page no company flag.
            if (record.ptype == 2) {
                auto *page = new ServiceContinueFeeWidget(parent);
                page->setAppData(company, record);
                return page;
            }
            if (record.ptype == 0) {
                auto *page = new BaseAcountContinueFeeWidget(parent);
                page->setAppData(record, kind);
                return page;
            }
            auto *page = new AppContinueFeeWidget(parent);
            page->setAppData(company, record, kind);
            return page;
        });

    // The workbench puts the branding page into its own pop-up each time.
    AppPageFactory branding;
    branding.create = [](QWidget *host) -> QWidget * { return new SoftWareTitleWidget(host); };
    registerAppPage(APP_SoftWareTitle, branding);
}
