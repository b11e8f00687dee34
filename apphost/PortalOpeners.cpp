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

QWidget *openPortalListingForm(QWidget *host, int houseId)
{
    return installed() ? installed()(host, houseId) : nullptr;
}
