#pragma once

#include "PurchaseHistoryList_Model.h"

#include "widgets/lists/PageTurn.h"

#include <QJsonValue>
#include <QPointer>
#include <QWidget>

#include <memory>

class LatestRequest;
class QProgressIndicator;

namespace Ui {
class PurchaseHistoryWidget;
}

// The company's payment records, fifteen to a page, optionally of one kind
// (purchases, renewals and changes, top-ups).
class PurchaseHistoryWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int pageSize = 15;

    explicit PurchaseHistoryWidget(QWidget *parent = nullptr);
    ~PurchaseHistoryWidget() override;

    void downloadData();
    void showListView();
    int pageNumber() const { return pages.shown(); }
    int recordKind() const { return kind; }
    const QList<PurchaseHistoryList_Model::ListData> &records() const { return dataList; }
    bool isLoaded() const { return loaded; }

public slots:
    void refreshData();
    void chooseTypeIndex(int index, QString txt);
    void dealData(QJsonValue value);
    void lastPage();
    void nextPage();

private:
    // Requests page of the current kind; the page number moves only when
    // its answer has come.
    void requestPage(int page);

    std::unique_ptr<Ui::PurchaseHistoryWidget> ui;
    LatestRequest *request = nullptr;
    QPointer<QProgressIndicator> busy;
    QList<PurchaseHistoryList_Model::ListData> dataList;
    int kind = -1;
    PageTurn pages;
    bool loaded = false;
};
