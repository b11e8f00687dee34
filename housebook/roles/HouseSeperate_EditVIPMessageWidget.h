#pragma once

#include "housebook/roles/HouseSeperateRecordEditor.h"

namespace Ui {
class HouseSeperate_EditVIPMessageWidget;
}

// Files an exclusive agency record: an Inkvale e-contract or contract
// photos, the property certificate and identity card pictures, the end date
// and a remark; posted to fd/hbdujia.
class HouseSeperate_EditVIPMessageWidget : public HouseSeperateRecordEditor
{
    Q_OBJECT

public:
    // Kinds of the pictures in the upload list.
    enum PictureKind { ContractPhoto = 1, HouseCertificate = 2, IdentityCard = 3 };

    explicit HouseSeperate_EditVIPMessageWidget(QWidget *parent = nullptr);
    ~HouseSeperate_EditVIPMessageWidget() override;

    // The files the photo dialogs would hand over.
    void addContractPhotos(const QStringList &files);
    void setCertificatePicture(int type, const QString &file);
    void contractChosen(const QVariantMap &model);

public slots:
    void submitData();
    void submitUrlData(QList<PhotosUploadObject::PhotosModel> list);
    void chooseEleContract();
    void choosePhotos();
    void loadPhotos();
    void choosePhoto(int type);
    void dateChoose();

private:
    void compressed(const QString &path, int type) override;

    Ui::HouseSeperate_EditVIPMessageWidget *ui = nullptr;
};
