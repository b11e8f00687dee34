#include "standin/base/DemoSettings.h"

#include <QJsonDocument>
#include <QSet>

namespace standin {
namespace demosettings {

namespace {

QStringList split(const char *commaText)
{
    return QString::fromUtf8(commaText).split(QLatin1Char(','));
}

QString compact(const QJsonValue &value)
{
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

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
    for (const int id : order)
        items.append(QJsonObject{{"id", id}, {"choose", chosen.contains(id)}});
    return compact(items);
}

QString stateLabels(const QStringList &labels)
{
    static const QStringList titles{"A", "B", "C", "D"};
    QJsonArray states;
    for (int i = 0; i < titles.size() && i < labels.size(); ++i)
        states.append(QJsonObject{{"title", titles.at(i)}, {"lable", labels.at(i)}});
    return compact(states);
}

QJsonArray textArray(const QStringList &texts)
{
    return QJsonArray::fromStringList(texts);
}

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
    const QJsonArray tabs{
        QJsonObject{{"id", 4}, {"title", "出售房源"}, {"choose", true}},
        QJsonObject{{"id", 3}, {"title", "出租房源"}, {"choose", true}},
        QJsonObject{{"id", 2}, {"title", "我的出售"}, {"choose", true}},
        QJsonObject{{"id", 1}, {"title", "我的出租"}, {"choose", true}},
        QJsonObject{{"id", 5}, {"title", "资料盘"}, {"choose", true}},
    };
    const QString saleSearch = itemSet(
        {1, 2, 3, 4, 5, 6, 7, 8, 11, 10, 22, 23, 25, 26, 27, 28, 9, 13, 14, 18, 19, 20, 21, 35, 29, 30, 31,
         32, 33, 34, 70, 76, 77},
        {1, 2, 3, 4, 5, 6, 7, 8, 20, 23, 25, 26, 27, 28, 70});
    const QString rentSearch = itemSet(
        {1, 2, 3, 4, 5, 6, 7, 8, 11, 10, 16, 23, 36, 25, 27, 28, 22, 9, 12, 13, 14, 15, 17, 38, 18, 21, 37,
         29, 30, 70},
        {1, 2, 3, 5, 6, 7, 8, 16, 23, 25, 27, 28, 36, 37, 70});
    const QString saleColumns = itemSet(
        {1, 2, 3, 4, 5, 6, 7, 26, 32, 22, 23, 18, 21, 9, 10, 15, 16, 17, 19, 24, 25, 28, 27, 29, 30, 31, 35,
         36, 61, 62},
        {1, 2, 3, 4, 5, 6, 7, 18, 22, 23, 24, 26, 32, 35, 61});
    const QString rentColumns = itemSet(
        {1, 2, 3, 4, 5, 6, 7, 11, 13, 22, 23, 8, 9, 10, 12, 14, 21, 15, 16, 17, 18, 19, 24, 25, 35, 36, 31, 62},
        {1, 2, 3, 5, 6, 7, 11, 12, 13, 18, 22, 23, 24});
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
        // Building numbers hidden, floors shown: the lists read "12/18层".
        {"viewrecord", compact(QJsonArray{QJsonObject{{"id", 1}, {"choose", true}},
                                          QJsonObject{{"id", 2}, {"choose", false}},
                                          QJsonObject{{"id", 3}, {"choose", false}}})},
        {"chushoustate", stateLabels({"急售", "诚心出售", "正常出售", "观望"})},
        {"chuzustate", stateLabels({"急租", "诚心出租", "正常出租", "观望"})},
    };
}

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
    const QList<int> columns{1, 2, 3, 5, 6, 7, 18, 23, 24, 26, 32, 33, 34, 35};
    const QList<int> search{50, 2, 3, 25, 35, 26, 27, 5, 48, 8, 4, 51, 52, 28, 29};
    return QJsonObject{
        {"showsort", itemSet(columns, {1, 2, 3, 5, 6, 7, 23, 24, 26, 32, 35})},
        {"search", itemSet(search, {50, 2, 3, 25, 26, 27, 48, 8})},
    };
}

QJsonArray clientBookConfig()
{
    auto states = [](const QStringList &labels) {
        static const QStringList titles{"A", "B", "C", "D"};
        QJsonArray list;
        for (int i = 0; i < titles.size(); ++i)
            list.append(QJsonObject{{"title", titles.at(i)}, {"lable", labels.at(i)}});
        return list;
    };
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
        QJsonObject{{"id", 1}, {"title", "二手房客户"}, {"choose", true}},
        QJsonObject{{"id", 2}, {"title", "租房客户"}, {"choose", true}},
        QJsonObject{{"id", 3}, {"title", "新房客户"}, {"choose", true}},
        QJsonObject{{"id", 4}, {"title", "金融客户"}, {"choose", true}},
    };
    return QJsonObject{
        {"item", compact(items)},
        {"liebiaoitem", itemSet({49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 60, 59, 63},
                                {49, 50, 51, 52, 53, 55, 56, 57, 58, 59, 63})},
    };
}

// A contract kind's settings: its tags and charge subjects joined with ",",
// and the list columns it shows ("showtype": the text of a JSON array of
// {"choose", "id"} in the list's order).
QJsonObject contractSetting(const char *tags, const char *prefix, const char *chargeTypes, std::initializer_list<int> columns)
{
    QJsonArray shown;
    for (int id : columns)
        shown.append(QJsonObject{{"choose", true}, {"id", id}});
    return QJsonObject{
        {"tags", QString::fromUtf8(tags)},
        {"chargetype", QString::fromUtf8(chargeTypes)},
        {"showtype", QString::fromUtf8(QJsonDocument(shown).toJson(QJsonDocument::Compact))},
        {"numberprefix", QString::fromUtf8(prefix)},
        {"needreview", 1},
    };
}

// The collaboration rules the demo company keeps: two follow-ups and a call
// a week, and a floor plan and living room photo for a survey.
QJsonObject splitRules()
{
    QJsonArray photos;
    for (int type = 1; type <= 6; ++type) {
        const bool required = type == 1 || type == 3;
        photos.append(QJsonObject{{"choose", required}, {"count", required ? 1 : 0}, {"type", type}});
    }
    return QJsonObject{
        {"weihuren", QJsonObject{{"followcount", 2}, {"followdays", 7}, {"telcount", 1}, {"teldays", 7}}},
        {"shikanren", QJsonObject{{"shikancontent", photos}}},
    };
}

QJsonObject callSetting()
{
    return QJsonObject{
        {"isopen", true},
        {"housebook", QJsonObject{{"choose", true},
                                  {"sale", QJsonObject{{"choose", true}, {"A", true}, {"B", true}, {"C", false}, {"D", false}}},
                                  {"rent", QJsonObject{{"choose", true}}}}},
        {"clientbook", QJsonObject{{"choose", true}, {"ershoufang", true}, {"zufang", true}, {"xinfang", false}}},
        {"hetong", QJsonObject{{"choose", true}, {"ershoufang", true}, {"zufang", false}}},
    };
}

} // namespace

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
QStringList property2() { return split("满五唯一,满两年,不满两年,未下证"); }
QStringList facilities()
{
    return split("水,电,煤气/天然气,有线电视,空调,暖气,电梯,宽带,冰箱,洗衣机,热水器,家具,灶具,微波炉,停车位");
}
QStringList sources() { return split("来电,来访,网络,朋友,扫街,委托,传单,独家"); }
QStringList towards() { return split("南北,南,东南,西南,东西,东,西,北"); }
QStringList saleStates() { return split("A,B,C,D,暂不售,电话无效,成交,已售,无效"); }
QStringList rentStates() { return split("A,B,C,D,暂不租,电话无效,成交,已租,无效"); }

QList<Download> companyDownloads()
{
    return {
        {QStringLiteral("publics/housecategory"), houseCategories()},
        {QStringLiteral("app/gethousebookconfig"), houseBookConfig()},
        {QStringLiteral("app/gethousebookcategory"), houseBookCategory()},
        {QStringLiteral("app/getpublicofferconfig"), publicOfferConfig()},
        {QStringLiteral("app/getclientbookconfig"), clientBookConfig()},
        {QStringLiteral("app/getclientbookbconfig"), clientBookBaseConfig()},
        {QStringLiteral("app/scontractSetting"),
         contractSetting("按揭,全款,急办,税费包干,带租约", "XS", "中介费,贷款服务费,评估费,过户代办费",
                         {36, 37, 38, 61, 40, 41, 43, 46, 47, 44, 45, 48})},
        {QStringLiteral("app/scontractrentsetting"),
         contractSetting("年付,押一付三,公司租赁,可续租", "ZL", "中介费,租赁服务费,押金代收",
                         {36, 37, 38, 39, 40, 41, 42, 44, 45, 46, 47, 48})},
        {QStringLiteral("call/getsetting"), callSetting()},
        {QStringLiteral("fd/getfendanguize"), splitRules()},
    };
}

const char *const kWholeCompany = "全公司";
const char *const kOwnStore = "所在门店";
const char *const kSelfOnly = "仅自己";
const char *const kManagedArea = "所在管理区域";

const QList<RightModule> &rightModules()
{
    static const QList<RightModule> modules{
        {1, "基础权限"}, {2, "房源本"},   {3, "客户本"},   {4, "小区"}, {5, "合同"},   {6, "云采集"},
        {7, "城市公盘"}, {8, "地图"},     {9, "Inkvale"}, {10, "个人主页"}, {11, "新房"}, {12, "微官网"},
        {13, "金融"},    {14, "Ringlet"},
    };
    return modules;
}

QList<RangeChoice> rangeChoices(RangeKind kind)
{
    switch (kind) {
    case RangeKind::None:
        break;
    case RangeKind::CompanyStore:
        return {{0, kWholeCompany}, {1, kOwnStore}};
    case RangeKind::CompanyStoreSelf:
        return {{0, kWholeCompany}, {1, kOwnStore}, {2, kSelfOnly}};
    case RangeKind::ContractEdit:
        return {{0, kWholeCompany}, {3, kManagedArea}, {1, kOwnStore}, {2, kSelfOnly}};
    case RangeKind::ContractView:
        return {{0, kWholeCompany}, {3, kManagedArea}, {1, kOwnStore}};
    case RangeKind::DayReportMode:
        return {{0, "业务日清"}, {1, "管理日清"}};
    case RangeKind::CallRecords:
        return {{0, kSelfOnly}, {1, kOwnStore}, {2, kWholeCompany}};
    }
    return {};
}

const QList<RightItem> &rightItems()
{
    using R = RangeKind;
    static const char *const saleStates = "A,B,C,D,暂不售,电话无效,成交,已售,无效";
    static const char *const rentStates = "A,B,C,D,暂不租,电话无效,成交,已租,无效";
    static const char *const roles = "维护人,委托人,实勘人,钥匙人,独家代理人,成交人";
    static const char *const sections = "楼盘详情,楼盘相册,楼栋信息,销售政策,楼盘动态,楼盘介绍";
    static const QList<RightItem> items{
        {1, 1, "管理员工账号", R::CompanyStore, "", "", 0},
        {3, 1, "管理员工电脑", R::CompanyStore, "", "", 0},
        {5, 1, "充值、续费管理", R::None, "", "", 0},
        {35, 1, "管理门店", R::None, "", "", 0},

        {7, 2, "录入新房源", R::None, "", "", 0},
        {8, 2, "修改自己房源", R::None, "", "", 0},
        {9, 2, "修改公盘基本信息", R::None, "", "", 0},
        {10, 2, "修改公盘图片", R::None, "", "", 0},
        {11, 2, "修改公盘楼栋号", R::None, "", "", 9},
        {12, 2, "下载房源图片", R::None, "", "", 0},
        {29, 2, "限制公盘每天查看条数", R::None, "", "条", 0},
        {30, 2, "公盘查看必跟进", R::None, "", "", 0},
        {31, 2, "查看私盘楼栋号", R::CompanyStore, "", "", 0},
        {32, 2, "查看私盘电话号码", R::CompanyStore, "", "", 0},
        {33, 2, "私盘查看必跟进", R::None, "", "", 0},
        {34, 2, "私盘多少天后自动转化为公盘", R::None, "", "天", 0},
        {36, 2, "删除房源", R::CompanyStoreSelf, "", "", 0},
        {37, 2, "修改房源所在小区", R::CompanyStoreSelf, "", "", 0},
        {114, 2, "可查看出售状态房源", R::CompanyStoreSelf, saleStates, "", 0},
        {48, 2, "修改出售房源状态", R::CompanyStoreSelf, "", "", 0},
        {115, 2, "可查看出租状态房源", R::CompanyStoreSelf, rentStates, "", 0},
        {59, 2, "修改出租房源状态", R::CompanyStoreSelf, "", "", 0},
        {62, 2, "房源推广-推送房源", R::CompanyStoreSelf, "", "", 0},
        {63, 2, "房源推广-编辑", R::CompanyStoreSelf, "", "", 0},
        {64, 2, "房源推广-添加房源评价", R::None, "", "", 0},
        {84, 2, "房源推广-删除房源评价", R::CompanyStoreSelf, "", "", 0},
        {99, 2, "团队协作-信息审核", R::None, roles, "", 0},
        {100, 2, "团队协作-举报审核", R::None, "", "", 0},
        {101, 2, "私盘拥有上限", R::None, "", "条", 0},
        {102, 2, "查看锁盘房源", R::CompanyStore, "", "", 0},
        {103, 2, "私盘转公盘", R::CompanyStore, "", "", 0},
        {104, 2, "团队协作-分配维护人", R::CompanyStore, "", "", 0},
        {108, 2, "房源锁盘", R::CompanyStoreSelf, "", "", 0},
        {109, 2, "房源封盘", R::CompanyStoreSelf, "", "", 0},
        {110, 2, "房源置顶", R::CompanyStoreSelf, "", "", 0},
        {112, 2, "修改公盘联系人信息", R::None, "", "", 9},

        {16, 3, "录入客源", R::None, "", "", 0},
        {38, 3, "购房私客查看", R::CompanyStore, "", "", 0},
        {39, 3, "能否查看购房私客详情页", R::None, "", "", 38},
        {40, 3, "租房私客查看", R::CompanyStore, "", "", 0},
        {41, 3, "能否查看租房私客详情页", R::None, "", "", 40},
        {42, 3, "公客管理", R::CompanyStore, "分配,删除", "", 0},
        {52, 3, "查看购房私客号码", R::None, "", "", 39},
        {53, 3, "查看租房私客号码", R::None, "", "", 41},
        {74, 3, "新房私客查看", R::CompanyStore, "", "", 0},
        {75, 3, "能否查看新房私客详情页", R::None, "", "", 74},
        {76, 3, "查看新房私客号码", R::None, "", "", 75},
        {77, 3, "私客管理", R::CompanyStore, "分配,成交,转为公客,删除,修改状态", "", 0},
        {113, 3, "公客查看号码", R::None, "购房,租房,新房", "", 0},

        {18, 4, "添加小区档案", R::None, "", "", 0},
        {19, 4, "修改小区档案", R::None, "", "", 0},
        {54, 4, "删除小区档案", R::None, "", "", 0},
        {55, 4, "允许强制删除", R::None, "", "", 54},
        {56, 4, "修改小区名称及地址", R::None, "", "", 19},

        {21, 5, "录入合同", R::ContractEdit, "", "", 0},
        {22, 5, "修改合同", R::ContractEdit, "", "", 0},
        {23, 5, "修改合同状态", R::ContractEdit, "", "", 0},
        {28, 5, "查看合同", R::ContractView, "", "", 0},
        {89, 5, "修改合同办理步骤", R::None, "", "", 0},

        {25, 6, "限制每天查看条数", R::None, "", "条", 0},

        {27, 7, "限制每天查看条数", R::None, "", "条", 0},

        {43, 9, "查看Inkvale", R::CompanyStore, "", "", 0},
        {44, 9, "编辑Inkvale", R::CompanyStore, "", "", 0},
        {45, 9, "Inkvale转入合同管理", R::CompanyStore, "", "", 0},
        {87, 9, "Inkvale合同审核", R::CompanyStore, "", "", 0},
        {88, 9, "合同下载", R::CompanyStore, "", "", 0},
        {90, 9, "自定义公司名称、印章", R::None, "", "", 0},
        {91, 9, "合同包配置设置", R::None, "", "", 0},
        {92, 9, "自定义证件图片类型设置", R::None, "", "", 0},
        {95, 9, "允许重新打印", R::None, "", "", 0},
        {96, 9, "Inkvale合同状态修改", R::CompanyStore, "", "", 0},

        {46, 10, "发布公告", R::CompanyStore, "", "", 0},
        {49, 10, "修改公告", R::CompanyStoreSelf, "", "", 0},
        {50, 10, "删除公告", R::CompanyStoreSelf, "", "", 0},
        {51, 10, "日清录入模式", R::DayReportMode, "", "", 0},
        {57, 10, "管理主页", R::CompanyStore, "", "", 0},

        {60, 11, "新房信息录入", R::None, sections, "", 0},
        {61, 11, "新房信息修改", R::None, sections, "", 0},
        {71, 11, "新房排序", R::None, "", "", 0},
        {72, 11, "新房删除", R::None, "", "", 0},
        {85, 11, "查看领取优惠券的客户", R::None, "", "", 0},
        {86, 11, "查看预约看房的客户", R::None, "", "", 0},

        {65, 12, "二手房/租房-上下架", R::CompanyStoreSelf, "", "", 0},
        {66, 12, "二手房/租房-删除", R::CompanyStoreSelf, "", "", 0},
        {67, 12, "加入我们管理", R::None, "", "", 0},
        {68, 12, "公司介绍管理", R::None, "", "", 0},
        {69, 12, "轮播广告管理", R::None, "", "", 0},
        {70, 12, "新房管理-上下架", R::None, "", "", 0},
        {73, 12, "新房管理排序", R::None, "", "", 0},
        {82, 12, "金融管理-上下架", R::None, "", "", 0},
        {83, 12, "金融管理排序", R::None, "", "", 0},
        {93, 12, "二手房/租房-推送审核", R::CompanyStore, "", "", 0},
        {98, 12, "二手房/租房-推荐至官网", R::CompanyStoreSelf, "", "", 0},
        {97, 12, "新房管理-推荐至官网", R::None, "", "", 0},

        {78, 13, "金融产品信息录入", R::None, "", "", 0},
        {79, 13, "金融产品信息修改", R::None, "", "", 0},
        {80, 13, "金融产品排序", R::None, "", "", 0},
        {81, 13, "金融产品删除", R::None, "", "", 0},

        {105, 14, "Ringlet查看范围", R::CallRecords, "", "", 0},
        {106, 14, "查看费用", R::None, "", "", 0},
        {107, 14, "下载录音", R::None, "", "", 0},
        {111, 14, "查看真实号码", R::None, "", "", 0},
    };
    return items;
}

const RightItem *rightItem(int id)
{
    for (const RightItem &item : rightItems()) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

int rangeValue(const RightItem &item, const char *label)
{
    for (const RangeChoice &choice : rangeChoices(item.ranges)) {
        if (qstrcmp(choice.label, label) == 0)
            return choice.value;
    }
    return -1;
}

const QList<JobEntry> &jobs()
{
    static const QList<JobEntry> list{
        {GeneralManager, "总经理", true}, {AreaManager, "区域经理", false}, {StoreManager, "店长", false},
        {Agent, "置业顾问", false},       {ListingClerk, "房源专员", false}, {Assistant, "行政文员", false},
    };
    return list;
}

namespace {

// What the company keeps for itself: recharge and stores, renaming and
// deleting estate records, new-house projects, the electronic contract
// settings, the micro website and the financial products.
bool companyLevel(const RightItem &item)
{
    static const QSet<int> ids{5, 35, 54, 55, 56, 60, 61, 71, 72, 90, 91, 92};
    return item.module == 12 || item.module == 13 || ids.contains(item.id);
}

struct JobPolicy
{
    QSet<int> items;                 // the items held; empty: all but the company's own
    QList<const char *> ranges;      // range labels, most wanted first
    int dayReportMode;               // item 51: 0 the agent's form, 1 the manager's
    int viewsPerDay;                 // items 25, 27 and 29
    int privateDays;                 // item 34
    int privateLimit;                // item 101
    const char *listingStates;       // sons of items 114 and 115; null: every state
};

JobPolicy policyOf(Job job)
{
    switch (job) {
    case GeneralManager:
        return {{}, {kWholeCompany}, 1, 500, 30, 500, nullptr};
    case AreaManager:
        return {{}, {kManagedArea, kOwnStore}, 1, 300, 30, 300, nullptr};
    case StoreManager:
        return {{}, {kOwnStore}, 1, 200, 30, 200, nullptr};
    case Agent:
        // Entering and keeping up the own listings, customers and contracts;
        // viewing the store's contracts too.
        return {{7, 8, 16, 18, 21, 22, 25, 27, 28, 29, 30, 33, 34, 37, 48, 51, 59, 62, 63, 64, 84, 101, 105, 114,
                 115},
                {kSelfOnly}, 0, 50, 15, 30, "A,B,C,D"};
    case ListingClerk:
        // The store's listings, public ones included.
        return {{7, 8, 9, 10, 11, 12, 16, 18, 19, 25, 27, 29, 30, 31, 32, 33, 34, 37, 48, 51, 59, 62, 63, 64, 84,
                 101, 105, 108, 112, 114, 115},
                {kOwnStore}, 0, 100, 15, 50, nullptr};
    case Assistant:
        // The office: contracts, estate records and notices for the whole company.
        return {{18, 19, 21, 22, 23, 28, 43, 46, 49, 50, 51, 57, 88, 89, 95}, {kWholeCompany}, 0, 0, 0, 0, nullptr};
    }
    return {};
}

} // namespace

Grant jobGrant(Job job, const RightItem &item)
{
    const JobPolicy policy = policyOf(job);
    Grant grant;
    if (policy.items.isEmpty())
        grant.selected = job == GeneralManager || !companyLevel(item);
    else
        grant.selected = policy.items.contains(item.id);
    if (!grant.selected)
        return grant;

    if (item.ranges == RangeKind::DayReportMode) {
        grant.range = policy.dayReportMode;
    } else if (item.ranges != RangeKind::None) {
        // A job takes only a range the item offers; without one it goes without the item.
        grant.range = -1;
        for (const char *label : policy.ranges) {
            grant.range = rangeValue(item, label);
            if (grant.range >= 0)
                break;
        }
        // Contracts are viewed by store at the narrowest (the item offers no
        // "仅自己"): an agent sees his own and his store's.
        if (grant.range < 0 && item.id == 28)
            grant.range = rangeValue(item, kOwnStore);
        if (grant.range < 0)
            return Grant();
    }
    if (item.id == 25 || item.id == 27 || item.id == 29)
        grant.count = policy.viewsPerDay;
    else if (item.id == 34)
        grant.count = policy.privateDays;
    else if (item.id == 101)
        grant.count = policy.privateLimit;
    grant.sons = QString::fromUtf8(item.sons);
    if (policy.listingStates && (item.id == 114 || item.id == 115))
        grant.sons = QString::fromUtf8(policy.listingStates);
    // As the rights editor leaves them: the area manager deletes listings and
    // edits e-contracts by his area, a range those pages' boxes cannot show,
    // and his sale states were ticked one by one from none (a leading comma).
    if (job == AreaManager && (item.id == 36 || item.id == 44))
        grant.range = 3;
    if (job == AreaManager && item.id == 114)
        grant.sons = QStringLiteral(",A,B,C,D,暂不售,成交");
    return grant;
}

} // namespace demosettings
} // namespace standin
