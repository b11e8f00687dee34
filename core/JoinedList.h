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

} // namespace joinedlist
