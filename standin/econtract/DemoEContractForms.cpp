// The filling side of the e-contracts: the field list of a template for the
// fill-in form, storing a new or edited contract as its print map, and the
// tool groups of the template editor with their choice-group tools.
#include "standin/base/DemoCompanyPrivate.h"
#include "standin/econtract/DemoEContractApp.h"
#include "core/FieldRules.h"
#include "core/NumberText.h"
#include "core/JsonFields.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>

namespace standin {

using namespace detail;

namespace econtractforms {

const char kMeta[] = "econtractforms";

QString compactJson(const QJsonValue &value)
{
    return value.isArray() ? QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact))
                           : QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

QJsonObject fieldOf(int type, const QString &title, const QString &name, const QString &key, bool required,
                    const QJsonObject &more = {})
{
    QJsonObject field{{"type", type}, {"title", title}, {"name", name}, {"key", key}, {"required", required}, {"content", ""}};
    for (auto it = more.begin(); it != more.end(); ++it)
        field.insert(it.key(), it.value());
    return field;
}

QJsonObject choiceRow(int type, const QString &key, const QString &name, const QJsonObject &more = {})
{
    QJsonObject row{{"type", type}, {"key", key}, {"name", name}};
    for (auto it = more.begin(); it != more.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

} // namespace econtractforms

namespace econtracts {

// The field list of the second-hand sale package: every field kind once, in
// the sections an agent fills them in. Its print keys are the ones the
// package's documents print and the list's summary and the transfer into
// the contract book read (estate, building and room among them).
QString saleContractFieldList()
{
    using econtractforms::fieldOf;
    using econtractforms::choiceRow;
    const QString parties = QStringLiteral("买卖双方");
    const QString house = QStringLiteral("房屋信息");
    const QString money = QStringLiteral("价款与付款");
    const QString other = QStringLiteral("其他约定");
    QJsonArray fields{
        fieldOf(9, parties, QStringLiteral("出卖人"), QStringLiteral("chanquanpeople"), true),
        fieldOf(10, parties, QStringLiteral("买受人"), QStringLiteral("maishoupeople"), true),
        fieldOf(2, parties, QStringLiteral("委托代理人"), QStringLiteral("seller_agent"), false,
                {{"placehoder", QStringLiteral("请输入代理人姓名")}}),
        fieldOf(4, house, QStringLiteral("所在区域"), QStringLiteral("cityname"), true),
        fieldOf(2, house, QStringLiteral("小区名称"), QStringLiteral("xiaoqu"), true,
                {{"placehoder", QStringLiteral("请输入小区名称")}}),
        fieldOf(2, house, QStringLiteral("房屋坐落"), QStringLiteral("house_address"), true,
                {{"placehoder", QStringLiteral("请输入房屋地址")}}),
        fieldOf(17, house, QStringLiteral("楼栋房号"), QString(), true,
                {{"name_1", QStringLiteral("栋号")}, {"name_2", QStringLiteral("房号")},
                 {"key_1", QStringLiteral("loudonghao")}, {"key_2", QStringLiteral("room_no")},
                 {"placehoder_1", QStringLiteral("栋")}, {"placehoder_2", QStringLiteral("室")}}),
        fieldOf(2, house, QStringLiteral("建筑面积(㎡)"), QStringLiteral("house_size"), false,
                {{"input", QStringLiteral("double")}}),
        fieldOf(18, house, QStringLiteral("片区"), QString(), false,
                {{"key_1", QStringLiteral("pianqu")}, {"key_2", QStringLiteral("pianqu2")},
                 {"datalist", areaChoices()}}),
        fieldOf(3, house, QStringLiteral("房屋用途"), QStringLiteral("house_use"), true,
                {{"datalist", QStringLiteral("住宅,商铺,办公,其他")}, {"last_add", true}}),
        fieldOf(12, house, QStringLiteral("是否出租"), QStringLiteral("house_rent"), true, {{"datalist", QStringLiteral("是,否")}}),
        fieldOf(16, house, QStringLiteral("车位车库"), QString(), false),
        fieldOf(6, house, QStringLiteral("已交付钥匙"), QStringLiteral("has_key"), false),
        fieldOf(13, money, QStringLiteral("成交价格"), QString(), true),
        fieldOf(15, money, QStringLiteral("付款方式"), QString(), true,
                {{"datalist", QStringLiteral("商业贷款,一次性付款,省直公积金,市直公积金,组合贷款")}}),
        fieldOf(11, money, QStringLiteral("税费分担"), QString(), true),
        fieldOf(2, money, QStringLiteral("中介服务费"), QStringLiteral("agency_fee"), true,
                {{"money", true}, {"input", QStringLiteral("double")}, {"placehoder", QStringLiteral("元")}}),
        fieldOf(2, money, QStringLiteral("定金(万元)"), QStringLiteral("deposit"), false,
                {{"money", true}, {"unit", 10000}, {"input", QStringLiteral("double")}}),
        fieldOf(14, money, QStringLiteral("资金监管"), QStringLiteral("supervise"), false,
                {{"datalist", QStringLiteral("不监管,监管<son>supervise_son")},
                 {"supervise_son", QJsonObject{{"name", QStringLiteral("监管金额")}, {"show_txt", QStringLiteral("监管<value>万元")},
                                               {"input", QStringLiteral("double")}, {"key", QStringLiteral("supervise_money")},
                                               {"unit", 10000}, {"money", true}}}}),
        fieldOf(19, money, QStringLiteral("违约金"), QStringLiteral("penalty"), false,
                {{"all_choose_list", QJsonArray{choiceRow(0, QStringLiteral("penalty_none"), QStringLiteral("不约定")),
                                                choiceRow(2, QStringLiteral("penalty_money"), QStringLiteral("约定金额"),
                                                          {{"money", true}, {"unit", 1}, {"placehoder", QStringLiteral("元")}})}}}),
        fieldOf(5, other, QStringLiteral("签约日期"), QStringLiteral("sign_date"), true, {{"default_data", "0"}}),
        fieldOf(5, other, QStringLiteral("过户日期"), QStringLiteral("guohu_data"), false, {{"default_data", "10000"}}),
        fieldOf(7, other, QStringLiteral("自<QDateTime>起生效"), QStringLiteral("effective"), false),
        fieldOf(8, other, QStringLiteral("补充条款"), QStringLiteral("remark"), false),
    };
    return econtractforms::compactJson(fields);
}

QString fieldListOfBox(int box);

} // namespace econtracts

// The field list a box's contracts are filled in with: the one its package
// gives for a new contract, so that an edit shows the same fields again.
QString DemoCompany::Private::econtractFieldList(int box)
{
    return econtracts::fieldListOfBox(box);
}

namespace econtractforms {

// Columns the e-contract table has in this database (the printing side may
// have added review and status columns).
QStringList contractColumns(DemoConnection &c)
{
    QStringList columns;
    QSqlQuery q(c.database());
    if (runQuery(q, QStringLiteral("pragma table_info(econtract)")))
        while (q.next())
            columns << q.value(1).toString();
    return columns;
}

QJsonObject contractRecord(DemoConnection &c, int id)
{
    QSqlQuery q(c.database());
    if (!runQuery(q, QStringLiteral("select * from econtract where id = ?"), {id}) || !q.next())
        return {};
    QJsonObject row;
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        row.insert(record.fieldName(i), QJsonValue::fromVariant(q.value(i)));
    row.remove(QStringLiteral("companyid"));
    if (!row.contains(QStringLiteral("content")))
        row.insert(QStringLiteral("content"), QString());
    if (!row.contains(QStringLiteral("state")))
        row.insert(QStringLiteral("state"), QStringLiteral("正常"));
    if (!row.contains(QStringLiteral("shenhestate")))
        row.insert(QStringLiteral("shenhestate"), 1);
    row.insert(QStringLiteral("printopen"), true);
    return row;
}

// Sets the optional columns that exist.
bool setOptional(DemoConnection &c, int id, const QVariantMap &values)
{
    const QStringList columns = contractColumns(c);
    QSqlQuery q(c.database());
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!columns.contains(it.key()))
            continue;
        // The column name comes from the table's own list above.
        if (!runQuery(q, QStringLiteral("update econtract set \"%1\" = ? where id = ?").arg(it.key()), {it.value(), id}))
            return false;
    }
    return true;
}

bool finalState(const QString &state)
{
    return state == QStringLiteral("作废") || state == QStringLiteral("无效") || state == QStringLiteral("完成")
           || state == QStringLiteral("1") || state == QStringLiteral("2") || state == QStringLiteral("3");
}

// A filled contract's print map is one JSON object of texts, as both the
// fill-in form and the filling on the document send it. The longest the demo
// packages print, co-owner tables and all, stays far below the limit: a text
// above it is no contract.
constexpr int kMaxPrintContentChars = 1024 * 1024;

QString printMapProblem(const QString &text)
{
    if (text.size() > kMaxPrintContentChars)
        return QStringLiteral("合同内容过长");
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return QStringLiteral("合同内容不能为空");
    const QJsonObject print = document.object();
    for (auto it = print.begin(); it != print.end(); ++it) {
        if (!it.value().isString())
            return QStringLiteral("合同内容格式不正确");
    }
    return QString();
}

// The numbers of a filled contract checked as the form checks them: each
// field of the box's list that takes a mobile number holds one or nothing.
QString phoneProblem(const QString &fieldList, const QString &printcontent)
{
    const QJsonObject print = QJsonDocument::fromJson(printcontent.toUtf8()).object();
    const QJsonArray fields = QJsonDocument::fromJson(fieldList.toUtf8()).array();
    for (const QJsonValue &field : fields) {
        const QJsonObject item = field.toObject();
        if (jsonfields::text(item.value(QStringLiteral("input"))) != QLatin1String("phone"))
            continue;
        const QString problem = fieldrules::mobileProblem(jsonfields::text(item.value(QStringLiteral("name"))),
                                                          jsonfields::text(print.value(jsonfields::text(item.value(QStringLiteral("key"))))));
        if (!problem.isEmpty())
            return problem;
    }
    // The sellers and buyers of a required party field each give a mobile
    // number, as the form asks of them; the form keeps them, one object a
    // person, under the field kind's own key.
    for (const QJsonValue &field : fields) {
        const QJsonObject item = field.toObject();
        const int kind = jsonfields::number(item.value(QStringLiteral("type")));
        if ((kind != 9 && kind != 10) || !jsonfields::flag(item.value(QStringLiteral("required"))))
            continue;
        const QJsonValue people = print.value(kind == 9 ? QStringLiteral("chanquanpeople_editdata")
                                                         : QStringLiteral("maishoupeople_editdata"));
        for (const QJsonValue &person : jsonfields::list(people)) {
            if (!person.isObject())
                continue;
            const QString problem = fieldrules::partyPhoneProblem(jsonfields::text(item.value(QStringLiteral("title"))),
                                                                  jsonfields::text(item.value(QStringLiteral("name"))),
                                                                  jsonfields::text(person.toObject().value(QStringLiteral("phone"))));
            if (!problem.isEmpty())
                return problem;
        }
    }
    return QString();
}

// The amounts of a filled contract checked as the form checks them: a money
// line, the price parts, the loan parts, a detail's and a choice's amount
// typed hold an amount or nothing ("inf", "1e400", "1,000", a negative one
// and one of more than fifteen digits of yuan are no amount). The form keeps
// what was typed under the field's raw-value key, and prints each amount in
// yuan under its own key and in 万 under the key's "_wan": those are amounts
// too.
QString amountProblem(const QString &fieldList, const QString &printcontent)
{
    const QJsonObject print = QJsonDocument::fromJson(printcontent.toUtf8()).object();
    const auto perUnit = [](const QJsonValue &unit) { return jsonfields::number(unit) == 10000 ? 10000.0 : 1.0; };
    const auto printedRefused = [&print](const QString &key) {
        return !key.isEmpty()
               && (numbertext::refusedAmount(jsonfields::text(print.value(key)))
                   || numbertext::refusedAmount(jsonfields::text(print.value(key + QStringLiteral("_wan"))), 10000));
    };
    const QString refused = QStringLiteral("<%1-%2>金额格式不正确！");
    for (const QJsonValue &field : QJsonDocument::fromJson(fieldList.toUtf8()).array()) {
        const QJsonObject item = field.toObject();
        const QString title = jsonfields::text(item.value(QStringLiteral("title")));
        const QString name = jsonfields::text(item.value(QStringLiteral("name")));
        const QString key = jsonfields::text(item.value(QStringLiteral("key")));
        const int kind = jsonfields::number(item.value(QStringLiteral("type")));
        const QString raw = jsonfields::text(print.value(key + QStringLiteral("_editdata")));
        if (kind == 2 && jsonfields::flag(item.value(QStringLiteral("money")))) {
            if (!key.isEmpty() && (numbertext::refusedAmount(raw, perUnit(item.value(QStringLiteral("unit")))) || printedRefused(key)))
                return refused.arg(title, name);
            continue;
        }
        if (kind == 14 && !key.isEmpty()) {
            const QJsonObject typed = QJsonDocument::fromJson(raw.toUtf8()).object();
            // The detail stands beside the field or, as a tool record of the
            // visual filling, under "type_1".
            const QString sonKey = jsonfields::text(typed.value(QStringLiteral("son_key")));
            QJsonObject sub = jsonfields::record(item.value(sonKey));
            if (sub.isEmpty())
                sub = jsonfields::record(jsonfields::record(item.value(QStringLiteral("type_1"))).value(sonKey));
            if (jsonfields::flag(sub.value(QStringLiteral("money")))
                && (numbertext::refusedAmount(jsonfields::text(typed.value(QStringLiteral("son_value"))), perUnit(sub.value(QStringLiteral("unit"))))
                    || printedRefused(jsonfields::text(sub.value(QStringLiteral("key"))))))
                return refused.arg(title, jsonfields::text(sub.value(QStringLiteral("name"))));
            continue;
        }
        if (kind == 19) {
            // The choice prints its amounts in yuan, whatever unit they are typed in.
            for (const QJsonValue &element : jsonfields::list(item.value(QStringLiteral("all_choose_list")))) {
                const QJsonObject option = element.toObject();
                if (jsonfields::flag(option.value(QStringLiteral("money"))) && printedRefused(jsonfields::text(option.value(QStringLiteral("key")))))
                    return refused.arg(title, name + QLatin1Char('-') + jsonfields::text(option.value(QStringLiteral("name"))));
            }
            continue;
        }
        // The parts typed (in 万 unless said) and the key each is printed under.
        struct Part
        {
            const char *typed, *name, *printed;
            double perUnit;
        };
        QList<Part> parts;
        QString rawParts;
        if (kind == 13) {
            rawParts = jsonfields::text(print.value(QStringLiteral("saleprice_editdata")));
            parts = {{"sale_price", "售价", "sale_price", 10000}, {"hejia", "核价", "hejia_num", 10000},
                     {"zhuangxiu", "装修费用", "zhuangxiufee_num", 10000}};
        } else if (kind == 15) {
            rawParts = jsonfields::text(print.value(QStringLiteral("loanmoney_editdata")));
            parts = {{"loan_much", "贷款金额", "loan_money_num", 10000}, {"loan_serviceFee", "贷款服务费", "loan_service_money_num", 1}};
        }
        const QJsonObject typed = QJsonDocument::fromJson(rawParts.toUtf8()).object();
        for (const Part &part : parts) {
            if (numbertext::refusedAmount(jsonfields::text(typed.value(QLatin1String(part.typed))), part.perUnit)
                || printedRefused(QLatin1String(part.printed)))
                return refused.arg(title, QString::fromUtf8(part.name));
        }
    }
    return QString();
}

} // namespace econtractforms

bool DemoCompany::Private::prepareEContractForms(DemoConnection &connection, QString *error)
{
    QSqlQuery query(connection.database());
    if (metaSet(connection, econtractforms::kMeta))
        return true;
    QSqlDatabase db = connection.database();
    beginWork(db);
    bool ok = runQuery(query, QStringLiteral("create table if not exists econtracttoolgroup(id integer primary key autoincrement, "
                                             "companyid int, name varchar, issys int)"), {}, error)
              && runQuery(query, QStringLiteral("create table if not exists econtracttool(id integer primary key autoincrement, "
                                                "companyid int, groupid int, name varchar, issys int, count int, data text)"),
                          {}, error);
    const QStringList groups = {QStringLiteral("基础信息"), QStringLiteral("价款付款"), QStringLiteral("单选展开框")};
    for (int i = 0; i < groups.size() && ok; ++i)
        ok = runQuery(query, QStringLiteral("insert into econtracttoolgroup(id, companyid, name, issys) values(?, ?, ?, ?)"),
                      {i + 1, companyId, groups.at(i), i < 2 ? 1 : 0}, error);
    // A choice without input, with every key the tool editor writes.
    const auto choice = [](const QString &name, const QString &key) {
        QJsonObject c{{"all_choose_list", QJsonArray()}, {"type_1", QJsonObject()}, {"type", 0}, {"unit", 0},
                      {"last_add", false}, {"money", false}, {"required", false}, {"name", name}, {"key", key}};
        for (const char *text : {"content", "datalist", "default_data", "input", "key_1", "key_2", "name_1", "name_2",
                                 "placehoder", "placehoder_1", "placehoder_2", "title"})
            c.insert(QLatin1String(text), QString());
        return c;
    };
    // Stored as the tool editor saves a group of choices: the definition
    // under "addcontent", with the print keys beside it, so that the
    // editor opens it whole.
    const QJsonObject definition{{"title", groups.at(2)}, {"type", 19}, {"name", QStringLiteral("违约金")},
                                 {"key", QStringLiteral("demo_penalty")}, {"required", false},
                                 {"all_choose_list", QJsonArray{choice(QStringLiteral("不约定"), QStringLiteral("demo_penalty_1"))}}};
    const auto printKey = [](const QString &name, const QString &key) {
        return QJsonObject{{"title", name}, {"name", name}, {"key", key}};
    };
    const QJsonObject penalty{{"addcontent", definition},
                              {"name", QStringLiteral("违约金")},
                              {"key", QStringLiteral("demo_penalty")},
                              {"replace", QStringLiteral("__________")},
                              {"keys", QJsonArray{printKey(QStringLiteral("违约金"), QStringLiteral("demo_penalty")),
                                                  printKey(QStringLiteral("不约定"), QStringLiteral("demo_penalty_1"))}}};
    ok = ok && runQuery(query, QStringLiteral("insert into econtracttool(companyid, groupid, name, issys, count, data) "
                                              "values(?, 3, ?, 0, 0, ?)"),
                        {companyId, QStringLiteral("违约金"), econtractforms::compactJson(penalty)}, error)
         && setMeta(connection, econtractforms::kMeta, error);
    if (!ok) {
        rollbackWork(db);
        return false;
    }
    return commitWork(db);
}

void DemoCompany::Private::installEContractForms(StandinServer &server)
{
    Private *p = this;

    // The template of a box for (re)filling: its field list and HTML.
    server.setHandler(QStringLiteral("itcontract/getmodelInfo"), [p](const Request &r) {
        const int box = positiveIntId(r, QStringLiteral("boxid"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            QSqlQuery q(c.database());
            if (!runQuery(q, QStringLiteral("select t.content, coalesce((select b.lookadd from econtractbox b where b.id = t.boxid), 0) "
                                            "from econtracttemplate t where t.boxid = ? order by t.id limit 1"), {box})
                || !q.next())
                return refused(QStringLiteral("合同模板不存在"));
            return done(QJsonObject{{"lookadd", q.value(1).toInt()}, {"model", p->econtractFieldList(box)},
                                    {"html", QJsonArray{QJsonObject{{"html", q.value(0).toString()}}}}});
        });
    });

    // A new contract, stored as its print map and the content sent beside it
    // (empty from both filling pages); the stored record comes back.
    server.setHandler(QStringLiteral("itcontract/add"), [p](const Request &r) {
        const int box = positiveIntId(r, QStringLiteral("boxid"));
        const QString printcontent = r.field(QStringLiteral("printcontent"));
        bool typeOk = false;
        const int type = r.field(QStringLiteral("type")).toInt(&typeOk);
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            if (!typeOk || type < 0 || type > 2)
                return refused(QStringLiteral("合同类型错误"));
            if (const QString problem = econtractforms::printMapProblem(printcontent); !problem.isEmpty())
                return refused(problem);
            QSqlQuery q(c.database());
            if (!runQuery(q, QStringLiteral("select 1 from econtracttemplate where boxid = ?"), {box}) || !q.next())
                return refused(QStringLiteral("合同模板不存在"));
            QString phoneProblem = econtractforms::phoneProblem(p->econtractFieldList(box), printcontent);
            if (phoneProblem.isEmpty())
                phoneProblem = econtractforms::amountProblem(p->econtractFieldList(box), printcontent);
            if (!phoneProblem.isEmpty())
                return refused(phoneProblem);
            // Numbered by the package's rule.
            const QString number = p->nextContractNumber(c, user.value(QStringLiteral("companyid")).toInt(), box);
            QSqlDatabase db = c.database();
            beginWork(db);
            const QString now = demotime::now().toString(QStringLiteral("yyyy/M/d H:mm"));
            if (!runQuery(q, QStringLiteral("insert into econtract(companyid, boxid, contractno, addtime, storename, qianyueren, "
                                            "printcontent) values(?, ?, ?, ?, ?, ?, ?)"),
                          {user.value(QStringLiteral("companyid")), box,
                           number,
                           now, user.value(QStringLiteral("storename")), user.value(QStringLiteral("name")), printcontent})) {
                rollbackWork(db);
                return failed(QStringLiteral("保存失败"));
            }
            const int id = q.lastInsertId().toInt();
            if (!p->fileWithoutDemoPhotos(c, user.value(QStringLiteral("companyid")).toInt(), 0, id)) {
                rollbackWork(db);
                return failed(QStringLiteral("保存失败"));
            }
            // Whether it waits for review is the app's trigger's to say, from
            // the company's review switch.
            if (!econtractforms::setOptional(c, id, {{QStringLiteral("type"), type},
                                                     {QStringLiteral("storeid"), user.value(QStringLiteral("storeid"))},
                                                     {QStringLiteral("qianyuephone"), user.value(QStringLiteral("phone"))},
                                                     {QStringLiteral("state"), QStringLiteral("正常")},
                                                     {QStringLiteral("content"), r.field(QStringLiteral("content"))}})) {
                rollbackWork(db);
                return failed(QStringLiteral("保存失败"));
            }
            commitWork(db);
            return done(econtractforms::contractRecord(c, id), QStringLiteral("添加成功"));
        });
    });

    // An edited contract: right 44 (store-scoped) or the contract's own
    // agent; a contract in a final state stays as it is.
    server.setHandler(QStringLiteral("itcontract/modify"), [p](const Request &r) {
        const int id = positiveIntId(r, QStringLiteral("id"));
        const QString printcontent = r.field(QStringLiteral("printcontent"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            QJsonObject row = econtractforms::contractRecord(c, id);
            QSqlQuery q(c.database());
            if (row.isEmpty() || !runQuery(q, QStringLiteral("select companyid from econtract where id = ?"), {id}) || !q.next()
                || q.value(0) != user.value(QStringLiteral("companyid")))
                return refused(QStringLiteral("合同不存在或已删除"));
            bool allowed = user.value(QStringLiteral("ismanager")).toInt() == 1
                           || jsonfields::text(row.value(QStringLiteral("qianyuephone"))) == user.value(QStringLiteral("phone")).toString();
            if (!allowed && runQuery(q, QStringLiteral("select selected, range from jobright where jobid = ? and itemid = 44"),
                                     {user.value(QStringLiteral("jobid"))})
                && q.next() && q.value(0).toInt() == 1) {
                const int range = q.value(1).toInt();
                allowed = range == 0
                          || (range == 1 && jsonfields::number(row.value(QStringLiteral("storeid"))) == user.value(QStringLiteral("storeid")).toInt());
            }
            if (!allowed)
                return refused(QStringLiteral("您没有修改此Inkvale的权限，如需修改请联系管理员！"));
            if (econtractforms::finalState(jsonfields::text(row.value(QStringLiteral("state")))))
                return refused(QStringLiteral("该合同已结束，不能修改"));
            if (const QString problem = econtractforms::printMapProblem(printcontent); !problem.isEmpty())
                return refused(problem);
            const QString fieldList = p->econtractFieldList(jsonfields::number(row.value(QStringLiteral("boxid"))));
            QString phoneProblem = econtractforms::phoneProblem(fieldList, printcontent);
            if (phoneProblem.isEmpty())
                phoneProblem = econtractforms::amountProblem(fieldList, printcontent);
            if (!phoneProblem.isEmpty())
                return refused(phoneProblem);
            if (!runQuery(q, QStringLiteral("update econtract set printcontent = ? where id = ?"), {printcontent, id})
                || !econtractforms::setOptional(c, id, {{QStringLiteral("content"), r.field(QStringLiteral("content"))}}))
                return failed(QStringLiteral("保存失败"));
            return done(econtractforms::contractRecord(c, id), QStringLiteral("修改成功"));
        });
    });

    // The tool groups of the template editor, each with its tools.
    server.setHandler(QStringLiteral("itcontract/toolsgroupposts"), [p](const Request &r) {
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            QSqlQuery groups(c.database());
            QSqlQuery tools(c.database());
            QJsonArray list;
            if (!runQuery(groups, QStringLiteral("select id, name, issys from econtracttoolgroup where companyid = ? order by id"),
                          {user.value(QStringLiteral("companyid"))}))
                return failed(QStringLiteral("读取失败"));
            while (groups.next()) {
                QJsonArray content;
                if (runQuery(tools, QStringLiteral("select id, name, issys, count, data from econtracttool where groupid = ? "
                                                   "and companyid = ? order by id"),
                             {groups.value(0), user.value(QStringLiteral("companyid"))}))
                    while (tools.next())
                        content.append(QJsonObject{{"id", tools.value(0).toInt()}, {"name", tools.value(1).toString()},
                                                   {"issys", tools.value(2).toInt() == 1}, {"count", tools.value(3).toInt()},
                                                   {"data", tools.value(4).toString()}});
                list.append(QJsonObject{{"id", groups.value(0).toInt()}, {"name", groups.value(1).toString()},
                                        {"issys", groups.value(2).toInt() == 1}, {"content", content}});
            }
            return done(list);
        });
    });

    // Storing a choice-group tool: "gid", "name", "data" (and "id" to change one).
    auto storeTool = [p](const Request &r, bool change) {
        const int group = positiveIntId(r, QStringLiteral("gid"));
        const int id = positiveIntId(r, QStringLiteral("id"));
        const QString name = r.field(QStringLiteral("name"));
        const QString data = r.field(QStringLiteral("data"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            if (name.trimmed().isEmpty())
                return refused(QStringLiteral("请填写标题"));
            const QJsonDocument definition = QJsonDocument::fromJson(data.toUtf8());
            if (!definition.isObject())
                return refused(QStringLiteral("组件内容错误"));
            // A choice group without a choice is refused as the page refuses it.
            if (jsonfields::list(jsonfields::record(definition.object().value(QStringLiteral("addcontent"))).value(QStringLiteral("all_choose_list"))).isEmpty())
                return refused(QStringLiteral("请添加至少一个选择项"));
            QSqlQuery q(c.database());
            if (!runQuery(q, QStringLiteral("select 1 from econtracttoolgroup where id = ? and companyid = ?"),
                          {group, user.value(QStringLiteral("companyid"))})
                || !q.next())
                return refused(QStringLiteral("请选择组"));
            if (change) {
                if (!runQuery(q, QStringLiteral("update econtracttool set groupid = ?, name = ?, data = ? where id = ? and companyid = ?"),
                              {group, name, data, id, user.value(QStringLiteral("companyid"))})
                    || q.numRowsAffected() != 1)
                    return refused(QStringLiteral("组件不存在或已删除"));
                return done(QJsonValue(QJsonValue::Null), QStringLiteral("编辑成功"));
            }
            if (!runQuery(q, QStringLiteral("insert into econtracttool(companyid, groupid, name, issys, count, data) values(?, ?, ?, 0, 0, ?)"),
                          {user.value(QStringLiteral("companyid")), group, name, data}))
                return failed(QStringLiteral("保存失败"));
            return done(QJsonObject{{"id", q.lastInsertId().toInt()}}, QStringLiteral("添加成功"));
        });
    };
    server.setHandler(QStringLiteral("itcontract/toolsadd"), [storeTool](const Request &r) { return storeTool(r, false); });
    server.setHandler(QStringLiteral("itcontract/toolsmodify"), [storeTool](const Request &r) { return storeTool(r, true); });
}

} // namespace standin
