#pragma once

#include "core/RecordId.h"
#include "core/PhotosUploadObject.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

class HouseDetailPictureListWidget;
class PhotoCompressionPool;
class QGridLayout;
class QLabel;
class QProgressIndicator;
class QPushButton;
class QScrollArea;

// Adds a batch of up to twenty photos to one album kind of a project. Every
// chosen picture gets a normal and an HD copy, made on a small pool of worker
// threads into the temporary folder while the window stays responsive; the
// copies are uploaded and the batch is registered with one request.
//
// A copy that fails to upload stops the batch: nothing is registered, the
// local copies stay for another try (copies that did arrive keep their
// address), and the user is told. Closing the page while pictures are being
// compressed stops the workers; nothing is uploaded.
class NewHouseAlbumBasePhotoAddWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxPhotos = 20;
    static constexpr qint64 kNormalLimit = 153600;
    static constexpr qint64 kHdLimit = 1572864;

    NewHouseAlbumBasePhotoAddWidget(RecordId nhid, int type, const QString &kindName, QWidget *parent = nullptr);
    ~NewHouseAlbumBasePhotoAddWidget() override;

    // The files the photo dialog would hand over.
    void addPhotoFiles(const QStringList &files);
    // The title a picked file starts with.
    static QString titleOf(const QString &path);
    // The JSON text registered for the photos.
    static QString photoInfo(const QList<QVariantMap> &photos);

    QList<QVariantMap> photos() const { return m_photos; }
    QList<HouseDetailPictureListWidget *> pictureTiles() const { return m_tiles; }
    int pendingCompressions() const { return m_pending; }
    bool isBusy() const { return m_pending > 0; }
    QLabel *counterLabel() const { return m_counter; }
    QPushButton *submitButton() const { return m_submit; }

signals:
    void addSuccess();

public slots:
    void choosePhotos();
    void loadPic();
    void deletePhotoAgainLayout(QWidget *w);
    void submitData();
    void submitUrlData(QList<PhotosUploadObject::PhotosModel> list);

private:
    void compressionResult(const QString &path, const QVariant &value);
    void placeTiles();
    void showCounter();
    void endSubmit();

    RecordId m_nhid;
    int m_type = 0;
    QString m_kindName;
    QList<QVariantMap> m_photos;   // title, photo, hdphoto
    QList<int> m_serials;          // parallel: which compression each entry awaits
    QList<HouseDetailPictureListWidget *> m_tiles;
    int m_nextSerial = 1;
    int m_pending = 0;
    int m_failedCopies = 0;
    bool m_submitting = false;
    PhotoCompressionPool *m_pool = nullptr;
    QPointer<QProgressIndicator> m_compressOverlay;
    QPointer<QProgressIndicator> m_submitOverlay;
    QLabel *m_counter = nullptr;
    QPushButton *m_choose = nullptr;
    QPushButton *m_submit = nullptr;
    QScrollArea *m_scroll = nullptr;
    QGridLayout *m_grid = nullptr;
};
