#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class HouseBookListWidget;
class QHBoxLayout;
class QPushButton;
class QStackedWidget;
class QToolButton;
class RotatingLabel;

// The house book page: category tabs over the listing lists, the pending
// badge, the refresh indicator and the side pages (history, favourites,
// alerts). It runs the first listing synchronisation after sign-in and the
// staged settings downloads.
class HouseBookWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseBookWidget(QWidget *parent = nullptr);

    // Kinds 1 我的出售, 2 我的出租, 3 出售房源, 4 出租房源, 5 history,
    // 6 favourites, 7 alerts, 8 资料盘.
    void setCurrentPage(int kind);

    // Reads the process-wide "new listing alerts pending" flag; set by the
    // program's start-up, none in tests.
    static std::function<bool()> noticePending;

    int currentKindValue() const { return currentKind; }
    HouseBookListWidget *listOfKind(int kind) const;
    QWidget *currentInnerPage() const;
    QWidget *currentOuterPage() const;
    QPushButton *pendingBadge() const { return pushButton_deal; }
    QList<QPushButton *> visibleTabs() const;
    int saleUnDealCountValue() const { return saleUnDealCount; }
    int rentUnDealCountValue() const { return rentUnDealCount; }

public slots:
    void dealPublishClick();
    // Opens the house book settings on their basic page.
    void dealSetClick();
    void refreshData();
    void quickAddHouseClick();
    void addMaterialHouse();
    void loadReportWidget();
    void backMainPage();
    void gotoHistoryPage(bool animate = true);
    void gotoCollectPage(bool animate = true);
    void gotoNoticePage(bool animate = true);
    void downloadData();
    void dealDataResult(int type);
    void dealSuccessResult(int type);
    void download_firstData();
    void download_sencondData();
    void download_thirdData();
    void getNotDealHouse();
    void goToMySale();
    void showUnDealLabel();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void startSequence();
    void refreshMaterialList();
    // After the listing form saved a new listing, opened from a tab of
    // the agent's own listings or from one of the company's.
    void listingAdded(bool rent, bool fromOwnTab);
    void layoutCategoryTabs();
    QPushButton *tabOfItem(int item) const;
    HouseBookListWidget *ensureList(HouseBookListWidget *&list, int listKind, bool countsPending);
    void showSidePage(QWidget *page);
    void styleTabs(QPushButton *current);
    void styleAlertButton();
    void stageDownload(const QList<int> &tables, bool reportResult);

    HouseBookListWidget *myRentList = nullptr;
    HouseBookListWidget *mySaleList = nullptr;
    HouseBookListWidget *storeRentList = nullptr;
    HouseBookListWidget *storeSaleList = nullptr;
    QPointer<QWidget> materialList;
    bool materialListFromFamily = false;   // made by the registered owner-data pages
    QPointer<QObject> backfill;            // the added-columns backfill while it runs
    QPointer<QWidget> historyPage;
    QPointer<QWidget> collectPage;
    QPointer<QWidget> noticePage;
    int currentKind = 1;
    int saleUnDealCount = 0;
    int rentUnDealCount = 0;

    QStackedWidget *bookStackedWidget = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *publishPushButton = nullptr;
    QPushButton *quickAddHouseButton = nullptr;
    QPushButton *mySaleHousePushButton = nullptr;
    QPushButton *myRentHousePushButton = nullptr;
    QPushButton *storeSaleHosuePushButton = nullptr;
    QPushButton *storeRentHosuePushButton = nullptr;
    QPushButton *materialHousePushButton = nullptr;
    QPushButton *pushButton_deal = nullptr;
    QWidget *widget_report = nullptr;
    RotatingLabel *refreshLabel = nullptr;
    QToolButton *houseAlertToolButton = nullptr;
};
