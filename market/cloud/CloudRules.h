#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

struct SearchParamValue;

// What the cloud collection's pages share: the kinds and modes of its lists,
// their request fields, the marks of a row and the settings they read.
namespace cloud {

// Request fields in sending order; the body builder encodes each value, so
// area titles and typed texts with "&" or "=" reach the server whole.
using FieldList = QList<QPair<QString, QString>>;

QByteArray bodyOf(const FieldList &fields);

// Kinds: 1 rent listings, 2 sale listings, 3 rent requests, 4 buy requests.
QString listPath(int kind);
// The server's prompt type of a kind (4, 3, 6, 5).
int promptType(int kind);
bool isRentKind(int kind);
// Modes: 0 the cloud page, 1 history, 2 collected, 3 notices; the value of
// "searchcontent", empty for mode 0.
QString searchContent(int mode);

// The titles of the chosen areas, joined with ","; empty when all (or none)
// are chosen, so the server collects from every area.
QString areaList(const QList<QVariantMap> &areas);

// The refresh interval a list uses for the stored seconds: 0 for none,
// otherwise at least ten seconds, so a server value of 1 does not make every
// shown list hammer the server.
int refreshSeconds(int stored);

// The filter fields of a search: the district chosen in the panel or the
// area list, then area, floor, total price, unit price, phone, estate, type
// and room counts. On the rent kinds the panel's rent range travels as
// priceone/pricetwo, the rent being the price column of those kinds.
FieldList searchFilter(const SearchParamValue &search, const QString &areas, int kind);
// The panel's room layouts as room counts: "一室" 1 … "四室" 4, "四室以上" 5.
QString roomTypes(const QString &layouts);

// The whole body of a list request.
FieldList listFields(int pageSize, int pageIndex, const FieldList &filter, const FieldList &sort, int mode);

// The marks of a row in their order: "新" or "刷新", "中介冒充", "有图".
QStringList rowMarks(const QVariantMap &row);

} // namespace cloud

namespace cloud {

// The kind of a cloud record type and back: 4 rent listing, 3 sale listing,
// 6 rent request, 5 buy request.
int recordType(int kind);

// A collected listing's detail as a house book listing record (the keys
// houseFromJson reads), for the take-over form. Prices and areas keep their
// decimals: "98.5万" gives 98.5, "3000元/月" 3000, "89.5m²" 89.5; a text that
// is no number ("80-100平方米") gives 0, for the agent to fill in.
QVariantMap houseRecord(const QVariantMap &detail);
// An outside number text without its units, or empty when what is left is
// no number.
QString plainNumber(const QString &text);

} // namespace cloud
