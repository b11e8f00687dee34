/*
 * Works out eight tax and fee texts for a house sale from price, area and the type choices, then
 * adds them up. House type 2 has its own list of rates on the full price; the other types go
 * through the conditions below it.
 */
#include "TaxFigures.h"

namespace {

// rate(56) is 56/1000, or 5.6 %; rate(5, 10000) is 0.05 %.
ExactAmount rate(long thousandths, long scale = 1000)
{
    return ExactAmount(thousandths, scale);
}

} // namespace

QStringList TaxFigures::itemTexts() const
{
    // Every item is money in yuan and reads to the fen, fixed ones too, so
    // that "270.00" never stands beside "50".
    const QString zero = ExactAmount().fenText();
    const ExactAmount net = price / ExactAmount(105, 100);   // the price without the 5 % value-added share
    if (houseType == 2) {
        return {(price * rate(40)).fenText(), (price * rate(10)).fenText(), (price * rate(56)).fenText(),
                (price * rate(45)).fenText(), zero, (price * rate(8)).fenText(), ExactAmount(550).fenText(),
                (price * rate(5, 10000)).fenText()};
    }
    // The first match wins. With a price of 1050000, net is 1000000: an area of exactly 90 gives
    // 10000, a larger one 15000 for buyType 1 and 20000 otherwise.
    ExactAmount deed;
    if (buyType == 3)
        deed = price * rate(40);
    else if (area.compare(ExactAmount(90)) <= 0)
        deed = net * rate(10);
    else if (buyType == 1)
        deed = net * rate(15);
    else
        deed = net * rate(20);
    const QString income = yearType == 3 ? zero : (net * rate(10)).fenText();
    const QString added = yearType == 1 ? (net * rate(56)).fenText() : zero;
    const QString land = houseType == 3 && sellType == 1 ? (price * rate(10)).fenText() : zero;
    return {deed.fenText(), income, zero, added, land, (area * ExactAmount(3)).fenText(), ExactAmount(50).fenText(),
            ExactAmount(5).fenText()};
}

QString TaxFigures::totalText(const QStringList &items)
{
    ExactAmount sum;
    // Adds the rounded texts, not the exact values, so the total equals the sum of the items
    // shown.
    for (const QString &item : items)
        sum = sum + ExactAmount::fromStored(item);
    return sum.fenText();
}
