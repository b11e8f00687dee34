/*
 * Drives the pages of the personal area against a test server whose replies are malformed, oddly
 * spelled, out of range or empty, and checks what each page then shows, keeps or sends. One
 * fixture with its server is shared by the whole run. Most tests take a page number from a data
 * table, have pageOf turn it into a bundle of callbacks (open, ready, reload) and give that to a
 * kit from the included headers, which does the driving. Tests of saving, page turning and empty
 * answers build similar bundles themselves. Those kits hand back fault texts, and an empty result
 * means the page passed.
 */
#include "../estate/EstateFixture.h"
#include "DayWorkHostilePages.h"
#include "DemoStandin.h"
#include "EmptyAnswers.h"
#include "HostileReplies.h"
#include "SpelledReplies.h"
#include "AnotherRecord.h"
#include "TotalsPastAnInt.h"
#include "OddNumbers.h"
#include "SaveAfterLoad.h"
#include "JobRightsSave.h"
#include "widgets/rights/AppSettingsStack.h"
#include "widgets/rights/PermissionRangePages.h"
#include "../widgets/ScriptedAlerts.h"
#include "TurnAfterFail.h"

#include "personal/DataTongjiListView.h"
#include "personal/HomePageSetWidget.h"
#include "personal/HomePageSignContractListWidget.h"
#include "personal/HomePageYongJiListWidget.h"
#include "personal/InviteUserDialog.h"
#include "personal/InviteUserMyDisccount.h"
#include "personal/PersonalMessageWidget.h"
#include "personal/MyHomePageWidget.h"
#include "personal/PersonalHomePageTongjiRankWidget.h"
#include "personal/PersonalHomePageYeJiRankWidget.h"
#include "personal/TongJiNumClickDataListWidget.h"
#include "standin/server/StandinServer.h"
#include "widgets/lists/ScrollListWidget.h"
#include "personal/notices/GongGaoDetailWidget.h"
#include "personal/notices/AddGongGaoWidget.h"
#include "standin/base/DemoCompany.h"
#include "personal/daywork/DayWorkListWidget.h"
#include "personal/daywork/ContractStepChooser.h"
#include "personal/daywork/DayWorkChooseStacks.h"
#include "personal/daywork/DayWorkDetailWidget.h"
#include "personal/daywork/DayWorkServerChooseWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "personal/outings/GoOutListWidget.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"

#include <QJsonArray>
#include <QJsonObject>
#include "widgets/lists/SortWidget.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

#include <QtTest>

// The home pages against a server that answers them wrongly: every hostile
// reply is told, leaves what was shown and is dealt with quickly.
class TestPersonalHostile : public QObject
{
    Q_OBJECT

private slots:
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
    void savesWaitForTheirLoad();
    void turnsKeepThePage();
    void editsSaveUntouchedAsStored_data();
    void editsSaveUntouchedAsStored();
    void emptyAnswersShowNone_data();
    void emptyAnswersShowNone();
    void noticesAllGoneShowNone();

private:
    // Numbers from 100 on index the daily report pages, the smaller ones have a case each, and a
    // smaller number without a case gets the default branch. A new row in a data table therefore
    // needs its case here too, or it quietly tests the records page again.
    hostile::Page pageOf(int page);
    // Shared by all test functions, so a script or user set in one is still there in the next
    // unless it is cleared or set again.
    std::unique_ptr<EstateFixture> m_fixture;
};

void TestPersonalHostile::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    // When a check fails in initTestCase, Qt Test runs none of the test functions, so they use
    // m_fixture without testing it for null.
    QVERIFY(m_fixture->start());
}

void TestPersonalHostile::cleanupTestCase()
{
    // Ends the fixture as soon as the last test function is done, not when the test object itself
    // is destroyed.
    m_fixture.reset();
}

void TestPersonalHostile::pagesHold_data()
{
    // This table also feeds the tests for odd numbers, spellings and another record, so a row
    // added here runs in all four. The column names must match the names in their QFETCH lines.
    QTest::addColumn<int>("page");
    // false: a page whose mending is still to come.
    QTest::addColumn<bool>("holds");
    QTest::newRow("agent's dashboard") << 0 << true;
    QTest::newRow("home page settings") << 1 << true;
    QTest::newRow("performance ranking") << 2 << true;
    QTest::newRow("statistics ranking") << 3 << true;
    QTest::newRow("signed contracts") << 4 << true;
    QTest::newRow("commissions") << 5 << true;
    QTest::newRow("records behind a tile") << 6 << true;
    QTest::newRow("personal information") << 7 << true;
    QTest::newRow("invite form") << 8 << true;
    QTest::newRow("invitation history") << 9 << true;
    // The daily report pages, from 100 on.
    const QStringList dayWork{"daily report list", "daily report detail", "report customer chooser",
                              "report contract chooser", "contract step chooser", "contract step page"};
    // The text only labels the row; the number picks the page, so these names have to stand in the
    // order of dayWorkHostilePages(). "report contract chooser" is at 3, becomes 103, and pageOf
    // takes 100 off again to read entry 3.
    for (int i = 0; i < dayWork.size(); ++i)
        QTest::newRow(qPrintable(dayWork.at(i))) << 100 + i << true;
    // This row needs data from the server: pageOf looks for a notice before it can describe the
    // page.
    QTest::newRow("notice detail") << 20 << true;
    // The registration page is not held here: its one read,
    // workcenter/mywaichu, answers null when no outing runs, so a null there
    // is no failure to tell (tst_outings holds its other shapes).
    QTest::newRow("outing list") << 21 << true;
}

// The page of a row of pagesHold_data as the kits open it.
hostile::Page TestPersonalHostile::pageOf(int page)
{
    // Stays without an open callback when no page can be described. The tests that check
    // under.open then fail at once instead of calling an empty function. The same happens for a
    // number past the last daily report page, since value() gives a default Page there.
    hostile::Page under;
    if (page >= 100)
        return dayWorkHostilePages().value(page - 100);
    switch (page) {
    case 0:
        under.name = QStringLiteral("agent's dashboard");
        under.open = [](QWidget *host) {
            auto *dashboard = new MyHomePageWidget(host);
            dashboard->resize(1150, 760);
            return dashboard;
        };
        under.ready = [](QWidget *w) {
            auto *page = static_cast<MyHomePageWidget *>(w);
            // All three grids must hold items, so a dashboard on which one of them is still empty
            // does not count as loaded. Grid 1 is tested for null first because ready may be asked
            // before the page has built it.
            return page->grid(1) && !page->grid(1)->items().isEmpty() && !page->grid(4)->items().isEmpty()
                   && !page->grid(7)->items().isEmpty();
        };
        under.reload = [](QWidget *w) { static_cast<MyHomePageWidget *>(w)->refreshData(); };
        // The card's refresh of the user record goes through the user table,
        // whose checks of that record are the storage layer's and held there.
        under.skipPaths = QStringList{QStringLiteral("account/initialize")};
        // A company that has published no notice.
        under.nothingPaths = QStringList{QStringLiteral("account/personalInfomationposts")};
        break;
    case 20: {
        // A demo notice with pictures that the manager received.
        RecordId notice;
        // Reads the first page of messages and keeps the first valid id whose type is 公告 (notice).
        // Once one is found, the isValid() test passes over the others: notices with ids 5 and 9,
        // in that order, give 5.
        for (const QJsonValue &message : sessionCall(QStringLiteral("%1workcenter/infoposts").arg(serverRootUrl),
                                                     FormBody().add("pageindex", 1))
                                             .data.toArray()) {
            if (message.toObject().value("type").toString() == QStringLiteral("公告") && !notice.isValid())
                notice = RecordId::of(message.toObject().value("id"));
        }
        if (!notice.isValid())
            return under;
        under.name = QStringLiteral("notice detail");
        // The id is captured by value because the callbacks are called after pageOf has returned
        // and its local variable is gone.
        under.open = [notice](QWidget *host) {
            auto *page = new GongGaoDetailWidget(0, host);
            page->downloadData(notice);
            return page;
        };
        under.ready = [](QWidget *w) { return !static_cast<GongGaoDetailWidget *>(w)->record().isEmpty(); };
        // A page opened once is loaded again by the same call that open makes, so the widget and
        // what it has on show are kept between the two loads.
        under.reload = [notice](QWidget *w) { static_cast<GongGaoDetailWidget *>(w)->downloadData(notice); };
        // Moving to another record repeats the download with the same id, so whatever differs the
        // second time has to come from the reply and not from the request.
        under.toAnother = under.reload;
        under.skipPaths = QStringList{QStringLiteral("notice")};
        break;
    }
    case 21:
        under.name = QStringLiteral("outing list");
        under.open = [](QWidget *host) { return new GoOutListWidget(0, host); };
        under.ready = [](QWidget *w) { return !static_cast<GoOutListWidget *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<GoOutListWidget *>(w)->downloadGoOutList(); };
        // No outing registered yet.
        under.nothingPaths = QStringList{QStringLiteral("workcenter/waichuposts")};
        // How long an outing has run or is overdue is counted to the minute
        // the server answers.
        under.volatileText = [](const QString &text) {
            return text.startsWith(QStringLiteral("已超时")) || text.startsWith(QStringLiteral("已外出"));
        };
        break;
    case 7:
        // The invitations it asks for when it opens; the user record it shows
        // is the storage layer's, held there.
        under.name = QStringLiteral("personal information");
        // The opener goes to readyOnAnswer and is not assigned here, and the tests' check of
        // under.open relies on that call to fill it in. The name is set separately, before it.
        readyOnAnswer(under, m_fixture->server(), QStringLiteral("workcenter/companyInviteInfo"),
                      [](QWidget *host) { return new PersonalMessageWidget(host); });
        // No company has invited the user.
        under.nothingPaths = QStringList{QStringLiteral("workcenter/companyInviteInfo")};
        break;
    case 8:
        under.name = QStringLiteral("invite form");
        under.open = [](QWidget *host) { return new InviteUserDialog(host); };
        under.ready = [](QWidget *w) { return !static_cast<InviteUserDialog *>(w)->cities().isEmpty(); };
        // The form is reloaded as a user would do it, by choosing a province. The signal is
        // emitted by hand because setting the index the box already has would signal nothing, and
        // the cities would not be asked for again.
        under.reload = [](QWidget *w) {
            auto *province = w->findChild<QComboBox *>(QStringLiteral("comboBox_province"));
            emit province->activated(province->currentIndex());
        };
        break;
    case 9:
        under.name = QStringLiteral("invitation history");
        under.open = [](QWidget *host) {
            auto *page = new InviteUserMyDisccount(host);
            page->resize(1200, 700);
            page->show();
            return page;
        };
        under.ready = [](QWidget *w) {
            // The list is found by its object name, so renaming customListWidget in the form makes
            // findChild return null and this line crash.
            return !w->findChild<ScrollListWidget *>(QStringLiteral("customListWidget"))->items().isEmpty();
        };
        under.reload = [](QWidget *w) { static_cast<InviteUserMyDisccount *>(w)->downloadData(); };
        // Nobody invited yet.
        under.nothingPaths = QStringList{QStringLiteral("workcenter/inviteposts")};
        break;
    case 1:
        under.name = QStringLiteral("home page settings");
        under.open = [](QWidget *host) { return new HomePageSetWidget(host); };
        under.ready = [](QWidget *w) {
            // Waits for the stored items, not just for the widget: an opened settings page that
            // has not loaded yet has nothing a bad reply could take away.
            return !static_cast<HomePageSetWidget *>(w)->sortWidget()->storedItems().isEmpty();
        };
        under.reload = [](QWidget *w) { static_cast<HomePageSetWidget *>(w)->downloadData(); };
        break;
    case 2:
    case 3:
        under.name = page == 2 ? QStringLiteral("performance ranking") : QStringLiteral("statistics ranking");
        // The return type is spelled out because the two branches return different classes, from
        // which a lambda cannot deduce one type. The page number is captured by value, as pageOf
        // has returned by the time this is called.
        under.open = [page](QWidget *host) -> QWidget * {
            if (page == 2)
                return new PersonalHomePageYeJiRankWidget(2, host);
            return new PersonalHomePageTongjiRankWidget(1, {"2000-1-1", "2030-12-31", "自定义"}, host);
        };
        // Both rankings are reached through HomePageRankPage, so ready and reload need no branch
        // on the page number. A ranking that stops deriving from it must get its own callbacks.
        under.ready = [](QWidget *w) { return !static_cast<HomePageRankPage *>(w)->rankRows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<HomePageRankPage *>(w)->downloadRank(); };
        // Nobody ranked in the range chosen; an item without categories.
        under.nothingPaths = QStringList{QStringLiteral("account/personalyejiposts"), QStringLiteral("account/paimingposts"),
                                         QStringLiteral("account/paixucategory")};
        break;
    case 4:
    case 5:
        under.name = page == 4 ? QStringLiteral("signed contracts") : QStringLiteral("commissions");
        // One description serves both lists; only the class created here, the name above and the
        // paths each list asks for differ.
        under.open = [page](QWidget *host) -> QWidget * {
            if (page == 4)
                return new HomePageSignContractListWidget(0, 1, host);
            return new HomePageYongJiListWidget(0, 1, host);
        };
        // The cast also covers the commissions page, which holds only while
        // HomePageYongJiListWidget derives from HomePageSignContractListWidget. static_cast checks
        // nothing at run time.
        under.ready = [](QWidget *w) { return !static_cast<HomePageSignContractListWidget *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<HomePageSignContractListWidget *>(w)->downloadList(); };
        // Nothing signed in the range chosen.
        under.nothingPaths = QStringList{QStringLiteral("account/pageqiandan"), QStringLiteral("account/pageshouyong")};
        break;
    default:
        under.name = QStringLiteral("records behind a tile");
        // With fixed dates from 2000 to 2030 and the choice 自定义 (custom), the rows do not depend
        // on the day the test runs, as they would with a range such as this month.
        under.open = [](QWidget *host) {
            return new TongJiNumClickDataListWidget(7, QStringLiteral("新增二手房客户"), 1,
                                                    {"2000-1-1", "2030-12-31", "自定义"}, host);
        };
        under.ready = [](QWidget *w) { return !static_cast<TongJiNumClickDataListWidget *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<TongJiNumClickDataListWidget *>(w)->downloadList(); };
        // No record behind the tile.
        under.nothingPaths = QStringList{QStringLiteral("account/datadetail")};
        break;
    }
    return under;
}

void TestPersonalHostile::anotherRecordShowsNothingOfTheLast_data()
{
    // Adds both columns, although the test itself fetches only the page number.
    pagesHold_data();
}

// A page reused for another record, moved from a full one to one with every
// optional part missing, shows nothing of the first.
void TestPersonalHostile::anotherRecordShowsNothingOfTheLast()
{
    QFETCH(int, page);
    const hostile::Page under = pageOf(page);
    // QVERIFY returns from the test function on failure, so the kit below is not reached with a
    // page that cannot be opened.
    QVERIFY(under.open);
    ANOTHER_RECORD_VERIFY_HOLDS(m_fixture->server(), under);
}

void TestPersonalHostile::pagesHold()
{
    QFETCH(int, page);
    QFETCH(bool, holds);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    // The holds column goes to the kit with the page, so the table decides for each page what is
    // expected of it and the test body needs no exceptions.
    HOSTILE_VERIFY_HOLDS(m_fixture->server(), under, holds);
}

// Every id and figure past an int, of sixteen digits, 12.5, "1e400" or not
// finite: each page shows it whole or tells the reply is malformed, and sends
// no id read as 0 and no add in place of an edit.
void TestPersonalHostile::oddNumbersShowWholeOrTold_data()
{
    pagesHold_data();
}

void TestPersonalHostile::oddNumbersShowWholeOrTold()
{
    QFETCH(int, page);
    // Every page is expected to hold here: true is passed instead of the holds column, so setting
    // a row of pagesHold_data to false does not excuse it from this test.
    ODD_NUMBERS_HOLD(m_fixture->server(), pageOf(page), true);
}

// A list total past what an int holds read as 0 ("共0页") or as a negative
// count, with the page's rows on show.
void TestPersonalHostile::listsShowATotalPastAnInt_data()
{
    // A table of its own with a single column, since this test covers just the page listed.
    // Another list page is added by its pageOf number, for instance 21 for the outings.
    QTest::addColumn<int>("page");
    QTest::newRow("records behind a tile") << 6;
}

void TestPersonalHostile::listsShowATotalPastAnInt()
{
    QFETCH(int, page);
    TOTAL_PAST_AN_INT_HOLDS(m_fixture->server(), pageOf(page));
}

void TestPersonalHostile::spellingsShowTheSame_data()
{
    // The same pages; each holds against every spelling too.
    pagesHold_data();
}

// Every number as its text, every flag as 1 or "1", every list of a record
// as its JSON text: each page shows what it shows for the plain reply.
void TestPersonalHostile::spellingsShowTheSame()
{
    QFETCH(int, page);
    QFETCH(bool, holds);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    // A spelling differs from the plain reply in form and not in value, 12 against "12" for
    // example, so what is compared is the page's texts and not whether a failure is told.
    SPELLINGS_VERIFY_HOLDS(m_fixture->server(), under, holds);
}

// The page whose save replaces what it loaded.
void TestPersonalHostile::savesWaitForTheirLoad()
{
    // The page sends its whole list of blocks when saved. A save pressed after a failed load would
    // put an empty or partial list in the place of the stored one, so the page has to refuse it.
    hostile::SavePage under;
    under.name = QStringLiteral("home page blocks");
    under.open = [](QWidget *host) { return new HomePageSetWidget(host); };
    under.ready = [](QWidget *w) { return !static_cast<HomePageSetWidget *>(w)->sortWidget()->storedItems().isEmpty(); };
    // pressButton gives back a function that takes the page and clicks the named button in it.
    // Nothing is pressed at this point.
    under.save = hostile::pressButton("pushButton_sure");
    under.savePaths = QStringList{QStringLiteral("account/pagesetting")};
    const QStringList faults = hostile::refusesSaveAfterFailedLoad(m_fixture->server(), under);
    // The faults are joined one to a line, so a single run reports all that the kit found and not
    // just the first.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A failed page turn keeps the page: the daily reports the manager reads and
// the outings, twenty a page.
void TestPersonalHostile::turnsKeepThePage()
{
    hostile::TurnPage under;
    under.name = QStringLiteral("daily report list");
    under.open = [](QWidget *host) {
        auto *page = new DayWorkListWidget(1, host);
        page->resize(800, 560);
        return page;
    };
    under.ready = [](QWidget *w) {
        auto *page = static_cast<DayWorkListWidget *>(w);
        // Asks for a full page of reports and for a store box with more than its first entry.
        // Turning before both have arrived would mix the replies of the opening with the reply to
        // the turn.
        return page->shownRows().size() == DayWorkListWidget::kPageRows && page->storeBox()->count() > 1;
    };
    under.forward = [](QWidget *w) { static_cast<DayWorkListWidget *>(w)->nextPageButton()->click(); };
    under.back = [](QWidget *w) { static_cast<DayWorkListWidget *>(w)->lastPageButton()->click(); };
    // Names the request a turn makes, so the kit can fail that one while the page's other requests
    // are answered.
    under.turnPath = QStringLiteral("app/nissinPosts");
    QStringList faults = hostile::keepsPageOnFailedTurn(m_fixture->server(), under);

    // The demo outings fill no second page: three are served.
    hostile::TurnPage outings;
    outings.name = QStringLiteral("outing list");
    outings.open = [](QWidget *host) { return new GoOutListWidget(0, host); };
    // The 20 here and the 20 given to keepsPageOnServedPages below have to agree. With fewer rows
    // served, the page would never count as ready.
    outings.ready = [](QWidget *w) { return static_cast<GoOutListWidget *>(w)->rows().size() == 20; };
    outings.forward = [](QWidget *w) { w->findChild<QPushButton *>(QStringLiteral("pushButton_nextPage"))->click(); };
    outings.back = [](QWidget *w) { w->findChild<QPushButton *>(QStringLiteral("pushButton_lastPage"))->click(); };
    outings.turnPath = QStringLiteral("workcenter/waichuposts");
    // Each row carries its page and place in id and texts, so a row left from another page can be
    // told apart. Page 2, row 3 gives id 203, 外出2-4 and 第2页第4条. Ids stay distinct as long as a
    // page has at most 100 rows.
    faults << hostile::keepsPageOnServedPages(m_fixture->server(), outings, 20, [](int page, int row) {
            return QJsonObject{{"id", page * 100 + row}, {"shiyou", QStringLiteral("外出%1-%2").arg(page).arg(row + 1)},
                               {"reasons", QStringLiteral("第%1页第%2条").arg(page).arg(row + 1)},
                               {"user", QJsonObject{{"name", QStringLiteral("陈志远")}}}, {"status", 0}};
        }, false);
    // Checked once for both lists, so a fault in the daily reports does not keep the outings from
    // being tried.
    TURN_VERIFY_HELD(faults);
}

// The user's name, the home page's items and a notice opened for editing
// and saved untouched go back as stored.
void TestPersonalHostile::editsSaveUntouchedAsStored_data()
{
    // 0 name, 1 home page items, 2 notice, 3 a job's home page rights, 4 the same of values the pages lack
    QTest::addColumn<int>("form");
    QTest::newRow("name") << 0;
    QTest::newRow("home page items") << 1;
    QTest::newRow("notice") << 2;
    QTest::newRow("job's home page rights") << 3;
    QTest::newRow("job's home page rights of values the pages lack") << 4;
}

void TestPersonalHostile::editsSaveUntouchedAsStored()
{
    QFETCH(int, form);
    // Set again for every row, before any stored value is read below, so that each form starts
    // from the same user whatever the row before it did.
    m_fixture->setUser(m_fixture->demoPhone(), true, {});
    ScriptedAlerts alerts;
    // The job rights have their own kit and return early; the other forms fill an UntouchedSave
    // and share the check at the end. Rows 3 and 4 differ only in the last argument, which is the
    // module's number for 4 and 0 for 3.
    if (form >= 3) {
        // The settings window as the home page makes it.
        const QStringList faults = hostile::jobRightsSavedUntouched(
            m_fixture->server(), QStringLiteral("home page rights"),
            [](QWidget *host) -> QWidget * {
                // Created without a parent and passed to the stack as its page. The lambda below
                // keeps a bare pointer to it, so it may be called only while this widget lives.
                auto *rights = new PermissionPersonalHomePageWidget;
                return new AppSettingsStack(
                    {{QStringLiteral("pushButton_1"), QStringLiteral("基本设置"),
                      [](QWidget *owner) -> QWidget * { return new HomePageSetWidget(owner); }}},
                    {PermissionPersonalHomePageWidget::module, rights,
                     [rights](const QVariantList &content) { rights->setPermissionData(content); },
                     QStringLiteral("该职务暂无个人主页权限")},
                    true, host);
            },
            1, form == 4 ? PermissionPersonalHomePageWidget::module : 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        return;
    }
    // Saves the server took.
    const auto published = std::make_shared<int>(0);
    hostile::UntouchedSave under;
    under.ready = [](QWidget *) { return true; };
    if (form == 0) {
        const QString name = m_fixture->company().staff(m_fixture->demoPhone()).name;
        // An empty name would equal the text of a line edit that is still blank, and ready would
        // report the page as loaded too early.
        QVERIFY(!name.isEmpty());
        under.name = QStringLiteral("name");
        under.open = [](QWidget *host) -> QWidget * { return new PersonalMessageWidget(host); };
        under.ready = [name](QWidget *w) { return w->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->text() == name; };
        // "编辑", then "确定" as it left the name.
        under.save = [](QWidget *w) {
            hostile::pressButton("editPushButton")(w);
            hostile::pressButton("editPushButton")(w);
        };
        under.savePath = QStringLiteral("workcenter/editname");
        // What the save has to send, by field name. It comes from the company's staff record and
        // not from the page, so a name the page spoiled on loading is noticed as well.
        under.stored = [name] { return QVariantMap{{"name", name}}; };
    } else if (form == 1) {
        // Read straight from the server before the page opens, which makes it the value to compare
        // with, untouched by the page's own parsing.
        const SessionOutcome setting = sessionCall(api::account_getpagesetting);
        QVERIFY2(setting.success, qPrintable(setting.message));
        const QJsonArray items = setting.data.toObject().value("showitem").toArray();
        // The ready callback waits for a list with items, so with none stored it would wait in
        // vain.
        QVERIFY(!items.isEmpty());
        under.name = QStringLiteral("home page items");
        under.open = [](QWidget *host) -> QWidget * { return new HomePageSetWidget(host); };
        under.ready = [](QWidget *w) { return !w->findChild<SortWidget *>()->getItemList().isEmpty(); };
        under.save = hostile::pressButton("pushButton_sure");
        under.savePath = QStringLiteral("account/pagesetting");
        under.stored = [items] {
            // The list is expected as one text field of compact JSON and not as an array. Items a
            // and b give ["a","b"], with no blanks or line breaks.
            return QVariantMap{{"showitem", QString::fromUtf8(QJsonDocument(items).toJson(QJsonDocument::Compact))}};
        };
    } else {
        const SessionOutcome list =
            sessionCall(api::workcenter_infoposts, FormBody().add(QStringLiteral("type"), 1).add(QStringLiteral("history"), 1));
        QVERIFY2(list.success, qPrintable(list.message));
        QVERIFY(!list.data.toArray().isEmpty());
        // The notice with most viewers.
        QVariantMap notice;
        for (const QJsonValue &row : list.data.toArray()) {
            const SessionOutcome detail =
                sessionCall(api::workcenter_infodetails, FormBody().add(QStringLiteral("id"), row.toObject().value("id").toInt()));
            QVERIFY2(detail.success, qPrintable(detail.message));
            const QVariantMap candidate = detail.data.toObject().toVariantMap();
            // Viewers are a comma-separated text, so counting commas compares their number. One
            // viewer has no comma and still beats the empty start, because 0 >= 0. On a tie the
            // later notice wins: "3,5" gives way to "4,8", and "7,8,9" beats both. Notices without
            // viewers are passed over.
            if (candidate.value("viewer").toString().count(QLatin1Char(',')) >= notice.value("viewer").toString().count(QLatin1Char(','))
                && !candidate.value("viewer").toString().isEmpty())
                notice = candidate;
        }
        QVERIFY(!notice.isEmpty());
        // Changes the content before the form gets it. The form is filled from this same copy, and
        // stored compares with it too, so the altered text must come back exactly.
        notice = hostile::withAwkwardTexts(notice, {"content"});
        under.texts = QStringList{"content"};
        under.name = QStringLiteral("notice");
        under.open = [notice, published](QWidget *host) -> QWidget * {
            auto *edit = new AddGongGaoWidget(host);
            edit->setEditData(notice);
            // The counter is held by shared pointer because open, the signal handler and the check
            // at the end all need the same one; an int captured by value would count in a copy.
            // Exactly one success is expected for one press.
            QObject::connect(edit, &AddGongGaoWidget::publishSuccess, [published] { ++*published; });
            return edit;
        };
        under.ready = [](QWidget *w) {
            // 请选择 (please choose) is the button's text while no recipient is set. Saving before it
            // changes would send the notice without its viewers.
            return w->findChild<QPushButton *>(QStringLiteral("pushButton_sendPeople"))->text() != QStringLiteral("请选择");
        };
        under.save = hostile::pressButton("submitButton");
        under.savePath = QStringLiteral("workcenter/editnotice");
        // A recipient who has left the company is no longer among its staff:
        // the server takes no notice to him, and the form sends the others.
        QSet<QString> staff;
        const SessionOutcome stores = sessionCall(api::workcenter_allstaff, FormBody().add(QStringLiteral("type"), 0));
        QVERIFY2(stores.success, qPrintable(stores.message));
        // Gathers the staff of all stores into one set, so someone listed in two stores counts
        // once. Ids are kept as text because the viewer field is split into text.
        for (const QJsonValue &store : stores.data.toArray()) {
            for (const QJsonValue &member : store.toObject().value("staff").toArray())
                staff.insert(QString::number(member.toObject().value("id").toInt()));
        }
        QStringList viewers;
        // Keeps the order of the stored field and drops those no longer on the staff: "3,9,12"
        // with 9 gone becomes "3,12", which is what the form has to send.
        for (const QString &viewer : notice.value("viewer").toString().split(QLatin1Char(','))) {
            if (staff.contains(viewer))
                viewers << viewer;
        }
        // If all viewers had left, the expected field would be empty and the comparison would say
        // nothing about the recipients.
        QVERIFY(!viewers.isEmpty());
        // The stored notice has its pictures as a list, while the save sends them joined by
        // commas: a.jpg and b.jpg become "a.jpg,b.jpg".
        under.stored = [notice, viewers] {
            QStringList pictures;
            for (const QVariant &picture : notice.value("picture").toList())
                pictures << picture.toString();
            return QVariantMap{{"id", notice.value("id")},
                               {"title", notice.value("title")},
                               {"cauthor", notice.value("cauthor")},
                               {"content", notice.value("content")},
                               {"viewer", viewers.join(QLatin1Char(','))},
                               {"picture", pictures.join(QLatin1Char(','))}};
        };
    }
    const QStringList faults = hostile::savesUntouchedAsStored(m_fixture->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // The server takes the notice back as it has it.
    if (form == 2)
        QCOMPARE(*published, 1);
}


// Answers of nothing the server gives for what has none yet: no invitation,
// a report nobody commented on or liked, a contract without steps, a range
// nobody ranked in, a search that found no rows but says so by its count.
// The page shows none and tells no failure.
void TestPersonalHostile::emptyAnswersShowNone_data()
{
    // The page column is a keyword, compared in both callbacks of the test. A word that neither
    // knows ends up at the records page, so a new keyword needs a branch in each.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("answer");
    const QJsonValue null(QJsonValue::Null);
    // The second way to say nothing: an object that is there, with a count of 0 and null where the
    // rows belong. A page that copes with a null reply can still stumble over the null inside.
    const QJsonValue countOnly(QJsonObject{{"total", 0}, {"data", QJsonValue::Null}});
    QTest::newRow("invitations: none") << "personal" << "workcenter/companyInviteInfo" << null;
    QTest::newRow("report: no comments") << "report" << "app/nissincommentposts" << null;
    QTest::newRow("report: no likes") << "report" << "app/zanPosts" << null;
    QTest::newRow("contract: no steps") << "steps" << "app/scontractstepposts" << null;
    QTest::newRow("performance ranking: nobody") << "ranking" << "account/personalyejiposts" << null;
    QTest::newRow("statistics ranking: a row of nobody, without statistics")
        << "statranking" << "account/paimingposts"
        << QJsonValue(QJsonArray{QJsonObject{{"sort", 1}, {"user", QJsonValue::Null}, {"content", QJsonValue::Null}}});
    QTest::newRow("statistics ranking: an item without categories") << "statranking" << "account/paixucategory" << null;
    QTest::newRow("records behind a tile: count, rows null") << "records" << "account/datadetail" << countOnly;
    // Mixes null with 0 across the three groups, so a group with one figure present and the other
    // null is covered as well as one with both null.
    QTest::newRow("dashboard: the month's figures null")
        << "dashboard" << "account/personalpageyeji"
        << QJsonValue(QJsonObject{{"monthyeji", QJsonObject{{"qiandan", QJsonValue::Null}, {"shouyong", QJsonValue::Null}}},
                                  {"shoufangyeji", QJsonObject{{"qiandan", 0}, {"shouyong", QJsonValue::Null}}},
                                  {"zufangyeji", QJsonObject{{"qiandan", QJsonValue::Null}, {"shouyong", 0}}}});
    QTest::newRow("dashboard: a tile's count null")
        << "dashboard" << "account/DataPosts"
        << QJsonValue(QJsonArray{QJsonObject{{"title", QStringLiteral("新增出售房源")}, {"count", QJsonValue::Null},
                                             {"unit", QStringLiteral("套")}, {"type", QJsonValue::Null}}});
    QTest::newRow("dashboard notices: none published") << "dashboard" << "account/personalInfomationposts" << null;
    QTest::newRow("records behind a tile: none") << "records" << "account/datadetail" << null;
    QTest::newRow("dashboard notices: count, rows null") << "dashboard" << "account/personalInfomationposts" << countOnly;
    QTest::newRow("customer chooser: no customer yet") << "customers" << "app/clientposts" << null;
    QTest::newRow("contract chooser: no contract yet") << "contracts" << "app/scontractposts" << null;
    QTest::newRow("customer chooser: count, rows null") << "customers" << "app/clientposts" << countOnly;
    QTest::newRow("daily reports: none written") << "reports" << "app/nissinPosts" << null;
    QTest::newRow("outings: none registered") << "outings" << "workcenter/waichuposts" << null;
    QTest::newRow("invitation history: nobody invited") << "invited" << "workcenter/inviteposts" << null;
    QTest::newRow("signed contracts: none in the range") << "signed" << "account/pageqiandan" << null;
    // The count is the text "0" here, so a page that takes only a JSON number for its total is
    // tried too.
    QTest::newRow("contract chooser: count as text, rows null")
        << "contracts" << "app/scontractposts" << QJsonValue(QJsonObject{{"total", "0"}, {"data", QJsonValue::Null}});
}

void TestPersonalHostile::emptyAnswersShowNone()
{
    QFETCH(QString, page);
    QFETCH(QString, path);
    QFETCH(QJsonValue, answer);
    const QList<hostile::Page> dayWork = dayWorkHostilePages();
    hostile::NothingPage under;
    under.open = [page, dayWork](QWidget *host) -> QWidget * {
        if (page == QLatin1String("personal"))
            return new PersonalMessageWidget(host);
        if (page == QLatin1String("report"))
            return dayWork.at(1).open(host);
        if (page == QLatin1String("customers"))
            return dayWork.at(2).open(host);
        // Entry 4 is the one called "contract step chooser" in pagesHold_data, not the report's
        // own chooser at 3. The check below casts it to ContractStepChooseStackWidget, so the two
        // must be changed together.
        if (page == QLatin1String("contracts"))
            return dayWork.at(4).open(host);
        if (page == QLatin1String("steps"))
            return dayWork.at(5).open(host);
        if (page == QLatin1String("reports"))
            return dayWork.at(0).open(host);
        if (page == QLatin1String("outings"))
            return new GoOutListWidget(0, host);
        if (page == QLatin1String("invited"))
            return new InviteUserMyDisccount(host);
        if (page == QLatin1String("signed"))
            return new HomePageSignContractListWidget(0, 1, host);
        if (page == QLatin1String("ranking"))
            return new PersonalHomePageYeJiRankWidget(2, host);
        if (page == QLatin1String("statranking"))
            return new PersonalHomePageTongjiRankWidget(1, {"2000-1-1", "2030-12-31", "自定义"}, host);
        if (page == QLatin1String("dashboard"))
            return new MyHomePageWidget(host);
        return new TongJiNumClickDataListWidget(7, QStringLiteral("新增二手房客户"), 1, {"2000-1-1", "2030-12-31", "自定义"},
                                                host);
    };
    // Tells whether the page shows nothing for the path that was emptied. It looks at the path as
    // well as the page, because one page can have several parts that may be empty.
    under.none = [page, path](QWidget *shown) {
        // isHidden() asks whether the button itself was hidden. isVisible() would also be false
        // when just the window around it is not shown.
        if (page == QLatin1String("personal"))
            return shown->findChild<QToolButton *>(QStringLiteral("newInviteToolButton"))->isHidden();
        if (page == QLatin1String("report")) {
            // The report itself is shown; what it has none of stays empty.
            auto *detail = static_cast<DayWorkDetailWidget *>(shown);
            // Before the report is there, it has no likes or comments either. Without this test
            // the check would pass on a page that had loaded nothing.
            if (!detail->contentView())
                return false;
            return path == QLatin1String("app/zanPosts") ? detail->likerPhotos() == 0 : detail->commentRows().isEmpty();
        }
        if (page == QLatin1String("steps"))
            return static_cast<ContractStepChooseSecondPageWidget *>(shown)->rows().isEmpty();
        if (page == QLatin1String("contracts"))
            return static_cast<ContractStepChooseStackWidget *>(shown)->contractPage()->rows().isEmpty();
        if (page == QLatin1String("customers")) {
            // The customers are on page 1 of the chooser. qobject_cast gives null if that page is
            // not there or is of another class, and the answer is then false and not a crash.
            auto *tab = qobject_cast<DayWorkServerChooseWidget *>(static_cast<DayWorkChooseStackBase *>(shown)->page(1));
            return tab && tab->rows().isEmpty();
        }
        if (page == QLatin1String("reports"))
            return static_cast<DayWorkListWidget *>(shown)->shownRows().isEmpty();
        if (page == QLatin1String("outings"))
            return static_cast<GoOutListWidget *>(shown)->rows().isEmpty();
        if (page == QLatin1String("invited"))
            return shown->findChild<ScrollListWidget *>(QStringLiteral("customListWidget"))->items().isEmpty();
        if (page == QLatin1String("signed"))
            return static_cast<HomePageSignContractListWidget *>(shown)->rows().isEmpty();
        if (page == QLatin1String("ranking"))
            return static_cast<HomePageRankPage *>(shown)->rankRows().isEmpty();
        // Has to come before the general check of the statistics ranking, which expects the single
        // scripted row. Here only the categories are null and the ranking keeps its normal reply.
        if (page == QLatin1String("statranking") && path == QLatin1String("account/paixucategory")) {
            // The ranking is loaded all the same.
            return !static_cast<HomePageRankPage *>(shown)->rankRows().isEmpty();
        }
        if (page == QLatin1String("statranking")) {
            // The row is shown, with an empty name and no chips.
            return static_cast<HomePageRankPage *>(shown)->rankRows().size() == 1;
        }
        // Two keywords are left at this point, the dashboard and the records. For the records page
        // the cast gives null, so the checks on home are skipped and the last line decides.
        auto *home = qobject_cast<MyHomePageWidget *>(shown);
        if (home && path == QLatin1String("account/DataPosts")) {
            // The tile is shown with 0.
            return home->grid(1) && !home->grid(1)->items().isEmpty();
        }
        if (home && path == QLatin1String("account/personalpageyeji")) {
            // The month's figures read 0.
            return hostile::shownTexts(shown).contains(QStringLiteral("0"));
        }
        if (home)
            return home->noticeTotal() == 0;
        return static_cast<TongJiNumClickDataListWidget *>(shown)->rows().isEmpty();
    };
    const QString fault = hostile::showsNoneFor(m_fixture->server(), under, path, answer);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}


// The dashboard's notices shown, then every one deleted elsewhere: the
// refresh is answered with a count of none and no rows, and the notices
// shown before go too.
void TestPersonalHostile::noticesAllGoneShowNone()
{
    standin::StandinServer &server = m_fixture->server();
    // The server is shared with the tests before this one, and a script left by them would change
    // what the dashboard loads first.
    server.clearScripts();
    // QVERIFY leaves the function early on failure, so the clearing is tied to the scope. Declared
    // ahead of the stage and the page, it runs after both are destroyed.
    const auto unscript = qScopeGuard([&server] { server.clearScripts(); });
    hostile::Stage stage;
    // The stage's host is the parent and would delete the page itself. Being declared after the
    // stage, the pointer deletes the page first, which takes it off the host and avoids a second
    // deletion.
    QScopedPointer<MyHomePageWidget> page(new MyHomePageWidget(stage.host()));
    page->resize(1150, 760);
    page->show();
    // Notices must be on show first, as a count of 0 at the end would otherwise prove nothing.
    QTRY_VERIFY_WITH_TIMEOUT(page->noticeTotal() > 0, 20000);
    hostile::waitForQuiet(server);
    QStringList titles;
    for (const QJsonValue &notice :
         sessionCall(api::account_personalInfomationposts, FormBody().add("pageindex", 1)).data.toObject().value("data").toArray())
        titles << notice.toObject().value("title").toString();
    QVERIFY(!titles.isEmpty());
    // The count can be set before the labels are filled, so one title is awaited on screen before
    // the server is changed.
    QTRY_VERIFY_WITH_TIMEOUT(hostile::shownTexts(page.data()).contains(titles.first()), 20000);
    const QString path = QStringLiteral("account/personalInfomationposts");
    // This reply has a total and no data field at all, unlike the null rows of
    // emptyAnswersShowNone_data.
    server.script(path, standin::Reply::envelope(200, QJsonObject{{"total", 0}}));
    // Taken before the refresh, so the wait below is for a new answer: with 2 given so far, it
    // ends at 3. Taken afterwards, it could already include the answer and the wait would time
    // out.
    const int answered = server.answerCount(path);
    page->refreshData();
    QTRY_VERIFY_WITH_TIMEOUT(server.answerCount(path) > answered, 20000);
    // The server has answered by now, but the page may not have handled the reply yet, and
    // checking at once could still see the old notices.
    hostile::waitForQuiet(server);
    QVERIFY2(!stage.telling().told(), "a count of none was told as a failure");
    QCOMPARE(page->noticeTotal(), 0);
    const QSet<QString> shownNow = hostile::shownTexts(page.data());
    // The total alone could read 0 with old rows left on screen, so each title is looked for too.
    // qAsConst keeps the loop from detaching the list.
    for (const QString &title : qAsConst(titles))
        QVERIFY2(!shownNow.contains(title), qPrintable(title));
}

// Supplies main() with the application object that the widgets need. The moc file is included
// below because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestPersonalHostile)
#include "tst_personalhostile.moc"
