#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QStringList>

// The job postings of the micro website: the rows under "data" of the
// reply's data (mtore/joinusposts), in reply order.
class MicroWebsite_JoinUsJob_Model : public QObject
{
    Q_OBJECT

public:
    struct ListData
    {
        RecordId id;
        QString title;
        QString xinzi;     // salary, free text
        QString xueli;     // education
        QString jingyan;   // experience
        QString address;
        QString content;
        QString tel;
        QStringList tags;
    };

    MicroWebsite_JoinUsJob_Model(const QJsonValue &value, QObject *parent = nullptr);

public slots:
    QList<ListData> getDataList() const { return list; }

private:
    QList<ListData> list;
};
