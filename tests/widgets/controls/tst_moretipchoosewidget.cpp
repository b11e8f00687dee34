/*
 * Builds a menu column from a list of texts and checks its rows, the signals a click sends, and
 * how mouse and keys mark a row. The menu makes one of two row kinds: setItems gives plain rows
 * with a titleLabel, setAllChooseList gives status rows with a nameLabel and a mark on the chosen
 * text. Both calls fill the same inner list, and each replaces what the other left there. The
 * tests reach the rows through that list by object name, so renaming those children breaks the
 * tests as well.
 */
#include "widgets/controls/MoreTipChooseWidget.h"
#include "widgets/controls/MoreTipItemView.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/controls/StatusChooseWidget.h"

#include <QLabel>
#include <QStackedWidget>
#include <QImage>
#include <QtTest>

namespace {

ScrollListWidget *listOf(MoreTipChooseWidget &menu)
{
    return menu.findChild<ScrollListWidget *>("contentWidget");
}

// label is the object name of the text label, which differs between the two row kinds. Each row
// must have a child of that name, since the result is used without a null check.
QStringList rowTexts(MoreTipChooseWidget &menu, const char *label)
{
    QStringList texts;
    const QList<QWidget *> rows = listOf(menu)->items();
    for (QWidget *row : rows)
        texts << row->findChild<QLabel *>(QLatin1String(label))->text();
    return texts;
}

// Records the three click signals in emission order.
QStringList *recordClicks(MoreTipChooseWidget &menu)
{
    // The log belongs to the menu: it is deleted when the menu is destroyed, so the returned
    // pointer must not be used after that.
    auto *log = new QStringList;
    QObject::connect(&menu, &QObject::destroyed, [log] { delete log; });
    QObject::connect(&menu, &MoreTipChooseWidget::clickItem,
                     [log](int i, const QString &t) { *log << QStringLiteral("item %1 %2").arg(i).arg(t); });
    QObject::connect(&menu, &MoreTipChooseWidget::clickItemText,
                     [log](const QString &t) { *log << QStringLiteral("text %1").arg(t); });
    QObject::connect(&menu, &MoreTipChooseWidget::clickIndex,
                     [log](int i) { *log << QStringLiteral("index %1").arg(i); });
    return log;
}

// The event is handled before this returns, so a row's style can be read on the next line.
void hover(QWidget *row, bool in)
{
    QEvent event(in ? QEvent::Enter : QEvent::Leave);
    QApplication::sendEvent(row, &event);
}

} // namespace

class TestMoreTipChooseWidget : public QObject
{
    Q_OBJECT

private slots:
    void formAtConstruction();
    void plainRows();
    void clickEmitsThreeSignalsInOrder_data();
    void clickEmitsThreeSignalsInOrder();
    void secondCallReplacesRows();
    void statusRowsMarkTheChoice_data();
    void statusRowsMarkTheChoice();
    void emptyListShowsTheEmptyPage();
    void hoverColours();
    void keyboardChoosesARow_data();
    void keyboardChoosesARow();
};

void TestMoreTipChooseWidget::formAtConstruction()
{
    MoreTipChooseWidget menu;
    QCOMPARE(menu.objectName(), QStringLiteral("MoreTipChooseWidget"));
    QCOMPARE(menu.size(), QSize(317, 346));
    QCOMPARE(menu.styleSheet(), QStringLiteral("background-color: rgb(255, 255, 255);"));
    QVERIFY(listOf(menu));

    MoreTipItemView plain;
    QCOMPARE(plain.objectName(), QStringLiteral("MoreTipItemView"));
    QCOMPARE(plain.size(), QSize(233, 35));
    QCOMPARE(plain.minimumHeight(), 35);
    QCOMPARE(plain.maximumHeight(), 35);
    QCOMPARE(plain.findChild<QWidget *>("widget")->layout()->contentsMargins(), QMargins(20, 0, 0, 0));

    StatusChooseWidget status;
    QCOMPARE(status.objectName(), QStringLiteral("StatusChooseWidget"));
    QCOMPARE(status.size(), QSize(295, 35));
    // isHidden tells whether the mark itself was hidden. isVisible would be false here in any
    // case, since the widget is never shown.
    QVERIFY(status.findChild<QLabel *>("hasChooseLabel")->isHidden());
}

void TestMoreTipChooseWidget::plainRows()
{
    MoreTipChooseWidget menu;
    menu.setItems({QStringLiteral("个人信息"), QStringLiteral("<b>关于</b>")});
    const QList<QWidget *> rows = listOf(menu)->items();
    QCOMPARE(rows.size(), 2);
    QVERIFY(qobject_cast<MoreTipItemView *>(rows.at(0)));
    QCOMPARE(rowTexts(menu, "titleLabel"), (QStringList{"个人信息", "<b>关于</b>"}));
    // Plain format keeps the tags of the second entry on screen as typed, where a label left to
    // guess would read them as bold.
    QCOMPARE(rows.at(1)->findChild<QLabel *>("titleLabel")->textFormat(), Qt::PlainText);
}

void TestMoreTipChooseWidget::clickEmitsThreeSignalsInOrder_data()
{
    QTest::addColumn<bool>("status");
    QTest::newRow("plain rows") << false;
    QTest::newRow("status rows") << true;
}

void TestMoreTipChooseWidget::clickEmitsThreeSignalsInOrder()
{
    QFETCH(bool, status);
    MoreTipChooseWidget menu;
    // Two entries share a text, so only the index tells them apart. The third is clicked before
    // the second to show that the row clicked is reported, not the first one with that text.
    const QStringList items{"置顶", "删除", "删除"};
    if (status)
        menu.setAllChooseList(items, QStringLiteral("置顶"));
    else
        menu.setItems(items);
    QStringList *log = recordClicks(menu);
    const QList<QWidget *> rows = listOf(menu)->items();
    QTest::mouseClick(rows.at(2), Qt::LeftButton);
    QTest::mouseClick(rows.at(1), Qt::LeftButton);
    QCOMPARE(*log, (QStringList{"item 2 删除", "text 删除", "index 2",
                                "item 1 删除", "text 删除", "index 1"}));
}

void TestMoreTipChooseWidget::secondCallReplacesRows()
{
    MoreTipChooseWidget menu;
    menu.setItems({"a", "b", "c"});
    QList<QPointer<QWidget>> old;
    // The guarded pointers turn null once the rows are gone, which is how their deletion is seen
    // below.
    const QList<QWidget *> oldRows = listOf(menu)->items();
    for (QWidget *row : oldRows)
        old << row;
    QStringList *log = recordClicks(menu);

    menu.setAllChooseList({"x", "y"}, "y");
    QCOMPARE(rowTexts(menu, "nameLabel"), (QStringList{"x", "y"}));
    // A press on an old row before it is deleted reports nothing.
    QTest::mouseClick(old.at(0), Qt::LeftButton);
    QVERIFY(log->isEmpty());
    // Rows released with deleteLater wait for the event loop, which is not running here. Sending
    // the pending delete events by hand carries the deletion out now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QWidget> &row : qAsConst(old))
        QVERIFY(!row);
    QTest::mouseClick(listOf(menu)->items().at(1), Qt::LeftButton);
    // One set of three lines shows that the second call left the menu's signals connected once,
    // and that numbering starts from 0 again.
    QCOMPARE(*log, (QStringList{"item 1 y", "text y", "index 1"}));
}

void TestMoreTipChooseWidget::statusRowsMarkTheChoice_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("choose");
    QTest::addColumn<QList<bool>>("marked");
    // marked gives the expected state row by row. Equal entries are all marked, a choice that is
    // not in the list marks none, and a trailing space is enough to make a text different.
    QTest::newRow("one match") << QStringList{"有效", "无效", "暂缓"} << "无效"
                               << QList<bool>{false, true, false};
    QTest::newRow("no match") << QStringList{"有效", "无效"} << "成交" << QList<bool>{false, false};
    QTest::newRow("two equal entries") << QStringList{"有效", "无效", "有效"} << "有效"
                                       << QList<bool>{true, false, true};
    QTest::newRow("exact text only") << QStringList{"有效 ", "有效"} << "有效"
                                     << QList<bool>{false, true};
}

void TestMoreTipChooseWidget::statusRowsMarkTheChoice()
{
    QFETCH(QStringList, items);
    QFETCH(QString, choose);
    QFETCH(QList<bool>, marked);
    MoreTipChooseWidget menu;
    menu.setAllChooseList(items, choose);
    const QList<QWidget *> rows = listOf(menu)->items();
    QCOMPARE(rows.size(), items.size());
    QList<bool> shown;
    for (QWidget *row : rows) {
        QVERIFY(qobject_cast<StatusChooseWidget *>(row));
        // The row sits inside the menu's window. A row without a parent would be a window of its
        // own.
        QCOMPARE(row->parentWidget()->window(), &menu);
        shown << !row->findChild<QLabel *>("hasChooseLabel")->isHidden();
    }
    QCOMPARE(shown, marked);
    QCOMPARE(rowTexts(menu, "nameLabel"), items);
}

void TestMoreTipChooseWidget::emptyListShowsTheEmptyPage()
{
    MoreTipChooseWidget menu;
    // A filled list comes first, so the change to page 1, the empty page, has to be made by the
    // empty call and is not just the starting state.
    menu.setItems({"a"});
    menu.setItems({});
    QVERIFY(listOf(menu)->items().isEmpty());
    QCOMPARE(listOf(menu)->findChild<QStackedWidget *>("stackedWidget")->currentIndex(), 1);
    menu.setAllChooseList({}, QString());
    QCOMPARE(listOf(menu)->findChild<QStackedWidget *>("stackedWidget")->currentIndex(), 1);
}

void TestMoreTipChooseWidget::hoverColours()
{
    MoreTipItemView plain;
    hover(&plain, true);
    QCOMPARE(plain.styleSheet(), QStringLiteral("background-color: rgb(221, 221, 221);font: 14px \"微软雅黑\";"));
    hover(&plain, false);
    QCOMPARE(plain.styleSheet(), QStringLiteral("background-color: rgb(255, 255, 255);font: 14px \"微软雅黑\";"));

    StatusChooseWidget status;
    hover(&status, true);
    QCOMPARE(status.styleSheet(), QStringLiteral("background-color:rgb(221,221,221);"));
    hover(&status, false);
    QCOMPARE(status.styleSheet(), QString());
    // Marked before another enter and leave: the hover shade comes and goes, and the mark has to
    // stay.
    status.hasChoose();
    hover(&status, true);
    hover(&status, false);
    QVERIFY(!status.findChild<QLabel *>("hasChooseLabel")->isHidden());
}


void TestMoreTipChooseWidget::keyboardChoosesARow_data()
{
    QTest::addColumn<bool>("status");
    QTest::newRow("menu rows") << false;
    QTest::newRow("status rows") << true;
}

// Opened in a window of its own (as the pop-ups hold it), the column has the
// keys: Down and Up mark a row as the mouse does, wrapping at either end, and
// Return or Space chooses the marked row once.
void TestMoreTipChooseWidget::keyboardChoosesARow()
{
    QFETCH(bool, status);
    MoreTipChooseWidget menu;
    const QStringList items{"正常", "作废", "无效", "完成"};
    if (status)
        menu.setAllChooseList(items, QStringLiteral("正常"));
    else
        menu.setItems(items);
    QStringList *log = recordClicks(menu);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    menu.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&menu));
    // Nothing here gives the menu focus. It has to take it by itself when its window becomes
    // active, or keys would not reach it in a pop-up.
    QTRY_VERIFY(menu.hasFocus());
    const QList<QWidget *> rows = listOf(menu)->items();
    // The mark is the shade drawn over the row: its picture differs.
    const QImage plain = rows.at(1)->grab().toImage();
    const QImage plainFirst = rows.at(0)->grab().toImage();
    const QImage plainLast = rows.at(3)->grab().toImage();

    // No row is marked yet, so Return must choose nothing.
    QTest::keyClick(&menu, Qt::Key_Return);
    QVERIFY(log->isEmpty());
    // The first Down marks row 0 and the second moves on to row 1. Row 0 must then look as it did
    // before, since one row at a time carries the mark.
    QTest::keyClick(&menu, Qt::Key_Down);
    QTest::keyClick(&menu, Qt::Key_Down);
    const QImage marked = rows.at(1)->grab().toImage();
    QVERIFY(marked != plain);
    QCOMPARE(rows.at(0)->grab().toImage(), plainFirst);
    QTest::keyClick(&menu, Qt::Key_Return);
    QCOMPARE(*log, (QStringList{"item 1 作废", "text 作废", "index 1"}));
    log->clear();
    // From row 1 the first Up goes to row 0 and the second wraps round to row 3, the last of four.
    QTest::keyClick(&menu, Qt::Key_Up);
    QTest::keyClick(&menu, Qt::Key_Up);
    QCOMPARE(rows.at(1)->grab().toImage(), plain);
    QVERIFY(rows.at(3)->grab().toImage() != plainLast);
    QTest::keyClick(&menu, Qt::Key_Space);
    QCOMPARE(*log, (QStringList{"item 3 完成", "text 完成", "index 3"}));
}

QTEST_MAIN(TestMoreTipChooseWidget)
#include "tst_moretipchoosewidget.moc"
