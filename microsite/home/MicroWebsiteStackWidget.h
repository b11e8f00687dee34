#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class MicroWebsiteMainPageWidget;
class TabButtonWidget;

namespace Ui {
class MicroWebsiteStackWidget;
}

// The micro website's app page: the home tab "首页" with the site's tiles,
// and one closable tab per list page a tile opened. A list page is made
// once and kept; closing its tab only removes the tab. The refresh button
// reloads the current page, "设置" (managers only) opens the site settings.
class MicroWebsiteStackWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MicroWebsiteStackWidget(QWidget *parent = nullptr);
    ~MicroWebsiteStackWidget() override;

    int currentPage() const { return currentPageCode; }
    MicroWebsiteMainPageWidget *mainPage() const { return mainPageWidget; }
    // The page of a page code once made, else null.
    QWidget *page(int pageCode) const { return pages.value(pageCode); }
    // The open tabs' titles after "首页", in tab-bar order.
    QStringList tabTitles() const;
    TabButtonWidget *tab(int pageCode) const { return tabs.value(pageCode); }

public slots:
    void mainpage_click();
    void showCurrentPage();
    void mainPageFunctionsClick(int tileCode, QString title);
    void refreshPage();
    void openSetWidget();

private:
    // The page behind a list tab (21-24 the site's lists, 31-42 the
    // visitors' entrusts and wants).
    QWidget *createListPage(int pageCode);
    void openTab(int pageCode);
    void closeTab(int pageCode);

    std::unique_ptr<Ui::MicroWebsiteStackWidget> ui;
    int currentPageCode = 11;
    QString pageTitle;
    MicroWebsiteMainPageWidget *mainPageWidget = nullptr;
    QHash<int, QWidget *> pages;
    QHash<int, TabButtonWidget *> tabs;
};
