/*
 * Drives a combo box whose list rows are check boxes and checks the comma-joined summary in its
 * field, the valueChange reports and the opening and closing of its list. Ticking a box rewrites
 * the summary in row order and reports it, and this is the only way the field changes: text typed
 * or a row picked is overruled. init builds a fresh box for each test row, with a model tester
 * watching its list, and cleanup takes both down in the opposite order. The field exists only once
 * setItemList has been called, so tests that read it call that first.
 */
#include "TestSupport.h"
#include "support/TestSupport.h"

#include "widgets/controls/CustomComboBoxLineEdit.h"
#include "widgets/controls/MultiComboBox.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// The check box is the widget laid over the list item, whose own text is empty. The result is null
// if the row has no check box.
QCheckBox *option(MultiComboBox *box, int row)
{
    QListWidget *list = box->listWidget();
    return qobject_cast<QCheckBox *>(list->itemWidget(list->item(row)));
}

// Walks the rows from the top, so the result is in option order however the boxes were ticked.
QStringList checkedTexts(MultiComboBox *box)
{
    QStringList texts;
    for (int row = 0; row < box->listWidget()->count(); ++row) {
        if (option(box, row)->isChecked())
            texts << option(box, row)->text();
    }
    return texts;
}

// Takes the first argument of each emission in the order they came, so a whole run of reports can
// be compared in one go.
QStringList values(const QSignalSpy &spy)
{
    QStringList texts;
    for (const QList<QVariant> &signal : spy)
        texts << signal.at(0).toString();
    return texts;
}

} // namespace

class TestMultiComboBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { root = std::make_unique<TempAppRoot>(); }
    void init();
    void cleanup();

    void joinedBySetItemList();
    void silentBeforeOptions();
    void checking_data();
    void checking();
    void onlyTheCheckBoxesWriteTheField();
    void defaultChoice_data();
    void defaultChoice();
    void clearChoose();
    void longSummaryShowsItsStart();
    void moreOptionsAppend();
    void fieldClicksOpenAndClose();
    void clickBesideTheListReachesItsButton();
    void goesWithItsPanelAfterItsListWasOpened();

private:
    std::unique_ptr<TempAppRoot> root;
    std::unique_ptr<MultiComboBox> box;
    // Declared after box so that it is also destroyed before it: the tester watches a model that
    // belongs to the box's list.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

void TestMultiComboBox::init()
{
    box = std::make_unique<MultiComboBox>();
    // Attached before any option is added, so every insertion is checked as well. A broken model
    // rule is reported as a failure of the running test.
    tester = std::make_unique<QAbstractItemModelTester>(box->listWidget()->model(),
                                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
    box->resize(200, 30);
    box->show();
}

void TestMultiComboBox::cleanup()
{
    // The tester goes first, while the model it watches still exists.
    tester.reset();
    box.reset();
}

void TestMultiComboBox::joinedBySetItemList()
{
    box->setItemList({"A", "B", "C"});
    QCOMPARE(box->count(), 3);
    // The combo box and its list share one model, so a row added to the list is at once a row of
    // the combo box, and the two counts cannot differ.
    QCOMPARE(box->model(), box->listWidget()->model());
    QCOMPARE(box->view(), box->listWidget());
    auto *field = qobject_cast<CustomComboBoxLineEdit *>(box->lineEdit());
    QVERIFY(field);
    QVERIFY(field->isReadOnly());
    QVERIFY(field->isVisible());
    QCOMPARE(box->maxVisibleItems(), 25);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(box->listWidget()->item(row)->data(Qt::UserRole).toInt(), row);
        QCheckBox *check = option(box.get(), row);
        QVERIFY(check);
        QCOMPARE(check->text(), QString(QChar('A' + row)));
        QCOMPARE(check->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(check->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    }
    box->setTitleTxt(QStringLiteral("户型"));
    QCOMPARE(field->placeholderText(), QStringLiteral("户型"));
}

void TestMultiComboBox::silentBeforeOptions()
{
    QSignalSpy changes(box.get(), &MultiComboBox::valueChange);
    // There is no field yet, so the two calls below have to cope with its absence and report
    // nothing.
    QVERIFY(!box->lineEdit());
    box->setDefaultChooseText(QStringLiteral("A"));
    box->clearChoose();
    QCOMPARE(changes.count(), 0);
    QCOMPARE(box->count(), 0);
}

void TestMultiComboBox::checking_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QStringList>("reported");
    QTest::newRow("A then C") << QList<int>{0, 2} << "A,C" << "A,C" << QStringList{"A", "A,C"};
    QTest::newRow("option order, not click order") << QList<int>{2, 0} << "A,C" << "A,C" << QStringList{"C", "A,C"};
    // Clicks 0, 2, 0, 2 tick A, tick C, untick A and untick C, which reports "A", "A,C", "C" and
    // "". The tooltip stays at "C", the last summary that was not empty.
    QTest::newRow("both unchecked again") << QList<int>{0, 2, 0, 2} << "" << "C"
                                          << QStringList{"A", "A,C", "C", ""};
}

void TestMultiComboBox::checking()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QString, field);
    QFETCH(QString, tooltip);
    QFETCH(QStringList, reported);
    box->setItemList({"A", "B", "C"});
    // Watching starts after the options are in, so the list holds the reports of the clicks alone.
    QSignalSpy changes(box.get(), &MultiComboBox::valueChange);
    for (int row : clicks)
        option(box.get(), row)->click();
    QCOMPARE(box->lineEdit()->text(), field);
    QCOMPARE(shownAs(box->lineEdit()->toolTip()), tooltip);
    QCOMPARE(box->summaryText(), field);
    QCOMPARE(values(changes), reported);
}

void TestMultiComboBox::onlyTheCheckBoxesWriteTheField()
{
    box->setItemList({"A", "B", "C"});
    option(box.get(), 1)->click();
    QSignalSpy changes(box.get(), &MultiComboBox::valueChange);
    // Text put into the field from outside is overwritten with the summary again, and that summary
    // is reported once more although no box changed.
    box->lineEdit()->setText(QStringLiteral("typed"));
    QCOMPARE(box->lineEdit()->text(), QStringLiteral("B"));
    QCOMPARE(values(changes), QStringList{"B"});
    // Picking a row of the list would write its (empty) item text.
    box->setCurrentIndex(2);
    QCOMPARE(box->lineEdit()->text(), QStringLiteral("B"));
    QCOMPARE(box->summaryText(), QStringLiteral("B"));
}

void TestMultiComboBox::defaultChoice_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("checked");
    QTest::newRow("unknown part ignored") << QList<int>{} << "B,X" << QStringList{"B"};
    // B was ticked and is not in the new text, so it is unticked. "C,A" ticks both, and the field
    // reads "A,C" since row order decides.
    QTest::newRow("replaces the choice") << QList<int>{1} << "C,A" << QStringList{"A", "C"};
    QTest::newRow("empty clears") << QList<int>{0, 2} << "" << QStringList{};
    // Parts are compared as they stand between the commas: "a" differs from "A" in case, and " B"
    // from "B" by its leading space, so neither ticks anything.
    QTest::newRow("exact texts only") << QList<int>{} << "a, B" << QStringList{};
}

void TestMultiComboBox::defaultChoice()
{
    QFETCH(QList<int>, before);
    QFETCH(QString, text);
    QFETCH(QStringList, checked);
    box->setItemList({"A", "B", "C"});
    for (int row : before)
        option(box.get(), row)->click();
    QSignalSpy changes(box.get(), &MultiComboBox::valueChange);
    box->setDefaultChooseText(text);
    QCOMPARE(checkedTexts(box.get()), checked);
    QCOMPARE(box->lineEdit()->text(), checked.join(','));
    // How many reports a new default sends is left open. If there are any, the last has to match
    // the final choice.
    if (!changes.isEmpty())
        QCOMPARE(changes.last().at(0).toString(), checked.join(','));
}

void TestMultiComboBox::clearChoose()
{
    box->setItemList({"A", "B", "C"});
    QSignalSpy changes(box.get(), &MultiComboBox::valueChange);
    box->clearChoose();
    QCOMPARE(changes.count(), 0);

    option(box.get(), 0)->click();
    option(box.get(), 2)->click();
    changes.clear();
    box->clearChoose();
    QCOMPARE(checkedTexts(box.get()), QStringList{});
    QCOMPARE(box->lineEdit()->text(), QString());
    QCOMPARE(box->summaryText(), QString());
    // The boxes are unticked one after another from the top: A goes first and leaves "C", then C
    // goes and leaves "". With nothing ticked, the earlier call had nothing to report.
    QCOMPARE(values(changes), (QStringList{"C", ""}));
}

void TestMultiComboBox::moreOptionsAppend()
{
    box->setItemList({"A", "B"});
    // A guarded pointer shows that the second call adds to the same list: if the list were
    // replaced, this would be null.
    QPointer<QListWidget> list = box->listWidget();
    box->setItemList({"C", "D"});
    QVERIFY(list);
    QCOMPARE(box->view(), list.data());
    QCOMPARE(box->count(), 4);
    // The stored number starts from 0 with each call, so C at row 2 holds 0 and D at row 3 holds
    // 1. It is not the row in the list once options have been added twice.
    QCOMPARE(list->item(2)->data(Qt::UserRole).toInt(), 0);
    QCOMPARE(list->item(3)->data(Qt::UserRole).toInt(), 1);
    QSignalSpy changes(box.get(), &MultiComboBox::valueChange);
    option(box.get(), 3)->click();
    option(box.get(), 0)->click();
    QCOMPARE(box->lineEdit()->text(), QStringLiteral("A,D"));
    QCOMPARE(changes.count(), 2);
}

void TestMultiComboBox::fieldClicksOpenAndClose()
{
    box->setItemList({"A", "B", "C"});
    // The list's window is the pop-up that holds it, a separate window from the box's own.
    QWidget *popup = box->view()->window();
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(popup->isVisible());
    // A check box takes its click; the list stays open.
    option(box.get(), 1)->click();
    QVERIFY(popup->isVisible());
    QCOMPARE(box->lineEdit()->text(), QStringLiteral("B"));
    // With the list open, a click on the field has to close it and not open it again straight
    // away. The third click shows that it can still be opened afterwards.
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(!popup->isVisible());
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(popup->isVisible());
    box->hidePopup();
}

// A district ticked, a click on the search button beside the open list both
// closes the list and presses the button: one click, not two.
void TestMultiComboBox::clickBesideTheListReachesItsButton()
{
    QWidget host;
    host.resize(400, 300);
    auto *field = new MultiComboBox(&host);
    field->setGeometry(10, 10, 200, 30);
    field->setItemList({"政务区", "蜀山区", "包河区"});
    auto *search = new QPushButton(QStringLiteral("搜索"), &host);
    // The button starts at x = 300 and the field ends at 210, so a press on the button falls
    // beside the field.
    search->setGeometry(300, 10, 80, 30);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QSignalSpy pressed(search, &QPushButton::clicked);
    QWidget *popup = field->view()->window();
    QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    option(field, 1)->click();
    QCOMPARE(field->lineEdit()->text(), QStringLiteral("蜀山区"));
    QVERIFY(popup->isVisible());
    // Press and release come as the window system sends them, to the
    // pop-up that holds the mouse.
    const QPoint global = search->mapToGlobal(search->rect().center());
    // An open pop-up receives the mouse even outside its bounds, so the event goes to its window,
    // with the button's centre converted to the pop-up's coordinates.
    QTest::mousePress(popup->windowHandle(), Qt::LeftButton, {}, popup->mapFromGlobal(global));
    QTRY_VERIFY(!popup->isVisible());
    QTest::mouseRelease(popup->windowHandle(), Qt::LeftButton, {}, popup->mapFromGlobal(global));
    // Exactly one click: passing the press on twice would count two, and only closing the list
    // would count none.
    QTRY_COMPARE(pressed.count(), 1);
    QVERIFY(!search->isDown());
}

// A search panel rebuilt or closed takes its boxes with it, also one whose
// list was opened and closed by a press beside it: nothing of the box is
// asked for while it goes.
void TestMultiComboBox::goesWithItsPanelAfterItsListWasOpened()
{
    // Repeated because trouble in tearing down may depend on timing. Odd rounds also send the
    // release; even ones delete the panel while the press is still without one.
    for (int round = 0; round < 20; ++round) {
        auto host = std::make_unique<QWidget>();
        host->resize(400, 300);
        auto *panel = new QWidget(host.get());
        panel->setGeometry(0, 0, 400, 300);
        auto *field = new MultiComboBox(panel);
        field->setGeometry(10, 10, 200, 30);
        field->setItemList({"政务区", "蜀山区", "包河区"});
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        QWidget *popup = field->view()->window();
        QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
        QTRY_VERIFY(popup->isVisible());
        // The field ends at x = 210, so this point lies to the right of it, on empty panel.
        const QPoint global = host->mapToGlobal(QPoint(350, 200));
        QTest::mousePress(popup->windowHandle(), Qt::LeftButton, {}, popup->mapFromGlobal(global));
        QTRY_VERIFY(!popup->isVisible());
        if (round % 2)
            QTest::mouseRelease(popup->windowHandle(), Qt::LeftButton, {}, popup->mapFromGlobal(global));
        delete panel;
        // Runs whatever was still posted when the panel went. An event or call that reached for
        // the deleted box would show up here.
        QCoreApplication::processEvents();
    }
}

// A summary longer than the field shows the first choices, not the last.
void TestMultiComboBox::longSummaryShowsItsStart()
{
    box->setItemList({QStringLiteral("急售(A)"), QStringLiteral("正常出售(C)"), QStringLiteral("观望(D)"),
                      QStringLiteral("暂缓出售(E)")});
    for (int row = 0; row < 4; ++row)
        option(box.get(), row)->setChecked(true);
    auto *field = box->lineEdit();
    // Checks the premise first: were the four options to fit into the field, its start would show
    // whatever the cursor did.
    QVERIFY(field->fontMetrics().horizontalAdvance(field->text()) > field->width());
    // A line edit scrolls to keep its cursor in view, so position 0 is what makes it show the
    // start of a long text.
    QCOMPARE(field->cursorPosition(), 0);

    // Tab through it, and it shows its start again.
    QWidget host;
    // A second box in a window with another field after it gives the focus somewhere to go, which
    // a box standing alone lacks.
    auto *column = new QVBoxLayout(&host);
    auto *inForm = new MultiComboBox(&host);
    auto *next = new QLineEdit(&host);
    column->addWidget(inForm);
    column->addWidget(next);
    inForm->setFixedWidth(200);
    inForm->setItemList({QStringLiteral("急售(A)"), QStringLiteral("正常出售(C)"), QStringLiteral("观望(D)"),
                         QStringLiteral("暂缓出售(E)")});
    for (int row = 0; row < 4; ++row)
        option(inForm, row)->setChecked(true);
    host.show();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    // Focus that arrives by Tab makes a line edit select its text, which moves the cursor to the
    // end. Leaving the field has to bring it back to 0.
    inForm->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    next->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QCOMPARE(inForm->lineEdit()->cursorPosition(), 0);
}

QTEST_MAIN(TestMultiComboBox)
#include "tst_multicombobox.moc"
