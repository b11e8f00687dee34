#include "microsite/profile/CompanyProfileEditWidget.h"
#include "core/FieldRules.h"

#include "ui_CompanyProfileEditWidget.h"

#include "microsite/MicroSiteKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/keyboard/TabChain.h"
#include "widgets/media/HouseDetailPictureListWidget.h"
#include "widgets/media/PhotoCompressionPool.h"
#include "widgets/media/PictureChoice.h"
#include "widgets/controls/KeptText.h"

#include <QFileDialog>

namespace {
constexpr int kTileWidth = 135;
}

CompanyProfileEditWidget::CompanyProfileEditWidget(const MicroWebsite_CompanyProfile_Model::ProfileData &data,
                                                   QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CompanyProfileEditWidget)
{
    ui->setupUi(this);
    // The pictures' area is no stop of Tab of its own: Tab goes from 选择图片
    // to the pictures' order boxes.
    ui->scrollArea->setFocusPolicy(Qt::NoFocus);
    pool = new PhotoCompressionPool(this);
    connect(pool, &PhotoCompressionPool::compressed, this,
            [this](const QString &address, const QVariant &) { compressionResult(address); });
    connect(ui->pushButto_choose, &QPushButton::clicked, this, &CompanyProfileEditWidget::choosePhotos);
    connect(ui->submitButton, &QPushButton::clicked, this, &CompanyProfileEditWidget::submit_photo_data);
    ui->lineEdit_address->setText(data.address);
    acceptLandline(ui->lineEdit_tel);
    ui->lineEdit_tel->setText(data.tel);
    // The introduction is edited as the text it is: "<b>" stays "<b>".
    ui->textEdit_des->setAcceptRichText(false);
    keepText(ui->textEdit_des, data.content);
    photoList = data.photos;
    showPhotos();
}

CompanyProfileEditWidget::~CompanyProfileEditWidget() = default;

void CompanyProfileEditWidget::choosePhotos()
{
    addPictures(QFileDialog::getOpenFileNames(this, QStringLiteral("选取图片"), microsite::pictureFolder(),
                                              QStringLiteral("图片文件(*.jpg *.png)")));
}

void CompanyProfileEditWidget::addPictures(const QStringList &files)
{
    const QStringList pictures = choosePictures(files);
    if (pictures.isEmpty())
        return;
    // One overlay for every running pick: a second pick adds to the count.
    if (!compressIndicator)
        compressIndicator = QProgressIndicator::showWaitOverlay(ui->scrollArea, true, QString());
    for (const QString &file : pictures) {
        ++pendingCompressions;
        pool->compress(file, QVariant(), microsite::kPictureLimit, 1.0);
    }
}

void CompanyProfileEditWidget::compressionResult(QString path)
{
    if (path.isEmpty())
        showWarning(QStringLiteral("图片处理失败，请重新选择图片！"));
    else
        photoList.append(path);
    if (--pendingCompressions > 0)
        return;
    pendingCompressions = 0;
    if (compressIndicator)
        compressIndicator->stopAnimation();
    compressIndicator.clear();
    showPhotos();
}

void CompanyProfileEditWidget::showPhotos()
{
    for (HouseDetailPictureListWidget *tile : qAsConst(photoTiles)) {
        ui->gridLayout_content->removeWidget(tile);
        tile->deleteLater();
    }
    photoTiles.clear();
    for (int i = 0; i < photoList.size(); ++i) {
        auto *tile = new HouseDetailPictureListWidget(this);
        tile->setFixedWidth(kTileWidth);
        ui->gridLayout_content->addWidget(tile, i / 2, i % 2);
        tile->setPicture(photoList.at(i), QString::number(i + 1));
        tile->setEditMode();
        photoTiles.append(tile);
        connect(tile, &HouseDetailPictureListWidget::deletePic, this, [this, tile] { removePhoto(tile); });
    }
    // The tiles are made after 提交: it goes back behind their order boxes.
    confirmLastInTabChain(this, ui->submitButton);
}

void CompanyProfileEditWidget::removePhoto(HouseDetailPictureListWidget *tile)
{
    const int position = photoTiles.indexOf(tile);
    if (position < 0)
        return;
    if (position < photoList.size())
        photoList.removeAt(position);
    for (HouseDetailPictureListWidget *each : qAsConst(photoTiles))
        ui->gridLayout_content->removeWidget(each);
    tile->deleteLater();
    photoTiles.removeAt(position);
    for (int i = 0; i < photoTiles.size(); ++i)
        ui->gridLayout_content->addWidget(photoTiles.at(i), i / 2, i % 2);
}

FieldRefusal CompanyProfileEditWidget::refusal() const
{
    if (photoList.isEmpty())
        return fieldRefusal(ui->pushButto_choose, QStringLiteral("请至少选择一张图片"));
    // The pictures are still being made ready: no field is wrong.
    if (pendingCompressions >= 1)
        return fieldRefusal(nullptr, QStringLiteral("正在处理图片，请稍等！"));
    if (fieldrules::isBlank(address))
        return fieldRefusal(ui->lineEdit_address, QStringLiteral("请填写公司地址"));
    if (tel.isEmpty())
        return fieldRefusal(ui->lineEdit_tel, QStringLiteral("请填写公司联系电话"));
    const QString telProblem = fieldrules::telephoneProblem(QStringLiteral("公司电话"), tel);
    if (!telProblem.isEmpty())
        return fieldRefusal(ui->lineEdit_tel, telProblem);
    if (fieldrules::isBlank(content))
        return fieldRefusal(ui->textEdit_des, QStringLiteral("请填写公司介绍"));
    return {};
}

void CompanyProfileEditWidget::submit_photo_data()
{
    if (saving)
        return;
    address = ui->lineEdit_address->text();
    tel = ui->lineEdit_tel->text();
    content = keptText(ui->textEdit_des);
    if (refuse(refusal()))
        return;
    QList<PhotosUploadObject::PhotosModel> models;
    for (const QString &photo : qAsConst(photoList)) {
        PhotosUploadObject::PhotosModel model;
        model.path = photo;
        models << model;
    }
    saving = true;
    submitIndicator = QProgressIndicator::showWaitOverlay(this, true, QString());
    microsite::uploadPictures(
        this, models, QStringLiteral("11"),
        [this](const QList<PhotosUploadObject::PhotosModel> &list) { submit_alldata(list); },
        [this](const QList<PhotosUploadObject::PhotosModel> &list, const QList<int> &failed, const QString &reason) {
            // What did arrive is kept, so a second try sends only the rest.
            for (int i = 0; i < list.size() && i < photoList.size(); ++i) {
                if (!list.at(i).url.isEmpty())
                    photoList[i] = list.at(i).url;
            }
            saving = false;
            if (submitIndicator)
                submitIndicator->stopAnimation();
            showWarning(QStringLiteral("%1图片上传失败%2，公司信息未保存，请重新提交！")
                            .arg(microsite::picturePositions(failed), microsite::refusalNote(reason)));
        });
}

void CompanyProfileEditWidget::submit_alldata(QList<PhotosUploadObject::PhotosModel> list)
{
    QStringList urls;
    for (const PhotosUploadObject::PhotosModel &model : list)
        urls << model.url;
    photosText = urls.join(QLatin1Char(','));
    if (submitIndicator)
        submitIndicator->stopAnimation();
    saving = false;
    const QByteArray body = FormBody()
                                .add(QStringLiteral("content"), content)
                                .add(QStringLiteral("address"), address)
                                .add(QStringLiteral("tel"), tel)
                                .add(QStringLiteral("photos"), photosText);
    if (auto *request = FormSender(this, &saving).post(api::mtore_companyinfoaddmod, body))
        connect(request, &NetRequestObjecet::loadSuccess, this, &CompanyProfileEditWidget::editSuccess);
}
