// The row a list's keys mark is shaded whatever the row's own style says:
// a rule of its id, of its class or bare declarations, or a part that
// paints its own ground over the whole row.
#include "widgets/controls/MoreTipChooseWidget.h"
#include "widgets/keyboard/FocusMark.h"
#include "widgets/keyboard/RowKeys.h"
#include "widgets/keyboard/RowPlace.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>

class TestRowMarks : public QObject
{
    Q_OBJECT

private slots:
    void markedRowShows_data();
    void markedRowShows();
    void emptyListIsNoStop();
    void choiceListInAFormMarksOnTab();
    void menuRowKeepsItsMarkUnderThePointer();
    void markGoesOnlyToItsRecordsNewRow_data();
    void markGoesOnlyToItsRecordsNewRow();
};

namespace {

QWidget *styledRow(const QString &style, bool ownPart)
{
    auto *row = new QFrame;
    row->setObjectName(QStringLiteral("row"));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setFixedHeight(40);
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    if (ownPart) {
        auto *part = new QWidget(row);
        part->setObjectName(QStringLiteral("part"));
        part->setAttribute(Qt::WA_StyledBackground);
        part->setStyleSheet(style);
        column->addWidget(part);
    } else {
        row->setStyleSheet(style);
    }
    return row;
}

} // namespace

void TestRowMarks::markedRowShows_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("ownPart");
    QTest::addColumn<bool>("opened");   // openRowsByKeys, else chooseRowsByKeys
    for (bool opened : {false, true}) {
        const char *keys = opened ? "opened" : "chosen";
        QTest::newRow(qPrintable(QStringLiteral("id rule, %1").arg(keys)))
            << "#row{background:white;border-bottom:1px solid rgb(200,200,200);}" << false << opened;
        QTest::newRow(qPrintable(QStringLiteral("class rule, %1").arg(keys))) << "QFrame{background:white;}" << false << opened;
        QTest::newRow(qPrintable(QStringLiteral("plain rule, %1").arg(keys))) << "background:white;" << false << opened;
        QTest::newRow(qPrintable(QStringLiteral("own part, %1").arg(keys))) << "#part{background:white;}" << true << opened;
    }
}

void TestRowMarks::markedRowShows()
{
    QFETCH(QString, style);
    QFETCH(bool, ownPart);
    QFETCH(bool, opened);
    QWidget host;
    host.resize(400, 300);
    auto *column = new QVBoxLayout(&host);
    auto *field = new QLineEdit(&host);
    auto *list = new ScrollListWidget(&host);
    column->addWidget(field);
    column->addWidget(list);
    for (int i = 0; i < 3; ++i)
        list->addItem(-1, styledRow(style, ownPart));
    int taken = -1;
    if (opened)
        openRowsByKeys(list, [&taken](int row) { taken = row; });
    else
        chooseRowsByKeys(field, list, [&taken](int row) { taken = row; });
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QWidget *row = list->items().at(1);
    const QImage plain = row->grab().toImage();
    QCOMPARE(plain.pixelColor(5, row->height() / 2), QColor(Qt::white));

    QWidget *keys = field;
    if (opened) {
        keys = list->findChild<QScrollArea *>(QStringLiteral("scrollArea"));
        keys->setFocus(Qt::TabFocusReason);   // marks the first row
    } else {
        field->setFocus();
        QTest::keyClick(keys, Qt::Key_Down);
    }
    QTest::keyClick(keys, Qt::Key_Down);
    // The row Return takes is the one shown marked, shaded as under the pointer.
    const QImage marked = row->grab().toImage();
    QVERIFY(marked != plain);
    QCOMPARE(marked.pixelColor(5, row->height() / 2), QColor(221, 221, 221));
    QCOMPARE(list->items().at(0)->grab().toImage(), plain);
    QTest::keyClick(keys, Qt::Key_Return);
    QCOMPARE(taken, 1);
    // Marked elsewhere, the row looks as it did.
    QTest::keyClick(keys, Qt::Key_Down);
    QCOMPARE(row->grab().toImage(), plain);
}

// A list of opened rows with no row is passed over by Tab (there is nothing
// to mark), and is a stop again once rows come.
void TestRowMarks::emptyListIsNoStop()
{
    QWidget host;
    auto *column = new QVBoxLayout(&host);
    auto *before = new QLineEdit(&host);
    auto *list = new ScrollListWidget(&host);
    auto *after = new QLineEdit(&host);
    column->addWidget(before);
    column->addWidget(list);
    column->addWidget(after);
    openRowsByKeys(list, [](int) {});
    host.show();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(after));
    list->addItem(-1, styledRow(QStringLiteral("background:white;"), false));
    QCoreApplication::processEvents();
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(list->isAncestorOf(QApplication::focusWidget()));
    list->clearItems();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(after));
}

// A small menu's row marked by Down stays shaded when the pointer passes over
// it and leaves: Return still chooses that row, which must show.
void TestRowMarks::menuRowKeepsItsMarkUnderThePointer()
{
    MoreTipChooseWidget menu;
    menu.setItems({QStringLiteral("编辑"), QStringLiteral("删除"), QStringLiteral("查看")});
    menu.resize(120, 120);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QList<QWidget *> rows = menu.findChildren<ScrollListWidget *>().value(0)->items();
    QCOMPARE(rows.size(), 3);
    const QImage plain = rows.at(1)->grab().toImage();
    QSignalSpy chosen(&menu, &MoreTipChooseWidget::clickIndex);
    menu.setFocus();
    QTest::keyClick(&menu, Qt::Key_Down);
    QTest::keyClick(&menu, Qt::Key_Down);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(rows.at(1), &leave);
    const QImage marked = rows.at(1)->grab().toImage();
    QVERIFY(marked != plain);
    QCOMPARE(marked.pixelColor(3, marked.height() / 2), QColor(221, 221, 221));
    QTest::keyClick(&menu, Qt::Key_Return);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().toInt(), 1);
    QTest::keyClick(&menu, Qt::Key_Up);
    QCOMPARE(rows.at(1)->grab().toImage(), plain);
}

// A list of choices inside a form's frame (the templates to add from), come
// to by Tab, shows the row Return would take: the one chosen before, else
// the first. A menu that just opened marks none, so that one Return takes
// nothing unseen.
void TestRowMarks::choiceListInAFormMarksOnTab()
{
    QWidget host;
    auto *column = new QVBoxLayout(&host);
    auto *before = new QLineEdit(&host);
    auto *list = new MoreTipChooseWidget(&host);
    column->addWidget(before);
    column->addWidget(list);
    list->setAllChooseList({QStringLiteral("二手房买卖合同"), QStringLiteral("美家版买卖合同"), QStringLiteral("定金收据")},
                           QStringLiteral("美家版买卖合同"));
    host.resize(300, 300);
    host.show();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    const QList<QWidget *> rows = list->findChildren<ScrollListWidget *>().value(0)->items();
    QCOMPARE(rows.size(), 3);
    const QImage plain = rows.at(1)->grab().toImage();
    QSignalSpy chosen(list, &MoreTipChooseWidget::clickIndex);
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list));
    QVERIFY(rows.at(1)->grab().toImage() != plain);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().toInt(), 2);

    MoreTipChooseWidget menu;
    menu.setItems({QStringLiteral("删除"), QStringLiteral("编辑")});
    QSignalSpy picked(&menu, &MoreTipChooseWidget::clickIndex);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    menu.setFocus(Qt::PopupFocusReason);
    QTest::keyClick(&menu, Qt::Key_Return);
    QCOMPARE(picked.size(), 0);
}

void TestRowMarks::markGoesOnlyToItsRecordsNewRow_data()
{
    QTest::addColumn<QStringList>("before");   // the rows' records, empty: none
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("marked");   // the row Down marks on the rows made anew
    // Another page or another search: no row the user saw marked, so Down
    // starts from the first, not from the row in the old mark's place.
    QTest::newRow("next page, rows without records") << QStringList{"", "", ""} << QStringList{"", "", ""} << 0;
    QTest::newRow("next page, other records") << QStringList{"1", "2", "3"} << QStringList{"4", "5", "6"} << 0;
    QTest::newRow("shorter next page") << QStringList{"1", "2", "3"} << QStringList{"4", "5"} << 0;
    // The same records reloaded: the mark stays on its record, wherever its
    // row now stands.
    QTest::newRow("reloaded, record moved up") << QStringList{"1", "2", "3"} << QStringList{"3", "1", "2"} << 1;
}

void TestRowMarks::markGoesOnlyToItsRecordsNewRow()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(int, marked);
    QWidget host;
    host.resize(400, 300);
    auto *column = new QVBoxLayout(&host);
    auto *list = new ScrollListWidget(&host);
    column->addWidget(list);
    const auto fill = [list](const QStringList &records) {
        list->clearItems();
        for (int i = 0; i < records.size(); ++i) {
            QWidget *row = styledRow(QStringLiteral("background:white;"), false);
            if (!records.at(i).isEmpty())
                setRowRecord(row, RecordId::of(records.at(i)));
            list->addItem(i, row);
        }
    };
    fill(before);
    openRowsByKeys(list, [](int) {});
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *area = list->findChild<QScrollArea *>(QStringLiteral("scrollArea"));
    area->setFocus(Qt::TabFocusReason);   // marks the first row
    QTest::keyClick(area, Qt::Key_Down);
    QTest::keyClick(area, Qt::Key_Down);
    QVERIFY(list->items().at(2)->property("keyboardMarked").toBool());

    fill(after);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::keyClick(area, Qt::Key_Down);
    for (int i = 0; i < after.size(); ++i)
        QCOMPARE(list->items().at(i)->property("keyboardMarked").toBool(), i == marked);
}

QTEST_MAIN(TestRowMarks)
#include "tst_rowmarks.moc"
