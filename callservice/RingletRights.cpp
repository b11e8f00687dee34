#include "RingletRights.h"

#include "storage/UserMessage_DataSqlTable.h"

namespace ringlet {

bool isManager()
{
    UserMessage_DataSqlTable table;
    return table.getUserMessage().userinfo.ismanager;
}

bool hasRight(int item)
{
    UserMessage_DataSqlTable table;
    return table.getUserMessage().userinfo.ismanager || table.getAuthSelected(item);
}

} // namespace ringlet
