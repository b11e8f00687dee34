#pragma once

#include <QWidget>

class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QVBoxLayout;

// The frame both calculator app pages share: a tab bar with the calculator
// and "历史计算" over a page stack, and a refresh button on the right.
class CalculatorTabPage : public QWidget
{
    Q_OBJECT

public:
    CalculatorTabPage(const QString &calculatorTab, QWidget *parent);

    // 1 the calculator, 2 the history; any other number only clears the
    // tab marks.
    void showPage(int kind);
    int currentPage() const { return m_currentPage; }

    // The history pages' frame: a tree on the left holding "历史计算", and
    // on the right the header "全部" over the returned column.
    static QVBoxLayout *makeHistoryFrame(QWidget *page, QTreeWidget **tree);

protected:
    void setPages(QWidget *calculator, QWidget *history);
    QPushButton *refreshButton() const { return m_refresh; }

private:
    QPushButton *m_tabs[2] = {nullptr, nullptr};
    QPushButton *m_refresh = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_pages[2] = {nullptr, nullptr};
    int m_currentPage = 1;
};
