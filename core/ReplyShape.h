#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <initializer_list>

// The checks a page makes on its data before it shows any of it. A reply of
// the wrong shape (data null, a list where a record belongs or the reverse,
// text where a number belongs, more rows than were asked for) is a failure:
// the page tells it and keeps what it showed, never shows an empty or zeroed
// page in its place.
namespace replyshape {

// The kind of number a key of a record holds, each judged by the reader the
// page reads it with, so that what a check lets through the page can hold.
enum class NumberKind {
    Id,     // jsonfields::readWhole64: a whole number in 64 bits (12.5 is none)
    Count,  // a whole number of 0 or more, in 64 bits
    Figure, // jsonfields::readDecimal: a finite decimal
    Record, // RecordId::read: the id of the record a row is, present and whole
};

// A key of numbers a check names. Named by its text alone, its kind comes
// from its name: "id" and every key ending in "id" (storeid, xiaoquId) is
// an id, "total", "num" and every key ending in "count" a count, any other a
// figure. countKey and figureKey name another kind where the name misleads.
struct NumberKey
{
    NumberKey(const QString &key);
    NumberKey(const char *key) : NumberKey(QString::fromUtf8(key)) {}
    NumberKey(const QString &key, NumberKind of) : name(key), kind(of) {}
    QString name;
    NumberKind kind;
};
NumberKind kindOfKey(const QString &key);
inline NumberKey countKey(const QString &key) { return NumberKey(key, NumberKind::Count); }
inline NumberKey figureKey(const QString &key) { return NumberKey(key, NumberKind::Figure); }
// The key of the id of the record each row is, which the page acts on: a row
// without it, or with 0, -5 or 12.5 there, names no record (a write on it
// would act on record 0), so the reply is of the wrong shape.
inline NumberKey recordKey(const QString &key = QStringLiteral("id")) { return NumberKey(key, NumberKind::Record); }

// The keys of numbers of a check: {QStringLiteral("id"), countKey("num")}
// or a list of names.
class NumberKeys
{
public:
    NumberKeys() = default;
    NumberKeys(std::initializer_list<NumberKey> keys) : m_keys(keys) {}
    NumberKeys(const QStringList &names);
    QList<NumberKey>::const_iterator begin() const { return m_keys.begin(); }
    QList<NumberKey>::const_iterator end() const { return m_keys.end(); }

private:
    QList<NumberKey> m_keys;
};

// Whether value holds a number of that kind as its reader reads it.
bool holdsNumber(const QJsonValue &value, NumberKind kind);

// What the user is told of a reply of the wrong shape.
QString wrongShapeText();

// An answer of nothing: data null or missing (the request hands it on as an
// empty text). Where the server answers so for something that was never set
// (a project without a sales policy, a building plan without marks), the
// page shows none and goes on: it is no reply of the wrong shape.
bool isNothing(const QJsonValue &data);

// A record: data is an object, and every key of numbers that it carries
// holds a number of the key's kind (holdsNumber), as a JSON number or its
// decimal text ("12", which the pages read as 12; "12号" or "inf" is no
// number, and 12.5 no id). false with the reason in why otherwise.
bool isRecord(const QJsonValue &data, const NumberKeys &numbers = {}, QString *why = nullptr);

// The parts of a record: each key of lists that it carries holds a list of at
// most maxRows entries, each key of records a record, either of them as the
// value itself or written out as its JSON text (jsonfields::list and
// jsonfields::record read both; the page reads its parts with them).
bool hasParts(const QJsonValue &record, const QStringList &lists, int maxRows, const QStringList &records = {},
              QString *why = nullptr);

// A list of at most maxRows rows, each record among them as isRecord says;
// entries that are no records are left to the page to pass over, but a list
// of rows none of which is a record is of the wrong shape.
bool isRowList(const QJsonValue &data, int maxRows, const NumberKeys &numbers = {}, QString *why = nullptr);

// A row list as isRowList says whose rows each carry the lists under lists,
// where given, as row lists of at most maxPartRows (stores with their staff,
// packages with their documents), each as the list or its JSON text: a list
// nested in a row is bounded as the rows are.
bool isRowListWithParts(const QJsonValue &data, int maxRows, const QStringList &lists, int maxPartRows,
                        const NumberKeys &numbers = {}, QString *why = nullptr);

// The company's stores with their staff, as every store and staff picker
// gets them: at most maxStores stores, each with its "staff", when given, a
// row list of at most maxStaffPerStore. A picker builds a line or an entry
// for each, so more is refused before any is made.
constexpr int maxStores = 2000;
constexpr int maxStaffPerStore = 5000;
bool isStoresWithStaff(const QJsonValue &data, const NumberKeys &numbers = {}, QString *why = nullptr);
// The same for a picker that hands back a store or one of its staff by id:
// every store and every member of one names its record (a row of no id
// would be chosen as record 0, the whole company).
bool isStoresWithStaffRecords(const QJsonValue &data, QString *why = nullptr);

// A list of at most maxRows texts (tags, names): a list holding anything
// else, read as fewer texts, would be saved back short.
bool isTextList(const QJsonValue &data, int maxRows);

// A list's total of rows: the whole number under key, as a JSON number or its
// decimal text, read in 64 bits, so that a total past what an int holds still
// has its pages; missing or null reads as 0. false for anything else (a
// fraction, a negative number, other text). Every list reads its total here.
bool readTotal(const QJsonValue &page, qint64 *total, const QString &key = QStringLiteral("total"));
// The same where the page's shape check has judged the total: 0 where none
// can be read.
qint64 totalOf(const QJsonValue &page, const QString &key = QStringLiteral("total"));

// A paged list {"total": n, rowsKey: [...]}: an object whose total, when
// given, reads as readTotal says and whose rows are a list as isRowList says.
bool isPagedList(const QJsonValue &data, int maxRows, const NumberKeys &numbers = {},
                 const QString &rowsKey = QStringLiteral("data"), QString *why = nullptr);

// A page of a list as the server answers one that holds nothing (a company
// with no rows yet, a search that finds none): its rows null or left out and
// its total 0 or left out. Given back with an empty list of rows, so that the
// list's shape check takes it and the page shows none; anything else comes
// back as it was, for the check to judge.
QJsonValue withEmptyRows(const QJsonValue &data, const QString &rowsKey = QStringLiteral("data"));
// Whether data is such a page of nothing.
bool isPageOfNothing(const QJsonValue &data, const QString &rowsKey = QStringLiteral("data"));

// A count a page acts on (an estate with no listings left is deleted): the
// whole number under key, or its decimal text. false when it is missing or
// anything else, so that no garbled reply ever reads as "none left".
bool countOf(const QJsonValue &record, const QString &key, int *count);

// Most characters of server text a label or cell shows: a text longer than
// this is cut and ends in "…", so a text of megabytes never reaches layout.
constexpr int maxShownChars = 2000;
QString shown(const QString &text);

} // namespace replyshape
