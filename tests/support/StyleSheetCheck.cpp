/*
 * Checks style sheet text and the look of live widgets, answering the first two checks with
 * readable faults, where an empty list means none was found. A sheet is first blanked of comments
 * and quoted text, then cut at braces into rules and at semicolons into declarations. Blanking
 * keeps each character at its place, so a fault can quote the original sheet by positions found in
 * the blanked text. The widget checks stand apart: one compares font sizes, the other two grabbed
 * pictures.
 */
#include "StyleSheetCheck.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRegularExpression>
#include <QTextEdit>
#include <QWidget>

namespace {

// The sheet with its comments and the text of its quoted strings blanked,
// so that a brace or a semicolon inside "微软雅黑" or a url counts for nothing.
QString blanked(const QString &sheet, QStringList *faults)
{
    // Position i of out always stands for position i of sheet. After an unclosed comment out
    // simply ends early, so what follows it is not checked.
    QString out;
    out.reserve(sheet.size());
    QChar quote;
    for (int i = 0; i < sheet.size(); ++i) {
        const QChar c = sheet.at(i);
        if (!quote.isNull()) {
            out += c == quote ? c : QChar(QLatin1Char('x'));
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < sheet.size() && sheet.at(i + 1) == QLatin1Char('*')) {
            const int end = sheet.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0) {
                *faults << QStringLiteral("a comment is never closed");
                return out;
            }
            out += QString(end + 2 - i, QLatin1Char(' '));
            i = end + 1;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            quote = c;
        out += c;
    }
    if (!quote.isNull())
        *faults << QStringLiteral("a quoted text is never closed");
    return out;
}

// Each declaration of a block is "name: value"; empty ones (";;") are fine.
void readDeclarations(const QString &block, const QString &where, QStringList *faults)
{
    // A name, a colon and the start of a value are asked for, nothing about their meaning: "color:
    // red" passes, "color:" and "color red" do not.
    static const QRegularExpression declaration(QStringLiteral("^\\s*-?[a-zA-Z][a-zA-Z0-9-]*\\s*:\\s*\\S"));
    for (const QString &part : block.split(QLatin1Char(';'))) {
        if (part.trimmed().isEmpty())
            continue;
        if (!declaration.match(part).hasMatch())
            *faults << QStringLiteral("“%1”%2 is no declaration").arg(part.trimmed(), where);
    }
}

} // namespace

QStringList styleSheetFaults(const QString &sheet)
{
    QStringList faults;
    const QString text = blanked(sheet, &faults);
    // Without braces the sheet is read as bare declarations, the form Qt accepts for a single
    // widget. An empty sheet passes here.
    if (!text.contains(QLatin1Char('{')) && !text.contains(QLatin1Char('}'))) {
        readDeclarations(text, QString(), &faults);
        return faults;
    }
    // This is where the next rule begins. For "QLabel { color: red } x" the braces are at 7 and
    // 20, so the second round starts at 21 and tells the "x" left over.
    int at = 0;
    while (at < text.size()) {
        const int open = text.indexOf(QLatin1Char('{'), at);
        const int close = text.indexOf(QLatin1Char('}'), at);
        if (open < 0) {
            if (close >= 0)
                faults << QStringLiteral("a “}” closes no rule");
            else if (!text.mid(at).trimmed().isEmpty())
                faults << QStringLiteral("“%1” stands after the last rule, outside any rule").arg(sheet.mid(at).trimmed());
            break;
        }
        // Once the braces no longer pair up, later positions would be misread, so the reading
        // stops at this fault.
        if (close >= 0 && close < open) {
            faults << QStringLiteral("a “}” closes no rule");
            break;
        }
        const QString selector = text.mid(at, open - at).trimmed();
        // A bad selector does not end the reading, and its block is still checked. A semicolon
        // here means a declaration was written before the rule.
        if (selector.isEmpty())
            faults << QStringLiteral("a rule has no selector");
        else if (selector.contains(QLatin1Char(';')))
            faults << QStringLiteral("“%1” stands outside any rule").arg(sheet.mid(at, open - at).trimmed());
        if (close < 0) {
            faults << QStringLiteral("the rule of “%1” is never closed").arg(selector);
            break;
        }
        const QString block = text.mid(open + 1, close - open - 1);
        // The block ends at the first closing brace, so a rule within a rule shows as an opening
        // brace inside it. The outer closing brace is then met on its own in a later round.
        if (block.contains(QLatin1Char('{')))
            faults << QStringLiteral("the rule of “%1” holds a rule").arg(selector);
        else
            readDeclarations(block, QStringLiteral(" in “%1”").arg(selector), &faults);
        at = close + 1;
    }
    return faults;
}

QStringList panelFontFaults(QWidget *panel, int pixelSize)
{
    if (!panel)
        return {QStringLiteral("no panel")};
    QStringList faults;
    for (QWidget *w : panel->findChildren<QWidget *>()) {
        const bool shows = qobject_cast<QLabel *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractButton *>(w)
                           || qobject_cast<QTextEdit *>(w) || qobject_cast<QComboBox *>(w);
        // Visibility is asked relative to the panel, so a panel not yet shown can be checked. A
        // widget whose own sheet mentions a font is left out.
        if (!shows || !w->isVisibleTo(panel) || w->styleSheet().contains(QLatin1String("font")))
            continue;
        // A part of a combo box or the like follows its owner.
        if (qobject_cast<QComboBox *>(w->parentWidget()))
            continue;
        // A font set in points has a pixel size of -1, so it is a fault whatever its size and is
        // told in pt.
        if (w->font().pixelSize() != pixelSize)
            faults << QStringLiteral("%1 \"%2\" shows %3")
                          .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                               w->font().pixelSize() > 0 ? QStringLiteral("%1px").arg(w->font().pixelSize())
                                                         : QStringLiteral("%1pt").arg(w->font().pointSize()));
    }
    return faults;
}

// Compares the control's picture with one taken while it is briefly enabled, then disables it
// again. A control held disabled by its parent stays so throughout, which makes the pictures alike
// and the answer false.
bool drawnDisabled(QWidget *control)
{
    if (!control || control->isEnabled())
        return false;
    const QImage held = control->grab().toImage();
    control->setEnabled(true);
    const QImage live = control->grab().toImage();
    control->setEnabled(false);
    return held != live;
}
