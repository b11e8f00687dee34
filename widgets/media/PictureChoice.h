#pragma once

#include <QStringList>

// The pictures among the files a user chose to upload. A file whose content
// is no JPEG or PNG picture, whatever its name, is left out and named in one
// warning as it is chosen, so that nothing the server refuses is compressed
// or sent.
QStringList choosePictures(const QStringList &files);
// One chosen file: false, with the warning shown, when it is no picture.
bool choosePicture(const QString &file);
// The file a picture dialog gave, or empty: when the dialog was cancelled
// (nothing told) or the file is no picture (told as above).
QString chosenPicture(const QString &file);
