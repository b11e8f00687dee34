#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

// The photo tiles' proportions: a red portrait picture, and whether a tile
// shows it whole in its middle.

// Saves a red 300 × 600 picture in dir; empty when it could not be saved.
inline QString savePortraitPicture(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("portrait.png"));
    QImage portrait(300, 600, QImage::Format_RGB32);
    portrait.fill(Qt::red);
    return portrait.save(path) ? path : QString();
}

// Red at the tile's centre and the tile's own ground at its left and right
// edges: the picture was neither stretched nor cut.
inline bool showsPortraitWhole(QWidget *tile)
{
    const QImage shot = tile->grab().toImage();
    auto red = [&shot](int x, int y) { return QColor(shot.pixel(x, y)) == QColor(Qt::red); };
    return red(shot.width() / 2, shot.height() / 2) && !red(2, shot.height() / 2)
           && !red(shot.width() - 3, shot.height() / 2);
}
