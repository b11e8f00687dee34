// The micro website's listings and what its visitors leave.
//
// Table mslisting: the house-book listings the site shows (type 0 sale, 1
//   rent), each with its review, shelf and recommendation state, the store
//   and the agent who published it; bookid 0 for a listing typed on the
//   site alone, with no house-book listing behind it.
// Table msentrust: houses visitors offered (type 0 for sale, 1 for rent),
//   data the entrust as the list returns it.
// Table msrequest: what visitors look for (type 0 to buy, 1 to rent).
//
// The operations on a site listing follow the client's rights: a manager
// may do all; anyone else needs the item (93 review, 65 shelf, 98
// recommend, 66 delete) with a range that covers the row (0 the company,
// 1 the own store, 2 own rows; the review only 0 and 1).

#include "core/JsonFields.h"
#include "standin/base/DemoCompanyPrivate.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>

namespace standin {

using namespace detail;

namespace siteleads {
namespace {

// The key under which writeOnce in prepareSiteLeads records this seeding; a different key would
// not match what an existing database has recorded.
constexpr const char *kLeadsMeta = "demositeleads";
constexpr int kMaxPageSize = 200;
// The site's items for new-house projects: shelf state and recommendation.
constexpr int kProjectShelfRight = 70;
constexpr int kProjectRecommendRight = 97;

// The text form in which both lead tables hold their rows. leads() undoes it with toUtf8 and
// fromJson, so the Chinese text survives the round trip only while both ends stay UTF-8.
QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Takes the whole result and its full count, not one page: total must count every match so the
// client can work out the number of pages. With 45 sale entrusts, total is 45 on each page.
Reply pageReply(const QJsonArray &rows, int total, const Request &request)
{
    return Reply::envelope(200, QJsonObject{{"total", total}, {"data", rowsOf(rows, listPageOf(request, 20, kMaxPageSize))}});
}

// A staff member as a listing's publisher. The phone matters beyond display: mayAct compares it
// with the user's phone to decide whose row it is.
struct Agent
{
    QString name;
    QString phone;
};

// Fills mslisting from the staff and house tables, so both must be filled before this runs. One
// query object serves the two reads and then the inserts; each result is therefore copied into
// memory before the next statement replaces it.
bool writeListings(DemoConnection &connection, QString *error)
{
    QSqlQuery query(connection.database());
    QHash<int, QList<Agent>> agents;
    // Only staff in state 1 become publishers. The order by id keeps each store's list stable, so
    // the same data yields the same publishers.
    if (!runQuery(query, QStringLiteral("select storeid, name, phone from staff where state = 1 order by id"), {}, error))
        return false;
    while (query.next())
        agents[query.value(0).toInt()].append({query.value(1).toString(), query.value(2).toString()});
    struct House
    {
        int id, types, storeid, room, hall, unitprice;
        QString name;
        double price, area;
    };
    QList<House> houses;
    // Takes every house whose id is divisible by 9 (9, 18, 27 and so on), sale and rent only, at
    // most 90. The value() indexes below follow the order of these columns.
    if (!runQuery(query, QStringLiteral("select id, types, storeid, room, hall, unitprice, name, price, builtuparea "
                                        "from house where types in (0, 1) and id % 9 = 0 order by id limit 90"),
                  {}, error))
        return false;
    while (query.next())
        houses.append({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(), query.value(3).toInt(),
                       query.value(4).toInt(), query.value(5).toInt(), query.value(6).toString(),
                       query.value(7).toDouble(), query.value(8).toDouble()});
    // Listing i is stamped 90 minutes after listing i - 1: 09:30, 11:00, 12:30. Time thus rises
    // with the id, which lets the site list sort by id descending and still show the newest first.
    const QDateTime start = demotime::demoTime(2026, 11, 1, 9, 30);
    for (int i = 0; i < houses.size(); ++i) {
        const House &h = houses.at(i);
        const QList<Agent> staff = agents.value(h.storeid);
        const Agent agent = staff.isEmpty() ? Agent{QStringLiteral("店长"), QString()} : staff.at(i % staff.size());
        // Every state across the rows: waiting, on and off the shelf,
        // recommended or not; every seventh one typed on the site alone.
        const int sh = i % 5 == 4 ? 0 : 1;
        // The periods 5, 3, 4 and 7 share no factor, so the states mix freely. Row 4, for example,
        // has sh 0 but putup 1: waiting for review and yet marked as on the shelf. Readers of
        // putup must therefore look at sh as well.
        const int putup = i % 3 == 2 ? 0 : 1;
        const int tuijian = i % 4 == 1 ? 1 : 0;
        const int bookid = i % 7 == 3 ? 0 : h.id;
        // The form of arg that takes several strings replaces all places in one pass, so a percent
        // sign with a digit inside the estate name is not mistaken for a place. The area is
        // rounded to whole metres.
        const QString title = QStringLiteral("%1 %2室%3厅 %4㎡").arg(h.name, QString::number(h.room), QString::number(h.hall), QString::number(h.area, 'f', 0));
        if (!runQuery(query, QStringLiteral("insert into mslisting(type, bookid, storeid, faburen, faburenphone, title, "
                                            "village, price, unitprice, sh, putup, tuijian, time) "
                                            "values(?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                      {h.types, bookid, h.storeid, agent.name, agent.phone, title, h.name,
                       QString::number(h.price, 'g', 12), QString::number(h.unitprice), sh, putup, tuijian,
                       start.addSecs(qint64(i) * 5400).toString(QStringLiteral("yyyy-MM-dd HH:mm"))},
                      error))
            return false;
    }
    return true;
}

// Fills msentrust and msrequest. The type column holds the kind that leads() filters on; the rest
// of a row lives in the JSON text. The names and remarks deliberately contain quotes, ampersands
// and tags, so that clients have to show them as plain text.
bool writeEntrusts(DemoConnection &connection, QString *error)
{
    QSqlQuery query(connection.database());
    static const char *const estates[] = {"翡翠湖畔", "天鹅湖花园", "金域蓝湾", "万科城市花园", "绿地世纪城"};
    static const char *const districts[][2] = {{"蜀山区", "政务区"}, {"包河区", "滨湖"}, {"庐阳区", "三孝口"}};
    static const char *const names[] = {"王先生", "李女士", "<b>李</b>", "赵 & 钱", "周\"小\"姐"};
    // Here the times run backwards, two hours per entrust, because leads() returns rows by
    // ascending id: the first row is the newest.
    const QDateTime start = demotime::demoTime(2026, 12, 1, 10, 0);
    // 45 houses for sale, 12 for rent.
    for (int i = 0; i < 57; ++i) {
        const int type = i < 45 ? 0 : 1;
        const auto &district = districts[i % 3];
        // The "type" inside an entrust is a display word, while the table column holds 0 or 1. The
        // room number agrees with the floor set below: for i = 20, 101 + 2 * 100 + 0 gives room
        // 301, and floors is 1 + 2 = 3.
        QJsonObject o{
            {"type", type == 0 ? QStringLiteral("住宅") : QStringLiteral("整租")},
            {"name", QString::fromUtf8(names[i % 5])},
            {"phone", QStringLiteral("1390000%1").arg(1000 + i)},
            {"housename", QString::fromUtf8(estates[i % 5])},
            {"buildingNo", QString::number(1 + i % 9)},
            {"unitNo", QString::number(1 + i % 3)},
            {"roomNo", QString::number(101 + (i % 18) * 100 + i % 4)},
            {"districtstr", QString::fromUtf8(district[0])},
            {"areastr", QString::fromUtf8(district[1])},
            {"address", QStringLiteral("长江西路 %1 号").arg(100 + i)},
            {"hutype", QStringLiteral("%1室%2厅1卫").arg(1 + i % 4).arg(1 + i % 2)},
            {"builtuparea", 60.5 + i * 3.27},
            {"unitprice", 15000 + i * 211},
            {"renovation", i % 2 ? QStringLiteral("精装") : QStringLiteral("简装")},
            {"housetype", QStringLiteral("普通住宅")},
            {"remark", i % 4 == 0 ? QStringLiteral("急售，可随时看房 <i>周末</i> & 晚上") : QString()},
            {"toward", QStringLiteral("南北")},
            {"payway", type == 1 ? QStringLiteral("押一付三") : QString()},
            {"rentway", type == 1 ? QStringLiteral("整租") : QString()},
            {"time", start.addSecs(-qint64(i) * 7200).toString(QStringLiteral("yyyy-MM-dd HH:mm"))},
        };
        // Some without floors; fractional and large prices.
        if (i % 6 != 5) {
            // Floors run from 1 to 18 and allfloors from 18 to 32, so a flat never lies above the
            // top of its building. For i = 5, 11, 17 and so on both keys are absent rather than
            // zero.
            o.insert("floors", 1 + i % 18);
            o.insert("allfloors", 18 + i % 15);
        }
        // Sale prices cover three shapes: i = 7 gives 1234567, i = 3 gives 123.5, i = 4 gives 107.
        // Rents start at 2500 for i = 45 and rise by 250, up to 5250 for i = 56.
        if (type == 0)
            o.insert("price", i == 7 ? 1234567.0 : i % 3 == 0 ? 120.5 + i : double(95 + i * 3));
        else
            o.insert("price", double(2500 + (i - 45) * 250));
        // Between zero and three photos. The step of 4 per entrust keeps the numbers distinct: i =
        // 3 uses 912 to 914, i = 5 uses 920. An entrust without photos still carries an empty
        // array, so the key is present in every entrust.
        QJsonArray photos;
        for (int k = 0; k < i % 4; ++k)
            photos.append(QStringLiteral("{root}files/kfjphoto.svg?n=%1").arg(900 + i * 4 + k));
        o.insert("imgurl", photos);
        if (!runQuery(query, QStringLiteral("insert into msentrust(type, data) values(?, ?)"), {type, compact(o)}, error))
            return false;
    }
    // 30 buy requests, 8 rent requests; some bounds left open.
    for (int i = 0; i < 38; ++i) {
        const int type = i < 30 ? 0 : 1;
        // Unlike an entrust, a request holds its numbers as text, and an open upper bound is an
        // empty string: tmianji for i = 2, tprice for i = 3. Where both bounds are given the lower
        // one stays below the upper, such as 80 to 150.50 for i = 0 or 3000 to 4000 for the first
        // rent request, i = 30.
        QJsonObject o{
            {"type", QString::number(type)},
            {"needarea", QString::fromUtf8(districts[i % 3][0]) + QString::fromUtf8(districts[i % 3][1])},
            {"mianji", QString::number(60 + i)},
            {"tmianji", i % 5 == 2 ? QString() : QString::number(90 + i * 2)},
            {"price", type == 0 ? QString::number(80 + i * 5) : QString::number(1500 + i * 50)},
            {"tprice", i % 4 == 3 ? QString() : type == 0 ? QStringLiteral("%1.50").arg(150 + i * 5)
                                                          : QString::number(2500 + i * 50)},
            {"floors", QString::number(1 + i % 5)},
            {"tfloors", QString::number(10 + i % 9)},
            {"name", QString::fromUtf8(names[(i + 2) % 5])},
            {"sex", QString::number(i % 2)},
            {"phone", QStringLiteral("1370000%1").arg(2000 + i)},
            {"remark", i % 3 == 0 ? QStringLiteral("希望学区房 & 近地铁 <script>") : QString()},
            {"time", start.addSecs(-qint64(i) * 5000).toString(QStringLiteral("yyyy-MM-dd HH:mm"))},
        };
        if (!runQuery(query, QStringLiteral("insert into msrequest(type, data) values(?, ?)"), {type, compact(o)}, error))
            return false;
    }
    return true;
}

// Kind 0 or 1 from the request's "type"; -1 for anything else.
int kindOf(const Request &request)
{
    // Compared as text, so an absent type, "01" or "2" all give -1 instead of turning into 0 by
    // number conversion. Callers decide what -1 means: leads() and settuijian refuse it, the site
    // listings fall back to sale.
    const QString type = request.field(QStringLiteral("type"));
    return type == QLatin1String("0") ? 0 : type == QLatin1String("1") ? 1 : -1;
}

// Serves both lead tables. The table name is spliced into the SQL because a name cannot be bound
// as a value; it must stay a literal from the code, as in both routes below, and never come from a
// request.
Reply leads(DemoConnection &connection, const char *table, const Request &request)
{
    const int kind = kindOf(request);
    if (kind < 0)
        return refused(QStringLiteral("类型不正确"));
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select id, data from %1 where type = ? order by id").arg(QLatin1String(table)),
                  {kind}))
        return failed(query.lastError().text());
    QJsonArray rows;
    while (query.next()) {
        QJsonObject o = QJsonDocument::fromJson(query.value(1).toString().toUtf8()).object();
        // The id exists only as a column, not in the stored JSON, so it is added on reading.
        o.insert("id", query.value(0).toInt());
        QJsonArray photos;
        // Photo paths are stored with the {root} mark and passed through withRequestRoot with the
        // current request, so the stored rows depend on no particular server address.
        for (const QString &photo : jsonfields::texts(o.value("imgurl")))
            photos.append(withRequestRoot(photo, request));
        // Visitors' requests have no imgurl; the test keeps an empty photo list from being added
        // to them.
        if (o.contains("imgurl"))
            o.insert("imgurl", photos);
        rows.append(o);
    }
    return pageReply(rows, rows.size(), request);
}

// Reads by position, so the indexes must match kListingColumns one for one; a column added in the
// middle of that list shifts all later ones here. The three states become booleans, true only for
// a stored 1, and the operations below test them with toBool. Price and unit price stay text, as
// stored.
QJsonObject listingRow(const QSqlQuery &q)
{
    QJsonObject o{{"id", q.value(0).toInt()},       {"type", q.value(1).toInt()},
                  {"bookid", q.value(2).toInt()},   {"storeid", q.value(3).toInt()},
                  {"faburen", q.value(4).toString()}, {"faburenphone", q.value(5).toString()},
                  {"title", q.value(6).toString()}, {"village", q.value(7).toString()},
                  {"price", q.value(8).toString()}, {"unitprice", q.value(9).toString()},
                  {"sh", q.value(10).toInt() == 1}, {"putup", q.value(11).toInt() == 1},
                  {"tuijian", q.value(12).toInt() == 1}, {"time", q.value(13).toString()},
                  {"tags", QJsonArray()},           {"picture", QString()},
                  {"info", QString()},              {"shows", QString()}};
    // The advert editor's listing picker reads the estate as "name".
    o.insert("name", q.value(7).toString());
    return o;
}

const char kListingColumns[] = "id, type, bookid, storeid, faburen, faburenphone, title, village, price, unitprice, "
                               "sh, putup, tuijian, time";

// Whether user may act on the site listing row with item, in one of ranges.
bool mayAct(DemoConnection &connection, const QVariantMap &user, int item, const QList<int> &ranges,
            const QJsonObject &row)
{
    // Managers pass before jobright is read, so they need no row there.
    if (user.value(QStringLiteral("ismanager")).toInt() == 1)
        return true;
    QSqlQuery query(connection.database());
    // A failed query, a missing row and an unselected item all end in refusal.
    if (!runQuery(query, QStringLiteral("select selected, range from jobright where jobid = ? and itemid = ?"),
                  {user.value(QStringLiteral("jobid")), item})
        || !query.next() || query.value(0).toInt() != 1)
        return false;
    const int range = query.value(1).toInt();
    // The caller's list comes before the row check: review passes only 0 and 1, so a job with
    // range 2 may not review even its own listing.
    if (!ranges.contains(range))
        return false;
    switch (range) {
    case 0:
        return true;
    case 1:
        return row.value("storeid").toInt() == user.value(QStringLiteral("storeid")).toInt();
    case 2:
        // Ownership is decided by phone number. Without the empty test, a user with no phone would
        // own each listing that was published without one.
        return !row.value("faburenphone").toString().isEmpty()
               && row.value("faburenphone").toString() == user.value(QStringLiteral("phone")).toString();
    default:
        return false;
    }
}

// An empty object stands for "no such listing" and also covers an id of zero or less and a failed
// query. Callers rely on isEmpty() alone, which works because listingRow always fills in its keys.
QJsonObject siteListing(DemoConnection &connection, int id)
{
    QSqlQuery query(connection.database());
    if (id > 0
        && runQuery(query, QStringLiteral("select %1 from mslisting where id = ?").arg(QLatin1String(kListingColumns)),
                    {id})
        && query.next())
        return listingRow(query);
    return QJsonObject();
}

} // namespace
} // namespace siteleads

bool DemoCompany::Private::prepareSiteLeads(DemoConnection &connection, QString *error)
{
    using namespace siteleads;
    // The steps are joined by &&, so the first failure stops the rest and its message stays in
    // error. The tables must be created before the two writers insert into them.
    return writeOnce(connection, kLeadsMeta, error, [&] {
        QSqlQuery query(connection.database());
        return runQuery(query, QStringLiteral("create table if not exists mslisting(id integer primary key "
                                              "autoincrement, type int, bookid int, storeid int, faburen varchar, "
                                              "faburenphone varchar, title varchar, village varchar, price varchar, "
                                              "unitprice varchar, sh int, putup int, tuijian int, time varchar)"),
                        {}, error)
               && runQuery(query, QStringLiteral("create table if not exists msentrust(id integer primary key "
                                                 "autoincrement, type int, data varchar)"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists msrequest(id integer primary key "
                                                 "autoincrement, type int, data varchar)"), {}, error)
               && writeListings(connection, error) && writeEntrusts(connection, error);
    });
}

void DemoCompany::Private::installSiteLeads(StandinServer &server)
{
    using namespace siteleads;

    // The demo's leads and site listings belong to the generated company;
    // any other company's lists are empty and its operations find nothing.
    auto *p = this;
    // The handlers keep a bare pointer to this object, so it must live as long as the server may
    // call them.
    memberRoute(server, "mtore/mzposts", [p](DemoConnection &c, const QVariantMap &user, const Request &r) {
        return p->inDemoCompany(user) ? leads(c, "msentrust", r) : pageReply(QJsonArray(), 0, r);
    });
    memberRoute(server, "mtore/gzposts", [p](DemoConnection &c, const QVariantMap &user, const Request &r) {
        return p->inDemoCompany(user) ? leads(c, "msrequest", r) : pageReply(QJsonArray(), 0, r);
    });

    // The site listings of a kind, newest first; "putup" filters the shelf
    // state, "key" (the advert editor's picker) the title.
    memberRoute(server, "mtore/mshouseposts", [p](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!p->inDemoCompany(user))
            return pageReply(QJsonArray(), 0, r);
        const int kind = kindOf(r);
        QString sql = QStringLiteral("select %1 from mslisting where type = ?").arg(QLatin1String(kListingColumns));
        // An unknown or missing type shows the sale listings here instead of being refused. The
        // values must be added in the order in which their question marks appear in the SQL.
        QVariantList values{kind < 0 ? 0 : kind};
        const QString putup = r.field(QStringLiteral("putup"));
        if (putup == QLatin1String("0") || putup == QLatin1String("1")) {
            // Filtering by shelf state also demands a reviewed listing, since a waiting row may
            // already carry putup 1. Without a putup of exactly "0" or "1" the filter is left off
            // and waiting rows are listed too.
            sql += QStringLiteral(" and putup = ? and sh = 1");
            values << putup.toInt();
        }
        const QString key = r.field(QStringLiteral("key"));
        if (!key.isEmpty()) {
            // instr looks for the key as it stands, so a percent sign or underscore typed by the
            // user is no wildcard, as it would be with like.
            sql += QStringLiteral(" and instr(title, ?) > 0");
            values << key;
        }
        sql += QStringLiteral(" order by id desc");
        QSqlQuery query(c.database());
        if (!runQuery(query, sql, values))
            return failed(query.lastError().text());
        QJsonArray rows;
        while (query.next())
            rows.append(listingRow(query));
        return pageReply(rows, rows.size(), r);
    });

    // Registers one operation on a site listing. The change function gets the row and returns an
    // SQL statement with exactly one question mark, to which the row's id is bound, or an empty
    // string to refuse. The inner handler copies item, ranges, text and function, because it runs
    // long after this call has returned; the server reference is used only while registering.
    const auto operate = [this, &server](const char *path, int item, const QList<int> &ranges, const char *refusal,
                                         std::function<QString(const QJsonObject &, const Request &)> change) {
        const QString refusalText = QString::fromUtf8(refusal);
        memberRoute(server, path, [this, item, ranges, refusalText, change](DemoConnection &c, const QVariantMap &user,
                                                                              const Request &r) {
            // A user of another company gets the same empty row as for an unknown id, and so the
            // same answer. Existence has to be settled before the right, because mayAct needs the
            // row's store and publisher.
            const QJsonObject row = inDemoCompany(user) ? siteListing(c, positiveIntId(r, QStringLiteral("id"))) : QJsonObject();
            if (row.isEmpty())
                return refused(QStringLiteral("该房源不存在"));
            if (!mayAct(c, user, item, ranges, row))
                return refused(refusalText);
            const QString sql = change(row, r);
            if (sql.isEmpty())
                return refused(QStringLiteral("参数不正确"));
            QSqlQuery query(c.database());
            if (!runQuery(query, sql, {row.value("id").toInt()}))
                return failed(query.lastError().text());
            return done();
        });
    };
    // Review goes one way: it sets sh from 0 to 1, and reviewing a listing a second time is
    // refused as a wrong parameter.
    operate("mtore/mshouseshenhe", 93, {0, 1}, "您没有审核的权限，请联系管理员！",
            [](const QJsonObject &row, const Request &) {
                return row.value("sh").toBool() ? QString() : QStringLiteral("update mslisting set sh = 1 where id = ?");
            });
    // Toggles with 1 - putup, which holds only while the column is 0 or 1. A listing still waiting
    // for review is refused, so it cannot change its shelf state.
    operate("mtore/mshouseclickstore", 65, {0, 1, 2}, "您没有对该房源进行上下架的权限,如需操作请联系管理员！",
            [](const QJsonObject &row, const Request &) {
                return row.value("sh").toBool() ? QStringLiteral("update mslisting set putup = 1 - putup where id = ?")
                                                : QString();
            });
    // Deletes in any state, reviewed or not. Only the site's row goes; the house-book listing
    // named by bookid is left alone.
    operate("mtore/deletemshouse", 66, {0, 1, 2}, "您没有对该房源删除的权限,如需操作请联系管理员！",
            [](const QJsonObject &, const Request &) { return QStringLiteral("delete from mslisting where id = ?"); });

    // Putting a new-house project up on the site or taking it down (item
    // 70); the one request toggles.
    memberRoute(server, "nhouse/clickstore", [p](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const int id = positiveIntId(r, QStringLiteral("id"));
        if (!p->inDemoCompany(user) || !p->ownsProject(c, id))
            return refused(QStringLiteral("该项目不存在或已被删除"));
        if (!hasRight(c, user, kProjectShelfRight))
            return refused(QStringLiteral("您没有对新房项目进行上下架的权限,如需操作请联系管理员！"));
        QSqlQuery query(c.database());
        // The case form also handles a null wstore: null = 1 is not true, so the first toggle puts
        // the project up, where 1 - wstore would stay null.
        if (!runQuery(query, QStringLiteral("update nhproject set wstore = case when wstore = 1 then 0 else 1 end "
                                            "where id = ?"),
                      {id}))
            return failed(query.lastError().text());
        return done();
    });

    // Recommending to the site: type 0 a site listing, type 1 a new-house
    // project (item 97); state 1 recommends, 2 cancels.
    memberRoute(server, "mtore/settuijian", [p](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const QString state = r.field(QStringLiteral("state"));
        // Type here tells listing from project, not sale from rent: a rental site listing is also
        // sent as type 0, and siteListing finds it by id whatever its own type.
        if (kindOf(r) < 0)
            return refused(QStringLiteral("类型不正确"));
        if (state != QLatin1String("1") && state != QLatin1String("2"))
            return refused(QStringLiteral("参数不正确"));
        if (kindOf(r) == 1) {
            const int id = positiveIntId(r, QStringLiteral("id"));
            if (!p->inDemoCompany(user) || !p->ownsProject(c, id))
                return refused(QStringLiteral("该项目不存在或已被删除"));
            if (!hasRight(c, user, kProjectRecommendRight))
                return refused(QStringLiteral("您没有对新房项目进行推荐到官网的权限,如需操作请联系管理员！"));
            QSqlQuery query(c.database());
            // Sets the wanted state instead of toggling, so sending the same request twice leaves
            // the same result. State 2 is stored as 0.
            if (!runQuery(query, QStringLiteral("update nhproject set tuijian = ? where id = ?"),
                          {state == QLatin1String("1") ? 1 : 0, id}))
                return failed(query.lastError().text());
            return done();
        }
        const QJsonObject row = p->inDemoCompany(user) ? siteListing(c, positiveIntId(r, QStringLiteral("id"))) : QJsonObject();
        if (row.isEmpty())
            return refused(QStringLiteral("该房源不存在"));
        if (!mayAct(c, user, 98, {0, 1, 2}, row))
            return refused(QStringLiteral("您没有对该房源进行推荐到官网的权限,如需操作请联系管理员！"));
        // Applies to cancelling as well as recommending: state 2 on a listing that waits for
        // review is refused too. Projects, handled above, have no such condition.
        if (!row.value("sh").toBool())
            return refused(QStringLiteral("该房源尚未审核"));
        QSqlQuery query(c.database());
        if (!runQuery(query, QStringLiteral("update mslisting set tuijian = ? where id = ?"),
                      {state == QLatin1String("1") ? 1 : 0, row.value("id").toInt()}))
            return failed(query.lastError().text());
        return done();
    });
}

} // namespace standin
