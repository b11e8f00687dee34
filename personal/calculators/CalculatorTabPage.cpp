#include "CalculatorTabPage.h"

#include "CalculatorKit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

CalculatorTabPage::CalculatorTabPage(const QString &calculatorTab, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("navWidget"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setMinimumHeight(44);
    bar->setStyleSheet(QStringLiteral("QWidget#navWidget{background:white;border-bottom:1px solid rgb(221,221,221);}"));
    auto *tabs = new QHBoxLayout(bar);
    tabs->setSpacing(10);
    tabs->setContentsMargins(0, 0, 15, 0);
    tabs->addSpacing(75);
    tabs->addStretch();
    const QString names[2] = {calculatorTab, QStringLiteral("历史计算")};
    for (int i = 0; i < 2; ++i) {
        m_tabs[i] = new QPushButton(names[i], bar);
        m_tabs[i]->setObjectName(QStringLiteral("btn_%1").arg(i + 1));
        m_tabs[i]->setFlat(true);
        m_tabs[i]->setMinimumSize(100, 40);
        m_tabs[i]->setMaximumWidth(120);
        m_tabs[i]->setCursor(Qt::PointingHandCursor);
        tabs->addWidget(m_tabs[i]);
        connect(m_tabs[i], &QPushButton::clicked, this, [this, i] { showPage(i + 1); });
    }
    tabs->addStretch();
    m_refresh = new QPushButton(bar);
    m_refresh->setFlat(true);
    m_refresh->setMaximumWidth(40);
    m_refresh->setIcon(QIcon(QStringLiteral(":/res/icon_refresh.png")));
    m_refresh->setIconSize(QSize(20, 20));
    m_refresh->setCursor(Qt::PointingHandCursor);
    tabs->addWidget(m_refresh);
    tabs->addSpacing(35);
    column->addWidget(bar);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setStyleSheet(QStringLiteral("QStackedWidget#stackedWidget{background:white;}"));
    column->addWidget(m_stack, 1);
}

void CalculatorTabPage::setPages(QWidget *calculator, QWidget *history)
{
    m_pages[0] = calculator;
    m_pages[1] = history;
    m_stack->addWidget(calculator);
    m_stack->addWidget(history);
    showPage(1);
}

void CalculatorTabPage::showPage(int kind)
{
    for (QPushButton *tab : m_tabs)
        tab->setStyleSheet(calc::tabStyle(false));
    if (kind != 1 && kind != 2)
        return;
    m_currentPage = kind;
    m_tabs[kind - 1]->setStyleSheet(calc::tabStyle(true));
    if (m_pages[kind - 1])
        m_stack->setCurrentWidget(m_pages[kind - 1]);
}

QVBoxLayout *CalculatorTabPage::makeHistoryFrame(QWidget *page, QTreeWidget **tree)
{
    auto *outer = new QHBoxLayout(page);
    outer->setContentsMargins(20, 20, 20, 20);
    auto *frame = new QWidget(page);
    frame->setObjectName(QStringLiteral("historyFrame"));
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setMaximumWidth(1200);
    frame->setStyleSheet(QStringLiteral("QWidget#historyFrame{border:1px solid rgb(221,221,221);}"));
    outer->addWidget(frame);
    auto *split = new QHBoxLayout(frame);
    split->setContentsMargins(1, 1, 1, 1);
    split->setSpacing(0);
    auto *left = new QWidget(frame);
    left->setObjectName(QStringLiteral("leftWidget"));
    left->setAttribute(Qt::WA_StyledBackground);
    left->setFixedWidth(190);
    left->setStyleSheet(QStringLiteral("QWidget#leftWidget{background:rgb(244, 246, 248);border-right:1px solid "
                                       "rgb(221,221,221);}"));
    auto *leftColumn = new QVBoxLayout(left);
    *tree = new QTreeWidget(left);
    (*tree)->setObjectName(QStringLiteral("treeWidget"));
    (*tree)->header()->hide();
    (*tree)->setFocusPolicy(Qt::NoFocus);
    (*tree)->setMaximumHeight(120);
    (*tree)->setStyleSheet(
        QStringLiteral("QTreeWidget{background:rgb(244, 246, 248);border:none;font:13px;color:rgb(60, 60, 60);"
                       "show-decoration-selected:0;}"
                       "QTreeWidget::item{height:30px;margin:5px;border-radius:3px;}"
                       "QTreeWidget::item:selected{color:white;background:rgb(12, 145, 235);}"
                       "QTreeWidget::branch{background:transparent;}"));
    (*tree)->setIndentation(16);
    leftColumn->addWidget(*tree);
    leftColumn->addStretch();
    split->addWidget(left);
    auto *right = new QVBoxLayout;
    right->setSpacing(0);
    auto *head = new QHBoxLayout;
    head->setContentsMargins(15, 10, 15, 10);
    auto *icon = new QLabel(frame);
    icon->setPixmap(QPixmap(QStringLiteral(":/res/icon_people.png")).scaled(25, 25, Qt::KeepAspectRatio,
                                                                             Qt::SmoothTransformation));
    auto *all = new QLabel(QStringLiteral("全部"), frame);
    all->setStyleSheet(QStringLiteral("font:bold 15px;"));
    head->addWidget(icon);
    head->addWidget(all);
    head->addStretch();
    right->addLayout(head);
    split->addLayout(right, 1);
    return right;
}
