#pragma once

#include "core/RecordId.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <QVariant>

// The signed-in user's store as a record id, to be compared with the store
// a contract row names; no id when the user belongs to none.
inline RecordId storeOfUser(const UserMessage_DataSqlTable::UserMessageData &user)
{
    return RecordId::of(QVariant::fromValue(user.userinfo.storeid));
}
