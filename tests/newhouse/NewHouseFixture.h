#pragma once

#include "../estate/EstateFixture.h"
#include "core/RecordId.h"

#include <QList>
#include <QString>
#include <QVariant>

// The record id of a number the test picked or the demo company answered.
inline RecordId idOf(qint64 number)
{
    return RecordId::of(QVariant(number));
}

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
