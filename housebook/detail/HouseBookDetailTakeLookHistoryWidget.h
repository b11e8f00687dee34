/*
 * Declares the viewing tab's state, which is one listing, one page position and the rows of that
 * page, with the items drawn from them. setHouseData has to come first, because loading and adding
 * do nothing without a valid listing id.
 */
#pragma once

#include "housebook/detail/ChooseAddTakeCustomerWidget.h"
#include "widgets/listing/HouseBookFollowData_Model.h"
#include "widgets/lists/PageTurn.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class QPushButton;
class ScrollListWidget;

namespace Ui {
class HouseBookDetailTakeLookHistoryWidget;
}
class TakeLookListItem;

// The viewing tab of a listing: fifteen viewings a page with the customer's
// phone masked unless the user may see that customer, and "录入带看".
class HouseBookDetailTakeLookHistoryWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HouseBookDetailTakeLookHistoryWidget(QWidget *parent = nullptr);
    ~HouseBookDetailTakeLookHistoryWidget() override;

    void setHouseData(RecordId houseId, int houseType);
    int currentPage() const { return pages.shown(); }
    const QList<TakeLookListItem *> &items() const { return itemList; }
    QPushButton *nextButton() const { return pushButton_nextPage; }

public slots:
    void addTakeLook();
    void lastPage();
    void nextPage();
    void download_followLookData();
    void deal_followLookData(QJsonValue resultValue);
    void loadFollowLookList();
    // True means the full phone may be shown; itemType 1 selects the rent rights, any other value
    // the sale rights.
    bool judgeCanSeeCustomer(int itemType, HousebookTakeLookList_Model::ListData customer_map);

private:
    void loadPage(int page);
    Ui::HouseBookDetailTakeLookHistoryWidget *ui = nullptr;
    // Invalid until setHouseData gives a listing.
    RecordId houseId;
    int houseType = 0;
    PageTurn pages;
    // The last accepted page; cleared when another listing is set.
    QList<HousebookTakeLookList_Model::ListData> rows;
    // One item for each entry of rows, in the same order.
    QList<TakeLookListItem *> itemList;

    ScrollListWidget *takeLookListView = nullptr;
    QPushButton *addTakeLookButton = nullptr;
    QPushButton *pushButton_lastPage = nullptr;
    QPushButton *pushButton_nextPage = nullptr;
};
