#pragma once

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class HouseBookMaterialHouseListWidget;
}

class HouseBookMaterialHouseDetailWidget;
class LatestRequest;
class QMenu;
class QProgressIndicator;
class StayTunedWidget;

// The house book's "资料盘" tab: the company's owner data records a server
// page at a time, searched by five fields. A row click opens the record's
// detail; the publisher or a manager deletes a record from the row's menu
// after a question. Only the newest list request answers, and a search
// always starts from page 1.
class HouseBookMaterialHouseListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseBookMaterialHouseListWidget(QWidget *parent = nullptr);
    ~HouseBookMaterialHouseListWidget() override;

    // The record kind (0 sale) and the first load.
    void setHouseType(int type);

    QList<QVariantMap> rows() const { return dataList; }
    int selectedRow() const { return currentRow; }
    QPointer<HouseBookMaterialHouseDetailWidget> lastDetail() const { return detail; }

public slots:
    // Page 1 again, no row selected.
    void refreshData();
    // The current page of the current search.
    void downloadList();
    // A search: page 1 of the fields' result.
    void searchList();
    void clearSearchContent();
    void clickRowIndex(int row);
    void selectRangeChange(int row);
    void showTableMeun(const QPoint &pos);
    void deleteHouse();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void deal_datalist(const QJsonValue &value);
    void showTableList();
    void pageSizeEdited(const QString &text);
    static int storedPageSize();

    std::unique_ptr<Ui::HouseBookMaterialHouseListWidget> ui;
    int houseType = 0;
    int currentRow = 10000;
    QList<QVariantMap> dataList;
    QList<QVariantMap> columns;
    QPointer<StayTunedWidget> emptyWidget;
    QMenu *tableMenu = nullptr;
    LatestRequest *request = nullptr;
    QPointer<QProgressIndicator> busy;
    QPointer<HouseBookMaterialHouseDetailWidget> detail;
    bool deleting = false;
};
