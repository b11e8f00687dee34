#include "standin/personal/PersonalScope.h"
#include "core/NumberText.h"

#include "core/Money.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSqlQuery>

#include <algorithm>

// What opens from the home pages' figures: the notices of the dashboard, the
// staff rankings, the month's contract and commission lists and the records
// behind a tile. Every figure is one grouped query over the demo's own
// listings, customers and contracts; no reply carries more than a page of
// records or one row per person.

namespace standin {

using namespace detail;

namespace personal {

namespace {

constexpr int kPageSize = 20;
constexpr int kNoticePageSize = 4;

// A job's permission item: selected and its data range.
struct Right
{
    bool selected = false;
    int range = -1;
};

Right rightOf(DemoConnection &c, const QVariantMap &user, int item)
{
    Right right;
    QSqlQuery q(c.database());
    if (runQuery(q, QStringLiteral("select selected, range from jobright where jobid = ? and itemid = ?"),
                 {user.value(QStringLiteral("jobid")), item})
        && q.next()) {
        right.selected = q.value(0).toInt() == 1;
        right.range = q.value(1).isNull() ? -1 : q.value(1).toInt();
    }
    return right;
}

bool isManager(const QVariantMap &user)
{
    return user.value(QStringLiteral("ismanager")).toInt() == 1;
}

// A whole number of a form field; def when it is empty; false when it is
// there and no number.
bool intField(const Request &r, const char *name, int def, int *value)
{
    const QString text = r.field(QLatin1String(name)).trimmed();
    if (text.isEmpty()) {
        *value = def;
        return true;
    }
    bool ok = false;
    *value = text.toInt(&ok);
    return ok;
}

// A notice's day as the dashboard's narrow column shows it: "12-16".
QString noticeDay(const QString &stored)
{
    const QDateTime time = QDateTime::fromString(stored.left(19), QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    return time.isValid() ? time.toString(QStringLiteral("MM-dd")) : stored.left(10);
}

// The phone of a listing's entering agent, as the role record holds it.
const char kEntererPhone[] = "json_extract(lururen, '$.phone')";

// The staff column of each record kind, for filters and rankings by person.
QString personColumn(Table table)
{
    return table == Listings ? QStringLiteral("(select s.id from staff s where s.phone = %1)").arg(QLatin1String(kEntererPhone))
           : table == Customers ? QStringLiteral("staffid")
                                : QStringLiteral("qianrenid");
}

// The staff filter of a drill-down or ranking: by store, name and job.
void staffFilter(const Request &r, Table table, int company, QStringList &where, QVariantList &values)
{
    int store = 0, job = 0;
    intField(r, "storeid", 0, &store);
    intField(r, "jobs", 0, &job);
    const QString name = r.field(QStringLiteral("name")).trimmed();
    // A store alone is the records' store; with a name it says which of the
    // staff of that name is meant, whose records count wherever they lie, as
    // the rankings count them.
    if (store > 0 && name.isEmpty()) {
        where << QStringLiteral("storeid = ?");
        values << store;
    }
    if (name.isEmpty() && job <= 0)
        return;
    QStringList staff{QStringLiteral("s.companyid = ?")};
    values << company;
    if (!name.isEmpty()) {
        staff << QStringLiteral("s.name = ?");
        values << name;
        if (store > 0) {
            staff << QStringLiteral("s.storeid = ?");
            values << store;
        }
    }
    if (job > 0) {
        staff << QStringLiteral("s.jobid = ?");
        values << job;
    }
    const QString condition = staff.join(QStringLiteral(" and "));
    if (table == Listings)
        where << QStringLiteral("%1 in (select s.phone from staff s where %2)").arg(QLatin1String(kEntererPhone), condition);
    else
        where << QStringLiteral("%1 in (select s.id from staff s where %2)").arg(personColumn(table), condition);
}

// The staff a ranking holds: of the store and the job when they are asked
// for; prefix is the staff table's alias ("s.") or empty.
void rankedStaff(QString &sql, QVariantList &values, const QString &prefix, int store, int job)
{
    if (store > 0) {
        sql += QStringLiteral(" and %1storeid = ?").arg(prefix);
        values << store;
    }
    if (job > 0) {
        sql += QStringLiteral(" and %1jobid = ?").arg(prefix);
        values << job;
    }
}

// The tile a drill-down type opens: the first that counts records of it
// (a sum opens nothing).
const Tile *tileOf(int type)
{
    if (type <= 0)
        return nullptr;
    for (const QVector<Tile> &tiles : itemTiles()) {
        for (const Tile &tile : tiles) {
            if (tile.type == type && !tile.sum)
                return &tile;
        }
    }
    return nullptr;
}

// The records of a tile the user may open, as the client's rights table
// says: a row the user could not open is not handed out, nor counted.
void openableFilter(DemoConnection &c, const QVariantMap &user, const Tile &tile, QStringList &where,
                    QVariantList &values)
{
    if (isManager(user))
        return;
    const int store = user.value(QStringLiteral("storeid")).toInt();
    switch (tile.table) {
    case Listings:
        where << QStringLiteral("(instr(lururen, ?) > 0 or coalesce(storeid, 0) = 0 or storeid = ?)");
        values << QStringLiteral("\"phone\":\"%1\"").arg(user.value(QStringLiteral("phone")).toString()) << store;
        return;
    case Customers: {
        // New-house customers 74 and 75, second-hand 38 and 39, rental 40 and 41.
        const int item = tile.type <= 6 ? 74 : tile.type <= 8 ? 38 : 40;
        const Right first = rightOf(c, user, item);
        const Right second = rightOf(c, user, item + 1);
        QString others = QStringLiteral("0");
        if (first.selected && second.selected)
            others = first.range == 1 ? QStringLiteral("storeid = ?") : QStringLiteral("1");
        where << QStringLiteral("(staffid = ? or ntype = 2 or %1)").arg(others);
        values << user.value(QStringLiteral("id"));
        if (first.selected && second.selected && first.range == 1)
            values << store;
        return;
    }
    case Contracts: {
        const Right right = rightOf(c, user, 28);
        if (!right.selected) {
            where << QStringLiteral("0");
            return;
        }
        switch (right.range) {
        case 0: return;
        case 1: where << QStringLiteral("storeid = ?"); values << store; return;
        case 2: where << QStringLiteral("qianrenid = ?"); values << user.value(QStringLiteral("id")); return;
        case 3: {
            QStringList marks;
            for (int id : areaStores(user)) {
                marks << QStringLiteral("?");
                values << id;
            }
            where << (marks.isEmpty() ? QStringLiteral("0") : QStringLiteral("storeid in (%1)").arg(marks.join(',')));
            return;
        }
        default: where << QStringLiteral("0"); return;
        }
    }
    }
}

// The columns of a drill-down row of each record kind: id, title, time,
// author, des, own, storeid, clienttype, num.
QString detailColumns(Table table)
{
    switch (table) {
    case Listings:
        return QStringLiteral(
            "id, coalesce(nullif(title, ''), trim(coalesce(name, '') || ' ' || coalesce(buildingNo, '') || '栋' || "
            "coalesce(roomNo, ''))), createtime, coalesce(json_extract(lururen, '$.name'), author, ''), "
            "coalesce(district, '') || ' ' || coalesce(area, '') || ' ' || coalesce(room, 0) || '室' || "
            "coalesce(hall, 0) || '厅 ' || coalesce(builtuparea, 0) || '㎡', instr(lururen, ?) > 0, storeid, 0, ''");
    case Customers:
        return QStringLiteral(
            "id, coalesce(name, '') || ' ' || coalesce(needarea, ''), createtime, "
            "coalesce((select s.name from staff s where s.id = customer.staffid), ''), "
            "trim(coalesce(price, '') || '-' || coalesce(tprice, ''), '-') || ' ' || coalesce(mianji, '') || '-' || "
            "coalesce(tmianji, '') || '㎡', staffid = ?, storeid, ntype = 2, ''");
    case Contracts:
        return QStringLiteral(
            "id, trim(coalesce(community, '') || ' ' || coalesce(buildingno, '') || ' ' || coalesce(roomno, '')), "
            "qiantime, coalesce(qianren, ''), '成交价：' || coalesce(heprice, price, ''), qianrenid = ?, storeid, 0, "
            "coalesce(contractno, '')");
    }
    return QString();
}

QVariant ownMark(const QVariantMap &user, Table table)
{
    return table == Listings ? QVariant(QStringLiteral("\"phone\":\"%1\"").arg(user.value(QStringLiteral("phone")).toString()))
                             : user.value(QStringLiteral("id"));
}

// The month of the performance figures: contracts signed in the demo's
// month and agency fees received in it, of the business kinds.
struct Month
{
    QString signedMonth;   // "yyyy/MM" of qiansort
    QString receiptMonth;  // "yyyy-MM" of a receipt's time
};

Month monthOf(DemoConnection &c)
{
    const QDate today = companyDay(c);
    return {today.toString(QStringLiteral("yyyy/MM")), today.toString(QStringLiteral("yyyy-MM"))};
}

// The contract kinds of a performance kind: 0 all, 1 sale, 2 rental.
QString kindsOf(int kind)
{
    return kind == 1 ? QStringLiteral("0") : kind == 2 ? QStringLiteral("1") : QStringLiteral("0, 1");
}

} // namespace

void tileRecords(DemoConnection &c, const QVariantMap &user, const Scope &scope, const Tile &tile, const QString &from,
                 const QString &to, QStringList &where, QVariantList &values)
{
    where << QStringLiteral("companyid = ?");
    values << user.value(QStringLiteral("companyid")).toInt();
    dayFilter(tile.dayColumn, from, to, where, values);
    scopeFilter(scope, tile.table, where, values);
    openableFilter(c, user, tile, where, values);
}

} // namespace personal

void DemoCompany::Private::installPersonalStatsRoutes(StandinServer &server)
{
    using namespace personal;
    // Open to every signed-in account like the dashboards; an account of no
    // company finds empty lists.
    Private *self = this;
    auto memberRoute = [self, &server](const char *path, MemberRoute work) {
        server.setHandler(QLatin1String(path), [self, work](const Request &request) {
            return self->withDb([&](DemoConnection &connection) {
                const QVariantMap user = self->userOf(connection, request);
                return user.isEmpty() ? notSignedIn() : work(connection, user, request);
            });
        });
    };

    // The notices the user received, four a page, newest and pinned first.
    memberRoute("account/personalInfomationposts", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const ListPage page = listPageOf(r, kNoticePageSize, kNoticePageSize);
        const QVariant me = user.value(QStringLiteral("id"));
        QSqlQuery q(c.database());
        if (!runQuery(q, QStringLiteral("select count(*) from recipient r join message m on m.id = r.messageid "
                                        "where r.staffid = ? and m.kind = 1"),
                      {me})
            || !q.next())
            return failed(QStringLiteral("读取失败"));
        const qint64 total = q.value(0).toLongLong();
        if (!runQuery(q, QStringLiteral("select m.id, m.title, m.time, r.read from recipient r join message m on "
                                        "m.id = r.messageid where r.staffid = ? and m.kind = 1 order by m.top desc, "
                                        "m.time desc, m.id desc limit ? offset ?"),
                      {me, page.size, page.offset()}))
            return failed(QStringLiteral("读取失败"));
        QJsonArray list;
        while (q.next()) {
            list.append(QJsonObject{{"id", q.value(0).toInt()},
                                    {"title", q.value(1).toString()},
                                    {"time", noticeDay(q.value(2).toString())},
                                    {"isread", q.value(3).toInt() == 1}});
        }
        return done(QJsonObject{{"total", total}, {"data", list}});
    });

    // The month's performance ranking: one row per active member of the
    // company (by store and job when asked), ordered by commission or by
    // contracts signed; equal figures share a place. Both figures are of the
    // contracts that stand, as the home page's tiles count them.
    memberRoute("account/personalyejiposts", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        int business = 2, measure = 0, store = 0, job = 0;
        if (!intField(r, "type2", 2, &business) || business < 0 || business > 2 || !intField(r, "type", 0, &measure)
            || measure < 0 || measure > 1 || !intField(r, "storeid", 0, &store) || !intField(r, "jobs", 0, &job))
            return refused(QStringLiteral("参数错误"));
        const int company = user.value(QStringLiteral("companyid")).toInt();
        const Month month = monthOf(c);
        const QString kinds = business == 0 ? QStringLiteral("0") : business == 1 ? QStringLiteral("1")
                                                                                   : QStringLiteral("0, 1");
        QString sql = (QStringLiteral(
                          "select s.id, s.name, coalesce(s.headerphoto, ''), s.storeid, coalesce(q.n, 0), "
                          "coalesce(y.m, 0) from staff s "
                          "left join (select qianrenid, count(*) n from contract where companyid = ? and kind in (%1) "
                          "and %2 and substr(qiansort, 1, 7) = ? group by qianrenid) q on q.qianrenid = s.id "
                          "left join (select c.qianrenid, sum(cast(coalesce(f.amount, f.money) as real)) m from "
                          "contractfinance f join contract c on c.id = f.contractid where c.companyid = ? and c.kind "
                          "in (%1) and %3 and f.title = '中介费' and substr(f.time, 1, 7) = ? group by c.qianrenid) y "
                          "on y.qianrenid = s.id where s.companyid = ? and ") + joinedStaff(QStringLiteral("s.")))
                          .arg(kinds, signedContract(), signedContract(QStringLiteral("c.")));
        QVariantList values{company, month.signedMonth, company, month.receiptMonth, company};
        rankedStaff(sql, values, QStringLiteral("s."), store, job);
        sql += measure == 0 ? QStringLiteral(" order by 6 desc, 5 desc, s.id") : QStringLiteral(" order by 5 desc, 6 desc, s.id");
        QSqlQuery q(c.database());
        if (!runQuery(q, sql, values))
            return failed(QStringLiteral("读取失败"));
        // Equal in both figures, the order they are sorted by: the same place.
        QJsonArray rows;
        int place = 0;
        QPair<double, double> last(-1, -1);
        while (q.next()) {
            const QPair<double, double> figure(numbertext::valueOr(q.value(measure == 0 ? 5 : 4)),
                                               numbertext::valueOr(q.value(measure == 0 ? 4 : 5)));
            if (rows.isEmpty() || figure != last)
                place = rows.size() + 1;
            last = figure;
            rows.append(QJsonObject{{"user", QJsonObject{{"userid", q.value(0).toInt()},
                                                         {"name", q.value(1).toString()},
                                                         {"headerphoto", withRequestRoot(q.value(2).toString(), r)},
                                                         {"storeid", q.value(3).toInt()}}},
                                    {"sort", place},
                                    {"qiandan", q.value(4).toLongLong()},
                                    {"shouyong", qRound64(numbertext::valueOr(q.value(5)))},
                                    {"paiming", QStringLiteral("第%1名").arg(place)}});
        }
        return done(rows);
    });

    // The categories of a statistics ranking: the captions of its tiles.
    memberRoute("account/paixucategory", [](DemoConnection &, const QVariantMap &, const Request &r) {
        int item = 0;
        if (!intField(r, "itemid", 0, &item) || item < 1 || item > 7)
            return refused(QStringLiteral("参数错误"));
        QJsonArray names;
        for (const Tile &tile : itemTiles().at(item - 1))
            names.append(QString::fromUtf8(tile.title));
        return done(names);
    });

    // The staff ranking by one statistic over a date range: every tile of
    // the item counted per person in one grouped query, ordered by the
    // chosen category's figure.
    memberRoute("account/paimingposts", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        int item = 0, store = 0, job = 0;
        if (!intField(r, "itemid", 0, &item) || item < 1 || item > 7 || !intField(r, "storeid", 0, &store)
            || !intField(r, "jobs", 0, &job))
            return refused(QStringLiteral("参数错误"));
        QString from, to;
        Reply badDays;
        if (!requestDays(r, &from, &to, &badDays))
            return badDays;
        const int company = user.value(QStringLiteral("companyid")).toInt();
        const QVector<Tile> &tiles = itemTiles().at(item - 1);
        const QString category = r.field(QStringLiteral("categorys")).trimmed();
        int ranked = 0;
        for (int i = 0; i < tiles.size(); ++i) {
            if (category == QString::fromUtf8(tiles.at(i).title))
                ranked = i;
        }

        struct Person { int id; QString name, photo; int store; QVector<qint64> figures; };
        QVector<Person> people;
        // A person by staff id, and for listings by the entering agent's phone.
        QHash<QString, int> at;
        const Table table = tiles.first().table;
        QSqlQuery q(c.database());
        QString sql = QStringLiteral("select id, name, coalesce(headerphoto, ''), storeid, phone from staff where "
                                     "companyid = ? and ") + joinedStaff(QString());
        QVariantList values{company};
        rankedStaff(sql, values, QString(), store, job);
        if (!runQuery(q, sql + QStringLiteral(" order by id"), values))
            return failed(QStringLiteral("读取失败"));
        while (q.next()) {
            const QVariant key = table == Listings ? q.value(4) : q.value(0);
            if (!key.isNull())
                at.insert(key.toString(), people.size());
            people.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(),
                           QVector<qint64>(tiles.size(), 0)});
        }
        // Every tile of the item counted per person in one pass over the
        // range's rows.
        const QString person = table == Listings ? QLatin1String(kEntererPhone) : personColumn(table);
        QStringList where{QStringLiteral("companyid = ?"), sharedCondition(tiles)};
        QVariantList rangeValues{company};
        dayFilter(tiles.first().dayColumn, from, to, where, rangeValues);
        if (!runQuery(q, QStringLiteral("select %1, %2 from %3 where %4 group by 1")
                             .arg(person, tileFigures(tiles), QLatin1String(tableName(table)),
                                  where.join(QStringLiteral(" and "))),
                      rangeValues))
            return failed(QStringLiteral("读取失败"));
        while (q.next()) {
            if (q.value(0).isNull())
                continue;
            const int index = at.value(q.value(0).toString(), -1);
            if (index < 0)
                continue;
            for (int i = 0; i < tiles.size(); ++i)
                people[index].figures[i] = qint64(numbertext::valueOr(q.value(i + 1)));
        }
        std::stable_sort(people.begin(), people.end(), [ranked](const Person &a, const Person &b) {
            return a.figures.at(ranked) > b.figures.at(ranked);
        });
        QJsonArray rows;
        int place = 0;
        for (int i = 0; i < people.size(); ++i) {
            const Person &p = people.at(i);
            if (i == 0 || p.figures.at(ranked) != people.at(i - 1).figures.at(ranked))
                place = i + 1;
            QJsonArray content;
            for (int t = 0; t < tiles.size(); ++t) {
                content.append(QJsonObject{{"title", QString::fromUtf8(tiles.at(t).title)},
                                           {"type", tiles.at(t).type},
                                           {"num", p.figures.at(t)},
                                           {"unit", QString::fromUtf8(tiles.at(t).unit)}});
            }
            rows.append(QJsonObject{{"user", QJsonObject{{"userid", p.id},
                                                         {"name", p.name},
                                                         {"headerphoto", withRequestRoot(p.photo, r)},
                                                         {"storeid", p.store}}},
                                    {"sort", place},
                                    {"paiming", QStringLiteral("第%1名").arg(place)},
                                    {"content", content}});
        }
        return done(rows);
    });

    // The records behind a tile, 20 a page with the total: the tile's own
    // condition within the request's scope, narrowed by store, name and job,
    // and only those the user may open.
    memberRoute("account/datadetail", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        Scope scope;
        Reply refusal;
        if (!requestScope(c, user, r, &scope, &refusal))
            return refusal;
        int type = 0;
        const Tile *tile = intField(r, "itemid", 0, &type) ? tileOf(type) : nullptr;
        if (!tile)
            return refused(QStringLiteral("参数错误"));
        const Tile &detail = *tile;
        int store = 0, job = 0;
        if (!intField(r, "storeid", 0, &store) || !intField(r, "jobs", 0, &job))
            return refused(QStringLiteral("参数错误"));
        QString from, to;
        Reply badDays;
        if (!requestDays(r, &from, &to, &badDays))
            return badDays;
        const int company = user.value(QStringLiteral("companyid")).toInt();
        const ListPage page = listPageOf(r, kPageSize, kPageSize);
        // The tile's own records, as the tile counts them, narrowed by the
        // list's store, name and job.
        QStringList where{QLatin1String(detail.condition)};
        QVariantList values;
        tileRecords(c, user, scope, detail, from, to, where, values);
        staffFilter(r, detail.table, company, where, values);
        const QString table = QLatin1String(tableName(detail.table));
        const QString condition = where.join(QStringLiteral(" and "));
        QSqlQuery q(c.database());
        if (!runQuery(q, QStringLiteral("select count(*) from %1 where %2").arg(table, condition), values) || !q.next())
            return failed(QStringLiteral("读取失败"));
        const qint64 total = q.value(0).toLongLong();
        QVariantList pageValues{ownMark(user, detail.table)};
        pageValues << values << page.size << page.offset();
        if (!runQuery(q, QStringLiteral("select %1 from %2 where %3 order by %4 desc, id desc limit ? offset ?")
                             .arg(detailColumns(detail.table), table, condition, QLatin1String(detail.dayColumn)),
                      pageValues))
            return failed(QStringLiteral("读取失败"));
        QJsonArray rows;
        while (q.next()) {
            QJsonObject row{{"id", q.value(0).toInt()},
                            {"title", q.value(1).toString()},
                            {"time", demotime::serverForm(q.value(2).toString())},
                            {"author", q.value(3).toString()},
                            {"des", q.value(4).toString()},
                            {"own", q.value(5).toInt() == 1},
                            {"storeid", q.value(6).toInt()}};
            if (detail.table == Customers)
                row.insert(QStringLiteral("clienttype"), q.value(7).toInt() == 1);
            if (detail.table == Contracts)
                row.insert(QStringLiteral("num"), q.value(8).toString());
            rows.append(row);
        }
        return done(QJsonObject{{"total", total}, {"data", rows}});
    });

    // The month's signed contracts (pageqiandan) and received agency fees
    // (pageshouyong) behind the performance tiles, 20 a page; only contracts
    // not marked 解除 or 作废, as the tiles count.
    auto contractPage = [](bool commission) {
        return [commission](DemoConnection &c, const QVariantMap &user, const Request &r) {
            Scope scope;
            Reply refusal;
            if (!requestScope(c, user, r, &scope, &refusal))
                return refusal;
            int kind = 0;
            if (!intField(r, "type", 0, &kind) || kind < 0 || kind > 2)
                return refused(QStringLiteral("参数错误"));
            const ListPage page = listPageOf(r, kPageSize, kPageSize);
            const Month month = monthOf(c);
            QStringList where{QStringLiteral("companyid = ?"), QStringLiteral("kind in (%1)").arg(kindsOf(kind))};
            QVariantList values{user.value(QStringLiteral("companyid"))};
            scopeFilter(scope, Contracts, where, values);
            // No column of the filter is also a receipt's column.
            const QString scoped = where.join(QStringLiteral(" and "));
            QSqlQuery q(c.database());
            QJsonArray rows;
            const QVariant me = user.value(QStringLiteral("id"));
            const QString title = QStringLiteral(
                "trim(coalesce(contract.community, '') || ' ' || coalesce(contract.buildingno, '') || ' ' || "
                "coalesce(contract.roomno, ''))");
            if (!commission) {
                if (!runQuery(q,
                              QStringLiteral("select id, kind, qianrenid = ?, storeid, coalesce(contractno, ''), %1, "
                                             "qiantime, coalesce(qianren, ''), coalesce(selleryongjin, '0'), "
                                             "coalesce(buyeryongjin, '0'), coalesce(daikanfei, '0') from contract "
                                             "where %2 and %3 and substr(qiansort, 1, 7) = ? order by qiansort desc, "
                                             "id desc limit ? offset ?")
                                  .arg(title, scoped, signedContract()),
                              QVariantList{me} << values << month.signedMonth << page.size
                                               << page.offset()))
                    return failed(QStringLiteral("读取失败"));
                // The fees are money: summed in fen and both written to the fen.
                auto cents = [](const QVariant &stored) {
                    qint64 value = 0;
                    return money::parseCents(stored.toString().trimmed(), &value) ? value : 0;
                };
                while (q.next()) {
                    rows.append(QJsonObject{{"id", q.value(0).toInt()},
                                            {"type", q.value(1).toInt()},
                                            {"own", q.value(2).toInt() == 1},
                                            {"storeid", q.value(3).toInt()},
                                            {"num", q.value(4).toString()},
                                            {"title", q.value(5).toString()},
                                            {"time", demotime::serverForm(q.value(6).toString())},
                                            {"author", q.value(7).toString()},
                                            {"zhongjiefei", money::centsText(cents(q.value(8)) + cents(q.value(9)))},
                                            {"fuwufei", money::centsText(cents(q.value(10)))}});
                }
                return done(rows);
            }
            if (!runQuery(q,
                          QStringLiteral("select contract.id, contract.kind, contract.qianrenid = ?, contract.storeid, "
                                         "coalesce(contract.contractno, ''), %1, f.time, coalesce(f.staffname, ''), "
                                         "coalesce(contract.qianren, ''), coalesce(f.amount, f.money), "
                                         "coalesce(f.remark, '') from contractfinance f join contract on contract.id = "
                                         "f.contractid where %2 and %3 and f.title = '中介费' and substr(f.time, 1, 7) = ? "
                                         "order by f.time desc, f.id desc limit ? offset ?")
                              .arg(title, scoped, signedContract(QStringLiteral("contract."))),
                          QVariantList{me} << values << month.receiptMonth << page.size << page.offset()))
                return failed(QStringLiteral("读取失败"));
            while (q.next()) {
                qint64 received = 0;
                QString des = money::parseCents(q.value(9).toString().trimmed(), &received)
                                  ? QStringLiteral("收取中介费%1元").arg(money::centsText(received))
                                  : QStringLiteral("收取中介费%1元").arg(q.value(9).toString());
                if (!q.value(10).toString().isEmpty())
                    des += QStringLiteral("（%1）").arg(q.value(10).toString());
                rows.append(QJsonObject{{"id", q.value(0).toInt()},
                                        {"type", q.value(1).toInt()},
                                        {"own", q.value(2).toInt() == 1},
                                        {"storeid", q.value(3).toInt()},
                                        {"num", q.value(4).toString()},
                                        {"title", q.value(5).toString()},
                                        {"time", q.value(6).toString()},
                                        {"author", q.value(7).toString()},
                                        {"qianyueren", q.value(8).toString()},
                                        {"des", des}});
            }
            return done(rows);
        };
    };
    memberRoute("account/pageqiandan", contractPage(false));
    memberRoute("account/pageshouyong", contractPage(true));
}

} // namespace standin
