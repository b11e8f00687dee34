/*
 * Makes the customer book known to the rest of the program: its page, an opener for customer
 * details and two notice details. Both notice details go through the opener, so the choice of
 * detail class is made in one place.
 */
#include "CustomerBookApp.h"

#include "CustomerBookWidget.h"
#include "CustomerForms.h"
#include "NewHouseCustomerDetailWidget.h"
#include "SaleCustomer_DetailWidget.h"

#include "apphost/AppNames.h"
#include "apphost/CustomerOpeners.h"
#include "apphost/AppPages.h"
#include "apphost/NoticeDetails.h"

void registerCustomerBookApp()
{
    registerCustomerForms();

    AppPageFactory factory;
    factory.create = [](QWidget *host) -> QWidget * { return new CustomerBookWidget(host); };
    factory.applyIndex = [](QWidget *page, int index, int) {
        // An index below 1 names no page, so the book stays on the one it opened with.
        if (auto *book = qobject_cast<CustomerBookWidget *>(page); book && index >= 1)
            book->setCurrentPage(index);
    };
    registerAppPage(APP_CustomerBook, factory);

    // The customer details for pages of other families, and the tray's.
    customerOpeners().detail = [](QWidget *parent, RecordId id, int kind, int tab,
                                  std::function<void()> changed) -> QWidget * {
        // Tabs outside 1 to 3 fall back to 1, and below, kinds other than 2 and 3 count as 1: kind
        // 0 with tab 7 opens the sale detail as kind 1 on tab 1.
        const int shown = tab >= 1 && tab <= 3 ? tab : 1;
        CustomerDetailPage *detail = nullptr;
        if (kind == 3) {
            auto *newHouse = new NewHouseCustomerDetailWidget(parent, shown);
            newHouse->setCustomerId(id);
            detail = newHouse;
        } else {
            auto *sale = new SaleCustomer_DetailWidget(parent, shown);
            sale->setCustomerId(id, kind == 2 ? 2 : 1);
            detail = sale;
        }
        QObject::connect(detail, &CustomerDetailPage::refreshList, detail, [changed] {
            if (changed)
                changed();
        });
        return detail;
    };
    // The tray opens them over no list.
    registerNoticeDetail(NoticeDetail::Customer, [](QWidget *parent, RecordId id, int type, int index) -> QWidget * {
        // Only 1 or 2 can come out here, so a type of 3 does not lead to the new house detail;
        // that has its own notice below. The empty callback is why the opener tests changed before
        // calling it.
        return customerOpeners().detail(parent, id, type == 2 ? 2 : 1, index, {});
    });
    registerNoticeDetail(NoticeDetail::NewHouseCustomer, [](QWidget *parent, RecordId id, int, int index) -> QWidget * {
        return customerOpeners().detail(parent, id, 3, index, {});
    });
}
