// The estate archive's paths: the base catalogue (the company's estates and
// some hundreds more) with its pages, details and imports, the merge of an
// estate into another (its listings move), the building edit of the map,
// the chooser's search with its history and the listing counts. Every
// change goes into the estate and listing rows with a new change time, a
// deletion into the deleted table, so the next incremental synchronisation
// brings it to the client. Adds and imports need right 18, building edits
// right 19, unless the account is a manager.

#include "standin/base/DemoCompanyPrivate.h"
#include "core/NumberText.h"
#include "core/JsonFields.h"

#include "standin/base/DemoGenerator.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <cmath>

namespace standin {

using namespace detail;

namespace {

// Marks the archive as prepared. prepareEstates looks for this mark first and sets it in the same
// transaction as the rows it builds, so a run that fails leaves no mark and the next one starts
// afresh.
const char kEstatesMeta[] = "estatearchive";
// Catalogue ids count up from here. They must not meet an id of the company's own estates:
// kCatalogue hides a base row whose id is in community, and importEstates skips it as already
// imported.
constexpr int kCatalogueFirstId = 900001;
constexpr int kEditBuildingsRight = 19;
constexpr int kDeleteEstatesRight = 54;
// Counted in QString characters. The two searches cut a longer key to this length, while
// modifyBuildings refuses an estate name that exceeds it.
constexpr int kMaxKey = 200;

// What a merge of an estate into another does to the estate's listings that
// do not simply move: those the target already holds (same kind, building,
// unit and room), those in a building the target lacks and those in a unit
// its building lacks all wait for their publisher again; the latter two
// lose what the target has no place for, which the publisher chooses anew:
// a building the target lacks takes its unit and room with it, a unit the
// building lacks only itself. The duplicate check counts the same listings
// the merge changes.
struct MergePlan
{
    // The three lists hold house ids and do not overlap, because planMerge puts a listing into the
    // first list that fits. deleteEstate relies on this to give each listing one treatment.
    QList<int> duplicates;
    QList<int> lackingBuilding;
    QList<int> lackingUnit;
    // The two counters cover all three lists together: types 0 counts as sale, any other value as
    // rent. Listings that simply move are not counted.
    int sale = 0;
    int rent = 0;
};

// Reads only and changes no row. It appends to the plan, so the caller passes a fresh one, and it
// must run before the listings move, as it finds them by their old estate id. On false, error
// holds the database's message.
bool planMerge(DemoConnection &connection, int from, int into, MergePlan *plan, QString *error)
{
    QSqlQuery query(connection.database());
    // The target's buildings by number, with their number of units (0 when
    // the archive does not say).
    QHash<QString, int> units;
    // The comma operator stores the message first and then returns false. If the target has no
    // row, units stays empty and every listing with a building number that is no duplicate lands
    // in lackingBuilding; deleteEstate rules that out beforehand.
    if (!runQuery(query, QStringLiteral("select building from community where id = ?"), {into}))
        return *error = query.lastError().text(), false;
    if (query.next()) {
        // Text that is no JSON array gives an empty array, so the target then counts as having no
        // buildings. If a building name occurs twice, the later entry's number of units replaces
        // the earlier one.
        for (const QJsonValue &value : QJsonDocument::fromJson(query.value(0).toString().toUtf8()).array()) {
            const QJsonObject building = value.toObject();
            const QString name = jsonfields::text(building.value(QStringLiteral("name"))).trimmed();
            if (!name.isEmpty())
                units.insert(name, jsonfields::number(building.value(QStringLiteral("unit"))));
        }
    }
    // The first placeholder is the target and the second the estate to be merged. The duplicate
    // test compares the stored columns, not the trimmed ones, and a NULL in any of them matches
    // nothing, so such a listing is no duplicate.
    if (!runQuery(query,
                  QStringLiteral("select a.id, a.types, trim(ifnull(a.buildingNo, '')), trim(ifnull(a.unitNo, '')), "
                                 "exists(select 1 from house b where b.mycommunityid = ? and b.types = a.types and "
                                 "b.buildingNo = a.buildingNo and b.unitNo = a.unitNo and b.roomNo = a.roomNo) "
                                 "from house a where a.mycommunityid = ?"),
                  {into, from}))
        return *error = query.lastError().text(), false;
    while (query.next()) {
        const int id = query.value(0).toInt();
        const QString building = query.value(2).toString();
        // Stays false for a unit such as "A", which cannot be compared with a number of units. In
        // a building with 2 units, unit 2 passes, unit 3 goes to lackingUnit and unit "A" passes.
        bool numbered = false;
        const int unit = query.value(3).toString().toInt(&numbered);
        // The order of the tests matters: a duplicate counts as such before its building is looked
        // at, and the unit is tested only for a building the target has. A listing without a
        // building number can be a duplicate but lacks nothing.
        QList<int> *pending = nullptr;
        if (query.value(4).toInt() == 1)
            pending = &plan->duplicates;
        else if (!building.isEmpty() && !units.contains(building))
            pending = &plan->lackingBuilding;
        else if (!building.isEmpty() && numbered && units.value(building) > 0 && unit > units.value(building))
            pending = &plan->lackingUnit;
        // No list fits, so the listing just moves to the target and keeps its status.
        if (!pending)
            continue;
        pending->append(id);
        ++(query.value(1).toInt() == 0 ? plan->sale : plan->rent);
    }
    return true;
}

// Joins ids for an "in (...)" clause. An empty list gives "0", so the update still runs as a
// normal statement and matches no listing, given that ids are positive. The text holds nothing but
// integers, which is why it can go into the SQL without placeholders.
QString idList(const QList<int> &ids)
{
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return texts.isEmpty() ? QStringLiteral("0") : texts.join(QLatin1Char(','));
}

// Each prefix is combined with each suffix, 20 by 20, which gives at most 400 names.
const char *const kCataloguePrefixes[] = {"锦绣", "翠湖", "金域", "华府", "滨江", "融创", "碧桂", "紫荆", "龙湖", "星河",
                                          "云栖", "枫林", "橡树", "海棠", "兰亭", "御景", "天悦", "玺园", "铂悦", "观澜"};
// Runs parallel to kCataloguePrefixes and is indexed with that table's size. A prefix added
// without its entry here would read past the end, and a changed order would give estates the wrong
// search text.
const char *const kCataloguePinyin[] = {"jinxiu", "cuihu",  "jinyu", "huafu",  "binjiang", "rongchuang", "bigui",
                                        "zijing", "longhu", "xinghe", "yunqi", "fenglin",  "xiangshu",   "haitang",
                                        "lanting", "yujing", "tianyue", "xiyuan", "boyue",  "guanlan"};
const char *const kCatalogueSuffixes[] = {"雅苑", "名邸", "新城", "公馆", "花园", "家园", "嘉园", "华庭", "世家", "湾",
                                          "府",   "里",   "公寓", "小镇", "国际", "广场", "壹号", "天地", "尚城", "御府"};

// Reads a comma list sent by the client, keeping the order and dropping whatever is no positive
// number or came before: "12, 7,x,12,-3" gives 12 and 7.
QList<int> idList(const QString &text)
{
    QList<int> ids;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok && id > 0 && !ids.contains(id))
            ids << id;
    }
    return ids;
}

// The columns of a catalogue or company row as the pages read them.
const char kEstateFields[] =
    "id, companyid, name, district, districtname, areaid, areaname, othrename, address, pinyin, lng, lat, years, "
    "green, primaryschool, middleschool, buildingtype, propertyfee, propertycompany, buildingcompany, buildingcount, "
    "housecount, picture, price, building, complete, remark";

// Company estates and the catalogue rows not imported yet, as one table.
const char kCatalogue[] =
    "(select %1 from community union all select %1 from basecommunity "
    "where id not in (select id from community))";

// Builds the JSON row from the query's current record, so next() must have succeeded. The column
// name alone decides the type, which makes the aliases in a select part of the reply's format: a
// renamed myid or housecount would turn from a number into text. NULL becomes 0 in the integer
// columns and empty text in the text ones.
QJsonObject estateObject(const QSqlQuery &query)
{
    QJsonObject object;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) {
        const QString key = record.fieldName(i);
        const QVariant value = query.value(i);
        if (key == QLatin1String("id") || key == QLatin1String("companyid") || key == QLatin1String("district")
            || key == QLatin1String("areaid") || key == QLatin1String("myid") || key == QLatin1String("housecount"))
            object.insert(key, value.toInt());
        else if (key == QLatin1String("price"))
            object.insert(key, numbertext::valueOr(value));
        else
            object.insert(key, value.isNull() ? QString() : value.toString());
    }
    return object;
}

} // namespace

// Builds the base catalogue and the search history once per database. Tables, rows and the mark
// share one transaction, so a failure rolls all of it back and a later call can try again.
bool DemoCompany::Private::prepareEstates(DemoConnection &connection, QString *error)
{
    QSqlQuery query(connection.database());
    if (metaSet(connection, kEstatesMeta))
        return true;
    QSqlDatabase db = connection.database();
    beginWork(db);
    // "where 0" copies the column names of community and no rows. kCatalogue needs this likeness,
    // as it selects the same fields from both tables.
    bool ok = runQuery(query, QStringLiteral("create table if not exists basecommunity as select * from community where 0"),
                       {}, error)
              && runQuery(query, QStringLiteral("create table if not exists estatehistory(staffid int, estateid int, "
                                                "at int, primary key(staffid, estateid))"),
                          {}, error);
    // Templates: the company's estates lend their districts, areas and
    // positions to the catalogue's own.
    QList<QVariantMap> templates;
    if (ok && runQuery(query, QStringLiteral("select district, districtname, areaid, areaname, lng, lat, price, "
                                             "primaryschool, middleschool from community order by id"),
                       {}, error)) {
        while (query.next()) {
            QVariantMap t;
            for (int i = 0; i < 9; ++i)
                t.insert(query.record().fieldName(i), query.value(i));
            templates << t;
        }
    }
    // Names the company already uses. A generated name found here is skipped, so the catalogue
    // does not offer a second estate with the name of an own one.
    QSet<QString> names;
    if (ok && runQuery(query, QStringLiteral("select name from community"), {}, error)) {
        while (query.next())
            names.insert(query.value(0).toString());
    }
    int made = 0;
    const int prefixes = int(sizeof kCataloguePrefixes / sizeof *kCataloguePrefixes);
    const int suffixes = int(sizeof kCatalogueSuffixes / sizeof *kCatalogueSuffixes);
    // Without any company estate there is no template to take a district or position from, and the
    // catalogue stays empty.
    for (int i = 0; ok && !templates.isEmpty() && i < prefixes * suffixes; ++i) {
        // The prefix changes with every step and the suffix after a full round of 20. For i = 47
        // that is prefix 7 and suffix 2, 紫荆新城, whose pinyin column becomes "zijing2".
        const QString name = QString::fromUtf8(kCataloguePrefixes[i % prefixes]) + QString::fromUtf8(kCatalogueSuffixes[i / prefixes]);
        if (names.contains(name))
            continue;
        // Steps of 7 give neighbouring names different templates: with 10 templates, i = 0, 1, 2,
        // 3 take numbers 0, 7, 4 and 1.
        const QVariantMap &t = templates.at((i * 7) % templates.size());
        // The counter moves on only after the name check, so a skipped name leaves no gap in the
        // ids.
        const int id = kCatalogueFirstId + made++;
        // Shifts the estate by up to 0.0066 degrees in longitude and 0.0055 in latitude. The
        // cycles of 13 and 11 have no common factor, so the same pair of shifts returns only after
        // 143 steps and estates of one template are spread around it.
        const double lng = jsonfields::decimal(t.value(QStringLiteral("lng"))) + ((i % 13) - 6) * 0.0011;
        const double lat = jsonfields::decimal(t.value(QStringLiteral("lat"))) + ((i % 11) - 5) * 0.0011;
        QJsonArray buildings;
        // Between 3 and 12 buildings, written both as the list itself and as buildingcount;
        // housecount is 60 for each of them.
        const int count = 3 + i % 10;
        for (int b = 1; b <= count; ++b) {
            // planMerge later reads "name" and "unit" from this list. The id is the estate's id
            // times 100 plus the number, so building 3 of estate 900001 is 90000103; with at most
            // 12 buildings the ids stay below the range where modifyBuildings starts numbering, id
            // * 100 + 91.
            buildings.append(QJsonObject{{"id", id * 100 + b},
                                         {"name", QString::number(b)},
                                         {"unit", 1 + b % 3},
                                         {"lng", QString::number(lng + (b % 4 - 2) * 0.0004, 'f', 6)},
                                         {"lat", QString::number(lat + (b / 4 - 1) * 0.0004, 'f', 6)}});
        }
        // Takes 80 to 120 percent of the template's price in steps of 5 and rounds to whole
        // hundreds: 12345 with i = 0 gives 9876 and then 9900.
        const double price = std::round(jsonfields::decimal(t.value(QStringLiteral("price"))) * (0.8 + (i % 9) * 0.05) / 100) * 100;
        // The company id 0 keeps these rows apart from own estates until importEstates writes the
        // real one. The first failing insert clears ok, which ends the loop and leads to the
        // rollback below.
        ok = runQuery(query,
                      QStringLiteral("insert into basecommunity(id, companyid, name, district, districtname, areaid, "
                                     "areaname, othrename, address, pinyin, lng, lat, years, green, primaryschool, "
                                     "middleschool, buildingtype, propertyfee, propertycompany, buildingcompany, "
                                     "buildingcount, housecount, picture, price, createtime, lasttime, building, "
                                     "complete, remark) values(?,0,?,?,?,?,?,'',?,?,?,?,?,?,?,?,?,?,?,?,?,?,'',?,"
                                     "'2015/01/01 00:00:00','2015/01/01 00:00:00',?,?,'')"),
                      {id, name, t.value("district"), t.value("districtname"), t.value("areaid"), t.value("areaname"),
                       QStringLiteral("%1路%2号").arg(QString::fromUtf8(kCatalogueSuffixes[(i + 3) % suffixes])).arg(10 + i),
                       QString::fromLatin1(kCataloguePinyin[i % prefixes]) + QString::number(i / prefixes),
                       QString::number(lng, 'f', 6), QString::number(lat, 'f', 6), QString::number(1995 + i % 28),
                       QStringLiteral("%1%").arg(25 + i % 20), t.value("primaryschool"), t.value("middleschool"),
                       i % 3 ? QStringLiteral("板楼") : QStringLiteral("塔楼"), QString::number(1.0 + (i % 5) * 0.3, 'f', 1),
                       QStringLiteral("%1物业").arg(QString::fromUtf8(kCataloguePrefixes[(i + 5) % prefixes])),
                       QStringLiteral("%1置业").arg(QString::fromUtf8(kCataloguePrefixes[(i + 2) % prefixes])),
                       QString::number(count), QString::number(count * 60), price,
                       QString::fromUtf8(QJsonDocument(buildings).toJson(QJsonDocument::Compact)),
                       QStringLiteral("完善度%1%").arg(60 + i % 40)},
                      error);
    }
    // The demo account has searched before: its history holds a few estates.
    const QVariantMap demo = staffRecord(connection, QString::fromLatin1(DemoGenerator::kDemoPhone));
    // No staff record for the demo phone is not an error; the history then just starts empty.
    if (ok && !demo.isEmpty()) {
        QList<int> recent;
        if (runQuery(query, QStringLiteral("select id from community order by id desc limit 5"), {}, error)) {
            while (query.next())
                recent << query.value(0).toInt();
        }
        // The index serves as the time of the search, so the last one inserted leads the history.
        // With the ids 50 to 46, estate 46 gets 4 and comes first, and the next search by this
        // account is noted with 5.
        for (int i = 0; ok && i < recent.size(); ++i)
            ok = runQuery(query, QStringLiteral("insert or replace into estatehistory values(?,?,?)"),
                          {demo.value(QStringLiteral("id")), recent.at(i), i}, error);
    }
    // Must come before the commit and after all rows: the mark then becomes visible together with
    // the finished catalogue or not at all.
    ok = ok && setMeta(connection, kEstatesMeta, error);
    if (!ok) {
        rollbackWork(db);
        return false;
    }
    return commitWork(db);
}

// Conditions and their values are collected in the same order, since the placeholders are bound by
// position. The count and the page share both, so the total always refers to the same filter as
// the rows.
Reply DemoCompany::Private::cataloguePage(const Request &request)
{
    const ListPage page = listPageOf(request, 5, 100);
    QStringList where;
    QVariantList values;
    // A result of 0 means there is no usable filter, and the condition is left out. The area and
    // the two price limits work the same way.
    if (const int district = positiveIntId(request, QStringLiteral("district"))) {
        where << QStringLiteral("district = ?");
        values << district;
    }
    if (const int area = positiveIntId(request, QStringLiteral("areaid"))) {
        where << QStringLiteral("areaid = ?");
        values << area;
    }
    // instr looks for the text literally and minds upper and lower case, so "%" and "_" are
    // ordinary characters here. The key is bound three times because each instr has its own
    // placeholder.
    const QString key = request.field(QStringLiteral("key")).left(kMaxKey);
    if (!key.isEmpty()) {
        where << QStringLiteral("(instr(name, ?) > 0 or instr(othrename, ?) > 0 or instr(address, ?) > 0)");
        values << key << key << key;
    }
    // Both price limits include their own value, and either can be given without the other.
    if (const int low = positiveIntId(request, QStringLiteral("priceone"))) {
        where << QStringLiteral("price >= ?");
        values << low;
    }
    if (const int high = positiveIntId(request, QStringLiteral("pricetwo"))) {
        where << QStringLiteral("price <= ?");
        values << high;
    }
    // One arg() call fills both places of %1, so the two halves of the union have the same columns
    // in the same order.
    const QString from = QString::fromLatin1(kCatalogue).arg(QLatin1String(kEstateFields));
    const QString condition = where.isEmpty() ? QString() : QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        QSqlQuery query(connection.database());
        if (!runQuery(query, QStringLiteral("select count(*) from ") + from + condition, values) || !query.next())
            return failed(query.lastError().text());
        const int total = query.value(0).toInt();
        // Size and offset go last, as their placeholders end the statement. They are added to a
        // copy, which keeps the filter's own values as the count used them.
        QVariantList pageValues = values;
        pageValues << page.size << page.offset();
        // The fixed order by id keeps the pages from overlapping. An imported estate appears once,
        // as the union leaves out its base row.
        if (!runQuery(query, QStringLiteral("select * from ") + from + condition + QStringLiteral(" order by id limit ? offset ?"),
                      pageValues))
            return failed(query.lastError().text());
        QJsonArray rows;
        while (query.next())
            rows.append(estateObject(query));
        return done(QJsonObject{{"total", total}, {"data", rows}});
    });
}

// Looks in the same union as the page, so the detail of an imported estate comes from the
// company's own row, with the company's edits, and not from the base catalogue.
Reply DemoCompany::Private::catalogueDetail(const Request &request)
{
    const int id = positiveIntId(request, QStringLiteral("id"));
    if (!id)
        return refused(QStringLiteral("参数错误"));
    return withDb([&](DemoConnection &connection) {
        if (userOf(connection, request).isEmpty())
            return notSignedIn();
        QSqlQuery query(connection.database());
        if (!runQuery(query,
                      QStringLiteral("select * from ") + QString::fromLatin1(kCatalogue).arg(QLatin1String(kEstateFields))
                          + QStringLiteral(" where id = ?"),
                      {id}))
            return failed(query.lastError().text());
        if (!query.next())
            return refused(QStringLiteral("小区不存在"));
        return done(estateObject(query));
    });
}

// Copies base rows into community under the company's id. The base row stays where it is and
// kCatalogue merely hides it, so it would show again once the id is gone from community. The batch
// is one transaction: if one insert fails, none of the estates is imported.
Reply DemoCompany::Private::importEstates(const Request &request, const QString &field)
{
    const QList<int> ids = idList(request.field(field));
    if (ids.isEmpty())
        return refused(QStringLiteral("请选择要导入的小区"));
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        // The right is checked before every route (DemoWriteRights.cpp).
        QSqlDatabase db = connection.database();
        beginWork(db);
        QSqlQuery query(db);
        int imported = 0;
        // One stamp for the whole batch, used as both creation and change time instead of the
        // fixed old dates of the base rows.
        const QString stamp = QString::fromLatin1(demotime::fixed(nextStamp()));
        for (int id : ids) {
            // The insert names no target columns, so the select list has to follow the column
            // order of community exactly; a column added to that table must be added here in the
            // same place.
            if (!runQuery(query,
                          QStringLiteral("insert into community select id, ?, name, district, districtname, areaid, areaname, "
                                         "othrename, address, pinyin, lng, lat, years, green, primaryschool, middleschool, "
                                         "buildingtype, propertyfee, propertycompany, buildingcompany, buildingcount, "
                                         "housecount, picture, price, ?, ?, building, complete, remark from basecommunity "
                                         "where id = ? and id not in (select id from community)"),
                          {companyId, stamp, stamp, id})) {
                rollbackWork(db);
                return failed(query.lastError().text());
            }
            // An id that is unknown or already imported inserts no row and is not counted. For two
            // ids of which one is already there, the reply reports 1.
            imported += query.numRowsAffected() > 0 ? 1 : 0;
        }
        // Commits even when nothing was inserted, so that the transaction is closed before the
        // refusal below is returned.
        if (!commitWork(db))
            return failed(db.lastError().text());
        if (imported == 0)
            return refused(QStringLiteral("所选小区已在您的小区档案中"));
        return done(QJsonValue(QJsonValue::Null), QStringLiteral("成功导入%1个小区").arg(imported));
    });
}

// Runs the same plan as the merge in deleteEstate but changes nothing, so the warning matches what
// the merge will do as long as the listings and the target's buildings stay the same in between.
Reply DemoCompany::Private::duplicateCounts(const Request &request)
{
    const int before = positiveIntId(request, QStringLiteral("communityid"));
    const int after = positiveIntId(request, QStringLiteral("newcommunityid"));
    if (!before || !after)
        return refused(QStringLiteral("参数错误"));
    return withDb([&](DemoConnection &connection) {
        if (userOf(connection, request).isEmpty())
            return notSignedIn();
        // Every listing the merge makes wait for its publisher, which the
        // client's warning announces.
        MergePlan plan;
        QString error;
        if (!planMerge(connection, before, after, &plan, &error))
            return failed(error);
        const int sale = plan.sale, rent = plan.rent;
        return done(QJsonObject{{"repsellcount", sale}, {"reprentcount", rent}});
    });
}

// Type "0" merges the estate into newcommunityid and then deletes it, type "1" only deletes it.
// The listings are moved and committed first, and the estate's own row goes last.
Reply DemoCompany::Private::deleteEstate(const Request &request)
{
    const int id = positiveIntId(request, QStringLiteral("id"));
    const QString type = request.field(QStringLiteral("type")).trimmed();
    const int target = positiveIntId(request, QStringLiteral("newcommunityid"));
    // A missing target reads as 0, which type "1" allows. A target equal to the estate is refused,
    // as a merge would move the listings onto the estate about to be deleted.
    if (!id || (type != QLatin1String("0") && type != QLatin1String("1")) || (type == QLatin1String("0") && !target)
        || target == id)
        return refused(QStringLiteral("参数错误"));
    const bool merge = type == QLatin1String("0");
    // Carries the reason out of the lambda, which can return only a bool. The code after it tells
    // the cases apart by this text, so a new refusal has to begin with 您 or 小区; otherwise it is
    // reported as a failure.
    QString problem;
    const bool allowed = withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty()) {
            problem = QStringLiteral("signin");
            return false;
        }
        if (!hasRight(connection, user, kDeleteEstatesRight)) {
            problem = QStringLiteral("您当前职位不支持删除小区档案权限！");
            return false;
        }
        QSqlQuery query(connection.database());
        // A merge needs both rows, hence 2. A plain deletion passes its id twice, which still
        // matches a single row, hence 1.
        if (!runQuery(query, QStringLiteral("select count(*) from community where id in (?, ?)"), {id, merge ? target : id})
            || !query.next() || query.value(0).toInt() != (merge ? 2 : 1)) {
            problem = QStringLiteral("小区不存在或已删除");
            return false;
        }
        if (!merge) {
            return true;
        }
        MergePlan plan;
        // Has to run before the updates: once mycommunityid is changed, the old estate's listings
        // can no longer be told from the target's.
        if (!planMerge(connection, id, target, &plan, &problem))
            return false;
        QSqlDatabase db = connection.database();
        beginWork(db);
        const QString stamp = QString::fromLatin1(demotime::fixed(nextStamp()));
        // The chain stops at the first failing update, so query still holds that statement's
        // error. The first three updates handle the planned lists; the last moves every listing of
        // the estate, planned or not, and gives all of them the same change time.
        const bool moved =
            runQuery(query, QStringLiteral("update house set housestatus = 0, lasttime = ? where id in (%1)")
                                .arg(idList(plan.duplicates)),
                     {stamp})
            // Without its building a listing's unit and room name no place either.
            && runQuery(query, QStringLiteral("update house set housestatus = 0, lasttime = ?, buildingNo = '', "
                                              "unitNo = '', roomNo = '' where id in (%1)")
                                   .arg(idList(plan.lackingBuilding)),
                        {stamp})
            && runQuery(query, QStringLiteral("update house set housestatus = 0, lasttime = ?, unitNo = '' where id in (%1)")
                                   .arg(idList(plan.lackingUnit)),
                        {stamp})
            && runQuery(query,
                        // They take the target's place as well; the old estate's
                        // building records go with it, so no link to them stays.
                        QStringLiteral("update house set mycommunityid = ?, "
                                       "name = (select name from community where id = ?), "
                                       "district = (select districtname from community where id = ?), "
                                       "area = (select areaname from community where id = ?), "
                                       "address = (select address from community where id = ?), "
                                       "dongid = 0, unitid = 0, roomid = 0, lasttime = ? where mycommunityid = ?"),
                        {target, target, target, target, target, stamp, id});
        if (!moved || !commitWork(db)) {
            rollbackWork(db);
            problem = query.lastError().text();
            return false;
        }
        return true;
    });
    if (!allowed) {
        if (problem == QLatin1String("signin"))
            return notSignedIn();
        // Texts with one of these beginnings are refusals meant for the user; anything else is a
        // database message and goes out as a failure.
        return problem.startsWith(QStringLiteral("您")) || problem.startsWith(QStringLiteral("小区")) ? refused(problem)
                                                                                                    : failed(problem);
    }
    // Runs after the merge is committed and outside its lambda, so no listing of a merged estate
    // still refers to the row when it is removed.
    if (!remove(EstateKind, id))
        return failed(QStringLiteral("删除失败"));
    return done(QJsonValue(QJsonValue::Null), QStringLiteral("删除成功"));
}

// Replaces the estate's whole building list with the one sent, so a building left out of the
// request is gone. Everything is checked before the first write.
Reply DemoCompany::Private::modifyBuildings(const Request &request)
{
    const int id = positiveIntId(request, QStringLiteral("id"));
    if (!id)
        return refused(QStringLiteral("参数错误"));
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(request.field(QStringLiteral("building")).toUtf8(), &parse);
    const QString name = request.field(QStringLiteral("name")).trimmed();
    if (parse.error != QJsonParseError::NoError || !document.isArray() || name.isEmpty() || name.size() > kMaxKey)
        return refused(QStringLiteral("楼栋数据不正确"));
    QJsonArray buildings;
    // The counter is raised before use, so in estate 12 the first two buildings without an id
    // become 1291 and 1292. Buildings that bring a positive id keep it.
    int nextId = id * 100 + 90;
    for (const QJsonValue &value : document.array()) {
        QJsonObject building = value.toObject();
        // One entry that is no object or has a blank name refuses the whole edit. The name is what
        // planMerge later matches with a listing's building number. An empty list passes and
        // leaves the estate without buildings.
        if (!value.isObject() || jsonfields::text(building.value(QStringLiteral("name"))).trimmed().isEmpty())
            return refused(QStringLiteral("楼栋数据不正确"));
        if (jsonfields::number(building.value(QStringLiteral("id"))) <= 0)
            building.insert(QStringLiteral("id"), ++nextId);
        buildings.append(building);
    }
    // An empty user record ends the test before the right is looked up, and both cases get the
    // same refusal.
    const bool allowed = withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        return !user.isEmpty() && hasRight(connection, user, kEditBuildingsRight);
    });
    if (!allowed)
        return refused(QStringLiteral("您当前职位不支持编辑小区楼栋权限！"));
    // The building count is taken from the checked list and written in the same change, so the two
    // columns agree.
    const QVariantMap values{{QStringLiteral("building"), QString::fromUtf8(QJsonDocument(buildings).toJson(QJsonDocument::Compact))},
                             {QStringLiteral("name"), name},
                             {QStringLiteral("lng"), request.field(QStringLiteral("lng")).trimmed()},
                             {QStringLiteral("lat"), request.field(QStringLiteral("lat")).trimmed()},
                             {QStringLiteral("buildingcount"), QString::number(buildings.size())}};
    if (!change(EstateKind, id, values))
        return refused(QStringLiteral("小区不存在或已删除"));
    return done(QJsonValue(QJsonValue::Null), QStringLiteral("修改成功"));
}

// Serves both the search and the history list, which share columns and source and differ in
// condition, order and limit: 30 hits for a search, 10 for the history.
Reply DemoCompany::Private::searchEstates(const Request &request, bool history)
{
    const QString key = request.field(QStringLiteral("key")).trimmed().left(kMaxKey);
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        const int staffId = user.value(QStringLiteral("id")).toInt();
        QSqlQuery query(connection.database());
        // myid is the estate's id if it is in the company's archive and 0 for a catalogue row,
        // which is how the client can tell them apart. The aliases match the names estateObject
        // checks, and housecount is the present number of listings rather than the stored figure.
        const QString columns = QStringLiteral(
            "c.id, case when c.companyid = %1 and c.id in (select id from community) then c.id else 0 end as myid, c.name, "
            "c.othrename as othername, c.complete, c.districtname, c.areaname, c.address, c.district, c.areaid, "
            "c.building, (select count(*) from house h where h.mycommunityid = c.id) as housecount")
                                    .arg(companyId);
        const QString from = QString::fromLatin1(kCatalogue).arg(QLatin1String(kEstateFields));
        bool ran = false;
        if (history) {
            ran = runQuery(query,
                           QStringLiteral("select ") + columns + QStringLiteral(" from ") + from
                               + QStringLiteral(" c join estatehistory e on e.estateid = c.id where e.staffid = ? "
                                                "order by e.at desc limit 10"),
                           {staffId});
        } else {
            // A blank key gets an empty list without a query. The history branch does not use the
            // key at all.
            if (key.isEmpty())
                return done(QJsonArray());
            // "myid = 0" is 0 for own estates and 1 for catalogue rows, so own ones come first and
            // the limit cuts off catalogue rows before them. The pinyin column lets a key in Latin
            // letters such as "cuihu" match too.
            ran = runQuery(query,
                           QStringLiteral("select ") + columns + QStringLiteral(" from ") + from
                               + QStringLiteral(" c where instr(c.name, ?) > 0 or instr(c.othrename, ?) > 0 or "
                                                "instr(c.pinyin, ?) > 0 order by myid = 0, c.id limit 30"),
                           {key, key, key});
        }
        if (!ran)
            return failed(query.lastError().text());
        QJsonArray rows;
        // Holds at most one id. As the search lists own estates first and by id, this is the own
        // hit with the lowest id.
        QList<int> firstOwn;
        while (query.next()) {
            const QJsonObject row = estateObject(query);
            if (firstOwn.isEmpty() && jsonfields::number(row.value(QStringLiteral("myid"))) > 0)
                firstOwn << jsonfields::number(row.value(QStringLiteral("id")));
            rows.append(row);
        }
        // Ends the select before the same query object and connection are used for writing.
        query.finish();
        // A search remembers its best own hit for the history list.
        if (!history && !firstOwn.isEmpty()) {
            // The primary key of staff and estate makes a repeated hit replace its old row, so it
            // moves to the top of the history instead of appearing twice. The new position is the
            // staff member's highest plus one, or 1 for the first entry. The result is not
            // checked, since the rows found are returned either way.
            runQuery(query, QStringLiteral("insert or replace into estatehistory values(?, ?, "
                                           "(select coalesce(max(at), 0) + 1 from estatehistory where staffid = ?))"),
                     {staffId, firstOwn.first(), staffId});
        }
        return done(rows);
    });
}

// Handlers keep a plain pointer to this object, so it has to live as long as the server can still
// call them.
void DemoCompany::Private::installEstates(StandinServer &server)
{
    Private *p = this;
    server.setHandler(QStringLiteral("app/communityPosts"), [p](const Request &r) { return p->cataloguePage(r); });
    server.setHandler(QStringLiteral("app/communitydetails"), [p](const Request &r) { return p->catalogueDetail(r); });
    // Both import routes parse their field as a comma list and differ only in its name, "ids" here
    // and "id" in the next one.
    server.setHandler(QStringLiteral("app/savetocommunitymore"),
                      [p](const Request &r) { return p->importEstates(r, QStringLiteral("ids")); });
    server.setHandler(QStringLiteral("app/savetocommunity"),
                      [p](const Request &r) { return p->importEstates(r, QStringLiteral("id")); });
    server.setHandler(QStringLiteral("app/communityHousecount2"), [p](const Request &r) { return p->duplicateCounts(r); });
    server.setHandler(QStringLiteral("app/communitydelete"), [p](const Request &r) { return p->deleteEstate(r); });
    server.setHandler(QStringLiteral("app/buildingModify"), [p](const Request &r) { return p->modifyBuildings(r); });
    // The flag selects the branch in searchEstates: false searches by key and may add to the
    // history, true reads the history and writes nothing.
    server.setHandler(QStringLiteral("app/search"), [p](const Request &r) { return p->searchEstates(r, false); });
    server.setHandler(QStringLiteral("app/historysearch"), [p](const Request &r) { return p->searchEstates(r, true); });
}

} // namespace standin
