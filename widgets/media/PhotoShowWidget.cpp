#include "widgets/media/PhotoShowWidget.h"

#include "core/PictureCache.h"

#include "core/FileNames.h"
#include "platform/AppPaths.h"
#include "storage/BaseSqlObject.h"
#include "widgets/media/ImageShowLabel.h"
#include "core/PictureBounds.h"

#include <QCryptographicHash>
#include <QCursor>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QBuffer>
#include <QSaveFile>
#include <QSpacerItem>
#include <QTimer>
#include <QToolTip>
#include <QTransform>
#include <QWheelEvent>

namespace {

QPushButton *sideButton(const QString &name, const QString &image, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFixedSize(30, 70);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton{border-image: url(%1);}"
                                         "QPushButton:hover{background-color: rgb(255, 255, 255);}")
                              .arg(image));
    return button;
}

// Decides where rotatePhoto() writes: a network picture is turned in its cache file, any other
// address gets a separate copy.
bool isNetworkAddress(const QString &address)
{
    return address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

} // namespace

PhotoShowWidget *PhotoShowWidget::showPhotos(const QList<PhotoItem> &photos, int index, const QString &cacheFolder)
{
    // Has no parent and is freed by its delete-on-close attribute, so the returned pointer is
    // invalid once the viewer is closed.
    auto *viewer = new PhotoShowWidget;
    // Set before setPhotos(), which starts the load that uses the folder.
    if (!cacheFolder.isEmpty())
        viewer->label_photo->setCacheFolder(cacheFolder);
    viewer->setPhotos(photos, index);
    // Modal without a nested event loop: the page that opened it may be
    // closed or reloaded by a late reply while the picture is looked at, and
    // nothing of it waits on the stack for the viewer to close.
    viewer->setWindowModality(Qt::ApplicationModal);
    viewer->show();
    return viewer;
}

PhotoShowWidget *PhotoShowWidget::showPhotos(const QStringList &addresses, int index)
{
    return showPhotos(itemsOf(addresses), index);
}

PhotoShowWidget::PhotoShowWidget()
    : QDialog(nullptr)
{
    // Must run first: the connections below need the label and buttons it creates.
    buildForm();
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("图片浏览"));
    auto *settings = new BaseSqlObject(this);
    setWindowIcon(QIcon(settings->getCompanyLogo()));
    resize(800, 600);
    label_photo->setCompressLimit(512000);

    connect(pushButton_lastPage, &QPushButton::clicked, this, &PhotoShowWidget::last_photo);
    connect(pushButton_nextPage, &QPushButton::clicked, this, &PhotoShowWidget::next_photo);
    connect(pushButton_rotate, &QPushButton::clicked, this, &PhotoShowWidget::rotatePhoto);
    connect(label_photo, &ImageShowLabel::backImgSize, this, &PhotoShowWidget::adoptImageSize);
    // Mouse presses page only while loading is false, so this signal is what lets them work again.
    connect(label_photo, &ImageShowLabel::photoLoadFinish, this, [this] { loading = false; });
}

PhotoShowWidget::~PhotoShowWidget() = default;

void PhotoShowWidget::buildForm()
{
    setObjectName(QStringLiteral("PhotoShowWidget"));
    // Tracking delivers moves with no button pressed, which the tip timer depends on. The picture
    // lets mouse events through, and the two bars need tracking of their own because they lie over
    // the viewer.
    setMouseTracking(true);
    setStyleSheet(QStringLiteral("#PhotoShowWidget{background-color: rgb(255, 255, 255);}"));

    label_photo = new ImageShowLabel(this);
    label_photo->setObjectName(QStringLiteral("label_photo"));
    // The picture is stretched to the label's geometry, so fitPicture() has to keep the
    // proportions itself.
    label_photo->setScaledContents(true);
    label_photo->setMouseTracking(true);
    // Presses and moves on the picture page the viewer.
    label_photo->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Created after label_photo and therefore stacked above it. A press between the two buttons is
    // not handled by this plain widget and goes on to the viewer, where it pages.
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setAttribute(Qt::WA_TranslucentBackground);
    widget->setFixedHeight(70);
    widget->setMouseTracking(true);
    auto *strip = new QHBoxLayout(widget);
    strip->setContentsMargins(5, 0, 5, 0);
    strip->setSpacing(0);
    pushButton_lastPage = sideButton(QStringLiteral("pushButton_lastPage"), QStringLiteral(":/res/icon_house_left.png"), widget);
    pushButton_nextPage = sideButton(QStringLiteral("pushButton_nextPage"), QStringLiteral(":/res/icon_house_right.png"), widget);
    strip->addWidget(pushButton_lastPage);
    strip->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    strip->addWidget(pushButton_nextPage);

    widget_page = new QWidget(this);
    widget_page->setObjectName(QStringLiteral("widget_page"));
    widget_page->setMaximumHeight(30);
    widget_page->setMouseTracking(true);
    widget_page->setStyleSheet(QStringLiteral("#widget_page{background: transparent;}"
                                              "QLabel, QPushButton{color: rgb(255, 255, 255); font: bold 16px \"微软雅黑\";}"));
    auto *bar = new QHBoxLayout(widget_page);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    pushButton_2 = new QPushButton(widget_page);
    pushButton_2->setObjectName(QStringLiteral("pushButton_2"));
    pushButton_2->setFixedSize(30, 30);
    pushButton_2->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    label_pagecount = new QLabel(widget_page);
    label_pagecount->setObjectName(QStringLiteral("label_pagecount"));
    label_pagecount->setAlignment(Qt::AlignCenter);
    label_pagecount->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 50); padding-left: 5px; padding-right: 5px;"));
    pushButton_rotate = new QPushButton(widget_page);
    pushButton_rotate->setObjectName(QStringLiteral("pushButton_rotate"));
    pushButton_rotate->setFixedSize(30, 30);
    pushButton_rotate->setCursor(Qt::PointingHandCursor);
    pushButton_rotate->setStyleSheet(QStringLiteral("border: none; background-color: rgba(0, 0, 0, 50); image: url(:/res/icon_ratation.png);"));
    bar->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bar->addWidget(pushButton_2);
    bar->addWidget(label_pagecount);
    bar->addWidget(pushButton_rotate);
    bar->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

// The start index is not adjusted here; showCurrentPhoto() loads nothing when it is out of range.
// Turned copies are kept from one list to the next, since they belong to addresses and not to
// positions.
void PhotoShowWidget::setPhotos(const QList<PhotoItem> &photos, int startIndex)
{
    photoList = photos;
    index = startIndex;
    showCurrentPhoto();
}

QList<PhotoShowWidget::PhotoItem> PhotoShowWidget::itemsOf(const QStringList &addresses)
{
    QList<PhotoItem> photos;
    for (const QString &address : addresses)
        photos.append(PhotoItem{0, address, QString()});
    return photos;
}

void PhotoShowWidget::setPhotoList(const QStringList &addresses, int startIndex)
{
    setPhotos(itemsOf(addresses), startIndex);
}

// A list of one: the counter reads 1/1 and both side buttons are hidden.
void PhotoShowWidget::showPhoto(const QString &address)
{
    setPhotoList(QStringList{address}, 0);
}

// The index must be valid, as at() does not accept any other; callers check it first. An address
// that was never turned is returned unchanged.
QString PhotoShowWidget::displayAddress(int at) const
{
    const QString address = photoList.at(at).address;
    return turnedCopies.value(address, address);
}

// The file behind the picture now shown, turned copy included; empty for an index outside the
// list.
QString PhotoShowWidget::shownFile(int at) const
{
    if (at < 0 || at >= photoList.size())
        return QString();
    return label_photo->getPath(displayAddress(at));
}

void PhotoShowWidget::showCurrentPhoto()
{
    // A step taken while the last picture is still on its way is shown too:
    // the counter, the side buttons and the picture follow the index, and
    // the one load timer fetches whichever picture is current when it fires.
    loading = true;
    const int count = photoList.size();
    // With three pictures, index 0 shows only the right button, index 1 both and index 2 only the
    // left.
    pushButton_lastPage->setVisible(index > 0);
    pushButton_nextPage->setVisible(index != count - 1);
    if (index < 0 || index >= count) {
        // Nothing to wait for.
        loading = false;
        return;
    }

    // Created and connected once. The lambda reads index when it fires, not when it was started,
    // and checks it again because the list may have changed in between.
    if (!loadTimer) {
        loadTimer = new QTimer(this);
        loadTimer->setSingleShot(true);
        connect(loadTimer, &QTimer::timeout, this, [this] {
            if (index >= 0 && index < photoList.size())
                label_photo->setBackgroundImage(displayAddress(index), true, 0);
        });
    }
    // Starting a running timer begins its 50 ms anew, so three quick wheel steps load one picture,
    // the last, while the counter follows each step.
    loadTimer->start(50);

    // index counts from 0 and the texts from 1: index 2 of five pictures reads 3/5.
    const int n = index + 1;
    const QString title = photoList.at(index).title;
    if (title.isEmpty()) {
        label_pagecount->setText(QStringLiteral("%1/%2").arg(n).arg(count));
        setWindowTitle(QStringLiteral("图片浏览(%1/%2)").arg(n).arg(count));
    } else {
        // The title comes from the server or a user: text, not markup.
        label_pagecount->setText(
            QStringLiteral("<html><head/><body><p><span style=\" font-size:15px;\">%1</span>"
                           "<span style=\" font-size:13px;\">(%2/%3)</span></p></body></html>")
                .arg(title.toHtmlEscaped(), QString::number(n), QString::number(count)));
        // This arg() fills all places in one pass, so a title that itself contains %1 or %2 stays
        // as written. The window title is plain text and needs no escaping.
        setWindowTitle(QStringLiteral("图片浏览(%1/%2)-%3").arg(QString::number(n), QString::number(count), title));
    }
}

void PhotoShowWidget::last_photo()
{
    // Stops at the first picture without wrapping round to the last.
    if (index > 0) {
        --index;
        showCurrentPhoto();
    }
}

void PhotoShowWidget::next_photo()
{
    // Also false for an empty list, so no step is taken there.
    if (index + 1 < photoList.size()) {
        ++index;
        showCurrentPhoto();
    }
}

// Paging while a picture is on its way would let the counter run ahead of
// the picture; the step is simply not taken.
void PhotoShowWidget::pageAt(int x)
{
    // The middle belongs to the right half: in a window 800 wide, x = 400 goes forward and 399
    // goes back.
    if (x >= width() / 2)
        next_photo();
    else
        last_photo();
}

void PhotoShowWidget::mousePressEvent(QMouseEvent *event)
{
    // Only presses wait for the picture to arrive; the wheel and the side buttons step at once and
    // rely on the load timer to merge quick steps.
    if (!loading)
        pageAt(qRound(event->localPos().x()));
    QDialog::mousePressEvent(event);
}

void PhotoShowWidget::wheelEvent(QWheelEvent *event)
{
    if (event->angleDelta().y() > 0)
        last_photo();
    else
        next_photo();
    QDialog::wheelEvent(event);
}

void PhotoShowWidget::mouseMoveEvent(QMouseEvent *event)
{
    QDialog::mouseMoveEvent(event);
    // Each move hides the tip and restarts the 1.5 seconds, so it appears only once the pointer
    // rests. The connection is made just on the first move; repeating it would call showTip()
    // several times per timeout.
    if (tipTimer) {
        tipTimer->stop();
        QToolTip::hideText();
    } else {
        tipTimer = new QTimer(this);
        connect(tipTimer, &QTimer::timeout, this, &PhotoShowWidget::showTip);
    }
    tipTimer->start(1500);
}

void PhotoShowWidget::showTip()
{
    // A timeout carries no mouse position, so it is read from the cursor and mapped into the
    // viewer. The halves are split as in pageAt(), so that the tip names what a click there does.
    const QPoint global = QCursor::pos();
    const QPoint local = mapFromGlobal(global);
    QToolTip::showText(global, local.x() < width() / 2 ? QStringLiteral("点击上一页")
                                                       : QStringLiteral("点击下一页"),
                       this);
}

// The size is kept so that a later resize can fit the picture again without reloading it.
void PhotoShowWidget::adoptImageSize(QSize size)
{
    imageWidth = size.width();
    imageHeight = size.height();
    fitPicture();
}

// Gives the label the largest centred rectangle with the picture's proportions that fits the
// window.
void PhotoShowWidget::fitPicture()
{
    const int W = width();
    const int H = height();
    // 64 bits hold the product of any two int sides, so the comparison and the scaling below
    // cannot overflow.
    const qint64 w = imageWidth;
    const qint64 h = imageHeight;
    // Until a size is known the label fills the window; this also keeps zero out of the divisions
    // below.
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0) {
        label_photo->setGeometry(0, 0, W, H);
        return;
    }
    // h / w > H / W, compared without rounding.
    if (h * W > H * w) {
        // Picture relatively taller than the window: 1000 x 2000 in 800 x 600 gets the full height
        // and a width of 1000 * 600 / 2000 = 300, starting at x = 250.
        const int g = int(w * H / h);
        label_photo->setGeometry((W - g) / 2, 0, g, H);
    } else {
        // Relatively wider, or equal: 1600 x 900 in 800 x 600 gets the full width and a height of
        // 900 * 800 / 1600 = 450, starting at y = 75.
        const int g = int(h * W / w);
        label_photo->setGeometry(0, (H - g) / 2, W, g);
    }
}

void PhotoShowWidget::placeBars()
{
    const int W = width();
    const int H = height();
    // The counter bar is 30 high and leaves 20 pixels free beneath it. The strip with the side
    // buttons is centred: in a window 600 high it starts at 265.
    widget_page->setGeometry(0, H - 50, W, 30);
    widget->setGeometry(0, (H - 70) / 2, W, 70);
}

void PhotoShowWidget::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitPicture();
    placeBars();
}

// Writes from, turned 90 degrees clockwise, to to. Both may name the same file, because the
// picture is read and encoded in full before anything is written. An unreadable picture or a
// failed encoding returns false with to untouched.
bool PhotoShowWidget::turnFile(const QString &from, const QString &to, bool cacheCopy) const
{
    // Kept as the fallback for a target name that does not tell the format.
    const QByteArray format = QImageReader(from).format();
    const QPixmap pixmap = QPixmap::fromImage(PictureBounds::read(from));
    if (pixmap.isNull())
        return false;
    const QPixmap turned = pixmap.transformed(QTransform().rotate(90), Qt::SmoothTransformation);
    // Format from the name; cache files may have none, then from the content.
    QByteArray saveFormat = QFileInfo(to).suffix().toLower().toLatin1();
    // A name ending in .jpg is saved as jpg. Without a suffix, or with one Qt cannot write, the
    // format of the source is used, and png when that is unknown too.
    if (!QImageWriter::supportedImageFormats().contains(saveFormat))
        saveFormat = format.isEmpty() ? QByteArray("png") : format;
    // Encoded in memory first, so only complete picture data reaches the cache or the file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!turned.save(&buffer, saveFormat.constData()))
        return false;
    // A failed write leaves the old file whole. The cache's copy of an
    // address is turned through the cache, which keeps it that address's.
    if (cacheCopy)
        return PictureCache(label_photo->cacheFolderPath()).rewrite(to, bytes);
    QSaveFile file(to);
    // The new content replaces the old file only at commit(); if an earlier step fails, commit()
    // is not reached and the target keeps its content.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Turns the picture as it is now shown, so turns add up: the second click starts from the result
// of the first, and four bring back the first orientation.
void PhotoShowWidget::rotatePhoto()
{
    if (index < 0 || index >= photoList.size())
        return;
    const QString address = photoList.at(index).address;
    const QString source = label_photo->getPath(displayAddress(index));
    if (source.isEmpty())
        return;   // not downloaded yet: nothing to turn

    QString target = source;
    if (!isNetworkAddress(address)) {
        // Never write over the user's own file (or a resource): the turned
        // picture is a copy in the temporary cache that stands in for it.
        target = turnedCopies.value(address);
        if (target.isEmpty()) {
            // The name is derived from the whole address, so the same picture finds the same copy
            // again, while files of equal name in different folders get different ones.
            const QByteArray key = QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha1).toHex();
            // Keeping the suffix lets turnFile() save the copy in the format of the original.
            QString suffix = QFileInfo(address).suffix();
            if (suffix.isEmpty())
                suffix = QStringLiteral("png");
            target = filePathInside(AppPaths::ensureDir(AppPaths::cacheTemporaryDir()),
                                    QStringLiteral("turned-%1.%2").arg(QString::fromLatin1(key), suffix));
        }
    }
    // A failed turn changes nothing: no copy is registered, the picture stays and no signal is
    // sent.
    if (!turnFile(source, target, isNetworkAddress(address)))
        return;
    // Must come before the reload, which looks the address up through displayAddress(). From the
    // second turn on, source already is the copy and the entry exists.
    if (target != source)
        turnedCopies.insert(address, target);

    label_photo->setBackgroundImage(displayAddress(index), true, 0);
    // Reports the address from the list, not the path of the turned copy.
    emit clickRotatePhoto(index, address);
}
