// Speed of a page of camera photos: the listing detail's photo strip
// (CityHouseDetailPhotosWidget, as the house circle and the city listings
// show it) given 35 photos of 4000 x 3000 pixels, over 3 MB each, served by
// a stand-in on 127.0.0.1, from the call until every tile's photo is decoded;
// beside the same 35 downloads and decodes at the tile's size done bare
// (one network manager, QImageReader on four pool threads). Meanwhile the
// longest the GUI thread went without turning its event loop, and how long it
// spent working in one stretch: how the window feels while the photos come.
// The tests check where that work runs (no large picture decoded on the GUI
// thread); how long it takes depends on the machine, so it is measured here.
// A program to run by hand on a calm machine, not a test (docs/benchmark.md):
//   build/bench/domora-bench-photos

#include "../tests/support/TestSupport.h"

#include "core/PictureBounds.h"
#include "standin/server/StandinServer.h"
#include "widgets/media/CityHouseDetailPhotosWidget.h"
#include "widgets/media/ImageShowLabel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>

namespace {

constexpr int kPhotos = 35;
constexpr int kRuns = 3;
constexpr double kBound = 2.0;
constexpr qint64 kBusyBoundMs = 200;
constexpr qint64 kWaitBoundMs = 500;
const QSize kTile(140, 90);

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

bool writeCameraPhoto(const QString &path)
{
    QImage photo(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = x % 3 ? line[x - 1] : QRandomGenerator::global()->generate();
    }
    return photo.save(path, "JPEG", 85) && QFileInfo(path).size() > 3 * 1024 * 1024;
}

// The event loop measured by a 10 ms timer: the longest wait between two
// ticks, and the most CPU time the GUI thread spent between two.
struct LoopWatch
{
    LoopWatch()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
        clock.start();
        cpu = threadCpuMs();
        timer.start();
    }
    void tick()
    {
        const qint64 now = clock.elapsed();
        const qint64 nowCpu = threadCpuMs();
        longestWaitMs = std::max(longestWaitMs, now - last);
        longestBusyMs = std::max(longestBusyMs, nowCpu - cpu);
        last = now;
        cpu = nowCpu;
    }
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 cpu = 0;
    qint64 longestWaitMs = 0;
    qint64 longestBusyMs = 0;
};

struct StripRun
{
    qint64 ms = -1;
    qint64 longestWaitMs = 0;
    qint64 longestBusyMs = 0;
    int mainThreadDecodes = 0;
};

QList<QVariantMap> photoList(const QString &root, int run)
{
    QList<QVariantMap> photos;
    for (int i = 0; i < kPhotos; ++i)
        photos << QVariantMap{{"url", root + QStringLiteral("bigphotos/big.jpg?run=%1&n=%2").arg(run).arg(i)}};
    return photos;
}

// The page's way: the strip asked for its photos, until each was decoded.
StripRun stripRun(const QString &root, int run)
{
    StripRun result;
    CityHouseDetailPhotosWidget strip;
    strip.resize(400, 1800);
    strip.show();
    const int workBefore = PictureBounds::largeWork();
    const int mainBefore = PictureBounds::largeWorkOnMainThread();
    LoopWatch watch;
    QElapsedTimer clock;
    clock.start();
    strip.setPhotos(photoList(root, run));
    while (PictureBounds::largeWork() - workBefore < kPhotos && clock.elapsed() < 300000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    if (PictureBounds::largeWork() - workBefore < kPhotos)
        return result;
    // The decoded pictures reach their tiles through the event loop.
    QCoreApplication::processEvents();
    result.ms = clock.elapsed();
    watch.tick();
    result.longestWaitMs = watch.longestWaitMs;
    result.longestBusyMs = watch.longestBusyMs;
    result.mainThreadDecodes = PictureBounds::largeWorkOnMainThread() - mainBefore;
    return result;
}

// The least the same result takes: the downloads, and a scaled read of each
// on four pool threads as they arrive.
qint64 bareRun(const QString &root, int run)
{
    QNetworkAccessManager manager;
    QThreadPool pool;
    pool.setMaxThreadCount(4);
    std::atomic_int decoded{0};
    QTemporaryDir files;
    QElapsedTimer clock;
    clock.start();
    const QList<QVariantMap> photos = photoList(root, run + 1000);
    for (int i = 0; i < photos.size(); ++i) {
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(photos.at(i).value("url").toString())));
        QObject::connect(reply, &QNetworkReply::finished, [&, reply, i] {
            const QByteArray bytes = reply->readAll();
            reply->deleteLater();
            const QString path = files.filePath(QString::number(i));
            QtConcurrent::run(&pool, [&, bytes, path] {
                QFile file(path);
                if (file.open(QIODevice::WriteOnly))
                    file.write(bytes);
                file.close();
                QImageReader reader(path);
                QSize size = reader.size();
                size.scale(kTile, Qt::KeepAspectRatioByExpanding);
                reader.setScaledSize(size);
                if (!reader.read().isNull())
                    ++decoded;
            });
        });
    }
    while (decoded.load() < kPhotos && clock.elapsed() < 300000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    pool.waitForDone();
    return decoded.load() == kPhotos ? clock.elapsed() : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TempAppRoot root;
    QTemporaryDir folder;
    if (!folder.isValid() || !writeCameraPhoto(folder.filePath("big.jpg"))) {
        out() << "cannot write the photo\n";
        return 1;
    }
    standin::StandinServer server;
    if (!server.start()) {
        out() << "the stand-in did not start\n";
        return 1;
    }
    server.serveFiles(QStringLiteral("bigphotos"), folder.path());
    const QString rootUrl = server.rootUrl();

    qint64 bare = -1;
    StripRun best;
    qint64 worstWait = 0;
    qint64 worstBusy = 0;
    int mainThreadDecodes = 0;
    for (int run = 0; run < kRuns; ++run) {
        const qint64 b = bareRun(rootUrl, run);
        if (b >= 0)
            bare = bare < 0 ? b : std::min(bare, b);
        const StripRun s = stripRun(rootUrl, run);
        if (s.ms < 0) {
            out() << "the strip never decoded its photos\n";
            return 1;
        }
        if (best.ms < 0 || s.ms < best.ms)
            best = s;
        worstWait = std::max(worstWait, s.longestWaitMs);
        worstBusy = std::max(worstBusy, s.longestBusyMs);
        mainThreadDecodes += s.mainThreadDecodes;
    }
    const double ratio = bare > 0 ? double(best.ms) / double(bare) : 0;
    out() << "case\tbare ms\tstrip ms\tratio\tlongest GUI wait ms\tlongest GUI busy ms\tlarge decodes on the GUI thread\n";
    out() << "PhotoStrip\t" << bare << "\t" << best.ms << "\t" << QString::number(ratio, 'f', 2) << "\t" << worstWait
          << "\t" << worstBusy << "\t" << mainThreadDecodes << "\n";
    const bool ok = bare > 0 && ratio <= kBound && worstWait < kWaitBoundMs && worstBusy < kBusyBoundMs
                    && mainThreadDecodes == 0;
    out() << (ok ? "within bounds\n" : "OUT OF BOUNDS\n");
    return ok ? 0 : 2;
}
