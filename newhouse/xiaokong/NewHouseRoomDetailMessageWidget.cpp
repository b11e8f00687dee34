/*
 * Loads one room of a unit from the server and shows it in a side panel. setRoomAndLoad stores the
 * two ids, downloadData posts them under a fresh ticket, and dealDetailData parses the reply and
 * fills the labels, the tag grid and the photo. The parsed reply stays in detail, which watchPhoto
 * reads later, so a click opens the picture of the last reply applied. The menu carries out
 * nothing itself: a chosen entry leaves as btnClick with its text.
 */
#include "NewHouseRoomDetailMessageWidget.h"
#include "ui_NewHouseRoomDetailMessageWidget.h"

#include "XiaoKongRoomState.h"

#include "core/ApiPaths.h"
#include "core/NetRequestObjecet.h"
#include "widgets/building/BuildingGrid.h"
#include "widgets/controls/CustomMenuView.h"
#include "widgets/kit/LatestRequest.h"
#include "widgets/media/PhotoShowWidget.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSpacerItem>

namespace {

const char kXiaoKongDetailMenuStyle[] =
    "QMenu{background-color:rgba(0,0,0,120);}QMenu::item {font-size: 13px;color: rgb(255,255,255);"
    "background-color:rgba(0,0,0,120);padding:3px 12px 3px 12px;}QMenu::item:selected "
    "{background-color:rgba(0,0,0,160);}QMenu::item:pressed {background-color: rgba(0,0,0,160);}";

// showTags picks a colour with i % 3, so the length of this array and that divisor must change
// together.
const char *const kHouseTypeTagColours[] = {"#00B1FF", "#49C8A6", "#A060BC"};

} // namespace

// Missing or mistyped fields fall back to defaults instead of failing: toString gives an empty
// text and toInt gives 0. toInt accepts JSON numbers only, so an id sent as the text "12" reads as
// 0. A reply without a "huxing" object keeps the title and state and leaves huxing.id at 0, which
// dealDetailData takes as no house type.
NewHouseRoomDetail_Model::DetailData NewHouseRoomDetail_Model::fromJson(const QJsonValue &value)
{
    DetailData data;
    if (!value.isObject())
        return data;
    const QJsonObject room = value.toObject();
    data.roomtitle = room.value(QStringLiteral("roomtitle")).toString();
    data.roomstate = room.value(QStringLiteral("roomstate")).toString();
    const QJsonValue typeValue = room.value(QStringLiteral("huxing"));
    if (!typeValue.isObject())
        return data;
    const QJsonObject type = typeValue.toObject();
    HuXingData &h = data.huxing;
    h.id = type.value(QStringLiteral("id")).toInt();
    h.ldid = type.value(QStringLiteral("ldid")).toInt();
    h.nhname = type.value(QStringLiteral("nhname")).toString();
    h.photos = type.value(QStringLiteral("photos")).toString();
    h.hdphotos = type.value(QStringLiteral("hdphotos")).toString();
    h.title = type.value(QStringLiteral("title")).toString();
    h.state = type.value(QStringLiteral("state")).toString();
    h.chaoxiang = type.value(QStringLiteral("chaoxiang")).toString();
    h.jushi = type.value(QStringLiteral("jushi")).toString();
    h.mianji = type.value(QStringLiteral("mianji")).toString();
    h.ckjia = type.value(QStringLiteral("ckjia")).toString();
    h.jiedu = type.value(QStringLiteral("jiedu")).toString();
    h.time = type.value(QStringLiteral("time")).toString();
    const QJsonValue tags = type.value(QStringLiteral("tags"));
    if (tags.isArray()) {
        for (const QJsonValue &tag : tags.toArray()) {
            // Entries of another type are skipped, since toString would turn them into empty tags.
            if (tag.isString())
                h.tags.append(tag.toString());
        }
    }
    return data;
}

NewHouseRoomDetailMessageWidget::NewHouseRoomDetailMessageWidget(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::NewHouseRoomDetailMessageWidget>())
{
    ui->setupUi(this);
    // Server texts stay text.
    for (QLabel *label : {ui->label_title, ui->label_state, ui->label_chaoxiang, ui->label_jushi, ui->label_mianji,
                          ui->label_zongjia, ui->label_jiedu})
        label->setTextFormat(Qt::PlainText);
    connect(ui->label_huxing_photo, &ImageShowLabel::clickLabel, this, &NewHouseRoomDetailMessageWidget::watchPhoto);
    connect(ui->label_caoZuo, &ImageShowLabel::clickLabel, this, &NewHouseRoomDetailMessageWidget::showMenu);
    // These texts are also the argument of btnClick, so rewording an entry changes what the
    // receivers of the signal get.
    menuEntries = QStringList{QStringLiteral("修改"), QStringLiteral("前移"), QStringLiteral("后移"), QStringLiteral("删除")};
    menu = new CustomMenuView(this, true);
    menu->setStyleSheet(QLatin1String(kXiaoKongDetailMenuStyle));
    // The right is read once, at construction; a panel already built does not follow a later
    // change of rights.
    if (!mayEditSalesControl())
        ui->label_caoZuo->hide();
}

NewHouseRoomDetailMessageWidget::~NewHouseRoomDetailMessageWidget() = default;

// The ids are stored before the request because downloadData reads them from the members; reload
// repeats the request with the same pair.
void NewHouseRoomDetailMessageWidget::setRoomAndLoad(int unit, int room)
{
    unitId = unit;
    roomId = room;
    downloadData();
}

void NewHouseRoomDetailMessageWidget::reload()
{
    downloadData();
}

void NewHouseRoomDetailMessageWidget::downloadData()
{
    // Both ids start at 0, so a reload before a room has been chosen sends nothing.
    if (unitId <= 0 || roomId <= 0)
        return;
    // Each request takes the next number and its reply handler keeps a copy. With room A on ticket
    // 1 and room B on ticket 2, request is 2, so A's reply is dropped whether it comes before or
    // after B's.
    const quint64 ticket = ++request;
    auto *call = new NetRequestObjecet(this);
    warnOnRequestFailure(call);
    // The call is still emitting when loadFinish arrives, so it is freed from the event loop and
    // not at once. Its parent frees it if the panel goes first.
    connect(call, &NetRequestObjecet::loadFinish, call, &QObject::deleteLater);
    connect(call, &NetRequestObjecet::loadSuccess, this, [this, ticket](const QJsonValue &data) {
        // The reply of a room chosen before the current one came late.
        if (ticket == request)
            dealDetailData(data);
    });
    call->downloadForm(api::nhxiaokong_roomdetail,
                       {{QStringLiteral("roomid"), QString::number(roomId)},
                        {QStringLiteral("unitid"), QString::number(unitId)}},
                       true);
}

// Title, state and tags are filled before the house type is looked at, because they are shown for
// a room without one too.
void NewHouseRoomDetailMessageWidget::dealDetailData(QJsonValue value)
{
    detail = NewHouseRoomDetail_Model::fromJson(value);
    ui->label_title->setText(detail.roomtitle);
    ui->label_state->setText(detail.roomstate.isEmpty() ? QStringLiteral("无") : detail.roomstate);
    // The colours are looked up by the state's text. A text outside the table is still shown as
    // sent, in the colours of code 0.
    ui->label_state->setStyleSheet(getXiaoKongRoomState(detail.roomstate).styleSheet);
    const NewHouseRoomDetail_Model::HuXingData &type = detail.huxing;
    if (type.tags.isEmpty()) {
        ui->widget_tag->hide();
        clearTags();
    } else {
        ui->widget_tag->show();
        showTags(type.tags.join(QLatin1Char(',')));
    }
    // The early return skips the fields below, which keep an earlier room's values while page 1 is
    // shown.
    if (type.id <= 0) {
        ui->stackedWidget->setCurrentIndex(1);
        return;
    }
    ui->stackedWidget->setCurrentIndex(0);
    ui->label_chaoxiang->setText(type.chaoxiang);
    ui->label_jushi->setText(type.jushi);
    ui->label_mianji->setText(QStringLiteral("建面%1㎡").arg(type.mianji));
    ui->label_zongjia->setText(QStringLiteral("%1万").arg(type.ckjia));
    ui->label_huxing_photo->setBackgroundImage(type.photos, true, 0);
    ui->label_jiedu->setText(type.jiedu);
}

void NewHouseRoomDetailMessageWidget::clearTags()
{
    // deleteLater leaves a label alive until the event loop runs, so it is taken out of the layout
    // and hidden first; otherwise it could still be painted over the new tags.
    for (QLabel *label : qAsConst(tagLabels)) {
        ui->gridLayout_tag->removeWidget(label);
        label->hide();
        label->deleteLater();
    }
    tagLabels.clear();
    // Spacers of an earlier room go too.
    for (int i = ui->gridLayout_tag->count() - 1; i >= 0; --i) {
        // Counting down keeps the indexes still to be visited valid when takeAt closes the gap.
        // takeAt also hands over ownership, hence the delete.
        if (ui->gridLayout_tag->itemAt(i)->spacerItem())
            delete ui->gridLayout_tag->takeAt(i);
    }
}

// Takes one comma-separated text: "a,,b" gives two labels because empty parts are skipped, and a
// tag that holds a comma itself is split into two.
void NewHouseRoomDetailMessageWidget::showTags(const QString &joined)
{
    clearTags();
    const QStringList parts = joined.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        auto *label = new QLabel(QStringLiteral(" %1 ").arg(parts.at(i)), this);
        label->setTextFormat(Qt::PlainText);
        label->setFixedHeight(20);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(
            QStringLiteral("color:white; background-color: %1;").arg(QLatin1String(kHouseTypeTagColours[i % 3])));
        // Three tags to a row: the fifth tag (i = 4) lands in row 1, column 1, with the second
        // colour.
        ui->gridLayout_tag->addWidget(label, i / 3, i % 3);
        tagLabels.append(label);
        // One stretching spacer follows the last tag of the first row and keeps the tags to the
        // left. Two tags put it in column 2 (at i = 1); three or more put it in column 3 (at i =
        // 2).
        if (i == 2 || (i == parts.size() - 1 && i < 2))
            ui->gridLayout_tag->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, i + 1);
    }
    // Rounds up to whole rows: 3 tags give 1 row and a limit of 30 pixels, 4 tags give 2 rows and
    // 55.
    const int rows = (parts.size() + 2) / 3;
    ui->widget_tag->setMaximumHeight(25 * rows + 5);
}

void NewHouseRoomDetailMessageWidget::showMenu()
{
    // The menu object is reused, so the old actions must go first or the entries would double at
    // each opening. The menu owns them, so clear deletes them along with their connections.
    menu->clear();
    for (const QString &text : qAsConst(menuEntries)) {
        QAction *action = menu->addAction(text);
        connect(action, &QAction::triggered, this, [this, text] { emit btnClick(text); });
    }
    runGridMenu(menu);
}

void NewHouseRoomDetailMessageWidget::watchPhoto()
{
    // Empty before the first reply and for a room without a house type.
    if (detail.huxing.photos.isEmpty())
        return;
    // The viewer has no parent, so WA_DeleteOnClose is what frees it. The modality has to be set
    // before show, as it does not take effect on a visible window.
    auto *viewer = new PhotoShowWidget;
    viewer->showPhoto(detail.huxing.photos);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setWindowModality(Qt::ApplicationModal);
    viewer->show();
}
