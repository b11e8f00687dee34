#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// The criteria of a list search, filled by the search panel from its items
// (item ids in the comments) and turned into local listing conditions by
// HouseMessage_DataSqlTable::getSearchWhere. Plain value type: 80 texts, all
// empty in a new value; an empty member sets no criterion. Ranges and
// composite items fill consecutive members.
struct SearchParamValue
{
    QString communityName;      // 1, 49, 50 estate text (typed)
    QString districtNames;      // 2 district names, comma-separated
    QString buildingNumber;     // 3, first part (typed)
    QString roomNumber;         // 3, second part (typed)
    QString houseNumber;        // 4 listing number (typed)
    QString contactPhone;       // 5 contact phone (typed)
    QString houseTypeName;      // 6 property type
    QString layoutName;         // 75 house-type choice; not a listing condition
    QString roomCount;          // 7, rooms
    QString hallCount;          // 7, halls
    QString bathCount;          // 7, bathrooms
    QString renovationName;     // 8
    QString towardName;         // 9
    QString keyState;           // 10 "有钥匙" / "无钥匙"
    QString photoState;         // 11 "有图" / "无图"
    QString facilityName;       // 12 one facility
    QString trafficName;        // 13
    QString viewingTimeName;    // 14
    QString moveInTimeName;     // 15
    QString rentWayName;        // 16
    QString payWayName;         // 17
    QString tagName;            // 19, 38 one tag
    QString sourceName;         // 18
    QString rentMin;            // 36 rent range
    QString rentMax;
    QString visibilityName;     // 21 "公司公盘", "门店公盘", "公司私盘", "门店私盘"
    QString followState;        // 22 "有跟进" / "无跟进"
    QString keyword;            // 23 blank-separated words (typed)
    QString publisherName;      // 24 staff name
    QString areaMin;            // 25 built-up area range
    QString areaMax;
    QString stateNames;         // 20, 37, 78, 79, 80 state titles, comma-separated
    QString spareText;          // filled by no item
    QString floorMin;           // 27 floor range
    QString floorMax;
    QString publishFrom;        // 28 "yyyy/MM/dd"
    QString publishTo;
    QString updateFrom;         // 29
    QString updateTo;
    QString followFrom;         // 30
    QString followTo;
    QString priceMin;           // 26 total price range
    QString priceMax;
    QString unitPriceMin;       // 35 unit price range
    QString unitPriceMax;
    QString certificateName;    // 32
    QString propertyRightName;  // 31
    QString garageState;        // 33 "有车库" / "无车库"
    QString rolesDone;          // 76 "已录入" … "已成交", comma-separated
    QString rolesPending;       // 77 "待录入" … "待成交", comma-separated
    QString schoolState;        // 34 "有学区" / "无学区"
    // Criteria of the customer, contract and market lists; carried unchanged
    // by the listing store.
    QString useKindName;        // 47
    QString roomKindNames;      // 48
    QString estateName;         // 39
    QString contractNumber;     // 40
    QString loanWayName;        // 41
    QString signStoreName;      // 42
    QString signerName;         // 43
    QString contractStateName;  // 44
    QString feeState;           // 45
    QString signFrom;           // 46
    QString signTo;
    QString primarySchool;      // 51
    QString middleSchool;       // 52
    QString regionNames;        // 53
    QString expireFrom;         // 54
    QString expireTo;
    QString regionName;         // 55
    QString publishStoreName;   // 56 store name (a listing condition)
    QString storeStaffJson;     // 57, 70 JSON object with store_name and staff_phone (a listing condition)
    QString customerName;       // 58
    QString customerPhone;      // 59
    QString viewingStateName;   // 60
    QString bookTagName;        // 63, 64, 68, 69, 71
    QString customerPayWayName; // 72, 73, 74
    QString followContent;      // 61
    QString customerKindName;   // 62
    QString shelfStateName;     // 65
    QString houseProviderName;  // 66
    QString ownerOrCustomerName; // 67

    static constexpr int memberCount = 80;

    // Writes the text the search item of that number (the program's own list
    // of search fields) reports into the members the item fills. A composite
    // item (ranges, building and room, rooms-halls-baths, date ranges)
    // reports its parts joined with joinedlist::joinWhole and is split so,
    // each part whole ("3,4" stays one building), empty parts kept; a member
    // whose part is missing keeps what it held. Numbers outside 1 to 80
    // change nothing.
    void setItemText(int item, const QString &text);
    // The 80 texts in member order.
    QStringList texts() const;

    bool operator==(const SearchParamValue &other) const { return texts() == other.texts(); }
    bool operator!=(const SearchParamValue &other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(SearchParamValue)
