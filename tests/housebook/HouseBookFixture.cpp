/*
 * Prepares known listing data for house book tests and signs in a fixed user. Control runs from
 * the sign-in globals to the two databases, then the house table, and only then to the rows,
 * because each insert goes through the company database connection opened before it. Every opening
 * step reports failure as false, so a test can stop before it queries a half-built database.
 */
#include "HouseBookFixture.h"

#include "core/AppGlobals.h"
#include "storage/BaseSqlObject.h"
#include "storage/CompanySQLConfig_DataSqltable.h"
#include "storage/HouseMessage_DataSqlTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QStringList>

namespace HouseBookFixture {

using Table = HouseMessage_DataSqlTable;

const QString kMe = QStringLiteral("13800000001");
const QString kColleague = QStringLiteral("13900000002");
const QString kStranger = QStringLiteral("13700000003");

// A value that is neither an array nor an object comes out as "{}", since toObject gives an empty
// object for it.
QString json(const QJsonValue &value)
{
    return value.isArray() ? QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact))
                           : QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

bool insertListing(QVariantMap full)
{
    // The default is a non-null empty text because a null QString would be bound as SQL NULL.
    for (const CompanyTableColumn &column : CompanySQLConfig_DataSqltable::houseColumns()) {
        const QString key = column.value("key").toString();
        if (!full.contains(key))
            full.insert(key, column.value("type").toString() == "varchar" ? QVariant(QString("")) : QVariant(0));
    }
    const QVariantMap stored = Table::getMiWenMap(full);
    QStringList names, marks;
    for (const QString &key : Table::getColumnKeys()) {
        names << key;
        marks << "?";
    }
    QSqlQuery query(BaseSqlObject::database(CompanyDB));
    if (!query.prepare(QStringLiteral("insert into house(%1) values(%2)").arg(names.join(','), marks.join(','))))
        return false;
    // The marks are positional, so values must be bound in the same getColumnKeys order that built
    // the name list.
    for (const QString &key : Table::getColumnKeys())
        query.addBindValue(stored.value(key));
    return query.exec();
}

QVariantMap mixedOwnerListing(int id)
{
    // Id 4 goes to kStranger with store 2 and status 1; id 2 has the same owner and store but
    // status 0.
    const QString owner = id == 5 ? kColleague : (id == 4 || id == 2) ? kStranger : kMe;
    return QVariantMap{{"id", id},
                       {"types", id == 1 ? 1 : 0},
                       {"userphone", owner},
                       {"companyid", 7},
                       {"storeid", owner == kStranger ? 2 : 1},
                       {"housestatus", id == 3 || id == 2 ? 0 : 1},
                       {"newstate", "B"},
                       {"name", QString("小区%1").arg(id)},
                       {"buildingNo", "3"},
                       {"unitNo", "2"},
                       {"roomNo", "501"},
                       {"price", 100.0 + id},
                       {"createtime", "2024-01-01 00:00:00"},
                       {"lasttime", "2024-01-02 00:00:00"}};
}

QByteArray emptySync()
{
    return R"({"code":200,"data":{"nextpage":false,"housebook":[],"community":[],"dels":"","communitydels":""},"message":""})";
}

bool openHouseDatabases()
{
    userKey = kMe;
    companyIdText = QStringLiteral("7");
    if (!BaseSqlObject().createDB(UserDB) || !BaseSqlObject().createDB(CompanyDB))
        return false;
    { Table table; }   // creates the house table
    return true;
}

bool openWithMixedListings()
{
    if (!openHouseDatabases())
        return false;
    // Stops at the first failed insert, leaving the earlier rows stored.
    for (int id = 1; id <= 6; ++id) {
        if (!insertListing(mixedOwnerListing(id)))
            return false;
    }
    return true;
}

} // namespace HouseBookFixture
