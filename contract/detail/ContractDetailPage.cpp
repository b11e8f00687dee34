/*
 * Shows one sale or rent contract: its figures, parties and status stamp on the left, its history
 * tabs on the right, and a menu of actions while it is open. showContract sets the id and requests
 * the detail; only a reply that passes the shape checks replaces detailMap, from which the menu,
 * the tabs and the labels are then refreshed. A failed load puts the id back to the contract still
 * shown. Marks and edits end in a new load of the detail, while a deletion is only announced by
 * signals. The tab pages are created when first opened and brought up to date with each new
 * detail.
 */
#include "contract/detail/ContractDetailPage.h"
#include "core/ReplyShape.h"

#include "contract/AddContractWidget.h"
#include "contract/AddRentHouseContractWidget.h"
#include "contract/ContractRights.h"
#include "contract/ContractStepHistoryWidget.h"
#include "contract/detail/ContractGetMoneyHistoryWidget.h"
#include "widgets/keyboard/TileKeys.h"
#include "widgets/tags/TagChipRow.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/JsonFields.h"
#include "core/GlobalHelpers.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/requests/FormSender.h"
#include "widgets/listing/HouseBookDetailFollowHistoryWidget.h"
#include "widgets/listing/HouseBookDetailModifyHistoryWidget.h"
#include "widgets/listing/HouseDetailOpener.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// One figure of the detail: its key, its caption and its place in the grid.
struct ContractField
{
    // Looked up in detailMap by showDetail; a key the reply lacks leaves the caption with nothing
    // after it.
    const char *key;
    // UTF-8 text with a single %1 for the value. buildForm fills it with an empty text, so the
    // captions stand before any contract is loaded.
    const char *format;
    int row;
    int column;
};

// The white border is as thick as the blue one of the chosen style, so a button keeps its height
// and its text does not jump when the choice moves.
const char detailTabPlainStyle[] = "color: rgb(140, 140, 140);border: 3px solid white;border-left: 0px;border-top: 0px;"
                             "border-right: 0px;border-radius:0px;font:14px \"微软雅黑\";";
const char detailTabChosenStyle[] = "color: rgb(12, 145, 235);border: 3px solid rgb(12, 145, 235);border-left: 0px;"
                              "border-top: 0px;border-right: 0px;border-radius:0px;font:14px \"微软雅黑\";";

// Menu entries by index; "删除" follows for managers only.
enum DetailMenuEntry { MenuCaption = 0, MenuEdit, MenuTerminate, MenuVoid, MenuComplete, MenuDelete };

// A detail value as text: texts as they are, numbers as a person writes
// them, anything else (a list, an object, null) as nothing.
QString detailText(const QVariantMap &map, const QString &key)
{
    return jsonfields::text(map.value(key));
}

QLabel *detailPlainLabel(QWidget *parent, const QString &name, const QString &style)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // The texts put here come from the server, and a "<" in a name or a shop must show as typed
    // instead of starting markup.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

QFrame *detailPageLine(QWidget *parent, const QString &name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: rgb(200,200,200);border:0px;"));
    return line;
}

QPushButton *detailPagerButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setMaximumHeight(25);
    button->setMinimumWidth(70);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "border:1px solid rgb(221,221,221);color:rgb(58,59,51);border-radius:3px;"));
    return button;
}

// The figures of a sale contract.
const ContractField *saleFields(int &count)
{
    // The table is static, so the returned pointer stays valid after the call. Both buildForm and
    // showDetail walk it, and a label is matched to its entry by index alone. The entries fill
    // rows 0 to 7; the related listing is placed in row 8, so a new entry must not take row 8,
    // column 0.
    static const ContractField fields[] = {
        {"contractno", "合同编号：%1", 0, 0},     {"districtname", "区域：%1", 0, 1},
        {"uses", "房屋用途：%1", 1, 0},           {"builtuparea", "产证面积：%1㎡", 1, 1},
        {"propertytime", "产证日期：%1", 2, 0},   {"houseaddress", "产证地址：%1", 2, 1},
        {"price", "成交价格：%1万", 3, 0},        {"guohutime", "过户日期：%1", 3, 1},
        {"heprice", "核价：%1万", 4, 0},          {"fukuantype", "付款方式：%1", 4, 1},
        {"paydkvalue", "贷款金额：%1万", 5, 0},   {"daikanfei", "贷款服务费：%1元", 5, 1},
        {"selleryongjin", "甲方中介费：%1元", 6, 0}, {"buyeryongjin", "乙方中介费：%1元", 6, 1},
        {"tuoguanvalue", "首付款：%1万", 7, 0},   {"chanquanzhenghao", "产权证号：%1", 7, 1},
    };
    count = int(sizeof fields / sizeof fields[0]);
    return fields;
}

// In rent contracts "equipment" holds the deposit and "deposit" the
// facilities, whatever the names suggest.
const ContractField *rentFields(int &count)
{
    // Nine entries leave the second cell of row 4 free, and buildForm puts the related listing
    // there. An entry added at row 4, column 1 would lie on top of it.
    static const ContractField fields[] = {
        {"contractno", "合同编号：%1", 0, 0},  {"districtname", "区域：%1", 0, 1},
        {"builtuparea", "房屋面积：%1㎡", 1, 0}, {"uses", "房屋用途：%1", 1, 1},
        {"price", "月租：%1元/月", 2, 0},     {"equipment", "押金：%1元", 2, 1},
        {"fukuantype", "付款方式：%1", 3, 0}, {"deposit", "配套：%1", 3, 1},
        {"endtime", "合同到期：%1", 4, 0},
    };
    count = int(sizeof fields / sizeof fields[0]);
    return fields;
}

} // namespace

ContractDetailPage::ContractDetailPage(ContractKind contractKind, QWidget *parent)
    : QWidget(parent), kind(contractKind)
{
    // Everything below works on widgets that buildForm creates, so it has to come first.
    buildForm();
    fillMenu();
    // Until a detail has said that the contract is open there is nothing the menu could act on;
    // deal_detailData shows it then.
    comboBox_modify->hide();
    // activated comes only from a pick by the user. The handler and fillMenu set the index back to
    // the caption in code, and with currentIndexChanged that would run the handler again.
    connect(comboBox_modify, QOverload<int>::of(&QComboBox::activated), this, &ContractDetailPage::dealChooseOperate);
    connect(contentLabel_house, &OmitLabel::click, this, &ContractDetailPage::houseLinkClick);
    // The listing's link opens it by Space or Return too.
    pressTileByKeys(contentLabel_house, [this] { houseLinkClick(); });
    connect(lastPushButton, &QPushButton::clicked, this, &ContractDetailPage::lastPage);
    connect(nextPushButton, &QPushButton::clicked, this, &ContractDetailPage::nextPage);
    // Opens the first page before a contract is set. A page created while contractId is not valid
    // gets no target, and refreshTabs gives it one when the detail arrives.
    showTab(currentTab);
    for (int i = 0; i < tabButtons.size(); ++i)
        connect(tabButtons.at(i), &QPushButton::clicked, this, [this, i] { showTab(i + 1); });
    connect(label_partyA, &QLabel::linkActivated, this, &ContractDetailPage::getHiddenNumber);
    connect(label_partyB, &QLabel::linkActivated, this, &ContractDetailPage::getHiddenNumber);
}

ContractDetailPage::~ContractDetailPage() = default;

// The order of this list is the order of the buttons, and a tab's number is its index plus 1. The
// same number can therefore mean different tabs: 2 is the steps of a sale but the receipts of a
// lease, which has no steps.
QList<ContractDetailPage::Tab> ContractDetailPage::tabList() const
{
    if (contractkinds::isSale(kind))
        return {Tab::Follow, Tab::Steps, Tab::Receipts, Tab::History};
    return {Tab::Follow, Tab::Receipts, Tab::History};
}

// Gives 3 for a sale and 2 for a lease. Callers should ask here instead of writing the number
// down, as it moves with tabList().
int ContractDetailPage::receiptsTabKind() const
{
    return tabList().indexOf(Tab::Receipts) + 1;
}

// Lays out the page once, with captions but no contract data; showDetail fills in the values each
// time a detail arrives. What differs between the two kinds, such as fields, sizes, object names
// and tabs, is decided here.
void ContractDetailPage::buildForm()
{
    const bool sale = contractkinds::isSale(kind);
    setObjectName(sale ? QStringLiteral("ContractDetailWidget") : QStringLiteral("RentContractDetailWidget"));
    resize(sale ? QSize(920, 585) : QSize(851, 527));
    // A QWidget subclass paints the background of its style sheet only with this attribute. The
    // same holds for the inner widgets that set it.
    setAttribute(Qt::WA_StyledBackground);
    // The object name is used as the selector, so it must be set before this line. With a selector
    // the white background stays on the page itself and does not spread to its children.
    setStyleSheet(QStringLiteral("#%1{background:white;font:13px \"微软雅黑\";}").arg(objectName()));
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);

    leftWidget = new QWidget(this);
    leftWidget->setObjectName(QStringLiteral("leftWidget"));
    leftWidget->setAttribute(Qt::WA_StyledBackground);
    leftWidget->setStyleSheet(QStringLiteral("#leftWidget{border-right:1px solid rgb(221,221,221);}"));
    auto *left = new QVBoxLayout(leftWidget);
    left->setContentsMargins(10, 0, 10, 0);
    left->setSpacing(0);

    // Header: the signing agent.
    auto *header = new QWidget(leftWidget);
    header->setObjectName(QStringLiteral("widget_3"));
    header->setFixedHeight(90);
    // The agent on the left, the signing date and the menu on the right, and
    // between them the room a status stamp takes, so it never hides a text.
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headImage = new ImageShowLabel(header);
    headImage->setObjectName(sale ? QStringLiteral("label_headImage") : QStringLiteral("label_photo"));
    headImage->setFixedSize(60, 60);
    headerRow->addWidget(headImage);
    auto *headerRows = new QVBoxLayout;
    headerRows->setContentsMargins(0, 15, 0, 15);
    auto *firstRow = new QHBoxLayout;
    const QString grey = QStringLiteral("color: rgb(125,125,125);font:%1px \"微软雅黑\";");
    label_name = detailPlainLabel(header, QStringLiteral("label_name"), grey.arg(14));
    label_companyName = detailPlainLabel(header, QStringLiteral("label_companyName"), grey.arg(12));
    firstRow->addWidget(label_name);
    firstRow->addWidget(label_companyName);
    firstRow->addStretch(1);
    auto *secondRow = new QHBoxLayout;
    auto *mobile = new QLabel(header);
    mobile->setObjectName(QStringLiteral("label_4"));
    mobile->setFixedSize(12, 16);
    mobile->setStyleSheet(QStringLiteral("border-image:url(:/res/icon_mobile.png);"));
    label_phone = detailPlainLabel(header, QStringLiteral("label_phone"), grey.arg(13));
    secondRow->addWidget(mobile);
    secondRow->addWidget(label_phone);
    secondRow->addStretch(1);
    headerRows->addLayout(firstRow);
    headerRows->addLayout(secondRow);
    headerRow->addLayout(headerRows);
    headerRow->addStretch(1);
    stampWidget = new QWidget(header);
    stampWidget->setObjectName(QStringLiteral("stampWidget"));
    stampWidget->setAttribute(Qt::WA_StyledBackground);
    // The stamp is only a picture: clicks on it go through to what lies beneath.
    stampWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Half the picture's 179 by 170: as tall as the header allows.
    stampWidget->setFixedSize(90, 85);
    // Hidden, it takes no room in the row. showDetail brings it out for a contract that is no
    // longer open.
    stampWidget->hide();
    headerRow->addWidget(stampWidget);
    headerRow->addStretch(1);
    auto *rightRows = new QVBoxLayout;
    rightRows->setContentsMargins(0, 15, 0, 15);
    comboBox_modify = new CustomComboBox(header);
    comboBox_modify->setObjectName(QStringLiteral("comboBox_modify"));
    comboBox_modify->setMinimumWidth(80);
    comboBox_modify->setStyleSheet(QStringLiteral("QComboBox{color: rgb(12,145,235);border:0px;}"));
    label_signDate = detailPlainLabel(header, QStringLiteral("label_signDate"), grey.arg(13));
    label_signDate->setText(QStringLiteral("签约日期："));
    rightRows->addWidget(comboBox_modify, 0, Qt::AlignRight);
    rightRows->addWidget(label_signDate, 0, Qt::AlignRight);
    headerRow->addLayout(rightRows);
    left->addWidget(header);
    left->addWidget(detailPageLine(leftWidget, QStringLiteral("line")));

    // The figures, the related listing and the tags.
    auto *scroll = new QScrollArea(leftWidget);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the view, so long figures wrap. This is what allows the
    // horizontal bar to be switched off without cutting text.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->verticalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar:vertical{width:4px;}"));
    auto *figures = new QWidget(scroll);
    figures->setObjectName(QStringLiteral("widget_10"));
    figures->setStyleSheet(QStringLiteral("#widget_10{background:white;} QLabel{color: rgb(80,80,80);font:13px \"微软雅黑\";}"));
    auto *figureColumn = new QVBoxLayout(figures);
    figureColumn->setContentsMargins(0, 5, 0, 0);
    figureColumn->setSpacing(0);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    int count = 0;
    const ContractField *fields = sale ? saleFields(count) : rentFields(count);
    for (int i = 0; i < count; ++i) {
        auto *label = new OmitLabel(figures);
        label->setObjectName(QStringLiteral("contentLabel_%1").arg(i + 1));
        label->setWordWrap(true);
        label->setMinimumHeight(30);
        label->setOmitText(QString::fromUtf8(fields[i].format).arg(QString()), QString());
        grid->addWidget(label, fields[i].row, fields[i].column);
        // The position in this list equals the index in the field table; showDetail relies on that
        // to put each value under its own caption.
        fieldLabels.append(label);
    }
    auto *houseWidget = new QWidget(figures);
    houseWidget->setObjectName(QStringLiteral("widget_2"));
    auto *houseRow = new QHBoxLayout(houseWidget);
    houseRow->setContentsMargins(0, 0, 0, 0);
    houseRow->setSpacing(0);
    auto *houseTitle = new QLabel(QStringLiteral("关联房源："), houseWidget);
    houseTitle->setObjectName(sale ? QStringLiteral("contentLabel_house_title") : QStringLiteral("contentLabel_10"));
    houseTitle->setMaximumWidth(65);
    contentLabel_house = new OmitLabel(houseWidget);
    contentLabel_house->setObjectName(QStringLiteral("contentLabel_house"));
    contentLabel_house->setCursor(Qt::PointingHandCursor);
    contentLabel_house->setStyleSheet(QStringLiteral("color: rgb(0,0,255);"));
    houseRow->addWidget(houseTitle);
    houseRow->addWidget(contentLabel_house, 1);
    houseWidget->setMinimumHeight(30);
    // The cell the field table leaves free: row 8 on the left for a sale, row 4 on the right for a
    // lease.
    grid->addWidget(houseWidget, sale ? 8 : 4, sale ? 0 : 1);
    figureColumn->addLayout(grid);
    widget_tag = new QWidget(figures);
    widget_tag->setObjectName(QStringLiteral("widget_tag"));
    gridLayout_tag = new QGridLayout(widget_tag);
    gridLayout_tag->setObjectName(QStringLiteral("gridLayout_tag"));
    gridLayout_tag->setSpacing(5);
    gridLayout_tag->setContentsMargins(0, 0, 0, 10);
    figureColumn->addWidget(widget_tag);
    figureColumn->addStretch(1);
    scroll->setWidget(figures);
    left->addWidget(scroll, 1);
    left->addWidget(detailPageLine(leftWidget, QStringLiteral("line_2")));

    // The parties.
    auto *parties = new QWidget(leftWidget);
    parties->setObjectName(QStringLiteral("widget_4"));
    // Grows with the parties: two owners with links wrap to a second line.
    parties->setMinimumHeight(90);
    parties->setStyleSheet(QStringLiteral("QLabel{color: rgb(60,60,60);font:13px \"微软雅黑\";}"));
    auto *partyColumn = new QVBoxLayout(parties);
    partyColumn->setContentsMargins(0, 5, 0, 5);
    // A lease has a landlord and a tenant, not a seller and a buyer.
    auto *partyTitle =
        new QLabel(contractkinds::isSale(kind) ? QStringLiteral("买卖双方：") : QStringLiteral("租赁双方："), parties);
    partyTitle->setObjectName(QStringLiteral("label_9"));
    partyTitle->setStyleSheet(QStringLiteral("font:bold 14px \"微软雅黑\";"));
    partyColumn->addWidget(partyTitle);
    auto *partyWidget = new QWidget(parties);
    partyWidget->setObjectName(QStringLiteral("partyWidget"));
    auto *partyRows = new QVBoxLayout(partyWidget);
    partyRows->setContentsMargins(0, 0, 0, 0);
    label_partyA = new QLabel(QStringLiteral("甲方(房主)："), partyWidget);
    label_partyA->setObjectName(QStringLiteral("label_partyA"));
    label_partyB = new QLabel(QStringLiteral("乙方(客户)："), partyWidget);
    label_partyB->setObjectName(QStringLiteral("label_partyB"));
    for (QLabel *party : {label_partyA, label_partyB}) {
        // Rich text is needed for the number links, and it is why showParties escapes everything
        // people have typed.
        party->setTextFormat(Qt::RichText);
        party->setWordWrap(true);
        // Links can be clicked, but the text cannot be selected with the mouse.
        party->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        partyRows->addWidget(party);
    }
    partyColumn->addWidget(partyWidget);
    left->addWidget(parties);
    left->addWidget(detailPageLine(leftWidget, QStringLiteral("line_3")));

    // The pager bar.
    auto *pager = new QWidget(leftWidget);
    pager->setObjectName(QStringLiteral("widget_7"));
    pager->setMaximumHeight(50);
    auto *pagerRow = new QHBoxLayout(pager);
    pagerRow->setContentsMargins(0, 10, 0, 10);
    lastPushButton = detailPagerButton(QStringLiteral("上一条"), QStringLiteral("lastPushButton"), pager);
    nextPushButton = detailPagerButton(QStringLiteral("下一条"), QStringLiteral("nextPushButton"), pager);
    pagerRow->addStretch(1);
    pagerRow->addWidget(lastPushButton);
    pagerRow->addWidget(nextPushButton);
    pagerRow->addStretch(1);
    left->addWidget(pager);
    // 525 and the 325 of the right side are stretch factors, not pixels. At a width of 920 the
    // left side gets about 920 * 525 / 850 = 568, unless minimum sizes ask for more.
    columns->addWidget(leftWidget, 525);

    // The tab pages.
    auto *rightWidget = new QWidget(this);
    rightWidget->setObjectName(QStringLiteral("rightWidget"));
    auto *right = new QVBoxLayout(rightWidget);
    right->setContentsMargins(10, 0, 10, 0);
    right->setSpacing(0);
    auto *navWidget = new QWidget(rightWidget);
    navWidget->setObjectName(QStringLiteral("navWidget"));
    navWidget->setMaximumHeight(40);
    navWidget->setAttribute(Qt::WA_StyledBackground);
    navWidget->setStyleSheet(QStringLiteral("#navWidget{border-bottom:1px solid rgb(221,221,221);}"));
    auto *navRow = new QHBoxLayout(navWidget);
    navRow->setContentsMargins(0, 0, 0, 0);
    // Flat buttons are as wide as their text: the gap keeps the labels apart.
    navRow->setSpacing(14);
    // Built from tabList() so that tabButtons has the same order. showTab finds the button to
    // highlight by the tab's index in that list.
    for (Tab tab : tabList()) {
        QString text;
        QString name;
        switch (tab) {
        case Tab::Follow: text = QStringLiteral("跟进记录"); name = QStringLiteral("btn_followHistory"); break;
        case Tab::Steps: text = QStringLiteral("办理步骤"); name = QStringLiteral("btn_stepHistory"); break;
        case Tab::Receipts: text = QStringLiteral("收款记录"); name = QStringLiteral("btn_getMoneyHistory"); break;
        case Tab::History: text = QStringLiteral("修改记录"); name = QStringLiteral("btn_modifyHistory"); break;
        }
        auto *button = new QPushButton(text, navWidget);
        button->setObjectName(name);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(38);
        button->setStyleSheet(QString::fromUtf8(detailTabPlainStyle));
        navRow->addWidget(button);
        tabButtons.append(button);
    }
    navRow->addStretch(1);
    right->addWidget(navWidget);
    stackedWidget = new QStackedWidget(rightWidget);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    right->addWidget(stackedWidget, 1);
    columns->addWidget(rightWidget, 325);
}

// Runs at construction and again for each accepted detail, because the viewer's role may have
// changed in between. The items must stay in the order of DetailMenuEntry, since dealChooseOperate
// reads the picked index as one of its values.
void ContractDetailPage::fillMenu()
{
    // Managers also get "删除"; the items are laid out again when it changes.
    const bool withDelete = ContractViewer::current().manager;
    QStringList items{QStringLiteral("操作"), QStringLiteral("修改"), QStringLiteral("解除"), QStringLiteral("作废"),
                      QStringLiteral("完成")};
    if (withDelete)
        items << QStringLiteral("删除");
    // The box is refilled only when the entries differ, so an ordinary reload does not rebuild the
    // menu.
    if (comboBox_modify->allItemTexts() != items) {
        comboBox_modify->clear();
        comboBox_modify->addItems(items);
        comboBox_modify->makeActsMenu();
        comboBox_modify->setComboItemHeight(30);
        comboBox_modify->view()->setMinimumWidth(comboBox_modify->minimumSizeHint().width());
    }
    comboBox_modify->setCurrentIndex(MenuCaption);
}

// ----- Loading and showing -----

void ContractDetailPage::showContract(RecordId id)
{
    // The id changes before the reply is there. Until then detailMap still holds the previous
    // contract, so code that needs the contract on screen must take the id from detailMap.
    contractId = id;
    downloadDetail();
}

void ContractDetailPage::downloadDetail()
{
    // Only the reply for the contract asked for last may be shown: a slow
    // reply for the one before never lands under the newer id.
    if (!detailRequest) {
        // Created on first use and kept, so the handlers are connected once. Connecting on each
        // load would run them several times for one reply.
        detailRequest = new LatestRequest(this);
        connect(detailRequest, &LatestRequest::succeeded, this, &ContractDetailPage::deal_detailData);
        // The page goes back to the shown contract on any failure; a message appears only when
        // there is a reason to give.
        connect(detailRequest, &LatestRequest::failed, this, [this](int, const QString &reason) {
            keepShownContract();
            if (!reason.isEmpty())
                showWarning(reason);
        });
    }
    if (!detailOverlay) {
        // One cover serves loads that overlap. It is the receiver of the connection, which ends
        // with it, so each new cover needs its own.
        detailOverlay = QProgressIndicator::showWaitOverlay(this, true, QStringLiteral("获取合同内容中..."));
        connect(detailRequest, &LatestRequest::finished, detailOverlay.data(), &QProgressIndicator::stopAnimation);
    }
    detailRequest->post(contractkinds::isSale(kind) ? api::app_scontractdetails : api::app_scontractrentdetails,
                        FormBody().add(QStringLiteral("id"), contractId));
}

// Turns the reply into the page's state. The order matters: normalize the parties, check the
// shape, replace detailMap, work out editable, and only then refresh menu, tabs and labels, which
// read both. A refused reply leaves all of this state untouched.
void ContractDetailPage::deal_detailData(QJsonValue json)
{
    // The parties are lists of a few people each. They are shown and edited
    // whole, so they are never cut: the bound, far past any contract, only
    // keeps a reply that would swamp the page away.
    constexpr int maxParties = 10000;
    // The parties may come as the JSON text of their list, as the forms send
    // them, and none as an empty text: read as the list they spell.
    if (json.isObject()) {
        QJsonObject record = json.toObject();
        for (const QString &key : {QStringLiteral("sellerinfo"), QStringLiteral("buyerinfo")}) {
            bool read = false;
            const QJsonValue parties = record.value(key);
            // Only a text is parsed here. A real list leaves read false and is not touched, and so
            // does a text that cannot be read, which then goes to the shape check as it came.
            const QJsonArray list = parties.isString() ? jsonfields::list(parties, &read) : QJsonArray();
            if (read)
                record.insert(key, list);
        }
        json = record;
    }
    // A detail naming no contract (0, -5, 12.5) is no contract's detail: it
    // is refused as any other wrong reply, and the one shown stays.
    if (!replyshape::isRecord(json, {replyshape::recordKey(), QStringLiteral("status"), QStringLiteral("storeid"),
                                     QStringLiteral("houseid")})
        || !replyshape::hasParts(json, {QStringLiteral("sellerinfo"), QStringLiteral("buyerinfo")}, maxParties)) {
        keepShownContract();
        showWarning(QStringLiteral("获取合同内容失败，请稍后再试！"));
        return;
    }
    detailMap = json.toObject().toVariantMap();
    const int status = jsonfields::number(detailMap.value(QStringLiteral("status")));
    // Must be set before refreshTabs, which hands it to the pages to decide whether their add and
    // edit buttons are offered.
    editable = status == contractkinds::StatusOpen;
    fillMenu();
    comboBox_modify->setVisible(editable);
    refreshTabs();
    showDetail();
    // Comes last, so a receiver that asks the page about the contract finds it fully updated.
    emit contractShown(contractId);
}

// Undoes the early change of id made by showContract. With contract 7 on screen and 9 asked for, a
// failure for 9 sets contractId back to 7. If no contract was ever shown, nothingToShow is emitted
// instead; it is queued, so the caller can finish, its warning included, before a receiver reacts.
void ContractDetailPage::keepShownContract()
{
    // Nothing of a failed or wrong-shaped reply is used: the contract shown
    // stays, and so does the id its actions and tabs work on.
    const RecordId shownId = RecordId::of(detailMap.value(QStringLiteral("id")));
    if (shownId.isValid())
        contractId = shownId;
    else
        QMetaObject::invokeMethod(this, &ContractDetailPage::nothingToShow, Qt::QueuedConnection);
}

// Fills the left side from detailMap alone, so it can be run again at any time with the same
// result. It makes no request for the detail itself.
void ContractDetailPage::showDetail()
{
    const QString photo = detailText(detailMap, QStringLiteral("qianrenphoto"));
    if (photo.isEmpty())
        headImage->setBackgroundImage(QStringLiteral(":/res/icon_img_header.png"), false, 0);
    else
        headImage->setBackgroundImage(photo, false, 30);
    label_name->setText(detailText(detailMap, QStringLiteral("qianren")));
    label_companyName->setText(detailText(detailMap, QStringLiteral("storename")));
    label_phone->setText(detailText(detailMap, QStringLiteral("qianrenphone")));
    label_signDate->setText(QStringLiteral("签约日期：%1").arg(detailText(detailMap, QStringLiteral("qiantime"))));

    // The same choice of table as in buildForm, so entry i belongs to label i. The second bound
    // keeps the loop inside the labels that exist.
    int count = 0;
    const ContractField *fields = contractkinds::isSale(kind) ? saleFields(count) : rentFields(count);
    for (int i = 0; i < count && i < fieldLabels.size(); ++i)
        fieldLabels.at(i)->setOmitText(
            QString::fromUtf8(fields[i].format).arg(detailText(detailMap, QLatin1String(fields[i].key))), QString());
    contentLabel_house->setOmitText(detailText(detailMap, QStringLiteral("houseinfo")), QString());
    showTags(detailText(detailMap, QStringLiteral("tags")));
    showParties();

    // An open contract, or a status outside the range from terminated to completed, has no stamp.
    // Otherwise the number picks the picture: a status of 2 in that range loads contract_sy2.png.
    const int status = jsonfields::number(detailMap.value(QStringLiteral("status")));
    if (status < contractkinds::StatusTerminated || status > contractkinds::StatusCompleted) {
        stampWidget->hide();
    } else {
        stampWidget->setStyleSheet(
            QStringLiteral("border-image:url(://res/contract_sy%1.png);background-color:rgba(255,255,255,0);").arg(status));
        stampWidget->show();
        stampWidget->raise();
    }
}

// Takes the tags as one comma-joined text. Empty parts are dropped, because splitting an empty
// text yields one empty part, which would otherwise become a blank chip.
void ContractDetailPage::showTags(const QString &tags)
{
    QStringList parts = tags.split(QLatin1Char(','));
    parts.removeAll(QString());
    // The chip row is made once and reused; each call hands it the full new set of tags.
    if (!tagRow)
        tagRow = new TagChipRow(gridLayout_tag, widget_tag, this);
    tagRow->setTags(parts);
    tagLabels = tagRow->chips();
    // Reserves 25 pixels for every started group of six tags, plus 5. No tags give 5, six give 30
    // and seven give 55.
    widget_tag->setMinimumHeight(25 * ((parts.size() + 5) / 6) + 5);
}

// Whether phone numbers are hidden behind a link. Both lookups must say yes, and the second runs
// only if the first did, using the same row. It is read from the table for each detail, so a
// changed setting takes effect with the next one shown.
bool ContractDetailPage::revealMode() const
{
    BaseMessage_SqlTable table;
    QVariantMap row;
    return table.isRingletOpen(row) && table.getRingletSet(contractkinds::callBookType(kind), row);
}

// Writes both parties as rich text. In reveal mode each person gets a link in place of the phone
// number; otherwise the number stands in the brackets before the ID number, as in
// 张三（phone-idcard）.
void ContractDetailPage::showParties()
{
    const bool reveal = revealMode();
    const auto partyText = [&](const QString &key, QChar side, bool blankBeforeLink) {
        const QList<QVariantMap> people = jsonfields::maps(detailMap.value(key));
        QStringList entries;
        for (int i = 0; i < people.size(); ++i) {
            const QVariantMap &person = people.at(i);
            // Names and ID numbers are typed by people: never markup.
            const QString name = detailText(person, QStringLiteral("name")).toHtmlEscaped();
            const QString idcard = detailText(person, QStringLiteral("idcard")).toHtmlEscaped();
            const QString phone = detailText(person, QStringLiteral("phone")).toHtmlEscaped();
            // A party of no numbers shows its name alone: empty brackets read as a
            // number lost.
            const auto bracketed = [](const QString &inside, bool shown) {
                return shown ? QStringLiteral("（%1）").arg(inside) : QString();
            };
            if (reveal) {
                // The link names the party's position, not the number. A name
                // without its bracket keeps a blank before the link on every
                // side: "李四点击获取号码" reads as one name.
                const bool blank = blankBeforeLink || idcard.isEmpty();
                // The link target is the side and the index, such as "A0" for the first owner,
                // which getHiddenNumber takes apart again. All four values go into one arg call,
                // so a "%2" typed in a name stays text and is not filled by the next value.
                entries << QStringLiteral("%1%2%3<a href=\"%4\" style=\"color:rgb(80, 80, 80);\">点击获取号码</a>;")
                               .arg(name, bracketed(idcard, !idcard.isEmpty()), blank ? QStringLiteral(" ") : QString(),
                                    QString(side) + QString::number(i));
            } else {
                entries << name + bracketed(QStringLiteral("%1-%2").arg(phone, idcard),
                                            !phone.isEmpty() || !idcard.isEmpty());
            }
        }
        // A revealing entry ends with its own ";": a second one would read ";;".
        return entries.join(reveal ? QStringLiteral(" ") : QStringLiteral("; "));
    };
    label_partyA->setText(QStringLiteral("甲方(房主)：%1")
                              .arg(partyText(QStringLiteral("sellerinfo"), QLatin1Char('A'), contractkinds::isSale(kind))));
    label_partyB->setText(QStringLiteral("乙方(客户)：%1").arg(partyText(QStringLiteral("buyerinfo"), QLatin1Char('B'), false)));
}

// ----- Tabs -----

void ContractDetailPage::showTab(int tabKind)
{
    // Tab numbers start at 1. With four tabs the limit below is 6, so a number of 6 or more opens
    // the follow-up tab and is remembered as 1.
    const QList<Tab> tabs = tabList();
    const int storingLimit = tabs.size() + 2;
    currentTab = tabKind < storingLimit ? tabKind : 1;
    for (QPushButton *button : qAsConst(tabButtons))
        button->setStyleSheet(QString::fromUtf8(detailTabPlainStyle));
    Tab tab;
    if (tabKind == 1 || tabKind >= storingLimit)
        tab = Tab::Follow;
    else if (tabKind >= 2 && tabKind <= tabs.size())
        tab = tabs.at(tabKind - 1);
    else
        return;   // no such tab: nothing changes

    // Each page is created the first time its tab is opened, so tabs nobody looks at load nothing.
    // A new page is given the contract only if the id is valid, and the editable state in any
    // case; from then on refreshTabs keeps it current.
    QWidget *page = nullptr;
    switch (tab) {
    case Tab::Follow:
        if (!followWidget) {
            followWidget = new CustomerFollowHistoryWidget(this);
            if (contractId.isValid())
                followWidget->setTarget(contractId, contractkinds::followType(kind), -1);
            followWidget->setAddButtonShown(editable);
        }
        page = followWidget;
        break;
    case Tab::Steps:
        if (!stepWidget) {
            stepWidget = new ContractStepHistoryWidget(this);
            if (contractId.isValid())
                stepWidget->setContractId(contractId);
            stepWidget->setEditable(editable);
        }
        page = stepWidget;
        break;
    case Tab::Receipts:
        if (!getMoneyWidget) {
            getMoneyWidget = new ContractGetMoneyHistoryWidget(this);
            // The list shows the fees received: a new receipt changes its row.
            connect(getMoneyWidget, &ContractGetMoneyHistoryWidget::receiptAdded, this,
                    &ContractDetailPage::refreshlist);
            if (contractId.isValid())
                getMoneyWidget->setContract(contractId, contractkinds::receiptType(kind));
            getMoneyWidget->setAddButtonShown(editable);
        }
        // Handed over each time the tab is opened, not only at creation, as long as a detail has
        // been loaded.
        if (!detailMap.isEmpty())
            getMoneyWidget->setContractDetail(detailMap);
        page = getMoneyWidget;
        break;
    case Tab::History:
        if (!modifyWidget) {
            modifyWidget = new HouseBookDetailModifyHistoryWidget(this);
            if (contractId.isValid())
                modifyWidget->setHouseData(contractId, contractkinds::historyType(kind));
        }
        page = modifyWidget;
        break;
    }
    // A page reopened later is already in the stack, so it is added once and afterwards only
    // brought to the front.
    if (stackedWidget->indexOf(page) < 0)
        stackedWidget->addWidget(page);
    stackedWidget->setCurrentWidget(page);
    // Buttons and tabs follow the same list, so the tab's index is also the index of its button.
    tabButtons.at(tabs.indexOf(tab))->setStyleSheet(QString::fromUtf8(detailTabChosenStyle));
}

// Brings the pages opened so far to the new contract. Those not created yet are skipped, since
// showTab sets them up from the same members. Run it only after contractId, editable and detailMap
// have been updated.
void ContractDetailPage::refreshTabs()
{
    if (followWidget) {
        followWidget->setAddButtonShown(editable);
        followWidget->setTarget(contractId, contractkinds::followType(kind), -1);
    }
    if (stepWidget) {
        stepWidget->setEditable(editable);
        stepWidget->setContractId(contractId);
    }
    if (getMoneyWidget) {
        getMoneyWidget->setAddButtonShown(editable);
        getMoneyWidget->setContractDetail(detailMap);
        getMoneyWidget->setContract(contractId, contractkinds::receiptType(kind));
    }
    if (modifyWidget)
        modifyWidget->setHouseData(contractId, contractkinds::historyType(kind));
}

// ----- Actions -----

void ContractDetailPage::lastPage()
{
    // The page does not know the list it was opened from. It only reports the wish, and the
    // receiver decides which contract comes next.
    emit lastPageClick();
}

void ContractDetailPage::nextPage()
{
    emit nextPageClick();
}

void ContractDetailPage::dealChooseOperate(int index)
{
    // A mark leaves the page uncovered: while it (or a delete) is out, a
    // second pick would ask again for what is already being done.
    if (marking) {
        // The pick has already changed the text of the box, so it goes back to the caption on this
        // early way out as well as at the end.
        comboBox_modify->setCurrentIndex(MenuCaption);
        return;
    }
    // The rights are worked out at the moment of the pick from the contract's store and its
    // signer's phone, not when the menu was filled.
    const ContractViewer viewer = ContractViewer::current();
    const RecordId storeId = RecordId::of(detailMap.value(QStringLiteral("storeid")));
    const QString signer = detailText(detailMap, QStringLiteral("qianrenphone"));
    switch (index) {
    case MenuEdit:
        if (viewer.allows(ContractViewer::Edit, storeId, signer))
            editContract();
        else
            showWarning(QStringLiteral("您当前职位不支持修改合同信息权限！"));
        break;
    case MenuTerminate:
    case MenuVoid:
    case MenuComplete:
        // The three entries are neighbours in the menu, so subtracting gives the status number: 解除
        // at index 2 becomes 1, 作废 at 3 becomes 2 and 完成 at 4 becomes 3. Moving an entry would
        // send the wrong mark.
        if (viewer.allows(ContractViewer::ChangeStatus, storeId, signer))
            confirmStatusMark(index - MenuTerminate + 1);
        else
            showWarning(QStringLiteral("您当前职位不支持修改合同状态权限！"));
        break;
    case MenuDelete:
        // Asked again here, as the entry may date from the last fill of the menu, when the viewer
        // was still a manager.
        if (viewer.manager)
            confirmDelete();
        else
            showWarning(QStringLiteral("您当前职位不支持删除合同权限！"));
        break;
    default:
        break;
    }
    comboBox_modify->setCurrentIndex(MenuCaption);
}

// Asks before a mark that cannot be taken back. The id is captured when the question opens, so the
// mark goes to the contract the question was about even if the page has moved on by the time it is
// confirmed.
void ContractDetailPage::confirmStatusMark(int markKind)
{
    if (markKind < contractkinds::StatusTerminated || markKind > contractkinds::StatusCompleted)
        return;
    const QString text = contractkinds::statusText(markKind);
    const RecordId id = contractId;
    auto *box = new AlertWidget(this);
    // "<解除>" is part of the question, not markup.
    box->setPlainMessage();
    connect(box, &AlertWidget::sureClick, this, [this, id, markKind] { postStatusMark(id, markKind); });
    box->showMessage(QStringLiteral("该操作不可逆，您确定标记该合同<%1>,一旦标记该合同将不再支持修改跟进等操作！").arg(text), 2, 1);
}

void ContractDetailPage::postStatusMark(RecordId contractToMark, int markKind)
{
    // The page reloads its detail after the mark: no cover of its own.
    auto *request = FormSender(this, &marking)
                        .coverOn(nullptr)
                        .post(contractkinds::isSale(kind) ? api::app_scontractstatus : api::app_scontractrentstatus,
                              FormBody().add(QStringLiteral("id"), contractToMark).add(QStringLiteral("type"), markKind));
    if (!request)
        return;
    // The mark is not written into detailMap here. The reload brings the new status, and with it
    // the stamp, the hidden menu and the locked tabs.
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, markKind] {
        downloadDetail();
        showTip(QStringLiteral("该合同已%1").arg(contractkinds::statusText(markKind)));
        emit refreshlist();
    });
}

// Without a detail there is no contract number to name in the question, so nothing is asked.
void ContractDetailPage::confirmDelete()
{
    if (detailMap.isEmpty())
        return;
    // Captured for the same reason as with a mark: the answer must apply to the contract named in
    // the question.
    const RecordId id = contractId;
    auto *box = new AlertWidget(this);
    box->setSureText(QStringLiteral("删除"));
    connect(box, &AlertWidget::sureClick, this, [this, id] { postDelete(id); });
    // This message is markup, so the contract number is escaped and the angle brackets around it
    // are written as entities.
    box->showMessage(QStringLiteral("<span style=\"font-size:14px;\">是否确定要删除合同</span>"
                                    "<span style=\"font-size:14px;font-weight:bold;color:#ff0000;\">&lt;%1&gt;</span>")
                         .arg(detailText(detailMap, QStringLiteral("contractno")).toHtmlEscaped()),
                     1, 1);
}

// Uses the same marking flag as a status mark, so while either is out dealChooseOperate accepts no
// further pick.
void ContractDetailPage::postDelete(RecordId contractToDelete)
{
    auto *request = FormSender(this, &marking)
                        .post(contractkinds::isSale(kind) ? api::app_scontractdelete : api::app_scontractrentdelete,
                              FormBody().add(QStringLiteral("id"), contractToDelete));
    if (!request)
        return;
    // There is nothing left to reload. The list is told first, then contractDeleted reports that
    // the contract on this page is gone.
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        emit refreshlist();
        emit contractDeleted();
    });
}

// Opens the form for the contract's kind, filled from detailMap, in a pop-up. Its success signal
// has two listeners: the pop-up, which closes, and the page, which loads the changed detail.
void ContractDetailPage::editContract()
{
    if (detailMap.isEmpty())
        return;
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(762, 662);
    popup->showWidget(QStringLiteral("修改合同"), nullptr, QColor(0, 0, 0, 30), 1, true);
    const bool sale = contractkinds::isSale(kind);
    QWidget *form = nullptr;
    if (sale) {
        auto *saleForm = new AddContractWidget(this, detailMap, 1);
        connect(saleForm, &AddContractWidget::addOrEditSuccess, popup, &CommonAddWidget::closeWidget);
        form = saleForm;
    } else {
        auto *rentForm = new AddRentHouseContractWidget(detailMap, 1, this);
        connect(rentForm, &AddRentHouseContractWidget::addOrEditSuccess, popup, &CommonAddWidget::closeWidget);
        form = rentForm;
    }
    popup->insertContent(0, form);
    popup->show();
    // Connected with the page as context, so it is not called once the page is gone. The new
    // values are not taken from the form but fetched again.
    const auto edited = [this, sale] {
        downloadDetail();
        showTip(sale ? QStringLiteral("修改售房合同成功") : QStringLiteral("修改租房合同成功"));
    };
    // The casts are valid because sale is the same constant that decided above which form was
    // created.
    if (sale)
        connect(static_cast<AddContractWidget *>(form), &AddContractWidget::addOrEditSuccess, this, edited);
    else
        connect(static_cast<AddRentHouseContractWidget *>(form), &AddRentHouseContractWidget::addOrEditSuccess, this, edited);
}

// Asks the server for a number to dial in place of the party's own. The link carries only side and
// position, so the phone is looked up here in the detail on screen. A link that does not parse or
// points past the list is ignored.
void ContractDetailPage::getHiddenNumber(QString link)
{
    // The link says which party; its number comes from the record shown.
    if (link.size() < 2 || (link.at(0) != QLatin1Char('A') && link.at(0) != QLatin1Char('B')))
        return;
    bool ok = false;
    // "A0" gives 0, the first owner. Text that is no number fails the conversion, and "A-1" is
    // caught by the test for negatives.
    const int position = link.mid(1).toInt(&ok);
    if (!ok || position < 0)
        return;
    // The list must be read just as showParties reads it, since the position in the link is an
    // index into that result.
    const QList<QVariantMap> people = jsonfields::maps(
        detailMap.value(link.at(0) == QLatin1Char('A') ? QStringLiteral("sellerinfo") : QStringLiteral("buyerinfo")));
    if (position >= people.size())
        return;
    // Blanks are removed before measuring and masking, so "123 4567 8901" becomes 123****8901.
    // Seven characters or fewer are left out: the first three and the last four would already give
    // away the whole number.
    QString phone = detailText(people.at(position), QStringLiteral("phone"));
    phone.remove(QRegularExpression(QStringLiteral("\\s")));
    if (phone.size() <= 7)
        return;
    const QString masked = phone.left(3) + QStringLiteral("****") + phone.right(4);
    // During a load contractId already names the next contract while the links still belong to the
    // one on screen, so the id in the detail comes first.
    const RecordId shownId = RecordId::of(detailMap.value(QStringLiteral("id")));
    const RecordId itemId = shownId.isValid() ? shownId : contractId;
    auto *request = FormSender(this)
                        .waitWord(QStringLiteral("获取号码中..."))
                        .post(api::call_getPhonex, FormBody()
                                                       .add(QStringLiteral("type"), contractkinds::revealType(kind))
                                                       .add(QStringLiteral("itemid"), itemId)
                                                       .add(QStringLiteral("wphone"), masked));
    // The number to dial is read from the request's message, while the user's own number is taken
    // from the local table when the reply arrives. Both are escaped because the tip is markup.
    connect(request, &NetRequestObjecet::loadSuccess, this, [request] {
        UserMessage_DataSqlTable user;
        const QString own = user.getUserMessage().userinfo.phone;
        showTip(QStringLiteral("<html><head/><body><p><span style=\" font-size:13px;\">请使用您的授权号</span>"
                               "<span style=\" font-size:13px; color:#ff0000;\">%1</span><span style=\" "
                               "font-size:13px;\">拨打安全号【%2】，拨号动作请在1分钟内完成，超出请重试</span></p>"
                               "</body></html>")
                    .arg(own.toHtmlEscaped(), request->lastMessage().toHtmlEscaped()));
    });
}

// Reached by mouse and by key. A contract without a valid listing id has nothing to open, so the
// press does nothing.
void ContractDetailPage::houseLinkClick()
{
    const RecordId houseId = RecordId::of(detailMap.value(QStringLiteral("houseid")));
    if (!houseId.isValid())
        return;
    openHouseDetailById(this, houseId);
}
