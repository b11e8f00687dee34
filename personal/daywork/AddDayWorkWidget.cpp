/*
 * Collects an agent's daily report and posts it. Each item button opens a chooser that starts from
 * the lists held here; when the chooser submits, its lists replace them and showCounts rewrites
 * the button texts. The approvers and copy recipients are kept apart, in people. submitClick
 * checks that there is an approver and some content, lets reportContent turn the lists into JSON,
 * and sends that with the three texts. A successful reply ends in addDayWorkSuccess.
 */
#include "AddDayWorkWidget.h"

#include "core/JsonFields.h"
#include "ContractStepChooser.h"
#include "DayWorkChooseStacks.h"
#include "DayWorkPeople.h"

#include "apphost/CustomerOpeners.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/RecordId.h"
#include "core/NetRequestObjecet.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"

#include "ui_AddDayWorkWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace {

// Takes an array or an object. A value of another kind would come out as an empty object, because
// toObject falls back to one.
QString compact(const QJsonValue &value)
{
    return QString::fromUtf8(value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                             : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// One group of the report: the item kind, sale (0) or rent (1), the count
// and one entry per record.
QJsonObject group(int type, int itemType, const QJsonArray &entries)
{
    // The count is taken from the entries, so the two cannot disagree: two sale listings of type 1
    // give count 2, itemtype 0 and type 1. An empty list still makes a group, with count 0.
    return QJsonObject{{"content", entries}, {"count", entries.size()}, {"itemtype", itemType}, {"type", type}};
}

// Listings carry their own typed id and display text, unlike the records below, which are maps
// read by key.
QJsonArray listingEntries(const AddDayWorkWidget::Houses &houses)
{
    QJsonArray entries;
    for (const auto &house : houses)
        entries.append(QJsonObject{{"id", house.id.value()}, {"title", house.showText}});
    return entries;
}

// An id as the report content's number: whole, as a JSON number holds any
// id exactly.
QJsonValue idNumber(const QVariant &value)
{
    return double(RecordId::of(value).value());
}

// Serves customers, signed contracts and followed contracts alike, since each is a map with an id
// and a post_title. The id goes out as a number here, but as text in viewingEntries.
QJsonArray recordEntries(const QList<QVariantMap> &records)
{
    QJsonArray entries;
    for (const QVariantMap &record : records)
        entries.append(QJsonObject{{"id", idNumber(record.value(QStringLiteral("id")))},
                                   {"title", jsonfields::text(record.value(QStringLiteral("post_title")))}});
    return entries;
}

// A viewing's id travels as text, and its title holds the viewed listings
// and the customer, each as JSON text of its own.
QJsonArray viewingEntries(const QList<QVariantMap> &customers)
{
    QJsonArray entries;
    // The inner object is turned into text before it becomes the title, so the receiver has to
    // parse the title a second time to reach match_house and post_title.
    for (const QVariantMap &customer : customers)
        entries.append(QJsonObject{
            {"id", RecordId::of(customer.value(QStringLiteral("id"))).toString()},
            {"title", compact(QJsonObject{{"match_house", jsonfields::text(customer.value(QStringLiteral("match_house")))},
                                          {"post_title", jsonfields::text(customer.value(QStringLiteral("post_title")))}})}});
    return entries;
}

// The popup comes back without its chooser: the caller inserts one, shows the popup and connects
// closeWidget. An empty title also hides the popup's head, which is how the choosers opened
// without a title appear.
CommonAddWidget *chooserPopup(QWidget *form, const QString &title)
{
    auto *popup = new CommonAddWidget(form, true);
    popup->resize(462, 662);
    popup->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    if (title.isEmpty())
        popup->hideHeadWidget();
    return popup;
}

} // namespace

AddDayWorkWidget::AddDayWorkWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::AddDayWorkWidget)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    // The buttons are handed over before defalutValueSet, so that people already knows them when
    // preset runs.
    people.setButtons(ui->pushButton_shenPiPeople, ui->pushButton_chaoSongPeople, 462);
    defalutValueSet();
    // The server keeps each text to this length; the field keeps it too.
    for (const auto &[edit, name] : {std::pair<QTextEdit *, const char *>{ui->textEdit_other, "其他"},
                                     {ui->textEdit_today, "今日总结"},
                                     {ui->textEdit_tomorrow, "明日安排"}})
        limitText(edit, daywork::kMaxReportText, QString::fromUtf8(name));
    connect(ui->pushButton_addNewHouse, &QPushButton::clicked, this, &AddDayWorkWidget::chooseAddNewHouse);
    // The button at the right of a field gets no clicked connection here; it is tied to the
    // field's button, whose connection above does the work. The pairs below follow the same
    // pattern.
    servedByItsField(ui->pushButton_addNewHouse_right, ui->pushButton_addNewHouse);
    connect(ui->pushButton_addNewCustomer, &QPushButton::clicked, this, &AddDayWorkWidget::chooseAddNewCustomer);
    servedByItsField(ui->pushButton_addNewCustomer_right, ui->pushButton_addNewCustomer);
    connect(ui->pushButton_takeLookHouse, &QPushButton::clicked, this, &AddDayWorkWidget::chooseTakeLookHouse);
    servedByItsField(ui->pushButton_takeLookHouse_right, ui->pushButton_takeLookHouse);
    connect(ui->pushButton_houseAccompany, &QPushButton::clicked, this, &AddDayWorkWidget::chooseAccompanyLook);
    servedByItsField(ui->pushButton_houseAccompany_right, ui->pushButton_houseAccompany);
    connect(ui->pushButton_houseHosting, &QPushButton::clicked, this, &AddDayWorkWidget::chooseHouseHosting);
    servedByItsField(ui->pushButton_houseHosting_right, ui->pushButton_houseHosting);
    connect(ui->pushButton_houseKey, &QPushButton::clicked, this, &AddDayWorkWidget::chooseKeyHouse);
    servedByItsField(ui->pushButton_houseKey_right, ui->pushButton_houseKey);
    connect(ui->pushButton_signContract, &QPushButton::clicked, this, &AddDayWorkWidget::chooseSignContract);
    servedByItsField(ui->pushButton_signContract_right, ui->pushButton_signContract);
    connect(ui->pushButton_contractFollow, &QPushButton::clicked, this, &AddDayWorkWidget::chooseContractFollow);
    servedByItsField(ui->pushButton_contractFollow_right, ui->pushButton_contractFollow);
    connect(ui->pushButton_shenPiPeople, &QPushButton::clicked, this, &AddDayWorkWidget::chooseReviewPeople);
    servedByItsField(ui->pushButton_shenPiPeople_right, ui->pushButton_shenPiPeople);
    connect(ui->pushButton_chaoSongPeople, &QPushButton::clicked, this, &AddDayWorkWidget::chooseCopyPeople);
    servedByItsField(ui->pushButton_chaoSongPeople_right, ui->pushButton_chaoSongPeople);
    connect(ui->submitButton, &QPushButton::clicked, this, &AddDayWorkWidget::submitClick);
}

// Defined here, where the generated form class is complete; the unique_ptr in the header could not
// delete a type that is only declared there.
AddDayWorkWidget::~AddDayWorkWidget() = default;

// Presets the people alone. The chosen items and the three texts are left as they are.
void AddDayWorkWidget::defalutValueSet()
{
    people.preset();
}

// Has to run after any change to the item lists, because the buttons do not follow them by
// themselves.
void AddDayWorkWidget::showCounts()
{
    // The first number replaces %1 and the second %2: two sale and one rent listing read
    // 售房2套；租房1套；.
    auto two = [](QPushButton *button, const QString &pattern, int first, int second) {
        button->setText(pattern.arg(first).arg(second));
    };
    const QString houses = QStringLiteral("售房%1套；租房%2套；");
    two(ui->pushButton_addNewHouse, houses, newHouseSaleList.size(), newHouseRentList.size());
    two(ui->pushButton_houseKey, houses, keyHouseSaleList.size(), keyHouseRentList.size());
    two(ui->pushButton_houseHosting, houses, houseHostingSaleList.size(), houseHostingRentList.size());
    two(ui->pushButton_houseAccompany, houses, accompanyLookSaleList.size(), accompanyLookRentList.size());
    two(ui->pushButton_addNewCustomer, QStringLiteral("售房%1组；租房%2组；"), newCustomerSaleList.size(), newCustomerRentList.size());
    two(ui->pushButton_takeLookHouse, QStringLiteral("售房%1组；租房%2组；"), takeLookSaleList.size(), takeLookRentList.size());
    two(ui->pushButton_signContract, QStringLiteral("售房%1笔；租房%2笔；"), signContractSaleList.size(), signContractRentList.size());
    // This button does not split sale from rent: the first number counts the contracts and the
    // second the steps chosen in them, as stepCount works them out.
    two(ui->pushButton_contractFollow, QStringLiteral("合同%1笔；跟单%2步；"), contractFollowList.size(),
        ContractStepChooseFirstPageWidget::stepCount(contractFollowList));
}

// Handles the four listing items with one chooser; type picks the row of the table and so the pair
// of lists to show and replace. Row 0 is a filler that lets types 1 to 4 index directly. For
// another type the chooser opens empty and its submission is not connected, so no list changes.
void AddDayWorkWidget::chooseHouse(int type)
{
    Houses *lists[5][2] = {{nullptr, nullptr},
                           {&newHouseSaleList, &newHouseRentList},
                           {&keyHouseSaleList, &keyHouseRentList},
                           {&houseHostingSaleList, &houseHostingRentList},
                           {&accompanyLookSaleList, &accompanyLookRentList}};
    const bool known = type >= 1 && type <= 4;
    CommonAddWidget *popup = chooserPopup(this, QString());
    auto *chooser = new DayWorkHouseChooseStackWidget(this);
    popup->insertContent(0, chooser);
    popup->show();
    chooser->setChooseData(known ? *lists[type][0] : Houses(), known ? *lists[type][1] : Houses());
    connect(chooser, &DayWorkChooseStackBase::closeWidget, popup, &CommonAddWidget::closeWidget);
    if (!known)
        return;
    // The handler captures these two pointers by value, since the table itself is gone when the
    // user submits. They point at members of this widget, and the connection ends with the widget,
    // so they do not outlive it.
    Houses *sale = lists[type][0];
    Houses *rent = lists[type][1];
    connect(chooser, &DayWorkHouseChooseStackWidget::submitChooseList, this, [this, sale, rent](const Houses &first, const Houses &second) {
        *sale = first;
        *rent = second;
        showCounts();
    });
}

// Customers have a single pair of lists, so no type is needed. Submitting replaces both lists as a
// whole; closing without submitting leaves them untouched.
void AddDayWorkWidget::chooseCustomer()
{
    CommonAddWidget *popup = chooserPopup(this, QString());
    auto *chooser = new DayWorkCustomerChooseStackWidget(this);
    popup->insertContent(0, chooser);
    popup->show();
    chooser->setChooseData(newCustomerSaleList, newCustomerRentList);
    connect(chooser, &DayWorkChooseStackBase::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(chooser, &DayWorkRecordChooseStackWidget::submitChooseList, this,
            [this](const QList<QVariantMap> &first, const QList<QVariantMap> &second) {
                newCustomerSaleList = first;
                newCustomerRentList = second;
                showCounts();
            });
}

// The viewing chooser is not built here but reached through a function registered in
// customerOpeners. When none is set, the user gets a tip and the lists stay as they are. A type
// other than 1 opens the chooser empty and has its result dropped.
void AddDayWorkWidget::chooseCustomerTakeLook(int type)
{
    const auto &open = customerOpeners().dayWorkViewingChooser;
    if (!open) {
        showTip(QStringLiteral("客户本暂未开放"));
        return;
    }
    // The callback is a plain function, not a Qt connection with this widget as its context, so
    // nothing cuts it off when the widget is deleted. The QPointer turns null then, and the
    // callback returns before touching a list.
    QPointer<AddDayWorkWidget> self(this);
    open(this, type == 1 ? takeLookSaleList : QList<QVariantMap>(), type == 1 ? takeLookRentList : QList<QVariantMap>(),
         [self, type](const QList<QVariantMap> &buy, const QList<QVariantMap> &rent) {
             if (!self || type != 1)
                 return;
             self->takeLookSaleList = buy;
             self->takeLookRentList = rent;
             self->showCounts();
         });
}

// Works like chooseCustomer, on the signed contracts: the same submit signal, with the sale list
// first and the rent list second.
void AddDayWorkWidget::chooseContract()
{
    CommonAddWidget *popup = chooserPopup(this, QString());
    auto *chooser = new DayWorkContractChooseStackWidget(this);
    popup->insertContent(0, chooser);
    popup->show();
    chooser->setChooseData(signContractSaleList, signContractRentList);
    connect(chooser, &DayWorkChooseStackBase::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(chooser, &DayWorkRecordChooseStackWidget::submitChooseList, this,
            [this](const QList<QVariantMap> &first, const QList<QVariantMap> &second) {
                signContractSaleList = first;
                signContractRentList = second;
                showCounts();
            });
}

// Follow-up steps come back as one list with no sale and rent halves, so the submit handler takes
// one argument. This popup has a title and therefore keeps its head.
void AddDayWorkWidget::chooseContractStep()
{
    CommonAddWidget *popup = chooserPopup(this, QStringLiteral("选择合同跟单"));
    auto *chooser = new ContractStepChooseStackWidget(this);
    popup->insertContent(0, chooser);
    popup->show();
    chooser->setChooseData(contractFollowList);
    connect(chooser, &ContractStepChooseStackWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(chooser, &ContractStepChooseStackWidget::submitChooseList, this, [this](const QList<QVariantMap> &list) {
        contractFollowList = list;
        showCounts();
    });
}

// Type 1 means the approvers and any other value the copy recipients. The choice itself is made
// and kept by people.
void AddDayWorkWidget::choosePeople(int type)
{
    people.choose(this, type == 1 ? daywork::Approvers : daywork::Copies);
}

// Seven items give a sale group and then a rent group; contract follow-up gives one group with
// itemtype 0, which makes fifteen. The first number of each call is the item's type in the report,
// and it does not rise with the position: type 8 stands between 2 and 4, and type 3 comes last.
// Groups of unchosen items are kept with count 0.
QString AddDayWorkWidget::reportContent() const
{
    const QJsonArray groups{group(1, 0, listingEntries(newHouseSaleList)),
                            group(1, 1, listingEntries(newHouseRentList)),
                            group(2, 0, recordEntries(newCustomerSaleList)),
                            group(2, 1, recordEntries(newCustomerRentList)),
                            group(8, 0, listingEntries(keyHouseSaleList)),
                            group(8, 1, listingEntries(keyHouseRentList)),
                            group(4, 0, recordEntries(signContractSaleList)),
                            group(4, 1, recordEntries(signContractRentList)),
                            group(5, 0, listingEntries(houseHostingSaleList)),
                            group(5, 1, listingEntries(houseHostingRentList)),
                            group(6, 0, recordEntries(contractFollowList)),
                            group(7, 0, viewingEntries(takeLookSaleList)),
                            group(7, 1, viewingEntries(takeLookRentList)),
                            group(3, 0, listingEntries(accompanyLookSaleList)),
                            group(3, 1, listingEntries(accompanyLookRentList))};
    return compact(groups);
}

// Checks before it sends: a missing approver is reported first, then a report with nothing in it.
// Either warning returns early and leaves the form as filled in. Copy recipients are optional and
// are not checked.
void AddDayWorkWidget::submitClick()
{
    // A click while a report is under way is ignored. This class only reads the flag; its address
    // goes to FormSender below.
    if (m_sending)
        return;
    const QString other = daywork::contentOf(ui->textEdit_other);
    const QString today = daywork::contentOf(ui->textEdit_today);
    const QString tomorrow = daywork::contentOf(ui->textEdit_tomorrow);
    if (people.approvers.isEmpty()) {
        warnAt(ui->pushButton_shenPiPeople, QStringLiteral("请选择审批人！"));
        return;
    }
    // Covers the same fifteen lists that reportContent sends. A new item needs its lists added in
    // both places, or a report holding that item alone would be turned away as empty.
    const bool nothingChosen = newHouseSaleList.isEmpty() && newHouseRentList.isEmpty() && newCustomerSaleList.isEmpty()
                               && newCustomerRentList.isEmpty() && keyHouseSaleList.isEmpty() && keyHouseRentList.isEmpty()
                               && signContractSaleList.isEmpty() && signContractRentList.isEmpty()
                               && houseHostingSaleList.isEmpty() && houseHostingRentList.isEmpty()
                               && contractFollowList.isEmpty() && takeLookSaleList.isEmpty() && takeLookRentList.isEmpty()
                               && accompanyLookSaleList.isEmpty() && accompanyLookRentList.isEmpty();
    if (nothingChosen && other.isEmpty() && today.isEmpty() && tomorrow.isEmpty()) {
        // Any one of the items will do: the keyboard starts at the first.
        warnAt(ui->pushButton_addNewHouse, QStringLiteral("请至少选择一项审核项目！"));
        return;
    }
    // Type 0 marks the agent's report; AddManagerDayWorkWidget posts to the same address with type
    // 1. The item lists travel as one JSON text in content, beside the three plain texts.
    const QByteArray body = FormBody()
                                .add(QStringLiteral("type"), 0)
                                .add(QStringLiteral("shenpi"), daywork::peopleIds(people.approvers))
                                .add(QStringLiteral("chaosong"), daywork::peopleIds(people.copies))
                                .add(QStringLiteral("otherinfo"), other)
                                .add(QStringLiteral("todcontent"), today)
                                .add(QStringLiteral("tomcontent"), tomorrow)
                                .add(QStringLiteral("content"), reportContent());
    // post may give no request, and then there is no reply to connect to.
    if (NetRequestObjecet *request = FormSender(this, &m_sending).post(api::app_nissinadd, body))
        connect(request, &NetRequestObjecet::loadSuccess, this, &AddDayWorkWidget::submitSuccess);
    // Runs right after the post, without waiting for the server's reply.
    people.remember();
}

// Reached through loadSuccess. It clears nothing in the form; what happens next is up to whoever
// listens to the signal.
void AddDayWorkWidget::submitSuccess()
{
    emit addDayWorkSuccess();
}
