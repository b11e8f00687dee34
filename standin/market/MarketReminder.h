#pragma once

// A member's reminder conditions of one kind of outside listings (the rows
// of alertsetting), shared by the families whose notice pages list what
// meets them and whose tray notices count it.

#include "standin/server/DemoSql.h"

#include <QString>
#include <QStringList>

#include <limits>

namespace standin {
namespace market {

// Stands for a value an item does not have (a request names no floor): no
// bound holds it back.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

struct Reminder
{
    QStringList places;   // district or area names
    QStringList words;    // keywords, one of which the item's text holds
    QString areaFrom, areaTo, priceFrom, priceTo, floorFrom, floorTo;

    // A reminder without any condition reminds of nothing.
    bool any() const;
    // Whether an item meets each condition that is set: one of its places
    // is named, its text holds a keyword, its area, price and floor lie
    // within the bounds.
    bool holds(const QStringList &itemPlaces, const QString &text, double area, double price, double floor) const;
};

// The member's reminder of type (an empty one when he has none).
Reminder reminderOf(DemoConnection &connection, int staffId, int type);

// value within the bounds as typed; an empty or unreadable bound is none.
bool withinBounds(double value, const QString &from, const QString &to);

} // namespace market
} // namespace standin
