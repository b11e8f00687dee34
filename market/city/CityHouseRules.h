#pragma once

#include "storage/SearchParamValue.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

// What the city public listings decide without widgets: the list request,
// the search and sort conditions and the texts a row is drawn with.
namespace cityhouse {

using FieldList = QList<QPair<QString, QString>>;

// The list modes: the main list and the three side pages.
enum ListMode { MainList = 0, HistoryList = 1, CollectList = 2, NoticeList = 3 };

// The kind code of the city listings in the collection, follow-up, history
// and reminder requests.
constexpr int kCityKind = 7;

// The list request: size and page, the search conditions, the sort, then the
// side page's mark. Every value is encoded when the body is built, so a
// typed "&" or "=" stays inside its own field.
FieldList listFields(int pageSize, int pageIndex, const FieldList &filter, const FieldList &sort, int mode);
QByteArray bodyOf(const FieldList &fields);

// The room-type numbers chosen in text ("一室" 1 … "四室以上" 5), joined
// with ","; empty when none is named.
QString roomTypesValue(const QString &text);

// The search conditions of the panel, in the request's order; a condition
// is sent only when it is set (the room types always).
FieldList searchConditions(const SearchParamValue &search);

// The sort of a column title in the given direction; empty when the server
// sorts by no field of that title (the sort sent before stays).
FieldList sortFields(const QString &title, bool ascending);

// A listing's area or price: a plain decimal with at most four decimals,
// never rounded to six digits nor in exponent form; 0 for none, and what is
// no such number as market::unreadFigureText says (sixteen digits whole,
// "数字无法显示" for "1e400").
QString numberText(const QVariant &value);

// A reply row with the schools' text "null" blanked.
QVariantMap rowOf(const QVariantMap &reply);
// The row with the display keys that the chosen columns name.
QVariantMap withDisplayKeys(const QVariantMap &row);

} // namespace cityhouse

namespace cityhouse {

// The detail reply cleaned for showing: "&nbsp;" out of the address and the
// remark, the schools' "null" blanked.
QVariantMap detailOf(const QVariantMap &reply);

// A unit price text as a whole number, rounded half up; 0 when it is no
// decimal number.
qint64 roundedUnitPrice(const QString &text);

// The house book's listing record of a city listing: a sale listing from
// the source "网络", the contact's phone without spaces, the price as the
// detail's text (no digit lost), the photos joined with ",".
QVariantMap houseBookRecordOf(const QVariantMap &detail);

// The photos for the photo strip: each non-empty address with its position
// in the list (from 1, empty entries counted) as name.
QList<QVariantMap> photoList(const QVariantMap &detail);

// The map search name: district, area, address and estate name.
QString placeText(const QVariantMap &detail);

} // namespace cityhouse
