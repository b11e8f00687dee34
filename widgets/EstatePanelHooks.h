#pragma once

#include <QVariantMap>
#include <functional>

class QWidget;

// Estate panels that the estate family builds and the listing detail's
// estate page shows. The estate family installs the factories when it
// registers; until then the estate page offers no merge and shows an empty
// building map tab.
//
// ---- HOOK: installed by the estate family (merge dialog, building map) ----
struct EstatePanelHooks
{
    // The page that moves an estate's listings to another estate and deletes
    // it. It must emit deleteAndDealSuccess() once done and closeWidget()
    // when the user cancels.
    std::function<QWidget *(QWidget *parent, int estateId)> mergeDialog;
    // The building map of an estate. It must emit refreshBaseMsg() after its
    // buildings changed and the store was synchronised.
    std::function<QWidget *(QWidget *parent)> buildingMap;
    // Hands a (new) estate record to a page made by buildingMap.
    std::function<void(QWidget *page, const QVariantMap &estate)> setBuildingMapEstate;
};

EstatePanelHooks &estatePanelHooks();

// The estate family's detail window shows the listing detail's estate page
// as its first tab; the house book installs this factory for it. The page
// emits deleteSuccess() after the estate was deleted and has the slot
// loadCommunity(int).
using EstateDetailPageFactory = std::function<QWidget *(QWidget *parent)>;
void setEstateDetailPageFactory(EstateDetailPageFactory factory);
EstateDetailPageFactory estateDetailPageFactory();
