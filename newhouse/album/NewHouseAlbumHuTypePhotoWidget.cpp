/*
 * Supplies the house-type parts of an album page whose list handling lives in the base class: the
 * list request, the card for a row and the question before a delete. Cards hand their row back by
 * signal, and the row goes straight to the detail popup or the editor, with no further request
 * made here. After a successful edit the list is downloaded again, so the cards show the server's
 * data and not the editor's.
 */
#include "newhouse/album/NewHouseAlbumHuTypePhotoWidget.h"
#include "core/JsonFields.h"

#include "newhouse/NewHouseFormKit.h"
#include "newhouse/album/NewHouseAlbumHuTypeAddWidget.h"
#include "newhouse/album/NewHouseAlbumHuTypePhotoView.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/media/NewHouseProductHuTypeDetailWidget.h"

#include <QGridLayout>
#include <QScrollArea>

NewHouseAlbumHuTypePhotoWidget::NewHouseAlbumHuTypePhotoWidget(QWidget *parent)
    : NewHouseAlbumPhotoPage(3, 6,
                             QStringLiteral("QScrollArea{background:white;}QScrollBar:vertical{width:8px;background:white;}"
                                            "QScrollBar::handle:vertical{background:rgb(181,181,181);border-radius:4px;"
                                            "min-height:20px;}"),
                             "hdphotos", &api::nhouse_nhhuxingdelete, parent)
{
    setObjectName(QStringLiteral("NewHouseAlbumHuTypePhotoWidget"));
    resize(679, 554);
    scrollArea()->setFrameShape(QFrame::NoFrame);
    // The form names the second row's last two placeholders the other way
    // round from the first row's reading order: widget_7 in the middle,
    // widget_6 at the right.
    QWidget *middle = grid()->itemAtPosition(1, 1) ? grid()->itemAtPosition(1, 1)->widget() : nullptr;
    QWidget *right = grid()->itemAtPosition(1, 2) ? grid()->itemAtPosition(1, 2)->widget() : nullptr;
    // Grid positions count from zero, so row 1 is the second row. An empty cell yields null, and
    // the renaming happens only when both widgets exist, so that the two names change together.
    if (middle && right) {
        middle->setObjectName(QStringLiteral("widget_7"));
        right->setObjectName(QStringLiteral("widget_6"));
    }
}

QList<NewHouseAlbumHuTypePhotoView *> NewHouseAlbumHuTypePhotoWidget::cards() const
{
    return tilesAs<NewHouseAlbumHuTypePhotoView>();
}

QString NewHouseAlbumHuTypePhotoWidget::listPath() const
{
    return api::nhouse_nhhuxingposts;
}

QByteArray NewHouseAlbumHuTypePhotoWidget::listBody() const
{
    return FormBody().add(QStringLiteral("nhid"), productId());
}

QWidget *NewHouseAlbumHuTypePhotoWidget::createTile(const QVariantMap &row)
{
    // The signals are connected before the row is set, and each carries the whole row, so the
    // slots need not look up which card sent it.
    auto *card = new NewHouseAlbumHuTypePhotoView(this);
    connect(card, &NewHouseAlbumHuTypePhotoView::deleteItem, this, &NewHouseAlbumHuTypePhotoWidget::deletePhoto);
    connect(card, &NewHouseAlbumHuTypePhotoView::clickItem, this, &NewHouseAlbumHuTypePhotoWidget::clickItem);
    connect(card, &NewHouseAlbumHuTypePhotoView::editItem, this, &NewHouseAlbumHuTypePhotoWidget::editItem);
    card->setData(row);
    return card;
}

QString NewHouseAlbumHuTypePhotoWidget::deleteQuestion(const QVariantMap &row) const
{
    return QStringLiteral("确定删除户型“%1”吗？").arg(jsonfields::text(row.value(QStringLiteral("title"))));
}

void NewHouseAlbumHuTypePhotoWidget::clickItem(QVariantMap map)
{
    auto *detail = new NewHouseProductHuTypeDetailWidget(this);
    newhousekit::openShadedPopup(this, QSize(1012, 537), QStringLiteral("户型详情"), detail);
    detail->setData(map);
}

void NewHouseAlbumHuTypePhotoWidget::editItem(QVariantMap map)
{
    // The right is checked before anything is built, so a refused user gets no editor.
    if (!mayChange(QStringLiteral("您没有编辑户型图的权限，请联系管理员！")))
        return;
    auto *editor = new NewHouseAlbumHuTypeAddWidget(productId(), this);
    CommonAddWidget *popup = newhousekit::openShadedPopup(this, QSize(712, 662), QStringLiteral("编辑户型图"), editor);
    editor->setData(map);
    // The popup is closed here because the editor only reports success. The connection ends with
    // the editor or this page, whichever goes first.
    connect(editor, &NewHouseAlbumHuTypeAddWidget::addSuccess, this, [this, popup] {
        popup->closeWidget();
        downloadList();
        showTip(QStringLiteral("编辑户型图成功！"));
    });
}
