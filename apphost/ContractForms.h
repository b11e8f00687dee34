#pragma once

#include "core/RecordId.h"

#include <QVariantMap>

#include <functional>

class QWidget;

// The contract book's entry forms as other families open them (the
// electronic-contract list turns an e-contract into a contract-book record).
// The contract family installs the opener at registration; a caller finds an
// empty opener while it does not exist.
struct ContractFormOpeners
{
    // Shows the sale (sale true, pop-up "添加售房合同") or rent ("添加租房合同")
    // entry form in add mode in a shaded 762 x 662 pop-up over parent,
    // filled from record (keys as a contract detail record: "contractno",
    // "storename", "storeid", "qianren", "qiantime", "houseaddress",
    // "districtname", "uses", "builtuparea", "price", "sellerinfo" and
    // "buyerinfo" as lists of {"name", "phone", "idcard"}, ...). An
    // eleContractId links the saved record to that e-contract. onSuccess runs
    // after the server accepted the record and the pop-up closed. Returns the
    // pop-up.
    std::function<QWidget *(QWidget *parent, bool sale, const QVariantMap &record, RecordId eleContractId,
                            std::function<void()> onSuccess)>
        entryForm;
};

// The process-wide openers.
ContractFormOpeners &contractFormOpeners();
