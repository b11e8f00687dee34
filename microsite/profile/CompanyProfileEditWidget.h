#pragma once

#include "microsite/profile/MicroWebsite_CompanyProfile_Model.h"

#include "core/PhotosUploadObject.h"
#include "widgets/popups/FieldRefusal.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <memory>

class HouseDetailPictureListWidget;
class PhotoCompressionPool;
class QProgressIndicator;

namespace Ui {
class CompanyProfileEditWidget;
}

// The editor of the company profile: address, telephone, introduction and
// pictures. Chosen pictures are compressed on the editor's own pool (closing
// the editor stops them) and shown as numbered tiles two to a row; "提交"
// uploads the new pictures and saves the whole profile in one request.
// Nothing is saved while a picture failed to upload.
class CompanyProfileEditWidget : public QWidget
{
    Q_OBJECT

public:
    CompanyProfileEditWidget(const MicroWebsite_CompanyProfile_Model::ProfileData &data, QWidget *parent = nullptr);
    ~CompanyProfileEditWidget() override;

    QStringList photos() const { return photoList; }
    QList<HouseDetailPictureListWidget *> tiles() const { return photoTiles; }
    int pendingPictures() const { return pendingCompressions; }
    // Compresses files and adds them to the pictures (what a choice does);
    // a file that is no JPEG or PNG picture is refused with a warning.
    void addPictures(const QStringList &files);
    void showPhotos();
    void removePhoto(HouseDetailPictureListWidget *tile);

signals:
    void editSuccess();

public slots:
    void choosePhotos();
    void compressionResult(QString path);
    void submit_photo_data();
    void submit_alldata(QList<PhotosUploadObject::PhotosModel> list);

private:
    // The first field the profile cannot be saved with, in form order.
    FieldRefusal refusal() const;
    std::unique_ptr<Ui::CompanyProfileEditWidget> ui;
    int pendingCompressions = 0;
    QStringList photoList;
    QList<HouseDetailPictureListWidget *> photoTiles;
    QPointer<QProgressIndicator> compressIndicator;
    QPointer<QProgressIndicator> submitIndicator;
    QString content;
    QString address;
    QString tel;
    QString photosText;
    PhotoCompressionPool *pool = nullptr;
    bool saving = false;
};
