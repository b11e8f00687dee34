/*
 * Drives the restricted-login window against a local HTTP server and checks both ways out of it:
 * dismissing it, or leaving the company by copying a fixed sentence into a confirmation box.
 * init() gives each case a fresh window and scripts a successful leave reply, which the failure
 * cases script over. The usual path is openConfirmation(), type() and press(), followed by checks
 * on the quitSuccess signal, the server's request log and the windows still open. Answers and
 * deletions arrive through the event loop, so such results are polled, and a case that expects no
 * request lets the server settle first.
 */
#include "TestSupport.h"
#include "widgets/ScriptedAlerts.h"

#include "core/ApiPaths.h"
#include "shell/LoginLimitWidget.h"
#include "standin/server/StandinServer.h"

#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <memory>

using standin::Reply;

namespace {

const QString leavePath = QStringLiteral("workcenter/leavecompany");
// The copy has to equal this character for character. The full-width comma and the closing stop
// belong to it, and rejected rows further down are made by changing exactly those.
const QString sentence = QStringLiteral("我自愿退出该公司，此账户中已上传的房源及客户资料将会被清空。");

} // namespace

// The reply column carries this type through QVariant, so addColumn and QFETCH need it known to
// the metatype system. The macro has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(standin::Reply)

class TestLoginLimitWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowLooks();
    void knowButtonClosesWithoutRequest();
    void confirmationBox();
    void copyMustMatchExactly_data();
    void copyMustMatchExactly();
    void cancelKeepsLimitWindow();
    void confirmedLeaveClosesBoth();
    void failedLeaveKeepsWindow_data();
    void failedLeaveKeepsWindow();

private:
    // Presses "退出该公司" and returns the confirmation box that came up.
    AlertWidget *openConfirmation(ScriptedAlerts &alerts, int index = 0);
    static void type(AlertWidget *box, const QString &text);
    static QString subText(AlertWidget *box) { return box->findChild<QLabel *>("label_tip")->text(); }
    static void press(AlertWidget *box, const char *button)
    {
        QTest::mouseClick(box->findChild<QPushButton *>(button), Qt::LeftButton);
    }

    standin::StandinServer m_server;
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_requestUi;
    // Turns null by itself when the window is deleted, which is how the cases see that it has
    // closed and how cleanup() can delete it without asking first.
    QPointer<LoginLimitWidget> m_window;
};

void TestLoginLimitWidget::initTestCase()
{
    // A proxy set on the machine could otherwise take the requests meant for the local server.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
}

void TestLoginLimitWidget::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_requestUi = std::make_unique<RecordingRequestUi>();
    m_server.clearScripts();
    m_server.clearLog();
    m_server.script(leavePath, Reply::envelope(200, QJsonValue(), QStringLiteral("已退出公司")));
    m_window = new LoginLimitWidget;
    m_window->setContent(QStringLiteral("该账号已被限制登录"));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestLoginLimitWidget::cleanup()
{
    // Does nothing when the case already closed the window, since the pointer is null then.
    // Windows go before the recorder and the temporary root they may still use.
    delete m_window;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_requestUi.reset();
    m_root.reset();
}

AlertWidget *TestLoginLimitWidget::openConfirmation(ScriptedAlerts &alerts, int index)
{
    QTest::mouseClick(m_window->findChild<QPushButton *>("quitPushButton"), Qt::LeftButton);
    // The index counts the boxes seen by this ScriptedAlerts: 0 is the first press in a case, 1
    // the second. Callers check the result, because waiting can end without a box.
    return alerts.waitForBox(index);
}

void TestLoginLimitWidget::type(AlertWidget *box, const QString &text)
{
    auto *edit = box->findChild<QLineEdit *>("lineEdit_content");
    // Typed as one input: key events carry no Chinese characters.
    edit->selectAll();
    // insert() replaces the selection, so a second call swaps the whole text instead of adding to
    // it, and an empty text clears the field.
    edit->insert(text);
}

void TestLoginLimitWidget::windowLooks()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("登录受限"));
    QVERIFY(m_window->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
    // Without it X11 draws its default buttons whatever the hints say.
    QVERIFY(m_window->windowFlags() & Qt::CustomizeWindowHint);
    QVERIFY(m_window->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!m_window->windowIcon().isNull());
    QCOMPARE(m_window->size(), QSize(400, 200));

    // The server's text is shown as it is, never as markup; long text wraps.
    auto *content = m_window->findChild<QLabel *>("contentLabel");
    const QString message = QStringLiteral("<b>限制</b> ") + QString(200, QChar(0x9650));
    m_window->setContent(message);
    QCOMPARE(content->text(), message);
    QCOMPARE(content->textFormat(), Qt::PlainText);
    QVERIFY(content->wordWrap());
}

void TestLoginLimitWidget::knowButtonClosesWithoutRequest()
{
    QSignalSpy quit(m_window.data(), &LoginLimitWidget::quitSuccess);
    QTest::mouseClick(m_window->findChild<QPushButton *>("knowButton"), Qt::LeftButton);
    // Polled because the window is deleted from the event loop, after the click has returned. The
    // two zero counts below then show that closing alone neither leaves the company nor tells the
    // server.
    QTRY_VERIFY(!m_window);
    QCOMPARE(quit.count(), 0);
    QCOMPARE(m_server.requestCount(), 0);
}

void TestLoginLimitWidget::confirmationBox()
{
    ScriptedAlerts alerts;
    AlertWidget *box = openConfirmation(alerts);
    QVERIFY(box);
    QCOMPARE(box->parentWidget(), m_window.data());
    QCOMPARE(box->findChild<QLabel *>("titleLabel")->text(), QStringLiteral("退出公司"));
    QCOMPARE(box->findChild<QPushButton *>("sureBtn")->text(), QStringLiteral("退出公司"));
    QVERIFY(box->findChild<QPushButton *>("cancleBtn"));
    auto *edit = box->findChild<QLineEdit *>("lineEdit_content");
    QCOMPARE(edit->placeholderText(), QStringLiteral("请输入以上【】内容"));
    QCOMPARE(edit->text(), QString());
    const QString prompt = box->findChild<QLabel *>("label_title")->text();
    QVERIFY(prompt.startsWith(QStringLiteral("您确定要退出所在公司吗？如确定退出，请抄写以下内容确认退出公司：【")));
    QVERIFY(prompt.contains(QStringLiteral("<span style=\" font-size:13px; color:#ff0000;\">") + sentence
                            + QStringLiteral("</span>】")));

    // Each press opens a box of its own.
    box->closeWidget();
    QVERIFY(openConfirmation(alerts, 1));
    QCOMPARE(alerts.shown.size(), 2);
}

void TestLoginLimitWidget::copyMustMatchExactly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << QString();
    // Drops one character, the closing stop, so a comparison that forgave missing punctuation
    // would fail here.
    QTest::newRow("no final stop") << sentence.left(sentence.size() - 1);
    QTest::newRow("added space") << sentence + QLatin1Char(' ');
    QTest::newRow("leading space") << QLatin1Char(' ') + sentence;
    QTest::newRow("ascii comma") << QString(sentence).replace(QStringLiteral("，"), QStringLiteral(","));
}

void TestLoginLimitWidget::copyMustMatchExactly()
{
    QFETCH(QString, typed);
    ScriptedAlerts alerts;
    AlertWidget *box = openConfirmation(alerts);
    QVERIFY(box);
    type(box, typed);
    press(box, "sureBtn");
    QCOMPARE(subText(box), QStringLiteral("抄写内容与【】部分不一致！"));
    QVERIFY(box->isVisible());

    // Corrected on the second try, the same box sends the request.
    QSignalSpy quit(m_window.data(), &LoginLimitWidget::quitSuccess);
    // The refused text is still in the field; type() overwrites it. The single logged request
    // further down also proves that the refused press sent nothing.
    type(box, sentence);
    press(box, "sureBtn");
    QTRY_COMPARE(quit.count(), 1);
    QCOMPARE(m_server.requestsTo(leavePath).size(), 1);
}

void TestLoginLimitWidget::cancelKeepsLimitWindow()
{
    ScriptedAlerts alerts;
    AlertWidget *box = openConfirmation(alerts);
    QVERIFY(box);
    QPointer<AlertWidget> guard(box);
    type(box, sentence);
    press(box, "cancleBtn");
    QTRY_VERIFY(!guard);
    QVERIFY(m_window && m_window->isVisible());
    // A request already on its way would not be in the log yet, so the zero count means something
    // only once the server is quiet.
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(m_server.requestCount(), 0);
}

void TestLoginLimitWidget::confirmedLeaveClosesBoth()
{
    ScriptedAlerts alerts;
    QSignalSpy quit(m_window.data(), &LoginLimitWidget::quitSuccess);
    AlertWidget *box = openConfirmation(alerts);
    QVERIFY(box);
    QPointer<AlertWidget> guard(box);
    type(box, sentence);
    press(box, "sureBtn");
    // Checked with no event loop in between: the box hides within the press itself, before the
    // server has answered. The limit window goes only after the success signal.
    QVERIFY(!box->isVisible());
    QTRY_COMPARE(quit.count(), 1);
    QTRY_VERIFY(!m_window);
    QVERIFY(!guard);

    const QList<standin::Request> requests = m_server.requestsTo(leavePath);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().method, QByteArray("POST"));
    QVERIFY(requests.first().body.isEmpty());
    QVERIFY(m_requestUi->events.isEmpty());
}

void TestLoginLimitWidget::failedLeaveKeepsWindow_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::newRow("refused") << Reply::envelope(405, QJsonValue(), QStringLiteral("您当前未加入任何公司"));
    QTest::newRow("session ended") << Reply::envelope(400, QJsonValue(), QStringLiteral("登录已失效，请重新登录"));
    // Not an envelope at all, so this row covers a reply whose body cannot be read as the usual
    // JSON.
    QTest::newRow("server error") << Reply::raw(500, "oops");
}

void TestLoginLimitWidget::failedLeaveKeepsWindow()
{
    QFETCH(Reply, reply);
    m_server.script(leavePath, reply);
    ScriptedAlerts alerts;
    QSignalSpy quit(m_window.data(), &LoginLimitWidget::quitSuccess);
    AlertWidget *box = openConfirmation(alerts);
    QVERIFY(box);
    type(box, sentence);
    press(box, "sureBtn");
    QTRY_COMPARE(m_server.requestsTo(leavePath).size(), 1);
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(quit.count(), 0);
    QVERIFY(m_window && m_window->isVisible());
    QVERIFY(m_requestUi->events.isEmpty());
    // Still only the confirmation box: a refused leave brings up no further message box, and the
    // recorder above saw no event either.
    QCOMPARE(alerts.shown.size(), 1);

    // The user may try again.
    m_server.script(leavePath, Reply::envelope(200));
    box = openConfirmation(alerts, 1);
    QVERIFY(box);
    type(box, sentence);
    press(box, "sureBtn");
    QTRY_COMPARE(quit.count(), 1);
}

QTEST_MAIN(TestLoginLimitWidget)
#include "tst_loginlimitwidget.moc"
