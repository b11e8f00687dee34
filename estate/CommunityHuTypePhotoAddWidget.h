#pragma once

#include <QJsonValue>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include "core/PhotosUploadObject.h"

#include <memory>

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
    CommunityHuTypePhotoAddWidget(int estateId, QWidget *parent = nullptr);
    ~CommunityHuTypePhotoAddWidget() override;

    void setEditData(const QVariantMap &record);
    // Uses path as the chosen picture (compressed as choosing it does).
    void setPhotoFile(const QString &path);

    QStringList tagList() const { return tags; }
    QString photo() const { return photoPath; }
    int floorPlanId() const { return planId; }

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
    void showAlert(QString txt);
    void realSubmitData();

private:
    void uploadFinished(const QList<PhotosUploadObject::PhotosModel> &list, PhotosUploadObject *uploader);

    std::unique_ptr<Ui::CommunityHuTypePhotoAddWidget> ui;
    QStringList tags;
    int estate = 0;
    QString title;
    QString orientation;
    int rooms = 0;
    int halls = 0;
    int bathrooms = 0;
    QString area;
    QString interpretation;
    QString photoPath;
    QString tagsText;
    int planId = 0;
    bool processing = false;
    QPointer<QProgressIndicator> submitIndicator;
};
