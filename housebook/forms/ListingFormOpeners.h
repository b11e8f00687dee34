#pragma once

#include "ListingFormCore.h"

#include <functional>

class CommonAddWidget;

// The pop-ups the house book shows its listing forms in (762 by 662). saved
// runs with the saved listing's id after the store caught up, once the
// pop-up has closed.
namespace listingforms {

ListingFormCore *makeForm(QWidget *parent, bool rent);
// A new listing: the estate chooser opens at once.
CommonAddWidget *openNew(QWidget *host, bool rent, std::function<void(RecordId)> saved);
// Editing a listing of the house book; reselectEstate makes the agent
// choose its estate again (where the rights allow moving it).
CommonAddWidget *openEdit(QWidget *host, const ListingFormCore::HouseData &house, std::function<void(RecordId)> saved,
                          bool reselectEstate = false);
// Installs the opener other families reach through apphost/ListingForms.h.
void installOpener();

} // namespace listingforms
