#pragma once

#include "DemoStandin.h"

#include "core/ApiPaths.h"
#include "core/JsonFields.h"

#include <QJsonArray>
#include <QVariantMap>

// The rules of one customer category as the stand-in keeps them, to load a
// rules form made on its own as the customer book's settings window does:
// its save waits for them.
inline QVariantMap storedRules(int category)
{
    for (const QJsonValue &row : sessionCall(api::app_getclientbookconfig).data.toArray()) {
        if (jsonfields::number(row.toObject().value(QStringLiteral("type"))) == category)
            return row.toObject().toVariantMap();
    }
    return QVariantMap{{QStringLiteral("type"), category}};
}
