#include "CityHouseDetailPhotosWidget.h"

#include "widgets/kit/StayTunedWidget.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/PhotoShowWidget.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
CityHouseDetailPhotosWidget::ViewerHook &viewerHook()
{
    static CityHouseDetailPhotosWidget::ViewerHook hook;
    return hook;
}
} // namespace

CityHouseDetailPhotosWidget::CityHouseDetailPhotosWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CityHouseDetailPhotosWidget"));
    resize(485, 703);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(QStringLiteral("#widget{background-color: rgb(255, 255, 255);}"));
    outer->addWidget(widget);
    auto *inner = new QVBoxLayout(widget);
    inner->setObjectName(QStringLiteral("verticalLayout_3"));
    inner->setSpacing(0);
    inner->setContentsMargins(10, 10, 10, 10);
    auto *scrollArea = new QScrollArea(widget);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setStyleSheet(QStringLiteral(
        "QScrollArea{border:0px;background:white;}"
        "QScrollBar:vertical{border:0px;background:white;width:4px;margin:0px;border-radius:2px;}"
        "QScrollBar::handle:vertical{background:rgb(181,181,181);min-height:20px;width:4px;border-radius:2px;}"));
    inner->addWidget(scrollArea);
    auto *contents = new QWidget(scrollArea);
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(0, 0, 464, 682);
    auto *column = new QVBoxLayout(contents);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setContentsMargins(0, 0, 0, 10);
    widget_photo = new QWidget(contents);
    widget_photo->setObjectName(QStringLiteral("widget_photo"));
    column->addWidget(widget_photo);
    column->addStretch(1);
    gridLayout_photo = new QGridLayout(widget_photo);
    gridLayout_photo->setObjectName(QStringLiteral("gridLayout_photo"));
    gridLayout_photo->setSpacing(10);
    gridLayout_photo->setContentsMargins(0, 5, 0, 0);
    scrollArea->setWidget(contents);
}

QList<QWidget *> CityHouseDetailPhotosWidget::placedWidgets() const
{
    QList<QWidget *> out;
    for (const QPointer<QWidget> &w : placed) {
        if (w)
            out << w.data();
    }
    return out;
}

void CityHouseDetailPhotosWidget::setViewerHook(ViewerHook hook)
{
    viewerHook() = std::move(hook);
}

void CityHouseDetailPhotosWidget::setPhotos(const QList<QVariantMap> &photos)
{
    for (const QPointer<QWidget> &w : qAsConst(placed)) {
        if (!w)
            continue;
        gridLayout_photo->removeWidget(w);
        w->hide();
        w->deleteLater();
    }
    placed.clear();
    if (photos.isEmpty()) {
        auto *empty = new StayTunedWidget(widget_photo);
        empty->setClosedStyle();
        empty->setMinimumHeight(500);
        gridLayout_photo->addWidget(empty, 0, 0);
        placed << empty;
        return;
    }
    QStringList addresses;
    for (const QVariantMap &photo : photos)
        addresses << photo.value(QStringLiteral("url")).toString();
    for (int i = 0; i < photos.size(); ++i) {
        auto *tile = new ImageShowLabel(widget_photo);
        tile->setMinimumHeight(90);
        tile->setCursor(Qt::PointingHandCursor);
        connect(tile, &ImageShowLabel::clickLabel, this, [this, addresses, i] { openViewer(addresses, i); });
        tile->setPhotoSize(140, 90);
        tile->cachePath(1, true);
        gridLayout_photo->addWidget(tile, i / 2, i % 2);
        tile->setBackgroundImage(addresses.at(i), false, 0);
        placed << tile;
    }
    if (photos.size() == 1) {
        auto *blank = new QWidget(widget_photo);
        gridLayout_photo->addWidget(blank, 0, 1);
        placed << blank;
    }
}

void CityHouseDetailPhotosWidget::openViewer(const QStringList &addresses, int index)
{
    if (viewerHook()) {
        viewerHook()(addresses, index);
        return;
    }
    auto *viewer = new PhotoShowWidget(nullptr);
    viewer->setPhotoList(addresses, index);
    viewer->exec();
}
