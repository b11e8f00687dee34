// The city public listings: sale listings that the city publishes, paged
// with the search pairs and sorts of the city table, one detail per listing,
// and the display and search settings of the city table.
//
// Table citylisting: one row per public listing.
//   id, bookid (the house-book listing made from it, 0 until a copy is
//   saved), data (the listing as a JSON object: the keys the detail reply
//   carries; price, area and unit price as sent, so no digit is lost).
// Table citycollect: (staffid, cid), the listings a member collected.
// Table cityhistory: (staffid, cid, time), the listings a member opened.
// Follow-ups of city listings are rows of the shared table followup with
// type 7; the reminders of type 7 are the rows of alertsetting.

#include "core/JsonFields.h"
#include "standin/base/DemoCompanyPrivate.h"
#include "core/NumberText.h"
#include "core/SettingsRights.h"
#include "standin/market/MarketReminder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace standin {

using namespace detail;

namespace city {
namespace {

constexpr const char *kCityMeta = "democitylistings";
// The same 7 comes from the client as "type" and "sourcetype" and is stored in the follow-up rows.
// A different value here would cut the stored rows off and send the client's requests to the
// earlier handlers.
constexpr int kCityKind = 7;
// The rows get the ids 1 to 320, so 0 is free to mean "no listing" elsewhere in this file.
constexpr int kListingCount = 320;

// Anything that is not an array is written as an object, so a plain number, text or null comes out
// as "{}".
QString compact(const QJsonValue &value)
{
    const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

QString timeText(qint64 seconds)
{
    return QString::fromLatin1(demotime::fixed(seconds));
}

// A demo listing: every key of the detail reply, picked from i.
QJsonObject demoListing(int i, qint64 now)
{
    // Everything follows from i and the time, so the same i gives the same listing apart from its
    // times. For i = 7: 华润幸福里 in 包河区, area 望湖城, building 8, room 804, four rooms, 94 square
    // metres, price 151 and unit price 1510000 / 94 = 16063. Some values carry tags, entities or a
    // bare "&", so a reader of these fields has to cope with text that is not plain.
    static const char *const districts[] = {"蜀山区", "包河区", "庐阳区", "瑶海区", "政务区", "滨湖新区"};
    static const char *const areas[6][3] = {{"三里庵", "稻香村", "南七"},     {"万达广场", "望湖城", "芜湖路"},
                                            {"四牌楼", "杏花公园", "双岗"},   {"火车站", "和平广场", "长淮"},
                                            {"天鹅湖", "潜山路", "翡翠湖"},   {"滨湖世纪城", "省府", "塘西河"}};
    static const char *const estates[] = {"翡翠湖畔", "金色池塘", "绿地蓝海", "保利香槟", "万科城市花园",
                                          "融科城", "天鹅湖畔", "华润幸福里"};
    static const char *const layouts[] = {"一室一厅", "两室一厅", "三室两厅", "四室两厅", "五室两厅"};
    static const char *const renovations[] = {"毛坯", "简装", "中装", "精装", "豪装"};
    static const char *const tags[] = {"满五唯一", "近地铁", "学区房", "南北通透", "急售", "电梯房", "有车位"};
    static const char *const schools[] = {"琥珀小学", "南门小学", "师范附小", "null"};
    static const char *const middles[] = {"四十六中", "四十五中", "五十中", "null"};
    // d picks both the district and its row of areas, so an area is never paired with a foreign
    // district. i / 6 moves on to the next area after each round of six districts.
    const int d = i % 6;
    const QString area = QString::fromUtf8(areas[d][(i / 6) % 3]);
    QJsonObject o;
    o.insert("name", QString::fromUtf8(estates[i % 8]));
    o.insert("buildingNo", QString::number(1 + i % 12));
    o.insert("roomNo", QString::number(101 + (i % 18) * 100 + i % 4));
    o.insert("district", QString::fromUtf8(districts[d]));
    o.insert("area", area);
    o.insert("address", i % 9 == 0 ? QStringLiteral("长江西路&nbsp;%1号").arg(100 + i)
                                    : QStringLiteral("%1路%2号").arg(area).arg(10 + i));
    o.insert("zhuangtai", i % 11 == 0 ? QStringLiteral("<b>出售</b>") : QStringLiteral("出售"));
    o.insert("types", i % 5 == 0 ? QStringLiteral("公寓") : QStringLiteral("住宅"));
    // Layouts vary within every district.
    const int rooms = 1 + (i / 6 + i) % 5;
    // Runs from 1 to 5, which keeps layouts[rooms - 1] in range. The number is stored beside the
    // Chinese layout for the "roomtypes" search in matches(), and the detail reply leaves it out.
    o.insert("rooms", rooms);
    o.insert("housetype", QString::fromUtf8(layouts[rooms - 1]));
    o.insert("renovation", QString::fromUtf8(renovations[i % 5]));
    // Sizes run from 45 to 164, so the division for the unit price below never meets 0. The half
    // added to some sizes and prices does not enter that division, which uses the whole numbers.
    const int size = 45 + (i * 7) % 120;
    o.insert("builtuparea", i % 4 == 0 ? size + 0.5 : double(size));
    const int price = 60 + (i * 13) % 400;
    o.insert("price", i % 3 == 0 ? price + 0.5 : double(price));
    // Unit price in yuan per square metre; some carry a decimal part.
    const qint64 unit = qint64(price) * 10000 / size;
    o.insert("unitprice", i % 5 == 1 ? QStringLiteral("%1.6").arg(unit) : QString::number(unit));
    // Buildings have 6 to 33 floors. Taking the remainder by this same number keeps the listing's
    // floor between 1 and the top floor.
    const int all = 6 + i % 28;
    o.insert("floors", QString::number(1 + i % all));
    o.insert("allfloors", QString::number(all));
    // The last entry of both school lists is the text "null", not a JSON null, so it is stored and
    // sent as a word.
    o.insert("primaryschool", QString::fromUtf8(schools[i % 4]));
    o.insert("middleschool", QString::fromUtf8(middles[(i + 1) % 4]));
    // Two hours per step plus three days, against one hour per step for the last change, keeps the
    // creation before the change for every i. Listing i = 10 was created 3 days and 20 hours ago
    // and changed 10 hours ago. Lower ids are thus the newer ones.
    o.insert("createtime", timeText(now - qint64(i) * 7200 - 86400 * 3));
    o.insert("lasttime", timeText(now - qint64(i) * 3600));
    o.insert("authortime", QString());
    o.insert("authorname", QString());
    o.insert("author", i % 13 == 0 ? QStringLiteral("<i>房产网</i>") : QStringLiteral("城市房产网"));
    o.insert("contacts", i % 2 ? QStringLiteral("王先生") : QStringLiteral("李女士 & 家人"));
    o.insert("tel", QStringLiteral("138 %1 %2").arg(1000 + i % 9000, 4, 10, QLatin1Char('0')).arg(5000 + i, 4, 10,
                                                                                                  QLatin1Char('0')));
    o.insert("remark", i % 7 == 0 ? QStringLiteral("业主诚心&nbsp;出售 <b>随时看房</b>") : QStringLiteral("采光好，交通便利"));
    QStringList chosen;
    // Up to eight tags are drawn from a list of seven, so the eighth repeats the first: for i = 8
    // both t = 0 and t = 7 give index 1. removeDuplicates() takes the second one out.
    for (int t = 0; t < (i % 9); ++t)
        chosen << QString::fromUtf8(tags[(i + t) % 7]);
    chosen.removeDuplicates();
    o.insert("tags", chosen.join(QLatin1Char(',')));
    QJsonArray photos;
    // Every third listing has no photo, and every sixth has an empty entry between its two. The
    // stored paths keep "{root}", because the address depends on the request and is settled in
    // photosOf().
    if (i % 3 != 2) {
        photos.append(QStringLiteral("{root}files/kfjphoto.svg?n=%1").arg(900 + i));
        if (i % 6 == 0)
            photos.append(QString());
        photos.append(QStringLiteral("{root}files/kfjphoto.svg?n=%1").arg(1300 + i));
    }
    o.insert("photo", photos);
    return o;
}

bool writeDemoListings(DemoConnection &connection, int companyId, QString *error)
{
    QSqlQuery query(connection.database());
    const qint64 now = demotime::nowSeconds();
    for (int i = 0; i < kListingCount; ++i) {
        if (!runQuery(query, QStringLiteral("insert into citylisting(id, bookid, data) values(?, 0, ?)"),
                      {i + 1, compact(demoListing(i, now))}, error))
            return false;
        // Every fifth listing has follow-ups of other agents.
        if (i % 5 != 0)
            continue;
        // Listing i = 5 gets 1 + 5 % 3 = 3 follow-ups, dated one, two and three days back. They
        // carry staff id 0 and the given company's id, by which followText() finds them.
        for (int f = 0; f < 1 + i % 3; ++f) {
            if (!runQuery(query, QStringLiteral("insert into followup(companyid, type, objectid, staffid, kind, "
                                                "content, tags, media, time) values(?, ?, ?, 0, 0, ?, '', '', ?)"),
                          {companyId, kCityKind, i + 1,
                           f == 0 ? QStringLiteral("电话联系业主，价格可谈") : QStringLiteral("已带客户看房"),
                           timeText(now - qint64(f + 1) * 86400)},
                          error))
                return false;
        }
    }
    return true;
}

// One row of citylisting in memory. bookId is 0 when there is no copy in the house book, and
// listingById() may set it to 0 although the row still holds an id.
struct Listing
{
    int id = 0;
    int bookId = 0;
    QJsonObject data;
};

// Returns false for an id below 1, a missing row or a failed query, and leaves *listing untouched
// in those cases.
bool listingById(DemoConnection &connection, int id, Listing *listing)
{
    QSqlQuery query(connection.database());
    if (id <= 0 || !runQuery(query, QStringLiteral("select id, bookid, data from citylisting where id = ?"), {id})
        || !query.next())
        return false;
    // All three columns are copied out before the house check below, which runs its own statement
    // on the same query object and so replaces this row. That check changes only the copy in
    // memory, not the stored bookid.
    listing->id = query.value(0).toInt();
    listing->bookId = query.value(1).toInt();
    listing->data = QJsonDocument::fromJson(query.value(2).toString().toUtf8()).object();
    // A copy deleted from the house book no longer marks the listing: it may
    // be saved again, and 查看 never leads to a listing that is gone.
    if (listing->bookId > 0
        && !(runQuery(query, QStringLiteral("select 1 from house where id = ?"), {listing->bookId}) && query.next()))
        listing->bookId = 0;
    return true;
}

// A table name cannot be bound as a value, so it is put into the statement's text. Callers
// therefore pass fixed names only, here "cityhistory" and "citycollect". A failed query gives an
// empty set, just as a member without entries does.
QSet<int> idsOf(DemoConnection &connection, const char *table, int staffId)
{
    QSet<int> ids;
    QSqlQuery query(connection.database());
    if (runQuery(query, QStringLiteral("select cid from %1 where staffid = ?").arg(QLatin1String(table)), {staffId})) {
        while (query.next())
            ids.insert(query.value(0).toInt());
    }
    return ids;
}

bool inRange(double value, const QString &from, const QString &to)
{
    return market::withinBounds(value, from, to);
}

// Dates "yyyy/MM/dd" against the first ten characters of a stored time.
bool inDates(const QString &time, const QString &from, const QString &to)
{
    // Plain text comparison orders these dates correctly because year, month and day come in that
    // order with leading zeros. Both ends are included: a listing changed in the evening of the
    // last day still passes, as its time of day is cut off. An empty bound leaves that side open.
    const QString day = time.left(10);
    if (!from.trimmed().isEmpty() && day < from.trimmed().left(10))
        return false;
    if (!to.trimmed().isEmpty() && day > to.trimmed().left(10))
        return false;
    return true;
}

double number(const QJsonValue &value)
{
    return numbertext::valueOr(value);
}

// Whether a listing meets every search pair of the city table.
bool matches(const Listing &listing, const Request &r)
{
    // The conditions are joined by "and", and the first one that fails ends the check. An empty
    // field sets no condition, so a request without search pairs matches every listing.
    const QJsonObject &d = listing.data;
    auto field = [&r](const char *name) { return r.field(QLatin1String(name)); };
    auto text = [&d](const char *key) { return jsonfields::text(d.value(QLatin1String(key))); };
    // Size and price are stored as JSON numbers, floor and unit price as text, which is why the
    // latter two are read as text before they become numbers.
    if (!inRange(number(d.value("builtuparea")), field("mOne"), field("mTwo"))
        || !inRange(numbertext::valueOr(text("floors")), field("floorOne"), field("floorTwo"))
        || !inRange(number(d.value("price")), field("priceOne"), field("priceTwo"))
        || !inRange(numbertext::valueOr(text("unitprice")), field("eachOne"), field("eachTwo")))
        return false;
    // Spaces are dropped on both sides, as stored numbers look like "138 1007 5007". A typed
    // "1381007" or "138 1007" both find that one.
    if (!field("tel").isEmpty() && !text("tel").remove(QLatin1Char(' ')).contains(field("tel").remove(QLatin1Char(' '))))
        return false;
    // A listing must equal one of the comma-separated names here, while estate and school names
    // below need only contain the typed text.
    if (!field("quyu").isEmpty()
        && !field("quyu").split(QLatin1Char(','), Qt::SkipEmptyParts).contains(text("district")))
        return false;
    if (!field("xiaoqu").isEmpty() && !text("name").contains(field("xiaoqu")))
        return false;
    if (!field("dongNo").isEmpty() && text("buildingNo") != field("dongNo"))
        return false;
    if (!field("fangNo").isEmpty() && text("roomNo") != field("fangNo"))
        return false;
    if (!field("id").isEmpty() && QString::number(listing.id) != field("id").trimmed())
        return false;
    // 1 to 4 ask for exactly that many rooms and 5 for more than four, so "2,5" lets through two
    // rooms or five. A part that is no number becomes 0 and matches nothing, and a field with only
    // commas rejects every listing.
    if (!field("roomtypes").isEmpty()) {
        const int rooms = jsonfields::number(d.value("rooms"));
        bool any = false;
        for (const QString &part : field("roomtypes").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const int wanted = part.toInt();
            if ((wanted >= 1 && wanted <= 4 && rooms == wanted) || (wanted == 5 && rooms > 4))
                any = true;
        }
        if (!any)
            return false;
    }
    if (!field("decoration").isEmpty()
        && !field("decoration").split(QLatin1Char(','), Qt::SkipEmptyParts).contains(text("renovation")))
        return false;
    if (!field("s_school").isEmpty() && !text("primaryschool").contains(field("s_school")))
        return false;
    if (!field("m_school").isEmpty() && !text("middleschool").contains(field("m_school")))
        return false;
    return inDates(text("createtime"), field("addtimeOne"), field("addtimeTwo"))
           && inDates(text("lasttime"), field("updatetimeOne"), field("updatetimeTwo"));
}

// A listing is a reminder when it meets each of the user's conditions of
// the city listings that is set, and at least one is: the places name
// districts or their areas, a keyword is found in the estate, address, tags
// or remark.
bool reminds(const market::Reminder &reminder, const Listing &listing)
{
    const QJsonObject &d = listing.data;
    return reminder.holds({jsonfields::text(d.value("district")), jsonfields::text(d.value("area"))},
                          jsonfields::text(d.value("name")) + jsonfields::text(d.value("address")) + jsonfields::text(d.value("tags"))
                              + jsonfields::text(d.value("remark")),
                          number(d.value("builtuparea")), number(d.value("price")),
                          numbertext::valueOr(jsonfields::text(d.value("floors"))));
}

// Empty entries stay in the list, so the detail reply has as many photos as the stored listing.
// listRow() skips them when it looks for the one photo of its row.
QJsonArray photosOf(const Listing &listing, const Request &request)
{
    QJsonArray out;
    for (const QJsonValue &photo : jsonfields::list(listing.data.value("photo")))
        out.append(photo.toString().isEmpty() ? QString() : withRequestRoot(photo.toString(), request));
    return out;
}

// The highest id counts as the latest follow-up, whichever member of the company wrote it. The
// result is empty when there is none or the query fails.
QString followText(DemoConnection &connection, int companyId, int id)
{
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select content from followup where companyid = ? and type = ? and objectid = ? "
                                        "order by id desc limit 1"),
                  {companyId, kCityKind, id})
        || !query.next())
        return QString();
    return query.value(0).toString();
}

QJsonObject listRow(DemoConnection &connection, const Listing &listing, int companyId, bool read, const Request &r)
{
    const QJsonObject &d = listing.data;
    QString photo;
    for (const QJsonValue &value : photosOf(listing, r)) {
        if (!value.toString().isEmpty()) {
            photo = value.toString();
            break;
        }
    }
    // Values are copied as stored, so floors and unit price stay text and price and size stay
    // numbers. A key the listing lacks is left out of the row, because inserting an undefined
    // value into a QJsonObject adds nothing.
    QJsonObject row;
    for (const char *key : {"district", "name", "buildingNo", "roomNo", "builtuparea", "unitprice", "price",
                            "housetype", "renovation", "lasttime", "floors", "allfloors", "primaryschool",
                            "middleschool", "createtime", "tags"})
        row.insert(QLatin1String(key), d.value(QLatin1String(key)));
    row.insert("id", listing.id);
    row.insert("photo", photo);
    row.insert("follows", followText(connection, companyId, listing.id));
    row.insert("isread", read ? 1 : 0);
    return row;
}

// The sort of the list: the field the client names, in its direction; the
// newest listings first otherwise.
void sortListings(QList<Listing> *listings, const Request &r)
{
    const QString field = r.field(QStringLiteral("field"));
    // Only the exact word "asc" sorts upwards; any other value, or none, sorts downwards.
    const bool ascending = r.field(QStringLiteral("sort")) == QLatin1String("asc");
    auto key = [&field](const Listing &l) -> QVariant {
        const QJsonObject &d = l.data;
        if (field == QLatin1String("price"))
            return number(d.value("price"));
        if (field == QLatin1String("mianji"))
            return number(d.value("builtuparea"));
        if (field == QLatin1String("floor"))
            return jsonfields::number(d.value("floors"));
        if (field == QLatin1String("each"))
            return numbertext::valueOr(jsonfields::text(d.value("unitprice")));
        if (field == QLatin1String("datatime"))
            return jsonfields::text(d.value("createtime"));
        return jsonfields::text(d.value("lasttime"));
    };
    // A field outside this list falls through to the last-change time in key(), and known then
    // forces the newest first even with "asc". "updatetime" uses the same key but is listed, so it
    // does obey the direction.
    const bool known = QStringList{"price", "mianji", "floor", "each", "datatime", "updatetime"}.contains(field);
    std::stable_sort(listings->begin(), listings->end(), [&](const Listing &a, const Listing &b) {
        const QVariant x = key(a);
        const QVariant y = key(b);
        // The key's type depends on the field alone, so the type of x holds for y too. Numbers
        // have to be compared as numbers, since as text "9" would come after "10".
        const bool less = x.type() == QVariant::String ? x.toString() < y.toString() : x.toDouble() < y.toDouble();
        // The descending order is a comparison of its own and not "not less", which would be true
        // for equal keys and break the strict ordering std::stable_sort needs. Equal listings keep
        // the order in which they were read.
        const bool more = x.type() == QVariant::String ? y.toString() < x.toString() : y.toDouble() < x.toDouble();
        return known && ascending ? less : more;
    });
}

// A settings list as the client sends it: a JSON array of objects with
// their "id" and "choose".
bool isItemList(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // An empty array is refused as well, so a saved setting always names at least one item.
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().isEmpty())
        return false;
    // The types are checked strictly: [{"id":3,"choose":true}] passes, while an id sent as "3" or
    // a choose sent as 1 makes the whole list fail.
    for (const QJsonValue &item : document.array()) {
        if (!item.isObject() || !item.toObject().value("id").isDouble() || !item.toObject().value("choose").isBool())
            return false;
    }
    return true;
}

} // namespace
} // namespace city

bool DemoCompany::Private::prepareCityListings(DemoConnection &connection, QString *error)
{
    using namespace city;
    return writeOnce(connection, kCityMeta, error, [&] {
        // The steps are chained with &&, so the first failure stops the rest and leaves its
        // message in *error. The tables have to come before the demo rows. The primary keys on
        // (staffid, cid) matter to the routes below: they let "insert or replace" renew a history
        // entry and "insert or ignore" pass over a listing already collected.
        QSqlQuery query(connection.database());
        return runQuery(query, QStringLiteral("create table if not exists citylisting(id integer primary key autoincrement, "
                                              "bookid int default 0, data varchar)"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists citycollect(staffid int, cid int, "
                                                 "primary key(staffid, cid))"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists cityhistory(staffid int, cid int, "
                                                 "time varchar, primary key(staffid, cid))"), {}, error)
               && writeDemoListings(connection, companyId, error);
    });
}

void DemoCompany::Private::installCityListings(StandinServer &server)
{
    using namespace city;
    // The handlers keep this plain pointer, so the object must outlive the server's use of them;
    // main() sees to that by declaring the server after the company.
    Private *p = this;

    memberRoute(server, "app/publicofferposts", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const int me = user.value(QStringLiteral("id")).toInt();
        const int company = user.value(QStringLiteral("companyid")).toInt();
        const QString content = r.field(QStringLiteral("searchcontent"));
        const ListPage page = listPageOf(r, 20, 100);
        // Read for every request and not only for the "history" view, because it also decides the
        // isread mark of each row.
        const QSet<int> history = idsOf(c, "cityhistory", me);
        const QSet<int> collection = idsOf(c, "citycollect", me);
        const market::Reminder reminder = market::reminderOf(c, me, kCityKind);
        QSqlQuery query(c.database());
        // All rows are read and filtered in code, since the searched values sit inside the JSON
        // text of the data column. Any "searchcontent" other than the three named below shows all
        // listings that match.
        if (!runQuery(query, QStringLiteral("select id, bookid, data from citylisting")))
            return failed(QStringLiteral("读取失败"));
        QList<Listing> listings;
        while (query.next()) {
            Listing listing;
            listing.id = query.value(0).toInt();
            listing.bookId = query.value(1).toInt();
            listing.data = QJsonDocument::fromJson(query.value(2).toString().toUtf8()).object();
            if (content == QLatin1String("history") && !history.contains(listing.id))
                continue;
            if (content == QLatin1String("collection") && !collection.contains(listing.id))
                continue;
            if (content == QLatin1String("prompt") && !reminds(reminder, listing))
                continue;
            if (matches(listing, r))
                listings << listing;
        }
        // Sorting has to come before the page is cut, or each page would be sorted only within
        // itself.
        sortListings(&listings, r);
        QJsonArray rows;
        // Only the rows of the wanted page are built, which matters because listRow() runs a query
        // for each one. "total" counts every match, so a page past the end sends no rows but still
        // the full count.
        for (qint64 i = page.offset(); i < listings.size() && page.holds(i); ++i)
            rows.append(listRow(c, listings.at(i), company, history.contains(listings.at(i).id), r));
        return done(QJsonObject{{"total", listings.size()}, {"data", rows}});
    });

    memberRoute(server, "app/publicofferdetails", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const int me = user.value(QStringLiteral("id")).toInt();
        Listing listing;
        // The listing must be found before the history is written, so an unknown id leaves no
        // entry there.
        if (!listingById(c, positiveIntId(r, QStringLiteral("id")), &listing))
            return refused(QStringLiteral("房源不存在或已删除"));
        QSqlQuery query(c.database());
        // Opening a listing puts it into the user's history.
        runQuery(query, QStringLiteral("insert or replace into cityhistory values(?, ?, ?)"),
                 {me, listing.id, QString::fromLatin1(demotime::fixed(demotime::nowSeconds()))});
        QJsonObject data = listing.data;
        data.remove(QStringLiteral("rooms"));
        data.insert("id", listing.id);
        data.insert("bookid", listing.bookId);
        data.insert("collection", idsOf(c, "citycollect", me).contains(listing.id));
        data.insert("photo", photosOf(listing, r));
        return done(data);
    });

    // The display and search settings of the city table, for the whole
    // company: stored where app/getpublicofferconfig reads them, as sent.
    // No job right covers them; the settings dialog offers its job rights to
    // administrators only, and only they change what it saves.
    memberRoute(server, "app/publicofferconfig", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!settingsrights::mayChangeCompanySettings(user.value(QStringLiteral("ismanager")).toInt() == 1))
            return refused(settingsrights::cityRefusal());
        const QString show = r.field(QStringLiteral("showsort"));
        const QString search = r.field(QStringLiteral("search"));
        // Both lists have to be valid before anything is written, because they are saved together
        // in one row and one of them alone would be incomplete.
        if (!isItemList(show) || !isItemList(search))
            return refused(QStringLiteral("设置格式不正确"));
        QSqlQuery query(c.database());
        // The two lists go in as text, so the stored object holds JSON inside JSON strings and not
        // nested arrays. This keeps them exactly as the client sent them.
        const QJsonObject data{{"showsort", show}, {"search", search}};
        if (!runQuery(query, QStringLiteral("insert or replace into setting(path, data) values(?, ?)"),
                      {QStringLiteral("app/getpublicofferconfig"), compact(data)}))
            return failed(QStringLiteral("保存失败"));
        return done();
    });

    // Collecting a city listing (type 7) toggles it here; other types go on.
    const Handler before = server.handler(QStringLiteral("app/collection"));
    // The earlier handler was fetched just above and is kept in the closure, so the routes wrapped
    // here must be installed before this method runs. A handler set for the same path afterwards
    // would replace this one and its type 7 branch.
    server.setHandler(QStringLiteral("app/collection"), [p, before](const Request &r) {
        if (r.field(QStringLiteral("type")).toInt() != kCityKind)
            return before ? before(r) : refused(QStringLiteral("参数错误"));
        return p->asCompanyMember(r, [&](DemoConnection &c, const QVariantMap &user) {
            Listing listing;
            if (!listingById(c, positiveIntId(r, QStringLiteral("id")), &listing))
                return refused(QStringLiteral("房源不存在或已删除"));
            const int me = user.value(QStringLiteral("id")).toInt();
            const bool had = idsOf(c, "citycollect", me).contains(listing.id);
            QSqlQuery query(c.database());
            // One request serves both directions, so the current state decides which statement
            // runs. Both take the member first and the listing second, which is why a single list
            // of values fits either.
            const bool ok = runQuery(query, had ? QStringLiteral("delete from citycollect where staffid = ? and cid = ?")
                                                : QStringLiteral("insert or ignore into citycollect values(?, ?)"),
                                     {me, listing.id});
            return ok ? done() : failed(QStringLiteral("保存失败"));
        });
    });

    // Clearing the history of the city listings (type 7).
    const Handler clearBefore = server.handler(QStringLiteral("app/clearhistory"));
    server.setHandler(QStringLiteral("app/clearhistory"), [p, clearBefore](const Request &r) {
        if (r.field(QStringLiteral("type")) != QLatin1String("7"))
            return clearBefore ? clearBefore(r) : refused(QStringLiteral("参数错误"));
        return p->asCompanyMember(r, [&](DemoConnection &c, const QVariantMap &user) {
            QSqlQuery query(c.database());
            // Clears the entries of this member only. A member without any history gets the same
            // success reply.
            return runQuery(query, QStringLiteral("delete from cityhistory where staffid = ?"),
                            {user.value(QStringLiteral("id"))})
                       ? done()
                       : failed(QStringLiteral("清空失败"));
        });
    });

    // The tray's poll: now and then (at most every ten minutes, and never
    // while one is unread) a city reminder for a user whose reminder
    // conditions some listing meets.
    const Handler promptsBefore = server.handler(QStringLiteral("app/newhousepromptposts"));
    server.setHandler(QStringLiteral("app/newhousepromptposts"), [p, promptsBefore](const Request &r) {
        // The outcome of this block is not used: whether or not a reminder was added, the request
        // goes on to the earlier handler for its reply. The block comes first, so a new reminder
        // is stored before that handler runs.
        p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return false;
            const int me = user.value(QStringLiteral("id")).toInt();
            const market::Reminder reminder = market::reminderOf(c, me, kCityKind);
            // Without any condition set there is nothing to match, and the walk through all
            // listings is spared on each poll.
            if (!reminder.any())
                return false;
            QSqlQuery query(c.database());
            int matched = 0;
            int first = 0;
            if (runQuery(query, QStringLiteral("select id, bookid, data from citylisting"))) {
                while (query.next()) {
                    Listing listing;
                    listing.id = query.value(0).toInt();
                    listing.data = QJsonDocument::fromJson(query.value(2).toString().toUtf8()).object();
                    if (reminds(reminder, listing)) {
                        ++matched;
                        // Keeps the id of the first match. 0 can stand for "none yet" because
                        // stored ids start at 1. With 12 matches the reminder reads
                        // "12套城市房源符合您的提醒条件" and carries that first id.
                        first = first ? first : listing.id;
                    }
                }
            }
            if (!matched)
                return false;
            return addPromptNowAndThen(c, me, kCityKind, QStringLiteral("城市房源"), QStringLiteral("#F9933F"),
                                       QStringLiteral("%1套城市房源符合您的提醒条件").arg(matched), first);
        });
        return promptsBefore ? promptsBefore(r) : done(QJsonArray());
    });

    // A listing saved into the house book from a city listing (source type
    // 7) marks the city listing with the new listing's id.
    const Handler addBefore = server.handler(QStringLiteral("fd/hbInfoadd"));
    server.setHandler(QStringLiteral("fd/hbInfoadd"), [p, addBefore](const Request &r) {
        // The saving itself is done by the earlier handler, and this one only adds the check
        // before it and the mark after it. Without that handler there is nothing to wrap, so the
        // request is refused.
        if (!addBefore)
            return refused(QStringLiteral("参数错误"));
        const bool fromCity = r.field(QStringLiteral("sourcetype")).toInt() == kCityKind;
        const int sourceId = positiveIntId(r, QStringLiteral("sourceid"));
        if (fromCity) {
            // One city listing makes one house-book listing: a detail that
            // still offered 一键保存 after someone else saved it is refused.
            Listing source;
            // listingById() fills source and gives bookId 0 when the copy has been deleted, so
            // such a listing passes the test below and can be saved once more.
            const bool known = p->withDb([&](DemoConnection &c) { return listingById(c, sourceId, &source); });
            if (!known)
                return refused(QStringLiteral("该城市房源不存在或已删除"));
            if (source.bookId > 0)
                return refused(QStringLiteral("该房源已保存到房源本，请勿重复保存"));
        }
        Reply reply = addBefore(r);
        if (!fromCity)
            return reply;
        const QJsonObject envelope = QJsonDocument::fromJson(reply.body).object();
        // The new id is known only from the earlier handler's reply, so the mark has to come after
        // the saving. A code other than 200 or a missing id returns the reply unchanged and leaves
        // the city listing unmarked, so that saving can be tried again.
        const int houseId = jsonfields::number(jsonfields::record(envelope.value("data")).value("houseid"));
        if (jsonfields::number(envelope.value("code")) != 200 || houseId <= 0)
            return reply;
        // From here on the city listing's detail carries this house id as "bookid", and a second
        // save from it is refused for as long as that house exists.
        p->withDb([&](DemoConnection &c) {
            QSqlQuery query(c.database());
            return runQuery(query, QStringLiteral("update citylisting set bookid = ? where id = ?"), {houseId, sourceId});
        });
        return reply;
    });
}

} // namespace standin
