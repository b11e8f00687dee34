// The agency's loan products: the product list with its order and site
// state, each product's photos and questions, and the company's lists of
// loan types and repayment ways.
//
// Table fiproduct: one row per product; sort orders both lists (highest
//   first), wstore says whether the site shows it, data holds the product's
//   texts and contacts as the detail returns them.
// Table fiphoto: the product's pictures, in the order attached.
// Table fiask: the product's questions and answers, in the order added.
// Table ficonfig: (name, data) for "dyleixing" and "changhuanway", each a
//   JSON array of texts.
// Reads are open to every member; entering needs item 78, modifying and
// photos 79, ordering 80, deleting 81, the site's state 82, ordering on the site 80 or 83,
// the lists a manager.

#include "core/JsonFields.h"
#include "standin/base/DemoCompanyPrivate.h"
#include "core/NumberText.h"
#include "core/FieldRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlQuery>

namespace standin {

using namespace detail;

namespace finance {
namespace {

constexpr const char *kFinanceMeta = "demofinance";
constexpr int kMaxText = 20000;
constexpr int kMaxChoices = 50;

// The product's text fields, in the order the entry form sends them.
const char *const kTextKeys[] = {"title",  "des",        "maxedu",     "monthLixi", "kuaifangdai",
                                 "daikuandate", "fuwufei", "fuwufeisc", "changhuanway", "dyleixing",
                                 "youshi", "kehuziyuan", "cailiao",    "yongjin"};

QString compact(const QJsonValue &value)
{
    const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

Reply noRight()
{
    return refused(QStringLiteral("您没有该操作的权限"));
}

bool exists(DemoConnection &c, const char *table, int id)
{
    QSqlQuery query(c.database());
    return id > 0 && runQuery(query, QStringLiteral("select 1 from %1 where id = ?").arg(QLatin1String(table)), {id})
           && query.next();
}

QStringList choices(DemoConnection &c, const char *name)
{
    QSqlQuery query(c.database());
    QStringList list;
    if (runQuery(query, QStringLiteral("select data from ficonfig where name = ?"), {QLatin1String(name)})
        && query.next()) {
        list = jsonfields::texts(QJsonValue(QJsonDocument::fromJson(query.value(0).toString().toUtf8()).array()));
    }
    return list;
}

bool putChoices(QSqlQuery &query, const char *name, const QStringList &list)
{
    return runQuery(query, QStringLiteral("insert or replace into ficonfig(name, data) values(?, ?)"),
                    {QLatin1String(name), compact(QJsonArray::fromStringList(list))});
}

// The product as the form sends it; a refusal text when it is not whole.
QJsonObject productOf(const Request &r, QString *why)
{
    QJsonObject product;
    for (const char *key : kTextKeys) {
        const QString text = r.field(QLatin1String(key));
        if (fieldrules::characterCount(text) > kMaxText) {
            *why = QStringLiteral("内容过长");
            return {};
        }
        product.insert(QLatin1String(key), text);
    }
    static const char *const required[][2] = {{"title", "请填写产品名称"},      {"des", "请填写产品简单描述文字"},
                                              {"maxedu", "请填写可贷最大额度"}, {"monthLixi", "请填写月利息"},
                                              {"kuaifangdai", "请填写最快放贷时间"}, {"daikuandate", "请填写贷款时限"},
                                              {"fuwufei", "请填写服务费用"},   {"fuwufeisc", "请填写服务费用的市场价"}};
    for (const auto &field : required) {
        if (jsonfields::text(product.value(QLatin1String(field[0]))).isEmpty()) {
            *why = QString::fromUtf8(field[1]);
            return {};
        }
    }
    // The figures as the server keeps them: the fees and the commission are
    // free text ("1%", "500元") but never negative.
    static const struct {
        const char *key, *pattern, *refusal;
    } figures[] = {
        {"maxedu", "^(0|[1-9]\\d{0,5})(\\.\\d{1,4})?$", "最高可贷额度应为不小于0的数字，最多6位整数、4位小数"},
        {"monthLixi", "^\\d{1,3}(\\.\\d{1,4})?$", "月利息应为不小于0的数字，最多3位整数、4位小数"},
        {"kuaifangdai", "^\\d{1,4}$", "最快放贷时间应为整数天数，最多4位"},
        {"daikuandate", "^0*[1-9]\\d{0,3}$", "贷款时限应为大于0的整数月数，最多4位"},
        {"fuwufei", "^(?!\\s*[-－])", "服务费用不能为负数"},
        {"fuwufeisc", "^(?!\\s*[-－])", "服务费用的市场价不能为负数"},
        {"yongjin", "^(?!\\s*[-－])", "销售佣金不能为负数"},
    };
    for (const auto &figure : figures) {
        if (!QRegularExpression(QString::fromUtf8(figure.pattern))
                 .match(jsonfields::text(product.value(QLatin1String(figure.key))))
                 .hasMatch()) {
            *why = QString::fromUtf8(figure.refusal);
            return {};
        }
    }
    const QJsonDocument contacts = QJsonDocument::fromJson(r.field(QStringLiteral("lianxikefu")).toUtf8());
    if (!contacts.isArray()) {
        *why = QStringLiteral("客服格式不正确");
        return {};
    }
    QJsonArray people;
    for (const QJsonValue &v : contacts.array()) {
        const QJsonObject o = v.toObject();
        const QString problem = fieldrules::contactMobileProblem(
            QStringLiteral("客服手机号码"), jsonfields::text(o.value("name")), jsonfields::text(o.value("phone")));
        if (!problem.isEmpty()) {
            *why = problem;
            return {};
        }
        people.append(QJsonObject{{"name", jsonfields::text(o.value("name"))}, {"phone", jsonfields::text(o.value("phone"))}});
    }
    product.insert("lianxikefu", people);
    return product;
}

QJsonArray photosOf(DemoConnection &c, int product, const Request &r)
{
    QSqlQuery query(c.database());
    QJsonArray list;
    if (runQuery(query, QStringLiteral("select id, name from fiphoto where product = ? order by id"), {product})) {
        while (query.next())
            list.append(QJsonObject{{"id", query.value(0).toInt()},
                                    {"name", withRequestRoot(query.value(1).toString(), r)}});
    }
    return list;
}

// A list row: the card's fields with the first picture.
QJsonObject rowOf(DemoConnection &c, int id, bool wstore, const QString &data, const Request &r)
{
    const QJsonObject product = QJsonDocument::fromJson(data.toUtf8()).object();
    const QJsonArray photos = photosOf(c, id, r);
    QJsonObject row{{"id", id}, {"wstore", wstore},
                    {"photo", photos.isEmpty() ? QString() : jsonfields::text(jsonfields::record(photos.first()).value("name"))}};
    for (const char *key : {"title", "des", "monthLixi", "daikuandate", "maxedu", "dyleixing", "yongjin"})
        row.insert(QLatin1String(key), product.value(QLatin1String(key)));
    return row;
}

double amountOf(const QString &text, bool *ok)
{
    double amount = 0;
    *ok = numbertext::read(text, &amount);
    return amount;
}

// The filtered list, in the app's order or the site's, one page of it.
Reply listPage(DemoConnection &c, const Request &r, bool site)
{
    const QString type = r.field(QStringLiteral("dyleixing"));
    const QString way = r.field(QStringLiteral("changhuanway"));
    const QString key = r.field(QStringLiteral("key")).trimmed();
    bool lowOk = false, highOk = false;
    const double low = amountOf(r.field(QStringLiteral("priceone")), &lowOk);
    const double high = amountOf(r.field(QStringLiteral("pricetwo")), &highOk);
    const QString wstore = r.field(QStringLiteral("wstore"));
    QSqlQuery query(c.database());
    QJsonArray all;
    if (!runQuery(query, QStringLiteral("select id, wstore, data from fiproduct order by sort desc, id desc")))
        return failed(QStringLiteral("读取失败"));
    while (query.next()) {
        const int id = query.value(0).toInt();
        const bool shown = query.value(1).toInt() == 1;
        const QJsonObject p = QJsonDocument::fromJson(query.value(2).toString().toUtf8()).object();
        if (!type.isEmpty() && jsonfields::text(p.value("dyleixing")) != type)
            continue;
        if (!way.isEmpty() && jsonfields::text(p.value("changhuanway")) != way)
            continue;
        if (!key.isEmpty() && !jsonfields::text(p.value("title")).contains(key, Qt::CaseInsensitive))
            continue;
        double amount = 0;
        const bool ok = numbertext::read(jsonfields::text(p.value("maxedu")), &amount);
        if ((lowOk || highOk) && !ok)
            continue;
        if ((lowOk && amount < low) || (highOk && amount > high))
            continue;
        if (site && (wstore == QLatin1String("1") || wstore == QLatin1String("0")) && shown != (wstore == QLatin1String("1")))
            continue;
        all.append(rowOf(c, id, shown, query.value(2).toString(), r));
    }
    return done(QJsonObject{{"total", all.size()}, {"data", rowsOf(all, listPageOf(r, 5, 100))}});
}

// Moves the product to the top (0), one place up (1) or down (2).
Reply reorder(DemoConnection &c, const Request &r)
{
    const int id = positiveIntId(r, QStringLiteral("id"));
    bool ok = false;
    const int type = r.field(QStringLiteral("type")).toInt(&ok);
    if (!exists(c, "fiproduct", id))
        return refused(QStringLiteral("金融产品不存在或已删除"));
    if (!ok || type < 0 || type > 2)
        return refused(QStringLiteral("排序方式不正确"));
    QSqlQuery query(c.database());
    QList<int> ids;
    if (!runQuery(query, QStringLiteral("select id from fiproduct order by sort desc, id desc")))
        return failed(QStringLiteral("排序失败"));
    while (query.next())
        ids.append(query.value(0).toInt());
    const int at = ids.indexOf(id);
    if (at < 0)
        return refused(QStringLiteral("该产品不在列表中"));
    if (type == 0)
        ids.move(at, 0);
    else if (type == 1 && at > 0)
        ids.swapItemsAt(at, at - 1);
    else if (type == 2 && at + 1 < ids.size())
        ids.swapItemsAt(at, at + 1);
    for (int i = 0; i < ids.size(); ++i) {
        if (!runQuery(query, QStringLiteral("update fiproduct set sort = ? where id = ?"),
                      {ids.size() - i, ids.at(i)}))
            return failed(QStringLiteral("排序失败"));
    }
    return done();
}

struct DemoProduct {
    const char *title, *des, *maxedu, *rate, *days, *term, *fee, *market, *way, *type, *commission;
    bool onSite;
};

bool writeDemo(DemoConnection &connection)
{
    const QStringList types{QStringLiteral("房抵"), QStringLiteral("车抵"), QStringLiteral("信用贷"), QStringLiteral("赎楼")};
    const QStringList ways{QStringLiteral("等额本息"), QStringLiteral("等额本金"), QStringLiteral("先息后本"),
                           QStringLiteral("到期还本")};
    QSqlQuery query(connection.database());
    if (!putChoices(query, "dyleixing", types) || !putChoices(query, "changhuanway", ways))
        return false;
    static const DemoProduct products[] = {
        {"安居房抵贷", "住宅抵押，额度高放款快", "500", "0.6", "3", "120", "1%", "2%", "等额本息", "房抵", "贷款额1%", true},
        {"商铺经营贷", "商铺抵押，经营周转", "300", "0.75", "5", "60", "1.5%", "2.5%", "先息后本", "房抵", "贷款额0.8%", true},
        {"车主快贷", "凭车贷款，不押车", "50", "0.8", "1", "36", "500元", "800元", "等额本息", "车抵", "每单300元", true},
        {"二手车抵押贷", "押证不押车", "30", "0.9", "1", "24", "300元", "600元", "等额本金", "车抵", "每单200元", false},
        {"白领信用贷", "凭工资流水，无需抵押", "30", "1.2", "2", "36", "0", "500元", "等额本息", "信用贷", "贷款额2%", true},
        {"公积金信用贷", "公积金连续缴存一年", "50", "0.65", "3", "60", "0", "800元", "等额本金", "信用贷", "贷款额1.5%", false},
        {"业主信用贷", "有房即可申请", "80", "0.9", "3", "60", "1%", "1.8%", "先息后本", "信用贷", "贷款额1.2%", true},
        {"赎楼垫资", "二手房交易赎楼短期垫资", "1000", "0.1", "1", "3", "0.5%", "1%", "到期还本", "赎楼", "垫资额0.3%", true},
        {"同行转贷", "到期续贷过桥", "800", "0.12", "1", "2", "0.4%", "0.8%", "到期还本", "赎楼", "垫资额0.2%", false},
        {"别墅抵押贷", "高端物业抵押", "2000", "0.55", "7", "120", "0.8%", "1.5%", "等额本息", "房抵", "贷款额0.6%", false},
        {"厂房抵押贷", "工业厂房抵押", "1500", "0.7", "10", "84", "1%", "2%", "先息后本", "房抵", "贷款额0.7%", false},
        {"新车分期", "新车购置分期", "40", "0.5", "2", "36", "0", "300元", "等额本息", "车抵", "每单500元", true},
        {"个体户经营贷", "营业执照满一年", "100", "0.85", "5", "36", "1%", "1.5%", "等额本金", "信用贷", "贷款额1%", false},
        {"二押房贷", "已按揭房屋二次抵押", "200", "0.95", "5", "60", "1.5%", "2%", "先息后本", "房抵", "贷款额1%", false},
        {"装修贷", "装修专项分期", "50", "0.45", "3", "60", "0", "200元", "等额本息", "信用贷", "贷款额0.5%", true},
    };
    const int count = int(sizeof(products) / sizeof(products[0]));
    for (int i = 0; i < count; ++i) {
        const DemoProduct &p = products[i];
        QJsonObject data{{"title", QString::fromUtf8(p.title)},      {"des", QString::fromUtf8(p.des)},
                         {"maxedu", QString::fromUtf8(p.maxedu)},    {"monthLixi", QString::fromUtf8(p.rate)},
                         {"kuaifangdai", QString::fromUtf8(p.days)}, {"daikuandate", QString::fromUtf8(p.term)},
                         {"fuwufei", QString::fromUtf8(p.fee)},      {"fuwufeisc", QString::fromUtf8(p.market)},
                         {"changhuanway", QString::fromUtf8(p.way)}, {"dyleixing", QString::fromUtf8(p.type)},
                         {"yongjin", QString::fromUtf8(p.commission)},
                         {"youshi", QStringLiteral("1. 审批快，最快当天出结果\n2. 利率透明，无隐形费用\n3. 专人跟进全程服务")},
                         {"kehuziyuan", QStringLiteral("年满18至65周岁\n信用记录良好\n有稳定收入来源")},
                         {"cailiao", QStringLiteral("身份证、户口本\n收入证明或银行流水\n产权证明（抵押类）")},
                         {"lianxikefu", QJsonArray{QJsonObject{{"name", QStringLiteral("王经理")}, {"phone", QStringLiteral("13800001%1").arg(100 + i)}},
                                                   QJsonObject{{"name", QStringLiteral("李专员")}, {"phone", QStringLiteral("13900002%1").arg(100 + i)}}}}};
        if (!runQuery(query, QStringLiteral("insert into fiproduct(id, sort, wstore, data) values(?, ?, ?, ?)"),
                      {i + 1, count - i, p.onSite ? 1 : 0, compact(data)}))
            return false;
        for (int k = 0; k < 2; ++k) {
            if (!runQuery(query, QStringLiteral("insert into fiphoto(product, name) values(?, ?)"),
                          {i + 1, QStringLiteral("{root}files/kfjphoto.svg?n=%1").arg(900 + i * 10 + k)}))
                return false;
        }
        static const char *const asks[][2] = {{"多久可以放款？", "资料齐全后最快当天审批，放款时间见产品说明。"},
                                              {"可以提前还款吗？", "可以，满六个月后提前还款免违约金。"}};
        for (const auto &ask : asks) {
            if (!runQuery(query, QStringLiteral("insert into fiask(product, wenti, jieda) values(?, ?, ?)"),
                          {i + 1, QString::fromUtf8(ask[0]), QString::fromUtf8(ask[1])}))
                return false;
        }
    }
    return true;
}

} // namespace
} // namespace finance

bool DemoCompany::Private::prepareFinance(DemoConnection &connection, QString *error)
{
    using namespace finance;
    return writeOnce(connection, kFinanceMeta, error, [&] {
        QSqlQuery query(connection.database());
        return runQuery(query, QStringLiteral("create table if not exists fiproduct(id integer primary key "
                                              "autoincrement, sort int, wstore int, data varchar)"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists fiphoto(id integer primary key "
                                                 "autoincrement, product int, name varchar)"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists fiask(id integer primary key "
                                                 "autoincrement, product int, wenti varchar, jieda varchar)"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists ficonfig(name varchar primary key, "
                                                 "data varchar)"), {}, error)
               && writeDemo(connection);
    });
}

void DemoCompany::Private::installFinance(StandinServer &server)
{
    using namespace finance;

    memberRoute(server, "apptwo/figetconfig", [](DemoConnection &c, const QVariantMap &, const Request &) {
        return done(QJsonObject{{"dyleixing", QJsonArray::fromStringList(choices(c, "dyleixing"))},
                                {"changhuanway", QJsonArray::fromStringList(choices(c, "changhuanway"))}});
    });

    memberRoute(server, "apptwo/ficonfig", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (user.value(QStringLiteral("ismanager")).toInt() != 1)
            return noRight();
        QStringList lists[2];
        const char *const names[] = {"dyleixing", "changhuanway"};
        for (int i = 0; i < 2; ++i) {
            for (const QString &entry : r.field(QLatin1String(names[i])).split(QLatin1Char(','))) {
                if (!entry.isEmpty() && !lists[i].contains(entry))
                    lists[i].append(entry);
            }
            if (lists[i].isEmpty())
                return refused(i == 0 ? QStringLiteral("至少添加一个贷款类型选项") : QStringLiteral("至少添加一个偿还方式选项"));
            if (lists[i].size() > kMaxChoices)
                return refused(QStringLiteral("选项过多"));
        }
        QSqlQuery query(c.database());
        return putChoices(query, names[0], lists[0]) && putChoices(query, names[1], lists[1])
                   ? done()
                   : failed(QStringLiteral("保存失败"));
    });

    memberRoute(server, "apptwo/fiposts", [](DemoConnection &c, const QVariantMap &, const Request &r) {
        return listPage(c, r, false);
    });
    memberRoute(server, "apptwo/fimsposts", [](DemoConnection &c, const QVariantMap &, const Request &r) {
        return listPage(c, r, true);
    });

    memberRoute(server, "apptwo/fipaixu", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        // The app's list (item 80) and the site's (item 83) share one order.
        if (!hasRight(c, user, 80) && !hasRight(c, user, 83))
            return noRight();
        return reorder(c, r);
    });

    memberRoute(server, "apptwo/ficlickstore", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!hasRight(c, user, 82))
            return noRight();
        const int id = positiveIntId(r, QStringLiteral("id"));
        if (!exists(c, "fiproduct", id))
            return refused(QStringLiteral("金融产品不存在或已删除"));
        QSqlQuery query(c.database());
        return runQuery(query, QStringLiteral("update fiproduct set wstore = 1 - coalesce(wstore, 0) where id = ?"), {id})
                   ? done()
                   : failed(QStringLiteral("操作失败"));
    });

    memberRoute(server, "apptwo/fidelete", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!hasRight(c, user, 81))
            return noRight();
        const int id = positiveIntId(r, QStringLiteral("id"));
        if (!exists(c, "fiproduct", id))
            return refused(QStringLiteral("金融产品不存在或已删除"));
        QSqlQuery query(c.database());
        return runQuery(query, QStringLiteral("delete from fiproduct where id = ?"), {id})
                       && runQuery(query, QStringLiteral("delete from fiphoto where product = ?"), {id})
                       && runQuery(query, QStringLiteral("delete from fiask where product = ?"), {id})
                   ? done()
                   : failed(QStringLiteral("删除失败"));
    });

    memberRoute(server, "apptwo/fidetail", [](DemoConnection &c, const QVariantMap &, const Request &r) {
        const int id = positiveIntId(r, QStringLiteral("id"));
        QSqlQuery query(c.database());
        if (id <= 0 || !runQuery(query, QStringLiteral("select data, wstore from fiproduct where id = ?"), {id})
            || !query.next())
            return refused(QStringLiteral("金融产品不存在或已删除"));
        QJsonObject product = QJsonDocument::fromJson(query.value(0).toString().toUtf8()).object();
        product.insert("id", id);
        product.insert("photo", photosOf(c, id, r));
        product.insert("changjianwenti", QString());
        product.insert("time", QString());
        product.insert("islike", false);
        return done(product);
    });

    memberRoute(server, "apptwo/fiadd", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!hasRight(c, user, 78))
            return noRight();
        QString why;
        const QJsonObject product = productOf(r, &why);
        if (!why.isEmpty())
            return refused(why);
        QSqlQuery query(c.database());
        int top = 0;
        if (runQuery(query, QStringLiteral("select coalesce(max(sort), 0) from fiproduct")) && query.next())
            top = query.value(0).toInt();
        return runQuery(query, QStringLiteral("insert into fiproduct(sort, wstore, data) values(?, 0, ?)"),
                        {top + 1, compact(product)})
                   ? done()
                   : failed(QStringLiteral("保存失败"));
    });

    memberRoute(server, "apptwo/fimodify", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!hasRight(c, user, 79))
            return noRight();
        const int id = positiveIntId(r, QStringLiteral("id"));
        if (!exists(c, "fiproduct", id))
            return refused(QStringLiteral("金融产品不存在或已删除"));
        QString why;
        const QJsonObject product = productOf(r, &why);
        if (!why.isEmpty())
            return refused(why);
        QSqlQuery query(c.database());
        return runQuery(query, QStringLiteral("update fiproduct set data = ? where id = ?"), {compact(product), id})
                   ? done()
                   : failed(QStringLiteral("保存失败"));
    });

    memberRoute(server, "apptwo/fiphoto", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!hasRight(c, user, 79))
            return noRight();
        const int id = positiveIntId(r, QStringLiteral("id"));
        const QString photo = storedAddress(r.field(QStringLiteral("photos")), r);
        if (!exists(c, "fiproduct", id))
            return refused(QStringLiteral("金融产品不存在或已删除"));
        if (photo.isEmpty() || photo.size() > 2000)
            return refused(QStringLiteral("请选择图片"));
        QSqlQuery query(c.database());
        return runQuery(query, QStringLiteral("insert into fiphoto(product, name) values(?, ?)"), {id, photo})
                   ? done()
                   : failed(QStringLiteral("保存失败"));
    });

    memberRoute(server, "apptwo/fideletephoto", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!hasRight(c, user, 79))
            return noRight();
        const int id = positiveIntId(r, QStringLiteral("id"));
        const int pid = positiveIntId(r, QStringLiteral("pid"));
        QSqlQuery query(c.database());
        if (!runQuery(query, QStringLiteral("select 1 from fiphoto where id = ? and product = ?"), {pid, id})
            || !query.next())
            return refused(QStringLiteral("图片不存在或已删除"));
        return runQuery(query, QStringLiteral("delete from fiphoto where id = ?"), {pid}) ? done()
                                                                                         : failed(QStringLiteral("删除失败"));
    });

    memberRoute(server, "apptwo/fiaskposts", [](DemoConnection &c, const QVariantMap &, const Request &r) {
        const int id = positiveIntId(r, QStringLiteral("id"));
        QSqlQuery query(c.database());
        QJsonArray list;
        if (runQuery(query, QStringLiteral("select id, wenti, jieda from fiask where product = ? order by id"), {id})) {
            while (query.next())
                list.append(QJsonObject{{"id", query.value(0).toInt()},
                                        {"wenti", query.value(1).toString()},
                                        {"jieda", query.value(2).toString()}});
        }
        return done(list);
    });

    memberRoute(server, "apptwo/fiaddask", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!hasRight(c, user, 78))
            return noRight();
        const int id = positiveIntId(r, QStringLiteral("id"));
        const QString question = r.field(QStringLiteral("qcontent"));
        const QString answer = r.field(QStringLiteral("acontent"));
        if (!exists(c, "fiproduct", id))
            return refused(QStringLiteral("金融产品不存在或已删除"));
        if (fieldrules::isBlank(question) || fieldrules::isBlank(answer))
            return refused(QStringLiteral("请填写问题和答案"));
        if (fieldrules::characterCount(question) > kMaxText || fieldrules::characterCount(answer) > kMaxText)
            return refused(QStringLiteral("内容过长"));
        QSqlQuery query(c.database());
        return runQuery(query, QStringLiteral("insert into fiask(product, wenti, jieda) values(?, ?, ?)"),
                        {id, question, answer})
                   ? done()
                   : failed(QStringLiteral("保存失败"));
    });
}

} // namespace standin
