#include "contract/ContractApp.h"

#include "contract/ContractDetailStackWidget.h"
#include "contract/list/ContractFormOpener.h"
#include "contract/list/ContractManager.h"

#include "apphost/AppNames.h"
#include "apphost/AppPages.h"
#include "apphost/ContractPager.h"
#include "apphost/NoticeDetails.h"

void registerContractApp()
{
    // The contract book page: index 1 opens 售房合同, 2 租房合同.
    AppPageFactory factory;
    factory.create = [](QWidget *host) -> QWidget * { return new ContractManager(host); };
    factory.applyIndex = [](QWidget *page, int index, int) {
        if (auto *book = qobject_cast<ContractManager *>(page))
            book->openKind(index);
    };
    registerAppPage(APP_ContractManager, factory);

    // The electronic contracts turn an e-contract into a contract-book record.
    installContractFormOpener();

    // Other families (a listing's deal record) open contracts through the pager.
    registerContractPager([](QWidget *parent, bool sale, const RecordIds &ids, int row,
                             std::function<void()> changed) -> QWidget * {
        auto *pager = new ContractDetailStackWidget(parent, sale, 1);
        pager->loadContractIds(row, ids);
        QObject::connect(pager, &ContractDetailStackWidget::refreshlist, pager, [changed] {
            if (changed)
                changed();
        });
        return pager;
    });

    // A clicked contract prompt of the tray: type 10 is a sale contract.
    registerNoticeDetail(NoticeDetail::Contract, [](QWidget *parent, RecordId id, int type, int) -> QWidget * {
        auto *pager = new ContractDetailStackWidget(parent, type == 10, 1);
        pager->loadContractIds(0, {id});
        return pager;
    });
}
