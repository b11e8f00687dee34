#include "HouseWordIndex.h"

#include "HouseQuerySupport.h"
#include "core/Scrambler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSqlQuery>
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

QString textOf(sqlite3_value *value)
{
    const unsigned char *text = sqlite3_value_text(value);
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text), sqlite3_value_bytes(value)) : QString();
}

// The plain texts of the stored name, contacts, facility, traffic and tag
// values (in indexedColumns() order).
QStringList plainTexts(sqlite3_value **values)
{
    QStringList texts;
    texts << getMingWen(textOf(values[0]));
    const QJsonArray contacts = QJsonDocument::fromJson(textOf(values[1]).toUtf8()).array();
    for (const QJsonValue &contact : contacts) {
        const QJsonObject object = contact.toObject();
        texts << getMingWen(object.value(QStringLiteral("name")).toVariant().toString())
              << getMingWen(object.value(QStringLiteral("phone")).toVariant().toString());
    }
    for (int i = 2; i < 5; ++i) {
        const QStringList elements = textOf(values[i]).split(QLatin1String(kListSeparator), Qt::SkipEmptyParts);
        for (const QString &element : elements)
            texts << getMingWen(element);
    }
    return texts;
}

// domora_house_words(key, bits, name, contacts, peitao, traffic, tags, then
// the equal columns): the index's terms of one listing, separated by blanks.
void wordsFunction(sqlite3_context *context, int, sqlite3_value **values)
{
    const Key key = keyOf(QByteArray(static_cast<const char *>(sqlite3_value_blob(values[0])), sqlite3_value_bytes(values[0])),
                          sqlite3_value_int(values[1]));
    QVector<quint64> grams;
    for (const QString &text : plainTexts(values + 2))
        addGrams(text, grams);
    for (int i = 0; i < equalColumns().size(); ++i) {
        sqlite3_value *value = values[7 + i];
        if (sqlite3_value_type(value) == SQLITE_NULL)
            continue;
        const Compared compared = equalColumns().at(i).second;
        if (compared == Compared::Integer || compared == Compared::Decimal) {
            grams << valueGram(i, numberBytes(sqlite3_value_double(value)));
        } else if (sqlite3_value_bytes(value) > 0) {
            grams << valueGram(i, QByteArray(reinterpret_cast<const char *>(sqlite3_value_text(value)),
                                             sqlite3_value_bytes(value)));
        }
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
    sqlite3_result_text(context, out.constData(), out.size(), SQLITE_TRANSIENT);
}

// domora_house_has(word, name, contacts, peitao, traffic, tags): whether a
// plain text of the listing holds word.
void hasFunction(sqlite3_context *context, int, sqlite3_value **values)
{
    const QString word = textOf(values[0]);
    bool found = false;
    for (const QString &text : plainTexts(values + 1)) {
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

const QString kTable = QStringLiteral("house_words");
// Raised whenever the terms of a listing change; an index of another
// version is built anew.
const int kVersion = 3;
const QString kKeyTable = QStringLiteral("house_words_key");

QString termsOf(const QString &row)
{
    QStringList arguments;
    for (const QString &column : allIndexedColumns())
        arguments << row + QLatin1Char('.') + column;
    return QStringLiteral("domora_house_words(k.key, k.bits, %1)").arg(arguments.join(QStringLiteral(", ")));
}

QStringList triggerStatements()
{
    const QString insertNew = QStringLiteral("insert into house_words(rowid, words) select new.id, %1 from house_words_key k"
                                             " where typeof(new.id) = 'integer';")
                                  .arg(termsOf(QStringLiteral("new")));
    const QString deleteOld = QStringLiteral("insert into house_words(house_words, rowid, words) select 'delete', old.id, %1"
                                             " from house_words_key k where typeof(old.id) = 'integer';")
                                  .arg(termsOf(QStringLiteral("old")));
    QStringList changed;
    const QStringList columns = QStringList{QStringLiteral("id")} + allIndexedColumns();
    for (const QString &column : columns)
        changed << QStringLiteral("old.%1 is not new.%1").arg(column);
    return {
        QStringLiteral("create trigger house_words_insert after insert on house begin %1 end").arg(insertNew),
        QStringLiteral("create trigger house_words_delete after delete on house begin %1 end").arg(deleteOld),
        QStringLiteral("create trigger house_words_update after update of %1 on house when %2 begin %3 %4 end")
            .arg(columns.join(QStringLiteral(", ")), changed.join(QStringLiteral(" or ")), deleteOld, insertNew),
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

// Drops what there is of the index and makes it anew with key and bits.
bool build(QSqlDatabase db, const QByteArray &secret, int bits)
{
    if (!db.transaction())
        return false;
    bool ok = true;
    for (const QString &statement :
         {QStringLiteral("drop trigger if exists house_words_insert"), QStringLiteral("drop trigger if exists house_words_delete"),
          QStringLiteral("drop trigger if exists house_words_update"), QStringLiteral("drop table if exists house_words"),
          QStringLiteral("drop table if exists house_words_key"),
          QStringLiteral("create table house_words_key(key blob not null, bits integer not null, version integer not null)"),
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
    ok = ok
         && exec(db, QStringLiteral("insert into house_words(rowid, words) select h.id, %1 from house h, house_words_key k"
                                    " where typeof(h.id) = 'integer'")
                         .arg(termsOf(QStringLiteral("h"))));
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
// first one (by a tool or a test, straight through SQLite) writes listings
// too.
const bool g_installed = (installFunctions(), true);
} // namespace

bool isInPlace(QSqlDatabase db)
{
    return hasTriggers(db);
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
        return true;
    if (!hasIndexedColumns(db))
        return false;
    return build(db, newSecret(), 64);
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

bool readKey(QSqlDatabase db, Key *key)
{
    QList<QVariantList> rows;
    if (!hasTriggers(db) || !HouseQuery::selectRows(db, QStringLiteral("select key, bits from house_words_key"), {}, &rows)
        || rows.size() != 1)
        return false;
    *key = keyOf(rows.first().value(0).toByteArray(), rows.first().value(1).toInt());
    return true;
}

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
                                           " union all select id from house where %1 union all select %2)")
                                .arg(estates.text)
                                .arg(HouseQuery::integerOf(word)),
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
    SqlCondition candidates(QStringLiteral("id in (select rowid from house_words where house_words match ?)"),
                            {QString::fromLatin1(match)});
    if (exact && key.bits >= 64 && arguments == indexedColumns())
        return candidates;
    return candidates.append(check).bracketed();
}

} // namespace HouseWordIndex
