#include "standin/base/DemoCompanyFile.h"
#include "standin/server/WireIds.h"
#include "storage/HouseMessage_DataSqlTable.h"

#include "core/AppGlobals.h"
#include "core/Scrambler.h"
#include "standin/server/DemoSql.h"
#include "storage/CompanySQLConfig_DataSqltable.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <sqlite3.h>

namespace standin {

namespace {

// How the client's store keeps each text column of "house": a scrambled
// whole value, a list scrambled element by element, a role person or the
// owner contacts with their fields scrambled. Other columns are stored as
// they are.
const QSet<QString> &houseListColumns()
{
    static const QSet<QString> columns{"tags", "peitao", "traffic"};
    return columns;
}

const QSet<QString> &housePeopleColumns()
{
    static const QSet<QString> columns{"lururen", "weihuren", "weituoren", "shikanren",
                                       "yaoshiren", "dujiaren", "chengjiaoren"};
    return columns;
}

const QSet<QString> &houseWholeColumns()
{
    static const QSet<QString> columns{
        "userphone", "name", "buildingNo", "roomNo", "district", "area", "address", "author",
        "primaryschool", "middleschool", "renovation", "property", "housetype", "remark", "follows",
        "toward", "keys", "seetime", "ruzhutime", "source", "payway", "rentway", "photo", "attribute",
        "garage", "propertyquan", "state", "hutype", "unitNo", "storename", "vrurl", "zuunit", "tongbu",
        "title", "describes", "describespicture", "quanjing", "newstate"};
    return columns;
}

const QSet<QString> &communityWholeColumns()
{
    static const QSet<QString> columns{
        "districtname", "areaname", "lng", "lat", "years", "green", "primaryschool", "middleschool",
        "buildingtype", "propertyfee", "propertycompany", "buildingcompany", "buildingcount", "housecount",
        "picture", "building", "complete", "remark"};
    return columns;
}

template<QString (*Convert)(const QString &)>
void sqlFunction(sqlite3_context *context, int, sqlite3_value **arguments)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(arguments[0]));
    const int size = sqlite3_value_bytes(arguments[0]);
    const QByteArray result = Convert(QString::fromUtf8(text ? text : "", text ? size : 0)).toUtf8();
    sqlite3_result_text(context, result.constData(), result.size(), SQLITE_TRANSIENT);
}

QString scrambledWhole(const QString &text)
{
    return getMiWen(text);
}

// demo_wire(key, value): the value as the client receives it under key, its
// record ids as the wire carries them.
void wireValue(sqlite3_context *context, int, sqlite3_value **arguments)
{
    const auto *ids = static_cast<const WireIds *>(sqlite3_user_data(context));
    const auto *key = reinterpret_cast<const char *>(sqlite3_value_text(arguments[0]));
    const QString name = QString::fromUtf8(key ? key : "");
    sqlite3_value *value = arguments[1];
    if (sqlite3_value_type(value) == SQLITE_INTEGER) {
        const sqlite3_int64 number = sqlite3_value_int64(value);
        sqlite3_result_int64(context, number > 0 && ids->namesRecords(name) ? ids->toWire(number) : number);
        return;
    }
    if (sqlite3_value_type(value) != SQLITE_TEXT) {
        sqlite3_result_value(context, value);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    const QByteArray result =
        ids->wireText(name, QString::fromUtf8(text ? text : "", sqlite3_value_bytes(value))).toUtf8();
    sqlite3_result_text(context, result.constData(), result.size(), SQLITE_TRANSIENT);
}

bool registerFunctions(sqlite3 *db, const WireIds &ids)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // The connection keeps its own copy, dropped when the function is
    // registered again or the connection closes.
    return sqlite3_create_function_v2(db, "demo_wire", 2, flags, new WireIds(ids), &wireValue, nullptr, nullptr,
                                      [](void *copy) { delete static_cast<WireIds *>(copy); }) == SQLITE_OK
           && sqlite3_create_function_v2(db, "demo_whole", 1, flags, nullptr, &sqlFunction<scrambledWhole>,
                                      nullptr, nullptr, nullptr) == SQLITE_OK
           && sqlite3_create_function_v2(db, "demo_list", 1, flags, nullptr, &sqlFunction<&HouseMessage_DataSqlTable::getMiWenList>,
                                         nullptr, nullptr, nullptr) == SQLITE_OK
           && sqlite3_create_function_v2(db, "demo_people", 1, flags, nullptr, &sqlFunction<&HouseMessage_DataSqlTable::getMiWenPeople>,
                                         nullptr, nullptr, nullptr) == SQLITE_OK
           && sqlite3_create_function_v2(db, "demo_contacts", 1, flags, nullptr,
                                         &sqlFunction<&HouseMessage_DataSqlTable::getMiWenContacts>, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// "create table %1(%2)" with the definitions the client's table classes make.
QString clientCreateStatement(const QString &table, const QList<CompanyTableColumn> &columns)
{
    QStringList definitions;
    for (const CompanyTableColumn &column : columns) {
        const QString key = column.value(QStringLiteral("key")).toString();
        const QString type = column.value(QStringLiteral("type")).toString();
        definitions << (key == QLatin1String("id") ? QStringLiteral("%1 %2 primary key").arg(key, type)
                                                   : QStringLiteral("%1 %2").arg(key, type));
    }
    return QStringLiteral("create table %1(%2)").arg(table, definitions.join(QLatin1Char(',')));
}

QString selectList(const QList<CompanyTableColumn> &columns, bool house, const WireIds &ids)
{
    QStringList expressions;
    for (const CompanyTableColumn &column : columns) {
        const QString key = column.value(QStringLiteral("key")).toString();
        QString quoted = QLatin1Char('"') + key + QLatin1Char('"');
        // Ids, and the buildings an estate holds as JSON text, as the wire
        // carries them.
        if (ids.shifts() && (ids.namesRecords(key) || (!house && key == QLatin1String("building"))))
            quoted = QStringLiteral("demo_wire('%1', %2)").arg(key, quoted);
        if (house && houseListColumns().contains(key))
            expressions << QStringLiteral("demo_list(%1)").arg(quoted);
        else if (house && housePeopleColumns().contains(key))
            expressions << QStringLiteral("demo_people(%1)").arg(quoted);
        else if (house && key == QLatin1String("contacts"))
            expressions << QStringLiteral("demo_contacts(%1)").arg(quoted);
        else if (house ? houseWholeColumns().contains(key) : communityWholeColumns().contains(key))
            expressions << QStringLiteral("demo_whole(%1)").arg(quoted);
        else
            expressions << quoted;
    }
    return expressions.join(QLatin1Char(','));
}

bool failWith(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// The columns of the client's store that hold picture or file addresses.
const char *const kHouseAddressColumns[] = {"photo", "describespicture", "quanjing", "vrurl"};
const char *const kCommunityAddressColumns[] = {"picture"};

void rootFilled(sqlite3_context *context, int, sqlite3_value **arguments)
{
    const auto *root = static_cast<const QString *>(sqlite3_user_data(context));
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(arguments[0]));
    const int size = sqlite3_value_bytes(arguments[0]);
    const QString plain = getMingWen(QString::fromUtf8(text ? text : "", text ? size : 0));
    const QByteArray result =
        plain.contains(QLatin1String("{root}")) ? getMiWen(QString(plain).replace(QLatin1String("{root}"), *root)).toUtf8()
                                                : QByteArray(text ? text : "", text ? size : 0);
    sqlite3_result_text(context, result.constData(), result.size(), SQLITE_TRANSIENT);
}

} // namespace

bool DemoCompanyFile::fillRoot(const QString &path, const QString &root, QString *error)
{
    DemoConnection file(path);
    if (!file.isOpen())
        return failWith(error, file.errorText());
    if (sqlite3_create_function_v2(file.handle(), "demo_root", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                   const_cast<QString *>(&root), &rootFilled, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        return failWith(error, QStringLiteral("cannot register the store functions"));
    QStringList house;
    for (const char *column : kHouseAddressColumns)
        house << QStringLiteral("\"%1\" = demo_root(\"%1\")").arg(QLatin1String(column));
    QStringList community;
    for (const char *column : kCommunityAddressColumns)
        community << QStringLiteral("\"%1\" = demo_root(\"%1\")").arg(QLatin1String(column));
    QSqlDatabase db = file.database();
    QSqlQuery query(db);
    if (!beginWork(db) || !query.exec(QStringLiteral("update house set ") + house.join(QLatin1Char(',')))
        || !query.exec(QStringLiteral("update community set ") + community.join(QLatin1Char(','))) || !commitWork(db)) {
        const QString text = query.lastError().text();
        rollbackWork(db);
        return failWith(error, text);
    }
    return true;
}

bool DemoCompanyFile::write(DemoConnection &source, const QString &path, int companyId, int building,
                            const WireIds &ids, QString *error)
{
    if (QFile::exists(path) && !QFile::remove(path))
        return failWith(error, QStringLiteral("cannot replace %1").arg(path));

    const QList<CompanyTableColumn> houseColumns = CompanySQLConfig_DataSqltable::houseColumns();
    const QList<CompanyTableColumn> communityColumns = CompanySQLConfig_DataSqltable::communityColumns();
    {
        DemoConnection target(path);
        if (!target.isOpen())
            return failWith(error, target.errorText());
        QSqlQuery create(target.database());
        for (const QString &statement :
             {clientCreateStatement(QStringLiteral("house"), houseColumns),
              clientCreateStatement(QStringLiteral("community"), communityColumns),
              QStringLiteral("create table company_config(id int,lastupdatatime varchar,companyid int,"
                             "version varchar,house_add_key varchar,community_add_key varchar,building int)")}) {
            if (!create.exec(statement))
                return failWith(error, create.lastError().text());
        }
    }

    if (!registerFunctions(source.handle(), ids))
        return failWith(error, QStringLiteral("cannot register the store functions"));
    QSqlDatabase db = source.database();
    QSqlQuery query(db);
    query.prepare(QStringLiteral("attach database ? as client"));
    query.addBindValue(path);
    if (!query.exec())
        return failWith(error, query.lastError().text());

    bool ok = query.exec(QStringLiteral("pragma client.synchronous=off")) && beginWork(db);
    if (ok) {
        const QStringList statements{
            QStringLiteral("insert into client.house select %1 from main.house order by id")
                .arg(selectList(houseColumns, true, ids)),
            QStringLiteral("insert into client.community select %1 from main.community order by id")
                .arg(selectList(communityColumns, false, ids)),
        };
        for (const QString &statement : statements) {
            if (ok && !query.exec(statement)) {
                ok = false;
                failWith(error, query.lastError().text());
            }
        }
        QString newest = QStringLiteral("2018/01/01 00:00:00");
        if (ok && query.exec(QStringLiteral("select max(t) from (select max(lasttime) t from main.house "
                                            "union all select max(lasttime) from main.community)"))
            && query.next() && !query.value(0).toString().isEmpty())
            newest = query.value(0).toString();
        if (ok) {
            query.prepare(QStringLiteral("insert into client.company_config values(?,?,?,?,?,?,?)"));
            query.addBindValue(1);
            query.addBindValue(newest);
            query.addBindValue(ids.toWire(companyId));
            query.addBindValue(programVersion);
            query.addBindValue(QString());
            query.addBindValue(QString());
            query.addBindValue(building);
            if (!query.exec()) {
                ok = false;
                failWith(error, query.lastError().text());
            }
        }
        if (ok && !commitWork(db)) {
            ok = false;
            failWith(error, db.lastError().text());
        }
        if (!ok)
            rollbackWork(db);
    } else {
        failWith(error, db.lastError().text());
    }
    query.finish();
    QSqlQuery(db).exec(QStringLiteral("detach database client"));
    if (!ok)
        QFile::remove(path);
    return ok;
}

} // namespace standin
