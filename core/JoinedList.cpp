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

QString joinWhole(const QStringList &items, const QString &separator)
{
    const QString escape = QStringLiteral("\\");
    QStringList kept;
    kept.reserve(items.size());
    for (QString item : items)
        kept << item.replace(escape, escape + escape).replace(separator, escape + separator);
    return kept.join(separator);
}

QStringList splitWhole(const QString &joined, const QString &separator)
{
    const QChar escape = QLatin1Char('\\');
    QStringList items;
    QString item;
    int i = 0;
    while (i < joined.size()) {
        if (joined.at(i) == escape && i + 1 < joined.size()) {
            // What follows the backslash is the item's own: the separator
            // or a backslash.
            if (joined.midRef(i + 1).startsWith(separator)) {
                item += separator;
                i += 1 + separator.size();
            } else {
                item += joined.at(i + 1);
                i += 2;
            }
        } else if (!separator.isEmpty() && joined.midRef(i).startsWith(separator)) {
            items << item;
            item.clear();
            i += separator.size();
        } else {
            item += joined.at(i);
            ++i;
        }
    }
    items << item;
    return items;
}

} // namespace joinedlist
