#pragma once

#include <QString>

// The words the company's listing choices use for what a listing record may
// hold in older or outside words: every form that fills its choices from a
// stored listing (the listing forms, the house circle forms) reads them so.
namespace listingwords {

// A stored decoration in the words of the choices ("普通装修" → "简装",
// "中等装修" → "中装", "豪华装修" → "豪装"); other texts are kept.
QString decorationChoice(const QString &renovation);

} // namespace listingwords
