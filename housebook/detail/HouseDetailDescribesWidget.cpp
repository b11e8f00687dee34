/*
 * Shows one listing's description page and lets the user push that listing to several channels.
 * setHouseData stores the listing in houseData first, then fills labels, tags and pictures from it
 * while downloadTongBuData asks the server for the channel states. A click on a channel box is
 * undone at once and goes through submitCheck to pushHouse, and the box turns only when the reply
 * accepts the change. The channels gate shuts when another listing comes in, and pushes wait until
 * dealTongBuData has taken a readable answer. Channel replies are matched by listing id, because
 * the page may show another listing by then.
 */
#include "HouseDetailDescribesWidget.h"
#include "core/JsonFields.h"
#include "ui_HouseDetailDescribesWidget.h"
#include "widgets/requests/FormSender.h"

#include "DetailPlaceholders.h"
#include "DetailRights.h"
#include "EstateMapWindow.h"
#include "HouseBookDescribeEvaluateWidget.h"
#include "apphost/PortalOpeners.h"
#include "widgets/media/HouseDescribePhotoViews.h"
#include "HouseDetailDescribeEditWidget.h"
#include "widgets/tags/TagChipRow.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/LoadGate.h"
#include "storage/BaseSqlObject.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/web/MyWeb.h"
#include "widgets/web/MyWebWidget.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/keyboard/TileKeys.h"
#include "widgets/media/PhotoShowWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/media/ShowAdsWidget.h"
#include "widgets/forms/NumberTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QUrl>
#include <QUrlQuery>
#include <QWebView>
#include <QVBoxLayout>

namespace {

// Doubles as a marker: noDataClick compares a label's text with this one to decide whether the
// editor opens, so the labels have to show it unchanged.
const char kAddText[] = "点击添加>";

// The result is a QPointer because replies arrive later, when the overlay may already be gone;
// callers test it before stopping the animation.
QPointer<QProgressIndicator> describesOverlay(QWidget *page)
{
    return QProgressIndicator::showWaitOverlay(page, true, QString());
}

} // namespace

HouseDetailDescribesWidget::HouseDetailDescribesWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::HouseDetailDescribesWidget>())
{
    ui->setupUi(this);
    // The channels' state of the listing shown, read before any push.
    channels = new LoadGate(this);
    // A channel's tick pushes at once, and asks for the channels again while
    // they have not come; the rest of the detail is no form of theirs.
    channels->leaveFormFree();
    // Index i holds contentLabel_(i+1). setHouseData writes its facts in this order and factText
    // reads them back by the same numbers.
    contentLabels = {ui->contentLabel_1, ui->contentLabel_2, ui->contentLabel_3, ui->contentLabel_4, ui->contentLabel_5,
                     ui->contentLabel_6, ui->contentLabel_7, ui->contentLabel_8, ui->contentLabel_9, ui->contentLabel_10};
    ui->widget_vr->hide();

    connect(ui->lastPushButton, &QPushButton::clicked, this, &HouseDetailDescribesWidget::lastHouse);
    connect(ui->nextPushButton, &QPushButton::clicked, this, &HouseDetailDescribesWidget::nextHouse);
    connect(ui->pushButton_map, &QPushButton::clicked, this, &HouseDetailDescribesWidget::showHouseMap);
    connect(ui->widget_photos, qOverload<int>(&ShowAdsWidget::click), this, &HouseDetailDescribesWidget::showBigPhoto);
    connect(ui->pushButton_edit, &QPushButton::clicked, this, &HouseDetailDescribesWidget::editClick);
    // The text is read at the moment of the click, so a label that has since received a real
    // description no longer opens the editor.
    connect(ui->label_describe, &ImageShowLabel::clickLabel, this, [this] { noDataClick(ui->label_describe->text()); });
    // One of the two calls has an effect. With an address in houseData.quanjing the first opens it
    // and the label's text is not the prompt; without one the first returns and the prompt sends
    // the user to the editor.
    const auto openVr = [this] {
        seeQuanJin();
        noDataClick(ui->label_vr->text());
    };
    connect(ui->label_vr, &OmitLabel::click, this, openVr);
    // Where its row shows, the panorama opens by keys as by a click.
    pressTileByKeys(ui->label_vr, openVr);
    connect(ui->btn_1, &QPushButton::clicked, this, [this] { setSidePage(1); });
    connect(ui->btn_2, &QPushButton::clicked, this, [this] { setSidePage(2); });
    // clicked comes from the user and not from setChecked, so filling the boxes from a listing or
    // a reply never starts a push.
    connect(ui->checkBox_microStore, &QCheckBox::clicked, this, [this] { submitCheck(1); });
    connect(ui->checkBox_microWebsite, &QCheckBox::clicked, this, [this] { submitCheck(2); });
    connect(ui->checkBox_watchMachine, &QCheckBox::clicked, this, [this] { submitCheck(3); });
    // The box has already flipped when clicked arrives, so both branches put it back first. A tick
    // needs the portal form to succeed, and removing one is done in another application, which the
    // tip names.
    connect(ui->checkBox_anxuan, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked) {
            ui->checkBox_anxuan->setChecked(false);
            addAnxuanHouse();
        } else {
            ui->checkBox_anxuan->setChecked(true);
            showTip(QStringLiteral("删除安选请前往应用【房源推广】中列表右击删除!"));
        }
    });
    connect(ui->pushButton_twoCode_title, &QPushButton::clicked, this, &HouseDetailDescribesWidget::download_previewPhoto);
    connect(ui->pushButton_twoCode, &QPushButton::clicked, this, &HouseDetailDescribesWidget::download_previewPhoto);
    // Builds the evaluation page right away. While no listing is set it gets no id here;
    // setHouseData passes one on later.
    setSidePage(1);
}

// Defined here and not in the header, because unique_ptr needs the complete Ui type to delete it
// and the header only declares that type.
HouseDetailDescribesWidget::~HouseDetailDescribesWidget() = default;

// Codes 1 to 3 are also the numbers found in the listing's tongbu text and sent as "type" by
// pushHouse. Other codes give nullptr, which submitCheck tests before it goes on.
QCheckBox *HouseDetailDescribesWidget::channelBox(int code) const
{
    switch (code) {
    case 0: return ui->checkBox_anxuan;
    case 1: return ui->checkBox_microStore;
    case 2: return ui->checkBox_microWebsite;
    case 3: return ui->checkBox_watchMachine;
    default: return nullptr;
    }
}

// Counts from 1 like the form's labels, so factText(1) reads contentLabels[0]. It returns the full
// text even where the label shows it shortened, and an empty string outside 1 to 10.
QString HouseDetailDescribesWidget::factText(int i) const
{
    return i >= 1 && i <= 10 ? contentLabels[i - 1]->fullText() : QString();
}

void HouseDetailDescribesWidget::hideTurnButtons()
{
    ui->lastPushButton->hide();
    ui->nextPushButton->hide();
}

// Managers, holders of right 64 and the user whose phone is on the listing may evaluate. The test
// for an empty phone matters: a viewer without one would otherwise match every listing that has
// none either.
bool HouseDetailDescribesWidget::mayEvaluate() const
{
    const detailrights::Viewer v = detailrights::viewer();
    return v.manager || detailrights::selected(64) || (!v.phone.isEmpty() && v.phone == houseData.userphone);
}

// May be called again for the same listing or for another one. Each field is therefore written in
// every case, including the ones that go back to a prompt or a default look.
void HouseDetailDescribesWidget::setHouseData(const HouseMessage_DataSqlTable::HouseMessageData &house)
{
    // The ids are compared before houseData is overwritten. A reload of the same listing keeps the
    // gate as it is; another listing shuts it, so that no push relies on the previous listing's
    // states.
    if (house.id != houseData.id)
        channels->shut();
    // Has to come before the calls below: downloadTongBuData, judgeEditAuth and mayEvaluate read
    // the member, not the parameter.
    houseData = house;
    downloadTongBuData();
    // Fills the boxes until the server's answer arrives and replaces them. A text of "1,3" ticks
    // checkBox_microStore and checkBox_watchMachine. Splitting at the commas compares whole
    // entries, so "12" would not count as "1".
    const QStringList parts = house.tongbu.split(QLatin1Char(','));
    ui->checkBox_microStore->setChecked(parts.contains(QStringLiteral("1")));
    ui->checkBox_microWebsite->setChecked(parts.contains(QStringLiteral("2")));
    ui->checkBox_watchMachine->setChecked(parts.contains(QStringLiteral("3")));

    ui->label_name->setText(house.title);
    ui->label_address->setText(QStringLiteral("地址：") + house.district + house.area + house.address);
    // Types 0 is a sale with its price in 万; any other value is treated as a rental, whose unit
    // comes from the listing itself.
    const bool sale = house.types == 0;
    ui->label_price->setText(QStringLiteral("%1%2").arg(numbertexts::decimalText(house.price),
                                                    sale ? QStringLiteral("万") : house.zuunit));
    // The free text is used only when none of the three counts is positive. One positive count is
    // enough for the other form: 1, 0, 0 gives "1室0厅0卫".
    if (house.room <= 0 && house.hall <= 0 && house.huxingwei <= 0)
        ui->label_huType->setText(QStringLiteral("户型：%1").arg(house.hutype));
    else
        ui->label_huType->setText(QStringLiteral("户型：%1室%2厅%3卫").arg(house.room).arg(house.hall).arg(house.huxingwei));
    ui->label_size->setText(QStringLiteral("%1㎡").arg(numbertexts::decimalText(house.builtuparea)));

    // Six facts are common and each branch below adds four, which makes the ten that the label
    // loop reads with at(i). A fact added to one branch only would leave the two kinds of listing
    // with different lengths.
    QStringList facts;
    facts << QStringLiteral("房源编号：%1").arg(house.id.toString())
          << (house.userphone.isEmpty() ? QStringLiteral("录入人：暂无")
                                        : QStringLiteral("录入人：%1-%2").arg(house.author, house.storename))
          << QStringLiteral("类型：%1").arg(house.housetype) << QStringLiteral("朝向：%1").arg(house.toward)
          << QStringLiteral("装修：%1").arg(house.renovation)
          << QStringLiteral("楼层：%1/%2").arg(house.floors).arg(house.allfloors);
    if (sale) {
        facts << QStringLiteral("产权：%1").arg(house.propertyquan) << QStringLiteral("房产证：%1").arg(house.property)
              << QStringLiteral("价格：%1万").arg(numbertexts::decimalText(house.price))
              << QStringLiteral("单价：%1元/㎡").arg(house.unitprice);
    } else {
        facts << QStringLiteral("租房方式：%1").arg(house.rentway) << QStringLiteral("付款方式：%1").arg(house.payway)
              << QStringLiteral("租金：%1%2").arg(numbertexts::decimalText(house.price), house.zuunit)
              << QStringLiteral("配套：%1").arg(house.peitao);
    }
    for (int i = 0; i < 10; ++i)
        contentLabels[i]->setOmitText(facts.at(i), QString());

    showHouseTag(house.tags);

    // Prompt or description, the style and the cursor are set in both branches; otherwise a
    // listing with a description would keep the blue link look of an empty one shown before it.
    if (house.describes.isEmpty()) {
        ui->label_describe->setText(QString::fromUtf8(kAddText));
        ui->label_describe->setStyleSheet(QStringLiteral("color: rgb(12, 147, 240);"));
        ui->label_describe->setCursor(Qt::PointingHandCursor);
    } else {
        ui->label_describe->setText(house.describes);
        ui->label_describe->setStyleSheet(QString());
        ui->label_describe->setCursor(Qt::ArrowCursor);
    }

    // A local copy: the stand-by picture added below never reaches houseData, so showBigPhoto
    // still finds no pictures there and opens the editor.
    QList<PictureItem> pictures = house.describespicture;
    if (pictures.isEmpty()) {
        PictureItem standBy;
        standBy.frist = true;
        standBy.url = QStringLiteral("://res/icon_no_photo.png");
        pictures << standBy;
    }
    const bool editable = judgeEditAuth();
    photoItems.clear();
    for (int i = 0; i < pictures.size(); ++i) {
        // Entries without an address get no tile, but i goes on counting. With addresses at 0 and
        // 2 the second tile still reports 2 to corverPhoto, its place in the listing's full list.
        if (pictures.at(i).url.isEmpty())
            continue;
        auto *item = new HouseDescribeItemListView(ui->widget_photos);
        item->coverSettable = editable;
        item->setPhoto(pictures.at(i).url, 90, 60);
        item->setCoverShown(pictures.at(i).frist);
        connect(item, &HouseDescribeItemListView::coverSetClick, this, [this, i] { corverPhoto(i); });
        photoItems << item;
    }
    ui->widget_photos->setItemSpacing(10);
    ui->widget_photos->setAds(photoItems, 5, 2);

    ui->label_vr->setOmitText(house.quanjing.isEmpty() ? QString::fromUtf8(kAddText) : house.quanjing, QString());

    // The side pages are made when first opened. One that does not exist yet needs nothing here,
    // since setSidePage gives it the current id when it builds it.
    if (evaluatePage)
        evaluatePage->setHouseId(house.id, mayEvaluate());
    if (historyPage)
        loadModifyHistory(historyPage, house.id, 1);
}

// The chip row is built on first use and then refilled. tagLabels is fetched again after each
// refill, because tagLabel and tagCount read that copy.
void HouseDetailDescribesWidget::showHouseTag(const QStringList &houseTagList)
{
    if (!tagRow)
        tagRow = new TagChipRow(ui->gridLayout_tag, this, this);
    tagRow->setTags(houseTagList);
    tagLabels = tagRow->chips();
    const int n = houseTagList.size();
    // Room for rows of five, rounded up in whole numbers: 7 tags give (7 + 4) / 5 = 2 rows and a
    // height of 55, no tags give 5.
    ui->widget_tag->setMaximumHeight(25 * ((n + 4) / 5) + 5);
}

// Asks for right 63 against the store and phone in houseData. The same answer decides whether the
// editor opens and whether the pictures offer to become the cover.
bool HouseDetailDescribesWidget::judgeEditAuth()
{
    return detailrights::coversListing(63, houseData.storeid, houseData.userphone);
}

void HouseDetailDescribesWidget::editClick()
{
    // Checked here and not only at the button, since the prompts and a click on the stand-by
    // picture lead here as well.
    if (!judgeEditAuth()) {
        showWarning(QStringLiteral("您没有权限修改该房源描述，如需操作请联系管理员！"));
        return;
    }
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(912, 612);
    popup->showWidget(QStringLiteral("房源描述编辑"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *editor = new HouseDetailDescribeEditWidget(houseData.types != 0 ? 1 : 0, this);
    popup->insertContent(0, editor);
    popup->show();
    editor->setHouseData(houseData);
    // The popup is closed before refreshData goes out, so a reload started by that signal does not
    // run behind an open editor.
    connect(editor, &HouseDetailDescribeEditWidget::editSuccess, this, [this, popup] {
        popup->closeWidget();
        emit refreshData();
    });
}

void HouseDetailDescribesWidget::noDataClick(const QString &txt)
{
    if (txt == QString::fromUtf8(kAddText))
        editClick();
}

// The index counts the tiles shown. Leaving out pictures without an address, as setHouseData does,
// keeps it in step with urls: with addresses at 0 and 2, index 1 opens the picture at 2.
void HouseDetailDescribesWidget::showBigPhoto(int index)
{
    QStringList urls;
    for (const PictureItem &picture : qAsConst(houseData.describespicture)) {
        if (!picture.url.isEmpty())
            urls << picture.url;
    }
    if (urls.isEmpty()) {
        editClick();
        return;
    }
    PhotoShowWidget::showPhotos(urls, index);
}

void HouseDetailDescribesWidget::seeQuanJin()
{
    if (houseData.quanjing.isEmpty())
        return;
    // An agent types the address: only a web page goes to the browser, never
    // a local file or another program's scheme.
    MyWeb::openExternally(QUrl(houseData.quanjing, QUrl::TolerantMode));
}

// Sends the whole picture list again with one entry marked as the cover. For three pictures and
// index 1 the flags are false, true, false, which also clears the former cover.
void HouseDetailDescribesWidget::corverPhoto(int index)
{
    QList<QVariantMap> list;
    for (int i = 0; i < houseData.describespicture.size(); ++i) {
        list << QVariantMap{{QStringLiteral("url"), houseData.describespicture.at(i).url},
                            {QStringLiteral("frist"), i == index}};
    }
    BaseSqlObject json;
    const QString text = json.mapVectorToJson(list);
    auto *request = FormSender(this).once().coverOn(nullptr).post(api::app_housebookeditdes,
                                                                  FormBody()
                                                                      .add(QStringLiteral("types"), houseData.types)
                                                                      .add(QStringLiteral("id"), houseData.id)
                                                                      .add(QStringLiteral("describespicture"), text));
    if (!request)
        return;
    // The page stays covered until the local store has the new cover too.
    QPointer<QProgressIndicator> overlay = describesOverlay(this);
    // Holds the overlay by value, so it can be called from the failed request or from the later
    // sync, whichever ends the work, and does nothing once the overlay is gone.
    auto stop = [overlay] {
        if (overlay)
            overlay->stopAnimation();
    };
    connect(request, &NetRequestObjecet::loadFail, this, stop);
    // The server's acceptance is only the first half. The listings are then downloaded again, and
    // refreshData follows when that ends with type 1, so the owner is not told to reload before
    // the new cover is stored.
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, stop] {
        auto *sync = new BaseSqlObject(this);
        connect(sync, &BaseSqlObject::loadDataFinish, this, [this, stop, sync](int type) {
            stop();
            sync->deleteLater();
            if (type == 1)
                emit refreshData();
        });
        sync->download_house(true, false);
    });
}

void HouseDetailDescribesWidget::showHouseMap()
{
    estatemapwindow::open(houseData);
}

// Opens page 1, the evaluations, or page 2, the history, and builds it on first use. Another
// number leaves both buttons grey and the page shown unchanged.
void HouseDetailDescribesWidget::setSidePage(int page)
{
    const QString off = QStringLiteral("QPushButton{color: rgb(140, 140, 140);border:0px;border-bottom:3px solid white;"
                                       "font:13px \"微软雅黑\";}");
    const QString on = QStringLiteral("QPushButton{color: rgb(12, 145, 235);border:0px;border-bottom:3px solid "
                                      "rgb(12, 145, 235);font:13px \"微软雅黑\";}");
    ui->btn_1->setStyleSheet(page == 1 ? on : off);
    ui->btn_2->setStyleSheet(page == 2 ? on : off);
    QWidget *shown = nullptr;
    if (page == 1) {
        if (!evaluatePage) {
            evaluatePage = new HouseBookDescribeEvaluateWidget(this);
            if (houseData.id.isValid())
                evaluatePage->setHouseId(houseData.id, mayEvaluate());
        }
        shown = evaluatePage;
    } else if (page == 2) {
        if (!historyPage) {
            historyPage = createModifyHistoryPage(this);
            if (houseData.id.isValid())
                loadModifyHistory(historyPage, houseData.id, 1);
        }
        shown = historyPage;
    }
    if (!shown)
        return;
    // indexOf gives -1 for a page the stack does not hold yet, so each page is added once however
    // often its button is pressed.
    if (ui->stackedWidget->indexOf(shown) < 0)
        ui->stackedWidget->addWidget(shown);
    ui->stackedWidget->setCurrentWidget(shown);
}

// ---- Publishing ----

void HouseDetailDescribesWidget::downloadTongBuData()
{
    if (!houseData.id.isValid())
        return;
    QPointer<QProgressIndicator> overlay = describesOverlay(this);
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadFail, this, [this, request](int code) {
        showRequestFailureOn(this, requestFailureReason(code, request->lastMessage()));
    });
    // Taken now, because houseData may hold another listing when the reply is handled.
    const RecordId shownId = houseData.id;
    connect(request, &NetRequestObjecet::loadFinish, this, [overlay, request] {
        if (overlay)
            overlay->stopAnimation();
        // Deletion waits for the event loop, so other handlers of the same request that still read
        // it, such as the failure text above, are not left with a dead pointer.
        request->deleteLater();
    });
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, shownId](const QJsonValue &value) {
        // A late reply for a listing no longer shown changes nothing.
        if (shownId == houseData.id)
            dealTongBuData(value);
    });
    request->download(api::app_gethousebooktongbu, FormBody().add(QStringLiteral("id"), houseData.id));
}

void HouseDetailDescribesWidget::dealTongBuData(const QJsonValue &value)
{
    // Four flags: one that is no flag is told and the boxes stay as they were.
    const QJsonObject o = value.toObject();
    // A key that is left out or null passes; any other value has to read as a flag. One that does
    // not rejects the whole answer, so the four boxes are never filled from half of it.
    bool fits = value.isObject();
    for (const char *key : {"weidian", "weiguanwang", "kanfangji", "anxuan"}) {
        const QJsonValue given = o.value(QLatin1String(key));
        bool set = false;
        fits = fits && (given.isUndefined() || given.isNull() || jsonfields::readFlag(given, &set));
    }
    if (!channels->take(fits))
        return;
    ui->checkBox_microStore->setChecked(jsonfields::flag(o.value(QStringLiteral("weidian"))));
    ui->checkBox_microWebsite->setChecked(jsonfields::flag(o.value(QStringLiteral("weiguanwang"))));
    ui->checkBox_watchMachine->setChecked(jsonfields::flag(o.value(QStringLiteral("kanfangji"))));
    ui->checkBox_anxuan->setChecked(jsonfields::flag(o.value(QStringLiteral("anxuan"))));
}

// The order of the steps matters: undo the click, make sure the state is known, check right 62,
// ask for the contact if needed, then push.
void HouseDetailDescribesWidget::submitCheck(int type)
{
    QCheckBox *box = channelBox(type);
    if (!box || !houseData.id.isValid())
        return;
    // Every box shows the server's state: the click is undone here and the
    // box changes only when the server has accepted the change.
    box->setChecked(!box->isChecked());
    // The server turns a channel over: pushed on a state it did not give,
    // the click turns off what the user meant to turn on. Ask for it again.
    if (!channels->isOpen()) {
        showWarning(QStringLiteral("推送状态读取失败，请稍后重试！"));
        downloadTongBuData();
        return;
    }
    const detailrights::Viewer v = detailrights::viewer();
    if (!detailrights::coversListing(62, houseData.storeid, houseData.userphone)) {
        showWarning(QStringLiteral("您没有权限推送该房源，如需操作请联系管理员！"));
        return;
    }
    // The click has been undone, so an unticked box here means the user is turning the website on.
    // Turning it off, or pushing one's own listing, needs no question about the contact.
    if (type == 2 && houseData.userphone != v.phone && !ui->checkBox_microWebsite->isChecked()) {
        auto *ask = new AlertWidget(nullptr);
        ask->setPlainMessage();
        ask->setSureText(QStringLiteral("发布人<%1>").arg(houseData.author));
        ask->setCancelText(QStringLiteral("自己<%1>").arg(v.name));
        // The answer becomes faburen: 1 for the listing's publisher, 0 for the user who pushes.
        // The request goes out only from these two signals.
        connect(ask, &AlertWidget::sureClick, this, [this] { pushHouse(2, 1); });
        connect(ask, &AlertWidget::cancleClick, this, [this] { pushHouse(2, 0); });
        ask->showMessage(QStringLiteral("选择客户查看该房源时显示的联系人?"), 2, 1);
        return;
    }
    pushHouse(type, -1);
}

// A faburen of -1 stands for no choice made, and the field is then left out of the request.
void HouseDetailDescribesWidget::pushHouse(int type, int faburen)
{
    FormBody body;
    body.add(QStringLiteral("id"), houseData.id).add(QStringLiteral("type"), type);
    if (faburen != -1)
        body.add(QStringLiteral("faburen"), faburen);
    // The server turns a channel over once per request: a second press while
    // one is out would turn it back.
    auto *request = FormSender(this).once().post(api::app_housebooktongbu, body);
    if (!request)
        return;
    const RecordId shownId = houseData.id;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, type, shownId](const QJsonValue &value) {
        // The server turned the channel of the listing the press was for:
        // when the page has moved on, its boxes are another listing's and
        // stay, but the change is still told and other pages still reload.
        if (shownId != houseData.id) {
            showTip(QStringLiteral("操作成功！"));
            tellSiteListingsChanged();
            return;
        }
        // The box still shows the state from before the press, so turning it over now matches what
        // the server did.
        QCheckBox *box = channelBox(type);
        box->setChecked(!box->isChecked());
        const QString address = value.isString() ? value.toString() : QString();
        // A preview is offered when the channel has just been turned on and the reply is a
        // non-empty text. Type 3 gets the plain message in every case.
        if (type != 3 && box->isChecked() && !address.isEmpty()) {
            auto *ask = new AlertWidget(nullptr);
            ask->setSureText(QStringLiteral("预览"));
            connect(ask, &AlertWidget::sureClick, this, [this, address] { showTwoCode(address); });
            ask->showMessage(QStringLiteral("推送成功,是否预览房源？"), 2, 1);
        } else {
            showTip(QStringLiteral("操作成功！"));
        }
        tellSiteListingsChanged();
    });
}

// The message carries no data, so receivers learn only that something changed. The sender object
// is made for this one message and released afterwards.
void HouseDetailDescribesWidget::tellSiteListingsChanged()
{
    auto *bus = new LocalSocketServerObject(SiteHouseMsg, this);
    bus->sendMessage(QVariant());
    bus->deleteLater();
}

void HouseDetailDescribesWidget::download_previewPhoto()
{
    // The boxes mirror the server's state, so this can be told without a request. Either of the
    // two channels is enough.
    if (!ui->checkBox_microStore->isChecked() && !ui->checkBox_microWebsite->isChecked()) {
        showTip(QStringLiteral("请先至少推送房源到微店或微官网后再预览！"));
        return;
    }
    QPointer<QProgressIndicator> overlay = describesOverlay(this);
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadFinish, this, [overlay, request] {
        if (overlay)
            overlay->stopAnimation();
        request->deleteLater();
    });
    connect(request, &NetRequestObjecet::loadSuccess, this, [this](const QJsonValue &value) {
        const QString address = value.isString() ? value.toString() : QString();
        if (!address.isEmpty())
            showTwoCode(address);
    });
    request->download(api::app_tongbuview, FormBody().add(QStringLiteral("id"), houseData.id));
}

// The window has no parent and frees itself when closed, so it can stay open after the page is
// gone. Each call opens another one.
void HouseDetailDescribesWidget::showTwoCode(const QString &url)
{
    auto *label = new ImageShowLabel(nullptr);
    label->setObjectName(QStringLiteral("previewCodeWindow"));
    label->setAttribute(Qt::WA_DeleteOnClose);
    label->setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    label->setWindowTitle(QStringLiteral("小程序房源预览二维码"));
    label->resize(400, 400);
    label->setScaledSize(400, 400);
    label->cachePath(1, true);
    label->setBackgroundImage(url);
    label->show();
}

void HouseDetailDescribesWidget::addAnxuanHouse()
{
    // The portal's listing form belongs to the push app's family. Once the
    // portal took the listing the box shows it, so a second click tells
    // where to withdraw it instead of offering the same listing again.
    QPointer<HouseDetailDescribesWidget> self(this);
    const RecordId id = houseData.id;
    // The callback can come after the page was closed or moved on, hence the guarded pointer and
    // the id test. Ticking the box this way does not emit clicked, so the handler that reopens the
    // form stays quiet. A false result means no form was opened, and the tip says so.
    if (!openPortalListingForm(this, id, [self, id] {
            if (self && self->houseData.id == id)
                self->ui->checkBox_anxuan->setChecked(true);
        }))
        showTip(QStringLiteral("58安选暂未开放，敬请期待！"));
}
