#pragma once

#include "core/RecordId.h"

#include <functional>

class QWidget;

// The contract detail pager, built by the contract family. Until it is
// registered, hosts show that contracts cannot be viewed yet. The pager may
// offer the signal closeWidget() (its host closes it).

// The detail of contract ids[row] (sale contracts when sale is true), a child
// of parent, paging through ids: the opener's page of a list, or one id.
// changed runs each time a contract changed there (edited, marked, a receipt
// added, deleted), so the opener can show its rows anew.
using ContractPagerFactory = std::function<QWidget *(QWidget *parent, bool sale, const RecordIds &ids, int row,
                                                     std::function<void()> changed)>;

// Register (or, with an empty factory, remove) the factory.
void registerContractPager(ContractPagerFactory factory);
// The registered factory; empty when none is registered.
ContractPagerFactory contractPagerFactory();
