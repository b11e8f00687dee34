#pragma once

#include <QJsonValue>
#include <QList>
#include <QStringList>

// The records of a reply whose fields are all texts: for each object of the
// list value (an array or its JSON text), in order, the values of keys as
// jsonfields::text reads them (a number as its digits; a flag, list or
// record as the empty text), and entries that are no objects are passed
// over. No records when value is no list.
QList<QStringList> textRecords(const QJsonValue &value, const QStringList &keys);
