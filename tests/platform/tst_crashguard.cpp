/*
 * Lets a real child process crash and checks what CrashGuard leaves behind. main() decides before
 * QtTest sees the arguments whether this process is the child or the test run. The parent starts
 * its own executable, waits for it to die and then reads two things from a temporary folder: the
 * report and the marker file written by the crash command. The remaining tests call CrashGuard in
 * the parent itself, which must never have the guard installed.
 */
#include "platform/CrashGuard.h"

#include <QtTest>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

// The test binary doubles as the crashing program: "--crash FOLDER MARKER
// KIND" installs the guard with a crash command that only writes its
// arguments to MARKER (no dialog), then crashes in the way KIND names.
namespace {

// An unknown kind, or a raised signal that does not end the process, reaches the _Exit(0) at the
// end. The parent then sees a normal exit and fails its CrashExit check instead of waiting for a
// crash.
[[noreturn]] void crashBy(const char *kind)
{
    if (std::strcmp(kind, "segv") == 0) {
        // The address is worked out at run time and the target is volatile, so the compiler cannot
        // recognise a write to a null constant and drop it.
        volatile int *nowhere = reinterpret_cast<volatile int *>(std::strtoul("0", nullptr, 10));
        *nowhere = 1;
    } else if (std::strcmp(kind, "abort") == 0) {
        std::abort();
    } else if (std::strcmp(kind, "fpe") == 0) {
        std::raise(SIGFPE);
    } else if (std::strcmp(kind, "bus") == 0) {
        std::raise(SIGBUS);
    } else if (std::strcmp(kind, "throw") == 0) {
        throw std::runtime_error("boom");
    }
    std::_Exit(0);
}

int crashingProgram(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString marker = QString::fromLocal8Bit(argv[3]);
    // $0 is the marker file, "$@" the arguments the guard appends.
    const QStringList command = {QStringLiteral("-c"), QStringLiteral("printf '%s\\n' \"$@\" > \"$0\""), marker};
    // Leaving with a code is a normal exit, so a failed installation also shows up in the parent's
    // CrashExit check.
    if (!CrashGuard::install(QString::fromLocal8Bit(argv[2]), QStringLiteral("/bin/sh"), command))
        return 5;
    // A timer of zero fires once exec() is running, so the crash happens inside the event loop.
    // The captured references stay valid because exec() has not returned by then.
    QTimer::singleShot(0, [&]() { crashBy(argv[4]); });
    return app.exec();
}

} // namespace

class TestCrashGuard : public QObject
{
    Q_OBJECT

private slots:
    void crashEndsInReportAndDialogProcess_data();
    void crashEndsInReportAndDialogProcess();
    void crashDialogRequestIsRead_data();
    void crashDialogRequestIsRead();
    void refusesRelativeCommand();
};

// The signal numbers are those of Linux on common processors; SIGBUS has another number on some
// systems. The exception row expects the type and text of the exception, although such a process
// ends by a signal too.
void TestCrashGuard::crashEndsInReportAndDialogProcess_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("segmentation fault") << "segv" << "signal 11 (SIGSEGV)";
    QTest::newRow("abort") << "abort" << "signal 6 (SIGABRT)";
    QTest::newRow("arithmetic") << "fpe" << "signal 8 (SIGFPE)";
    QTest::newRow("bus error") << "bus" << "signal 7 (SIGBUS)";
    QTest::newRow("unhandled exception") << "throw" << "exception: std::runtime_error: boom";
}

void TestCrashGuard::crashEndsInReportAndDialogProcess()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Nobody creates this folder beforehand, so the guard has to do it.
    const QString reports = dir.filePath(QStringLiteral("data"));
    // The crash command can still be running when the child is dead. Its shell creates this file
    // empty before printf fills it, so the test later waits for a size above zero, not for the
    // file to exist.
    const QString marker = dir.filePath(QStringLiteral("dialog-started"));

    QProcess program;
    program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--crash"), reports, marker, kind});
    QVERIFY(program.waitForStarted(5000));
    // Taken while the child runs, because processId() is 0 once the process has ended.
    const qint64 pid = program.processId();
    QVERIFY(program.waitForFinished(20000));
    // CrashExit means death by a signal: after reporting, the guard must not turn the crash into
    // an ordinary exit.
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);

    // Exactly one report, also when the exception handler ends in abort().
    const QStringList found = QDir(reports).entryList({QStringLiteral("*.dmp")}, QDir::Files);
    QCOMPARE(found.size(), 1);
    const QString report = QDir(reports).filePath(found.first());
    QVERIFY(QFileInfo(report).fileName().startsWith(QStringLiteral("crash-")));
    // Masks out the two read rights and compares with the empty set, so neither group nor others
    // may read the report.
    QCOMPARE(QFileInfo(report).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    QFile reportFile(report);
    QVERIFY(reportFile.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(reportFile.readAll());
    QVERIFY2(text.contains(reason), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("pid: %1").arg(pid)));
    QVERIFY(text.contains(QStringLiteral("backtrace:")));

    // The crash command ran in a process of its own with the report's path.
    QTRY_VERIFY(QFileInfo(marker).size() > 0);
    QFile markerFile(marker);
    QVERIFY(markerFile.open(QIODevice::ReadOnly));
    // The command prints one argument per line, so the lines are the argument list again.
    const QStringList arguments = QString::fromUtf8(markerFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(arguments, (QStringList{QStringLiteral("--crash-dialog"), report}));
}

// The request counts only behind the program name and with a path after it; the other rows expect
// an empty string.
void TestCrashGuard::crashDialogRequestIsRead_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("report");
    QTest::newRow("request") << QStringList{"/opt/Domora", "--crash-dialog", "/tmp/crash-1-2.dmp"}
                             << "/tmp/crash-1-2.dmp";
    QTest::newRow("ordinary start") << QStringList{"/opt/Domora"} << QString();
    QTest::newRow("path missing") << QStringList{"/opt/Domora", "--crash-dialog"} << QString();
    QTest::newRow("program name is not the request") << QStringList{"--crash-dialog", "x"} << QString();
}

void TestCrashGuard::crashDialogRequestIsRead()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, report);
    QCOMPARE(CrashGuard::crashDialogReport(arguments), report);
}

void TestCrashGuard::refusesRelativeCommand()
{
    QTemporaryDir dir;
    QVERIFY(!CrashGuard::install(dir.path(), QStringLiteral("Domora")));
    // Holds because the crash tests install the guard in child processes, not in this one.
    QVERIFY(!CrashGuard::isInstalled());
}

int main(int argc, char **argv)
{
    // crashingProgram() reads argv[2] to argv[4] without checking, hence at least five arguments.
    if (argc >= 5 && std::strcmp(argv[1], "--crash") == 0)
        return crashingProgram(argc, argv);
    QCoreApplication app(argc, argv);
    TestCrashGuard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashguard.moc"
