#include "standin/base/DemoCompanyPrivate.h"
#include "standin/personal/DemoOutings.h"

#include <QDate>
#include <QJsonDocument>
#include <QSqlQuery>

// The home pages: the statistics tiles of the dashboards, counted with one
// grouped query per tile from the demo's own listings, customers and
// contracts, and the per-user choice of the blocks they show.

namespace standin {

using namespace detail;

namespace personal {

// Whose records a request covers: a bound filter for each table kind.
struct Scope
{
    enum Level { Own, Store, Area, Company };
    Level level = Own;
    int staffId = 0;
    int storeId = 0;
    QString phone;
    QList<int> stores;
};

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

enum Table { Listings, Customers, Contracts };

// The filter of scope on a table, appended to where with its values.
void scopeFilter(const Scope &scope, Table table, QStringList &where, QVariantList &values)
{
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

// One tile: its caption, unit, drill-down type and the query that counts it.
struct Tile
{
    const char *title;
    const char *unit;
    int type;
    Table table;
    const char *condition;   // besides company, scope and date range
    const char *dayColumn;
    const char *sum = nullptr; // a sum in place of a count
};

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
        {{"签约出售合同", "份", 12, Contracts, "kind = 0", "qiansort"},
         {"签约出租合同", "份", 14, Contracts, "kind = 1", "qiansort"}},
        {{"二手房合同", "份", 13, Contracts, "kind = 0", "qiansort"},
         {"二手房应收佣金", "元", 0, Contracts, "kind = 0", "qiansort",
          "cast(selleryongjin as real) + cast(buyeryongjin as real)"}},
        {{"租房合同", "份", 14, Contracts, "kind = 1", "qiansort"},
         {"租房应收佣金", "元", 0, Contracts, "kind = 1", "qiansort",
          "cast(selleryongjin as real) + cast(buyeryongjin as real)"}},
    };
    return tiles;
}

const char *tableName(Table table)
{
    return table == Listings ? "house" : table == Customers ? "customer" : "contract";
}

// The scope of a request's `range`: 0 the user's own records, 1 the
// manager's view within item 57's range. False (with the refusal) otherwise.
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
    *refusal = refused(QStringLiteral("您没有查看管理主页的权限"));
    return false;
}

} // namespace personal

void DemoCompany::Private::installPersonalRoutes(StandinServer &server)
{
    using namespace personal;
    // The home pages open for every signed-in account, also one that belongs
    // to no company yet (the invited agent): its figures are those of its own
    // company, none at all, rather than a refusal on every block.
    const Private *self = this;
    auto memberRoute = [self, &server](const char *path, MemberRoute work) {
        server.setHandler(QLatin1String(path), [self, work](const Request &request) {
            return self->withDb([&](DemoConnection &connection) {
                const QVariantMap user = self->userOf(connection, request);
                return user.isEmpty() ? notSignedIn() : work(connection, user, request);
            });
        });
    };

    memberRoute("account/DataPosts", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const int company = user.value(QStringLiteral("companyid")).toInt();
        Scope scope;
        Reply refusal;
        if (!requestScope(c, user, r, &scope, &refusal))
            return refusal;
        bool ok = false;
        const int item = r.field(QStringLiteral("itemid")).trimmed().toInt(&ok);
        if (!ok || item < 1 || item > itemTiles().size())
            return refused(QStringLiteral("参数错误"));
        const QString from = storedDay(r.field(QStringLiteral("time1")));
        const QString to = storedDay(r.field(QStringLiteral("time2")));
        if (from.isEmpty() || to.isEmpty())
            return refused(QStringLiteral("请选择正确的时间"));
        QJsonArray tiles;
        QSqlQuery q(c.database());
        for (const Tile &tile : itemTiles().at(item - 1)) {
            QStringList where{QStringLiteral("companyid = ?"), QLatin1String(tile.condition),
                              QStringLiteral("substr(%1, 1, 10) between ? and ?").arg(QLatin1String(tile.dayColumn))};
            QVariantList values{company, from, to};
            scopeFilter(scope, tile.table, where, values);
            const QString figure = tile.sum ? QStringLiteral("coalesce(sum(%1), 0)").arg(QLatin1String(tile.sum))
                                            : QStringLiteral("count(*)");
            if (!runQuery(q, QStringLiteral("select %1 from %2 where %3")
                                 .arg(figure, QLatin1String(tableName(tile.table)), where.join(QStringLiteral(" and "))),
                          values)
                || !q.next())
                return failed(QStringLiteral("读取失败"));
            tiles.append(QJsonObject{{"title", QString::fromUtf8(tile.title)},
                                     {"count", qint64(q.value(0).toDouble())},
                                     {"unit", QString::fromUtf8(tile.unit)},
                                     {"type", tile.type}});
        }
        return done(tiles);
    });

    // The month's contracts signed and agency fees received, over all
    // business and over sale and rental alone. The month is the demo's own.
    memberRoute("account/personalpageyeji", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const int company = user.value(QStringLiteral("companyid")).toInt();
        Scope scope;
        Reply refusal;
        if (!requestScope(c, user, r, &scope, &refusal))
            return refusal;
        QSqlQuery q(c.database());
        QString now;
        if (runQuery(q, QStringLiteral("select value from meta where key = 'now'")) && q.next())
            now = q.value(0).toString();
        const QDate today = QDate::fromString(now.left(10), QStringLiteral("yyyy/MM/dd")).isValid()
                                ? QDate::fromString(now.left(10), QStringLiteral("yyyy/MM/dd"))
                                : QDate::currentDate();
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
            if (!runQuery(q, QStringLiteral("select count(*) from contract where %1 and substr(qiansort, 1, 7) = ?")
                                 .arg(scoped),
                          QVariantList(values) << month)
                || !q.next())
                return failed(QStringLiteral("读取失败"));
            const qint64 signedCount = q.value(0).toLongLong();
            if (!runQuery(q, QStringLiteral("select coalesce(sum(cast(coalesce(f.amount, f.money) as real)), 0) from "
                                            "contractfinance f join contract on contract.id = f.contractid where %1 "
                                            "and f.title = '中介费' and substr(f.time, 1, 7) = ?")
                                 .arg(scoped),
                          QVariantList(values) << receiptMonth)
                || !q.next())
                return failed(QStringLiteral("读取失败"));
            figures.insert(QLatin1String(member.key),
                           QJsonObject{{"qiandan", signedCount}, {"shouyong", qint64(q.value(0).toDouble())}});
        }
        return done(figures);
    });

    // The blocks the dashboards show, per user: the stored choice or all three.
    memberRoute("account/getpagesetting", [](DemoConnection &c, const QVariantMap &user, const Request &) {
        QSqlQuery q(c.database());
        if (!runQuery(q, QStringLiteral("create table if not exists homepagesetting(staffid int primary key, data varchar)")))
            return failed(QStringLiteral("读取失败"));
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
    installOutingRoutes([self](const Request &request, const MemberWork &work) {
        return self->asCompanyMember(request, work);
    }, server);
}

} // namespace standin
