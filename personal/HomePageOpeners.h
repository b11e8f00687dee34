#pragma once

#include "core/RecordId.h"

#include <QList>

#include <functional>

class QWidget;

// The detail windows the home pages' lists open, each in its shaded pop-up
// over host; a tip says so while the family that owns the window is not
// installed. The listing window still takes its listing as an int: one past
// it is told as a record that cannot be opened here, never opened as another.
namespace HomePageOpeners {

// The contract detail pager over ids at row, 862 x 650 without a head;
// changed runs each time a contract changed there.
void openContract(QWidget *host, bool sale, const RecordIds &ids, int row, std::function<void()> changed = {});
// The customer detail (kind 1 second-hand, 2 rental, 3 new house) on tab,
// 850 x 650 titled "客户详情"; changed runs each time the customer changed
// there.
void openCustomer(QWidget *host, RecordId id, int kind, int tab, std::function<void()> changed = {});
// The listing detail on startPage and subPage (the house book's pages).
void openHouse(QWidget *host, RecordId id, int startPage, int subPage);

} // namespace HomePageOpeners
