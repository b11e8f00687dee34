/*
 * Holds a date and time as five number fields and turns them into a formatted text on submit. The
 * field texts are the only store of the value: a step reads its field, moves the number by one and
 * passes it as text to the matching change slot, which typing reaches too. A change slot that
 * finds its part out of range steps the next larger part first and then writes its own field, so
 * one step can run from the minute up to the year. Fields are written with setText, which does not
 * raise textEdited, so a carry does not set the slots off again.
 */
#include "CustomDateChooseWidghet.h"
#include "widgets/keyboard/TypedWork.h"
#include "ui_CustomDateChooseWidghet.h"

#include "widgets/controls/NumberInput.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/keyboard/ReturnPresses.h"

#include <QKeyEvent>

#include <functional>

namespace {

// Year 0 does not exist; stepping below year 1 stops there.
const int firstYear = 1;
// The year field holds four digits.
const int lastYear = 9999;

} // namespace

namespace {

// Event filter that turns Up and Down in one field into two callbacks. It declares no signals or
// slots of its own, so it does without Q_OBJECT.
class ArrowSteps : public QObject
{
public:
    ArrowSteps(QWidget *field, std::function<void()> up, std::function<void()> down)
        : QObject(field), m_up(std::move(up)), m_down(std::move(down))
    {
        // The field is also the parent: the filter is deleted with it and needs no other owner.
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Arrows of the number pad carry KeypadModifier and count as plain ones; with Shift, Ctrl
        // or Alt held the key goes on to the field.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (key->key() == Qt::Key_Up)
            m_up();
        else if (key->key() == Qt::Key_Down)
            m_down();
        else
            return false;
        // Reports the key as handled, so the field's own key handling does not see it.
        return true;
    }

private:
    std::function<void()> m_up;
    std::function<void()> m_down;
};

void stepByArrowKeys(QWidget *field, std::function<void()> up, std::function<void()> down)
{
    // No pointer is kept, as the field owns the filter. A second call on the same field would put
    // its pair in front of the first, since the filter installed last runs first and takes the
    // key.
    new ArrowSteps(field, std::move(up), std::move(down));
}

} // namespace

CustomDateChooseWidghet::CustomDateChooseWidghet(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::CustomDateChooseWidghet>())
{
    ui->setupUi(this);
    // The default format has a letter for each of the five parts, so this hides nothing; a
    // caller's later setFormat() does.
    setFormat(outputFormat);
    setDateTime(QDateTime::currentDateTime());

    // Digits only, as many as the part has; a part typed past its range
    // carries into the next one (month 13 is January of the next year).
    acceptDigits(ui->lineEdit_year, 4);
    for (QLineEdit *field : {ui->lineEdit_month, ui->lineEdit_day, ui->lineEdit_hour, ui->lineEdit_minute})
        acceptDigits(field, 2);
    // Typing is shut out here, but setText still works on a read-only field, so steps and carries
    // go on changing the year.
    ui->lineEdit_year->setReadOnly(true);

    // One part of the date with its two buttons, its field and the three slots that serve it, so
    // that the loop below can wire the five parts alike.
    struct Group
    {
        QPushButton *up;
        QPushButton *down;
        WhleeLineEdit *field;
        void (CustomDateChooseWidghet::*add)();
        void (CustomDateChooseWidghet::*reduce)();
        void (CustomDateChooseWidghet::*change)(const QString &);
    };
    const Group groups[] = {
        {ui->pushButton_up_year, ui->pushButton_down_year, ui->lineEdit_year, &CustomDateChooseWidghet::year_add,
         &CustomDateChooseWidghet::year_reduce, &CustomDateChooseWidghet::year_change},
        {ui->pushButton_up_month, ui->pushButton_down_month, ui->lineEdit_month, &CustomDateChooseWidghet::month_add,
         &CustomDateChooseWidghet::month_reduce, &CustomDateChooseWidghet::month_change},
        {ui->pushButton_up_day, ui->pushButton_down_day, ui->lineEdit_day, &CustomDateChooseWidghet::day_add,
         &CustomDateChooseWidghet::day_reduce, &CustomDateChooseWidghet::day_change},
        {ui->pushButton_up_hour, ui->pushButton_down_hour, ui->lineEdit_hour, &CustomDateChooseWidghet::hour_add,
         &CustomDateChooseWidghet::hour_reduce, &CustomDateChooseWidghet::hour_change},
        {ui->pushButton_up_minute, ui->pushButton_down_minute, ui->lineEdit_minute,
         &CustomDateChooseWidghet::minute_add, &CustomDateChooseWidghet::minute_reduce,
         &CustomDateChooseWidghet::minute_change},
    };
    for (const Group &group : groups) {
        connect(group.up, &QPushButton::clicked, this, group.add);
        connect(group.down, &QPushButton::clicked, this, group.reduce);
        connect(group.field, &QLineEdit::textEdited, this, group.change);
        // Copied out of the table because the lambdas below outlive it: the table is gone when the
        // constructor returns.
        const auto add = group.add;
        const auto reduce = group.reduce;
        // Up and Down in the field step it as its arrows do: the arrows are
        // no stops of Tab of their own.
        stepByArrowKeys(group.field, [this, add] { (this->*add)(); }, [this, reduce] { (this->*reduce)(); });
        setKeyboardWay(group.up, QStringLiteral("Up in the field"), group.field);
        setKeyboardWay(group.down, QStringLiteral("Down in the field"), group.field);
        connect(group.field, &WhleeLineEdit::wheelScroll, this, [this, add, reduce](int delta) {
            // A sideways scroll has no vertical part and steps nothing.
            if (delta > 0)
                (this->*add)();
            else if (delta < 0)
                (this->*reduce)();
        });
    }
    connect(ui->pushButton_sure, &QPushButton::clicked, this, &CustomDateChooseWidghet::submitClick);
    // Return takes the date shown from any of its parts, as 确定 does.
    pressOnReturnIn(this, ui->pushButton_sure);
}

// Defined here, where the Ui class is complete; the unique_ptr could not delete the type that the
// header only declares.
CustomDateChooseWidghet::~CustomDateChooseWidghet() = default;

// Writes the fields directly, with no carry or clamp, which a valid QDate does not need. A refused
// value leaves the fields as they were; a valid date without a valid time shows 0:0. Seconds are
// dropped.
void CustomDateChooseWidghet::setDateTime(const QDateTime &dateTime)
{
    const QDate date = dateTime.date();
    if (!date.isValid() || date.year() <= 0)
        return;
    const QTime time = dateTime.time();
    writeField(ui->lineEdit_year, date.year());
    writeField(ui->lineEdit_month, date.month());
    writeField(ui->lineEdit_day, date.day());
    writeField(ui->lineEdit_hour, time.isValid() ? time.hour() : 0);
    writeField(ui->lineEdit_minute, time.isValid() ? time.minute() : 0);
}

// Case tells month from minute: "M" keeps the month group, "m" the minute group, while day and
// hour accept either case. A hidden group keeps its value, still takes part in carries and is
// still read on submit.
void CustomDateChooseWidghet::setFormat(const QString &format)
{
    outputFormat = format;
    if (!format.contains(QLatin1Char('y')))
        ui->widget_year->hide();
    if (!format.contains(QLatin1Char('M')))
        ui->widget_month->hide();
    if (!format.contains(QLatin1Char('d')) && !format.contains(QLatin1Char('D')))
        ui->widget_day->hide();
    if (!format.contains(QLatin1Char('h')) && !format.contains(QLatin1Char('H')))
        ui->widget_hour->hide();
    if (!format.contains(QLatin1Char('m')))
        ui->widget_minute->hide();
}

// Text that is not a number, the empty text included, reads as 0.
int CustomDateChooseWidghet::fieldValue(const QLineEdit *field) const
{
    return field->text().toInt();
}

// Puts no zero in front, so 5 March shows as 3 and 5; any padding comes from the output format on
// submit.
void CustomDateChooseWidghet::writeField(QLineEdit *field, int value)
{
    field->setText(QString::number(value));
}

// Like the other step slots, hands on the raw result unchecked and leaves range and carry to the
// change slot: from 9999 it passes 10000, which year_change() bounds back to 9999.
void CustomDateChooseWidghet::year_add()
{
    year_change(QString::number(fieldValue(ui->lineEdit_year) + 1));
}

void CustomDateChooseWidghet::year_reduce()
{
    year_change(QString::number(fieldValue(ui->lineEdit_year) - 1));
}

void CustomDateChooseWidghet::month_add()
{
    month_change(QString::number(fieldValue(ui->lineEdit_month) + 1));
}

void CustomDateChooseWidghet::month_reduce()
{
    month_change(QString::number(fieldValue(ui->lineEdit_month) - 1));
}

void CustomDateChooseWidghet::day_add()
{
    day_change(QString::number(fieldValue(ui->lineEdit_day) + 1));
}

void CustomDateChooseWidghet::day_reduce()
{
    day_change(QString::number(fieldValue(ui->lineEdit_day) - 1));
}

void CustomDateChooseWidghet::hour_add()
{
    hour_change(QString::number(fieldValue(ui->lineEdit_hour) + 1));
}

void CustomDateChooseWidghet::hour_reduce()
{
    hour_change(QString::number(fieldValue(ui->lineEdit_hour) - 1));
}

void CustomDateChooseWidghet::minute_add()
{
    minute_change(QString::number(fieldValue(ui->lineEdit_minute) + 1));
}

void CustomDateChooseWidghet::minute_reduce()
{
    minute_change(QString::number(fieldValue(ui->lineEdit_minute) - 1));
}

// The year has no larger part to carry into, so it is bounded instead. The day is then checked
// against the new year: 29 February 2024 stepped to 2025 becomes 28 February.
void CustomDateChooseWidghet::year_change(const QString &text)
{
    writeField(ui->lineEdit_year, qBound(firstYear, text.toInt(), lastYear));
    clampDay();
}

// A carry moves the year by one and lands on its near edge, however far out the number is: 13 and
// 20 both give January of the next year.
void CustomDateChooseWidghet::month_change(const QString &text)
{
    int month = text.toInt();
    if (month < 1) {
        year_reduce();
        month = 12;
    } else if (month > 12) {
        year_add();
        month = 1;
    }
    writeField(ui->lineEdit_month, month);
    // Has to follow the write above, since it reads the month from its field: 31 March stepped
    // back in 2023 becomes 28 February.
    clampDay();
}

// The upper limit is the length of the month shown before any carry. Day 0 on 1 March 2024 steps
// the month to February and gives 29.
void CustomDateChooseWidghet::day_change(const QString &text)
{
    int day = text.toInt();
    const int length = getMonthDays(fieldValue(ui->lineEdit_year), fieldValue(ui->lineEdit_month));
    if (day < 1) {
        month_reduce();
        // Measured again, because month_reduce() has changed the month field and perhaps the year.
        day = getMonthDays(fieldValue(ui->lineEdit_year), fieldValue(ui->lineEdit_month));
    } else if (day > length) {
        // This may shorten the day field on its way (31 January passes through 28 or 29 February);
        // the write below replaces that with 1.
        month_add();
        day = 1;
    }
    writeField(ui->lineEdit_day, day);
}

// Hour 0 is valid, so only a negative number carries back: a step down from 0 passes -1, moves to
// the day before and shows 23.
void CustomDateChooseWidghet::hour_change(const QString &text)
{
    int hour = text.toInt();
    if (hour < 0) {
        day_reduce();
        hour = 23;
    } else if (hour > 23) {
        day_add();
        hour = 0;
    }
    writeField(ui->lineEdit_hour, hour);
}

// The start of the longest carry: one minute added to 31 December 2023 23:59 passes 60, then hour
// 24, day 32 and month 13, and ends at 1 January 2024 0:0.
void CustomDateChooseWidghet::minute_change(const QString &text)
{
    int minute = text.toInt();
    if (minute < 0) {
        hour_reduce();
        minute = 59;
    } else if (minute > 59) {
        hour_add();
        minute = 0;
    }
    writeField(ui->lineEdit_minute, minute);
}

// Only shortens and remembers nothing: 31 January moved to February and on to March stays at 28 or
// 29.
void CustomDateChooseWidghet::clampDay()
{
    // 31 January moved to February becomes its last day, never 31 February.
    const int month = fieldValue(ui->lineEdit_month);
    if (month < 1 || month > 12)
        return;
    const int length = getMonthDays(fieldValue(ui->lineEdit_year), month);
    if (fieldValue(ui->lineEdit_day) > length)
        writeField(ui->lineEdit_day, length);
}

// Leap years follow the Gregorian rule: 2024 and 2000 have 29 days in February, 1900 has 28. The
// range check also keeps the table index within 0 to 11.
int CustomDateChooseWidghet::getMonthDays(int year, int month)
{
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 30;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : lengths[month - 1];
}

// Reads the five fields, hidden ones too, so a format without a day still needs a valid day in its
// field.
void CustomDateChooseWidghet::submitClick()
{
    const QDate date(fieldValue(ui->lineEdit_year), fieldValue(ui->lineEdit_month), fieldValue(ui->lineEdit_day));
    const QTime time(fieldValue(ui->lineEdit_hour), fieldValue(ui->lineEdit_minute));
    // A fixed offset: a wall-clock time in a daylight-saving gap stays as picked.
    const QDateTime value(date, time, Qt::UTC);
    // Fields that name no real date or time give an empty text, which is handed over all the same.
    // The text is fixed here and copied into the callback below.
    const QString chosen = date.isValid() && time.isValid() ? value.toString(outputFormat) : QString();
    // The date put into the form is the user's work there.
    handOverChosen(this, [this, chosen] { emit resultDate(chosen); });
}
