#include "contract/ContractApp.h"

#include "contract/ContractDetailStackWidget.h"

#include "apphost/ContractPager.h"

void registerContractApp()
{
    // Other families (a listing's deal record, notices) open one contract.
    registerContractPager([](QWidget *parent, bool sale, int contractId) -> QWidget * {
        auto *pager = new ContractDetailStackWidget(parent, sale, 1);
        pager->loadContractIds(0, {contractId});
        return pager;
    });
}
