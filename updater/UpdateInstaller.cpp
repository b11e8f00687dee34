#include "UpdateInstaller.h"

#include "UpdateRules.h"
#include "core/SelfUpdate.h"
#include "platform/DiskSync.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>


namespace {
// The download never makes deeper trees; the bound keeps a looping file
// system from running the walk forever.
constexpr int maxDepth = 32;

QString folderOf(const QString &relativePath)
{
    const int slash = relativePath.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : relativePath.left(slash);
}

bool exists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A plain copy into a new file, without a sync of its own: the staging
// folder is flushed once when every file is in it.
bool copyFile(const QString &source, const QString &target)
{
    QFile in(source);
    QFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::NewOnly | QIODevice::WriteOnly))
        return false;
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(block.data(), block.size());
        if (read < 0)
            return false;
        if (read == 0)
            break;
        if (out.write(block.constData(), read) != read)
            return false;
    }
    out.close();
    return out.error() == QFileDevice::NoError;
}
} // namespace

UpdateInstaller::UpdateInstaller(const QString &updateDir, const QString &installDir)
    : m_updateDir(QDir::cleanPath(updateDir))
    , m_installDir(QDir::cleanPath(installDir))
    , m_stagingDir(m_installDir + QLatin1Char('/') + installStagingFolderName)
    , m_backupDir(m_installDir + QLatin1Char('/') + installBackupFolderName)
{
}

bool UpdateInstaller::fail(const QString &text)
{
    m_error = text;
    return false;
}

bool UpdateInstaller::install()
{
    m_files.clear();
    m_steps.clear();
    m_createdFolders.clear();
    m_error.clear();

    if (!QFileInfo(m_installDir).isDir())
        return fail(QStringLiteral("安装目录不存在：") + m_installDir);
    if (!recoverCutOffInstall())
        return false;
    if (!collect(m_updateDir, QString(), 0)) {
        m_files.clear();
        return false;
    }
    if (!stage() || !commit()) {
        // Backups that could not be put back are the only copies left.
        if (rollBack())
            removeFolder(m_backupDir);
        removeFolder(m_stagingDir);
        m_files.clear();
        return false;
    }
    removeFolder(m_stagingDir);
    removeFolder(m_backupDir);
    flushFileSystem(m_installDir);
    return true;
}

bool UpdateInstaller::recoverCutOffInstall()
{
    QString failed;
    if (!restoreCutOffInstall(m_installDir, &failed))
        return fail(QStringLiteral("还原失败：") + failed);
    return true;
}

bool UpdateInstaller::collect(const QString &folder, const QString &relative, int depth)
{
    if (depth > maxDepth)
        return fail(QStringLiteral("更新目录层次过深：") + folder);
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink())
            continue;
        const QString path = relative.isEmpty() ? entry.fileName() : relative + QLatin1Char('/') + entry.fileName();
        if (entry.isDir()) {
            if (!collect(entry.filePath(), path, depth + 1))
                return false;
        } else if (entry.isFile() && !(relative.isEmpty() && entry.fileName() == completionMarkerName)) {
            m_files.append(path);
        }
    }
    return true;
}

bool UpdateInstaller::stage()
{
    for (const QString &relative : qAsConst(m_files)) {
        const QString source = m_updateDir + QLatin1Char('/') + relative;
        const QString staged = m_stagingDir + QLatin1Char('/') + relative;
        if (!QDir().mkpath(m_stagingDir + QLatin1Char('/') + folderOf(relative)) || !copyFile(source, staged))
            return fail(QStringLiteral("copy:%1 到 %2 失败！").arg(source, staged));
        const QFileInfo installed(m_installDir + QLatin1Char('/') + relative);
        QFile::setPermissions(staged, installed.isFile() ? installed.permissions() : QFileInfo(source).permissions());
    }
    // Every staged file is on the disk before the first one takes its place.
    return flushFileSystem(m_installDir) || fail(QStringLiteral("无法写入磁盘：") + m_installDir);
}

bool UpdateInstaller::ensureInstallFolder(const QString &relativeFolder)
{
    return makeFoldersBelow(m_installDir, relativeFolder, &m_createdFolders);
}

bool UpdateInstaller::commit()
{
    for (const QString &relative : qAsConst(m_files)) {
        const QString target = m_installDir + QLatin1Char('/') + relative;
        const QString staged = m_stagingDir + QLatin1Char('/') + relative;
        const QString backup = m_backupDir + QLatin1Char('/') + relative;
        if (!ensureInstallFolder(folderOf(relative)))
            return fail(QStringLiteral("无法创建目录：") + m_installDir + QLatin1Char('/') + folderOf(relative));

        m_steps.append(Step{relative});
        Step &step = m_steps.last();
        if (exists(target)) {
            if (!QDir().mkpath(m_backupDir + QLatin1Char('/') + folderOf(relative)) || !QDir().rename(target, backup))
                return fail(QStringLiteral("无法替换文件：") + target);
            step.movedOld = true;
        }
        if (!QDir().rename(staged, target))
            return fail(QStringLiteral("copy:%1 到 %2 失败！").arg(staged, target));
        step.placedNew = true;
    }
    return true;
}

bool UpdateInstaller::rollBack()
{
    bool whole = true;
    for (auto it = m_steps.crbegin(); it != m_steps.crend(); ++it) {
        const QString target = m_installDir + QLatin1Char('/') + it->relativePath;
        bool restored = !it->placedNew || QFile::remove(target);
        if (restored && it->movedOld)
            restored = QDir().rename(m_backupDir + QLatin1Char('/') + it->relativePath, target);
        if (!restored) {
            m_error += QStringLiteral("；还原失败：") + target;
            whole = false;
        }
    }
    for (auto it = m_createdFolders.crbegin(); it != m_createdFolders.crend(); ++it)
        QDir().rmdir(*it);
    m_steps.clear();
    m_createdFolders.clear();
    return whole;
}
