#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class QJsonObject;

// What the outing pages share.
namespace outings {

// "外出时间：<wtime>   事由：<shiyou>", the values escaped (they are the
// server's and the filer's texts).
QString timeAndCause(const QString &wtime, const QString &cause);
// Whether an outing record's parts have their shapes: "user" an object
// where it is given.
bool isOutingRecord(const QJsonObject &record);
// Whether a store of the store tree has its shape: "staff" a list of
// objects where it is given.
bool isStore(const QJsonObject &store);

// The tab look of the outing host.
QString tabStyle(bool selected);

} // namespace outings
