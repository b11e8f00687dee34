// The role records an agent files from a listing's roles tab. A filed
// record makes the sender the role's holder, awaiting review, and raises the
// listing's change time so the next synchronisation brings it back.

#include "standin/DemoCompanyPrivate.h"
#include "standin/DemoHouseRoles.h"

#include <QJsonObject>
#include <QSqlQuery>

namespace standin {

using namespace detail;
using namespace detailpages;

void DemoCompany::Private::installRoleRecords(StandinServer &server)
{
    Private *p = this;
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
            const int storeId = positiveId(r, QStringLiteral("storeid"));
            if (storeId > 0) {
                QSqlQuery q(c.database());
                if (!runQuery(q, QStringLiteral("select name from store where id = ? and companyid = ?"),
                              {storeId, user.value(QStringLiteral("companyid"))})
                    || !q.next())
                    return refused(QStringLiteral("门店不存在"));
                storeName = q.value(0).toString();
            }
            QJsonObject role = roleOf(user, false);
            role.insert(QStringLiteral("keycode"), keyCode);
            role.insert(QStringLiteral("keystore"), storeName);
            role.insert(QStringLiteral("remark"), r.field(QStringLiteral("remark")));
            role.insert(QStringLiteral("info"), storeName.isEmpty()
                                                    ? QStringLiteral("钥匙编号：%1").arg(keyCode)
                                                    : QStringLiteral("钥匙编号：%1 存放：%2").arg(keyCode, storeName));
            if (!setRole(c, id, 4, role, p->nextStamp()))
                return failed(QStringLiteral("保存失败"));
            logChange(c, id, 0, user.value(QStringLiteral("name")).toString(), QStringLiteral("录入钥匙"));
            return done();
        });
    });
}

} // namespace standin
