#pragma once

#include "HouseCircleRules.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class HouseCircleListWidget;
}

class CommonAddWidget;
#include "HouseCircleDetailWidget.h"
class HoverTableWidget;
class LatestRequest;
class ListPager;
class QMenu;
class QProgressIndicator;
class StayTunedWidget;
struct SearchParamValue;

// One list of the house circle: the circle's or the user's own sale or rent
// listings, or the collected ones, a server page at a time under a search
// panel. A row click opens the listing's detail over the page; an own row
// offers its deletion. Only the newest list request answers.
class HouseCircleListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseCircleListWidget(QWidget *parent = nullptr);
    ~HouseCircleListWidget() override;

    // type 0 sale, 1 rent; mtype 0 the whole circle, 1 own listings; search
    // content 2 the collected listings. Builds the search panel and loads
    // the first page.
    void setListKind(int type, int mtype, int searchContent);

    int listType() const { return type; }
    int listMtype() const { return mtype; }
    int searchContent() const { return content; }
    int selectedRow() const { return selected; }
    QList<QVariantMap> rows() const { return rowList; }
    housecircle::FieldList conditions() const { return filter; }
    HoverTableWidget *table() const;
    ListPager *pager() const;
    QWidget *emptyView() const;
    HouseCircleDetailWidget *lastDetail() const { return detail; }
    QMenu *tableMenu() const { return menu; }

    // The column set: id, title, sort, rate and key of each column.
    static QList<QVariantMap> columns();
    // The twelve search items, by id, in panel order.
    static QList<int> searchItemIds();

public slots:
    // Page 1 again without conditions (the panel keeps its values).
    void refreshData();
    void downloadList();
    void clickRowIndex(int row);
    void selectRangeChange(int row);
    void itemHasRead(int row);
    // The context menu's action for the row at pos, as a right click asks.
    void showTableMeun(QPoint pos);
    void deleteHouse();
    void applySearch(const SearchParamValue &search);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void dealList(const QJsonValue &value);
    void showTableList();
    void pageSizeEdited(const QString &text);
    static int storedPageSize();

    std::unique_ptr<Ui::HouseCircleListWidget> ui;
    int type = 0;
    int mtype = 0;
    int content = 0;
    int selected = 10000;
    housecircle::FieldList filter;
    QList<QVariantMap> rowList;
    QPointer<StayTunedWidget> noDataView;
    QMenu *menu = nullptr;
    LatestRequest *request = nullptr;
    QPointer<QProgressIndicator> busy;
    QPointer<HouseCircleDetailWidget> detail;
    bool deleting = false;
};
