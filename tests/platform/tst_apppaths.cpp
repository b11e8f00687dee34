/*
 * Checks the places AppPaths hands out while the whole tree is moved below a temporary folder. The
 * tests that compare paths create a TempAppRoot first and build the expected strings from its
 * path, so that object has to outlive the comparisons. The root is state shared by the whole
 * process, which is why one test switches it off and on again and another changes it while threads
 * are reading. One test does not ask AppPaths for a path at all but searches the program's sources
 * for a forbidden lookup.
 */
#include "support/TestSupport.h"

#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

using PathFunction = QString (*)();
// Lets the function pointer travel through a QVariant, which the PathFunction column and its
// QFETCH need.
Q_DECLARE_METATYPE(PathFunction)

class TestAppPaths : public QObject
{
    Q_OBJECT

private slots:
    void baseFoldersLiveUnderTheTestRoot();
    void derivedPaths_data();
    void derivedPaths();
    void updatesBelongToOneProgramFolder();
    void ensureDirCreatesParents();
    void choosersOpenInAFolderThatExists();
    void everyChooserStartsWhereAppPathsSays();
    void emptyRootRestoresRealLocations();
    void readsFromWorkerThreadsWhileTheRootChanges();
};

void TestAppPaths::baseFoldersLiveUnderTheTestRoot()
{
    TempAppRoot root;
    // The checks below compare strings, not folders, so the root is brought into absolute form
    // before the expected names are appended.
    const QString base = QDir(root.path()).absolutePath();
    QCOMPARE(AppPaths::programDir(), base + "/program");
    QCOMPARE(AppPaths::dataDir(), base + "/data");
    QCOMPARE(AppPaths::configDir(), base + "/config");
    // Tests write into them without preparing the tree first.
    QVERIFY(QFileInfo(AppPaths::programDir()).isDir());
    QVERIFY(QFileInfo(AppPaths::dataDir()).isDir());
    QVERIFY(QFileInfo(AppPaths::configDir()).isDir());
}

void TestAppPaths::derivedPaths_data()
{
    // QTest compares the type of each value with that of its column, so the rows state
    // PathFunction explicitly.
    QTest::addColumn<PathFunction>("function");
    QTest::addColumn<QString>("expected");

    // Expected values are relative to the test root; derivedPaths() puts the root in front.
    QTest::newRow("settings store") << PathFunction(&AppPaths::settingsFile) << "config/configdata";
    QTest::newRow("user databases") << PathFunction(&AppPaths::userDbDir) << "data/sql";
    QTest::newRow("company databases") << PathFunction(&AppPaths::companyDbDir) << "config/sql";
    QTest::newRow("image cache") << PathFunction(&AppPaths::cacheImgDir) << "data/cache/img";
    QTest::newRow("temporary cache") << PathFunction(&AppPaths::cacheTemporaryDir)
                                     << "data/cache/temporary";
    QTest::newRow("ele temporary cache") << PathFunction(&AppPaths::cacheEleTemporaryDir)
                                         << "data/cache/ele_temporary";
    QTest::newRow("photos") << PathFunction(&AppPaths::photoDir) << "data/photo";
    // The braces mark a folder whose name depends on the program folder, so it can't be written
    // here as fixed text.
    QTest::newRow("updates") << PathFunction(&AppPaths::updateDir) << "{installation}/update";
    QTest::newRow("version file") << PathFunction(&AppPaths::versionFile) << "{installation}/updata.dll";
    QTest::newRow("protector key") << PathFunction(&AppPaths::protectorKeyFile)
                                   << "config/.domora-key";
}

// Turns the relative text of a row into a full path. For "{installation}/update" the root and the
// marker together are replaced by the folder installationDataDir() gives for programDir(), which
// leaves that folder plus "/update". A row without the marker, such as "data/photo", passes
// through replace() unchanged.
void TestAppPaths::derivedPaths()
{
    QFETCH(PathFunction, function);
    QFETCH(QString, expected);
    TempAppRoot root;
    const QString base = QDir(root.path()).absolutePath();
    // The installation's own folder lies below "data"; its name is tested below.
    const QString path = QString(base + '/' + expected)
                             .replace(base + "/{installation}", AppPaths::installationDataDir(AppPaths::programDir()));
    QCOMPARE(function(), path);
}

// Two installations of one user keep their downloads apart; a link to an
// installation is that installation.
void TestAppPaths::updatesBelongToOneProgramFolder()
{
    TempAppRoot root;
    const QString first = AppPaths::ensureDir(root.path() + "/first");
    const QString second = AppPaths::ensureDir(root.path() + "/second");
    // The first argument is the existing folder, the second the name of the link that points to
    // it.
    QVERIFY(QFile::link(first, root.path() + "/link"));
    const QString own = AppPaths::installationDataDir(first);
    QVERIFY(own.startsWith(AppPaths::dataDir() + '/'));
    QVERIFY(own != AppPaths::installationDataDir(second));
    // The link and the trailing slash are other spellings of the first folder. Both must give the
    // same result, so the result cannot depend on the text of the path alone.
    QCOMPARE(AppPaths::installationDataDir(root.path() + "/link"), own);
    QCOMPARE(AppPaths::installationDataDir(first + "/"), own);
    QCOMPARE(AppPaths::updateDir(), AppPaths::installationDataDir(AppPaths::programDir()) + "/update");
    QCOMPARE(AppPaths::versionFile(), AppPaths::installationDataDir(AppPaths::programDir()) + "/updata.dll");
}

void TestAppPaths::choosersOpenInAFolderThatExists()
{
    TempAppRoot root;
    const QString missing = QDir(root.path()).absoluteFilePath("no-desktop");
    // The order matters: the third check creates this folder, so the checks that need it missing
    // come first.
    QCOMPARE(AppPaths::existingOrHome(missing), QDir::homePath());
    QCOMPARE(AppPaths::existingOrHome(QString()), QDir::homePath());
    QCOMPARE(AppPaths::existingOrHome(AppPaths::ensureDir(missing)), missing);
    QCOMPARE(AppPaths::pickerStartDir(), AppPaths::desktopDir());
}

// A file dialog started in a folder that does not exist shows its name in
// the file-name box ("Desktop" where the home has no desktop folder), and
// 打开 then looks for a file of that name: every chooser of the program starts
// in pickerStartDir(), so no page reads the desktop's place itself.
void TestAppPaths::everyChooserStartsWhereAppPathsSays()
{
    const QDir top(QStringLiteral(DOMORA_SOURCE_DIR));
    QStringList readers;
    for (const QString &source : testfiles::programSources(top.path(), {QStringLiteral("platform")})) {
        QFile file(top.filePath(source));
        // The search works on the raw bytes of a source, so the text counts in a comment or a
        // string as well as in a call.
        QVERIFY(file.open(QIODevice::ReadOnly));
        if (file.readAll().contains("QStandardPaths::DesktopLocation"))
            readers << source;
    }
    // The names of the offending sources become the failure message.
    QVERIFY2(readers.isEmpty(), qPrintable(readers.join(QLatin1String(", "))));
}

void TestAppPaths::ensureDirCreatesParents()
{
    TempAppRoot root;
    const QString nested = AppPaths::cacheImgDir() + "/a/b";
    // Not even the image cache exists yet, so ensureDir() has several levels to create, not just
    // the last one.
    QVERIFY(!QFileInfo::exists(AppPaths::cacheImgDir()));
    QCOMPARE(AppPaths::ensureDir(nested), nested);
    QVERIFY(QFileInfo(nested).isDir());
    // An existing folder is fine and keeps its contents.
    QFile marker(nested + "/marker");
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    QCOMPARE(AppPaths::ensureDir(nested), nested);
    QVERIFY(QFileInfo::exists(nested + "/marker"));
}

void TestAppPaths::emptyRootRestoresRealLocations()
{
    TempAppRoot root;
    // An empty root means no override, so the same functions must now answer with what Qt reports.
    AppPaths::setRootForTests(QString());
    QCOMPARE(AppPaths::programDir(), QCoreApplication::applicationDirPath());
    QCOMPARE(AppPaths::dataDir(),
             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    QCOMPARE(AppPaths::configDir(),
             QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    // Makes sure the real location does not happen to lie in the test root, which would make the
    // check after the switch back meaningless.
    QVERIFY(!AppPaths::dataDir().startsWith(root.path()));

    AppPaths::setRootForTests(root.path());
    QVERIFY(AppPaths::dataDir().startsWith(QDir(root.path()).absolutePath()));
}

// Four threads read a derived path while this thread switches between two valid roots. A reader
// may see the old or the new root, but never a mixture or a half-written string.
void TestAppPaths::readsFromWorkerThreadsWhileTheRootChanges()
{
    TempAppRoot first;
    TempAppRoot second;
    // Both expected strings are finished before the threads start, so the readers share them
    // without a lock.
    const QString firstData = QDir(first.path()).absolutePath() + "/data/sql";
    const QString secondData = QDir(second.path()).absolutePath() + "/data/sql";

    std::atomic<bool> stop{false};
    std::atomic<int> strays{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        // The readers count wrong answers instead of checking them in place, because a QtTest
        // check would return from the lambda only.
        readers.emplace_back([&] {
            while (!stop) {
                const QString path = AppPaths::userDbDir();
                if (path != firstData && path != secondData)
                    ++strays;
            }
        });
    }
    // An even i selects the second root and an odd i the first; the last round, 1999, ends on the
    // first.
    for (int i = 0; i < 2000; ++i)
        AppPaths::setRootForTests(i % 2 ? first.path() : second.path());
    // Has to come before the joins, since the readers loop until they see it. No check stands
    // between the start of the threads and the joins: a failing one would return, and destroying a
    // thread that is still joinable ends the program.
    stop = true;
    for (std::thread &reader : readers)
        reader.join();
    QCOMPARE(strays.load(), 0);
}

// Creates the application object that applicationDirPath() relies on.
QTEST_MAIN(TestAppPaths)
#include "tst_apppaths.moc"
