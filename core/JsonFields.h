#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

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
// A finite number, given as a JSON number or as its decimal text; 0 for
// anything else ("inf" and "nan" included).
double decimal(const QJsonValue &value);
bool readDecimal(const QJsonValue &value, double *number);

// List fields. A record's list (buildings, tags, contacts, photos) comes as
// a JSON array from one route and as that array written out as JSON text
// from another, or from the stored row it was copied from. These read both;
// anything else (other text included) is an empty list. *ok tells a list,
// an empty text included, from something that is none.
QJsonArray list(const QJsonValue &value, bool *ok = nullptr);
QVariantList list(const QVariant &value, bool *ok = nullptr);
// The entries that are objects, in order.
QList<QVariantMap> maps(const QJsonValue &value);
QList<QVariantMap> maps(const QVariant &value);
// The entries as texts (a number as its decimal text, an object or another
// list as empty text), in order.
QStringList texts(const QJsonValue &value);
QStringList texts(const QVariant &value);

} // namespace jsonfields
