#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// Numbers of the listing forms as they are shown and sent (what was stored
// or typed, never rounded and never in exponent form), and the order of
// their building box.
namespace numbertexts {

// A stored number as a form shows it: plain decimal, at most four decimals,
// no trailing zeros, never an exponent (123.4567 → "123.4567",
// 999999.9999 → "999999.9999", 150.0 → "150").
QString decimalText(double value);
// The text of a number field for sending: the typed text itself when it
// reads as a number without an exponent (so nothing is rounded), else "0".
QString numberFieldText(const QString &typed);

// Buildings (maps with "name") in the order the listing forms' building
// box lists them: numbers by value, then other names by text.
void sortBuildings(QList<QVariantMap> &buildings);

// The building names of a chosen estate's "building": a list of names or of
// maps with "name", or that list as JSON text (as the estate search sends
// an archive's buildings). Empty names are left out.
QStringList buildingNames(const QVariant &building);

} // namespace numbertexts
