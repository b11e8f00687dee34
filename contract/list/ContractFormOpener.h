#pragma once

#include "core/RecordId.h"

#include <QVariantMap>

#include <functional>

class QWidget;

// Opens the sale or rent entry form in add mode, filled from record and
// linked to an electronic contract, in its pop-up over parent.
QWidget *openContractEntryForm(QWidget *parent, bool sale, const QVariantMap &record, RecordId eleContractId,
                               std::function<void()> onSuccess);
// Installs it as the process-wide contract form opener.
void installContractFormOpener();
