/*
 * Keeps the installed opener in one slot, which a later install replaces, and passes calls on to
 * it.
 */
#include "PortalOpeners.h"

namespace {

PortalListingFormOpener &installed()
{
    static PortalListingFormOpener opener;
    return opener;
}

} // namespace

void setPortalListingFormOpener(PortalListingFormOpener opener)
{
    installed() = std::move(opener);
}

QWidget *openPortalListingForm(QWidget *host, RecordId houseId, std::function<void()> added)
{
    // The test keeps an empty function from being called, which would throw.
    return installed() ? installed()(host, houseId, std::move(added)) : nullptr;
}
