#pragma once

#include <QTest>

#include <QJsonValue>

#include "core/RecordId.h"

#include <QVariant>

#include <initializer_list>

// The record id of a number a test picked or the demo company answered;
// no id for 0.
inline RecordId idOf(qint64 number)
{
    return RecordId::of(QVariant(qlonglong(number)));
}

// The record ids of numbers, in order.
inline RecordIds idsOf(std::initializer_list<qint64> numbers)
{
    RecordIds ids;
    for (const qint64 number : numbers)
        ids << idOf(number);
    return ids;
}

// The rows of a data table of values that name no record, under the column
// "id" (a QJsonValue): 0, -5, 12.5, a number with a unit, and none at all.
inline void addNoRecordIdRows(const QString &withUnit = QStringLiteral("12号"))
{
    QTest::addColumn<QJsonValue>("id");
    QTest::newRow("zero") << QJsonValue(0);
    QTest::newRow("negative") << QJsonValue(-5);
    QTest::newRow("fraction") << QJsonValue(12.5);
    QTest::newRow("text with a unit") << QJsonValue(withUnit);
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined);
}
