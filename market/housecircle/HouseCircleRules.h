#pragma once

#include "storage/SearchParamValue.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// What the house circle's pages decide without widgets: the list request's
// fields, the search conditions, the texts a listing is drawn with and the
// map address. A listing record is the detail reply's object as a map.
namespace housecircle {

using FieldList = QList<QPair<QString, QString>>;

// The request body of fields, in their order (every key and value encoded).
QByteArray bodyOf(const FieldList &fields);

// The object type of a listing's follow-ups and collection: 13 sale, 14 rent.
int objectTypeOf(int listType);

// The rows per page a list asks for: a stored or typed size from 1 to 30,
// else 20.
int boundedPageSize(int size);

// The list request: type, mtype, page and size, then the search conditions,
// then the collection mark of a collect list (search content 2).
FieldList listFields(int type, int mtype, int pageIndex, int pageSize, const FieldList &conditions,
                     int searchContent);

// The ids of the districts named in the search's district text (names
// separated by ","), matched as whole names: "南山" is not "南山区".
QStringList districtIdsOf(const QString &chosen, const QList<QVariantMap> &dictionary);

// The search conditions of a search, in the list request's order; a field
// is there only when its value is.
FieldList searchConditions(const SearchParamValue &search, const QList<QVariantMap> &dictionary);

// The items of a listing's tags, traffic or facilities: a text joined with
// ",", or a list (or its JSON text) as some routes send it. Empty items are
// left out.
QStringList itemsOf(const QVariant &value);

// A number as stored: a text stays as it came, a number is written out
// plainly (never with an exponent); none is 0, and what is no such number as
// market::unreadFigureText says (sixteen digits whole, "数字无法显示" for
// "1e400" or a word).
QString numberText(const QVariant &value);

// The title line's room part: building, "-unit-" ("#" for unit -1), room;
// empty when the listing has neither building nor room.
QString roomText(const QVariantMap &record);

// The nineteen value labels of the detail, in label order; a rent listing
// leaves the last two empty (they are hidden).
QStringList labelTexts(const QVariantMap &record, int listType);

// The contact lines "name(level) phone", one per contact.
QString contactLines(const QVariantMap &record);

// The chip colour of the tag at index i.
QString tagColour(int index);

// The photos of a listing for the photo strip: every non-empty address of
// "picture" with its position (from 1, counting empty entries) as name.
QList<QVariantMap> photoList(const QVariantMap &record);

// The map place text: district, area, address and estate name joined.
QString placeText(const QVariantMap &record);
// The map page of a place: pageRoot + "map/search.html" with the query
// values encoded, so an address with "&" or "#" arrives whole.
QString mapUrl(const QString &pageRoot, const QString &lng, const QString &lat, const QString &place,
               const QString &city);

// The detail's record from a reply: the schools' text "null" blanked.
QVariantMap recordOf(const QVariantMap &reply);

} // namespace housecircle
