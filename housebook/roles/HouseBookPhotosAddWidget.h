#pragma once

#include "core/PhotosUploadObject.h"
#include "core/RecordId.h"
#include "widgets/media/HouseBookPhotos_Model.h"

#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class HouseBookPhotoEditItemView;
class PhotoCompressionPool;
class QProgressIndicator;

namespace Ui {
class HouseBookPhotosAddWidget;
}

// The survey photo page of a listing: the listing's photos and new ones as
// tiles, stamped with room types, captioned, deleted, and sent as one set to
// fd/hbpictureadd. At most 40 photos go in one set; the video group is never
// shown nor sent.
//
// A photo that failed to upload stops the submission with a message; photos
// that did arrive keep their server address, so the next try sends only the
// rest, and no photo ever goes out without an address. Closing the page while
// pictures are being compressed stops the workers and drops their results.
class HouseBookPhotosAddWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxPhotos = 40;

    explicit HouseBookPhotosAddWidget(RecordId itemid, QWidget *parent = nullptr);
    ~HouseBookPhotosAddWidget() override;

    void setPhotoList(const QList<HouseBookPhotos_Model::TypeData> &list);
    // Fetches the listing's photos itself (fd/photonavigation), then as
    // setPhotoList; for openers that hold no photo model.
    void downloadPhotoList();
    // The files the photo dialog would hand over.
    void addPhotoFiles(const QStringList &files);

    QList<QVariantMap> photoEntries() const { return entries; }
    QList<HouseBookPhotoEditItemView *> photoTiles() const { return tiles; }
    int pendingCompressions() const { return pending; }
    int currentStamp() const { return stamp; }
    // The caption a picked file starts with.
    static QString captionOf(const QString &path);

public slots:
    void downloadPhotosStandardData();

signals:
    void addSuccess();

private slots:
    QPixmap getPhoto(int type, bool click = false);
    void choosePhotos();
    void compressionResult(QString path, QVariant value);
    void loadPic();
    void deletePhotoAgainLayout(QWidget *w);
    void updateChooseNum();
    void submitData();
    void submitUrlData(QList<PhotosUploadObject::PhotosModel> list);
    QVariantMap getBaseMap(QString path);
    QList<QVariantMap> dealDataList();
    void dealPhotosStandardData(QJsonValue value);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void stampTile(HouseBookPhotoEditItemView *tile);
    void captionTile(HouseBookPhotoEditItemView *tile, const QString &text);
    void placeTiles();

    Ui::HouseBookPhotosAddWidget *ui = nullptr;
    int pending = 0;
    RecordId itemid;
    int stamp = -1;
    QList<QVariantMap> entries;
    QList<HouseBookPhotoEditItemView *> tiles;
    QPointer<QProgressIndicator> compressionOverlay;
    QPointer<QProgressIndicator> submitOverlay;
    PhotoCompressionPool *pool = nullptr;
    bool submitting = false;
};
