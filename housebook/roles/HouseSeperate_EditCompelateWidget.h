#pragma once

#include "housebook/roles/HouseSeperateRecordEditor.h"

namespace Ui {
class HouseSeperate_EditCompelateWidget;
}

// Files a deal record: a contract of the company's contract list, a picture
// of a paper contract, or both, and a remark; posted to fd/hbchengjiao.
class HouseSeperate_EditCompelateWidget : public HouseSeperateRecordEditor
{
    Q_OBJECT

public:
    explicit HouseSeperate_EditCompelateWidget(QWidget *parent = nullptr);
    ~HouseSeperate_EditCompelateWidget() override;

    // The file the photo dialog would hand over.
    void setContractPicture(const QString &file);
    void contractChosen(const QVariantMap &model);

public slots:
    void submitData();
    void submitUrlData(QList<PhotosUploadObject::PhotosModel> list);
    void chooseContract();
    void choosePhoto();

private:
    void compressed(const QString &path, int type) override;

    Ui::HouseSeperate_EditCompelateWidget *ui = nullptr;
};
