#include "CustomerBookApp.h"

#include "CustomerBookWidget.h"
#include "CustomerForms.h"
#include "NewHouseCustomerDetailWidget.h"
#include "SaleCustomer_DetailWidget.h"

#include "apphost/AppNames.h"
#include "apphost/AppPages.h"
#include "apphost/NoticeDetails.h"

void registerCustomerBookApp()
{
    registerCustomerForms();

    AppPageFactory factory;
    factory.create = [](QWidget *host) -> QWidget * { return new CustomerBookWidget(host); };
    factory.applyIndex = [](QWidget *page, int index, int) {
        if (auto *book = qobject_cast<CustomerBookWidget *>(page); book && index >= 1)
            book->setCurrentPage(index);
    };
    registerAppPage(APP_CustomerBook, factory);

    registerNoticeDetail(NoticeDetail::Customer, [](QWidget *parent, int id, int type, int index) -> QWidget * {
        auto *detail = new SaleCustomer_DetailWidget(parent, index >= 1 && index <= 3 ? index : 1);
        detail->setCustomerId(id, type == 2 ? 2 : 1);
        return detail;
    });
    registerNoticeDetail(NoticeDetail::NewHouseCustomer, [](QWidget *parent, int id, int, int index) -> QWidget * {
        auto *detail = new NewHouseCustomerDetailWidget(parent, index >= 1 && index <= 3 ? index : 1);
        detail->setCustomerId(id);
        return detail;
    });
}
