#pragma once

#include "HostileReplies.h"

#include <QByteArray>
#include <QJsonValue>
#include <QStringList>

class QWidget;
namespace standin {
class StandinServer;
}

// A page reused for another record (a detail stepped to "下一条", a frame
// shown for another row, a tab loaded again for another id) shows that
// record alone: nothing of the one before may stay because the new one
// lacks it. The kit opens the page on the stand-in's full record, then has
// every path the page used answer the same record with every optional part
// missing (emptied(): no texts, no figures, no flags, every list empty, only
// the ids kept) and moves the page there (Page::toAnother). What it then shows
// is held against the same page opened afresh on that empty record: a text,
// a cell, a tip, a picture, a row or a tick that the full record showed and
// the fresh page does not show is a leftover (DOMORA_ANOTHER_RECORD set prints
// the three looks).
namespace hostile {

// The data of a reply with every optional part missing: a list becomes
// empty, a record keeps only its ids (keys "id" or ending in "id" with a
// whole number) and its records, each emptied alike; texts, figures and
// flags go.
QJsonValue emptied(const QJsonValue &data);
// A whole reply body with its data emptied; the body unchanged when it is
// no reply envelope.
QByteArray emptiedBody(const QByteArray &good);

// What a user sees of window that a record can leave behind: spelled::seen
// (texts, cells, buttons, ticks, picture labels), the texts of text edits,
// what hovering shows (tool tips, an eliding label's tip) and the pictures
// picture labels were last given; sorted.
QStringList shownOfRecord(QWidget *window);

// Runs page (one with toAnother) from its full record to the empty
// one; empty when nothing of the first was left, otherwise one line per
// fault, each also a warning. A page not so marked gives nothing.
QStringList leavesNothingOfTheLast(standin::StandinServer &server, const Page &page);

} // namespace hostile

// Holds a page of a family's hostile table: skipped for a page never reused
// for another record.
#define ANOTHER_RECORD_VERIFY_HOLDS(server, page)                                                               \
    do {                                                                                                         \
        if (!(page).toAnother)                                                                            \
            QSKIP("never shown for another record");                                                             \
        const QStringList leftFaults = hostile::leavesNothingOfTheLast((server), (page));                        \
        QVERIFY2(leftFaults.isEmpty(),                                                                           \
                 qPrintable(QStringLiteral("%1 faults, each in a warning above").arg(leftFaults.size())));       \
    } while (false)
