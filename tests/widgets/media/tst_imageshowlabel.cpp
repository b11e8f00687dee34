#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/OpenCalls.h"
#include "core/PictureBounds.h"
#include "platform/AppPaths.h"
#include "standin/server/StandinServer.h"
#include "widgets/media/ImageShowLabel.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QThread>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

using standin::Reply;
using standin::StandinServer;

Q_DECLARE_METATYPE(standin::Reply)

namespace {

QByteArray encoded(const QImage &image, const char *format = "PNG")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage plain(const QColor &colour, const QSize &size = QSize(60, 40))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Random pixels do not compress: a PNG of several hundred kilobytes.
QByteArray noisyPng(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, random.generate() | 0xff000000u);
    return encoded(image);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Keeps bytes in folder as the cache's copy of address, the way a download
// stores it; under name when given, else under the name the cache gives.
QString cacheCopy(const QString &address, const QByteArray &bytes, const QString &name = QString(),
                  const QString &folder = AppPaths::cacheImgDir())
{
    const PictureCache cache(folder);
    const QString path = name.isEmpty() ? cache.claim(address) : QDir(folder).filePath(name);
    return cache.store(address, path, bytes, PictureCache::Said()) ? path : QString();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QColor colourOfFile(const QString &path)
{
    const QImage image = QImage::fromData(readFile(path));
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

QImage snapshot(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

bool isRed(const QColor &c)
{
    return c.alpha() > 200 && c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

bool isBlue(const QColor &c)
{
    return c.alpha() > 200 && c.blue() > 200 && c.red() < 60 && c.green() < 60;
}

// Every file under root, relative to it.
QStringList filesUnder(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

// What a label reports, in order.
struct Recorder
{
    explicit Recorder(ImageShowLabel &label)
    {
        QObject::connect(&label, &ImageShowLabel::startLoad, [this] { events << "start"; });
        QObject::connect(&label, &ImageShowLabel::photoLoadFinish, [this] { events << "shown"; });
        QObject::connect(&label, &ImageShowLabel::backImgSize, [this](QSize size) {
            events << QStringLiteral("size %1x%2").arg(size.width()).arg(size.height());
        });
        QObject::connect(&label, &ImageShowLabel::downloadPicSuccess, [this](const QString &path) {
            events << "stored";
            storedPath = path;
        });
        QObject::connect(&label, &ImageShowLabel::downloadPicFinish, [this] { events << "finish"; });
    }
    QStringList events;
    QString storedPath;
};

// A field of /proc/self/status in kilobytes ("VmRSS", "VmHWM").
qint64 memoryKb(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts the peak (VmHWM) over from the present use.
void resetPeakMemory()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    if (file.open(QIODevice::WriteOnly))
        file.write("5");
}

// The longest time the event loop went without running a 20 ms timer.
class StallWatch
{
public:
    StallWatch()
    {
        clock.start();
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.elapsed();
            longest = qMax(longest, now - last);
            last = now;
        });
        timer.start();
    }
    qint64 longestMs() const { return qMax(longest, clock.elapsed() - last); }

private:
    QElapsedTimer clock;
    QTimer timer;
    qint64 last = 0;
    qint64 longest = 0;
};

// Threads of this process as the kernel counts them.
// The worker threads of thread pools in this process ("Thread (pooled)").
// Only these count: other threads of Qt (the network's, for one) come and go
// on their own schedule and made the count differ on a loaded machine.
int threadCount()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    int pooled = 0;
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().contains("pooled"))
            ++pooled;
    }
    return pooled;
}

// A cached picture that takes a while to squeeze below a tiny limit.
const char kSlowPictureAddress[] = "http://127.0.0.1:9/pics/slow-compress.png";

QString slowPictureCache()
{
    return QDir(AppPaths::cacheImgDir()).filePath(QStringLiteral("pics-slow-compress.png"));
}

// The test binary doubles as a program that ends while a label of a still
// open window compresses: "--end-mid-compression". It reports the threads
// left once the application object is gone and whether the cache file is
// whole.
int endMidCompression(int argc, char **argv)
{
    TempAppRoot root;
    auto *app = new QApplication(argc, argv);
    const QByteArray png = noisyPng(1600);
    if (cacheCopy(QString::fromLatin1(kSlowPictureAddress), png) != slowPictureCache())
        return 4;
    const int before = threadCount();

    // Never closed: the window is still open when the program ends.
    auto *label = new ImageShowLabel;
    label->setCompressLimit(1000);
    label->setBackgroundImage(QString::fromLatin1(kSlowPictureAddress), true);
    if (ImageShowLabel::runningCompressions() != 1)
        return 2;
    // The count sees the worker (a new thread takes its name a moment after
    // it starts).
    QElapsedTimer named;
    named.start();
    while (threadCount() <= before && ImageShowLabel::runningCompressions() == 1 && named.elapsed() < 30000)
        QThread::msleep(5);
    if (threadCount() <= before && ImageShowLabel::runningCompressions() == 1)
        return 3;
    delete app;

    // A stopped worker has been waited for, but Qt's threads are detached:
    // the system may list one for a moment longer while it exits.
    QElapsedTimer gone;
    gone.start();
    while (threadCount() > before && gone.elapsed() < 20000)
        QThread::msleep(5);
    const int after = threadCount();
    const QByteArray stored = readFile(slowPictureCache());
    const bool whole = stored == png || !QImage::fromData(stored).isNull();
    printf("threads %d -> %d, cache %s\n", before, after, whole ? "whole" : "broken");
    fflush(stdout);
    Q_UNUSED(label);
    return after <= before && whole ? 0 : 1;
}

// Nothing of a picture is under way any more: every download has been
// handled, and every decode and compression on the workers has ended with
// its result delivered to the window's thread.
bool pictureWorkDone()
{
    return testwaits::holds([] { return opencalls::count() == 0 && ImageShowLabel::runningCompressions() == 0; });
}

} // namespace

class TestImageShowLabel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pictureToChooseIsPressedByKeyboard_data();
    void pictureToChooseIsPressedByKeyboard();
    void init();
    void cleanup();

    void picturesItUses();
    void placeholderAndLocalPictures_data();
    void placeholderAndLocalPictures();
    void awkwardFileNamesStillShow_data();
    void awkwardFileNamesStillShow();
    void downloadsOnceThenUsesTheCache();
    void downloadPicStoresWithoutShowing();
    void cacheFolderKinds_data();
    void cacheFolderKinds();
    void failedDownloadsLeaveNoFile_data();
    void failedDownloadsLeaveNoFile();
    void redirectOnTheSameServerIsFollowed();
    void hostileAddressesStayInTheCache_data();
    void hostileAddressesStayInTheCache();
    void longAddressesKeepTheirOwnFiles();
    void twoAddressesOfOneNameKeepTwoPictures();
    void pictureChangedAtTheServerIsShownChanged();
    void staleCopyIsAskedAgain_data();
    void staleCopyIsAskedAgain();
    void suffixFix_data();
    void suffixFix();
    void suffixFixOfAHostileNameStaysInside();
    void lookupWhileADownloadStoresMovesNothing();
    void compression_data();
    void compression();
    void circleCut_data();
    void circleCut();
    void paintedThenStyleSheetPicture();
    void scaledMode_data();
    void scaledMode();
    void overlayComposesPhotoUnderFrame();
    void latestRequestIsShown();
    void closedLabelIgnoresLateResults();
    void stoppedCompressionReportsNothing_data();
    void stoppedCompressionReportsNothing();
    void programEndsWhileACompressionRuns();
    void mouseSignals();
    void pictureBombIsRefused();
    void brokenAndLargePictures_data();
    void brokenAndLargePictures();
    void largePictureIsReadAgainWhenTheLabelGrows();

private:
    QString url(const QString &path) const { return server.rootUrl() + path; }
    QString cacheDir() const { return AppPaths::cacheImgDir(); }

    StandinServer server;
    QTemporaryDir served;
    std::unique_ptr<TempAppRoot> root;
    int savedTimeout = 0;
};

void TestImageShowLabel::initTestCase()
{
    QVERIFY(served.isValid());
    QVERIFY(server.start());
    server.serveFiles("files", served.path());
    savedTimeout = requestTransferTimeoutMs;
    // The program points the paths at its server before any picture loads;
    // here that is the local http server.
    initApiPaths(server.rootUrl());
}

void TestImageShowLabel::init()
{
    root = std::make_unique<TempAppRoot>();
    server.clearScripts();
    server.setFallbackHandler(nullptr);
    server.clearLog();
}

void TestImageShowLabel::cleanup()
{
    PictureCache::setClock(nullptr);
    requestTransferTimeoutMs = savedTimeout;
    root.reset();
}

void TestImageShowLabel::picturesItUses()
{
    const QImage placeholder(":/res/moren.png");
    QCOMPARE(placeholder.size(), QSize(183, 120));

    const QImage mask("://res/mask.png");
    QCOMPARE(mask.size(), QSize(140, 140));
    QCOMPARE(qAlpha(mask.pixel(70, 70)), 0);
    QCOMPARE(mask.pixelColor(2, 2), QColor(Qt::black));
    QCOMPARE(qAlpha(mask.pixel(70, 5)), 0);   // inside the circle near its edge

    QImageReader icon(":/res/app.ico");
    QVERIFY2(icon.canRead(), qPrintable(icon.errorString()));
    QList<int> sides;
    for (int i = 0; i < icon.imageCount(); ++i) {
        QVERIFY(icon.jumpToImage(i));
        const QImage image = icon.read();
        QVERIFY2(!image.isNull(), qPrintable(icon.errorString()));
        QCOMPARE(image.width(), image.height());
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);   // rounded corner
        sides << image.width();
    }
    std::sort(sides.begin(), sides.end());
    QCOMPARE(sides, (QList<int>{16, 32, 48, 256}));
}

void TestImageShowLabel::placeholderAndLocalPictures_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty address") << "" << "183x120" << ":/res/moren.png";
    QTest::newRow("resource") << ":/res/icon_logo.png" << "64x64" << ":/res/icon_logo.png";
    QTest::newRow("local file") << "LOCAL" << "30x20" << "LOCAL";
    QTest::newRow("missing file") << "/nonexistent/picture.png" << "0x0" << "/nonexistent/picture.png";
    // Neither a scheme nor a picture domain: a local (relative) file.
    QTest::newRow("dated path without scheme") << "img/2019/06/abc.jpg" << "0x0" << "img/2019/06/abc.jpg";
}

void TestImageShowLabel::placeholderAndLocalPictures()
{
    QFETCH(QString, address);
    QFETCH(QString, size);
    QFETCH(QString, shown);
    const QString local = root->path() + "/local picture.png";
    QVERIFY(plain(Qt::red, QSize(30, 20)).save(local));
    address.replace("LOCAL", local);
    shown.replace("LOCAL", local);

    ImageShowLabel label;
    label.setStyleSheet("border:1px solid red;");
    Recorder record(label);
    label.setBackgroundImage(address, true, 30);
    QCOMPARE(record.events, (QStringList{"start", "size " + size, "shown"}));
    QVERIFY2(label.styleSheet().startsWith("border:1px solid red;"), qPrintable(label.styleSheet()));
    QVERIFY2(label.styleSheet().contains(shown), qPrintable(label.styleSheet()));
    QCOMPARE(label.geturl(), address);
    QCOMPARE(label.getPath(address), address);
    QCOMPARE(server.requestCount(), 0);

    if (address == local) {
        // The radius is ignored for local pictures: the style sheet stretches
        // the picture into the corners.
        label.resize(40, 40);
        QVERIFY(isRed(snapshot(label).pixelColor(2, 2)));
    }
}

void TestImageShowLabel::awkwardFileNamesStillShow_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("space") << "a b.png";
    QTest::newRow("apostrophe") << "it's.png";
    QTest::newRow("query mark") << "a.png?x=-..";
    QTest::newRow("dollar and ampersand") << "a$b&c.png";
    QTest::newRow("style sheet text") << "x);background:blue;border-image:url(y.png";
    QTest::newRow("double quote") << "a\"b.png";
    QTest::newRow("backslash") << "a\\b.png";
    QTest::newRow("wide characters") << QString(3, QChar(0x623F)) + ".png";
}

void TestImageShowLabel::awkwardFileNamesStillShow()
{
    QFETCH(QString, name);
    const QString path = root->path() + "/" + name;
    QVERIFY(plain(Qt::red).save(path, "PNG"));

    ImageShowLabel label;
    label.resize(30, 30);
    label.setBackgroundImage(path);
    const QImage image = snapshot(label);
    QVERIFY(isRed(image.pixelColor(15, 15)));
    QVERIFY(isRed(image.pixelColor(1, 1)));
}

void TestImageShowLabel::downloadsOnceThenUsesTheCache()
{
    const QByteArray png = encoded(plain(Qt::red, QSize(60, 40)));
    writeFile(served.filePath("pics/2019/06/abc.png"), png);
    const QString address = url("files/pics/2019/06/abc.png");
    const QString cached = QDir(cacheDir()).filePath("06-abc.png");

    QCOMPARE(ImageShowLabel().getPath(address), QString());

    ImageShowLabel first;
    Recorder record(first);
    first.setBackgroundImage(address);
    QCOMPARE(record.events, (QStringList{"start", "shown"}));
    QVERIFY(first.styleSheet().contains(":/res/moren.png"));
    QTRY_COMPARE(record.events, (QStringList{"start", "shown", "shown", "size 60x40"}));
    QCOMPARE(readFile(cached), png);
    QVERIFY2(first.styleSheet().endsWith("border-image:url(" + cached + ");border-radius:0px;"),
             qPrintable(first.styleSheet()));
    QCOMPARE(first.imageRatio, 40.0 / 60.0);
    QCOMPARE(server.requestsTo("files/pics/2019/06/abc.png").size(), 1);

    // Another label, and an address with stray spaces, find the cached file.
    for (const QString &again : {address, url("files/pics/2019/ 06/abc .png")}) {
        ImageShowLabel second;
        Recorder secondRecord(second);
        second.setBackgroundImage(again);
        QCOMPARE(secondRecord.events, (QStringList{"start", "size 60x40", "shown"}));
        QVERIFY(second.styleSheet().contains(cached));
        QCOMPARE(second.getPath(again), cached);
    }
    QCOMPARE(server.requestCount(), 1);
}

void TestImageShowLabel::downloadPicStoresWithoutShowing()
{
    const QByteArray png = encoded(plain(Qt::blue));
    writeFile(served.filePath("pics/2019/06/abc.png"), png);
    server.script("top.png", Reply::raw(200, png, "image/png"));

    ImageShowLabel label;
    Recorder record(label);
    // No scheme: the server root's "http://" is put in front.
    label.downloadPic(QStringLiteral("127.0.0.1:%1/files/pics/2019/06/abc.png").arg(server.port()));
    QTRY_COMPARE(record.events, (QStringList{"stored", "finish"}));
    QCOMPARE(record.storedPath, QDir(cacheDir()).filePath("06-abc.png"));
    QCOMPARE(readFile(record.storedPath), png);
    QCOMPARE(label.styleSheet(), QString());
    QCOMPARE(server.requestsTo("files/pics/2019/06/abc.png").size(), 1);

    // A picture directly under the host is named after the host.
    record.events.clear();
    label.downloadPic(url("top.png"));
    QTRY_COMPARE(record.events, (QStringList{"stored", "finish"}));
    const QString topName = QStringLiteral("127.0.0.1_%1-top.png").arg(server.port());
    QCOMPARE(record.storedPath, QDir(cacheDir()).filePath(topName));

    // Cached: answered at once, without a request.
    record.events.clear();
    label.downloadPic(url("top.png"));
    QCOMPARE(record.events, (QStringList{"stored", "finish"}));
    QCOMPARE(server.requestsTo("top.png").size(), 1);

    // A name of the caller's replaces the derived one.
    record.events.clear();
    label.downloadPic(url("top.png"), "logo.png");
    QTRY_COMPARE(record.events, (QStringList{"stored", "finish"}));
    QCOMPARE(record.storedPath, QDir(cacheDir()).filePath("logo.png"));

    record.events.clear();
    label.downloadPic(QString());
    QCOMPARE(record.events, (QStringList{"finish"}));
}

void TestImageShowLabel::cacheFolderKinds_data()
{
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<int>("folder");   // index into the folders of the test
    QTest::newRow("picture cache by default") << QList<int>{} << 0;
    QTest::newRow("picture cache") << QList<int>{1, 0} << 0;
    QTest::newRow("temporary cache") << QList<int>{1} << 1;
    QTest::newRow("photo folder") << QList<int>{2} << 2;
    QTest::newRow("data folder") << QList<int>{3} << 3;
    QTest::newRow("unknown kind keeps the folder") << QList<int>{2, 9} << 2;
}

void TestImageShowLabel::cacheFolderKinds()
{
    QFETCH(QList<int>, kinds);
    QFETCH(int, folder);
    const QStringList folders{AppPaths::cacheImgDir(), AppPaths::cacheTemporaryDir(), AppPaths::photoDir(),
                              AppPaths::dataDir()};
    for (const QString &path : folders)
        QVERIFY(path.startsWith(root->path()));
    const QString name = QStringLiteral("127.0.0.1_%1-k.png").arg(server.port());
    const QString expected = QDir(folders.at(folder)).filePath(name);
    QCOMPARE(cacheCopy(url("k.png"), encoded(plain(Qt::red)), QString(), folders.at(folder)), expected);

    ImageShowLabel label;
    for (int kind : kinds)
        label.cachePath(kind, true);
    QCOMPARE(label.cacheFolderPath(), folders.at(folder));
    Recorder record(label);
    label.downloadPic(url("k.png"));
    QCOMPARE(record.events, (QStringList{"stored", "finish"}));
    QCOMPARE(record.storedPath, expected);
    QCOMPARE(label.getPath(url("k.png")), expected);

    // Without the cache flag the picture is fetched again; an unknown kind
    // still sets the flag.
    label.cachePath(-1, false);
    QCOMPARE(label.cacheFolderPath(), folders.at(folder));
    record.events.clear();
    label.downloadPic(url("k.png"));
    QTRY_COMPARE(record.events, (QStringList{"finish"}));
    QCOMPARE(server.requestsTo("k.png").size(), 1);
    QCOMPARE(colourOfFile(expected), QColor(Qt::red));   // the failed fetch left it alone
}

void TestImageShowLabel::failedDownloadsLeaveNoFile_data()
{
    const QByteArray png = encoded(plain(Qt::red));
    QTest::addColumn<Reply>("reply");
    QTest::newRow("not found") << Reply::raw(404, "no such picture");
    QTest::newRow("server error") << Reply::raw(500, png, "image/png");
    Reply cut = Reply::raw(200, png, "image/png");
    cut.truncate = true;
    QTest::newRow("cut short") << cut;
    Reply silent;
    silent.noAnswer = true;
    QTest::newRow("silent server") << silent;
    QTest::newRow("moved to another server")
        << Reply::raw(302, "moved").withHeader("Location", "http://127.0.0.2:1/pics/x.png");
    QTest::newRow("empty body") << Reply::raw(200, QByteArray(), "image/png");
    QTest::newRow("over the picture bound")
        << Reply::raw(200, png + QByteArray(int(PictureBounds::maxPictureBytes), '\0'), "image/png");
}

void TestImageShowLabel::failedDownloadsLeaveNoFile()
{
    QFETCH(Reply, reply);
    requestTransferTimeoutMs = 400;
    server.script("pics/x.png", reply);

    ImageShowLabel label;
    Recorder record(label);
    label.downloadPic(url("pics/x.png"));
    QTRY_COMPARE(record.events, (QStringList{"finish"}));

    label.setBackgroundImage(url("pics/x.png"));
    // A second download sent after it ends after it, too.
    label.downloadPic(url("pics/x.png"));
    QTRY_COMPARE(record.events.count("finish"), 2);
    // The stand-in logs a cut-short request once it has closed the
    // connection, which may come after the client has given up; Qt's network
    // layer may send a request again on a connection the server dropped, and
    // the shown picture may ride on a download already under way: at least
    // the two downloads reached it.
    QTRY_VERIFY(server.requestsTo("pics/x.png").size() >= 2);
    QVERIFY(pictureWorkDone());
    // The placeholder stays; nothing is shown or stored after the failure.
    QCOMPARE(record.events, (QStringList{"finish", "start", "shown", "finish"}));
    QVERIFY(label.styleSheet().endsWith("border-image:url(:/res/moren.png);border-radius:0px;"));
    QCOMPARE(filesUnder(root->path()), QStringList());
}

void TestImageShowLabel::redirectOnTheSameServerIsFollowed()
{
    const QByteArray png = encoded(plain(Qt::blue));
    writeFile(served.filePath("pics/real.png"), png);
    server.script("pics/moved.png", Reply::raw(302, "moved").withHeader("Location", "/files/pics/real.png"));
    // A second hop is not followed.
    server.script("pics/twice.png", Reply::raw(302, "moved").withHeader("Location", "/pics/moved.png"));

    ImageShowLabel label;
    Recorder record(label);
    label.downloadPic(url("pics/moved.png"));
    QTRY_COMPARE(record.events, (QStringList{"stored", "finish"}));
    QCOMPARE(record.storedPath, QDir(cacheDir()).filePath("pics-moved.png"));
    QCOMPARE(readFile(record.storedPath), png);

    record.events.clear();
    label.downloadPic(url("pics/twice.png"));
    QTRY_COMPARE(record.events, (QStringList{"finish"}));
    QCOMPARE(server.requestsTo("files/pics/real.png").size(), 1);
}

void TestImageShowLabel::hostileAddressesStayInTheCache_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("dot-dot segments") << "a/../../victim.png";
    QTest::newRow("encoded dot-dot") << "p/..%2F..%2Fvictim.png";
    QTest::newRow("backslashes") << "p\\..\\..\\victim.png";
    QTest::newRow("query string") << "p/a.png?x=/../../victim.png";
    QTest::newRow("query of dots") << "p/a.png?x=/..";
    QTest::newRow("trailing slash") << "p/../";
    QTest::newRow("very long") << "p/" + QString(3000, 'a') + ".png";
    QTest::newRow("very long, wide characters") << "p/" + QString(500, QChar(0x623F)) + "/victim.png";
}

void TestImageShowLabel::hostileAddressesStayInTheCache()
{
    QFETCH(QString, path);
    const QByteArray green = encoded(plain(Qt::green));
    server.setFallbackHandler([green](const standin::Request &) { return Reply::raw(200, green, "image/png"); });
    const QByteArray victim = encoded(plain(Qt::blue));
    const QStringList victims{QDir(cacheDir()).filePath("victim.png"), AppPaths::dataDir() + "/cache/victim.png",
                              AppPaths::dataDir() + "/victim.png", root->path() + "/victim.png"};
    for (const QString &file : victims)
        writeFile(file, victim);
    const QStringList before = filesUnder(root->path());

    ImageShowLabel label;
    Recorder record(label);
    label.downloadPic(url(path));
    QTRY_COMPARE(record.events.value(record.events.size() - 1), QString("finish"));
    // The label finds what downloadPic stored.
    label.setBackgroundImage(url(path));
    QCOMPARE(record.events.count("shown"), 1);
    QCOMPARE(server.requestCount(), 1);

    for (const QString &file : victims)
        QCOMPARE(readFile(file), victim);
    QStringList added = filesUnder(root->path());
    for (const QString &file : before)
        added.removeOne(file);
    QVERIFY(!added.isEmpty());
    const QString cacheRelative = QDir(root->path()).relativeFilePath(cacheDir());
    for (const QString &file : added) {
        // The record of where the picture came from stays in the cache too.
        if (QFileInfo(file).path() == cacheRelative + "/.addresses")
            continue;
        QCOMPARE(QFileInfo(file).path(), cacheRelative);
        QVERIFY(QFileInfo(file).fileName().toUtf8().size() <= 200);
        QCOMPARE(readFile(root->path() + "/" + file), green);
    }
    QCOMPARE(QFileInfo(record.storedPath).absolutePath(), QFileInfo(cacheDir()).absoluteFilePath());
}

void TestImageShowLabel::longAddressesKeepTheirOwnFiles()
{
    const QByteArray red = encoded(plain(Qt::red));
    const QByteArray blue = encoded(plain(Qt::blue));
    server.setFallbackHandler([red, blue](const standin::Request &request) {
        return Reply::raw(200, request.path.endsWith("1.png") ? red : blue, "image/png");
    });
    const QString stem = "p/" + QString(400, 'a');

    ImageShowLabel label;
    Recorder record(label);
    label.downloadPic(url(stem + "1.png"));
    QTRY_COMPARE(record.events, (QStringList{"stored", "finish"}));
    const QString first = record.storedPath;
    label.downloadPic(url(stem + "2.png"));
    QTRY_COMPARE(record.events, (QStringList{"stored", "finish", "stored", "finish"}));
    const QString second = record.storedPath;

    QVERIFY(first != second);
    QVERIFY(first.endsWith(".png"));
    QCOMPARE(colourOfFile(first), QColor(Qt::red));
    QCOMPARE(colourOfFile(second), QColor(Qt::blue));
    QCOMPARE(label.getPath(url(stem + "1.png")), first);
}

// Two listings' photos under the same last folder and file name: each
// address shows its own picture, the first under the usual name, the second
// under one of its own; a file kept without the record of its address (as
// before records were kept) is shown for neither.
void TestImageShowLabel::twoAddressesOfOneNameKeepTwoPictures()
{
    const QString first = url("pics/house/1201/06/front.png");
    const QString second = url("pics/house/3377/06/front.png");
    server.script("pics/house/1201/06/front.png", Reply::raw(200, encoded(plain(Qt::red)), "image/png"));
    server.script("pics/house/3377/06/front.png", Reply::raw(200, encoded(plain(Qt::blue)), "image/png"));
    writeFile(QDir(cacheDir()).filePath("06-front.png"), encoded(plain(Qt::green)));

    for (int round = 0; round < 2; ++round) {
        ImageShowLabel one;
        one.resize(30, 30);
        one.setBackgroundImage(first);
        QTRY_VERIFY(isRed(snapshot(one).pixelColor(15, 15)));
        ImageShowLabel other;
        other.resize(30, 30);
        other.setBackgroundImage(second);
        QTRY_VERIFY(isBlue(snapshot(other).pixelColor(15, 15)));
        // Asked once each; the second round comes from the cache.
        QCOMPARE(server.requestsTo("pics/house/1201/06/front.png").size(), 1);
        QCOMPARE(server.requestsTo("pics/house/3377/06/front.png").size(), 1);
    }
    ImageShowLabel lookup;
    QCOMPARE(lookup.getPath(first), QDir(cacheDir()).filePath("06-front.png"));
    const QString own = lookup.getPath(second);
    QVERIFY(own.startsWith(QDir(cacheDir()).filePath("06-front-")));
    QVERIFY(own.endsWith(".png"));
    QCOMPARE(colourOfFile(own), QColor(Qt::blue));

    // A picture stored without being shown keeps to the same files.
    Recorder record(lookup);
    lookup.downloadPic(second);
    QCOMPARE(record.storedPath, own);
    lookup.downloadPic(first);
    QCOMPARE(record.storedPath, QDir(cacheDir()).filePath("06-front.png"));
}

// A page changed what an address shows: every label showing it, and every
// later one, shows the server's new picture; before that, the fresh copy is
// used without asking.
void TestImageShowLabel::pictureChangedAtTheServerIsShownChanged()
{
    const QString address = url("pics/coupon.png");
    server.script("pics/coupon.png", Reply::raw(200, encoded(plain(Qt::red)), "image/png"));
    ImageShowLabel shown;
    shown.resize(30, 30);
    shown.setBackgroundImage(address);
    QTRY_VERIFY(isRed(snapshot(shown).pixelColor(15, 15)));
    server.script("pics/coupon.png", Reply::raw(200, encoded(plain(Qt::blue)), "image/png"));
    ImageShowLabel painted;
    painted.resize(30, 30);
    painted.setBackgroundImage(address, false, 15);
    QVERIFY(isRed(snapshot(painted).pixelColor(15, 15)));
    QCOMPARE(server.requestsTo("pics/coupon.png").size(), 1);

    PictureCache::changedAtServer(address);
    QTRY_VERIFY(isBlue(snapshot(shown).pixelColor(15, 15)));
    QTRY_VERIFY(isBlue(snapshot(painted).pixelColor(15, 15)));
    QTRY_VERIFY(pictureWorkDone());
    ImageShowLabel later;
    later.resize(30, 30);
    later.setBackgroundImage(address);
    QVERIFY(isBlue(snapshot(later).pixelColor(15, 15)));
    QCOMPARE(colourOfFile(later.getPath(address)), QColor(Qt::blue));
    // Each label that showed it asked once; the later one took the new copy.
    QCOMPARE(server.requestsTo("pics/coupon.png").size(), 3);
}

void TestImageShowLabel::staleCopyIsAskedAgain_data()
{
    QTest::addColumn<QByteArray>("header");   // "Name: value" of the first answer, or empty
    QTest::addColumn<int>("laterSecs");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("changed");        // asked: the server sends blue, else "not modified"
    QTest::newRow("within the day") << QByteArray() << 3600 << false << false;
    QTest::newRow("a day later, changed") << QByteArray() << int(PictureCache::usualMaxAge) + 1 << true << true;
    QTest::newRow("a day later, not modified")
        << QByteArray("ETag: \"v1\"") << int(PictureCache::usualMaxAge) + 1 << true << false;
    QTest::newRow("the server's minute, changed")
        << QByteArray("Cache-Control: public, max-age=60") << 61 << true << true;
    QTest::newRow("within the server's minute") << QByteArray("Cache-Control: max-age=60") << 30 << false << false;
    QTest::newRow("never kept without asking") << QByteArray("Cache-Control: no-cache") << 0 << true << true;
    QTest::newRow("longer than a day is a day")
        << QByteArray("Cache-Control: max-age=999999999") << int(PictureCache::usualMaxAge) + 1 << true << true;
}

void TestImageShowLabel::staleCopyIsAskedAgain()
{
    QFETCH(QByteArray, header);
    QFETCH(int, laterSecs);
    QFETCH(bool, asked);
    QFETCH(bool, changed);
    const QDateTime start = QDateTime::currentDateTimeUtc();
    int offset = 0;
    PictureCache::setClock([&start, &offset] { return start.addSecs(offset); });
    const QString address = url("pics/logo.png");
    Reply first = Reply::raw(200, encoded(plain(Qt::red)), "image/png");
    if (!header.isEmpty())
        first.withHeader(header.left(header.indexOf(':')).trimmed(), header.mid(header.indexOf(':') + 1).trimmed());
    server.script("pics/logo.png", first);
    {
        ImageShowLabel label;
        label.resize(30, 30);
        label.setBackgroundImage(address);
        QTRY_VERIFY(isRed(snapshot(label).pixelColor(15, 15)));
    }
    server.script("pics/logo.png", changed ? Reply::raw(200, encoded(plain(Qt::blue)), "image/png")
                                           : Reply::raw(304, QByteArray()));
    offset = laterSecs;

    // The copy is shown at once; a stale one is asked for again.
    ImageShowLabel label;
    label.resize(30, 30);
    label.setBackgroundImage(address);
    QVERIFY(isRed(snapshot(label).pixelColor(15, 15)));
    if (!asked) {
        QCOMPARE(server.requestsTo("pics/logo.png").size(), 1);
        return;
    }
    QTRY_COMPARE(server.requestsTo("pics/logo.png").size(), 2);
    const standin::Request again = server.requestsTo("pics/logo.png").last();
    if (header.startsWith("ETag"))
        QCOMPARE(again.header("If-None-Match"), QByteArray("\"v1\""));
    if (changed) {
        QTRY_VERIFY(isBlue(snapshot(label).pixelColor(15, 15)));
        return;
    }
    QTRY_VERIFY(pictureWorkDone());
    QVERIFY(isRed(snapshot(label).pixelColor(15, 15)));
    // Confirmed: fresh for another day.
    offset += 3600;
    ImageShowLabel next;
    next.resize(30, 30);
    next.setBackgroundImage(address);
    QVERIFY(isRed(snapshot(next).pixelColor(15, 15)));
    QCOMPARE(server.requestsTo("pics/logo.png").size(), 2);
}

void TestImageShowLabel::suffixFix_data()
{
    // Files in the cache before the lookup: garbage or a picture.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("garbage");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("picture stays") << "pics/x.png" << QStringList{} << QStringList{"pics-x.png"} << "pics-x.png"
                                   << QStringList{"pics-x.png"};
    QTest::newRow("png becomes jpg") << "pics/x.png" << QStringList{"pics-x.png"} << QStringList{} << "pics-x.jpg"
                                     << QStringList{"pics-x.jpg"};
    QTest::newRow("jpg becomes png") << "pics/x.jpg" << QStringList{"pics-x.jpg"} << QStringList{} << "pics-x.png"
                                     << QStringList{"pics-x.png"};
    // The jpg is the copy of another address: never shown for this one.
    QTest::newRow("existing jpg is not replaced")
        << "pics/x.png" << QStringList{"pics-x.png"} << QStringList{"pics-x.jpg"} << "pics-x.png"
        << QStringList{"pics-x.jpg", "pics-x.png"};
    QTest::newRow("other suffix untouched") << "pics/x.gif" << QStringList{"pics-x.gif"} << QStringList{}
                                            << "pics-x.gif" << QStringList{"pics-x.gif"};
    QTest::newRow("name without suffix") << "pics/x" << QStringList{"pics-x"} << QStringList{} << "pics-x"
                                         << QStringList{"pics-x"};
    QTest::newRow("not cached") << "pics/x.png" << QStringList{} << QStringList{} << "" << QStringList{};
}

void TestImageShowLabel::suffixFix()
{
    QFETCH(QString, path);
    QFETCH(QStringList, garbage);
    QFETCH(QStringList, pictures);
    QFETCH(QString, found);
    QFETCH(QStringList, after);
    const QDir cache(cacheDir());
    QDir().mkpath(cache.path());
    const QByteArray notAPicture = "<html>not a picture</html>";
    const QByteArray picture = encoded(plain(Qt::red));
    // Each file is the copy of the address its name is made from.
    const auto addressOf = [this](const QString &name) { return url(QString(name).replace("pics-", "pics/")); };
    for (const QString &name : garbage)
        QVERIFY(!cacheCopy(addressOf(name), notAPicture, name).isEmpty());
    for (const QString &name : pictures)
        QVERIFY(!cacheCopy(addressOf(name), picture, name).isEmpty());

    ImageShowLabel label;
    QCOMPARE(label.getPath(url(path)), found.isEmpty() ? QString() : cache.filePath(found));
    QCOMPARE(cache.entryList(QDir::Files, QDir::Name), after);
    for (const QString &name : pictures)
        QCOMPARE(readFile(cache.filePath(name)), picture);
    if (!found.isEmpty() && !pictures.contains(found))
        QCOMPARE(readFile(cache.filePath(found)), notAPicture);

    // The label shows the file the lookup settles on, while the address's
    // own cache file is there.
    const QString ownName = QString(path).replace('/', '-');
    if (after.contains(ownName)) {
        label.setBackgroundImage(url(path));
        QVERIFY(label.styleSheet().contains(cache.filePath(found)));
    }
    QCOMPARE(server.requestCount(), 0);
}

// A label looking for a picture in the cache while a download stores it:
// the look finds nothing, the download's file is there whole a moment
// later, and the look must not take that picture for garbage and move it
// to the other suffix (the login's activity picture then showed the
// built-in background: its address no longer found the file). Each round
// stores a new picture on a worker while the lookup asks again and again.
void TestImageShowLabel::lookupWhileADownloadStoresMovesNothing()
{
    const QDir cache(cacheDir());
    QDir().mkpath(cache.path());
    const QByteArray picture = encoded(plain(Qt::red));
    constexpr int rounds = 300;
    std::atomic_int asking{-1};
    const QString root = url(QString());
    std::unique_ptr<QThread> writer(QThread::create([&] {
        for (int round = 0; round < rounds; ++round) {
            while (asking.load() != round)
                QThread::yieldCurrentThread();
            // Stored as the cache stores a download: whole, at once.
            PictureCache(cache.path()).store(root + QStringLiteral("race/%1.png").arg(round),
                                             cache.filePath(QStringLiteral("race-%1.png").arg(round)), picture,
                                             PictureCache::Said());
        }
    }));
    writer->start();
    ImageShowLabel label;
    QStringList moved;
    for (int round = 0; round < rounds; ++round) {
        const QString address = url(QStringLiteral("race/%1.png").arg(round));
        const QString own = cache.filePath(QStringLiteral("race-%1.png").arg(round));
        asking.store(round);
        QString found;
        QElapsedTimer waited;
        waited.start();
        while (found.isEmpty() && waited.elapsed() < kTestWaitMs)
            found = label.getPath(address);
        if (found != own)
            moved << found;
    }
    QVERIFY(writer->wait(kTestWaitMs));
    QVERIFY2(moved.isEmpty(), qPrintable(QStringLiteral("%1 of %2 moved: %3").arg(moved.size()).arg(rounds).arg(moved.value(0))));
}

void TestImageShowLabel::suffixFixOfAHostileNameStaysInside()
{
    server.script("pics/broken.png", Reply::raw(200, "<html>not a picture</html>", "image/png"));
    writeFile(AppPaths::dataDir() + "/cache/outside.jpg", "keep");

    ImageShowLabel label;
    Recorder record(label);
    label.downloadPic(url("pics/broken.png"), "../outside.png");
    QTRY_COMPARE(record.events, (QStringList{"stored", "finish"}));
    QCOMPARE(QFileInfo(record.storedPath).absolutePath(), QFileInfo(cacheDir()).absoluteFilePath());
    QVERIFY(record.storedPath.endsWith(".jpg"));
    QCOMPARE(readFile(record.storedPath), QByteArray("<html>not a picture</html>"));
    QCOMPARE(readFile(AppPaths::dataDir() + "/cache/outside.jpg"), QByteArray("keep"));
    QCOMPARE(QDir(cacheDir()).entryList(QDir::Files), QStringList{QFileInfo(record.storedPath).fileName()});
}

void TestImageShowLabel::compression_data()
{
    QTest::addColumn<bool>("cachedBefore");
    QTest::addColumn<bool>("needzip");
    QTest::addColumn<int>("radius");
    QTest::addColumn<bool>("large");
    QTest::addColumn<bool>("compressed");
    QTest::newRow("download, no compression asked") << false << false << 0 << true << false;
    QTest::newRow("large download") << false << true << 0 << true << true;
    QTest::newRow("small download") << false << true << 0 << false << false;
    QTest::newRow("large cached picture") << true << true << 0 << true << true;
    QTest::newRow("small cached picture") << true << true << 0 << false << false;
    QTest::newRow("cached picture with a radius") << true << true << 30 << true << false;
}

void TestImageShowLabel::compression()
{
    QFETCH(bool, cachedBefore);
    QFETCH(bool, needzip);
    QFETCH(int, radius);
    QFETCH(bool, large);
    QFETCH(bool, compressed);
    const qint64 limit = 60000;
    // The small picture is small in bytes and as decoded pixels.
    const QByteArray png = large ? noisyPng(300) : encoded(plain(Qt::red, QSize(50, 50)));
    QVERIFY(large ? png.size() > 3 * limit : png.size() < limit);
    const QString cached = QDir(cacheDir()).filePath("pics-photo.png");
    if (cachedBefore)
        QCOMPARE(cacheCopy(url("pics/photo.png"), png), cached);
    else
        server.script("pics/photo.png", Reply::raw(200, png, "image/png"));

    ImageShowLabel label;
    label.resize(60, 60);
    label.setCompressLimit(limit);
    Recorder record(label);
    label.setBackgroundImage(url("pics/photo.png"), needzip, radius);
    const QString side = large ? "300" : "50";
    if (radius != 0) {
        // Painted at once from the cache, without reading the size.
        snapshot(label);
        QCOMPARE(record.events, (QStringList{"start", "shown"}));
    } else {
        // The placeholder stands in while a picture is compressed.
        QCOMPARE(label.styleSheet().contains(":/res/moren.png"), compressed || !cachedBefore);
        QTRY_VERIFY2(label.styleSheet().endsWith("border-image:url(" + cached + ");border-radius:0px;"),
                     qPrintable(label.styleSheet()));
        QVERIFY(record.events.contains("size " + side + "x" + side));
        QCOMPARE(record.events.last(), QString(cachedBefore ? "shown" : "size " + side + "x" + side));
    }

    const QByteArray stored = readFile(cached);
    if (compressed) {
        QVERIFY(stored.startsWith("\xFF\xD8\xFF"));   // JPEG
        QVERIFY(stored.size() < limit);
        QCOMPARE(QImage::fromData(stored).size(), QSize(300, 300));
    } else {
        QCOMPARE(stored, png);
    }
    QCOMPARE(server.requestCount(), cachedBefore ? 0 : 1);
}

void TestImageShowLabel::circleCut_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QPoint>("outside");
    QTest::newRow("circle on a square label") << QSize(60, 60) << QPoint(30, 3) << QPoint(4, 4);
    QTest::newRow("ellipse on a wide label") << QSize(120, 60) << QPoint(6, 30) << QPoint(12, 6);
}

void TestImageShowLabel::circleCut()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    server.script("pics/round.png", Reply::raw(200, encoded(plain(Qt::red)), "image/png"));

    for (int pass = 0; pass < 2; ++pass) {   // downloaded, then from the cache
        ImageShowLabel label;
        label.resize(size);
        Recorder record(label);
        label.setBackgroundImage(url("pics/round.png"), false, 30);
        QTRY_VERIFY(isRed(snapshot(label).pixelColor(size.width() / 2, size.height() / 2)));
        const QImage image = snapshot(label);
        QVERIFY(isRed(image.pixelColor(inside)));
        QVERIFY(!isRed(image.pixelColor(outside)));
        QVERIFY(!isRed(image.pixelColor(0, 0)));
        QVERIFY(record.events.endsWith("shown"));
    }
    QCOMPARE(server.requestCount(), 1);
}

void TestImageShowLabel::paintedThenStyleSheetPicture()
{
    server.script("pics/round.png", Reply::raw(200, encoded(plain(Qt::red)), "image/png"));
    const QString blue = root->path() + "/blue.png";
    QVERIFY(plain(Qt::blue).save(blue));

    ImageShowLabel label;
    label.resize(60, 60);
    label.setBackgroundImage(url("pics/round.png"), false, 30);
    QTRY_VERIFY(isRed(snapshot(label).pixelColor(30, 30)));
    label.setBackgroundImage(blue);
    const QImage image = snapshot(label);
    QVERIFY(isBlue(image.pixelColor(30, 30)));
    QVERIFY(isBlue(image.pixelColor(1, 1)));
}

void TestImageShowLabel::scaledMode_data()
{
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("label's own size") << QSize(0, 0) << "picture.png" << QSize(50, 40);
    QTest::newRow("given size") << QSize(135, 95) << "picture.png" << QSize(135, 95);
    QTest::newRow("one size missing") << QSize(135, 0) << "picture.png" << QSize(50, 40);
    QTest::newRow("unreadable file") << QSize(135, 95) << "missing.png" << QSize();
}

void TestImageShowLabel::scaledMode()
{
    QFETCH(QSize, requested);
    QFETCH(QString, file);
    QFETCH(QSize, expected);
    QVERIFY(plain(Qt::red, QSize(300, 100)).save(root->path() + "/picture.png"));

    ImageShowLabel label;
    label.resize(50, 40);
    label.setScaledSize(requested.width(), requested.height());
    Recorder record(label);
    label.setBackgroundImage(root->path() + "/" + file);
    QCOMPARE(record.events.count("shown"), 0);
    QCOMPARE(label.styleSheet(), QString("border-image:url(:/res/moren.png);"));
    QTRY_COMPARE(record.events.count("shown"), 1);
    QCOMPARE(label.styleSheet(), QString("border-image:null;"));
    QVERIFY(label.hasScaledContents());
    const QPixmap pixmap = label.pixmap(Qt::ReturnByValue);
    QCOMPARE(pixmap.isNull() ? QSize() : pixmap.size(), expected);
}

void TestImageShowLabel::overlayComposesPhotoUnderFrame()
{
    QImage frame(40, 40, QImage::Format_ARGB32);
    frame.fill(Qt::black);
    for (int y = 8; y < 32; ++y)
        for (int x = 8; x < 32; ++x)
            frame.setPixel(x, y, qRgba(0, 0, 0, 0));
    const QString framePath = root->path() + "/frame.png";
    QVERIFY(frame.save(framePath));
    const QString photo = root->path() + "/photo.png";
    QVERIFY(plain(Qt::red, QSize(80, 80)).save(photo));

    ImageShowLabel label;
    label.resize(40, 40);
    label.setOverlayImage(framePath);
    QSignalSpy shown(&label, &ImageShowLabel::photoLoadFinish);
    label.setBackgroundImage(photo);
    const QImage image = snapshot(label);
    QVERIFY(isRed(image.pixelColor(20, 20)));
    QCOMPARE(image.pixelColor(3, 3), QColor(Qt::black));
    QCOMPARE(shown.count(), 1);   // from the paint
}

void TestImageShowLabel::latestRequestIsShown()
{
    server.script("pics/slow.png", Reply::raw(200, encoded(plain(Qt::red)), "image/png").withDelay(400));
    server.script("pics/fast.png", Reply::raw(200, encoded(plain(Qt::blue)), "image/png"));
    const QString slow = QDir(cacheDir()).filePath("pics-slow.png");
    const QString fast = QDir(cacheDir()).filePath("pics-fast.png");

    ImageShowLabel label;
    label.resize(40, 40);
    label.setBackgroundImage(url("pics/slow.png"));
    label.setBackgroundImage(url("pics/fast.png"));
    QTRY_VERIFY(label.styleSheet().contains(fast));
    // Both pictures end up in the cache; the slow one, though it arrives
    // last, does not replace the one asked for last.
    QTRY_VERIFY(QFileInfo::exists(slow));
    QCoreApplication::processEvents();
    QVERIFY(!label.styleSheet().contains(slow));
    QCOMPARE(label.geturl(), url("pics/fast.png"));
    QVERIFY(isBlue(snapshot(label).pixelColor(20, 20)));
}

void TestImageShowLabel::closedLabelIgnoresLateResults()
{
    const QByteArray png = encoded(plain(Qt::red));
    server.script("pics/late.png", Reply::raw(200, png, "image/png").withDelay(200));
    server.script("pics/sentinel.png", Reply::raw(200, png, "image/png").withDelay(300));
    const QByteArray large = noisyPng(400);
    QVERIFY(!cacheCopy(url("pics/large.png"), large).isEmpty());

    auto *closing = new ImageShowLabel;
    QSignalSpy shown(closing, &ImageShowLabel::photoLoadFinish);
    closing->setBackgroundImage(url("pics/late.png"));
    QTRY_COMPARE(server.requestsTo("pics/late.png").size(), 1);
    closing->setCompressLimit(10000);
    closing->setBackgroundImage(url("pics/large.png"), true);
    QCOMPARE(shown.count(), 2);   // two placeholders
    delete closing;

    // A label that stays, asked later for a slower picture.
    ImageShowLabel staying;
    staying.setBackgroundImage(url("pics/sentinel.png"));
    QTRY_VERIFY(QFileInfo::exists(QDir(cacheDir()).filePath("pics-sentinel.png")));
    QVERIFY(!QFileInfo::exists(QDir(cacheDir()).filePath("pics-late.png")));
    QCOMPARE(shown.count(), 2);
}

void TestImageShowLabel::stoppedCompressionReportsNothing_data()
{
    QTest::addColumn<bool>("closeLabel");
    QTest::newRow("label closed mid-way") << true;
    QTest::newRow("every compression stopped") << false;
}

void TestImageShowLabel::stoppedCompressionReportsNothing()
{
    QFETCH(bool, closeLabel);
    const QByteArray png = noisyPng(1600);
    QCOMPARE(cacheCopy(QString::fromLatin1(kSlowPictureAddress), png), slowPictureCache());

    auto *label = new ImageShowLabel;
    QPointer<ImageShowLabel> watched(label);
    Recorder record(*label);
    label->setCompressLimit(1000);
    label->setBackgroundImage(QString::fromLatin1(kSlowPictureAddress), true);
    QCOMPARE(ImageShowLabel::runningCompressions(), 1);
    const QStringList placeholder = record.events;
    QVERIFY(label->styleSheet().contains(":/res/moren.png"));

    // Squeezing this picture to the end takes several large encodes; a stop
    // lets at most the one under way finish.
    const int workAtStop = PictureBounds::largeWork();
    if (closeLabel) {
        delete label;
        QTRY_COMPARE_WITH_TIMEOUT(ImageShowLabel::runningCompressions(), 0, 30000);
    } else {
        ImageShowLabel::stopAllCompressions();
        QCOMPARE(ImageShowLabel::runningCompressions(), 0);
    }
    // Stopped between two steps, not squeezed to the end.
    QVERIFY2(PictureBounds::largeWork() - workAtStop <= 1,
             qPrintable(QString::number(PictureBounds::largeWork() - workAtStop)));
    QVERIFY(pictureWorkDone());
    QCOMPARE(record.events, placeholder);
    if (watched)
        QVERIFY(label->styleSheet().contains(":/res/moren.png"));
    // The cache keeps a whole picture: the original or a finished copy.
    const QByteArray stored = readFile(slowPictureCache());
    QVERIFY(stored == png || !QImage::fromData(stored).isNull());
    delete watched.data();
}

void TestImageShowLabel::programEndsWhileACompressionRuns()
{
    QProcess program;
    program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--end-mid-compression")});
    QVERIFY(program.waitForFinished(60000));
    const QByteArray errors = program.readAllStandardError();
    const QByteArray output = program.readAllStandardOutput();
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == 0, output + errors);
    QVERIFY2(!errors.contains("QThread"), errors);
}

void TestImageShowLabel::mouseSignals()
{
    ImageShowLabel label;
    label.resize(40, 40);
    QSignalSpy clicks(&label, &ImageShowLabel::clickLabel);
    QSignalSpy doubles(&label, &ImageShowLabel::doubleClick);
    QTest::mousePress(&label, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    QTest::mouseDClick(&label, Qt::LeftButton);
    QCOMPARE(doubles.count(), 1);
}

void TestImageShowLabel::pictureBombIsRefused()
{
    writeFile(served.filePath("pics/normal.png"), encoded(plain(Qt::red, QSize(1000, 750))));
    writeFile(served.filePath("pics/bomb.png"), testfiles::pictureBomb(20000));

    ImageShowLabel label;
    label.resize(200, 150);
    label.show();
    label.setBackgroundImage(url("files/pics/normal.png"));
    QTRY_VERIFY(isRed(snapshot(label).pixelColor(100, 75)));
    const qint64 normalKb = memoryKb("VmRSS");
    resetPeakMemory();

    StallWatch stalls;
    const int mainThreadWork = PictureBounds::largeWorkOnMainThread();
    label.setBackgroundImage(url("files/pics/bomb.png"));
    const QString cached = QDir(cacheDir()).filePath("pics-bomb.png");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(cached), 20000);
    // The refusal has been made and shown: the label's work has ended.
    QVERIFY(pictureWorkDone());
    snapshot(label);
    const qint64 extraMb = (memoryKb("VmHWM") - normalKb) / 1024;
    QVERIFY2(extraMb < 100, qPrintable(QString::number(extraMb) + " MB more"));
    // Refused from its header: nothing large was decoded where the window
    // runs, and the window never hung.
    QCOMPARE(PictureBounds::largeWorkOnMainThread(), mainThreadWork);
    QVERIFY2(stalls.longestMs() < 20000, qPrintable(QString::number(stalls.longestMs()) + " ms"));
    QVERIFY2(label.styleSheet().endsWith("border-image:url(:/res/moren.png);border-radius:0px;"),
             qPrintable(label.styleSheet()));
}

void TestImageShowLabel::brokenAndLargePictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("shown");
    const QByteArray jpeg = encoded(plain(Qt::red, QSize(400, 300)), "JPEG");
    QTest::newRow("truncated jpeg") << "cut.jpg" << jpeg.left(jpeg.size() / 2) << true;
    QTest::newRow("text named .jpg") << "text.jpg" << QByteArray("<html>no picture here</html>") << false;
    QTest::newRow("zero bytes") << "empty.jpg" << QByteArray() << false;
    // Wider than a screen: shown through a smaller copy.
    QTest::newRow("large jpeg") << "large.jpg" << encoded(plain(Qt::red, QSize(6000, 4000)), "JPEG") << true;
}

void TestImageShowLabel::brokenAndLargePictures()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shown);
    writeFile(served.filePath("pics/" + name), bytes);

    ImageShowLabel label;
    label.resize(120, 90);
    label.show();
    Recorder record(label);
    label.setBackgroundImage(url("files/pics/" + name));
    QTRY_COMPARE(server.requestsTo("files/pics/" + name).size(), 1);
    if (shown) {
        QTRY_VERIFY(isRed(snapshot(label).pixelColor(60, 10)));
        QVERIFY(!label.styleSheet().contains(":/res/moren.png"));
    } else {
        QVERIFY(pictureWorkDone());
        snapshot(label);
        QVERIFY2(label.styleSheet().endsWith("border-image:url(:/res/moren.png);border-radius:0px;"),
                 qPrintable(label.styleSheet()));
    }
    if (name == "large.jpg") {
        QVERIFY(record.events.contains("size 6000x4000"));
        QCOMPARE(label.imageRatio, 4000.0 / 6000.0);
        // The label never hands the full picture to the style sheet.
        QVERIFY(!label.styleSheet().contains(QDir(cacheDir()).filePath("pics-large.jpg")));
    }
}

void TestImageShowLabel::largePictureIsReadAgainWhenTheLabelGrows()
{
    // A dot of 4 pixels in a large picture: lost at thumbnail size, red once
    // the picture is read at the size of a large label.
    QImage picture(2000, 2000, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 998; y < 1002; ++y)
        for (int x = 998; x < 1002; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    const QString path = root->path() + "/dot.png";
    QVERIFY(picture.save(path));

    ImageShowLabel label;
    label.resize(120, 120);
    label.setBackgroundImage(path);
    // Read on a worker: the placeholder stands in meanwhile.
    QVERIFY(label.styleSheet().contains(":/res/moren.png"));
    QTRY_VERIFY(!label.styleSheet().contains(":/res/moren.png"));
    const QColor small = snapshot(label).pixelColor(60, 60);
    QVERIFY2(small.red() > 200 && small.green() > 200, qPrintable(small.name()));
    label.resize(1000, 1000);
    QTRY_VERIFY(isRed(snapshot(label).pixelColor(500, 500)));
}

// A picture a form asks the user to choose is reached by Tab and pressed by
// Space or Return as a click presses it, once a press; it shows a dotted
// frame while it has the keyboard from Tab, none after a mouse press.
void TestImageShowLabel::pictureToChooseIsPressedByKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("dark");   // a dark photo chosen into it
    QTest::newRow("Space") << int(Qt::Key_Space) << false;
    QTest::newRow("Return") << int(Qt::Key_Return) << false;
    // A filled certificate picture showed no mark: its dark grey dots vanished
    // on a dark photo.
    QTest::newRow("a dark photo") << int(Qt::Key_Space) << true;
}

void TestImageShowLabel::pictureToChooseIsPressedByKeyboard()
{
    QFETCH(int, key);
    QFETCH(bool, dark);
    QWidget window;
    auto *before = new QLineEdit(&window);
    auto *picture = new ImageShowLabel(&window);
    picture->setGeometry(0, 40, 120, 90);
    picture->setPressableByKeyboard();
    window.resize(200, 160);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (dark) {
        QImage photo(120, 90, QImage::Format_RGB32);
        photo.fill(QColor(60, 60, 60));
        for (int y = 30; y < 60; ++y)
            for (int x = 40; x < 80; ++x)
                photo.setPixelColor(x, y, QColor(230, 230, 230));
        const QString file = QDir(served.path()).filePath(QStringLiteral("dark.png"));
        QVERIFY(photo.save(file));
        picture->setBackgroundImage(file, false, 0);
        QTRY_COMPARE(picture->grab().toImage().pixelColor(60, 45), QColor(230, 230, 230));
    }
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(picture->hasFocus());
    QSignalSpy pressed(picture, &ImageShowLabel::clickLabel);
    const QImage framed = picture->grab().toImage();
    QTest::keyClick(picture, Qt::Key(key));
    QCOMPARE(pressed.count(), 1);
    // The repeats of a held key press nothing more.
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(picture, &repeat);
    QCOMPARE(pressed.count(), 1);
    before->setFocus();
    QTRY_VERIFY(before->hasFocus());
    const QImage unframed = picture->grab().toImage();
    QVERIFY2(framed != unframed, "no frame shows the keyboard on the picture");
    QTest::mouseClick(picture, Qt::LeftButton);
    QTRY_VERIFY(picture->hasFocus());
    QCOMPARE(picture->grab().toImage(), unframed);
}

int main(int argc, char **argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--end-mid-compression") == 0)
        return endMidCompression(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestImageShowLabel test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_imageshowlabel.moc"
