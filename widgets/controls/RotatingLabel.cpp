#include "RotatingLabel.h"

#include "HoverTip.h"
#include "widgets/keyboard/TileKeys.h"

#include <QCursor>
#include <QMouseEvent>
#include <QMovie>
#include <QToolTip>

namespace {
QString imageStyle(const QString &path)
{
    return QStringLiteral("image:url(%1);").arg(path);
}
} // namespace

RotatingLabel::RotatingLabel(QWidget *parent)
    : QLabel(parent)
{
    // Tab reaches it; Space or Return asks for the work as a left click does.
    pressTileByKeys(this, [this] {
        if (!rotating)
            emit clickItem();
    });
}

void RotatingLabel::setImages(const QString &normal, const QString &hover, const QString &rotating)
{
    normalImage = normal;
    hoverImage = hover;
    rotatingImage = rotating;
    if (rotatingImage.isEmpty())
        setStyleSheet(imageStyle(normalImage));
    else
        startRotaing();
}

void RotatingLabel::startRotaing()
{
    rotating = true;
    setStyleSheet(QString());
    auto *movie = new QMovie(rotatingImage, QByteArray(), this);
    replaceMovie(movie);
    movie->start();
}

void RotatingLabel::stopRotaing()
{
    rotating = false;
    setStyleSheet(imageStyle(normalImage));
    replaceMovie(new QMovie(this));
}

void RotatingLabel::replaceMovie(QMovie *movie)
{
    QMovie *old = QLabel::movie();
    setMovie(movie);
    if (old && old != movie) {
        old->stop();
        delete old;
    }
}

void RotatingLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && !rotating)
        emit clickItem();
}

void RotatingLabel::enterEvent(QEvent *event)
{
    QLabel::enterEvent(event);
    if (rotating)
        hovertip::show(this, QStringLiteral("正在升级数据库中请稍后..."));
    else
        setStyleSheet(QStringLiteral("image:url(%1);background-color: rgb(230, 230, 230);").arg(hoverImage));
}

void RotatingLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    if (!rotating)
        setStyleSheet(imageStyle(normalImage));
}
