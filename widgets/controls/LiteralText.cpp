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
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

void setFittedText(QAbstractButton *button, const QString &text, int room)
{
    button->ensurePolished();
    // The few pixels a flat button keeps around its text.
    constexpr int kTextMargin = 8;
    const QString shown = button->fontMetrics().elidedText(text, Qt::ElideRight, qMax(0, room - kTextMargin));
    setLiteralText(button, shown);
    setLiteralToolTip(button, shown == text ? QString() : text);
}

void setFittedText(QLabel *label, const QString &text, int room)
{
    label->ensurePolished();
    const QString shown = label->fontMetrics().elidedText(text, Qt::ElideRight, qMax(0, room));
    setLiteralText(label, shown);
    setLiteralToolTip(label, shown == text ? QString() : text);
}

QString literalAmpersands(const QString &text)
{
    QString doubled = text;
    return doubled.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString shownText(const QString &label)
{
    QString shown = label;
    return shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
}
