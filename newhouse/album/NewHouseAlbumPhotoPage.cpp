#include "newhouse/album/NewHouseAlbumPhotoPage.h"
#include "core/JsonFields.h"

#include "newhouse/NewHouseFormKit.h"
#include "newhouse/album/NewHouseAlbumKit.h"

#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/lists/RowPressHold.h"
#include "widgets/requests/LatestRequest.h"

#include <QGridLayout>
#include <QScrollArea>

NewHouseAlbumPhotoPage::NewHouseAlbumPhotoPage(int columns, int placeholders, const QString &scrollStyle,
                                               const char *hdKey, const QString *deletePath, QWidget *parent)
    : QWidget(parent), m_columns(columns), m_hdKey(hdKey), m_deletePath(deletePath)
{
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrollArea"));
    m_scroll->setWidgetResizable(true);
    // The page stands on the album's white panel, gaps between tiles too.
    m_scroll->setStyleSheet(scrollStyle + QStringLiteral("QScrollArea,#scrollAreaWidgetContents{background:white;}"));
    outer->addWidget(m_scroll);
    auto *content = new QWidget(m_scroll);
    content->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    // A tile's 删除 has the album reload its tiles: the presses on them are
    // held until the tiles made anew are on screen.
    new RowPressHold(content);
    m_grid = new QGridLayout(content);
    m_grid->setObjectName(QStringLiteral("gridLayout_content"));
    m_grid->setSpacing(15);
    m_grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < placeholders; ++i) {
        auto *holder = new QWidget(content);
        holder->setObjectName(QStringLiteral("widget_%1").arg(i + 2));
        m_grid->addWidget(holder, i / columns, i % columns);
    }
    for (int c = 0; c < columns; ++c)
        m_grid->setColumnStretch(c, 1);
    m_scroll->setWidget(content);
}

void NewHouseAlbumPhotoPage::loadProject(RecordId id)
{
    if (!id.isValid())
        return;
    m_id = id;
    downloadList();
}

QStringList NewHouseAlbumPhotoPage::getHdPhotoList() const
{
    QStringList list;
    for (const QVariantMap &row : m_rows) {
        const QString hd = jsonfields::text(row.value(QLatin1String(m_hdKey)));
        if (!hd.isEmpty())
            list << hd;
    }
    return list;
}

void NewHouseAlbumPhotoPage::downloadList()
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    // A reply for a project (or kind) paged away from is dropped.
    const QByteArray body = listBody();
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, body](const QJsonValue &value) {
        if (body == listBody())
            dealDataList(value);
    });
    request->download(listPath(), body);
}

void NewHouseAlbumPhotoPage::dealDataList(QJsonValue result_value)
{
    // The list is not paged: every photo of the kind gets its tile, however
    // many the uploads have added.
    if (newhousekit::takeRows(result_value, newhousekit::maxUnpagedRows, &m_rows))
        showPhotoList();
}

void NewHouseAlbumPhotoPage::showPhotoList()
{
    for (QWidget *tile : qAsConst(m_tiles)) {
        m_grid->removeWidget(tile);
        tile->deleteLater();
    }
    m_tiles.clear();
    for (int i = 0; i < m_rows.size(); ++i) {
        QWidget *tile = createTile(m_rows.at(i));
        m_grid->addWidget(tile, i / m_columns, i % m_columns);
        m_tiles << tile;
    }
}

void NewHouseAlbumPhotoPage::post(const QString &path, const QByteArray &body, std::function<void()> onSuccess)
{
    auto *request = FormSender(this).post(path, body);
    connect(request, &NetRequestObjecet::loadSuccess, this, [onSuccess] { onSuccess(); });
}

bool NewHouseAlbumPhotoPage::mayChange(const QString &refusal)
{
    if (newhousealbum::sectionAllowed(this, 61))
        return true;
    showWarning(refusal);
    return false;
}

void NewHouseAlbumPhotoPage::deletePhoto(QVariantMap map)
{
    if (!mayChange(QStringLiteral("您没有删除相册图片的权限，请联系管理员！")))
        return;
    const RecordId id = RecordId::of(map.value(QStringLiteral("id")));
    if (!id.isValid())
        return;
    newhousealbum::askThen(this, deleteQuestion(map), [this, id] {
        post(*m_deletePath, FormBody().add(QStringLiteral("id"), id), [this] {
            downloadList();
            emit refreshCount();
        });
    });
}
