#pragma once

// The company's members as the demo's records take them: staff who joined
// (neither an invited agent of no company nor one who has not accepted his
// invitation yet), so every call, listing or record the demo gives a member
// belongs to one the store's person filter lists.

#include "standin/server/DemoSql.h"

#include <QList>
#include <QString>

namespace standin {

struct DemoMember
{
    int id = 0;
    int storeId = 0;
    QString name;
    QString phone;
    QString job;
};

// The joined members of company in id order; false with the reason in
// error when they could not be read.
bool demoMembers(DemoConnection &connection, int company, QList<DemoMember> *members, QString *error = nullptr);

} // namespace standin
