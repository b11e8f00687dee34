/*
 * Tests a phone entry built from eleven segments, where a segment is either a one-digit box or a
 * star label. The helpers reach segments by position through segmentWidgets(), and getPhone() is
 * compared with what was typed, giving a star for a star label and nothing for an empty box. A new
 * widget has no segments until setBeforeAfter() builds them, so tests call that before box(). The
 * keyboard tests also put the widget in a Window and wait for ready(), because keys go to the
 * application's focus widget and focus needs an active window.
 */
#include "widgets/pickers/CustomPhoneInputWidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// "E" for a typed box, "*" for a star label.
QString pattern(const CustomPhoneInputWidget &widget)
{
    QString text;
    for (QWidget *segment : widget.segmentWidgets())
        text += qobject_cast<QLineEdit *>(segment) ? QLatin1Char('E') : QLatin1Char('*');
    return text;
}

// The index counts stars too: with 3 and 4 the boxes are 0 to 2 and 7 to 10. A star's index gives
// null, and an index outside the list is not allowed by at().
QLineEdit *box(const CustomPhoneInputWidget &widget, int index)
{
    return qobject_cast<QLineEdit *>(widget.segmentWidgets().at(index));
}

// Gives -1 when the focus is on no segment or when no widget has it.
int focusedIndex(const CustomPhoneInputWidget &widget)
{
    return widget.segmentWidgets().indexOf(QApplication::focusWidget());
}

// Types into whichever box has the focus, as a user would.
void type(const QString &keys)
{
    // The focus widget is looked up again for each key, so the digits follow the focus as the
    // widget moves it on.
    for (const QChar key : keys)
        QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
}

// The phone widget is a child of window, which deletes it; the pointer here does not own it.
struct Window
{
    Window()
    {
        phone = new CustomPhoneInputWidget(&window);
        window.resize(360, 50);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    bool ready() { return QTest::qWaitForWindowActive(&window); }
    QWidget window;
    CustomPhoneInputWidget *phone = nullptr;
};

} // namespace

class TestCustomPhoneInput : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void counts_data();
    void counts();
    void boxes();
    void typingMovesOn();
    void onlyOneDigit_data();
    void onlyOneDigit();
    void backspace();
    void defaultPhone();
};

void TestCustomPhoneInput::form()
{
    CustomPhoneInputWidget phone;
    QCOMPARE(phone.objectName(), QStringLiteral("CustomPhoneInputWidget"));
    QCOMPARE(phone.size(), QSize(350, 42));
    QCOMPARE(phone.windowTitle(), QStringLiteral("Form"));
    QVERIFY(phone.segmentWidgets().isEmpty());
    // The counts are 3 and 4 from the start, although no segment has been built from them yet.
    QCOMPARE(phone.getBefore(), 3);
    QCOMPARE(phone.getAfter(), 4);
    QCOMPARE(phone.getPhone(), QString());
    // With no boxes to fill, setting a number must still return normally.
    phone.setDefaultPhone(QStringLiteral("13812345678"));
    QVERIFY(phone.findChild<QWidget *>("widget"));
}

void TestCustomPhoneInput::counts_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("emptyPhone");
    // Stars fill what the two counts leave of eleven: 3 + 4 leaves 4 of them.
    QTest::newRow("3 and 4") << 3 << 4 << "EEE****EEEE" << "****";
    QTest::newRow("11 and 0") << 11 << 0 << "EEEEEEEEEEE" << "";
    QTest::newRow("0 and 0") << 0 << 0 << "***********" << "***********";
    QTest::newRow("5 and 2") << 5 << 2 << "EEEEE****EE" << "****";
    // 6 + 6 is 12, more than the eleven segments, so the layout set before stays.
    QTest::newRow("6 and 6 keeps 3 and 4") << 6 << 6 << "EEE****EEEE" << "****";
    QTest::newRow("negative keeps 3 and 4") << -1 << 4 << "EEE****EEEE" << "****";
}

void TestCustomPhoneInput::counts()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QString, layout);
    QFETCH(QString, emptyPhone);

    CustomPhoneInputWidget phone;
    phone.setBeforeAfter(3, 4);
    // This digit must be gone after the next setBeforeAfter(), also in the rows where the 3 and 4
    // layout stays.
    box(phone, 0)->setText(QStringLiteral("1"));
    phone.setBeforeAfter(before, after);
    QCOMPARE(pattern(phone), layout);
    QCOMPARE(phone.getPhone(), emptyPhone);
    QCOMPARE(phone.segmentWidgets().size(), 11);

    // The old boxes go with the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // findChildren() also finds boxes that left the segment list but still exist, so leftovers
    // from the first layout would show as too high a count.
    QCOMPARE(phone.findChildren<QLineEdit *>().size(), layout.count(QLatin1Char('E')));
}

void TestCustomPhoneInput::boxes()
{
    CustomPhoneInputWidget phone;
    phone.setBeforeAfter(3, 4);
    QLineEdit *edit = box(phone, 0);
    QCOMPARE(edit->minimumSize(), QSize(24, 24));
    QCOMPARE(edit->maximumSize(), QSize(24, 24));
    QCOMPARE(edit->alignment(), Qt::AlignCenter);
    QVERIFY(edit->validator());
    auto *star = qobject_cast<QLabel *>(phone.segmentWidgets().at(3));
    QVERIFY(star);
    QCOMPARE(star->text(), QStringLiteral("*"));
    QCOMPARE(star->minimumSize(), QSize(10, 24));
    QCOMPARE(star->maximumSize(), QSize(10, 24));
    QCOMPARE(star->alignment(), Qt::AlignCenter);
    QCOMPARE(star->parentWidget(), phone.findChild<QWidget *>("widget"));
}

void TestCustomPhoneInput::typingMovesOn()
{
    Window window;
    CustomPhoneInputWidget &phone = *window.phone;
    phone.setBeforeAfter(3, 4);
    QVERIFY(window.ready());
    box(phone, 0)->setFocus();

    type(QStringLiteral("138"));
    // The third digit fills box 2, and the focus jumps over the stars at 3 to 6.
    QCOMPARE(focusedIndex(phone), 7);
    type(QStringLiteral("5678"));
    // Box 10 is the last one, so the focus has nowhere to go and stays.
    QCOMPARE(focusedIndex(phone), 10);
    QCOMPARE(phone.getPhone(), QStringLiteral("138****5678"));
    QCOMPARE(phone.getPhone().size(), 11);

    // Moving into a filled box selects its digit, so the next key replaces it.
    box(phone, 0)->setFocus();
    // Without a selection the box is full: the 5 is refused and the focus does not move.
    box(phone, 0)->deselect();
    type(QStringLiteral("5"));
    QCOMPARE(box(phone, 0)->text(), QStringLiteral("1"));
    QCOMPARE(focusedIndex(phone), 0);
    // With the 1 selected, 9 replaces it and moves on to box 1, whose 3 arrives selected and gives
    // way to the 7. So 138 becomes 978.
    box(phone, 0)->selectAll();
    type(QStringLiteral("9"));
    QCOMPARE(focusedIndex(phone), 1);
    QVERIFY(box(phone, 1)->hasSelectedText());
    type(QStringLiteral("7"));
    QCOMPARE(phone.getPhone(), QStringLiteral("978****5678"));
}

void TestCustomPhoneInput::onlyOneDigit_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("second digit refused") << "45" << "4";
    QTest::newRow("letter refused") << "x" << "";
    QTest::newRow("plus refused") << "+" << "";
    QTest::newRow("minus refused") << "-" << "";
}

void TestCustomPhoneInput::onlyOneDigit()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    Window window;
    // Eleven boxes and no stars make index 10 a box with none after it.
    window.phone->setBeforeAfter(11, 0);
    QVERIFY(window.ready());
    QLineEdit *last = box(*window.phone, 10);
    last->setFocus();
    // Keys go straight to this box, not to the focus widget, so the second digit reaches it
    // whatever the focus does.
    for (const QChar key : keys)
        QTest::keyClick(last, key.toLatin1());
    QCOMPARE(last->text(), text);
    QVERIFY(last->hasFocus());
}

void TestCustomPhoneInput::backspace()
{
    Window window;
    CustomPhoneInputWidget &phone = *window.phone;
    phone.setBeforeAfter(3, 4);
    QVERIFY(window.ready());
    box(phone, 0)->setFocus();
    // Four digits fill boxes 0, 1, 2 and 7, which leaves the focus on 8.
    type(QStringLiteral("1385"));
    QCOMPARE(focusedIndex(phone), 8);

    // In a box that holds a digit: deleted there, the focus stays.
    box(phone, 7)->setFocus();
    // End drops any selection and puts the cursor behind the digit, where Backspace deletes it.
    QTest::keyClick(box(phone, 7), Qt::Key_End);
    QTest::keyClick(box(phone, 7), Qt::Key_Backspace);
    QCOMPARE(box(phone, 7)->text(), QString());
    QCOMPARE(focusedIndex(phone), 7);

    // In an empty box right after the stars: back over them.
    QTest::keyClick(box(phone, 7), Qt::Key_Backspace);
    QCOMPARE(focusedIndex(phone), 2);
    // The same key press that moved the focus back also deleted the 8 in box 2.
    QCOMPARE(box(phone, 2)->text(), QString());
    QCOMPARE(phone.getPhone(), QStringLiteral("13****"));

    // In the first box nothing is before it.
    box(phone, 0)->clear();
    box(phone, 0)->setFocus();
    QTest::keyClick(box(phone, 0), Qt::Key_Backspace);
    QCOMPARE(focusedIndex(phone), 0);
}

void TestCustomPhoneInput::defaultPhone()
{
    Window window;
    CustomPhoneInputWidget &phone = *window.phone;
    phone.setBeforeAfter(3, 4);
    QVERIFY(window.ready());
    phone.setDefaultPhone(QStringLiteral("13812345678"));
    // The digits that fall on stars are dropped: of 13812345678, positions 3 to 6 hold 1234.
    QCOMPARE(phone.getPhone(), QStringLiteral("138****5678"));
    QCOMPARE(focusedIndex(phone), 10);

    // A short text fills what it reaches; the rest keeps its digits.
    phone.setDefaultPhone(QStringLiteral("99"));
    // Boxes 0 and 1 take the two nines, and box 2 keeps its 8.
    QCOMPARE(phone.getPhone(), QStringLiteral("998****5678"));
    phone.setDefaultPhone(QString());
    QCOMPARE(phone.getPhone(), QStringLiteral("998****5678"));
}

QTEST_MAIN(TestCustomPhoneInput)
#include "tst_customphoneinput.moc"
