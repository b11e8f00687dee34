#include "TestSupport.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/CustomComboBoxLineEdit.h"
#include "widgets/controls/MultiComboBox.h"

#include <QAbstractItemView>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QtTest>

namespace {


void fill(CustomComboBox &box, int count)
{
    for (int i = 0; i < count; ++i)
        box.addItem(QStringLiteral("项%1").arg(i));
}

// Wheel events reaching this widget, after every child ignored them.
class WheelCounter : public QWidget
{
public:
    int wheels = 0;

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        ++wheels;
        event->accept();
    }
};

void wheel(QWidget *target, int delta)
{
    const QPoint at = target->rect().center();
    QWheelEvent event(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);
}

// The key events that reach this window, after the control with the
// keyboard left them.
class KeyCounter : public QWidget
{
public:
    QList<int> pressed;
    QList<int> released;

protected:
    void keyPressEvent(QKeyEvent *event) override { pressed << event->key(); }
    void keyReleaseEvent(QKeyEvent *event) override { released << event->key(); }
};

} // namespace

class TestCustomComboBox : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void wheelNeverChangesTheValue_data();
    void wheelNeverChangesTheValue();
    void itemHeightTouchesOnlyPresentItems();
    void helpersOnEmptyBox();
    void captionBoxOpensAndClosesOnClicks();
    void captionBoxCannotBeTypedInto();
    void boxMadeCaptionWhileFocusedTakesNoTyping();
    void refilledCaptionBoxKeepsItsField();
    void captionBoxWorkedByKeyboard_data();
    void captionBoxWorkedByKeyboard();
    void windowKeysGoPastTheBox_data();
    void windowKeysGoPastTheBox();
    void captionShowsItsCurrentItem_data();
    void captionShowsItsCurrentItem();
    void firstItemTakesNoRoomInTheList();
    void allItemTexts();
    void longCaptionShowsItsStartAndTip();
};

// A caption wider than its box shows whole in its tip; one that fits has no tip.
void TestCustomComboBox::longCaptionShowsItsStartAndTip()
{
    CustomComboBox box;
    box.addItems({QStringLiteral("总经理&<b>%1"), QStringLiteral("经理")});
    box.makeComboEditable();
    box.resize(70, 30);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QLineEdit *caption = box.lineEdit();
    QCOMPARE(caption->text(), QStringLiteral("总经理&<b>%1"));
    QCOMPARE(shownAs(caption->toolTip()), QStringLiteral("总经理&<b>%1"));

    box.setCurrentIndex(1);
    QCOMPARE(caption->text(), QStringLiteral("经理"));
    QVERIFY(caption->toolTip().isEmpty());
}

void TestCustomComboBox::construction()
{
    CustomComboBox box;
    QCOMPARE(box.focusPolicy(), Qt::StrongFocus);
    QCOMPARE(box.cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!box.isEditable());
}

void TestCustomComboBox::wheelNeverChangesTheValue_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("caption");
    QTest::newRow("plain, unfocused") << false << false;
    QTest::newRow("plain, focused") << true << false;
    QTest::newRow("caption box") << false << true;
}

void TestCustomComboBox::wheelNeverChangesTheValue()
{
    QFETCH(bool, focused);
    QFETCH(bool, caption);
    WheelCounter page;
    auto *box = new CustomComboBox(&page);
    fill(*box, 5);
    box->setCurrentIndex(2);
    if (caption)
        box->makeComboEditable();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    if (focused) {
        page.activateWindow();
        box->setFocus();
    }
    QSignalSpy changed(box, QOverload<int>::of(&QComboBox::currentIndexChanged));
    wheel(caption ? static_cast<QWidget *>(box->lineEdit()) : box, -120);
    wheel(caption ? static_cast<QWidget *>(box->lineEdit()) : box, 120);
    QCOMPARE(box->currentIndex(), 2);
    QCOMPARE(box->currentText(), QStringLiteral("项2"));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(page.wheels, 2);
}

void TestCustomComboBox::itemHeightTouchesOnlyPresentItems()
{
    CustomComboBox box;
    fill(box, 3);
    box.setComboItemHeight(35);
    box.addItem(QStringLiteral("后加"));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(box.itemData(i, Qt::SizeHintRole).toSize(), QSize(30, 35));
    QVERIFY(!box.itemData(3, Qt::SizeHintRole).isValid());

    box.setStyleSheet(QStringLiteral("QComboBox{font:13px;}"));
    box.setComboItemHeight(26);
    QCOMPARE(box.styleSheet(), QStringLiteral("QComboBox{font:13px;}"));

    // The list draws the rows at that height whatever the platform style.
    box.show();
    QCOMPARE(box.view()->sizeHintForRow(0), 26);
}

void TestCustomComboBox::helpersOnEmptyBox()
{
    CustomComboBox box;
    box.setComboItemHeight(30);
    box.makeComboEditable();
    box.hideFirstPopupItem();
    QCOMPARE(box.count(), 0);
    QVERIFY(qobject_cast<CustomComboBoxLineEdit *>(box.lineEdit()));
    QCOMPARE(box.focusPolicy(), Qt::TabFocus);

    box.addItem(QStringLiteral("后加"));
    QVERIFY(!box.itemData(0, Qt::SizeHintRole).isValid());
    QVERIFY(!box.itemData(0, Qt::TextAlignmentRole).isValid());
}

void TestCustomComboBox::captionBoxOpensAndClosesOnClicks()
{
    CustomComboBox box;
    fill(box, 4);
    box.setComboItemHeight(30);
    box.makeComboEditable();
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto *edit = qobject_cast<CustomComboBoxLineEdit *>(box.lineEdit());
    QVERIFY(edit);
    QCOMPARE(edit->alignment(), Qt::AlignCenter);
    QCOMPARE(box.itemData(3, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QSignalSpy taps(edit, &CustomComboBoxLineEdit::tapClick);

    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY(box.view()->isVisible());
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY(!box.view()->isVisible());
    QCOMPARE(taps.count(), 2);
    QCOMPARE(taps.at(0).at(0).toBool(), true);
    QCOMPARE(taps.at(1).at(0).toBool(), false);

    // Choosing an entry resets the state: the next click opens again.
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY(box.view()->isVisible());
    emit box.activated(2);
    box.hidePopup();
    QVERIFY(!edit->isPopupShown());
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY(box.view()->isVisible());

    // Closed another way (a click beside it, Escape), the next click opens
    // the list again rather than closing the closed one.
    box.hidePopup();
    QVERIFY(!edit->isPopupShown());
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY(box.view()->isVisible());
    QTest::keyClick(box.view(), Qt::Key_Escape);
    QTRY_VERIFY(!box.view()->isVisible());
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY(box.view()->isVisible());
    QCOMPARE(taps.count(), 6);
    box.hidePopup();
}

void TestCustomComboBox::captionBoxCannotBeTypedInto()
{
    CustomComboBox box;
    fill(box, 3);
    box.setCurrentIndex(1);
    box.makeComboEditable();
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QLineEdit *edit = box.lineEdit();
    QCOMPARE(edit->focusPolicy(), Qt::NoFocus);
    QCOMPARE(edit->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(edit->text(), QStringLiteral("项1"));

    edit->setCursorPosition(0);
    QTest::mousePress(edit, Qt::LeftButton, Qt::NoModifier, QPoint(2, 5));
    QTest::mouseMove(edit, QPoint(edit->width() - 2, 5));
    QTest::mouseRelease(edit, Qt::LeftButton, Qt::NoModifier, QPoint(edit->width() - 2, 5));
    QTest::mouseDClick(edit, Qt::LeftButton);
    box.hidePopup();
    QVERIFY(!edit->hasSelectedText());
    QCOMPARE(edit->cursorPosition(), 0);
    // The keyboard reaches the box by Tab alone; a click takes it nowhere.
    QCOMPARE(box.focusPolicy(), Qt::TabFocus);
    QCOMPARE(edit->text(), QStringLiteral("项1"));
}

// A form may put the keyboard in the box before its list arrives and the
// box becomes a caption box: the letters then typed must not reach its text.
void TestCustomComboBox::boxMadeCaptionWhileFocusedTakesNoTyping()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new CustomComboBox(&window);
    auto *next = new QLineEdit(&window);
    layout->addWidget(box);
    layout->addWidget(next);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());

    fill(*box, 3);
    box->makeComboEditable();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("xy"));
    QCOMPARE(box->currentText(), QStringLiteral("项0"));
    QCOMPARE(box->lineEdit()->text(), QStringLiteral("项0"));
    QVERIFY(!box->hasFocus());
    QCOMPARE(next->text(), QStringLiteral("xy"));
}

void TestCustomComboBox::captionBoxWorkedByKeyboard_data()
{
    QTest::addColumn<int>("openKey");
    QTest::addColumn<bool>("caption"); // false: a box its page left without the caption's field
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    QTest::newRow("Down") << int(Qt::Key_Down) << true;
    QTest::newRow("Space, box left plain") << int(Qt::Key_Space) << false;
    QTest::newRow("Down, box left plain") << int(Qt::Key_Down) << false;
}

// A caption box is a field like the others for the keyboard: Tab reaches
// it, a key opens its list, the arrows and Return choose; typing and the
// arrows on the closed box change nothing. So is every box without a field
// to type in, also one its page never made a caption box.
void TestCustomComboBox::captionBoxWorkedByKeyboard()
{
    QFETCH(int, openKey);
    QFETCH(bool, caption);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    auto *box = new CustomComboBox(&window);
    layout->addWidget(before);
    layout->addWidget(box);
    fill(*box, 3);
    box->setCurrentIndex(1);
    if (caption)
        box->makeComboEditable();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(box->hasFocus());

    typeText(box, QStringLiteral("x9项"));
    QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_PageDown);
    QTest::keyClick(box, Qt::Key_End);
    QCOMPARE(box->currentIndex(), 1);
    QCOMPARE(box->currentText(), QStringLiteral("项1"));
    QVERIFY(!box->view()->isVisible());

    QTest::keyClick(box, Qt::Key(openKey));
    QTRY_VERIFY(box->view()->isVisible());
    QCOMPARE(box->currentIndex(), 1);
    QTest::keyClick(box->view(), Qt::Key_Down);
    QTest::keyClick(box->view(), Qt::Key_Return);
    QTRY_VERIFY(!box->view()->isVisible());
    QCOMPARE(box->currentIndex(), 2);
    QCOMPARE(box->currentText(), QStringLiteral("项2"));
    QTRY_VERIFY(box->hasFocus());
    // Closed again, the next click opens the list.
    if (caption)
        QVERIFY(!qobject_cast<CustomComboBoxLineEdit *>(box->lineEdit())->isPopupShown());
}

void TestCustomComboBox::windowKeysGoPastTheBox_data()
{
    QTest::addColumn<QString>("kind");   // "caption", "plain" (left without its field) or "multi"
    QTest::newRow("caption box") << "caption";
    QTest::newRow("box left plain") << "plain";
    QTest::newRow("multi-choice box") << "multi";
}

// F6 and Ctrl+L were dead while a caption box had the keyboard, and the Alt of
// Alt+Q never reached the main window: the box took every key it does not
// use. It takes only the keys that would type into it or step it; the rest
// go on to the window, and its value stays.
void TestCustomComboBox::windowKeysGoPastTheBox()
{
    QFETCH(QString, kind);
    KeyCounter window;
    auto *layout = new QVBoxLayout(&window);
    QComboBox *box = nullptr;
    if (kind == QLatin1String("multi")) {
        auto *multi = new MultiComboBox(&window);
        multi->setItemList({QStringLiteral("项0"), QStringLiteral("项1"), QStringLiteral("项2")});
        box = multi;
    } else {
        auto *caption = new CustomComboBox(&window);
        fill(*caption, 3);
        caption->setCurrentIndex(1);
        if (kind == QLatin1String("caption"))
            caption->makeComboEditable();
        box = caption;
    }
    layout->addWidget(box);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus(Qt::TabFocusReason);
    QVERIFY(box->hasFocus());
    const int index = box->currentIndex();
    const QString text = box->currentText();

    QTest::keyClick(box, Qt::Key_F6);
    QTest::keyClick(box, Qt::Key_F6, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Q, Qt::AltModifier);
    QTest::keyClick(box, Qt::Key_L, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_F8, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Escape);
    const QList<int> windowKeys{Qt::Key_F6, Qt::Key_Shift, Qt::Key_F6, Qt::Key_Alt, Qt::Key_Q, Qt::Key_Control,
                                Qt::Key_L, Qt::Key_Control, Qt::Key_F8, Qt::Key_Return, Qt::Key_Escape};
    QCOMPARE(window.pressed, windowKeys);
    // The main window judges a hot key at the first release.
    QVERIFY2(window.released.contains(Qt::Key_Q) && window.released.contains(Qt::Key_L),
             qPrintable(QString::number(window.released.size())));

    // Its own keys stay with it and change nothing.
    window.pressed.clear();
    typeText(box, QStringLiteral("x9"));
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Left, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Backspace})
        QTest::keyClick(box, key);
    QCOMPARE(window.pressed, QList<int>());
    QCOMPARE(box->currentIndex(), index);
    QCOMPARE(box->currentText(), text);
    QVERIFY(!box->view()->isVisible());
}

void TestCustomComboBox::captionShowsItsCurrentItem_data()
{
    QTest::addColumn<int>("way");   // 0 setCurrentText, 1 showValue, 2 setEditText
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("current");
    QTest::newRow("setCurrentText, listed") << 0 << QStringLiteral("项2") << 2;
    QTest::newRow("showValue, listed") << 1 << QStringLiteral("项2") << 2;
    QTest::newRow("setEditText, listed") << 2 << QStringLiteral("项2") << 2;
    QTest::newRow("setCurrentText, not listed") << 0 << QStringLiteral("店长") << -1;
    QTest::newRow("showValue, not listed") << 1 << QStringLiteral("店长") << -1;
}

// A stored value a caption box shows is its current item, however the page
// put it there; a value the list lacks stands alone, no item current. The
// list opened and closed again by keys changes neither.
void TestCustomComboBox::captionShowsItsCurrentItem()
{
    QFETCH(int, way);
    QFETCH(QString, value);
    QFETCH(int, current);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new CustomComboBox(&window);
    layout->addWidget(box);
    fill(*box, 4);
    box->makeComboEditable();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (way == 0)
        static_cast<QComboBox *>(box)->setCurrentText(value);
    else if (way == 1)
        box->showValue(value);
    else
        box->setEditText(value);
    QCOMPARE(box->lineEdit()->text(), value);
    QCOMPARE(box->currentIndex(), current);
    box->setFocus(Qt::TabFocusReason);
    // Return takes the marked row: the item shown, where it is one.
    const QList<Qt::Key> closes = current >= 0 ? QList<Qt::Key>{Qt::Key_Escape, Qt::Key_Return}
                                               : QList<Qt::Key>{Qt::Key_Escape};
    for (const Qt::Key close : closes) {
        QTest::keyClick(box, Qt::Key_Down);
        QTRY_VERIFY(box->view()->isVisible());
        QTest::keyClick(box->view(), close);
        QTRY_VERIFY(!box->view()->isVisible());
        QVERIFY2(box->lineEdit()->text() == value && box->currentIndex() == current,
                 qPrintable(QStringLiteral("closed by %1: 「%2」 item %3")
                                .arg(QKeySequence(close).toString(), box->lineEdit()->text())
                                .arg(box->currentIndex())));
    }
}

void TestCustomComboBox::refilledCaptionBoxKeepsItsField()
{
    CustomComboBox box;
    fill(box, 2);
    box.makeComboEditable();
    QPointer<QLineEdit> edit = box.lineEdit();
    box.clear();
    fill(box, 3);
    box.makeComboEditable();
    QCOMPARE(box.lineEdit(), edit.data());
    QCOMPARE(box.itemData(2, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QSignalSpy taps(static_cast<CustomComboBoxLineEdit *>(edit.data()),
                    &CustomComboBoxLineEdit::tapClick);
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(taps.count(), 1);
    box.hidePopup();
}

void TestCustomComboBox::firstItemTakesNoRoomInTheList()
{
    CustomComboBox box;
    box.addItems({QStringLiteral("操作"), QStringLiteral("置顶"), QStringLiteral("上移"),
                  QStringLiteral("下移"), QStringLiteral("删除")});
    box.setComboItemHeight(26);
    box.makeComboEditable();
    box.hideFirstPopupItem();
    QCOMPARE(box.currentText(), QStringLiteral("操作"));
    QCOMPARE(box.itemData(0, Qt::SizeHintRole).toSize(), QSize(30, 0));
    box.show();
    box.showPopup();
    QTRY_VERIFY(box.view()->isVisible());
    QAbstractItemView *view = box.view();
    QCOMPARE(view->visualRect(view->model()->index(0, 0)).height(), 0);
    for (int row = 1; row < 5; ++row)
        QCOMPARE(view->visualRect(view->model()->index(row, 0)).height(), 26);
    box.hidePopup();
}

void TestCustomComboBox::allItemTexts()
{
    CustomComboBox box;
    QCOMPARE(box.allItemTexts(), QStringList());
    box.addItems({QStringLiteral("全部"), QStringLiteral("门店"), QStringLiteral("全部")});
    QCOMPARE(box.allItemTexts(),
             (QStringList{QStringLiteral("全部"), QStringLiteral("门店"), QStringLiteral("全部")}));
}

QTEST_MAIN(TestCustomComboBox)
#include "tst_customcombobox.moc"
