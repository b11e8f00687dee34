#include "GoOutStackWidget.h"
#include "ui_GoOutStackWidget.h"

#include "AddGoOutWidget.h"
#include "GoOutListWidget.h"
#include "OutingKit.h"

#include <QPushButton>
#include <QStackedWidget>

GoOutStackWidget::GoOutStackWidget(int firstPage, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::GoOutStackWidget>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    ui->navWidget->setAttribute(Qt::WA_StyledBackground);
    m_tabs[0] = ui->btn_1;
    m_tabs[1] = ui->btn_2;
    m_tabs[2] = ui->btn_3;
    // Reached by Tab and pressed by Space; a click still leaves the keyboard
    // where it was, and the page shown takes it from the page that had it
    // (its first stop), so that it shows where it is: clicked, a tab had it
    // with no frame and what was typed went nowhere.
    for (QPushButton *tab : m_tabs)
        tab->setFocusPolicy(Qt::TabFocus);
    stackedWidget = ui->stackedWidget;
    m_current = firstPage;
    connect(ui->closeBtn, &QPushButton::clicked, this, &GoOutStackWidget::closeWidget);
    childWidgetSwitch();
}

GoOutStackWidget::~GoOutStackWidget() = default;

void GoOutStackWidget::childWidgetSwitch()
{
    for (int i = 0; i < 3; ++i)
        connect(m_tabs[i], &QPushButton::clicked, this, [this, i] { setCurrentPage(i + 1); });
    setCurrentPage(m_current);
}

void GoOutStackWidget::setCurrentPage(int chooseIndex)
{
    m_current = chooseIndex <= 0 ? 1 : chooseIndex;
    for (QPushButton *tab : m_tabs)
        tab->setStyleSheet(outings::tabStyle(false));
    QWidget *page = nullptr;
    if (m_current == 1) {
        if (!m_add) {
            m_add = new AddGoOutWidget(this);
            connect(m_add, &AddGoOutWidget::addSuccess, this, &GoOutStackWidget::addGoOutSuccess);
        }
        page = m_add;
    } else if (m_current == 2) {
        if (!m_pending)
            m_pending = new GoOutListWidget(0, this);
        page = m_pending;
    } else if (m_current == 3) {
        if (!m_approved)
            m_approved = new GoOutListWidget(1, this);
        page = m_approved;
    }
    if (!page)
        return;
    m_tabs[m_current - 1]->setStyleSheet(outings::tabStyle(true));
    if (stackedWidget->indexOf(page) < 0)
        stackedWidget->addWidget(page);
    stackedWidget->setCurrentWidget(page);
}
