/*
 * Gives the benchmarks their data folder, database clean-up, row reading and query plans. Errors
 * go through fail(), which ends the process, so callers need no error paths.
 */
#include "bench/BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace domorabench {

[[noreturn]] void fail(const QString &what)
{
    const QString program = QCoreApplication::applicationName();
    std::fprintf(stderr, "%s: %s\n", program.isEmpty() ? "domora-bench" : qPrintable(program), qPrintable(what));
    // std::exit does not unwind the stack, so destructors of the callers' locals do not run.
    std::exit(1);
}

QString dataFolder()
{
    const QByteArray configured = qgetenv("DOMORA_BENCH_DATA");
    const QString folder = configured.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data")
                                                : QString::fromLocal8Bit(configured);
    if (!QDir().mkpath(folder))
        fail(QStringLiteral("cannot make %1").arg(folder));
    return folder;
}

void removeDatabaseFiles(const QString &path)
{
    // The side files go too: a leftover log beside a new database of the same name could be taken
    // for its own. A missing file is fine, as the result of remove() is ignored.
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

// Reads every column of the current row as its type stands, as a caller of
// the statement would.
quint64 touchRow(sqlite3_stmt *stmt)
{
    quint64 sum = 0;
    const int columns = sqlite3_column_count(stmt);
    for (int i = 0; i < columns; ++i) {
        switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            sum += quint64(sqlite3_column_int64(stmt, i));
            break;
        case SQLITE_FLOAT:
            // Goes through qint64 because converting a negative double straight to an unsigned
            // type is undefined.
            sum += quint64(qint64(sqlite3_column_double(stmt, i)));
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            // The text is fetched before its length, since fetching may convert the value and
            // change the byte count.
            sum += quint64(sqlite3_column_text(stmt, i) != nullptr);
            sum += quint64(sqlite3_column_bytes(stmt, i));
            break;
        default:
            break;
        }
    }
    return sum;
}

QString planOf(sqlite3 *db, const QString &sql, const QVariantList &values)
{
    // The prefix makes SQLite describe the query instead of running it.
    Statement plan(db, QStringLiteral("explain query plan ") + sql);
    plan.bindAll(values);
    QStringList lines;
    // Column 3 of a plan row holds its readable detail.
    while (plan.step())
        lines << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(plan.get(), 3)));
    return lines.join(QStringLiteral("; "));
}

} // namespace domorabench
