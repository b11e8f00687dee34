#pragma once

// The listing roles as the detail pages and the role records share them:
// each role is a JSON object in its own column of the house table.

#include "core/ListingRights.h"

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

namespace standin {

class DemoConnection;
struct Request;

namespace detailpages {

struct RightGrant
{
    bool selected = false;
    int range = -1;
    QString sons;
};

// The listing's row of the user's company: its roles and scope.
struct RoleListing
{
    int id = 0;
    int storeid = 0;
    int sf = 0;
    QJsonObject roles[7];
};

bool isManagerUser(const QVariantMap &user);
RightGrant rightOf(DemoConnection &connection, const QVariantMap &user, int item);
bool roleListing(DemoConnection &connection, const QVariantMap &user, int id, RoleListing *listing);
// Whether listing id is one the house book's lists show the user, as the
// program filters the synchronised book: what a write that needs only the
// listing in sight (a follow-up, a pending listing's deletion) is held to.
bool listingInSight(DemoConnection &connection, const QVariantMap &user, int id);
// The staff member as the one rule of who may change a listing takes him
// (core/ListingRights.h), and listing id of the house table as it takes it;
// false when there is no such listing.
listingrights::Editor listingEditorOf(DemoConnection &connection, const QVariantMap &user);
bool listingForRights(DemoConnection &connection, int id, listingrights::Listing *listing);
// Why the user may not take over the listing's maintainer role: somebody
// holds it (reviewed or not), or the listing is another agent's private one
// or locked and the user is no manager; empty when he may. The listing is
// one the user sees (listingInSight).
QString takeOverRefusal(DemoConnection &connection, const QVariantMap &user, const RoleListing &listing);
// Stores the role (empty: nobody) and raises the listing's change time.
bool setRole(DemoConnection &connection, int id, int type, const QJsonObject &role, qint64 stamp);
QJsonObject roleOf(const QVariantMap &staff, bool reviewed);
// A record of role type may be filed by the user: nobody holds the role, the
// user holds it, or the user is a manager. Otherwise the refusal's text.
QString roleFilingRefusal(const RoleListing &listing, const QVariantMap &user, int type);
// time: "yyyy-MM-dd HH:mm" of the change; empty for now.
bool logChange(DemoConnection &connection, int objectId, int type, const QString &name, const QString &content,
               const QString &time = QString());

} // namespace detailpages

namespace rolerecords {
// A picture of a contract page of our own, drawn once under name; its address
// on this server.
QString drawContractPicture(const Request &request, const QString &name, int seed);
} // namespace rolerecords
} // namespace standin
