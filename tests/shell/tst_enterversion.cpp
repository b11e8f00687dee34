#include "TestSupport.h"
#include "widgets/ScriptedAlerts.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/ConfigStore.h"
#include "core/SelfUpdate.h"
#include "core/UpdaterHandshake.h"
#include "platform/AppPaths.h"
#include "platform/ProcessLauncher.h"
#include "platform/RunLock.h"
#include "shell/Enter.h"
#include "shell/NewVersionTipWidget.h"
#include "shell/SingleApplication.h"
#include "shell/UpdaterLaunch.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <memory>

using standin::Reply;

namespace {

const QString checkPath = QStringLiteral("publics/getcurrentVersion");
const QString countKey = QStringLiteral("notice_update_count");

QList<NewVersionTipWidget *> openTips()
{
    QList<NewVersionTipWidget *> tips;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *tip = qobject_cast<NewVersionTipWidget *>(window); tip && tip->isVisible())
            tips << tip;
    }
    return tips;
}

QJsonObject offer(const QString &version, const QString &way, const QString &des = QString())
{
    return QJsonObject{{"version", version}, {"upgradeway", way}, {"des", des}, {"des_url", ""}};
}

void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

class TestEnterVersion : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void decision_data();
    void decision();
    void installPromptQuitsForTheInstall();
    void installPromptWaitsForTheReportAndTheTyping();
    void offerWaitsForAPauseInTyping();
    void forcedUpgradeStartsTheUpdaterAndQuits_data();
    void forcedUpgradeStartsTheUpdaterAndQuits();
    void failedUpgradeIsNotStartedAgainByItself();
    // A start made while an updater of the installation works.
    void updateUnderWayIsNotOfferedAgain_data();
    void updateUnderWayIsNotOfferedAgain();

    void startTimerAsksTheServerAndActs();
    void failedCheckDecidesNothing_data();
    void failedCheckDecidesNothing();
    void replyAfterTheWindowClosedStillCounts();
    void demoCompanyOffersAnUpdate();

private:
    QString updater() const { return SingleApplication::updaterProgram(); }
    QString marker() const { return AppPaths::updateDir() + QStringLiteral("/download_end.txt"); }
    Enter *newEnter();

    standin::StandinServer m_server;
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_requestUi;
    std::unique_ptr<ScriptedAlerts> m_alerts;
    QList<QPointer<Enter>> m_windows;
    QList<QStringList> m_starts;
    bool m_startSucceeds = true;
    int m_tipQuits = 0;
    int m_installQuits = 0;
};

void TestEnterVersion::initTestCase()
{
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
    ProcessLauncher::setStarterForTests([this](const QString &program, const QStringList &arguments, const QString &) {
        m_starts << (QStringList{program} + arguments);
        // A started updater says that it runs, when it is asked to.
        const QString ack = QJsonDocument::fromJson(arguments.value(0).toUtf8()).object().value("ack").toString();
        if (m_startSucceeds && !ack.isEmpty())
            acknowledgeUpdaterStart(ack);
        return m_startSucceeds;
    });
    NewVersionTipWidget::setQuitHookForTests([this] { ++m_tipQuits; });
    Enter::setQuitHookForTests([this] { ++m_installQuits; });
}

void TestEnterVersion::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_requestUi = std::make_unique<RecordingRequestUi>();
    m_alerts = std::make_unique<ScriptedAlerts>();
    m_server.clearScripts();
    m_server.clearLog();
    m_starts.clear();
    m_startSucceeds = true;
    m_tipQuits = 0;
    m_installQuits = 0;
    updatePending = true;
    updateAutoStart = true;
    Enter::setEarlyAccessEditionForTests(false);
    forgetUpdateFailureReportForTests();
}

void TestEnterVersion::cleanup()
{
    for (NewVersionTipWidget *tip : openTips())
        tip->close();
    for (const QPointer<Enter> &window : qAsConst(m_windows))
        delete window.data();
    m_windows.clear();
    m_alerts.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Enter::resetEarlyAccessEditionForTests();
    m_requestUi.reset();
    m_root.reset();
}

Enter *TestEnterVersion::newEnter()
{
    auto *enter = new Enter;
    enter->initLogin(1);
    m_windows << enter;
    return enter;
}

void TestEnterVersion::decision_data()
{
    QTest::addColumn<QJsonValue>("reply");
    QTest::addColumn<bool>("updaterPresent");
    QTest::addColumn<bool>("downloadComplete");
    QTest::addColumn<QString>("countBefore");
    QTest::addColumn<QString>("countAfter");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("autoStart");
    QTest::addColumn<bool>("downloads");     // the updater started with {"location":"start"}
    QTest::addColumn<QString>("tipText");    // the new-version pop-up, "" for none
    QTest::addColumn<bool>("installPrompt");
    QTest::addColumn<bool>("updateFolderKept");

    const QString defaultText = QStringLiteral("有新的版本更新推荐您立即更新安装？");
    QTest::newRow("same version: current, folder removed")
        << QJsonValue(offer("2.2.0.0", "back_update")) << true << true << "7" << "0" << false << false << false << ""
        << false << false;
    QTest::newRow("older version")
        << QJsonValue(offer("2.1.9.9", "")) << true << false << "3" << "0" << false << false << false << "" << false
        << false;
    QTest::newRow("no version counts as current")
        << QJsonValue(QJsonObject{{"upgradeway", "must"}}) << true << false << "2" << "0" << false << false << false
        << "" << false << false;
    QTest::newRow("not an object: nothing")
        << QJsonValue(QJsonArray{1, 2}) << true << false << "4" << "4" << true << true << false << "" << false << true;
    QTest::newRow("no_alert: nothing offered")
        << QJsonValue(offer("2.3.0.0", "no_alert")) << true << false << "4" << "4" << false << true << false << ""
        << false << true;
    QTest::newRow("2.10 is newer than 2.2")
        << QJsonValue(offer("2.10.0.0", "", "修复若干问题")) << true << false << "" << "" << false << true << false
        << "修复若干问题" << false << true;
    QTest::newRow("background download, count 9 becomes 10")
        << QJsonValue(offer("2.3.0.0", "back_update")) << true << false << "9" << "10" << true << false << true << ""
        << false << true;
    QTest::newRow("unreadable count is 0")
        << QJsonValue(offer("2.3.0.0", "back_update")) << true << false << "abc" << "1" << true << false << true
        << "" << false << true;
    QTest::newRow("background download done: install prompt")
        << QJsonValue(offer("2.3.0.0", "back_update")) << true << true << "2" << "3" << true << true << false << ""
        << true << true;
    QTest::newRow("count 10: pop-up instead")
        << QJsonValue(offer("2.3.0.0", "back_update")) << true << false << "10" << "10" << false << true << false
        << defaultText << false << true;
    QTest::newRow("no updater: pop-up instead")
        << QJsonValue(offer("2.3.0.0", "back_update")) << false << false << "0" << "0" << false << true << false
        << defaultText << false << true;
    QTest::newRow("other way: pop-up with notes")
        << QJsonValue(offer("2.3.0.0", "popup", "<b>新功能</b>")) << true << false << "1" << "1" << false << true
        << false << "新功能" << false << true;
}

void TestEnterVersion::decision()
{
    QFETCH(QJsonValue, reply);
    QFETCH(bool, updaterPresent);
    QFETCH(bool, downloadComplete);
    QFETCH(QString, countBefore);
    QFETCH(QString, countAfter);
    QFETCH(bool, pending);
    QFETCH(bool, autoStart);
    QFETCH(bool, downloads);
    QFETCH(QString, tipText);
    QFETCH(bool, installPrompt);
    QFETCH(bool, updateFolderKept);

    if (updaterPresent)
        touch(updater());
    touch(AppPaths::updateDir() + QStringLiteral("/Domora"));
    if (downloadComplete)
        touch(marker());
    if (!countBefore.isEmpty())
        writeConfig(countKey, countBefore);

    Enter::dealVersion(reply);

    QCOMPARE(readConfig(QStringLiteral("net_status")), QStringLiteral("ok"));
    QCOMPARE(readConfig(countKey), countAfter);
    QCOMPARE(updatePending, pending);
    QCOMPARE(updateAutoStart, autoStart);
    QCOMPARE(QFileInfo::exists(AppPaths::updateDir()), updateFolderKept);

    if (downloads) {
        QCOMPARE(m_starts.size(), 1);
        QCOMPARE(m_starts.first(), QStringList({updater(), QStringLiteral("{\"location\":\"start\"}")}));
        QVERIFY(QFileInfo(m_starts.first().first()).isAbsolute());
    } else {
        QCOMPARE(m_starts.size(), 0);
    }

    const QList<NewVersionTipWidget *> tips = openTips();
    QCOMPARE(tips.size(), tipText.isEmpty() ? 0 : 1);
    if (!tipText.isEmpty())
        QCOMPARE(tips.first()->findChild<QTextEdit *>(QStringLiteral("textEdit"))->toPlainText(), tipText);

    if (installPrompt) {
        QVERIFY(m_alerts->waitForBox());
    } else {
        QVERIFY(testwaits::settle(&m_server));   // the box would be up by now
        QCOMPARE(m_alerts->shown.size(), 0);
    }
}

void TestEnterVersion::installPromptQuitsForTheInstall()
{
    touch(updater());
    touch(marker());
    Enter::dealVersion(offer("2.3.0.0", "back_update"));
    AlertWidget *box = m_alerts->waitForBox();
    QVERIFY(box);
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(),
             QStringLiteral("新的版本已经下载完成了，请点击安装！"));
    auto *install = box->findChild<QPushButton *>(QStringLiteral("knowButton"));
    QCOMPARE(install->text(), QStringLiteral("安装"));
    QVERIFY(!box->findChild<QPushButton *>(QStringLiteral("sureBtn")) ||
            !box->findChild<QPushButton *>(QStringLiteral("sureBtn"))->isVisible());
    QCOMPARE(m_installQuits, 0);
    install->click();
    QTRY_COMPARE(m_installQuits, 1);
    // The shut-down installs what was downloaded and starts the program again.
    QVERIFY(updatePending);
    QVERIFY(updateAutoStart);
    QCOMPARE(m_starts.size(), 0);
}

// The prompt to install a download that waits comes after the report of an
// install cut off just now, which it would cover, and after a pause in the
// typing, when a Return would quit for the install unseen.
void TestEnterVersion::installPromptWaitsForTheReportAndTheTyping()
{
    const QString prompt = QStringLiteral("新的版本已经下载完成了，请点击安装！");
    touch(updater());
    touch(marker());
    QVERIFY(showUpdateFailureReport(
        {QStringLiteral("Domora"), QStringLiteral("--update-failed"), QStringLiteral("升级程序意外中止")}));
    AlertWidget *report = m_alerts->waitForBox();
    QVERIFY(report);
    Enter::dealVersion(offer("2.3.0.0", "back_update"));
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(m_alerts->shown.size(), 1);
    report->closeWidget();
    AlertWidget *box = m_alerts->waitForBox(1);
    QVERIFY(box);
    QCOMPARE(ScriptedAlerts::textOf(box), prompt);
    box->closeWidget();

    QLineEdit field;
    field.show();
    QVERIFY(QTest::qWaitForWindowActive(&field));
    QTest::keyClicks(&field, QStringLiteral("1380000"));
    Enter::dealVersion(offer("2.3.0.0", "back_update"));
    QCOMPARE(m_alerts->shown.size(), 2);
    QTest::keyClicks(&field, QStringLiteral("0001"));
    QTest::keyClick(&field, Qt::Key_Return);
    QCOMPARE(m_alerts->shown.size(), 2);
    box = m_alerts->waitForBox(2);
    QVERIFY(box);
    QCOMPARE(ScriptedAlerts::textOf(box), prompt);
    QCOMPARE(field.text(), QStringLiteral("13800000001"));
    QCOMPARE(m_installQuits, 0);
}

// Offered by itself while the user types in the start window, the pop-up
// waits until the typing pauses: the keys typed meanwhile stay in their field
// and none of them reaches 升级.
void TestEnterVersion::offerWaitsForAPauseInTyping()
{
    touch(updater());
    touch(AppPaths::updateDir() + QStringLiteral("/Domora"));
    writeConfig(countKey, QStringLiteral("1"));
    QLineEdit field;
    field.show();
    QVERIFY(QTest::qWaitForWindowActive(&field));
    QTest::keyClicks(&field, QStringLiteral("1380000"));
    Enter::dealVersion(offer("2.3.0.0", "popup", "新功能"));
    QVERIFY(openTips().isEmpty());
    QTest::keyClicks(&field, QStringLiteral("0001"));
    QTest::keyClick(&field, Qt::Key_Return);
    QVERIFY(openTips().isEmpty());
    QTRY_COMPARE(openTips().size(), 1);
    QCOMPARE(field.text(), QStringLiteral("13800000001"));
    QCOMPARE(m_starts.size(), 0);
    QCOMPARE(m_tipQuits, 0);
}

void TestEnterVersion::forcedUpgradeStartsTheUpdaterAndQuits_data()
{
    QTest::addColumn<bool>("startSucceeds");
    QTest::newRow("updater starts") << true;
    QTest::newRow("updater cannot start") << false;
}

void TestEnterVersion::forcedUpgradeStartsTheUpdaterAndQuits()
{
    QFETCH(bool, startSucceeds);
    m_startSucceeds = startSucceeds;
    writeConfig(countKey, QStringLiteral("5"));
    Enter::dealVersion(offer("2.3.0.0", "must"));
    QCOMPARE(m_starts.size(), 1);
    QCOMPARE(m_starts.first().first(), updater());
    if (startSucceeds) {
        // The program quits once the updater has said that it runs.
        QTRY_COMPARE(m_tipQuits, 1);
        QCOMPARE(m_alerts->shown.size(), 0);
    } else {
        // It stays open and says why.
        AlertWidget *box = m_alerts->waitForBox();
        QVERIFY(box);
        QVERIFY(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text().contains(QStringLiteral("无法开始升级")));
        QCOMPARE(m_tipQuits, 0);
    }
    // No pop-up is shown, and the shut-down does not start the updater again.
    QVERIFY(openTips().isEmpty());
    QVERIFY(!updatePending);
    QCOMPARE(readConfig(countKey), QStringLiteral("5"));
}

void TestEnterVersion::failedUpgradeIsNotStartedAgainByItself()
{
    // Started again by the updater after a failed upgrade, the server still insisting.
    QVERIFY(showUpdateFailureReport({QStringLiteral("Domora"), QStringLiteral("--update-failed"),
                                     QStringLiteral("下载更新文件失败：Domora")}));
    AlertWidget *report = m_alerts->waitForBox();
    QVERIFY(report);
    Enter::dealVersion(offer("2.3.0.0", "must", "必须升级"));
    QVERIFY(testwaits::settle(&m_server));
    QVERIFY(m_starts.isEmpty());
    QCOMPARE(m_tipQuits, 0);
    // The pop-up waits until the reason has been read; then the user decides.
    QVERIFY(openTips().isEmpty());
    report->closeWidget();
    QTRY_COMPARE(openTips().size(), 1);
    // It offers the update again saying that it failed.
    QCOMPARE(openTips().first()->findChild<QTextEdit *>(QStringLiteral("textEdit"))->toPlainText(),
             QStringLiteral("上次升级没有完成：下载更新文件失败：Domora。\n必须升级"));
    QVERIFY(m_starts.isEmpty());
}

void TestEnterVersion::updateUnderWayIsNotOfferedAgain_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("downloadComplete");
    QTest::addColumn<bool>("olderUpdater");   // one that only records its process id
    QTest::newRow("pop-up") << offer("2.3.0.0", "popup") << false << false;
    QTest::newRow("forced") << offer("2.3.0.0", "must") << false << false;
    QTest::newRow("background download") << offer("2.3.0.0", "back_update") << false << false;
    QTest::newRow("install prompt") << offer("2.3.0.0", "back_update") << true << false;
    QTest::newRow("current: the folder stays") << offer("2.2.0.0", "") << false << false;
    QTest::newRow("older updater at work") << offer("2.3.0.0", "popup") << false << true;
}

void TestEnterVersion::updateUnderWayIsNotOfferedAgain()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, downloadComplete);
    QFETCH(bool, olderUpdater);
    touch(updater());
    touch(AppPaths::updateDir() + QStringLiteral("/Domora"));
    if (downloadComplete)
        touch(marker());
    writeConfig(countKey, QStringLiteral("2"));
    RunLock atWork(updaterLockFile());
    QProcess older;
    if (olderUpdater) {
        older.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(older.waitForStarted());
        QVERIFY(recordUpdaterRun(older.processId()));
    } else {
        QVERIFY(atWork.tryLock());
    }

    Enter::dealVersion(reply);

    QVERIFY(!updatePending);
    QCOMPARE(readConfig(countKey), QStringLiteral("2"));
    QVERIFY(QFileInfo::exists(AppPaths::updateDir() + QStringLiteral("/Domora")));
    QVERIFY(testwaits::settle(&m_server));   // a pop-up or box would be up by now
    QVERIFY(openTips().isEmpty());
    QCOMPARE(m_alerts->shown.size(), 0);
    QVERIFY(m_starts.isEmpty());
    QCOMPARE(m_tipQuits, 0);
    QCOMPARE(m_installQuits, 0);
    older.kill();
    older.waitForFinished();
}

void TestEnterVersion::startTimerAsksTheServerAndActs()
{
    touch(updater());
    writeConfig(QStringLiteral("last_login_phone"), QStringLiteral("13800000001"));
    writeConfig(QStringLiteral("last_login_cityid"), QStringLiteral("1"));
    writeConfig(QStringLiteral("last_login_companyid"), QStringLiteral("7"));
    m_server.script(checkPath, Reply::envelope(200, offer("2.3.0.0", "back_update")));

    Enter *enter = newEnter();
    enter->versionCheckTimer()->start(0);
    QTRY_COMPARE(m_starts.size(), 1);
    QCOMPARE(m_starts.first().last(), QStringLiteral("{\"location\":\"start\"}"));
    QCOMPARE(readConfig(QStringLiteral("net_status")), QStringLiteral("ok"));
    QCOMPARE(readConfig(countKey), QStringLiteral("1"));

    const standin::Request request = m_server.requestsTo(checkPath).value(0);
    QCOMPARE(request.field(QStringLiteral("version")), QStringLiteral("2.2.0.0"));
    QCOMPARE(request.field(QStringLiteral("phone")), QStringLiteral("13800000001"));
    QCOMPARE(request.field(QStringLiteral("city")), QStringLiteral("1"));
    QCOMPARE(request.field(QStringLiteral("company")), QStringLiteral("7"));
    // The delivered edition sends no crash reports.
    for (const standin::Request &r : m_server.requests())
        QVERIFY(!r.path.startsWith(QLatin1String("v1/Update")));
}

void TestEnterVersion::failedCheckDecidesNothing_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("server error") << 500 << QByteArray("oops");
    QTest::newRow("refused") << 200 << QByteArray(R"({"code":500,"data":{},"message":""})");
    QTest::newRow("not json") << 200 << QByteArray("<html>");
}

void TestEnterVersion::failedCheckDecidesNothing()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    touch(updater());
    touch(AppPaths::updateDir() + QStringLiteral("/Domora"));
    writeConfig(countKey, QStringLiteral("3"));
    m_server.script(checkPath, Reply::raw(status, body, "application/json"));

    Enter *enter = newEnter();
    enter->versionCheckTimer()->start(0);
    QTRY_COMPARE(m_server.requestsTo(checkPath).size(), 1);
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(readConfig(QStringLiteral("net_status")), QString());
    QCOMPARE(readConfig(countKey), QStringLiteral("3"));
    QVERIFY(updatePending);
    QVERIFY(updateAutoStart);
    QVERIFY(QFileInfo::exists(AppPaths::updateDir()));
    QVERIFY(m_starts.isEmpty());
}

void TestEnterVersion::replyAfterTheWindowClosedStillCounts()
{
    m_server.script(checkPath, Reply::envelope(200, offer("2.2.0.0", "")).withDelay(300));
    touch(AppPaths::updateDir() + QStringLiteral("/Domora"));
    QPointer<Enter> enter = newEnter();
    enter->show();
    enter->versionCheckTimer()->start(0);
    QTRY_COMPARE(m_server.requestsTo(checkPath).size(), 1);
    enter->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(enter.isNull());
    QTRY_COMPARE(readConfig(QStringLiteral("net_status")), QStringLiteral("ok"));
    QTRY_VERIFY(!QFileInfo::exists(AppPaths::updateDir()));
    QVERIFY(!updatePending);
}

void TestEnterVersion::demoCompanyOffersAnUpdate()
{
    standin::DemoOptions options;
    options.listings = 20;
    options.stores = 1;
    options.staffPerStore = 2;
    std::unique_ptr<standin::DemoCompany> company = standin::DemoCompany::create(QStringLiteral(":memory:"), options);
    QVERIFY(company);
    standin::StandinServer server;
    company->install(server);
    standin::DemoAccounts accounts(*company);
    accounts.install(server);
    QVERIFY(server.start());
    initApiPaths(server.rootUrl());
    touch(updater());

    // As delivered: the client is current.
    touch(AppPaths::updateDir() + QStringLiteral("/Domora"));
    Enter *enter = newEnter();
    enter->versionCheckTimer()->start(0);
    QTRY_COMPARE(readConfig(QStringLiteral("net_status")), QStringLiteral("ok"));
    QCOMPARE(readConfig(countKey), QStringLiteral("0"));
    QVERIFY(!QFileInfo::exists(AppPaths::updateDir()));

    accounts.setVersionOffer({QStringLiteral("2.3.0.0"), QStringLiteral("back_update"), QString(), QString()});
    enter = newEnter();
    enter->versionCheckTimer()->start(0);
    QTRY_COMPARE(m_starts.size(), 1);
    QCOMPARE(m_starts.first(), QStringList({updater(), QStringLiteral("{\"location\":\"start\"}")}));

    server.stop();
    initApiPaths(m_server.rootUrl());
}

QTEST_MAIN(TestEnterVersion)
#include "tst_enterversion.moc"
