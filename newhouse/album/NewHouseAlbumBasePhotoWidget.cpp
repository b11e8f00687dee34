#include "newhouse/album/NewHouseAlbumBasePhotoWidget.h"
#include "widgets/kit/FormSender.h"
#include "widgets/kit/LatestRequest.h"

#include "newhouse/NewHouseFormKit.h"
#include "newhouse/album/NewHouseAlbumKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "core/NetRequestObjecet.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/media/NewHouseAlbumBasePhotoView.h"
#include "widgets/media/PhotoShowWidget.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const char kAlbumScrollStyle[] =
    "QScrollArea{border:0px;background:white;}"
    "QScrollBar:vertical{width:8px;background:white;margin:0px;}"
    "QScrollBar::handle:vertical{background:rgb(181,181,181);border-radius:4px;min-height:20px;}"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}";

} // namespace

NewHouseAlbumBasePhotoWidget::NewHouseAlbumBasePhotoWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewHouseAlbumBasePhotoWidget"));
    resize(737, 581);
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QLatin1String(kAlbumScrollStyle));
    outer->addWidget(scroll);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_grid = new QGridLayout(content);
    m_grid->setObjectName(QStringLiteral("gridLayout_content"));
    m_grid->setSpacing(15);
    m_grid->setContentsMargins(0, 0, 0, 0);
    // Empty cells keep four equal columns and three rows with few photos.
    for (int i = 0; i < 12; ++i) {
        auto *holder = new QWidget(content);
        holder->setObjectName(QStringLiteral("widget_%1").arg(i + 2));
        m_grid->addWidget(holder, i / 4, i % 4);
    }
    for (int c = 0; c < 4; ++c)
        m_grid->setColumnStretch(c, 1);
    scroll->setWidget(content);
}

void NewHouseAlbumBasePhotoWidget::setProductId(int id, int type)
{
    if (id <= 0)
        return;
    m_id = id;
    m_type = type;
    downloadList();
}

QStringList NewHouseAlbumBasePhotoWidget::getHdPhotoList() const
{
    QStringList list;
    for (const QVariantMap &row : m_rows) {
        const QString hd = row.value(QStringLiteral("hdphoto")).toString();
        if (!hd.isEmpty())
            list << hd;
    }
    return list;
}

void NewHouseAlbumBasePhotoWidget::downloadList()
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    // Only the reply for the kind and project asked last counts.
    const int id = m_id;
    const int type = m_type;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, id, type](const QJsonValue &value) {
        if (id == m_id && type == m_type)
            dealDataList(value);
    });
    request->download(api::nhouse_nhphtotposts, FormBody().add(QStringLiteral("nhid"), m_id).add(QStringLiteral("type"), m_type));
}

void NewHouseAlbumBasePhotoWidget::dealDataList(QJsonValue result_value)
{
    m_rows = newhousekit::objectMaps(result_value);
    showPhotoList();
}

void NewHouseAlbumBasePhotoWidget::showPhotoList()
{
    for (NewHouseAlbumBasePhotoView *tile : qAsConst(m_tiles)) {
        m_grid->removeWidget(tile);
        tile->deleteLater();
    }
    m_tiles.clear();
    const QStringList operates{QStringLiteral("删除"), QStringLiteral("列表缩略图")};
    for (int i = 0; i < m_rows.size(); ++i) {
        const QVariantMap row = m_rows.at(i);
        auto *tile = new NewHouseAlbumBasePhotoView(this);
        tile->setOperates(operates);
        connect(tile, &NewHouseAlbumBasePhotoView::operatesClick, this, [this, row](const QString &text) {
            if (text == QStringLiteral("删除"))
                deletePhoto(row);
            else if (text == QStringLiteral("列表缩略图"))
                thumbnail(row);
        });
        connect(tile, &NewHouseAlbumBasePhotoView::clickItem, this, [this, row] { clickItem(row); });
        m_grid->addWidget(tile, i / 4, i % 4);
        tile->loadPhoto(row.value(QStringLiteral("photo")).toString(), true, 153600, QString());
        tile->setTitle(row.value(QStringLiteral("title")).toString());
        m_tiles << tile;
    }
}

void NewHouseAlbumBasePhotoWidget::clickItem(QVariantMap map)
{
    const int found = m_rows.indexOf(map);
    QList<PhotoShowWidget::PhotoItem> photos;
    for (const QVariantMap &row : qAsConst(m_rows))
        photos << PhotoShowWidget::PhotoItem{0, row.value(QStringLiteral("photo")).toString(),
                                             row.value(QStringLiteral("title")).toString()};
    auto *viewer = new PhotoShowWidget(nullptr);
    viewer->setPhotos(photos, found < 0 ? 0 : found);
    viewer->exec();
}

void NewHouseAlbumBasePhotoWidget::post(const QString &path, const QByteArray &body, bool reloadAfter)
{
    auto *request = FormSender(this).post(path, body);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, reloadAfter] {
        if (reloadAfter) {
            downloadList();
            emit refreshCount();
            return;
        }
        // The project lists of this user's clients reload on this notice.
        auto *bus = new LocalSocketServerObject(NewHouseMsg, this);
        bus->sendMessage(QVariant());
        bus->deleteLater();
        showTip(QStringLiteral("设置成功！"));
        emit thumbnailSet();
    });
}

void NewHouseAlbumBasePhotoWidget::deletePhoto(QVariantMap map)
{
    if (!newhousealbum::sectionAllowed(this, 61)) {
        showWarning(QStringLiteral("您没有删除相册图片的权限，请联系管理员！"));
        return;
    }
    const int id = map.value(QStringLiteral("id")).toInt();
    if (id <= 0)
        return;
    newhousealbum::askThen(this, QStringLiteral("确定删除这张图片吗？"), [this, id] {
        post(api::nhouse_nhphtotdelete, FormBody().add(QStringLiteral("id"), id), true);
    });
}

void NewHouseAlbumBasePhotoWidget::thumbnail(QVariantMap map)
{
    if (!newhousealbum::sectionAllowed(this, 61)) {
        showWarning(QStringLiteral("您没有设置该图片为列表缩略图的权限，请联系管理员！"));
        return;
    }
    const int id = map.value(QStringLiteral("id")).toInt();
    if (id <= 0)
        return;
    post(api::nhouse_nhthumbnail, FormBody().add(QStringLiteral("nhid"), m_id).add(QStringLiteral("photoid"), id), false);
}
