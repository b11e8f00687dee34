#include "NewHouseList_Model.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Texts may arrive as numbers from some servers; both read as text.
QString projectText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble());
    return QString();
}

} // namespace

NewHouseList_Model::NewHouseList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isObject())
        return;
    const QJsonObject reply = value.toObject();
    total = reply.value(QStringLiteral("total")).toInt();
    const QJsonValue rows = reply.value(QStringLiteral("data"));
    if (!rows.isArray())
        return;
    for (const QJsonValue &element : rows.toArray()) {
        if (!element.isObject())
            continue;
        const QJsonObject row = element.toObject();
        ListData data;
        data.id = row.value(QStringLiteral("id")).toInt();
        data.name = projectText(row.value(QStringLiteral("name")));
        data.telbefore = projectText(row.value(QStringLiteral("telbefore")));
        data.telafter = projectText(row.value(QStringLiteral("telafter")));
        dataList << data;
    }
}
