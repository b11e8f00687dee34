/*
 * Shows one of four listing pages in an inner stack and slides a page of collected listings over
 * them in an outer stack. setCurrentPage keeps the current tab number, which publishing and
 * refreshing then use to find their list. Lists and the collected page are made on first need and
 * kept, so returning to one finds it as it was left. Publishing goes through an opener function
 * shared by all instances, installed from outside.
 */
#include "HouseCircleWidget.h"
#include "ui_HouseCircleWidget.h"

#include "market/MarketTables.h"
#include "HouseCircleColloectWidget.h"
#include "HouseCircleListWidget.h"

#include "widgets/popups/AlertWidget.h"

namespace {

// A static inside the function is built on first use, so the opener can be installed at any point
// of start-up. Until then it is empty and tests as false.
HouseCircleWidget::AddOpener &addOpener()
{
    static HouseCircleWidget::AddOpener opener;
    return opener;
}

} // namespace

HouseCircleWidget::HouseCircleWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseCircleWidget)
{
    ui->setupUi(this);
    QPushButton *tabs[] = {ui->pushButton_1, ui->pushButton_2, ui->pushButton_3, ui->pushButton_4};
    for (int i = 0; i < 4; ++i)
        connect(tabs[i], &QPushButton::clicked, this, [this, i] { setCurrentPage(i + 1); });
    // Makes the first tab's list during construction, so setupUi must have run before.
    setCurrentPage(1);
    connect(ui->publishPushButton, &QPushButton::clicked, this, &HouseCircleWidget::addButtonClick);
    connect(ui->refreshPushButton, &QPushButton::clicked, this, &HouseCircleWidget::refreshHouse);
    connect(ui->houseCollectPushButton, &QPushButton::clicked, this, &HouseCircleWidget::gotoCollectPage);
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
HouseCircleWidget::~HouseCircleWidget() = default;

void HouseCircleWidget::setAddOpener(AddOpener opener)
{
    addOpener() = std::move(opener);
}

HouseCircleListWidget *HouseCircleWidget::list(int tab) const
{
    return tab >= 1 && tab <= 4 ? lists[tab - 1].data() : nullptr;
}

void HouseCircleWidget::setCurrentPage(int tab)
{
    if (tab < 1 || tab > 4)
        return;
    current = tab;
    QPushButton *tabs[] = {ui->pushButton_1, ui->pushButton_2, ui->pushButton_3, ui->pushButton_4};
    for (QPushButton *button : tabs)
        button->setStyleSheet(market::tabStyle(false, 15));
    tabs[tab - 1]->setStyleSheet(market::tabStyle(true, 15));
    const bool rent = tab == 2 || tab == 4;
    ui->publishPushButton->setText(rent ? QStringLiteral("新增出租") : QStringLiteral("新增出售"));
    if (!lists[tab - 1]) {
        lists[tab - 1] = new HouseCircleListWidget(this);
        // The first two arguments come from the tab: 1 gives 0 and 0, 2 gives 1 and 0, 3 gives 0
        // and 1, 4 gives 1 and 1.
        lists[tab - 1]->setListKind(rent ? 1 : 0, tab >= 3 ? 1 : 0, 0);
    }
    if (ui->stackedWidget->indexOf(lists[tab - 1]) < 0)
        ui->stackedWidget->addWidget(lists[tab - 1]);
    ui->stackedWidget->setCurrentWidget(lists[tab - 1]);
}

void HouseCircleWidget::addButtonClick()
{
    if (!addOpener())
        return;
    const bool rent = current == 2 || current == 4;
    // The tab is fixed at the click, because current may have changed by the time the listing is
    // saved.
    const int tab = current;
    addOpener()(this, rent, [this, tab] {
        // Only the tab that published reloads; the other list of the kind
        // keeps its rows until it is refreshed.
        if (current == tab && lists[tab - 1])
            lists[tab - 1]->refreshData();
        showTip(QStringLiteral("添加房圈成功！"));
    });
}

void HouseCircleWidget::refreshHouse()
{
    if (HouseCircleListWidget *shown = list(current))
        shown->refreshData();
}

void HouseCircleWidget::gotoCollectPage()
{
    if (!collect) {
        collect = new HouseCircleColloectWidget(this);
        connect(collect, &HouseCircleColloectWidget::back_mainPage, this, &HouseCircleWidget::backMainPage);
    }
    // A page already in the stack is not added again; its index is looked up at each use.
    if (ui->bookStackedWidget->indexOf(collect) < 0)
        ui->bookStackedWidget->addWidget(collect);
    ui->bookStackedWidget->setAnimation(ui->bookStackedWidget->width(), 3);
    ui->bookStackedWidget->animateTo(ui->bookStackedWidget->indexOf(collect));
}

void HouseCircleWidget::backMainPage()
{
    // Index 0 is the main page: the collected page is appended behind it and stays in the stack
    // for the next visit.
    ui->bookStackedWidget->setAnimation(ui->bookStackedWidget->width(), 2);
    ui->bookStackedWidget->animateTo(0);
}
