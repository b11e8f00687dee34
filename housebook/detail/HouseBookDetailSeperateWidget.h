#pragma once

#include "housebook/roles/HouseBookDetailSeperateItemView.h"
#include "storage/HouseMessage_DataSqlTable.h"

#include <QJsonValue>
#include <QPointer>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class AlertWidget;
class QStackedWidget;
class ScrollListWidget;

namespace Ui {
class HouseBookDetailSeperateWidget;
}

// One role record of a listing as fd/Posts returns it.
using HouseRoleRecord = HouseBookSeperateList_Model::ItemData;

// The "团队协作" tab of a listing: one row per role record in server order,
// with taking over and assigning the maintainer, filing a role's record,
// removing a holder and reviewing a record that waits for review. Only a public company-level
// sale listing supports it; others show "不支持高级分单".
class HouseBookDetailSeperateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HouseBookDetailSeperateWidget(QWidget *parent = nullptr);
    ~HouseBookDetailSeperateWidget() override;

    void setHouseData(const HouseMessage_DataSqlTable::HouseMessageData &house, bool supported);
    const QList<HouseRoleRecord> &records() const { return itemList; }
    bool showsSupportedPage() const;

public slots:
    void download_dataList();
    void dealData(QJsonValue value);
    void showListView();
    void operate(const HouseRoleRecord &record, const QString &txt);
    void jianRuHouse();
    void assignatePeopleToWeiHu();
    void weiHuPeople(QVariantMap map);
    void watchDetail(RecordId id, int type);
    void review_item(RecordId id);
    void addKeyMessage();
    void addWeiTuoMessage();
    void addVipMessage();
    void addCompleteContractMessage();
    void addShiKan();
    void dealPhotosData(QJsonValue value);
    void juBaoPeople(RecordId id);
    void watchOperateHistory(RecordId id);
    void remove_people(RecordId id, int type);
    void houseChange();
    void ruleSet();
    void dataTongji();

signals:
    void goToPhoto();

private:
    // The holder rule: nobody holds the role, the user holds it, or the user
    // is a manager; otherwise a warning naming the role.
    bool mayFile(const HouseRoleRecord &record) const;
    void showRecordEditor(QWidget *editor, int width, int height, const QString &title);

    Ui::HouseBookDetailSeperateWidget *ui = nullptr;
    HouseMessage_DataSqlTable::HouseMessageData house;
    QList<HouseRoleRecord> itemList;
    // The listing whose role records are on show; 0 before any.
    RecordId shownListingId;
    bool busy = false;
    // The question the tab has open (a take-over, a release, an
    // assignment): it opens a moment after the press that asked it, and no
    // second press asks again meanwhile.
    QPointer<AlertWidget> question;
    QStackedWidget *stack = nullptr;
    ScrollListWidget *listView = nullptr;
};
