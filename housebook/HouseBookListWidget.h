#pragma once

#include "core/RecordId.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "storage/SearchParamValue.h"
#include "widgets/lists/HoverTableWidget.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class HouseSearchView;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class StayTunedWidget;

// One listing list of the house book (own, all or favourite sale or rent
// listings): search panel, listing table and paging bar, every page read
// from the local listing store and reloaded on "refresh_house".
class HouseBookListWidget : public QWidget
{
    Q_OBJECT

public:
    using HouseData = HouseMessage_DataSqlTable::HouseMessageData;

    // No row is selected: a value no row index has.
    static constexpr int noRow = -1;
    // Bounds of the page size wherever it is read.
    static int boundedPageSize(int size);
    // The size typed in edit of a house-book paging bar, confirmed by the
    // user: true and size set (and stored as the shared setting "page") for a
    // new size within 1 to 30; true for the size already shown; false, with
    // a warning and the field showing size again, for anything else.
    static bool takeTypedPageSize(QLineEdit *edit, int *size, bool *changed);

    // Brings the listing store up to date with the server, as the house
    // book's refresh asks: a run that ends without storing its last page
    // (a dead or broken server, a reply of the wrong shape) is told on
    // noticeOn, and the listings stay as stored. done follows either way.
    // While another run is under way that run brings the store up to date,
    // and nothing is told here.
    static void syncFromServer(QWidget *noticeOn, std::function<void()> done);

    explicit HouseBookListWidget(QWidget *parent = nullptr);
    ~HouseBookListWidget() override;

    void setListKind(int listKind, int historyKind);
    void showPending();
    void clearRows();

    // For the house book page and tests.
    int listKindValue() const { return listKind; }
    int currentPageNumber() const { return currentPage; }
    int pageCountValue() const { return pageCount; }
    int totalCountValue() const { return totalCount; }
    int pageSizeValue() const { return pageSize; }
    int currentRowValue() const { return currentRow; }
    QString sortFieldValue() const { return sortField; }
    bool sortDescValue() const { return sortDesc; }
    QList<HouseData> pageRows() const { return rows; }
    // What the last page read asked the store for.
    SearchParamValue searchParamsValue() const { return searchParams; }
    QStringList selectColumnsValue() const { return selectColumns; }
    HoverTableWidget *table() const { return tableWidget; }
    HouseSearchView *searchView() const { return houseSearchView; }
    // Sorts by the column with that title, as a double-click on its header does.
    void sortByColumn(int section);

    // Texts of every column key for one record (the "小区" value packed for
    // the text cell); hidePhone masks the contact number as the company's
    // "hide phone numbers by default" asks.
    static QVariantMap cellTextsFor(const HouseData &house, bool hideBuilding, bool hideFloor,
                                    const QStringList &stateTitles, bool hidePhone = false);

    // The row menu for row as a right click there builds it; null when the
    // row offers this user no entry. For the right click and tests.
    QMenu *buildRowMenu(int row);
    // A listing's address as the delete confirmation names it.
    static QString houseAddress(const HouseData &house);
    // Building, unit part and room, as they follow the community name.
    static QString roomDesignation(const HouseData &house);
    // The "小区" cell of a listing: the name (with the room designation when
    // withRoom and the listing has one) between its marks; videoMark adds the
    // video listings' mark.
    static HouseTableItemData communityCell(const HouseData &house, bool withRoom, bool videoMark);

signals:
    void refreshNotDeal();
    // The count of the shown page arrived (after its rows were shown).
    void countShown(int count);

public slots:
    void showTableMeun(QPoint pos);
    void deleteHouse();
    // The request names the listing whole; the local store by its own key.
    void modifyHouseStatus(const HouseMessage_DataSqlTable::HouseMessageData &house, QString txt);
    void modifyHouseShuXing(const HouseMessage_DataSqlTable::HouseMessageData &house, int type, int state);
    void dealHouseAgainEdit(HouseMessage_DataSqlTable::HouseMessageData model);
    void sortDeal();
    void refreshPage();
    void pageChange();
    void initCurrentPageDataList(bool loadAnimate);
    void initCurrentPageDataList();
    void houseListData(QList<HouseMessage_DataSqlTable::HouseMessageData> list);
    void houseCount(int count);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool isSaleSide() const;
    int columnKind() const;
    QString defaultStateFilter() const;
    void initSearchItems();
    void applyDefaultStateFilter();
    QStringList buildSelectColumns() const;
    void loadRows();
    void applySearch(const SearchParamValue &params);
    // Takes the size typed in the paging bar: a new size within 1 to 30 is
    // stored and the list reloads from page 1; anything else is refused with a
    // word and the field shows the list's size again. False when refused.
    bool takePageSize();
    // The search item of the state filter on this kind of list: 20 sale, 37
    // rent, 0 for lists without one.
    int stateSearchItem() const;
    void openRow(int row);
    void moveTo(int page);
    void buildCellTexts();
    void fillTableRows();
    void settingsChanged();
    // Posts a row action behind the busy overlay; done runs on success only.
    void postRowAction(const QString &url, const QByteArray &body, std::function<void()> done);
    void startBroadcastSync();

    QList<HouseData> rows;
    int listKind = 5;
    int historyKind = 0;
    int totalCount = 0;
    int pageCount = 0;
    int currentPage = 1;
    int pageSize = 20;
    int currentRow = noRow;
    // The listing the last row menu was opened on: its "删除" asks for
    // that listing even when the rows were read again meanwhile.
    RecordId menuHouseId;
    quint64 loadGeneration = 0;
    QPointer<StayTunedWidget> emptyPlaceholder;
    QMenu *rowMenu = nullptr;
    SearchParamValue searchParams;
    QString sortField = QStringLiteral("id");
    bool sortDesc = true;
    QStringList selectColumns;
    bool actionRunning = false;   // one row action at a time
    bool tableSized = false;      // the last fill set row heights and column widths

    HouseSearchView *houseSearchView = nullptr;
    HoverTableWidget *tableWidget = nullptr;
    QLineEdit *pageNumEdit = nullptr;
    QLabel *pageDesLabel = nullptr;
    QLineEdit *currentPageIndexEdit = nullptr;
};
