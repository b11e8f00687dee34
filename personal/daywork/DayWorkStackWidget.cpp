#include "DayWorkStackWidget.h"

#include "AddDayWorkWidget.h"
#include "AddManagerDayWorkWidget.h"
#include "DayWorkListWidget.h"

#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/CommonAddWidget.h"

#include "DayWorkPeople.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

DayWorkStackWidget::DayWorkStackWidget(int formType, int tab, QWidget *parent)
    : QWidget(parent)
    , formType(formType)
    , currentIndex(tab)
{
    setObjectName(QStringLiteral("DayWorkStackWidget"));
    resize(828, 581);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QHBoxLayout *bar = daywork::navBar(this, layout);
    QWidget *nav = bar->parentWidget();
    bar->setContentsMargins(10, 0, 15, 0);
    const char *const texts[3] = {"写日清", "未审批", "已审批"};
    for (int i = 0; i < 3; ++i) {
        m_tabs[i] = new QPushButton(QString::fromUtf8(texts[i]), nav);
        m_tabs[i]->setObjectName(QStringLiteral("btn_%1").arg(i + 1));
        m_tabs[i]->setMinimumSize(80, 30);
        m_tabs[i]->setFlat(true);
        m_tabs[i]->setCursor(Qt::PointingHandCursor);
        m_tabs[i]->setStyleSheet(daywork::tabStyle(false));
        bar->addWidget(m_tabs[i]);
    }
    bar->addStretch();
    QPushButton *close = daywork::closeButton(nav);
    bar->addWidget(close);
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setStyleSheet(QStringLiteral("QStackedWidget#stackedWidget{background:white;}"));
    layout->addWidget(stackedWidget, 1);
    connect(close, &QPushButton::clicked, this, &DayWorkStackWidget::closeWidget);
    childWidgetSwitch();
}

QPushButton *DayWorkStackWidget::tabButton(int tab) const
{
    return tab >= 1 && tab <= 3 ? m_tabs[tab - 1] : nullptr;
}

QWidget *DayWorkStackWidget::currentPage() const
{
    return stackedWidget->currentWidget();
}

void DayWorkStackWidget::childWidgetSwitch()
{
    for (int i = 0; i < 3; ++i)
        connect(m_tabs[i], &QPushButton::clicked, this, [this, i] { setCurrentPage(i + 1); });
    setCurrentPage(currentIndex);
}

void DayWorkStackWidget::setCurrentPage(int chooseIndex)
{
    const int index = chooseIndex < 1 ? 1 : chooseIndex;
    currentIndex = index;
    for (QPushButton *tab : m_tabs)
        tab->setStyleSheet(daywork::tabStyle(false));
    QWidget *page = nullptr;
    if (index == 1) {
        if (formType == 1) {
            if (!m_managerForm) {
                m_managerForm = new AddManagerDayWorkWidget(this);
                connect(m_managerForm, &AddManagerDayWorkWidget::addDayWorkSuccess, this, &DayWorkStackWidget::addDayWorkSuccess);
            }
            page = m_managerForm;
        } else {
            if (!m_agentForm) {
                m_agentForm = new AddDayWorkWidget(this);
                connect(m_agentForm, &AddDayWorkWidget::addDayWorkSuccess, this, &DayWorkStackWidget::addDayWorkSuccess);
            }
            page = m_agentForm;
        }
    } else if (index == 2) {
        if (!m_pending)
            m_pending = new DayWorkListWidget(0, this);
        page = m_pending;
    } else if (index == 3) {
        if (!m_approved)
            m_approved = new DayWorkListWidget(1, this);
        page = m_approved;
    } else {
        return;
    }
    m_tabs[index - 1]->setStyleSheet(daywork::tabStyle(true));
    if (stackedWidget->indexOf(page) < 0)
        stackedWidget->addWidget(page);
    stackedWidget->setCurrentWidget(page);
}

int DayWorkStackWidget::userFormType()
{
    UserMessage_DataSqlTable user;
    if (user.getUserMessage().userinfo.ismanager)
        return 0;
    return user.getAuthRange(51);
}

DayWorkStackWidget *DayWorkStackWidget::open(QWidget *host, int tab)
{
    auto *popup = new CommonAddWidget(host, true);
    popup->resize(812, 662);
    popup->showWidget(QString(), nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->hideHeadWidget();
    auto *page = new DayWorkStackWidget(userFormType(), tab, host);
    popup->insertContent(0, page);
    popup->show();
    connect(page, &DayWorkStackWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(page, &DayWorkStackWidget::addDayWorkSuccess, popup, [popup] {
        popup->closeWidget();
        showTip(QStringLiteral("添加日清成功！"));
    });
    return page;
}
