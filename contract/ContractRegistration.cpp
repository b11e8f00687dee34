#include "contract/ContractApp.h"

#include "contract/ContractDetailStackWidget.h"
#include "contract/list/ContractFormOpener.h"
#include "contract/list/ContractManager.h"

#include "apphost/AppNames.h"
#include "apphost/AppPages.h"
#include "apphost/ContractPager.h"

void registerContractApp()
{
    // The contract book page; the workbench hands it no index.
    AppPageFactory factory;
    factory.create = [](QWidget *host) -> QWidget * { return new ContractManager(host); };
    registerAppPage(APP_ContractManager, factory);

    // The electronic contracts turn an e-contract into a contract-book record.
    installContractFormOpener();

    // Other families (a listing's deal record, notices) open one contract.
    registerContractPager([](QWidget *parent, bool sale, int contractId) -> QWidget * {
        auto *pager = new ContractDetailStackWidget(parent, sale, 1);
        pager->loadContractIds(0, {contractId});
        return pager;
    });
}
