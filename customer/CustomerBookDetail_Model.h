#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// One customer as the server sent it (app/clientdetails): the customer
// record of the whole program. Only converts, every value through the
// shared readers (core/JsonFields.h), so a number as text, a flag as 1 or
// "1" and a list or the demand as its JSON text read as their plain forms;
// a reply of the wrong shape gives the default record.
class CustomerBookDetail_Model : public QObject
{
    Q_OBJECT

public:
    struct DemandData
    {
        QString needcity;
        QString needarea;
        QString mianji;
        QString tmianji;
        QString price;
        QString tprice;
        QString floor;
        QString tfloor;
    };

    struct HouseItem
    {
        RecordId id;
        QString name;
        QString cname;
        QString cphone;
        QString time;
    };

    struct DetailData
    {
        RecordId id;
        int age = 0;
        int sexvalue = 0;
        QString sex = QStringLiteral("男");
        QString name;
        QString phone;
        int daikancount = 0;
        DemandData demand;
        QList<HouseItem> matchhouse;
        QList<HouseItem> baobei;
        QString source;
        QStringList tag;
        QString remark;
        QString state;
        bool sike = false;
        QString sikeday;
        QString author;
        QString storename;
        RecordId authorstoreid;
        QString authorphone;
        bool chengjiao = false;
        int ntype = 0;
        bool own = false;
        QString clientstate;
        QStringList fukuan;
        // The extra contacts as sent (objects with name, phone, relation);
        // the entry form edits them.
        QList<QVariantMap> contacts;
    };

    // How the customer is addressed, read by the stored word's known forms:
    // "女" 女士, "男" or none 先生. Any other word is no form the program
    // knows, and neither is guessed for it.
    enum class Salutation { Sir, Madam, Unknown };
    static Salutation salutationOf(const QString &word);

    CustomerBookDetail_Model(const QJsonValue &value, QObject *parent = nullptr);

    DetailData detailData;
};

Q_DECLARE_METATYPE(CustomerBookDetail_Model::DetailData)
Q_DECLARE_METATYPE(CustomerBookDetail_Model::HouseItem)
