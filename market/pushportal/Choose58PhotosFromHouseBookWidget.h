#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui {
class Choose58PhotosFromHouseBookWidget;
}

// Picks, for one kind of portal picture, photos of a house-book listing:
// the listing's pictures four to a row, those already given to the other
// kinds left out; "确定" hands back the ticked ones.
class Choose58PhotosFromHouseBookWidget : public QWidget
{
    Q_OBJECT

public:
    struct ChoosePhotoModel
    {
        bool isCover = false;
        bool isChoose = false;
        QString title;
        QString url;
    };

    Choose58PhotosFromHouseBookWidget(RecordId houseId, QWidget *parent = nullptr);
    ~Choose58PhotosFromHouseBookWidget() override;

    void setChooseData(const QList<ChoosePhotoModel> &chosen, const QStringList &excluded);
    const QList<ChoosePhotoModel> &offered() const { return photoList; }
    // Flips the tick of photo index, as a click on its tile does.
    void toggle(int index);

signals:
    void backChoosePhotos(QList<Choose58PhotosFromHouseBookWidget::ChoosePhotoModel> list);

public slots:
    void downloadHousePic();
    void dealHousePhotosData(const QJsonValue &value);
    int structIndexOf(const QString &url, const QList<ChoosePhotoModel> &list);
    void loadPhoto();
    QList<ChoosePhotoModel> getChooseList();

private:
    std::unique_ptr<Ui::Choose58PhotosFromHouseBookWidget> ui;
    RecordId houseId;
    QList<ChoosePhotoModel> photoList;
    QList<ChoosePhotoModel> chooseList;
    QStringList excludeUrls;
    QList<QWidget *> photoViews;
    // Whether the listing's pictures have arrived: until then nothing was
    // offered, so nothing can have been unticked.
    bool offerShown = false;
};
