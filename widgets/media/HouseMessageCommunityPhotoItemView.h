#pragma once

#include <QWidget>

class ImageShowLabel;
class QLabel;

// A photo tile of an estate: a 90 × 60 thumbnail with its title below.
class HouseMessageCommunityPhotoItemView : public QWidget
{
    Q_OBJECT

public:
    explicit HouseMessageCommunityPhotoItemView(QWidget *parent = nullptr);

    void setPhoto(const QString &address, const QString &title);
    QString title() const;

private:
    ImageShowLabel *m_photo;
    QLabel *m_title;
};
