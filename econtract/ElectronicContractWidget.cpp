/*
 * Puts three pages (home, contract list, templates) behind tabs and keeps the stored e-contract
 * settings and seal placements up to date. Each page is built the first time setCurrentPage asks
 * for it and then reused. Settings follow one chain: downloadEleSet requests them, deal_EleSetData
 * stores them, zhangAddressData reads the seal address back from the table, and dealZhangPhoto
 * writes the downloaded picture's path into the placement of each seal key. The chain runs on
 * construction, on refresh and after the settings pop-up reports success. The sealLoader pointer
 * ties a finished download to the settings that started it.
 */
#include "econtract/ElectronicContractWidget.h"

#include "econtract/CustomPrintDialog.h"
#include "econtract/EleChoosePrintContractTypeWidget.h"
#include "econtract/EleContractListWidget.h"
#include "econtract/EleContractSetStackWidget.h"
#include "econtract/EleContractTemplateListWidget.h"
#include "econtract/ElectricContractMainPageWidget.h"

#include "core/ApiPaths.h"
#include "core/ConfigStore.h"
#include "core/NetRequestObjecet.h"
#include "core/PictureBounds.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/kit/StyleSheets.h"

#include <QHBoxLayout>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const char kTabSelected[] = "color: rgb(12, 145, 235);border: 3px solid rgb(12, 145, 235);border-left: 0px;"
                            "border-top: 0px;border-right: 0px;border-radius:0px;font:15px \"微软雅黑\";";
// Both styles keep a 3px bottom border, here white on the white bar, so a label does not move when
// its tab is selected.
const char kTabPlain[] = "color: rgb(140, 140, 140);border: 3px solid white;border-left: 0px;border-top: 0px;"
                         "border-right: 0px;border-radius:0px;font:15px \"微软雅黑\";";

// Sets no colours: setCurrentPage gives a tab its style on each switch, so a tab stays unstyled
// until the first call.
QPushButton *moduleTab(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setMinimumWidth(80);
    button->setMaximumWidth(120);
    button->setMinimumHeight(30);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Each name goes through eleseal::settingsKey to give the configuration key of one placement.
// Clearing and updating both loop over this list, so a name added here takes part in both; without
// a branch in newSealPlacement it starts at the default position.
const char *const kSealKeys[] = {"zhang_buy", "zhang_sale", "zhang_material"};

} // namespace

ElectronicContractWidget::ElectronicContractWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ElectronicContractWidget"));
    resize(978, 675);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(QStringLiteral("#widget{background:white;}QWidget{font: 14px \"微软雅黑\";}"));
    auto *column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    navWidget = new QWidget(widget);
    navWidget->setObjectName(QStringLiteral("navWidget"));
    navWidget->setMinimumHeight(44);
    navWidget->setAttribute(Qt::WA_StyledBackground);
    navWidget->setStyleSheet(QStringLiteral("#navWidget{background:white;border-bottom:1px solid rgb(221,221,221);}"));
    auto *bar = new QHBoxLayout(navWidget);
    bar->setSpacing(10);
    bar->setContentsMargins(9, 0, 9, 1);
    // This box and widget_2 at the other end are both capped at 75, and the two stretches share
    // the remaining width, which holds the tabs near the middle.
    auto *widget_3 = new QWidget(navWidget);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    widget_3->setMaximumWidth(75);
    auto *setBox = new QHBoxLayout(widget_3);
    setBox->setContentsMargins(0, 0, 0, 0);
    pushButton_set = new QPushButton(QIcon(QStringLiteral(":/res/icon_set.png")), QStringLiteral("设置"), widget_3);
    pushButton_set->setObjectName(QStringLiteral("pushButton_set"));
    pushButton_set->setIconSize(QSize(20, 20));
    pushButton_set->setFlat(true);
    pushButton_set->setCursor(Qt::PointingHandCursor);
    pushButton_set->setMaximumWidth(70);
    pushButton_set->setStyleSheet(QStringLiteral("color: rgb(80, 80, 80);font: 13px \"微软雅黑\";border:0px;"));
    setBox->addWidget(pushButton_set);
    bar->addWidget(widget_3);
    bar->addStretch();
    btn_1 = moduleTab(QStringLiteral("首页"), QStringLiteral("btn_1"), navWidget);
    btn_2 = moduleTab(QStringLiteral("签约列表"), QStringLiteral("btn_2"), navWidget);
    btn_3 = moduleTab(QStringLiteral("合同模板"), QStringLiteral("btn_3"), navWidget);
    bar->addWidget(btn_1);
    bar->addWidget(btn_2);
    bar->addWidget(btn_3);
    bar->addStretch();
    auto *widget_2 = new QWidget(navWidget);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setMaximumWidth(75);
    auto *refreshBox = new QHBoxLayout(widget_2);
    refreshBox->setContentsMargins(0, 0, 0, 0);
    refreshPushButton = new QPushButton(widget_2);
    refreshPushButton->setObjectName(QStringLiteral("refreshPushButton"));
    refreshPushButton->setFlat(true);
    refreshPushButton->setCursor(Qt::PointingHandCursor);
    setPictureButton(refreshPushButton, QStringLiteral(":/res/sx1.png"), QStringLiteral(":/res/sx2.png"), true);
    refreshBox->addStretch();
    refreshBox->addWidget(refreshPushButton);
    bar->addWidget(widget_2);
    column->addWidget(navWidget);
    stackedWidget = new QStackedWidget(widget);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    column->addWidget(stackedWidget, 1);
    outer->addWidget(widget);

    // Opens on the templates, not on home. It must come after the tabs and the stack are made,
    // because it styles the one and fills the other.
    setCurrentPage(3);
    connect(btn_1, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(btn_2, &QPushButton::clicked, this, [this] { setCurrentPage(2); });
    connect(btn_3, &QPushButton::clicked, this, [this] { setCurrentPage(3); });
    downloadEleSet();
    connect(refreshPushButton, &QPushButton::clicked, this, [this] { refreshData(); });
    connect(pushButton_set, &QPushButton::clicked, this, [this] { contractSetWidget(); });

    // The settings button shows for a manager or for a user with at least one of the rights 90, 91
    // and 92. The loop stops at the first right found, and for a manager before any right is
    // looked up.
    UserMessage_DataSqlTable *users = new UserMessage_DataSqlTable(this);
    bool maySet = users->getUserMessage().userinfo.ismanager;
    for (int item : {90, 91, 92}) {
        if (maySet)
            break;
        maySet = users->getAuthSelected(item);
    }
    pushButton_set->setVisible(maySet);
    users->deleteLater();
}

void ElectronicContractWidget::setCurrentPage(int index)
{
    // Zero and negative indexes count as home: setCurrentPage(0) stores 1, so currentIndex() and
    // refreshData see the same number as after a click on the first tab.
    currentPageIndex = index <= 0 ? 1 : index;
    for (QPushButton *tab : {btn_1, btn_2, btn_3})
        tab->setStyleSheet(QLatin1String(kTabPlain));
    QWidget *page = nullptr;
    if (index <= 1) {
        btn_1->setStyleSheet(QLatin1String(kTabSelected));
        // The connections belong inside this branch: made on each visit, they would pile up and
        // one signal would run its handler several times.
        if (!mainPage) {
            mainPage = new ElectricContractMainPageWidget(this);
            // Jumps from the home page take the same way as a tab click, so the highlighted tab
            // and currentPageIndex follow them.
            connect(mainPage, &ElectricContractMainPageWidget::goToEleList, this, [this] { setCurrentPage(2); });
            connect(mainPage, &ElectricContractMainPageWidget::goToModel, this, [this] { setCurrentPage(3); });
            connect(mainPage, &ElectricContractMainPageWidget::refreshEleList, this, [this] {
                // There is no list to refresh until the list page has been opened once.
                if (listWidget)
                    listWidget->refreshList();
            });
        }
        page = mainPage;
    } else if (index == 2) {
        btn_2->setStyleSheet(QLatin1String(kTabSelected));
        if (!listWidget) {
            listWidget = new EleContractListWidget(this);
            listWidget->initList(1);
        }
        page = listWidget;
    } else if (index == 3) {
        btn_3->setStyleSheet(QLatin1String(kTabSelected));
        if (!templateWidget)
            templateWidget = new EleContractTemplateListWidget(this);
        page = templateWidget;
    }
    // An index above 3 has no page, so the stack goes on showing the one it has.
    if (!page)
        return;
    // A page enters the stack on its first visit only; later visits just bring it to the front.
    if (stackedWidget->indexOf(page) < 0)
        stackedWidget->addWidget(page);
    stackedWidget->setCurrentWidget(page);
}

void ElectronicContractWidget::refreshData()
{
    // The settings are requested again whichever page is open, but only the visible page reloads
    // its content. Home has nothing to reload here.
    downloadEleSet();
    if (currentPageIndex == 2 && listWidget)
        listWidget->refreshList();
    if (currentPageIndex == 3 && templateWidget)
        templateWidget->refresh();
}

void ElectronicContractWidget::downloadEleSet()
{
    // Each call makes its own request object. Only success is connected, so after a failed request
    // the stored settings and placements stay as they were.
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, &ElectronicContractWidget::deal_EleSetData);
    request->download(api::itcontract_getconfig, QByteArray());
}

void ElectronicContractWidget::deal_EleSetData(QJsonValue value)
{
    // A reply that is not a JSON object leaves the stored settings and the seals alone.
    if (!value.isObject())
        return;
    BaseMessage_SqlTable table(this);
    // Store first, then update the seals: zhangAddressData takes the address from this table, not
    // from the reply, and would otherwise work with the previous one.
    table.updateValue(QStringLiteral("elecontractset"), table.mapToJson(value.toObject().toVariantMap()));
    zhangAddressData();
}

void ElectronicContractWidget::contractSetWidget()
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(762, 662);
    popup->showWidget(QStringLiteral("Inkvale设置"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *stack = new EleContractSetStackWidget(this);
    popup->insertContent(0, stack);
    popup->show();
    connect(stack, &EleContractSetStackWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    // Saved settings are fetched again instead of being taken from the form, so a changed seal
    // goes through the same steps as at start.
    connect(stack, &EleContractSetStackWidget::setSuccess, this, &ElectronicContractWidget::downloadEleSet);
    setPopup = popup;
}

QVariantMap ElectronicContractWidget::newSealPlacement(const QString &sealKey, int pictureWidth, int pictureHeight)
{
    // The division is between whole numbers and drops the remainder. A 500x200 picture gives 2 and
    // a width of 320, 300x200 gives 1 and 160. A picture taller than wide, such as 200x300, gives
    // 0 and falls back to 200, as does a height of zero.
    const double ratio = pictureHeight > 0 ? double(pictureWidth / pictureHeight) : 0.0;
    const int width = ratio > 0 ? int(ratio * 160) : 200;
    // These defaults serve zhang_buy. The branches below change only what differs: zhang_sale
    // keeps x at 400, zhang_material keeps page 5.
    int page = 5, x = 400, y = 490;
    if (sealKey == QLatin1String("zhang_sale")) {
        page = 6;
        y = 640;
    } else if (sealKey == QLatin1String("zhang_material")) {
        x = 440;
        y = 20;
    }
    return {{QStringLiteral("page"), page}, {QStringLiteral("x"), x}, {QStringLiteral("y"), y},
            {QStringLiteral("w"), width}, {QStringLiteral("h"), 160}};
}

void ElectronicContractWidget::zhangAddressData()
{
    BaseMessage_SqlTable table(this);
    QVariantMap row;
    const QString address = table.getEleContractSet(row).value(QStringLiteral("yinzhang")).toString();
    // Only the seal of these settings is put on the documents: a picture
    // still on its way for settings read before (the seal removed or
    // changed since) is dropped when it comes.
    sealLoader = nullptr;
    // Without a seal the whole placement is erased, position included. dealZhangPhoto takes the
    // empty text as no placement yet, so a seal added later starts from newSealPlacement.
    if (address.isEmpty()) {
        for (const char *key : kSealKeys)
            writeConfig(eleseal::settingsKey(QLatin1String(key)), QString());
        return;
    }
    // Only serves the download into the picture cache, under the hashed name
    // the cache gives the address.
    auto *loader = new ImageShowLabel(this);
    loader->hide();
    sealLoader = loader;
    connect(loader, &ImageShowLabel::downloadPicSuccess, this, [this, loader](QString path) {
        // With two downloads running, sealLoader names the later one. If the earlier picture
        // arrives last, its loader no longer matches and the placements keep the newer seal.
        if (sealLoader == loader)
            dealZhangPhoto(path);
    });
    // Connected apart from the success handler, so a loader whose picture was dropped is deleted
    // too. sealLoader then turns null by itself.
    connect(loader, &ImageShowLabel::downloadPicFinish, loader, &QObject::deleteLater);
    loader->downloadPic(EleChoosePrintContractTypeWidget::webAddress(address), QString());
}

void ElectronicContractWidget::dealZhangPhoto(const QString &path)
{
    // Checked by its header: a seal too large to decode is never taken.
    const PictureBounds::Facts picture = PictureBounds::factsOf(path);
    const PictureBounds::Fit fit = PictureBounds::fitOf(picture);
    // The placements are left untouched, still naming the photo they had before.
    if (fit == PictureBounds::Fit::TooLarge || fit == PictureBounds::Fit::Unreadable)
        return;
    // Placements are kept per company (several companies may sign in on one
    // machine); the seal is always the company's own picture.
    for (const char *name : kSealKeys) {
        const QString key = eleseal::settingsKey(QLatin1String(name));
        const QString stored = readConfig(key);
        QVariantMap placement;
        // The picture's size counts only for a new placement. A stored one keeps its page,
        // position, width and height even when the new seal has another shape.
        if (stored.isEmpty())
            placement = newSealPlacement(QLatin1String(name), picture.size.width(), picture.size.height());
        else
            placement = QJsonDocument::fromJson(stored.toUtf8()).object().toVariantMap();
        // Replaces the path alone; the other stored values are written back as read.
        placement.insert(QStringLiteral("photo"), path);
        writeConfig(key, QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(placement)).toJson(QJsonDocument::Compact)));
    }
}
