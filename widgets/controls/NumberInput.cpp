#include "NumberInput.h"

#include <QLineEdit>
#include <QRegExp>
#include <QRegExpValidator>
#include <QToolTip>

namespace {

// A refused keystroke is said at the field instead of vanishing, so that a
// seventh digit of a price is not lost without a word.
void sayWhatFits(QLineEdit *edit, const QString &hint)
{
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit, hint] {
        QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), hint, edit);
    });
}

} // namespace

QString wholeNumberHint()
{
    return QStringLiteral("只能填写整数");
}

QString decimalHint()
{
    return QStringLiteral("只能填写数字，最多6位整数、4位小数");
}

QString moneyHint()
{
    return QStringLiteral("只能填写金额，最多10位整数、2位小数");
}

QString countHint()
{
    return QStringLiteral("只能填写数字");
}

void acceptCounts(QLineEdit *edit)
{
    edit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]*")), edit));
    sayWhatFits(edit, countHint());
}

void acceptWholeNumbers(QLineEdit *edit)
{
    edit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("-?[0-9]+$")), edit));
    sayWhatFits(edit, wholeNumberHint());
}

void acceptDecimals(QLineEdit *edit)
{
    edit->setValidator(new QRegExpValidator(
        QRegExp(QStringLiteral("^(-?[0]|-?[1-9][0-9]{0,5})(?:\\.\\d{1,4})?$|(^\\t?$)")), edit));
    sayWhatFits(edit, decimalHint());
}

void acceptUnsignedDecimals(QLineEdit *edit)
{
    edit->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("^([0]|[1-9][0-9]{0,5})(?:\\.\\d{1,4})?$|(^\\t?$)")), edit));
    sayWhatFits(edit, decimalHint());
}

void acceptMoney(QLineEdit *edit)
{
    edit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]{1,10}(\\.[0-9]{0,2})?")), edit));
    sayWhatFits(edit, moneyHint());
}

QString digitsHint(int maxDigits)
{
    return QStringLiteral("只能填写整数，最多%1位").arg(maxDigits);
}

QString amountHint(int wholeDigits, int decimals)
{
    return QStringLiteral("只能填写数字，最多%1位整数、%2位小数").arg(wholeDigits).arg(decimals);
}

void acceptDigits(QLineEdit *edit, int maxDigits, const QString &hint)
{
    edit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]{0,%1}").arg(maxDigits)), edit));
    sayWhatFits(edit, hint.isEmpty() ? digitsHint(maxDigits) : hint);
}

void acceptAmount(QLineEdit *edit, int wholeDigits, int decimals)
{
    edit->setValidator(new QRegExpValidator(
        QRegExp(QStringLiteral("([0-9]{1,%1}(\\.[0-9]{1,%2})?)?").arg(wholeDigits).arg(decimals)), edit));
    sayWhatFits(edit, amountHint(wholeDigits, decimals));
}
