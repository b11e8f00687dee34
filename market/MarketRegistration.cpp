/*
 * Hooks the market's pages and forms into the application by handing it factories and callbacks.
 * registerMarketApp builds no widget itself: each lambda does so when it is called, with the host
 * or parent it is given. Pages go in as an AppPageFactory, some with applyIndex to reach an inner
 * page, while forms open in a pop-up over their host. The callbacks a form receives (saved, added,
 * submitted, imported) may be empty, so each is tested before it runs.
 */
#include "MarketApp.h"

#include "cloud/CloudCollectStackWidget.h"
#include "city/CityHouseSatckWidget.h"
#include "housecircle/AddRentHouseCircleWidget.h"
#include "housecircle/AddSaleHouseCircleWidget.h"
#include "housecircle/HouseCircleDetailWidget.h"
#include "housecircle/HouseCircleWidget.h"
#include "ownerdata/HouseBookAddSaleMaterialHouseWidget.h"
#include "ownerdata/HouseBookMaterialHouseListWidget.h"
#include "ownerdata/ImportMaterialHouseWidget.h"
#include "pushportal/Add58SaleAnXuanHouseWidget.h"
#include "pushportal/PortalPopup.h"
#include "pushportal/PushHouseStackWidget.h"

#include "apphost/AppNames.h"
#include "apphost/AppPages.h"
#include "apphost/MaterialPages.h"
#include "apphost/PortalOpeners.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "widgets/popups/CommonAddWidget.h"

namespace {

// The publishing form of a sale or rent listing in its pop-up over host;
// saved runs after the server accepted it and the pop-up closed.
CircleListingForm *openCircleForm(QWidget *host, bool rent, const QString &title, std::function<void()> saved)
{
    auto *popup = new CommonAddWidget(host, true);
    popup->resize(905, 610);
    popup->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    // Both forms are used through their common base, so one connection below serves sale and rent.
    // The casts give the two branches of the conditional one type.
    CircleListingForm *form = rent ? static_cast<CircleListingForm *>(new AddRentHouseCircleWidget(host))
                                   : static_cast<CircleListingForm *>(new AddSaleHouseCircleWidget(host));
    popup->insertContent(0, form);
    popup->show();
    // The popup is the context object, so the connection ends with it and the captured pointer is
    // not used after its deletion. The callback is captured by value because it runs long after
    // this function has returned.
    QObject::connect(form, &CircleListingForm::addHouseCircleSuccess, popup, [popup, saved] {
        popup->closeWidget();
        if (saved)
            saved();
    });
    return form;
}

} // namespace

void registerMarketApp()
{
    AppPageFactory circle;
    circle.create = [](QWidget *host) -> QWidget * { return new HouseCircleWidget(host); };
    registerAppPage(APP_HouseCircle, circle);

    AppPageFactory cloudPage;
    cloudPage.create = [](QWidget *host) -> QWidget * { return new CloudCollectStackWidget(host); };
    cloudPage.applyIndex = [](QWidget *page, int index, int secondIndex) {
        // The application knows the page only as a QWidget; the cast makes this a no-op for a page
        // of another type.
        if (auto *cloudStack = qobject_cast<CloudCollectStackWidget *>(page))
            cloudStack->setCurrentPage(index, secondIndex);
    };
    registerAppPage(APP_CloudCollect, cloudPage);
    AppPageFactory city;
    city.create = [](QWidget *host) -> QWidget * { return new CityHouseSatckWidget(host); };
    // The second index is left unnamed because gotoPage takes a single one.
    city.applyIndex = [](QWidget *page, int index, int) {
        if (auto *stack = qobject_cast<CityHouseSatckWidget *>(page))
            stack->gotoPage(index);
    };
    registerAppPage(APP_CityHouse, city);

    HouseCircleWidget::setAddOpener([](QWidget *host, bool rent, std::function<void()> saved) -> QWidget * {
        CircleListingForm *form = openCircleForm(host, rent, rent ? QStringLiteral("添加出租房圈")
                                                                  : QStringLiteral("添加出售房圈"),
                                                 std::move(saved));
        // Called once the form is in its pop-up and on screen. Only a new listing starts this way;
        // the edit opener fills the form from its record instead.
        form->deal_chooseXiaoQu();
        return form;
    });
    HouseCircleDetailWidget::setEditOpener([](QWidget *host, const QVariantMap &record, int type,
                                              std::function<void()> saved) -> QWidget * {
        // Type 0 is a sale listing, and every other value opens the rent form.
        const bool rent = type != 0;
        CircleListingForm *form = openCircleForm(host, rent, rent ? QStringLiteral("修改出租房圈")
                                                                  : QStringLiteral("修改出售房圈"),
                                                 std::move(saved));
        form->setEditData(record, true, false);
        return form;
    });

    AppPageFactory push;
    push.create = [](QWidget *host) -> QWidget * { return new PushHouseStackWidget(host); };
    registerAppPage(APP_PushHouse, push);
    setPortalListingFormOpener([](QWidget *host, RecordId houseId, std::function<void()> added) -> QWidget * {
        // The house is read from local storage when the form is opened, so changes made since
        // registration are seen.
        HouseMessage_DataSqlTable houses;
        const HouseMessage_DataSqlTable::HouseMessageData house = houses.getHouse(houseId, false, false);
        auto *form = new Add58SaleAnXuanHouseWidget(host);
        CommonAddWidget *popup = pushportal::openPopup(host, 750, 750, QStringLiteral("添加安选房源"), form);
        // Here too the popup is the context object: it closes first, then the caller's callback
        // runs, so whatever that refreshes or opens is not covered by the form.
        QObject::connect(form, &Add58SaleAnXuanHouseWidget::operateSuccess, popup, [popup, added] {
            popup->closeWidget();
            if (added)
                added();
        });
        // When the lookup yields no valid id, the form gets a default-constructed record, so no
        // other field of the failed result reaches it.
        form->setHouseData(house.id.isValid() ? house : HouseMessage_DataSqlTable::HouseMessageData{});
        return form;
    });

    MaterialPages material;
    material.createList = [](QWidget *parent) -> QWidget * {
        auto *list = new HouseBookMaterialHouseListWidget(parent);
        list->setHouseType(0);
        return list;
    };
    material.refreshList = [](QWidget *list) {
        if (auto *page = qobject_cast<HouseBookMaterialHouseListWidget *>(list))
            page->refreshData();
    };
    material.createEntryForm = [](QWidget *parent, std::function<void()> submitted) -> QWidget * {
        auto *form = new HouseBookAddSaleMaterialHouseWidget(parent);
        // The form is both sender and context. This opener makes no pop-up: the caller places the
        // returned widget and decides in its callback what happens after a submission.
        QObject::connect(form, &HouseBookAddSaleMaterialHouseWidget::submitSuccess, form, [submitted] {
            if (submitted)
                submitted();
        });
        return form;
    };
    material.createImportPage = [](QWidget *parent, std::function<void(const QString &)> imported) -> QWidget * {
        auto *page = new ImportMaterialHouseWidget(parent);
        // As sender and context, the page is alive whenever the lambda runs, so its raw pointer
        // can be captured. The note is read when the signal arrives, not when the page is made,
        // and so belongs to the import just reported.
        QObject::connect(page, &ImportMaterialHouseWidget::importHouseSuccess, page, [page, imported] {
            if (imported)
                imported(page->importNote());
        });
        return page;
    };
    registerMaterialPages(material);
}
