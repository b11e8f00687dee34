#include "UpdaterVersion.h"

#include "platform/AppPaths.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <optional>

const QString updaterVersion = QStringLiteral("3.0.0.0");

namespace {

// The file's object; an empty one for a missing file or other content,
// nothing when the file exists but cannot be read.
std::optional<QJsonObject> readVersionObject()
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

} // namespace

QString readMainVersion()
{
    const std::optional<QJsonObject> content = readVersionObject();
    if (!content)
        return QString();
    return content->value(QStringLiteral("dm")).toVariant().toString();
}

bool writeUpdaterVersion(const QString &version)
{
    std::optional<QJsonObject> content = readVersionObject();
    if (!content)
        return false;
    content->insert(QStringLiteral("dm_backupdata"), version);
    const QByteArray json = QJsonDocument(*content).toJson(QJsonDocument::Compact);
    qDebug().noquote() << "content:" + QString::fromUtf8(json);

    const QString path = AppPaths::versionFile();
    AppPaths::ensureDir(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly | QIODevice::Text) && out.write(json) == json.size() && out.commit();
}
