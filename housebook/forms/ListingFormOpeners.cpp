/*
 * Builds a sale or rent listing form, puts it into a pop-up and ties the two together, so that a
 * save closes the pop-up and then hands the listing's id to the caller. The three ways in share
 * makeForm and showForm and differ in what follows: a new listing goes to the estate chooser, an
 * edit loads the given house, and the installed opener fills a new listing from a record brought
 * to stored shape. The form is filled only after showForm has connected its signals.
 */
#include "ListingFormOpeners.h"

#include "AddRentHouseToBookWidget.h"
#include "AddSaleHouseToBookWidget.h"

#include "apphost/ListingForms.h"
#include "widgets/popups/CommonAddWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

namespace listingforms {

ListingFormCore *makeForm(QWidget *parent, bool rent)
{
    if (rent)
        return new AddRentHouseToBookWidget(parent);
    return new AddSaleHouseToBookWidget(parent);
}

namespace {

// The listing store holds contacts as JSON text and tags, traffic and
// photos as texts joined with ","; a page that hands a listing over may give
// them as lists instead, which would otherwise read as empty.
QVariantMap recordAsStored(QVariantMap record)
{
    const QVariant contacts = record.value(QStringLiteral("contacts"));
    // Only a list is rewritten; contacts that are already JSON text pass through as they are.
    if (contacts.userType() == QMetaType::QVariantList)
        record.insert(QStringLiteral("contacts"),
                      QString::fromUtf8(QJsonDocument(QJsonArray::fromVariantList(contacts.toList()))
                                            .toJson(QJsonDocument::Compact)));
    for (const QString &key : {QStringLiteral("tags"), QStringLiteral("traffic"), QStringLiteral("photo")}) {
        const QVariant value = record.value(key);
        if (value.userType() == QMetaType::QVariantList || value.userType() == QMetaType::QStringList) {
            QStringList parts = value.toStringList();
            // Empty items go before the join, so that "a", "", "b" gives "a,b" and not "a,,b".
            parts.removeAll(QString());
            record.insert(key, parts.join(QLatin1Char(',')));
        }
    }
    return record;
}

CommonAddWidget *showForm(QWidget *host, ListingFormCore *form, const QString &title, std::function<void(RecordId)> saved)
{
    auto *popup = new CommonAddWidget(host);
    popup->resize(762, 662);
    popup->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->insertContent(0, form);
    popup->show();
    QObject::connect(form, &ListingFormCore::modifySize, popup, &CommonAddWidget::changeSize);
    // The pop-up is the connection's context object, so the handler ends with it. The id is taken
    // by value and does not depend on the form once the pop-up closes. An empty saved is allowed,
    // hence the test: calling an empty std::function throws.
    QObject::connect(form, &ListingFormCore::addHouseSuccess, popup, [popup, saved](RecordId id) {
        popup->closeWidget();
        if (saved)
            saved(id);
    });
    return popup;
}

} // namespace

CommonAddWidget *openNew(QWidget *host, bool rent, std::function<void(RecordId)> saved)
{
    ListingFormCore *form = makeForm(host, rent);
    CommonAddWidget *popup =
        showForm(host, form, rent ? QStringLiteral("添加出租") : QStringLiteral("添加出售"), std::move(saved));
    form->deal_chooseXiaoQu();
    return popup;
}

CommonAddWidget *openEdit(QWidget *host, const ListingFormCore::HouseData &house, std::function<void(RecordId)> saved,
                          bool reselectEstate)
{
    // Type 1 is a rent listing; every other value opens the sale form.
    const bool rent = house.types == 1;
    ListingFormCore *form = makeForm(host, rent);
    CommonAddWidget *popup =
        showForm(host, form, rent ? QStringLiteral("出租房源编辑") : QStringLiteral("出售房源编辑"), std::move(saved));
    form->setEditData(house, true, reselectEstate);
    return popup;
}

void installOpener()
{
    setListingFormOpener([](QWidget *host, const ListingFormRequest &request, std::function<void(RecordId)> saved) -> QWidget * {
        ListingFormCore *form = makeForm(host, request.rent);
        const QString title = !request.title.isEmpty() ? request.title
                              : request.rent          ? QStringLiteral("出租房源编辑")
                                                      : QStringLiteral("出售房源编辑");
        CommonAddWidget *popup = showForm(host, form, title, std::move(saved));
        form->setSourceData(request.sourceModule, request.sourceId, true);
        ListingFormCore::HouseData house = HouseMessage_DataSqlTable::houseFromJson(recordAsStored(request.record));
        // The request decides the kind, whatever the record says, so that the house matches the
        // form built above.
        house.types = request.rent ? 1 : 0;
        // With edit false the record only prefills a new listing.
        form->setEditData(house, false);
        return popup;
    });
}

} // namespace listingforms
