#pragma once

#include "core/ReplyShape.h"

#include <QJsonObject>

namespace personal {

// A paged answer of nothing: its count without any rows ({"total": 0}, or
// the rows null), as the server answers a search that found none. The page
// shows an empty list and its count, never a reply of the wrong shape. A
// page answered with no data at all stays a failure: the server answers a
// page past the last with an empty list.
inline bool isPageOfNothing(const QJsonValue &data, const QString &rowsKey = QStringLiteral("data"))
{
    return replyshape::isRecord(data, {QStringLiteral("total")})
           && replyshape::isNothing(data.toObject().value(rowsKey));
}

} // namespace personal
