#include "core/SelfUpdate.h"

#include "platform/AppPaths.h"
#include "platform/ProcessProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

const QString updateFailedArgument = QStringLiteral("--update-failed");

namespace {
// Deeper trees are not made by the program; the bound keeps a call finite
// even on a file system that loops.
constexpr int maxDepth = 128;

bool removeTree(const QString &folder, int depth)
{
    if (depth > maxDepth)
        return false;
    bool whole = true;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        const QString path = it->absoluteFilePath();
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
    return QJsonDocument::fromJson(bytes).object();
}

bool recordVersionKey(const QString &key, const QString &version)
{
    std::optional<QJsonObject> content = readVersionFile();
    if (!content)
        return false;
    content->insert(key, version);
    const QString path = AppPaths::versionFile();
    AppPaths::ensureDir(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    const QByteArray json = QJsonDocument(*content).toJson(QJsonDocument::Compact);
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

std::optional<qint64> takeCutOffUpdaterRun()
{
    QFile file(updaterRunFile());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool number = false;
    const qint64 pid = file.read(32).trimmed().toLongLong(&number);
    file.close();
    if (number && isProcessRunning(pid))
        return std::nullopt;
    file.remove();
    return number ? pid : 0;
}

bool removeFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (info.isSymLink())
        return QFile::remove(path);
    if (!info.exists())
        return true;
    if (!info.isDir())
        return false;
    return removeTree(info.absoluteFilePath(), 0);
}
