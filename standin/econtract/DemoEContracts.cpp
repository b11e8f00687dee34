// The printing side of the e-contracts: each contract's print box (the
// documents of its template package with their print state), print counts,
// reopening a client-firm document, sealing a client-firm PDF and the log of
// PDFs uploaded after a contract is saved; and the e-contract list that leads
// to them. Templates are of our own writing and use every field kind.

#include "standin/base/DemoCompanyPrivate.h"
#include "standin/base/DemoGenerator.h"
#include "standin/econtract/DemoEContractApp.h"
#include "core/JsonFields.h"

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

// Name of the mark that prepareEContracts tests first and sets last. It is written in the same
// transaction as the tables and rows, so the mark is there only when all of them are.
const char kMeta[] = "econtracts";
// The value in a template's biaoshi column that makes it a client-firm one. ownsTemplate compares
// with it, and on its answer depend both the closing after a print and the right to be sealed.
const QString kClientFirm = QStringLiteral("Marrowby");
// Box numbers tie contracts to templates: a contract prints the templates whose boxid equals its
// own. They are stored in both tables, so changing a number here has no effect on a database
// already prepared.
constexpr int kOrdinaryBox = 1;
constexpr int kClientFirmBox = 2;
// Templates filled on the document for the rent and other kinds.
constexpr int kVisualRentBox = 6;
constexpr int kVisualOtherBox = 7;

// The folder is made at the first call and deleted with its contents when the program ends.
// Drawing the banner and serving the folder both go through here, so they always mean the same
// path. Nothing that has to outlast a run belongs in it.
QTemporaryDir &filesFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// The files' address as the server gives it: without scheme, so the client
// must put the server's own in front.
QString fileAddress(const Request &request, const QString &name)
{
    // An empty name is allowed and gives the host followed by "/econtractfiles/"; printBoxOf uses
    // that form to cut out the host.
    return QStringLiteral("%1/econtractfiles/%2").arg(requestHost(request), name);
}

// A document's uploaded file in that form: one kept with the company's data
// ("{root}…"), or one of the files made here.
QString storedFileAddress(const Request &request, const QString &stored)
{
    // The mark is cut off by its own length and the host and a slash take its place, so
    // "{root}a.pdf" becomes host + "/a.pdf". Anything without the mark is taken as a name in the
    // served folder. An empty name would still give an address, which is why printBoxOf tests for
    // empty before calling.
    return stored.startsWith(QLatin1String("{root}"))
               ? QStringLiteral("%1/%2").arg(requestHost(request), stored.mid(int(qstrlen("{root}"))))
               : fileAddress(request, stored);
}

QString compact(const QJsonObject &object)
{
    // QJsonObject keeps its keys sorted, so the order in which callers list the pairs has no
    // influence on the text. Line breaks inside values come out as \n escapes, so the result stays
    // on one line.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Describes one input of a form. The defaults go in first and the pairs of more after them; insert
// replaces a key already there, so a caller can turn "required" on, as visualBody does for the
// price.
QJsonObject tool(int type, const QString &key, const QString &name, const QJsonObject &more = {})
{
    QJsonObject t{{"title", QStringLiteral("合同信息")}, {"type", type}, {"key", key}, {"name", name}, {"required", false}};
    // The copying has to come after the defaults, or the defaults would win over what the caller
    // asked for.
    for (auto it = more.begin(); it != more.end(); ++it)
        t.insert(it.key(), it.value());
    return t;
}

// One field marker: "<dm_ele_start>" + field JSON + "<dm_ele_end>".
QString field(const QString &key, const QJsonObject &toolRecord, const QJsonObject &more = {})
{
    // The marker's key and the record's key are separate on purpose of the format: one input can
    // feed several places. The price record, for example, travels with sale_price, sale_price_wan
    // and sale_price_word, each marker naming the value to print there. The name always comes from
    // the record, and more may replace any of these pairs, the row of underscores included.
    QJsonObject f{{"name", jsonfields::text(toolRecord.value(QStringLiteral("name")))}, {"key", key},
                  {"replace", QStringLiteral("__________")}, {"auto_entry", false}, {"addcontent", toolRecord}};
    for (auto it = more.begin(); it != more.end(); ++it)
        f.insert(it.key(), it.value());
    return QStringLiteral("<dm_ele_start>") + compact(f) + QStringLiteral("<dm_ele_end>");
}

QString autoField(const QString &key, const QJsonObject &more = {})
{
    // A marker for a value nobody types in: auto_entry is true, and there is neither a name nor an
    // input record. The replace text is empty, unlike the underscores of field.
    QJsonObject f{{"key", key}, {"replace", QString()}, {"auto_entry", true}};
    for (auto it = more.begin(); it != more.end(); ++it)
        f.insert(it.key(), it.value());
    return QStringLiteral("<dm_ele_start>") + compact(f) + QStringLiteral("<dm_ele_end>");
}

QString paragraph(const QString &text)
{
    // The text goes in as it is, without HTML escaping, because it carries field markers and
    // sometimes markup. The percent sign in "180%;" is no place for arg, since no digit follows
    // it.
    return QStringLiteral("<p style=\"line-height:180%;\">%1</p>").arg(text);
}

// Declared here because the definition lies outside this file; it has to stay in this namespace
// with this signature to link. saleTool reads its result as a JSON array of input records.
QString saleContractFieldList();

// The sale package's field whose key (or one of whose two keys) is key, or
// the keyless field of the kind, as the template editor puts it into a
// marker.
QJsonObject saleTool(const QString &key, int kind = 0)
{
    // The list is built and parsed again on every call, so contractBody keeps a record it needs
    // several times in a variable. A text that is no JSON array gives an empty list, and the
    // lookup then ends with an empty record.
    const QJsonArray fields = QJsonDocument::fromJson(saleContractFieldList().toUtf8()).array();
    for (const QJsonValue &value : fields) {
        const QJsonObject f = value.toObject();
        // The test for an empty key keeps a lookup by kind from matching a record whose own key is
        // empty. A record with two keys is found by either of them: "loudonghao" finds the one for
        // building and room when those are its key_1 and key_2.
        const bool byKey = !key.isEmpty()
                           && (jsonfields::text(f.value("key")) == key || jsonfields::text(f.value("key_1")) == key
                               || jsonfields::text(f.value("key_2")) == key);
        // The first match in list order wins, so a lookup by kind suits only kinds that occur once
        // in the list, or whose first record is the wanted one. Kind 0 means that the kind is not
        // asked for.
        if (byKey || (kind != 0 && jsonfields::number(f.value("type")) == kind))
            return f;
    }
    // An unknown key is not reported. The marker is still written, with an empty name and an empty
    // record, so a renamed field in the list shows up only in the finished template.
    return {};
}

// The body both entrust contracts share: every field of the sale package,
// printed under the keys its form writes into the print map.
QString contractBody(const QString &title, const QString &partyWord)
{
    // Each record is looked up once here and then handed to all the markers it feeds. The owners'
    // record alone goes with name, identity number, phone and table; only the marker key tells
    // these places apart.
    const QJsonObject owners = saleTool(QStringLiteral("chanquanpeople"));
    const QJsonObject buyers = saleTool(QStringLiteral("maishoupeople"));
    const QJsonObject district = saleTool(QStringLiteral("cityname"));
    const QJsonObject room = saleTool(QStringLiteral("loudonghao"));
    const QJsonObject area = saleTool(QStringLiteral("pianqu"));
    const QJsonObject price = saleTool(QString(), 13);
    const QJsonObject loan = saleTool(QString(), 15);
    const QJsonObject car = saleTool(QString(), 16);
    const QJsonObject tax = saleTool(QString(), 11);
    const QJsonObject supervise = saleTool(QStringLiteral("supervise"));
    const QJsonObject penalty = saleTool(QStringLiteral("penalty"));
    // For fields whose printed value stands under the same key as their input. Where the two
    // differ, as with deposit_wan and the record "deposit", field is called directly.
    auto plain = [](const QString &key) { return field(key, saleTool(key)); };
    QString html;
    html += QStringLiteral("<html><head><meta charset=\"utf-8\"/></head><body style=\"font-family:'新宋体';font-size:14px;\">");
    // {{host}} is stored as it stands and filled in by printBoxOf at each reading, so the stored
    // template does not depend on the server's address. The two_code_path marker sits inside a src
    // attribute and its JSON has double quotes of its own, so markers must be replaced before the
    // text is parsed as HTML.
    html += QStringLiteral("<table width=\"100%\"><tr><td><img src=\"{{host}}/econtractfiles/banner.png\" width=\"160\" height=\"40\"/></td>"
                           "<td align=\"right\"><img src=\"%1\" width=\"90\" height=\"90\"/></td></tr></table>")
                .arg(autoField(QStringLiteral("two_code_path")));
    html += QStringLiteral("<h2 align=\"center\">%1</h2>").arg(title);
    html += paragraph(QStringLiteral("合同编号：%1　　签约门店：%2")
                          .arg(autoField(QStringLiteral("two_code")), autoField(QStringLiteral("sign_address"))));
    html += paragraph(QStringLiteral("经纪机构名称：%1（营业执照：%2，电话：%3）")
                          .arg(autoField(QStringLiteral("company_name")), autoField(QStringLiteral("yinye_num")),
                               autoField(QStringLiteral("yinye_phone"))));
    // One arg call with several arguments fills all places in a single pass, so text already put
    // in is not searched for place numbers again. A chain of single calls would search the
    // markers' JSON each time.
    html += paragraph(QStringLiteral("%1（甲方）：%2，身份证号：%3，电话：%4；委托代理人：%5")
                          .arg(partyWord, field(QStringLiteral("chanquan_array_name"), owners),
                               field(QStringLiteral("chanquan_cer_num"), owners), field(QStringLiteral("chanquan_phone"), owners),
                               field(QStringLiteral("seller_agent"), saleTool(QStringLiteral("seller_agent")), {{"replace", QStringLiteral("无")}})));
    // The table marker stands between the paragraphs and not inside one, and its replace text is
    // empty in place of the usual underscores. The buyers' table further down is handled the same
    // way.
    html += field(QStringLiteral("chanquan_common_table"), owners, {{"replace", QString()}});
    html += paragraph(QStringLiteral("买受人（乙方）：%1，身份证号：%2，电话：%3")
                          .arg(field(QStringLiteral("maishou_array_name"), buyers), field(QStringLiteral("maishou_cer_num"), buyers),
                               field(QStringLiteral("maishou_phone"), buyers)));
    html += field(QStringLiteral("maishou_common_table"), buyers, {{"replace", QString()}});
    html += paragraph(QStringLiteral("第一条　房屋坐落：%1市%2 %3 %4，%5%6室，建筑面积%7平方米，片区：%8 %9")
                          .arg(field(QStringLiteral("cityname"), district), field(QStringLiteral("quyu"), district),
                               plain(QStringLiteral("xiaoqu")), plain(QStringLiteral("house_address")),
                               field(QStringLiteral("loudonghao"), room), field(QStringLiteral("room_no"), room),
                               plain(QStringLiteral("house_size")), field(QStringLiteral("pianqu"), area),
                               field(QStringLiteral("pianqu2"), area)));
    html += paragraph(QStringLiteral("房屋用途：%1；是否出租：%2；车库及其他：%3 %4 %5；钥匙：%6")
                          .arg(plain(QStringLiteral("house_use")), plain(QStringLiteral("house_rent")),
                               field(QStringLiteral("car_room"), car), field(QStringLiteral("car_zhuanghao"), car, {{"replace", QString()}}),
                               field(QStringLiteral("car_roomhao"), car, {{"replace", QString()}}),
                               field(QStringLiteral("has_key"), saleTool(QStringLiteral("has_key")), {{"replace", QStringLiteral("未交付")}})));
    html += paragraph(QStringLiteral("第二条　成交价人民币%1万元（大写：%2；小写：%3元），转让价%4元（大写：%5）")
                          .arg(field(QStringLiteral("sale_price_wan"), price), field(QStringLiteral("sale_price_word"), price),
                               field(QStringLiteral("sale_price"), price), field(QStringLiteral("zhuanrang_num"), price),
                               field(QStringLiteral("zhuanrang_num_word"), price)));
    // Seven places share the one loan record. In the demo values a loan fills the down payment and
    // loan places and leaves the lump sum empty, and a payment at once does the reverse, with "0"
    // as its loan figure in 万.
    html += paragraph(QStringLiteral("付款方式：%1；首付款%2元；贷款%3万元（大写：%4），出证后%5日内办理抵押，贷款服务费%6元；一次性付款%7元")
                          .arg(field(QStringLiteral("pay_way"), loan), field(QStringLiteral("shouFu_money_num"), loan),
                               field(QStringLiteral("loan_money_num_wan"), loan), field(QStringLiteral("loan_money_num_word"), loan),
                               field(QStringLiteral("loan_paytime"), loan), field(QStringLiteral("loan_service_money_num"), loan),
                               field(QStringLiteral("once_payMoney_num"), loan)));
    html += paragraph(QStringLiteral("税费承担：%1").arg(field(QStringLiteral("shuifee_fendan"), tax)));
    html += paragraph(QStringLiteral("定金%1万元（大写：%2）；资金监管：%3 %4；违约金：%5")
                          .arg(field(QStringLiteral("deposit_wan"), saleTool(QStringLiteral("deposit"))),
                               field(QStringLiteral("deposit_word"), saleTool(QStringLiteral("deposit"))),
                               field(QStringLiteral("supervise"), supervise),
                               field(QStringLiteral("supervise_money_wan"), supervise, {{"replace", QString()}, {"extra", QStringLiteral("万元")}}),
                               field(QStringLiteral("penalty_money"), penalty, {{"replace", QStringLiteral("不约定")}, {"extra", QStringLiteral("元")}})));
    html += paragraph(QStringLiteral("第三条　中介服务费%1元（大写：%2）。")
                          .arg(field(QStringLiteral("agency_fee"), saleTool(QStringLiteral("agency_fee"))),
                               field(QStringLiteral("agency_fee_word"), saleTool(QStringLiteral("agency_fee")))));
    // The third place is calculated and has no input: its key joins two other keys around
    // "<subtraction>", the record is empty, and auto_entry is turned on through the extra pairs.
    // The two dates it names must keep their keys guohu_data and sign_date, or the joined key no
    // longer refers to them.
    html += paragraph(QStringLiteral("签约日期：%1，过户日期：%2，相距%3。%4")
                          .arg(field(QStringLiteral("sign_date_word"), saleTool(QStringLiteral("sign_date")),
                                     {{"replace", QStringLiteral("    年  月  日")}}),
                               field(QStringLiteral("guohu_data_word"), saleTool(QStringLiteral("guohu_data"))),
                               field(QStringLiteral("guohu_data<subtraction>sign_date"), QJsonObject(),
                                     {{"auto_entry", true}, {"key_calculate", QStringLiteral("日期计算")},
                                      {"key_calculate_result", QStringLiteral("年月")}}),
                               plain(QStringLiteral("effective"))));
    html += paragraph(QStringLiteral("补充条款：%1").arg(plain(QStringLiteral("remark"))));
    // The clauses of an agency's sale contract, chapter by chapter: some
    // seven printed pages, so the seal's page (the fifth, the sixth for the
    // seller's copy) is there to carry it.
    static const char *const chapters[] = {"房屋交付", "权属转移登记", "户口迁出", "物业及费用交割", "税费承担",
                                           "贷款办理", "资金监管", "违约责任", "合同解除", "争议解决",
                                           "通知与送达", "其他约定"};
    static const char *const duties[] = {
        "甲方应当于约定期限内按本合同约定的条件办理，并提供办理所需的全部证件、资料及必要的协助；因甲方原因未能按期办理的，每逾期一日，应当按已付房价款的万分之五向乙方支付违约金。",
        "乙方应当按照约定的时间、地点到场配合办理，并按约定支付相应款项；乙方逾期未到场或未付款的，视为乙方违约，甲方有权要求乙方继续履行或依法解除本合同。",
        "经纪机构应当如实告知双方所知悉的房屋状况、交易流程及风险，协助双方准备资料、预约办理时间，并对双方提供的个人信息负有保密义务，不得用于本次交易以外的用途。",
        "本条所称费用均以人民币计价并以银行转账方式支付，收款方应当在收款当日向付款方出具收据；双方另有书面约定的，从其约定。",
        "任何一方因不可抗力不能履行本条约定的，应当在不可抗力发生之日起三日内书面通知对方，并在合理期限内提供证明；因不可抗力不能履行的部分，双方互不承担违约责任。",
        "本条未尽事宜，双方可另行签订补充协议；补充协议与本合同具有同等法律效力，与本合同不一致的，以补充协议为准。"};
    // The numbering follows on from the three articles written out above and is not reset between
    // chapters: 12 chapters of 6 clauses give the numbers 4 to 75.
    int clause = 4;
    // The bounds 12 and 6 are the lengths of chapters and duties and have to change with them.
    // Chapters are numbered from 2, so the last is 13.
    for (int c = 0; c < 12; ++c) {
        html += paragraph(QStringLiteral("第%1章　%2").arg(c + 2).arg(QString::fromUtf8(chapters[c])));
        // The start moves on by one with each chapter, so all six duties appear in every chapter
        // but in a shifted order: chapter index 0 begins with duty 0, index 1 with duty 1, and
        // index 6 with duty 0 again. The text is the same in every run, which keeps the page count
        // steady.
        for (int d = 0; d < 6; ++d)
            html += paragraph(QStringLiteral("第%1条　【%2】%3").arg(clause++).arg(QString::fromUtf8(chapters[c]),
                                                                                QString::fromUtf8(duties[(c + d) % 6])));
    }
    html += paragraph(QStringLiteral("甲方签字：__________　　乙方签字：__________　　经纪人：%1").arg(autoField(QStringLiteral("sign_address"))));
    html += paragraph(QStringLiteral("打印次数：%1　　打印日期：%2").arg(autoField(QStringLiteral("print_count")), autoField(QStringLiteral("current_time"))));
    html += QStringLiteral("</body></html>");
    return html;
}

QString materialsBody()
{
    // Used by the ordinary box and by the client-firm box alike. It can be shared because the
    // values of both kinds of demo contract start from printValues and so have maishou_array_name.
    QString html = QStringLiteral("<html><body style=\"font-family:'新宋体';font-size:14px;\"><h2 align=\"center\">相关材料</h2>");
    html += paragraph(QStringLiteral("合同编号：%1").arg(autoField(QStringLiteral("two_code"))));
    html += paragraph(QStringLiteral("□ 身份证复印件　□ 房产证复印件　□ 户口本复印件　□ 婚姻证明"));
    html += paragraph(QStringLiteral("材料交接人：%1").arg(field(QStringLiteral("maishou_array_name"), saleTool(QStringLiteral("maishoupeople")))));
    html += QStringLiteral("</body></html>");
    return html;
}

QString receiptBody()
{
    QString html = QStringLiteral("<html><body style=\"font-family:'新宋体';font-size:14px;\"><h2 align=\"center\">收　据</h2>");
    // One record serves the amount in capitals and in figures. With the demo deposit of 50000 the
    // two places get "伍万元整" and "50000".
    const QJsonObject deposit = saleTool(QStringLiteral("deposit"));
    html += paragraph(QStringLiteral("今收到 %1 交来定金人民币（大写）%2，小写 %3 元。")
                          .arg(field(QStringLiteral("maishou_array_name"), saleTool(QStringLiteral("maishoupeople"))),
                               field(QStringLiteral("deposit_word"), deposit), field(QStringLiteral("deposit"), deposit)));
    html += paragraph(QStringLiteral("收款单位：%1　日期：%2").arg(autoField(QStringLiteral("company_name")), autoField(QStringLiteral("current_time"))));
    html += QStringLiteral("</body></html>");
    return html;
}

// The receipt package's document, under the keys of its own form.
QString depositReceiptBody()
{
    // The input records are made on the spot with tool, not looked up with saleTool, because these
    // keys belong to another form than the sale package's. Marker and record carry the same key in
    // each of the four fields.
    QString html = QStringLiteral("<html><body style=\"font-family:'新宋体';font-size:14px;\"><h2 align=\"center\">定金收据</h2>");
    html += paragraph(QStringLiteral("合同编号：%1").arg(autoField(QStringLiteral("two_code"))));
    html += paragraph(QStringLiteral("%1今收到 %2 %3人民币 %4 元。")
                          .arg(field(QStringLiteral("shouju_shoukuanren"), tool(2, QStringLiteral("shouju_shoukuanren"), QStringLiteral("收款人"))),
                               field(QStringLiteral("shouju_jinshoudao"), tool(2, QStringLiteral("shouju_jinshoudao"), QStringLiteral("交款人"))),
                               field(QStringLiteral("shouju_jiaolai"), tool(2, QStringLiteral("shouju_jiaolai"), QStringLiteral("款项"))),
                               field(QStringLiteral("shouji_money"), tool(2, QStringLiteral("shouji_money"), QStringLiteral("金额(元)")))));
    html += paragraph(QStringLiteral("收款单位：%1　日期：%2").arg(autoField(QStringLiteral("company_name")), autoField(QStringLiteral("current_time"))));
    html += QStringLiteral("</body></html>");
    return html;
}

// The rent package's document, under the keys of its own form.
QString rentContractBody()
{
    // Marker key and record key are the same for the plain text inputs of this form, so the lambda
    // takes the key once and the two cannot drift apart.
    auto text = [](const QString &key, const QString &name) { return field(key, tool(2, key, name)); };
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"/></head><body style=\"font-family:'新宋体';font-size:14px;\">");
    html += QStringLiteral("<h2 align=\"center\">房屋租赁合同</h2>");
    html += paragraph(QStringLiteral("合同编号：%1　　签约门店：%2")
                          .arg(autoField(QStringLiteral("two_code")), autoField(QStringLiteral("sign_address"))));
    html += paragraph(QStringLiteral("出租人（甲方）：%1，电话：%2；代理人：%3")
                          .arg(text(QStringLiteral("rent_name"), QStringLiteral("出租人")),
                               text(QStringLiteral("rent_phone"), QStringLiteral("出租人电话")),
                               field(QStringLiteral("rent_agent_name"), tool(2, QStringLiteral("rent_agent_name"), QStringLiteral("代理人")),
                                     {{"replace", QStringLiteral("无")}})));
    html += paragraph(QStringLiteral("承租人（乙方）：%1，电话：%2")
                          .arg(text(QStringLiteral("chengzu_name"), QStringLiteral("承租人")),
                               text(QStringLiteral("chengzu_phone"), QStringLiteral("承租人电话"))));
    // City and district come from one input: both markers carry a record with the key cityname,
    // and only the marker key says which part is printed. A change to one of the two records has
    // to be made in the other as well.
    html += paragraph(QStringLiteral("第一条　房屋坐落：%1市%2 %3 %4%5室，建筑面积%6平方米，用途：%7")
                          .arg(field(QStringLiteral("cityname"), tool(4, QStringLiteral("cityname"), QStringLiteral("城市区域"))),
                               field(QStringLiteral("quyu"), tool(4, QStringLiteral("cityname"), QStringLiteral("城市区域"))),
                               text(QStringLiteral("xiaoqu"), QStringLiteral("小区名称")),
                               text(QStringLiteral("loudonghao"), QStringLiteral("楼栋")), text(QStringLiteral("room_no"), QStringLiteral("房号")),
                               text(QStringLiteral("house_size"), QStringLiteral("建筑面积")), text(QStringLiteral("house_use"), QStringLiteral("房屋用途"))));
    html += paragraph(QStringLiteral("第二条　月租金%1元，押金%2元，租金按%3支付，租期至%4。")
                          .arg(text(QStringLiteral("yuezu_num"), QStringLiteral("月租金")), text(QStringLiteral("yajin_num"), QStringLiteral("押金")),
                               text(QStringLiteral("pay_zhouqi"), QStringLiteral("付款周期")),
                               text(QStringLiteral("end_rent_data"), QStringLiteral("租期截止"))));
    html += paragraph(QStringLiteral("第三条　甲方中介费%1元，乙方中介费%2元。")
                          .arg(text(QStringLiteral("parta_costs_num"), QStringLiteral("甲方中介费")),
                               text(QStringLiteral("partb_costs_num"), QStringLiteral("乙方中介费"))));
    html += paragraph(QStringLiteral("甲方签字：__________　　乙方签字：__________"));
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
                   const QString &priceName, const QString &keyA = QStringLiteral("party_a"),
                   const QString &keyB = QStringLiteral("party_b"))
{
    // One amount entered in 万 supplies three places, under priceKey, priceKey + "_wan" and
    // priceKey + "_word". For "sale_price" these are the very keys that saleContractValues fills,
    // so the demo client-firm contract has values for them.
    const QJsonObject price = tool(2, priceKey, priceName,
                                   {{"money", true}, {"unit", 10000}, {"input", QStringLiteral("double")}, {"required", true},
                                    {"placehoder", QStringLiteral("请输入金额（万元）")}});
    const QJsonObject signDate = tool(5, QStringLiteral("sign_date"), QStringLiteral("签约日期"), {{"default_data", "0"}});
    const QJsonObject district = tool(3, QStringLiteral("quyu"), QStringLiteral("所在区域"),
                                      {{"datalist", districtChoices()}, {"last_add", true}});
    // A record with two values has no key of its own; key_1 and key_2 name them. Both markers
    // below carry the whole record, each under one of the two keys, so the pair belongs to one
    // input wherever it is printed.
    const QJsonObject room = tool(17, QString(), QStringLiteral("楼栋房号"),
                                  {{"name_1", QStringLiteral("栋号")}, {"name_2", QStringLiteral("房号")},
                                   {"key_1", QStringLiteral("loudonghao")}, {"key_2", QStringLiteral("room_no")},
                                   {"placehoder_1", QStringLiteral("栋")}, {"placehoder_2", QStringLiteral("室")}});
    // The list of areas is a JSON array kept as text inside datalist, so it is escaped a second
    // time when the marker is written. The district field's datalist is plain text joined by
    // commas, so the two are read differently.
    const QJsonObject area = tool(18, QString(), QStringLiteral("片区"),
                                  {{"key_1", QStringLiteral("pianqu")}, {"key_2", QStringLiteral("pianqu2")},
                                   {"datalist", areaChoices()}});
    // Each choice is a complete input record nested in the list. Only "penalty_money" holds an
    // amount, and that is the key the marker below uses, not the outer "penalty".
    const QJsonObject penalty = tool(19, QStringLiteral("penalty"), QStringLiteral("违约金"),
                                     {{"all_choose_list",
                                       QJsonArray{tool(0, QStringLiteral("penalty_none"), QStringLiteral("不约定")),
                                                  tool(2, QStringLiteral("penalty_money"), QStringLiteral("约定金额"),
                                                       {{"input", QStringLiteral("int")}, {"placehoder", QStringLiteral("元")}})}}});
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"/></head><body style=\"font-family:'新宋体';font-size:17px;\">");
    html += QStringLiteral("<h2 align=\"center\">%1</h2>").arg(title);
    html += paragraph(QStringLiteral("合同编号：%1").arg(autoField(QStringLiteral("two_code"))));
    html += paragraph(QStringLiteral("%1（甲方）：%2").arg(partyA, field(keyA, tool(2, keyA,
        QStringLiteral("甲方"), {{"required", true}, {"placehoder", QStringLiteral("请输入甲方姓名")}}))));
    html += paragraph(QStringLiteral("%1（乙方）：%2").arg(partyB, field(keyB, tool(2, keyB,
        QStringLiteral("乙方"), {{"placehoder", QStringLiteral("请输入乙方姓名")}}))));
    html += paragraph(QStringLiteral("第一条　房屋坐落：%1 %2 %3%4室，片区：%5 %6")
                          .arg(field(QStringLiteral("quyu"), district),
                               field(QStringLiteral("xiaoqu"), tool(2, QStringLiteral("xiaoqu"), QStringLiteral("小区名称"))),
                               field(QStringLiteral("loudonghao"), room), field(QStringLiteral("room_no"), room),
                               field(QStringLiteral("pianqu"), area), field(QStringLiteral("pianqu2"), area)));
    // The marker key differs from the record's key house_use. printValues adds a value under the
    // longer key, since the sale form's values do not include it.
    html += paragraph(QStringLiteral("房屋用途：%1").arg(field(QStringLiteral("house_use_choose_fill"),
        tool(3, QStringLiteral("house_use"), QStringLiteral("房屋用途"), {{"datalist", QStringLiteral("住宅,商业,办公,其他")}, {"last_add", true}}))));
    html += paragraph(QStringLiteral("第二条　价款人民币%1万元（大写：%2；小写：%3元）")
                          .arg(field(priceKey + QStringLiteral("_wan"), price), field(priceKey + QStringLiteral("_word"), price),
                               field(priceKey, price)));
    // In the datalist, "<son>stages" after an option names its sub-field, and the name has to
    // match a key in type_1. The second marker prints that sub-field; its record repeats type and
    // key but not the options.
    html += paragraph(QStringLiteral("付款方式：%1 %2")
                          .arg(field(QStringLiteral("pay_type"), tool(14, QStringLiteral("pay_type"), QStringLiteral("付款方式"),
                                                                      {{"datalist", QStringLiteral("全款,分期<son>stages")},
                                                                       // A choice's sub-fields travel in type_1, where the
                                                                       // filling panel looks for the one an option names.
                                                                       {"type_1", QJsonObject{{"stages", QJsonObject{{"name", QStringLiteral("期数")},
                                                                                              {"show_txt", QStringLiteral("分<value>期")},
                                                                                              {"input", QStringLiteral("int")},
                                                                                              {"key", QStringLiteral("pay_stages")}}}}}})),
                               field(QStringLiteral("pay_stages"), tool(14, QStringLiteral("pay_type"), QStringLiteral("付款方式")),
                                     {{"extra", QStringLiteral("期")}})));
    html += paragraph(QStringLiteral("违约金：%1").arg(field(QStringLiteral("penalty_money"), penalty, {{"extra", QStringLiteral("元")}})));
    // Ten clauses numbered 3 to 12, as two articles are written out above: i = 1 gives 3 and i =
    // 10 gives 12.
    for (int i = 1; i <= 10; ++i)
        html += paragraph(QStringLiteral("第%1条　双方应当诚实守信，按照本合同约定履行各自义务；一方违约的，应当承担相应的违约责任。").arg(i + 2));
    html += paragraph(QStringLiteral("补充条款：%1").arg(field(QStringLiteral("remark"), tool(8, QStringLiteral("remark"), QStringLiteral("补充条款")))));
    html += paragraph(QStringLiteral("签约日期：%1").arg(field(QStringLiteral("sign_date_word"), signDate,
                                                                 {{"replace", QStringLiteral("    年  月  日")}})));
    html += QStringLiteral("</body></html>");
    return html;
}

// One document of a print box as it goes into econtracttemplate. A contract's own state for it,
// such as print count and uploaded files, lies in econtractprint, so a row here can serve any
// number of contracts.
struct TemplateRow
{
    // Set by hand and not left to the database, because econtractprint and econtractupload refer
    // to it as mid. printBoxOf sorts by it, so it also fixes the order of the documents in the
    // box.
    int id;
    int box;
    QString name;
    // Empty for an ordinary template, kClientFirm for one of the client firm. The whole value is
    // compared, letter case included.
    QString biaoshi;
    int printnum;
    // HTML with field markers and, in some templates, {{host}}. It is stored unfilled; a
    // contract's values are kept apart from it in econtract.printcontent.
    QString content;
};

// Builds every body anew at each call, with the many lookups in the field list that contractBody
// makes. The ids must be unique, as they become primary keys. Editing a body changes nothing in a
// database whose mark is already set, because the rows are written only once.
QList<TemplateRow> templates()
{
    return {
        {1, kOrdinaryBox, QStringLiteral("委买合同"), QString(), 2, contractBody(QStringLiteral("房屋买卖居间（委买）合同"), QStringLiteral("出卖人"))},
        {2, kOrdinaryBox, QStringLiteral("委卖合同"), QString(), 2, contractBody(QStringLiteral("房屋买卖居间（委卖）合同"), QStringLiteral("委托人"))},
        {3, kOrdinaryBox, QStringLiteral("相关材料"), QString(), 1, materialsBody()},
        {4, kOrdinaryBox, QStringLiteral("定金收据"), QString(), 1, receiptBody()},
        {11, kClientFirmBox, QStringLiteral("委买合同"), kClientFirm, 1,
         visualBody(QStringLiteral("房屋买卖居间合同（美家版）"), QStringLiteral("出卖人"), QStringLiteral("买受人"),
                    QStringLiteral("sale_price"), QStringLiteral("成交价(万元)"), QStringLiteral("chanquan_name"),
                    QStringLiteral("maishou_name"))},
        {12, kClientFirmBox, QStringLiteral("相关材料"), kClientFirm, 1, materialsBody()},
        {13, kVisualRentBox, QStringLiteral("房屋租赁合同"), QString(), 1,
         visualBody(QStringLiteral("房屋租赁合同（可视化）"), QStringLiteral("出租人"), QStringLiteral("承租人"),
                    QStringLiteral("dingjin_price"), QStringLiteral("价款(万元)"), QStringLiteral("rent_name"),
                    QStringLiteral("chengzu_name"))},
        {14, kVisualOtherBox, QStringLiteral("定金协议"), QString(), 1,
         visualBody(QStringLiteral("定金协议（可视化）"), QStringLiteral("收款人"), QStringLiteral("付款人"),
                    QStringLiteral("weimai_minprice"), QStringLiteral("最低成交价(万元)"))},
    };
}

// An amount in yuan in capital figures, as the client writes it into a
// print map ("壹佰伍拾叁万元整").
QString capitalYuan(qint64 amount)
{
    // Digits are handled from the left, p being the power of ten of the current one: p % 4 picks
    // the place within a group of four and p / 4 the word of the group. With group words only up
    // to 亿, the amount may have at most twelve digits. The sign is dropped.
    static const char *const digitsOf[] = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
    static const char *const places[] = {"", "拾", "佰", "仟"};
    static const char *const groups[] = {"", "万", "亿"};
    const QString digits = QString::number(qAbs(amount));
    const int n = digits.size();
    QString text;
    bool pendingZero = false;
    for (int i = 0; i < n; ++i) {
        const int p = n - 1 - i;
        const int digit = digits.at(i).digitValue();
        if (digit == 0) {
            // A zero is only remembered here. It is written as one 零 when a later digit is not
            // zero, so a run of zeros gives a single character and zeros at the end give none.
            // 1005000 becomes "壹佰万零伍仟元整".
            pendingZero = true;
        } else {
            if (pendingZero && !text.isEmpty())
                text += QString::fromUtf8(digitsOf[0]);
            pendingZero = false;
            text += QString::fromUtf8(digitsOf[digit]) + QString::fromUtf8(places[p % 4]);
        }
        if (p % 4 == 0 && p > 0) {
            // Takes the group of up to four digits that ends at i; the first group may be shorter.
            // For 1530000 the group at p = 4 is "153" and gets 万. A group of zeros gets no word:
            // 100000000 becomes "壹亿元整", without 万.
            const QString group = digits.mid(qMax(0, i - 3), qMin(4, i + 1));
            if (group.toInt() != 0)
                text += QString::fromUtf8(groups[p / 4]);
        }
    }
    // Zero writes no digit at all, so the result is empty and not "零元整".
    return text.isEmpty() ? QString() : text + QStringLiteral("元整");
}

QString amountInWan(qint64 yuan)
{
    // Four decimals are enough for a single yuan, which is 0.0001 万. The fixed decimals also
    // protect the whole part, because the pattern must reach the end and stops at the point:
    // 1000000 gives "100.0000" and then "100", 12500 gives "1.2500" and then "1.25", and 0 gives
    // "0".
    return QString::number(yuan / 10000.0, 'f', 4).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QString districtChoices()
{
    QStringList names;
    for (const DemoGenerator::CityDistrict &district : DemoGenerator::cityDistricts())
        names << district.name;
    // The comma separates the choices in a datalist, so a district's name must not contain one.
    return names.join(QLatin1Char(','));
}

QString areaChoices()
{
    QJsonArray choices;
    // Each entry pairs a district with its areas, the areas joined by commas into one text under
    // "son". The district names are the same as those of districtChoices, as both read the same
    // list.
    for (const DemoGenerator::CityDistrict &district : DemoGenerator::cityDistricts())
        choices.append(QJsonObject{{"name", district.name}, {"son", district.areas.join(QLatin1Char(','))}});
    return QString::fromUtf8(QJsonDocument(choices).toJson(QJsonDocument::Compact));
}

// A sale contract's print map as the fill-in form writes it for the sale
// package's fields: the printed values, the raw values an edit restores and
// the keys the list's summary and the transfer into the contract book read.
QJsonObject saleContractValues(int n)
{
    // n chooses from each of these lists by remainder, so the same n always gives the same
    // contract. n must not be negative, as a negative remainder would index before the list. The
    // divisors 5 and 4 further down are the lengths of the lists.
    static const char *const estates[] = {"翡翠湖小区", "天鹅湖花园", "政务新城", "琥珀名城", "万科森林公园"};
    static const char *const districts[] = {"蜀山区", "包河区", "政务区", "庐阳区"};
    static const char *const sellers[] = {"陈建国", "刘芳", "周杰 & 周敏", "孙立"};
    // Some names contain & and angle brackets. They go into the values as they are, so the map
    // holds plain text here and not HTML, and a reader that puts them into a page has to treat
    // them as text.
    static const char *const buyers[] = {"王小明", "李华 & 赵敏", "张三 <img src=x>A&B", "张三 <b>A&B</b>"};
    // Lies between 95 and 354 万. For n = 1 it is 132, which makes the price 1320000, hejia
    // 1270000, the agency fee 13200 (one percent) and, as n is odd, the loan 660000.
    const int priceWan = 95 + (n * 37) % 260;
    const qint64 price = qint64(priceWan) * 10000;
    const qint64 hejia = qint64(priceWan - 5) * 10000;
    // Always 50000, since hejia is 5 万 below the price. The text "5" under zhuangxiu in
    // saleprice_editdata states the same amount and has to be changed together with it.
    const qint64 decoration = price - hejia;
    // Even n pays at once, odd n takes a loan. The fields of the way not taken are mostly written
    // as empty text and not left out, so every contract has the same set of keys.
    const bool lumpSum = n % 2 == 0;
    const qint64 loan = lumpSum ? 0 : qint64(priceWan / 2) * 10000;
    // Reckoned from hejia and not from the price, so down payment and loan together make hejia.
    // For n = 1: 1270000 - 660000 = 610000, the decoration fee of 50000 being left out.
    const qint64 down = lumpSum ? 0 : hejia - loan;
    const qint64 agencyFee = qint64(priceWan) * 100;
    const qint64 deposit = 50000;
    const QString seller = QString::fromUtf8(sellers[n % 4]);
    const QString buyer = QString::fromUtf8(buyers[n % 4]);
    // Fourteen fixed digits and a running number padded to four make the eighteen digits of an
    // identity number. The padding keeps the length as long as 2345 + n stays below 10000.
    const QString sellerId = QStringLiteral("34010419800101%1").arg(2345 + n, 4, 10, QLatin1Char('0'));
    const QString buyerId = QStringLiteral("34010219900202%1").arg(5678 + n, 4, 10, QLatin1Char('0'));
    const QString building = QStringLiteral("%1栋").arg(1 + n % 18);
    // Hundreds stand for the floor and the last digit for the door: n = 0 gives 101 and n = 1
    // gives 202. Floors run from 1 to 25 and doors from 1 to 4.
    const QString room = QString::number(101 + (n % 25) * 100 + n % 4);
    const QString signDate = demotime::demoDate(2026, 10, 1).addDays(n % 28).toString(QStringLiteral("yyyy-MM-dd"));
    // The month runs from 1 to 9, so the date is valid for every n. The same date also serves as
    // payment date: once_payTime when paid at once, shouFu_date with a loan.
    const QDate transfer = demotime::demoDate(2027, 1 + n % 9, 20);
    const QString remark = QStringLiteral("房屋内家具家电随房赠送。\n交房前结清水电燃气费用。");
    const QJsonArray owners{QJsonObject{{"name", seller}, {"phone", QStringLiteral("13900001234")},
                                        {"cer_type", QStringLiteral("身份证")}, {"cer_num", sellerId}}};
    const QJsonArray buyerRows{QJsonObject{{"name", buyer}, {"phone", QStringLiteral("13500005678")},
                                           {"cer_type", QStringLiteral("身份证")}, {"cer_num", buyerId},
                                           {"huji", QStringLiteral("合肥")}}};
    auto text = [](qint64 value) { return QString::number(value); };
    // Only the tax clause uses this wrapper. Its printed value is therefore HTML, unlike the plain
    // text of the other fields.
    const QString span = QStringLiteral("<span style=\" font-family:'新宋体'; font-size:18px;\">%1</span>");
    // 片区 is one of the contract district's own areas.
    const QString district = QString::fromUtf8(districts[n % 4]);
    // Stays empty when the district is not in the generator's list or has no areas. The test for
    // an empty list also guards the remainder below, which would otherwise divide by zero.
    QString area;
    for (const DemoGenerator::CityDistrict &d : DemoGenerator::cityDistricts())
        if (d.name == district && !d.areas.isEmpty())
            area = d.areas.at(n % d.areas.size());
    // The _editdata entry and the printed entries of a field are taken from the same variables, so
    // that an edit starts from what is printed. Units differ between them: for n = 1 the edit side
    // holds "132.00" in 万, while the printed side holds 1320000 in yuan, 132 in 万 and the
    // capitals. Inputs with several parts keep them as JSON text under one joined key, such as
    // loudonghao_room_no_editdata.
    QJsonObject v{
        {"chanquanpeople_editdata", QString::fromUtf8(QJsonDocument(owners).toJson(QJsonDocument::Compact))},
        {"chanquan_name", seller}, {"chanquan_phone", QStringLiteral("13900001234")}, {"chanquan_cer_type", QStringLiteral("身份证")},
        {"chanquan_cer_num", sellerId}, {"chanquan_array_name", seller},
        {"maishoupeople_editdata", QString::fromUtf8(QJsonDocument(buyerRows).toJson(QJsonDocument::Compact))},
        {"maishou_name", buyer}, {"maishou_phone", QStringLiteral("13500005678")}, {"maishou_cer_type", QStringLiteral("身份证")},
        {"maishou_cer_num", buyerId}, {"maishou_array_name", buyer},
        {"cityname_quyu_editdata", compact(QJsonObject{{"city", QStringLiteral("合肥")}, {"quyu", district}})},
        {"cityname", QStringLiteral("合肥")}, {"quyu", district},
        {"xiaoqu_editdata", QString::fromUtf8(estates[n % 5])}, {"xiaoqu", QString::fromUtf8(estates[n % 5])},
        {"house_address_editdata", QStringLiteral("长江西路%1号").arg(100 + n)}, {"house_address", QStringLiteral("长江西路%1号").arg(100 + n)},
        {"loudonghao_room_no_editdata", compact(QJsonObject{{"first_value", building}, {"second_value", room}})},
        {"loudonghao", building}, {"room_no", room},
        {"house_size_editdata", QString::number(60 + (n * 7) % 90)}, {"house_size", QString::number(60 + (n * 7) % 90)},
        {"pianqu_pianqu2_editdata", compact(QJsonObject{{"first_value", district}, {"second_value", area}})},
        {"pianqu", district}, {"pianqu2", area},
        {"house_use_editdata", compact(QJsonObject{{"choose_fill", QStringLiteral("住宅")}, {"normal", QStringLiteral("住宅")}})}, {"house_use", QStringLiteral("住宅")},
        {"house_rent_editdata", QStringLiteral("否")}, {"house_rent", QStringLiteral("是 否√")},
        {"carroom_editdata", compact(QJsonObject{{"car", QStringLiteral("无")}})}, {"car_room", QStringLiteral("无")},
        {"has_key_editdata", n % 2 ? QStringLiteral("已交付钥匙") : QString()}, {"has_key", n % 2 ? QStringLiteral("已交付钥匙") : QString()},
        // Priced as checked price and decoration fee, the owner receiving
        // the fee: the form keeps the sale price it derives from them.
        {"saleprice_editdata", compact(QJsonObject{{"isFillSale", false}, {"sale_price", QStringLiteral("%1.00").arg(priceWan)},
                                                   {"hejia", QString::number(priceWan - 5)}, {"zhuangxiu", QStringLiteral("5")},
                                                   {"zhuangxiu_topeople", true}})},
        {"sale_price", text(price)}, {"sale_price_wan", amountInWan(price)}, {"sale_price_word", capitalYuan(price)},
        {"hejia_num", text(hejia)}, {"hejia_num_wan", amountInWan(hejia)}, {"hejia_num_word", capitalYuan(hejia)},
        {"zhuangxiufee_num", text(decoration)}, {"zhuangxiufee_num_wan", amountInWan(decoration)},
        {"zhuangxiufee_num_word", capitalYuan(decoration)}, {"zhuangxiu_topeople", QStringLiteral("产权人")},
        {"zhuanrang_num", text(hejia)}, {"zhuanrang_num_wan", amountInWan(hejia)}, {"zhuanrang_num_word", capitalYuan(hejia)},
        {"loanmoney_editdata", compact(QJsonObject{{"way", lumpSum ? QStringLiteral("一次性付款") : QStringLiteral("商业贷款")},
                                                   {"loan_much", lumpSum ? QString() : amountInWan(loan)},
                                                   {"loan_paytime", lumpSum ? QString() : QStringLiteral("30")},
                                                   {"loan_serviceFee", lumpSum ? QString() : QStringLiteral("2000")}})},
        {"pay_way", lumpSum ? QStringLiteral("一次性付款") : QStringLiteral("商业贷款")},
        // Paid at once, the loan field still writes its 万 figure: no loan, 0.
        {"loan_money_num", lumpSum ? QString() : text(loan)}, {"loan_money_num_wan", lumpSum ? QStringLiteral("0") : amountInWan(loan)},
        {"loan_money_num_word", lumpSum ? QString() : capitalYuan(loan)}, {"loan_paytime", lumpSum ? QString() : QStringLiteral("30")},
        {"loan_service_money_num", lumpSum ? QString() : QStringLiteral("2000")},
        {"shouFu_money_num", lumpSum ? QString() : text(down)}, {"shouFu_money_num_wan", lumpSum ? QString() : amountInWan(down)},
        {"shouFu_money_num_word", lumpSum ? QString() : capitalYuan(down)},
        {"once_payMoney_num", lumpSum ? text(hejia) : QString()}, {"once_payMoney_num_word", lumpSum ? capitalYuan(hejia) : QString()},
        {"once_payTime", lumpSum ? transfer.toString(QStringLiteral("yyyy-MM-dd")) : QString()},
        {"shouFu_date", lumpSum ? QString() : transfer.toString(QStringLiteral("yyyy-MM-dd"))},
        {"shuifeefendan_editdata", compact(QJsonObject{{"index", 3}})},
        {"shuifee_fendan_index", QStringLiteral("3")}, {"shuifee_fendan", span.arg(QStringLiteral("双方各自承担。"))},
        {"agency_fee_editdata", text(agencyFee)}, {"agency_fee", text(agencyFee)}, {"agency_fee_word", capitalYuan(agencyFee)},
        {"deposit_editdata", QStringLiteral("5")}, {"deposit", text(deposit)}, {"deposit_wan", amountInWan(deposit)},
        {"deposit_word", capitalYuan(deposit)},
        {"supervise_editdata", compact(QJsonObject{{"value", QStringLiteral("不监管")}})}, {"supervise", QStringLiteral("不监管")},
        {"sign_date_editdata", signDate}, {"sign_date", signDate},
        {"sign_date_word", QDate::fromString(signDate, QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("yyyy年MM月dd日"))},
        {"guohu_data_editdata", transfer.toString(QStringLiteral("yyyy-MM-dd"))}, {"guohu_data", transfer.toString(QStringLiteral("yyyy-MM-dd"))},
        {"guohu_data_word", transfer.toString(QStringLiteral("yyyy年MM月dd日"))},
        {"effective_editdata", QStringLiteral("自%1起生效").arg(signDate)}, {"effective", QStringLiteral("自%1起生效").arg(signDate)},
        {"remark_editdata", remark}, {"remark", remark},
        {"chanzhen_date", QStringLiteral("2015-06-18")}, {"sale_zhongjie_fee", text(agencyFee)},
        {"buy_zhongjie_fee", text(agencyFee * 3 / 2)},
    };
    return v;
}

// The demo contracts of the printing side; the client-firm one is filled on
// its document, whose fields carry keys of their own.
void keepDocumentInputs(QJsonObject &v);

QJsonObject printValues(int n)
{
    // Adds to the sale values the keys that visualBody puts on its markers and the sale form does
    // not write. pay_type is the same for every n, so that pay_stages, which belongs to the option
    // 分期, always applies; it does not follow pay_way.
    QJsonObject v = saleContractValues(n);
    v.insert("party_a", v.value("chanquan_name"));
    v.insert("party_b", v.value("maishou_name"));
    v.insert("house_use_choose_fill", QStringLiteral("住宅"));
    v.insert("pay_type", QStringLiteral("分期"));
    v.insert("pay_stages", QStringLiteral("3"));
    return v;
}

Reply printBoxOf(DemoConnection &c, const Request &r, const QVariantMap &user, int contract, int box)
{
    // The contract is looked up together with the user's company, so another company's contract
    // gets the same answer as one that does not exist. A failed query is answered that way too.
    QSqlQuery q(c.database());
    if (!runQuery(q, QStringLiteral("select boxid from econtract where id = ? and companyid = ?"),
                  {contract, user.value(QStringLiteral("companyid"))})
        || !q.next())
        return refused(QStringLiteral("合同不存在或已删除"));
    // The box asked for must be the contract's own. Without this test the templates of any box
    // could be listed against the contract.
    if (q.value(0).toInt() != box)
        return refused(QStringLiteral("合同模板不存在"));
    QJsonArray list;
    // The left join keeps documents that were never printed and have no print row; coalesce gives
    // them count 0, open, and no files. The contract id has to stay in the on clause: moved to the
    // where clause it would drop exactly those documents. Values are bound in the order of the
    // text, first the contract and then the box.
    if (!runQuery(q, QStringLiteral("select t.id, t.name, t.biaoshi, t.printnum, t.content, "
                                    "coalesce(p.printcount, 0), coalesce(p.printopen, 1), coalesce(p.signpdf, ''), "
                                    "coalesce(p.pdf, '') from econtracttemplate t left join econtractprint p "
                                    "on p.contractid = ? and p.mid = t.id where t.boxid = ? order by t.id"),
                  {contract, box}))
        return failed(QStringLiteral("读取失败"));
    // fileAddress with an empty name gives the host, a slash and the folder; the part before the
    // first slash is the host with its port, if it has one.
    const QString host = fileAddress(r, QString()).section(QLatin1Char('/'), 0, 0);
    while (q.next()) {
        const QString sign = q.value(7).toString();
        const QString pdf = q.value(8).toString();
        list.append(QJsonObject{
            {"id", q.value(0).toInt()}, {"name", q.value(1).toString()}, {"biaoshi", q.value(2).toString()},
            {"printnum", q.value(3).toInt()},
            {"content", q.value(4).toString().replace(QStringLiteral("{{host}}"), QStringLiteral("http://") + host)},
            {"printcount", q.value(5).toInt()}, {"printopen", q.value(6).toInt() == 1},
            {"signpdfpath", sign.isEmpty() ? QString() : storedFileAddress(r, sign)},
            {"pdfpath", pdf.isEmpty() ? QString() : storedFileAddress(r, pdf)}});
    }
    return done(QJsonObject{{"list", list}});
}

bool ensurePrintRow(DemoConnection &c, int contract, int mid)
{
    // Relies on the primary key over contractid and mid: an existing row is left untouched with
    // its count and files, a missing one is added with the table's defaults. It must run before
    // any update of econtractprint, because an update that finds no row changes nothing and still
    // counts as done.
    QSqlQuery q(c.database());
    return runQuery(q, QStringLiteral("insert or ignore into econtractprint(contractid, mid) values(?, ?)"), {contract, mid});
}

// The uploaded PDF, checked to be one.
const FormPart *pdfPart(const Request &r)
{
    // Returns the first part named "file" whose data begin with the PDF signature; the rest of the
    // data is not examined. The pointer leads into the request's own parts, so it may be used only
    // while the request lives. Null means no such part, and callers must test for it.
    for (const FormPart &part : r.parts) {
        if (part.name == QStringLiteral("file") && part.data.startsWith("%PDF"))
            return &part;
    }
    return nullptr;
}

bool ownsTemplate(DemoConnection &c, const QVariantMap &user, int contract, int mid, bool *clientFirm)
{
    // The join through boxid demands three things at once: the contract exists, it is the user's
    // company's, and the document is in its box. An existing mid of another box is therefore
    // turned down.
    QSqlQuery q(c.database());
    if (!runQuery(q, QStringLiteral("select t.biaoshi from econtract e join econtracttemplate t on t.boxid = e.boxid "
                                    "where e.id = ? and e.companyid = ? and t.id = ?"),
                  {contract, user.value(QStringLiteral("companyid")), mid})
        || !q.next())
        return false;
    // Written only on success, so the caller sets a starting value. Callers that do not need the
    // answer pass null.
    if (clientFirm)
        *clientFirm = q.value(0).toString() == kClientFirm;
    return true;
}

// Keeps an uploaded PDF with the company's data, notes it on the document
// (column "signpdf" or "pdf", from this file only) and, under name, in the
// upload log; its stored address, empty when it could not be kept.
QString keepUpload(DemoConnection &c, int contract, int mid, const QString &column, const QString &name,
                   const QByteArray &data)
{
    // The file is stored first, because the rows need the address it gets. The result is that
    // stored form, not yet fit for the client: storedFileAddress has to turn it into a server
    // address.
    const QString kept = keepFile(c, data, QStringLiteral("application/pdf"), QStringLiteral("pdf"));
    if (kept.isEmpty())
        return QString();
    // The column's name only chooses between two fixed statements and is not put into the SQL
    // text. Any value other than "signpdf" means pdf.
    const QString update = column == QStringLiteral("signpdf")
                               ? QStringLiteral("update econtractprint set signpdf = ? where contractid = ? and mid = ?")
                               : QStringLiteral("update econtractprint set pdf = ? where contractid = ? and mid = ?");
    QSqlQuery q(c.database());
    // The steps stop at the first failure. The print row keeps only the latest address of each
    // kind, while the log gains a row for every upload, with name and size as given and column as
    // its kind.
    const bool noted = ensurePrintRow(c, contract, mid) && runQuery(q, update, {kept, contract, mid})
                       && runQuery(q, QStringLiteral("insert into econtractupload(contractid, mid, kind, file, size, time) "
                                                     "values(?, ?, ?, ?, ?, ?)"),
                                   {contract, mid, column, name, data.size(),
                                    demotime::now().toString(Qt::ISODate)});
    return noted ? kept : QString();
}

// The template's web picture: a roof over a house and two bars, shapes only
// (the stand-in runs without a font system).
void drawBanner()
{
    // The picture is drawn once for each run, as the folder is new every time.
    const QString path = QDir(filesFolder().path()).filePath(QStringLiteral("banner.png"));
    if (QFile::exists(path))
        return;
    // Twice the size at which contractBody shows it (160 by 40), with the same proportions.
    QImage image(320, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Filled shapes are drawn without a pen so that they get no outline. Only the two roof lines
    // need the white pen, which is why it is set before them and taken away again before the bars.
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
    // Painting has to end before the image is saved, so that everything drawn is in it.
    painter.end();
    image.save(path, "PNG");
}

} // namespace econtracts

// Templates, demo e-contracts with their print values and the print state
// tables, once.
bool DemoCompany::Private::prepareEContracts(DemoConnection &connection, QString *error)
{
    // Passes on the company's details only. The access to signed-in users is set in
    // installEContracts, so the preparation must do without it.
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
    // With the mark set, tables and rows are left as they are, edits by users included. The app's
    // own preparation still runs at every start and has to cope with being repeated.
    if (metaSet(connection, econtracts::kMeta))
        return econtracts::prepareEContractApp(appSide(), connection, error);
    // Tables, rows and mark form one transaction. If a step fails, everything is taken back and
    // the next start begins again from nothing; half-written rows would otherwise clash with the
    // fixed ids.
    beginWork(db);
    bool ok = runQuery(query, QStringLiteral("create table if not exists econtracttemplate(id integer primary key autoincrement, "
                                             "boxid int, name varchar, biaoshi varchar, printnum int, content text)"), {}, error)
              && runQuery(query, QStringLiteral("create table if not exists econtract(id integer primary key autoincrement, "
                                                "companyid int, boxid int, contractno varchar, addtime varchar, "
                                                "storename varchar, qianyueren varchar, printcontent text)"), {}, error)
              && runQuery(query, QStringLiteral("create table if not exists econtractprint(contractid int, mid int, "
                                                "printcount int default 0, printopen int default 1, signpdf varchar "
                                                "default '', pdf varchar default '', primary key(contractid, mid))"), {}, error)
              && runQuery(query, QStringLiteral("create table if not exists econtractupload(id integer primary key "
                                                "autoincrement, contractid int, mid int, kind varchar, file varchar, "
                                                "size int, time varchar)"), {}, error);
    // After a failure ok stays false and the remaining rows are skipped, so error still describes
    // the step that failed.
    for (const econtracts::TemplateRow &row : econtracts::templates()) {
        ok = ok && runQuery(query, QStringLiteral("insert into econtracttemplate(id, boxid, name, biaoshi, printnum, content) "
                                                  "values(?, ?, ?, ?, ?, ?)"),
                            {row.id, row.box, row.name, row.biaoshi, row.printnum, row.content}, error);
    }
    const QStringList stores = {QStringLiteral("三里庵店"), QStringLiteral("政务区店"), QStringLiteral("三里庵店")};
    // n selects the values, the store and the time, giving the contracts 9001 to 9003 with the
    // numbers HT001 to HT003. The list of stores needs an entry for each n.
    for (int n = 0; n < 3 && ok; ++n) {
        ok = runQuery(query, QStringLiteral("insert into econtract(id, companyid, boxid, contractno, addtime, storename, "
                                            "qianyueren, printcontent) values(?, ?, ?, ?, ?, ?, ?, ?)"),
                      {9001 + n, companyId, econtracts::kOrdinaryBox, QStringLiteral("HT00%1").arg(n + 1),
                       demotime::demoTime(2026, 10, n + 1, 9, 30 + n).toString(QStringLiteral("yyyy/M/d H:mm")), stores.at(n), QStringLiteral("王经理"),
                       econtracts::compact(econtracts::printValues(n))},
                      error);
    }
    // Filled on its document, with the inputs the filling page keeps.
    QJsonObject clientFirmValues = econtracts::printValues(0);
    // Has to come before the insert, which stores the map as text; inputs added later would not
    // reach the database.
    econtracts::keepDocumentInputs(clientFirmValues);
    ok = ok && runQuery(query, QStringLiteral("insert into econtract(id, companyid, boxid, contractno, addtime, storename, "
                                              "qianyueren, printcontent) values(?, ?, ?, ?, ?, ?, ?, ?)"),
                        {9101, companyId, econtracts::kClientFirmBox, QStringLiteral("MRB0001"),
                         demotime::demoTime(2026, 11, 2, 14, 5).toString(QStringLiteral("yyyy/M/d H:mm")), stores.first(), QStringLiteral("王经理"),
                         econtracts::compact(clientFirmValues)},
                        error)
         && setMeta(connection, econtracts::kMeta, error);
    if (!ok) {
        rollbackWork(db);
        return false;
    }
    // The app's preparation comes after the commit. If it fails, the contracts and the mark stay,
    // and the next start goes straight to it through the test at the top.
    return commitWork(db) && econtracts::prepareEContractApp(appSide(), connection, error);
}

void DemoCompany::Private::installEContracts(StandinServer &server)
{
    // The handlers outlive this call and keep this plain pointer, so the company must live as long
    // as the server can call them.
    Private *p = this;
    const auto appSide = [p] {
        econtracts::AppSide side;
        side.companyId = p->companyId;
        // Gives the app's handlers the same frame as those below: open the database, find the
        // user, and answer "not signed in" before any work is done. The work can therefore count
        // on a user that is not empty.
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
        // Here "id" is the print box and not the contract, which comes as "contractid".
        const int box = positiveIntId(r, QStringLiteral("id"));
        const int contract = positiveIntId(r, QStringLiteral("contractid"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            return econtracts::printBoxOf(c, r, user, contract, box);
        });
    });

    // One print of a document; a client-firm document closes once printed.
    server.setHandler(QStringLiteral("itcontract/updateprint"), [p](const Request &r) {
        const int contract = positiveIntId(r, QStringLiteral("contractid"));
        const int mid = positiveIntId(r, QStringLiteral("mid"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            bool clientFirm = false;
            // Answers two questions in one query: whether the user may touch this document, and
            // whether it closes after the print.
            if (!econtracts::ownsTemplate(c, user, contract, mid, &clientFirm))
                return refused(QStringLiteral("合同不存在或已删除"));
            QSqlQuery q(c.database());
            // Counting and closing are one statement, so a count is never stored without its
            // closing. For an ordinary document the bound 0 leaves printopen as it was. The first
            // client-firm print takes it from count 0 and open to count 1 and closed.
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
        const int contract = positiveIntId(r, QStringLiteral("contractid"));
        // This request names the document "modid", where the other requests here say "mid".
        const int mid = positiveIntId(r, QStringLiteral("modid"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            // The right is checked before the contract, so a user without it learns nothing about
            // whether the contract exists.
            if (!hasRight(c, user, 95))
                return refused(QStringLiteral("您没有重新允许打印的权限！"));
            if (!econtracts::ownsTemplate(c, user, contract, mid, nullptr))
                return refused(QStringLiteral("合同不存在或已删除"));
            QSqlQuery q(c.database());
            // Only the closing is undone. The count stays, so a document printed once, reopened
            // and printed again shows 2.
            if (!econtracts::ensurePrintRow(c, contract, mid)
                || !runQuery(q, QStringLiteral("update econtractprint set printopen = 1 where contractid = ? and mid = ?"),
                             {contract, mid}))
                return failed(QStringLiteral("保存失败"));
            return done();
        });
    });

    // A client-firm document for sealing: the sealed copy's address comes back.
    server.setHandler(QStringLiteral("itcontract/getnewprint2"), [p](const Request &r) {
        const int contract = positiveIntId(r, QStringLiteral("contractid"));
        const int mid = positiveIntId(r, QStringLiteral("mid"));
        // Looked for before the database is opened but judged only after the contract, so a wrong
        // contract is answered as such even when the file is missing too.
        const FormPart *file = econtracts::pdfPart(r);
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            bool clientFirm = false;
            // ownsTemplate runs first and sets clientFirm; the second test relies on that order. A
            // foreign contract and an ordinary document get the same answer.
            if (!econtracts::ownsTemplate(c, user, contract, mid, &clientFirm) || !clientFirm)
                return refused(QStringLiteral("该合同不支持签章"));
            if (!file)
                return refused(QStringLiteral("请上传PDF文件"));
            // Printed once, it is sealed again only after printing was opened again.
            QSqlQuery open(c.database());
            // min always yields one row, and it is null when the document has no print row yet;
            // coalesce then counts it as open. So a missing result row here means a failed query
            // and not an unprinted document.
            if (!runQuery(open, QStringLiteral("select coalesce(min(printopen), 1) from econtractprint "
                                               "where contractid = ? and mid = ?"),
                          {contract, mid})
                || !open.next())
                return failed(QStringLiteral("签章失败"));
            if (open.value(0).toInt() == 0)
                return refused(QStringLiteral("该合同已打印，请先重新允许打印"));
            // The time in milliseconds keeps the names of repeated sealings apart in the log.
            // Sealing does not close the document, so it may be repeated until
            // itcontract/updateprint has counted a print.
            const QString name = QStringLiteral("sealed_%1_%2_%3.pdf").arg(contract).arg(mid).arg(QDateTime::currentMSecsSinceEpoch());
            // The uploaded bytes are kept as they came and returned as the sealed copy; nothing is
            // drawn into the PDF here.
            const QString kept = econtracts::keepUpload(c, contract, mid, QStringLiteral("signpdf"), name, file->data);
            if (kept.isEmpty())
                return failed(QStringLiteral("签章失败"));
            // The client's upload reads the address from the message.
            const QString address = econtracts::storedFileAddress(r, kept);
            return done(address, address);
        });
    });

    // The PDFs of a saved contract, kept in a log.
    server.setHandler(QStringLiteral("itcontract/updatepdf"), [p](const Request &r) {
        const int contract = positiveIntId(r, QStringLiteral("contractid"));
        const int mid = positiveIntId(r, QStringLiteral("mid"));
        const FormPart *file = econtracts::pdfPart(r);
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            // Any document in the contract's box is accepted, client-firm or not, and whether
            // printing is open plays no part.
            if (!econtracts::ownsTemplate(c, user, contract, mid, nullptr))
                return refused(QStringLiteral("合同不存在或已删除"));
            if (!file)
                return refused(QStringLiteral("请上传PDF文件"));
            // The name is the same for each upload of a document, so in the log its uploads are
            // told apart by id and time. The client gets no address back; printBoxOf hands it out
            // later as pdfpath.
            const QString name = QStringLiteral("contract_%1_%2.pdf").arg(contract).arg(mid);
            if (econtracts::keepUpload(c, contract, mid, QStringLiteral("pdf"), name, file->data).isEmpty())
                return failed(QStringLiteral("上传失败"));
            return done();
        });
    });
}

} // namespace standin
