#include "NumberInput.h"

#include <QKeyEvent>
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

// A whole-number field refuses a decimal point, and the digits typed right
// after it would be its decimals: taking them would turn "2250.5" into 22505,
// ten times what was meant. So they are refused as well, each refusal said at
// the field (which also keeps the message up while the user types on), until
// another key is pressed or the field loses the focus.
class DecimalsRefused : public QObject
{
public:
    explicit DecimalsRefused(QLineEdit *edit)
        : QObject(edit)
        , m_edit(edit)
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_edit)
            return false;
        if (event->type() == QEvent::FocusOut) {
            m_afterPoint = false;
        } else if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const QString text = key->text();
            if (text == QLatin1String(".") || text == QStringLiteral("。") || text == QStringLiteral("．")) {
                m_afterPoint = true;   // the validator refuses the point itself
            } else if (m_afterPoint && text.size() == 1 && text.at(0).isDigit()) {
                emit m_edit->inputRejected();
                return true;
            } else if (key->key() < Qt::Key_Shift || key->key() > Qt::Key_ScrollLock) {
                // Any other key (a move, a deletion, a letter) ends the decimals.
                m_afterPoint = false;
            }
        }
        return false;
    }

private:
    QLineEdit *m_edit;
    bool m_afterPoint = false;
};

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
    return QStringLiteral("只能填写整数");
}

void acceptCounts(QLineEdit *edit)
{
    edit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]*")), edit));
    sayWhatFits(edit, countHint());
    new DecimalsRefused(edit);
}

void acceptWholeNumbers(QLineEdit *edit)
{
    edit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("-?[0-9]+$")), edit));
    sayWhatFits(edit, wholeNumberHint());
    new DecimalsRefused(edit);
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
    new DecimalsRefused(edit);
}

void acceptAmount(QLineEdit *edit, int wholeDigits, int decimals)
{
    edit->setValidator(new QRegExpValidator(
        QRegExp(QStringLiteral("([0-9]{1,%1}(\\.[0-9]{1,%2})?)?").arg(wholeDigits).arg(decimals)), edit));
    sayWhatFits(edit, amountHint(wholeDigits, decimals));
}

QString phoneHint()
{
    return QStringLiteral("手机号码只能填写11位数字");
}

void acceptPhone(QLineEdit *edit)
{
    acceptDigits(edit, 11, phoneHint());
}
