/*
 * Keeps the state on disk around an update: the version file, the record and lock of an updater
 * run, and the folders an install leaves behind. Record and lock lie beside the version file, and
 * are weighed together to tell a working updater from one that was cut off. After a cut-off run,
 * clearAfterCutOffRun takes the lock, has the backed-up files moved home and removes the partial
 * download. Failures come back as false or an empty optional.
 */
#include "core/SelfUpdate.h"

#include "platform/AppPaths.h"
#include "platform/ProcessProbe.h"
#include "platform/RunLock.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

const QString updateFailedArgument = QStringLiteral("--update-failed");
const QString installStagingFolderName = QStringLiteral(".dm_update_staging");
const QString installBackupFolderName = QStringLiteral(".dm_update_backup");

namespace {
// Deeper trees are not made by the program; the bound keeps a call finite
// even on a file system that loops.
constexpr int maxDepth = 128;

bool removeTree(const QString &folder, int depth)
{
    if (depth > maxDepth)
        return false;
    // A failed entry does not stop the loop; as much as possible is removed and the result still
    // ends false.
    bool whole = true;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        const QString path = it->absoluteFilePath();
        // A link is removed itself and never entered, so what it points to outside the tree stays.
        // The removal stands left of && so that it runs even after an earlier failure.
        if (it->isSymLink() || !it->isDir())
            whole = QFile::remove(path) && whole;
        else
            whole = removeTree(path, depth + 1) && whole;
    }
    return QDir().rmdir(folder) && whole;
}
} // namespace

std::optional<QJsonObject> readVersionFile()
{
    const QString path = AppPaths::versionFile();
    const QFileInfo info(path);
    // exists() follows links, so a link to nothing looks missing; isSymLink tells the two apart. A
    // missing file gives an empty object, a dangling link goes on to fail below.
    if (!info.exists() && !info.isSymLink())
        return QJsonObject();
    // Only a regular file is read: opening a pipe would block.
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    // Text that is no JSON object also gives an empty object, so nullopt means only that the file
    // could not be read.
    return QJsonDocument::fromJson(bytes).object();
}

bool recordVersionKey(const QString &key, const QString &version)
{
    std::optional<QJsonObject> content = readVersionFile();
    // An unreadable file is not written over, since that would drop the other keys it may hold.
    if (!content)
        return false;
    content->insert(key, version);
    const QString path = AppPaths::versionFile();
    AppPaths::ensureDir(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    const QByteArray json = QJsonDocument(*content).toJson(QJsonDocument::Compact);
    // The old file stays in place until commit(), and a failed open or short write never gets that
    // far.
    return out.open(QIODevice::WriteOnly | QIODevice::Text) && out.write(json) == json.size() && out.commit();
}

bool recordProgramVersion(const QString &version)
{
    return recordVersionKey(QStringLiteral("dm"), version);
}

namespace {
QString updaterRunFile()
{
    return QFileInfo(AppPaths::versionFile()).absolutePath() + QStringLiteral("/updater.run");
}
} // namespace

bool recordUpdaterRun(qint64 pid)
{
    const QString path = updaterRunFile();
    AppPaths::ensureDir(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    const QByteArray text = QByteArray::number(pid);
    return out.open(QIODevice::WriteOnly) && out.write(text) == text.size() && out.commit();
}

void clearUpdaterRun()
{
    QFile::remove(updaterRunFile());
}

namespace {
// The recorded run's process id; 0 for a record that holds no number.
std::optional<qint64> recordedUpdaterRun()
{
    QFile file(updaterRunFile());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool number = false;
    // 32 bytes are ample for a 64-bit number, which takes at most 20 characters with its sign.
    const qint64 pid = file.read(32).trimmed().toLongLong(&number);
    return number ? pid : 0;
}
} // namespace

std::optional<qint64> takeCutOffUpdaterRun()
{
    const std::optional<qint64> pid = recordedUpdaterRun();
    // A run counts as cut off only if it left a record, its process is gone and nobody holds the
    // lock. The record is then removed, so a run is reported once. Callers test the optional, not
    // the number: a record without a number yields 0.
    if (!pid || isProcessRunning(*pid) || RunLock::isHeld(updaterLockFile()))
        return std::nullopt;
    QFile::remove(updaterRunFile());
    return pid;
}

QString updaterLockFile()
{
    return QFileInfo(AppPaths::versionFile()).absolutePath() + QStringLiteral("/updater.lock");
}

bool updaterAtWork(qint64 exceptPid)
{
    // exceptPid excuses a process from the record check only; a held lock counts whoever holds it.
    if (RunLock::isHeld(updaterLockFile()))
        return true;
    const std::optional<qint64> pid = recordedUpdaterRun();
    return pid && *pid != exceptPid && isProcessRunning(*pid);
}

QString partialDownloadDir()
{
    // The suffix makes this a sibling of the update folder, not a folder inside it.
    return AppPaths::updateDir() + QStringLiteral(".partial");
}

namespace {

QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // One more than the folder's length, to drop the slash: below "/a/b" the file "/a/b/c/d.txt"
    // becomes "c/d.txt". The folder must come without a trailing slash.
    const int prefix = folder.size() + 1;
    while (it.hasNext())
        files.append(it.next().mid(prefix));
    return files;
}

bool pathExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

bool makeFoldersBelow(const QString &root, const QString &relativeFolder, QStringList *made)
{
    QString path = root;
    const QStringList parts = relativeFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        path += QLatin1Char('/') + part;
        const QFileInfo info(path);
        // A link to a folder is not accepted as a folder: it falls through to pathExists and
        // fails, so the path cannot lead out of root through it.
        if (info.isDir() && !info.isSymLink())
            continue;
        if (pathExists(path) || !QDir().mkdir(path))
            return false;
        // Outer folders come before inner ones, and the list keeps what was made even when a later
        // part fails.
        if (made)
            made->append(path);
    }
    return true;
}

bool restoreCutOffInstall(const QString &installDir, QString *failedPath)
{
    const QString root = QDir::cleanPath(installDir);
    const QString backup = root + QLatin1Char('/') + installBackupFolderName;
    // A backup folder outlives an install only when the updater was stopped
    // in the middle; its files are the ones that install had replaced.
    const QStringList files = filesBelow(backup);
    // The names are gathered before anything moves, because each rename takes a file out of the
    // tree being listed.
    for (const QString &relative : files) {
        const QString target = root + QLatin1Char('/') + relative;
        const int slash = relative.lastIndexOf(QLatin1Char('/'));
        // The order matters: the folder must exist and the target be gone before the rename.
        // "lib/a.dll" needs "lib", while "a.dll" has no slash and needs nothing. On a failure the
        // files not yet moved stay in the backup, so a later call can carry on with them.
        if (!makeFoldersBelow(root, slash < 0 ? QString() : relative.left(slash))
            || (pathExists(target) && !QFile::remove(target))
            || !QDir().rename(backup + QLatin1Char('/') + relative, target)) {
            if (failedPath)
                *failedPath = target;
            return false;
        }
    }
    // Reached only when every file is back; removing the backup sooner would lose the replaced
    // files.
    removeFolder(backup);
    removeFolder(root + QLatin1Char('/') + installStagingFolderName);
    return true;
}

bool clearAfterCutOffRun(const QString &installDir)
{
    // Held while clearing: an updater starting meanwhile waits or leaves it.
    RunLock lock(updaterLockFile());
    if (updaterAtWork() || !lock.tryLock())
        return false;
    // Kept in a variable so that the partial download is removed even when the restore fails; true
    // needs both.
    const bool restored = restoreCutOffInstall(installDir);
    return removeFolder(partialDownloadDir()) && restored;
}

bool removeFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (info.isSymLink())
        return QFile::remove(path);
    // A folder already gone counts as removed, so the call can be repeated. A plain file at the
    // path is left alone and gives false.
    if (!info.exists())
        return true;
    if (!info.isDir())
        return false;
    return removeTree(info.absoluteFilePath(), 0);
}
