#include "CityHouseDetailPhotosWidget.h"
#include "core/JsonFields.h"
#include "ui_CityHouseDetailPhotosWidget.h"

#include "widgets/kit/StayTunedWidget.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/keyboard/TileKeys.h"
#include "widgets/media/PhotoShowWidget.h"

#include <QGridLayout>

CityHouseDetailPhotosWidget::CityHouseDetailPhotosWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CityHouseDetailPhotosWidget)
{
    ui->setupUi(this);
    widget_photo = ui->widget_photo;
    gridLayout_photo = ui->gridLayout_photo;
}

CityHouseDetailPhotosWidget::~CityHouseDetailPhotosWidget() = default;

QList<QWidget *> CityHouseDetailPhotosWidget::placedWidgets() const
{
    QList<QWidget *> out;
    for (const QPointer<QWidget> &w : placed) {
        if (w)
            out << w.data();
    }
    return out;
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
        addresses << jsonfields::text(photo.value(QStringLiteral("url")));
    for (int i = 0; i < photos.size(); ++i) {
        auto *tile = new ImageShowLabel(widget_photo);
        tile->setMinimumHeight(90);
        tile->setCursor(Qt::PointingHandCursor);
        const auto show = [addresses, i] { PhotoShowWidget::showPhotos(addresses, i); };
        connect(tile, &ImageShowLabel::clickLabel, this, show);
        pressTileByKeys(tile, show);
        tile->setPhotoSize(140, 90);
        tile->setKeepsAspect(true);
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
