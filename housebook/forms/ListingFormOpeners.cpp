#include "ListingFormOpeners.h"

#include "AddRentHouseToBookWidget.h"
#include "AddSaleHouseToBookWidget.h"

#include "apphost/ListingForms.h"
#include "widgets/kit/CommonAddWidget.h"

#include <QPointer>

namespace listingforms {

ListingFormCore *makeForm(QWidget *parent, bool rent)
{
    if (rent)
        return new AddRentHouseToBookWidget(parent);
    return new AddSaleHouseToBookWidget(parent);
}

namespace {

CommonAddWidget *showForm(QWidget *host, ListingFormCore *form, const QString &title, std::function<void(int)> saved)
{
    auto *popup = new CommonAddWidget(host);
    popup->resize(762, 662);
    popup->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->insertContent(0, form);
    popup->show();
    QObject::connect(form, &ListingFormCore::modifySize, popup, &CommonAddWidget::changeSize);
    QObject::connect(form, &ListingFormCore::addHouseSuccess, popup, [popup, saved](int id) {
        popup->closeWidget();
        if (saved)
            saved(id);
    });
    return popup;
}

} // namespace

CommonAddWidget *openNew(QWidget *host, bool rent, std::function<void(int)> saved)
{
    ListingFormCore *form = makeForm(host, rent);
    CommonAddWidget *popup =
        showForm(host, form, rent ? QStringLiteral("添加出租") : QStringLiteral("添加出售"), std::move(saved));
    form->deal_chooseXiaoQu();
    return popup;
}

CommonAddWidget *openEdit(QWidget *host, const ListingFormCore::HouseData &house, std::function<void(int)> saved,
                          bool reselectEstate)
{
    const bool rent = house.types == 1;
    ListingFormCore *form = makeForm(host, rent);
    CommonAddWidget *popup =
        showForm(host, form, rent ? QStringLiteral("出租房源编辑") : QStringLiteral("出售房源编辑"), std::move(saved));
    form->setEditData(house, true, reselectEstate);
    return popup;
}

void installOpener()
{
    setListingFormOpener([](QWidget *host, const ListingFormRequest &request, std::function<void(int)> saved) -> QWidget * {
        ListingFormCore *form = makeForm(host, request.rent);
        const QString title = !request.title.isEmpty() ? request.title
                              : request.rent          ? QStringLiteral("出租房源编辑")
                                                      : QStringLiteral("出售房源编辑");
        CommonAddWidget *popup = showForm(host, form, title, std::move(saved));
        form->setSourceData(request.sourceModule, request.sourceId, true);
        ListingFormCore::HouseData house = HouseMessage_DataSqlTable::houseFromJson(request.record);
        house.types = request.rent ? 1 : 0;
        form->setEditData(house, false);
        return popup;
    });
}

} // namespace listingforms
