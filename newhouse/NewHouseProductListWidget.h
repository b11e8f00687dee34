#pragma once

#include "core/RecordId.h"
#include "widgets/pickers/NewHouseList_Model.h"

#include "widgets/lists/PageTurn.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class CustomComboBox;
class LatestRequest;
class QLabel;
class QProgressIndicator;
class QLineEdit;
class QPushButton;
class ScrollListWidget;

// The paged, filtered list of the company's new-house projects (search type
// 0) or of the user's collected ones (1): a filter bar (district, area, name,
// price range), the rows with their operations (top, cancel top, up, down,
// delete) and a paging bar. A click on a row opens the project's detail
// window over the page's projects. Every list reloads its page when the LAN
// bus announces a project change.
class NewHouseProductListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NewHouseProductListWidget(QWidget *parent = nullptr);

    void setSearchType(int type);
    int pageIndex() const { return m_pages.shown(); }
    qint64 pageCount() const { return m_pageCount; }
    int pageSize() const { return m_pageSize; }
    QList<NewHouseList_Model::ListData> rows() const { return m_rows; }

public slots:
    void refreshList();
    void setDistric(QList<QVariantMap> districArray);
    void deal_areaChooseDeal(int index);
    void dealPageChange();
    void showAlert(QString text);
    void download_productList();
    void deal_dataList(QJsonValue resultValue);
    void showListView();
    void clickItemRow(NewHouseList_Model::ListData data);
    void moveTopDeal(NewHouseList_Model::ListData data);
    void cancleTop(NewHouseList_Model::ListData data);
    void moveUpDeal(NewHouseList_Model::ListData data);
    void moveDownDeal(NewHouseList_Model::ListData data);
    void delteNewHouseProduct(NewHouseList_Model::ListData data);
    void listSort(RecordId id, int type);

private:
    void loadPage(int page);
    void buildForm();
    void post(const QString &path, const QByteArray &body);

    int m_searchType = 0;
    QList<QVariantMap> m_districts;
    PageTurn m_pages;
    qint64 m_pageCount = 0;
    int m_pageSize = 5;
    QList<NewHouseList_Model::ListData> m_rows;
    LatestRequest *m_listRequest = nullptr;
    QPointer<QProgressIndicator> m_listBusy;

    CustomComboBox *comboBox_quYu = nullptr;
    CustomComboBox *comboBox_pianQu = nullptr;
    QLineEdit *lineEdit_name = nullptr;
    QLineEdit *lineEdit_priceUp = nullptr;
    QLineEdit *lineEdit_priceDown = nullptr;
    QPushButton *searchButton = nullptr;
    ScrollListWidget *listWidget = nullptr;
    QLineEdit *pageNumEdit = nullptr;
    QLabel *pageDesLabel = nullptr;
    QLineEdit *currentPageIndexEdit = nullptr;
    QPushButton *jumpBtn = nullptr;
    QPushButton *lastTenPushButton = nullptr;
    QPushButton *lastPage = nullptr;
    QPushButton *nextPage = nullptr;
    QPushButton *nextTenPushButton = nullptr;
};

// The collected projects ("收藏列表"): a back button over a second project
// list of search type 1.
class NewHouseColloectWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NewHouseColloectWidget(QWidget *parent = nullptr);
    NewHouseProductListWidget *list() const { return colloectList; }

signals:
    void back_mainPage();

private:
    NewHouseProductListWidget *colloectList = nullptr;
};

// Opens the detail window over parent in its 862 x 662 pop-up on ids[index].
QWidget *openNewHouseDetail(QWidget *parent, const RecordIds &ids, int index);
