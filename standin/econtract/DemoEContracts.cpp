// The printing side of the e-contracts: each contract's print box (the
// documents of its template package with their print state), print counts,
// reopening a client-firm document, sealing a client-firm PDF and the log of
// PDFs uploaded after a contract is saved; and the e-contract list that leads
// to them. Templates are of our own writing and use every field kind.

#include "standin/base/DemoCompanyPrivate.h"
#include "standin/econtract/DemoEContractApp.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace standin {

using namespace detail;

namespace econtracts {

const char kMeta[] = "econtracts";
const QString kClientFirm = QStringLiteral("Marrowby");
constexpr int kOrdinaryBox = 1;
constexpr int kClientFirmBox = 2;
// Templates filled on the document for the rent and other kinds.
constexpr int kVisualRentBox = 6;
constexpr int kVisualOtherBox = 7;

QTemporaryDir &filesFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// The files' address as the server gives it: without scheme, so the client
// must put the server's own in front.
QString fileAddress(const Request &request, const QString &name)
{
    return QStringLiteral("%1/econtractfiles/%2").arg(requestHost(request), name);
}

QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QJsonObject tool(int type, const QString &key, const QString &name, const QJsonObject &more = {})
{
    QJsonObject t{{"title", QStringLiteral("合同信息")}, {"type", type}, {"key", key}, {"name", name}, {"required", false}};
    for (auto it = more.begin(); it != more.end(); ++it)
        t.insert(it.key(), it.value());
    return t;
}

// One field marker: "<dm_ele_start>" + field JSON + "<dm_ele_end>".
QString field(const QString &key, const QJsonObject &toolRecord, const QJsonObject &more = {})
{
    QJsonObject f{{"name", toolRecord.value(QStringLiteral("name")).toString()}, {"key", key},
                  {"replace", QStringLiteral("__________")}, {"auto_entry", false}, {"addcontent", toolRecord}};
    for (auto it = more.begin(); it != more.end(); ++it)
        f.insert(it.key(), it.value());
    return QStringLiteral("<dm_ele_start>") + compact(f) + QStringLiteral("<dm_ele_end>");
}

QString autoField(const QString &key, const QJsonObject &more = {})
{
    QJsonObject f{{"key", key}, {"replace", QString()}, {"auto_entry", true}};
    for (auto it = more.begin(); it != more.end(); ++it)
        f.insert(it.key(), it.value());
    return QStringLiteral("<dm_ele_start>") + compact(f) + QStringLiteral("<dm_ele_end>");
}

QString paragraph(const QString &text)
{
    return QStringLiteral("<p style=\"line-height:180%;\">%1</p>").arg(text);
}

// The body every entrust contract shares, with every field kind.
QString contractBody(const QString &title, const QString &partyWord)
{
    const QJsonObject price = tool(13, QStringLiteral("sale_price"), QStringLiteral("成交价"),
                                   {{"money", true}, {"unit", 10000}, {"required", true}});
    const QJsonObject buyers = tool(10, QStringLiteral("buyer_name"), QStringLiteral("买受人"));
    const QJsonObject owners = tool(9, QStringLiteral("seller_name"), QStringLiteral("产权人"));
    const QJsonObject deposit = tool(19, QStringLiteral("deposit"), QStringLiteral("定金约定"),
                                     {{"all_choose_list",
                                       QJsonArray{tool(0, QStringLiteral("deposit_none"), QStringLiteral("不收定金")),
                                                  tool(2, QStringLiteral("deposit_money"), QStringLiteral("定金(万元)"),
                                                       {{"money", true}, {"unit", 10000}, {"input", QStringLiteral("double")}}),
                                                  tool(5, QStringLiteral("deposit_date"), QStringLiteral("约定日期付定金"))}}});
    QString html;
    html += QStringLiteral("<html><head><meta charset=\"utf-8\"/></head><body style=\"font-family:'新宋体';font-size:14px;\">");
    html += QStringLiteral("<table width=\"100%\"><tr><td><img src=\"{{host}}/econtractfiles/banner.png\" width=\"160\" height=\"40\"/></td>"
                           "<td align=\"right\"><img src=\"%1\" width=\"90\" height=\"90\"/></td></tr></table>")
                .arg(autoField(QStringLiteral("two_code_path")));
    html += QStringLiteral("<h2 align=\"center\">%1</h2>").arg(title);
    html += paragraph(QStringLiteral("合同编号：%1　　签约门店：%2")
                          .arg(autoField(QStringLiteral("two_code")), autoField(QStringLiteral("sign_address"))));
    html += paragraph(QStringLiteral("经纪机构名称：%1（营业执照：%2，电话：%3）")
                          .arg(autoField(QStringLiteral("company_name")), autoField(QStringLiteral("yinye_num")),
                               autoField(QStringLiteral("yinye_phone"))));
    html += paragraph(QStringLiteral("%1（甲方）：%2").arg(partyWord, field(QStringLiteral("seller_name"), owners)));
    html += paragraph(QStringLiteral("身份证号：%1").arg(field(QStringLiteral("seller_idcard"), owners, {{"three_four", true}})));
    html += paragraph(QStringLiteral("买受人（乙方）：%1，身份证号：%2")
                          .arg(field(QStringLiteral("buyer_name"), buyers),
                               field(QStringLiteral("buyer_idcard"), buyers, {{"three_four", true}})));
    html += paragraph(QStringLiteral("第一条　房屋坐落：%1市%2区 %3，%4栋%5室，片区：%6 %7")
                          .arg(field(QStringLiteral("cityname"), tool(4, QStringLiteral("cityname"), QStringLiteral("城市区域"))),
                               field(QStringLiteral("quyu"), tool(4, QStringLiteral("cityname"), QStringLiteral("城市区域"))),
                               field(QStringLiteral("house_address"), tool(2, QStringLiteral("house_address"), QStringLiteral("房屋坐落"),
                                                                           {{"placehoder", QStringLiteral("请输入房屋坐落")}})),
                               field(QStringLiteral("dong"), tool(17, QString(), QStringLiteral("楼栋房号"),
                                                                  {{"key_1", QStringLiteral("dong")}, {"key_2", QStringLiteral("room")}})),
                               field(QStringLiteral("room"), tool(17, QString(), QStringLiteral("楼栋房号"),
                                                                  {{"key_1", QStringLiteral("dong")}, {"key_2", QStringLiteral("room")}})),
                               field(QStringLiteral("pianqu"), tool(18, QString(), QStringLiteral("片区"),
                                                                    {{"key_1", QStringLiteral("pianqu")}, {"key_2", QStringLiteral("pianqu2")}})),
                               field(QStringLiteral("pianqu2"), tool(18, QString(), QStringLiteral("片区"),
                                                                     {{"key_1", QStringLiteral("pianqu")}, {"key_2", QStringLiteral("pianqu2")}}))));
    html += paragraph(QStringLiteral("房屋用途：%1；是否出租：%2")
                          .arg(field(QStringLiteral("house_use"), tool(3, QStringLiteral("house_use"), QStringLiteral("房屋用途"),
                                                                       {{"datalist", QStringLiteral("住宅,商业,办公,其他")}, {"last_add", true}})),
                               field(QStringLiteral("house_rent"), tool(12, QStringLiteral("house_rent"), QStringLiteral("是否出租"),
                                                                        {{"datalist", QStringLiteral("是,否")}}),
                                     {{"check_style", QStringLiteral("☑")}, {"uncheck_style", QStringLiteral("□")},
                                      {"choose_list", QStringLiteral("是,否")}})));
    html += paragraph(QStringLiteral("第二条　成交价人民币%1万元（大写：%2；小写：%3元）")
                          .arg(field(QStringLiteral("sale_price_wan"), price), field(QStringLiteral("sale_price_word"), price),
                               field(QStringLiteral("sale_price"), price)));
    html += paragraph(QStringLiteral("付款方式：%1；贷款：%2；%3")
                          .arg(field(QStringLiteral("pay_type"), tool(14, QStringLiteral("pay_type"), QStringLiteral("付款方式"),
                                                                      {{"datalist", QStringLiteral("全款,分期<son>stages")},
                                                                       {"stages", QJsonObject{{"name", QStringLiteral("期数")},
                                                                                              {"show_txt", QStringLiteral("分<value>期")},
                                                                                              {"input", QStringLiteral("int")}}}})),
                               field(QStringLiteral("loan_much"), tool(15, QStringLiteral("loanmoney"), QStringLiteral("贷款"),
                                                                       {{"datalist", QStringLiteral("商业贷款,一次性付款,组合贷款")}}),
                                     {{"extra", QStringLiteral("万元")}}),
                               field(QStringLiteral("deposit"), deposit)));
    html += paragraph(QStringLiteral("税费承担：%1；车库：%2")
                          .arg(field(QStringLiteral("shuifee"), tool(11, QStringLiteral("shuifee"), QStringLiteral("税费分担"))),
                               field(QStringLiteral("car"), tool(16, QStringLiteral("carroom"), QStringLiteral("车库及其他")))));
    html += paragraph(QStringLiteral("第三条　佣金%1元，服务费%2元，合计%3元。")
                          .arg(field(QStringLiteral("agency_fee"), tool(2, QStringLiteral("agency_fee"), QStringLiteral("佣金"),
                                                                        {{"input", QStringLiteral("int")}})),
                               field(QStringLiteral("service_fee"), tool(2, QStringLiteral("service_fee"), QStringLiteral("服务费"),
                                                                         {{"input", QStringLiteral("int")}})),
                               field(QStringLiteral("agency_fee<addition>service_fee"), QJsonObject(), {{"auto_entry", true}})));
    html += paragraph(QStringLiteral("签约日期：%1，过户日期：%2，相距%3。%4 %5")
                          .arg(field(QStringLiteral("sign_date_word"), tool(5, QStringLiteral("sign_date"), QStringLiteral("签约日期")),
                                     {{"replace", QStringLiteral("    年  月  日")}}),
                               field(QStringLiteral("guohu_data"), tool(5, QStringLiteral("guohu_data"), QStringLiteral("过户日期"))),
                               field(QStringLiteral("guohu_data<subtraction>sign_date"), QJsonObject(),
                                     {{"auto_entry", true}, {"key_calculate", QStringLiteral("日期计算")},
                                      {"key_calculate_result", QStringLiteral("年月")}}),
                               field(QStringLiteral("has_key"), tool(6, QStringLiteral("has_key"), QStringLiteral("已交付钥匙")),
                                     {{"check_style", QStringLiteral("☑已交付钥匙")}, {"uncheck_style", QStringLiteral("□已交付钥匙")}}),
                               field(QStringLiteral("effective"), tool(7, QStringLiteral("effective"), QStringLiteral("自<QDateTime>起生效")))));
    html += paragraph(QStringLiteral("补充条款：%1").arg(field(QStringLiteral("remark"), tool(8, QStringLiteral("remark"), QStringLiteral("补充条款")))));
    for (int i = 1; i <= 12; ++i)
        html += paragraph(QStringLiteral("第%1条　双方应当诚实守信，按照本合同约定履行各自义务；一方违约的，应当承担相应的违约责任。"
                                         "本条所称费用均以人民币计价，双方另有书面约定的除外。").arg(i + 3));
    html += paragraph(QStringLiteral("甲方签字：__________　　乙方签字：__________　　经纪人：%1").arg(autoField(QStringLiteral("sign_address"))));
    html += paragraph(QStringLiteral("打印次数：%1　　打印日期：%2").arg(autoField(QStringLiteral("print_count")), autoField(QStringLiteral("current_time"))));
    html += QStringLiteral("</body></html>");
    return html;
}

QString materialsBody()
{
    QString html = QStringLiteral("<html><body style=\"font-family:'新宋体';font-size:14px;\"><h2 align=\"center\">相关材料</h2>");
    html += paragraph(QStringLiteral("合同编号：%1").arg(autoField(QStringLiteral("two_code"))));
    html += paragraph(QStringLiteral("□ 身份证复印件　□ 房产证复印件　□ 户口本复印件　□ 婚姻证明"));
    html += paragraph(QStringLiteral("材料交接人：%1").arg(field(QStringLiteral("buyer_name"), tool(10, QStringLiteral("buyer_name"), QStringLiteral("买受人")))));
    html += QStringLiteral("</body></html>");
    return html;
}

QString receiptBody()
{
    QString html = QStringLiteral("<html><body style=\"font-family:'新宋体';font-size:14px;\"><h2 align=\"center\">收　据</h2>");
    const QJsonObject price = tool(13, QStringLiteral("sale_price"), QStringLiteral("成交价"), {{"money", true}});
    html += paragraph(QStringLiteral("今收到 %1 交来定金人民币（大写）%2，小写 %3 元。")
                          .arg(field(QStringLiteral("buyer_name"), tool(10, QStringLiteral("buyer_name"), QStringLiteral("买受人"))),
                               field(QStringLiteral("sale_price_word"), price), field(QStringLiteral("sale_price"), price)));
    html += paragraph(QStringLiteral("收款单位：%1　日期：%2").arg(autoField(QStringLiteral("company_name")), autoField(QStringLiteral("current_time"))));
    html += QStringLiteral("</body></html>");
    return html;
}

// A template filled on the document: every field of a kind the visual
// panel edits, the price shown as figures, in 万 and in capitals from one
// input, and enough clauses for several pages. The house and the price
// carry the keys the e-contract list's summary reads: the district, estate,
// building and room, and the price its box shows (priceKey, in 万 as
// priceKey + "_wan").
QString visualBody(const QString &title, const QString &partyA, const QString &partyB, const QString &priceKey,
                   const QString &priceName)
{
    const QJsonObject price = tool(2, priceKey, priceName,
                                   {{"money", true}, {"unit", 10000}, {"input", QStringLiteral("double")}, {"required", true},
                                    {"placehoder", QStringLiteral("请输入金额（万元）")}});
    const QJsonObject signDate = tool(5, QStringLiteral("sign_date"), QStringLiteral("签约日期"), {{"default_data", "0"}});
    const QJsonObject district = tool(3, QStringLiteral("quyu"), QStringLiteral("所在区域"),
                                      {{"datalist", QStringLiteral("蜀山区,包河区,庐阳区,瑶海区,政务区,滨湖区")}, {"last_add", true}});
    const QJsonObject room = tool(17, QString(), QStringLiteral("楼栋房号"),
                                  {{"name_1", QStringLiteral("栋号")}, {"name_2", QStringLiteral("房号")},
                                   {"key_1", QStringLiteral("loudonghao")}, {"key_2", QStringLiteral("room_no")},
                                   {"placehoder_1", QStringLiteral("栋")}, {"placehoder_2", QStringLiteral("室")}});
    const QJsonObject area = tool(18, QString(), QStringLiteral("片区"),
                                  {{"key_1", QStringLiteral("pianqu")}, {"key_2", QStringLiteral("pianqu2")},
                                   {"datalist", QStringLiteral("[{\"name\":\"政务区\",\"son\":\"天鹅湖,翡翠湖\"},"
                                                               "{\"name\":\"滨湖区\",\"son\":\"塘西河,滨湖世纪城\"}]")}});
    const QJsonObject penalty = tool(19, QStringLiteral("penalty"), QStringLiteral("违约金"),
                                     {{"all_choose_list",
                                       QJsonArray{tool(0, QStringLiteral("penalty_none"), QStringLiteral("不约定")),
                                                  tool(2, QStringLiteral("penalty_money"), QStringLiteral("约定金额"),
                                                       {{"input", QStringLiteral("int")}, {"placehoder", QStringLiteral("元")}})}}});
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"/></head><body style=\"font-family:'新宋体';font-size:17px;\">");
    html += QStringLiteral("<h2 align=\"center\">%1</h2>").arg(title);
    html += paragraph(QStringLiteral("合同编号：%1").arg(autoField(QStringLiteral("two_code"))));
    html += paragraph(QStringLiteral("%1（甲方）：%2").arg(partyA, field(QStringLiteral("party_a"), tool(2, QStringLiteral("party_a"),
        QStringLiteral("甲方"), {{"required", true}, {"placehoder", QStringLiteral("请输入甲方姓名")}}))));
    html += paragraph(QStringLiteral("%1（乙方）：%2").arg(partyB, field(QStringLiteral("party_b"), tool(2, QStringLiteral("party_b"),
        QStringLiteral("乙方"), {{"placehoder", QStringLiteral("请输入乙方姓名")}}))));
    html += paragraph(QStringLiteral("第一条　房屋坐落：%1 %2 %3栋%4室，片区：%5 %6")
                          .arg(field(QStringLiteral("quyu"), district),
                               field(QStringLiteral("xiaoqu"), tool(2, QStringLiteral("xiaoqu"), QStringLiteral("小区名称"))),
                               field(QStringLiteral("loudonghao"), room), field(QStringLiteral("room_no"), room),
                               field(QStringLiteral("pianqu"), area), field(QStringLiteral("pianqu2"), area)));
    html += paragraph(QStringLiteral("房屋用途：%1").arg(field(QStringLiteral("house_use_choose_fill"),
        tool(3, QStringLiteral("house_use"), QStringLiteral("房屋用途"), {{"datalist", QStringLiteral("住宅,商业,办公,其他")}, {"last_add", true}}))));
    html += paragraph(QStringLiteral("第二条　价款人民币%1万元（大写：%2；小写：%3元）")
                          .arg(field(priceKey + QStringLiteral("_wan"), price), field(priceKey + QStringLiteral("_word"), price),
                               field(priceKey, price)));
    html += paragraph(QStringLiteral("付款方式：%1 %2")
                          .arg(field(QStringLiteral("pay_type"), tool(14, QStringLiteral("pay_type"), QStringLiteral("付款方式"),
                                                                      {{"datalist", QStringLiteral("全款,分期<son>stages")},
                                                                       {"stages", QJsonObject{{"name", QStringLiteral("期数")},
                                                                                              {"show_txt", QStringLiteral("分<value>期")},
                                                                                              {"input", QStringLiteral("int")},
                                                                                              {"key", QStringLiteral("pay_stages")}}}})),
                               field(QStringLiteral("pay_stages"), tool(14, QStringLiteral("pay_type"), QStringLiteral("付款方式")),
                                     {{"extra", QStringLiteral("期")}})));
    html += paragraph(QStringLiteral("违约金：%1").arg(field(QStringLiteral("penalty_money"), penalty, {{"extra", QStringLiteral("元")}})));
    for (int i = 1; i <= 10; ++i)
        html += paragraph(QStringLiteral("第%1条　双方应当诚实守信，按照本合同约定履行各自义务；一方违约的，应当承担相应的违约责任。").arg(i + 2));
    html += paragraph(QStringLiteral("补充条款：%1").arg(field(QStringLiteral("remark"), tool(8, QStringLiteral("remark"), QStringLiteral("补充条款")))));
    html += paragraph(QStringLiteral("签约日期：%1").arg(field(QStringLiteral("sign_date_word"), signDate,
                                                                 {{"replace", QStringLiteral("    年  月  日")}})));
    html += QStringLiteral("</body></html>");
    return html;
}

struct TemplateRow
{
    int id;
    int box;
    QString name;
    QString biaoshi;
    int printnum;
    QString content;
};

QList<TemplateRow> templates()
{
    return {
        {1, kOrdinaryBox, QStringLiteral("委买合同"), QString(), 2, contractBody(QStringLiteral("房屋买卖居间（委买）合同"), QStringLiteral("出卖人"))},
        {2, kOrdinaryBox, QStringLiteral("委卖合同"), QString(), 2, contractBody(QStringLiteral("房屋买卖居间（委卖）合同"), QStringLiteral("委托人"))},
        {3, kOrdinaryBox, QStringLiteral("相关材料"), QString(), 1, materialsBody()},
        {4, kOrdinaryBox, QStringLiteral("定金收据"), QString(), 1, receiptBody()},
        {11, kClientFirmBox, QStringLiteral("委买合同"), kClientFirm, 1,
         visualBody(QStringLiteral("房屋买卖居间合同（美家版）"), QStringLiteral("出卖人"), QStringLiteral("买受人"),
                    QStringLiteral("sale_price"), QStringLiteral("成交价(万元)"))},
        {12, kClientFirmBox, QStringLiteral("相关材料"), kClientFirm, 1, materialsBody()},
        {13, kVisualRentBox, QStringLiteral("房屋租赁合同"), QString(), 1,
         visualBody(QStringLiteral("房屋租赁合同（可视化）"), QStringLiteral("出租人"), QStringLiteral("承租人"),
                    QStringLiteral("dingjin_price"), QStringLiteral("价款(万元)"))},
        {14, kVisualOtherBox, QStringLiteral("定金协议"), QString(), 1,
         visualBody(QStringLiteral("定金协议（可视化）"), QStringLiteral("收款人"), QStringLiteral("付款人"),
                    QStringLiteral("weimai_minprice"), QStringLiteral("最低成交价(万元)"))},
    };
}

QJsonObject printValues(int n)
{
    static const char *const buyers[] = {"王小明", "李华 & 赵敏", "张三 <img src=x>A&B"};
    return QJsonObject{
        {"seller_name", QStringLiteral("陈建国")}, {"seller_idcard", QStringLiteral("340104198001012345")},
        {"buyer_name", QString::fromUtf8(buyers[n % 3])}, {"buyer_idcard", QStringLiteral("34010219900202567%1").arg(n)},
        {"cityname", QStringLiteral("合肥")}, {"quyu", QStringLiteral("蜀山区")},
        {"house_address", QStringLiteral("长江西路%1号 翡翠湖小区").arg(100 + n)}, {"dong", QString::number(3 + n)},
        {"room", QStringLiteral("50%1").arg(n + 1)}, {"pianqu", QStringLiteral("政务区")}, {"pianqu2", QStringLiteral("天鹅湖")},
        {"house_use", QStringLiteral("住宅")}, {"house_rent", n == 1 ? QStringLiteral("是") : QStringLiteral("否")},
        {"sale_price", QString::number(1550000 + n * 105000)},
        {"sale_price_wan", QString::number((1550000 + n * 105000) / 10000.0)},
        {"sale_price_word", n == 0 ? QStringLiteral("壹佰伍拾伍万元整") : n == 1 ? QStringLiteral("壹佰陆拾伍万伍仟元整")
                                                                           : QStringLiteral("壹佰柒拾陆万元整")},
        {"pay_type", QStringLiteral("分期(分3期)")}, {"loan_much", QStringLiteral("80")},
        {"deposit", QStringLiteral("5")}, {"shuifee", QStringLiteral("双方各自承担")}, {"car", QStringLiteral("无")},
        {"agency_fee", QStringLiteral("15500")}, {"service_fee", QStringLiteral("2000")},
        {"sign_date", QStringLiteral("2026-10-0%1").arg(n + 1)}, {"sign_date_word", QStringLiteral("2026年10月0%1日").arg(n + 1)},
        {"guohu_data", QStringLiteral("2027-12-15")}, {"has_key", n == 0 ? QStringLiteral("已交付钥匙") : QString()},
        {"effective", QStringLiteral("自2026-10-0%1起生效").arg(n + 1)},
        {"remark", QStringLiteral("房屋内家具家电随房赠送。\n交房前结清水电燃气费用。")},
    };
}

Reply printBoxOf(DemoConnection &c, const Request &r, const QVariantMap &user, int contract, int box)
{
    QSqlQuery q(c.database());
    if (!runQuery(q, QStringLiteral("select boxid from econtract where id = ? and companyid = ?"),
                  {contract, user.value(QStringLiteral("companyid"))})
        || !q.next())
        return refused(QStringLiteral("合同不存在或已删除"));
    if (q.value(0).toInt() != box)
        return refused(QStringLiteral("合同模板不存在"));
    QJsonArray list;
    if (!runQuery(q, QStringLiteral("select t.id, t.name, t.biaoshi, t.printnum, t.content, "
                                    "coalesce(p.printcount, 0), coalesce(p.printopen, 1), coalesce(p.signpdf, ''), "
                                    "coalesce(p.pdf, '') from econtracttemplate t left join econtractprint p "
                                    "on p.contractid = ? and p.mid = t.id where t.boxid = ? order by t.id"),
                  {contract, box}))
        return failed(QStringLiteral("读取失败"));
    const QString host = fileAddress(r, QString()).section(QLatin1Char('/'), 0, 0);
    while (q.next()) {
        const QString sign = q.value(7).toString();
        const QString pdf = q.value(8).toString();
        list.append(QJsonObject{
            {"id", q.value(0).toInt()}, {"name", q.value(1).toString()}, {"biaoshi", q.value(2).toString()},
            {"printnum", q.value(3).toInt()},
            {"content", q.value(4).toString().replace(QStringLiteral("{{host}}"), QStringLiteral("http://") + host)},
            {"printcount", q.value(5).toInt()}, {"printopen", q.value(6).toInt() == 1},
            {"signpdfpath", sign.isEmpty() ? QString() : fileAddress(r, sign)},
            {"pdfpath", pdf.isEmpty() ? QString() : fileAddress(r, pdf)}});
    }
    return done(QJsonObject{{"list", list}});
}

bool ensurePrintRow(DemoConnection &c, int contract, int mid)
{
    QSqlQuery q(c.database());
    return runQuery(q, QStringLiteral("insert or ignore into econtractprint(contractid, mid) values(?, ?)"), {contract, mid});
}

// The uploaded PDF, checked to be one.
const FormPart *pdfPart(const Request &r)
{
    for (const FormPart &part : r.parts) {
        if (part.name == QStringLiteral("file") && part.data.startsWith("%PDF"))
            return &part;
    }
    return nullptr;
}

bool ownsTemplate(DemoConnection &c, const QVariantMap &user, int contract, int mid, bool *clientFirm)
{
    QSqlQuery q(c.database());
    if (!runQuery(q, QStringLiteral("select t.biaoshi from econtract e join econtracttemplate t on t.boxid = e.boxid "
                                    "where e.id = ? and e.companyid = ? and t.id = ?"),
                  {contract, user.value(QStringLiteral("companyid")), mid})
        || !q.next())
        return false;
    if (clientFirm)
        *clientFirm = q.value(0).toString() == kClientFirm;
    return true;
}

// Stores an uploaded PDF under name, notes it on the document (column
// "signpdf" or "pdf", from this file only) and in the upload log.
bool keepUpload(DemoConnection &c, int contract, int mid, const QString &column, const QString &name,
                const QByteArray &data)
{
    QFile out(QDir(filesFolder().path()).filePath(name));
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size())
        return false;
    out.close();
    const QString update = column == QStringLiteral("signpdf")
                               ? QStringLiteral("update econtractprint set signpdf = ? where contractid = ? and mid = ?")
                               : QStringLiteral("update econtractprint set pdf = ? where contractid = ? and mid = ?");
    QSqlQuery q(c.database());
    return ensurePrintRow(c, contract, mid) && runQuery(q, update, {name, contract, mid})
           && runQuery(q, QStringLiteral("insert into econtractupload(contractid, mid, kind, file, size, time) "
                                         "values(?, ?, ?, ?, ?, ?)"),
                       {contract, mid, column, name, data.size(), QDateTime::currentDateTime().toString(Qt::ISODate)});
}

// The template's web picture: a roof over a house and two bars, shapes only
// (the stand-in runs without a font system).
void drawBanner()
{
    const QString path = QDir(filesFolder().path()).filePath(QStringLiteral("banner.png"));
    if (QFile::exists(path))
        return;
    QImage image(320, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(12, 147, 240));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRect(8, 12, 56, 56), 10, 10);
    painter.setPen(QPen(Qt::white, 6));
    painter.drawLine(20, 44, 36, 26);
    painter.drawLine(36, 26, 52, 44);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 40));
    painter.drawRect(QRect(80, 24, 220, 12));
    painter.setBrush(QColor(160, 160, 160));
    painter.drawRect(QRect(80, 46, 160, 8));
    painter.end();
    image.save(path, "PNG");
}

} // namespace econtracts

// Templates, demo e-contracts with their print values and the print state
// tables, once.
bool DemoCompany::Private::prepareEContracts(DemoConnection &connection, QString *error)
{
    const auto appSide = [this] {
        econtracts::AppSide side;
        side.companyId = companyId;
        side.companyName = companyName;
        side.shortName = shortName;
        side.companyTel = companyTel;
        return side;
    };
    QSqlDatabase db = connection.database();
    QSqlQuery query(db);
    if (metaSet(connection, econtracts::kMeta))
        return econtracts::prepareEContractApp(appSide(), connection, error);
    db.transaction();
    bool ok = runQuery(query, QStringLiteral("create table if not exists econtracttemplate(id integer primary key, "
                                             "boxid int, name varchar, biaoshi varchar, printnum int, content text)"), {}, error)
              && runQuery(query, QStringLiteral("create table if not exists econtract(id integer primary key, "
                                                "companyid int, boxid int, contractno varchar, addtime varchar, "
                                                "storename varchar, qianyueren varchar, printcontent text)"), {}, error)
              && runQuery(query, QStringLiteral("create table if not exists econtractprint(contractid int, mid int, "
                                                "printcount int default 0, printopen int default 1, signpdf varchar "
                                                "default '', pdf varchar default '', primary key(contractid, mid))"), {}, error)
              && runQuery(query, QStringLiteral("create table if not exists econtractupload(id integer primary key "
                                                "autoincrement, contractid int, mid int, kind varchar, file varchar, "
                                                "size int, time varchar)"), {}, error);
    for (const econtracts::TemplateRow &row : econtracts::templates()) {
        ok = ok && runQuery(query, QStringLiteral("insert into econtracttemplate(id, boxid, name, biaoshi, printnum, content) "
                                                  "values(?, ?, ?, ?, ?, ?)"),
                            {row.id, row.box, row.name, row.biaoshi, row.printnum, row.content}, error);
    }
    const QStringList stores = {QStringLiteral("三里庵店"), QStringLiteral("政务区店"), QStringLiteral("三里庵店")};
    for (int n = 0; n < 3 && ok; ++n) {
        ok = runQuery(query, QStringLiteral("insert into econtract(id, companyid, boxid, contractno, addtime, storename, "
                                            "qianyueren, printcontent) values(?, ?, ?, ?, ?, ?, ?, ?)"),
                      {9001 + n, companyId, econtracts::kOrdinaryBox, QStringLiteral("HT00%1").arg(n + 1),
                       QStringLiteral("2026/10/%1 9:3%2").arg(n + 1).arg(n), stores.at(n), QStringLiteral("王经理"),
                       econtracts::compact(econtracts::printValues(n))},
                      error);
    }
    ok = ok && runQuery(query, QStringLiteral("insert into econtract(id, companyid, boxid, contractno, addtime, storename, "
                                              "qianyueren, printcontent) values(?, ?, ?, ?, ?, ?, ?, ?)"),
                        {9101, companyId, econtracts::kClientFirmBox, QStringLiteral("MRB0001"),
                         QStringLiteral("2026/11/2 14:05"), stores.first(), QStringLiteral("王经理"),
                         econtracts::compact(econtracts::printValues(0))},
                        error)
         && setMeta(connection, econtracts::kMeta, error);
    if (!ok) {
        db.rollback();
        return false;
    }
    return db.commit() && econtracts::prepareEContractApp(appSide(), connection, error);
}

void DemoCompany::Private::installEContracts(StandinServer &server)
{
    Private *p = this;
    const auto appSide = [p] {
        econtracts::AppSide side;
        side.companyId = p->companyId;
        side.asUser = [p](const Request &r, const econtracts::AppSide::UserWork &work) {
            return p->withDb([&](DemoConnection &c) {
                const QVariantMap user = p->userOf(c, r);
                return user.isEmpty() ? notSignedIn() : work(c, user);
            });
        };
        return side;
    };
    econtracts::drawBanner();
    server.serveFiles(QStringLiteral("econtractfiles"), econtracts::filesFolder().path());

    // The list, settings, templates, review and status of the app.
    econtracts::installEContractApp(appSide(), server);

    server.setHandler(QStringLiteral("itcontract/printbox"), [p](const Request &r) {
        const int box = positiveId(r, QStringLiteral("id"));
        const int contract = positiveId(r, QStringLiteral("contractid"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            return econtracts::printBoxOf(c, r, user, contract, box);
        });
    });

    // One print of a document; a client-firm document closes once printed.
    server.setHandler(QStringLiteral("itcontract/updateprint"), [p](const Request &r) {
        const int contract = positiveId(r, QStringLiteral("contractid"));
        const int mid = positiveId(r, QStringLiteral("mid"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            bool clientFirm = false;
            if (!econtracts::ownsTemplate(c, user, contract, mid, &clientFirm))
                return refused(QStringLiteral("合同不存在或已删除"));
            QSqlQuery q(c.database());
            if (!econtracts::ensurePrintRow(c, contract, mid)
                || !runQuery(q, QStringLiteral("update econtractprint set printcount = printcount + 1, "
                                               "printopen = case when ? then 0 else printopen end "
                                               "where contractid = ? and mid = ?"),
                             {clientFirm ? 1 : 0, contract, mid}))
                return failed(QStringLiteral("保存失败"));
            return done();
        });
    });

    server.setHandler(QStringLiteral("itcontract/printopenbtn"), [p](const Request &r) {
        const int contract = positiveId(r, QStringLiteral("contractid"));
        const int mid = positiveId(r, QStringLiteral("modid"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            if (!hasRight(c, user, 95))
                return refused(QStringLiteral("您没有重新允许打印的权限！"));
            if (!econtracts::ownsTemplate(c, user, contract, mid, nullptr))
                return refused(QStringLiteral("合同不存在或已删除"));
            QSqlQuery q(c.database());
            if (!econtracts::ensurePrintRow(c, contract, mid)
                || !runQuery(q, QStringLiteral("update econtractprint set printopen = 1 where contractid = ? and mid = ?"),
                             {contract, mid}))
                return failed(QStringLiteral("保存失败"));
            return done();
        });
    });

    // A client-firm document for sealing: the sealed copy's address comes back.
    server.setHandler(QStringLiteral("itcontract/getnewprint2"), [p](const Request &r) {
        const int contract = positiveId(r, QStringLiteral("contractid"));
        const int mid = positiveId(r, QStringLiteral("mid"));
        const FormPart *file = econtracts::pdfPart(r);
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            bool clientFirm = false;
            if (!econtracts::ownsTemplate(c, user, contract, mid, &clientFirm) || !clientFirm)
                return refused(QStringLiteral("该合同不支持签章"));
            if (!file)
                return refused(QStringLiteral("请上传PDF文件"));
            const QString name = QStringLiteral("sealed_%1_%2_%3.pdf").arg(contract).arg(mid).arg(QDateTime::currentMSecsSinceEpoch());
            if (!econtracts::keepUpload(c, contract, mid, QStringLiteral("signpdf"), name, file->data))
                return failed(QStringLiteral("签章失败"));
            // The client's upload reads the address from the message.
            const QString address = econtracts::fileAddress(r, name);
            return done(address, address);
        });
    });

    // The PDFs of a saved contract, kept in a log.
    server.setHandler(QStringLiteral("itcontract/updatepdf"), [p](const Request &r) {
        const int contract = positiveId(r, QStringLiteral("contractid"));
        const int mid = positiveId(r, QStringLiteral("mid"));
        const FormPart *file = econtracts::pdfPart(r);
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            if (!econtracts::ownsTemplate(c, user, contract, mid, nullptr))
                return refused(QStringLiteral("合同不存在或已删除"));
            if (!file)
                return refused(QStringLiteral("请上传PDF文件"));
            const QString name = QStringLiteral("contract_%1_%2.pdf").arg(contract).arg(mid);
            if (!econtracts::keepUpload(c, contract, mid, QStringLiteral("pdf"), name, file->data))
                return failed(QStringLiteral("上传失败"));
            return done();
        });
    });
}

} // namespace standin
