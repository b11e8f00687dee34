#pragma once

#include "core/RecordId.h"

#include "core/PhotosUploadObject.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class EleContractCertificateItemView;
class PhotoCompressionPool;
class QGridLayout;
class QLabel;
class QProgressIndicator;
class QScrollArea;

namespace Ui {
class AddMoreEleContractCertificationPhotosWidget;
}

// Files several certificate photos of one type to a contract in one batch
// (at most 20): the chosen pictures are compressed on a small pool of
// workers, shown as tiles whose title (from the file name) and owner can be
// changed, uploaded and filed with itcontract/contractpictureadds.
//
// Compressed copies of the papers are deleted as soon as their upload ended,
// successful or not, and when the page closes. A photo whose upload failed
// stops the filing with a message; the photos that arrived keep their
// address, so the next "提交" sends only the rest. Closing the page stops
// the workers, waits for them and drops their results.
class AddMoreEleContractCertificationPhotosWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxPhotos = 20;

    AddMoreEleContractCertificationPhotosWidget(int addtype, RecordId contract, RecordId type, QWidget *parent = nullptr);
    ~AddMoreEleContractCertificationPhotosWidget() override;

    // The files the file dialog would hand over.
    void addPhotoFiles(const QStringList &files);
    // A photo's starting title: the file's base name, at most 8 characters.
    static QString titleOf(const QString &path);

    QList<QVariantMap> photoRecords() const { return records; }
    QList<EleContractCertificateItemView *> photoTiles() const { return tiles; }
    int pendingCompressions() const { return pending; }
    QLabel *countLabel() const { return label_photoTitle; }

signals:
    void addSuccess();

public slots:
    void choosePhotos();
    void compressionResult(QString path, QVariant value);
    void loadPic();
    void deletePhotoAgainLayout(QWidget *w);
    void submitData();
    void submitUrlData(QList<PhotosUploadObject::PhotosModel> list);

private:
    void placeTiles();
    void showCount();
    void endSubmission();
    void uploadRecords();

    int addtype = 0;
    RecordId contractid;
    RecordId type;
    int pending = 0;
    int recompressing = 0;
    bool submitting = false;
    QList<QVariantMap> records;
    QList<EleContractCertificateItemView *> tiles;
    QPointer<QProgressIndicator> compressionOverlay;
    QPointer<QProgressIndicator> submitOverlay;
    std::unique_ptr<Ui::AddMoreEleContractCertificationPhotosWidget> ui;
    PhotoCompressionPool *pool = nullptr;
    QLabel *label_photoTitle = nullptr;
    QScrollArea *scrollArea = nullptr;
    QGridLayout *gridLayout_content = nullptr;
};
