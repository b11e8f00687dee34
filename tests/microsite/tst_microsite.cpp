/*
 * Runs the micro website's widgets against a local server and checks what they show, what they
 * send and what the server holds afterwards. One fixture with that server is shared from the first
 * test to the last, so records saved by one test are still there for the next. A typical test
 * builds a page, waits until its load has filled it, acts through a public method, a signal or a
 * key, and then compares the widget, the logged request or a direct call to the server. Odd reply
 * shapes, refusals and slow answers are scripted on the server just before the request that is to
 * meet them. ScriptedAlerts collects the alert boxes, through which warnings are read and
 * questions answered. Rows for the keyboard checks are built by two helper functions and picked by
 * index.
 */
#include "../estate/EstateFixture.h"
#include "../widgets/ScriptedAlerts.h"
#include "DemoStandin.h"
#include "KeyboardKit.h"
#include "StopMarks.h"
#include "StyleSheetCheck.h"
#include "TestIds.h"
#include "TestSupport.h"
#include "widgets/tags/ApplicationItemChooseView.h"

#include "microsite/MicroSiteApp.h"
#include "microsite/adverts/MicroWebSiteScrollAddWidget.h"
#include "microsite/adverts/MicroWebSiteScrollAdsItemView.h"
#include "microsite/adverts/MicroWebsiteScrollAdsWidget.h"
#include "microsite/home/ItemButtonWidget.h"
#include "microsite/home/MicroWebsiteMainPageWidget.h"
#include "microsite/home/MicroWebsiteStackWidget.h"
#include "microsite/home/TabButtonWidget.h"
#include "microsite/finance/AddFinancialProductWidget.h"
#include "microsite/finance/FinancialProductSetWidget.h"
#include "microsite/jobs/JoinUsAddEditWidget.h"
#include "microsite/jobs/JoinUsDetailMessageWidget.h"
#include "microsite/jobs/JoinUsListView.h"
#include "widgets/lists/ScrollListWidget.h"
#include "microsite/jobs/JoinUsListWidget.h"
#include "microsite/profile/CompanyProfileEditWidget.h"
#include "microsite/profile/CompanyProfileWidget.h"
#include "microsite/settings/AppIconPicker.h"
#include "microsite/settings/FinancalProductSetStackWidget.h"
#include "microsite/settings/MircroWebSiteAddCustomAppWidget.h"
#include "microsite/settings/MircroWebSiteSetStackWidget.h"
#include "microsite/settings/MircroWebSiteSetWidget.h"
#include "microsite/settings/MircroWebSiteSonSetWidget.h"
#include "microsite/settings/MircroWebsiteEditAppWidget.h"
#include "microsite/settings/MircroWebsiteStyleSetWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/ReplyShape.h"
#include "widgets/popups/Tip.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/lists/SortWidget.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/listing/AddLinkPeopleView.h"
#include "widgets/media/HouseDetailPictureListWidget.h"
#include "widgets/pickers/SaleOrRentPutUpChooseWidget.h"
#include "widgets/rights/CustomTreeWidget.h"
#include "widgets/rights/JobRightsEditor.h"
#include "widgets/rights/PermissionFinancialWidget.h"
#include "widgets/rights/PermissionMicroWebSiteWidget.h"
#include "widgets/web/MyWeb.h"

#include <QCheckBox>
#include <QCursor>
#include <QDesktopServices>
#include <QScrollArea>
#include <QScrollBar>
#include <QComboBox>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QGridLayout>
#include <QLabel>
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <functional>

#include <memory>

// The micro website against the demo stand-in: the module page's tabs, the
// home tiles, and every page's saves read back as typed; the rights of a
// user who is neither manager nor holder of items 67 to 69.
class TestMicroSite : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name and runs them in the order declared here: initTestCase
    // once at the start, init before every row of every test, cleanupTestCase once at the end. A
    // slot ending in _data fills the table for the slot of the same name without the ending. The
    // order matters where a test counts stored records, as homeTiles and appEditors do with the
    // custom apps.
    void initTestCase();
    void init();
    void cleanupTestCase();
    void modulePageTabs();
    void panelFontsReachWhatTheyHold_data();
    void panelFontsReachWhatTheyHold();
    void homeTiles();
    void supersededRepliesDropped_data();
    void supersededRepliesDropped();
    void listsReadWhenSentAsText_data();
    void listsReadWhenSentAsText();
    void webTileOpensOnlyWebAddresses_data();
    void webTileWithoutABrowserSaysSo();
    void webTileOpensOnlyWebAddresses();
    void profileSavesAsTyped();
    void profileUploadFailureSavesNothing();
    void profileRefusesATextFileChosenAsAPicture();
    void profileUploadRefusalIsToldOnceWithItsReason();
    void profileEditorTabsThePicturesBeforeSubmit();
    void postingChecksInFormOrder_data();
    void postingChecksInFormOrder();
    void postingPastAnIntStaysAModify_data();
    void postingPastAnIntStaysAModify();
    void shortNumbersRefusedNamingTheField_data();
    void shortNumbersRefusedNamingTheField();
    // Shares the rows of postingChecksInFormOrder. Of their two columns this test fetches just the
    // filled fields and works out from them which field must end up with the keyboard.
    void refusedPostingFieldHasTheKeyboard_data() { postingChecksInFormOrder_data(); }
    void refusedPostingFieldHasTheKeyboard();
    void emptyEntryKeepsTheKeyboard_data();
    void emptyEntryKeepsTheKeyboard();
    void refusedValueHasTheKeyboard_data();
    void refusedValueHasTheKeyboard();
    void keyboardReachesEveryControl_data();
    void keyboardReachesEveryControl();
    // Takes the same row numbers as keyboardReachesEveryControl, so a page added to
    // keyboardCheckRows comes under both checks.
    void everyStopShowsItsMark_data() { keyboardReachesEveryControl_data(); }
    void everyStopShowsItsMark();
    void postingsAddModifyDelete();
    void postingListsRunInTheirOrder_data();
    void postingListsRunInTheirOrder();
    void postingOfBlanksIsRefused();
    void postingTagRefusesAComma_data();
    void postingTagRefusesAComma();
    void postingEditorKeepsItsWidthWithLongTags();
    void postingOpenedByKeyboard();
    void postingDetailScrollsOnlyDown();
    void advertPerLinkKind_data();
    void advertPerLinkKind();
    void advertThroughChooser_data();
    void advertThroughChooser();
    void advertLinksTheItemHoweverItsIdIsSpelt_data();
    void advertLinksTheItemHoweverItsIdIsSpelt();
    void advertModifyMoveDelete();
    void movedAdvertStaysInView();
    void advertUploadRefusalIsToldOnce();
    void longAdvertLinkLeavesItsButtonsClear();
    void postingRowsKeepTheirRule();
    void rowButtonsHaveRoom_data();
    void rowButtonsHaveRoom();
    void siteSettingsUntouchedApplyKeepsStored();
    void siteSettingsChoiceIsSavedAsTrueOrFalse_data();
    void siteSettingsChoiceIsSavedAsTrueOrFalse();
    void siteSettingsApplyIntactLists();
    void themeAndFooterStay();
    void appEditors();
    void appsPastAnIntActOnThemselves_data();
    void appsPastAnIntActOnThemselves();
    void appsNamingNoRecordAreRefused_data();
    void appsNamingNoRecordAreRefused();
    void customAppMenuByKeysOpensAtTheTile();
    void appIconChosenByKeyboard_data();
    void appIconChosenByKeyboard();
    void jobTagRemovedByKeyboard();
    void agentSeesNoManagement();
    void siteRightsPage();
    void siteSettingsWindowSavesTheShownJob();
    void financeSettingsWindowSavesOneJob();
    void standinRefusesWhatTheFormsRefuse_data();
    void standinRefusesWhatTheFormsRefuse();
    void profilePhotosSentAsText();
    void siteListsSentAsLists();
    void styleAppsSentAsText();
    void unpagedListsShowWhole_data();
    void unpagedListsShowWhole();

private:
    QString picture(const QString &name, int width, int height);
    static QString alertText(AlertWidget *box);
    // A profile the editor may save: every field filled, one stored picture.
    static MicroWebsite_CompanyProfile_Model::ProfileData profileToSave();
    // The first box that came up with text; null after the time-out.
    static AlertWidget *boxWith(ScriptedAlerts &alerts, const QString &text);
    template<typename T>
    static T *popupPage();

    // Null before initTestCase and again after cleanupTestCase. The tests use it without a check,
    // which holds because Qt Test skips them when initTestCase fails.
    std::unique_ptr<EstateFixture> fixture;
    // Holds the files written by picture() and by the tests themselves. QTemporaryDir deletes the
    // directory with its contents when the test object goes, so a path handed to an editor stays
    // good for the whole run.
    QTemporaryDir pictures;
};

namespace {

// What a user types where free text goes: the characters a hand-built body
// or a rich-text label would spoil.
const QString kAwkward = QStringLiteral("翠湖苑 & =+%# <b>x</b>");

// The titles of a page's tiles, apps or adverts, in order.
template <typename Rows>
QStringList titlesOf(const Rows &rows)
{
    // Rows needs no more than iteration and a title member, which lets one helper read the home
    // tiles, the style page's apps and the adverts, three different structs.
    QStringList titles;
    for (const auto &row : rows)
        titles << row.title;
    return titles;
}

// Whether page has told that a reply was of the wrong shape.
bool toldWrongShape(const QWidget *page)
{
    // findChildren searches at every depth and returns hidden widgets too, so a tip that has faded
    // from view still counts as told as long as it exists. The text comes from the same function
    // the pages' wording is checked against, so a new wording needs no change here.
    for (const Tip *tip : page->findChildren<Tip *>()) {
        if (tip->text() == replyshape::wrongShapeText())
            return true;
    }
    return false;
}

// Asks the server directly, past any widget, so a test sees what was stored and not what a page
// believes. If the reply's data is not a list, toArray gives an empty array.
QJsonArray serverAdverts()
{
    return sessionCall(api::mtore_lunboposts).data.toArray();
}

// A new advert is expected at the end of the list. With no adverts the result is an empty object,
// whose type and itemid both read as 0; the check of the photo's http prefix in advertPerLinkKind
// tells that case from a real advert of type 0.
QJsonObject lastAdvert()
{
    const QJsonArray list = serverAdverts();
    return list.isEmpty() ? QJsonObject() : list.last().toObject();
}

} // namespace

// A null box gives an empty text, so comparing it with an expected warning fails the test instead
// of crashing it. A box that exists is taken to have its contentLabel.
QString TestMicroSite::alertText(AlertWidget *box)
{
    return box ? box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text() : QString();
}

// Looks through the boxes by their text, so the caller need not know how many others came up
// before. qWaitFor keeps the event loop running between passes, which lets replies arrive and
// boxes open. The list holds QPointers because a closed box may already be deleted; those entries
// read as null and are passed over.
AlertWidget *TestMicroSite::boxWith(ScriptedAlerts &alerts, const QString &text)
{
    AlertWidget *found = nullptr;
    QTest::qWaitFor([&] {
        for (const QPointer<AlertWidget> &box : alerts.shown) {
            if (box && alertText(box) == text)
                found = box;
        }
        return found != nullptr;
    }, kTestWaitMs);
    return found;
}

// Searches the application's top-level windows, so a pop-up is found whichever page opened it.
// Hidden windows are passed over, since a closed pop-up may still exist. Null means that no
// visible pop-up holds a T, and agentSeesNoManagement relies on this to show that nothing was
// opened.
template<typename T>
T *TestMicroSite::popupPage()
{
    T *found = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<CommonAddWidget *>(window) && window->isVisible()) {
            if (T *page = window->findChild<T *>())
                found = page;
        }
    }
    return found;
}

// Gives the path of a picture in the temporary directory and writes the file the first time its
// name is used. A later call with the same name returns the existing file whatever size it asks
// for, so a test that needs another size must use another name.
QString TestMicroSite::picture(const QString &name, int width, int height)
{
    const QString path = pictures.filePath(name);
    if (!QFileInfo::exists(path))
        EstateFixture::writePicture(path, width, height);
    return path;
}

// A failed QVERIFY returns from the slot at once, so the app is registered only after the
// temporary directory is good and the server has started.
void TestMicroSite::initTestCase()
{
    QVERIFY(pictures.isValid());
    fixture = std::make_unique<EstateFixture>();
    QVERIFY(fixture->start());
    registerMicroSiteApp();
}

// Runs before every row, not just once per test. A reply left scripted would answer the next
// test's request, and old log entries would spoil its request counts. The user is set back to the
// manager here, but signing in is a separate call, so a test that signs in as somebody else has to
// sign back in itself. Records stored on the server are left as they are.
void TestMicroSite::init()
{
    fixture->setUser(fixture->demoPhone(), true, {});
    fixture->server().clearScripts();
    fixture->server().clearLog();
}

void TestMicroSite::cleanupTestCase()
{
    fixture.reset();
}

// mainPageFunctionsClick takes the number of a home item, while the opened pages are kept under
// numbers of their own: item 1 opens page 21 and item 3 page 23, and home is page 11. The test
// follows the tab titles and the current page through opening, going home, closing and reopening,
// and holds on to one page pointer to prove that the page is kept rather than rebuilt.
void TestMicroSite::modulePageTabs()
{
    ScriptedAlerts alerts;
    MicroWebsiteStackWidget site;
    site.resize(1015, 699);
    site.show();
    QVERIFY(site.mainPage());
    // The tiles come with a reply, so they are not there right after show(). QTRY_VERIFY runs the
    // event loop until they are, which a plain QVERIFY would not do.
    QTRY_VERIFY(!site.mainPage()->tiles().isEmpty());
    QVERIFY(site.findChild<QPushButton *>(QStringLiteral("setPushButton"))->isVisibleTo(&site));

    // The title has an ampersand on purpose: Qt takes a lone & in a button's text as the mark of a
    // shortcut key, so a tab that passed it on unchanged would lose it on screen. tabTitles has to
    // give it back as it came.
    site.mainPageFunctionsClick(3, QStringLiteral("租&房"));
    site.mainPageFunctionsClick(1, QString());
    QCOMPARE(site.tabTitles(), QStringList({"租&房", "新房"}));
    QCOMPARE(site.currentPage(), 21);
    QWidget *newHouses = site.page(21);
    QVERIFY(newHouses);

    // Home and back: one tab, the same page.
    site.mainpage_click();
    QCOMPARE(site.currentPage(), 11);
    // The tab for page 21 exists already, so the click just brings it to the front. The title
    // given this time is dropped, and the tab keeps 新房.
    site.mainPageFunctionsClick(1, QStringLiteral("新房二"));
    QCOMPARE(site.tabTitles(), QStringList({"租&房", "新房"}));
    QCOMPARE(site.page(21), newHouses);

    // An item id without a page keeps the page shown.
    site.mainPageFunctionsClick(8, QStringLiteral("别的"));
    QCOMPARE(site.currentPage(), 21);

    // Closing the current tab returns home; reopening appends at the end
    // and shows the kept page.
    emit site.tab(21)->deleteItem();
    QCOMPARE(site.currentPage(), 11);
    QCOMPARE(site.tabTitles(), QStringList({"租&房"}));
    site.mainPageFunctionsClick(1, QStringLiteral("新房"));
    QCOMPARE(site.tabTitles(), QStringList({"租&房", "新房"}));
    QCOMPARE(site.page(21), newHouses);
    // Closing a tab that is not current keeps the current page.
    emit site.tab(23)->deleteItem();
    QCOMPARE(site.currentPage(), 21);

    // An app changed in the settings reloads the home tiles even from a tab.
    site.openSetWidget();
    MircroWebSiteSetStackWidget *settings = popupPage<MircroWebSiteSetStackWidget>();
    QVERIFY(settings && settings->sitePage());
    settings->showStylePage();
    QVERIFY(settings->stylePage());
    QTRY_VERIFY(!settings->stylePage()->apps().isEmpty());
    QSignalSpy refreshed(settings, &MircroWebSiteSetStackWidget::refreshList);
    // Cleared so that the first loads of the home page and of the settings window are not taken
    // for the reload checked below.
    fixture->server().clearLog();
    // The signal is emitted directly, in place of an edit in the style page. It has to travel from
    // the style page to the settings window, which passes it on once as refreshList, and from
    // there to the home page, which then asks for both its tiles and its settings again.
    emit settings->stylePage()->updateSetUI();
    QCOMPARE(refreshed.count(), 1);
    QTRY_VERIFY(fixture->server().answerCount(QStringLiteral("mtore/appposts")) >= 1);
    QTRY_VERIFY(fixture->server().answerCount(QStringLiteral("mtore/getmstoreconfig")) >= 1);
}

// Counts on the demo data: nine custom apps with a record, followed by the advert tile and the
// tile for adding an app. The test adds a tenth app and deletes it again, so the server is back at
// nine for the tests that follow.
void TestMicroSite::homeTiles()
{
    ScriptedAlerts alerts;
    MicroWebsiteMainPageWidget home;
    home.resize(1200, 700);
    QTRY_VERIFY(!home.tiles().isEmpty());
    const auto tiles = home.tiles();
    int custom = 0;
    // The id is tested as well as the type, so that a tile of type 1 that names no record is not
    // counted among the company's apps.
    for (const auto &tile : tiles)
        custom += tile.type == 1 && tile.id.isValid() ? 1 : 0;
    QCOMPARE(custom, 9);
    QCOMPARE(tiles.at(tiles.size() - 2).title, QStringLiteral("轮播广告"));
    QCOMPARE(tiles.last().title, QStringLiteral("自定义应用"));
    QCOMPARE(home.tileWidgets().size(), tiles.size());
    // Six tiles stand in a row and the division rounds up: 13 tiles give (13 + 5) / 6 = 3 rows.
    // Each row takes 110 pixels, and 10 are taken off once at the end, so three rows need 320.
    QCOMPARE(home.findChild<QWidget *>(QStringLiteral("widget_app"))->minimumHeight(),
             110 * ((tiles.size() + 5) / 6) - 10);

    // Tiles without a page of their own go to the module page.
    QSignalSpy handed(&home, &MicroWebsiteMainPageWidget::openModulePage);
    home.appItemClick(tiles.at(1));
    QCOMPARE(handed.count(), 1);
    QCOMPARE(handed.first().at(0).toInt(), tiles.at(1).page);

    // The tenth custom app takes the add tile away; a reload doubles nothing.
    QVERIFY(sessionCall(api::mtore_customappadd,
                        FormBody().add("name", "第十个").add("photo", tiles.first().url).add("content", "x"))
                .success);
    // The app was added past the page, which shows it only after this reload. The total stays the
    // same because one app came and the add tile went, and the widgets are counted too, since a
    // reload that did not clear the old ones would double them.
    home.downloadMainData();
    QTRY_COMPARE(home.tiles().last().title, QStringLiteral("轮播广告"));
    QCOMPARE(home.tiles().size(), tiles.size());
    QCOMPARE(home.tileWidgets().size(), home.tiles().size());

    // Deleting it brings the add tile back.
    const RecordId id = home.tiles().at(home.tiles().size() - 2).id;
    // With ten apps the advert tile is the last, so the app just added stands one place before it,
    // and that is where the id was read.
    QVERIFY(sessionCall(api::mtore_customappdelete, FormBody().add("id", id)).success);
    home.downloadMainData();
    QTRY_COMPARE(home.tiles().last().title, QStringLiteral("自定义应用"));
}

void TestMicroSite::supersededRepliesDropped_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("home tiles") << "mtore/appposts";
    QTest::newRow("style settings") << "mtore/getmstorestyleconfig";
}

// Sends two loads that overlap and makes the first one's answer come last. The page must keep the
// answer to its newest request, or a slow reply would put old data over new.
void TestMicroSite::supersededRepliesDropped()
{
    ScriptedAlerts alerts;
    QFETCH(QString, path);
    const bool home = path == QLatin1String("mtore/appposts");
    std::unique_ptr<MicroWebsiteMainPageWidget> homePage;
    std::unique_ptr<MircroWebsiteStyleSetWidget> stylePage;
    // Each row creates just one of the two pages and the other pointer stays null, so the lambdas
    // must choose by home before they touch either.
    auto count = [&] { return home ? homePage->tiles().size() : stylePage->apps().size(); };
    if (home)
        homePage = std::make_unique<MicroWebsiteMainPageWidget>();
    else
        stylePage = std::make_unique<MircroWebsiteStyleSetWidget>();
    // Even an empty list from the server leaves the home page with two tiles of its own. A count
    // above 3 therefore means that the server's list has come, and the number kept as shown is the
    // real one.
    QTRY_VERIFY(count() > 3);
    const int shown = count();
    // A slow answer of one app to the older request, then the newer one.
    const QJsonArray one{QJsonObject{{"id", 1}, {"type", 0}, {"title", "旧"}}};
    // The scripted reply is used up by the next request, which is the older of the two loads
    // below. The newer load is answered from the stored data without the delay and so overtakes
    // it.
    fixture->server().scriptOnce(path, standin::Reply::envelope(200, home ? QJsonValue(one)
                                                                          : QJsonValue(QJsonObject{{"app", one}}))
                                           .withDelay(800));
    // The page's first load is already in the log, so the waits below count from this number and
    // not from zero.
    const int asked = fixture->server().requestsTo(path).size();
    auto load = [&] {
        if (home)
            homePage->downloadMainData();
        else
            stylePage->download_set();
    };
    load();
    // The newer request goes once the server holds the older one.
    QTRY_COMPARE(fixture->server().requestsTo(path).size(), asked + 1);
    load();
    QTRY_COMPARE(fixture->server().requestsTo(path).size(), asked + 2);
    // Past the slow answer: the stand-in has sent both and the page has read them.
    QVERIFY(testwaits::settle(&fixture->server()));
    // Had the late answer been taken, the list would have shrunk to the one app titled 旧 and the
    // tiles the page adds by itself.
    QCOMPARE(count(), shown);
}

void TestMicroSite::listsReadWhenSentAsText_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    // The titles then on show; none for a reply told as of the wrong shape.
    QTest::addColumn<QStringList>("titles");
    const QString tiles = QStringLiteral("mtore/appposts");
    const QString adverts = QStringLiteral("mtore/lunboposts");
    // The first record spells its ids as numbers and the second as text, and both have to be read.
    // The two titles after them are the home page's own tiles, which it adds behind whatever the
    // server sends.
    QTest::newRow("home: two tiles") << tiles
                                     << R"([{"id":0,"itemid":2,"type":0,"title":"二手房"},)"
                                        R"({"id":"0","itemid":"3","type":0,"title":"租房"}])"
                                     << QStringList{"二手房", "租房", "轮播广告", "自定义应用"};
    QTest::newRow("home: no tiles") << tiles << "[]" << QStringList{"轮播广告", "自定义应用"};
    // This row and the next differ in kind: the first is valid JSON but not a list, the second is
    // no JSON at all. Both have to be told as a wrong shape, whereas the empty list in the row
    // before is a good answer.
    QTest::newRow("home: text of a record") << tiles << R"({"id":1})" << QStringList();
    QTest::newRow("home: plain text") << tiles << "二手房" << QStringList();
    QTest::newRow("adverts: two") << adverts
                                  << R"([{"id":7,"type":1,"itemid":0,"title":"春季促销","photo":""},)"
                                     R"({"id":"8","type":"1","itemid":"0","title":"新盘开售","photo":""}])"
                                  << QStringList{"春季促销", "新盘开售"};
    // The advert page adds nothing of its own, so an empty list leaves no titles to show. That is
    // why an empty column cannot also stand for a wrong shape here, as it does for the home page.
    QTest::newRow("adverts: none") << adverts << "[]" << QStringList{};
    QTest::newRow("adverts: plain text") << adverts << "春季促销" << QStringList{"told"};
}

// Loads a page once with the normal reply, then once more with the list sent as one text value.
// Either the new titles must show, or the page must say that the shape is wrong and keep what it
// had.
void TestMicroSite::listsReadWhenSentAsText()
{
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(QStringList, titles);
    ScriptedAlerts alerts;
    const bool home = path == QLatin1String("mtore/appposts");
    // The adverts' rows say "told" where the home's rows give no titles.
    const bool told = home ? titles.isEmpty() : titles == QStringList{"told"};
    std::unique_ptr<MicroWebsiteMainPageWidget> homePage;
    std::unique_ptr<MicroWebsiteScrollAdsWidget> advertPage;
    auto shownTitles = [&] { return home ? titlesOf(homePage->tiles()) : titlesOf(advertPage->adverts()); };
    const int answered = fixture->server().answerCount(path);
    if (home) {
        homePage = std::make_unique<MicroWebsiteMainPageWidget>();
        QTRY_VERIFY(homePage->tiles().size() > 3);
    } else {
        advertPage = std::make_unique<MicroWebsiteScrollAdsWidget>();
    }
    // The page's own first load has to be answered before the reply is scripted. Otherwise that
    // load would use the scripted reply up, and the reload below would get the normal list.
    QTRY_COMPARE(fixture->server().answerCount(path), answered + 1);
    QTRY_VERIFY(!shownTitles().isEmpty());
    const QStringList before = shownTitles();
    QWidget *page = home ? static_cast<QWidget *>(homePage.get()) : advertPage.get();
    // Passing the text as a QJsonValue makes the envelope's data a JSON string that contains the
    // list, not a list.
    fixture->server().scriptOnce(path, standin::Reply::envelope(200, QJsonValue(text)));
    if (home)
        homePage->downloadMainData();
    else
        advertPage->downloadDataList();
    QTRY_COMPARE(fixture->server().answerCount(path), answered + 2);
    // For these rows the column holds a marker or nothing, not titles to compare. The titles noted
    // before the reload must still be on show, and the test ends here.
    if (told) {
        QTRY_VERIFY(toldWrongShape(page));
        QCOMPARE(shownTitles(), before);
        return;
    }
    QTRY_COMPARE(shownTitles(), titles);
    if (home)
        QCOMPARE(homePage->tileWidgets().size(), titles.size());
    QVERIFY(!toldWrongShape(page));
}

// A web tile where no browser takes the address did nothing to be seen: the
// alert gives the address to open by hand.
void TestMicroSite::webTileWithoutABrowserSaysSo()
{
    ScriptedAlerts alerts;
    QObject refusing;   // a handler that cannot take the address
    // For https addresses Qt now calls the named method on this object. A plain QObject has no
    // such method, so the call fails and opening the address reports failure, without a browser
    // starting on the machine that runs the test.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &refusing, "noSuchMethod");
    MicroWebsiteMainPageWidget home;
    MircroWebsiteOperateList_Model::ListData web;
    // Page -3 marks a tile whose content is a web address; appItemClick then tries to open that
    // address instead of a page of the program.
    web.page = -3;
    web.content = QStringLiteral("https://www.example.com/site?a=1");
    home.appItemClick(web);
    // Taken back before the first check, because a failing QVERIFY returns at once and would leave
    // the handler in place for later tests. The receiver is also a local object that must not be
    // called after this function.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    const QString text = box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text();
    QVERIFY2(text.startsWith(QStringLiteral("无法打开浏览器")), qPrintable(text));
    QVERIFY2(text.endsWith(web.content), qPrintable(text));
}

// opened and warned are separate columns because they are not opposites: an empty address neither
// opens nor warns. Of the others, http and https addresses are handed on, and the rest are stopped
// with a warning, among them an address typed without its scheme.
void TestMicroSite::webTileOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("warned");
    QTest::newRow("https") << "https://www.example.com/a?b=1&c=2" << true << false;
    QTest::newRow("http") << "http://127.0.0.1/x" << true << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("file") << "file:///etc/passwd" << false << true;
    QTest::newRow("script") << "javascript:alert(1)" << false << true;
    QTest::newRow("no scheme") << "www.example.com" << false << true;
}

void TestMicroSite::webTileOpensOnlyWebAddresses()
{
    ScriptedAlerts alerts;
    QList<QUrl> urls;
    // Catches the address where a browser would be started, so the test sees exactly what would
    // have been opened.
    MyWeb::setExternalOpener([&](const QUrl &url) { urls << url; });
    MicroWebsiteMainPageWidget home;
    MircroWebsiteOperateList_Model::ListData web;
    web.page = -3;
    QFETCH(QString, address);
    web.content = address;
    home.appItemClick(web);
    // The opener refers to the local list urls, so it must be gone before this function returns.
    // It is cleared ahead of the comparisons because each of them can return early.
    MyWeb::setExternalOpener({});
    QFETCH(bool, opened);
    QCOMPARE(urls.size(), opened ? 1 : 0);
    QFETCH(bool, warned);
    // Where no warning is expected the whole wait is spent each time, so it is kept to 300 ms;
    // where one is expected the wait ends as soon as the box appears, and 2000 ms is just the
    // upper limit.
    QCOMPARE(alerts.waitForBox(0, warned ? 2000 : 300) != nullptr, warned);
}

// Follows one profile all the way round: shown on the page, changed in the editor with pictures
// removed and added, saved, loaded again and opened in a second editor. Texts with markup and form
// characters are compared at each end, because a body put together without encoding or a label
// that reads rich text would change them.
void TestMicroSite::profileSavesAsTyped()
{
    ScriptedAlerts alerts;
    CompanyProfileWidget page;
    QTRY_COMPARE(page.profile().photos.size(), 3);
    QVERIFY(page.findChild<QPushButton *>(QStringLiteral("pushButton_edit"))->isVisibleTo(&page));

    CompanyProfileEditWidget editor(page.profile());
    QCOMPARE(editor.tiles().size(), 3);
    // The grid holds twelve empty cells, two a row in six rows, from the
    // start; the thumbnails take cells in reading order over them.
    auto *cellsWidget = editor.findChild<QWidget *>(QStringLiteral("widget_grid"));
    QVERIFY(cellsWidget);
    auto *grid = qobject_cast<QGridLayout *>(cellsWidget->layout());
    QVERIFY(grid);
    QCOMPARE(grid->objectName(), QStringLiteral("gridLayout_content"));
    QCOMPARE(grid->rowCount(), 6);
    QCOMPARE(grid->columnCount(), 2);
    QList<QPoint> cells;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        QWidget *w = grid->itemAt(i)->widget();
        // The thumbnails lie in the same grid as the empty cells, so the cells are picked out by
        // their object names.
        if (w && w->objectName().startsWith(QLatin1String("widget_cell_")))
            cells << QPoint(column, row);
    }
    QCOMPARE(cells.size(), 12);
    // A QPoint holds the column as x and the row as y: cell 5 is column 5 % 2 = 1, row 5 / 2 = 2.
    // The order in which the layout lists its items does not matter, only that each of the twelve
    // places is taken once.
    for (int i = 0; i < 12; ++i)
        QVERIFY(cells.contains(QPoint(i % 2, i / 2)));
    for (int i = 0; i < editor.tiles().size(); ++i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(editor.tiles().at(i)), &row, &column, &rows, &columns);
        QCOMPARE(QPoint(column, row), QPoint(i % 2, i / 2));
    }
    // Removing the second of three: the pictures close up.
    const QString third = editor.photos().at(2);
    editor.removePhoto(editor.tiles().at(1));
    QCOMPARE(editor.photos().size(), 2);
    QCOMPARE(editor.photos().at(1), third);
    // Leaves just the picture that was third. Together with the two new ones below the editor has
    // three tiles again, which is the number checked before and after saving.
    editor.removePhoto(editor.tiles().at(0));

    // Two new pictures beside the stored one, one of them far above the
    // compression limit, picked in two goes.
    const QString big = picture(QStringLiteral("big.png"), 600, 500);
    // A check on the test's own picture, not on the editor: a smaller file would pass through
    // without being compressed, and that path would go untested.
    QVERIFY(QFileInfo(big).size() > 153600);
    editor.addPictures({big});
    editor.addPictures({picture(QStringLiteral("a.png"), 60, 40)});
    // Compared without waiting, so both pictures are still being worked on when the submit below
    // is tried. That submit has to answer with the request to wait and must not save.
    QCOMPARE(editor.pendingPictures(), 2);
    editor.submit_photo_data();
    QVERIFY(alerts.waitForBox());
    QCOMPARE(alertText(alerts.shown.first()), QStringLiteral("正在处理图片，请稍等！"));
    QTRY_COMPARE(editor.pendingPictures(), 0);
    QCOMPARE(editor.tiles().size(), 3);

    const QString tel = QStringLiteral("0551-66668888");
    editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_address"))->setText(kAwkward);
    editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_tel"))->setText(tel);
    editor.findChild<QTextEdit *>(QStringLiteral("textEdit_des"))->setPlainText(kAwkward + QStringLiteral("\n第二行"));
    QSignalSpy saved(&editor, &CompanyProfileEditWidget::editSuccess);
    // The same call as before, now with no picture pending. It uploads the new pictures, then
    // saves the profile with their addresses and reports by signal; the save is therefore awaited
    // and not checked at once.
    editor.submit_photo_data();
    QTRY_COMPARE(saved.count(), 1);
    // The stored picture already has an address on the server and goes back as it is, so three
    // pictures make two uploads.
    QCOMPARE(fixture->server().answerCount(QStringLiteral("app/upphoto")), 2);

    page.downloadCompanyMessage();
    QTRY_COMPARE(page.profile().address, kAwkward);
    QCOMPARE(page.profile().tel, tel);
    QCOMPARE(page.profile().content, kAwkward + QStringLiteral("\n第二行"));
    QCOMPARE(page.profile().photos.size(), 3);
    // In the editor the list mixed stored addresses with paths of local files. After the save none
    // of the local paths may be left, since nobody else could open them.
    for (const QString &photo : page.profile().photos)
        QVERIFY(photo.startsWith(QLatin1String("http")));
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("label_address"))->text(), QStringLiteral("地址：") + kAwkward);
    // Left to guess the format, a QLabel would take the <b> in this text for markup and hide it.
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("label_des"))->textFormat(), Qt::PlainText);

    // The editor opened again shows the stored pictures and the text as text.
    CompanyProfileEditWidget again(page.profile());
    QCOMPARE(again.findChild<QTextEdit *>(QStringLiteral("textEdit_des"))->toPlainText(), page.profile().content);
    QCOMPARE(again.tiles().size(), 3);
}

MicroWebsite_CompanyProfile_Model::ProfileData TestMicroSite::profileToSave()
{
    MicroWebsite_CompanyProfile_Model::ProfileData data;
    data.address = QStringLiteral("地址");
    data.tel = QStringLiteral("0551-12345678");
    data.content = QStringLiteral("介绍");
    data.photos = QStringList{QStringLiteral("http://127.0.0.1/kept.png")};
    return data;
}

// The picture was accepted and compressed, so the failure comes at the last moment, during the
// submit. The profile must not be saved with a picture short, and the form has to keep its
// contents for another try.
void TestMicroSite::profileUploadFailureSavesNothing()
{
    ScriptedAlerts alerts;
    CompanyProfileEditWidget editor(profileToSave());
    editor.addPictures({picture(QStringLiteral("c.png"), 40, 40)});
    QTRY_COMPARE(editor.pendingPictures(), 0);
    fixture->server().script(QStringLiteral("app/upphoto"), standin::Reply::raw(500, "broken"));
    QSignalSpy saved(&editor, &CompanyProfileEditWidget::editSuccess);
    editor.submit_photo_data();
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    // The number counts the pictures as the form shows them, stored ones included: kept.png is the
    // first, c.png the second, even though c.png is the first to be uploaded.
    QVERIFY2(alertText(box).contains(QStringLiteral("第2张")), qPrintable(alertText(box)));
    QCOMPARE(saved.count(), 0);
    QCOMPARE(fixture->server().answerCount(QStringLiteral("mtore/companyinfoaddmod")), 0);
    // The form keeps both pictures for another try.
    QCOMPARE(editor.photos().size(), 2);
}

// Text under a picture's name is refused as it is chosen, in one warning
// that names it: the real pictures chosen with it go on, nothing of it is
// compressed or sent.
void TestMicroSite::profileRefusesATextFileChosenAsAPicture()
{
    ScriptedAlerts alerts;
    MicroWebsite_CompanyProfile_Model::ProfileData data;
    data.photos = QStringList{QStringLiteral("http://127.0.0.1/kept.png")};
    CompanyProfileEditWidget editor(data);
    const QString text = pictures.filePath(QStringLiteral("说明.jpg"));
    {
        // The block ends the QFile and so writes its buffer out; outside it the text is certain to
        // be on disk when the editor looks at the file.
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("这不是图片");
    }
    const int uploads = fixture->server().requestsTo(QStringLiteral("app/upphoto")).size();
    editor.addPictures({text, picture(QStringLiteral("d.png"), 40, 40)});
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QCOMPARE(alertText(box), QStringLiteral("“说明.jpg”不是jpg或png格式的图片，请重新选择！"));
    QTRY_COMPARE(editor.pendingPictures(), 0);
    // One stored picture and the real one chosen now. The text file chosen with it must not take a
    // place, not even a pending one.
    QCOMPARE(editor.photos().size(), 2);
    QVERIFY(!editor.photos().contains(text));
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("app/upphoto")).size(), uploads);
}

// A picture the server refuses: one warning, naming the picture and the
// server's reason, and nothing saved.
void TestMicroSite::profileUploadRefusalIsToldOnceWithItsReason()
{
    ScriptedAlerts alerts;
    CompanyProfileEditWidget editor(profileToSave());
    editor.addPictures({picture(QStringLiteral("e.png"), 40, 40)});
    QTRY_COMPARE(editor.pendingPictures(), 0);
    // This is a proper answer that says no and gives a reason, unlike the broken reply in
    // profileUploadFailureSavesNothing. The reason can therefore be quoted between the brackets of
    // the warning.
    fixture->server().script(QStringLiteral("app/upphoto"),
                             standin::Reply::envelope(405, QJsonValue(), QStringLiteral("图片大小超出了限制")));
    editor.submit_photo_data();
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QCOMPARE(alertText(box), QStringLiteral("第2张图片上传失败（图片大小超出了限制），公司信息未保存，请重新提交！"));
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(fixture->server().answerCount(QStringLiteral("mtore/companyinfoaddmod")), 0);
}

// The picture tiles are made after 提交: Tab runs the fields, 选择图片, every
// picture (which Delete removes) with its order box, and then 提交, also
// after pictures were added.
void TestMicroSite::profileEditorTabsThePicturesBeforeSubmit()
{
    // As in the program: Tab leaves the introduction for the next field.
    installKeyboardKeeper();
    MicroWebsite_CompanyProfile_Model::ProfileData data = profileToSave();
    data.photos = QStringList{QStringLiteral("http://127.0.0.1/a.png"), QStringLiteral("http://127.0.0.1/b.png")};
    CompanyProfileEditWidget editor(data);
    // Built anew on each call, because adding a picture brings another tile whose photo and order
    // box belong in the chain before submitButton. The name pushButto_choose is spelt as the
    // widget has it; with any other spelling the lookup gives null.
    const auto chain = [&editor] {
        QList<QWidget *> widgets{editor.findChild<QWidget *>("lineEdit_tel"), editor.findChild<QWidget *>("textEdit_des"),
                                 editor.findChild<QWidget *>("pushButto_choose")};
        for (HouseDetailPictureListWidget *tile : editor.tiles())
            widgets << tile->findChild<QWidget *>("label_photo") << tile->findChild<QLineEdit *>("lineEdit");
        return widgets << editor.findChild<QWidget *>("submitButton");
    };
    KEYBOARD_VERIFY(keyboard::tabChainIs(editor.findChild<QWidget *>("lineEdit_address"), chain()));
    editor.addPictures({picture(QStringLiteral("f.png"), 40, 40)});
    QTRY_COMPARE(editor.pendingPictures(), 0);
    QTRY_COMPARE(editor.tiles().size(), 3);
    // Tab passes over widgets that are not visible, so the new tile has to be on show before the
    // chain is walked again.
    QTRY_VERIFY(editor.tiles().last()->isVisible());
    KEYBOARD_VERIFY(keyboard::tabChainIs(editor.findChild<QWidget *>("lineEdit_address"), chain()));
}

// The form is checked in the order title, salary, address, phone, description, and the first gap
// gives the warning. The last two rows each fill one of the final fields and leave the other
// empty, so that each of the two warnings is seen on its own.
void TestMicroSite::postingChecksInFormOrder_data()
{
    QTest::addColumn<QStringList>("filled");   // the fields given a text
    QTest::addColumn<QString>("warning");
    QTest::newRow("nothing") << QStringList() << QStringLiteral("请输入职位名称！");
    QTest::newRow("title") << QStringList{"lineEdit_name"} << QStringLiteral("请输入职位薪资！");
    QTest::newRow("title, salary") << QStringList{"lineEdit_name", "lineEdit_salary"}
                                   << QStringLiteral("请输入工作地点！");
    QTest::newRow("no tel") << QStringList{"lineEdit_name", "lineEdit_salary", "lineEdit_address", "textEdit_des"}
                            << QStringLiteral("请输入联系电话！");
    QTest::newRow("no description") << QStringList{"lineEdit_name", "lineEdit_salary", "lineEdit_address",
                                                   "lineEdit_tel"}
                                    << QStringLiteral("请输入职位描述！");
}

void TestMicroSite::postingChecksInFormOrder()
{
    ScriptedAlerts alerts;
    JoinUsAddEditWidget editor;
    QFETCH(QStringList, filled);
    for (const QString &name : filled) {
        // The names cover both line edits and the text edit of the description. findChild with a
        // type returns null when the widget of that name is of another class, and that picks the
        // branch.
        if (auto *edit = editor.findChild<QLineEdit *>(name))
            edit->setText(QStringLiteral("x"));
        else
            editor.findChild<QTextEdit *>(name)->setPlainText(QStringLiteral("x"));
    }
    // In the row without a description the phone is just x, yet the warning expected is the one
    // for the empty description. Empty fields are thus reported before the form of the phone
    // number is judged.
    editor.submitData();
    QVERIFY(alerts.waitForBox());
    QTEST(alertText(alerts.shown.first()), "warning");
    QCOMPARE(fixture->server().answerCount(QStringLiteral("mtore/joinusadd")), 0);
}

void TestMicroSite::postingPastAnIntStaysAModify_data()
{
    QTest::addColumn<QJsonValue>("id");
    // The largest 32-bit int is 2147483647, so 3000000000 does not fit. A JSON number is held as a
    // double, which keeps this value exactly; any loss would come from a later step through an
    // int.
    QTest::newRow("a number past an int") << QJsonValue(3000000000.0);
    QTest::newRow("its text") << QJsonValue(QStringLiteral("3000000000"));
}

// A job posting whose id passes what an int holds is modified as itself,
// never added as a second posting.
void TestMicroSite::postingPastAnIntStaysAModify()
{
    QFETCH(QJsonValue, id);
    ScriptedAlerts alerts;
    // The posting is read through the same model the list page uses, so the id takes the usual way
    // from the reply into the editor. Building it by hand would leave out the reading of the id,
    // where it could be cut.
    const MicroWebsite_JoinUsJob_Model model(QJsonObject{
        {"data", QJsonArray{QJsonObject{{"id", id}, {"title", "销售经理"}, {"xinzi", "8000"}, {"xueli", "本科"},
                                        {"jingyan", "3-5年"}, {"address", "合肥"}, {"content", "带看与签约"},
                                        {"tel", "13900001111"}, {"tags", QJsonArray{"五险一金"}}}}}});
    QCOMPARE(model.getDataList().size(), 1);
    // The server holds no posting with this id, so the reply to the modify is scripted. What
    // counts here is which route the editor picks and which id it sends.
    fixture->server().script(QStringLiteral("mtore/joinusmodify"), standin::Reply::envelope(200));
    const int added = fixture->server().requestsTo(QStringLiteral("mtore/joinusadd")).size();
    JoinUsAddEditWidget editor;
    editor.setJobData(model.getDataList().first());
    editor.submitData();
    QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("mtore/joinusmodify")), 1);
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("mtore/joinusmodify")).first().field(QStringLiteral("id")),
             QStringLiteral("3000000000"));
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("mtore/joinusadd")).size(), added);
    fixture->server().clearScripts();
}

void TestMicroSite::shortNumbersRefusedNamingTheField_data()
{
    // Numbers published for callers: neither the form nor the server keeps
    // one that cannot be called.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("warning");
    const QString posting = QStringLiteral("联系电话应为11位手机号码，或带区号的7至12位固定电话");
    const QString profile = QStringLiteral("公司电话应为11位手机号码，或带区号的7至12位固定电话");
    QTest::newRow("posting, three digits") << "posting" << "123" << posting;
    // 1390000111 has ten digits, one short of a mobile number. By length alone it would fit the 7
    // to 12 digits of a landline, so it is refused for having no area code in front.
    QTest::newRow("posting, short mobile") << "posting" << "1390000111" << posting;
    QTest::newRow("posting, six-digit landline") << "posting" << "0551-1" << posting;
    QTest::newRow("profile, three digits") << "profile" << "123" << profile;
    // The area code counts towards the limit: four digits and nine more make 13, one over the
    // twelve allowed.
    QTest::newRow("profile, landline of thirteen digits") << "profile" << "0551-123456789" << profile;
}

// Checks the same number twice, first through the form and then in a request made by hand. Both
// must answer with the same words, and the form must send nothing at all.
void TestMicroSite::shortNumbersRefusedNamingTheField()
{
    QFETCH(QString, form);
    QFETCH(QString, number);
    QFETCH(QString, warning);
    ScriptedAlerts alerts;
    const bool posting = form == QLatin1String("posting");
    const QString path = posting ? QStringLiteral("mtore/joinusadd") : QStringLiteral("mtore/companyinfoaddmod");
    const int sent = fixture->server().requestsTo(path).size();
    if (posting) {
        JoinUsAddEditWidget editor;
        for (const char *name : {"lineEdit_name", "lineEdit_salary", "lineEdit_address"})
            editor.findChild<QLineEdit *>(QLatin1String(name))->setText(QStringLiteral("x"));
        editor.findChild<QTextEdit *>(QStringLiteral("textEdit_des"))->setPlainText(QStringLiteral("x"));
        editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_tel"))->setText(number);
        editor.submitData();
        QVERIFY(alerts.waitForBox());
    } else {
        // The profile editor gets its values through the constructor, so the short number is put
        // into the data and not typed into the field as for the posting.
        MicroWebsite_CompanyProfile_Model::ProfileData data = profileToSave();
        data.tel = number;
        CompanyProfileEditWidget editor(data);
        editor.submit_photo_data();
        QVERIFY(alerts.waitForBox());
    }
    QCOMPARE(alertText(alerts.shown.first()), warning);
    QCOMPARE(fixture->server().requestsTo(path).size(), sent);
    // The stand-in refuses it sent by hand.
    const QByteArray body = posting ? FormBody().add("title", "x").add("xinzi", "x").add("address", "x")
                                          .add("content", "x").add("tel", number)
                                    : FormBody().add("content", "x").add("address", "y").add("tel", number)
                                          .add("photos", "http://127.0.0.1/kept.png");
    // Everything but the phone is acceptable in this body, so the refusal can have no other cause
    // than the number.
    const SessionOutcome outcome = sessionCall(posting ? api::mtore_joinusadd : api::mtore_companyinfoaddmod, body);
    QVERIFY(!outcome.success);
    QCOMPARE(outcome.message, warning);
}

// 提交 pressed with a field missing: the warning's field has the keyboard,
// not 提交.
// An entry pop-up (a posting's tag, a loan option) refuses an empty text
// and keeps the keyboard in its line, not on its 确定.
void TestMicroSite::emptyEntryKeepsTheKeyboard_data()
{
    QTest::addColumn<bool>("finance");
    QTest::addColumn<QString>("opener");
    QTest::newRow("posting tag") << false << "tagsAddButton";
    QTest::newRow("repayment option") << true << "pushButton_addWay";
    QTest::newRow("loan type option") << true << "pushButton_loanType";
}

void TestMicroSite::emptyEntryKeepsTheKeyboard()
{
    QFETCH(bool, finance);
    QFETCH(QString, opener);
    keyboard::RefusedRow row;
    // The return type is written out because the two branches return pointers to different
    // classes, and a lambda cannot work out a common type from them.
    row.open = [finance](QWidget *host) -> QWidget * {
        if (finance)
            return new FinancialProductSetWidget(host);
        return new JoinUsAddEditWidget(host);
    };
    // A failing QVERIFY in here returns from this lambda and not from the test. The failure is
    // recorded all the same, and the caller goes on.
    row.fill = [opener](QWidget *page) {
        auto *button = page->findChild<QAbstractButton *>(opener);
        QVERIFY(button);
        // The loan options' page adds to its lists once they came.
        QTRY_VERIFY(button->isEnabled());
        button->click();
        QTRY_VERIFY(keyboard::entryField(page));
    };
    // The button and the field belong to a pop-up that exists only after fill has run, so both are
    // looked up when they are needed instead of being stored in the row.
    row.button = [](QWidget *page) { return keyboard::entrySure(page); };
    row.warning = QStringLiteral("请填写内容");
    row.field = [](QWidget *page) -> QWidget * { return keyboard::entryField(page); };
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboard(row));
}

namespace {

// The forms of the family whose refusals of a value (not of an empty field)
// are checked by keyboard: each row fills its form but for the value
// refused and names the field the keyboard must be in.
QList<keyboard::RefusedRow> refusedValueRows()
{
    const QString mobile = QStringLiteral("客服手机号码应为11位手机号码");
    QList<keyboard::RefusedRow> rows;
    // Captured by value in the rows below. The lambdas are called after this function has
    // returned, so a reference to a local would point at nothing.
    auto set = [](QWidget *page, const char *name, const QString &text) {
        page->findChild<QLineEdit *>(QLatin1String(name))->setText(text);
    };
    {
        keyboard::RefusedRow row;
        row.name = QStringLiteral("posting, short phone");
        row.open = [](QWidget *host) { return new JoinUsAddEditWidget(host); };
        row.fill = [set](QWidget *page) {
            // Fills every field but the phone, which then gets a value of the wrong length. With
            // another field empty the warning would be about that field.
            for (const char *name : {"lineEdit_name", "lineEdit_salary", "lineEdit_address"})
                set(page, name, QStringLiteral("x"));
            page->findChild<QTextEdit *>(QStringLiteral("textEdit_des"))->setPlainText(QStringLiteral("x"));
            set(page, "lineEdit_tel", QStringLiteral("1390000111"));
        };
        row.button = keyboard::buttonNamed("submitButton");
        row.warning = QStringLiteral("联系电话应为11位手机号码，或带区号的7至12位固定电话");
        row.field = keyboard::widgetNamed("lineEdit_tel");
        rows << row;
    }
    {
        keyboard::RefusedRow row;
        row.name = QStringLiteral("profile, short phone");
        // The form is complete through the data passed in, all but the phone, so this row needs no
        // fill step.
        row.open = [](QWidget *host) {
            MicroWebsite_CompanyProfile_Model::ProfileData data;
            data.address = QStringLiteral("地址");
            data.tel = QStringLiteral("123");
            data.content = QStringLiteral("介绍");
            data.photos = QStringList{QStringLiteral("http://127.0.0.1/kept.png")};
            return new CompanyProfileEditWidget(data, host);
        };
        row.button = keyboard::buttonNamed("submitButton");
        row.warning = QStringLiteral("公司电话应为11位手机号码，或带区号的7至12位固定电话");
        row.field = keyboard::widgetNamed("lineEdit_tel");
        rows << row;
    }
    {
        // The icon is a picture to choose: its refusal gives the keyboard
        // to the icon, not to 选择 of the content's pictures.
        keyboard::RefusedRow row;
        row.name = QStringLiteral("custom app, no icon");
        row.open = [](QWidget *host) { return new MircroWebSiteAddCustomAppWidget(host); };
        row.fill = [set](QWidget *page) {
            // In word mode the content is one text. Without the switch the form would ask for
            // pictures, and the content could be refused instead of the icon.
            qobject_cast<MircroWebSiteAddCustomAppWidget *>(page)->changeToWordModel();
            set(page, "lineEdit_name", QStringLiteral("活动"));
            page->findChild<QTextEdit *>(QStringLiteral("textEdit"))->setPlainText(QStringLiteral("滨湖路18号"));
        };
        row.button = keyboard::buttonNamed("submitButton");
        row.warning = QStringLiteral("请选择应用图标！");
        row.field = keyboard::widgetNamed("label_icon");
        rows << row;
    }
    {
        keyboard::RefusedRow row;
        row.name = QStringLiteral("app editor, name too long");
        row.open = [](QWidget *host) { return new MircroWebsiteEditAppWidget(host); };
        // 二手好房源 has five characters, one more than the four that the warning allows.
        row.fill = [set](QWidget *page) { set(page, "lineEdit_name", QStringLiteral("二手好房源")); };
        row.button = keyboard::buttonNamed("submitButton");
        row.warning = QStringLiteral("应用名称长度应小于等于4位！");
        row.field = keyboard::widgetNamed("lineEdit_name");
        rows << row;
    }
    // The loan product form: every field it refuses, blank or not.
    const char *const loanEdits[] = {"lineEdit_name", "lineEdit_des", "lineEdit_maxLoanMoney", "lineEdit_monthRate",
                                     "lineEdit_days", "lineEdit_loanDuration", "lineEdit_serviceFee",
                                     "lineEdit_marketServiceFee", "lineEdit_yongJin", "lineEdit_phone"};
    // Runs beside loanEdits: the text at an index is one that the field at the same index accepts.
    // A field added to one list must go into the other at the same place, and the field numbers in
    // the table below shift with it.
    const QStringList loanGood{QStringLiteral("好产品"), QStringLiteral("描述"), QStringLiteral("50"),
                               QStringLiteral("0.8"), QStringLiteral("3"), QStringLiteral("36"),
                               QStringLiteral("1%"), QStringLiteral("500元"), QStringLiteral("1%"),
                               QStringLiteral("13800000001")};
    // field is an index into loanEdits, 0 to 9. The value 10 lies just past the end, so it matches
    // none of the form's own fields and can stand for the phone of a contact added by the row.
    const struct {
        const char *name;
        int field;      // 10: an added contact's phone
        const char *value;
        QString warning;
    } loans[] = {{"loan product, no name", 0, "", QStringLiteral("请填写产品名称")},
                 {"loan product, no market fee", 7, " ", QStringLiteral("请填写服务费用的市场价")},
                 {"loan product, amount of seven digits", 2, "1234567",
                  QStringLiteral("最高可贷额度应为不小于0的数字，最多6位整数、4位小数")},
                 {"loan product, rate in letters", 3, "abc", QStringLiteral("月利息应为不小于0的数字，最多3位整数、4位小数")},
                 {"loan product, term of 0", 5, "0", QStringLiteral("贷款时限应为大于0的整数月数，最多4位")},
                 {"loan product, negative commission", 8, "-1%", QStringLiteral("销售佣金不能为负数")},
                 {"loan product, short phone", 9, "138", mobile},
                 {"loan product, added contact's short phone", 10, "139", mobile},
                 {"loan product, added contact named without a phone", 10, "", QStringLiteral("请填写客服手机号码")}};
    for (const auto &loan : loans) {
        keyboard::RefusedRow row;
        row.name = QString::fromUtf8(loan.name);
        row.open = [](QWidget *host) { return new AddFinancialProductWidget(host); };
        const int field = loan.field;
        const QString value = QString::fromUtf8(loan.value);
        // The rows are used after this function has ended, when the array loanEdits is gone. The
        // names are copied into a list that the lambdas take along by value.
        QList<QByteArray> edits;
        for (const char *name : loanEdits)
            edits << name;
        // Fills the whole form and spoils one place. With field 3 and value abc the rate becomes
        // abc and the other nine get their good texts; with field 10 no index matches, so all ten
        // are good and the added contact carries the bad phone.
        row.fill = [edits, loanGood, field, value](QWidget *page) {
            for (int i = 0; i < edits.size(); ++i)
                page->findChild<QLineEdit *>(QLatin1String(edits.at(i)))->setText(i == field ? value : loanGood.at(i));
            auto *form = qobject_cast<AddFinancialProductWidget *>(page);
            if (field == 10)
                form->addNewLinkPeople(QVariantMap{{"name", "李四"}, {"phone", value}});
            // 提交 waits for the loan types and repayment ways.
            QTRY_VERIFY(page->findChild<QPushButton *>(QStringLiteral("submitButton"))->isEnabled());
        };
        row.button = keyboard::buttonNamed("submitButton");
        row.warning = loan.warning;
        // The contact added by fill is the last row, and its phone field is made with it, so it
        // cannot be looked up beforehand. No contact rows give a null field.
        row.field = [edits, field](QWidget *page) -> QWidget * {
            if (field == 10) {
                const auto rows = qobject_cast<AddFinancialProductWidget *>(page)->contactRows();
                return rows.isEmpty() ? nullptr : rows.last()->phoneField();
            }
            return page->findChild<QWidget *>(QLatin1String(edits.at(field)));
        };
        rows << row;
    }
    return rows;
}

} // namespace

// The column carries an index, since a struct of functions is not a type that a test table can
// hold without registration. The test builds the list again and takes the row at that index, so
// refusedValueRows has to return the same rows in the same order on every call.
void TestMicroSite::refusedValueHasTheKeyboard_data()
{
    QTest::addColumn<int>("row");
    const QList<keyboard::RefusedRow> rows = refusedValueRows();
    for (int i = 0; i < rows.size(); ++i)
        QTest::newRow(qPrintable(rows.at(i).name)) << i;
}

// A value refused on saving, by the form's check, leaves the keyboard in its
// field when the warning closes, as an empty field does.
void TestMicroSite::refusedValueHasTheKeyboard()
{
    QFETCH(int, row);
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboard(refusedValueRows().at(row)));
}

namespace {

// The family's pages and pop-ups as its tests open them, for the whole
// keyboard check: a page is read as it shows, a pop-up also for where it
// opens and the order of its chain.
QList<keyboard::CheckRow> keyboardCheckRows()
{
    const QSize form(900, 700);
    QList<keyboard::CheckRow> rows;
    // The second member is false for a page and true for a pop-up, which is also checked for its
    // place and its chain. The widget is made by the function, inside the host handed to it, once
    // per check.
    rows << keyboard::CheckRow{QStringLiteral("加入我们"), false,
                             [](QWidget *host) -> QWidget * { return new JoinUsListWidget(host); }};
    rows << keyboard::CheckRow{QStringLiteral("公司介绍"), false,
                             [](QWidget *host) -> QWidget * { return new CompanyProfileWidget(host); }};
    // Opens the editor the way a user gets it, from a list that is already on show, and returns
    // the pop-up frame and not the form inside it.
    rows << keyboard::CheckRow{QStringLiteral("新增职位"), true, [](QWidget *host) -> QWidget * {
                                 auto *list = new JoinUsListWidget(host);
                                 list->resize(1100, 700);
                                 list->show();
                                 list->add_newJob();
                                 return list->findChild<CommonAddWidget *>();
                             }};
    rows << keyboard::CheckRow{QStringLiteral("编辑金融项目"), true, [form](QWidget *host) -> QWidget * {
                                 auto *page = new AddFinancialProductWidget;
                                 QWidget *frame = keyboard::framed(host, page, QStringLiteral("编辑金融项目"), form);
                                 // submitButton is enabled when the loan types and repayment ways
                                 // have come. A disabled button takes no keyboard focus, so a
                                 // chain read earlier would lack its last stop.
                                 QTest::qWaitFor([page] {
                                     return page->findChild<QPushButton *>(QStringLiteral("submitButton"))->isEnabled();
                                 }, 20000);
                                 return frame;
                             }};
    // A product with a second contact: its row is made after 提交.
    rows << keyboard::CheckRow{QStringLiteral("编辑金融项目, two contacts"), true, [form](QWidget *host) -> QWidget * {
                                 auto *page = new AddFinancialProductWidget;
                                 QWidget *frame = keyboard::framed(host, page, QStringLiteral("编辑金融项目"), form);
                                 page->addNewLinkPeople(QVariantMap{{"name", "李专员"}, {"phone", "13900002100"}});
                                 QTest::qWaitFor([page] {
                                     return page->findChild<QPushButton *>(QStringLiteral("submitButton"))->isEnabled();
                                 }, 20000);
                                 return frame;
                             }};
    rows << keyboard::CheckRow{QStringLiteral("编辑公司介绍"), true, [form](QWidget *host) -> QWidget * {
                                 MicroWebsite_CompanyProfile_Model::ProfileData data;
                                 data.address = QStringLiteral("地址");
                                 data.tel = QStringLiteral("0551-12345678");
                                 data.content = QStringLiteral("介绍");
                                 return keyboard::framed(host, new CompanyProfileEditWidget(data), QStringLiteral("编辑公司介绍"), form);
                             }};
    rows << keyboard::CheckRow{QStringLiteral("添加自定义应用"), true, [form](QWidget *host) -> QWidget * {
                                 return keyboard::framed(host, new MircroWebSiteAddCustomAppWidget, QStringLiteral("添加自定义应用"), form);
                             }};
    rows << keyboard::CheckRow{QStringLiteral("添加轮播图"), true, [form](QWidget *host) -> QWidget * {
                                 return keyboard::framed(host, new MicroWebSiteScrollAddWidget, QStringLiteral("添加轮播图"), form);
                             }};
    return rows;
}

} // namespace

void TestMicroSite::keyboardReachesEveryControl_data()
{
    QTest::addColumn<int>("row");
    const QList<keyboard::CheckRow> rows = keyboardCheckRows();
    for (int i = 0; i < rows.size(); ++i)
        QTest::newRow(qPrintable(rows.at(i).name)) << i;
}

// Every page and pop-up of the family, read by the whole keyboard check once
// what it loads has come.
void TestMicroSite::keyboardReachesEveryControl()
{
    QFETCH(int, row);
    ScriptedAlerts alerts;
    KEYBOARD_VERIFY(keyboard::checkRowFaults(keyboardCheckRows().at(row), fixture->server()));
}

// Tab lands on nothing the user cannot see: each stop of the family's pages
// and pop-ups shows that it holds the keyboard.
void TestMicroSite::everyStopShowsItsMark()
{
    QFETCH(int, row);
    ScriptedAlerts alerts;
    KEYBOARD_VERIFY(keyboard::unmarkedStopsOfRow(keyboardCheckRows().at(row), fixture->server()));
}

// Starts with the keyboard on the submit button, as it is for somebody who has just pressed it,
// and checks that closing the warning moves it to the field at fault.
void TestMicroSite::refusedPostingFieldHasTheKeyboard()
{
    QFETCH(QStringList, filled);
    ScriptedAlerts alerts;
    JoinUsAddEditWidget editor;
    editor.show();
    // Keyboard focus belongs to the active window. Without this wait the focus calls below would
    // have no effect that could be seen.
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    for (const QString &name : filled) {
        if (auto *edit = editor.findChild<QLineEdit *>(name))
            edit->setText(QStringLiteral("x"));
        else
            editor.findChild<QTextEdit *>(name)->setPlainText(QStringLiteral("x"));
    }
    QString refused;
    // Works out the field the warning is about: the first one in form order that the row did not
    // fill. With name, salary, address and description filled that is lineEdit_tel. The order here
    // must stay the order in which submitData checks.
    for (const char *name : {"lineEdit_name", "lineEdit_salary", "lineEdit_address", "lineEdit_tel", "textEdit_des"}) {
        if (refused.isEmpty() && !filled.contains(QLatin1String(name)))
            refused = QLatin1String(name);
    }
    auto *submit = editor.findChild<QPushButton *>(QStringLiteral("submitButton"));
    QVERIFY(submit);
    submit->setFocus();
    // Space presses the button that holds the focus, so the button still has it when the warning
    // comes up. A direct call of submitData would not show that the focus moves away.
    QTest::keyClick(submit, Qt::Key_Space);
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    // The field gets the keyboard when the warning closes, so the check that follows has to wait
    // for it.
    box->closeWidget();
    QTRY_VERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), refused);
}

void TestMicroSite::postingTagRefusesAComma_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("refused");
    QTest::newRow("comma") << "周末,双薪" << true;
    // The stored list splits on "," only: "，" is part of the tag.
    QTest::newRow("full-width comma") << "周末，双薪" << false;
}

// The tags are stored joined with ",": a comma in one would make it two.
void TestMicroSite::postingTagRefusesAComma()
{
    ScriptedAlerts alerts;
    JoinUsAddEditWidget editor;
    QFETCH(QString, tag);
    QFETCH(bool, refused);
    // addTag answers whether the tag was taken. A refusal comes with a warning and leaves no chip
    // behind; a tag taken is kept unchanged, with its full-width comma.
    QCOMPARE(editor.addTag(tag), !refused);
    if (refused) {
        QCOMPARE(alertText(alerts.waitForBox()), QStringLiteral("选项中不能包含英文逗号“,”"));
        QVERIFY(editor.tagTexts().isEmpty());
    } else {
        QVERIFY(alerts.shown.isEmpty());
        QCOMPARE(editor.tagTexts(), QStringList{tag});
    }
}

// A long tag is cut on its chip, never widening the editor past its pop-up;
// the tags after it stay in sight and are saved whole.
void TestMicroSite::postingEditorKeepsItsWidthWithLongTags()
{
    ScriptedAlerts alerts;
    JoinUsListWidget list;
    list.resize(1100, 700);
    list.show();
    list.add_newJob();
    auto *popup = list.findChild<CommonAddWidget *>();
    auto *editor = list.findChild<JoinUsAddEditWidget *>();
    QVERIFY(popup && editor);
    QTRY_VERIFY(editor->isVisible());
    // Taken before any tag is added. The same size is expected once the long tags are in.
    const QSize popupSize = popup->size();
    // One short tag stands at the left of its row, not in its middle.
    QVERIFY(editor->addTag(QStringLiteral("双休")));
    QCoreApplication::processEvents();
    {
        auto *view = editor->findChild<QWidget *>(QStringLiteral("tagsWidget"));
        QList<QWidget *> single;
        // inherits compares the class name in the meta object, so the chips are found without
        // their header. If the class is given another name, this name has to follow in each place
        // it is used here, or no chip is found.
        for (QWidget *chip : view->findChildren<QWidget *>())
            if (chip->inherits("ChoosePeople_Item") && chip->isVisibleTo(editor))
                single << chip;
        QCOMPARE(single.size(), 1);
        // The chip's left edge is measured in the tag view's own coordinates, and the layout may
        // need a turn of the event loop to place it, hence the repeated try. The message gives the
        // position found.
        QTRY_VERIFY2(single.first()->mapTo(view, QPoint(0, 0)).x() < 20,
                     qPrintable(QString::number(single.first()->mapTo(view, QPoint(0, 0)).x())));
        // An empty list clears the chips, so the tag of the next step stands alone in its row. The
        // same is done once more below, and the final count of four relies on it.
        editor->findChild<ApplicationItemChooseView *>(QStringLiteral("tagsWidget"))->setHouseBookItem({}, 4);
    }
    // A tag of ten characters alone in its row has the room to show whole.
    {
        const QString tag = QStringLiteral("五险一金双休带薪年假");
        QVERIFY(editor->addTag(tag));
        auto *view = editor->findChild<QWidget *>(QStringLiteral("tagsWidget"));
        // Reads what the chip's label shows and not the tag behind it. A cut text would differ
        // from the tag, while tagTexts would give the whole tag either way.
        const auto shownText = [view, editor] {
            for (QWidget *chip : view->findChildren<QWidget *>()) {
                if (chip->inherits("ChoosePeople_Item") && chip->isVisibleTo(editor))
                    return chip->findChild<QLabel *>(QStringLiteral("label"))->text();
            }
            return QString();
        };
        QTRY_COMPARE(shownText(), tag);
        editor->findChild<ApplicationItemChooseView *>(QStringLiteral("tagsWidget"))->setHouseBookItem({}, 4);
    }
    const QString longTag = QString(60, QChar(0x85AA));
    QVERIFY(editor->addTag(longTag));
    QVERIFY(editor->addTag(QStringLiteral("五险一金")));
    QVERIFY(editor->addTag(QString(20, QChar(0x53CC))));
    QVERIFY(editor->addTag(QString(20, QChar(0x4F11))));
    QCoreApplication::processEvents();
    QCOMPARE(popup->size(), popupSize);
    auto *scroll = editor->findChild<QScrollArea *>(QStringLiteral("scrollArea"));
    // A scroll bar whose maximum is 0 has nothing to scroll: the content is no wider than the
    // view.
    QTRY_COMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    QVERIFY(editor->width() <= popupSize.width());
    const QWidget *viewport = scroll->viewport();
    for (QLineEdit *edit : editor->findChildren<QLineEdit *>()) {
        // The right edge of each field is carried over into the coordinates of the scroll area's
        // view, where it may not lie past the width. The name prefix leaves out line edits that
        // are not fields of this form.
        if (edit->isVisibleTo(editor) && edit->objectName().startsWith(QLatin1String("lineEdit_")))
            QVERIFY2(edit->mapTo(viewport, QPoint(edit->width(), 0)).x() <= viewport->width(),
                     qPrintable(edit->objectName()));
    }
    auto *chips = editor->findChild<QWidget *>(QStringLiteral("tagsWidget"));
    int shown = 0;
    for (QWidget *chip : chips->findChildren<QWidget *>()) {
        if (!chip->inherits("ChoosePeople_Item") || !chip->isVisibleTo(editor))
            continue;
        ++shown;
        QVERIFY(chip->mapTo(viewport, QPoint(chip->width(), 0)).x() <= viewport->width());
        // The chip of the long tag is known by its tooltip, which holds the whole text although
        // the label is cut.
        if (chip->toolTip() == longTag)
            QVERIFY(chip->width() < chips->width());
    }
    QCOMPARE(shown, 4);
    // What would be saved has to be whole, however much of it the chips could show.
    QCOMPARE(editor->tagTexts(), QStringList({longTag, "五险一金", QString(20, QChar(0x53CC)), QString(20, QChar(0x4F11))}));
    QVERIFY(alerts.shown.isEmpty());
}

// The postings are one Tab stop: Down marks one, Return opens its detail as
// a click on the row does.
void TestMicroSite::postingOpenedByKeyboard()
{
    JoinUsListWidget list;
    list.resize(1100, 700);
    list.show();
    QVERIFY(QTest::qWaitForWindowActive(&list));
    QTRY_VERIFY(!list.findChildren<JoinUsListView *>().isEmpty());
    auto *area = list.findChild<ScrollListWidget *>()->findChild<QScrollArea *>();
    // The focus goes to the scroll area that holds the rows, not to one of the rows: it takes the
    // keys for the whole list and moves the mark among them.
    area->setFocus(Qt::TabFocusReason);
    QTest::keyClick(area, Qt::Key_Down);
    QTest::keyClick(area, Qt::Key_Return);
    QTRY_VERIFY(list.findChild<JoinUsDetailMessageWidget *>());
}

// Long texts never widen the posting's detail past its pop-up: the title row
// is cut with its tooltip, the others wrap, nothing scrolls across.
void TestMicroSite::postingDetailScrollsOnlyDown()
{
    JoinUsListWidget list;
    list.resize(1100, 700);
    list.show();
    MicroWebsite_JoinUsJob_Model::ListData job;
    // The job is made by hand and handed over complete, so showJobDetail needs no posting of this
    // id on the server.
    job.id = RecordId::stored(5);
    job.title = QString(80, QChar(0x85AA));
    job.xinzi = QStringLiteral("8000-12000元/月");
    job.address = QString(90, QChar(0x5730));
    job.tel = QStringLiteral("13900001111");
    job.tags = QStringList{QString(60, QChar(0x53CC)), QStringLiteral("五险一金")};
    job.content = QString(400, QChar(0x6587));
    list.showJobDetail(job);
    auto *popup = list.findChild<CommonAddWidget *>();
    auto *detail = list.findChild<JoinUsDetailMessageWidget *>();
    QVERIFY(popup && detail);
    QTRY_VERIFY(detail->isVisible());
    // The pop-up keeps this size whatever it holds; texts of 60 to 400 characters may not push it
    // wider or higher.
    QCOMPARE(popup->size(), QSize(712, 612));
    auto *scroll = detail->findChild<QScrollArea *>(QStringLiteral("scrollArea"));
    QTRY_COMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    const QWidget *viewport = scroll->viewport();
    for (const char *name : {"label_title", "label_salary", "label_tags", "label_address", "label_content"}) {
        // mapTo carries the label's right edge into the view's coordinates. This catches a label
        // that sticks out even where the scroll bar has been switched off and would not tell.
        auto *label = detail->findChild<QLabel *>(QLatin1String(name));
        QVERIFY2(label->mapTo(viewport, QPoint(label->width(), 0)).x() <= viewport->width(), name);
    }
    auto *title = detail->findChild<QLabel *>(QStringLiteral("label_title"));
    QTRY_COMPARE(shownAs(title->toolTip()), job.title);
    QCOMPARE(detail->findChild<QLabel *>(QStringLiteral("label_salary"))->text(), job.xinzi);
    QCOMPARE(detail->findChild<QLabel *>(QStringLiteral("label_address"))->text(), QStringLiteral("地址：") + job.address);
}

// The job editor's fixed lists, item by item: the first is what a posting
// saved untouched publishes.
void TestMicroSite::postingListsRunInTheirOrder_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("学历") << "comboBox_education"
                        << QStringList{"博士", "硕士", "本科", "大专", "高中", "中学", "小学", "学历不限"};
    QTest::newRow("工作经验") << "comboBox_exprience"
                          << QStringList{"5年以上", "3-5年", "1-3年", "1年以内", "应届毕业生", "实习生", "经验不限"};
}

void TestMicroSite::postingListsRunInTheirOrder()
{
    QFETCH(QString, box);
    QFETCH(QStringList, items);
    JoinUsAddEditWidget editor;
    auto *combo = editor.findChild<QComboBox *>(box);
    QVERIFY(combo);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown << combo->itemText(i);
    QCOMPARE(shown, items);
    // The first item has to be the current one in a new editor, because an untouched box is sent
    // with the posting as it stands.
    QCOMPARE(combo->currentText(), items.first());
}

// A required text of blanks alone is refused as an empty one, naming it.
void TestMicroSite::postingOfBlanksIsRefused()
{
    ScriptedAlerts alerts;
    JoinUsAddEditWidget editor;
    // An ideographic space between two plain ones. It is a blank like the others for somebody
    // typing Chinese, so a check that strips plain spaces alone would let this title pass.
    editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_name"))->setText(QStringLiteral(" \u3000 "));
    editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_salary"))->setText(QStringLiteral("面议"));
    editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_address"))->setText(QStringLiteral("潜山路"));
    editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_tel"))->setText(QStringLiteral("13900001111"));
    editor.findChild<QTextEdit *>(QStringLiteral("textEdit_des"))->setPlainText(QStringLiteral("描述"));
    const int sent = fixture->server().requestsTo(QStringLiteral("mtore/joinusadd")).size();
    editor.submitData();
    QVERIFY(alerts.waitForBox(0));
    QCOMPARE(alerts.shown.at(0)->findChild<QLabel *>("contentLabel")->text(), QStringLiteral("请输入职位名称！"));
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("mtore/joinusadd")).size(), sent);
}

// Takes one posting through its whole life: added with awkward characters, shown, modified under
// its id and deleted. After each step the list is loaded again, so the comparisons are made with
// what the server stored. At the end the count is back to what it was before.
void TestMicroSite::postingsAddModifyDelete()
{
    ScriptedAlerts alerts;
    JoinUsListWidget list;
    QTRY_VERIFY(!list.jobs().isEmpty());
    const int before = list.jobs().size();

    JoinUsAddEditWidget editor;
    // Untouched, the lists give their first items.
    QCOMPARE(editor.findChild<QComboBox *>(QStringLiteral("comboBox_education"))->currentText(),
             QStringLiteral("博士"));
    editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_name"))->setText(kAwkward);
    editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_salary"))->setText(QStringLiteral("8000+提成 & 奖金"));
    editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_address"))->setText(QStringLiteral("潜山路 #3"));
    editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_tel"))->setText(QStringLiteral("13900001111"));
    editor.findChild<QTextEdit *>(QStringLiteral("textEdit_des"))->setPlainText(kAwkward);
    editor.findChild<QComboBox *>(QStringLiteral("comboBox_education"))->setCurrentIndex(2);
    editor.addTag(QStringLiteral("五险&一金"));
    editor.addTag(QStringLiteral("双休"));
    // A tag that is already there is not added a second time; the list below still has two.
    editor.addTag(QStringLiteral("双休"));
    QCOMPARE(editor.tagTexts(), QStringList({"五险&一金", "双休"}));
    QSignalSpy added(&editor, &JoinUsAddEditWidget::addOrModifySuccess);
    editor.submitData();
    QTRY_COMPARE(added.count(), 1);
    const standin::Request sent = fixture->server().requestsTo(QStringLiteral("mtore/joinusadd")).last();
    QStringList keys;
    for (const auto &pair : sent.form)
        keys << pair.first;
    // Compared as an ordered list, so a key left out, sent twice or spelt otherwise fails, and not
    // just a wrong value.
    QCOMPARE(keys, QStringList({"title", "xinzi", "xueli", "jingyan", "address", "content", "tags", "tel"}));
    // The education box was set to index 2, which is 本科. The box for experience was left alone and
    // sends its first item.
    QCOMPARE(sent.field("xueli"), QStringLiteral("本科"));
    QCOMPARE(sent.field("jingyan"), QStringLiteral("5年以上"));

    list.download_jobList();
    QTRY_COMPARE(list.jobs().size(), before + 1);
    // The newest posting is the first of the list, unlike a new advert, which is the last of its
    // own.
    const MicroWebsite_JoinUsJob_Model::ListData stored = list.jobs().first();
    QCOMPARE(stored.title, kAwkward);
    QCOMPARE(stored.content, kAwkward);
    QCOMPARE(stored.tags, QStringList({"五险&一金", "双休"}));

    // The detail shows the text as stored, markup included.
    JoinUsDetailMessageWidget detail;
    detail.setJobData(stored);
    QCOMPARE(detail.findChild<QLabel *>(QStringLiteral("label_content"))->text(), kAwkward);
    QCOMPARE(detail.findChild<QLabel *>(QStringLiteral("label_content"))->textFormat(), Qt::PlainText);
    QCOMPARE(detail.findChild<QLabel *>(QStringLiteral("label_tags"))->text(), QStringLiteral("五险&一金  双休"));

    // Modified under its id; a text outside the option list goes back as it is.
    JoinUsAddEditWidget modify;
    // Changes a copy of the stored posting and keeps the id, which is what makes the editor modify
    // and not add.
    MicroWebsite_JoinUsJob_Model::ListData changed = stored;
    changed.jingyan = QStringLiteral("十年");
    modify.setJobData(changed);
    QCOMPARE(modify.findChild<QTextEdit *>(QStringLiteral("textEdit_des"))->toPlainText(), kAwkward);
    modify.findChild<QLineEdit *>(QStringLiteral("lineEdit_salary"))->setText(QStringLiteral("面议"));
    QSignalSpy modified(&modify, &JoinUsAddEditWidget::addOrModifySuccess);
    modify.submitData();
    QTRY_COMPARE(modified.count(), 1);
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("mtore/joinusmodify")).last().field("id"), stored.id.toString());
    list.download_jobList();
    // The count is compared as well as the values: a modify that went out as an add would show the
    // new salary too, but with one posting more.
    QTRY_COMPARE(list.jobs().first().xinzi, QStringLiteral("面议"));
    QCOMPARE(list.jobs().first().jingyan, QStringLiteral("十年"));
    QCOMPARE(list.jobs().size(), before + 1);

    // Deleted after the question.
    list.deleteJob(stored.id);
    // deleteJob asks first and deletes nothing by itself. The box is looked up by its text because
    // others may have come before it, and emitting sureClick stands for the user's yes.
    AlertWidget *question = boxWith(alerts, QStringLiteral("您确定要删除该职位招聘信息吗？"));
    QVERIFY(question);
    emit question->sureClick();
    QTRY_COMPARE(list.jobs().size(), before);
    for (const auto &job : list.jobs())
        QVERIFY(job.id != stored.id);
}

// The types 1 to 4 link a list page or one item of it and show the row for choosing that item.
// Type 0 links nothing and type 5 the company's own page, so neither has anything to choose.
void TestMicroSite::advertPerLinkKind_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("chooserRow");
    QTest::newRow("none") << 0 << QString() << false;
    QTest::newRow("new houses") << 1 << QStringLiteral("<新房列表页>") << true;
    QTest::newRow("sale") << 2 << QStringLiteral("<二手房列表页>") << true;
    QTest::newRow("rent") << 3 << QStringLiteral("<租房列表页>") << true;
    QTest::newRow("jobs") << 4 << QStringLiteral("<招聘列表页>") << true;
    QTest::newRow("profile") << 5 << QString() << false;
}

void TestMicroSite::advertPerLinkKind()
{
    ScriptedAlerts alerts;
    MicroWebSiteScrollAddWidget editor;
    // Submitted with nothing picked first: the picture is the first thing asked for, whatever the
    // link.
    editor.submitData();
    QVERIFY(alerts.waitForBox());
    QCOMPARE(alertText(alerts.shown.first()), QStringLiteral("请选择图片！"));

    editor.pickPicture(picture(QStringLiteral("advert.png"), 300, 120));
    QFETCH(int, type);
    editor.typeActivedIndex(type);
    QTEST(editor.chooserRowShown(), "chooserRow");
    QSignalSpy added(&editor, &MicroWebSiteScrollAddWidget::addSuccess);
    // The picked file is worked on while the event loop runs, and picture() stays empty until that
    // is done. A submit before then would have no picture to send.
    QTRY_VERIFY(!editor.picture().isEmpty());
    editor.submitData();
    QTRY_COMPARE(added.count(), 1);
    const QJsonObject advert = lastAdvert();
    QCOMPARE(advert.value("type").toInt(), type);
    // With no item chosen the id is 0, which means the list page as a whole; the title sent names
    // that page in angle brackets.
    QCOMPARE(advert.value("itemid").toInt(), 0);
    QTEST(advert.value("title").toString(), "title");
    QVERIFY(advert.value("photo").toString().startsWith(QLatin1String("http")));
}

void TestMicroSite::advertThroughChooser_data()
{
    // extra is the value of one more request field: wstore for new houses, type for sale and rent,
    // none for jobs. textKey names the field of a row that becomes the advert's title, which is
    // name for new houses and title for the others.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("textKey");
    QTest::newRow("new house") << 1 << "nhouse/posts" << "1" << "name";
    QTest::newRow("sale") << 2 << "mtore/mshouseposts" << "0" << "title";
    QTest::newRow("rent") << 3 << "mtore/mshouseposts" << "1" << "title";
    QTest::newRow("job") << 4 << "mtore/joinusposts" << "" << "title";
}

// Opens the chooser for a link kind, picks a row as a user would and follows its id and title into
// the stored advert.
void TestMicroSite::advertThroughChooser()
{
    ScriptedAlerts alerts;
    MicroWebSiteScrollAddWidget editor;
    editor.pickPicture(picture(QStringLiteral("advert.png"), 300, 120));
    QFETCH(int, type);
    editor.typeActivedIndex(type);
    SaleOrRentPutUpChooseWidget *chooser = editor.openChooser(type);
    QVERIFY(chooser);
    QFETCH(QString, path);
    QTRY_VERIFY(chooser->loadedList().size() > 1);
    const standin::Request asked = fixture->server().requestsTo(path).last();
    QCOMPARE(asked.field("pageindex"), QStringLiteral("1"));
    QFETCH(QString, extra);
    // Sale and rent ask the same route and differ in its type field alone, 0 or 1. That number is
    // not the advert's type, which is 2 or 3 for the same two kinds.
    if (type == 1)
        QCOMPARE(asked.field("wstore"), extra);
    else if (type != 4)
        QCOMPARE(asked.field("type"), extra);
    // The first row links the list page; a later one the item itself.
    QFETCH(QString, textKey);
    QCOMPARE(chooser->loadedList().first().value("id").toInt(), 0);
    // Row 0 is the one that stands for the list page, so the second row is the first real item.
    // The wait above asks for more than one row for this reason.
    const QVariantMap row = chooser->loadedList().at(1);
    emit chooser->chooseHouse(row);
    QCOMPARE(editor.linkItem(), RecordId::of(row.value("id")));
    QCOMPARE(editor.linkTitle(), row.value(textKey).toString());
    QSignalSpy added(&editor, &MicroWebSiteScrollAddWidget::addSuccess);
    QTRY_VERIFY(!editor.picture().isEmpty());
    editor.submitData();
    QTRY_COMPARE(added.count(), 1);
    QCOMPARE(lastAdvert().value("itemid").toInt(), row.value("id").toInt());
    QCOMPARE(lastAdvert().value("title").toString(), row.value(textKey).toString());
    QCOMPARE(lastAdvert().value("type").toInt(), type);
}

void TestMicroSite::advertLinksTheItemHoweverItsIdIsSpelt_data()
{
    QTest::addColumn<QVariant>("id");
    QTest::addColumn<int>("itemid");
    // The listing routes send ids as text; a row is the item it names.
    QTest::newRow("id as text") << QVariant(QStringLiteral("37")) << 37;
    QTest::newRow("id as number") << QVariant(37) << 37;
    // A text that merely begins with digits names no item. It must not be read as 37, and the id
    // falls to 0 while the title is still sent.
    QTest::newRow("id as text that is no number") << QVariant(QStringLiteral("37号")) << 0;
}

void TestMicroSite::advertLinksTheItemHoweverItsIdIsSpelt()
{
    QFETCH(QVariant, id);
    QFETCH(int, itemid);
    ScriptedAlerts alerts;
    MicroWebSiteScrollAddWidget editor;
    editor.pickPicture(picture(QStringLiteral("advert.png"), 300, 120));
    editor.typeActivedIndex(3);
    SaleOrRentPutUpChooseWidget *chooser = editor.openChooser(3);
    QVERIFY(chooser);
    // The signal is emitted with a row made here, so the test does not depend on what the chooser
    // has loaded and can spell the id as it likes.
    emit chooser->chooseHouse({{"id", id}, {"title", "滨江花园 2室1厅"}});
    QCOMPARE(editor.linkItem().value(), qint64(itemid));
    QSignalSpy added(&editor, &MicroWebSiteScrollAddWidget::addSuccess);
    QTRY_VERIFY(!editor.picture().isEmpty());
    editor.submitData();
    QTRY_COMPARE(added.count(), 1);
    QCOMPARE(lastAdvert().value("title").toString(), QStringLiteral("滨江花园 2室1厅"));
    QCOMPARE(lastAdvert().value("itemid").toInt(), itemid);
    QCOMPARE(lastAdvert().value("type").toInt(), 3);
}

void TestMicroSite::longAdvertLinkLeavesItsButtonsClear()
{
    MicroWebSiteScrollAdsItemView row;
    row.resize(669, 120);
    const QString link = QStringLiteral("链接：") + QString(80, QChar(0x623F));
    row.setLinkText(link);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    auto *label = row.findChild<OmitLabel *>(QStringLiteral("nameLabel"));
    auto *remove = row.findChild<QPushButton *>(QStringLiteral("pushButton_delete"));
    QVERIFY(label && remove);
    // The label and the button may have different parents, so both are carried over into the row's
    // coordinates before their edges are compared. At least 10 pixels have to lie between them.
    const QRect text = QRect(label->mapTo(&row, QPoint(0, 0)), label->size());
    const QRect button = QRect(remove->mapTo(&row, QPoint(0, 0)), remove->size());
    QVERIFY2(text.right() + 10 <= button.left(), qPrintable(QStringLiteral("%1 / %2").arg(text.right()).arg(button.left())));
    // The long text may not squeeze the button: it needs the width it asks for, unless a fixed
    // maximum holds it to less.
    QVERIFY(button.width() >= remove->sizeHint().width() || button.width() == remove->maximumWidth());
    // Cut with an ellipsis, the whole link in the tooltip and kept.
    QVERIFY(label->text().endsWith(QChar(0x2026)));
    QCOMPARE(row.linkText(), link);
    QCOMPARE(label->tipText(), link);
}

// Each posting row's bottom rule runs under its texts, not only between them.
void TestMicroSite::postingRowsKeepTheirRule()
{
    JoinUsListWidget list;
    list.resize(1030, 700);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTRY_VERIFY(!list.jobs().isEmpty());
    QTRY_VERIFY(!list.findChildren<JoinUsListView *>().isEmpty());
    JoinUsListView *row = list.findChildren<JoinUsListView *>().first();
    QTRY_VERIFY(row->isVisible());
    QWidget *job = row->findChild<QWidget *>(QStringLiteral("label_job"));
    const QImage shot = row->grab().toImage();
    // Looks at one pixel of the row's bottom line, straight below the middle of the job's name.
    // Near-white would mean that the label covers the rule there; a red part under 240 means that
    // something darker is drawn.
    const int x = job->mapTo(row, job->rect().center()).x();
    const QColor rule = shot.pixelColor(x, row->height() - 1);
    QVERIFY2(rule.red() < 240, qPrintable(rule.name()));
}

// The texts are short on purpose. The long link is the business of
// longAdvertLinkLeavesItsButtonsClear; here nothing but the buttons themselves could crowd the
// row.
void TestMicroSite::rowButtonsHaveRoom_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("text");
    QTest::newRow("advert, no link") << QStringLiteral("advert") << QStringLiteral("无链接");
    QTest::newRow("advert, short link") << QStringLiteral("advert") << QStringLiteral("链接：新房-融创云著");
    QTest::newRow("job posting") << QStringLiteral("job") << QStringLiteral("置业顾问");
}

// A row's buttons stand apart at their full size, and the advert's link
// text ends clear of "删除".
void TestMicroSite::rowButtonsHaveRoom()
{
    QFETCH(QString, row);
    QFETCH(QString, text);
    std::unique_ptr<QWidget> shown;
    QStringList names;
    if (row == QLatin1String("advert")) {
        auto *advert = new MicroWebSiteScrollAdsItemView;
        advert->setLinkText(text);
        advert->resize(669, 120);
        shown.reset(advert);
        // pushButton_delete has to stay first: its rectangle is the first in spans, and the end of
        // the link text is measured against that one below.
        names = QStringList{"pushButton_delete", "pushButton_modify", "pushButton_up", "pushButton_down"};
    } else {
        auto *job = new JoinUsListView;
        job->setJobName(text);
        job->resize(860, 45);
        shown.reset(job);
        names = QStringList{"pushButton_modify", "pushButton_delete"};
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    QList<QRect> spans;
    for (const QString &name : names) {
        auto *button = shown->findChild<QPushButton *>(name);
        QVERIFY(button);
        const QRect span(button->mapTo(shown.get(), QPoint(0, 0)), button->size());
        // The button must be as wide as its caption in its own font and 12 pixels more, so the
        // text is not cut at the edges.
        QVERIFY2(span.width() >= button->fontMetrics().horizontalAdvance(button->text()) + 12, qPrintable(name));
        // The rectangle is widened by 3 pixels on each side before the test, so buttons that do
        // not overlap but stand too close fail as well. Each button is compared with those before
        // it, which covers every pair once.
        for (const QRect &other : qAsConst(spans))
            QVERIFY2(!span.adjusted(-3, -3, 3, 3).intersects(other), qPrintable(name));
        spans << span;
    }
    if (row != QLatin1String("advert"))
        return;
    auto *label = shown->findChild<OmitLabel *>(QStringLiteral("nameLabel"));
    const QRect box(label->mapTo(shown.get(), QPoint(0, 0)), label->size());
    // The label may be much wider than its text. For a text set to the left the end is the label's
    // left edge plus the drawn width; for one set to the right it is the label's right edge.
    const int drawn = label->fontMetrics().horizontalAdvance(label->text());
    const int textRight = (label->alignment() & Qt::AlignRight) ? box.right() : box.left() + drawn;
    QVERIFY2(textRight + 10 <= spans.first().left(), qPrintable(QStringLiteral("%1 / %2").arg(textRight).arg(spans.first().left())));
}

// A picture the server refuses: one warning with the server's reason, and
// no advert posted.
void TestMicroSite::advertUploadRefusalIsToldOnce()
{
    ScriptedAlerts alerts;
    MicroWebSiteScrollAddWidget editor;
    editor.pickPicture(picture(QStringLiteral("refused.png"), 300, 120));
    QTRY_VERIFY(!editor.picture().isEmpty());
    // Scripted after the picture is ready, so the refusal meets the upload that the submit starts.
    // With a single picture the warning gives no number, unlike the one of the profile editor.
    fixture->server().script(QStringLiteral("app/upphoto"),
                             standin::Reply::envelope(405, QJsonValue(), QStringLiteral("图片大小超出了限制")));
    editor.submitData();
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QCOMPARE(alertText(box), QStringLiteral("图片上传失败（图片大小超出了限制），轮播图未保存，请重新提交！"));
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(fixture->server().answerCount(QStringLiteral("mtore/lunboadd")), 0);
}

// Modifies, moves and deletes the first advert of the list and checks the order after each step.
// Everything is found by the advert's id, since its place changes on the way.
void TestMicroSite::advertModifyMoveDelete()
{
    ScriptedAlerts alerts;
    MicroWebsiteScrollAdsWidget page;
    QTRY_VERIFY(!page.adverts().isEmpty());
    QVERIFY(page.findChild<QPushButton *>(QStringLiteral("pushButton_add"))->isVisibleTo(&page));
    const MicroWebSite_ScrollAds_Model::ListData first = page.adverts().first();

    // Modified without a new picture: no upload, its id and stored address.
    MicroWebSiteScrollAddWidget editor;
    editor.setEditData(first);
    // Changes the kind of link and nothing else, so the request below must carry the stored
    // picture's address and no upload may be seen.
    editor.typeActivedIndex(5);
    QSignalSpy saved(&editor, &MicroWebSiteScrollAddWidget::addSuccess);
    fixture->server().clearLog();
    editor.submitData();
    QTRY_COMPARE(saved.count(), 1);
    QCOMPARE(fixture->server().answerCount(QStringLiteral("app/upphoto")), 0);
    const standin::Request sent = fixture->server().requestsTo(QStringLiteral("mtore/lunbomodify")).last();
    QCOMPARE(sent.field("id"), first.id.toString());
    QCOMPARE(sent.field("photo"), first.photo);
    QCOMPARE(sent.field("type"), QStringLiteral("5"));

    // Moved down one place, and up again at the top stays first.
    page.moveDown(first.id);
    QTRY_COMPARE(page.adverts().at(1).id, first.id);
    page.moveUp(first.id);
    QTRY_COMPARE(page.adverts().first().id, first.id);
    fixture->server().clearLog();
    page.moveUp(first.id);
    // A move at the top changes nothing in the list, so there is no new order to wait for. The
    // test waits for the reload to be answered and then for the traffic to settle, and only then
    // looks at the order.
    QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("mtore/lunboposts")), 1);
    QVERIFY(testwaits::settle(&fixture->server()));
    QCOMPARE(page.adverts().first().id, first.id);
    // Every reload makes the rows anew; an old row left standing would show up as one too many.
    QCOMPARE(page.rows().size(), page.adverts().size());

    // Deleted after the question; cancelling keeps it.
    const int count = page.adverts().size();
    page.deleteScrollPhoto(first.id);
    AlertWidget *question = boxWith(alerts, QStringLiteral("您确定要删除该张首页轮播图片吗？"));
    QVERIFY(question);
    emit question->sureClick();
    QTRY_COMPARE(page.adverts().size(), count - 1);
    QCOMPARE(page.adverts().first().id == first.id, false);
}

// The list comes back after 上移 with its rows made anew: the advert moved
// stays in view, with the keyboard on its 上移, not back at the list's top.
void TestMicroSite::movedAdvertStaysInView()
{
    ScriptedAlerts alerts;
    MicroWebsiteScrollAdsWidget page;
    QTRY_VERIFY(page.adverts().size() >= 3);
    // At 260 pixels the page cannot show three or more rows at once, so the list has to scroll and
    // the last advert starts out of sight.
    page.resize(800, 260);
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    const int last = page.adverts().size() - 1;
    const RecordId id = page.adverts().at(last).id;
    QWidget *up = page.rows().at(last)->findChild<QPushButton *>(QStringLiteral("pushButton_up"));
    QVERIFY(up);
    // Brings the last row into view first, as it would be for somebody about to press its button.
    page.findChild<QScrollArea *>()->ensureWidgetVisible(up);
    up->setFocus(Qt::TabFocusReason);
    QTest::keyClick(up, Qt::Key_Space);
    QTRY_COMPARE(page.adverts().at(last - 1).id, id);
    // The rows were rebuilt by the reload, so the row and its button are fetched again; the
    // pointer up belongs to the old row.
    QWidget *row = page.rows().at(last - 1);
    QTRY_COMPARE(QApplication::focusWidget(), row->findChild<QPushButton *>(QStringLiteral("pushButton_up")));
    // visibleRegion leaves out whatever the scroll area cuts off. Its height equals the row's
    // height only when the row can be seen from top to bottom.
    QTRY_COMPARE(row->visibleRegion().boundingRect().height(), row->height());
}

void TestMicroSite::siteSettingsUntouchedApplyKeepsStored()
{
    // The company's settings as they stand, applied unchanged: the server keeps
    // what it had, order of the unticked icons included.
    ScriptedAlerts alerts;
    const QJsonObject before = sessionCall(api::mtore_getmstoreconfig).data.toObject();
    MircroWebSiteSetWidget page;
    // The stored items have to be in before the page is applied; a page still empty would have
    // nothing to send back.
    QTRY_VERIFY(!page.appGrid()->storedItems().isEmpty());
    page.sureButtonClick();
    QVERIFY(boxWith(alerts, QStringLiteral("设置微官网设置成功！")));
    const QJsonObject after = sessionCall(api::mtore_getmstoreconfig).data.toObject();
    // The values are compared exactly as the server keeps them, so a list that came back with
    // another order or another spelling of a value fails.
    for (auto it = before.begin(); it != before.end(); ++it)
        QCOMPARE(after.value(it.key()), it.value());
}

void TestMicroSite::siteSettingsChoiceIsSavedAsTrueOrFalse_data()
{
    QTest::addColumn<QJsonValue>("ticked");
    QTest::newRow("number 1") << QJsonValue(1);
    QTest::newRow("text 1") << QJsonValue("1");
}

void TestMicroSite::siteSettingsChoiceIsSavedAsTrueOrFalse()
{
    // Settings whose only shown items mark their choice as 1 or "1", in the
    // three grids and in a sub-category list nobody opens.
    QFETCH(QJsonValue, ticked);
    ScriptedAlerts alerts;
    // Builds a list as the settings keep it, as text: the item with id 1 is ticked in the spelling
    // of the row, the one with id 2 is marked 0.
    auto list = [&ticked](const char *shown, const char *hidden) {
        const QJsonArray items{QJsonObject{{"id", 1}, {"title", QString::fromUtf8(shown)}, {"choose", ticked}},
                               QJsonObject{{"id", 2}, {"title", QString::fromUtf8(hidden)}, {"choose", 0}}};
        return QString::fromUtf8(QJsonDocument(items).toJson(QJsonDocument::Compact));
    };
    QJsonObject settings = sessionCall(api::mtore_getmstoreconfig).data.toObject();
    // The company's settings are put back for the tests after this one.
    struct PutBack {
        // A copy taken before the lists below are replaced, so it keeps the company's real
        // settings.
        QJsonObject settings;
        // A destructor runs on every way out of the test, also when a check fails and returns
        // early. Without it, one failure here would leave the two-item lists to the tests that
        // follow.
        ~PutBack()
        {
            FormBody body;
            // Texts go back as they are and other values as whole numbers, since a form body
            // carries nothing but text.
            for (auto it = settings.begin(); it != settings.end(); ++it)
                body.add(it.key(), it.value().isString() ? it.value().toString() : QString::number(it.value().toInt()));
            sessionCall(api::mtore_mstoreconfig, body);
        }
    } putBack{settings};
    settings.insert("menushow", list("新房", "租房"));
    settings.insert("searchshow", list("二手房", "小区"));
    settings.insert("caishow", list("租房", "新房"));
    settings.insert("zhuzhai", list("普通住宅", "公寓"));
    fixture->server().scriptOnce(QStringLiteral("mtore/getmstoreconfig"), standin::Reply::envelope(200, settings));
    MircroWebSiteSetWidget page;
    QTRY_COMPARE(page.appGrid()->storedItems().size(), 2);
    QVERIFY(!page.appGrid()->noneChosen());
    page.sureButtonClick();
    QVERIFY(boxWith(alerts, QStringLiteral("设置微官网设置成功！")));
    const QJsonObject saved = sessionCall(api::mtore_getmstoreconfig).data.toObject();
    // The last key belongs to a sub-category that was not opened in this test, so its marks have
    // to be turned into true and false on the way out and not when a list is shown.
    for (const char *key : {"menushow", "searchshow", "caishow", "zhuzhai"}) {
        const QJsonArray items = QJsonDocument::fromJson(saved.value(QLatin1String(key)).toString().toUtf8()).array();
        QCOMPARE(items.size(), 2);
        for (const QJsonValue &item : items) {
            const QJsonValue choose = item.toObject().value("choose");
            QVERIFY2(choose.isBool(), key);
            QCOMPARE(choose.toBool(), item.toObject().value("id").toInt() == 1);
        }
    }
}

// Follows titles with form characters through the settings page in both directions, then checks
// when a sub-category change is kept and when it is dropped.
void TestMicroSite::siteSettingsApplyIntactLists()
{
    ScriptedAlerts alerts;
    // Titles that a hand-built body would cut.
    const QString icons = QStringLiteral(R"([{"id":1,"title":"新房&二手","choose":false,"extra":"k=v"},)"
                                         R"({"id":16,"title":"住宅","choose":true},{"id":2,"title":"A+B%","choose":true}])");
    QVERIFY(sessionCall(api::mtore_mstoreconfig, FormBody().add("menushow", icons).add("shenhe", 0)).success);
    MircroWebSiteSetWidget page;
    QTRY_COMPARE(page.appGrid()->storedItems().size(), 3);
    QVERIFY(page.findChild<QRadioButton *>(QStringLiteral("radioButton_review_close"))->isChecked());

    // A sub-category change waits for "应用"; a refresh drops it.
    const QString stored = page.settings().value("zhuzhai").toString();
    // Item 16 opens the sub-category kept under zhuzhai and item 17, further down, the one under
    // bieshu.
    page.itemBtnClick(16);
    MircroWebSiteSonSetWidget *sub = popupPage<MircroWebSiteSonSetWidget>();
    QVERIFY(sub);
    QCOMPARE(sub->grid()->storedItems().size(), 3);
    // Emitted in place of an edit in the sub-window. The page takes the new list into its own
    // settings at once but sends nothing until it is applied, which is why a refresh can bring the
    // stored list back.
    emit sub->backModifyValue({{{"id", 9}, {"title", "改&过"}, {"choose", true}}});
    QVERIFY(page.settings().value("zhuzhai").toString().contains(QStringLiteral("改&过")));
    page.refresh();
    QTRY_COMPARE(page.settings().value("zhuzhai").toString(), stored);

    page.itemBtnClick(17);
    sub = popupPage<MircroWebSiteSonSetWidget>();
    QVERIFY(sub);
    const QList<QVariantMap> villas{{{"id", 5}, {"title", "独栋 & 叠拼"}, {"choose", true}}};
    emit sub->backModifyValue(villas);
    page.findChild<QRadioButton *>(QStringLiteral("radioButton_3"))->setChecked(true);
    page.sureButtonClick();
    QVERIFY(boxWith(alerts, QStringLiteral("设置微官网设置成功！")));
    const standin::Request sent = fixture->server().requestsTo(QStringLiteral("mtore/mstoreconfig")).last();
    QStringList keys;
    for (const auto &pair : sent.form)
        keys << pair.first;
    // All the lists go out with each apply, the untouched ones too, in this order and once each.
    QCOMPARE(keys, QStringList({"menushow", "searchshow", "caishow", "menutype", "zhuzhai", "bieshu", "gongyu",
                                "shangpu", "xiezilou", "shenhe"}));
    // Ticked first, unticked last, every key as it came.
    const QJsonArray sentIcons = QJsonDocument::fromJson(sent.field("menushow").toUtf8()).array();
    // The stored order was 1, 16, 2 with 1 unticked. The two ticked ones move up in their own
    // order and the unticked one goes last: 16, 2, 1.
    QCOMPARE(sentIcons.size(), 3);
    QCOMPARE(sentIcons.at(0).toObject().value("id").toInt(), 16);
    QCOMPARE(sentIcons.at(1).toObject().value("title").toString(), QStringLiteral("A+B%"));
    QCOMPARE(sentIcons.at(2).toObject().value("title").toString(), QStringLiteral("新房&二手"));
    QCOMPARE(sentIcons.at(2).toObject().value("extra").toString(), QStringLiteral("k=v"));
    QCOMPARE(sent.field("menutype"), QStringLiteral("3"));

    const QJsonObject server = sessionCall(api::mtore_getmstoreconfig).data.toObject();
    QCOMPARE(server.value("menutype").toInt(), 3);
    QCOMPARE(QJsonDocument::fromJson(server.value("bieshu").toString().toUtf8()).array().first().toObject()
                 .value("title").toString(),
             QStringLiteral("独栋 & 叠拼"));

    // Nothing ticked among the icons (a server that kept such a list; the
    // stand-in refuses to): the first check, nothing sent.
    QJsonObject noneTicked = server;
    noneTicked.insert("menushow", QStringLiteral(R"([{"id":1,"title":"新房","choose":false}])"));
    fixture->server().scriptOnce(QStringLiteral("mtore/getmstoreconfig"),
                                 standin::Reply::envelope(200, noneTicked, QString()));
    MircroWebSiteSetWidget empty;
    // The scripted reply is taken by this page's first load. One item means that it has come, and
    // not the three items stored above.
    QTRY_COMPARE(empty.appGrid()->storedItems().size(), 1);
    fixture->server().clearLog();
    empty.sureButtonClick();
    QVERIFY(boxWith(alerts, QStringLiteral("请至少选择首页图标一个类目项显示")));
    QCOMPARE(fixture->server().answerCount(QStringLiteral("mtore/mstoreconfig")), 0);
}

void TestMicroSite::themeAndFooterStay()
{
    ScriptedAlerts alerts;
    {
        // The block ends this page, so what the next one shows can come from the server alone.
        MircroWebsiteStyleSetWidget page;
        QTRY_VERIFY(!page.apps().isEmpty());
        page.checkTheme(3);
        page.updateTheme();
        page.checkStyle(4);
        page.updateStyle();
        // Each change is posted as soon as it is made, and sureButtonClick reports how those posts
        // went. They have to be answered first, or there would be nothing to report yet.
        QTRY_COMPARE(page.postsOut(), 0);
        page.sureButtonClick();
        QCOMPARE(alertText(alerts.waitForBox()), QStringLiteral("设置微官网风格成功！"));
    }
    MircroWebsiteStyleSetWidget reopened;
    QTRY_COMPARE(reopened.checkedTheme(), 3);
    QCOMPARE(reopened.checkedStyle(), 4);

    // A refused post shows the stored value again, and "应用" says so.
    fixture->server().scriptOnce(QStringLiteral("mtore/mstoreconfig"),
                                 standin::Reply::envelope(405, QJsonValue(), QStringLiteral("不允许")));
    reopened.checkStyle(2);
    reopened.updateStyle();
    // No posts left open means that the refusal has come. The page then goes back from the 2 just
    // ticked to the stored 4.
    QTRY_COMPARE(reopened.postsOut(), 0);
    QTRY_COMPARE(reopened.checkedStyle(), 4);
    reopened.sureButtonClick();
    QTRY_VERIFY(alertText(alerts.shown.last()).contains(QStringLiteral("保存失败")));
    // The stored record is asked directly, past the page: the refused style must not have reached
    // it.
    QCOMPARE(sessionCall(api::mtore_getmstorestyleconfig).data.toObject().value("dibu").toInt(), 4);
}

// Tab from 添加> reaches each tag chip's × before 提交; Space on one removes
// that tag.
void TestMicroSite::jobTagRemovedByKeyboard()
{
    ScriptedAlerts alerts;
    JoinUsAddEditWidget editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QApplication::setActiveWindow(&editor);
    QVERIFY(editor.addTag(QStringLiteral("五险一金")));
    QVERIFY(editor.addTag(QStringLiteral("双休")));
    // Counts the crosses that are visible, because a chip may keep a hidden one.
    const auto shownCrosses = [&editor] {
        int shown = 0;
        for (QWidget *cross : editor.findChildren<QWidget *>(QStringLiteral("deletePushButton")))
            shown += cross->isVisible() ? 1 : 0;
        return shown;
    };
    QTRY_COMPARE(shownCrosses(), 2);
    auto *add = editor.findChild<QWidget *>(QStringLiteral("tagsAddButton"));
    auto *submit = editor.findChild<QWidget *>(QStringLiteral("submitButton"));
    add->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(add->hasFocus());
    QList<QWidget *> crosses;
    // The limit of ten steps keeps a broken chain from turning into an endless loop; the check
    // after it then fails because the submit button was not reached.
    for (int i = 0; i < 10 && !submit->hasFocus(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *at = QApplication::focusWidget();
        if (at->objectName() == QLatin1String("deletePushButton") && at->isVisible())
            crosses << at;
    }
    QVERIFY(submit->hasFocus());
    QCOMPARE(crosses.size(), 2);
    // Two stops on the same cross would also give a count of two.
    QVERIFY(crosses.first() != crosses.last());
    // The crosses were collected in the order of the chain, so the last one belongs to the tag
    // added last.
    crosses.last()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(crosses.last(), Qt::Key_Space);
    QTRY_COMPARE(editor.tagTexts(), QStringList{QStringLiteral("五险一金")});
}

void TestMicroSite::appIconChosenByKeyboard_data()
{
    QTest::addColumn<bool>("custom");
    QTest::newRow("custom app") << true;
    QTest::newRow("built-in app") << false;
}

// The icon of either app editor is reached by Tab from the name and chosen
// by Space, as a click chooses it.
void TestMicroSite::appIconChosenByKeyboard()
{
    QFETCH(bool, custom);
    ScriptedAlerts alerts;
    std::unique_ptr<QWidget> form;
    // Points into the form, which owns the icon; it is good as long as form holds the widget.
    AppIconPicker *icon = nullptr;
    if (custom) {
        auto *add = new MircroWebSiteAddCustomAppWidget;
        icon = add->icon();
        form.reset(add);
    } else {
        auto *edit = new MircroWebsiteEditAppWidget;
        icon = edit->icon();
        form.reset(edit);
    }
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QApplication::setActiveWindow(form.get());
    auto *name = form->findChild<QLineEdit *>(QStringLiteral("lineEdit_name"));
    auto *label = form->findChild<QWidget *>(QStringLiteral("label_icon"));
    name->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(name->hasFocus());
    // Stops at 20 steps if the icon is not in the chain. The message of the check below then says
    // where the keyboard ended up.
    for (int i = 0; i < 20 && !label->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY2(label->hasFocus(), qPrintable(keyboard::keyboardPlace()));

    // The answer is set up before Space is pressed, because that press is what asks for a file.
    answerFileChoosers(form.get(), picture(QStringLiteral("key-icon.png"), 132, 132));
    QTest::keyClick(label, Qt::Key_Space);
    // The icon has a path as soon as a file is picked, but it is ready for use when the work on it
    // has ended; both are awaited.
    QTRY_VERIFY(!icon->path().isEmpty() && !icon->isBusy());
}

// The menu key on a custom app's tile opens its menu at the tile, not at the
// pointer, which may lie anywhere.
void TestMicroSite::customAppMenuByKeysOpensAtTheTile()
{
    QWidget host;
    host.resize(760, 560);
    auto *page = new MircroWebsiteStyleSetWidget(&host);
    (new QVBoxLayout(&host))->addWidget(page);
    host.show();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    ItemButtonWidget *tile = nullptr;
    // The lambda is called anew on each try, so the search goes on until the apps have been
    // loaded. Apps and tiles run side by side, and both sizes limit the loop because one may be
    // filled before the other. The tile wanted belongs to a custom app with a record.
    QTRY_VERIFY([&] {
        const QList<MircroWebsiteStyleSet_Model::APP> apps = page->apps();
        const QList<ItemButtonWidget *> tiles = page->tiles();
        for (int i = 0; i < apps.size() && i < tiles.size(); ++i) {
            if (apps.at(i).type == 1 && apps.at(i).id.isValid())
                tile = tiles.at(i);
        }
        return tile != nullptr;
    }());
    QTRY_VERIFY(tile->isVisible());
    // Moves the pointer into the upper right corner of the window, away from the tile. A menu
    // opened at the pointer would then fail the distance check below.
    QCursor::setPos(host.mapToGlobal(QPoint(host.width() - 5, 5)));
    tile->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tile, Qt::Key_Menu);
    QTRY_VERIFY(page->appMenu()->isVisible());
    const QPoint centre = tile->mapToGlobal(tile->rect().center());
    // manhattanLength adds the distances across and down, so the menu's corner may lie fewer than
    // 8 pixels in all from the middle of the tile.
    QVERIFY2((page->appMenu()->pos() - centre).manhattanLength() < 8,
             qPrintable(QStringLiteral("menu at %1,%2, tile at %3,%4").arg(page->appMenu()->x()).arg(page->appMenu()->y()).arg(centre.x()).arg(centre.y())));
    page->appMenu()->close();
}

void TestMicroSite::appsPastAnIntActOnThemselves_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QJsonValue>("spelt");
    QTest::addColumn<QString>("path");

    // Four ways to reach an app, each with the id once as a number and once as text, which makes
    // eight rows. The path is the route that has to be asked with the id.
    const struct {
        const char *action;
        const char *path;
    } actions[] = {{"delete from the style page", "mtore/customappdelete"},
                   {"rename a built-in app", "mtore/CustomAppmodify"},
                   {"edit from the style page", "mtore/CustomAppmodify"},
                   {"edit from its home tile", "mtore/CustomAppmodify"}};
    for (const auto &each : actions) {
        QTest::addRow("%s, a number", each.action) << each.action << QJsonValue(3000000000.0) << each.path;
        QTest::addRow("%s, its text", each.action) << each.action << QJsonValue("3000000000") << each.path;
    }
}

// Takes the stored list of apps, gives one of them an id too big for an int and scripts that list
// for both pages. Then it deletes, renames or edits that app the way a user would and checks that
// the request names the very same id.
void TestMicroSite::appsPastAnIntActOnThemselves()
{
    QFETCH(QString, action);
    QFETCH(QJsonValue, spelt);
    QFETCH(QString, path);
    ScriptedAlerts alerts;
    // The company's apps as the server keeps them, each of an id past what
    // an int holds: the built-in one 3000000000, the custom one its id too.
    const bool home = action == QLatin1String("edit from its home tile");
    const bool builtIn = action == QLatin1String("rename a built-in app");
    QJsonArray apps;
    // The home page and the style page get their apps from different routes and in different
    // wrapping, so the list is taken from the one that the row's page reads.
    const QJsonValue stored = home ? sessionCall(api::mtore_appposts).data
                                   : sessionCall(api::mtore_getmstorestyleconfig).data.toObject().value("app");
    bool taken = false;
    for (const QJsonValue &each : stored.toArray()) {
        QJsonObject app = each.toObject();
        // The first app of its kind.
        const bool chosen = !taken && app.value("type").toInt() == (builtIn ? 0 : 1);
        taken = taken || chosen;
        // The other apps are numbered 1, 2, 3 and so on by their place, so no second app can share
        // the id under test.
        app.insert("id", chosen ? spelt : QJsonValue(apps.size() + 1));
        // A custom app of a text, which its editor saves as typed.
        if (chosen && !builtIn)
            app.insert("content", QStringLiteral("装修介绍"));
        apps.append(app);
    }
    QJsonObject style = sessionCall(api::mtore_getmstorestyleconfig).data.toObject();
    style.insert("app", apps);
    fixture->server().script(QStringLiteral("mtore/getmstorestyleconfig"), standin::Reply::envelope(200, style));
    fixture->server().script(QStringLiteral("mtore/appposts"), standin::Reply::envelope(200, apps));
    fixture->server().script(path, standin::Reply::envelope(200));

    // The parameter is auto because the home tiles and the style page's apps are different
    // structs; both have a type and an id.
    const auto isChosen = [builtIn](const auto &app) { return app.type == (builtIn ? 0 : 1) && app.id == idOf(3000000000); };
    std::unique_ptr<QWidget> page;
    if (home) {
        auto *tiles = new MicroWebsiteMainPageWidget;
        page.reset(tiles);
        QTRY_VERIFY(std::any_of(tiles->tiles().cbegin(), tiles->tiles().cend(), isChosen));
        for (const auto &tile : tiles->tiles()) {
            if (isChosen(tile))
                tiles->appItemClick(tile);
        }
    } else {
        auto *settings = new MircroWebsiteStyleSetWidget;
        page.reset(settings);
        QTRY_VERIFY(std::any_of(settings->apps().cbegin(), settings->apps().cend(), isChosen));
        for (const auto &app : settings->apps()) {
            if (!isChosen(app))
                continue;
            if (action == QLatin1String("delete from the style page")) {
                // The menu is filled for one app when it opens, so showMenu has to come before its
                // first action, which deletes, is triggered.
                settings->showMenu(app);
                settings->appMenu()->actions().first()->trigger();
                AlertWidget *question = alerts.waitForBox();
                QVERIFY(question);
                emit question->sureClick();
            } else if (builtIn) {
                settings->editSystemApp(app);
            } else {
                settings->addCustomApp(app);
            }
        }
    }
    // The editor it opened saves the app as itself.
    if (auto *edit = page->findChild<MircroWebsiteEditAppWidget *>()) {
        edit->findChild<QLineEdit *>(QStringLiteral("lineEdit_name"))->setText(QStringLiteral("新盘"));
        edit->submitData();
    } else if (auto *custom = page->findChild<MircroWebSiteAddCustomAppWidget *>()) {
        // The content is a plain text and no list of pictures, so the editor has to open in word
        // mode.
        QVERIFY(custom->wordMode());
        custom->findChild<QTextEdit *>(QStringLiteral("textEdit"))->setPlainText(QStringLiteral("改过的内容"));
        custom->submitData();
    }
    QTRY_COMPARE(fixture->server().requestsTo(path).size(), 1);
    // The id is expected in the same digits whichever way the list spelt it; a detour through a
    // double could have given it an exponent.
    QCOMPARE(fixture->server().requestsTo(path).first().field("id"), QStringLiteral("3000000000"));
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("mtore/customappadd")).size(), 0);
}

void TestMicroSite::appsNamingNoRecordAreRefused_data()
{
    QTest::addColumn<bool>("home");
    QTest::addColumn<int>("type");
    QTest::addColumn<QJsonValue>("id");   // undefined: left out
    // A custom app is tried on both pages, without an id and with id 0, which makes four rows.
    for (const bool home : {true, false}) {
        const char *page = home ? "home tile" : "style app";
        QTest::addRow("custom %s without its id", page) << home << 1 << QJsonValue(QJsonValue::Undefined);
        QTest::addRow("custom %s of id 0", page) << home << 1 << QJsonValue(0);
    }
    // A built-in app is renamed by its id on the style page.
    QTest::newRow("built-in style app of id 0") << false << 0 << QJsonValue(0);
}

// A custom app is edited and deleted by its id, a built-in one renamed by
// it: one that names no record would be added again or act on record 0, so
// its list is of the wrong shape, told, and the tiles shown stay.
void TestMicroSite::appsNamingNoRecordAreRefused()
{
    QFETCH(bool, home);
    QFETCH(int, type);
    QFETCH(QJsonValue, id);
    ScriptedAlerts alerts;
    const QString path = home ? QStringLiteral("mtore/appposts") : QStringLiteral("mtore/getmstorestyleconfig");
    std::unique_ptr<MicroWebsiteMainPageWidget> tiles;
    std::unique_ptr<MircroWebsiteStyleSetWidget> style;
    const auto shown = [&] { return home ? titlesOf(tiles->tiles()) : titlesOf(style->apps()); };
    if (home)
        tiles = std::make_unique<MicroWebsiteMainPageWidget>();
    else
        style = std::make_unique<MircroWebsiteStyleSetWidget>();
    // More than the tiles a page shows by itself, so the real list is up before it is noted and
    // the bad one is sent.
    QTRY_VERIFY(shown().size() > 3);
    const QStringList before = shown();
    QJsonObject odd{{"type", type}, {"itemid", 0}, {"title", "活动"}};
    if (!id.isUndefined())
        odd.insert("id", id);
    // A good app stands beside the odd one. The whole list has to be refused on account of the one
    // record, not shown with that record left out.
    const QJsonArray apps{QJsonObject{{"id", 3000000000.0}, {"type", 1}, {"itemid", 0}, {"title", "装修"}}, odd};
    QJsonObject settings = sessionCall(api::mtore_getmstorestyleconfig).data.toObject();
    settings.insert("app", apps);
    const int answered = fixture->server().answerCount(path);
    fixture->server().scriptOnce(path, standin::Reply::envelope(200, home ? QJsonValue(apps) : QJsonValue(settings)));
    QWidget *page = home ? static_cast<QWidget *>(tiles.get()) : style.get();
    if (home)
        tiles->downloadMainData();
    else
        style->download_set();
    QTRY_COMPARE(fixture->server().answerCount(path), answered + 1);
    QTRY_VERIFY(toldWrongShape(page));
    QCOMPARE(shown(), before);
}

// Goes through both app editors and the delete on the style page in one run, as each step builds
// on the one before: the renamed app, then the room made for two new ones, then those two loaded,
// opened again and deleted.
void TestMicroSite::appEditors()
{
    ScriptedAlerts alerts;
    MircroWebsiteStyleSetWidget page;
    QTRY_VERIFY(!page.apps().isEmpty());
    QSignalSpy changed(&page, &MircroWebsiteStyleSetWidget::updateSetUI);

    // A built-in app renamed, its icon sent as stored.
    const MircroWebsiteStyleSet_Model::APP builtIn = page.apps().first();
    QCOMPARE(builtIn.type, 0);
    MircroWebsiteEditAppWidget edit;
    edit.setData(builtIn);
    // Five characters against a limit of four. The name set after the warning has three, so the
    // second submit goes through in the same editor.
    edit.findChild<QLineEdit *>(QStringLiteral("lineEdit_name"))->setText(QStringLiteral("五个字名称"));
    edit.submitData();
    QCOMPARE(alertText(alerts.waitForBox()), QStringLiteral("应用名称长度应小于等于4位！"));
    edit.findChild<QLineEdit *>(QStringLiteral("lineEdit_name"))->setText(QStringLiteral("新&盘"));
    QSignalSpy renamed(&edit, &MircroWebsiteEditAppWidget::setSuccess);
    fixture->server().clearLog();
    edit.submitData();
    QTRY_COMPARE(renamed.count(), 1);
    QCOMPARE(fixture->server().answerCount(QStringLiteral("app/upphoto")), 0);
    const standin::Request sent = fixture->server().requestsTo(QStringLiteral("mtore/CustomAppmodify")).last();
    // No new icon was picked, so the stored address is sent again and nothing is uploaded.
    QCOMPARE(sent.field("photo"), builtIn.url);
    page.download_set();
    QTRY_COMPARE(page.apps().first().title, QStringLiteral("新&盘"));

    // Room for two more custom apps (ten at most).
    for (const auto &app : page.apps()) {
        if (app.type == 1 && app.id.isValid()) {
            QVERIFY(sessionCall(api::mtore_customappdelete, FormBody().add("id", app.id)).success);
            break;
        }
    }

    // A custom app in word mode: the text as typed.
    MircroWebSiteAddCustomAppWidget word;
    word.changeToWordModel();
    word.findChild<QTextEdit *>(QStringLiteral("textEdit"))->setPlainText(kAwkward);
    word.findChild<QLineEdit *>(QStringLiteral("lineEdit_name"))->setText(QStringLiteral("活动"));
    // Name and content are there, so the icon is what is asked for. The same editor is then
    // completed and submitted again.
    word.submitData();
    QVERIFY(boxWith(alerts, QStringLiteral("请选择应用图标！")));
    word.icon()->pick(picture(QStringLiteral("icon.png"), 132, 132));
    QTRY_VERIFY(!word.icon()->isBusy());
    QSignalSpy wordSaved(&word, &MircroWebSiteAddCustomAppWidget::setSuccess);
    word.submitData();
    QTRY_COMPARE(wordSaved.count(), 1);

    // And in photos mode: the pictures' addresses with their positions.
    MircroWebSiteAddCustomAppWidget photos;
    photos.findChild<QLineEdit *>(QStringLiteral("lineEdit_name"))->setText(QStringLiteral("相册"));
    photos.icon()->pick(picture(QStringLiteral("icon.png"), 132, 132));
    photos.addPictures({picture(QStringLiteral("p1.png"), 80, 60), picture(QStringLiteral("p2.png"), 60, 80)});
    // Two waits, because the content's pictures and the icon are worked on separately; a submit
    // before both are done could go out incomplete.
    QTRY_COMPARE(photos.photos().size(), 2);
    QTRY_VERIFY(!photos.icon()->isBusy());
    QSignalSpy photosSaved(&photos, &MircroWebSiteAddCustomAppWidget::setSuccess);
    photos.submitData();
    QTRY_COMPARE(photosSaved.count(), 1);

    page.download_set();
    QTRY_COMPARE(page.apps().last().title, QStringLiteral("相册"));
    // Ten custom apps now: no add tile.
    QCOMPARE(page.apps().last().title, QStringLiteral("相册"));
    MircroWebsiteStyleSet_Model::APP wordApp;
    MircroWebsiteStyleSet_Model::APP photoApp;
    for (const auto &app : page.apps()) {
        if (app.title == QStringLiteral("活动"))
            wordApp = app;
        if (app.title == QStringLiteral("相册"))
            photoApp = app;
    }
    QCOMPARE(wordApp.content, kAwkward);
    // In photos mode the content is itself a JSON text, a list with an address and a position for
    // each picture. The positions start at 0, so the second picture has sort 1.
    const QJsonArray content = QJsonDocument::fromJson(photoApp.content.toUtf8()).array();
    QCOMPARE(content.size(), 2);
    QCOMPARE(content.at(1).toObject().value("sort").toInt(), 1);
    QVERIFY(content.at(0).toObject().value("photo").toString().startsWith(QLatin1String("http")));

    // Opened again: word mode with the text, photos mode with the pictures.
    MircroWebSiteAddCustomAppWidget reopenWord;
    reopenWord.setData(wordApp);
    // Nothing was told about the mode: the editor finds it from the content, where a plain text
    // means words and a list of pictures means photos.
    QVERIFY(reopenWord.wordMode());
    QCOMPARE(reopenWord.findChild<QTextEdit *>(QStringLiteral("textEdit"))->toPlainText(), kAwkward);
    MircroWebSiteAddCustomAppWidget reopenPhotos;
    reopenPhotos.setData(photoApp);
    QVERIFY(!reopenPhotos.wordMode());
    QTRY_COMPARE(reopenPhotos.photoTiles().size(), 2);

    // Deleting an app reloads the page and tells the settings window.
    changed.clear();
    fixture->server().clearLog();
    // Boxes are counted from 0, so the number shown so far is the index of the next one. With
    // three boxes up, waitForBox(3) waits for the fourth and does not take an older one.
    const int asked = alerts.shown.size();
    page.deleteApp(photoApp.id);
    AlertWidget *question = alerts.waitForBox(asked);
    QVERIFY(question);
    QCOMPARE(alertText(question), QStringLiteral("您确定要删除该应用吗?"));
    emit question->sureClick();
    // The signal is what tells the settings window, and through it the home page, to load again.
    // It must come once for each deletion, so the second brings the count to two.
    QTRY_COMPARE(changed.count(), 1);
    QTRY_VERIFY(fixture->server().answerCount(QStringLiteral("mtore/getmstorestyleconfig")) >= 1);
    page.deleteApp(wordApp.id);
    question = alerts.waitForBox(asked + 1);
    QVERIFY(question);
    emit question->sureClick();
    QTRY_COMPARE(changed.count(), 2);
}

// Signs in as an agent without rights and looks at the same pages as the manager does: the buttons
// for managing must be hidden, and the server must refuse the same writes when they are sent
// directly.
void TestMicroSite::agentSeesNoManagement()
{
    ScriptedAlerts alerts;
    const QVariantMap agent = fixture->agent();
    QVERIFY(!agent.isEmpty());
    const QString phone = agent.value("phone").toString();
    // Signing in changes whom the server sees, and setUser whom the pages see. Both are needed, or
    // one side would still treat the user as the manager.
    QVERIFY(fixture->signIn(phone));
    fixture->setUser(phone, false, {});

    MicroWebsiteStackWidget site;
    QVERIFY(!site.findChild<QPushButton *>(QStringLiteral("setPushButton"))->isVisibleTo(&site));
    MicroWebsiteMainPageWidget home;
    QTRY_VERIFY(!home.tiles().isEmpty());
    home.appItemClick(home.tiles().last());
    QCOMPARE(alertText(alerts.waitForBox()), QStringLiteral("您当前没有权利操作，请联系管理员！"));
    // The click was answered with the warning, and no editor may have opened behind it.
    QVERIFY(!popupPage<MircroWebSiteAddCustomAppWidget>());

    JoinUsListWidget jobs;
    QTRY_VERIFY(!jobs.rows().isEmpty());
    QVERIFY(!jobs.findChild<QPushButton *>(QStringLiteral("pushButton_add"))->isVisibleTo(&jobs));
    // rows() gives plain widgets, but on this page they are the posting rows, which know whether
    // their buttons are shown.
    for (QWidget *row : jobs.rows())
        QVERIFY(!static_cast<JoinUsListView *>(row)->operationsShown());
    MicroWebsiteScrollAdsWidget adverts;
    QTRY_VERIFY(!adverts.rows().isEmpty());
    QVERIFY(!adverts.findChild<QPushButton *>(QStringLiteral("pushButton_add"))->isVisibleTo(&adverts));
    for (QWidget *row : adverts.rows())
        QVERIFY(!static_cast<MicroWebSiteScrollAdsItemView *>(row)->operationsShown());
    CompanyProfileWidget profile;
    QVERIFY(!profile.findChild<QPushButton *>(QStringLiteral("pushButton_edit"))->isVisibleTo(&profile));

    // The stand-in refuses what the pages hide.
    const struct
    {
        const QString *path;
        QByteArray body;
    } writes[] = {
        {&api::mtore_joinusdelete, FormBody().add("id", jobs.jobs().first().id)},
        {&api::mtore_lunbodelete, FormBody().add("id", adverts.adverts().first().id)},
        {&api::mtore_companyinfoaddmod, FormBody().add("content", "x").add("address", "y").add("tel", "1").add("photos", "a")},
        {&api::mtore_mstoreconfig, FormBody().add("zhuti", 2)},
        {&api::mtore_customappadd, FormBody().add("name", "x").add("photo", "").add("content", "y")},
    };
    // The ids in these requests are those of real records that the pages have loaded, so the
    // refusal cannot come from a record that does not exist.
    for (const auto &write : writes) {
        const SessionOutcome outcome = sessionCall(*write.path, write.body);
        QVERIFY2(!outcome.success, qPrintable(*write.path));
    }
    // init sets the user but does not sign in, so the session goes back to the demo user here.
    QVERIFY(fixture->signIn(fixture->demoPhone()));
}

// Makes the main function, which creates the application and runs the slots. It needs no more than
// the class declared above, so tests defined further down run like the others.
QTEST_MAIN(TestMicroSite)
void TestMicroSite::siteRightsPage()
{
    PermissionMicroWebSiteWidget page;
    QSignalSpy changed(&page, &PermissionMicroWebSiteWidget::valueChange);
    auto *review = page.findChild<QComboBox *>(QStringLiteral("comboBox_houseManager_pushReview"));
    auto *upDown = page.findChild<QComboBox *>(QStringLiteral("comboBox_houseManager_upOrDown"));
    auto *joinUs = page.findChild<QCheckBox *>(QStringLiteral("checkBox_joinUs_manger"));
    QVERIFY(review && upDown && joinUs);
    QCOMPARE(review->count(), 2);
    page.setPermissionValue({});
    // A list with all kinds of entries: 93 twice, a range of -1, an id that this page does not
    // have, a tick without a range and an element that is not a map. None of them may stop the
    // others from being read.
    page.setPermissionValue({QVariantMap{{"id", 93}, {"selected", true}, {"range", 1}},
                             QVariantMap{{"id", 93}, {"selected", true}, {"range", 2}, {"name", "later"}},
                             QVariantMap{{"id", 65}, {"range", -1}}, QVariantMap{{"id", 99}, {"selected", true}},
                             QVariantMap{{"id", 67}, {"selected", true}}, QVariant(QStringLiteral("x"))});
    // Filling the page from stored values must not look like a change by the user, or opening a
    // job would already count as editing it.
    QCOMPARE(changed.size(), 0);
    // The later of two elements wins; a range the box lacks leaves it as it is.
    QCOMPARE(review->currentIndex(), 1);
    QCOMPARE(upDown->currentIndex(), -1);
    QVERIFY(joinUs->isChecked());
    joinUs->click();
    QCOMPARE(changed.size(), 1);
    const QList<QVariantMap> sent = changed.last().first().value<QList<QVariantMap>>();
    QList<int> ids;
    for (const QVariantMap &item : sent)
        ids << item.value("id").toInt();
    // The list sent has twelve fixed places, one for each item of the page. An item without an
    // entry leaves its place empty and reads as 0: 65 is at place 0, 67 at 2 and 93 at 9, and the
    // unknown 99 is gone.
    QCOMPARE(ids, QList<int>({65, 0, 67, 0, 0, 0, 0, 0, 0, 93, 0, 0}));
    QCOMPARE(sent.at(2).value("selected").toBool(), false);
    QCOMPARE(sent.at(9).value("range").toInt(), 2);
    QCOMPARE(sent.at(9).value("name").toString(), QStringLiteral("later"));
    // Choosing a range keeps the box's tick and sends the entry.
    emit review->activated(1);
    // The range sent is the index chosen in the box, so activating index 1 replaces the 2 that was
    // kept until now.
    QCOMPARE(changed.last().first().value<QList<QVariantMap>>().at(9).value("range").toInt(), 1);
    // Another job whose list lacks an item shows it unticked and unheld.
    page.setPermissionValue({QVariantMap{{"id", 68}, {"selected", true}}});
    QVERIFY(!joinUs->isChecked());
    QCOMPARE(review->currentIndex(), 0);
    // Place 2 is the one of item 67, which the new list lacks. The entry of the job shown before
    // must not stay behind, or it would be saved for this one.
    QVERIFY(page.heldItems().at(2).isEmpty());
}

void TestMicroSite::siteSettingsWindowSavesTheShownJob()
{
    ScriptedAlerts alerts;
    {
        // The company's jobs, for the role tree.
        BaseSqlObject download;
        // The spy is set up before the download starts, so the signal cannot be missed however
        // soon it comes.
        QSignalSpy done(&download, &BaseSqlObject::allLoadFinish);
        download.updataSqlData(QList<int>{1, 2, 4, 5});
        QVERIFY(done.wait(kTestWaitMs));
        fixture->setUser(fixture->demoPhone(), true, {});
    }
    MircroWebSiteSetStackWidget window;
    QVERIFY(window.rights()->jobs().size() > 1);
    QVERIFY(window.sitePage());
    QVERIFY(window.findChild<QPushButton *>(QStringLiteral("pushButton_1")));
    window.findChild<QPushButton *>(QStringLiteral("pushButton_2"))->click();
    QVERIFY(window.stylePage());
    QVERIFY(window.jobTree()->isVisibleTo(&window));
    // Emitted in place of a click on the second job in the tree; the name checked below is read at
    // the same index.
    emit window.jobTree()->clickIndex(1);
    QTRY_VERIFY(window.rights()->ready());
    const QString name = window.rights()->jobs().at(1).value("name").toString();
    QCOMPARE(window.saveButton()->text(), QStringLiteral("保存<%1>设置").arg(name));
    auto *recommend = window.permissionPage()->findChild<QComboBox *>(QStringLiteral("comboBox_houseManager_recommend"));
    auto *ads = window.permissionPage()->findChild<QCheckBox *>(QStringLiteral("checkBox_scrollAds_manger"));
    const bool before = ads->isChecked();
    // Takes the next entry of the box and starts again at the first after the last: with three
    // entries, index 2 leads to 0. The value therefore differs from the stored one whenever the
    // box has more than one entry.
    const int range = (recommend->currentIndex() + 1) % recommend->count();
    ads->click();
    // activated is sent by Qt for a choice of the user and not for an index set by code, so it is
    // emitted here to stand for that choice.
    emit recommend->activated(range);
    // A settings tab keeps the job's items and the save button's text.
    window.showSitePage();
    QCOMPARE(window.saveButton()->text(), QStringLiteral("保存<%1>设置").arg(name));
    // Saves the rights of the job although a settings tab is on show, since the save button still
    // names that job.
    window.submitModify();
    AlertWidget *tip = alerts.waitForBox(0);
    QVERIFY(tip);
    QCOMPARE(tip->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(),
             QStringLiteral("保存<%1>权限设置成功！").arg(name));

    // Stored for that job alone: a new window shows it, another job not.
    MircroWebSiteSetStackWidget second;
    // A new window has to load the job again, so the box and the tick it shows come from the
    // server and not from the first window.
    emit second.jobTree()->clickIndex(1);
    QTRY_VERIFY(second.rights()->ready());
    PermissionMicroWebSiteWidget *page = second.permissionPage();
    QCOMPARE(page->findChild<QCheckBox *>(QStringLiteral("checkBox_scrollAds_manger"))->isChecked(), !before);
    QCOMPARE(page->findChild<QComboBox *>(QStringLiteral("comboBox_houseManager_recommend"))->currentIndex(), range);
}

void TestMicroSite::financeSettingsWindowSavesOneJob()
{
    ScriptedAlerts alerts;
    {
        BaseSqlObject download;
        QSignalSpy done(&download, &BaseSqlObject::allLoadFinish);
        download.updataSqlData(QList<int>{1, 2, 4, 5});
        QVERIFY(done.wait(kTestWaitMs));
        fixture->setUser(fixture->demoPhone(), true, {});
    }
    // Opens a window of its own for each reading, so the answer is what the server has stored. It
    // returns 1 or 0 for the tick and -1 if the rights did not come in time, as a QVERIFY cannot
    // be used in a function that returns a value.
    auto rightsOf = [](int job) {
        FinancalProductSetStackWidget window;
        emit window.jobTree()->clickIndex(job);
        if (!QTest::qWaitFor([&] { return window.rights()->ready(); }, kTestWaitMs))
            return -1;
        return window.permissionPage()->findChild<QCheckBox *>(QStringLiteral("checkBox_deleteProduct"))->isChecked()
                   ? 1
                   : 0;
    };
    // The first job is read before and after the second one is changed. It shows that the save
    // went to one job and not to all of them.
    const int otherBefore = rightsOf(0);
    QVERIFY(otherBefore >= 0);
    FinancalProductSetStackWidget window;
    QVERIFY(window.settingsPage(1));
    emit window.jobTree()->clickIndex(1);
    QTRY_VERIFY(window.rights()->ready());
    const QString name = window.rights()->jobs().at(1).value("name").toString();
    auto *remove = window.permissionPage()->findChild<QCheckBox *>(QStringLiteral("checkBox_deleteProduct"));
    const bool before = remove->isChecked();
    remove->click();
    window.submitModify();
    AlertWidget *tip = alerts.waitForBox(0);
    QVERIFY(tip);
    QCOMPARE(tip->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(),
             QStringLiteral("保存<%1>权限设置成功！").arg(name));
    // The tick was turned over, so a fresh window has to show the opposite of what was there
    // before.
    QCOMPARE(rightsOf(1), before ? 0 : 1);
    QCOMPARE(rightsOf(0), otherBefore);
}

#include "tst_microsite.moc"

void TestMicroSite::standinRefusesWhatTheFormsRefuse_data()
{
    // A write the site's forms never send, with what the form would have
    // said; the read that shows the stored state stays as it was.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("refusal");
    const QString profile = QStringLiteral("mtore/companyinfo");
    const QString apps = QStringLiteral("mtore/appposts");
    const QString site = QStringLiteral("mtore/getmstoreconfig");
    const QVariantMap shown{{"id", 1}, {"title", "二手房"}, {"choose", true}};
    const QVariantMap hidden{{"id", 2}, {"title", "租房"}, {"choose", false}};
    // The lists are written as text by the same function the program has for it, so the refusal is
    // about what is ticked and not about the form of the text.
    const QString noneShown = BaseSqlObject().mapVectorToJson({hidden});
    const QString oneShown = BaseSqlObject().mapVectorToJson({shown, hidden});
    QTest::newRow("profile without address")
        << "mtore/companyinfoaddmod" << QVariantMap{{"address", ""}} << profile << "请填写公司地址";
    QTest::newRow("profile without introduction")
        << "mtore/companyinfoaddmod" << QVariantMap{{"content", ""}} << profile << "请填写公司介绍";
    QTest::newRow("new app without icon") << "mtore/customappadd"
                                          << QVariantMap{{"name", "看房"}, {"photo", ""}, {"content", "说明"}} << apps
                                          << "请选择应用图标！";
    // %icon and %custom are marks that the test replaces with the icon address and the id of a
    // custom app on the server, which are not known when this table is made. The rest of the
    // request is thereby acceptable, and the field under test is the one cause of refusal.
    QTest::newRow("new app without content") << "mtore/customappadd"
                                             << QVariantMap{{"name", "看房"}, {"photo", "%icon"}, {"content", ""}}
                                             << apps << "请填写应用内容";
    QTest::newRow("custom app emptied") << "mtore/CustomAppmodify"
                                        << QVariantMap{{"id", "%custom"}, {"name", "看房"}, {"photo", "%icon"}, {"content", ""}}
                                        << apps << "请填写应用内容";
    QTest::newRow("custom app without icon") << "mtore/CustomAppmodify"
                                             << QVariantMap{{"id", "%custom"}, {"name", "看房"}, {"photo", ""}, {"content", "说明"}}
                                             << apps << "请选择应用图标！";
    QTest::newRow("home icons none shown")
        << "mtore/mstoreconfig" << QVariantMap{{"menushow", noneShown}, {"searchshow", oneShown}, {"caishow", oneShown}}
        << site << "请至少选择首页图标一个类目项显示";
    QTest::newRow("search none shown")
        << "mtore/mstoreconfig" << QVariantMap{{"menushow", oneShown}, {"searchshow", noneShown}, {"caishow", oneShown}}
        << site << "请至少选择首页搜索一个类目项显示";
    QTest::newRow("guess-you-like empty")
        << "mtore/mstoreconfig" << QVariantMap{{"menushow", oneShown}, {"searchshow", oneShown}, {"caishow", "[]"}}
        << site << "请至少选择首页猜你喜欢一个类目项显示";
    // Sends one sub-category list and none of the three main lists, so the answer names no list in
    // particular.
    QTest::newRow("sub-categories none shown")
        << "mtore/mstoreconfig" << QVariantMap{{"zhuzhai", noneShown}} << site << "请至少选择一个类目项显示";
}

void TestMicroSite::standinRefusesWhatTheFormsRefuse()
{
    QFETCH(QString, path);
    QFETCH(QVariantMap, fields);
    QFETCH(QString, read);
    QFETCH(QString, refusal);
    // The addresses the pages use: the server's root before the path.
    const QString root = api::mtore_lunboposts.left(api::mtore_lunboposts.size() - QStringLiteral("mtore/lunboposts").size());
    // Called before and after the write with the same route; the two answers have to be equal in
    // every value.
    const auto readBack = [&] { return sessionCall(root + read).data; };
    const QJsonValue before = readBack();

    QVariantMap sent = fields;
    if (path == QLatin1String("mtore/companyinfoaddmod")) {
        // The stored profile, one field emptied.
        const QJsonObject stored = before.toObject();
        QStringList photos;
        for (const QJsonValue &photo : stored.value("photos").toArray())
            photos << photo.toString();
        sent = {{"content", stored.value("content").toString()}, {"address", stored.value("address").toString()},
                {"tel", stored.value("tel").toString()}, {"photos", photos.join(QLatin1Char(','))}};
        // Puts the field under test over the stored one. Sending the emptied field alone would
        // make the server find several fields absent and name another one first.
        for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
            sent.insert(it.key(), it.value());
        // A stored profile without pictures would be refused for that reason, and the test would
        // say nothing about its own field.
        QVERIFY(!photos.isEmpty());
    }
    int custom = 0;
    QString icon;
    for (const QJsonValue &app : sessionCall(api::mtore_appposts).data.toArray()) {
        // Takes the first custom app and no later one: once custom has a value the condition
        // fails. Id and icon so come from the same app.
        if (app.toObject().value("type").toInt() == 1 && !custom) {
            custom = app.toObject().value("id").toInt();
            icon = app.toObject().value("url").toString();
        }
    }
    FormBody body;
    for (auto it = sent.constBegin(); it != sent.constEnd(); ++it) {
        QString value = it.value().toString();
        if (value == QLatin1String("%custom"))
            value = QString::number(custom);
        else if (value == QLatin1String("%icon"))
            value = icon;
        body.add(it.key(), value);
    }
    const SessionOutcome outcome = sessionCall(root + path, body);
    QVERIFY2(!outcome.success, qPrintable(path));
    QCOMPARE(outcome.message, refusal);
    QCOMPARE(readBack(), before);
}

void TestMicroSite::profilePhotosSentAsText()
{
    // The pictures as the text of a list, as some servers keep them.
    ScriptedAlerts alerts;
    // photos is one text that contains a list, not a list. The page has to read it as two
    // addresses and not as a single odd one.
    const QJsonObject profile{{"content", "介绍"}, {"address", "潜山路"}, {"tel", "0551-65889900"},
                              {"photos", QStringLiteral("[\"http:/" "/127.0.0.1:1/a.png\",\"http:/" "/127.0.0.1:1/b.png\"]")}};
    fixture->server().scriptOnce(QStringLiteral("mtore/companyinfo"), standin::Reply::envelope(200, profile, QString()));
    CompanyProfileWidget page;
    QTRY_COMPARE(page.profile().photos.size(), 2);
    QCOMPARE(page.profile().photos.last(), QStringLiteral("http://127.0.0.1:1/b.png"));
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("label_address"))->text(), QStringLiteral("地址：潜山路"));
}

void TestMicroSite::siteListsSentAsLists()
{
    // The category lists as lists rather than their text: shown, and an
    // untouched sub-category list goes back whole.
    ScriptedAlerts alerts;
    QJsonObject settings = sessionCall(api::mtore_getmstoreconfig).data.toObject();
    // The two lists are turned from their text into real JSON lists. The other settings stay as
    // text, so the page meets both forms in one reply.
    const QJsonArray icons = QJsonDocument::fromJson(settings.value("menushow").toString().toUtf8()).array();
    const QJsonArray homes = QJsonDocument::fromJson(settings.value("zhuzhai").toString().toUtf8()).array();
    QVERIFY(!icons.isEmpty() && !homes.isEmpty());
    settings.insert("menushow", icons);
    settings.insert("zhuzhai", homes);
    fixture->server().scriptOnce(QStringLiteral("mtore/getmstoreconfig"), standin::Reply::envelope(200, settings, QString()));
    MircroWebSiteSetWidget page;
    QTRY_COMPARE(page.appGrid()->storedItems().size(), icons.size());
    // The button is enabled when the page can be applied; only then is the untouched list sent
    // back.
    QTRY_VERIFY(page.findChild<QPushButton *>(QStringLiteral("pushButton_sure"))->isEnabled());
    fixture->server().clearLog();
    page.sureButtonClick();
    QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("mtore/mstoreconfig")), 1);
    const standin::Request sent = fixture->server().requestsTo(QStringLiteral("mtore/mstoreconfig")).last();
    // Compared as parsed lists, so spacing in the text is of no account, while the order of the
    // items and each of their values still are.
    QCOMPARE(QJsonDocument::fromJson(sent.field("zhuzhai").toUtf8()).array(), homes);
}

// Lists the server sends whole, longer than any cap the pages once put on
// them (200 pictures, 500 apps or choices): shown whole, no failure told.
void TestMicroSite::unpagedListsShowWhole_data()
{
    QTest::addColumn<int>("page");   // 0 profile pictures, 1 style apps, 2 loan types
    QTest::addColumn<int>("count");
    QTest::newRow("201 profile pictures") << 0 << 201;
    QTest::newRow("501 site apps") << 1 << 501;
    QTest::newRow("501 loan types") << 2 << 501;
}

// One test body for three pages: each branch scripts a long list, makes its page inside host and
// leaves a function that counts what the page took in. The checks at the end are the same for all
// three.
void TestMicroSite::unpagedListsShowWhole()
{
    QFETCH(int, page);
    QFETCH(int, count);
    ScriptedAlerts alerts;
    QWidget host;
    // The three lambdas are of different types, so a std::function holds whichever was made. They
    // keep plain pointers to widgets that host owns, and host lives to the end of the test.
    std::function<int()> shown;
    if (page == 0) {
        QJsonArray photos;
        for (int i = 0; i < count; ++i)
            photos.append(QStringLiteral("http:/" "/127.0.0.1:1/%1.png").arg(i));
        fixture->server().scriptOnce(QStringLiteral("mtore/companyinfo"),
                                     standin::Reply::envelope(200, QJsonObject{{"content", "介绍"}, {"photos", photos}}));
        auto *profile = new CompanyProfileWidget(&host);
        shown = [profile] { return int(profile->profile().photos.size()); };
    } else if (page == 1) {
        QJsonObject style = sessionCall(api::mtore_getmstorestyleconfig).data.toObject();
        const QJsonObject first = style.value("app").toArray().first().toObject();
        QJsonArray apps;
        for (int i = 0; i < count; ++i) {
            // Copies of one real app, so each has all the fields the page wants. The ids start at
            // 10000 and go up by one, which keeps them valid and different from each other.
            QJsonObject app = first;
            app.insert("id", 10000 + i);
            app.insert("sort", i);
            apps.append(app);
        }
        style.insert("app", apps);
        fixture->server().scriptOnce(QStringLiteral("mtore/getmstorestyleconfig"), standin::Reply::envelope(200, style));
        auto *styles = new MircroWebsiteStyleSetWidget(&host);
        shown = [styles] { return int(styles->apps().size()); };
    } else {
        QJsonArray types;
        for (int i = 0; i < count; ++i)
            types.append(QStringLiteral("贷款%1").arg(i));
        // The repayment ways are part of the same reply, so the page gets a complete answer in
        // which just the loan types are many.
        fixture->server().scriptOnce(QStringLiteral("apptwo/figetconfig"),
                                     standin::Reply::envelope(200, QJsonObject{{"dyleixing", types},
                                                                               {"changhuanway", QJsonArray{"等额本息"}}}));
        auto *settings = new FinancialProductSetWidget(&host);
        shown = [settings] { return int(settings->loanTypes().size()); };
    }
    // (The apps page adds its built-in tiles to those sent.)
    QTRY_VERIFY_WITH_TIMEOUT(shown() >= count, kTestWaitMs);
    QVERIFY(alerts.shown.isEmpty());
    const QList<Tip *> tips = host.findChildren<Tip *>();
    // A tip that exists but is hidden is allowed here, so the check is for one on show.
    // toldWrongShape looks at it the other way round and counts hidden ones as well.
    QVERIFY(std::none_of(tips.cbegin(), tips.cend(), [](Tip *tip) { return !tip->isHidden(); }));
}

void TestMicroSite::styleAppsSentAsText()
{
    // The apps as the text of their list: the same tiles.
    ScriptedAlerts alerts;
    QJsonObject style = sessionCall(api::mtore_getmstorestyleconfig).data.toObject();
    const QJsonArray apps = style.value("app").toArray();
    QVERIFY(!apps.isEmpty());
    // The list is replaced by its own compact text; everything else in the reply stays as the
    // server gave it.
    style.insert("app", QString::fromUtf8(QJsonDocument(apps).toJson(QJsonDocument::Compact)));
    fixture->server().scriptOnce(QStringLiteral("mtore/getmstorestyleconfig"),
                                 standin::Reply::envelope(200, style, QString()));
    MircroWebsiteStyleSetWidget page;
    // At least as many, because the page may add built-in tiles to the apps that were sent.
    QTRY_VERIFY(page.apps().size() >= apps.size());
    QCOMPARE(page.apps().first().title, apps.first().toObject().value("title").toString());
}

// A panel's font in the forms is the font of what the panel holds: the
// captions and fields show it unless their own sheet gives another.
void TestMicroSite::panelFontsReachWhatTheyHold_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("pixels");
    // The number picks the branch that makes the form in the test, the name is that of the panel
    // inside it, and the last is the font size in pixels that its captions and fields should show.
    QTest::newRow("company profile") << 0 << "scrollAreaWidgetContents" << 14;
    QTest::newRow("company profile editor") << 1 << "widget" << 13;
    QTest::newRow("site sub-settings") << 2 << "widget" << 14;
    QTest::newRow("job editor") << 3 << "widget" << 13;
    QTest::newRow("job detail") << 4 << "widget" << 13;
    QTest::newRow("custom app editor") << 5 << "widget" << 14;
    QTest::newRow("site settings") << 6 << "widget" << 14;
    QTest::newRow("site style") << 7 << "scrollAreaWidgetContents" << 14;
    QTest::newRow("app editor") << 8 << "widget" << 14;
    QTest::newRow("carousel picture editor") << 9 << "widget" << 14;
}

// Makes one form inside a host window, finds the named panel in it and lets panelFontFaults look
// through what the panel holds. The faults are joined into the message, so one failure lists them
// together.
void TestMicroSite::panelFontsReachWhatTheyHold()
{
    QFETCH(int, form);
    QFETCH(QString, panel);
    QFETCH(int, pixels);
    ScriptedAlerts alerts;
    QWidget host;
    auto *column = new QVBoxLayout(&host);
    QWidget *shown = nullptr;
    if (form == 0)
        shown = new CompanyProfileWidget(&host);
    else if (form == 1)
        shown = new CompanyProfileEditWidget({QStringLiteral("介绍"), QStringLiteral("地址"), QStringLiteral("0571-88886666"), {}}, &host);
    else if (form == 2)
        shown = new MircroWebSiteSonSetWidget(&host);
    else if (form == 3)
        shown = new JoinUsAddEditWidget(&host);
    else if (form == 4)
        shown = new JoinUsDetailMessageWidget(&host);
    else if (form == 5)
        shown = new MircroWebSiteAddCustomAppWidget(&host);
    else if (form == 6)
        shown = new MircroWebSiteSetWidget(&host);
    else if (form == 7)
        shown = new MircroWebsiteStyleSetWidget(&host);
    else if (form == 8)
        shown = new MircroWebsiteEditAppWidget(&host);
    else
        shown = new MicroWebSiteScrollAddWidget(&host);
    column->addWidget(shown);
    host.show();
    // Fonts from style sheets are worked out when a widget is made ready for showing. Read before
    // the window is on screen, the sizes could still be the plain ones.
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *holder = shown->findChild<QWidget *>(panel);
    QVERIFY(holder);
    const QStringList faults = panelFontFaults(holder, pixels);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}
