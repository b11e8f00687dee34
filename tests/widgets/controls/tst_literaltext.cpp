/*
 * Checks that text holding "&" or markup goes into buttons, check boxes, actions, group boxes,
 * tabs, labels and chips and comes back unchanged. Setters store an escaped form in the widget,
 * and shownText turns that form back into the original. Each test therefore asks two things of a
 * stored text: that Qt finds no shortcut in it, and that it reads back as given.
 */
#include "widgets/controls/LiteralText.h"
#include "widgets/controls/MultiComboBox.h"
#include "widgets/tags/TagButton.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Server and user texts with "&" in buttons, check boxes and chips show the
// "&" itself (no underlined shortcut letter) and read back unchanged.
class TestLiteralText : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void everyKindShowsTheText_data();
    void everyKindShowsTheText();
    void labelShowsTheTextAsTyped();
    void multiChoiceShowsAndReturnsTheText();
    void tagChipShowsAndReturnsTheText();
};

void TestLiteralText::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringLiteral("急售");
    QTest::newRow("ampersand and markup") << QStringLiteral("急售&<b>");
    // A pair of ampersands must come back as a pair: taking it for text that is already escaped
    // would return "A&B".
    QTest::newRow("doubled already") << QStringLiteral("A&&B");
    QTest::newRow("at the end") << QStringLiteral("满五&");
}

void TestLiteralText::roundTrip()
{
    QFETCH(QString, text);
    const QString label = literalAmpersands(text);
    // mnemonic returns the Alt shortcut Qt would read from the text, as in "A&B" giving Alt+B.
    // Empty means the "&" is drawn as a character.
    QVERIFY(QKeySequence::mnemonic(label).isEmpty());
    QCOMPARE(shownText(label), text);
}

void TestLiteralText::everyKindShowsTheText_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"button", "check box", "action", "group box", "tab", "tab bar"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// What each kind holds after the one setter: no shortcut, and the text back.
void TestLiteralText::everyKindShowsTheText()
{
    QFETCH(QString, kind);
    // The "%1" would be lost if a setter passed the text through arg(), and the "<b>" if it were
    // taken for markup.
    const QString text = QStringLiteral("A&B <b>%1");
    QString held;
    if (kind == QLatin1String("button") || kind == QLatin1String("check box")) {
        // The two branches have different pointer types, so one is cast to the shared base to give
        // the conditional a single type.
        std::unique_ptr<QAbstractButton> button(kind == QLatin1String("button") ? static_cast<QAbstractButton *>(new QPushButton)
                                                                                : new QCheckBox);
        setLiteralText(button.get(), text);
        held = button->text();
    } else if (kind == QLatin1String("action")) {
        QAction action(nullptr);
        setLiteralText(&action, text);
        held = action.text();
        // QAction derives its icon text from its text when none is set, so the escaping must not
        // show up there either.
        QCOMPARE(action.iconText(), text);
    } else if (kind == QLatin1String("group box")) {
        QGroupBox box;
        setLiteralText(&box, text);
        held = box.title();
    } else if (kind == QLatin1String("tab")) {
        QTabWidget tabs;
        tabs.addTab(new QWidget, QString());
        setLiteralTabText(&tabs, 0, text);
        held = tabs.tabText(0);
    } else {
        QTabBar bar;
        bar.addTab(QString());
        setLiteralTabText(&bar, 0, text);
        held = bar.tabText(0);
    }
    QVERIFY(QKeySequence::mnemonic(held).isEmpty());
    QCOMPARE(shownText(held), text);
}

// A label left to guess takes "<b>" for markup; data shows as typed.
void TestLiteralText::labelShowsTheTextAsTyped()
{
    QLabel label;
    // Starting from rich text proves that the setter switches the format itself and does not rely
    // on the label's default.
    label.setTextFormat(Qt::RichText);
    setLiteralText(&label, QStringLiteral("A&B <b>%1"));
    QCOMPARE(label.textFormat(), Qt::PlainText);
    QCOMPARE(label.text(), QStringLiteral("A&B <b>%1"));
}

void TestLiteralText::multiChoiceShowsAndReturnsTheText()
{
    MultiComboBox box;
    box.setItemList({QStringLiteral("急售&<b>"), QStringLiteral("正常")});
    QSignalSpy chosen(&box, &MultiComboBox::valueChange);
    const QList<QCheckBox *> boxes = box.findChildren<QCheckBox *>();
    QCheckBox *first = nullptr;
    for (QCheckBox *candidate : boxes) {
        // The check box holds the escaped form, so it is found by its shown text. The value
        // reported further down has to be the original again.
        if (shownText(candidate->text()) == QStringLiteral("急售&<b>"))
            first = candidate;
    }
    QVERIFY(first);
    QVERIFY(QKeySequence::mnemonic(first->text()).isEmpty());
    first->setChecked(true);
    QTRY_VERIFY(!chosen.isEmpty());
    QVERIFY(chosen.last().first().toString().contains(QStringLiteral("急售&<b>")));
}

void TestLiteralText::tagChipShowsAndReturnsTheText()
{
    TagButton chip;
    chip.setText(QStringLiteral("近地铁&学区"));
    QCOMPARE(chip.text(), QStringLiteral("近地铁&学区"));
    // The chip's own text() gives the plain text back, while the inner button that draws it has to
    // hold the escaped form.
    auto *button = chip.findChild<QPushButton *>(QStringLiteral("textBtn"));
    QVERIFY(button);
    QVERIFY(QKeySequence::mnemonic(button->text()).isEmpty());
}

QTEST_MAIN(TestLiteralText)
#include "tst_literaltext.moc"
