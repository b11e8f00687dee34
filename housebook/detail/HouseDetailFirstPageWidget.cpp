#include "housebook/detail/HouseDetailFirstPageWidget.h"

#include "housebook/detail/HouseBookDetailSeperateWidget.h"
#include "housebook/detail/HouseBookDetailTakeLookHistoryWidget.h"
#include "widgets/tags/TagChipRow.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/kit/LatestRequest.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/listing/HouseBookDetailFollowHistoryWidget.h"
#include "widgets/listing/HouseBookDetailModifyHistoryWidget.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/web/MyWebWidget.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/kit/QProgressIndicator.h"
#include "widgets/lists/XieZuoItemView.h"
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

const char kMasked[] = "*************";
const char *const kBadgeStems[] = {"add", "modify", "weituo", "shikan", "key", "dujia", "complete"};
const char *const kBadgeVacant[] = {"待录入", "待维护", "待委托", "待实勘", "待钥匙", "待独家代理", "待成交"};
const char *const kBadgeRole[] = {"录入人", "维护人", "委托人", "实勘人", "钥匙人", "独家代理人", "成交人"};
const char kRule[] = "background-color: rgb(182, 182, 182);";
const char kTabIdle[] = "color: rgb(140, 140, 140);border: 3px solid white;border-left: 0px;border-top: 0px;"
                        "border-right: 0px;border-radius:0px;font: 13px \"微软雅黑\";";
const char kTabChosen[] = "color: rgb(12, 145, 235);border: 3px solid rgb(12, 145, 235);border-left: 0px;"
                          "border-top: 0px;border-right: 0px;border-radius:0px;font: 13px \"微软雅黑\";";

QString numberText(double value)
{
    return QString::number(value, 'g', 6);
}

QWidget *ruleLine(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QString::fromUtf8(kRule));
    return line;
}

UserMessage_DataSqlTable::UserMessageData firstPageUser()
{
    UserMessage_DataSqlTable table;
    return table.getUserMessage();
}

} // namespace

HouseDetailFirstPageWidget::HouseDetailFirstPageWidget(QWidget *parent, int initialTab)
    : QWidget(parent)
{
    buildForm();
    pushButton_public->hide();
    for (int i = 0; i < navButtons.size(); ++i) {
        const int kind = i + 1;
        connect(navButtons.at(i), &QPushButton::clicked, this, [this, kind] { switchPage(kind); });
    }
    switchPage(initialTab);
    connect(editPushButton, &QPushButton::clicked, this, &HouseDetailFirstPageWidget::houseEdit);
    connect(lastPushButton, &QPushButton::clicked, this, &HouseDetailFirstPageWidget::lastHouse);
    connect(nextPushButton, &QPushButton::clicked, this, &HouseDetailFirstPageWidget::nextHouse);
    connect(pushButton_fenPei, &QPushButton::clicked, this, &HouseDetailFirstPageWidget::fenPeiClick);
    connect(collectButton, &QPushButton::clicked, this, &HouseDetailFirstPageWidget::collocteHouse);
    connect(pushButton_public, &QPushButton::clicked, this, &HouseDetailFirstPageWidget::changeToPublicHouse);
    connect(mapButton, &QPushButton::clicked, this, &HouseDetailFirstPageWidget::showHouseMap);
    for (XieZuoItemView *badge : qAsConst(badges))
        connect(badge, &XieZuoItemView::clickItem, this, [this] { switchPage(4); });
    connect(label_photo_video, &ImageShowLabel::clickLabel, this, &HouseDetailFirstPageWidget::goToPhoto);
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
    pushButton_fenPei->setVisible(firstPageUser().userinfo.ismanager);
}

HouseDetailFirstPageWidget::~HouseDetailFirstPageWidget() = default;

void HouseDetailFirstPageWidget::buildForm()
{
    setObjectName(QStringLiteral("HouseDetailFirstPageWidget"));
    resize(900, 640);
    auto *outer = new QHBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    auto *leftWidget = new QWidget(this);
    leftWidget->setObjectName(QStringLiteral("leftWidget"));
    leftWidget->setAttribute(Qt::WA_StyledBackground);
    leftWidget->setStyleSheet(QStringLiteral("QWidget#leftWidget{background-color: rgb(249, 252, 252);"
                                             "border-right: 1px solid rgb(221,221,221);}"));
    auto *left = new QVBoxLayout(leftWidget);
    left->setContentsMargins(25, 5, 25, 5);
    left->setSpacing(0);

    auto *head = new QWidget(leftWidget);
    head->setFixedHeight(40);
    auto *headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 0, 0, 0);
    nameLabel = new QLabel(QStringLiteral("房源名"), head);
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setStyleSheet(QStringLiteral("border: 0px;color: rgb(12, 145, 235);font: 15px \"微软雅黑\";"));
    pushButton_look_room = new QPushButton(QStringLiteral("查看房号"), head);
    pushButton_look_room->setMaximumSize(60, 23);
    pushButton_look_room->setCursor(Qt::PointingHandCursor);
    pushButton_look_room->setStyleSheet(QStringLiteral("border:1px solid rgb(12, 147, 240);color: rgb(12, 147, 240);"
                                                       "padding:0px 5px 0px 5px;font: 12px \"微软雅黑\";"));
    collectButton = new QPushButton(QIcon(QStringLiteral(":/res/sc2.png")), QStringLiteral("收藏"), head);
    editPushButton = new QPushButton(QIcon(QStringLiteral(":/res/bj.png")), QStringLiteral("编辑"), head);
    for (QPushButton *button : {collectButton, editPushButton}) {
        button->setFlat(true);
        button->setMinimumSize(50, 25);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("color: rgb(12, 145, 235);font: 14px \"微软雅黑\";border:0px;"));
    }
    headRow->addWidget(nameLabel);
    headRow->addWidget(pushButton_look_room);
    headRow->addStretch();
    headRow->addWidget(collectButton);
    headRow->addSpacing(5);
    headRow->addWidget(editPushButton);
    left->addWidget(head);

    auto *addressRow = new QWidget(leftWidget);
    addressRow->setFixedHeight(30);
    auto *addressLayout = new QHBoxLayout(addressRow);
    addressLayout->setContentsMargins(0, 0, 0, 0);
    adressLabel = new QLabel(QStringLiteral("地址："), addressRow);
    adressLabel->setTextFormat(Qt::PlainText);
    adressLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    adressLabel->setStyleSheet(QStringLiteral("color: rgb(58, 59, 51);font: 14px \"微软雅黑\";"));
    mapButton = new QPushButton(addressRow);
    mapButton->setFixedSize(20, 20);
    mapButton->setCursor(Qt::PointingHandCursor);
    mapButton->setStyleSheet(QStringLiteral("border-image: url(:/res/icon_map.png);"));
    addressLayout->addWidget(adressLabel);
    addressLayout->addWidget(mapButton);
    addressLayout->addStretch();
    left->addWidget(addressRow);
    left->addWidget(ruleLine(leftWidget));

    // The summary grid: two cells a row; some rows carry a button.
    auto *grid = new QWidget(leftWidget);
    grid->setStyleSheet(QStringLiteral("border: 0px;color: rgb(60, 60, 60);font: 13px \"微软雅黑\";"));
    auto *gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 6, 0, 6);
    gridLayout->setVerticalSpacing(4);
    for (int i = 0; i < 22; ++i) {
        auto *cell = new OmitLabel(grid);
        cell->setObjectName(QStringLiteral("contentLabel_%1").arg(i + 1));
        cell->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        cell->setMinimumHeight(22);
        cells << cell;
    }
    auto cellWithButton = [grid](OmitLabel *cell, QPushButton *button) {
        auto *box = new QWidget(grid);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(cell, 1);
        row->addWidget(button);
        return box;
    };
    const QString smallButton = QStringLiteral("border:1px solid rgb(12, 147, 240);color: rgb(12, 147, 240);"
                                               "padding:0px 5px 0px 5px;font: 12px \"微软雅黑\";");
    pushButton_fenPei = new QPushButton(QStringLiteral("分配"), grid);
    pushButton_public = new QPushButton(QStringLiteral("转为公盘"), grid);
    pushButton_look_floor = new QPushButton(QStringLiteral("查看楼层"), grid);
    for (QPushButton *button : {pushButton_fenPei, pushButton_public, pushButton_look_floor}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setMaximumHeight(22);
        button->setStyleSheet(smallButton);
    }
    stackedWidget_keys = new QStackedWidget(grid);
    auto *badgePage = new QWidget(stackedWidget_keys);
    auto *badgeRow = new QHBoxLayout(badgePage);
    badgeRow->setContentsMargins(0, 0, 0, 0);
    badgeRow->setSpacing(3);
    auto *badgeCaption = new QLabel(QStringLiteral("协作："), badgePage);
    badgeCaption->setFixedWidth(40);
    auto *badgeStrip = new QWidget(badgePage);
    badgeStrip->setObjectName(QStringLiteral("widget_11"));
    badgeStrip->setFixedHeight(26);
    badgeStrip->setStyleSheet(QStringLiteral("QWidget#widget_11{border:1px solid rgb(212,212,212);border-radius:13px;}"));
    auto *strip = new QHBoxLayout(badgeStrip);
    strip->setContentsMargins(6, 0, 6, 0);
    strip->setSpacing(3);
    for (int i = 0; i < 7; ++i) {
        auto *badge = new XieZuoItemView(badgeStrip);
        badge->setFixedSize(16, 16);
        badge->setCursor(Qt::PointingHandCursor);
        strip->addWidget(badge);
        badges << badge;
    }
    label_rate = new QLabel(QStringLiteral("0%"), badgePage);
    label_rate->setFixedWidth(35);
    label_rate->setAlignment(Qt::AlignCenter);
    label_rate->setStyleSheet(QStringLiteral("font: 12px \"微软雅黑\";"));
    badgeRow->addWidget(badgeCaption);
    badgeRow->addWidget(badgeStrip);
    badgeRow->addWidget(label_rate);
    badgeRow->addStretch();
    stackedWidget_keys->addWidget(badgePage);
    auto *keyPage = new QWidget(stackedWidget_keys);
    auto *keyRow = new QHBoxLayout(keyPage);
    keyRow->setContentsMargins(0, 0, 0, 0);
    keyRow->addWidget(cells.at(15));
    stackedWidget_keys->addWidget(keyPage);
    stackedWidget_keys->setCurrentIndex(1);
    stackedWidget_keys->setFixedHeight(26);

    auto *photoCell = new QWidget(grid);
    auto *photoRow = new QHBoxLayout(photoCell);
    photoRow->setContentsMargins(0, 0, 0, 0);
    // The caption is fixed text; the counts beside it are the label's.
    cells.at(19)->hide();
    auto *photoCaption = new QLabel(QStringLiteral("房源实勘："), photoCell);
    photoCaption->setObjectName(QStringLiteral("contentLabel_20"));
    label_photo_video = new ImageShowLabel(photoCell);
    label_photo_video->setCursor(Qt::PointingHandCursor);
    photoRow->addWidget(photoCaption);
    photoRow->addWidget(label_photo_video, 1);

    QList<QWidget *> order;
    order << cells.at(0) << cellWithButton(cells.at(1), pushButton_fenPei) << cells.at(2)
          << cellWithButton(cells.at(3), pushButton_public) << cells.at(4)
          << cellWithButton(cells.at(5), pushButton_look_floor);
    for (int i = 6; i < 15; ++i)
        order << cells.at(i);
    order << stackedWidget_keys << cells.at(16) << cells.at(17) << cells.at(18) << photoCell << cells.at(20)
          << cells.at(21);
    for (int i = 0; i < order.size(); ++i)
        gridLayout->addWidget(order.at(i), i / 2, i % 2);
    gridLayout->setColumnStretch(0, 1);
    gridLayout->setColumnStretch(1, 1);
    for (OmitLabel *cell : qAsConst(cells))
        cell->setMinimumWidth(60);
    left->addWidget(grid);

    widget_tag = new QWidget(leftWidget);
    widget_tag->setStyleSheet(QStringLiteral("border:0px;font: 13px \"微软雅黑\";"));
    gridLayout_tag = new QGridLayout(widget_tag);
    gridLayout_tag->setContentsMargins(0, 2, 0, 2);
    gridLayout_tag->setSpacing(5);
    left->addWidget(widget_tag);
    left->addWidget(ruleLine(leftWidget));

    stackedWidget_phone = new QStackedWidget(leftWidget);
    stackedWidget_phone->setMaximumHeight(60);
    auto *normal = new QWidget(stackedWidget_phone);
    auto *normalRow = new QHBoxLayout(normal);
    normalRow->setContentsMargins(0, 0, 0, 0);
    auto *contactCaption = new QLabel(QStringLiteral("联系人："), normal);
    contactCaption->setStyleSheet(QStringLiteral("font: 13px \"微软雅黑\";"));
    contactLabel = new QLabel(normal);
    contactLabel->setTextFormat(Qt::PlainText);
    contactLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    contactLabel->setStyleSheet(QStringLiteral("font: 13px \"微软雅黑\";color: rgb(58, 59, 51);"));
    hiddenPeoplepushButton = new QPushButton(QStringLiteral("隐藏"), normal);
    hiddenPeoplepushButton->setCursor(Qt::PointingHandCursor);
    hiddenPeoplepushButton->setStyleSheet(smallButton);
    normalRow->addWidget(contactCaption, 0, Qt::AlignTop);
    normalRow->addWidget(contactLabel, 1, Qt::AlignTop);
    normalRow->addWidget(hiddenPeoplepushButton, 0, Qt::AlignTop);
    stackedWidget_phone->addWidget(normal);
    page_hiddenNumber = new QWidget(stackedWidget_phone);
    auto *hiddenRow = new QHBoxLayout(page_hiddenNumber);
    hiddenRow->setContentsMargins(0, 0, 0, 0);
    auto *hiddenCaption = new QLabel(QStringLiteral("联系人:"), page_hiddenNumber);
    hiddenCaption->setStyleSheet(QStringLiteral("font: 13px \"微软雅黑\";"));
    hiddenRow->addWidget(hiddenCaption, 0, Qt::AlignTop);
    verticalLayout_hiddenNumber = new QVBoxLayout;
    verticalLayout_hiddenNumber->setSpacing(2);
    hiddenRow->addLayout(verticalLayout_hiddenNumber, 1);
    stackedWidget_phone->addWidget(page_hiddenNumber);
    left->addWidget(stackedWidget_phone);

    remarkLabel = new QTextEdit(leftWidget);
    remarkLabel->setReadOnly(true);
    remarkLabel->setAcceptRichText(false);
    remarkLabel->setContextMenuPolicy(Qt::NoContextMenu);
    remarkLabel->setMaximumHeight(60);
    remarkLabel->setStyleSheet(QStringLiteral("border: 0px;color: rgb(58, 59, 51);font: 13px \"微软雅黑\";"));
    remarkLabel->setPlainText(QStringLiteral("备注："));
    left->addWidget(remarkLabel);
    left->addStretch();
    left->addWidget(ruleLine(leftWidget));
    auto *navRow = new QWidget(leftWidget);
    navRow->setFixedHeight(45);
    auto *navLayout = new QHBoxLayout(navRow);
    navLayout->setContentsMargins(0, 0, 0, 0);
    navLayout->addStretch();
    lastPushButton = new QPushButton(QStringLiteral("上一条"), navRow);
    nextPushButton = new QPushButton(QStringLiteral("下一条"), navRow);
    for (QPushButton *button : {lastPushButton, nextPushButton}) {
        button->setMinimumWidth(50);
        button->setMaximumHeight(25);
        button->setCursor(Qt::PointingHandCursor);
        navLayout->addWidget(button);
    }
    left->addWidget(navRow);

    auto *rightWidget = new QWidget(this);
    rightWidget->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    auto *right = new QVBoxLayout(rightWidget);
    right->setContentsMargins(10, 0, 10, 5);
    right->setSpacing(0);
    auto *navWidget = new QWidget(rightWidget);
    navWidget->setObjectName(QStringLiteral("navWidget"));
    navWidget->setFixedHeight(40);
    navWidget->setStyleSheet(QStringLiteral("QWidget#navWidget{background-color: rgb(255, 255, 255);"
                                            "border-bottom: 1px solid rgb(221,221,221);}"));
    auto *tabs = new QHBoxLayout(navWidget);
    tabs->setContentsMargins(10, 0, 10, 1);
    tabs->setSpacing(0);
    // Left to right: 跟进记录 (1), 带看记录 (2), 团队协作 (4), 查看/修改 (3).
    const QStringList titles{QStringLiteral("跟进记录"), QStringLiteral("带看记录"), QStringLiteral("查看/修改"),
                             QStringLiteral("团队协作")};
    for (const QString &title : titles) {
        auto *button = new QPushButton(title, navWidget);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(36);
        navButtons << button;
    }
    tabs->addWidget(navButtons.at(0));
    tabs->addWidget(navButtons.at(1));
    tabs->addWidget(navButtons.at(3));
    tabs->addWidget(navButtons.at(2));
    right->addWidget(navWidget);
    stackedWidget = new QStackedWidget(rightWidget);
    right->addWidget(stackedWidget, 1);

    outer->addWidget(leftWidget, 525);
    outer->addWidget(rightWidget, 325);
    setPhotoVideoText(0, 0);
}

void HouseDetailFirstPageWidget::hideNavigationButtons()
{
    lastPushButton->hide();
    nextPushButton->hide();
}

void HouseDetailFirstPageWidget::setHouseData(const HouseMessage_DataSqlTable::HouseMessageData &data, int type,
                                              bool keepTabs)
{
    house = data;
    houseType = type;
    downloadPhotosVideoNum();

    UserMessage_DataSqlTable userTable;
    const auto user = userTable.getUserMessage().userinfo;
    const bool editable = user.ismanager
                          || (userTable.getAuthSelected(8) && !house.userphone.isEmpty() && house.userphone == user.phone)
                          || (house.sf != 1 && userTable.getAuthSelected(9))
                          || (!house.weihuren.phone.isEmpty() && house.weihuren.phone == user.phone);
    editPushButton->setVisible(editable);
    setCollectState();

    HouseBookSet_SqlTable set;
    QVariantMap cache;
    if (set.getBookSetChoose(1, cache))
        hideRoomMsg();
    else
        showRoomMsg();
    if (set.getBookSetChoose(3, cache))
        hideFloorMsg();
    else
        showFloorMsg();
    adressLabel->setText(QStringLiteral("地址：%1-%2-%3").arg(house.district, house.area, house.address));
    if (houseType == 0)
        setSaleMessage();
    else if (houseType == 1)
        setRentMessage();
    setTags(house.tags);

    // Contacts stay masked until a logged reveal, or are offered through
    // the phone-call service, which logs each number it gives.
    if (contactsThroughCallService()) {
        showLinkPeople();
        stackedWidget_phone->setCurrentWidget(page_hiddenNumber);
    } else {
        stackedWidget_phone->setCurrentIndex(0);
        contactLabel->setText(QString::fromLatin1(kMasked));
        hiddenPeoplepushButton->setText(QStringLiteral("显示"));
    }

    const QString keyText = house.havekeys == 1 ? QStringLiteral("有钥匙(%1)").arg(house.keys) : QStringLiteral("无钥匙");
    if (house.sf || house.stype || house.types)
        remarkLabel->setPlainText(QStringLiteral("备注：%1").arg(house.remark));
    else
        remarkLabel->setPlainText(QStringLiteral("备注：%1 %2").arg(keyText, house.remark));
    if (!keepTabs)
        handTabsTheListing();
}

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
    if (collecting)
        return;
    collecting = true;
    const int id = house.id;
    const bool wasCollected = house.islike == 1;
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadFinish, this, [this] { collecting = false; });
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, id, wasCollected] {
        HouseBookSet_SqlTable set;
        QVariantMap cache;
        QStringList list = set.getLikeHistory(cache).split(QLatin1Char(','), Qt::SkipEmptyParts);
        const QString text = QString::number(id);
        list.removeAll(text);
        if (!wasCollected)
            list << text;
        HouseBookSet_SqlTable::updateValue(QStringLiteral("likehistory"), list.join(QLatin1Char(',')));
        // A reply for a listing no longer shown changes only the stored list.
        if (house.id != id)
            return;
        house.islike = house.islike == 1 ? 0 : 1;
        setCollectState();
    });
    request->download(api::app_collection,
                      FormBody().add(QStringLiteral("id"), id).add(QStringLiteral("type"), house.types ? 2 : 1));
}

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
    countedHouseId = house.id;
    if (house.id <= 0)
        return;
    const int id = house.id;
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, id](const QJsonValue &value) {
        // Counts of a listing the page has left are dropped.
        if (house.id != id)
            return;
        if (replyshape::isRecord(value))
            dealPhotosVideo(value);
        else
            tellWrongShapeOn(this);
    });
    connect(request, &NetRequestObjecet::loadFail, this, [this, id, request](int code) {
        if (house.id == id)
            showRequestFailureOn(this, requestFailureReason(code, request->lastMessage()));
    });
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::app_housebookdetailInfo, FormBody().add(QStringLiteral("id"), id));
}

void HouseDetailFirstPageWidget::dealPhotosVideo(QJsonValue value)
{
    if (!value.isObject())
        return;
    const QJsonObject o = value.toObject();
    setPhotoVideoText(o.value(QStringLiteral("photocount")).toVariant().toInt(),
                      o.value(QStringLiteral("videocount")).toVariant().toInt());
}

void HouseDetailFirstPageWidget::showHouseMap()
{
    auto *web = new MyWebWidget;
    web->show();
    CommunityMessage_DataSqlTable estates(this);
    const QVariantMap estate = estates.getCommunity(house.mycommunityid);
    const auto user = firstPageUser();
    QString lng = estate.value(QStringLiteral("lng")).toString();
    QString lat = estate.value(QStringLiteral("lat")).toString();
    if (lng.isEmpty())
        lng = user.citylng;
    if (lat.isEmpty())
        lat = user.citylat;
    // The estate with its buildings, so the page draws each building. The
    // text goes into the page as a JSON string literal, never spliced into
    // script text.
    const QString tree = estates.getBuildingTree(estate);
    QString literal = QString::fromUtf8(QJsonDocument(QJsonArray{tree}).toJson(QJsonDocument::Compact));
    // Line breaks to a script, though JSON leaves them as they are.
    literal.replace(QChar(0x2028), QLatin1String("\\u2028"));
    literal.replace(QChar(0x2029), QLatin1String("\\u2029"));
    const QString call = QStringLiteral("setData(%1)").arg(literal.mid(1, literal.size() - 2));
    connect(web, &MyWebWidget::webLoadFinshed, web, [web, call] { web->runJsFunction(call); });
    QUrl url(pageRootUrl + QStringLiteral("map/residence.html"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("lng"), lng);
    query.addQueryItem(QStringLiteral("lat"), lat);
    url.setQuery(query);
    web->loadUrl(url.toString());
    web->setTitle(QStringLiteral("%1-%2-%3-%4").arg(house.district, house.area, house.address, house.name));
}

void HouseDetailFirstPageWidget::fenPeiClick()
{
    emit fenPei();
}

void HouseDetailFirstPageWidget::showRoomMsg()
{
    pushButton_look_room->hide();
    QString room;
    if (!house.buildingNo.isEmpty() || !house.roomNo.isEmpty()) {
        QString unit = QStringLiteral("-%1-").arg(house.unitNo);
        if (unit == QLatin1String("--1-"))
            unit = QStringLiteral("#");
        room = house.buildingNo + unit + house.roomNo;
    }
    nameLabel->setText(house.name + room);
}

void HouseDetailFirstPageWidget::hideRoomMsg()
{
    pushButton_look_room->show();
    nameLabel->setText(house.name);
}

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

void HouseDetailFirstPageWidget::watchTongJi(int itemtype)
{
    detailViewed = true;
    auto *request = new NetRequestObjecet(this);
    const int id = house.id;
    connect(request, &NetRequestObjecet::loadFinish, this, [this, id] {
        if (modifyTab && house.id == id)
            modifyTab->setHouseData(id, 0);
    });
    request->download(api::app_showphone, FormBody()
                                              .add(QStringLiteral("id"), id)
                                              .add(QStringLiteral("type"), houseType == 1 ? 2 : 1)
                                              .add(QStringLiteral("itemtype"), itemtype));
}

QList<QVariantMap> HouseDetailFirstPageWidget::visibleContacts() const
{
    UserMessage_DataSqlTable table;
    const auto user = table.getUserMessage().userinfo;
    const bool own = (!house.userphone.isEmpty() && house.userphone == user.phone) || user.ismanager;
    bool full = own;
    if (!full && house.sf == 1 && house.hbdujia != 1 && table.getAuthSelected(32)) {
        const int range = table.getAuthRange(32);
        full = range == UserMessage_DataSqlTable::AuthRangeCompany
               || (range == UserMessage_DataSqlTable::AuthRangeStore && house.storeid == user.storeid);
    }
    if (!full && house.sf == 0 && house.hbdujia != 1)
        full = true;
    if (full)
        return BaseSqlObject().jsonToMapVector(house.contacts);
    return {QVariantMap{{QStringLiteral("name"), QStringLiteral("经纪人-") + house.author},
                        {QStringLiteral("phone"), house.userphone},
                        {QStringLiteral("agent"), true}}};
}

void HouseDetailFirstPageWidget::hiddenLinkPeopleMessage()
{
    if (house.id < 1)
        return;
    if (contactLabel->text() != QLatin1String(kMasked)) {
        contactLabel->setText(QString::fromLatin1(kMasked));
        hiddenPeoplepushButton->setText(QStringLiteral("显示"));
        return;
    }
    watchTongJi(0);
    const QList<QVariantMap> contacts = visibleContacts();
    QStringList lines;
    if (contacts.size() == 1 && contacts.first().value(QStringLiteral("agent")).toBool()) {
        lines << QStringLiteral("经纪人-%1 %2").arg(house.author, house.userphone);
    } else {
        for (const QVariantMap &contact : contacts)
            lines << QStringLiteral("%1(%2) %3")
                         .arg(contact.value(QStringLiteral("name")).toString(),
                              contact.value(QStringLiteral("level")).toString(),
                              contact.value(QStringLiteral("phone")).toString());
    }
    contactLabel->setText(lines.join(QLatin1Char('\n')));
    hiddenPeoplepushButton->setText(QStringLiteral("隐藏"));
}

bool HouseDetailFirstPageWidget::contactsThroughCallService() const
{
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
    return table.isRingletOpen(row) && table.getRingletSet(kind, row);
}

void HouseDetailFirstPageWidget::showLinkPeople()
{
    for (YingHaoListItemView *view : qAsConst(linkPeopleViews)) {
        verticalLayout_hiddenNumber->removeWidget(view);
        view->deleteLater();
    }
    linkPeopleViews.clear();
    const QList<QVariantMap> contacts = visibleContacts();
    for (const QVariantMap &contact : contacts) {
        auto *view = new YingHaoListItemView(page_hiddenNumber);
        connect(view, &YingHaoListItemView::watchPhone, view, [this] { watchTongJi(0); });
        view->setLinkPeople(house.id, contact.value(QStringLiteral("name")).toString(),
                            contact.value(QStringLiteral("phone")).toString());
        verticalLayout_hiddenNumber->insertWidget(0, view);
        linkPeopleViews << view;
    }
}

void HouseDetailFirstPageWidget::changeToPublicHouse()
{
    auto *alert = new AlertWidget(this);
    const int id = house.id;
    connect(alert, &AlertWidget::sureClick, this, [this, id] {
        auto *request = new NetRequestObjecet(this);
        warnOnRequestFailure(request);
        QProgressIndicator *overlay = QProgressIndicator::showWaitOverlay(this, true, QString());
        connect(request, &NetRequestObjecet::loadFail, overlay, &QProgressIndicator::stopAnimation);
        connect(request, &NetRequestObjecet::loadSuccess, this, [this, overlay] {
            auto *sync = new BaseSqlObject(this);
            connect(sync, &BaseSqlObject::loadDataFinish, overlay, &QProgressIndicator::stopAnimation);
            connect(sync, &BaseSqlObject::loadDataFinish, this, [this](int type) {
                if (type == 1)
                    emit refreshData();
            });
            sync->download_house(true, false);
        });
        request->downloadForm(api::app_housebookzhuangongpan, {{QStringLiteral("id"), QString::number(id)}}, true);
    });
    alert->showMessage(QStringLiteral("您确定要将该房源转为公盘房源吗？"), 2, 1);
}

void HouseDetailFirstPageWidget::setCommonCells()
{
    cells.at(0)->setOmitText(QStringLiteral("编号：%1").arg(house.id), QString());
    cells.at(1)->setOmitText(house.userphone.isEmpty() ? QStringLiteral("录入人：暂无")
                                                       : QStringLiteral("录入人：%1-%2").arg(house.author, house.storename),
                             QString());
    cells.at(2)->setOmitText(QStringLiteral("类型：%1").arg(house.housetype), QString());
    cells.at(3)->setOmitText(QStringLiteral("权限：%1%2")
                                 .arg(house.stype == 1 ? QStringLiteral("门店") : QStringLiteral("公司"),
                                      house.sf == 1 ? QStringLiteral("私盘") : QStringLiteral("公盘")),
                             QString());
    setPublicButton();
    if (house.room < 1 && house.hall < 1 && house.huxingwei < 1)
        cells.at(4)->setOmitText(QStringLiteral("户型：%1").arg(house.hutype), QString());
    else
        cells.at(4)->setOmitText(
            QStringLiteral("户型：%1室%2厅%3卫").arg(house.room).arg(house.hall).arg(house.huxingwei), QString());
    cells.at(6)->setOmitText(QStringLiteral("面积：%1平").arg(numberText(house.builtuparea)), QString());
    cells.at(7)->setOmitText(QStringLiteral("装修：%1").arg(house.renovation), QString());
}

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
    stackedWidget_keys->setCurrentIndex(1);
    cells.at(15)->setOmitText(
        QStringLiteral("钥匙：%1").arg(house.havekeys == 1 ? house.keys : QStringLiteral("无钥匙")), QString());
    cells.at(16)->setOmitText(QStringLiteral("朝向：%1").arg(house.toward), QString());
    cells.at(17)->setOmitText(QStringLiteral("来源：%1").arg(house.source), QString());
    cells.at(18)->setOmitText(QStringLiteral("看房时间：%1").arg(house.seetime), QString());
    cells.at(20)->setOmitText(QStringLiteral("发布：%1").arg(house.createtime), QString());
    cells.at(21)->setOmitText(QStringLiteral("更新：%1").arg(house.lasttime), QString());
}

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
        if (role.phone.isEmpty()) {
            badge->setHoverText(QString::fromUtf8(kBadgeVacant[i]));
            badge->setStyleSheet(QStringLiteral("border-image: url(:/res/xiezuo_%1_null.png);").arg(stem));
            continue;
        }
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

void HouseDetailFirstPageWidget::setTags(const QStringList &tags)
{
    if (!tagRow)
        tagRow = new TagChipRow(gridLayout_tag, this, this);
    tagRow->setTags(tags);
    tagLabels = tagRow->chips();
    widget_tag->setMaximumHeight(25 * int(std::ceil(tags.size() / 5.0)) + 5);
}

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
    for (QPushButton *button : qAsConst(navButtons))
        button->setStyleSheet(QString::fromUtf8(kTabIdle));
    if (kind < 1 || kind > 4)
        return;
    navButtons.at(kind - 1)->setStyleSheet(QString::fromUtf8(kTabChosen));
    const bool loaded = house.id > 0;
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
        default:
            rolesTab = new HouseBookDetailSeperateWidget(this);
            connect(rolesTab, &HouseBookDetailSeperateWidget::goToPhoto, this, &HouseDetailFirstPageWidget::goToPhoto);
            if (loaded)
                rolesTab->setHouseData(house, supported);
            page = rolesTab;
            break;
        }
        stackedWidget->addWidget(page);
    }
    stackedWidget->setCurrentWidget(page);
}

void HouseDetailFirstPageWidget::handTabsTheListing()
{
    const bool supported = house.sf == 0 && house.stype == 0 && house.types == 0;
    if (house.id <= 0)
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

void HouseDetailFirstPageWidget::followSuccessDeal()
{
    followAdded = true;
}

QString HouseDetailFirstPageWidget::followUpRefusal() const
{
    if (!detailViewed || followAdded || house.id <= 0)
        return QString();
    UserMessage_DataSqlTable table;
    const bool privateListing = house.sf == 1;
    if (!table.getAuthSelected(privateListing ? 33 : 30))
        return QString();
    if (table.getUserMessage().userinfo.ismanager)
        return QString();
    return privateListing ? QStringLiteral("私盘房源设置了查看必跟进，请填写跟进后，再进行其他操作！")
                          : QStringLiteral("公盘房源设置了查看必跟进，请填写跟进后，再进行其他操作！");
}
