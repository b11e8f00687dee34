#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>

class QWidget;

// A page shows an unpaged list whole up to what it can show; more is cut,
// and the page says how many were left out. A list is refused whole only
// beyond maxRowsRead, a bound no company reaches that guards the client's
// memory.
namespace listcut {

constexpr int maxRowsRead = 100000;

// "另有N条未显示", told on page; nothing when none was left out.
QString leftOutText(int count);
void tellLeftOut(QWidget *page, int count);

// The first most entries of list; the number cut off is added to *leftOut.
template <typename T>
QList<T> firstOf(const QList<T> &list, int most, int *leftOut)
{
    if (list.size() <= most)
        return list;
    *leftOut += list.size() - most;
    return list.mid(0, most);
}

// The same for a list still in its reply, so that only the rows shown are
// read into records.
QJsonArray firstOf(const QJsonArray &list, int most, int *leftOut);

} // namespace listcut
