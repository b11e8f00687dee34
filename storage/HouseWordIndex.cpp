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

// A keyed permutation of 64-bit numbers (a Feistel network): distinct grams
// always get distinct codes, so a word of one gram needs no check of its
// listings while the codes keep all 64 bits.
struct Key
{
    quint64 rounds[6] = {};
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
    key.bits = qBound(1, bits, 64);
    return key;
}

quint64 codeOf(const Key &key, quint64 gram)
{
    quint32 left = quint32(gram >> 32);
    quint32 right = quint32(gram);
    for (const quint64 round : key.rounds) {
        const quint32 next = left ^ quint32(mix(right ^ round));
        left = right;
        right = next;
    }
    const quint64 code = (quint64(left) << 32) | right;
    return key.bits >= 64 ? code : code >> (64 - key.bits);
}

quint64 unigram(uint c) { return (1ULL << 62) | c; }
quint64 bigram(uint a, uint b) { return (2ULL << 62) | (quint64(a) << 21) | b; }
quint64 trigram(uint a, uint b, uint c) { return (3ULL << 62) | (quint64(a) << 14) | (quint64(b) << 7) | c; }
bool isAscii(uint c) { return c < 0x80; }

// A whole value of equal column `column`: its bytes, or for the number
// columns the number in a form that equal numbers share.
quint64 valueGram(int column, const QByteArray &bytes)
{
    quint64 hash = 0x452821e638d01377ULL;
    for (const char byte : bytes)
        hash = mix(hash ^ quint8(byte));
    return (quint64(column + 1) << 56) | (hash & ((1ULL << 56) - 1));
}

QByteArray numberBytes(double value)
{
    return QByteArray::number(value, 'g', 15);
}

void addGrams(const QString &text, QVector<quint64> &grams)
{
    const QVector<uint> c = text.toUcs4();
    const int n = c.size();
    for (int i = 0; i < n; ++i) {
        grams << unigram(c[i]);
        if (i + 1 < n)
            grams << bigram(c[i], c[i + 1]);
        if (i + 2 < n && isAscii(c[i]) && isAscii(c[i + 1]) && isAscii(c[i + 2]))
            grams << trigram(c[i], c[i + 1], c[i + 2]);
    }
}

// The grams every text that holds word holds too; exact when holding them
// is the same as holding the word.
QVector<quint64> wordGrams(const QString &word, bool *exact)
{
    const QVector<uint> c = word.toUcs4();
    const int n = c.size();
    QVector<quint64> grams;
    *exact = true;
    if (n == 1) {
        grams << unigram(c[0]);
    } else if (n == 2) {
        grams << bigram(c[0], c[1]);
    } else if (n == 3 && isAscii(c[0]) && isAscii(c[1]) && isAscii(c[2])) {
        grams << trigram(c[0], c[1], c[2]);
    } else {
        *exact = false;
        for (int i = 0; i + 1 < n; ++i) {
            if (i + 2 < n && isAscii(c[i]) && isAscii(c[i + 1]) && isAscii(c[i + 2]))
                grams << trigram(c[i], c[i + 1], c[i + 2]);
            else
                grams << bigram(c[i], c[i + 1]);
        }
    }
    return grams;
}

// A code as a term of the index: base32 in lower case, which the FTS5
// "ascii" tokenizer takes as one token as it stands.
void appendTerm(quint64 code, QByteArray &out)
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz234567";
    char term[13];
    for (int i = 12; i >= 0; --i) {
        term[i] = alphabet[code & 31];
        code >>= 5;
    }
    out.append(term, 13);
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

// The index's terms of one listing, separated by blanks, sorted.
QByteArray termsOf(const Key &key, const StoredValues &values)
{
    QVector<quint64> grams;
    for (const QString &text : plainTexts(values.constData()))
        addGrams(text, grams);
    for (int i = 0; i < equalColumns().size(); ++i) {
        const StoredValue &value = values.at(5 + i);
        if (value.null)
            continue;
        const Compared compared = equalColumns().at(i).second;
        if (compared == Compared::Integer || compared == Compared::Decimal)
            grams << valueGram(i, numberBytes(value.number));
        else if (!value.text.isEmpty())
            grams << valueGram(i, value.text);
    }
    std::sort(grams.begin(), grams.end());
    grams.erase(std::unique(grams.begin(), grams.end()), grams.end());
    QVector<quint64> codes;
    codes.reserve(grams.size());
    for (const quint64 gram : grams)
        codes << codeOf(key, gram);
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    QByteArray out;
    out.reserve(codes.size() * 14);
    for (const quint64 code : codes) {
        if (!out.isEmpty())
            out.append(' ');
        appendTerm(code, out);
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
const int kVersion = 4;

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
bool drainNotes(QSqlDatabase db, const QHash<qint64, QByteArray> &known = {})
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

bool drain(QSqlDatabase db)
{
    return db.isValid() && db.isOpen() && drainNotes(db);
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

void suspend(QSqlDatabase db)
{
    for (const QString &name : triggerNames())
        exec(db, QStringLiteral("drop trigger if exists %1").arg(name));
}

bool rebuild(QSqlDatabase db, int bits)
{
    return db.isValid() && db.isOpen() && hasIndexedColumns(db) && build(db, newSecret(), qBound(1, bits, 64));
}

namespace {

QByteArray containsMatch(const Key &key, const QString &word, bool *exact)
{
    QByteArray match;
    for (const quint64 gram : wordGrams(word, exact)) {
        if (!match.isEmpty())
            match.append(" AND ");
        appendTerm(codeOf(key, gram), match);
    }
    return match;
}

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
    QByteArray match = QByteArrayLiteral("(") + containsMatch(key, word, &exact) + QByteArrayLiteral(")");
    const QByteArray scrambled = getMiWen(word).toUtf8();
    for (int i = 0; i < equalColumns().size(); ++i) {
        QByteArray bytes;
        switch (equalColumns().at(i).second) {
        case Compared::Scrambled:
            bytes = scrambled;
            break;
        case Compared::Typed:
            bytes = word.toUtf8();
            break;
        case Compared::Integer:
            bytes = numberBytes(double(HouseQuery::integerOf(word)));
            break;
        case Compared::Decimal:
            // As the test's decimal text reads back.
            bytes = numberBytes(HouseQuery::decimalText(HouseQuery::decimalOf(word)).toDouble());
            break;
        }
        if (bytes.isEmpty())
            continue;
        match.append(" OR ");
        appendTerm(codeOf(key, valueGram(i, bytes)), match);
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
    const QByteArray match = containsMatch(key, word, &exact);
    const SqlCondition indexed(QStringLiteral("id in (select rowid from house_words where house_words match ?)"),
                               {QString::fromLatin1(match)});
    if (exact && key.bits >= 64 && arguments == indexedColumns() && !hasNotes(db))
        return indexed;
    SqlCondition candidates(QStringLiteral("id in (select rowid from house_words where house_words match ?%1)").arg(kNoted),
                            {QString::fromLatin1(match)});
    return candidates.append(check).bracketed();
}

} // namespace HouseWordIndex
