#include "HouseBookApp.h"

#include "HouseBookNoticeWidget.h"
#include "HouseBookWidget.h"

#include "apphost/AppFlags.h"
#include "apphost/AppNames.h"
#include "apphost/AppPages.h"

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
}
