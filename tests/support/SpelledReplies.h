#pragma once

#include "HostileReplies.h"

#include "standin/server/ReplySpellings.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QStringList>

class QWidget;
namespace standin {
class StandinServer;
}

// A page held against a server that spells its values the other ways the
// program reads them (core/JsonFields.h): every number as its decimal text,
// every flag as 1 or "1" (and 0 or "0"), every list inside a record as its
// JSON text. None of these is a failure, so the page must tell none and show
// exactly what it shows for the plain reply: the same texts, cells, buttons
// and ticks. The kit opens the page as its hostile::Page row says, and for
// every path the page used and every spelling it reloads the page once with
// the plain answer and once with the spelt one and compares what is seen.
namespace spelled {

// The spellings and how a reply is spelt are the stand-in's own
// (standin/server/ReplySpellings.h): the demo server answers with them too.
using namespace standin::spelling;

// What a user sees in window: the texts hostile::shownTexts gives, and every
// visible button and check box with its text, whether it can be pressed and
// whether it is ticked, and the ticks of item views; sorted.
QStringList seen(QWidget *window);

// Runs page against every spelling for every path it used; empty when it
// showed the same everywhere, otherwise one line per fault ("path, spelling:
// what differed").
QStringList holdSpellings(standin::StandinServer &server, const hostile::Page &page,
                          const QList<Spelling> &spellings = allSpellings());

} // namespace spelled

// Holds a page against every spelling; a page still to be mended (holds
// false) is an expected failure, each fault told in a warning.
#define SPELLINGS_VERIFY_HOLDS(server, page, holds)                                                             \
    do {                                                                                                         \
        const QStringList speltFaults = spelled::holdSpellings((server), (page));                                \
        if (!(holds))                                                                                            \
            QEXPECT_FAIL("", "still to be mended", Continue);                                                    \
        QVERIFY2(speltFaults.isEmpty(),                                                                          \
                 qPrintable(QStringLiteral("%1 faults, each in a warning above").arg(speltFaults.size())));      \
    } while (false)
