#pragma once

#include "microsite/settings/MircroWebsiteStyleSet_Model.h"

#include "core/PhotosUploadObject.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class AppIconPicker;
class ImageShowLabel;
class PhotoCompressionPool;
class QProgressIndicator;

namespace Ui {
class MircroWebSiteAddCustomAppWidget;
}

// Makes a custom app of the micro website, or changes one after setData():
// an icon, a name of at most four characters and a content that is a text
// (word mode) or a column of pictures (photos mode). Pictures are
// compressed on the editor's own pool and uploaded on submit; nothing is
// saved while one failed to upload.
class MircroWebSiteAddCustomAppWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MircroWebSiteAddCustomAppWidget(QWidget *parent = nullptr);
    ~MircroWebSiteAddCustomAppWidget() override;

    void setData(const MircroWebsiteStyleSet_Model::APP &app);
    QList<QVariantMap> photos() const { return photoList; }
    QList<QWidget *> photoTiles() const { return tileList; }
    bool wordMode() const;
    AppIconPicker *icon() const { return iconPicker; }
    // Compresses files into the photo column (what a choice does).
    void addPictures(const QStringList &files);
    static QList<QVariantMap> sortList(QList<QVariantMap> list);

signals:
    void setSuccess();

public slots:
    void showDefaultData(QString content);
    void changeToWordModel();
    void changeToPhotosModel();
    void choosePhotos();
    void dealPhotosCompression(QString path);
    void loadPic();
    void deletePhotoAgainLayout(QWidget *w);
    void submitData();
    void uploadPhotos();
    void uploadText();
    void dealUrlData(QList<PhotosUploadObject::PhotosModel> list);
    void submitToService(QString content);

private:
    void fitTile(ImageShowLabel *tile, const QSize &picture);
    void stopBusy();
    void uploadFailed(const QList<PhotosUploadObject::PhotosModel> &list, const QList<int> &positions,
                      const QString &reason);

    std::unique_ptr<Ui::MircroWebSiteAddCustomAppWidget> ui;
    MircroWebsiteStyleSet_Model::APP record;
    AppIconPicker *iconPicker = nullptr;
    QList<QVariantMap> photoList;
    QList<QWidget *> tileList;
    int pendingCompressions = 0;
    bool deleteGuard = false;
    QPointer<QProgressIndicator> photoOverlay;
    QPointer<QProgressIndicator> busyOverlay;
    PhotoCompressionPool *pool = nullptr;
    bool saving = false;
};
