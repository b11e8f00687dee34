#include "TestSupport.h"
#include "core/AppGlobals.h"
#include "storage/CompanySQLConfig_DataSqltable.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

namespace {
const QString kStart = QStringLiteral("2018/01/01 00:00:00");

QSqlDatabase companyDb()
{
    return BaseSqlObject::database(CompanyDB);
}

bool exec(const QString &statement)
{
    QSqlQuery query(companyDb());
    return query.exec(statement);
}

int rowCount(const QString &table)
{
    QSqlQuery query(companyDb());
    if (!query.exec(QStringLiteral("select count(*) from %1").arg(table)) || !query.next())
        return -1;
    return query.value(0).toInt();
}

QStringList keysOf(const QList<CompanyTableColumn> &columns)
{
    QStringList keys;
    for (const CompanyTableColumn &column : columns)
        keys << column.value(QStringLiteral("key")).toString();
    return keys;
}

CompanyTableColumn column(const QString &key, const QString &type)
{
    return {{QStringLiteral("key"), key}, {QStringLiteral("type"), type}};
}

// Creates table the way the store classes do: one definition per column, id the primary key.
bool createStoreTable(const QString &table, const QList<CompanyTableColumn> &columns)
{
    QStringList definitions;
    for (const CompanyTableColumn &c : columns) {
        QString definition = c.value(QStringLiteral("key")).toString() + QLatin1Char(' ') + c.value(QStringLiteral("type")).toString();
        if (c.value(QStringLiteral("key")).toString() == QLatin1String("id"))
            definition += QStringLiteral(" primary key");
        definitions << definition;
    }
    return exec(QStringLiteral("create table %1(%2)").arg(table, definitions.join(QLatin1Char(','))));
}

QList<CompanyTableColumn> without(QList<CompanyTableColumn> columns, const QStringList &keys)
{
    for (int i = columns.size() - 1; i >= 0; --i) {
        if (keys.contains(columns.at(i).value(QStringLiteral("key")).toString()))
            columns.removeAt(i);
    }
    return columns;
}

QStringList primaryKeys(const QString &table)
{
    QStringList keys;
    QSqlQuery query(companyDb());
    query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (query.next()) {
        if (query.value(5).toInt() > 0)
            keys << query.value(1).toString();
    }
    return keys;
}
}

class TestCompanyConfig : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newTableHoldsFirstRow();
    void withoutConnectionEverythingIsDefault();
    void setValueAndGetters_data();
    void setValueAndGetters();
    void getConfigReadsByPosition();
    void columnLists();
    void addAndDeleteColumns_data();
    void addAndDeleteColumns();
    void updateRemovesThenAddsAndKeepsRows();
    void updateReplacesEarlierAddKey();
    void updateLeavesMatchingTablesAlone();
    void updateLeavesMissingTableAlone();

private:
    std::unique_ptr<TempAppRoot> m_root;
};

void TestCompanyConfig::init()
{
    m_root = std::make_unique<TempAppRoot>();
    userKey = QStringLiteral("13800000000");
    companyIdText = QStringLiteral("12");
    QVERIFY(BaseSqlObject().createDB(CompanyDB));
}

void TestCompanyConfig::cleanup()
{
    BaseSqlObject().closeDB(CompanyDB);
    m_root.reset();
}

void TestCompanyConfig::newTableHoldsFirstRow()
{
    CompanySQLConfig_DataSqltable config;
    QVERIFY(config.isHaveTable(QStringLiteral("company_config"), CompanyDB));
    const QVariantMap row = config.getConfig();
    QCOMPARE(row.keys().size(), 7);
    QCOMPARE(row.value(QStringLiteral("id")).toInt(), 1);
    QCOMPARE(config.getLastUpdateTime(), kStart);
    QCOMPARE(config.getVersion(), programVersion);
    QVERIFY(!config.getCompanyId().isValid());
    QCOMPARE(config.getBuilding(), 0);
    QCOMPARE(config.getHouseAddKey(), QString());
    QCOMPARE(config.getCommunityAddKey(), QString());
    QVERIFY(!row.value(QStringLiteral("house_add_key")).isNull());

    // Later objects find the table and add no second row.
    QVERIFY(config.setValue(QStringLiteral("building"), 4));
    CompanySQLConfig_DataSqltable again;
    QCOMPARE(rowCount(QStringLiteral("company_config")), 1);
    QCOMPARE(again.getBuilding(), 4);
}

void TestCompanyConfig::withoutConnectionEverythingIsDefault()
{
    QSqlDatabase::removeDatabase(BaseSqlObject::connectionName(CompanyDB));
    CompanySQLConfig_DataSqltable config;
    QVERIFY(config.getConfig().isEmpty());
    QCOMPARE(config.getLastUpdateTime(), kStart);
    QCOMPARE(config.getVersion(), QString());
    QVERIFY(!config.getCompanyId().isValid());
    QCOMPARE(config.getBuilding(), 0);
    QCOMPARE(config.getHouseAddKey(), QString());
    QVERIFY(!config.setValue(QStringLiteral("building"), 1));
    config.updateTableColumns();
    QVERIFY(config.createDB(CompanyDB));
    QVERIFY(!config.isHaveTable(QStringLiteral("company_config"), CompanyDB));
}

void TestCompanyConfig::setValueAndGetters_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("getter");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("time") << "lastupdatatime" << QVariant("2024/03/05 08:09:10") << true << "time" << QVariant("2024/03/05 08:09:10");
    QTest::newRow("empty time reads as start") << "lastupdatatime" << QVariant("") << true << "time" << QVariant(kStart);
    QTest::newRow("null time reads as start") << "lastupdatatime" << QVariant(QVariant::String) << true << "time" << QVariant(kStart);
    QTest::newRow("company") << "companyid" << QVariant(12) << true << "company" << QVariant(12);
    QTest::newRow("company not a number") << "companyid" << QVariant("abc") << true << "company" << QVariant(0);
    QTest::newRow("version") << "version" << QVariant("2.1.0.0") << true << "version" << QVariant("2.1.0.0");
    QTest::newRow("building") << "building" << QVariant(7) << true << "building" << QVariant(7);
    QTest::newRow("house add key") << "house_add_key" << QVariant("[{\"key\":\"x\"}]") << true << "house" << QVariant("[{\"key\":\"x\"}]");
    QTest::newRow("community add key") << "community_add_key" << QVariant("[]") << true << "community" << QVariant("[]");
    QTest::newRow("id refused") << "id" << QVariant(5) << false << "id" << QVariant(1);
    QTest::newRow("unknown column refused") << "nosuch" << QVariant(5) << false << "building" << QVariant(0);
    QTest::newRow("statement text refused") << "building=9 where 1=1;--" << QVariant(5) << false << "building" << QVariant(0);
}

void TestCompanyConfig::setValueAndGetters()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(bool, stored);
    QFETCH(QString, getter);
    QFETCH(QVariant, expected);

    CompanySQLConfig_DataSqltable config;
    QCOMPARE(config.setValue(column, value), stored);
    QVariant actual;
    if (getter == QLatin1String("time"))
        actual = config.getLastUpdateTime();
    else if (getter == QLatin1String("company"))
        actual = config.getCompanyId().value();
    else if (getter == QLatin1String("version"))
        actual = config.getVersion();
    else if (getter == QLatin1String("building"))
        actual = config.getBuilding();
    else if (getter == QLatin1String("house"))
        actual = config.getHouseAddKey();
    else if (getter == QLatin1String("community"))
        actual = config.getCommunityAddKey();
    else
        actual = config.getConfig().value(QStringLiteral("id")).toInt();
    QCOMPARE(actual, expected);
    QCOMPARE(rowCount(QStringLiteral("company_config")), 1);
}

void TestCompanyConfig::getConfigReadsByPosition()
{
    // A downloaded database brings its own row; its values count by position.
    QVERIFY(exec(QStringLiteral("create table company_config(id int,t varchar,c int,v varchar,h varchar,m varchar,b int,extra int)")));
    QVERIFY(exec(QStringLiteral("insert into company_config values(1,'2023/01/02 03:04:05',55,'2.0.0.0','[1]','[2]',3,99)")));
    CompanySQLConfig_DataSqltable config;
    const QVariantMap row = config.getConfig();
    QCOMPARE(row.size(), 7);
    QCOMPARE(config.getLastUpdateTime(), QStringLiteral("2023/01/02 03:04:05"));
    QCOMPARE(config.getCompanyId().value(), 55);
    QCOMPARE(config.getVersion(), QStringLiteral("2.0.0.0"));
    QCOMPARE(config.getHouseAddKey(), QStringLiteral("[1]"));
    QCOMPARE(config.getCommunityAddKey(), QStringLiteral("[2]"));
    QCOMPARE(config.getBuilding(), 3);

    QVERIFY(exec(QStringLiteral("drop table company_config")));
    QVERIFY(exec(QStringLiteral("create table company_config(id int,lastupdatatime varchar,companyid int)")));
    QVERIFY(exec(QStringLiteral("insert into company_config values(1,'',8)")));
    QCOMPARE(config.getConfig().keys(), (QStringList{"companyid", "id", "lastupdatatime"}));
    QCOMPARE(config.getLastUpdateTime(), kStart);
    QCOMPARE(config.getBuilding(), 0);

    QVERIFY(exec(QStringLiteral("delete from company_config")));
    QVERIFY(config.getConfig().isEmpty());
}

void TestCompanyConfig::columnLists()
{
    const QList<CompanyTableColumn> house = CompanySQLConfig_DataSqltable::houseColumns();
    const QList<CompanyTableColumn> community = CompanySQLConfig_DataSqltable::communityColumns();
    QCOMPARE(house.size(), 80);
    QCOMPARE(community.size(), 29);
    QCOMPARE(house.first(), column("id", "int"));
    QCOMPARE(community.first(), column("id", "int"));
    QCOMPARE(house.at(15), column("price", "float"));
    QCOMPARE(house.at(17), column("builtuparea", "float"));
    QCOMPARE(house.at(31), column("keys", "varchar"));
    QCOMPARE(house.at(40), column("lasttime", "varchar"));
    QCOMPARE(house.at(75), column("havevideo", "int"));
    QCOMPARE(house.last(), column("newstate", "varchar"));
    QCOMPARE(community.at(3), column("district", "int"));
    QCOMPARE(community.at(25), column("lasttime", "varchar"));
    QCOMPARE(community.last(), column("remark", "varchar"));
    for (const auto &list : {house, community}) {
        const QStringList keys = keysOf(list);
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
        for (const CompanyTableColumn &c : list) {
            QCOMPARE(c.size(), 2);
            QVERIFY2(QStringList({"int", "float", "varchar"}).contains(c.value("type").toString()), qPrintable(c.value("key").toString()));
        }
    }
}

void TestCompanyConfig::addAndDeleteColumns_data()
{
    QTest::addColumn<QList<CompanyTableColumn>>("current");
    QTest::addColumn<QList<CompanyTableColumn>>("wanted");
    QTest::addColumn<QList<CompanyTableColumn>>("added");
    QTest::addColumn<QList<CompanyTableColumn>>("deleted");
    using L = QList<CompanyTableColumn>;

    QTest::newRow("same keys, types ignored") << L{column("id", "INT"), column("name", "TEXT")}
                                              << L{column("id", "int"), column("name", "varchar")} << L{} << L{};
    QTest::newRow("both empty") << L{} << L{} << L{} << L{};
    QTest::newRow("added in wanted order")
        << L{column("id", "int")} << L{column("b", "float"), column("id", "int"), column("a", "INT")}
        << L{column("b", "float"), column("a", "int")} << L{};
    QTest::newRow("deleted in current order, types normalised")
        << L{column("id", "int"), column("x", "TEXT"), column("y", "REAL"), column("z", "INT"), column("w", "text"), column("v", "")}
        << L{column("id", "int")} << L{}
        << L{column("x", "varchar"), column("y", "float"), column("z", "int"), column("w", "text"), column("v", "")};
    QTest::newRow("keys compare case-sensitively")
        << L{column("Name", "varchar")} << L{column("name", "varchar")} << L{column("name", "varchar")} << L{column("Name", "varchar")};
}

void TestCompanyConfig::addAndDeleteColumns()
{
    QFETCH(QList<CompanyTableColumn>, current);
    QFETCH(QList<CompanyTableColumn>, wanted);
    QFETCH(QList<CompanyTableColumn>, added);
    QFETCH(QList<CompanyTableColumn>, deleted);
    QCOMPARE(CompanySQLConfig_DataSqltable::getAddColumns(current, wanted), added);
    QCOMPARE(CompanySQLConfig_DataSqltable::getDeleteColumns(current, wanted), deleted);
}

void TestCompanyConfig::updateRemovesThenAddsAndKeepsRows()
{
    QList<CompanyTableColumn> house = without(CompanySQLConfig_DataSqltable::houseColumns(), {"havevideo", "newstate"});
    house.insert(5, column("oldcolumn", "TEXT"));
    QVERIFY(createStoreTable("house", house));
    QVERIFY(createStoreTable("community", CompanySQLConfig_DataSqltable::communityColumns()));
    QVERIFY(exec("insert into house(id,name,price,oldcolumn,lasttime) values(1,'甲',120.5,'gone','2024/01/01 00:00:00')"));
    QVERIFY(exec("insert into house(id,name,price,oldcolumn) values(2,'乙',88,'gone')"));
    QVERIFY(exec("insert into community(id,name) values(9,'小区')"));

    CompanySQLConfig_DataSqltable config;
    QVERIFY(config.setValue("community_add_key", "[{\"key\":\"remark\",\"type\":\"varchar\"}]"));
    config.updateTableColumns();

    QStringList expected = keysOf(CompanySQLConfig_DataSqltable::houseColumns());
    expected.removeAll("havevideo");
    expected.removeAll("newstate");
    expected << "havevideo" << "newstate";
    QCOMPARE(keysOf(config.getTableColumns(CompanyDB, "house")), expected);
    QCOMPARE(config.getTableColumns(CompanyDB, "house").at(15), column("price", "float"));

    QCOMPARE(rowCount("house"), 2);
    QSqlQuery query(companyDb());
    QVERIFY(query.exec("select id,name,price,lasttime,havevideo from house order by id"));
    QVERIFY(query.next());
    QCOMPARE(query.value(1).toString(), QStringLiteral("甲"));
    QCOMPARE(query.value(2).toDouble(), 120.5);
    QCOMPARE(query.value(3).toString(), QStringLiteral("2024/01/01 00:00:00"));
    QVERIFY(query.value(4).isNull());
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 2);

    QCOMPARE(primaryKeys("house"), QStringList{"id"});
    QVERIFY(!exec("insert into house(id,name) values(1,'duplicate')"));
    QCOMPARE(rowCount("house"), 2);
    QVERIFY(!config.isHaveTable("housetemp", CompanyDB));

    QCOMPARE(config.jsonToMapVector(config.getHouseAddKey()),
             (QList<CompanyTableColumn>{column("havevideo", "int"), column("newstate", "varchar")}));
    QCOMPARE(config.getCommunityAddKey(), QStringLiteral("[{\"key\":\"remark\",\"type\":\"varchar\"}]"));
    QCOMPARE(rowCount("community"), 1);
}

void TestCompanyConfig::updateReplacesEarlierAddKey()
{
    QVERIFY(createStoreTable("house", CompanySQLConfig_DataSqltable::houseColumns()));
    QVERIFY(createStoreTable("community", without(CompanySQLConfig_DataSqltable::communityColumns(), {"lng", "complete"})));
    QVERIFY(exec("insert into community(id,name,lat) values(3,'东苑','30.1')"));

    CompanySQLConfig_DataSqltable config;
    QVERIFY(config.setValue("house_add_key", "[{\"key\":\"roomid\",\"type\":\"int\"}]"));
    QVERIFY(config.setValue("community_add_key", "[{\"key\":\"remark\",\"type\":\"varchar\"}]"));
    config.updateTableColumns();

    QCOMPARE(config.jsonToMapVector(config.getCommunityAddKey()),
             (QList<CompanyTableColumn>{column("lng", "varchar"), column("complete", "varchar")}));
    QCOMPARE(config.getHouseAddKey(), QStringLiteral("[{\"key\":\"roomid\",\"type\":\"int\"}]"));
    QSqlQuery query(companyDb());
    QVERIFY(query.exec("select id,name,lat,lng from community"));
    QVERIFY(query.next());
    QCOMPARE(query.value(1).toString(), QStringLiteral("东苑"));
    QCOMPARE(query.value(2).toString(), QStringLiteral("30.1"));
    QVERIFY(query.value(3).isNull());
}

void TestCompanyConfig::updateLeavesMatchingTablesAlone()
{
    QVERIFY(createStoreTable("house", CompanySQLConfig_DataSqltable::houseColumns()));
    QVERIFY(createStoreTable("community", CompanySQLConfig_DataSqltable::communityColumns()));
    QVERIFY(exec("insert into house(id,name) values(4,'丙')"));
    CompanySQLConfig_DataSqltable config;
    QVERIFY(config.setValue("house_add_key", "[{\"key\":\"roomid\",\"type\":\"int\"}]"));
    QVERIFY(config.setValue("community_add_key", "kept"));
    QVERIFY(exec("create trigger untouched after insert on house begin select 1; end"));

    config.updateTableColumns();

    QCOMPARE(config.getHouseAddKey(), QStringLiteral("[{\"key\":\"roomid\",\"type\":\"int\"}]"));
    QCOMPARE(config.getCommunityAddKey(), QStringLiteral("kept"));
    QCOMPARE(rowCount("house"), 1);
    // A rebuilt table would have lost its trigger.
    QSqlQuery query(companyDb());
    QVERIFY(query.exec("select count(*) from sqlite_master where type='trigger' and name='untouched'"));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 1);
}

void TestCompanyConfig::updateLeavesMissingTableAlone()
{
    // Only the estate table exists; the listing table is made later, whole,
    // by its own class, so none of its columns await a backfill.
    QVERIFY(createStoreTable("community", without(CompanySQLConfig_DataSqltable::communityColumns(), {"remark"})));
    CompanySQLConfig_DataSqltable config;
    config.updateTableColumns();
    QVERIFY(!config.isHaveTable("house", CompanyDB));
    QCOMPARE(config.getHouseAddKey(), QString());
    QCOMPARE(config.jsonToMapVector(config.getCommunityAddKey()), (QList<CompanyTableColumn>{column("remark", "varchar")}));
    QCOMPARE(keysOf(config.getTableColumns(CompanyDB, "community")), keysOf(CompanySQLConfig_DataSqltable::communityColumns()));
}

QTEST_MAIN(TestCompanyConfig)
#include "tst_companyconfig.moc"
