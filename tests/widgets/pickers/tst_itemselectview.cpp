#include "widgets/pickers/ItemSelectSonView.h"
#include "widgets/pickers/ItemSelectView.h"
#include "widgets/keyboard/FocusMark.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QtTest>

namespace {

QLabel *arrowOf(ItemSelectSonView *row)
{
    return row->findChild<QLabel *>("label");
}

QLabel *titleOf(ItemSelectSonView *row)
{
    return row->findChild<QLabel *>("titleLabel");
}

} // namespace

class TestItemSelectView : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void firstRowCurrentWithoutSignal();
    void indents_data();
    void indents();
    void clickMovesCurrentRow();
    void keyboardMovesTheCurrentRow();
    void refillDropsOldRows();
    void emptyList();
};

void TestItemSelectView::form()
{
    ItemSelectView view;
    QCOMPARE(view.objectName(), QStringLiteral("ItemSelectView"));
    QCOMPARE(view.size(), QSize(221, 242));
    QCOMPARE(view.layout()->spacing(), 0);
    QCOMPARE(view.layout()->contentsMargins(), QMargins());

    ItemSelectSonView row;
    QCOMPARE(row.objectName(), QStringLiteral("ItemSelectSonView"));
    QCOMPARE(row.size(), QSize(234, 42));
    QCOMPARE(row.styleSheet(), QStringLiteral("border:0px;\nfont: 14px \"微软雅黑\";"));
    QCOMPARE(arrowOf(&row)->minimumWidth(), 20);
    QCOMPARE(arrowOf(&row)->maximumWidth(), 20);
    QCOMPARE(arrowOf(&row)->styleSheet(), QStringLiteral("image: url(:/res/icon_tag_arrow_right.png);"));
    QVERIFY(arrowOf(&row)->text().isEmpty());
    QCOMPARE(QImage(":/res/icon_tag_arrow_right.png").size(), QSize(20, 20));
    QCOMPARE(titleOf(&row)->text(), QStringLiteral("TextLabel"));
    QVERIFY(!row.isSelected());
}

void TestItemSelectView::firstRowCurrentWithoutSignal()
{
    ItemSelectView view;
    QSignalSpy chosen(&view, QOverload<int>::of(&ItemSelectView::select));
    view.setItems({"增值服务", "软件服务"}, {});
    const auto rows = view.rowViews();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(view.currentIndex(), 0);
    QVERIFY(rows.at(0)->isSelected());
    QCOMPARE(arrowOf(rows.at(0))->styleSheet(), QStringLiteral("image: url(:/res/icon_tag_arrow_right.png);"));
    QCOMPARE(titleOf(rows.at(0))->styleSheet(), QStringLiteral("color: rgb(12, 147, 240);"));
    QVERIFY(arrowOf(rows.at(1))->styleSheet().isEmpty());
    QVERIFY(titleOf(rows.at(1))->styleSheet().isEmpty());
    QCOMPARE(rows.at(1)->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(chosen.size(), 0);
}

void TestItemSelectView::indents_data()
{
    QTest::addColumn<QList<int>>("indents");
    QTest::addColumn<QList<int>>("margins");
    QTest::newRow("as given") << QList<int>{0, 15, 15, 15} << QList<int>{0, 15, 15, 15};
    QTest::newRow("short list") << QList<int>{0, 15} << QList<int>{0, 15, 0, 0};
    QTest::newRow("extra entries") << QList<int>{5, 6, 7, 8, 9, 10} << QList<int>{5, 6, 7, 8};
}

void TestItemSelectView::indents()
{
    QFETCH(QList<int>, indents);
    QFETCH(QList<int>, margins);
    ItemSelectView view;
    view.setItems({"全部记录", "购买记录", "续费更配", "充值记录"}, indents);
    const auto rows = view.rowViews();
    QCOMPARE(rows.size(), 4);
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(rows.at(i)->layout()->contentsMargins(), QMargins(margins.at(i), 0, 0, 0));
}

void TestItemSelectView::clickMovesCurrentRow()
{
    ItemSelectView view;
    view.setItems({"全部记录", "购买记录", "充值记录"}, {0, 15, 15});
    view.show();
    QStringList events;
    connect(&view, QOverload<int>::of(&ItemSelectView::select), this,
            [&](int i) { events << QString::number(i); });
    connect(&view, QOverload<int, QString>::of(&ItemSelectView::select), this,
            [&](int i, const QString &text) { events << QStringLiteral("%1 %2").arg(i).arg(text); });
    const auto rows = view.rowViews();

    // A press on the title reaches its row.
    QTest::mouseClick(titleOf(rows.at(2)), Qt::LeftButton);
    QCOMPARE(events, QStringList({"2", "2 充值记录"}));
    QCOMPARE(view.currentIndex(), 2);
    QVERIFY(!rows.at(0)->isSelected());
    QVERIFY(arrowOf(rows.at(0))->styleSheet().isEmpty());
    QCOMPARE(titleOf(rows.at(2))->styleSheet(), QStringLiteral("color: rgb(12, 147, 240);"));

    events.clear();
    QTest::mouseClick(rows.at(2), Qt::LeftButton);
    QTest::mouseClick(rows.at(2), Qt::LeftButton);
    QCOMPARE(events, QStringList());

    QTest::mouseClick(rows.at(0), Qt::LeftButton);
    QCOMPARE(events, QStringList({"0", "0 全部记录"}));
    QVERIFY(!rows.at(2)->isSelected());
}

// The list is one stop of Tab, on its current row: Down and Up take the
// keyboard to a neighbouring row, framed, and Return or Space chooses it as a
// click does.
void TestItemSelectView::keyboardMovesTheCurrentRow()
{
    installFocusMark();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QPushButton(QStringLiteral("前"), &window);
    auto *view = new ItemSelectView(&window);
    auto *after = new QPushButton(QStringLiteral("后"), &window);
    layout->addWidget(before);
    layout->addWidget(view);
    layout->addWidget(after);
    view->setItems({"全部记录", "购买记录", "续费更配", "充值记录"}, {0, 15, 15, 15});
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QStringList events;
    connect(view, QOverload<int, QString>::of(&ItemSelectView::select), this,
            [&](int i, const QString &text) { events << QStringLiteral("%1 %2").arg(i).arg(text); });
    const auto rows = view->rowViews();
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
    };

    before->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), rows.at(0));
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), after);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), rows.at(0));

    for (int i = 0; i < 5; ++i)
        key(Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), rows.at(3));
    key(Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), rows.at(2));
    QVERIFY(focusMarkOn(rows.at(2)));
    QCOMPARE(view->currentIndex(), 0);
    QVERIFY(events.isEmpty());

    key(Qt::Key_Return);
    QTRY_COMPARE(events, QStringList{"2 续费更配"});
    QCOMPARE(view->currentIndex(), 2);
    QVERIFY(rows.at(2)->isSelected());
    QVERIFY(!rows.at(0)->isSelected());

    // Tab leaves the list and comes back to its new current row.
    key(Qt::Key_Down);
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), after);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), rows.at(2));

    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), rows.at(0));
    key(Qt::Key_Space);
    QTRY_COMPARE(events, QStringList({"2 续费更配", "0 全部记录"}));
    QCOMPARE(view->currentIndex(), 0);
}

void TestItemSelectView::refillDropsOldRows()
{
    ItemSelectView view;
    view.setItems({"a", "b"});
    view.show();
    const auto oldRows = view.rowViews();
    QTest::mouseClick(oldRows.at(1), Qt::LeftButton);

    view.setItems({"x", "y", "z"});
    QSignalSpy chosen(&view, QOverload<int>::of(&ItemSelectView::select));
    QTest::mouseClick(oldRows.at(0), Qt::LeftButton);
    QCOMPARE(chosen.size(), 0);
    QCOMPARE(view.currentIndex(), 0);
    QVERIFY(view.rowViews().at(0)->isSelected());
    QCOMPARE(view.rowViews().at(0)->text(), QStringLiteral("x"));

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(view.findChildren<ItemSelectSonView *>().size(), 3);
}

void TestItemSelectView::emptyList()
{
    ItemSelectView view;
    view.setItems({"a"});
    QSignalSpy chosen(&view, QOverload<int>::of(&ItemSelectView::select));
    view.setItems({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(view.rowViews().isEmpty());
    QCOMPARE(view.currentIndex(), -1);
    QVERIFY(view.findChildren<ItemSelectSonView *>().isEmpty());
    QCOMPARE(chosen.size(), 0);
}

QTEST_MAIN(TestItemSelectView)
#include "tst_itemselectview.moc"
