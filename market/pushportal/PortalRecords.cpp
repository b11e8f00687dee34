/*
 * Converts between the portal's JSON, the records the widgets show and the fields a form submits.
 * The two fromJson() readers are lenient: a reply that is no object gives a default record, and
 * list entries that are no objects are skipped. For sending, codeOf() turns words into codes,
 * firstProblem() names the first input to correct, and requestFields() builds the fields.
 * requestFields() does not report what it leaves out, so firstProblem() has to be asked first if
 * the user is to hear of a bad value. Apart from constant tables the functions share no state.
 */
#include "PortalRecords.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"

#include "widgets/forms/NumberTexts.h"
#include "widgets/kit/VendorSite.h"
#include "core/FieldRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>

namespace {

// One field's vocabulary: the field's key, and the words it accepts, each with the code that is
// sent for it.
struct Words
{
    const char *key;
    QList<QPair<const char *, int>> words;
};

// The codes are written out because they cannot be derived from position: "fangwuleixing" has no
// 3. They also hold only within their own key: "号楼" is 5 for the building but 4 for the unit, and
// "否" is 0 for "dianti" but 2 for "weiyizhufang". requestFields() depends on which keys use 0. The
// list is built on the first call and then reused.
const QList<Words> &vocabularies()
{
    static const QList<Words> list{
        {"loudongdanwei", {{"栋", 1}, {"弄", 2}, {"座", 3}, {"号", 4}, {"号楼", 5}, {"胡同", 6}}},
        {"danyuandanwei", {{"栋", 1}, {"幢", 2}, {"号", 3}, {"号楼", 4}, {"单元", 5}}},
        {"fangwuleixing", {{"普通住宅", 1}, {"别墅", 2}, {"公寓", 4}, {"平房", 5}, {"其他", 6}, {"新里洋房", 7},
                           {"老公房", 8}, {"四合院", 9}, {"排屋", 10}}},
        {"zhuangxiuqingkuang", {{"毛坯", 1}, {"简单装修", 2}, {"精装修", 4}, {"高端装修", 6}}},
        {"chaoxiang", {{"东", 1}, {"南", 2}, {"西", 3}, {"北", 4}, {"东南", 5}, {"东北", 6}, {"西南", 7}, {"西北", 8},
                       {"南北", 9}, {"东西", 10}}},
        {"dianti", {{"是", 1}, {"否", 0}}},
        {"depreciateMark", {{"是", 1}, {"否", 0}}},
        {"parkingSpace", {{"有", 1}, {"无", 0}}},
        {"isyishoufang", {{"是", 1}, {"否", 2}}},
        {"weiyizhufang", {{"是", 1}, {"否", 2}}},
        {"jianzhuxingshi", {{"板楼", 1}, {"塔楼", 2}, {"板塔结合", 3}}},
        {"heating", {{"集体供暖", 1}, {"自供暖", 2}, {"不供暖", 3}}},
        {"chanquannianxian", {{"70年", 1}, {"50年", 2}, {"40年", 3}}},
        {"chanquanleixing", {{"商品房", 1}, {"商住两用", 2}, {"经济适用房", 3}, {"使用权", 4}, {"公房", 5}, {"其他", 6}}},
        {"fangbennianxian", {{"满五", 1}, {"满二", 2}, {"不满二年", 3}}},
        {"showingTime", {{"任意时间", 1}, {"白天", 2}, {"晚上", 3}, {"周末", 4}, {"其他", 5}}},
    };
    return list;
}

} // namespace

AnXuan58List_Model::PageData AnXuan58List_Model::fromJson(const QJsonValue &data)
{
    PageData page;
    if (!data.isObject())
        return page;
    const QJsonObject o = jsonfields::record(data);
    // The total is taken from the reply and not from the rows read, since the list holds just one
    // page and may skip entries.
    page.total = replyshape::totalOf(o);
    for (const QJsonValue &v : jsonfields::list(o.value(QStringLiteral("data")))) {
        if (!v.isObject())
            continue;
        const QJsonObject r = jsonfields::record(v);
        ListData row;
        row.id = RecordId::of(r.value(QStringLiteral("id")));
        row.bianhao = jsonfields::text(r.value(QStringLiteral("bianhao")));
        row.thumbnail = jsonfields::text(r.value(QStringLiteral("thumbnail")));
        row.title = jsonfields::text(r.value(QStringLiteral("title")));
        row.xiaoqu = jsonfields::text(r.value(QStringLiteral("xiaoqu")));
        row.mianji = jsonfields::text(r.value(QStringLiteral("mianji")));
        row.huxing = jsonfields::text(r.value(QStringLiteral("huxing")));
        row.louceng = jsonfields::text(r.value(QStringLiteral("louceng")));
        row.jiage = jsonfields::text(r.value(QStringLiteral("jiage")));
        page.list << row;
    }
    return page;
}

AnXuan58HouseDetail_Model::DetailData AnXuan58HouseDetail_Model::fromJson(const QJsonValue &value)
{
    DetailData d;
    if (!value.isObject())
        return d;
    const QJsonObject o = jsonfields::record(value);
    d.id = RecordId::of(o.value(QStringLiteral("id")));
    d.dmhouseid = RecordId::of(o.value(QStringLiteral("dmhouseid")));
    d.infoId = jsonfields::text(o.value(QStringLiteral("infoId")));
    d.housestate = jsonfields::text(o.value(QStringLiteral("housestate")));
    d.bianhao = jsonfields::text(o.value(QStringLiteral("bianhao")));
    d.beianbianhao = jsonfields::text(o.value(QStringLiteral("beianbianhao")));
    d.xiaoqu = jsonfields::text(o.value(QStringLiteral("xiaoqu")));
    d.quyu = jsonfields::text(o.value(QStringLiteral("quyu")));
    // The reply's "xiaoquId" is kept as xiaoquCode; firstProblem() and requestFields() use the
    // same pair of names for the form's value.
    d.xiaoquCode = jsonfields::whole64(o.value(QStringLiteral("xiaoquId")));
    d.title = jsonfields::text(o.value(QStringLiteral("title")));
    d.dizhi = jsonfields::text(o.value(QStringLiteral("dizhi")));
    d.shi = jsonfields::whole64(o.value(QStringLiteral("shi")));
    d.ting = jsonfields::whole64(o.value(QStringLiteral("ting")));
    d.wei = jsonfields::whole64(o.value(QStringLiteral("wei")));
    d.zonglouceng = jsonfields::whole64(o.value(QStringLiteral("zonglouceng")));
    d.suozailouceng = jsonfields::whole64(o.value(QStringLiteral("suozailouceng")));
    d.mianji = jsonfields::decimal(o.value(QStringLiteral("mianji")));
    d.taoneimianji = jsonfields::decimal(o.value(QStringLiteral("taoneimianji")));
    d.chaoxiang = jsonfields::text(o.value(QStringLiteral("chaoxiang")));
    d.jianzhuniandai = jsonfields::whole64(o.value(QStringLiteral("jianzhuniandai")));
    d.isyishoufang = jsonfields::text(o.value(QStringLiteral("isyishoufang")));
    d.zhuangxiuqingkuang = jsonfields::text(o.value(QStringLiteral("zhuangxiuqingkuang")));
    d.fangwuleixing = jsonfields::text(o.value(QStringLiteral("fangwuleixing")));
    d.jianzhuxingshi = jsonfields::text(o.value(QStringLiteral("jianzhuxingshi")));
    d.loudong = jsonfields::text(o.value(QStringLiteral("loudong")));
    d.danyuan = jsonfields::text(o.value(QStringLiteral("danyuan")));
    d.menpaihao = jsonfields::text(o.value(QStringLiteral("menpaihao")));
    d.loudongdanwei = jsonfields::text(o.value(QStringLiteral("loudongdanwei")));
    d.danyuandanwei = jsonfields::text(o.value(QStringLiteral("danyuandanwei")));
    d.dianti = jsonfields::text(o.value(QStringLiteral("dianti")));
    d.heating = jsonfields::text(o.value(QStringLiteral("heating")));
    d.fushuxinxi = jsonfields::text(o.value(QStringLiteral("fushuxinxi")));
    d.chanquannianxian = jsonfields::text(o.value(QStringLiteral("chanquannianxian")));
    d.chanquanleixing = jsonfields::text(o.value(QStringLiteral("chanquanleixing")));
    d.weiyizhufang = jsonfields::text(o.value(QStringLiteral("weiyizhufang")));
    d.fangbennianxian = jsonfields::text(o.value(QStringLiteral("fangbennianxian")));
    // Two price fields are read: jiage as a whole number and price as a decimal. detailLines()
    // shows price, with the unit 万.
    d.jiage = jsonfields::whole64(o.value(QLatin1String("jiage")));
    d.price = jsonfields::decimal(o.value(QStringLiteral("price")));
    d.shoufu = jsonfields::whole64(o.value(QLatin1String("shoufu")));
    d.yongjin = jsonfields::decimal(o.value(QStringLiteral("yongjin")));
    d.fangyuanxiangqing = jsonfields::text(o.value(QStringLiteral("fangyuanxiangqing")));
    d.yezhuxintai = jsonfields::text(o.value(QStringLiteral("yezhuxintai")));
    d.fuwujieshao = jsonfields::text(o.value(QStringLiteral("fuwujieshao")));
    d.fuwuleixing = jsonfields::text(o.value(QStringLiteral("fuwuleixing")));
    // The tags are a JSON text; a server that sends the array itself means
    // the same tags, which a modify must not drop.
    const QJsonValue tags = o.value(QStringLiteral("fangyuantag"));
    // An array is written back as compact JSON text, so fangyuantag holds text in either case and
    // tagWords() can read both forms.
    d.fangyuantag = tags.isArray() ? QString::fromUtf8(QJsonDocument(jsonfields::list(tags)).toJson(QJsonDocument::Compact))
                                   : jsonfields::text(o.value(QStringLiteral("fangyuantag")));
    for (const QJsonValue &v : jsonfields::list(o.value(QStringLiteral("pic")))) {
        if (!v.isObject())
            continue;
        const QJsonObject p = jsonfields::record(v);
        // The values are given by position, so they must follow the member order of PhotosItem.
        // The claim entries further down are filled the same way.
        d.pic << PhotosItem{jsonfields::number(p.value(QStringLiteral("category"))), jsonfields::text(p.value(QStringLiteral("url"))), jsonfields::number(p.value(QStringLiteral("iscover")))};
    }
    d.balcony = jsonfields::whole64(o.value(QStringLiteral("balcony")));
    d.kitchen = jsonfields::whole64(o.value(QStringLiteral("kitchen")));
    d.households = jsonfields::whole64(o.value(QStringLiteral("households")));
    d.certificateRegisterTime = jsonfields::text(o.value(QStringLiteral("certificateRegisterTime")));
    d.certificateNo = jsonfields::text(o.value(QStringLiteral("certificateNo")));
    d.parkingSpace = jsonfields::text(o.value(QStringLiteral("parkingSpace")));
    d.showingTime = jsonfields::text(o.value(QStringLiteral("showingTime")));
    d.onSaleTime = jsonfields::text(o.value(QStringLiteral("onSaleTime")));
    d.depreciateMark = jsonfields::text(o.value(QStringLiteral("depreciateMark")));
    d.roomNumberInfo = jsonfields::text(o.value(QStringLiteral("roomNumberInfo")));
    d.time = jsonfields::text(o.value(QStringLiteral("time")));
    d.lasttime = jsonfields::text(o.value(QStringLiteral("lasttime")));
    d.chengjiao = jsonfields::flag(o.value(QStringLiteral("chengjiao")));
    d.renling = jsonfields::flag(o.value(QStringLiteral("renling")));
    for (const QJsonValue &v : jsonfields::list(o.value(QStringLiteral("renlingdata")))) {
        if (!v.isObject())
            continue;
        const QJsonObject r = jsonfields::record(v);
        d.renlingdata << RenLingDataItem{jsonfields::text(r.value(QStringLiteral("phone"))), jsonfields::text(r.value(QStringLiteral("name"))), jsonfields::text(r.value(QStringLiteral("company"))), jsonfields::text(r.value(QStringLiteral("time")))};
    }
    for (const QJsonValue &v : jsonfields::list(o.value(QStringLiteral("renlingview")))) {
        if (!v.isObject())
            continue;
        const QJsonObject r = jsonfields::record(v);
        d.renlingview << RenLingViewItem{jsonfields::text(r.value(QStringLiteral("name"))), jsonfields::text(r.value(QStringLiteral("url")))};
    }
    return d;
}

namespace pushportal {

QString shortNumber(double value)
{
    return numbertexts::decimalText(value);
}

// Builds the text lines of the detail view. The first eight lines are present for every listing;
// each later one appears only if its value is given, so a line's index past the eighth has no
// fixed meaning.
QStringList detailLines(const AnXuan58HouseDetail_Model::DetailData &d)
{
    QStringList lines;
    // The inner area is an optional tail of the area line: with taoneimianji at 0 or below, an
    // empty text takes its place.
    lines << QStringLiteral("户型：%1室%2厅%3卫").arg(d.shi).arg(d.ting).arg(d.wei)
          << QStringLiteral("类型：%1").arg(d.fangwuleixing) << QStringLiteral("装修：%1").arg(d.zhuangxiuqingkuang)
          << QStringLiteral("朝向：%1").arg(d.chaoxiang)
          << QStringLiteral("楼层：%1/%2层").arg(d.suozailouceng).arg(d.zonglouceng)
          << QStringLiteral("面积：%1m²%2")
                 .arg(shortNumber(d.mianji),
                      d.taoneimianji > 0 ? QStringLiteral(" 套内:%1m²").arg(shortNumber(d.taoneimianji)) : QString())
          << QStringLiteral("建筑年代：%1年").arg(d.jianzhuniandai) << QStringLiteral("总价：%1万").arg(shortNumber(d.price));
    // Adds a labelled line unless the text is empty, which keeps bare labels out of the view.
    auto add = [&lines](const char *label, const QString &text) {
        if (!text.isEmpty())
            lines << QString::fromUtf8(label) + text;
    };
    add("电梯：", d.dianti);
    // Zero is a real answer and is shown as "阳台：0个"; a negative count means none was given. The
    // kitchens below follow the same rule.
    if (d.balcony >= 0)
        lines << QStringLiteral("阳台：%1个").arg(d.balcony);
    if (d.kitchen >= 0)
        lines << QStringLiteral("厨房：%1个").arg(d.kitchen);
    add("房产登记时间：", d.certificateRegisterTime);
    add("房产证编号：", d.certificateNo);
    add("是否笋盘：", d.depreciateMark);
    add("建筑形式：", d.jianzhuxingshi);
    add("供暖情况：", d.heating);
    add("产权年限：", d.chanquannianxian);
    add("产权类型：", d.chanquanleixing);
    add("有无车位：", d.parkingSpace);
    add("房屋年限：", d.fangbennianxian);
    add("唯一住房：", d.weiyizhufang);
    add("是否为新房：", d.isyishoufang);
    // Yuan to ten thousand yuan with two decimals, from the whole yuan.
    if (d.shoufu > 0) {
        // One hundredth of ten thousand yuan is 100 yuan, and adding 50 rounds to the nearest.
        // 256789 gives 2568 and so "25.68万". The remainder is padded to two digits: 300500 gives
        // 3005 and so "30.05万", not "30.5万".
        const qint64 hundredths = (d.shoufu + 50) / 100;
        lines << QStringLiteral("首付：%1.%2万").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    }
    // A commission of 0 is shown, while -1 stands for none given. The closing percent sign has no
    // digit after it, so arg() leaves it in the text.
    if (d.yongjin > -1)
        lines << QStringLiteral("佣金比例：%1%").arg(shortNumber(d.yongjin));
    add("服务类型：", d.fuwuleixing);
    add("看房时间：", d.showingTime);
    add("附属信息：", d.fushuxinxi);
    return lines;
}

// Reads the tag list from its JSON text and returns the "text" of each tag in the order given.
// Tags without a text are dropped.
QStringList tagWords(const QString &fangyuantag)
{
    QStringList words;
    for (const QJsonValue &v : jsonfields::list(QJsonValue(fangyuantag))) {
        const QString text = jsonfields::text(jsonfields::record(v).value(QStringLiteral("text")));
        if (!text.isEmpty())
            words << text;
    }
    return words;
}

// Converts an amount in ten thousand yuan to whole yuan using integers only, so no binary rounding
// can move the result by a yuan.
qint64 yuanOfWan(const QString &text, bool *ok)
{
    // Digits are required on both sides of the point: "85." and ".5" are refused, as is a fifth
    // decimal, which would be less than one yuan. Twelve digits before the point keep the product
    // far inside the range of qint64.
    static const QRegularExpression number(QStringLiteral("^(-?)([0-9]{1,12})(?:\\.([0-9]{1,4}))?$"));
    const QRegularExpressionMatch m = number.match(text.trimmed());
    if (ok)
        *ok = m.hasMatch();
    // The 0 returned here looks the same as a typed "0"; only ok tells them apart.
    if (!m.hasMatch())
        return 0;
    const qint64 whole = m.captured(2).toLongLong();
    // Padding on the right gives the decimals their place value. For "1.05" the text "05" becomes
    // "0500", so the result is 10000 + 500 = 10500.
    const qint64 fraction = m.captured(3).leftJustified(4, QLatin1Char('0')).toLongLong();
    const qint64 yuan = whole * 10000 + fraction;
    // The sign is captured on its own and applied last. For "-0.5" the whole part is 0 and could
    // not carry it; this way the result is -5000.
    return m.captured(1).isEmpty() ? yuan : -yuan;
}

bool isWebLink(const QString &url)
{
    // Strict mode makes a malformed address invalid instead of having QUrl repair it.
    return isWebAddress(QUrl(url, QUrl::StrictMode));
}

// Looks a word up in the vocabulary of its key by exact match. An unknown key or word gives -1.
// Callers must compare with -1 and not test for zero, because 0 is the code of "否" or "无" in some
// vocabularies.
int codeOf(const QString &key, const QString &text)
{
    for (const Words &v : vocabularies()) {
        if (key != QLatin1String(v.key))
            continue;
        for (const auto &w : v.words) {
            if (text == QString::fromUtf8(w.first))
                return w.second;
        }
        return -1;
    }
    return -1;
}

// The order is part of the data: attachedCodes() sends position plus one, so inserting or moving a
// title changes the codes of those after it.
const QStringList &attachedTitles()
{
    static const QStringList titles{"自带权属车位", "带阁楼", "带花园", "天井", "露台", "地下室", "飘窗"};
    return titles;
}

// Joins the codes in the order of the titles passed in: "带花园" and "飘窗" give "3|7". Titles not in
// the list are skipped, and a repeated title is repeated in the result.
QString attachedCodes(const QStringList &titles)
{
    QStringList codes;
    for (const QString &t : titles) {
        const int i = attachedTitles().indexOf(t);
        if (i >= 0)
            codes << QString::number(i + 1);
    }
    return codes.join(QLatin1Char('|'));
}

// Checks the form from top to bottom and returns the key and message of the first problem, or an
// empty FieldProblem when there is none. The order matters in places, since some checks rely on
// earlier ones having passed.
FieldProblem firstProblem(const InputContent &in, const PhotoCounts &photos, int tagCount, int currentYear)
{
    auto between = [](int n, int low, int high) { return n >= low && n <= high; };
    // The three long texts are optional: an empty one passes, and only a filled one is measured.
    auto textLength = [between](const QString &t) { return t.isEmpty() || between(fieldrules::characterCount(t), 20, 300); };
    if (in.xiaoquCode < 1)
        return {QStringLiteral("xiaoquId"), QStringLiteral("请选择58小区！")};
    if (!between(fieldrules::characterCount(in.loudong), 1, 30))
        return {QStringLiteral("loudong"), QStringLiteral("请填写楼栋号，长度不能超过30个字符")};
    if (!between(fieldrules::characterCount(in.danyuan), 1, 30))
        return {QStringLiteral("danyuan"), QStringLiteral("请填写单元号，长度不能超过30个字符")};
    if (!between(fieldrules::characterCount(in.menpaihao), 1, 30))
        return {QStringLiteral("menpaihao"), QStringLiteral("请填写门牌号，长度不能超过30个字符")};
    if (!between(in.shi, 1, 15))
        return {QStringLiteral("shi"), QStringLiteral("几室的个数需要大于0，小于等于15之内！")};
    if (!between(in.ting, 0, 15))
        return {QStringLiteral("ting"), QStringLiteral("几厅的个数需要大于等于0，小于等于15之内！")};
    if (!between(in.wei, 0, 15))
        return {QStringLiteral("wei"), QStringLiteral("几卫的个数需要大于等于0，小于等于15之内！")};
    // A code of -1 is accepted if keptWords holds a word for the field, because requestFields()
    // then sends that word itself. The next two choices work the same way.
    if (in.fangwuleixing == -1 && !in.keptWords.contains(QStringLiteral("fangwuleixing")))
        return {QStringLiteral("fangwuleixing"), QStringLiteral("请选择房屋类型")};
    if (in.zhuangxiuqingkuang == -1 && !in.keptWords.contains(QStringLiteral("zhuangxiuqingkuang")))
        return {QStringLiteral("zhuangxiuqingkuang"), QStringLiteral("请选择房屋装修情况")};
    if (in.chaoxiang == -1 && !in.keptWords.contains(QStringLiteral("chaoxiang")))
        return {QStringLiteral("chaoxiang"), QStringLiteral("请选择房屋朝向信息")};
    if (!between(in.zonglouceng, 1, 99))
        return {QStringLiteral("zonglouceng"), QStringLiteral("总楼层在1-99之内！")};
    // The upper limit of 99 needs no test here: the total was just limited to 99, and the next
    // check keeps this floor at or below the total.
    if (in.suozailouceng < -9 || in.suozailouceng == 0)
        return {QStringLiteral("suozailouceng"), QStringLiteral("所在楼层在-9-99之内且不等于0！")};
    if (in.suozailouceng > in.zonglouceng)
        return {QStringLiteral("suozailouceng"), QStringLiteral("所在楼层不能大于总楼层！")};
    if (in.mianji < 10 || in.mianji > 5000)
        return {QStringLiteral("mianji"), QStringLiteral("面积填写范围在10~5000以内")};
    // -1 with the negative flag unset means the inner area was left empty, and both checks are
    // skipped. With the flag set, the same -1 counts as an entered value and fails the range.
    const bool inner = !(in.taoneimianji == -1.0 && !in.negativeTaoneimianji);
    if (inner && (in.taoneimianji < 10 || in.taoneimianji > 5000))
        return {QStringLiteral("taoneimianji"), QStringLiteral("套内面积填写范围在10~5000以内")};
    if (inner && in.taoneimianji > in.mianji)
        return {QStringLiteral("taoneimianji"), QStringLiteral("套内面积不能大于建筑面积大小")};
    // Buildings up to three years ahead are allowed: with currentYear 2020 the last accepted year
    // is 2023.
    if (!between(in.jianzhuniandai, 1900, currentYear + 3))
        return {QStringLiteral("jianzhuniandai"), QStringLiteral("房源建筑年代填写区间应保持在1900-%1").arg(currentYear + 3)};
    // This has to stay before the down payment checks, which divide by jiage.
    if (in.jiage <= 0)
        return {QStringLiteral("jiage"), QStringLiteral("请填写房屋价格")};
    const QString downPayment = fieldrules::partAboveWholeProblem(QStringLiteral("首付"), in.shoufu,
                                                                  QStringLiteral("售价"), in.jiage);
    if (!downPayment.isEmpty())
        return {QStringLiteral("shoufu"), downPayment};
    // A down payment of 0 counts as not given and passes. For a price of 1000000, 290000 gives
    // 0.29 and is refused, while 300000 gives exactly the limit and passes.
    if (in.negativeShoufu || (in.shoufu > 0 && double(in.shoufu) / double(in.jiage) < 0.3))
        return {QStringLiteral("shoufu"), QStringLiteral("首付比例不得小于总价的30%")};
    // As with the inner area, -1 without its flag means no commission was entered. A commission of
    // 0 is accepted only when isyishoufang is 1, the code of "是".
    const bool commission = !(in.yongjin == -1.0 && !in.negativeYongjin);
    if (commission && !(in.yongjin >= 0.5 && in.yongjin <= 3.0) && !(in.yongjin == 0 && in.isyishoufang == 1))
        return {QStringLiteral("yongjin"), QStringLiteral("房屋佣金应保持在0.5-3.0之间")};
    // A blank title is caught before its length is counted, so it gets the request to fill it in
    // and not the one about ten characters.
    if (fieldrules::isBlank(in.title))
        return {QStringLiteral("title"), QStringLiteral("请填写房源标题！")};
    if (fieldrules::characterCount(in.title) < 10)
        return {QStringLiteral("title"), QStringLiteral("房源标题不能少于10个字符！")};
    if (fieldrules::characterCount(in.title) > 30)
        return {QStringLiteral("title"), QStringLiteral("房源标题不能大于30个字符！")};
    if (!textLength(in.fangyuanxiangqing))
        return {QStringLiteral("fangyuanxiangqing"), QStringLiteral("房源详情应该保持在20-300字以内")};
    if (!textLength(in.yezhuxintai))
        return {QStringLiteral("yezhuxintai"), QStringLiteral("业主心态应该保持在20-300字以内")};
    if (!textLength(in.fuwujieshao))
        return {QStringLiteral("fuwujieshao"), QStringLiteral("服务介绍应该保持在20-300字以内")};
    // No interior photo at all is allowed here, so a listing with just a floor plan passes; one or
    // two are refused. The check for no photos of any kind follows after the limits.
    if (photos.interior == 1 || photos.interior == 2)
        return {QStringLiteral("shinei"), QStringLiteral("室内图至少上传3张")};
    if (photos.interior > 15)
        return {QStringLiteral("shinei"), QStringLiteral("室内图最多上传15张")};
    if (photos.floorPlan > 3)
        return {QStringLiteral("huxing"), QStringLiteral("户型图最多上传3张")};
    if (photos.outdoor > 10)
        return {QStringLiteral("shiwai"), QStringLiteral("室外图最多上传10张")};
    if (photos.interior + photos.floorPlan + photos.outdoor == 0)
        return {QStringLiteral("shinei"), QStringLiteral("请选择房源图片")};
    if (tagCount > 6)
        return {QStringLiteral("fangyuantag"), QStringLiteral("房源标签最多添加6个")};
    // A negative count of balconies or kitchens would silently not be sent.
    if (in.negativeBalcony)
        return {QStringLiteral("balcony"), QStringLiteral("阳台个数不能小于0")};
    if (in.negativeKitchen)
        return {QStringLiteral("kitchen"), QStringLiteral("厨房个数不能小于0")};
    return {};
}

// Builds the fields to send, leaving out a value that is unset or outside its range. The map holds
// one value per key, so a later insert under the same key replaces the earlier one.
QMap<QString, QString> requestFields(const InputContent &in, int currentYear)
{
    QMap<QString, QString> f;
    auto between = [](qint64 n, qint64 low, qint64 high) { return n >= low && n <= high; };
    // Areas and the commission are sent with two fixed decimals: 89.5 becomes "89.50".
    auto twoDecimals = [](double v) { return QString::number(v, 'f', 2); };
    if (!in.xiaoqu.isEmpty())
        f.insert(QStringLiteral("xiaoqu"), in.xiaoqu);
    if (!in.quyu.isEmpty())
        f.insert(QStringLiteral("quyu"), in.quyu);
    if (in.xiaoquCode > 0)
        f.insert(QStringLiteral("xiaoquId"), QString::number(in.xiaoquCode));
    if (between(in.title.size(), 10, 30))
        f.insert(QStringLiteral("title"), in.title);
    if (between(in.dizhi.size(), 2, 150))
        f.insert(QStringLiteral("dizhi"), in.dizhi);
    if (between(in.shi, 1, 15))
        f.insert(QStringLiteral("shi"), QString::number(in.shi));
    if (between(in.ting, 0, 15))
        f.insert(QStringLiteral("ting"), QString::number(in.ting));
    if (between(in.wei, 0, 15))
        f.insert(QStringLiteral("wei"), QString::number(in.wei));
    if (between(in.zonglouceng, 1, 99))
        f.insert(QStringLiteral("zonglouceng"), QString::number(in.zonglouceng));
    if (between(in.suozailouceng, -9, 99) && in.suozailouceng != 0)
        f.insert(QStringLiteral("suozailouceng"), QString::number(in.suozailouceng));
    if (in.mianji >= 10 && in.mianji <= 5000)
        f.insert(QStringLiteral("mianji"), twoDecimals(in.mianji));
    // An inner area left empty is -1, which falls outside this range and is therefore not sent.
    if (in.taoneimianji >= 10 && in.taoneimianji <= 5000)
        f.insert(QStringLiteral("taoneimianji"), twoDecimals(in.taoneimianji));
    if (between(in.jianzhuniandai, 1900, currentYear + 3))
        f.insert(QStringLiteral("jianzhuniandai"), QString::number(in.jianzhuniandai));
    // None of these fields uses 0 as a code, so a value of 0 or -1 means there is nothing to send.
    const QList<QPair<const char *, int>> positiveCodes{
        {"chaoxiang", in.chaoxiang},           {"zhuangxiuqingkuang", in.zhuangxiuqingkuang},
        {"fangwuleixing", in.fangwuleixing},   {"jianzhuxingshi", in.jianzhuxingshi},
        {"isyishoufang", in.isyishoufang},     {"loudongdanwei", in.loudongdanwei},
        {"danyuandanwei", in.danyuandanwei},   {"heating", in.heating},
        {"chanquannianxian", in.chanquannianxian}, {"chanquanleixing", in.chanquanleixing},
        {"weiyizhufang", in.weiyizhufang},     {"fangbennianxian", in.fangbennianxian},
    };
    for (const auto &c : positiveCodes) {
        if (c.second > 0)
            f.insert(QLatin1String(c.first), QString::number(c.second));
    }
    // For these five, 0 is an answer, "否", "无" or a count of none, and must be sent. Only negative
    // values are left out, so they cannot join the list above.
    for (const auto &c : QList<QPair<const char *, int>>{{"dianti", in.dianti},
                                                          {"parkingSpace", in.parkingSpace},
                                                          {"depreciateMark", in.depreciateMark},
                                                          {"balcony", in.balcony},
                                                          {"kitchen", in.kitchen}}) {
        if (c.second >= 0)
            f.insert(QLatin1String(c.first), QString::number(c.second));
    }
    if (in.showingTime > 0)
        f.insert(QStringLiteral("showingTime"), QString::number(in.showingTime));
    // The kept words are inserted after the codes, so where a field has both, the word replaces
    // the code. An empty word leaves the code in place.
    for (auto w = in.keptWords.cbegin(); w != in.keptWords.cend(); ++w) {
        if (!w.value().isEmpty())
            f.insert(w.key(), w.value());
    }
    // These go out as they are. The tags and the pictures are already single texts by this point.
    const QList<QPair<const char *, QString>> texts{
        {"loudong", in.loudong},       {"danyuan", in.danyuan},       {"menpaihao", in.menpaihao},
        {"fushuxinxi", in.fushuxinxi}, {"fuwuleixing", in.fuwuleixing}, {"fangyuantag", in.fangyuantag},
        {"pic", in.pic},               {"certificateNo", in.certificateNo},
    };
    for (const auto &t : texts) {
        if (!t.second.isEmpty())
            f.insert(QLatin1String(t.first), t.second);
    }
    if (in.jiage > 0)
        f.insert(QStringLiteral("jiage"), QString::number(in.jiage));
    if (in.shoufu > 0)
        f.insert(QStringLiteral("shoufu"), QString::number(in.shoufu));
    // A commission of 0 is sent as "0.00"; the -1 of an empty field matches neither condition.
    if (in.yongjin == 0 || (in.yongjin >= 0.5 && in.yongjin <= 3.0))
        f.insert(QStringLiteral("yongjin"), twoDecimals(in.yongjin));
    for (const auto &t : QList<QPair<const char *, QString>>{{"fangyuanxiangqing", in.fangyuanxiangqing},
                                                              {"yezhuxintai", in.yezhuxintai},
                                                              {"fuwujieshao", in.fuwujieshao}}) {
        if (between(t.second.size(), 20, 300))
            f.insert(QLatin1String(t.first), t.second);
    }
    if (in.certificateRegisterTime > 0)
        f.insert(QStringLiteral("certificateRegisterTime"), QString::number(in.certificateRegisterTime));
    if (in.onSaleTime > 0)
        f.insert(QStringLiteral("onSaleTime"), QString::number(in.onSaleTime));
    return f;
}

// Turns the unit numbers "-1" and "0" into an empty text. The trimming serves the comparison only:
// any other unit is returned with its spaces.
QString portalUnit(const QString &unitNo)
{
    const QString unit = unitNo.trimmed();
    return unit == QLatin1String("-1") || unit == QLatin1String("0") ? QString() : unitNo;
}

// Rewords a house type into the portal's term so that codeOf() finds it under "fangwuleixing":
// "住宅" becomes "普通住宅", code 1. Other words pass unchanged, and one the vocabulary lacks ends as -1
// there.
QString portalHouseType(const QString &housetype)
{
    if (housetype == QStringLiteral("住宅"))
        return QStringLiteral("普通住宅");
    if (housetype == QStringLiteral("其它"))
        return QStringLiteral("其他");
    return housetype;
}

// The results are words of "zhuangxiuqingkuang": "精装" becomes "精装修", code 4. "毛坯" is the same on
// both sides and needs no case.
QString portalRenovation(const QString &renovation)
{
    if (renovation == QStringLiteral("简装"))
        return QStringLiteral("简单装修");
    if (renovation == QStringLiteral("精装"))
        return QStringLiteral("精装修");
    if (renovation == QStringLiteral("豪装"))
        return QStringLiteral("高端装修");
    return renovation;
}

// Maps to the words of "fangbennianxian". "满五唯一" keeps only its "满五" part, since that vocabulary
// has no word for a sole home; the portal holds that in the separate field "weiyizhufang".
QString portalPropertyYears(const QString &property)
{
    if (property == QStringLiteral("未满二年"))
        return QStringLiteral("不满二年");
    if (property == QStringLiteral("满二年"))
        return QStringLiteral("满二");
    if (property == QStringLiteral("满五唯一"))
        return QStringLiteral("满五");
    return property;
}

} // namespace pushportal
