/*
 * Checks the widget side of request messages: warnings, errors and the relogin prompt appear as
 * alert boxes, which ScriptedAlerts hands over through waitForBox. Text from a server must look
 * exactly as it was sent, and the prompt must run the registered relogin handler once it is
 * closed. The handler, the window name and the installed request UI are process-wide, so they are
 * set for the whole run and the two pointers are cleared at its end.
 */
#include "../ScriptedAlerts.h"
#include "support/TestSupport.h"

#include "core/AppGlobals.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/requests/WidgetRequestUi.h"

#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>

#include <memory>

namespace {
// recordRelogin is a free function without arguments, so its count has to live outside the test
// object. The prompt test sets it to 0 for each row.
int reloginRuns = 0;
void recordRelogin()
{
    ++reloginRuns;
}

// Gives the text a reader sees. QLabel by default shows text that looks like markup as rich text,
// so such text is parsed first: a label holding "&lt;b&gt;x" inside markup comes back as "<b>x".
QString shownText(AlertWidget *box)
{
    auto *label = box->findChild<QLabel *>("contentLabel");
    if (!Qt::mightBeRichText(label->text()))
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}
} // namespace

class TestWidgetRequestUi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void serverTextShownAsTyped_data();
    void serverTextShownAsTyped();
    void reloginPromptRunsReloginWhenClosed_data();
    void reloginPromptRunsReloginWhenClosed();
    void hidesTheGlobalBusyIndicator();
    void installSetsTheProcessWideUi();

private:
    // Kept until the test object is destroyed, so it outlasts all the slots.
    std::unique_ptr<TempAppRoot> root;
};

void TestWidgetRequestUi::initTestCase()
{
    root = std::make_unique<TempAppRoot>();
    setReloginHandler(&recordRelogin);
    currentWindowName = QStringLiteral("Main");
}

void TestWidgetRequestUi::cleanupTestCase()
{
    setReloginHandler(nullptr);
    setRequestUi(nullptr);
}

void TestWidgetRequestUi::serverTextShownAsTyped_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("markup") << false << "<b>粗体</b> & <img src=x>" << "警告";
    // The reader must see the characters "&amp;" themselves, not a lone ampersand.
    QTest::newRow("entity, no tag") << true << "A &amp; B" << "错误";
    QTest::newRow("line breaks") << false << "第一行\n第二行" << "警告";
    QTest::newRow("plain") << true << "服务器繁忙" << "错误";
}

void TestWidgetRequestUi::serverTextShownAsTyped()
{
    QFETCH(bool, error);
    QFETCH(QString, text);
    QFETCH(QString, title);
    ScriptedAlerts alerts;
    WidgetRequestUi ui;
    if (error)
        ui.showError(text);
    else
        ui.showWarning(text);
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    QCOMPARE(box->findChild<QLabel *>("titleLabel")->text(), title);
    QCOMPARE(shownText(box), text);
    QVERIFY(!box->findChild<QLabel *>("contentLabel")->text().contains("<b>"));
}

void TestWidgetRequestUi::reloginPromptRunsReloginWhenClosed_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("relogin button") << "knowButton";
    QTest::newRow("title-bar close") << "closeBtn";
}

void TestWidgetRequestUi::reloginPromptRunsReloginWhenClosed()
{
    QFETCH(QString, button);
    ScriptedAlerts alerts;
    WidgetRequestUi ui;
    reloginRuns = 0;
    ui.showReloginPrompt(QStringLiteral("登录已失效，请重新登录"));
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    QVERIFY(!box->parentWidget());
    QCOMPARE(box->findChild<QLabel *>("titleLabel")->text(), QStringLiteral("警告"));
    QCOMPARE(box->findChild<QPushButton *>("knowButton")->text(), QStringLiteral("重新登录"));
    // The prompt offers no way to decline: closing it from the title bar leads to the same handler
    // as its button.
    QVERIFY(!box->findChild<QPushButton *>("sureBtn"));
    QVERIFY(!box->findChild<QPushButton *>("cancleBtn"));
    // Showing the prompt must not run the handler; only the click below may.
    QCOMPARE(reloginRuns, 0);

    QTest::mouseClick(box->findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(reloginRuns, 1);
}

void TestWidgetRequestUi::hidesTheGlobalBusyIndicator()
{
    QWidget window;
    window.resize(300, 300);
    window.show();
    showBusyIndicatorOn(&window);
    QVERIFY(isBusyIndicatorVisible());
    WidgetRequestUi ui;
    ui.hideBusyIndicator();
    QVERIFY(!isBusyIndicatorVisible());
}

void TestWidgetRequestUi::installSetsTheProcessWideUi()
{
    installWidgetRequestUi();
    RequestUi *installed = requestUi();
    QVERIFY(dynamic_cast<WidgetRequestUi *>(installed));
    // A second install must keep the object already in place, so pointers obtained from
    // requestUi() stay valid.
    installWidgetRequestUi();
    QCOMPARE(requestUi(), installed);
}

QTEST_MAIN(TestWidgetRequestUi)
#include "tst_widgetrequestui.moc"
