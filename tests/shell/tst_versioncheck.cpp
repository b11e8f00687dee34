/*
 * Checks how the program learns of a newer version and hands over to its updater, from comparing
 * version strings to the pop-up, the start of the updater and reports of runs that failed. Replies
 * come from a scripted local server, and hooks catch opened links, process starts and the quit, so
 * a test reads the outcome from recorded lists and counters. Those hooks are installed once for
 * the whole run, while the records and the application folder are renewed before each test. A test
 * that replaces a hook or timeout therefore has to put it back itself.
 */
#include "TestSupport.h"
#include "LinkRecorder.h"
#include "widgets/ScriptedAlerts.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/ConfigStore.h"
#include "core/NetRequestObjecet.h"
#include "core/UpdaterHandshake.h"
#include "platform/AppPaths.h"
#include "platform/ProcessLauncher.h"
#include "platform/ProcessProbe.h"
#include "platform/RunLock.h"
#include "core/SelfUpdate.h"
#include "shell/Enter.h"
#include "shell/NewVersionTipWidget.h"
#include "shell/SingleApplication.h"
#include "shell/UpdaterLaunch.h"
#include "widgets/kit/VendorSite.h"
#include "shell/VersionCheck.h"
#include "standin/server/StandinServer.h"
#include "widgets/popups/PopupHosts.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

using standin::Reply;

namespace {

// Relative to the server's root; scripts, the request log and the URL comparison share this one
// spelling.
const QString checkPath = QStringLiteral("publics/getcurrentVersion");

// Builds the data part of a version reply with just the fields that the button and the pop-up are
// tested with. It sets no "upgradeway", which the decision table adds through its own helper.
QJsonObject versionData(const QString &version, const QString &des = QString(), const QString &desUrl = QString())
{
    return QJsonObject{{"version", version}, {"des", des}, {"des_url", desUrl}};
}

// Finds the pop-ups among the application's top-level windows, because the code under test creates
// them itself and hands out no pointer.
QList<NewVersionTipWidget *> openTips()
{
    QList<NewVersionTipWidget *> tips;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        // A closed pop-up can stay in the list of windows until its deferred deletion runs, so the
        // visibility test keeps it from being counted as open.
        if (auto *tip = qobject_cast<NewVersionTipWidget *>(window); tip && tip->isVisible())
            tips << tip;
    }
    return tips;
}

// Returns the label's raw text, so escaped markup is still seen as "&lt;b&gt;". The box is
// dereferenced unchecked: callers verify the pointer from waitForBox first.
QString alertText(AlertWidget *box)
{
    return box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text();
}

} // namespace

class TestVersionCheck : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase once, and init and cleanup around every test function and every
    // row of its data table. A function named like a test with "_data" added fills that table and
    // is not run as a test.
    void initTestCase();
    void init();
    void cleanup();

    void newerVersion_data();
    void newerVersion();
    void updateDecision_data();
    void updateDecision();
    void bodyCarriesLastSignIn();

    void silentCheckShowsOrHidesButton_data();
    void silentCheckShowsOrHidesButton();
    void explicitCheckTellsCurrentOrOpensPopup();
    void failedCheckRemovesOverlayOnly();
    void updateUnderWayIsNotOffered();

    void popupShowsNotesAndLinks();
    void popupOpensOnUpgrade();
    void cancelAsksAgainAfterRepeatedPostponing_data();
    void cancelAsksAgainAfterRepeatedPostponing();
    void upgradeStartsUpdaterAndQuits();
    void upgradeWithoutUpdaterKeepsPopup();
    void silentUpdaterKeepsProgramOpen();
    void updaterEndingAtOnceKeepsProgramOpen();
    void failedUpdateReportIsShown_data();
    void failedUpdateReportIsShown();
    void cutOffUpdaterIsReported();
    void cutOffRunLeavesNothingBehind_data();
    void cutOffRunLeavesNothingBehind();
    void popupAndAlertsOpenCentredOnMainWindow();
    void popupDragsWithAnyButton();

private:
    standin::StandinServer m_server;
    // Created in init and destroyed in cleanup, so configuration and files written by one test or
    // row do not reach the next.
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_requestUi;
    LinkRecorder m_links;
    // One entry for each start asked for: the program first, then its arguments. Failed starts are
    // recorded too, which lets a test tell "tried and failed" from "not tried".
    QList<QStringList> m_starts;
    // The result the start hook reports. It is false unless a test sets it, so by default an
    // upgrade fails to start and the pop-up stays.
    bool m_startSucceeds = false;
    // A started updater says that it runs.
    bool m_updaterAnswers = true;
    // Counts calls of the quit hook, which takes the place of really ending the test process.
    int m_quits = 0;
};

// The server has to be listening before its root URL is handed to the API paths, since every later
// request is built on that URL.
void TestVersionCheck::initTestCase()
{
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
    // With handlers set for these schemes, QDesktopServices passes the URL to the recorder's
    // "open" slot rather than to a browser. The file scheme is included so that a local link that
    // slipped through would show up in the record.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_links, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_links, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_links, "open");
    // Records each start and plays the updater's part: the first argument is JSON whose "ack"
    // names where the updater is to report. The hook answers there only if the start succeeds, the
    // updater is meant to answer and a name was given. Without arguments, value(0) is an empty
    // string, the parsed object is empty and nothing is acknowledged.
    ProcessLauncher::setStarterForTests(
        [this](const QString &program, const QStringList &arguments, const QString &) {
            m_starts << (QStringList{program} + arguments);
            const QString ack =
                QJsonDocument::fromJson(arguments.value(0).toUtf8()).object().value("ack").toString();
            if (m_startSucceeds && m_updaterAnswers && !ack.isEmpty())
                acknowledgeUpdaterStart(ack);
            return m_startSucceeds;
        });
    NewVersionTipWidget::setQuitHookForTests([this] { ++m_quits; });
}

// Renews everything a test may have changed, because the test object and the globals live through
// the whole run.
void TestVersionCheck::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_requestUi = std::make_unique<RecordingRequestUi>();
    m_server.clearScripts();
    m_server.clearLog();
    m_links.opened.clear();
    m_starts.clear();
    m_startSucceeds = false;
    m_updaterAnswers = true;
    m_quits = 0;
    // The record that a failed update was already told outlives a single test, and would otherwise
    // keep a later report from being shown.
    forgetUpdateFailureReportForTests();
    loggedIn = true;
    // Starts out true so that the upgrade tests, which expect false afterwards, prove that the
    // upgrade cleared it.
    updatePending = true;
}

// Also runs after a failed test, where a pop-up may still be open. Windows go first and the
// application folder last, so no pop-up outlives the folder its configuration is read from.
void TestVersionCheck::cleanup()
{
    for (NewVersionTipWidget *tip : openTips())
        tip->close();
    // Closing a window with WA_DeleteOnClose merely posts its deletion. Sending the DeferredDelete
    // events here carries it out now instead of in some later test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_requestUi.reset();
    m_root.reset();
}

void TestVersionCheck::newerVersion_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("newer");
    QTest::newRow("last component") << "2.2.0.1" << true;
    QTest::newRow("major") << "3.0" << true;
    QTest::newRow("two-digit minor") << "2.10.0.0" << true;
    QTest::newRow("same") << "2.2.0.0" << false;
    QTest::newRow("same, shorter") << "2.2" << false;
    QTest::newRow("older") << "2.1.9.9" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("garbage") << "latest" << false;
}

void TestVersionCheck::newerVersion()
{
    QFETCH(QString, server);
    QFETCH(bool, newer);
    QCOMPARE(isNewerVersion(server, QStringLiteral("2.2.0.0")), newer);
}

// Each row gives the reply's data, the state of the updater and download, and the notice count so
// far, then the expected decision. The value -1 stands for "not set", as the counts and the
// autostart values used here are zero or above.
void TestVersionCheck::updateDecision_data()
{
    QTest::addColumn<QJsonValue>("data");
    QTest::addColumn<bool>("updaterPresent");
    QTest::addColumn<bool>("downloaded");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("storedCount");   // -1: not stored
    QTest::addColumn<bool>("pending");
    QTest::addColumn<int>("autoStart");     // -1: left alone

    // Wraps the object in a QJsonValue because a test table accepts just the exact type its column
    // was declared with.
    const auto reply = [](const QString &version, const QString &way) {
        return QJsonValue(QJsonObject{{"version", version}, {"upgradeway", way}});
    };
    // Data that is no object leads to Ignore: neither the count nor the autostart setting is
    // touched, unlike a reply with an old version, which resets both.
    QTest::newRow("no object") << QJsonValue(QJsonArray{1}) << true << false << 4
                               << int(UpdateDecision::Ignore) << -1 << false << -1;
    // A version that is not newer wins over everything else: although a download is ready and the
    // count stands at 7, the count goes to 0 and autostart is switched off.
    QTest::newRow("same version resets") << reply("2.2.0.0", "back_update") << true << true << 7
                                         << int(UpdateDecision::Current) << 0 << false << 0;
    QTest::newRow("older version resets") << reply("2.1.9.9", "") << true << false << 3
                                          << int(UpdateDecision::Current) << 0 << false << 0;
    // An unreadable version is treated as not newer even when the reply says "must", so a garbled
    // reply cannot force an upgrade.
    QTest::newRow("garbage version is current") << reply("new!", "must") << true << false << 3
                                                << int(UpdateDecision::Current) << 0 << false << 0;
    QTest::newRow("no alert") << reply("2.2.0.1", "no_alert") << true << false << 2
                              << int(UpdateDecision::NoAlert) << -1 << false << -1;
    QTest::newRow("must") << reply("2.10.0.0", "must") << true << false << 2
                          << int(UpdateDecision::Forced) << -1 << false << -1;
    QTest::newRow("background download") << reply("2.10.0.0", "back_update") << true << false << 0
                                         << int(UpdateDecision::Download) << 1 << true << 0;
    // The last start that still downloads in the background: a count of 9 is stored as 10. With 10
    // already stored, the row "background, count used up" shows the tip instead and leaves the
    // count alone.
    QTest::newRow("background, tenth start") << reply("2.2.0.1", "back_update") << true << false << 9
                                             << int(UpdateDecision::Download) << 10 << true << 0;
    // The same reply with the download complete asks to install instead of downloading: the count
    // goes from 5 to 6 and autostart is switched on.
    QTest::newRow("downloaded: install prompt") << reply("2.2.0.1", "back_update") << true << true << 5
                                                << int(UpdateDecision::InstallPrompt) << 6 << true << 1;
    QTest::newRow("background, count used up") << reply("2.2.0.1", "back_update") << true << false << 10
                                               << int(UpdateDecision::ShowTip) << -1 << false << -1;
    // Without an updater there is nothing to download with, so the user gets the tip at the first
    // start, and no count is stored.
    QTest::newRow("background without updater") << reply("2.2.0.1", "back_update") << false << false << 0
                                                 << int(UpdateDecision::ShowTip) << -1 << false << -1;
    QTest::newRow("other way") << reply("2.2.0.1", "") << true << false << 0
                               << int(UpdateDecision::ShowTip) << -1 << false << -1;
}

void TestVersionCheck::updateDecision()
{
    QFETCH(QJsonValue, data);
    QFETCH(bool, updaterPresent);
    QFETCH(bool, downloaded);
    QFETCH(int, count);
    QFETCH(int, action);
    QFETCH(int, storedCount);
    QFETCH(bool, pending);
    QFETCH(int, autoStart);

    const UpdateDecision d = decideUpdate(data, QStringLiteral("2.2.0.0"), updaterPresent, downloaded, count);
    QCOMPARE(int(d.action), action);
    // The count matters just when the decision says to store it, and autoStart is an optional.
    // Both are folded into -1 when absent, to match the table.
    QCOMPARE(d.storeCount ? d.noticeCount : -1, storedCount);
    QCOMPARE(d.updatePending, pending);
    QCOMPARE(d.autoStart ? int(*d.autoStart) : -1, autoStart);
}

// Covers what the check sends and where, and how the stored notice count is read back.
void TestVersionCheck::bodyCarriesLastSignIn()
{
    // The application folder is new, so no sign-in is stored and the phone and company fields are
    // left out altogether rather than sent empty.
    QCOMPARE(versionCheckBody(), QByteArray("version=2.2.0.0"));
    writeConfig(QStringLiteral("last_login_phone"), QStringLiteral("13800000000"));
    // The & and = inside the value must be percent-encoded. Sent raw, "12&x=1" would reach the
    // server as company 12 plus a field x of its own.
    writeConfig(QStringLiteral("last_login_companyid"), QStringLiteral("12&x=1"));
    QCOMPARE(versionCheckBody(), QByteArray("version=2.2.0.0&phone=13800000000&company=12%26x%3D1"));
    QCOMPARE(versionCheckUrl(), m_server.rootUrl() + checkPath);
    // The early-access edition asks its own path, wherever it is checked from.
    Enter::setEarlyAccessEditionForTests(true);
    QCOMPARE(versionCheckUrl(), m_server.rootUrl() + checkPath + QLatin1Char('t'));
    Enter::resetEarlyAccessEditionForTests();

    writeConfig(QStringLiteral("notice_update_count"), QStringLiteral("4"));
    QCOMPARE(noticeUpdateCount(), 4);
    // A count that is no number reads as 0, so a damaged setting starts the counting afresh.
    writeConfig(QStringLiteral("notice_update_count"), QStringLiteral("four"));
    QCOMPARE(noticeUpdateCount(), 0);
}

// An object decides the button either way, and one without a version hides it like an equal
// version. Data that is no object leaves the button as it was, hence a row for each starting
// state.
void TestVersionCheck::silentCheckShowsOrHidesButton_data()
{
    QTest::addColumn<QJsonValue>("data");
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<bool>("shownAfter");
    QTest::newRow("newer shows") << QJsonValue(versionData("2.2.0.1")) << false << true;
    QTest::newRow("numerically newer shows") << QJsonValue(versionData("2.10.0.0")) << false << true;
    QTest::newRow("same hides") << QJsonValue(versionData("2.2.0.0")) << true << false;
    QTest::newRow("missing version hides") << QJsonValue(QJsonObject()) << true << false;
    QTest::newRow("no object keeps shown") << QJsonValue(QJsonArray()) << true << true;
    QTest::newRow("no object keeps hidden") << QJsonValue("x") << false << false;
}

void TestVersionCheck::silentCheckShowsOrHidesButton()
{
    QFETCH(QJsonValue, data);
    QFETCH(bool, shownBefore);
    QFETCH(bool, shownAfter);

    m_server.script(checkPath, Reply::envelope(200, data));
    QWidget window;
    auto *button = new QPushButton(&window);
    button->setVisible(shownBefore);
    checkVersionSilently(&window, button);
    QTRY_COMPARE(m_server.requestsTo(checkPath).size(), 1);
    // The request object is a child of the window while the check is out. Waiting for it to go
    // ensures the reply has been handled before the button is read; the logged request alone would
    // not show that.
    QTRY_VERIFY(!window.findChild<NetRequestObjecet *>());   // released once answered
    // The window is not shown, so isVisible() would be false for the button in any case.
    // isHidden() tells whether the button itself was hidden.
    QCOMPARE(!button->isHidden(), shownAfter);
    QCOMPARE(m_server.requestsTo(checkPath).first().field(QStringLiteral("version")), programVersion);
    QVERIFY(openTips().isEmpty());
}

void TestVersionCheck::explicitCheckTellsCurrentOrOpensPopup()
{
    ScriptedAlerts alerts;
    QWidget window;
    window.resize(400, 300);

    m_server.script(checkPath, Reply::envelope(200, versionData("2.2.0.0")));
    checkVersionExplicitly(&window);
    // The overlay is there as soon as the call returns, before any reply. Its disappearance later
    // marks the end of that check, and the tests wait for it before starting another.
    QVERIFY(window.findChild<QProgressIndicator *>());
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QCOMPARE(alertText(box), QStringLiteral("当前版本已是最新版本！"));
    QTRY_VERIFY(!window.findChild<QProgressIndicator *>());
    QVERIFY(openTips().isEmpty());

    // A newer reply opens the pop-up; empty notes get the default text. A
    // click while a check is out sends nothing more, and a later newer reply
    // reuses the pop-up still open: one pop-up at a time.
    m_server.script(checkPath, Reply::envelope(200, versionData("2.10.0.0", QString(), "https://x.example/log")));
    // The log still holds the first check, so requests are counted from here. With 1 sent before,
    // the two clicks in a row bring it to 2 and the check after them to 3.
    const int sentBefore = m_server.requestsTo(checkPath).size();
    checkVersionExplicitly(&window);
    checkVersionExplicitly(&window);
    QTRY_COMPARE(openTips().size(), 1);
    QTRY_VERIFY(!window.findChild<QProgressIndicator *>());
    QCOMPARE(m_server.requestsTo(checkPath).size(), sentBefore + 1);
    checkVersionExplicitly(&window);
    QTRY_COMPARE(m_server.requestsTo(checkPath).size(), sentBefore + 2);
    QTRY_VERIFY(!window.findChild<QProgressIndicator *>());
    QCOMPARE(openTips().size(), 1);
    NewVersionTipWidget *tip = openTips().first();
    QCOMPARE(tip->findChild<QTextEdit *>(QStringLiteral("textEdit"))->toPlainText(), defaultUpdateText);
    QCOMPARE(tip->detailsLink(), QStringLiteral("https://x.example/log"));
    // Still the one box that told the version was current: a newer reply opens the pop-up without
    // an alert beside it.
    QCOMPARE(alerts.shown.size(), 1);
    QTRY_VERIFY(!window.findChild<QProgressIndicator *>());
}

// While an updater of this installation works, a newer version is told as
// under way: the head's button offers nothing and a check opens no pop-up.
void TestVersionCheck::updateUnderWayIsNotOffered()
{
    ScriptedAlerts alerts;
    m_server.script(checkPath, Reply::envelope(200, versionData("2.10.0.0")));
    QWidget window;
    window.resize(400, 300);
    auto *button = new QPushButton(QStringLiteral("更新版本"), &window);
    button->hide();
    {
        // Holding the updater's lock file makes the program see an updater at work. The lock is
        // released when this block ends, which is what the wait after it depends on, so both
        // checks made under the lock belong inside.
        RunLock atWork(updaterLockFile());
        QVERIFY(atWork.tryLock());
        checkVersionSilently(&window, button);
        QTRY_VERIFY(!button->isHidden());
        // The button is shown but disabled, so the user learns of the update without being able to
        // start a second one.
        QVERIFY(!button->isEnabled());
        QCOMPARE(button->text(), QStringLiteral("正在更新"));
        QCOMPARE(button->toolTip(), updateUnderWayText);

        checkVersionExplicitly(&window);
        AlertWidget *box = alerts.waitForBox(0);
        QVERIFY(box);
        QCOMPARE(alertText(box), updateUnderWayText);
        QTRY_VERIFY(!window.findChild<QProgressIndicator *>());
        QVERIFY(openTips().isEmpty());
    }
    // Once it is done, the head offers the newer version again by itself:
    // the check is made once a run.
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 15000);
    QCOMPARE(button->text(), QStringLiteral("更新版本"));
    checkVersionExplicitly(&window);
    QTRY_COMPARE(openTips().size(), 1);
}

void TestVersionCheck::failedCheckRemovesOverlayOnly()
{
    // A refusal by the server must still take the overlay away, or the window would stay covered,
    // and it must not be taken for a newer version.
    m_server.script(checkPath, Reply::envelope(500, QJsonValue(), QStringLiteral("boom")));
    QWidget window;
    checkVersionExplicitly(&window);
    QTRY_VERIFY(!window.findChild<QProgressIndicator *>());
    QVERIFY(openTips().isEmpty());
}

void TestVersionCheck::popupShowsNotesAndLinks()
{
    // Allocated with new because closing deletes it; a pop-up on the stack would be destroyed a
    // second time at the end of its scope.
    auto *tip = new NewVersionTipWidget;
    QCOMPARE(tip->windowTitle(), QStringLiteral("有新的版本了！"));
    QVERIFY(tip->testAttribute(Qt::WA_DeleteOnClose));
    auto *text = tip->findChild<QTextEdit *>(QStringLiteral("textEdit"));

    // Notes may come as plain text or as HTML. Here the < and & are to appear as typed, while the
    // notes with real tags further down are rendered, leaving "new map". With no link given, the
    // details link falls back to the vendor's log page.
    tip->setVersionText(QStringLiteral("fixes: a<b & c"), QString());
    QCOMPARE(text->toPlainText(), QStringLiteral("fixes: a<b & c"));
    QCOMPARE(tip->detailsLink(), vendorSiteUrl(QStringLiteral("/Home/Log/index")));
    tip->setVersionText(QStringLiteral("<p>new <b>map</b></p>"), QStringLiteral("https://vendor.example/v/2"));
    QCOMPARE(text->toPlainText(), QStringLiteral("new map"));

    tip->show();
    tip->findChild<QToolButton *>(QStringLiteral("detailToolButton"))->click();
    // This button goes to the root of the vendor's site, whatever details link the reply carried.
    tip->findChild<QToolButton *>(QStringLiteral("pushButton_website_download"))->click();
    QCOMPARE(m_links.opened,
             (QList<QUrl>{QUrl(QStringLiteral("https://vendor.example/v/2")), QUrl(vendorSiteRoot())}));
    QVERIFY(tip->isVisible());

    // A details link the browser must not take (a local file) is not opened.
    tip->setVersionText(QStringLiteral("x"), QStringLiteral("file:///etc/passwd"));
    tip->findChild<QToolButton *>(QStringLiteral("detailToolButton"))->click();
    QCOMPARE(m_links.opened.size(), 2);

    // The guard turns null once the pop-up is deleted, which proves that the close button destroys
    // it and does not merely hide it.
    QPointer<NewVersionTipWidget> guard(tip);
    tip->findChild<QPushButton *>(QStringLiteral("closeBtn"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);

    // Escape closes it as the close button does: after four put-off updates
    // 取消 would ask once more, Escape asks nothing.
    ScriptedAlerts alerts;
    writeConfig(QStringLiteral("notice_update_count"), QStringLiteral("4"));
    auto *second = new NewVersionTipWidget;
    second->show();
    QPointer<NewVersionTipWidget> secondGuard(second);
    QTest::keyClick(second, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!secondGuard);
    QCOMPARE(alerts.shown.size(), 0);
}

// The pop-up opens with the keyboard on 升级, not on its close button, where
// the first Return would drop the offer unread.
void TestVersionCheck::popupOpensOnUpgrade()
{
    QPointer<NewVersionTipWidget> tip(new NewVersionTipWidget);
    tip->setVersionText(QStringLiteral("fixes"), QString());
    tip->show();
    QVERIFY(QTest::qWaitForWindowActive(tip));
    QTRY_COMPARE(QApplication::focusWidget(), tip->findChild<QPushButton *>(QStringLiteral("pushButton_sure")));
    tip->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The question comes back from a count of 4. An empty or smaller count closes at once, and at 4
// the reminder's own buttons decide between closing and trying the upgrade.
void TestVersionCheck::cancelAsksAgainAfterRepeatedPostponing_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("answer");   // button of the reminder, or empty when none comes
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("starts");
    QTest::newRow("missing count closes") << "" << "" << false << 0;
    QTest::newRow("three closes") << "3" << "" << false << 0;
    QTest::newRow("four, reminder cancelled") << "4" << "cancleBtn" << false << 0;
    QTest::newRow("four, reminder upgrades") << "4" << "sureBtn" << true << 1;
}

void TestVersionCheck::cancelAsksAgainAfterRepeatedPostponing()
{
    QFETCH(QString, count);
    QFETCH(QString, answer);
    QFETCH(bool, open);
    QFETCH(int, starts);

    ScriptedAlerts alerts;
    writeConfig(QStringLiteral("notice_update_count"), count);
    QPointer<NewVersionTipWidget> tip(new NewVersionTipWidget);
    tip->show();
    tip->findChild<QPushButton *>(QStringLiteral("pushButton_cancle"))->click();
    if (!answer.isEmpty()) {
        AlertWidget *box = alerts.waitForBox(0);
        QVERIFY(box);
        QVERIFY(alertText(box).startsWith(QStringLiteral("您当前使用的是低版本的Domora")));
        // The pop-up has to stay up behind the reminder, since choosing to upgrade there goes on
        // from it.
        QVERIFY(tip && tip->isVisible());
        box->findChild<QPushButton *>(answer)->click();
    } else {
        QCOMPARE(alerts.shown.size(), 0);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(!tip.isNull(), open);   // the updater is absent here, so upgrading keeps it open
    // The attempt is recorded even though init left starts failing, so choosing to upgrade gives
    // one entry and the other rows give none.
    QCOMPARE(m_starts.size(), starts);
}

void TestVersionCheck::upgradeStartsUpdaterAndQuits()
{
    m_startSucceeds = true;
    NewVersionTipWidget tip;   // never shown: the start window's forced upgrade works this way
    tip.goToUpdata();
    // Cleared within the call itself, before the updater has answered; a failed start clears it as
    // well.
    QCOMPARE(updatePending, false);
    QCOMPARE(m_starts.size(), 1);
    const QString program = m_starts.first().at(0);
    QVERIFY(QFileInfo(program).isAbsolute());
    QCOMPARE(program, SingleApplication::updaterProgram());
    // The program plus a single argument: all that the updater is told travels in one JSON object.
    QCOMPARE(m_starts.first().size(), 2);
    const QJsonObject argument = QJsonDocument::fromJson(m_starts.first().at(1).toUtf8()).object();
    QCOMPARE(argument.value(QStringLiteral("auto_start")).toBool(), true);
    // The pid tells the updater which process started it. Reading it through a QVariant accepts a
    // JSON number as well as a string.
    QCOMPARE(argument.value(QStringLiteral("pid")).toVariant().toLongLong(), QCoreApplication::applicationPid());
    QVERIFY(UpdaterHandshake::isValidName(argument.value(QStringLiteral("ack")).toString()));
    // The program quits once the updater has said that it runs.
    QTRY_COMPARE(m_quits, 1);
}

// When the start fails, the program must neither quit nor lose the pop-up, and the alert has to
// name the program that could not be run.
void TestVersionCheck::upgradeWithoutUpdaterKeepsPopup()
{
    ScriptedAlerts alerts;
    m_startSucceeds = false;
    QPointer<NewVersionTipWidget> tip(new NewVersionTipWidget);
    tip->show();
    auto *upgrade = tip->findChild<QPushButton *>(QStringLiteral("pushButton_sure"));
    upgrade->click();
    QCOMPARE(m_starts.size(), 1);
    QCOMPARE(updatePending, false);
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    QVERIFY(alertText(box).contains(QStringLiteral("无法开始升级")));
    QVERIFY(alertText(box).contains(SingleApplication::updaterProgram()));
    QVERIFY(alertText(box).contains(QStringLiteral("Domora 没有关闭")));
    // The path reads whole on one line of the box, however deep it lies.
    const QString deep = QStringLiteral("/home/agent/应用程序/Domora/版本/2.2.0.0/程序文件夹/dm_backupdata");
    // Called directly to get a long path into the message. It opens a second box, so the wait asks
    // for index 1, the first box being index 0.
    showUpdaterStartFailure(QStringLiteral("找不到或无法运行升级程序 %1").arg(deep));
    AlertWidget *deepBox = alerts.waitForBox(1);
    QVERIFY(deepBox && deepBox != box);
    auto *content = deepBox->findChild<QLabel *>(QStringLiteral("contentLabel"));
    // The label's width is final only after the box is shown and laid out, and the line breaks
    // worked out below depend on that width.
    QTRY_VERIFY(content->isVisible() && content->contentsRect().width() > 0);
    // A QLabel does not reveal where it breaks lines, so its text is laid out again in a document
    // with the same font and width, and the path is looked up there.
    QTextDocument shown;
    shown.setDefaultFont(content->font());
    shown.setHtml(content->text());
    shown.setTextWidth(content->contentsRect().width());
    shown.size();   // lays the document out
    const QTextCursor found = shown.find(deep);
    QVERIFY(!found.isNull());
    const QTextBlock block = found.block();
    const QTextLayout *layout = block.layout();
    QVERIFY(layout->lineCount() > 0);
    QVERIFY(content->contentsRect().width() >= content->fontMetrics().horizontalAdvance(deep));
    // Positions in a layout count from the start of the block, not of the document, hence the
    // subtraction. Equal line numbers for the start and end of the path mean that it was not
    // broken.
    QCOMPARE(layout->lineForTextPosition(found.selectionStart() - block.position()).lineNumber(),
             layout->lineForTextPosition(found.selectionEnd() - block.position()).lineNumber());
    QVERIFY(shown.toPlainText().contains(QStringLiteral("找不到或无法运行升级程序")));
    QCOMPARE(m_quits, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(tip && tip->isVisible());
    // It can be tried again.
    QVERIFY(upgrade->isEnabled());
}

void TestVersionCheck::silentUpdaterKeepsProgramOpen()
{
    ScriptedAlerts alerts;
    // Shortened so that the missing answer is noticed well within the 3000 allowed for the alert
    // below.
    UpdaterLaunch::setAnswerTimeoutForTests(300);
    m_startSucceeds = true;
    // The start succeeds but the hook acknowledges nothing, like an updater that hangs before it
    // can report.
    m_updaterAnswers = false;
    QPointer<NewVersionTipWidget> tip(new NewVersionTipWidget);
    tip->show();
    auto *upgrade = tip->findChild<QPushButton *>(QStringLiteral("pushButton_sure"));
    upgrade->click();
    QCOMPARE(m_starts.size(), 1);
    // No second start while the first is awaited.
    QVERIFY(!upgrade->isEnabled());
    // click() does nothing on a disabled button, so the count of starts stays at 1.
    upgrade->click();
    QCOMPARE(m_starts.size(), 1);

    AlertWidget *box = alerts.waitForBox(0, 3000);
    // Put back before the checks, because a failing QVERIFY leaves the function at once and the
    // short timeout would reach later tests.
    UpdaterLaunch::setAnswerTimeoutForTests(0);
    QVERIFY(box);
    QVERIFY(alertText(box).contains(QStringLiteral("升级程序没有响应")));
    QCOMPARE(m_quits, 0);
    QVERIFY(tip && tip->isVisible() && upgrade->isEnabled());
}

void TestVersionCheck::updaterEndingAtOnceKeepsProgramOpen()
{
    // A real start of an updater that ends without a word.
    ProcessLauncher::setStarterForTests({});
    const QString updater = SingleApplication::updaterProgram();
    // The script is written to the very path the launch uses. It is closed before the start so
    // that its text is flushed, and because Linux refuses to execute a file still open for
    // writing. The owner's execute right has to be added, as a newly created file has none.
    QFile script(updater);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexit 3\n");
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));

    // The time to answer is far longer than a busy machine takes to start
    // and end a script, so an alert before it is one told of the ending.
    UpdaterLaunch::setAnswerTimeoutForTests(60000);
    // The destructor resets the timeout on every way out, including the early return of a failed
    // check.
    struct Restore { ~Restore() { UpdaterLaunch::setAnswerTimeoutForTests(0); } } restore;
    ScriptedAlerts alerts;
    QElapsedTimer clock;
    clock.start();
    NewVersionTipWidget tip;
    tip.goToUpdata();
    AlertWidget *box = alerts.waitForBox(0, 50000);
    const qint64 waited = clock.elapsed();
    // initTestCase set this hook just once, so it is installed again here, ahead of the checks
    // that may return early. Otherwise the tests that follow would start real processes.
    ProcessLauncher::setStarterForTests(
        [this](const QString &program, const QStringList &arguments, const QString &) {
            m_starts << (QStringList{program} + arguments);
            const QString ack =
                QJsonDocument::fromJson(arguments.value(0).toUtf8()).object().value("ack").toString();
            if (m_startSucceeds && m_updaterAnswers && !ack.isEmpty())
                acknowledgeUpdaterStart(ack);
            return m_startSucceeds;
        });
    QVERIFY(box);
    QVERIFY2(alertText(box).contains(QStringLiteral("升级程序启动后立即退出了")), qPrintable(alertText(box)));
    // Seen as soon as it ended, long before the updater's time to answer ran out.
    QVERIFY2(waited < 50000, qPrintable(QString::number(waited)));
    QCOMPARE(m_quits, 0);
}

// The report arrives on the command line as "--update-failed" followed by the reason. If the
// reason is missing, a general one takes its place. Markup in a file name has to be escaped, or
// the label would show x in bold in place of the real name.
void TestVersionCheck::failedUpdateReportIsShown_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("shown");   // a part of the alert's text; empty: no alert

    QTest::newRow("no report") << QStringList{"Domora"} << QString();
    QTest::newRow("report") << QStringList{"Domora", "--update-failed", "下载更新文件失败：city.json"}
                            << QStringLiteral("升级没有完成：下载更新文件失败：city.json");
    QTest::newRow("file name with markup")
        << QStringList{"Domora", "--update-failed", "更新文件校验失败：<b>x</b>.dll"}
        << QStringLiteral("更新文件校验失败：&lt;b&gt;x&lt;/b&gt;.dll");
    QTest::newRow("report without a reason") << QStringList{"Domora", "--update-failed"}
                                             << QStringLiteral("升级没有完成：升级程序出错");
}

void TestVersionCheck::failedUpdateReportIsShown()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, shown);
    ScriptedAlerts alerts;
    // The return value has to agree with the alert: true exactly when a report was among the
    // arguments.
    QCOMPARE(showUpdateFailureReport(arguments), !shown.isEmpty());
    if (shown.isEmpty()) {
        QVERIFY(testwaits::settle(&m_server));   // a box would be up by now
        QCOMPARE(alerts.shown.size(), 0);
        return;
    }
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    QVERIFY2(alertText(box).contains(shown), qPrintable(alertText(box)));
    QVERIFY(alertText(box).contains(QStringLiteral("当前版本没有改动")));
}

// The updater was killed by its id, and the user starts the program again.
void TestVersionCheck::cutOffUpdaterIsReported()
{
    forgetUpdateFailureReportForTests();
    qint64 pid = 0;
    // A short command supplies a real process id that has already ended. The wait matters: while
    // the process still counts as running, its recorded run would not look cut off.
    QVERIFY(QProcess::startDetached(QStringLiteral("true"), QStringList(), QString(), &pid));
    QTRY_VERIFY(!isProcessRunning(pid));
    QVERIFY(recordUpdaterRun(pid));
    ScriptedAlerts alerts;
    QVERIFY(showCutOffUpdateReport());
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    QVERIFY2(alertText(box).contains(QStringLiteral("升级没有完成：升级程序意外中止")), qPrintable(alertText(box)));
    // A cut-off run counts as a reported failure too, the same state that
    // forgetUpdateFailureReportForTests() clears.
    QVERIFY(updateFailureReported());
    // Told once.
    QVERIFY(!showCutOffUpdateReport());
    forgetUpdateFailureReportForTests();
}

// The two points at which a run can end differ in what has to be undone: during staging the
// program's files are untouched, during the commit some are already replaced.
void TestVersionCheck::cutOffRunLeavesNothingBehind_data()
{
    QTest::addColumn<bool>("duringCommit");   // else during staging
    QTest::newRow("ended during staging") << false;
    QTest::newRow("ended while files took their places") << true;
}

// The start that tells a cut-off run puts the program folder back as it was
// and drops the files the run was still fetching; a complete download stays.
void TestVersionCheck::cutOffRunLeavesNothingBehind()
{
    QFETCH(bool, duringCommit);
    forgetUpdateFailureReportForTests();
    const QString program = AppPaths::programDir();
    // In the commit case a.dll already holds the new content, and its old one lies in the backup
    // folder written below. In the staging case a.dll is still the old file and there is no
    // backup. Both must end with "old a".
    testfiles::writeFile(program + "/a.dll", duringCommit ? "new a" : "old a");
    testfiles::writeFile(program + "/keep.txt", "untouched");
    // A file that was staged but had not taken its place. It must vanish with the staging folder
    // and not be installed.
    testfiles::writeFile(program + "/" + installStagingFolderName + "/b.dll", QByteArray(4096, 'b'));
    if (duringCommit)
        testfiles::writeFile(program + "/" + installBackupFolderName + "/a.dll", "old a");
    testfiles::writeFile(partialDownloadDir() + "/3", "half a file");
    testfiles::writeFile(AppPaths::updateDir() + "/download_end.txt", "");
    qint64 pid = 0;
    QVERIFY(QProcess::startDetached(QStringLiteral("true"), QStringList(), QString(), &pid));
    QTRY_VERIFY(!isProcessRunning(pid));
    QVERIFY(recordUpdaterRun(pid));

    ScriptedAlerts alerts;
    QVERIFY(showCutOffUpdateReport());
    QVERIFY(alerts.waitForBox());
    // The list covers the whole program folder, so a stray b.dll or a leftover from either working
    // folder would fail here, and so would a lost keep.txt.
    QCOMPARE(testfiles::filesBelow(program), QStringList({"a.dll", "keep.txt"}));
    QVERIFY(!QFileInfo::exists(program + "/" + installStagingFolderName));
    QVERIFY(!QFileInfo::exists(program + "/" + installBackupFolderName));
    QCOMPARE(testfiles::readFile(program + "/a.dll"), QByteArray("old a"));
    QVERIFY(!QFileInfo::exists(partialDownloadDir()));
    QVERIFY(QFileInfo::exists(AppPaths::updateDir() + "/download_end.txt"));
    forgetUpdateFailureReportForTests();
}

void TestVersionCheck::popupAndAlertsOpenCentredOnMainWindow()
{
    // Static so that the lambda below can use it without a capture, which keeps the lambda
    // convertible to a plain function pointer.
    static QWidget *mainWindow = nullptr;
    QWidget window;
    // Inside the offscreen screen (800 x 600), off its centre.
    window.setGeometry(90, 50, 700, 540);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    mainWindow = &window;
    setPopupMainWindowLookup([]() -> QWidget * { return mainWindow; });
    const QPoint centre = window.frameGeometry().center();

    QPointer<NewVersionTipWidget> tip(new NewVersionTipWidget);
    tip->show();
    QVERIFY(QTest::qWaitForWindowExposed(tip));
    // The distance adds both axes, so being one pixel off each way still passes. That leaves room
    // for rounding when odd sizes are halved.
    QVERIFY2((tip->frameGeometry().center() - centre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(tip->frameGeometry().center().x()).arg(tip->frameGeometry().center().y())));

    ScriptedAlerts alerts;
    showUpdaterStartFailure(QStringLiteral("升级程序没有响应"));
    AlertWidget *box = alerts.waitForBox();
    // Removed before the checks, since a failing one returns at once and the lookup would go on
    // handing out a window that no longer exists.
    setPopupMainWindowLookup(nullptr);
    QVERIFY(box);
    QVERIFY((box->frameGeometry().center() - centre).manhattanLength() <= 2);
    tip->close();
}

// Sends the mouse events directly, using the right button to show that dragging is not tied to the
// left one.
void TestVersionCheck::popupDragsWithAnyButton()
{
    NewVersionTipWidget tip;
    tip.move(100, 100);
    tip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tip));
    const QPoint start = tip.pos();
    const QPoint grab(60, 20);
    QMouseEvent press(QEvent::MouseButtonPress, grab, tip.mapToGlobal(grab), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&tip, &press);
    // A move event has no button of its own; the held one is given in the second, "buttons"
    // argument. The pointer travels by (40, 30), and the pop-up has to follow by exactly that.
    QMouseEvent move(QEvent::MouseMove, grab + QPoint(40, 30), tip.mapToGlobal(grab) + QPoint(40, 30),
                     Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&tip, &move);
    QCOMPARE(tip.pos(), start + QPoint(40, 30));
    QMouseEvent release(QEvent::MouseButtonRelease, grab, tip.mapToGlobal(grab), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&tip, &release);
    // The move still claims the right button is held, yet the pop-up must stay put: the release
    // ends the drag, whatever later moves report.
    QMouseEvent after(QEvent::MouseMove, grab + QPoint(90, 90), tip.mapToGlobal(grab) + QPoint(90, 90),
                      Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&tip, &after);
    QCOMPARE(tip.pos(), start + QPoint(40, 30));
}

// The class is declared in a source file, so the moc output included below is what supplies its
// meta-object; without it the program would not link.
QTEST_MAIN(TestVersionCheck)
#include "tst_versioncheck.moc"
