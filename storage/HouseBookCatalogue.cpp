#include "HouseBookCatalogue.h"

namespace {

// Every column a table can show. The listing columns (1 to 36) say whether
// they are attached, that is without heading, width or sort of their own;
// only the collaboration column has a fixed width.
const char kColumnCatalogue[] = R"json([
    {"id":1,"title":"编号","choose":true,"sort":true,"rate":3,"attach":false,"key":"key_bianHao"},
    {"id":2,"title":"区域","choose":true,"sort":false,"rate":4,"attach":false,"key":"key_area"},
    {"id":3,"title":"小区","choose":true,"sort":false,"rate":8,"attach":false,"key":"key_address"},
    {"id":4,"title":"楼栋号","choose":true,"sort":false,"rate":4,"attach":true,"key":"key_loudong"},
    {"id":5,"title":"户型","choose":true,"sort":true,"rate":4,"attach":false,"key":"key_housetype"},
    {"id":6,"title":"面积","choose":true,"sort":true,"rate":4,"attach":false,"key":"key_size"},
    {"id":7,"title":"装修","choose":true,"sort":false,"rate":4,"attach":false,"key":"key_zhuangxiu"},
    {"id":8,"title":"配套","choose":false,"sort":false,"rate":4,"attach":false,"key":"key_peitao"},
    {"id":9,"title":"交通","choose":false,"sort":false,"rate":4,"attach":false,"key":"key_jiaotong"},
    {"id":10,"title":"看房时间","choose":false,"sort":false,"rate":4,"attach":false,"key":"key_seehousetime"},
    {"id":11,"title":"租房方式","choose":false,"sort":false,"rate":4,"attach":false,"key":"key_rentway"},
    {"id":12,"title":"付款方式","choose":false,"sort":false,"rate":4,"attach":false,"key":"key_payway"},
    {"id":13,"title":"租金","choose":false,"sort":true,"rate":4,"attach":false,"key":"key_monthmoney"},
    {"id":14,"title":"入住时间","choose":false,"sort":true,"rate":4,"attach":false,"key":"key_zhutime"},
    {"id":15,"title":"钥匙","choose":false,"sort":false,"rate":4,"attach":false,"key":"key_key"},
    {"id":16,"title":"朝向","choose":false,"sort":false,"rate":4,"attach":false,"key":"key_chaoxiang"},
    {"id":17,"title":"状态","choose":false,"sort":false,"rate":4,"attach":false,"key":"key_state"},
    {"id":18,"title":"跟进","choose":false,"sort":false,"rate":6,"attach":false,"key":"key_follow"},
    {"id":19,"title":"来源","choose":false,"sort":false,"rate":4,"attach":false,"key":"key_source"},
    {"id":20,"title":"电话","choose":false,"sort":false,"rate":4,"attach":false,"key":"key_phone"},
    {"id":21,"title":"备注","choose":false,"sort":false,"rate":4,"attach":false,"key":"key_remark"},
    {"id":22,"title":"录入人","choose":true,"sort":false,"rate":4,"attach":false,"key":"key_publisher"},
    {"id":23,"title":"发布时间","choose":true,"sort":true,"rate":6,"attach":false,"key":"key_publishtime"},
    {"id":24,"title":"更新时间","choose":true,"sort":true,"rate":6,"attach":false,"key":"key_updatatime"},
    {"id":25,"title":"跟进时间","choose":false,"sort":true,"rate":4,"attach":false,"key":"key_followdate"},
    {"id":26,"title":"总价","choose":false,"sort":true,"rate":4,"attach":false,"key":"key_price"},
    {"id":27,"title":"产权","choose":false,"sort":false,"rate":4,"attach":false,"key":"key_chanquan"},
    {"id":28,"title":"产证","choose":false,"sort":false,"rate":4,"attach":false,"key":"key_chanzheng"},
    {"id":29,"title":"车库","choose":false,"sort":false,"rate":4,"attach":false,"key":"key_car"},
    {"id":30,"title":"学区","choose":false,"sort":false,"rate":4,"attach":false,"key":"key_school"},
    {"id":31,"title":"权限","choose":false,"sort":false,"rate":4,"attach":false,"key":"key_xingzhi"},
    {"id":32,"title":"单价","choose":false,"sort":true,"rate":4,"attach":false,"key":"key_unitprice"},
    {"id":33,"title":"小学","choose":false,"sort":false,"rate":6,"attach":false,"key":"key_s_school"},
    {"id":34,"title":"中学","choose":false,"sort":false,"rate":6,"attach":false,"key":"key_m_school"},
    {"id":35,"title":"楼层","choose":false,"sort":true,"rate":4,"attach":false,"key":"key_floor"},
    {"id":36,"title":"标签","choose":false,"sort":false,"rate":4,"attach":false,"key":"key_tags"},
    {"id":37,"title":"合同编号","choose":true,"sort":false,"rate":2,"key":"key_bianHao"},
    {"id":38,"title":"状态","choose":true,"sort":false,"rate":2,"key":"key_status"},
    {"id":39,"title":"房源人","choose":true,"sort":false,"rate":2,"key":"key_housePeople"},
    {"id":40,"title":"小区名称","choose":true,"sort":false,"rate":4,"key":"key_name"},
    {"id":41,"title":"面积","choose":true,"sort":false,"rate":2,"key":"key_size"},
    {"id":42,"title":"租金","choose":true,"sort":false,"rate":2,"key":"key_price"},
    {"id":43,"title":"价格","choose":true,"sort":false,"rate":2,"key":"key_price"},
    {"id":44,"title":"付款方式","choose":true,"sort":false,"rate":2,"key":"key_payWay"},
    {"id":45,"title":"中介费","choose":true,"sort":false,"rate":2,"key":"key_serviceFee"},
    {"id":46,"title":"签约门店","choose":true,"sort":false,"rate":3,"key":"key_signingStore"},
    {"id":47,"title":"签约人","choose":true,"sort":false,"rate":2,"key":"key_signingPeople"},
    {"id":48,"title":"签约时间","choose":true,"sort":false,"rate":2,"key":"key_signingTime"},
    {"id":49,"title":"编号","choose":true,"sort":false,"rate":2,"key":"key_id"},
    {"id":50,"title":"客户姓名","choose":true,"sort":true,"rate":3,"key":"key_name"},
    {"id":51,"title":"客户要求","choose":true,"sort":false,"rate":5,"key":"key_demand"},
    {"id":52,"title":"客配房","choose":true,"sort":false,"rate":4,"key":"key_house"},
    {"id":53,"title":"带看记录","choose":true,"sort":false,"rate":4,"key":"key_takelook"},
    {"id":54,"title":"带看状态","choose":true,"sort":false,"rate":2,"key":"key_take_status"},
    {"id":55,"title":"跟进记录","choose":true,"sort":false,"rate":3,"key":"key_follow"},
    {"id":56,"title":"跟进时间","choose":true,"sort":true,"rate":3,"key":"key_follow_time"},
    {"id":57,"title":"提交时间","choose":true,"sort":true,"rate":3,"key":"key_time"},
    {"id":58,"title":"标签","choose":true,"sort":false,"rate":4,"key":"key_tags"},
    {"id":60,"title":"付款方式","choose":true,"sort":false,"rate":4,"key":"key_payways"},
    {"id":59,"title":"所属人","choose":true,"sort":false,"rate":4,"key":"key_belong"},
    {"id":61,"title":"团队协作","choose":true,"sort":false,"rate":1,"fixed":215,"key":"key_xiezuo"},
    {"id":62,"title":"类型","choose":true,"sort":false,"rate":2,"key":"key_house_type"},
    {"id":63,"title":"状态","choose":true,"sort":true,"rate":2,"key":"key_state"}
])json";

// Every field a search panel can offer. Option lists taken from the company
// dictionaries are appended to their captions when the catalogue is built.
const char kSearchCatalogue[] = R"json([
    {"id":1,"title":"小区","choose":true,"type":6,"SingleLine":false,"placeholder":"请输入小区名,1","content":""},
    {"id":2,"title":"区域","choose":true,"type":7,"SingleLine":false,"placeholder":"区域,","content":""},
    {"id":3,"title":"楼栋号","choose":true,"type":2,"SingleLine":false,"placeholder":"楼号,房号","content":""},
    {"id":4,"title":"编号","choose":true,"type":0,"SingleLine":false,"placeholder":"编号","content":""},
    {"id":5,"title":"电话","choose":true,"type":0,"SingleLine":false,"placeholder":"电话","content":""},
    {"id":6,"title":"类型","choose":true,"type":1,"SingleLine":false,"placeholder":"房屋类型,","content":""},
    {"id":7,"title":"户型","choose":true,"type":9,"SingleLine":false,"placeholder":"","content":""},
    {"id":8,"title":"装修","choose":true,"type":1,"SingleLine":false,"placeholder":"装修,","content":""},
    {"id":9,"title":"朝向","choose":false,"type":1,"SingleLine":false,"placeholder":"朝向,其他,东,南,西,北,东西,南北,南南,东南,东北,西南,西北","content":""},
    {"id":10,"title":"钥匙","choose":true,"type":1,"SingleLine":false,"placeholder":"钥匙,有钥匙,无钥匙","content":""},
    {"id":11,"title":"图片","choose":true,"type":1,"SingleLine":false,"placeholder":"图片,有图,无图","content":""},
    {"id":12,"title":"配套","choose":true,"type":1,"SingleLine":false,"placeholder":"配套,水,有线电视,空调,暖气,电梯,家具,物业管理,电,冰箱,微波炉,宽带,储藏/地下室,露台/花园,商务中心,煤气/天然气,洗衣机,热水器,电话,灶具,停车位,健身设备","content":""},
    {"id":13,"title":"交通","choose":true,"type":1,"SingleLine":false,"placeholder":"交通,","content":""},
    {"id":14,"title":"看房时间","choose":false,"type":1,"SingleLine":false,"placeholder":"看房时间,随时,有钥匙,预约","content":""},
    {"id":15,"title":"入住时间","choose":false,"type":1,"SingleLine":false,"placeholder":"入住时间,随时,一周内,两周内,三周内,一月内,两月内","content":""},
    {"id":16,"title":"租房方式","choose":false,"type":1,"SingleLine":false,"placeholder":"租房方式,整租,合租","content":""},
    {"id":17,"title":"付款方式","choose":false,"type":1,"SingleLine":false,"placeholder":"付款方式,","content":""},
    {"id":18,"title":"来源","choose":false,"type":1,"SingleLine":false,"placeholder":"来源,其他,来电,来访,中介,朋友,扫街,网络,独家,传单,导入,委托,托管","content":""},
    {"id":19,"title":"标签","choose":false,"type":1,"SingleLine":false,"placeholder":"标签,","content":""},
    {"id":20,"title":"状态","choose":false,"type":7,"SingleLine":false,"placeholder":"状态,","content":""},
    {"id":21,"title":"权限","choose":false,"type":1,"SingleLine":false,"placeholder":"权限,公司公盘,门店公盘,公司私盘,门店私盘","content":""},
    {"id":22,"title":"跟进","choose":false,"type":1,"SingleLine":false,"placeholder":"跟进,有跟进,无跟进","content":""},
    {"id":23,"title":"关键字","choose":true,"type":0,"SingleLine":false,"placeholder":"请输入关键字","content":""},
    {"id":24,"title":"发布人","choose":false,"type":1,"SingleLine":false,"placeholder":"发布人,","content":""},
    {"id":25,"title":"面积","choose":true,"type":4,"SingleLine":true,"placeholder":"","content":""},
    {"id":26,"title":"总价","choose":true,"type":4,"SingleLine":true,"placeholder":"","content":""},
    {"id":27,"title":"楼层","choose":true,"type":4,"SingleLine":true,"placeholder":"","content":""},
    {"id":28,"title":"发布时间","choose":true,"type":5,"SingleLine":true,"placeholder":"","content":""},
    {"id":29,"title":"更新时间","choose":false,"type":5,"SingleLine":true,"placeholder":"","content":""},
    {"id":30,"title":"跟进时间","choose":false,"type":5,"SingleLine":true,"placeholder":"","content":""},
    {"id":31,"title":"产权","choose":false,"type":1,"SingleLine":false,"placeholder":"产权,","content":""},
    {"id":32,"title":"产证","choose":false,"type":1,"SingleLine":false,"placeholder":"产证,","content":""},
    {"id":33,"title":"车库","choose":false,"type":1,"SingleLine":false,"placeholder":"车库,有车库,无车库","content":""},
    {"id":34,"title":"学区","choose":false,"type":1,"SingleLine":false,"placeholder":"学区,有学区,无学区","content":""},
    {"id":35,"title":"单价","choose":false,"type":4,"SingleLine":true,"placeholder":"","content":""},
    {"id":36,"title":"租金","choose":false,"type":4,"SingleLine":true,"placeholder":"","content":""},
    {"id":37,"title":"状态","choose":false,"type":7,"SingleLine":false,"placeholder":"状态,","content":""},
    {"id":38,"title":"标签","choose":false,"type":1,"SingleLine":false,"placeholder":"标签,","content":""},
    {"id":39,"title":"楼盘","choose":true,"type":0,"SingleLine":false,"placeholder":"楼盘","content":""},
    {"id":40,"title":"合同编号","choose":true,"type":0,"SingleLine":false,"placeholder":"合同编号","content":""},
    {"id":41,"title":"付款方式","choose":true,"type":1,"SingleLine":false,"placeholder":"付款方式,商业贷款,一次性付款,省直公积金,市直公积金,组合贷款","content":""},
    {"id":42,"title":"签约门店","choose":true,"type":1,"SingleLine":false,"placeholder":"签约门店,","content":""},
    {"id":43,"title":"签约人","choose":true,"type":1,"SingleLine":false,"placeholder":"签约人,","content":""},
    {"id":66,"title":"房源提供人","choose":true,"type":1,"SingleLine":false,"placeholder":"房源提供人,","content":""},
    {"id":67,"title":"房主、客户姓名","choose":true,"type":0,"SingleLine":false,"placeholder":"房主或客户姓名","content":""},
    {"id":44,"title":"状态","choose":true,"type":1,"SingleLine":false,"placeholder":"状态,正常,解除,作废,完成","content":""},
    {"id":45,"title":"中介费","choose":true,"type":1,"SingleLine":false,"placeholder":"中介费,收齐,未收齐","content":""},
    {"id":46,"title":"签约日期","choose":true,"type":5,"SingleLine":true,"placeholder":"","content":""},
    {"id":47,"title":"类型","choose":true,"type":1,"SingleLine":false,"placeholder":"类型,住宅,商铺,写字楼,车库,厂房,仓库,其他","content":""},
    {"id":48,"title":"户型","choose":true,"type":7,"SingleLine":false,"placeholder":"户型,一室,二室,三室,四室,四室以上","content":""},
    {"id":49,"title":"小区","choose":true,"type":6,"SingleLine":false,"placeholder":"请输入小区名,0","content":""},
    {"id":50,"title":"小区","choose":true,"type":6,"SingleLine":false,"placeholder":"请输入小区名,2","content":""},
    {"id":51,"title":"小学","choose":true,"type":0,"SingleLine":false,"placeholder":"小学","content":""},
    {"id":52,"title":"中学","choose":true,"type":0,"SingleLine":false,"placeholder":"中学","content":""},
    {"id":53,"title":"区域","choose":true,"type":7,"SingleLine":false,"placeholder":"区域,","content":""},
    {"id":54,"title":"到期日期","choose":true,"type":5,"SingleLine":true,"placeholder":"","content":""},
    {"id":55,"title":"区域","choose":true,"type":1,"SingleLine":false,"placeholder":"区域,","content":""},
    {"id":56,"title":"发布门店","choose":true,"type":1,"SingleLine":false,"placeholder":"发布门店,","content":""},
    {"id":57,"title":"门店员工","choose":true,"type":8,"SingleLine":true,"placeholder":"所属门店,所属人","content":""},
    {"id":58,"title":"客户姓名","choose":true,"type":0,"SingleLine":false,"placeholder":"客户姓名","content":""},
    {"id":59,"title":"客户电话","choose":true,"type":0,"SingleLine":false,"placeholder":"客户电话","content":""},
    {"id":60,"title":"客户状态","choose":true,"type":1,"SingleLine":false,"placeholder":"带看状态,未带看,已带看","content":""},
    {"id":61,"title":"客户跟进","choose":true,"type":0,"SingleLine":false,"placeholder":"跟进内容","content":""},
    {"id":62,"title":"客户类型","choose":true,"type":1,"SingleLine":false,"placeholder":"类型,我的客户,公司公客,门店公客,私客","content":""},
    {"id":63,"title":"客户售房标签","choose":true,"type":1,"SingleLine":false,"placeholder":"标签,","content":""},
    {"id":64,"title":"客户租房标签","choose":true,"type":1,"SingleLine":false,"placeholder":"标签,","content":""},
    {"id":65,"title":"上下架","choose":true,"type":1,"SingleLine":false,"placeholder":"上架状态,已上架,已下架","content":""},
    {"id":68,"title":"合同售房标签","choose":true,"type":1,"SingleLine":false,"placeholder":"标签,","content":""},
    {"id":69,"title":"合同租房标签","choose":true,"type":1,"SingleLine":false,"placeholder":"标签,","content":""},
    {"id":70,"title":"发布人","choose":true,"type":8,"SingleLine":true,"placeholder":"发布门店,发布人","content":""},
    {"id":71,"title":"客户新房标签","choose":true,"type":1,"SingleLine":false,"placeholder":"标签,","content":""},
    {"id":72,"title":"售房付款方式","choose":true,"type":1,"SingleLine":false,"placeholder":"付款方式,","content":""},
    {"id":73,"title":"租房付款方式","choose":true,"type":1,"SingleLine":false,"placeholder":"付款方式,","content":""},
    {"id":74,"title":"新房付款方式","choose":true,"type":1,"SingleLine":false,"placeholder":"付款方式,","content":""},
    {"id":75,"title":"户型","choose":true,"type":1,"SingleLine":false,"placeholder":"户型,","content":""},
    {"id":76,"title":"已团队协作","choose":true,"type":7,"SingleLine":false,"placeholder":"已协作状态,已录入,已维护,已委托,已实勘,已钥匙,已独家代理,已成交","content":""},
    {"id":77,"title":"待团队协作","choose":true,"type":7,"SingleLine":false,"placeholder":"待协作状态,待录入,待维护,待委托,待实勘,待钥匙,待独家代理,待成交","content":""},
    {"id":78,"title":"出售客户状态","choose":false,"type":7,"SingleLine":false,"placeholder":"状态,","content":""},
    {"id":79,"title":"出租客户状态","choose":false,"type":7,"SingleLine":false,"placeholder":"状态,","content":""},
    {"id":80,"title":"新房客户状态","choose":false,"type":7,"SingleLine":false,"placeholder":"状态,","content":""}
])json";

const char kCategoryItems[] = R"json([
    {"id":4,"title":"出售房源","choose":true},
    {"id":3,"title":"出租房源","choose":true},
    {"id":2,"title":"我的出售","choose":true},
    {"id":1,"title":"我的出租","choose":true}
])json";

QList<int> range(int first, int last)
{
    QList<int> numbers;
    for (int number = first; number <= last; ++number)
        numbers << number;
    return numbers;
}

} // namespace

namespace HouseBookCatalogue {

QString columnCatalogueText()
{
    return QString::fromUtf8(kColumnCatalogue);
}

QString searchCatalogueText()
{
    return QString::fromUtf8(kSearchCatalogue);
}

QString categoryItemsText()
{
    return QString::fromUtf8(kCategoryItems);
}

QList<int> builtInSearchFields(int kind)
{
    switch (kind) {
    case SaleListings:
        return {1, 2, 3, 4, 5, 6, 7, 8, 11, 10, 22, 23, 25, 26, 27, 28, 9, 13, 14, 18, 19, 20, 21, 35, 29, 30, 31,
                32, 33, 34, 70, 76, 77};
    case RentListings:
        return {1, 2, 3, 4, 5, 6, 7, 8, 11, 10, 16, 23, 36, 25, 27, 28, 22, 9, 12, 13, 14, 15, 17, 38, 18, 21, 37,
                29, 30, 70};
    default:
        return {};
    }
}

QList<int> builtInColumns(int kind)
{
    switch (kind) {
    case SaleListings:
        return {1, 2, 3, 4, 5, 6, 7, 26, 32, 22, 23, 18, 21, 9, 10, 15, 16, 17, 19, 24, 25, 28, 27, 29, 30, 31, 35,
                36, 61, 62};
    case RentListings:
        return {1, 2, 3, 4, 5, 6, 7, 11, 13, 22, 23, 8, 9, 10, 12, 14, 21, 15, 16, 17, 18, 19, 24, 25, 35, 36, 31, 62};
    case SaleContracts:
        return {36, 37, 38, 61, 40, 41, 43, 46, 47, 44, 45, 48};
    case RentContracts:
        return {36, 37, 38, 39, 40, 41, 42, 44, 45, 46, 47, 48};
    case Customers:
        return {49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 60, 59, 63};
    default:
        return {};
    }
}

QList<int> defaultCategories()
{
    return {4, 3, 2, 1};
}

QList<int> defaultSaleSearchFields()
{
    return {1, 2, 3, 4, 5, 6, 7, 8, 9, 31, 32, 10, 33, 11, 34, 13, 14, 18, 19, 20, 21, 22, 23, 24, 25, 26, 35, 27,
            28, 29, 30};
}

QList<int> defaultSaleColumns()
{
    return range(1, 7) + QList<int>{9, 10} + range(15, 32) + QList<int>{36};
}

QList<int> defaultRentSearchFields()
{
    return range(1, 18) + QList<int>{38, 37, 21, 22, 23, 24, 25, 36, 27, 28, 29, 30};
}

QList<int> defaultRentColumns()
{
    return range(1, 25) + QList<int>{36};
}

QList<int> citySearchFields()
{
    return {50, 2, 3, 25, 35, 26, 27, 5, 48, 8, 4, 51, 52, 28, 29};
}

QList<int> cityColumns()
{
    return {1, 2, 3, 5, 6, 7, 18, 23, 24, 26, 32, 33, 34, 35};
}

QStringList facilities()
{
    return {QStringLiteral("水"),        QStringLiteral("有线电视"),  QStringLiteral("空调"),
            QStringLiteral("暖气"),      QStringLiteral("电梯"),      QStringLiteral("家具"),
            QStringLiteral("物业管理"),  QStringLiteral("电"),        QStringLiteral("冰箱"),
            QStringLiteral("微波炉"),    QStringLiteral("宽带"),      QStringLiteral("储藏/地下室"),
            QStringLiteral("露台/花园"), QStringLiteral("商务中心"),  QStringLiteral("煤气/天然气"),
            QStringLiteral("洗衣机"),    QStringLiteral("热水器"),    QStringLiteral("电话"),
            QStringLiteral("灶具"),      QStringLiteral("停车位"),    QStringLiteral("健身设备")};
}

} // namespace HouseBookCatalogue
