#include "UpdaterVersion.h"

#include "core/SelfUpdate.h"
#include "platform/AppPaths.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <optional>

const QString updaterVersion = QStringLiteral("3.0.0.0");


QString readMainVersion()
{
    const std::optional<QJsonObject> content = readVersionFile();
    if (!content)
        return QString();
    return content->value(QStringLiteral("dm")).toVariant().toString();
}

bool writeUpdaterVersion(const QString &version)
{
    return recordVersionKey(QStringLiteral("dm_backupdata"), version);
}
