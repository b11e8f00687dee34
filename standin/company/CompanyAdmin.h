#pragma once

// Inside the stand-in's company administration: what its route files share.

#include "standin/base/DemoCompanyPrivate.h"
#include "core/StaffRights.h"

#include <QString>
#include <QVariantMap>

namespace standin {
namespace admin {

// Base administration rights: staff accounts, staff computers, top-ups, stores.
constexpr int kStaffRight = 1;
constexpr int kComputerRight = 3;
constexpr int kStoreRight = 35;

extern const char kNoRight[];

bool isManagerUser(const QVariantMap &user);
// Lock and invitation state of the staff ("staffadmin"); a member without a
// row is joined with both sign-ins open.
bool prepareStaffAdmin(DemoConnection &c);
// The member as his job's item weighs him, for the one rule of who may
// change which member and which computers (core/StaffRights.h).
staffrights::Actor actorOf(DemoConnection &c, const QVariantMap &user, int item);
// The manager, or a job holding item with a range covering storeId (the
// whole company, or the holder's own store; storeId 0, the whole company,
// only for the first).
bool mayTouchStore(DemoConnection &c, const QVariantMap &user, int item, qint64 storeId);

struct StaffTarget
{
    qint64 id = 0;
    qint64 storeId = 0;
    bool boss = false;
    QString name;
    QString phone;
    QString status;
    qint64 jobId = 0;
    // Only a member who accepted his invitation takes part in the company.
    bool joined() const { return status == QStringLiteral("已加入"); }
};

// The refusal of a hand-over to heir, who has not joined yet.
QString notJoinedHeir(const StaffTarget &heir);

// An active member of the company; id 0 when there is none.
StaffTarget staffTarget(DemoConnection &c, qint64 company, qint64 id);
// Why user may not act on target with item (no such member, no right for
// his store, the administrator, and, when joined is asked, a member who has
// not joined); empty when he may.
QString staffRefusal(DemoConnection &c, const QVariantMap &user, const StaffTarget &target, bool needsJoined);
// Why user may not change target's job at all: the refusals above, his own
// record, a member whose job is wider than user's own; empty when he may.
QString jobChangeRefusal(DemoConnection &c, const QVariantMap &user, const StaffTarget &target);
// Whether user may give the job jobId: never the administrator's, and but
// for the manager one no wider than his own.
bool mayGiveJob(DemoConnection &c, const QVariantMap &user, qint64 jobId, bool administratorJob);
bool storeOfCompany(DemoConnection &c, qint64 company, qint64 storeId);
// How listings name their holder (the generator's role text).
QString roleText(const QString &name, const QString &phone);
// Why a typed text is refused: whenEmpty for an empty one, "<what>不能超过
// <limit>个字" for one past the limit, so a long text is not told it is
// missing; empty when it is taken.
QString textRefusal(const QString &text, int limit, const QString &whenEmpty, const QString &what);

} // namespace admin
} // namespace standin
