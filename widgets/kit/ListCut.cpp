/*
 * Cuts a list to the number of entries a page shows and tells the user how many were dropped.
 */
#include "widgets/kit/ListCut.h"

#include "widgets/popups/Tip.h"

namespace listcut {

QString leftOutText(int count)
{
    return QStringLiteral("另有%1条未显示").arg(count);
}

void tellLeftOut(QWidget *page, int count)
{
    if (count > 0 && page)
        showToastOn(page, leftOutText(count));
}

QJsonArray firstOf(const QJsonArray &list, int most, int *leftOut)
{
    // A list that fits leaves *leftOut untouched, so the caller sets it beforehand; 120 rows with
    // most 100 add 20.
    if (list.size() <= most)
        return list;
    *leftOut += list.size() - most;
    QJsonArray first;
    for (int i = 0; i < most; ++i)
        first.append(list.at(i));
    return first;
}

} // namespace listcut
