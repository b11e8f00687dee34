#pragma once

// Who may see and work on a customer of the book: the list, the detail and
// every write ask the same rules, so that a plain request gets no further
// than the pages offer.

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace standin {

class DemoConnection;

namespace customerrights {

// Customer id's record by column name; empty when there is none.
QVariantMap customerRecord(DemoConnection &connection, int id);

// Whether c is user's own: an agent's customer (not pooled) he owns.
bool ownCustomer(const QVariantMap &user, const QVariantMap &c);

// Whether user may manage customer c with the sub-item word (empty: any
// word): a manager may; anyone else by the item that guards c (77 for a
// private customer, 42 otherwise) with word among its sub-items and a range
// that covers c's store.
bool mayManage(DemoConnection &connection, const QVariantMap &user, const QVariantMap &c, const QString &word);

// Whether user may open customer c's detail: a manager, the owner, anyone
// for a customer that is not private; another agent's private customer by
// the category's viewing item (38 sale and financial, 40 rent, 74 new house)
// with a range covering c's store, together with its detail-page item (39,
// 41, 75).
bool mayOpen(DemoConnection &connection, const QVariantMap &user, const QVariantMap &c);

// The condition (on the table alias "c") that keeps the list of category
// (1 sale, 2 rent, 3 new house, 4 financial) to the customers user may see
// listed: other agents' private customers only within the viewing item's
// range. Its bound values are appended to values.
QString listCondition(DemoConnection &connection, const QVariantMap &user, int category, QVariantList *values);

// Whether user may record follow-ups and viewings of c: his own, one he may
// manage, or an agent's customer whose detail he may open (the detail offers
// those forms for such customers only).
bool mayRecord(DemoConnection &connection, const QVariantMap &user, const QVariantMap &c);

// Whether user may edit c's entry: his own or one he may manage.
bool mayEdit(DemoConnection &connection, const QVariantMap &user, const QVariantMap &c);

} // namespace customerrights
} // namespace standin
