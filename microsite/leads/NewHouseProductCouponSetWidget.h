#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class ImageShowLabel;
class LoadGate;
class QLineEdit;
class QProgressIndicator;
class QPushButton;
class QRadioButton;

namespace Ui {
class NewHouseProductCouponSetWidget;
}

// The coupon a new-house project offers on the site: shown or not, its
// amount and its picture. Loads the project's coupon, compresses a chosen
// picture on a worker, uploads it on save and reports the saved flag and
// picture address with setSuccess; an upload that brought no address
// saves nothing and says so.
class NewHouseProductCouponSetWidget : public QWidget
{
    Q_OBJECT

public:
    NewHouseProductCouponSetWidget(RecordId project, QWidget *parent = nullptr);
    ~NewHouseProductCouponSetWidget() override;

    QString photo() const { return m_photo; }
    // A picture the page takes as chosen (the file dialog's answer).
    void setChosenPhoto(const QString &path);

signals:
    void setSuccess(bool yhqshow, QString photo);

public slots:
    void downloadCoupons();
    void dealCouponsData(QJsonValue value);
    void choosePhoto();
    void compressionResult(QString path);
    void submitData();
    void realSubmitData();

private:
    std::unique_ptr<Ui::NewHouseProductCouponSetWidget> ui;
    RecordId m_project;
    QString m_photo;
    bool m_compressing = false;
    bool m_saving = false;
    LoadGate *gate = nullptr;
    QPointer<QProgressIndicator> m_photoBusy;
    QPointer<QProgressIndicator> m_submitBusy;
    QWidget *widget_photo = nullptr;
    ImageShowLabel *label_photo = nullptr;
    QLineEdit *lineEdit_price = nullptr;
    QRadioButton *radioButton_open = nullptr;
    QRadioButton *radioButton_close = nullptr;
    QPushButton *pushButton_submit = nullptr;
};
