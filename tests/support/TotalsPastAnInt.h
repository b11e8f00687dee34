#pragma once

#include "HostileReplies.h"

#include <QStringList>

namespace standin {
class StandinServer;
}

// A list whose server counts more rows than an int holds. The kit opens the
// page (as its hostile::Page row says) while every reply of the server that
// is a page of a list ({"total": n, "data": [...]}, the e-contracts' "totla"
// too) counts pastIntTotal rows, and the page must show that total whole
// (one of its texts holds its every digit) and tell no failure: a total read
// as an int shows 0 pages, or a negative count.
namespace pasttotal {

constexpr qint64 pastIntTotal = 5000000001;

// Empty when the page held; otherwise one line per fault.
QStringList holdTotal(standin::StandinServer &server, const hostile::Page &page);

} // namespace pasttotal

#define TOTAL_PAST_AN_INT_HOLDS(server, page)                                                                    \
    do {                                                                                                         \
        const QStringList totalFaults = pasttotal::holdTotal((server), (page));                                  \
        QVERIFY2(totalFaults.isEmpty(), qPrintable(totalFaults.join(QStringLiteral("; "))));                     \
    } while (false)
