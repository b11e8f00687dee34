/*
 * Builds the customer book's pop-ups and offers them to other pages through the opener table of
 * apphost. An opener makes a CommonAddWidget frame, puts one form or page into it, and connects
 * that form's signals with the pop-up as context, so these connections end when the pop-up is
 * destroyed. registerCustomerForms fills the table with lambdas that turn QVariantMap data into
 * the customer book's own types; they call the functions above, except for the matcher, which is
 * built inside its lambda.
 */
#include "customer/CustomerForms.h"
#include "core/JsonFields.h"

#include "apphost/CustomerOpeners.h"
#include "customer/AddMatchHouseWidget.h"
#include "customer/AddTakeLookWidget.h"
#include "customer/CustomerBookSetWidget.h"
#include "customer/DayWorkCustomerTakeLookChooseStackWidget.h"
#include "customer/NewHouseCustomerDetailWidget.h"
#include "customer/SaleCustomer_DetailWidget.h"
#include "customer/SaleCustomer_AddWidget.h"
#include "widgets/popups/CommonAddWidget.h"

#include <QJsonObject>
#include <QPointer>

namespace {

// The frame gets its title and size here but no content; the caller inserts its form at index 0
// afterwards.
CommonAddWidget *customerPopup(QWidget *host, const QString &title, int width, int height)
{
    auto *popup = new CommonAddWidget(host, true);
    popup->resize(width, height);
    popup->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    return popup;
}

} // namespace

CommonAddWidget *openCustomerEntryForm(QWidget *host, int kind, const CustomerBookDetail_Model::DetailData *record,
                                       bool edit, std::function<void()> onSuccess, int sourceType, RecordId sourceId,
                                       const QString &title, const QSize &size)
{
    // The edit flag alone does not make an edit: with a null record the fallback title is "录入客户"
    // even when edit is true.
    const bool editing = record && edit;
    const QString fallback = editing ? QStringLiteral("修改客户") : QStringLiteral("录入客户");
    CommonAddWidget *popup = customerPopup(host, title.isEmpty() ? fallback : title, size.width(), size.height());
    auto *form = new SaleCustomer_AddWidget(kind, host);
    // The source is handed over only when type and id are both usable, and before setEditData
    // fills the form.
    if (sourceType > 0 && sourceId.isValid())
        form->setEditTarget(sourceType, sourceId);
    if (record)
        form->setEditData(*record, edit);
    popup->insertContent(0, form);
    popup->show();
    // QPointer turns null once the frame is destroyed, so the handler can test it before closing.
    QPointer<CommonAddWidget> frame = popup;
    // The pop-up is told to close before onSuccess runs, and an empty onSuccess is allowed. One
    // handler serves both signals, because the form reports an add and an edit separately.
    auto done = [frame, onSuccess] {
        if (frame)
            frame->closeWidget();
        if (onSuccess)
            onSuccess();
    };
    QObject::connect(form, &SaleCustomer_AddWidget::addSuccess, popup, done);
    QObject::connect(form, &SaleCustomer_AddWidget::editSuccess, popup, done);
    return popup;
}

CommonAddWidget *openCustomerViewingForm(QWidget *host, RecordId customerId, const QString &name,
                                         const QList<CustomerBookDetail_Model::HouseItem> &houses, int houseKind,
                                         std::function<void()> onSuccess)
{
    CommonAddWidget *popup = customerPopup(host, QStringLiteral("录入带看(%1)").arg(name), 650, 540);
    auto *form = new AddTakeLookWidget(host);
    form->setNewHouseMode(customerId, houses, houseKind);
    popup->insertContent(0, form);
    popup->show();
    QPointer<CommonAddWidget> frame = popup;
    // Same order as in the entry form: the frame is closed first, then the caller is told.
    QObject::connect(form, &AddTakeLookWidget::addSuccess, popup, [frame, onSuccess] {
        if (frame)
            frame->closeWidget();
        if (onSuccess)
            onSuccess();
    });
    return popup;
}

CommonAddWidget *openCustomerBookSettings(QWidget *host, std::function<void()> onBaseSaved,
                                          std::function<void()> onRulesSaved)
{
    CommonAddWidget *popup = customerPopup(host, QStringLiteral("客户本设置"), 829, 700);
    auto *page = new CustomerBookSetWidget(host);
    popup->insertContent(0, page);
    popup->show();
    QObject::connect(page, &CustomerBookSetWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    // The two save handlers only pass the news on and leave the pop-up open; closing it is wired
    // to the page's closeWidget signal above.
    QObject::connect(page, &CustomerBookSetWidget::baseSuccess, popup, [onBaseSaved] {
        if (onBaseSaved)
            onBaseSaved();
    });
    QObject::connect(page, &CustomerBookSetWidget::setSuccess, popup, [onRulesSaved] {
        if (onRulesSaved)
            onRulesSaved();
    });
    return popup;
}

CommonAddWidget *openDayWorkViewingChooser(
    QWidget *host, const QList<QVariantMap> &buy, const QList<QVariantMap> &rent,
    std::function<void(const QList<QVariantMap> &, const QList<QVariantMap> &)> submitted)
{
    auto *popup = new CommonAddWidget(host, true);
    popup->resize(462, 662);
    popup->showWidget(QString(), nullptr, QColor(0, 0, 0, 30), 1, true);
    // With the head hidden no title is needed, and closing is wired to the chooser's own
    // closeWidget signal.
    popup->hideHeadWidget();
    auto *chooser = new DayWorkCustomerTakeLookChooseStackWidget(host);
    popup->insertContent(0, chooser);
    chooser->setChooseData(buy, rent);
    popup->show();
    QObject::connect(chooser, &DayWorkCustomerTakeLookChooseStackWidget::closeWidget, popup,
                     &CommonAddWidget::closeWidget);
    // Submitting hands both lists to the caller; this handler does not close the pop-up itself.
    QObject::connect(chooser, &DayWorkCustomerTakeLookChooseStackWidget::submitChooseList, popup,
                     [submitted](const QList<QVariantMap> &b, const QList<QVariantMap> &r) {
                         if (submitted)
                             submitted(b, r);
                     });
    return popup;
}

CustomerBookDetail_Model::DetailData customerRecordOf(const QVariantMap &record)
{
    // Going through a JSON object lets the model's own constructor read the map, so its field
    // rules are not repeated here. The detail data is returned by value, because the model ends
    // with this function.
    CustomerBookDetail_Model model(QJsonObject::fromVariantMap(record));
    return model.detailData;
}

void registerCustomerForms()
{
    // The reference matters: the lambdas have to land in the shared table, while a local copy
    // would be lost on return.
    CustomerOpeners &openers = customerOpeners();
    openers.entryForm = [](QWidget *parent, const QString &title, const QSize &size, int kind,
                           const QVariantMap &record, bool edit, int sourceType, RecordId sourceId,
                           std::function<void()> onSuccess) -> QWidget * {
        // The form receives a record even when the map is empty, so edit alone chooses here
        // between changing and adding. The pointer to this local holds, because
        // openCustomerEntryForm uses it only before it returns.
        const CustomerBookDetail_Model::DetailData data = customerRecordOf(record);
        // A default QSize is -1 x -1 and so invalid, which gives 805 x 640; 0 x 0 counts as valid
        // and is passed on.
        return openCustomerEntryForm(parent, kind, &data, edit, std::move(onSuccess), sourceType, sourceId, title,
                                     size.isValid() ? size : QSize(805, 640));
    };
    openers.viewingForm = [](QWidget *parent, RecordId customerId, const QString &name, const QList<QVariantMap> &houses,
                             int houseKind, std::function<void()> onSuccess) -> QWidget * {
        QList<CustomerBookDetail_Model::HouseItem> items;
        for (const QVariantMap &house : houses) {
            CustomerBookDetail_Model::HouseItem item;
            // Only id and name are carried over from the map; the item's other fields are left as
            // constructed.
            item.id = RecordId::of(house.value(QStringLiteral("id")));
            item.name = jsonfields::text(house.value(QStringLiteral("name")));
            items << item;
        }
        return openCustomerViewingForm(parent, customerId, name, items, houseKind, std::move(onSuccess));
    };
    // The house matcher in its 350 x 580 pop-up; new-house projects come with
    // their reporting rule ("telbefore", "telafter").
    openers.matcher = [](QWidget *parent, const QList<QVariantMap> &chosen, int houseKind,
                         std::function<void(const QList<QVariantMap> &)> matched) -> QWidget * {
        QList<AddMatchHouseWidget::ChooseItem> items;
        // The values are matched by position, telafter ahead of telbefore. Both are read by the
        // same number function, so swapping them would still compile and exchange the two rules.
        for (const QVariantMap &item : chosen)
            items << AddMatchHouseWidget::ChooseItem{RecordId::of(item.value(QStringLiteral("id"))),
                                                     jsonfields::text(item.value(QStringLiteral("title"))),
                                                     jsonfields::number(item.value(QStringLiteral("telafter"))),
                                                     jsonfields::number(item.value(QStringLiteral("telbefore")))};
        auto *popup = new CommonAddWidget(parent, true);
        popup->resize(350, 580);
        popup->showWidget(houseKind == 3 ? QStringLiteral("报备项目") : QStringLiteral("匹配房源"), nullptr,
                          QColor(0, 0, 0, 30), 1, true);
        auto *picker = new AddMatchHouseWidget(parent);
        if (houseKind == 3)
            picker->setPlaceholderText(QStringLiteral("请输入新房项目名进行搜索"));
        picker->setChosenHouses(items, houseKind);
        popup->insertContent(0, picker);
        QObject::connect(picker, &AddMatchHouseWidget::matchHouse, popup,
                         [popup, matched](const QList<AddMatchHouseWidget::ChooseItem> &list) {
                             // The bare popup pointer holds because popup is also the connection's
                             // context: once it is destroyed, this lambda no longer runs.
                             popup->closeWidget();
                             // The result carries the same four keys that are read from chosen, so
                             // a caller can pass it back in as the next choice.
                             QList<QVariantMap> result;
                             for (const AddMatchHouseWidget::ChooseItem &item : list)
                                 result << QVariantMap{{"id", item.id.value()},
                                                       {"title", item.title},
                                                       {"telbefore", item.telbefore},
                                                       {"telafter", item.telafter}};
                             if (matched)
                                 matched(result);
                         });
        popup->show();
        return popup;
    };
    openers.dayWorkViewingChooser = [](QWidget *parent, const QList<QVariantMap> &buy, const QList<QVariantMap> &rent,
                                       std::function<void(const QList<QVariantMap> &, const QList<QVariantMap> &)>
                                           submitted) -> QWidget * {
        return openDayWorkViewingChooser(parent, buy, rent, std::move(submitted));
    };
}
