/*
 * Builds the sale or rent entry form inside a pop-up, and puts the function that does so into the
 * application-wide set of contract form openers. The form reports success by a signal, which
 * closes the pop-up and then runs the caller's callback.
 */
#include "contract/list/ContractFormOpener.h"

#include "contract/AddContractWidget.h"
#include "contract/AddRentHouseContractWidget.h"

#include "apphost/ContractForms.h"
#include "widgets/popups/CommonAddWidget.h"

#include <QPointer>

QWidget *openContractEntryForm(QWidget *parent, bool sale, const QVariantMap &record, RecordId eleContractId,
                               std::function<void()> onSuccess)
{
    auto *popup = new CommonAddWidget(parent, true);
    popup->resize(762, 662);
    popup->showWidget(sale ? QStringLiteral("添加售房合同") : QStringLiteral("添加租房合同"), nullptr,
                      QColor(0, 0, 0, 30), 1, true);
    ContractEntryForm *form = nullptr;
    if (sale)
        form = new AddContractWidget(parent, record, 0);
    else
        form = new AddRentHouseContractWidget(record, 0, parent);
    // The form is built from record with 0 as its own number, so the electronic contract is linked
    // separately, before the form is shown.
    form->setEleContractId(eleContractId);
    popup->insertContent(0, form);
    popup->show();
    QPointer<CommonAddWidget> frame = popup;
    // With popup as the context, the handler is dropped when the pop-up is destroyed. An empty
    // onSuccess is skipped.
    QObject::connect(form, &ContractEntryForm::addOrEditSuccess, popup, [frame, onSuccess](bool) {
        if (frame)
            frame->closeWidget();
        if (onSuccess)
            onSuccess();
    });
    return popup;
}

void installContractFormOpener()
{
    contractFormOpeners().entryForm = openContractEntryForm;
}
