#include "CityHouseSet_DataSqlTable.h"

#include "HouseBookCatalogue.h"
#include "HouseBookSet_SqlTable.h"

#include <QSqlQuery>

CityHouseSet_DataSqlTable::CityHouseSet_DataSqlTable(QObject *parent)
    : BaseSqlObject(parent)
{
    if (isHaveTable(tableName(), UserDB))
        return;
    if (createTable(QStringLiteral("create table %1(id int,showsort varchar,searchsort varchar)").arg(quoted(tableName())),
                    UserDB))
        insertDefaultRow();
}

QString CityHouseSet_DataSqlTable::tableName()
{
    return QStringLiteral("cityHouseSet_2");
}

QStringList CityHouseSet_DataSqlTable::columnNames()
{
    return {QStringLiteral("id"), QStringLiteral("showsort"), QStringLiteral("searchsort")};
}

void CityHouseSet_DataSqlTable::insertDefaultRow()
{
    QSqlDatabase db = database(UserDB);
    if (!db.isValid())
        return;
    HouseBookSet_SqlTable houseBook;
    const QString showSort = mapVectorToJson(houseBook.getChosenColumns(HouseBookCatalogue::cityColumns()));
    const QString searchSort = mapVectorToJson(houseBook.getChosenItems(HouseBookCatalogue::citySearchFields()));
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("insert into %1 values(?,?,?)").arg(quoted(tableName())))) {
        reportFailure(query);
        return;
    }
    query.addBindValue(1);
    query.addBindValue(showSort);
    query.addBindValue(searchSort);
    if (!query.exec())
        reportFailure(query);
}

bool CityHouseSet_DataSqlTable::updateValue(const QString &column, const QVariant &value)
{
    if (column != QLatin1String("showsort") && column != QLatin1String("searchsort"))
        return false;
    return setSingleRowValue(UserDB, tableName(), column, value);
}

QVariantMap CityHouseSet_DataSqlTable::readSet()
{
    return singleRow(UserDB, tableName());
}

QList<QVariantMap> CityHouseSet_DataSqlTable::loadSearchItems(bool onlyChosen)
{
    HouseBookSet_SqlTable houseBook;
    QVariantMap cache;
    return houseBook.getSearchItems(HouseBookCatalogue::CityListings, onlyChosen, cache);
}

QList<QVariantMap> CityHouseSet_DataSqlTable::loadShowColumns(bool onlyChosen)
{
    HouseBookSet_SqlTable houseBook;
    QVariantMap cache;
    return houseBook.getShowColumns(HouseBookCatalogue::CityListings, onlyChosen, false, cache);
}
