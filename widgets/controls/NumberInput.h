#pragma once

#include <QString>

class QLineEdit;

// The number fields of forms and search items take only what a number can
// be, so that a stray letter ("abc300") is refused as it is typed instead of
// making a form or a search send a value the server cannot read.
//
//   acceptWholeNumbers(ui->floorLineEdit);   // "-1", "18"
//   acceptDecimals(ui->priceLineEdit);       // "-0.5", "123456.7890", ""
//   acceptMoney(ui->feeLineEdit);            // "0.5", "9999999999.99", ""

// A keystroke the field refuses shows what fits in a tooltip under it.

// Whole numbers, an optional minus sign first.
void acceptWholeNumbers(QLineEdit *edit);
// Up to six digits before the point and four after, an optional minus sign.
void acceptDecimals(QLineEdit *edit);
// The same without a sign, for quantities that cannot be negative (an area,
// a price in ten thousands).
void acceptUnsignedDecimals(QLineEdit *edit);
// An amount of yuan to the cent: up to ten digits before the point and two
// after it, never negative. Held as typed (decimal text), so no amount is
// ever rounded on its way to the server.
void acceptMoney(QLineEdit *edit);
// The tooltips' texts.
QString wholeNumberHint();
QString decimalHint();
QString moneyHint();

// Fields whose limits the server keeps, with those limits:
//
//   acceptDigits(ui->floorLineEdit, 9);          // "0" to "999999999", ""
//   acceptAmount(ui->priceLineEdit, 9, 2);       // "99999999.99", "0.5", ""
//
// No sign. hint replaces the tooltip's text where the field has its own words.
void acceptDigits(QLineEdit *edit, int maxDigits, const QString &hint = QString());
void acceptAmount(QLineEdit *edit, int wholeDigits, int decimals);
QString digitsHint(int maxDigits);
QString amountHint(int wholeDigits, int decimals);
// A mobile number: eleven digits at most, nothing else.
void acceptPhone(QLineEdit *edit);
QString phoneHint();
// Counts (of days, of yuan): digits only, no sign.
void acceptCounts(QLineEdit *edit);
QString countHint();
