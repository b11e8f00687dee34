#pragma once

#include "core/RecordId.h"

#include <functional>

class QWidget;

// The portal listing form ("添加安选房源") as the house book's listing
// detail opens it: the market family installs the opener; the detail hands
// it the shown sale listing by its id in the local listing store. added runs
// once the portal took the listing and the pop-up closed, so the detail can
// show it as published there. Until an opener is installed
// openPortalListingForm opens nothing and returns null.
using PortalListingFormOpener = std::function<QWidget *(QWidget *host, RecordId houseId, std::function<void()> added)>;
void setPortalListingFormOpener(PortalListingFormOpener opener);
QWidget *openPortalListingForm(QWidget *host, RecordId houseId, std::function<void()> added);
