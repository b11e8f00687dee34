/*
 * Runs the house book settings dialog and its pages as live widgets against a demo server owned by
 * the test, then compares what the widgets show with the requests the server recorded. init()
 * builds a new company, server, local databases and manager session before a test, and cleanup()
 * takes them down in the order their dependencies need. A test that wants a particular reply
 * queues it with scriptOnce() before the widget that will ask for it is built or clicked. Replies
 * come through the event loop, so results are polled with the QTRY macros, and a test that expects
 * no request lets the server settle before it looks. The job list read in init() links the two
 * sides: the tree is driven by row, the server by job id.
 */
#include "TestSupport.h"
#include "DemoStandin.h"
#include "HouseBookFixture.h"
#include "../widgets/ScriptedAlerts.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "housebook/HouseBookHighSeperateSetWidget.h"
#include "housebook/HouseBookItemSetWidget.h"
#include "housebook/HouseBookBaseSetWidget.h"
#include "housebook/HouseBookSetWidget.h"
#include "housebook/HouseBookWidget.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/rights/CustomTreeWidget.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/rights/PermissionHouseBookWidget.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTextDocument>

using standin::DemoAccounts;
using standin::DemoCompany;
using standin::Reply;
using standin::StandinServer;
using namespace HouseBookFixture;

namespace {

// Each path serves both to script a reply and to count requests. One that differs from what the
// client asks for would leave the script unused and the count at zero.
const QString kJobAuth = QStringLiteral("workcenter/jobauthInfo");
const QString kJobEdit = QStringLiteral("workcenter/jobedit");
// The rules are read from one path and written to another, so a test can show that a page loaded
// its rules and still sent no save.
const QString kSplitRules = QStringLiteral("fd/getfendanguize");
const QString kSaveSplitRules = QStringLiteral("fd/fendanguize");
const QString kSetCategory = QStringLiteral("app/sethousebookcategory");

// Text that is no JSON, or JSON that is no array, gives an empty array, so a bad request body
// shows up as a failed comparison and not as a crash.
QJsonArray parsedArray(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).array();
}

// First module with this id, or an empty object, which callers test with isEmpty(). An entry that
// is no object reads as id 0 and is passed over for the ids used here.
QJsonObject moduleOf(const QJsonArray &modules, int id)
{
    for (const QJsonValue &module : modules) {
        if (module.toObject().value("id").toInt() == id)
            return module.toObject();
    }
    return QJsonObject();
}

// An unknown module has no "content", so the loop gets an empty array and the result is an empty
// object. Reading "selected" from that gives false, the same as for an unticked item, so a test
// that expects false should first check that the module is there.
QJsonObject itemOf(const QJsonArray &modules, int module, int item)
{
    for (const QJsonValue &value : moduleOf(modules, module).value("content").toArray()) {
        if (value.toObject().value("id").toInt() == item)
            return value.toObject();
    }
    return QJsonObject();
}

// Accepts a null box, as when no alert came: the result is then an empty text and the comparison
// with the expected words fails readably.
QString alertText(AlertWidget *box)
{
    QLabel *label = box ? box->findChild<QLabel *>("contentLabel") : nullptr;
    return label ? label->text() : QString();
}

} // namespace

// The house book settings against the demo company: the rights of one job
// loaded, edited and saved under that job's id whatever order the replies
// come in, the option lists and the collaboration rules round trips, and what
// an agent may not reach or write.
class TestHouseBookSetDialog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once, and init() and cleanup() around each test function, for a
    // data-driven one around each of its rows. No row sees the databases or the session of the row
    // before.
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test finds its functions among the private slots. A slot ending in _data fills the table
    // for the test of the same name, which then runs once for each row.
    void savesOnlyTheChosenJobsRights();
    void untouchedItemsGoBackAsTheyCame();
    void undoneEditsSaveTheJobsOwnRights_data();
    void undoneEditsSaveTheJobsOwnRights();
    void jobNamesShowAsWritten();
    void unusableRightsRepliesSaveNothingElse_data();
    void unusableRightsRepliesSaveNothingElse();
    void agentSeesOnlyTheBookPages();
    void pagesAreMadeOnceAndForwardTheirSignals();
    void houseBookPageOpensAndClosesTheDialog();
    void optionListsRoundTrip();
    void splitRulesRoundTrip();
    void splitRulesApplyOnlyAfterTheyLoaded_data();
    void splitRulesApplyOnlyAfterTheyLoaded();
    void splitRulesReadEverySpelling_data();
    void splitRulesReadEverySpelling();
    void emptyAnswersShowNone_data();
    void emptyAnswersShowNone();
    void refusedWritesShowTheServersMessage_data();
    void refusedWritesShowTheServersMessage();

private:
    void signInAs(const QString &phone, bool manager);
    void storeJobs();
    // Row of the job in m_jobs, or -1. The dialog's tree is clicked with this number, which holds
    // as long as the dialog was built from the list that storeJobs() stored.
    int jobRow(const QString &name) const;
    int jobId(const QString &name) const;
    // Asks the server over the same path as the dialog, so its calls are counted in
    // requestsTo(kJobAuth) and would use up a scripted reply waiting there.
    QJsonArray rightsOf(int jobId);
    // Runs download 7 and waits for its end.
    void downloadCategories();

    // The accounts are built on the company and the server is given both. Members are destroyed in
    // reverse order, so this order also holds if a test object goes away without cleanup().
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<DemoCompany> m_company;
    std::unique_ptr<DemoAccounts> m_accounts;
    std::unique_ptr<StandinServer> m_server;
    // The jobs as read back from the local table in init(). A test that stores another list
    // afterwards has to use that list's own rows.
    QList<QVariantMap> m_jobs;
};

void TestHouseBookSetDialog::initTestCase()
{
    // Requests must reach the test's own server directly, whatever proxy the machine is set up
    // with.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestHouseBookSetDialog::init()
{
    // Made first and dropped last, so the databases are opened and closed while it exists.
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    // The session cookies are globals. Cleared here and in cleanup(), they cannot carry one test's
    // sign-in into the next.
    loginCookieHeader = QVariant();
    loginCookies.clear();
    standin::DemoOptions options;
    // Seed, sizes and clock are constants, so nothing in the options changes from run to run. The
    // tests count on jobs such as 店长 and 置业顾问, and on staff who hold the latter.
    options.seed = 5;
    options.listings = 30;
    options.stores = 2;
    options.staffPerStore = 4;
    options.now = QDateTime(QDate(2024, 6, 1), QTime(12, 0));
    QString error;
    m_company = DemoCompany::create(QStringLiteral(":memory:"), options, &error);
    // A failed check in init() makes Qt Test skip the test function, so no test body runs with a
    // null company or server.
    QVERIFY2(m_company, qPrintable(error));
    m_accounts = std::make_unique<DemoAccounts>(*m_company);
    m_server = serveDemo(*m_company, m_accounts.get());
    QVERIFY(m_server);
    // The root address is known once the server runs, and the api:: paths used by storeJobs() and
    // by the widgets build on it, so this stands between the two.
    initApiPaths(m_server->rootUrl());
    // Must come before signInAs() and storeJobs(), which both write to these databases.
    QVERIFY(openHouseDatabases());
    signInAs(m_company->demoAccount().phone, true);
    storeJobs();
}

void TestHouseBookSetDialog::cleanup()
{
    // The server goes first because it was given the company and the accounts; the accounts go
    // before the company they were built on.
    m_server.reset();
    // A global flag as well: left set by a sync that lost its server, it would still read as
    // running in the next test.
    houseSyncRunning = false;
    m_accounts.reset();
    m_company.reset();
    // Both databases are closed before m_root is reset further down.
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_ui.reset();
    m_root.reset();
    loginCookieHeader = QVariant();
    loginCookies.clear();
}

// Signs in at the server and writes the user record the client reads locally. The manager flag
// goes into the local record alone, so a test can make the two disagree: a manager's account shown
// as an agent's, or an account without management that the client takes for a manager.
void TestHouseBookSetDialog::signInAs(const QString &phone, bool manager)
{
    QVERIFY2(signInAt(m_server->rootUrl(), phone, QStringLiteral("demo1234")), qPrintable(phone));
    UserMessage_DataSqlTable user;
    const QJsonObject info{{"ismanager", manager}, {"phone", phone}};
    QVERIFY(user.updateValue("init", json(QJsonObject{{"userinfo", info}})));
}

// Copies the server's jobs into the local table and reads them back from there, so that m_jobs has
// the table's order and form and not those of the reply.
void TestHouseBookSetDialog::storeJobs()
{
    const SessionOutcome jobs = sessionCall(api::workcenter_jobposts);
    QVERIFY2(jobs.success, qPrintable(jobs.message));
    QVERIFY(BaseMessage_SqlTable().updateValue("job", json(jobs.data.toArray())));
    QVariantMap row;
    m_jobs = BaseMessage_SqlTable().getJobList(row);
    QVERIFY(m_jobs.size() >= 4);
}

int TestHouseBookSetDialog::jobRow(const QString &name) const
{
    for (int i = 0; i < m_jobs.size(); ++i) {
        if (m_jobs.at(i).value("name").toString() == name)
            return i;
    }
    return -1;
}

int TestHouseBookSetDialog::jobId(const QString &name) const
{
    // An unknown name gives 0, so that callers can check the result with a plain QVERIFY before
    // they use it.
    const int row = jobRow(name);
    return row < 0 ? 0 : m_jobs.at(row).value("id").toInt();
}

QJsonArray TestHouseBookSetDialog::rightsOf(int id)
{
    // The outcome's success is not looked at: data that is no array reads as an empty list.
    // Callers that depend on the content check for the modules they need.
    const SessionOutcome rights = sessionCall(api::workcenter_jobauthInfo, FormBody().add("id", id));
    return rights.data.toArray();
}

void TestHouseBookSetDialog::downloadCategories()
{
    auto *download = new BaseSqlObject();
    // The spy is connected before the download starts, so the finishing signal is counted even if
    // it comes at once.
    QSignalSpy finished(download, &BaseSqlObject::loadDataFinish);
    download->updataSqlData(7);
    QTRY_COMPARE(finished.size(), 1);
    // Deleted from the event loop and not on the spot, because the object may still be returning
    // from the signal that ended the wait.
    download->deleteLater();
}

// Clicks job A, then job B while A's reply is held back, so that the replies arrive in the order
// B, A. The dialog has to keep B's rights and the user's edit when A's reply comes, post them
// under B's id, and leave A as it was.
void TestHouseBookSetDialog::savesOnlyTheChosenJobsRights()
{
    ScriptedAlerts alerts;
    const int jobA = jobId(QStringLiteral("店长"));
    const qint64 jobB = jobId(QStringLiteral("置业顾问"));
    QVERIFY(jobA && jobB);
    const QJsonArray rightsA = rightsOf(jobA);
    const QJsonArray rightsB = rightsOf(jobB);
    // Module 2 holds the item that is edited. Module 3 has to exist too, as the proof that a
    // module without edits passes through unchanged.
    QVERIFY(!moduleOf(rightsB, 2).isEmpty() && !moduleOf(rightsB, 3).isEmpty());
    // Item 36 is the right behind checkBox_deleteHouse. It must start unticked, since one click
    // below is expected to turn it on.
    QCOMPARE(itemOf(rightsB, 2, 36).value("selected").toBool(), false);

    // A's rights come late, after B's.
    m_server->scriptOnce(kJobAuth, Reply::envelope(200, rightsA).withDelay(600));
    HouseBookSetWidget dialog(nullptr, 1);
    auto *tree = dialog.findChild<CustomTreeWidget *>("widget_job");
    auto *save = dialog.findChild<QPushButton *>("pushButton_sure");
    auto *page = dialog.findChild<PermissionHouseBookWidget *>("widget_auth");
    QCOMPARE(tree->roleNames().size(), m_jobs.size());
    // The next request on this path takes the reply delayed by 600 ms, so A has to be clicked
    // first, and the two reads by rightsOf() had to be finished before the script was queued.
    emit tree->clickIndex(jobRow(QStringLiteral("店长")));
    // From the click until the reply there are no rights of this job to save, so the button has to
    // be off.
    QVERIFY(!save->isEnabled());
    QTRY_COMPARE(m_server->requestsTo(kJobAuth).size(), 3);   // A's request is at the server
    // Clicked once A's request has arrived; sooner, B's request could be the one to take the
    // delayed reply.
    emit tree->clickIndex(jobRow(QStringLiteral("置业顾问")));
    QCOMPARE(save->text(), QStringLiteral("保存<置业顾问>设置"));
    QVERIFY(!save->isEnabled());
    // B's reply is not delayed and should enable the button while A's is still on its way.
    QTRY_VERIFY(save->isEnabled());
    QCOMPARE(dialog.loadedJob().value(), jobB);
    QVERIFY(page->isVisibleTo(&dialog));

    auto *deleteBox = page->findChild<QCheckBox *>("checkBox_deleteHouse");
    QVERIFY(!deleteBox->isChecked());
    // The edit is made before A's reply arrives. If that reply were applied to the page, the lost
    // tick or the changed job id would show it below.
    deleteBox->click();
    QTRY_COMPARE(m_server->answerCount(kJobAuth), 4);   // the test's two reads, then the dialog's two
    // The server having answered does not mean that the dialog has handled the reply, so the test
    // settles before it looks at the page.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(dialog.loadedJob().value(), jobB);
    QVERIFY(deleteBox->isChecked());

    save->click();
    save->click();   // the overlay and the running save take the second click
    AlertWidget *tip = alerts.waitForBox();
    QVERIFY(tip);
    QCOMPARE(alertText(tip), QStringLiteral("保存<置业顾问>权限设置成功！"));
    const auto saves = m_server->requestsTo(kJobEdit);
    // Two clicks, one request: a second save started during the first would make this 2.
    QCOMPARE(saves.size(), 1);
    QCOMPARE(saves.at(0).field("id"), QString::number(jobB));

    // Every other module and item goes back exactly as it came.
    const QJsonArray sent = parsedArray(saves.at(0).field("content"));
    QCOMPARE(sent.size(), rightsB.size());
    // Compared by position, so the order of the modules and of their items has to survive as well
    // as their content.
    for (int i = 0; i < rightsB.size(); ++i) {
        const QJsonObject original = rightsB.at(i).toObject();
        const QJsonObject posted = sent.at(i).toObject();
        QCOMPARE(posted.value("id"), original.value("id"));
        if (original.value("id").toInt() != 2) {
            QCOMPARE(posted, original);
            continue;
        }
        const QJsonArray before = original.value("content").toArray();
        const QJsonArray after = posted.value("content").toArray();
        QCOMPARE(after.size(), before.size());
        for (int j = 0; j < before.size(); ++j) {
            // Items are compared whole, so an added, dropped or retyped key fails too. Item 36
            // with "selected" false must return as the same object with "selected" true; its
            // neighbours must equal what was loaded.
            QJsonObject expected = before.at(j).toObject();
            if (expected.value("id").toInt() == 36)
                expected.insert("selected", true);
            QCOMPARE(after.at(j).toObject(), expected);
        }
    }

    // Only B changed on the server, and B's staff hold the right at their next sign-in.
    QCOMPARE(rightsOf(jobA), rightsA);
    QCOMPARE(itemOf(rightsOf(jobB), 2, 36).value("selected").toBool(), true);
    QString agentPhone;
    for (const QJsonValue &member : sessionCall(api::workcenter_stafflist).data.toArray()) {
        if (agentPhone.isEmpty() && member.toObject().value("jobname").toString() == QStringLiteral("置业顾问"))
            agentPhone = member.toObject().value("phone").toString();
    }
    QVERIFY(!agentPhone.isEmpty());
    // Replaces the manager's session, so the staff list had to be read before this. The call to
    // workcenter_currentauth takes no id and answers for whoever is signed in.
    QVERIFY(signInAt(m_server->rootUrl(), agentPhone, QStringLiteral("demo1234")));
    const QJsonArray own = sessionCall(api::workcenter_currentauth).data.toArray();
    QCOMPARE(itemOf(own, 2, 36).value("selected").toBool(), true);
}

// Filling the page unticks what a hidden row or group holds; that is no edit
// of the user's and must not reach the server.
void TestHouseBookSetDialog::untouchedItemsGoBackAsTheyCame()
{
    ScriptedAlerts alerts;
    // The note holds &, + and %, which mean something in a form body: sent unescaped, the list
    // would be cut at the & and no longer parse. The keys "sons" and "note" have to come back as
    // well.
    const QJsonArray content{
        QJsonObject{{"id", 114}, {"selected", false}, {"range", 0}, {"sons", "A,B"}},
        QJsonObject{{"id", 11}, {"selected", true}},
        QJsonObject{{"id", 9}, {"selected", false}},
        QJsonObject{{"id", 7}, {"selected", false}, {"note", "随房&+%"}},
    };
    // The second module has no "content" at all and a nested array with a fraction, so whatever
    // rebuilds the list has to carry unknown shapes along.
    const QJsonArray rights{QJsonObject{{"id", 2}, {"title", "房源"}, {"content", content}},
                            QJsonObject{{"id", 9}, {"title", "电子合同"}, {"extra", QJsonArray{1, 2.5}}}};
    m_server->scriptOnce(kJobAuth, Reply::envelope(200, rights));
    HouseBookSetWidget dialog(nullptr, 1);
    emit dialog.findChild<CustomTreeWidget *>("widget_job")->clickIndex(jobRow(QStringLiteral("店长")));
    auto *save = dialog.findChild<QPushButton *>("pushButton_sure");
    QTRY_VERIFY(save->isEnabled());
    // The one real edit of the test. It belongs to item 7, the last of the four.
    dialog.findChild<QCheckBox *>("checkBox_addHouse")->click();
    save->click();
    QTRY_COMPARE(m_server->requestsTo(kJobEdit).size(), 1);
    QVERIFY(alerts.waitForBox());
    // Built from the reply itself: entry 3, item 7, gets "selected" true and the rest stays. Item
    // 11 must therefore go back selected and item 114 unselected, whatever the page did to their
    // controls while filling.
    QJsonArray expectedContent = content;
    QJsonObject added = content.at(3).toObject();
    added.insert("selected", true);
    expectedContent[3] = added;
    QJsonObject houseBook = rights.at(0).toObject();
    houseBook.insert("content", expectedContent);
    // The extra parentheses keep the comma inside the braces from being taken as a separator of
    // macro arguments.
    QCOMPARE(parsedArray(m_server->requestsTo(kJobEdit).at(0).field("content")),
             (QJsonArray{houseBook, rights.at(1)}));
}

// An edit set back before saving is no edit: the job's rights are saved as
// the server holds them, and the server still holds them so.
void TestHouseBookSetDialog::undoneEditsSaveTheJobsOwnRights_data()
{
    // The object name is all a row gives. The test finds out which kind of control it is and
    // chooses the way to edit it.
    QTest::addColumn<QString>("control");
    QTest::newRow("删除房源 ticked and unticked") << "checkBox_deleteHouse";
    QTest::newRow("range changed and set back") << "comboBox_deleteHouse";
    QTest::newRow("count changed and set back") << "lineEdit_seeCompanyNum";
}

void TestHouseBookSetDialog::undoneEditsSaveTheJobsOwnRights()
{
    QFETCH(QString, control);
    ScriptedAlerts alerts;
    const int job = jobId(QStringLiteral("置业顾问"));
    QVERIFY(job);
    const QJsonArray before = rightsOf(job);
    QVERIFY(!moduleOf(before, 2).isEmpty());
    HouseBookSetWidget dialog(nullptr, 1);
    emit dialog.findChild<CustomTreeWidget *>("widget_job")->clickIndex(jobRow(QStringLiteral("置业顾问")));
    auto *save = dialog.findChild<QPushButton *>("pushButton_sure");
    QTRY_VERIFY(save->isEnabled());
    auto *page = dialog.findChild<PermissionHouseBookWidget *>("widget_auth");
    // Connected after the rights have loaded, so that signals from filling the page are not taken
    // for edits.
    QSignalSpy reports(page, &PermissionHouseBookWidget::valueChange);
    // findChild() matches name and type together, so a name that belongs to another kind of
    // control gives null and the next branch is tried.
    if (auto *box = page->findChild<QCheckBox *>(control)) {
        // Starts from whatever state the job has, so the row works for a held right as well as for
        // one that is not held.
        const bool held = box->isChecked();
        box->click();
        QCOMPARE(box->isChecked(), !held);
        box->click();
        QCOMPARE(box->isChecked(), held);
    } else if (auto *combo = page->findChild<QComboBox *>(control)) {
        const int shown = combo->currentIndex();
        // The next entry, wrapping at the end: with three entries, 0 gives 1 and 2 gives 0. If
        // nothing is selected, the index -1 is raised to 0 and gives 1. The result differs from
        // the shown entry as long as there are at least two.
        const int other = (qMax(0, shown) + 1) % combo->count();
        combo->setCurrentIndex(other);
        // QComboBox emits activated() for a choice by the user and not for setCurrentIndex(), so
        // the test emits it itself.
        emit combo->activated(other);
        combo->setCurrentIndex(shown);
        emit combo->activated(shown);
    } else {
        auto *edit = page->findChild<QLineEdit *>(control);
        QVERIFY(edit);
        const QString shown = edit->text();
        // The typed digit has to differ from the shown count, or there would be no edit to undo.
        const QString other = shown == QStringLiteral("7") ? QStringLiteral("8") : QStringLiteral("7");
        edit->selectAll();
        // Real key presses go through the field's input rules and emit textEdited(), which
        // setText() does not. With the text selected, the new digit replaces the old count and is
        // not added to it.
        QTest::keyClicks(edit, other);
        QCOMPARE(edit->text(), other);
        edit->selectAll();
        // Needs a count to have been shown at first: typing an empty text would leave the selected
        // digit in place and fail the next comparison.
        QTest::keyClicks(edit, shown);
        QCOMPARE(edit->text(), shown);
    }
    QVERIFY(reports.size() >= 2);   // the edit and its undoing reached the dialog
    save->click();
    AlertWidget *tip = alerts.waitForBox();
    QVERIFY(tip);
    QCOMPARE(alertText(tip), QStringLiteral("保存<置业顾问>权限设置成功！"));
    const auto saves = m_server->requestsTo(kJobEdit);
    QCOMPARE(saves.size(), 1);
    // The posted list is compared whole with what the server gave before the dialog opened, so a
    // right left changed by the undoing would show.
    QCOMPARE(parsedArray(saves.at(0).field("content")), before);
    QCOMPARE(rightsOf(job), before);
}

// The name carries markup and an ampersand. It has to appear letter for letter both on the button
// and in the success message.
void TestHouseBookSetDialog::jobNamesShowAsWritten()
{
    ScriptedAlerts alerts;
    const QString name = QStringLiteral("<b>店长</b>&助理");
    // Keeps the real id, so the rights still load from the server. The list has one entry, which
    // is why row 0 is clicked below.
    const QJsonArray jobs{QJsonObject{{"id", jobId(QStringLiteral("店长"))}, {"name", name}}};
    QVERIFY(BaseMessage_SqlTable().updateValue("job", json(jobs)));
    HouseBookSetWidget dialog(nullptr, 1);
    emit dialog.findChild<CustomTreeWidget *>("widget_job")->clickIndex(0);
    auto *save = dialog.findChild<QPushButton *>("pushButton_sure");
    // A single & in a button's text marks a shortcut key and is not drawn, so the name's & has to
    // be doubled here. The message label further down shows it once.
    QCOMPARE(save->text(), QStringLiteral("保存<<b>店长</b>&&助理>设置"));
    QTRY_VERIFY(save->isEnabled());
    save->click();
    AlertWidget *tip = alerts.waitForBox();
    QVERIFY(tip);
    auto *label = tip->findChild<QLabel *>("contentLabel");
    // Left to detect the format by itself, a QLabel would take <b> for rich text and show the name
    // in bold without its tags.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), QStringLiteral("保存<%1>权限设置成功！").arg(name));
}

void TestHouseBookSetDialog::unusableRightsRepliesSaveNothingElse_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("savable");
    QTest::addColumn<QString>("notice");
    // A list without module 2 has still loaded, so it can be saved although there is no page to
    // show for it. A refusal or an object in place of the list leaves nothing to save, and the
    // button stays off.
    QTest::newRow("no house book module") << 0 << true << "该职位暂无房源本权限";
    QTest::newRow("refused") << 1 << false << "职位权限加载失败，请重新选择职位";
    QTest::newRow("not an array") << 2 << false << "职位权限加载失败，请重新选择职位";
}

// The page of the job before never stays under the new job's name, and what
// is saved is the new job's list as it came.
void TestHouseBookSetDialog::unusableRightsRepliesSaveNothingElse()
{
    QFETCH(int, kind);
    QFETCH(bool, savable);
    QFETCH(QString, notice);
    ScriptedAlerts alerts;
    HouseBookSetWidget dialog(nullptr, 1);
    auto *tree = dialog.findChild<CustomTreeWidget *>("widget_job");
    auto *save = dialog.findChild<QPushButton *>("pushButton_sure");
    auto *page = dialog.findChild<PermissionHouseBookWidget *>("widget_auth");
    // Another job is loaded first so that the page is filled and visible; otherwise the later
    // check that it disappears would hold from the start.
    emit tree->clickIndex(jobRow(QStringLiteral("店长")));
    QTRY_VERIFY(save->isEnabled());
    QVERIFY(page->isVisibleTo(&dialog));

    // No module with id 2 here: one other module, whose text needs escaping, and a bare 7 that is
    // no module at all.
    const QJsonArray otherModules{QJsonObject{{"id", 3}, {"title", "客源"}, {"content", QJsonArray{
                                                  QJsonObject{{"id", 13}, {"selected", true}, {"x", "保留&+%"}}}}},
                                  7};
    if (kind == 0)
        m_server->scriptOnce(kJobAuth, Reply::envelope(200, otherModules));
    else if (kind == 1)
        m_server->scriptOnce(kJobAuth, Reply::envelope(405, QJsonValue(), QStringLiteral("职位不存在")));
    else
        m_server->scriptOnce(kJobAuth, Reply::envelope(200, QJsonObject{{"id", 2}}));
    emit tree->clickIndex(jobRow(QStringLiteral("置业顾问")));
    QTRY_COMPARE(m_server->answerCount(kJobAuth), 2);
    QTRY_COMPARE(dialog.findChild<QLabel *>("label_noAuth")->text(), notice);
    QVERIFY(!page->isVisibleTo(&dialog));
    QCOMPARE(save->isEnabled(), savable);

    // Called directly because a disabled button ignores clicks; the slot itself has to turn the
    // save away when nothing was loaded.
    dialog.submitModify();
    if (!savable) {
        // A request that should not exist cannot be waited for, so the server is allowed to settle
        // before its record is read.
        QVERIFY(testwaits::settle(m_server.get()));
        QVERIFY(m_server->requestsTo(kJobEdit).isEmpty());
        // The user may be told through an alert box or through the request UI's events; either one
        // satisfies the test.
        QVERIFY(alerts.waitForBox() || !m_ui->events.isEmpty());
        return;
    }
    QTRY_COMPARE(m_server->requestsTo(kJobEdit).size(), 1);
    const standin::Request saved = m_server->requestsTo(kJobEdit).at(0);
    QCOMPARE(saved.field("id"), QString::number(jobId(QStringLiteral("置业顾问"))));
    // Module 3 goes back unchanged, while the bare 7 is not part of the expected list.
    QCOMPARE(parsedArray(saved.field("content")), (QJsonArray{otherModules.at(0)}));
}

// The account is the manager's own and just the local record says otherwise, so what is hidden or
// turned away here is the client's own doing.
void TestHouseBookSetDialog::agentSeesOnlyTheBookPages()
{
    signInAs(m_company->demoAccount().phone, false);
    HouseBookSetWidget dialog(nullptr, 1);
    // isHidden() tells whether a widget itself was hidden. isVisible() would be false for all of
    // these, since the dialog is never shown.
    for (const char *name : {"pushButton_4", "pushButton_5", "widget_job"})
        QVERIFY2(dialog.findChild<QWidget *>(name)->isHidden(), name);
    for (const char *name : {"pushButton_1", "pushButton_2", "pushButton_3"})
        QVERIFY2(!dialog.findChild<QWidget *>(name)->isHidden(), name);
    auto *stack = dialog.findChild<QStackedWidget *>("stackedWidget");
    QWidget *first = stack->currentWidget();
    QVERIFY(first != dialog.findChild<QWidget *>("page"));
    // Hiding the buttons is not enough: setCurrentPage() has to turn these indexes away too, and
    // the page on show has to stay.
    for (int index : {4, 5, 6}) {
        dialog.setCurrentPage(index);
        QCOMPARE(stack->currentWidget(), first);
    }
    // The hidden tree is made to report a click as well, which must neither change the page nor
    // ask the server for a job's rights.
    emit dialog.findChild<CustomTreeWidget *>("widget_job")->clickIndex(0);
    QCOMPARE(stack->currentWidget(), first);
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY(m_server->requestsTo(kJobAuth).isEmpty());
    // The restricted pages must not even have been created, which is more than not being shown.
    QVERIFY(!dialog.findChild<HouseBookItemSetWidget *>());
    QVERIFY(!dialog.findChild<HouseBookHighSeperateSetWidget *>());
}

void TestHouseBookSetDialog::pagesAreMadeOnceAndForwardTheirSignals()
{
    // Opens directly on page 5, so the page for the starting index has to be made without any
    // earlier visit to page 1.
    HouseBookSetWidget dialog(nullptr, 5);
    auto *stack = dialog.findChild<QStackedWidget *>("stackedWidget");
    auto *rules = qobject_cast<HouseBookHighSeperateSetWidget *>(stack->currentWidget());
    QVERIFY(rules);
    // The chosen page's button is told apart by a background colour in its style sheet, which the
    // other buttons must not have.
    QVERIFY(dialog.findChild<QPushButton *>("pushButton_5")->styleSheet().contains("background-color"));
    QVERIFY(!dialog.findChild<QPushButton *>("pushButton_1")->styleSheet().contains("background-color"));

    QSignalSpy closed(&dialog, &HouseBookSetWidget::closeWidget);
    QSignalSpy succeeded(&dialog, &HouseBookSetWidget::setSuccess);
    dialog.setCurrentPage(4);
    auto *items = qobject_cast<HouseBookItemSetWidget *>(stack->currentWidget());
    QVERIFY(items);
    emit items->setSuccess();
    QCOMPARE(succeeded.size(), 1);
    dialog.setCurrentPage(5);
    // Compares pointers: going back has to show the same widget again, as a new one would have
    // lost what the user typed.
    QCOMPARE(stack->currentWidget(), rules);
    dialog.setCurrentPage(4);
    QCOMPARE(stack->currentWidget(), items);
    QCOMPARE(dialog.findChildren<HouseBookItemSetWidget *>().size(), 1);
    dialog.findChild<QPushButton *>("canclePushButton_Item")->click();
    emit rules->closeWidget();
    dialog.findChild<QPushButton *>("pushButton_cancle")->click();
    // One from the option page's cancel button, one from the rules page's signal and one from the
    // dialog's own cancel button.
    QCOMPARE(closed.size(), 3);
    for (int index = 1; index <= 3; ++index) {
        dialog.setCurrentPage(index);
        QWidget *bookPage = stack->currentWidget();
        QVERIFY(bookPage != rules && bookPage != items);
        // The page is held as a plain QWidget, so its signals are raised by name through the
        // meta-object system.
        QMetaObject::invokeMethod(bookPage, "setSuccess");
        QMetaObject::invokeMethod(bookPage, "closeWidget");
    }
    // One success from the option page plus one from each of the three book pages makes 4; three
    // closings before the loop plus three in it make 6. A page connected twice would push the
    // counts higher.
    QCOMPARE(succeeded.size(), 4);
    QCOMPARE(closed.size(), 6);
}

void TestHouseBookSetDialog::houseBookPageOpensAndClosesTheDialog()
{
    ScriptedAlerts alerts;
    HouseBookWidget book;
    auto *settings = book.findChild<QPushButton *>("setPushButton");
    QVERIFY(settings);
    settings->click();
    // QPointer turns null when the popup is deleted, which is how the test sees it go without
    // touching freed memory.
    QPointer<CommonAddWidget> popup = book.window()->findChild<CommonAddWidget *>();
    QVERIFY(popup);
    QPointer<HouseBookSetWidget> dialog = popup->findChild<HouseBookSetWidget *>();
    QVERIFY(dialog);
    QVERIFY(popup && popup->isAncestorOf(dialog));
    QVERIFY(popup->isVisible());
    QVERIFY(qobject_cast<HouseBookBaseSetWidget *>(dialog->findChild<QStackedWidget *>("stackedWidget")->currentWidget()));
    emit dialog->closeWidget();
    QTRY_VERIFY(!popup);

    // The first popup is gone, so a second one is opened to try the path where the settings were
    // applied.
    settings->click();
    popup = book.window()->findChild<CommonAddWidget *>();
    dialog = popup ? popup->findChild<HouseBookSetWidget *>() : nullptr;
    QVERIFY(dialog && popup);
    // Opening the book may already have asked for this, so the check below looks for growth from
    // here and not for a fixed number.
    const int synced = m_server->requestsTo(QStringLiteral("app/gethousebookconfig")).size();
    emit dialog->setSuccess();
    AlertWidget *tip = alerts.waitForBox();
    QVERIFY(tip);
    QCOMPARE(alertText(tip), QStringLiteral("设置应用成功！"));
    QTRY_VERIFY(!popup);
    // The settings download follows, so the book takes the new settings.
    QTRY_VERIFY(m_server->requestsTo(QStringLiteral("app/gethousebookconfig")).size() > synced);
}

void TestHouseBookSetDialog::optionListsRoundTrip()
{
    ScriptedAlerts alerts;
    // Download 7 writes the option texts to the local table, so it runs before the page is built.
    downloadCategories();
    HouseBookItemSetWidget page;
    ApplicationItemChooseView *saleTags = page.viewOf(5);
    QTRY_VERIFY(!saleTags->getItemList().isEmpty());
    const int before = saleTags->getItemList().size();

    // Opens an entry, fills it in and confirms it. It takes the last entry found because an
    // earlier one may still be open, and callers that keep the result hold it in a QPointer, since
    // an accepted entry is deleted.
    const auto addEntry = [&page](int index, const QString &text) {
        page.deal_addTag(index);
        const auto entries = page.findChildren<AddNewTagWidget *>();
        AddNewTagWidget *entry = entries.last();
        entry->setText(text);
        // Confirmed from its 确定, as by Space.
        if (auto *sure = entry->findChild<QAbstractButton *>(QStringLiteral("sureButton")))
            sure->setFocus();
        emit entry->sureClick();
        return entry;
    };
    // Keyboard focus can be checked in an active window alone, so this test shows the page and
    // waits, unlike most of its neighbours.
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    // Options are joined with commas when saved, so "南北,通透" would come back as two options, 南北 and
    // 通透. That is why it has to be refused.
    QPointer<AddNewTagWidget> refused = addEntry(5, QStringLiteral("南北,通透"));
    AlertWidget *warning = alerts.waitForBox();
    QVERIFY(warning);
    QCOMPARE(alertText(warning), QStringLiteral("选项不能包含\",\""));
    // The keyboard is back in the entry's line, not on its 确定.
    warning->closeWidget();
    QTRY_VERIFY(refused && refused->findChild<QLineEdit *>() && refused->findChild<QLineEdit *>()->hasFocus());
    QCOMPARE(saleTags->getItemList().size(), before);
    QVERIFY(refused);   // the entry stays open for another try
    // No comma, but &, +, % and =, which a form body has to escape for the text to arrive
    // unchanged.
    refused->setText(QStringLiteral("学区&房+1%=满五"));
    emit refused->sureClick();
    QTRY_VERIFY(!refused);
    QCOMPARE(saleTags->getItemList().size(), before + 1);
    addEntry(6, QStringLiteral("押一付三"));   // already there: ignored

    QSignalSpy succeeded(&page, &HouseBookItemSetWidget::setSuccess);
    page.findChild<QPushButton *>("surePushButton_Item")->click();
    // The second click falls while the first save is running and must not send another request.
    page.findChild<QPushButton *>("surePushButton_Item")->click();
    QTRY_COMPARE(succeeded.size(), 1);
    const auto posted = m_server->requestsTo(kSetCategory);
    QCOMPARE(posted.size(), 1);
    QStringList keys;
    for (const auto &pair : posted.at(0).form)
        keys << pair.first;
    // The comparison covers the order of the fields too, not just their names.
    QCOMPARE(keys, (QStringList{"property1", "property2", "traffic", "renttag", "saletag", "payway"}));
    const QString saleText = posted.at(0).field("saletag");
    QVERIFY(saleText.endsWith(QStringLiteral(",学区&房+1%=满五")));
    QCOMPARE(saleText, HouseBookItemSetWidget::getTagString(saleTags->getItemList()));

    // Written locally as sent, and download 7 brings the same texts back.
    QVariantMap row;
    QCOMPARE(BaseMessage_SqlTable().readMessage().value("saletag").toString(), saleText);
    // The local value is emptied first, so the text found after the download must have come from
    // the server.
    QVERIFY(BaseMessage_SqlTable().updateValue("saletag", QString()));
    downloadCategories();
    const QVariantMap stored = BaseMessage_SqlTable().readMessage();
    for (const QString &key : keys)
        QCOMPARE(stored.value(key).toString(), posted.at(0).field(key));
}

void TestHouseBookSetDialog::splitRulesRoundTrip()
{
    ScriptedAlerts alerts;
    HouseBookHighSeperateSetWidget page;
    auto *apply = page.findChild<QPushButton *>("pushButton_sure");
    QTRY_VERIFY(apply->isEnabled());
    QCOMPARE(page.findChild<QLineEdit *>("lineEdit_follow_days")->text(), QStringLiteral("7"));
    QVERIFY(page.findChild<QCheckBox *>("checkBox_huxing_required")->isChecked());
    // The minimum count belongs to a required photo kind, so its field stays out of sight until
    // the box is ticked.
    QVERIFY(!page.findChild<QWidget *>("widget_kitchen_count")->isVisibleTo(&page));

    // Two inputs that have to be normalised on the way out: "007" is posted as 7, and the field
    // emptied next as 0.
    page.findChild<QLineEdit *>("lineEdit_follow_days")->setText(QStringLiteral("007"));
    page.findChild<QLineEdit *>("lineEdit_call_frequency")->setText(QString());
    page.findChild<QCheckBox *>("checkBox_kitchen_required")->setChecked(true);
    QVERIFY(page.findChild<QWidget *>("widget_kitchen_count")->isVisibleTo(&page));
    page.findChild<QLineEdit *>("lineEdit_kitchen_minCount")->setText(QStringLiteral("3"));
    apply->click();
    QVERIFY(alerts.waitForBox());
    QCOMPARE(alertText(alerts.shown.at(0)), QStringLiteral("设置成功！"));
    const auto posted = m_server->requestsTo(kSaveSplitRules);
    QCOMPARE(posted.size(), 1);
    QCOMPARE(posted.at(0).field("followdays"), QStringLiteral("7"));
    QCOMPARE(posted.at(0).field("telcount"), QStringLiteral("0"));
    const QJsonArray photos = parsedArray(posted.at(0).field("shikancontent"));
    // Six photo kinds are posted whether ticked or not. The kitchen is the second entry, with type
    // 2 and the count 3 typed above.
    QCOMPARE(photos.size(), 6);
    QCOMPARE(photos.at(1).toObject(), (QJsonObject{{"choose", true}, {"count", 3}, {"type", 2}}));
    // Looks at the raw text, because the parsed comparison above cannot see key order or spacing.
    QVERIFY(posted.at(0).field("shikancontent").startsWith(QStringLiteral("[{\"choose\":true,\"count\":1,\"type\":1}")));

    // A second page asks the server anew, so the values below are the stored ones and not what the
    // first page still holds: 7 for the typed 007, and 0 for the emptied field.
    HouseBookHighSeperateSetWidget again;
    QTRY_VERIFY(again.findChild<QPushButton *>("pushButton_sure")->isEnabled());
    QCOMPARE(again.findChild<QLineEdit *>("lineEdit_follow_days")->text(), QStringLiteral("7"));
    QCOMPARE(again.findChild<QLineEdit *>("lineEdit_call_frequency")->text(), QStringLiteral("0"));
    QVERIFY(again.findChild<QCheckBox *>("checkBox_kitchen_required")->isChecked());
    QCOMPARE(again.findChild<QLineEdit *>("lineEdit_kitchen_minCount")->text(), QStringLiteral("3"));
    // Covers every line edit of the page, so a field added without the digit limit fails here.
    for (QLineEdit *field : again.findChildren<QLineEdit *>())
        QCOMPARE(numberRuleOf(field).wholeDigits, HouseBookHighSeperateSetWidget::kMaxDigits);
}

void TestHouseBookSetDialog::splitRulesApplyOnlyAfterTheyLoaded_data()
{
    // "status" is the HTTP status and "code" the one inside the reply's envelope. With a status
    // other than 200 a raw body is sent and the code goes unused.
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("loads");
    QTest::newRow("slow") << 200 << 200 << true;
    QTest::newRow("server error") << 200 << 500 << false;
    QTest::newRow("refused") << 200 << 405 << false;
    QTest::newRow("not json") << 502 << 0 << false;
}

void TestHouseBookSetDialog::splitRulesApplyOnlyAfterTheyLoaded()
{
    QFETCH(int, status);
    QFETCH(int, code);
    QFETCH(bool, loads);
    ScriptedAlerts alerts;
    const QJsonObject rules{{"weihuren", QJsonObject{{"followdays", 3}, {"followcount", 1}, {"teldays", 3},
                                                     {"telcount", 2}}}};
    // The script has to be queued before the page exists, since the page asks for its rules
    // without being told to.
    if (status != 200)
        m_server->scriptOnce(kSplitRules, Reply::raw(status, "bad gateway"));
    else if (code == 200)
        m_server->scriptOnce(kSplitRules, Reply::envelope(200, rules).withDelay(400));
    else
        m_server->scriptOnce(kSplitRules, Reply::envelope(code, QJsonValue(), QStringLiteral("规则暂不可用")));
    HouseBookHighSeperateSetWidget page;
    auto *apply = page.findChild<QPushButton *>("pushButton_sure");
    QVERIFY(!apply->isEnabled());
    // Submits while the rules are still on their way. The page must drop this, since sending it
    // would overwrite the company's rules with blanks, and it must not make up for it once the
    // rules are there.
    page.submitData();
    QTRY_COMPARE(m_server->answerCount(kSplitRules), 1);
    if (loads) {
        QTRY_VERIFY(apply->isEnabled());
        QCOMPARE(page.findChild<QLineEdit *>("lineEdit_call_frequency")->text(), QStringLiteral("2"));
    } else {
        QTRY_VERIFY(!alerts.shown.isEmpty() || !m_ui->events.isEmpty());
        QVERIFY(!apply->isEnabled());
        // After a failed load a submit must still send nothing, as no rules were ever shown.
        page.submitData();
    }
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY(m_server->requestsTo(kSaveSplitRules).isEmpty());
}

void TestHouseBookSetDialog::splitRulesReadEverySpelling_data()
{
    // Declared as QJsonValue so that one column can hold a number, a text or a flag and reach the
    // reply with its type kept.
    QTest::addColumn<QJsonValue>("followDays");
    QTest::addColumn<QJsonValue>("choose");
    QTest::addColumn<bool>("surveyorAsText");
    QTest::addColumn<bool>("kindsAsText");
    QTest::newRow("plain") << QJsonValue(3) << QJsonValue(true) << false << false;
    QTest::newRow("number as text, flag as 1") << QJsonValue("3") << QJsonValue(1) << false << false;
    QTest::newRow("flag as \"1\"") << QJsonValue(3) << QJsonValue("1") << false << false;
    QTest::newRow("surveyor's rule as JSON text") << QJsonValue(3) << QJsonValue(true) << true << false;
    QTest::newRow("photo kinds as JSON text") << QJsonValue(3) << QJsonValue(true) << false << true;
}

// The collaboration rules as the server spells them: every spelling shows
// the same rules, and none is refused.
void TestHouseBookSetDialog::splitRulesReadEverySpelling()
{
    QFETCH(QJsonValue, followDays);
    QFETCH(QJsonValue, choose);
    QFETCH(bool, surveyorAsText);
    QFETCH(bool, kindsAsText);
    ScriptedAlerts alerts;
    // One photo kind, type 2 with count 4, which the kitchen box and its count field show. In the
    // row with the flag as 1, "choose" arrives as a number and the box must still be ticked.
    const QJsonArray kinds{QJsonObject{{"type", 2}, {"choose", choose}, {"count", 4}}};
    // The list is sent either as an array or as a text holding that array in JSON, as the row
    // asks.
    const QJsonValue kindsValue = kindsAsText ? QJsonValue(QString::fromUtf8(QJsonDocument(kinds).toJson(QJsonDocument::Compact)))
                                              : QJsonValue(kinds);
    const QJsonObject surveyor{{"shikancontent", kindsValue}};
    const QJsonObject rules{
        {"weihuren", QJsonObject{{"followdays", followDays}, {"followcount", 1}, {"teldays", 3}, {"telcount", 2}}},
        {"shikanren", surveyorAsText ? QJsonValue(QString::fromUtf8(QJsonDocument(surveyor).toJson(QJsonDocument::Compact)))
                                     : QJsonValue(surveyor)}};
    m_server->scriptOnce(kSplitRules, Reply::envelope(200, rules));
    HouseBookHighSeperateSetWidget page;
    QTRY_VERIFY(page.findChild<QPushButton *>("pushButton_sure")->isEnabled());
    QCOMPARE(page.findChild<QLineEdit *>("lineEdit_follow_days")->text(), QStringLiteral("3"));
    QVERIFY(page.findChild<QCheckBox *>("checkBox_kitchen_required")->isChecked());
    QCOMPARE(page.findChild<QLineEdit *>("lineEdit_kitchen_minCount")->text(), QStringLiteral("4"));
    QVERIFY(alerts.shown.isEmpty());
}

void TestHouseBookSetDialog::emptyAnswersShowNone_data()
{
    // What the server answers a company that never set its collaboration
    // rules: no failure, but a page with none on which the first are entered.
    QTest::addColumn<QJsonValue>("answer");
    QTest::newRow("rules: data null") << QJsonValue(QJsonValue::Null);
    // In a QJsonObject an undefined value stands for an absent key, which is not the same as a key
    // holding null, hence a row for each.
    QTest::newRow("rules: data left out") << QJsonValue(QJsonValue::Undefined);
}

void TestHouseBookSetDialog::emptyAnswersShowNone()
{
    QFETCH(QJsonValue, answer);
    ScriptedAlerts alerts;
    m_server->scriptOnce(kSplitRules, Reply::envelope(200, answer));
    HouseBookHighSeperateSetWidget page;
    page.show();
    auto *apply = page.findChild<QPushButton *>("pushButton_sure");
    QTRY_COMPARE(m_server->answerCount(kSplitRules), 1);
    // An answer without rules counts as loaded, unlike a failed request, so the button has to come
    // on.
    QTRY_VERIFY(apply->isEnabled());
    // Rules that were never set show as blank fields and not as 0, which would look like a rule
    // somebody had chosen.
    for (const char *field : {"lineEdit_follow_days", "lineEdit_follow_frequency", "lineEdit_call_days",
                              "lineEdit_call_frequency"})
        QCOMPARE(page.findChild<QLineEdit *>(field)->text(), QString());
    for (QCheckBox *kind : page.findChildren<QCheckBox *>())
        QVERIFY(!kind->isChecked());
    QVERIFY(!page.findChild<QWidget *>(QStringLiteral("requestFailureNotice")));
    // value(0) on an empty list gives a default entry where at(0) would assert, and alertText()
    // accepts a null box, so the message can be built in either case.
    QVERIFY2(alerts.shown.isEmpty(), qPrintable(alertText(alerts.shown.value(0))));

    // The manager enters the first rules.
    page.findChild<QLineEdit *>("lineEdit_follow_days")->setText(QStringLiteral("5"));
    apply->click();
    QTRY_COMPARE(m_server->requestsTo(kSaveSplitRules).size(), 1);
    const auto posted = m_server->requestsTo(kSaveSplitRules);
    QCOMPARE(posted.at(0).field("followdays"), QStringLiteral("5"));
    // The fields left blank are posted as 0, beside the single value typed in, and the six photo
    // kinds go along although none is ticked.
    QCOMPARE(posted.at(0).field("followcount"), QStringLiteral("0"));
    QCOMPARE(parsedArray(posted.at(0).field("shikancontent")).size(), 6);
    QVERIFY(alerts.waitForBox());
    QCOMPARE(alertText(alerts.shown.at(0)), QStringLiteral("设置成功！"));
}

void TestHouseBookSetDialog::refusedWritesShowTheServersMessage_data()
{
    // 4 and 5 are the page indexes to open. 6 stands for the job rights, which are reached by a
    // click in the tree, so the dialog then opens on page 1.
    QTest::addColumn<int>("pageKind");
    QTest::newRow("option lists") << 4;
    QTest::newRow("split rules") << 5;
    QTest::newRow("job rights") << 6;
}

// The second account holds no management: whatever the client lets through,
// the server refuses, and the page says so instead of reporting success.
void TestHouseBookSetDialog::refusedWritesShowTheServersMessage()
{
    QFETCH(int, pageKind);
    // The values for comparison are read while the manager is still signed in, because the session
    // changes below.
    const QJsonArray managerView = rightsOf(jobId(QStringLiteral("店长")));
    downloadCategories();
    const QString storedSaleTags = BaseMessage_SqlTable().readMessage().value("saletag").toString();
    const QJsonObject storedRules = sessionCall(api::fd_getfendanguize).data.toObject();
    // The local record says manager, so the client offers the pages and the refusal has to come
    // from the server. Joining the company next makes the account a member that lacks the right.
    signInAs(m_company->invitedAccount().phone, true);
    QVERIFY(sessionCall(api::workcenter_joincompany, FormBody().add("companyid", m_company->companyId())).success);

    ScriptedAlerts alerts;
    HouseBookSetWidget dialog(nullptr, pageKind == 6 ? 1 : pageKind);
    QPushButton *apply = nullptr;
    QString path;
    if (pageKind == 4) {
        QTRY_VERIFY(!dialog.findChild<ApplicationItemChooseView *>("saleTagWidget")->getItemList().isEmpty());
        apply = dialog.findChild<QPushButton *>("surePushButton_Item");
        path = kSetCategory;
    } else if (pageKind == 5) {
        // Searched for within the rules page, as the dialog has a button of the same name for the
        // job rights.
        apply = dialog.findChild<HouseBookHighSeperateSetWidget *>()->findChild<QPushButton *>("pushButton_sure");
        QTRY_VERIFY(apply->isEnabled());
        path = kSaveSplitRules;
    } else {
        // The manager's list is scripted so that loading succeeds and the save is what gets
        // refused.
        m_server->scriptOnce(kJobAuth, Reply::envelope(200, managerView));
        emit dialog.findChild<CustomTreeWidget *>("widget_job")->clickIndex(jobRow(QStringLiteral("店长")));
        apply = dialog.findChild<QPushButton *>("pushButton_sure");
        QTRY_VERIFY(apply->isEnabled());
        path = kJobEdit;
    }
    QSignalSpy succeeded(&dialog, &HouseBookSetWidget::setSuccess);
    apply->click();
    QTRY_COMPARE(m_server->answerCount(path), 1);
    // Earlier requests' busy marks may come first: wait for the message itself.
    QTRY_VERIFY2(m_ui->events.join('|').contains(QStringLiteral("您没有权限修改公司设置")), qPrintable(m_ui->events.join('|')));
    QVERIFY(testwaits::settle(m_server.get()));
    // The refusal arrives through the request UI, so no box may open and no success may be
    // reported to the dialog's owner.
    QVERIFY(alerts.shown.isEmpty());
    QCOMPARE(succeeded.size(), 0);
    // The local copy must not run ahead of the server: a refused save leaves the stored options as
    // they were.
    QCOMPARE(BaseMessage_SqlTable().readMessage().value("saletag").toString(), storedSaleTags);

    // The stored values are read under the account that read them before, so a difference can come
    // from the data and not from the reader's rights.
    signInAs(m_company->demoAccount().phone, true);
    QCOMPARE(rightsOf(jobId(QStringLiteral("店长"))), managerView);
    QCOMPARE(sessionCall(api::fd_getfendanguize).data.toObject(), storedRules);
}

// Q_OBJECT is used in a .cpp here, so the generated moc code has to be included below, after the
// class is defined.
QTEST_MAIN(TestHouseBookSetDialog)
#include "tst_housebooksetdialog.moc"
