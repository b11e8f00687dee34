#pragma once

#include <QVariantMap>

#include <functional>

class QWidget;

// The estate family's forms as other families open them, without linking
// the family: estate/ installs the openers when it registers, the house book
// installs the estate page of its listing detail window. Each getter returns
// an empty function until its opener is installed.

// The estate archive form in its pop-up over parent: an empty record adds an
// estate; a record with asNewEstate true adds one pre-filled from it; with
// asNewEstate false it edits that estate. onSuccess runs after the pop-up
// closed on success. Returns the pop-up.
using EstateArchiveFormOpener = std::function<QWidget *(QWidget *parent, const QVariantMap &record, bool asNewEstate,
                                                        std::function<void()> onSuccess)>;
void installEstateArchiveFormOpener(EstateArchiveFormOpener opener);
EstateArchiveFormOpener estateArchiveFormOpener();

// The estate detail window (details and album) of estate id in its pop-up
// over parent; onDeleted runs when the estate was deleted there. Returns the
// pop-up.
using EstateDetailOpener = std::function<QWidget *(QWidget *parent, int estateId, std::function<void()> onDeleted)>;
void installEstateDetailOpener(EstateDetailOpener opener);
EstateDetailOpener estateDetailOpener();

// The estate settings ("小区设置") in their pop-up over parent.
using EstateSettingsOpener = std::function<QWidget *(QWidget *parent)>;
void installEstateSettingsOpener(EstateSettingsOpener opener);
EstateSettingsOpener estateSettingsOpener();

// The estate archive page of the listing detail window, a child of parent
// showing estate id; it offers the signal deleteSuccess(). Installed by the
// house book; until then the estate detail window shows a page of its own.
using EstateArchivePageFactory = std::function<QWidget *(QWidget *parent, int estateId)>;
void installEstateArchivePageFactory(EstateArchivePageFactory factory);
EstateArchivePageFactory estateArchivePageFactory();

// The merge dialog that moves an estate's listings to another estate before
// the estate is deleted; onDeleted runs when it was. Installed by the estate
// archive; until then the estate pages cannot delete an estate.
using EstateMergeOpener = std::function<QWidget *(QWidget *parent, int estateId, std::function<void()> onDeleted)>;
void installEstateMergeOpener(EstateMergeOpener opener);
EstateMergeOpener estateMergeOpener();
