#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class ImageShowLabel;
class PhotoCompressionPool;
class QProgressIndicator;

// The icon of an app editor: a click on the label (or Space and Return once
// Tab reached it) picks a picture, which
// is compressed on the picker's own pool (the editor's end stops it) and
// then shown; path() is what the editor submits.
class AppIconPicker : public QObject
{
    Q_OBJECT

public:
    AppIconPicker(ImageShowLabel *label, QWidget *dialogParent);

    // Shows a stored icon; path() stays as given.
    void showStored(const QString &address, const QString &path);
    void pick(const QString &file);
    bool isBusy() const { return busy; }
    QString path() const { return iconPath; }
    void setPath(const QString &path) { iconPath = path; }

public slots:
    void chooseIconPhoto();

private:
    ImageShowLabel *label;
    QWidget *dialogParent;
    PhotoCompressionPool *pool;
    QPointer<QProgressIndicator> overlay;
    QString iconPath;
    bool busy = false;
};
