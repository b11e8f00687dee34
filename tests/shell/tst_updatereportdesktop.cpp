#include "TestSupport.h"
#include "widgets/ScriptedAlerts.h"

#include "core/ConfigStore.h"
#include "shell/NewVersionTipWidget.h"
#include "shell/UpdaterLaunch.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

// The report of a failed update on a real X server with a window manager:
// the program shows it right after its first window, before the window
// manager has placed that window.
class TestUpdateReportDesktop : public QObject
{
    Q_OBJECT

private slots:
    void reportOpensCentredOnTheWindowJustShown();
    void reminderOpensCentredOnThePopup();
};

void TestUpdateReportDesktop::reportOpensCentredOnTheWindowJustShown()
{
    TempAppRoot root;
    ScriptedAlerts alerts;
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.resize(560, 440);
    // Shown as the program shows its start window, the report in the same turn.
    window.show();
    QVERIFY(showUpdateFailureReport({QStringLiteral("Domora"), QStringLiteral("--update-failed"),
                                     QStringLiteral("下载更新文件失败：Domora（服务器长时间没有回应）")}));
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(QTest::qWaitForWindowExposed(box));
    // Where the window manager put the window, far from the corner Qt had.
    QTRY_VERIFY(window.frameGeometry().topLeft() != QPoint(0, 0));
    const auto offCentre = [&] { return (box->frameGeometry().center() - window.frameGeometry().center()).manhattanLength(); };
    QTRY_VERIFY2(offCentre() <= 2, qPrintable(QStringLiteral("box %1,%2 window %3,%4")
                                                  .arg(box->frameGeometry().center().x())
                                                  .arg(box->frameGeometry().center().y())
                                                  .arg(window.frameGeometry().center().x())
                                                  .arg(window.frameGeometry().center().y())));
    forgetUpdateFailureReportForTests();
}

// 取消 after repeated postponements asks once more, over the pop-up.
void TestUpdateReportDesktop::reminderOpensCentredOnThePopup()
{
    TempAppRoot root;
    writeConfig(QStringLiteral("notice_update_count"), QStringLiteral("4"));
    ScriptedAlerts alerts;
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.resize(560, 440);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QPointer<NewVersionTipWidget> tip(new NewVersionTipWidget);
    tip->setVersionText(QStringLiteral("有新的版本"), QString());
    tip->show();
    QVERIFY(QTest::qWaitForWindowExposed(tip));
    tip->findChild<QPushButton *>(QStringLiteral("pushButton_cancle"))->click();
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(box));
    const auto offCentre = [&] { return (box->frameGeometry().center() - tip->frameGeometry().center()).manhattanLength(); };
    QTRY_VERIFY2(offCentre() <= 2, qPrintable(QStringLiteral("box %1,%2 pop-up %3,%4 window %5,%6")
                                                  .arg(box->frameGeometry().center().x())
                                                  .arg(box->frameGeometry().center().y())
                                                  .arg(tip->frameGeometry().center().x())
                                                  .arg(tip->frameGeometry().center().y())
                                                  .arg(window.frameGeometry().center().x())
                                                  .arg(window.frameGeometry().center().y())));
    delete tip;
}

QTEST_MAIN(TestUpdateReportDesktop)
#include "tst_updatereportdesktop.moc"
