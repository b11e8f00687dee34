/*
 * Declares a page that fetches its items on construction and keeps the last accepted list; calling
 * download_ListData again reloads it.
 */
#pragma once

#include "APPMorePurchaseList_Model.h"
#include "core/RecordId.h"

#include <QJsonValue>
#include <QWidget>

class ScrollListWidget;

// The items bought under one purchased service, in its pop-up.
class PurchaseDetailSonDetailListWidget : public QWidget
{
    Q_OBJECT

public:
    PurchaseDetailSonDetailListWidget(bool company, RecordId serviceId, QWidget *parent = nullptr);

    void showListView();
    const QList<APPMorePurchaseList_Model::ListData> &items() const { return dataList; }
    // False until a first valid reply, so it tells an empty purchase from one not loaded yet.
    bool isLoaded() const { return loaded; }

public slots:
    void download_ListData();
    void dealListdata(QJsonValue value);

private:
    ScrollListWidget *customListWidget = nullptr;
    QList<APPMorePurchaseList_Model::ListData> dataList;
    bool company = false;
    RecordId serviceId;
    bool loaded = false;
};
