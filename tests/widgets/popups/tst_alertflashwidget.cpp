/*
 * Tests a notice strip that closes and deletes itself after a given time. They cover its fixed
 * look, how the time argument becomes the timer's interval, and the two ways a strip ends: by its
 * own timer, or with its parent. The strips are made with new under a page, and where the end
 * matters a QPointer turns null to show it.
 */
#include "widgets/popups/AlertFlashWidget.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QtTest>

class TestAlertFlashWidget : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void displayTime_data();
    void displayTime();
    void defaultTimeClosesAndDeletes();
    void noticesOnTopOfEachOther();
    void parentDeletedFirst();
};

void TestAlertFlashWidget::form()
{
    QWidget page;
    page.show();
    const QString text = QStringLiteral("<b>房源图片下载成功！</b>");
    auto *notice = new AlertFlashWidget(text, 1500, &page);
    QCOMPARE(notice->objectName(), QStringLiteral("AlertFlashWidget"));
    QCOMPARE(notice->size(), QSize(360, 45));
    QCOMPARE(notice->minimumHeight(), 45);
    QCOMPARE(notice->maximumHeight(), 45);
    QVERIFY(!notice->isWindow());
    QCOMPARE(notice->parentWidget(), &page);
    QVERIFY(notice->testAttribute(Qt::WA_DeleteOnClose));
    // It neither places nor shows itself.
    QVERIFY(!notice->isVisible());
    QCOMPARE(notice->pos(), QPoint(0, 0));

    auto *label = notice->findChild<QLabel *>(QStringLiteral("label"));
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    // As plain text, the <b> tags in the message show as characters and are not read as markup.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    // A hidden widget gets its style only when it is polished. The strip is never shown here, so
    // the colours and font are read after forcing that.
    label->ensurePolished();
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 112, 12));
    QCOMPARE(label->palette().color(QPalette::Window), QColor(166, 252, 189));
    QCOMPARE(label->font().pixelSize(), 15);
}

void TestAlertFlashWidget::displayTime_data()
{
    QTest::addColumn<int>("msec");
    QTest::addColumn<int>("interval");
    QTest::newRow("after an invitation") << 3000 << 3000;
    QTest::newRow("after saving pictures") << 1500 << 1500;
    // Times of zero or less fall back to 2000 ms: 0 and -300 both give 2000, while 1500 is taken
    // as it is.
    QTest::newRow("zero") << 0 << 2000;
    QTest::newRow("negative") << -300 << 2000;
}

void TestAlertFlashWidget::displayTime()
{
    QFETCH(int, msec);
    QFETCH(int, interval);
    QWidget page;
    auto *notice = new AlertFlashWidget(QString(), msec, &page);
    const QList<QTimer *> timers = notice->findChildren<QTimer *>();
    QCOMPARE(timers.size(), 1);
    QVERIFY(timers.first()->isSingleShot());
    // The timer already runs although the strip was never shown, so the time counts from
    // construction.
    QVERIFY(timers.first()->isActive());
    QCOMPARE(timers.first()->interval(), interval);
}

void TestAlertFlashWidget::defaultTimeClosesAndDeletes()
{
    QWidget page;
    page.resize(600, 400);
    page.show();
    QElapsedTimer clock;
    clock.start();
    QPointer<AlertFlashWidget> notice = new AlertFlashWidget(QString(), 0, &page);
    notice->move((page.width() - notice->width()) / 2, 40);
    notice->show();
    QTRY_VERIFY(notice.isNull());
    // Qt's default coarse timers may fire 5 % early: 2000 ms less 100 gives 1900.
    QVERIFY(clock.elapsed() >= 1900);
    QVERIFY(page.findChildren<QWidget *>().isEmpty());
}

void TestAlertFlashWidget::noticesOnTopOfEachOther()
{
    QWidget page;
    page.resize(600, 400);
    page.show();
    // The times lie half a second apart, which leaves room to see the second strip still up after
    // the first has gone.
    QPointer<AlertFlashWidget> first = new AlertFlashWidget(QStringLiteral("一"), 100, &page);
    QPointer<AlertFlashWidget> second = new AlertFlashWidget(QStringLiteral("二"), 600, &page);
    for (AlertFlashWidget *notice : {first.data(), second.data()}) {
        notice->move((page.width() - notice->width()) / 2, 35);
        notice->show();
    }
    QCOMPARE(first->geometry(), second->geometry());

    QTRY_VERIFY(first.isNull());
    QVERIFY(second);
    QVERIFY(second->isVisible());
    QTRY_VERIFY(second.isNull());
}

void TestAlertFlashWidget::parentDeletedFirst()
{
    auto *page = new QWidget;
    QPointer<AlertFlashWidget> notice = new AlertFlashWidget(QStringLiteral("再见"), 50, page);
    notice->show();
    // The page goes well within the strip's 50 ms, so its timer is still pending at this point.
    delete page;
    QVERIFY(notice.isNull());
    // The timer went with the strip: nothing fires into freed memory. A wait
    // past its 50 ms is the one way to see that.
    QTest::qWait(100);
}

QTEST_MAIN(TestAlertFlashWidget)
#include "tst_alertflashwidget.moc"
