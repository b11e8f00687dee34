#include "core/PictureBounds.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QThread>

#include <atomic>
#include <cmath>

namespace PictureBounds {

namespace {

// A reader that decides the format from the bytes, not from the name: cache
// files are named after their address, whatever the server sent.
void prepare(QImageReader &reader)
{
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
}

qint64 pixelsOf(const QSize &size)
{
    return qint64(size.width()) * size.height();
}

std::atomic_int largeMainThreadWork{0};
std::atomic_int largeAnyThreadWork{0};

bool decodable(const Facts &facts)
{
    if (!facts.size.isValid() || facts.size.isEmpty())
        return false;
    const qint64 limit = facts.jpeg ? 16 * maxDecodedPixels : maxDecodedPixels;
    return pixelsOf(facts.size) <= limit;
}

} // namespace

Facts factsOf(const QString &path)
{
    Facts facts;
    QImageReader reader(path);
    prepare(reader);
    if (!reader.canRead())
        return facts;
    facts.size = reader.size();
    const QByteArray format = reader.format().toLower();
    facts.jpeg = format == "jpeg" || format == "jpg";
    if (facts.size.isValid()) {
        QImage::Format layout = reader.imageFormat();
        if (layout == QImage::Format_Invalid)
            layout = QImage::Format_ARGB32;
        const qint64 bits = QImage::toPixelFormat(layout).bitsPerPixel();
        facts.decodedBytes = (qint64(facts.size.width()) * bits + 31) / 32 * 4 * facts.size.height();
    }
    return facts;
}

bool isJpegOrPng(const QString &path)
{
    QImageReader reader(path);
    prepare(reader);
    if (!reader.canRead())
        return false;
    const QByteArray format = reader.format().toLower();
    return format == "jpeg" || format == "jpg" || format == "png";
}

Fit fitOf(const Facts &facts)
{
    if (!facts.size.isValid() || facts.size.isEmpty())
        return Fit::Unreadable;
    if (!decodable(facts))
        return Fit::TooLarge;
    if (facts.size.width() > displaySide || facts.size.height() > displaySide)
        return Fit::Copy;
    return Fit::Direct;
}

QImage read(const QString &path, const QSize &box)
{
    QImageReader reader(path);
    prepare(reader);
    Facts facts;
    facts.size = reader.size();
    const QByteArray format = reader.format().toLower();
    facts.jpeg = format == "jpeg" || format == "jpg";
    if (!decodable(facts))
        return QImage();
    QSize target = facts.size;
    if (box.isValid() && !box.isEmpty() && (target.width() > box.width() || target.height() > box.height()))
        target.scale(box, Qt::KeepAspectRatio);
    // A large JPEG read without a box still comes out within the bound.
    if (pixelsOf(target) > maxDecodedPixels) {
        const double shrink = std::sqrt(double(maxDecodedPixels) / double(pixelsOf(target)));
        target = QSize(int(target.width() * shrink), int(target.height() * shrink));
    }
    target = target.expandedTo(QSize(1, 1));
    // JPEG decodes straight at the smaller size; other formats decode whole
    // (within maxDecodedPixels) and are scaled after.
    if (target != facts.size)
        reader.setScaledSize(target);
    // A scaled read still goes through the whole file: its cost is the
    // picture's, not the copy's.
    notePictureWork(facts.size);
    return reader.read();
}

void notePictureWork(const QSize &size)
{
    if (pixelsOf(size) <= cheapPixels)
        return;
    ++largeAnyThreadWork;
    const QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        ++largeMainThreadWork;
}

int largeWorkOnMainThread()
{
    return largeMainThreadWork.load();
}

int largeWork()
{
    return largeAnyThreadWork.load();
}

} // namespace PictureBounds
