/*
 * Joins head, listed and tail in that order, then looks up the shown text.
 */
#include "KeptChoice.h"

namespace keptchoice {

Refill refill(const QStringList &head, const QStringList &listed, const QStringList &tail, const QString &shown)
{
    Refill out;
    out.items = head + listed;
    const bool choice = !shown.isEmpty() && !head.contains(shown) && !tail.contains(shown);
    if (choice && listed.isEmpty())
        out.items << shown;
    out.items << tail;
    // indexOf gives -1 for a missing text, which becomes 0.
    out.current = qMax(0, out.items.indexOf(shown));
    return out;
}

} // namespace keptchoice
