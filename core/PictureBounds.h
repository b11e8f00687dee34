#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Limits on pictures that come from a server or a user's files. A small file
// can announce a picture of gigabytes, so a picture's size is read from its
// header before anything decodes it: pictures too large for any screen are
// shown through a smaller copy made on a worker thread, and pictures that
// would take too much memory to decode are refused (the label keeps its
// placeholder).
namespace PictureBounds {

// The longest side a label is given directly; larger pictures are shown
// through a copy that fits this square.
constexpr int displaySide = 2048;
// More pixels than this are never decoded whole (about 100 MB at four bytes
// a pixel). JPEG pictures read scaled decode at down to an eighth of each
// side; they may be up to 16 times larger, which keeps even their scaled
// decode at a sixteenth of the bound.
constexpr qint64 maxDecodedPixels = 25'000'000;
// A picture download larger than this is dropped.
constexpr qint64 maxPictureBytes = 32 * 1024 * 1024;
// Pictures up to this many pixels (about 1 MB decoded) may be decoded or
// encoded where they are shown; larger ones only on a worker.
constexpr qint64 cheapPixels = 512 * 512;

// What a picture file's header says, read without decoding it.
struct Facts
{
    QSize size;               // invalid when the file is no picture Qt reads
    bool jpeg = false;        // decodes scaled at small cost
    qint64 decodedBytes = 0;  // what QImage would hold for the whole picture
};
Facts factsOf(const QString &path);

enum class Fit
{
    Direct,      // small enough to hand to a label as it is
    Copy,        // to be shown through a copy of at most displaySide
    TooLarge,    // would take too much memory to decode
    Unreadable,  // no picture Qt reads (missing, empty, text, unknown format)
};
Fit fitOf(const Facts &facts);

// Whether the file holds a JPEG or PNG picture by its content, whatever its
// name says: the only pictures the server takes as uploads.
bool isJpegOrPng(const QString &path);

// The picture, decoded within the limits: scaled down (aspect kept) to fit
// box when box is valid and smaller, and never to more than
// maxDecodedPixels; a null image when the file is no picture or too large to
// decode.
QImage read(const QString &path, const QSize &box = QSize());

// Every decode or encode of a picture file tells its size here. One larger
// than cheapPixels made on the program's main thread holds the window still
// while it runs; this counts those, and all large ones, so that a test can
// tell that a page's picture work left the GUI thread without timing the
// machine.
void notePictureWork(const QSize &size);
int largeWorkOnMainThread();
int largeWork();

} // namespace PictureBounds
