/*
 * Checks how the pop-up notice looks, where it sits, how it is closed and how it treats the
 * keyboard, by driving it inside throwaway host widgets. Most tests show a notice through
 * showToastOn or showRequestFailureOn, find it again among the host's children, and look up its
 * parts by object name, so renaming a part in the form breaks these tests. Keys, clicks and drags
 * are synthetic Qt events sent straight to a widget. The hosts live on the stack and take their
 * notices with them, while one application root is shared by the whole run.
 */
#include "support/TestSupport.h"

#include "widgets/requests/LatestRequest.h"
#include "widgets/popups/Tip.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// A window that notes every key that reaches it, as the main window's hot
// keys would take them.
class KeyWindow : public QWidget
{
public:
    // Presses are stored as the key code and releases as its negative, in order of arrival, so an
    // empty list proves that neither half of a keystroke got here.
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override { keys << event->key(); }
    void keyReleaseEvent(QKeyEvent *event) override { keys << -event->key(); }
};

// Looks at direct children only: a tip hung on a nested widget is not found from the window above
// it.
QList<Tip *> tipsOn(QWidget *widget)
{
    return widget->findChildren<Tip *>(QString(), Qt::FindDirectChildrenOnly);
}

// The layout of widget has come to rest: everything under it kept its place
// and its visibility over three looks with the event loop run between, so a
// picture taken now is what is shown, however late the layout runs.
bool layoutSettled(QWidget *widget)
{
    // Starts empty, while each look holds at least the widget's own geometry, so the first look
    // never counts as unchanged.
    QList<QRect> last;
    return testwaits::holds([&] {
        QList<QRect> now{widget->geometry()};
        const auto children = widget->findChildren<QWidget *>();
        // A hidden child is noted as a null rectangle, so showing or hiding it counts as a change
        // just as moving it does. Positions are taken relative to the widget, whatever the
        // nesting.
        for (QWidget *child : children)
            now << (child->isVisibleTo(widget) ? QRect(child->mapTo(widget, QPoint(0, 0)), child->size()) : QRect());
        const bool same = now == last;
        last = now;
        return same;
    });
}

} // namespace

class TestTip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { root = std::make_unique<TempAppRoot>(); }
    void formTexts();
    void toastSitsInTheMiddle_data();
    void toastSitsInTheMiddle();
    void buttonsHideWithoutDeleting_data();
    void buttonsHideWithoutDeleting();
    void twoToastsStack();
    void markupIsShownAsText();
    void dragMovesWithinParent();
    void toastOnNothingIsIgnored();
    void titleBarReachesTheCloseButton();
    void keysCloseItAndGiveTheKeyboardBack_data();
    void keysCloseItAndGiveTheKeyboardBack();
    void oneFailureOfAWindowIsOneTip();

private:
    std::unique_ptr<TempAppRoot> root;
};

void TestTip::formTexts()
{
    // Without a host the form keeps its own width of 312; shown as a toast it is 240 wide, with
    // the same height of 144.
    Tip tip;
    QCOMPARE(tip.size(), QSize(312, 144));
    QCOMPARE(tip.findChild<QLabel *>("titleLabel")->text(), QStringLiteral("提示"));
    QCOMPARE(tip.findChild<QPushButton *>("knowButton")->text(), QStringLiteral("我知道了"));
    QVERIFY(tip.findChild<QLabel *>("imageLabel")->styleSheet().contains("icon_alert_club.png"));
    // No logo setting: the built-in logo.
    QVERIFY(tip.findChild<QLabel *>("logoLabel")->styleSheet().contains("://res/icon_logo.png"));
    tip.setText(QStringLiteral("已经是最后一页了"));
    QCOMPARE(tip.findChild<QLabel *>("contentLabel")->text(), QStringLiteral("已经是最后一页了"));
}

void TestTip::toastSitsInTheMiddle_data()
{
    QTest::addColumn<QSize>("host");
    QTest::addColumn<QString>("text");
    // The expected corner is half the space left by a 240 x 144 toast. For 500 x 400 that is (260
    // / 2, 256 / 2) = (130, 128); 501 x 401 leaves 261 and 257, which halve to the same integers.
    // A 200 x 100 host leaves -40 and -44, so the toast overhangs evenly from (-20, -22) and is
    // not clamped to zero.
    QTest::addColumn<QPoint>("at");
    const QString line = QStringLiteral("已经是第一页了");
    QTest::newRow("500 x 400") << QSize(500, 400) << line << QPoint(130, 128);
    QTest::newRow("odd sizes truncate") << QSize(501, 401) << line << QPoint(130, 128);
    QTest::newRow("smaller than the toast") << QSize(200, 100) << line << QPoint(-20, -22);
    QTest::newRow("very long text keeps the size")
        << QSize(500, 400) << line.repeated(200) + QString(300, QLatin1Char('x')) << QPoint(130, 128);
}

void TestTip::toastSitsInTheMiddle()
{
    QFETCH(QSize, host);
    QFETCH(QString, text);
    QFETCH(QPoint, at);
    QWidget page;
    page.resize(host);
    page.show();
    showToastOn(&page, text);

    const QList<Tip *> tips = tipsOn(&page);
    QCOMPARE(tips.size(), 1);
    Tip *tip = tips.first();
    QVERIFY(!tip->isWindow());
    QVERIFY(tip->isVisible());
    // Lets queued layout work run first, so that a long text that made the toast grow would show
    // in the geometry.
    QCoreApplication::processEvents();
    QCOMPARE(tip->geometry(), QRect(at, QSize(240, 144)));
    QCOMPARE(tip->findChild<QLabel *>("contentLabel")->text(), text);
}

void TestTip::buttonsHideWithoutDeleting_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("know") << "knowButton";
    QTest::newRow("close") << "closeBtn";
}

void TestTip::buttonsHideWithoutDeleting()
{
    QFETCH(QString, button);
    QWidget page;
    page.resize(500, 400);
    page.show();
    showToastOn(&page, QStringLiteral("提示"));
    // The guarded pointer turns null if the tip is deleted, which is what the check after the
    // click relies on.
    QPointer<Tip> tip = tipsOn(&page).first();

    // Nothing hides it by time: a wait past where a self-hiding notice
    // would have gone is the one way to see that no timer hides it.
    QTest::qWait(300);
    QVERIFY(tip->isVisible());

    QTest::mouseClick(tip->findChild<QPushButton *>(button), Qt::LeftButton);
    QVERIFY(!tip->isVisible());
    // A deleteLater would only be queued at this point; flushing deferred deletes makes it take
    // effect before the pointer is tested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(tip);
    QCOMPARE(tip->parentWidget(), &page);
}

void TestTip::twoToastsStack()
{
    QWidget page;
    page.resize(500, 400);
    page.show();
    showToastOn(&page, QStringLiteral("第一"));
    showToastOn(&page, QStringLiteral("第二"));
    const QList<Tip *> tips = tipsOn(&page);
    QCOMPARE(tips.size(), 2);
    // The second toast covers the first exactly, without an offset, so only the stacking order
    // tells them apart.
    QCOMPARE(tips.at(0)->geometry(), tips.at(1)->geometry());

    // The later one is on top; closing it reveals the first.
    const QPoint centre = tips.at(0)->geometry().center();
    // childAt gives the innermost visible child at the point, usually a part of the tip, hence the
    // ancestor test. The tip's geometry is already in page coordinates, as childAt expects.
    QVERIFY(tips.at(1)->isAncestorOf(page.childAt(centre)));
    QTest::mouseClick(tips.at(1)->findChild<QPushButton *>("knowButton"), Qt::LeftButton);
    QVERIFY(tips.at(0)->isAncestorOf(page.childAt(centre)));
}

void TestTip::markupIsShownAsText()
{
    QWidget page;
    page.resize(500, 400);
    showToastOn(&page, QStringLiteral("<b>张三</b><img src=x>"));
    auto *content = tipsOn(&page).first()->findChild<QLabel *>("contentLabel");
    // The format is the check that matters: text() returns the same string even when a label
    // renders it as rich text.
    QCOMPARE(content->textFormat(), Qt::PlainText);
    QCOMPARE(content->text(), QStringLiteral("<b>张三</b><img src=x>"));
}

void TestTip::dragMovesWithinParent()
{
    QWidget page;
    page.resize(500, 400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    showToastOn(&page, QStringLiteral("拖动"));
    Tip *tip = tipsOn(&page).first();
    const QPoint start = tip->pos();

    QWidget *title = tip->findChild<QLabel *>("titleLabel");
    const QPoint grip = title->rect().center();
    QTest::mousePress(title, Qt::LeftButton, Qt::NoModifier, grip);
    // The move goes to the tip itself, so its local position is mapped from the title into the
    // tip. The left button is listed as held, not as the cause of the event, as in a real drag.
    // From (130, 128) the tip should land at (155, 143).
    QMouseEvent move(QEvent::MouseMove, title->mapTo(tip, grip + QPoint(25, 15)),
                     title->mapToGlobal(grip + QPoint(25, 15)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(tip, &move);
    QTest::mouseRelease(title, Qt::LeftButton, Qt::NoModifier, grip + QPoint(25, 15));
    QCOMPARE(tip->pos(), start + QPoint(25, 15));
    QVERIFY(!tip->isWindow());

    // Without a held button nothing moves.
    QMouseEvent hover(QEvent::MouseMove, QPoint(5, 5), tip->mapToGlobal(QPoint(60, 60)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tip, &hover);
    QCOMPARE(tip->pos(), start + QPoint(25, 15));
}

void TestTip::toastOnNothingIsIgnored()
{
    showToastOn(nullptr, QStringLiteral("无处"));
    // A tip created without a parent would be a top-level window, so it would turn up in this
    // list.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        QVERIFY(!qobject_cast<Tip *>(window));
}

void TestTip::titleBarReachesTheCloseButton()
{
    // Pages sit on hosts whose style sheets paint every widget white.
    QWidget page;
    page.setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    page.resize(500, 400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    showToastOn(&page, QStringLiteral("已经是最后一页了"));
    Tip *tip = tipsOn(&page).first();
    // Both the picture and the rectangles below depend on final positions, so the layout must be
    // at rest before either is taken.
    QVERIFY(layoutSettled(tip));
    auto *bar = tip->findChild<QWidget *>("titleBar");
    auto *close = tip->findChild<QPushButton *>("closeBtn");
    const QImage drawn = tip->grab().toImage();
    const QRect button(close->mapTo(tip, QPoint(0, 0)), close->size());
    // The bar's grey runs under the logo, the title and the close button to
    // the panel's edge.
    const QColor grey(240, 241, 245);
    QCOMPARE(drawn.pixelColor(button.topRight()), grey);
    QCOMPARE(drawn.pixelColor(button.bottomRight()), grey);
    for (const char *name : {"logoLabel", "titleLabel"}) {
        auto *label = tip->findChild<QLabel *>(name);
        QCOMPARE(drawn.pixelColor(label->mapTo(tip, QPoint(0, 0))), grey);
    }
    // QRect::right() is the last column inside the button: left 200 and width 40 give 239. Adding
    // one gives the first column past it, which is where the bar's mapped width ends.
    QCOMPARE(bar->mapTo(tip, QPoint(bar->width(), 0)).x(), button.right() + 1);
}

void TestTip::keysCloseItAndGiveTheKeyboardBack_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void TestTip::keysCloseItAndGiveTheKeyboardBack()
{
    QFETCH(int, key);
    KeyWindow window;
    window.resize(500, 400);
    auto *field = new QLineEdit(&window);
    window.show();
    // focusWidget() reports a widget only while the application has an active window, so
    // activation must come before the focus checks.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QCOMPARE(QApplication::focusWidget(), field);

    showRequestFailureOn(&window, QStringLiteral("网络连接失败"));
    // value(0) yields null when no tip was made, so the next check fails cleanly where first()
    // would be invalid on an empty list.
    QPointer<Tip> tip = tipsOn(&window).value(0);
    QVERIFY(tip && tip->isVisible());
    QVERIFY(tip->isAncestorOf(QApplication::focusWidget()));
    // keyClick sends a press and a release. Either one, if left unaccepted by the tip, would
    // travel up the parents and be noted by the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QVERIFY(!tip->isVisible());
    // The key closed the tip and nothing else: the window never saw it.
    QCOMPARE(window.keys, QList<int>());
    // Closing must return the focus to the field that held it before the tip appeared.
    QCOMPARE(QApplication::focusWidget(), field);
}

void TestTip::oneFailureOfAWindowIsOneTip()
{
    QWidget window;
    window.resize(800, 600);
    auto *filter = new QWidget(&window);
    filter->setGeometry(0, 0, 800, 100);
    auto *rows = new QWidget(&window);
    rows->setGeometry(0, 100, 800, 500);
    window.show();
    const QString dead = QStringLiteral("网络连接失败");
    // The same message is reported from two sibling areas, so the single tip must come from
    // matching across the window, not within one widget.
    showRequestFailureOn(filter, dead);
    showRequestFailureOn(rows, dead);
    const auto shown = [&window] {
        // Searches the whole tree, since a tip may hang from any widget of the window, and counts
        // only visible ones because closed tips can stay alive as hidden children.
        int count = 0;
        for (const Tip *tip : window.findChildren<Tip *>())
            count += tip->isVisible() ? 1 : 0;
        return count;
    };
    QCOMPARE(shown(), 1);
    // Another cause is told beside it.
    showRequestFailureOn(rows, QStringLiteral("请求失败(500)"));
    QCOMPARE(shown(), 2);
}

QTEST_MAIN(TestTip)
#include "tst_tip.moc"
