#pragma once

#include "econtract/EleContractList_Model.h"

#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>

#include "widgets/popups/CommonAddWidget.h"
class HoverTableWidget;
class LatestRequest;
class QLabel;
class QLineEdit;
class QProgressIndicator;
class QPushButton;
class StayTunedWidget;

namespace Ui {
class EleContractListWidget;
}

// The list of the company's e-contracts: a filter bar, one server page of
// rows with their operation buttons, and the pager. Only the newest list
// request answers; a slow reply to an earlier page or search is dropped.
class EleContractListWidget : public QWidget
{
    Q_OBJECT
public:
    using Row = EleContractList_Model::ListData;
    using SearchPairs = QList<QPair<QString, QString>>;

    explicit EleContractListWidget(QWidget *parent = nullptr);
    ~EleContractListWidget() override;

    void initList(int);
    void refreshList();

    // Operation texts of a row, in display order, for the signed-in user.
    QStringList getOperates(const Row &model);
    // The display texts of a row by column key (the summary from its print map).
    static QVariantMap displayMapOf(const Row &row);
    // Default data of the contract book's forms, from a row and its print map.
    static QVariantMap getSaleContractEditMap(const Row &model);
    static QVariantMap getRentContractEditMap(const Row &model);
    static QList<QVariantMap> getShowItem();

    // For the page and tests.
    SearchPairs searchPairs() const { return searchSuffix; }
    QList<Row> rows() const { return rowList; }
    // A contract in this state is closed to edits.
    static bool isFinalState(const QString &state);
    qint64 total() const;
    int pages() const;
    int page() const;
    int rowsPerPage() const;
    int clicked() const { return clickedRow; }
    HoverTableWidget *table() const;
    QLabel *pageDescription() const;
    QWidget *emptyView() const;
    CommonAddWidget *lastPopup() const { return popup; }
    QWidget *lastPopupContent() const { return popupContent; }

public slots:
    void downloadTypeData();
    void dealTypeData(QJsonValue value);
    void download_allStaffList();
    void deal_staffList(QJsonValue resultValue);
    void storeChooseDeal(int index);
    void staffChooseDeal(int index);
    void dateChoose(int type);
    void clearSearchData();
    void searchBtnClick();
    void downloadDataList();
    void dealEleDataList(QJsonValue value);
    void fitOperateColumn(const QList<QVariantMap> &columns);
    void showTableList();
    void editEleSuccess();
    void clickRowIndex(int row);
    void btnClickDeal(int row, QString txt);
    void reviewEleContract();
    void rejectedReasonShow();
    void modifyEleStatu();
    void printIndex(bool download, bool print);
    void dealEditModelData(QJsonValue value);
    void addToContractManager();
    void lastTenPage();
    void lastPage();
    void nextPage();
    void nextTenPage();
    void jumpPage();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool hasCurrentRow() const { return clickedRow >= 0 && clickedRow < rowList.size(); }
    // Store-scoped right: a manager, the whole company, or the own store.
    bool mayFor(int item, RecordId rowStore) const;
    CommonAddWidget *openPopup(const QSize &size, const QString &title, QWidget *content, bool hideHead);
    void openContractWindow(int mode, const QString &text, const Row &row);
    void post(const QString &path, const QByteArray &body, const QString &busyText,
              const std::function<void(QJsonValue)> &onSuccess);

    std::unique_ptr<Ui::EleContractListWidget> ui;

    QList<QPair<RecordId, QString>> categoryList;
    QList<QVariantMap> storeList;
    int storeIndex = -1;
    int staffIndex = -1;
    SearchPairs searchSuffix;
    QList<Row> rowList;
    int clickedRow = 0;
    // The contract whose template is being fetched, as it was clicked: the
    // rows may be another page by the time the template arrives.
    Row templateRow;
    bool awaitingTemplate = false;
    QPointer<StayTunedWidget> noDataView;
    LatestRequest *listRequest = nullptr;
    QPointer<QProgressIndicator> listBusy;
    QPointer<CommonAddWidget> popup;
    QPointer<QWidget> popupContent;
};
