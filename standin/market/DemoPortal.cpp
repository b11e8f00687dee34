// The listing portal's verified-listing service ("58安选"): the company's
// sale listings published there, claimed by agents, recorded as dealt,
// changed and deleted by managers; the portal's estates and listing tags;
// and the binding of staff members to portal accounts.
//
// Table anxuanhouse: one row per published listing.
//   id, companyid, staffid (publisher), dmhouseid (the house-book listing),
//   bianhao (the listing number), claimer (staff id, 0 while unclaimed),
//   chengjiao (1 once dealt), time, data (the detail's texts as a JSON object).
// Table anxuanclaim: the claim records (houseid, staffid, time).
// Table anxuandeal: the deal records (houseid, sid, price in yuan, time).
// Table anxuanbind: a staff member's portal account (staffid, phone, job,
//   ruzhishijian).

#include "core/JsonFields.h"
#include "core/FieldRules.h"
#include "core/NumberText.h"
#include "standin/base/DemoCompanyPrivate.h"
#include "standin/base/DemoMembers.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QRegularExpression>

#include <cmath>

namespace standin {

using namespace detail;

namespace portal {
namespace {

// The key handed to writeOnce in preparePortal. That one call wraps both the creation of the
// tables and the writing of the demo rows.
constexpr const char *kPortalMeta = "demoportal";
// The upper limit on the houses demoHouses reads, and so on the demo listings. The photo numbers
// in writeDemo rely on it: i stays at 39 or less, so kind 1 ends at 900 + 390 + 4 = 1294, below
// the 1300 where kind 2 starts. With a 41st listing, i = 40 would give 900 + 400 = 1300 and repeat
// a number.
constexpr int kDemoListings = 40;

// A user map without the field converts to 0 and so counts as no manager. The handlers that need a
// manager ask this first, before they read anything from the request.
bool isManagerUser(const QVariantMap &user)
{
    return user.value(QStringLiteral("ismanager")).toInt() == 1;
}

// Gives the one-line UTF-8 text that goes into the data column; listingOf parses the same text
// back into an object.
QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The current demo time in the form the time columns hold. detailOf passes such texts through
// demotime::serverForm before they go to a client, so the stored form is not the one shown.
QString nowText()
{
    return QString::fromLatin1(demotime::fixed(demotime::nowSeconds()));
}

// The portal's estates: id, name, kind, district, address.
struct Estate
{
    // The number a form sends as xiaoquId. It is also stored in the listing's data, so changing
    // one here cuts the stored listings off from their estate.
    int id;
    const char *name;
    // May be empty, like quyu; xiaoqusearch then leaves the key out of its answer instead of
    // sending an empty text.
    const char *kind;
    const char *quyu;
    const char *address;
};

// The order and the length matter as well as the contents: writeDemo takes estates().at(i % 10),
// so at least ten entries must stand here, and the first ten are the ones demo listings use.
const QVector<Estate> &estates()
{
    // Built on the first call and never changed afterwards, which is why estateById may hand out
    // pointers into it.
    static const QVector<Estate> list{
        {5801, "阳光花园", "住宅", "高新区", "望江西路1700号"},
        {5802, "阳光新城", "住宅", "高新区", "长江西路88号"},
        {5803, "锦江华庭", "住宅", "庐阳区", "阜阳北路199号"},
        {5804, "锦绣江淮", "公寓", "蜀山区", "潜山路12号"},
        {5805, "翠湖山庄", "别墅", "滨湖新区", "徽州大道15号"},
        {5806, "金沙名苑", "住宅", "瑶海区", "长江东路9号"},
        {5807, "望江名门", "住宅", "包河区", "望江东路2号"},
        {5808, "蓝光COCO时代", "公寓", "政务区", "潜山南路55号"},
        {5809, "中海城南一号", "住宅", "包河区", "包河大道999号"},
        {5810, "南湖国际社区", "住宅", "经开区", "繁华大道1号"},
        {5811, "& = + % 小区", "住宅", "测试区", "<b>不是粗体</b>"},
        {5812, "无区域小区", "", "", "无地址"},
    };
    return list;
}

// Returns a pointer into the static list, which the caller must not delete. An id that is not in
// the list, 0 included, gives nullptr, and listingOfForm turns that into a refusal.
const Estate *estateById(int id)
{
    for (const Estate &e : estates()) {
        if (e.id == id)
            return &e;
    }
    return nullptr;
}

// Each tag's value is its position counted from 1, so 满五唯一 is 1 and 业主急售 is 10. Inserting a word
// in the middle would renumber those after it, while stored listings keep the text and value they
// were saved with.
QJsonArray portalTags()
{
    static const char *words[] = {"满五唯一", "近地铁", "南北通透", "精装修", "拎包入住", "学区房",
                                  "税费少", "采光好", "随时看房", "业主急售"};
    QJsonArray tags;
    int value = 1;
    for (const char *w : words)
        tags.append(QJsonObject{{"text", QString::fromUtf8(w)}, {"value", value++}});
    return tags;
}

// The portal's vocabularies: the code a form sends and the text a detail shows.
struct Vocabulary
{
    // Both the name of the form field and the key under which the word is stored in the listing's
    // data.
    const char *key;
    // The codes have gaps, for instance no 3 in fangwuleixing, so a word is found by its code and
    // never by its position.
    QList<QPair<int, const char *>> words;
};

// listingOfForm walks this whole list, so an entry added here is read from the form and stored
// without further code. What gets stored is the word and not the code, so changing a word leaves
// older listings with the old one.
const QVector<Vocabulary> &vocabularies()
{
    static const QVector<Vocabulary> list{
        {"loudongdanwei", {{1, "栋"}, {2, "弄"}, {3, "座"}, {4, "号"}, {5, "号楼"}, {6, "胡同"}}},
        {"danyuandanwei", {{1, "栋"}, {2, "幢"}, {3, "号"}, {4, "号楼"}, {5, "单元"}}},
        {"fangwuleixing", {{1, "普通住宅"}, {2, "别墅"}, {4, "公寓"}, {5, "平房"}, {6, "其他"}, {7, "新里洋房"},
                           {8, "老公房"}, {9, "四合院"}, {10, "排屋"}}},
        {"zhuangxiuqingkuang", {{1, "毛坯"}, {2, "简单装修"}, {4, "精装修"}, {6, "高端装修"}}},
        {"chaoxiang", {{1, "东"}, {2, "南"}, {3, "西"}, {4, "北"}, {5, "东南"}, {6, "东北"}, {7, "西南"}, {8, "西北"},
                       {9, "南北"}, {10, "东西"}}},
        {"dianti", {{1, "是"}, {0, "否"}}},
        {"depreciateMark", {{1, "是"}, {0, "否"}}},
        {"parkingSpace", {{1, "有"}, {0, "无"}}},
        {"isyishoufang", {{1, "是"}, {2, "否"}}},
        {"weiyizhufang", {{1, "是"}, {2, "否"}}},
        {"jianzhuxingshi", {{1, "板楼"}, {2, "塔楼"}, {3, "板塔结合"}}},
        {"heating", {{1, "集体供暖"}, {2, "自供暖"}, {3, "不供暖"}}},
        {"chanquannianxian", {{1, "70年"}, {2, "50年"}, {3, "40年"}}},
        {"chanquanleixing", {{1, "商品房"}, {2, "商住两用"}, {3, "经济适用房"}, {4, "使用权"}, {5, "公房"}, {6, "其他"}}},
        {"fangbennianxian", {{1, "满五"}, {2, "满二"}, {3, "不满二年"}}},
        {"showingTime", {{1, "任意时间"}, {2, "白天"}, {3, "晚上"}, {4, "周末"}, {5, "其他"}}},
    };
    return list;
}

// An unlisted code gives a null text. In listingOfForm such a code therefore stores an empty value
// and does not refuse the form.
QString wordOf(const Vocabulary &v, int code)
{
    for (const auto &w : v.words) {
        if (w.first == code)
            return QString::fromUtf8(w.second);
    }
    return QString();
}

// Turns codes joined by bars into words joined by commas, counting from 1: with attachedWords,
// "1|3" becomes "自带权属车位,带花园". Text that is no number converts to 0 and is dropped, as is a code
// past the end. Order and repeats are kept.
QString joinedWords(const QString &codes, const QStringList &words)
{
    QStringList out;
    for (const QString &part : codes.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const int code = part.toInt();
        if (code >= 1 && code <= words.size())
            out << words.at(code - 1);
    }
    return out.join(QLatin1Char(','));
}

// A word's position plus one is the code joinedWords looks up, so new words belong at the end; one
// inserted earlier would shift the meaning of the codes after it.
const QStringList &attachedWords()
{
    static const QStringList words{"自带权属车位", "带阁楼", "带花园", "天井", "露台", "地下室", "飘窗"};
    return words;
}

// Coded by position in the same way as attachedWords: 1 is 免费保洁 and 2 is 有钥匙.
const QStringList &serviceWords()
{
    static const QStringList words{"免费保洁", "有钥匙"};
    return words;
}

// Takes milliseconds since 1970 and gives the calendar day in the local time zone. 1434556800000
// is 2015-06-18 at UTC+8 but still 2015-06-17 at UTC. Empty, non-numeric, zero and negative input
// gives an empty text, which is stored as no date.
QString dateOfMillis(const QString &millis)
{
    bool ok = false;
    const qint64 ms = millis.toLongLong(&ok);
    if (!ok || ms <= 0)
        return QString();
    return QDateTime::fromMSecsSinceEpoch(ms).date().toString(QStringLiteral("yyyy-MM-dd"));
}

// Counts of photos by kind in a "pic" JSON text; false when it is no array
// of objects with an address and a known kind.
bool photoCounts(const QString &pic, int counts[4], QJsonArray *photos)
{
    // The kind is used directly as the index, so slots 1 to 3 are counted and slot 0 stays at
    // zero.
    counts[0] = counts[1] = counts[2] = counts[3] = 0;
    // No text at all counts as a well-formed list of no photos. The caller then answers that
    // photos must be chosen, not that their format is wrong.
    if (pic.isEmpty())
        return true;
    const QJsonDocument document = QJsonDocument::fromJson(pic.toUtf8());
    if (!document.isArray())
        return false;
    for (const QJsonValue &value : document.array()) {
        const QJsonObject o = value.toObject();
        const int category = jsonfields::number(o.value("category"));
        const QString url = jsonfields::text(o.value("url"));
        // One bad entry refuses the whole list. Entries before it have already been appended to
        // photos by then, so the caller must not use photos after a false result.
        if (category < 1 || category > 3 || url.isEmpty())
            return false;
        ++counts[category];
        // The object is built anew from three keys, so whatever else the client sent with a photo
        // is not stored. iscover is reduced to 0 or 1, which listRow relies on when it compares
        // with exactly 1.
        photos->append(QJsonObject{{"category", category},
                                   {"url", url},
                                   {"iscover", jsonfields::number(o.value("iscover")) != 0 ? 1 : 0}});
    }
    return true;
}

// The form's bounds for the values it may leave out: a value that is sent
// must hold them, as the portal would have it. The refusal, empty when
// every given value holds.
QString givenValueProblem(const Request &r, double mianji)
{
    // A field counts as given when its text is not empty; a missing field and an empty one are
    // treated alike.
    auto given = [&r](const char *key) { return !r.field(QLatin1String(key)).isEmpty(); };
    // Accepts a whole number between low and high, both included, with blanks around it ignored.
    // "3.5" or a word fails the conversion and is refused like a number out of range.
    auto whole = [&r](const char *key, int low, int high) {
        bool ok = false;
        const int n = r.field(QLatin1String(key)).trimmed().toInt(&ok);
        return ok && n >= low && n <= high;
    };
    const struct { const char *key; const char *message; } parts[] = {
        {"loudong", "请填写楼栋号，长度不能超过30个字符"},
        {"danyuan", "请填写单元号，长度不能超过30个字符"},
        {"menpaihao", "请填写门牌号，长度不能超过30个字符"},
    };
    for (const auto &part : parts) {
        // Only the length is tested, so a part left empty passes even though the message asks for
        // it to be filled in.
        if (fieldrules::characterCount(r.field(QLatin1String(part.key))) > 30)
            return QString::fromUtf8(part.message);
    }
    if (given("ting") && !whole("ting", 0, 15))
        return QStringLiteral("几厅的个数需要大于等于0，小于等于15之内！");
    if (given("wei") && !whole("wei", 0, 15))
        return QStringLiteral("几卫的个数需要大于等于0，小于等于15之内！");
    if (given("zonglouceng") && !whole("zonglouceng", 1, 99))
        return QStringLiteral("总楼层在1-99之内！");
    if (given("suozailouceng")) {
        // The range alone would let 0 through, so it is excluded separately: -1 and 1 pass, 0 does
        // not. whole() runs first, so toInt is compared only once the text is known to be a
        // number.
        if (!whole("suozailouceng", -9, 99) || r.field(QStringLiteral("suozailouceng")).toInt() == 0)
            return QStringLiteral("所在楼层在-9-99之内且不等于0！");
        // The two floors are compared only when both were sent. Floor 12 of 10 is refused, while
        // floor 12 without a total passes.
        if (given("zonglouceng")
            && r.field(QStringLiteral("suozailouceng")).toInt() > r.field(QStringLiteral("zonglouceng")).toInt())
            return QStringLiteral("所在楼层不能大于总楼层！");
    }
    if (given("taoneimianji")) {
        double inner = 0;
        if (!numbertext::read(r.field(QStringLiteral("taoneimianji")), &inner) || inner < 10 || inner > 5000)
            return QStringLiteral("套内面积填写范围在10~5000以内");
        // mianji has already been held to 10 to 5000 by listingOfForm. With 89.5 as the whole
        // area, an inner area of 95 is refused and one of exactly 89.5 passes.
        if (inner > mianji)
            return QStringLiteral("套内面积不能大于建筑面积大小");
    }
    // The form takes the years up to three past its own day; the demo's
    // day may lie behind the clock's.
    const int lastYear = qMax(QDate::currentDate().year(),
                              QDateTime::fromSecsSinceEpoch(demotime::nowSeconds()).date().year()) + 3;
    if (given("jianzhuniandai") && !whole("jianzhuniandai", 1900, lastYear))
        return QStringLiteral("房源建筑年代填写区间应保持在1900-%1").arg(lastYear);
    if (given("yongjin")) {
        double rate = 0;
        const bool read = numbertext::read(r.field(QStringLiteral("yongjin")), &rate);
        // Looks at the code as sent, before listingOfForm has turned it into a word. It matters
        // for a rate of 0, which is accepted for code 1 alone; a rate such as 0.3 is refused
        // either way.
        const bool newHouse = r.field(QStringLiteral("isyishoufang")) == QLatin1String("1");
        if (!read || !((rate >= 0.5 && rate <= 3.0) || (rate == 0 && newHouse)))
            return QStringLiteral("房屋佣金应保持在0.5-3.0之间");
    }
    const struct { const char *key; const char *message; } texts[] = {
        {"fangyuanxiangqing", "房源详情应该保持在20-300字以内"},
        {"yezhuxintai", "业主心态应该保持在20-300字以内"},
        {"fuwujieshao", "服务介绍应该保持在20-300字以内"},
    };
    for (const auto &text : texts) {
        const int length = fieldrules::characterCount(r.field(QLatin1String(text.key)));
        // The lower bound applies once something was written: no text passes, 19 characters are
        // refused, and 20 and 300 both pass.
        if (length > 0 && (length < 20 || length > 300))
            return QString::fromUtf8(text.message);
    }
    // With INT_MAX as the upper bound the test comes down to a whole number that fits an int and
    // is not negative; kitchen is tested in the same way.
    if (given("balcony") && !whole("balcony", 0, INT_MAX))
        return QStringLiteral("阳台个数不能小于0");
    if (given("kitchen") && !whole("kitchen", 0, INT_MAX))
        return QStringLiteral("厨房个数不能小于0");
    return QString();
}

// Reads a submitted listing into the detail's texts over base. Returns the
// refusal, empty when the listing may be stored.
QString listingOfForm(const Request &r, QJsonObject *data)
{
    // All work is done on a copy that is written back at the very end, so a refusal leaves the
    // caller's object as it was. Starting from the caller's values also keeps keys the form does
    // not carry, such as households, when a stored listing is modified.
    QJsonObject d = *data;
    const int estateId = positiveIntId(r, QStringLiteral("xiaoquId"));
    const Estate *estate = estateById(estateId);
    // Covers a missing id and an unknown one alike, because estateById finds neither.
    if (!estate)
        return QStringLiteral("请选择58小区！");
    const QString title = r.field(QStringLiteral("title"));
    const int titleLength = fieldrules::characterCount(title);
    if (titleLength < 10 || titleLength > 30)
        return QStringLiteral("房源标题应在10-30个字符之间");
    bool ok = false;
    // The price in whole yuan. A text with decimals fails the conversion and is refused together
    // with empty, zero and negative ones.
    const qint64 jiage = r.field(QStringLiteral("jiage")).toLongLong(&ok);
    if (!ok || jiage <= 0)
        return QStringLiteral("请填写房屋价格");
    const QString shoufuText = r.field(QStringLiteral("shoufu"));
    // An empty down payment means 0 and leaves ok as the price set it, which is why the next test
    // looks at ok only when a text was sent.
    const qint64 shoufu = shoufuText.isEmpty() ? 0 : shoufuText.toLongLong(&ok);
    if (!shoufuText.isEmpty() && (!ok || shoufu < 0))
        return QStringLiteral("首付格式不正确");
    // The form's rules for the down payment, kept here as well.
    const QString downPayment = fieldrules::partAboveWholeProblem(QStringLiteral("首付"), shoufu, QStringLiteral("售价"), jiage);
    if (!downPayment.isEmpty())
        return downPayment;
    // The casts matter, since dividing the integers would give 0 for any part below the whole. For
    // a price of 1000000, 299999 is refused and 300000 passes, because 300000 / 1000000 rounds to
    // the same double as the literal 0.3. A down payment of 0 skips the test.
    if (shoufu > 0 && double(shoufu) / double(jiage) < 0.3)
        return QStringLiteral("首付比例不得小于总价的30%");
    int counts[4];
    QJsonArray photos;
    // The photo text goes through storedAddress before it is parsed, so the addresses counted and
    // stored are the ones that call returned.
    if (!photoCounts(storedAddress(r.field(QStringLiteral("pic")), r), counts, &photos))
        return QStringLiteral("房源图片格式不正确");
    if (counts[1] + counts[2] + counts[3] == 0)
        return QStringLiteral("请选择房源图片");
    // Kind 1 may be missing altogether, but once present it needs 3 to 15 photos. A single photo
    // of kind 2 therefore passes, and two of kind 1 do not, whatever else is there.
    if ((counts[1] > 0 && counts[1] < 3) || counts[1] > 15 || counts[2] > 3 || counts[3] > 10)
        return QStringLiteral("房源图片数量不符合要求");
    const int shi = r.field(QStringLiteral("shi")).toInt();
    // "nan" would pass every comparison below.
    const double mianji = numbertext::valueOr(r.field(QStringLiteral("mianji")));
    // Unlike the values checked by givenValueProblem, these two are required: a missing room count
    // converts to 0 and is refused here.
    if (shi < 1 || shi > 15 || mianji < 10 || mianji > 5000)
        return QStringLiteral("房屋信息不完整");
    // Must follow the check of mianji, since the inner area is measured against it.
    const QString bound = givenValueProblem(r, mianji);
    if (!bound.isEmpty())
        return bound;

    // The id, name and district come from the estate that was found and not from the request, so
    // the three always agree with one another.
    d.insert("xiaoquId", estate->id);
    d.insert("xiaoqu", QString::fromUtf8(estate->name));
    d.insert("quyu", QString::fromUtf8(estate->quyu));
    // An address typed into the form takes the place of the estate's own; left empty, the estate's
    // address is stored.
    d.insert("dizhi", r.field(QStringLiteral("dizhi")).isEmpty() ? QString::fromUtf8(estate->address)
                                                                  : r.field(QStringLiteral("dizhi")));
    d.insert("title", title);
    // Copied just as sent, empty ones included, so a modification that leaves one of these out
    // clears the earlier text.
    for (const char *key : {"loudong", "danyuan", "menpaihao", "certificateNo", "fangyuanxiangqing", "yezhuxintai",
                            "fuwujieshao"})
        d.insert(QLatin1String(key), r.field(QLatin1String(key)));
    // A value left out is stored as 0, so a missing hall count later appears as 0厅 in the list
    // row.
    for (const char *key : {"shi", "ting", "wei", "zonglouceng", "suozailouceng", "jianzhuniandai"})
        d.insert(QLatin1String(key), r.field(QLatin1String(key)).toInt());
    for (const char *key : {"balcony", "kitchen"}) {
        const QString text = r.field(QLatin1String(key));
        // Here 0 is a real answer, so a value left out is marked with -1 instead. yongjin below
        // follows the same convention.
        d.insert(QLatin1String(key), text.isEmpty() ? -1 : text.toInt());
    }
    d.insert("mianji", mianji);
    d.insert("taoneimianji", numbertext::valueOr(r.field(QStringLiteral("taoneimianji"))));
    // A double holds whole yuan exactly up to 2 to the power of 53, far more than a house price
    // needs.
    d.insert("jiage", double(jiage));
    // The same amount in units of 万: 1255000 yuan is stored as 125.5. listRow shows this value and
    // never jiage, so the two have to be written together.
    d.insert("price", double(jiage) / 10000.0);
    d.insert("shoufu", double(shoufu));
    const QString yongjin = r.field(QStringLiteral("yongjin"));
    d.insert("yongjin", yongjin.isEmpty() ? -1.0 : numbertext::valueOr(yongjin));
    for (const Vocabulary &v : vocabularies()) {
        // A client sends the code of a word it lists, and a word it was
        // given and does not list as that word.
        const QString code = r.field(QLatin1String(v.key));
        bool coded = false;
        const int n = code.toInt(&coded);
        // Three cases: an empty field stores an empty text and so clears an old word, a number is
        // looked up, and any other text is stored as it stands. For zhuangxiuqingkuang both "4"
        // and "精装修" store 精装修, while the unlisted "3" stores an empty text.
        d.insert(QLatin1String(v.key), code.isEmpty() ? QString() : coded ? wordOf(v, n) : code);
    }
    d.insert("fushuxinxi", joinedWords(r.field(QStringLiteral("fushuxinxi")), attachedWords()));
    d.insert("fuwuleixing", joinedWords(r.field(QStringLiteral("fuwuleixing")), serviceWords()));
    d.insert("certificateRegisterTime", dateOfMillis(r.field(QStringLiteral("certificateRegisterTime"))));
    d.insert("onSaleTime", dateOfMillis(r.field(QStringLiteral("onSaleTime"))));
    const QString tags = r.field(QStringLiteral("fangyuantag"));
    // The tags stay the JSON text the client sent, unlike the photos, which are stored as an
    // array. An empty text is allowed and means no tags.
    if (!tags.isEmpty() && !QJsonDocument::fromJson(tags.toUtf8()).isArray())
        return QStringLiteral("房源标签格式不正确");
    // An empty text parses to a document whose array has size 0, so it passes here without a test
    // of its own.
    if (QJsonDocument::fromJson(tags.toUtf8()).array().size() > 6)
        return QStringLiteral("房源标签最多添加6个");
    d.insert("fangyuantag", tags);
    d.insert("pic", photos);
    *data = d;
    return QString();
}

// One row of anxuanhouse in memory, with the data text already parsed. The company is not kept,
// because the handlers put it into their where clause when they look a listing up.
struct Listing
{
    int id = 0;
    // The staff member who published the listing. A claim is kept separately in claimer and leaves
    // this unchanged.
    int staffId = 0;
    int dmhouseid = 0;
    QString bianhao;
    int claimer = 0;
    bool chengjiao = false;
    // Set when the listing is published and overwritten by each modification, in the form nowText
    // gives.
    QString time;
    QJsonObject data;
};

// listingOf reads these columns by index, so their order and listingOf must change together.
const QString kListingColumns = QStringLiteral("id, staffid, dmhouseid, bianhao, claimer, chengjiao, time, data");

// The query must have selected kListingColumns and must already stand on a row. A data text that
// does not parse gives an empty object, and the listing is still returned.
Listing listingOf(const QSqlQuery &q)
{
    Listing l;
    l.id = q.value(0).toInt();
    l.staffId = q.value(1).toInt();
    l.dmhouseid = q.value(2).toInt();
    l.bianhao = q.value(3).toString();
    l.claimer = q.value(4).toInt();
    l.chengjiao = q.value(5).toInt() == 1;
    l.time = q.value(6).toString();
    l.data = QJsonDocument::fromJson(q.value(7).toString().toUtf8()).object();
    return l;
}

// The where text becomes part of the statement, so callers pass fixed text with a ? for every
// value and hand the values over separately. False means either no row or a failed query, and
// *listing is left untouched in both cases.
bool listingWhere(DemoConnection &c, const QString &where, const QVariantList &values, Listing *listing)
{
    QSqlQuery query(c.database());
    if (!runQuery(query, QStringLiteral("select %1 from anxuanhouse where %2").arg(kListingColumns, where), values)
        || !query.next())
        return false;
    *listing = listingOf(query);
    return true;
}

// Makes texts such as 3室2厅1卫 out of the stored counts.
QString roomOf(const QJsonObject &d)
{
    return QStringLiteral("%1室%2厅%3卫").arg(jsonfields::number(d.value("shi"))).arg(jsonfields::number(d.value("ting"))).arg(jsonfields::number(d.value("wei")));
}

// To the four decimals the form takes: two would show a listing of
// 999999.9999万 as one of 1000000万.
QString shortNumber(double value)
{
    QString text = QString::number(value, 'f', 4);
    // Cuts trailing zeros and a bare point: 125.5000 becomes 125.5 and 120.0000 becomes 120. The
    // test for a point protects whole numbers, whose own zeros the pattern would otherwise take,
    // making 120 into 12.
    if (text.contains(QLatin1Char('.')))
        text.remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    return text;
}

QJsonObject listRow(const Listing &l)
{
    const QJsonObject &d = l.data;
    QString thumbnail;
    for (const QJsonValue &p : jsonfields::list(d.value("pic"))) {
        // The first photo serves as a fallback and is replaced by the one marked as the cover,
        // where the loop then stops. With the mark on the third photo, the first is taken, the
        // second passed over and the third kept. Without photos the thumbnail stays empty.
        if (thumbnail.isEmpty() || jsonfields::number(jsonfields::record(p).value("iscover")) == 1)
            thumbnail = jsonfields::text(jsonfields::record(p).value("url"));
        if (jsonfields::number(jsonfields::record(p).value("iscover")) == 1)
            break;
    }
    // Despite its key, jiage here is a text made from the stored price in 万, for example 125.5万,
    // and not the amount in yuan.
    return QJsonObject{{"id", l.id},
                       {"bianhao", l.bianhao},
                       {"thumbnail", thumbnail},
                       {"title", d.value("title")},
                       {"xiaoqu", d.value("xiaoqu")},
                       {"mianji", shortNumber(jsonfields::decimal(d.value("mianji"))) + QStringLiteral("m²")},
                       {"huxing", roomOf(d)},
                       {"louceng", QStringLiteral("%1/%2层").arg(jsonfields::number(d.value("suozailouceng"))).arg(jsonfields::number(d.value("zonglouceng")))},
                       {"jiage", shortNumber(jsonfields::decimal(d.value("price"))) + QStringLiteral("万")}};
}

QJsonObject detailOf(DemoConnection &c, const Listing &l, const QVariantMap &user, const QString &companyName)
{
    // Starts from the stored texts and then sets the row's own columns over them, so a key of the
    // same name inside data cannot hide the real id, number or state.
    QJsonObject d = l.data;
    d.insert("id", l.id);
    d.insert("dmhouseid", l.dmhouseid);
    d.insert("bianhao", l.bianhao);
    // The id is shifted and then prefixed as text, not added up: listing 12 gives 700012 and so
    // 58700012.
    d.insert("infoId", QStringLiteral("58%1").arg(l.id + 700000));
    d.insert("housestate", l.chengjiao ? QStringLiteral("已成交") : QStringLiteral("在售"));
    d.insert("chengjiao", l.chengjiao);
    d.insert("renling", l.claimer != 0);
    // The row keeps a single time, so both keys carry the same value; after a modification both
    // show when it was made.
    d.insert("time", demotime::serverForm(l.time));
    d.insert("lasttime", demotime::serverForm(l.time));
    QJsonArray claims;
    QSqlQuery query(c.database());
    // The left join keeps a claim whose staff row is gone, with an empty name and phone. The
    // claims come oldest first, and each carries the company name the caller passed in.
    runQuery(query, QStringLiteral("select staff.phone, staff.name, anxuanclaim.time from anxuanclaim left join staff on "
                                   "staff.id = anxuanclaim.staffid where anxuanclaim.houseid = ? order by anxuanclaim.time"),
             {l.id});
    while (query.next())
        claims.append(QJsonObject{{"phone", query.value(0).toString()},
                                  {"name", query.value(1).toString()},
                                  {"company", companyName},
                                  {"time", demotime::serverForm(query.value(2).toString())}});
    d.insert("renlingdata", claims);
    QJsonArray links;
    // A claimed listing has this link, and so does an unclaimed one whose id divides by 3.
    // Unclaimed listing 15 therefore gets this link and the next one, as 15 divides by 5 too.
    if (l.claimer != 0 || l.id % 3 == 0) {
        links.append(QJsonObject{{"name", QStringLiteral("58同城")},
                                 {"url", QStringLiteral("{root}anxuan/view?id=%1").arg(l.id)}});
    }
    if (l.id % 5 == 0)
        links.append(QJsonObject{{"name", QStringLiteral("<b>安居客</b>")},
                                 {"url", QStringLiteral("https://example.invalid/house/%1").arg(l.id)}});
    if (l.id % 7 == 0)
        links.append(QJsonObject{{"name", QStringLiteral("本地文件")}, {"url", QStringLiteral("file:///etc/passwd")}});
    d.insert("renlingview", links);
    Q_UNUSED(user);
    return d;
}

// demoHouses fills this by position, so the order of the members, the seven texts, the five whole
// numbers and the two decimals, must match the columns of its select.
struct DemoHouse
{
    int id;
    QString name, buildingNo, unitNo, roomNo, toward, renovation, housetype;
    int room, hall, wei, floors, allfloors;
    double price, area;
};

// Takes houses with types = 0, the same condition companyhouseadd sets for publishing. Ordering by
// id makes the choice repeatable. A failed query gives an empty list, in which case writeDemo
// writes no listings but still the bindings.
QList<DemoHouse> demoHouses(DemoConnection &c, int companyId)
{
    QList<DemoHouse> list;
    QSqlQuery query(c.database());
    if (!runQuery(query, QStringLiteral("select id, name, buildingNo, unitNo, roomNo, toward, renovation, housetype, room, "
                                        "hall, huxingwei, floors, allfloors, price, builtuparea from house where types = 0 "
                                        "and companyid = ? order by id limit ?"),
                  {companyId, kDemoListings}))
        return list;
    while (query.next()) {
        list << DemoHouse{query.value(0).toInt(),    query.value(1).toString(), query.value(2).toString(),
                          query.value(3).toString(), query.value(4).toString(), query.value(5).toString(),
                          query.value(6).toString(), query.value(7).toString(), query.value(8).toInt(),
                          query.value(9).toInt(),    query.value(10).toInt(),   query.value(11).toInt(),
                          query.value(12).toInt(),   query.value(13).toDouble(), query.value(14).toDouble()};
    }
    return list;
}

// Tries the map first, then keeps a word that is already known, and otherwise falls back on the
// first known word, so known must not be empty. For the renovation, 精装 becomes 精装修, 毛坯 stays, and
// an empty word becomes 精装修.
QString mappedWord(const QString &word, const QList<QPair<QString, QString>> &map, const QStringList &known)
{
    for (const auto &m : map) {
        if (m.first == word)
            return m.second;
    }
    return known.contains(word) ? word : known.first();
}

// Nearly everything is derived from the index i, so the same houses and members give the same
// listings, apart from the times, which count back from now. It needs the four tables to exist and
// stops at the first failed insert, with the reason left in error.
bool writeDemo(DemoConnection &c, int companyId, QString *error)
{
    QSqlQuery query(c.database());
    const QList<DemoHouse> houses = demoHouses(c, companyId);
    // Listings are published and claimed by the company's members.
    QList<DemoMember> members;
    if (!demoMembers(c, companyId, &members, error))
        return false;
    QList<int> staff;
    for (const DemoMember &member : members)
        staff << member.id;
    // Without members nobody could publish, and the i % staff.size() below would divide by zero.
    // The function reports success with nothing written.
    if (staff.isEmpty())
        return true;
    const QJsonArray tags = portalTags();
    const QStringList orientations{"东", "南", "西", "北", "东南", "东北", "西南", "西北", "南北", "东西"};
    for (int i = 0; i < houses.size(); ++i) {
        const DemoHouse &h = houses.at(i);
        const Estate &e = estates().at(i % 10);
        QJsonObject d;
        d.insert("xiaoquId", e.id);
        d.insert("xiaoqu", QString::fromUtf8(e.name));
        d.insert("quyu", QString::fromUtf8(e.quyu));
        d.insert("dizhi", QString::fromUtf8(e.address));
        // The arguments are passed in a single arg call, so a house name that itself contains %2
        // is not filled in by a later argument.
        const QString title = QStringLiteral("%1 %2室%3厅 业主诚心出售 看房方便").arg(h.name, QString::number(qMax(1, h.room)), QString::number(h.hall));
        // Cut to the 30 characters the form allows. The fixed part alone is longer than the form's
        // minimum of 10, so even a house without a name gets an acceptable title.
        d.insert("title", title.left(30));
        d.insert("loudong", h.buildingNo.isEmpty() ? QString::number(1 + i % 9) : h.buildingNo);
        d.insert("danyuan", h.unitNo.isEmpty() ? QString::number(1 + i % 3) : h.unitNo);
        d.insert("menpaihao", h.roomNo.isEmpty() ? QString::number(101 + i) : h.roomNo);
        d.insert("loudongdanwei", QStringLiteral("栋"));
        d.insert("danyuandanwei", QStringLiteral("单元"));
        d.insert("shi", qMax(1, h.room));
        d.insert("ting", h.hall);
        d.insert("wei", h.wei);
        const int all = qMax(6, h.allfloors);
        d.insert("zonglouceng", all);
        // Uses the raised total, so the floor always lies from 1 to all. A house with 0 of 0
        // floors becomes 1 of 6, and one on floor 18 of 11 becomes 11 of 11.
        d.insert("suozailouceng", qBound(1, h.floors, all));
        // A missing or tiny area is replaced by 89.5, which keeps the listing above the form's
        // minimum of 10.
        const double area = h.area >= 10 ? h.area : 89.5;
        d.insert("mianji", area);
        // Four fifths of the area, rounded down, so it never exceeds the whole: 89.5 gives 71.6
        // and is stored as 71. Every fourth listing has 0 here.
        d.insert("taoneimianji", i % 4 == 0 ? 0.0 : std::floor(area * 0.8));
        d.insert("chaoxiang", orientations.contains(h.toward) ? h.toward : orientations.at(i % 10));
        d.insert("jianzhuniandai", 2000 + i % 20);
        d.insert("isyishoufang", i % 6 == 0 ? QStringLiteral("是") : QStringLiteral("否"));
        d.insert("zhuangxiuqingkuang",
                 mappedWord(h.renovation, {{"简装", "简单装修"}, {"精装", "精装修"}, {"豪装", "高端装修"}},
                            {"精装修", "毛坯", "简单装修", "高端装修"}));
        d.insert("fangwuleixing", mappedWord(h.housetype, {{"住宅", "普通住宅"}, {"其它", "其他"}},
                                             {"普通住宅", "别墅", "公寓", "平房", "其他"}));
        // Listings with an even index carry the optional details and those with an odd index leave
        // them empty, so the demo data holds both shapes.
        const bool full = i % 2 == 0;
        d.insert("jianzhuxingshi", full ? QStringLiteral("板楼") : QString());
        d.insert("dianti", full ? QStringLiteral("是") : QString());
        d.insert("heating", full ? QStringLiteral("集体供暖") : QString());
        d.insert("fushuxinxi", full ? QStringLiteral("飘窗,露台") : QString());
        d.insert("chanquannianxian", full ? QStringLiteral("70年") : QString());
        d.insert("chanquanleixing", full ? QStringLiteral("商品房") : QString());
        d.insert("weiyizhufang", full ? QStringLiteral("是") : QString());
        d.insert("fangbennianxian", full ? QStringLiteral("满五") : QString());
        // The house price is in 万, as the multiplication by 10000 below shows. A house without a
        // price gets 120 plus its index.
        const double price = h.price > 0 ? h.price : 120.0 + i;
        d.insert("price", price);
        d.insert("jiage", std::round(price * 10000));
        // Exactly the 30 per cent that listingOfForm demands as the least: 200万 is 2000000 yuan
        // and gives 600000.
        d.insert("shoufu", full ? std::round(price * 10000 * 0.3) : 0.0);
        // The form takes 0.5 to 3 per cent, or none for a first-hand home.
        d.insert("yongjin", i % 6 == 0 ? 0.0 : full ? 1.5 : i % 3 == 0 ? -1.0 : 2.0);
        d.insert("fangyuanxiangqing", QStringLiteral("房子位于%1，采光好，交通便利，周边配套齐全，欢迎随时看房。").arg(h.name));
        d.insert("yezhuxintai", full ? QStringLiteral("业主换房，诚心出售，价格可以适当商量，欢迎来电。") : QString());
        d.insert("fuwujieshao", full ? QStringLiteral("本人从业多年，熟悉周边房源，全程为您贴心服务。") : QString());
        d.insert("fuwuleixing", full ? QStringLiteral("免费保洁,有钥匙") : QString());
        d.insert("balcony", full ? 1 + i % 2 : -1);
        d.insert("kitchen", full ? 1 : -1);
        d.insert("households", 2);
        d.insert("certificateRegisterTime", full ? QStringLiteral("2015-06-18") : QString());
        d.insert("certificateNo", full ? QStringLiteral("皖(2015)合肥市不动产权第%1号").arg(100200 + i) : QString());
        d.insert("parkingSpace", full ? QStringLiteral("有") : QString());
        d.insert("showingTime", full ? QStringLiteral("任意时间") : QString());
        d.insert("onSaleTime", full ? demotime::demoText(QStringLiteral("2026-03-01"), QStringLiteral("yyyy-MM-dd")) : QString());
        d.insert("depreciateMark", full ? QStringLiteral("否") : QString());
        d.insert("roomNumberInfo", QString());
        QJsonArray chosen;
        // Gives 0 to 6 tags, never above the form's limit of 6. They are taken in sequence from
        // position i and wrap round, so none repeats: index 13 takes six tags at positions 3 to 8.
        for (int t = 0; t < i % 7; ++t)
            chosen.append(tags.at((i + t) % tags.size()));
        d.insert("fangyuantag", QString::fromUtf8(QJsonDocument(chosen).toJson(QJsonDocument::Compact)));
        QJsonArray pics;
        // One listing in four has no photos of kind 1; the others have 3 to 5, which meets the
        // form's minimum of 3.
        const int interior = i % 4 == 1 ? 0 : 3 + i % 3;
        for (int n = 0; n < interior; ++n)
            pics.append(QJsonObject{{"category", 1}, {"url", QStringLiteral("{root}files/kfjphoto.svg?n=%1").arg(900 + i * 10 + n)},
                                    {"iscover", n == 0 ? 1 : 0}});
        // There is always at least one photo of kind 2, and the first of them becomes the cover
        // when kind 1 is absent. Each listing thus has exactly one cover.
        for (int n = 0; n < 1 + i % 2; ++n)
            pics.append(QJsonObject{{"category", 2}, {"url", QStringLiteral("{root}files/kfjphoto.svg?n=%1").arg(1300 + i * 10 + n)},
                                    {"iscover", interior == 0 && n == 0 ? 1 : 0}});
        for (int n = 0; n < i % 3; ++n)
            pics.append(QJsonObject{{"category", 3}, {"url", QStringLiteral("{root}files/kfjphoto.svg?n=%1").arg(1700 + i * 10 + n)},
                                    {"iscover", 0}});
        d.insert("pic", pics);
        const int publisher = staff.at(i % staff.size());
        // Dividing by 3 lets the claims pass through the members in turn. With three members,
        // indexes 0, 3 and 6 give members 0, 1 and 2, whereas i % 3 would pick the first one each
        // time.
        const int claimer = i % 3 == 0 ? staff.at((i / 3) % staff.size()) : 0;
        // Each listing is an hour older than the one before it, so the first row written, with the
        // lowest id, has the latest time.
        const QString time = QString::fromLatin1(demotime::fixed(demotime::nowSeconds() - 3600 * (i + 1)));
        if (!runQuery(query, QStringLiteral("insert into anxuanhouse(companyid, staffid, dmhouseid, bianhao, claimer, "
                                            "chengjiao, time, data) values(?, ?, ?, ?, ?, ?, ?, ?)"),
                      {companyId, publisher, h.id, QStringLiteral("AX%1").arg(20260001 + i), claimer, i % 5 == 4 ? 1 : 0,
                       time, compact(d)},
                      error))
            return false;
        // Must be read before the query object runs its next insert, as the claim record needs
        // this listing's id.
        const int id = query.lastInsertId().toInt();
        // A claim lives in two places, the claimer column and a row in anxuanclaim, and both are
        // written here as brokergethouse does.
        if (claimer && !runQuery(query, QStringLiteral("insert into anxuanclaim values(?, ?, ?)"), {id, claimer, time}, error))
            return false;
    }
    // Every third staff member has a portal account.
    for (int i = 0; i < staff.size(); i += 3) {
        // The four-digit part is 1000 + i, so the account has 11 digits and differs for each
        // member: index 3 gets 15900001003.
        if (!runQuery(query, QStringLiteral("insert into anxuanbind values(?, ?, ?, ?)"),
                      {staff.at(i), QStringLiteral("1590000%1").arg(1000 + i, 4, 10, QLatin1Char('0')), 7,
                       demotime::demoText(QStringLiteral("2024-03-01"), QStringLiteral("yyyy-MM-dd"))},
                      error))
            return false;
    }
    return true;
}

// Refuses an empty text and days that do not exist, such as 2026-02-30, as well as texts of
// another shape.
bool validDate(const QString &text)
{
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

} // namespace
} // namespace portal

bool DemoCompany::Private::preparePortal(DemoConnection &connection, QString *error)
{
    using namespace portal;
    // The steps are joined with &&, so the first failure ends the work and makes the callback
    // return false. writeDemo stands last because it inserts into the tables created before it.
    return writeOnce(connection, kPortalMeta, error, [&] {
        QSqlQuery query(connection.database());
        // The inserts into anxuanclaim, anxuandeal and anxuanbind name no columns, so the column
        // order given in these statements is relied on throughout the file.
        return runQuery(query, QStringLiteral("create table if not exists anxuanhouse(id integer primary key autoincrement, companyid int, "
                                              "staffid int, dmhouseid int, bianhao varchar, claimer int, chengjiao int, "
                                              "time varchar, data varchar)"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists anxuanclaim(houseid int, staffid int, "
                                                 "time varchar)"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists anxuandeal(houseid int, sid int, "
                                                 "price int, time varchar)"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists anxuanbind(staffid int primary key, "
                                                 "phone varchar, job int, ruzhishijian varchar)"), {}, error)
               && writeDemo(connection, companyId, error);
    });
}

// Registers one handler for each route. Each handler gets the database connection, the signed-in
// user and the request, and most of them narrow their queries by the user's companyid.
void DemoCompany::Private::installPortal(StandinServer &server)
{
    using namespace portal;
    // The handlers keep this plain pointer, so the object must live for as long as the server may
    // call them.
    Private *p = this;

    // The two lists: the company's listings, and those the member claimed.
    auto listRoute = [p](bool own) {
        // own is captured by value because the returned handler runs long after this call has
        // ended; a reference to the parameter would dangle.
        return [p, own](DemoConnection &c, const QVariantMap &user, const Request &r) {
            const ListPage page = listPageOf(r, 20, 100);
            const int company = user.value(QStringLiteral("companyid")).toInt();
            QSqlQuery query(c.database());
            // The same condition and values serve the count and the page, so total always speaks
            // of the rows being paged through.
            const QString where = own ? QStringLiteral("companyid = ? and claimer = ?") : QStringLiteral("companyid = ?");
            QVariantList values{company};
            if (own)
                values << user.value(QStringLiteral("id"));
            runQuery(query, QStringLiteral("select count(*) from anxuanhouse where %1").arg(where), values);
            const int total = query.next() ? query.value(0).toInt() : 0;
            // Added only after the count has run, since the count has no placeholders for them.
            // The order must be size and then offset, as in the statement.
            values << page.size << page.offset();
            if (!runQuery(query, QStringLiteral("select %1 from anxuanhouse where %2 order by id desc limit ? offset ?")
                                     .arg(kListingColumns, where),
                          values))
                return failed(QStringLiteral("读取失败"));
            QJsonArray rows;
            while (query.next())
                rows.append(listRow(listingOf(query)));
            return done(QJsonObject{{"total", total}, {"data", rows}});
        };
    };
    memberRoute(server, "anxuan/companyhouseposts", listRoute(false));
    memberRoute(server, "anxuan/brokerhouseposts", listRoute(true));

    memberRoute(server, "anxuan/companyhousedetail", [p](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const int company = user.value(QStringLiteral("companyid")).toInt();
        Listing l;
        const QString bianhao = r.field(QStringLiteral("bianhao"));
        // A listing number takes precedence over an id when one is sent. Either way the company is
        // part of the condition, so another company's listing is answered as one that does not
        // exist.
        const bool found = bianhao.isEmpty()
                               ? listingWhere(c, QStringLiteral("id = ? and companyid = ?"),
                                              {positiveId(r, QStringLiteral("id")), company}, &l)
                               : listingWhere(c, QStringLiteral("bianhao = ? and companyid = ?"), {bianhao, company}, &l);
        if (!found)
            return refused(QStringLiteral("安选房源不存在或已删除"));
        return done(detailOf(c, l, user, p->companyName));
    });

    memberRoute(server, "anxuan/companyhousedelete", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!isManagerUser(user))
            return refused(QStringLiteral("只有管理员可以删除安选房源"));
        Listing l;
        if (!listingWhere(c, QStringLiteral("id = ? and companyid = ?"),
                          {positiveId(r, QStringLiteral("id")), user.value(QStringLiteral("companyid"))}, &l))
            return refused(QStringLiteral("安选房源不存在或已删除"));
        // Its claims and deal go with it: a listing published later takes
        // the next free id, which may be this one's, and must start clean.
        QSqlDatabase db = c.database();
        QSqlQuery query(db);
        beginWork(db);
        // The first failed delete skips the rest, and the rollback then restores whatever the
        // earlier ones removed, so the listing, its claims and its deal go together or stay
        // together.
        const bool ok = runQuery(query, QStringLiteral("delete from anxuanhouse where id = ?"), {l.id})
                        && runQuery(query, QStringLiteral("delete from anxuanclaim where houseid = ?"), {l.id})
                        && runQuery(query, QStringLiteral("delete from anxuandeal where houseid = ?"), {l.id});
        if (!ok) {
            rollbackWork(db);
            return failed(QStringLiteral("删除失败"));
        }
        // The deletes count only once the commit has succeeded, so its result decides the answer.
        return commitWork(db) ? done() : failed(QStringLiteral("删除失败"));
    });

    // The claim is keyed "bianbao", as the client has always sent it.
    memberRoute(server, "anxuan/brokergethouse", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        Listing l;
        if (!listingWhere(c, QStringLiteral("bianhao = ? and companyid = ?"),
                          {r.field(QStringLiteral("bianbao")), user.value(QStringLiteral("companyid"))}, &l))
            return refused(QStringLiteral("安选房源不存在或已删除"));
        // Tested before the deal, so a listing that is both claimed and dealt is reported as
        // claimed. A member who claims the same listing twice gets this refusal too.
        if (l.claimer != 0)
            return refused(QStringLiteral("该房源已被认领"));
        if (l.chengjiao)
            return refused(QStringLiteral("该房源已成交，无法认领"));
        QSqlQuery query(c.database());
        // The column drives the member's own list and the renling flag, while the record supplies
        // the names and times in the detail, so a claim needs both.
        return runQuery(query, QStringLiteral("update anxuanhouse set claimer = ? where id = ?"), {user.value("id"), l.id})
                       && runQuery(query, QStringLiteral("insert into anxuanclaim values(?, ?, ?)"),
                                   {l.id, user.value("id"), nowText()})
                   ? done()
                   : failed(QStringLiteral("认领失败"));
    });

    memberRoute(server, "anxuan/companyhouseadd", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const int company = user.value(QStringLiteral("companyid")).toInt();
        const qint64 houseId = positiveId(r, QStringLiteral("houseid"));
        QSqlQuery query(c.database());
        // The house must belong to the user's company and have types = 0. A missing id ends the
        // test before any query is run.
        if (!houseId
            || !runQuery(query, QStringLiteral("select 1 from house where id = ? and types = 0 and companyid = ?"),
                         {houseId, company})
            || !query.next())
            return refused(QStringLiteral("房源本房源不存在"));
        // Starts from an empty object, so a new listing holds only what listingOfForm puts in.
        QJsonObject data;
        const QString refusal = listingOfForm(r, &data);
        if (!refusal.isEmpty())
            return refused(refusal);
        // A listing stands on the portal once: it is changed or withdrawn
        // in the push app's list, never published over again.
        if (!runQuery(query, QStringLiteral("select 1 from anxuanhouse where dmhouseid = ? and companyid = ? limit 1"),
                      {houseId, company}))
            return failed(QStringLiteral("发布失败"));
        if (query.next())
            return refused(QStringLiteral("该房源已发布到58安选，修改或删除请前往应用【房源推广】"));
        // The portal's number follows the record's own id, which is never
        // given twice, so a withdrawn listing's number is never another's.
        const qint64 next = newRecordId(c.database(), QStringLiteral("anxuanhouse"));
        // The record id is fetched first because the listing number is built from it: id 41 gives
        // AX20270041, clear of the demo listings, which end at AX20260040. Without an id nothing
        // is inserted. The two zeros mean unclaimed and not dealt.
        return next > 0
                       && runQuery(query, QStringLiteral("insert into anxuanhouse(id, companyid, staffid, dmhouseid, "
                                                         "bianhao, claimer, chengjiao, time, data) "
                                                         "values(?, ?, ?, ?, ?, 0, 0, ?, ?)"),
                                   {next, company, user.value("id"), houseId,
                                    QStringLiteral("AX%1").arg(20270000 + next), nowText(), compact(data)})
                   ? done()
                   : failed(QStringLiteral("发布失败"));
    });

    memberRoute(server, "anxuan/companyhousemodify", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!isManagerUser(user))
            return refused(QStringLiteral("只有管理员可以修改安选房源"));
        Listing l;
        if (!listingWhere(c, QStringLiteral("id = ? and companyid = ?"),
                          {positiveId(r, QStringLiteral("id")), user.value(QStringLiteral("companyid"))}, &l))
            return refused(QStringLiteral("安选房源不存在或已删除"));
        // A dealt listing stays as it was dealt: the detail offers no edit for it.
        if (l.chengjiao)
            return refused(QStringLiteral("该房源已成交，无法修改"));
        // Starts from the stored values, so keys the form does not send survive the change.
        QJsonObject data = l.data;
        const QString refusal = listingOfForm(r, &data);
        if (!refusal.isEmpty())
            return refused(refusal);
        QSqlQuery query(c.database());
        // Only the texts and the time change. The number, the publisher, the claimer and the house
        // stay as they were at publishing.
        return runQuery(query, QStringLiteral("update anxuanhouse set data = ?, time = ? where id = ?"),
                        {compact(data), nowText(), l.id})
                   ? done()
                   : failed(QStringLiteral("保存失败"));
    });

    memberRoute(server, "anxuan/gethousetag", [](DemoConnection &, const QVariantMap &, const Request &) {
        return done(portalTags());
    });

    memberRoute(server, "anxuan/xiaoqusearch", [](DemoConnection &, const QVariantMap &, const Request &r) {
        const QString key = r.field(QStringLiteral("key"));
        QJsonArray rows;
        for (const Estate &e : estates()) {
            const QString name = QString::fromUtf8(e.name);
            // An empty key finds nothing instead of listing every estate. The comparison respects
            // case, so "COCO" finds 蓝光COCO时代 and "coco" does not.
            if (key.isEmpty() || !name.contains(key))
                continue;
            // The id goes out as text here, whereas a listing's data holds it as a number.
            QJsonObject row{{"xiaoquId", QString::number(e.id)}, {"name", name}, {"address", QString::fromUtf8(e.address)}};
            // Tests the first character, so an estate with an empty kind or district is sent
            // without that key; 无区域小区 lacks both.
            if (*e.kind)
                row.insert("housestype", QString::fromUtf8(e.kind));
            if (*e.quyu)
                row.insert("quyu", QString::fromUtf8(e.quyu));
            rows.append(row);
        }
        return done(rows);
    });

    memberRoute(server, "anxuan/housechengjiao", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!isManagerUser(user))
            return refused(QStringLiteral("只有管理员可以填写成交信息"));
        const int company = user.value(QStringLiteral("companyid")).toInt();
        Listing l;
        if (!listingWhere(c, QStringLiteral("id = ? and companyid = ?"), {positiveId(r, QStringLiteral("id")), company}, &l))
            return refused(QStringLiteral("安选房源不存在或已删除"));
        if (l.chengjiao)
            return refused(QStringLiteral("该房源已成交"));
        bool ok = false;
        // Whole yuan above zero, as for the asking price; a decimal amount is refused.
        const qint64 price = r.field(QStringLiteral("chengjiaoprice")).toLongLong(&ok);
        if (!ok || price <= 0)
            return refused(QStringLiteral("请填写最终成交价格"));
        if (!validDate(r.field(QStringLiteral("chengjiaotime"))))
            return refused(QStringLiteral("请填写成交日期"));
        const qint64 sid = positiveId(r, QStringLiteral("sid"));
        QSqlQuery query(c.database());
        // The deal may be credited to any member of the same company, not just the manager who
        // enters it or the member who claimed the listing.
        if (!sid || !runQuery(query, QStringLiteral("select 1 from staff where id = ? and companyid = ?"), {sid, company})
            || !query.next())
            return refused(QStringLiteral("请选择成交员工"));
        // The record keeps who dealt, for how much and when, while the flag on the listing is what
        // blocks a further claim, change or deal. The flag is set only after the record has been
        // stored.
        return runQuery(query, QStringLiteral("insert into anxuandeal values(?, ?, ?, ?)"),
                        {l.id, sid, price, r.field(QStringLiteral("chengjiaotime"))})
                       && runQuery(query, QStringLiteral("update anxuanhouse set chengjiao = 1 where id = ?"), {l.id})
                   ? done()
                   : failed(QStringLiteral("保存失败"));
    });

    // The staff with their portal accounts, twenty a page, by store and name.
    memberRoute(server, "anxuan/settinganxuanposts", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!isManagerUser(user))
            return refused(QStringLiteral("只有管理员可以管理58账户"));
        // A store of no whole id is refused: read as 0 it would list every store.
        if (!idFieldsWellFormed(r, {"storeid"}))
            return malformedId();
        const ListPage page = listPageOf(r, 20, 20);
        const qint64 store = positiveId(r, QStringLiteral("storeid"));
        const QString name = r.field(QStringLiteral("name"));
        // A store of 0 switches that condition off and lists every store. In SQLite instr gives 1
        // for an empty search text, so an empty name matches everybody.
        const QString where = QStringLiteral("staff.companyid = ? and staff.state = 1 and (? = 0 or staff.storeid = ?) "
                                             "and instr(staff.name, ?) > 0");
        // The store is bound twice, once for each of its placeholders. A null text would be bound
        // as SQL NULL and make the instr test match no row, so it is replaced by an empty text.
        const QVariantList values{user.value(QStringLiteral("companyid")), store, store,
                                  name.isNull() ? QStringLiteral("") : name};
        QSqlQuery query(c.database());
        runQuery(query, QStringLiteral("select count(*) from staff where %1").arg(where), values);
        const int total = query.next() ? query.value(0).toInt() : 0;
        QVariantList paged = values;
        paged << page.size << page.offset();
        // Left joins keep members who have no store, job or portal account; the missing columns
        // then read as empty texts.
        if (!runQuery(query, QStringLiteral("select staff.id, staff.name, staff.phone, staff.storeid, store.name, job.name, "
                                            "anxuanbind.phone from staff left join store on store.id = staff.storeid "
                                            "left join job on job.id = staff.jobid left join anxuanbind on "
                                            "anxuanbind.staffid = staff.id where %1 order by staff.id limit ? offset ?")
                                 .arg(where),
                      paged))
            return failed(QStringLiteral("读取失败"));
        QJsonArray rows;
        while (query.next()) {
            // Empty when the member has no row in anxuanbind, and the anxuan flag below is taken
            // from that.
            const QString account = query.value(6).toString();
            rows.append(QJsonObject{{"id", query.value(0).toInt()},
                                    {"name", query.value(1).toString()},
                                    {"phone", query.value(2).toString()},
                                    {"storeid", query.value(3).toInt()},
                                    {"storename", query.value(4).toString()},
                                    {"job", query.value(5).toString()},
                                    {"anxuanaccount", account},
                                    {"anxuan", !account.isEmpty()}});
        }
        return done(QJsonObject{{"total", total}, {"data", rows}});
    });

    // Binding (state 1) and unbinding (state 2) a member's portal account.
    memberRoute(server, "anxuan/bindborker", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!isManagerUser(user))
            return refused(QStringLiteral("只有管理员可以绑定58账户"));
        const qint64 sid = positiveId(r, QStringLiteral("sid"));
        QSqlQuery query(c.database());
        if (!sid || !runQuery(query, QStringLiteral("select 1 from staff where id = ? and companyid = ?"),
                              {sid, user.value(QStringLiteral("companyid"))})
            || !query.next())
            return refused(QStringLiteral("员工不存在"));
        const int state = r.field(QStringLiteral("state")).toInt();
        // Unbinding needs nothing beyond the staff id. Deleting where no binding exists still
        // succeeds, so repeating the call does no harm.
        if (state == 2)
            return runQuery(query, QStringLiteral("delete from anxuanbind where staffid = ?"), {sid}) ? done()
                                                                                                  : failed(QStringLiteral("解绑失败"));
        // A missing or non-numeric state converts to 0 and ends here.
        if (state != 1)
            return refused(QStringLiteral("参数错误"));
        const QString phone = r.field(QStringLiteral("phone"));
        if (!fieldrules::isMobileNumber(phone))
            return refused(QStringLiteral("请填写11位的58账户"));
        // One portal account speaks for one staff member only.
        if (!runQuery(query, QStringLiteral("select 1 from anxuanbind where phone = ? and staffid <> ?"), {phone, sid}))
            return failed(query.lastError().text());
        if (query.next())
            return refused(QStringLiteral("该58账户已绑定其他员工"));
        // Ends the finished select before the same query object goes on to write.
        query.finish();
        const int job = r.field(QStringLiteral("job")).toInt();
        // Accepts 1 to 8 and 10; a missing job converts to 0 and is refused.
        if (job < 1 || job > 10 || job == 9)
            return refused(QStringLiteral("请选择该员工职位"));
        if (!validDate(r.field(QStringLiteral("ruzhishijian"))))
            return refused(QStringLiteral("请填写该员工入职时间"));
        // staffid is the primary key of the table, so binding a member again replaces the earlier
        // row instead of adding a second.
        return runQuery(query, QStringLiteral("insert or replace into anxuanbind values(?, ?, ?, ?)"),
                        {sid, phone, job, r.field(QStringLiteral("ruzhishijian"))})
                   ? done()
                   : failed(QStringLiteral("绑定失败"));
    });

    // The company's stores for the binding page's filter.
    companyRoute(server, "workcenter/StoreList", [](DemoConnection &c, const QVariantMap &user, const Request &) {
        // The storeid returned here is the value settinganxuanposts takes as its store filter.
        QSqlQuery query(c.database());
        if (!runQuery(query, QStringLiteral("select id, name from store where companyid = ? order by id"),
                      {user.value(QStringLiteral("companyid"))}))
            return failed(QStringLiteral("读取失败"));
        QJsonArray stores;
        while (query.next())
            stores.append(QJsonObject{{"storeid", query.value(0).toInt()}, {"name", query.value(1).toString()}});
        return done(QJsonObject{{"store", stores}});
    });
}

} // namespace standin
