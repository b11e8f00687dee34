#include "TurnAfterFail.h"
#include "../estate/EstateFixture.h"
#include "WindowCloser.h"
#include "DemoStandin.h"
#include "ActAfterStep.h"
#include "HostileReplies.h"
#include "TestWaits.h"
#include "SpelledReplies.h"
#include "AnotherRecord.h"
#include "TotalsPastAnInt.h"
#include "OddNumbers.h"
#include "EmptyAnswers.h"
#include "SaveAfterLoad.h"
#include "JobRightsSave.h"
#include "widgets/rights/AppSettingsStack.h"
#include "widgets/rights/PermissionCountPages.h"
#include "../widgets/ScriptedAlerts.h"

#include "market/city/CityHouseSetWidget.h"
#include "market/cloud/CloudCollectSetWidget.h"
#include "market/housecircle/AddRentHouseCircleWidget.h"
#include "market/housecircle/AddSaleHouseCircleWidget.h"
#include "market/housecircle/HouseCircleRules.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/CityHouseSet_DataSqlTable.h"

#include "core/ApiPaths.h"
#include "core/JsonFields.h"
#include "core/FormBody.h"
#include "market/pushportal/AnXuan58HouseDetailWidget.h"
#include "market/pushportal/Add58SaleAnXuanHouseWidget.h"
#include "market/pushportal/PortalRecords.h"
#include "market/ownerdata/HouseBookAddSaleMaterialHouseWidget.h"
#include <QJsonDocument>
#include "market/pushportal/AnXuan58HouseListWidget.h"
#include "market/pushportal/Choose58PhotosFromHouseBookWidget.h"
#include "market/pushportal/Choose58XiaoQuWidget.h"
#include "market/pushportal/PushHouseAccountBinding.h"
#include "market/housecircle/HouseCircleDetailWidget.h"
#include "market/housecircle/HouseCircleListWidget.h"
#include "standin/server/StandinServer.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QJsonDocument>
#include <QJsonObject>
#include "TestIds.h"
#include <QtTest>

// The market family's pages against a server that answers them wrongly:
// every hostile reply is told, leaves what was shown and is dealt with
// quickly in little memory.
class TestMarketHostile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase runs first, cleanupTestCase last, and a slot
    // ending in _data fills the table for the slot of the same name without that ending. Renaming
    // one of a pair parts a test from its rows.
    void initTestCase();
    void cleanupTestCase();
    void pagesHold_data();
    void pagesHold();
    void listsShowATotalPastAnInt_data();
    void listsShowATotalPastAnInt();
    void oddNumbersShowWholeOrTold_data();
    void oddNumbersShowWholeOrTold();
    void spellingsShowTheSame_data();
    void spellingsShowTheSame();
    void anotherRecordShowsNothingOfTheLast_data();
    void anotherRecordShowsNothingOfTheLast();
    void longListsAreShown_data();
    void longListsAreShown();
    void stepsActOnTheRecordShown_data();
    void stepsActOnTheRecordShown();
    void turnsKeepThePage();
    void editsSaveUntouchedAsStored_data();
    void editsSaveUntouchedAsStored();
    void emptyAnswersShowNone_data();
    void emptyAnswersShowNone();

private:
    // Its branches match the keys in pagesHold_data. A key it does not know ends in the last
    // branch, the photo picker, so a new row there needs a branch of its own here.
    hostile::Page pageOf(const QString &page);
    // Links meant for the system's browser end here.
    BrowserLinks links;
    // One fixture for the whole run. It is built in initTestCase and not with the object, so that
    // a server that does not start is reported as a failed check.
    std::unique_ptr<EstateFixture> m_fixture;
};

void TestMarketHostile::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    // When this check fails, Qt Test runs none of the test functions, so the tests may take a
    // running server for granted.
    QVERIFY(m_fixture->start());
}

void TestMarketHostile::cleanupTestCase()
{
    // Ends the server once the last test is over, while the test object itself still exists.
    m_fixture.reset();
}

// Three more tests call this function for their own rows, so a row added here runs in four tests.
// A test may leave a column unread, as two of them do with holds, but fetching a column that the
// table lacks is an error.
void TestMarketHostile::pagesHold_data()
{
    QTest::addColumn<QString>("page");
    // false: a page whose mending is still to come; its faults are warned
    // of and expected, and the kinds that stall it are left out.
    QTest::addColumn<bool>("holds");
    QTest::newRow("portal company list") << "company" << true;
    QTest::newRow("portal own list") << "own" << true;
    QTest::newRow("portal listing detail") << "detail" << true;
    QTest::newRow("portal account binding") << "binding" << true;
    QTest::newRow("portal estate search") << "estates" << true;
    QTest::newRow("portal photo picker") << "photos" << true;
}

// The page of a row of pagesHold_data as the kits open it; none (no open)
// where the demo holds no record to open it on.
hostile::Page TestMarketHostile::pageOf(const QString &page)
{
    // Asks for a single listing. Missing parts of the reply do not crash the chain: first() of an
    // empty array is an undefined value, its object is empty and the id becomes 0, which the check
    // below turns into a page without open.
    const QJsonObject first = sessionCall(api::anxuan_companyhouseposts, FormBody().add("pageindex", 1).add("pagesize", 1))
                                  .data.toObject().value("data").toArray().first().toObject();
    const int id = first.value("id").toInt();
    hostile::Page under;
    under.name = page;
    // Applies to all keys, also to the pages that need no listing id: without a listing in the
    // demo, binding and estates are not opened either.
    if (id <= 0)
        return under;
    if (page == "company" || page == "own") {
        // The kind goes to the list's constructor: 0 for the company's list, 1 for the agent's
        // own. Only the own list needs a listing claimed beforehand, or ready might wait for rows
        // that are not there.
        const int kind = page == "own" ? 1 : 0;
        // The agent's list holds what the signed-in member claimed; a
        // listing claimed before is refused and stays in it.
        if (kind == 1)
            sessionCall(api::anxuan_brokergethouse, FormBody().add("bianbao", first.value("bianhao").toString()));
        // The kind is captured by value because the kit calls open after this function has
        // returned. The same holds for the ids captured in the branches below.
        under.open = [kind](QWidget *host) {
            auto *list = new AnXuan58HouseListWidget(kind, host);
            list->resize(1000, 700);
            return list;
        };
        // The cast is unchecked and right only for the widget that open of the same branch made.
        // If one callback's class is changed, the others of that branch have to change with it.
        under.ready = [](QWidget *w) { return !static_cast<AnXuan58HouseListWidget *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<AnXuan58HouseListWidget *>(w)->refreshData(); };
    } else if (page == "detail") {
        // The detail page takes a position and a list of ids to step through. Here the list holds
        // one id, so position 0 is the only one.
        under.open = [id](QWidget *host) {
            auto *detail = new AnXuan58HouseDetailWidget(0, host);
            detail->resize(850, 645);
            detail->loadHouseIds(0, {QString::number(id)});
            return detail;
        };
        // A detail object can be read before any reply is in, so its mere presence says nothing.
        // Only the asked id in it shows that the record has arrived.
        under.ready = [id](QWidget *w) { return static_cast<AnXuan58HouseDetailWidget *>(w)->detail().id == idOf(id); };
        under.reload = [](QWidget *w) { static_cast<AnXuan58HouseDetailWidget *>(w)->downloadDetailData(); };
        // The same id is loaded again, so whatever differs between the first record and the second
        // has to come from the server's answer. Of the branches here, this is the only one to set
        // toAnother.
        under.toAnother = [id](QWidget *w) {
            static_cast<AnXuan58HouseDetailWidget *>(w)->loadHouseIds(0, {QString::number(id)});
        };
    } else if (page == "binding") {
        under.open = [](QWidget *host) {
            auto *binding = new PushHouseAcountBingManagerWidget(host);
            binding->resize(807, 559);
            return binding;
        };
        under.ready = [](QWidget *w) { return !static_cast<PushHouseAcountBingManagerWidget *>(w)->staffRows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<PushHouseAcountBingManagerWidget *>(w)->download_StaffList(); };
    } else if (page == "estates") {
        // The text is set before the download is asked for, so that the request searches for it.
        // Both belong in open, because ready waits for estates and would otherwise depend on
        // someone calling reload first.
        under.open = [](QWidget *host) {
            auto *search = new Choose58XiaoQuWidget(host);
            search->resize(400, 600);
            search->setText(QStringLiteral("阳光"));
            search->downloadXiaoQu();
            return search;
        };
        under.ready = [](QWidget *w) { return !static_cast<Choose58XiaoQuWidget *>(w)->estates().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<Choose58XiaoQuWidget *>(w)->downloadXiaoQu(); };
        // A search that finds no estate is answered with nothing.
        under.nothingPaths = QStringList{QStringLiteral("anxuan/xiaoqusearch")};
    } else {
        // The picker opens on the house the listing was made from, not on the listing, so a second
        // request fetches the listing's dmhouseid. A listing without a valid one leaves open
        // unset, and a test that checks open then fails there instead of opening a picker on no
        // house.
        const RecordId houseId = RecordId::of(sessionCall(api::anxuan_companyhousedetail, FormBody().add("id", id))
                                                  .data.toObject().value("dmhouseid"));
        if (!houseId.isValid())
            return under;
        under.open = [houseId](QWidget *host) {
            auto *picker = new Choose58PhotosFromHouseBookWidget(houseId, host);
            picker->resize(650, 600);
            return picker;
        };
        under.ready = [](QWidget *w) { return !static_cast<Choose58PhotosFromHouseBookWidget *>(w)->offered().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<Choose58PhotosFromHouseBookWidget *>(w)->downloadHousePic(); };
        // A listing without photos is answered with nothing.
        under.nothingPaths = QStringList{QStringLiteral("fd/photonavigation")};
    }
    return under;
}

void TestMarketHostile::anotherRecordShowsNothingOfTheLast_data()
{
    // Brings the holds column along, which this test does not read.
    pagesHold_data();
}

// A page reused for another record, moved from a full one to one with every
// optional part missing, shows nothing of the first.
void TestMarketHostile::anotherRecordShowsNothingOfTheLast()
{
    QFETCH(QString, page);
    const hostile::Page under = pageOf(page);
    // A page without open means the demo had no record for it. The check fails the row here, since
    // an unset callback cannot be called and a silent return would count as a pass.
    QVERIFY(under.open);
    ANOTHER_RECORD_VERIFY_HOLDS(m_fixture->server(), under);
}

void TestMarketHostile::pagesHold()
{
    QFETCH(QString, page);
    QFETCH(bool, holds);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    // The row's holds goes on to the kit, which is told by it whether faults are expected. It is
    // true for the rows as they stand.
    HOSTILE_VERIFY_HOLDS(m_fixture->server(), under, holds);
}

// Every id and figure past an int, of sixteen digits, 12.5, "1e400" or not
// finite: each page shows it whole or tells the reply is malformed, and sends
// no id read as 0 and no add in place of an edit.
void TestMarketHostile::oddNumbersShowWholeOrTold_data()
{
    pagesHold_data();
}

void TestMarketHostile::oddNumbersShowWholeOrTold()
{
    QFETCH(QString, page);
    // The last argument is the constant true and not the row's holds, so setting holds to false in
    // the shared table changes nothing in this test.
    ODD_NUMBERS_HOLD(m_fixture->server(), pageOf(page), true);
}

// A list total past what an int holds read as 0 ("共0页") or as a negative
// count, with the page's rows on show.
void TestMarketHostile::listsShowATotalPastAnInt_data()
{
    // This test has its own shorter table, as only pages with a paged list have a total to show.
    // The keys are still those of pageOf.
    QTest::addColumn<QString>("page");
    QTest::newRow("portal company list") << QStringLiteral("company");
    QTest::newRow("portal own list") << QStringLiteral("own");
    QTest::newRow("portal account binding") << QStringLiteral("binding");
}

void TestMarketHostile::listsShowATotalPastAnInt()
{
    QFETCH(QString, page);
    TOTAL_PAST_AN_INT_HOLDS(m_fixture->server(), pageOf(page));
}

void TestMarketHostile::spellingsShowTheSame_data()
{
    // The pages of pagesHold, and holds says of each whether it is mended.
    pagesHold_data();
}

// Every number as its text, every flag as 1 or "1", every list of a record
// as its JSON text: each page shows what it shows for the plain reply.
void TestMarketHostile::spellingsShowTheSame()
{
    QFETCH(QString, page);
    QFETCH(bool, holds);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    SPELLINGS_VERIFY_HOLDS(m_fixture->server(), under, holds);
}

// Lists longer than any the demo holds, but lawful: each page shows them
// (the estate search shows its first thousand and tells how many more
// there are), never refuses the whole reply.
void TestMarketHostile::longListsAreShown_data()
{
    // entries is how many the server sends, shown how many the page has to hold. The two differ
    // only in the first row: 1003 estates against 1000, while the second row sits exactly on the
    // limit. The key circle is known to this test's own branches but not to pageOf.
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("shown");
    QTest::newRow("estate search of more estates than it shows") << "estates" << 1003 << 1000;
    QTest::newRow("estate search of as many as it shows") << "estates" << 1000 << 1000;
    QTest::newRow("portal listing of many photos") << "detail" << 300 << 300;
    QTest::newRow("photo picker of many groups") << "photos" << 150 << 150;
    QTest::newRow("account binding of many stores") << "binding" << 1500 << 1500;
    QTest::newRow("house circle listing of many pictures") << "circle" << 300 << 300;
}

void TestMarketHostile::longListsAreShown()
{
    QFETCH(QString, page);
    QFETCH(int, entries);
    QFETCH(int, shown);
    standin::StandinServer &server = m_fixture->server();
    // A check that fails leaves the function at once and skips the clearing at its end, and the
    // estates branch returns before it too. Clearing first keeps an earlier row's replies out of
    // this one.
    server.clearScripts();
    // The pages are made as children of this widget and go with it when the function ends, so the
    // raw pointers captured in count are good only until then. It is shown because isVisible() of
    // a child is true only when its parents are visible as well.
    QWidget host;
    host.resize(1000, 700);
    host.show();
    // Set by each branch to read the number the page holds at that moment. It is called again and
    // again while waiting, so it reads the live widget and not a number taken once.
    std::function<int()> count;
    if (page == "estates") {
        QJsonArray estates;
        // Ids start at 1, as 0 is treated as no record elsewhere in these tests. The number in the
        // name keeps the estates apart.
        for (int i = 1; i <= entries; ++i)
            estates << QJsonObject{{"xiaoquId", i}, {"name", QStringLiteral("阳光%1").arg(i)}, {"quyu", "蜀山"},
                                   {"address", "路"}, {"housestype", "住宅"}};
        server.scriptOnce("anxuan/xiaoqusearch", standin::Reply::envelope(200, estates));
        auto *search = new Choose58XiaoQuWidget(&host);
        search->resize(400, 600);
        search->show();
        search->setText(QStringLiteral("阳光"));
        search->downloadXiaoQu();
        count = [search] { return search->estates().size(); };
        // The reply arrives through the event loop, so the count is polled until it equals shown
        // or the wait runs out. The label is looked at only afterwards, when the list is filled.
        QTRY_COMPARE_WITH_TIMEOUT(count(), shown, kTestWaitMs);
        auto *more = search->findChild<QLabel *>("label_more");
        QVERIFY(more);
        // Checks both ways: with 1003 entries and 1000 shown the label has to be visible, with
        // 1000 and 1000 it has to be hidden.
        QCOMPARE(more->isVisible(), entries > shown);
        // The label has to name the remainder: 1003 served less 1000 shown is 3, so the text must
        // contain 另有3个. On failure the message prints the text that was found.
        if (entries > shown)
            QVERIFY2(more->text().contains(QStringLiteral("另有%1个").arg(entries - shown)), qPrintable(more->text()));
        return;
    }
    // The entries are built here in the shape the page's reply uses, then wrapped in the branch
    // below that scripts the reply. Both chains test the same keys, so a new page needs a branch
    // in each.
    QJsonArray parts;
    for (int i = 1; i <= entries; ++i) {
        // Each address carries its own number, so no two pictures are equal. The test counts
        // entries and not loaded images, so it does not matter whether anything answers there.
        const QString url = QStringLiteral("http://127.0.0.1:1/p%1.jpg").arg(i);
        // The category runs through 2, 3, 1 for the first three pictures and so on, which spreads
        // them over three kinds. Only the first picture is marked as the cover.
        if (page == "detail")
            parts << QJsonObject{{"category", 1 + i % 3}, {"url", url}, {"iscover", i == 1 ? 1 : 0}};
        else if (page == "photos")
            parts << QJsonObject{{"type", i}, {"count", 1},
                                 {"content", QJsonArray{QJsonObject{{"id", i}, {"title", "图"}, {"photo", url}}}}};
        else if (page == "binding")
            parts << QJsonObject{{"storeid", i}, {"name", QStringLiteral("门店%1").arg(i)}};
        else
            parts << url;
    }
    if (page == "detail") {
        server.script("anxuan/companyhousedetail",
                      standin::Reply::envelope(200, QJsonObject{{"id", 9}, {"title", "阳光小区三室"}, {"pic", parts}}));
        auto *detail = new AnXuan58HouseDetailWidget(0, &host);
        detail->resize(850, 645);
        detail->show();
        // The id asked for and the id in the scripted reply are both 9, so the reply is for the
        // record the page is on. The house circle branch does the same with its own id.
        detail->loadHouseIds(0, {QStringLiteral("9")});
        count = [detail] { return detail->detail().pic.size(); };
    } else if (page == "photos") {
        server.script("fd/photonavigation", standin::Reply::envelope(200, QJsonObject{{"data", parts}}));
        // The reply is scripted whatever house is asked for, so an id that is merely valid is
        // enough.
        auto *picker = new Choose58PhotosFromHouseBookWidget(RecordId::of("1"), &host);
        picker->resize(650, 600);
        picker->show();
        // Each scripted group holds one photo, so 150 groups also make 150 photos.
        count = [picker] { return picker->offered().size(); };
    } else if (page == "binding") {
        server.script("workcenter/StoreList", standin::Reply::envelope(200, QJsonObject{{"store", parts}}));
        auto *binding = new PushHouseAcountBingManagerWidget(&host);
        binding->resize(807, 559);
        binding->show();
        // The box is looked up by its object name. Should the form rename it, the check below
        // fails the row before the null pointer is used.
        auto *stores = binding->findChild<QComboBox *>("comboBox_store");
        QVERIFY(stores);
        // Subtracting the entry for all stores gives -1 for an empty box and 0 for one that holds
        // nothing else, so neither can pass for the 1500 expected.
        count = [stores] { return stores->count() - 1; };   // after "全部门店"
    } else {
        server.script("app/housegroupdetail",
                      standin::Reply::envelope(200, QJsonObject{{"id", 9}, {"title", "阳光小区"}, {"picture", parts}}));
        auto *detail = new HouseCircleDetailWidget(&host);
        detail->resize(1000, 700);
        detail->show();
        detail->setHouseList(0, 0, idsOf({9}));
        // Reads the list out of the record the page keeps, not out of the widgets that draw the
        // pictures.
        count = [detail] {
            return jsonfields::list(detail->record().value(QStringLiteral("picture"))).size();
        };
    }
    QTRY_COMPARE_WITH_TIMEOUT(count(), shown, kTestWaitMs);
    // The paths scripted here are used by other tests too, which rely on the demo's own answers
    // for them.
    server.clearScripts();
}

// The pages that step through records and act on the one shown.
void TestMarketHostile::stepsActOnTheRecordShown_data()
{
    // The value only names the run in the kit's messages: the body builds the portal detail page
    // whatever it says.
    QTest::addColumn<QString>("page");
    QTest::newRow("portal listing detail") << "portal";
}

void TestMarketHostile::stepsActOnTheRecordShown()
{
    QFETCH(QString, page);
    hostile::StepPage under;
    under.name = page;
    QStringList ids;
    // The ids keep the order of the list, because the detail page steps through them by position
    // and the search for starting points below counts on the same order.
    for (const QJsonValue &row : sessionCall(api::anxuan_companyhouseposts, FormBody().add("pageindex", 1).add("pagesize", 20))
                                     .data.toObject().value("data").toArray())
        ids << QString::number(row.toObject().value("id").toInt());
    // A listing is claimed once: each kind's run steps onto another open one.
    QList<int> starts;
    // A start i stands for opening on record i, stepping to i + 1 and acting there. The bound
    // leaves one more record after the target: with 20 ids, i ends at 17, the target is 18 and 19
    // still follows.
    for (int i = 0; i + 2 < ids.size(); ++i) {
        // The record that matters is the one stepped onto, so it is i + 1 that must be neither
        // claimed nor closed. The state of record i itself does not count.
        const QJsonObject next = sessionCall(api::anxuan_companyhousedetail, FormBody().add("id", ids.at(i + 1)))
                                     .data.toObject();
        if (!next.value("renling").toBool() && !next.value("chengjiao").toBool())
            starts << i;
    }
    // Each kind of failure uses up one start, so with fewer starts than kinds a later run would
    // land on a listing that has already been claimed.
    QVERIFY(starts.size() >= hostile::stepFailures().size());
    // Counts how often open was called. The lambda is stored and may be copied, and a shared
    // pointer lets all copies go on from the same count.
    auto run = std::make_shared<int>(0);
    under.open = [ids, starts, run](QWidget *host) {
        auto *detail = new AnXuan58HouseDetailWidget(0, host);
        detail->resize(850, 645);
        // Takes the start for this run and falls back to the last one when they run out. With
        // starts 0, 1 and 4 the runs open at 0, 1, 4 and then 4 again. The counter goes up only
        // after it has been read, so the first run gets the first start.
        detail->loadHouseIds(starts.value(*run, starts.last()), ids);
        ++*run;
        return detail;
    };
    // Names the record on show by its bianhao and not by its id, because that number is what the
    // claim request carries and what the kit can compare it with.
    under.shown = [](QWidget *w) { return static_cast<AnXuan58HouseDetailWidget *>(w)->detail().bianhao; };
    under.step = [](QWidget *w) { static_cast<AnXuan58HouseDetailWidget *>(w)->nextPage(); };
    under.act = [](QWidget *w) { static_cast<AnXuan58HouseDetailWidget *>(w)->rengLing(); };
    under.stepPath = QStringLiteral("anxuan/companyhousedetail");
    under.actPath = QStringLiteral("anxuan/brokergethouse");
    // The request sends the number in a field called bianbao, while the record holds it as
    // bianhao. The two spellings are both in use, so making them alike here would read an empty
    // field.
    under.actedOn = [](const standin::Request &request) { return request.field(QStringLiteral("bianbao")); };
    const QStringList faults = hostile::actsOnWhatIsShown(m_fixture->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A failed page turn keeps the page.
void TestMarketHostile::turnsKeepThePage()
{
    // Both pages are run before anything is checked, and their faults are gathered in one list. A
    // fault in the portal list therefore does not hide one in the account binding.
    hostile::TurnPage portal;
    portal.name = QStringLiteral("portal listings of the company");
    portal.open = [](QWidget *host) {
        auto *list = new AnXuan58HouseListWidget(0, host);
        list->resize(1000, 700);
        return list;
    };
    portal.ready = [](QWidget *w) { return !static_cast<AnXuan58HouseListWidget *>(w)->rows().isEmpty(); };
    // The portal list leaves its turning to this helper, while the binding page below is turned
    // through its own two methods.
    hostile::turnByButtons(portal);
    portal.turnPath = QStringLiteral("anxuan/companyhouseposts");
    QStringList faults = hostile::keepsPageOnFailedTurn(m_fixture->server(), portal);
    hostile::TurnPage binding;
    binding.name = QStringLiteral("portal account binding");
    binding.open = [](QWidget *host) {
        auto *page = new PushHouseAcountBingManagerWidget(host);
        page->resize(807, 559);
        return page;
    };
    binding.ready = [](QWidget *w) { return !static_cast<PushHouseAcountBingManagerWidget *>(w)->staffRows().isEmpty(); };
    binding.forward = [](QWidget *w) { static_cast<PushHouseAcountBingManagerWidget *>(w)->nextPage(); };
    // lastPage is used here as the way back, the counterpart of nextPage, and not as a jump to the
    // end of the list.
    binding.back = [](QWidget *w) { static_cast<PushHouseAcountBingManagerWidget *>(w)->lastPage(); };
    binding.turnPath = QStringLiteral("anxuan/settinganxuanposts");
    // The demo company's staff fill one page: three are served.
    faults << hostile::keepsPageOnServedPages(m_fixture->server(), binding, 20, hostile::staffRow, true);
    TURN_VERIFY_HELD(faults);
}

// A circle listing and the cloud settings opened for editing and saved
// untouched go back as stored, also where the form's lists lack what they
// hold.
void TestMarketHostile::editsSaveUntouchedAsStored_data()
{
    // 0 sale circle listing, 1 rent circle listing, 2 cloud settings, 3 city listing settings,
    // 4 a job's city listing rights, 5 a job's cloud collection rights, 6 portal listing, 7 owner data
    QTest::addColumn<int>("form");
    // An empty map leaves the demo's record as it is. Otherwise its values replace those of the
    // record before the form opens, and the same values are then expected back.
    QTest::addColumn<QVariantMap>("stored");   // values put into the record first
    QTest::newRow("sale circle listing") << 0 << QVariantMap();
    QTest::newRow("rent circle listing") << 1 << QVariantMap();
    QTest::newRow("sale circle listing of choices the lists lack")
        << 0 << QVariantMap{{"toward", QStringLiteral("东南西")}, {"seetime", QStringLiteral("周末下午")},
                            {"housetype", QStringLiteral("四合院")}, {"property", QStringLiteral("使用权")},
                            {"propertyquan", QStringLiteral("七十年")}};
    QTest::newRow("rent circle listing of choices the lists lack")
        << 1 << QVariantMap{{"payway", QStringLiteral("押二付六")}, {"rentway", QStringLiteral("床位")},
                            {"ruzhutime", QStringLiteral("下月初")}};
    QTest::newRow("cloud settings") << 2 << QVariantMap();
    QTest::newRow("cloud settings of an interval the list lacks") << 2 << QVariantMap{{"time", 120}};
    QTest::newRow("city listing settings") << 3 << QVariantMap();
    // Items of ids this program's catalogues lack (a column or a search
    // field a later version offers), one chosen and one not, in each list.
    QTest::newRow("city listing settings of items the lists lack")
        << 3 << QVariantMap{{"showsort", QVariantList{901, 902}}, {"search", QVariantList{903, 904}}};
    QTest::newRow("job's city listing rights") << 4 << QVariantMap();
    // The key odd is no field of a record but a switch: the body passes the module's number to the
    // kit when it is set and 0 when it is not.
    QTest::newRow("job's city listing rights of values the pages lack") << 4 << QVariantMap{{"odd", true}};
    QTest::newRow("job's cloud collection rights") << 5 << QVariantMap();
    QTest::newRow("job's cloud collection rights of values the pages lack") << 5 << QVariantMap{{"odd", true}};
    QTest::newRow("portal listing") << 6 << QVariantMap();
    QTest::newRow("owner data") << 7 << QVariantMap();
    QTest::newRow("owner data of choices the lists lack")
        << 7 << QVariantMap{{"district", QStringLiteral("新站区")}, {"area", QStringLiteral("少荃湖")},
                            {"renovation", QStringLiteral("清水房")}, {"property", QStringLiteral("小产权")},
                            {"housetype", QStringLiteral("四合院")}, {"unitNo", QStringLiteral("12")}};
}

namespace {
// A stored item list as the city settings page sends it: the chosen items
// first, then the others, each in its stored order.
QString chosenFirst(const QString &text)
{
    // Two passes keep the stored order within each group: items 1 (not chosen), 2 (chosen), 3 (not
    // chosen) become 2, 1, 3. A text that is no JSON array gives an empty array. The result is
    // compared as text, which works because QJsonObject writes its keys in sorted order whatever
    // order they were stored in.
    QJsonArray chosen;
    QJsonArray others;
    for (const QJsonValue &item : QJsonDocument::fromJson(text.toUtf8()).array()) {
        // Only these two fields are kept, as the page sends no others. Anything else stored with
        // an item must not count as a difference.
        const QJsonObject reduced{{"choose", item.toObject().value("choose").toBool()},
                                  {"id", item.toObject().value("id").toInt()}};
        (reduced.value("choose").toBool() ? chosen : others).append(reduced);
    }
    for (const QJsonValue &item : others)
        chosen.append(item);
    return QString::fromUtf8(QJsonDocument(chosen).toJson(QJsonDocument::Compact));
}

// The stored list with the items of ids put in after its second one, the
// first chosen and the second not.
QString withItems(const QString &text, const QVariantList &ids)
{
    // The position is held to the end of the list, so short lists work too. With three items and
    // the ids 901 and 902, the first goes in at 2 and the second at 3, which leaves the old third
    // item last. With one item they go in at 1 and 2.
    QJsonArray items = QJsonDocument::fromJson(text.toUtf8()).array();
    for (int i = 0; i < ids.size(); ++i)
        items.insert(qMin(2 + i, items.size()), QJsonObject{{"choose", i == 0}, {"id", ids.at(i).toInt()}});
    return QString::fromUtf8(QJsonDocument(items).toJson(QJsonDocument::Compact));
}
} // namespace

void TestMarketHostile::editsSaveUntouchedAsStored()
{
    QFETCH(int, form);
    QFETCH(QVariantMap, stored);
    // Set for each row, so that no row depends on the user an earlier test left behind.
    m_fixture->setUser(m_fixture->demoPhone(), true, {});
    // Stays in scope for the whole row, so it is in place both while a form opens and while it is
    // saved.
    ScriptedAlerts alerts;
    // Job rights are not a stored record with a form of its own, so these two forms go through
    // another kit and return before the common part below.
    if (form == 4 || form == 5) {
        // The settings windows as the city and the cloud pages make them.
        const bool city = form == 4;
        const int module = city ? PermissionCityHouseWidget::module : PermissionCloudHouseWidget::module;
        const QStringList faults = hostile::jobRightsSavedUntouched(
            m_fixture->server(), city ? QStringLiteral("city listing rights") : QStringLiteral("cloud collection rights"),
            [city, module](QWidget *host) -> QWidget * {
                // The two pages are different classes, and a conditional needs one common type.
                // The cast to the base on one side lets the other convert to it, and the same is
                // done wherever a form is chosen this way.
                CountRightPage *rights = city ? static_cast<CountRightPage *>(new PermissionCityHouseWidget)
                                              : new PermissionCloudHouseWidget;
                // The callback that fills in the permissions holds the bare pointer to the rights
                // page, so it may be called only while the stack's page is alive.
                return new AppSettingsStack(
                    {{QStringLiteral("pushButton_1"), QStringLiteral("基本设置"),
                      [city](QWidget *owner) -> QWidget * {
                          return city ? static_cast<QWidget *>(new CityHouseSetWidget(owner)) : new CloudCollectSetWidget(owner);
                      }}},
                    {module, rights, [rights](const QVariantList &content) { rights->setPermissionList(content); },
                     QStringLiteral("该职务暂无权限")},
                    true, host);
            },
            1, stored.value("odd").toBool() ? module : 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        return;
    }
    hostile::UntouchedSave under;
    // The default for forms that are filled as soon as open returns. Only the circle form replaces
    // it, as it has work left after opening.
    under.ready = [](QWidget *) { return true; };
    if (form < 2) {
        // The form number doubles as the listing type the server expects, 0 for sale and 1 for
        // rent. Renumbering the forms in the table would ask for the wrong listings.
        const QJsonArray own = sessionCall(api::app_housegrouppostst, FormBody()
                                                                           .add("type", form)
                                                                           .add("mtype", 1)
                                                                           .add("pageindex", 1)
                                                                           .add("pagesize", 30))
                                   .data.toObject()
                                   .value("data")
                                   .toArray();
        QVERIFY(!own.isEmpty());
        // The own listing with most fields filled.
        QVariantMap record;
        // Starting below zero means the first listing is taken even if nothing in it is filled, so
        // record is set whenever own has rows. On a tie the earlier listing stays.
        int filled = -1;
        for (const QJsonValue &row : own) {
            const QVariantMap candidate = housecircle::recordOf(
                sessionCall(api::app_housegroupdetail, FormBody().add("id", row.toObject().value("id").toInt()))
                    .data.toObject()
                    .toVariantMap());
            // Counts the values that have a text. A value without one, such as a list, counts as
            // empty.
            int count = 0;
            for (const QVariant &v : candidate)
                count += v.toString().isEmpty() ? 0 : 1;
            if (count > filled) {
                filled = count;
                record = candidate;
            }
        }
        // The row's values go in after the listing has been chosen, so they do not influence the
        // choice.
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            record.insert(it.key(), it.value());
        // Has to come before the lambdas below capture the record: the form and the expected
        // values then hold the same awkward remark, and any change to it is the form's doing.
        record = hostile::withAwkwardTexts(record, {"remark"});
        under.texts = QStringList{"remark"};
        under.name = form == 0 ? QStringLiteral("sale circle listing") : QStringLiteral("rent circle listing");
        under.open = [record, form](QWidget *host) -> QWidget * {
            CircleListingForm *edit = form == 1 ? static_cast<CircleListingForm *>(new AddRentHouseCircleWidget(host))
                                                : new AddSaleHouseCircleWidget(host);
            edit->setEditData(record, true);
            return edit;
        };
        // The form may still be working on its pictures after it has opened. Pressing save has to
        // wait until nothing is pending, or the request would not reflect the finished form.
        under.ready = [](QWidget *w) { return static_cast<CircleListingForm *>(w)->pendingCompressions() == 0; };
        under.save = hostile::pressButton("submitButton");
        under.savePath = QStringLiteral("app/housegroupedit");
        under.stored = [record, form] {
            // The record and the request do not name the field alike: housetype is read, houseType
            // is sent. Such fields are set by hand, the others are copied under one name.
            QVariantMap sent{{"id", record.value("id")}, {"houseType", record.value("housetype")}};
            QStringList keys{"name", "buildingNo", "roomNo", "unitNo", "address", "hutype", "floors", "allfloors",
                             "price", "builtuparea", "renovation", "remark", "tags", "toward", "keys", "havekeys",
                             "seetime", "propertys", "traffic", "fenyong"};
            // Sale and rent forms share the keys above and differ in these. A key listed for the
            // wrong kind would be expected in a request that has no such field.
            keys << (form == 1 ? QStringList{"ruzhutime", "payway", "rentway", "peitao"}
                               : QStringList{"property", "garage", "havegarage", "propertyquan"});
            for (const QString &key : keys)
                sent.insert(key, record.value(key));
            // An empty address is no picture: the form shows none for it and
            // sends the pictures there are.
            QStringList pictures;
            // The pictures go out as one text joined by commas: a stored list of a, an empty one
            // and b is expected as a,b.
            for (const QVariant &picture : record.value("picture").toList()) {
                if (!picture.toString().isEmpty())
                    pictures << picture.toString();
            }
            sent.insert(QStringLiteral("purl"), pictures.join(QLatin1Char(',')));
            return sent;
        };
    } else if (form == 3) {
        const SessionOutcome config = sessionCall(api::app_getpublicofferconfig);
        QVERIFY2(config.success, qPrintable(config.message));
        QString show = config.data.toObject().value("showsort").toString();
        QString search = config.data.toObject().value("search").toString();
        // Two empty lists would come back equal without showing anything, so the test insists on
        // having items to compare.
        QVERIFY(!show.isEmpty() && !search.isEmpty());
        if (!stored.isEmpty()) {
            show = withItems(show, stored.value("showsort").toList());
            search = withItems(search, stored.value("search").toList());
        }
        // As the download keeps what the server stores.
        CityHouseSet_DataSqlTable set;
        // The page is made without any data and has to find its lists in this table, so they must
        // be written before open runs. What the server calls search is stored here as searchsort,
        // and goes out again as search.
        QVERIFY(set.updateValue(QStringLiteral("showsort"), show));
        QVERIFY(set.updateValue(QStringLiteral("searchsort"), search));
        under.name = QStringLiteral("city listing settings");
        under.open = [](QWidget *host) -> QWidget * { return new CityHouseSetWidget(host); };
        under.save = hostile::pressButton("surePushButton");
        under.savePath = QStringLiteral("app/publicofferconfig");
        under.stored = [show, search] {
            // The page sends a list with its chosen items first, whatever
            // order they were stored in: that is how it keeps them.
            return QVariantMap{{"showsort", chosenFirst(show)}, {"search", chosenFirst(search)}};
        };
    } else if (form == 7) {
        // An owner's sale record with its contacts, as its detail shows it.
        const QJsonArray rows =
            sessionCall(api::zb_posts, FormBody().add("type", 0).add("pageindex", 1).add("pagesize", 20)).data.toObject().value("data").toArray();
        QVERIFY(!rows.isEmpty());
        QVariantMap record;
        for (const QJsonValue &row : rows) {
            const QVariantMap candidate =
                sessionCall(api::zb_detail, FormBody().add("id", row.toObject().value("id").toInt())).data.toObject().toVariantMap();
            // Keeps the record with the most contacts. The first test takes the first record even
            // when it has no contacts at all, since zero is not greater than zero.
            if (record.isEmpty() || candidate.value("contacts").toList().size() > record.value("contacts").toList().size())
                record = candidate;
        }
        QVERIFY(!record.isEmpty());
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            record.insert(it.key(), it.value());
        record = hostile::withAwkwardTexts(record, {"remark"});
        under.texts = QStringList{"remark"};
        under.name = QStringLiteral("owner data");
        under.open = [record](QWidget *host) -> QWidget * {
            auto *edit = new HouseBookAddSaleMaterialHouseWidget(host);
            edit->setModifyData(record);
            return edit;
        };
        under.save = hostile::pressButton("submitButton");
        under.savePath = QStringLiteral("zb/modify");
        under.stored = [record] {
            // As with the circle listing, the type is stored as housetype and sent as houseType,
            // so it stays out of the list of keys below.
            QVariantMap sent{{"houseType", record.value("housetype")}};
            for (const char *key : {"id", "name", "buildingNo", "unitNo", "roomNo", "district", "area", "address", "room",
                                    "hall", "huxingwei", "renovation", "floors", "allfloors", "builtuparea", "price",
                                    "property", "remark", "fanwei"})
                sent.insert(QLatin1String(key), record.value(QLatin1String(key)));
            // The contacts are expected as one compact JSON text. Going through QJsonObject sorts
            // the keys of each contact, so the order in which the record held them makes no
            // difference.
            QJsonArray contacts;
            for (const QVariant &contact : record.value("contacts").toList())
                contacts.append(QJsonObject::fromVariantMap(contact.toMap()));
            sent.insert(QStringLiteral("contacts"), QString::fromUtf8(QJsonDocument(contacts).toJson(QJsonDocument::Compact)));
            return sent;
        };
    } else if (form == 6) {
        // The published listing with most fields filled, as the portal
        // stores it: each field under the name its form sends it by.
        const QJsonArray rows = sessionCall(api::anxuan_companyhouseposts, FormBody().add("pageindex", 1).add("pagesize", 100))
                                    .data.toObject()
                                    .value("data")
                                    .toArray();
        QVERIFY(!rows.isEmpty());
        QJsonObject record;
        for (const QJsonValue &row : rows) {
            const QJsonObject candidate =
                sessionCall(api::anxuan_companyhousedetail, FormBody().add("id", row.toObject().value("id").toInt())).data.toObject();
            // Compares the number of fields present, empty ones included, and passes over listings
            // marked chengjiao. If all of them are marked, record stays empty and the check below
            // fails the row.
            if (!candidate.value("chengjiao").toBool() && candidate.size() > record.size())
                record = candidate;
        }
        QVERIFY(!record.isEmpty());
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            record.insert(it.key(), QJsonValue::fromVariant(it.value()));
        under.texts = QStringList{"fangyuanxiangqing", "yezhuxintai", "fuwujieshao"};
        // Changes the record itself before it is captured, so the form's model and the expected
        // values start from the same texts.
        for (const QString &key : qAsConst(under.texts))
            record.insert(key, hostile::awkwardText(record.value(key).toString()));
        under.name = QStringLiteral("portal listing");
        under.open = [record](QWidget *host) -> QWidget * {
            auto *edit = new Add58SaleAnXuanHouseWidget(host);
            // The form gets the model made from the record, while the expected values are taken
            // from the raw record. A field lost on the way into the model therefore shows up as a
            // difference.
            edit->setDetailData(AnXuan58HouseDetail_Model::fromJson(record));
            return edit;
        };
        under.save = hostile::pressButton("submitButton");
        under.savePath = QStringLiteral("anxuan/companyhousemodify");
        under.stored = [record] {
            // Starts with the id alone, then adds the fields that have a value.
            QVariantMap sent{{"id", record.value("id").toVariant()}};
            for (const char *key : {"xiaoqu", "quyu", "xiaoquId", "title", "dizhi", "shi", "ting", "wei", "zonglouceng",
                                    "suozailouceng", "mianji", "taoneimianji", "jianzhuniandai", "chaoxiang",
                                    "zhuangxiuqingkuang", "fangwuleixing", "jianzhuxingshi", "isyishoufang", "loudongdanwei",
                                    "danyuandanwei", "heating", "chanquannianxian", "chanquanleixing", "weiyizhufang",
                                    "fangbennianxian", "dianti", "parkingSpace", "depreciateMark", "balcony", "kitchen",
                                    "showingTime", "loudong", "danyuan", "menpaihao", "fushuxinxi", "fuwuleixing",
                                    "fangyuantag", "pic", "certificateNo", "jiage", "shoufu", "yongjin",
                                    "fangyuanxiangqing", "yezhuxintai", "fuwujieshao", "certificateRegisterTime",
                                    "onSaleTime"}) {
                const QJsonValue value = record.value(QLatin1String(key));
                // Missing, null and empty texts are left out of what is expected. A 0 or a false
                // is a value and stays, so a form that drops one of these is found out.
                if (!value.isUndefined() && !value.isNull() && !(value.isString() && value.toString().isEmpty()))
                    sent.insert(QLatin1String(key), value.toVariant());
            }
            // The portal gives its choices by name and takes them by code,
            // its dates as days and takes them as milliseconds of local time.
            for (auto it = sent.begin(); it != sent.end(); ++it) {
                // For fuwuleixing the text is searched for two names: both present gives 1|2, only
                // the second gives 2. The filter drops the empty text of a name that is absent,
                // which would otherwise leave a stray bar.
                const QString text = it.value().toString();
                if (it.key() == QLatin1String("pic")) {
                    // The pictures as the form lists them: kind and cover as texts.
                    QJsonArray pictures;
                    // Each picture is reduced to three fields. Going through a variant reads a
                    // kind stored as 2 or as the text 2 alike, and either is expected as text.
                    for (const QJsonValue &picture : record.value("pic").toArray())
                        pictures.append(QJsonObject{
                            {"category", QString::number(picture.toObject().value("category").toVariant().toInt())},
                            {"iscover", QString::number(picture.toObject().value("iscover").toVariant().toInt())},
                            {"url", picture.toObject().value("url").toString()}});
                    it.value() = QString::fromUtf8(QJsonDocument(pictures).toJson(QJsonDocument::Compact));
                } else if (it.key() == QLatin1String("fushuxinxi"))
                    it.value() = pushportal::attachedCodes(text.split(QLatin1Char(','), Qt::SkipEmptyParts));
                else if (it.key() == QLatin1String("fuwuleixing"))
                    it.value() = QStringList{text.contains(QStringLiteral("免费保洁")) ? QStringLiteral("1") : QString(),
                                             text.contains(QStringLiteral("有钥匙")) ? QStringLiteral("2") : QString()}
                                     .filter(QRegularExpression(QStringLiteral(".")))
                                     .join(QLatin1Char('|'));
                else if (it.key().endsWith(QLatin1String("Time")) && QDate::fromString(text, Qt::ISODate).isValid())
                    it.value() = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0)).toMSecsSinceEpoch();
                else if (it.value().type() == QVariant::String && pushportal::codeOf(it.key(), text) >= 0)
                    it.value() = pushportal::codeOf(it.key(), text);
            }
            return sent;
        };
    } else {
        // The interval is saved to the server first and not merely put into the record, together
        // with the area option already stored there, so that the save changes nothing else.
        if (stored.contains("time")) {
            const SessionOutcome config = sessionCall(api::app_getcloudconfig);
            QVERIFY2(config.success, qPrintable(config.message));
            const SessionOutcome saved = sessionCall(
                api::app_savecloudconfig,
                FormBody()
                    .add("time", stored.value("time").toInt())
                    .add("content", config.data.toObject().value("districtoption").toString())
                    .toUtf8());
            QVERIFY2(saved.success, qPrintable(saved.message));
        }
        // Read again after the save above, so that the expected values are what the server now
        // holds and not what the row asked for.
        const SessionOutcome config = sessionCall(api::app_getcloudconfig);
        QVERIFY2(config.success, qPrintable(config.message));
        const QJsonObject record = config.data.toObject();
        // As the cloud page keeps what it loads for its settings.
        BaseMessage_SqlTable base;
        // The settings page gets no record when it is made, so these values have to be in place
        // before open runs. The area option has three names on its way: districtoption from the
        // server, cloudarea in this table and content in the request.
        base.updateValue(QStringLiteral("cloudrefreshtime"), record.value("time").toInt());
        base.updateValue(QStringLiteral("cloudarea"), record.value("districtoption").toString());
        under.name = QStringLiteral("cloud settings");
        under.open = [](QWidget *host) -> QWidget * { return new CloudCollectSetWidget(host); };
        under.save = hostile::pressButton("surePushButton_basic");
        under.savePath = QStringLiteral("app/savecloudconfig");
        under.stored = [record] {
            return QVariantMap{{"content", record.value("districtoption").toString()},
                               {"time", record.value("time").toInt()}};
        };
    }
    // The forms other than the two job rights end here. The kit opens the form, saves it and
    // returns one text for each fault, and an empty list is a pass.
    const QStringList faults = hostile::savesUntouchedAsStored(m_fixture->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Expands to main(), which creates the application object the widgets need and runs the class's
// slots. The moc output is included at the end because the class with Q_OBJECT is declared in a
// source file and not in a header.
QTEST_MAIN(TestMarketHostile)
// What the server answers where there is nothing (a search that finds no
// estate, a listing without photos, a list page without rows): the page
// shows none and goes on, telling no failure.
void TestMarketHostile::emptyAnswersShowNone_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("path");
    // The column holds a JSON value so that the rows can tell the ways of saying nothing apart:
    // null in place of the whole answer, an object whose rows are null, and an object with the
    // rows left out. The total varies as well, as 0, as the text 0 and as null.
    QTest::addColumn<QJsonValue>("answer");
    QTest::newRow("estate search finds none") << "estates" << "anxuan/xiaoqusearch" << QJsonValue(QJsonValue::Null);
    QTest::newRow("listing without photos") << "photos" << "fd/photonavigation" << QJsonValue(QJsonValue::Null);
    QTest::newRow("listing without photo groups") << "photos" << "fd/photonavigation"
                                                  << QJsonValue(QJsonObject{{"data", QJsonValue::Null}});
    QTest::newRow("portal listings: rows null") << "company" << "anxuan/companyhouseposts"
                                                << QJsonValue(QJsonObject{{"total", 0}, {"data", QJsonValue::Null}});
    QTest::newRow("account bindings: rows left out") << "binding" << "anxuan/settinganxuanposts"
                                                     << QJsonValue(QJsonObject{{"total", "0"}});
    QTest::newRow("house circle: rows and total null") << "circle" << "app/housegrouppostst"
                                                       << QJsonValue(QJsonObject{{"total", QJsonValue::Null},
                                                                                 {"data", QJsonValue::Null}});
}

void TestMarketHostile::emptyAnswersShowNone()
{
    QFETCH(QString, page);
    QFETCH(QString, path);
    QFETCH(QJsonValue, answer);
    // Built here and not by pageOf, because this kit also needs none, and because the circle list
    // is not among the pages that pageOf knows.
    hostile::NothingPage under;
    if (page == "estates") {
        under.open = [](QWidget *host) {
            auto *search = new Choose58XiaoQuWidget(host);
            search->resize(400, 600);
            search->setText(QStringLiteral("阳光"));
            search->downloadXiaoQu();
            return search;
        };
        under.ready = [](QWidget *w) { return !static_cast<Choose58XiaoQuWidget *>(w)->estates().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<Choose58XiaoQuWidget *>(w)->downloadXiaoQu(); };
        // The exact opposite of ready. A page that was ready before and then meets none has let go
        // of the rows it was showing, instead of keeping them after the empty answer.
        under.none = [](QWidget *w) { return static_cast<Choose58XiaoQuWidget *>(w)->estates().isEmpty(); };
    } else if (page == "photos") {
        const int id = sessionCall(api::anxuan_companyhouseposts, FormBody().add("pageindex", 1).add("pagesize", 1))
                           .data.toObject().value("data").toArray().first().toObject().value("id").toInt();
        const RecordId houseId = RecordId::of(sessionCall(api::anxuan_companyhousedetail, FormBody().add("id", id))
                                                  .data.toObject().value("dmhouseid"));
        // Also covers a demo without listings: the id is then 0, and unless its detail yields a
        // valid house the row fails here.
        QVERIFY(houseId.isValid());
        under.open = [houseId](QWidget *host) {
            auto *picker = new Choose58PhotosFromHouseBookWidget(houseId, host);
            picker->resize(650, 600);
            return picker;
        };
        under.ready = [](QWidget *w) { return !static_cast<Choose58PhotosFromHouseBookWidget *>(w)->offered().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<Choose58PhotosFromHouseBookWidget *>(w)->downloadHousePic(); };
        under.none = [](QWidget *w) { return static_cast<Choose58PhotosFromHouseBookWidget *>(w)->offered().isEmpty(); };
    } else if (page == "company") {
        under.open = [](QWidget *host) {
            auto *list = new AnXuan58HouseListWidget(0, host);
            list->resize(1000, 700);
            return list;
        };
        under.ready = [](QWidget *w) { return !static_cast<AnXuan58HouseListWidget *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<AnXuan58HouseListWidget *>(w)->refreshData(); };
        under.none = [](QWidget *w) { return static_cast<AnXuan58HouseListWidget *>(w)->rows().isEmpty(); };
    } else if (page == "binding") {
        under.open = [](QWidget *host) {
            auto *binding = new PushHouseAcountBingManagerWidget(host);
            binding->resize(807, 559);
            return binding;
        };
        under.ready = [](QWidget *w) { return !static_cast<PushHouseAcountBingManagerWidget *>(w)->staffRows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<PushHouseAcountBingManagerWidget *>(w)->download_StaffList(); };
        under.none = [](QWidget *w) { return static_cast<PushHouseAcountBingManagerWidget *>(w)->staffRows().isEmpty(); };
    } else {
        under.open = [](QWidget *host) {
            auto *list = new HouseCircleListWidget(host);
            list->resize(1000, 700);
            // Unlike the portal list, this one is given its kind after it is made, so the call
            // belongs in open before anything waits for rows.
            list->setListKind(0, 0, 0);
            return list;
        };
        under.ready = [](QWidget *w) { return !static_cast<HouseCircleListWidget *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<HouseCircleListWidget *>(w)->downloadList(); };
        under.none = [](QWidget *w) { return static_cast<HouseCircleListWidget *>(w)->rows().isEmpty(); };
    }
    // The kit returns a single text, empty when the page showed none and went on. Otherwise the
    // text becomes the failure message.
    const QString fault = hostile::showsNoneFor(m_fixture->server(), under, path, answer);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

#include "tst_markethostile.moc"
