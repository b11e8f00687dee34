#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// The one reader of each kind of value in a server's reply (and in a stored
// row copied from one). The server spells one field in more than one way,
// from route to route and from one version to the next: a number as 12 or
// "12", a flag as true, 1 or "1", a list as an array or as that array
// written out as JSON text. Every page and model reads a reply's values
// here, and every check a page makes before it shows a reply asks the same
// readers whether a value can be read (core/ReplyShape.h), so that what a
// check lets through is what the page reads, and the reverse.
//
// Each kind has a read...() that says whether the value could be read (and
// leaves *out untouched when not) and a plain reader that gives the kind's
// default for anything it cannot read: 0, false, the empty text or list.
// The QVariant forms take a reply turned into maps (toVariantMap()) and
// read it exactly as the JSON.
namespace jsonfields {

// A whole number that fits an int: a JSON number without a fraction, or its
// decimal text (spaces around it at most: " 12 ", "-7", "+5"). "12.5", "12号",
// a flag or a list is none.
bool readWhole(const QJsonValue &value, int *number);
bool readWhole(const QVariant &value, int *number);
int number(const QJsonValue &value);
int number(const QVariant &value);
// The same for a whole number that may pass what an int holds (an amount in
// yuan, a long id), up to 9e15, which a JSON number still holds exactly.
bool readWhole64(const QJsonValue &value, qint64 *number);
bool readWhole64(const QVariant &value, qint64 *number);
qint64 whole64(const QJsonValue &value);
qint64 whole64(const QVariant &value);

// A finite number: a JSON number or its decimal text ("12.5", "1e3"); never
// "inf", "nan", "1e400", "1,000" or full-width digits.
bool readDecimal(const QJsonValue &value, double *number);
bool readDecimal(const QVariant &value, double *number);
double decimal(const QJsonValue &value);
double decimal(const QVariant &value);

// A flag: true, 1, "1" or "true" is set; false, 0, "0", "false" or the empty
// text is not. Anything else (2, "yes", a list) is no flag and reads as not
// set.
bool readFlag(const QJsonValue &value, bool *flag);
bool readFlag(const QVariant &value, bool *flag);
bool flag(const QJsonValue &value);
bool flag(const QVariant &value);

// A text: a string, or a number written as its shortest decimal text (a
// phone number or a code the server sent as a number). A flag, a list, a
// record or null is none.
bool readText(const QJsonValue &value, QString *text);
bool readText(const QVariant &value, QString *text);
QString text(const QJsonValue &value);
QString text(const QVariant &value);

// A record: a JSON object, or that object written out as JSON text.
bool readRecord(const QJsonValue &value, QJsonObject *record);
QJsonObject record(const QJsonValue &value);
QVariantMap record(const QVariant &value);

// A list (buildings, tags, contacts, photos): a JSON array, or that array
// written out as JSON text; an empty (or blank) text is an empty list and
// any other text is none. *ok tells a list, an empty text included, from
// something that is none.
QJsonArray list(const QJsonValue &value, bool *ok = nullptr);
QVariantList list(const QVariant &value, bool *ok = nullptr);
// The entries that are records, in order.
QList<QVariantMap> maps(const QJsonValue &value);
QList<QVariantMap> maps(const QVariant &value);
// The entries as texts (a number as its decimal text, a record or another
// list as the empty text), in order.
QStringList texts(const QJsonValue &value);
QStringList texts(const QVariant &value);

} // namespace jsonfields
