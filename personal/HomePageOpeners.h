#pragma once

#include <QList>

#include <functional>

class QWidget;

// The detail windows the home pages' lists open, each in its shaded pop-up
// over host; a tip says so while the family that owns the window is not
// installed.
namespace HomePageOpeners {

// The contract detail pager over ids at row, 862 x 650 without a head;
// changed runs each time a contract changed there.
void openContract(QWidget *host, bool sale, const QList<int> &ids, int row, std::function<void()> changed = {});
// The customer detail (kind 1 second-hand, 2 rental, 3 new house) on tab,
// 850 x 650 titled "客户详情"; changed runs each time the customer changed
// there.
void openCustomer(QWidget *host, int id, int kind, int tab, std::function<void()> changed = {});

} // namespace HomePageOpeners
