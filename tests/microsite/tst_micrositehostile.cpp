/*
 * Opens the micro website's pages and editors on one demo server and hands them to shared helpers
 * that spoil replies, fail loads or compare saves. Most tests run once per data row: the row's
 * number or name picks a set of small functions that open the page, tell when it is filled, load
 * it again or press its save button, and a helper calls them. Faults come back from many helpers
 * as text, and an empty result passes. The fixture made before the first test is shared by them
 * all, so whatever a test writes to the server stays there for the next one unless it is put back.
 */
#include "TurnAfterFail.h"
#include "support/TestIds.h"
#include "../estate/EstateFixture.h"
#include "DemoStandin.h"
#include "HostileReplies.h"
#include "OddNumbers.h"
#include "SpelledReplies.h"
#include "AnotherRecord.h"
#include "TotalsPastAnInt.h"
#include "EmptyAnswers.h"
#include "SaveAfterLoad.h"
#include "JobRightsSave.h"

#include "microsite/MicroSiteApp.h"
#include "newhouse/NewHouseApp.h"
#include "microsite/adverts/MicroWebSiteScrollAddWidget.h"
#include "microsite/adverts/MicroWebSite_ScrollAds_Model.h"
#include "microsite/adverts/MicroWebsiteScrollAdsWidget.h"
#include "microsite/finance/AddFinancialProductWidget.h"
#include "microsite/finance/FinancialCommonProblemWidget.h"
#include "microsite/finance/FinancialProductDetailWidget.h"
#include "microsite/finance/FinancialProductListWidget.h"
#include "microsite/finance/FinancialProductSetWidget.h"
#include "microsite/home/MicroWebsiteMainPageWidget.h"
#include "microsite/jobs/JoinUsAddEditWidget.h"
#include "microsite/jobs/JoinUsListWidget.h"
#include "microsite/jobs/MicroWebsite_JoinUsJob_Model.h"
#include "microsite/finance/FinancialModels.h"
#include "microsite/profile/CompanyProfileEditWidget.h"
#include "microsite/profile/MicroWebsite_CompanyProfile_Model.h"
#include "../widgets/ScriptedAlerts.h"
#include "microsite/leads/HouseManagerSaleOrRentListWidget.h"
#include "microsite/leads/MicroWebsiteSaleOrRentWidget.h"
#include "microsite/leads/MicroWebsiteSeekSaleOrRentWidget.h"
#include "microsite/leads/NewHouseProductCouponSetWidget.h"
#include "microsite/leads/NewHouseLeadLists.h"
#include "microsite/profile/CompanyProfileWidget.h"
#include "microsite/projects/MicroWebSiteNewHouseListWidget.h"
#include "microsite/settings/MircroWebSiteAddCustomAppWidget.h"
#include "microsite/settings/FinancalProductSetStackWidget.h"
#include "microsite/settings/MircroWebSiteSetStackWidget.h"
#include "microsite/settings/MircroWebSiteSetWidget.h"
#include "widgets/rights/PermissionFinancialWidget.h"
#include "widgets/rights/PermissionMicroWebSiteWidget.h"
#include "microsite/settings/MircroWebsiteEditAppWidget.h"
#include "microsite/settings/MircroWebsiteStyleSet_Model.h"
#include "microsite/settings/MircroWebsiteStyleSetWidget.h"

#include "widgets/lists/HoverTableWidget.h"
#include "widgets/lists/SortWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The micro website's pages against a server that answers them wrongly:
// every hostile reply is told, leaves what was shown and is dealt with
// quickly in little memory.
class TestMicroSiteHostile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these two once around the whole run. The other slots run in the order they
    // stand here, and a slot ending in _data is no test of its own: it fills the table for the
    // slot of the same name, which then runs once per row.
    void initTestCase();
    void cleanupTestCase();
    void pagesHold_data();
    void pagesHold();
    void oddNumbersShowWholeOrTold_data();
    void oddNumbersShowWholeOrTold();
    void listsShowATotalPastAnInt_data();
    void listsShowATotalPastAnInt();
    void spellingsShowTheSame_data();
    void spellingsShowTheSame();
    void anotherRecordShowsNothingOfTheLast_data();
    void anotherRecordShowsNothingOfTheLast();
    void savesWaitForTheirLoad_data();
    void savesWaitForTheirLoad();
    void turnsKeepThePage();
    void editsSaveUntouchedAsStored_data();
    void editsSaveUntouchedAsStored();
    void emptyAnswersShowNone_data();
    void emptyAnswersShowNone();

private:
    // Turns a row number of pagesHold_data into the functions that drive that page. Nothing is
    // opened here: the returned functions run later, inside the helper.
    hostile::Page pageOf(int page);
    // Set from initTestCase until cleanupTestCase. The tests use it without a null check, which
    // holds because Qt Test skips them when initTestCase fails.
    std::unique_ptr<EstateFixture> m_fixture;
    // Holds the picture that savesWaitForTheirLoad picks as the user's own. The folder and its
    // contents go away with the test object, so the path stays good through the whole run.
    QTemporaryDir m_pictures;
};

// The order matters: the server has to be up before anything asks it, and both apps are registered
// and the user set before the first page opens. A failed start leaves the function at once, and Qt
// Test then runs none of the test functions.
void TestMicroSiteHostile::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    QVERIFY(m_fixture->start());
    registerNewHouseApp();
    registerMicroSiteApp();
    m_fixture->setUser(m_fixture->demoPhone(), true, {});
}

// Destroys the fixture while the test run is still going on, rather than with the test object.
// From here m_fixture is null, so nothing that needs the server may follow.
void TestMicroSiteHostile::cleanupTestCase()
{
    m_fixture.reset();
}

// The number is the key pageOf switches on, so the two must change together. Three more tests take
// these same rows: the one moving to another record, the odd numbers and the spellings. A page
// added here is therefore put through all four. Row 5 has no case of its own and is met by the
// default branch of pageOf.
void TestMicroSiteHostile::pagesHold_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("home tiles") << 0;
    QTest::newRow("company profile") << 1;
    QTest::newRow("job postings") << 2;
    QTest::newRow("carousel adverts") << 3;
    QTest::newRow("site settings") << 4;
    QTest::newRow("style settings") << 5;
    QTest::newRow("site listings") << 6;
    QTest::newRow("visitor entrusts") << 7;
    QTest::newRow("visitor requests") << 8;
    QTest::newRow("viewing appointments") << 9;
    QTest::newRow("financial products") << 10;
    QTest::newRow("site financial products") << 11;
    QTest::newRow("financial product detail") << 12;
    QTest::newRow("financial product questions") << 13;
    QTest::newRow("site new-house projects") << 14;
}

// The functions are stored and called after this method has returned, so they capture the page
// number by value and take the widget as an argument. Each page needs at least a name, a way to
// open it, a test for being filled and a way to load again; the other fields are set where a page
// needs them.
hostile::Page TestMicroSiteHostile::pageOf(int page)
{
    hostile::Page under;
    // Pictures are the label's affair, not the page's.
    under.skipPaths = QStringList{QStringLiteral("appicon"), QStringLiteral("files/kfjphoto.svg")};
    switch (page) {
    case 0:
        under.name = QStringLiteral("home tiles");
        under.open = [](QWidget *host) {
            auto *home = new MicroWebsiteMainPageWidget(host);
            home->resize(1200, 700);
            return home;
        };
        // The static_cast has no check at run time: it is right because open, just above, made
        // exactly this type. Whoever changes the widget in open must change the casts in ready and
        // reload too. The same pairing holds in every case below.
        under.ready = [](QWidget *w) { return !static_cast<MicroWebsiteMainPageWidget *>(w)->tiles().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<MicroWebsiteMainPageWidget *>(w)->downloadMainData(); };
        break;
    case 1:
        under.name = QStringLiteral("company profile");
        under.open = [](QWidget *host) { return new CompanyProfileWidget(host); };
        // The photos serve as the sign that the profile has arrived, so the demo company needs at
        // least one photo for this page to count as filled.
        under.ready = [](QWidget *w) { return !static_cast<CompanyProfileWidget *>(w)->profile().photos.isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<CompanyProfileWidget *>(w)->downloadCompanyMessage(); };
        // A company that never wrote its profile is answered with nothing.
        under.nothingPaths = QStringList{QStringLiteral("mtore/companyinfo")};
        break;
    case 2:
        under.name = QStringLiteral("job postings");
        under.open = [](QWidget *host) { return new JoinUsListWidget(host); };
        under.ready = [](QWidget *w) { return !static_cast<JoinUsListWidget *>(w)->jobs().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<JoinUsListWidget *>(w)->download_jobList(); };
        break;
    case 3:
        under.name = QStringLiteral("carousel adverts");
        under.open = [](QWidget *host) { return new MicroWebsiteScrollAdsWidget(host); };
        under.ready = [](QWidget *w) { return !static_cast<MicroWebsiteScrollAdsWidget *>(w)->adverts().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<MicroWebsiteScrollAdsWidget *>(w)->downloadDataList(); };
        // A site without adverts is answered with nothing.
        under.nothingPaths = QStringList{QStringLiteral("mtore/lunboposts")};
        break;
    case 4:
        under.name = QStringLiteral("site settings");
        under.open = [](QWidget *host) { return new MircroWebSiteSetWidget(host); };
        under.ready = [](QWidget *w) {
            return !static_cast<MircroWebSiteSetWidget *>(w)->appGrid()->storedItems().isEmpty();
        };
        under.reload = [](QWidget *w) { static_cast<MircroWebSiteSetWidget *>(w)->refresh(); };
        break;
    // Three lists share one description because they have the common base SiteLeadTablePage, which
    // offers the table and the download. Only the widget made in open differs: 6 makes the
    // listings, 7 the entrusts and 8 the requests. The name carries the number, such as "site
    // leads 7", so that a fault tells which of them it came from.
    case 6:
    case 7:
    case 8:
        under.name = QStringLiteral("site leads %1").arg(page);
        under.open = [page](QWidget *host) -> QWidget * {
            SiteLeadTablePage *list = nullptr;
            if (page == 6)
                list = new HouseManagerSaleOrRentListWidget(host);
            else if (page == 7)
                list = new MicroWebsiteSaleOrRentWidget(host);
            else
                list = new MicroWebsiteSeekSaleOrRentWidget(host);
            list->resize(1100, 700);
            list->setTypeAndLoad(0);
            return list;
        };
        // Filled is judged by rows in the table the user sees, not by records held behind it, so a
        // page that received its data without drawing it does not count as ready.
        under.ready = [](QWidget *w) { return static_cast<SiteLeadTablePage *>(w)->table()->rowCount() > 0; };
        under.reload = [](QWidget *w) { static_cast<SiteLeadTablePage *>(w)->downloadData(); };
        break;
    case 9:
        under.name = QStringLiteral("viewing appointments");
        under.open = [](QWidget *host) { return new NewHouseAppointmentCutomerListWidget(host); };
        // The cast goes to the base NewHouseLeadListPage, which is enough to reach the rows and
        // the download.
        under.ready = [](QWidget *w) { return !static_cast<NewHouseLeadListPage *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<NewHouseLeadListPage *>(w)->download_customerList(); };
        break;
    case 10:
    case 11:
        under.name = page == 10 ? QStringLiteral("financial products") : QStringLiteral("site financial products");
        // The return type has to be written out: the two branches return pointers to different
        // classes, and a lambda cannot deduce one type from both.
        under.open = [page](QWidget *host) -> QWidget * {
            if (page == 10)
                return new FinancialProductListWidget(host);
            return new MircroWebSiteFinancialListWidget(host);
        };
        // This cast serves page 11 as well, so MircroWebSiteFinancialListWidget has to stay
        // derived from FinancialProductListWidget.
        under.ready = [](QWidget *w) { return !static_cast<FinancialProductListWidget *>(w)->records().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<FinancialProductListWidget *>(w)->refresh(); };
        break;
    case 12:
        under.name = QStringLiteral("financial product detail");
        // The page shows one product and has to be told which, so the stored id 1 is set before
        // the widget is handed back. The demo data must hold a product of that id, or ready is
        // never met.
        under.open = [](QWidget *host) {
            auto *detail = new FinancialProductDetailWidget(host);
            detail->setFinancialID(0, {RecordId::stored(1)});
            return detail;
        };
        under.ready = [](QWidget *w) { return static_cast<FinancialProductDetailWidget *>(w)->record().id.isValid(); };
        under.reload = [](QWidget *w) { static_cast<FinancialProductDetailWidget *>(w)->downloadDetailData(); };
        // For this page, moving to another record is the same call as loading again. The copy is
        // taken after reload has been set; moved above that line it would copy an empty function.
        under.toAnother = under.reload;
        // A product nobody asked about is answered with nothing.
        under.nothingPaths = QStringList{QStringLiteral("apptwo/fiaskposts")};
        break;
    case 13:
        under.name = QStringLiteral("financial product questions");
        // Like the detail page, this one needs its product before it can ask anything, and uses
        // the same id 1. That product needs at least one question in the demo data for ready to be
        // met.
        under.open = [](QWidget *host) {
            auto *questions = new FinancialCommonProblemWidget(host);
            questions->setFinancialID(RecordId::stored(1));
            return questions;
        };
        under.ready = [](QWidget *w) { return !static_cast<FinancialCommonProblemWidget *>(w)->questions().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<FinancialCommonProblemWidget *>(w)->downloadQuestion(); };
        // A product nobody asked about is answered with nothing.
        under.nothingPaths = QStringList{QStringLiteral("apptwo/fiaskposts")};
        break;
    case 14:
        under.name = QStringLiteral("site new-house projects");
        under.open = [](QWidget *host) { return new MicroWebSiteNewHouseListWidget(host); };
        under.ready = [](QWidget *w) { return !static_cast<MicroWebSiteNewHouseListWidget *>(w)->records().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<MicroWebSiteNewHouseListWidget *>(w)->refreshList(); };
        break;
    // Page 5 comes here, and so would any number without a case. A new row in pagesHold_data that
    // lacks a case would thus run the style settings a second time under the new row's name,
    // without an error.
    default:
        under.name = QStringLiteral("style settings");
        under.open = [](QWidget *host) { return new MircroWebsiteStyleSetWidget(host); };
        under.ready = [](QWidget *w) { return !static_cast<MircroWebsiteStyleSetWidget *>(w)->apps().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<MircroWebsiteStyleSetWidget *>(w)->download_set(); };
        break;
    }
    return under;
}

// Borrows the rows of pagesHold, so the page numbers mean the same in both tests and a new page
// joins this one by itself.
void TestMicroSiteHostile::anotherRecordShowsNothingOfTheLast_data()
{
    pagesHold_data();
}

// A page reused for another record, moved from a full one to one with every
// optional part missing, shows nothing of the first.
void TestMicroSiteHostile::anotherRecordShowsNothingOfTheLast()
{
    QFETCH(int, page);
    const hostile::Page under = pageOf(page);
    // Checked before the helper gets to call it, so that a page without a way to open fails its
    // own row with a plain message.
    QVERIFY(under.open);
    ANOTHER_RECORD_VERIFY_HOLDS(m_fixture->server(), under);
}

// Gives the row's page to the shared check together with the one server of the run. The page is
// described anew for each row, so nothing set for one row reaches the next.
void TestMicroSiteHostile::pagesHold()
{
    QFETCH(int, page);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    HOSTILE_VERIFY_HOLDS(m_fixture->server(), under, true);
}

// Every id and figure past an int, of sixteen digits, 12.5, "1e400" or not
// finite: each page shows it whole or tells the reply is malformed, and sends
// no id read as 0 and no add in place of an edit.
void TestMicroSiteHostile::oddNumbersShowWholeOrTold_data()
{
    // The same fifteen rows as pagesHold, from 0 to 14.
    pagesHold_data();
}

void TestMicroSiteHostile::oddNumbersShowWholeOrTold()
{
    QFETCH(int, page);
    const hostile::Page under = pageOf(page);
    if (!under.open)
        QSKIP("no record to open the page on");
    ODD_NUMBERS_HOLD(m_fixture->server(), under, true);
}

// A list total past what an int holds read as 0 ("共0页") or as a negative
// count, with the page's rows on show.
void TestMicroSiteHostile::listsShowATotalPastAnInt_data()
{
    // The numbers are those of pageOf, not a new count: 10 opens the financial products here as it
    // does in pagesHold. Five of its fifteen pages take part, all of them lists.
    QTest::addColumn<int>("page");
    QTest::newRow("site listings") << 6;
    QTest::newRow("visitor entrusts") << 7;
    QTest::newRow("visitor requests") << 8;
    QTest::newRow("financial products") << 10;
    QTest::newRow("site new-house projects") << 14;
}

// No separate look at the page is needed here, as all five numbers have a case of their own in
// pageOf.
void TestMicroSiteHostile::listsShowATotalPastAnInt()
{
    QFETCH(int, page);
    TOTAL_PAST_AN_INT_HOLDS(m_fixture->server(), pageOf(page));
}

// Every number sent as its text, every flag as 1 or "1", every list inside
// a record as its JSON text: each page shows what it shows for the plain
// reply and tells no failure.
void TestMicroSiteHostile::spellingsShowTheSame_data()
{
    // The pages of pagesHold: each shows the same whichever way the server
    // spells its values.
    pagesHold_data();
}

void TestMicroSiteHostile::spellingsShowTheSame()
{
    QFETCH(int, page);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    SPELLINGS_VERIFY_HOLDS(m_fixture->server(), under, true);
}

// The pages whose save replaces what they loaded.
void TestMicroSiteHostile::savesWaitForTheirLoad_data()
{
    // These numbers are a count of their own and must not be passed to pageOf: 1 is the site
    // settings here but the company profile there. They are matched by the switch in
    // savesWaitForTheirLoad, where 0 is the default branch.
    QTest::addColumn<int>("page");
    QTest::newRow("loan type and repayment settings") << 0;
    QTest::newRow("site settings") << 1;
    QTest::newRow("loan product editor") << 2;
    QTest::newRow("new-house coupon") << 3;
}

// Each case describes an editor: how it opens, when it has loaded, what the user changes, how it
// is saved and which request that save would send. The helper then fails the load and reports a
// fault for a save it should not have seen. The save paths must name the real write requests,
// because a mistyped path would match nothing and the test would pass without checking.
void TestMicroSiteHostile::savesWaitForTheirLoad()
{
    QFETCH(int, page);
    hostile::SavePage under;
    switch (page) {
    // The braces are needed: this case declares variables with initial values, and C++ does not
    // allow a jump to a later case label past them in the same scope.
    case 3: {
        // The stored picture goes back unchanged. Where none came, the user
        // picks one of their own: the save would upload it and write.
        const QString picture = m_pictures.filePath(QStringLiteral("coupon.png"));
        // A real picture file is written because the page is given a path, not an image. Should
        // the file fail to be written, the test stops here instead of going on with a path that
        // leads nowhere.
        QImage image(80, 60, QImage::Format_RGB32);
        image.fill(Qt::darkRed);
        QVERIFY(image.save(picture));
        under.name = QStringLiteral("new-house coupon");
        under.open = [](QWidget *host) { return new NewHouseProductCouponSetWidget(servedId(3001), host); };
        under.ready = [](QWidget *w) { return !static_cast<NewHouseProductCouponSetWidget *>(w)->photo().isEmpty(); };
        // The path is captured by value, as this function runs after the block that holds the
        // variable has ended.
        under.edit = [picture](QWidget *w) {
            // The wait below lets events run, and the page may be destroyed meanwhile. QPointer
            // then turns null and the wait ends, where a plain pointer would be left dangling.
            QPointer<NewHouseProductCouponSetWidget> coupon(static_cast<NewHouseProductCouponSetWidget *>(w));
            // A photo that is already there came from the server and is to go back as it is, so
            // nothing is picked in its place.
            if (!coupon->photo().isEmpty())
                return;
            // Waits until the page holds the picked file. An empty photo keeps it waiting, and so
            // does one starting with "http", which is an address from the server; a local path
            // such as the one of coupon.png ends it. The result is dropped on purpose: running out
            // of time is not a fault by itself, and the helper still judges the save.
            coupon->setChosenPhoto(picture);
            (void)QTest::qWaitFor([coupon] { return !coupon || (!coupon->photo().isEmpty()
                                                          && !coupon->photo().startsWith(QLatin1String("http"))); },
                            kTestWaitMs);
        };
        // The text is the object name of the button, not its caption, so renaming the widget
        // breaks the test while translating it does not.
        under.save = hostile::pressButton("pushButton_submit");
        under.savePaths = QStringList{QStringLiteral("nhouse/updateyhqphoto")};
        // A project whose coupon was never set is answered with nothing.
        under.nullIsNothingStored = true;
        break;
    }
    case 2: {
        // A stored product, as its detail hands it to the editor.
        const RecordId id = RecordId::of(sessionCall(api::apptwo_fiposts, FormBody().add("pageindex", 1).add("pagesize", 5))
                           .data.toObject().value("data").toArray().first().toObject().value("id"));
        // The long chain above never fails on a reply of another shape: a missing key or an empty
        // list gives an empty value, and that ends as an invalid id. This check is where such a
        // reply is noticed.
        QVERIFY(id.isValid());
        // A real detail page loads the product, so that the editor gets the record in the form the
        // program itself would pass on. The page lives just for this case; the record is copied
        // out before it goes.
        FinancialProductDetailWidget detail;
        detail.setFinancialID(0, {id});
        // The reply comes through the event loop, so the check is repeated until the id matches or
        // the time runs out. Reading the record at once could give an empty one.
        QTRY_COMPARE(detail.record().id, id);
        const FinancialDetail_Model::DetailData record = detail.record();
        under.name = QStringLiteral("loan product editor");
        under.open = [record](QWidget *host) {
            auto *form = new AddFinancialProductWidget(host);
            form->setModifyData(record);
            return form;
        };
        // The button's state is the sign of a finished load here, as the record itself is given to
        // the form from the start. The lookup result is used at once, so a button of this name
        // must exist in the form.
        under.ready = [](QWidget *w) { return w->findChild<QWidget *>(QStringLiteral("submitButton"))->isEnabled(); };
        under.save = hostile::pressButton("submitButton");
        under.savePaths = QStringList{QStringLiteral("apptwo/fimodify")};
        break;
    }
    case 1:
        under.name = QStringLiteral("site settings");
        under.open = [](QWidget *host) { return new MircroWebSiteSetWidget(host); };
        under.ready = [](QWidget *w) {
            return !static_cast<MircroWebSiteSetWidget *>(w)->appGrid()->storedItems().isEmpty();
        };
        under.save = hostile::pressButton("pushButton_sure");
        under.savePaths = QStringList{QStringLiteral("mtore/mstoreconfig")};
        break;
    default:
        under.name = QStringLiteral("loan type and repayment settings");
        under.open = [](QWidget *host) { return new FinancialProductSetWidget(host); };
        under.ready = [](QWidget *w) { return !static_cast<FinancialProductSetWidget *>(w)->loanTypes().isEmpty(); };
        // Puts in one entry under 1 and one under 2, so the page has something to send even when
        // its load failed. A save let through at that moment would carry these two entries without
        // the stored ones, which is the loss the test looks for.
        under.edit = [](QWidget *w) {
            static_cast<FinancialProductSetWidget *>(w)->addEntry(1, QStringLiteral("随借随还"));
            static_cast<FinancialProductSetWidget *>(w)->addEntry(2, QStringLiteral("经营贷"));
        };
        under.save = hostile::pressButton("pushButton_sure");
        under.savePaths = QStringList{QStringLiteral("apptwo/ficonfig")};
        break;
    }
    // The helper returns every fault it found, and all of them are printed one to a line, so one
    // run tells everything that is wrong with the page.
    const QStringList faults = hostile::refusesSaveAfterFailedLoad(m_fixture->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A failed page turn keeps the page.
void TestMicroSiteHostile::turnsKeepThePage()
{
    // Faults of the four pages are gathered here and judged once at the end. Checking after each
    // page would leave the function at the first fault and hide the state of the later pages.
    QStringList faults;
    hostile::TurnPage projects;
    projects.name = QStringLiteral("site projects");
    projects.open = [](QWidget *host) { return new MicroWebSiteNewHouseListWidget(host); };
    projects.ready = [](QWidget *w) { return !static_cast<MicroWebSiteNewHouseListWidget *>(w)->records().isEmpty(); };
    // Fills in how the page is turned, by its buttons, and works on the description it is given.
    // The path set next names the list request that belongs to the turn.
    hostile::turnByButtons(projects);
    projects.turnPath = QStringLiteral("mtore/newhouseposts");
    faults << hostile::keepsPageOnFailedTurn(m_fixture->server(), projects);
    hostile::TurnPage products;
    products.name = QStringLiteral("financial products");
    products.open = [](QWidget *host) { return new FinancialProductListWidget(host); };
    products.ready = [](QWidget *w) { return !static_cast<FinancialProductListWidget *>(w)->records().isEmpty(); };
    hostile::turnByButtons(products);
    products.turnPath = QStringLiteral("apptwo/fiposts");
    faults << hostile::keepsPageOnFailedTurn(m_fixture->server(), products);
    hostile::TurnPage leads;
    leads.name = QStringLiteral("site leads");
    leads.open = [](QWidget *host) {
        // The lead list loads when it is given its type, so that call belongs to opening the page;
        // ready then waits for rows in the table.
        auto *list = new HouseManagerSaleOrRentListWidget(host);
        list->resize(1100, 700);
        list->setTypeAndLoad(0);
        return list;
    };
    leads.ready = [](QWidget *w) { return static_cast<SiteLeadTablePage *>(w)->table()->rowCount() > 0; };
    hostile::turnByButtons(leads);
    leads.turnPath = QStringLiteral("mtore/mshouseposts");
    faults << hostile::keepsPageOnFailedTurn(m_fixture->server(), leads);
    hostile::TurnPage appointments;
    appointments.name = QStringLiteral("viewing appointments");
    appointments.open = [](QWidget *host) { return new NewHouseAppointmentCutomerListWidget(host); };
    appointments.ready = [](QWidget *w) { return !static_cast<NewHouseLeadListPage *>(w)->rows().isEmpty(); };
    // Unlike the three pages before it, this one is turned through its slots and not through
    // buttons.
    hostile::turnBySlots(appointments);
    appointments.turnPath = QStringLiteral("nhouse/yuyuekanfangPosts");
    {
        // The demo appointments fill one page: three are served.
        hostile::ServedPages pages(m_fixture->server(), appointments.turnPath, 3, NewHouseLeadListPage::kPageSize,
                                   [](int page, int row) {
                                       // The id joins page and row: row 0 of page 2 gets 200 and
                                       // is named "客户2-1", since the name counts rows from one.
                                       // The ids stay distinct between pages as long as a page has
                                       // no more than 100 rows, and that lets a kept page be told
                                       // from a turned one.
                                       return QJsonObject{{"id", page * 100 + row}, {"state", 0},
                                                          {"name", QStringLiteral("客户%1-%2").arg(page).arg(row + 1)},
                                                          {"phone", QStringLiteral("13800000001")}};
                                   },
                                   true);
        faults << hostile::keepsPageOnFailedTurn(m_fixture->server(), appointments);
    }
    TURN_VERIFY_HELD(faults);
}

// A job posting, the company profile and a finance product opened for
// editing and saved untouched go back as stored, also where the form's lists
// lack what they hold.
void TestMicroSiteHostile::editsSaveUntouchedAsStored_data()
{
    // 0 job posting, 1 company profile, 2 finance product, 3 advert, 4 built-in app, 5 custom app of a text,
    // 6 custom app of pictures, 7 new-house coupon, 8 a job's site rights, 9 a job's finance rights,
    // 10 site settings (its menus, search and guess-you-like categories)
    QTest::addColumn<int>("form");
    // What the map means depends on the form. For 0 and 2 its entries replace values in the record
    // given to the form. For 7 its nhid picks the project, for 8 and 9 "odd" asks for rights the
    // pages lack, and for 10 its icon is added to each menu entry. An empty map means the record
    // is used as the server has it.
    QTest::addColumn<QVariantMap>("stored");   // values put into the record first
    QTest::newRow("job posting") << 0 << QVariantMap();
    // A choice box that has no entry for the stored text could fall back to another entry, and
    // saving would then change the record without the user touching it. These two texts are there
    // to bring that out.
    QTest::newRow("job posting of choices the lists lack")
        << 0 << QVariantMap{{"xueli", QStringLiteral("博士后")}, {"jingyan", QStringLiteral("二十年以上")}};
    QTest::newRow("company profile") << 1 << QVariantMap();
    QTest::newRow("finance product") << 2 << QVariantMap();
    QTest::newRow("finance product of choices the lists lack")
        << 2 << QVariantMap{{"changhuanway", QStringLiteral("按季付息")}, {"dyleixing", QStringLiteral("车辆抵押")}};
    QTest::newRow("advert") << 3 << QVariantMap();
    QTest::newRow("built-in app") << 4 << QVariantMap();
    QTest::newRow("custom app of a text") << 5 << QVariantMap();
    QTest::newRow("custom app of pictures") << 6 << QVariantMap();
    // Two projects are used so that both states of the coupon's show flag go through a save, once
    // shown and once put away.
    QTest::newRow("new-house coupon shown") << 7 << QVariantMap{{"nhid", 3001}};
    QTest::newRow("new-house coupon put away") << 7 << QVariantMap{{"nhid", 3002}};
    QTest::newRow("job's site rights") << 8 << QVariantMap();
    QTest::newRow("job's site rights of values the pages lack") << 8 << QVariantMap{{"odd", true}};
    QTest::newRow("job's finance rights") << 9 << QVariantMap();
    QTest::newRow("job's finance rights of values the pages lack") << 9 << QVariantMap{{"odd", true}};
    QTest::newRow("site settings") << 10 << QVariantMap();
    // A key this program does not read, as a later version may store.
    QTest::newRow("site settings of categories with a key the program lacks") << 10 << QVariantMap{{"icon", "tile.png"}};
}

namespace {
// A category list as the site settings page sends it: its chosen items
// first, then the others, each in its stored order.
QString categoriesChosenFirst(const QString &text)
{
    QJsonArray chosen;
    QJsonArray others;
    for (const QJsonValue &item : QJsonDocument::fromJson(text.toUtf8()).array())
        (item.toObject().value("choose").toBool() ? chosen : others).append(item);
    for (const QJsonValue &item : others)
        chosen.append(item);
    return QString::fromUtf8(QJsonDocument(chosen).toJson(QJsonDocument::Compact));
}
} // namespace

// Works in three ways. Form 10 and forms 8 and 9 have blocks of their own that return early. Forms
// 0 to 7 each fill the same description and meet at the end, where one call opens the form, saves
// it and compares what was sent with what was stored.
void TestMicroSiteHostile::editsSaveUntouchedAsStored()
{
    QFETCH(int, form);
    QFETCH(QVariantMap, stored);
    // Stands for the whole function, so that message boxes raised while a form opens or saves are
    // dealt with by the script and do not wait for a user.
    ScriptedAlerts alerts;
    // This test has to come before the one for 8 and above, which 10 would satisfy as well.
    if (form == 10) {
        QJsonObject record = sessionCall(api::mtore_getmstoreconfig).data.toObject();
        // With no menus stored, the comparison below would hold for a page that sends nothing, so
        // the demo data must have some.
        QVERIFY(!record.value("menushow").toString().isEmpty());
        // Sends a whole settings object back as a form. A text goes as it is and anything else as
        // a whole number, so 2 becomes "2". The settings passed in should therefore hold just
        // texts and whole numbers.
        const auto put = [](const QJsonObject &settings) {
            FormBody body;
            for (auto it = settings.constBegin(); it != settings.constEnd(); ++it)
                body.add(it.key(), it.value().isString() ? it.value().toString() : QString::number(it.value().toInt()));
            return sessionCall(api::mtore_mstoreconfig, body);
        };
        // Kept for putting the settings back at the end. Qt shares the data of the two objects
        // until one is written to, so the change made to record below does not reach this copy.
        const QJsonObject own = record;
        if (!stored.isEmpty()) {
            // Stored so, as the server keeps what it is sent.
            QJsonArray menus;
            // The list is stored as JSON text inside the record. It is parsed, every entry gets
            // the additional key, and the result is written back as text, the form in which the
            // server expects it.
            for (const QJsonValue &item : QJsonDocument::fromJson(record.value("menushow").toString().toUtf8()).array()) {
                QJsonObject withKey = item.toObject();
                withKey.insert(QStringLiteral("icon"), stored.value("icon").toString());
                menus.append(withKey);
            }
            record.insert("menushow", QString::fromUtf8(QJsonDocument(menus).toJson(QJsonDocument::Compact)));
            const SessionOutcome saved = put(record);
            QVERIFY2(saved.success, qPrintable(saved.message));
            // Read again, so that the page's save is compared with what the server holds now and
            // not with what was sent to it.
            record = sessionCall(api::mtore_getmstoreconfig).data.toObject();
        }
        hostile::UntouchedSave under;
        under.name = QStringLiteral("site settings");
        under.open = [](QWidget *host) -> QWidget * { return new MircroWebSiteSetWidget(host); };
        // The save button becomes usable once the settings are loaded. Pressing it earlier would
        // test a refused save and not an untouched one.
        under.ready = [](QWidget *w) { return w->findChild<QWidget *>(QStringLiteral("pushButton_sure"))->isEnabled(); };
        under.save = hostile::pressButton("pushButton_sure");
        under.savePath = QStringLiteral("mtore/mstoreconfig");
        // Gives the values the save is expected to send. The record is captured by value, so the
        // expectation stays fixed whatever the save does to the server.
        under.stored = [record] {
            // The three sorted lists go with their chosen items first: that
            // is how the page keeps them.
            QVariantMap sent{{"menutype", record.value("menutype").toInt()}, {"shenhe", record.value("shenhe").toInt()}};
            for (const char *key : {"menushow", "searchshow", "caishow"})
                sent.insert(QLatin1String(key), categoriesChosenFirst(record.value(QLatin1String(key)).toString()));
            // These five are compared letter by letter as stored: unlike the three above, they are
            // not sorted.
            for (const char *key : {"zhuzhai", "bieshu", "gongyu", "shangpu", "xiezilou"})
                sent.insert(QLatin1String(key), record.value(QLatin1String(key)).toString());
            return sent;
        };
        const QStringList faults = hostile::savesUntouchedAsStored(m_fixture->server(), under);
        // The settings are put back before the faults are judged. A failed check leaves the
        // function at once, and done the other way round it would leave the added key on the
        // server for the tests that follow.
        if (!stored.isEmpty())
            QVERIFY(put(own).success);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        return;
    }
    if (form >= 8) {
        // A row without "odd" yields false, and 0 is then passed in place of the module. Both
        // forms use the same helper and differ in the window, the page switched to and the module
        // whose rights are meant.
        const bool odd = stored.value("odd").toBool();
        const QStringList faults =
            form == 8 ? hostile::jobRightsSavedUntouched(
                            m_fixture->server(), QStringLiteral("site rights"),
                            [](QWidget *host) -> QWidget * {
                                auto *window = new MircroWebSiteSetStackWidget(host);
                                window->switchPage(3);
                                return window;
                            },
                            1, odd ? PermissionMicroWebSiteWidget::module : 0)
                      : hostile::jobRightsSavedUntouched(
                            m_fixture->server(), QStringLiteral("finance rights"),
                            [](QWidget *host) -> QWidget * {
                                auto *window = new FinancalProductSetStackWidget(host);
                                window->switchPage(2);
                                return window;
                            },
                            1, odd ? PermissionFinancialWidget::module : 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        return;
    }
    hostile::UntouchedSave under;
    // Holds for forms that are given their data as they open and so have nothing to wait for. The
    // finance product and the coupon put a test of their own in its place.
    under.ready = [](QWidget *) { return true; };
    // Lays the row's values over a record. It works on a copy and returns it, so the caller has to
    // use the result. An empty map gives the record back unchanged.
    const auto withStored = [&stored](QJsonObject record) {
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            record.insert(it.key(), QJsonValue::fromVariant(it.value()));
        return record;
    };
    if (form == 0) {
        const SessionOutcome jobs = sessionCall(api::mtore_joinusposts);
        QVERIFY2(jobs.success, qPrintable(jobs.message));
        const QJsonArray rows = jobs.data.toObject().value("data").toArray();
        QVERIFY(!rows.isEmpty());
        QJsonObject record = withStored(rows.first().toObject());
        // The changed text is not written to the server: it goes to the form through the model,
        // and into the expected values through the same record. Both sides must be built from the
        // record after this line, or the comparison would fail for a correct form. The list of
        // texts tells the helper which keys carry it.
        record.insert("content", hostile::awkwardText(record.value("content").toString()));
        under.texts = QStringList{"content"};
        // The single record is wrapped up like a list reply, so it passes through the same parsing
        // as a real one. If the model drops it, value(0) gives an empty job instead of reading
        // past the end, and the comparison of ids below fails.
        const MicroWebsite_JoinUsJob_Model::ListData job =
            MicroWebsite_JoinUsJob_Model(QJsonObject{{"data", QJsonArray{record}}}).getDataList().value(0);
        QCOMPARE(job.id, RecordId::of(record.value("id")));
        under.name = QStringLiteral("job posting");
        under.open = [job](QWidget *host) -> QWidget * {
            auto *edit = new JoinUsAddEditWidget(host);
            edit->setJobData(job);
            return edit;
        };
        under.save = hostile::pressButton("submitButton");
        under.savePath = QStringLiteral("mtore/joinusmodify");
        under.stored = [record] {
            QVariantMap sent;
            for (const char *key : {"id", "title", "xinzi", "xueli", "jingyan", "address", "content", "tel"})
                sent.insert(QLatin1String(key), record.value(QLatin1String(key)).toVariant());
            // The server may hold tags as a list or as text, while the form sends text. A list of
            // "a" and "b" is thus expected as "a,b", and a text is expected as it stands.
            QStringList tags;
            for (const QJsonValue &tag : record.value("tags").toArray())
                tags << tag.toString();
            sent.insert(QStringLiteral("tags"), record.value("tags").isArray() ? tags.join(QLatin1Char(','))
                                                                              : record.value("tags").toString());
            return sent;
        };
    } else if (form == 1) {
        const SessionOutcome info = sessionCall(api::mtore_companyinfo);
        QVERIFY2(info.success, qPrintable(info.message));
        QJsonObject record = info.data.toObject();
        // An empty content would leave the awkward text nothing of the company's own to build on,
        // so the demo profile must have one.
        QVERIFY(!record.value("content").toString().isEmpty());
        record.insert("content", hostile::awkwardText(record.value("content").toString()));
        under.texts = QStringList{"content"};
        const MicroWebsite_CompanyProfile_Model::ProfileData profile = MicroWebsite_CompanyProfile_Model(record).getData();
        under.name = QStringLiteral("company profile");
        under.open = [profile](QWidget *host) -> QWidget * { return new CompanyProfileEditWidget(profile, host); };
        under.save = hostile::pressButton("submitButton");
        under.savePath = QStringLiteral("mtore/companyinfoaddmod");
        // Photos are stored as a list but sent as one text joined by commas, in the stored order.
        // A form that reorders them counts as having changed the record.
        under.stored = [record] {
            QStringList photos;
            for (const QJsonValue &photo : record.value("photos").toArray())
                photos << photo.toString();
            return QVariantMap{{"content", record.value("content").toString()},
                               {"address", record.value("address").toString()},
                               {"tel", record.value("tel").toString()},
                               {"photos", photos.join(QLatin1Char(','))}};
        };
    } else if (form == 3) {
        const SessionOutcome adverts = sessionCall(api::mtore_lunboposts);
        QVERIFY2(adverts.success, qPrintable(adverts.message));
        const QList<MicroWebSite_ScrollAds_Model::ListData> list = MicroWebSite_ScrollAds_Model(adverts.data).listData;
        QVERIFY(!list.isEmpty());
        // A linked advert where there is one.
        MicroWebSite_ScrollAds_Model::ListData advert = list.first();
        // Starts from the first advert and moves to the first one whose itemid is valid, because a
        // link is one more value a save could lose. Without any linked advert the first one is
        // used.
        for (const MicroWebSite_ScrollAds_Model::ListData &candidate : list) {
            if (candidate.itemid.isValid()) {
                advert = candidate;
                break;
            }
        }
        // The expected values come from the raw row and not from the model, since a value the
        // model misread would otherwise be wrong on both sides and go unnoticed. The rows may come
        // as a bare list or under "data", and both are searched for the chosen id.
        QJsonObject record;
        for (const QJsonValue &row : adverts.data.isArray() ? adverts.data.toArray()
                                                            : adverts.data.toObject().value("data").toArray()) {
            if (RecordId::of(row.toObject().value("id")) == advert.id)
                record = row.toObject();
        }
        // If no row matched, the record is still empty and the test stops here.
        QCOMPARE(RecordId::of(record.value("id")), advert.id);
        under.name = QStringLiteral("advert");
        under.open = [advert](QWidget *host) -> QWidget * {
            auto *edit = new MicroWebSiteScrollAddWidget(host);
            edit->setEditData(advert);
            return edit;
        };
        under.save = hostile::pressButton("pushButton_submit");
        under.savePath = QStringLiteral("mtore/lunbomodify");
        under.stored = [record] {
            QVariantMap sent;
            for (const char *key : {"id", "title", "photo", "type", "itemid"})
                sent.insert(QLatin1String(key), record.value(QLatin1String(key)).toVariant());
            return sent;
        };
    } else if (form >= 4 && form <= 6) {
        const SessionOutcome style = sessionCall(api::mtore_getmstorestyleconfig);
        QVERIFY2(style.success, qPrintable(style.message));
        // The first app of its kind: built in, or custom of a text or of pictures.
        QJsonObject record;
        for (const QJsonValue &row : style.data.toObject().value("app").toArray()) {
            const QJsonObject app = row.toObject();
            // Pictures are stored as a JSON list in the content, so a leading bracket tells them
            // from a text. For a custom app whose content starts with "[", form 6 matches, as true
            // equals true, and form 5 goes on looking. A built-in app is taken only with an empty
            // content.
            const bool pictures = app.value("content").toString().startsWith(QLatin1Char('['));
            if ((form == 4 && app.value("type").toInt() == 0 && app.value("content").toString().isEmpty())
                || (form > 4 && app.value("type").toInt() == 1 && pictures == (form == 6))) {
                record = app;
                break;
            }
        }
        // An app that was not found leaves an empty record, whose id reads as 0. The demo data
        // therefore needs one app of each of the three kinds.
        QVERIFY(record.value("id").toInt() > 0);
        // Done for the text app alone: the content of a picture app is a JSON list that has to
        // stay readable, and the built-in app has none.
        if (form == 5) {
            record.insert("content", hostile::awkwardText(record.value("content").toString()));
            under.texts = QStringList{"content"};
        }
        const MircroWebsiteStyleSet_Model::APP app =
            MircroWebsiteStyleSet_Model(QJsonObject{{"app", QJsonArray{record}}}).appList.value(0);
        QCOMPARE(app.id, RecordId::of(record.value("id")));
        under.name = form == 4 ? QStringLiteral("built-in app") : QStringLiteral("custom app");
        // Built-in and custom apps have separate editors, but both save through the same button
        // name and the same request, so only the opening differs.
        if (form == 4) {
            under.open = [app](QWidget *host) -> QWidget * {
                auto *edit = new MircroWebsiteEditAppWidget(host);
                edit->setData(app);
                return edit;
            };
        } else {
            under.open = [app](QWidget *host) -> QWidget * {
                auto *edit = new MircroWebSiteAddCustomAppWidget(host);
                edit->setData(app);
                return edit;
            };
        }
        under.save = hostile::pressButton("submitButton");
        under.savePath = QStringLiteral("mtore/CustomAppmodify");
        // The request uses other names than the record: title is sent as name, and url as photo.
        // The content is expected from custom apps only, as the editor of a built-in app is not
        // expected to send one.
        under.stored = [record, form] {
            QVariantMap sent{{"id", record.value("id").toInt()},
                             {"name", record.value("title").toString()},
                             {"photo", record.value("url").toString()}};
            if (form > 4)
                sent.insert(QStringLiteral("content"), record.value("content").toString());
            return sent;
        };
    } else if (form == 7) {
        const RecordId project = servedId(stored.value("nhid").toInt());
        const SessionOutcome coupon = sessionCall(api::nhouse_getyhqphoto, FormBody().add("nhid", project));
        QVERIFY2(coupon.success, qPrintable(coupon.message));
        const QJsonObject record = coupon.data.toObject();
        // The page counts as ready once it shows a photo, so a coupon without one would make the
        // test wait until its time ran out. Here it fails at once instead.
        QVERIFY(!record.value("yhqphoto").toString().isEmpty());
        under.name = QStringLiteral("new-house coupon");
        under.open = [project](QWidget *host) -> QWidget * { return new NewHouseProductCouponSetWidget(project, host); };
        // This page is given just the project's id and loads the coupon itself, so the save has to
        // wait for that load.
        under.ready = [](QWidget *w) { return !static_cast<NewHouseProductCouponSetWidget *>(w)->photo().isEmpty(); };
        under.save = hostile::pressButton("pushButton_submit");
        under.savePath = QStringLiteral("nhouse/updateyhqphoto");
        under.stored = [record, project] {
            return QVariantMap{{"nhid", project.toString()},
                               // The show flag comes as a boolean and goes as 1 or 0.
                               {"yhqshow", record.value("yhqshow").toBool() ? 1 : 0},
                               {"photo", record.value("yhqphoto").toString()},
                               {"yhmoney", record.value("yhmoney").toVariant()}};
        };
    } else {
        // Form 2 ends up here, being the one number left. The list is used for finding an id; the
        // record to edit comes from the detail request, which is what the editor works on in the
        // program.
        const SessionOutcome list = sessionCall(api::apptwo_fiposts, FormBody().add("pageindex", 1).add("pagesize", 20));
        QVERIFY2(list.success, qPrintable(list.message));
        // The reply may be a bare list or an object with the list under "data". An object read as
        // a list gives an empty one, and that leads to the second way.
        QJsonArray rows = list.data.toArray();
        if (rows.isEmpty())
            rows = list.data.toObject().value("data").toArray();
        QVERIFY(!rows.isEmpty());
        const SessionOutcome detail =
            sessionCall(api::apptwo_fidetail, FormBody().add("id", rows.first().toObject().value("id").toInt()));
        QVERIFY2(detail.success, qPrintable(detail.message));
        // The row's values go in first and the awkward texts after them, both before the model
        // reads the record, so the form and the expected values start from the same state.
        QJsonObject record = withStored(detail.data.toObject());
        under.texts = QStringList{"youshi", "kehuziyuan", "cailiao"};
        // qAsConst keeps the loop from detaching the list, which Qt containers do when a range-for
        // walks over one that is not const.
        for (const QString &key : qAsConst(under.texts))
            record.insert(key, hostile::awkwardText(record.value(key).toString()));
        const FinancialDetail_Model::DetailData product = FinancialDetail_Model(record).record;
        QVERIFY(product.id.isValid());
        under.name = QStringLiteral("finance product");
        under.open = [product](QWidget *host) -> QWidget * {
            auto *edit = new AddFinancialProductWidget(host);
            edit->setModifyData(product);
            return edit;
        };
        // The form fills its choice boxes after it opens. Saving before they have entries would
        // not show whether a stored choice missing from the list survives, which is the point of
        // the second finance row.
        under.ready = [](QWidget *w) { return w->findChild<QComboBox *>(QStringLiteral("comboBox_way"))->count() > 0; };
        under.save = hostile::pressButton("submitButton");
        under.savePath = QStringLiteral("apptwo/fimodify");
        under.stored = [record] {
            QVariantMap sent;
            for (const char *key : {"id", "title", "des", "maxedu", "monthLixi", "kuaifangdai", "daikuandate", "fuwufei",
                                    "fuwufeisc", "changhuanway", "dyleixing", "youshi", "kehuziyuan", "cailiao",
                                    "yongjin"})
                sent.insert(QLatin1String(key), record.value(QLatin1String(key)).toVariant());
            return sent;
        };
    }
    // Shared end of forms 0 to 7: whatever the branch above has set is run here once.
    const QStringList faults = hostile::savesUntouchedAsStored(m_fixture->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Makes the main function, with an application object that widgets need. The moc file has to be
// included because the class with Q_OBJECT stands in a source file and not in a header. The member
// functions below it are still part of the test, as the class declares them above.
QTEST_MAIN(TestMicroSiteHostile)
#include "tst_micrositehostile.moc"

// What the server answers where there is nothing yet (a coupon, a profile or
// adverts never set, a list page without rows): the page shows none and goes
// on, telling no failure, and what may be entered first stays open.
void TestMicroSiteHostile::emptyAnswersShowNone_data()
{
    // The page name picks the branch in emptyAnswersShowNone, the path is the request to be
    // answered, and the answer is what it gets. Name and path belong together: a path the page
    // never asks for would leave it with its usual data.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("answer");
    // Nothing can arrive in several shapes: null for the whole reply, an object whose rows are
    // null, or one without rows at all. The total varies too, as 0, as the text "0", as null or
    // left out. The rows below spread these shapes over the pages.
    const QJsonValue null(QJsonValue::Null);
    const QJsonValue rowsNull(QJsonObject{{"total", 0}, {"data", QJsonValue::Null}});
    QTest::newRow("coupon never set") << "coupon" << "nhouse/getyhqphoto" << null;
    QTest::newRow("coupon never set, as the request hands it on") << "coupon" << "nhouse/getyhqphoto" << QJsonValue(QString());
    QTest::newRow("profile never written") << "profile" << "mtore/companyinfo" << null;
    QTest::newRow("no adverts yet") << "adverts" << "mtore/lunboposts" << null;
    QTest::newRow("no jobs: rows null") << "jobs" << "mtore/joinusposts" << rowsNull;
    QTest::newRow("no site projects: rows left out") << "projects" << "mtore/newhouseposts"
                                                     << QJsonValue(QJsonObject{{"total", "0"}});
    QTest::newRow("no loan products: rows and total null") << "products" << "apptwo/fiposts"
                                                           << QJsonValue(QJsonObject{{"total", QJsonValue::Null},
                                                                                     {"data", QJsonValue::Null}});
    QTest::newRow("no questions yet") << "questions" << "apptwo/fiaskposts" << null;
    QTest::newRow("no site listings: rows null") << "listings" << "mtore/mshouseposts" << rowsNull;
    QTest::newRow("no appointments: rows left out") << "appointments" << "nhouse/yuyuekanfangPosts"
                                                    << QJsonValue(QJsonObject{});
}

// Sets for the named page how it opens, when it is filled, how it loads again and, in none, what
// it looks like when there is nothing. Page and answer then go to the helper, which returns one
// text, empty when all is well.
void TestMicroSiteHostile::emptyAnswersShowNone()
{
    QFETCH(QString, page);
    QFETCH(QString, path);
    QFETCH(QJsonValue, answer);
    hostile::NothingPage under;
    if (page == QLatin1String("coupon")) {
        // Asked once, as the editor opens: the first coupon may be set.
        under.open = [](QWidget *host) { return new NewHouseProductCouponSetWidget(servedId(3001), host); };
        // All three must hold: no photo, the coupon switched off, and the submit button usable.
        // The last one matters most, since a button left disabled would keep the first coupon from
        // ever being entered.
        under.none = [](QWidget *w) {
            return static_cast<NewHouseProductCouponSetWidget *>(w)->photo().isEmpty()
                   && w->findChild<QRadioButton *>("radioButton_close")->isChecked()
                   && w->findChild<QPushButton *>("pushButton_submit")->isEnabled();
        };
    } else if (page == QLatin1String("profile")) {
        under.open = [](QWidget *host) { return new CompanyProfileWidget(host); };
        under.ready = [](QWidget *w) { return !static_cast<CompanyProfileWidget *>(w)->profile().photos.isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<CompanyProfileWidget *>(w)->downloadCompanyMessage(); };
        // The telephone label has to be back to its bare caption. A number left behind it would
        // belong to the profile shown before the empty answer came.
        under.none = [](QWidget *w) {
            const auto profile = static_cast<CompanyProfileWidget *>(w)->profile();
            return profile.photos.isEmpty() && profile.content.isEmpty()
                   && w->findChild<QLabel *>("label_tel")->text() == QStringLiteral("电话：");
        };
    } else if (page == QLatin1String("adverts")) {
        under.open = [](QWidget *host) { return new MicroWebsiteScrollAdsWidget(host); };
        under.ready = [](QWidget *w) { return !static_cast<MicroWebsiteScrollAdsWidget *>(w)->adverts().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<MicroWebsiteScrollAdsWidget *>(w)->downloadDataList(); };
        under.none = [](QWidget *w) { return static_cast<MicroWebsiteScrollAdsWidget *>(w)->rows().isEmpty(); };
    } else if (page == QLatin1String("jobs")) {
        under.open = [](QWidget *host) { return new JoinUsListWidget(host); };
        under.ready = [](QWidget *w) { return !static_cast<JoinUsListWidget *>(w)->jobs().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<JoinUsListWidget *>(w)->download_jobList(); };
        under.none = [](QWidget *w) { return static_cast<JoinUsListWidget *>(w)->rows().isEmpty(); };
    } else if (page == QLatin1String("projects")) {
        under.open = [](QWidget *host) { return new MicroWebSiteNewHouseListWidget(host); };
        under.ready = [](QWidget *w) { return !static_cast<MicroWebSiteNewHouseListWidget *>(w)->records().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<MicroWebSiteNewHouseListWidget *>(w)->refreshList(); };
        under.none = [](QWidget *w) { return static_cast<MicroWebSiteNewHouseListWidget *>(w)->records().isEmpty(); };
    } else if (page == QLatin1String("products")) {
        under.open = [](QWidget *host) { return new FinancialProductListWidget(host); };
        under.ready = [](QWidget *w) { return !static_cast<FinancialProductListWidget *>(w)->records().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<FinancialProductListWidget *>(w)->refresh(); };
        under.none = [](QWidget *w) { return static_cast<FinancialProductListWidget *>(w)->records().isEmpty(); };
    } else if (page == QLatin1String("questions")) {
        under.open = [](QWidget *host) {
            auto *questions = new FinancialCommonProblemWidget(host);
            // The same product as in pageOf. It needs questions in the demo data, since the page
            // is first seen filled and then given the empty answer.
            questions->setFinancialID(RecordId::stored(1));
            return questions;
        };
        under.ready = [](QWidget *w) { return !static_cast<FinancialCommonProblemWidget *>(w)->questions().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<FinancialCommonProblemWidget *>(w)->downloadQuestion(); };
        under.none = [](QWidget *w) { return static_cast<FinancialCommonProblemWidget *>(w)->questions().isEmpty(); };
    } else if (page == QLatin1String("listings")) {
        under.open = [](QWidget *host) {
            auto *list = new HouseManagerSaleOrRentListWidget(host);
            list->resize(1100, 700);
            list->setTypeAndLoad(0);
            return list;
        };
        under.ready = [](QWidget *w) { return static_cast<SiteLeadTablePage *>(w)->table()->rowCount() > 0; };
        under.reload = [](QWidget *w) { static_cast<SiteLeadTablePage *>(w)->downloadData(); };
        // Asks the list for its rows, while ready looks at the table, so the two tests do not rest
        // on the same value.
        under.none = [](QWidget *w) { return static_cast<HouseManagerSaleOrRentListWidget *>(w)->rows().isEmpty(); };
    } else {
        // Appointments are the last branch without a test of the name, so a page name that matches
        // none of those above would open this list.
        under.open = [](QWidget *host) { return new NewHouseAppointmentCutomerListWidget(host); };
        under.ready = [](QWidget *w) { return !static_cast<NewHouseLeadListPage *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<NewHouseLeadListPage *>(w)->download_customerList(); };
        under.none = [](QWidget *w) { return static_cast<NewHouseLeadListPage *>(w)->rows().isEmpty(); };
    }
    // A single text comes back here, not a list, so it is printed as it is.
    const QString fault = hostile::showsNoneFor(m_fixture->server(), under, path, answer);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}
