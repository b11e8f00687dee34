/*
 * Shows the main page of a listing: facts, tags, contacts, photo counts, role badges and four tabs
 * that are built when first opened. setHouseData stores the listing and its kind, then fills
 * everything from those members and hands the listing to the tabs that already exist. Room, floor
 * and contacts can start hidden, and revealing one goes through watchTongJi, which logs it and
 * marks the detail as viewed. followUpRefusal later combines that mark with followAdded to tell
 * whether the user still owes a follow-up. Replies compare the listing id they were sent for with
 * house.id, because the page can move on while a request is out.
 */
#include "housebook/detail/HouseDetailFirstPageWidget.h"
#include "housebook/detail/DetailRights.h"

#include "housebook/detail/HouseBookDetailSeperateWidget.h"
#include "housebook/detail/EstateMapWindow.h"
#include "housebook/detail/HouseBookDetailTakeLookHistoryWidget.h"
#include "ui_HouseDetailFirstPageWidget.h"
#include "widgets/tags/TagChipRow.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "core/JsonFields.h"
#include "widgets/requests/LatestRequest.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/listing/HouseBookDetailFollowHistoryWidget.h"
#include "widgets/listing/HouseBookDetailModifyHistoryWidget.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/web/MyWebWidget.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/forms/NumberTexts.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/XieZuoItemView.h"
#include "widgets/keyboard/TabChain.h"
#include "widgets/listing/YingHaoListItemView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QJsonArray>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QtMath>

#include <cmath>

namespace {

// Also the sign that the contacts are hidden: hiddenLinkPeopleMessage compares the label's text
// with it to choose between showing and hiding.
const char kMasked[] = "*************";
// These three arrays run in step with badges and with the roles list in setXieZuoData; index 4 is
// the key role in all of them. The stems become part of the picture names, so a changed order or
// spelling shows the wrong badge or none.
const char *const kBadgeStems[] = {"add", "modify", "weituo", "shikan", "key", "dujia", "complete"};
const char *const kBadgeVacant[] = {"待录入", "待维护", "待委托", "待实勘", "待钥匙", "待独家代理", "待成交"};
const char *const kBadgeRole[] = {"录入人", "维护人", "委托人", "实勘人", "钥匙人", "独家代理人", "成交人"};
// The idle style keeps a white border as thick as the coloured one of the chosen tab, so the text
// does not move when the choice changes.
const char kTabIdle[] = "color: rgb(140, 140, 140);border: 3px solid white;border-left: 0px;border-top: 0px;"
                        "border-right: 0px;border-radius:0px;font: 13px \"微软雅黑\";";
const char kTabChosen[] = "color: rgb(12, 145, 235);border: 3px solid rgb(12, 145, 235);border-left: 0px;"
                          "border-top: 0px;border-right: 0px;border-radius:0px;font: 13px \"微软雅黑\";";

// Areas and prices as the listing table shows them: four decimals at most,
// never six significant digits (123.4567万 stays 123.4567万).
QString numberText(double value)
{
    return numbertexts::decimalText(value);
}

UserMessage_DataSqlTable::UserMessageData firstPageUser()
{
    UserMessage_DataSqlTable table;
    return table.getUserMessage();
}

} // namespace

HouseDetailFirstPageWidget::HouseDetailFirstPageWidget(QWidget *parent, int initialTab)
    : QWidget(parent)
    , ui(new Ui::HouseDetailFirstPageWidget)
{
    // Comes first: it fills the member pointers and lists that the rest of the constructor
    // connects.
    bindForm();
    // Hidden until a listing is set; setPublicButton then decides for that listing and user.
    pushButton_public->hide();
    for (int i = 0; i < navButtons.size(); ++i) {
        // Tabs are numbered from 1 while the list starts at 0. The lambda copies the number, so
        // each button keeps its own.
        const int kind = i + 1;
        connect(navButtons.at(i), &QPushButton::clicked, this, [this, kind] { switchPage(kind); });
    }
    // No listing is set at this point, so the tab is built empty and receives its data from
    // setHouseData. A number outside 1 to 4 opens no tab.
    switchPage(initialTab);
    connect(editPushButton, &QPushButton::clicked, this, &HouseDetailFirstPageWidget::houseEdit);
    connect(lastPushButton, &QPushButton::clicked, this, &HouseDetailFirstPageWidget::lastHouse);
    connect(nextPushButton, &QPushButton::clicked, this, &HouseDetailFirstPageWidget::nextHouse);
    connect(pushButton_fenPei, &QPushButton::clicked, this, &HouseDetailFirstPageWidget::fenPeiClick);
    connect(collectButton, &QPushButton::clicked, this, &HouseDetailFirstPageWidget::collocteHouse);
    connect(pushButton_public, &QPushButton::clicked, this, &HouseDetailFirstPageWidget::changeToPublicHouse);
    connect(mapButton, &QPushButton::clicked, this, &HouseDetailFirstPageWidget::showHouseMap);
    // A badge leads to tab 4, the one that holds rolesTab.
    for (XieZuoItemView *badge : qAsConst(badges))
        connect(badge, &XieZuoItemView::clickItem, this, [this] { switchPage(4); });
    connect(label_photo_video, &ImageShowLabel::clickLabel, this, &HouseDetailFirstPageWidget::goToPhoto);
    label_photo_video->setPressableByKeyboard();
    // Each reveal is logged before the value shows.
    connect(pushButton_look_room, &QPushButton::clicked, this, [this] {
        watchTongJi(1);
        showRoomMsg();
    });
    connect(pushButton_look_floor, &QPushButton::clicked, this, [this] {
        watchTongJi(2);
        showFloorMsg();
    });
    connect(hiddenPeoplepushButton, &QPushButton::clicked, this, &HouseDetailFirstPageWidget::hiddenLinkPeopleMessage);
    // Decided once, when the page is made, from the user's manager flag; it does not depend on the
    // listing.
    pushButton_fenPei->setVisible(firstPageUser().userinfo.ismanager);
}

// Frees only the object that holds the form's pointers. The widgets themselves are children of
// this page and go with it.
HouseDetailFirstPageWidget::~HouseDetailFirstPageWidget()
{
    delete ui;
}

// Copies the form's pointers into members, which do not own the widgets. After this the other
// methods can work without going through ui.
void HouseDetailFirstPageWidget::bindForm()
{
    ui->setupUi(this);
    nameLabel = ui->nameLabel;
    pushButton_look_room = ui->pushButton_look_room;
    collectButton = ui->collectButton;
    editPushButton = ui->editPushButton;
    adressLabel = ui->adressLabel;
    mapButton = ui->mapButton;
    // Index i is contentLabel_(i+1), so the floor cell written as cells.at(5) is contentLabel_6.
    // The code below addresses the cells by these fixed numbers, and a changed order would put
    // facts under the wrong captions.
    cells = {ui->contentLabel_1,  ui->contentLabel_2,  ui->contentLabel_3,  ui->contentLabel_4,  ui->contentLabel_5,
             ui->contentLabel_6,  ui->contentLabel_7,  ui->contentLabel_8,  ui->contentLabel_9,  ui->contentLabel_10,
             ui->contentLabel_11, ui->contentLabel_12, ui->contentLabel_13, ui->contentLabel_14, ui->contentLabel_15,
             ui->contentLabel_16, ui->contentLabel_17, ui->contentLabel_18, ui->contentLabel_19, ui->contentLabel_20,
             ui->contentLabel_21, ui->contentLabel_22};
    pushButton_fenPei = ui->pushButton_fenPei;
    pushButton_public = ui->pushButton_public;
    pushButton_look_floor = ui->pushButton_look_floor;
    stackedWidget_keys = ui->stackedWidget_keys;
    // Add, modify, weituo, shikan, key, dujia, complete: the same order as the badge texts and
    // picture stems above.
    badges = {ui->label_add, ui->label_modify, ui->label_weituo, ui->label_shikan,
              ui->label_key, ui->label_dujia,  ui->label_complete};
    label_rate = ui->label_rate;
    label_photo_video = ui->label_photo_video;
    widget_tag = ui->widget_tag;
    gridLayout_tag = ui->gridLayout_tag;
    stackedWidget_phone = ui->stackedWidget_phone;
    contactLabel = ui->contactLabel;
    hiddenPeoplepushButton = ui->hiddenPeoplepushButton;
    page_hiddenNumber = ui->page_hiddenNumber;
    verticalLayout_hiddenNumber = ui->verticalLayout_hiddenNumber;
    remarkLabel = ui->remarkLabel;
    lastPushButton = ui->lastPushButton;
    nextPushButton = ui->nextPushButton;
    navButtons = {ui->btn_1, ui->btn_2, ui->btn_3, ui->btn_4};   // index = tab kind - 1
    stackedWidget = ui->stackedWidget;
    // The cells start with their captions; each later text replaces them
    // through the eliding setter, which a resize repeats.
    for (OmitLabel *cell : qAsConst(cells))
        cell->setOmitText(cell->text(), QString());
    setPhotoVideoText(0, 0);
}

void HouseDetailFirstPageWidget::hideNavigationButtons()
{
    lastPushButton->hide();
    nextPushButton->hide();
}

// Fills the page for a listing. With keepTabs set, the tabs keep the listing and content they
// have; otherwise the ones already built are loaded again.
void HouseDetailFirstPageWidget::setHouseData(const HouseMessage_DataSqlTable::HouseMessageData &data, int type,
                                              bool keepTabs)
{
    // Both members are set before anything else, since the calls below read them and take no
    // listing of their own.
    house = data;
    houseType = type;
    downloadPhotosVideoNum();

    editPushButton->setVisible(listingrights::mayEdit(detailrights::listingEditor(), detailrights::listingOf(house)));
    setCollectState();

    HouseBookSet_SqlTable set;
    QVariantMap cache;
    // Settings 1 and 3 decide whether the room number and the floor start hidden. They are applied
    // on each call, so a reveal lasts only until the next listing or reload comes in.
    if (set.getBookSetChoose(1, cache))
        hideRoomMsg();
    else
        showRoomMsg();
    if (set.getBookSetChoose(3, cache))
        hideFloorMsg();
    else
        showFloorMsg();
    adressLabel->setText(QStringLiteral("地址：%1-%2-%3").arg(house.district, house.area, house.address));
    // The kind comes from the type parameter, not from house.types. With a value other than 0 or 1
    // the cells keep what they showed.
    if (houseType == 0)
        setSaleMessage();
    else if (houseType == 1)
        setRentMessage();
    setTags(house.tags);

    // Contacts stay masked until a logged reveal, or are offered through
    // the phone-call service, which logs each number it gives.
    if (contactsThroughCallService()) {
        // The rows are rebuilt for this listing before their page is shown, so the contacts of the
        // previous one do not appear.
        showLinkPeople();
        stackedWidget_phone->setCurrentWidget(page_hiddenNumber);
    } else {
        // Masks again on every call. Contacts revealed for one listing would otherwise stay on
        // screen under the next.
        stackedWidget_phone->setCurrentIndex(0);
        contactLabel->setText(QString::fromLatin1(kMasked));
        hiddenPeoplepushButton->setText(QStringLiteral("显示"));
    }

    const QString keyText = house.havekeys == 1 ? QStringLiteral("有钥匙(%1)").arg(house.keys) : QStringLiteral("无钥匙");
    // When sf, stype and types are all 0, setSaleMessage shows the role badges in place of the key
    // cell, so the key note moves into the remark: havekeys 1 with keys "A3" gives "有钥匙(A3)"
    // before the remark text.
    if (house.sf || house.stype || house.types)
        remarkLabel->setPlainText(QStringLiteral("备注：%1").arg(house.remark));
    else
        remarkLabel->setPlainText(QStringLiteral("备注：%1 %2").arg(keyText, house.remark));
    if (!keepTabs)
        handTabsTheListing();
}

// Only 0 and 1 are known states; with any other value the button keeps its icon and text.
void HouseDetailFirstPageWidget::setCollectState()
{
    if (house.islike == 1) {
        collectButton->setIcon(QIcon(QStringLiteral("://res/shoucang.png")));
        collectButton->setText(QStringLiteral("取消收藏"));
    } else if (house.islike == 0) {
        collectButton->setIcon(QIcon(QStringLiteral("://res/yc1.png")));
        collectButton->setText(QStringLiteral("收藏"));
    }
}

void HouseDetailFirstPageWidget::collocteHouse()
{
    // The server toggles once per request: a second click before the answer
    // would undo the first there while the page counted both.
    const RecordId id = house.id;
    // The state before the press is kept for the reply, which works from it and not from
    // house.islike, as that may have changed by then.
    const bool wasCollected = house.islike == 1;
    // The star shows its answer: no cover over the page.
    auto *request = FormSender(this, &collecting)
                        .coverOn(nullptr)
                        .post(api::app_collection,
                              FormBody().add(QStringLiteral("id"), id).add(QStringLiteral("type"), house.types ? 2 : 1));
    // Without a request nothing was sent, so neither the star nor the stored list may change.
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, id, wasCollected] {
        // The stored list is comma-separated text. The id is taken out first and added only when
        // the listing is now collected, so it never stands there twice: "3,5" becomes "3,5,8"
        // after collecting 8 and "5" after dropping 3. Skipping empty parts keeps an empty text
        // from producing an empty entry.
        HouseBookSet_SqlTable set;
        QVariantMap cache;
        QStringList list = set.getLikeHistory(cache).split(QLatin1Char(','), Qt::SkipEmptyParts);
        const QString text = id.toString();
        list.removeAll(text);
        if (!wasCollected)
            list << text;
        HouseBookSet_SqlTable::updateValue(QStringLiteral("likehistory"), list.join(QLatin1Char(',')));
        // A reply for a listing no longer shown changes only the stored list.
        if (house.id != id)
            return;
        // The server turned the state the press saw. The same listing may
        // have come in again meanwhile (a reload, a step away and back),
        // holding that state or already the new one: the answer sets it.
        house.islike = wasCollected ? 0 : 1;
        setCollectState();
    });
}

// A count below 1 is drawn in red and any other in blue, for photos and videos separately. The
// four placeholders are filled in turn: colour and number of the photos, then of the videos.
void HouseDetailFirstPageWidget::setPhotoVideoText(int photos, int videos)
{
    const auto colour = [](int count) { return count < 1 ? QStringLiteral("#ff0000") : QStringLiteral("#3485ea"); };
    label_photo_video->setText(
        QStringLiteral("<html><head/><body><p><span style=\" font-size:13px;\">图片（</span><span style=\" "
                       "font-size:13px; color:%1;\">%2</span><span style=\" font-size:13px;\">）视频（</span><span "
                       "style=\" font-size:13px; color:%3;\">%4</span><span style=\" "
                       "font-size:13px;\">）</span></p></body></html>")
            .arg(colour(photos))
            .arg(photos)
            .arg(colour(videos))
            .arg(videos));
}

void HouseDetailFirstPageWidget::downloadPhotosVideoNum()
{
    // The counts shown stay while the same listing is counted again; another
    // listing starts from none.
    if (house.id != countedHouseId)
        setPhotoVideoText(0, 0);
    // Remembered even when the id is not valid and nothing is asked, so a valid listing that
    // follows counts as another one and starts from zero.
    countedHouseId = house.id;
    if (!house.id.isValid())
        return;
    const RecordId id = house.id;
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, id](const QJsonValue &value) {
        // Counts of a listing the page has left are dropped.
        if (house.id != id)
            return;
        // An answer of nothing is a listing without photos or videos.
        if (replyshape::isNothing(value))
            setPhotoVideoText(0, 0);
        else if (replyshape::isRecord(value))
            dealPhotosVideo(value);
        else
            tellWrongShapeOn(this);
    });
    // A failure for a listing the page has left is not shown, since it would seem to concern the
    // one on screen.
    connect(request, &NetRequestObjecet::loadFail, this, [this, id, request](int code) {
        if (house.id == id)
            showRequestFailureOn(this, requestFailureReason(code, request->lastMessage()));
    });
    // The request deletes itself whether it succeeded or failed, after the event loop is reached
    // again, so the failure handler can still read lastMessage.
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::app_housebookdetailInfo, FormBody().add(QStringLiteral("id"), id));
}

void HouseDetailFirstPageWidget::dealPhotosVideo(QJsonValue value)
{
    if (!value.isObject())
        return;
    // A count sent as its decimal text is that count, and a count left out
    // or null is none; anything else is no count, and the counts shown stay.
    const auto countOrNone = [&value](const char *key, int *count) {
        const QJsonValue given = value.toObject().value(QLatin1String(key));
        return given.isUndefined() || given.isNull() || replyshape::countOf(value, QLatin1String(key), count);
    };
    // Both start at zero, which is what a missing or null count leaves behind: an answer with only
    // photocount "3" shows 3 photos and 0 videos.
    int photos = 0;
    int videos = 0;
    // Both counts must be readable before either is shown; one bad value keeps the old pair and is
    // reported.
    if (!countOrNone("photocount", &photos) || !countOrNone("videocount", &videos)) {
        tellWrongShapeOn(this);
        return;
    }
    setPhotoVideoText(photos, videos);
}

void HouseDetailFirstPageWidget::showHouseMap()
{
    estatemapwindow::open(house);
}

void HouseDetailFirstPageWidget::fenPeiClick()
{
    emit fenPei();
}

// Adds building, unit and room to the name and hides the button that asked for them. A listing
// without building and room number shows the name alone.
void HouseDetailFirstPageWidget::showRoomMsg()
{
    pushButton_look_room->hide();
    QString room;
    if (!house.buildingNo.isEmpty() || !house.roomNo.isEmpty()) {
        // A unitNo of -1 turns into "--1-" here, which stands for no unit and is replaced by "#".
        // Building 3 and room 501 give "3#501" without a unit and "3-2-501" with unit 2.
        QString unit = QStringLiteral("-%1-").arg(house.unitNo);
        if (unit == QLatin1String("--1-"))
            unit = QStringLiteral("#");
        room = house.buildingNo + unit + house.roomNo;
    }
    nameLabel->setText(house.name + room);
}

// Brings the button back, because showRoomMsg may have hidden it for the listing before.
void HouseDetailFirstPageWidget::hideRoomMsg()
{
    pushButton_look_room->show();
    nameLabel->setText(house.name);
}

// This method and hideFloorMsg are the ones that write cell 5 after a listing is set;
// setCommonCells passes over it so that a hidden floor is not written out again.
void HouseDetailFirstPageWidget::showFloorMsg()
{
    pushButton_look_floor->hide();
    cells.at(5)->setOmitText(QStringLiteral("楼层：%1/%2层").arg(house.floors).arg(house.allfloors), QString());
}

void HouseDetailFirstPageWidget::hideFloorMsg()
{
    pushButton_look_floor->show();
    cells.at(5)->setOmitText(QStringLiteral("楼层：*/*层"), QString());
}

// Logs a look at protected data. Callers pass 0 for contacts, 1 for the room and 2 for the floor;
// the listing is sent as type 2 for a rental and 1 otherwise.
void HouseDetailFirstPageWidget::watchTongJi(int itemtype)
{
    // Set before the request goes out, so the look counts for followUpRefusal whatever the server
    // answers.
    detailViewed = true;
    auto *request = new NetRequestObjecet(this);
    const RecordId id = house.id;
    // The history tab is loaded again once the request is over, not before, so that it can include
    // this look. This is skipped when the tab was never opened or the page shows another listing.
    connect(request, &NetRequestObjecet::loadFinish, this, [this, id] {
        if (modifyTab && house.id == id)
            modifyTab->setHouseData(id, 0);
    });
    request->download(api::app_showphone, FormBody()
                                              .add(QStringLiteral("id"), id)
                                              .add(QStringLiteral("type"), houseType == 1 ? 2 : 1)
                                              .add(QStringLiteral("itemtype"), itemtype));
}

// Decides which contacts the current user gets. The listing's own agent and managers get all of
// them, others depend on the rules below, and whoever fails them gets one entry with the agent in
// place of the contacts.
QList<QVariantMap> HouseDetailFirstPageWidget::visibleContacts() const
{
    UserMessage_DataSqlTable table;
    const auto user = table.getUserMessage().userinfo;
    // The empty test keeps a user without a phone from passing as the owner of a listing that has
    // none.
    const bool own = (!house.userphone.isEmpty() && house.userphone == user.phone) || user.ismanager;
    bool full = own;
    // For a private listing right 32 is needed. Company range opens every listing, store range
    // only those of the user's own store, and hbdujia 1 closes this way altogether.
    if (!full && house.sf == 1 && house.hbdujia != 1 && table.getAuthSelected(32)) {
        const int range = table.getAuthRange(32);
        full = range == UserMessage_DataSqlTable::AuthRangeCompany
               || (range == UserMessage_DataSqlTable::AuthRangeStore && house.storeid == user.storeid);
    }
    // A public listing is open to everyone unless hbdujia is 1; then a user who is neither its
    // agent nor a manager sees the agent only.
    if (!full && house.sf == 0 && house.hbdujia != 1)
        full = true;
    if (full)
        return jsonfields::maps(QJsonValue(house.contacts));
    // The agent mark tells hiddenLinkPeopleMessage that this is the substitute entry, which it
    // prints without a level.
    return {QVariantMap{{QStringLiteral("name"), QStringLiteral("经纪人-") + house.author},
                        {QStringLiteral("phone"), house.userphone},
                        {QStringLiteral("agent"), true}}};
}

// Switches between masked and shown. Showing is logged before the contacts are put into the label;
// masking them again is not logged.
void HouseDetailFirstPageWidget::hiddenLinkPeopleMessage()
{
    if (!house.id.isValid())
        return;
    if (contactLabel->text() != QLatin1String(kMasked)) {
        contactLabel->setText(QString::fromLatin1(kMasked));
        hiddenPeoplepushButton->setText(QStringLiteral("显示"));
        return;
    }
    watchTongJi(0);
    const QList<QVariantMap> contacts = visibleContacts();
    QStringList lines;
    // The substitute is recognised by its mark and not by the list's length alone, since a listing
    // can have a single real contact.
    if (contacts.size() == 1 && jsonfields::flag(contacts.first().value(QStringLiteral("agent")))) {
        lines << QStringLiteral("经纪人-%1 %2").arg(house.author, house.userphone);
    } else {
        for (const QVariantMap &contact : contacts)
            lines << QStringLiteral("%1(%2) %3")
                         .arg(jsonfields::text(contact.value(QStringLiteral("name"))),
                              jsonfields::text(contact.value(QStringLiteral("level"))),
                              jsonfields::text(contact.value(QStringLiteral("phone"))));
    }
    contactLabel->setText(lines.join(QLatin1Char('\n')));
    hiddenPeoplepushButton->setText(QStringLiteral("隐藏"));
}

// Tells whether the numbers are given out through the call service for this kind of listing. It is
// asked anew for each listing, because the grade of a sale plays a part.
bool HouseDetailFirstPageWidget::contactsThroughCallService() const
{
    // Kinds 0 to 3 are the sale grades A to D and kind 4 is a rental. Grade "C" gives 2; a grade
    // outside the four gives -1 from indexOf, and the service is then not used.
    int kind = -1;
    if (houseType == 1) {
        kind = 4;
    } else if (houseType == 0) {
        const QStringList grades{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
        kind = grades.indexOf(house.newstate);
    }
    if (kind < 0)
        return false;
    BaseMessage_SqlTable table;
    QVariantMap row;
    // The service has to be on as a whole and for this kind. The same row is handed from the first
    // call to the second, and && keeps that order.
    return table.isRingletOpen(row) && table.getRingletSet(kind, row);
}

void HouseDetailFirstPageWidget::showLinkPeople()
{
    // Old rows leave the layout at once, while their deletion waits for the event loop; one of
    // them may be the sender of a signal still being handled.
    for (YingHaoListItemView *view : qAsConst(linkPeopleViews)) {
        verticalLayout_hiddenNumber->removeWidget(view);
        view->deleteLater();
    }
    linkPeopleViews.clear();
    const QList<QVariantMap> contacts = visibleContacts();
    for (const QVariantMap &contact : contacts) {
        auto *view = new YingHaoListItemView(page_hiddenNumber);
        // Logged as a look at contacts, like the reveal button. The row is the connection's
        // context, so the link ends when the row is deleted.
        connect(view, &YingHaoListItemView::watchPhone, view, [this] { watchTongJi(0); });
        view->setLinkPeople(house.id, jsonfields::text(contact.value(QStringLiteral("name"))),
                            jsonfields::text(contact.value(QStringLiteral("phone"))));
        // Inserting at the top reverses the order: contacts A, B, C stand as C, B, A.
        verticalLayout_hiddenNumber->insertWidget(0, view);
        // Made after the detail and each above the one before: Tab reads the
        // row where it stands, above the contacts made before it.
        chainWhereItStands(view);
        linkPeopleViews << view;
    }
}

// Asks first and sends the move only on confirmation.
void HouseDetailFirstPageWidget::changeToPublicHouse()
{
    auto *alert = new AlertWidget(this);
    // Kept from the moment of asking, so the confirmed listing is the one that moves even if the
    // page has changed behind the question.
    const RecordId id = house.id;
    connect(alert, &AlertWidget::sureClick, this, [this, id] {
        // "确定" pressed twice sends one move. The page's cover stays until
        // the listing has been read back.
        auto *request = FormSender(this).once().coverOn(nullptr).post(
            api::app_housebookzhuangongpan, FormBody().add(QStringLiteral("id"), id));
        if (!request)
            return;
        QProgressIndicator *overlay = QProgressIndicator::showWaitOverlay(this, true, QString());
        // Here a failure ends the wait. After a success the overlay stays and is stopped by the
        // sync that follows.
        connect(request, &NetRequestObjecet::loadFail, overlay, &QProgressIndicator::stopAnimation);
        connect(request, &NetRequestObjecet::loadSuccess, this, [this, overlay] {
            auto *sync = new BaseSqlObject(this);
            connect(sync, &BaseSqlObject::loadDataFinish, overlay, &QProgressIndicator::stopAnimation);
            // Type 1 is the result on which the owner is asked to reload. With another result the
            // overlay still goes, but refreshData is not sent.
            connect(sync, &BaseSqlObject::loadDataFinish, this, [this](int type) {
                if (type == 1)
                    emit refreshData();
            });
            sync->download_house(true, false);
        });
    });
    alert->showMessage(QStringLiteral("您确定要将该房源转为公盘房源吗？"), 2, 1);
}

// Writes the cells that a sale and a rental share: 0 to 4, 6 and 7. Cell 5 is left out because
// setHouseData has already set the floor there, perhaps hidden.
void HouseDetailFirstPageWidget::setCommonCells()
{
    cells.at(0)->setOmitText(QStringLiteral("编号：%1").arg(house.id.toString()), QString());
    cells.at(1)->setOmitText(house.userphone.isEmpty() ? QStringLiteral("录入人：暂无")
                                                       : QStringLiteral("录入人：%1-%2").arg(house.author, house.storename),
                             QString());
    cells.at(2)->setOmitText(QStringLiteral("类型：%1").arg(house.housetype), QString());
    // Two flags make one text: stype 0 with sf 1 reads "公司私盘", stype 1 with sf 0 reads "门店公盘".
    cells.at(3)->setOmitText(QStringLiteral("权限：%1%2")
                                 .arg(house.stype == 1 ? QStringLiteral("门店") : QStringLiteral("公司"),
                                      house.sf == 1 ? QStringLiteral("私盘") : QStringLiteral("公盘")),
                             QString());
    setPublicButton();
    // The free text is used when no count reaches 1; otherwise all three are shown, zeros
    // included.
    if (house.room < 1 && house.hall < 1 && house.huxingwei < 1)
        cells.at(4)->setOmitText(QStringLiteral("户型：%1").arg(house.hutype), QString());
    else
        cells.at(4)->setOmitText(
            QStringLiteral("户型：%1室%2厅%3卫").arg(house.room).arg(house.hall).arg(house.huxingwei), QString());
    cells.at(6)->setOmitText(QStringLiteral("面积：%1平").arg(numberText(house.builtuparea)), QString());
    cells.at(7)->setOmitText(QStringLiteral("装修：%1").arg(house.renovation), QString());
}

// Only a private listing, sf 1, can be made public. Managers always get the button; others need
// right 103, with company range or with store range and a listing of their own store.
void HouseDetailFirstPageWidget::setPublicButton()
{
    if (house.sf != 1) {
        pushButton_public->hide();
        return;
    }
    UserMessage_DataSqlTable table;
    const auto user = table.getUserMessage().userinfo;
    bool shown = user.ismanager;
    if (!shown && table.getAuthSelected(103)) {
        const int range = table.getAuthRange(103);
        shown = range == UserMessage_DataSqlTable::AuthRangeCompany
                || (range == UserMessage_DataSqlTable::AuthRangeStore && user.storeid == house.storeid);
    }
    pushButton_public->setVisible(shown);
}

// Fills the cells for a sale. Cells 8 to 14 mean something else for a rental, so a new fact there
// belongs to one of the two methods only.
void HouseDetailFirstPageWidget::setSaleMessage()
{
    setCommonCells();
    cells.at(8)->setOmitText(QStringLiteral("价格：%1万").arg(numberText(house.price)), QString());
    cells.at(9)->setOmitText(QStringLiteral("单价：%1元/㎡").arg(house.unitprice), QString());
    cells.at(10)->setOmitText(
        QStringLiteral("小学：%1").arg(house.primaryschool.isEmpty() ? QStringLiteral("暂无") : house.primaryschool),
        QString());
    cells.at(11)->setOmitText(
        QStringLiteral("中学：%1").arg(house.middleschool.isEmpty() ? QStringLiteral("暂无") : house.middleschool),
        QString());
    cells.at(12)->setOmitText(QStringLiteral("房产证：%1").arg(house.property), QString());
    cells.at(13)->setOmitText(QStringLiteral("产权：%1").arg(house.propertyquan), QString());
    cells.at(14)->setOmitText(
        QStringLiteral("车库：%1").arg(house.havegarage == 1 ? house.garage : QStringLiteral("无车库")), QString());
    // Page 0 of the stack holds the role badges and page 1 the key cell. The badges are for
    // listings whose sf, stype and types are all 0; for the others the badges are not refilled, as
    // their page is not shown.
    if (house.sf || house.stype || house.types) {
        stackedWidget_keys->setCurrentIndex(1);
        cells.at(15)->setOmitText(
            QStringLiteral("钥匙：%1").arg(house.havekeys == 1 ? house.keys : QStringLiteral("无钥匙")), QString());
    } else {
        stackedWidget_keys->setCurrentIndex(0);
        setXieZuoData(house.lururen, house.weihuren, house.weituoren, house.shikanren, house.yaoshiren, house.dujiaren,
                      house.chengjiaoren, house.jindu);
    }
    cells.at(16)->setOmitText(QStringLiteral("朝向：%1").arg(house.toward), QString());
    cells.at(17)->setOmitText(QStringLiteral("来源：%1").arg(house.source), QString());
    cells.at(18)->setOmitText(QStringLiteral("看房时间：%1").arg(house.seetime), QString());
    cells.at(20)->setOmitText(QStringLiteral("发布：%1").arg(house.createtime), QString());
    cells.at(21)->setOmitText(QStringLiteral("更新：%1").arg(house.lasttime), QString());
}

// The rental counterpart of setSaleMessage, writing the same cell numbers with its own captions,
// so switching between the two kinds leaves no cell of the other behind.
void HouseDetailFirstPageWidget::setRentMessage()
{
    setCommonCells();
    cells.at(8)->setOmitText(QStringLiteral("租金：%1%2").arg(numberText(house.price), house.zuunit), QString());
    cells.at(9)->setOmitText(QStringLiteral("付款方式：%1").arg(house.payway), QString());
    cells.at(10)->setOmitText(QStringLiteral("租房方式：%1").arg(house.rentway), QString());
    cells.at(11)->setOmitText(QStringLiteral("入住时间：%1").arg(house.ruzhutime), QString());
    cells.at(12)->setOmitText(QStringLiteral("交通：%1").arg(house.traffic), QString());
    cells.at(13)->setOmitText(QStringLiteral("配套：%1").arg(house.peitao), QString());
    cells.at(14)->setOmitText(QStringLiteral("标签：%1").arg(house.tags.join(QLatin1Char(','))), QString());
    // A rental shows the key cell in every case and never the role badges.
    stackedWidget_keys->setCurrentIndex(1);
    cells.at(15)->setOmitText(
        QStringLiteral("钥匙：%1").arg(house.havekeys == 1 ? house.keys : QStringLiteral("无钥匙")), QString());
    cells.at(16)->setOmitText(QStringLiteral("朝向：%1").arg(house.toward), QString());
    cells.at(17)->setOmitText(QStringLiteral("来源：%1").arg(house.source), QString());
    cells.at(18)->setOmitText(QStringLiteral("看房时间：%1").arg(house.seetime), QString());
    cells.at(20)->setOmitText(QStringLiteral("发布：%1").arg(house.createtime), QString());
    cells.at(21)->setOmitText(QStringLiteral("更新：%1").arg(house.lasttime), QString());
}

// The parameters come in the order of badges and are gathered into a list, so one loop can pair
// role i with badge i and with the texts and stems of the same index.
void HouseDetailFirstPageWidget::setXieZuoData(
    HouseMessage_DataSqlTable::XieZuoItemData add, HouseMessage_DataSqlTable::XieZuoItemData modify,
    HouseMessage_DataSqlTable::XieZuoItemData weituo, HouseMessage_DataSqlTable::XieZuoItemData shikan,
    HouseMessage_DataSqlTable::XieZuoItemData key, HouseMessage_DataSqlTable::XieZuoItemData daili,
    HouseMessage_DataSqlTable::XieZuoItemData chenjiao, int rate)
{
    label_rate->setText(QStringLiteral("%1%").arg(rate));
    const QList<HouseMessage_DataSqlTable::XieZuoItemData> roles{add, modify, weituo, shikan, key, daili, chenjiao};
    for (int i = 0; i < 7; ++i) {
        const auto &role = roles.at(i);
        XieZuoItemView *badge = badges.at(i);
        const QString stem = QString::fromLatin1(kBadgeStems[i]);
        const QString name = QString::fromUtf8(kBadgeRole[i]);
        // A role without a phone has nobody in it: the badge shows what is still to be done and
        // the "_null" picture.
        if (role.phone.isEmpty()) {
            badge->setHoverText(QString::fromUtf8(kBadgeVacant[i]));
            badge->setStyleSheet(QStringLiteral("border-image: url(:/res/xiezuo_%1_null.png);").arg(stem));
            continue;
        }
        // The name of the picture carries two facts. The user's own reviewed key role uses
        // xiezuo_my_key.png; someone else's that awaits review uses xiezuo_key_review.png.
        const QString my = role.phone == userKey ? QStringLiteral("_my") : QString();
        if (role.review) {
            badge->setHoverText(QStringLiteral("%1：%2").arg(name, role.name));
            badge->setStyleSheet(QStringLiteral("border-image: url(:/res/xiezuo%1_%2.png);").arg(my, stem));
        } else {
            badge->setHoverText(QStringLiteral("%1：%2（待审核）").arg(name, role.name));
            badge->setStyleSheet(QStringLiteral("border-image: url(:/res/xiezuo%1_%2_review.png);").arg(my, stem));
        }
    }
}

// The row of chips is made once and refilled for each listing; tagLabels has to be fetched after
// setTags to hold the current chips.
void HouseDetailFirstPageWidget::setTags(const QStringList &tags)
{
    if (!tagRow)
        tagRow = new TagChipRow(gridLayout_tag, this, this);
    tagRow->setTags(tags);
    tagLabels = tagRow->chips();
    // Five tags to a row, 25 for each row and 5 more. Dividing by 5.0 keeps the fraction for ceil:
    // 6 tags give 1.2, so 2 rows and 55.
    widget_tag->setMaximumHeight(25 * int(std::ceil(tags.size() / 5.0)) + 5);
}

// Null means either a tab not opened yet or a number without a tab. switchPage rules out the
// second before it calls this, so it can take null as the order to build.
QWidget *HouseDetailFirstPageWidget::lowerTab(int kind) const
{
    switch (kind) {
    case 1:
        return followTab;
    case 2:
        return viewingTab;
    case 3:
        return modifyTab;
    case 4:
        return rolesTab;
    default:
        return nullptr;
    }
}

void HouseDetailFirstPageWidget::switchPage(int kind)
{
    // All buttons go back to idle before the number is checked, so a number outside 1 to 4 leaves
    // none chosen while the page shown stays.
    for (QPushButton *button : qAsConst(navButtons))
        button->setStyleSheet(QString::fromUtf8(kTabIdle));
    if (kind < 1 || kind > 4)
        return;
    navButtons.at(kind - 1)->setStyleSheet(QString::fromUtf8(kTabChosen));
    // A tab opened before any listing is set is built without data; handTabsTheListing fills it
    // later.
    const bool loaded = house.id.isValid();
    // Has to stay the same test as in handTabsTheListing, or rolesTab would behave differently
    // depending on whether it was opened before or after the listing came in.
    const bool supported = house.sf == 0 && house.stype == 0 && house.types == 0;
    QWidget *page = lowerTab(kind);
    if (!page) {
        switch (kind) {
        case 1:
            followTab = new CustomerFollowHistoryWidget(this);
            connect(followTab, &CustomerFollowHistoryWidget::followSuccess, this,
                    &HouseDetailFirstPageWidget::followSuccessDeal);
            if (loaded)
                followTab->setTarget(house.id, houseType ? 2 : 1, 0);
            page = followTab;
            break;
        case 2:
            viewingTab = new HouseBookDetailTakeLookHistoryWidget(this);
            if (loaded)
                viewingTab->setHouseData(house.id, houseType);
            page = viewingTab;
            break;
        case 3:
            modifyTab = new HouseBookDetailModifyHistoryWidget(this);
            if (loaded)
                modifyTab->setHouseData(house.id, 0);
            page = modifyTab;
            break;
        // Only 4 can arrive here, since other numbers were turned away above.
        default:
            rolesTab = new HouseBookDetailSeperateWidget(this);
            connect(rolesTab, &HouseBookDetailSeperateWidget::goToPhoto, this, &HouseDetailFirstPageWidget::goToPhoto);
            if (loaded)
                rolesTab->setHouseData(house, supported);
            page = rolesTab;
            break;
        }
        // Stands inside the block that builds the page, so a page joins the stack once and is
        // merely brought to the front afterwards.
        stackedWidget->addWidget(page);
    }
    stackedWidget->setCurrentWidget(page);
}

// Gives the listing to the tabs that exist. One that was never opened is skipped and costs no
// request; switchPage loads it when it is built.
void HouseDetailFirstPageWidget::handTabsTheListing()
{
    const bool supported = house.sf == 0 && house.stype == 0 && house.types == 0;
    if (!house.id.isValid())
        return;   // a missing listing loads nothing
    if (followTab)
        followTab->setTarget(house.id, houseType ? 2 : 1, 0);
    if (viewingTab)
        viewingTab->setHouseData(house.id, houseType);
    if (rolesTab)
        rolesTab->setHouseData(house, supported);
    if (modifyTab)
        modifyTab->setHouseData(house.id, 0);
}

// Settles the debt that followUpRefusal checks: once a follow-up was saved in the tab, it no
// longer holds the user back.
void HouseDetailFirstPageWidget::followSuccessDeal()
{
    followAdded = true;
}

// An empty string means the user may go on; otherwise it is the text to show. Someone who has
// revealed the floor of a public listing, added no follow-up and is no manager gets the public
// text if right 30 is selected.
QString HouseDetailFirstPageWidget::followUpRefusal() const
{
    if (!detailViewed || followAdded || !house.id.isValid())
        return QString();
    UserMessage_DataSqlTable table;
    const bool privateListing = house.sf == 1;
    // The rule is switched on separately: 33 for private listings and 30 for public ones. Where it
    // is off, viewing obliges to nothing.
    if (!table.getAuthSelected(privateListing ? 33 : 30))
        return QString();
    if (table.getUserMessage().userinfo.ismanager)
        return QString();
    return privateListing ? QStringLiteral("私盘房源设置了查看必跟进，请填写跟进后，再进行其他操作！")
                          : QStringLiteral("公盘房源设置了查看必跟进，请填写跟进后，再进行其他操作！");
}
