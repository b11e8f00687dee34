#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/SelfUpdate.h"
#include "platform/AppPaths.h"
#include "platform/RunLock.h"
#include "updater/ExeCheckUpdateObject.h"
#include "updater/UpdateInstaller.h"

#include <QtTest>

#include <signal.h>

using namespace testfiles;

namespace {

// Every entry below folder (files as "path", folders as "path/"), sorted.
QStringList entriesBelow(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next().mid(folder.size() + 1);
        entries << (it.fileInfo().isDir() ? path + QLatin1Char('/') : path);
    }
    entries.sort();
    return entries;
}

} // namespace

// The install pass: waiting for the main program, putting the download in
// place all or nothing, and starting the main program again.
class TestUpdaterInstall : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void installsAndRestarts();
    void failedInstallRollsBack();
    void onlyMarkerInstallsNothing();
    void cutOffInstallIsPutBack();
    // A main program that outlives the wait is still there: it is neither
    // touched nor started a second time.
    void noRestartWithoutInstall_data();
    void noRestartWithoutInstall();
    void waitsForMainProgram();
    void waitsForMainProgramStartedMeanwhile();
    void givesUpWaitingForMainProgram();
    // Two updaters of one installation: the second leaves the work to the
    // first and tells nothing.
    void secondUpdaterLeavesTheWorkToTheFirst();
    void runAfterAnotherDoesWhatIsLeft_data();
    void runAfterAnotherDoesWhatIsLeft();

private:
    // Sets up an updater whose launcher records what it starts.
    std::unique_ptr<ExeCheckUpdateObject> makeUpdater(bool autoStart);
    QString update() const { return AppPaths::updateDir(); }
    QString marker() const { return update() + QStringLiteral("/download_end.txt"); }

    std::unique_ptr<TempAppRoot> m_root;
    QString m_install;
    // The program started and its arguments, one after another.
    QStringList m_launched;
    // The main program as it was when the launcher ran.
    QByteArray m_programAtLaunch;
};

void TestUpdaterInstall::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_install = m_root->path() + QStringLiteral("/installed");
    QVERIFY(QDir().mkpath(m_install));
    m_launched.clear();
    m_programAtLaunch.clear();
}

void TestUpdaterInstall::cleanup()
{
    m_root.reset();
}

std::unique_ptr<ExeCheckUpdateObject> TestUpdaterInstall::makeUpdater(bool autoStart)
{
    auto updater = std::make_unique<ExeCheckUpdateObject>();
    updater->setInstallDir(m_install);
    updater->setAutoStart(autoStart);
    updater->setInstallDelay(0);
    updater->setLauncher([this](const QString &program, const QStringList &arguments) {
        m_launched << program << arguments;
        m_programAtLaunch = readFile(program);
        return true;
    });
    return updater;
}

void TestUpdaterInstall::installsAndRestarts()
{
    writeFile(m_install + "/Domora", "old program");
    QVERIFY(QFile::setPermissions(m_install + "/Domora", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    writeFile(m_install + "/a.dll", "old a");
    writeFile(m_install + "/keep.txt", "untouched");
    writeFile(update() + "/Domora", "new program");
    writeFile(update() + "/a.dll", "new a");
    writeFile(update() + "/platforms/libqxcb.so", "new plugin");
    writeFile(update() + "/.hidden", "not installed");
    writeFile(marker(), "");

    auto updater = makeUpdater(true);
    QSignalSpy finished(updater.get(), &ExeCheckUpdateObject::runFinished);
    updater->startUpdate();
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<ExeCheckUpdateObject::Outcome>(), ExeCheckUpdateObject::Installed);

    QCOMPARE(entriesBelow(m_install),
             QStringList({"Domora", "a.dll", "keep.txt", "platforms/", "platforms/libqxcb.so"}));
    QCOMPARE(readFile(m_install + "/Domora"), QByteArray("new program"));
    QCOMPARE(readFile(m_install + "/a.dll"), QByteArray("new a"));
    QCOMPARE(readFile(m_install + "/keep.txt"), QByteArray("untouched"));
    QCOMPARE(readFile(m_install + "/platforms/libqxcb.so"), QByteArray("new plugin"));
    // The replaced program is still executable.
    QVERIFY(QFileInfo(m_install + "/Domora").permission(QFile::ExeOwner));
    QVERIFY(!QFileInfo::exists(update()));

    // Started once, by absolute path, and only with the new files in place.
    QCOMPARE(m_launched, QStringList{m_install + "/Domora"});
    QCOMPARE(m_programAtLaunch, QByteArray("new program"));
}

void TestUpdaterInstall::failedInstallRollsBack()
{
    writeFile(m_install + "/a.txt", "old a");
    writeFile(m_install + "/b", "a file where the update needs a folder");
    writeFile(m_install + "/z.txt", "old z");
    // In order: a.txt is replaced, a_new/ is made, b/c.txt cannot be placed.
    writeFile(update() + "/a.txt", "new a");
    writeFile(update() + "/a_new/x.txt", "new x");
    writeFile(update() + "/b/c.txt", "new c");
    writeFile(update() + "/z.txt", "new z");
    writeFile(marker(), "");
    const QStringList before = entriesBelow(m_install);

    auto updater = makeUpdater(true);
    QSignalSpy finished(updater.get(), &ExeCheckUpdateObject::runFinished);
    updater->startUpdate();
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<ExeCheckUpdateObject::Outcome>(), ExeCheckUpdateObject::Failed);

    QCOMPARE(entriesBelow(m_install), before);
    QCOMPARE(readFile(m_install + "/a.txt"), QByteArray("old a"));
    QCOMPARE(readFile(m_install + "/b"), QByteArray("a file where the update needs a folder"));
    QCOMPARE(readFile(m_install + "/z.txt"), QByteArray("old z"));
    // The old program comes back and is told why.
    QCOMPARE(m_launched.size(), 3);
    QCOMPARE(m_launched.at(0), m_install + "/Domora");
    QCOMPARE(m_launched.at(1), QStringLiteral("--update-failed"));
    QVERIFY(m_launched.at(2).startsWith(QStringLiteral("安装更新文件失败：")));
    QCOMPARE(m_launched.at(2), updater->failureText());
    // The download checked whole stays usable, its marker with it: once
    // what stood in its way is gone, the next run installs it without
    // fetching it again (nothing listens where it would be fetched).
    QCOMPARE(entriesBelow(update()),
             QStringList({"a.txt", "a_new/", "a_new/x.txt", "b/", "b/c.txt", "download_end.txt", "z.txt"}));
    updater.reset();
    m_launched.clear();
    initApiPaths(QStringLiteral("http://127.0.0.1:9/"));
    QVERIFY(QFile::remove(m_install + "/b"));
    auto next = makeUpdater(true);
    QSignalSpy done(next.get(), &ExeCheckUpdateObject::runFinished);
    next->startUpdate();
    QTRY_COMPARE(done.size(), 1);
    QCOMPARE(done.at(0).at(0).value<ExeCheckUpdateObject::Outcome>(), ExeCheckUpdateObject::Installed);
    QCOMPARE(readFile(m_install + "/b/c.txt"), QByteArray("new c"));
    QCOMPARE(readFile(m_install + "/z.txt"), QByteArray("new z"));
    QVERIFY(!QFileInfo::exists(update()));
}

void TestUpdaterInstall::onlyMarkerInstallsNothing()
{
    writeFile(m_install + "/Domora", "program");
    writeFile(marker(), "");
    UpdateInstaller installer(update(), m_install);
    QVERIFY(installer.install());
    QVERIFY(installer.installedFiles().isEmpty());
    QCOMPARE(entriesBelow(m_install), QStringList{"Domora"});
}

void TestUpdaterInstall::cutOffInstallIsPutBack()
{
    // An earlier install was stopped after replacing a.dll.
    writeFile(m_install + "/a.dll", "half-installed a");
    writeFile(m_install + "/" + installBackupFolderName + "/sub/a.dll", "old sub a");
    writeFile(m_install + "/" + installBackupFolderName + "/a.dll", "old a");
    writeFile(m_install + "/" + installStagingFolderName + "/b.dll", "staged");
    writeFile(update() + "/b.dll", "new b");

    UpdateInstaller installer(update(), m_install);
    QVERIFY(installer.install());
    QCOMPARE(installer.installedFiles(), QStringList{"b.dll"});
    QCOMPARE(entriesBelow(m_install), QStringList({"a.dll", "b.dll", "sub/", "sub/a.dll"}));
    QCOMPARE(readFile(m_install + "/a.dll"), QByteArray("old a"));
    QCOMPARE(readFile(m_install + "/sub/a.dll"), QByteArray("old sub a"));
    QCOMPARE(readFile(m_install + "/b.dll"), QByteArray("new b"));
}

void TestUpdaterInstall::noRestartWithoutInstall_data()
{
    QTest::addColumn<bool>("withMarker");
    QTest::newRow("download pass") << false;
    QTest::newRow("install pass") << true;
}

void TestUpdaterInstall::noRestartWithoutInstall()
{
    QFETCH(bool, withMarker);
    // Nothing listens on the discard port, so the download pass fails at once.
    initApiPaths(QStringLiteral("http://127.0.0.1:9/"));
    writeFile(AppPaths::versionFile(), R"({"dm":"1.0.0.0"})");
    if (withMarker) {
        writeFile(update() + "/Domora", "new program");
        writeFile(marker(), "");
    }
    auto updater = makeUpdater(true);
    // The test process stands in for a main program that does not end.
    updater->setMainProcessId(QCoreApplication::applicationPid());
    updater->setMainProcessWaitLimit(0);
    QSignalSpy finished(updater.get(), &ExeCheckUpdateObject::runFinished);
    updater->startUpdate();
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<ExeCheckUpdateObject::Outcome>(), ExeCheckUpdateObject::Failed);
    QVERIFY(m_launched.isEmpty());
    QVERIFY(!QFileInfo::exists(m_install + "/Domora"));
}

void TestUpdaterInstall::waitsForMainProgram()
{
    QProcess mainProgram;
    mainProgram.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(mainProgram.waitForStarted());
    writeFile(m_install + "/Domora", "old program");
    writeFile(update() + "/Domora", "new program");
    writeFile(marker(), "");

    auto updater = makeUpdater(false);
    updater->setMainProcessId(mainProgram.processId());
    QSignalSpy finished(updater.get(), &ExeCheckUpdateObject::runFinished);
    updater->startUpdate();
    // Several polls pass while it runs, and nothing is touched. What is
    // awaited is another process that sends no event: only a wait past a few
    // of the updater's own polls shows that it keeps its hands off.
    QTest::qWait(400);
    QCOMPARE(finished.size(), 0);
    QCOMPARE(readFile(m_install + "/Domora"), QByteArray("old program"));

    mainProgram.kill();
    QVERIFY(mainProgram.waitForFinished());
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<ExeCheckUpdateObject::Outcome>(), ExeCheckUpdateObject::Installed);
    QCOMPARE(readFile(m_install + "/Domora"), QByteArray("new program"));
    QVERIFY(m_launched.isEmpty());
}

void TestUpdaterInstall::waitsForMainProgramStartedMeanwhile()
{
    // A Domora started again from the installation while the updater worked:
    // not the process the updater was given, but the installed program file.
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    QVERIFY(!sleep.isEmpty());
    QVERIFY(QFile::copy(sleep, m_install + "/Domora"));
    QProcess startedAgain;
    startedAgain.start(m_install + "/Domora", {QStringLiteral("30")});
    QVERIFY(startedAgain.waitForStarted());
    writeFile(update() + "/Domora", "new program");
    writeFile(marker(), "");

    auto updater = makeUpdater(false);
    QSignalSpy finished(updater.get(), &ExeCheckUpdateObject::runFinished);
    updater->startUpdate();
    // As above: only a wait past a few polls shows that nothing is touched.
    QTest::qWait(400);
    QCOMPARE(finished.size(), 0);
    QVERIFY(readFile(m_install + "/Domora") != QByteArray("new program"));

    startedAgain.kill();
    QVERIFY(startedAgain.waitForFinished());
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<ExeCheckUpdateObject::Outcome>(), ExeCheckUpdateObject::Installed);
    QCOMPARE(readFile(m_install + "/Domora"), QByteArray("new program"));
}

void TestUpdaterInstall::givesUpWaitingForMainProgram()
{
    QProcess mainProgram;
    mainProgram.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(mainProgram.waitForStarted());
    writeFile(m_install + "/Domora", "old program");
    writeFile(update() + "/Domora", "new program");
    writeFile(marker(), "");

    auto updater = makeUpdater(true);
    updater->setMainProcessId(mainProgram.processId());
    updater->setMainProcessWaitLimit(300);
    QSignalSpy finished(updater.get(), &ExeCheckUpdateObject::runFinished);
    updater->startUpdate();
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<ExeCheckUpdateObject::Outcome>(), ExeCheckUpdateObject::Failed);
    QCOMPARE(readFile(m_install + "/Domora"), QByteArray("old program"));
    // The download still waits for a later run.
    QVERIFY(QFileInfo::exists(marker()));
    QVERIFY(m_launched.isEmpty());
    mainProgram.kill();
    mainProgram.waitForFinished();
}

void TestUpdaterInstall::secondUpdaterLeavesTheWorkToTheFirst()
{
    // Programs that stay up while the test looks, so a started main program
    // is seen running from the installation.
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    QVERIFY(QFile::copy(sleep, m_install + "/Domora"));
    QVERIFY(QDir().mkpath(update()));
    QVERIFY(QFile::copy(sleep, update() + "/Domora"));
    writeFile(m_install + "/city.json", "old cities");
    writeFile(update() + "/city.json", "new cities");
    writeFile(marker(), "");
    QProcess firstsMainProgram;
    firstsMainProgram.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(firstsMainProgram.waitForStarted());

    QList<qint64> started;
    const auto launcher = [&](const QString &program, const QStringList &arguments) {
        m_launched << program << arguments;
        qint64 pid = 0;
        QProcess::startDetached(program, {QStringLiteral("30")}, m_install, &pid);
        started << pid;
        return pid > 0;
    };
    auto first = makeUpdater(true);
    first->setLauncher(launcher);
    first->setMainProcessId(firstsMainProgram.processId());
    QSignalSpy firstFinished(first.get(), &ExeCheckUpdateObject::runFinished);
    first->startUpdate();
    auto second = makeUpdater(true);
    second->setLauncher(launcher);
    QSignalSpy secondFinished(second.get(), &ExeCheckUpdateObject::runFinished);
    second->startUpdate();

    // While the first waits for its main program, the second keeps its hands
    // off (as above, only a wait past a few polls shows it).
    QTest::qWait(600);
    QCOMPARE(secondFinished.size(), 0);
    QCOMPARE(firstFinished.size(), 0);
    QCOMPARE(readFile(m_install + "/city.json"), QByteArray("old cities"));

    firstsMainProgram.kill();
    QVERIFY(firstsMainProgram.waitForFinished());
    QTRY_COMPARE(firstFinished.size(), 1);
    QCOMPARE(firstFinished.at(0).at(0).value<ExeCheckUpdateObject::Outcome>(), ExeCheckUpdateObject::Installed);
    QTRY_COMPARE(secondFinished.size(), 1);
    QCOMPARE(secondFinished.at(0).at(0).value<ExeCheckUpdateObject::Outcome>(),
             ExeCheckUpdateObject::LeftToOtherRun);
    QCOMPARE(readFile(m_install + "/city.json"), QByteArray("new cities"));
    // The new program, started once by the first; the second says nothing.
    QCOMPARE(m_launched, QStringList{m_install + "/Domora"});
    QVERIFY(second->failureText().isEmpty());
    for (qint64 pid : qAsConst(started))
        ::kill(pid_t(pid), SIGKILL);
}

void TestUpdaterInstall::runAfterAnotherDoesWhatIsLeft_data()
{
    QTest::addColumn<bool>("autoStart");
    QTest::addColumn<bool>("downloadLeft");   // the other run left a complete download
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("launched");
    QTest::newRow("download left: installed")
        << true << true << int(ExeCheckUpdateObject::Installed) << QStringList{"/Domora"};
    QTest::newRow("nothing left: the program comes back without a word")
        << true << false << int(ExeCheckUpdateObject::LeftToOtherRun) << QStringList{"/Domora"};
    QTest::newRow("without auto-start: ends at once")
        << false << true << int(ExeCheckUpdateObject::LeftToOtherRun) << QStringList();
}

void TestUpdaterInstall::runAfterAnotherDoesWhatIsLeft()
{
    QFETCH(bool, autoStart);
    QFETCH(bool, downloadLeft);
    QFETCH(int, outcome);
    QFETCH(QStringList, launched);
    // Nothing listens on the discard port: a download pass would fail at once.
    initApiPaths(QStringLiteral("http://127.0.0.1:9/"));
    writeFile(AppPaths::versionFile(), R"({"dm":"1.0.0.0"})");
    writeFile(m_install + "/Domora", "old program");
    writeFile(update() + "/Domora", "new program");
    if (downloadLeft)
        writeFile(marker(), "");
    RunLock other(updaterLockFile());
    QVERIFY(other.tryLock());

    auto updater = makeUpdater(autoStart);
    QSignalSpy finished(updater.get(), &ExeCheckUpdateObject::runFinished);
    updater->startUpdate();
    if (autoStart) {
        QTest::qWait(600);
        QCOMPARE(finished.size(), 0);
        QCOMPARE(readFile(m_install + "/Domora"), QByteArray("old program"));
        other.unlock();
    }
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(int(finished.at(0).at(0).value<ExeCheckUpdateObject::Outcome>()), outcome);
    QVERIFY(updater->failureText().isEmpty());
    for (QString &program : launched)
        program.prepend(m_install);
    QCOMPARE(m_launched, launched);
    QCOMPARE(readFile(m_install + "/Domora"),
             QByteArray(outcome == ExeCheckUpdateObject::Installed ? "new program" : "old program"));
    // The lock was the other's: no record of this run is left behind.
    QVERIFY(!takeCutOffUpdaterRun());
}

QTEST_GUILESS_MAIN(TestUpdaterInstall)
#include "tst_updaterinstall.moc"
