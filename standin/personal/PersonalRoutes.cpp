#include "standin/personal/PersonalScope.h"
#include "core/JsonFields.h"
#include "core/NumberText.h"
#include "core/FieldRules.h"

#include "standin/base/DemoGenerator.h"
#include "standin/server/DemoSql.h"
#include "standin/base/DemoCompanyPrivate.h"
#include "standin/personal/DemoOutings.h"

#include <QDate>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSqlQuery>

#include <algorithm>

// The home pages: the statistics tiles of the dashboards, counted with one
// query per item from the demo's own listings, customers and contracts,
// and the per-user choice of the blocks they show. The personal centre: the user's name and head photo, the invitations an agent sends to
// people outside and their history, the cities of a province.

namespace standin {

using namespace detail;

namespace personal {

// The range of item 57 of the user's job, as Scope's level; false when the
// user may not see the manager's figures. A manager sees the company.
bool managerScope(DemoConnection &c, const QVariantMap &user, Scope *scope)
{
    if (user.value(QStringLiteral("ismanager")).toInt() == 1) {
        scope->level = Scope::Company;
        return true;
    }
    QSqlQuery q(c.database());
    if (!runQuery(q, QStringLiteral("select selected, range from jobright where jobid = ? and itemid = 57"),
                  {user.value(QStringLiteral("jobid"))})
        || !q.next() || q.value(0).toInt() != 1)
        return false;
    switch (q.value(1).toInt()) {
    case 0: scope->level = Scope::Company; return true;
    case 1: scope->level = Scope::Store; return true;
    case 2: scope->level = Scope::Own; return true;
    case 3: scope->level = Scope::Area; scope->stores = areaStores(user); return true;
    default: return false;
    }
}

// The filter of scope on a table, appended to where with its values.
void scopeFilter(const Scope &scope, Table table, QStringList &where, QVariantList &values)
{
    // A record is a member's: one whose agent is not (or no longer) a
    // joined member of the company, still invited or gone, is nobody's in
    // the figures, as the rankings, which list the joined members, leave it
    // out. So the parts of a tile add up to it.
    where << joinedOwner(table);
    switch (scope.level) {
    case Scope::Company:
        return;
    case Scope::Store:
        where << QStringLiteral("storeid = ?");
        values << scope.storeId;
        return;
    case Scope::Area: {
        QStringList marks;
        for (int store : scope.stores) {
            marks << QStringLiteral("?");
            values << store;
        }
        where << (marks.isEmpty() ? QStringLiteral("0") : QStringLiteral("storeid in (%1)").arg(marks.join(',')));
        return;
    }
    case Scope::Own:
        if (table == Listings) {
            // The entering agent's role record carries his phone.
            where << QStringLiteral("instr(lururen, ?) > 0");
            values << QStringLiteral("\"phone\":\"%1\"").arg(scope.phone);
        } else if (table == Customers) {
            where << QStringLiteral("staffid = ?");
            values << scope.staffId;
        } else {
            where << QStringLiteral("qianrenid = ?");
            values << scope.staffId;
        }
        return;
    }
}

// "yyyy-M-d" as the stored day form "yyyy/MM/dd"; empty when it is no date.
QString storedDay(const QString &text)
{
    const QDate day = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-M-d"));
    return day.isValid() ? day.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

bool requestDays(const Request &r, QString *from, QString *to, Reply *refusal)
{
    *from = storedDay(r.field(QStringLiteral("time1")));
    *to = storedDay(r.field(QStringLiteral("time2")));
    if (from->isEmpty() || to->isEmpty()) {
        *refusal = refused(QStringLiteral("请选择正确的时间"));
        return false;
    }
    const QString problem = fieldrules::dayOrderProblem(*from, *to, QStringLiteral("yyyy/MM/dd"));
    if (!problem.isEmpty()) {
        *refusal = refused(problem);
        return false;
    }
    return true;
}

// The tiles of each statistic item (1 to 9), in the order they are shown.
const QVector<QVector<Tile>> &itemTiles()
{
    static const QVector<QVector<Tile>> tiles{
        {{"新增出售房源", "套", 1, Listings, "types = 0", "createtime"},
         {"出售有钥匙", "套", 2, Listings, "types = 0 and havekeys = 1", "createtime"},
         {"出售独家", "套", 0, Listings, "types = 0 and hbdujia = 1", "createtime"}},
        {{"新增出租房源", "套", 3, Listings, "types = 1", "createtime"},
         {"出租有钥匙", "套", 4, Listings, "types = 1 and havekeys = 1", "createtime"},
         {"出租独家", "套", 0, Listings, "types = 1 and hbdujia = 1", "createtime"}},
        {{"有协作人房源", "套", 11, Listings, "(coalesce(weituoren, '') != '' or coalesce(shikanren, '') != '' or coalesce(yaoshiren, '') != '')", "createtime"}},
        {{"新增新房客户", "个", 5, Customers, "category = 3", "createtime"},
         {"新房成交客户", "个", 6, Customers, "category = 3 and chengjiao = 1", "createtime"}},
        {{"新增二手房客户", "个", 7, Customers, "category = 1", "createtime"},
         {"二手房成交客户", "个", 8, Customers, "category = 1 and chengjiao = 1", "createtime"}},
        {{"新增租房客户", "个", 9, Customers, "category = 2", "createtime"},
         {"租房成交客户", "个", 10, Customers, "category = 2 and chengjiao = 1", "createtime"}},
        {{"签约出售合同", "份", 12, Contracts, "kind = 0 and coalesce(status, 0) not in (1, 2)", "qiansort"},
         {"签约出租合同", "份", 14, Contracts, "kind = 1 and coalesce(status, 0) not in (1, 2)", "qiansort"}},
        {{"二手房合同", "份", 13, Contracts, "kind = 0 and coalesce(status, 0) not in (1, 2)", "qiansort"},
         {"二手房应收佣金", "元", 0, Contracts, "kind = 0 and coalesce(status, 0) not in (1, 2)", "qiansort",
          "cast(selleryongjin as real) + cast(buyeryongjin as real)"}},
        {{"租房合同", "份", 14, Contracts, "kind = 1 and coalesce(status, 0) not in (1, 2)", "qiansort"},
         {"租房应收佣金", "元", 0, Contracts, "kind = 1 and coalesce(status, 0) not in (1, 2)", "qiansort",
          "cast(selleryongjin as real) + cast(buyeryongjin as real)"}},
    };
    return tiles;
}

QString joinedSigner(const QString &alias)
{
    return QStringLiteral("%1qianrenid in (select signer.id from staff signer where %2)")
        .arg(alias, joinedStaff(QStringLiteral("signer.")));
}

QString joinedOwner(Table table)
{
    switch (table) {
    case Listings:
        // The rankings find a listing's agent by the phone its role record holds.
        return QStringLiteral("json_extract(lururen, '$.phone') in (select member.phone from staff member where %1)")
            .arg(joinedStaff(QStringLiteral("member.")));
    case Customers:
        return QStringLiteral("staffid in (select member.id from staff member where %1)")
            .arg(joinedStaff(QStringLiteral("member.")));
    case Contracts:
        break;
    }
    return joinedSigner();
}

QString signedContract(const QString &alias)
{
    return QStringLiteral("coalesce(%1status, 0) not in (1, 2)").arg(alias);
}

void dayFilter(const char *column, const QString &from, const QString &to, QStringList &where, QVariantList &values)
{
    // A value whose first ten characters lie between two days of ten
    // characters also lies between the first and the day after the last
    // (in the stored form a later day sorts later), so the plain range
    // leaves out no row the day test keeps.
    const QString name = QLatin1String(column);
    where << QStringLiteral("%1 >= ?").arg(name);
    values << from;
    const QDate after = QDate::fromString(to, QStringLiteral("yyyy/MM/dd")).addDays(1);
    if (after.isValid() && after.year() <= 9999) {
        where << QStringLiteral("%1 < ?").arg(name);
        values << after.toString(QStringLiteral("yyyy/MM/dd"));
    }
    where << QStringLiteral("substr(%1, 1, 10) between ? and ?").arg(name);
    values << from << to;
}

QString sharedCondition(const QVector<Tile> &tiles)
{
    if (tiles.isEmpty())
        return QStringLiteral("0");
    // Mostly the first tile's condition, which the others narrow.
    const QString first = QLatin1String(tiles.first().condition);
    const bool narrowed = std::all_of(tiles.begin(), tiles.end(), [&first](const Tile &tile) {
        const QString condition = QLatin1String(tile.condition);
        return condition == first || condition.startsWith(first + QLatin1String(" and "));
    });
    if (narrowed)
        return QStringLiteral("(%1)").arg(first);
    QStringList any;
    for (const Tile &tile : tiles)
        any << QStringLiteral("(%1)").arg(QLatin1String(tile.condition));
    return QStringLiteral("(%1)").arg(any.join(QStringLiteral(" or ")));
}

QString tileFigures(const QVector<Tile> &tiles)
{
    const QString shared = sharedCondition(tiles);
    QStringList figures;
    for (const Tile &tile : tiles) {
        const QString condition = QStringLiteral("(%1)").arg(QLatin1String(tile.condition));
        if (tile.sum)
            figures << (condition == shared ? QStringLiteral("coalesce(sum(%1), 0)").arg(QLatin1String(tile.sum))
                                            : QStringLiteral("coalesce(sum(case when %1 then %2 end), 0)")
                                                  .arg(condition, QLatin1String(tile.sum)));
        else
            figures << (condition == shared ? QStringLiteral("count(*)")
                                            : QStringLiteral("count(case when %1 then 1 end)").arg(condition));
    }
    return figures.join(QStringLiteral(", "));
}

const char *tableName(Table table)
{
    return table == Listings ? "house" : table == Customers ? "customer" : "contract";
}

// Whether a request narrowed by `name` (and `storeid`) names the user
// himself: a ranking's own row asks for his records that way.
bool namesTheUser(const QVariantMap &user, const Request &r)
{
    const QString name = r.field(QStringLiteral("name")).trimmed();
    if (name.isEmpty() || name != user.value(QStringLiteral("name")).toString().trimmed())
        return false;
    const QString store = r.field(QStringLiteral("storeid")).trimmed();
    return store.isEmpty() || store == QLatin1String("0")
        || store == QString::number(user.value(QStringLiteral("storeid")).toInt());
}

// The scope of a request's `range`: 0 the user's own records, 1 the
// manager's view within item 57's range; without item 57, range 1 naming
// the user himself answers with his own records, as anyone may see those.
// False (with the refusal) otherwise.
bool requestScope(DemoConnection &c, const QVariantMap &user, const Request &r, Scope *scope, Reply *refusal)
{
    scope->staffId = user.value(QStringLiteral("id")).toInt();
    scope->storeId = user.value(QStringLiteral("storeid")).toInt();
    scope->phone = user.value(QStringLiteral("phone")).toString();
    const QString range = r.field(QStringLiteral("range")).trimmed();
    if (range == QLatin1String("0") || range.isEmpty())
        return true;
    if (range == QLatin1String("1") && managerScope(c, user, scope))
        return true;
    if (range == QLatin1String("1") && namesTheUser(user, r)) {
        scope->level = Scope::Own;
        return true;
    }
    *refusal = refused(QStringLiteral("您没有查看管理主页的权限"));
    return false;
}


constexpr int kMaxPhotoBytes = 4 * 1024 * 1024;
constexpr int kInvitationsPerPage = 20;
constexpr int kInvitationDays = 3;

enum SentState { SentPending = 0, SentAccepted = 1, SentFailed = 2 };

// The cities of a province as the client's own city list has them.
QJsonArray provinceCities(int province)
{
    static const QJsonArray cities = [] {
        QFile file(QStringLiteral(":/standin/data/city.json"));
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).array() : QJsonArray();
    }();
    QJsonArray list;
    for (const QJsonValue &city : cities) {
        const QJsonObject o = city.toObject();
        if (jsonfields::number(o.value(QLatin1String("pid"))) == province)
            list.append(QJsonObject{{"id", jsonfields::number(o.value(QLatin1String("cityid")))},
                                    {"name", jsonfields::text(o.value(QLatin1String("name")))}});
    }
    return list;
}

QString cityName(int cityId)
{
    for (int province = 1; province <= 34; ++province) {
        for (const QJsonValue &city : provinceCities(province)) {
            if (jsonfields::number(city.toObject().value(QLatin1String("id"))) == cityId)
                return jsonfields::text(city.toObject().value(QLatin1String("name")));
        }
    }
    return QString();
}

// The invitations agents sent to people outside the platform, with the
// demo account's history in its three states written once, with the company.
bool prepareSentInvitations(DemoConnection &c, QString *error)
{
    QSqlQuery q(c.database());
    if (!runQuery(q, QStringLiteral("create table if not exists sentinvitation(id integer primary key autoincrement, companyid int, "
                                    "staffid int, cityid int, name varchar, phone varchar, time varchar, state int)"),
                  {}, error))
        return false;
    return writeOnce(c, "sentinvitations", error, [&] {
        if (!runQuery(q, QStringLiteral("select id, companyid from staff where phone = ?"),
                      {QString::fromLatin1(DemoGenerator::kDemoPhone)}, error)
            || !q.next())
            return true;   // no demo account, no history
        const int staff = q.value(0).toInt();
        const int company = q.value(1).toInt();
        q.finish();
        const QStringList names = {QStringLiteral("李先生"), QStringLiteral("王女士"), QStringLiteral("赵经理"),
                                   QStringLiteral("陈老师"), QStringLiteral("周先生"), QStringLiteral("吴女士"),
                                   QStringLiteral("郑总"), QStringLiteral("孙小姐")};
        const int cities[] = {340100, 340200, 110100, 310100, 320100, 330100};
        const qint64 now = demotime::nowSeconds();
        // 25 pending (more than a page), 10 accepted, 10 failed.
        for (int i = 0; i < 45; ++i) {
            const int state = i < 25 ? SentPending : i < 35 ? SentAccepted : SentFailed;
            if (!runQuery(q, QStringLiteral("insert into sentinvitation(companyid, staffid, cityid, name, phone, time, "
                                            "state) values(?,?,?,?,?,?,?)"),
                          {company, staff, cities[i % 6], names.at(i % names.size()),
                           QStringLiteral("139%1").arg(55500000 + i * 137, 8, 10, QLatin1Char('0')),
                           QString::fromLatin1(demotime::fixed(now - qint64(i) * 5 * 3600 - 600)), state},
                          error))
                return false;
        }
        return true;
    });
}

QString stateText(int state)
{
    switch (state) {
    case SentAccepted: return QStringLiteral("邀请成功");
    case SentFailed: return QStringLiteral("邀请失败");
    default: return QStringLiteral("已邀请");
    }
}

QString newPhotoKey()
{
    return QString::number(QRandomGenerator::system()->generate64(), 16);
}

} // namespace personal

bool DemoCompany::Private::preparePersonalPages(DemoConnection &connection, QString *error)
{
    QSqlQuery q(connection.database());
    return runQuery(q, QStringLiteral("create table if not exists homepagesetting(staffid int primary key, data varchar)"),
                    {}, error)
           && personal::prepareSentInvitations(connection, error) && prepareOutings(connection, companyId, error);
}

bool DemoCompany::Private::preparePersonalFigures(DemoConnection &connection, QString *error)
{
    // The figures count the listings, customers and contracts of a range of
    // days: each table has an index that walks its day column (the
    // customers' list index leads with their category and then their day).
    QSqlQuery q(connection.database());
    return runQuery(q, QStringLiteral("create index if not exists house_entered on house(createtime)"), {}, error)
           && runQuery(q, QStringLiteral("create index if not exists contract_signed on contract(kind, qiansort)"), {},
                       error);
}

void DemoCompany::Private::installPersonalRoutes(StandinServer &server)
{
    using namespace personal;
    // The home pages open for every signed-in account, also one that belongs
    // to no company yet (the invited agent): its figures are those of its own
    // company, none at all, rather than a refusal on every block.
    Private *self = this;
    auto memberRoute = [self, &server](const char *path, MemberRoute work) {
        server.setHandler(QLatin1String(path), [self, work](const Request &request) {
            return self->withDb([&](DemoConnection &connection) {
                const QVariantMap user = self->userOf(connection, request);
                return user.isEmpty() ? notSignedIn() : work(connection, user, request);
            });
        });
    };

    installDayWorkRoutes(server);
    // "itemid" of the home page's figures and rankings is the kind of tile
    // or ranking, a number the client ships.
    for (const char *path : {"account/DataPosts", "account/paixucategory", "account/paimingposts", "account/datadetail"}) {
        server.wireIds().keepRequestCodes(QLatin1String(path), {QStringLiteral("itemid")});
        server.wireIds().keepReplyCodes(QLatin1String(path), {QStringLiteral("itemid")});
    }

    memberRoute("account/DataPosts", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        Scope scope;
        Reply refusal;
        if (!requestScope(c, user, r, &scope, &refusal))
            return refusal;
        bool ok = false;
        const int item = r.field(QStringLiteral("itemid")).trimmed().toInt(&ok);
        if (!ok || item < 1 || item > itemTiles().size())
            return refused(QStringLiteral("参数错误"));
        QString from, to;
        Reply badDays;
        if (!requestDays(r, &from, &to, &badDays))
            return badDays;
        // Every tile of the item from one pass over the range's rows.
        const QVector<Tile> &items = itemTiles().at(item - 1);
        const Table table = items.first().table;
        // The records each tile's list holds, so a tile says the total its
        // list shows.
        QStringList where{sharedCondition(items)};
        QVariantList values;
        tileRecords(c, user, scope, items.first(), from, to, where, values);
        QSqlQuery q(c.database());
        if (!runQuery(q, QStringLiteral("select %1 from %2 where %3")
                             .arg(tileFigures(items), QLatin1String(tableName(table)), where.join(QStringLiteral(" and "))),
                      values)
            || !q.next())
            return failed(QStringLiteral("读取失败"));
        QJsonArray tiles;
        for (int i = 0; i < items.size(); ++i) {
            const Tile &tile = items.at(i);
            tiles.append(QJsonObject{{"title", QString::fromUtf8(tile.title)},
                                     {"count", qint64(numbertext::valueOr(q.value(i)))},
                                     {"unit", QString::fromUtf8(tile.unit)},
                                     {"type", tile.type}});
        }
        return done(tiles);
    });

    // The month's contracts signed and agency fees received, over all
    // business and over sale and rental alone. The month is the demo's own.
    // A contract marked 解除 or 作废 counts in neither figure: the fees sit
    // beside the count and must be of the same contracts.
    memberRoute("account/personalpageyeji", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const int company = user.value(QStringLiteral("companyid")).toInt();
        Scope scope;
        Reply refusal;
        if (!requestScope(c, user, r, &scope, &refusal))
            return refusal;
        QSqlQuery q(c.database());
        const QDate today = companyDay(c);
        const QString month = today.toString(QStringLiteral("yyyy/MM"));
        const QString receiptMonth = today.toString(QStringLiteral("yyyy-MM"));
        QJsonObject figures;
        const struct { const char *key; const char *kinds; } members[] = {
            {"monthyeji", "0, 1"}, {"shoufangyeji", "0"}, {"zufangyeji", "1"}};
        for (const auto &member : members) {
            QStringList where{QStringLiteral("companyid = ?"),
                              QStringLiteral("kind in (%1)").arg(QLatin1String(member.kinds))};
            QVariantList values{company};
            scopeFilter(scope, Contracts, where, values);
            const QString scoped = where.join(QStringLiteral(" and "));
            if (!runQuery(q, QStringLiteral("select count(*) from contract where %1 and %2 and substr(qiansort, 1, 7) = ?")
                                 .arg(scoped, signedContract()),
                          QVariantList(values) << month)
                || !q.next())
                return failed(QStringLiteral("读取失败"));
            const qint64 signedCount = q.value(0).toLongLong();
            if (!runQuery(q, QStringLiteral("select coalesce(sum(cast(coalesce(f.amount, f.money) as real)), 0) from "
                                            "contractfinance f join contract on contract.id = f.contractid where %1 "
                                            "and %2 and f.title = '中介费' and substr(f.time, 1, 7) = ?")
                                 .arg(scoped, signedContract(QStringLiteral("contract."))),
                          QVariantList(values) << receiptMonth)
                || !q.next())
                return failed(QStringLiteral("读取失败"));
            figures.insert(QLatin1String(member.key),
                           QJsonObject{{"qiandan", signedCount}, {"shouyong", qRound64(numbertext::valueOr(q.value(0)))}});
        }
        return done(figures);
    });

    // The blocks the dashboards show, per user: the stored choice or all three.
    memberRoute("account/getpagesetting", [](DemoConnection &c, const QVariantMap &user, const Request &) {
        QSqlQuery q(c.database());
        if (runQuery(q, QStringLiteral("select data from homepagesetting where staffid = ?"),
                     {user.value(QStringLiteral("id"))})
            && q.next()) {
            const QJsonDocument stored = QJsonDocument::fromJson(q.value(0).toString().toUtf8());
            if (stored.isArray())
                return done(QJsonObject{{"showitem", stored.array()}});
        }
        return done(QJsonObject{{"showitem", QJsonArray{QJsonObject{{"id", 1}, {"title", "房源本"}, {"choose", true}},
                                                       QJsonObject{{"id", 2}, {"title", "客户本"}, {"choose", true}},
                                                       QJsonObject{{"id", 3}, {"title", "合同"}, {"choose", true}}}}});
    });
    memberRoute("account/pagesetting", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const QJsonDocument items = QJsonDocument::fromJson(r.field(QStringLiteral("showitem")).toUtf8());
        if (!items.isArray())
            return refused(QStringLiteral("参数错误"));
        QJsonArray kept;
        for (const QJsonValue &item : items.array()) {
            const QJsonObject o = item.toObject();
            const int id = o.value(QStringLiteral("id")).toInt();
            if (id < 1 || id > 3)
                return refused(QStringLiteral("参数错误"));
            kept.append(QJsonObject{{"id", id}, {"title", o.value(QStringLiteral("title")).toString()},
                                    {"choose", o.value(QStringLiteral("choose")).toBool()}});
        }
        QSqlQuery q(c.database());
        if (!runQuery(q, QStringLiteral("create table if not exists homepagesetting(staffid int primary key, data varchar)"))
            || !runQuery(q, QStringLiteral("insert or replace into homepagesetting(staffid, data) values(?, ?)"),
                         {user.value(QStringLiteral("id")),
                          QString::fromUtf8(QJsonDocument(kept).toJson(QJsonDocument::Compact))}))
            return failed(QStringLiteral("保存失败"));
        return done();
    });
    installPersonalStatsRoutes(server);

    // The city list of the invite form: public, as the client's city list is.
    server.setHandler(QStringLiteral("publics/cityposts"), [](const Request &r) {
        bool ok = false;
        const int province = r.field(QStringLiteral("pid")).trimmed().toInt(&ok);
        if (!ok || province < 1 || province > 34)
            return refused(QStringLiteral("请选择省份"));
        return done(provinceCities(province));
    });

    memberRoute("workcenter/editname", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const QString name = r.field(QStringLiteral("name"));
        if (name.trimmed().isEmpty())
            return refused(QStringLiteral("请填写要修改的姓名！"));
        if (fieldrules::isPersonNameTooLong(name))
            return refused(QStringLiteral("修改姓名长度过长，请保持在8位以内！"));
        QSqlQuery q(c.database());
        QString error;
        if (!runQuery(q, QStringLiteral("update staff set name = ? where id = ?"), {name, user.value(QStringLiteral("id"))},
                      &error))
            return failed(error);
        return done(QString(), QStringLiteral("修改成功"));
    });

    memberRoute("workCenter/updateheaderphoto", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const FormPart *file = nullptr;
        for (const FormPart &part : r.parts) {
            if (part.name == QLatin1String("file") && !part.filename.isEmpty())
                file = &part;
        }
        if (!file || file->data.isEmpty())
            return refused(QStringLiteral("请选择要上传的图片"));
        if (file->data.size() > kMaxPhotoBytes)
            return refused(QStringLiteral("图片太大，请重新选择"));
        // A picture, whatever its name says.
        if (QImage::fromData(file->data).isNull())
            return refused(QStringLiteral("请上传jpg或png格式的图片"));
        QSqlQuery q(c.database());
        QString error;
        const QString key = newPhotoKey();
        if (!runQuery(q, QStringLiteral("create table if not exists headphoto(id integer primary key autoincrement, staffid int, "
                                        "key varchar, data blob)"),
                      {}, &error)
            || !runQuery(q, QStringLiteral("insert into headphoto(staffid, key, data) values(?,?,?)"),
                         {user.value(QStringLiteral("id")), key, file->data}, &error))
            return failed(error);
        const QString stored =
            QStringLiteral("{root}files/headphoto?id=%1&key=%2").arg(q.lastInsertId().toInt()).arg(key);
        if (!runQuery(q, QStringLiteral("update staff set headerphoto = ? where id = ?"),
                      {stored, user.value(QStringLiteral("id"))}, &error))
            return failed(error);
        const QString address = withRequestRoot(stored, r);
        // The address travels as the message: that is where the upload's caller reads it.
        return Reply::envelope(200, QJsonObject{{"url", address}}, address);
    });

    // A head photo, for whoever holds its address (pictures are fetched
    // without the session cookie).
    const Private *photos = this;
    server.setHandler(QStringLiteral("files/headphoto"), [photos](const Request &r) {
        bool ok = false;
        const int id = r.queryField(QStringLiteral("id")).toInt(&ok);
        const QString key = r.queryField(QStringLiteral("key"));
        if (!ok || key.isEmpty())
            return Reply::raw(404, "not found");
        return photos->withDb([&](DemoConnection &c) {
            QSqlQuery q(c.database());
            if (!runQuery(q, QStringLiteral("select data from headphoto where id = ? and key = ?"), {id, key}) || !q.next())
                return Reply::raw(404, "not found");
            const QByteArray data = q.value(0).toByteArray();
            return Reply::raw(200, data, data.startsWith("\x89PNG") ? "image/png" : "image/jpeg");
        });
    });

    memberRoute("workcenter/inviteadd", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        bool ok = false;
        const int city = r.field(QStringLiteral("city")).trimmed().toInt(&ok);
        if (!ok || city <= 0 || cityName(city).isEmpty())
            return refused(QStringLiteral("请选择城市！"));
        const QString name = r.field(QStringLiteral("name"));
        if (name.trimmed().isEmpty())
            return refused(QStringLiteral("请填写对方称呼！"));
        if (fieldrules::characterCount(name) > 20)
            return refused(QStringLiteral("对方称呼不能超过20个字"));
        const QString phone = r.field(QStringLiteral("phone")).trimmed();
        if (!fieldrules::isMobileNumber(phone))
            return refused(QStringLiteral("请填写正确的手机号码！"));
        QString error;
        QSqlQuery q(c.database());
        if (!runQuery(q, QStringLiteral("insert into sentinvitation(companyid, staffid, cityid, name, phone, time, state) "
                                        "values(?,?,?,?,?,?,?)"),
                      {user.value(QStringLiteral("companyid")), user.value(QStringLiteral("id")), city, name, phone,
                       QString::fromLatin1(demotime::fixed(demotime::nowSeconds())), int(SentPending)},
                      &error))
            return failed(error);
        return done(QString(), QStringLiteral("发送邀请成功"));
    });

    // The caller's own invitations in one state, newest first, a page at a
    // time; a page past the end is empty.
    memberRoute("workcenter/inviteposts", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        bool ok = false;
        const int state = r.field(QStringLiteral("status")).trimmed().toInt(&ok);
        if (!ok || state < SentPending || state > SentFailed)
            return refused(QStringLiteral("参数错误"));
        const ListPage page = listPageOf(r, kInvitationsPerPage, kInvitationsPerPage);
        if (!page.whole && !positiveId(r, QStringLiteral("pageindex")))
            return refused(QStringLiteral("参数错误"));
        QString error;
        QSqlQuery q(c.database());
        if (!runQuery(q, QStringLiteral("select id, name, phone, cityid, time, state from sentinvitation where "
                                        "staffid = ? and state = ? order by time desc, id desc limit ? offset ?"),
                      {user.value(QStringLiteral("id")), state, page.size, page.offset()},
                      &error))
            return failed(error);
        QJsonArray list;
        while (q.next()) {
            QString time = q.value(4).toString();
            list.append(QJsonObject{{"id", q.value(0).toInt()},
                                    {"name", q.value(1).toString()},
                                    {"phone", q.value(2).toString()},
                                    {"city", cityName(q.value(3).toInt())},
                                    {"days", QStringLiteral("%1天").arg(kInvitationDays)},
                                    {"status", stateText(q.value(5).toInt())},
                                    {"time", time.left(16).replace(QLatin1Char('/'), QLatin1Char('-'))}});
        }
        return done(list);
    });
    installOutingRoutes([self](const Request &request, const MemberWork &work) {
        return self->asCompanyMember(request, work);
    }, server);
}

} // namespace standin
