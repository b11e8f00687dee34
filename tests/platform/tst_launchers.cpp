/*
 * Starts programs through ProcessLauncher and writes desktop entries through DesktopShortcut, then
 * checks the result on disk or in a list. One test runs the real shell, another puts a recording
 * function in the launcher's place for starting programs and has to take it out again, since that
 * setting outlives the test function. The entry tests write into temporary folders and read the
 * file back line by line.
 */
#include "platform/DesktopShortcut.h"
#include "platform/ProcessLauncher.h"

#include <QtTest>

class TestLaunchers : public QObject
{
    Q_OBJECT

private slots:
    void startsProgramsByAbsolutePathOnly();
    void testStarterRecordsInsteadOfStarting();
    void execValueIsQuoted_data();
    void execValueIsQuoted();
    void writesAnExecutableDesktopEntry();
    void failsWhereTheFolderIsMissing();
};

void TestLaunchers::startsProgramsByAbsolutePathOnly()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    // The shell would be found through PATH, so the refusal is due to the missing absolute path
    // and not to a missing program.
    QVERIFY(!ProcessLauncher::startDetached(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("true")}));
    QVERIFY(!ProcessLauncher::startDetached(QString()));

    qint64 pid = 0;
    // With -c, the argument after the script becomes $0, so the shell writes its working folder to
    // the out file.
    QVERIFY(ProcessLauncher::startDetached(QStringLiteral("/bin/sh"),
                                           {QStringLiteral("-c"), QStringLiteral("pwd > \"$0\""), out}, dir.path(), &pid));
    QVERIFY(pid > 1);
    // The process is detached and cannot be waited for, so its output is polled.
    QTRY_VERIFY(QFileInfo(out).size() > 0);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // canonicalPath() resolves links in the temporary path, as the shell names the real folder;
    // trimmed() removes pwd's line end.
    QCOMPARE(QString::fromLocal8Bit(file.readAll()).trimmed(), QDir(dir.path()).canonicalPath());
}

void TestLaunchers::testStarterRecordsInsteadOfStarting()
{
    QStringList started;
    ProcessLauncher::setStarterForTests([&](const QString &program, const QStringList &arguments, const QString &) {
        started << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        return true;
    });
    QVERIFY(ProcessLauncher::startDetached(QStringLiteral("/opt/x/dm_backupdata"), {QStringLiteral("{}")}));
    // The recorder would return true, so this false comes from the launcher's own check, and the
    // list below stays at one entry.
    QVERIFY(!ProcessLauncher::startDetached(QStringLiteral("dm_backupdata")));
    // Replaces the recorder, which holds a reference to the local list.
    ProcessLauncher::setStarterForTests({});
    QCOMPARE(started, QStringList{QStringLiteral("/opt/x/dm_backupdata {}")});
}

void TestLaunchers::execValueIsQuoted_data()
{
    QTest::addColumn<QString>("program");
    // The literals carry C++ escaping on top: four backslashes in the source are two in the value,
    // so $ ends up behind two backslashes.
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "/opt/Domora/Domora" << "\"/opt/Domora/Domora\"";
    QTest::newRow("blank") << "/opt/My Apps/Domora" << "\"/opt/My Apps/Domora\"";
    // Reserved characters get a backslash, which the string escaping doubles.
    QTest::newRow("dollar and quote") << "/opt/a$b\"c/D" << "\"/opt/a\\\\$b\\\\\"c/D\"";
    // A single percent sign starts a field code in an Exec line; doubled, it stands for itself.
    QTest::newRow("field code") << "/opt/100%/D" << "\"/opt/100%%/D\"";
}

void TestLaunchers::execValueIsQuoted()
{
    QFETCH(QString, program);
    QFETCH(QString, value);
    QCOMPARE(DesktopShortcut::execValue(program), value);
}

void TestLaunchers::writesAnExecutableDesktopEntry()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Domora.desktop"));
    QVERIFY(DesktopShortcut::write(path, QStringLiteral("好房\n[Injected]"), QStringLiteral("/opt/Domora/Domora"),
                                   QStringLiteral("/opt/Domora"), QStringLiteral("/home/u/app.ico")));
    QVERIFY(QFileInfo(path).isExecutable());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.first(), QStringLiteral("[Desktop Entry]"));
    QVERIFY(lines.contains(QStringLiteral("Type=Application")));
    // A line break in the name cannot open a section of its own.
    QVERIFY(lines.contains(QStringLiteral("Name=好房\\n[Injected]")));
    // contains() on a list compares whole lines, so the same text inside the Name line does not
    // count.
    QVERIFY(!lines.contains(QStringLiteral("[Injected]")));
    QVERIFY(lines.contains(QStringLiteral("Exec=\"/opt/Domora/Domora\"")));
    QVERIFY(lines.contains(QStringLiteral("Path=/opt/Domora")));
    QVERIFY(lines.contains(QStringLiteral("Icon=/home/u/app.ico")));

    // Written again, the entry is replaced.
    QVERIFY(DesktopShortcut::write(path, QStringLiteral("新"), QStringLiteral("/opt/D"), QString(), QString()));
    // Opened anew to read from the start and to see the new file even if the old one was replaced
    // under its name.
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString again = QString::fromUtf8(file.readAll());
    // The line end in the search text shows that nothing of the longer old name is left.
    QVERIFY(again.contains(QStringLiteral("Name=新\n")));
    QVERIFY(!again.contains(QStringLiteral("Icon=")));
}

void TestLaunchers::failsWhereTheFolderIsMissing()
{
    QTemporaryDir dir;
    QVERIFY(!DesktopShortcut::write(dir.filePath(QStringLiteral("missing/D.desktop")), QStringLiteral("D"),
                                    QStringLiteral("/opt/D"), QString(), QString()));
    // The folder exists here, so the empty program path is what makes this call fail.
    QVERIFY(!DesktopShortcut::write(dir.filePath(QStringLiteral("D.desktop")), QStringLiteral("D"), QString(),
                                    QString(), QString()));
}

// Needs no display: the tests use processes, files and strings only.
QTEST_GUILESS_MAIN(TestLaunchers)
#include "tst_launchers.moc"
