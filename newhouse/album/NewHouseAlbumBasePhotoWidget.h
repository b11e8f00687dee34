#pragma once

#include <QJsonValue>
#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

class NewHouseAlbumBasePhotoView;
class QGridLayout;

// The photos of one album kind of a project (type 7 to 11) as tiles, four
// to a row. A click opens the viewer on the kind's photos; the tile's menu
// deletes a photo (after asking) or makes it the project's list thumbnail.
class NewHouseAlbumBasePhotoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NewHouseAlbumBasePhotoWidget(QWidget *parent = nullptr);

    // Ignored unless id is positive.
    void setProductId(int id, int type);
    int productId() const { return m_id; }
    int albumType() const { return m_type; }
    // The HD addresses of the rows, empty ones left out, in row order.
    QStringList getHdPhotoList() const;
    QList<QVariantMap> rows() const { return m_rows; }
    QList<NewHouseAlbumBasePhotoView *> tiles() const { return m_tiles; }
    QGridLayout *grid() const { return m_grid; }

public slots:
    void downloadList();
    void dealDataList(QJsonValue result_value);
    void showPhotoList();
    void deletePhoto(QVariantMap map);
    void thumbnail(QVariantMap map);
    void clickItem(QVariantMap map);

signals:
    void refreshCount();
    void thumbnailSet();

private:
    void post(const QString &path, const QByteArray &body, bool reloadAfter);

    int m_id = 0;
    int m_type = 0;
    QList<QVariantMap> m_rows;
    QList<NewHouseAlbumBasePhotoView *> m_tiles;
    QGridLayout *m_grid = nullptr;
};
