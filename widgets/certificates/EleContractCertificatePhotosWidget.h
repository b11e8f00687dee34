#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class NewHouseAlbumBasePhotoView;
class QButtonGroup;
class QGridLayout;
class QProgressIndicator;
class QPushButton;
class QRadioButton;

namespace Ui {
class EleContractCertificatePhotosWidget;
}

// The certificate photos filed for one contract (addtype 0 electronic,
// 1 sale, 2 rent contract), grouped by certificate type: one tab-like button
// per type titled "title(count)" and the photos of the chosen type as tiles;
// a click on a tile opens the picture viewer. "上传" (shown once the first
// list arrived) opens the batch upload for the chosen type; a tile's menu
// offers "删除" (asked first) and "修改" (the photo dialog). Every change
// reloads the list and keeps the chosen type.
class EleContractCertificatePhotosWidget : public QWidget
{
    Q_OBJECT

public:
    struct PhotoData
    {
        RecordId id;
        QString title;
        QString url;
        QString usertype;
    };
    // A certificate type (identity card, property deed): a record of the
    // company's, which its settings add, rename and delete.
    struct TypeData
    {
        RecordId id;
        QString title;
        int count = 0;
        QList<PhotoData> photos;
    };

    explicit EleContractCertificatePhotosWidget(QWidget *parent = nullptr);
    ~EleContractCertificatePhotosWidget() override;

    // Stores the contract and loads its photos; a later call reloads.
    void setContractData(int addtype, RecordId contract);

    // The types of a list reply, in reply order; anything but an array gives
    // none, elements that are no objects are skipped.
    static QList<TypeData> parseTypes(const QJsonValue &value);

    RecordId contractIdValue() const { return contractId; }
    int addtypeValue() const { return addtype; }
    RecordId currentTypeId() const { return currentType.id; }
    QString currentTypeTitle() const { return currentType.title; }
    const QList<QRadioButton *> &typeButtons() const { return buttons; }
    const QList<NewHouseAlbumBasePhotoView *> &photoTiles() const { return tiles; }

public slots:
    void downloadPhotos();
    void dealDownloadPhotosData(QJsonValue value);
    // The type of row row of the list (its button's number in the group).
    void chooseType(int row);
    void clickItemPhoto(RecordId photo);
    void uploadPhotos();
    void deleteItemPhoto(EleContractCertificatePhotosWidget::PhotoData model);
    void modifyItemPhoto(EleContractCertificatePhotosWidget::PhotoData model);

private:
    void loadTypeButtons();

    Ui::EleContractCertificatePhotosWidget *ui = nullptr;
    RecordId contractId;
    int addtype = 0;
    QList<TypeData> types;
    QList<QRadioButton *> buttons;
    QButtonGroup *group = nullptr;
    TypeData currentType;
    QList<NewHouseAlbumBasePhotoView *> tiles;
    QWidget *widget_types = nullptr;
    QGridLayout *gridLayout_item = nullptr;
    QGridLayout *gridLayout_content = nullptr;
    QPushButton *pushButton_upPhoto = nullptr;
    QPointer<QProgressIndicator> overlay;
};
