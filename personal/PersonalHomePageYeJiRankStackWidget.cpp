#include "PersonalHomePageYeJiRankStackWidget.h"

#include "HomePageStyles.h"
#include "PersonalHomePageYeJiRankWidget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Tab 1 all business, 2 sales, 3 rentals, as the server counts them.
const int kBusiness[3] = {2, 0, 1};

} // namespace

PersonalHomePageYeJiRankStackWidget::PersonalHomePageYeJiRankStackWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PersonalHomePageYeJiRankStackWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#PersonalHomePageYeJiRankStackWidget{background:white;font:14px \"微软雅黑\";}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *nav = new QWidget(this);
    nav->setObjectName(QStringLiteral("navWidget"));
    nav->setMinimumHeight(44);
    nav->setAttribute(Qt::WA_StyledBackground);
    nav->setStyleSheet(QStringLiteral("QWidget#navWidget{background:rgb(245, 245, 245);"
                                      "border-bottom:1px solid rgb(221,221,221);}"));
    auto *bar = new QHBoxLayout(nav);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addSpacing(45);
    bar->addStretch();
    const char *const texts[3] = {"业绩排名", "售房业绩", "租房业绩"};
    for (int i = 0; i < 3; ++i) {
        m_tabs[i] = new QPushButton(QString::fromUtf8(texts[i]), nav);
        m_tabs[i]->setObjectName(QStringLiteral("btn_%1").arg(i + 1));
        m_tabs[i]->setFlat(true);
        m_tabs[i]->setCursor(Qt::PointingHandCursor);
        m_tabs[i]->setMinimumSize(90, 44);
        bar->addWidget(m_tabs[i]);
    }
    bar->addStretch();
    auto *close = new QPushButton(nav);
    close->setObjectName(QStringLiteral("closeBtn"));
    close->setFixedSize(45, 44);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("QPushButton{border:none;image:url(:/res/icon_close.png);}"
                                        "QPushButton:hover{image:url(:/res/icon_main_window_close_pressed.png);}"));
    bar->addWidget(close);
    layout->addWidget(nav);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    layout->addWidget(m_stack, 1);
    connect(close, &QPushButton::clicked, this, &PersonalHomePageYeJiRankStackWidget::closeWidget);
    childWidgetSwitch();
    for (QPushButton *tab : m_tabs)
        tab->setStyleSheet(homeTabStyle(false, 15, "rgb(245,245,245)"));
}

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
    if (m_stack->indexOf(page) < 0)
        m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
}

PersonalHomePageYeJiRankWidget *PersonalHomePageYeJiRankStackWidget::page(int tab) const
{
    return tab >= 1 && tab <= 3 ? m_pages[tab - 1] : nullptr;
}

QWidget *PersonalHomePageYeJiRankStackWidget::currentPage() const
{
    return m_stack->currentWidget();
}
