#pragma once

#include "newhouse/album/NewHouseAlbumPhotoPage.h"

class NewHouseAlbumBasePhotoView;

// The photos of one album kind of a project (type 7 to 11) as tiles, four
// to a row. A click opens the viewer on the kind's photos; the tile's menu
// deletes a photo (after asking) or makes it the project's list thumbnail.
class NewHouseAlbumBasePhotoWidget : public NewHouseAlbumPhotoPage
{
    Q_OBJECT

public:
    explicit NewHouseAlbumBasePhotoWidget(QWidget *parent = nullptr);

    // Ignored unless id is positive.
    void setProductId(RecordId id, int type);
    int albumType() const { return m_type; }
    QList<NewHouseAlbumBasePhotoView *> tiles() const;

public slots:
    void thumbnail(QVariantMap map);
    void clickItem(QVariantMap map);

signals:
    void thumbnailSet();

protected:
    QString listPath() const override;
    QByteArray listBody() const override;
    QWidget *createTile(const QVariantMap &row) override;
    QString deleteQuestion(const QVariantMap &row) const override;

private:
    int m_type = 0;
};
