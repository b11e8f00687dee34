#pragma once

#include <QString>
#include <QStringList>

// The entries of a box refilled when a choice it hangs on changes (another
// estate's buildings, ...). The entry shown before stays only where the new
// list holds it, or where there is no list at all: an entry typed by hand
// has nothing to be held against, so it joins the empty list. Otherwise the
// box goes back to its first entry, so an entry the new list lacks is never
// saved under the new choice.
//
//   const keptchoice::Refill r = keptchoice::refill({"请选择"}, names, {"手动添加"}, box->currentText());
//   box->clear(); box->addItems(r.items); box->setCurrentIndex(r.current);
//
// The shown text counts as a choice where it is not empty and not one of
// the fixed entries before or after the list.
namespace keptchoice {

struct Refill
{
    QStringList items;
    int current = 0;
};

Refill refill(const QStringList &head, const QStringList &listed, const QStringList &tail, const QString &shown);

} // namespace keptchoice
