#include "Province_Model.h"

#include <iterator>

Province_Model::Province_Model(QObject *parent)
    : QObject(parent)
{
}

QList<Province_Model::ProvinceItem> Province_Model::provinceList() const
{
    static const char *const names[] = {
        "北京市", "上海市", "天津市", "重庆市", "安徽省", "福建省",   "甘肃省", "广东省", "广西省",
        "贵州省", "河北省", "河南省", "黑龙江省", "湖北省", "湖南省", "吉林省", "江苏省", "江西省",
        "辽宁省", "内蒙古", "宁夏",   "青海省", "山东省", "山西省",   "陕西省", "四川省", "西藏",
        "新疆",   "云南省", "浙江省", "海南省", "香港",   "台湾省",   "澳门",
    };
    QList<ProvinceItem> list;
    list.reserve(int(std::size(names)));
    int id = 0;
    for (const char *name : names)
        list.append({++id, QString::fromUtf8(name)});
    return list;
}
