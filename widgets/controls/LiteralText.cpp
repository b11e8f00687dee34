#include "LiteralText.h"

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
