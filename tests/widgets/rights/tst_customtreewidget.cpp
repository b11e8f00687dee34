/*
 * Checks a foldable list of role names under a clickable head: its height, its folding, the chosen
 * line, and how mouse and keyboard report a line through clickIndex. The tree builds its lines
 * when it unfolds and drops them when it folds, so line pointers are fetched anew from roleLines()
 * after each change. The chosen index is kept apart from the lines and outlasts them.
 */
#include "TestSupport.h"

#include "widgets/rights/CustomTreeWidget.h"
#include "widgets/keyboard/FocusMark.h"
#include "widgets/media/ImageShowLabel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Lines are recognised by comparing the whole style sheet, so these two strings must match the
// widget's to the character.
const QString selected = QStringLiteral("background-color: rgb(255, 255, 255);border:0px;color: rgb(80, 80, 80);");
const QString plain = QStringLiteral("border:0px;color: rgb(80, 80, 80);");
// The third name looks like markup, so that the tests can see it shown with its tags.
const QStringList roles{"店长", "经纪人", "<b>秘书</b>", "财务", "区域经理"};

QStringList lineStyles(const CustomTreeWidget &tree)
{
    QStringList styles;
    const auto lines = tree.roleLines();
    for (QWidget *line : lines)
        styles << (line->styleSheet() == selected ? "selected" : line->styleSheet() == plain ? "plain" : "?");
    return styles;
}

void clickHead(CustomTreeWidget &tree)
{
    QTest::mouseClick(tree.headLabel(), Qt::LeftButton);
    // Objects given to deleteLater() remain children until their deletion event is delivered.
    // Delivering those events here keeps dropped lines out of the later findChildren count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

class TestCustomTreeWidget : public QObject
{
    Q_OBJECT

private slots:
    void heightFollowsLines_data();
    void heightFollowsLines();
    void headFoldsAndUnfolds();
    void chosenLineSurvivesFoldingAndNewLists();
    void lineClickReportsIndex();
    void spaceOnALineReportsItsIndex_data();
    void spaceOnALineReportsItsIndex();
    void longNamesAreCutWithTheirTooltip();

private:
    TempAppRoot m_root;
};

void TestCustomTreeWidget::heightFollowsLines_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("unfolded");
    QTest::addColumn<int>("height");
    QTest::newRow("folded") << 5 << false << 40;
    QTest::newRow("five roles") << 5 << true << 240;
    QTest::newRow("no roles") << 0 << true << 40;
    QTest::newRow("one role") << 1 << true << 80;
}

void TestCustomTreeWidget::heightFollowsLines()
{
    QFETCH(int, count);
    QFETCH(bool, unfolded);
    QFETCH(int, height);
    CustomTreeWidget tree;
    QCOMPARE(tree.maximumHeight(), 40);
    tree.setSonTrees(roles.mid(0, count), unfolded);
    QCOMPARE(tree.roleLines().size(), unfolded ? count : 0);
    // Equal minimum and maximum fix the height, so a layout can neither stretch nor squeeze the
    // tree.
    QCOMPARE(tree.minimumHeight(), height);
    QCOMPARE(tree.maximumHeight(), height);
}

void TestCustomTreeWidget::headFoldsAndUnfolds()
{
    CustomTreeWidget tree;
    QCOMPARE(tree.objectName(), QStringLiteral("CustomTreeWidget"));
    QCOMPARE(tree.headLabel()->objectName(), QStringLiteral("label_title"));
    // Folded from the start, with the folded arrow as after every later fold.
    QVERIFY(tree.headLabel()->text().contains("角色设置 <img src=\":/res/icon_payUp_1.png\"/>"));
    tree.setSonTrees(roles.mid(0, 3));

    clickHead(tree);
    QVERIFY(tree.isUnfolded());
    QCOMPARE(tree.roleLines().size(), 3);
    QCOMPARE(qobject_cast<QLabel *>(tree.roleLines().at(2))->text(), QStringLiteral("<b>秘书</b>"));
    QCOMPARE(qobject_cast<QLabel *>(tree.roleLines().at(2))->textFormat(), Qt::PlainText);
    QVERIFY(tree.headLabel()->text().contains(":/res/icon_payDown_1.png"));

    clickHead(tree);
    QVERIFY(!tree.isUnfolded());
    QVERIFY(tree.roleLines().isEmpty());
    // Only one such label may remain once the tree is folded.
    QCOMPARE(tree.findChildren<ImageShowLabel *>().size(), 1);
    QVERIFY(tree.headLabel()->text().contains("角色设置 <img src=\":/res/icon_payUp_1.png\"/>"));
    // The text check would pass even if the picture did not exist, so its presence in the
    // resources is tested separately.
    QVERIFY(!QPixmap(":/res/icon_payUp_1.png").isNull());

    tree.setTitle(QStringLiteral("应用<设置>"));
    // The head's text is markup because of its arrow image, so the title has to be escaped before
    // it is put in.
    QVERIFY(tree.headLabel()->text().contains("应用&lt;设置&gt; <img"));
}

void TestCustomTreeWidget::chosenLineSurvivesFoldingAndNewLists()
{
    CustomTreeWidget tree;
    QSignalSpy clicked(&tree, &CustomTreeWidget::clickIndex);
    tree.setSonTrees(roles);
    // The tree is still folded and has no lines. The index must be remembered and applied when the
    // click builds them.
    tree.chooseIndex(2);
    clickHead(tree);
    QCOMPARE(lineStyles(tree), (QStringList{"plain", "plain", "selected", "plain", "plain"}));

    tree.setSonTrees(QStringList{"甲", "乙", "丙"}, true);
    // Index 2 carries over to the new, shorter list and marks its third and last line.
    QCOMPARE(lineStyles(tree), (QStringList{"plain", "plain", "selected"}));

    tree.chooseIndex(-1);
    QCOMPARE(lineStyles(tree), (QStringList{"plain", "plain", "plain"}));
    // Choosing from code, clearing with -1 included, reports nothing; the signal is for user
    // actions.
    QCOMPARE(clicked.size(), 0);
}

void TestCustomTreeWidget::lineClickReportsIndex()
{
    CustomTreeWidget tree;
    QSignalSpy clicked(&tree, &CustomTreeWidget::clickIndex);
    tree.setSonTrees(roles.mid(0, 3), true);
    tree.chooseIndex(0);
    QTest::mouseClick(tree.roleLines().at(1), Qt::LeftButton);
    QTest::mouseClick(tree.roleLines().at(1), Qt::LeftButton);
    // A click on the line that is already chosen is reported again.
    QCOMPARE(clicked.size(), 2);
    QCOMPARE(clicked.at(0).first().toInt(), 1);
    QCOMPARE(clicked.at(1).first().toInt(), 1);
    QCOMPARE(tree.chosenIndex(), 1);
    QCOMPARE(lineStyles(tree), (QStringList{"plain", "selected", "plain"}));
}

void TestCustomTreeWidget::spaceOnALineReportsItsIndex_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
}

// A job's rights open without the mouse: Tab reaches the head, the key
// unfolds the tree as a click does, and Tab goes on to the lines in their
// order, before what follows the tree; the key on a line reports it, once a
// press, and the line shows it has the keyboard.
void TestCustomTreeWidget::spaceOnALineReportsItsIndex()
{
    QFETCH(int, key);
    // Installed before the focus moves, so that the mark can follow the line reached by Tab.
    installFocusMark();
    QWidget column;
    auto *layout = new QVBoxLayout(&column);
    auto *before = new QLineEdit(&column);
    layout->addWidget(before);
    auto *tree = new CustomTreeWidget(&column);
    layout->addWidget(tree);
    auto *after = new QPushButton(QStringLiteral("保存设置"), &column);
    layout->addWidget(after);
    tree->setSonTrees(roles.mid(0, 3));
    QSignalSpy clicked(tree, &CustomTreeWidget::clickIndex);
    column.show();
    // QApplication::focusWidget() names a widget only while its window is active, so exposure
    // alone would not do.
    QVERIFY(QTest::qWaitForWindowActive(&column));
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), tree->headLabel());
    QTest::keyClick(tree->headLabel(), Qt::Key(key));
    QVERIFY(tree->isUnfolded());
    QCOMPARE(tree->roleLines().size(), 3);
    // The layout shows the new lines from the event loop.
    QTRY_VERIFY(tree->roleLines().at(2)->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), tree->roleLines().at(0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget *second = tree->roleLines().at(1);
    QCOMPARE(QApplication::focusWidget(), second);
    QVERIFY(focusMarkOn(second));
    QTest::keyClick(second, Qt::Key(key));
    // Built by hand because keyClick sends only fresh strokes. The fifth argument marks the press
    // as auto-repeat, and the count below must stay at 1.
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(second, &repeat);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).first().toInt(), 1);
    QCOMPARE(lineStyles(*tree), (QStringList{"plain", "selected", "plain"}));
    // The first Tab goes from the second line to the third, the next one out of the tree to the
    // button after it.
    QTest::keyClick(second, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), after);
}

// A long job name is cut at the right in its column, whole in the tooltip;
// the column keeps its width.
void TestCustomTreeWidget::longNamesAreCutWithTheirTooltip()
{
    QWidget column;
    auto *layout = new QVBoxLayout(&column);
    // Made without a parent; adding it to the layout hands it to the column, which deletes it.
    auto *tree = new CustomTreeWidget;
    layout->addWidget(tree);
    const QString longName = QStringLiteral("华东大区二手房事业部高级资深置业顾问兼区域培训讲师");
    tree->setSonTrees({QStringLiteral("店长"), longName}, true);
    column.setFixedWidth(160);
    column.show();
    QVERIFY(QTest::qWaitForWindowExposed(&column));
    auto *cut = qobject_cast<QLabel *>(tree->roleLines().at(1));
    auto *plainLine = qobject_cast<QLabel *>(tree->roleLines().at(0));
    // The name can be cut only once the layout has given the line its width, hence the wait. The
    // character is the ellipsis.
    QTRY_VERIFY(cut->text().endsWith(QChar(0x2026)));
    QCOMPARE(shownAs(cut->toolTip()), longName);
    QVERIFY(cut->fontMetrics().horizontalAdvance(cut->text()) <= cut->width());
    QCOMPARE(plainLine->text(), QStringLiteral("店长"));
    // A name that fits gets no tooltip, so a tooltip tells that something was cut.
    QVERIFY(plainLine->toolTip().isEmpty());
    QCOMPARE(column.width(), 160);
    QVERIFY(tree->width() <= 160);
}

QTEST_MAIN(TestCustomTreeWidget)
#include "tst_customtreewidget.moc"
