/*
 * Places one ImageShowLabel by hand over the whole widget, with no layout, and holds back the
 * compression limit until setPhotoUrl() hands it on.
 */
#include "NetPhotoLoadWidget.h"

#include "ImageShowLabel.h"

NetPhotoLoadWidget::NetPhotoLoadWidget(QWidget *parent)
    : QWidget(parent)
    , label(new ImageShowLabel(this))
{
    label->setCursor(Qt::PointingHandCursor);
    label->setGeometry(0, 0, width(), height());
}

void NetPhotoLoadWidget::setCompressLimit(qint64 bytes)
{
    compressLimit = bytes;
}

void NetPhotoLoadWidget::setPhotoSize(int width, int height)
{
    label->setPhotoSize(width, height);
}

void NetPhotoLoadWidget::setPhotoUrl(const QString &url, bool needzip, int radius, const QString &overlay)
{
    // The limit and the overlay go in first, so setBackgroundImage() finds them already set.
    label->setCompressLimit(compressLimit);
    label->setOverlayImage(overlay);
    label->setBackgroundImage(url, needzip, radius);
}

void NetPhotoLoadWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    label->setGeometry(0, 0, width(), height());
}
