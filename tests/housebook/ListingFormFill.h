#pragma once

#include <QWidget>

class ListingFormCore;

namespace listingfill {

// The child of form called name; a missing one ends the test run, as the
// form's designer file must have it.
template <typename T>
T *child(QWidget &form, const char *name)
{
    T *w = form.findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no child %s", name);
    return w;
}

} // namespace listingfill

// Fills every field of a listing form past its estate, building, unit and
// room so that the save checks pass: layout 3-2-1 on floor 5 of 18, 123.4567
// square metres for 999999.9999, a contact, tags, traffic (and facilities
// where the form has them) and a remark, with "& = + % #" in the free texts.
void fillListingDetails(ListingFormCore &form);
