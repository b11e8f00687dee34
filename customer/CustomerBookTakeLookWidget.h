#pragma once

#include "customer/CustomerBookDetail_Model.h"
#include "widgets/listing/TakeLookCustomerList_Model.h"

#include <QJsonValue>
#include <QList>
#include <QWidget>

class LatestRequest;
class QPushButton;
class ScrollListWidget;

// The tab "带看记录" of a customer's detail: the customer's viewings, each a
// viewing row, and "录入带看", which opens the viewing form for the customer.
class CustomerBookTakeLookWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CustomerBookTakeLookWidget(QWidget *parent = nullptr);
    ~CustomerBookTakeLookWidget() override;

    // kind: 1 sale, 2 rent, 3 new house, 4 financial customer.
    void setCustomer(RecordId customerId, const QString &name, const QList<CustomerBookDetail_Model::HouseItem> &houses,
                     int kind);
    void setAddVisible(bool visible);
    QList<QWidget *> rows() const { return itemList; }
    QPushButton *addButton() const { return addTakeLookButton; }

signals:
    // After each rebuild of the rows.
    void listShown();
    // The server accepted a viewing entered on this tab.
    void takeLookAdded();

public slots:
    void download_followLookData();
    void deal_followLookData(const QJsonValue &value);
    void loadFollowLookList();
    void deal_addTakeLook();

private:
    QList<TakeLookCustomerList_Model::ItemData> takeLookList;
    QList<QWidget *> itemList;
    RecordId customerId;
    QString customerName;
    QList<CustomerBookDetail_Model::HouseItem> matchedHouses;
    int customerKind = 0;
    ScrollListWidget *takeLookListView = nullptr;
    QPushButton *addTakeLookButton = nullptr;
    LatestRequest *listRequest = nullptr;
};
