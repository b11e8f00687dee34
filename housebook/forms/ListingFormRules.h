#pragma once

#include "core/FieldProblem.h"
#include "widgets/forms/ListingWords.h"
#include "widgets/forms/NumberTexts.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// What the sale and the rent listing forms have in common and can be decided
// without widgets: the building word a typed building loses, the unit number
// of a unit-combo position, the save checks in their fixed order, number
// texts that keep what was stored or typed, and the price coupling.
namespace listingform {

// The building combo's texts that name no building.
inline QString chooseText() { return QStringLiteral("请选择"); }
inline QString manualText() { return QStringLiteral("手动添加"); }

// A typed building without its building word: the first of "栋", "座",
// "号楼", "胡同", "弄" that the text holds is removed wherever it occurs;
// "请选择" and "手动添加" give an empty text.
QString buildingNumber(const QString &comboText);
// The unit combo of a typed room: "单元" (no unit), then "1单元" to
// "20单元". A new listing is offered no unit 0.
QStringList typedUnits();
// The unit number an entry of that combo stands for: "单元" −1, "3单元" 3;
// an entry of its own for a stored unit beyond the list ("25单元") or for a
// stored unit 0 ("0单元") gives 25 or 0.
QString unitNumberOfText(const QString &unitText);
// The entry that shows a stored unit number: −1, an empty or unreadable
// text give "单元"; any other whole number, 0 too, "N单元", so that a form
// saved untouched keeps the stored unit.
QString unitTextOfNumber(const QString &unitNo);
// A typed room number without blanks.
QString roomNumber(const QString &typed);
// A room number as the duplicate check compares it: leading zeros go
// ("007" → "7"); a text that is not a whole number stays as it is.
QString comparableRoomNumber(const QString &roomNo);

// A stored building number as the building combo shows it: "栋" is added
// unless the text already holds it ("3" → "3栋", "5栋" stays, "5号楼" →
// "5号楼栋", which the save turns back into "5号楼").
QString buildingComboText(const QString &buildingNo);
// Room, hall and bathroom counts read from a layout text such as
// "三室两厅一卫": Chinese numerals become digits and the text is split at
// "室", "厅" and "卫"; at most the first three parts are given, each as its
// whole-number reading (0 when not a number).
QList<int> layoutCounts(const QString &hutype);
// A stored decoration or house type in the words the company's choices use
// ("普通装修" → "简装", "普通住宅" → "住宅"); other texts are kept.
using listingwords::decorationChoice;
QString houseTypeChoice(const QString &housetype);

// Buildings in the order the building combo lists them
// (widgets/forms/NumberTexts.h), shared with the market's listing forms.
using numbertexts::sortBuildings;

// Numbers as stored or typed (widgets/forms/NumberTexts.h), shared with the
// market's listing forms.
using numbertexts::decimalText;
using numbertexts::numberFieldText;

// Price coupling of the sale form (total in 万, unit price in yuan per m²).
// Empty results mean "write nothing" (no area, area 0); an unreadable price
// counts as 0.
QString totalFromUnitPrice(const QString &unitPrice, const QString &area);
QString unitPriceFromTotal(const QString &total, const QString &area);

// The values the save checks read.
struct CheckValues
{
    QString estate;
    QString buildingNo;
    QString unitNo;
    bool unitRequired = false;   // the company's duplicate codes hold "3"
    QString roomNo;
    QString address;
    int room = 0, hall = 0, bathrooms = 0;
    int floor = 0, allFloors = 0;
    double price = 0;
    double area = 0;
    QString contactMessage;      // the first contact failure, empty when none
    // The price and area as typed: an empty field asks for a value, a typed
    // value of zero or less is refused as such.
    QString priceText;
    QString areaText;
};
// The first failing save check, none when all pass: its message and the key
// the save body holds the refused value under ("name" for the estate,
// "buildingNo", "unitNo", "roomNo", "address", "room" for the layout,
// "floors", "price", "builtuparea", "contacts").
FieldProblem firstFailure(const CheckValues &values);
// Whether the company's duplicate codes require the unit.
bool unitRequired(const QString &houseRepeat);

// The first failure of a list of contacts (name, phone): an empty name, a
// number that is not 11 characters long, a number still holding a mask.
QString contactFailure(const QList<QVariantMap> &contacts);

} // namespace listingform
