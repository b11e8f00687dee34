/*
 * Maps search item numbers to the record's texts through pointers to members, so no item needs
 * code of its own. setItemText looks the number up in one table and writes the text, or its parts,
 * into the members listed there; texts() walks a second table holding the members in order, and
 * comparison of two records rests on that list. A new member therefore has to be added to the
 * struct, to memberCount and to paramMembers(), and to membersOfItem() if an item fills it.
 */
#include "SearchParamValue.h"
#include "core/JoinedList.h"

#include <QHash>
#include <QVector>

#include <array>

namespace {

using Member = QString SearchParamValue::*;

// Every member in declaration order; the record is exactly these texts.
const std::array<Member, SearchParamValue::memberCount> &paramMembers()
{
    using P = SearchParamValue;
    // The array's size comes from memberCount. One entry too many does not compile, but one too
    // few does and leaves a null member pointer at the end, which texts() must not follow.
    static const std::array<Member, P::memberCount> members = {
        &P::communityName, &P::districtNames, &P::buildingNumber, &P::roomNumber, &P::houseNumber, &P::contactPhone, &P::houseTypeName,
        &P::layoutName, &P::roomCount, &P::hallCount, &P::bathCount, &P::renovationName, &P::towardName, &P::keyState, &P::photoState, &P::facilityName,
        &P::trafficName, &P::viewingTimeName, &P::moveInTimeName, &P::rentWayName, &P::payWayName, &P::tagName, &P::sourceName, &P::rentMin,
        &P::rentMax, &P::visibilityName, &P::followState, &P::keyword, &P::publisherName, &P::areaMin, &P::areaMax, &P::stateNames,
        &P::spareText, &P::floorMin, &P::floorMax, &P::publishFrom, &P::publishTo, &P::updateFrom, &P::updateTo,
        &P::followFrom, &P::followTo, &P::priceMin, &P::priceMax, &P::unitPriceMin, &P::unitPriceMax,
        &P::certificateName, &P::propertyRightName, &P::garageState, &P::rolesDone, &P::rolesPending, &P::schoolState,
        &P::useKindName, &P::roomKindNames, &P::estateName, &P::contractNumber, &P::loanWayName, &P::signStoreName,
        &P::signerName, &P::contractStateName, &P::feeState, &P::signFrom, &P::signTo, &P::primarySchool,
        &P::middleSchool, &P::regionNames, &P::expireFrom, &P::expireTo, &P::regionName, &P::publishStoreName,
        &P::storeStaffJson, &P::customerName, &P::customerPhone, &P::viewingStateName, &P::bookTagName, &P::customerPayWayName,
        &P::followContent, &P::customerKindName, &P::shelfStateName, &P::houseProviderName, &P::ownerOrCustomerName};
    return members;
}

// The members each item id fills, in the order of the parts of its text.
const QHash<int, QVector<Member>> &membersOfItem()
{
    using P = SearchParamValue;
    // Built on the first call and only read afterwards, so references and iterators into it stay
    // valid.
    static const QHash<int, QVector<Member>> table = [] {
        QHash<int, QVector<Member>> t;
        // Several ids may share a member, and then the item set last wins: 19 and 38 both write
        // tagName. An id itself belongs in the table once, since a second insert would replace the
        // first.
        const auto one = [&t](std::initializer_list<int> ids, Member member) {
            for (int id : ids)
                t.insert(id, {member});
        };
        one({1, 49, 50}, &P::communityName);
        one({2}, &P::districtNames);
        // The order inside the braces is the order of the parts in the item's text; swapping two
        // members would swap their criteria.
        t.insert(3, {&P::buildingNumber, &P::roomNumber});
        one({4}, &P::houseNumber);
        one({5}, &P::contactPhone);
        one({6}, &P::houseTypeName);
        one({75}, &P::layoutName);
        t.insert(7, {&P::roomCount, &P::hallCount, &P::bathCount});
        one({8}, &P::renovationName);
        one({9}, &P::towardName);
        one({10}, &P::keyState);
        one({11}, &P::photoState);
        one({12}, &P::facilityName);
        one({13}, &P::trafficName);
        one({14}, &P::viewingTimeName);
        one({15}, &P::moveInTimeName);
        one({16}, &P::rentWayName);
        one({17}, &P::payWayName);
        one({19, 38}, &P::tagName);
        one({18}, &P::sourceName);
        // In the range items the lower bound comes first, as the first part of the text.
        t.insert(36, {&P::rentMin, &P::rentMax});
        one({21}, &P::visibilityName);
        one({22}, &P::followState);
        one({23}, &P::keyword);
        one({24}, &P::publisherName);
        t.insert(25, {&P::areaMin, &P::areaMax});
        // Five items write the same criterion, so setting one of them replaces what another left
        // there.
        one({20, 37, 78, 79, 80}, &P::stateNames);
        t.insert(27, {&P::floorMin, &P::floorMax});
        t.insert(28, {&P::publishFrom, &P::publishTo});
        t.insert(29, {&P::updateFrom, &P::updateTo});
        t.insert(30, {&P::followFrom, &P::followTo});
        t.insert(26, {&P::priceMin, &P::priceMax});
        t.insert(35, {&P::unitPriceMin, &P::unitPriceMax});
        one({32}, &P::certificateName);
        one({31}, &P::propertyRightName);
        one({33}, &P::garageState);
        one({76}, &P::rolesDone);
        one({77}, &P::rolesPending);
        one({34}, &P::schoolState);
        one({47}, &P::useKindName);
        one({48}, &P::roomKindNames);
        one({39}, &P::estateName);
        one({40}, &P::contractNumber);
        one({41}, &P::loanWayName);
        one({42}, &P::signStoreName);
        one({43}, &P::signerName);
        one({44}, &P::contractStateName);
        one({45}, &P::feeState);
        t.insert(46, {&P::signFrom, &P::signTo});
        one({51}, &P::primarySchool);
        one({52}, &P::middleSchool);
        one({53}, &P::regionNames);
        t.insert(54, {&P::expireFrom, &P::expireTo});
        one({55}, &P::regionName);
        one({56}, &P::publishStoreName);
        one({57, 70}, &P::storeStaffJson);
        one({58}, &P::customerName);
        one({59}, &P::customerPhone);
        one({60}, &P::viewingStateName);
        one({63, 64, 68, 69, 71}, &P::bookTagName);
        one({72, 73, 74}, &P::customerPayWayName);
        one({61}, &P::followContent);
        one({62}, &P::customerKindName);
        one({65}, &P::shelfStateName);
        one({66}, &P::houseProviderName);
        one({67}, &P::ownerOrCustomerName);
        return t;
    }();
    return table;
}

} // namespace

// Catches a member added or removed without changing memberCount, which would otherwise be left
// out of comparisons. It cannot see whether paramMembers() names each member once or in the right
// order.
static_assert(sizeof(SearchParamValue) == SearchParamValue::memberCount * sizeof(QString),
              "SearchParamValue holds exactly its 80 texts");

void SearchParamValue::setItemText(int item, const QString &text)
{
    const auto found = membersOfItem().constFind(item);
    if (found == membersOfItem().constEnd())
        return;
    const QVector<Member> &members = *found;
    // The text of a single-member item is never split, so a comma-separated list such as the
    // district names of item 2 arrives in its member whole.
    if (members.size() == 1) {
        this->*members.first() = text;
        return;
    }
    // The parts of a composite item, each as typed.
    const QStringList parts = joinedlist::splitWhole(text);
    // The shorter of the two lists sets the limit. For item 7, the parts 3 and 2 set roomCount and
    // hallCount and leave bathCount alone; a fourth part would be dropped.
    for (int i = 0; i < members.size() && i < parts.size(); ++i)
        this->*members.at(i) = parts.at(i);
}

QStringList SearchParamValue::texts() const
{
    QStringList list;
    list.reserve(memberCount);
    // Empty members are listed too, so a text's index is the same in every record, which lets
    // operator== compare two lists position by position.
    for (Member member : paramMembers())
        list << this->*member;
    return list;
}
