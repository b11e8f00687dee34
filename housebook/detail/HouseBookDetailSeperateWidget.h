#pragma once

#include "storage/HouseMessage_DataSqlTable.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class QStackedWidget;
class ScrollListWidget;

// One role record of a listing as fd/Posts returns it.
struct HouseRoleRecord
{
    int id = 0;          // 0: the role has no record
    int type = 0;        // 0 entering, 1 maintainer, 2 entrust, 3 survey, 4 key, 5 exclusive, 6 deal
    QString title;       // holder's name
    int state = 0;       // 1: waiting for review
    QString phone;       // holder's phone; empty when nobody holds the role
    QString store;
    QString info;
    QString remark;
    bool own = false;
    QString headerphoto;

    static QList<HouseRoleRecord> fromReply(const QJsonValue &data);
};

// The "团队协作" tab of a listing: one row per role record in server order,
// with taking over and assigning the maintainer, removing a holder and
// reviewing a record that waits for review. Only a public company-level
// sale listing supports it; others show "不支持高级分单".
class HouseBookDetailSeperateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HouseBookDetailSeperateWidget(QWidget *parent = nullptr);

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
    void watchDetail(int id, int type);
    void review_item(int id);
    void remove_people(int id, int type);
    void houseChange();
    void ruleSet();
    void dataTongji();

signals:
    void goToPhoto();

private:
    HouseMessage_DataSqlTable::HouseMessageData house;
    QList<HouseRoleRecord> itemList;
    bool busy = false;
    QStackedWidget *stack = nullptr;
    ScrollListWidget *listView = nullptr;
};
