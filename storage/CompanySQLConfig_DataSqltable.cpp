#include "core/JsonFields.h"
#include "CompanySQLConfig_DataSqltable.h"

#include "core/AppGlobals.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
const QString kCompanyConfigTable = QStringLiteral("company_config");
const QString kConfigStartTime = QStringLiteral("2018/01/01 00:00:00");

// Positional names of the row; a downloaded database brings its own row,
// read by position.
const QStringList &configColumns()
{
    static const QStringList columns = {QStringLiteral("id"),           QStringLiteral("lastupdatatime"),
                                        QStringLiteral("companyid"),    QStringLiteral("version"),
                                        QStringLiteral("house_add_key"), QStringLiteral("community_add_key"),
                                        QStringLiteral("building")};
    return columns;
}

// Columns of the listing table "house", in table order; id is its primary key.
const char kHouseColumns[] = R"json([
{"key":"id","type":"int"},{"key":"types","type":"int"},{"key":"userphone","type":"varchar"},{"key":"mycommunityid","type":"int"},{"key":"name","type":"varchar"},
{"key":"buildingNo","type":"varchar"},{"key":"roomNo","type":"varchar"},{"key":"district","type":"varchar"},{"key":"area","type":"varchar"},{"key":"address","type":"varchar"},
{"key":"author","type":"varchar"},{"key":"room","type":"int"},{"key":"hall","type":"int"},{"key":"floors","type":"int"},{"key":"allfloors","type":"int"},
{"key":"price","type":"float"},{"key":"unitprice","type":"int"},{"key":"builtuparea","type":"float"},{"key":"primaryschool","type":"varchar"},{"key":"middleschool","type":"varchar"},
{"key":"contacts","type":"varchar"},{"key":"renovation","type":"varchar"},{"key":"property","type":"varchar"},{"key":"housetype","type":"varchar"},{"key":"remark","type":"varchar"},
{"key":"remarkshow","type":"int"},{"key":"tags","type":"varchar"},{"key":"follows","type":"varchar"},{"key":"followtime","type":"varchar"},{"key":"toward","type":"varchar"},
{"key":"havekeys","type":"int"},{"key":"keys","type":"varchar"},{"key":"seetime","type":"varchar"},{"key":"ruzhutime","type":"varchar"},{"key":"source","type":"varchar"},
{"key":"payway","type":"varchar"},{"key":"rentway","type":"varchar"},{"key":"peitao","type":"varchar"},{"key":"traffic","type":"varchar"},{"key":"createtime","type":"varchar"},
{"key":"lasttime","type":"varchar"},{"key":"photo","type":"varchar"},{"key":"attribute","type":"varchar"},{"key":"havegarage","type":"int"},{"key":"garage","type":"varchar"},
{"key":"propertyquan","type":"varchar"},{"key":"state","type":"varchar"},{"key":"hutype","type":"varchar"},{"key":"companyid","type":"int"},{"key":"sf","type":"int"},
{"key":"stype","type":"int"},{"key":"housestatus","type":"int"},{"key":"unitNo","type":"varchar"},{"key":"storeid","type":"int"},{"key":"storename","type":"varchar"},
{"key":"vrurl","type":"varchar"},{"key":"zuunit","type":"varchar"},{"key":"tongbu","type":"varchar"},{"key":"title","type":"varchar"},{"key":"describes","type":"varchar"},
{"key":"describespicture","type":"varchar"},{"key":"quanjing","type":"varchar"},{"key":"huxingwei","type":"int"},{"key":"istop","type":"int"},{"key":"suopan","type":"int"},
{"key":"fengpan","type":"int"},{"key":"hbdujia","type":"int"},{"key":"jindu","type":"int"},{"key":"lururen","type":"varchar"},{"key":"weihuren","type":"varchar"},
{"key":"weituoren","type":"varchar"},{"key":"shikanren","type":"varchar"},{"key":"yaoshiren","type":"varchar"},{"key":"dujiaren","type":"varchar"},{"key":"chengjiaoren","type":"varchar"},
{"key":"havevideo","type":"int"},{"key":"roomid","type":"int"},{"key":"dongid","type":"int"},{"key":"unitid","type":"int"},{"key":"newstate","type":"varchar"}
])json";

// Columns of the estate table "community", in table order; id is its primary key.
const char kCommunityColumns[] = R"json([
{"key":"id","type":"int"},{"key":"companyid","type":"int"},{"key":"name","type":"varchar"},{"key":"district","type":"int"},{"key":"districtname","type":"varchar"},
{"key":"areaid","type":"int"},{"key":"areaname","type":"varchar"},{"key":"othrename","type":"varchar"},{"key":"address","type":"varchar"},{"key":"pinyin","type":"varchar"},
{"key":"lng","type":"varchar"},{"key":"lat","type":"varchar"},{"key":"years","type":"varchar"},{"key":"green","type":"varchar"},{"key":"primaryschool","type":"varchar"},
{"key":"middleschool","type":"varchar"},{"key":"buildingtype","type":"varchar"},{"key":"propertyfee","type":"varchar"},{"key":"propertycompany","type":"varchar"},{"key":"buildingcompany","type":"varchar"},
{"key":"buildingcount","type":"varchar"},{"key":"housecount","type":"varchar"},{"key":"picture","type":"varchar"},{"key":"price","type":"varchar"},{"key":"createtime","type":"varchar"},
{"key":"lasttime","type":"varchar"},{"key":"building","type":"varchar"},{"key":"complete","type":"varchar"},{"key":"remark","type":"varchar"}
])json";

QList<CompanyTableColumn> parseColumns(const char *json)
{
    return BaseSqlObject().jsonToMapVector(QString::fromUtf8(json));
}

QString normalisedType(const QString &type)
{
    if (type == QLatin1String("INT"))
        return QStringLiteral("int");
    if (type == QLatin1String("TEXT"))
        return QStringLiteral("varchar");
    if (type == QLatin1String("REAL"))
        return QStringLiteral("float");
    return type;
}

// The columns of from whose key no column of other has, types normalised.
QList<CompanyTableColumn> columnsMissingFrom(const QList<CompanyTableColumn> &from, const QList<CompanyTableColumn> &other)
{
    QSet<QString> otherKeys;
    for (const CompanyTableColumn &column : other)
        otherKeys.insert(jsonfields::text(column.value(QStringLiteral("key"))));
    QList<CompanyTableColumn> missing;
    for (CompanyTableColumn column : from) {
        if (otherKeys.contains(jsonfields::text(column.value(QStringLiteral("key")))))
            continue;
        column.insert(QStringLiteral("type"), normalisedType(jsonfields::text(column.value(QStringLiteral("type")))));
        missing << column;
    }
    return missing;
}

QStringList keysOf(const QList<CompanyTableColumn> &columns)
{
    QStringList keys;
    for (const CompanyTableColumn &column : columns)
        keys << jsonfields::text(column.value(QStringLiteral("key")));
    return keys;
}
}

CompanySQLConfig_DataSqltable::CompanySQLConfig_DataSqltable(QObject *parent)
    : BaseSqlObject(parent)
{
    if (!isHaveTable(kCompanyConfigTable, CompanyDB)) {
        createTable(QStringLiteral("create table %1(id int,lastupdatatime varchar,companyid int,version varchar,"
                                   "house_add_key varchar,community_add_key varchar,building int)")
                        .arg(quoted(kCompanyConfigTable)),
                    CompanyDB);
        insertDefaultConfig();
    }
}

QString CompanySQLConfig_DataSqltable::tableName()
{
    return kCompanyConfigTable;
}

QStringList CompanySQLConfig_DataSqltable::columnNames()
{
    return configColumns();
}

void CompanySQLConfig_DataSqltable::insertDefaultConfig()
{
    QSqlDatabase db = database(CompanyDB);
    if (!db.isValid())
        return;
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("insert into %1 values(?,?,?,?,?,?,?)").arg(quoted(kCompanyConfigTable)))) {
        reportFailure(query);
        return;
    }
    query.addBindValue(1);
    query.addBindValue(kConfigStartTime);
    query.addBindValue(0);
    query.addBindValue(programVersion);
    query.addBindValue(QStringLiteral(""));
    query.addBindValue(QStringLiteral(""));
    query.addBindValue(0);
    if (!query.exec())
        reportFailure(query);
}

QVariantMap CompanySQLConfig_DataSqltable::getConfig()
{
    QVariantMap config;
    QSqlDatabase db = database(CompanyDB);
    if (!db.isValid())
        return config;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select * from %1 where id=1").arg(quoted(kCompanyConfigTable))) || !query.next())
        return config;
    const int count = qMin(query.record().count(), configColumns().size());
    for (int i = 0; i < count; ++i)
        config.insert(configColumns().at(i), query.value(i));
    return config;
}

QString CompanySQLConfig_DataSqltable::getLastUpdateTime()
{
    const QString time = getConfig().value(QStringLiteral("lastupdatatime")).toString();
    return time.isEmpty() ? kConfigStartTime : time;
}

QString CompanySQLConfig_DataSqltable::startTime()
{
    return kConfigStartTime;
}

QString CompanySQLConfig_DataSqltable::getVersion()
{
    return getConfig().value(QStringLiteral("version")).toString();
}

RecordId CompanySQLConfig_DataSqltable::getCompanyId()
{
    return RecordId::of(getConfig().value(QStringLiteral("companyid")));
}

QString CompanySQLConfig_DataSqltable::getHouseAddKey()
{
    return getConfig().value(QStringLiteral("house_add_key")).toString();
}

QString CompanySQLConfig_DataSqltable::getCommunityAddKey()
{
    return getConfig().value(QStringLiteral("community_add_key")).toString();
}

int CompanySQLConfig_DataSqltable::getBuilding()
{
    return jsonfields::number(getConfig().value(QStringLiteral("building")));
}

bool CompanySQLConfig_DataSqltable::setValue(const QString &column, const QVariant &value)
{
    // Only the table's own columns reach the statement, "id" never.
    if (column == QLatin1String("id") || !configColumns().contains(column))
        return false;
    return setSingleRowValue(CompanyDB, kCompanyConfigTable, column, value);
}

namespace {
const QString kSourceTable = QStringLiteral("company_source");
}

QString CompanySQLConfig_DataSqltable::filledFrom()
{
    if (!isHaveTable(kSourceTable, CompanyDB))
        return QString();
    return singleRow(CompanyDB, kSourceTable).value(QStringLiteral("serverroot")).toString();
}

bool CompanySQLConfig_DataSqltable::setFilledFrom(const QString &root)
{
    QSqlDatabase db = database(CompanyDB);
    if (!db.isValid())
        return false;
    QSqlQuery query(db);
    if (!isHaveTable(kSourceTable, CompanyDB)
        && !query.exec(QStringLiteral("create table %1(id int, serverroot varchar)").arg(quoted(kSourceTable)))) {
        reportFailure(query);
        return false;
    }
    if (!query.exec(QStringLiteral("delete from %1").arg(quoted(kSourceTable)))
        || !query.prepare(QStringLiteral("insert into %1 values(1, ?)").arg(quoted(kSourceTable)))) {
        reportFailure(query);
        return false;
    }
    query.addBindValue(root);
    if (query.exec())
        return true;
    reportFailure(query);
    return false;
}

QList<CompanyTableColumn> CompanySQLConfig_DataSqltable::houseColumns()
{
    static const QList<CompanyTableColumn> columns = parseColumns(kHouseColumns);
    return columns;
}

QList<CompanyTableColumn> CompanySQLConfig_DataSqltable::communityColumns()
{
    static const QList<CompanyTableColumn> columns = parseColumns(kCommunityColumns);
    return columns;
}

QList<CompanyTableColumn> CompanySQLConfig_DataSqltable::getAddColumns(const QList<CompanyTableColumn> &current,
                                                                      const QList<CompanyTableColumn> &wanted)
{
    return columnsMissingFrom(wanted, current);
}

QList<CompanyTableColumn> CompanySQLConfig_DataSqltable::getDeleteColumns(const QList<CompanyTableColumn> &current,
                                                                         const QList<CompanyTableColumn> &wanted)
{
    return columnsMissingFrom(current, wanted);
}

void CompanySQLConfig_DataSqltable::updateTableColumns()
{
    const QList<CompanyTableColumn> wantedHouse = houseColumns();
    const QList<CompanyTableColumn> wantedCommunity = communityColumns();
    if (wantedHouse.isEmpty() || wantedCommunity.isEmpty())
        return;

    const QList<CompanyTableColumn> currentHouse = getTableColumns(CompanyDB, QStringLiteral("house"));
    const QList<CompanyTableColumn> currentCommunity = getTableColumns(CompanyDB, QStringLiteral("community"));

    // A table that is not there yet has nothing to bring into line: its class
    // creates it with the full list. Recording every column as added would
    // make the column backfill overwrite whole rows later.
    const QList<CompanyTableColumn> addHouse = currentHouse.isEmpty() ? QList<CompanyTableColumn>() : getAddColumns(currentHouse, wantedHouse);
    const QList<CompanyTableColumn> deleteHouse = getDeleteColumns(currentHouse, wantedHouse);
    const QList<CompanyTableColumn> addCommunity =
        currentCommunity.isEmpty() ? QList<CompanyTableColumn>() : getAddColumns(currentCommunity, wantedCommunity);
    const QList<CompanyTableColumn> deleteCommunity = getDeleteColumns(currentCommunity, wantedCommunity);
    if (addHouse.isEmpty() && deleteHouse.isEmpty() && addCommunity.isEmpty() && deleteCommunity.isEmpty())
        return;

    if (!deleteHouse.isEmpty())
        deleteTableColumns(CompanyDB, QStringLiteral("house"), keysOf(currentHouse), keysOf(deleteHouse));
    if (!deleteCommunity.isEmpty())
        deleteTableColumns(CompanyDB, QStringLiteral("community"), keysOf(currentCommunity), keysOf(deleteCommunity));
    if (!addHouse.isEmpty()) {
        addNewTableColumn(CompanyDB, QStringLiteral("house"), addHouse);
        setValue(QStringLiteral("house_add_key"), mapVectorToJson(addHouse));
    }
    if (!addCommunity.isEmpty()) {
        addNewTableColumn(CompanyDB, QStringLiteral("community"), addCommunity);
        setValue(QStringLiteral("community_add_key"), mapVectorToJson(addCommunity));
    }
}
