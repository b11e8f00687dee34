#include "HouseBookApp.h"

#include "HouseBookNoticeWidget.h"
#include "HouseBookWidget.h"
#include "detail/HouseDetailThirdPageWidget.h"
#include "detail/MySaleHouseDetailWidget.h"
#include "forms/ListingFormOpeners.h"

#include "apphost/AppFlags.h"
#include "apphost/AppNames.h"
#include "apphost/AppPages.h"
#include "apphost/EstateOpeners.h"
#include "apphost/NoticeDetails.h"
#include "widgets/listing/HouseDetailOpener.h"
#include "widgets/web/MapSearchHouseWidget.h"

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

    // The listing detail window: one opener for every family below the shell.
    setHouseDetailFactory([](QWidget *parent, const RecordIds &ids, int index, int startPage, int subPage) -> QWidget * {
        auto *detail = new MySaleHouseDetailWidget(parent, startPage, subPage);
        detail->setHouseList(index, ids, false);
        return detail;
    });
    MapSearchHouseWidget::setDetailFactory([](RecordId houseId) { return createHouseDetail(nullptr, {houseId}, 0); });
    registerNoticeDetail(NoticeDetail::House, [](QWidget *parent, RecordId id, int, int index) {
        return createHouseDetail(parent, {id}, 0, 1, index > 0 ? index : 1);
    });
    // The estate family's detail window shows the estate page on its first
    // tab. It shows one estate: 上一条 and 下一条, which step through the
    // listings of a listing's detail, would have nothing to step to.
    estateOpeners().archivePage = [](QWidget *parent, RecordId estateId) -> QWidget * {
        auto *page = new HouseDetailThirdPageWidget(parent);
        page->hideTurnButtons();
        page->loadCommunity(estateId);
        return page;
    };
}
