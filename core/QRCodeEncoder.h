#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

// QR Code model 2 symbols, a thin layer over libqrencode. Data are always
// encoded as 8-bit bytes (no Kanji guess for text that is not ASCII), the
// mask is the one the library scores best.
class QRCodeEncoder
{
public:
    enum Level { L = 0, M = 1, Q = 2, H = 3 };

    // Encodes length bytes of data (length 0 or less: up to the first zero
    // byte). version 0 asks for the smallest version that fits, 1 to 40 for
    // at least that one; data that need more fail unless autoEnlarge is set.
    // An empty text, or data no version holds, fail.
    bool encode(int level, int version, bool autoEnlarge, const char *data, int length);

    int level() const { return usedLevel; }
    int version() const { return usedVersion; }
    // Modules per side: 4 × version + 17.
    int symbolSize() const { return size; }
    // True for a dark module; x and y in 0 .. symbolSize() − 1.
    bool isDark(int x, int y) const;

private:
    int usedLevel = M;
    int usedVersion = 0;
    int size = 0;
    QByteArray modules; // size × size, row by row, 1 for dark
};

// The pictures of a contract's QR code. Images only, so the PDF thread can
// make them too.
class GetQRCodeObject : public QObject
{
    Q_OBJECT
public:
    explicit GetQRCodeObject(QObject *parent = nullptr);

    // Level M, at least version 7, the UTF-8 bytes of text up to the first
    // zero byte; one pixel per module, no margin. A null image on failure.
    static QImage getQRCodeImage(const QString &text);
    // The printed picture: side × side pixels, the symbol edge to edge, every
    // module the same whole number of pixels (so a reader never sees a
    // smeared edge), centred when side is no multiple of the symbol's width;
    // the page around it is the quiet zone. Null on failure.
    static QImage contractQRImage(const QString &text, int side = 180);
};
