// The agency's micro website: the home tiles and apps, the company profile,
// the job postings, the carousel adverts and the site and style settings.
//
// Table msapp: one row per home tile, in sort order. type 0 a built-in tile
//   (itemid names the page it opens, -3 a web address in content), type 1 a
//   custom app (content: plain text, or a JSON array of {photo, sort}).
// Table msjob: one row per job posting (data: the posting as JSON).
// Table msadvert: one row per carousel advert, in sort order.
// Table msconfig: (name, data) for "profile", "site" and "style", each a
//   JSON object as the reads return it.
// Reads are open to every member; the profile needs item 68, postings 67,
// adverts 69, the settings and the custom apps a manager.

#include "core/JsonFields.h"
#include "standin/base/DemoCompanyPrivate.h"
#include "core/FieldRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

#include <limits>

namespace standin {

using namespace detail;

namespace microsite {
namespace {

constexpr const char *kMicroSiteMeta = "demomicrosite";
constexpr int kMaxCustomApps = 10;
constexpr int kMaxAppName = 4;
constexpr int kMaxText = 20000;

QString compact(const QJsonValue &value)
{
    const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

QJsonObject objectOf(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QJsonObject categoryItem(int id, const char *title, bool choose)
{
    return QJsonObject{{"id", id}, {"title", QString::fromUtf8(title)}, {"choose", choose}};
}

QString categoryList(std::initializer_list<QJsonObject> items)
{
    QJsonArray list;
    for (const QJsonObject &item : items)
        list.append(item);
    return compact(list);
}

QJsonObject demoSiteSettings()
{
    QJsonObject o;
    o.insert("shenhe", 1);
    o.insert("menutype", 2);
    o.insert("menushow", categoryList({categoryItem(1, "新房", true), categoryItem(2, "二手房", true),
                                       categoryItem(3, "租房", true), categoryItem(16, "住宅", true),
                                       categoryItem(17, "别墅", true), categoryItem(18, "公寓", true),
                                       categoryItem(15, "金融", true), categoryItem(10, "加入我们", true),
                                       categoryItem(19, "商铺", false), categoryItem(20, "写字楼", false)}));
    o.insert("searchshow", categoryList({categoryItem(1, "新房", true), categoryItem(2, "二手房", true),
                                         categoryItem(3, "租房", true), categoryItem(4, "小区", false)}));
    o.insert("caishow", categoryList({categoryItem(2, "二手房", true), categoryItem(1, "新房", true),
                                      categoryItem(3, "租房", false)}));
    o.insert("zhuzhai", categoryList({categoryItem(1, "普通住宅", true), categoryItem(2, "花园洋房", true),
                                      categoryItem(3, "商住两用", false)}));
    o.insert("bieshu", categoryList({categoryItem(1, "独栋", true), categoryItem(2, "联排", true),
                                     categoryItem(3, "叠拼", true)}));
    o.insert("gongyu", categoryList({categoryItem(1, "酒店式公寓", true), categoryItem(2, "LOFT", false)}));
    o.insert("shangpu", categoryList({categoryItem(1, "临街商铺", true), categoryItem(2, "社区底商", true),
                                      categoryItem(3, "购物中心", false)}));
    o.insert("xiezilou", categoryList({categoryItem(1, "纯写字楼", true), categoryItem(2, "商务公寓", false)}));
    return o;
}

bool putConfig(QSqlQuery &query, const char *name, const QJsonObject &data, QString *error = nullptr)
{
    return runQuery(query, QStringLiteral("insert or replace into msconfig(name, data) values(?, ?)"),
                    {QLatin1String(name), compact(data)}, error);
}

QJsonObject config(DemoConnection &connection, const char *name)
{
    QSqlQuery query(connection.database());
    if (runQuery(query, QStringLiteral("select data from msconfig where name = ?"), {QLatin1String(name)})
        && query.next())
        return objectOf(query.value(0).toString());
    return QJsonObject();
}

struct DemoTile
{
    int itemid;
    const char *title;
    const char *icon;
};

bool writeDemo(DemoConnection &connection, const QString &companyTel, QString *error)
{
    QSqlQuery query(connection.database());
    static const DemoTile tiles[] = {
        {1, "新房", "newhouse"},      {2, "二手房", "housebook"}, {3, "租房", "community"},
        {4, "我要出售", "contract"},  {5, "我要出租", "customer"}, {6, "求购", "map"},
        {7, "求租", "cloud"},         {9, "公司介绍", "homepage"}, {10, "加入我们", "manager"},
        {15, "金融", "finance"},      {-3, "公司官网", "microsite"},
    };
    int sort = 0;
    for (const DemoTile &tile : tiles) {
        const QString content = tile.itemid == -3 ? QStringLiteral("https://www.example.com/") : QString();
        if (!runQuery(query, QStringLiteral("insert into msapp(itemid, type, title, url, sort, content, show) "
                                            "values(?, 0, ?, ?, ?, ?, 1)"),
                      {tile.itemid, QString::fromUtf8(tile.title),
                       QStringLiteral("{root}appicon/%1.png").arg(QLatin1String(tile.icon)), ++sort, content},
                      error))
            return false;
    }
    // Nine custom apps, in both modes: odd ones a text, even ones pictures.
    static const char *const customs[] = {"优惠活动", "装修", "买房须知", "贷款", "搬家", "学区", "看房团", "服务", "资讯"};
    for (int i = 0; i < 9; ++i) {
        QString content;
        if (i % 2 == 0) {
            content = QStringLiteral("%1：欢迎到店咨询 & 预约看房，电话 %2。")
                          .arg(QString::fromUtf8(customs[i]), companyTel);
        } else {
            QJsonArray photos;
            for (int k = 0; k < 2; ++k)
                photos.append(QJsonObject{{"photo", QStringLiteral("{root}files/kfjphoto.svg?n=%1").arg(700 + i * 10 + k)},
                                          {"sort", k}});
            content = compact(photos);
        }
        if (!runQuery(query, QStringLiteral("insert into msapp(itemid, type, title, url, sort, content, show) "
                                            "values(0, 1, ?, ?, ?, ?, 1)"),
                      {QString::fromUtf8(customs[i]), QStringLiteral("{root}files/kfjphoto.svg?n=%1").arg(600 + i),
                       ++sort, content},
                      error))
            return false;
    }

    const QJsonObject profile{
        {"content", QStringLiteral("我们是一家扎根本地十余年的房产经纪公司，提供二手房买卖、租赁与新房代理服务。")},
        {"address", QStringLiteral("政务区潜山路 88 号")},
        {"tel", companyTel},
        {"photos", QJsonArray{QStringLiteral("{root}files/kfjphoto.svg?n=501"),
                              QStringLiteral("{root}files/kfjphoto.svg?n=502"),
                              QStringLiteral("{root}files/kfjphoto.svg?n=503")}},
    };
    if (!putConfig(query, "profile", profile, error) || !putConfig(query, "site", demoSiteSettings(), error)
        || !putConfig(query, "style", QJsonObject{{"zhuti", 1}, {"dibu", 1}}, error))
        return false;

    struct Job
    {
        const char *title, *salary, *education, *experience;
        QStringList tags;
    };
    const QList<Job> jobs{
        {"置业顾问", "6000-15000元/月", "大专", "经验不限", {"五险一金", "底薪+提成", "带薪培训"}},
        {"储备店长", "10000-20000元/月", "本科", "3-5年", {"晋升空间", "五险一金"}},
        {"租赁专员", "5000-10000元/月", "高中", "1年以内", {"底薪+提成", "周末双休"}},
        {"新房销售顾问", "8000-18000元/月", "大专", "1-3年", {"高佣金"}},
        {"门店秘书", "4000-6000元/月", "学历不限", "应届毕业生", {}},
    };
    for (int i = 0; i < jobs.size(); ++i) {
        const Job &job = jobs.at(i);
        const QJsonObject data{{"title", QString::fromUtf8(job.title)},
                               {"xinzi", QString::fromUtf8(job.salary)},
                               {"xueli", QString::fromUtf8(job.education)},
                               {"jingyan", QString::fromUtf8(job.experience)},
                               {"address", QStringLiteral("政务区潜山路 88 号")},
                               {"content", QStringLiteral("负责%1相关工作，有房地产经纪经验者优先。")
                                               .arg(QString::fromUtf8(job.title))},
                               {"tel", companyTel},
                               {"tags", QJsonArray::fromStringList(job.tags)}};
        if (!runQuery(query, QStringLiteral("insert into msjob(id, sort, data) values(?, ?, ?)"),
                      {i + 1, i + 1, compact(data)}, error))
            return false;
    }

    // One advert per link kind, linked to real items of the company.
    QString project = QStringLiteral("新房项目");
    int projectId = 0;
    if (runQuery(query, QStringLiteral("select id, data from nhproject where wstore = 1 order by id limit 1"))
        && query.next()) {
        projectId = query.value(0).toInt();
        project = objectOf(query.value(1).toString()).value("name").toString(project);
    }
    int saleId = 0;
    int rentId = 0;
    if (runQuery(query, QStringLiteral("select min(id) from house where types = 0 and id % 9 = 0")) && query.next())
        saleId = query.value(0).toInt();
    if (runQuery(query, QStringLiteral("select min(id) from house where types = 1 and id % 9 = 0")) && query.next())
        rentId = query.value(0).toInt();
    struct Advert
    {
        QString title;
        int type;
        int itemid;
    };
    const QList<Advert> adverts{
        {QString(), 0, 0},
        {project, 1, projectId},
        {saleId ? QStringLiteral("精选二手房") : QStringLiteral("<二手房列表页>"), 2, saleId},
        {QStringLiteral("<租房列表页>"), 3, 0},
        {QString::fromUtf8(jobs.first().title), 4, 1},
        {QString(), 5, 0},
    };
    Q_UNUSED(rentId)
    for (int i = 0; i < adverts.size(); ++i) {
        const Advert &advert = adverts.at(i);
        if (!runQuery(query, QStringLiteral("insert into msadvert(title, photo, type, itemid, sort) values(?, ?, ?, ?, ?)"),
                      {advert.title, QStringLiteral("{root}files/kfjphoto.svg?n=%1").arg(800 + i), advert.type,
                       advert.itemid, i + 1},
                      error))
            return false;
    }
    return true;
}

QJsonObject appRow(const QSqlQuery &query, const Request &r)
{
    return QJsonObject{{"id", query.value(0).toInt()},
                       {"itemid", query.value(1).toInt()},
                       {"type", query.value(2).toInt()},
                       {"title", query.value(3).toString()},
                       {"url", withRequestRoot(query.value(4).toString(), r)},
                       {"sort", query.value(5).toInt()},
                       {"content", withRequestRoot(query.value(6).toString(), r)},
                       {"show", query.value(7).toInt() == 1}};
}

QJsonArray apps(DemoConnection &c, const Request &r)
{
    QSqlQuery query(c.database());
    QJsonArray list;
    if (runQuery(query, QStringLiteral("select id, itemid, type, title, url, sort, content, show from msapp "
                                       "order by sort, id"))) {
        while (query.next())
            list.append(appRow(query, r));
    }
    return list;
}

QJsonObject jobOf(int id, const QString &data)
{
    QJsonObject job = objectOf(data);
    job.insert("id", id);
    return job;
}

QJsonArray jobRows(DemoConnection &c)
{
    QSqlQuery query(c.database());
    QJsonArray list;
    if (runQuery(query, QStringLiteral("select id, data from msjob order by sort desc, id desc"))) {
        while (query.next())
            list.append(jobOf(query.value(0).toInt(), query.value(1).toString()));
    }
    return list;
}

bool exists(DemoConnection &c, const char *table, int id, const QString &extra = QString())
{
    QSqlQuery query(c.database());
    return id > 0
           && runQuery(query, QStringLiteral("select 1 from %1 where id = ?%2").arg(QLatin1String(table), extra), {id})
           && query.next();
}

int nextSort(DemoConnection &c, const char *table)
{
    QSqlQuery query(c.database());
    if (runQuery(query, QStringLiteral("select coalesce(max(sort), 0) + 1 from %1").arg(QLatin1String(table)))
        && query.next())
        return query.value(0).toInt();
    return 1;
}

// A whole number written in decimal digits, within low..high; low - 1 otherwise.
int numberIn(const QString &text, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= low && value <= high ? value : low - 1;
}

bool isCategoryList(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return false;
    for (const QJsonValue &item : document.array()) {
        if (!item.isObject() || !item.toObject().value("id").isDouble())
            return false;
    }
    return true;
}

Reply notManager()
{
    return refused(QStringLiteral("您当前没有权利操作，请联系管理员！"));
}

Reply noRight()
{
    return refused(QStringLiteral("您没有该操作的权限"));
}

// The posting's fields as sent; an empty text when a required one is missing.
QString jobRefusal(const Request &r)
{
    static const char *const required[][2] = {{"title", "请输入职位名称！"},
                                              {"xinzi", "请输入职位薪资！"},
                                              {"address", "请输入工作地点！"},
                                              {"tel", "请输入联系电话！"},
                                              {"content", "请输入职位描述！"}};
    for (const auto &field : required) {
        if (fieldrules::isBlank(r.field(QLatin1String(field[0]))))
            return QString::fromUtf8(field[1]);
    }
    for (const char *key : {"title", "xinzi", "xueli", "jingyan", "address", "content", "tags", "tel"}) {
        if (fieldrules::characterCount(r.field(QLatin1String(key))) > kMaxText)
            return QStringLiteral("内容过长");
    }
    return fieldrules::telephoneProblem(QStringLiteral("联系电话"), r.field(QStringLiteral("tel")));
}

QJsonObject jobData(const Request &r)
{
    QJsonArray tags;
    for (const QString &tag : r.field(QStringLiteral("tags")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        tags.append(tag);
    QJsonObject data;
    for (const char *key : {"title", "xinzi", "xueli", "jingyan", "address", "content", "tel"})
        data.insert(QLatin1String(key), r.field(QLatin1String(key)));
    data.insert("tags", tags);
    return data;
}

QString advertRefusal(const Request &r)
{
    if (r.field(QStringLiteral("photo")).isEmpty())
        return QStringLiteral("请选择图片！");
    if (numberIn(r.field(QStringLiteral("type")), 0, 5) < 0)
        return QStringLiteral("链接类型不正确");
    if (numberIn(r.field(QStringLiteral("itemid")), 0, std::numeric_limits<int>::max()) < 0)
        return QStringLiteral("链接项不正确");
    if (fieldrules::characterCount(r.field(QStringLiteral("title"))) > 200)
        return QStringLiteral("链接名称过长");
    return QString();
}

QString appNameRefusal(const QString &name)
{
    if (fieldrules::isBlank(name))
        return QStringLiteral("请填写应用名称！");
    if (fieldrules::characterCount(name) > kMaxAppName)
        return QStringLiteral("应用名称长度应小于等于4位！");
    return QString();
}

// A custom app is an icon and a content, text or pictures: the editor sends
// neither empty.
QString customAppRefusal(const Request &r)
{
    if (r.field(QStringLiteral("photo")).isEmpty())
        return QStringLiteral("请选择应用图标！");
    if (r.field(QStringLiteral("content")).isEmpty())
        return QStringLiteral("请填写应用内容");
    return QString();
}

// A category list of the site settings shows at least one item on the site,
// as the settings page and its pop-up ask before they send.
bool showsAnItem(const QString &text)
{
    for (const QJsonValue &item : QJsonDocument::fromJson(text.toUtf8()).array()) {
        if (item.toObject().value("choose").toBool())
            return true;
    }
    return false;
}

} // namespace
} // namespace microsite

bool DemoCompany::Private::prepareMicroSite(DemoConnection &connection, QString *error)
{
    using namespace microsite;
    return writeOnce(connection, kMicroSiteMeta, error, [&] {
        QSqlQuery query(connection.database());
        return runQuery(query, QStringLiteral("create table if not exists msapp(id integer primary key autoincrement, "
                                              "itemid int, type int, title varchar, url varchar, sort int, "
                                              "content varchar, show int)"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists msjob(id integer primary key "
                                                 "autoincrement, sort int, data varchar)"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists msadvert(id integer primary key "
                                                 "autoincrement, title varchar, photo varchar, type int, itemid int, "
                                                 "sort int)"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists msconfig(name varchar primary key, "
                                                 "data varchar)"), {}, error)
               && writeDemo(connection, companyTel, error);
    });
}

void DemoCompany::Private::installMicroSite(StandinServer &server)
{
    using namespace microsite;

    memberRoute(server, "mtore/appposts", [](DemoConnection &c, const QVariantMap &, const Request &r) {
        return done(apps(c, r));
    });

    memberRoute(server, "mtore/getmstorestyleconfig", [](DemoConnection &c, const QVariantMap &, const Request &r) {
        QJsonObject style = config(c, "style");
        QJsonArray list;
        for (const QJsonValue &app : apps(c, r)) {
            QJsonObject o = app.toObject();
            o.remove("itemid");
            o.remove("show");
            list.append(o);
        }
        style.insert("app", list);
        return done(style);
    });

    memberRoute(server, "mtore/getmstoreconfig", [](DemoConnection &c, const QVariantMap &, const Request &) {
        return done(config(c, "site"));
    });

    // Both settings pages post here: the site page all of its keys, the
    // style page one of zhuti and dibu. Keys not sent keep their value.
    memberRoute(server, "mtore/mstoreconfig", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (user.value(QStringLiteral("ismanager")).toInt() != 1)
            return notManager();
        QJsonObject site = config(c, "site");
        QJsonObject style = config(c, "style");
        const char *const lists[][2] = {{"menushow", "请至少选择首页图标一个类目项显示"},
                                         {"searchshow", "请至少选择首页搜索一个类目项显示"},
                                         {"caishow", "请至少选择首页猜你喜欢一个类目项显示"}};
        for (const auto &list : lists) {
            const QString key = QLatin1String(list[0]);
            if (!r.hasField(key))
                continue;
            const QString text = r.field(key);
            if (!isCategoryList(text))
                return refused(QStringLiteral("设置格式不正确"));
            if (!showsAnItem(text))
                return refused(QString::fromUtf8(list[1]));
            site.insert(key, text);
        }
        // A sub-category list never set goes back empty; a set one shows an item.
        for (const char *key : {"zhuzhai", "bieshu", "gongyu", "shangpu", "xiezilou"}) {
            if (!r.hasField(QLatin1String(key)))
                continue;
            const QString text = r.field(QLatin1String(key));
            if (!text.isEmpty() && !isCategoryList(text))
                return refused(QStringLiteral("设置格式不正确"));
            if (!text.isEmpty() && !showsAnItem(text))
                return refused(QStringLiteral("请至少选择一个类目项显示"));
            site.insert(QLatin1String(key), text);
        }
        struct Number
        {
            const char *key;
            int low, high;
            bool styleKey;
        };
        for (const Number &n : {Number{"shenhe", 0, 1, false}, Number{"menutype", 1, 4, false},
                                Number{"zhuti", 1, 6, true}, Number{"dibu", 1, 5, true}}) {
            if (!r.hasField(QLatin1String(n.key)))
                continue;
            const int value = numberIn(r.field(QLatin1String(n.key)), n.low, n.high);
            if (value < n.low)
                return refused(QStringLiteral("设置格式不正确"));
            (n.styleKey ? style : site).insert(QLatin1String(n.key), value);
        }
        QSqlQuery query(c.database());
        return putConfig(query, "site", site) && putConfig(query, "style", style) ? done()
                                                                                 : failed(QStringLiteral("保存失败"));
    });

    memberRoute(server, "mtore/customappadd", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (user.value(QStringLiteral("ismanager")).toInt() != 1)
            return notManager();
        const QString name = r.field(QStringLiteral("name"));
        QString why = appNameRefusal(name);
        if (why.isEmpty())
            why = customAppRefusal(r);
        if (!why.isEmpty())
            return refused(why);
        QSqlQuery query(c.database());
        if (runQuery(query, QStringLiteral("select count(*) from msapp where type = 1")) && query.next()
            && query.value(0).toInt() >= kMaxCustomApps)
            return refused(QStringLiteral("自定义应用最多%1个").arg(kMaxCustomApps));
        if (fieldrules::characterCount(r.field(QStringLiteral("content"))) > kMaxText)
            return refused(QStringLiteral("内容过长"));
        const int sort = nextSort(c, "msapp");
        return runQuery(query, QStringLiteral("insert into msapp(itemid, type, title, url, sort, content, show) "
                                              "values(0, 1, ?, ?, ?, ?, 1)"),
                        {name, storedAddress(r.field(QStringLiteral("photo")), r), sort,
                         storedAddress(r.field(QStringLiteral("content")), r)})
                   ? done()
                   : failed(QStringLiteral("保存失败"));
    });

    // A built-in app takes a new name and icon; a custom app its content too.
    memberRoute(server, "mtore/CustomAppmodify", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (user.value(QStringLiteral("ismanager")).toInt() != 1)
            return notManager();
        const int id = positiveIntId(r, QStringLiteral("id"));
        if (!exists(c, "msapp", id))
            return refused(QStringLiteral("应用不存在或已删除"));
        const QString name = r.field(QStringLiteral("name"));
        QString why = appNameRefusal(name);
        // A built-in app keeps the icon it is sent, an empty one too.
        if (why.isEmpty() && exists(c, "msapp", id, QStringLiteral(" and type = 1")))
            why = customAppRefusal(r);
        if (why.isEmpty() && r.hasField(QStringLiteral("content"))
            && fieldrules::characterCount(r.field(QStringLiteral("content"))) > kMaxText)
            why = QStringLiteral("内容过长");
        if (!why.isEmpty())
            return refused(why);
        QSqlQuery query(c.database());
        bool ok = runQuery(query, QStringLiteral("update msapp set title = ?, url = ? where id = ?"),
                           {name, storedAddress(r.field(QStringLiteral("photo")), r), id});
        if (ok && r.hasField(QStringLiteral("content"))) {
            ok = runQuery(query, QStringLiteral("update msapp set content = ? where id = ? and type = 1"),
                          {storedAddress(r.field(QStringLiteral("content")), r), id});
        }
        return ok ? done() : failed(QStringLiteral("保存失败"));
    });

    memberRoute(server, "mtore/customappdelete", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (user.value(QStringLiteral("ismanager")).toInt() != 1)
            return notManager();
        const int id = positiveIntId(r, QStringLiteral("id"));
        if (!exists(c, "msapp", id, QStringLiteral(" and type = 1")))
            return refused(QStringLiteral("应用不存在或已删除"));
        QSqlQuery query(c.database());
        return runQuery(query, QStringLiteral("delete from msapp where id = ?"), {id}) ? done()
                                                                                      : failed(QStringLiteral("删除失败"));
    });

    memberRoute(server, "mtore/companyinfo", [](DemoConnection &c, const QVariantMap &, const Request &r) {
        QJsonObject profile = config(c, "profile");
        QJsonArray photos;
        for (const QString &photo : jsonfields::texts(profile.value("photos")))
            photos.append(withRequestRoot(photo, r));
        profile.insert("photos", photos);
        return done(profile);
    });

    memberRoute(server, "mtore/companyinfoaddmod", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!hasRight(c, user, 68))
            return noRight();
        // The editor's checks, in its order.
        if (r.field(QStringLiteral("photos")).split(QLatin1Char(','), Qt::SkipEmptyParts).isEmpty())
            return refused(QStringLiteral("请至少选择一张图片"));
        if (r.field(QStringLiteral("address")).isEmpty())
            return refused(QStringLiteral("请填写公司地址"));
        if (r.field(QStringLiteral("tel")).isEmpty())
            return refused(QStringLiteral("请填写公司联系电话"));
        if (r.field(QStringLiteral("content")).isEmpty())
            return refused(QStringLiteral("请填写公司介绍"));
        QJsonObject profile;
        for (const char *key : {"content", "address", "tel"}) {
            const QString text = r.field(QLatin1String(key));
            if (fieldrules::characterCount(text) > kMaxText)
                return refused(QStringLiteral("内容过长"));
            profile.insert(QLatin1String(key), text);
        }
        const QString telProblem = fieldrules::telephoneProblem(QStringLiteral("公司电话"), r.field(QStringLiteral("tel")));
        if (!telProblem.isEmpty())
            return refused(telProblem);
        profile.insert("content", storedAddress(jsonfields::text(profile.value("content")), r));
        QJsonArray photos;
        for (const QString &photo : r.field(QStringLiteral("photos")).split(QLatin1Char(','), Qt::SkipEmptyParts))
            photos.append(storedAddress(photo, r));
        if (photos.isEmpty())
            return refused(QStringLiteral("请至少选择一张图片"));
        profile.insert("photos", photos);
        QSqlQuery query(c.database());
        return putConfig(query, "profile", profile) ? done() : failed(QStringLiteral("保存失败"));
    });

    // The postings: the whole list for the list page, pages of pagesize
    // (20) with a search key for the link chooser.
    memberRoute(server, "mtore/joinusposts", [](DemoConnection &c, const QVariantMap &, const Request &r) {
        QJsonArray all = jobRows(c);
        const QString key = r.field(QStringLiteral("key")).trimmed();
        if (!key.isEmpty()) {
            QJsonArray found;
            for (const QJsonValue &job : all) {
                if (jsonfields::text(jsonfields::record(job).value("title")).contains(key, Qt::CaseInsensitive))
                    found.append(job);
            }
            all = found;
        }
        return done(QJsonObject{{"total", all.size()}, {"data", rowsOf(all, listPageOf(r, 20, 100))}});
    });

    memberRoute(server, "mtore/joinusadd", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!hasRight(c, user, 67))
            return noRight();
        const QString why = jobRefusal(r);
        if (!why.isEmpty())
            return refused(why);
        QSqlQuery query(c.database());
        return runQuery(query, QStringLiteral("insert into msjob(sort, data) values(?, ?)"),
                        {nextSort(c, "msjob"), compact(jobData(r))})
                   ? done()
                   : failed(QStringLiteral("保存失败"));
    });

    memberRoute(server, "mtore/joinusmodify", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!hasRight(c, user, 67))
            return noRight();
        const int id = positiveIntId(r, QStringLiteral("id"));
        if (!exists(c, "msjob", id))
            return refused(QStringLiteral("职位不存在或已删除"));
        const QString why = jobRefusal(r);
        if (!why.isEmpty())
            return refused(why);
        QSqlQuery query(c.database());
        return runQuery(query, QStringLiteral("update msjob set data = ? where id = ?"), {compact(jobData(r)), id})
                   ? done()
                   : failed(QStringLiteral("保存失败"));
    });

    memberRoute(server, "mtore/joinusdelete", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!hasRight(c, user, 67))
            return noRight();
        const int id = positiveIntId(r, QStringLiteral("id"));
        if (!exists(c, "msjob", id))
            return refused(QStringLiteral("职位不存在或已删除"));
        QSqlQuery query(c.database());
        return runQuery(query, QStringLiteral("delete from msjob where id = ?"), {id}) ? done()
                                                                                      : failed(QStringLiteral("删除失败"));
    });

    memberRoute(server, "mtore/lunboposts", [](DemoConnection &c, const QVariantMap &, const Request &r) {
        QSqlQuery query(c.database());
        QJsonArray list;
        if (runQuery(query, QStringLiteral("select id, title, photo, type, itemid from msadvert order by sort, id"))) {
            while (query.next())
                list.append(QJsonObject{{"id", query.value(0).toInt()},
                                        {"title", query.value(1).toString()},
                                        {"photo", withRequestRoot(query.value(2).toString(), r)},
                                        {"type", query.value(3).toInt()},
                                        {"itemid", query.value(4).toInt()}});
        }
        return done(list);
    });

    memberRoute(server, "mtore/lunboadd", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!hasRight(c, user, 69))
            return noRight();
        const QString why = advertRefusal(r);
        if (!why.isEmpty())
            return refused(why);
        QSqlQuery query(c.database());
        return runQuery(query, QStringLiteral("insert into msadvert(title, photo, type, itemid, sort) values(?, ?, ?, ?, ?)"),
                        {r.field(QStringLiteral("title")), storedAddress(r.field(QStringLiteral("photo")), r),
                         r.field(QStringLiteral("type")).toInt(), r.field(QStringLiteral("itemid")).toInt(),
                         nextSort(c, "msadvert")})
                   ? done()
                   : failed(QStringLiteral("保存失败"));
    });

    memberRoute(server, "mtore/lunbomodify", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!hasRight(c, user, 69))
            return noRight();
        const int id = positiveIntId(r, QStringLiteral("id"));
        if (!exists(c, "msadvert", id))
            return refused(QStringLiteral("轮播图不存在或已删除"));
        const QString why = advertRefusal(r);
        if (!why.isEmpty())
            return refused(why);
        QSqlQuery query(c.database());
        return runQuery(query, QStringLiteral("update msadvert set title = ?, photo = ?, type = ?, itemid = ? where id = ?"),
                        {r.field(QStringLiteral("title")), storedAddress(r.field(QStringLiteral("photo")), r),
                         r.field(QStringLiteral("type")).toInt(), r.field(QStringLiteral("itemid")).toInt(), id})
                   ? done()
                   : failed(QStringLiteral("保存失败"));
    });

    memberRoute(server, "mtore/lunbodelete", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!hasRight(c, user, 69))
            return noRight();
        const int id = positiveIntId(r, QStringLiteral("id"));
        if (!exists(c, "msadvert", id))
            return refused(QStringLiteral("轮播图不存在或已删除"));
        QSqlQuery query(c.database());
        return runQuery(query, QStringLiteral("delete from msadvert where id = ?"), {id})
                   ? done()
                   : failed(QStringLiteral("删除失败"));
    });

    // Moves an advert one place up (type 1) or down (2); at either end the
    // order stays as it is.
    memberRoute(server, "mtore/lunbopaixu", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!hasRight(c, user, 69))
            return noRight();
        const int id = positiveIntId(r, QStringLiteral("id"));
        const int direction = numberIn(r.field(QStringLiteral("type")), 1, 2);
        if (!exists(c, "msadvert", id) || direction < 1)
            return refused(QStringLiteral("参数错误"));
        QSqlQuery query(c.database());
        QList<int> order;
        if (runQuery(query, QStringLiteral("select id from msadvert order by sort, id"))) {
            while (query.next())
                order << query.value(0).toInt();
        }
        const int at = order.indexOf(id);
        const int to = direction == 1 ? at - 1 : at + 1;
        if (to < 0 || to >= order.size())
            return done();
        order.swapItemsAt(at, to);
        beginWork(c.database());
        for (int i = 0; i < order.size(); ++i) {
            if (!runQuery(query, QStringLiteral("update msadvert set sort = ? where id = ?"), {i + 1, order.at(i)})) {
                rollbackWork(c.database());
                return failed(QStringLiteral("保存失败"));
            }
        }
        commitWork(c.database());
        return done();
    });
}

} // namespace standin
