/*
 * Checks how photos are shrunk to a byte limit and how batches of them are uploaded, using
 * generated pictures on disk and a StandinServer running inside the test. Compression cases go
 * through runSync(), which calls compressPhoto() directly, or through a PhotoCompression object on
 * its own thread. They then judge the written file by its path, pixel size and first quantisation
 * value. Upload cases script a server reply, pass a photo list to PhotosUploadObject and read the
 * outcome from its signals, failedPositions() and the server's request log. initTestCase() must
 * have started the server and written the grainy source before the cases run, and init() clears
 * the cache folder, scripts and log between them.
 */
#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/PhotoCompression.h"
#include "core/PhotosUploadObject.h"
#include "platform/AppPaths.h"
#include "standin/server/StandinServer.h"

#include <QtTest>

#include <atomic>

using standin::Reply;
using Photo = PhotosUploadObject::PhotosModel;

namespace {

// Smooth colours: small as JPEG whatever the size.
QImage gradient(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        // Format_RGB32 stores one 32-bit QRgb per pixel, which is what makes this cast valid.
        // Another image format would need different pixel access.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb(x * 255 / size.width(), y * 255 / size.height(), 128);
    }
    return image;
}

// Gradient with grain: every quality step gives a clearly smaller JPEG.
QImage grainy(const QSize &size)
{
    QImage image = gradient(size);
    // The fixed seed gives the same grain on each run, so the encoded sizes do not vary from run
    // to run.
    QRandomGenerator random(11);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // bounded(64) yields 0 to 63, so grain runs from -32 to 31. The same amount goes to
            // all three channels, which changes brightness rather than hue.
            const int grain = int(random.bounded(64)) - 32;
            // The clamp matters at the edges: qRgb keeps only the low eight bits of a channel, so
            // 250 + 31 = 281 would wrap round to 25 and turn a bright pixel dark.
            line[x] = qRgb(qBound(0, qRed(line[x]) + grain, 255), qBound(0, qGreen(line[x]) + grain, 255),
                           qBound(0, qBlue(line[x]) + grain, 255));
        }
    }
    return image;
}

// A quality of -1 leaves the choice to Qt's image writer. That gives the tests a reference for
// files the worker saves at default quality.
QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// Creates missing parent folders and truncates an existing file. A failed check marks the running
// test as failed but returns only from this helper, so the caller still carries on. The data is
// flushed when the QFile goes out of scope.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// A file that cannot be opened reads the same as an empty one. Callers notice a missing file
// because the size or picture check that follows fails.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first entry of the first quantisation table: 8 at the writer's default
// quality 75, 16 at 50, 80 at 10, 1 at 100, 13 at 60, 40 at 20.
int firstQuantValue(const QByteArray &jpeg)
{
    // FF DB opens a quantisation table segment. Two length bytes and one byte for precision and
    // table number follow, so with the marker at offset 20 the first entry is at 25. The result is
    // -1 if there is no marker or the data ends too early. The quint8 cast keeps entries above 127
    // from turning negative.
    const int marker = jpeg.indexOf("\xFF\xDB");
    return marker < 0 || marker + 5 >= jpeg.size() ? -1 : quint8(jpeg.at(marker + 5));
}

QStringList cacheEntries()
{
    // Hidden files are listed too, so a leftover partial file with a dot name would show up.
    // Sorting by name lets the result be compared with a fixed list.
    return QDir(AppPaths::cacheTemporaryDir()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

struct WorkerResult
{
    QString address;
    QVariant value;
    double divisor = 0;
};

// The worker on a thread of its own, wired as the pages wire it.
WorkerResult runWorker(const QString &source, const QVariant &value, qint64 limit, const QString &target,
                       double divisor)
{
    WorkerResult result;
    // The worker gets no parent, because moveToThread() refuses an object that has one. It is
    // therefore deleted by hand below.
    auto *worker = new PhotoCompression;
    worker->setTask(source, value, limit, target, divisor);
    QThread thread;
    worker->moveToThread(&thread);
    QObject receiver;
    bool done = false;
    QObject::connect(&thread, &QThread::started, worker, &PhotoCompression::startCompression);
    // The thread object lives in the calling thread, so this quit() is queued there and runs only
    // while qWaitFor() processes events. It is connected before the lambda so that it is delivered
    // first: once done is true, quit() has already been called and the wait() below can return.
    QObject::connect(worker, &PhotoCompression::compression_address, &thread, &QThread::quit);
    // The receiver object makes the lambda run in the calling thread. Without it the lambda would
    // run in the worker's thread and write result and done while this thread reads them.
    QObject::connect(worker, &PhotoCompression::compression_address, &receiver,
                     [&](const QString &address, const QVariant &v) {
                         result.address = address;
                         result.value = v;
                         done = true;
                     });
    thread.start(QThread::InheritPriority);
    if (!QTest::qWaitFor([&] { return done; }, 60000))
        qWarning("worker gave no result");
    // The thread must have ended before the divisor is read and the worker deleted, since until
    // then the worker may still be in use there.
    thread.wait();
    result.divisor = worker->scaleDivisor();
    delete worker;
    return result;
}

// Counterpart of runWorker() with no thread and no event loop. The value field stays an invalid
// QVariant, because compressPhoto() takes no value to hand back.
WorkerResult runSync(const QString &source, qint64 limit, const QString &target, double divisor)
{
    PhotoCompression compression;
    WorkerResult result;
    result.address = compression.compressPhoto(source, limit, target, divisor);
    result.divisor = compression.scaleDivisor();
    return result;
}

} // namespace

// Qt Test runs the private slots as test functions in the order declared here. A slot ending in
// _data supplies the rows for the slot of the same name, and initTestCase() and init() are called
// by the framework rather than counted as tests.
class TestPhotos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void fitsIntoBox_data();
    void fitsIntoBox();
    void qualitySteps_data();
    void qualitySteps();
    void smallFileStaysAsItIs();
    void numberedNamesNeverCollide();
    void concurrentWorkersWriteDistinctFiles();
    void targetPathIsUsedAsGiven();
    void failuresGiveTheSource();
    void stopEndsARunningCompression();
    void ownerGoneMidBatch();

    void batchUploadsOneByOne();
    void singleFailedPhoto_data();
    void singleFailedPhoto();
    void batchAfterLoginExpiredAsksOnce();
    void returnedAddress_data();
    void returnedAddress();
    void emptyListAtOnce();
    void alreadyOnTheServer_data();
    void alreadyOnTheServer();
    void newBatchDropsTheOld();

private:
    QString folder() const { return m_root.path() + QStringLiteral("/src"); }

    // Declared before the other members, so it is built first and destroyed last, and the folder
    // outlasts the server.
    TempAppRoot m_root;
    standin::StandinServer m_server;
    // Kept in memory next to its file so that qualitySteps_data() can encode the same pixels and
    // measure the sizes it uses as limits.
    QImage m_grainy;
    QString m_grainyPath;
};

void TestPhotos::initTestCase()
{
    QVERIFY(m_server.start());
    // The server has to be running first, because the API paths are built from its root URL.
    initApiPaths(m_server.rootUrl());
    m_grainy = grainy(QSize(1920, 1080));
    m_grainyPath = folder() + QStringLiteral("/grainy.png");
    // PNG is lossless, so the worker decodes exactly the pixels held in m_grainy. Sizes measured
    // from that image therefore also hold for the file.
    writeFile(m_grainyPath, encoded(m_grainy, "PNG"));
}

void TestPhotos::init()
{
    // Runs before each data row as well as each plain test. Numbered output names depend on what
    // the folder holds, so leftovers would shift the expected 3.jpg. The source folder is left
    // alone, because m_grainyPath must last for the whole run.
    QDir(AppPaths::cacheTemporaryDir()).removeRecursively();
    m_server.clearScripts();
    m_server.clearLog();
}

void TestPhotos::fitsIntoBox_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<double>("divisor");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<bool>("sync");
    // Each case runs on both paths, which must give the same picture. The expected sizes come from
    // fitting into 1920x1080 with the aspect ratio kept: 4000x3000 allows factors 0.48 and 0.36,
    // and the smaller gives 1440x1080. 500x400 allows 3.84 and 2.7, giving 1350x1080, so small
    // pictures grow. Divisor 4 shrinks the box to 480x270, and 4000x3000 becomes 360x270.
    for (const bool sync : {false, true}) {
        const char *how = sync ? "sync" : "worker";
        QTest::addRow("4000x3000 %s", how) << QSize(4000, 3000) << 1.0 << QSize(1440, 1080) << sync;
        QTest::addRow("4000x2000 %s", how) << QSize(4000, 2000) << 1.0 << QSize(1920, 960) << sync;
        QTest::addRow("500x400 enlarged %s", how) << QSize(500, 400) << 1.0 << QSize(1350, 1080) << sync;
        QTest::addRow("exactly 16:9 %s", how) << QSize(3840, 2160) << 1.0 << QSize(1920, 1080) << sync;
        QTest::addRow("divisor 4 %s", how) << QSize(4000, 3000) << 4.0 << QSize(360, 270) << sync;
    }
}

void TestPhotos::fitsIntoBox()
{
    QFETCH(QSize, picture);
    QFETCH(double, divisor);
    QFETCH(QSize, expected);
    QFETCH(bool, sync);
    const qint64 limit = 153600;
    // Padding after the picture makes the file large; the picture stays small.
    QByteArray bytes = encoded(gradient(picture), "JPEG");
    // The zeros alone equal the limit, so with the picture in front the file is over it and cannot
    // be returned as it stands. JPEG decoding ends at the end marker, so the padding does not
    // change the image.
    bytes.append(QByteArray(int(limit), '\0'));
    const QString source = folder() + QStringLiteral("/big.jpg");
    writeFile(source, bytes);

    const WorkerResult result =
        sync ? runSync(source, limit, QString(), divisor) : runWorker(source, QStringLiteral("v"), limit, QString(), divisor);
    // With no target given, the name is numbered, and init() has just removed the folder, so the
    // number is 3.
    QCOMPARE(result.address, AppPaths::cacheTemporaryDir() + QStringLiteral("/3.jpg"));
    const QByteArray written = readFile(result.address);
    QVERIFY(written.size() <= limit);
    QCOMPARE(QImage::fromData(written, "JPEG").size(), expected);
    // An entry of 8 means default quality: the first save already met the limit and no lower step
    // was taken.
    QCOMPARE(firstQuantValue(written), 8);
    if (!sync)
        QCOMPARE(result.value, QVariant(QStringLiteral("v")));
}

void TestPhotos::qualitySteps_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("quant");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("divisor");
    QTest::addColumn<bool>("sync");
    // Limits are measured with the encoder in use rather than written as constants, so they stay
    // right if the JPEG library produces other sizes. Each limit equals the size of the expected
    // result, which also checks that a file exactly at the limit is accepted.
    const qint64 at75 = encoded(m_grainy, "JPEG").size();
    const qint64 at50 = encoded(m_grainy, "JPEG", 50).size();
    const qint64 at10 = encoded(m_grainy, "JPEG", 10).size();
    // The rows make sense only if each step is strictly smaller than the last. The PNG must also
    // be larger than the biggest limit, or the source would be returned uncompressed.
    QVERIFY(at75 > at50 && at50 > at10 && QFileInfo(m_grainyPath).size() > at75);
    for (const bool sync : {false, true}) {
        const char *how = sync ? "sync" : "worker";
        QTest::addRow("default quality fits %s", how) << at75 << 8 << QSize(1920, 1080) << 1.0 << sync;
        QTest::addRow("quality 50 %s", how) << at50 << 16 << QSize(1920, 1080) << 1.0 << sync;
        QTest::addRow("quality 10 %s", how) << at10 << 80 << QSize(1920, 1080) << 1.0 << sync;
        // Never fits: the last save (quality 20 at divisor 6) stays, larger than the limit.
        QTest::addRow("never fits %s", how) << qint64(1) << 40 << QSize(320, 180) << 6.0 << sync;
    }
}

void TestPhotos::qualitySteps()
{
    QFETCH(qint64, limit);
    QFETCH(int, quant);
    QFETCH(QSize, size);
    QFETCH(double, divisor);
    QFETCH(bool, sync);
    const QString target = AppPaths::cacheTemporaryDir() + QStringLiteral("/out.jpg");
    // init() removed this folder, and a given target in a missing folder makes the run fail, as
    // failuresGiveTheSource() expects. It is therefore created here.
    QDir().mkpath(AppPaths::cacheTemporaryDir());
    const WorkerResult result =
        sync ? runSync(m_grainyPath, limit, target, 1.0) : runWorker(m_grainyPath, QVariant(), limit, target, 1.0);
    QCOMPARE(result.address, target);
    const QByteArray written = readFile(target);
    QCOMPARE(firstQuantValue(written), quant);
    // The source already fills the 1920x1080 box, so the size shows the divisor directly: at 6 it
    // is 1920 / 6 = 320 by 1080 / 6 = 180, and at 1 it is unchanged.
    QCOMPARE(QImage::fromData(written, "JPEG").size(), size);
    QCOMPARE(result.divisor, divisor);
    // Several saves may have gone to the target, yet it must be the only file, with no numbered or
    // partial one beside it.
    QCOMPARE(cacheEntries(), QStringList{QStringLiteral("out.jpg")});
}

void TestPhotos::smallFileStaysAsItIs()
{
    const QString source = folder() + QStringLiteral("/small.jpg");
    // 100 * 1024 is 102400 bytes, under the limit of 153600. The content is not a picture, so a
    // written output could not come from it; the source path must come back with the cache folder
    // empty.
    writeFile(source, QByteArray(100 * 1024, 'x'));
    QCOMPARE(runSync(source, 153600, QString(), 1.0).address, source);
    QCOMPARE(runWorker(source, 7, 153600, QString(), 1.0).address, source);
    const QString missing = folder() + QStringLiteral("/missing.jpg");
    QCOMPARE(runWorker(missing, 7, 153600, QString(), 1.0).address, missing);
    QVERIFY(cacheEntries().isEmpty());
}

void TestPhotos::numberedNamesNeverCollide()
{
    // "." and ".." count: an empty folder gives 3; a name that exists
    // already is passed over.
    QCOMPARE(runSync(m_grainyPath, 1000000, QString(), 4.0).address,
             AppPaths::cacheTemporaryDir() + QStringLiteral("/3.jpg"));
    // With 3.jpg gone and 4.jpg added, the folder lists three entries counting "." and "..". The
    // next number would be 4, which is taken, so 5 is expected.
    QVERIFY(QFile::remove(AppPaths::cacheTemporaryDir() + QStringLiteral("/3.jpg")));
    writeFile(AppPaths::cacheTemporaryDir() + QStringLiteral("/4.jpg"), "taken");
    QCOMPARE(runSync(m_grainyPath, 1000000, QString(), 4.0).address,
             AppPaths::cacheTemporaryDir() + QStringLiteral("/5.jpg"));
    // The occupied file must keep its content as well as its name.
    QCOMPARE(readFile(AppPaths::cacheTemporaryDir() + QStringLiteral("/4.jpg")), QByteArray("taken"));
}

void TestPhotos::concurrentWorkersWriteDistinctFiles()
{
    QObject owner;
    QStringList results;
    const int count = 6;
    for (int i = 0; i < count; ++i) {
        // The limit has to lie below the size of the PNG, or the source itself would be returned,
        // and above that of a 480x270 JPEG, or the divisor would rise and the size check below
        // would fail.
        PhotoCompression::startInThread(&owner, m_grainyPath, i, 1000000, QString(), 4.0,
                                        [&](const QString &address, const QVariant &) { results << address; });
    }
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), count, 60000);
    // A set drops duplicates, so an equal count proves that no two workers reported the same path,
    // although they chose their names at about the same time.
    QCOMPARE(QSet<QString>(results.begin(), results.end()).size(), count);
    for (const QString &path : qAsConst(results)) {
        QVERIFY(path.startsWith(AppPaths::cacheTemporaryDir() + QLatin1Char('/')));
        QCOMPARE(QImage::fromData(readFile(path), "JPEG").size(), QSize(480, 270));
    }
    // Exactly one file per worker: nothing temporary is left and no result has overwritten
    // another.
    QCOMPARE(cacheEntries().size(), count);
}

void TestPhotos::targetPathIsUsedAsGiven()
{
    const QString target = folder() + QStringLiteral("/chosen.jpg");
    // The target lies outside the cache folder and already exists, so this covers both a freely
    // chosen path and the replacement of old content.
    writeFile(target, "old content");
    QCOMPARE(runWorker(m_grainyPath, QVariant(), 1000000, target, 4.0).address, target);
    QCOMPARE(QImage::fromData(readFile(target), "JPEG").size(), QSize(480, 270));
    // Compressing a file onto itself replaces it whole.
    QByteArray padded = readFile(target);
    // The small JPEG alone would be under the limit of 200000 and come back untouched. The 300000
    // zeros push it over, so the file really is compressed onto itself.
    padded.append(QByteArray(300000, '\0'));
    writeFile(target, padded);
    QCOMPARE(runSync(target, 200000, target, 1.0).address, target);
    // The file held a 480x270 picture. Divisor 1 enlarges it to the full box, so the new size
    // proves that it was rewritten.
    QCOMPARE(QImage::fromData(readFile(target), "JPEG").size(), QSize(1920, 1080));
    QVERIFY(cacheEntries().isEmpty());
}

void TestPhotos::failuresGiveTheSource()
{
    const QString garbage = folder() + QStringLiteral("/garbage.jpg");
    // Larger than the limit, so the run goes past the size check and fails at decoding instead.
    writeFile(garbage, QByteArray(300000, 'g'));
    QCOMPARE(runWorker(garbage, QVariant(), 153600, QString(), 1.0).address, garbage);
    QCOMPARE(runSync(garbage, 153600, QString(), 1.0).address, garbage);
    const QString nowhere = m_root.path() + QStringLiteral("/no/such/folder/out.jpg");
    // Here the picture is readable and only the save fails. The caller still gets a usable path,
    // that of the source, and the missing folder is not created.
    QCOMPARE(runWorker(m_grainyPath, QVariant(), 153600, nowhere, 1.0).address, m_grainyPath);
    QVERIFY(!QFileInfo::exists(nowhere));
    QVERIFY(cacheEntries().isEmpty());
}

void TestPhotos::stopEndsARunningCompression()
{
    auto *worker = new PhotoCompression;
    // Never fits: unstopped, the run would go on to divisor 6.
    worker->setTask(m_grainyPath, QVariant(), 1, QString(), 1.0);
    QThread thread;
    worker->moveToThread(&thread);
    QObject receiver;
    QString address;
    connect(&thread, &QThread::started, worker, &PhotoCompression::startCompression);
    connect(worker, &PhotoCompression::compression_address, &thread, &QThread::quit);
    connect(worker, &PhotoCompression::compression_address, &receiver,
            [&](const QString &a) { address = a; });
    thread.start();
    const QString output = AppPaths::cacheTemporaryDir() + QStringLiteral("/3.jpg");
    // Polled without the event loop, so the stop comes right after the first save.
    QDeadlineTimer deadline(30000);
    // A new QFileInfo on each pass avoids a cached size, and a file that does not exist yet counts
    // as size 0. The deadline ends the loop if nothing is ever saved.
    while (QFileInfo(output).size() == 0 && !deadline.hasExpired())
        QThread::usleep(200);
    // Called directly from this thread while the worker is busy in its own. A queued call would
    // wait until startCompression() had returned and so could not interrupt it.
    worker->stopCompresssion();
    // A stopped run still reports its result, and that is the file it had already written rather
    // than the source.
    QTRY_COMPARE_WITH_TIMEOUT(address, output, 30000);
    thread.wait();
    // An unstopped run with a limit of 1 byte ends at divisor 6, as the "never fits" rows show, so
    // a lower value proves that the run was cut short.
    QVERIFY(worker->scaleDivisor() < 6);
    delete worker;
    // The file is one whole save, and no partial file is left beside it.
    QVERIFY(!QImage::fromData(readFile(output), "JPEG").isNull());
    QCOMPARE(cacheEntries(), QStringList{QStringLiteral("3.jpg")});
}

void TestPhotos::ownerGoneMidBatch()
{
    auto *owner = new QObject;
    int handled = 0;
    // A QPointer turns null when its thread object is destroyed, so the test can see each thread
    // clean up after itself without owning it.
    QList<QPointer<QThread>> threads;
    for (int i = 0; i < 4; ++i)
        threads << PhotoCompression::startInThread(owner, m_grainyPath, i, 1, QString(), 1.0,
                                                   [&](const QString &, const QVariant &) { ++handled; });
    // No events are processed between starting the threads and this line. A result that is already
    // queued must be dropped along with the owner, which is why handled has to stay 0.
    delete owner;
    for (const QPointer<QThread> &thread : qAsConst(threads))
        QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), 30000);
    QCOMPARE(handled, 0);
    const QStringList entries = cacheEntries();
    // How many files exist depends on how far each worker got, so the count is not checked.
    // Whatever is there must be a complete JPEG under its final name.
    for (const QString &name : entries) {
        QVERIFY2(name.endsWith(QLatin1String(".jpg")), qPrintable(name));
        QVERIFY(!QImage::fromData(readFile(AppPaths::cacheTemporaryDir() + QLatin1Char('/') + name), "JPEG").isNull());
    }
}

void TestPhotos::batchUploadsOneByOne()
{
    RecordingRequestUi ui;
    std::atomic_int inFlight{0};
    std::atomic_int mostInFlight{0};
    std::atomic_int served{0};
    m_server.setHandler(QStringLiteral("app/upphoto"), [&](const standin::Request &request) {
        const int now = ++inFlight;
        mostInFlight = qMax(mostInFlight.load(), now);
        // Holding each request for 100 ms gives a second upload sent in parallel time to overlap.
        // It would then raise mostInFlight above 1.
        QThread::msleep(100);
        --inFlight;
        ++served;
        // The form fields come first and the file is the last part, so its filename tells which
        // photo is being answered.
        const QString name = request.parts.isEmpty() ? QString() : request.parts.last().filename;
        if (name == QLatin1String("refused.jpg"))
            return Reply::envelope(405, QJsonValue(), QStringLiteral("不允许"));
        return Reply::envelope(200, QJsonValue(), QStringLiteral("img.example.com/") + name);
    });
    writeFile(folder() + QStringLiteral("/a.jpg"), "aaa");
    writeFile(folder() + QStringLiteral("/refused.jpg"), "rrr");
    writeFile(folder() + QStringLiteral("/c.jpg"), "ccc");

    QList<Photo> list;
    auto add = [&list](int index, const QString &path, const QString &url = QString()) {
        Photo photo;
        photo.index = index;
        photo.path = path;
        photo.url = url;
        // Odd positions are marked as chosen, so the test can tell that fields unrelated to the
        // upload come back unchanged.
        photo.chosen = index % 2;
        list << photo;
    };
    // The list mixes the possible outcomes: 0 and 6 upload, 1 and 5 are already addresses, 2 names
    // a missing file, 3 has no path and 4 is refused. Placing a good photo after the failures
    // shows that the batch carries on past them.
    add(0, folder() + QStringLiteral("/a.jpg"));
    add(1, QStringLiteral("https://img.example.com/kept.jpg"));
    add(2, folder() + QStringLiteral("/missing.jpg"), QStringLiteral("stale"));
    add(3, QString());
    add(4, folder() + QStringLiteral("/refused.jpg"));
    add(5, QStringLiteral("api.domora.cn/photo/9.jpg"));
    add(6, folder() + QStringLiteral("/c.jpg"));

    PhotosUploadObject uploader;
    QSignalSpy finished(&uploader, &PhotosUploadObject::photosUpFinish);
    QSignalSpy single(&uploader, &PhotosUploadObject::singlePhotoUpFinish);
    uploader.uploadPhotos(api::app_upphoto, list, {{QStringLiteral("type"), QStringLiteral("10")}});
    QTRY_COMPARE(finished.count(), 1);
    // Waits for late traffic, then counts again, so a second finish signal would be caught.
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(finished.count(), 1);
    // The single-photo signal belongs to lists of one, as singleFailedPhoto() shows, and must stay
    // silent for a batch of seven.
    QCOMPARE(single.count(), 0);

    const auto done = finished.first().first().value<QList<Photo>>();
    QStringList urls;
    for (const Photo &photo : done)
        urls << photo.url;
    // The missing file failed and keeps the url its caller gave it.
    QCOMPARE(urls, (QStringList{"http://img.example.com/a.jpg", "https://img.example.com/kept.jpg", "stale", "", "",
                                "api.domora.cn/photo/9.jpg", "http://img.example.com/c.jpg"}));
    QCOMPARE(done.at(3).chosen, true);
    QCOMPARE(done.at(6).index, 6);
    // Positions refer to the list as passed in. Entry 3 also ends without a url, but it had no
    // path to upload and so is not a failure.
    QCOMPARE(uploader.failedPositions(), (QList<int>{2, 4}));

    const auto requests = m_server.requestsTo(QStringLiteral("app/upphoto"));
    QStringList sent;
    for (const standin::Request &request : requests) {
        QCOMPARE(request.field(QStringLiteral("type")), QStringLiteral("10"));
        QCOMPARE(request.parts.last().name, QStringLiteral("file"));
        sent << request.parts.last().filename + QLatin1Char('=') + QString::fromLatin1(request.parts.last().data);
    }
    // Only three requests go out, in list order. The missing file is never sent, and the photos
    // that were already addresses are skipped.
    QCOMPARE(sent, (QStringList{"a.jpg=aaa", "refused.jpg=rrr", "c.jpg=ccc"}));
    QCOMPARE(mostInFlight.load(), 1);
    // The server's refusal is shown to the user once. The missing file at position 2 raises no
    // message of its own.
    QCOMPARE(ui.events, QStringList{QStringLiteral("warning:不允许")});
}

void TestPhotos::singleFailedPhoto_data()
{
    // Both rows expect the url to come back unchanged, so a failed replacement upload does not
    // lose the address of the earlier one.
    QTest::addColumn<QString>("url");
    QTest::newRow("no url yet") << QString();
    QTest::newRow("url of an earlier upload") << QStringLiteral("http://img.example.com/earlier.jpg");
}

void TestPhotos::singleFailedPhoto()
{
    QFETCH(QString, url);
    RecordingRequestUi ui;
    m_server.script(QStringLiteral("app/upphoto"), Reply::raw(500, "broken"));
    writeFile(folder() + QStringLiteral("/one.jpg"), "one");
    Photo photo;
    photo.path = folder() + QStringLiteral("/one.jpg");
    photo.url = url;
    photo.hd = true;
    PhotosUploadObject uploader;
    QStringList order;
    Photo reported;
    connect(&uploader, &PhotosUploadObject::photosUpFinish, this, [&](const QList<Photo> &list) {
        order << QStringLiteral("list:%1").arg(list.size());
    });
    connect(&uploader, &PhotosUploadObject::singlePhotoUpFinish, this, [&](const Photo &p) {
        order << QStringLiteral("single");
        reported = p;
    });
    uploader.uploadPhotos(api::app_upphoto, {photo});
    // For a list of one both signals are sent, the list signal first. Comparing the recorded order
    // catches a swap that two separate counters would miss.
    QTRY_COMPARE(order, (QStringList{"list:1", "single"}));
    // A failed upload leaves the url as the caller gave it.
    QCOMPARE(reported.url, url);
    QVERIFY(reported.hd);
    QCOMPARE(uploader.failedPositions(), QList<int>{0});
}

// A batch sent after the login expired asks once to sign in again, not once
// per picture, and no picture counts as uploaded.
void TestPhotos::batchAfterLoginExpiredAsksOnce()
{
    RecordingRequestUi ui;
    // Set to true so that the last check can see the expired login clear it.
    loggedIn = true;
    const QString expired = QStringLiteral("登录已失效，请重新登录");
    m_server.script(QStringLiteral("app/upphoto"), Reply::envelope(400, QJsonValue(), expired));
    QList<Photo> photos;
    for (const QString &name : {QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")}) {
        writeFile(folder() + QLatin1Char('/') + name, name.toUtf8());
        Photo photo;
        photo.path = folder() + QLatin1Char('/') + name;
        photos << photo;
    }
    PhotosUploadObject uploader;
    QList<Photo> finished;
    int batches = 0;
    connect(&uploader, &PhotosUploadObject::photosUpFinish, this, [&](const QList<Photo> &list) {
        finished = list;
        ++batches;
    });
    uploader.uploadPhotos(api::app_upphoto, photos);
    QTRY_COMPARE(batches, 1);
    QCOMPARE(ui.events, QStringList{QStringLiteral("relogin:") + expired});
    // One prompt stands for the whole batch, yet each of the three photos is still listed as
    // failed, so the caller knows what to send again.
    QCOMPARE(uploader.failedPositions(), (QList<int>{0, 1, 2}));
    for (const Photo &photo : qAsConst(finished))
        QVERIFY(photo.url.isEmpty());
    QVERIFY(!loggedIn);
}

void TestPhotos::returnedAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("failed");
    QTest::newRow("no scheme") << "img.example.com/1.jpg" << "http://img.example.com/1.jpg" << false;
    QTest::newRow("https kept") << "https://img.example.com/1.jpg" << "https://img.example.com/1.jpg" << false;
    QTest::newRow("http kept") << "http://img.example.com/1.jpg" << "http://img.example.com/1.jpg" << false;
    QTest::newRow("success without address") << "" << "" << true;
}

void TestPhotos::returnedAddress()
{
    QFETCH(QString, address);
    QFETCH(QString, url);
    QFETCH(bool, failed);
    // The third argument carries the address when the code is 200. In the refused and expired
    // replies the same place holds the text shown to the user.
    m_server.script(QStringLiteral("app/upphoto"), Reply::envelope(200, QJsonValue(), address));
    writeFile(folder() + QStringLiteral("/p.jpg"), "p");
    Photo photo;
    photo.path = folder() + QStringLiteral("/p.jpg");
    PhotosUploadObject uploader;
    QSignalSpy single(&uploader, &PhotosUploadObject::singlePhotoUpFinish);
    uploader.uploadPhotos(api::app_upphoto, {photo});
    QTRY_COMPARE(single.count(), 1);
    QCOMPARE(single.first().first().value<Photo>().url, url);
    // Code 200 alone does not make an upload successful: a row can expect the photo among the
    // failed positions despite it.
    QCOMPARE(uploader.failedPositions().isEmpty(), !failed);
}

void TestPhotos::emptyListAtOnce()
{
    PhotosUploadObject uploader;
    QSignalSpy finished(&uploader, &PhotosUploadObject::photosUpFinish);
    uploader.uploadPhotos(api::app_upphoto, {});
    // Compared straight after the call, without waiting, because an empty list must be reported
    // before uploadPhotos() returns. Code that relies on the signal has to connect before calling.
    QCOMPARE(finished.count(), 1);
    QVERIFY(finished.first().first().value<QList<Photo>>().isEmpty());
    // Nothing to send: reported before the call returns.
    Photo kept;
    kept.path = QStringLiteral("http://img.example.com/k.jpg");
    // Two entries that are already addresses follow the same immediate path, and the request count
    // of 0 confirms that the server is not contacted.
    uploader.uploadPhotos(api::app_upphoto, {kept, kept});
    QCOMPARE(finished.count(), 2);
    QCOMPARE(m_server.requestCount(), 0);
}

void TestPhotos::newBatchDropsTheOld()
{
    // The delay of 200 ms keeps the first upload unanswered while the second batch replaces it.
    m_server.script(QStringLiteral("app/upphoto"),
                    Reply::envelope(200, QJsonValue(), QStringLiteral("img.example.com/x.jpg")).withDelay(200));
    writeFile(folder() + QStringLiteral("/x.jpg"), "x");
    Photo local;
    local.path = folder() + QStringLiteral("/x.jpg");
    Photo kept;
    kept.path = QStringLiteral("https://img.example.com/k.jpg");
    PhotosUploadObject uploader;
    QSignalSpy finished(&uploader, &PhotosUploadObject::photosUpFinish);
    uploader.uploadPhotos(api::app_upphoto, {local});
    // Called with no event processing in between, so the first batch cannot have finished. Only
    // this second one may report.
    uploader.uploadPhotos(api::app_upphoto, {kept, local});
    QTRY_COMPARE(finished.count(), 1);
    // Every upload the server took is answered, the dropped batch's too.
    QTRY_COMPARE(m_server.answerCount(QStringLiteral("app/upphoto")),
                 m_server.requestsTo(QStringLiteral("app/upphoto")).size());
    QVERIFY(testwaits::settle(&m_server));   // the dropped batch's late answers too
    QCOMPARE(finished.count(), 1);
    const auto done = finished.first().first().value<QList<Photo>>();
    // The dropped batch had one photo and this one has two, so the size shows which of them was
    // reported.
    QCOMPARE(done.size(), 2);
    QCOMPARE(done.at(1).url, QStringLiteral("http://img.example.com/x.jpg"));
}

void TestPhotos::alreadyOnTheServer_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("upload");
    // The scheme or picture host has to stand at the very start of the path, and upper case counts
    // too. These rows must not be uploaded again.
    QTest::newRow("http") << "http://example.test/a.jpg" << false;
    QTest::newRow("https upper case") << "HTTPS://example.test/a.jpg" << false;
    QTest::newRow("picture host without scheme") << "img.domora-cdn.cn/p/a.jpg" << false;
    QTest::newRow("sub-host of a picture host") << "files.domora.cn/a.jpg" << false;
    // A local file whose name or folder merely holds such a text is local.
    QTest::newRow("folder named like a host") << "/home/agent/domora.cn/a.jpg" << true;
    QTest::newRow("file named like an address") << "/tmp/http:__x.jpg" << true;
    QTest::newRow("scheme inside a path") << "/home/agent/photos/http://x.jpg" << true;
    // This name ends in the text of a picture host but has no dot in front of it, so it is a
    // different host. Matching by suffix alone would wrongly skip the upload.
    QTest::newRow("host as a suffix of another") << "notdomora.cn/a.jpg" << true;
    QTest::newRow("scheme without host") << "http:///a.jpg" << true;
    QTest::newRow("local") << "/tmp/a.jpg" << true;
}

void TestPhotos::alreadyOnTheServer()
{
    QFETCH(QString, path);
    QFETCH(bool, upload);
    // needsUpload() is called without an uploader object and judges the text alone; the local
    // paths in these rows are not created by the test.
    QCOMPARE(PhotosUploadObject::needsUpload(path), upload);
}

// Supplies main() and the application object. The moc output is included after it because a class
// with Q_OBJECT is declared in this .cpp rather than in a header.
QTEST_MAIN(TestPhotos)
#include "tst_photos.moc"
