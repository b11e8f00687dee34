#pragma once

#include "housebook/roles/HouseSeperateRecordEditor.h"

namespace Ui {
class HouseSeperate_EditWeiTuoMessageWidget;
}

// Files an entrust record: an Inkvale e-contract of the company, photos of a
// paper contract, or both, and a remark; posted to fd/hbweituo.
class HouseSeperate_EditWeiTuoMessageWidget : public HouseSeperateRecordEditor
{
    Q_OBJECT

public:
    explicit HouseSeperate_EditWeiTuoMessageWidget(QWidget *parent = nullptr);
    ~HouseSeperate_EditWeiTuoMessageWidget() override;

    // The files the photo dialog would hand over.
    void addContractPhotos(const QStringList &files);
    void contractChosen(const QVariantMap &model);

public slots:
    void submitData();
    void submitUrlData(QList<PhotosUploadObject::PhotosModel> list);
    void chooseEleContract();
    void choosePhoto();
    void loadPhotos();

private:
    void compressed(const QString &path, int type) override;

    Ui::HouseSeperate_EditWeiTuoMessageWidget *ui = nullptr;
};
