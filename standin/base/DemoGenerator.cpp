/*
 * Fills an SQLite database with a made-up estate agency in Hefei, taking places from fixed tables
 * and drawing the rest from one seeded generator, so the same seed, sizes and time give the same
 * company. The build runs its write steps in a fixed order inside one transaction; the staff and
 * estate steps collect the context that the listing step draws from. Listings take one path for a
 * full build and for later additions: a maker fills a row buffer, the buffer binds to a prepared
 * statement, and photo and evaluation rows follow from the listing's id. Adding, dropping or
 * reordering a draw changes everything drawn after it.
 */
#include "standin/base/DemoGenerator.h"

#include "standin/base/DemoSettings.h"
#include "standin/server/DemoSql.h"
#include "storage/CompanySQLConfig_DataSqltable.h"

#include <QCryptographicHash>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVector>

#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace standin {

// The phone of the first staff member. writeStaff() marks it as used before it draws other
// numbers, because staff.phone is unique.
const char *const DemoGenerator::kDemoPhone = "13800000001";
// Given to every generated staff member. The stored hashes still differ, since each is made with a
// salt of its own.
const char *const DemoGenerator::kDemoPassword = "demo1234";

namespace {

constexpr qint64 kDaySeconds = 86400;
// 730 days, or 63,072,000 seconds. A full build creates listings inside this span before now and
// estates in the span before that, so no estate is newer than a listing on it.
constexpr qint64 kTwoYears = 730 * kDaySeconds;
constexpr int kCompanyId = 80080;
constexpr int kCityId = 340100;
// Estate ids count up from here. Building ids are the estate id times 100 plus the building
// number, so the first building of the first estate is 500101.
constexpr int kFirstEstateId = 5001;
// Store ids count up from here. The first store also holds the members who belong to the whole
// company rather than to one team.
constexpr int kFirstStoreId = 101;

using demosettings::Job;
using demosettings::GeneralManager;
using demosettings::AreaManager;
using demosettings::StoreManager;
using demosettings::Agent;
using demosettings::ListingClerk;
using demosettings::Assistant;

// splitmix64: small, fast and the same on every platform and library.
class Rng
{
public:
    // Equal seeds give equal sequences. A copy would repeat the numbers of its source, which is
    // why the generator is passed by reference wherever it is shared.
    explicit Rng(quint64 seed) : m_state(seed) {}
    quint64 next()
    {
        // The state moves by a fixed odd step and wraps modulo 2^64, which is defined for unsigned
        // integers. The lines below scramble only the copy in z, so the state itself stays a plain
        // counter.
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Gives 0 to n-1. For n of zero or less it returns 0 without drawing, so such a call does not
    // move the sequence on.
    int below(int n) { return n <= 0 ? 0 : int(next() % quint64(n)); }
    // Both ends are included: range(1, 4) is 1 + below(4), so 1 to 4. If high is less than low,
    // the result is low.
    int range(int low, int high) { return low + below(high - low + 1); }
    qint64 below64(qint64 n) { return n <= 0 ? 0 : qint64(next() % quint64(n)); }
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53. The
    // result is at least 0 and always below 1.
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uses exactly one draw whatever p is. Because unit() stays below 1, a p of 1 always succeeds
    // and a p of 0 never does.
    bool chance(double p) { return unit() < p; }
    // The list must not be empty: below(0) gives 0, and at(0) needs an element there. The
    // reference points into the list and lives only as long as it does.
    template<typename T>
    const T &pick(const QVector<T> &list) { return list.at(below(list.size())); }
    // Index drawn by weights.
    int weighted(const QVector<int> &weights)
    {
        int total = 0;
        for (const int w : weights)
            total += w;
        // With weights 12, 35, 38, 12, 3 the total is 100. A roll of 50 passes the first (38
        // left), passes the second (3 left) and stops at index 2, since 3 is below 38.
        int roll = below(total);
        for (int i = 0; i < weights.size(); ++i) {
            if (roll < weights.at(i))
                return i;
            roll -= weights.at(i);
        }
        // Reached when the weights add up to zero, as then no roll is below any weight. An empty
        // list gives -1, so callers pass at least one weight.
        return weights.size() - 1;
    }

private:
    quint64 m_state;
};

QVector<QByteArray> utf8(const QStringList &texts)
{
    QVector<QByteArray> list;
    for (const QString &text : texts)
        list.append(text.toUtf8());
    return list;
}

// Splits at the ASCII comma only. The full-width comma inside the Chinese remarks is another
// character, so a remark holding one stays a single entry.
QVector<QByteArray> utf8(const char *commaText)
{
    return utf8(QString::fromUtf8(commaText).split(QLatin1Char(',')));
}

QByteArray num(qint64 value)
{
    return QByteArray::number(value);
}

// Fixed notation with six decimals, so 117.26 becomes 117.260000 and the text never turns into
// exponent form.
QByteArray coordinate(double value)
{
    return QByteArray::number(value, 'f', 6);
}

// A value that is neither an array nor an object comes out as {}, because toObject() returns an
// empty object for it.
QString compactJson(const QJsonValue &value)
{
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// ---------------------------------------------------------------------------
// Names and places.

struct NamePart
{
    const char *text;
    const char *pinyin;
};

// The order carries meaning. writeEstates() turns a combination number into a position here, and
// pairs the leading entries with kDevelopers by position. Inserting an entry renames the estates
// of every seed.
const NamePart kEstatePrefixes[] = {
    {"万科", "wanke"}, {"保利", "baoli"}, {"碧桂园", "biguiyuan"}, {"绿地", "lvdi"}, {"中海", "zhonghai"},
    {"华润", "huarun"}, {"金地", "jindi"}, {"龙湖", "longhu"}, {"招商", "zhaoshang"}, {"融创", "rongchuang"},
    {"新城", "xincheng"}, {"旭辉", "xuhui"}, {"阳光", "yangguang"}, {"恒大", "hengda"}, {"荣盛", "rongsheng"},
    {"滨湖", "binhu"}, {"政务", "zhengwu"}, {"天鹅湖", "tianehu"}, {"翡翠", "feicui"}, {"琥珀", "hupo"},
    {"蜀山", "shushan"}, {"包河", "baohe"}, {"庐州", "luzhou"}, {"徽州", "huizhou"}, {"南艳湖", "nanyanhu"},
    {"大蜀山", "dashushan"}, {"巢湖", "chaohu"}, {"金寨", "jinzhai"}, {"长江", "changjiang"},
    {"黄山", "huangshan"}, {"紫云", "ziyun"}, {"芙蓉", "furong"}, {"明珠", "mingzhu"}, {"锦绣", "jinxiu"},
    {"世纪", "shiji"}, {"东方", "dongfang"},
};

const NamePart kEstateSuffixes[] = {
    {"城市花园", "chengshihuayuan"}, {"华府", "huafu"}, {"公馆", "gongguan"}, {"名邸", "mingdi"},
    {"雅苑", "yayuan"}, {"御府", "yufu"}, {"壹号院", "yihaoyuan"}, {"新村", "xincun"}, {"家园", "jiayuan"},
    {"花园", "huayuan"}, {"小区", "xiaoqu"}, {"国际", "guoji"}, {"中心", "zhongxin"}, {"广场", "guangchang"},
    {"公寓", "gongyu"}, {"山庄", "shanzhuang"}, {"湾", "wan"}, {"郡", "jun"}, {"府", "fu"}, {"里", "li"},
    {"苑", "yuan"}, {"庭", "ting"}, {"城", "cheng"}, {"天地", "tiandi"}, {"时代", "shidai"},
    {"首府", "shoufu"}, {"学府", "xuefu"}, {"绿洲", "lvzhou"}, {"湖畔", "hupan"}, {"春天", "chuntian"},
    {"星城", "xingcheng"}, {"景园", "jingyuan"}, {"蓝湾", "lanwan"}, {"玺园", "xiyuan"},
    {"尚城", "shangcheng"}, {"和园", "heyuan"}, {"悦府", "yuefu"}, {"云著", "yunzhu"}, {"观邸", "guandi"},
    {"锦园", "jinyuan"},
};

// Entry 0 is empty and stands for an estate without a phase, so combination numbers below prefixes
// times suffixes give plain two-part names.
const NamePart kEstatePhases[] = {
    {"", ""}, {"一期", "yiqi"}, {"二期", "erqi"}, {"三期", "sanqi"},
    {"东区", "dongqu"}, {"西区", "xiqu"}, {"南区", "nanqu"}, {"北区", "beiqu"},
};

constexpr int kPrefixCount = int(sizeof kEstatePrefixes / sizeof kEstatePrefixes[0]);
constexpr int kSuffixCount = int(sizeof kEstateSuffixes / sizeof kEstateSuffixes[0]);
constexpr int kPhaseCount = int(sizeof kEstatePhases / sizeof kEstatePhases[0]);
// 36 prefixes, 40 suffixes and 8 phases give 11,520 combinations. Keeping the cap below that
// number is what lets writeEstates() find an unused combination for each estate.
constexpr int kMaxEstates = 6000;

struct AreaSeed
{
    const char *name;
    double lng;
    double lat;
};

struct DistrictSeed
{
    int id;
    const char *name;
    double lng;
    double lat;
    int unitPrice;   // typical yuan per square metre
    // The position in this list, counted from 1, becomes the last two digits of the area id. Areas
    // are therefore appended, not inserted, if stored ids are to keep their meaning.
    std::vector<AreaSeed> areas;
};

// Hefei: districts with their street areas and typical prices.
const std::vector<DistrictSeed> &districtSeeds()
{
    // Built once, on the first call, and shared afterwards, so references to its elements stay
    // valid. Stores are dealt out to the districts in this order.
    static const std::vector<DistrictSeed> seeds{
        {340104, "蜀山区", 117.260, 31.851, 24000,
         {{"三里庵", 117.252, 31.843}, {"稻香村", 117.268, 31.857}, {"南七", 117.271, 31.838},
          {"西园", 117.241, 31.852}, {"琥珀山庄", 117.265, 31.868}}},
        {340111, "包河区", 117.310, 31.793, 25000,
         {{"万达广场", 117.300, 31.820}, {"望湖城", 117.286, 31.802}, {"芜湖路", 117.290, 31.848},
          {"大钟楼", 117.312, 31.830}, {"包河工业区", 117.335, 31.780}}},
        {340103, "庐阳区", 117.265, 31.879, 22000,
         {{"四牌楼", 117.289, 31.866}, {"杏花公园", 117.275, 31.873}, {"双岗", 117.268, 31.893},
          {"三孝口", 117.276, 31.862}, {"北一环", 117.282, 31.884}}},
        {340102, "瑶海区", 117.309, 31.858, 15000,
         {{"火车站", 117.318, 31.884}, {"和平广场", 117.320, 31.866}, {"长淮", 117.306, 31.872},
          {"铜陵路", 117.317, 31.852}, {"龙岗", 117.360, 31.889}}},
        {340191, "政务区", 117.215, 31.817, 33000,
         {{"天鹅湖", 117.231, 31.818}, {"潜山路", 117.220, 31.826}, {"翡翠湖", 117.205, 31.798},
          {"南艳湖", 117.195, 31.788}}},
        {340192, "滨湖新区", 117.289, 31.744, 29000,
         {{"滨湖世纪城", 117.296, 31.752}, {"省府", 117.285, 31.740}, {"塘西河", 117.270, 31.761},
          {"徽州大道", 117.303, 31.738}}},
        {340193, "高新区", 117.149, 31.845, 21000,
         {{"大蜀山", 117.176, 31.846}, {"柏堰湖", 117.125, 31.826}, {"创新产业园", 117.140, 31.830}}},
        {340194, "经开区", 117.214, 31.776, 17000,
         {{"明珠广场", 117.218, 31.783}, {"大学城", 117.200, 31.770}, {"锦绣大道", 117.232, 31.781},
          {"翡翠路", 117.224, 31.768}}},
    };
    return seeds;
}

const char *const kStreets =
    "长江西路,黄山路,金寨路,望江西路,马鞍山路,合作化路,徽州大道,繁华大道,习友路,潜山路,休宁路,祁门路,"
    "南二环路,北一环路,宿松路,包河大道,紫云路,庐州大道,淮河路,长江东路,临泉路,铜陵路,明光路,蒙城路,"
    "阜阳路,清溪路,怀宁路,翡翠路,天门路,科学大道";
const char *const kSurnames =
    "王,李,张,刘,陈,杨,黄,赵,吴,周,徐,孙,马,朱,胡,郭,何,高,林,罗,郑,梁,谢,宋,唐,许,韩,冯,邓,曹,彭,曾,肖,田,董,袁,潘";
const char *const kGivenNames =
    "伟,芳,娜,敏,静,丽,强,磊,军,洋,勇,艳,杰,娟,涛,明,超,秀英,霞,平,刚,桂英,建华,晓东,海燕,文博,子涵,雨欣,"
    "浩然,梓萱,俊杰,欣怡,宇航,思远,佳琪,志强,丹,鹏,婷,晨";
const char *const kPrimarySchools =
    "合肥师范附小,南门小学,安庆路小学,屯溪路小学,琥珀小学,六安路小学,芙蓉小学,朝霞小学,西园新村小学,"
    "望湖小学,滨湖寿春小学,红星路小学,桐城路小学";
const char *const kMiddleSchools =
    "合肥一中,合肥八中,合肥一六八中学,合肥四十五中,合肥五十中,合肥四十二中,合肥三十八中,合肥寿春中学,"
    "合肥四十六中,合肥七中,合肥二中,合肥三中";
const char *const kDevelopers =
    "万科地产,保利发展,碧桂园集团,绿地控股,中海地产,华润置地,金地集团,龙湖地产,招商蛇口,融创中国,新城控股,"
    "安徽置地,合肥城建,高速地产";
const char *const kPropertyCompanies =
    "万科物业,保利物业,碧桂园服务,绿城服务,中海物业,华润万象生活,长城物业,安徽新亚物业,合肥华仑物业";
// Entries are separated by ASCII commas, while commas within a sentence must be full-width. An
// ASCII comma inside a remark would cut it into two entries.
const char *const kSaleRemarks =
    "业主诚心出售，价格可谈,满五唯一，税费低,换房急售，看房提前预约,业主定居外地，委托全权出售,"
    "房东自住装修，保养很好,南北通透，采光好,小区环境安静，适合自住,业主置换学区房，诚心卖";
const char *const kRentRemarks =
    "家电齐全，拎包入住,房东好说话，可短租,近地铁，上班方便,首次出租，干净整洁,"
    "可办居住证，随时看房,房东不在本地，钥匙在店里";
const char *const kFollows =
    "已联系业主，价格可谈,业主说暂时不考虑降价,带客户看房，客户觉得价格偏高,业主更换了联系电话,"
    "复核房源信息，情况属实,业主要求看房前一天预约,已拍实勘照片,业主同意独家委托";
const char *const kSaleDescriptions =
    "户型方正，南北通透，动静分区合理。,小区物业管理好，绿化率高，居住舒适。,"
    "周边配套成熟，步行可达超市和菜市场。,双学区，满五唯一，税费少。";
const char *const kRentDescriptions =
    "精装修，家具家电齐全，拎包入住。,近地铁站，出行方便。,房东人好，押一付三，可月付。";

// ---------------------------------------------------------------------------

struct Building
{
    int id;
    int number;
    int units;
    int floors;
};

// Holds what ListingMaker copies into a listing. buildings must not be empty when a listing is
// drawn, and each building needs at least one unit and one floor.
struct Estate
{
    int id = 0;
    QByteArray name;
    QByteArray districtName;
    QByteArray areaName;
    QByteArray address;
    QByteArray primarySchool;
    QByteArray middleSchool;
    // Yuan per square metre. Sale prices and monthly rents are both worked out from it.
    int unitPrice = 0;
    // Changes the layout, size and type of every listing on the estate. It is true exactly when
    // the building type is the last of the five in writeEstates().
    bool villa = false;
    QVector<Building> buildings;
};

// The two role texts are built once per person, so filling a listing only chooses between them and
// does no JSON work per row.
struct Staff
{
    int id = 0;
    int storeId = 0;
    int job = 0;
    QByteArray storeName;
    QByteArray name;
    QByteArray phone;
    QByteArray role;            // {"name","phone","review":true} as the listing columns hold it
    QByteArray roleUnreviewed;  // the same awaiting review
};

// Everything a listing is drawn from.
struct ListingContext
{
    // Estates are kept in ascending id order. pickEstate() favours low positions, so the order
    // decides which estates get many listings. Neither this list nor the agents may be empty when
    // listings are drawn.
    QVector<Estate> estates;
    QVector<Staff> agents;
    QHash<QByteArray, int> districtPrices;   // district name -> unit price
    int companyId = kCompanyId;
};

// One row for a table of the client's column lists, bound straight to SQLite.
// Columns not set hold 0 or the empty text by their declared type.
class RowBuffer
{
public:
    // Takes the column list once and keeps parallel arrays with one slot per column. A type other
    // than int or float counts as text, so an unset varchar column is bound as the empty text and
    // not as null.
    explicit RowBuffer(const QList<CompanyTableColumn> &columns)
    {
        m_keys.reserve(size_t(columns.size()));
        for (const CompanyTableColumn &column : columns) {
            m_keys.push_back(column.value(QStringLiteral("key")).toString().toStdString());
            const QString type = column.value(QStringLiteral("type")).toString();
            m_defaults.push_back(type == QLatin1String("int") ? Int
                                 : type == QLatin1String("float") ? Real : Text);
        }
        // The index holds views into the strings of m_keys, so it is filled only after the last
        // push_back: a growing vector moves its strings and would leave earlier views dangling.
        // For the same reason m_keys must not change later. If a key occurs twice, the first
        // column keeps it.
        for (size_t i = 0; i < m_keys.size(); ++i)
            m_index.emplace(std::string_view(m_keys[i]), int(i));
        m_kinds.resize(m_keys.size());
        m_ints.resize(m_keys.size());
        m_reals.resize(m_keys.size());
        m_texts.resize(m_keys.size());
        reset();
    }

    // Names no columns, so values go in by position. The table must have been created from the
    // same column list in the same order, as tableDefinition() does.
    QByteArray insertStatement(const char *table) const
    {
        QByteArray sql = "insert into " + QByteArray(table) + " values(";
        for (size_t i = 0; i < m_keys.size(); ++i)
            sql += i == 0 ? "?" : ",?";
        return sql + ")";
    }

    // Restores the kind as well as the value. A column that held a text in one row goes back to
    // its declared type for the next.
    void reset()
    {
        for (size_t i = 0; i < m_keys.size(); ++i) {
            m_kinds[i] = m_defaults[i];
            m_ints[i] = 0;
            m_reals[i] = 0;
            m_texts[i].clear();
        }
    }

    // The kind follows the value passed, not the declared column type. An int goes in as an
    // integer, and what num() returns goes in as text.
    void set(std::string_view key, int value) { setInt(key, value); }
    void set(std::string_view key, qint64 value) { setInt(key, value); }
    void set(std::string_view key, double value)
    {
        if (const int i = indexOf(key); i >= 0) {
            m_kinds[size_t(i)] = Real;
            m_reals[size_t(i)] = value;
        }
    }
    // Like the other setters, does nothing for a key that is not in the column list. A misspelt
    // key therefore loses its value without an error, and the column keeps its default.
    void set(std::string_view key, const QByteArray &value)
    {
        if (const int i = indexOf(key); i >= 0) {
            m_kinds[size_t(i)] = Text;
            m_texts[size_t(i)] = value;
        }
    }

    // Binds every column, set or not, so nothing from the previous row stays behind in the
    // statement. Positions count from 0.
    bool insert(RawStatement &statement)
    {
        for (size_t i = 0; i < m_keys.size(); ++i) {
            switch (m_kinds[i]) {
            case Int: statement.bindInt(int(i), m_ints[i]); break;
            case Real: statement.bindDouble(int(i), m_reals[i]); break;
            case Text: statement.bindText(int(i), m_texts[i]); break;
            }
        }
        // The reset comes after the step and also when the step fails. Optional columns such as
        // garage or keys thus never leak into the next listing.
        const bool ok = statement.step();
        reset();
        return ok;
    }

private:
    enum Kind { Int, Real, Text };

    int indexOf(std::string_view key) const
    {
        // Looks the key up as a view, so setting a column by a literal name builds no std::string.
        const auto found = m_index.find(key);
        return found == m_index.end() ? -1 : found->second;
    }
    void setInt(std::string_view key, qint64 value)
    {
        if (const int i = indexOf(key); i >= 0) {
            m_kinds[size_t(i)] = Int;
            m_ints[size_t(i)] = value;
        }
    }

    std::vector<std::string> m_keys;
    std::vector<Kind> m_defaults;
    std::unordered_map<std::string_view, int> m_index;
    std::vector<Kind> m_kinds;
    std::vector<qint64> m_ints;
    std::vector<double> m_reals;
    std::vector<QByteArray> m_texts;
};

// QJsonObject orders its keys by name, which gives name, phone, review whatever the order written
// here. Names and phones are escaped by the JSON writer.
QByteArray roleText(const QByteArray &name, const QByteArray &phone, bool reviewed)
{
    return QJsonDocument(QJsonObject{{"name", QString::fromUtf8(name)},
                                     {"phone", QString::fromUtf8(phone)},
                                     {"review", reviewed}})
        .toJson(QJsonDocument::Compact);
}

// Columns of the client's list, with `id` as the row key of the demo table.
QString tableDefinition(const char *table, const QList<CompanyTableColumn> &columns)
{
    QStringList definitions;
    for (const CompanyTableColumn &column : columns) {
        const QString key = column.value(QStringLiteral("key")).toString();
        const QString type = column.value(QStringLiteral("type")).toString();
        // In SQLite an "integer primary key" column is the row id itself, so lookups by id need no
        // extra index and a repeated id makes the insert fail. The column names are quoted, so one
        // that is also an SQL keyword still works.
        definitions << (key == QLatin1String("id") ? QStringLiteral("\"id\" integer primary key")
                                                   : QStringLiteral("\"%1\" %2").arg(key, type));
    }
    return QStringLiteral("create table %1(%2)").arg(QLatin1String(table), definitions.join(QLatin1Char(',')));
}

// ---------------------------------------------------------------------------
// The listing itself.

// The photos of a listing as its photo tab holds them: one to three per room
// category and the video, each a picture of the few the detail's routes
// draw. Made with the listing, so that opening it changes nothing.
struct ListingPhoto
{
    int type;
    QByteArray title;
    QByteArray photo;
    QByteArray video;
};

// Indexed by the photo type stored in housephoto. The video's title must stay last, at
// kVideoCategory, because listingPhotos() loops over every type below it.
const char *const kPhotoCategoryTitles[] = {"其他", "户型图", "厨房图", "客厅图", "卧室图", "卫生间", "室外图", "房源视频"};
constexpr int kVideoCategory = 7;

// Depends on the id alone and draws nothing. ListingMaker calls it for the columns of the house
// row and insertListings() calls it again for the housephoto rows, and the two agree for that
// reason.
QVector<ListingPhoto> listingPhotos(int houseId)
{
    QVector<ListingPhoto> photos;
    for (int type = 0; type < kVideoCategory; ++type) {
        // For id 100001 the types 0 to 6 get 3, 1, 2, 3, 1, 2 and 3 photos. That makes 15, and the
        // video adds a sixteenth entry.
        const int count = 1 + (houseId + type) % 3;
        for (int i = 0; i < count; ++i) {
            // i stays below 3 and types lie 7 apart, so the seeds of one listing's room photos
            // never coincide and each address is distinct.
            photos.append({type, QByteArray(kPhotoCategoryTitles[type]) + QByteArray::number(i + 1),
                           DemoGenerator::roomPictureAddress(houseId * 31 + type * 7 + i).toUtf8(), QByteArray()});
        }
    }
    photos.append({kVideoCategory, QByteArray(kPhotoCategoryTitles[kVideoCategory]),
                   DemoGenerator::roomPictureAddress(houseId * 13).toUtf8(), DemoGenerator::videoAddress().toUtf8()});
    return photos;
}

// The record's side of them: the photos named in order, and the description
// pictures, the first floor plan or living room its cover.
QByteArray photoColumn(const QVector<ListingPhoto> &photos)
{
    QByteArray joined;
    for (const ListingPhoto &photo : photos) {
        // The video entry carries a still picture of its own, which must not appear among the
        // photos.
        if (photo.type == kVideoCategory)
            continue;
        if (!joined.isEmpty())
            joined += ',';
        joined += photo.photo;
    }
    return joined;
}

QByteArray descriptionPictures(const QVector<ListingPhoto> &photos)
{
    QJsonArray chosen;
    // Goes by category first, so every floor plan is considered before a living room. Listing
    // 100001 has one floor plan, which becomes the cover, and its first living room takes the
    // second place. With two or more floor plans no living room is used.
    for (int type : {1, 3}) {
        for (const ListingPhoto &photo : photos) {
            // isEmpty() is read before the append, so only the first picture is marked true. The
            // key "frist" is stored with this spelling, and whatever reads the column has to use
            // the same one.
            if (photo.type == type && chosen.size() < 2)
                chosen.append(QJsonObject{{"frist", chosen.isEmpty()}, {"url", QString::fromUtf8(photo.photo)}});
        }
    }
    return compactJson(chosen).toUtf8();
}

// Evaluations agents left on a listing: one to three.
struct ListingEvaluation
{
    const char *name;
    const char *content;
};

// insertListings() takes the first 1 + id % 3 of these, so the array needs at least three entries.
const ListingEvaluation kEvaluations[] = {{"王磊", "南北通透，采光很好，业主诚心出售。"},
                                          {"陈静", "小区环境安静，离地铁步行十分钟。"},
                                          {"刘洋", "装修保养得不错，可以拎包入住。"}};

// Turns random draws into one consistent listing in the shared row buffer. It writes nothing to
// the database: the caller inserts the row after make() and before the next make().
class ListingMaker
{
public:
    // Converts every word list once, so each listing only picks from ready UTF-8 texts. Lists
    // drawn with weighted() need at least as many entries as there are weights at the call. The
    // context and the row are held by reference and must outlive the maker.
    ListingMaker(const ListingContext &context, RowBuffer &row) : m_context(context), m_row(row)
    {
        m_decorations = utf8(demosettings::decorations());
        m_certificates = utf8(demosettings::certificates());
        m_saleTags = utf8(demosettings::saleTags());
        m_rentTags = utf8(demosettings::rentTags());
        m_payWays = utf8(demosettings::payWays());
        m_traffic = utf8(demosettings::traffic());
        m_property1 = utf8(demosettings::property1());
        m_facilities = utf8(demosettings::facilities());
        m_sources = utf8(demosettings::sources());
        m_towards = utf8(demosettings::towards());
        m_saleStates = utf8(demosettings::saleStates());
        m_rentStates = utf8(demosettings::rentStates());
        m_surnames = utf8(kSurnames);
        m_saleRemarks = utf8(kSaleRemarks);
        m_rentRemarks = utf8(kRentRemarks);
        m_follows = utf8(kFollows);
        m_saleDescriptions = utf8(kSaleDescriptions);
        m_rentDescriptions = utf8(kRentDescriptions);
        m_digits = utf8("零,一,两,三,四,五,六");
        m_houseTypes = utf8("住宅,公寓,商铺,写字楼");
        m_moveIns = utf8("随时,一周内,两周内,一月内");
        m_garages = utf8("地下车位,地面车位,独立车库");
        // Groups the agents by store so that make() can choose a colleague of the listing's agent
        // without searching the whole staff.
        for (const Staff &member : m_context.agents)
            m_colleagues[member.storeId].append(member);
    }

    // Fills the row of one listing changed last at `changed`.
    void make(Rng &rng, int id, qint64 created, qint64 changed)
    {
        // Estate, agent, sale or rent, and building are drawn first, since nearly everything below
        // depends on them. The references point into the context, which must not change during the
        // call.
        const Estate &estate = pickEstate(rng);
        const Staff &agent = rng.pick(m_context.agents);
        const bool sale = rng.chance(0.7);
        const Building &building = rng.pick(estate.buildings);

        m_row.set("id", id);
        m_row.set("types", sale ? 0 : 1);
        m_row.set("userphone", agent.phone);
        m_row.set("mycommunityid", estate.id);
        m_row.set("name", estate.name);
        m_row.set("buildingNo", num(building.number));
        const int floor = rng.range(1, building.floors);
        const int unit = rng.range(1, building.units);
        // Floor times 100 plus a door from 1 to 4: door 3 on floor 12 is 1203. The floor drawn
        // above is used again for the floors column and the price, so the three agree.
        m_row.set("roomNo", num(floor * 100 + rng.range(1, 4)));
        m_row.set("unitNo", num(unit));
        m_row.set("floors", floor);
        m_row.set("allfloors", building.floors);
        m_row.set("dongid", building.id);
        m_row.set("district", estate.districtName);
        m_row.set("area", estate.areaName);
        m_row.set("address", estate.address);
        m_row.set("primaryschool", estate.primarySchool);
        m_row.set("middleschool", estate.middleSchool);

        // Layout and size.
        const int rooms = estate.villa ? rng.range(4, 6) : 1 + rng.weighted({12, 35, 38, 12, 3});
        // Halls and baths follow the number of rooms. Some branches draw and others are fixed, so
        // the number of draws differs between listings; a listing's content still depends only on
        // the state of the generator when it starts.
        const int halls = rooms >= 3 ? 2 : rng.range(1, 2);
        const int baths = rooms >= 4 ? rng.range(2, 3) : (rooms == 3 ? rng.range(1, 2) : 1);
        // Both tables are indexed by the number of rooms. Villas reach 6 rooms, hence seven
        // entries, and entry 0 only fills the place of "no rooms".
        static const int minArea[] = {0, 35, 60, 85, 120, 160, 200};
        static const int spanArea[] = {0, 25, 35, 55, 80, 120, 160};
        // Square metres with two decimals. Three rooms start at 85 and span 55, so a draw of 0.5
        // gives 112.5.
        const double area = std::round((minArea[rooms] + rng.unit() * spanArea[rooms]) * 100) / 100;
        m_row.set("room", rooms);
        m_row.set("hall", halls);
        m_row.set("huxingwei", baths);
        m_row.set("builtuparea", area);
        m_row.set("hutype", num(rooms) + QByteArray("室") + num(halls) + QByteArray("厅") + num(baths)
                                + QByteArray("卫"));

        // Price.
        double price;
        int unitPrice;
        if (sale) {
            // Ground and top floor cost five per cent less. In a villa of two floors that applies
            // to both.
            const double floorFactor = floor == 1 || floor == building.floors ? 0.95 : 1.0;
            // The flat's own price per square metre lies within ten per cent of the estate's,
            // before the floor factor.
            const double unitValue = estate.unitPrice * (0.9 + rng.unit() * 0.2) * floorFactor;
            // 89.5 square metres at 24,321 yuan are 2,176,729.5 yuan. Divided by 1000 and rounded
            // that is 2177, and so 217.7 in units of ten thousand.
            price = std::round(area * unitValue / 1000) / 10;   // ten thousand yuan, one decimal
            // Worked back from the rounded price, so that the price and unit price shown agree:
            // 217.7 over 89.5 square metres gives 24,324, not the 24,321 it started from.
            unitPrice = int(std::lround(price * 10000 / area));
        } else {
            // A month's rent per square metre is about a six-hundredth of the sale price. At
            // 24,000 yuan that is 40, varied by up to fifteen per cent either way.
            const double rate = estate.unitPrice / 600.0 * (0.85 + rng.unit() * 0.3);
            // Rounded to whole hundreds and never below 500 yuan. At a rate of 40, 89.5 square
            // metres come to 3580, stored as 3600, and the unit price becomes 40.
            price = std::max(500.0, std::round(area * rate / 100) * 100);   // yuan a month
            unitPrice = int(std::lround(price / area));
            m_row.set("zuunit", QByteArray("元/月"));
        }
        m_row.set("price", price);
        m_row.set("unitprice", unitPrice);

        // Description of the flat.
        const QByteArray decoration = m_decorations.at(rng.weighted({10, 25, 20, 38, 7}));
        m_row.set("renovation", decoration);
        // The eight weights belong to the entries of demosettings::towards() by position, so
        // reordering that list shifts the likelihoods. The same holds for the other weighted lists
        // here.
        m_row.set("toward", m_towards.at(rng.weighted({40, 20, 12, 8, 6, 6, 4, 4})));
        m_row.set("housetype", estate.villa ? QByteArray("别墅")
                                            : m_houseTypes.at(rng.weighted({90, 7, 2, 1})));
        m_row.set("attribute", estate.villa ? QByteArray("别墅") : QByteArray("普通住宅"));
        // The last two numbers bound how many draws are made, not how many entries result; see
        // someOf().
        m_row.set("peitao", someOf(rng, m_facilities, 3, 8));
        m_row.set("traffic", someOf(rng, m_traffic, 0, 2));
        m_row.set("tags", someOf(rng, sale ? m_saleTags : m_rentTags, 0, 3));
        m_row.set("source", rng.pick(m_sources));
        if (sale) {
            m_row.set("property", m_certificates.at(rng.weighted({25, 15, 35, 15, 10})));
            m_row.set("propertyquan", m_property1.at(rng.weighted({90, 6, 4})));
            m_row.set("remark", rng.pick(m_saleRemarks));
        } else {
            m_row.set("payway", m_payWays.at(rng.weighted({45, 20, 10, 15, 10})));
            m_row.set("rentway", rng.chance(0.8) ? QByteArray("整租") : QByteArray("合租"));
            m_row.set("ruzhutime", m_moveIns.at(rng.weighted({50, 20, 15, 15})));
            m_row.set("remark", rng.pick(m_rentRemarks));
        }
        m_row.set("remarkshow", rng.chance(0.7) ? 1 : 0);
        const bool garage = rng.chance(0.25);
        m_row.set("havegarage", garage ? 1 : 0);
        if (garage)
            m_row.set("garage", m_garages.at(rng.weighted({70, 20, 10})));

        // Agency side.
        const bool keys = rng.chance(0.35);
        m_row.set("havekeys", keys ? 1 : 0);
        if (keys)
            m_row.set("keys", QByteArray("钥匙在") + agent.storeName);
        // The half chance is drawn only when there are no keys. With keys the answer is fixed and
        // the generator does not move.
        m_row.set("seetime", keys ? QByteArray("有钥匙") : (rng.chance(0.5) ? QByteArray("随时") : QByteArray("预约")));
        m_row.set("createtime", demotime::fixed(created));
        m_row.set("lasttime", demotime::fixed(changed));
        if (rng.chance(0.85)) {
            m_row.set("follows", rng.pick(m_follows));
            // The extra 1 makes `changed` itself possible and keeps the bound positive when both
            // times are equal. The follow-up then falls exactly on that moment.
            m_row.set("followtime", demotime::fixedMinutes(created + rng.below64(changed - created + 1)));
        }
        m_row.set("state", QByteArray("有效"));
        m_row.set("companyid", m_context.companyId);
        m_row.set("sf", rng.chance(0.12) ? 1 : 0);
        m_row.set("stype", rng.chance(0.2) ? 1 : 0);
        m_row.set("housestatus", rng.chance(0.97) ? 1 : 0);
        m_row.set("storeid", agent.storeId);
        m_row.set("storename", agent.storeName);
        const QVector<QByteArray> &states = sale ? m_saleStates : m_rentStates;
        // Nine weights, so the sale list and the rent list both need nine states in matching
        // order. The index is kept because the test for positions 6 and 7 below uses it.
        const int stateIndex = rng.weighted({20, 30, 25, 10, 4, 2, 3, 4, 2});
        m_row.set("newstate", states.at(stateIndex));
        m_row.set("istop", rng.chance(0.03) ? 1 : 0);
        m_row.set("suopan", rng.chance(0.02) ? 1 : 0);
        m_row.set("fengpan", rng.chance(0.01) ? 1 : 0);
        const bool exclusive = rng.chance(0.06);
        m_row.set("hbdujia", exclusive ? 1 : 0);
        // Every listing has its video (below); the draw stays so that the
        // rest of the company comes out as before.
        rng.chance(0.04);
        // Uses the id only, so these columns match the rows insertListings() writes to housephoto
        // for the same listing.
        const QVector<ListingPhoto> photos = listingPhotos(id);
        m_row.set("photo", photoColumn(photos));
        m_row.set("havevideo", 1);
        m_row.set("describespicture", descriptionPictures(photos));

        // Owner contacts.
        QByteArray contacts = "[" + contact(rng);
        // One listing in five gets a second contact. Each contact is a complete JSON object, and
        // the brackets around them make the column a JSON array.
        if (rng.chance(0.2))
            contacts += "," + contact(rng);
        m_row.set("contacts", contacts + "]");

        // The people of the listing: entering and maintaining always, others
        // as the listing's history gives them.
        // The listing is filed under its agent's store, and 录入人 reads
        // "name-store": whoever entered it works there too. One draw either
        // way, so the rest of the company comes out as before.
        const QVector<Staff> &colleagues = m_colleagues[agent.storeId];
        const Staff &enterer = rng.chance(0.7) ? agent : rng.pick(colleagues);
        int roles = 0;
        // Writes the person into the given column and counts the role for the progress below. One
        // role in ten is stored as still awaiting review, and it counts all the same.
        auto role = [&](const char *key, const Staff &staff) {
            m_row.set(key, rng.chance(0.9) ? staff.role : staff.roleUnreviewed);
            ++roles;
        };
        role("lururen", enterer);
        role("weihuren", agent);
        m_row.set("author", enterer.name);
        if (rng.chance(0.3))
            role("weituoren", rng.pick(m_context.agents));
        if (rng.chance(0.4))
            role("shikanren", rng.pick(m_context.agents));
        // Tied to the same flag as the havekeys column, so a key holder appears only on a listing
        // that has keys, and it is always the agent whose store is named there.
        if (keys)
            role("yaoshiren", agent);
        if (exclusive)
            role("dujiaren", agent);
        // States 6 and 7 are the only ones that bring this person in, so their position in the
        // state lists must not move on its own.
        if (stateIndex >= 6 && stateIndex <= 7)
            role("chengjiaoren", rng.pick(m_context.agents));
        // Seven roles are possible, and the first two are always present. Integer division gives
        // 28 for two roles, 42 for three and 100 for all seven.
        m_row.set("jindu", roles * 100 / 7);

        // Title and text.
        const QByteArray layout = m_digits.at(qMin(rooms, 6)) + QByteArray("室") + m_digits.at(halls) + QByteArray("厅");
        // The area is rounded to whole metres for the title only, so 89.73 reads as 90 while
        // builtuparea keeps its decimals.
        m_row.set("title", estate.name + " " + decoration + layout + " " + QByteArray::number(area, 'f', 0)
                               + QByteArray("平"));
        if (rng.chance(0.25))
            m_row.set("describes", rng.pick(sale ? m_saleDescriptions : m_rentDescriptions));
    }

private:
    const Estate &pickEstate(Rng &rng) const
    {
        // Some estates are popular, most have a few listings.
        const double u = rng.unit();
        // An exponent above 1 pulls draws towards the front: with 40 estates a draw of 0.5 gives
        // 0.379 times 40, so position 15 and not 20. The first tenth of the estates receives about
        // a fifth of the listings.
        const int index = int(std::pow(u, 1.4) * m_context.estates.size());
        return m_context.estates.at(qBound(0, index, m_context.estates.size() - 1));
    }

    QByteArray someOf(Rng &rng, const QVector<QByteArray> &pool, int least, int most) const
    {
        // The number of draws, not of results. A position drawn twice counts once, so five draws
        // may leave four entries. The limit by pool size also makes an empty pool draw nothing.
        const int count = rng.range(least, qMin(most, pool.size()));
        QVector<bool> chosen(pool.size(), false);
        for (int i = 0; i < count; ++i)
            chosen[rng.below(pool.size())] = true;
        QByteArray text;
        // Walks the pool rather than the draws, so the entries come out without duplicates and in
        // pool order, whatever order they were drawn in.
        for (int i = 0; i < pool.size(); ++i) {
            if (!chosen.at(i))
                continue;
            if (!text.isEmpty())
                text += ',';
            text += pool.at(i);
        }
        return text;
    }

    // A contact as the listing forms keep it: "level" is the form of address
    // ("先生" or "女士") that the name also ends in.
    QByteArray contact(Rng &rng) const
    {
        // Converted on the first call and kept for all makers, as the list never changes.
        static const QVector<QByteArray> titles = utf8("先生,女士");
        static const char *const prefixes[] = {"139", "138", "137", "136", "135", "158", "159", "188",
                                               "186", "187", "189", "177", "152", "151"};
        // A prefix of three digits and eight more, the first of them not zero, make eleven digits.
        // The 14 is the length of the prefix list and has to change with it.
        const QByteArray phone = prefixes[rng.below(14)] + num(10000000 + rng.below(90000000));
        const QByteArray surname = rng.pick(m_surnames);
        const QByteArray title = rng.pick(titles);
        // Joined by hand without escaping. That works because surnames, titles and digits contain
        // no quotes or backslashes; a text from elsewhere would have to go through QJsonObject.
        return "{\"level\":\"" + title + "\",\"name\":\"" + surname + title + "\",\"phone\":\"" + phone + "\"}";
    }

    const ListingContext &m_context;
    QHash<int, QVector<Staff>> m_colleagues;   // the agents by store
    // Shared with insertListings(), which inserts and thereby clears it between two calls of
    // make().
    RowBuffer &m_row;
    QVector<QByteArray> m_decorations, m_certificates, m_saleTags, m_rentTags, m_payWays, m_traffic,
        m_property1, m_facilities, m_sources, m_towards, m_saleStates, m_rentStates, m_surnames, m_saleRemarks,
        m_rentRemarks, m_follows, m_saleDescriptions, m_rentDescriptions, m_digits, m_houseTypes, m_moveIns,
        m_garages;
};

// Writes listings firstId to firstId + count - 1 with their photos and evaluations, and stops at
// the first failure. It opens no transaction of its own, so removing rows written before a failure
// is up to the caller. `times` sets both times and may draw from the generator; `changed` should
// not be earlier than `created`. A count of zero writes nothing and succeeds.
bool insertListings(DemoConnection &connection, const ListingContext &context, Rng &rng, int firstId, int count,
                    const std::function<void(Rng &, qint64 &, qint64 &)> &times, QString *error)
{
    RowBuffer row(CompanySQLConfig_DataSqltable::houseColumns());
    RawStatement insert(connection.handle(), row.insertStatement("house"));
    if (!insert.isValid()) {
        if (error)
            *error = insert.errorText();
        return false;
    }
    RawStatement photo(connection.handle(), "insert into housephoto(houseid, type, title, photo, video) "
                                            "values(?,?,?,?,?)");
    RawStatement evaluation(connection.handle(), "insert into houseeval(houseid, username, userface, time, content) "
                                                 "values(?,?,'',?,?)");
    // Both statements are checked before the first row is written, so a missing table is reported
    // while nothing has been inserted yet.
    for (RawStatement *statement : {&photo, &evaluation}) {
        if (!statement->isValid()) {
            if (error)
                *error = statement->errorText();
            return false;
        }
    }
    ListingMaker maker(context, row);
    for (int i = 0; i < count; ++i) {
        const int id = firstId + i;
        qint64 created = 0;
        qint64 changed = 0;
        // Called before make(), so any draws for the times come ahead of the listing's own draws.
        times(rng, created, changed);
        maker.make(rng, id, created, changed);
        bool ok = row.insert(insert);
        // Follows whichever statement ran last, so that the error text below comes from the one
        // that failed.
        RawStatement *failed = &insert;
        // The photo rows are written only once the house row is in. A failed step ends the loop at
        // the next entry and also keeps the evaluation loop from starting.
        for (const ListingPhoto &entry : listingPhotos(id)) {
            if (!ok)
                break;
            photo.bindInt(0, id);
            photo.bindInt(1, entry.type);
            photo.bindText(2, entry.title);
            photo.bindText(3, entry.photo);
            photo.bindText(4, entry.video);
            ok = photo.step();
            failed = &photo;
        }
        // The evaluations were written while the listing was kept up.
        for (int k = 0; ok && k < 1 + id % 3; ++k) {
            // Puts the evaluations at one, two and three quarters of the way from created to
            // changed. If four days lie between the two, they fall on days one, two and three.
            // Slashes in the date become dashes for this table.
            const QByteArray time = demotime::fixedMinutes(created + (changed - created) * (k + 1) / 4).replace('/', '-');
            const QByteArray name(kEvaluations[k].name);
            const QByteArray content(kEvaluations[k].content);
            evaluation.bindInt(0, id);
            evaluation.bindText(1, name);
            evaluation.bindText(2, time);
            evaluation.bindText(3, content);
            ok = evaluation.step();
            failed = &evaluation;
        }
        if (!ok) {
            if (error)
                *error = failed->errorText();
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// The whole company.

class CompanyBuilder
{
public:
    // Copies the options, so the caller may drop them, but keeps a reference to the connection.
    // Construction writes nothing; all work happens in build().
    CompanyBuilder(DemoConnection &connection, const DemoOptions &options)
        : m_connection(connection), m_options(options), m_rng(options.seed)
    {
        // Without a given time the company is dated to the start of the current day. Two builds
        // with one seed on the same day then agree, while builds on different days differ in their
        // dates.
        const QDateTime now = options.now.isValid() ? options.now
                                                    : QDateTime(QDate::currentDate(), QTime(0, 0));
        m_now = demotime::wallSeconds(now);
    }

    // The error pointer is kept for the helpers and may be null. On failure the transaction is
    // rolled back, so either the whole company exists or nothing of it.
    bool build(QString *error)
    {
        m_error = error;
        QSqlDatabase db = m_connection.database();
        // These two settings come before the transaction because SQLite does not change them
        // inside one. They save disk waits during the bulk load; a rollback still works, as the
        // journal is kept in memory.
        exec(QStringLiteral("pragma journal_mode=memory"));
        exec(QStringLiteral("pragma synchronous=off"));
        if (!beginWork(db))
            return fail(db.lastError().text());
        // The order matters, and && stops at the first failure. writeMeta() fixes the estate count
        // that writeEstates() uses, staff and estates fill the context that writeListings() draws
        // from, and the user lists refer to listing ids. The indexes come last, so they are built
        // once instead of being updated on every insert.
        const bool ok = createSchema() && writeMeta() && writeCity() && writeStaff() && writeEstates()
                        && writeListings() && writeUserLists() && writeSettings()
                        && exec(QStringLiteral("create index house_sync on house(lasttime,id)"))
                        && exec(QStringLiteral("create index community_sync on community(lasttime,id)"));
        if (!ok) {
            rollbackWork(db);
            return false;
        }
        if (!commitWork(db))
            return fail(db.lastError().text());
        // Brings back the usual disk syncing once the bulk load has been committed.
        exec(QStringLiteral("pragma synchronous=normal"));
        return true;
    }

private:
    // Returns false so that callers can write `return fail(...)`. Only an empty error string is
    // filled: the first cause stays, and a caller must not pass in a string that already has text.
    bool fail(const QString &text)
    {
        if (m_error && m_error->isEmpty())
            *m_error = text;
        return false;
    }

    bool exec(const QString &sql)
    {
        QSqlQuery query(m_connection.database());
        if (!query.exec(sql))
            return fail(query.lastError().text() + QStringLiteral(": ") + sql);
        return true;
    }

    bool run(QSqlQuery &query)
    {
        if (!query.exec())
            return fail(query.lastError().text());
        return true;
    }

    // The house and community tables come from the same column lists that RowBuffer uses, which is
    // what makes its insert by position fit. The other tables are filled by position too, so
    // adding a column here means adding a value to the matching insert.
    bool createSchema()
    {
        const QStringList statements{
            QStringLiteral("create table meta(key varchar primary key, value varchar)"),
            QStringLiteral("create table city(id int primary key, name varchar, lng varchar, lat varchar)"),
            QStringLiteral("create table district(id int primary key, cityid int, name varchar, lng varchar, "
                           "lat varchar, border varchar, sort int)"),
            QStringLiteral("create table area(id int primary key, districtid int, name varchar, lng varchar, "
                           "lat varchar, border varchar, sort int)"),
            QStringLiteral("create table store(id int primary key, name varchar, districtid int, areaid int, "
                           "address varchar, phone varchar)"),
            QStringLiteral("create table job(id int primary key, name varchar, ismanager int, sort int)"),
            QStringLiteral("create table jobright(jobid int, itemid int, selected int, range int, count int, "
                           "sons varchar, primary key(jobid, itemid))"),
            QStringLiteral("create table staff(id int primary key, storeid int, jobid int, name varchar, "
                           "phone varchar unique, sex int, salt varchar, password varchar, headerphoto varchar, "
                           "quyustore varchar, money float, entrytime varchar, state int)"),
            QStringLiteral("create table userlist(staffid int primary key, collection varchar, "
                           "history varchar, newremind varchar)"),
            QStringLiteral("create table setting(path varchar primary key, data varchar)"),
            QStringLiteral("create table deleted(kind int, id int, deltime varchar)"),
            QStringLiteral("create index deleted_sync on deleted(kind, deltime)"),
            tableDefinition("house", CompanySQLConfig_DataSqltable::houseColumns()),
            tableDefinition("community", CompanySQLConfig_DataSqltable::communityColumns()),
            // The listing detail's photos, evaluations and publishing channels.
            QStringLiteral("create table housephoto(id integer primary key autoincrement, houseid int, type int, "
                           "title varchar, photo varchar, video varchar)"),
            QStringLiteral("create index housephoto_of on housephoto(houseid, type)"),
            QStringLiteral("create table houseeval(id integer primary key autoincrement, houseid int, "
                           "username varchar, userface varchar, time varchar, content varchar)"),
            QStringLiteral("create index houseeval_of on houseeval(houseid)"),
            QStringLiteral("create table housechannel(houseid int primary key, weidian int, weiguanwang int, "
                           "kanfangji int, anxuan int)"),
        };
        // Table creation is part of the transaction in SQLite, so a failure halfway leaves no
        // tables behind after the rollback.
        for (const QString &statement : statements) {
            if (!exec(statement))
                return false;
        }
        return true;
    }

    // Records the options next to the data, with the estate count and time actually used rather
    // than those asked for.
    bool writeMeta()
    {
        // A requested number is only capped. Otherwise there is one estate for every 25 listings,
        // with at least 40: 2500 listings give 100 estates, while 500 would give 20 and get 40.
        m_estateCount = m_options.estates > 0 ? qMin(m_options.estates, kMaxEstates)
                                              : qBound(40, m_options.listings / 25, kMaxEstates);
        const QList<QPair<QString, QString>> values{
            {"generator", QString::number(DemoGenerator::kVersion)},
            {"seed", QString::number(m_options.seed)},
            {"listings", QString::number(m_options.listings)},
            {"estates", QString::number(m_estateCount)},
            {"stores", QString::number(m_options.stores)},
            {"staffperstore", QString::number(m_options.staffPerStore)},
            {"now", QString::fromLatin1(demotime::fixed(m_now))},
            {"companyid", QString::number(kCompanyId)},
            {"companyname", "安家置业房产经纪有限公司"},
            {"shortname", "安家置业"},
            {"cityid", QString::number(kCityId)},
            {"servicephone", "400-820-5566"},
            {"companytel", "0551-65889900"},
        };
        QSqlQuery query(m_connection.database());
        query.prepare(QStringLiteral("insert into meta values(?,?)"));
        for (const auto &value : values) {
            query.addBindValue(value.first);
            // Executing a QSqlQuery starts its positional binding over, so one prepared query
            // serves all rows. The same pattern is used in the steps below.
            query.addBindValue(value.second);
            if (!run(query))
                return false;
        }
        return true;
    }

    // Draws a six-sided outline around the centre as "lng,lat" points joined by semicolons. The
    // first point is not repeated at the end.
    static QString border(double lng, double lat, double radius)
    {
        QStringList points;
        for (int i = 0; i < 6; ++i) {
            const double angle = M_PI / 3 * i;
            // At this latitude a degree of longitude is about 0.85 times as long as a degree of
            // latitude, so the factor makes the outline about as wide as it is tall. For a centre
            // of 117.26, 31.851 and a radius of 0.03 the first point is 117.290000,31.851000.
            points << QStringLiteral("%1,%2").arg(lng + radius * std::cos(angle), 0, 'f', 6)
                          .arg(lat + radius * 0.85 * std::sin(angle), 0, 'f', 6);
        }
        return points.join(QLatin1Char(';'));
    }

    bool writeCity()
    {
        QSqlQuery city(m_connection.database());
        city.prepare(QStringLiteral("insert into city values(?,?,?,?)"));
        city.addBindValue(kCityId);
        city.addBindValue(QStringLiteral("合肥"));
        city.addBindValue(QStringLiteral("117.227239"));
        city.addBindValue(QStringLiteral("31.820586"));
        if (!run(city))
            return false;

        QSqlQuery district(m_connection.database());
        district.prepare(QStringLiteral("insert into district values(?,?,?,?,?,?,?)"));
        QSqlQuery area(m_connection.database());
        area.prepare(QStringLiteral("insert into area values(?,?,?,?,?,?,?)"));
        int districtSort = 0;
        for (const DistrictSeed &seed : districtSeeds()) {
            district.addBindValue(seed.id);
            district.addBindValue(kCityId);
            district.addBindValue(QString::fromUtf8(seed.name));
            district.addBindValue(QString::fromLatin1(coordinate(seed.lng)));
            district.addBindValue(QString::fromLatin1(coordinate(seed.lat)));
            district.addBindValue(border(seed.lng, seed.lat, 0.03));
            district.addBindValue(++districtSort);
            if (!run(district))
                return false;
            int areaSort = 0;
            for (const AreaSeed &areaSeed : seed.areas) {
                ++areaSort;
                // District id times 100 plus the position from 1, so the first area of district
                // 340104 is 34010401. writeStaff() and writeEstates() work the id out again with
                // the same rule, so all three must change together.
                area.addBindValue(seed.id * 100 + areaSort);
                area.addBindValue(seed.id);
                area.addBindValue(QString::fromUtf8(areaSeed.name));
                area.addBindValue(QString::fromLatin1(coordinate(areaSeed.lng)));
                area.addBindValue(QString::fromLatin1(coordinate(areaSeed.lat)));
                area.addBindValue(border(areaSeed.lng, areaSeed.lat, 0.008));
                area.addBindValue(areaSort);
                if (!run(area))
                    return false;
            }
        }
        return true;
    }

    bool writeStaff()
    {
        QSqlQuery job(m_connection.database());
        job.prepare(QStringLiteral("insert into job values(?,?,?,?)"));
        for (const demosettings::JobEntry &entry : demosettings::jobs()) {
            job.addBindValue(int(entry.id));
            job.addBindValue(QString::fromUtf8(entry.name));
            job.addBindValue(entry.manager ? 1 : 0);
            // The id also serves as the sort order, so jobs are listed by id.
            job.addBindValue(int(entry.id));
            if (!run(job))
                return false;
        }
        if (!writeRights())
            return false;

        // Stores, spread over the districts and their areas.
        const auto &districts = districtSeeds();
        const QVector<QByteArray> streets = utf8(kStreets);
        // At least one store exists even if none was asked for, since every staff member needs a
        // store.
        const int storeCount = qMax(1, m_options.stores);
        QSqlQuery store(m_connection.database());
        store.prepare(QStringLiteral("insert into store values(?,?,?,?,?,?)"));
        QSet<QString> storeNames;
        QHash<int, QString> storeNameById;
        for (int i = 0; i < storeCount; ++i) {
            // Goes round the eight districts first and moves to each district's next area after a
            // full round. Store 9, counting from 0, lies in district 1 at area 1, as 9 % 8 and 9 /
            // 8 are both 1.
            const DistrictSeed &district = districts.at(size_t(i) % districts.size());
            const int areaIndex = int((size_t(i) / districts.size()) % district.areas.size());
            QString name = QString::fromUtf8(district.areas.at(size_t(areaIndex)).name) + QStringLiteral("店");
            // Once a district runs out of areas, its names repeat and get a number. Store 40 comes
            // back to the first area of the first district, whose plain name is taken, so a 2 goes
            // in before the last character.
            for (int n = 2; storeNames.contains(name); ++n)
                name = QString::fromUtf8(district.areas.at(size_t(areaIndex)).name) + QString::number(n)
                       + QStringLiteral("店");
            storeNames.insert(name);
            const int id = kFirstStoreId + i;
            storeNameById.insert(id, name);
            store.addBindValue(id);
            store.addBindValue(name);
            store.addBindValue(district.id);
            // areaIndex counts from 0 and the stored area ids from 1, hence the added 1.
            store.addBindValue(district.id * 100 + areaIndex + 1);
            store.addBindValue(QString::fromUtf8(m_rng.pick(streets)) + QString::number(m_rng.range(1, 399))
                               + QStringLiteral("号"));
            store.addBindValue(QStringLiteral("0551-6%1").arg(m_rng.range(1000000, 9999999)));
            if (!run(store))
                return false;
        }

        // Staff: the company's managers first, then every store's team.
        struct Member
        {
            int storeId;
            Job job;
        };
        // The general manager must stay first: the loop below gives entry 0 the demo staff id,
        // name and phone. An area manager is added only when there is more than one store.
        QVector<Member> members{{kFirstStoreId, GeneralManager}};
        if (storeCount > 1)
            members.append({kFirstStoreId, AreaManager});
        members.append({kFirstStoreId, Assistant});
        const int perStore = qMax(1, m_options.staffPerStore);
        for (int i = 0; i < storeCount; ++i) {
            members.append({kFirstStoreId + i, StoreManager});
            // The manager counts towards perStore, so n starts at 1. With four or more people the
            // second is a listing clerk and the rest are agents. Two stores of four, with the
            // three company members, make 11 people.
            for (int n = 1; n < perStore; ++n)
                members.append({kFirstStoreId + i, n == 1 && perStore >= 4 ? ListingClerk : Agent});
        }

        const QVector<QByteArray> surnames = utf8(kSurnames);
        const QVector<QByteArray> givenNames = utf8(kGivenNames);
        static const char *const prefixes[] = {"138", "139", "137", "136", "135", "158", "159", "188", "186", "187"};
        // Starts with the demo phone in it, so no drawn number can repeat it and break the unique
        // column.
        QSet<QByteArray> phones{kDemoPhoneBytes()};
        QSqlQuery staff(m_connection.database());
        staff.prepare(QStringLiteral("insert into staff values(?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        QStringList areaStores;
        // The area manager looks after the first three stores, or all of them if there are fewer.
        for (int i = 0; i < qMin(3, storeCount); ++i)
            areaStores << QString::number(kFirstStoreId + i);
        for (int i = 0; i < members.size(); ++i) {
            const Member &member = members.at(i);
            const int id = DemoGenerator::kDemoStaffId + i;
            QByteArray name;
            QByteArray phone;
            if (i == 0) {
                name = QByteArray("陈志远");
                phone = kDemoPhoneBytes();
            } else {
                name = m_rng.pick(surnames) + m_rng.pick(givenNames);
                // Draws again until the number is new. Each retry takes further draws, so a change
                // to the set of reserved phones can change everything generated after it.
                do {
                    phone = prefixes[m_rng.below(10)] + num(10000000 + m_rng.below(90000000));
                } while (phones.contains(phone));
                phones.insert(phone);
            }
            // The salt comes from the seeded generator like everything else, so the same seed also
            // gives the same password hashes.
            const QString salt = QString::number(m_rng.next(), 16);
            staff.addBindValue(id);
            staff.addBindValue(member.storeId);
            staff.addBindValue(int(member.job));
            staff.addBindValue(QString::fromUtf8(name));
            staff.addBindValue(QString::fromLatin1(phone));
            staff.addBindValue(m_rng.below(2));
            staff.addBindValue(salt);
            staff.addBindValue(DemoGenerator::passwordHash(salt, QString::fromLatin1(DemoGenerator::kDemoPassword)));
            staff.addBindValue(QString());
            staff.addBindValue(member.job == AreaManager ? areaStores.join(QLatin1Char(',')) : QString());
            staff.addBindValue(member.job == GeneralManager ? 1280.5 : double(m_rng.range(0, 300)));
            staff.addBindValue(QString::fromLatin1(demotime::fixed(m_now - m_rng.below64(3 * 365 * kDaySeconds))));
            staff.addBindValue(1);
            if (!run(staff))
                return false;

            // Everyone but the assistants may own listings, managers and clerks included. The
            // general manager is always added, so the context has an agent even in the smallest
            // company.
            if (member.job != Assistant) {
                Staff agent;
                agent.id = id;
                agent.storeId = member.storeId;
                agent.job = member.job;
                agent.storeName = storeNameById.value(member.storeId).toUtf8();
                agent.name = name;
                agent.phone = phone;
                agent.role = roleText(name, phone, true);
                agent.roleUnreviewed = roleText(name, phone, false);
                m_context.agents.append(agent);
            }
        }
        return true;
    }

    static QByteArray kDemoPhoneBytes() { return QByteArray(DemoGenerator::kDemoPhone); }

    bool writeRights()
    {
        QSqlQuery right(m_connection.database());
        right.prepare(QStringLiteral("insert into jobright values(?,?,?,?,?,?)"));
        // Writes one row for every pair of job and right, granted or not, so a reader finds an
        // explicit entry for each pair.
        for (const demosettings::JobEntry &job : demosettings::jobs()) {
            for (const demosettings::RightItem &item : demosettings::rightItems()) {
                const demosettings::Grant grant = demosettings::jobGrant(job.id, item);
                right.addBindValue(int(job.id));
                right.addBindValue(item.id);
                right.addBindValue(grant.selected ? 1 : 0);
                right.addBindValue(grant.range);
                right.addBindValue(grant.count);
                right.addBindValue(grant.sons);
                if (!run(right))
                    return false;
            }
        }
        return true;
    }

    bool writeEstates()
    {
        const auto &districts = districtSeeds();
        for (const DistrictSeed &district : districts)
            m_context.districtPrices.insert(QByteArray(district.name), district.unitPrice);
        const QVector<QByteArray> streets = utf8(kStreets);
        const QVector<QByteArray> primarySchools = utf8(kPrimarySchools);
        const QVector<QByteArray> middleSchools = utf8(kMiddleSchools);
        const QVector<QByteArray> developers = utf8(kDevelopers);
        const QVector<QByteArray> propertyCompanies = utf8(kPropertyCompanies);
        const QVector<QByteArray> buildingTypes = utf8("高层,小高层,多层,洋房,别墅");

        RowBuffer row(CompanySQLConfig_DataSqltable::communityColumns());
        RawStatement insert(m_connection.handle(), row.insertStatement("community"));
        if (!insert.isValid())
            return fail(insert.errorText());

        QSet<int> usedNames;
        // The number of different combination values, from 0 up to one less than this.
        const int combinations = kPrefixCount * kSuffixCount * kPhaseCount;
        for (int i = 0; i < m_estateCount; ++i) {
            // A fresh name: random tries first, then the next free combination.
            int combination = -1;
            // The first 12 tries stay in phase 0, which gives names without a phase. The last 8
            // add a phase from 1 to 7 and so open up fresh numbers when the plain ones are
            // crowded.
            for (int attempt = 0; attempt < 20 && combination < 0; ++attempt) {
                const int candidate = m_rng.below(kPrefixCount * kSuffixCount)
                                      + (attempt < 12 ? 0 : m_rng.range(1, kPhaseCount - 1))
                                            * kPrefixCount * kSuffixCount;
                if (!usedNames.contains(candidate))
                    combination = candidate;
            }
            // Runs only if all 20 tries hit used numbers. It takes the lowest free one, and there
            // always is one, because kMaxEstates is smaller than the number of combinations.
            for (int candidate = 0; combination < 0 && candidate < combinations; ++candidate) {
                if (!usedNames.contains(candidate))
                    combination = candidate;
            }
            usedNames.insert(combination);
            // The number is read like digits: prefix first, then suffix, then phase. For 1500 the
            // prefix is 1500 % 36 = 24, the suffix 1500 / 36 % 40 = 1 and the phase 1500 / 1440 =
            // 1. Different numbers therefore differ in at least one part.
            const NamePart &prefix = kEstatePrefixes[combination % kPrefixCount];
            const NamePart &suffix = kEstateSuffixes[combination / kPrefixCount % kSuffixCount];
            const NamePart &phase = kEstatePhases[combination / (kPrefixCount * kSuffixCount)];

            const DistrictSeed &district = districts.at(size_t(m_rng.below(int(districts.size()))));
            const int areaIndex = m_rng.below(int(district.areas.size()));
            const AreaSeed &area = district.areas.at(size_t(areaIndex));
            // One index for the building type, its weight and both floor tables below, so these
            // lists must stay in step. Index 4 is the villa.
            const int typeIndex = m_rng.weighted({35, 25, 22, 13, 5});

            Estate estate;
            estate.id = kFirstEstateId + i;
            estate.name = QByteArray(prefix.text) + suffix.text + phase.text;
            estate.districtName = district.name;
            estate.areaName = area.name;
            estate.address = m_rng.pick(streets) + num(m_rng.range(1, 999)) + QByteArray("号");
            // One estate in five has no schools. Both stay empty together, and its listings copy
            // the empty texts.
            if (m_rng.chance(0.8)) {
                estate.primarySchool = m_rng.pick(primarySchools);
                estate.middleSchool = m_rng.pick(middleSchools);
            }
            // 75 to 135 per cent of the district's typical price, rounded to whole hundreds. At
            // 24,000 a draw of 0.5 gives the factor 1.05 and so 25,200.
            estate.unitPrice = int(std::lround(district.unitPrice * (0.75 + m_rng.unit() * 0.6) / 100)) * 100;
            estate.villa = typeIndex == 4;

            const double lng = area.lng + (m_rng.unit() - 0.5) * 0.02;
            const double lat = area.lat + (m_rng.unit() - 0.5) * 0.02;
            static const int floorLow[] = {18, 11, 6, 6, 2};
            static const int floorHigh[] = {33, 17, 7, 11, 3};
            // At most 60 buildings. Building ids leave only two digits for the number, so a count
            // of 100 or more would run into the next estate's ids.
            const int buildingCount = estate.villa ? m_rng.range(20, 60) : m_rng.range(4, 30);
            QJsonArray buildings;
            int households = 0;
            for (int b = 1; b <= buildingCount; ++b) {
                Building building{estate.id * 100 + b, b, estate.villa ? 1 : m_rng.range(1, 3),
                                  m_rng.range(floorLow[typeIndex], floorHigh[typeIndex])};
                estate.buildings.append(building);
                // Counts two homes per floor and unit, and one for villas. Three units of 18
                // floors add 108.
                households += building.units * building.floors * (estate.villa ? 1 : 2);
                // Stored as JSON in the building column, with the name as text and the id, unit
                // and floors as numbers. loadContext() reads these fields by the same names and
                // types.
                buildings.append(QJsonObject{
                    {"id", building.id},
                    {"name", QString::number(b)},
                    {"unit", building.units},
                    {"floors", building.floors},
                    {"lng", QString::fromLatin1(coordinate(lng + (m_rng.unit() - 0.5) * 0.003))},
                    {"lat", QString::fromLatin1(coordinate(lat + (m_rng.unit() - 0.5) * 0.003))},
                });
            }

            // Estates were created two to four years ago and changed within the last two, so the
            // change always comes after the creation.
            const qint64 created = m_now - kTwoYears - m_rng.below64(kTwoYears);
            const qint64 changed = m_now - m_rng.below64(kTwoYears);
            // The first 15 prefixes choose their developer by position, and the first eleven
            // entries of both lists match one for one. With 14 developers, prefix 14 wraps round
            // to developer 0. Later prefixes draw one at random.
            const int developer = combination % kPrefixCount < 15 ? combination % kPrefixCount % developers.size()
                                                                  : m_rng.below(developers.size());
            row.set("id", estate.id);
            row.set("companyid", kCompanyId);
            row.set("name", estate.name);
            row.set("district", district.id);
            row.set("districtname", estate.districtName);
            row.set("areaid", district.id * 100 + areaIndex + 1);
            row.set("areaname", estate.areaName);
            if (m_rng.chance(0.15))
                row.set("othrename", QByteArray(prefix.text) + QByteArray("小区"));
            row.set("address", estate.address);
            row.set("pinyin", QByteArray(prefix.pinyin) + suffix.pinyin + phase.pinyin);
            row.set("lng", coordinate(lng));
            row.set("lat", coordinate(lat));
            row.set("years", num(estate.villa ? m_rng.range(2008, 2020) : m_rng.range(1996, 2022)));
            row.set("green", num(m_rng.range(25, 45)) + "%");
            row.set("primaryschool", estate.primarySchool);
            row.set("middleschool", estate.middleSchool);
            row.set("buildingtype", buildingTypes.at(typeIndex));
            // From 0.8 to 3.5 in steps of 0.1, always with one decimal.
            row.set("propertyfee", QByteArray::number(0.8 + m_rng.below(28) * 0.1, 'f', 1) + QByteArray("元/㎡/月"));
            row.set("propertycompany", m_rng.pick(propertyCompanies));
            row.set("buildingcompany", developers.at(developer));
            row.set("buildingcount", num(buildingCount));
            row.set("housecount", num(households));
            // Written as text, like the other numbers made with num(). loadContext() turns it back
            // into a number.
            row.set("price", num(estate.unitPrice));
            row.set("createtime", demotime::fixed(created));
            row.set("lasttime", demotime::fixed(changed));
            row.set("building", compactJson(buildings).toUtf8());
            if (m_rng.chance(0.1))
                row.set("complete", QByteArray("待完善物业信息"));
            QByteArray pictures;
            // Seeds of neighbouring estates lie 5 apart and each uses 3, so no two estates share a
            // picture address.
            for (int k = 0; k < 3; ++k)
                pictures += (k ? "," : "") + DemoGenerator::roomPictureAddress(estate.id * 5 + k + 100).toUtf8();
            row.set("picture", pictures);
            if (!row.insert(insert))
                return fail(insert.errorText());
            // Added only after the row went in, and in ascending id order, which is the order
            // loadContext() restores.
            m_context.estates.append(estate);
        }
        return true;
    }

    bool writeListings()
    {
        const qint64 now = m_now;
        auto times = [now](Rng &rng, qint64 &created, qint64 &changed) {
            // Between two years and one hour before now, so that even the newest listing has some
            // time in which to change.
            created = now - kTwoYears + rng.below64(kTwoYears - 3600);
            // Most listings were touched again some time after they were entered.
            changed = created + qint64(std::pow(rng.unit(), 0.6) * double(now - created));
        };
        // Ids start at 100001, and writeUserLists() relies on the same first id. The error pointer
        // goes straight through, since insertListings() reports its own failures.
        return insertListings(m_connection, m_context, m_rng, 100001, m_options.listings, times, m_error);
    }

    bool writeUserLists()
    {
        // The demo account has favourites, a browse history and notices.
        const int count = m_options.listings;
        // Without listings there is nothing to refer to, and the demo account simply has no row.
        if (count <= 0)
            return true;
        // Draws n different listing ids as a comma list. n must not exceed the number of listings,
        // or the loop would never find enough of them; both calls below limit it for that reason.
        auto ids = [&](int n) {
            QStringList list;
            while (list.size() < n) {
                const QString id = QString::number(100001 + m_rng.below(count));
                if (!list.contains(id))
                    list << id;
            }
            return list.join(QLatin1Char(','));
        };
        QStringList newest;
        // The highest ids, highest first: with 500 listings these are 100500, 100499 and 100498.
        // Nothing is drawn for them.
        for (int i = 0; i < qMin(3, count); ++i)
            newest << QString::number(100001 + count - 1 - i);
        QSqlQuery query(m_connection.database());
        query.prepare(QStringLiteral("insert into userlist values(?,?,?,?)"));
        query.addBindValue(DemoGenerator::kDemoStaffId);
        query.addBindValue(ids(qMin(5, count)));
        query.addBindValue(ids(qMin(12, count)));
        query.addBindValue(newest.join(QLatin1Char(',')));
        return run(query);
    }

    bool writeSettings()
    {
        QSqlQuery query(m_connection.database());
        query.prepare(QStringLiteral("insert into setting values(?,?)"));
        for (const demosettings::Download &download : demosettings::companyDownloads()) {
            query.addBindValue(download.path);
            // Each download is kept as ready JSON text under its path, so it can be looked up by
            // the primary key.
            query.addBindValue(compactJson(download.data));
            if (!run(query))
                return false;
        }
        return true;
    }

    DemoConnection &m_connection;
    DemoOptions m_options;
    Rng m_rng;
    qint64 m_now = 0;
    int m_estateCount = 0;
    ListingContext m_context;
    QString *m_error = nullptr;
};

// The estates and agents stored in a company, for listings added later.
bool loadContext(DemoConnection &connection, ListingContext &context, QString *error)
{
    QSqlQuery estates(connection.database());
    if (!estates.exec(QStringLiteral("select id, name, districtname, areaname, address, primaryschool, "
                                     "middleschool, price, buildingtype, building from community order by id"))) {
        if (error)
            *error = estates.lastError().text();
        return false;
    }
    while (estates.next()) {
        Estate estate;
        estate.id = estates.value(0).toInt();
        estate.name = estates.value(1).toString().toUtf8();
        estate.districtName = estates.value(2).toString().toUtf8();
        estate.areaName = estates.value(3).toString().toUtf8();
        estate.address = estates.value(4).toString().toUtf8();
        estate.primarySchool = estates.value(5).toString().toUtf8();
        estate.middleSchool = estates.value(6).toString().toUtf8();
        // A missing or unreadable price reads as 0 and is raised to 1000, so that sale prices on
        // the estate do not come out as zero.
        estate.unitPrice = qMax(1000, estates.value(7).toInt());
        // Has to match the last building type in writeEstates() to the letter, because the villa
        // flag itself is not stored.
        estate.villa = estates.value(8).toString() == QStringLiteral("别墅");
        // Text that is not valid JSON gives an empty array, and the estate then gets the default
        // building below.
        const QJsonArray buildings = QJsonDocument::fromJson(estates.value(9).toString().toUtf8()).array();
        for (const QJsonValue &value : buildings) {
            const QJsonObject building = value.toObject();
            // The name is stored as text and converted back to the building number; one that is
            // not a number becomes 0. Units and floors are at least 1, because make() draws a unit
            // and a floor from 1 up to them.
            estate.buildings.append(Building{building.value("id").toInt(),
                                             building.value("name").toString().toInt(),
                                             qMax(1, building.value("unit").toInt()),
                                             qMax(1, building.value("floors").toInt())});
        }
        // make() picks a building for every listing, so the list must not stay empty. The default
        // is number 1 with one unit and six floors, and its id 0 matches no real building.
        if (estate.buildings.isEmpty())
            estate.buildings.append(Building{0, 1, 1, 6});
        context.estates.append(estate);
    }

    QSqlQuery staff(connection.database());
    if (!staff.exec(QStringLiteral("select staff.id, staff.storeid, staff.jobid, store.name, staff.name, "
                                   "staff.phone from staff join store on store.id = staff.storeid "
                                   "where staff.jobid <> %1 and staff.state = 1 and staff.companyid = %2 "
                                   "order by staff.id")
                        .arg(int(Assistant))
                        .arg(kCompanyId))) {
        if (error)
            *error = staff.lastError().text();
        return false;
    }
    while (staff.next()) {
        Staff agent;
        agent.id = staff.value(0).toInt();
        agent.storeId = staff.value(1).toInt();
        agent.job = staff.value(2).toInt();
        agent.storeName = staff.value(3).toString().toUtf8();
        agent.name = staff.value(4).toString().toUtf8();
        agent.phone = staff.value(5).toString().toUtf8();
        agent.role = roleText(agent.name, agent.phone, true);
        agent.roleUnreviewed = roleText(agent.name, agent.phone, false);
        context.agents.append(agent);
    }
    // Drawing a listing picks one entry from each list and cannot do so from an empty one, so the
    // missing data is reported here instead.
    if (context.estates.isEmpty() || context.agents.isEmpty()) {
        if (error)
            *error = QStringLiteral("the company has no estates or no agents");
        return false;
    }
    return true;
}

} // namespace

// Expects a database without these tables: the create statements do not allow for existing ones,
// so on a filled database the first fails and the work is rolled back.
bool DemoGenerator::generate(DemoConnection &connection, const DemoOptions &options, QString *error)
{
    if (!connection.isOpen() || !connection.handle()) {
        if (error)
            *error = connection.errorText();
        return false;
    }
    return CompanyBuilder(connection, options).build(error);
}

// Gives every new listing the same time for creation and last change. The ids from firstId on must
// still be free, as they are the primary key.
bool DemoGenerator::addListings(DemoConnection &connection, quint64 seed, int firstId, int count, qint64 at,
                                QString *error)
{
    ListingContext context;
    if (!loadContext(connection, context, error))
        return false;
    // Mixes the first id into the seed, so batches with one seed but different first ids draw from
    // different sequences, while repeating the same seed and id gives the same draws. The product
    // wraps modulo 2^64.
    Rng rng(seed ^ (quint64(firstId) * 0x9E3779B97F4A7C15ULL));
    auto times = [at](Rng &, qint64 &created, qint64 &changed) {
        created = at;
        changed = at;
    };
    return insertListings(connection, context, rng, firstId, count, times, error);
}

// Static and without state, so an address can be worked out from its seed at any time. The text
// keeps {root} as a placeholder; it is not replaced here.
QString DemoGenerator::roomPictureAddress(int seed)
{
    // The seed rides along, so that the photos of one listing keep addresses
    // of their own, as files of their own would.
    return QStringLiteral("{root}detailfiles/room.png?n=%1&k=%2").arg(qAbs(seed) % kRoomPictures).arg(seed);
}

QString DemoGenerator::videoAddress()
{
    return QStringLiteral("{root}detailfiles/video.mp4");
}

// SHA-256 over salt, colon and password in UTF-8, as 64 lowercase hex digits. The staff rows hold
// results of this exact form, so changing the order, the separator or the encoding makes the
// stored hashes stop matching.
QString DemoGenerator::passwordHash(const QString &salt, const QString &password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((salt + QLatin1Char(':') + password).toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Built from the same table that fills the district and area tables, so names and order agree with
// a generated database without having to open one.
QList<DemoGenerator::CityDistrict> DemoGenerator::cityDistricts()
{
    QList<CityDistrict> districts;
    for (const DistrictSeed &seed : districtSeeds()) {
        CityDistrict district{QString::fromUtf8(seed.name), {}};
        for (const AreaSeed &area : seed.areas)
            district.areas << QString::fromUtf8(area.name);
        districts << district;
    }
    return districts;
}

} // namespace standin
