#pragma once

#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>

namespace contractcolumns {

// The contract list's column choice (a settings record's "showtype") as the
// dictionary keeps it, the JSON text of the columns. The server sends that
// text or, as for any list, the list itself; anything else keeps no choice.
inline QString storedText(const QJsonValue &showtype)
{
    if (showtype.isArray())
        return QString::fromUtf8(QJsonDocument(showtype.toArray()).toJson(QJsonDocument::Compact));
    return jsonfields::text(showtype);
}

// Whether a settings record's "showtype" is a column choice storedText keeps:
// missing or null (none yet), the text or the list.
inline bool readable(const QJsonValue &showtype)
{
    bool isList = false;
    jsonfields::list(showtype, &isList);
    return showtype.isUndefined() || showtype.isNull() || isList || jsonfields::readText(showtype, nullptr);
}

} // namespace contractcolumns
