#include "UpdaterArguments.h"

#include "core/UpdaterHandshake.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>
#include <limits>

namespace {

qint64 pidFrom(const QVariant &value)
{
    qint64 pid = 0;
    const int type = value.userType();
    if (type == QMetaType::Int || type == QMetaType::LongLong) {
        pid = value.toLongLong();
    } else if (type == QMetaType::Double) {
        const double number = value.toDouble();
        if (std::floor(number) != number || number > std::numeric_limits<int>::max())
            return 0;
        pid = qint64(number);
    } else if (type == QMetaType::QString) {
        bool ok = false;
        pid = value.toString().trimmed().toLongLong(&ok);
        if (!ok || pid > std::numeric_limits<int>::max())
            return 0;
    }
    // 0, -1 and negative ids name process groups or every process, and 1 is
    // init; none of them is ever the main program.
    if (pid <= 1 || pid > std::numeric_limits<int>::max())
        return 0;
    if (QCoreApplication::instance() && pid == QCoreApplication::applicationPid())
        return 0;
    return pid;
}

} // namespace

UpdaterArguments UpdaterArguments::parse(const QStringList &arguments)
{
    UpdaterArguments result;
    if (arguments.size() < 2)
        return result;
    const QString text = arguments.at(1);

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return result;
    result.map = document.object().toVariantMap();
    result.autoStart = result.map.value(QStringLiteral("auto_start")).toBool();
    result.pid = pidFrom(result.map.value(QStringLiteral("pid")));
    const QString ack = result.map.value(QStringLiteral("ack")).toString();
    if (UpdaterHandshake::isValidName(ack))
        result.ack = ack;
    return result;
}
