#pragma once

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

// The apps of the app centre as the server lists them, split into the
// software apps and the value-added services that are shown (their "show"
// a set flag: true, 1 or "1"). Every value is read through the shared
// readers (core/JsonFields.h).
class AppList_Model : public QObject
{
    Q_OBJECT

public:
    struct ListData
    {
        int id = 0;
        int type = 0;   // 0 software app, 1 value-added service
        QString name;
        QString describes;
        QString picture;
        bool show = true;
    };

    AppList_Model(const QJsonValue &value, QObject *parent = nullptr);

    // One app from its object; a missing or mistyped key gives the default.
    static ListData fromObject(const QJsonObject &object);

    QList<ListData> softwareApps;
    QList<ListData> serviceApps;
};
