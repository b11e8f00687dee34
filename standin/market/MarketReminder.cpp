#include "standin/market/MarketReminder.h"
#include "core/NumberText.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace standin {
namespace market {

namespace {

bool numberOf(const QString &text, double *value)
{
    return numbertext::read(text, value);
}

} // namespace

bool withinBounds(double value, const QString &from, const QString &to)
{
    if (std::isnan(value))
        return true;
    double bound = 0;
    if (numberOf(from, &bound) && value < bound)
        return false;
    if (numberOf(to, &bound) && value > bound)
        return false;
    return true;
}

bool Reminder::any() const
{
    return !places.isEmpty() || !words.isEmpty() || !areaFrom.isEmpty() || !areaTo.isEmpty() || !priceFrom.isEmpty()
           || !priceTo.isEmpty() || !floorFrom.isEmpty() || !floorTo.isEmpty();
}

bool Reminder::holds(const QStringList &itemPlaces, const QString &text, double area, double price, double floor) const
{
    if (!any())
        return false;
    if (!places.isEmpty()
        && std::none_of(itemPlaces.begin(), itemPlaces.end(), [this](const QString &p) { return places.contains(p); }))
        return false;
    if (!words.isEmpty()
        && std::none_of(words.begin(), words.end(), [&text](const QString &word) { return text.contains(word); }))
        return false;
    return withinBounds(area, areaFrom, areaTo) && withinBounds(price, priceFrom, priceTo)
           && withinBounds(floor, floorFrom, floorTo);
}

Reminder reminderOf(DemoConnection &connection, int staffId, int type)
{
    Reminder reminder;
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select district, keyword, mianjione, mianjitwo, priceone, pricetwo, floorone, "
                                        "floortwo from alertsetting where staffid = ? and type = ?"),
                  {staffId, type})
        || !query.next())
        return reminder;
    for (const QString &place : query.value(0).toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!place.trimmed().isEmpty())
            reminder.places << place.trimmed();
    }
    for (const QString &word : query.value(1).toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!word.trimmed().isEmpty())
            reminder.words << word.trimmed();
    }
    reminder.areaFrom = query.value(2).toString();
    reminder.areaTo = query.value(3).toString();
    reminder.priceFrom = query.value(4).toString();
    reminder.priceTo = query.value(5).toString();
    reminder.floorFrom = query.value(6).toString();
    reminder.floorTo = query.value(7).toString();
    return reminder;
}

} // namespace market
} // namespace standin
