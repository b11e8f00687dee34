#include "RingletReplies.h"

#include "core/ReplyShape.h"

#include <QJsonArray>
#include <QJsonObject>

namespace ringlet {

QJsonValue withEmptyRows(const QJsonValue &data, const QString &rowsKey)
{
    if (!data.isObject())
        return data;
    QJsonObject page = data.toObject();
    if (!replyshape::isNothing(page.value(rowsKey)))
        return data;
    const QJsonValue total = page.value(QStringLiteral("total"));
    int count = 0;
    if (total.isNull())
        page.remove(QStringLiteral("total"));
    else if (!total.isUndefined() && !(replyshape::countOf(page, QStringLiteral("total"), &count) && count == 0))
        return data;
    page.insert(rowsKey, QJsonArray());
    return page;
}

} // namespace ringlet
