#pragma once

#include <QWidget>

#include <memory>

class ImageShowLabel;
class QLineEdit;
class QRadioButton;

namespace Ui {
class EleContractCertificateItemView;
}

// One photo of a certificate batch: the picture, "移除>", a title line and
// the owner ("房主" 0, "客户" 1). It keeps no record: every edit goes out as
// backValue(title, owner) and the page keeps the record.
class EleContractCertificateItemView : public QWidget
{
    Q_OBJECT

public:
    explicit EleContractCertificateItemView(QWidget *parent = nullptr);
    ~EleContractCertificateItemView() override;

    void setPhoto(const QString &address);
    // Emits backValue through the title line's change.
    void setTitle(const QString &title);
    // Non-zero selects "客户"; selecting by code reports nothing.
    void setUserType(int type);

    QLineEdit *titleEdit() const { return lineEdit_title; }
    QRadioButton *hostButton() const { return radioButton_host; }
    QRadioButton *customerButton() const { return radioButton_customer; }

signals:
    void backValue(QString title, int choose);
    void deleteItem();

public slots:
    void valueChange();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fitPhoto();

    std::unique_ptr<Ui::EleContractCertificateItemView> ui;
    ImageShowLabel *photoLabel = nullptr;
    QLineEdit *lineEdit_title = nullptr;
    QRadioButton *radioButton_host = nullptr;
    QRadioButton *radioButton_customer = nullptr;
};
