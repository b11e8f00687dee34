/*
 * Builds the fixed settings data of a demo company, starting from dictionaries written as
 * comma-separated text. The helpers turn those lists into JSON, and companyDownloads() pairs every
 * finished settings value with the server path that answers it. Several settings are JSON text
 * placed inside a string field rather than nested JSON, so compact() and itemSet() decide the wire
 * form as much as the content. Apart from constant lists kept in function statics there is no
 * shared state, and the functions can be called in any order. rightItems() stands apart as a plain
 * table of permission items.
 */
#include "standin/DemoSettings.h"

#include <QJsonDocument>

namespace standin {
namespace demosettings {

namespace {

// Entries are neither trimmed nor filtered: "a,,b" gives three entries with an empty one in the
// middle, and an empty text gives a list of one empty string. A value therefore cannot contain a
// comma itself.
QStringList split(const char *commaText)
{
    return QString::fromUtf8(commaText).split(QLatin1Char(','));
}

// Only arrays and objects survive this. Any other value, such as a number, goes through
// toObject(), which yields an empty object, and comes out as "{}".
QString compact(const QJsonValue &value)
{
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// The id is the one-based position in the list, so "毛坯,简装" becomes id 1 and id 2. Inserting or
// reordering names renumbers the entries behind them; appending at the end keeps the existing ids.
QJsonArray namedEntries(const QStringList &names)
{
    QJsonArray entries;
    for (int i = 0; i < names.size(); ++i)
        entries.append(QJsonObject{{"id", i + 1}, {"name", names.at(i)}});
    return entries;
}

// A stored column or search set: the ids in the order shown, each chosen or
// not; the client takes titles, widths and kinds from its own catalogues.
QString itemSet(const QList<int> &order, const QList<int> &chosen)
{
    QJsonArray items;
    // The result follows order, and chosen only sets the flag. With order {2, 1} and chosen {1, 9}
    // the items are 2 (off) and 1 (on); the 9 is dropped silently, so an id must stand in order to
    // appear at all.
    for (const int id : order)
        items.append(QJsonObject{{"id", id}, {"choose", chosen.contains(id)}});
    return compact(items);
}

QString stateLabels(const QStringList &labels)
{
    static const QStringList titles{"A", "B", "C", "D"};
    QJsonArray states;
    // Stops at the shorter list: three labels give A to C, and a fifth label is ignored.
    for (int i = 0; i < titles.size() && i < labels.size(); ++i)
        states.append(QJsonObject{{"title", titles.at(i)}, {"lable", labels.at(i)}});
    return compact(states);
}

QJsonArray textArray(const QStringList &texts)
{
    return QJsonArray::fromStringList(texts);
}

// Category ids count from 1 in the order of the table, so 装修 is 1 and 户型 is 5. The ids inside data
// restart at 1 for each category, which means an entry is identified only by category and entry id
// together.
QJsonArray houseCategories()
{
    const QList<QPair<QString, QStringList>> categories{
        {QStringLiteral("装修"), decorations()},
        {QStringLiteral("房产证"), certificates()},
        {QStringLiteral("房屋类型"), houseTypes()},
        {QStringLiteral("标签"), tags()},
        {QStringLiteral("户型"), layouts()},
    };
    QJsonArray reply;
    int id = 1;
    for (const auto &category : categories)
        reply.append(QJsonObject{{"id", id++}, {"name", category.first}, {"data", namedEntries(category.second)}});
    return reply;
}

QJsonObject houseBookConfig()
{
    // The tabs run from id 4 down to 1. The array carries this order to the client, so sorting it
    // by id would change what is sent.
    const QJsonArray tabs{
        QJsonObject{{"id", 4}, {"title", "出售房源"}, {"choose", true}},
        QJsonObject{{"id", 3}, {"title", "出租房源"}, {"choose", true}},
        QJsonObject{{"id", 2}, {"title", "我的出售"}, {"choose", true}},
        QJsonObject{{"id", 1}, {"title", "我的出租"}, {"choose", true}},
    };
    // The first list holds the ids and their order, the second those switched on. Here 11 is
    // listed but off, while 20 is on although it comes much later.
    const QString saleSearch = itemSet(
        {1, 2, 3, 4, 5, 6, 7, 8, 11, 10, 22, 23, 25, 26, 27, 28, 9, 13, 14, 18, 19, 20, 21, 35, 29, 30, 31,
         32, 33, 34, 70, 76, 77},
        {1, 2, 3, 4, 5, 6, 7, 8, 20, 23, 25, 26, 27, 28});
    const QString rentSearch = itemSet(
        {1, 2, 3, 4, 5, 6, 7, 8, 11, 10, 16, 23, 36, 25, 27, 28, 22, 9, 12, 13, 14, 15, 17, 38, 18, 21, 37,
         29, 30, 70},
        {1, 2, 3, 5, 6, 7, 8, 16, 23, 25, 27, 36, 37});
    const QString saleColumns = itemSet(
        {1, 2, 3, 4, 5, 6, 7, 26, 32, 22, 23, 18, 21, 9, 10, 15, 16, 17, 19, 24, 25, 28, 27, 29, 30, 31, 35,
         36, 61, 62},
        {1, 2, 3, 4, 5, 6, 7, 18, 22, 23, 24, 26, 32, 35});
    const QString rentColumns = itemSet(
        {1, 2, 3, 4, 5, 6, 7, 11, 13, 22, 23, 8, 9, 10, 12, 14, 21, 15, 16, 17, 18, 19, 24, 25, 35, 36, 31, 62},
        {1, 2, 3, 5, 6, 7, 11, 12, 13, 18, 22, 23, 24});
    // The sets and tabs go out as JSON text, the switches as plain numbers. The "my" and "store"
    // keys share the same strings, so a change to rentSearch, for example, reaches both
    // myrentsearch and storerentsearch.
    return QJsonObject{
        {"item", compact(tabs)},
        {"page", 20},
        {"enterfresh", 1},
        {"housepush", 1},
        {"setrepeat", "1,3"},
        {"myrentsearch", rentSearch},
        {"myrentshow", rentColumns},
        {"mysalesearch", saleSearch},
        {"mysaleshow", saleColumns},
        {"storerentsearch", rentSearch},
        {"storerentshow", rentColumns},
        {"storesalesearch", saleSearch},
        {"storesaleshow", saleColumns},
        {"companyGstate", 1},
        {"companySstate", 1},
        {"storeGstate", 1},
        {"storeSstate", 1},
        {"company_sale_style", 1},
        {"company_rent_style", 0},
        {"viewrecord", compact(QJsonArray{QJsonObject{{"id", 1}, {"choose", true}},
                                          QJsonObject{{"id", 2}, {"choose", false}},
                                          QJsonObject{{"id", 3}, {"choose", true}}})},
        {"chushoustate", stateLabels({"急售", "诚心出售", "正常出售", "观望"})},
        {"chuzustate", stateLabels({"急租", "诚心出租", "正常出租", "观望"})},
    };
}

// Joins the dictionaries back into the comma text they were split from, since these fields are
// strings and not arrays. The round trip is exact because no entry contains a comma.
QJsonObject houseBookCategory()
{
    return QJsonObject{
        {"property1", property1().join(',')},
        {"property2", property2().join(',')},
        {"traffic", traffic().join(',')},
        {"renttag", rentTags().join(',')},
        {"saletag", saleTags().join(',')},
        {"payway", payWays().join(',')},
    };
}

QJsonObject publicOfferConfig()
{
    // The two sets are independent even where they use the same number: 35 is switched on among
    // the columns but off in the search set.
    const QList<int> columns{1, 2, 3, 5, 6, 7, 18, 23, 24, 26, 32, 33, 34, 35};
    const QList<int> search{50, 2, 3, 25, 35, 26, 27, 5, 48, 8, 4, 51, 52, 28, 29};
    return QJsonObject{
        {"showsort", itemSet(columns, {1, 2, 3, 5, 6, 7, 23, 24, 26, 32, 35})},
        {"search", itemSet(search, {50, 2, 3, 25, 26, 27, 48, 8})},
    };
}

QJsonArray clientBookConfig()
{
    // Unlike stateLabels() this returns a real array, not text, and it loops over all four titles
    // without looking at the number of labels. Each caller must pass at least four, because at()
    // may not be given an index past the end.
    auto states = [](const QStringList &labels) {
        static const QStringList titles{"A", "B", "C", "D"};
        QJsonArray list;
        for (int i = 0; i < titles.size(); ++i)
            list.append(QJsonObject{{"title", titles.at(i)}, {"lable", labels.at(i)}});
        return list;
    };
    // The reply is an array with one object per type, 0 to 2. Types 0 and 2 repeat the same fukuan
    // texts, so a change to one has to be made in the other as well if they are to stay equal.
    return QJsonArray{
        QJsonObject{{"type", 0},
                    {"tags", textArray(split("首套,改善,学区,全款,急购,投资"))},
                    {"fukuan", textArray(split("全款,商业贷款,公积金贷款,组合贷款"))},
                    {"state", states(split("强意向,有意向,一般,暂缓"))}},
        QJsonObject{{"type", 1},
                    {"tags", textArray(split("整租,合租,近地铁,拎包入住,短租,公司租"))},
                    {"fukuan", textArray(split("押一付一,押一付三,半年付,年付"))},
                    {"state", states(split("急租,有意向,一般,暂缓"))}},
        QJsonObject{{"type", 2},
                    {"tags", textArray(split("刚需,改善,投资,学区"))},
                    {"fukuan", textArray(split("全款,商业贷款,公积金贷款,组合贷款"))},
                    {"state", states(split("强意向,有意向,一般,暂缓"))}},
    };
}

QJsonObject clientBookBaseConfig()
{
    const QJsonArray items{
        QJsonObject{{"id", 1}, {"title", "求购客源"}, {"choose", true}},
        QJsonObject{{"id", 2}, {"title", "求租客源"}, {"choose", true}},
        QJsonObject{{"id", 3}, {"title", "新房客源"}, {"choose", true}},
        QJsonObject{{"id", 4}, {"title", "我的客源"}, {"choose", true}},
    };
    // The id order is deliberate data, not a range: 60 comes before 59, and 54 and 60 are listed
    // but switched off.
    return QJsonObject{
        {"item", compact(items)},
        {"liebiaoitem", itemSet({49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 60, 59, 63},
                                {49, 50, 51, 52, 53, 55, 56, 57, 58, 59, 63})},
    };
}

// Shared by the sale and the rental contract settings, which differ only in tags and number
// prefix. The tags stay one comma-separated string here and are not split.
QJsonObject contractSetting(const char *tags, const char *prefix)
{
    return QJsonObject{
        {"tags", QString::fromUtf8(tags)},
        {"numberprefix", QString::fromUtf8(prefix)},
        {"needreview", 1},
    };
}

// Everything nested here is real JSON with booleans, not text as in houseBookConfig(). Sale has
// one flag per state letter, while rent has a single choose flag.
QJsonObject callSetting()
{
    return QJsonObject{
        {"isopen", 1},
        {"housebook", QJsonObject{{"sale", QJsonObject{{"A", true}, {"B", true}, {"C", false}, {"D", false}}},
                                  {"rent", QJsonObject{{"choose", true}}}}},
        {"clientbook", QJsonObject{{"ershoufang", true}, {"zufang", true}, {"xinfang", false}}},
        {"hetong", QJsonObject{{"ershoufang", true}, {"zufang", false}}},
    };
}

} // namespace

// For this and the next four dictionaries the order matters beyond display, because
// houseCategories() derives the entry ids from it.
QStringList decorations() { return split("毛坯,简装,中装,精装,豪装"); }
QStringList certificates() { return split("满五唯一,满五年,满两年,不满两年,未下证"); }
QStringList houseTypes() { return split("住宅,公寓,别墅,商铺,写字楼,车库"); }
QStringList tags() { return split("满五唯一,近地铁,学区房,南北通透,精装修,拎包入住,随时看房,急售,有车位,电梯房"); }
QStringList layouts() { return split("一室一厅,两室一厅,两室两厅,三室一厅,三室两厅,四室两厅,五室及以上"); }
QStringList saleTags() { return split("满五唯一,近地铁,学区房,南北通透,急售,业主诚心,有车位,电梯房"); }
QStringList rentTags() { return split("拎包入住,近地铁,随时看房,家电齐全,押一付一,可短租,精装修,独立卫生间"); }
QStringList payWays() { return split("押一付三,押一付一,押二付三,半年付,年付"); }
QStringList traffic() { return split("地铁1号线,地铁2号线,地铁3号线,地铁4号线,地铁5号线,公交直达,近高架"); }
QStringList property1() { return split("70年产权,50年产权,40年产权"); }
// Not interchangeable with certificates(): the wording differs, for instance 满两年 here and 满五年
// there, so a value from one list may be missing in the other.
QStringList property2() { return split("满五唯一,满两年,不满两年,未下证"); }
QStringList facilities()
{
    return split("水,电,煤气/天然气,有线电视,空调,暖气,电梯,宽带,冰箱,洗衣机,热水器,家具,灶具,微波炉,停车位");
}
QStringList sources() { return split("来电,来访,网络,朋友,扫街,委托,传单,独家"); }
QStringList towards() { return split("南北,南,东南,西南,东西,东,西,北"); }
// The same texts in the same order are written out again as the sub-options of permission item
// 114, and those of rentStates() as item 115. A state added here does not appear there by itself.
QStringList saleStates() { return split("A,B,C,D,暂不售,电话无效,成交,已售,无效"); }
QStringList rentStates() { return split("A,B,C,D,暂不租,电话无效,成交,已租,无效"); }

// The list is built anew on each call. The data is an array for the house categories and the
// client book config and an object for the others, so a reader of data has to handle both kinds.
QList<Download> companyDownloads()
{
    return {
        {QStringLiteral("publics/housecategory"), houseCategories()},
        {QStringLiteral("app/gethousebookconfig"), houseBookConfig()},
        {QStringLiteral("app/gethousebookcategory"), houseBookCategory()},
        {QStringLiteral("app/getpublicofferconfig"), publicOfferConfig()},
        {QStringLiteral("app/getclientbookconfig"), clientBookConfig()},
        {QStringLiteral("app/getclientbookbconfig"), clientBookBaseConfig()},
        {QStringLiteral("app/scontractSetting"), contractSetting("按揭,全款,急办,税费包干,带租约", "XS")},
        {QStringLiteral("app/scontractrentsetting"), contractSetting("年付,押一付三,公司租赁,可续租", "ZL")},
        {QStringLiteral("call/getsetting"), callSetting()},
    };
}

// The table is created on the first call and lives until the program ends, so the returned
// reference stays valid. The ids are unique but neither sorted nor gapless, and rows of one group
// stand next to each other. Other code refers to items by number, such as item 5 for buying
// services in the app centre, so an id must not be reused or renumbered.
const QList<RightItem> &rightItems()
{
    static const QList<RightItem> items{
        {1, "公司管理", "员工管理", ""},
        {3, "公司管理", "绑定电脑", ""},
        {5, "公司管理", "充值与应用购买", ""},
        {7, "房源管理", "录入房源", ""},
        {8, "房源管理", "编辑自己的房源", ""},
        {9, "房源管理", "编辑门店房源", ""},
        {10, "房源管理", "编辑公司房源", ""},
        {11, "房源管理", "上传房源图片", ""},
        {12, "房源管理", "导出房源图片", ""},
        {30, "房源管理", "私盘看房后须写跟进", ""},
        {31, "房源管理", "查看私盘业主电话", ""},
        {32, "房源管理", "查看公盘业主电话", ""},
        {33, "房源管理", "公盘看房后须写跟进", ""},
        {36, "房源管理", "修改房源状态", ""},
        {62, "房源管理", "推送房源", ""},
        {63, "房源管理", "编辑房源描述", ""},
        {64, "房源管理", "上传房源视频", ""},
        {95, "房源管理", "导出房源", ""},
        {99, "房源管理", "审核房源角色", "录入人,维护人,委托人,实勘人,钥匙人,独家人,成交人"},
        {100, "房源管理", "转移房源", ""},
        {102, "房源管理", "查看他人锁盘房源", ""},
        {103, "房源管理", "锁盘", ""},
        {104, "房源管理", "封盘", ""},
        {107, "房源管理", "置顶房源", ""},
        {108, "房源管理", "房源设为无效", ""},
        {109, "房源管理", "删除房源", ""},
        {110, "房源管理", "转为私盘", ""},
        {111, "房源管理", "查看隐藏号码", ""},
        {114, "房源管理", "出售房源可见状态", "A,B,C,D,暂不售,电话无效,成交,已售,无效"},
        {115, "房源管理", "出租房源可见状态", "A,B,C,D,暂不租,电话无效,成交,已租,无效"},
        {16, "客源管理", "录入客源", ""},
        {35, "客源管理", "删除客源", ""},
        {37, "客源管理", "修改客源状态", ""},
        {49, "客源管理", "查看客源", ""},
        {76, "客源管理", "转移客源", ""},
        {86, "客源管理", "导出客源", ""},
        {112, "客源管理", "查看客户电话", ""},
        {113, "客源管理", "客源详情", "跟进,带看,匹配,电话"},
        {18, "小区管理", "录入小区档案", ""},
        {19, "小区管理", "编辑楼栋房号与小区图片", ""},
        {21, "合同管理", "录入合同", ""},
        {22, "合同管理", "修改合同信息", ""},
        {23, "合同管理", "修改合同状态", ""},
        {28, "合同管理", "查看合同", ""},
        {89, "合同管理", "编辑合同步骤", ""},
        {44, "电子合同", "修改电子合同", ""},
        {45, "电子合同", "转入合同管理", ""},
        {87, "电子合同", "审核电子合同", ""},
        {88, "电子合同", "作废电子合同", ""},
        {90, "电子合同", "电子合同设置", ""},
        {91, "电子合同", "电子合同模板", ""},
        {92, "电子合同", "编辑电子合同模板", ""},
        {96, "电子合同", "下载电子合同", ""},
        {60, "新房管理", "查看新房楼盘", "楼盘信息,楼盘相册,户型,楼盘动态,佣金规则"},
        {61, "新房管理", "编辑新房楼盘", "楼盘信息,楼盘相册,户型,楼盘动态,佣金规则"},
        {70, "新房管理", "新房上架", ""},
        {71, "新房管理", "新房置顶", ""},
        {72, "新房管理", "新房移动", ""},
        {73, "新房管理", "新房删除", ""},
        {97, "新房管理", "新房推荐", ""},
        {65, "网站与微店", "房源上下架", ""},
        {66, "网站与微店", "删除网站房源", ""},
        {67, "网站与微店", "微店招聘", ""},
        {68, "网站与微店", "公司简介", ""},
        {69, "网站与微店", "轮播广告", ""},
        {93, "网站与微店", "审核网站房源", ""},
        {98, "网站与微店", "推荐网站房源", ""},
        {78, "金融产品", "添加金融产品", ""},
        {79, "金融产品", "修改金融产品", ""},
        {80, "金融产品", "金融产品上架", ""},
        {81, "金融产品", "金融产品下架", ""},
        {82, "金融产品", "删除金融产品", ""},
        {83, "金融产品", "推荐金融产品", ""},
        {84, "金融产品", "查看客户订单", ""},
        {85, "金融产品", "处理客户订单", ""},
        {46, "日常办公", "发布公告", ""},
        {50, "日常办公", "查看统计报表", ""},
        {51, "日常办公", "工作日报", ""},
        {54, "日常办公", "审核日报", ""},
        {55, "日常办公", "门店业绩", ""},
        {56, "日常办公", "员工业绩", ""},
        {57, "日常办公", "查看首页数据", ""},
    };
    return items;
}

} // namespace demosettings
} // namespace standin
