#pragma once

#include <QString>
#include <QStringList>

// A list that goes out in one request field as its items joined by a
// separator ("客厅,卧室"). An item holding that separator would split on the
// way: one photo title becomes two, every later one lands on the wrong
// photo. What the program makes (ids, codes, server addresses) never holds
// it; what a user types is refused at its field when it does, with the
// field's own words, before anything is sent:
//
//   if (joinedlist::holdsSeparator(title))
//       return fieldRefusal(tile, joinedlist::refusalText(QStringLiteral("图片标题")));
//   body.add("ptitle", joinedlist::join(titles));
//
// The stand-in reads such lists with itemCount(), so that two lists that go
// together (photo addresses and their titles) are refused when their counts
// differ.
//
// A list the program keeps for itself in one text, never sent (the parts of
// a search item, the steps chosen for a contract), keeps every item whole
// instead: joinWhole writes a separator or a backslash inside an item with a
// backslash before it, and splitWhole gives the items back as they were. A
// list whose items hold neither reads as the plain join.
namespace joinedlist {

// The separator of most such lists.
inline QString comma() { return QStringLiteral(","); }

// Whether item holds separator and so cannot go out whole in the list.
bool holdsSeparator(const QString &item, const QString &separator = comma());
// The place of the first of items that holds separator; -1 when none does.
int firstHoldingSeparator(const QStringList &items, const QString &separator = comma());
// What a field is told when its text holds separator, naming it
// ("图片标题不能包含\",\"").
QString refusalText(const QString &fieldName, const QString &separator = comma());
// The items of a typed list, joined; each was refused at its field first.
QString join(const QStringList &items, const QString &separator = comma());
// How many items joined holds, empty ones between separators included; an
// empty text holds none.
int itemCount(const QString &joined, const QString &separator = comma());

// items in one text from which splitWhole gives them back unchanged.
QString joinWhole(const QStringList &items, const QString &separator = comma());
// The items joinWhole joined, empty ones kept; an empty text is one empty
// item, as QString::split reads it.
QStringList splitWhole(const QString &joined, const QString &separator = comma());

} // namespace joinedlist
