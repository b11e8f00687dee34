#include "NumberTexts.h"

#include "core/GlobalHelpers.h"

namespace numbertexts {

QString decimalText(double value)
{
    return plainDecimal(value, 4);
}

QString numberFieldText(const QString &typed)
{
    const QString text = typed.trimmed();
    bool ok = false;
    text.toDouble(&ok);
    return ok && !text.contains(QLatin1Char('e'), Qt::CaseInsensitive) ? text : QStringLiteral("0");
}

} // namespace numbertexts
