#include "TestSupport.h"

#include "core/AppGlobals.h"
#include "storage/HouseBookCatalogue.h"
#include "storage/HouseBookSet_SqlTable.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <functional>
#include <memory>

// Declared ahead of the JSON texts below: moc misreads raw string literals.
class TestHouseBookSet : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void creationMakesOneDefaultRow();
    void defaultSets_data();
    void defaultSets();
    void getters_data();
    void getters();
    void cacheIsFilledOnceAndKeptWhenFilled();
    void updateValueWritesOnlyKnownColumns();
    void historiesAppendAndReplace();
    void itemList();
    void tableWithoutRow();
    void laterRowWithIdOneWins();
    void withoutConnection();
    void takeBracketText_data();
    void takeBracketText();
    void columnWidths_data();
    void columnWidths();

private:
    std::unique_ptr<TempAppRoot> m_root;
};

namespace {
int rowCount(const QString &table)
{
    QSqlQuery query(BaseSqlObject::database(UserDB));
    if (!query.exec(QStringLiteral("select count(*) from %1").arg(table)) || !query.next())
        return -1;
    return query.value(0).toInt();
}

bool execSql(const QString &statement)
{
    QSqlQuery query(BaseSqlObject::database(UserDB));
    return query.exec(statement);
}

QList<int> idsOf(const QList<QVariantMap> &items)
{
    QList<int> ids;
    for (const QVariantMap &item : items)
        ids << item.value("id").toInt();
    return ids;
}

QList<int> range(int first, int last)
{
    QList<int> ids;
    for (int id = first; id <= last; ++id)
        ids << id;
    return ids;
}

using Getter = std::function<QVariant(HouseBookSet_SqlTable &, QVariantMap &)>;

const QHash<QString, Getter> &getterTable()
{
    static const QHash<QString, Getter> table{
        {"getPageSize", [](HouseBookSet_SqlTable &t, QVariantMap &c) { return QVariant(t.getPageSize(c)); }},
        {"getEnterFresh", [](HouseBookSet_SqlTable &t, QVariantMap &c) { return QVariant(t.getEnterFresh(c)); }},
        {"getHousePush", [](HouseBookSet_SqlTable &t, QVariantMap &c) { return QVariant(t.getHousePush(c)); }},
        {"getHouseRepeat", [](HouseBookSet_SqlTable &t, QVariantMap &c) { return QVariant(t.getHouseRepeat(c)); }},
        {"getCompanyGState", [](HouseBookSet_SqlTable &t, QVariantMap &c) { return QVariant(t.getCompanyGState(c)); }},
        {"getCompanySState", [](HouseBookSet_SqlTable &t, QVariantMap &c) { return QVariant(t.getCompanySState(c)); }},
        {"getStoreGState", [](HouseBookSet_SqlTable &t, QVariantMap &c) { return QVariant(t.getStoreGState(c)); }},
        {"getStoreSState", [](HouseBookSet_SqlTable &t, QVariantMap &c) { return QVariant(t.getStoreSState(c)); }},
        {"getCompanySaleStyle", [](HouseBookSet_SqlTable &t, QVariantMap &c) { return QVariant(t.getCompanySaleStyle(c)); }},
        {"getCompanyRentStyle", [](HouseBookSet_SqlTable &t, QVariantMap &c) { return QVariant(t.getCompanyRentStyle(c)); }},
        {"getBookSetChoose(1)", [](HouseBookSet_SqlTable &t, QVariantMap &c) { return QVariant(t.getBookSetChoose(1, c)); }},
        {"getBookSetChoose(2)", [](HouseBookSet_SqlTable &t, QVariantMap &c) { return QVariant(t.getBookSetChoose(2, c)); }},
        {"getBookSetChoose(3)", [](HouseBookSet_SqlTable &t, QVariantMap &c) { return QVariant(t.getBookSetChoose(3, c)); }},
        {"getBookSetStateTitles(sale,A)", [](HouseBookSet_SqlTable &t, QVariantMap &c) { return QVariant(t.getBookSetStateTitles(true, "A", c)); }},
        {"getBookSetStateTitles(rent,A)", [](HouseBookSet_SqlTable &t, QVariantMap &c) { return QVariant(t.getBookSetStateTitles(false, "A", c)); }},
        {"getStateTitle(sale,A)", [](HouseBookSet_SqlTable &t, QVariantMap &c) { return QVariant(t.getStateTitle(true, "A", c)); }},
        {"getStateTitle(sale,B)", [](HouseBookSet_SqlTable &t, QVariantMap &c) { return QVariant(t.getStateTitle(true, "B", c)); }},
        {"getStateTitle(sale,E)", [](HouseBookSet_SqlTable &t, QVariantMap &c) { return QVariant(t.getStateTitle(true, "E", c)); }},
        {"getStateTitle(sale,成交)", [](HouseBookSet_SqlTable &t, QVariantMap &c) { return QVariant(t.getStateTitle(true, "成交", c)); }},
        {"getStateTitle(rent,A)", [](HouseBookSet_SqlTable &t, QVariantMap &c) { return QVariant(t.getStateTitle(false, "A", c)); }},
        {"getReadHistory", [](HouseBookSet_SqlTable &t, QVariantMap &c) { return QVariant(t.getReadHistory(c)); }},
        {"getLikeHistory", [](HouseBookSet_SqlTable &t, QVariantMap &c) { return QVariant(t.getLikeHistory(c)); }},
        {"getNoticeHistory", [](HouseBookSet_SqlTable &t, QVariantMap &c) { return QVariant(t.getNoticeHistory(c)); }},
    };
    return table;
}

const char kBookSet[] = R"({"companyGstate":1,"companySstate":0,"storeGstate":1,"storeSstate":1,)"
                        R"("company_sale_style":1,"company_rent_style":0,"other":"kept",)"
                        R"("viewrecord":"[{\"id\":1,\"choose\":true},{\"id\":3,\"choose\":false},{\"id\":1,\"choose\":false}]",)"
                        R"("chushoustate":"[{\"title\":\"B\",\"lable\":\"\"},{\"title\":\"A\",\"lable\":\"急售\"}]",)"
                        R"("chuzustate":"[{\"title\":\"a\",\"lable\":\"小写\"},{\"title\":\"A\",\"lable\":\"急租\"}]"})";
}


void TestHouseBookSet::init()
{
    m_root = std::make_unique<TempAppRoot>();
    userKey = QStringLiteral("13800000000");
    QVERIFY(BaseSqlObject().createDB(UserDB));
}

void TestHouseBookSet::cleanup()
{
    BaseSqlObject().closeDB(UserDB);
    m_root.reset();
}

void TestHouseBookSet::creationMakesOneDefaultRow()
{
    HouseBookSet_SqlTable first;
    HouseBookSet_SqlTable second;
    QCOMPARE(rowCount("housebookset_7"), 1);

    QStringList declared;
    for (const QVariantMap &column : first.getTableColumns(UserDB, "housebookset_7"))
        declared << column.value("key").toString() + ' ' + column.value("type").toString().toLower();
    QCOMPARE(declared.join(','),
             QString("item varchar,page int,enterfresh int,housepush int,houserepeat varchar,myrentsearch varchar,"
                     "myrentshow varchar,mysalesearch varchar,mysaleshow varchar,storerentsearch varchar,"
                     "storerentshow varchar,storesalesearch varchar,storesaleshow varchar,readhistory varchar,"
                     "likehistory varchar,noticehistory varchar,bookset varchar,id int"));

    const QVariantMap row = second.readSet();
    QCOMPARE(row.value("id").toInt(), 1);
    QCOMPARE(row.value("page").toInt(), 20);
    QCOMPARE(row.value("enterfresh").toInt(), 1);
    QCOMPARE(row.value("housepush").toInt(), 1);
    for (const char *column : {"houserepeat", "readhistory", "likehistory", "noticehistory", "bookset"}) {
        QVERIFY2(!row.value(column).isNull(), column);   // empty text, not NULL
        QCOMPARE(row.value(column).toString(), QString(""));
    }
    QCOMPARE(row.value("item").toString(),
             QString(R"([{"choose":true,"id":4,"title":"出售房源"},{"choose":true,"id":3,"title":"出租房源"},)"
                     R"({"choose":true,"id":2,"title":"我的出售"},{"choose":true,"id":1,"title":"我的出租"}])"));
    for (const char *set : {"rentsearch", "rentshow", "salesearch", "saleshow"}) {
        QVERIFY(!row.value(QString("my") + set).toString().isEmpty());
        QCOMPARE(row.value(QString("store") + set), row.value(QString("my") + set));
    }
}

void TestHouseBookSet::defaultSets_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QList<int>>("unchosen");   // catalogue flags kept

    QTest::newRow("rent search") << "myrentsearch"
                                 << range(1, 18) + QList<int>{38, 37, 21, 22, 23, 24, 25, 36, 27, 28, 29, 30}
                                 << QList<int>{9, 14, 15, 16, 17, 18, 38, 37, 21, 22, 24, 36, 29, 30};
    QTest::newRow("rent columns") << "myrentshow" << range(1, 25) + QList<int>{36}
                                  << QList<int>{8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 25, 36};
    QTest::newRow("sale search") << "mysalesearch"
                                 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 31, 32, 10, 33, 11, 34, 13, 14, 18, 19, 20,
                                               21, 22, 23, 24, 25, 26, 35, 27, 28, 29, 30}
                                 << QList<int>{9, 31, 32, 33, 34, 14, 18, 19, 20, 21, 22, 24, 35, 29, 30};
    QTest::newRow("sale columns") << "mysaleshow" << range(1, 7) + QList<int>{9, 10} + range(15, 32) + QList<int>{36}
                                  << QList<int>{9, 10, 15, 16, 17, 18, 19, 20, 21, 25, 26, 27, 28, 29, 30, 31, 32, 36};
}

void TestHouseBookSet::defaultSets()
{
    QFETCH(QString, column);
    QFETCH(QList<int>, ids);
    QFETCH(QList<int>, unchosen);

    HouseBookSet_SqlTable table;
    const QList<QVariantMap> items = table.jsonToMapVector(table.readSet().value(column).toString());
    QCOMPARE(idsOf(items), ids);
    QList<int> notChosen;
    for (const QVariantMap &item : items) {
        if (!item.value("choose").toBool())
            notChosen << item.value("id").toInt();
    }
    QCOMPARE(notChosen, unchosen);
}

void TestHouseBookSet::getters_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("stored");   // invalid: the default row as created
    QTest::addColumn<QString>("getter");
    QTest::addColumn<QVariant>("expected");

    const QVariant fresh;
    const QString bookSet = QString::fromUtf8(kBookSet);
    auto row = [](const char *name, const char *column, const QVariant &stored, const char *getter, const QVariant &expected) {
        QTest::newRow(name) << QString(column) << stored << QString(getter) << expected;
    };

    row("page/fresh", "page", fresh, "getPageSize", 20);
    row("page/35", "page", 35, "getPageSize", 35);
    row("page/0", "page", 0, "getPageSize", 1);
    row("page/negative", "page", -4, "getPageSize", 1);
    row("page/null", "page", QVariant(QVariant::Int), "getPageSize", 1);
    row("page/text", "page", "abc", "getPageSize", 1);
    row("enterfresh/fresh", "enterfresh", fresh, "getEnterFresh", 1);
    row("enterfresh/0", "enterfresh", 0, "getEnterFresh", 0);
    row("housepush/null", "housepush", QVariant(QVariant::Int), "getHousePush", 0);
    row("houserepeat/fresh", "houserepeat", fresh, "getHouseRepeat", QString(""));
    row("houserepeat/codes", "houserepeat", "1,3", "getHouseRepeat", QString("1,3"));

    const struct { const char *getter; int filled; } switches[] = {
        {"getCompanyGState", 1}, {"getCompanySState", 0}, {"getStoreGState", 1},
        {"getStoreSState", 1}, {"getCompanySaleStyle", 1}, {"getCompanyRentStyle", 0},
    };
    for (const auto &s : switches) {
        QTest::addRow("%s/filled", s.getter) << "bookset" << QVariant(bookSet) << s.getter << QVariant(s.filled);
        QTest::addRow("%s/fresh", s.getter) << "bookset" << fresh << s.getter << QVariant(0);
        QTest::addRow("%s/not json", s.getter) << "bookset" << QVariant("{companyGstate:1") << s.getter << QVariant(0);
        QTest::addRow("%s/array", s.getter) << "bookset" << QVariant(R"([{"companyGstate":1}])") << s.getter << QVariant(0);
    }
    row("companyGstate as text", "bookset", R"({"companyGstate":"1"})", "getCompanyGState", 1);

    row("choose/first entry wins", "bookset", bookSet, "getBookSetChoose(1)", true);
    row("choose/false", "bookset", bookSet, "getBookSetChoose(3)", false);
    row("choose/absent id", "bookset", bookSet, "getBookSetChoose(2)", false);
    row("choose/fresh", "bookset", fresh, "getBookSetChoose(1)", false);
    // A list is read as the list itself or as its JSON text.
    row("choose/array as well as text", "bookset", R"({"viewrecord":[{"id":1,"choose":true}]})", "getBookSetChoose(1)", true);
    row("choose/unreadable text", "bookset", R"({"viewrecord":"[{\"id\":1,"})", "getBookSetChoose(1)", false);

    row("state label/sale", "bookset", bookSet, "getBookSetStateTitles(sale,A)", QString("急售"));
    row("state label/rent exact case", "bookset", bookSet, "getBookSetStateTitles(rent,A)", QString("急租"));
    row("state label/fresh", "bookset", fresh, "getBookSetStateTitles(sale,A)", QString());
    row("state title/labelled", "bookset", bookSet, "getStateTitle(sale,A)", QString("急售(A)"));
    row("state title/empty label", "bookset", bookSet, "getStateTitle(sale,B)", QString("B"));
    row("state title/not a letter", "bookset", bookSet, "getStateTitle(sale,E)", QString("E"));
    row("state title/chinese", "bookset", bookSet, "getStateTitle(sale,成交)", QString("成交"));
    row("state title/rent", "bookset", bookSet, "getStateTitle(rent,A)", QString("急租(A)"));
    row("state title/fresh", "bookset", fresh, "getStateTitle(sale,A)", QString("A"));
    row("state title/array as well as text", "bookset", R"({"chushoustate":[{"title":"A","lable":"x"}]})",
        "getStateTitle(sale,A)", QString("x(A)"));

    row("read history/cleaned", "readhistory", ",12,,34,12,", "getReadHistory", QString("12,34,12"));
    row("read history/fresh", "readhistory", fresh, "getReadHistory", QString(""));
    row("read history/only commas", "readhistory", ",,,", "getReadHistory", QString(""));
    row("like history", "likehistory", "7,,8", "getLikeHistory", QString("7,8"));
    row("notice history", "noticehistory", "9,", "getNoticeHistory", QString("9"));
}

void TestHouseBookSet::getters()
{
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    QFETCH(QString, getter);
    QFETCH(QVariant, expected);

    HouseBookSet_SqlTable table;
    if (stored.isValid())
        QVERIFY(HouseBookSet_SqlTable::updateValue(column, stored));
    QVariantMap cache;
    const QVariant result = getterTable().value(getter)(table, cache);
    QCOMPARE(result.toString(), expected.toString());
    QCOMPARE(result.userType(), expected.userType());
    if (!getter.startsWith("getStateTitle"))   // the only getter that takes its cache by value
        QVERIFY(!cache.isEmpty());
    // Reading never changes what is stored.
    if (!stored.isNull())
        QCOMPARE(table.readSet().value(column).toString(), stored.toString());
}

void TestHouseBookSet::cacheIsFilledOnceAndKeptWhenFilled()
{
    HouseBookSet_SqlTable table;
    QVariantMap cache;
    QCOMPARE(table.getPageSize(cache), 20);
    QCOMPARE(cache.value("id").toInt(), 1);

    QVERIFY(HouseBookSet_SqlTable::updateValue("page", 12));
    QCOMPARE(table.getPageSize(cache), 20);   // the filled cache stands
    QVariantMap fresh;
    QCOMPARE(table.getPageSize(fresh), 12);

    QVariantMap partial{{"enterfresh", 1}};
    QCOMPARE(table.getPageSize(partial), 1);  // used as given, even without the column
    QCOMPARE(partial.size(), 1);

    // getStateTitle works on its own copy of the cache.
    QVERIFY(HouseBookSet_SqlTable::updateValue("bookset", QString::fromUtf8(kBookSet)));
    QVariantMap empty;
    QCOMPARE(table.getStateTitle(true, "A", empty), QString("急售(A)"));
    QVERIFY(empty.isEmpty());
}

void TestHouseBookSet::updateValueWritesOnlyKnownColumns()
{
    HouseBookSet_SqlTable table;
    QVERIFY(HouseBookSet_SqlTable::updateValue("houserepeat", "1,3"));
    QVERIFY(!HouseBookSet_SqlTable::updateValue("id", 2));
    QVERIFY(!HouseBookSet_SqlTable::updateValue("nosuchcolumn", 1));
    QVERIFY(!HouseBookSet_SqlTable::updateValue("page=0,id", 1));
    const QString name = QStringLiteral("它说\"你好\", 'x'");
    QVERIFY(HouseBookSet_SqlTable::updateValue("bookset", name));

    const QVariantMap row = table.readSet();
    QCOMPARE(row.value("id").toInt(), 1);
    QCOMPARE(row.value("page").toInt(), 20);
    QCOMPARE(row.value("houserepeat").toString(), QString("1,3"));
    QCOMPARE(row.value("bookset").toString(), name);
    QCOMPARE(rowCount("housebookset_7"), 1);
}

void TestHouseBookSet::historiesAppendAndReplace()
{
    HouseBookSet_SqlTable table;
    // What the detail window does on every listing it opens.
    const auto open = [&](int id) {
        QVariantMap cache;
        QStringList ids = table.getReadHistory(cache).split(',', Qt::SkipEmptyParts);
        ids << QString::number(id);
        QVERIFY(HouseBookSet_SqlTable::updateValue("readhistory", ids.join(',')));
    };
    open(12);
    open(34);
    open(12);
    QVariantMap cache;
    QCOMPARE(table.getReadHistory(cache), QString("12,34,12"));   // order and repeats kept

    // The synchronisation replaces a history whole.
    QVERIFY(HouseBookSet_SqlTable::updateValue("readhistory", "56,78"));
    QVERIFY(HouseBookSet_SqlTable::updateValue("likehistory", "5"));
    cache.clear();
    QCOMPARE(table.getReadHistory(cache), QString("56,78"));
    QCOMPARE(table.getLikeHistory(cache), QString("5"));
    QCOMPARE(table.getNoticeHistory(cache), QString(""));
}

void TestHouseBookSet::itemList()
{
    HouseBookSet_SqlTable table;
    QVariantMap cache;
    QCOMPARE(idsOf(table.getItemList(false, cache)), (QList<int>{4, 3, 2, 1}));

    QVERIFY(HouseBookSet_SqlTable::updateValue(
        "item", R"([{"id":2,"title":"我的出售","choose":true},{"id":4,"title":"出售房源","choose":false},7,)"
                R"({"id":1,"title":"我的出租","choose":true}])"));
    cache.clear();
    QCOMPARE(idsOf(table.getItemList(false, cache)), (QList<int>{2, 4, 1}));
    QCOMPARE(idsOf(table.getItemList(true, cache)), (QList<int>{2, 1}));

    // No fallback to the built-in items.
    QVERIFY(HouseBookSet_SqlTable::updateValue("item", "not json"));
    cache.clear();
    QVERIFY(table.getItemList(false, cache).isEmpty());
    QCOMPARE(table.readSet().value("item").toString(), QString("not json"));
}

void TestHouseBookSet::tableWithoutRow()
{
    HouseBookSet_SqlTable first;
    QVERIFY(execSql("delete from housebookset_7"));
    HouseBookSet_SqlTable table;   // a table that exists gets no new row
    QCOMPARE(rowCount("housebookset_7"), 0);

    QVERIFY(HouseBookSet_SqlTable::updateValue("page", 5));
    QCOMPARE(rowCount("housebookset_7"), 0);
    QVERIFY(table.readSet().isEmpty());
    QVariantMap cache;
    QCOMPARE(table.getPageSize(cache), 1);
    QCOMPARE(table.getEnterFresh(cache), 0);
    QCOMPARE(table.getHouseRepeat(cache), QString());
    QCOMPARE(table.getCompanyGState(cache), 0);
    QCOMPARE(table.getStateTitle(true, "A", cache), QString("A"));
    QCOMPARE(table.getReadHistory(cache), QString());
    QVERIFY(table.getItemList(false, cache).isEmpty());
}

void TestHouseBookSet::laterRowWithIdOneWins()
{
    HouseBookSet_SqlTable table;
    // Nothing keeps id unique: a second row with id 1 is the one read.
    QVERIFY(execSql("insert into housebookset_7(item,page,enterfresh,housepush,houserepeat,bookset,id) "
                    "values('[]',35,0,0,'2','{\"companyGstate\":1}',1)"));
    QCOMPARE(rowCount("housebookset_7"), 2);
    const QVariantMap row = table.readSet();
    QCOMPARE(row.value("page").toInt(), 35);
    QCOMPARE(row.value("houserepeat").toString(), QString("2"));
    QVariantMap cache;
    QCOMPARE(table.getPageSize(cache), 35);
    QCOMPARE(table.getEnterFresh(cache), 0);
    QCOMPARE(table.getCompanyGState(cache), 1);
    QVERIFY(table.getItemList(false, cache).isEmpty());
}

void TestHouseBookSet::withoutConnection()
{
    BaseSqlObject().closeDB(UserDB);
    QSqlDatabase::removeDatabase(BaseSqlObject::connectionName(UserDB));

    HouseBookSet_SqlTable table;
    QVERIFY(!HouseBookSet_SqlTable::updateValue("page", 5));
    QVERIFY(table.readSet().isEmpty());
    table.insertDefaultRow();
    QVariantMap cache;
    QCOMPARE(table.getPageSize(cache), 1);
    QCOMPARE(table.getHousePush(cache), 0);
    QCOMPARE(table.getLikeHistory(cache), QString());
    QVERIFY(!table.getBookSetChoose(1, cache));
}

void TestHouseBookSet::takeBracketText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("label and title") << "急售(A)" << "A";
    QTest::newRow("bracketed title alone") << "(B)" << "B";
    QTest::newRow("bare title") << "C" << "C";
    QTest::newRow("two opening brackets") << "a(b(c)" << "a(b(c)";
    QTest::newRow("no closing bracket") << "急售(A" << "急售(A";
    QTest::newRow("two closing brackets") << "a(b)c)" << "a(b)c)";
    QTest::newRow("text after bracket") << "急售(A)后" << "A";
    QTest::newRow("empty") << "" << "";
}

void TestHouseBookSet::takeBracketText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(HouseBookSet_SqlTable::takeBracketText(text), expected);
}

void TestHouseBookSet::columnWidths_data()
{
    QTest::addColumn<int>("totalWidth");
    QTest::addColumn<QVariantList>("columns");   // {fixed, rate} pairs; -1 leaves the member out
    QTest::addColumn<QList<int>>("widths");

    QTest::newRow("fixed and rates") << 615 << QVariantList{215, -1, -1, 3, -1, 1} << QList<int>{215, 300, 100};
    QTest::newRow("rounded thirds") << 100 << QVariantList{-1, 1, -1, 1, -1, 1} << QList<int>{33, 33, 33};
    QTest::newRow("halves away from zero") << 5 << QVariantList{-1, 1, -1, 1} << QList<int>{3, 3};
    QTest::newRow("nothing to share") << 300 << QVariantList{0, 0} << QList<int>{0};
    QTest::newRow("fixed wider than total") << 100 << QVariantList{150, -1, -1, 2} << QList<int>{150, 0};
    QTest::newRow("only fixed") << 300 << QVariantList{120, 4, 80, -1} << QList<int>{120, 80};
    QTest::newRow("no rates left") << 300 << QVariantList{100, -1, -1, 0} << QList<int>{100, 0};
}

void TestHouseBookSet::columnWidths()
{
    QFETCH(int, totalWidth);
    QFETCH(QVariantList, columns);
    QFETCH(QList<int>, widths);

    QList<QVariantMap> list;
    for (int i = 0; i + 1 < columns.size(); i += 2) {
        QVariantMap column;
        if (columns.at(i).toInt() >= 0)
            column.insert("fixed", columns.at(i));
        if (columns.at(i + 1).toInt() >= 0)
            column.insert("rate", columns.at(i + 1));
        list << column;
    }
    QList<int> result;
    for (int index = 0; index < list.size(); ++index)
        result << HouseBookSet_SqlTable::getColumnWidths(totalWidth, index, list);
    QCOMPARE(result, widths);
    QCOMPARE(HouseBookSet_SqlTable::getColumnWidths(totalWidth, list.size(), list), 0);   // out of range
}

QTEST_MAIN(TestHouseBookSet)
#include "tst_housebookset.moc"
