/*
 * Answers what the signed-in user may do, and opens the pop-up the pages share. Each question
 * about the user reads the stored record anew through its own table object, so no answer is kept
 * here between calls.
 */
#include "widgets/kit/AdminPages.h"
#include "core/JsonFields.h"

#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/CommonAddWidget.h"

#include <QColor>

#include <climits>

namespace adminpages {

bool isManager()
{
    return UserMessage_DataSqlTable().getUserMessage().userinfo.ismanager;
}

bool mayManage(int item)
{
    UserMessage_DataSqlTable user;
    return user.getUserMessage().userinfo.ismanager || user.getAuthSelected(item);
}

staffrights::JobReach ownJob()
{
    // The raw row is read because the rights are parsed from its userauth JSON, while the manager
    // flag comes from its data.
    UserMessage_DataSqlTable user;
    const UserMessage_DataSqlTable::UserMessageRow row = user.readUserMessage();
    if (row.data.userinfo.ismanager)
        return staffrights::JobReach::everything();
    // Rights that are not selected are skipped below, so a range stored with one has no effect.
    staffrights::JobReach job = staffrights::JobReach::holding();
    for (const UserMessage_DataSqlTable::AuthItem &right :
         UserMessage_DataSqlTable::authItems(user.jsonToMapVector(row.userauth)))
        if (right.selected)
            job.hold(right.id, right.range);
    return job;
}

staffrights::Actor actorFor(int item)
{
    UserMessage_DataSqlTable user;
    staffrights::Actor actor;
    const UserMessage_DataSqlTable::UserMessageData data = user.getUserMessage();
    actor.manager = data.userinfo.ismanager;
    actor.storeId = data.userinfo.storeid;
    // Not joined with the manager flag as in mayManage(): the two travel separately, for the rule
    // to weigh.
    actor.holds = user.getAuthSelected(item);
    actor.range = user.getAuthRange(item);
    actor.memberId = data.userinfo.userid;
    actor.phone = data.userinfo.phone;
    actor.job = ownJob();
    return actor;
}

CommonAddWidget *openPopup(QWidget *opener, const QSize &size, const QString &title)
{
    auto *popup = new CommonAddWidget(opener, true);
    popup->resize(size);
    popup->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    return popup;
}

int jsonInt(const QJsonValue &value)
{
    return jsonfields::number(value);
}

} // namespace adminpages
