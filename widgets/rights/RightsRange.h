#pragma once

#include <QString>
#include <QList>
#include <QStringList>
#include <QVariantList>

class QComboBox;

// The data range of a right and its texts: 0 "全公司", 1 "所在门店",
// 2 "仅自己", 3 "所在管理区域". The daily-report mode travels in the same
// key, so its two texts read as 0 and 1 too.

// The code of a range text; any other text is 0, the whole company.
int rangeCodeOfText(const QString &text);
// The text of a range code; a code without one (0, negative, past 3) reads
// as "全公司".
QString rangeTextOfCode(int code);

// The same pair under the names the contract pages use.
inline int permissionRangeValue(const QString &text) { return rangeCodeOfText(text); }
inline QString permissionRangeText(int code) { return rangeTextOfCode(code); }

// The texts of codes 0 .. entries - 1, for a box whose position is the code.
QStringList rangeTexts(int entries);
// Fills a range box whose entry position is the code: the texts of codes
// 0 .. entries - 1.
void addRangeEntries(QComboBox *box, int entries);
// Shows a stored range on such a box. A range past the box's entries leaves
// it as it was (the item keeps the range all the same, and sends it back
// unchanged until the user picks an entry); a negative one leaves it with no
// entry.
void showRangeByPosition(QComboBox *box, int range);
// Shows a stored range on a box whose entries are found by their texts; a
// range whose text the box lacks leaves it as it was.
void showRangeByText(QComboBox *box, int range);

// A job's rights page shows that job's rights only. Its fill takes the list
// with, in front, a bare map {"id": id} for each of the page's item ids the
// list lacks, so such an item shows unticked, on its first range and without
// sub-options, as on a new page, never as the job shown before left it.
// lacked gets those items' positions in ids: the page empties their held
// maps after the fill, so nothing of them is reported for the job.
QVariantList withLackedItems(const QVariantList &list, const QList<int> &ids, QList<int> *lacked);
