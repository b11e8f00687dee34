#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/ConfigStore.h"
#include "core/UpdaterHandshake.h"
#include "platform/AppPaths.h"
#include "standin/server/StandinServer.h"
#include "standin/server/UpdatePackage.h"
#include "updater/ExeCheckUpdateObject.h"

#include <QtTest>

#include <sys/resource.h>

using standin::Reply;

Q_DECLARE_METATYPE(standin::Reply)

using namespace testfiles;

namespace {

// A main program that only notes how it was started, beside itself.
QByteArray programScript(const QByteArray &which)
{
    return "#!/bin/sh\nprintf '%s' \"" + which + "\" \"$@\" > \"$(dirname \"$0\")/started.txt\"\n";
}

// The soft limit on open files, lowered for the life of the object.
class OpenFileLimit
{
public:
    explicit OpenFileLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_NOFILE, &m_saved);
        rlimit lowered = m_saved;
        lowered.rlim_cur = qMin(limit, m_saved.rlim_max);
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~OpenFileLimit() { setrlimit(RLIMIT_NOFILE, &m_saved); }

private:
    rlimit m_saved{};
};

} // namespace

// The whole update as "升级" asks for it: the stand-in offers a newer
// version and a package made from a program folder, the updater downloads
// it, installs it into another program folder and starts the new program;
// when anything fails, the old program is started again with the reason.
class TestUpdaterFlow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void packageInstallsAndStartsTheNewProgram();
    void failedUpdateBringsTheOldProgramBack_data();
    void failedUpdateBringsTheOldProgramBack();
    void thousandsOfFilesInstall();
    void updaterProgramRunsTheWholeUpdate_data();
    void updaterProgramRunsTheWholeUpdate();

private:
    // Runs an auto-start updater on m_install to its end.
    ExeCheckUpdateObject::Outcome run(int timeoutMs = 10000);
    void makePackage();

    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<standin::StandinServer> m_server;
    std::unique_ptr<standin::UpdatePackage> m_package;
    QString m_new;       // the folder the package is made from
    QString m_install;   // the installation being updated
    QStringList m_launched;
    QString m_failure;
};

void TestUpdaterFlow::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_new = m_root->path() + QStringLiteral("/new");
    m_install = m_root->path() + QStringLiteral("/installed");
    writeFile(m_new + "/Domora", programScript("new"), true);
    writeFile(m_new + "/dm_backupdata", "new updater", true);
    writeFile(m_new + "/city.json", "new cities");
    writeFile(m_new + "/translations/widgets.qm", "new texts");
    writeFile(m_new + "/libdomora_shell.a", "a build product, not shipped");
    writeFile(m_install + "/Domora", programScript("old"), true);
    writeFile(m_install + "/dm_backupdata", "old updater", true);
    writeFile(m_install + "/city.json", "old cities");
    writeFile(m_install + "/keep.txt", "untouched");

    m_server = std::make_unique<standin::StandinServer>();
    QVERIFY(m_server->start());
    initApiPaths(m_server->rootUrl());
    m_server->script(QStringLiteral("publics/getcurrentVersion"),
                     Reply::envelope(200, QJsonObject{{"version", "2.3.0.0"}}));
    writeFile(AppPaths::versionFile(), R"({"dm":"2.2.0.0"})");
    m_launched.clear();
    m_failure.clear();
}

void TestUpdaterFlow::cleanup()
{
    m_server.reset();
    m_package.reset();
    m_root.reset();
}

void TestUpdaterFlow::makePackage()
{
    QString error;
    m_package = standin::UpdatePackage::make(m_new, &error);
    QVERIFY2(m_package, qPrintable(error));
    m_package->install(*m_server);
}

ExeCheckUpdateObject::Outcome TestUpdaterFlow::run(int timeoutMs)
{
    ExeCheckUpdateObject updater;
    updater.setInstallDir(m_install);
    updater.setAutoStart(true);
    updater.setLauncher([this](const QString &program, const QStringList &arguments) {
        m_launched << program << arguments;
        return true;
    });
    QSignalSpy finished(&updater, &ExeCheckUpdateObject::runFinished);
    updater.startUpdate();
    if (finished.isEmpty() && !finished.wait(timeoutMs))
        return ExeCheckUpdateObject::Outcome(-1);
    m_failure = updater.failureText();
    return finished.at(0).at(0).value<ExeCheckUpdateObject::Outcome>();
}

void TestUpdaterFlow::packageInstallsAndStartsTheNewProgram()
{
    makePackage();
    QCOMPARE(m_package->files(), QStringList({"Domora", "city.json", "dm_backupdata", "translations/widgets.qm"}));

    QCOMPARE(run(), ExeCheckUpdateObject::Installed);
    QCOMPARE(filesBelow(m_install),
             QStringList({"Domora", "city.json", "dm_backupdata", "keep.txt", "translations/widgets.qm"}));
    QCOMPARE(readFile(m_install + "/Domora"), programScript("new"));
    QVERIFY(QFileInfo(m_install + "/Domora").isExecutable());
    QCOMPARE(readFile(m_install + "/city.json"), QByteArray("new cities"));
    QCOMPARE(readFile(m_install + "/translations/widgets.qm"), QByteArray("new texts"));
    QCOMPARE(readFile(m_install + "/keep.txt"), QByteArray("untouched"));
    // The running updater is never replaced, nor even fetched.
    QCOMPARE(readFile(m_install + "/dm_backupdata"), QByteArray("old updater"));
    QCOMPARE(m_server->requestsTo(QStringLiteral("update/files/dm_backupdata")).size(), 0);
    QVERIFY(!QFileInfo::exists(AppPaths::updateDir()));
    // The new program, by absolute path, without a report.
    QCOMPARE(m_launched, QStringList{m_install + "/Domora"});
    QVERIFY(m_failure.isEmpty());

    // The list carried a digest for every file, and each was checked.
    const QList<standin::Request> lists = m_server->requestsTo(QStringLiteral("publics/updateinfo"));
    QCOMPARE(lists.size(), 1);
    QCOMPARE(lists.at(0).field(QStringLiteral("version")), QStringLiteral("2.2.0.0"));
    const QJsonArray entries = m_package->fileList(m_server->rootUrl());
    QCOMPARE(entries.size(), 4);
    for (const QJsonValue &entry : entries)
        QCOMPARE(entry.toObject().value("sha256").toString().size(), 64);
}

void TestUpdaterFlow::failedUpdateBringsTheOldProgramBack_data()
{
    QTest::addColumn<QString>("path");     // scripted on the server; empty for none
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("reason");   // the start of the report

    QTest::newRow("file missing on the server")
        << "update/files/city.json" << Reply::raw(404, "gone") << int(ExeCheckUpdateObject::Failed)
        << QStringLiteral("下载更新文件失败：city.json");
    QTest::newRow("file changed after it was listed")
        << "update/files/city.json" << Reply::raw(200, "other cities", "application/json")
        << int(ExeCheckUpdateObject::Failed) << QStringLiteral("更新文件校验失败：city.json");
    QTest::newRow("version check refused")
        << "publics/getcurrentVersion" << Reply::envelope(500, QJsonValue(), QStringLiteral("busy"))
        << int(ExeCheckUpdateObject::Failed) << QStringLiteral("检查新版本失败");
    QTest::newRow("no newer version")
        << "publics/getcurrentVersion" << Reply::envelope(200, QJsonObject{{"version", "2.2.0.0"}})
        << int(ExeCheckUpdateObject::NothingToDo) << QStringLiteral("服务器上没有可以安装的新版本");
}

void TestUpdaterFlow::failedUpdateBringsTheOldProgramBack()
{
    QFETCH(QString, path);
    QFETCH(Reply, reply);
    QFETCH(int, outcome);
    QFETCH(QString, reason);
    makePackage();
    m_server->script(path, reply);
    const QStringList before = filesBelow(m_install);

    QCOMPARE(int(run()), outcome);
    QCOMPARE(filesBelow(m_install), before);
    QCOMPARE(readFile(m_install + "/Domora"), programScript("old"));
    QCOMPARE(readFile(m_install + "/city.json"), QByteArray("old cities"));
    QCOMPARE(m_launched.size(), 3);
    QCOMPARE(m_launched.at(0), m_install + "/Domora");
    QCOMPARE(m_launched.at(1), QStringLiteral("--update-failed"));
    QVERIFY2(m_launched.at(2).startsWith(reason), qPrintable(m_launched.at(2)));
    QCOMPARE(m_launched.at(2), m_failure);
}

void TestUpdaterFlow::thousandsOfFilesInstall()
{
    // Far more files than a process may hold open at once.
    constexpr int fileCount = 5000;
    const OpenFileLimit limit(1024);
    m_server->setFallbackHandler([](const standin::Request &request) {
        return Reply::raw(200, request.path.toUtf8(), "application/octet-stream");
    });
    QJsonArray list;
    for (int i = 0; i < fileCount; ++i) {
        list.append(QJsonObject{{"name", QStringLiteral("f%1.txt").arg(i)},
                                {"save", QStringLiteral("/d%1").arg(i / 500)},
                                {"url", m_server->rootUrl() + QStringLiteral("many/f%1.txt").arg(i)}});
    }
    m_server->script(QStringLiteral("publics/updateinfo"), Reply::envelope(200, list));

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(run(60000), ExeCheckUpdateObject::Installed);
    qInfo("%d files downloaded and installed in %lld ms", fileCount, clock.elapsed());

    const QStringList installed = filesBelow(m_install);
    QCOMPARE(installed.size(), fileCount + 4);
    for (int i = 0; i < fileCount; i += 499) {
        QCOMPARE(readFile(m_install + QStringLiteral("/d%1/f%2.txt").arg(i / 500).arg(i)),
                 QStringLiteral("many/f%1.txt").arg(i).toUtf8());
    }
    QCOMPARE(m_launched, QStringList{m_install + "/Domora"});
}

void TestUpdaterFlow::updaterProgramRunsTheWholeUpdate_data()
{
    QTest::addColumn<bool>("brokenFile");
    QTest::addColumn<QString>("started");    // the start of what the started program noted
    QTest::addColumn<int>("exitCode");
    QTest::newRow("update") << false << QStringLiteral("new") << 0;
    QTest::newRow("a file that cannot be downloaded")
        << true << QStringLiteral("old--update-failed下载更新文件失败：city.json") << 1;
}

void TestUpdaterFlow::updaterProgramRunsTheWholeUpdate()
{
    QFETCH(bool, brokenFile);
    QFETCH(QString, started);
    QFETCH(int, exitCode);

    // The built updater, installed as the main program finds it.
    const QString updater = m_install + QStringLiteral("/dm_backupdata");
    QVERIFY(QFile::remove(updater));
    QVERIFY(QFile::copy(QStringLiteral(DM_UPDATA_PATH), updater));
    const QByteArray updaterBytes = readFile(updater);
    makePackage();
    if (brokenFile)
        m_server->script(QStringLiteral("update/files/city.json"), Reply::raw(404, "gone"));

    // The updater's own per-user folders, as a user's session has them.
    const QString home = m_root->path() + QStringLiteral("/home");
    writeConfig(QStringLiteral("server_root"), m_server->rootUrl());
    writeFile(home + "/.config/Domora/Domora/configdata", readFile(AppPaths::settingsFile()));
    const QString data = home + "/.local/share/Domora/Domora";
    writeFile(AppPaths::installationDataDir(m_install).replace(AppPaths::dataDir(), data) + "/updata.dll",
              R"({"dm":"2.2.0.0"})");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + "/.config");
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + "/.local/share");
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + "/.cache");

    UpdaterHandshake handshake;
    QVERIFY(handshake.listen());
    QSignalSpy acknowledged(&handshake, &UpdaterHandshake::acknowledged);
    const QJsonObject argument{{"location", "end"}, {"auto_start", true}, {"ack", handshake.name()}};
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(updater, {QString::fromUtf8(QJsonDocument(argument).toJson(QJsonDocument::Compact))});
    QVERIFY(process.waitForStarted());

    QTRY_COMPARE(acknowledged.size(), 1);
    QTRY_COMPARE(process.state(), QProcess::NotRunning);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);

    QTRY_VERIFY(QFileInfo::exists(m_install + "/started.txt"));
    QTRY_VERIFY2(QString::fromUtf8(readFile(m_install + "/started.txt")).startsWith(started),
                 readFile(m_install + "/started.txt").constData());
    QCOMPARE(readFile(m_install + "/Domora"), programScript(brokenFile ? "old" : "new"));
    QCOMPARE(readFile(m_install + "/city.json"), brokenFile ? QByteArray("old cities") : QByteArray("new cities"));
    QCOMPARE(readFile(updater), updaterBytes);
    QCOMPARE(m_server->requestsTo(QStringLiteral("update/files/dm_backupdata")).size(), 0);
}

QTEST_GUILESS_MAIN(TestUpdaterFlow)
#include "tst_updaterflow.moc"
