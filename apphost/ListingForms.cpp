/*
 * Keeps the installed opener in one slot and forwards each request to it.
 */
#include "ListingForms.h"

namespace {
ListingFormOpener &installed()
{
    static ListingFormOpener opener;
    return opener;
}
} // namespace

void setListingFormOpener(ListingFormOpener opener)
{
    installed() = std::move(opener);
}

QWidget *openListingForm(QWidget *host, const ListingFormRequest &request, std::function<void(RecordId houseId)> saved)
{
    const ListingFormOpener &opener = installed();
    // Calling an empty std::function would throw std::bad_function_call, hence the test first.
    return opener ? opener(host, request, std::move(saved)) : nullptr;
}
