/*
 * Keeps one temporary folder for the whole process, made on the first path() and replaced whenever
 * it no longer fits; after clear() the next path() makes another.
 */
#include "widgets/media/PrivatePictureFolder.h"

#include "platform/AppPaths.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> &sessionFolder()
{
    static std::unique_ptr<QTemporaryDir> folder;
    return folder;
}

} // namespace

QString PrivatePictureFolder::path()
{
    std::unique_ptr<QTemporaryDir> &folder = sessionFolder();
    const QString parent = AppPaths::ensureDir(AppPaths::cacheTemporaryDir());
    // canonicalPath() resolves ".." and links, so the folder is kept only while its real parent is
    // the present cache directory.
    const bool usable = folder && folder->isValid() && QDir(folder->path()).exists()
                        && QDir(folder->path() + QStringLiteral("/..")).canonicalPath() == QDir(parent).canonicalPath();
    if (!usable)
        folder = std::make_unique<QTemporaryDir>(QDir(parent).filePath(QStringLiteral("papers-XXXXXX")));
    return folder->isValid() ? folder->path() : QString();
}

void PrivatePictureFolder::clear()
{
    sessionFolder().reset();
}
