#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

// The other ways a server spells the values of its replies, all of which
// the client reads as the plain form: every number as its decimal text,
// every flag as 1 or "1", every list inside a record as its JSON text. The
// tests' spelling kit answers pages with them; the demo server can answer
// with them too ("--spell"), so that a walk of the program sees them.
namespace standin {
namespace spelling {

enum Spelling {
    NumbersAsText,   // 12 -> "12", 12.5 -> "12.5"
    FlagsAsOne,      // true -> 1, false -> 0
    FlagsAsOneText,  // true -> "1", false -> "0"
    ListsAsText,     // a list held by a record -> its JSON text
    // Not one of the spellings a page must read the same (allSpellings):
    // every text that people read (a name, a title, an address, a remark)
    // ends in textMark(), so that a walk or a test sees whether a page shows
    // it as sent, or takes its "&" for a shortcut, its "<b>" for markup or
    // its "%1" for a place to fill.
    TextsMarked,     // "张三" -> "张三&<b>%1"
};

// What TextsMarked puts at the end of every readable text.
QString textMark();
// Whether TextsMarked marks text: one with a Chinese character in it that is
// no address, file, date, figure or JSON text, nor one of the fixed words a
// state travels as ("已加入", "在售").
bool isReadableText(const QString &text);

QList<Spelling> allSpellings();
const char *spellingName(Spelling spelling);
// The spellings named in text ("numbers,flags,flags-text,lists,texts"); false
// when a name is none of these.
bool parseSpellings(const QString &text, QList<Spelling> *spellings);

// The data of a reply in that spelling. A list of rows is no record's list:
// the reply's own list, and the rows of a page of a list ({"total": n,
// "data": [...]}), stay lists; the lists inside their rows are spelt.
QJsonValue spelt(Spelling spelling, const QJsonValue &data);
// A whole reply body with its data spelt; the empty array when the spelling
// changes nothing in it (or the body is no reply envelope).
QByteArray speltBody(Spelling spelling, const QByteArray &good);

} // namespace spelling
} // namespace standin
