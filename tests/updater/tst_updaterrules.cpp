/*
 * Feeds the updater's rule functions tables of input with the expected result, and tries its
 * version file and process helpers on real files and processes. Qt Test runs each _data function
 * before the slot of the same name, and the column names there have to match the QFETCH names. An
 * empty expected text stands for a refusal. The version file slots create a TempAppRoot before
 * they ask AppPaths for a path. The probe slot starts and forks real children, so it needs a POSIX
 * system.
 */
#include "TestSupport.h"

#include "platform/AppPaths.h"
#include "platform/ProcessProbe.h"
#include "updater/UpdateRules.h"
#include "updater/UpdaterArguments.h"
#include "updater/UpdaterVersion.h"

#include <QFileInfo>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

// The pure rules of the updater: its command line, which addresses it
// fetches, where files may land, the version file and the process probe.
class TestUpdaterRules : public QObject
{
    Q_OBJECT

private slots:
    void arguments_data();
    void arguments();

    void fetchAddress_data();
    void fetchAddress();

    void planFile_data();
    void planFile();
    void updaterItselfIsNeverFetched();

    void versionFileKeepsOtherMembers();
    void unreadableVersionFileLeftAlone();

    void processProbe();
};

void TestUpdaterRules::arguments_data()
{
    QTest::addColumn<QString>("json");   // null: no argument at all
    // Tells an unusable argument from one whose values were merely ignored: {"pid":-1} leaves a
    // filled map with pid 0, while broken JSON leaves the map empty.
    QTest::addColumn<bool>("mapEmpty");
    QTest::addColumn<bool>("autoStart");
    QTest::addColumn<qint64>("pid");

    QTest::newRow("no argument") << QString() << true << false << qint64(0);
    QTest::newRow("start") << R"({"location":"start"})" << false << false << qint64(0);
    QTest::newRow("end with auto_start") << R"({"location":"end","auto_start":true})" << false << true << qint64(0);
    QTest::newRow("auto_start text true") << R"({"auto_start":"true"})" << false << true << qint64(0);
    QTest::newRow("auto_start text false") << R"({"auto_start":"false"})" << false << false << qint64(0);
    QTest::newRow("auto_start text 0") << R"({"auto_start":"0"})" << false << false << qint64(0);
    QTest::newRow("auto_start number") << R"({"auto_start":1})" << false << true << qint64(0);
    QTest::newRow("auto_start false") << R"({"auto_start":false})" << false << false << qint64(0);
    QTest::newRow("pid number") << R"({"location":"end","pid":4242})" << false << false << qint64(4242);
    QTest::newRow("pid text") << R"({"pid":"4243"})" << false << false << qint64(4243);
    QTest::newRow("pid zero") << R"({"pid":0})" << false << false << qint64(0);
    QTest::newRow("pid minus one") << R"({"pid":-1})" << false << false << qint64(0);
    QTest::newRow("pid of init") << R"({"pid":1})" << false << false << qint64(0);
    QTest::newRow("pid fraction") << R"({"pid":42.5})" << false << false << qint64(0);
    // The number fits a qint64 but not a 32-bit process id. Cut to 32 bits it would become
    // 1215752191, which could belong to another process, so it has to give 0.
    QTest::newRow("pid too large") << R"({"pid":99999999999})" << false << false << qint64(0);
    QTest::newRow("pid not a number") << R"({"pid":"abc"})" << false << false << qint64(0);
    QTest::newRow("pid of the updater")
        << QStringLiteral(R"({"pid":%1})").arg(QCoreApplication::applicationPid()) << false << false << qint64(0);
    QTest::newRow("not JSON") << "{location:end" << true << false << qint64(0);
    QTest::newRow("array") << R"([{"auto_start":true}])" << true << false << qint64(0);
    QTest::newRow("empty text") << "" << true << false << qint64(0);
}

void TestUpdaterRules::arguments()
{
    QFETCH(QString, json);
    QFETCH(bool, mapEmpty);
    QFETCH(bool, autoStart);
    QFETCH(qint64, pid);

    QStringList commandLine{QStringLiteral("dm_backupdata")};
    // isNull() keeps the row without an argument apart from the one with an empty text, which does
    // reach the parser. The added second argument would turn autoStart true if parsing went on to
    // it after a bad first one.
    if (!json.isNull())
        commandLine << json << QStringLiteral(R"({"auto_start":true})");   // only the first is read
    const UpdaterArguments parsed = UpdaterArguments::parse(commandLine);
    QCOMPARE(parsed.map.isEmpty(), mapEmpty);
    QCOMPARE(parsed.autoStart, autoStart);
    QCOMPARE(parsed.pid, pid);
}

void TestUpdaterRules::fetchAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");   // empty: refused

    QTest::newRow("https kept") << "https://files.example.cn/v/Domora" << "https://files.example.cn/v/Domora";
    QTest::newRow("no scheme becomes https") << "files.example.cn/v/a.dll" << "https://files.example.cn/v/a.dll";
    // Spaces inside the address go as well as those around it: "a b.dll" becomes "ab.dll", not
    // "a%20b.dll".
    QTest::newRow("spaces removed") << " https://files.example.cn/v/a b.dll " << "https://files.example.cn/v/ab.dll";
    QTest::newRow("upper-case scheme") << "HTTPS://files.example.cn/a" << "https://files.example.cn/a";
    QTest::newRow("http refused") << "http://files.example.cn/a.dll" << "";
    QTest::newRow("upper-case http refused") << "HTTP://files.example.cn/a.dll" << "";
    QTest::newRow("ftp refused") << "ftp://files.example.cn/a.dll" << "";
    QTest::newRow("file refused") << "file:///etc/passwd" << "";
    QTest::newRow("no host") << "https:///a.dll" << "";
    QTest::newRow("empty") << "" << "";
    // Plain http stays on this machine: loopback addresses and names only.
    QTest::newRow("http to 127.0.0.1") << "http://127.0.0.1:8080/a" << "http://127.0.0.1:8080/a";
    QTest::newRow("http to 127.8.9.10") << "http://127.8.9.10/a" << "http://127.8.9.10/a";
    QTest::newRow("http to ::1") << "http://[::1]:8080/a" << "http://[::1]:8080/a";
    QTest::newRow("http to localhost") << "http://LocalHost:81/a" << "http://localhost:81/a";
    QTest::newRow("http to a private address") << "http://10.0.0.1/a" << "";
    QTest::newRow("http to the unspecified address") << "http://0.0.0.0/a" << "";
    QTest::newRow("http to a name beginning with an address") << "http://127.0.0.1.example.cn/a" << "";
    QTest::newRow("http to a name beginning with localhost") << "http://localhost.example.cn/a" << "";
    QTest::newRow("http to an IPv6 address") << "http://[2001:db8::1]/a" << "";
}

void TestUpdaterRules::fetchAddress()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(UpdateRules::fetchAddress(text).toString(), expected);
}

void TestUpdaterRules::planFile_data()
{
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("expected");   // relative target; empty: refused

    // Shared by the rows about folders and names, so that a refusal there comes from the part
    // under test and not from the address.
    const QString url = QStringLiteral("https://files.example.cn/v3/pack.bin");
    QTest::newRow("update folder itself") << "" << "Domora" << url << "Domora";
    QTest::newRow("sub-folder") << "/platforms" << "libqxcb.so" << url << "platforms/libqxcb.so";
    QTest::newRow("nested sub-folder") << "/a/b" << "c.qm" << url << "a/b/c.qm";
    QTest::newRow("trailing slash") << "/a/" << "c.qm" << url << "a/c.qm";
    QTest::newRow("name from address") << "" << "" << url << "pack.bin";
    QTest::newRow("address ending in slash") << "" << "" << "https://files.example.cn/v3/" << "";
    QTest::newRow("parent in folder") << "/../x" << "a" << url << "";
    // The part ".." is refused, not resolved: "/a/.." would lead back to the update folder itself
    // and is still turned down.
    QTest::newRow("parent at folder end") << "/a/.." << "a" << url << "";
    QTest::newRow("dot folder") << "/./a" << "b" << url << "";
    QTest::newRow("empty folder part") << "//server/share" << "a" << url << "";
    QTest::newRow("folder without leading slash") << "platforms" << "a" << url << "";
    QTest::newRow("backslash folder") << "\\windows" << "a" << url << "";
    QTest::newRow("drive letter folder") << "C:/Windows" << "a" << url << "";
    QTest::newRow("drive letter after slash") << "/C:" << "a" << url << "";
    QTest::newRow("parent name") << "" << ".." << url << "";
    QTest::newRow("parent path name") << "" << "../Domora" << url << "";
    QTest::newRow("absolute name") << "" << "/etc/passwd" << url << "";
    QTest::newRow("name with slash") << "/a" << "b/c" << url << "";
    QTest::newRow("name with backslash") << "" << "..\\x.dll" << url << "";
    QTest::newRow("name with drive") << "" << "C:x.dll" << url << "";
    // The dot ends the hex escape, so the name is "a", the character U+0001 and ".dll". A hex
    // digit in the dot's place would be read into the escape.
    QTest::newRow("control character") << "" << QStringLiteral("a\x01.dll") << url << "";
    QTest::newRow("marker name") << "" << "download_end.txt" << url << "";
    // The marker's name is reserved only directly in the update folder; one level down it is a
    // file like others.
    QTest::newRow("marker name in sub-folder") << "/a" << "download_end.txt" << url << "a/download_end.txt";
    QTest::newRow("http address") << "" << "a" << "http://files.example.cn/a" << "";
    QTest::newRow("loopback http address") << "" << "" << "http://127.0.0.1:9/v/Domora" << "Domora";
    // %2E%2E decodes to "..", so the name has to be checked after decoding; the raw text shows no
    // dots.
    QTest::newRow("encoded dots in address") << "" << "" << "https://h/x/%2E%2E" << "";
}

void TestUpdaterRules::planFile()
{
    QFETCH(QString, save);
    QFETCH(QString, name);
    QFETCH(QString, url);
    QFETCH(QString, expected);

    const QVariantMap entry{{"save", save}, {"name", name}, {"url", url}};
    const std::optional<UpdateFilePlan> plan = UpdateRules::planFile(entry);
    // A refused entry is an empty optional. Mapping it to an empty text lets one column state both
    // outcomes.
    QCOMPARE(plan ? plan->relativePath : QString(), expected);
    if (plan)
        QVERIFY(plan->sha256Hex.isEmpty() && plan->md5Hex.isEmpty());
}

void TestUpdaterRules::updaterItselfIsNeverFetched()
{
    QVERIFY(UpdateRules::isUpdaterItself("dm_backupdata.exe"));
    QVERIFY(UpdateRules::isUpdaterItself("dm_backupdata"));
    QVERIFY(!UpdateRules::isUpdaterItself("DM_BACKUPDATA.EXE"));
    QVERIFY(!UpdateRules::isUpdaterItself("Domora"));
    // The name an entry is saved under, which the check above is asked about.
    QCOMPARE(UpdateRules::entryFileName({{"name", "a.dll"}, {"url", "https://h/dm_backupdata"}}), QString("a.dll"));
    QCOMPARE(UpdateRules::entryFileName({{"url", "https://h/v3/dm_backupdata"}}), QString("dm_backupdata"));
    // %5F decodes to an underscore and the query is not part of the path, so this address still
    // yields the updater's own name.
    QCOMPARE(UpdateRules::entryFileName({{"url", "https://h/v3/dm%5Fbackupdata.exe?x=1"}}),
             QString("dm_backupdata.exe"));
    QCOMPARE(UpdateRules::entryFileName({{"url", "h/v3/dm_backupdata"}}), QString("dm_backupdata"));
    // Naming an entry does not depend on whether its address may be fetched: fetchAddress()
    // refuses plain http to this host, yet the name is found.
    QCOMPARE(UpdateRules::entryFileName({{"url", "http://files.example.cn/dm_backupdata"}}),
             QString("dm_backupdata"));

    // Digests: either name, hex in any case; a malformed one refuses the entry.
    const QString url = QStringLiteral("https://h/a.bin");
    const QString sha = QStringLiteral("E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
    // An empty md5 counts as not given, whereas a filled but malformed digest refuses the entry,
    // as the last two checks show.
    auto plan = UpdateRules::planFile({{"url", url}, {"sha256", sha}, {"md5", ""}});
    QVERIFY(plan);
    QCOMPARE(plan->sha256Hex, sha.toLower().toLatin1());
    QVERIFY(plan->md5Hex.isEmpty());
    plan = UpdateRules::planFile({{"url", url}, {"md5", "d41d8cd98f00b204e9800998ecf8427e"}});
    QVERIFY(plan && plan->md5Hex == "d41d8cd98f00b204e9800998ecf8427e");
    // "abc" is hex but too short, and 32 times "g" has the length of an MD5 but is not hex: length
    // and digits both count.
    QVERIFY(!UpdateRules::planFile({{"url", url}, {"sha256", "abc"}}));
    QVERIFY(!UpdateRules::planFile({{"url", url}, {"md5", QString(32, QLatin1Char('g'))}}));
}

void TestUpdaterRules::versionFileKeepsOtherMembers()
{
    TempAppRoot root;
    QCOMPARE(readMainVersion(), QString());
    // The installation's folder is made by the first write of the program.
    AppPaths::ensureDir(QFileInfo(AppPaths::versionFile()).absolutePath());
    QFile file(AppPaths::versionFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"dm":"2.2.0.0","dm_backupdata":"1.0.0.0","other":[1,2]})");
    // Closing flushes the text to disk; until then writeUpdaterVersion() could read an incomplete
    // file.
    file.close();

    QVERIFY(writeUpdaterVersion(updaterVersion));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray(R"({"dm":"2.2.0.0","dm_backupdata":"3.0.0.0","other":[1,2]})"));
    file.close();
    QCOMPARE(readMainVersion(), QStringLiteral("2.2.0.0"));

    // Other content is not a version file: written afresh.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not json");
    file.close();
    QCOMPARE(readMainVersion(), QString());
    QVERIFY(writeUpdaterVersion(updaterVersion));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray(R"({"dm_backupdata":"3.0.0.0"})"));
}

void TestUpdaterRules::unreadableVersionFileLeftAlone()
{
    TempAppRoot root;
    // A folder in the file's place cannot be read; it must not be replaced.
    QVERIFY(QDir().mkpath(AppPaths::versionFile()));
    // Failure must be reported here, unlike for the readable text "not json" above, which is
    // replaced: content that cannot be read might hold members that a fresh file would lose.
    QVERIFY(!writeUpdaterVersion(updaterVersion));
    QVERIFY(QFileInfo(AppPaths::versionFile()).isDir());
    QCOMPARE(readMainVersion(), QString());
}

void TestUpdaterRules::processProbe()
{
    QVERIFY(isProcessRunning(QCoreApplication::applicationPid()));
    // For kill(), 0 means the caller's process group and -1 every process it may signal, so a
    // probe that passed them on would find something running.
    QVERIFY(!isProcessRunning(0));
    QVERIFY(!isProcessRunning(-1));

    QProcess sleeper;
    sleeper.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(sleeper.waitForStarted());
    const qint64 pid = sleeper.processId();
    QVERIFY(isProcessRunning(pid));
    sleeper.kill();
    QVERIFY(sleeper.waitForFinished());
    QVERIFY(!isProcessRunning(pid));

    // A process that ended but was not yet collected holds nothing any more.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    QVERIFY(child > 0);
    siginfo_t info{};
    // WEXITED waits for the child's end and WNOWAIT leaves it uncollected, so the probe meets a
    // zombie. Its id still exists and kill(pid, 0) would succeed, so the id alone does not prove a
    // running process.
    QCOMPARE(waitid(P_PID, id_t(child), &info, WEXITED | WNOWAIT), 0);
    QVERIFY(!isProcessRunning(child));
    waitpid(child, nullptr, 0);
}

QTEST_GUILESS_MAIN(TestUpdaterRules)
#include "tst_updaterrules.moc"
