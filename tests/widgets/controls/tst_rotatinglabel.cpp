/*
 * Checks a RotatingLabel in its two states: at rest, where a style sheet shows the normal or hover
 * picture and a click or key emits clickItem, and rotating, where a QMovie plays and such requests
 * are ignored. setImages() with a movie file starts the rotation, and startRotaing() and
 * stopRotaing() switch between the states. The movie file is written once by initTestCase(), which
 * has to succeed before the other tests can use m_gif.
 */
#include "widgets/controls/RotatingLabel.h"
#include "widgets/keyboard/FocusMark.h"

#include <QFile>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

namespace {

// A 1 x 1 GIF of two frames, 10 ms each, looping.
QByteArray twoFrameGif()
{
    // The same frame is appended twice. initTestCase() reads the result back through QMovie, so a
    // wrong byte shows up there and not as a puzzling failure in a later test.
    const QByteArray frame = QByteArray::fromHex("21f9040001000000"
                                                 "2c000000000100010000"
                                                 "0202440100");
    return QByteArray::fromHex("474946383961" "01000100800000" "000000ffffff"
                               "21ff0b4e45545343415045322e300301000000")
        + frame + frame + QByteArray::fromHex("3b");
}

// Delivers the event straight to the widget without moving the real pointer, so the hover tests do
// not depend on where the mouse is.
void enter(QWidget *widget)
{
    QEvent event(QEvent::Enter);
    QApplication::sendEvent(widget, &event);
}

void leave(QWidget *widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

const QString normal = QStringLiteral(":/res/icon_close.png");
const QString hover = QStringLiteral(":/res/icon_main_window_close_pressed.png");

} // namespace

class TestRotatingLabel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void setImages();
    void clicks_data();
    void clicks();
    void spaceAsksForTheWork();
    void hoverAtRest();
    void hoverWhileRotating();
    void stopUnderMouseShowsNormal();
    void oneMovieAfterCycles();
    void deletedWhilePlaying();

private:
    // Lives as long as the test object and removes its folder when destroyed, so the path in m_gif
    // stays valid through all tests.
    QTemporaryDir m_dir;
    QString m_gif;
};

void TestRotatingLabel::initTestCase()
{
    m_gif = m_dir.filePath("turning.gif");
    QFile file(m_gif);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(twoFrameGif());
    // Closing flushes the data; the probe opens the file by name and would otherwise risk reading
    // an incomplete one.
    file.close();
    QMovie probe(m_gif);
    QVERIFY(probe.isValid());
    QCOMPARE(probe.frameCount(), 2);
}

void TestRotatingLabel::cleanup()
{
    // The tooltip belongs to the application and not to a label, so one left by a hover test could
    // outlive its label. This runs after each test and each data row.
    QToolTip::hideText();
}

void TestRotatingLabel::setImages()
{
    RotatingLabel label;
    label.setImages(normal, hover, QString());
    QVERIFY(!label.isRotating());
    QCOMPARE(label.styleSheet(), "image:url(" + normal + ");");

    label.setImages(normal, hover, m_gif);
    QVERIFY(label.isRotating());
    // The style sheet must be cleared when the movie takes over, so the resting picture is not
    // drawn together with it.
    QVERIFY(label.styleSheet().isEmpty());
    QVERIFY(label.movie());
    QCOMPARE(label.movie()->fileName(), m_gif);
    QCOMPARE(label.movie()->state(), QMovie::Running);
}

void TestRotatingLabel::clicks_data()
{
    QTest::addColumn<bool>("rotating");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("count");
    QTest::newRow("left at rest") << false << int(Qt::LeftButton) << 1;
    QTest::newRow("right at rest") << false << int(Qt::RightButton) << 0;
    // The same left click that counts at rest must be swallowed while the label rotates.
    QTest::newRow("left while rotating") << true << int(Qt::LeftButton) << 0;
}

void TestRotatingLabel::clicks()
{
    QFETCH(bool, rotating);
    QFETCH(int, button);
    QFETCH(int, count);
    RotatingLabel label;
    label.setImages(normal, hover, rotating ? m_gif : QString());
    QSignalSpy clicked(&label, &RotatingLabel::clickItem);
    QTest::mouseClick(&label, Qt::MouseButton(button));
    QCOMPARE(clicked.size(), count);
}

// Reached by Tab and framed; Space or Return asks for the work as a left
// click does, and nothing while the work runs.
void TestRotatingLabel::spaceAsksForTheWork()
{
    installFocusMark();
    QWidget window;
    auto *before = new QPushButton(QStringLiteral("前"), &window);
    auto *label = new RotatingLabel(&window);
    label->setGeometry(0, 40, 30, 30);
    label->setImages(normal, hover, QString());
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy asked(label, &RotatingLabel::clickItem);

    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), label);
    QVERIFY(focusMarkOn(label));
    QTest::keyClick(label, Qt::Key_Space);
    QCOMPARE(asked.size(), 1);
    QTest::keyClick(label, Qt::Key_Return);
    QCOMPARE(asked.size(), 2);

    // The keys follow the state: the count stays at 2 after the start and reaches 3 only once the
    // label has been stopped.
    label->startRotaing();
    QTest::keyClick(label, Qt::Key_Space);
    QCOMPARE(asked.size(), 2);
    label->stopRotaing();
    QTest::keyClick(label, Qt::Key_Space);
    QCOMPARE(asked.size(), 3);
}

void TestRotatingLabel::hoverAtRest()
{
    RotatingLabel label;
    label.setImages(normal, hover, QString());
    enter(&label);
    // The sheet is compared as exact text, so a change in spacing or property order in the label
    // also has to be made here.
    QCOMPARE(label.styleSheet(), "image:url(" + hover + ");background-color: rgb(230, 230, 230);");
    QVERIFY(!QToolTip::isVisible());
    leave(&label);
    QCOMPARE(label.styleSheet(), "image:url(" + normal + ");");
}

void TestRotatingLabel::hoverWhileRotating()
{
    RotatingLabel label;
    label.show();
    label.setImages(normal, hover, m_gif);
    enter(&label);
    // The tip may appear some time after the enter event, so the check retries while events are
    // processed.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("正在升级数据库中请稍后..."));
    QVERIFY(label.styleSheet().isEmpty());
    leave(&label);
    // Leaving must not restore the normal picture here, as it does at rest, because the movie is
    // still playing.
    QVERIFY(label.styleSheet().isEmpty());
    QVERIFY(label.isRotating());
}

void TestRotatingLabel::stopUnderMouseShowsNormal()
{
    RotatingLabel label;
    label.setImages(normal, hover, m_gif);
    enter(&label);
    label.stopRotaing();
    QVERIFY(!label.isRotating());
    // Stopping goes to the normal picture even though no leave event has come. The hover picture
    // returns only with the next enter event.
    QCOMPARE(label.styleSheet(), "image:url(" + normal + ");");
    QVERIFY(label.movie());
    QCOMPARE(label.movie()->state(), QMovie::NotRunning);
    // The movie object is kept after a stop, but it no longer names the file.
    QVERIFY(label.movie()->fileName().isEmpty());
    enter(&label);
    QCOMPARE(label.styleSheet(), "image:url(" + hover + ");background-color: rgb(230, 230, 230);");
}

void TestRotatingLabel::oneMovieAfterCycles()
{
    RotatingLabel label;
    label.setImages(normal, hover, m_gif);
    for (int i = 0; i < 5; ++i) {
        label.stopRotaing();
        label.startRotaing();
        // The second start in a row must be harmless. Over five rounds, a movie created by each
        // start and not released would leave extra children, which the count of 1 rules out.
        label.startRotaing();
    }
    QCOMPARE(label.findChildren<QMovie *>().size(), 1);
    QCOMPARE(label.findChildren<QMovie *>().first(), label.movie());
    QCOMPARE(label.movie()->state(), QMovie::Running);
    label.stopRotaing();
    QCOMPARE(label.findChildren<QMovie *>().size(), 1);
}

void TestRotatingLabel::deletedWhilePlaying()
{
    auto *label = new RotatingLabel;
    label->show();
    label->setImages(normal, hover, m_gif);
    QPointer<QMovie> movie = label->movie();
    QTest::qWait(30);   // a frame or two, wherever the movie is when it goes
    delete label;
    // Checked before the event loop runs again, so the movie has to be destroyed together with the
    // label and not by a deferred delete.
    QVERIFY(movie.isNull());
    // Past a frame of the movie: the one way to see that nothing of it
    // fires into the deleted label.
    QTest::qWait(30);
}

QTEST_MAIN(TestRotatingLabel)
#include "tst_rotatinglabel.moc"
