#pragma once

#include "HostileReplies.h"

#include <QList>
#include <QStringList>

namespace standin {
class StandinServer;
}

// A page whose server answers every id and figure with a value an int
// cannot hold or that is no whole number. The kit opens the page (as its
// hostile::Page row says) once with every JSON number of every reply's data
// but 0 and 1 (flags, mostly) set to a plain sentinel, to learn which places of
// the page show a number as it came and which requests send one back; then
// once for each kind with every such number set to the kind's value. With that value the page
// either tells that the reply is of the wrong shape, or
//   - every place that showed the sentinel shows the value whole (or says
//     "数字无法显示"), never 0 or a number cut to an int, and
//   - no request sends 0 for an id-like field ("id", "...id") that it sent
//     the sentinel for, and none goes to an add path ("...add") that the
//     sentinel run never asked: an id read as an int turns an edit into an
//     add and a bind or a delete into one on no record.
namespace oddnumbers {

enum Kind {
    PastAnInt,     // 3000000000
    SixteenDigits, // 1234567890123456
    Fraction,      // 12.5, which is no id and no count
    PastADouble,   // "1e400"
    NotFinite,     // "inf"
};

QList<Kind> allKinds();
const char *kindName(Kind kind);

// Empty when the page held against every kind; otherwise one line per fault
// ("kind: what went wrong"), each also told in a warning.
QStringList holdNumbers(standin::StandinServer &server, const hostile::Page &page,
                        const QList<Kind> &kinds = allKinds());

} // namespace oddnumbers

// Holds a page against every kind and fails the test with its faults; a page
// still to be mended (mended false) is an expected failure.
#define ODD_NUMBERS_HOLD(server, page, mended)                                                                   \
    do {                                                                                                         \
        const QStringList oddFaults = oddnumbers::holdNumbers((server), (page));                                 \
        if (!(mended))                                                                                           \
            QEXPECT_FAIL("", "still to be mended", Continue);                                                    \
        QVERIFY2(oddFaults.isEmpty(), qPrintable(oddFaults.join(QStringLiteral("; "))));                         \
    } while (false)
