#pragma once

#include <QString>

#include <memory>

// An exact rational number for the calculators' money: typed decimals are
// taken as written and every product, quotient and power stays exact, so
// a figure is rounded once, when it is shown. GMP does the arithmetic; no
// other file includes it.
class ExactAmount
{
public:
    ExactAmount();
    ExactAmount(long value);   // NOLINT: whole numbers read naturally in formulas
    ExactAmount(long numerator, long denominator);
    ExactAmount(const ExactAmount &other);
    ExactAmount &operator=(const ExactAmount &other);
    ~ExactAmount();

    // A typed decimal: optional sign, digits, optional point and digits
    // ("12", "-0.5", "123456.7891", ".5"). Empty text, a lone sign or point,
    // letters and exponents are false.
    static bool parseTyped(const QString &text, ExactAmount *out);
    // A stored text: a typed decimal, or one in exponent form as older
    // records hold them ("1.23457e+06"). Anything else is false.
    static bool parseStored(const QString &text, ExactAmount *out);
    // The stored reading, 0 for text that is no number.
    static ExactAmount fromStored(const QString &text);

    ExactAmount operator+(const ExactAmount &other) const;
    ExactAmount operator-(const ExactAmount &other) const;
    ExactAmount operator*(const ExactAmount &other) const;
    // Division by zero gives zero; callers test for it first.
    ExactAmount operator/(const ExactAmount &other) const;
    ExactAmount power(unsigned exponent) const;

    bool isZero() const;
    bool isNegative() const;
    int compare(const ExactAmount &other) const;
    bool operator==(const ExactAmount &other) const { return compare(other) == 0; }
    bool operator!=(const ExactAmount &other) const { return compare(other) != 0; }
    bool operator<(const ExactAmount &other) const { return compare(other) < 0; }

    // Rounded half away from zero to that many decimals, in fixed notation
    // with exactly that many decimals ("5307.27", "1000000" for 0).
    QString roundedText(int decimals) const;
    // The fen: roundedText(2).
    QString fenText() const { return roundedText(2); }
    // The value in plain fixed notation without trailing zeros ("4.9",
    // "123456.7891", "60"); a value whose decimals do not end within
    // maxDecimals is rounded there.
    QString plainText(int maxDecimals = 10) const;

private:
    struct Value;
    explicit ExactAmount(std::unique_ptr<Value> value);
    std::unique_ptr<Value> m;
};
