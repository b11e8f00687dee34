/*
 * Turns calls made by a page into Qt signals, one slot to one signal, and keeps no state. Texts
 * pass on unchanged; only goToHouseDetail() parses its arguments first.
 */
#include "Bridge.h"

namespace {
// Base 10 only: "12" gives 12, while an empty text, "0x10" or a number too large for int gives 0.
int decimalOrZero(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}
} // namespace

Bridge::Bridge(QObject *parent)
    : QObject(parent)
{
}

void Bridge::big_annotate(const QString &data)
{
    emit big_annotateData(data);
}

void Bridge::annotate(const QString &data)
{
    emit annotateData(data);
}

void Bridge::searchHouse(const QString &key)
{
    emit searchKey(key);
}

void Bridge::residenceBuildings(const QString &key)
{
    emit residenceKey(key);
}

void Bridge::goToHouseDetail(const QString &idString, const QString &type)
{
    emit gohouse(RecordId::of(idString), decimalOrZero(type));
}

void Bridge::houseFromWeb(const QString &txt)
{
    emit toHouseWeb(txt);
}

void Bridge::houseDetailFromWeb(const QString &txt)
{
    emit toHouseDetailWeb(txt);
}

void Bridge::buySuccess()
{
    emit buySuccessBack();
}

void Bridge::backValueToExe(const QString &json)
{
    emit backValueFromWeb(json);
}
