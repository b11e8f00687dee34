/*
 * Checks a row widget that holds a strip of buttons and reports clicks with its row number. Each
 * test builds its own view from a row number and a list of titles, then reads the buttons back or
 * drives them with clicks and events. Buttons are found by their index in buttons(), which is also
 * the index the click signal carries. The only state shared between tests is the temporary
 * application root, made once before the first of them.
 */
#include "support/TestSupport.h"

#include "widgets/lists/TableButtonItemView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Style sheets are compared as plain strings, so this must match the widget's default character
// for character, blanks and semicolons included.
const QString blueStyle = QStringLiteral("font: 13px \"微软雅黑\";padding:0px 7px 0px 7px;border-radius:4px;"
                                         "color: rgb(12,145,235);border:1px solid rgb(12,145,235);");
const QString redStyle = QStringLiteral("color: rgb(255,0,0);border:1px solid rgb(255,0,0);");

} // namespace

class TestTableButtonItemView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { root = std::make_unique<TempAppRoot>(); }

    void buttonsSitLeftInOrder();
    void buttonWidth_data();
    void buttonWidth();
    void clickReportsIndexThenText();
    void appendButtonStyle_data();
    void appendButtonStyle();
    void rowSignals_data();
    void rowSignals();

private:
    std::unique_ptr<TempAppRoot> root;
};

void TestTableButtonItemView::buttonsSitLeftInOrder()
{
    TableButtonItemView view(3, {"编辑", "删除"});
    QCOMPARE(view.objectName(), QStringLiteral("TableButtonItemView"));
    QCOMPARE(view.size(), QSize(158, 46));
    QCOMPARE(view.row(), 3);
    // A later createBtns adds to the buttons from the constructor instead of replacing them, and
    // the new one must land before the trailing spacer.
    view.createBtns({"打印"});
    auto *layout = view.findChild<QHBoxLayout *>(QStringLiteral("horizontalLayout_content"));
    QCOMPARE(layout->spacing(), 5);
    QCOMPARE(layout->contentsMargins(), QMargins(5, 0, 0, 0));
    // Three buttons plus the spacer that pushes them to the left.
    QCOMPARE(layout->count(), 4);
    QStringList texts;
    for (int i = 0; i < 3; ++i)
        texts << qobject_cast<QPushButton *>(layout->itemAt(i)->widget())->text();
    QCOMPARE(texts, (QStringList{"编辑", "删除", "打印"}));
    QVERIFY(layout->itemAt(3)->spacerItem());
    QCOMPARE(view.buttons().size(), 3);
    for (QPushButton *button : view.buttons()) {
        QCOMPARE(button->styleSheet(), blueStyle);
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(button->maximumHeight(), 25);
    }
}

void TestTableButtonItemView::buttonWidth_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("maximum");
    // The maximum width follows the number of characters in steps: two give 50, four give 70 and
    // six give 100. One character or none gets the same 50 as two.
    QTest::newRow("two characters") << "删除" << 50;
    QTest::newRow("four characters") << "编辑合同" << 70;
    QTest::newRow("six characters") << "发起电子签约" << 100;
    QTest::newRow("one character") << "看" << 50;
    QTest::newRow("empty") << "" << 50;
}

void TestTableButtonItemView::buttonWidth()
{
    QFETCH(QString, title);
    QFETCH(int, maximum);
    TableButtonItemView view(0, {title});
    QCOMPARE(view.buttons().first()->maximumWidth(), maximum);
}

void TestTableButtonItemView::clickReportsIndexThenText()
{
    TableButtonItemView view(7, {"编辑", "删除", "打印"});
    QStringList seen;
    // btnClick is overloaded, so each connection has to name the signature it wants.
    connect(&view, QOverload<int, int>::of(&TableButtonItemView::btnClick), this,
            [&seen](int row, int index) { seen << QStringLiteral("%1:%2").arg(row).arg(index); });
    connect(&view, QOverload<int, QString>::of(&TableButtonItemView::btnClick), this,
            [&seen](int row, const QString &text) { seen << QStringLiteral("%1:%2").arg(row).arg(text); });
    QTest::mouseClick(view.buttons().at(1), Qt::LeftButton);
    // One click sends both signals, the index first and the text second; the shared list records
    // that order.
    QCOMPARE(seen, (QStringList{"7:1", "7:删除"}));

    // The text at the time of the click.
    seen.clear();
    view.buttons().at(2)->setText(QStringLiteral("已下架"));
    view.buttons().at(2)->click();
    QCOMPARE(seen, (QStringList{"7:2", "7:已下架"}));
}

void TestTableButtonItemView::appendButtonStyle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("styled");
    // With a text given, the index column is not used; -1 only fills it.
    QTest::newRow("by text") << "删除" << -1 << 1;
    QTest::newRow("first of equal texts") << "打印" << -1 << 2;
    // A styled value of -1 equals no loop index, so the check then demands that all four buttons
    // keep the plain blue sheet.
    QTest::newRow("unknown text") << "下架" << -1 << -1;
    // The null QString is what selects the overload taking an index.
    QTest::newRow("by index") << QString() << 0 << 0;
    QTest::newRow("index past the end") << QString() << 4 << -1;
    QTest::newRow("negative index") << QString() << -1 << -1;
}

void TestTableButtonItemView::appendButtonStyle()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(int, styled);
    TableButtonItemView view(0, {"编辑", "删除", "打印", "打印"});
    if (text.isNull())
        view.appendButtonStyle(index, redStyle);
    else
        view.appendButtonStyle(text, redStyle);
    // The extra style is added after the existing sheet, not put in its place. For "打印" only
    // button 2 may change, although button 3 has the same text.
    for (int i = 0; i < view.buttons().size(); ++i)
        QCOMPARE(view.buttons().at(i)->styleSheet(), i == styled ? blueStyle + redStyle : blueStyle);
}

void TestTableButtonItemView::rowSignals_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("clicks");
    QTest::newRow("left") << int(Qt::LeftButton) << int(Qt::LeftButton) << 1;
    QTest::newRow("right") << int(Qt::RightButton) << int(Qt::RightButton) << 0;
    QTest::newRow("middle") << int(Qt::MiddleButton) << int(Qt::MiddleButton) << 0;
    // The pressed button is the left one, but the held state also contains the right one, and that
    // alone must stop the row click.
    QTest::newRow("left with right held") << int(Qt::LeftButton) << int(Qt::LeftButton | Qt::RightButton) << 0;
}

void TestTableButtonItemView::rowSignals()
{
    QFETCH(int, button);
    QFETCH(int, held);
    QFETCH(int, clicks);
    TableButtonItemView view(4, {"编辑"});
    QSignalSpy clicked(&view, &TableButtonItemView::clickRow);
    QSignalSpy entered(&view, &TableButtonItemView::enterRow);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(150, 20), QPointF(150, 20), Qt::MouseButton(button),
                      Qt::MouseButtons(held), Qt::NoModifier);
    // The event is handed straight to the view, so no child button can take it first.
    QApplication::sendEvent(&view, &press);
    QCOMPARE(clicked.count(), clicks);
    // Without this guard, at(0) would read from an empty list in the rows that expect no click.
    if (clicks)
        QCOMPARE(clicked.at(0).at(0).toInt(), 4);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&view, &enter);
    // A count of one after both events also shows that the press did not send enterRow.
    QCOMPARE(entered.count(), 1);
    QCOMPARE(entered.at(0).at(0).toInt(), 4);
}

QTEST_MAIN(TestTableButtonItemView)
#include "tst_tablebuttonitemview.moc"
