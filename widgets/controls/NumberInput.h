#pragma once

#include <QString>

class QLineEdit;

// The number fields of forms and search items take only what a number can
// be, so that a stray letter ("abc300") is refused as it is typed instead of
// making a form or a search send a value the server cannot read.
//
//   acceptWholeNumbers(ui->floorLineEdit);   // "-1", "18"
//   acceptDecimals(ui->priceLineEdit);       // "-0.5", "123456.7890", ""

// A keystroke the field refuses shows what fits in a tooltip under it.

// Whole numbers, an optional minus sign first.
void acceptWholeNumbers(QLineEdit *edit);
// Up to six digits before the point and four after, an optional minus sign.
void acceptDecimals(QLineEdit *edit);
// Counts (of days, of yuan): digits only, no sign.
void acceptCounts(QLineEdit *edit);
// The tooltips' texts.
QString wholeNumberHint();
QString decimalHint();
QString countHint();
