#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantMap>

// The app lists of the quick bar and of each job travel as "appitem": JSON
// text of an array of objects with "id", "title" and "choose"; any other
// key of an item goes back unchanged.

// The items of a reply {"appitem": "<array text>"}; false (nothing read)
// when data is no object or holds more items than there are apps. A text that is no array gives no items; entries
// that are no objects are passed over.
bool appItemsOfReply(const QJsonValue &data, QList<QVariantMap> *items);
// items as the compact array text sent back.
QString appItemsText(const QList<QVariantMap> &items);
