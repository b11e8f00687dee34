// Company administration's stores, management areas, jobs, authorised
// computers, and staff moved or deleted with their listings and customers
// handed over. Every write reads the writer's rights from the job's stored
// rows at the request: stores and areas need item 35, computers item 3,
// staff item 1 (range 1: the own store only), jobs the manager.

#include "standin/company/CompanyAdmin.h"

#include "standin/base/DemoGenerator.h"
#include "core/FieldRules.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>

namespace standin {

using namespace detail;
using namespace admin;

namespace {

constexpr int kPageRows = 20;
constexpr int kMaxText = 100;
// The two area routes spell the range 1-6 out in their refusal texts, so a change here has to be
// made there too.
constexpr int kMaxAreaName = 6;

qint64 companyOf(const QVariantMap &user)
{
    // A record without a company id gives 0 here, not an error.
    return user.value(QStringLiteral("companyid")).toLongLong();
}

// A field that must be "0" or "1"; -1 otherwise.
int flagField(const Request &r, const char *name)
{
    // The third result keeps a missing or unexpected value apart from a real 0: "1" gives 1, "0"
    // gives 0, and "", "2" or "true" give -1. Callers test for a negative result before they store
    // the flag.
    const QString value = r.field(QLatin1String(name));
    return value == QLatin1String("1") ? 1 : value == QLatin1String("0") ? 0 : -1;
}

QString storeName(DemoConnection &c, qint64 id)
{
    // An unknown store and a failed query both give an empty text.
    QSqlQuery q(c.database());
    return runQuery(q, QStringLiteral("select name from store where id = ?"), {id}) && q.next() ? q.value(0).toString()
                                                                                               : QString();
}

bool areaOfCompany(DemoConnection &c, qint64 company, qint64 id)
{
    // The id is tied to the company, so another company's area counts as nonexistent. A failed
    // query also answers false, which makes callers refuse the area.
    QSqlQuery q(c.database());
    return runQuery(q, QStringLiteral("select 1 from guanliquyu where id = ? and companyid = ?"), {id, company})
           && q.next();
}

// The listings from holds (as their owner, whose "mine" they are, or as
// their maintainer) pass to to, who holds them in his store. Every value on
// the right reads the row as it was, so the owner's name follows his phone.
bool handListingsOver(DemoConnection &c, qint64 company, const StaffTarget &from, const StaffTarget &to,
                      const QString &stamp)
{
    // An empty phone would match each listing of the company whose userphone is empty and hand
    // those over too. Returning true reports that there is nothing to do, so the caller's
    // transaction goes on.
    if (from.phone.isEmpty())
        return true;
    QSqlQuery q(c.database());
    // The maintainer is found as a piece of text inside the stored weihuren. The closing quote
    // matters: the phone 138 gives "phone":"138", which does not match inside "phone":"1380". The
    // match also needs the stored text to have no space after the colon.
    const QString maintainer = QStringLiteral("\"phone\":\"%1\"").arg(from.phone);
    // A row is taken when the member owns it, maintains it or both, and each "case" changes just
    // the part he held. A listing that he merely maintained keeps its userphone and author, but
    // gets the new weihuren. The store, its name and lasttime change on each row taken. The values
    // are bound in the order of the placeholders, which is why from.phone and maintainer appear
    // more than once.
    return runQuery(q, QStringLiteral("update house set "
                                      "userphone = case when userphone = ? then ? else userphone end, "
                                      "author = case when userphone = ? then ? else author end, "
                                      "weihuren = case when instr(weihuren, ?) > 0 then ? else weihuren end, "
                                      "storeid = ?, storename = ?, lasttime = ? "
                                      "where companyid = ? and (userphone = ? or instr(weihuren, ?) > 0)"),
                    {from.phone, to.phone, from.phone, to.name, maintainer, roleText(to.name, to.phone), to.storeId,
                     storeName(c, to.storeId), stamp, company, from.phone, maintainer});
}

bool customersTableExists(DemoConnection &c)
{
    // Callers skip the customer step when the table is absent. An update on a missing table would
    // fail and roll the whole move or deletion back.
    return c.database().tables().contains(QStringLiteral("customer"));
}

// The range the staff page's computers may show: the whole company, or the
// own store for a holder of item 3 limited to it.
bool computerRangeIsOwnStore(DemoConnection &c, const QVariantMap &user)
{
    // A manager is not limited by a stored range, so his jobright rows are not consulted.
    if (isManagerUser(user))
        return false;
    QSqlQuery q(c.database());
    // No row and a failed query both answer false, which reads as the whole company. The result
    // therefore narrows a right that hasRight has confirmed and does not prove one; each caller
    // checks hasRight before it.
    return runQuery(q, QStringLiteral("select range from jobright where jobid = ? and itemid = ?"),
                    {user.value(QStringLiteral("jobid")), kComputerRight})
           && q.next() && q.value(0).toInt() == 1;
}

qint64 computerStore(DemoConnection &c, qint64 company, qint64 id)
{
    QSqlQuery q(c.database());
    // 0 is reserved for "no such computer in this company". A computer stored with store 0 is
    // raised to 1 so that it still counts as found: 7 gives 7, 0 gives 1, an unknown id gives 0.
    return id > 0 && runQuery(q, QStringLiteral("select storeid from pcauth where id = ? and companyid = ?"), {id, company})
                   && q.next()
               ? qMax<qint64>(1, q.value(0).toLongLong())
               : 0;
}

} // namespace

void DemoCompany::Private::installCompanyAdminRoutes(StandinServer &server)
{
    // Handlers keep this pointer for nextStamp and asAnyCompanyMember after the method has
    // returned, so the object must stay alive as long as they can be called.
    Private *self = this;

    // Stores. The page reads "workcenter/storeposts" (the pickers' list).
    companyRoute(server, "workcenter/storeadd", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!idFieldsWellFormed(r, {"guanliquyu"}))
            return malformedId();
        if (!hasRight(c, user, kStoreRight))
            return refused(QString::fromUtf8(kNoRight));
        const qint64 company = companyOf(user);
        const QString name = r.field(QStringLiteral("name"));
        const QString address = r.field(QStringLiteral("address"));
        // Both texts are judged before the loop, and the first refusal in list order is the one
        // answered.
        for (const QString &refusal :
             {textRefusal(name, kMaxText, QStringLiteral("请填写门店名称"), QStringLiteral("门店名称")),
              textRefusal(address, kMaxText, QStringLiteral("请填写门店地址"), QStringLiteral("门店地址"))}) {
            if (!refusal.isEmpty())
                return refused(refusal);
        }
        const qint64 area = positiveId(r, QStringLiteral("guanliquyu"));
        // An area is optional: one that was sent must exist in the company, while a request
        // without the field is not checked.
        if (r.hasField(QStringLiteral("guanliquyu")) && !areaOfCompany(c, company, area))
            return refused(QStringLiteral("该管理区域不存在"));
        QSqlQuery q(c.database());
        // The name has to be unique within the company alone. A failed lookup is kept apart from
        // an empty one, so an error is not taken for a free name.
        if (!runQuery(q, QStringLiteral("select 1 from store where companyid = ? and name = ?"), {company, name}))
            return failed(QStringLiteral("保存失败"));
        if (q.next())
            return refused(QStringLiteral("该门店名称已存在"));
        const qint64 id = newRecordId(c.database(), QStringLiteral("store"), 100);
        if (id <= 0)
            return failed(QStringLiteral("保存失败"));
        // The form sends no district, so districtid and areaid are copied from the company's store
        // with the lowest id, or are 0 when it has none yet. company is bound three times: for
        // each of the two subselects and for the new row's companyid.
        if (!runQuery(q, QStringLiteral("insert into store(id, name, districtid, areaid, address, phone, companyid, "
                                        "guanliquyu) values(?, ?, coalesce((select districtid from store where "
                                        "companyid = ? order by id limit 1), 0), coalesce((select areaid from store "
                                        "where companyid = ? order by id limit 1), 0), ?, '', ?, ?)"),
                      {id, name, company, company, address, company, area}))
            return failed(QStringLiteral("保存失败"));
        return done(QJsonValue(QJsonValue::Null), QStringLiteral("添加成功"));
    });

    companyRoute(server, "workcenter/storemodify", [self](DemoConnection &c, const QVariantMap &user,
                                                         const Request &r) {
        if (!idFieldsWellFormed(r, {"id", "guanliquyu"}))
            return malformedId();
        if (!hasRight(c, user, kStoreRight))
            return refused(QString::fromUtf8(kNoRight));
        const qint64 company = companyOf(user);
        const qint64 id = positiveId(r, QStringLiteral("id"));
        // From here on the statements use the store's id alone, which holds because this check has
        // tied it to the company.
        if (!storeOfCompany(c, company, id))
            return refused(QStringLiteral("该门店不存在"));
        const QString name = r.field(QStringLiteral("name"));
        const QString address = r.field(QStringLiteral("address"));
        const QString manager = r.field(QStringLiteral("manager"));
        const QString phone = r.field(QStringLiteral("phone"));
        // The person in charge may be left empty and is limited in length alone. The phone goes
        // through textRefusal first and then through isMobileNumber below, so the two kinds of
        // fault get different messages.
        for (const QString &refusal :
             {textRefusal(name, kMaxText, QStringLiteral("请填写门店名称和地址"), QStringLiteral("门店名称")),
              textRefusal(address, kMaxText, QStringLiteral("请填写门店名称和地址"), QStringLiteral("门店地址")),
              textRefusal(phone, 20, QStringLiteral("请填写负责人手机号码！"), QStringLiteral("手机号码")),
              fieldrules::characterCount(manager) > 40 ? QStringLiteral("负责人不能超过40个字") : QString()}) {
            if (!refusal.isEmpty())
                return refused(refusal);
        }
        if (!fieldrules::isMobileNumber(phone))
            return refused(QStringLiteral("请填写正确的负责人手机号码！"));
        QSqlQuery q(c.database());
        // Leaving out the store's own id lets it be saved again under an unchanged name.
        if (!runQuery(q, QStringLiteral("select 1 from store where companyid = ? and name = ? and id <> ?"),
                      {company, name, id}))
            return failed(QStringLiteral("保存失败"));
        if (q.next())
            return refused(QStringLiteral("该门店名称已存在"));
        // No area sent keeps the store's area.
        if (r.hasField(QStringLiteral("guanliquyu"))) {
            const qint64 area = positiveId(r, QStringLiteral("guanliquyu"));
            if (!areaOfCompany(c, company, area))
                return refused(QStringLiteral("该管理区域不存在"));
            if (!runQuery(q, QStringLiteral("update store set guanliquyu = ? where id = ?"), {area, id}))
                return failed(QStringLiteral("保存失败"));
        }
        // The old name has to be read before the update; afterwards both names would be equal and
        // the listings would keep the old one. When just the address or the person in charge
        // changes, the listings are left alone and get no new stamp.
        const bool renamed = storeName(c, id) != name;
        if (!runQuery(q, QStringLiteral("update store set name = ?, address = ?, manager = ?, managerphone = ? "
                                        "where id = ?"),
                      {name, address, manager, phone, id}))
            return failed(QStringLiteral("保存失败"));
        // The listings carry their store's name: a rename reaches them at
        // the next synchronisation.
        if (renamed
            && !runQuery(q, QStringLiteral("update house set storename = ?, lasttime = ? where storeid = ?"),
                         {name, QString::fromLatin1(demotime::fixed(self->nextStamp())), id}))
            return failed(QStringLiteral("保存失败"));
        return done(QJsonValue(QJsonValue::Null), QStringLiteral("修改成功"));
    });

    companyRoute(server, "workcenter/storedel", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!idFieldsWellFormed(r, {"id"}))
            return malformedId();
        if (!hasRight(c, user, kStoreRight))
            return refused(QString::fromUtf8(kNoRight));
        const qint64 company = companyOf(user);
        const qint64 id = positiveId(r, QStringLiteral("id"));
        if (!storeOfCompany(c, company, id))
            return refused(QStringLiteral("该门店不存在"));
        QSqlQuery q(c.database());
        if (!runQuery(q, QStringLiteral("select isdefault from store where id = ?"), {id}) || !q.next())
            return failed(QStringLiteral("删除失败"));
        if (q.value(0).toInt() == 1)
            return refused(QStringLiteral("默认门店不能删除！"));
        // Members with state 0 are deleted ones whose rows remain, and they do not hold the store
        // back.
        if (!runQuery(q, QStringLiteral("select count(*) from staff where storeid = ? and state = 1"), {id}) || !q.next())
            return failed(QStringLiteral("删除失败"));
        if (q.value(0).toInt() > 0)
            return refused(QStringLiteral("该门店下还有员工，请先将员工转店后再删除！"));
        // The store's computers and its switch go with it. authposts without a store lists by
        // company alone, so computers left behind would still appear there.
        if (!runQuery(q, QStringLiteral("delete from store where id = ?"), {id})
            || !runQuery(q, QStringLiteral("delete from pcauth where storeid = ?"), {id})
            || !runQuery(q, QStringLiteral("delete from pcswitch where storeid = ?"), {id}))
            return failed(QStringLiteral("删除失败"));
        return done(QJsonValue(QJsonValue::Null), QStringLiteral("删除成功"));
    });

    // Management areas.
    companyRoute(server, "workcenter/getguanliquyu", [](DemoConnection &c, const QVariantMap &user, const Request &) {
        QSqlQuery q(c.database());
        // The order by id lists the areas the same way at each request. A failed query is answered
        // as a failure, so it cannot be mistaken for the null that stands for no areas.
        if (!runQuery(q, QStringLiteral("select id, name from guanliquyu where companyid = ? order by id"),
                      {companyOf(user)}))
            return failed(QStringLiteral("读取失败"));
        QJsonArray areas;
        while (q.next())
            areas.append(QJsonObject{{"id", q.value(0).toLongLong()}, {"name", q.value(1).toString()}});
        // A company that has set up no area yet is answered with nothing.
        return done(areas.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(areas));
    });
    // Both area routes copy this lambda, so it remains usable after the method ends. It fills the
    // name even when it answers false. A name of six characters passes; one of seven or a blank
    // one does not.
    auto areaName = [](const Request &r, QString *name) {
        *name = r.field(QStringLiteral("name"));
        return !fieldrules::isBlank(*name) && fieldrules::characterCount(*name) <= kMaxAreaName;
    };
    companyRoute(server, "workcenter/addguanliquyu", [areaName](DemoConnection &c, const QVariantMap &user,
                                                               const Request &r) {
        if (!hasRight(c, user, kStoreRight))
            return refused(QString::fromUtf8(kNoRight));
        QString name;
        if (!areaName(r, &name))
            return refused(QStringLiteral("请输入1-6位的区域名称"));
        QSqlQuery q(c.database());
        if (!runQuery(q, QStringLiteral("select 1 from guanliquyu where companyid = ? and name = ?"),
                      {companyOf(user), name}))
            return failed(QStringLiteral("保存失败"));
        if (q.next())
            return refused(QStringLiteral("该管理区域已存在"));
        // The insert names no id and leaves it to the table, unlike stores and jobs, which take
        // theirs from newRecordId.
        if (!runQuery(q, QStringLiteral("insert into guanliquyu(companyid, name) values(?, ?)"), {companyOf(user), name}))
            return failed(QStringLiteral("保存失败"));
        return done(QJsonValue(QJsonValue::Null), QStringLiteral("添加成功"));
    });
    companyRoute(server, "workcenter/modifyguanliquyu", [areaName](DemoConnection &c, const QVariantMap &user,
                                                                  const Request &r) {
        if (!idFieldsWellFormed(r, {"id"}))
            return malformedId();
        if (!hasRight(c, user, kStoreRight))
            return refused(QString::fromUtf8(kNoRight));
        const qint64 id = positiveId(r, QStringLiteral("id"));
        // Checked before the name is looked at, so an area of another company is answered as
        // nonexistent whatever name was sent.
        if (!areaOfCompany(c, companyOf(user), id))
            return refused(QStringLiteral("该管理区域不存在"));
        QString name;
        if (!areaName(r, &name))
            return refused(QStringLiteral("请输入1-6位的区域名称"));
        QSqlQuery q(c.database());
        // The area's own id is left out, so saving it under its present name is not a clash.
        if (!runQuery(q, QStringLiteral("select 1 from guanliquyu where companyid = ? and name = ? and id <> ?"),
                      {companyOf(user), name, id}))
            return failed(QStringLiteral("保存失败"));
        if (q.next())
            return refused(QStringLiteral("该管理区域已存在"));
        // Stores refer to the area by id and its name is read through that, so a rename needs no
        // other update. This differs from a store's rename, which has to reach the listings.
        if (!runQuery(q, QStringLiteral("update guanliquyu set name = ? where id = ?"), {name, id}))
            return failed(QStringLiteral("保存失败"));
        return done(QJsonValue(QJsonValue::Null), QStringLiteral("修改成功"));
    });
    companyRoute(server, "workcenter/deleteguanliquyu", [](DemoConnection &c, const QVariantMap &user,
                                                          const Request &r) {
        if (!idFieldsWellFormed(r, {"id"}))
            return malformedId();
        if (!hasRight(c, user, kStoreRight))
            return refused(QString::fromUtf8(kNoRight));
        const qint64 id = positiveId(r, QStringLiteral("id"));
        if (!areaOfCompany(c, companyOf(user), id))
            return refused(QStringLiteral("该管理区域不存在"));
        QSqlQuery q(c.database());
        // The stores stay and just lose their area: 0 is the value for none. The update comes
        // first, and the deletion runs only after it has succeeded, so no store points at an area
        // that is gone.
        if (!runQuery(q, QStringLiteral("update store set guanliquyu = 0 where guanliquyu = ?"), {id})
            || !runQuery(q, QStringLiteral("delete from guanliquyu where id = ?"), {id}))
            return failed(QStringLiteral("删除失败"));
        return done(QJsonValue(QJsonValue::Null), QStringLiteral("删除成功"));
    });

    // Jobs: the manager's alone. "workcenter/jobedit" with "content" saves a
    // job's rights; with "name" and "describe" it renames the job.
    auto jobText = [](const Request &r, QString *name, QString *describe) -> QString {
        *name = r.field(QStringLiteral("name"));
        *describe = r.field(QStringLiteral("describe"));
        // Name and description are already filled in by now, and the returned text is the first
        // problem found, or empty when both pass. Callers use the two values only after that test.
        const QString refusal = textRefusal(*name, 40, QStringLiteral("请填写职位名称"), QStringLiteral("职位名称"));
        if (!refusal.isEmpty())
            return refusal;
        // This compares the whole name exactly. Elsewhere the administrator job is recognised by
        // its ismanager flag and not by its name, so this rule just prevents two jobs that read
        // alike.
        if (*name == QStringLiteral("管理员"))
            return QStringLiteral("职位名称不能与管理员同名，请修改职位名称!");
        return textRefusal(*describe, 200, QStringLiteral("请填写职位描述"), QStringLiteral("职位描述"));
    };
    companyRoute(server, "workcenter/jobadd", [jobText](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!isManagerUser(user))
            return refused(QStringLiteral("您没有权限修改，如需修改请联系管理员！"));
        QString name, describe;
        const QString problem = jobText(r, &name, &describe);
        if (!problem.isEmpty())
            return refused(problem);
        QSqlQuery q(c.database());
        const int company = companyOf(user);
        if (!runQuery(q, QStringLiteral("select 1 from job where name = ? and companyid = ?"), {name, company}))
            return failed(QStringLiteral("保存失败"));
        if (q.next())
            return refused(QStringLiteral("该职位名称已存在"));
        const qint64 id = newRecordId(c.database(), QStringLiteral("job"));
        // The new job goes to the end of the menu: existing sort values 1, 2 and 5 give 6. For a
        // company without jobs max is null, coalesce turns it into 0, and the first job gets 1.
        if (id <= 0
            || !runQuery(q, QStringLiteral("select coalesce(max(sort), 0) + 1 from job where companyid = ?"), {company})
            || !q.next())
            return failed(QStringLiteral("保存失败"));
        const int sort = q.value(0).toInt();
        // ismanager is fixed at 0, so this route cannot create an administrator job. No rights
        // rows are written for it here either; the rights are saved through jobedit with
        // "content".
        if (!runQuery(q, QStringLiteral("insert into job(id, name, ismanager, sort, describe, companyid) "
                                        "values(?, ?, 0, ?, ?, ?)"),
                      {id, name, sort, describe, company}))
            return failed(QStringLiteral("保存失败"));
        return done(QJsonValue(QJsonValue::Null), QStringLiteral("添加成功"));
    });
    // Read before setHandler replaces the route; read later, it would be the new handler, which
    // would call itself.
    const Handler saveRights = server.handler(QStringLiteral("workcenter/jobedit"));
    server.setHandler(QStringLiteral("workcenter/jobedit"), [self, saveRights, jobText](const Request &r) {
        if (!idFieldsWellFormed(r, {"id"}))
            return malformedId();
        // "content" wins when both fields are sent, so such a request saves rights and leaves the
        // name as it was. A request with neither field also goes to the rights handler, and is
        // refused when none was registered.
        if (r.hasField(QStringLiteral("content")) || !r.hasField(QStringLiteral("name"))) {
            if (saveRights)
                return saveRights(r);
            return refused(QStringLiteral("参数错误"));
        }
        // companyRoute is not used for this path, so the member has to be established here. The
        // rights branch above returns before this and leaves that to the wrapped handler.
        return self->asAnyCompanyMember(r, [&](DemoConnection &c, const QVariantMap &user) {
            if (!isManagerUser(user))
                return refused(QStringLiteral("您没有权限修改，如需修改请联系管理员！"));
            QString name, describe;
            const QString problem = jobText(r, &name, &describe);
            if (!problem.isEmpty())
                return refused(problem);
            const qint64 id = positiveId(r, QStringLiteral("id"));
            QSqlQuery q(c.database());
            const int company = companyOf(user);
            if (!runQuery(q, QStringLiteral("select ismanager from job where id = ? and companyid = ?"), {id, company})
                || !q.next())
                return refused(QStringLiteral("该职位不存在"));
            // The administrator job is protected by its flag, so this holds whatever the job is
            // called.
            if (q.value(0).toInt() == 1)
                return refused(QStringLiteral("管理员职位不能修改"));
            // The job's own id is left out, so its description can be changed while the name
            // stays.
            if (!runQuery(q, QStringLiteral("select 1 from job where name = ? and id <> ? and companyid = ?"),
                          {name, id, company}))
                return failed(QStringLiteral("保存失败"));
            if (q.next())
                return refused(QStringLiteral("该职位名称已存在"));
            if (!runQuery(q, QStringLiteral("update job set name = ?, describe = ? where id = ?"), {name, describe, id}))
                return failed(QStringLiteral("保存失败"));
            return done(QJsonValue(QJsonValue::Null), QStringLiteral("修改成功"));
        });
    });
    companyRoute(server, "workcenter/jobdelete", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!idFieldsWellFormed(r, {"id"}))
            return malformedId();
        if (!isManagerUser(user))
            return refused(QStringLiteral("您没有权限修改，如需修改请联系管理员！"));
        const qint64 id = positiveId(r, QStringLiteral("id"));
        QSqlQuery q(c.database());
        if (!runQuery(q, QStringLiteral("select ismanager from job where id = ? and companyid = ?"),
                      {id, companyOf(user)})
            || !q.next())
            return refused(QStringLiteral("该职位不存在"));
        if (q.value(0).toInt() == 1)
            return refused(QStringLiteral("管理员职位不能删除"));
        // Deleted members, whose rows remain with state 0, do not block the deletion.
        if (!runQuery(q, QStringLiteral("select count(*) from staff where jobid = ? and state = 1"), {id}) || !q.next())
            return failed(QStringLiteral("删除失败"));
        if (q.value(0).toInt() > 0)
            return refused(QStringLiteral("该职位下还有员工，请先更改所有该职位员工身份！"));
        // The rights rows go first, and the job only once they are gone, so no rights remain for a
        // job that no longer exists.
        if (!runQuery(q, QStringLiteral("delete from jobright where jobid = ?"), {id})
            || !runQuery(q, QStringLiteral("delete from job where id = ?"), {id}))
            return failed(QStringLiteral("删除失败"));
        return done(QJsonValue(QJsonValue::Null), QStringLiteral("删除成功"));
    });

    // Authorised computers.
    companyRoute(server, "workcenter/authmenulist", [](DemoConnection &c, const QVariantMap &user, const Request &) {
        if (!hasRight(c, user, kComputerRight))
            return refused(QString::fromUtf8(kNoRight));
        const qint64 company = companyOf(user);
        const bool ownOnly = computerRangeIsOwnStore(c, user);
        QSqlQuery q(c.database());
        bool companyAuth = false;
        // The pcswitch row with storeid 0 holds the switch for the whole company. Without such a
        // row, or when the query fails, the switch is shown as off.
        if (runQuery(q, QStringLiteral("select auth from pcswitch where companyid = ? and storeid = 0"), {company})
            && q.next())
            companyAuth = q.value(0).toInt() == 1;
        // The company condition belongs to the join and not to the "where", so a store without a
        // switch row stays in the list and reads as off.
        if (!runQuery(q, QStringLiteral("select store.id, store.name, coalesce(pcswitch.auth, 0) from store left join "
                                        "pcswitch on pcswitch.storeid = store.id and pcswitch.companyid = "
                                        "store.companyid where store.companyid = ? order by store.id"),
                      {company}))
            return failed(QStringLiteral("读取失败"));
        QJsonArray stores;
        while (q.next()) {
            // Someone limited to his own store sees that store alone in the list, though the
            // company's switch is still part of the answer.
            if (ownOnly && q.value(0).toLongLong() != user.value(QStringLiteral("storeid")).toLongLong())
                continue;
            stores.append(QJsonObject{{"storeid", q.value(0).toLongLong()},
                                      {"name", q.value(1).toString()},
                                      {"auth", q.value(2).toInt() == 1}});
        }
        return done(QJsonObject{{"auth", companyAuth}, {"store", stores}});
    });
    companyRoute(server, "workcenter/authposts", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!idFieldsWellFormed(r, {"storeid"}))
            return malformedId();
        if (!hasRight(c, user, kComputerRight))
            return refused(QString::fromUtf8(kNoRight));
        const qint64 company = companyOf(user);
        qint64 store = positiveId(r, QStringLiteral("storeid"));
        // For someone limited to his own store a missing store means his own. With own store 4, a
        // request for 5 is refused, and one for 4 or for none lists store 4. For others a missing
        // store stays 0, the whole company.
        if (computerRangeIsOwnStore(c, user)) {
            if (store && store != user.value(QStringLiteral("storeid")).toLongLong())
                return refused(QString::fromUtf8(kNoRight));
            store = user.value(QStringLiteral("storeid")).toLongLong();
        }
        const ListPage page = listPageOf(r, kPageRows, kPageRows);
        QSqlQuery q(c.database());
        // The store is bound twice: 0 makes the first test true and turns the filter off, while 4
        // lets just that store's computers through. The company condition applies in both cases,
        // so a store of another company yields an empty list.
        if (!runQuery(q, QStringLiteral("select id, mac, status, statusname, lastname, lasttime from pcauth where "
                                        "companyid = ? and (? = 0 or storeid = ?) order by id limit ? offset ?"),
                      {company, store, store, page.size, page.offset()}))
            return failed(QStringLiteral("读取失败"));
        QJsonArray rows;
        while (q.next())
            rows.append(QJsonObject{{"id", q.value(0).toLongLong()},
                                    {"mac", q.value(1).toString()},
                                    {"status", q.value(2).toInt() == 1},
                                    {"statusname", q.value(3).toString()},
                                    {"lastname", q.value(4).toString()},
                                    {"lasttime", q.value(5).toString()}});
        return done(rows);
    });
    companyRoute(server, "workcenter/setauth", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!idFieldsWellFormed(r, {"storeid"}))
            return malformedId();
        const qint64 company = companyOf(user);
        const qint64 store = positiveId(r, QStringLiteral("storeid"));
        const int status = flagField(r, "status");
        // Store 0 stands for the company's own switch and has no row in the store table, so it
        // skips this check.
        if (store && !storeOfCompany(c, company, store))
            return refused(QStringLiteral("该门店不存在"));
        // Three conditions in turn: the right itself, then the company's switch, which someone
        // limited to his own store may not set, and last the store concerned.
        // computerRangeIsOwnStore gives a meaningful answer only after hasRight has passed, so the
        // order matters.
        if (!hasRight(c, user, kComputerRight) || (!store && computerRangeIsOwnStore(c, user))
            || !mayTouchStore(c, user, kComputerRight, store))
            return refused(QString::fromUtf8(kNoRight));
        if (status < 0)
            return refused(QStringLiteral("参数错误"));
        QSqlQuery q(c.database());
        // One statement serves both the first setting and later changes. It relies on a unique key
        // in pcswitch; without one each call would add another row.
        if (!runQuery(q, QStringLiteral("insert or replace into pcswitch(companyid, storeid, auth) values(?, ?, ?)"),
                      {company, store, status}))
            return failed(QStringLiteral("保存失败"));
        return done(QJsonValue(QJsonValue::Null), QStringLiteral("设置成功"));
    });
    companyRoute(server, "workcenter/authbind", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!idFieldsWellFormed(r, {"id"}))
            return malformedId();
        const qint64 id = positiveId(r, QStringLiteral("id"));
        // The right depends on the store that the computer belongs to, so that is looked up first.
        // The request sends no store, which leaves no way to name a different one.
        const qint64 store = computerStore(c, companyOf(user), id);
        if (!store)
            return refused(QStringLiteral("该电脑不存在"));
        if (!mayTouchStore(c, user, kComputerRight, store))
            return refused(QString::fromUtf8(kNoRight));
        const int status = flagField(r, "status");
        if (status < 0)
            return refused(QStringLiteral("参数错误"));
        QSqlQuery q(c.database());
        // The flag and its text are written together, because authposts returns both as stored:
        // status 1 goes with 已绑定 and 0 with 未绑定.
        if (!runQuery(q, QStringLiteral("update pcauth set status = ?, statusname = ? where id = ?"),
                      {status, status ? QStringLiteral("已绑定") : QStringLiteral("未绑定"), id}))
            return failed(QStringLiteral("保存失败"));
        return done(QJsonValue(QJsonValue::Null), QStringLiteral("操作成功"));
    });
    companyRoute(server, "workcenter/authdelete", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!idFieldsWellFormed(r, {"id"}))
            return malformedId();
        const qint64 id = positiveId(r, QStringLiteral("id"));
        const qint64 store = computerStore(c, companyOf(user), id);
        if (!store)
            return refused(QStringLiteral("该电脑不存在"));
        if (!mayTouchStore(c, user, kComputerRight, store))
            return refused(QString::fromUtf8(kNoRight));
        QSqlQuery q(c.database());
        // The id alone is enough here, since computerStore has already tied it to the company.
        if (!runQuery(q, QStringLiteral("delete from pcauth where id = ?"), {id}))
            return failed(QStringLiteral("删除失败"));
        return done(QJsonValue(QJsonValue::Null), QStringLiteral("删除成功"));
    });

    // The staff of one store ("storeid", with "haveadmin=1" the administrator
    // too) for the move and delete pages; without a store, the dictionary's
    // whole list.
    const Handler allStaff = server.handler(QStringLiteral("workcenter/stafflist"));
    // The previous handler was read before this call replaces it, so allStaff still leads to the
    // whole list and not back here.
    server.setHandler(QStringLiteral("workcenter/stafflist"), [self, allStaff](const Request &r) {
        if (!r.hasField(QStringLiteral("storeid")) && allStaff)
            return allStaff(r);
        if (!idFieldsWellFormed(r, {"storeid"}))
            return malformedId();
        return self->asAnyCompanyMember(r, [&](DemoConnection &c, const QVariantMap &user) {
            const bool withAdmin = r.field(QStringLiteral("haveadmin")) == QLatin1String("1");
            QSqlQuery q(c.database());
            // The text from joinedStaff is spliced in as a condition. Two values are bound, for
            // the company and the store, so that text must bring no placeholder of its own. A
            // member without a job reads as ismanager 0 and is listed.
            if (!runQuery(q, QStringLiteral("select staff.id, staff.name, staff.phone, staff.storeid, job.name, "
                                            "coalesce(job.ismanager, 0) from staff left join job on job.id = "
                                            "staff.jobid where staff.companyid = ? and ")
                                 + joinedStaff()
                                 + QStringLiteral(" and staff.storeid = ? order by staff.id"),
                          {companyOf(user), positiveId(r, QStringLiteral("storeid"))}))
                return failed(QStringLiteral("读取失败"));
            QJsonArray list;
            while (q.next()) {
                // The administrator is dropped here unless the page asked for him with
                // haveadmin=1.
                if (!withAdmin && q.value(5).toInt() == 1)
                    continue;
                list.append(QJsonObject{{"id", q.value(0).toLongLong()},
                                        {"name", q.value(1).toString()},
                                        {"phone", q.value(2).toString()},
                                        {"storeid", q.value(3).toLongLong()},
                                        {"jobname", q.value(4).toString()}});
            }
            return done(list);
        });
    });

    // A member moved, his listings handed to a colleague of the old store.
    companyRoute(server, "workcenter/changestorestaff", [self](DemoConnection &c, const QVariantMap &user,
                                                              const Request &r) {
        if (!idFieldsWellFormed(r, {"id", "housetostaffid", "newstoreid"}))
            return malformedId();
        const qint64 company = companyOf(user);
        const StaffTarget target = staffTarget(c, company, positiveId(r, QStringLiteral("id")));
        const QString refusal = staffRefusal(c, user, target, true);
        if (!refusal.isEmpty())
            return refused(refusal);
        const StaffTarget heir = staffTarget(c, company, positiveId(r, QStringLiteral("housetostaffid")));
        // The colleague must exist, be someone other than the member who moves, and belong to the
        // store he is leaving, because the listings stay with that store.
        if (!heir.id || heir.id == target.id || heir.storeId != target.storeId)
            return refused(QStringLiteral("请选择转店后该员工后房源处理给谁"));
        if (!heir.joined())
            return refused(notJoinedHeir(heir));
        const qint64 newStore = positiveId(r, QStringLiteral("newstoreid"));
        // Moving to the present store is refused along with unknown stores and those of other
        // companies.
        if (!storeOfCompany(c, company, newStore) || newStore == target.storeId)
            return refused(QStringLiteral("请选择员工要转入的门店"));
        QSqlDatabase db = c.database();
        // All checks are finished before the transaction opens, so no refusal can leave it open.
        // db is a handle on the connection behind c, so the statements that handListingsOver runs
        // through c belong to the same transaction.
        beginWork(db);
        QSqlQuery q(db);
        // The listings take the colleague's store, the old one, while the member and his customers
        // take the new one. Only customers with ntype 0 move, since delstaff gives pooled ones
        // ntype 1 or 2. The first step that fails stops the chain.
        const bool ok = handListingsOver(c, company, target, heir,
                                         QString::fromLatin1(demotime::fixed(self->nextStamp())))
                        && runQuery(q, QStringLiteral("update staff set storeid = ? where id = ?"), {newStore, target.id})
                        && (!customersTableExists(c)
                            || runQuery(q, QStringLiteral("update customer set storeid = ? where staffid = ? and "
                                                          "ntype = 0"),
                                        {newStore, target.id}));
        // A commit that fails is treated like a failed step: the listings, the member and the
        // customers all return to their former state, so a move is never half done.
        if (!ok || !commitWork(db)) {
            rollbackWork(db);
            return failed(QStringLiteral("保存失败"));
        }
        return done(QJsonValue(QJsonValue::Null), QStringLiteral("转店成功"));
    });

    // A member deleted: his listings to a colleague of his store, his
    // customers to the store's pool (0), the company's (1) or a colleague.
    companyRoute(server, "workcenter/delstaff", [self](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!idFieldsWellFormed(r, {"id", "housetostaffid", "clienttostaffid"}))
            return malformedId();
        const qint64 company = companyOf(user);
        const StaffTarget target = staffTarget(c, company, positiveId(r, QStringLiteral("id")));
        const QString refusal = staffRefusal(c, user, target, false);
        if (!refusal.isEmpty())
            return refused(refusal);
        const StaffTarget heir = staffTarget(c, company, positiveId(r, QStringLiteral("housetostaffid")));
        // The listings must stay in the store, so the colleague who takes them has to belong to
        // it. The one who takes the customers, chosen below, may be from another store of the
        // company.
        if (!heir.id || heir.id == target.id || heir.storeId != target.storeId)
            return refused(QStringLiteral("请选择删除该员工的房源处理给谁"));
        if (!heir.joined())
            return refused(notJoinedHeir(heir));
        StaffTarget customerHeir;
        // Exactly one of the two choices is set below: customerHeir for a named colleague, or pool
        // as 0 or 1. A pool of -1 means that a colleague was named.
        int pool = -1;
        // A colleague who was sent but cannot be found is refused; the request does not fall back
        // to a pool, even if clientfenpeitype is sent too.
        if (r.hasField(QStringLiteral("clienttostaffid"))) {
            customerHeir = staffTarget(c, company, positiveId(r, QStringLiteral("clienttostaffid")));
            if (!customerHeir.id || customerHeir.id == target.id)
                return refused(QStringLiteral("请选择删除该员工的客源处理给谁"));
            if (!customerHeir.joined())
                return refused(notJoinedHeir(customerHeir));
        } else {
            pool = flagField(r, "clientfenpeitype");
            if (pool < 0)
                return refused(QStringLiteral("请选择删除该员工的客源处理方式"));
        }
        QSqlDatabase db = c.database();
        // Everything that can be refused has been by now, so from here each way out passes the
        // commit or the rollback below.
        beginWork(db);
        QSqlQuery q(db);
        bool ok = handListingsOver(c, company, target, heir, QString::fromLatin1(demotime::fixed(self->nextStamp())));
        if (ok && customersTableExists(c)) {
            // A colleague receives the customers together with his own store. Otherwise staffid is
            // cleared and ntype names the pool: choice 0 stores 1 for the store's pool, choice 1
            // stores 2 for the company's. Customers sent to a pool keep their storeid, which this
            // update does not touch.
            if (customerHeir.id)
                ok = runQuery(q, QStringLiteral("update customer set staffid = ?, storeid = ? where staffid = ? and "
                                                "ntype = 0"),
                              {customerHeir.id, customerHeir.storeId, target.id});
            else
                ok = runQuery(q, QStringLiteral("update customer set staffid = 0, sike = 0, sikeday = '', ntype = ? "
                                                "where staffid = ? and ntype = 0"),
                              {pool == 0 ? 1 : 2, target.id});
        }
        // The member's row stays with state 0, which takes him out of the staff page and out of
        // the counts that hold back deleting a store or job. His staffadmin row goes, and with it
        // his locks and invitation status. Starting with "ok &&" keeps an earlier failure from
        // being overwritten.
        ok = ok && runQuery(q, QStringLiteral("update staff set state = 0 where id = ?"), {target.id})
             && runQuery(q, QStringLiteral("delete from staffadmin where staffid = ?"), {target.id});
        // A protected number of the call service goes back to the pool with him.
        if (ok && db.tables().contains(QStringLiteral("callnumber")))
            ok = runQuery(q, QStringLiteral("update callnumber set staffid = 0 where staffid = ? and companyid = ?"),
                          {target.id, company});
        // The listings, customers, member and call number change together or not at all; one
        // failed step or a failed commit restores them all.
        if (!ok || !commitWork(db)) {
            rollbackWork(db);
            return failed(QStringLiteral("删除失败"));
        }
        return done(QJsonValue(QJsonValue::Null), QStringLiteral("删除成功"));
    });
}

} // namespace standin
