/*
 * Runs the four tabs of the app centre: a tab click or an outside caller reaches showPage, which
 * marks the tab, makes its page if there is none yet and brings it to the front. Two values are
 * shared: the current tab number, by which refreshData picks the page to reload, and the purchase
 * range, which the purchase and purchased pages are both told about. A finished purchase comes
 * back as a signal and leads to the purchased tab. The constructor puts no page in front, so the
 * owner has to call showPage once.
 */
#include "APPCenterStackWidget.h"
#include "ui_APPCenterStackWidget.h"

#include "APPListWidget.h"
#include "AppCenterSetStackWidget.h"
#include "PurchaseHistoryWidget.h"
#include "PurchasedAppListWidget.h"

#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"

namespace {

const char *const kTabPlain = "color: rgb(140, 140, 140);border: 3px solid white;border-left: 0px;border-top: 0px;"
                              "border-right: 0px;border-radius:0px;font:15px '微软雅黑';";
const char *const kTabSelected = "color: rgb(12, 145, 235);border: 3px solid rgb(12, 145, 235);border-left: 0px;"
                                 "border-top: 0px;border-right: 0px;border-radius:0px;font:15px '微软雅黑';";

} // namespace

APPCenterStackWidget::APPCenterStackWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::APPCenterStackWidget>())
{
    ui->setupUi(this);
    connect(ui->refreshPushButton, &QPushButton::clicked, this, &APPCenterStackWidget::refreshData);
    connect(ui->pushButton_change, &QPushButton::clicked, this, &APPCenterStackWidget::changePurchaseRange);
    connect(ui->pushButton_set, &QPushButton::clicked, this, &APPCenterStackWidget::setAppCenter);
    ui->widget_change->hide();
    range = CompanyPurchase;
    // Later changes of this text are made by changePurchaseRange alone, so here it must be set to
    // match the starting range.
    ui->label_currentTitle->setText(QStringLiteral("当前模式：公司购买"));
    connect(ui->btn_1, &QPushButton::clicked, this, [this] { showPage(1, 0); });
    connect(ui->btn_2, &QPushButton::clicked, this, [this] { showPage(2, 0); });
    connect(ui->btn_3, &QPushButton::clicked, this, [this] { showPage(3, 0); });
    connect(ui->btn_4, &QPushButton::clicked, this, [this] { showPage(4, 0); });
}

APPCenterStackWidget::~APPCenterStackWidget() = default;

QWidget *APPCenterStackWidget::shownPage() const
{
    return ui->stackedWidget->currentWidget();
}

// Adds content to the stack on its first showing; later calls find its index and just bring it to
// the front.
void APPCenterStackWidget::showInStack(QWidget *content)
{
    if (ui->stackedWidget->indexOf(content) < 0)
        ui->stackedWidget->addWidget(content);
    ui->stackedWidget->setCurrentWidget(content);
}

void APPCenterStackWidget::showPage(int which, int rangeRequest)
{
    // 软件充值 buys for the company: without the right the server refuses its
    // catalogue, and the tab stood empty behind the refusal. Said at once,
    // the tab shown before stays, as the workbench does when asked to open it.
    if (which == 2 && !UserMessage_DataSqlTable().mayBuyCompanyServices()) {
        showTip(QStringLiteral("您当前没有权限购买或续费公司服务，请联系管理员开通权限！"));
        return;
    }
    // Set only after the rights check, so a refused tab leaves page untouched and refreshData
    // still reloads the tab in view.
    page = which;
    QPushButton *tabs[] = {ui->btn_1, ui->btn_2, ui->btn_3, ui->btn_4};
    for (QPushButton *tab : tabs)
        tab->setStyleSheet(QLatin1String(kTabPlain));
    // The requested range: 1 personal, 2 company, else none.
    const int requested = rangeRequest == 1 ? PersonalPurchase : rangeRequest == 2 ? CompanyPurchase : -1;
    // requested is now an enum value, one less than rangeRequest: 0 personal, 1 company. As 0 is a
    // real range, "no request" is -1 and the tests below ask for >= 0. A number outside 1 to 4
    // marks no tab and keeps the content in view.
    switch (which) {
    case 1:
        ui->stackedWidget_btn->setCurrentIndex(0);
        ui->btn_1->setStyleSheet(QLatin1String(kTabSelected));
        if (!appList)
            appList = new APPListWidget(this);
        showInStack(appList);
        break;
    case 2:
        ui->stackedWidget_btn->setCurrentIndex(1);
        ui->btn_2->setStyleSheet(QLatin1String(kTabSelected));
        if (!purchase) {
            purchase = new APPPurchaseWidget(requested >= 0 ? requested : range, this);
            connect(purchase, &APPPurchaseWidget::pushToDetailPageAndRefresh, this, &APPCenterStackWidget::purchaseDone);
        }
        // There are two ranges, so a request that differs from range means the other one and a
        // single flip is enough. With range 1 and rangeRequest 1, requested is 0; 0 != 1, so range
        // becomes 0, and the label and both existing pages follow.
        if (requested >= 0 && requested != range)
            changePurchaseRange();
        showInStack(purchase);
        break;
    case 3:
        ui->stackedWidget_btn->setCurrentIndex(1);
        ui->btn_3->setStyleSheet(QLatin1String(kTabSelected));
        if (!purchased)
            purchased = new PurchasedAppListWidget(requested >= 0 ? requested : range, this);
        if (requested >= 0 && requested != range)
            changePurchaseRange();
        showInStack(purchased);
        break;
    case 4:
        ui->stackedWidget_btn->setCurrentIndex(2);
        ui->btn_4->setStyleSheet(QLatin1String(kTabSelected));
        if (!history)
            history = new PurchaseHistoryWidget(this);
        showInStack(history);
        break;
    default:
        break;
    }
}

// Flips the range and hands it to those of the two pages that exist; a page made later gets it
// through its constructor.
void APPCenterStackWidget::changePurchaseRange()
{
    if (range == PersonalPurchase) {
        range = CompanyPurchase;
        ui->label_currentTitle->setText(QStringLiteral("当前模式：公司购买"));
    } else if (range == CompanyPurchase) {
        range = PersonalPurchase;
        ui->label_currentTitle->setText(QStringLiteral("当前模式：个人购买"));
    }
    if (purchase)
        purchase->setPurchaseRange(range);
    if (purchased)
        purchased->setPurchaseRange(range);
}

void APPCenterStackWidget::refreshData()
{
    switch (page) {
    case 1:
        if (appList)
            appList->refreshData();
        break;
    case 2:
        if (purchase)
            purchase->refreshData();
        break;
    case 3:
        if (purchased)
            purchased->refreshData();
        break;
    case 4:
        if (history)
            history->refreshData();
        break;
    default:
        break;
    }
}

// An existing purchased page is reloaded first, since showPage would only bring it forward; one
// not made yet is created there. The second argument is the enum value plus one: CompanyPurchase
// (1) becomes 2, which also turns a personal range back to company.
void APPCenterStackWidget::purchaseDone(Eunm_PurchaseRange done)
{
    if (purchased)
        purchased->refreshData();
    if (done == CompanyPurchase)
        showPage(3, 2);
    else if (done == PersonalPurchase)
        showPage(3, 1);
}

void APPCenterStackWidget::setAppCenter()
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(812, 662);
    popup->showWidget(QStringLiteral("应用中心设置"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *settings = new AppCenterSetStackWidget(this);
    popup->insertContent(0, settings);
    popup->show();
    connect(settings, &AppCenterSetStackWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    // setSuccess is passed on from the quick bar page; saving the apps of a job does not send it.
    // The receiver is this widget and not the pop-up, because closeWidget is sent just before.
    connect(settings, &AppCenterSetStackWidget::setSuccess, this, [this] {
        if (page == 1 && appList)
            appList->refreshData();
        emit updataLeftApp();
        showTip(QStringLiteral("设置成功！"));
    });
}
