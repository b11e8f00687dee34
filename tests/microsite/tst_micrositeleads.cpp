#include "TestSupport.h"
#include "support/TestIds.h"
#include "../estate/EstateFixture.h"
#include "RequestLog.h"
#include "../widgets/ScriptedAlerts.h"
#include "DemoStandin.h"
#include "widgets/popups/CommonAddWidget.h"
#include "microsite/MicroSiteKit.h"

#include "microsite/MicroSiteApp.h"
#include "microsite/home/MicroWebsiteStackWidget.h"
#include "microsite/leads/HouseManagerSaleOrRentListWidget.h"
#include "microsite/leads/MicroWebSiteLeadList_Models.h"
#include "microsite/leads/MicroWebsiteSaleOrRentWidget.h"
#include "microsite/leads/MicroWebsiteSeekSaleOrRentWidget.h"
#include "microsite/leads/NewHouseLeadLists.h"
#include "microsite/leads/NewHouseProductCouponSetWidget.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/keyboard/KeyboardKeeper.h"

#include "apphost/CustomerOpeners.h"
#include "apphost/ListingForms.h"
#include "apphost/SiteLeadOpeners.h"
#include "core/ApiPaths.h"
#include "core/LocalSocketServerObject.h"
#include "core/FormBody.h"
#include "standin/server/StandinServer.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/Tip.h"
#include "core/ReplyShape.h"
#include "widgets/listing/HouseDetailOpener.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/lists/ListPager.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/lists/TableButtonItemView.h"
#include "widgets/pickers/NewHouseList_Model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QLayout>
#include <QRadioButton>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <QScrollBar>

#include <memory>

// The site's listings and its visitors' leads against the demo stand-in:
// the reply models' strict readings, the tables' cells and paging, the
// transfers into the house book and the customer book, and the listing
// operations with their rights and ranges on both sides.
class TestMicroSiteLeads : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these by name: initTestCase runs once before the rest, init before each test
    // and before each data row, cleanupTestCase once at the end. A check that fails in
    // initTestCase keeps the tests from running; one that fails in init keeps that test from
    // running.
    void initTestCase();
    void init();
    void cleanupTestCase();
    void models();
    void projectRowsReadEverySpelling();
    // A slot ending in _data fills a table for the slot of the same name without the suffix, which
    // then runs once per row and reads the columns with QFETCH. The two names must stay in step,
    // or the test finds no rows.
    void entrustCells_data();
    void entrustCells();
    void requestCells();
    void paging_data();
    void paging();
    void failedPageKeepsPageShown();
    void tabsShowThePages();
    void entrustToHouseBook();
    void requestToCustomerBook();
    void requestDetailKeepsItsPopup();
    void oneSavePerLead_data();
    void oneSavePerLead();
    void chosenRowKeepsItsButtonsSeen_data();
    void chosenRowKeepsItsButtonsSeen();
    void operationButtonsStayWhole_data();
    void operationButtonsStayWhole();
    void listingOperations();
    void listingRanges_data();
    void listingRanges();
    void detailOpensTheClickedListing();
    void rowsNamingNoRecordAreRefused_data();
    void rowsNamingNoRecordAreRefused();
    void detailOfAListingPastAnIntOpensThatListing();
    void lanNoticeReloadsListings();
    void leadModel();
    void leadLists();
    void handledLeadGoesOutWhole_data();
    void handledLeadGoesOutWhole();
    void handledLeadLeavesTheKeyboardInItsPlace_data();
    void handledLeadLeavesTheKeyboardInItsPlace();
    void leadOpenersFromNewHouses();
    void formsHoldTheirParts();
    void leadRowsShowTheirLines();
    void couponSettings();
    void couponOfAProjectPastAnInt();
    void couponAmountTheFormRefuses_data();
    void couponAmountTheFormRefuses();
    void shelfFilterStartsAtPageOne();
    void leadRowsKeepTheListWidth_data();
    void leadRowsKeepTheListWidth();

private:
    // Gives the text of the box's contentLabel, or an empty string for a null box, so an alert
    // that never came shows up as a failed text comparison and not as a crash. A box that is not
    // null must hold a child label of that name.
    static QString alertText(AlertWidget *box);
    // Rights of the client's user: (item, range) pairs, selected.
    void setRights(const QString &phone, const QList<QPair<int, int>> &rights);

    // Built in initTestCase, where a failed start can be reported by QVERIFY, and kept until
    // cleanupTestCase. What one test stores on the server is therefore still there for the next,
    // unless the test puts it back; init clears scripts and the log only.
    std::unique_ptr<EstateFixture> fixture;
};

namespace {

// Parses a literal into the value a model takes. QJsonDocument holds an object or an array and
// nothing else, so the text "null" fails to parse and comes back as an empty array, while "[1,2]"
// comes back as an array of two. Mistyped JSON gives an empty array too, with no error raised.
QJsonValue json(const char *text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text);
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

// The data part of a list reply. The total counts the records of every page and is given apart
// from the rows, so a test can send 20 rows with a total of 45 and have the pager reckon with
// three pages.
QJsonObject pageOf(const QJsonArray &rows, int total)
{
    return QJsonObject{{"total", total}, {"data", rows}};
}

// Asks the server itself, past any page, so a test can tell what is stored from what a table
// shows. The kind is the one the pages load with, 0 for sale and 1 for rent. Each call is a
// request of its own, and one reply of up to 200 rows is all that is searched.
QJsonArray serverListings(int kind)
{
    return sessionCall(api::mtore_mshouseposts, FormBody().add("type", kind).add("pagesize", 200))
        .data.toObject()
        .value("data")
        .toArray();
}

// Asks afresh at each call, which is what lets QTRY_VERIFY poll it until a change has reached the
// server. An id that is not in the reply gives an empty object; listingOperations takes that as
// the sign that the delete went through.
QJsonObject serverListing(int kind, RecordId id)
{
    for (const QJsonValue &row : serverListings(kind)) {
        if (RecordId::of(row.toObject().value("id")) == id)
            return row.toObject();
    }
    return QJsonObject();
}

} // namespace

QString TestMicroSiteLeads::alertText(AlertWidget *box)
{
    return box ? box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text() : QString();
}

// Passes false where init passes true for the manager, so the list written here decides what the
// user may do. The user is set first and the list written after it, so the list stands whatever
// setting the user leaves in the table.
void TestMicroSiteLeads::setRights(const QString &phone, const QList<QPair<int, int>> &rights)
{
    fixture->setUser(phone, false, {});
    QJsonArray content;
    for (const auto &right : rights)
        content.append(QJsonObject{{"id", right.first}, {"selected", true}, {"range", right.second}});
    // The rights are stored as JSON text: one module of id 9 whose content lists the granted
    // items. The pair {65, 1} becomes [{"content":[{"id":65,"range":1,"selected":true}],"id":9}].
    // An empty list of pairs leaves the content empty, so no item is granted at all.
    UserMessage_DataSqlTable().updateValue(
        QStringLiteral("userauth"),
        QString::fromUtf8(QJsonDocument(QJsonArray{QJsonObject{{"id", 9}, {"content", content}}})
                              .toJson(QJsonDocument::Compact)));
}

void TestMicroSiteLeads::initTestCase()
{
    fixture = std::make_unique<EstateFixture>();
    QVERIFY(fixture->start());
    registerMicroSiteApp();
}

// Undoes what an earlier test may have left: listingRanges and the tests that call setRights work
// as another user or with a few rights only, and both the session and the client's user have to be
// the demo manager again.
void TestMicroSiteLeads::init()
{
    QVERIFY(fixture->signIn(fixture->demoPhone()));
    fixture->setUser(fixture->demoPhone(), true, {});
    // A reply set with script() answers its path until it is replaced or cleared, so one left over
    // would feed the next test. The log is cleared last, which keeps the sign-in above out of the
    // counts.
    fixture->server().clearScripts();
    fixture->server().clearLog();
}

void TestMicroSiteLeads::cleanupTestCase()
{
    fixture.reset();
}

// Three rules hold for these models: a reply that is not an object leaves the total at 0 and no
// rows, an entry of data that is not an object is dropped, and the total is the one sent, not the
// number of rows kept. The entrusts below announce 3 and keep 2, as the null between them is no
// row.
void TestMicroSiteLeads::models()
{
    // Not an object: nothing.
    for (const char *reply : {"[1,2]", "null"}) {
        MicroWebSiteSaleOrRentList_Model entrusts(json(reply));
        MicroWebSiteSeekSaleOrRentList_Model requests(json(reply));
        MicroWebsite_HouseMangerList_Model listings(json(reply));
        QCOMPARE(entrusts.total + requests.total + listings.total, 0);
        QVERIFY(entrusts.listData.isEmpty() && requests.listData.isEmpty() && listings.listData.isEmpty());
    }

    MicroWebSiteSaleOrRentList_Model entrusts(json(R"({"total":"3","data":[
        {"id":4,"type":1,"floors":"5","price":95.5,"unitprice":1.5,"imgurl":["a",1,null,"b"],"name":"<b>李</b>"},
        null,
        {"id":5,"imgurl":"a","builtuparea":"80"}]})"));
    // Numbers spelt as text are read as the numbers they spell.
    QCOMPARE(entrusts.total, 3);
    QCOMPARE(entrusts.listData.size(), 2);
    const auto &e = entrusts.listData.first();
    QCOMPARE(e.id, idOf(4));
    // A text sent as a number is its digits.
    QCOMPARE(e.type, QStringLiteral("1"));
    QCOMPARE(e.floors, QStringLiteral("5"));
    QCOMPARE(e.price, 95.5);
    // A figure is shown as sent, a fraction to two places, never cut to 0.
    QCOMPARE(e.unitprice, QStringLiteral("1.50"));
    // Within a list of texts the number 1 is kept as its digits and the null is left out, so four
    // entries become three.
    QCOMPARE(e.imgurl, QStringList({"a", "1", "b"}));
    // The model keeps a visitor's markup as it was typed. Keeping it from being drawn as markup is
    // the views' task, which the detail tests further down check.
    QCOMPARE(e.name, QStringLiteral("<b>李</b>"));
    // A bare string where a list is due gives an empty list, not a list of one picture. Text in a
    // numeric field is still read: "80" becomes 80.0.
    QVERIFY(entrusts.listData.last().imgurl.isEmpty());
    QCOMPARE(entrusts.listData.last().builtuparea, 80.0);

    // The bounds of a want are texts, not numbers. The number 100 becomes "100", and "100.50"
    // keeps its last zero, which a round trip through a double would lose. The total of 35.0 reads
    // as 35, and a sex that was not sent is an empty string.
    MicroWebSiteSeekSaleOrRentList_Model requests(json(R"({"total":35.0,"data":[{"id":2,"price":100,"tprice":"100.50"}]})"));
    QCOMPARE(requests.total, 35);
    QCOMPARE(requests.listData.first().price, QStringLiteral("100"));
    QCOMPARE(requests.listData.first().tprice, QStringLiteral("100.50"));
    QCOMPARE(requests.listData.first().sex, QString());

    // The bare 5 between the two rows is dropped, which leaves the total of 2 and the rows in
    // agreement here. A bookid sent as the text "9" names the same record as the number 9.
    MicroWebsite_HouseMangerList_Model listings(json(R"({"total":2,"data":[
        {"id":7,"sh":true,"putup":true,"tuijian":false,"title":"t","price":"120","tags":["a",1,"b"],"bookid":"9"},
        5, {"id":8,"sh":1,"price":120}]})"));
    QCOMPARE(listings.total, 2);
    QCOMPARE(listings.listData.size(), 2);
    const auto &l = listings.listData.first();
    QVERIFY(l.sh && l.putup && !l.tuijian);
    QCOMPARE(l.title, QStringLiteral("t"));
    QCOMPARE(l.price, QStringLiteral("120"));
    QCOMPARE(l.tags, QStringList({"a", "1", "b"}));
    QCOMPARE(l.bookid, idOf(9));
    // A flag of 1 is set; a price sent as a number is its digits.
    QVERIFY(listings.listData.last().sh);
    QCOMPARE(listings.listData.last().price, QStringLiteral("120"));
}

void TestMicroSiteLeads::projectRowsReadEverySpelling()
{
    // The same flags come as 1 in one row and as true in another, and the last row sends none of
    // them. The text "x" is no row, so four are announced and three are kept.
    NewHouseList_Model model(json(R"({"total":"4","data":[
        {"id":3,"istop":1,"tuijian":true,"junjia":15000,"wstore":1},
        "x",
        {"id":4,"wstore":true,"istop":true,"name":"项目"},
        {"id":5}]})"));
    QCOMPARE(model.total, 4);   // spelt as text
    QCOMPARE(model.listData.size(), 3);
    const auto &first = model.listData.at(0);
    // Flags sent as 1 are set; a price sent as a number is its digits.
    QVERIFY(first.istop && first.tuijian && first.wstore);
    QCOMPARE(first.junjia, QStringLiteral("15000"));
    QVERIFY(model.listData.at(1).wstore && model.listData.at(1).istop);
    QVERIFY(!model.listData.at(2).wstore);
    // A ListData built in code starts with wstore set, while a row read from a reply without that
    // key has it unset, as the third row above shows. The member's default must not stand in for a
    // key the server left out.
    const NewHouseList_Model::ListData built;
    QVERIFY(built.wstore && !built.istop && !built.tuijian && !built.id.isValid());
    // A row goes through a queued signal under its own name.
    QCOMPARE(QMetaType::typeName(qMetaTypeId<NewHouseList_Model::ListData>()), "NewHouseList_Model::ListData");
    QCOMPARE(QVariant::fromValue(model.listData.at(1)).value<NewHouseList_Model::ListData>().name, QStringLiteral("项目"));
}

void TestMicroSiteLeads::entrustCells_data()
{
    // The kind is 0 for a sale and 1 for a rent, and it picks the unit of the price: 万 for a sale,
    // 元/月 for a rent. The key names the cell of the row whose text is compared.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");

    QTest::newRow("rent price") << 1 << QByteArray(R"({"price":3500})") << "key_price" << "3500元/月";
    QTest::newRow("sale fraction") << 0 << QByteArray(R"({"price":120.5})") << "key_price" << "120.5万";
    // Guards the way the number is written: QString::number on a double gives six significant
    // digits by default, which would turn 1234567 into 1.23457e+06. The price has to appear digit
    // by digit.
    QTest::newRow("no exponent") << 0 << QByteArray(R"({"price":1234567})") << "key_price" << "1234567万";
    QTest::newRow("area") << 0 << QByteArray(R"({"builtuparea":89.56})") << "key_size" << "89.56㎡";
    // An empty object is still a row. Its floors fall back to 0/0, while the district, being text,
    // stays empty.
    QTest::newRow("no floors") << 0 << QByteArray("{}") << "key_floor" << "0/0";
    QTest::newRow("no area") << 0 << QByteArray("{}") << "key_quyu" << "";
    // The building follows the house name with no dash between them; dashes stand only between
    // building, unit and room.
    QTest::newRow("address") << 0
                             << QByteArray(R"({"housename":"翠苑","buildingNo":"3","unitNo":"2","roomNo":"501"})")
                             << "key_address" << "翠苑3-2-501";
}

void TestMicroSiteLeads::entrustCells()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, row);
    // The row is wrapped in a one-row reply so that the cell text is built from what the model
    // reads, not from a struct filled by hand. A change in the model's reading of numbers would
    // show here as well.
    const QJsonObject reply{{"total", 1}, {"data", QJsonArray{QJsonDocument::fromJson(row).object()}}};
    MicroWebSiteSaleOrRentList_Model model(reply);
    QFETCH(QString, key);
    // QTEST compares with the "text" column of the current data row by itself, which is why that
    // column has no QFETCH.
    QTEST(MicroWebsiteSaleOrRentWidget::buildCellTexts(model.listData.first(), kind).value(key).toString(), "text");
}

void TestMicroSiteLeads::requestCells()
{
    MicroWebSiteSeekSaleOrRentList_Model model(json(R"({"total":3,"data":[
        {"id":1,"mianji":"80","tmianji":"120","floors":"3","tfloors":"10","price":"100","tprice":"150","name":"王","phone":"139"},
        {"id":2,"price":"100.50","phone":"137"},
        {"id":3},
        {"id":4,"mianji":"62","tfloors":"8","tprice":"3000"}]})"));
    // Row 1 has both bounds of each want, so each cell is a plain range, and kind 0 gives the
    // price in 万. The rows after it take bounds away one by one.
    const QVariantMap buy = MicroWebsiteSeekSaleOrRentWidget::buildCellTexts(model.listData.at(0), 0);
    QCOMPARE(buy.value("key_size").toString(), QStringLiteral("80-120㎡"));
    QCOMPARE(buy.value("key_floor").toString(), QStringLiteral("3-10层"));
    QCOMPARE(buy.value("key_price").toString(), QStringLiteral("100-150万"));
    QCOMPARE(buy.value("key_link").toString(), QStringLiteral("王-139"));
    // Only the lower price was sent, so the cell ends in 以上, and kind 1 changes the unit to 元/月.
    // The dash between name and phone is there even when the name is missing, hence "-137" here
    // and a lone "-" for the row without either.
    const QVariantMap open = MicroWebsiteSeekSaleOrRentWidget::buildCellTexts(model.listData.at(1), 1);
    QCOMPARE(open.value("key_price").toString(), QStringLiteral("100.50元/月以上"));
    QCOMPARE(open.value("key_link").toString(), QStringLiteral("-137"));
    const QVariantMap none = MicroWebsiteSeekSaleOrRentWidget::buildCellTexts(model.listData.at(2), 0);
    QCOMPARE(none.value("key_link").toString(), QStringLiteral("-"));
    // A want open on one side reads as "以上" or "以下", one open on both as
    // "不限", never "62-㎡".
    QCOMPARE(none.value("key_size").toString(), QStringLiteral("不限"));
    const QVariantMap halves = MicroWebsiteSeekSaleOrRentWidget::buildCellTexts(model.listData.at(3), 1);
    QCOMPARE(halves.value("key_size").toString(), QStringLiteral("62㎡以上"));
    QCOMPARE(halves.value("key_floor").toString(), QStringLiteral("8层以下"));
    QCOMPARE(halves.value("key_price").toString(), QStringLiteral("3000元/月以下"));
    // The detail words the same wants in its own way: the area is in 平 where the table has ㎡, and
    // kind 1 turns the price line into 需求月租. An open side reads the same in both, by 以上 or 以下.
    MicroWebsiteSeekSaleOrRentDetailWidget detail;
    detail.setData(1, model.listData.at(3));
    QCOMPARE(detail.findChild<QLabel *>("label_size")->text(), QStringLiteral("需求面积：62平以上"));
    QCOMPARE(detail.findChild<QLabel *>("label_price")->text(), QStringLiteral("需求月租：3000元/月以下"));
}

void TestMicroSiteLeads::paging_data()
{
    // A page holds 20 rows, so a total of 45 makes (45 + 19) / 20 = 3 pages and 250 makes 13. The
    // step is the object name of a pager button, or "jump:" followed by what is typed into the
    // page box.
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("startPage");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("askedPage");   // 0: refused
    QTest::addColumn<QString>("warning");

    QTest::newRow("45 next on last") << 45 << 3 << "nextPage" << 0 << "亲，当前已是最后一页无法再翻到下一页了！";
    QTest::newRow("45 back on first") << 45 << 1 << "lastPage" << 0 << "亲，当前已是第一页无法再翻到上一页了！";
    QTest::newRow("45 ten on first") << 45 << 1 << "nextTenPushButton" << 0 << "后面没有十页内容了！";
    // Ten pages on must land on a page that exists. From page 3 of 13 it lands on 13 exactly; from
    // page 4 it would be 14, and the step is refused instead of stopping at the last page.
    QTest::newRow("250 ten from 3") << 250 << 3 << "nextTenPushButton" << 13 << "";
    QTest::newRow("250 ten from 4") << 250 << 4 << "nextTenPushButton" << 0 << "后面没有十页内容了！";
    QTest::newRow("250 back ten from 13") << 250 << 13 << "lastTenPushButton" << 3 << "";
    // Ten pages back is held at the first page instead of being refused: from 7 it would reach -3,
    // and page 1 is asked for. This is where the two ten-page steps differ.
    QTest::newRow("250 back ten from 7") << 250 << 7 << "lastTenPushButton" << 1 << "";
    // One warning covers whatever is not a page from 1 to 13: zero, letters, a negative number and
    // the first page past the end. Page 2 in the last row shows that the same path accepts a good
    // number.
    QTest::newRow("jump 0") << 250 << 1 << "jump:0" << 0 << "请选择有效的页数！";
    QTest::newRow("jump letters") << 250 << 1 << "jump:ab" << 0 << "请选择有效的页数！";
    QTest::newRow("jump -2") << 250 << 1 << "jump:-2" << 0 << "请选择有效的页数！";
    QTest::newRow("jump 14") << 250 << 1 << "jump:14" << 0 << "请选择有效的页数！";
    QTest::newRow("jump 2") << 250 << 1 << "jump:2" << 2 << "";
}

void TestMicroSiteLeads::paging()
{
    QFETCH(int, total);
    QFETCH(int, startPage);
    QFETCH(QString, step);
    QFETCH(int, askedPage);
    QFETCH(QString, warning);
    // Collects the alert boxes raised while it lives. The number given to waitForBox counts them
    // from 0 in the order they came, so later checks depend on how many boxes were raised before;
    // shown lists them all.
    ScriptedAlerts alerts;
    QJsonArray rows;
    for (int i = 0; i < 20; ++i)
        rows.append(QJsonObject{{"id", i + 1}});
    // Whatever page is asked for gets the same 20 rows, and only the total varies between data
    // rows. The count of pages must therefore come from the total, not from the rows received.
    fixture->server().script(QStringLiteral("mtore/mzposts"), standin::Reply::envelope(200, pageOf(rows, total)));

    MicroWebsiteSaleOrRentWidget page;
    page.resize(1000, 700);
    page.setTypeAndLoad(0);
    QTRY_COMPARE(page.rows().size(), 20);
    QCOMPARE(page.pager()->description()->text(),
             QStringLiteral(" 条，共%1页，共计%2条，当前第 ").arg((total + 19) / 20).arg(total));
    // The start page is reached through the pager, as a user would. The first load was answer 1,
    // so the jump to the start page is answer 2.
    if (startPage != 1) {
        page.pager()->pageIndexEdit()->setText(QString::number(startPage));
        page.pager()->jumpPage();
        QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("mtore/mzposts")), 2);
    }
    // From here the log holds the step under test alone, so one answer means that the step asked
    // once and zero that it was refused.
    fixture->server().clearLog();
    if (step.startsWith(QLatin1String("jump:"))) {
        // Drops the five characters of "jump:", so "jump:-2" types "-2" into the page box.
        page.pager()->pageIndexEdit()->setText(step.mid(5));
        page.pager()->jumpPage();
    } else {
        page.pager()->findChild<QPushButton *>(step)->click();
    }
    // A page of 0 marks a step that must be refused, so it takes the branch that expects a warning
    // and no request.
    if (askedPage) {
        QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("mtore/mzposts")), 1);
        const standin::Request request = fixture->server().requestsTo(QStringLiteral("mtore/mzposts")).first();
        QCOMPARE(request.field("pageindex"), QString::number(askedPage));
        QCOMPARE(request.field("pagesize"), QStringLiteral("20"));
        QCOMPARE(request.field("type"), QStringLiteral("0"));
        // Polled, because the pager takes its new page from the reply, and the server may have
        // answered before the widget has read it.
        QTRY_COMPARE(page.pager()->pageIndex(), askedPage);
        QVERIFY(alerts.shown.isEmpty());
    } else {
        QCOMPARE(alertText(alerts.waitForBox()), warning);
        // That nothing was sent can be checked only once the traffic has settled; looking straight
        // after the warning could miss a request still on its way.
        QVERIFY(testwaits::settle(&fixture->server()));
        QCOMPARE(fixture->server().requestsTo(QStringLiteral("mtore/mzposts")).size(), 0);
        QCOMPARE(page.pager()->pageIndex(), startPage);
    }
}

void TestMicroSiteLeads::failedPageKeepsPageShown()
{
    ScriptedAlerts alerts;
    MicroWebsiteSeekSaleOrRentWidget page;
    page.resize(1000, 700);
    page.setTypeAndLoad(0);
    // The demo holds 30 wants, which makes a full first page of 20 and a second page of 10. The
    // row counts below tell which of the two is on show.
    QTRY_COMPARE(page.rows().size(), 20);
    QCOMPARE(page.pager()->totalCount(), 30);
    QVERIFY(page.rows().first().cellTexts.value("key_link").toString().contains(QLatin1Char('-')));
    // Spoils the next answer only. The page asked for after it is served from the demo data again.
    fixture->server().scriptOnce(QStringLiteral("mtore/gzposts"), standin::Reply::envelope(500, QJsonValue()));
    page.pager()->nextPage();
    QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("mtore/gzposts")), 2);
    // The failed step to page 2 must not move the pager. If it did, the next press would ask for
    // page 3, which 30 wants do not have.
    QTRY_COMPARE(page.pager()->pageIndex(), 1);
    QCOMPARE(page.rows().size(), 20);
    // The next step counts from the page on show.
    page.pager()->nextPage();
    QTRY_COMPARE(page.rows().size(), 10);
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("mtore/gzposts")).last().field("pageindex"),
             QStringLiteral("2"));

    // A reply of the wrong shape keeps the rows.
    fixture->server().scriptOnce(QStringLiteral("mtore/gzposts"), standin::Reply::envelope(200, QJsonArray{1, 2}));
    // The status says success, but the data is an array where a page object is due. Page 1 is
    // asked for, yet the 10 rows and the page number 2 stay, because rows and number change only
    // together with a reply that can be read.
    page.reloadFirstPage();
    // The fourth answer to this path: the first load, the failed step, the good step to page 2 and
    // this reload.
    QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("mtore/gzposts")), 4);
    QVERIFY(testwaits::settle(&fixture->server()));
    QCOMPARE(page.rows().size(), 10);
    QCOMPARE(page.pager()->pageIndex(), 2);
}

void TestMicroSiteLeads::tabsShowThePages()
{
    ScriptedAlerts alerts;
    MicroWebsiteStackWidget site;
    site.resize(1100, 700);
    // Each entry pairs a menu item with the number the stack knows the page by, the class expected
    // there and the kind it must be loaded with. Two items share a class and differ by kind alone,
    // so checking the class by itself would not catch a sale page opened for rents.
    const struct
    {
        int item;
        int page;
        const char *className;
        int kind;
    } tabs[] = {{2, 22, "HouseManagerSaleOrRentListWidget", 0}, {3, 23, "HouseManagerSaleOrRentListWidget", 1},
                {4, 31, "MicroWebsiteSaleOrRentWidget", 0},     {5, 32, "MicroWebsiteSaleOrRentWidget", 1},
                {6, 41, "MicroWebsiteSeekSaleOrRentWidget", 0}, {7, 42, "MicroWebsiteSeekSaleOrRentWidget", 1}};
    for (const auto &tab : tabs) {
        site.mainPageFunctionsClick(tab.item, QString());
        QCOMPARE(site.currentPage(), tab.page);
        auto *page = qobject_cast<SiteLeadTablePage *>(site.page(tab.page));
        // inherits() compares names in the meta-object, so the text must spell the class exactly.
        // The cast before it matters too: a page of another base gives null and fails here by
        // name.
        QVERIFY2(page && page->inherits(tab.className), tab.className);
        QCOMPARE(page->kind(), tab.kind);
        QTRY_VERIFY(page->table()->rowCount() > 0);
    }
    // Refresh goes back to the first page of the page on show.
    auto *requests = qobject_cast<SiteLeadTablePage *>(site.page(42));
    // The loop ended on item 7, so page 42 is the one on show and refresh has to ask for kind 1.
    // Clearing the log leaves the refresh as the only request counted.
    fixture->server().clearLog();
    site.refreshPage();
    QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("mtore/gzposts")), 1);
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("mtore/gzposts")).first().field("type"), QStringLiteral("1"));
    // The pager follows the answer, which the page may not have read yet.
    QTRY_COMPARE(requests->pager()->pageIndex(), 1);
}

void TestMicroSiteLeads::entrustToHouseBook()
{
    ScriptedAlerts alerts;
    MicroWebSiteSaleOrRentList_Model model(json(R"({"total":1,"data":[{"id":9,"name":"<b>李</b>","phone":"139 & 1",
        "housename":"翠苑","buildingNo":"3","unitNo":"2","roomNo":"501","districtstr":"蜀山区","areastr":"政务区",
        "address":"长江路","price":85.5,"unitprice":12000,"builtuparea":70.5,"rentway":"整租","payway":"押一付三",
        "imgurl":["http://x/a.png","http://x/b.png"],"type":"住宅","floors":3,"allfloors":18}]})"));
    const auto row = model.listData.first();

    // The record for the house book is built by a static function, so it can be checked without a
    // widget; the form opened further down must be handed the same contacts.
    const QVariantMap record = MicroWebsiteSaleOrRentDetailWidget::toHouseMessageData(row);
    QCOMPARE(record.value("source").toString(), QStringLiteral("网络"));
    // The pictures travel as one text joined by commas.
    QCOMPARE(record.value("photo").toString(), QStringLiteral("http://x/a.png,http://x/b.png"));
    // The contacts are JSON inside a text field. Parsing them before comparing makes the order of
    // keys and the spacing irrelevant. The markup and the ampersand go through unescaped, and the
    // level is 先生 although the lead names none.
    QCOMPARE(QJsonDocument::fromJson(record.value("contacts").toString().toUtf8()).array(),
             (QJsonArray{QJsonObject{{"name", "<b>李</b>"}, {"level", "先生"}, {"phone", "139 & 1"}}}));
    QCOMPARE(record.value("name").toString(), QStringLiteral("翠苑"));
    QCOMPARE(record.value("price").toDouble(), 85.5);

    MicroWebsiteSaleOrRentDetailWidget sale;
    sale.setDetailData(0, row);
    QCOMPARE(sale.factText(3), QStringLiteral("总价：85.5万"));
    QCOMPARE(sale.factText(7), QStringLiteral("楼层：3/18层"));
    QVERIFY(!sale.factShown(9) && !sale.factShown(10));
    QCOMPARE(sale.contactText(), QStringLiteral("<b>李</b>  139 & 1"));
    // The visitor's name goes into this label as typed, so the label must take it as plain text;
    // as rich text the <b> would vanish and the name turn bold.
    QCOMPARE(sale.findChild<QLabel *>("contactLabel")->textFormat(), Qt::PlainText);
    QCOMPARE(sale.addressText(), QStringLiteral("地址：蜀山区-政务区-长江路"));
    MicroWebsiteSaleOrRentDetailWidget rent;
    // The same row shown as a rent: fact 3 becomes the way of renting where the sale had the total
    // price, the figure 85.5 moves to fact 5 and reads 元/月, and fact 10, hidden for a sale, is
    // shown.
    rent.setDetailData(1, row);
    QCOMPARE(rent.factText(3), QStringLiteral("租房方式：整租"));
    QCOMPARE(rent.factText(5), QStringLiteral("月租：85.5元/月"));
    QVERIFY(rent.factShown(10));

    // Without item 7 the tip; a manager passes and gets the filled form.
    QList<ListingFormRequest> asked;
    // Takes the place of the listing form: it notes the request, reports record 77 as saved before
    // it returns, and gives back null as there is no window. It holds asked by reference, so it is
    // unset at the end of the test, before the list goes out of scope.
    setListingFormOpener([&asked](QWidget *, const ListingFormRequest &request, std::function<void(RecordId)> saved) {
        asked << request;
        saved(RecordId::of("77"));
        return nullptr;
    });
    // With no item granted the press ends in the tip and the opener is not reached. The same press
    // is repeated as a manager, which shows that the right, and not the lead, made the difference.
    setRights(fixture->agent().value("phone").toString(), {});
    rent.saveToHouseBook();
    QCOMPARE(alertText(alerts.waitForBox()), QStringLiteral("您当前职位不支持录入新房源权限！"));
    QVERIFY(asked.isEmpty());
    fixture->setUser(fixture->demoPhone(), true, {});
    rent.saveToHouseBook();
    QCOMPARE(asked.size(), 1);
    // The request carries the kind the detail was given: it was filled as a rent, so the rent form
    // is asked for.
    QVERIFY(asked.first().rent);
    QCOMPARE(asked.first().record.value("contacts"), record.value("contacts"));
    QCOMPARE(alertText(alerts.waitForBox(1)), QStringLiteral("保存至房源本成功！"));
    setListingFormOpener({});
}

// A long name or remark never widens the request's 612 x 412 detail: the
// head line is cut with its tooltip, the remark scrolls.
void TestMicroSiteLeads::requestDetailKeepsItsPopup()
{
    ScriptedAlerts alerts;
    QWidget host;
    host.resize(1100, 700);
    host.show();
    // One character repeated 40 and 900 times. There is no space to break at, which is the hardest
    // case for a layout that has to keep its width.
    const QString name(40, QChar(0x674E));
    const QString remark(900, QChar(0x6587));
    // Both values go in through a single arg() call, which fills the two places in one pass; a
    // percent sign within the first value could not be taken for a place of the second.
    const QByteArray reply = QString(R"({"total":1,"data":[{"id":3,"name":"%1","sex":"1","phone":"13700001111","remark":"%2"}]})")
                                 .arg(name, remark).toUtf8();
    MicroWebSiteSeekSaleOrRentList_Model model(json(reply.constData()));
    CommonAddWidget *popup = microsite::openPopup(&host, QSize(612, 412), QStringLiteral("详情"));
    auto *detail = new MicroWebsiteSeekSaleOrRentDetailWidget(&host);
    popup->insertContent(0, detail);
    popup->show();
    // The data is set after the popup is shown, so a label that pushed its layout wider would
    // resize a window already on screen. Running the pending events first lets such a change
    // happen before the size is compared.
    detail->setData(0, model.listData.first());
    QTRY_VERIFY(detail->isVisible());
    QCoreApplication::processEvents();
    QCOMPARE(popup->size(), QSize(612, 412));
    auto *save = detail->findChild<QPushButton *>(QStringLiteral("editPushButton"));
    // The button's right edge is translated into the detail's coordinates and must lie within its
    // width. The next check adds that it was not squeezed to get there: it keeps at least the
    // width its text asks for.
    QVERIFY(save->mapTo(detail, QPoint(save->width(), 0)).x() <= detail->width());
    QVERIFY(save->width() >= save->sizeHint().width());
    QVERIFY(shownAs(detail->nameLabel()->toolTip()).contains(name));
    QVERIFY(detail->nameLabel()->toolTip().contains(QStringLiteral("13700001111")));
    // The whole remark can be reached.
    auto *remarkLabel = detail->findChild<QLabel *>(QStringLiteral("label_remark"));
    QCOMPARE(remarkLabel->text(), remark);
    // A widget put into a QScrollArea becomes a child of its viewport, so the area is the label's
    // grandparent. A layout that wraps the label in one more widget would break this climb.
    auto *scroll = qobject_cast<QScrollArea *>(remarkLabel->parentWidget()->parentWidget());
    QVERIFY(scroll);
    // A range above 0 means the remark is taller than the part in view and can be scrolled. The
    // check after it makes sure the scroll area itself ends within the detail, so that the last
    // lines can be brought into sight.
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    QVERIFY(scroll->mapTo(detail, QPoint(0, scroll->height())).y() <= detail->height());
}

void TestMicroSiteLeads::requestToCustomerBook()
{
    ScriptedAlerts alerts;
    MicroWebSiteSeekSaleOrRentList_Model model(json(R"({"total":1,"data":[{"id":3,"name":"<b>李</b>","sex":"1",
        "phone":"137","needarea":"滨湖","mianji":"80","price":"1500","tprice":"2500","floors":"2","tfloors":"9",
        "remark":"近地铁 & <i>学区</i>"}]})"));
    const auto row = model.listData.first();
    MicroWebsiteSeekSaleOrRentDetailWidget detail;
    detail.setData(1, row);
    // Two ways of showing what a visitor typed. The head line is rich text and escapes the name,
    // while the remark label further down is plain text and takes its words as they are. Escaping
    // the remark as well would show the entities to the reader.
    QVERIFY(detail.nameLabel()->text().contains(QStringLiteral("&lt;b&gt;李&lt;/b&gt; ")));
    // A sex of "1" reads 女士 in the head line and becomes 女 in the customer record built below.
    QVERIFY(detail.nameLabel()->text().contains(QStringLiteral("女士 137")));
    QCOMPARE(detail.demandLines(), QStringList({"需求区域：滨湖", "需求面积：80平以上", "需求月租：1500-2500元/月",
                                                "需求楼层：2-9层"}));
    QCOMPARE(detail.remarkText(), row.remark);
    QCOMPARE(detail.findChild<QLabel *>("label_remark")->textFormat(), Qt::PlainText);

    // Builds the record handed to the customer form. The wants go into a nested demand map whose
    // names differ from the lead's, such as floor and tfloor for floors and tfloors.
    const QVariantMap customer = MicroWebsiteSeekSaleOrRentDetailWidget::toCustomerData(row);
    QCOMPARE(customer.value("sex").toString(), QStringLiteral("女"));
    const QVariantMap demand = customer.value("demand").toMap();
    // What the lead did not give stays empty: the area 滨湖 is not passed off as a city, and the
    // missing upper bound of the size is empty text, not 0.
    QCOMPARE(demand.value("needcity").toString(), QString());
    QCOMPARE(demand.value("floor").toString(), QStringLiteral("2"));
    QCOMPARE(demand.value("tfloor").toString(), QStringLiteral("9"));
    QCOMPARE(demand.value("tmianji").toString(), QString());
    // The id names the lead, not a customer, so it must stay out of a record meant for a new
    // customer.
    QVERIFY(!customer.contains("id"));

    // The opener is shared by the whole process. The one in place is kept here and put back in the
    // last line, since the recorder below refers to locals of this test.
    const auto saved = customerOpeners().entryForm;
    QList<QPair<int, QVariantMap>> opened;
    QString title;
    QSize size;
    // Records the call in place of opening a form and reports success at once. A call made for
    // editing is not added to the list, so the single entry found later proves that the form was
    // opened for a new customer.
    customerOpeners().entryForm = [&](QWidget *, const QString &named, const QSize &sized, int kind,
                                      const QVariantMap &record, bool edit, int, RecordId,
                                      std::function<void()> onSuccess) -> QWidget * {
        title = named;
        size = sized;
        if (!edit)
            opened.append({kind, record});
        onSuccess();
        return nullptr;
    };
    // Item 7, which opens the house book, does not open the customer book: the press ends in the
    // tip. Item 16 does, and the second press reaches the form. Giving a wrong right first shows
    // that the detail asks for its own item and not just for any.
    setRights(fixture->agent().value("phone").toString(), {{7, 0}});
    detail.saveToCustomerBook();
    QCOMPARE(alertText(alerts.waitForBox()), QStringLiteral("您当前职位不支持录入新客源权限！"));
    QVERIFY(opened.isEmpty());
    setRights(fixture->agent().value("phone").toString(), {{16, 0}});
    detail.saveToCustomerBook();
    QCOMPARE(opened.size(), 1);
    // The kind goes along with the record: 1 for a rent, which is also what chooses the title for
    // a rent customer.
    QCOMPARE(opened.first().first, 1);
    QCOMPARE(opened.first().second, customer);
    QCOMPARE(title, QStringLiteral("添加出租客户"));
    QCOMPARE(size, QSize(805, 640));
    QCOMPARE(alertText(alerts.waitForBox(1)), QStringLiteral("保存至客户本成功！"));
    customerOpeners().entryForm = saved;
}

void TestMicroSiteLeads::oneSavePerLead_data()
{
    // entrust picks which of the two details is tested, and saves whether the form reports a save
    // or merely stays open. The tip is compared only in the rows that save; those with an open
    // form expect no alert.
    QTest::addColumn<bool>("entrust");
    QTest::addColumn<bool>("saves");
    QTest::addColumn<QString>("takenTip");
    const QString request = QStringLiteral("该需求已保存至客户本，请勿重复保存！");
    const QString entrust = QStringLiteral("该委托已保存至房源本，请勿重复保存！");
    QTest::newRow("request: its form still open") << false << false << request;
    QTest::newRow("request: its customer saved") << false << true << request;
    QTest::newRow("entrust: its form still open") << true << false << entrust;
    QTest::newRow("entrust: its listing saved") << true << true << entrust;
}

// One lead makes one record: a second "一键保存" while its form is open opens
// no second form, and once the form has saved, a press on the lead (in this
// detail or one opened again from the same table) says so and opens nothing.
void TestMicroSiteLeads::oneSavePerLead()
{
    QFETCH(bool, entrust);
    QFETCH(bool, saves);
    QFETCH(QString, takenTip);
    ScriptedAlerts alerts;
    fixture->setUser(fixture->demoPhone(), true, {});
    int opens = 0;
    std::unique_ptr<QWidget> form;
    auto open = [&](auto onSaved) -> QWidget * {
        ++opens;
        if (saves) {
            onSaved();
            return nullptr;
        }
        form = std::make_unique<QWidget>();
        return form.get();
    };
    const auto savedOpener = customerOpeners().entryForm;
    customerOpeners().entryForm = [&](QWidget *, const QString &, const QSize &, int, const QVariantMap &, bool, int,
                                      RecordId, std::function<void()> onSuccess) -> QWidget * {
        // The two openers report a save differently, this one with no argument and the other with
        // the new record's id. Each is wrapped into a call without arguments, so the counting
        // above serves both.
        return open([onSuccess] { onSuccess(); });
    };
    setListingFormOpener([&](QWidget *, const ListingFormRequest &, std::function<void(RecordId)> saved) {
        return open([saved] { saved(RecordId::of("77")); });
    });
    // QCOMPARE and QVERIFY leave the function when they fail, so the hooks are restored by a guard
    // and not by a last line. Left in place they would refer to locals that no longer exist.
    const auto restore = qScopeGuard([savedOpener] {
        customerOpeners().entryForm = savedOpener;
        setListingFormOpener({});
    });
    // The set of ids already taken over. Both details are given the same shared set, as two
    // details opened from one table are, and this is how the second learns of a save made in the
    // first.
    const LeadTakeOver::Taken taken = std::make_shared<QSet<RecordId>>();
    std::function<void()> pressFirst, pressAgainOpened;
    std::unique_ptr<QWidget> first, second;
    if (entrust) {
        MicroWebSiteSaleOrRentList_Model model(json(R"({"total":1,"data":[{"id":9,"name":"李","phone":"13900001111",
            "housename":"翠苑","price":85.5}]})"));
        // Two details of the same lead, as if it had been opened twice. The unique pointers
        // further down take them over, so both branches end up with the same owners whatever class
        // they built.
        auto *a = new MicroWebsiteSaleOrRentDetailWidget;
        auto *b = new MicroWebsiteSaleOrRentDetailWidget;
        for (MicroWebsiteSaleOrRentDetailWidget *detail : {a, b}) {
            detail->setTaken(taken);
            detail->setDetailData(0, model.listData.first());
        }
        first.reset(a);
        second.reset(b);
        // The press goes through the real button and not through the save function, so the
        // button's connection is covered too.
        pressFirst = [a] { a->findChild<QPushButton *>(QStringLiteral("editPushButton"))->click(); };
        pressAgainOpened = [b] { b->findChild<QPushButton *>(QStringLiteral("editPushButton"))->click(); };
    } else {
        MicroWebSiteSeekSaleOrRentList_Model model(
            json(R"({"total":1,"data":[{"id":3,"name":"李","sex":"1","phone":"13700001111"}]})"));
        auto *a = new MicroWebsiteSeekSaleOrRentDetailWidget;
        auto *b = new MicroWebsiteSeekSaleOrRentDetailWidget;
        for (MicroWebsiteSeekSaleOrRentDetailWidget *detail : {a, b}) {
            detail->setTaken(taken);
            detail->setData(0, model.listData.first());
        }
        first.reset(a);
        second.reset(b);
        pressFirst = [a] { a->findChild<QPushButton *>(QStringLiteral("editPushButton"))->click(); };
        pressAgainOpened = [b] { b->findChild<QPushButton *>(QStringLiteral("editPushButton"))->click(); };
    }
    pressFirst();
    QCOMPARE(opens, 1);
    // The second press leaves the count at 1 in both cases but for different reasons: either the
    // form is still open, or the lead is already in the shared set.
    pressFirst();
    QCOMPARE(opens, 1);
    if (!saves) {
        // Closed without saving: the lead may be saved again.
        QVERIFY(alerts.shown.isEmpty());
        // Destroying the form stands for closing it. Only a reported save takes the lead, so the
        // next press opens a second form and the count becomes 2.
        form.reset();
        pressFirst();
        QCOMPARE(opens, 2);
        return;
    }
    // Box 0 told of the save made by the first press, so the refusal of the second press is box 1,
    // and the press in the other detail brings box 2.
    QCOMPARE(alertText(alerts.waitForBox(1)), takenTip);
    pressAgainOpened();
    QCOMPARE(opens, 1);
    QCOMPARE(alertText(alerts.waitForBox(2)), takenTip);
}

// A chosen row keeps a light background behind its blue "已上架" and
// "已推荐" buttons, for each kind of site listing.
void TestMicroSiteLeads::chosenRowKeepsItsButtonsSeen_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("sale") << 0;
    QTest::newRow("rent") << 1;
}

void TestMicroSiteLeads::chosenRowKeepsItsButtonsSeen()
{
    QFETCH(int, kind);
    HouseManagerSaleOrRentListWidget page;
    page.resize(1100, 800);
    page.setTypeAndLoad(kind);
    page.show();
    // The picture is taken from the window, so it has to be on screen, laid out and painted first.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY(!page.rows().isEmpty());
    page.table()->selectRow(0);
    QTRY_VERIFY(page.table()->selectionModel()->isRowSelected(0, QModelIndex()));
    const QRect cell = page.table()->visualRect(page.table()->model()->index(0, 0));
    // The viewport is what is grabbed, because visualRect gives its rectangle in the viewport's
    // coordinates; grabbing the whole table would shift the pixel by the header.
    const QImage shot = page.table()->viewport()->grab().toImage();
    // The first cell's free right end shows the row's background.
    const QColor behind = shot.pixelColor(cell.right() - 3, cell.center().y());
    // A threshold on each channel instead of one exact colour leaves room for a change of tint. A
    // strong blue has little red and fails it, and blue buttons on such a row could hardly be told
    // from their background. The colour's name is printed on failure.
    QVERIFY2(behind.red() > 200 && behind.green() > 200 && behind.blue() > 200, qPrintable(behind.name()));
}

// The three buttons of a reviewed listing ("删除", "已上架", "待推荐") are
// wider than the 操作 column's share of a narrow table: they stay whole and
// end inside the table, not under its scroll bar.
void TestMicroSiteLeads::operationButtonsStayWhole_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("width");
    QTest::newRow("sale, the form's width") << 0 << 949;
    QTest::newRow("sale, wide") << 0 << 1100;
    QTest::newRow("rent, the form's width") << 1 << 949;
}

void TestMicroSiteLeads::operationButtonsStayWhole()
{
    QFETCH(int, kind);
    QFETCH(int, width);
    HouseManagerSaleOrRentListWidget page;
    page.resize(width, 676);
    page.setTypeAndLoad(kind);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY(!page.rows().isEmpty());
    HoverTableWidget *table = page.table();
    // Read afresh at each look: a reload (a listing changed elsewhere)
    // rebuilds the cells.
    const auto check = [&page, table](QString *why) {
        // Looks for the first reviewed listing, since only such a row has the three buttons, and
        // measures its last cell. The function is polled, so it keeps nothing between looks and
        // writes the reason for a refusal into why.
        const int last = table->columnCount() - 1;
        int row = -1;
        for (int i = 0; i < page.rows().size() && row < 0; ++i)
            row = page.rows().at(i).sh ? i : -1;
        auto *cell = row >= 0 ? qobject_cast<TableButtonItemView *>(table->cellWidget(row, last)) : nullptr;
        if (!cell || cell->buttons().size() != 3) {
            *why = QStringLiteral("no reviewed row with three buttons");
            return false;
        }
        if (table->columnWidth(last) < cell->sizeHint().width()) {
            *why = QStringLiteral("操作 %1 < %2").arg(table->columnWidth(last)).arg(cell->sizeHint().width());
            return false;
        }
        // Adds up the widths of all columns. The viewport is the table without its scroll bar, so
        // a sum within its width means that no column runs under the bar. Making the last column
        // wider without narrowing another would fail here.
        int end = 0;
        for (int c = 0; c <= last; ++c)
            end += table->columnWidth(c);
        if (end > table->viewport()->width()) {
            *why = QStringLiteral("columns end at %1 > %2").arg(end).arg(table->viewport()->width());
            return false;
        }
        // The cell lays its buttons out once it has its new width.
        for (QPushButton *button : cell->buttons()) {
            // A button narrower than its size hint has its text cut. The column can already be
            // wide enough while the buttons still have their old widths, so this too has to be
            // polled.
            if (button->width() < button->sizeHint().width()) {
                *why = button->text() + QStringLiteral(" is cut");
                return false;
            }
        }
        return true;
    };
    QString why;
    QTRY_VERIFY2(check(&why), qPrintable(why));
}

void TestMicroSiteLeads::listingOperations()
{
    ScriptedAlerts alerts;
    HouseManagerSaleOrRentListWidget page;
    page.resize(1100, 800);
    page.setTypeAndLoad(0);
    QTRY_VERIFY(!page.rows().isEmpty());
    // The sale table has eight columns and the rent table seven, so column 7, read by the buttons
    // helper below, is the operations column for sales only.
    QCOMPARE(page.table()->columnCount(), 8);

    // Finds a row by what it holds and gives -1 when there is none. A reload rebuilds the table
    // and may move a listing, so each step below looks the row up again by its id instead of
    // reusing an old number.
    auto rowOf = [&page](std::function<bool(const MicroWebsite_HouseMangerList_Model::ListData &)> wanted) {
        for (int i = 0; i < page.rows().size(); ++i) {
            if (wanted(page.rows().at(i)))
                return i;
        }
        return -1;
    };
    auto buttons = [&page](int row) {
        QStringList texts;
        auto *cell = qobject_cast<TableButtonItemView *>(page.table()->cellWidget(row, 7));
        for (QPushButton *button : cell->buttons())
            texts << button->text();
        return texts;
    };

    // Review: sent at once; the row offers the three buttons after the reload.
    int row = rowOf([](const auto &r) { return !r.sh; });
    QVERIFY(row >= 0);
    // The id is copied out before the first operation, as the row it comes from is replaced by the
    // reload.
    const RecordId waitingId = page.rows().at(row).id;
    QCOMPARE(buttons(row), QStringList({"等待审核"}));
    // The operation is chosen by the text of the button, so these texts are more than labels: a
    // changed caption has to change here and in the page together.
    page.btnClickDeal(row, QStringLiteral("等待审核"));
    QTRY_VERIFY(serverListing(0, waitingId).value("sh").toBool());
    row = rowOf([waitingId](const auto &r) { return r.id == waitingId; });
    // The assignment is part of the polled condition: it repeats until the reloaded table shows
    // the listing as reviewed, and leaves that row's number for the lines below.
    QTRY_VERIFY((row = rowOf([waitingId](const auto &r) { return r.id == waitingId && r.sh; })) >= 0);
    // The demo listing may start on or off the shelf. Noting the state lets the test follow either
    // way and expect the opposite afterwards.
    const bool wasUp = page.rows().at(row).putup;
    QCOMPARE(buttons(row).first(), QStringLiteral("删除"));

    // Shelf: asks with the word of the state, then toggles.
    page.btnClickDeal(row, wasUp ? QStringLiteral("已上架") : QStringLiteral("已下架"));
    // The button names the state and the question names the change: a listing marked 已上架 is asked
    // about with 下架, and the other way round.
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QCOMPARE(alertText(box), QStringLiteral("您确定要%1编号为<%2>的房源吗？").arg(wasUp ? "下架" : "上架").arg(waitingId.toString()));
    // Stands for the press on the box's confirm button. The change is then awaited twice, on the
    // server and in the reloaded table.
    emit box->sureClick();
    QTRY_COMPARE(serverListing(0, waitingId).value("putup").toBool(), !wasUp);
    QTRY_VERIFY(rowOf([&](const auto &r) { return r.id == waitingId && r.putup == !wasUp; }) >= 0);

    // Recommend and cancel.
    row = rowOf([waitingId](const auto &r) { return r.id == waitingId; });
    page.btnClickDeal(row, QStringLiteral("待推荐"));
    box = alerts.waitForBox(1);
    QCOMPARE(alertText(box), QStringLiteral("您确定要推荐编号为<%1>的房源到您的官网吗？").arg(waitingId.toString()));
    emit box->sureClick();
    QTRY_VERIFY(serverListing(0, waitingId).value("tuijian").toBool());
    QCOMPARE(fixture->server().requestsTo("mtore/settuijian").last().field("state"), QStringLiteral("1"));

    // The shelf filter carries putup; delete after the question.
    page.shelfFilter()->setCurrentIndex(2);
    emit page.shelfFilter()->activated(2);
    QTRY_VERIFY(askedWith(fixture->server(), "mtore/mshouseposts", "putup", "0"));
    QVERIFY(testwaits::settle(&fixture->server()));
    // Taken after the traffic has settled, so the request at this position in the log is the first
    // one sent after the filter went back. An earlier count could include a late filtered request
    // and mislead the check below.
    const int filtered = fixture->server().requestsTo("mtore/mshouseposts").size();
    page.shelfFilter()->setCurrentIndex(0);
    emit page.shelfFilter()->activated(0);
    // What the filter's return sent, counted from when the other had all arrived.
    const auto unfilteredAsked = [&] {
        // The request must exist and must not carry putup 0. Looking at the one position, and not
        // at the whole log, keeps the filtered requests before it from deciding the result.
        const QList<standin::Request> sent = fixture->server().requestsTo("mtore/mshouseposts");
        return sent.size() > filtered && !sent.at(filtered).form.contains({"putup", "0"});
    };
    QTRY_VERIFY(unfilteredAsked());
    QTRY_VERIFY((row = rowOf([waitingId](const auto &r) { return r.id == waitingId; })) >= 0);
    page.btnClickDeal(row, QStringLiteral("删除"));
    box = alerts.waitForBox(2);
    QCOMPARE(alertText(box), QStringLiteral("您确定要删除编号为<%1>的房源吗？").arg(waitingId.toString()));
    emit box->sureClick();
    QTRY_VERIFY(serverListing(0, waitingId).isEmpty());
    QTRY_COMPARE(rowOf([waitingId](const auto &r) { return r.id == waitingId; }), -1);
}

void TestMicroSiteLeads::listingRanges_data()
{
    // A range says how far a right reaches: 0 the whole company, 1 the user's store, 2 the user's
    // own listings. The value 3 is none of these and is refused even for the user's own listing.
    // The two booleans in between describe the listing to act on.
    QTest::addColumn<int>("range");
    QTest::addColumn<bool>("ownStore");
    QTest::addColumn<bool>("own");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("company") << 0 << false << false << true;
    QTest::newRow("store, own store") << 1 << true << false << true;
    QTest::newRow("store, other store") << 1 << false << false << false;
    QTest::newRow("self, own row") << 2 << true << true << true;
    QTest::newRow("self, colleague's row") << 2 << true << false << false;
    QTest::newRow("range 3") << 3 << true << true << false;
}

void TestMicroSiteLeads::listingRanges()
{
    QFETCH(int, range);
    QFETCH(bool, ownStore);
    QFETCH(bool, own);
    QFETCH(bool, allowed);
    ScriptedAlerts alerts;
    const QVariantMap agent = fixture->agent();
    const QString phone = agent.value("phone").toString();
    const int store = agent.value("storeid").toInt();
    const int job = agent.value("jobid").toInt();

    // The target: a reviewed listing of the wanted store and publisher.
    QJsonObject target;
    // Comparing two truth values serves both cases: with ownStore false, only a listing of another
    // store makes (storeid == store) == false hold. There is no break, so the last listing that
    // fits is the one used.
    for (const QJsonValue &value : serverListings(0)) {
        const QJsonObject row = value.toObject();
        if (row.value("sh").toBool() && (row.value("storeid").toInt() == store) == ownStore
            && (row.value("faburenphone").toString() == phone) == own)
            target = row;
    }
    // No fitting listing is a gap in the demo data and not a failure, so the data row is skipped
    // with a reason.
    if (target.isEmpty())
        QSKIP("the demo has no such listing");

    // The server's rights for the agent's job, then the client's.
    const QJsonArray modules{QJsonObject{{"id", 9}, {"content", QJsonArray{QJsonObject{{"id", 65}, {"selected", true},
                                                                                       {"range", range}}}}}};
    // The job is edited while the demo user is still signed in. The agent signs in after it, and
    // so acts under the range just written.
    const SessionOutcome granted = sessionCall(
        api::workcenter_jobedit,
        FormBody().add("content", QString::fromUtf8(QJsonDocument(modules).toJson(QJsonDocument::Compact))).add("id", job));
    QVERIFY2(granted.success, qPrintable(granted.message + QString::number(job)));
    QVERIFY(fixture->signIn(phone));
    // Written after the sign-in, so that the client's list is the last one set and carries the
    // same range as the server's. Otherwise the two sides could be tested with different rights.
    setRights(phone, {{65, range}});

    MicroWebsite_HouseMangerList_Model model(QJsonObject{{"total", 1}, {"data", QJsonArray{target}}});
    // The client's half of the rule: item 65, with the ranges that count for it, judged against
    // one listing. For range 1 and a listing of another store it must be false, exactly as the
    // server refuses it below.
    QCOMPARE(HouseManagerSaleOrRentListWidget::mayAct(65, {0, 1, 2}, model.listData.first()), allowed);
    // The stand-in answers a forged request the same way.
    const bool before = target.value("putup").toBool();
    // Sent straight to the server, past the button and its check, so the answer shows the server's
    // own rule. The shelf state noted before it tells afterwards whether a refused request changed
    // anything.
    const SessionOutcome outcome = sessionCall(api::mtore_mshouseclickstore, FormBody().add("id", RecordId::of(target.value("id"))));
    QCOMPARE(outcome.success, allowed);
    // The listing is read back as the demo user, so that what the agent may see does not influence
    // the result. Allowed means the state was toggled, refused that it is as before.
    QVERIFY(fixture->signIn(fixture->demoPhone()));
    QCOMPARE(serverListing(0, RecordId::of(target.value("id"))).value("putup").toBool(), allowed ? !before : before);
}

void TestMicroSiteLeads::rowsNamingNoRecordAreRefused_data()
{
    QTest::addColumn<int>("page");   // 0 the site's listings, 1 the entrusts, 2 the wants
    QTest::addColumn<QJsonValue>("id");   // undefined: left out
    const char *const pages[] = {"listing", "entrust", "want"};
    // Three pages times four ids give twelve data rows. An id left out, 0, a fraction and letters
    // all name no record; the undefined value is the mark for leaving the key out altogether.
    for (int page = 0; page < 3; ++page) {
        QTest::addRow("%s without its id", pages[page]) << page << QJsonValue(QJsonValue::Undefined);
        QTest::addRow("%s of id 0", pages[page]) << page << QJsonValue(0);
        QTest::addRow("%s of id 12.5", pages[page]) << page << QJsonValue(12.5);
        QTest::addRow("%s of id abc", pages[page]) << page << QJsonValue("abc");
    }
}

// A row's operations, its detail and its take-over act on its record by
// id: a page with a row that names none is of the wrong shape, told, and
// the rows shown stay.
void TestMicroSiteLeads::rowsNamingNoRecordAreRefused()
{
    QFETCH(int, page);
    QFETCH(QJsonValue, id);
    ScriptedAlerts alerts;
    // Indexed by the page column: the order must match both the names in the data function and the
    // choice of widget below.
    const char *const paths[] = {"mtore/mshouseposts", "mtore/mzposts", "mtore/gzposts"};
    const QString path = QLatin1String(paths[page]);
    std::unique_ptr<SiteLeadTablePage> list;
    if (page == 0)
        list = std::make_unique<HouseManagerSaleOrRentListWidget>();
    else if (page == 1)
        list = std::make_unique<MicroWebsiteSaleOrRentWidget>();
    else
        list = std::make_unique<MicroWebsiteSeekSaleOrRentWidget>();
    // A good page comes first, so there is something to keep. Its ids pass 2147483647, the most an
    // int holds, and come once as a number and once as text.
    fixture->server().script(path, standin::Reply::envelope(200, pageOf(QJsonArray{QJsonObject{{"id", 3000000000.0}},
                                                                                   QJsonObject{{"id", "3000000001"}}},
                                                                        2)));
    list->setTypeAndLoad(0);
    QTRY_COMPARE(list->table()->rowCount(), 2);
    // Without an id this row has only a name. An undefined value is not inserted, so the key is
    // truly missing in that case.
    QJsonObject odd{{"name", "李"}};
    if (!id.isUndefined())
        odd.insert("id", id);
    const int answered = fixture->server().answerCount(path);
    // The first row of the new page is sound and only the second names no record, yet row 7 must
    // not appear either: one such row refuses the whole page, unlike an entry that is no object,
    // which the models drop by itself.
    fixture->server().script(path, standin::Reply::envelope(200, pageOf(QJsonArray{QJsonObject{{"id", 7}}, odd}, 2)));
    list->reloadFirstPage();
    QTRY_COMPARE(fixture->server().answerCount(path), answered + 1);
    // Looks for the tip among the page's children by its text. It may come up some time after the
    // reply was sent, so the caller polls.
    const auto told = [&list] {
        for (const Tip *tip : list->findChildren<Tip *>()) {
            if (tip->text() == replyshape::wrongShapeText())
                return true;
        }
        return false;
    };
    QTRY_VERIFY(told());
    QCOMPARE(list->table()->rowCount(), 2);
    // Two rows alone would prove nothing, as the refused page also had two. The first cell still
    // showing 3000000000 proves that the old rows are the ones on show.
    QCOMPARE(list->table()->item(0, 0) ? list->table()->item(0, 0)->text().trimmed() : QString(), QStringLiteral("3000000000"));
}

void TestMicroSiteLeads::detailOpensTheClickedListing()
{
    ScriptedAlerts alerts;
    QList<QPair<QStringList, int>> opened;
    // Takes the place of the house detail and notes which records it was given and which of them
    // to show first. The widget it returns belongs to the parent, so the test has nothing to
    // delete.
    setHouseDetailFactory([&opened](QWidget *parent, const RecordIds &ids, int index, int, int) {
        opened.append({recordids::texts(ids), index});
        return new QWidget(parent);
    });
    // The middle listing has no bookid, so it has no record in the house book to open.
    fixture->server().script(QStringLiteral("mtore/mshouseposts"),
                             standin::Reply::envelope(200, pageOf(QJsonArray{QJsonObject{{"id", 1}, {"bookid", 11}},
                                                                             QJsonObject{{"id", 2}},
                                                                             QJsonObject{{"id", 3}, {"bookid", 33}}},
                                                                  3)));
    HouseManagerSaleOrRentListWidget page;
    page.setTypeAndLoad(1);
    QTRY_COMPARE(page.rows().size(), 3);
    QCOMPARE(page.table()->columnCount(), 7);
    // Row 2 of the table is entry 1 of the list handed over: the listing without a bookid is left
    // out, which makes the ids 11 and 33. Passing the table's row number on would point past the
    // end.
    page.openHouseDetail(2);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().first, QStringList({"11", "33"}));
    QCOMPARE(opened.first().second, 1);
    // The row without a bookid opens nothing, so the count stays at 1, and the user is told by an
    // alert.
    page.openHouseDetail(1);
    QCOMPARE(opened.size(), 1);
    QVERIFY(!alertText(alerts.waitForBox()).isEmpty());
    setHouseDetailFactory({});
}

// A listing whose id passes an int opens as itself and is paged to among
// the others.
void TestMicroSiteLeads::detailOfAListingPastAnIntOpensThatListing()
{
    ScriptedAlerts alerts;
    QList<QPair<QStringList, int>> opened;
    setHouseDetailFactory([&opened](QWidget *parent, const RecordIds &ids, int index, int, int) {
        opened.append({recordids::texts(ids), index});
        return new QWidget(parent);
    });
    // Unsets the factory even when a check fails and leaves early; the factory refers to a list
    // that lives in this function.
    const auto unset = qScopeGuard([] { setHouseDetailFactory({}); });
    // Here every listing has a bookid, and the one in the middle is too large for an int. Dropping
    // or cutting it would shift the entries after it, which the index checks below would show.
    fixture->server().script(QStringLiteral("mtore/mshouseposts"),
                             standin::Reply::envelope(200, pageOf(QJsonArray{QJsonObject{{"id", 1}, {"bookid", 11}},
                                                                             QJsonObject{{"id", 2}, {"bookid", 3000000000.0}},
                                                                             QJsonObject{{"id", 3}, {"bookid", 33}}},
                                                                  3)));
    HouseManagerSaleOrRentListWidget page;
    page.setTypeAndLoad(1);
    QTRY_COMPARE(page.rows().size(), 3);
    QCOMPARE(page.rows().at(1).bookid, idOf(3000000000));
    page.openHouseDetail(1);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().first, QStringList({"11", "3000000000", "33"}));
    QCOMPARE(opened.first().second, 1);
    // The listing after the large one keeps its own place, entry 2 of three. Had the large id been
    // left out, it would have been entry 1.
    page.openHouseDetail(2);
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.last().second, 2);
}

void TestMicroSiteLeads::lanNoticeReloadsListings()
{
    HouseManagerSaleOrRentListWidget page;
    page.setTypeAndLoad(1);
    // The first load must be over before the log is cleared, or its answer could be taken for the
    // reload.
    QTRY_VERIFY(!page.rows().isEmpty());
    fixture->server().clearLog();
    // A listing description saved by another client of the user: a hint
    // to ask for the page on show again.
    LocalSocketServerObject other(SiteHouseMsg);
    other.sendMessage();
    // At least one answer is asked for, not exactly one. The type checked next shows that the
    // reload was for the kind on show, the rents.
    QTRY_VERIFY(fixture->server().answerCount(QStringLiteral("mtore/mshouseposts")) >= 1);
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("mtore/mshouseposts")).first().field("type"),
             QStringLiteral("1"));
}

void TestMicroSiteLeads::leadModel()
{
    // The bare 7 is dropped, so the four entries give three leads. The same state and count come
    // once as numbers and once as text, and must read alike.
    NewHouseCustomerList_Model model(json(R"({"total":3,"data":[{"id":1,"kanfangcount":2,"state":"1"},7,
        {"id":"2","kanfangcount":"2","state":1,"name":"<b>李</b>"},{"id":3}]})"));
    QCOMPARE(model.total, 3);
    QCOMPARE(model.list.size(), 3);
    QCOMPARE(model.list.at(0).kanfangcount, QStringLiteral("2"));
    // Numbers spelt as text are the numbers; a count is shown as the text sent.
    QCOMPARE(model.list.at(0).state, 1);
    QCOMPARE(model.list.at(1).id, RecordId::of("2"));
    QCOMPARE(model.list.at(1).kanfangcount, QStringLiteral("2"));
    QCOMPARE(model.list.at(1).state, 1);
    // A reply with a total and no data is still of use: the total is read and the list is empty.
    // The count of leads shown elsewhere needs no more than that.
    NewHouseCustomerList_Model onlyTotal(json(R"({"total":5})"));
    QCOMPARE(onlyTotal.total, 5);
    QVERIFY(onlyTotal.list.isEmpty());
}

void TestMicroSiteLeads::leadLists()
{
    ScriptedAlerts alerts;
    NewHouseAppointmentCutomerListWidget viewings;
    // Building the widget is enough to load it; there is no separate call as with the site's
    // tables. The demo holds nine appointments, four of them still waiting.
    QTRY_COMPARE(viewings.rows().size(), 9);
    // "状态" sends the page alone.
    QCOMPARE(fixture->server().requestsTo("nhouse/yuyuekanfangPosts").first().form,
             (QList<QPair<QString, QString>>{{"pageindex", "1"}}));
    QStringList lines = viewings.rowLines(0);
    QVERIFY(lines.at(2).startsWith(QStringLiteral("预约项目：")));
    QVERIFY(lines.at(2).contains(QStringLiteral("看房人数：")));
    QVERIFY(lines.at(3).startsWith(QStringLiteral("备注：")));

    // "未处理": type 0, page 1; handling a lead drops it from the list and
    // it shows under "已处理" with who handled it.
    viewings.statusBox()->setCurrentIndex(1);
    emit viewings.statusBox()->activated(1);
    QTRY_COMPARE(viewings.rows().size(), 4);
    const auto last = fixture->server().requestsTo("nhouse/yuyuekanfangPosts").last();
    QCOMPARE(last.field("type"), QStringLiteral("0"));
    QCOMPARE(last.field("pageindex"), QStringLiteral("1"));
    QVERIFY(viewings.rowWaits(0));
    // The id is copied because handling the lead reloads the list and replaces the rows it comes
    // from.
    const RecordId handled = viewings.rows().first().id;
    viewings.dealClick(0);
    QTRY_COMPARE(viewings.rows().size(), 3);
    viewings.statusBox()->setCurrentIndex(2);
    emit viewings.statusBox()->activated(2);
    int at = -1;
    // A function written and called on the spot, so that each poll searches the list as it is
    // then. It leaves the row it found in at, which the checks after it use.
    QTRY_VERIFY([&] {
        for (at = 0; at < viewings.rows().size(); ++at) {
            if (viewings.rows().at(at).id == handled)
                return true;
        }
        return false;
    }());
    QVERIFY(!viewings.rowWaits(at));
    QVERIFY(viewings.rowLines(at).at(1).endsWith(QStringLiteral("已处理")));
    QVERIFY(!viewings.rows().at(at).caozuoren.isEmpty());

    // Fewer than twenty: no next page; page 1: no previous one.
    viewings.nextPage();
    QCOMPARE(alertText(alerts.waitForBox(0)), QStringLiteral("当前已经是最后一页了"));
    viewings.lastPage();
    QCOMPARE(alertText(alerts.waitForBox(1)), QStringLiteral("当前已经是第一页了"));

    // A full page of twenty asks for the next; a failed page leaves the counter.
    QJsonArray twenty;
    for (int i = 0; i < 20; ++i)
        twenty.append(QJsonObject{{"id", 100 + i}, {"state", 0}});
    // Twenty rows are a full page, which is what lets the list ask for another; the nine
    // appointments above were not, so their next page was refused without a request.
    fixture->server().scriptOnce("nhouse/youhuiquanposts", standin::Reply::envelope(200, pageOf(twenty, 45)));
    NewHouseCouponsCustomerListWidget coupons;
    QTRY_COMPARE(coupons.rows().size(), 20);
    fixture->server().scriptOnce("nhouse/youhuiquanposts", standin::Reply::envelope(500));
    coupons.nextPage();
    // Answer 1 is the first load and answer 2 the failed one. The wait that follows gives the
    // widget time to read the failure before its page number is compared.
    QTRY_COMPARE(fixture->server().answerCount("nhouse/youhuiquanposts"), 2);
    QVERIFY(testwaits::settle(&fixture->server()));
    QCOMPARE(coupons.page(), 1);
    QCOMPARE(coupons.rows().size(), 20);
    // Counts from the page kept after the failure, so it asks for page 2 again and not for 3. The
    // scripted replies are used up by now and the demo data answers, so only the page number is
    // compared.
    coupons.nextPage();
    QTRY_COMPARE(coupons.page(), 2);
    QCOMPARE(fixture->server().requestsTo("nhouse/youhuiquanposts").last().field("pageindex"), QStringLiteral("2"));
}

void TestMicroSiteLeads::handledLeadGoesOutWhole_data()
{
    QTest::addColumn<int>("kind");   // 0 coupon claims, 1 viewing appointments
    QTest::addColumn<QJsonValue>("id");
    // A JSON number is a double, which holds 3000000000 exactly, while an int ends at 2147483647.
    // The same id is also tried as text, as both spellings occur in replies.
    QTest::newRow("appointment, a number past an int") << 1 << QJsonValue(3000000000.0);
    QTest::newRow("appointment, its text") << 1 << QJsonValue(QStringLiteral("3000000000"));
    QTest::newRow("coupon, a number past an int") << 0 << QJsonValue(3000000000.0);
    QTest::newRow("coupon, its text") << 0 << QJsonValue(QStringLiteral("3000000000"));
}

// "待处理" of a lead whose id passes what an int holds hands that lead over
// whole, never lead 0.
void TestMicroSiteLeads::handledLeadGoesOutWhole()
{
    QFETCH(int, kind);
    QFETCH(QJsonValue, id);
    ScriptedAlerts alerts;
    const QString list = kind == 0 ? QStringLiteral("nhouse/youhuiquanposts") : QStringLiteral("nhouse/yuyuekanfangPosts");
    const QString handle = kind == 0 ? QStringLiteral("nhouse/youhuiquanbtn") : QStringLiteral("nhouse/yuyuekanfangbtn");
    fixture->server().script(list, standin::Reply::envelope(200, pageOf(QJsonArray{QJsonObject{{"id", 12}, {"state", 0}},
                                                                                   QJsonObject{{"id", id}, {"state", 0}}},
                                                                        2)));
    // Both the list and the handling are scripted, so the lead does not have to exist in the demo
    // data. What counts is the id that was sent.
    fixture->server().script(handle, standin::Reply::envelope(200));
    std::unique_ptr<NewHouseLeadListPage> page;
    if (kind == 0)
        page = std::make_unique<NewHouseCouponsCustomerListWidget>();
    else
        page = std::make_unique<NewHouseAppointmentCutomerListWidget>();
    QTRY_COMPARE(page->rows().size(), 2);
    // Handles the second row. The first has the ordinary id 12, so a mix-up of rows would be seen
    // in the request just as a cut id would.
    page->dealClick(1);
    QTRY_COMPARE(fixture->server().answerCount(handle), 1);
    QCOMPARE(fixture->server().requestsTo(handle).first().field(QStringLiteral("id")), QStringLiteral("3000000000"));
    fixture->server().clearScripts();
}

void TestMicroSiteLeads::handledLeadLeavesTheKeyboardInItsPlace_data()
{
    QTest::addColumn<int>("kind"); // 0 coupon claims, 1 viewing appointments
    // The leads before and after 待处理, by id; "+" marks one handled (no
    // 待处理 of its own).
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("expected"); // the row whose 待处理 has the keyboard; -1: the status box
    for (int kind : {0, 1}) {
        const QString list = kind == 0 ? QStringLiteral("coupons") : QStringLiteral("viewings");
        const QStringList three{"41", "42", "43"};
        // In the unfiltered list the handled lead stays in sight but loses its button, so the
        // keyboard moves one row down, from 41 to 42.
        QTest::newRow(qPrintable(list + ", every lead: the lead below it"))
            << kind << three << 0 << QStringList{"41+", "42", "43"} << 1;
        // There is nothing below the last lead, so the nearest one above that still waits gets the
        // keyboard: 42, again row 1.
        QTest::newRow(qPrintable(list + ", the last of every lead: the one above it"))
            << kind << three << 2 << QStringList{"41", "42", "43+"} << 1;
        // Under the filter the handled lead disappears. 43 moves up from row 2 to row 1, the place
        // 42 had, so the row number is unchanged while the lead is another.
        QTest::newRow(qPrintable(list + ", 未处理: the lead now in its place"))
            << kind << three << 1 << QStringList{"41", "43"} << 1;
        // With no lead left there is no button to go to, so the status box has to take the
        // keyboard.
        QTest::newRow(qPrintable(list + ", 未处理, the only one: the status box"))
            << kind << QStringList{"41"} << 0 << QStringList{} << -1;
    }
}

// 待处理 has the lead handled and the list loaded anew under its wait cover:
// the keyboard goes to the lead now in the place of the one handled (the
// next that still waits, else the one before it), else to the list's status
// box, never to nothing, where the next Tab would start the window over.
void TestMicroSiteLeads::handledLeadLeavesTheKeyboardInItsPlace()
{
    QFETCH(int, kind);
    QFETCH(QStringList, before);
    QFETCH(int, pressed);
    QFETCH(QStringList, after);
    QFETCH(int, expected);
    installKeyboardKeeper();
    const QString list = kind == 0 ? QStringLiteral("nhouse/youhuiquanposts") : QStringLiteral("nhouse/yuyuekanfangPosts");
    const QString handle = kind == 0 ? QStringLiteral("nhouse/youhuiquanbtn") : QStringLiteral("nhouse/yuyuekanfangbtn");
    // Turns the short notation into a reply: "41+" becomes a lead of id 41 with state 1, and "41"
    // one with state 0. The total is the number of leads listed.
    const auto leads = [](const QStringList &rows) {
        QJsonArray out;
        for (QString id : rows) {
            const bool handled = id.endsWith(QLatin1Char('+'));
            id.remove(QLatin1Char('+'));
            out << QJsonObject{{"id", id.toInt()}, {"state", handled ? 1 : 0}, {"name", QStringLiteral("客户%1").arg(id)},
                               {"phone", "13900000000"}};
        }
        return standin::Reply::envelope(200, pageOf(out, out.size()));
    };
    ScriptedAlerts alerts;
    fixture->server().script(list, leads(before));
    fixture->server().script(handle, standin::Reply::envelope(200));
    // As the new houses open it: in its pop-up over the page.
    QWidget host;
    host.resize(1000, 700);
    host.show();
    // Keyboard focus exists only in an active window; without this wait, and the same one for the
    // popup below, focusWidget() could be null whatever the page does.
    QVERIFY(QTest::qWaitForWindowActive(&host));
    QPointer<QWidget> popup = siteLeadOpeners().leadList(&host, kind);
    QVERIFY(popup);
    auto *page = popup->findChild<NewHouseLeadListPage *>();
    QVERIFY(page);
    QVERIFY(QTest::qWaitForWindowActive(page->window()));
    auto *rows = page->findChild<ScrollListWidget *>();
    QVERIFY(rows);
    QTRY_COMPARE(rows->items().size(), before.size());
    QVERIFY(testwaits::settle(&fixture->server()));
    // Widgets released by deleteLater stay among the children until this event is delivered.
    // Delivering it now removes the leftovers of the first load before a button is picked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto handleOf = [rows](int row) { return rows->items().at(row)->findChild<QPushButton *>("pushButton"); };
    // A QPointer turns null when its button is destroyed, which is how the test sees below that
    // the old row is gone.
    QPointer<QPushButton> pressedButton = handleOf(pressed);
    QTRY_VERIFY(pressedButton->isVisible());
    pressedButton->setFocus(Qt::TabFocusReason);
    fixture->server().clearLog();
    // The new list is put in place after the first load and before the key is pressed, so the
    // reload that follows the handling finds the lead already handled.
    fixture->server().script(list, leads(after));
    QTest::keyClick(pressedButton, Qt::Key_Space);
    QTRY_COMPARE(fixture->server().requestsTo(handle).size(), 1);
    QCOMPARE(fixture->server().requestsTo(handle).first().field("id"), before.at(pressed));
    // Waiting for the pressed button to disappear proves that the rows were rebuilt. The number of
    // rows cannot show it, as three leads may be followed by three again.
    QTRY_VERIFY(pressedButton.isNull());
    QTRY_COMPARE(rows->items().size(), after.size());
    QVERIFY(testwaits::settle(&fixture->server()));
    // The target is looked up only after the reload, since the button of an expected row did not
    // exist before it.
    QWidget *target = expected < 0 ? static_cast<QWidget *>(page->statusBox()) : handleOf(expected);
    QVERIFY(target);
    // Polled, because the keyboard may be moved only after the wait cover is gone and the new rows
    // are laid out.
    QTRY_COMPARE(QApplication::focusWidget(), target);
    fixture->server().clearScripts();
    delete popup.data();
}

void TestMicroSiteLeads::leadOpenersFromNewHouses()
{
    QVERIFY(siteLeadOpeners().leadList && siteLeadOpeners().leadCount && siteLeadOpeners().couponSettings);
    // The count is read from a reply's total, given as a number or as its digits. Text that spells
    // no number counts as 0, so a badge shows nothing wrong instead of garbage.
    QCOMPARE(siteLeadOpeners().leadCount(json(R"({"total":7,"data":[]})")), 7);
    QCOMPARE(siteLeadOpeners().leadCount(json(R"({"total":"7"})")), 7);
    QCOMPARE(siteLeadOpeners().leadCount(json(R"({"total":"七"})")), 0);
    QWidget host;
    // The kind picks the list: 1 the viewing appointments, 0 the coupon claims. The tests with a
    // kind column use the same numbers.
    QWidget *popup = siteLeadOpeners().leadList(&host, 1);
    QVERIFY(popup && popup->findChild<NewHouseAppointmentCutomerListWidget *>());
    popup = siteLeadOpeners().leadList(&host, 0);
    QVERIFY(popup && popup->findChild<NewHouseCouponsCustomerListWidget *>());
}

// The coupon of a project whose id passes an int is read and saved as that
// project's, never another's.
void TestMicroSiteLeads::couponOfAProjectPastAnInt()
{
    ScriptedAlerts alerts;
    // Fetches a genuine coupon reply of the demo and then scripts it for the path. Whatever
    // project is asked for now gets this coupon, so the large id needs no record of its own and
    // only the id sent is at stake.
    const SessionOutcome stored = sessionCall(api::nhouse_getyhqphoto, FormBody().add("nhid", servedId(3001)));
    QVERIFY(stored.success && !stored.data.toObject().value("yhqphoto").toString().isEmpty());
    fixture->server().script(QStringLiteral("nhouse/getyhqphoto"), standin::Reply::envelope(200, stored.data));
    fixture->server().script(QStringLiteral("nhouse/updateyhqphoto"), standin::Reply::envelope(200));
    // The request that fetched the reply above must not count; after this the widget's own read
    // and save are the only ones, one each.
    fixture->server().clearLog();
    NewHouseProductCouponSetWidget coupon(idOf(3000000000));
    QSignalSpy saved(&coupon, &NewHouseProductCouponSetWidget::setSuccess);
    // The photo arrives with the loaded coupon, so a photo that is not empty marks the end of the
    // load. Values entered earlier could be overwritten by it.
    QTRY_VERIFY(!coupon.photo().isEmpty());
    // A shown coupon needs an amount of at least 1, so the switch and the 50 are set together to
    // let the form accept the submit.
    coupon.findChild<QRadioButton *>(QStringLiteral("radioButton_open"))->setChecked(true);
    coupon.findChild<QLineEdit *>(QStringLiteral("lineEdit_price"))->setText(QStringLiteral("50"));
    coupon.submitData();
    QTRY_COMPARE(saved.count(), 1);
    for (const char *path : {"nhouse/getyhqphoto", "nhouse/updateyhqphoto"}) {
        const QList<standin::Request> sent = fixture->server().requestsTo(QLatin1String(path));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().field("nhid"), QStringLiteral("3000000000"));
    }
}

void TestMicroSiteLeads::couponSettings()
{
    ScriptedAlerts alerts;
    QList<QPair<bool, QString>> saved;
    QWidget host;
    QWidget *popup = siteLeadOpeners().couponSettings(&host, servedId(3001), [&saved](bool show, const QString &photo) {
        saved.append({show, photo});
    });
    auto *editor = popup->findChild<NewHouseProductCouponSetWidget *>();
    QVERIFY(editor);
    QTRY_VERIFY(!editor->photo().isEmpty());
    // The address of the stored picture. It must come back unchanged in the callback and in the
    // request when only the amount is edited.
    const QString loaded = editor->photo();
    auto *open = editor->findChild<QRadioButton *>("radioButton_open");
    auto *price = editor->findChild<QLineEdit *>("lineEdit_price");
    auto *submit = editor->findChild<QPushButton *>("pushButton_submit");
    QVERIFY(open->isChecked());

    // Letters never reach the amount; an amount below 1 is refused while on.
    price->clear();
    QTest::keyClicks(price, QStringLiteral("a&=+"));
    QCOMPARE(price->text(), QString());
    submit->click();
    // The field is empty at this point, and while the coupon is on an empty amount is refused like
    // 0.
    QCOMPARE(alertText(alerts.waitForBox(0)), QStringLiteral("优惠券金额需大于0！"));
    // Yuan and jiao never run together: the dot and what follows it are
    // refused, and the field says why.
    QTest::keyClicks(price, QStringLiteral("8888.5"));
    // The 5 after the dot has to be refused along with the dot. Taken by itself it would make
    // 88885, ten times the amount that was meant.
    QCOMPARE(price->text(), QStringLiteral("8888"));
    QCOMPARE(shownRefusal(), QStringLiteral("“.5”未填入，优惠价格只能填写整数元，最多9位"));
    // Emptied by keys, as a user would do it, so that the typing after it runs through the same
    // filter as before.
    price->selectAll();
    QTest::keyClick(price, Qt::Key_Backspace);
    QTest::keyClicks(price, QStringLiteral("50"));
    submit->click();
    QTRY_COMPARE(saved.size(), 1);
    // The callback gets the switch and the picture that were saved, so the opener of the form can
    // update its own view without loading again.
    QCOMPARE(saved.first(), qMakePair(true, loaded));
    const standin::Request sent = fixture->server().requestsTo("nhouse/updateyhqphoto").last();
    QCOMPARE(sent.field("yhqshow"), QStringLiteral("1"));
    QCOMPARE(sent.field("photo"), loaded);
    QCOMPARE(sent.field("yhmoney"), QStringLiteral("50"));

    // A chosen picture whose upload fails posts nothing.
    QTemporaryDir dir;
    const QString file = dir.filePath("coupon.png");
    QVERIFY(EstateFixture::writePicture(file, 200, 60));
    popup = siteLeadOpeners().couponSettings(&host, servedId(3001), [&saved](bool show, const QString &photo) {
        saved.append({show, photo});
    });
    editor = popup->findChild<NewHouseProductCouponSetWidget *>();
    QTRY_VERIFY(!editor->photo().isEmpty());
    // The chosen file is shown by its local path. It becomes an address only once it is uploaded,
    // which happens on submit, so a photo not beginning with http is one still to be sent.
    editor->setChosenPhoto(file);
    QTRY_VERIFY(!editor->photo().startsWith(QLatin1String("http")));
    fixture->server().script("app/upphoto", standin::Reply::envelope(500));
    // The number of saves so far. The failed upload must leave it as it is, since a save without
    // the new picture would store something the user did not choose.
    const int posts = fixture->server().requestsTo("nhouse/updateyhqphoto").size();
    editor->findChild<QPushButton *>("pushButton_submit")->click();
    QTRY_COMPARE(alertText(alerts.waitForBox(1)), QStringLiteral("图片上传失败，请重试！"));
    QVERIFY(testwaits::settle(&fixture->server()));
    QCOMPARE(fixture->server().requestsTo("nhouse/updateyhqphoto").size(), posts);
    // The callback did not run again either; the one entry is from the first, successful save.
    QCOMPARE(saved.size(), 1);
    // A picture the server refuses is told once, with the server's reason.
    fixture->server().script("app/upphoto",
                             standin::Reply::envelope(405, QJsonValue(), QStringLiteral("图片大小超出了限制")));
    // The boxes raised so far, which is also the index of the next one. Comparing the count
    // afterwards shows that one refusal brings one box and not two.
    const int told = alerts.shown.size();
    editor->findChild<QPushButton *>("pushButton_submit")->click();
    QCOMPARE(alertText(alerts.waitForBox(told)), QStringLiteral("图片上传失败（图片大小超出了限制），请重试！"));
    QCOMPARE(alerts.shown.size(), told + 1);
    QCOMPARE(fixture->server().requestsTo("nhouse/updateyhqphoto").size(), posts);
}

void TestMicroSiteLeads::formsHoldTheirParts()
{
    ScriptedAlerts alerts;
    MicroWebsiteSaleOrRentWidget entrusts;
    MicroWebsiteSeekSaleOrRentWidget wants;
    MicroWebsiteSaleOrRentDetailWidget entrust;
    MicroWebsiteSeekSaleOrRentDetailWidget want;
    NewHouseCouponsCustomerListWidget coupons;
    NewHouseProductCouponSetWidget coupon(servedId(3001));
    QCOMPARE(coupon.objectName(), QStringLiteral("NewHouseProductCouponSetWidget"));
    QCOMPARE(entrusts.objectName(), QStringLiteral("MicroWebsiteSaleOrRentWidget"));
    QCOMPARE(wants.objectName(), QStringLiteral("MicroWebsiteSeekSaleOrRentWidget"));
    // The coupon list stands on the appointment list's form under its own name.
    QCOMPARE(coupons.objectName(), QStringLiteral("NewHouseCouponsCustomerListWidget"));
    QCOMPARE(entrusts.layout()->spacing(), 5);
    QCOMPARE(wants.layout()->spacing(), 0);
    QCOMPARE(entrusts.layout()->contentsMargins(), QMargins(10, 5, 10, 10));
    HouseManagerSaleOrRentListWidget listings;
    QCOMPARE(listings.objectName(), QStringLiteral("HouseManagerSaleOrRentListWidget"));
    QCOMPARE(listings.layout()->contentsMargins(), QMargins(10, 0, 10, 10));
    QCOMPARE(listings.shelfFilter()->count(), 3);
    // All three pages are checked through their common base. The table and pager it hands out must
    // be the very objects the form holds under these names, not a second pair.
    for (SiteLeadTablePage *page : std::initializer_list<SiteLeadTablePage *>{&entrusts, &wants, &listings}) {
        // The form's table and pager are the page's.
        QCOMPARE(page->table(), page->findChild<HoverTableWidget *>(QStringLiteral("tableWidget")));
        QCOMPARE(page->pager(), page->findChild<ListPager *>(QStringLiteral("pageWidget")));
        QCOMPARE(page->pager()->description()->text(), QStringLiteral(" 条，共0页，共计0条，当前第 "));
        // There are no columns before a kind is loaded, as the kind decides how many there are:
        // eight for the sale listings, seven for the rents.
        QCOMPARE(page->table()->columnCount(), 0);
        // These names are how the parts of the pager are reached; the paging test clicks its
        // buttons by them.
        for (const char *name : {"label_7", "pageNumEdit", "currentPageIndexEdit", "label_12", "jumpBtn",
                                 "lastTenPushButton", "lastPage", "nextPage", "nextTenPushButton"})
            QVERIFY2(page->pager()->findChild<QWidget *>(QLatin1String(name)), name);
    }

    struct Part
    {
        // One expected part of a form: where it is, its name, its size limits and its text. Equal
        // limits mean a fixed size, so {360, 100} and {360, 120} is a width of 360 with a height
        // that may vary by 20.
        QWidget *form;
        const char *name;
        QSize min, max;
        QString text;
    };
    // Qt's default maximum, so it stands for a side without a limit.
    const int any = QWIDGETSIZE_MAX;
    const Part parts[] = {
        {&entrust, "leftWidget", {525, 0}, {525, any}, {}},
        {&entrust, "widget_4", {0, 50}, {any, 50}, {}},
        {&entrust, "widget_3", {0, 0}, {any, 25}, {}},
        {&entrust, "editPushButton", {50, 25}, {any, any}, QStringLiteral("一键保存")},
        {&entrust, "adressLabel", {0, 0}, {any, any}, QStringLiteral("地址：")},
        {&entrust, "label_20", {0, 0}, {any, any}, QStringLiteral("联系人：")},
        {&entrust, "label", {0, 40}, {any, 40}, QStringLiteral("房源图片")},
        {&entrust, "contentLabel_10", {0, 30}, {any, any}, QStringLiteral("Domora")},
        {&listings, "widget_2", {0, 60}, {any, 60}, {}},
        {&listings, "comboBox_shangJia", {120, 0}, {any, 35}, {}},
        {&want, "widget_2", {0, 40}, {any, 40}, {}},
        {&want, "label_area", {0, 30}, {any, any}, QStringLiteral("需求区域：")},
        {&want, "label_floor", {0, 30}, {any, any}, QStringLiteral("需求楼层：")},
        {&want, "label_6", {0, 0}, {any, 30}, QStringLiteral("备注：")},
        {&coupon, "widget_photo", {0, 0}, {any, 160}, {}},
        {&coupon, "label_photo", {360, 100}, {360, 120}, {}},
        {&coupon, "label", {0, 30}, {any, 30}, QStringLiteral("建议尺寸：1000*275")},
        {&coupon, "widget_16", {0, 40}, {any, 40}, {}},
        {&coupon, "label_20", {90, 0}, {90, any}, QStringLiteral("优惠价格：   ")},
        {&coupon, "label_26", {35, 0}, {35, any}, QStringLiteral("元")},
        {&coupon, "label_19", {90, 0}, {90, any}, QStringLiteral("是否开启：   ")},
        {&coupon, "pushButton_submit", {210, 40}, {210, 40}, QStringLiteral("提交")},
        {&coupons, "widget_2", {0, 50}, {any, 50}, {}},
        {&coupons, "widget_4", {0, 45}, {any, 45}, {}},
        {&coupons, "pushButton_lastButton", {50, 0}, {any, 25}, QStringLiteral("上一条")},
        {&coupons, "pushButton_nextButton", {50, 0}, {any, 25}, QStringLiteral("下一条")},
    };
    for (const Part &part : parts) {
        auto *child = part.form->findChild<QWidget *>(QLatin1String(part.name));
        QVERIFY2(child, part.name);
        QCOMPARE(child->minimumSize(), part.min);
        QCOMPARE(child->maximumSize(), part.max);
        // Only labels and buttons have their text compared. For the containers and the combo box
        // the empty text in the table is not looked at.
        if (auto *label = qobject_cast<QLabel *>(child))
            QCOMPARE(label->text(), part.text);
        else if (auto *button = qobject_cast<QPushButton *>(child))
            QCOMPARE(button->text(), part.text);
    }
    QCOMPARE(entrust.findChild<QTextEdit *>(QStringLiteral("remarkLabel"))->maximumHeight(), 60);
    QVERIFY(entrust.findChild<QTextEdit *>(QStringLiteral("remarkLabel"))->isReadOnly());
    QCOMPARE(coupons.statusBox()->count(), 3);
    QCOMPARE(coupons.statusBox()->itemText(2), QStringLiteral("已处理"));
}

void TestMicroSiteLeads::leadRowsShowTheirLines()
{
    NewHouseAppointmentCutomerListItemView viewing;
    QCOMPARE(viewing.minimumHeight(), 90);
    // State 0 is a lead that waits: its button shows and the line about who handled it is hidden,
    // although that text is passed in. State 1 further down turns both round.
    viewing.setItemData(QStringLiteral("<b>李</b> 138"), 0, QStringLiteral("王于2024已处理"),
                        QStringLiteral("预约项目：A 看房人数：2 看房时间：明天"), QStringLiteral("备注：%1"));
    auto label = [](QWidget *row, const char *name) { return row->findChild<QLabel *>(QLatin1String(name)); };
    auto *button = viewing.findChild<QPushButton *>(QStringLiteral("pushButton"));
    // isHidden() is asked and not isVisible(), because the row was never shown on screen and
    // isVisible() would be false for all its parts.
    QVERIFY(!button->isHidden());
    QVERIFY(label(&viewing, "label_deal")->isHidden());
    QCOMPARE(label(&viewing, "label_name")->textFormat(), Qt::PlainText);
    // A remark holding %1 must arrive unchanged. Built with chained arg() calls, a visitor's text
    // like this could be taken for a place to fill.
    QCOMPARE(label(&viewing, "label_remark")->text(), QStringLiteral("备注：%1"));
    QSignalSpy handled(&viewing, &NewHouseAppointmentCutomerListItemView::dealClick);
    button->click();
    QCOMPARE(handled.count(), 1);
    viewing.setItemData({}, 1, QStringLiteral("王于2024已处理"), {}, {});
    QVERIFY(button->isHidden());
    QVERIFY(!label(&viewing, "label_deal")->isHidden());

    NewHouseCouponsCustomerListItemView coupon;
    // Equal minimum and maximum fix the height of this row at 80, while the appointment row above
    // only has a minimum of 90.
    QCOMPARE(coupon.minimumHeight(), 80);
    QCOMPARE(coupon.maximumHeight(), 80);
    coupon.setItemData(QStringLiteral("周 1580"), 1, QStringLiteral("王于2024已处理"), QStringLiteral("项目：城东"),
                       QStringLiteral("2024/5/1 10:30:00"));
    QCOMPARE(label(&coupon, "label_product_name")->text(), QStringLiteral("项目：城东"));
    QCOMPARE(label(&coupon, "label_date")->text(), QStringLiteral("2024/5/1 10:30:00"));
    QVERIFY(label(&coupon, "label_date")->alignment() & Qt::AlignRight);
    QVERIFY(coupon.findChild<QPushButton *>(QStringLiteral("pushButton"))->isHidden());
}

// A visitor's long name, project or remark is cut on its line, whole as the
// tooltip: the row keeps the list's width and "待处理" stays in sight.
void TestMicroSiteLeads::leadRowsKeepTheListWidth_data()
{
    QTest::addColumn<bool>("viewings");
    QTest::newRow("viewing appointments") << true;
    QTest::newRow("coupon claimants") << false;
}

void TestMicroSiteLeads::leadRowsKeepTheListWidth()
{
    QFETCH(bool, viewings);
    const QString longText = QString(300, QChar(0x5BB6));
    // One lead with the fields of both lists, the long text being the name, the project and the
    // remark, so that each line that could grow is tried at once.
    const QJsonObject lead{{"id", 1},           {"name", longText},   {"phone", "13800000000"}, {"state", 0},
                           {"newhousename", longText}, {"kanfangcount", "2"}, {"kanfangtime", "明天"},
                           {"remark", longText}, {"time", "2024/5/1 10:30:00"}};
    fixture->server().scriptOnce(viewings ? QStringLiteral("nhouse/yuyuekanfangPosts") : QStringLiteral("nhouse/youhuiquanposts"),
                                 standin::Reply::envelope(200, QJsonObject{{"total", 1}, {"data", QJsonArray{lead}}}));
    // The cast gives both branches of the choice the base class as their type; two unrelated
    // pointer types could not be combined in one expression.
    std::unique_ptr<NewHouseLeadListPage> page(viewings ? static_cast<NewHouseLeadListPage *>(new NewHouseAppointmentCutomerListWidget)
                                                        : new NewHouseCouponsCustomerListWidget);
    page->resize(650, 600);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QTRY_COMPARE(page->rows().size(), 1);
    auto *button = page->findChild<QPushButton *>(QStringLiteral("pushButton"));
    QVERIFY(button);
    // The button's parent is taken as the row, and only if the button belongs to this page's
    // window.
    QWidget *row = button->window() == page.get() ? button->parentWidget() : nullptr;
    QVERIFY(row);
    // The button's right edge must lie within the page and no horizontal scroll bar may be
    // showing. The second check matters, as a row wider than the list could still have its button
    // in sight.
    const auto fits = [&page, button] {
        if (!button->isVisible() || button->mapTo(page.get(), QPoint(button->width(), 0)).x() > page->width())
            return false;
        for (QScrollBar *bar : page->findChildren<QScrollBar *>()) {
            if (bar->orientation() == Qt::Horizontal && bar->isVisible())
                return false;
        }
        return true;
    };
    QTRY_VERIFY2(fits(), qPrintable(QStringLiteral("待处理 ends at %1 of %2")
                                        .arg(button->mapTo(page.get(), QPoint(button->width(), 0)).x())
                                        .arg(page->width())));
    auto *name = page->findChild<OmitLabel *>(QStringLiteral("label_name"));
    QVERIFY(name);
    // What is cut is the display only: the label keeps the whole text, the name followed by the
    // phone.
    QCOMPARE(name->fullText(), QStringLiteral("%1 13800000000").arg(longText));
}



void TestMicroSiteLeads::couponAmountTheFormRefuses_data()
{
    QTest::addColumn<QString>("show");
    QTest::addColumn<QString>("amount");
    // Hiding the coupon lifts the lower limit and nothing else: 0 is kept while it is hidden, but
    // letters are refused in both states. Ten digits are one more than the nine allowed.
    QTest::addColumn<bool>("stored");
    QTest::newRow("shown with 0") << "1" << "0" << false;
    QTest::newRow("shown with none") << "1" << "" << false;
    QTest::newRow("negative") << "1" << "-5" << false;
    QTest::newRow("fraction") << "1" << "12.5" << false;
    QTest::newRow("letters") << "1" << "abc" << false;
    QTest::newRow("ten digits") << "1" << "1234567890" << false;
    QTest::newRow("hidden with letters") << "0" << "abc" << false;
    QTest::newRow("shown with 50") << "1" << "50" << true;
    QTest::newRow("hidden with 0") << "0" << "0" << true;
}

// The server keeps only an amount the coupon form could have sent: whole
// yuan, at most nine digits, and at least 1 while the coupon is shown.
void TestMicroSiteLeads::couponAmountTheFormRefuses()
{
    QFETCH(QString, show);
    QFETCH(QString, amount);
    QFETCH(bool, stored);
    // Read and written straight through the session, so the form's own filter, which would stop
    // most of these amounts, plays no part. The stored photo is sent back as it was, which leaves
    // the amount and the switch as the only things tried.
    const QJsonObject before = sessionCall(api::nhouse_getyhqphoto, FormBody().add("nhid", 3001)).data.toObject();
    const QString photo = before.value("yhqphoto").toString();
    QVERIFY(!photo.isEmpty());
    const SessionOutcome saved = sessionCall(api::nhouse_updateyhqphoto, FormBody()
                                                 .add("nhid", 3001).add("yhqshow", show).add("photo", photo)
                                                 .add("yhmoney", amount));
    QCOMPARE(saved.success, stored);
    const QJsonObject after = sessionCall(api::nhouse_getyhqphoto, FormBody().add("nhid", 3001)).data.toObject();
    // Being refused is not enough: the amount stored before must still be there, so a request that
    // is refused after a partial write would fail here.
    QCOMPARE(after.value("yhmoney").toString(), stored ? amount : before.value("yhmoney").toString());
    // Put the demo coupon back for the tests that follow.
    QVERIFY(sessionCall(api::nhouse_updateyhqphoto, FormBody().add("nhid", 3001)
                            .add("yhqshow", before.value("yhqshow").toBool() ? 1 : 0).add("photo", photo)
                            .add("yhmoney", before.value("yhmoney").toString())).success);
}

// A shelf state chosen on a later page asks for the first page of the
// listings in that state: the old page number may lie past their end.
void TestMicroSiteLeads::shelfFilterStartsAtPageOne()
{
    // Twenty rows with a total of 60 make three pages, so page 3 is a valid place to start from.
    // Half of the rows are off the shelf, and a list of those alone would be shorter.
    QJsonArray rows;
    for (int i = 0; i < 20; ++i)
        rows.append(QJsonObject{{"id", i + 1}, {"sh", true}, {"putup", i % 2 == 0}});
    fixture->server().script(QStringLiteral("mtore/mshouseposts"), standin::Reply::envelope(200, pageOf(rows, 60)));
    HouseManagerSaleOrRentListWidget page;
    page.resize(1000, 700);
    page.setTypeAndLoad(0);
    QTRY_COMPARE(page.rows().size(), 20);
    page.pager()->pageIndexEdit()->setText(QStringLiteral("3"));
    page.pager()->jumpPage();
    // Waits for the pager itself, not for the answer count, so the page has really read its third
    // page before the log is cleared.
    QTRY_COMPARE(page.pager()->pageIndex(), 3);
    fixture->server().clearLog();
    // Index 2 is the state off the shelf. As in listingOperations, the signal is sent by hand
    // because setting the index does not raise it.
    page.shelfFilter()->setCurrentIndex(2);
    emit page.shelfFilter()->activated(2);
    QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("mtore/mshouseposts")), 1);
    const standin::Request asked = fixture->server().requestsTo(QStringLiteral("mtore/mshouseposts")).first();
    QCOMPARE(asked.field("putup"), QStringLiteral("0"));
    QCOMPARE(asked.field("pageindex"), QStringLiteral("1"));
    // The pager has to follow to page 1 as well; if it stayed at 3, the next step would count on
    // from a page that is no longer on show.
    QTRY_COMPARE(page.pager()->pageIndex(), 1);
}

// Provides main with an application object and runs the slots. The moc output is included below
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestMicroSiteLeads)
#include "tst_micrositeleads.moc"
