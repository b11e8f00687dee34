#pragma once

#include "newhouse/album/NewHouseAlbumPhotoPage.h"

class NewHouseAlbumHuTypePhotoView;

// The house types of a project as cards, three to a row. A click opens the
// house-type detail; the card's menu edits (in the house-type editor) or
// deletes (after asking) a house type.
class NewHouseAlbumHuTypePhotoWidget : public NewHouseAlbumPhotoPage
{
    Q_OBJECT

public:
    explicit NewHouseAlbumHuTypePhotoWidget(QWidget *parent = nullptr);

    // Ignored unless id is positive.
    void setProductId(RecordId id) { loadProject(id); }
    QList<NewHouseAlbumHuTypePhotoView *> cards() const;

public slots:
    void clickItem(QVariantMap map);
    void editItem(QVariantMap map);

protected:
    QString listPath() const override;
    QByteArray listBody() const override;
    QWidget *createTile(const QVariantMap &row) override;
    QString deleteQuestion(const QVariantMap &row) const override;
};
