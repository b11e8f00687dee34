#pragma once

#include "core/RecordId.h"
#include "core/PhotosUploadObject.h"

#include <QJsonValue>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

class ApplicationItemChooseView;
class CustomComboBox;
class ImageShowLabel;
class PhotoCompressionPool;
class QLineEdit;
class QProgressIndicator;
class QPushButton;
class QTextEdit;
class QToolButton;

// Adds a house type to a project or edits one: the floor plan (a normal and
// an HD copy), title, sale state, orientation, rooms, area, total price,
// interpretation and tags from the company's house-type tags. Reports
// success by addSuccess() and never closes itself.
//
// The floor plan is compressed on worker threads into the temporary folder;
// closing the editor stops them. A copy that fails to upload saves nothing:
// the chosen copies stay for another try and the user is told.
class NewHouseAlbumHuTypeAddWidget : public QWidget
{
    Q_OBJECT

public:
    NewHouseAlbumHuTypeAddWidget(RecordId productId, QWidget *parent = nullptr);
    ~NewHouseAlbumHuTypeAddWidget() override;

    void setData(const QVariantMap &row);
    // Uses path as the chosen floor plan (compressed as choosing it does).
    void setPhotoFile(const QString &path);

    QStringList offeredTags() const { return m_offeredTags; }
    QString photo() const { return m_photo; }
    QString hdPhoto() const { return m_hdphoto; }
    RecordId houseTypeId() const { return m_huTypeId; }
    bool isCompressing() const { return m_pending > 0; }
    // The body the last submission posted (or would post now).
    QByteArray submitBody() const;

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
    void uploadFinished(const QList<PhotosUploadObject::PhotosModel> &list, PhotosUploadObject *uploader);
    void endSubmit();

    QStringList m_offeredTags;
    RecordId m_productId;
    QString m_state, m_title, m_chaoxiang, m_jushi, m_mianji, m_ckjia, m_jiedu, m_photo, m_hdphoto, m_tags;
    // The rooms as stored and as setData showed them in the three boxes.
    QString m_storedJushi;
    QStringList m_shownRooms;
    RecordId m_huTypeId;
    int m_pending = 0;
    int m_photoSerial = 0;
    QString m_newPhoto, m_newHdPhoto;
    bool m_submitting = false;
    QPointer<QProgressIndicator> m_submitOverlay;
    QPointer<QProgressIndicator> m_photoOverlay;
    PhotoCompressionPool *m_pool = nullptr;

    QWidget *m_photoBlock = nullptr;
    ImageShowLabel *m_photoLabel = nullptr;
    QLineEdit *m_titleEdit = nullptr;
    CustomComboBox *m_status = nullptr;
    QLineEdit *m_size = nullptr;
    QLineEdit *m_price = nullptr;
    CustomComboBox *m_orientation = nullptr;
    QLineEdit *m_shi = nullptr;
    QLineEdit *m_ting = nullptr;
    QLineEdit *m_wei = nullptr;
    QWidget *m_tagsRow = nullptr;
    QToolButton *m_tagsButton = nullptr;
    ApplicationItemChooseView *m_tagsView = nullptr;
    QTextEdit *m_content = nullptr;
    QPushButton *m_submit = nullptr;
};
