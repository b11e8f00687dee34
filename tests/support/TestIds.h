#pragma once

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
