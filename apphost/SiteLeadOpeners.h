#pragma once

#include "core/RecordId.h"

#include <QJsonValue>

#include <functional>

class QWidget;

// The micro website's lead pages that the new-house app opens: the
// visitors who booked a viewing or claimed a coupon, and a project's site
// coupon. The micro website installs them from its registration; a caller
// finds an empty opener while it does not exist.
struct SiteLeadOpeners
{
    // The lead list of kind (0 coupon claimants, 1 viewing appointments)
    // in its shaded 662 x 612 pop-up over parent; returns the pop-up.
    std::function<QWidget *(QWidget *parent, int kind)> leadList;
    // The number of leads a lead list reply ("total") reports.
    std::function<int(const QJsonValue &data)> leadCount;
    // The coupon settings of project in its 562 x 412 pop-up over parent;
    // saved gets the saved show flag and picture address.
    std::function<QWidget *(QWidget *parent, RecordId projectId, std::function<void(bool show, const QString &photo)> saved)>
        couponSettings;
};

// The process-wide openers.
SiteLeadOpeners &siteLeadOpeners();
