#pragma once

#include <QString>

// The customer book numbers one customer category differently in each of its
// parts; this is the one place that maps them. Categories are the page tabs:
// 1 second-hand sale, 2 rent, 3 new house, 4 financial.
namespace customerkinds {

// The list's customerType (0 to 3) of a category; any other category gives 3.
int listTypeOfCategory(int category);
// The request type of the list: "3" sale and financial, "4" rent, "6" new house.
QString requestTypeOfListType(int listType);
// Financial customers travel with the sale customers' list type "3" and add
// type 1; this field, sent as "1", tells the server they are financial. The
// list types 3 and above and the entry form kind 3 are financial.
extern const char financialField[];
bool isFinancialListType(int listType);
bool isFinancialFormKind(int kind);
// The entry form kind (0 to 3) of a category.
int formKindOfCategory(int category);
// The detail page's customer kind of a list type: 2 rent, 1 every other
// (new-house customers open their own page).
int detailKindOfListType(int listType);
// The house kind of the choosers: 1 sale listings, 2 rent listings, 3 projects.
int houseKindOfCategory(int category);
// The `type` an added customer is sent with: 1 sale, 2 rent, 3 new house.
int addTypeOfCategory(int category);
// The follow-up type of a detail kind (1 sale, 2 rent, 3 new house): 8
// sale, 9 rent, 16 new house.
int followTypeOfDetailKind(int kind);
// The settings kind of the state labels (0 sale, 1 rent) of a detail kind.
int stateSettingsKindOfDetailKind(int kind);
// The tab text and the add pop-up's title of a category (1 to 4; others as 1).
QString tabTextOfCategory(int category);
QString addTitleOfCategory(int category);

} // namespace customerkinds
