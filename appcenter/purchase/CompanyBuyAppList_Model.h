#pragma once

#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

// The catalogue of what a company can buy: the base accounts, the apps
// with their packages, and the accounts it has.
class CompanyBuyAppList_Model : public QObject
{
    Q_OBJECT

public:
    struct BasePack
    {
        qint64 mdmixcount = 0;
        QString nfdescribe;
        QString mddescribe;
        QString nfurl;
        QString mdurl;
    };
    struct PackItem
    {
        qint64 packCode = 0;   // the vendor's catalogue number of the package
        QString title;
        QString describe;          // markup of the server
        qint64 priceCents = 0;
        QString unit;
        int buytype = -1;
        int count = 0;
        QString sname;
        QString sphone;
        QString saddress;
    };
    struct AppItem
    {
        qint64 appCode = 0;    // the vendor's catalogue number of the app
        QString name;
        QString desurl;
        QString title;
        QString remark;
        bool showpack = false;
        QList<PackItem> packitem;
    };

    CompanyBuyAppList_Model(const QJsonValue &value, QObject *parent = nullptr);

    BasePack basepack;
    QList<AppItem> apppack;
    qint64 acount = 0;
    int atype = 0;
    // false when a package's price cannot be held to the cent: the catalogue
    // is then none to buy from, never one with a wrong price.
    bool pricesExact = true;
};

Q_DECLARE_METATYPE(CompanyBuyAppList_Model::PackItem)
