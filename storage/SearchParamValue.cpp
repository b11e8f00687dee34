#include "SearchParamValue.h"

#include <QHash>
#include <QVector>

#include <array>

namespace {

using Member = QString SearchParamValue::*;

// Every member in declaration order; the record is exactly these texts.
const std::array<Member, SearchParamValue::memberCount> &paramMembers()
{
    using P = SearchParamValue;
    static const std::array<Member, P::memberCount> members = {
        &P::community, &P::districts, &P::buildingNo, &P::roomNo, &P::houseNo, &P::phone, &P::houseType,
        &P::huTypes, &P::room, &P::hall, &P::wei, &P::renovation, &P::toward, &P::keys, &P::photo, &P::peitao,
        &P::traffic, &P::seeTime, &P::ruzhuTime, &P::rentWay, &P::payWay, &P::tags, &P::source, &P::rentMin,
        &P::rentMax, &P::shareKind, &P::follow, &P::keyWord, &P::publisher, &P::areaMin, &P::areaMax, &P::states,
        &P::spareText, &P::floorMin, &P::floorMax, &P::createFrom, &P::createTo, &P::updateFrom, &P::updateTo,
        &P::followFrom, &P::followTo, &P::priceMin, &P::priceMax, &P::unitPriceMin, &P::unitPriceMax,
        &P::propertyCert, &P::propertyRight, &P::garage, &P::doneRoles, &P::pendingRoles, &P::school,
        &P::contractHouseType, &P::contractHuType, &P::project, &P::contractNo, &P::loanWay, &P::signStore,
        &P::signer, &P::contractState, &P::agencyFee, &P::signFrom, &P::signTo, &P::primarySchool,
        &P::middleSchool, &P::districtList, &P::expireFrom, &P::expireTo, &P::districtChoice, &P::publishStore,
        &P::storeStaff, &P::customerName, &P::customerPhone, &P::seeState, &P::labels, &P::payWays,
        &P::customerFollow, &P::customerKind, &P::shelfState, &P::provider, &P::ownerName};
    return members;
}

// The members each item id fills, in the order of the parts of its text.
const QHash<int, QVector<Member>> &membersOfItem()
{
    using P = SearchParamValue;
    static const QHash<int, QVector<Member>> table = [] {
        QHash<int, QVector<Member>> t;
        const auto one = [&t](std::initializer_list<int> ids, Member member) {
            for (int id : ids)
                t.insert(id, {member});
        };
        one({1, 49, 50}, &P::community);
        one({2}, &P::districts);
        t.insert(3, {&P::buildingNo, &P::roomNo});
        one({4}, &P::houseNo);
        one({5}, &P::phone);
        one({6}, &P::houseType);
        one({75}, &P::huTypes);
        t.insert(7, {&P::room, &P::hall, &P::wei});
        one({8}, &P::renovation);
        one({9}, &P::toward);
        one({10}, &P::keys);
        one({11}, &P::photo);
        one({12}, &P::peitao);
        one({13}, &P::traffic);
        one({14}, &P::seeTime);
        one({15}, &P::ruzhuTime);
        one({16}, &P::rentWay);
        one({17}, &P::payWay);
        one({19, 38}, &P::tags);
        one({18}, &P::source);
        t.insert(36, {&P::rentMin, &P::rentMax});
        one({21}, &P::shareKind);
        one({22}, &P::follow);
        one({23}, &P::keyWord);
        one({24}, &P::publisher);
        t.insert(25, {&P::areaMin, &P::areaMax});
        one({20, 37, 78, 79, 80}, &P::states);
        t.insert(27, {&P::floorMin, &P::floorMax});
        t.insert(28, {&P::createFrom, &P::createTo});
        t.insert(29, {&P::updateFrom, &P::updateTo});
        t.insert(30, {&P::followFrom, &P::followTo});
        t.insert(26, {&P::priceMin, &P::priceMax});
        t.insert(35, {&P::unitPriceMin, &P::unitPriceMax});
        one({32}, &P::propertyCert);
        one({31}, &P::propertyRight);
        one({33}, &P::garage);
        one({76}, &P::doneRoles);
        one({77}, &P::pendingRoles);
        one({34}, &P::school);
        one({47}, &P::contractHouseType);
        one({48}, &P::contractHuType);
        one({39}, &P::project);
        one({40}, &P::contractNo);
        one({41}, &P::loanWay);
        one({42}, &P::signStore);
        one({43}, &P::signer);
        one({44}, &P::contractState);
        one({45}, &P::agencyFee);
        t.insert(46, {&P::signFrom, &P::signTo});
        one({51}, &P::primarySchool);
        one({52}, &P::middleSchool);
        one({53}, &P::districtList);
        t.insert(54, {&P::expireFrom, &P::expireTo});
        one({55}, &P::districtChoice);
        one({56}, &P::publishStore);
        one({57, 70}, &P::storeStaff);
        one({58}, &P::customerName);
        one({59}, &P::customerPhone);
        one({60}, &P::seeState);
        one({63, 64, 68, 69, 71}, &P::labels);
        one({72, 73, 74}, &P::payWays);
        one({61}, &P::customerFollow);
        one({62}, &P::customerKind);
        one({65}, &P::shelfState);
        one({66}, &P::provider);
        one({67}, &P::ownerName);
        return t;
    }();
    return table;
}

} // namespace

static_assert(sizeof(SearchParamValue) == SearchParamValue::memberCount * sizeof(QString),
              "SearchParamValue holds exactly its 80 texts");

void SearchParamValue::setItemText(int id, const QString &text)
{
    const auto found = membersOfItem().constFind(id);
    if (found == membersOfItem().constEnd())
        return;
    const QVector<Member> &members = *found;
    if (members.size() == 1) {
        this->*members.first() = text;
        return;
    }
    const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (int i = 0; i < members.size() && i < parts.size(); ++i)
        this->*members.at(i) = parts.at(i);
}

QStringList SearchParamValue::texts() const
{
    QStringList list;
    list.reserve(memberCount);
    for (Member member : paramMembers())
        list << this->*member;
    return list;
}
