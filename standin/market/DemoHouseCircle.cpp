// The house circle: sale and rent listings that agencies publish to share
// their stock. The demo company shares the circle with four other agencies.
//
// Table hcircle: one row per circle listing.
//   id, kind (0 sale, 1 rent), companyid (the publishing agency; 0 for the
//   agencies outside the demo database), companyname, staffid (the author, 0
//   for other agencies), author, time ("yyyy/MM/dd HH:mm:ss"), data (the
//   listing as a JSON object: the keys the detail reply carries, numbers of
//   price and area as the text that was sent, so no digit is lost).
// Table hccollect: (staffid, hcid), the listings a member collected.
// Table hcread: (staffid, hcid), the listings a member has opened.
// Follow-ups of circle listings are rows of the shared table followup with
// type 13 (sale) or 14 (rent).
//
// Rights: every member of the company reads the circle; a listing is "own"
// for its author only, who alone may edit or delete it.

#include "core/JsonFields.h"
#include "standin/base/DemoCompanyPrivate.h"
#include "core/NumberText.h"
#include "core/FieldRules.h"
#include "standin/base/DemoGenerator.h"
#include "standin/base/DemoMembers.h"
#include "core/JoinedList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

#include <algorithm>

namespace standin {

using namespace detail;

namespace housecircle {
namespace {

// Key that prepareHouseCircle passes to writeOnce for this block of tables and demo rows.
constexpr const char *kCircleMeta = "demohousecircle";
// Sale pairs with kind 0 and rent with kind 1. The demo follow-ups and the collection route both
// rely on this pairing, so the two constants and the kind codes have to change together.
constexpr int kSaleFollowType = 13;
constexpr int kRentFollowType = 14;

// One area with the district it lies in. A district with two areas appears in two entries that
// repeat its id and name. The names are UTF-8 literals, which is why demoListing converts them
// with fromUtf8.
struct Place
{
    int districtId;
    const char *district;
    int areaId;
    const char *area;
};

// Districts and areas of the demo city, with the ids of its dictionary.
const QVector<Place> &places()
{
    // demoListing picks an entry by i modulo the size of this list. The list must therefore not be
    // empty, and adding an entry shifts the places of the demo listings that a fresh database
    // gets.
    static const QVector<Place> list{
        {340104, "蜀山区", 34010401, "三里庵"}, {340104, "蜀山区", 34010402, "稻香村"},
        {340111, "包河区", 34011101, "万达广场"}, {340111, "包河区", 34011102, "望湖城"},
        {340103, "庐阳区", 34010301, "四牌楼"}, {340102, "瑶海区", 34010201, "火车站"},
        {340191, "政务区", 34019101, "天鹅湖"}, {340192, "滨湖新区", 34019201, "滨湖世纪城"},
        {340193, "高新区", 34019301, "大蜀山"}, {340194, "经开区", 34019401, "明珠广场"},
    };
    return list;
}

const QStringList &agencies()
{
    // Indexed by i modulo the size in writeDemoCircle, for the listings that are not the demo
    // company's own.
    static const QStringList list{"安居房产", "链城地产", "徽居置业", "合家房屋"};
    return list;
}

const QStringList &propertyNames()
{
    // The position in this list is the code stored under "propertys". Index 2 is the owner case
    // for which storeFields demands more fields, so reordering the names would change the meaning
    // of rows already stored.
    static const QStringList list{"代理", "包销", "房主"};
    return list;
}

QJsonObject parseObject(const QString &text)
{
    // Text that is no JSON object gives an empty object, not an error, so a listing with
    // unreadable data shows empty fields.
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString nowText()
{
    // Written in the same form as the demo rows' times. The list route sorts this column as text,
    // and that is time order only while the rows share one zero-padded form.
    return QString::fromLatin1(demotime::fixed(demotime::nowSeconds()));
}

// A demo listing: every key of the detail reply, picked from i.
QJsonObject demoListing(int i, int kind, const QString &author, int communityId)
{
    // Nothing here is random: the same i and arguments give the same listing. The different moduli
    // make the fields vary out of step with each other, so that unusual values turn up in many
    // combinations.
    static const char *estates[] = {"翡翠湖花园", "天鹅湖国际", "滨湖世纪城", "万达公馆", "琥珀山庄",
                                    "大蜀山小区", "四牌楼广场", "明珠中心"};
    static const char *layouts[] = {"1室1厅1卫", "2室1厅1卫", "3室2厅1卫", "3室2厅2卫", "4室2厅2卫"};
    static const char *decorations[] = {"毛坯", "简装", "中装", "精装", "豪装"};
    static const char *tagPool[] = {"满五唯一", "学区房", "近地铁", "南北通透", "随时看房", "精装修", "业主急售"};
    static const char *towards[] = {"南", "南北", "东南", "东", "西南"};
    const Place &place = places().at(i % places().size());
    QJsonObject o;
    o.insert("name", QString::fromUtf8(estates[i % 8]));
    o.insert("buildingNo", QString::number(1 + i % 12));
    // Some units are -1 (no unit) and 12 (beyond the form's ten).
    const int unit = i % 9 == 0 ? -1 : (i % 9 == 1 ? 12 : 1 + i % 3);
    // For example, i = 9 gives -1, i = 10 gives 12 and i = 11 gives 3. The number is kept as text,
    // the form in which listRow compares it.
    o.insert("unitNo", QString::number(unit));
    // The hundreds are the floor, computed exactly as "floors" below, so room and floor agree: i =
    // 22 gives room 503 on floor 5.
    o.insert("roomNo", QString::number((1 + i % 18) * 100 + 1 + i % 4));
    o.insert("districtname", QString::fromUtf8(place.district));
    o.insert("areaname", QString::fromUtf8(place.area));
    o.insert("district", QString::fromUtf8(place.district));
    o.insert("area", QString::fromUtf8(place.area));
    o.insert("districtid", place.districtId);
    o.insert("areaid", place.areaId);
    o.insert("address", QStringLiteral("%1路%2号").arg(QString::fromUtf8(place.area)).arg(10 + i));
    o.insert("housetype", QStringLiteral("普通住宅"));
    o.insert("author", author);
    o.insert("hutype", QString::fromUtf8(layouts[i % 5]));
    o.insert("propertys", i % 3);
    o.insert("propertysname", propertyNames().at(i % 3));
    // Runs from 48 to 157. Where i is a multiple of 4 the text gets ".5" appended, so i = 16 gives
    // 48 + 112 % 110 = 50 and is stored as "50.5".
    const int area = 48 + (i * 7) % 110;
    o.insert("builtuparea", QString::number(area) + (i % 4 == 0 ? QStringLiteral(".5") : QString()));
    o.insert("floors", 1 + i % 18);
    // At least 18, while "floors" is at most 18, so a demo listing passes the check in storeFields
    // that the floor is not above the total.
    o.insert("allfloors", 18 + i % 15);
    if (kind == 0) {
        // From 60 to 459, counted in ten thousands, hence the factor 10000 in the unit price. For
        // i = 16 the price is 268, and 268 * 10000 / 50.5 rounds to 53069.
        const int total = 60 + (i * 13) % 400;
        o.insert("price", QString::number(total));
        // The unit price of the area shown, as a save works it out.
        const double shownArea = area + (i % 4 == 0 ? 0.5 : 0.0);
        o.insert("unitprice", QString::number(qRound64(total * 10000 / shownArea)));
        o.insert("property", i % 2 ? QStringLiteral("满五年") : QStringLiteral("满两年"));
        // The text "null" arrives for schools the server does not know.
        o.insert("primaryschool", i % 5 == 0 ? QStringLiteral("null") : QStringLiteral("师范附小"));
        o.insert("middleschool", i % 5 == 0 ? QStringLiteral("null") : QStringLiteral("四十八中"));
        o.insert("garage", i % 3 == 0 ? QStringLiteral("地下车位") : QString());
        // Follows the same condition as "garage", so the flag and the text agree.
        o.insert("havegarage", i % 3 == 0 ? 1 : 0);
        o.insert("propertyquan", QStringLiteral("70年"));
    } else {
        // A rent runs from 1200 to 6199 and is not scaled. Rent listings get no "unitprice" key,
        // neither here nor in storeFields.
        o.insert("price", QString::number(1200 + (i * 170) % 5000));
        o.insert("payway", i % 2 ? QStringLiteral("押一付三") : QStringLiteral("押一付一"));
        o.insert("rentway", i % 3 ? QStringLiteral("整租") : QStringLiteral("合租"));
        o.insert("ruzhutime", QStringLiteral("随时入住"));
        o.insert("peitao", QStringLiteral("家具,空调,洗衣机,冰箱"));
    }
    o.insert("renovation", QString::fromUtf8(decorations[i % 5]));
    o.insert("toward", QString::fromUtf8(towards[i % 5]));
    o.insert("keys", i % 2 ? QStringLiteral("门店") : QString());
    o.insert("havekeys", i % 2);
    o.insert("seetime", i % 3 ? QStringLiteral("随时") : QStringLiteral("预约"));
    o.insert("traffic", i % 2 ? QStringLiteral("地铁1号线,公交") : QStringLiteral("公交"));
    QStringList tags;
    // Where i is a multiple of 11 the listing carries the whole pool, since seven successive
    // values of (i + t) % 7 hit each tag once. Otherwise it has none to three: i = 4 gives an
    // empty string, i = 7 gives three tags.
    const int tagCount = i % 11 == 0 ? 7 : i % 4;
    for (int t = 0; t < tagCount; ++t)
        tags << QString::fromUtf8(tagPool[(i + t) % 7]);
    o.insert("tags", tags.join(QLatin1Char(',')));
    QJsonArray contacts{QJsonObject{{"name", author}, {"level", "先生"},
                                    {"phone", QStringLiteral("139%1").arg(10000000 + i * 3571, 8, 10, QLatin1Char('0'))}}};
    if (i % 3 == 0)
        contacts.append(QJsonObject{{"name", "王女士"}, {"level", "女士"}, {"phone", "13955550000"}});
    o.insert("contacts", contacts);
    o.insert("fenyong", i % 2 ? QStringLiteral("中介费对半") : QStringLiteral("买方佣金四六分"));
    o.insert("remark", i % 7 == 0 ? QStringLiteral("<b>业主</b> & 诚心出售") : QStringLiteral("采光好，业主诚心"));
    QJsonArray pictures;
    // Odd i has no picture, which gives the "haveimg" search both outcomes. Where i is a multiple
    // of 6 an empty entry sits between two addresses, so readers have to skip blanks. The "{root}"
    // marker stays in the stored text and is dealt with per request in picturesOf.
    if (i % 2 == 0) {
        pictures.append(QStringLiteral("{root}files/kfjphoto.svg?n=%1").arg(500 + i));
        if (i % 6 == 0)
            pictures.append(QString());
        pictures.append(QStringLiteral("{root}files/kfjphoto.svg?n=%1").arg(700 + i));
    }
    o.insert("picture", pictures);
    o.insert("mycommunityid", communityId);
    o.insert("communityid", 0);
    return o;
}

bool writeDemoCircle(DemoConnection &connection, int companyId, const QString &companyName, QString *error)
{
    // Inserts the hundred demo listings with some collections and follow-ups, and stops at the
    // first failing statement with false. The one query object is used for every statement, so
    // results of one must be taken before the next runs.
    QSqlQuery query(connection.database());
    // The members the circle gives listings of their own: the demo account
    // and the first agent of his store.
    QList<DemoMember> staff;
    if (!demoMembers(connection, companyId, &staff, error))
        return false;
    QList<QPair<int, QString>> members;
    const auto demo = std::find_if(staff.cbegin(), staff.cend(), [](const DemoMember &m) {
        return m.phone == QLatin1String(DemoGenerator::kDemoPhone);
    });
    // Without the demo account the list stays empty. Then no listing is the company's own, and the
    // collections and follow-ups below are skipped as well.
    if (demo != staff.cend()) {
        members << qMakePair(demo->id, demo->name);
        for (const DemoMember &member : staff) {
            // The break after the first match keeps the list to two entries at most, with the demo
            // account in front; members.first() below relies on that.
            if (member.storeId == demo->storeId && member.job == QStringLiteral("置业顾问")) {
                members << qMakePair(member.id, member.name);
                break;
            }
        }
    }
    QList<int> estates;
    // An empty archive is no error: the own listings then get estate ids from 990000 up.
    if (!runQuery(query, QStringLiteral("select id from community order by id limit 6"), {}, error))
        return false;
    while (query.next())
        estates << query.value(0).toInt();
    const QStringList others{"张伟", "李娜", "刘洋", "陈静", "杨帆", "赵磊"};
    // Read once, so that the spacing between the listings is exact however long the inserts take.
    const qint64 now = demotime::nowSeconds();
    for (int i = 0; i < 100; ++i) {
        // Kinds alternate in pairs: 0 and 1 are sales, 2 and 3 rents, 4 and 5 sales again. The own
        // listings, at multiples of 5, thus include both kinds: 0 and 5 are sales, 10 and 15
        // rents.
        const int kind = (i / 2) % 2;
        // Every fifth listing is the demo company's own; the rest belong to
        // the other agencies.
        const bool ours = i % 5 == 0 && !members.isEmpty();
        // These defaults describe a listing of another agency. Staff id 0 and company 0 are what
        // mark it as such in the ownership tests.
        int staffId = 0;
        QString author = others.at(i % others.size());
        QString agency = agencies().at(i % agencies().size());
        int company = 0;
        // Estates of the own listings: mostly from the archive, some missing.
        int communityId = 0;
        if (ours) {
            // i / 5 counts the own listings, so with two members they take turns: i = 0 goes to
            // the first, 5 to the second, 10 to the first again.
            const auto &member = members.at((i / 5) % members.size());
            staffId = member.first;
            author = member.second;
            agency = companyName;
            company = companyId;
            // Seven of the twenty own listings, those at multiples of 15, get an id from 990000
            // up. The others cycle through the estates read above; with six of them, i = 10 takes
            // the one at index 4.
            communityId = (i % 15 == 0 || estates.isEmpty()) ? 990000 + i : estates.at(i % estates.size());
        } else {
            communityId = 990000 + i;
        }
        QJsonObject data = demoListing(i, kind, author, communityId);
        // Each listing is 90 minutes older than the one before, so a higher i stands lower in the
        // list. The last one, i = 99, is a little over six days old.
        const QString time = QString::fromLatin1(demotime::fixed(now - qint64(i) * 5400));
        if (!runQuery(query, QStringLiteral("insert into hcircle(kind, companyid, companyname, staffid, author, time, data) "
                                            "values(?, ?, ?, ?, ?, ?, ?)"),
                      {kind, company, agency, staffId, author, time, compact(data)}, error))
            return false;
        // Must be read before the query is used again below, since the collection and follow-up
        // rows refer to this id.
        const int id = query.lastInsertId().toInt();
        // Some collected by the first member, and follow-ups on a few.
        if (i % 7 == 3 && !members.isEmpty()
            && !runQuery(query, QStringLiteral("insert or ignore into hccollect values(?, ?)"),
                         {members.first().first, id}, error))
            return false;
        if (i % 4 == 0 && !members.isEmpty()
            && !runQuery(query, QStringLiteral("insert into followup(companyid, type, objectid, staffid, kind, content, "
                                               "tags, media, hidden, time) values(?, ?, ?, ?, 0, ?, '', '', 0, ?)"),
                         {companyId, kind == 0 ? kSaleFollowType : kRentFollowType, id, members.first().first,
                          QStringLiteral("电话联系发布方，房源真实，可带看"), time},
                         error))
            return false;
    }
    return true;
}

// One row of hcircle with its JSON already parsed. A default Listing has empty data, and publish
// uses that for a new listing: storeFields takes empty data as the sign that nothing is stored
// yet.
struct Listing
{
    int id = 0;
    int kind = 0;
    int companyId = 0;
    QString companyName;
    int staffId = 0;
    QString author;
    QString time;
    QJsonObject data;
};

bool readListing(QSqlQuery &query, Listing *listing)
{
    // Columns are read by position in the order kSelect names them, so the two have to change
    // together. The query must already stand on a row.
    listing->id = query.value(0).toInt();
    listing->kind = query.value(1).toInt();
    listing->companyId = query.value(2).toInt();
    listing->companyName = query.value(3).toString();
    listing->staffId = query.value(4).toInt();
    listing->author = query.value(5).toString();
    listing->time = query.value(6).toString();
    listing->data = parseObject(query.value(7).toString());
    return true;
}

// Ends in a space because callers append their "where" clause directly.
const QString kSelect = QStringLiteral("select id, kind, companyid, companyname, staffid, author, time, data from hcircle ");

bool listingById(DemoConnection &connection, int id, Listing *listing)
{
    // False covers both a failed query and an id without a row, so callers answer the two alike.
    // The listing passed in is left untouched then.
    QSqlQuery query(connection.database());
    if (!runQuery(query, kSelect + QStringLiteral("where id = ?"), {id}) || !query.next())
        return false;
    return readListing(query, listing);
}

QSet<int> idsOf(DemoConnection &connection, const char *table, int staffId)
{
    // A table name cannot be bound as a parameter, so it is put into the statement as text.
    // Callers pass only the literals "hccollect" and "hcread"; a name taken from a request must
    // never come here. A failed query gives an empty set, and the listings then show as unread or
    // not collected.
    QSet<int> ids;
    QSqlQuery query(connection.database());
    if (runQuery(query, QStringLiteral("select hcid from %1 where staffid = ?").arg(QLatin1String(table)), {staffId})) {
        while (query.next())
            ids.insert(query.value(0).toInt());
    }
    return ids;
}

double number(const QJsonValue &value)
{
    return numbertext::valueOr(value);
}

// The number a range field gives; false when it is empty or no number.
bool rangeValue(const Request &request, const char *field, double *value)
{
    return numbertext::read(request.field(QLatin1String(field)), value);
}

bool inRange(const Request &request, const char *low, const char *high, double value)
{
    // Both bounds are inclusive and each is optional. With a low field of 80 and an empty high
    // field, 80 passes and 79.5 does not. The bound is compared only after a successful read, so a
    // leftover value from the low side cannot act as the high one.
    double bound = 0;
    if (rangeValue(request, low, &bound) && value < bound)
        return false;
    if (rangeValue(request, high, &bound) && value > bound)
        return false;
    return true;
}

QString dateOf(const QString &time)
{
    // Keeps the ten characters of the day and turns "yyyy/MM/dd" into "yyyy-MM-dd", the form in
    // which matches compares days.
    return time.left(10).replace(QLatin1Char('/'), QLatin1Char('-'));
}

// Whether the listing passes the search fields of the list request.
bool matches(const Listing &listing, const Request &request)
{
    // The tests are joined by "and": the first one that fails rejects the listing, and an empty
    // field sets no condition.
    const QJsonObject &d = listing.data;
    const QString districts = request.field(QStringLiteral("districts"));
    if (!districts.isEmpty()) {
        // A comma-separated list of district ids, of which one must fit. They are compared as
        // whole text items, so a short id does not match inside a longer one.
        const QStringList ids = districts.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (!ids.contains(QString::number(jsonfields::number(d.value("districtid")))))
            return false;
    }
    const QString houseId = request.field(QStringLiteral("houseid")).trimmed();
    if (!houseId.isEmpty() && houseId != QString::number(listing.id))
        return false;
    if (!inRange(request, "mjone", "mjtwo", number(d.value("builtuparea"))))
        return false;
    // The price fields narrow sales only; for rents they are ignored. The unit price below is
    // limited to sales too, because a rent has none to compare.
    if (listing.kind == 0 && !inRange(request, "priceone", "pricetwo", number(d.value("price"))))
        return false;
    if (!inRange(request, "floorOne", "floorTwo", jsonfields::decimal(d.value("floors"))))
        return false;
    if (listing.kind == 0 && !inRange(request, "upriceone", "upricetwo", number(d.value("unitprice"))))
        return false;
    // Building and room number must match whole, or a search for "1" would also find building 12.
    // The other fields match a part, so "3室" finds "3室2厅1卫". Blanks around the wanted text are
    // ignored.
    auto textField = [&](const char *field, const char *key, bool whole) {
        const QString wanted = request.field(QLatin1String(field)).trimmed();
        if (wanted.isEmpty())
            return true;
        const QString value = jsonfields::text(d.value(QLatin1String(key)));
        return whole ? value == wanted : value.contains(wanted);
    };
    if (!textField("dongno", "buildingNo", true) || !textField("fangno", "roomNo", true)
        || !textField("renovation", "renovation", false) || !textField("housename", "name", false)
        || !textField("hutype", "hutype", false))
        return false;
    const QString haveImage = request.field(QStringLiteral("haveimg"));
    if (!haveImage.isEmpty()) {
        // Only entries with text count as pictures. "1" keeps the listings that have one, while
        // another non-empty value keeps those that have none.
        bool any = false;
        for (const QJsonValue &picture : jsonfields::list(d.value("picture")))
            any = any || !picture.toString().isEmpty();
        if (any != (haveImage == QLatin1String("1")))
            return false;
    }
    // Both ends are inclusive, since only the day is compared and a listing's hour plays no part.
    // Text comparison is enough for year-month-day with leading zeros, and the replace lets the
    // request use either separator.
    const QString from = request.field(QStringLiteral("addtimeone")).trimmed();
    const QString to = request.field(QStringLiteral("addtimetwo")).trimmed();
    const QString date = dateOf(listing.time);
    if (!from.isEmpty() && date < QString(from).replace(QLatin1Char('/'), QLatin1Char('-')))
        return false;
    if (!to.isEmpty() && date > QString(to).replace(QLatin1Char('/'), QLatin1Char('-')))
        return false;
    return true;
}

// The picture addresses of a listing with the stand-in's own root.
QJsonArray picturesOf(const Listing &listing, const Request &request)
{
    // Gives one entry for each stored entry, in order and blanks included; a caller that wants a
    // usable picture has to look for one itself.
    QJsonArray out;
    for (const QJsonValue &picture : jsonfields::list(listing.data.value("picture")))
        out.append(withRequestRoot(picture.toString(), request));
    return out;
}

QJsonObject listRow(const Listing &listing, int me, const QSet<int> &read, const Request &request)
{
    const QJsonObject &d = listing.data;
    QJsonArray tags;
    for (const QString &tag : jsonfields::text(d.value("tags")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        tags.append(tag);
    QString picture;
    // The first entry with text becomes the cover of the row. If there is none, the picture stays
    // an empty string.
    for (const QJsonValue &value : picturesOf(listing, request)) {
        if (!value.toString().isEmpty()) {
            picture = value.toString();
            break;
        }
    }
    const QString unit = jsonfields::text(d.value("unitNo"));
    QString room;
    // A listing without building and room is titled by its estate alone.
    if (!jsonfields::text(d.value("buildingNo")).isEmpty() || !jsonfields::text(d.value("roomNo")).isEmpty()) {
        // The forms send 0 for no unit, older listings hold -1.
        const bool noUnit = unit == QLatin1String("-1") || unit == QLatin1String("0");
        // Building 3, unit 2, room 501 gives "3-2-501"; without a unit it becomes "3#501". The
        // estate name is put in front when the title is built below.
        room = jsonfields::text(d.value("buildingNo")) + (noUnit ? QStringLiteral("#") : QStringLiteral("-%1-").arg(unit))
               + jsonfields::text(d.value("roomNo"));
    }
    // Identity, author, company and time come from the table's columns, the rest from the JSON.
    // The staffId > 0 test in "own" keeps listings of other agencies, stored with 0, from matching
    // a user whose id reads as 0.
    return QJsonObject{{"id", listing.id},
                       {"title", jsonfields::text(d.value("name")) + room},
                       {"district", jsonfields::text(d.value("districtname"))},
                       {"roomstyle", jsonfields::text(d.value("hutype"))},
                       {"renovation", jsonfields::text(d.value("renovation"))},
                       {"mianji", jsonfields::text(d.value("builtuparea"))},
                       {"price", jsonfields::text(d.value("price"))},
                       {"tags", tags},
                       {"fenyong", jsonfields::text(d.value("fenyong"))},
                       {"author", listing.author},
                       {"company", listing.companyName},
                       {"time", demotime::serverForm(listing.time)},
                       {"picture", picture},
                       {"propertys", jsonfields::number(d.value("propertys"))},
                       {"isread", read.contains(listing.id) ? 1 : 0},
                       {"own", listing.staffId > 0 && listing.staffId == me}};
}

// A listing as the client sent it, over the stored one (an edit keeps what
// it does not send). Numbers stay the text that was typed.
QString storeFields(DemoConnection &connection, const Request &request, int kind, QJsonObject *data)
{
    // Merges the request into data and then checks the merged result. The answer is an empty
    // string on success, otherwise the message to refuse with. By the time a check fails, data may
    // already be changed, so the caller must pass a copy and drop it on refusal.
    auto text = [&](const char *field) { return request.field(QLatin1String(field)); };
    const QString name = text("name").trimmed();
    if (fieldrules::isBlank(name))
        return QStringLiteral("请选择小区！");
    // Has to be taken before the loop below, which fills data and so makes a new listing look like
    // a stored one.
    const bool fresh = data->isEmpty();
    const QStringList plain{"name", "buildingNo", "roomNo", "address", "hutype", "renovation", "property",
                            "remark", "garage", "tags", "toward", "keys", "seetime", "traffic", "propertyquan",
                            "fenyong", "unitNo", "payway", "rentway", "ruzhutime", "peitao"};
    // A null field was not sent and keeps what is stored, while an empty one was sent and clears
    // it. On a new listing data stops being empty once "name", first in the list, is in. Later
    // keys that were not sent are then left out, and the checks below read them as empty text.
    for (const QString &key : plain) {
        if (request.field(key).isNull() && !data->isEmpty())
            continue;
        data->insert(key, request.field(key));
    }
    // An edit that leaves a field out keeps the stored value, numbers too.
    auto sent = [&](const char *field) { return fresh || !request.field(QLatin1String(field)).isNull(); };
    // Either spelling is accepted, "houseType" winning when both are sent, and the value is stored
    // under "housetype" alone.
    if (sent("houseType") || sent("housetype"))
        data->insert("housetype", text("houseType").isNull() ? text("housetype") : text("houseType"));
    // Text that is no integer becomes 0. For "floors" that means the check further down refuses it
    // as missing.
    for (const char *key : {"floors", "allfloors", "havegarage", "havekeys", "propertys"}) {
        if (sent(key))
            data->insert(QLatin1String(key), text(key).toInt());
    }
    for (const char *key : {"price", "builtuparea"}) {
        if (!sent(key))
            continue;
        const QString value = text(key).trimmed();
        double figure = 0;
        if (!value.isEmpty() && (!numbertext::read(value, &figure) || figure < 0))
            return QStringLiteral("数值格式不正确");
        // The typed text is stored, not the parsed figure, so "50.50" keeps its last digit. An
        // empty value becomes "0", which passes here but is refused by the checks for price and
        // area below, with the message that fits.
        data->insert(QLatin1String(key), value.isEmpty() ? QStringLiteral("0") : value);
    }
    // The publishing forms' checks, in their order: a listing sent by hand
    // is held to what the forms let through.
    auto stored = [&](const char *key) { return data->value(QLatin1String(key)).toString(); };
    // Code 2 is the owner entry of propertyNames. These checks read the merged data, not the
    // request, so an edit that sends only a price is still judged with the building, room and
    // address already stored.
    const bool owner = data->value("propertys").toInt() == 2;
    if (owner && stored("buildingNo").isEmpty())
        return QStringLiteral("房主房源必须填写楼栋号");
    if (owner && stored("roomNo").isEmpty())
        return QStringLiteral("房主房源必须填写房号");
    if (stored("address").isEmpty())
        return QStringLiteral("请填写地址");
    if (owner && stored("hutype").isEmpty())
        return QStringLiteral("请填写户型");
    // 0 stands for a floor that is missing or no integer. A floor below ground is negative and
    // passes this test and the next.
    const int floor = data->value("floors").toInt();
    if (floor == 0)
        return QStringLiteral("请填写所在楼层");
    if (floor > data->value("allfloors").toInt())
        return QStringLiteral("所在楼层不能大于总楼层");
    if (number(data->value("price")) <= 0)
        return QStringLiteral("请填写价格");
    if (number(data->value("builtuparea")) <= 0)
        return QStringLiteral("请填写面积");
    if (kind == 0) {
        // Worked out again on each sale that is saved, because the edit may have changed price or
        // area alone. A price of 200 and an area of 80 give 200 * 10000 / 80 = 25000. A unit price
        // in the request is not read.
        const double area = number(data->value("builtuparea"));
        data->insert("unitprice", area > 0 ? QString::number(qRound64(number(data->value("price")) * 10000 / area))
                                           : QStringLiteral("0"));
    }
    // value() gives an empty name for a code outside the list, where at() would assert.
    data->insert("propertysname", propertyNames().value(data->value("propertys").toInt()));
    const QJsonArray contacts = QJsonDocument::fromJson(text("contacts").toUtf8()).array();
    // The form's rule for the numbers other agencies call.
    for (const QJsonValue &contact : contacts) {
        // One contact with a blank name or a number that fails the telephone rule refuses the
        // whole listing; the others are not saved without it.
        if (fieldrules::isBlank(jsonfields::text(jsonfields::record(contact).value(QStringLiteral("name"))))
            || !fieldrules::isTelephoneNumber(jsonfields::text(jsonfields::record(contact).value(QStringLiteral("phone")))))
            return QStringLiteral("请填写完整且正确的联系人信息");
    }
    data->insert("contacts", contacts);
    // One title for each photo address: a title split on its "," would put
    // every later title on the wrong photo.
    if (request.hasField(QStringLiteral("ptitle"))
        && joinedlist::itemCount(text("ptitle")) != joinedlist::itemCount(text("purl")))
        return QStringLiteral("图片标题与图片数量不一致");
    // Empty items between commas are dropped here, after the count comparison above has seen the
    // full text. Each address goes through storedAddress before it is kept, while picturesOf
    // applies withRequestRoot on the way out.
    QJsonArray pictures;
    for (const QString &url : text("purl").split(QLatin1Char(','), Qt::SkipEmptyParts))
        pictures.append(storedAddress(url, request));
    data->insert("picture", pictures);
    // District and area come as ids of the company's dictionary (the one
    // app/getdistric answers); an estate of the archive brings its district,
    // and its area where the form sent none.
    QSqlQuery query(connection.database());
    // Ids as every route reads them: one past an int names no record here,
    // never another that its low bits name.
    const int community = positiveIntId(request, QStringLiteral("mycommunityid"));
    int districtId = positiveIntId(request, QStringLiteral("district"));
    int areaId = positiveIntId(request, QStringLiteral("area"));
    // For an estate found in the archive, its district replaces the one sent, while its area only
    // fills a gap. This has to come before the two name lookups, which work with the final ids.
    if (community > 0 && runQuery(query, QStringLiteral("select district, areaid from community where id = ?"), {community})
        && query.next()) {
        districtId = query.value(0).toInt();
        if (areaId <= 0)
            areaId = query.value(1).toInt();
    }
    // Id and names are written together and only when the id is found, so an unknown district id
    // does not leave an id without its name.
    if (runQuery(query, QStringLiteral("select name from district where id = ?"), {districtId}) && query.next()) {
        data->insert("districtid", districtId);
        data->insert("districtname", query.value(0).toString());
        data->insert("district", query.value(0).toString());
    }
    // The area is looked up together with its district, so an area id that belongs to another
    // district is ignored.
    if (runQuery(query, QStringLiteral("select name from area where id = ? and districtid = ?"), {areaId, districtId})
        && query.next()) {
        data->insert("areaid", areaId);
        data->insert("areaname", query.value(0).toString());
        data->insert("area", query.value(0).toString());
    }
    // communityid 0 on an edit means "estate unchanged".
    if (community > 0 || data->value("mycommunityid").toInt() <= 0
        || positiveIntId(request, QStringLiteral("communityid")) != 0)
        data->insert("mycommunityid", community);
    return QString();
}

// Whether an edit leaves a stored listing as it was. The figures the
// server derives (the unit price, the kind's name) follow what was sent,
// an empty picture entry is dropped by every form, and a key the listing
// never had reads as the form's empty value.
bool sameListing(const QJsonObject &stored, const QJsonObject &edited)
{
    // Compares pictures without their blank entries: a stored address, blank, address equals the
    // two addresses an unchanged edit sends back.
    auto pictures = [](const QJsonValue &value) {
        QJsonArray kept;
        for (const QJsonValue &picture : jsonfields::list(value))
            if (!jsonfields::text(picture).isEmpty())
                kept.append(picture);
        return kept;
    };
    // Undefined, null, 0, "" and "0" count as the same nothing. A sale stored without "payway" is
    // therefore unchanged when the form sends that field empty.
    auto blank = [](const QJsonValue &value) {
        return value.isUndefined() || value.isNull() || value == QJsonValue(0) || value == QJsonValue(QString())
               || value == QJsonValue(QStringLiteral("0"));
    };
    // Keys of both sides are needed: going through the stored ones alone would miss a field that
    // the edit adds.
    QStringList keys = stored.keys() + edited.keys();
    keys.removeDuplicates();
    for (const QString &key : keys) {
        if (key == QLatin1String("unitprice") || key == QLatin1String("propertysname"))
            continue;
        const QJsonValue before = stored.value(key);
        const QJsonValue after = edited.value(key);
        if (key == QLatin1String("picture")) {
            if (pictures(before) != pictures(after))
                return false;
        } else if (before != after && !(blank(before) && blank(after))) {
            return false;
        }
    }
    return true;
}

} // namespace
} // namespace housecircle

bool DemoCompany::Private::prepareHouseCircle(DemoConnection &connection, QString *error)
{
    using namespace housecircle;
    // The tables must exist before the rows go in, and the && chain stops at the first failure,
    // whose result is returned. Creating the tables can be repeated, but the inserts of
    // writeDemoCircle have no such guard: running this block again would add another hundred
    // listings.
    return writeOnce(connection, kCircleMeta, error, [&] {
        QSqlQuery query(connection.database());
        // The autoincrement keeps a deleted listing's id from being given out again, so rows
        // elsewhere that still hold it cannot attach to a new listing. The composite keys of the
        // other two tables are what "insert or ignore" relies on to keep one row per member and
        // listing.
        return runQuery(query, QStringLiteral("create table if not exists hcircle(id integer primary key autoincrement, "
                                              "kind int, companyid int, companyname varchar, staffid int, "
                                              "author varchar, time varchar, data varchar)"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists hccollect(staffid int, hcid int, "
                                                 "primary key(staffid, hcid))"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists hcread(staffid int, hcid int, "
                                                 "primary key(staffid, hcid))"), {}, error)
               && writeDemoCircle(connection, companyId, companyName, error);
    });
}

void DemoCompany::Private::installHouseCircle(StandinServer &server)
{
    using namespace housecircle;
    // The collection handler below is kept by the server after this call returns, so it captures
    // this pointer by value. The object has to live as long as the handler can be called.
    Private *p = this;

    memberRoute(server, "app/housegrouppostst", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const int me = user.value(QStringLiteral("id")).toInt();
        // 1 asks for rents; a missing or other value gives sales.
        const int kind = r.field(QStringLiteral("type")).toInt() == 1 ? 1 : 0;
        const bool own = r.field(QStringLiteral("mtype")).toInt() == 1;
        const bool collected = r.field(QStringLiteral("searchcontent")) == QLatin1String("collection");
        const ListPage page = listPageOf(r, 20, 100);
        // Both sets are read once before the loop, which saves two queries for each listing.
        const QSet<int> collection = idsOf(c, "hccollect", me);
        const QSet<int> read = idsOf(c, "hcread", me);
        QSqlQuery query(c.database());
        // The id settles the order of listings saved in the same second, so pages do not overlap
        // or skip rows between requests.
        if (!runQuery(query, kSelect + QStringLiteral("where kind = ? order by time desc, id desc"), {kind}))
            return failed(QStringLiteral("读取失败"));
        QJsonArray rows;
        int total = 0;
        // The search fields live inside the JSON column, so filtering happens here and not in the
        // statement. Every row of the kind is visited even after the page is full, because the
        // reply also needs the total.
        while (query.next()) {
            Listing listing;
            readListing(query, &listing);
            if (own && listing.staffId != me)
                continue;
            if (collected && !collection.contains(listing.id))
                continue;
            if (!matches(listing, r))
                continue;
            // Before the increment, total is the zero-based position among the matches: the third
            // match is tested with 2. Moving the increment up would shift every page by one.
            if (page.holds(total))
                rows.append(listRow(listing, me, read, r));
            ++total;
        }
        return done(QJsonObject{{"total", total}, {"data", rows}});
    });

    memberRoute(server, "app/housegroupdetail", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const int me = user.value(QStringLiteral("id")).toInt();
        Listing listing;
        if (!listingById(c, positiveIntId(r, QStringLiteral("id")), &listing))
            return refused(QStringLiteral("房源不存在或已删除"));
        QSqlQuery query(c.database());
        // Opening a listing is what marks it as read for the list. The result is not checked, so a
        // failed write does not keep the member from seeing the details.
        runQuery(query, QStringLiteral("insert or ignore into hcread values(?, ?)"), {me, listing.id});
        // A copy of the stored JSON, in which the entries below add or replace keys for this
        // reply. Author and time come from the columns, which overrule a key of the same name in
        // the JSON.
        QJsonObject data = listing.data;
        data.insert("id", listing.id);
        data.insert("own", listing.staffId > 0 && listing.staffId == me);
        data.insert("islike", idsOf(c, "hccollect", me).contains(listing.id));
        data.insert("author", listing.author);
        data.insert("time", demotime::serverForm(listing.time));
        data.insert("picture", picturesOf(listing, r));
        return done(data);
    });

    // Shared by the add and edit routes. It finds and checks the stored listing for an edit,
    // merges and checks the request through storeFields, and then writes one row or, for an
    // unchanged edit, none.
    auto publish = [](DemoConnection &c, const QVariantMap &user, const Request &r, bool edit) {
        const int me = user.value(QStringLiteral("id")).toInt();
        Listing listing;
        // "types" 1 marks a rent listing.
        int kind = r.field(QStringLiteral("types")).toInt() == 1 ? 1 : 0;
        if (edit) {
            if (!listingById(c, positiveIntId(r, QStringLiteral("id")), &listing))
                return refused(QStringLiteral("房源不存在或已删除"));
            // Checked before anything is merged. The stored author decides, not a field of the
            // request.
            if (listing.staffId != me)
                return refused(QStringLiteral("只能修改自己发布的房源"));
            // The stored kind replaces the one sent, so an edit cannot turn a sale into a rent,
            // and the sale-only steps of storeFields follow the stored row.
            kind = listing.kind;
        }
        // A copy, so that listing.data still holds the state before the edit when sameListing
        // compares the two. For a new listing it is empty.
        QJsonObject data = listing.data;
        const QString problem = storeFields(c, r, kind, &data);
        if (!problem.isEmpty())
            return refused(problem);
        // Set before the comparison below, so a member whose name has changed since publishing
        // counts as a change and the row is written.
        data.insert("author", user.value(QStringLiteral("name")).toString());
        QSqlQuery query(c.database());
        bool ok;
        if (edit && sameListing(listing.data, data)) {
            // An edit that changes nothing leaves the listing where it stands
            // in the circle, which orders by this time.
            ok = true;
        } else if (edit) {
            // The new time moves an edited listing to the top of its list. Kind, company and staff
            // id stay as they were.
            ok = runQuery(query, QStringLiteral("update hcircle set data = ?, time = ? where id = ?"),
                          {compact(data), nowText(), listing.id});
        } else {
            // Company, staff id and author are taken from the logged-in user and not from the
            // request, since the staff id decides later who may edit or delete the row.
            ok = runQuery(query, QStringLiteral("insert into hcircle(kind, companyid, companyname, staffid, author, "
                                                "time, data) values(?, ?, ?, ?, ?, ?, ?)"),
                          {kind, user.value(QStringLiteral("companyid")), user.value(QStringLiteral("companyname")),
                           me, user.value(QStringLiteral("name")), nowText(), compact(data)});
        }
        return ok ? done() : failed(QStringLiteral("保存失败"));
    };
    memberRoute(server, "app/housegroupadd", [publish](DemoConnection &c, const QVariantMap &user, const Request &r) {
        return publish(c, user, r, false);
    });
    memberRoute(server, "app/housegroupedit", [publish](DemoConnection &c, const QVariantMap &user, const Request &r) {
        return publish(c, user, r, true);
    });

    memberRoute(server, "app/housegroupdel", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        Listing listing;
        if (!listingById(c, positiveIntId(r, QStringLiteral("id")), &listing))
            return refused(QStringLiteral("房源不存在或已删除"));
        if (listing.staffId != user.value(QStringLiteral("id")).toInt())
            return refused(QStringLiteral("只能删除自己发布的房源"));
        QSqlQuery query(c.database());
        // Removes the listing from the collections of all members, not just the author's. If the
        // first statement fails, the second is not run and the collections stay.
        const bool ok = runQuery(query, QStringLiteral("delete from hcircle where id = ?"), {listing.id})
                        && runQuery(query, QStringLiteral("delete from hccollect where hcid = ?"), {listing.id});
        return ok ? done() : failed(QStringLiteral("删除失败"));
    });

    // Collecting a circle listing (types 13 and 14) toggles it here; the
    // house book's listings go on to the house book's handler.
    const Handler bookCollection = server.handler(QStringLiteral("app/collection"));
    // Replaces the handler fetched just above, which is captured so that other types still reach
    // it. The house book's handler must therefore be registered before this function runs;
    // otherwise other types are refused.
    server.setHandler(QStringLiteral("app/collection"), [p, bookCollection](const Request &r) {
        const int type = r.field(QStringLiteral("type")).toInt();
        if (type != kSaleFollowType && type != kRentFollowType) {
            if (bookCollection)
                return bookCollection(r);
            return refused(QStringLiteral("参数错误"));
        }
        return p->asCompanyMember(r, [&](DemoConnection &c, const QVariantMap &user) {
            Listing listing;
            // The type has to fit the stored kind: asking for a sale listing with type 14 is
            // answered as if it did not exist.
            if (!listingById(c, positiveIntId(r, QStringLiteral("id")), &listing)
                || listing.kind != (type == kSaleFollowType ? 0 : 1))
                return refused(QStringLiteral("房源不存在或已删除"));
            const int me = user.value(QStringLiteral("id")).toInt();
            QSqlQuery query(c.database());
            // The present state decides the direction, so sending the same request twice restores
            // the first state. Both statements take staff id and listing id in that order, which
            // lets them share one list of values.
            const bool had = idsOf(c, "hccollect", me).contains(listing.id);
            const bool ok = runQuery(query, had ? QStringLiteral("delete from hccollect where staffid = ? and hcid = ?")
                                                : QStringLiteral("insert or ignore into hccollect values(?, ?)"),
                                     {me, listing.id});
            return ok ? done() : failed(QStringLiteral("保存失败"));
        });
    });
}

} // namespace standin
