// The agent's side of the e-contract app: the company's e-contract settings
// with their certificate picture types and seal picture, the templates of a
// contract type, the template categories, the list with its filters, the
// review and the status of a contract. The demo company holds about a
// hundred and twenty e-contracts in every review state and status, some of
// them already turned into contract-book records.

#include "standin/base/DemoCompanyPrivate.h"
#include "core/FieldRules.h"
#include "standin/econtract/DemoEContractApp.h"
#include "core/JsonFields.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtMath>

namespace standin {

using namespace detail;

namespace econtracts {

QTemporaryDir &filesFolder();
QString fileAddress(const Request &request, const QString &name);
QString compact(const QJsonObject &object);
QString saleContractFieldList();
QJsonObject saleContractValues(int n);
QString rentContractBody();
QString depositReceiptBody();

namespace appside {

const char kAppMeta[] = "econtractapp";
const QString kVisualMark = QStringLiteral("Marrowby");

struct Box
{
    int id;
    int type;
    QString name;
    QString biaoshi;
    int lookadd;
};

QList<Box> boxes()
{
    return {
        {1, 0, QStringLiteral("二手房买卖合同"), QString(), 0},
        {2, 0, QStringLiteral("美家版买卖合同"), kVisualMark, 1},
        {3, 1, QStringLiteral("房屋租赁合同"), QString(), 0},
        {5, 2, QStringLiteral("定金收据"), QString(), 0},
        {6, 1, QStringLiteral("房屋租赁合同（可视化）"), QString(), 1},
        {7, 2, QStringLiteral("定金协议（可视化）"), QString(), 1},
    };
}

QString stateText(int code)
{
    static const char *const texts[] = {"正常", "作废", "无效", "完成"};
    return code >= 0 && code < 4 ? QString::fromUtf8(texts[code]) : QString();
}

QJsonObject fieldItem(int type, const QString &title, const QString &name, const QString &key, bool required,
                      const QJsonObject &more = {})
{
    QJsonObject f{{"type", type}, {"title", title}, {"name", name}, {"key", key}, {"required", required},
                  {"content", QString()}};
    for (auto it = more.begin(); it != more.end(); ++it)
        f.insert(it.key(), it.value());
    return f;
}

// The field list a template of the box is filled in with.
QString fieldList(int box)
{
    if (box == 1)
        return saleContractFieldList();
    QJsonArray list;
    const QString house = QStringLiteral("房屋信息");
    const QString parties = QStringLiteral("合同双方");
    const QString money = QStringLiteral("价款约定");
    list.append(fieldItem(4, house, QStringLiteral("城市区域"), QStringLiteral("cityname"), true));
    list.append(fieldItem(2, house, QStringLiteral("小区名称"), QStringLiteral("xiaoqu"), true,
                          {{"placehoder", QStringLiteral("请输入小区名称")}}));
    list.append(fieldItem(17, house, QStringLiteral("楼栋房号"), QString(), true,
                          {{"key_1", QStringLiteral("loudonghao")}, {"key_2", QStringLiteral("room_no")}}));
    list.append(fieldItem(3, house, QStringLiteral("房屋用途"), QStringLiteral("house_use"), false,
                          {{"datalist", QStringLiteral("住宅,商业,办公,其他")}}));
    list.append(fieldItem(2, house, QStringLiteral("建筑面积"), QStringLiteral("house_size"), false,
                          {{"input", QStringLiteral("double")}}));
    if (box == 3) {
        list.append(fieldItem(2, parties, QStringLiteral("出租人"), QStringLiteral("rent_name"), true));
        list.append(fieldItem(2, parties, QStringLiteral("出租人电话"), QStringLiteral("rent_phone"), false,
                              {{"input", QStringLiteral("phone")}}));
        list.append(fieldItem(2, parties, QStringLiteral("承租人"), QStringLiteral("chengzu_name"), true));
        list.append(fieldItem(2, parties, QStringLiteral("承租人电话"), QStringLiteral("chengzu_phone"), false,
                              {{"input", QStringLiteral("phone")}}));
        list.append(fieldItem(2, money, QStringLiteral("月租金(元)"), QStringLiteral("yuezu_num"), true,
                              {{"input", QStringLiteral("int")}}));
        list.append(fieldItem(2, money, QStringLiteral("押金(元)"), QStringLiteral("yajin_num"), false,
                              {{"input", QStringLiteral("int")}}));
        list.append(fieldItem(5, money, QStringLiteral("租期截止"), QStringLiteral("end_rent_data"), false));
    } else if (box == 5) {
        list.append(fieldItem(2, parties, QStringLiteral("收款人"), QStringLiteral("shouju_shoukuanren"), true));
        list.append(fieldItem(2, parties, QStringLiteral("交款人"), QStringLiteral("shouju_jinshoudao"), true));
        list.append(fieldItem(2, parties, QStringLiteral("款项"), QStringLiteral("shouju_jiaolai"), false));
        list.append(fieldItem(2, money, QStringLiteral("金额(元)"), QStringLiteral("shouji_money"), true,
                              {{"input", QStringLiteral("int")}}));
    } else {
        list.append(fieldItem(9, parties, QStringLiteral("产权人"), QStringLiteral("chanquanpeople"), true));
        list.append(fieldItem(10, parties, QStringLiteral("买受人"), QStringLiteral("maishoupeople"), true));
        list.append(fieldItem(13, money, QStringLiteral("成交价"), QStringLiteral("saleprice"), true));
        list.append(fieldItem(15, money, QStringLiteral("付款方式"), QStringLiteral("loanmoney"), false,
                              {{"datalist", QStringLiteral("商业贷款,一次性付款,组合贷款")}}));
        list.append(fieldItem(5, money, QStringLiteral("过户日期"), QStringLiteral("guohu_data"), false));
        list.append(fieldItem(8, money, QStringLiteral("补充条款"), QStringLiteral("remark"), false));
    }
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

} // namespace appside

// Filled on its document: beside each print value the field's input is kept
// (key + "_editdata"), as the filling page saves it, so the input panel shows
// what was typed and a field passed over with 继续 keeps its value. The
// district's drop-down keeps what it showed as the page's drop-downs do; the
// price was typed in 万.
void keepDocumentInputs(QJsonObject &v)
{
    for (const char *key : {"chanquan_name", "maishou_name"})
        v.insert(QLatin1String(key) + QStringLiteral("_editdata"), v.value(QLatin1String(key)));
    v.insert("quyu_editdata", compact(QJsonObject{{"choose_fill", v.value("quyu")}, {"normal", v.value("quyu")}}));
    v.insert("house_use_choose_fill", v.value("house_use"));
    v.insert("sale_price_editdata", v.value("sale_price_wan"));
    // Paid in stages: the drop-down's choice with the number of stages typed
    // beside it.
    if (v.contains("pay_type"))
        v.insert("pay_type_editdata", compact(QJsonObject{{"son_key", QStringLiteral("stages")},
                                                          {"son_value", v.value("pay_stages")}, {"value", v.value("pay_type")}}));
}

namespace appside {

// Beside each value a field of the box's form shows, its input as the form
// saves it (key + "_editdata", a date also in words), so that the contract
// opens in the form with what it holds rather than with empty fields.
void keepFormInputs(QJsonObject &v, int box)
{
    const auto text = [&v](const QString &key) { return jsonfields::text(v.value(key)); };
    const QJsonArray fields = QJsonDocument::fromJson(fieldList(box).toUtf8()).array();
    for (const QJsonValue &value : fields) {
        const QJsonObject f = value.toObject();
        const QString key = jsonfields::text(f.value(QStringLiteral("key")));
        const QString first = jsonfields::text(f.value(QStringLiteral("key_1")));
        const QString second = jsonfields::text(f.value(QStringLiteral("key_2")));
        switch (jsonfields::number(f.value(QStringLiteral("type")))) {
        case 2:
        case 8:
            if (v.contains(key))
                v.insert(key + QStringLiteral("_editdata"), text(key));
            break;
        case 3:
            if (v.contains(key))
                v.insert(key + QStringLiteral("_editdata"), compact(QJsonObject{{"choose_fill", text(key)}, {"normal", text(key)}}));
            break;
        case 4:
            v.insert("cityname_quyu_editdata", compact(QJsonObject{{"city", text(QStringLiteral("cityname"))},
                                                                   {"quyu", text(QStringLiteral("quyu"))}}));
            break;
        case 5:
            if (v.contains(key)) {
                v.insert(key + QStringLiteral("_editdata"), text(key));
                v.insert(key + QStringLiteral("_word"), QDate::fromString(text(key), QStringLiteral("yyyy-MM-dd"))
                                                              .toString(QStringLiteral("yyyy年MM月dd日")));
            }
            break;
        case 17:
        case 18:
            v.insert(first + QLatin1Char('_') + second + QStringLiteral("_editdata"),
                     compact(QJsonObject{{"first_value", text(first)}, {"second_value", text(second)}}));
            break;
        default:
            break;
        }
    }
}

// A demo contract's print map: the keys the list's summaries and the
// transfer into the contract book read, with the inputs of the box's form.
QJsonObject demoValues(int n, int box)
{
    static const char *const estates[] = {"翡翠湖小区", "天鹅湖花园", "政务新城", "琥珀名城", "万科森林公园"};
    static const char *const districts[] = {"蜀山区", "包河区", "政务区", "庐阳区"};
    static const char *const sellers[] = {"陈建国", "刘芳", "周杰 & 周敏", "孙立"};
    static const char *const buyers[] = {"王小明", "李华", "赵敏", "张三 <b>A&B</b>"};
    QJsonObject v{{"quyu", QString::fromUtf8(districts[n % 4])}, {"xiaoqu", QString::fromUtf8(estates[n % 5])},
                  {"loudonghao", QStringLiteral("%1栋").arg(1 + n % 18)}, {"room_no", QString::number(101 + (n % 25) * 100 + n % 4)},
                  {"house_use", QStringLiteral("住宅")}, {"house_size", QString::number(60 + (n * 7) % 90)},
                  {"cityname", QStringLiteral("合肥")}};
    if (box == 3) {
        v.insert("yuezu_num", QString::number(1800 + (n % 12) * 150));
        v.insert("pay_zhouqi", QStringLiteral("月"));
        v.insert("yajin_num", QString::number(3000 + (n % 4) * 500));
        v.insert("end_rent_data", QStringLiteral("2027-%1-15").arg(1 + n % 12, 2, 10, QLatin1Char('0')));
        v.insert("rent_name", QString::fromUtf8(sellers[n % 4]));
        v.insert("rent_phone", QStringLiteral("1390000%1").arg(1000 + n));
        if (n % 3 == 0) {
            v.insert("rent_agent_name", QStringLiteral("何代理"));
            v.insert("rent_agent_phone", QStringLiteral("13700001111"));
        }
        v.insert("chengzu_name", QString::fromUtf8(buyers[n % 4]));
        v.insert("chengzu_phone", QStringLiteral("1350000%1").arg(1000 + n));
        v.insert("parta_costs_num", QStringLiteral("900"));
        v.insert("partb_costs_num", QStringLiteral("900"));
    } else if (box == 5) {
        v.insert("shouju_shoukuanren", QStringLiteral("安居地产"));
        v.insert("shouju_jinshoudao", QString::fromUtf8(buyers[n % 4]));
        v.insert("shouju_jiaolai", QStringLiteral("交来定金"));
        v.insert("shouji_money", QString::number(10000 + (n % 5) * 5000));
    } else {
        // Everything the sale package's documents print, as its form writes it.
        const QJsonObject sale = saleContractValues(n);
        for (auto it = sale.begin(); it != sale.end(); ++it)
            v.insert(it.key(), it.value());
    }
    if (box == 2)
        keepDocumentInputs(v);
    else if (box == 3 || box == 5)
        keepFormInputs(v, box);
    return v;
}

// The company's seal: a red ring, a star and two bars, shapes only (the
// stand-in runs without a font system).
void drawSeal()
{
    const QString path = QDir(filesFolder().path()).filePath(QStringLiteral("seal.png"));
    if (QFile::exists(path))
        return;
    QImage image(240, 240, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor red(214, 32, 32, 230);
    painter.setPen(QPen(red, 12));
    painter.drawEllipse(QRectF(12, 12, 216, 216));
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 ? 22 : 54;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(120 + radius * qCos(angle), 110 + radius * qSin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(red);
    painter.drawPath(star);
    painter.drawRect(QRectF(70, 176, 100, 10));
    painter.drawRect(QRectF(88, 194, 64, 8));
    painter.end();
    image.save(path, "PNG");
}

QJsonObject settingsOf(DemoConnection &c, const Request &r, int company)
{
    QSqlQuery q(c.database());
    QJsonObject data;
    if (runQuery(q, QStringLiteral("select data from econtractset where companyid = ?"), {company}) && q.next())
        data = QJsonDocument::fromJson(q.value(0).toString().toUtf8()).object();
    // The seal picture is a file of the server: its address follows the host.
    if (jsonfields::text(data.value(QStringLiteral("yinzhang"))) == QStringLiteral("{{seal}}"))
        data.insert(QStringLiteral("yinzhang"), fileAddress(r, QStringLiteral("seal.png")));
    QJsonArray category;
    if (runQuery(q, QStringLiteral("select id, name from econtractcate where companyid = ? order by id"), {company})) {
        while (q.next())
            category.append(QJsonObject{{"id", q.value(0).toInt()}, {"name", q.value(1).toString()}});
    }
    data.insert(QStringLiteral("category"), category);
    return data;
}

bool storeSettings(DemoConnection &c, int company, const QJsonObject &data)
{
    QJsonObject kept = data;
    kept.remove(QStringLiteral("category"));
    QSqlQuery q(c.database());
    return runQuery(q, QStringLiteral("insert or replace into econtractset(companyid, data) values(?, ?)"),
                    {company, compact(kept)});
}

// "yyyy/MM/dd" (as the list's date buttons show a date) to "yyyy-MM-dd".
QString dayOf(const QString &text)
{
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("yyyy/MM/dd"));
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace appside

using namespace appside;

QString fieldListOfBox(int box)
{
    return fieldList(box);
}

bool prepareEContractApp(const AppSide &p, DemoConnection &connection, QString *error)
{
    QSqlDatabase db = connection.database();
    QSqlQuery query(db);
    if (metaSet(connection, kAppMeta))
        return true;
    beginWork(db);
    // A failed statement names itself in the error.
    const auto runQuery = [error](QSqlQuery &q, const QString &sql, const QVariantList &values, QString *) {
        const bool done = standin::runQuery(q, sql, values, error);
        if (!done && error)
            *error += QStringLiteral(" (%1)").arg(sql.left(60));
        return done;
    };
    bool ok = true;
    for (const char *column : {"type int default 0", "typename varchar default ''", "storeid int default 0",
                               "staffid int default 0", "qianyuephone varchar default ''", "content text default ''",
                               "shenhestate int default null", "shenheremark varchar default ''",
                               "state int default 0", "addday varchar default ''", "hetong int default 0"}) {
        ok = ok && runQuery(query, QStringLiteral("alter table econtract add column %1").arg(QLatin1String(column)), {}, error);
    }
    ok = ok
         && runQuery(query, QStringLiteral("create table if not exists econtractbox(id int primary key, type int, "
                                           "name varchar, biaoshi varchar, lookadd int, model text)"), {}, error)
         && runQuery(query, QStringLiteral("create table if not exists econtractset(companyid int primary key, data text)"), {}, error)
         && runQuery(query, QStringLiteral("create table if not exists econtractcate(id integer primary key autoincrement, "
                                           "companyid int, name varchar)"), {}, error)
         // With review on, a new contract waits for it; otherwise it has passed.
         && runQuery(query, QStringLiteral("create trigger if not exists econtract_review after insert on econtract "
                                           "when new.shenhestate is null begin update econtract set shenhestate = "
                                           "case when coalesce((select json_extract(data, '$.shenhe') from econtractset "
                                           "where companyid = new.companyid), 0) = 1 then 0 else 1 end, "
                                           "addday = case when new.addday = '' or new.addday is null "
                                           "then date('now', 'localtime') else new.addday end where id = new.id; end"),
                     {}, error);
    for (const Box &box : boxes()) {
        ok = ok && runQuery(query, QStringLiteral("insert or replace into econtractbox(id, type, name, biaoshi, lookadd, model) "
                                                  "values(?, ?, ?, ?, ?, ?)"),
                            {box.id, box.type, box.name, box.biaoshi, box.lookadd, fieldList(box.id)}, error);
    }
    // Documents of the rent contract and the receipt, for their print boxes.
    ok = ok && runQuery(query, QStringLiteral("insert or ignore into econtracttemplate(id, boxid, name, biaoshi, printnum, content) "
                                              "values(21, 3, '房屋租赁合同', '', 2, ?)"), {rentContractBody()}, error)
         && runQuery(query, QStringLiteral("insert or ignore into econtracttemplate(id, boxid, name, biaoshi, printnum, content) "
                                           "values(31, 5, '定金收据', '', 1, ?)"), {depositReceiptBody()}, error);

    const QJsonObject settings{{"companyswitch", 0}, {"companyname", p.companyName}, {"companysname", p.shortName},
                               {"yinzhang", QStringLiteral("{{seal}}")}, {"tel", p.companyTel},
                               {"yingyezhizhao", QStringLiteral("皖房经字第0012号")}, {"c_code", QStringLiteral("0000~9999")},
                               {"c_qianzhui", QJsonObject{{"choose", true}, {"content", QStringLiteral("AJ")}}},
                               {"c_riqi", QJsonObject{{"choose", true}, {"content", QStringLiteral("yyyyMMdd")}}},
                               {"storeid", 0}, {"shenhe", 1}};
    ok = ok && storeSettings(connection, p.companyId, settings);
    for (const char *name : {"身份证", "房产证", "户口本", "结婚证"}) {
        ok = ok && runQuery(query, QStringLiteral("insert into econtractcate(companyid, name) values(?, ?)"),
                            {p.companyId, QString::fromUtf8(name)}, error);
    }

    // The agents who sign: the company's working staff.
    struct Agent { int id; QString name; QString phone; int store; QString storeName; };
    QList<Agent> agents;
    if (ok && runQuery(query, QStringLiteral("select staff.id, staff.name, staff.phone, staff.storeid, coalesce(store.name, '') "
                                             "from staff left join store on store.id = staff.storeid "
                                             "where staff.companyid = ? and staff.state = 1 order by staff.id"),
                       {p.companyId}, error)) {
        while (query.next())
            agents.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(),
                           query.value(3).toInt(), query.value(4).toString()});
    }
    if (agents.isEmpty())
        agents.append({0, QStringLiteral("王经理"), QString(), 0, QStringLiteral("三里庵店")});

    // The contracts of the printing side keep their documents; they get the
    // list's columns too.
    ok = ok && runQuery(query, QStringLiteral("update econtract set type = 0, typename = '买卖合同', shenhestate = 1, "
                                              "state = 0, storeid = ?, staffid = ?, qianyuephone = ?, "
                                              "addday = replace(substr(addtime, 1, 10), '/', '-') where companyid = ?"),
                        {agents.first().store, agents.first().id, agents.first().phone, p.companyId}, error);
    const QDate first = demotime::demoDate(2026, 1, 6);
    for (int n = 0; n < 116 && ok; ++n) {
        const Box box = boxes().at(n % 6 < 3 ? 0 : n % 6 == 3 ? 2 : n % 6 == 4 ? 3 : 1);
        const Agent &agent = agents.at(n % agents.size());
        const int review = n % 7 == 3 ? 0 : n % 11 == 5 ? 2 : 1;
        const int state = review != 1 ? 0 : n % 13 == 6 ? 1 : n % 17 == 8 ? 2 : n % 9 == 7 ? 3 : 0;
        const QDate day = first.addDays(n * 3 - (n % 5));
        const QDateTime time(day, QTime(9 + n % 9, (n * 7) % 60));
        ok = runQuery(query, QStringLiteral("insert into econtract(id, companyid, boxid, contractno, addtime, storename, "
                                            "qianyueren, printcontent, type, typename, storeid, staffid, qianyuephone, "
                                            "shenhestate, shenheremark, state, addday) "
                                            "values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {9200 + n, p.companyId, box.id, QStringLiteral("AJ%1%2").arg(day.toString(QStringLiteral("yyyyMMdd"))).arg(n + 1, 4, 10, QLatin1Char('0')),
                       time.toString(QStringLiteral("yyyy/M/d H:mm")), agent.storeName, agent.name,
                       compact(demoValues(n, box.id)), box.type, box.name, agent.store, agent.id, agent.phone, review,
                       review == 2 ? QStringLiteral("产权人身份证号与房产证不符，请核对后重新提交") : QString(), state,
                       day.toString(QStringLiteral("yyyy-MM-dd"))},
                      error);
    }
    // Some passed contracts are already in the contract book.
    // Some passed contracts are already in the contract book (their records
    // come with the contract book's first page); a transfer made here links
    // by the record's "itcid".
    ok = ok && runQuery(query, QStringLiteral("update econtract set hetong = 300000 + id where companyid = ? and shenhestate = 1 "
                                              "and state = 0 and type in (0, 1) and id >= 9200 and id % 10 = 2"),
                        {p.companyId}, error);
    ok = ok
         && setMeta(connection, kAppMeta, error);
    if (!ok) {
        rollbackWork(db);
        return false;
    }
    return commitWork(db);
}

void installEContractApp(const AppSide &side, StandinServer &server)
{
    const auto asUser = side.asUser;
    drawSeal();

    server.setHandler(QStringLiteral("itcontract/getconfig"), [asUser](const Request &r) {
        return asUser(r, [&](DemoConnection &c, const QVariantMap &user) -> Reply {
            return done(settingsOf(c, r, user.value(QStringLiteral("companyid")).toInt()));
        });
    });

    server.setHandler(QStringLiteral("itcontract/config"), [asUser](const Request &r) {
        return asUser(r, [&](DemoConnection &c, const QVariantMap &user) -> Reply {
            if (!hasRight(c, user, 90) && !hasRight(c, user, 91) && !hasRight(c, user, 92))
                return refused(QStringLiteral("您没有修改Inkvale设置的权限！"));
            const QString telProblem = fieldrules::telephoneProblem(QStringLiteral("公司联系号码"), r.field(QStringLiteral("tel")));
            if (!telProblem.isEmpty())
                return refused(telProblem);
            const int company = user.value(QStringLiteral("companyid")).toInt();
            QJsonObject data = settingsOf(c, r, company);
            if (jsonfields::text(data.value(QStringLiteral("yinzhang"))) == fileAddress(r, QStringLiteral("seal.png")))
                data.insert(QStringLiteral("yinzhang"), QStringLiteral("{{seal}}"));
            for (const char *key : {"tel", "yingyezhizhao", "companyname", "companysname"})
                data.insert(QLatin1String(key), r.field(QLatin1String(key)));
            for (const char *key : {"companyswitch", "shenhe"})
                data.insert(QLatin1String(key), r.field(QLatin1String(key)).toInt() == 1 ? 1 : 0);
            if (!storeSettings(c, company, data))
                return failed(QStringLiteral("保存失败"));
            return done();
        });
    });

    server.setHandler(QStringLiteral("itcontract/cateadd"), [asUser](const Request &r) {
        return asUser(r, [&](DemoConnection &c, const QVariantMap &user) -> Reply {
            if (!hasRight(c, user, 92))
                return refused(QStringLiteral("您没有修改证件图片种类的权限！"));
            if (fieldrules::isBlank(r.field(QStringLiteral("name"))))
                return refused(QStringLiteral("请填写内容"));
            QSqlQuery q(c.database());
            if (!runQuery(q, QStringLiteral("insert into econtractcate(companyid, name) values(?, ?)"),
                          {user.value(QStringLiteral("companyid")), r.field(QStringLiteral("name"))}))
                return failed(QStringLiteral("保存失败"));
            return done();
        });
    });

    server.setHandler(QStringLiteral("itcontract/catemodify"), [asUser](const Request &r) {
        const qint64 id = positiveId(r, QStringLiteral("id"));
        return asUser(r, [&](DemoConnection &c, const QVariantMap &user) -> Reply {
            if (!hasRight(c, user, 92))
                return refused(QStringLiteral("您没有修改证件图片种类的权限！"));
            if (fieldrules::isBlank(r.field(QStringLiteral("name"))))
                return refused(QStringLiteral("请填写内容"));
            QSqlQuery q(c.database());
            if (!runQuery(q, QStringLiteral("update econtractcate set name = ? where id = ? and companyid = ?"),
                          {r.field(QStringLiteral("name")), id, user.value(QStringLiteral("companyid"))})
                || q.numRowsAffected() != 1)
                return refused(QStringLiteral("该图片种类不存在"));
            return done();
        });
    });

    server.setHandler(QStringLiteral("itcontract/catedelete"), [asUser](const Request &r) {
        const qint64 id = positiveId(r, QStringLiteral("id"));
        return asUser(r, [&](DemoConnection &c, const QVariantMap &user) -> Reply {
            if (!hasRight(c, user, 92))
                return refused(QStringLiteral("您没有修改证件图片种类的权限！"));
            QSqlQuery q(c.database());
            if (!runQuery(q, QStringLiteral("delete from econtractcate where id = ? and companyid = ?"),
                          {id, user.value(QStringLiteral("companyid"))})
                || q.numRowsAffected() != 1)
                return refused(QStringLiteral("该图片种类不存在"));
            return done();
        });
    });

    // The templates of a contract type, each with its field list and pages.
    server.setHandler(QStringLiteral("itcontract/boxposts"), [asUser](const Request &r) {
        const int type = r.field(QStringLiteral("type")).toInt();
        return asUser(r, [&](DemoConnection &c, const QVariantMap &) -> Reply {
            QSqlQuery q(c.database());
            QJsonArray rows;
            if (!runQuery(q, QStringLiteral("select b.id, b.name, b.biaoshi, b.lookadd, b.model, "
                                            "(select t.content from econtracttemplate t where t.boxid = b.id order by t.id limit 1) "
                                            "from econtractbox b where b.type = ? order by b.id"),
                          {type}))
                return failed(QStringLiteral("读取失败"));
            while (q.next()) {
                rows.append(QJsonObject{{"id", q.value(0).toInt()}, {"name", q.value(1).toString()},
                                        {"biaoshi", q.value(2).toString()}, {"lookadd", q.value(3).toInt()},
                                        {"model", q.value(4).toString()},
                                        {"html", QJsonArray{QJsonObject{{"name", q.value(5).toString()}}}}});
            }
            return done(rows);
        });
    });

    // The company's template packages with their documents: the list filters
    // by them and the template tab shows them. Boxes 1 (sale) is the system
    // default; the company's copies of system packages (2, 3) can be
    // restored; the receipt is an other-kind package.
    server.setHandler(QStringLiteral("itcontract/getmodelposts"), [asUser](const Request &r) {
        return asUser(r, [&](DemoConnection &c, const QVariantMap &) -> Reply {
            QSqlQuery q(c.database());
            QJsonArray rows;
            if (!runQuery(q, QStringLiteral("select id, type, name, lookadd from econtractbox order by id"), {}))
                return failed(QStringLiteral("读取失败"));
            while (q.next()) {
                const int box = q.value(0).toInt();
                rows.append(QJsonObject{{"id", box}, {"type", q.value(1).toInt()}, {"name", q.value(2).toString()},
                                        {"issys", box == 2 || box == 3}, {"list", QJsonArray()},
                                        {"lookadd", q.value(3).toInt()}});
            }
            for (int i = 0; i < rows.size(); ++i) {
                QJsonObject row = rows.at(i).toObject();
                QJsonArray documents;
                if (runQuery(q, QStringLiteral("select id, boxid, name, printnum, content, biaoshi from econtracttemplate "
                                               "where boxid = ? order by id"),
                             {jsonfields::number(row.value(QStringLiteral("id")))})) {
                    while (q.next())
                        documents.append(QJsonObject{{"id", q.value(0).toInt()}, {"boxid", q.value(1).toInt()},
                                                     {"name", q.value(2).toString()}, {"printnum", q.value(3).toInt()},
                                                     {"html", q.value(4).toString()}, {"biaozhi", q.value(5).toString()}});
                }
                row.insert(QStringLiteral("list"), documents);
                rows.replace(i, row);
            }
            return done(rows);
        });
    });

    // The e-contract list ("type", "pageindex", "pagesize" and the filters);
    // the contract picker's requests, which carry no "type", go on to the
    // picker.
    const Handler picker = server.handler(QStringLiteral("itcontract/posts"));
    server.setHandler(QStringLiteral("itcontract/posts"), [asUser, picker](const Request &r) {
        if (picker && r.field(QStringLiteral("type")).isEmpty())
            return picker(r);
        const ListPage page = listPageOf(r, 20, 100);
        return asUser(r, [&](DemoConnection &c, const QVariantMap &user) -> Reply {
            QString where = QStringLiteral("e.companyid = ?");
            QVariantList values{user.value(QStringLiteral("companyid"))};
            auto filter = [&](const QString &field, const QString &condition, const QVariant &value) {
                if (r.field(field).isEmpty())
                    return;
                where += QStringLiteral(" and ") + condition;
                values << value;
            };
            filter(QStringLiteral("category"), QStringLiteral("e.boxid = ?"), positiveId(r, QStringLiteral("category")));
            filter(QStringLiteral("state"), QStringLiteral("e.state = ?"), r.field(QStringLiteral("state")).toInt());
            filter(QStringLiteral("store"), QStringLiteral("e.storeid = ?"), positiveId(r, QStringLiteral("store")));
            filter(QStringLiteral("faburen"), QStringLiteral("e.staffid = ?"), positiveId(r, QStringLiteral("faburen")));
            filter(QStringLiteral("htcode"), QStringLiteral("instr(e.contractno, ?) > 0"), r.field(QStringLiteral("htcode")));
            filter(QStringLiteral("key"), QStringLiteral("instr(e.printcontent, ?) > 0"), r.field(QStringLiteral("key")));
            filter(QStringLiteral("timeone"), QStringLiteral("e.addday >= ?"), dayOf(r.field(QStringLiteral("timeone"))));
            filter(QStringLiteral("timetwo"), QStringLiteral("e.addday <= ?"), dayOf(r.field(QStringLiteral("timetwo"))));
            QSqlQuery q(c.database());
            int total = 0;
            if (runQuery(q, QStringLiteral("select count(*) from econtract e where ") + where, values) && q.next())
                total = q.value(0).toInt();
            QVariantList pageValues = values;
            pageValues << page.size << page.offset();
            if (!runQuery(q, QStringLiteral("select e.id, e.boxid, e.contractno, e.addtime, e.storename, e.qianyueren, "
                                            "e.printcontent, e.type, coalesce(b.name, e.typename), e.storeid, e.qianyuephone, "
                                            "e.content, coalesce(e.shenhestate, 1), e.shenheremark, e.state, coalesce(b.biaoshi, ''), "
                                            "coalesce((select c.id from contract c where c.itcid = e.id and c.companyid = e.companyid "
                                            "order by c.id limit 1), e.hetong, 0) "
                                            "from econtract e left join econtractbox b on b.id = e.boxid where ")
                                 + where + QStringLiteral(" order by e.id desc limit ? offset ?"),
                          pageValues))
                return failed(QStringLiteral("读取失败"));
            QJsonArray rows;
            while (q.next()) {
                const int hetong = q.value(16).toInt();
                rows.append(QJsonObject{
                    {"id", q.value(0).toInt()}, {"boxid", q.value(1).toInt()}, {"contractno", q.value(2).toString()},
                    {"addtime", q.value(3).toString()}, {"storename", q.value(4).toString()},
                    {"qianyueren", q.value(5).toString()}, {"printcontent", q.value(6).toString()},
                    {"type", q.value(7).toInt()}, {"typename", q.value(8).toString()}, {"storeid", q.value(9).toInt()},
                    {"qianyuephone", q.value(10).toString()}, {"content", q.value(11).toString()},
                    {"shenhestate", q.value(12).toInt()}, {"shenheremark", q.value(13).toString()},
                    {"state", stateText(q.value(14).toInt())}, {"biaozhi", q.value(15).toString()}, {"printopen", true},
                    {"hetong", hetong > 0 ? QJsonValue(QJsonObject{{"id", hetong}}) : QJsonValue(QJsonValue::Null)}});
            }
            return done(QJsonObject{{"totla", total}, {"data", rows}});
        });
    });

    server.setHandler(QStringLiteral("itcontract/shenhebtn"), [asUser](const Request &r) {
        const qint64 id = positiveId(r, QStringLiteral("id"));
        const int state = r.field(QStringLiteral("state")).toInt();
        return asUser(r, [&](DemoConnection &c, const QVariantMap &user) -> Reply {
            if (!hasRight(c, user, 87))
                return refused(QStringLiteral("你没有审核的权限，如有需求请联系管理员开通！"));
            if (state != 1 && state != 2)
                return refused(QStringLiteral("请选择审核结果"));
            QSqlQuery q(c.database());
            if (!runQuery(q, QStringLiteral("update econtract set shenhestate = ?, shenheremark = ? "
                                            "where id = ? and companyid = ? and shenhestate = 0"),
                          {state, state == 2 ? r.field(QStringLiteral("remark")) : QString(), id,
                           user.value(QStringLiteral("companyid"))})
                || q.numRowsAffected() != 1)
                return refused(QStringLiteral("该合同不在待审核状态"));
            return done();
        });
    });

    server.setHandler(QStringLiteral("itcontract/changestate"), [asUser](const Request &r) {
        const qint64 id = positiveId(r, QStringLiteral("id"));
        bool numeric = false;
        const int state = r.field(QStringLiteral("state")).toInt(&numeric);
        return asUser(r, [&](DemoConnection &c, const QVariantMap &user) -> Reply {
            if (!hasRight(c, user, 96))
                return refused(QStringLiteral("您没有修改合同状态的权限！"));
            if (!numeric || state < 0 || state > 3)
                return refused(QStringLiteral("请选择状态"));
            QSqlQuery q(c.database());
            if (!runQuery(q, QStringLiteral("select state from econtract where id = ? and companyid = ?"),
                          {id, user.value(QStringLiteral("companyid"))})
                || !q.next())
                return refused(QStringLiteral("合同不存在或已删除"));
            if (q.value(0).toInt() != 0)
                return refused(QStringLiteral("该合同已经<%1>了，不能再次修改了！").arg(stateText(q.value(0).toInt())));
            if (!runQuery(q, QStringLiteral("update econtract set state = ? where id = ?"), {state, id}))
                return failed(QStringLiteral("保存失败"));
            return done();
        });
    });
}

} // namespace econtracts
} // namespace standin
