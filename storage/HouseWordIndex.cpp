#include "HouseWordIndex.h"

#include "HouseQuerySupport.h"
#include "PreparedRows.h"
#include "core/Scrambler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QHash>
#include <QVector>

#include <sqlite3.h>

#include <algorithm>
#include <mutex>

namespace {

const char *const kListSeparator = "dmkvx";

// The texts of one listing the index covers, in stored form, in this order.
const QStringList &indexedColumns()
{
    static const QStringList columns{QStringLiteral("name"), QStringLiteral("contacts"), QStringLiteral("peitao"),
                                     QStringLiteral("traffic"), QStringLiteral("tags")};
    return columns;
}

// Columns a keyword word is compared with whole, in the form the comparison
// takes: the scrambled word, the word as typed, or the word read as a whole
// or a decimal number. The index also holds a term for each listing's value
// of each of them, so every listing a word can match is among the index's
// candidates for it.
enum class Compared { Scrambled, Typed, Integer, Decimal };

const QVector<QPair<QString, Compared>> &equalColumns()
{
    static const QVector<QPair<QString, Compared>> columns = [] {
        QVector<QPair<QString, Compared>> list;
        for (const char *name : {"district", "area", "buildingNo", "roomNo", "housetype", "hutype", "renovation", "toward",
                                 "seetime", "ruzhutime", "rentway", "payway", "source", "attribute", "author", "userphone",
                                 "newstate", "propertyquan", "property", "storename"})
            list << qMakePair(QString::fromLatin1(name), Compared::Scrambled);
        for (const char *name : {"createtime", "lasttime", "followtime"})
            list << qMakePair(QString::fromLatin1(name), Compared::Typed);
        list << qMakePair(QStringLiteral("floors"), Compared::Integer);
        for (const char *name : {"builtuparea", "price", "unitprice"})
            list << qMakePair(QString::fromLatin1(name), Compared::Decimal);
        return list;
    }();
    return columns;
}

// Every column the index reads, in the order its function takes them.
QStringList allIndexedColumns()
{
    QStringList columns = indexedColumns();
    for (const auto &column : equalColumns())
        columns << column.first;
    return columns;
}

// The key of a company's index. Characters go through a keyed permutation
// of the 21-bit code points (distinct characters always get distinct codes,
// so a word of one gram needs no check of its listings); whole values
// through a keyed permutation of 64-bit numbers (a Feistel network). bits
// below the full width cut the codes short, for tests of shared codes.
struct Key
{
    quint64 rounds[6] = {};
    quint32 multipliers[3] = {};
    quint32 addends[3] = {};
    int bits = 64;
};

quint64 mix(quint64 z)
{
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

Key keyOf(const QByteArray &secret, int bits)
{
    Key key;
    quint64 state = 0x243f6a8885a308d3ULL;
    for (const char byte : secret)
        state = mix(state ^ quint8(byte));
    for (quint64 &round : key.rounds) {
        state = mix(state);
        round = state;
    }
    for (int i = 0; i < 3; ++i) {
        state = mix(state);
        key.multipliers[i] = quint32(state) | 1u;   // odd: a permutation modulo 2^21
        key.addends[i] = quint32(state >> 32);
    }
    key.bits = qBound(1, bits, 64);
    return key;
}

const int kCharBits = 21;
const quint32 kCharMask = (1u << kCharBits) - 1;

// Each step (multiplying by an odd number, adding, folding the high bits
// into the low ones) is a permutation of the 21-bit numbers.
quint32 charCode(const Key &key, uint c)
{
    quint32 x = c & kCharMask;
    for (int i = 0; i < 3; ++i) {
        x = (x * key.multipliers[i] + key.addends[i]) & kCharMask;
        x ^= x >> 11;
    }
    return key.bits >= kCharBits ? x : x >> (kCharBits - key.bits);
}

quint64 valueCode(const Key &key, quint64 value)
{
    quint32 left = quint32(value >> 32);
    quint32 right = quint32(value);
    for (const quint64 round : key.rounds) {
        const quint32 next = left ^ quint32(mix(right ^ round));
        left = right;
        right = next;
    }
    const quint64 code = (quint64(left) << 32) | right;
    return key.bits >= 64 ? code : code >> (64 - key.bits);
}

bool isAscii(uint c) { return c < 0x80; }

// Whole values a keyword word is compared with: the stored (scrambled)
// texts, the texts kept as typed, and the numbers. Equal values of one kind
// share a term whatever their column: a word is looked up in every column
// of a kind at once.
enum class ValueKind : quint64 { Scrambled = 1, Typed = 2, Number = 3 };

quint64 valueOf(ValueKind kind, const QByteArray &bytes)
{
    quint64 hash = 0x452821e638d01377ULL;
    for (const char byte : bytes)
        hash = mix(hash ^ quint8(byte));
    return (quint64(kind) << 62) | (hash & ((1ULL << 62) - 1));
}

QByteArray numberBytes(double value)
{
    return QByteArray::number(value, 'g', 15);
}

const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz234567";

// A character's code as five letters of base32 in lower case, which the
// FTS5 "ascii" tokenizer takes as part of one token as it stands.
void appendChar(const Key &key, uint c, QByteArray &out)
{
    quint32 code = charCode(key, c);
    char letters[5];
    for (int i = 4; i >= 0; --i) {
        letters[i] = kAlphabet[code & 31];
        code >>= 5;
    }
    out.append(letters, 5);
}

// A value's term: "9" (no character's code starts with it, so no prefix
// look-up of characters meets a value) and thirteen letters.
void appendValue(const Key &key, quint64 value, QByteArray &out)
{
    quint64 code = valueCode(key, value);
    char term[14];
    term[0] = '9';
    for (int i = 13; i >= 1; --i) {
        term[i] = kAlphabet[code & 31];
        code >>= 5;
    }
    out.append(term, 14);
}

// Where a gram starts at position i of c: three characters when they are all
// ASCII, else two, and the last character alone. A text holds one gram per
// character; every gram's term begins with the codes of its characters, so
// a look-up of one or two characters is a prefix look-up.
int gramLength(const QVector<uint> &c, int i)
{
    const int n = c.size();
    if (i + 2 < n && isAscii(c[i]) && isAscii(c[i + 1]) && isAscii(c[i + 2]))
        return 3;
    return i + 1 < n ? 2 : 1;
}

// The grams of a text, each packed into one number (the characters, 21 bits
// each, ASCII ones of a three-gram 7 bits each) for sorting out repeats.
void addGrams(const QString &text, QVector<quint64> &grams)
{
    const QVector<uint> c = text.toUcs4();
    for (int i = 0; i < c.size(); ++i) {
        switch (gramLength(c, i)) {
        case 3:
            grams << ((3ULL << 62) | (quint64(c[i]) << 14) | (quint64(c[i + 1]) << 7) | c[i + 2]);
            break;
        case 2:
            grams << ((2ULL << 62) | (quint64(c[i] & kCharMask) << 21) | (c[i + 1] & kCharMask));
            break;
        default:
            grams << ((1ULL << 62) | (c[i] & kCharMask));
            break;
        }
    }
}

void appendGram(const Key &key, quint64 gram, QByteArray &out)
{
    switch (gram >> 62) {
    case 3:
        appendChar(key, uint(gram >> 14) & 0x7f, out);
        appendChar(key, uint(gram >> 7) & 0x7f, out);
        appendChar(key, uint(gram) & 0x7f, out);
        break;
    case 2:
        appendChar(key, uint(gram >> 21) & kCharMask, out);
        appendChar(key, uint(gram) & kCharMask, out);
        break;
    case 1:
        appendChar(key, uint(gram) & kCharMask, out);
        break;
    }
}

// The look-up of the texts that hold word: one term or prefix for a word of
// one character, of two, or of three ASCII ones (exact: holding it is
// holding the word), else every gram inside the word (then each candidate
// is checked).
QByteArray wordMatch(const Key &key, const QString &word, bool *exact)
{
    const QVector<uint> c = word.toUcs4();
    const int n = c.size();
    QByteArray match;
    *exact = key.bits >= kCharBits && (n <= 2 || (n == 3 && gramLength(c, 0) == 3));
    for (int i = 0; i == 0 || i + 1 < n; ++i) {
        if (!match.isEmpty())
            match.append(" AND ");
        const int length = qMin(gramLength(c, i), n - i);
        for (int j = 0; j < length; ++j)
            appendChar(key, c[i + j], match);
        // In a text, the same characters may begin a longer gram.
        if (length < 3 && !(length == 2 && !(isAscii(c[i]) && isAscii(c[i + 1]))))
            match.append('*');
        if (n == 1 || *exact)
            break;
    }
    return match;
}

// One stored value of a column the index reads, as SQLite gives it back.
struct StoredValue
{
    bool null = true;
    QByteArray text;     // UTF-8, as sqlite3_value_text gives it
    double number = 0;   // as sqlite3_value_double gives it
};

using StoredValues = QVector<StoredValue>;   // in allIndexedColumns() order

StoredValue storedOf(sqlite3_value *value)
{
    StoredValue stored;
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return stored;
    stored.null = false;
    stored.number = sqlite3_value_double(value);
    const unsigned char *text = sqlite3_value_text(value);
    if (text)
        stored.text = QByteArray(reinterpret_cast<const char *>(text), sqlite3_value_bytes(value));
    return stored;
}

// Columns first .. first + count - 1 of the statement's current row.
StoredValues storedOf(sqlite3_stmt *statement, int first)
{
    StoredValues values(allIndexedColumns().size());
    for (int i = 0; i < values.size(); ++i)
        values[i] = storedOf(sqlite3_column_value(statement, first + i));
    return values;
}

QString plainOf(const QByteArray &stored)
{
    return getMingWen(QString::fromUtf8(stored));
}

// The plain texts of the stored name, contacts, facility, traffic and tag
// values (the first five of values).
QStringList plainTexts(const StoredValue *values)
{
    QStringList texts;
    texts << plainOf(values[0].text);
    const QJsonArray contacts = QJsonDocument::fromJson(values[1].text).array();
    for (const QJsonValue &contact : contacts) {
        const QJsonObject object = contact.toObject();
        texts << getMingWen(object.value(QStringLiteral("name")).toVariant().toString())
              << getMingWen(object.value(QStringLiteral("phone")).toVariant().toString());
    }
    for (int i = 2; i < 5; ++i) {
        const QStringList parts = QString::fromUtf8(values[i].text).split(QLatin1String(kListSeparator), Qt::SkipEmptyParts);
        for (const QString &part : parts)
            texts << getMingWen(part);
    }
    return texts;
}

// The index's terms of one listing, separated by blanks.
QByteArray termsOf(const Key &key, const StoredValues &values)
{
    QVector<quint64> grams;
    grams.reserve(160);
    for (const QString &text : plainTexts(values.constData()))
        addGrams(text, grams);
    QVector<quint64> wholes;
    for (int i = 0; i < equalColumns().size(); ++i) {
        const StoredValue &value = values.at(5 + i);
        if (value.null)
            continue;
        switch (equalColumns().at(i).second) {
        case Compared::Integer:
        case Compared::Decimal:
            wholes << valueOf(ValueKind::Number, numberBytes(value.number));
            break;
        case Compared::Typed:
            // A keyword word never holds a blank (the keyword is split at
            // them), so it never equals a value that does: the times.
            if (!value.text.isEmpty() && !value.text.contains(' '))
                wholes << valueOf(ValueKind::Typed, value.text);
            break;
        case Compared::Scrambled:
            if (!value.text.isEmpty())
                wholes << valueOf(ValueKind::Scrambled, value.text);
            break;
        }
    }
    std::sort(grams.begin(), grams.end());
    grams.erase(std::unique(grams.begin(), grams.end()), grams.end());
    std::sort(wholes.begin(), wholes.end());
    wholes.erase(std::unique(wholes.begin(), wholes.end()), wholes.end());
    QByteArray out;
    out.reserve(grams.size() * 12 + wholes.size() * 15);
    for (const quint64 gram : grams) {
        if (!out.isEmpty())
            out.append(' ');
        appendGram(key, gram, out);
    }
    for (const quint64 whole : wholes) {
        if (!out.isEmpty())
            out.append(' ');
        appendValue(key, whole, out);
    }
    return out;
}

// domora_house_words(key, bits, then every indexed column): the index's
// terms of one listing. Not used by the store's triggers (a build without
// it must still write listings): for checks of the index against a rebuild.
void wordsFunction(sqlite3_context *context, int count, sqlite3_value **values)
{
    const Key key = keyOf(QByteArray(static_cast<const char *>(sqlite3_value_blob(values[0])), sqlite3_value_bytes(values[0])),
                          sqlite3_value_int(values[1]));
    StoredValues stored(count - 2);
    for (int i = 0; i < stored.size(); ++i)
        stored[i] = storedOf(values[2 + i]);
    const QByteArray out = termsOf(key, stored);
    sqlite3_result_text(context, out.constData(), out.size(), SQLITE_TRANSIENT);
}

// domora_house_has(word, name, contacts, peitao, traffic, tags): whether a
// plain text of the listing holds word.
void hasFunction(sqlite3_context *context, int, sqlite3_value **values)
{
    const unsigned char *typed = sqlite3_value_text(values[0]);
    const QString word = typed ? QString::fromUtf8(reinterpret_cast<const char *>(typed), sqlite3_value_bytes(values[0])) : QString();
    StoredValues stored(5);
    for (int i = 0; i < 5; ++i)
        stored[i] = storedOf(values[1 + i]);
    bool found = false;
    for (const QString &text : plainTexts(stored.constData())) {
        if (text.contains(word)) {
            found = true;
            break;
        }
    }
    sqlite3_result_int(context, found ? 1 : 0);
}

int registerFunctions(sqlite3 *db, const char **, const sqlite3_api_routines *)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(db, "domora_house_words", 7 + equalColumns().size(), flags, nullptr, &wordsFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "domora_house_has", 6, flags, nullptr, &hasFunction, nullptr, nullptr, nullptr);
    return SQLITE_OK;
}

// Raised whenever the terms of a listing change; an index of another
// version is built anew.
const int kVersion = 5;

QString termsOf(const QString &row)
{
    QStringList arguments;
    for (const QString &column : allIndexedColumns())
        arguments << row + QLatin1Char('.') + column;
    return QStringLiteral("domora_house_words(k.key, k.bits, %1)").arg(arguments.join(QStringLiteral(", ")));
}

QStringList prefixed(const QString &prefix, const QStringList &columns)
{
    QStringList names;
    for (const QString &column : columns)
        names << prefix + column;
    return names;
}

// The triggers only note, in plain SQL, which listings changed and what a
// changed or deleted listing held when it was indexed; the store turns the
// notes into index terms in the same transaction (drain()). A build of the
// program without the index's functions, writing into the same file, leaves
// notes the next opening by this one takes in.
//
// Rules that keep a note true (a listing without one is indexed as it is
// stored): the first note of a listing since the last drain stays
// ("or ignore"); a listing inserted or given a new id was not indexed
// (indexed = 0); a listing updated or deleted without a note was indexed as
// its old row reads (indexed = 1 with that row).
QStringList triggerStatements()
{
    const QStringList columns = allIndexedColumns();
    const QString noteOld = QStringLiteral("insert or ignore into house_words_queue(id, indexed, %1) select old.id, 1, %2"
                                           " where typeof(old.id) = 'integer';")
                                .arg(columns.join(QStringLiteral(", ")), prefixed(QStringLiteral("old."), columns).join(QStringLiteral(", ")));
    const QString noteNew = QStringLiteral("insert or ignore into house_words_queue(id, indexed) select new.id, 0"
                                           " where typeof(new.id) = 'integer';");
    QStringList changed;
    const QStringList watched = QStringList{QStringLiteral("id")} + columns;
    for (const QString &column : watched)
        changed << QStringLiteral("old.%1 is not new.%1").arg(column);
    return {
        QStringLiteral("create trigger house_words_insert after insert on house begin %1 end").arg(noteNew),
        QStringLiteral("create trigger house_words_delete after delete on house begin %1 end").arg(noteOld),
        QStringLiteral("create trigger house_words_update after update of %1 on house when %2 begin %3 %4 end")
            .arg(watched.join(QStringLiteral(", ")), changed.join(QStringLiteral(" or ")), noteOld, noteNew),
    };
}

bool exec(QSqlDatabase &db, const QString &statement, const QVariantList &values = QVariantList())
{
    QSqlQuery query(db);
    if (!query.prepare(statement))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

// Whether the index of this version is in place.
bool hasTriggers(QSqlDatabase db)
{
    QList<QVariantList> rows;
    return HouseQuery::selectRows(db,
                                  QStringLiteral("select count(*), (select version from house_words_key) from sqlite_master"
                                                 " where type = 'trigger' and name in ('house_words_insert',"
                                                 " 'house_words_delete', 'house_words_update')"),
                                  {}, &rows)
           && !rows.isEmpty() && rows.first().value(0).toInt() == 3 && rows.first().value(1).toInt() == kVersion;
}

// Whether notes wait for the index (written by a build without it, or left
// by a drain that failed).
bool hasNotes(QSqlDatabase db)
{
    QList<QVariantList> rows;
    return HouseQuery::selectRows(db, QStringLiteral("select exists(select 1 from house_words_queue)"), {}, &rows)
           && !rows.isEmpty() && rows.first().value(0).toBool();
}

// Whether the listing table has every column the index reads.
bool hasIndexedColumns(QSqlDatabase db)
{
    QList<QVariantList> rows;
    if (!HouseQuery::selectRows(db, QStringLiteral("select name from pragma_table_info('house')"), {}, &rows))
        return false;
    QStringList names;
    for (const QVariantList &row : rows)
        names << row.value(0).toString();
    for (const QString &column : QStringList{QStringLiteral("id")} + allIndexedColumns()) {
        if (!names.contains(column))
            return false;
    }
    return true;
}

// A statement on a raw handle, finalised when it goes.
class Statement
{
public:
    Statement(sqlite3 *db, const QString &sql)
    {
        const QByteArray text = sql.toUtf8();
        if (db && sqlite3_prepare_v2(db, text.constData(), text.size(), &m_statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_statement);
            m_statement = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    sqlite3_stmt *get() const { return m_statement; }
    bool isValid() const { return m_statement; }

private:
    sqlite3_stmt *m_statement = nullptr;
};

// Writes a listing's terms into the index (or takes them out).
class TermWriter
{
public:
    explicit TermWriter(sqlite3 *db)
        : m_insert(db, QStringLiteral("insert into house_words(rowid, words) values(?, ?)")),
          m_delete(db, QStringLiteral("insert into house_words(house_words, rowid, words) values('delete', ?, ?)"))
    {
    }
    bool isValid() const { return m_insert.isValid() && m_delete.isValid(); }
    bool insert(qint64 id, const QByteArray &terms) { return step(m_insert.get(), id, terms); }
    bool remove(qint64 id, const QByteArray &terms) { return step(m_delete.get(), id, terms); }

private:
    static bool step(sqlite3_stmt *statement, qint64 id, const QByteArray &terms)
    {
        sqlite3_bind_int64(statement, 1, id);
        sqlite3_bind_text(statement, 2, terms.constData(), terms.size(), SQLITE_STATIC);
        const int result = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return result == SQLITE_DONE;
    }

    Statement m_insert;
    Statement m_delete;
};

bool readKey(QSqlDatabase db, Key *key)
{
    QList<QVariantList> rows;
    if (!hasTriggers(db) || !HouseQuery::selectRows(db, QStringLiteral("select key, bits from house_words_key"), {}, &rows)
        || rows.size() != 1)
        return false;
    *key = keyOf(rows.first().value(0).toByteArray(), rows.first().value(1).toInt());
    return true;
}

// Turns the notes into index terms, inside the caller's transaction (or one
// of its own), as one savepoint: on any failure the index and the notes stay
// as they were, and a later drain tries again. known gives the new terms of
// listings whose stored values the caller has coded already.
bool drainNotes(QSqlDatabase db, const QHash<qint64, QByteArray> &known)
{
    sqlite3 *handle = sqliteHandle(db);
    Key key;
    if (!handle || !readKey(db, &key))
        return false;
    const QStringList columns = allIndexedColumns();
    Statement notes(handle, QStringLiteral("select q.id, q.indexed, h.id is not null, %1 from house_words_queue q"
                                           " left join house h on h.id = q.id order by q.id")
                                .arg(prefixed(QStringLiteral("q."), columns).join(QStringLiteral(", "))));
    Statement current(handle, QStringLiteral("select %1 from house where id = ?").arg(columns.join(QStringLiteral(", "))));
    if (!notes.isValid() || !current.isValid())
        return false;
    if (sqlite3_step(notes.get()) == SQLITE_DONE) {
        sqlite3_reset(notes.get());
        return true;
    }
    sqlite3_reset(notes.get());
    if (sqlite3_exec(handle, "savepoint house_words_drain", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    TermWriter writer(handle);
    bool ok = writer.isValid();
    int result = SQLITE_ROW;
    while (ok && (result = sqlite3_step(notes.get())) == SQLITE_ROW) {
        const qint64 id = sqlite3_column_int64(notes.get(), 0);
        const bool indexed = sqlite3_column_int(notes.get(), 1) != 0;
        const bool stored = sqlite3_column_int(notes.get(), 2) != 0;
        const QByteArray old = indexed ? termsOf(key, storedOf(notes.get(), 3)) : QByteArray();
        QByteArray now;
        if (stored) {
            const auto given = known.constFind(id);
            if (given != known.constEnd()) {
                now = given.value();
            } else {
                sqlite3_bind_int64(current.get(), 1, id);
                if (sqlite3_step(current.get()) == SQLITE_ROW)
                    now = termsOf(key, storedOf(current.get(), 0));
                else
                    ok = false;
                sqlite3_reset(current.get());
            }
        }
        if (!ok || (indexed && stored && old == now))
            continue;
        if (indexed)
            ok = writer.remove(id, old);
        if (ok && stored)
            ok = writer.insert(id, now);
    }
    sqlite3_reset(notes.get());
    ok = ok && result == SQLITE_DONE
         && sqlite3_exec(handle, "delete from house_words_queue", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        sqlite3_exec(handle, "rollback to house_words_drain", nullptr, nullptr, nullptr);
    sqlite3_exec(handle, "release house_words_drain", nullptr, nullptr, nullptr);
    return ok;
}

// Fills the empty index from every stored listing.
bool fillIndex(QSqlDatabase db, const Key &key)
{
    sqlite3 *handle = sqliteHandle(db);
    Statement rows(handle, QStringLiteral("select id, %1 from house where typeof(id) = 'integer'")
                               .arg(allIndexedColumns().join(QStringLiteral(", "))));
    TermWriter writer(handle);
    if (!rows.isValid() || !writer.isValid())
        return false;
    int result;
    while ((result = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (!writer.insert(sqlite3_column_int64(rows.get(), 0), termsOf(key, storedOf(rows.get(), 1))))
            return false;
    }
    return result == SQLITE_DONE;
}

// Drops what there is of the index and makes it anew with key and bits.
bool build(QSqlDatabase db, const QByteArray &secret, int bits)
{
    if (!db.transaction())
        return false;
    const QStringList columns = allIndexedColumns();
    bool ok = true;
    for (const QString &statement :
         {QStringLiteral("drop trigger if exists house_words_insert"), QStringLiteral("drop trigger if exists house_words_delete"),
          QStringLiteral("drop trigger if exists house_words_update"), QStringLiteral("drop table if exists house_words"),
          QStringLiteral("drop table if exists house_words_key"), QStringLiteral("drop table if exists house_words_queue"),
          QStringLiteral("create table house_words_key(key blob not null, bits integer not null, version integer not null)"),
          // The notes hold stored (scrambled) values only, as the listing
          // table itself.
          QStringLiteral("create table house_words_queue(id integer primary key, indexed integer not null, %1)")
              .arg(columns.join(QStringLiteral(", "))),
          // Contentless: only the term lists are kept, no text; no positions
          // or sizes either, the index only tells which listings hold a term.
          QStringLiteral("create virtual table house_words using fts5(words, content='', detail=none, columnsize=0,"
                         " tokenize='ascii')")})
        ok = ok && exec(db, statement);
    // FTS5 keeps the terms of a transaction in memory and writes them out as
    // a segment when they pass this size; merging the segments afterwards is
    // most of the cost of a large write (a first synchronisation, this
    // build). The default of 1 MB makes a hundred segments per 100,000
    // listings, 32 MB a few.
    ok = ok && exec(db, QStringLiteral("insert into house_words(house_words, rank) values('hashsize', 33554432)"));
    ok = ok && exec(db, QStringLiteral("insert into house_words_key(key, bits, version) values(?, ?, ?)"), {secret, bits, kVersion});
    ok = ok && fillIndex(db, keyOf(secret, bits));
    for (const QString &statement : triggerStatements())
        ok = ok && exec(db, statement);
    if (ok && db.commit()) {
        // The build wrote the whole index into the log; readers look every
        // page up in it until it is copied back. Passive: a reader keeps
        // its pages, and nobody waits.
        exec(db, QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
        return true;
    }
    db.rollback();
    return false;
}

QByteArray newSecret()
{
    QByteArray secret(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(secret.data()), secret.size() / 4);
    return secret;
}

} // namespace

namespace HouseWordIndex {

void installFunctions()
{
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&registerFunctions));
    });
}

namespace {
// From the start of the process: a connection opened before the store's
// first one (by a tool or a test, straight through SQLite) reads with them too.
const bool g_installed = (installFunctions(), true);
} // namespace

bool isInPlace(QSqlDatabase db)
{
    return hasTriggers(db) && !hasNotes(db);
}

QString termsExpression(const QString &row)
{
    return termsOf(row);
}

QStringList triggerNames()
{
    return {QStringLiteral("house_words_insert"), QStringLiteral("house_words_delete"), QStringLiteral("house_words_update")};
}

bool ensure(QSqlDatabase db)
{
    if (!db.isValid() || !db.isOpen())
        return false;
    if (hasTriggers(db))
        return drain(db);
    if (!hasIndexedColumns(db))
        return false;
    return build(db, newSecret(), 64);
}

bool drain(QSqlDatabase db, const QHash<qint64, QByteArray> &known)
{
    return db.isValid() && db.isOpen() && drainNotes(db, known);
}

struct CoderData
{
    Key key;
    QVector<int> positions;   // of allIndexedColumns() in the rows
    QVector<bool> numeric;    // whether SQLite stores the column as a number
};

RowCoder::RowCoder(QSqlDatabase db, const QStringList &columns)
{
    Key key;
    if (!db.isValid() || !db.isOpen() || !readKey(db, &key))
        return;
    auto data = std::make_shared<CoderData>();
    data->key = key;
    const QStringList indexed = allIndexedColumns();
    for (int i = 0; i < indexed.size(); ++i) {
        const int position = columns.indexOf(indexed.at(i));
        if (position < 0)
            return;
        data->positions << position;
        const bool number = i >= 5 && (equalColumns().at(i - 5).second == Compared::Integer
                                       || equalColumns().at(i - 5).second == Compared::Decimal);
        data->numeric << number;
    }
    m_data = data;
}

bool RowCoder::termsOf(const PreparedRow &row, QByteArray *terms) const
{
    if (!m_data)
        return false;
    StoredValues values(m_data->positions.size());
    for (int i = 0; i < values.size(); ++i) {
        const int position = m_data->positions.at(i);
        if (position >= row.values.size())
            return false;
        const BoundValue &bound = row.values.at(position);
        StoredValue &value = values[i];
        if (bound.kind == BoundValue::Null)
            continue;
        value.null = false;
        // Only forms SQLite keeps as they are bound: text in a text column,
        // a number in a number column.
        if (m_data->numeric.at(i)) {
            if (bound.kind == BoundValue::Integer)
                value.number = double(bound.integer);
            else if (bound.kind == BoundValue::Real)
                value.number = bound.real;
            else
                return false;
        } else if (bound.kind == BoundValue::Text) {
            value.text = bound.text;
        } else {
            return false;
        }
    }
    *terms = ::termsOf(m_data->key, values);
    return true;
}

bool inTransaction(QSqlDatabase db, const std::function<bool()> &write)
{
    if (!db.isValid() || !db.transaction())
        return false;
    if (write()) {
        drain(db);
        if (db.commit())
            return true;
    }
    db.rollback();
    return false;
}

bool rebuild(QSqlDatabase db, int bits)
{
    return db.isValid() && db.isOpen() && hasIndexedColumns(db) && build(db, newSecret(), qBound(1, bits, 64));
}

namespace {

// Listings whose notes the index has not taken in yet: candidates whatever
// the index says, and checked.
const QString kNoted = QStringLiteral(" union all select id from house_words_queue");

} // namespace

SqlCondition candidatesFor(QSqlDatabase db, const QString &word, const SqlCondition &estates, const SqlCondition &tests)
{
    Key key;
    if (word.isEmpty() || !readKey(db, &key))
        return tests;
    bool exact = false;
    QByteArray match = QByteArrayLiteral("(") + wordMatch(key, word, &exact) + QByteArrayLiteral(")");
    QVector<quint64> values{valueOf(ValueKind::Scrambled, getMiWen(word).toUtf8()), valueOf(ValueKind::Typed, word.toUtf8()),
                            valueOf(ValueKind::Number, numberBytes(double(HouseQuery::integerOf(word)))),
                            // As the test's decimal text reads back.
                            valueOf(ValueKind::Number,
                                    numberBytes(HouseQuery::decimalText(HouseQuery::decimalOf(word)).toDouble()))};
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    for (const quint64 value : values) {
        match.append(" OR ");
        appendValue(key, value, match);
    }
    SqlCondition candidates(QStringLiteral("id in (select rowid from house_words where house_words match ?"
                                           " union all select id from house where %1 union all select %2%3)")
                                .arg(estates.text)
                                .arg(HouseQuery::integerOf(word))
                                .arg(kNoted),
                            QVariantList{QString::fromLatin1(match)} + estates.values);
    return candidates.append(tests).bracketed();
}

SqlCondition containsWord(QSqlDatabase db, const QString &word, const QStringList &columns)
{
    // The check reads the chosen columns only; the index covers all five, so
    // its candidates hold those of any one column.
    QStringList arguments;
    for (const QString &column : indexedColumns())
        arguments << (columns.isEmpty() || columns.contains(column) ? column : QStringLiteral("null"));
    const SqlCondition check(QStringLiteral("domora_house_has(?, %1)").arg(arguments.join(QStringLiteral(", "))), {word});
    Key key;
    if (word.isEmpty() || !readKey(db, &key))
        return check;
    bool exact = false;
    const QByteArray match = wordMatch(key, word, &exact);
    const SqlCondition indexed(QStringLiteral("id in (select rowid from house_words where house_words match ?)"),
                               {QString::fromLatin1(match)});
    if (exact && arguments == indexedColumns() && !hasNotes(db))
        return indexed;
    SqlCondition candidates(QStringLiteral("id in (select rowid from house_words where house_words match ?%1)").arg(kNoted),
                            {QString::fromLatin1(match)});
    return candidates.append(check).bracketed();
}

} // namespace HouseWordIndex
