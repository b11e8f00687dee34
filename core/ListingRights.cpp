#include "core/ListingRights.h"

namespace listingrights {

namespace {

bool samePhone(const QString &a, const QString &b)
{
    return !a.isEmpty() && a == b;
}

} // namespace

bool mayEdit(const Editor &editor, const Listing &listing)
{
    return editor.manager || (editor.ownListings && samePhone(listing.ownerPhone, editor.phone))
           || (!listing.isPrivate && editor.publicListings)
           || (listing.maintainerReviewed && samePhone(listing.maintainerPhone, editor.phone));
}

bool mayChangeEstate(const Editor &editor, const Listing &listing)
{
    if (editor.manager)
        return true;
    return editor.estateRight
           && (samePhone(listing.ownerPhone, editor.phone) || editor.estateRange == WholeCompany
               || (editor.estateRange == OwnStore && listing.storeId == editor.storeId));
}

QString editRefusal()
{
    return QStringLiteral("您没有修改该房源的权限");
}

QString estateRefusal()
{
    return QStringLiteral("您当前没有修改该房源小区的权限，请联系管理员开通！");
}

} // namespace listingrights
