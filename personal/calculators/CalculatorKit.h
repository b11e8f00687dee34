#pragma once

#include "ExactAmount.h"

#include <QString>
#include <QStringList>

class CustomComboBox;
class QLineEdit;

// What the loan and tax calculator pages share: their number inputs, their
// choice boxes, the tab bar's styles and the texts of their records.
namespace calc {

// Empty, or an optionally signed number of up to six integer digits and
// four decimals; a refused keystroke tells what fits under the field.
void installNumberValidator(QLineEdit *edit);
// Fills the box, then makes it a caption box with 35-pixel rows.
void fillChoice(CustomComboBox *box, const QStringList &entries);

// A typed input: empty or unfinished text ("-", ".") reads as 0. False for
// a negative number, which the calculators refuse.
bool readInput(const QString &text, ExactAmount *value);
// The warning for a refused negative input.
QString negativeWarning();
// The warning for a history record the local database would not write or
// delete.
QString notStoredWarning();

// The tab button styles of both calculator pages.
QString tabStyle(bool selected);
// The combo box look of the calculators' choices.
QString choiceStyle();

// The moment of a calculation, as stored: seconds since 1970 in decimal.
QString nowStamp();
// A stored moment in local time, "yyyy-MM-dd hh:mm".
QString stampText(const QString &stamp);

// amount × 10^shift in plain decimals: "100" 万 to "1000000" yuan (shift 4),
// "4.9" percent to "0.049" (shift −2). Exact both ways, so a record read
// back gives the text typed.
QString shifted(const QString &text, int shift);

// The terms offered, in months.
extern const int kTermMonths[6];

// A term in months as its entry, "30年"; years is months ÷ 12.
QString termEntry(int months);

} // namespace calc
