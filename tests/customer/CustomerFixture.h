#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <tuple>

// What the customer tests start from: the databases of a signed-in user and
// a customer as the server sends it.
namespace CustomerFixture {

extern const QString kMe;        // the signed-in user's phone
extern const QString kOther;     // another agent's phone

// item id, range (-1 none), sub-items
using Rights = QList<std::tuple<int, int, QString>>;

// Opens the user and company databases in the test's folder.
bool openDatabases();
// Stores the signed-in user: manager flag, store 1, phone (kMe unless
// given), and rights.
void signInAs(bool manager, const Rights &rights, const QString &phone = QString());
// Stores the customer base settings: categories chosen (in order) and every
// list column chosen.
void storeCustomerSettings(const QList<int> &categories = {1, 2, 3, 4});
// One customer object of app/clientdetails.
QJsonObject customer(int id, int ntype = 0, bool sike = true, const QString &authorPhone = kOther);
// The ids that name no customer, as a test's "id" column: 0, -5, 12.5,
// "12号" and none at all (undefined).
void addIdsNamingNoCustomer();
// row with its "id" set to id, or without one for an undefined id.
QJsonObject withId(QJsonObject row, const QJsonValue &id);

} // namespace CustomerFixture
