/*
 * Checks that constructing CityHouseSet_DataSqlTable on a new user database creates its one-row
 * table as well as the house-book table, and that its two JSON lists can be read, replaced and
 * loaded. init gives each test a new temporary root and an open UserDB, and cleanup closes that
 * connection before the root is dropped. Table objects in one test share the named connection, so
 * a second object sees what the first one stored. The expected ids and titles are written out
 * literally, so a change to the default lists must be repeated here.
 */
#include "TestSupport.h"

#include "core/AppGlobals.h"
#include "storage/CityHouseSet_DataSqlTable.h"
#include "storage/HouseBookSet_SqlTable.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

// Declared ahead of the JSON texts below: moc misreads raw string literals.
class TestCityHouseSet : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newDatabaseGetsDefaultRow();
    void defaultSets_data();
    void defaultSets();
    void updateValueReplacesOneSet();
    void loadsRefreshWithoutMerging();
    void tableWithoutRowOrConnection();

private:
    std::unique_ptr<TempAppRoot> m_root;
};

namespace {
int rowCount(const QString &table)
{
    QSqlQuery query(BaseSqlObject::database(UserDB));
    // A table name cannot be bound as a value, so it is put into the text in quotes. The result -1
    // keeps a failed query apart from an empty table, which gives 0.
    if (!query.exec(QStringLiteral("select count(*) from \"%1\"").arg(table)) || !query.next())
        return -1;
    return query.value(0).toInt();
}

QList<int> idsOf(const QList<QVariantMap> &items)
{
    QList<int> ids;
    for (const QVariantMap &item : items)
        ids << item.value("id").toInt();
    return ids;
}

QStringList titlesOf(const QList<QVariantMap> &items)
{
    QStringList titles;
    for (const QVariantMap &item : items)
        titles << item.value("title").toString();
    return titles;
}
}


void TestCityHouseSet::init()
{
    m_root = std::make_unique<TempAppRoot>();
    userKey = QStringLiteral("13800000000");
    QVERIFY(BaseSqlObject().createDB(UserDB));
}

void TestCityHouseSet::cleanup()
{
    BaseSqlObject().closeDB(UserDB);
    m_root.reset();
}

void TestCityHouseSet::newDatabaseGetsDefaultRow()
{
    // Checked before any table object exists, which proves that the constructor makes
    // housebookset_7 and createDB does not.
    QVERIFY(!BaseSqlObject().isHaveTable("housebookset_7", UserDB));
    CityHouseSet_DataSqlTable first;
    CityHouseSet_DataSqlTable second;
    QVERIFY(first.isHaveTable("cityHouseSet_2", UserDB));
    QVERIFY(first.isHaveTable("housebookset_7", UserDB));
    QCOMPARE(rowCount("cityHouseSet_2"), 1);
    QCOMPARE(rowCount("housebookset_7"), 1);

    QStringList declared;
    for (const QVariantMap &column : first.getTableColumns(UserDB, "cityHouseSet_2"))
        declared << column.value("key").toString() + ' ' + column.value("type").toString().toLower();
    QCOMPARE(declared, (QStringList{"id int", "showsort varchar", "searchsort varchar"}));

    const QVariantMap row = second.readSet();
    // A QVariantMap sorts its keys, so searchsort comes before showsort here although the table
    // declares them the other way round.
    QCOMPARE(row.keys(), (QStringList{"id", "searchsort", "showsort"}));
    QCOMPARE(row.value("id").toInt(), 1);
}

void TestCityHouseSet::defaultSets_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QStringList>("titles");

    QTest::newRow("columns in catalogue order")
        << "showsort" << QList<int>{1, 2, 3, 5, 6, 7, 18, 23, 24, 26, 32, 33, 34, 35}
        << QStringList{"编号", "区域", "小区", "户型", "面积", "装修", "跟进", "发布时间", "更新时间", "总价", "单价",
                       "小学", "中学", "楼层"};
    // Ids belong to one list only: 小区 is 3 among the columns but 50 here, where 3 means 楼栋号. The
    // test therefore picks the catalogue by column name.
    QTest::newRow("search items in list order")
        << "searchsort" << QList<int>{50, 2, 3, 25, 35, 26, 27, 5, 48, 8, 4, 51, 52, 28, 29}
        << QStringList{"小区", "区域", "楼栋号", "面积", "单价", "总价", "楼层", "电话", "户型", "装修", "编号", "小学",
                       "中学", "发布时间", "更新时间"};
}

void TestCityHouseSet::defaultSets()
{
    QFETCH(QString, column);
    QFETCH(QList<int>, ids);
    QFETCH(QStringList, titles);

    CityHouseSet_DataSqlTable table;
    const QString text = table.readSet().value(column).toString();
    const QList<QVariantMap> items = table.jsonToMapVector(text);
    QCOMPARE(idsOf(items), ids);
    QCOMPARE(titlesOf(items), titles);
    // Whole catalogue items, written compact.
    QCOMPARE(table.mapVectorToJson(items), text);
    HouseBookSet_SqlTable houseBook;
    const QList<QVariantMap> catalogue = column == "showsort" ? houseBook.getColumnCatalogue() : houseBook.getSearchCatalogue();
    for (const QVariantMap &item : items)
        QCOMPARE(item, catalogue.at(idsOf(catalogue).indexOf(item.value("id").toInt())));
}

void TestCityHouseSet::updateValueReplacesOneSet()
{
    CityHouseSet_DataSqlTable table;
    const QString searchBefore = table.readSet().value("searchsort").toString();
    // The escaped quotes, the comma and the Chinese text must come back unchanged from the
    // database.
    const QString columns = QStringLiteral(R"([{"id":3,"choose":true,"title":"小区 \"东\", 北"}])");
    QVERIFY(table.updateValue("showsort", columns));
    QVERIFY(!table.updateValue("id", 2));
    // Put straight into an update statement, this name would also set showsort to 1; the
    // comparison with columns below would show that.
    QVERIFY(!table.updateValue("showsort=1,searchsort", "x"));

    const QVariantMap row = table.readSet();
    QCOMPARE(row.value("showsort").toString(), columns);
    QCOMPARE(row.value("searchsort").toString(), searchBefore);
    QCOMPARE(row.value("id").toInt(), 1);
    QCOMPARE(rowCount("cityHouseSet_2"), 1);
}

void TestCityHouseSet::loadsRefreshWithoutMerging()
{
    CityHouseSet_DataSqlTable table;
    QCOMPARE(idsOf(table.loadShowColumns(false)), (QList<int>{1, 2, 3, 5, 6, 7, 18, 23, 24, 26, 32, 33, 34, 35}));
    // With true, columns 18, 26, 32, 33, 34 and 35 drop out, leaving 8 of 14 in the same order.
    // The search list loses 35 and 29.
    QCOMPARE(idsOf(table.loadShowColumns(true)), (QList<int>{1, 2, 3, 5, 6, 7, 23, 24}));
    QCOMPARE(idsOf(table.loadSearchItems(true)), (QList<int>{50, 2, 3, 25, 26, 27, 5, 48, 8, 4, 51, 52, 28}));

    // Only the stored id counts when loading: 61 comes back with the catalogue's title instead of
    // 旧, the unknown 404 is dropped, and no default items are added back.
    QVERIFY(table.updateValue("showsort", R"([{"id":61,"choose":true,"title":"旧"},{"id":404,"choose":true}])"));
    QVERIFY(table.updateValue("searchsort", "not json"));
    const QList<QVariantMap> columns = table.loadShowColumns(false);
    QCOMPARE(idsOf(columns), (QList<int>{61}));
    QCOMPARE(columns.at(0).value("title").toString(), QString("团队协作"));
    QCOMPARE(columns.at(0).value("fixed").toInt(), 215);
    QVERIFY(table.loadSearchItems(false).isEmpty());
    QCOMPARE(table.readSet().value("searchsort").toString(), QString("not json"));
}

void TestCityHouseSet::tableWithoutRowOrConnection()
{
    {
        CityHouseSet_DataSqlTable first;
        QSqlQuery query(BaseSqlObject::database(UserDB));
        // The later object finds the table already there and must not put the default row back.
        QVERIFY(query.exec("delete from cityHouseSet_2"));
    }
    CityHouseSet_DataSqlTable table;
    QCOMPARE(rowCount("cityHouseSet_2"), 0);
    QVERIFY(table.readSet().isEmpty());
    // True means that the statement ran, not that a row changed: with no row to update, the count
    // stays 0.
    QVERIFY(table.updateValue("showsort", "[]"));
    QCOMPARE(rowCount("cityHouseSet_2"), 0);
    QVERIFY(table.loadShowColumns(false).isEmpty());

    BaseSqlObject().closeDB(UserDB);
    // From here on there is no connection at all, so the constructor and the calls below must cope
    // with that and return false or empty results.
    QSqlDatabase::removeDatabase(BaseSqlObject::connectionName(UserDB));
    CityHouseSet_DataSqlTable detached;
    QVERIFY(!detached.updateValue("showsort", "[]"));
    QVERIFY(detached.readSet().isEmpty());
    detached.insertDefaultRow();
    QVERIFY(detached.loadSearchItems(false).isEmpty());
}

QTEST_MAIN(TestCityHouseSet)
#include "tst_cityhouseset.moc"
