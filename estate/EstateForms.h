#pragma once

#include "core/RecordId.h"

#include <QVariantMap>

#include <functional>

class QWidget;

// The estate forms in their pop-ups, for the pages of this family; other
// families reach them through estateOpeners(), which registerEstateApp()
// fills with these.
namespace estateforms {

// The archive form over parent: an empty record adds an estate; a record
// with asNewEstate true adds one pre-filled from it; with asNewEstate false
// it edits that estate. onSuccess runs after the pop-up closed on success
// (the caller shows its own tip). Returns the pop-up.
QWidget *openArchiveForm(QWidget *parent, const QVariantMap &record, bool asNewEstate, std::function<void()> onSuccess);
// The estate detail window of estateId; onDeleted runs when the estate was
// deleted there. Returns the pop-up.
QWidget *openEstateDetail(QWidget *parent, RecordId estateId, std::function<void()> onDeleted);
// The estate settings ("小区设置"). Returns the pop-up.
QWidget *openEstateSettings(QWidget *parent);

} // namespace estateforms
