#include "HouseBookApp.h"

#include "HouseBookNoticeWidget.h"
#include "MySaleHouseDetailWidget.h"
#include "HouseBookWidget.h"
#include "forms/ListingFormOpeners.h"

#include "apphost/AppFlags.h"
#include "apphost/AppNames.h"
#include "apphost/AppPages.h"
#include "widgets/ListingOpeners.h"

void registerHouseBookApp()
{
    HouseBookWidget::noticePending = [] { return houseNoticePending; };
    HouseBookNoticeWidget::clearNoticePending = [] { houseNoticePending = false; };
    AppPageFactory factory;
    factory.create = [](QWidget *host) -> QWidget * { return new HouseBookWidget(host); };
    factory.applyIndex = [](QWidget *page, int index, int) {
        if (auto *book = qobject_cast<HouseBookWidget *>(page); book && index >= 1)
            book->setCurrentPage(index);
    };
    registerAppPage(APP_HouseBook, factory);
    // Other families open the sale and rent forms through apphost.
    listingforms::installOpener();
    // Pages of other families open a listing's detail window through this.
    setListingDetailFactory([](QWidget *parent, int houseId) -> QWidget * {
        auto *detail = new MySaleHouseDetailWidget(parent, 1, 1);
        detail->setHouseId(houseId);
        return detail;
    });
}
