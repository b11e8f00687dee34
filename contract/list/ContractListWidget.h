#pragma once

#include "contract/list/ContractManagerList_Model.h"

#include "storage/SearchParamValue.h"
#include "widgets/lists/ListPager.h"

#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include "widgets/popups/CommonAddWidget.h"
class HouseSearchView;
class HoverTableWidget;
class LatestRequest;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressIndicator;
class QPushButton;
class StayTunedWidget;

// One server-paged table of the company's contracts: sale contracts (kind 0)
// or rent contracts (kind 1), with the search panel above and the paging bar
// below. The columns are the company's column choice for the kind, kept in
// the local dictionary row. A row opens the contract detail pager on that
// row, and the pager's paging keeps the table's highlighted row in step; a
// manager deletes a contract from the context menu.
class ContractListWidget : public QWidget
{
    Q_OBJECT
public:
    using Row = ContractManagerList_Model::ListData;

    ContractListWidget(int listKind, QWidget *parent = nullptr);
    ~ContractListWidget() override;

    void initWidget();
    void refreshList();
    // The first page anew: where a contract made elsewhere comes first.
    void showFirstPage();
    // The company's contract settings were saved: the search offers the
    // tags as they are now and starts afresh, on the first page.
    void settingsSaved();
    // Takes the search items' choices (stores, staff, contract tags) as the
    // company's settings hold them now. A panel that changes drops the
    // conditions it showed and loads the first page unfiltered; true then.
    bool refreshSearchChoices();

    // The display text of each column key of a row.
    static QVariantMap cellValuesOf(const Row &row);
    // The search part of the page request: key and value, in request order.
    using SearchPairs = QList<QPair<QString, QString>>;
    SearchPairs searchPairs() const { return searchParts; }
    // The search parts the panel's values give for a list of this kind.
    SearchPairs searchPartsOf(const SearchParamValue &values) const;

    // For the page and tests.
    int listKindValue() const { return listKind; }
    int pageIndexValue() const { return pager->pageIndex(); }
    int pageSizeValue() const { return pager->pageSize(); }
    int pageCountValue() const { return pager->pageCount(); }
    int totalCountValue() const { return pager->totalCount(); }
    int currentRowValue() const { return currentRow; }
    QList<Row> rowsValue() const { return rows; }
    QString feeText() const;
    HoverTableWidget *table() const { return tableWidget; }
    HouseSearchView *searchView() const { return houseSearchView; }
    QLabel *pageDescription() const { return pager->description(); }
    QLineEdit *pageIndexEdit() const { return pager->pageIndexEdit(); }
    QWidget *emptyPictureWidget() const;
    CommonAddWidget *detailPopup() const { return m_detailPopup; }
    QWidget *detailPager() const { return m_detailPager; }
    // The column items the table shows.
    QList<QVariantMap> getShowColumns() const;

public slots:
    void downloadContractList();
    void showTableMeun(QPoint pos);
    void deleteContract();
    void downloadContractSet();
    void deal_contractSet(QJsonValue value);
    void dealSearchParam(const SearchParamValue &values);
    void clickRowIndex(int row);
    void lastTenPage();
    void lastPage();
    void nextPage();
    void nextTenPage();
    void jumpPage();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initSearchView();
    void initTableHead();
    void fillRowShowData();
    void showTableList();
    void fitColumns();
    int neededColumnWidth(int column) const;
    void dealContractList(const QJsonValue &value);
    QString listPath() const;
    QString deletePath() const;
    QString settingsPath() const;

    int listKind;
    QList<Row> rows;
    QString priceTotal;
    QString agencyFeeTotal;
    QString serviceFeeTotal;
    int currentRow = 0;
    SearchPairs searchParts;

    HouseSearchView *houseSearchView = nullptr;
    HoverTableWidget *tableWidget = nullptr;
    ListPager *pager = nullptr;
    QLabel *label_des = nullptr;
    QMenu *menu = nullptr;
    QPointer<StayTunedWidget> emptyPage;
    QPointer<QProgressIndicator> m_busy;
    QPointer<CommonAddWidget> m_detailPopup;
    QPointer<QWidget> m_detailPager;
    LatestRequest *m_request = nullptr;
};
