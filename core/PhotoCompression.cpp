#include "core/PhotoCompression.h"

#include "core/PictureBounds.h"
#include "platform/AppPaths.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <QThread>

#include <cmath>

namespace {

const QSize fullBox(1920, 1080);
// Pictures above this many pixels are refused rather than decoded: a small
// file can announce a picture that would take gigabytes of memory.
constexpr qint64 maxDecodedPixels = qint64(1) << 27;

QImage decodePicture(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    QByteArray bytes = file.readAll();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // Camera pictures often store their orientation apart from the pixels;
    // the re-encoded JPEG keeps no such tag.
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > maxDecodedPixels)
        return QImage();
    PictureBounds::notePictureWork(size);
    QImage image = reader.read();
    if (image.isNull() || !image.hasAlphaChannel())
        return image;
    // JPEG has no transparency: lay the picture on white rather than black.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

bool encodeJpeg(const QImage &picture, int quality, QByteArray *bytes)
{
    bytes->clear();
    if (picture.isNull())
        return false;
    QBuffer buffer(bytes);
    buffer.open(QIODevice::WriteOnly);
    PictureBounds::notePictureWork(picture.size());
    return picture.save(&buffer, "JPEG", quality) && !bytes->isEmpty();
}

// Replaces the file in one step: readers see the old file or the new one.
bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// "N.jpg" in folder, N the number of entries of the folder ("." and ".."
// included) plus one, or the next number whose file does not exist yet. The
// file is created empty here, so compressions running at the same time never
// share one. Empty when the folder takes no file.
QString claimNumberedFile(const QString &folder)
{
    const QDir dir(folder);
    int number = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System).size() + 1;
    for (int attempt = 0; attempt < 10000; ++attempt, ++number) {
        const QString path = folder + QStringLiteral("/%1.jpg").arg(number); // a "%" in the folder stays as it is
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        if (!file.exists())
            return QString();
    }
    return QString();
}

} // namespace

PhotoCompression::PhotoCompression(QObject *parent)
    : QObject(parent)
{
}

void PhotoCompression::setTask(const QString &sourcePath, const QVariant &value, qint64 sizeLimit,
                               const QString &targetPath, double scaleDivisor)
{
    m_source = sourcePath;
    m_value = value;
    m_limit = sizeLimit;
    m_target = targetPath;
    // Below 1 the box would only grow; nonsense values would divide by zero.
    m_divisor = std::isfinite(scaleDivisor) && scaleDivisor >= 1.0 ? scaleDivisor : 1.0;
}

QString PhotoCompression::compressPhoto(const QString &sourcePath, qint64 sizeLimit, const QString &targetPath,
                                        double scaleDivisor)
{
    setTask(sourcePath, m_value, sizeLimit, targetPath, scaleDivisor);
    return compress(true);
}

void PhotoCompression::startCompression()
{
    emit compression_address(compress(false), m_value);
}

void PhotoCompression::stopCompresssion()
{
    m_stop->store(true);
}

QSize PhotoCompression::fittingBox(const QSize &picture)
{
    const qint64 w = picture.width();
    const qint64 h = picture.height();
    if (w < 1 || h < 1)
        return fullBox;
    if (double(h) / double(w) > 0.5625)
        return QSize(int(w * fullBox.height() / h), fullBox.height());
    return QSize(fullBox.width(), int(h * fullBox.width() / w));
}

QImage PhotoCompression::scaledPicture(const QImage &decoded, const QSize &box) const
{
    const QSize size(int(box.width() / m_divisor), int(box.height() / m_divisor));
    if (m_divisor > 1)
        return decoded.scaled(box, Qt::KeepAspectRatio, Qt::FastTransformation)
            .scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return decoded.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QString PhotoCompression::compress(bool onCallerThread)
{
    if (onCallerThread)
        QCoreApplication::processEvents();
    const QString source = m_source;
    if (QFileInfo(source).size() <= m_limit || stopped())
        return source;

    const QImage decoded = decodePicture(source);
    if (decoded.isNull())
        return source;
    const QSize box = fittingBox(decoded.size());
    QImage picture = scaledPicture(decoded, box);
    QByteArray written;
    if (stopped() || !encodeJpeg(picture, -1, &written))
        return source;

    const bool numbered = m_target.isEmpty();
    const QString output = numbered ? claimNumberedFile(AppPaths::ensureDir(AppPaths::cacheTemporaryDir())) : m_target;
    if (output.isEmpty())
        return source;
    if (!writeWhole(output, written)) {
        if (numbered)
            QFile::remove(output);
        return source;
    }

    // The attempts run in memory; only the last one replaces the file.
    QByteArray latest = written;
    bool replaced = false;
    int quality = 50;
    while (latest.size() > m_limit && !stopped()) {
        if (onCallerThread)
            QCoreApplication::processEvents();
        QByteArray attempt;
        if (!encodeJpeg(picture, quality, &attempt))
            break;
        latest = attempt;
        replaced = true;
        if (latest.size() <= m_limit)
            break;
        // The synchronous form runs 50, 10, then 60, 20 per further divisor;
        // the worker 50, 10, then 100, 60, 20.
        const bool lowerQuality = onCallerThread ? quality >= 30 : quality > 39;
        if (lowerQuality) {
            quality -= 40;
            continue;
        }
        if (m_divisor > 5)
            break;
        m_divisor += 1;
        picture = scaledPicture(decoded, box);
        quality = onCallerThread ? 60 : 100;
    }
    // A failed last write leaves the earlier file, which is whole.
    if (replaced && !stopped())
        writeWhole(output, latest);
    return output;
}

QThread *PhotoCompression::startInThread(QObject *owner, const QString &sourcePath, const QVariant &value,
                                     qint64 sizeLimit, const QString &targetPath, double scaleDivisor,
                                     ResultHandler handler)
{
    // Neither has a parent: they outlive an owner that goes mid-way and free
    // themselves once the thread has ended.
    auto *worker = new PhotoCompression;
    worker->setTask(sourcePath, value, sizeLimit, targetPath, scaleDivisor);
    auto *thread = new QThread;
    worker->moveToThread(thread);
    const std::shared_ptr<std::atomic_bool> stop = worker->m_stop;

    connect(thread, &QThread::started, worker, &PhotoCompression::startCompression);
    connect(worker, &PhotoCompression::compression_address, thread, &QThread::quit);
    if (owner) {
        connect(worker, &PhotoCompression::compression_address, owner,
                [handler](const QString &address, const QVariant &result) {
                    if (handler)
                        handler(address, result);
                });
        connect(owner, &QObject::destroyed, [stop] { stop->store(true); });
        connect(owner, &QObject::destroyed, thread, &QThread::quit);
    }
    if (QCoreApplication *app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, thread,
                [stop, thread] {
                    stop->store(true);
                    thread->quit();
                    thread->wait();
                },
                Qt::DirectConnection);
    }
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
    return thread;
}
