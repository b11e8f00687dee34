#include "core/JoinedList.h"

namespace joinedlist {

bool holdsSeparator(const QString &item, const QString &separator)
{
    return item.contains(separator);
}

int firstHoldingSeparator(const QStringList &items, const QString &separator)
{
    for (int i = 0; i < items.size(); ++i) {
        if (holdsSeparator(items.at(i), separator))
            return i;
    }
    return -1;
}

QString refusalText(const QString &fieldName, const QString &separator)
{
    return QStringLiteral("%1不能包含\"%2\"").arg(fieldName, separator);
}

QString join(const QStringList &items, const QString &separator)
{
    return items.join(separator);
}

int itemCount(const QString &joined, const QString &separator)
{
    return joined.isEmpty() ? 0 : joined.count(separator) + 1;
}

} // namespace joinedlist
