#pragma once

#include "core/RecordId.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

// What the owner data pages share and the tests check without a window: the
// request bodies, the texts of numbers and ranges, and what a record turns
// into in the list, the detail and the house book.
namespace ownerdata {

// Follow-up kinds of owner data records.
constexpr int kSaleFollow = 17;
constexpr int kRentFollow = 18;
// The unit entries the entry form offers: -1 (no unit) and 0 to 20.
constexpr int kLowestUnit = -1;
constexpr int kHighestUnit = 20;

// A floor area or price as the forms and the detail show and send it: at
// most the four decimals the inputs allow, trailing zeros dropped, never in
// exponent form (1234567 stays "1234567", 12345.67 stays "12345.67"). A
// number given as text is read first; what is no number gives "0".
QString numberText(const QVariant &value);
// The same for a value of the server's as the list and the detail show it:
// one that is no number ("1e400", "inf", "abc") shows "数字无法显示", never 0.
QString shownNumber(const QVariant &value);
// Whether the server's value is a number numberText writes, or none at all.
bool isNumber(const QVariant &value);

// The view range's text: 1 "所在门店", 2 "仅自己", anything else "全公司".
QString rangeText(int fanwei);

// The five search fields in their order: estate, building, room, owner,
// phone. An empty field is left out; any other text is sent as typed.
struct Search
{
    QString xiaoqu, dongno, fangno, fangzhu, fangzhutel;
};
QByteArray postsBody(int type, int pageIndex, int pageSize, const Search &search);

// A list row with the cell keys of the fixed columns added.
QVariantMap withCellKeys(const QVariantMap &row);
// The fixed column set of the list: id, title, choose, sort, rate, key.
QList<QVariantMap> listColumns();

// The deletion question for a record named name, safe as rich text.
QString deleteQuestion(const QString &name);

// The detail's title line: estate, building, unit (none for -1) and room.
QString titleLine(const QVariantMap &record);
// The contact lines "name(level) phone", one per contact.
QString contactLines(const QVariantMap &record);

// The body of a new or changed record: the entry form's pairs in key order,
// every value encoded.
QByteArray recordBody(const QMap<QString, QString> &pairs);

// One import batch: the rows' JSON text as the reader made it, their count,
// the file's name and the view range.
QByteArray importBody(const QString &fileName, const QString &rowsJson, int rowCount, int fangwei);
QByteArray rangeBody(RecordId batchId, int fanwei);

// A history row's text: "于<time>导入(<file>)<count>条房源！".
QString batchText(const QVariantMap &batch);

// A record as the house book's sale listing form takes it: the listing keys
// the record has, numbers to four decimals, the contacts as JSON text.
QVariantMap houseBookRecordOf(const QVariantMap &record);

// The place name of the map page and its address on this server's pages.
QString placeName(const QVariantMap &record);

// Whether the signed-in user may act on a record (own, or a manager), and
// may enter a new house-book listing (right item 7, or a manager).
bool mayActOn(const QVariantMap &record);
bool mayEnterListing();

} // namespace ownerdata
