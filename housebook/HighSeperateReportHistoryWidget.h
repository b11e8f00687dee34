#pragma once

#include "housebook/roles/HighSeperateReportHistoryItemView.h"
#include "widgets/lists/PageTurn.h"

#include <QJsonValue>
#include <QWidget>

namespace Ui {
class HighSeperateReportHistoryWidget;
}

// The report management page: reports of role records, twenty a page. A
// pending report's state opens its review; a row opens its listing.
class HighSeperateReportHistoryWidget : public QWidget
{
    Q_OBJECT

public:
    static const int pageSize = 20;

    explicit HighSeperateReportHistoryWidget(QWidget *parent = nullptr);
    ~HighSeperateReportHistoryWidget() override;

    int currentPage() const { return pages.shown(); }
    const QList<HighSeperateReportList_Model::ItemData> &rows() const { return itemList; }

public slots:
    void download_list();
    void dealData(QJsonValue value);
    void showListView();
    void lastPage();
    void nextPage();
    void reportDeal(RecordId id);
    void openHouseDetail(RecordId id);

private:
    void loadPage(int page);

    Ui::HighSeperateReportHistoryWidget *ui = nullptr;
    PageTurn pages;
    QList<HighSeperateReportList_Model::ItemData> itemList;
    qint64 total = 0;
};
