/*
 * Drives an account field with simulated keys and cursor moves, then checks its text, its cursor
 * and two of its signals. A deleting key takes the last character, or a copy of the selected text,
 * and leaves the cursor at the end. Forward cursor moves are reported; backward ones are reported
 * when they leave position 11 by more than one step, unless cutting a completion caused them.
 * Every test builds its own field and attaches its spies only once the state they must not record
 * is in place.
 */
#include "widgets/controls/AccountLineEdit.h"

#include <QRegularExpressionValidator>
#include <QtTest>

namespace {

using Moves = QList<QPair<int, int>>;

struct Recorder
{
    // The spies see nothing emitted before construction, so build this after setting the text and
    // cursor whose moves should not count.
    explicit Recorder(AccountLineEdit &edit)
        : moves(&edit, &AccountLineEdit::cursorPositionChange)
        , deleted(&edit, &AccountLineEdit::contentDeleted)
    {
    }

    // Argument 0 is the position left and argument 1 the one reached, so {3, 6} reads as a move
    // from 3 to 6.
    Moves movesSeen() const
    {
        Moves result;
        for (const QList<QVariant> &args : moves)
            result << qMakePair(args.at(0).toInt(), args.at(1).toInt());
        return result;
    }

    QSignalSpy moves;
    QSignalSpy deleted;
};

} // namespace

// Lets a list of moves be a test data column. The macro specialises a global Qt template, so it
// has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Moves)

class TestAccountLineEdit : public QObject
{
    Q_OBJECT

private slots:
    void deletingKeys_data();
    void deletingKeys();
    void cursorRule_data();
    void cursorRule();
    void typingAsksForCompletion();
    void returnPassesEvenWhenInvalid();
    void keypadEnterGoesToTheLineEdit();
};

// A selectFrom of -1 means no selection. The cursor column is then the position to set; otherwise
// it is where the selection must leave the cursor.
void TestAccountLineEdit::deletingKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectFrom");
    QTest::addColumn<int>("selectLength");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("deletions");
    QTest::addColumn<Moves>("moves");

    // The key ignores the cursor at 3 and drops the seventh character. Going from 3 to the new end
    // at 6 is a forward move, so it is reported.
    QTest::newRow("backspace in the middle cuts the end")
        << "1380013" << -1 << 0 << 3 << int(Qt::Key_Backspace) << "138001" << 1 << Moves{{3, 6}};
    QTest::newRow("delete in the middle cuts the end")
        << "1380013" << -1 << 0 << 0 << int(Qt::Key_Delete) << "138001" << 1 << Moves{{0, 6}};
    QTest::newRow("empty field")
        << "" << -1 << 0 << 0 << int(Qt::Key_Backspace) << "" << 0 << Moves{};
    QTest::newRow("selection repeated later: the later copy goes")
        << "1231234" << 0 << 3 << 3 << int(Qt::Key_Backspace) << "1234" << 1 << Moves{{3, 4}};
    // The cut takes the cursor from 11 back to 3. The same jump made by moving the cursor alone
    // would be reported; here it must stay silent.
    QTest::newRow("completion of a full number")
        << "13800138000" << 3 << 8 << 11 << int(Qt::Key_Backspace) << "138" << 1 << Moves{};
    QTest::newRow("backspace at the end of a full number")
        << "13800138000" << -1 << 0 << 11 << int(Qt::Key_Backspace) << "1380013800" << 1 << Moves{};
    QTest::newRow("delete at the end of a short number")
        << "1380" << -1 << 0 << 4 << int(Qt::Key_Delete) << "138" << 1 << Moves{};
}

void TestAccountLineEdit::deletingKeys()
{
    QFETCH(QString, text);
    QFETCH(int, selectFrom);
    QFETCH(int, selectLength);
    QFETCH(int, cursor);
    QFETCH(int, key);
    QFETCH(QString, after);
    QFETCH(int, deletions);
    QFETCH(Moves, moves);

    AccountLineEdit edit;
    edit.setText(text);
    if (selectFrom >= 0)
        edit.setSelection(selectFrom, selectLength);
    else
        edit.setCursorPosition(cursor);
    // Guards the row's own data: a selection of 8 from 3 has to put the cursor at 3 + 8 = 11
    // before the key is pressed.
    QCOMPARE(edit.cursorPosition(), cursor);
    Recorder seen(edit);
    QTest::keyClick(&edit, Qt::Key(key));
    QCOMPARE(edit.text(), after);
    QCOMPARE(edit.cursorPosition(), after.size());
    QCOMPARE(seen.deleted.count(), deletions);
    QCOMPARE(seen.movesSeen(), moves);
}

void TestAccountLineEdit::cursorRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("to");
    QTest::addColumn<Moves>("moves");
    // setText leaves the cursor at the end, here 11, so going to 5 is six steps back and reported,
    // while going to 10 is one step and silent. In the seven-character row, 7 to 2 is silent too.
    QTest::newRow("into a full number") << "13800138000" << 5 << Moves{{11, 5}};
    QTest::newRow("one step back from 11") << "13800138000" << 10 << Moves{};
    QTest::newRow("to the start of a full number") << "13800138000" << 0 << Moves{{11, 0}};
    QTest::newRow("back in a short number") << "1380013" << 2 << Moves{};
}

void TestAccountLineEdit::cursorRule()
{
    QFETCH(QString, text);
    QFETCH(int, to);
    QFETCH(Moves, moves);
    AccountLineEdit edit;
    edit.setText(text);
    Recorder seen(edit);
    edit.setCursorPosition(to);
    QCOMPARE(seen.movesSeen(), moves);
    // Forward again always asks.
    edit.setCursorPosition(text.size());
    // The forward move also guarantees that the list is not empty for last(), even where the first
    // move was silent: the second row ends with {10, 11}.
    QCOMPARE(seen.movesSeen().last(), qMakePair(to, int(text.size())));
}

void TestAccountLineEdit::typingAsksForCompletion()
{
    AccountLineEdit edit;
    Recorder seen(edit);
    QTest::keyClicks(&edit, "138");
    // The line edit reports its very first cursor position as -1.
    QCOMPARE(seen.movesSeen(), (Moves{{-1, 1}, {1, 2}, {2, 3}}));
    QCOMPARE(seen.deleted.count(), 0);

    // After cutting a completion the next move back from 11 asks again.
    edit.setText("13800138000");
    // This cut is the silent one from the data rows. If its silence outlasted the key press, the
    // later move from 11 to 4 would be missing from the list.
    edit.setSelection(3, 8);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    edit.setText("13800138000");
    seen.moves.clear();
    edit.setCursorPosition(4);
    QCOMPARE(seen.movesSeen(), (Moves{{11, 4}}));
}

void TestAccountLineEdit::returnPassesEvenWhenInvalid()
{
    AccountLineEdit edit;
    // The pattern wants a 1 and ten more digits, so "138" is incomplete. A plain QLineEdit
    // withholds returnPressed for such text, but Return must emit it here. setValidator takes no
    // ownership, hence the edit as parent.
    edit.setValidator(new QRegularExpressionValidator(QRegularExpression("1[0-9]{10}"), &edit));
    edit.setText("138");
    QVERIFY(!edit.hasAcceptableInput());
    QSignalSpy returned(&edit, &QLineEdit::returnPressed);
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(returned.count(), 1);
    QCOMPARE(edit.text(), QStringLiteral("138"));
}

void TestAccountLineEdit::keypadEnterGoesToTheLineEdit()
{
    AccountLineEdit edit;
    edit.setValidator(new QRegularExpressionValidator(QRegularExpression("1[0-9]{10}"), &edit));
    edit.setText("138");
    QSignalSpy returned(&edit, &QLineEdit::returnPressed);
    // Unlike Return, keypad Enter keeps the QLineEdit rule: no signal for the incomplete "138",
    // one for the full number.
    QTest::keyClick(&edit, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(returned.count(), 0);
    edit.setText("13800138000");
    QTest::keyClick(&edit, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(returned.count(), 1);
}

QTEST_MAIN(TestAccountLineEdit)
#include "tst_accountlineedit.moc"
