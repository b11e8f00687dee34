#include "CalculatorTabPage.h"

#include "CalculatorKit.h"

#include <QPushButton>
#include <QStackedWidget>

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
    // A history row brings the calculator up: the keyboard left on the other
    // tab marked it as pressed, grey beside the tab now shown. It follows.
    QPushButton *other = m_tabs[2 - kind];
    if (other->hasFocus())
        m_tabs[kind - 1]->setFocus(Qt::TabFocusReason);
    if (m_pages[kind - 1])
        m_stack->setCurrentWidget(m_pages[kind - 1]);
}
