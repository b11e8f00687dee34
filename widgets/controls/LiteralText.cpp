/*
 * Puts texts on widgets so that they show as typed, by doubling "&" where it marks a shortcut,
 * forcing plain format on labels and turning tips into escaped rich text. The fitted setters
 * measure and cut the raw text first and escape afterwards, so a doubled "&" is never counted in
 * the width or split by the cut.
 */
#include "LiteralText.h"

#include <QFontMetrics>

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>

void setLiteralText(QAbstractButton *button, const QString &text)
{
    button->setText(literalAmpersands(text));
}

void setLiteralText(QAction *action, const QString &text)
{
    action->setText(literalAmpersands(text));
}

void setLiteralText(QGroupBox *box, const QString &text)
{
    box->setTitle(literalAmpersands(text));
}

void setLiteralText(QLabel *label, const QString &text)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
}

void setLiteralTabText(QTabWidget *tabs, int index, const QString &text)
{
    tabs->setTabText(index, literalAmpersands(text));
}

void setLiteralTabText(QTabBar *bar, int index, const QString &text)
{
    bar->setTabText(index, literalAmpersands(text));
}

void setLiteralToolTip(QWidget *widget, const QString &text)
{
    widget->setToolTip(literalToolTip(text));
}

QString literalToolTip(const QString &text)
{
    // An empty text is handled apart because its conversion would still give paragraph tags, and
    // so a tip that is not empty.
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

namespace {

// text cut with "…" to room in widget's font, and whole in its tip when cut.
template <typename Widget>
void fitText(Widget *widget, const QString &text, int room)
{
    // Applies the style sheet's font before measuring; a widget not yet shown may still have its
    // default font.
    widget->ensurePolished();
    const QString shown = widget->fontMetrics().elidedText(text, Qt::ElideRight, qMax(0, room));
    setLiteralText(widget, shown);
    setLiteralToolTip(widget, shown == text ? QString() : text);
}

} // namespace

void setFittedText(QAbstractButton *button, const QString &text, int room)
{
    // The few pixels a flat button keeps around its text.
    constexpr int kTextMargin = 8;
    // A room of 100 leaves 92 pixels for the text.
    fitText(button, text, room - kTextMargin);
}

void setFittedText(QLabel *label, const QString &text, int room)
{
    fitText(label, text, room);
}

QString literalAmpersands(const QString &text)
{
    QString doubled = text;
    return doubled.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString shownText(const QString &label)
{
    QString shown = label;
    // Pairs are taken from the left, so "&&&&" gives "&&" and a single "&" stays.
    return shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
}
