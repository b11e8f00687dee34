#pragma once

#include "HouseCircleRules.h"
#include "core/FieldProblem.h"
#include "core/RecordId.h"
#include "widgets/forms/ListingWords.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// What the circle's sale and rent publishing forms share and can decide
// without widgets: the values a form collects, the checks in their fixed
// order, the request's fields and path, the edit fill's conversions and the
// photo addresses of a submission.
namespace circleform {

struct Values
{
    bool rent = false;
    bool edit = false;
    RecordId listingId;
    // The chosen estate: its archive id (myid) names it when it has one,
    // else its catalogue id (none for a name typed by hand).
    RecordId estateId;
    RecordId estateMyId;

    QString name;
    QString buildingNo;
    QString roomNo;
    // The company's district and area ids, whole as the dictionary gave them.
    RecordId district;
    RecordId area;
    QString address;
    QString hutype;
    QString floors;       // as typed
    QString allfloors;
    QString price;        // as typed: sent as it is, never rounded
    QString builtuparea;
    QList<QVariantMap> contacts;   // name, level, phone
    QString renovation;
    QString property;     // sale
    QString houseType;
    QString remark;
    QString garage;       // sale
    bool haveGarage = false;
    QStringList tags;
    QString toward;
    QString keys;
    bool haveKeys = false;
    QString seetime;
    int propertys = 0;    // 0 代理, 1 包销, 2 房主
    QStringList traffic;
    QString propertyquan; // sale
    QStringList photoUrls;
    QStringList photoTitles;
    QString unitNo;
    QString fenyong;
    QString ruzhutime;    // rent
    QString payway;
    QString rentway;
    QStringList peitao;
};

// The first check that fails, with its warning and the value refused: the
// name of its member of Values ("name", "buildingNo", "roomNo", "address",
// "hutype", "floors", "price", "builtuparea"), "contactName" or
// "contactPhone" with the contact's place from 0, "photoTitle" with the
// photo's place from 0 (a title holding ","), none for the photo count; no
// problem when all pass.
FieldProblem firstProblem(const Values &values, int photoCount, int pendingCompressions);
// The first contact line without a name or with a phone that is no mobile
// number or landline ("contactName0", "contactPhone1"); empty when every
// contact is complete.
QString refusedContact(const QList<QVariantMap> &contacts);

// The request: the fields in the server's order and the path.
housecircle::FieldList bodyFields(const Values &values);
QString pathOf(const Values &values);

// The building of the building box's text ("12栋" → "12"); "请选择" and
// "手动添加" give an empty text.
QString buildingOf(const QString &comboText);
// The unit to send: the record's own unit while the user has not changed the
// unit box (so -1 and 12, which the box cannot show, stay as they are),
// else the box's index (0 "单元", 1 "1单元", …).
QString unitToSend(int comboIndex, bool changedByUser, const QString &recordUnit, bool editing);
// The edit fill's readings of a record's layout and decoration.
QString hutypeDigits(const QString &hutype);
using listingwords::decorationChoice;
// The contact records of a listing record's "contacts" (a list of maps or
// its JSON text).
QList<QVariantMap> contactsOf(const QVariant &value);

} // namespace circleform
