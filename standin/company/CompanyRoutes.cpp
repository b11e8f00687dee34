/*
 * Registers the company administration pages' handlers on the server and answers them from the
 * demo database. Handlers set through companyRoute receive the connection, the member's record as
 * a map and the request; the advert picture and the staff list are set directly, the first because
 * it uses no member, the second because it wraps a handler registered earlier. Each staff write
 * checks the form of its ids, prepares the staff tables, judges the writer's rights and then the
 * values, and returns at the first check that fails. The company id comes from the member's
 * record, so a request cannot choose another company's rows. Finally control passes to
 * installCompanyAdminRoutes, which adds the remaining administration routes.
 */
#include "standin/company/CompanyAdmin.h"
#include "standin/base/DemoGenerator.h"
#include "core/FieldRules.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSqlQuery>

namespace standin {

using namespace detail;
using namespace admin;

namespace {

constexpr int kStaffPage = 20;
// This count sizes both arrays below, bounds the n that the picture route accepts and sets the
// length of the banner list. A new advert needs a text, a colour and a higher count together: a
// count above the number of entries would leave null pointers at the end of the arrays.
constexpr int kAdverts = 3;
// The bytes are used as UTF-8: the banner decodes them with fromUtf8, while the picture copies
// them into the SVG as they are. A text must therefore hold no "<" or "&", which would break the
// markup.
const char *const kAdvertTexts[kAdverts] = {"门店扩容 限时八折", "新员工入职 一键邀请", "云端房源 每日更新"};
const char *const kAdvertColours[kAdverts] = {"#0C91EB", "#2EC4A1", "#F5A623"};

// An advert of 1000 x 150: a coloured band with its line of text.
QByteArray advertPicture(int n)
{
    // n counts from 1, so n = 2 takes index 1, the colour #2EC4A1. Nothing here checks the range;
    // the caller keeps n within 1 and kAdverts. Starting from a QByteArray makes each + append
    // bytes instead of adding pointers.
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"150\" "
                      "viewBox=\"0 0 1000 150\"><rect width=\"1000\" height=\"150\" fill=\"")
           + kAdvertColours[n - 1]
           + "\"/><circle cx=\"880\" cy=\"40\" r=\"90\" fill=\"#fff\" opacity=\"0.15\"/>"
             "<circle cx=\"960\" cy=\"140\" r=\"70\" fill=\"#fff\" opacity=\"0.12\"/>"
             "<text x=\"60\" y=\"92\" font-family=\"sans-serif\" font-size=\"46\" font-weight=\"700\" "
             "fill=\"#fff\">"
           + QByteArray(kAdvertTexts[n - 1]) + "</text></svg>";
}

QJsonArray jobMenu(DemoConnection &c, int company)
{
    QJsonArray jobs;
    QSqlQuery q(c.database());
    // An empty list stands both for a company without jobs and for a failed query, so the page
    // sees no error. Jobs of equal sort follow their id, which keeps the menu's order stable.
    if (runQuery(q, QStringLiteral("select id, name from job where companyid = ? order by sort, id"), {company}))
        while (q.next())
            jobs.append(QJsonObject{{"id", q.value(0).toLongLong()}, {"name", q.value(1).toString()}});
    return jobs;
}

// The names of the management areas an area manager's stores lie in
// (his "quyustore"); empty for anyone else.
QString managedAreas(DemoConnection &c, const QString &stores)
{
    // Placeholders and values grow in step, one pair for each store id. For "3,8" the statement
    // gets "in (?,?)" with 3 and 8 bound, so no part of the stored list enters the SQL text.
    QStringList marks;
    QVariantList ids;
    for (const QString &store : stores.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        marks << QStringLiteral("?");
        ids << store.toLongLong();
    }
    QStringList names;
    QSqlQuery q(c.database());
    // An empty list runs no query at all. "distinct" names an area once even when several of the
    // stores lie in it, and the inner join drops stores without an area, whose guanliquyu of 0 is
    // what deleting an area leaves behind.
    if (!marks.isEmpty()
        && runQuery(q, QStringLiteral("select distinct guanliquyu.name from store join guanliquyu on guanliquyu.id = "
                                      "store.guanliquyu where store.id in (%1) order by guanliquyu.id")
                           .arg(marks.join(QLatin1Char(','))),
                    ids))
        while (q.next())
            names << q.value(0).toString();
    return names.join(QLatin1Char(','));
}

// The staff page's rows: every member with lock and invitation state.
Reply staffPage(DemoConnection &c, const QVariantMap &user, const Request &r)
{
    if (!idFieldsWellFormed(r, {"storeid", "job"}))
        return malformedId();
    // The queries below join staffadmin, so the preparation has to succeed before they run.
    if (!prepareStaffAdmin(c))
        return failed(QStringLiteral("读取失败"));
    const qint64 company = user.value(QStringLiteral("companyid")).toLongLong();
    const ListPage page = listPageOf(r, kStaffPage, kStaffPage);
    // Conditions and bound values must be added in the same order, because the placeholders are
    // positional. state = 1 leaves out deleted members, whose rows delstaff keeps with state 0.
    QStringList where{QStringLiteral("staff.companyid = ?"), QStringLiteral("staff.state = 1")};
    QVariantList values{company};
    // A result of 0 means that no filter applies, here and for the job below.
    if (const qint64 store = positiveId(r, QStringLiteral("storeid"))) {
        where << QStringLiteral("staff.storeid = ?");
        values << store;
    }
    if (const qint64 job = positiveId(r, QStringLiteral("job"))) {
        where << QStringLiteral("staff.jobid = ?");
        values << job;
    }
    const QString name = r.field(QStringLiteral("name"));
    // instr finds the name anywhere in the text and, unlike "like", treats % and _ as ordinary
    // characters.
    if (!name.isEmpty()) {
        where << QStringLiteral("instr(staff.name, ?) > 0");
        values << name;
    }
    // The count and the page share this text and these values, so the total counts the very rows
    // that are paged. Left joins keep a member in the list even when his store, job or staffadmin
    // row is absent.
    const QString from = QStringLiteral("from staff left join store on store.id = staff.storeid left join job on "
                                        "job.id = staff.jobid left join staffadmin on staffadmin.staffid = staff.id "
                                        "where ")
                         + where.join(QStringLiteral(" and "));
    QSqlQuery q(c.database());
    if (!runQuery(q, QStringLiteral("select count(*) ") + from, values) || !q.next())
        return failed(QStringLiteral("读取失败"));
    const int total = q.value(0).toInt();
    QJsonArray rows;
    // The coalesce defaults describe a member without a staffadmin row: no lock on either device,
    // and joined. The page size and offset are appended after the filter values because their
    // placeholders stand last in the statement.
    if (!runQuery(q, QStringLiteral("select staff.id, staff.name, staff.phone, staff.storeid, store.name, job.name, "
                                    "coalesce(job.ismanager, 0), coalesce(staffadmin.pclock, 0), "
                                    "coalesce(staffadmin.mobilelock, 0), coalesce(staffadmin.status, '已加入'), "
                                    "coalesce(staff.quyustore, '') ")
                             + from + QStringLiteral(" order by staff.id limit ? offset ?"),
                  values + QVariantList{page.size, page.offset()}))
        return failed(QStringLiteral("读取失败"));
    // The page's flags are the reverse of the stored locks: pclock 1 becomes pcstatus false.
    // Column 6, ismanager, becomes isboss. managedAreas runs a query of its own for a row that
    // names stores, with its own QSqlQuery, so this result can still be stepped through.
    while (q.next())
        rows.append(QJsonObject{{"id", q.value(0).toLongLong()},
                                {"name", q.value(1).toString()},
                                {"phone", q.value(2).toString()},
                                {"storeid", q.value(3).toLongLong()},
                                {"storename", q.value(4).toString()},
                                {"job", q.value(5).toString()},
                                {"pcstatus", q.value(7).toInt() == 0},
                                {"mobilestatus", q.value(8).toInt() == 0},
                                {"statusname", q.value(9).toString()},
                                {"isboss", q.value(6).toInt() == 1},
                                {"isyinhao", false},
                                {"yinhao", QString()},
                                {"anxuanaccount", QString()},
                                {"anxuan", false},
                                {"guanliquyu", managedAreas(c, q.value(10).toString())}});
    return done(QJsonObject{{"total", total}, {"data", rows}});
}

} // namespace

// Company administration: the home card and adverts, the staff page with its
// locks, job changes and additions. Writes need the manager or the right
// the page shows, read from the job's stored rights at every request.
void DemoCompany::Private::installCompanyRoutes(StandinServer &server)
{
    // The handler keeps this pointer after the method has returned, so the object has to live as
    // long as the server may call the handler.
    const Private *self = this;
    companyRoute(server, "workcenter/companyInfo", [self](DemoConnection &c, const QVariantMap &user, const Request &) {
        QSqlQuery q(c.database());
        const qint64 company = user.value(QStringLiteral("companyid")).toLongLong();
        // A count whose query fails stays 0 and the card is still answered, since this route has
        // no failure reply.
        int stores = 0, staff = 0;
        if (runQuery(q, QStringLiteral("select count(*) from store where companyid = ?"), {company}) && q.next())
            stores = q.value(0).toInt();
        if (runQuery(q, QStringLiteral("select count(*) from staff where companyid = ? and state = 1"), {company})
            && q.next())
            staff = q.value(0).toInt();
        // The demo company's term is the demo's; a registered company's runs a
        // year from its registration, and its account is its manager's.
        QString until = QStringLiteral("2027-12-31");
        QString phone = QString::fromLatin1(DemoGenerator::kDemoPhone);
        // Each lookup below replaces a default set above only when it finds a row. A registered
        // company without an active manager therefore shows the demo phone.
        if (company != self->companyId) {
            if (runQuery(q, QStringLiteral("select createtime from company where id = ?"), {company}) && q.next()) {
                // A time that cannot be parsed comes back negative and is replaced by now, which
                // gives a term of one year from today. The date is taken in UTC. addYears falls
                // back to the last valid day of the month, so a registration on 29 February ends
                // on 28 February.
                const qint64 registered = demotime::parse(q.value(0).toString());
                until = (registered < 0 ? demotime::now()
                                        : QDateTime::fromSecsSinceEpoch(registered, Qt::UTC))
                            .date()
                            .addYears(1)
                            .toString(QStringLiteral("yyyy-MM-dd"));
            }
            // With several active managers the one with the lowest staff id is taken, so the
            // answer does not change between requests.
            if (runQuery(q, QStringLiteral("select staff.phone from staff join job on job.id = staff.jobid where "
                                           "staff.companyid = ? and staff.state = 1 and job.ismanager = 1 "
                                           "order by staff.id limit 1"),
                         {company})
                && q.next())
                phone = q.value(0).toString();
        }
        const QString fullName = user.value(QStringLiteral("companyname")).toString();
        const QString shortName = user.value(QStringLiteral("shortname")).toString();
        // The two counters read "used/limit" with a limit that grows with use: 3 stores give
        // "3/20" and 25 give "25/25", so the first number never exceeds the second.
        return done(QJsonObject{{"name", user.value(QStringLiteral("name")).toString()},
                                {"jobs", user.value(QStringLiteral("jobname")).toString()},
                                {"photo", user.value(QStringLiteral("headerphoto")).toString()},
                                {"storecount", QStringLiteral("%1/%2").arg(stores).arg(qMax(stores, 20))},
                                {"accountpccount", QStringLiteral("%1/%2").arg(staff).arg(qMax(staff, 100))},
                                {"time", until},
                                {"companyname", fullName},
                                {"sname", shortName},
                                {"phone", phone},
                                {"service", QStringLiteral("周小满")},
                                {"servicephone", QStringLiteral("400-800-1234")}});
    });
    // The company's names are the manager's alone.
    companyRoute(server, "workcenter/companyedit", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!isManagerUser(user))
            return refused(QStringLiteral("您没有权限修改，如需修改请联系管理员！"));
        const QString name = r.field(QStringLiteral("name"));
        const QString shortName = r.field(QStringLiteral("sname"));
        // Both texts are judged before the loop starts, and the first refusal in list order is
        // answered, so a fault in the full name hides one in the short name.
        for (const QString &refusal :
             {textRefusal(name, 100, QStringLiteral("请填写公司名称和简称"), QStringLiteral("公司名称")),
              textRefusal(shortName, 50, QStringLiteral("请填写公司名称和简称"), QStringLiteral("公司简称"))}) {
            if (!refusal.isEmpty())
                return refused(refusal);
        }
        QSqlQuery q(c.database());
        if (!runQuery(q, QStringLiteral("update company set name = ?, shortname = ? where id = ?"),
                      {name, shortName, user.value(QStringLiteral("companyid"))}))
            return failed(QStringLiteral("保存失败"));
        return done(QJsonValue(QJsonValue::Null), QStringLiteral("修改成功"));
    });
    // Three adverts of the service, drawn here.
    companyRoute(server, "workcenter/managerbanner", [](DemoConnection &, const QVariantMap &, const Request &r) {
        QJsonArray ads;
        // n counts from 1 because it goes into the picture's address, where the route below
        // expects the same numbering; the array index is n - 1.
        for (int n = 1; n <= kAdverts; ++n)
            ads.append(QJsonObject{{"url", requestRoot(r) + QStringLiteral("files/manageradvert.svg?n=%1").arg(n)},
                                   {"title", QString::fromUtf8(kAdvertTexts[n - 1])}});
        return done(ads);
    });
    // ok tells a missing or non-numeric n from a real number. With three adverts, n = 3 is drawn,
    // while 0, 4 and "x" get 404, which keeps advertPicture inside its arrays.
    server.setHandler(QStringLiteral("files/manageradvert.svg"), [](const Request &r) {
        bool ok = false;
        const int n = r.queryField(QStringLiteral("n")).toInt(&ok);
        if (!ok || n < 1 || n > kAdverts)
            return Reply::raw(404, "not found");
        return Reply::raw(200, advertPicture(n), "image/svg+xml");
    });
    // workcenter/StoreList is the portal binding page's (standin/market).
    companyRoute(server, "workcenter/jobsmenulist", [](DemoConnection &c, const QVariantMap &user, const Request &) {
        return done(QJsonObject{{"job", jobMenu(c, user.value(QStringLiteral("companyid")).toInt())}});
    });

    // The staff page asks with a job filter; the call service's pages never
    // do, and keep their own rows.
    const Handler callStaff = server.handler(QStringLiteral("call/getstaffInfo"));
    server.setHandler(QStringLiteral("call/getstaffInfo"), [self, callStaff](const Request &r) {
        // The presence of the field picks the handler here; its value is judged later, in
        // staffPage. When no earlier handler was registered, staffPage answers both kinds of
        // request.
        const bool staffPageAsk = r.hasField(QStringLiteral("job"));
        if (!staffPageAsk && callStaff)
            return callStaff(r);
        return self->asAnyCompanyMember(r, [&](DemoConnection &c, const QVariantMap &user) {
            return staffPage(c, user, r);
        });
    });

    // type 0 computer, 1 phone; status 0 locks, 1 opens.
    companyRoute(server, "workcenter/pcstatus", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!idFieldsWellFormed(r, {"id"}))
            return malformedId();
        if (!prepareStaffAdmin(c))
            return failed(QStringLiteral("保存失败"));
        const StaffTarget target = staffTarget(c, user.value(QStringLiteral("companyid")).toLongLong(),
                                               positiveId(r, QStringLiteral("id")));
        // The member's lookup and the writer's rights come first, so someone without the right
        // gets that refusal even when type or status is wrong.
        const QString refusal = staffRefusal(c, user, target, true);
        if (!refusal.isEmpty())
            return refused(refusal);
        const QString type = r.field(QStringLiteral("type"));
        const QString status = r.field(QStringLiteral("status"));
        // The fields are compared as text so that a missing one is refused. Converted to a number
        // it would read as 0, which means the computer for type and a lock for status.
        if ((type != QLatin1String("0") && type != QLatin1String("1"))
            || (status != QLatin1String("0") && status != QLatin1String("1")))
            return refused(QStringLiteral("参数错误"));
        QSqlQuery q(c.database());
        // A column name cannot be bound as a value, so it is placed in the SQL text. It can be one
        // of these two literals and nothing from the request.
        const QString column = type == QLatin1String("0") ? QStringLiteral("pclock") : QStringLiteral("mobilelock");
        // The insert gives a member without a staffadmin row one to update; without it the update
        // would match nothing and still succeed. Type 1 with status 0 stores mobilelock = 1, and
        // the staff page then shows mobilestatus false.
        if (!runQuery(q, QStringLiteral("insert or ignore into staffadmin(staffid) values(?)"), {target.id})
            || !runQuery(q, QStringLiteral("update staffadmin set %1 = ? where staffid = ?").arg(column),
                         {status == QLatin1String("0") ? 1 : 0, target.id}))
            return failed(QStringLiteral("保存失败"));
        return done(QJsonValue(QJsonValue::Null), QStringLiteral("操作成功"));
    });

    companyRoute(server, "workcenter/staffjobedit", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!idFieldsWellFormed(r, {"id", "job"}))
            return malformedId();
        if (!prepareStaffAdmin(c))
            return failed(QStringLiteral("保存失败"));
        const StaffTarget target = staffTarget(c, user.value(QStringLiteral("companyid")).toLongLong(),
                                               positiveId(r, QStringLiteral("id")));
        // Nobody sets his own job, nor one of a member whose job is wider
        // than his, nor gives a job wider than his own.
        const QString refusal = jobChangeRefusal(c, user, target);
        if (!refusal.isEmpty())
            return refused(refusal);
        const qint64 job = positiveId(r, QStringLiteral("job"));
        QSqlQuery q(c.database());
        // A job of another company gives no row and is answered as nonexistent, like an unknown
        // id.
        if (!runQuery(q, QStringLiteral("select ismanager from job where id = ? and companyid = ?"),
                         {job, user.value(QStringLiteral("companyid"))})
            || !q.next())
            return refused(QStringLiteral("该职位不存在"));
        // Read now because q is reused for the update below, which discards this row.
        const bool administratorJob = q.value(0).toInt() == 1;
        if (!staffrights::mayAssignJob(administratorJob))
            return refused(staffrights::assignRefusal());
        // Two separate limits apply: mayAssignJob looks at nothing but whether this is an
        // administrator job, while mayGiveJob also weighs the writer against the job.
        if (!mayGiveJob(c, user, job, administratorJob))
            return refused(staffrights::widerJobRefusal());
        if (!runQuery(q, QStringLiteral("update staff set jobid = ? where id = ?"), {job, target.id}))
            return failed(QStringLiteral("保存失败"));
        return done(QJsonValue(QJsonValue::Null), QStringLiteral("修改成功"));
    });

    // The staff page names a job by its id without saying so.
    for (const auto &route : {std::make_pair("call/getstaffInfo", "job"), std::make_pair("workcenter/staffjobedit", "job"),
                              std::make_pair("workcenter/addstaff", "jobs")})
        server.wireIds().shiftRequestFields(QLatin1String(route.first), {QLatin1String(route.second)});
    // The order of the checks decides which message a form with several faults gets: the store
    // right, a wider job, the name, the phone's form, the store, the job, and last a phone already
    // in use.
    companyRoute(server, "workcenter/addstaff", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!idFieldsWellFormed(r, {"storeid", "jobs"}))
            return malformedId();
        if (!prepareStaffAdmin(c))
            return failed(QStringLiteral("保存失败"));
        const qint64 company = user.value(QStringLiteral("companyid")).toLongLong();
        const QString name = r.field(QStringLiteral("name"));
        const QString phone = r.field(QStringLiteral("phone"));
        const qint64 store = positiveId(r, QStringLiteral("storeid"));
        const qint64 job = positiveId(r, QStringLiteral("jobs"));
        if (!mayTouchStore(c, user, kStaffRight, store))
            return refused(QStringLiteral("您没有权限操作，如需操作请联系管理员！"));
        // A job wider than the inviter's own is refused with his rights,
        // before what the form lacks.
        QSqlQuery jobQuery(c.database());
        // This early check concerns an existing, ordinary job alone. An unknown job, an
        // administrator job or a failed query passes through, and the later checks answer it with
        // their own messages.
        if (job > 0
            && runQuery(jobQuery, QStringLiteral("select ismanager from job where id = ? and companyid = ?"), {job, company})
            && jobQuery.next() && jobQuery.value(0).toInt() != 1 && !mayGiveJob(c, user, job, false))
            return refused(staffrights::widerJobRefusal());
        const QString nameRefusal = textRefusal(name, 40, QStringLiteral("请填写添加员工姓名！"), QStringLiteral("员工姓名"));
        if (!nameRefusal.isEmpty())
            return refused(nameRefusal);
        // The name has two limits with different messages: 40 in textRefusal above, and here the
        // shared limit for a person's name, whose number is put into the text.
        if (fieldrules::isPersonNameTooLong(name))
            return refused(QStringLiteral("员工姓名长度过长，请保持在%1位以内！").arg(fieldrules::maxPersonNameLength));
        if (!fieldrules::isMobileNumber(phone))
            return refused(QStringLiteral("请填写添加正确位数的员工手机号码！"));
        QSqlQuery q(c.database());
        if (!runQuery(q, QStringLiteral("select 1 from store where id = ? and companyid = ?"), {store, company})
            || !q.next())
            return refused(QStringLiteral("请选择门店"));
        if (!runQuery(q, QStringLiteral("select ismanager from job where id = ? and companyid = ?"), {job, company}) || !q.next())
            return refused(QStringLiteral("请选择职位"));
        if (!staffrights::mayAssignJob(q.value(0).toInt() == 1))
            return refused(staffrights::addAdministratorRefusal());
        // The lookup has no condition on company or state, so a phone held in another company or
        // by a deleted member is refused as well. A failed query gets the same answer.
        if (!runQuery(q, QStringLiteral("select 1 from staff where phone = ?"), {phone}) || q.next())
            return refused(QStringLiteral("该手机号码已存在"));
        const qint64 id = newRecordId(c.database(), QStringLiteral("staff"));
        if (id <= 0)
            return failed(QStringLiteral("保存失败"));
        // The new member counts as active at once through state 1, while the staffadmin row marks
        // him as invited; the staff page shows that status in place of its default.
        // datetime('now') stores the entry time in UTC.
        if (!runQuery(q, QStringLiteral("insert into staff(id, storeid, jobid, name, phone, sex, salt, password, "
                                        "headerphoto, quyustore, money, entrytime, state, companyid) "
                                        "values(?,?,?,?,?,0,'','','','',0,datetime('now'),1,?)"),
                      {id, store, job, name, phone, company})
            || !runQuery(q, QStringLiteral("insert or replace into staffadmin(staffid, status) values(?, '邀请中')"),
                         {id}))
            return failed(QStringLiteral("保存失败"));
        return done(QJsonValue(QJsonValue::Null), QStringLiteral("已向%1发送邀请短信").arg(phone));
    });
    // That method wraps the handlers it finds for workcenter/jobedit and workcenter/stafflist, so
    // whatever registers those two has to run before this call.
    installCompanyAdminRoutes(server);
}

} // namespace standin
