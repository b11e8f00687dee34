#include "NumberTexts.h"
#include "core/NumberText.h"

#include "core/GlobalHelpers.h"
#include "core/JsonFields.h"

#include <algorithm>

namespace numbertexts {

QString decimalText(double value)
{
    return plainDecimal(value, 4);
}

QString numberFieldText(const QString &typed)
{
    const QString text = typed.trimmed();
    return numbertext::isNumber(text) && !text.contains(QLatin1Char('e'), Qt::CaseInsensitive) ? text : QStringLiteral("0");
}

void sortBuildings(QList<QVariantMap> &buildings)
{
    std::stable_sort(buildings.begin(), buildings.end(), [](const QVariantMap &a, const QVariantMap &b) {
        // "nan" as a number would break the order the sort relies on.
        double va = 0, vb = 0;
        const QString na = jsonfields::text(a.value(QStringLiteral("name")));
        const QString nb = jsonfields::text(b.value(QStringLiteral("name")));
        const bool okA = numbertext::read(na, &va);
        const bool okB = numbertext::read(nb, &vb);
        if (okA != okB)
            return okA;
        if (okA)
            return va < vb;
        return na < nb;
    });
}

QStringList buildingNames(const QVariant &building)
{
    QStringList names;
    for (const QVariant &entry : jsonfields::list(building)) {
        const QString name = entry.userType() == QMetaType::QVariantMap
                                 ? jsonfields::text(jsonfields::record(entry).value(QStringLiteral("name")))
                                 : jsonfields::text(entry);
        if (!name.trimmed().isEmpty())
            names << name;
    }
    return names;
}

} // namespace numbertexts
