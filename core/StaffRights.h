#pragma once

#include "core/RecordId.h"

#include <QString>

// Who may change which member of the company, and which computers, one rule
// for the staff and computer pages that offer the changes and for the
// server's routes that take them: a row offers a change only where the
// server would take it, and the server refuses what no row offers.
namespace staffrights {

// The member acting, as one administration right item of his job weighs him.
struct Actor
{
    bool manager = false;  // the company's administrator
    RecordId storeId;
    bool holds = false;    // the item is ticked in his job's rights
    int range = -1;        // its data range: 0 the whole company, 1 his store
};

// The member a change is for.
struct Member
{
    RecordId storeId;
    bool boss = false;     // the administrator's account
    bool joined = false;   // accepted his invitation
};

// The manager, or the item held with a range that covers storeId: the whole
// company, or the actor's own store. Any other range covers nothing, and a
// store range never covers the whole company (no store).
bool coversStore(const Actor &actor, RecordId storeId);

// Why actor may not lock, move or change the job of member (needsJoined),
// or delete him (needsJoined false: one still invited may be deleted);
// empty when he may.
QString staffRefusal(const Actor &actor, const Member &member, bool needsJoined);

// Why actor may not turn the computer sign-in restriction of storeId (none:
// the whole company's); empty when he may. One whose right covers his own
// store is told that it does.
QString computerSwitchRefusal(const Actor &actor, RecordId storeId);

// A job the staff page and the form that adds a member may give: never the
// administrator's job, which the company has one holder of.
bool mayAssignJob(bool administratorJob);

// The refusals, in the program's words.
QString noRightRefusal();
QString assignRefusal();
QString addAdministratorRefusal();

} // namespace staffrights
