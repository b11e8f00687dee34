// On a real X server with a plain window manager: a notice's pictures open
// in the picture viewer from the notice's own picture, as the user opens
// them, and the viewer closes by the window's × and by Escape; the notice
// lives on and opens it again. The hot keys are changed by the keyboard
// alone, the keys coming from the X server as the user types them.
#include "KeyboardKit.h"
#include "TestSupport.h"
#include "../widgets/ScriptedAlerts.h"
#include "WindowCloser.h"

#include "core/ConfigStore.h"
#include "personal/QuickKeyLineEdit.h"
#include "personal/SystemSetWidget.h"
#include "personal/notices/GongGaoDetailWidget.h"
#include "widgets/media/ImageShowLabel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QtTest>

class TestPersonalViewers : public QObject
{
    Q_OBJECT

private slots:
    void noticePicturesCloseAndTheNoticeStays();
    void hotKeyChangedByKeyboardAlone();
};

void TestPersonalViewers::noticePicturesCloseAndTheNoticeStays()
{
    TempAppRoot root;
    ScriptedAlerts alerts;
    const QJsonArray pictures = QJsonArray::fromStringList(writePictures(root.path(), 2));
    QCOMPARE(pictures.size(), 2);
    GongGaoDetailWidget notice(0);
    notice.resize(700, 800);
    notice.show();
    // The detail's reply, as the notice list opens it.
    notice.dealMessageDetailData(QJsonObject{{"id", 5}, {"title", "年终安排"}, {"time", "2024-05-01 10:00"},
                                             {"content", "见图"}, {"picture", pictures}});
    QCOMPARE(notice.pictureLabels().size(), 2);
    ImageShowLabel *picture = notice.pictureLabels().at(1);
    QVERIFY(QTest::qWaitForWindowExposed(&notice));
    const QString failed = opensAndCloses(&notice, [picture] { userClick(picture); }, "PhotoShowWidget");
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

// Tab and Shift+Tab only move the keyboard between the keys: the key left
// keeps what it showed, also when the Shift of Shift+Tab was pressed in it,
// and 完成 pressed by Space stores what is shown.
void TestPersonalViewers::hotKeyChangedByKeyboardAlone()
{
    TempAppRoot root;
    for (const char *key : {"QuickKey_lock", "QuickKey_change", "QuickKey_exit"})
        removeConfig(QLatin1String(key));
    QWidget host;
    host.resize(900, 700);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *settings = new SystemSetWidget;
    settings->setCurrentPage(2);
    QWidget *popup = keyboard::framed(&host, settings, QStringLiteral("系统设置"), QSize(700, 525));
    QVERIFY(popup);
    QTRY_VERIFY(popup->isActiveWindow());
    QWidget *page = settings->page(2);
    auto *lock = page->findChild<QuickKeyLineEdit *>(QStringLiteral("quickKeyEdit_1"));
    auto *change = page->findChild<QuickKeyLineEdit *>(QStringLiteral("quickKeyEdit_2"));
    auto *exit = page->findChild<QuickKeyLineEdit *>(QStringLiteral("quickKeyEdit_3"));
    auto *edit = page->findChild<QPushButton *>(QStringLiteral("editPushButton"));
    edit->setFocus(Qt::TabFocusReason);
    QVERIFY(keyboard::press(Qt::Key_Space));
    QTRY_COMPARE(edit->text(), QStringLiteral("完成"));
    QTRY_COMPARE(QApplication::focusWidget(), lock);

    QVERIFY(keyboard::press(Qt::Key_F5, Qt::ControlModifier));
    QTRY_COMPARE(lock->text(), QStringLiteral("Ctrl+F5"));
    QVERIFY(keyboard::press(Qt::Key_Tab));
    QTRY_COMPARE(QApplication::focusWidget(), change);
    QVERIFY(keyboard::press(Qt::Key_Tab));
    QTRY_COMPARE(QApplication::focusWidget(), exit);
    QCOMPARE(exit->text(), QStringLiteral("Esc"));
    // Back to 切换 and on again: no key of the way is taken for a hot key.
    QVERIFY(keyboard::press(Qt::Key_Tab, Qt::ShiftModifier));
    QTRY_COMPARE(QApplication::focusWidget(), change);
    QCOMPARE(exit->text(), QStringLiteral("Esc"));
    QVERIFY(keyboard::press(Qt::Key_F6, Qt::ControlModifier));
    QTRY_COMPARE(change->text(), QStringLiteral("Ctrl+F6"));
    QVERIFY(keyboard::press(Qt::Key_Tab));
    QTRY_COMPARE(QApplication::focusWidget(), exit);
    QCOMPARE(exit->text(), QStringLiteral("Esc"));
    QCOMPARE(change->text(), QStringLiteral("Ctrl+F6"));
    QVERIFY(keyboard::press(Qt::Key_Tab));
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(exit->text(), QStringLiteral("Esc"));

    QVERIFY(keyboard::press(Qt::Key_Space));
    QTRY_COMPARE(edit->text(), QStringLiteral("设置"));
    QCOMPARE(readConfig(QStringLiteral("QuickKey_lock")), QStringLiteral("Ctrl+F5"));
    QCOMPARE(readConfig(QStringLiteral("QuickKey_change")), QStringLiteral("Ctrl+F6"));
    QCOMPARE(readConfig(QStringLiteral("QuickKey_exit")), QStringLiteral("Esc"));
}

QTEST_MAIN(TestPersonalViewers)
#include "tst_personalviewers.moc"
