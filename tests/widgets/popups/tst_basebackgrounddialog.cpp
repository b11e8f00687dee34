/*
 * Checks a titled dialog, from construction through opening to its different endings, against the
 * shared list of open pop-up frames. Before every test, and every data row, init() shows a main
 * window and resets that list to it alone; cleanup() deletes the dialogs and pop-ups a test left
 * behind and empties the list. Tests can therefore allocate dialogs with plain new and compare the
 * list with exact contents. Input reaches the widgets as synthetic events, so a test must mind
 * which widget gets an event and when deferred deletion runs.
 */
#include "../ScriptedAlerts.h"
#include "support/TestSupport.h"

#include "widgets/popups/BaseBackgroundDialog.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/PopupHosts.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

QWidget *panelOf(BaseBackgroundDialog *dialog)
{
    return dialog->findChild<QWidget *>(QStringLiteral("widget"));
}

// Order counts: the list runs from the oldest surface to the newest. An entry whose widget was
// destroyed without being taken out comes back as nullptr, so comparing with an exact list also
// catches stale entries.
QList<QWidget *> liveFrames()
{
    QList<QWidget *> frames;
    for (const QPointer<QWidget> &frame : qAsConst(openPopupFrames()))
        frames << frame.data();
    return frames;
}

// Sends the event straight to the widget and returns once it is handled. The global position is
// worked out from where the widget stands at that moment, so after the dialog has moved the same
// local point means another place on the screen. A move names no button as its cause; held tells
// which are down.
void mouse(QWidget *widget, QEvent::Type type, const QPoint &local, Qt::MouseButtons held)
{
    QMouseEvent event(type, local, widget->mapToGlobal(local),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

// Qt Test runs the private slots in declaration order, with init() and cleanup() around each run;
// a slot ending in _data supplies the rows for the slot of the same name. The application root
// made in initTestCase() stays for the whole run, while the main window is replaced for each row.
class TestBaseBackgroundDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { root = std::make_unique<TempAppRoot>(); }
    void init();
    void cleanup();

    void form_data();
    void form();
    void insertedPageJoinsThePopups();
    void endings_data();
    void endings();
    void closeWithoutExec();
    void escapeAsksBeforeDroppingTypedWork();
    void popupsOpenOverTheDialog();
    void deletedDirectly();
    void dragByTitleBar_data();
    void dragByTitleBar();

private:
    std::unique_ptr<TempAppRoot> root;
    std::unique_ptr<QWidget> mainWindow;
};

void TestBaseBackgroundDialog::init()
{
    mainWindow = std::make_unique<QWidget>();
    mainWindow->resize(1280, 800);
    mainWindow->show();
    openPopupFrames() = {mainWindow.get()};
}

void TestBaseBackgroundDialog::cleanup()
{
    const auto windows = QApplication::topLevelWidgets();
    // Guarded pointers, because deleting one window can take another of the list with it as its
    // child; that entry is then null, and deleting null does nothing.
    QList<QPointer<QWidget>> leftovers;
    for (QWidget *window : windows) {
        if (qobject_cast<BaseBackgroundDialog *>(window) || qobject_cast<CommonAddWidget *>(window))
            leftovers << window;
    }
    qDeleteAll(leftovers);
    // Objects closed by a test may still be waiting for deferred deletion. They are flushed while
    // the main window is alive, and only then is it destroyed and the list emptied, so nothing
    // carries over into the next row.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mainWindow.reset();
    openPopupFrames().clear();
}

void TestBaseBackgroundDialog::form_data()
{
    QTest::addColumn<bool>("translucent");
    QTest::newRow("translucent") << true;
    QTest::newRow("opaque") << false;
}

void TestBaseBackgroundDialog::form()
{
    QFETCH(bool, translucent);
    auto *dialog = new BaseBackgroundDialog(mainWindow.get(), QStringLiteral("<b>房源详情</b>"), translucent);
    QCOMPARE(dialog->size(), QSize(594, 471));
    QVERIFY(dialog->windowFlags() & Qt::Tool);
    QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(dialog->testAttribute(Qt::WA_TranslucentBackground), translucent);
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    auto *title = dialog->findChild<QLabel *>(QStringLiteral("titleLabel"));
    QCOMPARE(title->text(), QStringLiteral("<b>房源详情</b>"));
    // Plain-text format makes the label show the bold tags in the title literally instead of
    // reading them as markup.
    QCOMPARE(title->textFormat(), Qt::PlainText);
    QCOMPARE(dialog->findChild<QWidget *>(QStringLiteral("titleWidget"))->maximumHeight(), 40);
    auto *close = dialog->findChild<QPushButton *>(QStringLiteral("closeBtn"));
    QCOMPARE(close->maximumSize(), QSize(20, 20));
    QCOMPARE(close->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(dialog->findChild<QLayout *>(QStringLiteral("contentVerticalLayout")));
    QCOMPARE(panelOf(dialog)->focusPolicy(), Qt::StrongFocus);
    auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(panelOf(dialog)->graphicsEffect());
    QVERIFY(shadow);
    QCOMPARE(shadow->color(), QColor(120, 120, 120, 255));
    QCOMPARE(shadow->blurRadius(), 6.0);
    QCOMPARE(shadow->offset(), QPointF(0, 0));
    // Construction alone registers nothing; the dialog's panel joins the list when a page is
    // inserted.
    QCOMPARE(liveFrames(), QList<QWidget *>{mainWindow.get()});
}

void TestBaseBackgroundDialog::insertedPageJoinsThePopups()
{
    auto *dialog = new BaseBackgroundDialog(mainWindow.get(), QStringLiteral("房源详情"), true);
    auto *page = new QWidget;
    dialog->insertContentWidget(0, page);
    QCOMPARE(page->parentWidget(), dialog->findChild<QWidget *>(QStringLiteral("contentWidget")));
    QCOMPARE(liveFrames(), (QList<QWidget *>{mainWindow.get(), panelOf(dialog)}));
}

void TestBaseBackgroundDialog::endings_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("closes");
    QTest::newRow("close button") << "button" << 1 << 1;
    QTest::newRow("the page's own signal") << "slot" << 1 << 1;
    // Escape ends with QDialog::Rejected, which is 0, and does not emit hasClose; the other two
    // endings return 1 and emit it once.
    QTest::newRow("Escape") << "escape" << 0 << 0;
}

void TestBaseBackgroundDialog::endings()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    QFETCH(int, closes);
    QPointer<BaseBackgroundDialog> dialog = new BaseBackgroundDialog(mainWindow.get(), QStringLiteral("房源详情"), true);
    dialog->resize(862, 650);
    QPointer<QWidget> page = new QWidget;
    dialog->insertContentWidget(0, page);
    QSignalSpy closed(dialog.data(), &BaseBackgroundDialog::hasClose);
    // exec() blocks, so the ending is queued first and runs once its event loop turns. With the
    // dialog as the timer's context, the call is dropped if the dialog dies first.
    QTimer::singleShot(0, dialog, [dialog, how] {
        if (how == QLatin1String("button"))
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("closeBtn")), Qt::LeftButton);
        else if (how == QLatin1String("slot"))
            dialog->closeWidget();
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QCOMPARE(dialog->exec(), result);
    QCOMPARE(closed.count(), closes);
    // With delete-on-close set, exec() destroys the dialog before it returns, and the page goes
    // with it as a descendant.
    QVERIFY(!dialog);
    QVERIFY(!page);
    QCOMPARE(liveFrames(), QList<QWidget *>{mainWindow.get()});
}

void TestBaseBackgroundDialog::closeWithoutExec()
{
    QPointer<BaseBackgroundDialog> dialog = new BaseBackgroundDialog(mainWindow.get(), QStringLiteral("详情"), true);
    dialog->insertContentWidget(0, new QWidget);
    dialog->show();
    QSignalSpy closed(dialog.data(), &BaseBackgroundDialog::hasClose);
    dialog->closeWidget();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(liveFrames(), QList<QWidget *>{mainWindow.get()});
    // Without exec() the deletion is only posted: the dialog is hidden and off the list at once,
    // but the object exists until the deferred deletes are delivered.
    QVERIFY(dialog && !dialog->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog);
}

void TestBaseBackgroundDialog::popupsOpenOverTheDialog()
{
    auto *dialog = new BaseBackgroundDialog(mainWindow.get(), QStringLiteral("房源详情"), true);
    dialog->insertContentWidget(0, new QWidget);
    dialog->show();

    // A new pop-up shades the newest listed surface, here the dialog's panel. After closeWidget()
    // that is the main window again, although the dialog object has not been deleted yet.
    auto *over = new CommonAddWidget;
    over->showWidget(QString());
    QCOMPARE(over->shadeButton()->parentWidget(), panelOf(dialog));
    delete over;

    dialog->closeWidget();
    auto *after = new CommonAddWidget;
    after->showWidget(QString());
    QCOMPARE(after->shadeButton()->parentWidget(), mainWindow.get());
    delete after;
}

void TestBaseBackgroundDialog::deletedDirectly()
{
    auto *dialog = new BaseBackgroundDialog(mainWindow.get(), QStringLiteral("房源详情"), false);
    dialog->insertContentWidget(0, new QWidget);
    delete dialog;
    // No close ran here, so destruction itself has to take the panel off the list.
    QCOMPARE(liveFrames(), QList<QWidget *>{mainWindow.get()});
    QVERIFY(openPopupFrames().size() == 1);
}

void TestBaseBackgroundDialog::dragByTitleBar_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("drags");
    QTest::newRow("title bar") << 20 << true;
    // The title bar reaches to y = 40 inclusive and 41 is already body; the two rows pin that
    // limit.
    QTest::newRow("last line of the title bar") << 40 << true;
    QTest::newRow("body") << 41 << false;
    QTest::newRow("far in the body") << 300 << false;
}

void TestBaseBackgroundDialog::dragByTitleBar()
{
    QFETCH(int, y);
    QFETCH(bool, drags);
    auto *dialog = new BaseBackgroundDialog(mainWindow.get(), QStringLiteral("房源详情"), true);
    dialog->move(200, 150);
    dialog->show();
    mouse(dialog, QEvent::MouseButtonPress, QPoint(200, y), Qt::LeftButton);
    QCOMPARE(dialog->cursor().shape(), drags ? Qt::ClosedHandCursor : Qt::ArrowCursor);
    mouse(dialog, QEvent::MouseMove, QPoint(230, y + 20), Qt::LeftButton);
    // Pressed at (200, y) and moved to (230, y + 20), the pointer went by (30, 20), which takes
    // the dialog from (200, 150) to (230, 170).
    QCOMPARE(dialog->pos(), drags ? QPoint(230, 170) : QPoint(200, 150));
    // The pointer keeps its place on the title bar as the dialog follows.
    const QPoint onTitle = drags ? QPoint(200, y) : QPoint(230, y + 20);
    mouse(dialog, QEvent::MouseMove, onTitle + QPoint(10, 0), Qt::LeftButton);
    QCOMPARE(dialog->pos(), drags ? QPoint(240, 170) : QPoint(200, 150));
    mouse(dialog, QEvent::MouseButtonRelease, onTitle + QPoint(10, 0), Qt::NoButton);
    QCOMPARE(dialog->cursor().shape(), Qt::ArrowCursor);
    // After the release a move must not drag, even though this event still reports the left button
    // as held.
    mouse(dialog, QEvent::MouseMove, onTitle + QPoint(60, 40), Qt::LeftButton);
    QCOMPARE(dialog->pos(), drags ? QPoint(240, 170) : QPoint(200, 150));
}

QTEST_MAIN(TestBaseBackgroundDialog)
// Escape drops what was typed into the dialog's page only after the
// program's box asked: 取消 keeps the dialog, 确定 ends it as Escape did.
void TestBaseBackgroundDialog::escapeAsksBeforeDroppingTypedWork()
{
    ScriptedAlerts alerts;
    QPointer<BaseBackgroundDialog> dialog = new BaseBackgroundDialog(mainWindow.get(), QStringLiteral("详情"), true);
    auto *field = new QLineEdit;
    dialog->insertContentWidget(0, field);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("chen"));
    QTest::keyClick(field, Qt::Key_Escape);
    AlertWidget *box = alerts.boxWith(QStringLiteral("内容尚未保存，确定要关闭吗？"));
    QVERIFY2(box, "Escape dropped typed work without asking");
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("cancleBtn")), Qt::LeftButton);
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(field->text(), QStringLiteral("chen"));

    QTest::keyClick(field, Qt::Key_Escape);
    // Boxes are counted from zero, so 1 is the second question.
    box = alerts.waitForBox(1);
    QVERIFY(box);
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("sureBtn")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog || !dialog->isVisible(), 20000);
    // The dialog may already be deleted by now; its result can be read only while it exists.
    QCOMPARE(dialog ? dialog->result() : int(QDialog::Rejected), int(QDialog::Rejected));
}

#include "tst_basebackgrounddialog.moc"
