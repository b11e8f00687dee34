#pragma once

#include "core/RecordId.h"

#include <limits>

// The local listing store keys its listings' estates by an int still: an
// estate past one has no listings counted there, and 0 names no estate, so
// the counts of another estate are never shown for it.
inline int listingStoreEstate(RecordId estate)
{
    return estate.value() <= std::numeric_limits<int>::max() ? int(estate.value()) : 0;
}
