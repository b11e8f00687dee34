#include "ImageShowLabel.h"
#include "widgets/keyboard/FocusMark.h"

#include "core/Branding.h"
#include "core/FileNames.h"
#include "core/NetRequestObjecet.h"
#include "core/OpenCalls.h"
#include "core/PictureBounds.h"
#include "core/PictureCache.h"
#include "platform/AppPaths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <cmath>
#include <functional>

namespace {

const QString placeholderPicture = QStringLiteral(":/res/moren.png");
const char kCachePath[] = "cachePath";
const char kCacheName[] = "cacheName";
const char kShowSerial[] = "showSerial";
const char kRedirected[] = "redirected";
const char kAddress[] = "pictureAddress";
// Set on a request that asks again for a copy the cache holds.
const char kAskingAgain[] = "askingAgain";

// Every decode of the label goes through the bounds: a picture too large to
// decode comes back null, and box (when given) scales it down as it is read.
QImage readPicture(const QString &path, const QSize &box = QSize())
{
    return PictureBounds::read(path, box);
}

// The size a label reports for a picture: 0x0 for what it will not show.
QSize reportedSize(const PictureBounds::Facts &facts)
{
    const PictureBounds::Fit fit = PictureBounds::fitOf(facts);
    if (fit == PictureBounds::Fit::TooLarge || fit == PictureBounds::Fit::Unreadable)
        return QSize(0, 0);
    return facts.size;
}

double ratioOf(const QSize &size)
{
    return size.width() > 0 ? double(size.height()) / size.width() : 0;
}

bool isResourcePath(const QString &path)
{
    return path.startsWith(QLatin1Char(':')) || path.startsWith(QLatin1String("qrc:"));
}

bool decodesCheaply(const QString &path, const PictureBounds::Facts &facts)
{
    return isResourcePath(path) || qint64(facts.size.width()) * facts.size.height() <= PictureBounds::cheapPixels;
}

// Picture downloads stop once they grow past the bound.
void limitPictureSize(QNetworkReply *reply)
{
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > PictureBounds::maxPictureBytes)
            reply->abort();
    });
}

// A finished reply that carries a picture: no transfer error, a 2xx answer
// and a body within the bound. arrived is what was read while it came.
bool pictureArrived(QNetworkReply *reply, QByteArray arrived, QByteArray *bytes)
{
    if (reply->error() != QNetworkReply::NoError
        || arrived.size() + reply->bytesAvailable() > PictureBounds::maxPictureBytes)
        return false;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        return false;
    arrived.append(reply->readAll());
    *bytes = arrived;
    return !bytes->isEmpty();
}

// The server answered a request that asked again: the copy it has is
// still the one the cache holds.
bool notModified(QNetworkReply *reply)
{
    return reply->error() == QNetworkReply::NoError
           && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 304;
}

// Where a picture host moved the picture to, when it is on the same server
// and this reply is not itself the answer of a redirect.
QUrl sameServerRedirect(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // "Not modified" answers a request that asked again; it moves nothing.
    if (status < 300 || status > 399 || status == 304 || reply->property(kRedirected).toBool())
        return QUrl();
    const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (location.isEmpty())
        return QUrl();
    const QUrl from = reply->url();
    const QUrl to = from.resolved(location);
    if (!to.isValid() || to.scheme() != from.scheme() || to.host() != from.host() || to.port() != from.port())
        return QUrl();
    return to;
}

// Paths of plain characters go into the style sheet's url() as they are;
// others are quoted, and a path that cannot be quoted safely is painted.
bool isBareCssUrl(const QString &path)
{
    static const QString plainMarks = QStringLiteral("/._-:~+");
    for (const QChar c : path) {
        if (!c.isLetterOrNumber() && !plainMarks.contains(c))
            return false;
    }
    return true;
}

bool isQuotableCssUrl(const QString &path)
{
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || c == QLatin1Char('"') || c == QLatin1Char('\\') || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

// Re-encodes a picture as JPEG, smaller step by step, until the file lies
// below the size limit, and replaces the target in one step through the
// cache. Returns the file to show: the target, or the source when nothing was
// written (small enough, unreadable, or stopped on the way).
QString shrinkPicture(const PictureCache &cache, const QString &source, qint64 limit, const QString &target,
                      int divisor, const std::function<bool()> &stopRequested)
{
    if (QFileInfo(source).size() <= limit)
        return source;
    QImage image = readPicture(source);
    if (image.isNull() || stopRequested())
        return source;
    if (divisor > 1)
        image = image.scaled(image.size() / divisor, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // JPEG has no transparency: flatten onto white rather than black.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, image);

    QByteArray jpeg;
    int quality = 85;
    for (;;) {
        if (stopRequested())
            return source;
        jpeg.clear();
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        PictureBounds::notePictureWork(flat.size());
        flat.save(&buffer, "JPEG", quality);
        if (jpeg.size() < limit)
            break;
        if (quality > 45) {
            quality -= 10;
            continue;
        }
        if (flat.width() <= 16 || flat.height() <= 16)
            break;
        flat = flat.scaled(flat.size() * 0.75, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        quality = 75;
    }
    if (stopRequested())
        return source;
    // The label may be reading the old file: it is replaced in one step.
    return cache.rewrite(target, jpeg) ? target : source;
}

// The one owner of every label's compressions in the process: a few worker
// threads, results handed back on the GUI thread. The application's end
// stops what still runs and waits for it, so that no worker decodes or
// writes pictures while Qt is being torn down.
class LabelCompressions : public QObject
{
public:
    static LabelCompressions &instance()
    {
        if (!owner) {
            owner = new LabelCompressions;
            qAddPostRoutine(endAtApplicationExit);
        }
        return *owner;
    }
    static LabelCompressions *existing() { return owner; }

    void start(std::function<void()> task)
    {
        ++running;
        pool.start(QRunnable::create([this, task = std::move(task)] {
            if (!stopping)
                task();
            --running;
        }));
    }

    void stopAll()
    {
        stopping = true;
        pool.waitForDone();
        stopping = false;
    }

    bool stopRequested() const { return stopping; }
    int runningCount() const { return running; }

private:
    LabelCompressions() { pool.setMaxThreadCount(qBound(1, QThread::idealThreadCount(), 4)); }

    // Runs while the application object is destroyed, before the screens,
    // fonts and picture plug-ins go; results not yet delivered go with the
    // owner.
    static void endAtApplicationExit()
    {
        LabelCompressions *ending = owner;
        owner = nullptr;
        ending->stopAll();
        delete ending;
    }

    static LabelCompressions *owner;
    QThreadPool pool;
    std::atomic_bool stopping{false};
    std::atomic_int running{0};
};

LabelCompressions *LabelCompressions::owner = nullptr;

} // namespace

ImageShowLabel::ImageShowLabel(QWidget *parent)
    : QLabel(parent)
    , cacheFolder(AppPaths::cacheImgDir())
    , stopFlag(std::make_shared<std::atomic_bool>(false))
{
    // Another picture or page replaced the copy of an address: a label
    // showing it shows the new one.
    if (auto *notices = qobject_cast<PictureCacheNotices *>(PictureCache::notices()))
        connect(notices, &PictureCacheNotices::pictureChanged, this, &ImageShowLabel::showChangedPicture);
}

ImageShowLabel::~ImageShowLabel()
{
    stopFlag->store(true);
    dropPendingReplies();
}

void ImageShowLabel::dropPendingReplies()
{
    if (!networkManager)
        return;
    // The widget base class deletes children after this class is gone; no
    // reply may reach a handler from there.
    const auto replies = networkManager->findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : replies)
        reply->disconnect(this);
    delete networkManager;
    networkManager = nullptr;
    arriving.clear();
}

void ImageShowLabel::cachePath(int kind, bool useCache)
{
    switch (kind) {
    case 0:
        cacheFolder = AppPaths::cacheImgDir();
        break;
    case 1:
        cacheFolder = AppPaths::cacheTemporaryDir();
        break;
    case 2:
        cacheFolder = AppPaths::photoDir();
        break;
    case 3:
        cacheFolder = AppPaths::dataDir();
        break;
    default:
        break;
    }
    this->useCache = useCache;
}

void ImageShowLabel::setCacheFolder(const QString &folder)
{
    if (!folder.isEmpty())
        cacheFolder = folder;
}

void ImageShowLabel::setCompressLimit(qint64 bytes)
{
    compressLimit = bytes;
}

void ImageShowLabel::setOverlayImage(const QString &path)
{
    overlayPath = path;
    overlayPicturePath.clear();
}

void ImageShowLabel::setScaledSize(int width, int height)
{
    if (width > 0 && height > 0) {
        scaledWidth = width;
        scaledHeight = height;
    }
    scaledMode = true;
}

void ImageShowLabel::setPhotoSize(int width, int height)
{
    setScaledSize(width, height);
}

void ImageShowLabel::setKeepsAspect(bool keeps)
{
    keepAspect = keeps;
    update();
}

bool ImageShowLabel::isNetWorkPhotoAddress(const QString &url)
{
    return isNetworkPictureAddress(url);
}

void ImageShowLabel::setBackgroundImage(const QString &url)
{
    setBackgroundImage(url, false, 0);
}

void ImageShowLabel::setBackgroundImage(const QString &url, bool needzip)
{
    setBackgroundImage(url, needzip, 0);
}

void ImageShowLabel::setBackgroundImage(const QString &url, bool needzip, int radius)
{
    emit startLoad();
    ++showSerial;
    decodedSource.clear();
    this->url = url;
    this->needzip = needzip;
    this->radius = radius;

    if (url.isEmpty()) {
        emit backImgSize(readPicture(placeholderPicture).size());
        applyPicture(placeholderPicture, true);
        return;
    }
    if (!isNetWorkPhotoAddress(url)) {
        emit backImgSize(reportedSize(PictureBounds::factsOf(url)));
        showPictureFile(url, true);
        return;
    }

    const PictureCache cache(cacheFolder);
    const PictureCache::Copy copy = useCache ? cache.find(url) : PictureCache::Copy();
    if (!copy.path.isEmpty()) {
        showCachedPicture(copy.path);
        // A stale copy is shown while the server is asked whether it changed.
        if (!copy.fresh)
            askForPicture(url, copy.path, copy);
        return;
    }

    applyPicture(placeholderPicture, true);
    askForPicture(url, cache.claim(url), PictureCache::Copy());
}

void ImageShowLabel::showCachedPicture(const QString &shown)
{
    if (radius != 0) {
        showPictureFile(shown, false);
        return;
    }
    const PictureBounds::Facts facts = PictureBounds::factsOf(shown);
    const QSize size = reportedSize(facts);
    imageRatio = ratioOf(size);
    emit backImgSize(size);
    if (needzip && !size.isEmpty() && facts.decodedBytes > compressLimit) {
        applyPicture(placeholderPicture, true);
        compressInBackground(shown, QFileInfo(shown).fileName(), false);
    } else {
        showPictureFile(shown, true);
    }
}

void ImageShowLabel::askForPicture(const QString &url, const QString &path, const PictureCache::Copy &copy)
{
    QNetworkReply *reply = getPicture(pictureDownloadAddress(url), copy);
    if (!reply)
        return;
    reply->setProperty(kCachePath, path);
    reply->setProperty(kCacheName, QFileInfo(path).fileName());
    reply->setProperty(kShowSerial, showSerial);
    reply->setProperty(kAddress, url);
    reply->setProperty(kAskingAgain, !copy.path.isEmpty());
    connect(reply, &QNetworkReply::finished, this, [this, reply] { dealpicdownload(reply); });
}

void ImageShowLabel::showChangedPicture(const QString &address)
{
    if (url.isEmpty() || !isNetWorkPhotoAddress(url) || pictureDownloadAddress(url) != address)
        return;
    // The file keeps its name: what was read of it before is dropped, and
    // the style sheet is set anew.
    QPixmapCache::clear();
    dropStyleRule();
    setBackgroundImage(url, needzip, radius);
}

QString ImageShowLabel::getPath(const QString &url)
{
    if (url.isEmpty() || !isNetWorkPhotoAddress(url))
        return url;
    return PictureCache(cacheFolder).find(url).path;
}

QString ImageShowLabel::geturl()
{
    return url;
}

void ImageShowLabel::downloadPic(const QString &url)
{
    downloadPic(url, QString());
}

void ImageShowLabel::downloadPic(const QString &url, const QString &name)
{
    if (url.isEmpty()) {
        emit downloadPicFinish();
        return;
    }
    const PictureCache cache(cacheFolder);
    PictureCache::Copy copy;
    QString path;
    if (name.isEmpty()) {
        copy = useCache ? cache.find(url) : PictureCache::Copy();
        path = copy.path.isEmpty() ? cache.claim(url) : copy.path;
    } else {
        // A file the caller named is the caller's: used as it is.
        path = QDir(cacheFolder).filePath(safeFileName(name));
        if (useCache && QFileInfo::exists(path)) {
            copy.path = path;
            copy.fresh = true;
        }
    }
    if (copy.fresh) {
        emit downloadPicSuccess(copy.path);
        emit downloadPicFinish();
        return;
    }
    QNetworkReply *reply = getPicture(pictureDownloadAddress(url), copy);
    if (!reply) {
        if (!copy.path.isEmpty())
            emit downloadPicSuccess(copy.path);
        emit downloadPicFinish();
        return;
    }
    watchStoredDownload(reply, url, path, copy.path);
}

void ImageShowLabel::watchStoredDownload(QNetworkReply *reply, const QString &url, const QString &path,
                                         const QString &held)
{
    connect(reply, &QNetworkReply::finished, this, [this, reply, url, path, held] {
        reply->deleteLater();
        if (QNetworkReply *next = followRedirect(reply)) {
            watchStoredDownload(next, url, path, held);
            return;
        }
        const PictureCache cache(cacheFolder);
        QByteArray bytes;
        const bool arrived = pictureArrived(reply, arriving.take(reply), &bytes);
        // Asked again: an unchanged picture keeps its copy, and one that
        // cannot be had now leaves the copy there is.
        if (!held.isEmpty() && (notModified(reply) || (arrived && cache.holdsSame(held, bytes)))) {
            cache.confirm(url, held, PictureCache::saidBy(reply));
            emit downloadPicSuccess(held);
            emit downloadPicFinish();
            return;
        }
        if (!arrived) {
            if (!held.isEmpty())
                emit downloadPicSuccess(held);
            emit downloadPicFinish();
            return;
        }
        storeInBackground(url, path, bytes, PictureCache::saidBy(reply), [this, url, path, held](bool written) {
            if (written)
                emit downloadPicSuccess(fixCacheSuffix(path, QFileInfo(path).fileName()));
            else if (!held.isEmpty())
                emit downloadPicSuccess(held);
            emit downloadPicFinish();
            if (written && !held.isEmpty())
                PictureCache::announceChanged(url);
        });
    });
}

void ImageShowLabel::dealpicdownload(QNetworkReply *reply)
{
    if (!reply)
        return;
    reply->deleteLater();
    if (QNetworkReply *next = followRedirect(reply)) {
        connect(next, &QNetworkReply::finished, this, [this, next] { dealpicdownload(next); });
        return;
    }
    const QString path = reply->property(kCachePath).toString();
    const QString name = reply->property(kCacheName).toString();
    const QString address = reply->property(kAddress).toString();
    const bool askingAgain = reply->property(kAskingAgain).toBool();
    const PictureCache cache(cacheFolder);
    QByteArray bytes;
    const bool arrived = pictureArrived(reply, arriving.take(reply), &bytes);
    // The copy shown is still the server's picture: it stays, fresh again.
    if (askingAgain && (notModified(reply) || (arrived && cache.holdsSame(path, bytes)))) {
        cache.confirm(address, path, PictureCache::saidBy(reply));
        return;
    }
    if (!arrived || path.isEmpty())
        return;
    // A newer picture was asked for meanwhile: the cache keeps this one, the
    // label shows the newer one.
    const quint64 serial = reply->property(kShowSerial).toULongLong();
    const qint64 size = bytes.size();
    storeInBackground(address, path, bytes, PictureCache::saidBy(reply),
                      [this, serial, size, path, name, address, askingAgain](bool written) {
        // The server changed the picture: every label showing the address
        // shows the new one, this one too.
        if (written && askingAgain) {
            PictureCache::announceChanged(address);
            return;
        }
        if (serial != showSerial)
            return;
        if (written && needzip && size > compressLimit)
            compressInBackground(path, name, true);
        else
            showDownloadedPicture(path, name);
    });
}

void ImageShowLabel::dealPhotosCompression(const QString &address)
{
    showPictureFile(address, true);
}

void ImageShowLabel::dealDownloadPhotosCompression(const QString &address, const QVariant &value)
{
    showDownloadedPicture(address, value.toString());
}

void ImageShowLabel::showDownloadedPicture(const QString &path, const QString &name)
{
    const QString shown = fixCacheSuffix(path, name);
    const PictureBounds::Facts facts = PictureBounds::factsOf(shown);
    const PictureBounds::Fit fit = PictureBounds::fitOf(facts);
    // What the server sent is no picture, or one too large to decode: the
    // placeholder of the download stays.
    if (fit == PictureBounds::Fit::TooLarge || fit == PictureBounds::Fit::Unreadable)
        return;
    if (radius != 0) {
        showPictureFile(shown, false);
        return;
    }
    showPictureFile(shown, true);
    imageRatio = ratioOf(facts.size);
    emit backImgSize(facts.size);
}

void ImageShowLabel::showPictureFile(const QString &path, bool styleSheetAllowed)
{
    decodedSource.clear();
    const PictureBounds::Facts facts = PictureBounds::factsOf(path);
    const PictureBounds::Fit fit = PictureBounds::fitOf(facts);
    if (fit == PictureBounds::Fit::TooLarge) {
        applyPicture(placeholderPicture, true);
        return;
    }
    // The scaled mode decodes every picture on a worker already; small
    // pictures and files that are no picture cost nothing to hand over.
    if (scaledMode || fit == PictureBounds::Fit::Unreadable || decodesCheaply(path, facts)) {
        applyPicture(path, styleSheetAllowed);
        return;
    }
    // Neither the style sheet nor the painting ever decodes a large picture
    // here: it is read on a worker at the size it is shown.
    applyPicture(placeholderPicture, true);
    decodedSource = path;
    decodedSide = decodeSide();
    decodeOffThread(path, QSize(decodedSide, decodedSide), false);
}

int ImageShowLabel::decodeSide() const
{
    int longest = qMax(width(), height());
    if (radius > 0)
        longest = qMax(longest, 2 * radius);
    const int needed = int(std::ceil(longest * devicePixelRatioF()));
    for (const int side : {256, 512, 1024}) {
        if (needed <= side)
            return side;
    }
    return PictureBounds::displaySide;
}

void ImageShowLabel::decodeOffThread(const QString &path, const QSize &box, bool stretched)
{
    LabelCompressions &owner = LabelCompressions::instance();
    const std::shared_ptr<std::atomic_bool> labelGone = stopFlag;
    const QPointer<ImageShowLabel> label(this);
    const quint64 serial = showSerial;
    const quint64 ticket = ++decodeTicket;
    const Qt::AspectRatioMode aspect = keepAspect ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio;
    owner.start([&owner, labelGone, label, serial, ticket, path, box, stretched, aspect] {
        if (labelGone->load() || owner.stopRequested())
            return;
        QImage image = readPicture(path, box);
        if (stretched && !image.isNull() && image.size() != box)
            image = image.scaled(box, aspect, Qt::SmoothTransformation);
        if (labelGone->load() || owner.stopRequested())
            return;
        QMetaObject::invokeMethod(
            &owner,
            [label, serial, ticket, image, stretched] {
                if (!label || serial != label->showSerial || ticket != label->decodeTicket)
                    return;
                if (stretched)
                    label->showScaledPicture(image);
                else
                    label->showDecodedPicture(image);
            },
            Qt::QueuedConnection);
    });
}

void ImageShowLabel::showDecodedPicture(const QImage &image)
{
    if (image.isNull()) {
        decodedSource.clear();
        applyPicture(placeholderPicture, true);
        return;
    }
    // Painted like a picture of the style sheet: stretched over the label.
    dropStyleRule();
    paintPath = decodedSource;
    paintedPixmap = QPixmap::fromImage(image);
    paintedPixmapPath = decodedSource;
    update();
}

void ImageShowLabel::showScaledPicture(const QImage &image)
{
    // Decoded to fit the photo size: one that keeps its proportions is shown
    // centred at that size, any other stretched over the label.
    setScaledContents(!keepAspect);
    if (keepAspect)
        setAlignment(Qt::AlignCenter);
    setPixmap(QPixmap::fromImage(image));
    setStyleSheet(QStringLiteral("border-image:null;"));
    emit photoLoadFinish();
}

void ImageShowLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // Grown past what the picture was decoded for: read it again, larger,
    // and keep the smaller one meanwhile.
    if (decodedSource.isEmpty() || scaledMode)
        return;
    const int side = decodeSide();
    if (side <= decodedSide)
        return;
    decodedSide = side;
    decodeOffThread(decodedSource, QSize(side, side), false);
}

QNetworkAccessManager *ImageShowLabel::manager()
{
    if (!networkManager)
        networkManager = new QNetworkAccessManager(this);
    return networkManager;
}

QNetworkReply *ImageShowLabel::getPicture(const QString &address, const PictureCache::Copy &held)
{
    // Only web pictures: an address such as "file:///…?http://" must not
    // copy local files into the cache.
    const QUrl target(address);
    const QString scheme = target.scheme().toLower();
    if (!target.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return nullptr;
    QNetworkRequest request(target);
    applyTransferDefaults(request);
    PictureCache::askIfChanged(request, held);
    QNetworkReply *reply = manager()->get(request);
    opencalls::track(reply);
    limitPictureSize(reply);
    // Read as it arrives: a large picture never costs one long copy on the
    // GUI thread when it ends, nor do many that end together.
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        QByteArray &body = arriving[reply];
        if (body.size() <= PictureBounds::maxPictureBytes)
            body.append(reply->readAll());
    });
    connect(reply, &QObject::destroyed, this, [this, reply] { arriving.remove(reply); });
    return reply;
}

QNetworkReply *ImageShowLabel::followRedirect(QNetworkReply *reply)
{
    const QUrl target = sameServerRedirect(reply);
    if (target.isEmpty())
        return nullptr;
    QNetworkReply *next = getPicture(target.toString(), PictureCache::Copy());
    if (!next)
        return nullptr;
    const auto names = reply->dynamicPropertyNames();
    for (const QByteArray &property : names)
        next->setProperty(property.constData(), reply->property(property.constData()));
    next->setProperty(kRedirected, true);
    return next;
}

void ImageShowLabel::storeInBackground(const QString &url, const QString &path, const QByteArray &bytes,
                                       const PictureCache::Said &said, std::function<void(bool)> done)
{
    // Written on a worker: many large pictures arriving together never hold
    // up the window. The cache gets the file even when the label has gone.
    LabelCompressions &owner = LabelCompressions::instance();
    const QPointer<ImageShowLabel> label(this);
    const PictureCache cache(cacheFolder);
    owner.start([&owner, label, cache, url, path, bytes, said, done = std::move(done)] {
        const bool written = cache.store(url, path, bytes, said);
        QMetaObject::invokeMethod(
            &owner,
            [label, written, done] {
                if (label)
                    done(written);
            },
            Qt::QueuedConnection);
    });
}

QString ImageShowLabel::fixCacheSuffix(const QString &path, const QString &name)
{
    return PictureCache(cacheFolder).settle(QFileInfo(path).dir().filePath(safeFileName(name)));
}

void ImageShowLabel::compressInBackground(const QString &cachePath, const QString &name, bool fromDownload)
{
    LabelCompressions &owner = LabelCompressions::instance();
    const std::shared_ptr<std::atomic_bool> labelGone = stopFlag;
    const QPointer<ImageShowLabel> label(this);
    const quint64 serial = showSerial;
    const qint64 limit = compressLimit;
    const PictureCache cache(cacheFolder);
    owner.start([&owner, labelGone, label, serial, fromDownload, cache, cachePath, name, limit] {
        const auto stopRequested = [&owner, &labelGone] { return labelGone->load() || owner.stopRequested(); };
        const QString address = shrinkPicture(cache, cachePath, limit, cachePath, 1, stopRequested);
        if (stopRequested())
            return;
        // The label is only looked at on its own thread, where it may have
        // gone meanwhile.
        QMetaObject::invokeMethod(
            &owner,
            [label, serial, fromDownload, address, name] {
                if (!label || serial != label->showSerial)
                    return;
                if (fromDownload)
                    label->dealDownloadPhotosCompression(address, QVariant(name));
                else
                    label->dealPhotosCompression(address);
            },
            Qt::QueuedConnection);
    });
}

void ImageShowLabel::stopAllCompressions()
{
    if (LabelCompressions *owner = LabelCompressions::existing())
        owner->stopAll();
}

int ImageShowLabel::runningCompressions()
{
    const LabelCompressions *owner = LabelCompressions::existing();
    return owner ? owner->runningCount() : 0;
}

void ImageShowLabel::applyPicture(const QString &path, bool styleSheetAllowed)
{
    // A file of this name may have been replaced meanwhile (a compressed
    // cache file): it is read again.
    paintedPixmapPath.clear();
    paintedPixmap = QPixmap();
    ++decodeTicket;
    // A picture of the style sheet is stretched over the label: one that
    // keeps its proportions is painted.
    const bool painted = !overlayPath.isEmpty() || !styleSheetAllowed
                         || (keepAspect && !scaledMode && path != placeholderPicture);
    if (painted || (!scaledMode && !isQuotableCssUrl(path))) {
        dropStyleRule();
        paintPath = path;
        update();
        return;
    }
    paintPath.clear();
    if (scaledMode) {
        lastStyleRule.clear();
        setStyleSheet(QStringLiteral("border-image:url(%1);").arg(placeholderPicture));
        const quint64 ticket = decodeTicket;
        QTimer::singleShot(100, this, [this, path, ticket] {
            if (ticket != decodeTicket)
                return;
            QSize size(scaledWidth, scaledHeight);
            if (scaledWidth < 1 || scaledHeight < 1)
                size = this->size();
            decodeOffThread(path, size.expandedTo(QSize(1, 1)), true);
        });
        return;
    }
    appendStyleRule(path);
    emit photoLoadFinish();
}

void ImageShowLabel::dropStyleRule()
{
    QString sheet = styleSheet();
    if (lastStyleRule.isEmpty() || !sheet.endsWith(lastStyleRule))
        return;
    sheet.chop(lastStyleRule.size());
    lastStyleRule.clear();
    setStyleSheet(sheet);
}

QPixmap ImageShowLabel::paintedPicture()
{
    if (paintedPixmapPath != paintPath) {
        paintedPixmap = QPixmap::fromImage(readPicture(paintPath));
        paintedPixmapPath = paintPath;
    }
    return paintedPixmap;
}

void ImageShowLabel::appendStyleRule(const QString &path)
{
    // Each picture adds its rule after the form's own; the previous picture's
    // rule is dropped rather than piled up, which paints the same.
    QString sheet = styleSheet();
    if (!lastStyleRule.isEmpty() && sheet.endsWith(lastStyleRule))
        sheet.chop(lastStyleRule.size());
    const QString target = isBareCssUrl(path) ? path : QLatin1Char('"') + path + QLatin1Char('"');
    lastStyleRule = QStringLiteral("border-image:url(%1);border-radius:0px;").arg(target);
    setStyleSheet(sheet + lastStyleRule);
}

void ImageShowLabel::setPressableByKeyboard()
{
    pressable = true;
    setFocusPolicy(Qt::StrongFocus);
    // Read by the pop-up frame: a form opens in its first text field, not
    // on the picture.
    setProperty("pictureToChoose", true);
}

void ImageShowLabel::keyPressEvent(QKeyEvent *event)
{
    const bool press = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (pressable && press && event->modifiers() == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            emit clickLabel();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ImageShowLabel::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    // A mouse press shows no frame, as on the buttons.
    markFocus = pressable && event->reason() != Qt::MouseFocusReason;
    update();
}

void ImageShowLabel::focusOutEvent(QFocusEvent *event)
{
    QLabel::focusOutEvent(event);
    markFocus = false;
    update();
}

void ImageShowLabel::paintEvent(QPaintEvent *event)
{
    paintPicture(event);
    if (markFocus && hasFocus()) {
        // The buttons' frame, whose white gaps show on a dark photo too (a
        // certificate filled in showed no mark of dark grey dots).
        QPainter painter(this);
        paintFocusMark(painter, this);
    }
}

void ImageShowLabel::paintPicture(QPaintEvent *event)
{
    if (!overlayPath.isEmpty()) {
        const QPixmap photo = paintedPicture();
        if (overlayPicturePath != overlayPath) {
            overlayPicture = readPicture(overlayPath).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            overlayPicturePath = overlayPath;
        }
        QPainter painter(this);
        if (overlayPicture.isNull()) {
            if (photo.isNull())
                return;
            painter.drawPixmap(rect(), photo, photo.rect());
        } else {
            QImage overlay = overlayPicture;
            if (!photo.isNull()) {
                // The photo fills what the overlay leaves transparent.
                QPainter compose(&overlay);
                compose.setCompositionMode(QPainter::CompositionMode_DestinationOver);
                compose.drawPixmap(QRect(0, 0, width(), height()), photo, photo.rect());
            }
            painter.drawImage(QRect(0, 0, width(), height()), overlay, overlay.rect());
        }
        emit photoLoadFinish();
        return;
    }
    if (paintPath.isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPixmap pixmap = paintedPicture();
    if (pixmap.isNull())
        return;
    if (radius > 0) {
        const QSize square(2 * radius, 2 * radius);
        pixmap = pixmap.scaled(square, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        cropToCircle(pixmap, square);
    } else {
        // The label's own style sheet (background, border) under the
        // picture, as with a picture of the style sheet.
        QLabel::paintEvent(event);
    }
    QRect target = rect();
    if (keepAspect && radius <= 0) {
        const QSize fitted = pixmap.size().scaled(target.size(), Qt::KeepAspectRatio);
        target = QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, pixmap, pixmap.rect());
    emit photoLoadFinish();
}

void ImageShowLabel::cropToCircle(QPixmap &pixmap, const QSize &size)
{
    const QImage mask = readPicture(QStringLiteral("://res/mask.png"))
                            .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage result(mask.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(result.rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, mask);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOut);
    painter.drawPixmap(0, 0, pixmap.scaled(mask.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    painter.end();
    pixmap = QPixmap::fromImage(result);
}

void ImageShowLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    emit clickLabel();
}

void ImageShowLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    emit doubleClick();
}
