#include "BuildingRoomDetailPanel.h"
#include "widgets/keyboard/TileKeys.h"
#include "ui_BuildingRoomDetailPanel.h"

#include "core/NetRequestObjecet.h"
#include "widgets/controls/CustomMenuView.h"
#include "widgets/controls/LiteralText.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/listing/HouseDetailOpener.h"
#include "widgets/media/PhotoShowWidget.h"

#include <QSpacerItem>

namespace {

const char kRoomDetailMenuStyle[] =
    "QMenu{background-color:rgba(0,0,0,120);}QMenu::item {font-size: 13px;color: rgb(255,255,255);"
    "background-color:rgba(0,0,0,120);padding:3px 12px 3px 12px;}QMenu::item:selected "
    "{background-color:rgba(0,0,0,160);}QMenu::item:pressed {background-color: rgba(0,0,0,160);}";

const char *const kRoomDetailTagColours[] = {"#00B1FF", "#49C8A6", "#A060BC"};

} // namespace

BuildingRoomDetailPanel::BuildingRoomDetailPanel(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::BuildingRoomDetailPanel>()),
      m_settings(std::make_shared<const BuildingGridSettings>())
{
    ui->setupUi(this);
    // A long room name is cut, whole in its tooltip, rather than pushing
    // "操作" off the panel.
    ui->label_title->setFitsText(true);
    // The spacer before "操作" takes only what the title leaves: asking for
    // its form's 150 pixels, it would cut a title that has room.
    ui->horizontalSpacer->changeSize(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    ui->horizontalLayout->invalidate();
    // Each is pressed by Space or Return too, with the keyboard on it.
    const QList<QPair<ImageShowLabel *, std::function<void()>>> presses{
        {ui->label_huxing_photo, [this] { watchPhoto(); }},
        {ui->label_caoZuo, [this] { showMenu(); }},
        {ui->label_sale_house, [this] { openHouseDetail(detail.saleid); }},
        {ui->label_rent_house, [this] { openHouseDetail(detail.rentid); }},
    };
    for (const auto &press : presses) {
        connect(press.first, &ImageShowLabel::clickLabel, this, press.second);
        pressTileByKeys(press.first, press.second);
    }
    menuItems = QStringList{QStringLiteral("修改"), QStringLiteral("前移"), QStringLiteral("后移"), QStringLiteral("删除")};
    menu = new CustomMenuView(this, true);
    menu->setStyleSheet(QLatin1String(kRoomDetailMenuStyle));
}

BuildingRoomDetailPanel::~BuildingRoomDetailPanel() = default;

void BuildingRoomDetailPanel::setSettings(BuildingGridSettingsPtr settings)
{
    m_settings = std::move(settings);
    const BuildingRoomDetailSettings &shows = m_settings->detail;
    if (!shows.listings)
        ui->widget_9->hide();
    if (!shows.houseType)
        ui->widget_8->hide();
    // Room names, states and floor-plan texts are the server's or a user's:
    // never read as markup.
    for (QLabel *label : {static_cast<QLabel *>(ui->label_title), ui->label_state, ui->label_chaoxiang, ui->label_jushi, ui->label_mianji,
                          ui->label_zongjia, ui->label_jiedu})
        label->setTextFormat(Qt::PlainText);
    if (!m_settings->mayEdit || !m_settings->mayEdit())
        ui->label_caoZuo->hide();
}

void BuildingRoomDetailPanel::setRoomAndLoad(RecordId unit, RecordId room)
{
    unitId = unit;
    roomId = room;
    downloadData();
}

void BuildingRoomDetailPanel::reload()
{
    downloadData();
}

void BuildingRoomDetailPanel::downloadData()
{
    const BuildingRoomDetailSettings &shows = m_settings->detail;
    if (!unitId.isValid() || !roomId.isValid() || !shows.path)
        return;
    const quint64 ticket = ++request;
    QProgressIndicator *indicator =
        shows.coverWhileLoading ? QProgressIndicator::showWaitOverlay(this, true, QString()) : nullptr;
    auto *call = new NetRequestObjecet(this);
    if (indicator)
        connect(call, &NetRequestObjecet::loadFinish, indicator, &QProgressIndicator::stopAnimation);
    if (shows.warnOnFailure)
        warnOnRequestFailure(call);
    connect(call, &NetRequestObjecet::loadFinish, call, &QObject::deleteLater);
    connect(call, &NetRequestObjecet::loadSuccess, this, [this, ticket](const QJsonValue &data) {
        // The reply of a room chosen before the current one came late.
        if (ticket == request)
            dealDetailData(data);
    });
    connect(call, &NetRequestObjecet::loadFail, this, [this, ticket](int) {
        if (ticket != request || (loadedUnitId == unitId && loadedRoomId == roomId))
            return;
        // The ids already name the new room: what is shown (its house type,
        // and its listings and the delete test where the panel has them)
        // belongs to another room, so none of it may stay.
        detail = RoomDetail_Model::DetailModel();
        loaded = false;
        loadedUnitId = RecordId();
        loadedRoomId = RecordId();
        showDetail();
    });
    call->downloadForm(*shows.path,
                       {{QStringLiteral("roomid"), roomId.toString()},
                        {QStringLiteral("unitid"), unitId.toString()}},
                       true);
}

void BuildingRoomDetailPanel::dealDetailData(QJsonValue value)
{
    detail = RoomDetail_Model::fromJson(value);
    loaded = true;
    loadedUnitId = unitId;
    loadedRoomId = roomId;
    showDetail();
}

void BuildingRoomDetailPanel::showDetail()
{
    const bool houseType = m_settings->detail.houseType;
    // The tip follows the room shown, not the first one cut.
    ui->label_title->setTipText(QString());
    ui->label_title->setOmitText(detail.roomtitle);
    // The badge keeps its form's width: a state longer than it is cut with
    // "…" inside its padding, whole in its tip.
    constexpr int kStatePadding = 4;
    setFittedText(ui->label_state, detail.roomstate.isEmpty() ? QStringLiteral("无") : detail.roomstate,
                  ui->label_state->maximumWidth() - kStatePadding);
    ui->label_state->setStyleSheet(m_settings->states.byText(detail.roomstate).style);
    showTags(detail.huxing.tags);
    ui->label_sale_house->setText(detail.saleid.isValid() ? detail.saleid.toString() : QStringLiteral("无"));
    ui->label_rent_house->setText(detail.rentid.isValid() ? detail.rentid.toString() : QStringLiteral("无"));
    const RoomDetail_Model::HuXingModel &plan = detail.huxing;
    if (!plan.id.isValid() && houseType) {
        ui->stackedWidget->setCurrentIndex(1);
        return;
    }
    if (plan.id.isValid()) {
        ui->label_chaoxiang->setText(plan.chaoxiang);
        ui->label_jushi->setText(houseType ? plan.jushi
                                           : QStringLiteral("%1室%2厅%3卫").arg(plan.shi).arg(plan.ting).arg(plan.wei));
        ui->label_mianji->setText(QStringLiteral("建面%1㎡").arg(plan.mianji));
        ui->label_zongjia->setText(QStringLiteral("%1万").arg(plan.ckjia));
        ui->label_huxing_photo->setBackgroundImage(plan.photos, true, 0);
        ui->label_jiedu->setText(plan.jiedu);
    } else {
        for (QLabel *label : {ui->label_chaoxiang, ui->label_jushi, ui->label_mianji, ui->label_jiedu})
            label->setText(QStringLiteral("暂无"));
        ui->label_huxing_photo->setBackgroundImage(QStringLiteral(":/res/moren.png"), false, 0);
    }
    ui->stackedWidget->setCurrentIndex(0);
}

void BuildingRoomDetailPanel::showTags(const QStringList &tags)
{
    for (QLabel *label : qAsConst(tagLabels)) {
        ui->gridLayout_tag->removeWidget(label);
        label->hide();
        label->deleteLater();
    }
    tagLabels.clear();
    // Spacers of an earlier room go too.
    for (int i = ui->gridLayout_tag->count() - 1; i >= 0; --i) {
        QLayoutItem *item = ui->gridLayout_tag->itemAt(i);
        if (item->spacerItem())
            delete ui->gridLayout_tag->takeAt(i);
    }
    if (tags.isEmpty()) {
        ui->widget_tag->hide();
        return;
    }
    ui->widget_tag->show();
    const QStringList parts = tags.join(QLatin1Char(',')).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        // Three long tags in a row cut with "…", each whole in its tip,
        // rather than widening the panel and pushing "操作" out of view.
        auto *label = new OmitLabel(this);
        label->setFitsText(true);
        label->setOmitText(QStringLiteral(" %1 ").arg(parts.at(i)), parts.at(i));
        label->setFixedHeight(20);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(
            QStringLiteral("color:white; background-color: %1;").arg(QLatin1String(kRoomDetailTagColours[i % 3])));
        ui->gridLayout_tag->addWidget(label, i / 3, i % 3);
        tagLabels.append(label);
        if (i == 2 || (i == parts.size() - 1 && i <= 2))
            ui->gridLayout_tag->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, i + 1);
    }
    const int rows = (parts.size() + 2) / 3;
    ui->widget_tag->setMaximumHeight(25 * rows + 5);
}

void BuildingRoomDetailPanel::showMenu()
{
    // A room whose detail did not arrive offers no operation when the delete
    // test needs its listings: nothing is known of them.
    if (m_settings->detail.listings && !loaded)
        return;
    menu->clear();
    for (const QString &text : qAsConst(menuItems)) {
        QAction *action = menu->addAction(text);
        connect(action, &QAction::triggered, this, [this, text] { menuChoice(text); });
    }
    runGridMenu(menu);
}

void BuildingRoomDetailPanel::menuChoice(const QString &text)
{
    if (m_settings->detail.listings && text == QStringLiteral("删除") && (detail.saleid.isValid() || detail.rentid.isValid())) {
        showWarning(QStringLiteral("该房屋内匹配有房源本房源，如需删除请先前往房源表删除对应的房源！"));
        return;
    }
    emit btnClick(text);
}

void BuildingRoomDetailPanel::watchPhoto()
{
    if (detail.huxing.photos.isEmpty())
        return;
    PhotoShowWidget::showPhotos(QStringList{detail.huxing.photos}, 0);
}

void BuildingRoomDetailPanel::openHouseDetail(RecordId id)
{
    if (!id.isValid())
        return;
    openHouseDetailById(this, id);
}
