#include "../estate/EstateFixture.h"
#include "../widgets/ScriptedAlerts.h"
#include "DemoStandin.h"

#include "microsite/MicroSiteApp.h"
#include "microsite/finance/FinancialProductListWidget.h"
#include "microsite/home/MicroWebsiteStackWidget.h"
#include "microsite/projects/MicroWebSiteNewHouseListWidget.h"
#include "newhouse/NewHouseApp.h"
#include "newhouse/NewHouseProductListWidget.h"
#include "newhouse/NewHouse_ProductList_ItemView.h"

#include "apphost/NewHouseOpeners.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "standin/server/StandinServer.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/lists/ListPager.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

#include <functional>
#include <memory>

using PageMaker = std::function<QWidget *()>;
// Lets a std::function travel through the QVariant-like storage of a QTest data table; addColumn
// and QFETCH with this type need the declaration.
Q_DECLARE_METATYPE(PageMaker)

// The new-house projects of the micro website against the demo stand-in:
// the list request with its filters and pages, the row operations and what
// they change on the server, the rights on both sides, the detail and the
// LAN's reload.
class TestMicroSiteProjects : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase(), init() and cleanupTestCase() by name and runs the other slots
    // in this order. A slot ending in _data supplies the rows of the test it is named after, and
    // init() runs again before each row.
    void initTestCase();
    void init();
    void cleanupTestCase();
    void listRequestAndFilters();
    void districtCascade();
    void clickOnAUnitFocusesItsBox();
    void pageSizeTyped_data();
    void pageSizeTyped();
    void pagesAndFailedPage();
    void searchOnALaterPageShowsPageOne_data();
    void searchOnALaterPageShowsPageOne();
    void operationsChangeTheSite();
    void rowsWithoutProjectSendNothing();
    void rightsOnBothSides_data();
    void rightsOnBothSides();
    void detailOpensTheClickedRow();
    void lanNoticeReloads();
    void tabShowsThePage();
    void lastPageEmptiedShowsThePageBefore();

private:
    // Lives from initTestCase() to cleanupTestCase(), so one server serves all the tests and its
    // state carries over between them.
    std::unique_ptr<EstateFixture> fixture;
};

namespace {

// The path by which the server's log and scripts know the page's list request.
const QString kList = QStringLiteral("mtore/newhouseposts");

// Asks for a single page of 100, so projects beyond the hundredth would not be seen. An answer
// without the expected object gives an empty array. Each call fetches anew, so the result shows
// the server as it is at that moment.
QJsonArray serverProjects()
{
    return sessionCall(api::mtore_newhouseposts, FormBody().add("pageindex", 1).add("pagesize", 100))
        .data.toObject()
        .value("data")
        .toArray();
}

// Ids are compared as RecordId, not as raw JSON values. An unknown id gives an empty object, in
// which every flag reads false.
QJsonObject serverProject(RecordId id)
{
    for (const QJsonValue &row : serverProjects()) {
        if (RecordId::of(row.toObject().value("id")) == id)
            return row.toObject();
    }
    return QJsonObject();
}

// The total is independent of the rows given: five rows with a total of 11 pose as one page out of
// three.
QJsonObject pageOf(const QJsonArray &rows, int total)
{
    return QJsonObject{{"total", total}, {"data", rows}};
}

// Null when the index is out of range or the row is of another type; callers check the row count
// or the record index beforehand.
NewHouse_ProductList_ItemView *rowOf(MicroWebSiteNewHouseListWidget &page, int index)
{
    return qobject_cast<NewHouse_ProductList_ItemView *>(page.rows().value(index));
}

// The index of the first record that matches, -1 for none.
template <typename Match>
int recordWhere(const MicroWebSiteNewHouseListWidget &page, Match match)
{
    // The result also serves as a row index for rowOf(), since records and rows are kept in the
    // same order.
    const auto records = page.records();
    for (int i = 0; i < records.size(); ++i) {
        if (match(records.at(i)))
            return i;
    }
    return -1;
}

// Passes a null box on as a null button, so a question that never appeared does not crash in this
// helper.
QPushButton *sureOf(AlertWidget *box)
{
    return box ? box->findChild<QPushButton *>(QStringLiteral("sureBtn")) : nullptr;
}

} // namespace

void TestMicroSiteProjects::initTestCase()
{
    // A failed check here keeps Qt Test from running any test, so the tests may take a started
    // server and both registered apps for granted.
    fixture = std::make_unique<EstateFixture>();
    QVERIFY(fixture->start());
    registerNewHouseApp();
    registerMicroSiteApp();
}

void TestMicroSiteProjects::init()
{
    // Runs before each data row too. It puts the demo user back after rightsOnBothSides() has set
    // an agent, and drops replies scripted by an earlier test. The projects themselves are not
    // reset.
    fixture->setUser(fixture->demoPhone(), true, {});
    fixture->server().clearScripts();
    fixture->server().clearLog();
}

void TestMicroSiteProjects::cleanupTestCase()
{
    // Ends the fixture while the application object of QTEST_MAIN still exists, instead of leaving
    // it to the destructor of the test object.
    fixture.reset();
}

void TestMicroSiteProjects::listRequestAndFilters()
{
    // Declared before the page, so it is destroyed after it and can still take any box the page
    // raises while it goes.
    ScriptedAlerts alerts;
    MicroWebSiteNewHouseListWidget page;
    // Building the page is enough to send the first request; the macro runs the event loop until
    // the answer has filled the rows.
    QTRY_COMPARE(page.records().size(), 5);
    // A fresh page: page 1 of 5, nothing else.
    QCOMPARE(fixture->server().requestsTo(kList).first().body, QByteArray("pageindex=1&pagesize=5"));
    // The pager counts all projects of the server, while the page holds five of them.
    const int total = serverProjects().size();
    QCOMPARE(page.pager()->totalCount(), total);
    QCOMPARE(page.rows().size(), 5);
    // The rows read the server's states: some projects are off the site.
    QVERIFY(recordWhere(page, [](const NewHouseList_Model::ListData &r) { return r.wstore; }) >= 0);

    // "已下架" asks for the projects off the site, "上架状态" for all.
    auto *shelf = page.findChild<CustomComboBox *>(QStringLiteral("comboBox_shangJia"));
    // Later tests pick from this box by index: 0 leaves wstore out of the request, 1 sends
    // wstore=1 and 2 sends wstore=0.
    QCOMPARE(shelf->count(), 3);
    shelf->setCurrentIndex(2);
    // With an empty log, a count of one can come from this search alone, and first() is its
    // request.
    fixture->server().clearLog();
    page.findChild<QPushButton *>(QStringLiteral("searchButton"))->click();
    QTRY_COMPARE(fixture->server().answerCount(kList), 1);
    QVERIFY(fixture->server().requestsTo(kList).first().body.endsWith("&wstore=0"));
    // The server may have answered before the page has taken the answer in, hence a second wait.
    // The check for rows matters because recordWhere() gives -1 for an empty list as well.
    QTRY_VERIFY(!page.records().isEmpty() && recordWhere(page, [](const NewHouseList_Model::ListData &r) {
        return r.wstore;
    }) < 0);
    shelf->setCurrentIndex(1);
    // searchBody() builds the request from what the boxes hold now and sends nothing, so no wait
    // is needed.
    QVERIFY(page.searchBody(1).endsWith("&wstore=1"));
    shelf->setCurrentIndex(0);
    QVERIFY(!page.searchBody(1).contains("wstore"));

    // Free text is encoded whole; prices take digits only, and the digits
    // typed after a refused letter go with it.
    page.findChild<QLineEdit *>(QStringLiteral("lineEdit_name"))->setText(QStringLiteral("A&B=1 %2"));
    auto *low = page.findChild<QLineEdit *>(QStringLiteral("lineEdit_priceUp"));
    QTest::keyClicks(low, QStringLiteral("1x2."));
    QCOMPARE(low->text(), QStringLiteral("1"));
    // The End key closes the run of typing that the letter spoiled: the box keeps \"1\" from
    // \"1x2.\", and a \"2\" typed now makes it \"12\".
    QTest::keyClick(low, Qt::Key_End);
    QTest::keyClicks(low, QStringLiteral("2"));
    QCOMPARE(low->text(), QStringLiteral("12"));
    // Inside the name, & becomes %26, = becomes %3D, the space %20 and the percent sign %25, so
    // \"%2\" is sent as \"%252\" and cannot pass for an escape. Boxes left empty add no field.
    QCOMPARE(page.searchBody(1), QByteArray("pageindex=1&pagesize=5&name=A%26B%3D1%20%252&priceone=12"));
    // Typed and not searched, the filters are not what the rows answer: a
    // reload of the page on show (after a move, say) asks without them.
    fixture->server().clearLog();
    // Repeats the filters of the last search, whereas search() below takes over what the boxes
    // hold.
    page.download_productList();
    QTRY_COMPARE(fixture->server().answerCount(kList), 1);
    QCOMPARE(fixture->server().requestsTo(kList).first().field("name"), QString());
    fixture->server().clearLog();
    page.search();
    QTRY_COMPARE(fixture->server().answerCount(kList), 1);
    QCOMPARE(fixture->server().requestsTo(kList).first().field("name"), QStringLiteral("A&B=1 %2"));
    // No project bears that name: an empty result must clear the old rows and bring the total down
    // to 0.
    QTRY_VERIFY(page.records().isEmpty());
    QCOMPARE(page.pager()->totalCount(), 0);

    // A 均价 range the wrong way round finds nothing: said, nothing sent.
    page.findChild<QLineEdit *>(QStringLiteral("lineEdit_priceDown"))->setText(QStringLiteral("9"));
    // The minimum is still 12 from above and the maximum is now 9. Settling before the log is
    // cleared keeps late traffic out of it; settling again after the search gives a request sent
    // by mistake time to show up before zero is checked.
    QVERIFY(testwaits::settle(&fixture->server()));
    fixture->server().clearLog();
    page.search();
    QVERIFY(alerts.boxWith(QStringLiteral("均价最小值不能大于最大值")));
    QVERIFY(testwaits::settle(&fixture->server()));
    QCOMPARE(fixture->server().requestsTo(kList).size(), 0);
}

void TestMicroSiteProjects::districtCascade()
{
    ScriptedAlerts alerts;
    MicroWebSiteNewHouseListWidget page;
    auto *district = page.findChild<CustomComboBox *>(QStringLiteral("comboBox_quYu"));
    auto *area = page.findChild<CustomComboBox *>(QStringLiteral("comboBox_pianQu"));
    // Reads all entries in order, so the comparisons cover the leading prompt and the closing
    // \"其他\" as well as the names.
    auto items = [](QComboBox *box) {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    };
    // The first district brings one sub-area, the second has no \"area\" key at all. Both boxes
    // start with a prompt at index 0, so the districts sit at 1 and 2 and \"其他\" at 3.
    page.setDistric({QVariantMap{{"name", "蜀山区"}, {"area", QVariantList{QVariantMap{{"name", "南七"}}}}},
                     QVariantMap{{"name", "包河区"}}});
    QCOMPARE(items(district), QStringList({"选择区域", "蜀山区", "包河区", "其他"}));
    QCOMPARE(items(area), QStringList({"选择片区"}));
    // The argument alone decides what the second box offers; the current index of the district box
    // has not been moved here.
    page.deal_areaChooseDeal(1);
    QCOMPARE(items(area), QStringList({"选择片区", "南七", "其他"}));
    // A district without sub-areas, and "其他", offer "其他" alone.
    page.deal_areaChooseDeal(2);
    QCOMPARE(items(area), QStringList({"选择片区", "其他"}));
    // The current index has to be set this time, because searchBody() reads the district from the
    // box. The area still stands on its prompt and is therefore left out of the request.
    district->setCurrentIndex(3);
    page.deal_areaChooseDeal(3);
    QCOMPARE(items(area), QStringList({"选择片区", "其他"}));
    QCOMPARE(page.searchBody(1), QByteArray("pageindex=1&pagesize=5&district=%E5%85%B6%E4%BB%96"));
    area->setCurrentIndex(1);
    QVERIFY(page.searchBody(1).endsWith("&area=%E5%85%B6%E4%BB%96"));
    // Back on the prompt there is no district to divide, so the area box loses \"其他\" too.
    page.deal_areaChooseDeal(0);
    QCOMPARE(items(area), QStringList({"选择片区"}));
    // No districts at all.
    page.setDistric({});
    QCOMPARE(items(district), QStringList({"选择区域", "其他"}));
    QCOMPARE(items(area), QStringList({"选择片区"}));
}

void TestMicroSiteProjects::pageSizeTyped_data()
{
    // Sizes from 1 to 20 are taken as typed; the rows outside that range, or not a number, fall
    // back to 5.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("size");
    QTest::newRow("zero") << "0" << 5;
    QTest::newRow("empty") << "" << 5;
    QTest::newRow("above twenty") << "21" << 5;
    QTest::newRow("letters") << "x" << 5;
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("twenty") << "20" << 20;
}

void TestMicroSiteProjects::pageSizeTyped()
{
    QFETCH(QString, typed);
    QFETCH(int, size);
    ScriptedAlerts alerts;
    MicroWebSiteNewHouseListWidget page;
    QTRY_COMPARE(page.records().size(), 5);
    QLineEdit *edit = page.pager()->pageSizeEdit();
    // What the box holds after an edit, as one change.
    edit->setText(typed);
    // setText() does not emit textEdited, so the signal is sent by hand. Typing \"21\" key by key
    // would instead pass through \"2\", a valid size.
    emit edit->textEdited(typed);
    fixture->server().clearLog();
    page.download_productList();
    QTRY_COMPARE(fixture->server().answerCount(kList), 1);
    QCOMPARE(fixture->server().requestsTo(kList).first().field("pagesize"), QString::number(size));
    // Whole-number division rounded up: 11 projects at 5 a page give (11 + 4) / 5 = 3 pages, and
    // 10 give 14 / 5 = 2.
    QTRY_COMPARE(page.pager()->pageCount(), (page.pager()->totalCount() + size - 1) / size);
}

void TestMicroSiteProjects::pagesAndFailedPage()
{
    ScriptedAlerts alerts;
    QJsonArray five;
    for (int i = 1; i <= 5; ++i)
        five.append(QJsonObject{{"id", 100 + i}, {"name", QStringLiteral("项目%1").arg(i)}, {"wstore", true}});
    // The page count follows the total in the reply, not the rows in it: 11 at 5 a page make 3
    // pages, whatever the server really stores.
    fixture->server().script(kList, standin::Reply::envelope(200, pageOf(five, 11)));
    MicroWebSiteNewHouseListWidget page;
    QTRY_COMPARE(page.records().size(), 5);
    QCOMPARE(page.pager()->pageCount(), 3);
    QCOMPARE(page.pager()->description()->text(), QStringLiteral(" 条，共3页，共计11条，当前第 "));

    // A search on page 3 asks for the first page of its results.
    page.pager()->pageIndexEdit()->setText(QStringLiteral("3"));
    fixture->server().clearLog();
    page.pager()->jumpPage();
    QTRY_COMPARE(fixture->server().answerCount(kList), 1);
    // An answer counted by the server may not have reached the page yet; the index is read after
    // it has had time to do so.
    QVERIFY(testwaits::settle(&fixture->server()));
    QCOMPARE(page.pager()->pageIndex(), 3);
    fixture->server().clearLog();
    page.findChild<QPushButton *>(QStringLiteral("searchButton"))->click();
    QTRY_COMPARE(fixture->server().answerCount(kList), 1);
    QCOMPARE(fixture->server().requestsTo(kList).first().field("pageindex"), QStringLiteral("1"));
    QTRY_COMPARE(page.pager()->pageIndex(), 1);
    page.pager()->pageIndexEdit()->setText(QStringLiteral("3"));
    fixture->server().clearLog();
    page.pager()->jumpPage();
    QTRY_COMPARE(fixture->server().answerCount(kList), 1);
    QTRY_COMPARE(page.pager()->pageIndex(), 3);
    // Page 3 of 3 has no successor, so the pager tells the user so.
    page.pager()->nextPage();
    QCOMPARE(ScriptedAlerts::textOf(alerts.waitForBox()), QStringLiteral("当前已经是最后一页了"));

    // A page that fails to load leaves the rows and names the page on show.
    fixture->server().script(kList, standin::Reply::envelope(200, QJsonValue(QStringLiteral("x"))));
    fixture->server().clearLog();
    page.pager()->lastPage();
    QTRY_COMPARE(fixture->server().answerCount(kList), 1);
    QVERIFY(testwaits::settle(&fixture->server()));
    QCOMPARE(page.pager()->pageIndex(), 3);
    QCOMPARE(page.records().size(), 5);
    fixture->server().script(kList, standin::Reply::envelope(500, QJsonValue(), QStringLiteral("服务器错误")));
    fixture->server().clearLog();
    // lastPage() asks the server again even though the last page is already on show, which is what
    // lets this reach the failing reply. Here the envelope itself reports the error.
    page.pager()->lastPage();
    QTRY_COMPARE(fixture->server().answerCount(kList), 1);
    QTRY_COMPARE(page.pager()->pageIndex(), 3);
    QCOMPARE(page.rows().size(), 5);
}

void TestMicroSiteProjects::searchOnALaterPageShowsPageOne_data()
{
    // The table holds makers instead of widgets: it is filled before init() runs, and a page built
    // here would load too early. Path and field vary because the pages ask different lists and
    // name their search text \"name\" or \"key\".
    QTest::addColumn<PageMaker>("make");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("site new-house projects")
        << PageMaker([] { return new MicroWebSiteNewHouseListWidget; }) << kList << "name"
        << QStringLiteral("融创");
    QTest::newRow("new-house projects")
        << PageMaker([] {
               // The new-house app loads its list when its page is shown.
               auto *list = new NewHouseProductListWidget;
               list->refreshList();
               return list;
           }) << "nhouse/posts" << "name"
        << QStringLiteral("融创");
    QTest::newRow("loan products") << PageMaker([] { return new FinancialProductListWidget; })
                                   << "apptwo/fiposts" << "key" << QStringLiteral("信用贷");
    QTest::newRow("site loan products")
        << PageMaker([] { return new MircroWebSiteFinancialListWidget; })
        << "apptwo/fimsposts" << "key" << QStringLiteral("信用贷");
}

// A search made on page 2 shows the first page of its results, and a jump
// that is refused leaves the page box on the page on show.
void TestMicroSiteProjects::searchOnALaterPageShowsPageOne()
{
    QFETCH(PageMaker, make);
    QFETCH(QString, path);
    QFETCH(QString, field);
    QFETCH(QString, text);
    ScriptedAlerts alerts;
    // The makers return pages without a parent, so the test owns them.
    std::unique_ptr<QWidget> page(make());
    // The four pages are handled as plain widgets and their parts found by object name; a renamed
    // part turns up as null and stops the test at the check below.
    auto *rows = page->findChild<ScrollListWidget *>(QStringLiteral("listWidget"));
    auto *box = page->findChild<QLineEdit *>(QStringLiteral("currentPageIndexEdit"));
    QVERIFY(rows && box);
    QTRY_VERIFY(!rows->items().isEmpty());
    QCOMPARE(box->text(), QStringLiteral("1"));

    fixture->server().clearLog();
    // Needs more than one page of unfiltered entries on the server, otherwise there is no page 2
    // to leave.
    page->findChild<QPushButton *>(QStringLiteral("nextPage"))->click();
    QTRY_COMPARE(fixture->server().answerCount(path), 1);
    QTRY_COMPARE(box->text(), QStringLiteral("2"));

    page->findChild<QLineEdit *>(QStringLiteral("lineEdit_name"))->setText(text);
    fixture->server().clearLog();
    page->findChild<QPushButton *>(QStringLiteral("searchButton"))->click();
    QTRY_COMPARE(fixture->server().answerCount(path), 1);
    const standin::Request sent = fixture->server().requestsTo(path).first();
    QCOMPARE(sent.field(field), text);
    QCOMPARE(sent.field("pageindex"), QStringLiteral("1"));
    QTRY_COMPARE(box->text(), QStringLiteral("1"));
    QTRY_VERIFY(!rows->items().isEmpty());
    // The search text must match at least one entry but no more than one page of them. This is
    // also what puts page 9 below past the end.
    const auto *description = page->findChild<QLabel *>(QStringLiteral("pageDesLabel"));
    QVERIFY2(description->text().contains(QStringLiteral("共1页")), qPrintable(description->text()));

    // Past the last page: refused, and the box names the page on show.
    box->setText(QStringLiteral("9"));
    page->findChild<QPushButton *>(QStringLiteral("jumpBtn"))->click();
    QCOMPARE(ScriptedAlerts::textOf(alerts.waitForBox()), QStringLiteral("超出最大页数！"));
    QCOMPARE(box->text(), QStringLiteral("1"));
}

// The steps build on each other. Questions are fetched by their index in order of appearance, 0 to
// 4, so a step added or removed shifts every index after it and the total of 5 checked at the pin.
void TestMicroSiteProjects::operationsChangeTheSite()
{
    ScriptedAlerts alerts;
    MicroWebSiteNewHouseListWidget page;
    QTRY_COMPARE(page.records().size(), 5);

    // Take down a project on the site: asked with "下架", then gone from it.
    int at = recordWhere(page, [](const NewHouseList_Model::ListData &r) { return r.wstore; });
    QVERIFY(at >= 0);
    const RecordId onSite = page.records().at(at).id;
    // The row operation is named by the state it shows, so \"已上架\" on a project that is on the
    // site leads to taking it down.
    rowOf(page, at)->operateActiveIndex(QStringLiteral("已上架"));
    AlertWidget *ask = alerts.waitForBox();
    QCOMPARE(ScriptedAlerts::textOf(ask), QStringLiteral("您确定要下架该新房项目吗？"));
    QCOMPARE(sureOf(ask)->text(), QStringLiteral("下架"));
    fixture->server().clearLog();
    sureOf(ask)->click();
    // The page reloads its list after the operation, so once the reload is answered the
    // operation's own request is in the log. That request carries just the id: the server flips
    // the state, and the same call brings the project up again.
    QTRY_COMPARE(fixture->server().answerCount(kList), 1);
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("nhouse/clickstore")).first().body,
             FormBody().add("id", onSite).toUtf8());
    QVERIFY(!serverProject(onSite).value("wstore").toBool());
    // And up again: the word follows the state.
    at = recordWhere(page, [onSite](const NewHouseList_Model::ListData &r) { return r.id == onSite; });
    // Waits for the reloaded record, because the wording of the next question depends on the state
    // in the record passed in.
    QTRY_VERIFY(!page.records().at(at).wstore);
    page.putDownOrUpHouse(page.records().at(at));
    ask = alerts.waitForBox(1);
    QCOMPARE(ScriptedAlerts::textOf(ask), QStringLiteral("您确定要上架该新房项目吗？"));
    sureOf(ask)->click();
    QTRY_VERIFY(serverProject(onSite).value("wstore").toBool());

    // Recommend one not recommended: "推荐", state 1; cancel sends nothing.
    at = recordWhere(page, [](const NewHouseList_Model::ListData &r) { return !r.tuijian && r.id.isValid(); });
    QVERIFY(at >= 0);
    const RecordId plain = page.records().at(at).id;
    page.tuiJianHouse(page.records().at(at));
    ask = alerts.waitForBox(2);
    QCOMPARE(ScriptedAlerts::textOf(ask), QStringLiteral("您确定要推荐该新房项目到您的官网吗？"));
    QCOMPARE(sureOf(ask)->text(), QStringLiteral("推荐"));
    fixture->server().clearLog();
    // Declining must leave the server alone. The same record is then offered again, which raises a
    // new question, index 3.
    ask->findChild<QPushButton *>(QStringLiteral("cancleBtn"))->click();
    QVERIFY(testwaits::settle(&fixture->server()));
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("mtore/settuijian")).size(), 0);
    page.tuiJianHouse(page.records().at(at));
    sureOf(alerts.waitForBox(3))->click();
    QTRY_VERIFY(serverProject(plain).value("tuijian").toBool());
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("mtore/settuijian")).first().body,
             FormBody().add("type", 1).add("id", plain).add("state", 1).toUtf8());
    // The recommendation has to arrive in the page's records as well, since the next call passes
    // one of them and must get the question for taking it back.
    QTRY_VERIFY(page.records().at(recordWhere(page, [plain](const NewHouseList_Model::ListData &r) {
        return r.id == plain;
    })).tuijian);
    page.tuiJianHouse(page.records().at(recordWhere(page, [plain](const NewHouseList_Model::ListData &r) {
        return r.id == plain;
    })));
    ask = alerts.waitForBox(4);
    QCOMPARE(sureOf(ask)->text(), QStringLiteral("取消推荐"));
    sureOf(ask)->click();
    QTRY_VERIFY(!serverProject(plain).value("tuijian").toBool());

    // Pin the last row without a question: it leads the page; cancel the pin.
    // Each step waits for the page the operation reloads, not for any answer.
    QTRY_VERIFY(recordWhere(page, [plain](const NewHouseList_Model::ListData &r) {
        return r.id == plain && !r.tuijian;
    }) >= 0);
    const RecordId last = page.records().last().id;
    rowOf(page, page.rows().size() - 1)->operateActiveIndex(QStringLiteral("置顶"));
    QTRY_COMPARE(page.records().first().id, last);
    // Still the five questions from before, so pinning raised none.
    QCOMPARE(alerts.shown.size(), 5);
    QVERIFY(page.records().first().istop);
    page.cancleTop(page.records().first());
    // Looks for a record that is both this project and pinned, so it holds whether the unpinned
    // project stays on this page or drops to a later one.
    QTRY_VERIFY(recordWhere(page, [last](const NewHouseList_Model::ListData &r) { return r.id == last && r.istop; }) < 0);
    QVERIFY(!serverProject(last).value("istop").toBool());

    // Down and up swap neighbours.
    const QList<NewHouseList_Model::ListData> before = page.records();
    page.moveDownDeal(before.at(1));
    QTRY_COMPARE(page.records().at(2).id, before.at(1).id);
    QCOMPARE(page.records().at(1).id, before.at(2).id);
    page.moveUpDeal(page.records().at(2));
    QTRY_COMPARE(page.records().at(1).id, before.at(1).id);
}

void TestMicroSiteProjects::rowsWithoutProjectSendNothing()
{
    ScriptedAlerts alerts;
    // One project without an id, which leaves the page nothing to name in a request.
    fixture->server().script(kList, standin::Reply::envelope(200, pageOf(QJsonArray{QJsonObject{{"name", "无编号"}}}, 1)));
    MicroWebSiteNewHouseListWidget page;
    QTRY_COMPARE(page.records().size(), 1);
    QVERIFY(rowOf(page, 0)->operations().isEmpty());
    fixture->server().clearLog();
    const auto record = page.records().first();
    // The handlers are called directly, past the row that offers no operations, so each must
    // refuse the record by itself. The check covers the whole log, not just the list.
    page.moveTopDeal(record);
    page.moveUpDeal(record);
    page.moveDownDeal(record);
    page.cancleTop(record);
    page.putDownOrUpHouse(record);
    page.tuiJianHouse(record);
    QVERIFY(testwaits::settle(&fixture->server()));
    QVERIFY(alerts.shown.isEmpty());
    QVERIFY(fixture->server().requests().isEmpty());
}

void TestMicroSiteProjects::rightsOnBothSides_data()
{
    // Item 70 grants the shelf operation, 97 the recommendation and 73 the order. The expected
    // words are those of a project on the site, neither recommended nor pinned; the test brings
    // the real row to that form. Without any right even the heading \"操作\" is missing.
    QTest::addColumn<QList<int>>("items");
    QTest::addColumn<QStringList>("operations");
    QTest::newRow("none") << QList<int>() << QStringList();
    QTest::newRow("shelf") << QList<int>{70} << QStringList({"操作", "已上架"});
    QTest::newRow("recommend and order")
        << QList<int>{97, 73} << QStringList({"操作", "待推荐", "置顶", "上移", "下移"});
}

void TestMicroSiteProjects::rightsOnBothSides()
{
    QFETCH(QList<int>, items);
    QFETCH(QStringList, operations);
    ScriptedAlerts alerts;
    const QVariantMap agent = fixture->agent();
    const QString phone = agent.value("phone").toString();
    QJsonArray content;
    // Every item of the page, so a row withdraws what an earlier one granted.
    for (int item : {70, 97, 73})
        content.append(QJsonObject{{"id", item}, {"selected", items.contains(item)}, {"range", 0}});
    const QJsonArray modules{QJsonObject{{"id", 9}, {"content", content}}};
    // Changes the rights of the agent's job on the server. This has to come before the sign-in
    // below, while the session is still the demo user's.
    QVERIFY(sessionCall(api::workcenter_jobedit,
                        FormBody()
                            .add("content", QString::fromUtf8(QJsonDocument(modules).toJson(QJsonDocument::Compact)))
                            .add("id", agent.value("jobid").toInt()))
                .success);
    // Taken before any change, so its flags are the state to expect and to put back later.
    const QJsonObject target = serverProjects().at(1).toObject();
    const RecordId id = RecordId::of(target.value("id"));
    // Two separate steps: the sign-in decides whose rights the server applies, setUser() which
    // rights the page sees. Both get the same items.
    QVERIFY(fixture->signIn(phone));
    fixture->setUser(phone, false, items);

    {
        MicroWebSiteNewHouseListWidget page;
        QTRY_VERIFY(!page.rows().isEmpty());
        const int at = recordWhere(page, [id](const NewHouseList_Model::ListData &r) { return r.id == id; });
        QVERIFY(at >= 0);
        QStringList shown = rowOf(page, at)->operations();
        // Turns the words for the project's present state into the neutral ones of the table. A
        // recommended project shows \"已推荐\", for example, which is compared as \"待推荐\".
        if (target.value("wstore").toBool() == false)
            shown.replaceInStrings(QStringLiteral("已下架"), QStringLiteral("已上架"));
        if (target.value("tuijian").toBool())
            shown.replaceInStrings(QStringLiteral("已推荐"), QStringLiteral("待推荐"));
        if (target.value("istop").toBool())
            shown.replaceInStrings(QStringLiteral("取消置顶"), QStringLiteral("置顶"));
        QCOMPARE(shown, operations);
    }
    // The stand-in answers a forged request by the same rights.
    const bool shelf = sessionCall(api::nhouse_clickstore, FormBody().add("id", id)).success;
    const bool recommend =
        sessionCall(api::mtore_settuijian, FormBody().add("type", 1).add("id", id).add("state", 1)).success;
    const bool order = sessionCall(api::nhouse_paixu, FormBody().add("id", id).add("type", 2)).success;
    // Signs the demo user in again before the comparisons, because a failed one returns at once
    // and would leave the agent's session to the following tests. The requests that put things
    // back also need the demo user's rights.
    QVERIFY(fixture->signIn(fixture->demoPhone()));
    QCOMPARE(shelf, items.contains(70));
    QCOMPARE(recommend, items.contains(97));
    QCOMPARE(order, items.contains(73));
    // A granted shelf request flips the state once; a refused one must leave it as it was.
    QCOMPARE(serverProject(id).value("wstore").toBool(), shelf ? !target.value("wstore").toBool()
                                                               : target.value("wstore").toBool());
    // Put back what a granted request changed.
    if (shelf)
        QVERIFY(sessionCall(api::nhouse_clickstore, FormBody().add("id", id)).success);
    // The granted request set state 1, so a project that was not recommended before needs state 2
    // to take it back.
    if (recommend)
        QVERIFY(sessionCall(api::mtore_settuijian,
                            FormBody().add("type", 1).add("id", id).add("state", target.value("tuijian").toBool() ? 1 : 2))
                    .success);
    if (order)
        QVERIFY(sessionCall(api::nhouse_paixu, FormBody().add("id", id).add("type", 1)).success);
}

void TestMicroSiteProjects::detailOpensTheClickedRow()
{
    ScriptedAlerts alerts;
    QList<QPair<RecordIds, int>> opened;
    // The openers are shared by the whole program, so the real one is kept to be put back and used
    // further down.
    const auto realDetail = newHouseOpeners().detail;
    newHouseOpeners().detail = [&opened](QWidget *parent, const RecordIds &ids, int index) -> QWidget * {
        opened.append({ids, index});
        return new QWidget(parent);
    };
    MicroWebSiteNewHouseListWidget page;
    page.resize(978, 700);
    page.show();
    QTRY_COMPARE(page.rows().size(), 5);
    // The opener is expected to get the ids of the whole page in row order plus the index of the
    // clicked row, not a single id.
    RecordIds ids;
    for (const auto &record : page.records())
        ids << record.id;
    QTest::mouseClick(rowOf(page, 2), Qt::LeftButton, {}, QPoint(20, 20));
    // Put back before the results are compared: a failed comparison returns, and the replacement
    // refers to a local list that would then be gone.
    newHouseOpeners().detail = realDetail;
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().first, ids);
    QCOMPARE(opened.first().second, 2);

    // The real detail opens on the project and steps through the page.
    QWidget *detail = realDetail(&page, ids, 2);
    QVERIFY(detail);
    // The replacement opener sent nothing, so a detail request in the log comes from the real one.
    QTRY_VERIFY(fixture->server().answerCount(QStringLiteral("nhouse/detail")) >= 1);
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("nhouse/detail")).last().field("id"), ids.at(2).toString());
}

void TestMicroSiteProjects::lanNoticeReloads()
{
    // The bus broadcasts on the loopback network, on ports nobody uses, so
    // that every page bound to a port hears it.
    LanOnLoopback lan;
    ScriptedAlerts alerts;
    MicroWebSiteNewHouseListWidget page;
    QTRY_COMPARE(page.records().size(), 5);
    // A filter that has been searched, so the reload can be told from a plain first-page request:
    // its body must end in wstore=1.
    page.findChild<CustomComboBox *>(QStringLiteral("comboBox_shangJia"))->setCurrentIndex(1);
    fixture->server().clearLog();
    page.search();
    QTRY_COMPARE(fixture->server().answerCount(kList), 1);
    fixture->server().clearLog();
    // A project changed on another client of the user: only a hint to ask
    // for the page on show again, with the filters searched.
    LocalSocketServerObject other(NewHouseMsg);
    other.sendMessage();
    // The check asks for at least one reload and leaves open how many a notice may cause.
    QTRY_VERIFY(fixture->server().answerCount(kList) >= 1);
    QCOMPARE(fixture->server().requestsTo(kList).first().body, QByteArray("pageindex=1&pagesize=5&wstore=1"));
}

void TestMicroSiteProjects::tabShowsThePage()
{
    ScriptedAlerts alerts;
    MicroWebsiteStackWidget site;
    site.resize(1100, 700);
    // Function 1 of the site's main page leads to page 21, the number under which the stack keeps
    // the project list.
    site.mainPageFunctionsClick(1, QString());
    QCOMPARE(site.currentPage(), 21);
    auto *page = qobject_cast<MicroWebSiteNewHouseListWidget *>(site.page(21));
    QVERIFY(page);
    QTRY_COMPARE(page->records().size(), 5);
    fixture->server().clearLog();
    // Refreshing the site must reach the page on show and cause exactly one list request.
    site.refreshPage();
    QTRY_COMPARE(fixture->server().answerCount(kList), 1);
}

// The price boxes read "元" inside their frame: a click on it puts the caret
// in its box, not back in the project name.
void TestMicroSiteProjects::clickOnAUnitFocusesItsBox()
{
    MicroWebSiteNewHouseListWidget page;
    page.resize(1200, 700);
    page.show();
    // A widget gets the keyboard focus only in an active window, so the clicks have to wait for
    // that.
    QApplication::setActiveWindow(&page);
    QVERIFY(QTest::qWaitForWindowActive(&page));
    const struct { const char *unit; const char *box; } pairs[2] = {{"label_2", "lineEdit_priceUp"},
                                                                    {"label_4", "lineEdit_priceDown"}};
    for (const auto &pair : pairs) {
        // Each round begins with the focus off the price boxes, so the click itself has to bring
        // it there.
        page.setFocus();
        QTest::mouseClick(page.findChild<QLabel *>(pair.unit), Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), page.findChild<QLineEdit *>(pair.box));
    }
}

// Under "已上架", the last projects of the last page taken down: the list
// shows the page that is now its last, not an empty page past the end.
void TestMicroSiteProjects::lastPageEmptiedShowsThePageBefore()
{
    ScriptedAlerts alerts;
    // Asks the server on every call, so the result follows each change made below.
    const auto onSite = [] {
        RecordIds ids;
        for (const QJsonValue &row : serverProjects()) {
            if (row.toObject().value("wstore").toBool())
                ids.append(RecordId::of(row.toObject().value("id")));
        }
        return ids;
    };
    RecordIds turned;
    // A failed QVERIFY leaves this lambda only, before the append, so a project that was not
    // turned is not turned back either.
    const auto turn = [&turned](RecordId id) {
        QVERIFY(sessionCall(api::nhouse_clickstore, FormBody().add("id", id)).success);
        turned.append(id);
    };
    // Runs on every way out, a failed check included. One more call per entry undoes a flip. The
    // page is declared later and so is already gone when this runs.
    const auto restore = qScopeGuard([&turned] {
        for (const RecordId id : turned)
            sessionCall(api::nhouse_clickstore, FormBody().add("id", id));
    });
    // Seven on the site: a full first page and two on the second.
    QVERIFY(serverProjects().size() >= 7);
    // The loop walks the list as it was at the start but counts again for every project, so it
    // stops changing things at seven. With nine on the site, the first two shown are taken down;
    // with five, the first two hidden are put up.
    for (const QJsonValue &row : serverProjects()) {
        const RecordId id = RecordId::of(row.toObject().value("id"));
        const bool shown = onSite().contains(id);
        if ((onSite().size() < 7 && !shown) || (onSite().size() > 7 && shown))
            turn(id);
    }
    QCOMPARE(onSite().size(), 7);

    MicroWebSiteNewHouseListWidget page;
    QTRY_VERIFY(!page.rows().isEmpty());
    page.findChild<CustomComboBox *>(QStringLiteral("comboBox_shangJia"))->setCurrentIndex(1);
    page.findChild<QPushButton *>(QStringLiteral("searchButton"))->click();
    QTRY_COMPARE(page.pager()->totalCount(), 7);
    page.pager()->nextPage();
    QTRY_COMPARE(page.records().size(), 2);
    QCOMPARE(page.pager()->pageIndex(), 2);
    // Taken down directly on the server, so the page still shows both rows. The second one goes
    // through the page, and its reload then finds page 2 empty: five projects are left, which is
    // one page.
    turn(page.records().first().id);
    const RecordId last = page.records().at(1).id;
    rowOf(page, 1)->operateActiveIndex(QStringLiteral("已上架"));
    AlertWidget *ask = alerts.waitForBox();
    QVERIFY(ask);
    sureOf(ask)->click();
    QTRY_VERIFY(!onSite().contains(last));
    // This change was made through the page, not through turn(), so it is noted by hand for the
    // guard to undo.
    turned.append(last);
    QTRY_COMPARE(page.records().size(), 5);
    QCOMPARE(page.pager()->pageIndex(), 1);
    QCOMPARE(page.pager()->pageCount(), 1);
}

// Creates the application object the widgets need and runs the slots. The generated file is
// included after it because a class with Q_OBJECT defined in a .cpp needs its meta-object code in
// the same unit.
QTEST_MAIN(TestMicroSiteProjects)
#include "tst_micrositeprojects.moc"
