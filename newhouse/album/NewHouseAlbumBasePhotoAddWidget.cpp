/*
 * Collects picked pictures for one album kind, has two copies of each compressed in the
 * background, uploads the copies and then registers the batch. addPhotoFiles() enters each picture
 * in m_photos at once and queues its copies; compressionResult() fills in their paths and, when
 * none is outstanding, has loadPic() build the tiles. submitData() passes the finished copies to
 * an uploader, whose answer submitUrlData() turns into addresses and a single add request.
 * m_photos and m_serials run in parallel, and m_tiles matches their leading entries, so additions
 * go to the end and a removal has to touch all three.
 */
#include "newhouse/album/NewHouseAlbumBasePhotoAddWidget.h"
#include "core/JsonFields.h"
#include "widgets/media/PictureChoice.h"
#include "platform/AppPaths.h"
#include "widgets/requests/LatestRequest.h"

#include "newhouse/album/NewHouseAlbumKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/media/HouseDetailPictureListWidget.h"
#include "widgets/media/PhotoCompressionPool.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/requests/FormSender.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

const char kBatchBlue[] = "rgb(12, 145, 235)";

} // namespace

// Builds a header with counter and choose button, a scrolling grid and a submit button. The pool's
// signal is wired here, before a file can be added, so no result can arrive without a receiver.
NewHouseAlbumBasePhotoAddWidget::NewHouseAlbumBasePhotoAddWidget(RecordId nhid, int type, const QString &kindName,
                                                                 QWidget *parent)
    : QWidget(parent)
    , m_nhid(nhid)
    , m_type(type)
    , m_kindName(kindName)
    , m_pool(new PhotoCompressionPool(this, 2))
{
    setObjectName(QStringLiteral("NewHouseAlbumBasePhotoAddWidget"));
    // A plain QWidget subclass doesn't paint a style sheet background by itself; without this
    // attribute the white set in the next statement would not show.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#NewHouseAlbumBasePhotoAddWidget{background:white;}"));
    resize(668, 634);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 10);
    column->setSpacing(0);

    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("widget_27"));
    header->setFixedHeight(40);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(10, 0, 15, 0);
    m_counter = new QLabel(QStringLiteral("房源图片"), header);
    m_counter->setObjectName(QStringLiteral("label_photoTitle"));
    m_counter->setStyleSheet(QStringLiteral("color:rgb(140,140,140);font:14px \"微软雅黑\";"));
    m_choose = new QPushButton(QStringLiteral("选择 "), header);
    m_choose->setObjectName(QStringLiteral("choosePicButton"));
    m_choose->setMinimumSize(60, 30);
    m_choose->setCursor(Qt::PointingHandCursor);
    m_choose->setStyleSheet(QStringLiteral("color:white;background-color:%1;border:0px;border-radius:3px;")
                                .arg(QLatin1String(kBatchBlue)));
    headerRow->addWidget(m_counter);
    headerRow->addStretch();
    headerRow->addWidget(m_choose);
    column->addWidget(header);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrollArea"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea,#scrollAreaWidgetContents{background:white;}"
                                           "QScrollBar:vertical{width:8px;background:white;}"
                                           "QScrollBar::handle:vertical{background:rgb(181,181,181);border-radius:4px;}"));
    auto *content = new QWidget(m_scroll);
    content->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_grid = new QGridLayout(content);
    m_grid->setObjectName(QStringLiteral("gridLayout_content"));
    m_grid->setSpacing(15);
    m_grid->setContentsMargins(10, 10, 15, 10);
    // Empty widgets hold three rows of four cells, so the grid keeps its shape when there are
    // fewer tiles than cells. They stay for the life of the page, and placeTiles() puts the tiles
    // into the same cells.
    for (int i = 0; i < 12; ++i)
        m_grid->addWidget(new QWidget(content), i / 4, i % 4);
    for (int c = 0; c < 4; ++c)
        m_grid->setColumnStretch(c, 1);
    m_scroll->setWidget(content);
    column->addWidget(m_scroll, 1);

    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("widget_53"));
    footer->setFixedHeight(40);
    auto *footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(0, 0, 0, 0);
    m_submit = new QPushButton(QStringLiteral("提交"), footer);
    m_submit->setObjectName(QStringLiteral("submitButton"));
    m_submit->setFixedHeight(40);
    m_submit->setMaximumWidth(210);
    m_submit->setMinimumWidth(210);
    m_submit->setCursor(Qt::PointingHandCursor);
    m_submit->setStyleSheet(QStringLiteral("border-radius:20px;color:white;font:16px \"微软雅黑\";background-color:%1;")
                                .arg(QLatin1String(kBatchBlue)));
    footerRow->addStretch();
    footerRow->addWidget(m_submit);
    footerRow->addStretch();
    column->addWidget(footer);

    connect(m_choose, &QPushButton::clicked, this, &NewHouseAlbumBasePhotoAddWidget::choosePhotos);
    connect(m_submit, &QPushButton::clicked, this, &NewHouseAlbumBasePhotoAddWidget::submitData);
    connect(m_pool, &PhotoCompressionPool::compressed, this,
            [this](const QString &path, const QVariant &value) { compressionResult(path, value); });
}

// The pool is a child and would be deleted only by the base class destructor, after m_photos and
// m_serials are gone. Stopping it here happens while the members that compressionResult() uses
// still exist.
NewHouseAlbumBasePhotoAddWidget::~NewHouseAlbumBasePhotoAddWidget()
{
    // Running compressions stop; their results are dropped.
    m_pool->stop();
}

// Takes the file name after the last slash, drops what follows its last dot and keeps at most
// eight characters: "/p/living-room.jpg" becomes "living-r" and "/p/a.b.png" becomes "a.b". A name
// without a dot is itself the last part and gives an empty title.
QString NewHouseAlbumBasePhotoAddWidget::titleOf(const QString &path)
{
    QStringList parts = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).split(QLatin1Char('.'));
    parts.removeLast();
    return parts.join(QLatin1Char('.')).left(8);
}

// One object per photo in list order, written without whitespace; an empty list gives "[]".
// submitUrlData() calls this only after the local paths in m_photos have been replaced by uploaded
// addresses.
QString NewHouseAlbumBasePhotoAddWidget::photoInfo(const QList<QVariantMap> &photos)
{
    QJsonArray array;
    for (const QVariantMap &photo : photos) {
        array.append(QJsonObject{{QStringLiteral("hdphoto"), jsonfields::text(photo.value(QStringLiteral("hdphoto")))},
                                 {QStringLiteral("photo"), jsonfields::text(photo.value(QStringLiteral("photo")))},
                                 {QStringLiteral("title"), jsonfields::text(photo.value(QStringLiteral("title")))}});
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

void NewHouseAlbumBasePhotoAddWidget::choosePhotos()
{
    addPhotoFiles(choosePictures(QFileDialog::getOpenFileNames(this, QStringLiteral("选取%1图片").arg(m_kindName),
                                                AppPaths::pickerStartDir(),
                                                tr("图片文件(*.jpg *.png)"))));
}

// Can be called again while an earlier batch is still being compressed: the new entries are
// appended, the running overlay is kept and the pending count grows. The upper limit is not
// applied here but in submitData(), so the user can delete surplus tiles first.
void NewHouseAlbumBasePhotoAddWidget::addPhotoFiles(const QStringList &files)
{
    if (files.isEmpty())
        return;
    if (!m_compressOverlay)
        m_compressOverlay = QProgressIndicator::showWaitOverlay(m_scroll, true, QString());
    for (const QString &file : files) {
        // The serial, not the list position, travels with the compression, because positions shift
        // when a photo is deleted. With serials 1, 2, 3 and the second entry removed, a result for
        // serial 3 still finds its photo, now at position 1.
        const int serial = m_nextSerial++;
        m_photos << QVariantMap{{QStringLiteral("title"), titleOf(file)},
                                {QStringLiteral("photo"), QString()},
                                {QStringLiteral("hdphoto"), QString()}};
        m_serials << serial;
        // Two copies per file, counted before they are queued: three files raise the count by six.
        // Each queued copy has to be answered by one call of compressionResult(), or the overlay
        // would stay.
        m_pending += 2;
        m_pool->compress(file, QVariantMap{{QStringLiteral("serial"), serial}, {QStringLiteral("hd"), true}}, kHdLimit, 1.0);
        m_pool->compress(file, QVariantMap{{QStringLiteral("serial"), serial}, {QStringLiteral("hd"), false}},
                         kNormalLimit, 1.0);
    }
    showCounter();
}

// Receives one finished copy; value is the map handed to compress(), telling which photo and which
// of the two copies it is. An empty path means failure and marks the whole photo, even if its
// other copy succeeded, since both are needed for the upload.
void NewHouseAlbumBasePhotoAddWidget::compressionResult(const QString &path, const QVariant &value)
{
    const QVariantMap task = value.toMap();
    const int position = m_serials.indexOf(jsonfields::number(task.value(QStringLiteral("serial"))));
    if (position >= 0) {
        if (path.isEmpty())
            m_photos[position].insert(QStringLiteral("failed"), true);
        else
            m_photos[position].insert(jsonfields::flag(task.value(QStringLiteral("hd"))) ? QStringLiteral("hdphoto")
                                                                              : QStringLiteral("photo"),
                                      path);
    }
    // Results whose photo has been deleted meanwhile are counted too; otherwise the count would
    // never reach zero. Everything below runs once, after the last outstanding copy of all
    // batches.
    if (--m_pending > 0)
        return;
    m_pending = 0;
    // Pictures that could not be read or compressed are left out.
    int dropped = 0;
    // Runs from the end so that a removal doesn't shift entries still to be checked. The serial
    // goes with its photo to keep the two lists parallel.
    for (int i = m_photos.size() - 1; i >= 0; --i) {
        if (jsonfields::flag(m_photos.at(i).value(QStringLiteral("failed")))) {
            m_photos.removeAt(i);
            m_serials.removeAt(i);
            ++dropped;
        }
    }
    if (m_compressOverlay)
        m_compressOverlay->stopAnimation();
    // addPhotoFiles() shows a new overlay only when this pointer is null, so it is cleared along
    // with stopping the animation.
    m_compressOverlay.clear();
    loadPic();
    if (dropped > 0)
        showWarning(QStringLiteral("有%1张图片无法读取，已忽略！").arg(dropped));
}

// The 20 in the text is written out separately from kMaxPhotos; a change of the limit has to be
// made in both places.
void NewHouseAlbumBasePhotoAddWidget::showCounter()
{
    m_counter->setText(QStringLiteral("%1图片：%2/20张").arg(m_kindName).arg(m_photos.size()));
}

// Fills the grid row by row, four to a row: tile 5 goes to row 1, column 1, counted from zero.
void NewHouseAlbumBasePhotoAddWidget::placeTiles()
{
    for (int i = 0; i < m_tiles.size(); ++i)
        m_grid->addWidget(m_tiles.at(i), i / 4, i % 4);
}

// Replaces all tiles with new ones made from m_photos. Titles the user has typed survive this
// because each edit is written back to m_photos as it happens.
void NewHouseAlbumBasePhotoAddWidget::loadPic()
{
    showCounter();
    for (HouseDetailPictureListWidget *tile : qAsConst(m_tiles)) {
        m_grid->removeWidget(tile);
        tile->deleteLater();
    }
    m_tiles.clear();
    for (const QVariantMap &photo : qAsConst(m_photos)) {
        auto *tile = new HouseDetailPictureListWidget(this);
        tile->setPicture(jsonfields::text(photo.value(QStringLiteral("photo"))), jsonfields::text(photo.value(QStringLiteral("title"))));
        tile->setEditMode();
        m_tiles << tile;
        connect(tile, &HouseDetailPictureListWidget::deletePic, this, [this, tile] { deletePhotoAgainLayout(tile); });
        connect(tile, &HouseDetailPictureListWidget::titleNameChange, this, [this, tile](const QString &text) {
            // The position is looked up at the time of the edit, since deletions may have moved
            // the tile. A tile that has already been replaced is no longer in m_tiles, gives -1
            // and changes nothing.
            const int position = m_tiles.indexOf(tile);
            if (position >= 0 && position < m_photos.size())
                m_photos[position].insert(QStringLiteral("title"), text);
        });
    }
    placeTiles();
}

// Removes the photo at the tile's position and closes the gap by placing the remaining tiles anew.
// While a further batch is being compressed there are more photos than tiles, but the new photos
// are at the end, so the positions still agree.
void NewHouseAlbumBasePhotoAddWidget::deletePhotoAgainLayout(QWidget *w)
{
    const int position = m_tiles.indexOf(static_cast<HouseDetailPictureListWidget *>(w));
    if (position < 0)
        return;
    if (position < m_photos.size()) {
        m_photos.removeAt(position);
        m_serials.removeAt(position);
    }
    showCounter();
    for (HouseDetailPictureListWidget *tile : qAsConst(m_tiles))
        m_grid->removeWidget(tile);
    m_tiles.removeAt(position);
    // The call comes from a signal of this very tile, so it must outlive the handler;
    // deleteLater() frees it once control is back in the event loop.
    w->deleteLater();
    placeTiles();
}

void NewHouseAlbumBasePhotoAddWidget::submitData()
{
    if (m_submitting)
        return;
    if (m_photos.isEmpty()) {
        warnAt(m_choose, QStringLiteral("请至少选择一张图片"));
        return;
    }
    // Photos are listed before their copies exist, so a non-empty list alone doesn't mean that
    // there are paths to upload.
    if (m_pending > 0) {
        showWarning(QStringLiteral("正在处理图片，请稍等！"));
        return;
    }
    if (m_photos.size() > kMaxPhotos) {
        showWarning(QStringLiteral("单次上传最多20张，请分批次上传！"));
        return;
    }
    QList<PhotosUploadObject::PhotosModel> batch;
    for (int i = 0; i < m_photos.size(); ++i) {
        const QVariantMap &photo = m_photos.at(i);
        PhotosUploadObject::PhotosModel normal;
        // Both copies carry the position of their photo, which is how submitUrlData() puts the
        // addresses back. m_photos must therefore keep its order until the upload has answered.
        // Three photos make six models, with indexes 0, 0, 1, 1, 2, 2.
        normal.index = i;
        normal.title = jsonfields::text(photo.value(QStringLiteral("title")));
        normal.path = jsonfields::text(photo.value(QStringLiteral("photo")));
        PhotosUploadObject::PhotosModel hd = normal;
        hd.path = jsonfields::text(photo.value(QStringLiteral("hdphoto")));
        hd.hd = true;
        batch << normal << hd;
    }
    m_submitting = true;
    m_submitOverlay = QProgressIndicator::showWaitOverlay(this, true, QString());
    auto *uploader = new PhotosUploadObject(this);
    connect(uploader, &PhotosUploadObject::photosUpFinish, this,
            [this, uploader](QList<PhotosUploadObject::PhotosModel> list) {
                // The failures are noted in a member because submitUrlData() receives only the
                // list and the uploader is about to be released.
                m_failedCopies = uploader->failedPositions().size();
                uploader->deleteLater();
                submitUrlData(list);
            });
    uploader->uploadPhotos(api::app_upphoto, batch, {{QStringLiteral("type"), QStringLiteral("10")}});
}

void NewHouseAlbumBasePhotoAddWidget::endSubmit()
{
    m_submitting = false;
    if (m_submitOverlay)
        m_submitOverlay->stopAnimation();
    m_submitOverlay.clear();
}

void NewHouseAlbumBasePhotoAddWidget::submitUrlData(QList<PhotosUploadObject::PhotosModel> list)
{
    // Copies that arrived keep their address, so another try sends only the
    // rest; copies that did not keep their local file.
    int missing = m_failedCopies;
    for (const PhotosUploadObject::PhotosModel &model : list) {
        if (model.index < 0 || model.index >= m_photos.size())
            continue;
        if (model.url.isEmpty()) {
            ++missing;
            continue;
        }
        m_photos[model.index].insert(model.hd ? QStringLiteral("hdphoto") : QStringLiteral("photo"), model.url);
    }
    // Registers only a complete batch: five photos need ten models, each with an address, and no
    // reported failure. Otherwise the submission ends here, so the button works again for another
    // try.
    if (missing > 0 || list.size() != 2 * m_photos.size()) {
        endSubmit();
        showWarning(QStringLiteral("部分图片上传失败，本次未提交，请检查网络后重新提交！"));
        return;
    }
    // The submission's own cover has been on since the photos went up.
    auto *request = FormSender(this).once().coverOn(nullptr).post(api::nhouse_nhphotoadd,
                                                                  FormBody()
                                                                      .add(QStringLiteral("nhid"), m_nhid)
                                                                      .add(QStringLiteral("type"), m_type)
                                                                      .add(QStringLiteral("photoinfo"), photoInfo(m_photos)));
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadFinish, this, &NewHouseAlbumBasePhotoAddWidget::endSubmit);
    connect(request, &NetRequestObjecet::loadSuccess, this, &NewHouseAlbumBasePhotoAddWidget::addSuccess);
}
