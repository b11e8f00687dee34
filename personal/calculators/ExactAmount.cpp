/*
 * Implements exact arithmetic on GMP rationals held in a Value that each amount owns. Text passes
 * a pattern and then fromParts(), which makes it an integer over a power of ten; the operators
 * build new results and leave their operands alone. Rounding happens only on the way out, in
 * scaledRounded(), after which withPoint() restores point and sign. GMP expects fractions in
 * lowest terms, so those assembled from separate parts are canonicalized before use.
 */
#include "ExactAmount.h"

#include <QRegularExpression>

#include <gmpxx.h>

struct ExactAmount::Value
{
    mpq_class q;
};

ExactAmount::ExactAmount() : m(std::make_unique<Value>()) {}

ExactAmount::ExactAmount(long value) : m(std::make_unique<Value>())
{
    m->q = value;
}

ExactAmount::ExactAmount(long numerator, long denominator) : m(std::make_unique<Value>())
{
    // A zero denominator leaves the amount at 0, since canonicalize() would raise a division by
    // zero.
    if (denominator == 0)
        return;
    m->q = mpq_class(numerator, denominator);
    m->q.canonicalize();
}

// Copies the number, not the pointer. The class declares no move operations, so moving an amount
// also copies it and m is not left null.
ExactAmount::ExactAmount(const ExactAmount &other) : m(std::make_unique<Value>(*other.m)) {}

ExactAmount &ExactAmount::operator=(const ExactAmount &other)
{
    if (this != &other)
        m->q = other.m->q;
    return *this;
}

ExactAmount::~ExactAmount() = default;

ExactAmount::ExactAmount(std::unique_ptr<Value> value) : m(std::move(value)) {}

namespace {

mpz_class tenTo(unsigned long exponent)
{
    mpz_class out;
    mpz_ui_pow_ui(out.get_mpz_t(), 10, exponent);
    return out;
}

// sign, integer digits, fraction digits, exponent: already matched.
bool fromParts(const QString &sign, const QString &whole, const QString &fraction, long exponent, mpq_class *out)
{
    // The stored pattern admits three exponent digits. This bound keeps a short text such as
    // "1e999" from asking for a thousand-digit number.
    if (exponent > 40 || exponent < -40)
        return false;
    const QString digits = (whole.isEmpty() ? QStringLiteral("0") : whole) + fraction;
    mpz_class numerator;
    // The base is given explicitly because digits may start with 0, as "05" for ".5", and GMP
    // would read that as octal if left to detect the base.
    if (numerator.set_str(digits.toStdString(), 10) != 0)
        return false;
    // Counts how far the dropped point must move: "1.23457e+06" gives the digits 123457 and scale
    // 5 - 6 = -1, so the value is 123457 × 10 = 1234570.
    long scale = fraction.size() - exponent;
    mpq_class value;
    if (scale >= 0)
        value = mpq_class(numerator, tenTo(static_cast<unsigned long>(scale)));
    else
        value = mpq_class(numerator * tenTo(static_cast<unsigned long>(-scale)));
    value.canonicalize();
    if (sign == QLatin1String("-"))
        value = -value;
    *out = value;
    return true;
}

} // namespace

bool ExactAmount::parseTyped(const QString &text, ExactAmount *out)
{
    static const QRegularExpression pattern(QStringLiteral("^([-+]?)([0-9]*)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    // Every group in the pattern is optional, so empty text, a lone sign and a lone point match
    // too and are turned away here; "5." and ".5" pass.
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
        return false;
    mpq_class value;
    if (!fromParts(match.captured(1), match.captured(2), match.captured(3), 0, &value))
        return false;
    // Written on success only, so a failed parse leaves the caller's amount as it was.
    if (out)
        out->m->q = value;
    return true;
}

bool ExactAmount::parseStored(const QString &text, ExactAmount *out)
{
    static const QRegularExpression pattern(
        QStringLiteral("^([-+]?)([0-9]*)(?:\\.([0-9]*))?(?:[eE]([-+]?[0-9]{1,3}))?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
        return false;
    mpq_class value;
    // Without an exponent the fourth capture is empty and toLong() gives 0, which leaves the scale
    // unchanged.
    if (!fromParts(match.captured(1), match.captured(2), match.captured(3), match.captured(4).toLong(), &value))
        return false;
    if (out)
        out->m->q = value;
    return true;
}

ExactAmount ExactAmount::fromStored(const QString &text)
{
    ExactAmount value;
    // The result can be ignored because a failed parse leaves value at its initial 0.
    parseStored(text, &value);
    return value;
}

ExactAmount ExactAmount::operator+(const ExactAmount &other) const
{
    auto v = std::make_unique<Value>();
    v->q = m->q + other.m->q;
    return ExactAmount(std::move(v));
}

ExactAmount ExactAmount::operator-(const ExactAmount &other) const
{
    auto v = std::make_unique<Value>();
    v->q = m->q - other.m->q;
    return ExactAmount(std::move(v));
}

ExactAmount ExactAmount::operator*(const ExactAmount &other) const
{
    auto v = std::make_unique<Value>();
    v->q = m->q * other.m->q;
    return ExactAmount(std::move(v));
}

ExactAmount ExactAmount::operator/(const ExactAmount &other) const
{
    auto v = std::make_unique<Value>();
    if (sgn(other.m->q) != 0)
        v->q = m->q / other.m->q;
    return ExactAmount(std::move(v));
}

ExactAmount ExactAmount::power(unsigned exponent) const
{
    auto v = std::make_unique<Value>();
    mpz_class num, den;
    // Numerator and denominator are raised separately as integers: 3/2 squared is 9/4. Exponent 0
    // gives 1, even for a zero base.
    mpz_pow_ui(num.get_mpz_t(), m->q.get_num_mpz_t(), exponent);
    mpz_pow_ui(den.get_mpz_t(), m->q.get_den_mpz_t(), exponent);
    v->q = mpq_class(num, den);
    v->q.canonicalize();
    return ExactAmount(std::move(v));
}

bool ExactAmount::isZero() const
{
    return sgn(m->q) == 0;
}

bool ExactAmount::isNegative() const
{
    return sgn(m->q) < 0;
}

int ExactAmount::compare(const ExactAmount &other) const
{
    return cmp(m->q, other.m->q);
}

namespace {

// |q| × 10^decimals rounded half up, as an integer.
mpz_class scaledRounded(const mpq_class &q, int decimals)
{
    // Working on the magnitude sends halves away from zero for both signs: 2.345 and -2.345 at two
    // decimals both become 234.5 + 0.5 = 235, and the sign is added later.
    mpq_class scaled = abs(q) * mpq_class(tenTo(static_cast<unsigned long>(decimals)));
    scaled += mpq_class(1, 2);
    mpz_class out;
    mpz_fdiv_q(out.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
    return out;
}

QString withPoint(const mpz_class &scaled, int decimals, bool negative)
{
    QString digits = QString::fromStdString(scaled.get_str(10));
    if (decimals > 0) {
        // Pads until one digit stands before the point: 5 at two decimals becomes "005" and then
        // "0.05".
        if (digits.size() <= decimals)
            digits = QString(decimals - digits.size() + 1, QLatin1Char('0')) + digits;
        digits.insert(digits.size() - decimals, QLatin1Char('.'));
    }
    // A negative value that rounds to zero loses its sign: -0.004 at two decimals is "0.00".
    if (negative && scaled != 0)
        digits.prepend(QLatin1Char('-'));
    return digits;
}

} // namespace

QString ExactAmount::roundedText(int decimals) const
{
    // A negative count would turn into a huge exponent when cast to unsigned long.
    decimals = qMax(0, decimals);
    return withPoint(scaledRounded(m->q, decimals), decimals, sgn(m->q) < 0);
}

QString ExactAmount::plainText(int maxDecimals) const
{
    QString text = roundedText(maxDecimals);
    // Only zeros behind a point may go; without this test "100" at zero decimals would shrink to
    // "1".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}
