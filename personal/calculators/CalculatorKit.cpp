/*
 * Supplies the helpers shared by the calculators: input checks, warning texts, style sheets, time
 * stamps and decimal shifts. The functions keep no state between calls, and amounts pass through
 * ExactAmount instead of floating point.
 */
#include "CalculatorKit.h"

#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/NumberInput.h"

#include <QDateTime>
#include <QLineEdit>

namespace calc {

void installNumberValidator(QLineEdit *edit)
{
    // A negative figure passes the field so that the calculation can say
    // why it is refused; a keystroke past the digits shows what fits.
    acceptDecimals(edit);
}

void fillChoice(CustomComboBox *box, const QStringList &entries)
{
    box->addItems(entries);
    box->makeComboEditable();
    box->setComboItemHeight(35);
}

bool readInput(const QString &text, ExactAmount *value)
{
    // Text that does not parse counts as 0, so only a negative number fails; "-0" passes because
    // its value is zero.
    ExactAmount read;
    if (!ExactAmount::parseTyped(text, &read))
        read = ExactAmount();
    if (read.isNegative())
        return false;
    *value = read;
    return true;
}

QString negativeWarning()
{
    return QStringLiteral("输入的数值不能为负数，请重新输入！");
}

QString notStoredWarning()
{
    return QStringLiteral("本地数据库无法写入，计算记录未能保存或删除，请关闭占用它的程序后重试！");
}

QString tabStyle(bool selected)
{
    return selected ? QStringLiteral("QPushButton{color:rgb(12, 145, 235);border:none;border-bottom:3px solid "
                                     "rgb(12, 145, 235);border-radius:0px;font:15px \"微软雅黑\";}")
                    : QStringLiteral("QPushButton{color:rgb(140, 140, 140);border:none;border-bottom:3px solid "
                                     "white;border-radius:0px;font:15px \"微软雅黑\";}");
}

QString choiceStyle()
{
    return QStringLiteral("QComboBox{color:rgb(60, 60, 60);border:1px solid rgb(221,221,221);padding-left:30px;"
                          "border-radius:0px;font:11pt \"微软雅黑\";background:white;}"
                          "QComboBox::drop-down{width:30px;border:none;}"
                          "QComboBox::down-arrow{image:url(:/res/icon_payDown_1.png);}"
                          "QComboBox QAbstractItemView{border:1px solid rgb(221,221,221);}");
}

QString nowStamp()
{
    return QString::number(QDateTime::currentSecsSinceEpoch());
}

QString stampText(const QString &stamp)
{
    bool ok = false;
    const qint64 seconds = stamp.trimmed().toLongLong(&ok);
    // Text that is no whole number gives an empty string instead of a date in 1970.
    if (!ok)
        return QString();
    return QDateTime::fromSecsSinceEpoch(seconds).toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

QString shifted(const QString &text, int shift)
{
    // The power of ten is built as an exact number and then multiplied or divided by: "4.9" with
    // shift -2 is 4.9 / 100 = 0.049. Unreadable text counts as 0.
    ExactAmount value = ExactAmount::fromStored(text);
    ExactAmount scale(1);
    for (int i = 0; i < qAbs(shift); ++i)
        scale = scale * ExactAmount(10);
    value = shift >= 0 ? value * scale : value / scale;
    return value.plainText(12);
}

// Combinate_houseLoan_CalculateWidget uses the box index as the index into this array and checks
// it against a literal 6, so a change of length must be made there too.
const int kTermMonths[6] = {60, 120, 180, 240, 300, 360};

QString termEntry(int months)
{
    // Integer division drops a part year: 65 months would read 5年.
    return QStringLiteral("%1年").arg(months / 12);
}

} // namespace calc
