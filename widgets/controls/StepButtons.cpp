#include "StepButtons.h"

#include "NumberInput.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {

long long numberIn(const QLineEdit *edit)
{
    bool ok = false;
    const long long value = edit->text().trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

long long highestNumberOf(const QLineEdit *edit)
{
    const NumberRule rule = numberRuleOf(edit);
    if (rule.maxValue > 0)
        return rule.maxValue;
    long long highest = 0;
    for (int i = 0; i < rule.wholeDigits && i < 18; ++i)
        highest = highest * 10 + 9;
    return highest;
}

void stepWithin(QLineEdit *edit, QAbstractButton *up, QAbstractButton *down, int minimum)
{
    QObject::connect(up, &QAbstractButton::clicked, edit, [edit, minimum] {
        const long long highest = highestNumberOf(edit);
        const long long value = numberIn(edit);
        if (highest > 0 && value >= highest) {
            sayRefused(edit, numberRuleOf(edit).hint);
            return;
        }
        edit->setText(QString::number(qMax<long long>(minimum, value + 1)));
    });
    QObject::connect(down, &QAbstractButton::clicked, edit, [edit, minimum] {
        const long long value = numberIn(edit);
        const QString lowest = QString::number(qMax<long long>(minimum, value - 1));
        if (edit->text() != lowest)
            edit->setText(lowest);
    });
}
