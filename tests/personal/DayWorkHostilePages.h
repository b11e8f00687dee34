#pragma once

#include "HostileReplies.h"

#include <QList>

// The daily report pages as the hostile-server test opens them: the report
// list, a demo report's detail, the customer and contract choosers and both
// pages of the contract step chooser.
QList<hostile::Page> dayWorkHostilePages();
