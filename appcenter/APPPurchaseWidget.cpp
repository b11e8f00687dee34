/*
 * Shows one page for both purchase ranges, made by a factory that other code sets beforehand, or a
 * placeholder when there is none. The page is known only as a QWidget, so its signal and slot are
 * looked up by name at run time.
 */
#include "APPPurchaseWidget.h"
#include "ui_APPPurchaseWidget.h"

#include "widgets/kit/StayTunedWidget.h"


namespace {

APPPurchaseWidget::CompanyPageFactory &companyFactory()
{
    // A local static is built on first use, so the factory can be set at any point of the
    // start-up.
    static APPPurchaseWidget::CompanyPageFactory factory;
    return factory;
}

} // namespace

void APPPurchaseWidget::setCompanyPageFactory(CompanyPageFactory factory)
{
    companyFactory() = std::move(factory);
}

APPPurchaseWidget::APPPurchaseWidget(int purchaseRange, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::APPPurchaseWidget>())
{
    ui->setupUi(this);
    setPurchaseRange(purchaseRange);
}

APPPurchaseWidget::~APPPurchaseWidget() = default;

void APPPurchaseWidget::setPurchaseRange(int purchaseRange)
{
    if (purchaseRange != PersonalPurchase && purchaseRange != CompanyPurchase) {
        range = purchaseRange;
        return;
    }
    // Both ranges buy through the company purchase page.
    range = CompanyPurchase;
    // Runs until a page exists, so a factory set after the placeholder was made does not replace
    // it.
    if (!company) {
        const CompanyPageFactory &factory = companyFactory();
        company = factory ? factory(this) : nullptr;
        if (company) {
            if (company->metaObject()->indexOfSignal("pushToDetailPageAndRefresh()") >= 0)
                connect(company, SIGNAL(pushToDetailPageAndRefresh()), this, SLOT(companyPurchased()));
        } else {
            company = new StayTunedWidget(this);
        }
    }
    if (ui->stackedWidget->indexOf(company) < 0)
        ui->stackedWidget->addWidget(company);
    ui->stackedWidget->setCurrentWidget(company);
}

void APPPurchaseWidget::refreshData()
{
    // A page without this slot is simply not refreshed.
    if (company && company->metaObject()->indexOfSlot("refreshData()") >= 0)
        QMetaObject::invokeMethod(company, "refreshData");
}

void APPPurchaseWidget::companyPurchased()
{
    emit pushToDetailPageAndRefresh(CompanyPurchase);
}
