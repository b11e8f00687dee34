/*
 * Grants hiding to managers alone and supplies the refusal's wording.
 */
#include "core/RecordingRights.h"

namespace recordingrights {

bool mayHide(bool manager)
{
    return manager;
}

QString hideRefusal()
{
    return QStringLiteral("您没有权限修改，如需修改请联系管理员！");
}

} // namespace recordingrights
