#include "NumberInput.h"

#include <QLineEdit>
#include <QRegExp>
#include <QRegExpValidator>

void acceptWholeNumbers(QLineEdit *edit)
{
    edit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("-?[0-9]+$")), edit));
}

void acceptDecimals(QLineEdit *edit)
{
    edit->setValidator(new QRegExpValidator(
        QRegExp(QStringLiteral("^(-?[0]|-?[1-9][0-9]{0,5})(?:\\.\\d{1,4})?$|(^\\t?$)")), edit));
}
