#pragma once

// Set-up shared by the house book tests: the listing rows they store in the
// company database and the databases those rows live in.

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QVariantMap>

namespace HouseBookFixture {

extern const QString kMe;
extern const QString kColleague;   // same store as kMe
extern const QString kStranger;    // other store

// Compact JSON text of an array or an object.
QString json(const QJsonValue &value);

// Stores one listing in the company database's house table; columns the row
// leaves out get an empty text or a zero.
bool insertListing(QVariantMap full);

// Rows, newest first: 6 mine, 5 a colleague's, 4 a stranger's, 3 my pending
// one, 2 the stranger's pending one, 1 my rent listing.
QVariantMap mixedOwnerListing(int id);

// The stand-in's reply to a house book sync with nothing new.
QByteArray emptySync();

// Signs kMe in for company 7 and opens fresh user and company databases
// with an empty house table.
bool openHouseDatabases();

// openHouseDatabases, then the six rows of mixedOwnerListing.
bool openWithMixedListings();

} // namespace HouseBookFixture
