#include "TurnAfterFail.h"
#include "DemoStandin.h"
#include "ActAfterStep.h"
#include "HostileReplies.h"
#include "OddNumbers.h"
#include "SpelledReplies.h"
#include "AnotherRecord.h"
#include "TotalsPastAnInt.h"
#include "NewHouseFixture.h"
#include "SaveAfterLoad.h"
#include "JobRightsSave.h"
#include "newhouse/NewHouseSetWidget.h"
#include "newhouse/sales/NewHouseBuildingMarks.h"
#include "widgets/rights/PermissionNewHouseProductWidget.h"

#include "../widgets/ScriptedAlerts.h"
#include "newhouse/AddNewHouseProductWidget.h"
#include "newhouse/NewHouseApp.h"
#include "newhouse/album/NewHouseAlbumHuTypeAddWidget.h"
#include "newhouse/NewHouseProductDetail.h"
#include "newhouse/NewHouseProductListWidget.h"
#include "newhouse/NewHouseSetWidget.h"
#include "newhouse/album/NewHouseAlbumBasePhotoWidget.h"
#include "newhouse/baobei/BaoBeiDetailWidget.h"
#include "newhouse/baobei/NewHouseBaoBeiListWidget.h"
#include "newhouse/sales/NewHouseBuildingMarks.h"
#include "newhouse/sales/NewHouseSalesNews.h"

#include "EmptyAnswers.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "standin/server/StandinServer.h"
#include "widgets/tags/ApplicationItemChooseView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QtTest>

// The new-house list, project detail, its album, news and buildings, and the
// report list and detail against a server that answers them
// wrongly: every hostile reply is told, leaves what was shown and is dealt
// with quickly in little memory.
class TestNewHouseHostile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the private slots itself, in the order they are declared. A slot ending in
    // _data fills the table for the slot of the same name without that ending, so the two have to
    // be renamed together.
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
    void savesWaitForTheirLoad();
    void stepsActOnTheRecordShown();
    void turnsKeepThePage();
    void editsSaveUntouchedAsStored_data();
    void editsSaveUntouchedAsStored();
    void houseTypeSavesUntouchedAsStored_data();
    void houseTypeSavesUntouchedAsStored();
    void buildingSavesUntouchedAsStored_data();
    void buildingSavesUntouchedAsStored();
    void newsSavesUntouchedAsStored_data();
    void newsSavesUntouchedAsStored();
    void emptyAnswersShowNone_data();
    void emptyAnswersShowNone();

private:
    // Takes the page number from a row of pagesHold_data. It is a plain private member and not a
    // slot, so Qt Test does not run it as a test.
    hostile::Page pageOf(int page);
    // Owns the fixture, and through it the server that the tests reach with server(). It is
    // created in initTestCase and stays the same object for the whole run, so whatever one test
    // stores on the server is there for the next.
    std::unique_ptr<NewHouseFixture> m_fixture;
};

void TestNewHouseHostile::initTestCase()
{
    // The fixture comes first because everything after it uses the server. If start() fails,
    // QVERIFY leaves this function at once and Qt Test runs none of the test functions. The app is
    // registered and the user set before the first page is opened.
    m_fixture = std::make_unique<NewHouseFixture>();
    QVERIFY(m_fixture->start());
    registerNewHouseApp();
    m_fixture->setUser(true, {});
}

void TestNewHouseHostile::cleanupTestCase()
{
    // Takes the fixture down after the last test, not when the test object itself is destroyed.
    m_fixture.reset();
}

void TestNewHouseHostile::pagesHold_data()
{
    // The column names and types have to match the QFETCH lines of every test that borrows this
    // table: pagesHold, oddNumbersShowWholeOrTold, spellingsShowTheSame and
    // anotherRecordShowsNothingOfTheLast. A test may leave a column unfetched, as two of these do
    // with holds.
    QTest::addColumn<int>("page");
    // false: a page whose mending is still to come; its faults are warned
    // of and expected, and the kinds that stall it are left out.
    QTest::addColumn<bool>("holds");
    // The numbers are the ones pageOf compares against, so a new row needs a branch there. A
    // number without its own branch ends in the last else and opens the project detail, which is
    // how row 1 gets its page.
    QTest::newRow("list") << 0 << true;
    QTest::newRow("project detail") << 1 << true;
    QTest::newRow("album") << 2 << true;
    QTest::newRow("sales news") << 3 << true;
    QTest::newRow("buildings") << 4 << true;
    QTest::newRow("report list") << 5 << true;
    QTest::newRow("report detail") << 6 << true;
}

void TestNewHouseHostile::pagesHold()
{
    QFETCH(int, page);
    QFETCH(bool, holds);
    const hostile::Page under = pageOf(page);
    // An empty open means pageOf found no record to show. That counts as a failure here, because a
    // page that was never opened would otherwise pass without being tried.
    QVERIFY(under.open);
    HOSTILE_VERIFY_HOLDS(m_fixture->server(), under, holds);
}

// Every id and figure past an int, of sixteen digits, 12.5, "1e400" or not
// finite: each page shows it whole or tells the reply is malformed, and sends
// no id read as 0 and no add in place of an edit.
void TestNewHouseHostile::oddNumbersShowWholeOrTold_data()
{
    // Reuses the whole table of pagesHold, so a page added there is also tried with odd numbers.
    pagesHold_data();
}

void TestNewHouseHostile::oddNumbersShowWholeOrTold()
{
    QFETCH(int, page);
    const hostile::Page under = pageOf(page);
    // Without a record this test is skipped, where pagesHold fails on the same condition. The
    // missing record is therefore still reported once in a full run.
    if (!under.open)
        QSKIP("no record to open the page on");
    ODD_NUMBERS_HOLD(m_fixture->server(), under, true);
}

// A list total past what an int holds read as 0 ("共0页") or as a negative
// count, with the page's rows on show.
void TestNewHouseHostile::listsShowATotalPastAnInt_data()
{
    // Has its own table because just the two paged lists are tried here. The numbers 0 and 5 mean
    // the same to pageOf as they do in pagesHold_data.
    QTest::addColumn<int>("page");
    QTest::newRow("list") << 0;
    QTest::newRow("report list") << 5;
}

void TestNewHouseHostile::listsShowATotalPastAnInt()
{
    QFETCH(int, page);
    TOTAL_PAST_AN_INT_HOLDS(m_fixture->server(), pageOf(page));
}

void TestNewHouseHostile::spellingsShowTheSame_data()
{
    // The pages of pagesHold, and holds says of each whether it is mended.
    pagesHold_data();
}

// Every number as its text, every flag as 1 or "1", every list of a record
// as its JSON text: each page shows what it shows for the plain reply.
void TestNewHouseHostile::spellingsShowTheSame()
{
    QFETCH(int, page);
    QFETCH(bool, holds);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    SPELLINGS_VERIFY_HOLDS(m_fixture->server(), under, holds);
}

void TestNewHouseHostile::anotherRecordShowsNothingOfTheLast_data()
{
    pagesHold_data();
}

// A page reused for another record, moved from a full one to one with every
// optional part missing, shows nothing of the first.
void TestNewHouseHostile::anotherRecordShowsNothingOfTheLast()
{
    // The second record is reached through toAnother where pageOf sets it. The two lists, pages 0
    // and 5, leave it unset.
    QFETCH(int, page);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    ANOTHER_RECORD_VERIFY_HOLDS(m_fixture->server(), under);
}

namespace {
int firstProject()
{
    // A failed or oddly shaped reply needs no check of its own. Each toObject, toArray and first
    // gives an empty or undefined value when the one before it did not fit, and toInt turns that
    // into 0. Callers therefore test for an id above 0.
    return sessionCall(api::nhouse_posts, FormBody().add("pageindex", 1).add("pagesize", 5))
        .data.toObject().value("data").toArray().first().toObject().value("id").toInt();
}
int secondProject()
{
    // Asks for the same page of five as firstProject and takes the row at index 1, so the two ids
    // come from different rows. With fewer than two projects the result is 0.
    return sessionCall(api::nhouse_posts, FormBody().add("pageindex", 1).add("pagesize", 5))
        .data.toObject().value("data").toArray().at(1).toObject().value("id").toInt();
}
} // namespace

// The page of a row of pagesHold_data as the user opens it; no open when
// the stand-in serves nothing to open it on.
hostile::Page TestNewHouseHostile::pageOf(int page)
{
    // Starts with no open set, and returning it like that is how this function reports that there
    // is nothing to show. QVERIFY cannot be used here, since it leaves with a plain return and
    // this function has to return a value.
    hostile::Page under;
    if (page == 0) {
        under.name = QStringLiteral("new-house list");
        // The callbacks get a bare QWidget and cast it back to the class that open created.
        // static_cast checks nothing at run time, so open, ready and reload of one page have to
        // name the same class; changing the class in one of them alone gives undefined behaviour.
        under.open = [](QWidget *host) {
            auto *list = new NewHouseProductListWidget(host);
            list->resize(1200, 700);
            list->setSearchType(0);
            return list;
        };
        under.ready = [](QWidget *w) { return !static_cast<NewHouseProductListWidget *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<NewHouseProductListWidget *>(w)->download_productList(); };
        return under;
    }
    // Pages 0 and 5 are handled before a project is looked up, because a list opens without any
    // record id. They stay usable when the server has no project.
    if (page == 5) {
        under.name = QStringLiteral("report list");
        under.open = [](QWidget *host) {
            auto *list = new NewHouseBaoBeiListWidget(host, 1);
            list->resize(1200, 700);
            list->downloadList();
            return list;
        };
        under.ready = [](QWidget *w) { return !static_cast<NewHouseBaoBeiListWidget *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<NewHouseBaoBeiListWidget *>(w)->downloadList(); };
        return under;
    }
    if (page == 6) {
        // The id is kept as a RecordId and not read with toInt as the project ids are. The
        // callbacks below capture it by value, because they run after this function has returned.
        const RecordId report = RecordId::of(sessionCall(api::nhbaobei_managerposts, FormBody().add("pageindex", 1).add("pagesize", 5))
                                                 .data.toObject().value("data").toArray().first().toObject().value("id"));
        if (!report.isValid())
            return under;
        under.name = QStringLiteral("report detail");
        under.open = [report](QWidget *host) {
            auto *detail = new BaoBeiDetailWidget(host);
            detail->resize(1000, 700);
            detail->loadBaoBeiIds(0, {report});
            return detail;
        };
        // Ready means that this very report is shown, not just any report. A detail still empty or
        // still on another record does not pass.
        under.ready = [report](QWidget *w) { return static_cast<BaoBeiDetailWidget *>(w)->shown().id == report; };
        under.reload = [report](QWidget *w) { static_cast<BaoBeiDetailWidget *>(w)->loadBaoBeiIds(0, {report}); };
        // Moving to another record asks for the same id again, so a difference between the first
        // and second record has to come from the reply and not from the request.
        under.toAnother = under.reload;
        return under;
    }
    // From here on each page belongs to a project. Without one, the description goes back with no
    // open, and the caller decides whether that is a failure or a skip.
    const int id = firstProject();
    if (id <= 0)
        return under;
    standin::StandinServer &server = m_fixture->server();
    if (page == 2) {
        under.name = QStringLiteral("album");
        // These three pages are tied to the answer of a request path instead of to a ready
        // callback written here. The path has to be spelled exactly as the page requests it, and
        // it is the same one that nothingPaths names below for the album.
        hostile::readyOnAnswer(under, server, QStringLiteral("nhouse/nhphtotposts"), [id](QWidget *host) {
            auto *album = new NewHouseAlbumBasePhotoWidget(host);
            album->resize(900, 600);
            album->setProductId(RecordId::stored(id), 1);
            return album;
        });
        under.reload = [id](QWidget *w) { static_cast<NewHouseAlbumBasePhotoWidget *>(w)->setProductId(RecordId::stored(id), 1); };
        under.toAnother = under.reload;
        // An album without pictures is answered with nothing.
        under.nothingPaths = QStringList{QStringLiteral("nhouse/nhphtotposts")};
    } else if (page == 3) {
        under.name = QStringLiteral("sales news");
        // The news page is tied to the news list, although nothingPaths below also names the
        // coupon picture.
        hostile::readyOnAnswer(under, server, QStringLiteral("nhouse/nhdongtaiposts"), [id](QWidget *host) {
            auto *news = new NewHouseProductSaleDynamicWidget(host);
            news->resize(900, 600);
            news->setProductId(idOf(id));
            return news;
        });
        under.reload = [id](QWidget *w) { static_cast<NewHouseProductSaleDynamicWidget *>(w)->setProductId(idOf(id)); };
        under.toAnother = under.reload;
        // A project without news or a coupon is answered with nothing.
        under.nothingPaths = QStringList{QStringLiteral("nhouse/getyhqphoto"), QStringLiteral("nhouse/nhdongtaiposts")};
    } else if (page == 4) {
        under.name = QStringLiteral("buildings");
        // Unlike the album and the news, the buildings set no nothingPaths.
        hostile::readyOnAnswer(under, server, QStringLiteral("nhouse/nhloudongposts"), [id](QWidget *host) {
            auto *buildings = new NewHouseProductBuildingMessageWidget(host);
            buildings->resize(900, 600);
            buildings->setProductId(idOf(id));
            return buildings;
        });
        under.reload = [id](QWidget *w) { static_cast<NewHouseProductBuildingMessageWidget *>(w)->setProductId(idOf(id)); };
        under.toAnother = under.reload;
    } else {
        // Reached by page 1, the project detail.
        under.name = QStringLiteral("new-house detail");
        under.open = [id](QWidget *host) {
            auto *detail = new NewHouseProductBaseMessageWidget(host);
            detail->resize(862, 662);
            detail->house_id(idOf(id));
            return detail;
        };
        // Compares the id in the loaded detail with the one asked for. An empty detail gives 0,
        // and id is above 0 at this point, so a page without data is never taken for ready.
        under.ready = [id](QWidget *w) {
            return static_cast<NewHouseProductBaseMessageWidget *>(w)->detail().value("id").toInt() == id;
        };
        under.reload = [](QWidget *w) { static_cast<NewHouseProductBaseMessageWidget *>(w)->downloadBaseMessage(); };
        // The second project is looked up now and its id captured. When toAnother runs later, it
        // makes no list request of its own and just moves the page on.
        const int next = secondProject();
        under.toAnother = [next](QWidget *w) { static_cast<NewHouseProductBaseMessageWidget *>(w)->house_id(idOf(next)); };
        // A project without a sales policy, a coupon or marked buildings.
        under.nothingPaths = QStringList{QStringLiteral("nhouse/nhzhengce"), QStringLiteral("nhouse/getyhqphoto")};
    }
    return under;
}

// The tag settings: "应用" sends both tag lists back whole.
void TestNewHouseHostile::savesWaitForTheirLoad()
{
    // The helper is given the page, an edit and the save button, and checks that a save is refused
    // after the tags failed to load. Both lists are sent back whole, so saving grids that were
    // never filled would overwrite the stored tags.
    hostile::SavePage under;
    under.name = QStringLiteral("new-house tags");
    under.open = [](QWidget *host) { return new NewHouseSetWidget(host); };
    // The tags count as loaded once the first grid has an item. findChild looks the grid up by
    // object name and the result is used without a null check, so renaming tagsWidget in the form
    // crashes this test instead of failing it.
    under.ready = [](QWidget *w) {
        return !w->findChild<ApplicationItemChooseView *>(QStringLiteral("tagsWidget"))->getItemList().isEmpty();
    };
    // Puts the same new tag into both grids, so that there is a change to save. A grid that
    // already lists the title is left alone, so calling edit twice does not produce a second copy.
    under.edit = [](QWidget *w) {
        for (const char *name : {"tagsWidget", "huTypeTagsWidget"}) {
            auto *grid = w->findChild<ApplicationItemChooseView *>(QLatin1String(name));
            const QString added = QStringLiteral("近地铁");
            bool shown = false;
            for (const QVariantMap &item : grid->getItemList())
                shown = shown || item.value(QStringLiteral("title")).toString() == added;
            if (!shown)
                grid->insertHouseBookItemMap(QVariantMap{{QStringLiteral("title"), added}});
        }
    };
    under.save = hostile::pressButton("surePushButton");
    // A company that never set its tags is answered with nothing.
    under.nullIsNothingStored = true;
    // The path that writes the tags. Loading them goes through another one,
    // nhouse/getnewhouseconfig, so a read does not count as a save.
    under.savePaths = QStringList{QStringLiteral("nhouse/newhouseconfig")};
    const QStringList faults = hostile::refusesSaveAfterFailedLoad(m_fixture->server(), under);
    // The helpers return every fault they found as text. Joined by line breaks, they all appear in
    // a single failure message, and an empty list is a pass.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The project window steps through its list's ids and collects the project shown.
void TestNewHouseHostile::stepsActOnTheRecordShown()
{
    RecordIds ids;
    for (const QJsonValue &row : sessionCall(api::nhouse_posts, FormBody().add("pageindex", 1).add("pagesize", 5))
                                     .data.toObject().value("data").toArray())
        ids << RecordId::of(row.toObject().value("id"));
    // The window is stepped to a following project during the test, so a single id would not do.
    // Three are demanded, out of the five at most that the request asks for.
    QVERIFY(ids.size() >= 3);
    hostile::StepPage under;
    under.name = QStringLiteral("project window");
    under.open = [ids](QWidget *host) {
        auto *window = new NewHouseProductDetailStackWidget(host);
        window->resize(1100, 700);
        window->setHouseList(0, ids);
        return window;
    };
    // Gives the id on show as text, or an empty string when no project is shown, so that an empty
    // page is not mistaken for a record with id 0. The text form matches what actedOn reads from
    // the request.
    under.shown = [](QWidget *w) {
        const int id = static_cast<NewHouseProductDetailStackWidget *>(w)->basePage()->detail().value(QStringLiteral("id")).toInt();
        return id > 0 ? QString::number(id) : QString();
    };
    under.step = [](QWidget *w) { static_cast<NewHouseProductDetailStackWidget *>(w)->nextPage(); };
    under.act = [](QWidget *w) { static_cast<NewHouseProductDetailStackWidget *>(w)->basePage()->collocteHouse(); };
    // Two requests matter here: the detail that a step loads, and the collection that acts on a
    // project. If a step fails or is slow, the id sent with the collection still has to be that of
    // the project on show.
    under.stepPath = QStringLiteral("nhouse/detail");
    under.actPath = QStringLiteral("kfj/collection");
    under.actedOn = [](const standin::Request &request) { return request.field(QStringLiteral("id")); };
    const QStringList faults = hostile::actsOnWhatIsShown(m_fixture->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A failed page turn keeps the page.
void TestNewHouseHostile::turnsKeepThePage()
{
    standin::StandinServer &server = m_fixture->server();
    // Faults of all three pages are collected and judged together at the end, so a fault in the
    // project list does not hide one in the reports or the news.
    QStringList faults;
    hostile::TurnPage projects;
    projects.name = QStringLiteral("new-house list");
    projects.open = [](QWidget *host) {
        auto *list = new NewHouseProductListWidget(host);
        list->resize(1200, 700);
        list->setSearchType(0);
        return list;
    };
    projects.ready = [](QWidget *w) { return !static_cast<NewHouseProductListWidget *>(w)->rows().isEmpty(); };
    // Both lists are turned through their buttons, while the news page further down is turned
    // through its slots.
    hostile::turnByButtons(projects);
    projects.turnPath = QStringLiteral("nhouse/posts");
    faults << hostile::keepsPageOnFailedTurn(server, projects);
    hostile::TurnPage reports;
    reports.name = QStringLiteral("report list");
    reports.open = [](QWidget *host) {
        auto *list = new NewHouseBaoBeiListWidget(host, 1);
        list->resize(1200, 700);
        list->downloadList();
        return list;
    };
    reports.ready = [](QWidget *w) { return !static_cast<NewHouseBaoBeiListWidget *>(w)->rows().isEmpty(); };
    hostile::turnByButtons(reports);
    reports.turnPath = QStringLiteral("nhbaobei/managerposts");
    faults << hostile::keepsPageOnFailedTurn(server, reports);
    // A project's news fill no second page: three are served.
    const int id = sessionCall(api::nhouse_posts, FormBody().add("pageindex", 1).add("pagesize", 5))
                       .data.toObject().value("data").toArray().first().toObject().value("id").toInt();
    QVERIFY(id > 0);
    hostile::TurnPage news;
    news.name = QStringLiteral("sales news");
    news.open = [id](QWidget *host) {
        auto *page = new NewHouseProductSaleDynamicWidget(host);
        page->resize(900, 600);
        page->setProductId(idOf(id));
        return page;
    };
    // The 20 has to agree with the page size passed to the helper below. A page is ready when it
    // is full, so with another number on either side it would never count as ready.
    news.ready = [](QWidget *w) { return static_cast<NewHouseProductSaleDynamicWidget *>(w)->rows().size() == 20; };
    hostile::turnBySlots(news);
    news.turnPath = QStringLiteral("nhouse/nhdongtaiposts");
    // Builds the rows that are served in place of the project's own news. The id joins page and
    // row, so row 3 of page 2 gets 203 and the title 动态2-4. With 20 rows to a page the ids of two
    // pages cannot meet, and every title tells which page it came from.
    faults << hostile::keepsPageOnServedPages(server, news, 20, [](int page, int row) {
            return QJsonObject{{"id", page * 100 + row}, {"title", QStringLiteral("动态%1-%2").arg(page).arg(row + 1)},
                               {"content", QStringLiteral("第%1页第%2条").arg(page).arg(row + 1)}, {"type", 1},
                               {"time", QStringLiteral("2026-12-01")}};
        }, false);
    TURN_VERIFY_HELD(faults);
}

void TestNewHouseHostile::editsSaveUntouchedAsStored_data()
{
    // The text also picks the branch of the test. One ending in rights opens the settings window,
    // one starting with mark opens the building form, and anything else, the empty text included,
    // opens the project form.
    QTest::addColumn<QString>("spoil");   // empty: the project as stored
    QTest::newRow("project") << QString();
    // Stored values the form's lists do not offer.
    QTest::newRow("project of a state the list lacks") << QStringLiteral("zhuangtai");
    QTest::newRow("project of a kind the list lacks") << QStringLiteral("leixing");
    QTest::newRow("project of a tenure the list lacks") << QStringLiteral("chanquan");
    // A job's rights in the new houses' settings window.
    QTest::newRow("job's new house rights") << QStringLiteral("rights");
    QTest::newRow("job's new house rights of values the pages lack") << QStringLiteral("odd rights");
    // A building mark on the project's site picture.
    QTest::newRow("building mark") << QStringLiteral("mark");
    QTest::newRow("building mark of a state and kind the lists lack") << QStringLiteral("mark of odd choices");
    QTest::newRow("building mark at a position of many digits") << QStringLiteral("mark of fine position");
}

void TestNewHouseHostile::editsSaveUntouchedAsStored()
{
    QFETCH(QString, spoil);
    // Has to be tested by its ending, since the two rows are called rights and odd rights. This
    // branch returns when done, so none of the project code below runs for it.
    if (spoil.endsWith(QLatin1String("rights"))) {
        ScriptedAlerts alerts;
        // For the odd row the module number of the rights page is passed, otherwise 0. The helper
        // opens the window through the callback and returns its faults like the others.
        const QStringList faults = hostile::jobRightsSavedUntouched(
            m_fixture->server(), QStringLiteral("new house rights"),
            [](QWidget *host) -> QWidget * { return new NewHouseSetStackWidget(host); }, 1,
            spoil.startsWith(QLatin1String("odd")) ? PermissionNewHouseProductWidget::module : 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        return;
    }
    if (spoil.startsWith(QLatin1String("mark"))) {
        ScriptedAlerts alerts;
        // The first project with marks, and its mark with most house types.
        int project = 0;
        QVariantMap mark;
        for (const QJsonValue &row : sessionCall(api::nhouse_posts, FormBody().add("pageindex", 1).add("pagesize", 20))
                                         .data.toObject().value("data").toArray()) {
            const int id = row.toObject().value("id").toInt();
            // The list of projects does not say which of them have marks, so each one is asked in
            // turn. The search ends at the first project that has some.
            const SessionOutcome marks = sessionCall(api::nhouse_nhloudongposts, FormBody().add("nhid", id));
            for (const QJsonValue &candidate : marks.data.toObject().value("list").toArray()) {
                const QVariantMap m = candidate.toObject().toVariantMap();
                // The first mark is taken as it comes, and a later one replaces it just when it
                // has more house types. With counts of 2, 3 and 3 the second mark is kept. Many
                // house types make the list of ids in the save worth comparing.
                if (mark.isEmpty() || m.value("huxinginfo").toList().size() > mark.value("huxinginfo").toList().size())
                    mark = m;
            }
            if (!mark.isEmpty()) {
                project = id;
                break;
            }
        }
        QVERIFY(project > 0);
        // The plain row mark matches neither ending and keeps its stored values. The two others
        // replace the state and kind, or the position, with values that the form has to carry
        // through without offering them.
        if (spoil.endsWith(QLatin1String("choices"))) {
            mark["state"] = QStringLiteral("尾盘");
            mark["leixing"] = QStringLiteral("叠拼");
        } else if (spoil.endsWith(QLatin1String("position"))) {
            mark["x"] = QStringLiteral("0.123456789");
            mark["y"] = QStringLiteral("0.987654321");
        }
        // Every change to the mark has to be made before the callbacks below are created. They
        // capture it by value, and a later change would reach neither the form nor the expected
        // save.
        mark = hostile::withAwkwardTexts(mark, {"jieshao"});
        hostile::UntouchedSave under;
        under.name = QStringLiteral("building mark");
        under.texts = QStringList{"jieshao"};
        under.open = [project, mark](QWidget *host) -> QWidget * {
            auto *edit = new NewHouseBuildAddLouDongMarkWidget(idOf(project), host);
            edit->setData(mark);
            return edit;
        };
        // This form is ready once it has its house types. The save sends the ids of the mark's
        // house types, so pressing the button earlier would test a form that is still filling.
        under.ready = [](QWidget *w) {
            return !static_cast<NewHouseBuildAddLouDongMarkWidget *>(w)->houseTypes().isEmpty();
        };
        under.save = hostile::pressButton("submitButton");
        under.savePath = QStringLiteral("nhouse/nhloudongmodify");
        // Builds the fields the save is expected to send. The house types are stored as a list of
        // objects but sent as ids joined by commas, so types 12 and 15 become 12,15 and no types
        // become an empty text. The other fields are compared as text, which keeps every digit of
        // a position such as 0.123456789.
        under.stored = [mark] {
            QStringList types;
            for (const QVariant &type : mark.value("huxinginfo").toList())
                types << QString::number(type.toMap().value("id").toInt());
            QVariantMap sent{{"huxingid", types.join(QLatin1Char(','))}};
            for (const char *key : {"id", "title", "jieshao", "leixing", "state", "x", "y"})
                sent.insert(QLatin1String(key), mark.value(QLatin1String(key)).toString());
            return sent;
        };
        const QStringList faults = hostile::savesUntouchedAsStored(m_fixture->server(), under);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        return;
    }
    // The project with the most filled in.
    QVariantMap record;
    // Starts below 0 so that the first candidate is taken even if nothing in it is filled. Later
    // ones have to be strictly better, so the first of several equals stays.
    int bestFilled = -1;
    for (const QJsonValue &row : sessionCall(api::nhouse_posts, FormBody().add("pageindex", 1).add("pagesize", 20))
                                     .data.toObject().value("data").toArray()) {
        // The rows of the list serve for their ids alone; the full record comes from a detail
        // request for each project, up to 20 of them.
        const QVariantMap candidate =
            sessionCall(api::nhouse_detail, FormBody().add("id", row.toObject().value("id").toInt())).data.toObject().toVariantMap();
        // Counts the fields that hold something. A field is empty when it gives neither a text nor
        // a list, so a number 0 counts as filled because its text is 0, while an empty list does
        // not. The fullest record puts the most fields of the form to the test.
        int filled = 0;
        for (const QVariant &value : candidate)
            filled += value.toString().isEmpty() && value.toList().isEmpty() ? 0 : 1;
        if (filled > bestFilled) {
            record = candidate;
            bestFilled = filled;
        }
    }
    // Also catches the case where no project was served or each detail request failed, since the
    // record then has no id.
    QVERIFY(record.value("id").toInt() > 0);
    // Just one field is replaced for each row, so a failure points to that field. With an empty
    // spoil no branch applies and the record stays as it was stored.
    if (spoil == QLatin1String("zhuangtai"))
        record.insert("zhuangtai", QStringLiteral("尾盘"));
    else if (spoil == QLatin1String("leixing"))
        record.insert("leixing", QStringLiteral("车位"));
    else if (spoil == QLatin1String("chanquan"))
        record.insert("chanquan", QStringLiteral("50年"));
    // The same names are used twice: to put awkward texts into the record and to tell the helper
    // which fields hold them. The record is changed first, so the form and the expected save see
    // the same texts.
    const QStringList texts{"ditie", "jiaoyusheshi", "yiyuan", "gouwu", "gongyuan"};
    record = hostile::withAwkwardTexts(record, texts);
    ScriptedAlerts alerts;
    hostile::UntouchedSave under;
    under.name = QStringLiteral("new-house project");
    under.texts = texts;
    under.open = [record](QWidget *host) -> QWidget * {
        auto *form = new AddNewHouseProductWidget(host);
        form->setProductData(record);
        return form;
    };
    // setProductData has already been called when open returns, and this test waits for nothing
    // further.
    under.ready = [](QWidget *) { return true; };
    under.save = hostile::pressButton("submitButton");
    under.savePath = QStringLiteral("nhouse/modify");
    // Lists what an untouched form has to send. A field that the form gains or drops has to be
    // added or removed here as well, or the comparison no longer covers the whole save.
    under.stored = [record] {
        QVariantMap stored{{"id", record.value("id")}};
        for (const char *key : {"name", "lng", "lat", "province", "cityname", "district", "areas", "address", "jiedaitimestart",
                                "jiedaitimeend", "youxiaoqistart", "youxiaoqiend", "newkaipantime", "jiaofangtime", "junjia",
                                "zhuangtai", "leixing", "chanquan", "rongji", "lvhua", "wuyefei", "chewei", "hushu", "zdmianji",
                                "jzmianji", "kaifashang", "wuye", "ditie", "jiaoyusheshi", "yiyuan", "gouwu", "gongyuan"})
            stored.insert(QLatin1String(key), record.value(key));
        // Tags are a list in the record but one text in the save, so the tags a and b are expected
        // as a,b.
        stored.insert("tags", record.value("tags").toStringList().join(QLatin1Char(',')));
        // The contacts go back as the form lists them: name and phone of
        // each, and the form of address a further one was stored with.
        for (const char *key : {"duijieren", "xiaoshouren"}) {
            QJsonArray contacts;
            const QVariantList list = record.value(key).toList();
            // The first contact is cut down to name and phone, and any other key it was stored
            // with is left out of the expected text. The contacts after it keep all their keys.
            for (int i = 0; i < list.size(); ++i) {
                QVariantMap contact = list.at(i).toMap();
                if (i == 0)
                    contact = QVariantMap{{"name", contact.value("name")}, {"phone", contact.value("phone")}};
                contacts.append(QJsonObject::fromVariantMap(contact));
            }
            // The contacts travel as JSON text inside a single field. QJsonObject orders its keys,
            // so the first contact always reads name before phone, and an empty list is expected
            // as [].
            stored.insert(QLatin1String(key), QString::fromUtf8(QJsonDocument(contacts).toJson(QJsonDocument::Compact)));
        }
        return stored;
    };
    const QStringList faults = hostile::savesUntouchedAsStored(m_fixture->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestNewHouseHostile::houseTypeSavesUntouchedAsStored_data()
{
    // Each text is the name of the field to be changed in the record, with the new value chosen in
    // the test.
    QTest::addColumn<QString>("spoil");   // empty: the house type as stored
    QTest::newRow("house type") << QString();
    // Stored values the form's lists or room boxes do not offer.
    QTest::newRow("house type of a state the list lacks") << QStringLiteral("state");
    QTest::newRow("house type facing a way the list lacks") << QStringLiteral("chaoxiang");
    QTest::newRow("house type stored without its baths") << QStringLiteral("jushi");
}

void TestNewHouseHostile::houseTypeSavesUntouchedAsStored()
{
    QFETCH(QString, spoil);
    const int project = sessionCall(api::nhouse_posts, FormBody().add("pageindex", 1).add("pagesize", 5))
                            .data.toObject().value("data").toArray().first().toObject().value("id").toInt();
    QVariantMap record;
    int bestFilled = -1;
    const QJsonValue types = sessionCall(api::nhouse_nhhuxingposts, FormBody().add("nhid", project)).data;
    // The house types are accepted both as a bare array and as an object with the rows under data.
    // Any other reply gives no rows, and the check of the id below then fails.
    const QJsonArray rows = types.isArray() ? types.toArray() : types.toObject().value("data").toArray();
    for (const QJsonValue &row : rows) {
        const QVariantMap candidate = row.toObject().toVariantMap();
        int filled = 0;
        for (const QVariant &value : candidate)
            filled += value.toString().isEmpty() && value.toList().isEmpty() ? 0 : 1;
        if (filled > bestFilled) {
            record = candidate;
            bestFilled = filled;
        }
    }
    QVERIFY(record.value("id").toInt() > 0);
    // The row for jushi stores rooms and a hall but no bath. The form has to send 2室1厅 back as it
    // is and not add a bath count of its own.
    if (spoil == QLatin1String("state"))
        record.insert("state", QStringLiteral("在建"));
    else if (spoil == QLatin1String("chaoxiang"))
        record.insert("chaoxiang", QStringLiteral("东南偏东"));
    else if (spoil == QLatin1String("jushi"))
        record.insert("jushi", QStringLiteral("2室1厅"));
    record = hostile::withAwkwardTexts(record, {"jiedu"});
    ScriptedAlerts alerts;
    hostile::UntouchedSave under;
    under.name = QStringLiteral("house type");
    under.texts = QStringList{"jiedu"};
    under.open = [record, project](QWidget *host) -> QWidget * {
        auto *form = new NewHouseAlbumHuTypeAddWidget(RecordId::stored(project), host);
        // The form is filled from the record alone, while the project it belongs to is given to
        // the constructor as a RecordId.
        form->setData(record);
        return form;
    };
    under.ready = [](QWidget *) { return true; };
    under.save = hostile::pressButton("submitButton");
    under.savePath = QStringLiteral("nhouse/nhhuxingmodify");
    under.stored = [record] {
        // Some names differ between reading and saving: photos is sent as photo and hdphotos as
        // hdphoto. The fields in the loop below have the same name both ways.
        QVariantMap stored{{"id", record.value("id")},
                           {"photo", record.value("photos")},
                           {"hdphoto", record.value("hdphotos")},
                           {"tags", record.value("tags").toStringList().join(QLatin1Char(','))}};
        for (const char *key : {"state", "title", "chaoxiang", "jushi", "mianji", "ckjia", "jiedu"})
            stored.insert(QLatin1String(key), record.value(key));
        return stored;
    };
    const QStringList faults = hostile::savesUntouchedAsStored(m_fixture->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestNewHouseHostile::buildingSavesUntouchedAsStored_data()
{
    // Each text names what is changed; position stands for the two fields x and y together.
    QTest::addColumn<QString>("spoil");   // empty: the building as stored
    QTest::newRow("building") << QString();
    // Stored values the form's lists or its position text do not offer.
    QTest::newRow("building of a state the list lacks") << QStringLiteral("state");
    QTest::newRow("building of a kind the list lacks") << QStringLiteral("leixing");
    QTest::newRow("building marked finely") << QStringLiteral("position");
}

void TestNewHouseHostile::buildingSavesUntouchedAsStored()
{
    QFETCH(QString, spoil);
    // The building of the projects' plans with the most filled in.
    QVariantMap record;
    int project = 0;
    int bestFilled = -1;
    for (const QJsonValue &listed : sessionCall(api::nhouse_posts, FormBody().add("pageindex", 1).add("pagesize", 10))
                                        .data.toObject().value("data").toArray()) {
        const int id = listed.toObject().value("id").toInt();
        // The buildings come under list, not under data as the projects do.
        const QJsonObject plan = sessionCall(api::nhouse_nhloudongposts, FormBody().add("nhid", id)).data.toObject();
        for (const QJsonValue &row : plan.value("list").toArray()) {
            const QVariantMap candidate = row.toObject().toVariantMap();
            int filled = 0;
            for (const QVariant &value : candidate)
                filled += value.toString().isEmpty() && value.toList().isEmpty() ? 0 : 1;
            // Runs across all the buildings of up to ten projects, where the building mark test
            // stops at the first project with marks. The project is remembered along with the
            // record, because the form has to be opened for the project that the building belongs
            // to.
            if (filled > bestFilled) {
                record = candidate;
                project = id;
                bestFilled = filled;
            }
        }
    }
    QVERIFY(record.value("id").toInt() > 0);
    if (spoil == QLatin1String("state")) {
        record.insert("state", QStringLiteral("封顶"));
    } else if (spoil == QLatin1String("leixing")) {
        record.insert("leixing", QStringLiteral("车库"));
    } else if (spoil == QLatin1String("position")) {
        // One coordinate has many digits and the other a single one, so both rounding and padding
        // would show: 0.5 has to come back as 0.5 and not as 0.50.
        record.insert("x", QStringLiteral("0.123456789"));
        record.insert("y", QStringLiteral("0.5"));
    }
    record = hostile::withAwkwardTexts(record, {"jieshao"});
    ScriptedAlerts alerts;
    hostile::UntouchedSave under;
    under.name = QStringLiteral("building");
    under.texts = QStringList{"jieshao"};
    under.open = [record, project](QWidget *host) -> QWidget * {
        auto *form = new NewHouseBuildAddLouDongMarkWidget(idOf(project), host);
        form->setData(record);
        return form;
    };
    under.ready = [](QWidget *) { return true; };
    under.save = hostile::pressButton("submitButton");
    under.savePath = QStringLiteral("nhouse/nhloudongmodify");
    // As with the building mark, the house types go out as ids joined by commas. The other values
    // are handed over as they are in the record instead of being turned into text first.
    under.stored = [record] {
        QStringList types;
        for (const QVariant &type : record.value("huxinginfo").toList())
            types << QString::number(type.toMap().value("id").toInt());
        QVariantMap stored{{"id", record.value("id")}, {"huxingid", types.join(QLatin1Char(','))}};
        for (const char *key : {"title", "jieshao", "leixing", "state", "x", "y"})
            stored.insert(QLatin1String(key), record.value(key));
        return stored;
    };
    const QStringList faults = hostile::savesUntouchedAsStored(m_fixture->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestNewHouseHostile::newsSavesUntouchedAsStored_data()
{
    QTest::addColumn<bool>("unlisted");   // of a kind the list lacks
    QTest::newRow("sales news") << false;
    QTest::newRow("sales news of a kind the list lacks") << true;
}

void TestNewHouseHostile::newsSavesUntouchedAsStored()
{
    QFETCH(bool, unlisted);
    QVariantMap record;
    int project = 0;
    for (const QJsonValue &listed : sessionCall(api::nhouse_posts, FormBody().add("pageindex", 1).add("pagesize", 10))
                                        .data.toObject().value("data").toArray()) {
        // Set on every turn and not just on a hit, so after the break it is the project whose news
        // was taken. If no project has news, the record stays empty and the check below stops the
        // test.
        project = listed.toObject().value("id").toInt();
        const QJsonValue news = sessionCall(api::nhouse_nhdongtaiposts, FormBody().add("nhid", project)).data;
        // News may come as a bare array or under data, like the house types.
        const QJsonArray rows = news.isArray() ? news.toArray() : news.toObject().value("data").toArray();
        if (!rows.isEmpty()) {
            record = rows.last().toObject().toVariantMap();
            break;
        }
    }
    QVERIFY(record.value("id").toInt() > 0);
    if (unlisted) {
        // The number of the kind and its label are changed together, so the record does not
        // contradict itself. The save is compared by type, so 9 has to come back although the list
        // has no such entry.
        record.insert("type", 9);
        record.insert("typeanme", QStringLiteral("其他动态"));
    }
    record = hostile::withAwkwardTexts(record, {"content"});
    ScriptedAlerts alerts;
    hostile::UntouchedSave under;
    under.name = QStringLiteral("sales news");
    under.texts = QStringList{"content"};
    under.open = [record, project](QWidget *host) -> QWidget * {
        auto *form = new NewHouseProductDynamicAddWidget(idOf(project), host);
        form->setData(record);
        return form;
    };
    under.ready = [](QWidget *) { return true; };
    under.save = hostile::pressButton("submitButton");
    under.savePath = QStringLiteral("nhouse/nhdongtaimodify");
    // Four fields are expected. The label of the kind is not among them, since the number alone is
    // sent.
    under.stored = [record] {
        return QVariantMap{{"id", record.value("id")},
                           {"title", record.value("title")},
                           {"content", record.value("content")},
                           {"type", record.value("type")}};
    };
    const QStringList faults = hostile::savesUntouchedAsStored(m_fixture->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Expands to the main function, which creates the application object and runs the tests. It needs
// the class but not the bodies of its slots, so the two functions that follow are still found by
// the linker and run like the rest.
QTEST_MAIN(TestNewHouseHostile)
// What the server answers where there is nothing yet (tags never set, a
// project without news or pictures, a list page without rows): the page
// shows none and goes on, telling no failure, and the first tags may be set.
void TestNewHouseHostile::emptyAnswersShowNone_data()
{
    // The first column picks the page, the second names the request path, and the third is the
    // answer given there. QJsonValue can be used as a column type because Qt already knows it as a
    // meta type.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("answer");
    // The rows differ in how they say nothing: a bare null, a null list, a list left out, and an
    // empty text for the album. The total is once the number 0 and once the text 0, and both have
    // to read as no rows.
    QTest::newRow("tags never set") << "tags" << "nhouse/getnewhouseconfig" << QJsonValue(QJsonValue::Null);
    QTest::newRow("house-type tags left out") << "tags" << "nhouse/getnewhouseconfig"
                                              << QJsonValue(QJsonObject{{"nhtags", QJsonValue::Null}});
    QTest::newRow("projects: rows null") << "list" << "nhouse/posts"
                                         << QJsonValue(QJsonObject{{"total", 0}, {"data", QJsonValue::Null}});
    QTest::newRow("reports: rows left out") << "reports" << "nhbaobei/managerposts" << QJsonValue(QJsonObject{{"total", "0"}});
    QTest::newRow("no news yet") << "news" << "nhouse/nhdongtaiposts" << QJsonValue(QJsonValue::Null);
    QTest::newRow("album without pictures") << "album" << "nhouse/nhphtotposts" << QJsonValue(QString());
}

void TestNewHouseHostile::emptyAnswersShowNone()
{
    QFETCH(QString, page);
    QFETCH(QString, path);
    QFETCH(QJsonValue, answer);
    const int id = sessionCall(api::nhouse_posts, FormBody().add("pageindex", 1).add("pagesize", 5))
                       .data.toObject().value("data").toArray().first().toObject().value("id").toInt();
    // The id is needed by the news and album pages alone, but it is checked for every row, so a
    // server without projects fails all of them.
    QVERIFY(id > 0);
    hostile::NothingPage under;
    // This page, the news and the album set neither ready nor reload, so for them the answer has
    // to be in place when the page opens.
    if (page == QLatin1String("tags")) {
        // Asked once, as the page opens: the manager may enter the first tags.
        under.open = [](QWidget *host) { return new NewHouseSetWidget(host); };
        // Besides the empty grid, the button has to be enabled. An answer treated as a failed load
        // would leave the grid just as empty, and the button is what tells the two apart.
        under.none = [](QWidget *w) {
            return w->findChild<ApplicationItemChooseView *>(QStringLiteral("huTypeTagsWidget"))->getItemList().isEmpty()
                   && w->findChild<QPushButton *>(QStringLiteral("surePushButton"))->isEnabled();
        };
    } else if (page == QLatin1String("list")) {
        under.open = [](QWidget *host) {
            auto *list = new NewHouseProductListWidget(host);
            list->resize(1200, 700);
            list->setSearchType(0);
            return list;
        };
        // ready and none are opposites here. The list has to show rows first and none after the
        // reload, so rows left over from before cannot go unnoticed.
        under.ready = [](QWidget *w) { return !static_cast<NewHouseProductListWidget *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<NewHouseProductListWidget *>(w)->download_productList(); };
        under.none = [](QWidget *w) { return static_cast<NewHouseProductListWidget *>(w)->rows().isEmpty(); };
    } else if (page == QLatin1String("reports")) {
        under.open = [](QWidget *host) {
            auto *list = new NewHouseBaoBeiListWidget(host, 1);
            list->resize(1200, 700);
            list->downloadList();
            return list;
        };
        // Works like the project list: rows first, then a reload that has to leave none.
        under.ready = [](QWidget *w) { return !static_cast<NewHouseBaoBeiListWidget *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<NewHouseBaoBeiListWidget *>(w)->downloadList(); };
        under.none = [](QWidget *w) { return static_cast<NewHouseBaoBeiListWidget *>(w)->rows().isEmpty(); };
    } else if (page == QLatin1String("news")) {
        under.open = [id](QWidget *host) {
            auto *news = new NewHouseProductSaleDynamicWidget(host);
            news->resize(900, 600);
            news->setProductId(idOf(id));
            return news;
        };
        under.none = [](QWidget *w) { return static_cast<NewHouseProductSaleDynamicWidget *>(w)->rows().isEmpty(); };
    } else {
        // Any page name not matched above ends here, so a new name in the table needs a branch of
        // its own or it will test the album.
        under.open = [id](QWidget *host) {
            auto *album = new NewHouseAlbumBasePhotoWidget(host);
            album->resize(900, 600);
            album->setProductId(RecordId::stored(id), 1);
            return album;
        };
        under.none = [](QWidget *w) { return static_cast<NewHouseAlbumBasePhotoWidget *>(w)->rows().isEmpty(); };
    }
    // Unlike the helpers that return a list, this one returns a single text, which is empty when
    // the page did as expected.
    const QString fault = hostile::showsNoneFor(m_fixture->server(), under, path, answer);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

#include "tst_newhousehostile.moc"
