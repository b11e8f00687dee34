#pragma once

#include "core/RecordId.h"
#include "storage/HouseMessage_DataSqlTable.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QWidget>

class QPushButton;
class QTextEdit;
class LatestRequest;
class ScrollListWidget;

// One reply of app/housepjposts as a list of evaluations.
class HouseDescribeList_Model : public QObject
{
    Q_OBJECT

public:
    struct ListData
    {
        RecordId id;
        QString userface;
        QString username;
        QString time;
        QString content;
    };

    HouseDescribeList_Model(const QJsonValue &data, QObject *parent = nullptr);
    QList<ListData> list() const { return m_list; }
    // Whether every evaluation names its record: one without is no row.
    bool everyRowHasItsId() const { return m_everyRowHasItsId; }

private:
    QList<ListData> m_list;
    bool m_everyRowHasItsId = true;
};

// The side page "房屋评价": the evaluations agents wrote about a listing, an
// entry field to add one and a delete action for those with the right.
class HouseBookDescribeEvaluateWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseBookDescribeEvaluateWidget(QWidget *parent = nullptr);

    void setHouseId(RecordId houseId, bool canEvaluate);
    QList<HouseDescribeList_Model::ListData> evaluations() const { return evaluationList; }
    ScrollListWidget *listView() const { return contentScrollView; }

public slots:
    void downloadData();
    void deal_listData(const QJsonValue &value);
    void showListView();
    void dealHouseData(const HouseMessage_DataSqlTable::HouseMessageData &model);
    void submitData();
    void deleteEvaluate(RecordId id);

private:
    ScrollListWidget *contentScrollView = nullptr;
    QWidget *widget_add = nullptr;
    QTextEdit *textEdit = nullptr;
    QPushButton *pushButton_send = nullptr;
    // Only the list of the listing asked for last arrives: a slow answer
    // for the listing shown before never takes its place.
    LatestRequest *listRequest = nullptr;
    RecordId houseId;
    QList<HouseDescribeList_Model::ListData> evaluationList;
};
