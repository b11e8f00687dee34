/*
 * Drives a date and time chooser through its widgets and compares its five fields, or the text it
 * emits on confirming, with expected values. perform() turns short step texts into clicks, key
 * presses and wheel events, and shown() reads the fields back as one date and time. Tables and a
 * seeded random run share these helpers. Each test run gets a new chooser on screen, while one
 * TempAppRoot serves them all.
 */
#include "support/TestSupport.h"

#include "widgets/pickers/CustomDateChooseWidghet.h"
#include "widgets/controls/WhleeLineEdit.h"

#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>

#include <memory>

namespace {

// The order matters: shown() reads year, month, day, hour and minute by index from this array. The
// words are also the endings of the widgets' object names, such as "lineEdit_year" and
// "widget_year".
const char *const fieldNames[] = {"year", "month", "day", "hour", "minute"};

// The search goes by object name and gives null when no line edit has that name, so renaming a
// field in the chooser means changing the names here as well.
QLineEdit *field(CustomDateChooseWidghet *chooser, const QString &name)
{
    return chooser->findChild<QLineEdit *>(QStringLiteral("lineEdit_") + name);
}

// What the five fields name, or an invalid value when they name no date.
QDateTime shown(CustomDateChooseWidghet *chooser)
{
    // Empty text converts to 0, so an empty day or month gives an invalid date, while an empty
    // minute reads as minute 0.
    int v[5];
    for (int i = 0; i < 5; ++i)
        v[i] = field(chooser, fieldNames[i])->text().toInt();
    // UTC has no daylight saving gaps, so no valid combination of fields is shifted or refused
    // because of the machine's time zone.
    return QDateTime(QDate(v[0], v[1], v[2]), QTime(v[3], v[4]), Qt::UTC);
}

// Builds expected values in UTC like shown() does. QDateTime compares moments in time, so the same
// clock reading in local time could count as different.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}

// Delivers one vertical wheel turn at a point inside the widget. A delta of 120 is one notch away
// from the user, -120 one towards the user. sendEvent() returns after the event is handled, so the
// fields can be read at once.
void wheel(QWidget *target, int delta)
{
    QWheelEvent event(QPointF(5, 5), target->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// Steps: "up:F" / "down:F" click a button, "type:F:TEXT" selects the field and
// types, "clear:F" empties it, "wheel:F:DELTA" turns the wheel over it.
void perform(CustomDateChooseWidghet *chooser, const QString &step)
{
    // The third part is read only for "type" and "wheel", so steps of two parts such as "up:day"
    // are complete. A kind not listed below does nothing.
    const QStringList parts = step.split(QLatin1Char(':'));
    const QString kind = parts.at(0);
    QLineEdit *target = field(chooser, parts.at(1));
    if (kind == QLatin1String("up") || kind == QLatin1String("down")) {
        // Kind and field make up the button's object name: "up:minute" clicks
        // "pushButton_up_minute".
        auto *button = chooser->findChild<QPushButton *>(QStringLiteral("pushButton_%1_%2").arg(kind, parts.at(1)));
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (kind == QLatin1String("type")) {
        // With the old text selected, the first key replaces it and later keys append. Keys arrive
        // one at a time, so typing 13 passes through 1 on the way.
        target->selectAll();
        QTest::keyClicks(target, parts.at(2));
    } else if (kind == QLatin1String("clear")) {
        // One Backspace on the selection empties the field in a single edit, with no shorter
        // numbers in between.
        target->selectAll();
        QTest::keyClick(target, Qt::Key_Backspace);
    } else if (kind == QLatin1String("wheel")) {
        wheel(target, parts.at(2).toInt());
    }
}

} // namespace

// The root is made once in initTestCase(), but the chooser is rebuilt for each test and table row,
// so a format set or a group hidden in one run cannot leak into the next.
class TestCustomDateChoose : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { root = std::make_unique<TempAppRoot>(); }
    void init();
    void cleanup() { chooser.reset(); }

    void opensOnTheCurrentDateAndTime();
    void setDateTimeIgnoresInvalidValues_data();
    void setDateTimeIgnoresInvalidValues();
    void stepsAndCarries_data();
    void stepsAndCarries();
    void typingShowsEachKeystroke();
    void arrowKeysStepAsTheArrows();
    void wheelIsLeftToTheParent();
    void fieldsAlwaysNameARealDate();
    void onlyDigitsAndNoYearTyping();
    void monthLengths_data();
    void monthLengths();
    void resultInTheOutputFormat_data();
    void resultInTheOutputFormat();
    void hiddenGroupsStayHidden();
    void noDateNoText();
    void returnConfirmsFromEveryPart_data();
    void returnConfirmsFromEveryPart();

private:
    // Declared before the chooser so that it is destroyed after it, as members go in reverse
    // order.
    std::unique_ptr<TempAppRoot> root;
    std::unique_ptr<CustomDateChooseWidghet> chooser;
};

void TestCustomDateChoose::init()
{
    chooser = std::make_unique<CustomDateChooseWidghet>();
    // The chooser must be on screen: isVisible() is false for children of a hidden window, and the
    // focus test needs a window to activate. If the check below fails, Qt Test skips the test
    // function.
    chooser->show();
    QVERIFY(QTest::qWaitForWindowExposed(chooser.get()));
}

void TestCustomDateChoose::opensOnTheCurrentDateAndTime()
{
    // The clock is read on both sides of the constructor, because the minute may turn while the
    // chooser is being built. Either reading is accepted.
    const QDateTime before = QDateTime::currentDateTime();
    CustomDateChooseWidghet fresh;
    const QDateTime after = QDateTime::currentDateTime();
    const QDateTime value = shown(&fresh);
    // Drops the seconds, which the fields do not show, and rebuilds the local clock reading in UTC
    // to make it comparable with shown().
    const auto minuteOf = [](const QDateTime &t) {
        return at(t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute());
    };
    QVERIFY2(value == minuteOf(before) || value == minuteOf(after), qPrintable(value.toString()));
    QCOMPARE(fresh.format(), QStringLiteral("yyyy-M-d H:m"));
    QVERIFY(field(&fresh, "year")->isReadOnly());
    // Plain numbers, no leading zeros.
    QCOMPARE(field(&fresh, "minute")->text(), QString::number(value.time().minute()));
}

void TestCustomDateChoose::setDateTimeIgnoresInvalidValues_data()
{
    QTest::addColumn<QDateTime>("given");
    QTest::addColumn<QDateTime>("expected");
    QTest::newRow("null") << QDateTime() << at(2019, 3, 5, 8, 7);
    // Parsing text that does not fit the format gives an invalid QDateTime, which must be ignored
    // like a null one.
    QTest::newRow("unparsable form text")
        << QDateTime::fromString(QStringLiteral("请选择"), QStringLiteral("yyyy-MM-dd")) << at(2019, 3, 5, 8, 7);
    // A valid value replaces the time as well, so 8:07 gives way to midnight instead of staying.
    QTest::newRow("date only") << QDateTime(QDate(2020, 2, 29).startOfDay()) << at(2020, 2, 29, 0, 0);
    // The 40 seconds are cut off, not rounded up to the next minute.
    QTest::newRow("valid") << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 40)) << at(2024, 12, 31, 23, 59);
}

void TestCustomDateChoose::setDateTimeIgnoresInvalidValues()
{
    QFETCH(QDateTime, given);
    QFETCH(QDateTime, expected);
    // A known date goes in first. An ignored second call then leaves 2019-3-5 8:07, which cannot
    // be mistaken for the current time the chooser opens with.
    chooser->setDateTime(QDateTime(QDate(2019, 3, 5), QTime(8, 7)));
    chooser->setDateTime(given);
    QCOMPARE(shown(chooser.get()), expected);
}

// Up and Down in a part step it as its arrow buttons do, with the same carry;
// the year, which takes no typing, is set so too.
void TestCustomDateChoose::arrowKeysStepAsTheArrows()
{
    // One minute more carries through each of the parts: minute, hour, day, month and year all
    // change.
    chooser->setDateTime(at(2019, 12, 31, 23, 59));
    QTest::keyClick(field(chooser.get(), "minute"), Qt::Key_Up);
    QCOMPARE(shown(chooser.get()), at(2020, 1, 1, 0, 0));
    // Stepping the day from 1 January goes back into the old year but leaves the time at 0:00.
    QTest::keyClick(field(chooser.get(), "day"), Qt::Key_Down);
    QCOMPARE(shown(chooser.get()), at(2019, 12, 31, 0, 0));
    QTest::keyClick(field(chooser.get(), "year"), Qt::Key_Up);
    QTest::keyClick(field(chooser.get(), "year"), Qt::Key_Up);
    QCOMPARE(shown(chooser.get()), at(2021, 12, 31, 0, 0));
}

// Two rules run through the rows. Stepping past the end of a part carries into the next larger
// one, but a month or year step that lands in a shorter month shortens the day instead of spilling
// over. Typed and cleared fields follow the carry rule, an empty field counting as 0.
void TestCustomDateChoose::stepsAndCarries_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QDateTime>("expected");
    QTest::newRow("minute up into the new year") << at(2019, 12, 31, 23, 59) << QStringList{"up:minute"}
                                                 << at(2020, 1, 1, 0, 0);
    QTest::newRow("minute down into the old year") << at(2020, 1, 1, 0, 0) << QStringList{"down:minute"}
                                                   << at(2019, 12, 31, 23, 59);
    QTest::newRow("hour up past 23") << at(2021, 6, 30, 23, 10) << QStringList{"up:hour"} << at(2021, 7, 1, 0, 10);
    QTest::newRow("hour down past 0") << at(2021, 3, 1, 0, 10) << QStringList{"down:hour"}
                                      << at(2021, 2, 28, 23, 10);
    QTest::newRow("day down to 29 February") << at(2020, 3, 1) << QStringList{"down:day"} << at(2020, 2, 29);
    QTest::newRow("day down to 28 February") << at(2019, 3, 1) << QStringList{"down:day"} << at(2019, 2, 28);
    // 2000 is divisible by 400 and has a 29 February. 1900, in the next row, is divisible by 100
    // but not by 400, so its February ends on the 28th.
    QTest::newRow("2000 is a leap year") << at(2000, 2, 28) << QStringList{"up:day"} << at(2000, 2, 29);
    QTest::newRow("1900 is not") << at(1900, 2, 28) << QStringList{"up:day"} << at(1900, 3, 1);
    QTest::newRow("last day of a month stays") << at(2021, 4, 29) << QStringList{"up:day"} << at(2021, 4, 30);
    // The day is cut to the 28th; counting on from 31 February would have given 3 March.
    QTest::newRow("month up from 31 January") << at(2021, 1, 31) << QStringList{"up:month"} << at(2021, 2, 28);
    QTest::newRow("month down from 31 March") << at(2024, 3, 31) << QStringList{"down:month"} << at(2024, 2, 29);
    QTest::newRow("month up past December") << at(2021, 12, 15) << QStringList{"up:month"} << at(2022, 1, 15);
    QTest::newRow("year up from 29 February") << at(2020, 2, 29) << QStringList{"up:year"} << at(2021, 2, 28);
    QTest::newRow("year down from 29 February") << at(2020, 2, 29) << QStringList{"down:year"} << at(2019, 2, 28);
    // The chooser does not remember the 31st: January becomes 28 February, and stepping back gives
    // 28 January.
    QTest::newRow("there and back keeps the shorter day")
        << at(2021, 1, 31) << QStringList{"up:month", "down:month"} << at(2021, 1, 28);
    // The first key gives January 2019. The second makes it month 13, which becomes January of the
    // following year.
    QTest::newRow("typing 13 into the month") << at(2019, 5, 10) << QStringList{"type:month:13"}
                                              << at(2020, 1, 10);
    // A day too large for its month becomes the first of the next month, whatever the surplus. 31
    // in a February of 28 days gives 1 March, not 3 March.
    QTest::newRow("typing 31 into a February day") << at(2021, 2, 10) << QStringList{"type:day:31"}
                                                   << at(2021, 3, 1);
    QTest::newRow("typing 24 into the hour") << at(2021, 2, 28, 5) << QStringList{"type:hour:24"}
                                             << at(2021, 3, 1, 0);
    // An empty month counts as month 0, the one before January, hence December of the year before.
    QTest::newRow("clearing the month") << at(2019, 5, 10) << QStringList{"clear:month"} << at(2018, 12, 10);
    // Day 0 is the day before the first, so the result is the last day of April.
    QTest::newRow("clearing the day") << at(2019, 5, 10) << QStringList{"clear:day"} << at(2019, 4, 30);
    // For the hour 0 is in range, so nothing is carried and the date stays. The minute in the next
    // row behaves alike.
    QTest::newRow("clearing the hour") << at(2019, 5, 10, 9, 30) << QStringList{"clear:hour"}
                                       << at(2019, 5, 10, 0, 30);
    QTest::newRow("clearing the minute") << at(2019, 5, 10, 9, 30) << QStringList{"clear:minute"}
                                         << at(2019, 5, 10, 9, 0);
    // The leading zero passes through minute 0 on the first key and must not block the second,
    // which makes it 5.
    QTest::newRow("typing 05 into the minute") << at(2019, 5, 10, 9, 30) << QStringList{"type:minute:05"}
                                               << at(2019, 5, 10, 9, 5);
    QTest::newRow("wheel towards the user at minute 0")
        << at(2019, 5, 10, 10, 0) << QStringList{"wheel:minute:-120"} << at(2019, 5, 10, 9, 59);
    QTest::newRow("wheel away over the day") << at(2019, 4, 30) << QStringList{"wheel:day:120"} << at(2019, 5, 1);
    // A sideways turn has no vertical part, so it reaches the field with delta 0 and must not be
    // taken for a step down.
    QTest::newRow("sideways wheel steps nothing") << at(2019, 4, 30) << QStringList{"wheel:day:0"}
                                                  << at(2019, 4, 30);
    // Year 1 is the lower limit: the step is dropped, and month and day stay as they are.
    QTest::newRow("year stops at 1") << at(1, 6, 1) << QStringList{"down:year"} << at(1, 6, 1);
}

void TestCustomDateChoose::stepsAndCarries()
{
    QFETCH(QDateTime, start);
    QFETCH(QStringList, steps);
    QFETCH(QDateTime, expected);
    // The start value goes through setDateTime(), so this test relies on that method showing valid
    // dates unchanged.
    chooser->setDateTime(start);
    for (const QString &step : steps)
        perform(chooser.get(), step);
    QCOMPARE(shown(chooser.get()), expected);
}

void TestCustomDateChoose::typingShowsEachKeystroke()
{
    chooser->setDateTime(QDateTime(QDate(2019, 1, 15), QTime(8, 0)));
    QLineEdit *day = field(chooser.get(), "day");
    day->selectAll();
    // 3 is a valid day, so it is taken at once and left as typed, without waiting for a second
    // digit.
    QTest::keyClick(day, Qt::Key_3);
    QCOMPARE(day->text(), QStringLiteral("3"));
    QCOMPARE(shown(chooser.get()), at(2019, 1, 3, 8, 0));
    // The 2 is appended to the 3. January has no day 32, so the date moves to 1 February and the
    // field is rewritten from 32 to 1.
    QTest::keyClick(day, Qt::Key_2);
    QCOMPARE(shown(chooser.get()), at(2019, 2, 1, 8, 0));
    QCOMPARE(day->text(), QStringLiteral("1"));
}

void TestCustomDateChoose::wheelIsLeftToTheParent()
{
    auto *minute = chooser->findChild<WhleeLineEdit *>(QStringLiteral("lineEdit_minute"));
    QVERIFY(minute);
    QSignalSpy scrolled(minute, &WhleeLineEdit::wheelScroll);
    // Built here and not through wheel(), because the event object is still needed after delivery
    // to see whether it was accepted.
    QWheelEvent event(QPointF(5, 5), minute->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(minute, &event);
    // The field reports the turn through its signal, once and with the raw delta, sign included.
    QCOMPARE(scrolled.count(), 1);
    QCOMPARE(scrolled.at(0).at(0).toInt(), -120);
    // Left unaccepted, a real wheel event goes on to the scroll area around.
    QVERIFY(!event.isAccepted());
}

void TestCustomDateChoose::fieldsAlwaysNameARealDate()
{
    // Random use of every control from many starting points: the fields never
    // name a day the month lacks, and "确定" always yields that same value.
    QRandomGenerator random(20240229);
    // Mixes values that fit with ones past a limit, such as 32 for a day or 60 for a minute, to
    // force carries.
    const QStringList typed{"0", "1", "2", "9", "12", "13", "28", "29", "30", "31", "32", "59", "60", "99"};
    QSignalSpy results(chooser.get(), &CustomDateChooseWidghet::resultDate);
    auto *sure = chooser->findChild<QPushButton *>(QStringLiteral("pushButton_sure"));
    for (int round = 0; round < 40; ++round) {
        // Up to 79999 days after the start of 1896 reaches January 2115. The range thus takes in
        // 1900 and 2100, which are no leap years, as well as 2000, which is one.
        const QDate start = QDate(1896, 1, 1).addDays(random.bounded(80000));
        chooser->setDateTime(QDateTime(start, QTime(random.bounded(24), random.bounded(60))));
        for (int step = 0; step < 40; ++step) {
            const QString name = QLatin1String(fieldNames[random.bounded(5)]);
            QString action;
            // bounded(5) yields 0 to 4, so the default branch is the fifth kind, typing. Clearing
            // or typing may also pick the year, which is read-only.
            switch (random.bounded(5)) {
            case 0: action = QStringLiteral("up:") + name; break;
            case 1: action = QStringLiteral("down:") + name; break;
            case 2: action = QStringLiteral("wheel:%1:%2").arg(name).arg(random.bounded(2) ? 120 : -120); break;
            case 3: action = QStringLiteral("clear:") + name; break;
            default: action = QStringLiteral("type:%1:%2").arg(name, typed.at(random.bounded(typed.size())));
            }
            perform(chooser.get(), action);
            const QDateTime value = shown(chooser.get());
            // Checked after each step and not just at the end of a round, so the message names the
            // action that broke the date.
            QVERIFY2(value.isValid(), qPrintable(QStringLiteral("%1 after %2").arg(
                                          QStringList{field(chooser.get(), "year")->text(),
                                                      field(chooser.get(), "month")->text(),
                                                      field(chooser.get(), "day")->text()}
                                              .join('-'),
                                          action)));
        }
        QTest::mouseClick(sure, Qt::LeftButton);
        // Earlier rounds have left one result each in the same spy, so exactly one more must have
        // come from this click.
        QCOMPARE(results.count(), round + 1);
        QCOMPARE(results.last().at(0).toString(), shown(chooser.get()).toString(QStringLiteral("yyyy-M-d H:m")));
    }
}

void TestCustomDateChoose::onlyDigitsAndNoYearTyping()
{
    chooser->setDateTime(QDateTime(QDate(2019, 5, 10), QTime(9, 30)));
    QLineEdit *month = field(chooser.get(), "month");
    // Places the cursor behind the text without selecting it. A key let through would then show as
    // "5a" instead of replacing the number.
    month->end(false);
    QTest::keyClicks(month, QStringLiteral("a-"));
    QCOMPARE(month->text(), QStringLiteral("5"));
    QLineEdit *year = field(chooser.get(), "year");
    year->end(false);
    // If the year took typing, it would read 20197 now.
    QTest::keyClicks(year, QStringLiteral("7"));
    QCOMPARE(year->text(), QStringLiteral("2019"));
    QCOMPARE(shown(chooser.get()), at(2019, 5, 10, 9, 30));
}

void TestCustomDateChoose::monthLengths_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");
    QTest::newRow("leap February") << 2024 << 2 << 29;
    QTest::newRow("common February") << 2023 << 2 << 28;
    QTest::newRow("century February") << 2100 << 2 << 28;
    QTest::newRow("400-year February") << 2400 << 2 << 29;
    QTest::newRow("April") << 2023 << 4 << 30;
    QTest::newRow("December") << 2023 << 12 << 31;
    // Month numbers outside 1 to 12 are answered with 30 instead of an error, so callers get no
    // hint that the month was wrong.
    QTest::newRow("month 0") << 2023 << 0 << 30;
    QTest::newRow("month 13") << 2023 << 13 << 30;
}

void TestCustomDateChoose::monthLengths()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, days);
    QCOMPARE(chooser->getMonthDays(year, month), days);
}

void TestCustomDateChoose::resultInTheOutputFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("groups");
    // A null format stands for not calling setFormat() at all, which tests the format the chooser
    // starts with.
    QTest::newRow("default") << QString() << "2019-3-5 8:7" << "year,month,day,hour,minute";
    QTest::newRow("yyyy-M-d H:m") << "yyyy-M-d H:m" << "2019-3-5 8:7" << "year,month,day,hour,minute";
    QTest::newRow("yyyy-MM-dd") << "yyyy-MM-dd" << "2019-03-05" << "year,month,day";
    QTest::newRow("yyyy/MM/dd") << "yyyy/MM/dd" << "2019/03/05" << "year,month,day";
    QTest::newRow("yyyy-M-d") << "yyyy-M-d" << "2019-3-5" << "year,month,day";
    QTest::newRow("yyyy-MM-dd H:mm") << "yyyy-MM-dd H:mm" << "2019-03-05 8:07" << "year,month,day,hour,minute";
    // The test sets 31 seconds, yet the output shows 00, since the chooser works in whole minutes.
    QTest::newRow("seconds always zero") << "yyyy-MM-dd HH:mm:ss" << "2019-03-05 08:07:00"
                                         << "year,month,day,hour,minute";
    // A format without date parts hides the date fields and leaves only hour and minute to edit.
    QTest::newRow("time only") << "HH:mm" << "08:07" << "hour,minute";
}

void TestCustomDateChoose::resultInTheOutputFormat()
{
    QFETCH(QString, format);
    QFETCH(QString, text);
    QFETCH(QString, groups);
    chooser->setDateTime(QDateTime(QDate(2019, 3, 5), QTime(8, 7, 31)));
    // isNull() and not isEmpty(), since only the null string of the "default" row means that the
    // format is left alone.
    if (!format.isNull())
        chooser->setFormat(format);
    // Collected in the order of fieldNames, which the "groups" column has to follow as well.
    QStringList visible;
    for (const char *name : fieldNames) {
        if (chooser->findChild<QWidget *>(QStringLiteral("widget_") + name)->isVisible())
            visible << QLatin1String(name);
    }
    QCOMPARE(visible.join(','), groups);

    QSignalSpy results(chooser.get(), &CustomDateChooseWidghet::resultDate);
    QTest::mouseClick(chooser->findChild<QPushButton *>(QStringLiteral("pushButton_sure")), Qt::LeftButton);
    QCOMPARE(results.count(), 1);
    QCOMPARE(results.at(0).at(0).toString(), text);
}

void TestCustomDateChoose::hiddenGroupsStayHidden()
{
    chooser->setDateTime(QDateTime(QDate(2019, 3, 5), QTime(8, 7)));
    // The shorter format hides hour and minute. The longer one after it changes the output text
    // but does not bring the two groups back, so the order of these calls matters.
    chooser->setFormat(QStringLiteral("yyyy-M-d"));
    chooser->setFormat(QStringLiteral("yyyy-M-d H:m"));
    QVERIFY(!chooser->findChild<QWidget *>(QStringLiteral("widget_hour"))->isVisible());
    QVERIFY(!chooser->findChild<QWidget *>(QStringLiteral("widget_minute"))->isVisible());
    QVERIFY(chooser->findChild<QWidget *>(QStringLiteral("widget_day"))->isVisible());
    // Hidden fields still count.
    QSignalSpy results(chooser.get(), &CustomDateChooseWidghet::resultDate);
    // Confirms by calling the method directly. The text holds 8:7 although nobody can see those
    // fields.
    chooser->submitClick();
    QCOMPARE(results.at(0).at(0).toString(), QStringLiteral("2019-3-5 8:7"));
}

void TestCustomDateChoose::noDateNoText()
{
    // Only a program writing the fields behind the chooser's back can get
    // here; the result is then empty rather than a made-up date.
    chooser->setDateTime(QDateTime(QDate(2021, 2, 10), QTime(8, 7)));
    // setText() from code does not count as editing in a QLineEdit, so the carry that typing 31
    // would trigger does not happen and the fields name 31 February.
    field(chooser.get(), "day")->setText(QStringLiteral("31"));
    QSignalSpy results(chooser.get(), &CustomDateChooseWidghet::resultDate);
    chooser->submitClick();
    // The signal still comes, carrying empty text, so a receiver has to be ready for an empty
    // string.
    QCOMPARE(results.count(), 1);
    QCOMPARE(results.at(0).at(0).toString(), QString());
}

void TestCustomDateChoose::returnConfirmsFromEveryPart_data()
{
    QTest::addColumn<QString>("focus");   // a field, or "up:F" for a step button
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    // An empty "typed" means that Return is pressed on the date as it was set.
    QTest::newRow("year") << "year" << "" << "2019-3-5 8:7";
    QTest::newRow("typed month") << "month" << "11" << "2019-11-5 8:7";
    QTest::newRow("typed day") << "day" << "9" << "2019-3-9 8:7";
    QTest::newRow("typed hour") << "hour" << "23" << "2019-3-5 23:7";
    QTest::newRow("typed minute") << "minute" << "45" << "2019-3-5 8:45";
    QTest::newRow("a step button") << "up:day" << "" << "2019-3-6 8:7";
}

void TestCustomDateChoose::returnConfirmsFromEveryPart()
{
    QFETCH(QString, focus);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    chooser->setDateTime(QDateTime(QDate(2019, 3, 5), QTime(8, 7)));
    chooser->activateWindow();
    // setFocus() takes effect only in an active window, so the test waits for activation before
    // going on.
    QVERIFY(QTest::qWaitForWindowActive(chooser.get()));
    QWidget *target = nullptr;
    if (focus.startsWith("up:")) {
        // The click itself moves the day from 5 to 6, and Return on the same button must then
        // confirm without stepping again.
        perform(chooser.get(), focus);
        // mid(3) cuts off "up:", so "up:day" leads to "pushButton_up_day".
        target = chooser->findChild<QPushButton *>(QStringLiteral("pushButton_up_") + focus.mid(3));
    } else {
        target = field(chooser.get(), focus);
        if (!typed.isEmpty())
            perform(chooser.get(), QStringLiteral("type:%1:%2").arg(focus, typed));
    }
    target->setFocus();
    // Created after clicking and typing, so the count covers Return alone.
    QSignalSpy results(chooser.get(), &CustomDateChooseWidghet::resultDate);
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(results.count(), 1);
    QCOMPARE(results.at(0).at(0).toString(), text);
    // A held Return confirms no more than once.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QApplication::sendEvent(target, &repeat);
    QCOMPARE(results.count(), 1);
}

QTEST_MAIN(TestCustomDateChoose)
#include "tst_customdatechoose.moc"
