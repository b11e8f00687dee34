#pragma once

#include "RingletCallList_Model.h"

#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class RingletIncomingCallListWidget;
}

class HoverTableWidget;
class LatestRequest;
class ListPager;
class QProgressIndicator;
class RingletTableRecordItemView;
class StayTunedWidget;

// The calls placed (record type 0) or answered (1) through the phone-call
// service, a server page at a time: filters by store, agent, number and
// dates, the totals of talk time and cost, the recordings in place and, on
// answered calls, taking the caller over as a customer or a listing; a
// manager hides and shows recordings. Only the newest list request answers,
// and the page index always names the page on show.
class RingletIncomingCallListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RingletIncomingCallListWidget(int type, QWidget *parent = nullptr);
    ~RingletIncomingCallListWidget() override;

    int recordType() const { return m_recordType; }
    const QList<RingletCallList_Model::ListItem> &records() const { return recordList; }
    QString totalsText() const;
    HoverTableWidget *table() const;
    ListPager *pager() const;
    QWidget *emptyView() const;
    // The recording cell of row, null when the row has none.
    RingletTableRecordItemView *recordCell(int row) const;
    // The filter fields the next request carries.
    QList<QPair<QString, QString>> filterFields() const { return searchFields; }

public slots:
    void refreshData();
    void download_allStaffList();
    void deal_staffList(QJsonValue resultValue);
    void storeChooseDeal(int index);
    void staffChooseDeal(int index);
    void dateChoose(int type);
    void clearSearchData();
    void searchBtnClick();
    void downloadList();
    void deal_historyList(QJsonValue resultValue);
    void houseDataDeal();
    void sortDeal();
    QList<QVariantMap> getShowItem() const;
    void againSetTableFrame();
    void setTableModel();
    void btnClickDeal(int row, QString text);
    void addHouse(RingletCallList_Model::ListItem model);
    void addCustomer(RingletCallList_Model::ListItem model);
    void addCustomerType(int type, RingletCallList_Model::ListItem model);
    void addHouseType(int type, RingletCallList_Model::ListItem model);
    void hideRecord(RecordId id, int state);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pageSizeEdited(const QString &text);
    void listFailed(const QString &reason);
    void askHide(const RingletCallList_Model::ListItem &model, bool hide);
    void chooseKind(const QString &title, const QStringList &kinds, std::function<void(int)> chosen);

    std::unique_ptr<Ui::RingletIncomingCallListWidget> ui;
    int m_recordType = 0;
    int highlightRow = -1;
    // The page whose rows are on show: a page that failed to load leaves it.
    // A typed page size waits for the next load, so that the pager never
    // counts the rows shown by a size they were not asked with.
    int pendingPageSize = 0;
    int askedPageSize = 0;
    QList<QVariantMap> storeList;
    int storeIndex = -1;
    int staffIndex = -1;
    QList<QPair<QString, QString>> searchFields;
    QList<RingletCallList_Model::ListItem> recordList;
    qint64 totalCount = 0;
    QString talkTime;
    QString totalFee;
    QPointer<RingletTableRecordItemView> playingView;
    QPointer<StayTunedWidget> m_emptyView;
    LatestRequest *listRequest = nullptr;
    LatestRequest *staffRequest = nullptr;
    QPointer<QProgressIndicator> busy;
    bool hiding = false;
};
