#include "TestSupport.h"
#include "../estate/EstateFixture.h"
#include "RequestLog.h"
#include "WindowCloser.h"
#include "widgets/web/MyWebWidget.h"
#include "../widgets/ScriptedAlerts.h"
#include "../widgets/NoDesktopProgram.h"
#include "DemoStandin.h"
#include "KeyboardKit.h"

#include "apphost/AppFlags.h"
#include "apphost/ListingForms.h"
#include "apphost/MaterialPages.h"
#include "core/ApiPaths.h"
#include "core/ConfigStore.h"
#include "core/FormBody.h"
#include "housebook/QuickAddHouseWidget.h"
#include "market/MarketApp.h"
#include "market/ownerdata/HouseBookAddSaleMaterialHouseWidget.h"
#include "market/ownerdata/HouseBookMaterialHouseDetailWidget.h"
#include "market/ownerdata/HouseBookMaterialHouseListWidget.h"
#include "market/ownerdata/ImportMaterialHouseWidget.h"
#include "market/ownerdata/OwnerDataRules.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseMessage_SqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/Tip.h"
#include "core/ReplyShape.h"
#include "widgets/lists/ListPager.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QUrlQuery>
#include "TestIds.h"
#include <QtTest>

namespace {

// The tests below count on this workbook's content: five rows to import, a first row with the
// price 12345.67 and marks in its remark, and a unit on sheet row 7 that is no number.
// DOMORA_TEST_DATA has to be a string literal, as it is joined to the path at compile time.
const QString ownersXls = QStringLiteral(DOMORA_TEST_DATA "/workbooks/owners.xls");
// A workbook with no row to import, which must end in a tip and not in a request.
const QString headingsXls = QStringLiteral(DOMORA_TEST_DATA "/workbooks/headings-only.xls");
// Free text that a body built by hand would split or garble.
const QString marks = QStringLiteral("东门 & = + % # 甲");

// Reads one field of a logged request. The name passes through QLatin1String, so it has to be
// plain Latin-1 text, as the request keys are.
QString field(const standin::Request &request, const char *name)
{
    return request.field(QLatin1String(name));
}

// Gives the reply's data object with its "total" and its "data" rows. Data that is no object
// becomes an empty object, so a total then reads 0 and the rows read as none.
QJsonObject postsPage(const FormBody &body)
{
    return sessionCall(api::zb_posts, body).data.toObject();
}

// Reads a record afresh from the server, past whatever a page holds. An empty object is how the
// tests see that the record is gone or not given to the user signed in.
QJsonObject detailOf(int id)
{
    return sessionCall(api::zb_detail, FormBody().add("id", id)).data.toObject();
}

// Asks for page one with a page size of 1 and relies on the server listing the newest record
// first. Call it right after the record was added, before anything else is stored; with an empty
// list it gives 0.
int newestId()
{
    return postsPage(FormBody().add("type", 0).add("pageindex", 1).add("pagesize", 1))
        .value("data").toArray().first().toObject().value("id").toInt();
}

// A new record through the stand-in's own entry path, with the values the
// client must keep: marks and Chinese, a seven-digit area, a price with
// two decimals; the unit comes from a spreadsheet row.
int addRecordWithUnit(const QString &unit, int range = 0)
{
    // The contacts cell is itself JSON text inside the row, hence the escaped quotes: it goes as
    // one string, not as an array.
    const QJsonArray rows{QJsonObject{
        {"name", "和平 & 小区"}, {"buildingNo", "3"}, {"unitNo", unit}, {"roomNo", "1201"}, {"district", "蜀山区"},
        {"area", "三里庵"}, {"address", marks}, {"room", 3}, {"hall", 2}, {"huxingwei", 1}, {"renovation", "精装"},
        {"floors", 12}, {"allfloors", 30}, {"builtuparea", 123456.5}, {"price", 12345.67}, {"property", "满五唯一"},
        {"housetype", "住宅"}, {"remark", marks},
        {"contacts", "[{\"level\":\"先生\",\"name\":\"张三\",\"phone\":\"13800138000\"},"
                     "{\"level\":\"女士\",\"name\":\"李四\",\"phone\":\"13900139000\"}]"}}};
    const QString json = QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
    // The count of 1 has to match the number of rows, since the server refuses a batch whose count
    // differs. The 0 given back on failure is no record's id, so callers test for it before they
    // go on.
    if (!sessionCall(api::zb_exceladd, ownerdata::importBody("测试.xls", json, 1, range)).success)
        return 0;
    // The id is looked up as the newest record instead of being taken from the import's reply.
    return newestId();
}

// A missing box or label gives an empty text, so a comparison with the expected warning fails with
// a message instead of reading through a null pointer.
QString boxText(AlertWidget *box)
{
    auto *label = box ? box->findChild<QLabel *>("contentLabel") : nullptr;
    return label ? label->text() : QString();
}

} // namespace

// Each private slot but init, cleanup and the _data ones is a test, and a slot with the _data
// suffix supplies the rows for the test of the same name. Qt Test calls init and cleanup around
// every row too, so no record, request log or sign-in of one row reaches the next.
class TestOwnerData : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void detailTabsInReadingOrder();

    // Rules without widgets.
    void numbersKeepFourDecimalsWithoutExponent_data();
    void numbersKeepFourDecimalsWithoutExponent();
    void figuresThatAreNoNumberAreNeverShownAsZero_data();
    void figuresThatAreNoNumberAreNeverShownAsZero();
    void textsOfRecords();
    void searchBodyCarriesFieldsWhole();

    // The stand-in's zb/ paths.
    void standinSearchesPagesAndKeepsRights();
    void storeManagerChangesOnlyWhatShowsHerOwn_data();
    void storeManagerChangesOnlyWhatShowsHerOwn();
    void standinImportsOneBatchOrNothing();
    void standinRefusesTheLayoutsTheEntryFormRefuses_data();
    void standinRefusesTheLayoutsTheEntryFormRefuses();

    // Pages.
    void searchLoadsThePageOne();
    void deleteAsksThenReloads();
    void deletingTheLastRowOfTheLastPageShowsThePageBefore();
    void entryChecksRunInOrder_data();
    void entryChecksRunInOrder();
    // Uses the same rows as entryChecksRunInOrder, so the warning and the field that gets the
    // keyboard are tested for the same edits. A row added there has to fill the "field" column as
    // well.
    void refusedEntryFieldHasTheKeyboard_data() { entryChecksRunInOrder_data(); }
    void refusedEntryFieldHasTheKeyboard();
    void entrySendsTypedValuesWhole();
    void editKeepsTheRecordWhole_data();
    void editKeepsTheRecordWhole();
    void editAndDeleteTakeTheWholeId();
    void editLeavesChoicesTheRecordLacksEmpty();
    void editShowsOnTheListRow();
    void detailShowsUnitRangeAndRights();
    void detailKeepsContactsWholeAndTheRemarkReachable_data();
    void detailKeepsContactsWholeAndTheRemarkReachable();
    void failedStepKeepsTheRowShown();
    void templateAddressWithoutAPlaceIsRefused_data();
    void templateAddressWithoutAPlaceIsRefused();
    void importPostsOneBatchWithRangeAndNamesTextUnits();
    void importOfHeadingsOnlyPostsNothing();
    void importedBatchShowsInTheHistory();
    void longImportTipIsShownWhole();
    void historyRowsChangeTheirRange();
    void historyRowPickedTwiceEndsAtTheLastPick();
    void historyBatchesPastAnIntChangeWhole();
    void historyRowsShowTheirRange_data();
    void historyRowsShowTheirRange();
    void quickEntryHostsTheImportPage();

private:
    // Links meant for the system's browser end here.
    BrowserLinks links;
    // Held by pointer so that it can be built anew for each test. Pages that a test keeps on its
    // stack are destroyed when the test returns, before cleanup takes the server away.
    std::unique_ptr<EstateFixture> fixture;
};

// Starts a fresh server with the demo's data before every test and every data row. When a check
// fails here, Qt Test does not run the test itself.
void TestOwnerData::init()
{
    fixture = std::make_unique<EstateFixture>();
    QVERIFY(fixture->start());
    // isManager is a global that outlives the fixture. detailShowsUnitRangeAndRights sets it to
    // false, so it has to be put back here or later tests would run without the manager's rights.
    isManager = true;
}

// Undoes what tests register globally, then drops the server. It runs after a failed test as well,
// which is why the resets stand here and not at the end of the tests.
void TestOwnerData::cleanup()
{
    // detailShowsUnitRangeAndRights installs an opener that captures its local variables by
    // reference. Left in place, a later call would write to variables that no longer exist.
    setListingFormOpener({});
    // Takes back the page factories that quickEntryHostsTheImportPage registers through
    // registerMarketApp.
    registerMaterialPages(MaterialPages());
    fixture.reset();
}

void TestOwnerData::numbersKeepFourDecimalsWithoutExponent_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    // Qt's default number format keeps six significant digits and would turn 1234567 into
    // 1.23457e+06, so seven digits are the first length at which an exponent would show.
    QTest::newRow("seven digits") << QVariant(1234567.0) << "1234567";
    QTest::newRow("two decimals") << QVariant(12345.67) << "12345.67";
    QTest::newRow("one decimal") << QVariant(85.5) << "85.5";
    // Times 10000 this is 2147483648, one more than a signed 32-bit int can hold, so four decimals
    // kept by way of a scaled int would overflow here.
    QTest::newRow("four decimals") << QVariant(214748.3648) << "214748.3648";
    QTest::newRow("past 32 bits") << QVariant(98765432109.5) << "98765432109.5";
    // A number that comes as text is read as a number and written anew: the trailing zeros go, the
    // two decimals stay.
    QTest::newRow("text with zeros") << QVariant("12345.6700") << "12345.67";
    QTest::newRow("integer") << QVariant(qlonglong(999999)) << "999999";
    // numberText turns text that is no number into "0". Where a user has to notice the difference,
    // shownNumber is used, which the next test covers with the same "abc".
    QTest::newRow("no number") << QVariant("abc") << "0";
    QTest::newRow("missing") << QVariant() << "0";
    QTest::newRow("negative") << QVariant(-0.5) << "-0.5";
}

void TestOwnerData::numbersKeepFourDecimalsWithoutExponent()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QCOMPARE(ownerdata::numberText(value), text);
}

// A price or an area the server sent as "1e400" or "inf" showed 0 in the
// list and the detail and went into the house book as 0.
void TestOwnerData::figuresThatAreNoNumberAreNeverShownAsZero_data()
{
    // One value is tried three ways: "shown" is its text on the pages, and "takenOver" tells
    // whether it gets into the record copied to the house book.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("takenOver");
    // 1e400 looks like a number but lies beyond the largest double, about 1.8e308, so it is
    // treated like plain letters: a notice instead of a figure.
    QTest::newRow("1e400") << QVariant("1e400") << "数字无法显示" << false;
    QTest::newRow("inf") << QVariant("inf") << "数字无法显示" << false;
    QTest::newRow("letters") << QVariant("abc") << "数字无法显示" << false;
    // 3000000000 is more than the 2147483647 an int holds, yet it is an ordinary figure and has to
    // stay whole.
    QTest::newRow("past an int") << QVariant(qlonglong(3000000000)) << "3000000000" << true;
    QTest::newRow("a fraction") << QVariant(12.5) << "12.5" << true;
    // No value at all counts as 0 and is taken over, unlike a value that is there but cannot be
    // read.
    QTest::newRow("none") << QVariant() << "0" << true;
}

void TestOwnerData::figuresThatAreNoNumberAreNeverShownAsZero()
{
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    QFETCH(bool, takenOver);
    QCOMPARE(ownerdata::shownNumber(value), shown);
    // The same value fills the price and the area, and the list cell's text is shownNumber with
    // the unit 万 after it: 12.5 gives "12.5万". The unit follows the notice too.
    const QVariantMap row{{"price", value}, {"mianji", value}};
    QCOMPARE(ownerdata::withCellKeys(row).value("key_price").toString(), shown + QStringLiteral("万"));
    // For an unreadable figure the key is left out of the house book record altogether. A 0 in its
    // place would look like a figure someone had entered.
    const QVariantMap listing = ownerdata::houseBookRecordOf(QVariantMap{{"price", value}, {"builtuparea", value}});
    QCOMPARE(listing.contains("price"), takenOver);
    QCOMPARE(listing.contains("builtuparea"), takenOver);
}

void TestOwnerData::textsOfRecords()
{
    QCOMPARE(ownerdata::rangeText(0), QString("全公司"));
    QCOMPARE(ownerdata::rangeText(1), QString("所在门店"));
    QCOMPARE(ownerdata::rangeText(2), QString("仅自己"));
    // 3 is no known range and reads as the whole company. historyRowsShowTheirRange expects the
    // same of a batch with range 7.
    QCOMPARE(ownerdata::rangeText(3), QString("全公司"));
    // A unit of -1 means that the address has none. Its place between the dashes stays empty, so
    // building 3 and room 101 give "3--101".
    QVariantMap record{{"name", "翡翠"}, {"buildingNo", "3"}, {"unitNo", -1}, {"roomNo", "101"}};
    QCOMPARE(ownerdata::titleLine(record), QString("翡翠3--101"));
    record.insert("unitNo", "25");
    QCOMPARE(ownerdata::titleLine(record), QString("翡翠3-25-101"));
    // A name with markup stays text in the deletion question.
    const QString question = ownerdata::deleteQuestion("<b>A&B</b>");
    // The question sets the name between angle brackets and escapes it. The outer &lt; and &gt;
    // are those brackets, the inner ones come from the name's own markup.
    QVERIFY(question.contains("&lt;&lt;b&gt;A&amp;B&lt;/b&gt;&gt;"));
    // The unescaped form must not occur as well, or a label that understands rich text would show
    // the name in bold.
    QVERIFY(!question.contains("<b>A"));
    // Unlike the deletion question, the batch line is plain text: the "&" of the file name stays a
    // single character.
    QCOMPARE(ownerdata::batchText({{"time", "2024/6/1 9:00:00"}, {"exlname", "a & b.xls"}, {"housecount", 5}}),
             QString("于2024/6/1 9:00:00导入(a & b.xls)5条房源！"));
    // The file name is the user's: a place marker in it stays as typed.
    QCOMPARE(ownerdata::batchText({{"time", "2024/6/1 9:00:00"}, {"exlname", "%1月.xls"}, {"housecount", 5}}),
             QString("于2024/6/1 9:00:00导入(%1月.xls)5条房源！"));
}

// Parses the built body back into fields. A mark that was not encoded would split a field or
// change its text, and the comparison would then fail.
void TestOwnerData::searchBodyCarriesFieldsWhole()
{
    ownerdata::Search search;
    search.xiaoqu = marks;
    search.fangno = "  ";
    const QUrlQuery query(QString::fromLatin1(ownerdata::postsBody(0, 2, 20, search)));
    // FullyDecoded is needed for the comparison: by default QUrlQuery leaves some characters, such
    // as an encoded percent sign, in their encoded form.
    QCOMPARE(query.queryItemValue("xiaoqu", QUrl::FullyDecoded), marks);
    // A field of blanks is sent as typed; an empty one is left out.
    QCOMPARE(query.queryItemValue("fangno", QUrl::FullyDecoded), QString("  "));
    // dongno was never set in the search, so the body must not carry it even as an empty field.
    QVERIFY(!query.hasQueryItem("dongno"));
    QCOMPARE(query.queryItemValue("pageindex"), QString("2"));
}

void TestOwnerData::standinSearchesPagesAndKeepsRights()
{
    const QJsonObject all = postsPage(FormBody().add("type", 0).add("pageindex", 1).add("pagesize", 20));
    const int total = all.value("total").toInt();
    // The checks on full and partly filled pages below need a list far longer than one page of 20.
    QVERIFY(total >= 200);
    QCOMPARE(all.value("data").toArray().size(), 20);
    // Adding 19 before the division rounds up to the last page. With 205 records that is 224 / 20
    // = 11, and the page holds 205 % 20 = 5 rows; with 200 records it is page 10 with a full 20.
    const QJsonObject last =
        postsPage(FormBody().add("type", 0).add("pageindex", (total + 19) / 20).add("pagesize", 20));
    QCOMPARE(last.value("data").toArray().size(), total % 20 ? total % 20 : 20);
    const QJsonObject found = postsPage(FormBody().add("type", 0).add("pageindex", 1).add("pagesize", 20)
                                            .add("xiaoqu", "翡翠湖畔").add("fangzhutel", "135"));
    // The result must be neither empty nor the whole list: an ignored filter would give the full
    // total, and a filter that matches nothing would let the loop below pass without checking a
    // row.
    QVERIFY(found.value("total").toInt() > 0);
    QVERIFY(found.value("total").toInt() < total);
    for (const QJsonValue &row : found.value("data").toArray())
        QCOMPARE(row.toObject().value("name").toString(), QString("翡翠湖畔"));
    // The demo's contacts pass the entry form's own check, so any record can
    // be edited as it is.
    for (const QJsonValue &contact : detailOf(all.value("data").toArray().first().toObject().value("id").toInt())
                                         .value("contacts").toArray())
        QCOMPARE(contact.toObject().value("phone").toString().size(), 11);

    // An agent may delete and change only his own records.
    const int managers = addRecordWithUnit("2");
    QVERIFY(managers > 0);
    const QString agent = fixture->agent().value("phone").toString();
    // signIn changes whose session the following sessionCall requests use, so from here on the
    // server judges them by the agent's rights.
    QVERIFY(fixture->signIn(agent));
    QVERIFY(!detailOf(managers).value("own").toBool());
    QVERIFY(!sessionCall(api::zb_delete, FormBody().add("id", managers)).success);
    // A complete record that the server would accept from its owner. With a field missing, the
    // refusal below could come from the field check and would prove nothing about rights.
    QMap<QString, QString> pairs{{"id", QString::number(managers)}, {"name", "改"}, {"buildingNo", "1"},
                                 {"unitNo", "1"}, {"roomNo", "1"}, {"address", "路"}, {"room", "1"},
                                 {"hall", "0"}, {"huxingwei", "0"}, {"floors", "1"}, {"allfloors", "2"},
                                 {"price", "1"}, {"builtuparea", "1"}, {"fanwei", "0"},
                                 {"contacts", "[{\"level\":\"先生\",\"name\":\"甲\",\"phone\":\"13800138000\"}]"}};
    QVERIFY(!sessionCall(api::zb_modify, ownerdata::recordBody(pairs)).success);
    // Added while the agent is signed in, which makes it his own.
    const int own = addRecordWithUnit("4");
    QVERIFY(own > managers);
    QVERIFY(detailOf(own).value("own").toBool());
    // Only the id changes. The same values now succeed, so the refusal before was about whose
    // record it was.
    pairs.insert("id", QString::number(own));
    QVERIFY(sessionCall(api::zb_modify, ownerdata::recordBody(pairs)).success);
    QCOMPARE(detailOf(own).value("name").toString(), QString("改"));
    QVERIFY(fixture->signIn(fixture->demoPhone()));
    // Read again under the first account: the refused deletion must have left the record in place,
    // or the successful one below would have nothing to delete.
    QCOMPARE(detailOf(managers).value("id").toInt(), managers);
    QVERIFY(sessionCall(api::zb_delete, FormBody().add("id", managers)).success);
    QVERIFY(detailOf(managers).isEmpty());
}

void TestOwnerData::storeManagerChangesOnlyWhatShowsHerOwn_data()
{
    QTest::addColumn<QString>("publisher");   // job of the one who enters the record
    QTest::addColumn<bool>("own");
    // The first row has the store manager enter the record herself, the second has an agent of her
    // store do it. "own" is the answer expected to every right checked on that record.
    QTest::newRow("her own record") << "店长" << true;
    QTest::newRow("an agent's record shown to her store") << "置业顾问" << false;
}

// The detail shows 编辑 and the list its delete menu to one who is no
// administrator only on his own records; the stand-in lets a store manager
// change and delete those and no others of her store.
void TestOwnerData::storeManagerChangesOnlyWhatShowsHerOwn()
{
    QFETCH(QString, publisher);
    QFETCH(bool, own);
    QString manager;
    int store = 0;
    const QJsonArray staff = sessionCall(api::workcenter_stafflist).data.toArray();
    for (const QJsonValue &value : staff) {
        const QJsonObject member = value.toObject();
        // Takes the first store manager in the staff list who is no administrator. An
        // administrator may change any record, so with one the second row could not be told from
        // the first.
        if (manager.isEmpty() && member.value("ismanager").toInt() == 0 && member.value("jobname").toString() == "店长") {
            manager = member.value("phone").toString();
            store = member.value("storeid").toInt();
        }
    }
    // The manager is the author unless a colleague is found. The loop changes this in the second
    // row only, to the first member of her store with the wanted job; "author == manager" also
    // serves there as the sign that none was found yet.
    QString author = manager;
    for (const QJsonValue &value : staff) {
        const QJsonObject member = value.toObject();
        if (publisher != "店长" && author == manager && member.value("storeid").toInt() == store
            && member.value("jobname").toString() == publisher)
            author = member.value("phone").toString();
    }
    QVERIFY(!manager.isEmpty());
    // Makes sure that the staff list held the people the row needs. Without an agent in her store
    // the author would still be the manager, and the second row would test her own record.
    QCOMPARE(author == manager, own);
    QVERIFY(fixture->signIn(author));
    // Entered with range 1, the author's store, so that the manager can see a record that is not
    // hers.
    const int id = addRecordWithUnit("2", 1);
    QVERIFY(id > 0);

    QVERIFY(fixture->signIn(manager));
    // She must see the record in both rows, so the refusals that follow concern changing it and
    // not finding it.
    QCOMPARE(detailOf(id).value("id").toInt(), id);
    QCOMPARE(detailOf(id).value("own").toBool(), own);
    const QMap<QString, QString> pairs{{"id", QString::number(id)}, {"name", "改"}, {"buildingNo", "1"},
                                       {"unitNo", "1"}, {"roomNo", "1"}, {"address", "路"}, {"room", "1"},
                                       {"hall", "0"}, {"huxingwei", "0"}, {"floors", "1"}, {"allfloors", "2"},
                                       {"price", "1"}, {"builtuparea", "1"}, {"fanwei", "1"},
                                       {"contacts", "[{\"level\":\"先生\",\"name\":\"甲\",\"phone\":\"13800138000\"}]"}};
    // The change is tried before the deletion, as a deleted record could not be changed in the row
    // where both are allowed.
    QCOMPARE(sessionCall(api::zb_modify, ownerdata::recordBody(pairs)).success, own);
    // Reads the name back as well: a refusal that had stored the new name all the same would be
    // caught here.
    QCOMPARE(detailOf(id).value("name").toString() == QString("改"), own);
    QCOMPARE(sessionCall(api::zb_delete, FormBody().add("id", id)).success, own);
    // The detail is empty exactly when the deletion was allowed. In the other row the record is
    // still there.
    QCOMPARE(detailOf(id).isEmpty(), own);
}

// Tests an import from both sides: a refused batch leaves neither records nor history behind, and
// an accepted one adds its rows and one history entry together.
void TestOwnerData::standinImportsOneBatchOrNothing()
{
    const int before = postsPage(FormBody().add("type", 0).add("pageindex", 1).add("pagesize", 1))
                           .value("total").toInt();
    // Both the number of records and the number of batches are noted first, since the demo company
    // starts with records and batches of its own.
    const int batches = sessionCall(api::zb_recordposts).data.toArray().size();
    const QString rows = "[{\"name\":\"A&B\",\"contacts\":\"[]\"},{\"name\":\"C\",\"contacts\":\"[]\"}]";
    // A count that differs from the rows is refused whole.
    QVERIFY(!sessionCall(api::zb_exceladd, ownerdata::importBody("x.xls", rows, 3, 0)).success);
    // The refused batch, sent with a count of 3 for 2 rows, must not appear in the history either.
    QCOMPARE(sessionCall(api::zb_recordposts).data.toArray().size(), batches);
    QVERIFY(sessionCall(api::zb_exceladd, ownerdata::importBody("x & y.xls", rows, 2, 2)).success);
    const QJsonArray history = sessionCall(api::zb_recordposts).data.toArray();
    QCOMPARE(history.size(), batches + 1);
    // The history lists the newest batch first, so the one just taken is at the front.
    const QJsonObject batch = history.first().toObject();
    QCOMPARE(batch.value("exlname").toString(), QString("x & y.xls"));
    QCOMPARE(batch.value("housecount").toInt(), 2);
    QCOMPARE(batch.value("fanwei").toInt(), 2);
    // The total grows by exactly the two rows of the accepted batch, which also shows that the
    // refused one stored none.
    QCOMPARE(postsPage(FormBody().add("type", 0).add("pageindex", 1).add("pagesize", 1)).value("total").toInt(),
             before + 2);
    // The batch's range 2 was handed on to its records. The newest record is one of them.
    QCOMPARE(detailOf(newestId()).value("fanwei").toInt(), 2);
    // The batch's range moves its records.
    QVERIFY(sessionCall(api::zb_recordmodify, ownerdata::rangeBody(RecordId::of(batch.value("id")), 1)).success);
    // The request named the batch, yet the record's range is read here: both have to change
    // together, and the next line checks the batch's own entry.
    QCOMPARE(detailOf(newestId()).value("fanwei").toInt(), 1);
    QCOMPARE(sessionCall(api::zb_recordposts).data.toArray().first().toObject().value("fanwei").toInt(), 1);
}

void TestOwnerData::standinRefusesTheLayoutsTheEntryFormRefuses_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("hall");
    QTest::addColumn<QString>("huxingwei");
    QTest::addColumn<bool>("stored");
    // One hall without a room is a layout, since one figure above 0 is enough.
    QTest::newRow("a hall alone") << "0" << "1" << "0" << true;
    QTest::newRow("no layout") << "0" << "0" << "0" << false;
    // The figures add up to 1 here and to 2 in the rows below, so a check on the sum alone would
    // let them through. Each figure has to be tested for being negative.
    QTest::newRow("negative rooms") << "-1" << "1" << "1" << false;
    QTest::newRow("negative halls") << "2" << "-1" << "1" << false;
    QTest::newRow("negative bathrooms") << "2" << "1" << "-1" << false;
}

void TestOwnerData::standinRefusesTheLayoutsTheEntryFormRefuses()
{
    QFETCH(QString, room);
    QFETCH(QString, hall);
    QFETCH(QString, huxingwei);
    QFETCH(bool, stored);
    const QMap<QString, QString> pairs{{"name", "户型"}, {"buildingNo", "1"}, {"unitNo", "1"}, {"roomNo", "1"},
                                       {"address", "路"}, {"room", room}, {"hall", hall}, {"huxingwei", huxingwei},
                                       {"floors", "1"}, {"allfloors", "2"}, {"price", "1"}, {"builtuparea", "1"},
                                       {"fanwei", "0"},
                                       {"contacts", "[{\"level\":\"先生\",\"name\":\"甲\",\"phone\":\"13800138000\"}]"}};
    // The page size of 1 keeps the reply short, as only its total is read. The same body is sent
    // before and after the entry.
    const FormBody count = FormBody().add("type", 0).add("pageindex", 1).add("pagesize", 1);
    const int before = postsPage(count).value("total").toInt();
    // Entered singly, the record is taken or refused by its layout alone; its other fields are
    // valid in every row.
    QCOMPARE(sessionCall(api::zb_singleadd, ownerdata::recordBody(pairs)).success, stored);
    QCOMPARE(postsPage(count).value("total").toInt(), before + (stored ? 1 : 0));
    // A record the form would not send is not taken in as a change either.
    const int id = addRecordWithUnit("3");
    QMap<QString, QString> changed = pairs;
    // The same figures go in again as a change to a stored record with a valid layout, so both
    // paths are held to one rule.
    changed.insert("id", QString::number(id));
    QCOMPARE(sessionCall(api::zb_modify, ownerdata::recordBody(changed)).success, stored);
    // The stored record was entered under another name, so this name can be there only if the
    // change was taken.
    QCOMPARE(detailOf(id).value("name").toString() == QString("户型"), stored);
}

void TestOwnerData::searchLoadsThePageOne()
{
    HouseBookMaterialHouseListWidget list;
    list.resize(953, 791);
    list.show();
    list.setHouseType(0);
    QTRY_VERIFY(!list.rows().isEmpty());
    auto *pager = list.findChild<ListPager *>("pageWidget");
    // The list is moved away from page one first. Only then can the search below show that it goes
    // back there.
    pager->setPageIndex(5);
    list.downloadList();
    // Waits until the request for page 5 has reached the server, so that it cannot be taken for
    // the search's own.
    QTRY_VERIFY(askedWith(fixture->server(), "zb/posts", "pageindex", "5"));
    list.findChild<QLineEdit *>("lineEdit_xiaoQu_name")->setText("翡翠湖畔");
    list.findChild<QPushButton *>("pushButton_search")->click();
    standin::Request search;
    QTRY_VERIFY(askedWith(fixture->server(), "zb/posts", "xiaoqu", "翡翠湖畔", &search));
    // A search result may have a single page, so asking for page 5 of it would bring an empty
    // table.
    QCOMPARE(search.field("pageindex"), QString("1"));
    // Page 5's rows may still be on show: the page number moves with the
    // search's own reply, once the stand-in has answered every request.
    const int searched = fixture->server().requestsTo("zb/posts").size();
    QTRY_COMPARE(fixture->server().answerCount("zb/posts"), searched);
    QTRY_COMPARE(pager->pageIndex(), 1);
    QVERIFY(!list.rows().isEmpty());
    // Clearing the fields asks nothing.
    const int asked = fixture->server().requestsTo("zb/posts").size();
    list.findChild<QPushButton *>("pushButton_clear")->click();
    QVERIFY(list.findChild<QLineEdit *>("lineEdit_xiaoQu_name")->text().isEmpty());
    // Waits until the traffic has come to rest before counting. A comparison made at once would
    // pass even if the click had started a request that was still on its way.
    QVERIFY(testwaits::settle(&fixture->server()));
    QCOMPARE(fixture->server().requestsTo("zb/posts").size(), asked);
}

// Follows a deletion from the question to the reloaded list. Nothing may be sent before the
// question is confirmed, and the row goes only with the list's next reply.
void TestOwnerData::deleteAsksThenReloads()
{
    // Set up before the page, so that the question raised by deleteHouse is collected and can be
    // answered by the test.
    ScriptedAlerts alerts;
    const int id = addRecordWithUnit("1");
    HouseBookMaterialHouseListWidget list;
    list.resize(953, 791);
    list.show();
    list.setHouseType(0);
    QTRY_VERIFY(!list.rows().isEmpty());
    // The newest record comes first, so row 0 is the one just added, and it is the one the test
    // goes on to delete.
    QCOMPARE(list.rows().first().value("id").toInt(), id);
    list.clickRowIndex(0);   // selects the row and opens its detail
    list.deleteHouse();
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    // The record's name contains an "&", which has to be escaped in the question. The angle
    // brackets around the name are optional here.
    QVERIFY(boxText(box).contains("&lt;和平 &amp; 小区&gt;") || boxText(box).contains("和平 &amp; 小区"));
    // Sends the box's confirmation signal directly in place of a click on its button.
    emit box->sureClick();
    QTRY_COMPARE(fixture->server().requestsTo("zb/delete").size(), 1);
    QCOMPARE(fixture->server().requestsTo("zb/delete").first().field("id"), QString::number(id));
    // The list may be empty for a moment while it reloads, so an empty list counts as well as one
    // that starts with another record.
    QTRY_VERIFY(list.rows().isEmpty() || list.rows().first().value("id").toInt() != id);
}

void TestOwnerData::deletingTheLastRowOfTheLastPageShowsThePageBefore()
{
    ScriptedAlerts alerts;
    // 21 records of one estate: two pages of 20.
    QJsonArray rows;
    // Rooms 101 to 121. The estate name belongs to this test, so a search for it finds these 21
    // records and leaves the demo's out.
    for (int i = 0; i < 21; ++i)
        rows.append(QJsonObject{{"name", "末页小区"}, {"buildingNo", "1"}, {"unitNo", "1"},
                                {"roomNo", QString::number(101 + i)}, {"address", "路"}, {"room", 2}, {"hall", 1},
                                {"huxingwei", 1}, {"floors", 1}, {"allfloors", 6}, {"builtuparea", 90}, {"price", 100},
                                {"contacts", "[{\"level\":\"先生\",\"name\":\"甲\",\"phone\":\"13800138000\"}]"}});
    const QString json = QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
    QVERIFY(sessionCall(api::zb_exceladd, ownerdata::importBody("末页.xls", json, 21, 0)).success);
    HouseBookMaterialHouseListWidget list;
    list.resize(953, 791);
    list.show();
    auto *pager = list.findChild<ListPager *>();
    QVERIFY(pager);
    // The page size is set before the first load. With another size the 21 records would not leave
    // exactly one for the second page.
    pager->setPageSize(20);
    list.setHouseType(0);
    QTRY_VERIFY(!list.rows().isEmpty());
    list.findChild<QLineEdit *>("lineEdit_xiaoQu_name")->setText("末页小区");
    list.findChild<QPushButton *>("pushButton_search")->click();
    // Waits for the search's total before turning the page, because the next page has to be
    // counted from the 21 results and not from the full list loaded before.
    QTRY_COMPARE(pager->totalCount(), 21);
    QTRY_COMPARE(list.rows().size(), 20);
    pager->nextPage();
    QTRY_COMPARE(list.rows().size(), 1);
    QCOMPARE(pager->pageIndex(), 2);
    // On page 2 this is the only row, so deleting it empties the page.
    list.clickRowIndex(0);
    list.deleteHouse();
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    emit box->sureClick();
    QTRY_COMPARE(fixture->server().requestsTo("zb/delete").size(), 1);
    // The page the deletion emptied no longer exists: its records move to view
    // on the page before, not an empty table under "共1页".
    QTRY_COMPARE(pager->totalCount(), 20);
    // The 20 rows and the page number 1 have to agree: the list must have loaded page 1, not just
    // changed its number.
    QTRY_COMPARE(list.rows().size(), 20);
    QCOMPARE(pager->pageIndex(), 1);
}

void TestOwnerData::entryChecksRunInOrder_data()
{
    // Edits are written as "object=text" and applied in order over a form that is otherwise valid,
    // so each warning can only come from what its row names.
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("warning");
    // The field the keyboard is in once the warning closes.
    QTest::addColumn<QString>("field");
    // Each row fills the form but for the named edits ("object=text").
    QTest::newRow("name") << QStringList{"lineEdit_name="} << "请填写小区名" << "lineEdit_name";
    // Two fields are empty here, and the warning names the building: the checks stop at the first
    // fault in their order.
    QTest::newRow("building before room") << QStringList{"lineEdit_louDong=", "roomNolineEdit="} << "请填写楼栋号"
                                          << "lineEdit_louDong";
    QTest::newRow("room of blanks") << QStringList{"roomNolineEdit=   "} << "请填写房号" << "roomNolineEdit";
    QTest::newRow("address") << QStringList{"adresslineEdit="} << "请填写地址" << "adresslineEdit";
    // All three figures have to be 0 or empty for this warning. An empty field counts as 0, and
    // the keyboard goes to the first of the three.
    QTest::newRow("layout") << QStringList{"lineEdit_room=0", "lineEdit_hall=", "lineEdit_huxingwei=0"} << "请填写户型"
                            << "lineEdit_room";
    QTest::newRow("floor") << QStringList{"floorslineEdit=0"} << "请填写所在楼层" << "floorslineEdit";
    // The filled form has floor 5, and the emptied total counts as lower than that. The keyboard
    // goes to the floor, not to the field that was emptied.
    QTest::newRow("floor above total") << QStringList{"allfloorslineEdit="} << "所在楼层不能大于总楼层"
                                       << "floorslineEdit";
    // "0.0" is text but no price: the check goes by the value, not by whether the field is empty.
    QTest::newRow("price") << QStringList{"priceLineEdit=0.0"} << "请填写价格" << "priceLineEdit";
    QTest::newRow("area") << QStringList{"builtupareaLineEdit="} << "请填写面积" << "builtupareaLineEdit";
    QTest::newRow("phone of ten") << QStringList{"tellineEdit=1380013800"} << "请填写完整且正确的联系人信息"
                                  << "tellineEdit";
    // Eleven digits, the right length, but it begins with 2: length alone does not make a valid
    // number.
    QTest::newRow("phone not a mobile number") << QStringList{"tellineEdit=23800138000"}
                                               << "请填写完整且正确的联系人信息" << "tellineEdit";
    QTest::newRow("contact name") << QStringList{"contactsLineEdit="} << "请填写完整且正确的联系人信息"
                                  << "contactsLineEdit";
}

void TestOwnerData::entryChecksRunInOrder()
{
    QFETCH(QStringList, edits);
    QFETCH(QString, warning);
    ScriptedAlerts alerts;
    HouseBookAddSaleMaterialHouseWidget form;
    // Values that pass every check. Both the room and the hall are 0, so the single bathroom is
    // what makes the layout valid; the "layout" row sets it to 0 to break that.
    const QList<QPair<QString, QString>> good{{"lineEdit_name", "阳光"},     {"lineEdit_louDong", "3"},
                                              {"roomNolineEdit", "1201"},   {"adresslineEdit", "路1号"},
                                              {"lineEdit_room", "0"},       {"lineEdit_hall", "0"},
                                              {"lineEdit_huxingwei", "1"},  {"floorslineEdit", "5"},
                                              {"allfloorslineEdit", "6"},   {"priceLineEdit", "85.5"},
                                              {"builtupareaLineEdit", "90"}, {"contactsLineEdit", "张三"},
                                              {"tellineEdit", "13800138000"}};
    for (const auto &pair : good)
        form.findChild<QLineEdit *>(pair.first)->setText(pair.second);
    // The edits come after the valid values and replace them. The text before the first "=" is the
    // object's name, the rest its value, so "lineEdit_name=" empties the field.
    for (const QString &edit : edits)
        form.findChild<QLineEdit *>(edit.section('=', 0, 0))->setText(edit.section('=', 1));
    form.submitData();
    QCOMPARE(boxText(alerts.waitForBox()), warning);
    // A refusal must leave the button usable, or the user could not send the form again after
    // correcting it.
    QVERIFY(form.findChild<QPushButton *>("submitButton")->isEnabled());
    // The checks run before anything is sent, so a refused form leaves no trace in the server's
    // log.
    QCOMPARE(fixture->server().requestsTo("zb/singleadd").size(), 0);
}

// The form refuses with the keyboard in the field it names; pressed by Space,
// 提交 neither keeps the keyboard nor drops it.
void TestOwnerData::refusedEntryFieldHasTheKeyboard()
{
    QFETCH(QStringList, edits);
    QFETCH(QString, warning);
    // From here on this name hides the field() helper above. It is the object name of the input
    // that should have the keyboard once the warning closes.
    QFETCH(QString, field);
    // Describes one refusal as a set of steps: how to open and fill the page, which button to
    // press, and what warning and focus to expect. refusedFieldHasKeyboard then carries them out.
    keyboard::RefusedRow row;
    row.open = [](QWidget *host) { return new HouseBookAddSaleMaterialHouseWidget(host); };
    // The edits are captured by value, as the function is stored in the row and called later by
    // the helper. They are applied over the same valid values as in entryChecksRunInOrder.
    row.fill = [edits](QWidget *page) {
        const QList<QPair<QString, QString>> good{{"lineEdit_name", "阳光"},     {"lineEdit_louDong", "3"},
                                                  {"roomNolineEdit", "1201"},   {"adresslineEdit", "路1号"},
                                                  {"lineEdit_room", "0"},       {"lineEdit_hall", "0"},
                                                  {"lineEdit_huxingwei", "1"},  {"floorslineEdit", "5"},
                                                  {"allfloorslineEdit", "6"},   {"priceLineEdit", "85.5"},
                                                  {"builtupareaLineEdit", "90"}, {"contactsLineEdit", "张三"},
                                                  {"tellineEdit", "13800138000"}};
        for (const auto &pair : good)
            page->findChild<QLineEdit *>(pair.first)->setText(pair.second);
        for (const QString &edit : edits)
            page->findChild<QLineEdit *>(edit.section('=', 0, 0))->setText(edit.section('=', 1));
    };
    row.button = keyboard::buttonNamed("submitButton");
    row.warning = warning;
    // The lambda keeps its own copy of the bytes. QLatin1String only points at them, so they have
    // to live as long as the lambda may be called.
    const QByteArray name = field.toLatin1();
    row.field = [name](QWidget *page) { return page->findChild<QWidget *>(QLatin1String(name)); };
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboard(row));
}

void TestOwnerData::entrySendsTypedValuesWhole()
{
    HouseBookAddSaleMaterialHouseWidget form;
    // Connected before the form is submitted, so the signal cannot be missed.
    QSignalSpy saved(&form, &HouseBookAddSaleMaterialHouseWidget::submitSuccess);
    // The odd values are deliberate: "12 01" has a blank inside that must go, and floor -1 with a
    // total of 0 is valid, since -1 is not 0 and not above the total.
    const QList<QPair<QString, QString>> values{
        {"lineEdit_name", "阳光 & 花园"}, {"lineEdit_louDong", "3"},         {"roomNolineEdit", "12 01"},
        {"adresslineEdit", marks},        {"lineEdit_room", "3"},            {"lineEdit_hall", "2"},
        {"lineEdit_huxingwei", "1"},      {"floorslineEdit", "-1"},          {"allfloorslineEdit", "0"},
        {"priceLineEdit", "12345.67"},    {"builtupareaLineEdit", "85.4568"}, {"contactsLineEdit", "张三"},
        {"tellineEdit", "13800138000"}};
    for (const auto &pair : values)
        form.findChild<QLineEdit *>(pair.first)->setText(pair.second);
    // The remark is a QTextEdit and so cannot be filled in the loop over the line edits.
    form.findChild<QTextEdit *>("remarktextEdit")->setPlainText(marks);
    form.findChild<QRadioButton *>("radioButton_self")->setChecked(true);
    // Adds a second contact to the one typed into the form's own fields; the request has to carry
    // both, in this order.
    form.addLinkPeopleView({{"name", "李四"}, {"level", "女士"}, {"phone", "13900139000"}});
    form.submitData();
    QTRY_COMPARE(saved.size(), 1);
    const standin::Request sent = fixture->server().requestsTo("zb/singleadd").first();
    QCOMPARE(field(sent, "roomNo"), QString("1201"));
    QCOMPARE(field(sent, "address"), marks);
    QCOMPARE(field(sent, "remark"), marks);
    QCOMPARE(field(sent, "price"), QString("12345.67"));
    QCOMPARE(field(sent, "builtuparea"), QString("85.4568"));
    // No unit was chosen, and the form sends that as -1, the value that titleLine shows as an
    // empty place.
    QCOMPARE(field(sent, "unitNo"), QString("-1"));
    // The choice "only myself" goes out as range 2.
    QCOMPARE(field(sent, "fanwei"), QString("2"));
    // The contacts are compared as text, so the order of the keys inside each entry counts too.
    QCOMPARE(field(sent, "contacts"), QString("[{\"level\":\"先生\",\"name\":\"张三\",\"phone\":\"13800138000\"},"
                                              "{\"level\":\"女士\",\"name\":\"李四\",\"phone\":\"13900139000\"}]"));
    // What was sent is not enough: the record is read back from the server, so that a value lost
    // between the request and the store shows up as well.
    const QJsonObject stored = detailOf(newestId());
    QCOMPARE(stored.value("name").toString(), QString("阳光 & 花园"));
    QCOMPARE(ownerdata::numberText(stored.value("price").toVariant()), QString("12345.67"));
}

// A record whose id passes an int is changed and deleted by that id: read
// as an int it would be 0, and the change or the delete would name none.
void TestOwnerData::editAndDeleteTakeTheWholeId()
{
    ScriptedAlerts alerts;
    auto &server = fixture->server();
    // A real record supplies valid fields. Only its id is replaced, because the server does not
    // hand out ids this large by itself.
    const int stored = addRecordWithUnit("1");
    QVERIFY(stored > 0);
    QJsonObject record = detailOf(stored);
    QVERIFY(!record.isEmpty());
    // 3000000000 is above 2147483647, the largest int. Stored as a qint64 it stays whole up to the
    // form.
    record.insert("id", qint64(3000000000));
    HouseBookAddSaleMaterialHouseWidget form;
    form.setModifyData(record.toVariantMap());
    form.submitData();
    // Only the request matters here. The server has no record with this id, so nothing is checked
    // about its answer.
    QTRY_COMPARE(server.requestsTo("zb/modify").size(), 1);
    QCOMPARE(field(server.requestsTo("zb/modify").first(), "id"), QString("3000000000"));

    QJsonObject row = sessionCall(api::zb_posts, FormBody().add("type", 0).add("pageindex", 1).add("pagesize", 20))
                          .data.toObject().value("data").toArray().first().toObject();
    row.insert("id", qint64(3000000000));
    // The scripted reply stands in for the real list, so that the page shows a single row, and
    // that row carries the large id.
    server.script("zb/posts", standin::Reply::envelope(200, QJsonObject{{"total", 1}, {"data", QJsonArray{row}}}));
    HouseBookMaterialHouseListWidget list;
    list.resize(953, 791);
    list.show();
    list.setHouseType(0);
    QTRY_COMPARE(list.rows().size(), 1);
    // deleteHouse works on the selected row, so row 0 is selected first.
    list.selectRangeChange(0);
    list.deleteHouse();
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    emit box->sureClick();
    QTRY_COMPARE(server.requestsTo("zb/delete").size(), 1);
    QCOMPARE(field(server.requestsTo("zb/delete").first(), "id"), QString("3000000000"));
}

void TestOwnerData::editKeepsTheRecordWhole_data()
{
    QTest::addColumn<QString>("unit");
    // Units the form's choice does not offer, a missing unit and a unit 0 are three different
    // things. Each has to come back from an untouched edit exactly as it was.
    QTest::newRow("unit beyond the list") << "25";
    QTest::newRow("no unit") << "-1";
    QTest::newRow("unit 0") << "0";
}

void TestOwnerData::editKeepsTheRecordWhole()
{
    QFETCH(QString, unit);
    const int id = addRecordWithUnit(unit);
    QVERIFY(id > 0);
    // The reference is taken from the server before any page has touched the record.
    const QJsonObject before = detailOf(id);
    HouseBookMaterialHouseDetailWidget detail;
    detail.show();
    detail.setHouseList(0, 0, idsOf({id}));
    // The form is filled from the record the detail holds, so it may be opened only once that
    // record has arrived.
    QTRY_COMPARE(detail.record().value("id").toInt(), id);
    detail.modifyHouseMaterial();
    auto *form = detail.findChild<HouseBookAddSaleMaterialHouseWidget *>();
    QVERIFY(form);
    // Nothing is edited before saving: whatever differs afterwards was changed by the form itself.
    form->submitData();
    QTRY_COMPARE(fixture->server().requestsTo("zb/modify").size(), 1);
    const standin::Request sent = fixture->server().requestsTo("zb/modify").first();
    QCOMPARE(field(sent, "id"), QString::number(id));
    QCOMPARE(field(sent, "unitNo"), unit);
    QCOMPARE(field(sent, "builtuparea"), QString("123456.5"));
    QCOMPARE(field(sent, "price"), QString("12345.67"));
    // Saved, then loaded afresh (as after a restart): nothing changed.
    QTRY_COMPARE(fixture->server().requestsTo("zb/detail").size(), 3);
    // Three zb/detail requests are logged by now: the one for "before", the page's load and its
    // reload after the save. This reads the record once more, so it has to come after that count
    // was awaited.
    QJsonObject after = detailOf(id);
    QJsonObject expected = before;
    // These three are left out of the comparison on both sides; the remaining fields must match
    // exactly.
    for (const char *volatileKey : {"time", "own", "user"}) {
        after.remove(volatileKey);
        expected.remove(volatileKey);
    }
    // Goes field by field so that a failure names the key and both values. The comparison of the
    // key lists below then finds a key that was added.
    for (const QString &key : expected.keys())
        QVERIFY2(after.value(key) == expected.value(key), qPrintable(key + after.value(key).toString() + "/" + expected.value(key).toString()));
    QCOMPARE(after.keys(), expected.keys());
}

void TestOwnerData::editLeavesChoicesTheRecordLacksEmpty()
{
    // A spreadsheet row with its district, sub-area, decoration, certificate
    // and house type cells left empty.
    const QJsonArray rows{QJsonObject{
        {"name", "空白小区"}, {"buildingNo", "3"}, {"unitNo", "1"}, {"roomNo", "1201"}, {"district", ""},
        {"area", ""}, {"address", "长江西路"}, {"room", 3}, {"hall", 2}, {"huxingwei", 1}, {"renovation", ""},
        {"floors", 12}, {"allfloors", 30}, {"builtuparea", 90}, {"price", 120}, {"property", ""}, {"housetype", ""},
        {"remark", ""}, {"contacts", "[{\"level\":\"先生\",\"name\":\"张三\",\"phone\":\"13800138000\"}]"}}};
    const QString json = QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
    QVERIFY(sessionCall(api::zb_exceladd, ownerdata::importBody("空白.xls", json, 1, 0)).success);
    const int id = newestId();
    // The company's lists as the sign-in stores them.
    BaseMessage_SqlTable base;
    // One entry per list is enough to make a wrong default visible: a combo box left on its first
    // entry would show 庐阳区 for a record without a district.
    QVERIFY(base.updateValue("area", R"([{"id":340103,"name":"庐阳区","area":[{"id":34010301,"name":"四牌楼"}]}])"));
    QVERIFY(base.updateValue("zhuangxiu", R"([{"name":"毛坯"},{"name":"精装"}])"));
    QVERIFY(base.updateValue("housetype", R"([{"name":"住宅"},{"name":"公寓"}])"));
    // This list is stored as text with commas, the others as JSON arrays.
    QVERIFY(base.updateValue("property2", "满五唯一,满两年"));
    HouseBookMaterialHouseDetailWidget detail;
    detail.show();
    detail.setHouseList(0, 0, idsOf({id}));
    QTRY_COMPARE(detail.record().value("id").toInt(), id);
    detail.modifyHouseMaterial();
    auto *form = detail.findChild<HouseBookAddSaleMaterialHouseWidget *>();
    QVERIFY(form);
    // Each choice has dictionary entries that an untouched save could pick up.
    for (const char *name : {"comboBox_quYu", "comboBox_pianQu", "comboBox_zhuangXiu", "comboBox_ChanZhen",
                             "comboBox_houseType"}) {
        auto *combo = form->findChild<QComboBox *>(name);
        // An empty list would make the next check pass for the wrong reason, so each combo box
        // must have something to choose from.
        QVERIFY2(combo && combo->count() > 0, name);
        QVERIFY2(combo->currentText().isEmpty(), name);
    }
    form->submitData();
    QTRY_COMPARE(fixture->server().requestsTo("zb/modify").size(), 1);
    const standin::Request sent = fixture->server().requestsTo("zb/modify").first();
    // The request spells this key "houseType", while the stored record read below has "housetype".
    // Both are checked under their own name.
    for (const char *key : {"district", "area", "renovation", "property", "houseType"})
        QVERIFY2(field(sent, key).isEmpty(), qPrintable(QString::fromLatin1(key) + "=" + field(sent, key)));
    const QJsonObject after = detailOf(id);
    for (const char *key : {"district", "area", "renovation", "property", "housetype"})
        QVERIFY2(after.value(QLatin1String(key)).toString().isEmpty(), key);
}

// The owner-data detail as its list opens it: from its tab 跟进记录 Tab goes
// as the page is read, the tag chips, 添加 beside them, the text box and 跟进.
void TestOwnerData::detailTabsInReadingOrder()
{
    const int id = addRecordWithUnit("1");
    HouseBookMaterialHouseListWidget list;
    list.resize(953, 791);
    list.show();
    list.setHouseType(0);
    QTRY_VERIFY(!list.rows().isEmpty());
    list.clickRowIndex(0);
    // A QPointer, because the test does not own the detail that the list opened: if it is
    // destroyed meanwhile, the pointer turns null instead of dangling.
    QPointer<HouseBookMaterialHouseDetailWidget> detail = list.lastDetail();
    QVERIFY(detail);
    QTRY_COMPARE(detail->record().value("id").toInt(), id);
    // The chips come with the server's replies, so the traffic has to end, and the pending events
    // be handled, before the Tab order is read.
    QVERIFY(testwaits::settle(&fixture->server()));
    QCoreApplication::processEvents();
    QList<QWidget *> chain = keyboard::tabChainOf(detail->window());
    auto *tab = detail->findChild<QWidget *>("btn_1");
    QVERIFY(chain.contains(tab));
    // The chain is a ring with no fixed start, so it is turned to begin at the tab: a, tab, b
    // becomes tab, b, a.
    chain = chain.mid(chain.indexOf(tab)) + chain.mid(0, chain.indexOf(tab));
    QList<QWidget *> expected;
    // The chips are collected by their shared object name, as their number depends on the
    // company's tags. At least one is required below, or the order would be tested without them.
    for (QWidget *stop : chain) {
        if (stop->objectName() == QLatin1String("textBtn"))
            expected << stop;
    }
    QVERIFY(!expected.isEmpty());
    for (const char *name : {"followAddButton", "followTextEdit", "followButton"})
        expected << detail->findChild<QWidget *>(name);
    QList<QWidget *> met;
    // Keeps only the expected stops, in the order Tab meets them. Other stops may lie between them
    // without failing the test.
    for (QWidget *stop : chain) {
        if (expected.contains(stop))
            met << stop;
    }
    QCOMPARE(met, expected);
}

void TestOwnerData::editShowsOnTheListRow()
{
    const int id = addRecordWithUnit("1");
    HouseBookMaterialHouseListWidget list;
    list.resize(953, 791);
    list.show();
    list.setHouseType(0);
    QTRY_VERIFY(!list.rows().isEmpty());
    // The record under test has to be row 0, since that row is clicked, edited and compared below.
    QCOMPARE(list.rows().first().value("id").toInt(), id);
    list.clickRowIndex(0);
    QPointer<HouseBookMaterialHouseDetailWidget> detail = list.lastDetail();
    QVERIFY(detail);
    QTRY_COMPARE(detail->record().value("id").toInt(), id);
    detail->modifyHouseMaterial();
    auto *form = detail->findChild<HouseBookAddSaleMaterialHouseWidget *>();
    QVERIFY(form);
    form->findChild<QLineEdit *>("lineEdit_name")->setText("改过的小区");
    form->submitData();
    QTRY_COMPARE(fixture->server().requestsTo("zb/modify").size(), 1);
    // The detail shows the saved record again, and the page behind it the
    // changed row, still on its page and with its row selected.
    QTRY_COMPARE(detail->record().value("name").toString(), QString("改过的小区"));
    QTRY_COMPARE(list.rows().first().value("name").toString(), QString("改过的小区"));
    // The same record in the same place: the row was updated where it stood and not moved or
    // replaced.
    QCOMPARE(list.rows().first().value("id").toInt(), id);
    // Reloading a table can drop its selection. Without it the user would lose sight of the row
    // whose detail is open.
    QVERIFY(list.findChild<QTableWidget *>("tableWidget")->selectionModel()->isRowSelected(0, QModelIndex()));
}

void TestOwnerData::detailKeepsContactsWholeAndTheRemarkReachable_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("one contact") << 1;
    QTest::newRow("three contacts") << 3;
}

void TestOwnerData::detailKeepsContactsWholeAndTheRemarkReachable()
{
    QFETCH(int, count);
    // These are the lines as the contact label should show them. The stored fields are cut out of
    // them below, so input and expectation cannot drift apart.
    const QStringList people{QStringLiteral("张三(先生) 13800138000"), QStringLiteral("李四(女士) 13900139000"),
                             QStringLiteral("王五(先生) 13700137000")};
    QJsonArray owners;
    for (int i = 0; i < count; ++i) {
        const QString person = people.at(i);
        // In "张三(先生) 13800138000" the name is the first two characters, the form of address the
        // two from position 3, and the phone everything from position 7.
        owners.append(QJsonObject{{"name", person.left(2)}, {"level", person.mid(3, 2)}, {"phone", person.mid(7)}});
    }
    QString remark;
    // Nine characters forty times make 360, far more than the label's three lines can hold.
    for (int i = 0; i < 40; ++i)
        remark += QStringLiteral("南北通透，采光好。");
    const QJsonArray rows{QJsonObject{
        {"name", "和平小区"}, {"buildingNo", "3"}, {"unitNo", "1"}, {"roomNo", "1201"}, {"district", "蜀山区"},
        {"area", "三里庵"}, {"address", "长江西路"}, {"room", 3}, {"hall", 2}, {"huxingwei", 1}, {"floors", 12},
        {"allfloors", 30}, {"builtuparea", 90}, {"price", 120}, {"remark", remark},
        {"contacts", QString::fromUtf8(QJsonDocument(owners).toJson(QJsonDocument::Compact))}}};
    const QString json = QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
    QVERIFY(sessionCall(api::zb_exceladd, ownerdata::importBody("测试.xls", json, 1, 0)).success);
    const int id = newestId();
    HouseBookMaterialHouseDetailWidget detail;
    // The checks below measure text against label sizes, so the page gets a fixed size and is
    // waited for until it is on screen.
    detail.resize(850, 650);
    detail.show();
    QVERIFY(QTest::qWaitForWindowExposed(&detail));
    detail.setHouseList(0, 0, idsOf({id}));
    QTRY_COMPARE(detail.record().value("id").toInt(), id);
    // Each contact on one line, the phone beside the name, all inside the contact row.
    auto *contacts = detail.findChild<QLabel *>("contactLabel");
    const QString lines = people.mid(0, count).join(QLatin1Char('\n'));
    QCOMPARE(contacts->text(), lines);
    const QFontMetrics metrics(contacts->font());
    // The height with word wrap must equal the height with line breaks only. A greater height
    // would mean that a contact was wrapped, with the phone on a line of its own.
    QTRY_COMPARE(metrics.boundingRect(contacts->contentsRect(), Qt::TextWordWrap, lines).height(),
                 metrics.boundingRect(contacts->contentsRect(), 0, lines).height());
    // The lines must also fit the label's height, or the last of three contacts would be cut off.
    QVERIFY(metrics.boundingRect(contacts->contentsRect(), 0, lines).height() <= contacts->height());
    // A remark longer than its three lines ends in an ellipsis; the whole of it is the tooltip.
    auto *remarkLabel = detail.findChild<QLabel *>("remarkLabel");
    QTRY_COMPARE(shownAs(remarkLabel->toolTip()), remark);
    QVERIFY(remarkLabel->text().endsWith(QChar(0x2026)));
    // Without the ellipsis at its end, the text has to be the unchanged beginning of the remark.
    QVERIFY(remark.startsWith(remarkLabel->text().chopped(1)));
    // The shortened text, wrapped to the label's width, has to fit in its height, so the ellipsis
    // itself is visible.
    QVERIFY(QFontMetrics(remarkLabel->font())
                .boundingRect(remarkLabel->contentsRect(), Qt::TextWordWrap, remarkLabel->text())
                .height()
            <= remarkLabel->height());
}

void TestOwnerData::detailShowsUnitRangeAndRights()
{
    ScriptedAlerts alerts;
    int opened = 0;
    ListingFormRequest asked;
    // Takes the place of the house book's entry form: it notes the request and how often it was
    // asked, and opens no window. The locals are captured by reference, which is why cleanup
    // removes the opener.
    setListingFormOpener([&](QWidget *, const ListingFormRequest &request, std::function<void(RecordId)>) -> QWidget * {
        asked = request;
        ++opened;
        return nullptr;
    });
    const int id = addRecordWithUnit("-1");
    // The record was imported as a batch of its own, so the newest history entry is its batch, and
    // setting that to 1 makes the record visible to the store.
    QVERIFY(sessionCall(api::zb_recordmodify, ownerdata::rangeBody(
                                                  RecordId::of(sessionCall(api::zb_recordposts).data.toArray().first().toObject()
                                                      .value("id")), 1)).success);
    HouseBookMaterialHouseDetailWidget detail;
    detail.show();
    detail.setHouseList(0, 0, idsOf({id}));
    QTRY_COMPARE(detail.record().value("id").toInt(), id);
    // The unit of -1 leaves its place empty between the dashes, as in textsOfRecords, and the "&"
    // of the name is shown as typed.
    QCOMPARE(detail.findChild<QLabel *>("nameLabel")->text(), QString("和平 & 小区3--1201"));
    QCOMPARE(detail.findChild<OmitLabel *>("contentLabel_5")->fullText(), QString("面积：123456.5平"));
    QCOMPARE(detail.findChild<OmitLabel *>("contentLabel_7")->fullText(), QString("价格：12345.67万"));
    QCOMPARE(detail.findChild<OmitLabel *>("contentLabel_10")->fullText(), QString("查看范围：所在门店"));
    QCOMPARE(detail.findChild<QLabel *>("contactLabel")->text(),
             QString("张三(先生) 13800138000\n李四(女士) 13900139000"));
    QVERIFY(!detail.findChild<QPushButton *>("pushButton_edit")->isHidden());
    {
        // The map opens in a window of its own, closed as the user closes it.
        WindowCloser closer;
        closer.alsoClose<MyWebWidget>();
        detail.houseMapShow();
        QTRY_COMPARE(closer.count("MyWebWidget"), 1);
    }
    // The address is parsed back into its query to see that the place name survived the encoding,
    // marks included.
    const QUrlQuery map(QUrl(detail.lastMapAddress()).query());
    QVERIFY(detail.lastMapAddress().startsWith(pageRootUrl));
    // The place searched on the map is made up of district, sub-area, address and estate name,
    // joined without separators.
    QCOMPARE(map.queryItemValue("name", QUrl::FullyDecoded), QString("蜀山区三里庵") + marks + "和平 & 小区");
    detail.findChild<QPushButton *>("pushButton_save")->click();
    QCOMPARE(opened, 1);
    // The copy takes the figures as the detail shows them, with their decimals and without an
    // exponent.
    QCOMPARE(asked.record.value("price").toString(), QString("12345.67"));
    QCOMPARE(asked.record.value("builtuparea").toString(), QString("123456.5"));
    QVERIFY(asked.record.value("contacts").toString().contains("13900139000"));
    // Back to the whole company, so that an agent of any store sees it.
    QVERIFY(sessionCall(api::zb_recordmodify, ownerdata::rangeBody(
                                                  RecordId::of(sessionCall(api::zb_recordposts).data.toArray().first().toObject()
                                                      .value("id")), 0)).success);

    // An agent without item 7 on another's record: no edit, no copy.
    const QString agent = fixture->agent().value("phone").toString();
    QVERIFY(fixture->signIn(agent));
    fixture->setUser(agent, false, {});
    // The manager flag is a global apart from the fixture's user, so both have to be changed for
    // the page to see an agent without rights. init sets it back for the next test.
    isManager = false;
    HouseBookMaterialHouseDetailWidget other;
    other.show();
    other.setHouseList(0, 0, idsOf({id}));
    QTRY_COMPARE(other.record().value("id").toInt(), id);
    QVERIFY(other.findChild<QPushButton *>("pushButton_edit")->isHidden());
    // Called directly, past the hidden button: the method has to refuse by itself, and the next
    // line checks that no form was opened.
    other.modifyHouseMaterial();
    QVERIFY(!other.findChild<HouseBookAddSaleMaterialHouseWidget *>());
    other.findChild<QPushButton *>("pushButton_save")->click();
    // Both refused steps, the edit and the copy, bring up a box, so the one about the copy is the
    // last.
    QTRY_VERIFY(alerts.shown.size() >= 2);
    QCOMPARE(boxText(alerts.shown.last()), QString("您当前职位不支持录入新房源权限！"));
    // Still the single opening from the manager's part: the agent's click did not reach the entry
    // form.
    QCOMPARE(opened, 1);
}

// A step whose record did not come moved the list's row all the same: the
// list then marked a record the detail did not show.
void TestOwnerData::failedStepKeepsTheRowShown()
{
    ScriptedAlerts alerts;
    QList<qint64> ids;
    for (const char *unit : {"1", "2", "3"})
        ids << addRecordWithUnit(QLatin1String(unit));
    // addRecordWithUnit gives 0 when it fails, so this makes sure that all three records exist
    // before the detail steps through them.
    QVERIFY(!ids.contains(0));
    HouseBookMaterialHouseDetailWidget detail;
    detail.show();
    // Watches the signal that carries the row to the list. It is connected before the first load
    // so that its last entry is always the latest row.
    QSignalSpy rows(&detail, &HouseBookMaterialHouseDetailWidget::rowChange);
    detail.setHouseList(0, 0, [&ids] { RecordIds all; for (const qint64 id : ids) all << idOf(id); return all; }());
    QTRY_COMPARE(detail.record().value("id").toInt(), ids.at(0));
    detail.nextPage();
    QTRY_COMPARE(detail.record().value("id").toInt(), ids.at(1));
    QCOMPARE(rows.last().first().toInt(), 1);

    // The number of answers is taken before the step, so the wait below is for the failed reply
    // itself and not for an earlier one.
    const int asked = fixture->server().answerCount("zb/detail");
    fixture->server().script("zb/detail", standin::Reply::raw(500, "down"));
    detail.nextPage();
    QTRY_COMPARE(fixture->server().answerCount("zb/detail"), asked + 1);
    QVERIFY(alerts.waitForBox(0));
    // The scripted failure has to go before the next step, which needs the real record.
    fixture->server().clearScripts();
    // No further row was reported: the last one is still 1, the row of the record on show.
    QCOMPARE(rows.last().first().toInt(), 1);
    QCOMPARE(detail.record().value("id").toInt(), ids.at(1));

    // The next step counts from the record shown.
    detail.nextPage();
    // Had the failed step moved the position to 2, this step would have gone past the third
    // record. Counted from 1, it arrives there.
    QTRY_COMPARE(detail.record().value("id").toInt(), ids.at(2));
    QCOMPARE(rows.last().first().toInt(), 2);
}

void TestOwnerData::templateAddressWithoutAPlaceIsRefused_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("local file") << "file:///etc/passwd";
    QTest::newRow("web scheme without a host") << "https://";
    // With three slashes the host is empty and the rest is only a path, so the address looks
    // complete but names no server.
    QTest::newRow("path without a host") << "http:///files/zbmodel.xls";
}

// A configured template address that names no web server went nowhere
// without a word; it is told as invalid.
void TestOwnerData::templateAddressWithoutAPlaceIsRefused()
{
    QFETCH(QString, address);
    ScriptedAlerts alerts;
    writeConfig(QStringLiteral("ownerdata_model_url"), address);
    {
        // Catches what would otherwise go to a program of the desktop, "file" included, so that an
        // address let through by mistake opens nothing on the machine running the test.
        NoDesktopProgram noBrowser({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file")});
        ImportMaterialHouseWidget page;
        page.downloadModelExcel(QStringLiteral("#"));
    }
    // Removed before the comparison: a failing QCOMPARE leaves the function at once, and the
    // address would then stay in the configuration for later tests.
    removeConfig(QStringLiteral("ownerdata_model_url"));
    QCOMPARE(boxText(alerts.waitForBox()), QStringLiteral("模板下载地址无效！"));
}

void TestOwnerData::importPostsOneBatchWithRangeAndNamesTextUnits()
{
    ImportMaterialHouseWidget page;
    page.show();
    QSignalSpy imported(&page, &ImportMaterialHouseWidget::importHouseSuccess);
    // The history shown on opening is waited for first, so that its reply cannot get mixed up with
    // the import.
    QTRY_VERIFY(!page.batches().isEmpty());
    page.setFilePath(ownersXls);
    // The store's button stands for range 1, which the request has to carry.
    page.findChild<QRadioButton *>("radioButton_store")->setChecked(true);
    page.findChild<QPushButton *>("pushButton_import")->click();
    QTRY_COMPARE(imported.size(), 1);
    const QList<standin::Request> sent = fixture->server().requestsTo("zb/exceladd");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(field(sent.first(), "housecount"), QString("5"));
    // The import spells its range "fangwei", unlike the other requests and the records, which say
    // "fanwei".
    QCOMPARE(field(sent.first(), "fangwei"), QString("1"));
    QCOMPARE(field(sent.first(), "exlname"), QString("owners.xls"));
    // The rows travel as JSON text in a single field. Parsing it back shows whether the marks in
    // the cells have broken it.
    const QJsonArray rows = QJsonDocument::fromJson(field(sent.first(), "data").toUtf8()).array();
    QCOMPARE(rows.size(), 5);
    // The cell with "&" and the price arrive whole.
    QCOMPARE(rows.at(0).toObject().value("remark").toString(), QString("备注 & = + % #"));
    QCOMPARE(rows.at(0).toObject().value("price").toDouble(), 12345.67);
    // The unit "3A" goes as 0, and the page names its row.
    auto *tip = page.findChild<QLabel *>("label_tip");
    QVERIFY(tip->isVisible());
    // The tip counts as the spreadsheet does, so the user finds the cell under the row number it
    // names.
    QVERIFY(tip->text().contains("第7行"));
    QCOMPARE(page.importNote(), tip->text());
    // The server took all five rows as one batch: the row with the text unit was not left out.
    QCOMPARE(sessionCall(api::zb_recordposts).data.toArray().first().toObject().value("housecount").toInt(), 5);
}

void TestOwnerData::importedBatchShowsInTheHistory()
{
    ImportMaterialHouseWidget page;
    page.show();
    QSignalSpy imported(&page, &ImportMaterialHouseWidget::importHouseSuccess);
    QTRY_VERIFY(!page.batches().isEmpty());
    const int before = page.batches().size();
    page.setFilePath(ownersXls);
    page.findChild<QRadioButton *>("radioButton_self")->setChecked(true);
    page.findChild<QPushButton *>("pushButton_import")->click();
    // Reading the workbook and the round trip to the server may outlast the usual five seconds, so
    // these waits get 20.
    QTRY_COMPARE_WITH_TIMEOUT(imported.size(), 1, 20000);
    // The history tab lists the batch just taken, newest first, with its range.
    QTRY_COMPARE_WITH_TIMEOUT(page.batches().size(), before + 1, 20000);
    QCOMPARE(page.batches().first().value("exlname").toString(), QString("owners.xls"));
    // The button for "only myself" gives range 2, and the history entry has to show the same.
    QCOMPARE(page.batches().first().value("fanwei").toInt(), 2);
    // The widgets must follow the data: one row for each batch listed, with none left over from
    // the list before.
    QTRY_COMPARE(page.findChildren<ImportMaterialHouseHistoryListView *>().size(), before + 1);
}

void TestOwnerData::longImportTipIsShownWhole()
{
    ImportMaterialHouseWidget page;
    page.resize(572, 515);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QStringList cells;
    // Rows 4 to 13 make ten cells, a list long enough to need several lines.
    for (int row = 4; row < 14; ++row)
        cells << QString("第%1行P列（价格）").arg(row);
    // The reason names ten cells: several lines at the pop-up's width.
    page.getExcelDataError(cells.join("、") + "等12处不是录入时能填写的数字（不能为负，最多6位整数），这些行未导入。");
    auto *tip = page.findChild<QLabel *>("label_tip");
    QTRY_VERIFY(tip->isVisible());
    // heightForWidth is what the wrapped text needs at the label's present width. A lower label
    // would cut off its last lines.
    QTRY_VERIFY(tip->height() >= tip->heightForWidth(tip->width()));
    // Makes sure that the text really wraps. If it fitted on one line, the check above would hold
    // without testing anything.
    QVERIFY(tip->heightForWidth(tip->width()) > 40);
}

void TestOwnerData::importOfHeadingsOnlyPostsNothing()
{
    ScriptedAlerts alerts;
    ImportMaterialHouseWidget page;
    page.show();
    QSignalSpy imported(&page, &ImportMaterialHouseWidget::importHouseSuccess);
    // The first click comes before a file is chosen and must end in a warning.
    page.findChild<QPushButton *>("pushButton_import")->click();
    QCOMPARE(boxText(alerts.waitForBox()), QString("请选择要导入的excel表文件！"));
    page.setFilePath(headingsXls);
    page.findChild<QPushButton *>("pushButton_import")->click();
    auto *tip = page.findChild<QLabel *>("label_tip");
    QTRY_VERIFY(tip->isVisible());
    QTRY_COMPARE(tip->text(), QString("Excel没有数据，请填充数据至Excel表中！"));
    // The run has ended: the button answers again.
    QTRY_VERIFY(page.findChildren<QThread *>().isEmpty());
    // Counted only after the page's threads have gone, so a request made late in the run would be
    // included.
    QCOMPARE(fixture->server().requestsTo("zb/exceladd").size(), 0);
    QCOMPARE(imported.size(), 0);
    // The chosen file stays, so the user can fill in the workbook and press the button again.
    QCOMPARE(page.filePath(), headingsXls);
}

// The history row of the page's first batch, found by its text.
ImportMaterialHouseHistoryListView *rowOfFirstBatch(const ImportMaterialHouseWidget &page)
{
    // findChildren does not promise the order of the history, so the row is matched by the text
    // its batch must show. Without a match the result is null, which callers check.
    for (auto *row : page.findChildren<ImportMaterialHouseHistoryListView *>()) {
        if (row->text() == ownerdata::batchText(page.batches().first()))
            return row;
    }
    return nullptr;
}

void TestOwnerData::historyRowsChangeTheirRange()
{
    ImportMaterialHouseWidget page;
    page.show();
    QTRY_COMPARE(page.batches().size(), 2);
    const QList<ImportMaterialHouseHistoryListView *> rows = page.findChildren<ImportMaterialHouseHistoryListView *>();
    QCOMPARE(rows.size(), 2);
    const int id = page.batches().first().value("id").toInt();
    ImportMaterialHouseHistoryListView *first = rowOfFirstBatch(page);
    QVERIFY(first);
    QCOMPARE(first->range(), page.batches().first().value("fanwei").toInt());
    auto *combo = first->findChild<QComboBox *>("comboBox_fanwei");
    QCOMPARE(combo->count(), 3);
    // Setting the index in code does not emit activated, which a QComboBox sends only on the
    // user's choice. The signal is therefore emitted by hand on the next line.
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    QTRY_COMPARE(fixture->server().requestsTo("zb/recordmodify").size(), 1);
    const standin::Request sent = fixture->server().requestsTo("zb/recordmodify").first();
    QCOMPARE(field(sent, "id"), QString::number(id));
    // The position in the combo box is the range itself: the third entry, index 2, goes out as 2.
    QCOMPARE(field(sent, "fanwei"), QString("2"));
    // Asks the server afresh: the change has to be stored there and not merely shown in the row.
    QTRY_COMPARE(sessionCall(api::zb_recordposts).data.toArray().first().toObject().value("fanwei").toInt(), 2);
}

// A batch past an int changes its own range, by the id as a number or as
// its text; a history naming a batch of no id is refused and what was shown
// stays, never a change of batch 0.
void TestOwnerData::historyBatchesPastAnIntChangeWhole()
{
    const auto batch = [](const QJsonValue &id, const char *name) {
        return QJsonObject{{"id", id}, {"time", "2024-05-30 10:00"}, {"exlname", name}, {"housecount", 3}, {"fanwei", 0}};
    };
    // The first batch has its id as a number, the second as text. Both lie above the largest int,
    // and they differ only in the last digit, so a rounded id would show.
    fixture->server().script("zb/recordposts",
                             standin::Reply::envelope(200, QJsonArray{batch(3000000001.0, "a.xls"), batch("3000000002", "b.xls")}));
    ImportMaterialHouseWidget page;
    page.show();
    QTRY_COMPARE(page.batches().size(), 2);
    const QList<ImportMaterialHouseHistoryListView *> rows = page.findChildren<ImportMaterialHouseHistoryListView *>();
    QCOMPARE(rows.size(), 2);
    QStringList sent;
    for (ImportMaterialHouseHistoryListView *row : rows) {
        // The log is emptied for each row, so that one request is expected each time and the first
        // one logged belongs to this row.
        fixture->server().clearLog();
        auto *combo = row->findChild<QComboBox *>("comboBox_fanwei");
        combo->setCurrentIndex(2);
        emit combo->activated(2);
        QTRY_COMPARE(fixture->server().requestsTo("zb/recordmodify").size(), 1);
        sent << field(fixture->server().requestsTo("zb/recordmodify").first(), "id");
    }
    // The order of the rows is not fixed, so the ids are sorted before they are compared.
    sent.sort();
    QCOMPARE(sent, QStringList({"3000000001", "3000000002"}));

    // Four ways of having no usable id: zero, negative, a fraction and no id at all.
    for (const QJsonValue &none : {QJsonValue(0), QJsonValue(-5), QJsonValue(12.5), QJsonValue(QJsonValue::Undefined)}) {
        QJsonObject named = batch(none, "c.xls");
        // For the last case the key itself is taken out, so the reply really has no "id".
        if (none.isUndefined())
            named.remove("id");
        fixture->server().script("zb/recordposts", standin::Reply::envelope(200, QJsonArray{named}));
        // Tips of an earlier round are deleted first. Otherwise the wait below could be satisfied
        // by one of them.
        qDeleteAll(page.findChildren<Tip *>());
        page.downloadHistory();
        QTRY_VERIFY(!page.findChildren<Tip *>().isEmpty());
        QCOMPARE(page.findChildren<Tip *>().first()->text(), replyshape::wrongShapeText());
        // The two batches of the first reply are still there, in the data and as widgets: a
        // refused reply must not clear what was shown.
        QCOMPARE(page.batches().size(), 2);
        QCOMPARE(page.findChildren<ImportMaterialHouseHistoryListView *>().size(), 2);
    }
}

void TestOwnerData::historyRowPickedTwiceEndsAtTheLastPick()
{
    ImportMaterialHouseWidget page;
    page.show();
    QTRY_COMPARE(page.batches().size(), 2);
    const int id = page.batches().first().value("id").toInt();
    ImportMaterialHouseHistoryListView *first = rowOfFirstBatch(page);
    QVERIFY(first);
    auto *combo = first->findChild<QComboBox *>("comboBox_fanwei");
    // The second pick comes while the first change is still on its way.
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    // Both picks are sent. The second is neither dropped nor merged with the first while that one
    // is still under way.
    QTRY_COMPARE(fixture->server().requestsTo("zb/recordmodify").size(), 2);
    // The two changes may arrive in either order: the second pick is the one
    // asking for the first range.
    standin::Request last;
    QVERIFY(askedWith(fixture->server(), "zb/recordmodify", "fanwei", "1", &last));
    QCOMPARE(field(last, "id"), QString::number(id));
    QCOMPARE(field(last, "fanwei"), QString("1"));
    // Whichever change is answered first, the server has to end with range 1, the user's last
    // pick.
    QTRY_COMPARE(sessionCall(api::zb_recordposts).data.toArray().first().toObject().value("fanwei").toInt(), 1);
    // The row itself must agree with the server: a late reply to the first pick must not set it
    // back to 2.
    QCOMPARE(first->range(), 1);
}

void TestOwnerData::historyRowsShowTheirRange_data()
{
    QTest::addColumn<QJsonValue>("reply");
    QTest::addColumn<QStringList>("rows");
    const auto batch = [](int id, int fanwei) {
        return QJsonObject{{"id", id}, {"exlname", QString("b%1.xls").arg(id)}, {"housecount", 3}, {"time", "t"},
                           {"fanwei", fanwei}};
    };
    // One batch for each known range: 2, 1 and 0 read as 仅自己, 所在门店 and 全公司.
    QTest::newRow("ranges") << QJsonValue(QJsonArray{batch(1, 2), batch(2, 1), batch(3, 0)})
                            << QStringList{"仅自己", "所在门店", "全公司"};
    // 7 is no known range and falls back to the whole company, as rangeText does.
    QTest::newRow("unknown range") << QJsonValue(QJsonArray{batch(4, 7)}) << QStringList{"全公司"};
    // The 5 is no record. It is passed over, and the batch after it is still listed.
    QTest::newRow("non-object skipped") << QJsonValue(QJsonArray{5, batch(6, 1)}) << QStringList{"所在门店"};
    // A record where the list belongs is no history: the batches shown stay.
    QTest::newRow("object reply") << QJsonValue(batch(7, 1)) << QStringList{"kept"};
}

void TestOwnerData::historyRowsShowTheirRange()
{
    QFETCH(QJsonValue, reply);
    QFETCH(QStringList, rows);
    ImportMaterialHouseWidget page;
    QTRY_COMPARE(page.batches().size(), 2);   // the demo's, first
    // The reply is handed straight to the page, past the server, so that any JSON value can be
    // tried.
    page.dealHistoryListData(reply);
    // Widgets given up with deleteLater remain children of the page until this event is handled.
    // Without this line the old rows could be counted along with the new ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // "kept" is no row text but a mark for the case in which the demo's two batches must remain.
    if (rows == QStringList{"kept"}) {
        QCOMPARE(page.batches().size(), 2);
        QCOMPARE(page.findChildren<ImportMaterialHouseHistoryListView *>().size(), 2);
        return;
    }
    QCOMPARE(page.batches().size(), rows.size());
    QCOMPARE(page.findChildren<ImportMaterialHouseHistoryListView *>().size(), rows.size());
    QStringList shown;
    // Goes by the batches in their order and looks up each one's row by its text, so the result
    // does not depend on the order of the widgets.
    for (int i = 0; i < rows.size(); ++i) {
        for (auto *row : page.findChildren<ImportMaterialHouseHistoryListView *>()) {
            if (row->text() == ownerdata::batchText(page.batches().at(i)))
                shown << row->findChild<QComboBox *>("comboBox_fanwei")->currentText();
        }
    }
    QCOMPARE(shown, rows);
}

void TestOwnerData::quickEntryHostsTheImportPage()
{
    // Registers the market's pages, through which the dialog gets its import page without naming
    // the class itself. cleanup takes the registration back.
    registerMarketApp();
    QuickAddHouseWidget quick(nullptr, 3);
    QCOMPARE(quick.currentPageNumber(), 3);
    auto *page = quick.findChild<ImportMaterialHouseWidget *>();
    QVERIFY(page);
    QSignalSpy reported(&quick, &QuickAddHouseWidget::importMaterialSuccess);
    // Only the signal is sent, with no import behind it, so the dialog reports the plain success
    // text with no note about rows.
    emit page->importHouseSuccess();
    QCOMPARE(reported.size(), 1);
    QCOMPARE(reported.first().first().toString(), QString("导入资料盘成功！"));
    // Rows imported with a unit of 0 in place of text are named in the tip
    // that stays when the dialog closes.
    page->setFilePath(ownersXls);
    page->findChild<QPushButton *>("pushButton_import")->click();
    // The first report came from the signal sent by hand, the second from this real import.
    QTRY_COMPARE(reported.size(), 2);
    QVERIFY(reported.last().first().toString().contains("第7行的单元不是数字"));
    // The list and the entry form are the family's too.
    const MaterialPages pages = materialPages();
    // All three factories have to be set before two of them are called below.
    QVERIFY(pages.createList && pages.createEntryForm && pages.createImportPage);
    QWidget host;
    // qobject_cast gives null for a widget of another class, so this checks the type of the page
    // and not just that there is one.
    QVERIFY(qobject_cast<HouseBookMaterialHouseListWidget *>(pages.createList(&host)));
    QVERIFY(qobject_cast<HouseBookAddSaleMaterialHouseWidget *>(pages.createEntryForm(&host, {})));
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included after it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestOwnerData)
#include "tst_ownerdata.moc"
