#pragma once

// The e-contract app's routes and demo rows (DemoEContractApp.cpp), reached
// from the e-contract printing side, which owns the tables they extend.

#include "standin/server/DemoSql.h"
#include "standin/server/StandinServer.h"

#include <QString>
#include <QVariantMap>

#include <functional>

namespace standin {
namespace econtracts {

struct AppSide
{
    int companyId = 0;
    QString companyName;
    QString shortName;
    QString companyTel;
    // Runs work with the database and the signed-in staff member; answers
    // "not signed in" itself when there is none.
    using UserWork = std::function<Reply(DemoConnection &, const QVariantMap &user)>;
    std::function<Reply(const Request &, const UserWork &)> asUser;
};

// The choices of the contracts' 所在区域 and 片区 fields: the demo city's
// districts, and each with its areas.
QString districtChoices();
QString areaChoices();

bool prepareEContractApp(const AppSide &side, DemoConnection &connection, QString *error);
void installEContractApp(const AppSide &side, StandinServer &server);

} // namespace econtracts
} // namespace standin
