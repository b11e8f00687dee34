#pragma once

#include "core/RecordId.h"

// A listing record as the local listing store hands it over carries its ids
// as the store keeps them; the house book works with record ids. The one
// place that turns a stored id into one, so that a store that already gives
// record ids passes them through unchanged.
inline RecordId listingRecordId(RecordId id)
{
    return id;
}

inline RecordId listingRecordId(qint64 stored)
{
    return RecordId::stored(stored);
}
