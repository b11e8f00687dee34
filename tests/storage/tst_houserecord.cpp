/*
 * Checks how a listing record is read, scrambled, unscrambled and masked, working on maps and
 * texts alone without opening a database. The static functions of House are fed literal maps, and
 * the results are compared either with expected texts or with what the reverse function gives
 * back. Reading a stored row takes two steps, first unscrambling the map and then building the
 * record from it, so both steps are tested alone and chained. Masking works on a plain row and a
 * Viewer, which is itself built from the signed-in user's row. No state passes from one test to
 * another.
 */
#include "core/Scrambler.h"
#include "storage/HouseMessage_DataSqlTable.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using House = HouseMessage_DataSqlTable;
using Viewer = HouseMessage_DataSqlTable::HouseViewer;

// QTest keeps table cells by meta type, so a Viewer can be a column of the masking table only once
// it is known as one.
Q_DECLARE_METATYPE(Viewer)

namespace {
// Compact text with its keys in sorted order, since QJsonObject keeps them sorted. Expected texts
// can therefore be compared byte for byte, whatever order the map was written in.
QString json(const QVariantMap &map)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact));
}

// A private (sf 1) listing of another agent in store 7.
QVariantMap privateRow()
{
    // The userphone differs from the one agent() hands out, so by default the viewer does not own
    // this row. The masking cases copy it and change a single key each, which keeps the cause of a
    // different result plain.
    return {{QStringLiteral("id"), 1},
            {QStringLiteral("sf"), 1},
            {QStringLiteral("hbdujia"), 0},
            {QStringLiteral("storeid"), 7},
            {QStringLiteral("userphone"), QStringLiteral("13900000000")},
            {QStringLiteral("buildingNo"), QStringLiteral("3栋")},
            {QStringLiteral("roomNo"), QStringLiteral("1201")},
            {QStringLiteral("unitNo"), QStringLiteral("2")},
            {QStringLiteral("contacts"), QStringLiteral(R"([{"name":"王","phone":"1","level":"1"}])")},
            {QStringLiteral("name"), QStringLiteral("花园")}};
}

// A viewer with a store and a phone and nothing else. The rights stay at the defaults of Viewer,
// and the "no rights" case relies on those defaults granting nothing.
Viewer agent(int storeid)
{
    Viewer viewer;
    viewer.storeid = RecordId::stored(storeid);
    viewer.phone = QStringLiteral("13800000000");
    return viewer;
}
} // namespace

// QTest runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once for each row.
class TestHouseRecord : public QObject
{
    Q_OBJECT

private slots:
    void emptyMapGivesDefaultRecord();
    void conversion_data();
    void conversion();
    void everyMemberIsRead();

    void lists_data();
    void lists();
    void people_data();
    void people();
    void contacts_data();
    void contacts();
    void mapRoundTripAndPlainColumns();
    void mapAddsMissingKeys();
    void pageColumnsGiveTheSameRecord_data();
    void pageColumnsGiveTheSameRecord();

    void masking_data();
    void masking();
    void viewerFromRights_data();
    void viewerFromRights();
};

// With no keys at all, every member checked here falls back to empty, zero or false. The id
// becomes an invalid RecordId, so a record without an id can be told from a stored one.
void TestHouseRecord::emptyMapGivesDefaultRecord()
{
    const House::HouseMessageData r = House::houseFromJson(QVariantMap());
    QVERIFY(!r.id.isValid());
    QVERIFY(r.name.isEmpty() && r.contacts.isEmpty() && r.tags.isEmpty() && r.describespicture.isEmpty());
    QVERIFY(r.lururen.name.isEmpty() && r.lururen.phone.isEmpty() && !r.lururen.review);
    QVERIFY(!r.havevideo);
    QCOMPARE(r.price, 0.0);
    QCOMPARE(r.isread, 0);
    QCOMPARE(r.islike, 0);
}

// One member per row: the key, the value given, and the member read back as text.
void TestHouseRecord::conversion_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    // Numbers may arrive as text. A text that is not wholly a number gives 0 and not its leading
    // digits, so "3室" does not become 3.
    QTest::newRow("int from text") << "room" << QVariant("3") << "3";
    QTest::newRow("int from non-number") << "room" << QVariant("3室") << "0";
    QTest::newRow("int from null") << "room" << QVariant() << "0";
    QTest::newRow("real") << "price" << QVariant("120.5") << "120.5";
    QTest::newRow("text from number") << "name" << QVariant(42) << "42";
    // A list or an object has no text form in QVariant, so a text member given one ends up empty
    // instead of holding JSON.
    QTest::newRow("text from list") << "contacts" << QVariant(QVariantList{1, 2}) << "";
    QTest::newRow("text from object") << "contacts" << QVariant(QVariantMap{{"a", 1}}) << "";
    // Split at the commas, ",a,, b," gives five pieces, three of them empty. The two others stay
    // as they are, including the blank before b.
    QTest::newRow("tags drop empty pieces, keep blanks") << "tags" << QVariant(",a,, b,") << "a| b";
    // The order of the pictures is kept and a missing frist reads as false, hence "0:u1|1:u2". The
    // cover is not moved to the front.
    QTest::newRow("pictures: cover second") << "describespicture"
                                            << QVariant(R"([{"url":"u1"},{"url":"u2","frist":true}])") << "0:u1|1:u2";
    // Only an array holding objects yields pictures. A single object, an array of numbers or an
    // empty text gives an empty list and no half-filled items.
    QTest::newRow("pictures: object") << "describespicture" << QVariant(R"({"url":"u1"})") << "";
    QTest::newRow("pictures: numbers") << "describespicture" << QVariant("[1,2]") << "";
    QTest::newRow("pictures: empty") << "describespicture" << QVariant("") << "";
    QTest::newRow("role") << "weituoren" << QVariant(R"({"name":"李","phone":"139","review":1})") << "李/139/1";
    // A role without review counts as not reviewed, while the number 1 in the row above counts as
    // true. Text that is not JSON leaves all three parts of the role at their defaults.
    QTest::newRow("role without review") << "weituoren" << QVariant(R"({"name":"李","phone":"139"})") << "李/139/0";
    QTest::newRow("role not JSON") << "weituoren" << QVariant("abc") << "//0";
    // Only the value 1, as number or text, means there is a video. A 2 is not taken as true,
    // although a plain conversion to bool would do so.
    QTest::newRow("video number 1") << "havevideo" << QVariant(1) << "1";
    QTest::newRow("video text 1") << "havevideo" << QVariant("1") << "1";
    QTest::newRow("video 2") << "havevideo" << QVariant(2) << "0";
    QTest::newRow("video not a number") << "havevideo" << QVariant("yes") << "0";
}

// The map holds the one key under test, so no other column can influence the outcome. The chosen
// member is turned into text to let one table serve members of different types; a new key in the
// table needs its own branch here.
void TestHouseRecord::conversion()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);

    const House::HouseMessageData r = House::houseFromJson({{key, value}});
    QString actual;
    if (key == QLatin1String("room"))
        actual = QString::number(r.room);
    else if (key == QLatin1String("price"))
        actual = QString::number(r.price);
    else if (key == QLatin1String("name"))
        actual = r.name;
    else if (key == QLatin1String("contacts"))
        actual = r.contacts;
    else if (key == QLatin1String("tags"))
        actual = r.tags.join(QLatin1Char('|'));
    else if (key == QLatin1String("describespicture")) {
        // Each picture becomes "flag:url", which lets a single comparison cover number, order and
        // cover flag together.
        QStringList pictures;
        for (const PictureItem &p : r.describespicture)
            pictures << QStringLiteral("%1:%2").arg(int(p.frist)).arg(p.url);
        actual = pictures.join(QLatin1Char('|'));
    } else if (key == QLatin1String("weituoren"))
        actual = QStringLiteral("%1/%2/%3").arg(r.weituoren.name, r.weituoren.phone).arg(int(r.weituoren.review));
    else if (key == QLatin1String("havevideo"))
        actual = QString::number(int(r.havevideo));
    QCOMPARE(actual, expected);
}

// Catches a column that is read into the wrong member or not read at all. Since each plain column
// carries a number of its own, a mix-up of two columns shows as a wrong number.
void TestHouseRecord::everyMemberIsRead()
{
    // Every column with a value of its own, plus the keys that are not members.
    QVariantMap map;
    // The value of a column is its position counted from 1: id is 1, types 2, price 16 and
    // newstate, the last, 80. Inserting or moving a column shifts the numbers expected below.
    int n = 1;
    for (const QString &key : House::getColumnKeys())
        map.insert(key, n++);
    // These inserts replace the position numbers, because a role is read from JSON and a bare
    // number would leave it empty. Each role carries its own key as its name, so swapped roles
    // would show.
    for (const char *role : {"lururen", "weihuren", "weituoren", "shikanren", "yaoshiren", "dujiaren", "chengjiaoren"})
        map.insert(QString::fromLatin1(role), json({{"name", role}, {"phone", "p"}, {"review", true}}));
    map.insert("describespicture", R"([{"url":"x"}])");
    map.insert("tags", "t1,t2");
    map.insert("havevideo", 1);
    map.insert("isread", 1);
    map.insert("islike", 1);

    const House::HouseMessageData r = House::houseFromJson(map);
    // Ids are compared as RecordId and not as int, in line with the member's type.
    QCOMPARE(r.id, RecordId::of("1"));
    QCOMPARE(r.types, 2);
    QCOMPARE(r.userphone, QStringLiteral("3"));
    QCOMPARE(r.address, QStringLiteral("10"));
    // The same kind of position number is expected as a double, an int or a text, depending on the
    // member it lands in.
    QCOMPARE(r.price, 16.0);
    QCOMPARE(r.builtuparea, 18.0);
    QCOMPARE(r.newstate, QStringLiteral("80"));
    QCOMPARE(r.unitid, RecordId::of("79"));
    QCOMPARE(r.huxingwei, 63);
    QCOMPARE(r.jindu, 68);
    QCOMPARE(r.unitNo, QStringLiteral("53"));
    QCOMPARE(r.quanjing, QStringLiteral("62"));
    QCOMPARE(r.chengjiaoren.name, QStringLiteral("chengjiaoren"));
    QVERIFY(r.chengjiaoren.review);
    QCOMPARE(r.tags, QStringList({"t1", "t2"}));
    QCOMPARE(r.describespicture.size(), 1);
    QVERIFY(r.havevideo);
    QCOMPARE(r.isread, 1);
    QCOMPARE(r.islike, 1);

    // Keys that are no members change nothing.
    QVariantMap extra = map;
    // The nested jindu of 5 must not replace the 68 read from the top level. Lifting values out of
    // xiezuo belongs to flattenHouse, which runs before a listing is stored, not to this reading
    // step.
    extra.insert("state", "x");
    extra.insert("xiezuo", QVariantMap{{"jindu", 5}});
    extra.insert("lastupdatatime", "2020/01/01 00:00:00");
    const House::HouseMessageData same = House::houseFromJson(extra);
    QCOMPARE(same.jindu, r.jindu);
    QCOMPARE(same.lasttime, r.lasttime);
}

// Each row gives a comma list, its stored form and what reading that form returns. The last
// differs from the first wherever empty elements were dropped.
void TestHouseRecord::lists_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("readBack");

    // Elements are scrambled one by one and joined with the separator text, so "a,,b" becomes two
    // scrambled pieces with one separator and comes back as "a,b".
    QTest::newRow("empty element dropped") << "a,,b" << getMiWen("a") + "dmkvx" + getMiWen("b") << "a,b";
    QTest::newRow("commas only") << ",,," << "" << "";
    QTest::newRow("empty") << "" << "" << "";
    // Only truly empty elements are dropped; a leading blank belongs to the element and is
    // scrambled with it.
    QTest::newRow("blank kept") << " a" << getMiWen(" a") << " a";
}

// The two directions are checked against fixed texts and not merely against each other, since a
// matching error in both would cancel out in a round trip.
void TestHouseRecord::lists()
{
    QFETCH(QString, plain);
    QFETCH(QString, stored);
    QFETCH(QString, readBack);
    QCOMPARE(House::getMiWenList(plain), stored);
    QCOMPARE(House::getMingWenList(stored), readBack);
}

// A role is stored as readable JSON in which only the values of name and phone are scrambled.
void TestHouseRecord::people_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("stored");

    // The keys are deliberately out of order here, while the stored text has name, phone, review.
    // Comparing the stored text thus also pins the key order.
    const QString full = R"({"review":1,"phone":"139","name":"李"})";
    QTest::newRow("name and phone scrambled, others kept, keys sorted")
        << full << json({{"name", getMiWen("李")}, {"phone", getMiWen("139")}, {"review", 1}});
    QTest::newRow("empty stays empty") << "" << "";
    // Text that cannot be parsed turns into an object with both keys empty, whereas an empty text
    // stays empty. The two cases are not stored alike.
    QTest::newRow("not JSON") << "abc" << R"({"name":"","phone":""})";
}

// Scrambles the role, compares the exact text, then reads it back and compares the objects,
// because the order of keys may differ from the input.
void TestHouseRecord::people()
{
    QFETCH(QString, plain);
    QFETCH(QString, stored);
    QCOMPARE(House::getMiWenPeople(plain), stored);
    // Only inputs that are objects can survive the round trip. "abc" would come back as an object
    // with two empty keys, which its own parse does not have.
    if (!plain.isEmpty() && plain.startsWith(QLatin1Char('{'))) {
        const QVariantMap back = QJsonDocument::fromJson(House::getMingWenPeople(stored).toUtf8()).object().toVariantMap();
        QCOMPARE(back, QJsonDocument::fromJson(plain.toUtf8()).object().toVariantMap());
    }
    QCOMPARE(House::getMingWenPeople(QString()), QString());
}

void TestHouseRecord::contacts_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("readBack");

    // The level is brought to text, 2 becoming "2" and a missing one "", while foreign keys such
    // as x keep their value and type.
    QTest::newRow("level number becomes text, others kept")
        << R"([{"name":"王","phone":"138","level":2,"x":5}])" << R"([{"level":"2","name":"王","phone":"138","x":5}])";
    QTest::newRow("missing level added") << R"([{"name":"王","phone":"138"}])" << R"([{"level":"","name":"王","phone":"138"}])";
    // Elements that are not objects vanish, and the one that is left is filled up to the three
    // keys level, name and phone.
    QTest::newRow("non-objects dropped") << R"([1,{"name":"a"},"b"])" << R"([{"level":"","name":"a","phone":""}])";
    // Contacts differ from roles here: empty or unsuitable input yields the empty array "[]" and
    // not an empty text.
    QTest::newRow("empty") << "" << "[]";
    QTest::newRow("not an array") << R"({"name":"a"})" << "[]";
}

void TestHouseRecord::contacts()
{
    QFETCH(QString, plain);
    QFETCH(QString, readBack);
    // The stored text is not compared with a fixed form. It must hide the name and must read back
    // to the normalised contacts.
    const QString stored = House::getMiWenContacts(plain);
    QVERIFY(!stored.contains(QStringLiteral("王")));
    QCOMPARE(House::getMingWenContacts(stored), readBack);
}

// A whole map goes to stored form and back. Each kind of column has an example: number, text,
// comma list, contacts, role and time.
void TestHouseRecord::mapRoundTripAndPlainColumns()
{
    // The JSON texts are written in the form the conversion produces, with sorted keys and level
    // as text. Otherwise the final comparison would fail on the spelling alone.
    const QVariantMap plain{{"id", 9},
                            {"price", 120.5},
                            {"name", "花园小区"},
                            {"buildingNo", "3栋"},
                            {"remark", "a long remark that has more than sixty-four characters in it, really quite long"},
                            {"tags", "满五,学区"},
                            {"contacts", R"([{"level":"1","name":"王","phone":"138"}])"},
                            {"lururen", R"({"name":"李","phone":"139"})"},
                            {"lasttime", "2024/05/01 10:00:00"},
                            {"createtime", "2024/01/01 10:00:00"},
                            {"followtime", "2024/05/01 09:00"}};
    const QVariantMap stored = House::getMiWenMap(plain);
    QCOMPARE(stored.value("name").toString(), getMiWen("花园小区"));
    QCOMPARE(stored.value("tags").toString(), getMiWen("满五") + "dmkvx" + getMiWen("学区"));
    QVERIFY(!stored.value("contacts").toString().contains("138"));
    // Ids, prices and times stay readable in the stored form, which lets SQL compare and sort them
    // directly.
    for (const char *same : {"id", "price", "lasttime", "createtime", "followtime"})
        QCOMPARE(stored.value(same), plain.value(same));

    const QVariantMap back = House::getMingWenMap(stored);
    // Compared as text, so that a changed QVariant type with the same content does not count as a
    // difference.
    for (auto it = plain.cbegin(); it != plain.cend(); ++it)
        QCOMPARE(back.value(it.key()).toString(), it.value().toString());
}

// A map with two keys gains 49 more when unscrambled, so later readers find those columns even if
// the query did not select them.
void TestHouseRecord::mapAddsMissingKeys()
{
    const QVariantMap back = House::getMingWenMap({{"id", 1}, {"price", 2.5}});
    QCOMPARE(back.size(), 2 + 49);
    // Missing contacts become an empty array, other missing texts an empty text; the last check
    // shows that scrambling an empty map does the same for contacts.
    QCOMPARE(back.value("contacts").toString(), QStringLiteral("[]"));
    QCOMPARE(back.value("name"), QVariant(QString()));
    QCOMPARE(back.value("price").toDouble(), 2.5);
    QCOMPARE(House::getMiWenMap({}).value("contacts").toString(), QStringLiteral("[]"));
}

// Selections of columns as a page might ask for them, with and without contacts, down to the id
// alone.
void TestHouseRecord::pageColumnsGiveTheSameRecord_data()
{
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("a list page") << QStringList{"id", "name", "buildingNo", "tags", "price", "lasttime"};
    QTest::newRow("with contacts and a role") << QStringList{"id", "contacts", "lururen", "remark"};
    QTest::newRow("id alone") << QStringList{"id"};
}

// getMingWenColumns converts only what a row holds, getMingWenMap fills up the missing keys as
// well. Both must lead to the same record, or a list page and a fully converted row would disagree
// about a listing.
void TestHouseRecord::pageColumnsGiveTheSameRecord()
{
    QFETCH(QStringList, columns);
    const QVariantMap plain{{"id", 9},
                            {"price", 120.5},
                            {"name", "花园小区"},
                            {"buildingNo", "3栋"},
                            {"remark", "a long remark that has more than sixty-four characters in it, really quite long"},
                            {"tags", "满五,学区"},
                            {"contacts", R"([{"level":"1","name":"王","phone":"138"}])"},
                            {"lururen", R"({"name":"李","phone":"139"})"},
                            {"lasttime", "2024/05/01 10:00:00"}};
    const QVariantMap stored = House::getMiWenMap(plain);
    // Cuts the stored listing down to the wanted columns, as a select naming only those would.
    QVariantMap row;
    for (const QString &column : columns)
        row.insert(column, stored.value(column));

    const QVariantMap converted = House::getMingWenColumns(row);
    // The one key that may be added is contacts, because its default "[]" differs from the empty
    // text a record gets when the key is absent.
    QStringList keys = columns;
    if (!keys.contains("contacts"))
        keys << "contacts";
    // QVariantMap returns its keys sorted, so the expected list has to be sorted too.
    keys.sort();
    QCOMPARE(converted.keys(), keys);

    const House::HouseMessageData ours = House::houseFromJson(converted);
    const House::HouseMessageData whole = House::houseFromJson(House::getMingWenMap(row));
    QCOMPARE(ours.id, whole.id);
    QCOMPARE(ours.name, whole.name);
    QCOMPARE(ours.buildingNo, whole.buildingNo);
    QCOMPARE(ours.tags, whole.tags);
    QCOMPARE(ours.price, whole.price);
    QCOMPARE(ours.remark, whole.remark);
    QCOMPARE(ours.contacts, whole.contacts);
    QCOMPARE(ours.lururen.name, whole.lururen.name);
    QCOMPARE(ours.lururen.phone, whole.lururen.phone);
    QCOMPARE(ours.lasttime, whole.lasttime);
    // Equality of the two records alone would also hold if both were wrong, so the name is checked
    // against the original once.
    if (columns.contains("name"))
        QCOMPARE(ours.name, QStringLiteral("花园小区"));
}

// House number and contacts have separate rights, so each case states the two outcomes apart.
void TestHouseRecord::masking_data()
{
    QTest::addColumn<Viewer>("viewer");
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<bool>("houseNoShown");
    QTest::addColumn<bool>("contactsShown");

    Viewer manager = agent(1);
    manager.ismanager = true;
    Viewer owner = agent(1);
    owner.phone = QStringLiteral("13900000000");
    Viewer storeRight = agent(7);
    // Both rights are selected with the store range, which covers a listing only if viewer and
    // listing share the store: 7 matches the row, 8 in the copy below does not.
    storeRight.houseNoSelected = storeRight.contactsSelected = true;
    storeRight.houseNoRange = storeRight.contactsRange = UserMessage_DataSqlTable::AuthRangeStore;
    Viewer storeRightElsewhere = storeRight;
    storeRightElsewhere.storeid = RecordId::stored(8);
    Viewer companyHouseNo = agent(8);
    companyHouseNo.houseNoSelected = true;
    // The company range ignores the store, so a viewer of store 8 sees the house number of a
    // listing in store 7. The contacts right is left unset to prove that the two are judged apart.
    companyHouseNo.houseNoRange = UserMessage_DataSqlTable::AuthRangeCompany;
    Viewer selfRange = agent(7);
    selfRange.houseNoSelected = selfRange.contactsSelected = true;
    selfRange.houseNoRange = selfRange.contactsRange = UserMessage_DataSqlTable::AuthRangeSelf;
    Viewer noPhone;   // nobody signed in
    // An empty phone must not match the empty userphone of the ownerless row, or anybody without a
    // phone would count as its agent.
    noPhone.phone.clear();

    QVariantMap publicRow = privateRow();
    publicRow.insert("sf", 0);
    QVariantMap exclusive = privateRow();
    // An exclusive listing hides its contacts even from a viewer whose store right covers them,
    // while the house number still follows that right. Manager and own agent are exempt.
    exclusive.insert("hbdujia", 1);
    QVariantMap ownerless = privateRow();
    ownerless.insert("userphone", QString());

    QTest::newRow("manager sees all") << manager << exclusive << true << true;
    QTest::newRow("own agent sees all") << owner << exclusive << true << true;
    QTest::newRow("no rights") << agent(7) << privateRow() << false << false;
    QTest::newRow("store right, same store") << storeRight << privateRow() << true << true;
    QTest::newRow("store right, other store") << storeRightElsewhere << privateRow() << false << false;
    QTest::newRow("company right for house number only") << companyHouseNo << privateRow() << true << false;
    QTest::newRow("own-records range is no right here") << selfRange << privateRow() << false << false;
    // With sf 0 the rights are not needed: an agent of another store sees both parts.
    QTest::newRow("public listing") << agent(8) << publicRow << true << true;
    QTest::newRow("exclusive hides contacts despite rights") << storeRight << exclusive << true << false;
    QTest::newRow("no phone owns no listing") << noPhone << ownerless << false << false;
}

void TestHouseRecord::masking()
{
    QFETCH(Viewer, viewer);
    QFETCH(QVariantMap, row);
    QFETCH(bool, houseNoShown);
    QFETCH(bool, contactsShown);

    // Masking replaces values and keeps the keys, as the size check at the end confirms, so code
    // that reads the row later still finds its columns.
    const QVariantMap masked = House::maskRow(row, viewer);
    if (houseNoShown) {
        QCOMPARE(masked.value("buildingNo"), row.value("buildingNo"));
        QCOMPARE(masked.value("roomNo"), row.value("roomNo"));
        QCOMPARE(masked.value("unitNo"), row.value("unitNo"));
    } else {
        QCOMPARE(masked.value("buildingNo"), QVariant(QString()));
        QCOMPARE(masked.value("roomNo"), QVariant(QString()));
        // A hidden unit number becomes the text "0", unlike building and room, which become empty.
        QCOMPARE(masked.value("unitNo"), QVariant(QStringLiteral("0")));
    }
    QCOMPARE(masked.value("contacts"), contactsShown ? row.value("contacts") : QVariant(QString()));
    QCOMPARE(masked.value("name"), row.value("name"));
    QCOMPARE(masked.size(), row.size());
}

// The rights arrive as a JSON list of groups, each with a content list of items. Id 31 carries the
// house number right and id 32 the contacts right.
void TestHouseRecord::viewerFromRights_data()
{
    QTest::addColumn<QString>("userauth");
    QTest::addColumn<bool>("houseNoSelected");
    QTest::addColumn<int>("houseNoRange");
    QTest::addColumn<bool>("contactsSelected");

    QTest::newRow("both items")
        << R"([{"name":"房源","content":[{"id":31,"selected":true,"range":1},{"id":32,"selected":true,"range":0}]}])" << true << 1
        << true;
    // The search stops at the first item with the id, even if that item is not selected. The
    // selected one in the second group changes nothing.
    QTest::newRow("first item of an id counts")
        << R"([{"content":[{"id":31,"selected":false,"range":0}]},{"content":[{"id":31,"selected":true,"range":0}]}])" << false
        << 0 << false;
    // Without an item the range is AuthRangeNone and not 0, because 0 is a range an item can
    // really hold, as the rows above show.
    QTest::newRow("missing items are no right") << "[]" << false << int(UserMessage_DataSqlTable::AuthRangeNone) << false;
    QTest::newRow("not JSON") << "nonsense" << false << int(UserMessage_DataSqlTable::AuthRangeNone) << false;
}

void TestHouseRecord::viewerFromRights()
{
    QFETCH(QString, userauth);
    QFETCH(bool, houseNoSelected);
    QFETCH(int, houseNoRange);
    QFETCH(bool, contactsSelected);

    // The viewer draws on two sources: the rights text on the row itself and the phone, store and
    // manager flag in its userinfo. The latter must come through even when the rights cannot be
    // parsed.
    UserMessage_DataSqlTable::UserMessageRow row;
    row.userauth = userauth;
    row.data.userinfo.phone = QStringLiteral("138");
    row.data.userinfo.storeid = RecordId::stored(4);
    row.data.userinfo.ismanager = true;
    const Viewer viewer = House::viewerFrom(row);
    QCOMPARE(viewer.houseNoSelected, houseNoSelected);
    QCOMPARE(viewer.houseNoRange, houseNoRange);
    QCOMPARE(viewer.contactsSelected, contactsSelected);
    QCOMPARE(viewer.phone, QStringLiteral("138"));
    QCOMPARE(viewer.storeid, RecordId::stored(4));
    QVERIFY(viewer.ismanager);
}

// Runs with a QCoreApplication and no GUI, so the test needs no display.
QTEST_GUILESS_MAIN(TestHouseRecord)
#include "tst_houserecord.moc"
