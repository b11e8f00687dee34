#pragma once

#include "core/RecordId.h"

#include "widgets/certificates/EleContractCertificatePhotosWidget.h"

#include <QPointer>
#include <QWidget>

class ImageShowLabel;
class PhotoCompressionPool;
class QLineEdit;
class QProgressIndicator;
class QRadioButton;

namespace Ui {
class AddElectronicCertificatePhotosWidget;
}

// Changes one certificate photo of a contract: its picture, title and owner
// (a photo of its id, itcontract/contractpicturemodify), or files a new one
// under the type it holds (a photo of no id, itcontract/contractpictureadds).
//
// A title-only change uploads nothing and keeps the photo's address. A new
// picture is compressed off the GUI thread and uploaded on "提交"; its
// compressed copy is deleted when the upload ends. A failed upload stops
// with a message and keeps the pop-up and the photo's old address.
class AddElectronicCertificatePhotosWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AddElectronicCertificatePhotosWidget(QWidget *parent = nullptr);
    ~AddElectronicCertificatePhotosWidget() override;

    void setContractData(int addtype, RecordId type, RecordId contract);
    void setPhotoData(EleContractCertificatePhotosWidget::PhotoData model);
    // The file the file dialog would hand over.
    void usePhotoFile(const QString &file);

    QString pictureAddress() const { return photo; }
    bool isCompressing() const { return compressing; }
    QLineEdit *titleEdit() const { return lineEdit_title; }
    QRadioButton *customerButton() const { return radioButton_customer; }

signals:
    void addSuccess();

public slots:
    void choosePhoto();
    void compressionResult(QString path);
    void submitData();
    void realSubmitData();

private:
    void endSubmission();

    Ui::AddElectronicCertificatePhotosWidget *ui = nullptr;
    bool compressing = false;
    int pendingChoices = 0;
    bool submitting = false;
    QPointer<QProgressIndicator> submitOverlay;
    QPointer<QProgressIndicator> compressionOverlay;
    QString photo;
    // The address on the server the photo had when the dialog opened.
    QString savedAddress;
    int addtype = 0;
    RecordId type;
    RecordId contractid;
    RecordId photoId;
    PhotoCompressionPool *pool = nullptr;
    QWidget *widget_photo = nullptr;
    ImageShowLabel *label_photo = nullptr;
    QLineEdit *lineEdit_title = nullptr;
    QRadioButton *radioButton_houseHost = nullptr;
    QRadioButton *radioButton_customer = nullptr;
};
