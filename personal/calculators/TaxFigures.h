#pragma once

#include "ExactAmount.h"

#include <QStringList>

// The taxes and fees of a house sale under the one rule set the calculator
// knows. Computed items are exact and shown rounded half up to the fen;
// items fixed by rule read to the fen as well ("0.00", "5.00", "50.00",
// "550.00"). The total is the sum of the texts as shown.
struct TaxFigures
{
    int houseType = 1;   // 1 residential, 2 commercial, 3 reformed housing
    ExactAmount price;   // yuan
    ExactAmount area;    // square metres
    int yearType = 1;    // 1 under 2 years, 2 two to under 5, 3 five or more
    int buyType = 1;     // 1 first home, 2 second, 3 third or more
    int sellType = 1;    // 1 the seller's only home, 2 not

    // Deed, income, business and value-added tax, land revenue, handling,
    // registration and stamp duty, in that order.
    QStringList itemTexts() const;
    static QString totalText(const QStringList &items);
};
