/*
 * Tests the application object with real second processes: the binary starts itself again with a
 * key, and the first process watches for the message handed over. main() chooses the role from the
 * first argument; without a switch it builds the one SingleApplication that all the tests share.
 * Requests are answered by a local server with an empty success, and each test gets a fresh root
 * folder and user database. Which window a second start brings up depends on the global
 * currentWindowName, so the tests set or check it before starting the child.
 */
#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/ConfigStore.h"
#include "core/LocalSocketServerObject.h"
#include "core/SystemTimeCheckObject.h"
#include "platform/AppPaths.h"
#include "platform/ProcessLauncher.h"
#include "platform/SingleInstance.h"
#include "shell/Enter.h"
#include "shell/MainWindow.h"
#include "shell/NewVersionTipWidget.h"
#include "shell/UpdaterLaunch.h"
#include "widgets/ScriptedAlerts.h"
#include "shell/SingleApplication.h"
#include "shell/Startup.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"

#include <QTextEdit>
#include <QtTest>

#include <cstring>
#include <memory>
#include <unistd.h>

// The test binary doubles as a second start of the program: "--second KEY"
// builds the application object with KEY and, finding the first one, hands
// its start over as the program does and ends with code 0 (3 when it found no
// first instance). "--second-from FOLDER" does the same with the key the
// program makes for an installation in FOLDER.
namespace {

// Runs in the child process, without an event loop. The hand-over call takes no arguments: whether
// "open" or an update failure is passed on follows from the command line the application object
// was built with.
int secondStart(int argc, char **argv, const QString &key)
{
    SingleApplication app(argc, argv, key);
    if (!app.isRunning())
        return 3;
    app.passToRunningInstance();
    return 0;
}

// The process id keeps test runs going on at the same time apart. A child would make a different
// key from its own id, so it is given this one as an argument.
QString testKey()
{
    return QStringLiteral("domora-tst-singleapp-%1").arg(::getpid());
}

} // namespace

class TestSingleApplication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void activitySignals_data();
    void activitySignals();
    void secondStartRaisesTheMainWindow_data();
    void secondStartRaisesTheMainWindow();
    void secondStartShowsTheStartWindow_data();
    void secondStartShowsTheStartWindow();
    void secondStartPassesTheUpdateFailure_data();
    void secondStartPassesTheUpdateFailure();
    void eachInstallationHasItsOwnSingleStart();
    void updaterArgument_data();
    void updaterArgument();
    void clockCheckOnlyUntilTheServerAnswered_data();
    void clockCheckOnlyUntilTheServerAnswered();
    void translationsComeFromQtAndBesideTheProgram();
    // Last: the shut-down hook runs once per process.
    void shutDownClosesDatabasesAndHandsOverTheUpdate();

private:
    // Starts the program a second time and waits for its "open" to arrive.
    void startSecond();
    // The cast holds because main() builds a SingleApplication before it runs the tests.
    SingleApplication *app() const { return static_cast<SingleApplication *>(QCoreApplication::instance()); }

    std::unique_ptr<TempAppRoot> m_root;
    standin::StandinServer m_server;
};

void TestSingleApplication::initTestCase()
{
    // This process is the first with its key, so it finds no other instance and a message has no
    // receiver.
    QVERIFY(!app()->isRunning());
    QVERIFY(!app()->sendMessage(QStringLiteral("open")));
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
    // Answers whatever path a window asks for, so a test need not prepare replies for requests it
    // does not care about.
    m_server.setFallbackHandler([](const standin::Request &) { return standin::Reply::envelope(200, QJsonObject()); });
    // Shifted ports and the loopback address keep the test's socket traffic on this machine and
    // away from the unshifted ports.
    LocalSocketServerObject::setPortOffset(42000);
    LocalSocketServerObject::setBindAddress(QHostAddress::LocalHost);
    LocalSocketServerObject::setDestinationAddress(QHostAddress::LocalHost);
}

void TestSingleApplication::init()
{
    m_root = std::make_unique<TempAppRoot>();
    userKey = QStringLiteral("13800000000");
    QVERIFY(BaseSqlObject().createDB(UserDB));
}

void TestSingleApplication::cleanup()
{
    // Windows closed here may only be marked for deletion. Sending the deferred deletes by hand
    // destroys them now, before the database is closed and the root folder goes.
    QApplication::closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BaseSqlObject().closeDB(UserDB);
    m_root.reset();
}

void TestSingleApplication::activitySignals_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("activity");
    QTest::newRow("mouse move") << int(QEvent::MouseMove) << true;
    QTest::newRow("focus in") << int(QEvent::FocusIn) << true;
    QTest::newRow("window activation") << int(QEvent::WindowActivate) << true;
    QTest::newRow("paint") << int(QEvent::Paint) << false;
    QTest::newRow("timer") << int(QEvent::Timer) << false;
    QTest::newRow("key press") << int(QEvent::KeyPress) << false;
}

// Each event must give exactly one of the two signals: a mouse move counts one stopTimerSend and
// no startTimerSend, a paint event the reverse.
void TestSingleApplication::activitySignals()
{
    QFETCH(int, type);
    QFETCH(bool, activity);
    QObject receiver;
    QSignalSpy stops(app(), &SingleApplication::stopTimerSend);
    QSignalSpy starts(app(), &SingleApplication::startTimerSend);
    QEvent event{QEvent::Type(type)};
    // sendEvent() delivers at once and no event loop runs before the comparisons, so other events
    // cannot add to the counts.
    QCoreApplication::sendEvent(&receiver, &event);
    QCOMPARE(stops.count(), activity ? 1 : 0);
    QCOMPARE(starts.count(), activity ? 0 : 1);
}

void TestSingleApplication::secondStartRaisesTheMainWindow_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("raised");
    // Only the main window is raised by a second start; with the lock screen or the start window
    // in charge it must stay hidden.
    QTest::newRow("main window in charge") << "Main" << true;
    QTest::newRow("lock screen in charge") << "Lock" << false;
    QTest::newRow("start window in charge") << "Login" << false;
}

void TestSingleApplication::secondStartRaisesTheMainWindow()
{
    QFETCH(QString, state);
    QFETCH(bool, raised);
    // Never shown by the test itself, so if it is visible later, the second start did it.
    QPointer<MainWindow> window = new MainWindow;
    MainWindow::setInstance(window);
    currentWindowName = state;
    QSignalSpy messages(app(), &SingleApplication::messageAvailable);

    QProcess second;
    second.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--second"), testKey()});
    // waitForFinished() blocks without running this process's event loop. The child therefore has
    // to end without an answer from here, and its message is taken in only by the QTRY_COMPARE
    // below.
    QVERIFY(second.waitForFinished(15000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);

    QTRY_COMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("open"));
    // Checked without a further wait: the window has to be up as soon as the message has been
    // handled.
    QCOMPARE(window->isVisible(), raised);
    if (raised)
        QVERIFY(window->windowState() & Qt::WindowMaximized);
    delete window;
}

void TestSingleApplication::startSecond()
{
    // The spy exists before the child starts, so the message cannot be missed. When the helper
    // returns, the message has been received and the caller can look at the windows.
    QSignalSpy messages(app(), &SingleApplication::messageAvailable);
    QProcess second;
    second.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--second"), testKey()});
    QVERIFY(second.waitForFinished(15000));
    QCOMPARE(second.exitCode(), 0);
    QTRY_COMPARE(messages.count(), 1);
}

void TestSingleApplication::secondStartShowsTheStartWindow_data()
{
    QTest::addColumn<bool>("minimised");
    QTest::newRow("minimised") << true;
    QTest::newRow("hidden") << false;
}

// Without a taskbar a minimised or hidden start window has no way back but
// a second start.
void TestSingleApplication::secondStartShowsTheStartWindow()
{
    QFETCH(bool, minimised);
    QPointer<Enter> start = new Enter;
    start->initLogin(0);
    start->show();
    QVERIFY(QTest::qWaitForWindowExposed(start));
    if (minimised)
        start->showMinimized();
    else
        start->hide();
    // The window manager carries out minimising in its own time, so the state is awaited; a second
    // start sent too early would find the window still open.
    QTRY_VERIFY(minimised ? start->isMinimized() : !start->isVisible());
    // Confirms that the start window is in charge, since the main window would otherwise be the
    // one to raise.
    QCOMPARE(currentWindowName, QStringLiteral("Login"));

    startSecond();
    QVERIFY(start);
    QVERIFY(start->isVisible());
    QVERIFY(!start->isMinimized());
    delete start;
}

void TestSingleApplication::secondStartPassesTheUpdateFailure_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");
    QTest::newRow("with its reason")
        << QStringList{"--update-failed", "下载更新文件失败：city.json（服务器长时间没有回应）"}
        << QStringLiteral("下载更新文件失败：city.json（服务器长时间没有回应）");
    // A switch with no text after it must still give the user a reason, the general one expected
    // here.
    QTest::newRow("without a reason") << QStringList{"--update-failed"} << QStringLiteral("升级程序出错");
}

// The updater gave up while the user had started the program again: the
// copy that runs tells why, and its next offer of the update knows.
void TestSingleApplication::secondStartPassesTheUpdateFailure()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    // The report is kept for the whole process. It is forgotten before and after, so that neither
    // the other row nor a later test starts with a failure already known.
    forgetUpdateFailureReportForTests();
    currentWindowName = QStringLiteral("Lock");
    // Offered before the updater gave up.
    QPointer<NewVersionTipWidget> open = new NewVersionTipWidget;
    open->setVersionText(QStringLiteral("有新的版本"), QString());
    ScriptedAlerts alerts;
    QProcess second;
    second.start(QCoreApplication::applicationFilePath(), QStringList{"--second", testKey()} + arguments);
    QVERIFY(second.waitForFinished(15000));
    QCOMPARE(second.exitCode(), 0);

    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    // The box is expected to hold the reason in HTML-escaped form, so the expected text is escaped
    // too.
    QVERIFY2(ScriptedAlerts::textOf(box).contains(QStringLiteral("升级没有完成：") + reason.toHtmlEscaped()),
             qPrintable(ScriptedAlerts::textOf(box)));
    QVERIFY(updateFailureReported());
    // The pop-up open and the next one know why it failed.
    auto *next = new NewVersionTipWidget;
    next->setVersionText(QStringLiteral("有新的版本"), QString());
    for (NewVersionTipWidget *tip : {open.data(), next}) {
        // The failure goes on a line of its own ahead of the version text, whether the pop-up was
        // made before the report or after it.
        QCOMPARE(tip->findChild<QTextEdit *>(QStringLiteral("textEdit"))->toPlainText(),
                 QStringLiteral("上次升级没有完成：%1。\n有新的版本").arg(reason));
    }
    delete next;
    delete open;
    forgetUpdateFailureReportForTests();
}

// The first installation's program runs; the second installation was
// updated and starts its new program, or the old one with the reason of a
// failure: that start is the second installation's own.
void TestSingleApplication::eachInstallationHasItsOwnSingleStart()
{
    const QString first = m_root->path() + QStringLiteral("/first");
    const QString second = m_root->path() + QStringLiteral("/second");
    QVERIFY(QDir().mkpath(first) && QDir().mkpath(second));
    // Stands in this process for the first installation's running program. A plain SingleInstance
    // is used because a process can have only one application object, and this one already runs
    // under the test key.
    SingleInstance firstsProgram(programInstanceKey(first));
    QVERIFY(!firstsProgram.isRunning());
    QVERIFY(firstsProgram.isListening());
    QSignalSpy messages(&firstsProgram, &SingleInstance::messageReceived);
    const QStringList failed{QStringLiteral("--update-failed"), QStringLiteral("安装更新文件失败")};

    // Each child has ended before the next one starts, so the second folder's key is free both
    // times and both must end with code 3.
    for (const QStringList &arguments : {QStringList(), failed}) {
        QProcess start;
        start.start(QCoreApplication::applicationFilePath(), QStringList{"--second-from", second} + arguments);
        QVERIFY(start.waitForFinished(15000));
        // It found no program of its own installation running: it is the program.
        QCOMPARE(start.exitCode(), 3);
    }
    // A start from the first installation still reaches its program.
    QProcess again;
    again.start(QCoreApplication::applicationFilePath(), QStringList{"--second-from", first} + failed);
    QVERIFY(again.waitForFinished(15000));
    QCOMPARE(again.exitCode(), 0);
    // One message in all also shows that the two starts from the second folder sent nothing here.
    // The arguments arrive joined by a space.
    QTRY_COMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("--update-failed 安装更新文件失败"));
}

// The strings are compared exactly, so the order of the keys counts: location, auto_start, pid.
// auto_start is left out when false and pid when it is 0.
void TestSingleApplication::updaterArgument_data()
{
    QTest::addColumn<bool>("autoStart");
    QTest::addColumn<qint64>("pid");
    QTest::addColumn<QString>("argument");
    QTest::newRow("background update") << false << qint64(4242) << R"({"location":"end","pid":4242})";
    QTest::newRow("start again after install") << true << qint64(4242) << R"({"location":"end","auto_start":true,"pid":4242})";
    QTest::newRow("no process id") << true << qint64(0) << R"({"location":"end","auto_start":true})";
}

void TestSingleApplication::updaterArgument()
{
    QFETCH(bool, autoStart);
    QFETCH(qint64, pid);
    QFETCH(QString, argument);
    QCOMPARE(SingleApplication::updaterArgument(autoStart, pid), argument);
    // Parses the table's own text as well, so an expected string that is not a JSON object cannot
    // pass.
    QVERIFY(QJsonDocument::fromJson(argument.toUtf8()).isObject());
}

void TestSingleApplication::clockCheckOnlyUntilTheServerAnswered_data()
{
    QTest::addColumn<QString>("netStatus");
    QTest::addColumn<bool>("checks");
    QTest::newRow("never answered") << "" << true;
    QTest::newRow("answered") << "ok" << false;
    // Only the exact text "ok" turns the check off; any other stored value, like an empty one,
    // leaves it on.
    QTest::newRow("case matters") << "OK" << true;
}

void TestSingleApplication::clockCheckOnlyUntilTheServerAnswered()
{
    QFETCH(QString, netStatus);
    QFETCH(bool, checks);
    writeConfig(QStringLiteral("net_status"), netStatus);
    QObject owner;
    // Gives null when no check is needed. Otherwise the check is a child of the owner passed in
    // and is destroyed with it at the end of the test.
    SystemTimeCheckObject *check = startClockCheck(&owner);
    QCOMPARE(check != nullptr, checks);
    if (check)
        QCOMPARE(check->parent(), &owner);
}

void TestSingleApplication::translationsComeFromQtAndBesideTheProgram()
{
    const QList<QTranslator *> translators = installTranslations();
    // The order of the list is fixed: Qt's two catalogues first, then the two looked for beside
    // the program. A translator that found no file is still in the list, but empty.
    QCOMPARE(translators.size(), 4);
    // Qt's own catalogues are installed with Qt; nothing ships beside the test program.
    QVERIFY(!translators.at(0)->isEmpty());
    QVERIFY(!translators.at(1)->isEmpty());
    QVERIFY(translators.at(2)->isEmpty());
    QVERIFY(translators.at(3)->isEmpty());
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    removeTranslations(translators);
    // The caller owns the translators. Getting "Cancel" back, the source text Qt falls back to,
    // shows that no translation remains for the tests that follow.
    qDeleteAll(translators);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

void TestSingleApplication::shutDownClosesDatabasesAndHandsOverTheUpdate()
{
    QStringList started;
    // Records the start instead of running a real updater. Each start adds the program and its
    // arguments to the list, here two entries.
    ProcessLauncher::setStarterForTests([&](const QString &program, const QStringList &arguments, const QString &) {
        started << program << arguments;
        return true;
    });
    // The false keeps database() from opening the connection itself. It must be open at this
    // point, or finding it closed afterwards would prove nothing.
    QVERIFY(QSqlDatabase::database(BaseSqlObject::connectionName(UserDB), false).isOpen());
    // closeApp() takes both flags from these globals: the first asks for the updater, the second
    // puts auto_start into its argument.
    updatePending = true;
    updateAutoStart = true;
    app()->closeApp();
    QVERIFY(!QSqlDatabase::database(BaseSqlObject::connectionName(UserDB), false).isOpen());
    const QString argument = SingleApplication::updaterArgument(true, QCoreApplication::applicationPid());
    QCOMPARE(started, (QStringList{AppPaths::programDir() + QStringLiteral("/dm_backupdata"), argument}));

    // Once only: the destructor's run starts nothing more.
    app()->closeApp();
    // Still two entries, so the second call started nothing; another start would have made four.
    QCOMPARE(started.size(), 2);
    // The starter holds a reference to the local list, so it must be removed before this function
    // returns.
    ProcessLauncher::setStarterForTests({});
    updatePending = false;
}

// Written out in place of QTEST_MAIN because the arguments decide the role and the application has
// to be a SingleApplication with a chosen key.
int main(int argc, char **argv)
{
    // Both switches are handled before the test's application object is built, since secondStart()
    // makes its own. The argc check ensures that argv[2] is there, and strcmp() compares the whole
    // word, so "--second-from" is not taken for "--second".
    if (argc >= 3 && std::strcmp(argv[1], "--second") == 0)
        return secondStart(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc >= 3 && std::strcmp(argv[1], "--second-from") == 0)
        return secondStart(argc, argv, programInstanceKey(QString::fromLocal8Bit(argv[2])));
    SingleApplication app(argc, argv, testKey());
    // cleanup() closes all windows after each test; without this, closing the last one would ask
    // the application to quit in the middle of the run.
    app.setQuitOnLastWindowClosed(false);
    TestSingleApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleapplication.moc"
