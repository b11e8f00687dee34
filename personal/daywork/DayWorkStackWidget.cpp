/*
 * Switches between three tabbed pages and, through open(), puts them in a pop-up. The starting tab
 * and the tab clicks both go through setCurrentPage(), which creates the page if needed, restyles
 * the tabs and brings the page to the front. The form type given at construction decides which
 * report form the first tab holds. Closing and a successful report leave as signals, which open()
 * connects to the pop-up.
 */
#include "DayWorkStackWidget.h"

#include "AddDayWorkWidget.h"
#include "AddManagerDayWorkWidget.h"
#include "DayWorkListWidget.h"

#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"

#include "DayWorkPeople.h"
#include "ui_DayWorkStackWidget.h"

#include <QPushButton>

DayWorkStackWidget::DayWorkStackWidget(int formType, int tab, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::DayWorkStackWidget)
    , formType(formType)
    , currentIndex(tab)
{
    ui->setupUi(this);
    ui->navWidget->setAttribute(Qt::WA_StyledBackground);
    // Filled before childWidgetSwitch(), which connects and styles the buttons through this array.
    m_tabs[0] = ui->btn_1;
    m_tabs[1] = ui->btn_2;
    m_tabs[2] = ui->btn_3;
    // Reached by Tab and pressed by Space; a click still leaves the keyboard
    // where it was, and the page shown takes it from the page that had it
    // (its first stop), so that it shows where it is: clicked, a tab had it
    // with no frame and what was typed went nowhere.
    for (QPushButton *tab : m_tabs)
        tab->setFocusPolicy(Qt::TabFocus);
    connect(ui->closeBtn, &QPushButton::clicked, this, &DayWorkStackWidget::closeWidget);
    childWidgetSwitch();
}

DayWorkStackWidget::~DayWorkStackWidget() = default;

QPushButton *DayWorkStackWidget::tabButton(int tab) const
{
    return tab >= 1 && tab <= 3 ? m_tabs[tab - 1] : nullptr;
}

QWidget *DayWorkStackWidget::currentPage() const
{
    return ui->stackedWidget->currentWidget();
}

void DayWorkStackWidget::childWidgetSwitch()
{
    // Meant to run once, from the constructor: a second call would connect the buttons again, and
    // one click would then run setCurrentPage() twice.
    for (int i = 0; i < 3; ++i)
        connect(m_tabs[i], &QPushButton::clicked, this, [this, i] { setCurrentPage(i + 1); });
    setCurrentPage(currentIndex);
}

void DayWorkStackWidget::setCurrentPage(int chooseIndex)
{
    // Values below 1 open the first tab, so 0 and -1 both give 1.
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
    // Tabs count from 1 and the array from 0: tab 2 is m_tabs[1].
    m_tabs[index - 1]->setStyleSheet(daywork::tabStyle(true));
    // A page enters the stack on its first visit; later visits find its index and just raise it.
    // addWidget() also makes the stack the page's owner in place of this widget.
    if (ui->stackedWidget->indexOf(page) < 0)
        ui->stackedWidget->addWidget(page);
    ui->stackedWidget->setCurrentWidget(page);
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
    // The pop-up is the context object, so this connection ends with it and the captured pointer
    // is not used after the pop-up is destroyed.
    connect(page, &DayWorkStackWidget::addDayWorkSuccess, popup, [popup] {
        popup->closeWidget();
        showTip(QStringLiteral("添加日清成功！"));
    });
    return page;
}
