/*
 * Stacks a fixed-size photo over its caption; the photo label loads and decodes on its own, so
 * setPhoto returns before the picture shows.
 */
#include "HouseMessageCommunityPhotoItemView.h"

#include "ImageShowLabel.h"

#include <QLabel>
#include <QVBoxLayout>

HouseMessageCommunityPhotoItemView::HouseMessageCommunityPhotoItemView(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_photo = new ImageShowLabel(this);
    m_photo->setObjectName(QStringLiteral("photoLabel"));
    m_photo->setFixedSize(90, 60);
    // Also switches the label to decoding on a worker, fitted to this box: a 600 × 800 photo comes
    // out 45 × 60.
    m_photo->setScaledSize(90, 60);
    // A portrait photo shows whole and centred, as the photo tiles do.
    m_photo->setKeepsAspect(true);
    layout->addWidget(m_photo, 0, Qt::AlignHCenter);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    // Markup in a title shows as typed; the default format would detect rich text.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("font:12px \"微软雅黑\";color:rgb(80,80,80);"));
    layout->addWidget(m_title);
}

void HouseMessageCommunityPhotoItemView::setPhoto(const QString &address, const QString &title)
{
    // An empty address shows the placeholder; pictures still pending from an earlier call are not
    // shown.
    m_photo->setBackgroundImage(address, false, 0);
    m_title->setText(title);
}

QString HouseMessageCommunityPhotoItemView::title() const
{
    return m_title->text();
}
