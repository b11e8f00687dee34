#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QWidget>

namespace Ui {
class HighSeperateReportHistoryItemView;
}

// One page of reports as fd/jubaoposts returns it.
class HighSeperateReportList_Model : public QObject
{
public:
    struct ItemData
    {
        RecordId id;
        QString state;       // "待处理": still to be reviewed
        RecordId itemid;   // the reported listing
        RecordId fdid;     // the reported role record
        QString content;
        QString author;
        QString time;
        QString shenpiren;
        QString shenpitime;
        QString fdstepname;
        QString days;        // rework period, when the verdict set one
    };

    HighSeperateReportList_Model(const QJsonValue &value, QObject *parent = nullptr);

    QList<ItemData> itemList;
    qint64 total = 0;
};

// One report: reporter and reported role, content, state and review. A press
// on the pending state asks for the review; anywhere else, for the listing.
class HighSeperateReportHistoryItemView : public QWidget
{
    Q_OBJECT
public:
    explicit HighSeperateReportHistoryItemView(QWidget *parent = nullptr);
    ~HighSeperateReportHistoryItemView() override;

    void setData(RecordId itemId, const QString &author, const QString &role, const QString &time, const QString &content,
                 const QString &state, const QString &days, const QString &reviewer, const QString &reviewTime);

signals:
    void stateClick();
    void itemClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    Ui::HighSeperateReportHistoryItemView *ui = nullptr;
};
