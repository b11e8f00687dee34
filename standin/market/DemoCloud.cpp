// The cloud collection: rent and sale listings and rent and buy requests
// that the server gathers from outside sites, offered to the company's
// agents to take into their own books.
//
// Table cloud: one row per collected item.
//   id, kind (1 rent listing, 2 sale listing, 3 rent request, 4 buy
//   request), data (the item as a JSON object, as the list and the detail
//   give it: prices and areas as the outside site wrote them, "98.5万",
//   "3000元/月", "89.5m²", "80-100平方米"), bookid (the house book listing
//   or customer the item was taken over into, 0 when none).
// The notice list and the tray notice hold the items that meet the member's
// reminder of the kind (alertsetting, types 3 to 6).
// Table cloudread: (staffid, cid), the items a member has opened; they
//   make the history list.
// Table cloudcollect: (staffid, cid), the items a member collected.
// Table cloudconfig: (companyid, time, content), the company's refresh
//   interval in seconds and its area list as JSON array text.

#include "core/JsonFields.h"
#include "standin/base/DemoCompanyPrivate.h"
#include "core/NumberText.h"
#include "core/SettingsRights.h"
#include "standin/market/MarketReminder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

namespace standin {

using namespace detail;

namespace cloud {
namespace {

constexpr const char *kCloudMeta = "democloud";
constexpr int kItemsPerKind = 240;

const QStringList &districts()
{
    static const QStringList list{"蜀山区", "包河区", "庐阳区", "瑶海区", "政务区", "滨湖新区"};
    return list;
}

QString defaultAreas()
{
    QJsonArray areas;
    for (const QString &name : districts())
        areas.append(QJsonObject{{"title", name}, {"choose", true}});
    return QString::fromUtf8(QJsonDocument(areas).toJson(QJsonDocument::Compact));
}

QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The leading number of an outside text ("98.5万" gives 98.5, "80-100平方米"
// gives 80); 0 when it has none.
double leadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)"));
    const QRegularExpressionMatch m = number.match(text);
    // Hundreds of digits are no number of rooms or square metres.
    return m.hasMatch() ? numbertext::valueOr(m.captured(1), 0.0, 2147483647.0) : 0;
}

QJsonObject demoItem(int i, int kind)
{
    static const char *estates[] = {"翡翠湖花园", "天鹅湖国际", "滨湖世纪城", "万达公馆", "琥珀山庄",
                                    "大蜀山小区", "四牌楼广场", "明珠中心", "望湖城", "稻香村小区"};
    static const char *types[] = {"普通住宅", "公寓", "别墅", "商铺", "写字楼"};
    static const char *sources[] = {"58同城", "赶集网", "安居客", "房天下"};
    const bool rent = kind == 1 || kind == 3;
    const bool request = kind >= 3;
    const QString estate = QString::fromUtf8(estates[i % 10]);
    const int rooms = 1 + i % 6;
    QJsonObject o;
    o.insert("imgs", i % 3 == 0 ? QString() : QStringLiteral("{root}files/kfjphoto.svg?n=%1").arg(i % 5));
    o.insert("village", estate);
    o.insert("district", districts().at(i % districts().size()));
    o.insert("type", QString::fromUtf8(types[i % 5]));
    o.insert("housetype", QStringLiteral("%1室%2厅1卫").arg(rooms).arg(1 + i % 2));
    const int floor = 1 + i % 18;
    o.insert("floor", request ? QString() : QStringLiteral("%1/%2层").arg(floor).arg(18 + i % 10));
    const int area = 40 + (i * 7) % 130;
    o.insert("builtuparea", i % 5 == 0 ? QStringLiteral("%1-%2平方米").arg(area).arg(area + 20)
                                       : QStringLiteral("%1%2m²").arg(area).arg(i % 2 ? QStringLiteral(".5") : QString()));
    if (rent) {
        o.insert("price", QStringLiteral("%1元/月").arg(800 + (i * 150) % 6000));
        o.insert("unitprice", QString());
    } else {
        const QString total = QStringLiteral("%1%2").arg(50 + (i * 13) % 400).arg(i % 2 ? QStringLiteral(".5") : QString());
        o.insert("price", total + QStringLiteral("万"));
        o.insert("unitprice", QStringLiteral("%1元/平米").arg(qRound(total.toDouble() * 10000 / area)));
    }
    const QString what = request ? (rent ? QStringLiteral("求租") : QStringLiteral("求购"))
                                 : (rent ? QStringLiteral("出租") : QStringLiteral("出售"));
    // What the outside site praises, as its titles do; a reminder's keywords
    // meet them.
    static const char *saleWords[] = {"满五唯一", "学区", "南北通透", "近地铁", "", "随时看房", "满两年"};
    static const char *rentWords[] = {"拎包入住", "近地铁", "押一付一", "", "随时看房", "精装修", "可短租"};
    const QString word = QString::fromUtf8(rent ? rentWords[i % 7] : saleWords[i % 7]);
    QString name = QStringLiteral("%1 %2 %3").arg(what, estate, jsonfields::text(o.value("housetype")));
    if (!word.isEmpty())
        name += QLatin1Char(' ') + word;
    if (i % 17 == 0)
        name += QStringLiteral(" <b>急</b> & 可议");
    o.insert("name", name);
    o.insert("address", QStringLiteral("%1&nbsp;%2路%3号").arg(jsonfields::text(o.value("district")), estate, QString::number(10 + i)));
    o.insert("time", demotime::demoTime(2026, 12, 1 + i % 17, 8 + i % 12, (i * 7) % 60)
                         .toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    o.insert("hasimage", i % 3 == 0 ? 0 : 1);
    o.insert("types", kind);
    o.insert("agent", i % 7 == 0);
    o.insert("phone", QStringLiteral("139%1").arg(10000000 + i * 7919 % 89999999, 8, 10, QLatin1Char('0')));
    o.insert("hstatus", i % 4 == 0 ? 1 : 0);
    o.insert("contact", i % 2 ? QStringLiteral("王先生") : QStringLiteral("李女士"));
    o.insert("source", QString::fromUtf8(sources[i % 4]));
    o.insert("remark", QStringLiteral("房东直租，看房提前联系 <i>%1</i>").arg(i));
    return o;
}

bool writeDemoItems(DemoConnection &connection, QString *error)
{
    QSqlQuery query(connection.database());
    for (int kind = 1; kind <= 4; ++kind) {
        for (int i = 0; i < kItemsPerKind; ++i) {
            if (!runQuery(query, QStringLiteral("insert into cloud(kind, data, bookid) values(?, ?, 0)"),
                          {kind, compact(demoItem(i + kind * 3, kind))}, error))
                return false;
        }
    }
    return true;
}

QSet<int> idsOf(DemoConnection &connection, const char *table, int staff)
{
    QSet<int> ids;
    QSqlQuery query(connection.database());
    if (runQuery(query, QStringLiteral("select cid from %1 where staffid = ?").arg(QLatin1String(table)), {staff})) {
        while (query.next())
            ids.insert(query.value(0).toInt());
    }
    return ids;
}

int roomCount(const QString &layout)
{
    return leadingNumber(layout) > 0 ? int(leadingNumber(layout)) : 0;
}

bool inRange(double value, const Request &r, const char *from, const char *to)
{
    double low = 0, high = 0;
    if (numbertext::read(r.field(QLatin1String(from)), &low) && value < low)
        return false;
    return !(numbertext::read(r.field(QLatin1String(to)), &high) && value > high);
}

// Whether item meets the list request's filters.
bool matches(const QJsonObject &item, const Request &r)
{
    const QString district = r.field(QStringLiteral("district"));
    if (!district.isEmpty()
        && !district.split(QLatin1Char(','), Qt::SkipEmptyParts).contains(jsonfields::text(item.value("district"))))
        return false;
    for (const char *key : {"name", "phone", "typename"}) {
        const QString wanted = r.field(QLatin1String(key));
        const QString field = QLatin1String(key) == QLatin1String("name")       ? QStringLiteral("village")
                              : QLatin1String(key) == QLatin1String("typename") ? QStringLiteral("type")
                                                                                 : QStringLiteral("phone");
        if (!wanted.isEmpty() && !jsonfields::text(item.value(field)).contains(wanted))
            return false;
    }
    const QString roomTypes = r.field(QStringLiteral("roomtypes"));
    if (!roomTypes.isNull() && !r.field(QStringLiteral("roomtypes")).isEmpty()) {
        const int rooms = roomCount(jsonfields::text(item.value("housetype")));
        bool any = false;
        for (const QString &part : roomTypes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const int wanted = part.toInt();
            if ((wanted == 5 && rooms >= 5) || (wanted >= 1 && wanted < 5 && rooms == wanted))
                any = true;
        }
        if (!any)
            return false;
    }
    const double area = leadingNumber(jsonfields::text(item.value("builtuparea")));
    const double floor = leadingNumber(jsonfields::text(item.value("floor")));
    // The price column is the total (万) of the sale kinds and the monthly
    // rent (元) of the rent kinds: priceone/pricetwo bound either.
    const double price = leadingNumber(jsonfields::text(item.value("price")));
    const double unitPrice = leadingNumber(jsonfields::text(item.value("unitprice")));
    return inRange(area, r, "mjone", "mjtwo") && inRange(floor, r, "floorone", "floortwo")
           && inRange(price, r, "priceone", "pricetwo") && inRange(unitPrice, r, "upriceone", "upricetwo");
}

const char *listPath(int kind)
{
    switch (kind) {
    case 1: return "app/rentposts";
    case 2: return "app/sellposts";
    case 3: return "app/wantrentposts";
    default: return "app/wantbuyposts";
    }
}

struct Item
{
    int id = 0;
    QJsonObject data;
    int bookId = 0;
};

// The reminder type of a kind (the cloud record types below).
int typeOfKind(int kind)
{
    switch (kind) {
    case 1: return 4;
    case 2: return 3;
    case 3: return 6;
    default: return 5;
    }
}

// Whether item meets reminder: its district, its title, estate, address
// and remark, and the leading numbers of its area, price and floor (a
// request names no floor).
bool reminds(const market::Reminder &reminder, const Item &item)
{
    const QJsonObject &d = item.data;
    const QString floor = jsonfields::text(d.value("floor"));
    return reminder.holds({jsonfields::text(d.value("district"))},
                          jsonfields::text(d.value("name")) + jsonfields::text(d.value("village")) + jsonfields::text(d.value("address"))
                              + jsonfields::text(d.value("remark")),
                          leadingNumber(jsonfields::text(d.value("builtuparea"))), leadingNumber(jsonfields::text(d.value("price"))),
                          floor.isEmpty() ? market::kNoValue : leadingNumber(floor));
}

// The kind of a cloud record type (4 rent, 3 sale, 6 rent request, 5 buy
// request); 0 for any other type.
int kindOfType(int type)
{
    switch (type) {
    case 4: return 1;
    case 3: return 2;
    case 6: return 3;
    case 5: return 4;
    default: return 0;
    }
}

const char *detailPath(int kind)
{
    switch (kind) {
    case 1: return "app/rentdetails";
    case 2: return "app/selldetails";
    case 3: return "app/wantrentdetails";
    default: return "app/wantbuydetails";
    }
}

bool itemById(DemoConnection &connection, int id, int kind, Item *item)
{
    QSqlQuery query(connection.database());
    if (id <= 0 || !runQuery(query, QStringLiteral("select id, data, bookid from cloud where id = ? and kind = ?"),
                             {id, kind})
        || !query.next())
        return false;
    item->id = query.value(0).toInt();
    item->data = QJsonDocument::fromJson(query.value(1).toString().toUtf8()).object();
    item->bookId = query.value(2).toInt();
    return true;
}

// The detail reply of an item: the list's keys and the detail's own, the
// floor split into its parts ("5/18层" gives 5 and 18).
QJsonObject detailOf(const Item &item, bool collected, const Request &r)
{
    QJsonObject o = item.data;
    o.insert("id", item.id);
    o.insert("bookid", item.bookId);
    o.insert("collection", collected);
    o.insert("types", jsonfields::text(item.data.value("type")));
    o.insert("floors", jsonfields::text(item.data.value("floor")));
    const QStringList floors = jsonfields::text(item.data.value("floor")).remove(QStringLiteral("层")).split(QLatin1Char('/'));
    o.insert("floor", floors.value(0).toInt());
    o.insert("allfloor", floors.value(1).toInt());
    o.insert("tel", jsonfields::text(item.data.value("phone")));
    o.insert("decorated", QStringLiteral("精装"));
    o.insert("s_school", QStringLiteral("null"));
    o.insert("m_school", QString());
    o.insert("dongno", QString::number(1 + item.id % 12));
    o.insert("fangno", QString::number(100 + item.id % 1800));
    o.insert("authorname", QStringLiteral("采集服务"));
    o.insert("authortime", jsonfields::text(item.data.value("time")));
    const QString image = withRequestRoot(jsonfields::text(item.data.value("imgs")), r);
    QJsonArray images;
    if (!image.isEmpty()) {
        images.append(image);
        images.append(withRequestRoot(QStringLiteral("{root}files/kfjphoto.svg?n=%1").arg((item.id + 1) % 5), r));
    }
    o.insert("imgs", images);
    o.insert("qrcode", withRequestRoot(QStringLiteral("{root}files/kfjphoto.svg?n=900"), r));
    return o;
}

QList<Item> itemsOf(DemoConnection &connection, int kind)
{
    QList<Item> items;
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select id, data, bookid from cloud where kind = ? order by id desc"),
                  {kind}))
        return items;
    while (query.next()) {
        Item item;
        item.id = query.value(0).toInt();
        item.data = QJsonDocument::fromJson(query.value(1).toString().toUtf8()).object();
        item.bookId = query.value(2).toInt();
        items << item;
    }
    return items;
}

} // namespace
} // namespace cloud

bool DemoCompany::Private::prepareCloud(DemoConnection &connection, QString *error)
{
    using namespace cloud;
    return writeOnce(connection, kCloudMeta, error, [&] {
        QSqlQuery query(connection.database());
        return runQuery(query, QStringLiteral("create table if not exists cloud(id integer primary key autoincrement, "
                                              "kind int, data varchar, bookid int)"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists cloudread(staffid int, cid int, "
                                                 "primary key(staffid, cid))"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists cloudcollect(staffid int, cid int, "
                                                 "primary key(staffid, cid))"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists cloudconfig(companyid int primary key, "
                                                 "time int, content varchar)"), {}, error)
               && writeDemoItems(connection, error);
    });
}

void DemoCompany::Private::installCloud(StandinServer &server)
{
    using namespace cloud;

    memberRoute(server, "app/getcloudconfig", [](DemoConnection &c, const QVariantMap &user, const Request &) {
        QSqlQuery query(c.database());
        int seconds = 60;
        QString content = defaultAreas();
        if (runQuery(query, QStringLiteral("select time, content from cloudconfig where companyid = ?"),
                     {user.value(QStringLiteral("companyid"))})
            && query.next()) {
            seconds = query.value(0).toInt();
            content = query.value(1).toString();
        }
        return done(QJsonObject{{"time", seconds}, {"districtoption", content}});
    });

    memberRoute(server, "app/savecloudconfig", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        // The interval and the areas are the whole company's, and no job
        // right covers them: the settings page offers its job rights to
        // administrators only, and only they change what it saves.
        if (!settingsrights::mayChangeCompanySettings(user.value(QStringLiteral("ismanager")).toInt() == 1))
            return refused(settingsrights::cloudRefusal());
        bool ok = false;
        const int seconds = r.field(QStringLiteral("time")).toInt(&ok);
        if (!ok || seconds < 0)
            return refused(QStringLiteral("刷新时间不正确"));
        const QString content = r.field(QStringLiteral("content"));
        const QJsonDocument areas = QJsonDocument::fromJson(content.toUtf8());
        if (!areas.isArray())
            return refused(QStringLiteral("区域格式不正确"));
        QSqlQuery query(c.database());
        // What is saved for the whole company must name a district of its
        // own city; a company that keeps no areas at all sends an empty
        // list, and may still set its interval.
        QSet<QString> districts;
        if (!runQuery(query, QStringLiteral("select name from district")))
            return failed(QStringLiteral("读取失败"));
        while (query.next())
            districts.insert(query.value(0).toString());
        bool ours = false;
        for (const QJsonValue &area : areas.array())
            ours = ours || districts.contains(jsonfields::text(jsonfields::record(area).value(QStringLiteral("title"))));
        if (!areas.array().isEmpty() && !ours)
            return refused(QStringLiteral("请选择本城市的区域"));
        const bool saved = runQuery(query, QStringLiteral("insert or replace into cloudconfig values(?, ?, ?)"),
                                    {user.value(QStringLiteral("companyid")), seconds, content});
        return saved ? done() : failed(QStringLiteral("保存失败"));
    });

    for (int kind = 1; kind <= 4; ++kind) {
        memberRoute(server, listPath(kind), [kind](DemoConnection &c, const QVariantMap &user, const Request &r) {
            const int me = user.value(QStringLiteral("id")).toInt();
            const ListPage page = listPageOf(r, 20, 100);
            const QString content = r.field(QStringLiteral("searchcontent"));
            const QSet<int> read = idsOf(c, "cloudread", me);
            const QSet<int> collected = idsOf(c, "cloudcollect", me);
            const market::Reminder reminder = market::reminderOf(c, me, typeOfKind(kind));
            QList<Item> items;
            for (const Item &item : itemsOf(c, kind)) {
                if (content == QLatin1String("history") && !read.contains(item.id))
                    continue;
                if (content == QLatin1String("collection") && !collected.contains(item.id))
                    continue;
                if (content == QLatin1String("prompt") && !reminds(reminder, item))
                    continue;
                if (matches(item.data, r))
                    items << item;
            }
            const QString field = r.field(QStringLiteral("field"));
            const bool ascending = r.field(QStringLiteral("sort")) == QLatin1String("asc");
            const QString key = field == QLatin1String("mianji")  ? QStringLiteral("builtuparea")
                                : field == QLatin1String("floor")  ? QStringLiteral("floor")
                                : field == QLatin1String("uprice") ? QStringLiteral("unitprice")
                                : field == QLatin1String("price")  ? QStringLiteral("price")
                                                                   : QString();
            if (!key.isEmpty()) {
                std::stable_sort(items.begin(), items.end(), [&](const Item &a, const Item &b) {
                    const double x = leadingNumber(jsonfields::text(a.data.value(key)));
                    const double y = leadingNumber(jsonfields::text(b.data.value(key)));
                    return ascending ? x < y : x > y;
                });
            }
            QJsonArray rows;
            for (qint64 i = page.offset(); i < items.size() && page.holds(i); ++i) {
                QJsonObject row = items.at(i).data;
                row.insert("id", items.at(i).id);
                row.insert("isread", read.contains(items.at(i).id));
                row.insert("bookid", items.at(i).bookId);
                row.insert("imgs", withRequestRoot(jsonfields::text(row.value("imgs")), r));
                rows.append(row);
            }
            return done(QJsonObject{{"total", items.size()}, {"data", rows}});
        });

        // Opening an item puts it into the member's history.
        memberRoute(server, detailPath(kind), [kind](DemoConnection &c, const QVariantMap &user, const Request &r) {
            const int me = user.value(QStringLiteral("id")).toInt();
            Item item;
            if (!itemById(c, positiveIntId(r, QStringLiteral("id")), kind, &item))
                return refused(QStringLiteral("信息不存在或已删除"));
            QSqlQuery query(c.database());
            runQuery(query, QStringLiteral("insert or ignore into cloudread values(?, ?)"), {me, item.id});
            return done(detailOf(item, idsOf(c, "cloudcollect", me).contains(item.id), r));
        });
    }

    // Collecting (types 3 to 6) toggles the item; other types go on to the
    // handler before this one.
    Private *p = this;
    const Handler collection = server.handler(QStringLiteral("app/collection"));
    server.setHandler(QStringLiteral("app/collection"), [p, collection](const Request &r) {
        const int kind = kindOfType(r.field(QStringLiteral("type")).toInt());
        if (!kind)
            return collection ? collection(r) : refused(QStringLiteral("参数错误"));
        return p->asCompanyMember(r, [&](DemoConnection &c, const QVariantMap &user) {
            Item item;
            if (!itemById(c, positiveIntId(r, QStringLiteral("id")), kind, &item))
                return refused(QStringLiteral("信息不存在或已删除"));
            const int me = user.value(QStringLiteral("id")).toInt();
            const bool had = idsOf(c, "cloudcollect", me).contains(item.id);
            QSqlQuery query(c.database());
            const bool ok = runQuery(query, had ? QStringLiteral("delete from cloudcollect where staffid = ? and cid = ?")
                                                : QStringLiteral("insert or ignore into cloudcollect values(?, ?)"),
                                     {me, item.id});
            return ok ? done() : failed(QStringLiteral("保存失败"));
        });
    });

    // A listing saved into the house book (source types 3 and 4) or a
    // customer saved into the customer book (5 and 6) from a collected item
    // marks the item with the new record's id.
    auto markTaken = [p](const Handler &save, const char *idKey, const QList<int> &kinds) {
        return [p, save, idKey, kinds](const Request &r) {
            if (!save)
                return refused(QStringLiteral("参数错误"));
            const Reply reply = save(r);
            const int kind = kindOfType(r.field(QStringLiteral("sourcetype")).toInt());
            const int source = positiveIntId(r, QStringLiteral("sourceid"));
            if (!kinds.contains(kind) || !source)
                return reply;
            const QJsonObject answer = QJsonDocument::fromJson(reply.body).object();
            const int bookId = jsonfields::number(jsonfields::record(answer.value("data")).value(QLatin1String(idKey)));
            if (bookId <= 0)
                return reply;
            p->asCompanyMember(r, [&](DemoConnection &c, const QVariantMap &) {
                QSqlQuery query(c.database());
                runQuery(query, QStringLiteral("update cloud set bookid = ? where id = ? and kind = ?"),
                         {bookId, source, kind});
                return done();
            });
            return reply;
        };
    };
    server.setHandler(QStringLiteral("fd/hbInfoadd"),
                      markTaken(server.handler(QStringLiteral("fd/hbInfoadd")), "houseid", {1, 2}));
    server.setHandler(QStringLiteral("app/ClientBookAdd"),
                      markTaken(server.handler(QStringLiteral("app/ClientBookAdd")), "id", {3, 4}));

    // Clearing the history of a cloud kind (types 3 to 6).
    const Handler clear = server.handler(QStringLiteral("app/clearhistory"));
    server.setHandler(QStringLiteral("app/clearhistory"), [p, clear](const Request &r) {
        const int kind = kindOfType(r.field(QStringLiteral("type")).toInt());
        if (!kind)
            return clear ? clear(r) : refused(QStringLiteral("参数错误"));
        return p->asCompanyMember(r, [&](DemoConnection &c, const QVariantMap &user) {
            QSqlQuery query(c.database());
            const bool ok = runQuery(query, QStringLiteral("delete from cloudread where staffid = ? and cid in "
                                                           "(select id from cloud where kind = ?)"),
                                     {user.value(QStringLiteral("id")), kind});
            return ok ? done() : failed(QStringLiteral("清除失败"));
        });
    });

    // The tray's poll: now and then (at most every ten minutes a kind, and
    // never while one is unread) a notice of the items of each cloud kind
    // that meet the user's reminder of that kind, as the notice list shows
    // them.
    const Handler prompts = server.handler(QStringLiteral("app/newhousepromptposts"));
    server.setHandler(QStringLiteral("app/newhousepromptposts"), [p, prompts](const Request &r) {
        p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return false;
            const int me = user.value(QStringLiteral("id")).toInt();
            for (int kind = 1; kind <= 4; ++kind) {
                const int type = typeOfKind(kind);
                const market::Reminder reminder = market::reminderOf(c, me, type);
                if (!reminder.any())
                    continue;
                QList<Item> announced;
                for (const Item &item : itemsOf(c, kind)) {
                    if (reminds(reminder, item))
                        announced << item;
                }
                if (!announced.isEmpty())
                    addPromptNowAndThen(c, me, type, QStringLiteral("云采集"), QStringLiteral("#3B8CFF"),
                                        QStringLiteral("%1条云采集信息符合您的提醒条件").arg(announced.size()),
                                        announced.first().id);
            }
            return true;
        });
        return prompts ? prompts(r) : done(QJsonArray());
    });
}

} // namespace standin
