#include "StoreWriting.h"

#include "CompanySQLConfig_DataSqltable.h"

#include <QSqlQuery>
#include <QStringList>

namespace StoreWriting {

namespace {
// Well below every SQLite build's limit of bound values per statement.
constexpr int kIdsPerStatement = 500;
}

QList<qint64> idsFromText(const QString &text)
{
    QList<qint64> ids;
    const QStringList elements = text.split(QLatin1Char(','));
    for (const QString &element : elements) {
        const QString trimmed = element.trimmed();
        int digits = 0;
        while (digits < trimmed.size() && trimmed.at(digits) >= QLatin1Char('0') && trimmed.at(digits) <= QLatin1Char('9'))
            ++digits;
        bool ok = false;
        const qint64 id = trimmed.left(digits).toLongLong(&ok);
        if (digits > 0 && ok)
            ids << id;
    }
    return ids;
}

bool deleteRowsById(DBTYPE type, const QString &table, const QList<qint64> &ids)
{
    if (ids.isEmpty())
        return false;
    QSqlDatabase db = BaseSqlObject::database(type);
    if (!db.isValid() || !db.transaction())
        return false;
    for (int start = 0; start < ids.size(); start += kIdsPerStatement) {
        const QList<qint64> part = ids.mid(start, kIdsPerStatement);
        QStringList placeholders;
        for (int i = 0; i < part.size(); ++i)
            placeholders << QStringLiteral("?");
        QSqlQuery query(db);
        bool ran = query.prepare(QStringLiteral("delete from %1 where id in(%2)")
                                     .arg(BaseSqlObject::quoted(table), placeholders.join(QLatin1Char(','))));
        for (int i = 0; ran && i < part.size(); ++i)
            query.bindValue(i, part.at(i));
        if (!ran || !query.exec()) {
            db.rollback();
            return false;
        }
    }
    return commitBatch(db);
}

bool commitBatch(QSqlDatabase &db)
{
    if (db.commit())
        return true;
    db.rollback();
    return false;
}

QString textValue(const QVariant &value)
{
    const QString text = value.toString();
    return text.isNull() ? QStringLiteral("") : text;
}

void SyncMark::noteStored(const QVariant &lasttime)
{
    const QString time = lasttime.toString();
    if (m_newest < time)
        m_newest = time;
}

void SyncMark::raiseAfterCommit() const
{
    if (m_newest.isEmpty())
        return;
    CompanySQLConfig_DataSqltable config;
    if (config.getLastUpdateTime() < m_newest)
        config.setValue(QStringLiteral("lastupdatatime"), m_newest);
}

} // namespace StoreWriting
