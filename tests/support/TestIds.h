#pragma once

#include "core/RecordId.h"

#include <QVariant>

// The record id of a number a test picked or the demo company answered;
// no id for 0.
inline RecordId idOf(qint64 number)
{
    return RecordId::of(QVariant(qlonglong(number)));
}
