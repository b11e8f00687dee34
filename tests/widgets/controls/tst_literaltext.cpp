#include "widgets/controls/LiteralText.h"
#include "widgets/controls/MultiComboBox.h"
#include "widgets/tags/TagButton.h"

#include <QCheckBox>
#include <QKeySequence>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Server and user texts with "&" in buttons, check boxes and chips show the
// "&" itself (no underlined shortcut letter) and read back unchanged.
class TestLiteralText : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void multiChoiceShowsAndReturnsTheText();
    void tagChipShowsAndReturnsTheText();
};

void TestLiteralText::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringLiteral("急售");
    QTest::newRow("ampersand and markup") << QStringLiteral("急售&<b>");
    QTest::newRow("doubled already") << QStringLiteral("A&&B");
    QTest::newRow("at the end") << QStringLiteral("满五&");
}

void TestLiteralText::roundTrip()
{
    QFETCH(QString, text);
    const QString label = literalAmpersands(text);
    QVERIFY(QKeySequence::mnemonic(label).isEmpty());
    QCOMPARE(shownText(label), text);
}

void TestLiteralText::multiChoiceShowsAndReturnsTheText()
{
    MultiComboBox box;
    box.setItemList({QStringLiteral("急售&<b>"), QStringLiteral("正常")});
    QSignalSpy chosen(&box, &MultiComboBox::valueChange);
    const QList<QCheckBox *> boxes = box.findChildren<QCheckBox *>();
    QCheckBox *first = nullptr;
    for (QCheckBox *candidate : boxes) {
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
    auto *button = chip.findChild<QPushButton *>(QStringLiteral("textBtn"));
    QVERIFY(button);
    QVERIFY(QKeySequence::mnemonic(button->text()).isEmpty());
}

QTEST_MAIN(TestLiteralText)
#include "tst_literaltext.moc"
