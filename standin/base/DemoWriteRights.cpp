// The check every route of the company passes, as the company's server makes
// it: a write that a job right guards alone is refused, in the program's own
// words, to a member whose job lacks the right and to a caller of no
// company, who holds no right at all; and whatever a caller of no company
// would write into the company is undone and refused, so that nothing of his
// is stored with no company and handed to the members by the
// synchronisation. The rights a record's owner, store or range decide stay
// with the routes that read the record.

#include "standin/base/DemoCompanyPrivate.h"

namespace standin {

using namespace detail;

namespace {

struct GuardedWrite
{
    const char *path;
    int item;
    const char *refusal;   // as the program refuses the press
};

const GuardedWrite kGuardedWrites[] = {
    {"fd/hbInfoadd", 7, "您当前职位不支持录入新房源权限！"},
    {"app/ClientBookAdd", 16, "您当前职位不支持录入新客源权限！"},
    {"app/scontractadd", 21, "您当前职位不支持录入新合同权限！"},
    {"app/scontractrentadd", 21, "您当前职位不支持录入新合同权限！"},
    {"app/communityadd", 18, "您当前职位不支持录入新小区档案权限！"},
    {"app/savetocommunity", 18, "您当前职位不支持录入新小区档案权限！"},
    {"app/savetocommunitymore", 18, "您当前职位不支持录入新小区档案权限！"},
};

// What a caller of no company still writes: his own account (sign-in,
// password, name and head photo, the answer to an invitation, his prompts
// read) and his word to the vendor.
const char *const kOwnAccountPaths[] = {
    "userinfo/signin",       "userinfo/newPassword",     "userinfo/register",
    "workcenter/editpass",   "account/unlock",           "workcenter/joincompany",
    "workcenter/refusecompany", "workcenter/editname",   "workCenter/updateheaderphoto",
    "app/viewprompt",        "workcenter/feedbackadd",
};

bool ofNoCompany(const QVariantMap &user)
{
    return user.value(QStringLiteral("companyid")).toInt() <= 0;
}

} // namespace

bool DemoCompany::Private::refusedBeforeRoute(DemoConnection &connection, const Request &request, Reply *refusal) const
{
    for (const GuardedWrite &write : kGuardedWrites) {
        if (request.path != QLatin1String(write.path))
            continue;
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return false;   // the route tells of the sign-in itself
        if (ofNoCompany(user) || !hasRight(connection, user, write.item)) {
            *refusal = refused(QString::fromUtf8(write.refusal));
            return true;
        }
        return false;
    }
    return false;
}

bool DemoCompany::Private::refusedWrites(DemoConnection &connection, const Request &request, Reply *refusal) const
{
    for (const char *path : kOwnAccountPaths) {
        if (request.path == QLatin1String(path))
            return false;
    }
    const QVariantMap user = userOf(connection, request);
    if (user.isEmpty() || !ofNoCompany(user))
        return false;
    *refusal = refused(QStringLiteral("您还没有加入公司"));
    return true;
}

} // namespace standin
