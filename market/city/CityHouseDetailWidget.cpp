/*
 * Shows one city listing out of a list of ids and lets the user step through them, collect the
 * listing, save it to the house book or see it on a map. loadHouseIds records the wanted row in
 * step and posts the request; deal_HouseDetail checks the reply, replaces houseData, has step
 * accept the row and redraws. Until then houseData and step go on describing the listing on
 * screen. The tab pages are made when first chosen and are fed from houseData.
 */
#include "CityHouseDetailWidget.h"
#include "core/JsonFields.h"
#include "ui_CityHouseDetailWidget.h"

#include "market/MarketTables.h"
#include "CityHouseRules.h"

#include "market/MarketMap.h"
#include "apphost/AppFlags.h"
#include "apphost/ListingForms.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "market/housecircle/HouseCircleRules.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/listing/HouseBookDetailFollowHistoryWidget.h"
#include "widgets/listing/HouseDetailOpener.h"
#include "widgets/media/CityHouseDetailPhotosWidget.h"
#include "widgets/tags/TagChipRow.h"

CityHouseDetailWidget::CityHouseDetailWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CityHouseDetailWidget)
{
    ui->setupUi(this);
    // The listing's texts come from outside: shown as written, never as markup.
    for (QLabel *label : {ui->nameLabel, ui->adressLabel, ui->contactLabel, ui->remarkLabel})
        label->setTextFormat(Qt::PlainText);
    // These two labels carry markup of their own for colours, so showData escapes the server's
    // text before putting it in.
    ui->contentLabel_1->setTextFormat(Qt::RichText);
    ui->contentLabel_4->setTextFormat(Qt::RichText);
    chips = new TagChipRow(ui->gridLayout_tag, ui->widget_tag, this);

    request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, &CityHouseDetailWidget::deal_HouseDetail);
    // A superseded request reports nothing: one overlay at a time, stopped
    // when the newest request ends.
    connect(request, &LatestRequest::finished, this, [this] {
        if (busy)
            busy->stopAnimation();
    });
    warnOnFailure(request);

    connect(ui->lastPushButton, &QPushButton::clicked, this, &CityHouseDetailWidget::lastPage);
    connect(ui->nextPushButton, &QPushButton::clicked, this, &CityHouseDetailWidget::nextPage);
    connect(ui->collectButton, &QPushButton::clicked, this, &CityHouseDetailWidget::collocteHouse);
    connect(ui->editPushButton, &QPushButton::clicked, this, &CityHouseDetailWidget::houseEdit);
    connect(ui->mapButton, &QPushButton::clicked, this, &CityHouseDetailWidget::houseMapShow);
    connect(ui->btn_1, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(ui->btn_2, &QPushButton::clicked, this, [this] { setCurrentPage(2); });
}

CityHouseDetailWidget::~CityHouseDetailWidget() = default;

void CityHouseDetailWidget::loadHouseIds(int row, const RecordIds &idList)
{
    // The new list is taken over and the first tab chosen even when row lies outside it; in that
    // case nothing is asked for. The tab still gets the id of the listing on screen, as houseData
    // changes only with the reply.
    ids = idList;
    setCurrentPage(1);
    if (row < 0 || row >= ids.size())
        return;
    // A failed or wrong reply leaves the previous listing whole, with its
    // own number.
    step.ask(row, ids.at(row));
    // When the user steps on before a reply, the replaced request will not report its end, so its
    // overlay has to be stopped here before a new one is made.
    if (busy)
        busy->stopAnimation();
    busy = QProgressIndicator::showWaitOverlay(this, true, QString());
    // Sends the id just asked for, not step.id(), which belongs to the listing shown.
    request->post(api::app_publicofferdetails, FormBody().add(QStringLiteral("id"), step.askedId()));
}

void CityHouseDetailWidget::deal_HouseDetail(const QJsonValue &resultValue)
{
    if (!market::takesMarketRecord(resultValue, {QStringLiteral("photo")}))
        return;
    // houseData and step change together, and only after the check above. The accept must come
    // before showData, which prints step.id() as the listing's number, and before rowChange, which
    // tells listeners the new row.
    houseData = cityhouse::detailOf(jsonfields::record(resultValue).toVariantMap());
    step.accept();
    emit rowChange(step.row());
    // Refreshes the follow page for the new listing; setCurrentPage had given it the previous one
    // when the request was started.
    if (followPage)
        followPage->setHouseData(RecordId::of(houseData.value(QStringLiteral("id"))), cityhouse::kCityKind, 0);
    showPhotos();
    showData();
}

void CityHouseDetailWidget::showData()
{
    collocteHousePicShow();
    const QVariantMap &d = houseData;
    auto text = [&d](const char *key) { return jsonfields::text(d.value(QLatin1String(key))); };
    auto orNotImported = [](const QString &value) { return value.isEmpty() ? QStringLiteral("未导入") : value; };
    // A valid bookid means the listing already has a house-book entry, so the button offers to
    // view it; otherwise it offers to save. houseEdit makes the same choice when clicked.
    ui->editPushButton->setText(RecordId::of(d.value(QStringLiteral("bookid"))).isValid() ? QStringLiteral("查看")
                                                                                      : QStringLiteral("一键保存"));
    // All three values go into one arg call, so a "%2" inside a name is not taken for a
    // placeholder, as it would be in chained calls. Building 3, room 502 gives the name followed
    // by 3#502.
    ui->nameLabel->setText(QStringLiteral("%1%2#%3").arg(text("name"), text("buildingNo"), text("roomNo")));
    ui->adressLabel->setText(QStringLiteral("地址：%1").arg(text("address")));
    // Escaped because this label renders rich text: a "<" in the value would otherwise start a
    // tag.
    ui->contentLabel_1->setText(QStringLiteral("<span style=\"font-size:13px;\">类别：</span>"
                                               "<span style=\"font-size:13px;color:#0c91eb;\">%1</span>")
                                    .arg(text("zhuangtai").toHtmlEscaped()));
    ui->contentLabel_2->setOmitText(QStringLiteral("编号：%1").arg(step.id().toString()), QString());
    ui->contentLabel_4->setText(QStringLiteral("<span style=\"font-size:13px;\">发布人：</span>"
                                               "<span style=\"font-size:10pt;color:#0c91eb;\">%1</span>"
                                               "<span style=\"font-size:13px;\">提供</span>")
                                    .arg(text("author").toHtmlEscaped()));
    ui->contentLabel_5->setOmitText(QStringLiteral("区域：%1").arg(text("district")), QString());
    ui->contentLabel_6->setOmitText(QStringLiteral("类型：%1").arg(text("types")), QString());
    ui->contentLabel_7->setOmitText(QStringLiteral("户型：%1").arg(text("housetype")), QString());
    ui->contentLabel_8->setOmitText(QStringLiteral("楼层：%1/%2").arg(text("floors"), text("allfloors")), QString());
    ui->contentLabel_9->setOmitText(
        QStringLiteral("面积：%1㎡").arg(cityhouse::numberText(d.value(QStringLiteral("builtuparea")))), QString());
    ui->contentLabel_10->setOmitText(QStringLiteral("装修：%1").arg(text("renovation")), QString());
    ui->contentLabel_11->setOmitText(
        QStringLiteral("价格：%1万").arg(cityhouse::numberText(d.value(QStringLiteral("price")))), QString());
    ui->contentLabel_12->setOmitText(QStringLiteral("单价：%1").arg(text("unitprice")), QString());
    ui->contentLabel_13->setOmitText(QStringLiteral("小学：%1").arg(text("primaryschool")), QString());
    ui->contentLabel_14->setOmitText(QStringLiteral("中学：%1").arg(text("middleschool")), QString());
    ui->contentLabel_15->setOmitText(QStringLiteral("发布：%1").arg(text("createtime")), QString());
    ui->contentLabel_16->setOmitText(QStringLiteral("更新：%1").arg(text("lasttime")), QString());
    ui->contentLabel_17->setOmitText(QStringLiteral("导入时间：%1").arg(orNotImported(text("authortime"))), QString());
    ui->contentLabel_18->setOmitText(QStringLiteral("操作人：%1").arg(orNotImported(text("authorname"))), QString());
    // Empty parts are dropped, so "a,,b" gives two chips and an empty text none.
    const QStringList tags = text("tags").split(QLatin1Char(','), Qt::SkipEmptyParts);
    chips->setTags(tags);
    // Counts five chips to a row and 25 pixels for each row, plus 5. Six tags give (6 + 4) / 5 = 2
    // rows and 55 pixels; no tags give 0 rows and 5 pixels.
    ui->widget_tag->setMaximumHeight(25 * ((tags.size() + 4) / 5) + 5);
    ui->contactLabel->setText(QStringLiteral("%1  %2").arg(text("contacts"), text("tel")));
    market::setWrappedText(ui->remarkLabel, QStringLiteral("备注：%1").arg(text("remark")));
}

void CityHouseDetailWidget::collocteHousePicShow()
{
    // The button names what a click will do, so a collected listing offers to cancel.
    if (jsonfields::flag(houseData.value(QStringLiteral("collection")))) {
        ui->collectButton->setIcon(QIcon(QStringLiteral("://res/shoucang.png")));
        ui->collectButton->setText(QStringLiteral("取消收藏"));
    } else {
        ui->collectButton->setIcon(QIcon(QStringLiteral("://res/yc1.png")));
        ui->collectButton->setText(QStringLiteral("收藏"));
    }
}

void CityHouseDetailWidget::collocteHouse()
{
    // Without a listing on screen there is no id to send.
    if (!step.shown() || !step.id().isValid())
        return;
    const QByteArray body = FormBody().add(QStringLiteral("id"), step.id()).add(QStringLiteral("type"), cityhouse::kCityKind);
    auto *request = FormSender(this, &collecting).clearCover().post(api::app_collection, body);
    // With no request returned there is no reply to wait for, and the button keeps its state.
    if (!request)
        return;
    // Taken when the request goes out, so that the reply can be matched with the listing it was
    // sent for.
    const auto sent = step.sent();
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, sent] {
        // The server turned that listing over, not the one a step brought
        // in meanwhile; a record of it that came in again (a step away and
        // back) may already hold the new state: it is asked for again.
        step.answer(sent, [this] { colloctHouseSuccess(); }, [this] { loadHouseIds(step.row(), ids); });
    });
}

void CityHouseDetailWidget::colloctHouseSuccess()
{
    // The state is flipped locally instead of being read from the reply. This must therefore
    // happen once per accepted change, on the record the request was sent from: flipping a freshly
    // loaded record could undo the right state.
    houseData.insert(QStringLiteral("collection"), !jsonfields::flag(houseData.value(QStringLiteral("collection"))));
    collocteHousePicShow();
}

void CityHouseDetailWidget::houseEdit()
{
    const RecordId bookId = RecordId::of(houseData.value(QStringLiteral("bookid")));
    // An existing house-book entry is only opened for viewing, so the right to add listings is not
    // asked for.
    if (bookId.isValid()) {
        openHouseDetailById(this, bookId);
        return;
    }
    UserMessage_DataSqlTable users;
    // Either the user's permission 7 or being a manager is enough; the warning comes only when
    // both are missing.
    if (!users.getAuthSelected(7) && !isManager) {
        showWarning(QStringLiteral("您当前职位不支持录入新房源权限！"));
        return;
    }
    // Before the first listing has arrived there is nothing to copy into the form.
    if (houseData.isEmpty())
        return;
    ListingFormRequest form;
    form.rent = false;
    // The form gets the listing converted to a house-book record, while module and id name the
    // city listing it was taken from.
    form.record = cityhouse::houseBookRecordOf(houseData);
    form.sourceModule = cityhouse::kCityKind;
    form.sourceId = RecordId::of(houseData.value(QStringLiteral("id")));
    form.title = QStringLiteral("出售房源添加");
    openListingForm(this, form, [this](RecordId) { emit editSuccess(); });
}

void CityHouseDetailWidget::houseMapShow()
{
    // Without a listing there is no place to look up, so no window is opened.
    if (houseData.isEmpty())
        return;
    const QString place = cityhouse::placeText(houseData);
    mapAddress = market::placeMapUrl(place);
    market::openMapWindow(place, mapAddress);
}

void CityHouseDetailWidget::lastPage()
{
    // Steps stay within the ids handed over; no further page of the list is fetched from here.
    if (step.row() <= 0) {
        showWarning(QStringLiteral("已经是当前页的最上一条房源了！"));
        return;
    }
    loadHouseIds(step.row() - 1, ids);
}

void CityHouseDetailWidget::nextPage()
{
    // With three ids the last row is 2, so 2 >= 2 warns. An empty list gives a bound of -1, so
    // even row -1 does not step on.
    if (step.row() >= ids.size() - 1) {
        showWarning(QStringLiteral("当前页已经是最后一条！"));
        return;
    }
    loadHouseIds(step.row() + 1, ids);
}

void CityHouseDetailWidget::setCurrentPage(int chooseIndex)
{
    // Both tabs are restyled on every call, so the one left behind loses its blue rule.
    ui->btn_1->setStyleSheet(chooseIndex == 1 ? market::tabStyle(true, 13) : market::tabStyle(false, 13));
    ui->btn_2->setStyleSheet(chooseIndex == 2 ? market::tabStyle(true, 13) : market::tabStyle(false, 13));
    QWidget *page = nullptr;
    if (chooseIndex == 1) {
        if (!followPage)
            followPage = new HouseBookDetailFollowHistoryWidget(this);
        // Before the first reply houseData has no id; the page is shown without a listing and
        // deal_HouseDetail fills it later.
        const RecordId id = RecordId::of(houseData.value(QStringLiteral("id")));
        if (id.isValid())
            followPage->setHouseData(id, cityhouse::kCityKind, 0);
        page = followPage;
    } else if (chooseIndex == 2) {
        if (!photoPage) {
            photoPage = new CityHouseDetailPhotosWidget(this);
            // A page made now has missed the earlier calls to showPhotos, so it is given the
            // current listing's photos at once. Later listings reach it through deal_HouseDetail.
            showPhotos();
        }
        page = photoPage;
    }
    // Any index other than 1 or 2 leaves the shown page in place, with both tabs grey.
    if (!page)
        return;
    // Added once, on first use; later calls only switch to the page.
    if (ui->stackedWidget->indexOf(page) < 0)
        ui->stackedWidget->addWidget(page);
    ui->stackedWidget->setCurrentWidget(page);
}

void CityHouseDetailWidget::showPhotos()
{
    // Does nothing until the photo tab has been opened, so photos are not handed out for a tab
    // nobody looked at.
    if (photoPage)
        photoPage->setPhotos(cityhouse::photoList(houseData));
}
