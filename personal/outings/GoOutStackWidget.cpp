#include "GoOutStackWidget.h"

#include "AddGoOutWidget.h"
#include "GoOutListWidget.h"
#include "OutingKit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

GoOutStackWidget::GoOutStackWidget(int firstPage, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GoOutStackWidget"));
    resize(728, 588);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#GoOutStackWidget{background:white;}"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("navWidget"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setMinimumHeight(44);
    bar->setStyleSheet(QStringLiteral("QWidget#navWidget{background:rgb(245, 245, 245);border-bottom:1px solid "
                                      "rgb(221,221,221);}"));
    auto *row = new QHBoxLayout(bar);
    row->setSpacing(10);
    row->setContentsMargins(0, 0, 10, 0);
    row->addSpacing(45);
    row->addStretch();
    const char *const names[3] = {"写外出", "未审批", "已审批"};
    for (int i = 0; i < 3; ++i) {
        m_tabs[i] = new QPushButton(QString::fromUtf8(names[i]), bar);
        m_tabs[i]->setObjectName(QStringLiteral("btn_%1").arg(i + 1));
        m_tabs[i]->setFlat(true);
        m_tabs[i]->setMinimumSize(80, 40);
        m_tabs[i]->setMaximumWidth(120);
        m_tabs[i]->setCursor(Qt::PointingHandCursor);
        row->addWidget(m_tabs[i]);
    }
    row->addStretch();
    auto *close = new QPushButton(bar);
    close->setObjectName(QStringLiteral("closeBtn"));
    close->setFixedSize(20, 20);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("QPushButton{border:none;image:url(:/res/icon_close.png);}"
                                        "QPushButton:hover{image:url(:/res/icon_main_window_close_pressed.png);}"));
    row->addWidget(close);
    row->addSpacing(15);
    column->addWidget(bar);
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    column->addWidget(stackedWidget, 1);
    m_current = firstPage;
    connect(close, &QPushButton::clicked, this, &GoOutStackWidget::closeWidget);
    childWidgetSwitch();
}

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
