#pragma once

#include "CustomerBookList_Model.h"

#include "storage/SearchParamValue.h"

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include "widgets/popups/CommonAddWidget.h"
class HouseSearchView;
class HoverTableWidget;
class LatestRequest;
class QLabel;
class QLineEdit;
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/kit/StayTunedWidget.h"
#include "widgets/lists/ListPager.h"

// The list of one customer category: search panel, table and paging footer
// over app/clientposts. Only the answer to the newest request is shown, so
// rows and footer always belong to the same page; a click opens the
// customer's detail, whose previous/next step through the list.
class CustomerBookListWidget : public QWidget
{
    Q_OBJECT

public:
    // The most rows one request asks for.
    static constexpr int maxPageSize = 30;

    explicit CustomerBookListWidget(QWidget *parent = nullptr);
    ~CustomerBookListWidget() override;

    void setCustomerType(int type);
    void refreshCustomerList();

    // For the page and tests.
    int customerTypeValue() const { return customerType; }
    int totalCountValue() const { return pager->totalCount(); }
    int pageCountValue() const { return pager->pageCount(); }
    int pageIndexValue() const { return pager->pageIndex(); }
    int pageSizeValue() const { return pager->pageSize(); }
    int currentRowValue() const { return currentRow; }
    QMap<QString, QString> requestFieldsValue() const { return requestFields; }
    QList<CustomerBookList_Model::ListData> rows() const { return rowList; }
    HoverTableWidget *table() const { return tableWidget; }
    HouseSearchView *searchView() const { return houseSearchView; }
    QLabel *pageDescription() const { return pager->description(); }
    QWidget *emptyPictureWidget() const;
    CommonAddWidget *detailPopup() const { return m_detailPopup; }
    QWidget *detailPage() const { return m_detailPage; }
    // Runs a double-click on the header section, as the user does.
    void sortBySection(int section);
    void goToPage(int page);
    static QString requestTypeOf(int customerType);
    // The display texts of a row by column key.
    static QVariantMap showMapOf(const CustomerBookList_Model::ListData &row);

public slots:
    QList<QVariantMap> getSearcherItem();
    QList<QVariantMap> getShowItem();
    void downloadCustomerList(bool clearTableData);
    void downloadCustomerList();
    void deal_CustomerList(QJsonValue resultValue);
    void dealItemClick(int row);
    bool canEnterDetail(CustomerBookList_Model::ListData model);
    int getLastValidPage();
    int getNextValidPage();
    void jianRuSuccessDeal();
    void applySearch(const SearchParamValue &params);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void stepFromShownCustomer();
    void initHeaderView();
    void showCustomerList();
    void resizeColumns();
    void pageSizeEdited(const QString &text);
    void previousCustomer();
    void nextCustomer();
    void showCustomerInDetail(int row);
    static int storedPageSize();

    int customerType = 0;
    int currentRow = 1000;
    QMap<QString, QString> requestFields;
    QList<CustomerBookList_Model::ListData> rowList;
    QList<int> sortablePositions;
    QPointer<StayTunedWidget> emptyPicture;
    QPointer<CommonAddWidget> m_detailPopup;
    QPointer<QWidget> m_detailPage;
    QPointer<QProgressIndicator> m_busy;
    LatestRequest *m_request = nullptr;

    HouseSearchView *houseSearchView = nullptr;
    HoverTableWidget *tableWidget = nullptr;
    ListPager *pager = nullptr;
};
