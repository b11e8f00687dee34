// What a release of idle memory gives back, and what it must leave alone:
// read-only mappings of font files lose their resident pages but read the
// same afterwards; a font file mapped for writing keeps what was written;
// the added steps run once each, however often they were added.

#include "platform/MemoryRelief.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

int g_stepRuns = 0;
void countingStep()
{
    ++g_stepRuns;
}

// The resident kB of the mapping that starts at address, from smaps; -1
// when there is no such mapping.
qint64 residentKb(const void *address)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray start = QByteArray::number(quintptr(address), 16);
    bool inside = false;
    // A file of /proc tells no size: read to its end, not while !atEnd().
    const QList<QByteArray> lines = smaps.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (!line.isEmpty() && QByteArray("0123456789abcdef").contains(line.at(0)))
            inside = line.startsWith(start + '-');
        else if (inside && line.startsWith("Rss:"))
            return line.mid(4).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// A file of size bytes, each byte its offset's low bits.
QString writeFile(const QTemporaryDir &dir, const QString &name, int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7);
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != size)
        return QString();
    return file.fileName();
}

struct Mapping
{
    void *address = MAP_FAILED;
    size_t size = 0;
    ~Mapping()
    {
        if (address != MAP_FAILED)
            munmap(address, size);
    }
};

bool mapFile(const QString &path, int protection, Mapping *mapping, size_t size)
{
    // A private mapping may be written without the file being open for writing.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    mapping->size = size;
    mapping->address = mmap(nullptr, size, protection, MAP_PRIVATE, fd, 0);
    ::close(fd);
    return mapping->address != MAP_FAILED;
}

} // namespace

class TestMemoryRelief : public QObject
{
    Q_OBJECT

private slots:
    void fontPagesGoAndReadTheSame_data();
    void fontPagesGoAndReadTheSame();
    void writtenMappingsKeepTheirData();
    void stepsRunOnceEach();
};

void TestMemoryRelief::fontPagesGoAndReadTheSame_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("dropped");
    QTest::newRow("collection") << "NotoSans.ttc" << true;
    QTest::newRow("upper case") << "SIMSUN.TTF" << true;
    QTest::newRow("open type") << "Face.otf" << true;
    QTest::newRow("not a font") << "listing.db" << false;
}

void TestMemoryRelief::fontPagesGoAndReadTheSame()
{
    QFETCH(QString, name);
    QFETCH(bool, dropped);
    QTemporaryDir dir;
    const int size = 1 << 20;
    const QString path = writeFile(dir, name, size);
    QVERIFY(!path.isEmpty());
    Mapping mapping;
    QVERIFY(mapFile(path, PROT_READ, &mapping, size));
    const auto *bytes = static_cast<const unsigned char *>(mapping.address);
    int sum = 0;
    for (int i = 0; i < size; i += 4096)
        sum += bytes[i + 1];
    QVERIFY(residentKb(mapping.address) >= 1000);

    MemoryRelief::releaseNow();
    if (dropped)
        QCOMPARE(residentKb(mapping.address), qint64(0));
    else
        QVERIFY(residentKb(mapping.address) >= 1000);
    for (int i = 0; i < size; ++i)
        QCOMPARE(bytes[i], static_cast<unsigned char>(i * 7));
    QVERIFY(sum > 0);
}

// A private mapping that was written holds the only copy of what was
// written: dropping its pages would lose it.
void TestMemoryRelief::writtenMappingsKeepTheirData()
{
    QTemporaryDir dir;
    const int size = 64 * 4096;
    const QString path = writeFile(dir, "Edited.ttf", size);
    QVERIFY(!path.isEmpty());
    Mapping mapping;
    QVERIFY(mapFile(path, PROT_READ | PROT_WRITE, &mapping, size));
    auto *bytes = static_cast<unsigned char *>(mapping.address);
    for (int i = 0; i < size; i += 4096)
        bytes[i] = 0xA5;
    MemoryRelief::releaseNow();
    for (int i = 0; i < size; i += 4096)
        QCOMPARE(bytes[i], static_cast<unsigned char>(0xA5));
}

void TestMemoryRelief::stepsRunOnceEach()
{
    g_stepRuns = 0;
    MemoryRelief::addStep(&countingStep);
    MemoryRelief::addStep(&countingStep);
    MemoryRelief::addStep(nullptr);
    MemoryRelief::releaseNow();
    QCOMPARE(g_stepRuns, 1);
    MemoryRelief::releaseNow();
    QCOMPARE(g_stepRuns, 2);
}

QTEST_GUILESS_MAIN(TestMemoryRelief)
#include "tst_memoryrelief.moc"
