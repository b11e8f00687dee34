#pragma once

#include <QWidget>

class PersonalHomePageYeJiRankWidget;
class QPushButton;
class QStackedWidget;

// The performance ranking pop-up: three tabs, all business, sales and
// rentals, each a ranking list made on its first visit and kept.
class PersonalHomePageYeJiRankStackWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PersonalHomePageYeJiRankStackWidget(QWidget *parent = nullptr);
    // The list of tab 1 to 3; null until the tab was visited.
    PersonalHomePageYeJiRankWidget *page(int tab) const;
    QWidget *currentPage() const;

public slots:
    void setCurrentPage(int chooseIndex);
    void childWidgetSwitch();

signals:
    void closeWidget();

private:
    QPushButton *m_tabs[3] = {nullptr, nullptr, nullptr};
    PersonalHomePageYeJiRankWidget *m_pages[3] = {nullptr, nullptr, nullptr};
    QStackedWidget *m_stack = nullptr;
};
