#pragma once

#include <QVariantMap>
#include <QWidget>

class ImageShowLabel;
class QPoint;
class OmitLabel;
class QLabel;
class QMenu;

// One card of the house-type list: the floor plan with the title over its
// corner, the rooms, the price, the area and a coloured sale-state badge. A
// left press asks for the detail, the menu for editing or deleting; the card
// itself sends nothing.
class NewHouseAlbumHuTypePhotoView : public QWidget
{
    Q_OBJECT

public:
    explicit NewHouseAlbumHuTypePhotoView(QWidget *parent = nullptr);

    void setData(const QVariantMap &row);
    QVariantMap data() const { return m_row; }
    OmitLabel *titleOverlay() const { return m_title; }
    QLabel *priceLabel() const { return m_price; }
    QLabel *stateBadge() const { return m_state; }
    QMenu *menu() const { return m_menu; }

public slots:
    void showMenu(const QPoint &at);

signals:
    void clickItem(QVariantMap row);
    void editItem(QVariantMap row);
    void deleteItem(QVariantMap row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QVariantMap m_row;
    ImageShowLabel *m_photo = nullptr;
    QLabel *m_rooms = nullptr;
    QLabel *m_price = nullptr;
    QLabel *m_size = nullptr;
    QLabel *m_state = nullptr;
    OmitLabel *m_title = nullptr;
    QMenu *m_menu = nullptr;
    QString m_stateStyle;
};
