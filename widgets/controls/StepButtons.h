#pragma once

class QAbstractButton;
class QLineEdit;

// The ▲ and ▼ beside a number field (a quantity, a count of accounts) step
// its number by one and stop at the field's bounds: up to the most the
// field takes as NumberInput set it up (its digits, or its highest value),
// down to minimum. A step up past the top keeps the number and says the
// field's rule beside it, as a digit typed past it would; nothing is ever
// shown that the field would refuse as typed, or the server as sent.
//
//   acceptDigits(ui->lineEdit_count, 2);
//   stepWithin(ui->lineEdit_count, ui->pushButton_up, ui->pushButton_down, 1);
void stepWithin(QLineEdit *edit, QAbstractButton *up, QAbstractButton *down, int minimum = 0);

// The highest number edit takes as NumberInput set it up; 0 for a field
// without such a rule.
long long highestNumberOf(const QLineEdit *edit);
