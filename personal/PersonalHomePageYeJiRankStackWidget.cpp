#include "PersonalHomePageYeJiRankStackWidget.h"
#include "ui_PersonalHomePageYeJiRankStackWidget.h"

#include "HomePageStyles.h"
#include "PersonalHomePageYeJiRankWidget.h"

#include <QPushButton>

namespace {

// Tab 1 all business, 2 sales, 3 rentals, as the server counts them.
const int kBusiness[3] = {2, 0, 1};

} // namespace

PersonalHomePageYeJiRankStackWidget::PersonalHomePageYeJiRankStackWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::PersonalHomePageYeJiRankStackWidget)
{
    ui->setupUi(this);
    // The page and its tab bar paint their style sheets' backgrounds.
    setAttribute(Qt::WA_StyledBackground);
    ui->navWidget->setAttribute(Qt::WA_StyledBackground);
    m_tabs[0] = ui->btn_1;
    m_tabs[1] = ui->btn_2;
    m_tabs[2] = ui->btn_3;
    connect(ui->closeBtn, &QPushButton::clicked, this, &PersonalHomePageYeJiRankStackWidget::closeWidget);
    childWidgetSwitch();
    for (QPushButton *tab : m_tabs)
        tab->setStyleSheet(homeTabStyle(false, 15, "rgb(245,245,245)"));
}

PersonalHomePageYeJiRankStackWidget::~PersonalHomePageYeJiRankStackWidget() = default;

void PersonalHomePageYeJiRankStackWidget::childWidgetSwitch()
{
    for (int i = 0; i < 3; ++i)
        connect(m_tabs[i], &QPushButton::clicked, this, [this, i] { setCurrentPage(i + 1); });
}

void PersonalHomePageYeJiRankStackWidget::setCurrentPage(int chooseIndex)
{
    if (chooseIndex < 1)
        chooseIndex = 1;
    for (int i = 0; i < 3; ++i)
        m_tabs[i]->setStyleSheet(homeTabStyle(i == chooseIndex - 1, 15, "rgb(245,245,245)"));
    if (chooseIndex > 3)
        return;
    PersonalHomePageYeJiRankWidget *&page = m_pages[chooseIndex - 1];
    if (!page)
        page = new PersonalHomePageYeJiRankWidget(kBusiness[chooseIndex - 1], this);
    if (ui->stackedWidget->indexOf(page) < 0)
        ui->stackedWidget->addWidget(page);
    ui->stackedWidget->setCurrentWidget(page);
}

PersonalHomePageYeJiRankWidget *PersonalHomePageYeJiRankStackWidget::page(int tab) const
{
    return tab >= 1 && tab <= 3 ? m_pages[tab - 1] : nullptr;
}

QWidget *PersonalHomePageYeJiRankStackWidget::currentPage() const
{
    return ui->stackedWidget->currentWidget();
}
