#include "CalculatorHistory.h"

#include "BaseSqlObject.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace CalculatorHistory {

void ensureTable(BaseSqlObject &owner, const QString &table, const QStringList &columns)
{
    if (!BaseSqlObject::database(UserDB).isValid() || owner.isHaveTable(table, UserDB))
        return;
    QStringList definitions;
    for (const QString &column : columns)
        definitions << BaseSqlObject::quoted(column) + QStringLiteral(" varchar");
    definitions << QStringLiteral("id integer primary key autoincrement");
    owner.createTable(QStringLiteral("create table %1(%2)").arg(BaseSqlObject::quoted(table), definitions.join(QLatin1Char(','))),
                      UserDB);
}

bool insert(const QString &table, const QStringList &columns, const QStringList &values)
{
    // A short or long list would shift values into the wrong columns.
    if (values.size() != columns.size())
        return false;
    QSqlDatabase db = BaseSqlObject::database(UserDB);
    if (!db.isValid())
        return false;
    QStringList names, placeholders;
    for (const QString &column : columns) {
        names << BaseSqlObject::quoted(column);
        placeholders << QStringLiteral("?");
    }
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("insert into %1 (%2) values(%3)")
                           .arg(BaseSqlObject::quoted(table), names.join(QLatin1Char(',')), placeholders.join(QLatin1Char(',')))))
        return false;
    for (const QString &value : values)
        query.addBindValue(value.isNull() ? QStringLiteral("") : value);
    return query.exec();
}

bool remove(const QString &table, int row)
{
    QSqlDatabase db = BaseSqlObject::database(UserDB);
    if (!db.isValid())
        return false;
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("delete from %1 where id=?").arg(BaseSqlObject::quoted(table))))
        return false;
    query.addBindValue(row);
    return query.exec();
}

QList<QVariantMap> list(const QString &table)
{
    QList<QVariantMap> rows;
    QSqlDatabase db = BaseSqlObject::database(UserDB);
    if (!db.isValid())
        return rows;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select * from %1 order by id").arg(BaseSqlObject::quoted(table))))
        return rows;
    while (query.next()) {
        const QSqlRecord record = query.record();
        QVariantMap row;
        for (int i = 0; i < record.count(); ++i) {
            const QString name = record.fieldName(i);
            if (name == QLatin1String("id"))
                row.insert(name, query.value(i).toInt());
            else
                row.insert(name, query.value(i).toString());
        }
        rows << row;
    }
    return rows;
}

}
