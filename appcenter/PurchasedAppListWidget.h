#pragma once

#include "PurchasedAppList_Model.h"

#include <QJsonValue>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class LatestRequest;
class QProgressIndicator;

namespace Ui {
class PurchasedAppListWidget;
}

// The purchased services of the user (range 0) or of the company (range 1),
// narrowed to software or value-added services, each with its renewal,
// configuration change or purchase records.
class PurchasedAppListWidget : public QWidget
{
    Q_OBJECT

public:
    // Makes the payment page of a renewal (kind 1) or configuration change
    // (kind 2) of record, a child of parent; it signals buySuccess() once
    // the server says the order is paid. Set by the purchase pages.
    using RenewalPageFactory =
        std::function<QWidget *(QWidget *parent, bool company, const PurchasedAppList_Model::ListData &record, int kind)>;
    static void setRenewalPageFactory(RenewalPageFactory factory);

    explicit PurchasedAppListWidget(int range, QWidget *parent = nullptr);
    ~PurchasedAppListWidget() override;

    void setPurchaseRange(int range);
    int purchaseRange() const { return range; }
    int typeFilter() const { return filter; }
    const QList<PurchasedAppList_Model::ListData> &records() const { return dataList; }
    bool isLoaded() const { return loaded; }

public slots:
    void refreshData();
    void chooseTypeIndex(int index, QString txt);
    void downloadAppList();
    void deal_appDataList(QJsonValue value);
    void showListView();
    void watchAppDetail(PurchasedAppList_Model::ListData model);
    void continueFeeClick(PurchasedAppList_Model::ListData model, int type);
    void buySuccessDeal();

private:
    std::unique_ptr<Ui::PurchasedAppListWidget> ui;
    LatestRequest *request = nullptr;
    QPointer<QProgressIndicator> busy;
    QList<PurchasedAppList_Model::ListData> dataList;
    int range = 1;
    int filter = -1;
    bool loaded = false;
};
