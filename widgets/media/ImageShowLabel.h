#pragma once

#include <QLabel>
#include <QSize>
#include <QString>
#include <QVariant>

#include <atomic>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// The picture label of the forms. Shows a resource, a local file or a picture
// from a web server; network pictures are downloaded once into a cache folder
// (and recompressed on a worker thread when asked), then shown through the
// style sheet, as a pre-scaled pixmap, cut to a circle by the label's own
// painting, or composed under an overlay picture. ":/res/moren.png" stands in
// while a picture is missing or on its way.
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
    void paintEvent(QPaintEvent *event) override;

private:
    // Shows a picture file within the bounds: a large one through a smaller
    // copy made on a worker, one too large to decode as the placeholder.
    void showPictureFile(const QString &path, bool styleSheetAllowed);
    void applyPicture(const QString &path, bool styleSheetAllowed);
    QString fixCacheSuffix(const QString &path, const QString &name);
    void compressInBackground(const QString &cachePath, const QString &name, bool fromDownload);
    void cropToCircle(QPixmap &pixmap, const QSize &size);

    // nullptr for anything but an http or https address.
    QNetworkReply *getPicture(const QString &address);
    QNetworkReply *followRedirect(QNetworkReply *reply);
    void watchStoredDownload(QNetworkReply *reply, const QString &path, const QString &name);
    QNetworkAccessManager *manager();
    bool writeCacheFile(const QString &path, const QByteArray &bytes);
    void showDownloadedPicture(const QString &path, const QString &name);
    void appendStyleRule(const QString &path);
    void dropPendingReplies();

    QString cacheFolder;
    bool useCache = true;
    QString paintPath;
    int radius = 0;
    bool needzip = false;
    qint64 compressLimit = 153600;
    QString url;
    QString overlayPath;
    bool scaledMode = false;
    int scaledWidth = 0;
    int scaledHeight = 0;

    // Counts setBackgroundImage() calls; late results of older calls are dropped.
    quint64 showSerial = 0;
    QString lastStyleRule;
    QNetworkAccessManager *networkManager = nullptr;
    // Asks running compressions to stop once the label is gone.
    std::shared_ptr<std::atomic_bool> stopFlag;
};
