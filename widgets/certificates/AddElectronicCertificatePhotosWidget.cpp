/*
 * Edits one certificate photo of a contract or files a new one. A chosen file goes through the
 * compression pool and the result becomes photo; a submit uploads that path, replaces photo with
 * the returned address and then posts the form. So photo holds a local path or a server address
 * depending on the stage, while savedAddress is the address to fall back on. No submit starts
 * while compressing is set, and no file is accepted while submitting is set. setContractData
 * belongs before the first submit, since filing a new photo sends its values.
 */
#include "widgets/certificates/AddElectronicCertificatePhotosWidget.h"
#include "core/FieldRules.h"
#include "widgets/media/PictureChoice.h"

#include "ui_AddElectronicCertificatePhotosWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/LatestRequest.h"
#include "core/PhotosUploadObject.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/PrivatePictureFolder.h"
#include "widgets/media/PhotoCompressionPool.h"
#include "widgets/requests/QProgressIndicator.h"
#include "platform/AppPaths.h"

#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The size limit given to the pool for the picture: 150 × 1024 = 153600.
constexpr qint64 kCertificatePhotoLimit = 153600;

} // namespace

AddElectronicCertificatePhotosWidget::AddElectronicCertificatePhotosWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::AddElectronicCertificatePhotosWidget)
    , pool(new PhotoCompressionPool(this, 1))
{
    ui->setupUi(this);
    widget_photo = ui->widget_photo;
    label_photo = ui->label_photo;
    lineEdit_title = ui->lineEdit_title;
    radioButton_houseHost = ui->radioButton_houseHost;
    radioButton_customer = ui->radioButton_customer;
    // Identity papers are shown from the session's private folder.
    label_photo->setCacheFolder(PrivatePictureFolder::path());
    QPushButton *submit = ui->pushButton_submit;

    connect(label_photo, &ImageShowLabel::clickLabel, this, &AddElectronicCertificatePhotosWidget::choosePhoto);
    label_photo->setPressableByKeyboard();
    connect(submit, &QPushButton::clicked, this, &AddElectronicCertificatePhotosWidget::submitData);
    // Copies of identity papers whose result never arrives go too.
    pool->setRemoveDroppedCopies(true);
    connect(pool, &PhotoCompressionPool::compressed, this,
            [this](const QString &path, const QVariant &) { compressionResult(path); });
}

// The pool is stopped and disconnected first, so that no late result reaches a page being
// destroyed. The copy in photo is deleted here because a page closed without a submit has had no
// upload to remove it.
AddElectronicCertificatePhotosWidget::~AddElectronicCertificatePhotosWidget()
{
    pool->stop();
    pool->disconnect(this);
    PhotoCompressionPool::removeCompressedCopy(photo);
    delete ui;
}

void AddElectronicCertificatePhotosWidget::setContractData(int kind, RecordId photoType, RecordId contract)
{
    addtype = kind;
    type = photoType;
    contractid = contract;
}

// A valid id makes realSubmitData modify that record; otherwise it adds a new one. An empty
// address leaves the label as it was, and a usertype other than "客户", even an empty one, checks
// radioButton_houseHost.
void AddElectronicCertificatePhotosWidget::setPhotoData(EleContractCertificatePhotosWidget::PhotoData model)
{
    photoId = model.id;
    photo = model.url;
    savedAddress = model.url;
    if (!model.url.isEmpty())
        label_photo->setBackgroundImage(model.url, false, 0);
    lineEdit_title->setText(model.title);
    (model.usertype == QStringLiteral("客户") ? radioButton_customer : radioButton_houseHost)->setChecked(true);
}

void AddElectronicCertificatePhotosWidget::choosePhoto()
{
    usePhotoFile(chosenPicture(QFileDialog::getOpenFileName(this, tr("选取图片"),
                                              AppPaths::pickerStartDir(),
                                              tr("图片文件(*.jpg *.png)"))));
}

// Files are ignored during a submit because the upload's handler reads photo when it finishes and
// must find the picture that was sent.
void AddElectronicCertificatePhotosWidget::usePhotoFile(const QString &file)
{
    if (file.isEmpty() || submitting)
        return;
    compressing = true;
    ++pendingChoices;
    if (!compressionOverlay)
        compressionOverlay = QProgressIndicator::showWaitOverlay(widget_photo, true, QString());
    pool->compress(file, QVariant(), kCertificatePhotoLimit, 1.0);
}

// Counts results against choices. With A and B chosen in quick succession pendingChoices is 2: A's
// result sets photo to A and returns with 1 left, then B's result deletes A's copy, sets photo to
// B, reaches 0 and shows B. Until then compressing stays set and submitData refuses.
void AddElectronicCertificatePhotosWidget::compressionResult(QString path)
{
    // The copy of an earlier choice is not needed any more.
    if (photo != path)
        PhotoCompressionPool::removeCompressedCopy(photo);
    photo = path;
    // Of several choices the last one to arrive is the picture.
    if (--pendingChoices > 0)
        return;
    pendingChoices = 0;
    compressing = false;
    if (compressionOverlay)
        compressionOverlay->stopAnimation();
    compressionOverlay.clear();
    label_photo->setBackgroundImage(path, false, 0);
}

void AddElectronicCertificatePhotosWidget::submitData()
{
    if (submitting)
        return;
    if (fieldrules::isBlank(lineEdit_title->text())) {
        warnAt(lineEdit_title, QStringLiteral("请输入标题"));
        return;
    }
    if (compressing) {
        showWarning(QStringLiteral("正在处理图片请稍等！"));
        return;
    }
    // A photo is never filed without a picture.
    if (photo.isEmpty()) {
        warnAt(label_photo, QStringLiteral("请选择图片"));
        return;
    }
    // Stays set through the upload and the post until endSubmission clears it. A new exit that
    // ends the submit without that call would leave the page covered and submitData refusing.
    submitting = true;
    submitOverlay = QProgressIndicator::showWaitOverlay(this, true, QString());
    PhotosUploadObject::PhotosModel model;
    model.path = photo;
    auto *uploader = new PhotosUploadObject(this);
    connect(uploader, &PhotosUploadObject::photosUpFinish, this,
            [this, uploader](QList<PhotosUploadObject::PhotosModel> list) {
                uploader->deleteLater();
                // Taken before photo is overwritten below, since the compressed copy is deleted by
                // its local path.
                const QString local = photo;
                const QString address = list.isEmpty() ? QString() : list.first().url;
                if (PhotosUploadObject::needsUpload(local))
                    PhotoCompressionPool::removeCompressedCopy(local);
                if (address.isEmpty()) {
                    // The photo keeps the picture it had; the new one has to be
                    // chosen again.
                    photo = savedAddress;
                    // The placeholder replaces the preview of the picture that was not uploaded. A
                    // new photo has no savedAddress, so photo is now empty and the next submit
                    // stops at the check for a picture.
                    label_photo->setStyleSheet(QStringLiteral("border-image:url(:/res/moren.png);"));
                    if (!savedAddress.isEmpty())
                        label_photo->setBackgroundImage(savedAddress, false, 0);
                    endSubmission();
                    showWarning(QStringLiteral("图片上传失败，请检查网络后重新提交！"));
                    return;
                }
                // From here photo is a server address, so if the post fails, the next submit
                // starts from the picture already uploaded.
                photo = address;
                realSubmitData();
            });
    uploader->uploadPhotos(api::app_upphoto, {model}, {{QStringLiteral("type"), QStringLiteral("10")}});
}

void AddElectronicCertificatePhotosWidget::endSubmission()
{
    submitting = false;
    if (submitOverlay)
        submitOverlay->stopAnimation();
    submitOverlay.clear();
}

void AddElectronicCertificatePhotosWidget::realSubmitData()
{
    const int owner = radioButton_houseHost->isChecked() ? 0 : 1;
    FormBody body;
    QString path;
    // Modifying sends flat fields, while adding wraps title, url and usertype in a JSON array of
    // one object, the same form the batch page sends for several photos.
    if (photoId.isValid()) {
        path = api::itcontract_contractpicturemodify;
        body.add(QStringLiteral("id"), photoId)
            .add(QStringLiteral("title"), lineEdit_title->text())
            .add(QStringLiteral("url"), photo)
            .add(QStringLiteral("usertype"), owner);
    } else {
        path = api::itcontract_contractpictureadds;
        const QJsonArray content{QJsonObject{{"title", lineEdit_title->text()}, {"url", photo}, {"usertype", owner}}};
        body.add(QStringLiteral("type"), type)
            .add(QStringLiteral("contractid"), contractid)
            .add(QStringLiteral("content"), QString::fromUtf8(QJsonDocument(content).toJson(QJsonDocument::Compact)))
            .add(QStringLiteral("addtype"), addtype);
    }
    // The page's cover and flag are up since the upload began.
    auto *request = FormSender(this).once().coverOn(nullptr).post(path, body);
    if (!request)
        return;   // the same photo is out and ends the page's wait itself
    connect(request, &NetRequestObjecet::loadFinish, this, &AddElectronicCertificatePhotosWidget::endSubmission);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        // A later upload that fails on this page now falls back to the address just filed, not to
        // the older one.
        savedAddress = photo;
        emit addSuccess();
    });
}
