// The app centre: the company's apps, what the company and its members have
// bought with the items of each purchase, the payment records, the quick-bar
// app list and the software branding.
//
// Table acbought: id, scope (1 company, 0 personal), staffid (0 for the
//   company's), companyid, data (the purchased item as a JSON object).
// Table acbuyitem: boughtid, sort, data (one item of a purchase, JSON).
// Table acpayrecord: id, companyid, ntype (0 purchase, 1 renewal or change,
//   2 top-up), data (the record as sent, amounts as decimal text).
// Table acappconfig: companyid, appitem (the quick bar's items, JSON text).
// Table acbrand: companyid, key, value (the branding values).
// Table acjobapps: jobid, appitem (the apps a job's staff see, JSON text).

#include "standin/base/DemoCompanyPrivate.h"
#include "core/JsonFields.h"
#include "core/FieldRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlQuery>

namespace standin {

using namespace detail;

namespace appcenter {
namespace {

constexpr const char *kMeta = "demoappcenter";
// Right item: buying or renewing the company's services.
constexpr int kBuyRight = 5;
// Bounds the list before its items are examined. Since each item must name a different catalogue
// app, a valid list is far shorter anyway.
constexpr int kMaxConfigItems = 100;
// The largest pagesize the payment records accept; 51 is refused rather than cut down to 50.
constexpr int kMaxPageSize = 50;

// The table is filled by position, so a new field belongs at the end or in every row. The order of
// rows is also the order of the app list and of the default lists, and it decides which apps the
// quick bar starts with.
struct CatalogueApp
{
    int id;
    int type;    // 0 software app, 1 value-added service
    bool show;
    const char *name;
    // The bare file name of the picture; the app list route adds the folder and ".png". It is read
    // as Latin-1, whereas name and describes are read as UTF-8.
    const char *icon;
    const char *describes;
};

// Server ids are those of the left bar; a hidden app and one of an unknown
// group show that the grid lists only what it should.
const CatalogueApp kCatalogue[] = {
    {1, 0, true, "房源本", "housebook", "出售、出租房源的录入、跟进、带看与共享"},
    {2, 0, true, "客户本", "customer", "求购、求租客户的登记、跟进与匹配"},
    {13, 0, true, "合同", "contract", "买卖与租赁合同的登记、审核、收付款"},
    {18, 0, true, "小区", "community", "小区档案、楼栋单元与户室信息"},
    {20, 0, true, "电子合同", "econtract", "在线签署合同，扫码确认，随时打印"},
    {23, 0, true, "新房", "newhouse", "新房项目、销控与客户报备"},
    {22, 0, true, "房源圈", "circle", "同行之间共享房源，合作成交"},
    {9, 0, true, "云采集", "cloud", "采集外网个人房源与客源"},
    {15, 0, true, "城市房源", "cityhouse", "城市公开房源查询与收藏"},
    {16, 0, true, "地图", "map", "在地图上找房、看周边配套"},
    {21, 0, true, "个人主页", "homepage", "经纪人的个人网店与名片"},
    {3, 0, true, "房贷计算", "loan", "商业贷款、公积金与组合贷款计算"},
    {4, 0, true, "税费计算", "tax", "二手房交易税费一键计算"},
    {29, 0, true, "软件冠名", "branding", "用公司的名称、图标与启动图装扮软件"},
    {35, 0, true, "新房报备", "report", "向开发商报备客户，跟进到访与成交"},
    {24, 1, true, "看房机", "viewer", "门店橱窗里的触屏看房机，展示公司房源"},
    {26, 1, true, "微网站", "microsite", "公司的手机网站，房源自动同步"},
    {30, 1, true, "金融产品", "finance", "贷款产品展示与客户申请"},
    {31, 1, true, "电话服务", "phone", "隐私号码、通话录音与回拨"},
    {34, 1, true, "房源推送", "push", "一键把房源推送到各大网站"},
    {32, 1, true, "培训学院", "training", "经纪人的在线课程与考试"},
    {33, 0, false, "管理主页", "manager", "管理者的经营数据"},
    {17, 2, true, "内部测试", "more", "不在应用中心展示"},
};

// Produces the text stored in the data and appitem columns. A value that is neither array nor
// object is written as "{}".
QString compact(const QJsonValue &value)
{
    const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

// Text that does not parse, or that holds something other than an object, gives an empty object
// and no error. A row with such data still appears in a reply, just without its fields.
QJsonObject objectOf(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// Finds hidden apps and those of an unknown group too, since it compares nothing but the id.
// Returns null for an unknown id, which validAppItems() uses as its test.
const CatalogueApp *catalogueApp(int id)
{
    for (const CatalogueApp &app : kCatalogue) {
        if (app.id == id)
            return &app;
    }
    return nullptr;
}

// A user without an id yields 0, the same staffid that company purchases carry. Queries for
// personal purchases therefore filter on scope as well as on staffid.
int staffIdOf(const QVariantMap &user)
{
    return user.value(QStringLiteral("id")).toInt();
}

int companyOf(const QVariantMap &user)
{
    return user.value(QStringLiteral("companyid")).toInt();
}

bool isManager(const QVariantMap &user)
{
    return user.value(QStringLiteral("ismanager")).toInt() == 1;
}

// Attached to the account purchase only. The minimum of 30 accounts is written twice, as the
// number in mdmixcount and inside the text of mddescribe, so both have to change together.
QJsonObject accountInfo()
{
    return QJsonObject{{"mdmixcount", 30},
                       {"nfdescribe", QStringLiteral("按年付费：每个账号每年 360.00 元")},
                       {"mddescribe", QStringLiteral("买断：至少 30 个账号，每个账号 1200.00 元，永久使用")},
                       {"nfurl", QString()},
                       {"mdurl", QString()}};
}

// Filled by position in demoPurchases(). The four flags stand side by side and share a type, so
// swapping two of them compiles without complaint and changes what the client is told.
struct DemoPurchase
{
    int scope;
    const char *title;
    int type;
    int ptype;
    int count;
    const char *typeName;
    const char *describe;
    const char *endtime;
    bool maiduan, xufei, shengpei, xiangqing;
    // The packs a purchase can be changed to; empty where there are none. The current pack is
    // named by packid in bought, so that id should be found in this list: 202 is the middle one of
    // the contract packs.
    QJsonArray updown;
    QJsonObject bought;
};

// Seven company purchases followed by two personal ones. prepare() writes the first kind once and
// the second kind once for every staff member passed to it. The title is also the key by which
// writtenItems() finds the single items.
QList<DemoPurchase> demoPurchases()
{
    const QJsonArray contractPacks{QJsonObject{{"packid", 201}, {"title", QStringLiteral("基础版（10份/月）")}},
                                   QJsonObject{{"packid", 202}, {"title", QStringLiteral("专业版（50份/月）")}},
                                   QJsonObject{{"packid", 203}, {"title", QStringLiteral("旗舰版（不限份数）")}}};
    const QJsonArray sitePacks{QJsonObject{{"packid", 301}, {"title", QStringLiteral("标准版")}},
                               QJsonObject{{"packid", 302}, {"title", QStringLiteral("高级版 & 独立域名")}}};
    return {
        {1, "基础账号", 0, 0, 20, "软件服务", "20个账号，按年付费", "2027/06/30", false, true, true, true, {},
         QJsonObject{{"buytype", 0}, {"packid", 0}, {"title", QStringLiteral("按年付费")}}},
        {1, "电子合同", 0, 1, 1, "软件服务", "专业版（50份/月）", "2027/03/15", false, true, true, true, contractPacks,
         QJsonObject{{"buytype", 0}, {"packid", 202}, {"title", QStringLiteral("专业版（50份/月）")}}},
        {1, "新房", 0, 1, 1, "软件服务", "项目不限", "2027/01/01", false, true, false, true, {},
         QJsonObject{{"buytype", 0}, {"packid", 0}, {"title", QStringLiteral("项目不限")}}},
        {1, "看房机", 1, 1, 3, "增值服务", "3台，含LOGO定制", "永久", true, false, false, true, {}, QJsonObject()},
        {1, "微网站", 1, 1, 1, "增值服务", "高级版 & 独立域名", "2026/12/31", false, true, true, true, sitePacks,
         QJsonObject{{"buytype", 0}, {"packid", 302}, {"title", QStringLiteral("高级版 & 独立域名")}}},
        {1, "短信服务", 1, 2, 5000, "增值服务", "剩余5000条", "2027/12/31", false, true, true, false, {},
         QJsonObject()},
        {1, "房源推送", 1, 1, 1, "增值服务", "已到期", "2026/10/01", false, false, false, false, {}, QJsonObject()},
        {0, "个人主页", 0, 1, 1, "软件服务", "个人网店，含独立二维码", "2027/02/28", false, true, false, true, {},
         QJsonObject{{"buytype", 0}, {"packid", 0}, {"title", QStringLiteral("个人网店")}}},
        {0, "培训学院", 1, 1, 1, "增值服务", "全部课程", "2026/12/20", false, false, false, true, {}, QJsonObject()},
    };
}

struct DemoItem
{
    QString title;
    QString count;
    QString buytime;
    QString sname;
    QString saddress;
};

// The items are chosen by exact title, and their counts add up to the count of the purchase: 2 and
// 1 for the three 看房机, 15 and 5 for the twenty 基础账号. A title not named here gets one generic item,
// so renaming a purchase in demoPurchases() quietly loses its own items.
QList<DemoItem> writtenItems(const QString &title)
{
    if (title == QStringLiteral("看房机"))
        return {{"看房机+LOGO", "2台", "2025/11/02 10:21:00", "王经理", "合肥市蜀山区长江西路 100 号 一楼门店"},
                {"看房机", "1台", "2026/03/18 15:40:00", "李店长", "合肥市包河区芜湖路 & 望湖城 2 号"}};
    if (title == QStringLiteral("基础账号"))
        return {{"基础账号", "15个", "2025/06/30 09:00:00", "", ""},
                {"基础账号（增购）", "5个", "2026/01/12 14:05:00", "", ""}};
    return {{title, QStringLiteral("1份"), QStringLiteral("2026/01/01 09:30:00"), QString(), QString()}};
}

// Bought as far before the company's day as before the day they were written.
QList<DemoItem> demoItems(const QString &title)
{
    QList<DemoItem> items = writtenItems(title);
    // The reference matters: buytime is replaced in the list that is returned. The format given
    // must match the way the times are written above, including the seconds.
    for (DemoItem &item : items)
        item.buytime = demotime::demoText(item.buytime, QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    return items;
}

// Creates the tables, then fills them with the demo rows. It returns false at the first statement
// that fails, with the reason left in error by the query that failed.
bool prepare(DemoConnection &connection, int companyId, const QList<QVariantMap> &staff, QString *error)
{
    QSqlQuery query(connection.database());
    const QStringList tables{
        QStringLiteral("create table if not exists acbought(id integer primary key autoincrement, scope int, "
                       "staffid int, companyid int, data text)"),
        QStringLiteral("create table if not exists acbuyitem(boughtid int, sort int, data text)"),
        QStringLiteral("create table if not exists acpayrecord(id integer primary key autoincrement, companyid int, "
                       "ntype int, data text)"),
        QStringLiteral("create table if not exists acappconfig(companyid int primary key, appitem text)"),
        QStringLiteral("create table if not exists acbrand(companyid int, key text, value text, "
                       "primary key(companyid, key))"),
        QStringLiteral("create table if not exists acjobapps(jobid int primary key, appitem text)"),
    };
    for (const QString &sql : tables) {
        if (!runQuery(query, sql, {}, error))
            return false;
    }
    // Creating the tables can be repeated because of "if not exists", but the inserts below have
    // no such guard: running them twice would double the purchases and records. That is why they
    // go through writeOnce(). The lambda reports a failure by returning false.
    return writeOnce(connection, kMeta, error, [&] {
        // The company's purchases, and the personal ones of each member.
        const QList<DemoPurchase> purchases = demoPurchases();
        auto add = [&](const DemoPurchase &p, int staffId) {
            QJsonObject data{{"title", QString::fromUtf8(p.title)},
                             {"type", p.type},
                             {"ptype", p.ptype},
                             {"count", p.count},
                             {"type_name", QString::fromUtf8(p.typeName)},
                             {"describe", QString::fromUtf8(p.describe)},
                             {"endtime", demotime::demoText(QString::fromUtf8(p.endtime), QStringLiteral("yyyy/MM/dd"))},
                             {"maiduan", p.maiduan},
                             {"xufei", p.xufei},
                             {"shengpei", p.shengpei},
                             {"xiangqing", p.xiangqing},
                             {"updownItem", p.updown},
                             {"buyitemInfo", p.bought}};
            // Only ptype 0, the accounts, has a price description to show; other purchases go
            // without the accountInfo key altogether.
            if (p.ptype == 0)
                data.insert("accountInfo", accountInfo());
            if (!runQuery(query, QStringLiteral("insert into acbought(scope, staffid, companyid, data) values(?,?,?,?)"),
                          {p.scope, staffId, companyId, compact(data)}, error))
                return false;
            // The new id has to be read now, because the same query object runs the item inserts
            // next. It is the boughtid that ties those items to their purchase.
            const int id = query.lastInsertId().toInt();
            int sort = 0;
            for (const DemoItem &item : demoItems(QString::fromUtf8(p.title))) {
                const QJsonObject row{{"title", item.title},
                                      {"count", item.count},
                                      {"buytime", item.buytime},
                                      {"sname", item.sname},
                                      {"saddress", item.saddress}};
                // sort++ numbers the items from 0 within their purchase. The table has no other
                // column to order by, and the item route relies on this one.
                if (!runQuery(query, QStringLiteral("insert into acbuyitem(boughtid, sort, data) values(?,?,?)"),
                              {id, sort++, compact(row)}, error))
                    return false;
            }
            return true;
        };
        // Company purchases are stored with staffid 0 and come first, so their ids are lower than
        // those of the personal ones.
        for (const DemoPurchase &p : purchases) {
            if (p.scope == 1 && !add(p, 0))
                return false;
        }
        for (const QVariantMap &member : staff) {
            for (const DemoPurchase &p : purchases) {
                if (p.scope == 0 && !add(p, staffIdOf(member)))
                    return false;
            }
        }
        // Payment records: purchases, renewals and changes, top-ups, with
        // amounts as decimal text to the cent.
        static const char *const kinds[] = {"购买", "续费更配", "充值"};
        // Kinds repeat every three records and payment types every four. At i = 2 and i = 14 both
        // point at index 2, a top-up paid from the balance, and index 0 is used instead.
        static const char *const payTypes[] = {"支付宝", "微信支付", "房币余额", "银行转账"};
        // Six amounts against three kinds means each kind meets just two of them: purchases get
        // 1234567.89 and 7200.00, top-ups 0.01 and 15800.50. They include a very large and a very
        // small sum, kept as text so that no cent is lost to rounding.
        static const char *const amounts[] = {"1234567.89", "360.00", "0.01", "7200.00", "99.90", "15800.50"};
        // The records start 400 days back and are 17 days apart. The last one, i = 22, lies 374
        // days after the first, so it is 26 days old and none falls in the future. Raising the
        // count to 25 would put the last one past the present.
        const qint64 start = demotime::nowSeconds() - 400 * 86400;
        for (int i = 0; i < 23; ++i) {
            const int kind = i % 3;
            const QJsonObject record{
                {"ordernum", QStringLiteral("DM%1%2").arg(20250101 + i * 7).arg(1000 + i * 37)},
                {"type", QString::fromUtf8(kinds[kind])},
                {"total_fee", QString::fromLatin1(amounts[i % 6])},
                // A top-up is never paid from the balance it fills.
                {"pay_type", QString::fromUtf8(payTypes[kind == 2 && i % 4 == 2 ? 0 : i % 4])},
                {"time", demotime::serverForm(QString::fromLatin1(demotime::fixed(start + i * 17 * 86400)))}};
            // Rows go in from oldest to newest, which lets the record route sort by id alone to
            // show the newest first.
            if (!runQuery(query, QStringLiteral("insert into acpayrecord(companyid, ntype, data) values(?,?,?)"),
                          {companyId, kind, compact(record)}, error))
                return false;
        }
        return true;
    });
}

// The quick bar's items of a company: the stored list, else every shown
// software app, the first eight chosen.
QJsonArray appItems(DemoConnection &connection, int companyId)
{
    QSqlQuery query(connection.database());
    if (runQuery(query, QStringLiteral("select appitem from acappconfig where companyid = ?"), {companyId})
        && query.next()) {
        const QJsonDocument stored = QJsonDocument::fromJson(query.value(0).toString().toUtf8());
        // Stored text that is not an array falls through to the default list below, as do a
        // company without a row and a query that fails.
        if (stored.isArray())
            return stored.array();
    }
    QJsonArray items;
    for (const CatalogueApp &app : kCatalogue) {
        if (app.type != 0 || !app.show)
            continue;
        // items.size() is taken before the item is appended, so it counts the apps already listed.
        // The apps with ids 1, 2, 13, 18, 20, 23, 22 and 9 are chosen; the ninth, id 15, and those
        // after it are listed but off.
        items.append(QJsonObject{{"id", app.id}, {"title", QString::fromUtf8(app.name)}, {"choose", items.size() < 8}});
    }
    return items;
}

// The apps a job's staff see: the stored list, else every shown app.
QJsonArray jobAppItems(DemoConnection &connection, int jobId)
{
    QSqlQuery query(connection.database());
    if (runQuery(query, QStringLiteral("select appitem from acjobapps where jobid = ?"), {jobId}) && query.next()) {
        const QJsonDocument stored = QJsonDocument::fromJson(query.value(0).toString().toUtf8());
        if (stored.isArray())
            return stored.array();
    }
    QJsonArray items;
    for (const CatalogueApp &app : kCatalogue) {
        // The upper bound on type keeps out the app of the unknown group, id 17, which is marked
        // as shown. The hidden id 33 is kept out by show.
        if (app.show && app.type <= 1)
            items.append(QJsonObject{{"id", app.id}, {"title", QString::fromUtf8(app.name)}, {"choose", true}});
    }
    return items;
}

// An id of 0 or below is turned down before the database is asked. A query that fails counts as no
// such job.
bool jobExists(DemoConnection &connection, int jobId)
{
    QSqlQuery query(connection.database());
    return jobId > 0 && runQuery(query, QStringLiteral("select 1 from job where id = ?"), {jobId}) && query.next();
}

// A quick-bar list as the client sends it: objects with a known app id, a
// title and a boolean choice, each app once, at least one chosen.
bool validAppItems(const QString &text, QJsonArray *items, QString *why)
{
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parse);
    if (parse.error != QJsonParseError::NoError || !document.isArray()) {
        *why = QStringLiteral("应用列表格式有误");
        return false;
    }
    const QJsonArray list = document.array();
    // An empty list has its own check here, so it is reported as a format error and not as a list
    // without a choice.
    if (list.isEmpty() || list.size() > kMaxConfigItems) {
        *why = QStringLiteral("应用列表格式有误");
        return false;
    }
    QSet<int> seen;
    bool chosen = false;
    for (const QJsonValue &value : list) {
        const QJsonObject item = jsonfields::record(value);
        int id = 0;
        // One bad item rejects the whole list. The id must be a whole number from the catalogue
        // that has not occurred before, so two items with id 1 fail at the second. The title is
        // only tested, hence the null target, and is not compared with the catalogue's name.
        if (!value.isObject() || !jsonfields::readWhole(item.value(QStringLiteral("id")), &id) || !catalogueApp(id)
            || !jsonfields::readText(item.value(QStringLiteral("title")), nullptr) || seen.contains(id)) {
            *why = QStringLiteral("应用列表格式有误");
            return false;
        }
        seen.insert(id);
        chosen = chosen || jsonfields::flag(item.value(QStringLiteral("choose")));
    }
    // Tested after the loop, so a format error anywhere takes precedence over a missing choice.
    // *items is written only on success and *why only on failure.
    if (!chosen) {
        *why = QStringLiteral("请至少选择一个类目项显示");
        return false;
    }
    *items = list;
    return true;
}

} // namespace
} // namespace appcenter

// Selects the staff with state 1 in this company, who are the ones to receive personal purchases.
// The rows are read out completely before prepare() writes through the connection. The payments
// are prepared only if this step succeeded.
bool DemoCompany::Private::prepareAppCenter(DemoConnection &connection, QString *error)
{
    QList<QVariantMap> staff;
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select id from staff where companyid = ? and state = 1"), {companyId}, error))
        return false;
    // Each map holds the id alone, under the key that staffIdOf() reads.
    while (query.next())
        staff.append(QVariantMap{{QStringLiteral("id"), query.value(0)}});
    return appcenter::prepare(connection, companyId, staff, error) && preparePayments(connection, error);
}

// The handlers take the user from the session passed in and derive company and staff ids from it,
// never from the request. They answer refused for a missing right, a bad parameter or something
// not found, and failed where reading or writing the data itself goes wrong.
void DemoCompany::Private::installAppCenterRoutes(StandinServer &server)
{
    using namespace appcenter;
    installPayments(server);

    memberRoute(server, "softpack/pcappposts", [](DemoConnection &, const QVariantMap &, const Request &r) {
        const QString root = requestRoot(r);
        QJsonArray list;
        // Hidden apps and the unknown group are sent as well, with show and type, and it is left
        // to the client to filter them. No slash is put between root and "appicon", so root has to
        // end in one.
        for (const CatalogueApp &app : kCatalogue) {
            list.append(QJsonObject{{"id", app.id},
                                    {"type", app.type},
                                    {"name", QString::fromUtf8(app.name)},
                                    {"describes", QString::fromUtf8(app.describes)},
                                    {"picture", root + QStringLiteral("appicon/%1.png").arg(QLatin1String(app.icon))},
                                    {"show", app.show}});
        }
        return done(list);
    });

    // What was bought: by the company (those who may buy for it see it),
    // or by the signed-in member himself.
    auto bought = [](DemoConnection &c, const QVariantMap &user, bool company) {
        if (company && !hasRight(c, user, kBuyRight))
            return refused(QStringLiteral("您当前没有权限查看公司购买的服务"));
        QSqlQuery query(c.database());
        const bool ok = company ? runQuery(query, QStringLiteral("select id, data from acbought where scope = 1 and "
                                                                 "companyid = ? order by id"),
                                           {companyOf(user)})
                                : runQuery(query, QStringLiteral("select id, data from acbought where scope = 0 and "
                                                                 "staffid = ? order by id"),
                                           {staffIdOf(user)});
        if (!ok)
            return failed(QStringLiteral("读取失败"));
        QJsonArray rows;
        while (query.next()) {
            QJsonObject row = objectOf(query.value(1).toString());
            // The id is not part of the stored JSON, so it is added from the column. The client
            // needs it to ask for the items of the purchase.
            row.insert("id", query.value(0).toInt());
            rows.append(row);
        }
        return done(rows);
    };
    memberRoute(server, "softpack/comapnybuypack", [bought](DemoConnection &c, const QVariantMap &user, const Request &) {
        return bought(c, user, true);
    });
    memberRoute(server, "softpack/personalbuypack",
                [bought](DemoConnection &c, const QVariantMap &user, const Request &) { return bought(c, user, false); });

    memberRoute(server, "softpack/getbuyItemposts", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const QString typeText = r.field(QStringLiteral("type"));
        if (typeText != QLatin1String("0") && typeText != QLatin1String("1"))
            return refused(QStringLiteral("参数有误"));
        // The meaning is the reverse of the scope column: type "0" asks for a company purchase,
        // which is stored with scope 1, and type "1" for a personal one, stored with scope 0.
        const bool company = typeText == QLatin1String("0");
        const int id = positiveIntId(r, QStringLiteral("id"));
        if (company && !hasRight(c, user, kBuyRight))
            return refused(QStringLiteral("您当前没有权限查看公司购买的服务"));
        QSqlQuery query(c.database());
        // acbuyitem has no owner column, so ownership is settled here before any item is read. A
        // purchase of someone else gets the same answer as one that does not exist.
        const bool owns = company ? runQuery(query, QStringLiteral("select 1 from acbought where id = ? and scope = 1 "
                                                                   "and companyid = ?"),
                                             {id, companyOf(user)})
                                  : runQuery(query, QStringLiteral("select 1 from acbought where id = ? and scope = 0 "
                                                                   "and staffid = ?"),
                                             {id, staffIdOf(user)});
        if (!owns || !query.next())
            return refused(QStringLiteral("该服务不存在"));
        QJsonArray rows;
        if (!runQuery(query, QStringLiteral("select data from acbuyitem where boughtid = ? order by sort"), {id}))
            return failed(QStringLiteral("读取失败"));
        while (query.next())
            rows.append(objectOf(query.value(0).toString()));
        return done(rows);
    });

    memberRoute(server, "softpack/payrecorde", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!hasRight(c, user, kBuyRight))
            return refused(QStringLiteral("您当前没有权限查看公司的充值记录"));
        bool ok = false;
        const ListPage page = listPageOf(r, kMaxPageSize, kMaxPageSize);
        // A request for the whole list skips these checks. Otherwise both values must be numbers:
        // an empty pageindex fails toInt(), and 0 is refused because pages count from 1.
        if (!page.whole) {
            const int index = r.field(QStringLiteral("pageindex")).toInt(&ok);
            if (!ok || index < 1)
                return refused(QStringLiteral("页码有误"));
            const int size = r.field(QStringLiteral("pagesize")).toInt(&ok);
            if (!ok || size < 1 || size > kMaxPageSize)
                return refused(QStringLiteral("每页条数有误"));
        }
        const QString kindText = r.field(QStringLiteral("ntype"));
        // -1 stands for no filter and leaves out the ntype condition. It cannot come from the
        // request, where only 0 to 2 pass.
        int kind = -1;
        if (!kindText.isEmpty()) {
            kind = kindText.toInt(&ok);
            if (!ok || kind < 0 || kind > 2)
                return refused(QStringLiteral("记录类型有误"));
        }
        QSqlQuery query(c.database());
        QString sql = QStringLiteral("select data from acpayrecord where companyid = ?");
        QVariantList values{companyOf(user)};
        if (kind >= 0) {
            sql += QStringLiteral(" and ntype = ?");
            values << kind;
        }
        sql += QStringLiteral(" order by id desc limit ? offset ?");
        // The values are bound by position, so they must be added in the order of the question
        // marks: company, optional kind, limit, offset.
        values << page.size << page.offset();
        if (!runQuery(query, sql, values))
            return failed(QStringLiteral("读取失败"));
        QJsonArray rows;
        while (query.next())
            rows.append(objectOf(query.value(0).toString()));
        return done(rows);
    });

    memberRoute(server, "softpack/getappconfig", [](DemoConnection &c, const QVariantMap &user, const Request &) {
        // appitem is JSON text inside the reply, the same form in which the client sends the list
        // back.
        return done(QJsonObject{{"appitem", compact(appItems(c, companyOf(user)))}});
    });
    memberRoute(server, "softpack/appconfig", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!isManager(user))
            return refused(QStringLiteral("您没有权限设置,如需更改请联系管理员！"));
        QJsonArray items;
        QString why;
        if (!validAppItems(r.field(QStringLiteral("appitem")), &items, &why))
            return refused(why);
        QSqlQuery query(c.database());
        QString error;
        // companyid is the primary key, so saving again replaces the company's single row instead
        // of adding a second one.
        if (!runQuery(query, QStringLiteral("insert or replace into acappconfig(companyid, appitem) values(?, ?)"),
                      {companyOf(user), compact(items)}, &error))
            return failed(error);
        return done();
    });

    // The apps of each job, set by managers.
    memberRoute(server, "softpack/getcompanyappconfig", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!isManager(user))
            return refused(QStringLiteral("您没有权限设置,如需更改请联系管理员！"));
        const int job = positiveIntId(r, QStringLiteral("id"));
        if (!jobExists(c, job))
            return refused(QStringLiteral("职务不存在"));
        return done(QJsonObject{{"appitem", compact(jobAppItems(c, job))}});
    });
    memberRoute(server, "softpack/companyappconfig", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!isManager(user))
            return refused(QStringLiteral("您没有权限设置,如需更改请联系管理员！"));
        const int job = positiveIntId(r, QStringLiteral("id"));
        if (!jobExists(c, job))
            return refused(QStringLiteral("职务不存在"));
        QJsonArray items;
        QString why;
        // The message for a list without a choice is reworded for this page. It is recognised by
        // comparing the full text, so changing the wording in validAppItems() without changing it
        // here would let the other message through.
        if (!validAppItems(r.field(QStringLiteral("appitem")), &items, &why))
            return refused(why == QStringLiteral("请至少选择一个类目项显示") ? QStringLiteral("请至少选择一个应用显示")
                                                                            : why);
        QSqlQuery query(c.database());
        QString error;
        if (!runQuery(query, QStringLiteral("insert or replace into acjobapps(jobid, appitem) values(?, ?)"),
                      {job, compact(items)}, &error))
            return failed(error);
        return done();
    });

    // Branding: one value at a time, by managers only.
    memberRoute(server, "app/guanming", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!isManager(user))
            return refused(QStringLiteral("您没有权限设置,如需更改请联系管理员！"));
        static const QStringList keys{QStringLiteral("name"), QStringLiteral("startphoto"), QStringLiteral("logo1"),
                                      QStringLiteral("logo2"), QStringLiteral("icophoto")};
        // The request must consist of exactly one field, and the name of that field selects the
        // value to set. Sending name and logo1 together is refused, as is a key outside the list.
        if (r.form.size() != 1 || !keys.contains(r.form.first().first))
            return refused(QStringLiteral("参数有误"));
        const QString key = r.form.first().first;
        const QString value = r.field(key);
        if (fieldrules::isBlank(value))
            return refused(key == QLatin1String("name") ? QStringLiteral("请至少输入软件冠名的名称！")
                                                         : QStringLiteral("请先上传图片"));
        // The limit counts characters as fieldrules does and applies to the name alone; 50 are
        // accepted, 51 are not.
        if (key == QLatin1String("name") && fieldrules::characterCount(value) > 50)
            return refused(QStringLiteral("软件冠名的名称不能超过50个字"));
        // A picture must have an address under this server's own root, so one from elsewhere is
        // not stored.
        if (key != QLatin1String("name") && !value.startsWith(requestRoot(r)))
            return refused(QStringLiteral("图片地址有误"));
        QSqlQuery query(c.database());
        QString error;
        // The name is saved as it was sent, while a picture address first goes through
        // storedAddress(). The key pair of company and key means each branding value has one row,
        // which a later save overwrites.
        if (!runQuery(query, QStringLiteral("insert or replace into acbrand(companyid, key, value) values(?, ?, ?)"),
                      {companyOf(user), key, key == QLatin1String("name") ? value : storedAddress(value, r)}, &error))
            return failed(error);
        return done();
    });
}

} // namespace standin
