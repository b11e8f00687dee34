#include "core/StaffRights.h"

namespace staffrights {

namespace {
constexpr int kWholeCompany = 0;
constexpr int kOwnStore = 1;
} // namespace

bool coversStore(const Actor &actor, RecordId storeId)
{
    if (actor.manager)
        return true;
    if (!actor.holds)
        return false;
    return actor.range == kWholeCompany || (actor.range == kOwnStore && storeId.isValid() && storeId == actor.storeId);
}

QString staffRefusal(const Actor &actor, const Member &member, bool needsJoined)
{
    if (!coversStore(actor, member.storeId))
        return noRightRefusal();
    if (member.boss)
        return QStringLiteral("当前账户是管理员账户，不支持操作！");
    if (needsJoined && !member.joined)
        return QStringLiteral("该账号当前状态不支持操作！");
    return QString();
}

QString computerSwitchRefusal(const Actor &actor, RecordId storeId)
{
    if (coversStore(actor, storeId))
        return QString();
    if (actor.holds && actor.range == kOwnStore)
        return QStringLiteral("您只能设置本门店的电脑登录限制，如需操作请联系管理员！");
    return noRightRefusal();
}

bool mayAssignJob(bool administratorJob)
{
    return !administratorJob;
}

QString noRightRefusal()
{
    return QStringLiteral("您没有权限操作，如需操作请联系管理员！");
}

QString assignRefusal()
{
    return QStringLiteral("不能将员工设为管理员");
}

QString addAdministratorRefusal()
{
    return QStringLiteral("不能添加管理员");
}

} // namespace staffrights
