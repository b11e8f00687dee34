#pragma once

#include "core/RecordId.h"
#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class ApplicationItemChooseView;
class Bridge;
class CustomComboBox;
class LatestRequest;
class PhotoCompressionPool;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressIndicator;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace Ui {
class AddXiaoQuMessage;
}

// The estate archive form: adds an estate to the company's archive, or edits
// one, with other names, district and sub-area, address, map position and
// buildings, the estate's figures and up to 30 photos. Callers put it into a
// pop-up and close that on operateSuccess().
class AddXiaoQuMessage : public QWidget
{
    Q_OBJECT

public:
    explicit AddXiaoQuMessage(QWidget *parent = nullptr);
    ~AddXiaoQuMessage() override;

    // Fills the form from an estate record; asNewEstate false edits that
    // estate, true adds a new one with the record as template.
    void setEditData(const QVariantMap &record, bool asNewEstate);
    // Reads the widgets into the form values.
    void collectForm();
    // Posts the estate once every photo has its server address.
    void submitData();
    // Rebuilds the photo grid from the photo list.
    void layoutPhotos();
    // The JSON text handed to the annotation page.
    QString annotationJson() const;

    // What a test or a caller may read.
    QMap<QString, QString> formValues() const { return values; }
    QVariantMap estateMapData() const { return communityData; }
    QList<QVariantMap> photos() const { return photoList; }
    bool isEditMode() const { return isEdit; }
    static constexpr int kMaxPhotos = 30;

signals:
    void operateSuccess();

public slots:
    void choosePic();
    void compressionResult(QString address, QVariant value);
    void deal_areaChooseDeal(int index);
    void submitPicData();
    void mapAnnotate();
    void addOtherName();
    void annotateDataDeal(QString str);
    void deletePhotoAgainLayout(QWidget *w);
    void readySubmit();
    void dealHouseCount(QJsonValue result);
    void checkRepeat();
    // Queues the photo files for compression, as choosing them does.
    void addPhotoFiles(const QStringList &files);

private:
    void showFeeUnit(const QString &fee);
    void buildForm();
    QString otherNamesText() const;
    void countBuildings(QList<QVariantMap> &buildings, RecordId estateId);
    void applyRights();
    void photoHeader();
    void minimumPhotoHeight();
    void chainPhotos();
    void finishUpload();
    void stopSubmitIndicator();

    std::unique_ptr<Ui::AddXiaoQuMessage> ui;
    // Widgets of the left panel.
    QLabel *label_warn = nullptr;
    QLineEdit *nameLineEdit = nullptr;
    QLineEdit *lineEdit_otherName = nullptr;
    QWidget *widget_other = nullptr;
    ApplicationItemChooseView *otherNameWidget = nullptr;
    QWidget *widget_address = nullptr;
    CustomComboBox *comboBox_quYu = nullptr;
    CustomComboBox *comboBox_pianQu = nullptr;
    QLineEdit *adressLineEdit = nullptr;
    QPushButton *mapPushButton = nullptr;
    QLineEdit *greenRateEdit = nullptr;
    QLineEdit *kaiFaNameLineEdit = nullptr;
    QLineEdit *wuYeNameLineEdit = nullptr;
    CustomComboBox *comboBox_year = nullptr;
    QLineEdit *wuYeMoneyLineEdit = nullptr;
    QLineEdit *primaryschoolEdit = nullptr;
    QLineEdit *middleschoolEdit = nullptr;
    QPlainTextEdit *textEdit_remark = nullptr;
    QToolButton *sureButton = nullptr;
    // The photo panel.
    QWidget *rightWidget = nullptr;
    QLabel *label_photoTitle = nullptr;
    QPushButton *choosePicButton = nullptr;
    QStackedWidget *stackedWidget_pic = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QGridLayout *gridLayout_pic = nullptr;

    QList<QVariantMap> areaList;
    QMap<QString, QString> values;
    // The district whose areas comboBox_pianQu lists; -1 before any.
    int listedDistrict = -1;
    // The district and area as the city list codes them.
    int districtCode = 0;
    int areaCode = 0;
    RecordId communityId;
    QVariantMap communityData;
    QVariantMap editRecord;
    bool isEdit = false;
    // Return and the end of the editing both add the name: a refused name
    // is told once, until it is edited.
    QString refusedOtherName;
    // The duplicate-name check.
    LatestRequest *repeatRequest = nullptr;
    QPointer<QProgressIndicator> submitWaitIndicator;
    QPointer<QProgressIndicator> countWaitIndicator;

    QList<QVariantMap> photoList;
    QList<QWidget *> photoTiles;
    QStringList pictureUrls;
    int uploadedCount = 0;
    int compressingCount = 0;
    QPointer<QProgressIndicator> photoWaitIndicator;
    PhotoCompressionPool *photoPool = nullptr;
    QPointer<Bridge> annotationBridge;
};
