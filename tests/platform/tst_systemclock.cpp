/*
 * Checks that SystemClock refuses to set the time and gives a reason. Unusable times are tried in
 * the test process, a valid one in a forked child without privileges, which sends the reason
 * through a pipe and the outcome as its exit code.
 */
#include "platform/SystemClock.h"

#include <QtTest>

#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Whether the calling process holds no capability at all.
bool withoutCapabilities()
{
    FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return false;
    char line[256];
    bool none = false;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "CapEff:", 7) == 0) {
            // Doubt counts as privileged: a line that cannot be parsed, or is missing, leaves the
            // result false.
            unsigned long long caps = ~0ull;
            none = std::sscanf(line + 7, "%llx", &caps) == 1 && caps == 0;
        }
    }
    std::fclose(status);
    return none;
}
} // namespace

// The clock is never actually set here: the only call that could succeed
// runs in a child that has given up every privilege first.
class TestSystemClock : public QObject
{
    Q_OBJECT

private slots:
    void refusesTimesItCannotSet_data();
    void refusesTimesItCannotSet();
    void failsWithoutPrivilege();
};

void TestSystemClock::refusesTimesItCannotSet_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::newRow("invalid") << QDateTime();
    QTest::newRow("before 1970") << QDateTime(QDate(1969, 12, 31), QTime(23, 0), Qt::UTC);
}

void TestSystemClock::refusesTimesItCannotSet()
{
    QFETCH(QDateTime, time);
    QString reason;
    QVERIFY(!SystemClock::setLocalTime(time, &reason));
    QVERIFY(!reason.isEmpty());
}

void TestSystemClock::failsWithoutPrivilege()
{
    // Now, in UTC: even a faulty guard below could not move the clock far.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    int pipeEnds[2];
    QCOMPARE(pipe(pipeEnds), 0);
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        close(pipeEnds[0]);
        // The group goes first, since after setuid the process may no longer change it.
        const bool dropped = (getuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0)) && geteuid() != 0
                             && getuid() != 0 && withoutCapabilities();
        if (!dropped)
            _exit(3);
        QString reason;
        const bool set = SystemClock::setLocalTime(now, &reason);
        const QByteArray text = reason.toUtf8();
        if (write(pipeEnds[1], text.constData(), size_t(text.size())) < 0)
            _exit(4);
        // _exit leaves without running the exit handlers or flushing the buffers copied from the
        // parent.
        _exit(set ? 1 : 0);
    }
    // While the parent held this end open, its read loop would never see the end of the data.
    close(pipeEnds[1]);
    QByteArray reason;
    char buffer[256];
    ssize_t got;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        reason.append(buffer, int(got));
    close(pipeEnds[0]);
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3)
        QSKIP("could not give up privileges");
    // 1 would mean that the clock was set, 4 that the reason could not be written.
    QCOMPARE(WEXITSTATUS(status), 0);
    QVERIFY2(!reason.isEmpty(), reason.constData());
}

QTEST_MAIN(TestSystemClock)
#include "tst_systemclock.moc"
