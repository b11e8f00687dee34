#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

// The style settings of the micro website (the data of
// mtore/getmstorestyleconfig): the theme colour, the footer style and the
// apps of the home page in reply order.
class MircroWebsiteStyleSet_Model : public QObject
{
    Q_OBJECT

public:
    struct APP
    {
        RecordId id;       // none on the style page's add tile
        int type = 0;      // 0 built in, 1 custom
        bool addTile = false; // the style page's tile that adds a custom app
        QString title;
        QString url;       // the icon
        int sort = 0;
        QString content;   // a custom app's text, or its pictures as a JSON array
    };

    MircroWebsiteStyleSet_Model(const QJsonValue &value, QObject *parent = nullptr);

    QList<APP> appList;
    int zhuti = 0;
    int dibu = 0;
};

Q_DECLARE_METATYPE(MircroWebsiteStyleSet_Model::APP)
