/*
 * Builds the markup the outing pages share and checks the shape of records before they are used.
 */
#include "OutingKit.h"

#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace outings {

QString timeAndCause(const QString &wtime, const QString &cause)
{
    // Both values go into one arg() call: with chained calls, a time text holding "%2" would
    // itself be replaced by the cause.
    return QStringLiteral("<span style=\"font:14px '微软雅黑';\">外出时间：<span style=\"color:#0c93f0;\">%1</span>"
                          "&nbsp;&nbsp;&nbsp;事由：<span style=\"color:#0c93f0;\">%2</span></span>")
        .arg(wtime.toHtmlEscaped(), cause.toHtmlEscaped());
}

bool isOutingRecord(const QJsonObject &record)
{
    const QJsonValue user = record.value(QStringLiteral("user"));
    QJsonObject read;
    // A missing or null user passes; read only receives the parsed object and is dropped.
    return user.isUndefined() || user.isNull() || jsonfields::readRecord(user, &read);
}

bool isStore(const QJsonObject &store)
{
    const QJsonValue staff = store.value(QStringLiteral("staff"));
    if (staff.isUndefined() || staff.isNull())
        return true;
    // Tells a value that is no list from an empty list, which passes.
    bool isList = false;
    const QJsonArray members = jsonfields::list(staff, &isList);
    if (!isList)
        return false;
    for (const QJsonValue &member : members) {
        if (!member.isObject())
            return false;
    }
    return true;
}

QString tabStyle(bool selected)
{
    // The unselected tab has a 3px border too, in a pale colour, so the text does not shift when
    // the selection changes.
    return selected ? QStringLiteral("QPushButton{color:rgb(12, 145, 235);border:none;border-bottom:3px solid "
                                     "rgb(12, 145, 235);border-radius:0px;font:15px \"微软雅黑\";}")
                    : QStringLiteral("QPushButton{color:rgb(140, 140, 140);border:none;border-bottom:3px solid "
                                     "rgb(245,245,245);border-radius:0px;font:15px \"微软雅黑\";}");
}

} // namespace outings
