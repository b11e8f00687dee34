/*
 * Exercises the demo server's new-house calls without opening a window: each request is built as a
 * form body, sent through sessionCall, and judged by its success flag, its message or the JSON it
 * returns. A new fixture is started before each test function and dropped after it, so the counts
 * written into the tests, such as 30 projects or 5 collected ones, start from the fixture's own
 * data. Most tests change something and then read it back through the list or the detail call. The
 * last pair is driven by a table: one field of a stored project is spoilt, and entry and
 * modification are both tried with it.
 */
#include "TestSupport.h"
#include "DemoStandin.h"
#include "NewHouseFixture.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "newhouse/AddNewHouseProductWidget.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

// The stand-in's new-house paths for the demo company: the list and its
// filters, the order, deletion, entry and edits, collect marks, tags, leads
// and their rights.
class TestNewHouseDemo : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around every data row as well as every function, so each row
    // of the refusal table below starts with its own fixture.
    void init();
    void cleanup();
    void listFiltersAndPages();
    void orderTopsMovesAndCancels();
    void enteredProjectComesBackUnchanged();
    void collectTogglesAndListsCollected();
    void tagsAndLeadsRoundTrip();
    void agentIsRefusedWithoutRights();
    void projectTheEditorRefusesIsRefused_data();
    void projectTheEditorRefusesIsRefused();

private:
    // A refused call comes back as an empty object, in which "total" reads as 0 and "data" as an
    // empty array. A caller that must tell a refusal from an empty list has to use sessionCall
    // itself.
    QJsonObject page(const FormBody &body);
    std::unique_ptr<NewHouseFixture> m_fixture;
};

void TestNewHouseDemo::init()
{
    m_fixture = std::make_unique<NewHouseFixture>();
    // When this check fails, Qt Test skips the test function that was about to run, so no test
    // goes on with a fixture that did not start.
    QVERIFY(m_fixture->start());
}

void TestNewHouseDemo::cleanup()
{
    m_fixture.reset();
}

QJsonObject TestNewHouseDemo::page(const FormBody &body)
{
    const SessionOutcome outcome = sessionCall(api::nhouse_posts, body);
    return outcome.success ? outcome.data.toObject() : QJsonObject();
}

void TestNewHouseDemo::listFiltersAndPages()
{
    // A page size of 100 is above the 30 projects expected, so this one reply holds the whole list
    // and serves as the reference for the paging check below.
    const QJsonObject all = page(FormBody().add("pageindex", 1).add("pagesize", 100));
    QCOMPARE(all.value("total").toInt(), 30);
    const QJsonArray rows = all.value("data").toArray();
    QCOMPARE(rows.size(), 30);
    // Top projects come first; every row carries what the list shows.
    QVERIFY(rows.at(0).toObject().value("istop").toBool());
    // The key is also the failure message, so a failing run names the column that is absent from
    // the row.
    for (const char *key : {"id", "name", "zhuangtai", "dongtai", "province", "cityname", "address", "junjia", "yongjin",
                            "leixing", "telbefore", "telafter"})
        QVERIFY2(rows.at(5).toObject().contains(QLatin1String(key)), key);

    // Paging: the third page of size 7 holds rows 15..21.
    const QJsonObject third = page(FormBody().add("pageindex", 3).add("pagesize", 7));
    // "total" counts all matching projects, not the rows of the page: it stays 30 although the
    // page size is 7.
    QCOMPARE(third.value("total").toInt(), 30);
    // Two pages of 7 rows come before the third, so its first row is the one at index 2 * 7 = 14
    // of the full list.
    QCOMPARE(third.value("data").toArray().at(0).toObject().value("id"), rows.at(14).toObject().value("id"));

    // District, name and price filters.
    const QString district = rows.at(3).toObject().value("district").toString();
    const QJsonArray inDistrict = page(FormBody().add("pagesize", 100).add("district", district)).value("data").toArray();
    // The district was read from a row of the list, so at least one project must match. A result
    // of all 30 would mean that the filter was ignored.
    QVERIFY(!inDistrict.isEmpty() && inDistrict.size() < 30);
    for (const QJsonValue &row : inDistrict)
        QCOMPARE(row.toObject().value("district").toString(), district);
    QCOMPARE(page(FormBody().add("district", QStringLiteral("其他"))).value("total").toInt(), 0);
    const QJsonArray named = page(FormBody().add("name", QStringLiteral("万科"))).value("data").toArray();
    QVERIFY(!named.isEmpty());
    for (const QJsonValue &row : named)
        QVERIFY(row.toObject().value("name").toString().contains(QStringLiteral("万科")));
    // Both price bounds are inclusive: a project at exactly 12000 or 15000 belongs to the result.
    const QJsonArray priced = page(FormBody().add("pagesize", 100).add("priceone", "12000").add("pricetwo", "15000"))
                                  .value("data")
                                  .toArray();
    QVERIFY(!priced.isEmpty());
    for (const QJsonValue &row : priced) {
        // The price is served as text. Text that is no whole number converts to 0 and so fails the
        // lower bound instead of slipping through.
        const int price = row.toObject().value("junjia").toString().toInt();
        QVERIFY(price >= 12000 && price <= 15000);
    }
}

void TestNewHouseDemo::orderTopsMovesAndCancels()
{
    // Fetches the list anew at each call, so every comparison below sees the order the server
    // holds at that moment and not an earlier copy.
    auto ids = [this] {
        RecordIds list;
        for (const QJsonValue &row : page(FormBody().add("pagesize", 100)).value("data").toArray())
            list << RecordId::of(row.toObject().value("id"));
        return list;
    };
    const RecordIds before = ids();
    const RecordId last = before.last();
    QVERIFY(last.isValid());
    // Type 0 lifts a project to the first place from wherever it stands; the last one is used so
    // that the move is visible.
    QVERIFY(sessionCall(api::nhouse_paixu, FormBody().add("id", last).add("type", 0)).success);
    QCOMPARE(ids().first(), last);
    QVERIFY(sessionCall(api::nhouse_canceltop, FormBody().add("id", last)).success);
    QVERIFY(ids().first() != last);

    // The order is read again because lifting and cancelling may have left the projects in other
    // places than before. The steps below need at least three of them.
    const RecordIds now = ids();
    const RecordId third = now.at(2);
    // Type 1 moves the project one place up, from index 2 to 1, and type 2 one place down, back to
    // 2. A type outside the known ones, here 9, is refused.
    QVERIFY(sessionCall(api::nhouse_paixu, FormBody().add("id", third).add("type", 1)).success);
    QCOMPARE(ids().at(1), third);
    QVERIFY(sessionCall(api::nhouse_paixu, FormBody().add("id", third).add("type", 2)).success);
    QCOMPARE(ids().at(2), third);
    QCOMPARE(sessionCall(api::nhouse_paixu, FormBody().add("id", third).add("type", 9)).success, false);

    // A deleted project must be gone from both ways of reading it: the list no longer names it,
    // and asking for its detail fails.
    QVERIFY(sessionCall(api::nhouse_delete, FormBody().add("id", third)).success);
    QVERIFY(!ids().contains(third));
    QCOMPARE(sessionCall(api::nhouse_detail, FormBody().add("id", third)).success, false);
}

void TestNewHouseDemo::enteredProjectComesBackUnchanged()
{
    QMap<QString, QString> fields;
    // arg puts the key in both places: "%%1" becomes a percent sign followed by the key, while the
    // lone "%%" stays as it is. Each value thus differs by its key and holds characters that
    // separate or encode form fields.
    for (const QString &key : newhouseform::projectKeys())
        fields.insert(key, QStringLiteral("%1 & = + %% # \"%%1\" <b>x</b> 楼盘 &id=9").arg(key));
    // Sent without encoding, "&id=9" would reach the server as a field of its own and "%12" as an
    // encoded byte.
    fields["name"] = QStringLiteral("A&id=9 %12+ 楼盘");
    // The figures as the editor's boxes take them; what they refuse is
    // tried on its own below.
    fields["junjia"] = QStringLiteral("13500");
    fields["rongji"] = QStringLiteral("-0.75");
    fields["lvhua"] = QStringLiteral("35.5");
    fields["hushu"] = QStringLiteral("820");
    // Six whole digits and four decimals, the largest shape this field takes; the refusal table
    // below has a seventh digit refused for the building area.
    fields["zdmianji"] = QStringLiteral("123456.1234");
    fields["jzmianji"] = QStringLiteral("0");
    fields["lng"] = QStringLiteral("117.3");
    fields["lat"] = QStringLiteral("31.8");
    // Tags travel as one text joined by commas and are served as an array, so this value has to
    // come back as two tags, the second with its "&" and "=" intact.
    fields["tags"] = QStringLiteral("地铁沿线,a&b=c");
    fields["duijieren"] = QStringLiteral("[{\"name\":\"王 & 李\",\"phone\":\"13900001111\"}]");
    // A salesperson may be entered without a phone number; only a number that is given has to be a
    // mobile one.
    fields["xiaoshouren"] = QStringLiteral("[{\"name\":\"%1\",\"phone\":\"\"}]");
    // An empty RecordId makes the body one for a new project; with a valid id the same fields
    // describe a modification.
    const SessionOutcome added = sessionCall(api::nhouse_add, newhouseform::projectBody(fields, RecordId()));
    QVERIFY2(added.success, qPrintable(added.message));
    const RecordId id = RecordId::of(added.data.toObject().value("id"));
    QVERIFY(id.isValid());
    // A snapshot of a project that this test does not touch. The new name given below contains
    // "&id=3002", so a value breaking out of its field would show up here.
    const QJsonObject other = sessionCall(api::nhouse_detail, FormBody().add("id", servedId(3002))).data.toObject();

    const QJsonObject detail = sessionCall(api::nhouse_detail, FormBody().add("id", id)).data.toObject();
    for (const QString &key : newhouseform::projectKeys()) {
        // These three are served as arrays, for which toString gives an empty text; they are
        // compared on their own after the loop.
        if (key == "tags" || key == "duijieren" || key == "xiaoshouren")
            continue;
        QCOMPARE(detail.value(key).toString(), fields.value(key));
    }
    QCOMPARE(detail.value("tags").toArray(), (QJsonArray{"地铁沿线", "a&b=c"}));
    QCOMPARE(detail.value("duijieren").toArray().at(0).toObject().value("name").toString(), QStringLiteral("王 & 李"));
    QCOMPARE(detail.value("xiaoshouren").toArray().at(0).toObject().value("name").toString(), QStringLiteral("%1"));

    // A modification of that project touches no other.
    fields["name"] = QStringLiteral("改名 %12&id=3002");
    QVERIFY(sessionCall(api::nhouse_modify, newhouseform::projectBody(fields, id)).success);
    QCOMPARE(sessionCall(api::nhouse_detail, FormBody().add("id", id)).data.toObject().value("name").toString(),
             fields.value("name"));
    // Compares the whole record, so a change to any field of project 3002 is noticed and not only
    // one to its name.
    QCOMPARE(sessionCall(api::nhouse_detail, FormBody().add("id", servedId(3002))).data.toObject(), other);

    // Refused: no mark, a mark out of range, contacts that are no list.
    fields["lng"] = QString();
    QCOMPARE(sessionCall(api::nhouse_add, newhouseform::projectBody(fields, RecordId())).success, false);
    // The latitude is still a proper one, so only the longitude beyond 180 can be the cause of
    // this refusal.
    fields["lng"] = QStringLiteral("500");
    QCOMPARE(sessionCall(api::nhouse_add, newhouseform::projectBody(fields, RecordId())).success, false);
    // Each field is put right before the next one is spoilt, so every refusal has a single cause.
    fields["lng"] = QStringLiteral("117");
    fields["duijieren"] = QStringLiteral("{\"name\":1}");
    QCOMPARE(sessionCall(api::nhouse_add, newhouseform::projectBody(fields, RecordId())).success, false);
    // Numbers the form refuses: a contact's that is no mobile, a sales one of three digits.
    fields["duijieren"] = QStringLiteral("[{\"name\":\"王\",\"phone\":\"123\"}]");
    SessionOutcome refused = sessionCall(api::nhouse_add, newhouseform::projectBody(fields, RecordId()));
    QVERIFY(!refused.success);
    QCOMPARE(refused.message, QStringLiteral("请填写完整且正确的联系人信息"));
    fields["duijieren"] = QStringLiteral("[{\"name\":\"王\",\"phone\":\"13900001111\"}]");
    fields["xiaoshouren"] = QStringLiteral("[{\"name\":\"李\",\"phone\":\"123\"}]");
    // Sent as a modification, which shows that the contact checks run there too and not only on
    // entry.
    refused = sessionCall(api::nhouse_modify, newhouseform::projectBody(fields, id));
    QVERIFY(!refused.success);
    QCOMPARE(refused.message, QStringLiteral("销售人员手机号码应为11位手机号码"));
}

void TestNewHouseDemo::collectTogglesAndListsCollected()
{
    // Search type 1 limits the list to collected projects. No page size is needed, since "total"
    // counts every match.
    const QJsonObject collected = page(FormBody().add("searchtype", 1));
    QCOMPARE(collected.value("total").toInt(), 5);
    const RecordId id = servedId(3011);
    const bool before = sessionCall(api::nhouse_detail, FormBody().add("id", id)).data.toObject().value("islike").toBool();
    QVERIFY(!before);
    // The same call sets and clears the mark: the first one takes the count from 5 to 6, the
    // second back to 5.
    QVERIFY(sessionCall(api::kfj_collection, FormBody().add("id", id)).success);
    QVERIFY(sessionCall(api::nhouse_detail, FormBody().add("id", id)).data.toObject().value("islike").toBool());
    QCOMPARE(page(FormBody().add("searchtype", 1)).value("total").toInt(), 6);
    QVERIFY(sessionCall(api::kfj_collection, FormBody().add("id", id)).success);
    QCOMPARE(page(FormBody().add("searchtype", 1)).value("total").toInt(), 5);
}

void TestNewHouseDemo::tagsAndLeadsRoundTrip()
{
    const QJsonObject config = sessionCall(api::nhouse_getnewhouseconfig).data.toObject();
    QVERIFY(!config.value("nhtags").toArray().isEmpty());
    // Both tag lists are sent as text joined by commas and read back as arrays. "&", a space, "%1"
    // and "+" must survive the form encoding, so the first list has to return as exactly three
    // tags.
    QVERIFY(sessionCall(api::nhouse_newhouseconfig,
                        FormBody().add("nhtags", QStringLiteral("a&b,楼 盘,%1")).add("hxtags", QStringLiteral("南北+通透")))
                .success);
    const QJsonObject saved = sessionCall(api::nhouse_getnewhouseconfig).data.toObject();
    QCOMPARE(saved.value("nhtags").toArray(), (QJsonArray{"a&b", "楼 盘", "%1"}));
    QCOMPARE(saved.value("hxtags").toArray(), (QJsonArray{"南北+通透"}));
    // An empty project tag list is refused even though the other list is filled.
    QCOMPARE(sessionCall(api::nhouse_newhouseconfig, FormBody().add("nhtags", "").add("hxtags", "x")).success, false);

    QCOMPARE(sessionCall(api::nhouse_youhuiquanposts, FormBody().add("type", 0)).data.toObject().value("total").toInt(), 7);
    QCOMPARE(sessionCall(api::nhouse_youhuiquanposts, FormBody().add("type", 1)).data.toObject().value("total").toInt(), 5);
    QCOMPARE(sessionCall(api::nhouse_yuyuekanfangPosts, FormBody().add("type", 0)).data.toObject().value("total").toInt(), 4);
    QCOMPARE(sessionCall(api::nhouse_yuyuekanfangPosts, FormBody().add("type", -1)).data.toObject().value("total").toInt(), 9);
}

void TestNewHouseDemo::agentIsRefusedWithoutRights()
{
    const QString agent = m_fixture->agentPhone();
    QVERIFY(!agent.isEmpty());
    // Signs in as the agent, so the calls from here on are answered with the agent's rights. The
    // fixture is dropped after the test, so there is no need to sign back in.
    QVERIFY(m_fixture->signIn(agent));
    // An agent reads the list and a detail but may not order, delete, enter or see leads.
    QCOMPARE(page(FormBody()).value("total").toInt(), 30);
    QVERIFY(sessionCall(api::nhouse_detail, FormBody().add("id", servedId(3001))).success);
    QCOMPARE(sessionCall(api::nhouse_delete, FormBody().add("id", servedId(3001))).success, false);
    QCOMPARE(sessionCall(api::nhouse_paixu, FormBody().add("id", servedId(3001)).add("type", 0)).success, false);
    QCOMPARE(sessionCall(api::nhouse_youhuiquanposts, FormBody().add("type", 0)).success, false);
    QMap<QString, QString> fields{{"name", "x"}, {"lng", "117"}, {"lat", "31"}};
    QCOMPARE(sessionCall(api::nhouse_add, newhouseform::projectBody(fields, RecordId())).success, false);
    QCOMPARE(sessionCall(api::nhouse_newhouseconfig, FormBody().add("nhtags", "a").add("hxtags", "b")).success, false);
}

// The demo project entered whole, with one field as the editor would never
// send it: refused with the editor's words, on entry and on a change, and
// nothing is stored. A blank figure is no figure and is kept empty.
void TestNewHouseDemo::projectTheEditorRefusesIsRefused_data()
{
    // The column names must match the names fetched in the test function, and each row streams its
    // values in this order.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");   // empty: taken, and stored empty
    const QString price = QStringLiteral("楼盘均价只能填写整数，最多9位");
    const QString households = QStringLiteral("户数只能填写整数，最多9位");
    QTest::newRow("price missing") << "junjia" << "" << "请添加楼盘均价！";
    // Blanks count as nothing entered: the message is the one for a missing price, not the one for
    // a malformed price.
    QTest::newRow("price blank") << "junjia" << " " << "请添加楼盘均价！";
    QTest::newRow("price in letters") << "junjia" << "abc" << price;
    QTest::newRow("price with decimals") << "junjia" << "12000.5" << price;
    // "inf" and the overflowing "1e400" are texts that a number parser may well accept or turn
    // into infinity; the rule of at most nine digits refuses both.
    QTest::newRow("price infinite") << "junjia" << "inf" << price;
    QTest::newRow("price beyond doubles") << "junjia" << "1e400" << price;
    QTest::newRow("price of ten digits") << "junjia" << "1234567890" << price;
    QTest::newRow("households in words") << "hushu" << "八百" << households;
    QTest::newRow("households negative") << "hushu" << "-5" << households;
    QTest::newRow("households with markup") << "hushu" << "<b>8</b>&=+%'\"" << households;
    QTest::newRow("opening missing") << "newkaipantime" << "" << "请添加开盘时间！";
    QTest::newRow("opening blank") << "newkaipantime" << "\t " << "请添加开盘时间！";
    QTest::newRow("handover missing") << "jiaofangtime" << "" << "请添加交房时间！";
    QTest::newRow("plot ratio not finite") << "rongji" << "nan" << "容积率只能填写数字，最多6位整数、4位小数";
    QTest::newRow("plot ratio unfinished") << "rongji" << "-" << "容积率只能填写数字，最多6位整数、4位小数";
    // Just above the upper bound and with an allowed number of decimals, so the range alone is
    // what refuses it.
    QTest::newRow("greening above 100") << "lvhua" << "100.5" << "绿化率只能填写0到100的数字，最多2位小数";
    QTest::newRow("site area in letters") << "zdmianji" << "5万" << "占地面积只能填写数字，最多6位整数、4位小数";
    QTest::newRow("building area of seven digits") << "jzmianji" << "1234567" << "建筑面积只能填写数字，最多6位整数、4位小数";
    QTest::newRow("site contact of blanks") << "duijieren" << "[{\"name\":\" \",\"phone\":\"13900001111\"}]"
                                            << "请填写完整且正确的联系人信息";
    // An optional figure made of blanks is no error. The empty message marks the row as accepted,
    // with an empty text stored.
    QTest::newRow("plot ratio a lone tab") << "rongji" << "\t" << "";
    QTest::newRow("households left out") << "hushu" << "" << "";
}

void TestNewHouseDemo::projectTheEditorRefusesIsRefused()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, message);
    const QJsonObject stored = sessionCall(api::nhouse_detail, FormBody().add("id", servedId(3002))).data.toObject();
    QVERIFY(!stored.isEmpty());
    QMap<QString, QString> fields;
    // The fields start from what the server itself holds, so everything but the spoilt field is
    // acceptable. The list fields are arrays, which toString turns into empty text, hence the
    // three assignments after the loop.
    for (const QString &name : newhouseform::projectKeys())
        fields.insert(name, stored.value(name).toString());
    fields["tags"] = QString();
    fields["duijieren"] = QStringLiteral("[{\"name\":\"王\",\"phone\":\"13900001111\"}]");
    fields["xiaoshouren"] = QString();
    // Set last, so that the spoilt value also replaces the contacts given just above when the row
    // is about them.
    fields[key] = value;
    const int total = page(FormBody()).value("total").toInt();

    // The same fields are sent twice, without an id as a new project and with 3002 as a change, so
    // both calls must judge them alike.
    const SessionOutcome added = sessionCall(api::nhouse_add, newhouseform::projectBody(fields, RecordId()));
    const SessionOutcome changed = sessionCall(api::nhouse_modify, newhouseform::projectBody(fields, servedId(3002)));
    const QJsonObject after = sessionCall(api::nhouse_detail, FormBody().add("id", servedId(3002))).data.toObject();
    if (message.isEmpty()) {
        QVERIFY2(added.success, qPrintable(added.message));
        QVERIFY2(changed.success, qPrintable(changed.message));
        // The record was read after the change, so this shows that the blank was stored as an
        // empty text and did not leave the former figure in place.
        QCOMPARE(after.value(key).toString(), QString());
        return;
    }
    QVERIFY(!added.success);
    QCOMPARE(added.message, message);
    QVERIFY(!changed.success);
    QCOMPARE(changed.message, message);
    // An unchanged total shows that the refused entry added no project, and the equal record that
    // the refused change was not applied in part.
    QCOMPARE(page(FormBody()).value("total").toInt(), total);
    QCOMPARE(after, stored);
}

QTEST_MAIN(TestNewHouseDemo)
#include "tst_newhousedemo.moc"
