#include "APPPurchaseWidget.h"

#include "widgets/kit/StayTunedWidget.h"

#include <QGridLayout>
#include <QStackedWidget>

namespace {

APPPurchaseWidget::CompanyPageFactory &companyFactory()
{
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
{
    setObjectName(QStringLiteral("APPPurchaseWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(944, 677);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    grid->addWidget(stackedWidget, 0, 0);
    setPurchaseRange(purchaseRange);
}

void APPPurchaseWidget::setPurchaseRange(int purchaseRange)
{
    if (purchaseRange != PersonalPurchase && purchaseRange != CompanyPurchase) {
        range = purchaseRange;
        return;
    }
    // Both ranges buy through the company purchase page.
    range = CompanyPurchase;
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
    if (stackedWidget->indexOf(company) < 0)
        stackedWidget->addWidget(company);
    stackedWidget->setCurrentWidget(company);
}

void APPPurchaseWidget::refreshData()
{
    if (company && company->metaObject()->indexOfSlot("refreshData()") >= 0)
        QMetaObject::invokeMethod(company, "refreshData");
}

void APPPurchaseWidget::companyPurchased()
{
    emit pushToDetailPageAndRefresh(CompanyPurchase);
}
