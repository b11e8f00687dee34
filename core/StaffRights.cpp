#include "core/StaffRights.h"

#include "core/JsonFields.h"

#include <QJsonObject>

namespace staffrights {

namespace {
constexpr int kWholeCompany = 0;
constexpr int kOwnStore = 1;

// The items whose range is numbered otherwise: the call records count
// their choices from the narrowest, the daily report keeps its entry mode.
constexpr int kCallRecordsItem = 105;
constexpr int kDayReportItem = 51;

JobReach::Breadth breadthOf(int item, int range)
{
    if (range < 0 || item == kDayReportItem)
        return JobReach::NoRange;
    if (item == kCallRecordsItem) {
        switch (range) {
        case 0: return JobReach::SelfOnly;
        case 1: return JobReach::OwnStore;
        default: return JobReach::WholeCompany;
        }
    }
    switch (range) {
    case 1: return JobReach::OwnStore;
    case 2: return JobReach::SelfOnly;
    case 3: return JobReach::ManagedArea;
    default: return JobReach::WholeCompany;
    }
}

bool sameMember(const Actor &actor, const Member &member)
{
    return (actor.memberId.isValid() && actor.memberId == member.id)
           || (!actor.phone.isEmpty() && actor.phone == member.phone);
}
} // namespace

JobReach JobReach::everything()
{
    JobReach job;
    job.m_known = true;
    job.m_everything = true;
    return job;
}

JobReach JobReach::holding()
{
    JobReach job;
    job.m_known = true;
    return job;
}

void JobReach::hold(int item, int range)
{
    m_codes.insert(item, range < 0 ? -1 : range);
    m_breadths.insert(item, breadthOf(item, range));
}

bool JobReach::isWithin(const JobReach &own) const
{
    if (!m_known || !own.m_known)
        return false;
    if (own.m_everything)
        return true;
    if (m_everything)
        return false;
    for (auto it = m_breadths.cbegin(); it != m_breadths.cend(); ++it) {
        const auto held = own.m_breadths.constFind(it.key());
        if (held == own.m_breadths.cend())
            return false;
        // An item that reaches some way is no wider only where own's
        // reaches as far; one own holds without a range is not known to.
        if (it.value() != NoRange && (held.value() == NoRange || held.value() < it.value()))
            return false;
    }
    return true;
}

QJsonArray JobReach::toJson() const
{
    QJsonArray items;
    for (auto it = m_codes.cbegin(); it != m_codes.cend(); ++it) {
        QJsonObject item{{"item", it.key()}};
        if (it.value() >= 0)
            item.insert(QStringLiteral("range"), it.value());
        items.append(item);
    }
    return items;
}

JobReach JobReach::fromJson(const QVariant &value)
{
    bool isList = false;
    const QVariantList items = jsonfields::list(value, &isList);
    if (!isList || items.size() > kMostRightItems)
        return JobReach();
    JobReach job = holding();
    for (const QVariant &element : items) {
        const QVariantMap item = jsonfields::record(element);
        int number = 0;
        if (!jsonfields::readWhole(item.value(QStringLiteral("item")), &number) || number <= 0)
            return JobReach();
        int range = -1;
        if (item.contains(QStringLiteral("range"))
            && (!jsonfields::readWhole(item.value(QStringLiteral("range")), &range) || range < 0))
            return JobReach();
        job.hold(number, range);
    }
    return job;
}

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

QString jobChangeRefusal(const Actor &actor, const Member &member)
{
    const QString refusal = staffRefusal(actor, member, true);
    if (!refusal.isEmpty())
        return refusal;
    if (sameMember(actor, member))
        return ownJobRefusal();
    if (!actor.manager && !member.job.isWithin(actor.job))
        return widerMemberRefusal();
    return QString();
}

bool mayAssignJob(bool administratorJob)
{
    return !administratorJob;
}

bool mayGiveJob(const Actor &actor, bool administratorJob, const JobReach &job)
{
    return mayAssignJob(administratorJob) && (actor.manager || job.isWithin(actor.job));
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

QString ownJobRefusal()
{
    return QStringLiteral("不能修改自己的职位，如需修改请联系管理员！");
}

QString widerMemberRefusal()
{
    return QStringLiteral("该员工职位的权限超出您的职位，不支持修改！");
}

QString widerJobRefusal()
{
    return QStringLiteral("不能设置权限超出您职位的职位，如需设置请联系管理员！");
}

} // namespace staffrights
