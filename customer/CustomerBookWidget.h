#pragma once

#include <QWidget>

class CustomerBookListWidget;
class QPushButton;
class QStackedWidget;

// The customer book page (app 17): settings and add buttons, the category
// tabs the base settings choose, a refresh button and one list per category,
// made when its tab is first shown.
class CustomerBookWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CustomerBookWidget(QWidget *parent = nullptr);

    int currentCategory() const { return currentIndex; }
    CustomerBookListWidget *categoryList(int category) const;
    QPushButton *tabButton(int category) const;
    // The tabs shown, in bar order, by category.
    QList<int> shownTabs() const;

public slots:
    void deal_fresh();
    void addCustomer();
    void openCustomerSet();
    void setCurrentPage(int chooseIndex);
    void updateShowItem();
    void itemShow();

private:
    void reloadCategorySettings(int downloadKind);

    CustomerBookListWidget *categoryLists[4] = {nullptr, nullptr, nullptr, nullptr};
    QPushButton *tabs[4] = {nullptr, nullptr, nullptr, nullptr};
    int currentIndex = -1;
    QWidget *navWidget = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    class QHBoxLayout *barLayout = nullptr;
};
