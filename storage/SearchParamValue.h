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
    QString community;          // 1, 49, 50 estate text (typed)
    QString districts;          // 2 district names, comma-separated
    QString buildingNo;         // 3, first part (typed)
    QString roomNo;             // 3, second part (typed)
    QString houseNo;            // 4 listing number (typed)
    QString phone;              // 5 contact phone (typed)
    QString houseType;          // 6 property type
    QString huTypes;            // 75 house-type choice; not a listing condition
    QString room;               // 7, rooms
    QString hall;               // 7, halls
    QString wei;                // 7, bathrooms
    QString renovation;         // 8
    QString toward;             // 9
    QString keys;               // 10 "有钥匙" / "无钥匙"
    QString photo;              // 11 "有图" / "无图"
    QString peitao;             // 12 one facility
    QString traffic;            // 13
    QString seeTime;            // 14
    QString ruzhuTime;          // 15
    QString rentWay;            // 16
    QString payWay;             // 17
    QString tags;               // 19, 38 one tag
    QString source;             // 18
    QString rentMin;            // 36 rent range
    QString rentMax;
    QString shareKind;          // 21 "公司公盘", "门店公盘", "公司私盘", "门店私盘"
    QString follow;             // 22 "有跟进" / "无跟进"
    QString keyWord;            // 23 blank-separated words (typed)
    QString publisher;          // 24 staff name
    QString areaMin;            // 25 built-up area range
    QString areaMax;
    QString states;             // 20, 37, 78, 79, 80 state titles, comma-separated
    QString spareText;          // filled by no item
    QString floorMin;           // 27 floor range
    QString floorMax;
    QString createFrom;         // 28 "yyyy/MM/dd"
    QString createTo;
    QString updateFrom;         // 29
    QString updateTo;
    QString followFrom;         // 30
    QString followTo;
    QString priceMin;           // 26 total price range
    QString priceMax;
    QString unitPriceMin;       // 35 unit price range
    QString unitPriceMax;
    QString propertyCert;       // 32
    QString propertyRight;      // 31
    QString garage;             // 33 "有车库" / "无车库"
    QString doneRoles;          // 76 "已录入" … "已成交", comma-separated
    QString pendingRoles;       // 77 "待录入" … "待成交", comma-separated
    QString school;             // 34 "有学区" / "无学区"
    // Criteria of the customer, contract and market lists; carried unchanged
    // by the listing store.
    QString contractHouseType;  // 47
    QString contractHuType;     // 48
    QString project;            // 39
    QString contractNo;         // 40
    QString loanWay;            // 41
    QString signStore;          // 42
    QString signer;             // 43
    QString contractState;      // 44
    QString agencyFee;          // 45
    QString signFrom;           // 46
    QString signTo;
    QString primarySchool;      // 51
    QString middleSchool;       // 52
    QString districtList;       // 53
    QString expireFrom;         // 54
    QString expireTo;
    QString districtChoice;     // 55
    QString publishStore;       // 56 store name (a listing condition)
    QString storeStaff;         // 57, 70 JSON object with store_name and staff_phone (a listing condition)
    QString customerName;       // 58
    QString customerPhone;      // 59
    QString seeState;           // 60
    QString labels;             // 63, 64, 68, 69, 71
    QString payWays;            // 72, 73, 74
    QString customerFollow;     // 61
    QString customerKind;       // 62
    QString shelfState;         // 65
    QString provider;           // 66
    QString ownerName;          // 67

    static constexpr int memberCount = 80;

    // Writes the text a search item of that id reports into the members the
    // id fills. A composite item (ranges, building and room, rooms-halls-baths,
    // date ranges) is split at "," with empty parts kept; a member whose part
    // is missing keeps what it held. Ids outside 1 to 80 change nothing.
    void setItemText(int id, const QString &text);
    // The 80 texts in member order.
    QStringList texts() const;

    bool operator==(const SearchParamValue &other) const { return texts() == other.texts(); }
    bool operator!=(const SearchParamValue &other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(SearchParamValue)
