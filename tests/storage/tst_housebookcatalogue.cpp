/*
 * Checks the built-in lists of table columns and search fields, and how they are combined with the
 * sets a user has stored. A stored set supplies order and choice, the catalogue supplies the look
 * of each item, and the dictionaries supply the options in the placeholders. The tests write raw
 * JSON through store(), read the merged result through the table classes, and compare ids, chosen
 * ids or whole items. Reading must leave the stored text unchanged, which is checked through
 * storedValue(). A table object is created before anything is stored.
 */
#include "TestSupport.h"

#include "core/AppGlobals.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/CityHouseSet_DataSqlTable.h"
#include "storage/HouseBookCatalogue.h"
#include "storage/HouseBookSet_SqlTable.h"

#include <QtTest>

#include <memory>

// Declared ahead of the JSON texts below: moc misreads raw string literals.
class TestHouseBookCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void catalogueOrder();
    void catalogueItems_data();
    void catalogueItems();
    void searchOptions_data();
    void searchOptions();
    void chosenItemsAndColumns();
    void merge_data();
    void merge();
    void searchSets_data();
    void searchSets();
    void columnSets_data();
    void columnSets();
    void refreshTakesCatalogueLook();

private:
    // Replaced for each data row, so that what one row stores does not reach the next.
    std::unique_ptr<TempAppRoot> m_root;
};

namespace {
// Keeps order and repeats, so position n in the result belongs to item n. The tests rely on this
// to find a catalogue item by the index of its id. A missing id becomes 0.
QList<int> idsOf(const QList<QVariantMap> &items)
{
    QList<int> ids;
    for (const QVariantMap &item : items)
        ids << item.value("id").toInt();
    return ids;
}

// Judges "choose" by its boolean value, so a missing flag counts as not chosen, and so does the
// text "false".
QList<int> chosenIdsOf(const QList<QVariantMap> &items)
{
    QList<int> ids;
    for (const QVariantMap &item : items) {
        if (item.value("choose").toBool())
            ids << item.value("id").toInt();
    }
    return ids;
}

// Both ends are included: range(1, 3) gives 1, 2, 3. It is empty when first is greater than last.
QList<int> range(int first, int last)
{
    QList<int> ids;
    for (int id = first; id <= last; ++id)
        ids << id;
    return ids;
}

// The map is sorted by key, so expected texts must list their keys in that order, with
// "SingleLine" ahead of the lower-case names.
QString itemJson(const QVariantMap &item)
{
    return BaseSqlObject().mapToJson(item);
}

// Writes a stored set: "housebook:<column>", "city:<column>" or "dict:<column>".
bool store(const QString &where, const QVariant &value)
{
    // Splits at the first colon: "housebook:mysalesearch" gives the table "housebook" and the
    // column "mysalesearch". Any prefix other than "housebook" and "city" ends up in the
    // dictionary table.
    const QString table = where.section(':', 0, 0);
    const QString column = where.section(':', 1);
    if (table == "housebook")
        return HouseBookSet_SqlTable::updateValue(column, value);
    if (table == "city")
        return CityHouseSet_DataSqlTable().updateValue(column, value);
    return BaseMessage_SqlTable().updateValue(column, value);
}

// Counterpart of store() with the same addresses. It reads through a new table object, so the
// value does not come from an object the test already holds.
QVariant storedValue(const QString &where)
{
    const QString table = where.section(':', 0, 0);
    const QString column = where.section(':', 1);
    if (table == "housebook")
        return HouseBookSet_SqlTable().readSet().value(column);
    if (table == "city")
        return CityHouseSet_DataSqlTable().readSet().value(column);
    return BaseMessage_SqlTable().readMessage().value(column);
}

void fillDictionaries()
{
    BaseMessage_SqlTable dictionary;
    // The columns use different formats: JSON arrays of named objects, plain comma-separated text,
    // and objects with lists inside. Some values are awkward on purpose, with quotes, a backslash,
    // an empty tag, a number among the tags and a text where a list is expected. The expected
    // placeholders in searchOptions_data depend on these exact values.
    const QList<QPair<const char *, const char *>> values{
        {"area", R"([{"id":1,"name":"北\"区\"","area":[]},{"id":2,"name":"C:\\东区"}])"},
        {"housetype", R"([{"name":"住宅"},{"name":"商铺"}])"},
        {"zhuangxiu", R"([{"name":"精装"}])"},
        {"hutype", R"([{"name":"一室"},{"name":"两室"}])"},
        {"traffic", "地铁,公交"},
        {"payway", "月付,季付"},
        {"saletag", "满五,学区"},
        {"renttag", "拎包入住"},
        {"property1", "商品房"},
        {"property2", ",房改房"},
        {"storelist", R"([{"id":3,"name":"一店"},{"id":4,"name":"二店"}])"},
        {"stafflist", R"([{"id":8,"name":"张三"},{"id":9,"name":"O'Brien"}])"},
        {"cloudarea", R"([{"title":"高新","choose":true},{"title":"老城","choose":false},{"title":"滨江","choose":true}])"},
        {"customersaleset", R"({"tags":["急","",3],"fukuan":["全款"],"state":[{"title":"A","lable":"意向"}]})"},
        {"customerrentset", R"({"tags":["短租"],"fukuan":["月付"],"state":[{"title":"B","lable":"看房"}]})"},
        {"customernewhouseset", R"({"tags":"not a list","fukuan":[],"state":[]})"},
        {"salecontractset", R"({"tags":"过户,贷款"})"},
        {"rentcontractset", R"({"tags":"押一付三"})"},
    };
    // A failed check returns from this helper only. The test is marked as failed, but its caller
    // carries on.
    for (const auto &value : values)
        QVERIFY2(dictionary.updateValue(value.first, QString::fromUtf8(value.second)), value.first);
    // The two state lists are JSON texts inside a JSON object, hence the escaped quotes: the outer
    // object has to be parsed first and then each text on its own.
    QVERIFY(HouseBookSet_SqlTable::updateValue(
        "bookset", QString(R"({"chushoustate":"[{\"title\":\"A\",\"lable\":\"急售\"}]",)"
                           R"("chuzustate":"[{\"title\":\"D\",\"lable\":\"空置\"}]"})")));
}
}


void TestHouseBookCatalogue::init()
{
    m_root = std::make_unique<TempAppRoot>();
    userKey = QStringLiteral("13800000000");
    QVERIFY(BaseSqlObject().createDB(UserDB));
}

void TestHouseBookCatalogue::cleanup()
{
    BaseSqlObject().closeDB(UserDB);
    m_root.reset();
}

void TestHouseBookCatalogue::catalogueOrder()
{
    HouseBookSet_SqlTable table;
    // Column 60 stands before 59, so the catalogue order is not the numeric order, and code must
    // look items up by id rather than by position.
    QCOMPARE(idsOf(table.getColumnCatalogue()), (range(1, 58) + QList<int>{60, 59, 61, 62, 63}));
    // Items 66 and 67 sit between 43 and 44. Together the pieces give 43 + 2 + 22 + 13 = 80
    // fields.
    QCOMPARE(idsOf(table.getSearchCatalogue()), (range(1, 43) + QList<int>{66, 67} + range(44, 65) + range(68, 80)));
    // The content key must exist and be empty: a catalogue field offers a place for input but
    // carries none.
    for (const QVariantMap &item : table.getSearchCatalogue())
        QVERIFY(item.contains("content") && item.value("content").toString().isEmpty());
    for (const QVariantMap &column : table.getColumnCatalogue()) {
        const int id = column.value("id").toInt();
        // The keys differ by item: "attach" is present up to id 36 and "fixed" on column 61 alone.
        // The lists that getShowColumns returns have both keys on each column, as columnSets
        // checks.
        QCOMPARE(column.contains("attach"), id <= 36);
        QCOMPARE(column.contains("fixed"), id == 61);
        QVERIFY(column.value("key").toString().startsWith("key_"));
    }
    // The default items come in descending order, which getDefaultItemsByIds also follows.
    QCOMPARE(idsOf(table.getDefaultItemList()), (QList<int>{4, 3, 2, 1}));
}

void TestHouseBookCatalogue::catalogueItems_data()
{
    QTest::addColumn<bool>("search");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("json");

    // The two helpers differ only in the flag that selects the catalogue; the id then finds the
    // item in it.
    auto column = [](const char *name, int id, const char *json) { QTest::newRow(name) << false << id << QString(json); };
    auto search = [](const char *name, int id, const char *json) { QTest::newRow(name) << true << id << QString(json); };
    // Whole items are compared, so a changed width, title or flag shows up here. Columns 1 and 37
    // share the key "key_bianHao", so the key does not identify a column; the id does.
    column("column 1", 1, R"({"attach":false,"choose":true,"id":1,"key":"key_bianHao","rate":3,"sort":true,"title":"编号"})");
    column("column 4 attached", 4, R"({"attach":true,"choose":true,"id":4,"key":"key_loudong","rate":4,"sort":false,"title":"楼栋号"})");
    column("column 18", 18, R"({"attach":false,"choose":false,"id":18,"key":"key_follow","rate":6,"sort":false,"title":"跟进"})");
    column("column 36", 36, R"({"attach":false,"choose":false,"id":36,"key":"key_tags","rate":4,"sort":false,"title":"标签"})");
    column("column 37", 37, R"({"choose":true,"id":37,"key":"key_bianHao","rate":2,"sort":false,"title":"合同编号"})");
    column("column 60", 60, R"({"choose":true,"id":60,"key":"key_payways","rate":4,"sort":false,"title":"付款方式"})");
    column("column 61 fixed", 61, R"({"choose":true,"fixed":215,"id":61,"key":"key_xiezuo","rate":1,"sort":false,"title":"团队协作"})");
    column("column 63", 63, R"({"choose":true,"id":63,"key":"key_state","rate":2,"sort":true,"title":"状态"})");
    search("search 1", 1, R"({"SingleLine":false,"choose":true,"content":"","id":1,"placeholder":"请输入小区名,1","title":"小区","type":6})");
    search("search 7", 7, R"({"SingleLine":false,"choose":true,"content":"","id":7,"placeholder":"","title":"户型","type":9})");
    // In a placeholder with options, the first part is the label and the parts after it are the
    // choices, separated by commas.
    search("search 9", 9, R"({"SingleLine":false,"choose":false,"content":"","id":9,"placeholder":"朝向,其他,东,南,西,北,东西,南北,南南,东南,东北,西南,西北","title":"朝向","type":1})");
    search("search 12", 12, R"({"SingleLine":false,"choose":true,"content":"","id":12,"placeholder":"配套,水,有线电视,空调,暖气,电梯,家具,物业管理,电,冰箱,微波炉,宽带,储藏/地下室,露台/花园,商务中心,煤气/天然气,洗衣机,热水器,电话,灶具,停车位,健身设备","title":"配套","type":1})");
    search("search 18", 18, R"({"SingleLine":false,"choose":false,"content":"","id":18,"placeholder":"来源,其他,来电,来访,中介,朋友,扫街,网络,独家,传单,导入,委托,托管","title":"来源","type":1})");
    search("search 29", 29, R"({"SingleLine":true,"choose":false,"content":"","id":29,"placeholder":"","title":"更新时间","type":5})");
    search("search 41", 41, R"({"SingleLine":false,"choose":true,"content":"","id":41,"placeholder":"付款方式,商业贷款,一次性付款,省直公积金,市直公积金,组合贷款","title":"付款方式","type":1})");
    search("search 57", 57, R"({"SingleLine":true,"choose":true,"content":"","id":57,"placeholder":"所属门店,所属人","title":"门店员工","type":8})");
    search("search 67", 67, R"({"SingleLine":false,"choose":true,"content":"","id":67,"placeholder":"房主或客户姓名","title":"房主、客户姓名","type":0})");
    search("search 70", 70, R"({"SingleLine":true,"choose":true,"content":"","id":70,"placeholder":"发布门店,发布人","title":"发布人","type":8})");
    search("search 76", 76, R"({"SingleLine":false,"choose":true,"content":"","id":76,"placeholder":"已协作状态,已录入,已维护,已委托,已实勘,已钥匙,已独家代理,已成交","title":"已团队协作","type":7})");
    search("search 77", 77, R"({"SingleLine":false,"choose":true,"content":"","id":77,"placeholder":"待协作状态,待录入,待维护,待委托,待实勘,待钥匙,待独家代理,待成交","title":"待团队协作","type":7})");
}

void TestHouseBookCatalogue::catalogueItems()
{
    QFETCH(bool, search);
    QFETCH(int, id);
    QFETCH(QString, json);

    HouseBookSet_SqlTable table;
    const QList<QVariantMap> catalogue = search ? table.getSearchCatalogue() : table.getColumnCatalogue();
    const int index = idsOf(catalogue).indexOf(id);
    // Must hold before the access below, since at() with -1 is out of range.
    QVERIFY(index >= 0);
    QCOMPARE(itemJson(catalogue.at(index)), json);
}

void TestHouseBookCatalogue::searchOptions_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QString>("placeholder");

    // A row lists several ids when these fields must show the same text, such as the area list in
    // fields 2 and 55.
    auto row = [](const char *name, bool filled, const QList<int> &ids, const char *placeholder) {
        QTest::newRow(name) << filled << ids << QString::fromUtf8(placeholder);
    };
    // JSON escapes are resolved on the way: the stored "C:\\东区" appears with a single backslash,
    // and the quotes around 区 appear bare.
    row("areas", true, {2, 55}, R"(区域,北"区",C:\东区)");
    row("house types", true, {6}, "房屋类型,住宅,商铺");
    row("decoration", true, {8}, "装修,精装");
    row("traffic", true, {13}, "交通,地铁,公交");
    row("pay ways", true, {17}, "付款方式,月付,季付");
    row("sale tags", true, {19}, "标签,满五,学区");
    // A stored label is put in front of its letter: title A with "急售" becomes "急售(A)". B, C and D
    // have no label and stay as they are. The states after them are fixed.
    row("sale states", true, {20}, "状态,急售(A),B,C,D,暂不售,电话无效,成交,已售,无效");
    row("rent states", true, {37}, "状态,A,B,C,空置(D),暂不租,电话无效,成交,已租,无效");
    row("staff", true, {24}, "发布人,张三,O'Brien");
    row("staff signing", true, {43}, "签约人,张三,O'Brien");
    row("staff provider", true, {66}, "房源提供人,张三,O'Brien");
    row("stores", true, {42}, "签约门店,一店,二店");
    row("stores publishing", true, {56}, "发布门店,一店,二店");
    row("property 1", true, {31}, "产权,商品房");
    // Plain text is passed on unchanged, so the leading comma of ",房改房" leaves an empty option.
    // The JSON tag list of field 63 is treated differently: its empty entry is skipped and the
    // number 3 becomes text, giving "急,3".
    row("property 2 empty part kept", true, {32}, "产证,,房改房");
    row("rent tags", true, {38}, "标签,拎包入住");
    // Only areas with "choose" set are offered, so 老城 is left out.
    row("chosen cloud areas", true, {53}, "区域,高新,滨江");
    row("customer sale tags", true, {63}, "标签,急,3");
    row("customer rent tags", true, {64}, "标签,短租");
    // The stored tags are a text and not a list, so nothing follows the label. The comma stays, as
    // it does for an empty list.
    row("customer new-house tags", true, {71}, "标签,");
    row("contract tags", true, {68}, "标签,过户,贷款");
    row("rent contract tags", true, {69}, "标签,押一付三");
    row("customer pay ways", true, {72}, "付款方式,全款");
    row("customer rent pay ways", true, {73}, "付款方式,月付");
    row("customer new-house pay ways", true, {74}, "付款方式,");
    row("room layouts", true, {75}, "户型,一室,两室");
    row("sale customer states", true, {78}, "状态,意向(A),B,C,D");
    row("rent customer states", true, {79}, "状态,A,看房(B),C,D");
    row("new-house customer states", true, {80}, "状态,A,B,C,D");
    row("fixed options untouched", true, {10}, "钥匙,有钥匙,无钥匙");
    // From here on the dictionaries are left as created. Label and comma remain, so a reader that
    // splits the placeholder still finds the label first.
    row("empty areas", false, {2, 55}, "区域,");
    row("empty staff", false, {24}, "发布人,");
    row("empty traffic", false, {13}, "交通,");
    // Without stored labels the letters stand alone, and the fixed states still follow.
    row("bare sale states", false, {20}, "状态,A,B,C,D,暂不售,电话无效,成交,已售,无效");
    row("bare customer states", false, {78}, "状态,A,B,C,D");
}

void TestHouseBookCatalogue::searchOptions()
{
    QFETCH(bool, filled);
    QFETCH(QList<int>, ids);
    QFETCH(QString, placeholder);

    HouseBookSet_SqlTable table;
    // The dictionaries are filled after the table object exists and before the catalogue is read,
    // because the options are put into the placeholders on reading.
    if (filled)
        fillDictionaries();
    const QList<QVariantMap> catalogue = table.getSearchCatalogue();
    // The number of fields does not depend on the dictionaries; only the placeholders change.
    QCOMPARE(catalogue.size(), 80);
    for (int id : ids)
        QCOMPARE(catalogue.at(idsOf(catalogue).indexOf(id)).value("placeholder").toString(), placeholder);
}

void TestHouseBookCatalogue::chosenItemsAndColumns()
{
    HouseBookSet_SqlTable table;
    // Items follow the order of the request and repeats are kept, while the unknown 999 is
    // dropped.
    const QList<QVariantMap> items = table.getChosenItems({5, 1, 5, 999});
    QCOMPARE(idsOf(items), (QList<int>{5, 1, 5}));
    QCOMPARE(items.at(0).value("title").toString(), QString("电话"));
    QVERIFY(table.getChosenItems({}).isEmpty());

    // Columns behave differently from items: they come in catalogue order and once each. The
    // request 3, 1, 99, 3, 60, 59 gives 1, 3, 60, 59, with 60 ahead of 59 as in the catalogue.
    QCOMPARE(idsOf(table.getChosenColumns({3, 1, 99, 3, 60, 59})), (QList<int>{1, 3, 60, 59}));
    // Follows the order of the default list, 4 before 1, and drops 7, which is not in it.
    QCOMPARE(idsOf(table.getDefaultItemsByIds({1, 4, 7})), (QList<int>{4, 1}));
}

void TestHouseBookCatalogue::merge_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QList<int>>("builtIn");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QList<int>>("chosen");

    // Shows the rule for a merge: stored items first in their own order, then the built-in ones
    // that were not stored, in built-in order and unchosen.
    QTest::newRow("empty stored gives built-in") << "[]" << QList<int>{3, 1, 2} << QList<int>{3, 1, 2} << QList<int>{};
    // Stored are 2, 9, 1 and offered are 1 to 4. 9 is not offered and goes, 2 and 1 keep their
    // order, and 3 and 4 are added at the end, which gives 2, 1, 3, 4.
    QTest::newRow("stored order, unknown dropped, new appended")
        << R"([{"id":2,"choose":true},{"id":9,"choose":true},{"id":1,"choose":false}])" << QList<int>{1, 2, 3, 4}
        << QList<int>{2, 1, 3, 4} << QList<int>{2};
    QTest::newRow("ids as text") << R"([{"id":"3","choose":true}])" << QList<int>{1, 3} << QList<int>{3, 1}
                                 << QList<int>{3};
    // Repeats are not merged: both entries for 1 stay, each with its own choice, so 1 appears
    // twice in the ids but once among the chosen.
    QTest::newRow("repeated stored item kept") << R"([{"id":1,"choose":true},{"id":1,"choose":false}])"
                                               << QList<int>{1, 2} << QList<int>{1, 1, 2} << QList<int>{1};
    QTest::newRow("item without id dropped") << R"([{"choose":true},{"id":2,"choose":true}])" << QList<int>{1, 2}
                                             << QList<int>{2, 1} << QList<int>{2};
    QTest::newRow("empty built-in drops all") << R"([{"id":1,"choose":true}])" << QList<int>{} << QList<int>{}
                                              << QList<int>{};
}

void TestHouseBookCatalogue::merge()
{
    QFETCH(QString, stored);
    QFETCH(QList<int>, builtIn);
    QFETCH(QList<int>, ids);
    QFETCH(QList<int>, chosen);

    QList<QVariantMap> offered;
    // Offered items are never chosen here, so a chosen id in the result can only come from the
    // stored side.
    for (int id : builtIn)
        offered << QVariantMap{{"id", id}, {"choose", false}, {"title", "t"}};
    const QList<QVariantMap> merged = HouseBookSet_SqlTable::mergeItems(BaseSqlObject().jsonToMapVector(stored), offered);
    QCOMPARE(idsOf(merged), ids);
    QCOMPARE(chosenIdsOf(merged), chosen);
}

void TestHouseBookCatalogue::searchSets_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QVariant>("stored");   // invalid: the rows as created
    QTest::addColumn<bool>("onlyChosen");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QList<int>>("chosen");

    // The built-in lists come from the production code, and their sizes are pinned so that an
    // added or removed field is noticed. A changed size also affects the full id lists below.
    const QList<int> sale = HouseBookCatalogue::builtInSearchFields(0);
    const QList<int> rent = HouseBookCatalogue::builtInSearchFields(1);
    QCOMPARE(sale.size(), 33);
    QCOMPARE(rent.size(), 30);
    // The sale list without the items 3 and 1, not without item 31. It is the tail expected after
    // a stored set of 3 and 1.
    QList<int> saleWithout31 = sale;
    saleWithout31.removeAll(3);
    saleWithout31.removeAll(1);
    // An invalid variant means that nothing is stored, so the row reads the set that comes with a
    // new database.
    const QVariant fresh;

    QTest::newRow("sale: stored order first, unknown dropped")
        << 0 << "housebook:mysalesearch"
        << QVariant(R"([{"id":3,"choose":true},{"id":1,"choose":true},{"id":99,"choose":true}])") << false
        << QList<int>{3, 1} + saleWithout31 << QList<int>{3, 1};
    QTest::newRow("sale: only chosen")
        << 0 << "housebook:mysalesearch"
        << QVariant(R"([{"id":3,"choose":true},{"id":1,"choose":true},{"id":99,"choose":true}])") << true
        << QList<int>{3, 1} << QList<int>{3, 1};
    // The set of a new database goes through the same merge: it holds 24, which the sale kind does
    // not offer, and lacks 70, 76 and 77, which are appended unchosen. That makes 33, the size of
    // the built-in list.
    QTest::newRow("sale: default row drops 24, appends 70 76 77")
        << 0 << "housebook:mysalesearch" << fresh << false
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 31, 32, 10, 33, 11, 34, 13, 14, 18, 19, 20, 21, 22, 23, 25, 26, 35,
                      27, 28, 29, 30, 70, 76, 77}
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 13, 23, 25, 26, 27, 28};
    QTest::newRow("rent: default row drops 24, appends 70")
        << 1 << "housebook:myrentsearch" << fresh << false
        << range(1, 18) + QList<int>{38, 37, 21, 22, 23, 25, 36, 27, 28, 29, 30, 70}
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 23, 25, 27, 28};
    // The kind decides what is known: 26 is a sale field and is dropped for rent, although the
    // catalogue has it.
    QTest::newRow("rent: item only the sale kind offers dropped")
        << 1 << "housebook:myrentsearch" << QVariant(R"([{"id":26,"choose":true},{"id":36,"choose":true}])") << true
        << QList<int>{36} << QList<int>{36};
    // The flag may be stored as text. "false" has to read as not chosen even though it is not
    // empty, so 36 is filtered out.
    QTest::newRow("rent: choose as text") << 1 << "housebook:myrentsearch"
                                          << QVariant(R"([{"id":36,"choose":"false"},{"id":2,"choose":"true"}])")
                                          << true << QList<int>{2} << QList<int>{2};

    // Each of these texts gives the same result as an empty set: the full built-in list with
    // nothing chosen. The search form therefore stays usable when the stored text cannot be read.
    const struct { const char *name, *text; } wrongShapes[] = {
        {"not json", "[{\"id\":3,"}, {"object", R"({"id":3,"choose":true})"}, {"numbers", "[3,1]"},
        {"ids not numbers", R"([{"id":"abc","choose":true}])"}, {"empty text", ""},
        {"nested array", R"([[{"id":3,"choose":true}]])"},
    };
    for (const auto &shape : wrongShapes) {
        QTest::addRow("sale wrong shape: %s", shape.name)
            << 0 << "housebook:mysalesearch" << QVariant(shape.text) << false << sale << QList<int>{};
    }
    // A null variant of type String is still valid, so the test does store it, as NULL, instead of
    // taking it for "nothing stored".
    QTest::newRow("sale stored as NULL") << 0 << "housebook:mysalesearch" << QVariant(QVariant::String) << false
                                         << sale << QList<int>{};

    // The city kind is not merged with a built-in list. Unknown ids such as 1000 still go, because
    // the catalogue has no look for them, and the unchosen 52 stays.
    QTest::newRow("city: stored set as it is")
        << 2 << "city:searchsort"
        << QVariant(R"([{"id":52,"choose":false},{"id":1000,"choose":true},{"id":50,"choose":true}])") << false
        << QList<int>{52, 50} << QList<int>{50};
    // With no built-in list to fall back on, an empty or unreadable city set gives no items,
    // unlike the sale and rent kinds.
    QTest::newRow("city: empty set stays empty") << 2 << "city:searchsort" << QVariant("") << false << QList<int>{}
                                                 << QList<int>{};
    QTest::newRow("city: wrong shape is empty") << 2 << "city:searchsort" << QVariant(R"({"id":50})") << false
                                                << QList<int>{} << QList<int>{};
    // An unknown kind gives no items and no error.
    QTest::newRow("unknown kind") << 7 << "housebook:mysalesearch" << fresh << false << QList<int>{} << QList<int>{};
}

void TestHouseBookCatalogue::searchSets()
{
    QFETCH(int, kind);
    QFETCH(QString, where);
    QFETCH(QVariant, stored);
    QFETCH(bool, onlyChosen);
    QFETCH(QList<int>, ids);
    QFETCH(QList<int>, chosen);

    HouseBookSet_SqlTable table;
    if (stored.isValid())
        QVERIFY(store(where, stored));
    QVariantMap cache;
    const QList<QVariantMap> items = table.getSearchItems(kind, onlyChosen, cache);
    QCOMPARE(idsOf(items), ids);
    QCOMPARE(chosenIdsOf(items), chosen);
    // The cache is filled by the call, and this is required even for the unknown kind, where the
    // result is empty.
    QVERIFY(!cache.isEmpty());
    // The city table offers its own way to the same set, so both must return the same ids.
    if (kind == 2) {
        QCOMPARE(idsOf(CityHouseSet_DataSqlTable().loadSearchItems(onlyChosen)), ids);
    }
    // Merge and refresh happen on reading; the stored set stays as it was.
    if (stored.isValid())
        QCOMPARE(storedValue(where).toString(), stored.toString());
}

void TestHouseBookCatalogue::columnSets_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QVariant>("stored");   // invalid: the rows as created
    QTest::addColumn<bool>("onlyChosen");
    QTest::addColumn<bool>("dropAttached");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QList<int>>("chosen");

    // Pins the size of the built-in sale columns, because this list is used as an expected value
    // below.
    const QList<int> sale = HouseBookCatalogue::builtInColumns(0);
    QCOMPARE(sale.size(), 30);
    const QVariant fresh;
    const QList<int> none;

    QTest::newRow("sale: empty stored gives built-in unchosen")
        << 0 << "housebook:mysaleshow" << QVariant("[]") << false << false << sale << none;
    QTest::newRow("sale: empty stored, only chosen") << 0 << "housebook:mysaleshow" << QVariant("[]") << true << false
                                                     << none << none;
    QTest::newRow("sale: default row")
        << 0 << "housebook:mysaleshow" << fresh << false << false
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 9, 10, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,
                      32, 36, 35, 61, 62}
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 22, 23, 24};
    // Same default row as above, reduced twice: unchosen columns go first, and of the ten chosen
    // ones column 4 goes too because its "attach" is true. Nine are left.
    QTest::newRow("sale: default row, chosen, no attached")
        << 0 << "housebook:mysaleshow" << fresh << true << true << QList<int>{1, 2, 3, 5, 6, 7, 22, 23, 24}
        << QList<int>{1, 2, 3, 5, 6, 7, 22, 23, 24};
    QTest::newRow("rent: default row")
        << 1 << "housebook:myrentshow" << fresh << false << false
        << range(1, 19) + QList<int>{21, 22, 23, 24, 25, 36, 35, 31, 62} << QList<int>{1, 2, 3, 4, 5, 6, 7, 22, 23, 24};
    // This row and the next store the same set and differ only in dropAttached, which decides
    // whether column 4 survives.
    QTest::newRow("sale: attached column kept")
        << 0 << "housebook:mysaleshow" << QVariant(R"([{"id":4,"choose":true},{"id":2,"choose":true}])") << true
        << false << QList<int>{4, 2} << QList<int>{4, 2};
    QTest::newRow("sale: attached column dropped")
        << 0 << "housebook:mysaleshow" << QVariant(R"([{"id":4,"choose":true},{"id":2,"choose":true}])") << true
        << true << QList<int>{2} << QList<int>{2};
    QTest::newRow("sale: wrong shape") << 0 << "housebook:mysaleshow" << QVariant(R"({"id":4})") << false << false
                                       << sale << none;
    // As with the search fields, the city set stands alone: nothing is appended, and the entry
    // with id 0 goes because the catalogue does not know it.
    QTest::newRow("city: no merge") << 2 << "city:showsort"
                                    << QVariant(R"([{"id":35,"choose":true},{"id":37,"choose":true},{"id":0}])")
                                    << false << false << QList<int>{35, 37} << QList<int>{35, 37};
    QTest::newRow("city: not json") << 2 << "city:showsort" << QVariant("[") << false << false << none << none;
    QTest::newRow("sale contracts: fresh") << 3 << "dict:salecontractshowsort" << fresh << false << false
                                           << QList<int>{36, 37, 38, 61, 40, 41, 43, 46, 47, 44, 45, 48} << none;
    // 42 does not belong to sale contracts and is dropped. 48 and 61 move to the front in stored
    // order, and the other ten follow in the order of the fresh set, unchosen.
    QTest::newRow("sale contracts: stored")
        << 3 << "dict:salecontractshowsort"
        << QVariant(R"([{"id":48,"choose":true},{"id":42,"choose":true},{"id":61,"choose":false}])") << false << false
        << QList<int>{48, 61, 36, 37, 38, 40, 41, 43, 46, 47, 44, 45} << QList<int>{48};
    // The reverse case: rent contracts accept 42 but not 43, although both are marked as chosen.
    QTest::newRow("rent contracts: stored")
        << 4 << "dict:rentcontractshowsort" << QVariant(R"([{"id":42,"choose":true},{"id":43,"choose":true}])") << true
        << false << QList<int>{42} << QList<int>{42};
    // The customer columns share a settings object with other data and sit under "liebiaoitem" as
    // JSON text inside JSON. 63 moves to the front, and 1 is dropped as not offered for customers.
    QTest::newRow("customers: list columns in base settings")
        << 5 << "dict:customerbaseset"
        << QVariant(R"({"item":"[]","liebiaoitem":"[{\"id\":63,\"choose\":true},{\"id\":1,\"choose\":true}]"})")
        << false << false << QList<int>{63, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 60, 59} << QList<int>{63};
    // The same entry as a real array is not read: the columns come back in built-in order with 63
    // last and unchosen. Whoever writes this value has to store it as text.
    QTest::newRow("customers: list columns as array, not text")
        << 5 << "dict:customerbaseset" << QVariant(R"({"liebiaoitem":[{"id":63,"choose":true}]})") << false << false
        << QList<int>{49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 60, 59, 63} << none;
    QTest::newRow("unknown kind") << -1 << "housebook:mysaleshow" << fresh << false << false << none << none;
}

void TestHouseBookCatalogue::columnSets()
{
    QFETCH(int, kind);
    QFETCH(QString, where);
    QFETCH(QVariant, stored);
    QFETCH(bool, onlyChosen);
    QFETCH(bool, dropAttached);
    QFETCH(QList<int>, ids);
    QFETCH(QList<int>, chosen);

    HouseBookSet_SqlTable table;
    // Created before store() is called, so that the dictionary table object exists when a "dict:"
    // value is written.
    BaseMessage_SqlTable dictionary;
    if (stored.isValid())
        QVERIFY(store(where, stored));
    QVariantMap cache;
    const QList<QVariantMap> columns = table.getShowColumns(kind, onlyChosen, dropAttached, cache);
    QCOMPARE(idsOf(columns), ids);
    QCOMPARE(chosenIdsOf(columns), chosen);
    const QList<QVariantMap> catalogue = table.getColumnCatalogue();
    for (const QVariantMap &column : columns) {
        // The lookup relies on the returned ids being known to the catalogue; unknown ones have
        // been dropped by then.
        const QVariantMap source = catalogue.at(idsOf(catalogue).indexOf(column.value("id").toInt()));
        QCOMPARE(column.value("title").toString(), source.value("title").toString());
        QCOMPARE(column.value("attach").toBool(), source.value("attach").toBool());
        // Both keys must be present even where the catalogue leaves them out. The comparison above
        // cannot show this, because a missing "attach" also reads as false.
        QVERIFY(column.contains("attach") && column.contains("fixed"));
    }

    // The forms the city and dictionary tables offer give the same sets.
    if (!dropAttached) {
        QList<QVariantMap> viaForm;
        switch (kind) {
        case 2: viaForm = CityHouseSet_DataSqlTable().loadShowColumns(onlyChosen); break;
        case 3: viaForm = dictionary.getShowColumnsKind3(onlyChosen); break;
        case 4: viaForm = dictionary.getShowColumnsKind4(onlyChosen); break;
        case 5: viaForm = dictionary.getShowColumnsKind5(onlyChosen); break;
        // The remaining kinds have no such form here, so the comparison below has nothing to add
        // for them.
        default: viaForm = columns; break;
        }
        QCOMPARE(viaForm, columns);
    }
    if (stored.isValid())
        QCOMPARE(storedValue(where).toString(), stored.toString());
}

void TestHouseBookCatalogue::refreshTakesCatalogueLook()
{
    HouseBookSet_SqlTable table;
    fillDictionaries();
    // Holds a quote, a comma and a backslash, the characters that would break the text if the JSON
    // were put together without escaping.
    const QString odd = QStringLiteral("旧\"名\",\\x");
    // The first column carries outdated values and a foreign key "note", the second just id and
    // choice, and the third an id the catalogue does not have.
    const QList<QVariantMap> columns{
        {{"id", 4}, {"choose", true}, {"title", odd}, {"rate", 99}, {"fixed", 7}, {"note", odd}},
        {{"id", 61}, {"choose", false}},
        {{"id", 4000}, {"choose", true}},
    };
    const QList<QVariantMap> refreshed = table.jsonToMapVector(table.refreshColumns(columns));
    QCOMPARE(refreshed.size(), 2);
    // Title, rate and fixed are taken from the catalogue: 99 becomes 4, and 7 becomes 0 because
    // column 4 has no fixed width. The choice and the unknown key "note" are the user's and stay,
    // with the odd characters intact.
    QCOMPARE(itemJson(refreshed.at(0)),
             QString(R"({"attach":true,"choose":true,"fixed":0,"id":4,"key":"key_loudong","note":"旧\"名\",\\x",)"
                     R"("rate":4,"sort":false,"title":"楼栋号"})"));
    // The missing keys are filled in: 215 from the catalogue for "fixed", and false for "attach",
    // which the catalogue does not give for this column.
    QCOMPARE(itemJson(refreshed.at(1)),
             QString(R"({"attach":false,"choose":false,"fixed":215,"id":61,"key":"key_xiezuo","rate":1,"sort":false,"title":"团队协作"})"));

    const QList<QVariantMap> items{
        {{"id", 2}, {"choose", false}, {"title", odd}, {"type", 0}, {"placeholder", odd}, {"content", "x"}},
        {{"id", 0}, {"choose", true}},
    };
    const QList<QVariantMap> searched = table.jsonToMapVector(table.refreshSearchItems(items));
    QCOMPARE(searched.size(), 1);
    // The typed content "x" is cleared, the type changes from 0 to 7, and the placeholder is built
    // from the area dictionary filled above. The choice stays false. The item with id 0 is gone.
    QCOMPARE(itemJson(searched.at(0)),
             QString(R"({"SingleLine":false,"choose":false,"content":"","id":2,"placeholder":"区域,北\"区\",C:\\东区",)"
                     R"("title":"区域","type":7})"));

    // The same through a stored set whose names hold quotes, commas and Chinese text.
    QVERIFY(HouseBookSet_SqlTable::updateValue("mysalesearch", table.mapVectorToJson(items)));
    QVariantMap cache;
    // Nothing is filtered, so the unchosen item 2 stays and, being stored, comes first. The other
    // 32 built-in sale fields follow, which makes 33.
    const QList<QVariantMap> set = table.getSearchItems(0, false, cache);
    QCOMPARE(itemJson(set.at(0)), itemJson(searched.at(0)));
    QCOMPARE(set.size(), 33);
}

QTEST_MAIN(TestHouseBookCatalogue)
#include "tst_housebookcatalogue.moc"
