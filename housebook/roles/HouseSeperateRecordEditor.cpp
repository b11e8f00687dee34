/*
 * Does the common work of a role record form: choosing and compressing pictures, uploading them,
 * posting the fields and picking a contract. Each compression carries a map that comes back with
 * its result, and the handler in the constructor uses it to route the picture to the strip or to a
 * single slot. On submission uploadPictures runs first and hands the uploaded list to its
 * callback; postRecord then sends the fields and ends the wait. Both share the busy flag and the
 * submit overlay.
 */
#include "housebook/roles/HouseSeperateRecordEditor.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"
#include "widgets/keyboard/TypedWork.h"
#include "widgets/media/PictureChoice.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/PhotoCompressionPool.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/media/ShowAdsWidget.h"
#include "platform/AppPaths.h"

#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

namespace {

constexpr qint64 kRecordPictureLimit = 153600;
const char kStripKind[] = "strip";

} // namespace

HouseSeperateRecordEditor::HouseSeperateRecordEditor(QWidget *parent)
    : QWidget(parent)
    , pool(new PhotoCompressionPool(this, QThread::idealThreadCount()))
{
    // value is the map given to compress, returned with the result. Its kind separates strip
    // pictures, which are collected until the batch is done, from slot pictures, which are handled
    // one at a time.
    connect(pool, &PhotoCompressionPool::compressed, this, [this](const QString &path, const QVariant &value) {
        pending = qMax(0, pending - 1);
        if (value.toMap().value(QStringLiteral("kind")).toString() == QLatin1String(kStripKind)) {
            if (!path.isEmpty())
                stripPaths << path;
            // A failed picture has an empty path but is still counted off, or the overlay would
            // never end. With three files and one failure the count runs from 3 to 0, and the
            // strip is laid out once with the two new paths.
            if (--stripPending <= 0) {
                stripPending = 0;
                if (stripOverlay)
                    stripOverlay->stopAnimation();
                stripOverlay.clear();
                if (stripWidget)
                    loadStrip(stripWidget);
            }
            return;
        }
        const QVariantMap slot = value.toMap();
        const int type = jsonfields::number(slot.value(QStringLiteral("type")));
        // Only the newest picture chosen for a slot counts.
        if (jsonfields::number(slot.value(QStringLiteral("seq"))) != slotSequence.value(type))
            return;
        // take also removes the entry, so the next choice for this slot gets a new overlay. It
        // runs before the path is tested, so a failed compression ends the wait as well.
        if (QProgressIndicator *overlay = slotOverlays.take(type))
            overlay->stopAnimation();
        if (!path.isEmpty())
            compressed(path, type);
    });
}

HouseSeperateRecordEditor::~HouseSeperateRecordEditor()
{
    // Before the form goes: running compressions stop, late results drop.
    pool->stop();
}

void HouseSeperateRecordEditor::setItemId(RecordId id)
{
    body.insert(QStringLiteral("itemid"), id.toString());
}

bool HouseSeperateRecordEditor::takeContract(const QVariantMap &model)
{
    // Read into a local first: an unreadable id returns false and leaves the contract chosen
    // earlier in place.
    RecordId id;
    if (!RecordId::read(model.value(QStringLiteral("id")), &id)) {
        showWarning(replyshape::wrongShapeText());
        return false;
    }
    contractId = id;
    return true;
}

QString HouseSeperateRecordEditor::pictureFolder()
{
    return AppPaths::pickerStartDir();
}

QStringList HouseSeperateRecordEditor::pickPictures(QWidget *parent, bool several)
{
    if (several)
        return choosePictures(QFileDialog::getOpenFileNames(parent, tr("选择图片"), pictureFolder(), tr("图片文件(*.jpg *.png)")));
    const QString file =
        chosenPicture(QFileDialog::getOpenFileName(parent, tr("选择图片"), pictureFolder(), tr("图片文件(*.jpg *.png)")));
    // An empty name becomes an empty list, not a list holding an empty name, so callers can test
    // for no choice with isEmpty.
    return file.isEmpty() ? QStringList() : QStringList{file};
}

void HouseSeperateRecordEditor::compress(const QString &file, const QVariant &value)
{
    // A picture chosen for the record is work of the form, as a contract
    // chosen from its list is: Escape asks before it drops it.
    markTypedWork(this, true);
    // Counted before the pool gets the file, so the decrement in the result handler has its
    // increment to match.
    ++pending;
    pool->compress(file, value, kRecordPictureLimit, 1.0);
}

void HouseSeperateRecordEditor::addStripPhotos(const QStringList &files, ShowAdsWidget *strip)
{
    if (files.isEmpty())
        return;
    stripWidget = strip;
    // A second batch added while the first is still running reuses the overlay and raises the same
    // counter, so the wait ends when both are done.
    if (!stripOverlay)
        stripOverlay = QProgressIndicator::showWaitOverlay(strip, true, QStringLiteral("图片压缩处理中..."));
    for (const QString &file : files) {
        ++stripPending;
        compress(file, QVariantMap{{QStringLiteral("kind"), QLatin1String(kStripKind)}});
    }
}

void HouseSeperateRecordEditor::loadStrip(ShowAdsWidget *strip)
{
    QList<QWidget *> labels;
    // Builds the strip from all collected paths, so pictures of earlier batches stay in it when
    // new ones are added.
    for (const QString &path : qAsConst(stripPaths)) {
        auto *label = new ImageShowLabel(strip);
        label->setBackgroundImage(path, true, 0);
        labels << label;
    }
    strip->setItemSpacing(5);
    strip->setAds(labels, 3, 2);
}

void HouseSeperateRecordEditor::compressInto(QWidget *slot, const QString &file, int type)
{
    if (!slotOverlays.value(type))
        slotOverlays.insert(type, QProgressIndicator::showWaitOverlay(slot, true, QString()));
    // The counter is shared by all slots and only grows; each slot remembers its latest number. If
    // a slot is chosen twice with numbers 4 and 5, result 4 is dropped and the overlay stays until
    // 5 arrives.
    const int seq = ++sequence;
    slotSequence.insert(type, seq);
    compress(file, QVariantMap{{QStringLiteral("kind"), QStringLiteral("slot")},
                               {QStringLiteral("type"), type},
                               {QStringLiteral("seq"), seq}});
}

QVariantMap HouseSeperateRecordEditor::pictureContent() const
{
    // A missing field or text that is not a JSON object gives an empty map.
    return QJsonDocument::fromJson(body.value(QStringLiteral("picturecontent")).toUtf8()).object().toVariantMap();
}

QString HouseSeperateRecordEditor::compactJson(const QVariantMap &map)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact));
}

// Joins the addresses of one picture group, skipping entries without one: for the wanted index,
// "a", an empty address and "b" give "a,b".
QString HouseSeperateRecordEditor::joinAddresses(const QList<PhotosUploadObject::PhotosModel> &list, int index)
{
    QStringList addresses;
    for (const PhotosUploadObject::PhotosModel &model : list) {
        if (model.index == index && !model.url.isEmpty())
            addresses << model.url;
    }
    return addresses.join(QLatin1Char(','));
}

void HouseSeperateRecordEditor::uploadPictures(const QList<PhotosUploadObject::PhotosModel> &items,
                                               const QString &waitText,
                                               std::function<void(const QList<PhotosUploadObject::PhotosModel> &)> finish)
{
    // Both the flag and the cover stay up after a successful upload. finish has to lead on to
    // postRecord, whose request clears them, or the form remains blocked.
    busy = true;
    submitOverlay = QProgressIndicator::showWaitOverlay(this, true, waitText);
    QList<PhotosUploadObject::PhotosModel> toSend;
    QStringList sources;
    for (PhotosUploadObject::PhotosModel item : items) {
        if (item.path.isEmpty())
            continue;
        // The local path is noted before it may be replaced by an address, because arrived is
        // keyed by it. Items without a path are left out of both lists, which keeps them equal in
        // length and order for the check below.
        sources << item.path;
        // A picture that arrived on an earlier try goes by its address.
        item.path = arrived.value(item.path, item.path);
        // An address left over from before must not pass for a result of this upload.
        item.url.clear();
        toSend << item;
    }
    auto *uploader = new PhotosUploadObject(this);
    connect(uploader, &PhotosUploadObject::photosUpFinish, this,
            [this, uploader, sources, finish](const QList<PhotosUploadObject::PhotosModel> &list) {
                uploader->deleteLater();
                // The upload counts as complete only if there is one result per source and each
                // has an address. If the second of three local pictures fails, the addresses of
                // the other two are stored in arrived, finish is not called, and the next try
                // passes those two by address.
                bool complete = list.size() == sources.size();
                for (int i = 0; i < list.size() && i < sources.size(); ++i) {
                    if (list.at(i).url.isEmpty())
                        complete = false;
                    else if (PhotosUploadObject::needsUpload(sources.at(i)))
                        arrived.insert(sources.at(i), list.at(i).url);
                }
                if (!complete) {
                    busy = false;
                    if (submitOverlay)
                        submitOverlay->stopAnimation();
                    showWarning(QStringLiteral("图片上传失败，请检查网络后重新提交！"));
                    return;
                }
                finish(list);
            });
    uploader->uploadPhotos(api::app_upphoto, toSend, {{QStringLiteral("type"), QStringLiteral("10")}});
}

void HouseSeperateRecordEditor::postRecord(const QString &path, const QMap<QString, QString> &fields)
{
    // The page's cover and flag are up since the uploads began. The fields
    // go in key order, each value encoded.
    auto *request = FormSender(this).once().coverOn(nullptr).post(path, FormBody::fromMap(fields));
    if (!request)
        return;   // the same record is out and ends the page's wait itself
    // Set only when a request really went out, so it holds the fields of the last record sent.
    lastSent = fields;
    // Tied to loadFinish and not to success, so that a failed sending can free the form for
    // another try too.
    connect(request, &NetRequestObjecet::loadFinish, this, [this] {
        busy = false;
        if (submitOverlay)
            submitOverlay->stopAnimation();
    });
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] { emit submitSuccess(); });
}

void HouseSeperateRecordEditor::openContractPicker(const QString &title, const SaleOrRentPutUpChooseWidget::ChooseData &data,
                                                   std::function<void(const QVariantMap &)> chosen)
{
    auto *popup = new CommonAddWidget(this, true);
    popup->setObjectName(QStringLiteral("contractPickerPopup"));
    popup->resize(412, 662);
    popup->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *picker = new SaleOrRentPutUpChooseWidget(data, this);
    popup->insertContent(0, picker);
    // The callback is copied into the handler because the choice comes long after this function
    // has returned. The popup is told to close before the callback runs.
    connect(picker, &SaleOrRentPutUpChooseWidget::chooseHouse, this, [popup, chosen](const QVariantMap &model) {
        popup->closeWidget();
        chosen(model);
    });
    popup->show();
}
