#include "core/SettingsRights.h"

namespace settingsrights {

bool mayChangeCompanySettings(bool manager)
{
    return manager;
}

QString cloudRefusal()
{
    return QStringLiteral("您没有权限修改云采集设置，如需修改请联系管理员！");
}

QString cityRefusal()
{
    return QStringLiteral("您没有权限修改城市公盘设置，如需修改请联系管理员！");
}

} // namespace settingsrights
