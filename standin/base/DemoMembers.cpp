#include "standin/base/DemoMembers.h"

#include "standin/base/DemoCompanyPrivate.h"
#include "standin/company/CompanyAdmin.h"

#include <QSqlQuery>

namespace standin {

bool demoMembers(DemoConnection &connection, int company, QList<DemoMember> *members, QString *error)
{
    members->clear();
    // The invitation states are made once, before the first part that
    // gives members records.
    if (!admin::prepareStaffAdmin(connection)) {
        if (error)
            *error = QStringLiteral("the staff states could not be made");
        return false;
    }
    QSqlQuery q(connection.database());
    if (!runQuery(q, QStringLiteral("select staff.id, staff.storeid, staff.name, staff.phone, coalesce(job.name, '') "
                                    "from staff left join job on job.id = staff.jobid where staff.companyid = ? and ")
                         + detail::joinedStaff() + QStringLiteral(" order by staff.id"),
                  {company}, error))
        return false;
    while (q.next())
        members->append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                         q.value(4).toString()});
    return true;
}

} // namespace standin
