#pragma once

#include <QWidget>

class QPushButton;
class QStackedWidget;

// What both calculator app pages share: their forms' tab bar, with the
// calculator and "历史计算" over a page stack, marks the tab shown.
class CalculatorTabPage : public QWidget
{
    Q_OBJECT

public:
    explicit CalculatorTabPage(QWidget *parent);

    // 1 the calculator, 2 the history; any other number only clears the
    // tab marks.
    void showPage(int kind);
    int currentPage() const { return m_currentPage; }

protected:
    // Adds both pages to the form's stack, joins the tab buttons and shows
    // the calculator.
    void setPages(QStackedWidget *stack, QPushButton *calculatorTab, QPushButton *historyTab, QWidget *calculator,
                  QWidget *history);

private:
    QPushButton *m_tabs[2] = {nullptr, nullptr};
    QStackedWidget *m_stack = nullptr;
    QWidget *m_pages[2] = {nullptr, nullptr};
    int m_currentPage = 1;
};
