#pragma once

#include <QJsonValue>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include "core/PhotosUploadObject.h"

class ApplicationItemChooseView;
class CustomComboBox;
class ImageShowLabel;
class QLineEdit;
class QProgressIndicator;
class QPushButton;
class QTextEdit;
class QToolButton;

// The floor-plan editor: picture, title, rooms, area, orientation, tags and
// interpretation of one floor plan; adds a plan to an estate or modifies a
// recorded one. Reports success by addSuccess() and never closes itself.
class CommunityHuTypePhotoAddWidget : public QWidget
{
    Q_OBJECT

public:
    CommunityHuTypePhotoAddWidget(int estateId, QWidget *parent = nullptr);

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

    ImageShowLabel *label_photo = nullptr;
    QWidget *widget_photo = nullptr;
    QLineEdit *lineEdit_title = nullptr;
    QLineEdit *lineEdit_shi = nullptr;
    QLineEdit *lineEdit_ting = nullptr;
    QLineEdit *lineEdit_wei = nullptr;
    QLineEdit *lineEdit_size = nullptr;
    CustomComboBox *comboBox_Orientate = nullptr;
    QWidget *widget_tags = nullptr;
    QToolButton *tagsToolButton = nullptr;
    ApplicationItemChooseView *tagsWidget = nullptr;
    QTextEdit *textEdit_content = nullptr;
    QPushButton *submitButton = nullptr;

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
