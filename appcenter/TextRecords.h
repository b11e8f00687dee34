#pragma once

#include <QJsonValue>
#include <QList>
#include <QStringList>

// The records of a reply whose fields are all texts: for each object of the
// array value, in order, the values of keys; a value that is no JSON string
// (a number included) reads as an empty text, and entries that are no
// objects are passed over. No records when value is no array.
QList<QStringList> textRecords(const QJsonValue &value, const QStringList &keys);
