// Escape pressed on the real keyboard (xdotool) on an X server with a plain
// window manager: the key lands where the window manager put the focus, so
// the pop-up must really hold it for Escape to close the pop-up rather than
// reach the window beneath.
#include "support/TestSupport.h"
#include "support/WindowCloser.h"

#include "widgets/controls/CustomComboBox.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/PopupHosts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A main window that counts the Escape presses reaching it, as the hot
// keys of the real one would see them.
class CountingWindow : public QWidget
{
public:
    int escapes = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            ++escapes;
        QWidget::keyPressEvent(event);
    }
};

// The X window that has the keyboard now, as the X server sees it (0 when
// xdotool cannot tell). Qt may call a window active before the window
// manager has handed it the X focus; a key sent then goes elsewhere.
WId keyboardWindow()
{
    QProcess xdotool;
    xdotool.start(QStandardPaths::findExecutable(QStringLiteral("xdotool")), {QStringLiteral("getwindowfocus")});
    if (!xdotool.waitForStarted(kTestWaitMs))
        return 0;
    if (!QTest::qWaitFor([&xdotool] { return xdotool.state() == QProcess::NotRunning; }, kTestWaitMs))
        return 0;
    return WId(xdotool.readAllStandardOutput().trimmed().toULongLong());
}

} // namespace

class TestPopupEscapeDesktop : public QObject
{
    Q_OBJECT

private slots:
    void escapeOnTheKeyboardClosesThePopupOnly_data();
    void escapeOnTheKeyboardClosesThePopupOnly();
    void captionBoxListOpensOnTheNextClick_data();
    void captionBoxListOpensOnTheNextClick();
};

namespace {

CommonAddWidget *popupOver(QWidget *opener, const QString &title)
{
    auto *popup = new CommonAddWidget(opener);
    popup->resize(400, 300);
    popup->showWidget(title);
    auto *page = new QWidget;
    auto *field = new QLineEdit(page);
    (new QVBoxLayout(page))->addWidget(field);
    popup->insertContent(0, page);
    popup->show();
    field->setFocus();
    return popup;
}

} // namespace

void TestPopupEscapeDesktop::escapeOnTheKeyboardClosesThePopupOnly_data()
{
    QTest::addColumn<int>("stacked");
    QTest::newRow("one pop-up") << 1;
    QTest::newRow("a pop-up over a pop-up") << 2;
}

void TestPopupEscapeDesktop::escapeOnTheKeyboardClosesThePopupOnly()
{
    QFETCH(int, stacked);
    if (!realPointerAvailable())
        QSKIP("needs an X server and xdotool: run through tools/run-under-xvfb.sh (ctest -L desktop)");
    TempAppRoot root;
    CountingWindow window;
    window.resize(900, 600);
    auto *mainField = new QLineEdit(&window);
    window.show();
    openPopupFrames() = {&window};
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    mainField->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(window.isActiveWindow(), kTestWaitMs);

    QList<QPointer<CommonAddWidget>> popups;
    QWidget *opener = &window;
    for (int n = 0; n < stacked; ++n) {
        CommonAddWidget *popup = popupOver(opener, QStringLiteral("标题%1").arg(n));
        popups << popup;
        opener = popup->findChild<QLineEdit *>();
        // The window manager gives the pop-up the keyboard when it asks.
        QTRY_VERIFY_WITH_TIMEOUT(popup->isActiveWindow(), kTestWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(opener->hasFocus(), kTestWaitMs);
    }

    // Each Escape closes the top one and hands the keyboard to the one beneath.
    for (int n = stacked - 1; n >= 0; --n) {
        QSignalSpy closed(popups.at(n).data(), &CommonAddWidget::hasClose);
        QTRY_COMPARE(keyboardWindow(), popups.at(n)->window()->winId());
        QVERIFY(runPointer({QStringLiteral("key"), QStringLiteral("Escape")}));
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, kTestWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!popups.at(n) || !popups.at(n)->isVisible(), kTestWaitMs);
        for (int below = 0; below < n; ++below)
            QVERIFY(popups.at(below) && popups.at(below)->isVisible());
        if (n > 0)
            QTRY_VERIFY_WITH_TIMEOUT(popups.at(n - 1)->isActiveWindow(), kTestWaitMs);
    }
    QCOMPARE(window.escapes, 0);

    // Back on the main window, Escape is the main window's again.
    QTRY_VERIFY_WITH_TIMEOUT(window.isActiveWindow(), kTestWaitMs);
    // The window manager has given the window the X focus, not only Qt.
    QTRY_COMPARE(keyboardWindow(), window.winId());
    QVERIFY(runPointer({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_COMPARE_WITH_TIMEOUT(window.escapes, 1, kTestWaitMs);
    openPopupFrames().clear();
}

void TestPopupEscapeDesktop::captionBoxListOpensOnTheNextClick_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("closed by a click beside it") << false;
    QTest::newRow("closed by Escape") << true;
}

// A caption box (the 先生/女士 box of a contact row) with the real pointer:
// a click on its field opens the list, a second closes it, and a list closed
// another way opens again on the very next click.
void TestPopupEscapeDesktop::captionBoxListOpensOnTheNextClick()
{
    QFETCH(bool, byEscape);
    if (!realPointerAvailable())
        QSKIP("needs an X server and xdotool: run through tools/run-under-xvfb.sh (ctest -L desktop)");
    QWidget window;
    window.resize(400, 300);
    auto *box = new CustomComboBox(&window);
    box->addItems({QStringLiteral("先生"), QStringLiteral("女士")});
    box->setComboItemHeight(30);
    box->makeComboEditable();
    box->setGeometry(20, 20, 120, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(window.isActiveWindow(), kTestWaitMs);
    QLineEdit *field = box->lineEdit();
    const QPoint onField = field->mapToGlobal(field->rect().center());
    const QPoint beside = window.mapToGlobal(QPoint(300, 250));

    QVERIFY(realClickAt(onField));
    QTRY_VERIFY_WITH_TIMEOUT(box->view()->isVisible(), kTestWaitMs);
    QVERIFY(realClickAt(onField));
    QTRY_VERIFY_WITH_TIMEOUT(!box->view()->isVisible(), kTestWaitMs);
    QVERIFY(realClickAt(onField));
    QTRY_VERIFY_WITH_TIMEOUT(box->view()->isVisible(), kTestWaitMs);

    if (byEscape)
        QVERIFY(runPointer({QStringLiteral("key"), QStringLiteral("Escape")}));
    else
        QVERIFY(realClickAt(beside));
    QTRY_VERIFY_WITH_TIMEOUT(!box->view()->isVisible(), kTestWaitMs);
    QVERIFY(realClickAt(onField));
    QTRY_VERIFY_WITH_TIMEOUT(box->view()->isVisible(), kTestWaitMs);
    box->hidePopup();
}

QTEST_MAIN(TestPopupEscapeDesktop)
#include "tst_popupescapedesktop.moc"
