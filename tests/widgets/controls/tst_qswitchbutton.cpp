/*
 * Drives a QSwitchButton by mouse, key, setter and resize, and checks its signals, knob offset and
 * painted pixels. The usual switch is 45 x 20, where the knob travels between 0 and 25 in steps of
 * 4. A toggle starts a slide, and slide() then finishes it by hand, so the offsets do not depend
 * on real time and colours can be read through pixel() with the knob settled. Ending by the timer
 * and deletion during a slide have tests of their own, which let the event loop run.
 */
#include "widgets/controls/QSwitchButton.h"
#include "widgets/keyboard/FocusMark.h"

#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs the slide tick by tick, as the timer would, and returns the offsets.
QList<int> slide(QSwitchButton &button)
{
    // Empty when no slide is running, so a caller that takes last() from the result must have
    // started one. The guard of 100 ticks turns a slide that never ends into a failed comparison
    // instead of a hung test; the full slides checked here take 8.
    QList<int> offsets;
    for (int guard = 0; button.isSliding() && guard < 100; ++guard) {
        button.updateValue();
        offsets << button.sliderPosition();
    }
    return offsets;
}

// Renders the switch afresh on each call, so a colour reflects the state at that moment. The point
// is used as an image pixel, which equals a widget coordinate at a device pixel ratio of 1.
QColor pixel(QSwitchButton &button, const QPoint &point)
{
    return button.grab().toImage().pixelColor(point);
}

} // namespace

// Lets the enum travel through QVariant, which addColumn() and QFETCH need. The macro specialises
// a Qt template, so it has to stay outside the unnamed namespace.
Q_DECLARE_METATYPE(QSwitchButton::ButtonStyle)

class TestQSwitchButton : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void pressTogglesAndSlides();
    void spaceTogglesAsAPress();
    void setChecked();
    void pressMidSlideReverses();
    void resizeJumpsToEnd();
    void settersKeepKnob();
    void timerEndsSlide();
    void deletedWhileSliding();
    // QtTest pairs this with paint() by the _data suffix and runs paint() once for each row;
    // disabledLooksDisabled() gets its rows in the same way.
    void paint_data();
    void paint();
    void picture();
    void disabledLooksDisabled_data();
    void disabledLooksDisabled();
};

void TestQSwitchButton::defaults()
{
    QSwitchButton button;
    QVERIFY(!button.isChecked());
    QCOMPARE(button.getButtonStyle(), QSwitchButton::ButtonStyle_InnerCircle);
    QCOMPARE(button.sliderPosition(), 0);
    QVERIFY(!button.isSliding());
    QCOMPARE(button.font().family(), QStringLiteral("Microsoft Yahei"));
    QCOMPARE(button.font().pointSize(), 10);
}

void TestQSwitchButton::pressTogglesAndSlides()
{
    QSwitchButton button;
    button.resize(45, 20);
    button.show();
    // Both signals write to one list, so the comparison also fixes their order: clickItem comes
    // before checkedChanged.
    QStringList events;
    connect(&button, &QSwitchButton::clickItem, this, [&] { events << "click"; });
    connect(&button, &QSwitchButton::checkedChanged, this,
            [&](bool on) { events << (on ? "on" : "off"); });

    QTest::mousePress(&button, Qt::LeftButton);
    QCOMPARE(events, QStringList({"click", "on"}));
    QCOMPARE(button.stepSize(), 4);
    QCOMPARE(button.sliderEnd(), 25);
    // The end is tested by passing it: 24 + 4 gives 28, beyond 25, and the following tick puts the
    // knob back on 25 and ends the slide. The way back does the same, with 1 - 4 = -3 and then 0.
    QCOMPARE(slide(button), QList<int>({4, 8, 12, 16, 20, 24, 28, 25}));

    // The right button toggles as well; the press is not filtered by button.
    QTest::mousePress(&button, Qt::RightButton);
    QCOMPARE(events, QStringList({"click", "on", "click", "off"}));
    QCOMPARE(slide(button), QList<int>({21, 17, 13, 9, 5, 1, -3, 0}));
}

// Reached by Tab and framed; Space does what a press does, with the same
// signals, once for a held key.
void TestQSwitchButton::spaceTogglesAsAPress()
{
    installFocusMark();
    QWidget window;
    auto *before = new QPushButton(QStringLiteral("前"), &window);
    auto *button = new QSwitchButton(&window);
    button->setGeometry(0, 40, 45, 20);
    window.show();
    // Keyboard focus is only reported inside the active window, so the test has to wait for
    // activation before it sends Tab.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QStringList events;
    connect(button, &QSwitchButton::clickItem, this, [&] { events << "click"; });
    connect(button, &QSwitchButton::checkedChanged, this, [&](bool on) { events << (on ? "on" : "off"); });

    before->setFocus(Qt::TabFocusReason);
    // Tab follows the order in which the children were created, so the switch comes right after
    // the push button.
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button);
    QVERIFY(focusMarkOn(button));

    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(events, QStringList({"click", "on"}));
    QVERIFY(button->isSliding());
    QCOMPARE(slide(*button).last(), 25);
    QTest::keyPress(button, Qt::Key_Space);
    // The last argument marks the event as an auto-repeat, as a held key would send it. It goes
    // out without a release in between, and the list must still end with the single "click", "off"
    // of the first press.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(button, &held);
    QCOMPARE(events, QStringList({"click", "on", "click", "off"}));
}

void TestQSwitchButton::setChecked()
{
    QSwitchButton button;
    button.resize(45, 20);
    button.show();
    QSignalSpy clicks(&button, &QSwitchButton::clickItem);
    QSignalSpy changes(&button, &QSwitchButton::checkedChanged);

    // Setting the value the switch already has must neither emit nor start a slide.
    button.setChecked(false);
    QCOMPARE(changes.size(), 0);
    QVERIFY(!button.isSliding());

    button.setChecked(true);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().first().toBool(), true);
    // A change from code reports checkedChanged but not clickItem, so a listener can tell it from
    // a user's press.
    QCOMPARE(clicks.size(), 0);
    QVERIFY(button.isSliding());
    QCOMPARE(slide(button).last(), 25);

    // The page's way back after a failed change.
    button.setChecked(!button.isChecked());
    QCOMPARE(changes.size(), 2);
    QCOMPARE(slide(button).last(), 0);
}

void TestQSwitchButton::pressMidSlideReverses()
{
    QSwitchButton button;
    button.resize(45, 20);
    button.show();
    QTest::mousePress(&button, Qt::LeftButton);
    button.updateValue();
    button.updateValue();
    button.updateValue();
    QCOMPARE(button.sliderPosition(), 12);
    QTest::mousePress(&button, Qt::LeftButton);
    // The knob turns round from where it is, 12, without jumping to an end first. Here 4 - 4 lands
    // exactly on 0, which is not yet past the end, so the slide needs one more tick to finish and
    // 0 appears twice.
    QCOMPARE(slide(button), QList<int>({8, 4, 0, 0}));
}

void TestQSwitchButton::resizeJumpsToEnd()
{
    QSwitchButton button;
    button.resize(45, 20);
    button.show();
    button.setChecked(true);
    slide(button);
    button.resize(80, 30);
    // The on position follows the size: 45 - 20 gave 25, and 80 - 30 gives 50. The knob is moved
    // there at once, with no slide, and the retry leaves time for the resize to be delivered.
    QTRY_COMPARE(button.sliderPosition(), 50);
    QVERIFY(!button.isSliding());
    QCOMPARE(button.stepSize(), 8);
}

void TestQSwitchButton::settersKeepKnob()
{
    QSwitchButton button;
    button.resize(45, 20);
    button.show();
    button.setChecked(true);
    slide(button);
    // Off colour first, on colour second: the switch is on, so the last check expects green. It
    // reads x = 5, left of the knob, which starts at 25.
    button.setBgColor(Qt::red, Qt::green);
    button.setSliderColor(Qt::black, Qt::white);
    button.setTextColor(Qt::black, Qt::white);
    button.setText(QStringLiteral("关"), QStringLiteral("开"));
    button.setImage(QString(), QString());
    button.setSpace(2);
    button.setRectRadius(3);
    button.setButtonStyle(QSwitchButton::ButtonStyle_Block);
    // Changing the looks must not move a settled knob or start it sliding, whichever setter is
    // called.
    QCOMPARE(button.sliderPosition(), 25);
    QVERIFY(!button.isSliding());
    QCOMPARE(pixel(button, QPoint(5, 10)), QColor(Qt::green));
}

void TestQSwitchButton::timerEndsSlide()
{
    QSwitchButton button;
    button.resize(45, 20);
    button.show();
    // A full click is a press and a release. If the release toggled too, the knob would end at 0
    // and not at 25.
    QTest::mouseClick(&button, Qt::LeftButton);
    QTRY_VERIFY(!button.isSliding());
    QCOMPARE(button.sliderPosition(), 25);
}

void TestQSwitchButton::deletedWhileSliding()
{
    auto *button = new QSwitchButton;
    button->resize(45, 20);
    button->show();
    QTest::mousePress(button, Qt::LeftButton);
    QVERIFY(button->isSliding());
    delete button;
    // Past a tick of the slide's timer: the one way to see that it went
    // with the switch and nothing fires into it.
    QTest::qWait(20);

    // A page may delete the switch from its click slot.
    QPointer<QSwitchButton> other = new QSwitchButton;
    // The slot destroys the sender in the middle of its own press, before checkedChanged is due.
    // The press handler therefore has to notice the deletion after emitting clickItem and touch no
    // member from then on.
    connect(other.data(), &QSwitchButton::clickItem, other.data(), [&other] { delete other.data(); });
    QTest::mousePress(other.data(), Qt::LeftButton);
    QVERIFY(other.isNull());
}

void TestQSwitchButton::paint_data()
{
    QTest::addColumn<QSwitchButton::ButtonStyle>("style");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QPoint>("knob");
    QTest::addColumn<QPoint>("track");
    // The track point lies on the side the knob has left: x = 40 when off, x = 5 when on. For the
    // circles the knob point is its offset plus half the height, so 0 + 10 = 10 and 25 + 10 = 35.
    QTest::newRow("block off") << QSwitchButton::ButtonStyle_Block << false << QPoint(11, 10) << QPoint(40, 10);
    QTest::newRow("block on") << QSwitchButton::ButtonStyle_Block << true << QPoint(34, 10) << QPoint(5, 10);
    QTest::newRow("inner circle off") << QSwitchButton::ButtonStyle_InnerCircle << false << QPoint(10, 10)
                                      << QPoint(40, 10);
    QTest::newRow("inner circle on") << QSwitchButton::ButtonStyle_InnerCircle << true << QPoint(35, 10)
                                     << QPoint(5, 10);
    QTest::newRow("outer circle off") << QSwitchButton::ButtonStyle_OuterCircle << false << QPoint(10, 10)
                                      << QPoint(40, 10);
    QTest::newRow("outer circle on") << QSwitchButton::ButtonStyle_OuterCircle << true << QPoint(35, 10)
                                     << QPoint(5, 10);
}

void TestQSwitchButton::paint()
{
    QFETCH(QSwitchButton::ButtonStyle, style);
    QFETCH(bool, checked);
    QFETCH(QPoint, knob);
    QFETCH(QPoint, track);

    QSwitchButton button;
    button.setButtonStyle(style);
    button.resize(45, 20);
    button.show();
    button.setChecked(checked);
    // Without this an "on" row would be read with the knob still at 0. In an "off" row
    // setChecked() changes nothing, and the loop ends at once.
    slide(button);
    // The three styles share one set of default colours, so the expected values depend on the
    // state alone.
    QCOMPARE(pixel(button, knob), checked ? QColor(100, 184, 255) : QColor(100, 100, 100));
    QCOMPARE(pixel(button, track), checked ? QColor(12, 147, 240) : QColor(225, 225, 225));
}

void TestQSwitchButton::picture()
{
    QTemporaryDir dir;
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(dir.filePath("off.png")));
    image.fill(Qt::blue);
    QVERIFY(image.save(dir.filePath("on.png")));

    QSwitchButton button;
    button.setButtonStyle(QSwitchButton::ButtonStyle_Picture);
    button.setImage(dir.filePath("off.png"), dir.filePath("on.png"));
    button.resize(45, 20);
    button.show();
    // The 10 x 10 picture is expected around the middle of the switch and not stretched over it:
    // (22, 9) has its colour, while the corner point (2, 2) does not.
    QCOMPARE(pixel(button, QPoint(22, 9)), QColor(Qt::red));
    QVERIFY(pixel(button, QPoint(2, 2)) != QColor(Qt::red));
    button.setChecked(true);
    slide(button);
    QCOMPARE(pixel(button, QPoint(22, 9)), QColor(Qt::blue));

    // A picture that does not load draws nothing.
    button.setImage(dir.filePath("missing.png"), dir.filePath("missing.png"));
    QVERIFY(pixel(button, QPoint(22, 9)) != QColor(Qt::blue));
}

void TestQSwitchButton::disabledLooksDisabled_data()
{
    QTest::addColumn<QSwitchButton::ButtonStyle>("style");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QPoint>("knob");
    QTest::addColumn<QPoint>("track");
    QTest::newRow("block off") << QSwitchButton::ButtonStyle_Block << false << QPoint(11, 10) << QPoint(40, 10);
    QTest::newRow("block on") << QSwitchButton::ButtonStyle_Block << true << QPoint(34, 10) << QPoint(5, 10);
    QTest::newRow("inner circle off") << QSwitchButton::ButtonStyle_InnerCircle << false << QPoint(10, 10)
                                      << QPoint(40, 10);
    QTest::newRow("inner circle on") << QSwitchButton::ButtonStyle_InnerCircle << true << QPoint(35, 10)
                                     << QPoint(5, 10);
    QTest::newRow("outer circle on") << QSwitchButton::ButtonStyle_OuterCircle << true << QPoint(35, 10)
                                     << QPoint(5, 10);
    // A picture has no separate knob, so both points are the same and the knob-against-track check
    // is skipped for this row.
    QTest::newRow("picture on") << QSwitchButton::ButtonStyle_Picture << true << QPoint(22, 9) << QPoint(22, 9);
}

// A switch the user may not turn is drawn so, in greys, wherever a page
// disables it; its knob still shows the state, and enabled again it is
// drawn live again.
void TestQSwitchButton::disabledLooksDisabled()
{
    QFETCH(QSwitchButton::ButtonStyle, style);
    QFETCH(bool, checked);
    QFETCH(QPoint, knob);
    QFETCH(QPoint, track);

    QTemporaryDir dir;
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(dir.filePath("off.png")));
    picture.fill(Qt::blue);
    QVERIFY(picture.save(dir.filePath("on.png")));

    QSwitchButton button;
    button.setButtonStyle(style);
    button.setImage(dir.filePath("off.png"), dir.filePath("on.png"));
    button.resize(45, 20);
    button.show();
    button.setChecked(checked);
    slide(button);
    // Taken after the slide has ended, so that later differences come from the enabled state and
    // not from a moving knob.
    const QImage live = button.grab().toImage();

    button.setEnabled(false);
    const QImage held = button.grab().toImage();
    QVERIFY(held != live);
    for (const QPoint &point : {knob, track}) {
        const QColor colour = held.pixelColor(point);
        QVERIFY2(colour != live.pixelColor(point), qPrintable(colour.name()));
        // A transparent pixel would also have saturation 0, hence the alpha check. The limit is on
        // a scale of 255, where the live track (12, 147, 240) has about 242. Live greys would pass
        // it already, which is why the colour must also differ from the live one.
        QVERIFY2(colour.alpha() > 0 && colour.hsvSaturation() < 30, qPrintable(colour.name()));
    }
    if (knob != track)
        QVERIFY(held.pixelColor(knob) != held.pixelColor(track));

    button.setEnabled(true);
    // Compares the whole image, so anything left over from the disabled look fails, even away from
    // the two points.
    QCOMPARE(button.grab().toImage(), live);
}

QTEST_MAIN(TestQSwitchButton)
#include "tst_qswitchbutton.moc"
