#pragma once

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace standin {
struct Request;
}

// What the contract tests start from: the databases of a signed-in user and
// a contract as the server's detail reply holds it.
namespace ContractFixture {

extern const QString kMe;      // the signed-in user's phone
extern const QString kOther;   // another agent's phone
constexpr int kMyStore = 1;

// item id and range
using Rights = QList<QPair<int, int>>;

// Opens the user and company databases in the test's folder.
bool openDatabases();
// Stores the signed-in user: manager flag, store kMyStore, phone kMe, the
// stores of the managed area and the contract rights.
void signInAs(bool manager, const Rights &rights, const QString &areaStores = QString());
// Switches the phone-call service and its number protection of sale and rent contracts.
void setRinglet(bool open, bool sale, bool rent);
// One contract of app/scontractdetails (sale) or app/scontractrentdetails.
QJsonObject saleContract(int id, int status = 0, int storeid = kMyStore, const QString &signer = kMe);
QJsonObject rentContract(int id, int status = 0);
// The form fields a request sent, as "key=value" in body order, decoded.
QStringList sentFields(const standin::Request &request);

} // namespace ContractFixture
