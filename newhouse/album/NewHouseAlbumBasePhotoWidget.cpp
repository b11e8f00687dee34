/*
 * Supplies the parts of an album page that are particular to one photo kind: the list request, the
 * tiles and their menu, the viewer and the thumbnail choice. setProductId() stores the kind and
 * starts loading; the base page uses the overrides for the request and its rows. The handlers of a
 * tile carry the row it was built from and pass it to deletePhoto(), thumbnail() or clickItem().
 */
#include "newhouse/album/NewHouseAlbumBasePhotoWidget.h"
#include "core/JsonFields.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/media/NewHouseAlbumBasePhotoView.h"
#include "widgets/media/PhotoShowWidget.h"

namespace {

const char kAlbumScrollStyle[] =
    "QScrollArea{border:0px;background:white;}"
    "QScrollBar:vertical{width:8px;background:white;margin:0px;}"
    "QScrollBar::handle:vertical{background:rgb(181,181,181);border-radius:4px;min-height:20px;}"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}";

} // namespace

NewHouseAlbumBasePhotoWidget::NewHouseAlbumBasePhotoWidget(QWidget *parent)
    : NewHouseAlbumPhotoPage(4, 12, QLatin1String(kAlbumScrollStyle), "hdphoto", &api::nhouse_nhphtotdelete, parent)
{
    setObjectName(QStringLiteral("NewHouseAlbumBasePhotoWidget"));
    resize(737, 581);
}

// The type is stored before loadProject(), because listBody() sends it with the list request. An
// invalid id changes neither the type nor the project shown.
void NewHouseAlbumBasePhotoWidget::setProductId(RecordId id, int type)
{
    if (!id.isValid())
        return;
    m_type = type;
    loadProject(id);
}

QList<NewHouseAlbumBasePhotoView *> NewHouseAlbumBasePhotoWidget::tiles() const
{
    return tilesAs<NewHouseAlbumBasePhotoView>();
}

QString NewHouseAlbumBasePhotoWidget::listPath() const
{
    return api::nhouse_nhphtotposts;
}

QByteArray NewHouseAlbumBasePhotoWidget::listBody() const
{
    return FormBody().add(QStringLiteral("nhid"), productId()).add(QStringLiteral("type"), m_type);
}

// Each tile's handlers hold their own copy of the row, so they don't depend on the row's position
// in the list. The menu reports the chosen entry by its text, so the strings compared here must
// stay identical to those given to setOperates().
QWidget *NewHouseAlbumBasePhotoWidget::createTile(const QVariantMap &row)
{
    auto *tile = new NewHouseAlbumBasePhotoView(this);
    tile->setOperates({QStringLiteral("删除"), QStringLiteral("列表缩略图")});
    connect(tile, &NewHouseAlbumBasePhotoView::operatesClick, this, [this, row](const QString &text) {
        if (text == QStringLiteral("删除"))
            deletePhoto(row);
        else if (text == QStringLiteral("列表缩略图"))
            thumbnail(row);
    });
    connect(tile, &NewHouseAlbumBasePhotoView::clickItem, this, [this, row] { clickItem(row); });
    tile->loadPhoto(jsonfields::text(row.value(QStringLiteral("photo"))), true, 153600, QString());
    tile->setTitle(jsonfields::text(row.value(QStringLiteral("title"))));
    return tile;
}

QString NewHouseAlbumBasePhotoWidget::deleteQuestion(const QVariantMap &) const
{
    return QStringLiteral("确定删除这张图片吗？");
}

// Opens the viewer on all photos of the page, starting at the clicked one. The row is found by
// comparing whole maps; if the list no longer holds an equal row, the viewer starts at the first
// photo.
void NewHouseAlbumBasePhotoWidget::clickItem(QVariantMap map)
{
    const QList<QVariantMap> shown = rows();
    const int found = shown.indexOf(map);
    QList<PhotoShowWidget::PhotoItem> photos;
    for (const QVariantMap &row : shown)
        photos << PhotoShowWidget::PhotoItem{0, jsonfields::text(row.value(QStringLiteral("photo"))),
                                             jsonfields::text(row.value(QStringLiteral("title")))};
    PhotoShowWidget::showPhotos(photos, found < 0 ? 0 : found);
}

// Checks the permission first and then the photo's id, so nothing is sent if either is lacking.
// The notice, the tip and thumbnailSet() come from the callback given to post().
void NewHouseAlbumBasePhotoWidget::thumbnail(QVariantMap map)
{
    if (!mayChange(QStringLiteral("您没有设置该图片为列表缩略图的权限，请联系管理员！")))
        return;
    const RecordId id = RecordId::of(map.value(QStringLiteral("id")));
    if (!id.isValid())
        return;
    post(api::nhouse_nhthumbnail, FormBody().add(QStringLiteral("nhid"), productId()).add(QStringLiteral("photoid"), id),
         [this] {
        // The project lists of this user's clients reload on this notice.
        auto *bus = new LocalSocketServerObject(NewHouseMsg, this);
        bus->sendMessage(QVariant());
        // Deferred deletion keeps the sender alive until control returns to the event loop, after
        // sendMessage() has returned.
        bus->deleteLater();
        showTip(QStringLiteral("设置成功！"));
        emit thumbnailSet();
    });
}
