/*
 * Builds one titled block of photo tiles and turns what happens on a tile into signals for the
 * owner. The constructor sets up the empty frame, title and grid; loadView() fills them and wires
 * each tile to the two slots. The slots add the group's map, kept from loadView(), to the id of
 * the tile's photo.
 */
#include "widgets/media/HouseBookPhotoItemView.h"

#include "core/JsonFields.h"
#include "widgets/media/NewHouseAlbumBasePhotoView.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

HouseBookPhotoItemView::HouseBookPhotoItemView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HouseBookPhotoItemView"));
    resize(405, 120);
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setAttribute(Qt::WA_StyledBackground);
    // The white background is bound to this frame by its object name, while the font rule reaches
    // all the widgets inside it.
    widget->setStyleSheet(QStringLiteral("#widget{background-color: rgb(255, 255, 255);}"
                                         "*{font: 14px \"微软雅黑\";}"));
    outer->addWidget(widget, 0, 0);

    auto *column = new QVBoxLayout(widget);
    column->setSpacing(0);
    column->setContentsMargins(10, 5, 10, 5);
    label_title = new QLabel(QStringLiteral("标题"), widget);
    label_title->setObjectName(QStringLiteral("label_title"));
    // Group titles are the server's or typed by users: never markup.
    label_title->setTextFormat(Qt::PlainText);
    label_title->setFixedHeight(40);
    label_title->setStyleSheet(QStringLiteral("font: bold 15px \"微软雅黑\";"));
    widget_photos = new QWidget(widget);
    widget_photos->setObjectName(QStringLiteral("widget_photos"));
    gridLayout_photos = new QGridLayout(widget_photos);
    gridLayout_photos->setObjectName(QStringLiteral("gridLayout_photos"));
    gridLayout_photos->setSpacing(15);
    gridLayout_photos->setContentsMargins(0, 0, 0, 0);
    column->addWidget(label_title);
    column->addWidget(widget_photos);
}

// The layouts and children go with the widget.
HouseBookPhotoItemView::~HouseBookPhotoItemView() = default;

QString HouseBookPhotoItemView::title() const
{
    return label_title->text();
}

// Adds to what is there: neither the grid nor tiles is cleared first, so tiles of an earlier call
// stay in both. The grid's widget becomes the parent of the tiles; the caller's list only points
// to them.
void HouseBookPhotoItemView::loadView(const PhotoGroup &group, int columns,
                                      QList<NewHouseAlbumBasePhotoView *> &tiles)
{
    label_title->setText(group.title);
    groupMap = group.groupMap;
    const QStringList operates{QStringLiteral("删除")};
    // At least one column, as the index is divided by it below: with 4 columns, photo 5 lands in
    // row 1, column 1.
    const int C = qMax(1, columns);
    // Both the flag and the exact title are needed; a flagged group with another title is shown as
    // plain photos.
    const bool video = jsonfields::flag(groupMap.value(QStringLiteral("isvideo")))
                       && jsonfields::text(groupMap.value(QStringLiteral("title"))) == QStringLiteral("视频");

    for (int i = 0; i < group.photos.size(); ++i) {
        const ItemPhoto photo = group.photos.at(i);
        auto *tile = new NewHouseAlbumBasePhotoView(this);
        tile->setOperates(operates);
        // The photo is captured by value, because the loop's copy is gone by the time the menu is
        // used.
        connect(tile, &NewHouseAlbumBasePhotoView::operatesClick, this, [this, photo](const QString &txt) {
            if (txt == QStringLiteral("删除"))
                deleteItem_slots(photo);
        });
        connect(tile, &NewHouseAlbumBasePhotoView::clickItem, this, [this, photo] { clickItem_slots(photo); });
        gridLayout_photos->addWidget(tile, i / C, i % C);
        gridLayout_photos->setColumnStretch(i % C, 1);
        if (video) {
            tile->loadPhoto(photo.url, true, 153600, QStringLiteral("://res/video_shadow.png"));
        } else {
            tile->setPhotoSize(200, 150);
            tile->loadPhoto(photo.url, false, 153600, QString());
        }
        tile->setTitle(photo.title);
        tiles.append(tile);
    }
    // A first row that is not full gets empty widgets with the same stretch: 2 photos in 4 columns
    // fill columns 2 and 3, so the tiles do not spread over the whole width.
    for (int column = group.photos.size(); column < C && !group.photos.isEmpty(); ++column) {
        auto *filler = new QWidget(widget_photos);
        gridLayout_photos->addWidget(filler, 0, column);
        gridLayout_photos->setColumnStretch(column, 1);
    }
}

// The map is read at the time of the click, so it is the one from the latest loadView().
void HouseBookPhotoItemView::clickItem_slots(HouseBookPhotoItemView::ItemPhoto item)
{
    emit clickItem(item.id, groupMap);
}

void HouseBookPhotoItemView::deleteItem_slots(HouseBookPhotoItemView::ItemPhoto item)
{
    emit deleteItem(item.id, groupMap);
}
