#pragma once

#include "BaseSqlObject.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// Which list columns and search fields the city public listings show: the
// single row (id 1) of "cityHouseSet_2" in the user database, holding the
// column set (`showsort`) and the search set (`searchsort`) as JSON texts.
class CityHouseSet_DataSqlTable : public BaseSqlObject
{
    Q_OBJECT
public:
    explicit CityHouseSet_DataSqlTable(QObject *parent = nullptr);

    static QString tableName();
    // The columns in table order.
    static QStringList columnNames();

    void insertDefaultRow();
    // Replaces one set of row 1 whole; false for a column other than
    // "showsort" and "searchsort" and when the statement fails.
    bool updateValue(const QString &column, const QVariant &value);
    // Row 1 as id/showsort/searchsort; empty when there is no such row.
    QVariantMap readSet();

    // The stored sets refreshed from the catalogues (nothing merged in: the
    // city listings offer whatever their set holds).
    QList<QVariantMap> loadSearchItems(bool onlyChosen);
    QList<QVariantMap> loadShowColumns(bool onlyChosen);
};
