#include "TestSupport.h"
#include "../estate/EstateFixture.h"
#include "../widgets/ScriptedAlerts.h"
#include "DemoStandin.h"

#include "company/CompanyApp.h"
#include "company/admin/ManagerMainPageWidget.h"
#include "company/permission/PermissionManageWidget.h"
#include "callservice/RingletSetStackWidget.h"
#include "contract/ContractSetWidget.h"
#include "customer/CustomerBookSetWidget.h"
#include "econtract/EleContractSetStackWidget.h"
#include "housebook/HouseBookSetWidget.h"
#include "microsite/settings/FinancalProductSetStackWidget.h"
#include "microsite/settings/MircroWebSiteSetStackWidget.h"
#include "estate/CommunityBaseSetWidget.h"
#include "market/city/CityHouseSatckWidget.h"
#include "market/cloud/CloudCollectStackWidget.h"
#include "newhouse/NewHouseSetWidget.h"
#include "personal/PersonalHomePageStackWidget.h"
#include "widgets/rights/CustomTreeWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "standin/base/DemoCompany.h"
#include "standin/base/DemoSettings.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/rights/JobRightsEditor.h"
#include "widgets/rights/PermissionCommunityWidget.h"
#include "widgets/rights/PermissionContractWidget.h"
#include "widgets/rights/PermissionHouseBookWidget.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

#include <functional>
#include <memory>

// Lets a reply be a column of a data table: failedSaveNeverShowsAsSaved() gets its answers through
// addColumn() and QFETCH, which carry values in a QVariant.
Q_DECLARE_METATYPE(standin::Reply)

// The rights window against the demo stand-in: what each module's page saves
// comes back from the server with nothing else changed, a reply for a job no
// longer chosen changes nothing, odd stored values go back as they came, and
// only the manager reaches the window and its routes.
class TestPermissions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the test functions by these private slots and runs them in the order declared.
    // A slot ending in _data fills the rows for the slot of the same name, and init() runs again
    // before each row.
    void initTestCase();
    void init();
    void cleanupTestCase();
    void catalogueMatchesThePages();
    void eachModuleSavesOnlyItsEdit();
    void editsAcrossModulesGoInOneSave();
    void replyForAnotherJobIsDropped();
    void oddValuesGoBackAsTheyCame();
    void undoneEditsSaveTheJobsOwnRights_data();
    void undoneEditsSaveTheJobsOwnRights();
    void jobGoneElsewhereShowsNoRights();
    void demoRangePastTheBoxSurvivesASave();
    void onlyTheManagerEditsRights();
    void failedSaveNeverShowsAsSaved_data();
    void failedSaveNeverShowsAsSaved();
    void estateDeletionFollowsTheSavedRight();
    void settingsWindowsSaveTheirModule_data();
    void settingsWindowsSaveTheirModule();
    void settingsColumnTextColour_data();
    void settingsColumnTextColour();
    void columnsScrollOnlyWhenFull_data();
    void columnsScrollOnlyWhenFull();
    void longJobNameIsCutWithItsTip();
    void settingsWindowKeepsItsWidthForALongJobName();
    void nextJobShowsOnlyItsOwnRights_data();
    void nextJobShowsOnlyItsOwnRights();
    void tickOnAnItemTheListLacksGoesOut_data();
    void tickOnAnItemTheListLacksGoesOut();
    void editNoItemCanTakeIsRefused();

private:
    void signInManager();
    static QJsonArray storedRights(int job);
    static QJsonArray heldRights(const PermissionManageWidget &window);
    static int jobRow(const PermissionManageWidget &window, const QString &name);
    static QJsonArray sentContent(const standin::Request &request);
    bool saveAndWait(PermissionManageWidget &window);
    void showModule(PermissionManageWidget &window, int moduleId);

    // Made in initTestCase() and dropped in cleanupTestCase(), not per test, so the server's state
    // lasts through the run.
    std::unique_ptr<EstateFixture> fixture;
};

namespace {

const QString kRightsPath = QStringLiteral("workcenter/jobauthInfo");
const QString kSavePath = QStringLiteral("workcenter/jobedit");

// Fetches the given local tables and blocks until they are in. The event loop runs inside the
// wait, so the downloader can live on the stack; false means the finish signal did not come in
// time, and callers chain on that.
bool downloadTables(const QList<int> &ids)
{
    BaseSqlObject download;
    QSignalSpy done(&download, &BaseSqlObject::allLoadFinish);
    download.updataSqlData(ids);
    return done.wait(kTestWaitMs);
}

// The items that differ between two rights lists, as "module/item".
QStringList changedItems(const QJsonArray &before, const QJsonArray &after)
{
    // Compares by position, not by id: entry i of one list against entry i of the other. An item
    // that moved, or stands in one list only, therefore counts as changed. If item 36 of module 2
    // goes from range 1 to range 2, the result is "2/36". Keys of the module itself, such as its
    // title, are not compared.
    QStringList changed;
    for (int m = 0; m < qMax(before.size(), after.size()); ++m) {
        const QJsonObject a = before.at(m).toObject(), b = after.at(m).toObject();
        const QJsonArray ac = a.value("content").toArray(), bc = b.value("content").toArray();
        for (int i = 0; i < qMax(ac.size(), bc.size()); ++i) {
            // Whole objects are compared, so a key added, lost or altered shows up as well as a
            // changed tick. Past the end of the shorter list at() gives an undefined value, which
            // differs from any object. The names come from the later list, so an item missing
            // there is reported with id 0.
            if (ac.at(i) != bc.at(i))
                changed << QStringLiteral("%1/%2").arg(b.value("id").toInt()).arg(bc.at(i).toObject().value("id").toInt());
        }
    }
    return changed;
}

// A job's name at its longest, 40 characters.
const QString kLongJobName =
    QStringLiteral("区域销售与客户服务兼新房渠道拓展及二手房交易资深总监助理职位").leftJustified(40, QChar(0x957F));

// A job added on the server, or removed, and the local dictionaries after it.
bool addJob(const QString &name)
{
    // The windows read their jobs from the local tables as soon as they are built, so the download
    // belongs to adding the job. When the server refuses the job, the download is skipped and the
    // result is false.
    return sessionCall(api::workcenter_jobadd,
                       FormBody().add(QStringLiteral("name"), name).add(QStringLiteral("describe"), QStringLiteral("x")))
               .success
           && downloadTables({4, 5, 11});
}

bool removeJob(int jobId)
{
    return sessionCall(api::workcenter_jobdelete, FormBody().add(QStringLiteral("id"), jobId)).success
           && downloadTables({4, 5, 11});
}

// Looks through every module and takes the first item with the id, so an id is expected to stand
// in one module. When none is found the empty object reads as unselected and range 0; a test that
// must tell "absent" from "off" has to check further.
QJsonObject itemOf(const QJsonArray &modules, int itemId)
{
    for (const QJsonValue &module : modules)
        for (const QJsonValue &item : module.toObject().value("content").toArray())
            if (item.toObject().value("id").toInt() == itemId)
                return item.toObject();
    return QJsonObject();
}

// The rights route answering for job with each module's content changed
// (given with the module's id); other jobs as it does.
standin::Handler rightsChanged(const standin::Handler &rights, int job,
                               const std::function<void(QJsonArray &content, int module)> &change)
{
    // Wraps the given handler instead of replacing it: the real answer is made first and then
    // edited, so ids, titles and other modules stay genuine. Handler and change are captured by
    // value, because the wrapper stays installed after this call has returned.
    return [rights, job, change](const standin::Request &request) {
        standin::Reply reply = rights(request);
        if (request.field("id").toInt() != job)
            return reply;
        reply.body = withChangedData(reply.body, [change](QJsonValue &data) {
            QJsonArray modules = data.toArray();
            // toArray() and toObject() hand out copies, so an edit has to be written back at each
            // level: content into its module, the module into the list, the list into the reply's
            // data. Leaving out one of these steps would lose the change without a sign.
            for (int i = 0; i < modules.size(); ++i) {
                QJsonObject entry = modules.at(i).toObject();
                QJsonArray content = entry.value("content").toArray();
                change(content, entry.value("id").toInt());
                entry.insert("content", content);
                modules.replace(i, entry);
            }
            data = modules;
        });
        return reply;
    };
}

// Asks isVisibleTo(page) rather than isVisible(), since many tests never show their window and
// nothing in it would count as visible. A page without a usable box, such as that of module 8,
// gives null; the page itself must not be null.
QCheckBox *firstBox(QWidget *page)
{
    for (QCheckBox *box : page->findChildren<QCheckBox *>())
        if (box->isVisibleTo(page) && box->isEnabled())
            return box;
    return nullptr;
}

} // namespace

// When the fixture cannot start, the failed check keeps Qt Test from running any of the test
// functions.
void TestPermissions::initTestCase()
{
    fixture = std::make_unique<EstateFixture>();
    QVERIFY(fixture->start());
    registerCompanyApp();
}

// Signing in alone is not enough: the windows list their jobs from the downloaded tables, so both
// have to succeed before one is opened. Tests that sign in as the agent call this to come back.
void TestPermissions::signInManager()
{
    QVERIFY(fixture->signIn(fixture->demoPhone()));
    QVERIFY(downloadTables({4, 5, 11}));
}

// Scripts go first, so that a reply an earlier test left unused is not waiting for this one. Tests
// do not rely on a count starting at zero: they note answerCount() before an action and wait for
// it to grow.
void TestPermissions::init()
{
    fixture->server().clearScripts();
    fixture->server().clearLog();
    signInManager();
}

void TestPermissions::cleanupTestCase()
{
    fixture.reset();
}

// Asks the server directly, past any window, so the result is what was really kept. It runs under
// the present sign-in, and the route answers 405 to the agent, so the manager must be signed in.
// Data that is not an array comes back as an empty list.
QJsonArray TestPermissions::storedRights(int job)
{
    const SessionOutcome outcome = sessionCall(api::workcenter_jobauthInfo, FormBody().add(QStringLiteral("id"), job));
    return outcome.data.toArray();
}

// The list as the window's editor has it now, unsaved edits included. Turning the variant maps
// into JSON lets it be compared key by key with storedRights() and sentContent().
QJsonArray TestPermissions::heldRights(const PermissionManageWidget &window)
{
    QJsonArray list;
    for (const QVariantMap &module : window.rights()->modules())
        list.append(QJsonObject::fromVariantMap(module));
    return list;
}

// The row is the position in the editor's job list, which is also what the window's constructor
// and jobButtons() take. It is -1 when no job has the name.
int TestPermissions::jobRow(const PermissionManageWidget &window, const QString &name)
{
    const QList<QVariantMap> &jobs = window.rights()->jobs();
    for (int i = 0; i < jobs.size(); ++i)
        if (jobs.at(i).value("name").toString() == name)
            return i;
    return -1;
}

// The save is a form whose content field holds the whole rights list as JSON text. Text that does
// not parse gives an empty array, which then fails the comparison in the test.
QJsonArray TestPermissions::sentContent(const standin::Request &request)
{
    return QJsonDocument::fromJson(request.field(QStringLiteral("content")).toUtf8()).array();
}

// True means the server has sent its answer, not that the window has read it. A caller that looks
// at message boxes or buttons next has to wait for those itself. False means the button did not
// come free within 20 seconds, or no answer came within 30.
bool TestPermissions::saveAndWait(PermissionManageWidget &window)
{
    // Taken before the click, so the answer waited for below is the one to this save.
    const int answered = fixture->server().answerCount(kSavePath);
    // Free again once the window has dealt with the last save's answer: the stand-in
    // counts an answer when it sends it, before the window has read it.
    if (!QTest::qWaitFor([&] { return window.saveButton()->isEnabled() && !window.rights()->isSaving(); },
                         20000))
        return false;
    // click() does nothing on a disabled button, so without the wait above a second save in a row
    // could be lost and the wait below would run out.
    window.saveButton()->click();
    return QTest::qWaitFor([&] { return fixture->server().answerCount(kSavePath) > answered; }, 30000);
}

// Module buttons stand in the order of the editor's modules, so the index found in one list is
// used in the other. The rights must have arrived; if the job's list has no such module nothing is
// clicked and the page on view stays.
void TestPermissions::showModule(PermissionManageWidget &window, int moduleId)
{
    const QList<QVariantMap> &modules = window.rights()->modules();
    for (int i = 0; i < modules.size(); ++i)
        if (modules.at(i).value("id").toInt() == moduleId)
            window.moduleButtons().at(i)->click();
}

// The server's catalogue and the pages agree: each module's page reports
// exactly the catalogue's items of that module, and the general manager's
// sub-choices (every one offered) tick every box of every group.
void TestPermissions::catalogueMatchesThePages()
{
    ScriptedAlerts alerts;
    // A window opened on row -1 serves here just to read the job list; the window under test is
    // then opened on the row found.
    PermissionManageWidget probe(nullptr, -1);
    const int row = jobRow(probe, QStringLiteral("总经理"));
    QVERIFY(row >= 0);
    PermissionManageWidget window(nullptr, row);
    // The rights list comes from the server after the window is built, so the buttons have to be
    // waited for.
    QTRY_COMPARE(window.moduleButtons().size(), 14);
    for (int module = 1; module <= 14; ++module) {
        showModule(window, module);
        QWidget *page = window.currentPage();
        QVERIFY(page);
        const QString where = QString::number(module);
        const QList<QCheckBox *> boxes = page->findChildren<QCheckBox *>();
        // The general manager holds every right, so one unticked box means the page and the
        // server's list disagree about that item.
        for (QCheckBox *box : boxes)
            QVERIFY2(box->isChecked(), qPrintable(where + QLatin1Char(' ') + box->text()));
        QSet<int> catalogue;
        for (const standin::demosettings::RightItem &item : standin::demosettings::rightItems())
            if (item.module == module)
                catalogue << item.id;
        // This module has no boxes and no catalogue items; both are checked, so an item added on
        // one side alone is noticed.
        if (module == 8) {
            QVERIFY(boxes.isEmpty() && catalogue.isEmpty());
            continue;
        }
        // The pages are different classes that each declare this signal, and the test has them as
        // plain QWidget. The string form finds the signal at run time, where a member pointer
        // would need the concrete type.
        QSignalSpy reports(page, SIGNAL(valueChange(QList<QVariantMap>)));
        QCheckBox *box = firstBox(page);
        // A page reports when it is clicked. The second click brings the tick back, so the last
        // report lists the page's items with the rights as they were.
        box->click();
        box->click();
        QVERIFY2(!reports.isEmpty(), qPrintable(where));
        QSet<int> shown;
        for (const QVariantMap &item : reports.last().at(0).value<QList<QVariantMap>>())
            shown << item.value("id").toInt();
        // Sets are compared, so the order of items does not matter, but an item missing on either
        // side does.
        QCOMPARE(shown, catalogue);
    }
}

void TestPermissions::eachModuleSavesOnlyItsEdit()
{
    ScriptedAlerts alerts;
    PermissionManageWidget probe(nullptr, -1);
    const int row = jobRow(probe, QStringLiteral("店长"));
    QVERIFY(row >= 0);
    const int job = probe.rights()->jobs().at(row).value("id").toInt();
    PermissionManageWidget window(nullptr, row);
    QTRY_COMPARE(window.moduleButtons().size(), 14);
    QVERIFY(window.saveButton()->text() == QStringLiteral("保存<店长>设置"));
    // Loading alone must alter nothing. This equality also makes the later comparisons fair, since
    // they start from what the window holds.
    QCOMPARE(heldRights(window), storedRights(job));

    // The edits pile up in one window: after module 3 the stored list carries three changes. That
    // is why the list held before a click is taken anew for each module.
    for (int module = 1; module <= 14; ++module) {
        showModule(window, module);
        QWidget *page = window.currentPage();
        QVERIFY2(page && page == window.page(module), qPrintable(QString::number(module)));
        const QJsonArray before = heldRights(window);
        QCheckBox *box = firstBox(page);
        if (module == 8) {
            // The map has nothing to grant.
            QVERIFY(!box);
            continue;
        }
        QVERIFY2(box, qPrintable(QString::number(module)));
        box->click();
        const QStringList changed = changedItems(before, heldRights(window));
        QCOMPARE(changed.size(), 1);
        // The slash keeps module 1 from matching a two-digit one: "11/60" does not start with
        // "1/".
        QVERIFY2(changed.first().startsWith(QStringLiteral("%1/").arg(module)), qPrintable(changed.first()));
        QVERIFY(saveAndWait(window));
        // The server holds what was sent: the one change, every other key as it was.
        QCOMPARE(storedRights(job), heldRights(window));
        const QList<standin::Request> sent = fixture->server().requestsTo(kSavePath);
        QCOMPARE(sent.last().field("id").toInt(), job);
        // A save sends the complete list of 14 modules even when one box changed, so a module
        // dropped on the way would show here.
        QCOMPARE(sentContent(sent.last()).size(), 14);
    }
    // Waits, because saveAndWait() returns once the server has answered, perhaps before the window
    // has shown its message.
    QTRY_VERIFY(alerts.boxWith(QStringLiteral("保存<店长>权限设置成功！")));
}

void TestPermissions::editsAcrossModulesGoInOneSave()
{
    ScriptedAlerts alerts;
    PermissionManageWidget probe(nullptr, -1);
    const int row = jobRow(probe, QStringLiteral("置业顾问"));
    const int job = probe.rights()->jobs().at(row).value("id").toInt();
    // Taken from the server before the window exists, so the edits are measured against what was
    // stored.
    const QJsonArray original = storedRights(job);
    PermissionManageWidget window(nullptr, row);
    QTRY_COMPARE(window.moduleButtons().size(), 14);

    // House book: a range, a count and a sale state.
    showModule(window, 2);
    auto *house = qobject_cast<PermissionHouseBookWidget *>(window.currentPage());
    QVERIFY(house);
    auto *deleteRange = house->findChild<CustomComboBox *>(QStringLiteral("comboBox_deleteHouse"));
    // activated() is the signal a pick by the user sends; setting the index in code would not send
    // it. Entry 2 is expected to go out as range 2.
    emit deleteRange->activated(2);
    auto *count = house->findChild<QLineEdit *>(QStringLiteral("lineEdit_seeCompanyNum"));
    count->clear();
    // Typed as keys so that the line edit behaves as under a user's hands: textEdited() is sent
    // for keystrokes but not for setText().
    QTest::keyClicks(count, QStringLiteral("15"));
    QCheckBox *dealt = nullptr;
    for (QCheckBox *box : house->findChild<QWidget *>(QStringLiteral("widget_stateSaleChoose"))->findChildren<QCheckBox *>())
        if (box->text() == QStringLiteral("成交"))
            dealt = box;
    QVERIFY(dealt && dealt->isVisibleTo(house));
    // The start is read rather than assumed, and the later checks ask for its opposite, so the
    // test holds whether or not the job has this state.
    const bool dealtBefore = dealt->isChecked();
    dealt->click();

    // Estates: the delete right only once confirmed.
    showModule(window, 4);
    auto *estates = qobject_cast<PermissionCommunityWidget *>(window.currentPage());
    QVERIFY(estates);
    // The first click raises a question instead of ticking the box. The box has to stay clear
    // until the answer, and the tick comes with sureClick().
    QCheckBox *remove = estates->itemBox(54);
    QVERIFY(!remove->isChecked());
    remove->click();
    AlertWidget *question = alerts.waitForBox(0);
    QVERIFY(question);
    QVERIFY(!remove->isChecked());
    emit question->sureClick();
    QVERIFY(remove->isChecked());

    // Contract: the range by its text.
    showModule(window, 5);
    auto *contract = qobject_cast<PermissionContractWidget *>(window.currentPage());
    QVERIFY(contract);
    CustomComboBox *enter = contract->rangeBox(21);
    // Picked by its text, so the test does not depend on where the entry stands in the box; it
    // must be stored as range 3.
    emit enter->activated(enter->findText(QStringLiteral("所在管理区域")));

    // Back on the house book: the edits are still there.
    showModule(window, 2);
    QCOMPARE(count->text(), QStringLiteral("15"));
    QCOMPARE(dealt->isChecked(), !dealtBefore);

    QVERIFY(saveAndWait(window));
    const QJsonArray sent = sentContent(fixture->server().requestsTo(kSavePath).last());
    QStringList changed = changedItems(original, sent);
    // Sorted as text, which puts "2/114" before "2/29" since '1' comes before '2'. The expected
    // list is written in that order.
    changed.sort();
    QCOMPARE(changed, (QStringList{"2/114", "2/29", "2/36", "4/54", "5/21"}));
    // Of each, only the key the page edits.
    const QList<QPair<int, QString>> edited{{114, "sons"}, {29, "count"}, {36, "range"}, {54, "selected"}, {21, "range"}};
    // The key the page may alter is taken out of both copies and the rest must be equal. For item
    // 36 that means range may differ, while its other keys have to be the ones that came.
    for (const auto &edit : edited) {
        QJsonObject was = itemOf(original, edit.first), now = itemOf(sent, edit.first);
        was.remove(edit.second);
        now.remove(edit.second);
        QCOMPARE(now, was);
    }
    QCOMPARE(itemOf(sent, 36).value("range").toInt(), 2);
    QCOMPARE(itemOf(sent, 29).value("count").toInt(), 15);
    QCOMPARE(itemOf(sent, 54).value("selected").toBool(), true);
    QCOMPARE(itemOf(sent, 21).value("range").toInt(), 3);
    const QStringList states = itemOf(sent, 114).value("sons").toString().split(',');
    // The states travel as one comma-separated text, so the click on this box shows as its word
    // being added to or taken from the list.
    QCOMPARE(states.contains(QStringLiteral("成交")), !dealtBefore);
    // And so the server keeps it.
    QCOMPARE(storedRights(job), sent);
}

void TestPermissions::replyForAnotherJobIsDropped()
{
    ScriptedAlerts alerts;
    PermissionManageWidget probe(nullptr, -1);
    const int rowA = jobRow(probe, QStringLiteral("店长"));
    const int rowB = jobRow(probe, QStringLiteral("行政文员"));
    const int jobA = probe.rights()->jobs().at(rowA).value("id").toInt();
    const int jobB = probe.rights()->jobs().at(rowB).value("id").toInt();
    const QJsonArray storedA = storedRights(jobA);
    const QJsonArray storedB = storedRights(jobB);
    QVERIFY(storedA != storedB);

    // A's list is held back; B's comes at once.
    standin::StandinServer &server = fixture->server();
    // Kept for two uses: the wrapper calls it to make the real reply, and the test installs it
    // again at the end.
    const standin::Handler rights = server.handler(kRightsPath);
    server.setHandler(kRightsPath, [rights, jobA](const standin::Request &request) {
        standin::Reply reply = rights(request);
        // Without the delay the first job's list could arrive before the second job is clicked,
        // and the late reply this test is about would not occur.
        if (request.field("id").toInt() == jobA)
            reply.delayMs = 1500;
        return reply;
    });
    const int answered = server.answerCount(kRightsPath);
    PermissionManageWidget window(nullptr, rowA);
    // Saving is barred until a list has arrived, so an empty list cannot be sent for the job.
    QVERIFY(!window.saveButton()->isEnabled());
    window.jobButtons().at(rowB)->click();
    // The caption follows the click at once, before the chosen job's rights are in.
    QCOMPARE(window.saveButton()->text(), QStringLiteral("保存<行政文员>设置"));
    QTRY_VERIFY(window.saveButton()->isEnabled());
    QCOMPARE(heldRights(window), storedB);
    // A was asked for; its reply, had the dropped request lived to take it,
    // is due by now and changes nothing.
    int askedForA = 0;
    for (const standin::Request &request : server.requestsTo(kRightsPath))
        askedForA += request.field("id").toInt() == jobA ? 1 : 0;
    QVERIFY(askedForA >= 1);
    QVERIFY(server.answerCount(kRightsPath) > answered);
    QVERIFY(testwaits::settle(&server));
    QCOMPARE(heldRights(window), storedB);

    showModule(window, 1);
    // An edit made after the switch must be saved under the second job's id and leave the first
    // job's stored list as it was.
    firstBox(window.currentPage())->click();
    QVERIFY(saveAndWait(window));
    QCOMPARE(server.requestsTo(kSavePath).last().field("id").toInt(), jobB);
    // Put back before the first job is read again, so that this read is answered without the
    // delay.
    server.setHandler(kRightsPath, rights);
    QCOMPARE(storedRights(jobA), storedA);
    QCOMPARE(changedItems(storedB, storedRights(jobB)).size(), 1);
}

void TestPermissions::oddValuesGoBackAsTheyCame()
{
    // In place before the window is built, since opening it on this list already raises a box.
    ScriptedAlerts alerts;
    // A module the client has no page for comes first; a range past a box's
    // entries, a leading comma in sons and a key the client does not know.
    const QJsonArray list{
        QJsonObject{{"id", 99}, {"title", "未来模块"}, {"content", QJsonArray{}}},
        QJsonObject{{"id", 1}, {"title", "基础权限"},
                    {"content", QJsonArray{QJsonObject{{"id", 1}, {"selected", true}, {"range", 7}, {"note", "x"}},
                                           QJsonObject{{"id", 3}, {"selected", false}, {"range", -1}},
                                           QJsonObject{{"id", 5}, {"selected", false}}}}},
        QJsonObject{{"id", 11}, {"title", "新房"},
                    {"content", QJsonArray{QJsonObject{{"id", 60}, {"selected", true}, {"sons", ",楼盘相册,旧栏目"}}}}},
    };
    // Both routes are scripted, so the window gets this invented list and its save is answered
    // with success. The test therefore judges the request that was sent, not what the server
    // stores.
    fixture->server().script(kRightsPath, standin::Reply::envelope(200, list));
    fixture->server().script(kSavePath, standin::Reply::envelope(200, QJsonValue(), "ok"));
    PermissionManageWidget window(nullptr, 0);
    // The unknown module warns and shows no page.
    QVERIFY(alerts.boxWith(QStringLiteral("即将开放，敬请期待！")));
    QTRY_COMPARE(window.moduleButtons().size(), 3);
    QCOMPARE(window.currentPage(), nullptr);

    showModule(window, 1);
    QWidget *base = window.currentPage();
    auto *account = base->findChild<CustomComboBox *>(QStringLiteral("comboBox_acount"));
    auto *computer = base->findChild<CustomComboBox *>(QStringLiteral("comboBox_computer"));
    // What the boxes display is not what gets saved. One shows an entry and the other none, yet
    // the checks below want ranges 7 and -1 sent back as they came.
    QCOMPARE(account->currentText(), QStringLiteral("全公司"));
    QCOMPARE(computer->currentIndex(), -1);
    // A click elsewhere sends item 1 back with its range and key untouched.
    base->findChild<QCheckBox *>(QStringLiteral("checkBox_pay"))->click();

    showModule(window, 11);
    QWidget *houses = window.currentPage();
    QCheckBox *album = nullptr, *details = nullptr;
    for (QCheckBox *box : houses->findChild<QWidget *>(QStringLiteral("widget_addMessageChoose"))->findChildren<QCheckBox *>()) {
        if (box->text() == QStringLiteral("楼盘相册"))
            album = box;
        if (box->text() == QStringLiteral("楼盘详情"))
            details = box;
    }
    // The leading comma makes an empty first piece, which must not keep the next word from ticking
    // its box.
    QVERIFY(album && album->isChecked() && !details->isChecked());
    details->click();

    QVERIFY(saveAndWait(window));
    const QJsonArray sent = sentContent(fixture->server().requestsTo(kSavePath).last());
    // A module without a page has nothing to report, so it must be carried along from the list as
    // received and keep its place at the front.
    QCOMPARE(sent.at(0), list.at(0));
    QCOMPARE(itemOf(sent, 1), (QJsonObject{{"id", 1}, {"selected", true}, {"range", 7}, {"note", "x"}}));
    QCOMPARE(itemOf(sent, 3).value("range").toInt(), -1);
    QCOMPARE(itemOf(sent, 5).value("selected").toBool(), true);
    // The new word is added at the end: the leading comma, the order and the word 旧栏目 survive, and
    // the text is not rebuilt from the ticked boxes.
    QCOMPARE(itemOf(sent, 60).value("sons").toString(), QStringLiteral(",楼盘相册,旧栏目,楼盘详情"));
}

// A right ticked and unticked again is no edit, nor is what the page only
// tidied while filling (the sale states of a right not held): the whole list
// goes back as the server sent it.
void TestPermissions::undoneEditsSaveTheJobsOwnRights_data()
{
    // Each row names the box that is clicked twice.
    QTest::addColumn<QString>("box");
    QTest::newRow("删除房源") << "checkBox_deleteHouse";
    QTest::newRow("sale states emptied by the fill") << "checkBox_seeSaleStateHouse";
}

void TestPermissions::undoneEditsSaveTheJobsOwnRights()
{
    QFETCH(QString, box);
    ScriptedAlerts alerts;
    // Item 114 is not held but has the states "A,B", which the page clears from view; item 9 has
    // no range. The save must still send "A,B" and must not give item 9 a range. Module 3 is not
    // opened, so it has to pass through untouched.
    const QJsonArray list{
        QJsonObject{{"id", 2}, {"title", "房源"},
                    {"content", QJsonArray{QJsonObject{{"id", 114}, {"selected", false}, {"range", 0}, {"sons", "A,B"}},
                                           QJsonObject{{"id", 36}, {"selected", false}, {"range", 1}},
                                           QJsonObject{{"id", 9}, {"selected", true}}}}},
        QJsonObject{{"id", 3}, {"title", "客源"},
                    {"content", QJsonArray{QJsonObject{{"id", 38}, {"selected", true}, {"range", 2}}}}},
    };
    fixture->server().script(kRightsPath, standin::Reply::envelope(200, list));
    fixture->server().script(kSavePath, standin::Reply::envelope(200, QJsonValue(), "ok"));
    PermissionManageWidget window(nullptr, 0);
    QTRY_COMPARE(window.moduleButtons().size(), 2);
    showModule(window, 2);
    QWidget *page = window.currentPage();
    QVERIFY(page);
    auto *right = page->findChild<QCheckBox *>(box);
    QVERIFY(right && !right->isChecked());
    // Two clicks leave the tick as it was, but the page has reported twice in between. An editor
    // that took the mere report as an edit would send the page's tidied values.
    right->click();
    right->click();
    QVERIFY(!right->isChecked());
    QVERIFY(saveAndWait(window));
    // The complete lists are compared, so keys, values and order all have to match.
    QCOMPARE(sentContent(fixture->server().requestsTo(kSavePath).last()), list);
}

// A job deleted on another computer: its list is refused, and nothing of the
// job shown before stays on view or can be saved under it.
void TestPermissions::jobGoneElsewhereShowsNoRights()
{
    ScriptedAlerts alerts;
    PermissionManageWidget window(nullptr, 0);
    // The first job must be fully on view before the refusal, or there would be nothing left over
    // to clear.
    QTRY_COMPARE(window.moduleButtons().size(), 14);
    QVERIFY(window.currentPage());
    fixture->server().script(kRightsPath, standin::Reply::envelope(405, QJsonValue(), QStringLiteral("职位不存在")));
    const int answered = fixture->server().answerCount(kRightsPath);
    window.jobButtons().at(1)->click();
    QTRY_VERIFY(fixture->server().answerCount(kRightsPath) > answered);
    QVERIFY(testwaits::settle(&fixture->server()));
    // The buttons, the page and the save button all have to go, because any of them left would
    // offer the first job's rights under the second job's name.
    QVERIFY(window.moduleButtons().isEmpty());
    QCOMPARE(window.currentPage(), nullptr);
    QVERIFY(!window.saveButton()->isEnabled());
    // Choosing it again asks again; once it is there its rights show.
    fixture->server().clearScripts();
    // The script is dropped first so that the server itself answers this request.
    window.jobButtons().at(0)->click();
    QTRY_COMPARE(window.moduleButtons().size(), 14);
    QVERIFY(window.saveButton()->isEnabled());
}

// The area manager deletes listings by his area, which the house book's box
// cannot show: the page stays on its entry, and a save elsewhere sends the
// stored range and the leading-comma states back as they were.
void TestPermissions::demoRangePastTheBoxSurvivesASave()
{
    ScriptedAlerts alerts;
    PermissionManageWidget probe(nullptr, -1);
    const int row = jobRow(probe, QStringLiteral("区域经理"));
    const int job = probe.rights()->jobs().at(row).value("id").toInt();
    const QJsonArray before = storedRights(job);
    // These two checks guard the starting point: the test means something only while the demo job
    // has a range of 3 and a states text that begins with a comma.
    QCOMPARE(itemOf(before, 36).value("range").toInt(), 3);
    QCOMPARE(itemOf(before, 114).value("sons").toString(), QStringLiteral(",A,B,C,D,暂不售,成交"));
    PermissionManageWidget window(nullptr, row);
    QTRY_COMPARE(window.moduleButtons().size(), 14);
    showModule(window, 2);
    QWidget *house = window.currentPage();
    // Index 0 is only what the box falls back on, and the range held for item 36 is still 3.
    // Taking the displayed entry for the stored value would change the right on the next save.
    QCOMPARE(house->findChild<CustomComboBox *>(QStringLiteral("comboBox_deleteHouse"))->currentIndex(), 0);
    QStringList ticked;
    for (QCheckBox *box : house->findChild<QWidget *>(QStringLiteral("widget_stateSaleChoose"))->findChildren<QCheckBox *>())
        if (box->isChecked())
            ticked << box->text();
    // The stored text has six words after its leading comma, and each has a box; the empty piece
    // before the comma ticks nothing.
    QCOMPARE(ticked.size(), 6);
    house->findChild<QCheckBox *>(QStringLiteral("checkBox_addHouse"))->click();
    QVERIFY(saveAndWait(window));
    const QJsonArray after = storedRights(job);
    // The one difference is item 7, the box that was clicked. The two checks after it look at the
    // items that could have been tidied by mistake.
    QCOMPARE(changedItems(before, after), QStringList{"2/7"});
    QCOMPARE(itemOf(after, 36), itemOf(before, 36));
    QCOMPARE(itemOf(after, 114), itemOf(before, 114));
    // Put back for the other cases.
    sessionCall(api::workcenter_jobedit, FormBody()
                                             .add(QStringLiteral("content"),
                                                  QString::fromUtf8(QJsonDocument(before).toJson(QJsonDocument::Compact)))
                                             .add(QStringLiteral("id"), job));
    // Confirms that the server really holds the old list again, as later tests share this job.
    QCOMPARE(storedRights(job), before);
}

void TestPermissions::onlyTheManagerEditsRights()
{
    const QVariantMap agent = fixture->agent();
    const QString phone = agent.value("phone").toString();
    // The agent's own job, so the server's refusals below are about his lacking the manager's
    // right and not about an unknown job.
    const int job = fixture->company().staff(phone).jobId;
    QVERIFY(fixture->signIn(phone));
    // Brings the local tables in line with the agent before the home page is built for him.
    QVERIFY(downloadTables({4, 5, 11}));
    ScriptedAlerts alerts;
    {
        ManagerMainPageWidget home;
        for (QPushButton *entry : home.entryButtons())
            QVERIFY(entry->text() != QStringLiteral("   权限设置"));
        // Reached another way, the entry opens nothing.
        home.clickPushButtonItem(3);
        QVERIFY(!home.findChild<PermissionManageWidget *>());
    }
    // Nor does the server read or write a job's rights for him.
    QCOMPARE(sessionCall(api::workcenter_jobauthInfo, FormBody().add(QStringLiteral("id"), job)).code, 405);
    const QByteArray grant =
        FormBody()
            .add(QStringLiteral("content"), QStringLiteral("[{\"id\":1,\"content\":[{\"id\":1,\"selected\":true}]}]"))
            .add(QStringLiteral("id"), job);
    QCOMPARE(sessionCall(api::workcenter_jobedit, grant).code, 405);

    // The manager's entry opens the window in its pop-up, on the first job.
    signInManager();
    ManagerMainPageWidget home;
    home.clickPushButtonItem(3);
    PermissionManageWidget *window = nullptr;
    // The search is repeated until the pop-up exists, and its result is kept for the lines below.
    // The inner brackets mark the assignment as meant.
    QTRY_VERIFY((window = home.findChild<PermissionManageWidget *>()));
    QTRY_COMPARE(window->moduleButtons().size(), 14);
    QCOMPARE(window->jobButtons().first()->styleSheet(), QStringLiteral("background-color:white;color:rgb(12,137,240);"));
    // A QPointer turns null when its object is destroyed, so the test can wait for the window to
    // go without touching freed memory.
    QPointer<PermissionManageWidget> open = window;
    window->findChild<QPushButton *>(QStringLiteral("pushButton_cancle"))->click();
    QTRY_VERIFY(!open);

    // A job's "设置" on the job page opens the window on that job, by its id.
    ManagerMainPageWidget again;
    QList<QVariantMap> jobs;
    {
        PermissionManageWidget probe(nullptr, -1);
        jobs = probe.rights()->jobs();
    }
    QVERIFY(jobs.size() >= 3);
    // The third job, since the window opens on the first by default and a lost id would then go
    // unnoticed. The job is passed by its id, while the highlighted button is checked by its row.
    const RecordId chosen = RecordId::of(jobs.at(2).value("id"));
    again.clickPushButtonItem(3, chosen);
    QTRY_VERIFY((window = again.findChild<PermissionManageWidget *>()));
    QTRY_COMPARE(window->rights()->chosenJobId(), chosen);
    QVERIFY(window->jobButtons().at(2)->styleSheet().contains(QStringLiteral("color:rgb(12,137,240)")));
}

// Granted in the window, the agent may delete estates after his next sign-in;
// withdrawn, the server refuses him at once, whatever his client still holds.
void TestPermissions::estateDeletionFollowsTheSavedRight()
{
    const QString phone = fixture->agent().value("phone").toString();
    const int job = fixture->company().staff(phone).jobId;
    // An estate that is not there: the right is checked first, then the estate.
    const QByteArray removal = FormBody()
                                   .add(QStringLiteral("id"), 987654)
                                   .add(QStringLiteral("type"), 1)
                                   .add(QStringLiteral("newcommunityid"), 0);
    const QString refusedText = QStringLiteral("您当前职位不支持删除小区档案权限！");
    // Sets the right through the window, as the manager would. It must be called with the opposite
    // of what is stored, because it checks the box for that and then clicks once. It leaves the
    // manager signed in, so the agent has to sign in again before his request is tried.
    auto setDeletion = [&](bool granted) {
        signInManager();
        ScriptedAlerts alerts;
        PermissionManageWidget probe(nullptr, -1);
        // The row is looked up by id, as the agent's record gives the job's id and the test has no
        // name for it.
        int row = -1;
        for (int i = 0; i < probe.rights()->jobs().size(); ++i)
            if (probe.rights()->jobs().at(i).value("id").toInt() == job)
                row = i;
        QVERIFY(row >= 0);
        PermissionManageWidget window(nullptr, row);
        QTRY_COMPARE(window.moduleButtons().size(), 14);
        showModule(window, 4);
        auto *estates = qobject_cast<PermissionCommunityWidget *>(window.currentPage());
        QVERIFY(estates);
        QCOMPARE(estates->itemBox(54)->isChecked(), !granted);
        estates->itemBox(54)->click();
        // Only granting asks for confirmation; withdrawing takes effect with the click.
        if (granted) {
            AlertWidget *question = alerts.waitForBox(0);
            QVERIFY(question);
            emit question->sureClick();
        }
        QCOMPARE(estates->itemBox(54)->isChecked(), granted);
        QVERIFY(saveAndWait(window));
        // Reads the right back from the server, so a save that was answered but not kept fails
        // here and not later in the agent's request.
        QCOMPARE(itemOf(storedRights(job), 54).value("selected").toBool(), granted);
    };

    // Whatever an earlier case left: withdrawn first.
    if (itemOf(storedRights(job), 54).value("selected").toBool())
        setDeletion(false);
    QVERIFY(fixture->signIn(phone));
    QCOMPARE(sessionCall(api::app_communitydelete, removal).message, refusedText);
    setDeletion(true);
    QVERIFY(fixture->signIn(phone));
    QVERIFY(downloadTables({4, 5, 11}));
    // The client's own view of the right comes from its local tables, so it is true only after the
    // download above.
    QVERIFY(UserMessage_DataSqlTable().getAuthSelected(54));
    // This answer shows that the right was accepted: the server got as far as looking for the
    // estate. As none has this id, nothing is deleted.
    QCOMPARE(sessionCall(api::app_communitydelete, removal).message, QStringLiteral("小区不存在或已删除"));

    setDeletion(false);
    // No download this time, so the client's tables still grant the right and the refusal has to
    // come from the server.
    QVERIFY(fixture->signIn(phone));
    QCOMPARE(sessionCall(api::app_communitydelete, removal).message, refusedText);
    signInManager();
}

void TestPermissions::failedSaveNeverShowsAsSaved_data()
{
    QTest::addColumn<standin::Reply>("reply");
    QTest::addColumn<bool>("warned");   // false: the request object tells the server's refusal itself
    // The answers cover a refusal in the server's own form, a failed status, a good status with a
    // body that is no JSON, and a success that breaks off before its end. The last two look like
    // success if only the status is read.
    QTest::newRow("refused") << standin::Reply::envelope(405, QJsonValue(), QStringLiteral("您没有权限修改公司设置，请联系管理员！"))
                             << false;
    QTest::newRow("server error") << standin::Reply::raw(500, "down") << true;
    QTest::newRow("not json") << standin::Reply::raw(200, "<html>ok</html>", "text/html") << true;
    // The truncation is a field set after the reply is made, so the value is built by a lambda
    // called on the spot.
    QTest::newRow("cut off") << [] {
        standin::Reply reply = standin::Reply::envelope(200, QJsonValue(), QStringLiteral("ok"));
        reply.truncate = true;
        return reply;
    }() << true;
}

// A save the server did not take is never told as saved; the edits stay and
// go out again with the next save.
void TestPermissions::failedSaveNeverShowsAsSaved()
{
    QFETCH(standin::Reply, reply);
    QFETCH(bool, warned);
    ScriptedAlerts alerts;
    PermissionManageWidget window(nullptr, 0);
    QTRY_COMPARE(window.moduleButtons().size(), 14);
    showModule(window, 1);
    firstBox(window.currentPage())->click();
    // The list with the unsaved click in it. After the failure the window must still hold this,
    // and the next save must send it.
    const QJsonArray edited = heldRights(window);
    fixture->server().script(kSavePath, reply);
    QVERIFY(saveAndWait(window));
    if (warned)
        QTRY_VERIFY(!alerts.shown.isEmpty());
    // The button comes free again once the failed answer has been handled, so the user can try
    // once more.
    QTRY_VERIFY(window.saveButton()->isEnabled());
    QVERIFY(testwaits::settle(&fixture->server()));
    // 成功 is the word for success in the window's message, so it may appear in none of the boxes
    // shown for these answers.
    for (const QPointer<AlertWidget> &box : alerts.shown)
        QVERIFY(!ScriptedAlerts::textOf(box).contains(QStringLiteral("成功")));
    QCOMPARE(heldRights(window), edited);
    // From here on the server answers for itself, so the second save can really succeed.
    fixture->server().clearScripts();
    QVERIFY(saveAndWait(window));
    QCOMPARE(sentContent(fixture->server().requestsTo(kSavePath).last()), edited);
    QVERIFY(alerts.boxWith(QStringLiteral("保存<%1>权限设置成功！").arg(window.rights()->jobs().first().value("name").toString())));
}

void TestPermissions::settingsWindowsSaveTheirModule_data()
{
    // Each row is a module whose settings window is opened directly or from its app's page. The
    // test looks for the one changed item under this module's number.
    QTest::addColumn<int>("module");
    QTest::newRow("estates") << 4;
    QTest::newRow("cloud collection") << 6;
    QTest::newRow("city listings") << 7;
    QTest::newRow("e-contracts") << 9;
    QTest::newRow("home page") << 10;
    QTest::newRow("new houses") << 11;
}

// The apps' own settings windows edit their module of a job's rights: the
// edit comes back from the server, the rest of the list as it was.
void TestPermissions::settingsWindowsSaveTheirModule()
{
    QFETCH(int, module);
    ScriptedAlerts alerts;
    // Some of these widgets are the settings window themselves and others hold it as a child once
    // asked to open it. The owner keeps whichever was made; the window pointer only refers into
    // it.
    std::unique_ptr<QWidget> owner;
    AppSettingsStack *window = nullptr;
    if (module == 4) {
        owner = std::make_unique<CommunitySetStackWidget>();
    } else if (module == 6) {
        // The cloud and city apps open theirs from their pages' "设置".
        auto *cloud = new CloudCollectStackWidget;
        owner.reset(cloud);
        cloud->cloudSet();
    } else if (module == 7) {
        auto *city = new CityHouseSatckWidget;
        owner.reset(city);
        city->cityHouseSet();
    } else if (module == 9) {
        owner = std::make_unique<EleContractSetStackWidget>();
    } else if (module == 10) {
        auto *home = new PersonalHomePageStackWidget;
        owner.reset(home);
        home->openSetWidget();
    } else {
        owner = std::make_unique<NewHouseSetStackWidget>();
    }
    window = qobject_cast<AppSettingsStack *>(owner.get());
    // For the cloud, city and home page apps the owner is not the settings window, so it is
    // searched for among the children.
    if (!window)
        window = owner->findChild<AppSettingsStack *>();
    QVERIFY(window);
    window->show();
    QVERIFY(window->jobTree()->isVisibleTo(window));
    // Not the first row, so the rights shown must come from the click on the tree and not from a
    // job chosen by default. The job list needs at least four entries.
    const int row = 3;
    const int job = window->rights()->jobs().at(row).value("id").toInt();
    const QJsonArray before = storedRights(job);
    emit window->jobTree()->clickIndex(row);
    // The button has to be off right after the click: the held rights would otherwise be those of
    // another job until the reply is in.
    QVERIFY(!window->saveButton()->isEnabled());
    QTRY_VERIFY(window->saveButton()->isEnabled());
    QWidget *page = nullptr;
    // The pages have no common type here, so the one that edits rights is known by having the
    // valueChange signal among its methods.
    for (QWidget *candidate : window->findChildren<QWidget *>())
        if (candidate->metaObject()->indexOfSignal("valueChange(QList<QVariantMap>)") >= 0)
            page = candidate;
    QVERIFY(page && page->isVisibleTo(window));
    QCheckBox *box = firstBox(page);
    QVERIFY(box);
    box->click();
    const int answered = fixture->server().answerCount(kSavePath);
    window->saveButton()->click();
    QTRY_VERIFY(fixture->server().answerCount(kSavePath) > answered);
    const QJsonArray after = storedRights(job);
    const QStringList changed = changedItems(before, after);
    QCOMPARE(changed.size(), 1);
    QVERIFY2(changed.first().startsWith(QStringLiteral("%1/").arg(module)), qPrintable(changed.first()));
    QVERIFY(alerts.boxWith(QStringLiteral("保存<%1>权限设置成功！").arg(window->rights()->jobs().at(row).value("name").toString())));
}

void TestPermissions::settingsColumnTextColour_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<QColor>("colour");
    // The module picks the window and the colour is the text expected in its left column.
    QTest::newRow("estates") << 4 << QColor(60, 60, 60);
    QTest::newRow("e-contracts") << 9 << QColor(80, 80, 80);
    QTest::newRow("new houses") << 11 << QColor(80, 80, 80);
}

// The left column's text: darker in the estates' window than in the others.
void TestPermissions::settingsColumnTextColour()
{
    QFETCH(int, module);
    QFETCH(QColor, colour);
    std::unique_ptr<QWidget> window;
    if (module == 4)
        window = std::make_unique<CommunitySetStackWidget>();
    else if (module == 9)
        window = std::make_unique<EleContractSetStackWidget>();
    else
        window = std::make_unique<NewHouseSetStackWidget>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *column = window->findChild<QWidget *>(QStringLiteral("widget_10"));
    QVERIFY(column);
    // Read after the window is exposed, when its style has been applied to the palette.
    QCOMPARE(column->palette().color(column->foregroundRole()), colour);
}

void TestPermissions::columnsScrollOnlyWhenFull_data()
{
    QTest::addColumn<int>("height");
    // The two heights lie on either side of the room that 14 module buttons need: 630 pixels, as
    // worked out further down.
    QTest::newRow("room for every module") << 760;
    QTest::newRow("short window") << 360;
}

// The job and module columns stack their 40-pixel buttons from the top and
// scroll only when they run out of room; the bar under them keeps its
// buttons at the right end.
void TestPermissions::columnsScrollOnlyWhenFull()
{
    QFETCH(int, height);
    PermissionManageWidget window(nullptr, 0);
    window.resize(900, height);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(window.moduleButtons().size(), 14);
    // Buttons made at run time take their height from the column's style
    // once polished: wait for the columns to settle.
    const auto stacked = [&window] {
        // Button i has to start at 40 × i, so the third starts at 80, and be 40 high. An empty
        // column counts as not settled, because the modules come later than the window.
        for (const QList<QPushButton *> &column : {window.jobButtons(), window.moduleButtons()}) {
            if (column.isEmpty())
                return false;
            for (int i = 0; i < column.size(); ++i) {
                if (column.at(i)->y() != 40 * i || column.at(i)->height() != 40)
                    return false;
            }
        }
        return true;
    };
    QTRY_VERIFY(stacked());
    auto *modules = window.findChild<QScrollArea *>(QStringLiteral("scrollArea_app"));
    auto *jobs = window.findChild<QScrollArea *>(QStringLiteral("scrollArea_job"));
    // Fourteen buttons of 40 are 560 pixels; the 60 of the bottom bar and 10 to spare make 630.
    // The 760-pixel window has room and must not scroll, the 360-pixel one must.
    if (height > 14 * 40 + 60 + 10)
        QCOMPARE(modules->verticalScrollBar()->maximum(), 0);
    else
        QVERIFY(modules->verticalScrollBar()->maximum() > 0);
    // The number of jobs is not fixed, so the rule itself is checked: the column can scroll
    // exactly when its buttons are together taller than its viewport.
    QCOMPARE(jobs->verticalScrollBar()->maximum() > 0, window.jobButtons().size() * 40 > jobs->viewport()->height());

    QWidget *bar = window.findChild<QWidget *>(QStringLiteral("widget_bottom"));
    QCOMPARE(bar->height(), 60);
    // QRect counts its last pixel as inside, so bottom() and right() are one less than the
    // position plus the size. That is where the 1 in these lines comes from.
    QCOMPARE(bar->geometry().bottom(), window.height() - 1);
    QPushButton *save = window.saveButton();
    auto *cancel = window.findChild<QPushButton *>(QStringLiteral("pushButton_cancle"));
    // A margin of 25 pixels at the right: in a bar 900 wide the button's last pixel is 874.
    QCOMPARE(save->geometry().right(), bar->width() - 1 - 25);
    QCOMPARE(cancel->size(), QSize(60, 30));
    // Exactly 10 free pixels between the two buttons; the 1 steps from the last pixel of the
    // cancel button to the one after it.
    QCOMPARE(cancel->geometry().right() + 10 + 1, save->x());
}

// A job named at the full 40 characters keeps the job column its width: its
// button shows the name cut with its whole text in the tooltip, the other
// jobs' names stay whole, and the save button names the job whole.
void TestPermissions::longJobNameIsCutWithItsTip()
{
    // The 30 written characters are filled up to 40 with one repeated character, so the length is
    // exact.
    const QString name = kLongJobName;
    QVERIFY(addJob(name));
    int jobId = 0;
    {
        PermissionManageWidget window(nullptr, -1);
        const int row = jobRow(window, name);
        // Must not be the first row, because the first job serves below as the one with an uncut
        // name.
        QVERIFY(row > 0);
        jobId = window.rights()->jobs().at(row).value("id").toInt();
        window.showJob(RecordId::of(window.rights()->jobs().at(row).value("id")));
        window.resize(900, 640);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *jobs = window.findChild<QScrollArea *>(QStringLiteral("scrollArea_job"));
        // The width settles with the layout, so it is waited for. The lower limit of 40 keeps a
        // button squeezed to almost nothing from passing as one that fits.
        QTRY_VERIFY(window.jobButtons().at(row)->width() <= jobs->viewport()->width()
                    && window.jobButtons().at(row)->width() > 40);
        QCOMPARE(jobs->horizontalScrollBar()->maximum(), 0);
        QPushButton *longOne = window.jobButtons().at(row);
        // The text must end in the ellipsis character and, measured in the button's own font, fit
        // its width.
        QVERIFY(longOne->text() != name && longOne->text().endsWith(QChar(0x2026)));
        QVERIFY(longOne->fontMetrics().horizontalAdvance(longOne->text()) <= longOne->width());
        QCOMPARE(shownAs(longOne->toolTip()), name);
        QPushButton *first = window.jobButtons().at(0);
        QCOMPARE(first->text(), window.rights()->jobs().at(0).value("name").toString());
        QVERIFY(first->toolTip().isEmpty());
        QCOMPARE(first->x(), longOne->x());
        QCOMPARE(window.saveButton()->text(), QStringLiteral("保存<%1>设置").arg(name));
    }
    // Done after the window is gone, and needed because the added job would otherwise stay in the
    // job list that the tests after this one open.
    QVERIFY(removeJob(jobId));
}

void TestPermissions::nextJobShowsOnlyItsOwnRights_data()
{
    // Module 8 is left out: its page has no boxes, and the test needs something ticked for the
    // first job.
    QTest::addColumn<int>("module");
    QTest::newRow("base") << 1;
    QTest::newRow("house book") << 2;
    QTest::newRow("customer book") << 3;
    QTest::newRow("estates") << 4;
    QTest::newRow("contracts") << 5;
    QTest::newRow("cloud listings") << 6;
    QTest::newRow("city listings") << 7;
    QTest::newRow("electronic contracts") << 9;
    QTest::newRow("home page") << 10;
    QTest::newRow("new houses") << 11;
    QTest::newRow("micro website") << 12;
    QTest::newRow("financial products") << 13;
    QTest::newRow("calls") << 14;
}

// A job whose list lacks a module's items, shown after a job that has them
// all: the page ticks nothing (a box left ticked would claim a right the job
// lacks), shows no count of the job before, and a click reports nothing of it.
void TestPermissions::nextJobShowsOnlyItsOwnRights()
{
    QFETCH(int, module);
    ScriptedAlerts alerts;
    PermissionManageWidget probe(nullptr, -1);
    const int rowA = jobRow(probe, QStringLiteral("总经理"));
    const int rowB = jobRow(probe, QStringLiteral("行政文员"));
    QVERIFY(rowA >= 0 && rowB >= 0);
    const int jobB = probe.rights()->jobs().at(rowB).value("id").toInt();

    standin::StandinServer &server = fixture->server();
    const standin::Handler rights = server.handler(kRightsPath);
    // Just the tested module is emptied, and just for the second job; its other modules and the
    // first job are answered as usual.
    server.setHandler(kRightsPath, rightsChanged(rights, jobB, [module](QJsonArray &content, int id) {
        if (id == module)
            content = QJsonArray{};
    }));

    PermissionManageWidget window(nullptr, rowA);
    QTRY_VERIFY(window.saveButton()->isEnabled());
    showModule(window, module);
    QWidget *page = window.currentPage();
    QVERIFY(page);
    // Both lambdas name what they find, so a failed comparison tells which box or field kept its
    // old value. A field that reads "0" counts as empty.
    auto ticked = [page] {
        QStringList names;
        for (QCheckBox *box : page->findChildren<QCheckBox *>())
            if (box->isChecked())
                names << box->objectName() + QLatin1Char('/') + box->text();
        return names;
    };
    auto counts = [page] {
        QStringList texts;
        for (QLineEdit *edit : page->findChildren<QLineEdit *>())
            if (!edit->text().isEmpty() && edit->text() != QLatin1String("0"))
                texts << edit->objectName() + QLatin1Char('=') + edit->text();
        return texts;
    };
    // Without a tick for the first job the later check for none would pass without having tested
    // anything.
    QVERIFY(!ticked().isEmpty());

    window.jobButtons().at(rowB)->click();
    QTRY_VERIFY(window.saveButton()->isEnabled());
    showModule(window, module);
    // The window reuses the page for the next job, which is how something of the first job could
    // be left on it.
    QCOMPARE(window.currentPage(), page);
    QCOMPARE(ticked(), QStringList());
    QCOMPARE(counts(), QStringList());

    // What a click reports for B carries nothing the page held for A.
    QSignalSpy reports(page, SIGNAL(valueChange(QList<QVariantMap>)));
    if (QCheckBox *box = firstBox(page)) {
        box->click();
        QVERIFY(!reports.isEmpty());
        // The second job's list names no items for this module, so the page has no ids to give. A
        // missing id reads as 0; another number would be one remembered from the first job.
        for (const QVariantMap &item : reports.last().at(0).value<QList<QVariantMap>>())
            QVERIFY2(item.value("id").toInt() == 0, qPrintable(QString::number(item.value("id").toInt())));
    }
    server.setHandler(kRightsPath, rights);
}

void TestPermissions::tickOnAnItemTheListLacksGoesOut_data()
{
    QTest::addColumn<bool>("inWindow");   // the permission window; else the app's own settings window
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("box");
    // Each line gives the module, the item whose right is granted and the object name of the box
    // that grants it.
    const struct
    {
        const char *name;
        int module;
        int item;
        const char *box;
    } rows[] = {
        {"base", 1, 35, "checkBox_managerStore"},
        {"house book", 2, 7, "checkBox_addHouse"},
        {"customer book", 3, 16, "checkBox_addCustomer"},
        {"estates", 4, 18, "checkBox_addCommunity"},
        {"contracts", 5, 89, "checkBox_modifyStep"},
        {"cloud listings", 6, 25, "checkBox_seeNum"},
        {"city listings", 7, 27, "checkBox_seeNum"},
        {"electronic contracts", 9, 90, "checkBox_customCompanyname"},
        {"home page", 10, 46, "checkBox_publishGongGao"},
        {"new houses", 11, 60, "checkBox_addMessage"},
        {"micro website", 12, 67, "checkBox_joinUs_manger"},
        {"financial products", 13, 78, "checkBox_addMessage"},
        {"calls", 14, 111, "checkBox_look_realPhone"},
    };
    // Thirteen modules in two kinds of window, less the one without a settings window, make 25
    // rows.
    for (const auto &row : rows) {
        // The base rights have no settings window of their own.
        for (const bool inWindow : {true, false}) {
            if (!inWindow && row.module == 1)
                continue;
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(row.name),
                                                                inWindow ? QStringLiteral("rights window")
                                                                         : QStringLiteral("settings window"))))
                << inWindow << row.module << row.item << QString::fromLatin1(row.box);
        }
    }
}

// A job whose rights list lacks one item shows it unticked; ticked and saved,
// the grant goes out and the server keeps it, on every page that edits job
// rights, whichever window holds it.
void TestPermissions::tickOnAnItemTheListLacksGoesOut()
{
    QFETCH(bool, inWindow);
    QFETCH(int, module);
    QFETCH(int, item);
    QFETCH(QString, box);
    ScriptedAlerts alerts;
    PermissionManageWidget probe(nullptr, -1);
    const int row = jobRow(probe, QStringLiteral("行政文员"));
    QVERIFY(row >= 0);
    const int job = probe.rights()->jobs().at(row).value("id").toInt();
    const QString jobName = probe.rights()->jobs().at(row).value("name").toString();

    // The job starts without the right.
    const QJsonArray own = storedRights(job);
    // The same list with the tested item switched off. Starting from there, a right found at the
    // end can only have come from this save.
    QJsonArray without;
    for (const QJsonValue &moduleValue : own) {
        QJsonObject entry = moduleValue.toObject();
        QJsonArray content;
        for (const QJsonValue &value : entry.value("content").toArray()) {
            QJsonObject right = value.toObject();
            if (right.value("id").toInt() == item)
                right.insert("selected", false);
            content.append(right);
        }
        entry.insert("content", content);
        without.append(entry);
    }
    // Writes a list straight to the server, past the windows, so that preparing and restoring the
    // job do not depend on the code under test.
    const auto store = [job](const QJsonArray &rights) {
        return sessionCall(api::workcenter_jobedit,
                           FormBody()
                               .add(QStringLiteral("content"), QString::fromUtf8(QJsonDocument(rights).toJson(QJsonDocument::Compact)))
                               .add(QStringLiteral("id"), job))
            .success;
    };
    QVERIFY(store(without));
    QVERIFY(!itemOf(storedRights(job), item).value("selected").toBool());

    // The list the client reads lacks the item.
    standin::StandinServer &server = fixture->server();
    const standin::Handler rights = server.handler(kRightsPath);
    // The server still has the item, switched off, while the client is told nothing of it. The
    // page must then supply the item itself when it is ticked.
    server.setHandler(kRightsPath, rightsChanged(rights, job, [item](QJsonArray &content, int) {
        // Runs backwards because removeAt() moves the later entries down; going forwards would
        // skip the one after a removed item.
        for (int k = content.size() - 1; k >= 0; --k)
            if (content.at(k).toObject().value("id").toInt() == item)
                content.removeAt(k);
    }));

    std::unique_ptr<QWidget> owner;
    if (inWindow) {
        auto *window = new PermissionManageWidget(nullptr, row);
        owner.reset(window);
        QTRY_VERIFY(window->saveButton()->isEnabled());
        showModule(*window, module);
    } else {
        // The settings windows share no common way in: some open on the rights at once, others
        // from their app's page or after a change of page. What follows needs the page with the
        // box to be visible.
        switch (module) {
        case 2: owner = std::make_unique<HouseBookSetWidget>(nullptr, 1); break;
        case 3: owner = std::make_unique<CustomerBookSetWidget>(); break;
        case 4: owner = std::make_unique<CommunitySetStackWidget>(); break;
        case 5: owner = std::make_unique<ContractSetWidget>(); break;
        case 6: {
            auto *cloud = new CloudCollectStackWidget;
            owner.reset(cloud);
            cloud->cloudSet();
            break;
        }
        case 7: {
            auto *city = new CityHouseSatckWidget;
            owner.reset(city);
            city->cityHouseSet();
            break;
        }
        case 9: owner = std::make_unique<EleContractSetStackWidget>(); break;
        case 10: {
            auto *home = new PersonalHomePageStackWidget;
            owner.reset(home);
            home->openSetWidget();
            break;
        }
        case 11: owner = std::make_unique<NewHouseSetStackWidget>(); break;
        case 12: {
            auto *site = new MircroWebSiteSetStackWidget;
            owner.reset(site);
            site->switchPage(3);
            break;
        }
        case 13: {
            auto *finance = new FinancalProductSetStackWidget;
            owner.reset(finance);
            finance->switchPage(2);
            break;
        }
        // Module 14. Modules 1 and 8 do not get here: the first has no row for a settings window
        // and the other no row at all.
        default: owner = std::make_unique<RingletSetStackWidget>(); break;
        }
        owner->show();
        // Found by type, because these windows do not all offer their tree and editor through the
        // same base class.
        auto *tree = owner->findChild<CustomTreeWidget *>();
        auto *editor = owner->findChild<JobRightsEditor *>();
        QVERIFY(tree && editor);
        // The tree is told a row of this editor's own job list, so the row is looked up here by
        // id.
        int treeRow = -1;
        for (int i = 0; i < editor->jobs().size(); ++i)
            if (editor->jobs().at(i).value("id").toInt() == job)
                treeRow = i;
        QVERIFY(treeRow >= 0);
        emit tree->clickIndex(treeRow);
        // Being ready is not enough, as the editor may be ready with the job it opened on. The
        // held id shows that the clicked job's list has arrived.
        QTRY_VERIFY(editor->ready() && editor->heldJobId().value() == job);
    }
    owner->show();
    // Hidden pages are passed over because box names repeat: checkBox_addMessage stands for item
    // 60 on one page and item 78 on another, and the rights window can hold both.
    QCheckBox *right = nullptr;
    for (QWidget *page : owner->findChildren<QWidget *>()) {
        if (page->metaObject()->indexOfSignal("valueChange(QList<QVariantMap>)") < 0 || !page->isVisible())
            continue;
        if (auto *candidate = page->findChild<QCheckBox *>(box))
            right = candidate;
    }
    QVERIFY(right && right->isVisible());
    QVERIFY(!right->isChecked());
    right->click();
    QVERIFY(right->isChecked());

    QPushButton *save = nullptr;
    // As with the boxes, a window may have several buttons of this name, and the visible one is
    // the one a user could press.
    for (QPushButton *button : owner->findChildren<QPushButton *>(QStringLiteral("pushButton_sure")))
        if (button->isVisible())
            save = button;
    QVERIFY(save && save->isEnabled());
    const int answered = server.answerCount(kSavePath);
    save->click();
    QTRY_VERIFY(server.answerCount(kSavePath) > answered);
    // Put back before the stored list is read again; the wrapper would take the item out of that
    // reply as well.
    server.setHandler(kRightsPath, rights);
    QVERIFY(testwaits::settle(&server));

    // Sent once, granted, under its module; kept by the server.
    const QJsonArray sent = sentContent(server.requestsTo(kSavePath).last());
    // Counts through every module, so an item added twice, or added under the wrong module, fails
    // here although the right itself was granted.
    int copies = 0;
    for (const QJsonValue &moduleValue : sent)
        for (const QJsonValue &value : moduleValue.toObject().value("content").toArray())
            if (value.toObject().value("id").toInt() == item) {
                ++copies;
                QCOMPARE(moduleValue.toObject().value("id").toInt(), module);
                QCOMPARE(value.toObject().value("selected").toBool(), true);
            }
    QCOMPARE(copies, 1);
    // The result is read first, the job's own rights are stored again, and only then is the result
    // judged. A failed check thus leaves the job as it was found.
    const QJsonArray kept = storedRights(job);
    QVERIFY(store(own));
    QCOMPARE(itemOf(kept, item).value("selected").toBool(), true);
    QVERIFY(alerts.boxWith(QStringLiteral("保存<%1>权限设置成功！").arg(jobName)));
}

// An edit the page holds for no item it can name (a page that reported
// before it was ever filled) is never told as saved: the save refuses and
// says why, and nothing goes out.
void TestPermissions::editNoItemCanTakeIsRefused()
{
    ScriptedAlerts alerts;
    PermissionManageWidget window(nullptr, 0);
    QTRY_VERIFY(window.saveButton()->isEnabled());
    // The calls' page is not shown yet: nothing names its items.
    window.rights()->mergeModule(14, {QVariantMap{{"selected", true}}, QVariantMap(), QVariantMap(), QVariantMap()});
    const int asked = fixture->server().requestsTo(kSavePath).size();
    window.saveButton()->click();
    QVERIFY(alerts.boxWith(QStringLiteral("所改权限不在该职位的权限列表中，无法保存，请重新选择职位后再试！")));
    // Given time to settle first, so that a request sent late would still be counted by the next
    // line.
    QVERIFY(testwaits::settle(&fixture->server()));
    QCOMPARE(fixture->server().requestsTo(kSavePath).size(), asked);
    for (const QPointer<AlertWidget> &box : alerts.shown)
        QVERIFY(!ScriptedAlerts::textOf(box).contains(QStringLiteral("成功")));
}

// A settings window names the chosen job on its save button: a name of 40
// characters is cut there with the whole caption as tooltip, and the window
// keeps the width of its pop-up.
void TestPermissions::settingsWindowKeepsItsWidthForALongJobName()
{
    ScriptedAlerts alerts;
    const QString name = kLongJobName;
    QVERIFY(addJob(name));
    int jobId = 0;
    {
        CommunitySetStackWidget window;
        // The 800 pixels are the width that has to hold after the long name has been put on the
        // button.
        window.resize(800, 650);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int row = -1;
        for (int i = 0; i < window.rights()->jobs().size(); ++i)
            if (window.rights()->jobs().at(i).value("name").toString() == name)
                row = i;
        QVERIFY(row >= 0);
        jobId = window.rights()->jobs().at(row).value("id").toInt();
        emit window.jobTree()->clickIndex(row);
        QTRY_VERIFY(window.saveButton()->isEnabled());
        // A changed caption asks its layout for new room, and that request can pass on to the
        // parents in turn. Several rounds let it reach the window, where a caption too wide would
        // show in the width.
        for (int pass = 0; pass < 5; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(window.width(), 800);
        QPushButton *save = window.saveButton();
        // The cut falls inside the name: the caption still begins with the verb and the start of
        // the name and still ends with its closing words.
        QVERIFY(save->text().startsWith(QStringLiteral("保存<区域销售")) && save->text().endsWith(QStringLiteral(">设置")));
        QVERIFY(save->text().contains(QChar(0x2026)));
        QCOMPARE(shownAs(save->toolTip()), QStringLiteral("保存<%1>设置").arg(name));
    }
    // The window is closed by the end of its block before the job goes, and the job list is left
    // as the test found it.
    QVERIFY(removeJob(jobId));
}

// Makes the QApplication that the widgets need and runs the slots. The moc output is included
// below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestPermissions)
#include "tst_permissions.moc"
