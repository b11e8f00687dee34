/*
 * Checks how downloaded files are named and written into a folder the user picks, with nothing
 * already there being overwritten. Names are planned from the addresses first and the files are
 * then fetched from a local server into those names. The planner looks at the files in the folder,
 * at names given out in the same call and at names held by exports still running. The last test
 * opens the real folder dialog and operates it from a timer.
 */
#include "TestSupport.h"
#include "../ScriptedAlerts.h"

#include "standin/server/StandinServer.h"
#include "widgets/media/FileExport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QListView>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using standin::StandinServer;

// The one routine every "下载" of pictures goes through.
class TestFileExport : public QObject
{
    Q_OBJECT

private slots:
    void plannedNames_data();
    void plannedNames();
    void sameNamedAddressesLeaveTwoFiles();
    void twoExportsAtOnceLeaveTwoFiles();
    void folderDialogShowsItsPlacesAndCanChoose();
};

void TestFileExport::plannedNames_data()
{
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QStringList>("names");
    // The user's a.jpg already takes the plain name, so numbering starts at 2 for the first
    // address and runs on to 4 for the third.
    QTest::newRow("same last segment") << QStringList{"http://h/x/a.jpg", "http://h/y/a.jpg", "http://h/z/a.jpg"}
                                       << QStringList{"a (2).jpg", "a (3).jpg", "a (4).jpg"};
    // Both are cut down to b.png. The second is numbered because of the first, although no such
    // file exists on disk yet.
    QTest::newRow("query and fragment dropped")
        << QStringList{"http://h/p/b.png?w=200&h=100", "http://h/p/b.png#x"} << QStringList{"b.png", "b (2).png"};
    // After decoding, the first segment reads "../../c.jpg", of which only the last part is kept.
    // In the second, "..\..\d.jpg", the backslashes become underscores and the leading dots go.
    // Neither may lead out of the chosen folder.
    QTest::newRow("encoded separators stay inside")
        << QStringList{"http://h/x/..%2F..%2Fc.jpg", "http://h/x/..%5C..%5Cd.jpg"} << QStringList{"c.jpg", "_.._d.jpg"};
    // With no usable last segment the name falls back to "file", numbered like any other.
    QTest::newRow("no name in the address") << QStringList{"http://h/", "http://h/../../"} << QStringList{"file", "file (2)"};
    QTest::newRow("chinese decoded") << QStringList{"http://h/%E6%88%B7%E5%9E%8B.jpg"} << QStringList{QStringLiteral("户型.jpg")};
}

void TestFileExport::plannedNames()
{
    QFETCH(QStringList, addresses);
    QFETCH(QStringList, names);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A file of the user's holds the first free name.
    testfiles::writeFile(folder.filePath(QStringLiteral("a.jpg")), "mine");
    const QStringList planned = FileExport::plannedFiles(folder.path(), addresses);
    QStringList got;
    for (const QString &path : planned) {
        // Each planned path must lie directly in the folder, neither above it nor in a subfolder.
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
        got << QFileInfo(path).fileName();
    }
    QCOMPARE(got, names);
}

void TestFileExport::sameNamedAddressesLeaveTwoFiles()
{
    TempAppRoot root;
    QTemporaryDir served;
    QVERIFY(QDir(served.path()).mkpath(QStringLiteral("x")) && QDir(served.path()).mkpath(QStringLiteral("y")));
    testfiles::writeFile(served.filePath(QStringLiteral("x/plan.png")), "first");
    testfiles::writeFile(served.filePath(QStringLiteral("y/plan.png")), "second");
    StandinServer server;
    QVERIFY(server.start());
    server.serveFiles(QStringLiteral("files"), served.path());
    QTemporaryDir target;
    // Holds the plain name, so both downloads have to move on to numbered ones.
    testfiles::writeFile(target.filePath(QStringLiteral("plan.png")), "kept");

    FileExport job;
    QSignalSpy finished(&job, &FileExport::finished);
    job.start(target.path(), {server.rootUrl() + QStringLiteral("files/x/plan.png?v=1"),
                              server.rootUrl() + QStringLiteral("files/y/plan.png?v=1")});
    // The names are fixed as soon as start() returns, in the order of the addresses and not in the
    // order the downloads finish.
    QCOMPARE(job.plannedFiles(), (QStringList{target.filePath(QStringLiteral("plan (2).png")),
                                              target.filePath(QStringLiteral("plan (3).png"))}));
    QVERIFY(finished.wait(kTestWaitMs));
    // Both numbers the signal carries are 2 when two files were asked for and both arrived.
    QCOMPARE(finished.first().at(0).toInt(), 2);
    QCOMPARE(finished.first().at(1).toInt(), 2);
    QCOMPARE(testfiles::readFile(target.filePath(QStringLiteral("plan.png"))), QByteArray("kept"));
    // The contents show that each address was written to the name planned for it: x went to (2)
    // and y to (3).
    QCOMPARE(testfiles::readFile(target.filePath(QStringLiteral("plan (2).png"))), QByteArray("first"));
    QCOMPARE(testfiles::readFile(target.filePath(QStringLiteral("plan (3).png"))), QByteArray("second"));
}

void TestFileExport::twoExportsAtOnceLeaveTwoFiles()
{
    TempAppRoot root;
    QTemporaryDir served;
    testfiles::writeFile(served.filePath(QStringLiteral("x/plan.png")), "first");
    testfiles::writeFile(served.filePath(QStringLiteral("y/plan.png")), "second");
    StandinServer server;
    QVERIFY(server.start());
    server.serveFiles(QStringLiteral("files"), served.path());
    QTemporaryDir target;
    // startTelling reports its result in an alert box; this catches the boxes so that their text
    // can be read below.
    ScriptedAlerts alerts;
    QObject owner;

    // The second export starts while the first is still under way.
    int ended = 0;
    const auto count = [&ended](int, int) { ++ended; };
    FileExport::startTelling(&owner, target.path(), {server.rootUrl() + QStringLiteral("files/x/plan.png")}, count);
    // The event loop has not run since the first call, so the first download cannot be complete.
    // Its name has to be held from the start, or both exports would choose plan.png.
    FileExport::startTelling(&owner, target.path(), {server.rootUrl() + QStringLiteral("files/y/plan.png")}, count);
    QTRY_COMPARE(ended, 2);
    // "plan (2).png" comes first because a blank sorts before a dot.
    QCOMPARE(testfiles::filesBelow(target.path()), (QStringList{QStringLiteral("plan (2).png"), QStringLiteral("plan.png")}));
    QCOMPARE(testfiles::readFile(target.filePath(QStringLiteral("plan.png"))), QByteArray("first"));
    QCOMPARE(testfiles::readFile(target.filePath(QStringLiteral("plan (2).png"))), QByteArray("second"));
    QStringList tips;
    // Each export tells its own result, so two boxes with one picture each are expected, not one
    // box with two.
    for (int i = 0; i < 2; ++i) {
        AlertWidget *tip = alerts.waitForBox(i);
        QVERIFY(tip);
        tips << tip->findChild<QLabel *>(QStringLiteral("contentLabel"))->text();
    }
    QCOMPARE(tips, (QStringList{QStringLiteral("已下载1张图片。"), QStringLiteral("已下载1张图片。")}));
    // Ended downloads hold no name: the next one goes beside them.
    QCOMPARE(QFileInfo(FileExport::plannedFiles(target.path(), {QStringLiteral("http://h/plan.png")}).first()).fileName(),
             QStringLiteral("plan (3).png"));
}

void TestFileExport::folderDialogShowsItsPlacesAndCanChoose()
{
    // A home without a desktop folder, as on many Linux desktops, and
    // with a long name for its place in the sidebar.
    QTemporaryDir root;
    const QString home = QDir(root.path()).filePath(QStringLiteral("zhang-san-on-a-long-named-home"));
    QVERIFY(QDir().mkpath(home));
    const QByteArray earlierHome = qgetenv("HOME");
    qputenv("HOME", home.toLocal8Bit());
    // The failing checks below return from the test early; the guard puts HOME back on those paths
    // as well, so later code does not see the temporary one.
    auto restoreHome = qScopeGuard([&earlierHome] { qputenv("HOME", earlierHome); });

    QStringList cut;
    bool canChoose = false;
    // askFolder blocks until its dialog closes, so whatever operates the dialog must be scheduled
    // before the call.
    QTimer::singleShot(200, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto *sidebar = dialog->findChild<QListView *>(QStringLiteral("sidebar"))) {
            for (int row = 0; row < sidebar->model()->rowCount(); ++row) {
                const QModelIndex place = sidebar->model()->index(row, 0);
                // A place is cut when its right edge falls short of its wanted width or when that
                // width exceeds the visible area. The 1 is there because right() is the last pixel
                // inside: an entry 120 wide starting at 0 ends at 119.
                if (sidebar->visualRect(place).right() < sidebar->sizeHintForIndex(place).width() - 1
                    || sidebar->sizeHintForIndex(place).width() > sidebar->viewport()->width())
                    cut << place.data().toString();
            }
        }
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        // value(0) gives null for an empty list, so a dialog without buttons ends in a failed
        // check, not a crash.
        QAbstractButton *choose = buttons ? buttons->buttons().value(0) : nullptr;
        canChoose = choose && choose->isEnabled();
        // The dialog is closed either way; left open, it would keep askFolder from returning and
        // the test would hang instead of failing.
        if (canChoose)
            choose->click();
        else
            dialog->reject();
    });
    const QString chosen = FileExport::askFolder(nullptr);
    // On failure the message lists the places that were cut off.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    QVERIFY(canChoose);
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link, giving two spellings of one folder.
    QCOMPARE(QDir(chosen).canonicalPath(), QDir(home).canonicalPath());
}

QTEST_MAIN(TestFileExport)
#include "tst_fileexport.moc"
