#include "widgets/rights/RightsRange.h"

#include "core/JsonFields.h"
#include <QComboBox>
#include <QSet>
#include <QVariantMap>

int rangeCodeOfText(const QString &text)
{
    // In this order: the first equal text wins.
    static const struct
    {
        const char *text;
        int code;
    } kCodes[] = {{"全公司", 0}, {"所在管理区域", 3}, {"所在门店", 1}, {"仅自己", 2}, {"业务日清", 0}, {"管理日清", 1}};
    for (const auto &entry : kCodes) {
        if (text == QString::fromUtf8(entry.text))
            return entry.code;
    }
    return 0;
}

QString rangeTextOfCode(int code)
{
    switch (code) {
    case 1: return QStringLiteral("所在门店");
    case 2: return QStringLiteral("仅自己");
    case 3: return QStringLiteral("所在管理区域");
    default: return QStringLiteral("全公司");
    }
}

QStringList rangeTexts(int entries)
{
    QStringList texts;
    for (int code = 0; code < entries; ++code)
        texts << rangeTextOfCode(code);
    return texts;
}

void addRangeEntries(QComboBox *box, int entries)
{
    box->addItems(rangeTexts(entries));
}

void showRangeByPosition(QComboBox *box, int range)
{
    if (range < box->count())
        box->setCurrentIndex(range < 0 ? -1 : range);
}

void showRangeByText(QComboBox *box, int range)
{
    const int index = box->findText(rangeTextOfCode(range));
    if (index >= 0)
        box->setCurrentIndex(index);
}

QVariantList withLackedItems(const QVariantList &list, const QList<int> &ids, QList<int> *lacked)
{
    QSet<int> named;
    for (const QVariant &value : list)
        named.insert(jsonfields::number(jsonfields::record(value).value(QStringLiteral("id"))));
    QVariantList whole;
    lacked->clear();
    for (int slot = 0; slot < ids.size(); ++slot) {
        if (named.contains(ids.at(slot)))
            continue;
        lacked->append(slot);
        whole << QVariantMap{{QStringLiteral("id"), ids.at(slot)}};
    }
    return whole + list;
}
