#pragma once

#include "SqlCondition.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The word index of the listing table: which listings hold a word in the
// plain text of their estate name, their owner contacts (each contact's name
// and phone) or an element of their facility, traffic or tag lists.
//
// The store keeps those texts scrambled, and a scrambled text does not
// contain the scrambled form of a part of it, so a contains-test needs the
// plain text. The index must not put the plain text on disk either: it is a
// contentless FTS5 table (only its term lists are stored) whose terms are
// keyed codes of the texts' character grams (every character, every pair of
// characters, every three ASCII characters in a row). The key is random per
// company database and kept in it; without it a term says nothing about the
// gram it stands for. The index also holds a term for each listing's value of
// every column the keyword compares whole (hashed, then coded the same way),
// so a keyword word's candidates come from the index alone.
//
// Triggers on `house` keep the index in every transaction that writes a
// listing (synchronisation, single updates, deletes), whatever connection
// writes: the functions they call are registered on every SQLite connection
// the process opens.
namespace HouseWordIndex {

// Registers the index's SQL functions on every SQLite connection opened
// from now on in this process. Call before opening a company database;
// later calls do nothing.
void installFunctions();

// Creates the index and its triggers when db's listing table has none yet
// and fills it from the stored listings, all in one transaction: the upgrade
// of a store written before the index existed. True when the index is in
// place afterwards (at once when it was already).
bool ensure(QSqlDatabase db);

// Whether db holds the index in its current form.
bool isInPlace(QSqlDatabase db);

// The expression of a listing's terms, for a statement over `house` under
// the name row joined with the key table under the name k.
QString termsExpression(const QString &row);

// The names of the triggers that keep the index, as sqlite_master lists them
// for the listing table.
QStringList triggerNames();

// The condition "one of the listing's texts in columns holds word" for a
// statement over `house` on db; columns are some of "name", "contacts",
// "peitao", "traffic" and "tags", none meaning all five. Candidates come from the index; when the
// index alone cannot tell (a word longer than one gram, or a code space
// small enough for two grams to share a code), each candidate's texts are
// unscrambled and checked, so a shared code never shows a wrong listing.
// Without an index every listing is checked that way.
SqlCondition containsWord(QSqlDatabase db, const QString &word, const QStringList &columns = QStringList());

// One keyword word's condition: tests (the word's tests, estates among
// them) limited to the listings the index offers for the word: those that
// hold its grams or one of its compared values, those of the estates (a
// condition on `mycommunityid`) and the one whose id the word is. Every
// listing tests can match is among them, so the result matches what tests
// match; with the index the statement reads only those listings. Without an
// index: tests as they stand.
SqlCondition candidatesFor(QSqlDatabase db, const QString &word, const SqlCondition &estates, const SqlCondition &tests);

// Stops keeping the index (its triggers go) until the next ensure(), which
// builds it anew in one pass: for a first synchronisation into an empty
// table, as the table's other indexes.
void suspend(QSqlDatabase db);

// Builds the index anew with a new key whose codes keep only bits bits
// (1..64; the store uses 64). For tests of code collisions.
bool rebuild(QSqlDatabase db, int bits);

} // namespace HouseWordIndex
