/*
 * Checks that the program's version is recorded, folders are removed without following links, and
 * the updater's start and its cut-off runs are noticed. The tests work on real files, processes
 * and a local socket, below a temporary program root that is built anew before each test row. Most
 * write a starting state through the small file helpers, call one function of the code under test,
 * and then look at what is left on disk. The process and handshake tests depend on order, since
 * each call acts on the record or connection the one before it left.
 */
#include "TestSupport.h"

#include "core/SelfUpdate.h"
#include "core/UpdaterHandshake.h"
#include "platform/AppPaths.h"
#include "platform/ProcessProbe.h"

#include <QLocalSocket>
#include <QProcess>
#include <QtTest>

#include <sys/stat.h>

namespace {
// A failed open returns from this helper alone: QVERIFY marks the test as failed, but the caller's
// next lines still run. The bytes reach the disk when the QFile is destroyed on return.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that is missing or cannot be opened reads the same as an empty one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Text that is no JSON object gives an empty object here, which equals none of the expected rows.
QJsonObject versionFileObject()
{
    return QJsonDocument::fromJson(readFile(AppPaths::versionFile())).object();
}
} // namespace

class TestSelfUpdate : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void recordsVersion_data();
    void recordsVersion();
    void unreadableVersionFileLeftAlone();
    void removesNestedFolder();
    void neverFollowsLinks();
    void removeFolderEdges();
    void handshakeNames_data();
    void handshakeNames();
    void handshakeTakesOnlyTheUpdatersLine();
    void cutOffUpdaterRunIsTakenOnce_data();
    void cutOffUpdaterRunIsTakenOnce();

private:
    std::unique_ptr<TempAppRoot> m_root;
};

// Qt Test calls this before each test function and again before each data row, so no row sees
// another's files.
void TestSelfUpdate::init()
{
    // The old root goes first: its destructor resets the program folders.
    m_root.reset();
    m_root = std::make_unique<TempAppRoot>();
}

void TestSelfUpdate::cutOffUpdaterRunIsTakenOnce_data()
{
    QTest::addColumn<int>("recorded");   // 0: nothing recorded, 1: a run that still goes, 2: one that ended
    QTest::addColumn<bool>("cutOff");
    QTest::newRow("no run") << 0 << false;
    QTest::newRow("updater still working") << 1 << false;
    QTest::newRow("updater killed") << 2 << true;
}

void TestSelfUpdate::cutOffUpdaterRunIsTakenOnce()
{
    QFETCH(int, recorded);
    QFETCH(bool, cutOff);
    // The test's own process stands for the updater that still works, as it surely runs throughout
    // the row.
    qint64 pid = QCoreApplication::applicationPid();
    if (recorded == 2) {
        // A command that ends at once supplies the id of a finished process. The wait matters:
        // recorded while still running, it would not count as cut off.
        QVERIFY(QProcess::startDetached(QStringLiteral("true"), QStringList(), QString(), &pid));
        QTRY_VERIFY(!isProcessRunning(pid));
    }
    if (recorded)
        QVERIFY(recordUpdaterRun(pid));
    const std::optional<qint64> taken = takeCutOffUpdaterRun();
    QCOMPARE(taken.has_value(), cutOff);
    // Told once; a run that still goes stays recorded until it ends.
    QVERIFY(!takeCutOffUpdaterRun());
    if (recorded == 1) {
        clearUpdaterRun();
        QVERIFY(!takeCutOffUpdaterRun());
    }
}

void TestSelfUpdate::recordsVersion_data()
{
    QTest::addColumn<QByteArray>("before");   // empty: no file
    QTest::addColumn<QJsonObject>("after");
    const QJsonObject onlyVersion{{"dm", "2.2.0.0"}};
    QTest::newRow("no file") << QByteArray() << onlyVersion;
    QTest::newRow("older version, updater keys kept")
        << QByteArray(R"({"dm":"2.1.0.0","dm_backupdata":"1.0.3","other":[1,2]})")
        << QJsonObject{{"dm", "2.2.0.0"}, {"dm_backupdata", "1.0.3"}, {"other", QJsonArray{1, 2}}};
    // The length must be given, because the constructor would otherwise stop at the zero byte: 25
    // bytes of JSON, the zero and 4 of "junk" make 30.
    QTest::newRow("text after a zero byte ignored")
        << QByteArray(R"({"dm_backupdata":"1.0.3"})" "\0junk", 30)
        << QJsonObject{{"dm", "2.2.0.0"}, {"dm_backupdata", "1.0.3"}};
    // Content that is no JSON object is replaced by one holding the version alone, and recording
    // still succeeds.
    QTest::newRow("not json") << QByteArray("garbage") << onlyVersion;
    QTest::newRow("json array") << QByteArray("[1,2]") << onlyVersion;
}

void TestSelfUpdate::recordsVersion()
{
    QFETCH(QByteArray, before);
    QFETCH(QJsonObject, after);
    if (!before.isEmpty())
        writeFile(AppPaths::versionFile(), before);
    QVERIFY(recordProgramVersion(QStringLiteral("2.2.0.0")));
    QCOMPARE(versionFileObject(), after);
    QCOMPARE(AppPaths::versionFile(), AppPaths::installationDataDir(AppPaths::programDir()) + QStringLiteral("/updata.dll"));
}

void TestSelfUpdate::unreadableVersionFileLeftAlone()
{
    // Root reads any file, so the unreadable cases are a folder and a pipe
    // (whose opening would block).
    const QString path = AppPaths::versionFile();
    // The folder inside makes the path a folder that is not empty, and shows afterwards that the
    // refused call removed nothing.
    QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
    QVERIFY(!recordProgramVersion(QStringLiteral("2.2.0.0")));
    QVERIFY(QFileInfo(path + QStringLiteral("/inside")).isDir());
    // The path has to be free again, as mkfifo fails on a name that exists.
    QVERIFY(QDir(path).removeRecursively());

    QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QVERIFY(!recordProgramVersion(QStringLiteral("2.2.0.0")));
    // Still no regular file, so the pipe was not replaced by a newly written one.
    QVERIFY(!QFileInfo(path).isFile());
}

void TestSelfUpdate::removesNestedFolder()
{
    const QString root = AppPaths::updateDir();
    writeFile(root + QStringLiteral("/a.txt"), "a");
    // Names with a leading dot are left out of a plain QDir listing; missing one would keep its
    // folder from being removed.
    writeFile(root + QStringLiteral("/.hidden"), "h");
    writeFile(root + QStringLiteral("/sub/b.txt"), "b");
    writeFile(root + QStringLiteral("/sub/deeper/deepest/c.txt"), "c");
    writeFile(root + QStringLiteral("/sub/.hidden dir/d"), "d");
    QVERIFY(QDir().mkpath(root + QStringLiteral("/empty")));
    QVERIFY(removeFolder(root));
    QVERIFY(!QFileInfo::exists(root));
    QVERIFY(QFileInfo(AppPaths::dataDir()).isDir());
}

void TestSelfUpdate::neverFollowsLinks()
{
    const QString root = AppPaths::updateDir();
    const QString outside = m_root->path() + QStringLiteral("/outside");
    writeFile(outside + QStringLiteral("/keep.txt"), "keep");
    writeFile(root + QStringLiteral("/sub/x"), "x");
    QVERIFY(QFile::link(outside, root + QStringLiteral("/to-folder")));
    QVERIFY(QFile::link(outside + QStringLiteral("/keep.txt"), root + QStringLiteral("/sub/to-file")));
    // QFileInfo::exists follows links and says false for this one, so removal cannot go by it.
    QVERIFY(QFile::link(m_root->path() + QStringLiteral("/nowhere"), root + QStringLiteral("/broken")));
    // A loop back up the tree.
    QVERIFY(QFile::link(root, root + QStringLiteral("/sub/up")));

    QVERIFY(removeFolder(root));
    // Both checks are needed, since exists alone would also be false for a link left without a
    // target.
    QVERIFY(!QFileInfo::exists(root) && !QFileInfo(root).isSymLink());
    QCOMPARE(readFile(outside + QStringLiteral("/keep.txt")), QByteArray("keep"));

    // A link given as the folder: the link goes, its target stays.
    const QString link = m_root->path() + QStringLiteral("/link-to-outside");
    QVERIFY(QFile::link(outside, link));
    QVERIFY(removeFolder(link));
    QVERIFY(!QFileInfo(link).isSymLink());
    QCOMPARE(readFile(outside + QStringLiteral("/keep.txt")), QByteArray("keep"));
}

// A missing folder counts as removed, while a plain file is refused and kept.
void TestSelfUpdate::removeFolderEdges()
{
    const QString empty = m_root->path() + QStringLiteral("/empty");
    QVERIFY(QDir().mkpath(empty));
    QVERIFY(removeFolder(empty));
    QVERIFY(!QFileInfo::exists(empty));
    QVERIFY(removeFolder(m_root->path() + QStringLiteral("/missing")));

    const QString file = m_root->path() + QStringLiteral("/plain.txt");
    writeFile(file, "f");
    QVERIFY(!removeFolder(file));
    QVERIFY(QFileInfo::exists(file));
}

void TestSelfUpdate::handshakeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    const QString hex = QStringLiteral("0123456789abcdef0123456789abcdef");
    QTest::newRow("made by listen") << "domora-updater-" + hex << true;
    QTest::newRow("path") << "/tmp/domora-updater-" + hex << false;
    QTest::newRow("upper-case hex") << "domora-updater-" + hex.toUpper() << false;
    QTest::newRow("short") << "domora-updater-" + hex.left(31) << false;
    // The "../" and 29 digits make 32 characters, the length of a good ending, so this row fails
    // on its characters and not on its length.
    QTest::newRow("parent folder") << "domora-updater-../" + hex.left(29) << false;
    QTest::newRow("empty") << QString() << false;
}

void TestSelfUpdate::handshakeNames()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(UpdaterHandshake::isValidName(name), valid);
    // A bad name must also be turned down by the call that would connect to it.
    if (!valid)
        QVERIFY(!acknowledgeUpdaterStart(name, 100));
}

void TestSelfUpdate::handshakeTakesOnlyTheUpdatersLine()
{
    UpdaterHandshake handshake;
    QVERIFY(handshake.listen());
    QVERIFY(UpdaterHandshake::isValidName(handshake.name()));
    QSignalSpy acknowledged(&handshake, &UpdaterHandshake::acknowledged);

    // Anything else on the socket is no acknowledgement.
    QLocalSocket other;
    other.connectToServer(handshake.name());
    QVERIFY(other.waitForConnected(1000));
    other.write("hello\n");
    QVERIFY(other.waitForBytesWritten(1000));
    // Waiting runs the event loop, which gives the handshake the chance to receive the line; false
    // means no signal came within 200 ms.
    QVERIFY(!acknowledged.wait(200));
    QVERIFY(!handshake.isAcknowledged());

    // The updater's line, even when it has hung up by the time it is read.
    QVERIFY(acknowledgeUpdaterStart(handshake.name()));
    // Called directly, this handles the waiting connection without a return to the event loop.
    handshake.readPending();
    QVERIFY(handshake.isAcknowledged());
    // The spy has counted since before the stray line, so one signal in all belongs to the
    // updater's line.
    QCOMPARE(acknowledged.size(), 1);
}

QTEST_MAIN(TestSelfUpdate)
#include "tst_selfupdate.moc"
