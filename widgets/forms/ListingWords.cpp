#include "ListingWords.h"

namespace listingwords {

QString decorationChoice(const QString &renovation)
{
    if (renovation == QStringLiteral("简单装修") || renovation == QStringLiteral("普通装修"))
        return QStringLiteral("简装");
    if (renovation == QStringLiteral("中等装修"))
        return QStringLiteral("中装");
    if (renovation == QStringLiteral("豪华装修"))
        return QStringLiteral("豪装");
    return renovation;
}

} // namespace listingwords
