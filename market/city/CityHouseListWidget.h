#pragma once

#include "CityHouseRules.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class CityHouseListWidget;
}

class CityHouseDetailWidget;
class HoverTableWidget;
class LatestRequest;
class ListPager;
class QProgressIndicator;
class StayTunedWidget;
struct SearchParamValue;

// A table of the city's public listings, a server page at a time, in the
// columns and under the search items that the city settings choose. One
// class serves the main list and the history, collection and reminder
// pages (the list mode). A row click opens the listing's detail; only the
// newest list request answers.
class CityHouseListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CityHouseListWidget(QWidget *parent = nullptr);
    ~CityHouseListWidget() override;

    // Once, by the owning page: builds the search panel and the header.
    void setListMode(int mode);
    int listMode() const { return mode; }

    // Page 1 again with an emptied search panel, no filter and no sort.
    void resetSearch();

    QList<QVariantMap> rows() const { return pageRows; }
    QList<QVariantMap> columns() const { return shownColumns; }
    cityhouse::FieldList filter() const { return filterFields; }
    cityhouse::FieldList sort() const { return sortFieldList; }
    QStringList keywords() const { return highlightWords; }
    int selectedRow() const { return currentRow; }
    HoverTableWidget *table() const;
    ListPager *pager() const;
    QWidget *emptyView() const;
    CityHouseDetailWidget *lastDetail() const { return detail; }

public slots:
    void itemHasRead(int row);
    void selectRangeChange(int row);
    void editHouseSuccess();
    void openDetail(int row);
    void sortColumn(int section);
    void dealSearchParam(const SearchParamValue &search);
    // reset: a new load (a refresh, a search, an order) under the wait cover;
    // the rows shown stay until its reply is accepted.
    void downloadList(bool reset);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupSearchView();
    void setupSortHeader();
    QList<int> sortableColumns() const;
    void dealList(const QJsonValue &data);
    void showTable();
    void downloadKeywords();
    void dealKeywords(const QJsonValue &data);
    void pageSizeEdited(const QString &text);
    static int storedPageSize();

    std::unique_ptr<Ui::CityHouseListWidget> ui;
    int mode = cityhouse::MainList;
    int currentRow = 100;
    bool firstShow = true;
    cityhouse::FieldList filterFields;
    cityhouse::FieldList sortFieldList;
    QStringList highlightWords;
    QList<QVariantMap> pageRows;
    QList<QVariantMap> shownColumns;
    QPointer<StayTunedWidget> noDataView;
    LatestRequest *request = nullptr;
    LatestRequest *keywordRequest = nullptr;
    QPointer<QProgressIndicator> busy;
    QPointer<CityHouseDetailWidget> detail;
};
