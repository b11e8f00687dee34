#pragma once

#include "widgets/kit/AdminPages.h"

// The signed-in user's rights as the call service checks them: the manager
// flag of the user record, else the permission item; a missing item is no
// right.
namespace ringlet {

using adminpages::isManager;
inline bool hasRight(int item)
{
    return adminpages::mayManage(item);
}

// Permission items of the call service and the books it hands callers to.
constexpr int kNewListing = 7;
constexpr int kNewCustomer = 16;
constexpr int kDownloadRecording = 107;
constexpr int kRealNumber = 111;

} // namespace ringlet
