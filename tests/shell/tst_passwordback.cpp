/*
 * Drives a PasswordBack page with simulated clicks and keys against a StandinServer owned by the
 * test object, and checks both what the user sees and what was posted. init() scripts a success
 * for both paths and builds a new page in a new window; a test that needs a refusal replaces the
 * script before pressing a button. The server is shared by the tests, so its scripts and log are
 * cleared before each one. Replies arrive through the event loop, so expected changes are awaited
 * with the QTRY macros, and several checks that nothing came let testwaits::settle() finish first.
 */
#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "shell/PasswordBack.h"
#include "standin/server/StandinServer.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

using standin::Reply;

namespace {

// Serves both to script the server's reply and to look up the recorded requests, so it has to
// match the path the page really posts to.
const QString codePath = QStringLiteral("userinfo/getphonecode");
const QString changePath = QStringLiteral("userinfo/newPassword");

// Object names of the page's inputs. findChild() matches them exactly and gives null otherwise, so
// renaming a widget in the form means changing its name here too.
const char *const phoneField = "le_passwordback__tel_num";
const char *const codeField = "lineEdit_mobile_code";
const char *const passwordField = "le_passwordback_password";
const char *const confirmField = "le_passwordback_password_make_true";

using Form = QList<QPair<QString, QString>>;

} // namespace

// Lets a Reply travel in a QVariant, which addColumn<Reply>() and QFETCH need in changeFailure.
// The macro specialises a Qt template, so it has to stand at global scope, outside the anonymous
// namespace.
Q_DECLARE_METATYPE(standin::Reply)

class TestPasswordBack : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once, but init() and cleanup() around each test function and again for
    // each of its data rows.
    void initTestCase();
    void init();
    void cleanup();

    void opensWithoutTip();
    // Qt Test pairs rows and test by name: the slot named like the test plus "_data" fills the
    // table that QFETCH reads.
    void presetPhone_data();
    void presetPhone();
    void checksInOrder_data();
    void checksInOrder();
    void typingHidesTip_data();
    void typingHidesTip();
    void sendWithoutPhoneDoesNothing();
    void sendPostsCodeRequestAndCountsDown();
    void codeRefusalShowsNothing();
    void changeSucceedsThenReturnsToLogin();
    void changeFailure_data();
    void changeFailure();
    void refusalGivesTheKeyboardToItsField_data();
    void refusalGivesTheKeyboardToItsField();
    void leavingEndsCountdownAndClears_data();
    void leavingEndsCountdownAndClears();
    void tipLineKeepsTheFormInPlace();
    void onePressOneChange();

private:
    QLineEdit *field(const char *name) const { return m_page->findChild<QLineEdit *>(name); }
    QToolButton *sendButton() const { return m_page->findChild<QToolButton *>("toolButton_send"); }
    QWidget *tipLine() const { return m_page->findChild<QWidget *>("widget_tip"); }
    QString tipText() const { return m_page->findChild<QLabel *>("label_tip")->text(); }
    // Null until a send with a phone number has started the first countdown. After that the timer
    // object stays and is merely stopped, so tests ask isActive() once a countdown has run.
    QTimer *countdown() const { return m_page->findChild<QTimer *>("countdownTimer"); }
    void fill(const QString &phone, const QString &code, const QString &password, const QString &confirm);
    void pressSure();

    // One server for the whole run; the objects below are made anew for each test.
    standin::StandinServer m_server;
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_requestUi;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window as a Qt child, so it must not be deleted here. The pointer is stale
    // between cleanup() and the next init().
    PasswordBack *m_page = nullptr;
};

void TestPasswordBack::initTestCase()
{
    // Requests go straight to the test's own server, even on a machine with a proxy configured.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
}

void TestPasswordBack::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_requestUi = std::make_unique<RecordingRequestUi>();
    m_server.clearScripts();
    m_server.clearLog();
    // The success text is there on purpose: sendPostsCodeRequestAndCountsDown checks that the page
    // keeps it to itself.
    m_server.script(codePath, Reply::envelope(200, QJsonValue(), QStringLiteral("验证码已发送")));
    m_server.script(changePath, Reply::envelope(200));

    // The page lives in the start window as a child.
    m_window = std::make_unique<QWidget>();
    m_window->resize(600, 480);
    m_page = new PasswordBack(m_window.get());
    // A position other than (0, 0) lets the tests tell the point carried by display() from a
    // default QPoint.
    m_page->move(20, 20);
    m_window->show();
    // QApplication::focusWidget() is null while no window of the program is active, and
    // refusalGivesTheKeyboardToItsField compares against it.
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestPasswordBack::cleanup()
{
    // Takes the page with it, so the page is gone before the request UI and the temporary root it
    // worked with.
    m_window.reset();
    // A test may end while a request is still marked busy; the indicator must not carry over into
    // the next test.
    hideBusyIndicator();
    m_requestUi.reset();
    m_root.reset();
}

void TestPasswordBack::fill(const QString &phone, const QString &code, const QString &password,
                            const QString &confirm)
{
    // setText() leaves the focus where it was and does not emit textEdited, so filling the form is
    // not the same as typing into it.
    field(phoneField)->setText(phone);
    field(codeField)->setText(code);
    field(passwordField)->setText(password);
    field(confirmField)->setText(confirm);
}

void TestPasswordBack::pressSure()
{
    // Sent as mouse events, which a disabled button ignores. onePressOneChange relies on that to
    // press during a running request.
    QTest::mouseClick(m_page->findChild<QPushButton *>("pushButton"), Qt::LeftButton);
}

void TestPasswordBack::opensWithoutTip()
{
    // isHidden() reads the widget's own flag. !isVisible() would also be true whenever the page
    // around it is hidden, and so would prove nothing after leaving.
    QVERIFY(tipLine()->isHidden());
    QCOMPARE(sendButton()->text(), QStringLiteral("发送"));
    QVERIFY(sendButton()->isEnabled());
    QCOMPARE(field(passwordField)->echoMode(), QLineEdit::Password);
    QCOMPARE(field(confirmField)->echoMode(), QLineEdit::Password);
    QCOMPARE(field(phoneField)->echoMode(), QLineEdit::Normal);
}

void TestPasswordBack::presetPhone_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("shown");
    QTest::newRow("number") << QStringLiteral("13800000001") << QStringLiteral("13800000001");
    QTest::newRow("empty") << QStringLiteral("") << QString();
    QTest::newRow("null") << QString() << QString();
}

void TestPasswordBack::presetPhone()
{
    QFETCH(QString, phone);
    QFETCH(QString, shown);
    // Something to overwrite: without it the empty and null rows would pass even if
    // setPhoneNumber() ignored them.
    field(phoneField)->setText(QStringLiteral("typed before"));
    m_page->setPhoneNumber(phone);
    QCOMPARE(field(phoneField)->text(), shown);
}

void TestPasswordBack::checksInOrder_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");   // empty: every check passes
    QTest::addColumn<QString>("focus");

    // Each refused row gets past the earlier checks and fails at one, so the rows together fix the
    // order: phone, code, password present, password length, confirmation present, confirmation
    // equal.
    QTest::newRow("all empty") << "" << "" << "" << "" << "请输入手机号码" << phoneField;
    QTest::newRow("only phone") << "13800000001" << "" << "" << "" << "输验证码" << codeField;
    // The confirmation "x" differs from the empty password, yet the missing password is what gets
    // reported, as its check comes first.
    QTest::newRow("no password") << "13800000001" << "1234" << "" << "x" << "请设置密码" << passwordField;
    // Both entries are the same five characters, so the minimum of six is the only rule broken.
    QTest::newRow("five characters") << "13800000001" << "1234" << "abcde" << "abcde" << "密码长度不应低于6位"
                                     << passwordField;
    QTest::newRow("no confirmation") << "13800000001" << "1234" << "abcdef" << "" << "请确认密码" << confirmField;
    QTest::newRow("case differs") << "13800000001" << "1234" << "abcdef" << "abcdeF" << "密码确认错误"
                                  << confirmField;
    // The phone number is not trimmed: one space passes as filled in, and the complaint moves on
    // to the code.
    QTest::newRow("space only phone counts") << " " << "" << "" << "" << "输验证码" << codeField;
    // Six is the lowest accepted length; the next row shows that spaces count towards it like
    // other characters.
    QTest::newRow("six characters") << "13800000001" << "1234" << "abcdef" << "abcdef" << "" << "";
    QTest::newRow("six spaces") << "13800000001" << "1234" << "      " << "      " << "" << "";
}

void TestPasswordBack::checksInOrder()
{
    QFETCH(QString, phone);
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    fill(phone, code, password, confirm);
    pressSure();
    // With all checks passed the proof is the request itself, so the tip and focus checks below do
    // not apply.
    if (message.isEmpty()) {
        QTRY_COMPARE(m_server.requestsTo(changePath).size(), 1);
        return;
    }
    QVERIFY(tipLine()->isVisible());
    QCOMPARE(tipText(), message);
    // The page's own focusWidget() names the child that has or would get the focus, so this holds
    // even if the window is not active.
    QCOMPARE(m_page->focusWidget(), field(focus.toLatin1().constData()));
    // A count of zero read at once would also be right for a request still on its way.
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(m_server.requestsTo(changePath).size(), 0);
}

void TestPasswordBack::typingHidesTip_data()
{
    QTest::addColumn<QString>("name");
    // The object name is both the row's tag and its value, so a failure names the input concerned.
    for (const char *name : {phoneField, codeField, passwordField, confirmField})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestPasswordBack::typingHidesTip()
{
    QFETCH(QString, name);
    // Puts up the tip directly, so that no failed check has to move the focus first.
    m_page->showTip(QStringLiteral("密码确认错误"));
    QVERIFY(tipLine()->isVisible());
    QTest::keyClick(field(name.toLatin1().constData()), Qt::Key_1);
    QVERIFY(tipLine()->isHidden());
}

void TestPasswordBack::sendWithoutPhoneDoesNothing()
{
    QTest::mouseClick(sendButton(), Qt::LeftButton);
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(sendButton()->text(), QStringLiteral("发送"));
    QVERIFY(sendButton()->isEnabled());
    // No timer has even been created, which is stricter than finding one stopped.
    QVERIFY(!countdown());
    // Counts requests to any path, not just to the code path.
    QCOMPARE(m_server.requestCount(), 0);
}

void TestPasswordBack::sendPostsCodeRequestAndCountsDown()
{
    // No validator on this page: whatever is typed reaches the server intact.
    const QString phone = QStringLiteral("138 0000&type=0");
    // With the "&" and "=" left unescaped, the form would arrive with a shortened phone and an
    // extra type=0. The comparison below expects the text whole and type "1" only.
    field(phoneField)->setText(phone);
    QTest::mouseClick(sendButton(), Qt::LeftButton);

    // Read right after the click, without waiting: the countdown starts with the press, not with
    // the server's answer.
    QCOMPARE(sendButton()->text(), QStringLiteral("60s"));
    QVERIFY(!sendButton()->isEnabled());
    QTRY_COMPARE(m_server.requestsTo(codePath).size(), 1);
    const standin::Request request = m_server.requestsTo(codePath).first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.form, (Form{{"phone", phone}, {"type", "1"}}));

    QTimer *timer = countdown();
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    // Emits the timer's signal by hand, so the minute passes without waiting for it.
    QMetaObject::invokeMethod(timer, "timeout");
    QCOMPARE(sendButton()->text(), QStringLiteral("59s"));
    // The first tick led from 60 to 59, these 58 lead on to 1, and the sixtieth brings the button
    // back instead of showing "0s".
    for (int i = 0; i < 58; ++i)
        QMetaObject::invokeMethod(timer, "timeout");
    QCOMPARE(sendButton()->text(), QStringLiteral("1s"));
    QVERIFY(!sendButton()->isEnabled());
    QMetaObject::invokeMethod(timer, "timeout");
    QCOMPARE(sendButton()->text(), QStringLiteral("发送"));
    QVERIFY(sendButton()->isEnabled());
    QVERIFY(!timer->isActive());

    // A second countdown starts again from 60 seconds.
    QTest::mouseClick(sendButton(), Qt::LeftButton);
    QCOMPARE(sendButton()->text(), QStringLiteral("60s"));
    QTRY_COMPARE(m_server.requestsTo(codePath).size(), 2);
    QVERIFY(testwaits::settle(&m_server));   // the answer has been handled
    QVERIFY(tipLine()->isHidden());
}

void TestPasswordBack::codeRefusalShowsNothing()
{
    m_server.script(codePath, Reply::envelope(405, QJsonValue(), QStringLiteral("该手机号未注册")));
    field(phoneField)->setText(QStringLiteral("13900000000"));
    QTest::mouseClick(sendButton(), Qt::LeftButton);
    QTRY_COMPARE(m_server.requestsTo(codePath).size(), 1);
    QVERIFY(testwaits::settle(&m_server));
    QVERIFY(tipLine()->isHidden());
    // The refusal leaves no trace in the shared request UI either, and the countdown on the button
    // goes on.
    QVERIFY(m_requestUi->events.isEmpty());
    QCOMPARE(sendButton()->text(), QStringLiteral("60s"));
}

void TestPasswordBack::changeSucceedsThenReturnsToLogin()
{
    QSignalSpy display(m_page, &PasswordBack::display);
    // Holds the characters that mean something in form encoding (&, =, +, % and the space); the
    // server must get them back unchanged.
    const QString password = QStringLiteral("a&b=c+d %");
    fill(QStringLiteral("13800000001"), QStringLiteral("123456"), password, password);
    field(phoneField)->setFocus();
    QTest::mouseClick(sendButton(), Qt::LeftButton);   // a countdown that outlives the page's visit
    pressSure();
    QVERIFY(isBusyIndicatorVisible());

    QTRY_COMPARE(tipText(), QStringLiteral("找回成功,请前去登陆"));
    QVERIFY(tipLine()->isVisible());
    // The page stays up with its success message first; display() follows later, without a further
    // press.
    QCOMPARE(display.count(), 0);
    QVERIFY(m_requestUi->events.contains(QStringLiteral("hideBusy")));
    const standin::Request request = m_server.requestsTo(changePath).first();
    QCOMPARE(request.form, (Form{{"phone", "13800000001"}, {"password", password}, {"code", "123456"}}));

    QTRY_COMPARE(display.count(), 1);
    QCOMPARE(display.first().first().toPoint(), m_page->pos());
    for (const char *name : {phoneField, codeField, passwordField, confirmField})
        QVERIFY2(field(name)->text().isEmpty(), name);
    QVERIFY(tipLine()->isHidden());
    // This return does not end the countdown started above, so the button is still off although
    // the fields are empty.
    QVERIFY(!sendButton()->isEnabled());
}

void TestPasswordBack::changeFailure_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QString>("tip");   // empty: tip line stays hidden
    QTest::newRow("server message") << Reply::envelope(405, QJsonValue(), QStringLiteral("验证码错误"))
                                    << QStringLiteral("验证码错误");
    // A refusal without text, like a reply that is not JSON, leaves the tip line hidden, while the
    // raw 500 gets a text of the page's own that includes the status.
    QTest::newRow("no message") << Reply::envelope(405) << QString();
    QTest::newRow("server error") << Reply::raw(500, "boom") << QStringLiteral("网络连接错误(500)");
    QTest::newRow("not json") << Reply::raw(200, "<html>") << QString();
    QTest::newRow("limit code") << Reply::envelope(403, QJsonValue(), QStringLiteral("账号受限"))
                                << QStringLiteral("账号受限");
}

void TestPasswordBack::changeFailure()
{
    QFETCH(Reply, reply);
    QFETCH(QString, tip);
    m_server.script(changePath, reply);
    QSignalSpy display(m_page, &PasswordBack::display);
    fill(QStringLiteral("13800000001"), QStringLiteral("123456"), QStringLiteral("secret1"),
         QStringLiteral("secret1"));
    pressSure();
    QTRY_COMPARE(m_server.requestsTo(changePath).size(), 1);
    if (tip.isEmpty()) {
        // Hidden is also the state before the reply, so the reply has to be dealt with before this
        // can mean anything.
        QVERIFY(testwaits::settle(&m_server));
        QVERIFY(tipLine()->isHidden());
    } else {
        QTRY_VERIFY(tipLine()->isVisible());
        QCOMPARE(tipText(), tip);
    }
    // Either sign will do: the indicator is gone, or the request UI has recorded that it was told
    // to hide it.
    QTRY_VERIFY(!isBusyIndicatorVisible() || m_requestUi->events.contains(QStringLiteral("hideBusy")));
    QCOMPARE(field(phoneField)->text(), QStringLiteral("13800000001"));
    QCOMPARE(field(codeField)->text(), QStringLiteral("123456"));
    QCOMPARE(field(passwordField)->text(), QStringLiteral("secret1"));
    QCOMPARE(field(confirmField)->text(), QStringLiteral("secret1"));
    // A refusal gives the button back at once; a success holds it until the
    // page leaves for the sign-in page a second later.
    QTRY_VERIFY(m_page->findChild<QPushButton *>("pushButton")->isEnabled());
    QCOMPARE(display.count(), 0);

    // The user may correct and send again.
    m_server.script(changePath, Reply::envelope(200));
    pressSure();
    QTRY_COMPARE(tipText(), QStringLiteral("找回成功,请前去登陆"));
}

void TestPasswordBack::refusalGivesTheKeyboardToItsField_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("field");
    // Both messages about the code lead to the code field; the one about the phone number leads to
    // the phone field.
    QTest::newRow("no code asked for") << QStringLiteral("请先获取验证码") << QString::fromLatin1(codeField);
    QTest::newRow("wrong code") << QStringLiteral("验证码错误") << QString::fromLatin1(codeField);
    QTest::newRow("unknown phone") << QStringLiteral("该手机号未注册") << QString::fromLatin1(phoneField);
}

// A refusal of the server has the keyboard in the field it names, not in
// 密码确认 where Return was pressed.
void TestPasswordBack::refusalGivesTheKeyboardToItsField()
{
    QFETCH(QString, refusal);
    QFETCH(QString, field);
    m_server.script(changePath, Reply::envelope(405, QJsonValue(), refusal));
    fill(QStringLiteral("13800000001"), QStringLiteral("123456"), QStringLiteral("secret1"), QStringLiteral("secret1"));
    // The fetched string is also called field and hides the method, hence this->.
    QLineEdit *confirm = this->field(confirmField);
    confirm->setFocus(Qt::TabFocusReason);
    // Return in the last input submits the form just as the button does.
    QTest::keyClick(confirm, Qt::Key_Return);
    QTRY_COMPARE(tipText(), refusal);
    QTRY_COMPARE(QApplication::focusWidget(), m_page->findChild<QWidget *>(field));
}

void TestPasswordBack::leavingEndsCountdownAndClears_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("cancel") << QStringLiteral("pushButton_2");
    QTest::newRow("close") << QStringLiteral("tb_close");
}

void TestPasswordBack::leavingEndsCountdownAndClears()
{
    QFETCH(QString, button);
    QSignalSpy display(m_page, &PasswordBack::display);
    QSignalSpy minimise(m_page, &PasswordBack::minWindow);
    // Phone and code pass, but "abc" has three characters, so pressSure() below raises a tip and
    // sends nothing to the change path.
    fill(QStringLiteral("13800000001"), QStringLiteral("12"), QStringLiteral("abc"), QStringLiteral("abd"));
    QTest::mouseClick(sendButton(), Qt::LeftButton);
    QTest::mouseClick(sendButton(), Qt::LeftButton);   // disabled: no second countdown
    QMetaObject::invokeMethod(countdown(), "timeout");
    QCOMPARE(sendButton()->text(), QStringLiteral("59s"));
    pressSure();
    QVERIFY(tipLine()->isVisible());

    // Looked up by the common base class, so the test does not depend on the exact button type of
    // either row.
    QTest::mouseClick(m_page->findChild<QAbstractButton *>(button), Qt::LeftButton);
    QCOMPARE(display.count(), 1);
    QCOMPARE(display.first().first().toPoint(), m_page->pos());
    QVERIFY(m_page->isHidden());
    for (const char *name : {phoneField, codeField, passwordField, confirmField})
        QVERIFY2(field(name)->text().isEmpty(), name);
    QVERIFY(tipLine()->isHidden());
    QCOMPARE(minimise.count(), 0);

    // Opened again: a fresh "发送" and a countdown from 60 seconds.
    m_page->show();
    QCOMPARE(sendButton()->text(), QStringLiteral("发送"));
    QVERIFY(sendButton()->isEnabled());
    QVERIFY(!countdown()->isActive());
    // Leaving has cleared the phone, and without one the send button does nothing.
    m_page->setPhoneNumber(QStringLiteral("13800000001"));
    QTest::mouseClick(sendButton(), Qt::LeftButton);
    QCOMPARE(sendButton()->text(), QStringLiteral("60s"));
    // One request from before leaving and one from now; the click on the disabled button added
    // none.
    QTRY_COMPARE(m_server.requestsTo(codePath).size(), 2);

    QTest::mouseClick(m_page->findChild<QAbstractButton *>("tb_min"), Qt::LeftButton);
    QCOMPARE(minimise.count(), 1);
}

// The tip line's place is kept while it is hidden, so showing a message
// moves none of the inputs and buttons under the pointer.
void TestPasswordBack::tipLineKeepsTheFormInPlace()
{
    const QList<QWidget *> widgets{field(phoneField), sendButton(), field(confirmField),
                                   m_page->findChild<QPushButton *>("pushButton")};
    auto positions = [&widgets] { return placesInWindow(widgets); };
    QVERIFY(tipLine()->isHidden());
    const QList<QPoint> before = positions();
    // The form is empty, so this brings up the tip asking for the phone number.
    pressSure();
    QVERIFY(tipLine()->isVisible());
    // Layout changes are only posted. Carrying them out here makes sure the positions are measured
    // after a possible shift, not before it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(positions(), before);
    m_page->showTip(QString());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(positions(), before);
}

// A double click on "确定" sends the new password once; the button answers
// again when the reply is there.
void TestPasswordBack::onePressOneChange()
{
    // The delay keeps the request open long enough for the further presses below to fall into it.
    m_server.script(changePath, Reply::envelope(405, QJsonValue(), QStringLiteral("验证码错误")).withDelay(300));
    fill(QStringLiteral("13800000001"), QStringLiteral("123456"), QStringLiteral("secret1"), QStringLiteral("secret1"));
    auto *sure = m_page->findChild<QPushButton *>("pushButton");
    // A double click holds two presses: the first sends and disables the button, the second meets
    // it disabled.
    QTest::mouseDClick(sure, Qt::LeftButton);
    pressSure();
    QVERIFY(!sure->isEnabled());
    QTRY_COMPARE(tipText(), QStringLiteral("验证码错误"));
    QVERIFY(sure->isEnabled());
    QCOMPARE(m_server.requestsTo(changePath).size(), 1);

    m_server.script(changePath, Reply::envelope(200));
    pressSure();
    QTRY_COMPARE(tipText(), QStringLiteral("找回成功,请前去登陆"));
    // Pressed while the success message is up and the button still held, so the total stays at
    // two: one refused change and one accepted.
    pressSure();
    QVERIFY(!sure->isEnabled());
    QTRY_VERIFY(sure->isEnabled());
    QCOMPARE(m_server.requestsTo(changePath).size(), 2);
}

QTEST_MAIN(TestPasswordBack)
#include "tst_passwordback.moc"
