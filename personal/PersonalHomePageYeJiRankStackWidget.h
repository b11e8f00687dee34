#pragma once

#include <QWidget>

#include <memory>

class PersonalHomePageYeJiRankWidget;
class QPushButton;

namespace Ui {
class PersonalHomePageYeJiRankStackWidget;
}

// The performance ranking pop-up: three tabs, all business, sales and
// rentals, each a ranking list made on its first visit and kept.
class PersonalHomePageYeJiRankStackWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PersonalHomePageYeJiRankStackWidget(QWidget *parent = nullptr);
    ~PersonalHomePageYeJiRankStackWidget() override;
    // The list of tab 1 to 3; null until the tab was visited.
    PersonalHomePageYeJiRankWidget *page(int tab) const;
    QWidget *currentPage() const;

public slots:
    void setCurrentPage(int chooseIndex);
    void childWidgetSwitch();

signals:
    void closeWidget();

private:
    std::unique_ptr<Ui::PersonalHomePageYeJiRankStackWidget> ui;
    QPushButton *m_tabs[3] = {nullptr, nullptr, nullptr};
    PersonalHomePageYeJiRankWidget *m_pages[3] = {nullptr, nullptr, nullptr};
};
