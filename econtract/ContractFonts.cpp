/*
 * Walks a document twice: the first pass collects the character ranges whose leading font family
 * is on a short list and absent from the desktop, the second sets one replacement family on them.
 */
#include "econtract/ContractFonts.h"

#include <QFontDatabase>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

void unifyContractFonts(QTextDocument *document)
{
    if (!document)
        return;
    static const QStringList windowsFamilies{QStringLiteral("新宋体"), QStringLiteral("宋体"), QStringLiteral("黑体")};
    const QStringList installed = QFontDatabase().families();
    QStringList missing;
    for (const QString &family : windowsFamilies) {
        if (!installed.contains(family))
            missing << family;
    }
    // With all three families installed the document is left exactly as it came.
    if (missing.isEmpty())
        return;
    // The ranges first: a merged format joins and splits the fragments walked.
    QList<QPair<int, int>> ranges;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            // An HTML font-family is kept both as the family and as the list
            // of families; the list wins where both are set.
            const QTextCharFormat format = fragment.charFormat();
            const QStringList families = format.fontFamilies().toStringList();
            const QString family = families.isEmpty() ? format.fontFamily() : families.first();
            // The end is exclusive: a fragment at 5 of length 3 gives 5 to 8.
            if (missing.contains(family))
                ranges.append({fragment.position(), fragment.position() + fragment.length()});
        }
    }
    QTextCharFormat format;
    format.setFontFamily(QStringLiteral("微软雅黑"));
    // Both properties are replaced, since an old list left behind would still win over the new
    // family.
    format.setFontFamilies(QStringList{QStringLiteral("微软雅黑")});
    QTextCursor cursor(document);
    for (const auto &range : qAsConst(ranges)) {
        cursor.setPosition(range.first);
        cursor.setPosition(range.second, QTextCursor::KeepAnchor);
        // Merging changes the family alone, so size, weight and colour stay, and no characters
        // move, so later ranges still fit.
        cursor.mergeCharFormat(format);
    }
}
