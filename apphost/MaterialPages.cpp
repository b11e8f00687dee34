/*
 * Keeps one set of page functions, replaced as a whole on registration; readers get a copy that
 * later registrations leave unchanged.
 */
#include "apphost/MaterialPages.h"

namespace {
MaterialPages &registeredMaterialPages()
{
    static MaterialPages pages;
    return pages;
}
} // namespace

void registerMaterialPages(const MaterialPages &pages)
{
    registeredMaterialPages() = pages;
}

MaterialPages materialPages()
{
    return registeredMaterialPages();
}
