#include "HouseCircleDetailWidget.h"
#include "core/JsonFields.h"
#include "ui_HouseCircleDetailWidget.h"

#include "market/MarketTables.h"
#include "HouseCircleRules.h"

#include "market/MarketMap.h"
#include "apphost/AppFlags.h"
#include "apphost/ListingForms.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/listing/HouseBookDetailFollowHistoryWidget.h"
#include "widgets/media/CityHouseDetailPhotosWidget.h"
#include "widgets/tags/TagChipRow.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtMath>

namespace {

HouseCircleDetailWidget::EditOpener &editOpener()
{
    static HouseCircleDetailWidget::EditOpener opener;
    return opener;
}

} // namespace

QVariantMap houseBookRecordOf(const QVariantMap &circle)
{
    QVariantMap record = circle;
    record.insert(QStringLiteral("district"), jsonfields::text(circle.value(QStringLiteral("districtname"))));
    record.insert(QStringLiteral("area"), jsonfields::text(circle.value(QStringLiteral("areaname"))));
    QVariantList contacts;
    for (const QVariant &contact : jsonfields::list(circle.value(QStringLiteral("contacts"))))
        contacts << jsonfields::record(contact);
    record.insert(QStringLiteral("contacts"),
                  QString::fromUtf8(QJsonDocument::fromVariant(contacts).toJson(QJsonDocument::Compact)));
    QStringList photos;
    for (const QVariant &picture : jsonfields::list(circle.value(QStringLiteral("picture")))) {
        if (!jsonfields::text(picture).isEmpty())
            photos << jsonfields::text(picture);
    }
    record.insert(QStringLiteral("photo"), photos.join(QLatin1Char(',')));
    record.remove(QStringLiteral("picture"));
    // The house book keeps these as texts joined with ",".
    for (const QString &key : {QStringLiteral("tags"), QStringLiteral("traffic"), QStringLiteral("peitao")}) {
        if (circle.contains(key))
            record.insert(key, housecircle::itemsOf(circle.value(key)).join(QLatin1Char(',')));
    }
    return record;
}

HouseCircleDetailWidget::HouseCircleDetailWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseCircleDetailWidget)
{
    ui->setupUi(this);
    // Texts of other agencies are shown as typed, never read as markup.
    for (QLabel *label : {ui->nameLabel, ui->adressLabel, ui->contactLabel, ui->fenYongLabel, ui->remarkLabel})
        label->setTextFormat(Qt::PlainText);
    chips = new TagChipRow(ui->gridLayout_tag, ui->widget_tag, this);
    connect(ui->lastPushButton, &QPushButton::clicked, this, &HouseCircleDetailWidget::lastPage);
    connect(ui->nextPushButton, &QPushButton::clicked, this, &HouseCircleDetailWidget::nextPage);
    connect(ui->editPushButton, &QPushButton::clicked, this, &HouseCircleDetailWidget::editButtonClick);
    connect(ui->collectButton, &QPushButton::clicked, this, &HouseCircleDetailWidget::collocteHouse);
    connect(ui->mapButton, &QPushButton::clicked, this, &HouseCircleDetailWidget::houseMapShow);
    connect(ui->btn_1, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(ui->btn_2, &QPushButton::clicked, this, [this] { setCurrentPage(2); });
}

HouseCircleDetailWidget::~HouseCircleDetailWidget() = default;

void HouseCircleDetailWidget::setEditOpener(EditOpener opener)
{
    editOpener() = std::move(opener);
}

int HouseCircleDetailWidget::objectType() const
{
    return housecircle::objectTypeOf(listType);
}

void HouseCircleDetailWidget::setHouseList(int type, int newRow, const RecordIds &newIds)
{
    listType = type;
    ids = newIds;
    setCurrentPage(1);
    if (newRow < 0 || newRow >= ids.size())
        return;
    // The row and id move when the reply is accepted: after a failed step
    // 收藏 and the reload after an edit keep to the listing shown.
    step.ask(newRow, ids.at(newRow));
    if (auto *request = FormSender(this).withoutWarning().post(api::app_housegroupdetail,
                                                                FormBody().add(QStringLiteral("id"), step.askedId()))) {
        warnOnRequestFailure(request);
        connect(request, &NetRequestObjecet::loadSuccess, this, &HouseCircleDetailWidget::dealHouseDetail);
    }
}

void HouseCircleDetailWidget::dealHouseDetail(const QJsonValue &reply)
{
    // Contacts and photos may come written out as JSON text (an empty text
    // for none), as the house book stores them: read as the lists they hold.
    QJsonValue value = reply;
    if (reply.isObject()) {
        QJsonObject record = jsonfields::record(reply);
        for (const QString &key : {QStringLiteral("contacts"), QStringLiteral("picture")}) {
            bool isList = false;
            const QJsonArray list = jsonfields::list(record.value(key), &isList);
            if (record.value(key).isString() && isList)
                record.insert(key, list);
        }
        value = record;
    }
    // A reply of the wrong shape is told and keeps the listing shown.
    if (!market::takesMarketRecord(value, {QStringLiteral("contacts"), QStringLiteral("picture")}))
        return;
    step.accept();
    emit rowChange(step.row());
    houseData = housecircle::recordOf(jsonfields::record(value).toVariantMap());
    if (followWidget)
        followWidget->setHouseData(RecordId::of(houseData.value(QStringLiteral("id"))), objectType(), 0);
    dealPhotodata();
    showData();
}

void HouseCircleDetailWidget::showData()
{
    auto text = [this](const char *key) { return jsonfields::text(houseData.value(QLatin1String(key))); };
    ui->editPushButton->setText(jsonfields::flag(houseData.value(QStringLiteral("own"))) ? QStringLiteral("修改")
                                                                                 : QStringLiteral("一键保存"));
    collocteHousePicShow();
    ui->nameLabel->setText(text("name") + housecircle::roomText(houseData));
    ui->adressLabel->setText(QStringLiteral("%1-%2-%3").arg(text("districtname"), text("areaname"), text("address")));
    const QStringList labels = housecircle::labelTexts(houseData, listType);
    for (int i = 0; i < 19; ++i) {
        auto *label = findChild<OmitLabel *>(QStringLiteral("contentLabel_%1").arg(i + 1));
        if (!label)
            continue;
        label->setOmitText(labels.value(i), QString());
        if (listType != 0 && i >= 17)
            label->hide();
    }
    showHouseTag(housecircle::itemsOf(houseData.value(QStringLiteral("tags"))).join(QLatin1Char(',')));
    ui->contactLabel->setText(housecircle::contactLines(houseData));
    ui->fenYongLabel->setText(text("fenyong"));
    ui->remarkLabel->setText(text("remark"));
}

void HouseCircleDetailWidget::showHouseTag(const QString &tags)
{
    const QStringList parts = tags.split(QLatin1Char(','), Qt::SkipEmptyParts);
    chips->setTags(parts);
    ui->widget_tag->setMaximumHeight(25 * int(std::ceil(parts.size() / 5.0)) + 5);
}

void HouseCircleDetailWidget::setCurrentPage(int chooseIndex)
{
    ui->btn_1->setStyleSheet(market::tabStyle(false, 13));
    ui->btn_2->setStyleSheet(market::tabStyle(false, 13));
    if (chooseIndex == 1) {
        ui->btn_1->setStyleSheet(market::tabStyle(true, 13));
        if (!followWidget) {
            followWidget = new HouseBookDetailFollowHistoryWidget(this);
            followWidget->setReadOnly();
            const RecordId shown = RecordId::of(houseData.value(QStringLiteral("id")));
            if (shown.isValid())
                followWidget->setHouseData(shown, objectType(), 0);
        }
        if (ui->stackedWidget->indexOf(followWidget) < 0)
            ui->stackedWidget->addWidget(followWidget);
        ui->stackedWidget->setCurrentWidget(followWidget);
    } else if (chooseIndex == 2) {
        ui->btn_2->setStyleSheet(market::tabStyle(true, 13));
        if (!photoWidget) {
            photoWidget = new CityHouseDetailPhotosWidget(this);
            dealPhotodata();
        }
        if (ui->stackedWidget->indexOf(photoWidget) < 0)
            ui->stackedWidget->addWidget(photoWidget);
        ui->stackedWidget->setCurrentWidget(photoWidget);
    }
}

void HouseCircleDetailWidget::dealPhotodata()
{
    if (photoWidget)
        photoWidget->setPhotos(housecircle::photoList(houseData));
}

void HouseCircleDetailWidget::lastPage()
{
    if (step.row() <= 0) {
        showWarning(QStringLiteral("已经是当前页的最上一条房源了！"));
        return;
    }
    setHouseList(listType, step.row() - 1, ids);
}

void HouseCircleDetailWidget::nextPage()
{
    if (step.row() + 1 >= ids.size()) {
        showWarning(QStringLiteral("当前页已经是最后一条！"));
        return;
    }
    setHouseList(listType, step.row() + 1, ids);
}

void HouseCircleDetailWidget::collocteHouse()
{
    const RecordId id = step.shown() ? step.id() : RecordId();
    if (!id.isValid())
        return;
    // One toggle at a time: a second click while one runs sends nothing.
    auto *request = FormSender(this, &collecting)
                        .coverOn(nullptr)
                        .post(api::app_collection, FormBody().add(QStringLiteral("id"), id).add(QStringLiteral("type"),
                                                                                                objectType()));
    if (!request)
        return;
    const auto sent = step.sent();
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, sent] {
        // The server turned that listing over. A record of it that came in
        // meanwhile (a reload after an edit, a step away and back) may
        // already hold the new state: it is asked for again instead.
        step.answer(
            sent,
            [this] {
                houseData.insert(QStringLiteral("islike"), !jsonfields::flag(houseData.value(QStringLiteral("islike"))));
                collocteHousePicShow();
            },
            [this] { setHouseList(listType, step.row(), ids); });
    });
}

void HouseCircleDetailWidget::collocteHousePicShow()
{
    if (jsonfields::flag(houseData.value(QStringLiteral("islike")))) {
        ui->collectButton->setIcon(QIcon(QStringLiteral("://res/shoucang.png")));
        ui->collectButton->setText(QStringLiteral("取消收藏"));
    } else {
        ui->collectButton->setIcon(QIcon(QStringLiteral("://res/yc1.png")));
        ui->collectButton->setText(QStringLiteral("收藏"));
    }
}

void HouseCircleDetailWidget::houseMapShow()
{
    if (houseData.isEmpty())
        return;
    const QString place = housecircle::placeText(houseData);
    mapUrl = market::placeMapUrl(place);
    market::openMapWindow(place, mapUrl);
}

void HouseCircleDetailWidget::editButtonClick()
{
    if (houseData.isEmpty())
        return;
    if (jsonfields::flag(houseData.value(QStringLiteral("own"))))
        modifyHouseCircle();
    else
        editToHouseBook();
}

void HouseCircleDetailWidget::modifyHouseCircle()
{
    // Only the user's own listings are edited in the circle.
    if (!jsonfields::flag(houseData.value(QStringLiteral("own"))) || !editOpener())
        return;
    editOpener()(this, houseData, listType, [this] { setHouseList(listType, step.row(), ids); });
}

void HouseCircleDetailWidget::editToHouseBook()
{
    UserMessage_DataSqlTable users;
    if (!users.getAuthSelected(7) && !isManager) {
        showWarning(QStringLiteral("您当前职位不支持录入新房源权限！"));
        return;
    }
    if (houseData.isEmpty())
        return;
    ListingFormRequest request;
    request.rent = listType != 0;
    request.record = houseBookRecordOf(houseData);
    request.title = request.rent ? QStringLiteral("出租房源编辑") : QStringLiteral("出售房源添加");
    openListingForm(this, request, [this](RecordId) { emit addHouseToHouseBookSuccess(); });
}
