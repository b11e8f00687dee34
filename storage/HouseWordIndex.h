#pragma once

#include "SqlCondition.h"

#include <QSqlDatabase>
#include <QString>
#include <QFuture>
#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>

struct PreparedRow;

// The word index of the listing table: which listings hold a word in the
// plain text of their estate name, their owner contacts (each contact's name
// and phone) or an element of their facility, traffic or tag lists.
//
// The store keeps those texts scrambled, and a scrambled text does not
// contain the scrambled form of a part of it, so a contains-test needs the
// plain text. The index must not put the plain text on disk either: it is a
// contentless FTS5 table (only its term lists are stored) whose terms are
// keyed codes of the texts' character grams: one gram per character, of
// three characters where they are all ASCII, else of two, the last
// character alone; a term is its characters' codes one after the other, so
// a word of one or two characters is a prefix look-up. The key is random per
// company database and kept in it; without it a term says nothing about the
// gram it stands for. The index also holds a term for each listing's value of
// every column the keyword compares whole (coded block by block, so distinct
// values have distinct terms), so a keyword word's matches come from the
// index alone.
//
// Triggers on `house` note, in plain SQL, every listing a write changes and
// what it held when it was indexed; the store's own writes (synchronisation,
// single updates, column updates, deletes) turn the notes into index terms
// in their own transaction (drain()). A build without the index writes into
// the same file unhindered: its notes wait, searches check the listings they
// name, and the next opening by this build takes them in.
namespace HouseWordIndex {

// Registers the index's SQL functions (for reads and checks only: no
// trigger calls them) on every SQLite connection opened from now on in this
// process. Call before opening a company database; later calls do nothing.
void installFunctions();

// Creates the index and its triggers when db's listing table has none yet
// and fills it from the stored listings, all in one transaction: the upgrade
// of a store written before the index existed. With the index in place it
// takes in waiting notes. True when the index is in place afterwards.
bool ensure(QSqlDatabase db);

// Whether db's listings wait for the index to be built: a store written
// before it (or with an earlier form of it) that holds listings.
bool needsBuild(QSqlDatabase db);

// Builds the index of the company file at path on a worker thread with a
// connection of its own, so the window stays alive; readers go on reading
// (the keyword search checks the listings' texts until it is in place).
// Until it ends, ensure() builds nothing. True when the index is in place.
QFuture<bool> buildInBackground(const QString &path);
bool isBuilding();

// Whether db holds the index in its current form with no notes waiting.
bool isInPlace(QSqlDatabase db);

// Takes the waiting notes into the index, inside the caller's transaction
// when there is one. False when the index is not in place or the drain
// failed; the notes then stay for a later drain. known: the terms of
// listings (by id) as they are stored now, made by a RowCoder; the others
// are read back and coded.
bool drain(QSqlDatabase db, const QHash<qint64, QByteArray> &known = {});

struct CoderData;

// Codes listings in their stored form into the index's terms away from the
// thread that writes them (a synchronisation's workers), so the writer
// only hands the terms to the index. Copies share one key.
class RowCoder
{
public:
    RowCoder() = default;
    // For rows whose values come in columns order, with db's key; invalid
    // when db has no index.
    RowCoder(QSqlDatabase db, const QStringList &columns);

    bool isValid() const { return bool(m_data); }
    // The row's terms into terms; false when a value of it is not in the
    // form SQLite will store it in (the drain then codes the stored row).
    bool termsOf(const PreparedRow &row, QByteArray *terms) const;

private:
    std::shared_ptr<const CoderData> m_data;
};

// Runs write in a transaction of its own, drains the notes it left and
// commits; rolls back when write returns false.
bool inTransaction(QSqlDatabase db, const std::function<bool()> &write);

// The expression of a listing's terms, for a statement over `house` under
// the name row joined with the key table under the name k.
QString termsExpression(const QString &row);

// The names of the triggers that keep the index, as sqlite_master lists them
// for the listing table.
QStringList triggerNames();

// The condition "one of the listing's texts in columns holds word" for a
// statement over `house` on db; columns are some of "name", "contacts",
// "peitao", "traffic" and "tags", none meaning all five. Candidates come
// from the index; when the index alone cannot tell (a word longer than one
// gram, one column, notes waiting, or a code space small enough for two
// grams to share a code), each candidate's texts are unscrambled and
// checked, so a shared code never shows a wrong listing. Without an index
// every listing is checked that way.
SqlCondition containsWord(QSqlDatabase db, const QString &word, const QStringList &columns = QStringList());

// One keyword word's condition: a plain text of the listing holds it
// (containsWord), it is a listing of an estate whose texts match
// estatePattern (estates: the same as a test; no pattern: no estate table),
// its id is the word, or a compared value equals it (equalities). With the
// index every part is a test of the listing's id against a set read once
// per statement, so the listings a part finds are counted without reading
// their rows. Without an index: the tests as they stand.
SqlCondition wordCondition(QSqlDatabase db, const QString &word, const SqlCondition &estates, const QString *estatePattern,
                           const SqlCondition &equalities);

// What the index's sets say of one keyword word: the lines of its sets as
// wordCondition's test reads them, the estates' pattern (null: no estate
// set) and the listing id the word names.
struct WordLookup
{
    QByteArray setLines;
    QString estatePattern;
    qint64 ownId = 0;
};

// The look-up of word that wordCondition tests with; false without an
// index (wordCondition then tests the texts as they stand).
bool wordLookup(QSqlDatabase db, const QString &word, const QString *estatePattern, WordLookup *lookup);

// How many listings of range hold every one of words: listings a word's
// sets settle are counted from the sets alone; those a set only names as a
// candidate are confirmed by condition (the keyword's whole condition).
// The listings of range come from rangeCount's last read of it, while the
// store has not changed since, so a count of a frequent word does not walk
// the range again. -1 when it cannot be told this way (no index, range not
// kept, too many candidates to confirm): the caller then counts with its
// statement.
int countInRange(QSqlDatabase db, const SqlCondition &range, const QList<WordLookup> &words, const SqlCondition &condition);

// How many listings range holds, keeping them for countInRange (per
// connection, until the store changes); -1 when they cannot be read.
int rangeCount(QSqlDatabase db, const SqlCondition &range);

// Builds the index anew with a new key whose codes keep only bits bits
// (1..64; the store uses 64). For tests of code collisions.
bool rebuild(QSqlDatabase db, int bits);

} // namespace HouseWordIndex
