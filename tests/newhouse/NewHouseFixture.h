#pragma once

#include "../estate/EstateFixture.h"
#include "TestIds.h"

#include <QList>
#include <QString>
#include <QVariant>

// The estate tests' demo company and session, with the user record the
// new-house pages read: items 60 and 61 carry their sections.
class NewHouseFixture : public EstateFixture
{
public:
    // The user record the client keeps: manager or not, the selected right
    // items, and items 60 and 61 with the sub-items sons.
    void setUser(bool manager, const QList<int> &rights, const QString &sons = QStringLiteral("楼盘详情"));
    // The phone of an agent of the company (no manager).
    QString agentPhone();
};
