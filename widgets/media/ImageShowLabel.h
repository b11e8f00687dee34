#pragma once

#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QVariant>

#include "core/PictureCache.h"

#include <atomic>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// The picture label of the forms. Shows a resource, a local file or a picture
// from a web server; network pictures are downloaded into a cache folder
// (PictureCache says under which name, and when a copy is stale and asked
// for again while it is shown; a changed copy is shown by every label
// showing its address), recompressed on a worker thread when asked, then
// shown through the
// style sheet, as a pre-scaled pixmap, cut to a circle by the label's own
// painting, or composed under an overlay picture. ":/res/moren.png" stands in
// while a picture is missing or on its way.
//
// The GUI thread only decodes small pictures (our own resources, thumbnails).
// Any larger one is decoded on a worker, no larger than the label shows it
// (the scaled size, or the label's size rounded up to 256, 512, 1024 or 2048
// pixels and read again when the label grows past it), and painted from
// memory: a page of camera-sized photos never holds up the window.
//
// Only the picture of the latest setBackgroundImage() is ever shown: a
// download or compression that finishes after a newer call still fills the
// cache but leaves the label alone. Compressions run on a few worker threads
// shared by every label; a closed label's compression stops and reports
// nothing, and the application's end stops and waits for all of them.
class ImageShowLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ImageShowLabel(QWidget *parent = nullptr);
    ~ImageShowLabel() override;

    // Height divided by width of the last network picture whose size was read.
    double imageRatio = 0;

    // kind: 0 the picture cache, 1 the temporary cache, 2 the photo folder,
    // 3 the data folder itself; any other kind keeps the folder.
    void cachePath(int kind, bool useCache);
    // Any folder of the program's own as the cache (pictures that must not
    // go to the shared picture cache).
    void setCacheFolder(const QString &folder);
    void setCompressLimit(qint64 bytes);
    void setOverlayImage(const QString &path);
    // Turns on scaled mode; sizes below 1 mean the label's own size.
    void setScaledSize(int width, int height);
    void setPhotoSize(int width, int height);
    // A photo tile whose picture keeps its proportions: a portrait picture is
    // shown whole and centred in a landscape tile, never stretched. Off by
    // default: the picture then covers the label.
    void setKeepsAspect(bool keeps);

    QString cacheFolderPath() const { return cacheFolder; }

    // Stops every label's running compression and waits for the workers
    // (GUI thread); undelivered results are dropped. The application's end
    // does the same.
    static void stopAllCompressions();
    // Compressions of the process that are running or waiting their turn.
    static int runningCompressions();

public slots:
    bool isNetWorkPhotoAddress(const QString &url);
    void setBackgroundImage(const QString &url, bool needzip, int radius);
    void setBackgroundImage(const QString &url, bool needzip);
    void setBackgroundImage(const QString &url);
    // The cache file of a network address, or an empty text when it is not
    // cached; any other address comes back unchanged.
    QString getPath(const QString &url);
    QString geturl();
    // Stores the picture in the cache without changing what the label shows.
    // name (sanitised) replaces the file name derived from the address.
    void downloadPic(const QString &url, const QString &name);
    void downloadPic(const QString &url);

    void dealpicdownload(QNetworkReply *reply);
    void dealPhotosCompression(const QString &address);
    void dealDownloadPhotosCompression(const QString &address, const QVariant &value);

    // A picture a form asks the user to choose: Tab reaches it, Space or
    // Return press it as a click does (clickLabel()), and a dotted frame
    // shows it has the keyboard, as on the buttons.
    void setPressableByKeyboard();

signals:
    void startLoad();
    void photoLoadFinish();
    void backImgSize(QSize size);
    void downloadPicSuccess(QString path);
    void downloadPicFinish();
    void clickLabel();
    void doubleClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void paintPicture(QPaintEvent *event);
    bool pressable = false;
    bool markFocus = false;
    // Shows a picture file within the bounds: a large one through a smaller
    // copy made on a worker, one too large to decode as the placeholder.
    void showPictureFile(const QString &path, bool styleSheetAllowed);
    void applyPicture(const QString &path, bool styleSheetAllowed);
    // The side of the square a picture is decoded into for this label.
    int decodeSide() const;
    // Decodes path on a worker into box: fitted (aspect kept), or stretched
    // to exactly box for the scaled mode. Only the latest decode of the
    // latest picture reaches the label.
    void decodeOffThread(const QString &path, const QSize &box, bool stretched);
    void showDecodedPicture(const QImage &image);
    void showScaledPicture(const QImage &image);
    void dropStyleRule();
    // The picture to paint, decoded once per picture shown.
    QPixmap paintedPicture();
    QString fixCacheSuffix(const QString &path, const QString &name);
    void compressInBackground(const QString &cachePath, const QString &name, bool fromDownload);
    void cropToCircle(QPixmap &pixmap, const QSize &size);

    // Shows the cached copy at shown as the address's picture.
    void showCachedPicture(const QString &shown);
    // Downloads url's picture into path; with a copy held, asks only
    // whether it changed.
    void askForPicture(const QString &url, const QString &path, const PictureCache::Copy &copy);
    void showChangedPicture(const QString &address);
    // nullptr for anything but an http or https address.
    QNetworkReply *getPicture(const QString &address, const PictureCache::Copy &held);
    QNetworkReply *followRedirect(QNetworkReply *reply);
    // held: the copy there is, asked again; empty for a first download.
    void watchStoredDownload(QNetworkReply *reply, const QString &url, const QString &path, const QString &held);
    QNetworkAccessManager *manager();
    // Writes a downloaded picture into the cache on a worker; done runs on
    // the GUI thread while the label exists.
    void storeInBackground(const QString &url, const QString &path, const QByteArray &bytes,
                           const PictureCache::Said &said, std::function<void(bool)> done);
    void showDownloadedPicture(const QString &path, const QString &name);
    void appendStyleRule(const QString &path);
    void dropPendingReplies();

    QString cacheFolder;
    bool useCache = true;
    QString paintPath;
    QPixmap paintedPixmap;
    QString paintedPixmapPath;
    QImage overlayPicture;
    QString overlayPicturePath;
    // A large picture decoded on a worker, and the side it was decoded for.
    QString decodedSource;
    int decodedSide = 0;
    // Counts decodes; a decode's result is shown only while it is the latest.
    quint64 decodeTicket = 0;
    int radius = 0;
    bool needzip = false;
    qint64 compressLimit = 153600;
    QString url;
    QString overlayPath;
    bool scaledMode = false;
    bool keepAspect = false;
    int scaledWidth = 0;
    int scaledHeight = 0;

    // Counts setBackgroundImage() calls; late results of older calls are dropped.
    quint64 showSerial = 0;
    QString lastStyleRule;
    QNetworkAccessManager *networkManager = nullptr;
    // The bytes of each picture download read so far.
    QHash<QNetworkReply *, QByteArray> arriving;
    // Asks running compressions to stop once the label is gone.
    std::shared_ptr<std::atomic_bool> stopFlag;
};
