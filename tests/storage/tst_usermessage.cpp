/*
 * Checks how the user table turns its stored init and userauth texts into a typed record and into
 * answers about rights, including odd, damaged or absent input. init builds a new root and
 * database for every test row and cleanup removes them, so no stored value carries over. Most
 * record tests flatten the result with members() and compare the maps by dotted name. The rights
 * tests ask the same questions of a list that is passed in and of the stored one. The global
 * userKey selects the row that is read.
 */
#include "TestSupport.h"
#include "core/AppGlobals.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <QSqlQuery>
#include <QtTest>

#include <memory>

using Table = UserMessage_DataSqlTable;

// Declared before the raw JSON literals, which moc does not read past.
class TestUserMessage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newTableHoldsEmptyRow();
    void fullRecordIsRead();
    void conversions_data();
    void conversions();
    void wrongShapedInitGivesDefaultRecord_data();
    void wrongShapedInitGivesDefaultRecord();
    void readsSeeEveryWrite();
    void chatSignatureIsStoredSealed();
    void withoutConnectionNothingHappens();
    void lookUps_data();
    void lookUps();
    void lookUpsOfAnEmptyStoredList();

private:
    // Replaced for every row by init and released by cleanup, after the database is closed.
    std::unique_ptr<TempAppRoot> m_root;
};

namespace {
QVariant intList(const QList<int> &values)
{
    // Builds the same list-of-variants form that members() uses for limits, so two lists compare
    // element by element, including order and length.
    QVariantList list;
    for (int value : values)
        list << value;
    return list;
}

QVariant idList(const RecordIds &ids)
{
    // Unwraps each id to its plain value, so that an expected list can be written with intList, as
    // in intList({11, 12}).
    QVariantList list;
    for (const RecordId id : ids)
        list << id.value();
    return list;
}

// Every member of the record under a dotted name, for table-driven checks.
QVariantMap members(const Table::UserMessageData &d)
{
    // A member added to the record needs a line here, or the comparisons with the default record
    // will not notice it. Ids are unwrapped to plain values, so expectations can be simple
    // numbers.
    return {
        {"cityid", d.cityid}, {"companyid", d.companyid.value()}, {"cityname", d.cityname}, {"citylng", d.citylng},
        {"citylat", d.citylat},
        {"userinfo.isindependent", d.userinfo.isindependent}, {"userinfo.ismanager", d.userinfo.ismanager},
        {"userinfo.storeid", d.userinfo.storeid.value()}, {"userinfo.userid", d.userinfo.userid.value()},
        {"userinfo.yonghuid", d.userinfo.yonghuid.value()}, {"userinfo.name", d.userinfo.name},
        {"userinfo.phone", d.userinfo.phone}, {"userinfo.headerphoto", d.userinfo.headerphoto},
        {"userinfo.company", d.userinfo.company}, {"userinfo.store", d.userinfo.store},
        {"userinfo.scompanyname", d.userinfo.scompanyname},
        {"softinfo.version", d.softinfo.version}, {"softinfo.neturl", d.softinfo.neturl},
        {"serviceinfo.servicename", d.serviceinfo.servicename}, {"serviceinfo.servicephone", d.serviceinfo.servicephone},
        {"serviceinfo.companyqq", d.serviceinfo.companyqq}, {"serviceinfo.companytel", d.serviceinfo.companytel},
        {"serviceinfo.complainttel", d.serviceinfo.complainttel}, {"serviceinfo.working", d.serviceinfo.working},
        {"limits", intList(d.limits)}, {"jobname", d.jobname}, {"activity", d.activity}, {"activity2", d.activity2},
        {"hearder.headerurl58", d.hearder.headerurl58}, {"hearder.headerurlganji", d.hearder.headerurlganji},
        {"hearder.headerurl365", d.hearder.headerurl365}, {"packshow", d.packshow}, {"money", d.money},
        {"enterprise.en", d.enterprise.en}, {"enterprise.name", d.enterprise.name}, {"enterprise.logo1", d.enterprise.logo1},
        {"enterprise.logo2", d.enterprise.logo2}, {"enterprise.startpage", d.enterprise.startpage},
        {"enterprise.icophoto", d.enterprise.icophoto}, {"enterprise.havedesktop", d.enterprise.havedesktop},
        {"offlineapp.mstore", d.offlineapp.mstore}, {"offlineapp.kanfangji", d.offlineapp.kanfangji},
        {"isCall", d.isCall}, {"zlp", d.zlp}, {"anxuan", d.anxuan},
        {"weiliao.name", d.weiliao.name}, {"weiliao.identifier", d.weiliao.identifier}, {"weiliao.usersig", d.weiliao.usersig},
        {"quyustore", idList(d.quyustore)},
    };
}

// Several values arrive in another type than the record's member: citylat as the number 30.28 for
// a text, yonghuid as the text "31" for an id, companyqq as 123 for a text, and en as 1 for a
// flag. fullRecordIsRead expects each in the member's own type.
const QString kFullInit = QStringLiteral(R"({
 "cityid": 3, "companyid": 7, "cityname": "杭州", "citylng": "120.15", "citylat": 30.28,
 "userinfo": {"isindependent": false, "ismanager": true, "storeid": 11, "userid": 21, "yonghuid": "31",
              "name": "王五", "phone": "13900000000", "headerphoto": "http://img.domora-cdn.cn/h/1.png",
              "company": "好房", "store": "一店", "scompanyname": "好"},
 "softinfo": {"version": "2.3.0.0", "neturl": "http://n"},
 "serviceinfo": {"servicename": "小李", "servicephone": "400", "companyqq": 123, "companytel": "0571-1",
                 "complainttel": "0571-2", "working": "9-18"},
 "limits": [1, 2], "jobname": "经理", "activity": "a1", "activity2": "a2",
 "hearder": {"headerurl58": "u58", "headerurlganji": "ug", "headerurl365": "u365"},
 "packshow": true, "money": 12.5,
 "enterprise": {"en": 1, "name": "品牌", "logo1": "l1", "logo2": "l2", "startpage": "s", "icophoto": "i", "havedesktop": "1"},
 "offlineapp": {"mstore": true, "kanfangji": false},
 "isCall": true, "zlp": "true", "anxuan": 0,
 "weiliao": {"name": "w", "identifier": "id9", "usersig": "sig"},
 "quyustore": "11,12"
})");
}


void TestUserMessage::init()
{
    // QtTest calls this before each data row too. The root is made first, then the user is set,
    // and only then is the database opened.
    m_root = std::make_unique<TempAppRoot>();
    userKey = QStringLiteral("13800000000");
    QVERIFY(BaseSqlObject().createDB(UserDB));
}

void TestUserMessage::cleanup()
{
    // The database is closed while its root still exists.
    BaseSqlObject().closeDB(UserDB);
    m_root.reset();
}

void TestUserMessage::newTableHoldsEmptyRow()
{
    Table table;
    QVERIFY(table.isHaveTable(QStringLiteral("user_8"), UserDB));
    const Table::UserMessageRow row = table.readUserMessage();
    QCOMPARE(row.phone, userKey);
    QCOMPARE(row.userauth, QString());
    // The new row reads as a default record, the same result that a damaged init gives.
    QCOMPARE(members(row.data), members(Table::UserMessageData()));

    // A second object on the existing table must not add another row, which the count of 1 below
    // confirms.
    Table again;
    QSqlQuery query(BaseSqlObject::database(UserDB));
    // SQLite allows the plain column next to count(*) and takes it from a row of the table; with
    // one row there is no doubt which. The 0 expected for it means that init holds a text and not
    // null.
    QVERIFY(query.exec(QStringLiteral("select count(*), init is null from user_8")));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 1);
    QCOMPARE(query.value(1).toInt(), 0);
    // The row is only ever made together with the table.
    QVERIFY(again.deleteUserRow());
    // The table still exists but is empty now, so constructing another object adds nothing and the
    // read yields an empty phone.
    Table third;
    QVERIFY(third.readUserMessage().phone.isEmpty());
}

void TestUserMessage::fullRecordIsRead()
{
    Table table;
    table.updateValue(QStringLiteral("init"), kFullInit);
    const QVariantMap m = members(table.getUserMessage());
    const QVariantMap expected = {
        {"cityid", 3}, {"companyid", 7}, {"cityname", "杭州"}, {"citylng", "120.15"}, {"citylat", "30.28"},
        {"userinfo.isindependent", false}, {"userinfo.ismanager", true}, {"userinfo.storeid", 11},
        {"userinfo.userid", 21}, {"userinfo.yonghuid", 31}, {"userinfo.name", "王五"},
        {"userinfo.phone", "13900000000"}, {"userinfo.headerphoto", "http://img.domora-cdn.cn/h/1.png"},
        {"userinfo.company", "好房"}, {"userinfo.store", "一店"}, {"userinfo.scompanyname", "好"},
        {"softinfo.version", "2.3.0.0"}, {"softinfo.neturl", "http://n"},
        {"serviceinfo.servicename", "小李"}, {"serviceinfo.servicephone", "400"}, {"serviceinfo.companyqq", "123"},
        {"serviceinfo.companytel", "0571-1"}, {"serviceinfo.complainttel", "0571-2"}, {"serviceinfo.working", "9-18"},
        {"limits", intList({1, 2})}, {"jobname", "经理"}, {"activity", "a1"}, {"activity2", "a2"},
        {"hearder.headerurl58", "u58"}, {"hearder.headerurlganji", "ug"}, {"hearder.headerurl365", "u365"},
        {"packshow", true}, {"money", 12.5},
        {"enterprise.en", true}, {"enterprise.name", "品牌"}, {"enterprise.logo1", "l1"}, {"enterprise.logo2", "l2"},
        {"enterprise.startpage", "s"}, {"enterprise.icophoto", "i"}, {"enterprise.havedesktop", true},
        {"offlineapp.mstore", true}, {"offlineapp.kanfangji", false}, {"isCall", true}, {"zlp", true}, {"anxuan", false},
        {"weiliao.name", "w"}, {"weiliao.identifier", "id9"}, {"weiliao.usersig", "sig"}, {"quyustore", intList({11, 12})},
    };
    // Both key lists are sorted by QMap, so this finds a name present on one side only, which the
    // loop below, walking just the expected names, would not.
    QCOMPARE(m.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(m.value(it.key()) == it.value(), qPrintable(it.key() + ": " + m.value(it.key()).toString()));
}

void TestUserMessage::conversions_data()
{
    QTest::addColumn<QString>("init");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariant>("expected");

    // Whole numbers are accepted as digits in a text or as a number.
    QTest::newRow("int from digit text") << R"({"cityid":"12"})" << "cityid" << QVariant(12);
    QTest::newRow("int from number") << R"({"companyid":7})" << "companyid" << QVariant(7);
    // The whole text has to be a number: "12a" gives 0 and not 12. Flags and objects give 0 as
    // well.
    QTest::newRow("int from other text") << R"({"cityid":"12a"})" << "cityid" << QVariant(0);
    QTest::newRow("int from bool") << R"({"cityid":true})" << "cityid" << QVariant(0);
    QTest::newRow("int from object") << R"({"companyid":{"a":1}})" << "companyid" << QVariant(0);
    // This number is too large for 32 bits, so the way to text must not lead through an int, and
    // no exponent may appear.
    QTest::newRow("text from number") << R"({"userinfo":{"phone":13800000000}})" << "userinfo.phone" << QVariant("13800000000");
    QTest::newRow("text from fraction") << R"({"citylng":116.397128})" << "citylng" << QVariant("116.397128");
    // A flag is no text, and a text other than the flag spellings is no flag.
    QTest::newRow("text from bool") << R"({"jobname":false})" << "jobname" << QVariant("");
    QTest::newRow("text from array") << R"({"jobname":["x"]})" << "jobname" << QVariant("");
    // The texts "0", "FALSE" and the empty one read as false, while 1, true and "true" read as
    // true. Any other text, such as "yes", is false too, so an unknown spelling does not grant
    // manager rank.
    QTest::newRow("flag text 0") << R"({"userinfo":{"ismanager":"0"}})" << "userinfo.ismanager" << QVariant(false);
    QTest::newRow("flag text FALSE") << R"({"userinfo":{"ismanager":"FALSE"}})" << "userinfo.ismanager" << QVariant(false);
    QTest::newRow("flag empty text") << R"({"userinfo":{"ismanager":""}})" << "userinfo.ismanager" << QVariant(false);
    QTest::newRow("flag number 1") << R"({"userinfo":{"ismanager":1}})" << "userinfo.ismanager" << QVariant(true);
    QTest::newRow("flag true") << R"({"userinfo":{"ismanager":true}})" << "userinfo.ismanager" << QVariant(true);
    QTest::newRow("flag other text") << R"({"userinfo":{"ismanager":"yes"}})" << "userinfo.ismanager" << QVariant(false);
    QTest::newRow("flag text true") << R"({"userinfo":{"ismanager":"true"}})" << "userinfo.ismanager" << QVariant(true);
    // A block may arrive as a text that itself holds JSON. It is parsed once more and its members
    // convert as usual, here "7" to 7.
    QTest::newRow("block as its JSON text") << R"({"userinfo":"{\"ismanager\":1,\"storeid\":\"7\"}"})" << "userinfo.storeid" << QVariant(7);
    QTest::newRow("flag null") << R"({"userinfo":{"ismanager":null}})" << "userinfo.ismanager" << QVariant(false);
    QTest::newRow("flag without block") << R"({"cityid":1})" << "userinfo.ismanager" << QVariant(false);
    QTest::newRow("money from text") << R"({"money":"8.25"})" << "money" << QVariant(8.25);
    QTest::newRow("money from other text") << R"({"money":"abc"})" << "money" << QVariant(0.0);
    // Blank, zero and negative parts are dropped, while order and repeats stay: of 12, blank, 0,
    // -3, 7, 12 the result is 12, 7, 12.
    QTest::newRow("quyustore parts") << R"({"quyustore":"12,,0,-3,7,12"})" << "quyustore" << intList({12, 7, 12});
    // A bare number counts as a list of one.
    QTest::newRow("quyustore number") << R"({"quyustore":5})" << "quyustore" << intList({5});
    QTest::newRow("quyustore non-numeric") << R"({"quyustore":"a,b"})" << "quyustore" << intList({});
    // Unlike quyustore, limits keeps a 0.
    QTest::newRow("limits") << R"({"limits":[3,"4",0]})" << "limits" << intList({3, 4, 0});
    // Elements that are no numbers become 0 instead of being dropped, so the list keeps its
    // length: four elements in, four out.
    QTest::newRow("limits odd elements") << R"({"limits":[true,"x",{"a":1},2]})" << "limits" << intList({0, 0, 0, 2});
    QTest::newRow("limits not array") << R"({"limits":"3"})" << "limits" << intList({});
    // A block of the wrong type counts as absent, so its members have their defaults. An array is
    // not searched for an object inside it.
    QTest::newRow("enterprise as text") << R"({"enterprise":"on"})" << "enterprise.en" << QVariant(false);
    QTest::newRow("enterprise as array") << R"({"enterprise":[{"en":true}]})" << "enterprise.en" << QVariant(false);
}

void TestUserMessage::conversions()
{
    QFETCH(QString, init);
    QFETCH(QString, member);
    QFETCH(QVariant, expected);
    // The static parser is called directly, so these rows test the conversion apart from storing
    // and reading.
    const QVariantMap m = members(Table::parseUserMessage(init));
    // A misspelt member name in a row would otherwise give an invalid variant, and the comparison
    // below would blame the parser.
    QVERIFY(m.contains(member));
    QCOMPARE(m.value(member), expected);
}

void TestUserMessage::wrongShapedInitGivesDefaultRecord_data()
{
    QTest::addColumn<QString>("init");
    QTest::newRow("empty") << "";
    QTest::newRow("not json") << "{cityid:3";
    QTest::newRow("array") << R"([{"cityid":3}])";
    // A valid JSON value at the top level is not enough; a text, a number and a null have no
    // members to read.
    QTest::newRow("string") << R"("cityid")";
    QTest::newRow("number") << "3";
    QTest::newRow("null") << "null";
    // Every member here has a type that cannot be used, and each one falls back by itself, so the
    // whole record equals the default.
    QTest::newRow("members of wrong types")
        << R"({"cityid":[1],"companyid":null,"userinfo":"x","softinfo":3,"serviceinfo":[],"hearder":true,
              "enterprise":"on","offlineapp":1,"weiliao":null,"limits":{"a":1},"quyustore":[1,2],"money":[1],
              "packshow":null,"cityname":{"a":1}})";
}

void TestUserMessage::wrongShapedInitGivesDefaultRecord()
{
    QFETCH(QString, init);
    Table table;
    table.updateValue(QStringLiteral("init"), init);
    // The row itself is still found, so damaged text in init costs the record but not the user's
    // phone.
    QCOMPARE(table.readUserMessage().phone, userKey);
    QCOMPARE(members(table.getUserMessage()), members(Table::UserMessageData()));
}

void TestUserMessage::readsSeeEveryWrite()
{
    Table table;
    table.updateValue(QStringLiteral("init"), R"({"cityid":1,"jobname":"店长"})");
    const Table::UserMessageData before = table.getUserMessage();
    table.updateValue(QStringLiteral("init"), R"({"cityid":2})");
    const Table::UserMessageData after = table.getUserMessage();
    // The first record is compared after the second write, which shows that it is a copy and does
    // not follow the table.
    QCOMPARE(before.cityid, 1);
    QCOMPARE(before.jobname, QStringLiteral("店长"));
    QCOMPARE(after.cityid, 2);
    // A write replaces the whole document and merges nothing, so the job name from the first one
    // is gone.
    QCOMPARE(after.jobname, QString());

    table.updateValue(QStringLiteral("userauth"), QStringLiteral("[]"));
    QCOMPARE(table.readUserMessage().userauth, QStringLiteral("[]"));
    // Only the two document columns are written.
    table.updateValue(QStringLiteral("phone"), QStringLiteral("other"));
    // The write to phone is ignored without an error; had it gone through, this read would no
    // longer find the row under userKey.
    QCOMPARE(table.readUserMessage().phone, userKey);

    // Another user's row is never read.
    userKey = QStringLiteral("13700000000");
    // The table holds no row for this phone, so the default 0 comes back and not the 2 stored for
    // the first user.
    QCOMPARE(table.getUserMessage().cityid, 0);
    userKey = QStringLiteral("13800000000");
}

void TestUserMessage::chatSignatureIsStoredSealed()
{
    Table table;
    table.updateValue(QStringLiteral("init"), R"({"cityid":5,"weiliao":{"name":"w","usersig":"secret-signature"}})");
    // Plain SQL shows the text as it lies in the database; the table class would hand back the
    // signature already opened.
    QSqlQuery query(BaseSqlObject::database(UserDB));
    QVERIFY(query.exec(QStringLiteral("select init from user_8")) && query.next());
    const QString stored = query.value(0).toString();
    QVERIFY2(!stored.contains(QLatin1String("secret-signature")), qPrintable(stored));
    // The prefix marks a sealed value inside the JSON text.
    QVERIFY(stored.contains(QLatin1String("dp1:")));
    const Table::UserMessageData data = table.getUserMessage();
    // Reading opens the seal again, and the other members of the document are unaffected by it.
    QCOMPARE(data.weiliao.usersig, QStringLiteral("secret-signature"));
    QCOMPARE(data.cityid, 5);

    // A record stored before sealing still reads.
    QVERIFY(query.exec(QStringLiteral(R"(update user_8 set init='{"weiliao":{"usersig":"older"}}')")));
    // The statement above wrote the signature directly and so bypassed the sealing in updateValue.
    // A value without the prefix is returned as it is.
    QCOMPARE(table.getUserMessage().weiliao.usersig, QStringLiteral("older"));
}

void TestUserMessage::withoutConnectionNothingHappens()
{
    // Removing the connection by its name makes every later call on the table run without a
    // database.
    QSqlDatabase::removeDatabase(BaseSqlObject::connectionName(UserDB));
    Table table;
    QVERIFY(!table.insertUserRow(userKey));
    QVERIFY(!table.deleteUserRow());
    // updateValue has no result to check here; that nothing was kept shows in the empty row read
    // next.
    table.updateValue(QStringLiteral("init"), R"({"cityid":1})");
    const Table::UserMessageRow row = table.readUserMessage();
    QVERIFY(row.phone.isEmpty());
    QCOMPARE(members(row.data), members(Table::UserMessageData()));
    // With no rights to read, the answer is the restrictive one: not selected and no range.
    QVERIFY(!table.getAuthSelected(7));
    QCOMPARE(table.getAuthRange(7), int(Table::AuthRangeNone));
}

void TestUserMessage::lookUps_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("sons");
    // Kept as an int because the range column is declared as int and QtTest checks the type of
    // each value streamed into a row.
    const int none = Table::AuthRangeNone;

    // Two groups of rights. The second has no name and gives selected and count in other types, 1
    // and "12", which must read as true and 12.
    const QString two = R"([{"name":"房源","content":[{"id":3,"selected":true,"range":1},
                                                    {"id":7,"selected":true,"range":2,"count":5,"sons":"a,b"}]},
                           {"content":[{"id":9,"selected":1,"range":3,"count":"12","sons":"在售,暂缓"}]}])";
    QTest::newRow("found") << two << 7 << true << 2 << 5 << "a,b";
    QTest::newRow("found in second group") << two << 9 << true << 3 << 12 << "在售,暂缓";
    QTest::newRow("missing item is no right") << two << 8 << false << none << 0 << "";
    // The search ends at the first item with the id, so a later group cannot turn a refused right
    // into a granted one.
    QTest::newRow("first match wins")
        << R"([{"content":[{"id":7,"selected":false,"range":0}]},{"content":[{"id":7,"selected":true,"range":0}]}])"
        << 7 << false << 0 << 0 << "";
    QTest::newRow("selected text 1") << R"([{"content":[{"id":7,"selected":"1"}]}])" << 7 << true << none << 0 << "";
    QTest::newRow("selected text 0") << R"([{"content":[{"id":7,"selected":"0"}]}])" << 7 << false << none << 0 << "";
    QTest::newRow("selected text false") << R"([{"content":[{"id":7,"selected":"false"}]}])" << 7 << false << none << 0 << "";
    // Ids named in sons are not searched: 7 is listed there, yet it counts as absent.
    QTest::newRow("id only in sons") << R"([{"content":[{"id":1,"selected":true,"sons":"7,8"}]}])" << 7 << false << none << 0 << "";
    QTest::newRow("id as text") << R"([{"content":[{"id":"7","selected":true,"range":"1"}]}])" << 7 << true << 1 << 0 << "";
    // Ranges 0 to 3 are passed through. Since 0 is a real range, a missing, unknown, negative or
    // non-numeric one has to read as none and not as 0.
    QTest::newRow("range company") << R"([{"content":[{"id":5,"selected":true,"range":0}]}])" << 5 << true << 0 << 0 << "";
    QTest::newRow("range store") << R"([{"content":[{"id":5,"selected":true,"range":1}]}])" << 5 << true << 1 << 0 << "";
    QTest::newRow("range self") << R"([{"content":[{"id":5,"selected":true,"range":2}]}])" << 5 << true << 2 << 0 << "";
    QTest::newRow("range area") << R"([{"content":[{"id":5,"selected":true,"range":3}]}])" << 5 << true << 3 << 0 << "";
    QTest::newRow("range unknown") << R"([{"content":[{"id":5,"selected":true,"range":4}]}])" << 5 << true << none << 0 << "";
    QTest::newRow("range negative") << R"([{"content":[{"id":5,"selected":true,"range":-1}]}])" << 5 << true << none << 0 << "";
    QTest::newRow("range not a number") << R"([{"content":[{"id":5,"selected":true,"range":"all"}]}])" << 5 << true << none << 0 << "";
    QTest::newRow("range missing") << R"([{"content":[{"id":5,"selected":true}]}])" << 5 << true << none << 0 << "";
    // A group without content, one whose content is an object or an unusable text, and the bare 5
    // do not stop the search. The last group is still reached, and the 3 inside it is skipped on
    // the way to id 7.
    QTest::newRow("groups without usable content are passed over")
        << R"([{"name":"x"},{"content":{"id":7}},{"content":"7"},5,{"content":[3,{"id":7,"selected":true,"range":1}]}])"
        << 7 << true << 1 << 0 << "";
    // Content may also be a text that holds the array as JSON; it is parsed before the search.
    QTest::newRow("a module's rights as their JSON text")
        << R"([{"content":"[{\"id\":7,\"selected\":\"1\",\"range\":\"2\"}]"}])" << 7 << true << 2 << 0 << "";
    // The 3 has no id and counts as an item with id 0 and no rights. It stands before the real
    // item with id 0, so by the first-match rule the answer is not selected.
    QTest::newRow("non-object element reads as id 0")
        << R"([{"content":[3,{"id":0,"selected":true}]}])" << 0 << false << none << 0 << "";
    QTest::newRow("sons as number") << R"([{"content":[{"id":114,"sons":2}]}])" << 114 << false << none << 0 << "2";
}

void TestUserMessage::lookUps()
{
    QFETCH(QString, rights);
    QFETCH(int, id);
    QFETCH(bool, selected);
    QFETCH(int, range);
    QFETCH(int, count);
    QFETCH(QString, sons);

    Table table;
    const QList<QVariantMap> list = table.jsonToMapVector(rights);
    // An empty list would leave the checks below without any parsed rights to look at.
    QVERIFY(!list.isEmpty());
    // The four look-ups take the id and the list separately, so each row checks selection, range,
    // count and sons of one and the same item.
    QCOMPARE(table.getAuthSelected(id, list), selected);
    QCOMPARE(table.getAuthRange(id, list), range);
    QCOMPARE(table.getAuthCount(id, list), count);
    QCOMPARE(table.getAuthSons(id, list), sons);

    // The same answers from the stored list when the caller passes none.
    table.updateValue(QStringLiteral("userauth"), table.mapVectorToJson(list));
    // The stored text was made from the list by mapVectorToJson, so these checks also show that
    // nothing the look-ups need is lost on the way to the database and back.
    QCOMPARE(table.getAuthSelected(id), selected);
    QCOMPARE(table.getAuthRange(id), range);
    QCOMPARE(table.getAuthCount(id), count);
    QCOMPARE(table.getAuthSons(id), sons);
}

void TestUserMessage::lookUpsOfAnEmptyStoredList()
{
    Table table;
    // An empty text, a text that is no JSON, and an object where an array is needed each leave no
    // rights to search.
    for (const QString &stored : {QString(""), QStringLiteral("not json"), QStringLiteral(R"({"content":[{"id":7}]})")}) {
        table.updateValue(QStringLiteral("userauth"), stored);
        // An empty list is passed explicitly, and the answers are those for a missing right,
        // whichever of the three texts is stored.
        QVERIFY(!table.getAuthSelected(7, {}));
        QCOMPARE(table.getAuthRange(7, {}), int(Table::AuthRangeNone));
        QCOMPARE(table.getAuthCount(7, {}), 0);
        QCOMPARE(table.getAuthSons(7, {}), QString());
    }
    QVERIFY(Table::authItems({}).isEmpty());
}

QTEST_MAIN(TestUserMessage)
#include "tst_usermessage.moc"
