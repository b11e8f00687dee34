#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantMap>

// The app lists of the quick bar and of each job travel as "appitem": an
// array of objects with "id", "title" and "choose", or its JSON text; any
// other key of an item goes back unchanged.

// The items of a reply {"appitem": [...]} or {"appitem": "<array text>"};
// false (nothing read) when data is no object, "appitem" is no list as
// jsonfields::list reads one, or it holds more items than any reply may.
// Entries that are no objects are passed over.
bool appItemsOfReply(const QJsonValue &data, QList<QVariantMap> *items);
// items as the compact array text sent back.
QString appItemsText(const QList<QVariantMap> &items);
