#pragma once

#include "core/RecordId.h"

#include <QJsonArray>
#include <QMap>
#include <QString>
#include <QVariant>

// Who may change which member of the company, and which computers, one rule
// for the staff and computer pages that offer the changes and for the
// server's routes that take them: a row offers a change only where the
// server would take it, and the server refuses what no row offers.
namespace staffrights {

// Most right items one job's list holds: far beyond the items any job
// editor offers, it only keeps out a list that would swamp the client.
constexpr int kMostRightItems = 1000;

// How far a job's rights reach: the right items it holds, each with the
// breadth of its data range. Jobs are weighed against each other by it: a
// job is no wider than another when the other holds every item it holds,
// each at least as far. A job whose rights were never read reaches
// everywhere, so nobody but the manager gives it or takes it away.
class JobReach
{
public:
    // How far one item's data range reaches, narrowest first.
    enum Breadth { NoRange = -1, SelfOnly = 0, OwnStore = 1, ManagedArea = 2, WholeCompany = 3 };

    // Unknown: nothing read yet.
    JobReach() = default;
    // The administrator's job: every right of the company.
    static JobReach everything();
    // A job holding nothing yet, whose items are then added by hold().
    static JobReach holding();

    // The job holds item with its range as the job rights keep it (-1: the
    // item has none). The range's code is read as the item numbers its
    // choices: most items 0 the whole company, 1 the store, 2 only his own,
    // 3 the managed area; the call records the other way round, 0 only his
    // own to 2 the whole company; the daily report's entry mode is no range.
    // A code no item gives reaches the whole company.
    void hold(int item, int range);

    bool isKnown() const { return m_known; }
    bool isEverything() const { return m_everything; }
    // No wider than own: own holds every item this one holds, each at least
    // as far. Nothing unknown is within anything, and nothing is within an
    // unknown job.
    bool isWithin(const JobReach &own) const;

    // The items a job holds as the job list carries them, each
    // {"item": id, "range": code} ("range" only where the item has one).
    QJsonArray toJson() const;
    // Read from that list (a list or its JSON text); a value that is no such
    // list, or one longer than kMostRightItems, gives an unknown job.
    static JobReach fromJson(const QVariant &value);

private:
    bool m_known = false;
    bool m_everything = false;
    QMap<int, int> m_codes;     // item -> its range code as kept, -1 none
    QMap<int, int> m_breadths;  // item -> Breadth
};

// The member acting, as one administration right item of his job weighs him.
struct Actor
{
    bool manager = false;  // the company's administrator
    RecordId storeId;
    bool holds = false;    // the item is ticked in his job's rights
    int range = -1;        // its data range: 0 the whole company, 1 his store
    // Who he is, to know his own record by: his staff id and his phone.
    RecordId memberId;
    QString phone;
    JobReach job;          // what his own job holds
};

// The member a change is for.
struct Member
{
    RecordId storeId;
    bool boss = false;     // the administrator's account
    bool joined = false;   // accepted his invitation
    RecordId id;
    QString phone;
    JobReach job;          // what his job holds now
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

// Why actor may not change member's job at all: the refusals of
// staffRefusal, his own record (nobody sets his own job), and a member whose
// job is wider than the actor's (it is the manager's to change); empty when
// he may change it to a job he may give.
QString jobChangeRefusal(const Actor &actor, const Member &member);

// A job the staff page and the form that adds a member may give: never the
// administrator's job, which the company has one holder of.
bool mayAssignJob(bool administratorJob);
// ... and of those, the ones actor may give: the manager any, anyone else
// one no wider than his own.
bool mayGiveJob(const Actor &actor, bool administratorJob, const JobReach &job);

// The refusals, in the program's words.
QString noRightRefusal();
QString assignRefusal();
QString addAdministratorRefusal();
QString ownJobRefusal();
QString widerMemberRefusal();
QString widerJobRefusal();

} // namespace staffrights
