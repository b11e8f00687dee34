/*
 * Runs a tab bar over a stack of pages, with one code, currentPageCode, deciding what is shown.
 * Every navigation sets that code first and then calls showCurrentPage(), which creates the
 * missing tab or page and updates the markings. Tabs and pages are kept in separate hashes under
 * the same page code, so a tab can go while its page stays. Clicks on the home page's tiles arrive
 * with tile codes, which are translated to page codes through one table.
 */
#include "microsite/home/MicroWebsiteStackWidget.h"

#include "microsite/finance/FinancialProductListWidget.h"

#include "ui_MicroWebsiteStackWidget.h"

#include "microsite/MicroSiteKit.h"
#include "microsite/home/MicroWebsiteMainPageWidget.h"
#include "microsite/home/TabButtonWidget.h"
#include "microsite/leads/HouseManagerSaleOrRentListWidget.h"
#include "microsite/leads/MicroWebsiteSaleOrRentWidget.h"
#include "microsite/leads/MicroWebsiteSeekSaleOrRentWidget.h"
#include "microsite/projects/MicroWebSiteNewHouseListWidget.h"
#include "microsite/settings/MircroWebSiteSetStackWidget.h"

#include "widgets/popups/CommonAddWidget.h"
#include "widgets/kit/StayTunedWidget.h"

namespace {

// Has to equal the starting value of currentPageCode in the header, so that the constructor's
// showCurrentPage() opens the home page.
constexpr int kHomePage = 11;

// Ties together the two numberings: pageCode is the key of tabs and pages, tileCode is what the
// home page emits. The title is UTF-8 and is used when no title came with the tile.
struct ListPage
{
    int pageCode;
    int tileCode;
    const char *defaultTitle;
};

// The list pages a tile opens, by the code of the page the tile opens ("itemid").
const ListPage kListPages[] = {
    {21, 1, "新房"},     {22, 2, "二手房"},   {23, 3, "租房"}, {24, 15, "金融"},
    {31, 4, "我要出售"}, {32, 5, "我要出租"}, {41, 6, "求购"}, {42, 7, "求租"},
};

// Gives a pointer into the constant table, or null for a code that is not a list page, the home
// page's 11 among them.
const ListPage *listPage(int pageCode)
{
    for (const ListPage &page : kListPages) {
        if (page.pageCode == pageCode)
            return &page;
    }
    return nullptr;
}

// Both styles keep a 3-pixel bottom border, white when unselected, so the text does not move when
// the selection changes.
const char kHomeSelected[] = "color: rgb(12, 145, 235);border: 3px solid rgb(12, 145, 235);border-left: 0px;"
                             "border-top: 0px;border-right: 0px;border-radius:0px;font:15px \"微软雅黑\";";
const char kHomeUnselected[] = "color: rgb(140, 140, 140);border: 3px solid white;border-left: 0px;border-top: 0px;"
                               "border-right: 0px;border-radius:0px;font:15px \"微软雅黑\";";

} // namespace

MicroWebsiteStackWidget::MicroWebsiteStackWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MicroWebsiteStackWidget)
{
    ui->setupUi(this);
    ui->stackedWidget->setCurrentIndex(-1);
    if (!microsite::isManager())
        ui->setPushButton->hide();
    connect(ui->pushButton_refresh, &QToolButton::clicked, this, &MicroWebsiteStackWidget::refreshPage);
    connect(ui->setPushButton, &QPushButton::clicked, this, &MicroWebsiteStackWidget::openSetWidget);
    connect(ui->pushButton_1, &QPushButton::clicked, this, &MicroWebsiteStackWidget::mainpage_click);
    // The same stretch that openTab() gives each tab, so that the home button and the tabs share
    // the bar evenly.
    ui->horizontalLayout_btns->setStretchFactor(ui->pushButton_1, 1);
    // 首页 is reached by Tab, as the opened apps' tabs are.
    ui->pushButton_1->setFocusPolicy(Qt::StrongFocus);
    showCurrentPage();
}

MicroWebsiteStackWidget::~MicroWebsiteStackWidget() = default;

// Reads the layout and not the tabs hash, because a hash keeps no order. The home button and any
// item without a widget fail the cast and are skipped.
QStringList MicroWebsiteStackWidget::tabTitles() const
{
    QStringList titles;
    for (int i = 0; i < ui->horizontalLayout_btns->count(); ++i) {
        if (auto *tab = qobject_cast<TabButtonWidget *>(ui->horizontalLayout_btns->itemAt(i)->widget()))
            titles << tab->title();
    }
    return titles;
}

void MicroWebsiteStackWidget::mainpage_click()
{
    currentPageCode = kHomePage;
    showCurrentPage();
}

// Brings the bar and the stack in line with currentPageCode: all markings are cleared, then one is
// set. For a code that is neither home nor in the table, no tab is marked and the stack keeps its
// page.
void MicroWebsiteStackWidget::showCurrentPage()
{
    ui->pushButton_1->setStyleSheet(QLatin1String(kHomeUnselected));
    for (TabButtonWidget *tab : qAsConst(tabs))
        tab->setSelected(false);
    QWidget *shown = nullptr;
    if (currentPageCode == kHomePage) {
        ui->pushButton_1->setStyleSheet(QLatin1String(kHomeSelected));
        if (!mainPageWidget) {
            mainPageWidget = new MicroWebsiteMainPageWidget(this);
            connect(mainPageWidget, &MicroWebsiteMainPageWidget::openModulePage, this,
                    &MicroWebsiteStackWidget::mainPageFunctionsClick);
        }
        shown = mainPageWidget;
    } else if (listPage(currentPageCode)) {
        // Tab and page are looked up separately, value() giving null for a missing one. After a
        // tab was closed, only the tab is made anew and the kept page returns with it.
        if (!tabs.value(currentPageCode))
            openTab(currentPageCode);
        tabs.value(currentPageCode)->setSelected(true);
        if (!pages.value(currentPageCode))
            pages.insert(currentPageCode, createListPage(currentPageCode));
        shown = pages.value(currentPageCode);
    }
    if (!shown)
        return;
    // A page joins the stack the first time it is shown; afterwards it is only made current.
    if (ui->stackedWidget->indexOf(shown) < 0)
        ui->stackedWidget->addWidget(shown);
    ui->stackedWidget->setCurrentWidget(shown);
}

void MicroWebsiteStackWidget::mainPageFunctionsClick(int tileCode, QString title)
{
    // Tile code 15, for example, becomes page code 24. A code not in the table leaves
    // currentPageCode alone, so the present page is simply shown again.
    for (const ListPage &page : kListPages) {
        if (page.tileCode == tileCode)
            currentPageCode = page.pageCode;
    }
    // Read only by openTab(), so it names a new tab; one that is already open keeps its title.
    pageTitle = title;
    showCurrentPage();
}

QWidget *MicroWebsiteStackWidget::createListPage(int pageCode)
{
    // 21 the new-house projects the site shows, 22 and 23 the site's sale
    // and rent listings, 31 and 32 the houses visitors offered, 41 and 42
    // what they look for, 24 the financial products the site shows.
    SiteLeadTablePage *page = nullptr;
    // Pages that come in pairs share a class, and kind tells them apart: 31 loads with 0, 32 with
    // 1.
    int kind = 0;
    switch (pageCode) {
    case 22:
    case 23:
        page = new HouseManagerSaleOrRentListWidget(this);
        kind = pageCode == 23 ? 1 : 0;
        break;
    case 31:
    case 32:
        page = new MicroWebsiteSaleOrRentWidget(this);
        kind = pageCode == 32 ? 1 : 0;
        break;
    case 41:
    case 42:
        page = new MicroWebsiteSeekSaleOrRentWidget(this);
        kind = pageCode == 42 ? 1 : 0;
        break;
    case 21:
        // This page and the financial one are not handled as a SiteLeadTablePage, so they return
        // before the setTypeAndLoad() call.
        return new MicroWebSiteNewHouseListWidget(this);
    case 24:
        return new MircroWebSiteFinancialListWidget(this);
    default:
        return new StayTunedWidget(this);
    }
    page->setTypeAndLoad(kind);
    return page;
}

// The code must be in kListPages, since the default title is read through listPage() without a
// null test. showCurrentPage() checks that before calling.
void MicroWebsiteStackWidget::openTab(int pageCode)
{
    auto *tab = new TabButtonWidget(this);
    tabs.insert(pageCode, tab);
    tab->setTitle(pageTitle.isEmpty() ? QString::fromUtf8(listPage(pageCode)->defaultTitle) : pageTitle);
    // Placed before the layout's last item, which therefore stays last, and to the right of the
    // tabs opened earlier.
    ui->horizontalLayout_btns->insertWidget(ui->horizontalLayout_btns->count() - 1, tab, 1);
    connect(tab, &TabButtonWidget::clickItem, this, [this, pageCode] {
        currentPageCode = pageCode;
        showCurrentPage();
    });
    connect(tab, &TabButtonWidget::deleteItem, this, [this, pageCode] { closeTab(pageCode); });
}

void MicroWebsiteStackWidget::closeTab(int pageCode)
{
    // Leaves the page before its tab is taken away. With the code unchanged, the next
    // showCurrentPage() would open the tab again.
    if (currentPageCode == pageCode) {
        currentPageCode = kHomePage;
        showCurrentPage();
    }
    // take() also removes the hash entry, so reopening makes a new tab, and a repeated close finds
    // null and stops here.
    TabButtonWidget *tab = tabs.take(pageCode);
    if (!tab)
        return;
    ui->horizontalLayout_btns->removeWidget(tab);
    // Hidden at once because deleteLater() acts only back in the event loop. A plain delete would
    // destroy the tab while its own deleteItem signal is still being handled.
    tab->hide();
    tab->deleteLater();
}

void MicroWebsiteStackWidget::refreshPage()
{
    // The pages are reloaded through differently named methods, so each type is tried in turn. A
    // page not yet made is null, fails every cast, and nothing happens.
    if (currentPageCode == kHomePage && mainPageWidget)
        mainPageWidget->downloadMainData();
    else if (auto *list = qobject_cast<SiteLeadTablePage *>(pages.value(currentPageCode)))
        list->reloadFirstPage();
    else if (auto *finance = qobject_cast<MircroWebSiteFinancialListWidget *>(pages.value(currentPageCode)))
        finance->refreshList();
    else if (auto *projects = qobject_cast<MicroWebSiteNewHouseListWidget *>(pages.value(currentPageCode)))
        projects->refreshList();
}

void MicroWebsiteStackWidget::openSetWidget()
{
    CommonAddWidget *popup = microsite::openPopup(this, QSize(812, 712), QStringLiteral("微官网设置"));
    auto *settings = new MircroWebSiteSetStackWidget(this);
    connect(settings, &MircroWebSiteSetStackWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    // Changed settings reload the home tiles only; the list pages already made keep their rows
    // until they are refreshed.
    connect(settings, &MircroWebSiteSetStackWidget::refreshList, this, [this] {
        if (mainPageWidget)
            mainPageWidget->downloadMainData();
    });
    popup->insertContent(0, settings);
    popup->show();
}
