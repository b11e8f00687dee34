#pragma once

#include "storage/HouseMessage_DataSqlTable.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>

class HoverTableWidget;
class QLabel;
class QLineEdit;
class QPushButton;

// The browse history of the house book: the listings of the read history in
// a paged table of nine fixed columns, read from the local store, reloaded
// on "refresh_house"; the history can be cleared on the server. The alert
// page (HouseBookNoticeWidget) is the same page over the alert history.
class HouseBookHistoryWidget : public QWidget
{
    Q_OBJECT

public:
    using HouseData = HouseMessage_DataSqlTable::HouseMessageData;

    explicit HouseBookHistoryWidget(QWidget *parent = nullptr);

    int totalCountValue() const { return totalCount; }
    int currentPageNumber() const { return currentPage; }
    QList<HouseData> pageRows() const { return rows; }
    HoverTableWidget *table() const { return tableWidget; }
    // Texts of the nine columns for one record.
    static QVariantMap cellTextsFor(const HouseData &house);
    // The sections a double-click on the header sorts by: none of the nine.
    static QList<int> sortableSections();
    QString sortFieldValue() const { return sortField; }
    bool sortDescValue() const { return sortDesc; }

signals:
    void back_mainPage();

public slots:
    void dealMsg(QVariant msg);
    virtual void refreshPage();
    void updataSqlData();
    void clearHistory();
    void initCurrentPageDataList();
    void houseListData(QList<HouseMessage_DataSqlTable::HouseMessageData> list);
    void houseCount(int count);

protected:
    // alertPage: the alert history (filter 3) with its settings button.
    HouseBookHistoryWidget(bool alertPage, QWidget *parent);
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void fillTableRows();

    QStringList keyWords;
    QPushButton *setPushButton = nullptr;

private:
    void openRow(int row);
    void clearRows();
    void installHeaderView();
    void headerDoubleClicked(int section);
    // Takes the typed page size (see HouseBookListWidget::takeTypedPageSize).
    bool takePageSize();
    void moveTo(int page);

    bool alert;
    QList<HouseData> rows;
    int totalCount = 0;
    int pageCount = 0;
    int currentPage = 1;
    int pageSize = 20;
    int currentRow = 0;
    QString sortField = QStringLiteral("id");
    bool sortDesc = true;
    bool tableSized = false;      // the last fill set row heights and column widths

    HoverTableWidget *tableWidget = nullptr;
    QLineEdit *pageNumEdit = nullptr;
    QLabel *pageDesLabel = nullptr;
    QLineEdit *currentPageIndexEdit = nullptr;
};
