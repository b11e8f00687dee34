/*
 * Opens the INI file anew for each call and converts the one value handled, so calls share no
 * settings object.
 */
#include "ConfigStore.h"

#include "Scrambler.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
QString storeFile()
{
    const QString file = AppPaths::settingsFile();
    AppPaths::ensureDir(QFileInfo(file).absolutePath());
    return file;
}
}

void writeConfig(const QString &key, const QString &value)
{
    // The change is written out when this local object is destroyed at the end of the call.
    QSettings settings(storeFile(), QSettings::IniFormat);
    settings.setValue(key, getMiWen(value));
}

QString readConfig(const QString &key)
{
    QSettings settings(storeFile(), QSettings::IniFormat);
    return getMingWen(settings.value(key).toString());
}

void removeConfig(const QString &key)
{
    QSettings settings(storeFile(), QSettings::IniFormat);
    // QSettings also removes keys grouped under this one, and an empty key would clear them all.
    settings.remove(key);
}

quint64 directorySize(const QString &folder)
{
    QDir dir(folder);
    if (!dir.exists())
        return 0;
    quint64 size = 0;
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo &file : files)
        size += quint64(file.size());
    // Links are skipped: a followed link to a parent folder would make the recursion endless.
    const QStringList subfolders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString &sub : subfolders)
        size += directorySize(dir.filePath(sub));
    return size;
}
