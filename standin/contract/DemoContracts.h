#pragma once

// The contract book's shared pieces: a contract's row, who may see and work
// on it, and the texts its route files compose the same way.

#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace standin {

class DemoConnection;

namespace contracts {

// Contract kinds as the table keeps them: 0 sale, 1 rent.
enum ContractKindCode { SaleKind = 0, RentKind = 1 };

// Right items of the contract module.
enum ContractRightItem { ItemEnter = 21, ItemEdit = 22, ItemStatus = 23, ItemView = 28, ItemSteps = 89 };

// The contract's row (every column of "contract"); empty when there is none.
QVariantMap contractRow(DemoConnection &connection, int id);
// Whether the user may act under item on a contract of that store signed by
// that phone: a manager always; anyone else when his job holds the item and
// its range covers the contract (0 company, 1 own store, 2 own signature,
// 3 managed area). Item 89 has no range: holding it is enough.
bool mayAct(DemoConnection &connection, const QVariantMap &user, int item, int storeId, const QString &signerPhone);
// Whether the user sees the contract: item 28 with its range, or his own signature.
bool mayView(DemoConnection &connection, const QVariantMap &user, const QVariantMap &contract);
// The contract of the user's company that he may see, else empty; *message
// tells why not.
QVariantMap visibleContract(DemoConnection &connection, const QVariantMap &user, int id, int kind, QString *message);
// A party list as it came from a form: a JSON array of objects with the
// string members "idcard", "name" and "phone"; false when it is none.
bool readParties(const QString &text, QJsonArray *parties);
// "yyyy-M-d" (or with "/") as the fixed "yyyy/MM/dd"; empty when it is no date.
QString dateKey(const QString &text);
QString nowMinutes();
// A sum as the lists show it: no trailing zeros.
QString decimalText(double value);
// An amount kept as text (a price in 万 to four places, a fee in yuan to the
// cent) as exact ten-thousandths, so that sums never pass through a double
// or an int; false for what is no such number.
bool amountUnits(const QString &text, qint64 *units);
// Ten-thousandths as the lists show them: no trailing zeros.
QString unitsText(qint64 units);
// Whether text is an amount of yuan a form may send: up to ten digits
// before the point and two after it, never negative. The client's fields
// keep the same limit.
bool isMoneyText(const QString &text);
// What a form is told when an amount of yuan breaks that rule.
QString moneyRule();
// The settings record of a kind as stored for the company: "tags",
// "chargetype", "showtype" over the company's defaults.
QVariantMap settingsOf(DemoConnection &connection, int companyId, int kind);

} // namespace contracts
} // namespace standin
