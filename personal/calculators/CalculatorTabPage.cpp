#include "CalculatorTabPage.h"

#include "CalculatorKit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

CalculatorTabPage::CalculatorTabPage(QWidget *parent) : QWidget(parent) {}

void CalculatorTabPage::setPages(QStackedWidget *stack, QPushButton *calculatorTab, QPushButton *historyTab,
                                 QWidget *calculator, QWidget *history)
{
    m_stack = stack;
    m_tabs[0] = calculatorTab;
    m_tabs[1] = historyTab;
    m_pages[0] = calculator;
    m_pages[1] = history;
    m_stack->addWidget(calculator);
    m_stack->addWidget(history);
    showPage(1);
    for (int i = 0; i < 2; ++i)
        connect(m_tabs[i], &QPushButton::clicked, this, [this, i] { showPage(i + 1); });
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
