#pragma once

#include <QJsonValue>
#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

class NewHouseAlbumHuTypePhotoView;
class QGridLayout;

// The house types of a project as cards, three to a row. A click opens the
// house-type detail; the card's menu edits (in the house-type editor) or
// deletes (after asking) a house type.
class NewHouseAlbumHuTypePhotoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NewHouseAlbumHuTypePhotoWidget(QWidget *parent = nullptr);

    // Ignored unless id is positive.
    void setProductId(int id);
    int productId() const { return m_id; }
    // The HD floor plans of the rows, empty ones left out, in row order.
    QStringList getHdPhotoList() const;
    QList<QVariantMap> rows() const { return m_rows; }
    QList<NewHouseAlbumHuTypePhotoView *> cards() const { return m_cards; }
    QGridLayout *grid() const { return m_grid; }

public slots:
    void downloadList();
    void dealDataList(QJsonValue result_value);
    void showPhotoList();
    void deletePhoto(QVariantMap map);
    void clickItem(QVariantMap map);
    void editItem(QVariantMap map);

signals:
    void refreshCount();

private:
    int m_id = 0;
    QList<QVariantMap> m_rows;
    QList<NewHouseAlbumHuTypePhotoView *> m_cards;
    QGridLayout *m_grid = nullptr;
};
