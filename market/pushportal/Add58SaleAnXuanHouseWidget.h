#pragma once

#include "Choose58PhotosFromHouseBookWidget.h"
#include "PortalRecords.h"

#include "storage/HouseMessage_DataSqlTable.h"
#include "widgets/popups/FieldRefusal.h"

#include <QJsonValue>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class Add58SaleAnXuanHouseWidget;
}

// The portal listing form: publishes a sale listing of the house book on
// the portal's verified-listing service (setHouseData) or changes one
// published there (setDetailData). The inputs are checked live against the
// portal's rules; photos are picked from the house-book listing's pictures;
// tags from the portal's own list.
class Add58SaleAnXuanHouseWidget : public QWidget
{
    Q_OBJECT

public:
    using InputContent = pushportal::InputContent;
    using ChoosePhotoModel = Choose58PhotosFromHouseBookWidget::ChoosePhotoModel;

    explicit Add58SaleAnXuanHouseWidget(QWidget *parent = nullptr);
    ~Add58SaleAnXuanHouseWidget() override;

    void setHouseData(HouseMessage_DataSqlTable::HouseMessageData house);
    void setDetailData(AnXuan58HouseDetail_Model::DetailData detail);

    const InputContent &input() const { return inputContent; }
    QList<ChoosePhotoModel> photos(int type) const;
    void setPhotos(int type, const QList<ChoosePhotoModel> &list);
    const QList<QVariantMap> &portalTags() const { return tagList; }
    // The estate a search row names, as a choice in the estate search does.
    void takeEstate(const QVariantMap &map);
    // The pop-up of the estate search while it is open.
    QWidget *estateSearch() const { return m_estateSearch; }
    // The request fields the values make now (without houseid and id).
    QMap<QString, QString> requestFields();

signals:
    void operateSuccess();

public slots:
    void baseinit();
    void checkInit();
    void startCheck();
    // The first field the listing cannot be sent with.
    FieldRefusal refusal();
    void showErrorMsg(const QString &msg);
    void getInputContent();
    void chooseXiaoQu();
    void dateChoose(int type);
    void addFuShuMsg();
    void choosePhotos(int type);
    void loadPhoto(int type);
    void coverSet(int index, int type);
    void downloadHousetag();
    void dealHousetags(const QJsonValue &value);
    void addHouseTag();
    void submitClick();

private:
    QList<ChoosePhotoModel> &listOf(int type);
    QString photoJson() const;
    QString tagJson() const;

    std::unique_ptr<Ui::Add58SaleAnXuanHouseWidget> ui;
    AnXuan58HouseDetail_Model::DetailData detailData;
    HouseMessage_DataSqlTable::HouseMessageData houseData;
    QList<QVariantMap> tagList;
    QList<ChoosePhotoModel> shineiPhotoList;
    QList<ChoosePhotoModel> huxingPhotoList;
    QList<ChoosePhotoModel> shiwaiPhotoList;
    InputContent inputContent;
    QWidget *m_estateSearch = nullptr;
    bool m_sending = false;
};
