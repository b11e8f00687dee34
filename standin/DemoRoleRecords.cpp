// The role records an agent files from a listing's roles tab. A filed
// record makes the sender the role's holder, awaiting review, and raises the
// listing's change time so the next synchronisation brings it back.

#include "standin/DemoCompanyPrivate.h"
#include "standin/DemoHouseRoles.h"

#include <QDateTime>
#include <QJsonObject>
#include <QSqlQuery>

namespace standin {

using namespace detail;
using namespace detailpages;

namespace rolerecords {

// Reports of role holders, kept beside the listings.
bool ensureReports(DemoConnection &connection)
{
    // "if not exists" lets every report call this first: the table is made once, and later calls
    // leave its rows alone.
    QSqlQuery query(connection.database());
    return runQuery(query, QStringLiteral("create table if not exists rolereport(id integer primary key autoincrement, "
                                          "houseid int, recordid int, type int, holder varchar, reporter varchar, "
                                          "content varchar, state int default 0, time varchar)"));
}

} // namespace rolerecords

void DemoCompany::Private::installRoleRecords(StandinServer &server)
{
    // The handlers keep this pointer after the method has returned, so the object must live as
    // long as the server may call them.
    Private *p = this;
    // A report names a role record (listing id * 10 + role type) whose role
    // has a holder; it waits for a reviewer's verdict.
    server.setHandler(QStringLiteral("fd/Jubao"), [p](const Request &r) {
        const int id = positiveId(r, QStringLiteral("itemid"));
        const int record = positiveId(r, QStringLiteral("id"));
        const QString content = r.field(QStringLiteral("content"));
        // The inner lambda may capture by reference because its result is the handler's answer: it
        // has run before id, record and content go out of scope.
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            RoleListing listing;
            // Fills listing, so it has to come before any look at the roles.
            if (!roleListing(c, user, id, &listing))
                return refused(QStringLiteral("房源不存在或已删除"));
            // For listing 12, record 125 gives type 5. Record 127 gives type 7 and is refused, and
            // so is 130, which belongs to listing 13. The range check must stay ahead of the array
            // access below.
            const int type = record - id * 10;
            if (record / 10 != id || type < 0 || type > 6)
                return refused(QStringLiteral("记录不存在"));
            // The holder's phone is copied into the report, so the row still names this person
            // after the role has passed to someone else.
            const QString holder = listing.roles[type].value(QStringLiteral("phone")).toString();
            if (holder.isEmpty())
                return refused(QStringLiteral("当前无操作人，不支持举报！"));
            if (content.isEmpty())
                return refused(QStringLiteral("请输入举报内容！"));
            QSqlQuery q(c.database());
            // The order matters: || stops at the first failure, so the insert runs only once the
            // table is there. The bound values follow the column list, except state, which is
            // written as 0 in the statement itself.
            if (!rolerecords::ensureReports(c)
                || !runQuery(q, QStringLiteral("insert into rolereport(houseid, recordid, type, holder, reporter, content, "
                                               "state, time) values(?, ?, ?, ?, ?, ?, 0, ?)"),
                             {id, record, type, holder, user.value(QStringLiteral("phone")), content,
                              QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))}))
                return failed(QStringLiteral("保存失败"));
            return done();
        });
    });

    server.setHandler(QStringLiteral("fd/hbaddkey"), [p](const Request &r) {
        const int id = positiveId(r, QStringLiteral("itemid"));
        const QString keyCode = r.field(QStringLiteral("keycode"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            RoleListing listing;
            if (!roleListing(c, user, id, &listing))
                return refused(QStringLiteral("房源不存在或已删除"));
            if (keyCode.isEmpty())
                return refused(QStringLiteral("请输入钥匙编号！"));
            QString storeName;
            // The store is optional. Without a positive id the name stays empty and the key is
            // filed by its number alone.
            const int storeId = positiveId(r, QStringLiteral("storeid"));
            if (storeId > 0) {
                QSqlQuery q(c.database());
                // Matching the company as well keeps an agent from naming another company's store.
                // A query that fails and one that finds no row get the same answer.
                if (!runQuery(q, QStringLiteral("select name from store where id = ? and companyid = ?"),
                              {storeId, user.value(QStringLiteral("companyid"))})
                    || !q.next())
                    return refused(QStringLiteral("门店不存在"));
                storeName = q.value(0).toString();
            }
            // Starts from the sender's own role object; insert() replaces a value already there
            // under the same name.
            QJsonObject role = roleOf(user, false);
            role.insert(QStringLiteral("keycode"), keyCode);
            role.insert(QStringLiteral("keystore"), storeName);
            role.insert(QStringLiteral("remark"), r.field(QStringLiteral("remark")));
            // Key "A7" in store "East" reads "钥匙编号：A7 存放：East". Passing both texts to one arg()
            // call fills the markers in a single pass, so a "%2" typed into the key number is not
            // taken for a marker.
            role.insert(QStringLiteral("info"), storeName.isEmpty()
                                                    ? QStringLiteral("钥匙编号：%1").arg(keyCode)
                                                    : QStringLiteral("钥匙编号：%1 存放：%2").arg(keyCode, storeName));
            // This handler always files under role type 4, whatever the request says. Saving comes
            // before the log entry, so a failed save leaves no entry about a key that was not
            // stored.
            if (!setRole(c, id, 4, role, p->nextStamp()))
                return failed(QStringLiteral("保存失败"));
            logChange(c, id, 0, user.value(QStringLiteral("name")).toString(), QStringLiteral("录入钥匙"));
            return done();
        });
    });
}

} // namespace standin
