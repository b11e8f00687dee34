/*
 * Turns Qt values into plain SQLite values and writes rows of them through two statements prepared
 * once per batch. BoundValue::of makes the values, PreparedRowWriter binds them by position, and
 * writeRowsInTransaction wraps the loop in one transaction. Positions carry the meaning
 * throughout: a row's values must follow the column list the writer was made with, and that list
 * must contain "id".
 */
#include "PreparedRows.h"

#include "BaseSqlObject.h"
#include "StoreWriting.h"

#include <QSqlDriver>

#include <sqlite3.h>

#include <limits>

BoundValue BoundValue::of(const QVariant &value)
{
    BoundValue bound;
    if (value.isNull())
        return bound;
    switch (value.userType()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        bound.kind = Integer;
        bound.integer = value.toLongLong();
        break;
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        // Qt binds unsigned 64-bit values as text when they do not fit.
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max())) {
            // 9223372036854775807 still fits and stays an integer; one more is kept as its decimal
            // digits, where a cast would turn it negative.
            bound.kind = Text;
            bound.text = value.toString().toUtf8();
        } else {
            bound.kind = Integer;
            bound.integer = value.toLongLong();
        }
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        bound.kind = Real;
        bound.real = value.toDouble();
        break;
    // A type that has no string conversion ends up as empty text, not as null.
    default:
        bound.kind = Text;
        bound.text = value.toString().toUtf8();
        break;
    }
    return bound;
}

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // The type name is checked because the cast below is only valid for this handle type. The
    // variant holds the pointer itself, so constData() is a pointer to that pointer.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

namespace {

sqlite3_stmt *prepare(sqlite3 *db, const QString &sql)
{
    if (!db)
        return nullptr;
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), text.size(), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

} // namespace

PreparedRowWriter::PreparedRowWriter(const QSqlDatabase &db, const QString &table, const QStringList &columns)
    : m_db(sqliteHandle(db)), m_columnCount(columns.size()), m_idColumn(columns.indexOf(QStringLiteral("id")))
{
    // Leaving here keeps both statements null, so isValid() is false and write() and rewrite()
    // refuse each row.
    if (!m_db || m_idColumn < 0)
        return;
    QStringList names, marks, sets;
    for (const QString &column : columns) {
        names << BaseSqlObject::quoted(column);
        marks << QStringLiteral("?");
        if (column != QLatin1String("id"))
            sets << BaseSqlObject::quoted(column) + QStringLiteral("=?");
    }
    // Columns named: a table whose columns an upgrade reordered or appended
    // still gets every value into its own column.
    m_insert = prepare(m_db, QStringLiteral("insert into %1(%2) values(%3)")
                                 .arg(BaseSqlObject::quoted(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    // For columns id, name, lasttime this reads "set name=?,lasttime=? where id=?": the id's mark
    // comes last, unlike in the insert. With "id" as the only column the set list is empty, the
    // statement does not prepare and the writer is invalid.
    m_update = prepare(m_db, QStringLiteral("update %1 set %2 where id=?")
                                 .arg(BaseSqlObject::quoted(table), sets.join(QLatin1Char(','))));
}

PreparedRowWriter::~PreparedRowWriter()
{
    // Finalizing a null statement does nothing, so a writer that prepared one statement or none is
    // released the same way.
    sqlite3_finalize(m_insert);
    sqlite3_finalize(m_update);
}

bool PreparedRowWriter::bindAndStep(sqlite3_stmt *statement, const PreparedRow &row, bool idLast)
{
    // SQLite numbers parameters from 1. With columns id, a, b the insert binds id, a, b; with
    // idLast the loop skips the id and the order is a, b, id.
    int position = 1;
    const auto bind = [&](const BoundValue &value) {
        switch (value.kind) {
        case BoundValue::Null:
            sqlite3_bind_null(statement, position++);
            break;
        case BoundValue::Integer:
            sqlite3_bind_int64(statement, position++, value.integer);
            break;
        case BoundValue::Real:
            sqlite3_bind_double(statement, position++, value.real);
            break;
        case BoundValue::Text:
            // The row outlives the step: SQLite need not copy the text.
            sqlite3_bind_text(statement, position++, value.text.constData(), value.text.size(), SQLITE_STATIC);
            break;
        }
    };
    for (int i = 0; i < m_columnCount; ++i) {
        if (!idLast || i != m_idColumn)
            bind(row.values.at(i));
    }
    if (idLast)
        bind(row.values.at(m_idColumn));
    const int result = sqlite3_step(statement);
    // Every parameter is bound again for the next row.
    sqlite3_reset(statement);
    return result == SQLITE_DONE;
}

bool PreparedRowWriter::write(const PreparedRow &row)
{
    // bindAndStep reads values by index without a check of its own, so a row of another length has
    // to stop here.
    if (!isValid() || row.values.size() != m_columnCount)
        return false;
    // A constraint failure undoes just this insert and leaves the transaction open, so the update
    // can follow in it.
    if (bindAndStep(m_insert, row, false))
        return true;
    // In practice: the id is stored already.
    return rewrite(row);
}

bool PreparedRowWriter::rewrite(const PreparedRow &row)
{
    if (!isValid() || row.values.size() != m_columnCount)
        return false;
    // An update that finds no such id also ends in SQLITE_DONE; the change count tells the two
    // apart. A row set to the values it already had still counts as changed.
    return bindAndStep(m_update, row, true) && sqlite3_changes(m_db) > 0;
}

QVector<bool> writeRowsInTransaction(QSqlDatabase db, const QString &table, const QStringList &columns, int count,
                                     const std::function<const PreparedRow &(int)> &rowAt, bool rewriteOnly,
                                     const std::function<void()> &beforeCommit)
{
    QVector<bool> stored(count, false);
    if (count == 0 || !db.isValid() || !db.transaction())
        return stored;
    {
        // The block ends the writer's life, and with it the statements, before beforeCommit and
        // the commit run. A row that fails leaves its flag false and the loop goes on.
        PreparedRowWriter writer(db, table, columns);
        for (int i = 0; i < count; ++i)
            stored[i] = rewriteOnly ? writer.rewrite(rowAt(i)) : writer.write(rowAt(i));
    }
    if (beforeCommit)
        beforeCommit();
    // Flags set in the loop hold only once the commit succeeds.
    if (!StoreWriting::commitBatch(db))
        stored.fill(false);
    return stored;
}
