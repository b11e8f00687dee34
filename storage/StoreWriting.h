#pragma once

#include "BaseSqlObject.h"
#include "core/RecordId.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>

// Helpers shared by the store tables that the synchronisation writes in
// batches ("house", "community").
namespace StoreWriting {

// The ids of a comma-separated id text as the server sends it, each piece a
// whole number above 0 as jsonfields reads one (spaces around it allowed);
// empty pieces are passed over. A text with any other piece ("12.5", "3e2",
// "4abc", "-5") is no list of ids: it gives no id at all and *whole false,
// since the number a garbled piece was meant to be cannot be told, and a
// listing wrongly dropped stays gone from the store until a full reload.
RecordIds idsFromText(const QString &text, bool *whole = nullptr);

// Deletes the rows of table whose id is one of ids, every id a bound value,
// all in one transaction. False when ids is empty, no database is open or a
// statement failed (then nothing is deleted).
bool deleteRowsById(DBTYPE type, const QString &table, const RecordIds &ids,
                    const std::function<void(QSqlDatabase &)> &beforeCommit = {});

// Ends a batch: commits, and rolls back when the commit fails so that the
// connection never stays inside a half-done transaction.
bool commitBatch(QSqlDatabase &db);

// The server's "yyyy/M/d H:mm:ss" (or "H:mm") as fixed-width text
// "yyyy/MM/dd HH:mm:ss" ("HH:mm"), so that text order is time order; empty
// when the value is no text or does not read.
QString fixedWidthTime(const QVariant &value, bool withSeconds);

// Text bound for a text column: never a null string, which would store NULL
// where the program means "empty".
QString textValue(const QVariant &value);

// The newest "lasttime" among the rows a batch really stored. The company's
// synchronisation mark may only move to a time whose row is in the store:
// the next run asks the server for rows after it, so a mark past a lost row
// loses that row for good. Raise it once the batch is committed.
class SyncMark
{
public:
    void noteStored(const QVariant &lasttime);
    QString newest() const { return m_newest; }
    // Sets "lastupdatatime" to newest() when that sorts later (plain text
    // order); the mark never moves backwards.
    void raiseAfterCommit() const;

private:
    QString m_newest;
};

} // namespace StoreWriting
