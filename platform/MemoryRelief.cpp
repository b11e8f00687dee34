#include "platform/MemoryRelief.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <QFile>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace MemoryRelief {

namespace {
// Long enough that the pages a switch builds have finished their first
// layout and replies, short enough to come before the user's next step.
constexpr int kSettleMs = 1500;
// Work that ends without a release of its own (a worker's read, a page's
// replies after the switch) still has its freed memory returned within a
// few seconds: when the program has grown by this much since the last
// release, or holds this much less in use than then (memory that was in use
// at the release and has been freed since).
constexpr qint64 kChangeBytes = 4 << 20;
constexpr int kWatchMs = 2000;
qint64 g_residentAtRelease = 0;
qint64 g_inUseAtRelease = 0;

// What the C library's pools hand out at present; 0 where it does not tell.
qint64 inUseBytes()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#else
    return 0;
#endif
}

// The resident size of the program, 0 where the system does not tell.
qint64 residentBytes()
{
#if defined(__linux__)
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readLine().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : 0;
#else
    return 0;
#endif
}

std::vector<void (*)()> &steps()
{
    static std::vector<void (*)()> added;
    return added;
}
} // namespace

void boundPools()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_TRIM_THRESHOLD, 4 << 20);
#endif
}

void preferSoftwareDrawing()
{
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
}

#if defined(__linux__)
// Whether a line of /proc/self/maps maps a font file read-only.
bool isFontMapping(const QByteArray &path, const QByteArray &permissions)
{
    if (!permissions.startsWith("r--"))
        return false;
    const QByteArray lower = path.toLower();
    return lower.endsWith(".ttc") || lower.endsWith(".ttf") || lower.endsWith(".otf") || lower.endsWith(".otc");
}
#endif

// The font engine maps each font file whole and reads the few glyphs it
// draws, but the system maps in the file's pages around every page read
// (64 kB of them): after a few hundred Chinese characters nearly all of a
// 19 MB font counts as the program's resident memory. Those pages belong to
// the system's file cache, shared with every program that uses the font;
// dropping the program's mapping of them leaves the cache as it is, and a
// glyph drawn again maps its page back.
void unmapFontPages()
{
#if defined(__linux__)
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> lines = maps.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || !isFontMapping(fields.at(5), fields.at(1)))
            continue;
        const QList<QByteArray> range = fields.at(0).split('-');
        bool startOk = false;
        bool endOk = false;
        const quintptr start = range.value(0).toULongLong(&startOk, 16);
        const quintptr end = range.value(1).toULongLong(&endOk, 16);
        if (startOk && endOk && end > start)
            madvise(reinterpret_cast<void *>(start), end - start, MADV_DONTNEED);
    }
#endif
}

// What the C library and the font mappings hold; the added steps only run
// at the program's own moments (they drop caches that cost time to make
// again).
void returnFreedPages()
{
    unmapFontPages();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    g_residentAtRelease = residentBytes();
    g_inUseAtRelease = inUseBytes();
}

void releaseNow()
{
    for (void (*step)() : steps())
        step();
    returnFreedPages();
}

void addStep(void (*step)())
{
    if (step && std::find(steps().cbegin(), steps().cend(), step) == steps().cend())
        steps().push_back(step);
}

void releaseSoon()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(app);
        timer->setSingleShot(true);
        timer->setInterval(kSettleMs);
        QObject::connect(timer, &QTimer::timeout, &releaseNow);
        auto *watch = new QTimer(app);
        watch->setInterval(kWatchMs);
        QObject::connect(watch, &QTimer::timeout, [] {
            if (timer->isActive())
                return;
            if (residentBytes() > g_residentAtRelease + kChangeBytes || inUseBytes() < g_inUseAtRelease - kChangeBytes)
                returnFreedPages();
        });
        watch->start();
    }
    timer->start();
}

} // namespace MemoryRelief
