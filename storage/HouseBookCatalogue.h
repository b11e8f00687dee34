#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The program's own column and search catalogues and the id lists that the
// sets of every table kind are made of. HouseBookSet_SqlTable turns them into
// item lists; nothing here touches a database.
namespace HouseBookCatalogue {

// Kinds of column and search sets (the first argument of
// HouseBookSet_SqlTable::getShowColumns and getSearchItems).
enum Kind {
    SaleListings = 0,
    RentListings = 1,
    CityListings = 2,
    SaleContracts = 3,
    RentContracts = 4,
    Customers = 5
};

// JSON array texts of BookColumnItem, BookSearchItem (option lists not yet
// filled) and the house-book category items.
QString columnCatalogueText();
QString searchCatalogueText();
QString categoryItemsText();

// Items a kind offers, by their numbers in the catalogue, in the order new
// items take; empty for a kind that offers whatever its stored set holds.
QList<int> builtInSearchFields(int kind);
QList<int> builtInColumns(int kind);

// Contents of a new house-book settings row.
QList<int> defaultCategories();
QList<int> defaultSaleSearchFields();   // in this order
QList<int> defaultSaleColumns();   // taken in catalogue order
QList<int> defaultRentSearchFields();   // in this order
QList<int> defaultRentColumns();   // taken in catalogue order

// The facilities a rental can offer ("配套"), in the order the pickers of
// the listing and contract forms show them.
QStringList facilities();

// Contents of a new city listing settings row.
QList<int> citySearchFields();          // in this order
QList<int> cityColumns();          // taken in catalogue order

} // namespace HouseBookCatalogue
