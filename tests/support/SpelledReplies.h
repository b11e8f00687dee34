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

// The texts of window that show a text marked by the TextsMarked spelling
// otherwise than as sent, as the user reads them: a label as its format
// shows it, a button, box, tab or group title with its shortcut marks taken
// out, the items of lists and boxes, tool tips. Each fault names the widget
// and what it shows ("lost &", "markup", "%1 filled", "& doubled"). Every
// label, button and cell whose text is cut to fit ends in "…" with its tip,
// and none is drawn past the edge of a parent that cuts it (a scroll area's
// view cuts what its scroll bar brings in) or over a text beside it. marked,
// when given, counts the texts that show the mark whole.
QStringList textFaults(QWidget *window, int *marked = nullptr);

// Opens page with every reply's readable texts marked (TextsMarked) and
// gives the textFaults of what it shows, each after the page's name; empty
// when it shows every one as sent.
QStringList holdMarkedTexts(standin::StandinServer &server, const hostile::Page &page);

} // namespace spelled

// Holds a page against every spelling and its texts marked; a page still to
// be mended (holds false) is an expected failure, each fault told in a
// warning.
#define SPELLINGS_VERIFY_HOLDS(server, page, holds)                                                             \
    do {                                                                                                         \
        const QStringList speltFaults =                                                                          \
            spelled::holdSpellings((server), (page)) + spelled::holdMarkedTexts((server), (page));               \
        if (!(holds))                                                                                            \
            QEXPECT_FAIL("", "still to be mended", Continue);                                                    \
        QVERIFY2(speltFaults.isEmpty(),                                                                          \
                 qPrintable(QStringLiteral("%1 faults, each in a warning above").arg(speltFaults.size())));      \
    } while (false)
