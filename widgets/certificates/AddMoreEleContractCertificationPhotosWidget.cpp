/*
 * Collects several pictures for one contract, shows an editable tile for each and files them
 * together. A record starts as a map sent through the pool with its file; compressionResult stores
 * it, loadPic draws its tile, and edits on the tile are written back to it. A submit recompresses
 * where needed, uploads, stores the returned addresses in submitUrlData and posts once every photo
 * has one. Tiles match records by index, so a change to the order or number of one must be made to
 * the other. While submitting is set, deletion is refused, which keeps those indexes valid.
 */
#include "widgets/certificates/AddMoreEleContractCertificationPhotosWidget.h"
#include "core/JsonFields.h"
#include "ui_AddMoreEleContractCertificationPhotosWidget.h"
#include "widgets/media/PictureChoice.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/certificates/EleContractCertificateItemView.h"
#include "widgets/media/PhotoCompressionPool.h"
#include "widgets/requests/QProgressIndicator.h"
#include "platform/AppPaths.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QFileInfo>

namespace {

// 450 × 1024 = 460800 bytes, both the limit given to the pool and the one submitData holds a
// chosen file's size against.
constexpr qint64 kCertificateBatchLimit = 460800;
constexpr int kBatchColumns = 3;
// A few compressions at a time; the rest wait in the pool.
constexpr int kBatchWorkers = 3;

// The value under kUrl changes over time: first the path the pool returned, then the server
// address after the upload, or the chosen file again after a failed one. kSource keeps the chosen
// file throughout.
const QString kUrl = QStringLiteral("url");
const QString kSource = QStringLiteral("source");
// A photo compressed again for another try after a failed upload: its place.
const QString kRetry = QStringLiteral("retry");

} // namespace

AddMoreEleContractCertificationPhotosWidget::AddMoreEleContractCertificationPhotosWidget(int addtype, RecordId contract,
                                                                                         RecordId type, QWidget *parent)
    : QWidget(parent)
    , addtype(addtype)
    , contractid(contract)
    , type(type)
    , ui(std::make_unique<Ui::AddMoreEleContractCertificationPhotosWidget>())
    , pool(new PhotoCompressionPool(this, kBatchWorkers))
{
    ui->setupUi(this);
    label_photoTitle = ui->label_photoTitle;
    scrollArea = ui->scrollArea;
    gridLayout_content = ui->gridLayout_content;
    // Tiles stand from the top, however few there are.
    gridLayout_content->setAlignment(Qt::AlignTop);

    connect(ui->pushButton_choose, &QPushButton::clicked, this, &AddMoreEleContractCertificationPhotosWidget::choosePhotos);
    connect(ui->pushButton_submit, &QPushButton::clicked, this, &AddMoreEleContractCertificationPhotosWidget::submitData);
    // Copies of identity papers whose result never arrives go too.
    pool->setRemoveDroppedCopies(true);
    connect(pool, &PhotoCompressionPool::compressed, this, &AddMoreEleContractCertificationPhotosWidget::compressionResult);
}

AddMoreEleContractCertificationPhotosWidget::~AddMoreEleContractCertificationPhotosWidget()
{
    // Workers stop and are waited for; their results never arrive here.
    pool->stop();
    pool->disconnect(this);
    for (const QVariantMap &record : qAsConst(records))
        PhotoCompressionPool::removeCompressedCopy(record.value(kUrl).toString());
}

// Strips the folder and the last extension: "/scans/deed.front.jpg" gives "deed.front", and a name
// without a dot is kept as it is.
QString AddMoreEleContractCertificationPhotosWidget::titleOf(const QString &path)
{
    QStringList parts = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).split(QLatin1Char('.'));
    if (parts.size() > 1)
        parts.removeLast();
    // Whole, as a title typed on the tile or in the photo dialog is: a name
    // cut at a count of characters loses what told two papers apart.
    return parts.join(QLatin1Char('.'));
}

void AddMoreEleContractCertificationPhotosWidget::choosePhotos()
{
    addPhotoFiles(choosePictures(QFileDialog::getOpenFileNames(this, tr("选取证件图片"),
                                                AppPaths::pickerStartDir(),
                                                tr("图片文件(*.jpg *.png)"))));
}

void AddMoreEleContractCertificationPhotosWidget::addPhotoFiles(const QStringList &files)
{
    if (files.isEmpty())
        return;
    if (!compressionOverlay)
        compressionOverlay = QProgressIndicator::showWaitOverlay(scrollArea, true, QString());
    // The map is the future record: compressionResult gets it back with the result and adds the
    // path under kUrl. The owner starts as 0, which checks the tile's host button.
    for (const QString &file : files) {
        ++pending;
        pool->compress(file,
                       QVariantMap{{QStringLiteral("title"), titleOf(file)}, {QStringLiteral("usertype"), 0},
                                   {kSource, file}},
                       kCertificateBatchLimit, 1.0);
    }
}

// Handles two kinds of result, told apart by kRetry. A first compression appends a new record in
// order of arrival, while a retry replaces the path in an existing record and leaves its title and
// owner alone.
void AddMoreEleContractCertificationPhotosWidget::compressionResult(QString path, QVariant value)
{
    QVariantMap record = value.toMap();
    if (record.contains(kRetry)) {
        // Places stay put while a submission runs (nothing is deleted).
        const int position = record.value(kRetry).toInt();
        if (submitting && position >= 0 && position < records.size())
            records[position].insert(kUrl, path);
        else
            PhotoCompressionPool::removeCompressedCopy(path);
        // The upload starts when the last retry is back: with two photos to redo, the first result
        // lowers the counter to 1 and the second to 0.
        if (--recompressing == 0 && submitting)
            uploadRecords();
        return;
    }
    record.insert(kUrl, path);
    records << record;
    // Tiles are redrawn once, after the last pending result. Until then records can be longer than
    // tiles, but new records stand at the end, so the indexes of the existing tiles still match.
    if (pending <= 1) {
        pending = 0;
        if (compressionOverlay)
            compressionOverlay->stopAnimation();
        compressionOverlay.clear();
        loadPic();
    } else {
        --pending;
    }
}

void AddMoreEleContractCertificationPhotosWidget::showCount()
{
    label_photoTitle->setText(QStringLiteral("证件图片：%1/20张").arg(records.size()));
}

// Rebuilds the tiles from the records. Titles and owners edited earlier survive because backValue
// has already stored them there.
void AddMoreEleContractCertificationPhotosWidget::loadPic()
{
    showCount();
    for (EleContractCertificateItemView *tile : qAsConst(tiles)) {
        gridLayout_content->removeWidget(tile);
        tile->deleteLater();
    }
    tiles.clear();
    for (const QVariantMap &record : qAsConst(records)) {
        auto *tile = new EleContractCertificateItemView(this);
        tile->setPhoto(record.value(kUrl).toString());
        tile->setTitle(record.value(QStringLiteral("title")).toString());
        tile->setUserType(jsonfields::number(record.value(QStringLiteral("usertype"))));
        connect(tile, &EleContractCertificateItemView::deleteItem, this, [this, tile] { deletePhotoAgainLayout(tile); });
        // Connected after setTitle and setUserType, so filling the tile writes nothing back. The
        // position is looked up at each edit because deleting another tile can shift it.
        connect(tile, &EleContractCertificateItemView::backValue, this, [this, tile](const QString &title, int choose) {
            const int position = tiles.indexOf(tile);
            if (position < 0 || position >= records.size())
                return;
            records[position].insert(QStringLiteral("title"), title);
            records[position].insert(QStringLiteral("usertype"), choose);
        });
        tiles << tile;
    }
    placeTiles();
}

// Fills the rows from the left: index 4 lands in row 1, column 1.
void AddMoreEleContractCertificationPhotosWidget::placeTiles()
{
    for (int i = 0; i < tiles.size(); ++i)
        gridLayout_content->addWidget(tiles.at(i), i / kBatchColumns, i % kBatchColumns);
}

// Removes the record, its compressed copy and its tile together so that the indexes keep matching.
// The tiles are then placed anew to close the gap: of four tiles, deleting the second moves the
// fourth from row 1, column 0 to row 0, column 2.
void AddMoreEleContractCertificationPhotosWidget::deletePhotoAgainLayout(QWidget *w)
{
    const int position = tiles.indexOf(static_cast<EleContractCertificateItemView *>(w));
    if (position < 0 || submitting)
        return;
    PhotoCompressionPool::removeCompressedCopy(records.at(position).value(kUrl).toString());
    records.removeAt(position);
    showCount();
    for (EleContractCertificateItemView *tile : qAsConst(tiles))
        gridLayout_content->removeWidget(tile);
    tiles.removeAt(position);
    // The call comes from a signal of this very tile, so its deletion has to wait for the event
    // loop.
    w->deleteLater();
    placeTiles();
}

void AddMoreEleContractCertificationPhotosWidget::submitData()
{
    if (submitting)
        return;
    if (records.isEmpty()) {
        warnAt(ui->pushButton_choose, QStringLiteral("请至少选择一张图片"));
        return;
    }
    if (pending > 0) {
        showWarning(QStringLiteral("正在处理图片，请稍等！"));
        return;
    }
    // The limit applies to a submit, not to choosing: 21 records stop here, and the user can
    // remove one and submit again. This message and showCount spell out the 20, so they have to
    // change together with kMaxPhotos.
    if (records.size() > kMaxPhotos) {
        showWarning(QStringLiteral("单次上传最多20张，请分批次上传！"));
        return;
    }
    submitting = true;
    submitOverlay = QProgressIndicator::showWaitOverlay(this, true, QString());
    // After a failed try the compressed copies are gone: a large photo is
    // compressed again rather than sent in full.
    QList<int> again;
    // A photo qualifies when its record points at the chosen file itself, that file needs
    // uploading and it exceeds the limit. An original of 400000 bytes goes out as it is; one of
    // 2000000 bytes is compressed again.
    for (int i = 0; i < records.size(); ++i) {
        const QString file = records.at(i).value(kUrl).toString();
        if (file == records.at(i).value(kSource).toString() && PhotosUploadObject::needsUpload(file)
            && QFileInfo(file).size() > kCertificateBatchLimit)
            again << i;
    }
    if (!again.isEmpty()) {
        // Set before the files are handed over, because compressionResult counts it down and
        // starts the upload at zero. The return below leaves submitting and the cover in place
        // until then.
        recompressing = again.size();
        for (int position : qAsConst(again))
            pool->compress(records.at(position).value(kSource).toString(), QVariantMap{{kRetry, position}},
                           kCertificateBatchLimit, 1.0);
        return;
    }
    uploadRecords();
}

// Passes one entry per record in the same order, including photos that already have an address,
// because submitUrlData matches results to records by index.
void AddMoreEleContractCertificationPhotosWidget::uploadRecords()
{
    QList<PhotosUploadObject::PhotosModel> list;
    for (const QVariantMap &record : qAsConst(records)) {
        PhotosUploadObject::PhotosModel model;
        model.path = record.value(kUrl).toString();
        list << model;
    }
    auto *uploader = new PhotosUploadObject(this);
    connect(uploader, &PhotosUploadObject::photosUpFinish, this,
            [this, uploader](QList<PhotosUploadObject::PhotosModel> result) {
                uploader->deleteLater();
                submitUrlData(result);
            });
    uploader->uploadPhotos(api::app_upphoto, list, {{QStringLiteral("type"), QStringLiteral("10")}});
}

void AddMoreEleContractCertificationPhotosWidget::endSubmission()
{
    submitting = false;
    if (submitOverlay)
        submitOverlay->stopAnimation();
    submitOverlay.clear();
}

// If the second of three photos comes back without an address, the first and third records now
// hold theirs, the second points at its chosen file again and nothing is posted. The next submit
// then starts from these records.
void AddMoreEleContractCertificationPhotosWidget::submitUrlData(QList<PhotosUploadObject::PhotosModel> list)
{
    // The list comes back in the order of the records. Every compressed copy
    // has had its upload now: it goes, and a photo that did not arrive falls
    // back to the file the user chose, for the next try.
    bool complete = list.size() == records.size();
    for (int i = 0; i < list.size() && i < records.size(); ++i) {
        QVariantMap &record = records[i];
        const QString local = record.value(kUrl).toString();
        if (list.at(i).url.isEmpty()) {
            complete = false;
            // A record that did not point at a compressed copy keeps its path, since there is
            // nothing to replace.
            if (PhotoCompressionPool::removeCompressedCopy(local))
                record.insert(kUrl, record.value(kSource));
        } else {
            PhotoCompressionPool::removeCompressedCopy(local);
            record.insert(kUrl, list.at(i).url);
        }
    }
    if (!complete) {
        endSubmission();
        showWarning(QStringLiteral("图片上传失败，请检查网络后重新提交！"));
        return;
    }
    QJsonArray content;
    for (const QVariantMap &record : qAsConst(records)) {
        content.append(QJsonObject{{"title", record.value(QStringLiteral("title")).toString()},
                                   {"url", record.value(kUrl).toString()},
                                   {"usertype", jsonfields::number(record.value(QStringLiteral("usertype")))}});
    }
    // The page's cover and flag are up since the uploads began.
    auto *request = FormSender(this).once().coverOn(nullptr).post(
        api::itcontract_contractpictureadds,
        FormBody()
            .add(QStringLiteral("type"), type)
            .add(QStringLiteral("contractid"), contractid)
            .add(QStringLiteral("content"), QString::fromUtf8(QJsonDocument(content).toJson(QJsonDocument::Compact)))
            .add(QStringLiteral("addtype"), addtype));
    if (!request)
        return;   // the same photos are out and end the page's wait themselves
    connect(request, &NetRequestObjecet::loadFinish, this, &AddMoreEleContractCertificationPhotosWidget::endSubmission);
    connect(request, &NetRequestObjecet::loadSuccess, this, &AddMoreEleContractCertificationPhotosWidget::addSuccess);
}
