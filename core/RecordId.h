#pragma once

#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

// The id of a record the server keeps: a listing, a customer, a contract, a
// store, a staff member, a message. Ids pass what an int holds (3000000000)
// and the server spells them as a number or as its decimal text, so a page
// that keeps one in an int acts on record 0 or on another record, or adds one
// where it should edit. Every model row, picker item, signal and request that
// names a record carries this type; it is made only by its readers, never
// from an int, and goes into a request whole (FormBody::add).
//
// An id is a whole positive number below 2^53, what a JSON number holds
// exactly, as a JSON number without a fraction or its decimal text ("12",
// " 12 "). 0, -5, 12.5, "12号", 1e20, a flag, a list or null is no id: the
// row that carries it is refused, not read as record 0.
//
//   RecordId id;
//   if (!RecordId::read(row.value("id"), &id))
//       return refuse(row);
//   body.add("id", id);
class RecordId
{
public:
    // No record.
    constexpr RecordId() = default;

    // The one reader of an id from a reply, or from a row or setting the
    // program wrote from one. A QVariant holding a RecordId reads as itself,
    // an integer variant (an SQLite column) as its value. *id is left as it
    // was when value holds no id.
    static bool read(const QJsonValue &value, RecordId *id);
    static bool read(const QVariant &value, RecordId *id);
    static bool read(const QString &text, RecordId *id);
    // The same, giving no id for a value that holds none.
    static RecordId of(const QJsonValue &value);
    static RecordId of(const QVariant &value);
    static RecordId of(const QString &text);
    static RecordId of(const char *text) { return of(QString::fromLatin1(text)); }
    // Integers are no ids unless read: an int read off a reply has already
    // lost what it cut.
    static RecordId of(int) = delete;
    static RecordId of(qint64) = delete;
    // An id the program's own SQLite tables stored (an INTEGER column it
    // wrote from a read id).
    static RecordId stored(qint64 value);

    // The highest id: 2^53 - 1, the last whole number a JSON number tells
    // from its neighbours.
    static constexpr qint64 most = 9007199254740991LL;

    bool isValid() const { return m_value > 0; }
    bool isNull() const { return m_value <= 0; }
    // The number, for SQL values and sums; 0 for no id.
    qint64 value() const { return m_value; }
    // The decimal text; "0" for no id, which the server reads as none.
    QString toString() const { return QString::number(m_value); }
    // A QVariant holding the id, for item data and properties.
    QVariant toVariant() const;

    friend bool operator==(RecordId a, RecordId b) { return a.m_value == b.m_value; }
    friend bool operator!=(RecordId a, RecordId b) { return a.m_value != b.m_value; }
    friend bool operator<(RecordId a, RecordId b) { return a.m_value < b.m_value; }
    friend bool operator>(RecordId a, RecordId b) { return a.m_value > b.m_value; }
    friend bool operator<=(RecordId a, RecordId b) { return a.m_value <= b.m_value; }
    friend bool operator>=(RecordId a, RecordId b) { return a.m_value >= b.m_value; }

private:
    constexpr explicit RecordId(qint64 value) : m_value(value) {}
    qint64 m_value = 0;
};

inline uint qHash(RecordId id, uint seed = 0) { return ::qHash(id.value(), seed); }

Q_DECLARE_METATYPE(RecordId)
Q_DECLARE_METATYPE(QList<RecordId>)

using RecordIds = QList<RecordId>;

namespace recordids {

// Ids joined by separator, as a request field of several records
// ("12,3000000000"); ids never hold the separator.
QString join(const RecordIds &ids, const QString &separator = QStringLiteral(","));
// The ids of a joined list; false when an item holds no id (an empty list
// is an empty text). *ids is left as it was then.
bool split(const QString &joined, RecordIds *ids, const QString &separator = QStringLiteral(","));
// The ids of a reply's list of ids (numbers or their texts, or the list as
// its JSON text); false when an entry holds no id.
bool readList(const QJsonValue &value, RecordIds *ids);
// The decimal texts of ids, in order.
QStringList texts(const RecordIds &ids);

} // namespace recordids
