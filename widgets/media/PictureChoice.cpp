/*
 * Sorts chosen files by what PictureBounds::isJpegOrPng says, keeping their order; the two
 * single-file forms go through the same list function.
 */
#include "PictureChoice.h"

#include "core/PictureBounds.h"
#include "widgets/popups/AlertWidget.h"

#include <QFileInfo>

QStringList choosePictures(const QStringList &files)
{
    QStringList pictures;
    QStringList refused;
    for (const QString &file : files) {
        if (PictureBounds::isJpegOrPng(file))
            pictures << file;
        else
            refused << QStringLiteral("“%1”").arg(QFileInfo(file).fileName());
    }
    // One warning covers the whole batch: refused a.txt and b.gif are named together as
    // “a.txt”、“b.gif”.
    if (!refused.isEmpty())
        showWarning(QStringLiteral("%1不是jpg或png格式的图片，请重新选择！").arg(refused.join(QStringLiteral("、"))));
    return pictures;
}

bool choosePicture(const QString &file)
{
    return !choosePictures({file}).isEmpty();
}

QString chosenPicture(const QString &file)
{
    return file.isEmpty() || choosePicture(file) ? file : QString();
}
