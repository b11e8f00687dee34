#pragma once

#include "core/RecordId.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <QWidget>

class NewHouseAlbumBasePhotoView;
class QGridLayout;
class QLabel;

// One titled group of photo tiles in a grid. A click on a tile and "删除" in
// its menu come out as signals with the tile's id and the group's map; the
// group itself neither deletes tiles nor talks to the server.
//
//   group->loadView(photoGroup, 4, tiles);   // tiles: the page's own list
class HouseBookPhotoItemView : public QWidget
{
    Q_OBJECT

public:
    struct ItemPhoto
    {
        RecordId id;
        QString title;
        QString url;
    };

    struct PhotoGroup
    {
        QString title;
        QVariantMap groupMap;
        QList<ItemPhoto> photos;
    };

    explicit HouseBookPhotoItemView(QWidget *parent = nullptr);
    ~HouseBookPhotoItemView() override;

    void loadView(const PhotoGroup &group, int columns, QList<NewHouseAlbumBasePhotoView *> &tiles);
    QString title() const;

    QGridLayout *photoGrid() const { return gridLayout_photos; }

public slots:
    void clickItem_slots(HouseBookPhotoItemView::ItemPhoto item);
    void deleteItem_slots(HouseBookPhotoItemView::ItemPhoto item);

signals:
    void clickItem(RecordId id, QVariantMap map);
    void deleteItem(RecordId id, QVariantMap map);

private:
    QWidget *widget = nullptr;
    QLabel *label_title = nullptr;
    QWidget *widget_photos = nullptr;
    QGridLayout *gridLayout_photos = nullptr;
    QVariantMap groupMap;
};

Q_DECLARE_METATYPE(HouseBookPhotoItemView::ItemPhoto)
