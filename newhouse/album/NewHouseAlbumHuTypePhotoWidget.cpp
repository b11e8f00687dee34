#include "newhouse/album/NewHouseAlbumHuTypePhotoWidget.h"
#include "widgets/kit/FormSender.h"
#include "widgets/kit/LatestRequest.h"

#include "newhouse/NewHouseFormKit.h"
#include "newhouse/album/NewHouseAlbumHuTypeAddWidget.h"
#include "newhouse/album/NewHouseAlbumHuTypePhotoView.h"
#include "newhouse/album/NewHouseAlbumKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/CommonAddWidget.h"
#include "widgets/media/NewHouseProductHuTypeDetailWidget.h"

#include <QGridLayout>
#include <QScrollArea>

NewHouseAlbumHuTypePhotoWidget::NewHouseAlbumHuTypePhotoWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewHouseAlbumHuTypePhotoWidget"));
    resize(679, 554);
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:white;}QScrollBar:vertical{width:8px;background:white;}"
                                         "QScrollBar::handle:vertical{background:rgb(181,181,181);border-radius:4px;"
                                         "min-height:20px;}"));
    outer->addWidget(scroll);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_grid = new QGridLayout(content);
    m_grid->setObjectName(QStringLiteral("gridLayout_content"));
    m_grid->setSpacing(15);
    m_grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 6; ++i)
        m_grid->addWidget(new QWidget(content), i / 3, i % 3);
    for (int c = 0; c < 3; ++c)
        m_grid->setColumnStretch(c, 1);
    scroll->setWidget(content);
}

void NewHouseAlbumHuTypePhotoWidget::setProductId(int id)
{
    if (id <= 0)
        return;
    m_id = id;
    downloadList();
}

QStringList NewHouseAlbumHuTypePhotoWidget::getHdPhotoList() const
{
    QStringList list;
    for (const QVariantMap &row : m_rows) {
        const QString hd = row.value(QStringLiteral("hdphotos")).toString();
        if (!hd.isEmpty())
            list << hd;
    }
    return list;
}

void NewHouseAlbumHuTypePhotoWidget::downloadList()
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    const int id = m_id;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, id](const QJsonValue &value) {
        if (id == m_id)   // a reply for a project paged away from is dropped
            dealDataList(value);
    });
    request->download(api::nhouse_nhhuxingposts, FormBody().add(QStringLiteral("nhid"), m_id));
}

void NewHouseAlbumHuTypePhotoWidget::dealDataList(QJsonValue result_value)
{
    m_rows = newhousekit::objectMaps(result_value);
    showPhotoList();
}

void NewHouseAlbumHuTypePhotoWidget::showPhotoList()
{
    for (NewHouseAlbumHuTypePhotoView *card : qAsConst(m_cards)) {
        m_grid->removeWidget(card);
        card->deleteLater();
    }
    m_cards.clear();
    for (int i = 0; i < m_rows.size(); ++i) {
        auto *card = new NewHouseAlbumHuTypePhotoView(this);
        connect(card, &NewHouseAlbumHuTypePhotoView::deleteItem, this, &NewHouseAlbumHuTypePhotoWidget::deletePhoto);
        connect(card, &NewHouseAlbumHuTypePhotoView::clickItem, this, &NewHouseAlbumHuTypePhotoWidget::clickItem);
        connect(card, &NewHouseAlbumHuTypePhotoView::editItem, this, &NewHouseAlbumHuTypePhotoWidget::editItem);
        m_grid->addWidget(card, i / 3, i % 3);
        card->setData(m_rows.at(i));
        m_cards << card;
    }
}

void NewHouseAlbumHuTypePhotoWidget::deletePhoto(QVariantMap map)
{
    if (!newhousealbum::sectionAllowed(this, 61)) {
        showWarning(QStringLiteral("您没有删除相册图片的权限，请联系管理员！"));
        return;
    }
    const int id = map.value(QStringLiteral("id")).toInt();
    if (id <= 0)
        return;
    newhousealbum::askThen(this, QStringLiteral("确定删除户型“%1”吗？").arg(map.value(QStringLiteral("title")).toString()),
                           [this, id] {
        auto *request = FormSender(this).post(api::nhouse_nhhuxingdelete, FormBody().add(QStringLiteral("id"), id));
        connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
            downloadList();
            emit refreshCount();
        });
    });
}

void NewHouseAlbumHuTypePhotoWidget::clickItem(QVariantMap map)
{
    auto *detail = new NewHouseProductHuTypeDetailWidget(this);
    newhousekit::openShadedPopup(this, QSize(1012, 537), QStringLiteral("户型详情"), detail);
    detail->setData(map);
}

void NewHouseAlbumHuTypePhotoWidget::editItem(QVariantMap map)
{
    if (!newhousealbum::sectionAllowed(this, 61)) {
        showWarning(QStringLiteral("您没有编辑户型图的权限，请联系管理员！"));
        return;
    }
    auto *editor = new NewHouseAlbumHuTypeAddWidget(m_id, this);
    CommonAddWidget *popup = newhousekit::openShadedPopup(this, QSize(712, 662), QStringLiteral("编辑户型图"), editor);
    editor->setData(map);
    connect(editor, &NewHouseAlbumHuTypeAddWidget::addSuccess, this, [this, popup] {
        popup->closeWidget();
        downloadList();
        showTip(QStringLiteral("编辑户型图成功！"));
    });
}
