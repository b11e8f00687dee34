#include "core/JoinedList.h"

namespace joinedlist {

bool holdsSeparator(const QString &item, QChar separator)
{
    return item.contains(separator);
}

int firstHoldingSeparator(const QStringList &items, QChar separator)
{
    for (int i = 0; i < items.size(); ++i) {
        if (holdsSeparator(items.at(i), separator))
            return i;
    }
    return -1;
}

QString refusalText(const QString &fieldName, QChar separator)
{
    return QStringLiteral("%1不能包含\"%2\"").arg(fieldName, QString(separator));
}

QString join(const QStringList &items, QChar separator)
{
    return items.join(separator);
}

int itemCount(const QString &joined, QChar separator)
{
    return joined.isEmpty() ? 0 : joined.count(separator) + 1;
}

} // namespace joinedlist
