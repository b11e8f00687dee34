// The sales information of the company's new-house projects: the site plan
// with one mark per building, the sales policy with its reporting rule, the
// introduction (text or photos), the news and the coupon picture.
//
// Tables (other families read some of them by these names):
//   nhpolicy(nhid primary key, yongjinticheng, yongjin, telbefore int,
//            telafter int, baobei, houseinfo)
//       the sales policy; telbefore + telafter is the reporting rule, the
//       number of leading and trailing digits of a reported buyer's phone a
//       report shows (1 to 11 together). A project without a row has never
//       set its policy ("isfirst"): readers fall back to all 11 digits.
//   nhplan(nhid primary key, photo, hdphoto)           the site plan
//   nhmark(id primary key, nhid, title, x, y, state, leixing, jieshao,
//          huxingid)                                    the building marks
//   nhintro(nhid primary key, content)                  the introduction
//   nhnews(id primary key, nhid, type, title, content, time)
//   nhcoupon(nhid primary key, yhqshow int, yhqphoto, yhmoney)
//
// The demo buildings of project P are P*10+1 ... P*10+4 ("1号楼" ...
// "4号楼"), the ids the sales control serves. Entering needs right item 60
// with the section's name among its sub-items, changing item 61 (the policy
// and the introduction: 60 while never set); a manager passes every check.

#include "standin/base/DemoCompanyPrivate.h"
#include "core/FieldRules.h"
#include "core/JsonFields.h"
#include "core/NumberText.h"
#include "standin/newhouse/DemoSalesGrid.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace standin {

using namespace detail;

namespace newhousesales {
namespace {

// Each key names one step that prepareNewHouseSales hands to writeOnce. The marks have a key of
// their own, so settling them is tracked apart from creating and filling the tables.
const char kSalesMeta[] = "newhousesales";
const char kSalesMarksMeta[] = "newhousesalesmarks";
// The seeding counts projects from this id: n = id - 3001 decides which variant of policy,
// introduction and coupon a project gets.
constexpr int kFirstSalesProject = 3001;
// This project is seeded with 45 news items. With kNewsPage at 20 that makes two full pages and a
// third of 5, so paging has something to show.
constexpr int kNewsProject = 3001;
constexpr int kNewsPage = 20;
// Counted in QString units (UTF-16 code units), not in bytes, so Chinese text gets the same number
// of characters as plain Latin text.
constexpr int kMaxSalesText = 20000;
enum SalesRight { SalesEntryRight = 60, SalesEditRight = 61 };

// Seeded addresses start with this mark where the server's own address belongs. The routes that
// send a picture address or an introduction pass the stored text through withRequestRoot first, so
// the database holds no fixed host.
const QString kSalesRoot = QStringLiteral("{root}");

// The rates of demo building k (1 to 4) on the plan.
QPointF buildingRates(int k)
{
    // Fractions of the plan's width and height, first x and then y. The picture and the seeded
    // marks both read them here, so a mark lands on the building drawn under it; changing a pair
    // moves both, but only for marks seeded afterwards. k must be at least 1, as k = 0 would index
    // before the array.
    static const QPointF rates[] = {{0.22, 0.3}, {0.62, 0.26}, {0.3, 0.72}, {0.74, 0.68}};
    return rates[(k - 1) % 4];
}

// The demo site plan: lawns, a road and four buildings. It is as large as
// the plan area of a project's detail window, so the whole plan shows there;
// larger plans are dragged.
constexpr int kPlanWidth = 840;
// The buildings, the road and the caption are placed relative to this size, while the road width
// and the building size are fixed pixels.
constexpr int kPlanHeight = 550;

// SVG paints in document order, so lawn, roads, roundabout, buildings and caption must be appended
// in this order or an earlier shape would cover a later one. The project number only appears as
// the caption; the drawing is otherwise the same for every project.
QByteArray planPicture(int project)
{
    const QByteArray w = QByteArray::number(kPlanWidth), h = QByteArray::number(kPlanHeight);
    // Multiplying before dividing keeps the integer arithmetic from collapsing to 0: 550 * 47 / 70
    // gives 369 and 840 * 46 / 100 gives 386. The circle repeats both formulas and adds 17, half
    // the road width of 34, so it sits at (403, 386) on the centre of the crossing.
    const QByteArray roadY = QByteArray::number(kPlanHeight * 47 / 70), roadX = QByteArray::number(kPlanWidth * 46 / 100);
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 "
                     + w + " " + h + "\"><rect width=\"" + w + "\" height=\"" + h + "\" fill=\"#CFE8C4\"/>"
                     "<rect x=\"0\" y=\"" + roadY + "\" width=\"" + w + "\" height=\"34\" fill=\"#E6E1D3\"/>"
                     "<rect x=\"" + roadX + "\" y=\"0\" width=\"34\" height=\"" + h + "\" fill=\"#E6E1D3\"/>"
                     "<circle cx=\"" + QByteArray::number(kPlanWidth * 46 / 100 + 17) + "\" cy=\""
                     + QByteArray::number(kPlanHeight * 47 / 70 + 17) + "\" r=\"50\" fill=\"#9FD0F0\"/>";
    for (int k = 1; k <= 4; ++k) {
        const QPointF r = buildingRates(k);
        // The rate marks the centre of a building, so half its size is taken off for the corner.
        // Building 1 has its centre at (184, 165) and its 120 by 90 rectangle starts at (124,
        // 120).
        const int x = int(r.x() * kPlanWidth), y = int(r.y() * kPlanHeight);
        svg += "<rect x=\"" + QByteArray::number(x - 60) + "\" y=\"" + QByteArray::number(y - 45)
               + "\" width=\"120\" height=\"90\" rx=\"6\" fill=\"#F4F1EA\" stroke=\"#8A8170\" stroke-width=\"3\"/>";
    }
    svg += "<text x=\"20\" y=\"" + QByteArray::number(kPlanHeight - 20)
           + "\" font-family=\"sans-serif\" font-size=\"22\" fill=\"#51704A\">" + QByteArray::number(project)
           + "</text></svg>";
    return svg;
}

// A tall picture of a demo introduction: a coloured band with a number.
QByteArray introPicture(int number)
{
    // The number picks both colour and caption, and must not be negative because it indexes this
    // array. Project 3002 asks for 30020, 30021 and 30022: number % 4 gives the first three
    // colours, and number % 10 + 1 prints 1, 2 and 3.
    static const char *const colours[] = {"#0C91EB", "#49C8A6", "#F9933F", "#A060BC"};
    const QByteArray colour(colours[number % 4]);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"750\" height=\"1100\" viewBox=\"0 0 750 1100\">"
           "<rect width=\"750\" height=\"1100\" fill=\"" + colour + "\"/>"
           "<rect x=\"60\" y=\"420\" width=\"630\" height=\"520\" fill=\"#fff\" opacity=\"0.85\"/>"
           "<path d=\"M200 900v-260l175-130 175 130v260z\" fill=\"" + colour + "\"/>"
           "<text x=\"60\" y=\"200\" font-family=\"sans-serif\" font-size=\"120\" font-weight=\"700\" fill=\"#fff\">"
           + QByteArray::number(number % 10 + 1) + "</text></svg>";
}

// The amount a seeded coupon starts with.
QString seedCouponAmount(int project)
{
    // Gives five steps from 10000 to 30000. Project 3001 has 3001 % 5 = 1 and so starts with
    // 15000.
    return QString::number(10000 + (project % 5) * 5000);
}

// The coupon picture with the amount it is worth.
QByteArray couponPicture(const QString &amount)
{
    // The amount comes from a text column and is placed inside markup, so it is escaped; a bare
    // "<" or "&" would make the SVG unreadable.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"140\" viewBox=\"0 0 800 140\">"
           "<rect width=\"800\" height=\"140\" rx=\"10\" fill=\"#F94283\"/>"
           "<circle cx=\"0\" cy=\"70\" r=\"22\" fill=\"#fff\"/><circle cx=\"800\" cy=\"70\" r=\"22\" fill=\"#fff\"/>"
           "<line x1=\"560\" y1=\"10\" x2=\"560\" y2=\"130\" stroke=\"#fff\" stroke-dasharray=\"8 6\" stroke-width=\"3\"/>"
           "<text x=\"60\" y=\"92\" font-family=\"sans-serif\" font-size=\"56\" font-weight=\"700\" fill=\"#fff\">"
           + amount.toHtmlEscaped().toUtf8() + "</text></svg>";
}

const QStringList &salesNewsTypes()
{
    // The position is the meaning: type t, stored as 1 to 6, is the entry at t - 1. Reordering the
    // list would rename news already stored, and adding a name also means raising the limit of 6
    // in saveNews.
    static const QStringList names{QStringLiteral("楼盘资讯"), QStringLiteral("优惠信息"), QStringLiteral("销控信息"),
                                   QStringLiteral("施工进度"), QStringLiteral("最新活动"), QStringLiteral("销售动态")};
    return names;
}

bool salesFitting(const QString &text)
{
    return text.size() <= kMaxSalesText;
}

// A rate as sent: a number from 0 to 1.
bool rateValue(const QString &text, double *value)
{
    // The lower bound is tested only once read has succeeded, so a failed read is refused without
    // looking at the value.
    return numbertext::read(text, value, 1.0) && *value >= 0;
}

// A digit count of the reporting rule: digits only, 0 to 11.
bool ruleDigits(const QString &text, int *value)
{
    // The pattern comes before toInt because toInt alone would also take a sign or surrounding
    // spaces, such as "+3". A leading zero is fine: "07" reads as 7.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,2}$"));
    if (!digits.match(text).hasMatch())
        return false;
    *value = text.toInt();
    // Two digits can still be 12 to 99, which are refused here. The value has been written by
    // then, so callers may use it only after a true result.
    return *value <= 11;
}

// Gives project's row the reporting rule of its sales policy, so that the
// rule the project list shows agrees with the one reports are checked by.
bool syncProjectRule(QSqlQuery &query, int project, int before, int after, QString *error = nullptr)
{
    // Only the two rule columns of nhproject are touched. The seeding and the policy route both
    // call this right after writing nhpolicy, which keeps the two copies of the rule equal; any
    // new writer of telbefore or telafter has to do the same.
    return runQuery(query, QStringLiteral("update nhproject set telbefore = ?, telafter = ? where id = ?"),
                    {QString::number(before), QString::number(after), project}, error);
}

// An empty object stands for "no policy yet", and callers test it with isEmpty. A stored policy
// can never look empty, even with blank texts, because its object has all seven keys.
QJsonObject policyRecord(DemoConnection &connection, int project)
{
    QSqlQuery query(connection.database());
    if (runQuery(query, QStringLiteral("select yongjinticheng, yongjin, telbefore, telafter, baobei, houseinfo "
                                       "from nhpolicy where nhid = ?"),
                 {project})
        && query.next()) {
        // Tiers come back as the editor sent them, joined by "_kvx_", as the
        // server keeps them.
        return QJsonObject{{"yongjinticheng", query.value(0).toString()}, {"yongjin", query.value(1).toString()},
                           {"telbefore", query.value(2).toInt()},         {"telafter", query.value(3).toInt()},
                           {"baobei", query.value(4).toString()},         {"houseinfo", query.value(5).toString()},
                           {"isfirst", false}};
    }
    // A project that never had a policy has none: the server answers it
    // with no record at all.
    return QJsonObject();
}

// Fills every table of the sales information for each project the company has at that moment, so
// the nhproject rows must exist first. The flag ok is carried through the steps of a project:
// after the first failure the remaining statements are skipped and the function returns false.
bool writeSalesDemo(DemoConnection &connection, int companyId, QString *error)
{
    QSqlQuery query(connection.database());
    QList<int> projects;
    if (!runQuery(query, QStringLiteral("select id from nhproject where companyid = ? order by id"), {companyId}, error))
        return false;
    // The ids are read into a list first because the same query object runs the inserts below,
    // which would throw away a result still being stepped through.
    while (query.next())
        projects << query.value(0).toInt();
    query.finish();
    // A fixed moment from which the news items count back, so their times do not depend on the day
    // the database is made.
    const QDateTime base = demotime::demoTime(2026, 11, 30, 10, 0);
    for (int project : qAsConst(projects)) {
        // The remainders of n spread the variants. Project 3001 (n = 0) gets a policy, a text
        // introduction and a shown coupon, 3002 (n = 1) a policy, photos and a hidden coupon, and
        // 3003 (n = 2) no policy at all.
        const int n = project - kFirstSalesProject;
        // The plan is a drawn SVG that scales without loss, so one address serves as both the
        // ordinary and the high-definition picture.
        const QString plan = kSalesRoot + QStringLiteral("files/nhplan.svg?n=%1").arg(project);
        bool ok = runQuery(query, QStringLiteral("insert or replace into nhplan values(?,?,?)"), {project, plan, plan},
                           error);
        static const char *const kinds[] = {"板楼", "塔楼", "塔板结合", "板楼"};
        // The mark ids are fixed by project * 10 + k, for example 30011 to 30014 for project 3001.
        // settleDemoMarks and the "*" branch of nhouse/nhloudongposts both rely on this form.
        for (int k = 1; ok && k <= 4; ++k) {
            const QPointF r = buildingRates(k);
            // The state comes from salesgrid for the same building id, so the plan agrees with the
            // sales control. The final "*" is not a house type id: nhouse/nhloudongposts replaces
            // it with two of the project's types when the list is read.
            ok = runQuery(query, QStringLiteral("insert or replace into nhmark values(?,?,?,?,?,?,?,?,?)"),
                          {project * 10 + k, project, QStringLiteral("%1号楼").arg(k), QString::number(r.x()),
                           QString::number(r.y()),
                           QString::fromUtf8(salesgrid::saleText(salesgrid::buildingSale(project, project * 10 + k))),
                           QString::fromUtf8(kinds[k - 1]),
                           salesgrid::buildingNote(project, project * 10 + k),
                           QStringLiteral("*")},
                          error);
        }
        // Every third project never set its policy.
        if (ok && n % 3 != 2) {
            // Odd n gets two commission tiers joined by "_kvx_", even n a single one. The
            // buildings named as on sale shift in the same way: 1 and 3 for even n, 2 and 4 for
            // odd n.
            ok = runQuery(query, QStringLiteral("insert or replace into nhpolicy values(?,?,?,?,?,?,?)"),
                          {project, n % 2 ? QStringLiteral("1%_kvx_1.5%") : QStringLiteral("2%"),
                           QStringLiteral("成交后次月结佣，带看须有报备记录。"), 3, 4,
                           QStringLiteral("报备后7天内带看有效，30天内成交有效。"),
                           QStringLiteral("%1号楼、%2号楼在售，89–143㎡三至四居。").arg(1 + n % 2).arg(3 + n % 2)},
                          error);
            // The project row carries the same rule: the project picker and
            // the reports' masks show the one the policy sets. The demo's
            // projects all take the usual first three and last four digits,
            // so its reports read alike.
            ok = ok && syncProjectRule(query, project, 3, 4, error);
        }
        // Introductions: text for even projects, photos for odd ones.
        QString intro;
        // It is n that must be even, not the project id: 3001 has n = 0 and gets text, 3002 has n
        // = 1 and gets photos.
        if (n % 2 == 0) {
            intro = QStringLiteral("项目位于城市新区核心，毗邻地铁站与商业中心。\n社区绿化率35%，"
                                   "规划幼儿园与社区公园，配套成熟。");
        } else {
            // The same content column holds either plain text or this JSON array of photos, so a
            // reader has to tell the two apart by the content itself. The picture numbers are
            // project * 10 + i, which makes the three photos of a project differ.
            QJsonArray photos;
            for (int i = 0; i < 3; ++i) {
                const QString photo = kSalesRoot + QStringLiteral("files/nhintro.svg?n=%1").arg(project * 10 + i);
                photos.append(QJsonObject{{"hdphoto", photo}, {"photo", photo}, {"sort", i}});
            }
            intro = QString::fromUtf8(QJsonDocument(photos).toJson(QJsonDocument::Compact));
        }
        ok = ok && runQuery(query, QStringLiteral("insert or replace into nhintro values(?,?)"), {project, intro}, error);
        const int news = project == kNewsProject ? 45 : 3;
        // Subjects of several lengths, some longer than a news row shows.
        const QStringList subjects{QStringLiteral("1号楼加推"), QStringLiteral("周末看房团报名开启，到访即送精美礼品一份"),
                                   QStringLiteral("样板间开放"), QStringLiteral("二期主体结构顺利封顶")};
        // Types run through 1 to 6 and then start again, while the four subjects repeat on their
        // own cycle. The first item is thus of type 1 with the first subject, and the seventh is
        // of type 1 with the third.
        for (int i = 0; ok && i < news; ++i) {
            const int type = i % 6 + 1;
            const QString title = QStringLiteral("%1第%2期：%3")
                                      .arg(salesNewsTypes().at(type - 1))
                                      .arg(i + 1)
                                      .arg(subjects.at(i % subjects.size()));
            // The id is left to the database, so unlike the "insert or replace" rows around it a
            // second run would add these items again; writeOnce around the seeding is what guards
            // against that. Item i is dated news - i days before the base, so the last one is one
            // day old and higher ids are newer.
            ok = runQuery(query, QStringLiteral("insert into nhnews(nhid, type, title, content, time) values(?,?,?,?,?)"),
                          {project, type, title,
                           QStringLiteral("第%1条楼盘动态：本周末售楼处开放，欢迎预约看房。").arg(i + 1),
                           base.addDays(-(news - i)).toString(QStringLiteral("yyyy-MM-dd HH:mm"))},
                          error);
        }
        // Every project gets a coupon row with picture and amount, even when yhqshow is 0. An odd
        // n therefore has a coupon that is set but hidden, which differs from having no row.
        const QString coupon = kSalesRoot + QStringLiteral("files/nhcoupon.svg?n=%1").arg(project);
        ok = ok && runQuery(query, QStringLiteral("insert or replace into nhcoupon values(?,?,?,?)"),
                            {project, n % 2 == 0 ? 1 : 0, coupon, seedCouponAmount(project)},
                            error);
        if (!ok)
            return false;
    }
    return true;
}

// Databases made before a demo building's mark told its rooms: a building
// whose sales control is written gets the state its rooms stand in, one not
// yet written the note and the state of the units it will get. A mark the
// editor has written is kept.
bool settleDemoMarks(DemoConnection &connection, int companyId, QString *error)
{
    // The work goes in three passes: find the buildings whose sales control is written, collect
    // the demo marks, then update them. Each result is read to its end before the next statement
    // because one query object serves them all.
    QSqlQuery query(connection.database());
    QSet<int> written;
    // The table belongs to the sales control and may not exist yet. Selecting from a missing table
    // is an error in SQLite, so its name is looked up first; without it the set stays empty and
    // every building counts as not yet written.
    if (runQuery(query, QStringLiteral("select 1 from sqlite_master where type = 'table' and name = 'nhxk_seed'"), {}, error)
        && query.next()) {
        query.finish();
        if (!runQuery(query, QStringLiteral("select nhdongid from nhxk_seed"), {}, error))
            return false;
        while (query.next())
            written.insert(query.value(0).toInt());
    }
    query.finish();
    struct Mark { int id; int project; QString note; };
    QList<Mark> marks;
    // Integer division picks out the demo ids: 30012 / 10 is 3001, its own project, and 30012 % 10
    // is 2. The join keeps the marks of other companies out.
    if (!runQuery(query, QStringLiteral("select m.id, m.nhid, m.jieshao from nhmark m join nhproject p on p.id = m.nhid "
                                        "where p.companyid = ? and m.id / 10 = m.nhid and m.id % 10 between 1 and 4"),
                  {companyId}, error))
        return false;
    // Collected before any update, since the loop below reuses the query and also hands the
    // connection to salesgrid.
    while (query.next())
        marks.append({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toString()});
    query.finish();
    // This must match what salesgrid::buildingNote writes, apart from the numbers. It is anchored
    // at both ends, so a note to which a user added even one word no longer matches and is left
    // alone.
    static const QRegularExpression demoNote(QStringLiteral("^\\d号楼，\\d个单元，地上\\d+层、地下1层，南北通透。$"));
    for (const Mark &mark : qAsConst(marks)) {
        // A written building takes its state from its actual rooms, whoever wrote the note. The
        // note is handled separately and is rewritten only if it is in the demo's words and names
        // other numbers than buildingNote gives now.
        if (written.contains(mark.id)) {
            // A note in the demo's own words names the floors the building
            // was made with; one a user wrote stays as written.
            if (!salesgrid::markFollowsRooms(connection, mark.id))
                return false;
            const QString note = salesgrid::buildingNote(mark.project, mark.id);
            if (demoNote.match(mark.note).hasMatch() && mark.note != note
                && !runQuery(query, QStringLiteral("update nhmark set jieshao = ? where id = ?"), {note, mark.id}, error))
                return false;
        } else if (demoNote.match(mark.note).hasMatch()
                   && !runQuery(query, QStringLiteral("update nhmark set jieshao = ?, state = ? where id = ?"),
                                {salesgrid::buildingNote(mark.project, mark.id),
                                 QString::fromUtf8(salesgrid::saleText(salesgrid::buildingSale(mark.project, mark.id))),
                                 mark.id},
                                error)) {
            return false;
        }
    }
    return true;
}

} // namespace
} // namespace newhousesales

// The first step creates the tables and seeds them, the second brings older marks up to date. They
// are joined by && because the second reads nhmark, which the first creates, and must not run
// after a failure.
bool DemoCompany::Private::prepareNewHouseSales(DemoConnection &connection, QString *error)
{
    using namespace newhousesales;
    return writeOnce(connection, kSalesMeta, error, [&] {
        QSqlQuery query(connection.database());
        // Column order matters here: the rows of nhpolicy, nhplan, nhmark, nhintro and nhcoupon
        // are written with plain "values(...)" and no column names. A column added or moved means
        // changing those statements as well. The chain stops at the first table that fails, and
        // seeding comes last because it needs them all.
        return runQuery(query, QStringLiteral("create table if not exists nhpolicy(nhid integer primary key, "
                                              "yongjinticheng varchar, yongjin varchar, telbefore int, telafter int, "
                                              "baobei varchar, houseinfo varchar)"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists nhplan(nhid integer primary key, "
                                                 "photo varchar, hdphoto varchar)"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists nhmark(id integer primary key autoincrement, nhid int, "
                                                 "title varchar, x varchar, y varchar, state varchar, leixing varchar, "
                                                 "jieshao varchar, huxingid varchar)"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists nhintro(nhid integer primary key, "
                                                 "content varchar)"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists nhnews(id integer primary key "
                                                 "autoincrement, nhid int, type int, title varchar, content varchar, "
                                                 "time varchar)"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists nhcoupon(nhid integer primary key, "
                                                 "yhqshow int, yhqphoto varchar, yhmoney varchar)"), {}, error)
               && writeSalesDemo(connection, companyId, error);
    }) && writeOnce(connection, kSalesMarksMeta, error, [&] { return settleDemoMarks(connection, companyId, error); });
}

// The handlers registered here run long after this function has returned. They therefore copy the
// small helper lambdas and hold p and srv as pointers, so this object and the server must outlive
// the handlers.
void DemoCompany::Private::installNewHouseSales(StandinServer &server)
{
    using namespace newhousesales;
    Private *p = this;
    StandinServer *srv = &server;

    // Used where a handler has work to do before the database is taken. The other member routes go
    // through route, whose work function is handed the connection and the user straight away.
    auto asMember = [p](const Request &request, const MemberWork &work) { return p->asCompanyMember(request, work); };
    // Captures the server by reference, which is fine for a helper called only while this function
    // runs; it must not be copied into a handler in place of srv.
    auto route = [&server, p](const char *path, MemberRoute work) { p->memberRoute(server, path, std::move(work)); };
    // The project named by field, when it is one of this company's.
    auto projectOf = [p](DemoConnection &connection, const Request &request, const char *field) {
        // A missing id and another company's project both end as 0, so callers test one value and
        // give the same answer, which does not tell whether the project exists elsewhere.
        const int id = positiveIntId(request, QLatin1String(field));
        return p->ownsProject(connection, id) ? id : 0;
    };
    const QString noProject = QStringLiteral("该项目不存在或已被删除");

    // The project's house types as the house-type list serves them; used to
    // fill each mark's "huxinginfo".
    auto houseTypes = [srv](const Request &request, int project) {
        QList<QJsonObject> rows;
        // The handler is looked up at each request, not now, so it does not matter which family is
        // installed first. If none is registered the list stays empty and the marks are served
        // without house types.
        const Handler handler = srv->handler(QStringLiteral("nhouse/nhhuxingposts"));
        if (handler) {
            // The copy keeps the rest of the caller's request, so the other handler answers the
            // same caller. Path and form are replaced and the parts dropped, so that it sees only
            // the project asked for and none of this request's other fields.
            Request ask = request;
            ask.path = QStringLiteral("nhouse/nhhuxingposts");
            ask.form = {{QStringLiteral("nhid"), QString::number(project)}};
            ask.parts.clear();
            // Each step of this chain tolerates a bad reply: a body that is not JSON, or one whose
            // data is not an array, turns into an empty array and so into no rows.
            const QJsonValue data = QJsonDocument::fromJson(handler(ask).body).object().value(QStringLiteral("data"));
            for (const QJsonValue &row : data.toArray()) {
                if (row.isObject())
                    rows << row.toObject();
            }
        }
        return rows;
    };

    // The house types are asked for before the database is taken: their
    // handler takes it itself.
    server.setHandler(QStringLiteral("nhouse/nhloudongposts"), [asMember, projectOf, houseTypes,
                                                               noProject](const Request &request) {
        // This runs before the project is known to belong to the company. The check follows inside
        // asMember, and a refused project returns before the types are used.
        const QList<QJsonObject> types = houseTypes(request, positiveIntId(request, QStringLiteral("nhid")));
        return asMember(request, [&](DemoConnection &connection, const QVariantMap &) {
            const int project = projectOf(connection, request, "nhid");
            if (!project)
                return refused(noProject);
            QSqlQuery query(connection.database());
            QString photo;
            // A project without a plan row is not an error: photo stays empty and the marks are
            // still listed.
            if (runQuery(query, QStringLiteral("select photo from nhplan where nhid = ?"), {project}) && query.next())
                photo = withRequestRoot(query.value(0).toString(), request);
            QJsonArray list;
            if (!runQuery(query, QStringLiteral("select id, title, x, y, state, leixing, jieshao, huxingid from nhmark "
                                                "where nhid = ? order by id"),
                          {project}))
                return failed(query.lastError().text());
            while (query.next()) {
                const int id = query.value(0).toInt();
                QJsonArray chosen;
                const QString ids = query.value(7).toString();
                // The start index depends on the building, so neighbours show different pairs.
                // With three types, 30012 starts at index 1 and shows the types at 1 and 2, while
                // 30013 shows those at 2 and 0. With no types the loop bound is 0, so the modulo
                // is never taken with a zero divisor.
                if (ids == QLatin1String("*")) {
                    // A demo building: two of the project's house types.
                    for (int i = 0; i < qMin(2, types.size()); ++i)
                        chosen.append(types.at((id % 10 - 1 + i) % types.size()));
                } else {
                    // The outer loop follows the stored ids, so the types come out in the order
                    // they were chosen. An id that is not among the project's types matches
                    // nothing and is silently dropped, which covers a house type deleted since.
                    for (const QString &part : ids.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                        for (const QJsonObject &type : types) {
                            if (jsonfields::number(type.value(QStringLiteral("id"))) == part.toInt())
                                chosen.append(type);
                        }
                    }
                }
                // House types are sent as whole objects, not ids, while x and y go out as the text
                // that was stored.
                list.append(QJsonObject{{"id", id},
                                        {"title", query.value(1).toString()},
                                        {"x", query.value(2).toString()},
                                        {"y", query.value(3).toString()},
                                        {"state", query.value(4).toString()},
                                        {"leixing", query.value(5).toString()},
                                        {"jieshao", query.value(6).toString()},
                                        {"huxinginfo", chosen}});
            }
            return done(QJsonObject{{"photo", photo}, {"list", list}});
        });
    });

    route("nhouse/nhloudongphoto", [projectOf, noProject](DemoConnection &connection, const QVariantMap &user,
                                                          const Request &request) {
        if (!hasRightWithSection(connection, user, SalesEntryRight, QStringLiteral("楼栋信息")))
            return refused(QStringLiteral("您没有上传楼栋底图的权限"));
        const int project = projectOf(connection, request, "nhid");
        if (!project)
            return refused(noProject);
        // Addresses go through storedAddress before saving, the counterpart of withRequestRoot on
        // reading. Emptiness and length are tested on the converted text because that is what is
        // stored.
        const QString photo = storedAddress(request.field(QStringLiteral("photo")).trimmed(), request);
        const QString hd = storedAddress(request.field(QStringLiteral("hdphoto")).trimmed(), request);
        if (photo.isEmpty() || hd.isEmpty() || !salesFitting(photo) || !salesFitting(hd))
            return refused(QStringLiteral("请上传底图"));
        QSqlQuery query(connection.database());
        // One row per project, so a new plan replaces the old one. The marks need no change: their
        // positions are fractions of the picture and keep their relative place on a plan of
        // another size.
        if (!runQuery(query, QStringLiteral("insert or replace into nhplan values(?,?,?)"), {project, photo, hd}))
            return failed(query.lastError().text());
        return done();
    });

    // add and modify: the editor's fields.
    auto saveMark = [p, projectOf, noProject](DemoConnection &connection, const QVariantMap &user,
                                              const Request &request, bool edit) {
        if (!hasRightWithSection(connection, user, edit ? SalesEditRight : SalesEntryRight, QStringLiteral("楼栋信息")))
            return refused(edit ? QStringLiteral("您没有编辑楼栋标注的权限") : QStringLiteral("您没有添加楼栋标注的权限"));
        QSqlQuery query(connection.database());
        int project = 0;
        // A change keeps the building's own state and kind, even ones the
        // lists lack (entered elsewhere).
        QString storedState, storedKind;
        const int id = positiveIntId(request, QStringLiteral("id"));
        if (edit) {
            // The join is the ownership test for a change, and the update further down names only
            // the id because of it. The nhid of the request is not read here, so a change cannot
            // move a mark to another project.
            if (id && runQuery(query, QStringLiteral("select m.nhid, m.state, m.leixing from nhmark m join nhproject p on p.id = m.nhid "
                                                     "where m.id = ? and p.companyid = ?"),
                               {id, p->companyId})
                && query.next()) {
                project = query.value(0).toInt();
                storedState = query.value(1).toString();
                storedKind = query.value(2).toString();
            }
            // Releases the select before the same query object runs the update.
            query.finish();
            if (!project)
                return refused(QStringLiteral("该楼栋不存在或已被删除"));
        } else if (!(project = projectOf(connection, request, "nhid"))) {
            return refused(noProject);
        }
        auto field = [&request](const char *key) { return request.field(QLatin1String(key)); };
        double x = 0, y = 0;
        // The numbers are needed only for this test. What is stored is the trimmed text as sent,
        // so a position comes back with the digits the editor gave it.
        if (!rateValue(field("x"), &x) || !rateValue(field("y"), &y))
            return refused(QStringLiteral("标注位置不正确"));
        if (fieldrules::isBlank(field("title")))
            return refused(QStringLiteral("请填写楼栋名！"));
        static const QStringList states{QStringLiteral("在售"), QStringLiteral("待售"), QStringLiteral("售罄")};
        static const QStringList kinds{QStringLiteral("板楼"), QStringLiteral("塔楼"), QStringLiteral("塔板结合")};
        // A value outside the list passes only if it is exactly what this mark already holds. An
        // empty stored value gives no such exemption, so a mark without a state has to be given
        // one from the list when it is edited.
        const bool stateKept = edit && !storedState.isEmpty() && field("state") == storedState;
        const bool kindKept = edit && !storedKind.isEmpty() && field("leixing") == storedKind;
        if ((!states.contains(field("state")) && !stateKept) || (!kinds.contains(field("leixing")) && !kindKept))
            return refused(QStringLiteral("参数错误"));
        // Takes nothing at all or ids joined by single commas, so "12,5" passes and "12,,5" does
        // not. Nine digits always fit an int, which the toInt in nhouse/nhloudongposts relies on.
        // The seeded "*" does not match, so once a demo building is edited it shows just the types
        // that were chosen.
        static const QRegularExpression idList(QStringLiteral("^([0-9]{1,9}(,[0-9]{1,9})*)?$"));
        if (!idList.match(field("huxingid")).hasMatch())
            return refused(QStringLiteral("参数错误"));
        if (!salesFitting(field("title")) || !salesFitting(field("jieshao")))
            return refused(QStringLiteral("内容过长"));
        // The order serves two statements: it is the order of the update's set list and also that
        // of the nhmark columns after id and nhid. The insert puts those two in front and the
        // update adds the id at the end.
        const QVariantList values{field("title"), field("x").trimmed(), field("y").trimmed(), field("state"),
                                  field("leixing"), field("jieshao"), field("huxingid")};
        bool ok = false;
        int markId = id;
        if (edit) {
            ok = runQuery(query, QStringLiteral("update nhmark set title = ?, x = ?, y = ?, state = ?, leixing = ?, "
                                                "jieshao = ?, huxingid = ? where id = ?"),
                          values + QVariantList{id});
        } else {
            // Past every demo building id, so a new mark never takes one.
            markId = int(newRecordId(connection.database(), QStringLiteral("nhmark"), 99999));
            // Without a usable id the insert is skipped and the request is answered as failed.
            ok = markId > 0;
            ok = ok && runQuery(query, QStringLiteral("insert into nhmark values(?,?,?,?,?,?,?,?,?)"),
                                QVariantList{markId, project} + values);
        }
        if (!ok)
            return failed(query.lastError().text());
        // Both cases return the mark's id; after an add this is how the caller learns the new one.
        return done(QJsonObject{{"id", markId}});
    };
    route("nhouse/nhloudongadd", [saveMark](DemoConnection &c, const QVariantMap &u, const Request &r) { return saveMark(c, u, r, false); });
    route("nhouse/nhloudongmodify", [saveMark](DemoConnection &c, const QVariantMap &u, const Request &r) { return saveMark(c, u, r, true); });
    route("nhouse/nhloudongdelete", [p](DemoConnection &connection, const QVariantMap &user, const Request &request) {
        if (!hasRightWithSection(connection, user, SalesEditRight, QStringLiteral("楼栋信息")))
            return refused(QStringLiteral("您没有删除楼栋标注的权限"));
        QSqlQuery query(connection.database());
        // The company is tested in the statement itself, so no separate lookup is needed. An
        // unknown id and a mark of another company both affect no row and get the same answer
        // below.
        if (!runQuery(query, QStringLiteral("delete from nhmark where id = ? and nhid in (select id from nhproject "
                                            "where companyid = ?)"),
                      {positiveIntId(request, QStringLiteral("id")), p->companyId}))
            return failed(query.lastError().text());
        if (query.numRowsAffected() < 1)
            return refused(QStringLiteral("该楼栋不存在或已被删除"));
        return done();
    });

    // The policy and introduction routes take the project as "id", whereas the plan, news and
    // coupon routes call it "nhid". Reading needs no right item, only membership and a project of
    // the company.
    route("nhouse/nhzhengce", [projectOf, noProject](DemoConnection &connection, const QVariantMap &, const Request &request) {
        const int project = projectOf(connection, request, "id");
        if (!project)
            return refused(noProject);
        const QJsonObject policy = policyRecord(connection, project);
        // An empty policy is sent as JSON null, not as an empty object, so a client can tell a
        // policy never set from one whose texts are blank.
        return done(policy.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(policy));
    });
    route("nhouse/updatezhengce", [projectOf, noProject](DemoConnection &connection, const QVariantMap &user,
                                                         const Request &request) {
        const int project = projectOf(connection, request, "id");
        if (!project)
            return refused(noProject);
        // This has to be known before the right is checked, because it selects the right. The
        // first save creates the row, so the same user needs the editing right from the second
        // save on.
        const bool first = policyRecord(connection, project).isEmpty();
        if (!hasRightWithSection(connection, user, first ? SalesEntryRight : SalesEditRight, QStringLiteral("销售政策")))
            return refused(QStringLiteral("您没有编辑销售政策的权限"));
        auto field = [&request](const char *key) { return request.field(QLatin1String(key)); };
        int before = 0, after = 0;
        // The sum is reached only if both fields parsed, so it never uses a half-read pair. 3 + 4
        // passes and so does 11 + 0, which shows the whole number; 0 + 0 would show nothing and 6
        // + 6 exceeds the eleven digits, so both are refused.
        if (!ruleDigits(field("telbefore"), &before) || !ruleDigits(field("telafter"), &after) || before + after < 1
            || before + after > 11)
            return refused(QStringLiteral("报备规则不符合要求，请修改后再提交！"));
        for (const char *key : {"yongjinticheng", "yongjin", "baobei", "houseinfo"}) {
            if (!salesFitting(field(key)))
                return refused(QStringLiteral("内容过长"));
        }
        QSqlQuery query(connection.database());
        // The whole row is replaced, so no text of the old policy survives in a column. The rule
        // then goes to the project row within the same condition, and a failure of either
        // statement is answered as failed.
        if (!runQuery(query, QStringLiteral("insert or replace into nhpolicy values(?,?,?,?,?,?,?)"),
                      {project, field("yongjinticheng"), field("yongjin"), before, after, field("baobei"),
                       field("houseinfo")})
            || !syncProjectRule(query, project, before, after))
            return failed(query.lastError().text());
        return done();
    });

    route("nhouse/nhmaidian", [projectOf, noProject](DemoConnection &connection, const QVariantMap &, const Request &request) {
        const int project = projectOf(connection, request, "id");
        if (!project)
            return refused(noProject);
        QSqlQuery query(connection.database());
        // The root is filled in over the whole content, so it works for addresses inside rich text
        // and for those inside the JSON photo list alike. "isfirst" reports whether a row exists,
        // not whether the content is blank.
        if (runQuery(query, QStringLiteral("select content from nhintro where nhid = ?"), {project}) && query.next())
            return done(QJsonObject{{"content", withRequestRoot(query.value(0).toString(), request)}, {"isfirst", false}});
        return done(QJsonObject{{"content", ""}, {"isfirst", true}});
    });
    route("nhouse/updatemaidian", [projectOf, noProject](DemoConnection &connection, const QVariantMap &user,
                                                         const Request &request) {
        const int project = projectOf(connection, request, "id");
        if (!project)
            return refused(noProject);
        QSqlQuery query(connection.database());
        // Only the existence of the row counts, and it must be known before the right is chosen.
        // The select is finished because the query is used again for the write.
        const bool first = !(runQuery(query, QStringLiteral("select 1 from nhintro where nhid = ?"), {project})
                             && query.next());
        query.finish();
        if (!hasRightWithSection(connection, user, first ? SalesEntryRight : SalesEditRight, QStringLiteral("楼盘介绍")))
            return refused(QStringLiteral("您没有编辑楼盘介绍的权限"));
        // The introduction's rich text holds its pictures' addresses.
        const QString content = storedAddress(request.field(QStringLiteral("content")), request);
        if (content.isEmpty())
            return refused(QStringLiteral("请填写楼盘介绍"));
        // Measured after the addresses are converted, so the limit applies to the text as stored.
        if (!salesFitting(content))
            return refused(QStringLiteral("内容过长"));
        if (!runQuery(query, QStringLiteral("insert or replace into nhintro values(?,?)"), {project, content}))
            return failed(query.lastError().text());
        return done();
    });

    route("nhouse/nhdongtaiposts", [projectOf, noProject](DemoConnection &connection, const QVariantMap &,
                                                          const Request &request) {
        const int project = projectOf(connection, request, "nhid");
        if (!project)
            return refused(noProject);
        const ListPage page = listPageOf(request, kNewsPage, kNewsPage);
        QSqlQuery query(connection.database());
        QJsonArray rows;
        // Times are text in the form year-month-day hour:minute, which sorts in time order as it
        // stands. They are exact only to the minute, so the id settles ties; without it two items
        // of the same minute could swap between requests and show up twice or not at all across
        // pages.
        if (!runQuery(query, QStringLiteral("select id, type, title, content, time from nhnews where nhid = ? "
                                            "order by time desc, id desc limit ? offset ?"),
                      {project, page.size, page.offset()}))
            return failed(query.lastError().text());
        while (query.next()) {
            // The name is fetched with value, not at, because a stored type may lie outside 1 to
            // 6. Such an item gets an empty name instead of an index error.
            const int type = query.value(1).toInt();
            rows.append(QJsonObject{{"id", query.value(0).toInt()},
                                    {"type", type},
                                    {"typeanme", salesNewsTypes().value(type - 1)},
                                    {"title", query.value(2).toString()},
                                    {"content", query.value(3).toString()},
                                    {"time", query.value(4).toString()}});
        }
        return done(rows);
    });
    // Adding and changing share the checks, but only an add needs a project from the request. A
    // change finds its row by the news id.
    auto saveNews = [p, projectOf, noProject](DemoConnection &connection, const QVariantMap &user,
                                              const Request &request, bool edit) {
        if (!hasRightWithSection(connection, user, edit ? SalesEditRight : SalesEntryRight, QStringLiteral("楼盘动态")))
            return refused(edit ? QStringLiteral("您没有编辑楼盘动态的权限") : QStringLiteral("您没有添加楼盘动态的权限"));
        auto field = [&request](const char *key) { return request.field(QLatin1String(key)); };
        bool ok = false;
        // The flag tells a type that is not a number from a real 0. It is used again below for the
        // result of the write, so the type must be judged before then.
        const int type = field("type").toInt(&ok);
        // A change may send back the news' own kind, even one the six lack.
        bool typeKept = false;
        // Only a change can have a stored kind, and only a type that parsed can be compared with
        // it. A news item stored with type 9 can thus be saved again with 9, but not given any
        // other number outside 1 to 6.
        if (edit && ok) {
            QSqlQuery stored(connection.database());
            typeKept = runQuery(stored, QStringLiteral("select type from nhnews where id = ?"),
                                {positiveIntId(request, QStringLiteral("id"))})
                       && stored.next() && stored.value(0).toInt() == type;
        }
        if (!ok || ((type < 1 || type > 6) && !typeKept))
            return refused(QStringLiteral("参数错误"));
        if (fieldrules::isBlank(field("content")))
            return refused(QStringLiteral("请填写消息内容"));
        if (fieldrules::isBlank(field("title")))
            return refused(QStringLiteral("请填写消息标题"));
        if (!salesFitting(field("content")) || !salesFitting(field("title")))
            return refused(QStringLiteral("内容过长"));
        QSqlQuery query(connection.database());
        if (edit) {
            // Neither time nor nhid is set, so an edited item keeps its place in the list and its
            // project. SQLite counts matched rows even when the values are the same, so saving
            // without a change is not mistaken for a missing item.
            ok = runQuery(query, QStringLiteral("update nhnews set type = ?, title = ?, content = ? where id = ? and "
                                                "nhid in (select id from nhproject where companyid = ?)"),
                          {type, field("title"), field("content"), positiveIntId(request, QStringLiteral("id")),
                           p->companyId});
            if (ok && query.numRowsAffected() < 1)
                return refused(QStringLiteral("该动态不存在或已被删除"));
        } else {
            // The time is the server's own, not one sent by the client, and has the same form as
            // the seeded times; another format would break the text ordering of the list.
            const int project = projectOf(connection, request, "nhid");
            if (!project)
                return refused(noProject);
            ok = runQuery(query, QStringLiteral("insert into nhnews(nhid, type, title, content, time) values(?,?,?,?,?)"),
                          {project, type, field("title"), field("content"),
                           demotime::now().toString(QStringLiteral("yyyy-MM-dd HH:mm"))});
        }
        return ok ? done() : failed(query.lastError().text());
    };
    route("nhouse/nhdongtaiadd", [saveNews](DemoConnection &c, const QVariantMap &u, const Request &r) { return saveNews(c, u, r, false); });
    route("nhouse/nhdongtaimodify", [saveNews](DemoConnection &c, const QVariantMap &u, const Request &r) { return saveNews(c, u, r, true); });
    route("nhouse/nhdongtaidelete", [p](DemoConnection &connection, const QVariantMap &user, const Request &request) {
        if (!hasRightWithSection(connection, user, SalesEditRight, QStringLiteral("楼盘动态")))
            return refused(QStringLiteral("您没有删除楼盘动态的权限"));
        QSqlQuery query(connection.database());
        if (!runQuery(query, QStringLiteral("delete from nhnews where id = ? and nhid in (select id from nhproject "
                                            "where companyid = ?)"),
                      {positiveIntId(request, QStringLiteral("id")), p->companyId}))
            return failed(query.lastError().text());
        // The delete itself succeeds even when nothing matches, so the row count is what reveals
        // an unknown id or another company's item.
        if (query.numRowsAffected() < 1)
            return refused(QStringLiteral("该动态不存在或已被删除"));
        return done();
    });

    route("nhouse/getyhqphoto", [projectOf, noProject](DemoConnection &connection, const QVariantMap &, const Request &request) {
        const int project = projectOf(connection, request, "nhid");
        if (!project)
            return refused(noProject);
        QSqlQuery query(connection.database());
        // The stored 0 or 1 becomes a JSON boolean. A hidden coupon is still sent with its picture
        // and amount, so a form can offer them again when it is switched back on.
        if (runQuery(query, QStringLiteral("select yhqshow, yhqphoto, yhmoney from nhcoupon where nhid = ?"), {project})
            && query.next())
            return done(QJsonObject{{"yhqshow", query.value(0).toInt() == 1},
                                    {"yhqphoto", withRequestRoot(query.value(1).toString(), request)},
                                    {"yhmoney", query.value(2).toString()}});
        // A project that never had a coupon set is answered with nothing.
        return done();
    });
    // Only a manager sets the coupon.
    route("nhouse/updateyhqphoto", [projectOf, noProject](DemoConnection &connection, const QVariantMap &user,
                                                          const Request &request) {
        // This reads the user's manager flag directly and consults no right item, so granting
        // items 60 or 61 does not open this route.
        if (jsonfields::number(user.value(QStringLiteral("ismanager"))) != 1)
            return refused(QStringLiteral("您没有设置优惠券的权限"));
        const int project = projectOf(connection, request, "nhid");
        if (!project)
            return refused(noProject);
        const QString show = request.field(QStringLiteral("yhqshow"));
        const QString photo = storedAddress(request.field(QStringLiteral("photo")), request);
        // Only the exact texts "0" and "1" are taken, so toInt on show further down cannot yield
        // anything else.
        if ((show != QLatin1String("0") && show != QLatin1String("1")) || !salesFitting(photo)
            || !salesFitting(request.field(QStringLiteral("yhmoney"))))
            return refused(QStringLiteral("参数错误"));
        // The picture is required only for a coupon that is to be shown; a hidden one may be saved
        // without it.
        if (show == QLatin1String("1") && photo.isEmpty())
            return refused(QStringLiteral("请选择优惠券图片！"));
        // The amount is whole yuan of at most nine digits, as the coupon form
        // takes it, and a shown coupon is worth something.
        const QString money = request.field(QStringLiteral("yhmoney"));
        static const QRegularExpression wholeYuan(QStringLiteral("^[0-9]{1,9}$"));
        // This applies to a hidden coupon as well, so hiding one still needs an amount, and "0"
        // will do. Nine digits at most keep the toInt below within range.
        if (!wholeYuan.match(money).hasMatch())
            return refused(QStringLiteral("优惠价格只能填写整数元，最多9位"));
        if (show == QLatin1String("1") && money.toInt() < 1)
            return refused(QStringLiteral("优惠券金额需大于0！"));
        QSqlQuery query(connection.database());
        // Replaces the whole row, so hiding a coupon also overwrites its picture and amount with
        // what this request sent. The amount is stored as text, and the coupon picture prints it
        // in just that form.
        if (!runQuery(query, QStringLiteral("insert or replace into nhcoupon values(?,?,?,?)"),
                      {project, show.toInt(), photo, request.field(QStringLiteral("yhmoney"))}))
            return failed(query.lastError().text());
        return done();
    });

    // The demo pictures, drawn as SVG.
    auto number = [](const Request &request, int low, int high) {
        bool ok = false;
        const int n = request.queryField(QStringLiteral("n")).toInt(&ok);
        return ok && n >= low && n <= high ? n : -1;
    };
    // These picture routes are set on the server directly and need only the number in the address.
    // The plan is drawn from that number alone, so it is served even for a project that does not
    // exist.
    server.setHandler(QStringLiteral("files/nhplan.svg"), [number](const Request &request) {
        const int n = number(request, 1, 99999);
        return n < 0 ? Reply::raw(404, "not found") : Reply::raw(200, planPicture(n), "image/svg+xml");
    });
    // The range is ten times that of the plan because the number is project * 10 + i: project 3002
    // asks for 30020 to 30022.
    server.setHandler(QStringLiteral("files/nhintro.svg"), [number](const Request &request) {
        const int n = number(request, 0, 999999);
        return n < 0 ? Reply::raw(404, "not found") : Reply::raw(200, introPicture(n), "image/svg+xml");
    });
    // The coupon shows the amount stored for its project, so a changed
    // amount is what the picture says.
    server.setHandler(QStringLiteral("files/nhcoupon.svg"), [number, p](const Request &request) {
        const int n = number(request, 1, 99999);
        // With an unusable number the database is not touched. A null value means no coupon row
        // and becomes 404 below. Both returns of the inner function must be QVariant, or its
        // result type could not be deduced.
        const QVariant amount = n < 0 ? QVariant() : p->withDb([n](DemoConnection &connection) {
            QSqlQuery query(connection.database());
            if (runQuery(query, QStringLiteral("select yhmoney from nhcoupon where nhid = ?"), {n}) && query.next())
                return query.value(0);
            return QVariant();
        });
        return amount.isNull() ? Reply::raw(404, "not found")
                               : Reply::raw(200, couponPicture(amount.toString()), "image/svg+xml");
    });
}

} // namespace standin
