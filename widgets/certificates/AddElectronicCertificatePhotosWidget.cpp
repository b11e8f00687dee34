#include "widgets/certificates/AddElectronicCertificatePhotosWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/kit/LatestRequest.h"
#include "core/PhotosUploadObject.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/PrivatePictureFolder.h"
#include "widgets/media/PhotoCompressionPool.h"
#include "widgets/kit/QProgressIndicator.h"
#include "platform/AppPaths.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr qint64 kCertificatePhotoLimit = 153600;

QWidget *certificateFormRow(QWidget *parent, const QString &caption, QHBoxLayout **row)
{
    auto *line = new QWidget(parent);
    line->setFixedHeight(40);
    *row = new QHBoxLayout(line);
    (*row)->setContentsMargins(10, 0, 80, 0);
    (*row)->setSpacing(0);
    auto *label = new QLabel(caption, line);
    label->setFixedWidth(90);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    (*row)->addWidget(label);
    return line;
}

} // namespace

AddElectronicCertificatePhotosWidget::AddElectronicCertificatePhotosWidget(QWidget *parent)
    : QWidget(parent)
    , pool(new PhotoCompressionPool(this, 1))
{
    setObjectName(QStringLiteral("AddElectronicCertificatePhotosWidget"));
    resize(600, 450);
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(QStringLiteral("#widget{background:white;}QWidget{font:14px \"微软雅黑\";}"));
    outer->addWidget(widget);
    auto *column = new QVBoxLayout(widget);

    widget_photo = new QWidget(widget);
    widget_photo->setObjectName(QStringLiteral("widget_photo"));
    widget_photo->setFixedHeight(220);
    auto *photoGrid = new QGridLayout(widget_photo);
    photoGrid->setContentsMargins(0, 15, 0, 15);
    label_photo = new ImageShowLabel(widget_photo);
    label_photo->setObjectName(QStringLiteral("label_photo"));
    label_photo->setCacheFolder(PrivatePictureFolder::path());
    label_photo->setMaximumWidth(300);
    label_photo->setMinimumWidth(260);
    label_photo->setCursor(Qt::PointingHandCursor);
    label_photo->setStyleSheet(QStringLiteral("border-image:url(:/res/moren.png);"));
    photoGrid->addWidget(label_photo, 0, 0, Qt::AlignHCenter);
    column->addWidget(widget_photo);

    QHBoxLayout *row = nullptr;
    QWidget *titleRow = certificateFormRow(widget, QStringLiteral("标题   "), &row);
    lineEdit_title = new QLineEdit(titleRow);
    lineEdit_title->setObjectName(QStringLiteral("lineEdit_title"));
    lineEdit_title->setPlaceholderText(QStringLiteral("请输入图片标题"));
    lineEdit_title->setStyleSheet(QStringLiteral("border:1px solid rgb(211,211,211);"));
    lineEdit_title->setMinimumHeight(30);
    row->addWidget(lineEdit_title);
    column->addWidget(titleRow);

    QWidget *ownerRow = certificateFormRow(widget, QStringLiteral("归属人   "), &row);
    radioButton_houseHost = new QRadioButton(QStringLiteral("房主"), ownerRow);
    radioButton_houseHost->setObjectName(QStringLiteral("radioButton_houseHost"));
    radioButton_houseHost->setChecked(true);
    radioButton_customer = new QRadioButton(QStringLiteral("客户"), ownerRow);
    radioButton_customer->setObjectName(QStringLiteral("radioButton_customer"));
    row->addWidget(radioButton_houseHost);
    row->addSpacing(20);
    row->addWidget(radioButton_customer);
    row->addStretch();
    column->addWidget(ownerRow);
    column->addStretch();

    auto *submit = new QPushButton(QStringLiteral("提交"), widget);
    submit->setObjectName(QStringLiteral("pushButton_submit"));
    submit->setFixedSize(210, 40);
    submit->setCursor(Qt::PointingHandCursor);
    submit->setStyleSheet(QStringLiteral("QPushButton{color:white;background-color:rgb(12,145,235);border:0px;"
                                         "font:16px \"微软雅黑\";border-radius:20px;}"));
    column->addWidget(submit, 0, Qt::AlignHCenter);

    connect(label_photo, &ImageShowLabel::clickLabel, this, &AddElectronicCertificatePhotosWidget::choosePhoto);
    connect(submit, &QPushButton::clicked, this, &AddElectronicCertificatePhotosWidget::submitData);
    // Copies of identity papers whose result never arrives go too.
    pool->setRemoveDroppedCopies(true);
    connect(pool, &PhotoCompressionPool::compressed, this,
            [this](const QString &path, const QVariant &) { compressionResult(path); });
}

AddElectronicCertificatePhotosWidget::~AddElectronicCertificatePhotosWidget()
{
    pool->stop();
    pool->disconnect(this);
    PhotoCompressionPool::removeCompressedCopy(photo);
}

void AddElectronicCertificatePhotosWidget::setContractData(int kind, int typeId, int contract)
{
    addtype = kind;
    type = typeId;
    contractid = contract;
}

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
    usePhotoFile(QFileDialog::getOpenFileName(this, tr("选取图片"),
                                              AppPaths::pickerStartDir(),
                                              tr("Image Files(*.jpg *.png)")));
}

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
    if (lineEdit_title->text().isEmpty()) {
        showWarning(QStringLiteral("请输入标题"));
        return;
    }
    if (compressing) {
        showWarning(QStringLiteral("正在处理图片请稍等！"));
        return;
    }
    // A photo is never filed without a picture.
    if (photo.isEmpty()) {
        showWarning(QStringLiteral("请选择图片"));
        return;
    }
    submitting = true;
    submitOverlay = QProgressIndicator::showWaitOverlay(this, true, QString());
    PhotosUploadObject::PhotosModel model;
    model.path = photo;
    auto *uploader = new PhotosUploadObject(this);
    connect(uploader, &PhotosUploadObject::photosUpFinish, this,
            [this, uploader](QList<PhotosUploadObject::PhotosModel> list) {
                uploader->deleteLater();
                const QString local = photo;
                const QString address = list.isEmpty() ? QString() : list.first().url;
                if (PhotosUploadObject::needsUpload(local))
                    PhotoCompressionPool::removeCompressedCopy(local);
                if (address.isEmpty()) {
                    // The photo keeps the picture it had; the new one has to be
                    // chosen again.
                    photo = savedAddress;
                    label_photo->setStyleSheet(QStringLiteral("border-image:url(:/res/moren.png);"));
                    if (!savedAddress.isEmpty())
                        label_photo->setBackgroundImage(savedAddress, false, 0);
                    endSubmission();
                    showWarning(QStringLiteral("图片上传失败，请检查网络后重新提交！"));
                    return;
                }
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
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadFinish, this, &AddElectronicCertificatePhotosWidget::endSubmission);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        savedAddress = photo;
        emit addSuccess();
    });
    if (photoId != 0) {
        request->download(api::itcontract_contractpicturemodify,
                          FormBody()
                              .add(QStringLiteral("id"), photoId)
                              .add(QStringLiteral("title"), lineEdit_title->text())
                              .add(QStringLiteral("url"), photo)
                              .add(QStringLiteral("usertype"), owner),
                          true);
        return;
    }
    const QJsonArray content{QJsonObject{{"title", lineEdit_title->text()}, {"url", photo}, {"usertype", owner}}};
    request->download(api::itcontract_contractpictureadds,
                      FormBody()
                          .add(QStringLiteral("type"), type)
                          .add(QStringLiteral("contractid"), contractid)
                          .add(QStringLiteral("content"),
                               QString::fromUtf8(QJsonDocument(content).toJson(QJsonDocument::Compact)))
                          .add(QStringLiteral("addtype"), addtype),
                      true);
}
