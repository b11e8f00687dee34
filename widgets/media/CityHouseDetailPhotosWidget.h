#pragma once

#include <QList>
#include <QStringList>

#include <memory>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class QGridLayout;

namespace Ui {
class CityHouseDetailPhotosWidget;
}

// The photos of one listing as a scrolling grid of thumbnails, two a row; a
// click opens the photo viewer on every photo of the list at that photo. The
// listing details of the market apps show a listing's photos with it.
class CityHouseDetailPhotosWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CityHouseDetailPhotosWidget(QWidget *parent = nullptr);
    ~CityHouseDetailPhotosWidget() override;

    // Replaces what the grid shows; each map's "url" is a picture address
    // (network or local). No photos show the empty-result picture.
    void setPhotos(const QList<QVariantMap> &photos);

    QGridLayout *photoGrid() const { return gridLayout_photo; }
    QList<QWidget *> placedWidgets() const;

private:
    std::unique_ptr<Ui::CityHouseDetailPhotosWidget> ui;
    QWidget *widget_photo = nullptr;
    QGridLayout *gridLayout_photo = nullptr;
    QList<QPointer<QWidget>> placed;
};
