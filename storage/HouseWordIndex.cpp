#include "HouseWordIndex.h"

#include "core/JsonFields.h"
#include "HouseQuerySupport.h"
#include "BaseSqlObject.h"
#include "PreparedRows.h"
#include "core/Scrambler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QHash>
#include <QThread>
#include <QMutex>
#include <QVector>

#include <sqlite3.h>

#include <QFuture>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <cmath>
#include <memory>
#include <vector>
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
enum class ValueKind : char { Scrambled = 's', Typed = 't', Number = 'n' };

QByteArray valueOf(ValueKind kind, const QByteArray &bytes)
{
    return char(kind) + bytes;
}

// A number as SQLite compares it: whole numbers by their digits, others by
// the shortest text that reads back as the same double.
QByteArray integerBytes(qint64 value)
{
    return "i" + QByteArray::number(value);
}

QByteArray realBytes(double value)
{
    return "r" + QByteArray::number(value == 0 ? 0.0 : value, 'g', 17);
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
// look-up of characters meets a value), then thirteen letters for each
// eight bytes of the value's length and bytes, each block through the keyed
// permutation: distinct values always get distinct terms.
void appendValue(const Key &key, const QByteArray &value, QByteArray &out)
{
    QByteArray data(4, '\0');
    const quint32 length = quint32(value.size());
    for (int i = 0; i < 4; ++i)
        data[i] = char(length >> (24 - 8 * i));
    data += value;
    data.append((8 - data.size() % 8) % 8, '\0');
    out.append('9');
    for (int at = 0; at < data.size(); at += 8) {
        quint64 block = 0;
        for (int i = 0; i < 8; ++i)
            block = (block << 8) | quint8(data.at(at + i));
        quint64 code = valueCode(key, block);
        char letters[13];
        for (int i = 12; i >= 0; --i) {
            letters[i] = kAlphabet[code & 31];
            code >>= 5;
        }
        out.append(letters, 13);
    }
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
    int type = SQLITE_NULL;
    QByteArray text;     // UTF-8, as sqlite3_value_text gives it
    double number = 0;   // as sqlite3_value_double gives it
    qint64 integer = 0;  // as sqlite3_value_int64 gives it
};

using StoredValues = QVector<StoredValue>;   // in allIndexedColumns() order

StoredValue storedOf(sqlite3_value *value)
{
    StoredValue stored;
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return stored;
    stored.null = false;
    stored.type = sqlite3_value_type(value);
    stored.number = sqlite3_value_double(value);
    stored.integer = sqlite3_value_int64(value);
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
        texts << getMingWen(jsonfields::text(object.value(QStringLiteral("name"))))
              << getMingWen(jsonfields::text(object.value(QStringLiteral("phone"))));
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
    QByteArrayList wholes;
    for (int i = 0; i < equalColumns().size(); ++i) {
        const StoredValue &value = values.at(5 + i);
        if (value.null)
            continue;
        switch (equalColumns().at(i).second) {
        case Compared::Integer:
        case Compared::Decimal:
            // Text in a number column never equals a number.
            if (value.type == SQLITE_INTEGER)
                wholes << valueOf(ValueKind::Number, integerBytes(value.integer));
            else if (value.type == SQLITE_FLOAT)
                wholes << valueOf(ValueKind::Number, realBytes(value.number));
            break;
        case Compared::Typed:
            // A keyword word never holds a blank (the keyword is split at
            // them), so it never equals a value that does: the times.
            if (value.type == SQLITE_TEXT && !value.text.isEmpty() && !value.text.contains(' '))
                wholes << valueOf(ValueKind::Typed, value.text);
            break;
        case Compared::Scrambled:
            // Only text equals the bound text of the test.
            if (value.type == SQLITE_TEXT && !value.text.isEmpty())
                wholes << valueOf(ValueKind::Scrambled, value.text);
            break;
        }
    }
    std::sort(grams.begin(), grams.end());
    grams.erase(std::unique(grams.begin(), grams.end()), grams.end());
    std::sort(wholes.begin(), wholes.end());
    wholes.erase(std::unique(wholes.begin(), wholes.end()), wholes.end());
    QByteArray out;
    out.reserve(grams.size() * 12 + wholes.size() * 40);
    for (const quint64 gram : grams) {
        if (!out.isEmpty())
            out.append(' ');
        appendGram(key, gram, out);
    }
    for (const QByteArray &whole : qAsConst(wholes)) {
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

// A set of listing ids, read once per run of a statement.
struct RowSet
{
    qint64 base = 0;
    std::vector<quint64> bits;    // dense ids: one bit each from base
    std::vector<qint64> sorted;   // otherwise

    bool contains(qint64 id) const
    {
        if (!bits.empty()) {
            const quint64 at = quint64(id - base);
            return id >= base && at / 64 < bits.size() && (bits[at / 64] >> (at % 64)) & 1;
        }
        return std::binary_search(sorted.begin(), sorted.end(), id);
    }
};

// The ids a set line names: "w:" and a look-up of the index, "q:" the listings
// with notes waiting (listing ids), "e:" and a like pattern (the row ids of
// the listings of the estates whose name, other names, address or pinyin
// match it, as CommunityMessage_DataSqlTable::textsLike tests them).
bool readRowSet(sqlite3 *db, const QByteArray &setLines, RowSet *set)
{
    QByteArray sql;
    QByteArray match;
    if (setLines.startsWith("w:")) {
        sql = "select rowid from house_words where house_words match ?1";
        match = setLines.mid(2);
    } else if (setLines.startsWith("q:")) {
        sql = "select id from house_words_queue";
    } else if (setLines.startsWith("e:")) {
        // Row ids: the estate index holds them, so no row is read.
        sql = "select rowid from house where mycommunityid in (select id from community where name like ?1 escape '\\'"
              " or othrename like ?1 escape '\\' or address like ?1 escape '\\' or pinyin like ?1 escape '\\')";
        match = setLines.mid(2);
    } else {
        return false;
    }
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), sql.size(), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    if (!match.isNull())
        sqlite3_bind_text(statement, 1, match.constData(), match.size(), SQLITE_STATIC);
    std::vector<qint64> ids;
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int64(statement, 0));
    sqlite3_finalize(statement);
    if (result != SQLITE_DONE)
        return false;
    std::sort(ids.begin(), ids.end());
    if (!ids.empty() && ids.back() - ids.front() < (qint64(1) << 28)) {
        set->base = ids.front();
        set->bits.assign(size_t((ids.back() - ids.front()) / 64 + 1), 0);
        for (const qint64 id : ids)
            set->bits[size_t((id - set->base) / 64)] |= 1ULL << ((id - set->base) % 64);
    } else {
        set->sorted = std::move(ids);
    }
    return true;
}

// Sets read lately, by connection, the connection's data version (which
// any change of the file moves on) and setLines: a list's count and its page
// read the same sets one after the other.
struct KeptSet
{
    sqlite3 *db;
    unsigned int version;
    QByteArray setLines;
    std::shared_ptr<const RowSet> set;
};
QMutex g_setsMutex;
std::vector<KeptSet> g_sets;   // newest last

std::shared_ptr<const RowSet> rowSet(sqlite3 *db, const QByteArray &setLines)
{
    unsigned int version = 0;
    // Inside a transaction the connection's own writes do not move the
    // version: no keeping then.
    const bool keep = sqlite3_get_autocommit(db)
                      && sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &version) == SQLITE_OK;
    if (keep) {
        QMutexLocker lock(&g_setsMutex);
        for (const KeptSet &kept : g_sets) {
            if (kept.db == db && kept.version == version && kept.setLines == setLines)
                return kept.set;
        }
    }
    auto set = std::make_shared<RowSet>();
    if (!readRowSet(db, setLines, set.get()))
        return nullptr;
    if (keep) {
        QMutexLocker lock(&g_setsMutex);
        g_sets.erase(std::remove_if(g_sets.begin(), g_sets.end(),
                                    [db, version](const KeptSet &kept) { return kept.db == db && kept.version != version; }),
                     g_sets.end());
        g_sets.push_back({db, version, setLines, set});
        if (g_sets.size() > 8)
            g_sets.erase(g_sets.begin());
    }
    return set;
}

// A closed connection's sets go (a later one may get the same address).
void forgetSets(void *db)
{
    QMutexLocker lock(&g_setsMutex);
    g_sets.erase(std::remove_if(g_sets.begin(), g_sets.end(), [db](const KeptSet &kept) { return kept.db == db; }), g_sets.end());
}

// The sets of one setLines of domora_words: lines of a bit, a kind and what it
// names ("1w:…"), each set with the bit it sets.
struct WordSets
{
    QVector<QPair<int, std::shared_ptr<const RowSet>>> sets;
    QVector<bool> byRowId;
};

// domora_words(setLines, pattern, id, rowid): the bits of the sets of setLines that
// hold the listing (see wordCondition); a line "e:" stands for the estates
// pattern matches. The sets are read at the first row of a
// statement's run (or taken from the last statements') and kept for the
// rest: a test per row is a few look-ups instead of searches of the index.
void wordsInFunction(sqlite3_context *context, int, sqlite3_value **values)
{
    auto *kept = static_cast<WordSets *>(sqlite3_get_auxdata(context, 0));
    std::unique_ptr<WordSets> made;
    if (!kept) {
        made = std::make_unique<WordSets>();
        const QByteArray setLines(reinterpret_cast<const char *>(sqlite3_value_text(values[0])), sqlite3_value_bytes(values[0]));
        for (const QByteArray &line : setLines.split('\n')) {
            if (line.size() < 3 || line.at(0) < '1' || line.at(0) > '9' || line.at(2) != ':') {
                sqlite3_result_error(context, "domora_words: a bad set", -1);
                return;
            }
            QByteArray named = line.mid(1);
            const bool estates = named == "e:";
            if (estates) {
                const unsigned char *pattern = sqlite3_value_text(values[1]);
                named += QByteArray(reinterpret_cast<const char *>(pattern), pattern ? sqlite3_value_bytes(values[1]) : 0);
            }
            auto set = rowSet(sqlite3_context_db_handle(context), named);
            if (!set) {
                sqlite3_result_error(context, "domora_words: the set could not be read", -1);
                return;
            }
            made->sets << qMakePair(line.at(0) - '0', set);
            made->byRowId << estates;
        }
        kept = made.get();
    }
    int bits = 0;
    for (int i = 0; i < kept->sets.size(); ++i) {
        sqlite3_value *key = values[kept->byRowId.at(i) ? 3 : 2];
        if (sqlite3_value_type(key) == SQLITE_INTEGER && kept->sets.at(i).second->contains(sqlite3_value_int64(key)))
            bits |= kept->sets.at(i).first;
    }
    sqlite3_result_int(context, bits);
    // Last: SQLite may drop them at once.
    if (made)
        sqlite3_set_auxdata(context, 0, made.release(), [](void *data) { delete static_cast<WordSets *>(data); });
}

// The listings (row id and id) a range condition holds, read once per
// connection and store version: counting a word within the range is then a
// pass over these with the word's sets, instead of a walk of the listing
// index that calls the word test for every entry.
struct RangeRows
{
    sqlite3 *db = nullptr;
    unsigned int version = 0;
    QByteArray key;
    std::vector<quint32> rowIds;
    std::vector<quint32> ids;
};
QMutex g_rangesMutex;
std::vector<std::shared_ptr<const RangeRows>> g_ranges;   // newest last
// A few lists are counted side by side (the house book's list and its
// own-listing tabs); what is kept stays within a few megabytes.
constexpr size_t kRangesKept = 6;
constexpr size_t kRangeRowsKept = 1500000;

QByteArray rangeKey(const SqlCondition &range)
{
    QByteArray key = range.text.toUtf8();
    for (const QVariant &value : range.values) {
        const BoundValue bound = BoundValue::of(value);
        key += '\0' + QByteArray::number(int(bound.kind)) + ':';
        if (bound.kind == BoundValue::Integer)
            key += QByteArray::number(bound.integer);
        else if (bound.kind == BoundValue::Real)
            key += QByteArray::number(bound.real, 'g', 17);
        else
            key += bound.text.toBase64();
    }
    return key;
}

bool bindAll(sqlite3_stmt *statement, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i) {
        const BoundValue bound = BoundValue::of(values.at(i));
        int result = SQLITE_OK;
        switch (bound.kind) {
        case BoundValue::Null:
            result = sqlite3_bind_null(statement, i + 1);
            break;
        case BoundValue::Integer:
            result = sqlite3_bind_int64(statement, i + 1, bound.integer);
            break;
        case BoundValue::Real:
            result = sqlite3_bind_double(statement, i + 1, bound.real);
            break;
        case BoundValue::Text:
            result = sqlite3_bind_text(statement, i + 1, bound.text.constData(), bound.text.size(), SQLITE_TRANSIENT);
            break;
        }
        if (result != SQLITE_OK)
            return false;
    }
    return true;
}

// keptOnly: only listings read before (and still right), none read now.
std::shared_ptr<const RangeRows> rangeRows(sqlite3 *db, const SqlCondition &range, bool keptOnly)
{
    unsigned int version = 0;
    // Inside a transaction the connection's own writes do not move the
    // version: nothing is kept or taken then.
    const bool keep = sqlite3_get_autocommit(db)
                      && sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &version) == SQLITE_OK;
    const QByteArray key = rangeKey(range);
    if (keep) {
        QMutexLocker lock(&g_rangesMutex);
        for (const auto &kept : g_ranges) {
            if (kept->db == db && kept->version == version && kept->key == key)
                return kept;
        }
    }
    if (keptOnly)
        return nullptr;
    const QByteArray sql = "select rowid, id from house where " + range.text.toUtf8();
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), sql.size(), &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> statement(raw, &sqlite3_finalize);
    if (!bindAll(raw, range.values))
        return nullptr;
    auto rows = std::make_shared<RangeRows>();
    rows->db = db;
    rows->version = version;
    rows->key = key;
    int result;
    while ((result = sqlite3_step(raw)) == SQLITE_ROW) {
        const qint64 rowId = sqlite3_column_int64(raw, 0);
        // Ids are kept in 32 bits; a listing past them is told by the
        // statement instead.
        if (sqlite3_column_type(raw, 1) != SQLITE_INTEGER)
            return nullptr;
        const qint64 id = sqlite3_column_int64(raw, 1);
        if (rowId < 0 || rowId > 0xffffffffLL || id < 0 || id > 0xffffffffLL)
            return nullptr;
        rows->rowIds.push_back(quint32(rowId));
        rows->ids.push_back(quint32(id));
    }
    if (result != SQLITE_DONE)
        return nullptr;
    if (keep) {
        QMutexLocker lock(&g_rangesMutex);
        g_ranges.erase(std::remove_if(g_ranges.begin(), g_ranges.end(),
                                      [db, version](const std::shared_ptr<const RangeRows> &kept) {
                                          return kept->db == db && kept->version != version;
                                      }),
                       g_ranges.end());
        g_ranges.push_back(rows);
        size_t held = 0;
        for (const auto &kept : g_ranges)
            held += kept->ids.size();
        while (g_ranges.size() > 1 && (g_ranges.size() > kRangesKept || held > kRangeRowsKept)) {
            held -= g_ranges.front()->ids.size();
            g_ranges.erase(g_ranges.begin());
        }
    }
    return rows;
}

void forgetRanges(void *db)
{
    QMutexLocker lock(&g_rangesMutex);
    g_ranges.erase(std::remove_if(g_ranges.begin(), g_ranges.end(),
                                  [db](const std::shared_ptr<const RangeRows> &kept) { return kept->db == db; }),
                   g_ranges.end());
}

void forgetStates(void *db);

// A closed connection's kept sets, ranges and index states go (a later one
// may get the same address).
void forgetConnection(void *db)
{
    forgetSets(db);
    forgetRanges(db);
    forgetStates(db);
}

// Listings whose count needs their row read beyond this: the statement's
// walk is as quick then.
constexpr size_t kMostToConfirm = 20000;

int registerFunctions(sqlite3 *db, const char **, const sqlite3_api_routines *)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(db, "domora_house_words", 7 + equalColumns().size(), flags, nullptr, &wordsFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "domora_house_has", 6, flags, nullptr, &hasFunction, nullptr, nullptr, nullptr);
    // Reads the database: neither deterministic nor for triggers and views.
    // Its end with the connection lets the connection's kept sets and
    // ranges go.
    sqlite3_create_function_v2(db, "domora_words", 4, SQLITE_UTF8 | SQLITE_DIRECTONLY, db, &wordsInFunction, nullptr,
                               nullptr, &forgetConnection);
    return SQLITE_OK;
}

// Raised whenever the terms of a listing change; an index of another
// version is built anew.
const int kVersion = 6;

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

// readKey and hasNotes in one statement: a keyword's look-up asks both for
// every word, and each statement on the schema costs as much as a page's
// read. Where the one statement cannot run (a table of the index missing),
// the two are asked apart, as before.
bool readKeyAndNotesNow(QSqlDatabase db, Key *key, bool *notes);

// The index's key and state as a connection last read them, for its data
// version, as the sets are kept: any change of the file moves the version on.
struct KeptState
{
    sqlite3 *db;
    unsigned int version;
    bool found;
    Key key;
    bool notes;
};
QMutex g_statesMutex;
std::vector<KeptState> g_states;

void forgetStates(void *db)
{
    QMutexLocker lock(&g_statesMutex);
    g_states.erase(std::remove_if(g_states.begin(), g_states.end(), [db](const KeptState &kept) { return kept.db == db; }),
                   g_states.end());
}

// The connection's data version as of now: a statement's read brings in
// what other connections wrote since its last one. False inside a
// transaction, where its own writes do not move the version.
bool currentVersion(sqlite3 *db, unsigned int *version)
{
    if (!db || !sqlite3_get_autocommit(db))
        return false;
    sqlite3_stmt *statement = nullptr;
    const bool read = sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &statement, nullptr) == SQLITE_OK
                      && sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return read && sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, version) == SQLITE_OK;
}

bool readKeyAndNotes(QSqlDatabase db, Key *key, bool *notes)
{
    sqlite3 *handle = sqliteHandle(db);
    unsigned int version = 0;
    const bool keep = currentVersion(handle, &version);
    bool found = false;
    bool known = false;
    if (keep) {
        QMutexLocker lock(&g_statesMutex);
        for (const KeptState &kept : g_states) {
            if (kept.db == handle && kept.version == version) {
                found = kept.found;
                *key = kept.key;
                *notes = kept.notes;
                known = true;
            }
        }
    }
    if (!known) {
        found = readKeyAndNotesNow(db, key, notes);
        if (keep) {
            QMutexLocker lock(&g_statesMutex);
            g_states.erase(std::remove_if(g_states.begin(), g_states.end(),
                                          [handle](const KeptState &kept) { return kept.db == handle; }),
                           g_states.end());
            g_states.push_back({handle, version, found, found ? *key : Key(), found && *notes});
            if (g_states.size() > 16)
                g_states.erase(g_states.begin());
        }
    }
    return found;
}

bool readKeyAndNotesNow(QSqlDatabase db, Key *key, bool *notes)
{
    QList<QVariantList> rows;
    if (HouseQuery::selectRows(db,
                               QStringLiteral("select (select count(*) from sqlite_master where type = 'trigger' and name"
                                              " in ('house_words_insert', 'house_words_delete', 'house_words_update')),"
                                              " version, key, bits, exists(select 1 from house_words_queue)"
                                              " from house_words_key"),
                               {}, &rows)) {
        if (rows.size() != 1 || rows.first().value(0).toInt() != 3 || rows.first().value(1).toInt() != kVersion)
            return false;
        *key = keyOf(rows.first().value(2).toByteArray(), rows.first().value(3).toInt());
        *notes = rows.first().value(4).toBool();
        return true;
    }
    if (!readKey(db, key))
        return false;
    *notes = hasNotes(db);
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
    // The rows are read in chunks and coded on every processor while this
    // thread writes the chunk before: the coding (unscrambling the texts)
    // costs more than the index's own writes.
    struct Chunk
    {
        QVector<qint64> ids;
        QVector<StoredValues> values;
        QVector<QByteArray> terms;
    };
    const auto code = [&key](Chunk chunk) {
        chunk.terms.resize(chunk.values.size());
        std::vector<int> positions(size_t(chunk.values.size()));
        std::iota(positions.begin(), positions.end(), 0);
        QtConcurrent::blockingMap(positions, [&chunk, &key](int i) { chunk.terms[i] = termsOf(key, chunk.values.at(i)); });
        chunk.values.clear();
        return chunk;
    };
    QFuture<Chunk> coding;
    bool pending = false;
    bool ok = true;
    const auto writeCoded = [&] {
        if (!pending)
            return;
        pending = false;
        const Chunk done = coding.result();
        for (int i = 0; ok && i < done.ids.size(); ++i)
            ok = writer.insert(done.ids.at(i), done.terms.at(i));
    };
    int result = SQLITE_ROW;
    while (ok && result == SQLITE_ROW) {
        Chunk chunk;
        while (chunk.ids.size() < 4096 && (result = sqlite3_step(rows.get())) == SQLITE_ROW) {
            chunk.ids << sqlite3_column_int64(rows.get(), 0);
            chunk.values << storedOf(rows.get(), 1);
        }
        writeCoded();
        if (!chunk.ids.isEmpty()) {
            coding = QtConcurrent::run(code, std::move(chunk));
            pending = true;
        }
    }
    writeCoded();
    return ok && result == SQLITE_DONE;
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

namespace {
std::atomic<int> g_building{0};
} // namespace

bool ensure(QSqlDatabase db)
{
    if (!db.isValid() || !db.isOpen())
        return false;
    if (hasTriggers(db))
        return drain(db);
    // One build at a time: the one in the background makes it.
    if (g_building.load() > 0 || !hasIndexedColumns(db))
        return false;
    return build(db, newSecret(), 64);
}

bool needsBuild(QSqlDatabase db)
{
    QList<QVariantList> rows;
    return db.isValid() && db.isOpen() && !hasTriggers(db) && hasIndexedColumns(db)
           && HouseQuery::selectRows(db, QStringLiteral("select exists(select 1 from house)"), {}, &rows) && !rows.isEmpty()
           && rows.first().value(0).toBool();
}

bool isBuilding()
{
    return g_building.load() > 0;
}

QFuture<bool> buildInBackground(const QString &path)
{
    ++g_building;
    return QtConcurrent::run([path] {
        const QString name = QStringLiteral("domora_words_build_%1").arg(quintptr(QThread::currentThreadId()));
        bool built = false;
        if (BaseSqlObject::openConnection(name, path)) {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            // Rows are read in id order all over the table: a cache that
            // holds a good part of it, for this connection's short life.
            QSqlQuery(db).exec(QStringLiteral("PRAGMA cache_size=-131072"));
            built = hasTriggers(db) ? drain(db) : hasIndexedColumns(db) && build(db, newSecret(), 64);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        --g_building;
        return built;
    });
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
    QVector<bool> real;       // of them, whether the column's affinity is REAL
};

RowCoder::RowCoder(QSqlDatabase db, const QStringList &columns)
{
    Key key;
    if (!db.isValid() || !db.isOpen() || !readKey(db, &key))
        return;
    auto data = std::make_shared<CoderData>();
    data->key = key;
    // Declared types, for the affinity SQLite gives each column.
    QList<QVariantList> declared;
    if (!HouseQuery::selectRows(db, QStringLiteral("select name, upper(type) from pragma_table_info('house')"), {}, &declared))
        return;
    QHash<QString, QString> typeOf;
    for (const QVariantList &row : declared)
        typeOf.insert(row.value(0).toString(), row.value(1).toString());
    const QStringList indexed = allIndexedColumns();
    for (int i = 0; i < indexed.size(); ++i) {
        const int position = columns.indexOf(indexed.at(i));
        if (position < 0)
            return;
        data->positions << position;
        const bool number = i >= 5 && (equalColumns().at(i - 5).second == Compared::Integer
                                       || equalColumns().at(i - 5).second == Compared::Decimal);
        data->numeric << number;
        const QString type = typeOf.value(indexed.at(i));
        const bool integerAffinity = type.contains(QLatin1String("INT"));
        const bool realAffinity = !integerAffinity
                                  && (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA"))
                                      || type.contains(QLatin1String("DOUB")));
        // A number column of another affinity: its rows are left to the drain.
        if (number && !integerAffinity && !realAffinity)
            return;
        if (!number && (integerAffinity || realAffinity || type.isEmpty() || type.contains(QLatin1String("NUM"))))
            return;
        data->real << realAffinity;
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
            // As the column's affinity stores them: a real column keeps
            // reals; an integer column keeps integers (a real bound into it
            // may become one: left to the drain).
            if (m_data->real.at(i) && (bound.kind == BoundValue::Integer || bound.kind == BoundValue::Real)) {
                value.type = SQLITE_FLOAT;
                value.number = bound.kind == BoundValue::Integer ? double(bound.integer) : bound.real;
            } else if (!m_data->real.at(i) && bound.kind == BoundValue::Integer) {
                value.type = SQLITE_INTEGER;
                value.integer = bound.integer;
                value.number = double(bound.integer);
            } else {
                return false;
            }
        } else if (bound.kind == BoundValue::Text) {
            value.type = SQLITE_TEXT;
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

// The index's look-up of word in a line of a domora_words set lines, with bit.
// While notes wait, the listings they name (whose terms in the index may be
// old) join every line that is checked; an exact line then is checked too.
QByteArray wordLines(const QByteArray &match, int bit, bool notes)
{
    QByteArray lines = QByteArray::number(bit) + "w:" + match;
    if (notes)
        lines += '\n' + QByteArray::number(bit) + "q:";
    return lines;
}

SqlCondition checkOf(const QString &word, const QStringList &columns)
{
    QStringList arguments;
    for (const QString &column : indexedColumns())
        arguments << (columns.isEmpty() || columns.contains(column) ? column : QStringLiteral("null"));
    return SqlCondition(QStringLiteral("domora_house_has(?, %1)").arg(arguments.join(QStringLiteral(", "))), {word});
}

const QString kWordsCall = QStringLiteral("domora_words(?, ?, id, rowid)");

// The number values equal to a number literal of the keyword's tests, as
// SQLite reads the literal and compares: an integer equals the same integer
// and the real of the same value; a real the same real and, when whole, the
// integer. False when the literal could not be read.
bool addNumberValues(QSqlDatabase db, const QString &literal, QByteArrayList &values)
{
    // How SQLite reads a number literal depends on the literal alone: each
    // is asked once per process (every keyword word has two).
    static QMutex knownMutex;
    static QHash<QString, QPair<QString, QVariant>> known;
    QPair<QString, QVariant> read;
    {
        QMutexLocker lock(&knownMutex);
        const auto found = known.constFind(literal);
        if (found != known.constEnd())
            read = *found;
    }
    if (read.first.isEmpty()) {
        QList<QVariantList> rows;
        if (!HouseQuery::selectRows(db, QStringLiteral("select typeof(%1), %1").arg(literal), {}, &rows) || rows.isEmpty())
            return false;
        read = {rows.first().value(0).toString(), rows.first().value(1)};
        QMutexLocker lock(&knownMutex);
        if (known.size() >= 4096)
            known.clear();
        known.insert(literal, read);
    }
    const QString type = read.first;
    const QVariant value = read.second;
    if (type == QLatin1String("integer")) {
        const qint64 integer = value.toLongLong();
        values << valueOf(ValueKind::Number, integerBytes(integer));
        if (qint64(double(integer)) == integer)
            values << valueOf(ValueKind::Number, realBytes(double(integer)));
        return true;
    }
    if (type != QLatin1String("real"))
        return false;
    const double real = value.toDouble();
    values << valueOf(ValueKind::Number, realBytes(real));
    if (std::floor(real) == real && std::fabs(real) < 9.2e18)
        values << valueOf(ValueKind::Number, integerBytes(qint64(real)));
    return true;
}

} // namespace

SqlCondition containsWord(QSqlDatabase db, const QString &word, const QStringList &columns)
{
    // The check reads the chosen columns only; the index covers all five, so
    // its candidates hold those of any one column.
    const SqlCondition check = checkOf(word, columns);
    Key key;
    bool notes = false;
    if (word.isEmpty() || !readKeyAndNotes(db, &key, &notes))
        return check;
    bool exact = false;
    const QByteArray match = wordMatch(key, word, &exact);
    // Exact by construction: holding the look-up's term is holding the word.
    if (exact && (columns.isEmpty() || columns.size() == indexedColumns().size()) && !notes)
        return SqlCondition(kWordsCall + QStringLiteral(" = 1"), {QString::fromLatin1(wordLines(match, 1, false)), QVariant()});
    return SqlCondition(QStringLiteral("(%1 > 0 and %2)").arg(kWordsCall, check.text),
                        QVariantList{QString::fromLatin1(wordLines(match, 2, notes)), QVariant()} + check.values);
}

namespace {

// The domora_words set lines of one keyword word (see wordCondition); false when
// the index cannot look it up.
bool lookupOf(QSqlDatabase db, const QString &word, bool estates, WordLookup *lookup)
{
    Key key;
    bool notes = false;
    if (word.isEmpty() || !readKeyAndNotes(db, &key, &notes))
        return false;
    // One call gives, per listing, which sets hold it: bit 1 those that
    // settle it (the texts' look-up when exact, the estates' listings), bit
    // 2 the texts' candidates to check, bit 4 the listings whose compared
    // values share a term with the word, to confirm the equality. A listing
    // a set settles is counted without reading its row.
    bool exact = false;
    const QByteArray match = wordMatch(key, word, &exact);
    QByteArrayList lines{wordLines(match, exact && !notes ? 1 : 2, notes)};
    if (estates)
        lines << "1e:";
    // The literals as the equality tests write them.
    QByteArrayList values{valueOf(ValueKind::Scrambled, getMiWen(word).toUtf8()), valueOf(ValueKind::Typed, word.toUtf8())};
    if (!addNumberValues(db, QString::number(HouseQuery::integerOf(word)), values)
        || !addNumberValues(db, HouseQuery::decimalText(HouseQuery::decimalOf(word)), values))
        return false;
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    QByteArray valueMatch;
    for (const QByteArray &value : qAsConst(values)) {
        if (!valueMatch.isEmpty())
            valueMatch.append(" OR ");
        appendValue(key, value, valueMatch);
    }
    // Distinct values have distinct terms unless the codes are cut short.
    const bool valuesExact = key.bits >= 64 && !notes;
    lines << wordLines(valueMatch, valuesExact ? 1 : 4, notes);
    lookup->setLines = lines.join('\n');
    lookup->ownId = HouseQuery::listingIdOf(word);
    return true;
}

} // namespace

bool wordLookup(QSqlDatabase db, const QString &word, const QString *estatePattern, WordLookup *lookup)
{
    if (!lookupOf(db, word, estatePattern, lookup))
        return false;
    lookup->estatePattern = estatePattern ? *estatePattern : QString();
    return true;
}

SqlCondition wordCondition(QSqlDatabase db, const QString &word, const SqlCondition &estates, const QString *estatePattern,
                           const SqlCondition &equalities)
{
    const SqlCondition own(QStringLiteral("id = %1").arg(HouseQuery::listingIdOf(word)));
    WordLookup lookup;
    if (!wordLookup(db, word, estatePattern, &lookup))
        return SqlCondition::join({containsWord(db, word), estates, own, equalities}, QStringLiteral(" or ")).bracketed();

    const SqlCondition check = checkOf(word, {});
    const SqlCondition equal = equalities.isEmpty() ? SqlCondition(QStringLiteral("0")) : equalities.bracketed();
    SqlCondition condition(QStringLiteral("(case %1 when 0 then 0 when 2 then ").arg(kWordsCall),
                           {QString::fromLatin1(lookup.setLines), estatePattern ? QVariant(*estatePattern) : QVariant()});
    condition.append(check, QString());
    condition.append(SqlCondition(QStringLiteral(" when 4 then ")), QString());
    condition.append(equal, QString());
    condition.append(SqlCondition(QStringLiteral(" when 6 then (")), QString());
    condition.append(check, QString());
    condition.append(SqlCondition(QStringLiteral(" or ")), QString());
    condition.append(equal, QString());
    condition.append(SqlCondition(QStringLiteral(") else 1 end or %1)").arg(own.text)), QString());
    return condition;
}

int rangeCount(QSqlDatabase db, const SqlCondition &range)
{
    sqlite3 *handle = sqliteHandle(db);
    if (!handle)
        return -1;
    const auto rows = rangeRows(handle, range, false);
    return rows ? int(rows->ids.size()) : -1;
}

int countInRange(QSqlDatabase db, const SqlCondition &range, const QList<WordLookup> &words, const SqlCondition &condition)
{
    sqlite3 *handle = sqliteHandle(db);
    if (!handle || words.isEmpty() || !isInPlace(db))
        return -1;
    // Reading the range here would cost the statement's own walk and more.
    const auto rows = rangeRows(handle, range, true);
    if (!rows)
        return -1;
    // Each word's sets, as its test reads them.
    struct WordSet
    {
        int bit;
        bool byRowId;
        std::shared_ptr<const RowSet> set;
    };
    std::vector<std::vector<WordSet>> sets;
    for (const WordLookup &word : words) {
        std::vector<WordSet> own;
        for (const QByteArray &line : word.setLines.split('\n')) {
            if (line.size() < 3 || line.at(0) < '1' || line.at(0) > '9' || line.at(2) != ':')
                return -1;
            QByteArray named = line.mid(1);
            const bool estates = named == "e:";
            if (estates) {
                if (word.estatePattern.isNull())
                    continue;
                named += word.estatePattern.toUtf8();
            }
            auto set = rowSet(handle, named);
            if (!set)
                return -1;
            own.push_back({line.at(0) - '0', estates, std::move(set)});
        }
        sets.push_back(std::move(own));
    }

    int settled = 0;
    std::vector<qint64> toConfirm;
    const size_t size = rows->ids.size();
    for (size_t i = 0; i < size; ++i) {
        const qint64 id = rows->ids[i];
        const qint64 rowId = rows->rowIds[i];
        bool all = true;
        bool confirm = false;
        for (size_t w = 0; w < sets.size() && all; ++w) {
            if (id == words.at(int(w)).ownId)
                continue;
            int bits = 0;
            for (const WordSet &entry : sets[w]) {
                if (entry.set->contains(entry.byRowId ? rowId : id))
                    bits |= entry.bit;
            }
            // As the word's test reads the bits: odd settles, none excludes,
            // the rest needs the listing's own texts or values.
            if (bits == 0)
                all = false;
            else if (!(bits & 1))
                confirm = true;
        }
        if (!all)
            continue;
        if (!confirm) {
            ++settled;
        } else {
            if (toConfirm.size() >= kMostToConfirm)
                return -1;
            toConfirm.push_back(rowId);
        }
    }
    if (toConfirm.empty())
        return settled;

    // The candidates by row id, in batches: the list is of integers only.
    int confirmed = 0;
    for (size_t from = 0; from < toConfirm.size(); from += 500) {
        QStringList ids;
        for (size_t i = from; i < std::min(toConfirm.size(), from + 500); ++i)
            ids << QString::number(toConfirm[i]);
        const QByteArray sql = QStringLiteral("select count(*) from house where rowid in (%1) and %2")
                                   .arg(ids.join(QLatin1Char(',')), condition.text)
                                   .toUtf8();
        sqlite3_stmt *raw = nullptr;
        if (sqlite3_prepare_v2(handle, sql.constData(), sql.size(), &raw, nullptr) != SQLITE_OK) {
            sqlite3_finalize(raw);
            return -1;
        }
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> statement(raw, &sqlite3_finalize);
        if (!bindAll(raw, condition.values) || sqlite3_step(raw) != SQLITE_ROW)
            return -1;
        confirmed += sqlite3_column_int(raw, 0);
    }
    return settled + confirmed;
}

} // namespace HouseWordIndex
