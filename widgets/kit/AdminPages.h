#pragma once

#include <QJsonValue>
#include <QSize>
#include <QString>

#include "core/StaffRights.h"

class CommonAddWidget;
class QWidget;

// What the administration pages of several apps share: the signed-in
// user's standing, the shaded pop-up their windows open in, and the strict
// reading of a whole number in a reply.
namespace adminpages {

// Whether the signed-in user is the company's manager.
bool isManager();
// The manager, or a user whose job holds the permission item; a missing
// item is no right.
bool mayManage(int item);
// What the signed-in user's own job holds, read from his rights (the
// manager's: everything).
staffrights::JobReach ownJob();
// The signed-in user as one administration right item of his job weighs
// him, for the rule the server keeps too (core/StaffRights.h).
staffrights::Actor actorFor(int item);

// A pop-up of size over opener titled title, shaded black at alpha 30,
// shaken by a click on the shade and centred over the main window; the
// caller inserts its page and shows it.
CommonAddWidget *openPopup(QWidget *opener, const QSize &size, const QString &title);

// A whole number within int, sent as a JSON number or as its text; anything
// else (a fraction, null, other text) gives 0.
int jsonInt(const QJsonValue &value);

} // namespace adminpages
