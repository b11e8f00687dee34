#pragma once

#include "core/RecordId.h"
#include <QJsonValue>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include "core/PhotosUploadObject.h"

#include <memory>

class PhotoCompressionPool;
class QProgressIndicator;

namespace Ui {
class CommunityHuTypePhotoAddWidget;
}

// The floor-plan editor: picture, title, rooms, area, orientation, tags and
// interpretation of one floor plan; adds a plan to an estate or modifies a
// recorded one. Reports success by addSuccess() and never closes itself.
class CommunityHuTypePhotoAddWidget : public QWidget
{
    Q_OBJECT

public:
    CommunityHuTypePhotoAddWidget(RecordId estateId, QWidget *parent = nullptr);
    ~CommunityHuTypePhotoAddWidget() override;

    void setEditData(const QVariantMap &record);
    // Uses path as the chosen picture: a compressed copy is made on a worker
    // thread; until it is there the editor is busy and does not submit.
    void setPhotoFile(const QString &path);
    bool isBusy() const { return processing; }

    QStringList tagList() const { return tags; }
    QString photo() const { return photoPath; }
    RecordId floorPlanId() const { return planId; }

signals:
    void addSuccess();

public slots:
    void choosePhoto();
    void huTypePhotoTags();
    void addhuTypePhotoTags();
    void downloadTags();
    void deal_tagsData(QJsonValue result_value);
    void getAllData();
    void submitData();
    // With a field, the keyboard goes there when the warning closes.
    void showAlert(QString txt, QWidget *field = nullptr);
    void realSubmitData();

private:
    void photoCompressed(const QString &copy, const QVariant &value);
    void uploadFinished(const QList<PhotosUploadObject::PhotosModel> &list, PhotosUploadObject *uploader);

    std::unique_ptr<Ui::CommunityHuTypePhotoAddWidget> ui;
    QStringList tags;
    RecordId estate;
    QString title;
    QString orientation;
    int rooms = 0;
    int halls = 0;
    int bathrooms = 0;
    QString area;
    QString interpretation;
    QString photoPath;
    QString tagsText;
    RecordId planId;
    bool processing = false;
    QPointer<QProgressIndicator> submitIndicator;
    QPointer<QProgressIndicator> photoIndicator;
    PhotoCompressionPool *pool = nullptr;
    // Counts the pictures chosen, so a copy of one replaced meanwhile is dropped.
    int photoSerial = 0;
    // The compressed copies this editor made; none outlives it.
    QStringList ownCopies;
};
