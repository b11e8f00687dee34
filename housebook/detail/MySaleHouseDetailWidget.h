#pragma once

#include "core/RecordId.h"
#include "storage/HouseMessage_DataSqlTable.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class HouseDetailDescribesWidget;
class HouseDetailSecondPageWidget;
class HouseDetailThirdPageWidget;
class LocalSocketServerObject;
class QPushButton;
class QStackedWidget;

// The listing detail window: one listing of the local store on four tabs
// (summary, survey photos and video, description and publishing, estate),
// paging through the list it was opened from. It counts views, keeps the
// browse history, guards closing and paging until a required follow-up
// exists, assigns the listing and reloads when the store announces changes.
class MySaleHouseDetailWidget : public QWidget
{
    Q_OBJECT

public:
    // The window in its 912 x 692 pop-up over host, showing ids[index] and
    // paging over ids; pageChanged hears the index of each listing shown.
    static MySaleHouseDetailWidget *openInPopup(QWidget *host, const RecordIds &ids, int index,
                                                std::function<void(int)> pageChanged);
    MySaleHouseDetailWidget(QWidget *parent = nullptr, int startPage = 1, int summarySubPage = 1);

    void setHouseList(int index, const RecordIds &ids, bool refresh);
    void setHouseId(RecordId id);
    void setCurrentPage(int page, int summarySubPage);

    RecordId currentHouseId() const { return houseData.id; }
    int currentIndex() const { return m_currentIndex; }
    int currentPage() const { return m_currentPage; }
    const HouseMessage_DataSqlTable::HouseMessageData &house() const { return houseData; }
    QWidget *summaryWidget() const { return summaryPage.widget; }
    HouseDetailDescribesWidget *describesWidget() const { return describesPage; }
    HouseDetailSecondPageWidget *photosWidget() const { return photosPage; }
    HouseDetailThirdPageWidget *estateWidget() const { return estatePage; }
    // The guard run before closing and paging: true when allowed.
    bool checkMustFollow();

    // The summary page as the window uses it; see createFirstPage().
    struct SummaryPage
    {
        QWidget *widget = nullptr;
        std::function<void(const HouseMessage_DataSqlTable::HouseMessageData &, int type, bool refresh)> setHouseData;
        std::function<void()> hideTurnButtons;
        std::function<bool()> viewed;     // the agent showed hidden data of the listing
        std::function<bool()> followed;   // a follow-up was added since
        std::function<void()> clearFlags;
    };

signals:
    void closeWidget();
    void pageChange(int page);

public slots:
    void houseDataDeal(const HouseMessage_DataSqlTable::HouseMessageData &model);
    void houseChange();
    void loadLastPage();
    void loadNextPage();
    void closeThisWidget();
    void fenPeiDeal();
    void fenPeiHouse(const QVariantMap &staff);
    void houseEdit();
    void realDataEdit(const HouseMessage_DataSqlTable::HouseMessageData &model);
    void loadLocalData();

private:
    void tellListingNotFound();
    SummaryPage createFirstPage(int summarySubPage);
    void addViewCount(RecordId id, int type);
    void styleTabs(QPushButton *selected);

    QPushButton *firstPagePushButton = nullptr;
    QPushButton *secondPagePushButton = nullptr;
    QPushButton *pushButton_describes = nullptr;
    QPushButton *thirdPagePushButton = nullptr;
    QPushButton *deletePushButton = nullptr;
    QStackedWidget *stackedWidget = nullptr;

    SummaryPage summaryPage;
    HouseDetailSecondPageWidget *photosPage = nullptr;
    HouseDetailThirdPageWidget *estatePage = nullptr;
    HouseDetailDescribesWidget *describesPage = nullptr;
    LocalSocketServerObject *houseBus = nullptr;

    bool isRefresh = false;
    int m_currentIndex = 0;
    int m_currentPage = 0;
    int houseType = 0;
    RecordIds houseIdList;
    HouseMessage_DataSqlTable::HouseMessageData houseData;
};
