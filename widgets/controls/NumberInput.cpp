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
