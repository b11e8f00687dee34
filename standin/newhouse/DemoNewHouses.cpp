// The company's new-house projects: the paged list with its filters, the
// order (top, up, down), deletion, the detail with the user's collect mark,
// projects entered and edited with every field of the editor, the project
// and house-type tags, and the two lists of visitor leads (coupons taken and
// viewings booked). Entering needs right item 60, editing 61, ordering 71,
// deleting 72, the coupon leads 85 and the viewing leads 86; a manager passes
// every check. The same projects serve the project pickers of other pages.

#include "standin/base/DemoCompanyPrivate.h"
#include "core/JsonFields.h"
#include "core/NumberText.h"
#include "core/FieldRules.h"
#include "standin/newhouse/DemoSalesGrid.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

namespace standin {

using namespace detail;

namespace newhouses {
namespace {

// This mark is set once the demo data is written, and prepareNewHouses then skips the writing.
// Changing the text would start a second run over a filled database, where the fixed project ids
// collide with the existing rows and preparation fails.
const char kNewHousesMeta[] = "newhouses";
enum NewHouseRight { ProjectEntryRight = 60, ProjectEditRight = 61, ProjectSortRight = 71, ProjectDeleteRight = 72,
                     SiteProjectSortRight = 73, CouponLeadRight = 85, ViewingLeadRight = 86 };

// The new-house app (71) and the micro website's project list (73) order
// the projects through the same requests.
bool maySortProjects(DemoConnection &connection, const QVariantMap &user)
{
    return hasRight(connection, user, ProjectSortRight) || hasRight(connection, user, SiteProjectSortRight);
}
// The demo projects take consecutive ids from here: project i has id kFirstProjectId + i. Leads,
// collect marks and kiosk pictures compute the ids they point at from this number instead of
// looking them up.
constexpr int kFirstProjectId = salesgrid::kFirstDemoProject;
// Also the modulus with which demo leads and kiosk pictures choose a project, so raising or
// lowering it keeps those links inside the written range.
constexpr int kDemoProjects = 30;
constexpr int kMaxFieldLength = 4000;
constexpr int kDefaultPage = 20;
constexpr int kMaxPage = 200;

// The project's fields as the editor sends them, in its order.
const char *const kProjectKeys[] = {
    "name",     "district", "areas",      "address",  "lng",       "lat",          "tags",
    "jiedaitimestart", "jiedaitimeend", "youxiaoqistart", "youxiaoqiend", "newkaipantime", "jiaofangtime",
    "junjia",   "leixing",  "chanquan",   "rongji",   "lvhua",     "wuyefei",      "chewei",
    "hushu",    "zdmianji", "jzmianji",   "kaifashang", "wuye",    "duijieren",    "ditie",
    "jiaoyusheshi", "yiyuan", "gouwu",    "gongyuan", "zhuangtai", "xiaoshouren",  "province",
    "cityname"};

// An array is written as an array; everything else goes through toObject, so a value that is
// neither array nor object, such as null or a number, comes out as "{}".
QString jsonOf(const QJsonValue &value)
{
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

QJsonObject objectOf(const QString &text)
{
    // Text that isn't a JSON object gives an empty object rather than an error, so a row with
    // unreadable data is still listed, with its fields blank.
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QJsonArray arrayOf(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).array();
}

// Returns the first column of the result. A failed query and a query without rows both give an
// empty list, so a caller can't tell the two apart.
QStringList columnTexts(DemoConnection &connection, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery query(connection.database());
    QStringList list;
    if (runQuery(query, sql, values)) {
        while (query.next())
            list << query.value(0).toString();
    }
    return list;
}

QJsonObject person(const QString &name, const QString &phone)
{
    return QJsonObject{{"name", name}, {"phone", phone}};
}

// The demo projects: names as the project pickers knew them, every field of
// the editor filled, positions around their district's centre.
bool writeDemoProjects(DemoConnection &connection, int companyId, const QString &cityName, QString *error)
{
    // Runs inside the transaction of prepareNewHouses and stops at the first failed insert,
    // leaving the rollback to that caller.
    QSqlQuery query(connection.database());
    QList<QVariantList> districts;   // name, lng, lat, id
    if (!runQuery(query, QStringLiteral("select name, lng, lat, id from district order by sort"), {}, error))
        return false;
    while (query.next())
        districts << QVariantList{query.value(0), query.value(1), query.value(2), query.value(3)};
    const QStringList brands{"融创", "万科", "保利", "绿城", "中海", "碧桂园", "新城", "金地"};
    const QStringList words{"云著", "天玺", "御湖湾", "时代公馆", "翡翠城", "悦府",
                            "星河湾", "锦绣华庭", "观澜府", "春风里", "书香苑", "檀宫"};
    const QStringList types{"住宅", "公寓", "住宅", "别墅", "商铺", "综合体"};
    const QStringList terms{"70年", "70年", "50年", "40年"};
    const QStringList tagPool{"地铁沿线", "品牌开发商", "精装修", "学区房", "低密度", "花园洋房", "现房", "车位充足"};
    const QStringList surnames{"王", "李", "张", "刘", "陈", "杨", "赵", "黄"};
    // The seed depends on the company id alone, so the same company gets the same positions,
    // prices and house numbers on each fresh database. The draws are taken in sequence, and one
    // more draw inside the loop would shift the values of the projects after it.
    QRandomGenerator rng(0x4e48u + quint32(companyId));
    const QDate day = companyDay(connection);
    for (int i = 0; i < kDemoProjects; ++i) {
        // Steps through the districts three at a time, wrapping round: with 10 districts, project
        // 4 takes index 12 % 10 = 2. Without districts the projects are still written, with a
        // blank district name around one fixed position and district id 0 for the area lookup.
        const QVariantList district = districts.isEmpty() ? QVariantList{QString(), 117.23, 31.82, 0}
                                                          : districts.at((i * 3) % districts.size());
        const QString districtName = district.at(0).toString();
        const QStringList areas = columnTexts(connection, QStringLiteral("select name from area where districtid = ? "
                                                                         "order by sort"),
                                              {district.at(3)});
        const QString brand = brands.at(i % brands.size());
        QString name = brand + words.at((i * 5) % words.size());
        // Brand (i % 8) and word (i * 5 % 12) repeat as a pair after 24 projects: i = 24 gives
        // brand 0 and word 120 % 12 = 0, the same as i = 0. The suffix from there on keeps the 30
        // names distinct.
        if (i >= 24)
            name += QStringLiteral("二期");
        QJsonArray tags;
        // One to four tags per project. The step of 3 over a pool of 8 doesn't repeat within four
        // picks: i = 3 takes the indexes 3, 6, 1 and 4.
        for (int t = 0; t < 1 + i % 4; ++t)
            tags.append(tagPool.at((i + t * 3) % tagPool.size()));
        // The phone is a seven-digit prefix and a number padded to four digits, eleven digits
        // together. Every third project gets a second contact below.
        QJsonArray contacts{person(surnames.at(i % 8) + QStringLiteral("经理"),
                                   QStringLiteral("1390000%1").arg(1000 + i * 7, 4, 10, QLatin1Char('0')))};
        if (i % 3 == 0)
            contacts.append(person(surnames.at((i + 3) % 8) + QStringLiteral("主管"),
                                   QStringLiteral("1370000%1").arg(2000 + i * 11, 4, 10, QLatin1Char('0'))));
        const QJsonArray sales{person(surnames.at((i + 5) % 8) + QStringLiteral("顾问"),
                                      QStringLiteral("1350000%1").arg(3000 + i * 13, 4, 10, QLatin1Char('0')))};
        // The draw of 0 to 199 less 100 gives -100 to 99, so the longitude moves by -0.02 to
        // 0.0198 degrees. The latitude's divisor of 6000 keeps its shift to about 0.0167 degrees
        // at most.
        const double lng = district.at(1).toDouble() + (int(rng.bounded(200)) - 100) / 5000.0;
        const double lat = district.at(2).toDouble() + (int(rng.bounded(200)) - 100) / 6000.0;
        // Gives 9000 to 25900 in steps of 100, a whole number as the editor's rule for junjia
        // demands.
        const int price = 9000 + int(rng.bounded(170)) * 100;
        // Opening dates lie 11 days apart from project to project; the handover date below is two
        // years after the opening.
        const QDate opened = demotime::demoDate(2024, 1, 15).addDays(i * 11);
        // Stored in the shape that save writes: figures as text, and tags, duijieren and
        // xiaoshouren as arrays. The numeric texts keep to kProjectFigures, for instance rongji
        // runs from 1.8 to 3.6 and lvhua from 30 to 41. The validity ends on 31 December of next
        // year for an even i and one year later for an odd one.
        const QJsonObject data{
            {"name", name},
            {"district", districtName},
            {"areas", areas.isEmpty() ? QString() : areas.at(i % areas.size())},
            {"address", QStringLiteral("%1%2路%3号").arg(districtName, words.at((i * 7 + 3) % words.size()),
                                                              QString::number(rng.bounded(1, 400)))},
            {"lng", QString::number(lng, 'f', 6)},
            {"lat", QString::number(lat, 'f', 6)},
            {"tags", tags},
            {"jiedaitimestart", "9:00"},
            {"jiedaitimeend", i % 2 ? "18:00" : "17:30"},
            // Valid around the company's day.
            {"youxiaoqistart", day.addDays(-400 - i * 3).toString(QStringLiteral("yyyy-MM-dd"))},
            {"youxiaoqiend", QDate(day.year() + 1 + i % 2, 12, 31).toString(QStringLiteral("yyyy-MM-dd"))},
            {"newkaipantime", opened.toString(QStringLiteral("yyyy-MM-dd"))},
            {"jiaofangtime", opened.addYears(2).toString(QStringLiteral("yyyy-MM-dd"))},
            {"junjia", QString::number(price)},
            {"leixing", types.at(i % types.size())},
            {"chanquan", terms.at(i % terms.size())},
            {"rongji", QString::number(1.8 + (i % 7) * 0.3, 'f', 1)},
            {"lvhua", QString::number(30 + i % 12)},
            {"wuyefei", QStringLiteral("%1元/m²·月").arg(1.8 + (i % 5) * 0.4, 0, 'f', 1)},
            {"chewei", QStringLiteral("地下车位%1个").arg(600 + i * 35)},
            {"hushu", QString::number(800 + i * 47)},
            {"zdmianji", QString::number(5 + (i % 9) * 1.5, 'f', 1)},
            {"jzmianji", QString::number(12 + (i % 11) * 2.5, 'f', 1)},
            {"kaifashang", brand + QStringLiteral("地产")},
            {"wuye", brand + QStringLiteral("物业服务有限公司")},
            {"duijieren", contacts},
            {"ditie", QStringLiteral("地铁%1号线%2站步行约%3分钟").arg(1 + i % 5).arg(words.at(i % words.size())).arg(5 + i % 10)},
            {"jiaoyusheshi", QStringLiteral("%1实验小学、%1中学").arg(districtName)},
            {"yiyuan", QStringLiteral("%1人民医院").arg(districtName)},
            {"gouwu", QStringLiteral("万达广场、永辉超市")},
            {"gongyuan", QStringLiteral("%1公园").arg(words.at((i + 2) % words.size()))},
            {"zhuangtai", QString::fromUtf8(salesgrid::saleText(salesgrid::projectSale(i)))},
            {"xiaoshouren", sales},
            {"province", QStringLiteral("安徽省")},
            {"cityname", cityName},
        };
        // The id is given explicitly so that other demo rows can refer to it; projects entered
        // later get ids above this range from the autoincrement. Projects 0, 9, 18 and 27 start at
        // the top, and those with i % 3 == 2 have wstore 0.
        if (!runQuery(query,
                      QStringLiteral("insert into nhproject(id, companyid, sort, istop, wstore, tuijian, thumbnail, "
                                     "yongjin, dongtai, telbefore, telafter, data) values(?,?,?,?,?,?,?,?,?,?,?,?)"),
                      {kFirstProjectId + i, companyId, i + 1, i % 9 == 0 ? 1 : 0, i % 3 == 2 ? 0 : 1, i % 4 == 0 ? 1 : 0,
                       QStringLiteral("{root}files/kfjphoto.svg?n=%1").arg(100 + i),
                       QStringLiteral("%1元/套").arg(5000 + (i % 6) * 1000),
                       QStringLiteral("%1号楼%2月加推，享9.%3折优惠").arg(1 + i % 8).arg(1 + i % 12).arg(5 + i % 4),
                       QString::number(3), QString::number(4), jsonOf(data)},
                      error))
            return false;
    }
    return true;
}

// Writes 12 coupon leads and 9 viewing leads, and for the handled ones a row in nhleaddeal. That
// row finds its lead with max(id), so it has to be written directly after the lead's insert,
// before the next lead exists.
bool writeDemoLeads(DemoConnection &connection, int companyId, QString *error)
{
    QSqlQuery query(connection.database());
    const QStringList names{"周先生", "吴女士", "郑先生", "孙女士", "钱先生", "冯女士", "褚先生", "卫女士",
                            "蒋先生", "沈女士", "韩先生", "朱女士"};
    // kind 0: coupons taken, kind 1: viewings booked; state 0 waits, 1 handled.
    for (int i = 0; i < 21; ++i) {
        const int kind = i < 12 ? 0 : 1;
        // Coupons 0 to 6 wait and 7 to 11 are handled; viewings 12 to 15 wait and 16 to 20 are
        // handled. Both lists therefore have rows for either state.
        const int state = kind == 0 ? (i < 7 ? 0 : 1) : (i < 16 ? 0 : 1);
        // The step of 5 over 30 projects spreads the leads over six of them: i = 7 points at
        // project 35 % 30 = 5. The hour is 1 followed by i % 8, so the times run from 10:30 to
        // 17:30.
        if (!runQuery(query,
                      QStringLiteral("insert into nhlead(companyid, kind, state, name, phone, projectid, time) "
                                     "values(?,?,?,?,?,?,?)"),
                      {companyId, kind, state, names.at(i % names.size()),
                       QStringLiteral("1580000%1").arg(4000 + i * 17, 4, 10, QLatin1Char('0')),
                       kFirstProjectId + (i * 5) % kDemoProjects,
                       demotime::demoText(QStringLiteral("2024/5/%1 1%2:30:00").arg(1 + i).arg(i % 8), QStringLiteral("yyyy/M/d H:mm:ss"))},
                      error))
            return false;
        // A handled lead names who handled it and when.
        if (state == 1
            && !(runQuery(query, QStringLiteral("create table if not exists nhleaddeal(leadid int primary key, "
                                                "caozuoren varchar, caozuotime varchar)"), {}, error)
                 && runQuery(query, QStringLiteral("insert or replace into nhleaddeal select max(id), ?, ? from nhlead"),
                             {QStringLiteral("店长"), demotime::demoText(QStringLiteral("2024-05-%1 18:00").arg(2 + i, 2, 10, QLatin1Char('0')),
                                                                    QStringLiteral("yyyy-MM-dd HH:mm"))},
                             error)))
            return false;
    }
    return true;
}

// A text of at most the field length; false when longer.
bool fitting(const QString &text)
{
    // Counts UTF-16 units, not bytes, so a Chinese character of the usual range counts as one. A
    // text of exactly 4000 still fits.
    return text.size() <= kMaxFieldLength;
}

bool coordinateText(const QString &text, double limit)
{
    return numbertext::isNumber(text, limit);
}

// The figures of a project as the editor's boxes take them; a figure the
// editor could not send is refused with the rule its box says. A blank figure
// (a lone tab passes the decimal boxes) is no figure and is kept empty.
struct ProjectFigure
{
    // The key of the field in the project data, the same name the request uses.
    const char *key;
    // Matched against the whole trimmed text. A pattern that ends in "|" has an empty last
    // alternative, which is how a blank figure passes.
    const char *pattern;
    // The message returned to the user as it stands when the pattern doesn't match.
    const char *problem;
};
// The order decides which problem is reported when several figures are wrong. For rongji, "2.5"
// and "-0.5" pass while "02.5" and "2." don't; for lvhua, "35." and "100.00" pass while "100.01"
// doesn't. The empty text junjia's pattern lets through is caught earlier by the check for a
// missing price.
const ProjectFigure kProjectFigures[] = {
    {"junjia", "[0-9]{0,9}", "楼盘均价只能填写整数，最多9位"},
    {"rongji", "-?(0|[1-9][0-9]{0,5})(\\.[0-9]{1,4})?|", "容积率只能填写数字，最多6位整数、4位小数"},
    {"lvhua", "(100(\\.0{0,2})?|[0-9]{1,2}(\\.[0-9]{0,2})?)?", "绿化率只能填写0到100的数字，最多2位小数"},
    {"hushu", "[0-9]{0,9}", "户数只能填写整数，最多9位"},
    {"zdmianji", "-?(0|[1-9][0-9]{0,5})(\\.[0-9]{1,4})?|", "占地面积只能填写数字，最多6位整数、4位小数"},
    {"jzmianji", "-?(0|[1-9][0-9]{0,5})(\\.[0-9]{1,4})?|", "建筑面积只能填写数字，最多6位整数、4位小数"},
};

// What is wrong with the fields the editor requires or holds to a rule, in
// the editor's order and with its words; empty when the project may be
// stored. The figures of data are trimmed on the way.
QString projectFieldsProblem(QJsonObject *data)
{
    // Reads from data at the time of the call, so the checks after the trimming loop see the
    // trimmed figures.
    auto text = [data](const char *key) { return jsonfields::text(data->value(QLatin1String(key))); };
    if (text("name").trimmed().isEmpty())
        return QStringLiteral("请添加楼盘名称！");
    // The limits are those of longitude (180) and latitude (90). A missing or unreadable
    // coordinate gets the same answer as one out of range: the position has to be marked.
    if (!coordinateText(text("lng"), 180) || !coordinateText(text("lat"), 90))
        return QStringLiteral("请标注楼盘位置！");
    // Has to come before the price test and the pattern checks. A price of spaces becomes empty
    // here and is reported as missing; untrimmed it would pass the isEmpty test and be reported as
    // badly written. The trimmed text is also what gets stored, so " 12000 " is kept as "12000".
    for (const ProjectFigure &figure : kProjectFigures)
        data->insert(QLatin1String(figure.key), text(figure.key).trimmed());
    if (text("junjia").isEmpty())
        return QStringLiteral("请添加楼盘均价！");
    if (text("newkaipantime").trimmed().isEmpty())
        return QStringLiteral("请添加开盘时间！");
    if (text("jiaofangtime").trimmed().isEmpty())
        return QStringLiteral("请添加交房时间！");
    for (const ProjectFigure &figure : kProjectFigures) {
        // anchoredPattern wraps the pattern in a group and ties it to both ends, so the "|" stays
        // inside and "12a" can't pass on the strength of its first two digits.
        const QRegularExpression rule(QRegularExpression::anchoredPattern(QString::fromUtf8(figure.pattern)));
        if (!rule.match(text(figure.key)).hasMatch())
            return QString::fromUtf8(figure.problem);
    }
    return QString();
}

// A contact list as the editor sends it: a JSON array of objects whose
// name and phone are texts; null when it is anything else.
bool contactList(const QString &text, QJsonArray *list)
{
    // Blank text counts as a valid empty list, so a project can be saved without contacts or
    // salespeople.
    if (text.trimmed().isEmpty()) {
        *list = QJsonArray();
        return true;
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parse);
    if (parse.error != QJsonParseError::NoError || !document.isArray())
        return false;
    // The result is collected here and handed over at the end, so a bad entry halfway through
    // leaves the caller's list as it was.
    QJsonArray kept;
    for (const QJsonValue &value : document.array()) {
        if (!value.isObject())
            return false;
        const QJsonObject contact = value.toObject();
        // Builds a new entry from the known keys; other keys sent with a contact are dropped.
        // Missing or odd names and phones aren't refused here, as save checks their content
        // afterwards.
        QJsonObject entry{{"name", jsonfields::text(contact.value(QStringLiteral("name")))},
                          {"phone", jsonfields::text(contact.value(QStringLiteral("phone")))}};
        // level is copied with its JSON type and only when it was sent, so contacts without one
        // don't gain an empty key.
        if (contact.contains(QStringLiteral("level")))
            entry.insert(QStringLiteral("level"), contact.value(QStringLiteral("level")));
        kept.append(entry);
    }
    *list = kept;
    return true;
}

// Entering and editing a project's details need the right item with the
// section "楼盘详情" among its sub-items.
bool detailRight(DemoConnection &connection, const QVariantMap &user, int item)
{
    // The item alone isn't enough here: save passes 60 for entering or 61 for editing, and the
    // section is checked along with it.
    return hasRightWithSection(connection, user, item, QStringLiteral("楼盘详情"));
}

// One row of nhproject. The columns hold what is changed or read apart from the editor's form,
// such as order and top mark; the form's fields live together in data. That split lets an edit
// replace data without touching the project's place in the list.
struct Project
{
    int id = 0;
    int sort = 0;
    bool top = false;
    // Kept as a number, but the code compares it with 1: any other value counts as not being in
    // the wstore.
    int wstore = 1;
    bool tuijian = false;
    QString thumbnail, yongjin, dongtai, telbefore, telafter;
    // The parsed data column, keyed by the names in kProjectKeys.
    QJsonObject data;
};

// The company's projects in display order: topped ones first, then by sort, with the id settling
// equal numbers. Moving a project up or down takes its neighbours from this order. A failed query
// gives an empty list, the same as a company without projects.
QList<Project> projectsOf(DemoConnection &connection, int companyId)
{
    QSqlQuery query(connection.database());
    QList<Project> list;
    if (!runQuery(query, QStringLiteral("select id, sort, istop, wstore, tuijian, thumbnail, yongjin, dongtai, "
                                        "telbefore, telafter, data from nhproject where companyid = ? "
                                        "order by istop desc, sort, id"),
                  {companyId}))
        return list;
    while (query.next()) {
        Project project;
        // The columns are read by position, so a change to the select list has to be carried
        // through these indexes.
        project.id = query.value(0).toInt();
        project.sort = query.value(1).toInt();
        project.top = query.value(2).toInt() == 1;
        project.wstore = query.value(3).toInt();
        project.tuijian = query.value(4).toInt() == 1;
        project.thumbnail = query.value(5).toString();
        project.yongjin = query.value(6).toString();
        project.dongtai = query.value(7).toString();
        project.telbefore = query.value(8).toString();
        project.telafter = query.value(9).toString();
        project.data = objectOf(query.value(10).toString());
        list << project;
    }
    return list;
}

QJsonObject listRow(const Project &project)
{
    const QJsonObject &d = project.data;
    auto text = [&d](const char *key) { return jsonfields::text(d.value(QLatin1String(key))); };
    // Some values go out twice under different keys: junjia as text and as the number
    // averageprice, zhuangtai also as state, kaifashang also as developer. The number is 0 when
    // the price isn't a whole number; the editor's nine digits fit an int, since 999999999 is
    // below 2147483647.
    return QJsonObject{
        {"id", project.id},
        {"thumbnail", project.thumbnail},
        {"name", text("name")},
        {"zhuangtai", text("zhuangtai")},
        {"dongtai", project.dongtai},
        {"province", text("province")},
        {"cityname", text("cityname")},
        {"address", text("address")},
        {"junjia", text("junjia")},
        {"yongjin", project.yongjin},
        {"wstore", project.wstore == 1},
        {"leixing", text("leixing")},
        {"istop", project.top},
        {"tuijian", project.tuijian},
        {"telbefore", project.telbefore},
        {"telafter", project.telafter},
        // What the older pickers read.
        {"district", text("district")},
        {"developer", text("kaifashang")},
        {"averageprice", text("junjia").toInt()},
        {"state", text("zhuangtai")},
    };
}

// The ids of the projects this staff member has marked. If the query fails the set is empty, and
// the projects then appear as not collected.
QSet<int> collectedBy(DemoConnection &connection, int staffId)
{
    QSet<int> ids;
    QSqlQuery query(connection.database());
    if (runQuery(query, QStringLiteral("select projectid from nhcollect where staffid = ?"), {staffId})) {
        while (query.next())
            ids.insert(query.value(0).toInt());
    }
    return ids;
}

QJsonObject pageReply(const QJsonArray &rows, const Request &request)
{
    // total counts the rows after filtering but before the page is cut, so callers must pass the
    // full list and not a page of it. The size is 20 when the request names none, and 200 is the
    // cap handed to listPageOf.
    return QJsonObject{{"total", rows.size()}, {"data", rowsOf(rows, listPageOf(request, kDefaultPage, kMaxPage))}};
}

bool priceBound(const QString &text, double *value)
{
    // The return value says whether there is a bound to apply. A price box that is empty or not a
    // number leaves that side of the filter open instead of refusing the search.
    return numbertext::read(text, value);
}



// A poster of the demo's kiosk pictures, drawn as SVG: a coloured field
// with a house and the picture's number.
QByteArray kioskPoster(int number)
{
    static const char *const colours[] = {"#0C91EB", "#49C8A6", "#F9933F", "#A060BC", "#F94283", "#FDB800"};
    // number must not be negative, or the index would fall outside the array; the route for
    // kfjphoto.svg checks this before calling. Number 7 takes colour 7 % 6 = 1.
    const QByteArray colour(colours[number % 6]);
    // The number is drawn for pictures below 100. Kiosk pictures stay under that, while project
    // thumbnails are numbered from 100 and so show the house alone.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"540\" height=\"300\" viewBox=\"0 0 540 300\">"
           "<rect width=\"540\" height=\"300\" fill=\"" + colour + "\"/>"
           "<path d=\"M170 230v-90l100-75 100 75v90z\" fill=\"#fff\" opacity=\"0.9\"/>"
           "<rect x=\"250\" y=\"170\" width=\"40\" height=\"60\" fill=\"" + colour + "\"/>"
           + (number < 100 ? "<text x=\"30\" y=\"60\" font-family=\"sans-serif\" font-size=\"40\" "
                             "font-weight=\"700\" fill=\"#fff\">" + QByteArray::number(number) + "</text>"
                           : QByteArray())
           + "</svg>";
}

QJsonArray defaultKioskMenu()
{
    const QStringList titles{"新房", "二手房", "租房", "小区", "地图找房", "房贷计算", "关于我们"};
    QJsonArray menu;
    // Ids run from 1 to 7 in the order of the titles, and the first five entries are switched on.
    for (int i = 0; i < titles.size(); ++i)
        menu.append(QJsonObject{{"id", i + 1}, {"title", titles.at(i)}, {"choose", i < 5}});
    return menu;
}

// Writes two machines with pictures of both kinds, then the company's home menu. The first machine
// gets two pictures of each kind, the second three.
bool writeDemoKiosks(DemoConnection &connection, int companyId, QString *error)
{
    QSqlQuery query(connection.database());
    const QList<QStringList> machines{{"售楼处大厅", "Domora看房", "KFJ-0001-A7C3"},
                                      {"三里庵店门口", "Domora看房", "KFJ-0002-B8D4"}};
    for (int i = 0; i < machines.size(); ++i) {
        if (!runQuery(query, QStringLiteral("insert into kfjmachine(companyid, name, guanming, device, time) "
                                            "values(?,?,?,?,?)"),
                      {companyId, machines.at(i).at(0), machines.at(i).at(1), machines.at(i).at(2),
                       demotime::demoText(QStringLiteral("2024/5/%1 10:00:00").arg(10 + i), QStringLiteral("yyyy/M/d H:mm:ss"))},
                      error))
            return false;
        // The machine's id has to be taken before the loops below, because their picture inserts
        // reuse query and would replace the last insert id.
        const int kid = query.lastInsertId().toInt();
        for (int k = 0; k < 2; ++k) {
            for (int n = 0; n < 2 + i; ++n) {
                // Tens separate the machines and fives the kinds, so no number occurs twice:
                // machine 0 uses 1, 2, 6 and 7, machine 1 uses 11 to 13 and 16 to 18.
                const int number = (i * 10) + k * 5 + n + 1;
                const QString photo = QStringLiteral("{root}files/kfjphoto.svg?n=%1").arg(number);
                // A home-page picture (k = 1) links to a demo project, for instance number 18 to
                // the project at offset 18. A carousel picture has itemid 0, which means no link.
                if (!runQuery(query, QStringLiteral("insert into kfjad(companyid, kind, kid, photo, hdphoto, itemid, "
                                                    "title) values(?,?,?,?,?,?,?)"),
                              {companyId, k, kid, photo, photo, k == 1 ? kFirstProjectId + number % kDemoProjects : 0,
                               k == 0 ? QStringLiteral("轮播图片%1").arg(n + 1) : QStringLiteral("首页图片%1").arg(n + 1)},
                              error))
                    return false;
            }
        }
    }
    return runQuery(query, QStringLiteral("insert or replace into kfjconfig values(?,?)"),
                    {companyId, jsonOf(defaultKioskMenu())}, error);
}

} // namespace
} // namespace newhouses

// Creates the tables and writes the demo data on the first run, and on later runs only reloads the
// rows in newHouseProjects. Returns false when a step fails, with what was written rolled back.
bool DemoCompany::Private::prepareNewHouses(DemoConnection &connection, QString *error)
{
    using namespace newhouses;
    QSqlDatabase db = connection.database();
    QSqlQuery query(db);
    if (metaSet(connection, kNewHousesMeta)) {
        newHouseProjects = newHouseProjectRows(connection);
        return true;
    }
    // Tables, demo rows and the mark form one unit of work. A failure halfway would otherwise
    // leave projects without the mark, and the next start would collide with their fixed ids.
    beginWork(db);
    // The chain stops at the first statement that fails, so error keeps the message of that one.
    bool ok = runQuery(query, QStringLiteral("create table if not exists nhproject(id integer primary key "
                                             "autoincrement, companyid int, sort int, istop int, wstore int, "
                                             "tuijian int, thumbnail varchar default '', yongjin varchar, "
                                             "dongtai varchar, telbefore varchar, telafter varchar, data varchar)"),
                       {}, error)
              && runQuery(query, QStringLiteral("create table if not exists nhcollect(staffid int, projectid int, "
                                                "primary key(staffid, projectid))"), {}, error)
              && runQuery(query, QStringLiteral("create table if not exists nhconfig(companyid int primary key, "
                                                "nhtags varchar, hxtags varchar)"), {}, error)
              && runQuery(query, QStringLiteral("create table if not exists nhlead(id integer primary key "
                                                "autoincrement, companyid int, kind int, state int, name varchar, "
                                                "phone varchar, projectid int, time varchar)"), {}, error)
              && runQuery(query, QStringLiteral("create table if not exists kfjmachine(id integer primary key "
                                                "autoincrement, companyid int, name varchar, guanming varchar, "
                                                "device varchar, time varchar)"), {}, error)
              && runQuery(query, QStringLiteral("create table if not exists kfjconfig(companyid int primary key, "
                                                "menu varchar)"), {}, error)
              && runQuery(query, QStringLiteral("create table if not exists kfjad(id integer primary key "
                                                "autoincrement, companyid int, kind int, kid int, photo varchar, "
                                                "hdphoto varchar, itemid int, title varchar)"), {}, error);
    const QStringList cities = columnTexts(connection, QStringLiteral("select name from city where id = ?"), {cityId});
    // value(0) gives an empty text when the city isn't found, so the projects are then written
    // with a blank cityname instead of failing.
    ok = ok && writeDemoProjects(connection, companyId, cities.value(0), error) && writeDemoLeads(connection, companyId, error)
         && writeDemoKiosks(connection, companyId, error);
    ok = ok && runQuery(query, QStringLiteral("insert or replace into nhconfig values(?,?,?)"),
                        {companyId, jsonOf(QJsonArray{"地铁沿线", "品牌开发商", "精装修", "学区房", "低密度", "花园洋房",
                                                      "现房", "车位充足"}),
                         jsonOf(QJsonArray{"南北通透", "大面宽", "户型方正", "赠送面积", "双阳台"})},
                        error);
    // The demo account has collected a few projects.
    const QStringList demo = columnTexts(connection, QStringLiteral("select id from staff where phone = ?"),
                                         {QStringLiteral("13800000001")});
    // Marks the projects at offsets 1, 5, 9, 13 and 17. When no staff row has that phone the loop
    // doesn't run, and preparation still succeeds.
    for (int i = 0; ok && !demo.isEmpty() && i < 5; ++i)
        ok = runQuery(query, QStringLiteral("insert or ignore into nhcollect values(?,?)"),
                      {demo.first().toInt(), kFirstProjectId + 1 + i * 4}, error);
    // Set last and only when everything before it worked, so the mark stands for a complete set of
    // data.
    ok = ok && setMeta(connection, kNewHousesMeta, error);
    if (!ok) {
        rollbackWork(db);
        return false;
    }
    commitWork(db);
    // Read after the commit, so the kept rows reflect what is really stored.
    newHouseProjects = newHouseProjectRows(connection);
    return true;
}

// The whole list in display order, without filters or pages. Preparation, saving and deletion
// assign the result to newHouseProjects, so the copy follows those changes.
QJsonArray DemoCompany::Private::newHouseProjectRows(DemoConnection &connection) const
{
    QJsonArray rows;
    for (const newhouses::Project &project : newhouses::projectsOf(connection, companyId))
        rows.append(newhouses::listRow(project));
    return rows;
}

// Answers a project search. The projects are read in display order, filtered one by one in memory
// and cut to a page at the end, so the total matches the filters. The filters add up: a project
// has to pass each one that is set.
Reply DemoCompany::Private::newHouseProjectPage(DemoConnection &connection, const QVariantMap &user,
                                                const Request &request)
{
    using namespace newhouses;
    auto field = [&request](const char *key) { return request.field(QLatin1String(key)); };
    const QStringList districts = columnTexts(connection, QStringLiteral("select name from district"));
    // With searchtype 1 the search is limited to the user's own collected projects. The marks are
    // loaded just for that case; otherwise mine stays empty and isn't consulted.
    const bool collected = field("searchtype") == QLatin1String("1");
    const QSet<int> mine = collected ? collectedBy(connection, jsonfields::number(user.value(QStringLiteral("id")))) : QSet<int>();
    // The pickers search with "key", the list with "name".
    const QString key = (field("key").isEmpty() ? field("name") : field("key")).trimmed();
    const QString district = field("district");
    const QString area = field("area");
    double low = 0, high = 0;
    // Both bounds are parsed once before the loop. low and high are used only together with their
    // flags, so the 0 they start with doesn't act as a limit.
    const bool hasLow = priceBound(field("priceone"), &low);
    const bool hasHigh = priceBound(field("pricetwo"), &high);
    QJsonArray rows;
    for (Project project : projectsOf(connection, companyId)) {
        const QJsonObject &d = project.data;
        if (collected && !mine.contains(project.id))
            continue;
        // wstore has three cases: "1" keeps projects whose value is 1, "0" keeps the others, and a
        // different or empty value keeps both.
        if (field("wstore") == QLatin1String("1") && project.wstore != 1)
            continue;
        if (field("wstore") == QLatin1String("0") && project.wstore == 1)
            continue;
        // Matches part of the name regardless of case. The key was trimmed before, so a search for
        // spaces alone filters nothing.
        if (!key.isEmpty() && !jsonfields::text(d.value(QStringLiteral("name"))).contains(key, Qt::CaseInsensitive))
            continue;
        const QString projectDistrict = jsonfields::text(d.value(QStringLiteral("district")));
        if (!district.isEmpty()) {
            // "其他": a project outside the company's districts.
            if (district == QStringLiteral("其他") ? districts.contains(projectDistrict) : projectDistrict != district)
                continue;
        }
        // The area has to match exactly. Unlike the district filter, "其他" here sets no condition.
        if (!area.isEmpty() && area != QStringLiteral("其他") && jsonfields::text(d.value(QStringLiteral("areas"))) != area)
            continue;
        const double price = numbertext::valueOr(jsonfields::text(d.value(QStringLiteral("junjia"))));
        // The bounds are inclusive: from 10000 to 15000 keeps a price of 15000 and drops 15100. A
        // lower bound above the upper one leaves no rows.
        if ((hasLow && price < low) || (hasHigh && price > high))
            continue;
        QJsonObject row = listRow(project);
        row.insert(QStringLiteral("thumbnail"), project.thumbnail);
        rows.append(row);
    }
    return Reply::envelope(200, pageReply(rows, request));
}

void DemoCompany::Private::installNewHouses(StandinServer &server)
{
    using namespace newhouses;
    // The handlers keep this pointer and run long after this method has returned, so the object
    // has to outlive the server's use of them.
    Private *p = this;

    // Runs work for a signed-in member of this company.
    auto route = [&server, p](const char *path, MemberRoute work) { p->memberRoute(server, path, std::move(work)); };
    // Shared by the handlers below, which copy it into their own captures. A capture by reference
    // would dangle once installNewHouses has returned; route may refer to server that way because
    // it is used only during installation.
    auto ownProject = [p](DemoConnection &connection, int id) { return p->ownsProject(connection, id); };

    route("nhouse/detail", [p, ownProject](DemoConnection &connection, const QVariantMap &user, const Request &request) {
        const int id = positiveIntId(request, QStringLiteral("id"));
        if (!ownProject(connection, id))
            return refused(QStringLiteral("该项目不存在或已被删除"));
        for (const Project &project : projectsOf(connection, p->companyId)) {
            if (project.id != id)
                continue;
            // Starts from the editor's fields and lays the columns over them, so on an equal key
            // the column's value wins.
            QJsonObject data = project.data;
            data.insert(QStringLiteral("id"), project.id);
            data.insert(QStringLiteral("thumbnail"), project.thumbnail);
            data.insert(QStringLiteral("yongjin"), project.yongjin);
            data.insert(QStringLiteral("dongtai"), project.dongtai);
            data.insert(QStringLiteral("istop"), project.top);
            // The mark belongs to the signed-in user: two members can get a different islike for
            // the same project.
            data.insert(QStringLiteral("islike"),
                        collectedBy(connection, jsonfields::number(user.value(QStringLiteral("id")))).contains(id));
            return done(data);
        }
        // Reached when the ownership check passed but the list read afterwards doesn't hold the
        // project, for instance because that query failed.
        return refused(QStringLiteral("该项目不存在或已被删除"));
    });

    // add and modify: the editor's fields, checked as the editor checks them.
    auto save = [p, ownProject](DemoConnection &connection, const QVariantMap &user, const Request &request,
                                bool edit) {
        // The right is checked before anything else, so a user without it learns nothing about
        // whether the project exists.
        if (!detailRight(connection, user, edit ? ProjectEditRight : ProjectEntryRight))
            return refused(edit ? QStringLiteral("您没有修改新房项目的权限") : QStringLiteral("您没有录入新房项目的权限"));
        const int id = positiveIntId(request, QStringLiteral("id"));
        if (edit && !ownProject(connection, id))
            return refused(QStringLiteral("该项目不存在或已被删除"));
        // The object is built afresh from the request, and an edit replaces the stored one with
        // it. A client therefore has to send the full set of fields, not just the changed ones;
        // the previous values aren't merged in.
        QJsonObject data;
        for (const char *key : kProjectKeys) {
            const QString value = request.field(QLatin1String(key));
            // The limit applies to the raw text of each field, including the contact lists and
            // tags before they are parsed.
            if (!fitting(value))
                return refused(QStringLiteral("内容过长"));
            data.insert(QLatin1String(key), value);
        }
        // Also trims the figures inside data, so it has to run before data is written.
        const QString problem = projectFieldsProblem(&data);
        if (!problem.isEmpty())
            return refused(problem);
        // Both lists are parsed from the request again, since the loop above put them into data
        // only as plain text.
        QJsonArray contacts, sales;
        if (!contactList(request.field(QStringLiteral("duijieren")), &contacts)
            || !contactList(request.field(QStringLiteral("xiaoshouren")), &sales))
            return refused(QStringLiteral("联系人格式不正确"));
        // The form's rules for the numbers published with the project.
        for (const QJsonValue &contact : contacts) {
            // A contact needs a name that isn't blank and a valid mobile number. One bad entry
            // refuses the whole save; an empty list passes.
            if (jsonfields::text(contact.toObject().value(QStringLiteral("name"))).trimmed().isEmpty()
                || !fieldrules::isMobileNumber(jsonfields::text(contact.toObject().value(QStringLiteral("phone")))))
                return refused(QStringLiteral("请填写完整且正确的联系人信息"));
        }
        for (const QJsonValue &contact : sales) {
            // For salespeople the phone is checked and the rule's own message is returned; the
            // name isn't examined.
            const QString problem = fieldrules::mobileProblem(QStringLiteral("销售人员手机号码"),
                                                              jsonfields::text(contact.toObject().value(QStringLiteral("phone"))));
            if (!problem.isEmpty())
                return refused(problem);
        }
        // These three inserts replace the raw texts that the field loop stored under the same
        // keys. They have to come after it, because readers of the project expect arrays here.
        data.insert(QStringLiteral("duijieren"), contacts);
        data.insert(QStringLiteral("xiaoshouren"), sales);
        // The editor sends the tags joined by commas. Empty parts are dropped, so "a,,b" gives two
        // tags and an empty field gives an empty array.
        data.insert(QStringLiteral("tags"), QJsonArray::fromStringList(
                                                request.field(QStringLiteral("tags")).split(QLatin1Char(','),
                                                                                            Qt::SkipEmptyParts)));
        QSqlQuery query(connection.database());
        QString error;
        bool ok = false;
        if (edit) {
            // Touches data alone, so an edit leaves the order, top mark, thumbnail and commission
            // as they were.
            ok = runQuery(query, QStringLiteral("update nhproject set data = ? where id = ? and companyid = ?"),
                          {jsonOf(data), id, p->companyId}, &error);
        } else {
            // A new project gets the highest sort plus one and no top mark, which puts it at the
            // end of the list; in an empty table coalesce makes that number 1. The thumbnail isn't
            // named and takes the column's default, an empty text.
            ok = runQuery(query, QStringLiteral("insert into nhproject(companyid, sort, istop, wstore, tuijian, yongjin, "
                                                "dongtai, telbefore, telafter, data) values(?, (select "
                                                "coalesce(max(sort), 0) + 1 from nhproject), 0, 1, 0, '', '', '3', '4', ?)"),
                          {p->companyId, jsonOf(data)}, &error);
        }
        if (!ok)
            return failed(error);
        // Refills the kept rows so that users of newHouseProjects see the saved project.
        p->newHouseProjects = p->newHouseProjectRows(connection);
        // lastInsertId still belongs to the new project because the refresh above only selects. An
        // insert placed between the two would change the id returned.
        return done(QJsonObject{{"id", edit ? id : query.lastInsertId().toInt()}});
    };
    route("nhouse/add", [save](DemoConnection &c, const QVariantMap &u, const Request &r) { return save(c, u, r, false); });
    route("nhouse/modify", [save](DemoConnection &c, const QVariantMap &u, const Request &r) { return save(c, u, r, true); });

    // type 0 to the top, 1 one place up, 2 one place down.
    route("nhouse/paixu", [p, ownProject](DemoConnection &connection, const QVariantMap &user, const Request &request) {
        if (!maySortProjects(connection, user))
            return refused(QStringLiteral("您没有新房排序的权限"));
        const int id = positiveIntId(request, QStringLiteral("id"));
        const QString type = request.field(QStringLiteral("type"));
        // An unknown type is refused here, so the code below can treat whatever isn't "0" or "1"
        // as a move down.
        if (!ownProject(connection, id) || (type != QLatin1String("0") && type != QLatin1String("1")
                                            && type != QLatin1String("2")))
            return refused(QStringLiteral("参数错误"));
        QSqlQuery query(connection.database());
        // The project gets the top mark and a number below the lowest in use, so the latest one
        // topped comes first: with a lowest sort of 1 it gets 0, and the next one topped gets -1.
        // The negative numbers do no harm to the order and vanish at the next renumbering.
        if (type == QLatin1String("0")) {
            if (!runQuery(query, QStringLiteral("update nhproject set istop = 1, sort = (select coalesce(min(sort), 0) - 1 "
                                                "from nhproject) where id = ?"),
                          {id}))
                return failed(query.lastError().text());
            return done();
        }
        // Renumber in list order, then swap with the neighbour.
        const QList<Project> list = projectsOf(connection, p->companyId);
        int at = -1;
        for (int i = 0; i < list.size(); ++i) {
            if (list.at(i).id == id)
                at = i;
        }
        // The neighbour is taken by place in the list, not by sort number, so gaps and equal
        // numbers don't matter. For the first project moving up it is -1 and for the last moving
        // down the list's size, both refused below.
        const int other = type == QLatin1String("1") ? at - 1 : at + 1;
        if (other < 0 || other >= list.size())
            return refused(type == QLatin1String("1") ? QStringLiteral("已经是第一个了") : QStringLiteral("已经是最后一个了"));
        // The renumbering updates each project in turn; done in part, it would leave old and new
        // numbers mixed, hence the transaction.
        beginWork(connection.database());
        bool ok = true;
        for (int i = 0; ok && i < list.size(); ++i) {
            // Each project keeps its index except the two that trade places. In the list A, B, C
            // with C moving up, at is 2 and other is 1, so A is stored as 1, C as 2 and B as 3.
            const int position = i == at ? other : (i == other ? at : i);
            // A project moving up past a topped neighbour takes the top mark as well. The list
            // sorts by istop before sort, so the new number alone wouldn't lift it over that
            // neighbour.
            ok = runQuery(query, QStringLiteral("update nhproject set sort = ?, istop = ? where id = ?"),
                          {position + 1, int(list.at(i).top || (i == at && list.at(other).top)), list.at(i).id});
        }
        if (!ok) {
            rollbackWork(connection.database());
            return failed(query.lastError().text());
        }
        commitWork(connection.database());
        return done();
    });
    route("nhouse/canceltop", [ownProject](DemoConnection &connection, const QVariantMap &user, const Request &request) {
        if (!maySortProjects(connection, user))
            return refused(QStringLiteral("您没有新房排序的权限"));
        const int id = positiveIntId(request, QStringLiteral("id"));
        if (!ownProject(connection, id))
            return refused(QStringLiteral("参数错误"));
        QSqlQuery query(connection.database());
        // Only the mark is cleared. The project keeps the low sort it got when it was topped, so
        // it usually lands at the head of the projects without a mark.
        if (!runQuery(query, QStringLiteral("update nhproject set istop = 0 where id = ?"), {id}))
            return failed(query.lastError().text());
        return done();
    });
    route("nhouse/delete", [p, ownProject](DemoConnection &connection, const QVariantMap &user, const Request &request) {
        if (!hasRight(connection, user, ProjectDeleteRight))
            return refused(QStringLiteral("您没有删除新房项目的权限"));
        const int id = positiveIntId(request, QStringLiteral("id"));
        if (!ownProject(connection, id))
            return refused(QStringLiteral("该项目不存在或已被删除"));
        QSqlQuery query(connection.database());
        // The collect marks go with the project. Leads stay, and their list then shows an empty
        // project name; kiosk pictures keep the title that was copied when they were added.
        if (!runQuery(query, QStringLiteral("delete from nhproject where id = ?"), {id})
            || !runQuery(query, QStringLiteral("delete from nhcollect where projectid = ?"), {id}))
            return failed(query.lastError().text());
        p->newHouseProjects = p->newHouseProjectRows(connection);
        return done();
    });
    // The same call collects and uncollects.
    route("kfj/collection", [ownProject](DemoConnection &connection, const QVariantMap &user, const Request &request) {
        const int id = positiveIntId(request, QStringLiteral("id"));
        if (!ownProject(connection, id))
            return refused(QStringLiteral("该项目不存在或已被删除"));
        const int staff = jsonfields::number(user.value(QStringLiteral("id")));
        // The stored state decides the direction, not the request: a first call marks the project,
        // a second one removes the mark. The table's key of staff and project allows one mark per
        // pair.
        const bool liked = collectedBy(connection, staff).contains(id);
        QSqlQuery query(connection.database());
        const bool ok = liked ? runQuery(query, QStringLiteral("delete from nhcollect where staffid = ? and projectid = ?"),
                                         {staff, id})
                              : runQuery(query, QStringLiteral("insert into nhcollect values(?,?)"), {staff, id});
        if (!ok)
            return failed(query.lastError().text());
        // Reports the state after the change, the opposite of what was read above.
        return done(QJsonObject{{"islike", !liked}});
    });

    route("nhouse/getnewhouseconfig", [p](DemoConnection &connection, const QVariantMap &, const Request &) {
        QSqlQuery query(connection.database());
        // Both keys start as empty arrays, so a company without a stored row still gets the two
        // lists.
        QJsonObject config{{"nhtags", QJsonArray()}, {"hxtags", QJsonArray()}};
        if (runQuery(query, QStringLiteral("select nhtags, hxtags from nhconfig where companyid = ?"), {p->companyId})
            && query.next()) {
            config.insert(QStringLiteral("nhtags"), arrayOf(query.value(0).toString()));
            config.insert(QStringLiteral("hxtags"), arrayOf(query.value(1).toString()));
        }
        return done(config);
    });
    route("nhouse/newhouseconfig", [p](DemoConnection &connection, const QVariantMap &user, const Request &request) {
        // Saving the tags depends on the manager flag itself, not on a numbered right as the
        // project routes do; reading them above has no such condition.
        if (jsonfields::number(user.value(QStringLiteral("ismanager"))) != 1)
            return refused(QStringLiteral("只有管理员可以修改新房设置"));
        const QString projectTags = request.field(QStringLiteral("nhtags"));
        const QString typeTags = request.field(QStringLiteral("hxtags"));
        if (!fitting(projectTags) || !fitting(typeTags))
            return refused(QStringLiteral("内容过长"));
        const QStringList project = projectTags.split(QLatin1Char(','), Qt::SkipEmptyParts);
        const QStringList type = typeTags.split(QLatin1Char(','), Qt::SkipEmptyParts);
        // Empty parts are dropped by the split, so a field of commas counts as having no tags.
        // Both lists need at least one, since they are stored together.
        if (project.isEmpty() || type.isEmpty())
            return refused(QStringLiteral("请至少添加一个标签"));
        // Catches tags that the split keeps but that hold only blanks, as in "a, ,b"; one of them
        // refuses the whole save.
        for (const QString &tag : project + type) {
            if (fieldrules::isBlank(tag))
                return refused(QStringLiteral("请填写内容"));
        }
        QSqlQuery query(connection.database());
        // The company id is the table's primary key, so this replaces the company's previous tags
        // instead of adding a second row.
        if (!runQuery(query, QStringLiteral("insert or replace into nhconfig values(?,?,?)"),
                      {p->companyId, jsonOf(QJsonArray::fromStringList(project)), jsonOf(QJsonArray::fromStringList(type))}))
            return failed(query.lastError().text());
        return done();
    });

    // The visitor leads: "type" is the state asked for (0 waiting, 1 handled,
    // absent or anything else: all).
    auto leads = [p](DemoConnection &connection, const Request &request, int kind) {
        QSqlQuery query(connection.database());
        const QString state = request.field(QStringLiteral("type"));
        // Who handled a lead and when: nhleaddeal, written by the handle routes.
        QString sql = QStringLiteral("select nhlead.id, nhlead.name, nhlead.phone, nhlead.projectid, nhlead.time, "
                                     "nhlead.state, nhproject.data, nhleaddeal.caozuoren, nhleaddeal.caozuotime "
                                     "from nhlead left join nhproject on nhproject.id = nhlead.projectid "
                                     "left join nhleaddeal on nhleaddeal.leadid = nhlead.id "
                                     "where nhlead.companyid = ? and nhlead.kind = ?");
        // The values must stand in the order of the question marks: company, kind, then the state
        // if it is added below.
        QVariantList values{p->companyId, kind};
        if (state == QLatin1String("0") || state == QLatin1String("1")) {
            sql += QStringLiteral(" and nhlead.state = ?");
            values << state.toInt();
        }
        // nhleaddeal isn't among the tables prepareNewHouses creates, so it is made here before
        // the join names it; without it the query would fail. The same statement stands in the
        // demo leads and in the handle route, and the three must keep the same columns.
        if (!runQuery(query, QStringLiteral("create table if not exists nhleaddeal(leadid int primary key, "
                                            "caozuoren varchar, caozuotime varchar)"))
            || !runQuery(query, sql + QStringLiteral(" order by nhlead.id desc"), values))
            return failed(query.lastError().text());
        QJsonArray rows;
        while (query.next()) {
            const int id = query.value(0).toInt();
            // The project is joined from the left, so a lead whose project was deleted still
            // appears, with an empty name. In the same way a waiting lead has empty caozuoren and
            // caozuotime.
            const QString project = objectOf(query.value(6).toString()).value(QStringLiteral("name")).toString();
            QJsonObject row{{"id", id},
                            {"name", query.value(1).toString()},
                            {"phone", query.value(2).toString()},
                            {"nhid", query.value(3).toInt()},
                            {"nhname", project},
                            {"newhousename", project},
                            {"time", query.value(4).toString()},
                            {"state", query.value(5).toInt()},
                            {"caozuoren", query.value(7).toString()},
                            {"caozuotime", query.value(8).toString()}};
            // Viewing leads carry three more fields. They aren't stored but derived from the row:
            // kanfangcount is 1 + id % 4, so lead 14 shows 3, and kanfangtime repeats the lead's
            // time. Every third id has a remark containing & and angle brackets, which a page must
            // escape to show as written.
            if (kind == 1) {
                row.insert("kanfangcount", QString::number(1 + id % 4));
                row.insert("kanfangtime", query.value(4).toString());
                row.insert("remark", id % 3 == 0 ? QStringLiteral("周末上午 & 带父母 <看样板间>") : QString());
            }
            rows.append(row);
        }
        return Reply::envelope(200, pageReply(rows, request));
    };
    route("nhouse/youhuiquanposts", [leads](DemoConnection &connection, const QVariantMap &user, const Request &request) {
        if (!hasRight(connection, user, CouponLeadRight))
            return refused(QStringLiteral("您没有查看优惠券客户的权限"));
        return leads(connection, request, 0);
    });
    route("nhouse/yuyuekanfangPosts", [leads](DemoConnection &connection, const QVariantMap &user,
                                              const Request &request) {
        if (!hasRight(connection, user, ViewingLeadRight))
            return refused(QStringLiteral("您没有查看预约看房客户的权限"));
        return leads(connection, request, 1);
    });

    // Marking a lead handled: by whom and when; a handled lead stays handled.
    auto handle = [p](DemoConnection &connection, const QVariantMap &user, const Request &request, int kind) {
        const int id = positiveIntId(request, QStringLiteral("id"));
        QSqlQuery query(connection.database());
        // The kind is part of the lookup, so the coupon route can't mark a viewing lead and the
        // other way round, even with a valid id.
        if (!runQuery(query, QStringLiteral("select state from nhlead where id = ? and companyid = ? and kind = ?"),
                      {id, p->companyId, kind})
            || !query.next())
            return refused(QStringLiteral("该客户不存在"));
        // A repeated request succeeds without writing, so the name and time of the member who
        // handled the lead first are kept.
        if (query.value(0).toInt() == 1)
            return done();
        const QString now = demotime::now().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        if (!runQuery(query, QStringLiteral("create table if not exists nhleaddeal(leadid int primary key, "
                                            "caozuoren varchar, caozuotime varchar)"))
            || !runQuery(query, QStringLiteral("update nhlead set state = 1 where id = ?"), {id})
            || !runQuery(query, QStringLiteral("insert or replace into nhleaddeal values(?,?,?)"),
                         {id, jsonfields::text(user.value(QStringLiteral("name"))), now}))
            return failed(query.lastError().text());
        return done();
    };
    route("nhouse/youhuiquanbtn", [handle](DemoConnection &connection, const QVariantMap &user, const Request &request) {
        if (!hasRight(connection, user, CouponLeadRight))
            return refused(QStringLiteral("您没有查看优惠券客户的权限"));
        return handle(connection, user, request, 0);
    });
    route("nhouse/yuyuekanfangbtn", [handle](DemoConnection &connection, const QVariantMap &user, const Request &request) {
        if (!hasRight(connection, user, ViewingLeadRight))
            return refused(QStringLiteral("您没有查看预约看房客户的权限"));
        return handle(connection, user, request, 1);
    });

    // The viewing kiosks: bound machines, their home menu and pictures.
    auto ownMachine = [p](DemoConnection &connection, int kid) {
        // An id of 0 or less fails before a query is made. A failed query also counts as not
        // owned.
        QSqlQuery query(connection.database());
        return kid > 0
               && runQuery(query, QStringLiteral("select 1 from kfjmachine where id = ? and companyid = ?"),
                           {kid, p->companyId})
               && query.next();
    };
    route("nhouse/mybindposts", [p](DemoConnection &connection, const QVariantMap &, const Request &) {
        QSqlQuery query(connection.database());
        if (!runQuery(query, QStringLiteral("select id, name, guanming, device, time from kfjmachine where "
                                            "companyid = ? order by id"),
                      {p->companyId}))
            return failed(query.lastError().text());
        QJsonArray machines;
        while (query.next())
            machines.append(QJsonObject{{"id", query.value(0).toInt()},
                                        {"name", query.value(1).toString()},
                                        {"guanming", query.value(2).toString()},
                                        {"device", query.value(3).toString()},
                                        {"time", query.value(4).toString()}});
        return done(machines);
    });
    route("nhouse/kfjbind", [p](DemoConnection &connection, const QVariantMap &, const Request &request) {
        const QString name = request.field(QStringLiteral("name"));
        const QString device = request.field(QStringLiteral("device"));
        const QString title = request.field(QStringLiteral("guanming"));
        if (fieldrules::isBlank(name) || fieldrules::isBlank(device) || fieldrules::isBlank(title))
            return refused(QStringLiteral("请填写完整的看房机信息"));
        if (!fitting(name) || !fitting(device) || !fitting(title))
            return refused(QStringLiteral("内容过长"));
        QSqlQuery query(connection.database());
        // The search isn't limited to the company, so a device bound by one company can't be bound
        // by another.
        if (runQuery(query, QStringLiteral("select 1 from kfjmachine where device = ?"), {device}) && query.next())
            return refused(QStringLiteral("该设备已被绑定"));
        if (!runQuery(query, QStringLiteral("insert into kfjmachine(companyid, name, guanming, device, time) "
                                            "values(?,?,?,?,?)"),
                      {p->companyId, name, title, device,
                       demotime::serverForm(QString::fromLatin1(demotime::fixed(demotime::nowSeconds())))}))
            return failed(query.lastError().text());
        return done();
    });
    route("nhouse/kfjgetconfig", [p](DemoConnection &connection, const QVariantMap &, const Request &) {
        QSqlQuery query(connection.database());
        // The default menu stands until a company has saved its own, so the reply is never without
        // a menu.
        QString menu = jsonOf(defaultKioskMenu());
        if (runQuery(query, QStringLiteral("select menu from kfjconfig where companyid = ?"), {p->companyId})
            && query.next())
            menu = query.value(0).toString();
        // menu goes out as JSON text inside the reply, not as an array; the client has to parse it
        // once more, matching the text that kfjconfig receives.
        return done(QJsonObject{{"menu", menu}});
    });
    route("nhouse/kfjconfig", [p](DemoConnection &connection, const QVariantMap &, const Request &request) {
        const QString menu = request.field(QStringLiteral("menu"));
        QJsonParseError parse;
        const QJsonDocument document = QJsonDocument::fromJson(menu.toUtf8(), &parse);
        // Checked before storing because the text is kept as sent and handed back unread by
        // kfjgetconfig.
        if (parse.error != QJsonParseError::NoError || !document.isArray() || !fitting(menu))
            return refused(QStringLiteral("首页图标设置格式不正确"));
        bool shown = false;
        for (const QJsonValue &item : document.array()) {
            if (!item.isObject())
                return refused(QStringLiteral("首页图标设置格式不正确"));
            // One entry with choose set is enough. The loop still runs to the end, so that a later
            // entry that isn't an object is refused as well.
            shown = shown || jsonfields::flag(item.toObject().value(QStringLiteral("choose")));
        }
        if (!shown)
            return refused(QStringLiteral("请至少选择首页图标一个类目项显示"));
        QSqlQuery query(connection.database());
        if (!runQuery(query, QStringLiteral("insert or replace into kfjconfig values(?,?)"), {p->companyId, menu}))
            return failed(query.lastError().text());
        return done();
    });
    // kind 0: carousel pictures, 1: home-page pictures.
    auto pictures = [p](DemoConnection &connection, const Request &request, int kind) {
        QSqlQuery query(connection.database());
        // The kind is tested in the join condition, not in the where clause. A machine without
        // pictures of this kind then still gives one row with empty picture columns; in the where
        // clause the test would drop it from the list.
        QString sql = QStringLiteral("select kfjmachine.id, kfjmachine.name, kfjad.id, kfjad.photo, kfjad.title from "
                                     "kfjmachine left join kfjad on kfjad.kid = kfjmachine.id and kfjad.kind = ? where "
                                     "kfjmachine.companyid = ?");
        // kind comes first because its question mark stands in the join, before the one for the
        // company.
        QVariantList values{kind, p->companyId};
        const int kid = positiveIntId(request, QStringLiteral("kid"));
        if (kid > 0) {
            sql += QStringLiteral(" and kfjmachine.id = ?");
            values << kid;
        }
        // Ordering by machine is what makes the grouping below work, since a new group starts
        // whenever the machine id changes.
        if (!runQuery(query, sql + QStringLiteral(" order by kfjmachine.id, kfjad.id"), values))
            return failed(query.lastError().text());
        QJsonArray groups;
        int current = 0;
        QJsonObject group;
        QJsonArray photos;
        // Closes the group being built. current is 0 until the first row has been read, so the
        // first change of machine doesn't add an empty group.
        auto flush = [&] {
            if (current > 0) {
                group.insert(QStringLiteral("photos"), photos);
                groups.append(group);
            }
        };
        while (query.next()) {
            // For the rows (1, a), (1, b), (2, no picture) this starts two groups: machine 1 with
            // two photos and machine 2 with an empty list.
            if (query.value(0).toInt() != current) {
                flush();
                current = query.value(0).toInt();
                group = QJsonObject{{"kid", current}, {"kname", query.value(1).toString()}};
                photos = QJsonArray();
            }
            if (!query.value(2).isNull())
                photos.append(QJsonObject{{"id", query.value(2).toInt()},
                                          {"photo", query.value(3).toString()},
                                          {"title", query.value(4).toString()}});
        }
        // The loop closes a group only when the next machine begins, so the last one has to be
        // added here.
        flush();
        return done(groups);
    };
    auto deletePicture = [p](DemoConnection &connection, const Request &request, int kind) {
        const int id = positiveIntId(request, QStringLiteral("id"));
        QSqlQuery query(connection.database());
        // The picture must match the kind and the company as well as the id, so the carousel route
        // can't delete a home-page picture.
        if (!id || !runQuery(query, QStringLiteral("select 1 from kfjad where id = ? and kind = ? and companyid = ?"),
                             {id, kind, p->companyId})
            || !query.next())
            return refused(QStringLiteral("该图片不存在或已被删除"));
        if (!runQuery(query, QStringLiteral("delete from kfjad where id = ?"), {id}))
            return failed(query.lastError().text());
        return done();
    };
    auto addPicture = [p, ownMachine, ownProject](DemoConnection &connection, const Request &request, int kind) {
        const int kid = positiveIntId(request, QStringLiteral("kid"));
        const QString photo = storedAddress(request.field(QStringLiteral("photo")), request);
        const QString hdphoto = storedAddress(request.field(QStringLiteral("hdphoto")), request);
        if (!ownMachine(connection, kid))
            return refused(QStringLiteral("请选择看房机！"));
        // Both addresses are needed, the picture and its hdphoto version; one that is too long
        // gets the same message as a missing one.
        if (photo.isEmpty() || hdphoto.isEmpty() || !fitting(photo) || !fitting(hdphoto))
            return refused(QStringLiteral("请选择图片！"));
        int itemid = 0;
        QString title = QStringLiteral("轮播图片");
        if (kind == 1) {
            // Text that isn't a number becomes 0, which means a picture without a link. A number
            // other than 0 must be one of the company's projects.
            itemid = request.field(QStringLiteral("itemid")).toInt();
            if (itemid != 0 && !ownProject(connection, itemid))
                return refused(QStringLiteral("链接的新房不存在"));
            title = QStringLiteral("首页图片");
            // The title is the linked project's name, copied at this moment, so renaming the
            // project later doesn't change it. Without a link no id matches and the general title
            // stays.
            for (const Project &project : projectsOf(connection, p->companyId)) {
                if (project.id == itemid)
                    title = jsonfields::text(project.data.value(QStringLiteral("name")));
            }
        }
        QSqlQuery query(connection.database());
        if (!runQuery(query, QStringLiteral("insert into kfjad(companyid, kind, kid, photo, hdphoto, itemid, title) "
                                            "values(?,?,?,?,?,?,?)"),
                      {p->companyId, kind, kid, photo, hdphoto, itemid, title}))
            return failed(query.lastError().text());
        return done();
    };
    // The paired routes differ only in the kind they pass: 0 for the carousel and 1 for the home
    // page.
    route("nhouse/kfjlunboadposts", [pictures](DemoConnection &c, const QVariantMap &, const Request &r) { return pictures(c, r, 0); });
    route("nhouse/kfjpageadposts", [pictures](DemoConnection &c, const QVariantMap &, const Request &r) { return pictures(c, r, 1); });
    route("nhouse/kfjlunboaddelete", [deletePicture](DemoConnection &c, const QVariantMap &, const Request &r) { return deletePicture(c, r, 0); });
    route("nhouse/kfjpageaddelete", [deletePicture](DemoConnection &c, const QVariantMap &, const Request &r) { return deletePicture(c, r, 1); });
    route("nhouse/kfjlunboadAdd", [addPicture](DemoConnection &c, const QVariantMap &, const Request &r) { return addPicture(c, r, 0); });
    route("nhouse/kfjpageadadd", [addPicture](DemoConnection &c, const QVariantMap &, const Request &r) { return addPicture(c, r, 1); });
    // Registered on the server directly and not through route, so the handler gets no user or
    // connection and draws the picture from n alone.
    server.setHandler(QStringLiteral("files/kfjphoto.svg"), [](const Request &request) {
        bool ok = false;
        const int number = request.queryField(QStringLiteral("n")).toInt(&ok);
        // Refuses a missing or unreadable number as well as one out of range. The lower limit
        // matters to kioskPoster, which uses the number to index its colours.
        if (!ok || number < 0 || number > 9999)
            return Reply::raw(404, "not found");
        return Reply::raw(200, kioskPoster(number), "image/svg+xml");
    });
}

} // namespace standin
