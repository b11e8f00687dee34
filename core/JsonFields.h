#pragma once

#include <QJsonValue>
#include <QString>

// Members of a server record read by their JSON type only: a number sent as
// text, text sent as a number, or a missing key gives the member's default.
namespace jsonfields {

// A whole number that fits an int; 0 otherwise (fractions included).
int whole(const QJsonValue &value);
// A string; empty otherwise.
QString text(const QJsonValue &value);
// true only for the JSON value true.
bool flag(const QJsonValue &value);

// The lenient readers, for servers that spell a number either way: a whole
// number that fits an int, given as a JSON number or as its decimal text.
// false (and *number untouched) for anything else.
bool readWhole(const QJsonValue &value, int *number);
// That number; 0 for anything else.
int number(const QJsonValue &value);
// A string, or a number's shortest decimal text; empty otherwise.
QString anyText(const QJsonValue &value);

} // namespace jsonfields
