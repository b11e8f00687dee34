#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class BaseSqlObject;

// The shared body of the calculator history tables: text columns plus an
// "id integer primary key autoincrement" in the user database.
namespace CalculatorHistory {
void ensureTable(BaseSqlObject &owner, const QString &table, const QStringList &columns);
bool insert(const QString &table, const QStringList &columns, const QStringList &values);
bool remove(const QString &table, int row);
QList<QVariantMap> list(const QString &table);
}
