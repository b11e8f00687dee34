/*
 * Encodes text through libqrencode and paints the resulting symbol as a one-bit image. encode()
 * copies the library's modules into the object, one byte each, and isDark() reads them back by
 * coordinate. getQRCodeImage() draws that grid at one pixel per module, and contractQRImage()
 * enlarges it by a whole factor. A failed encode travels up as a null image.
 */
#include "core/QRCodeEncoder.h"

#include <qrencode.h>

#include <cstring>
#include <memory>

namespace {

// An unknown level is taken as M.
QRecLevel libraryLevel(int level)
{
    switch (level) {
    case QRCodeEncoder::L: return QR_ECLEVEL_L;
    case QRCodeEncoder::Q: return QR_ECLEVEL_Q;
    case QRCodeEncoder::H: return QR_ECLEVEL_H;
    default: return QR_ECLEVEL_M;
    }
}

// The library allocates the symbol, so its own function has to release it, not delete.
struct QrCodeFree
{
    void operator()(QRcode *code) const { QRcode_free(code); }
};

} // namespace

bool QRCodeEncoder::encode(int level, int version, bool autoEnlarge, const char *data, int length)
{
    // Reset before the first check, so that after a failure symbolSize() is 0 and isDark() answers
    // false everywhere; usedLevel keeps its earlier value.
    usedVersion = 0;
    size = 0;
    modules.clear();
    if (!data || version < 0 || version > 40)
        return false;
    int bytes = length;
    // Without a length, data must end in a zero byte. With one, the search stays inside it:
    // "ab\0cd" with length 5 encodes 2 bytes.
    if (bytes <= 0)
        bytes = int(std::strlen(data));
    else if (const void *zero = std::memchr(data, 0, size_t(bytes)))
        bytes = int(static_cast<const char *>(zero) - data);
    if (bytes <= 0)
        return false;
    // The library grows the version itself; a version it had to grow is
    // refused when the caller did not allow it.
    std::unique_ptr<QRcode, QrCodeFree> code(QRcode_encodeData(
        bytes, reinterpret_cast<const unsigned char *>(data), version, libraryLevel(level)));
    if (!code)
        return false;
    if (version > 0 && code->version > version && !autoEnlarge)
        return false;
    usedLevel = level;
    usedVersion = code->version;
    size = code->width;
    modules.resize(size * size);
    // Only the lowest bit of a library byte tells dark from light; the others describe the
    // module's role.
    for (int i = 0; i < size * size; ++i)
        modules[i] = char(code->data[i] & 1);
    return true;
}

bool QRCodeEncoder::isDark(int x, int y) const
{
    if (x < 0 || y < 0 || x >= size || y >= size)
        return false;
    return modules.at(y * size + x) != 0;
}

GetQRCodeObject::GetQRCodeObject(QObject *parent)
    : QObject(parent)
{
}

QImage GetQRCodeObject::getQRCodeImage(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    QRCodeEncoder encoder;
    if (!encoder.encode(QRCodeEncoder::M, 7, true, bytes.constData(), 0))
        return {};
    const int n = encoder.symbolSize();
    QImage image(n, n, QImage::Format_Mono);
    image.setColorCount(2);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    // A new QImage's pixels are uninitialised, so all are set to white before the dark ones are
    // drawn.
    image.fill(0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (encoder.isDark(x, y))
                image.setPixel(x, y, 1);
    return image;
}

QImage GetQRCodeObject::contractQRImage(const QString &text, int side)
{
    const QImage symbol = getQRCodeImage(text);
    if (symbol.isNull())
        return {};
    // Edge to edge, whole pixels per module so every module prints alike; the
    // page around the picture is the white border a reader needs.
    const int modulesWide = symbol.width();
    // With side 180, 45 modules get 4 pixels each and fill the picture; 49 modules get 3, cover
    // 147 and start at 16. A side below the module count gives one pixel per module and a picture
    // larger than side.
    const int pixelsPerModule = qMax(1, side / modulesWide);
    const int picture = qMax(side, modulesWide * pixelsPerModule);
    QImage image(picture, picture, QImage::Format_Mono);
    image.setColorCount(2);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    image.fill(0);
    const int origin = (picture - modulesWide * pixelsPerModule) / 2;
    for (int y = 0; y < symbol.height(); ++y) {
        for (int x = 0; x < symbol.width(); ++x) {
            if (symbol.pixelIndex(x, y) != 1)
                continue;
            for (int dy = 0; dy < pixelsPerModule; ++dy)
                for (int dx = 0; dx < pixelsPerModule; ++dx)
                    image.setPixel(origin + x * pixelsPerModule + dx, origin + y * pixelsPerModule + dy, 1);
        }
    }
    return image;
}
