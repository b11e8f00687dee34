#include "HouseDetailDescribesWidget.h"
#include "widgets/kit/FormSender.h"

#include "DetailPlaceholders.h"
#include "DetailRights.h"
#include "HouseBookDescribeEvaluateWidget.h"
#include "apphost/PortalOpeners.h"
#include "widgets/media/HouseDescribePhotoViews.h"
#include "HouseDetailDescribeEditWidget.h"
#include "widgets/tags/TagChipRow.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "core/NetRequestObjecet.h"
#include "widgets/kit/LatestRequest.h"
#include "widgets/kit/LoadGate.h"
#include "storage/BaseSqlObject.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/CommonAddWidget.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/web/MyWeb.h"
#include "widgets/web/MyWebWidget.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/media/PhotoShowWidget.h"
#include "widgets/kit/QProgressIndicator.h"
#include "widgets/media/ShowAdsWidget.h"

#include <QCheckBox>
#include <QDesktopServices>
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

const char kAddText[] = "点击添加>";

QCheckBox *channelCheckBox(const QString &text, const char *name, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setCursor(Qt::PointingHandCursor);
    box->setStyleSheet(QStringLiteral("QCheckBox::indicator{width:16px;height:16px;}"
                                      "QCheckBox::indicator:unchecked{image:url(:/res/uncheck.png);}"
                                      "QCheckBox::indicator:unchecked:hover{image:url(:/res/check_hover.png);}"
                                      "QCheckBox::indicator:checked{image:url(:/res/check.png);}"));
    return box;
}

QPointer<QProgressIndicator> describesOverlay(QWidget *page)
{
    return QProgressIndicator::showWaitOverlay(page, true, QString());
}

} // namespace

HouseDetailDescribesWidget::HouseDetailDescribesWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HouseDetailDescribesWidget"));
    setWindowTitle(QStringLiteral("Form"));
    // The channels' state of the listing shown, read before any push.
    channels = new LoadGate(this);
    setStyleSheet(QStringLiteral("QWidget{font-family:\"微软雅黑\";}"));
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);

    auto *leftWidget = new QWidget(this);
    leftWidget->setObjectName(QStringLiteral("leftWidget"));
    leftWidget->setAttribute(Qt::WA_StyledBackground);
    leftWidget->setStyleSheet(QStringLiteral("QWidget#leftWidget{background-color: rgb(249, 252, 252);"
                                             "border-right:1px solid rgb(221, 221, 221);}"));
    auto *leftLayout = new QVBoxLayout(leftWidget);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto *scrollArea = new QScrollArea(leftWidget);
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scrollArea);
    content->setObjectName(QStringLiteral("scrollContent"));
    content->setStyleSheet(QStringLiteral("QWidget#scrollContent{background-color: rgb(249, 252, 252);}"));
    auto *rows = new QVBoxLayout(content);
    rows->setContentsMargins(15, 5, 15, 10);
    scrollArea->setWidget(content);
    leftLayout->addWidget(scrollArea, 1);

    // Publishing row.
    auto *widget_8 = new QWidget(content);
    widget_8->setMinimumHeight(40);
    auto *publish = new QHBoxLayout(widget_8);
    publish->setContentsMargins(0, 0, 0, 0);
    pushButton_twoCode_title = new QPushButton(QStringLiteral("房源预览"), widget_8);
    pushButton_twoCode_title->setObjectName(QStringLiteral("pushButton_twoCode_title"));
    pushButton_twoCode_title->setCursor(Qt::PointingHandCursor);
    pushButton_twoCode_title->setStyleSheet(QStringLiteral("border:0px;color: rgb(12, 145, 235);"));
    pushButton_twoCode = new QPushButton(widget_8);
    pushButton_twoCode->setObjectName(QStringLiteral("pushButton_twoCode"));
    pushButton_twoCode->setMaximumWidth(20);
    pushButton_twoCode->setIcon(QIcon(QStringLiteral(":/res/twocode.png")));
    pushButton_twoCode->setCursor(Qt::PointingHandCursor);
    pushButton_twoCode->setStyleSheet(QStringLiteral("border:0px;"));
    publish->addWidget(pushButton_twoCode_title);
    publish->addWidget(pushButton_twoCode);
    publish->addStretch();
    publish->addWidget(new QLabel(QStringLiteral("推送："), widget_8));
    checkBox_anxuan = channelCheckBox(QStringLiteral("58安选"), "checkBox_anxuan", widget_8);
    checkBox_microStore = channelCheckBox(QStringLiteral("微店"), "checkBox_microStore", widget_8);
    checkBox_microWebsite = channelCheckBox(QStringLiteral("微官网"), "checkBox_microWebsite", widget_8);
    checkBox_watchMachine = channelCheckBox(QStringLiteral("看房机"), "checkBox_watchMachine", widget_8);
    for (QCheckBox *b : {checkBox_anxuan, checkBox_microStore, checkBox_microWebsite, checkBox_watchMachine})
        publish->addWidget(b);
    rows->addWidget(widget_8);

    auto line = [content] {
        auto *l = new QFrame(content);
        l->setFixedHeight(1);
        l->setStyleSheet(QStringLiteral("background-color: rgb(182, 182, 182);"));
        return l;
    };
    rows->addWidget(line());

    auto *nameRow = new QHBoxLayout;
    label_name = new QLabel(QStringLiteral("房源名"), content);
    label_name->setObjectName(QStringLiteral("label_name"));
    label_name->setTextFormat(Qt::PlainText);
    label_name->setStyleSheet(QStringLiteral("font-size:15px;font-weight:800;"));
    pushButton_edit = new QPushButton(QIcon(QStringLiteral(":/res/bj.png")), QStringLiteral("编辑"), content);
    pushButton_edit->setObjectName(QStringLiteral("pushButton_edit"));
    pushButton_edit->setFlat(true);
    pushButton_edit->setCursor(Qt::PointingHandCursor);
    pushButton_edit->setStyleSheet(QStringLiteral("border:0px;color: rgb(12, 145, 235);"));
    nameRow->addWidget(label_name, 1);
    nameRow->addWidget(pushButton_edit);
    rows->addLayout(nameRow);

    auto *addressRow = new QHBoxLayout;
    label_address = new QLabel(QStringLiteral("地址："), content);
    label_address->setObjectName(QStringLiteral("label_address"));
    label_address->setTextFormat(Qt::PlainText);
    pushButton_map = new QPushButton(content);
    pushButton_map->setObjectName(QStringLiteral("pushButton_map"));
    pushButton_map->setFixedSize(16, 16);
    pushButton_map->setCursor(Qt::PointingHandCursor);
    pushButton_map->setStyleSheet(QStringLiteral("border-image:url(:/res/icon_map.png);"));
    addressRow->addWidget(label_address);
    addressRow->addWidget(pushButton_map);
    addressRow->addStretch();
    rows->addLayout(addressRow);

    auto *priceRow = new QHBoxLayout;
    label_price = new QLabel(QStringLiteral("0万"), content);
    label_price->setObjectName(QStringLiteral("label_price"));
    label_price->setStyleSheet(QStringLiteral("color: rgb(255, 60, 60);font-size:18px;"));
    label_huType = new QLabel(QStringLiteral("0室0厅0卫"), content);
    label_huType->setObjectName(QStringLiteral("label_huType"));
    label_size = new QLabel(QStringLiteral("0㎡"), content);
    label_size->setObjectName(QStringLiteral("label_size"));
    priceRow->addWidget(label_price);
    priceRow->addSpacing(20);
    priceRow->addWidget(label_huType);
    priceRow->addSpacing(20);
    priceRow->addWidget(label_size);
    priceRow->addStretch();
    rows->addLayout(priceRow);

    auto *gridLayout = new QGridLayout;
    static const char *const factTexts[] = {"编号：", "发布人：", "类型：", "朝向：", "装修：",
                                            "楼层：", "产证：", "房产证：", "价格：", "单价："};
    for (int i = 0; i < 10; ++i) {
        contentLabels[i] = new OmitLabel(content);
        contentLabels[i]->setObjectName(QStringLiteral("contentLabel_%1").arg(i + 1));
        contentLabels[i]->setTextFormat(Qt::PlainText);
        contentLabels[i]->setText(QString::fromUtf8(factTexts[i]));
        contentLabels[i]->setStyleSheet(QStringLiteral("color: rgb(60, 60, 60);font-size:13px;"));
        gridLayout->addWidget(contentLabels[i], i / 2, i % 2);
    }
    gridLayout->setColumnStretch(0, 1);
    gridLayout->setColumnStretch(1, 1);
    rows->addLayout(gridLayout);

    widget_tag = new QWidget(content);
    widget_tag->setObjectName(QStringLiteral("widget_tag"));
    gridLayout_tag = new QGridLayout(widget_tag);
    gridLayout_tag->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(widget_tag);
    rows->addWidget(line());

    auto *label = new QLabel(QStringLiteral("房源介绍"), content);
    label->setStyleSheet(QStringLiteral("font-size:15px;font-weight:bold;"));
    rows->addWidget(label);
    label_describe = new ImageShowLabel(content);
    label_describe->setObjectName(QStringLiteral("label_describe"));
    label_describe->setTextFormat(Qt::PlainText);
    label_describe->setWordWrap(true);
    rows->addWidget(label_describe);
    auto *label_3 = new QLabel(QStringLiteral("房源图片"), content);
    label_3->setStyleSheet(QStringLiteral("font-size:15px;font-weight:bold;"));
    rows->addWidget(label_3);
    widget_photos = new ShowAdsWidget(content);
    widget_photos->setObjectName(QStringLiteral("widget_photos"));
    widget_photos->setMinimumHeight(70);
    rows->addWidget(widget_photos);

    widget_vr = new QWidget(content);
    auto *vrRow = new QHBoxLayout(widget_vr);
    vrRow->addWidget(new QLabel(QStringLiteral("720°全景看房："), widget_vr));
    label_vr = new OmitLabel(widget_vr);
    label_vr->setStyleSheet(QStringLiteral("color: rgb(12, 147, 240);"));
    vrRow->addWidget(label_vr, 1);
    rows->addWidget(widget_vr);
    widget_vr->hide();
    rows->addStretch();

    auto *widget_7 = new QWidget(leftWidget);
    widget_7->setFixedHeight(45);
    auto *turnRow = new QHBoxLayout(widget_7);
    turnRow->addStretch();
    lastPushButton = new QPushButton(QStringLiteral("上一条"), widget_7);
    lastPushButton->setObjectName(QStringLiteral("lastPushButton"));
    nextPushButton = new QPushButton(QStringLiteral("下一条"), widget_7);
    nextPushButton->setObjectName(QStringLiteral("nextPushButton"));
    for (QPushButton *b : {lastPushButton, nextPushButton}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumSize(60, 25);
        b->setStyleSheet(QStringLiteral("border:1px solid rgb(221, 221, 221);border-radius:3px;background:white;"));
        turnRow->addWidget(b);
    }
    leftLayout->addWidget(widget_7);
    columns->addWidget(leftWidget, 525);

    auto *rightWidget = new QWidget(this);
    rightWidget->setObjectName(QStringLiteral("rightWidget"));
    rightWidget->setAttribute(Qt::WA_StyledBackground);
    rightWidget->setStyleSheet(QStringLiteral("QWidget#rightWidget{background-color:white;}"));
    auto *rightLayout = new QVBoxLayout(rightWidget);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    auto *navWidget = new QWidget(rightWidget);
    navWidget->setObjectName(QStringLiteral("navWidget"));
    navWidget->setFixedHeight(40);
    navWidget->setAttribute(Qt::WA_StyledBackground);
    navWidget->setStyleSheet(QStringLiteral("QWidget#navWidget{border-bottom:1px solid rgb(221, 221, 221);}"));
    auto *nav = new QHBoxLayout(navWidget);
    btn_1 = new QPushButton(QStringLiteral("房屋评价"), navWidget);
    btn_1->setObjectName(QStringLiteral("btn_1"));
    btn_2 = new QPushButton(QStringLiteral("修改记录"), navWidget);
    btn_2->setObjectName(QStringLiteral("btn_2"));
    for (QPushButton *b : {btn_1, btn_2}) {
        b->setCursor(Qt::PointingHandCursor);
        nav->addWidget(b);
    }
    nav->addStretch();
    rightLayout->addWidget(navWidget);
    stackedWidget = new QStackedWidget(rightWidget);
    rightLayout->addWidget(stackedWidget, 1);
    columns->addWidget(rightWidget, 325);

    connect(lastPushButton, &QPushButton::clicked, this, &HouseDetailDescribesWidget::lastHouse);
    connect(nextPushButton, &QPushButton::clicked, this, &HouseDetailDescribesWidget::nextHouse);
    connect(pushButton_map, &QPushButton::clicked, this, &HouseDetailDescribesWidget::showHouseMap);
    connect(widget_photos, qOverload<int>(&ShowAdsWidget::click), this, &HouseDetailDescribesWidget::showBigPhoto);
    connect(pushButton_edit, &QPushButton::clicked, this, &HouseDetailDescribesWidget::editClick);
    connect(label_describe, &ImageShowLabel::clickLabel, this, [this] { noDataClick(label_describe->text()); });
    connect(label_vr, &OmitLabel::click, this, [this] {
        seeQuanJin();
        noDataClick(label_vr->text());
    });
    connect(btn_1, &QPushButton::clicked, this, [this] { setSidePage(1); });
    connect(btn_2, &QPushButton::clicked, this, [this] { setSidePage(2); });
    connect(checkBox_microStore, &QCheckBox::clicked, this, [this] { submitCheck(1); });
    connect(checkBox_microWebsite, &QCheckBox::clicked, this, [this] { submitCheck(2); });
    connect(checkBox_watchMachine, &QCheckBox::clicked, this, [this] { submitCheck(3); });
    connect(checkBox_anxuan, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked) {
            checkBox_anxuan->setChecked(false);
            addAnxuanHouse();
        } else {
            checkBox_anxuan->setChecked(true);
            showTip(QStringLiteral("删除安选请前往应用【房源推广】中列表右击删除!"));
        }
    });
    connect(pushButton_twoCode_title, &QPushButton::clicked, this, &HouseDetailDescribesWidget::download_previewPhoto);
    connect(pushButton_twoCode, &QPushButton::clicked, this, &HouseDetailDescribesWidget::download_previewPhoto);
    setSidePage(1);
}

QCheckBox *HouseDetailDescribesWidget::channelBox(int code) const
{
    switch (code) {
    case 0: return checkBox_anxuan;
    case 1: return checkBox_microStore;
    case 2: return checkBox_microWebsite;
    case 3: return checkBox_watchMachine;
    default: return nullptr;
    }
}

QString HouseDetailDescribesWidget::factText(int i) const
{
    return i >= 1 && i <= 10 ? contentLabels[i - 1]->fullText() : QString();
}

void HouseDetailDescribesWidget::hideTurnButtons()
{
    lastPushButton->hide();
    nextPushButton->hide();
}

bool HouseDetailDescribesWidget::mayEvaluate() const
{
    const detailrights::Viewer v = detailrights::viewer();
    return v.manager || detailrights::selected(64) || (!v.phone.isEmpty() && v.phone == houseData.userphone);
}

void HouseDetailDescribesWidget::setHouseData(const HouseMessage_DataSqlTable::HouseMessageData &house)
{
    if (house.id != houseData.id)
        channels->shut();
    houseData = house;
    downloadTongBuData();
    const QStringList parts = house.tongbu.split(QLatin1Char(','));
    checkBox_microStore->setChecked(parts.contains(QStringLiteral("1")));
    checkBox_microWebsite->setChecked(parts.contains(QStringLiteral("2")));
    checkBox_watchMachine->setChecked(parts.contains(QStringLiteral("3")));

    label_name->setText(house.title);
    label_address->setText(QStringLiteral("地址：") + house.district + house.area + house.address);
    const bool sale = house.types == 0;
    label_price->setText(QStringLiteral("%1%2").arg(QString::number(house.price, 'g'),
                                                    sale ? QStringLiteral("万") : house.zuunit));
    if (house.room <= 0 && house.hall <= 0 && house.huxingwei <= 0)
        label_huType->setText(QStringLiteral("户型：%1").arg(house.hutype));
    else
        label_huType->setText(QStringLiteral("户型：%1室%2厅%3卫").arg(house.room).arg(house.hall).arg(house.huxingwei));
    label_size->setText(QStringLiteral("%1㎡").arg(QString::number(house.builtuparea, 'g')));

    QStringList facts;
    facts << QStringLiteral("房源编号：%1").arg(house.id)
          << (house.userphone.isEmpty() ? QStringLiteral("录入人：暂无")
                                        : QStringLiteral("录入人：%1-%2").arg(house.author, house.storename))
          << QStringLiteral("类型：%1").arg(house.housetype) << QStringLiteral("朝向：%1").arg(house.toward)
          << QStringLiteral("装修：%1").arg(house.renovation)
          << QStringLiteral("楼层：%1/%2").arg(house.floors).arg(house.allfloors);
    if (sale) {
        facts << QStringLiteral("产权：%1").arg(house.propertyquan) << QStringLiteral("房产证：%1").arg(house.property)
              << QStringLiteral("价格：%1万").arg(QString::number(house.price, 'g'))
              << QStringLiteral("单价：%1元/㎡").arg(house.unitprice);
    } else {
        facts << QStringLiteral("租房方式：%1").arg(house.rentway) << QStringLiteral("付款方式：%1").arg(house.payway)
              << QStringLiteral("租金：%1%2").arg(QString::number(house.price, 'g'), house.zuunit)
              << QStringLiteral("配套：%1").arg(house.peitao);
    }
    for (int i = 0; i < 10; ++i)
        contentLabels[i]->setOmitText(facts.at(i), QString());

    showHouseTag(house.tags);

    if (house.describes.isEmpty()) {
        label_describe->setText(QString::fromUtf8(kAddText));
        label_describe->setStyleSheet(QStringLiteral("color: rgb(12, 147, 240);"));
        label_describe->setCursor(Qt::PointingHandCursor);
    } else {
        label_describe->setText(house.describes);
        label_describe->setStyleSheet(QString());
        label_describe->setCursor(Qt::ArrowCursor);
    }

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
        if (pictures.at(i).url.isEmpty())
            continue;
        auto *item = new HouseDescribeItemListView(widget_photos);
        item->coverSettable = editable;
        item->setPhoto(pictures.at(i).url, 90, 60);
        item->setCoverShown(pictures.at(i).frist);
        connect(item, &HouseDescribeItemListView::coverSetClick, this, [this, i] { corverPhoto(i); });
        photoItems << item;
    }
    widget_photos->setItemSpacing(10);
    widget_photos->setAds(photoItems, 5, 2);

    label_vr->setOmitText(house.quanjing.isEmpty() ? QString::fromUtf8(kAddText) : house.quanjing, QString());

    if (evaluatePage)
        evaluatePage->setHouseId(house.id, mayEvaluate());
    if (historyPage)
        loadModifyHistory(historyPage, house.id, 1);
}

void HouseDetailDescribesWidget::showHouseTag(const QStringList &houseTagList)
{
    if (!tagRow)
        tagRow = new TagChipRow(gridLayout_tag, this, this);
    tagRow->setTags(houseTagList);
    tagLabels = tagRow->chips();
    const int n = houseTagList.size();
    widget_tag->setMaximumHeight(25 * ((n + 4) / 5) + 5);
}

bool HouseDetailDescribesWidget::judgeEditAuth()
{
    return detailrights::coversListing(63, houseData.storeid, houseData.userphone);
}

void HouseDetailDescribesWidget::editClick()
{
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
    if (!houseData.quanjing.isEmpty())
        QDesktopServices::openUrl(QUrl(houseData.quanjing, QUrl::TolerantMode));
}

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
    auto stop = [overlay] {
        if (overlay)
            overlay->stopAnimation();
    };
    connect(request, &NetRequestObjecet::loadFail, this, stop);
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

QString HouseDetailDescribesWidget::buildingTree(const QVariantMap &estate)
{
    if (estate.isEmpty())
        return QString();
    QJsonArray children;
    const QJsonArray buildings = QJsonDocument::fromJson(estate.value(QStringLiteral("building")).toString().toUtf8()).array();
    for (const QJsonValue &b : buildings) {
        if (!b.isObject())
            continue;
        const QJsonObject o = b.toObject();
        children.append(QJsonObject{{"id", o.value(QStringLiteral("id"))},
                                    {"name", o.value(QStringLiteral("name"))},
                                    {"building", o.value(QStringLiteral("name"))},
                                    {"unit", o.value(QStringLiteral("unit"))},
                                    {"children", o.value(QStringLiteral("danyuan")).isArray()
                                                     ? o.value(QStringLiteral("danyuan")) : QJsonArray()}});
    }
    const QJsonObject tree{{"id", estate.value(QStringLiteral("id")).toInt()},
                           {"name", estate.value(QStringLiteral("name")).toString()},
                           {"children", children}};
    return QString::fromUtf8(QJsonDocument(tree).toJson(QJsonDocument::Compact));
}

QString HouseDetailDescribesWidget::mapScript(const QString &treeJson)
{
    // The tree goes to the page as a JSON literal, never spliced into a
    // quoted string: whatever a name holds, it stays data.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(treeJson.toUtf8(), &error);
    QString literal = QStringLiteral("null");
    if (error.error == QJsonParseError::NoError && !document.isNull()) {
        literal = QString::fromUtf8(document.toJson(QJsonDocument::Compact));
        literal.replace(QChar(0x2028), QLatin1String("\\u2028"));
        literal.replace(QChar(0x2029), QLatin1String("\\u2029"));
        literal.replace(QLatin1String("</"), QLatin1String("<\\/"));
    }
    return QStringLiteral("setData(%1)").arg(literal);
}

void HouseDetailDescribesWidget::showHouseMap()
{
    auto *window = new MyWebWidget(nullptr);
    window->show();
    CommunityMessage_DataSqlTable estates;
    const QVariantMap estate = estates.getCommunity(houseData.mycommunityid);
    QPointer<MyWebWidget> guard(window);
    connect(window->webView(), &QWebView::loadFinished, window, [guard, estate](bool) {
        if (guard)
            guard->runJsFunction(mapScript(buildingTree(estate)));
    });
    const detailrights::Viewer v = detailrights::viewer();
    QString lng = estate.value(QStringLiteral("lng")).toString();
    QString lat = estate.value(QStringLiteral("lat")).toString();
    if (lng.isEmpty())
        lng = v.citylng;
    if (lat.isEmpty())
        lat = v.citylat;
    QUrl url(pageRootUrl + QStringLiteral("map/residence.html"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("lng"), lng);
    query.addQueryItem(QStringLiteral("lat"), lat);
    url.setQuery(query);
    window->loadUrl(url.toString(QUrl::FullyEncoded));
    window->setTitle(QStringLiteral("%1-%2-%3-%4").arg(houseData.district, houseData.area, houseData.address,
                                                        houseData.name));
}

void HouseDetailDescribesWidget::setSidePage(int page)
{
    const QString off = QStringLiteral("QPushButton{color: rgb(140, 140, 140);border:0px;border-bottom:3px solid white;"
                                       "font:13px \"微软雅黑\";}");
    const QString on = QStringLiteral("QPushButton{color: rgb(12, 145, 235);border:0px;border-bottom:3px solid "
                                      "rgb(12, 145, 235);font:13px \"微软雅黑\";}");
    btn_1->setStyleSheet(page == 1 ? on : off);
    btn_2->setStyleSheet(page == 2 ? on : off);
    QWidget *shown = nullptr;
    if (page == 1) {
        if (!evaluatePage) {
            evaluatePage = new HouseBookDescribeEvaluateWidget(this);
            if (houseData.id > 0)
                evaluatePage->setHouseId(houseData.id, mayEvaluate());
        }
        shown = evaluatePage;
    } else if (page == 2) {
        if (!historyPage) {
            historyPage = createModifyHistoryPage(this);
            if (houseData.id > 0)
                loadModifyHistory(historyPage, houseData.id, 1);
        }
        shown = historyPage;
    }
    if (!shown)
        return;
    if (stackedWidget->indexOf(shown) < 0)
        stackedWidget->addWidget(shown);
    stackedWidget->setCurrentWidget(shown);
}

// ---- Publishing ----

void HouseDetailDescribesWidget::downloadTongBuData()
{
    if (houseData.id < 1)
        return;
    QPointer<QProgressIndicator> overlay = describesOverlay(this);
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadFail, this, [this, request](int code) {
        showRequestFailureOn(this, requestFailureReason(code, request->lastMessage()));
    });
    const int shownId = houseData.id;
    connect(request, &NetRequestObjecet::loadFinish, this, [overlay, request] {
        if (overlay)
            overlay->stopAnimation();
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
    // Four flags: anything else is told and the boxes stay as they were.
    const QJsonObject o = value.toObject();
    bool fits = value.isObject();
    for (const char *key : {"weidian", "weiguanwang", "kanfangji", "anxuan"}) {
        const QJsonValue flag = o.value(QLatin1String(key));
        fits = fits && (flag.isBool() || flag.isUndefined() || flag.isNull());
    }
    if (!channels->take(fits))
        return;
    checkBox_microStore->setChecked(o.value(QStringLiteral("weidian")).toBool());
    checkBox_microWebsite->setChecked(o.value(QStringLiteral("weiguanwang")).toBool());
    checkBox_watchMachine->setChecked(o.value(QStringLiteral("kanfangji")).toBool());
    checkBox_anxuan->setChecked(o.value(QStringLiteral("anxuan")).toBool());
}

void HouseDetailDescribesWidget::submitCheck(int type)
{
    QCheckBox *box = channelBox(type);
    if (!box || houseData.id < 1)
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
    if (type == 2 && houseData.userphone != v.phone && !checkBox_microWebsite->isChecked()) {
        auto *ask = new AlertWidget(nullptr);
        ask->setPlainMessage();
        ask->setSureText(QStringLiteral("发布人<%1>").arg(houseData.author));
        ask->setCancelText(QStringLiteral("自己<%1>").arg(v.name));
        connect(ask, &AlertWidget::sureClick, this, [this] { pushHouse(2, 1); });
        connect(ask, &AlertWidget::cancleClick, this, [this] { pushHouse(2, 0); });
        ask->showMessage(QStringLiteral("选择客户查看该房源时显示的联系人?"), 2, 1);
        return;
    }
    pushHouse(type, -1);
}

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
    const int shownId = houseData.id;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, type, shownId](const QJsonValue &value) {
        if (shownId != houseData.id)
            return;
        QCheckBox *box = channelBox(type);
        box->setChecked(!box->isChecked());
        const QString address = value.isString() ? value.toString() : QString();
        if (type != 3 && box->isChecked() && !address.isEmpty()) {
            auto *ask = new AlertWidget(nullptr);
            ask->setSureText(QStringLiteral("预览"));
            connect(ask, &AlertWidget::sureClick, this, [this, address] { showTwoCode(address); });
            ask->showMessage(QStringLiteral("推送成功,是否预览房源？"), 2, 1);
        } else {
            showTip(QStringLiteral("操作成功！"));
        }
        auto *bus = new LocalSocketServerObject(SiteHouseMsg, this);
        bus->sendMessage(QVariant());
        bus->deleteLater();
    });
}

void HouseDetailDescribesWidget::download_previewPhoto()
{
    if (!checkBox_microStore->isChecked() && !checkBox_microWebsite->isChecked()) {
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
    // The portal's listing form belongs to the push app's family.
    if (!openPortalListingForm(this, houseData.id))
        showTip(QStringLiteral("58安选暂未开放，敬请期待！"));
}
