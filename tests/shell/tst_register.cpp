#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "shell/Register.h"
#include "standin/server/StandinServer.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

using standin::Reply;

namespace {

// These two paths are keys on both sides: init() and single tests script replies under them, and
// requestsTo() looks up the logged requests with them.
const QString codePath = QStringLiteral("userinfo/getphonecode");
const QString registerPath = QStringLiteral("userinfo/register");

using Form = QList<QPair<QString, QString>>;

// Province 1: a named city, a nameless entry, a second named city and a
// nameless entry of that city with a further district.
const char cityFile[] = R"([
  {"pid": 1, "cityid": 11, "name": "甲市", "district": ["甲一区", "甲二区"]},
  {"pid": 1, "cityid": 99, "name": "", "district": ["无名区"]},
  {"pid": "1", "cityid": "12", "name": "乙市", "district": ["乙一区"]},
  {"pid": 1, "cityid": 12, "name": "", "district": ["乙二区"]},
  7,
  {"pid": 2, "cityid": 21, "name": "丙市", "district": ["丙一区"]},
  {"pid": "x", "cityid": 31, "name": "无省市", "district": []}
])";

// The placeholder at index 0 is part of the list, so a box with nothing to offer gives one item,
// such as "城市", and not an empty list.
QStringList items(QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// A choice by the user: the box moves, then reports the activation.
void choose(QComboBox *box, int index)
{
    // setCurrentIndex() by itself reports only a changed index; QComboBox keeps activated() for
    // the user's own action. It is emitted by hand here, after the move, so a slot that reads the
    // box finds the new entry. It also goes out when the index stays the same, as in choose(box,
    // 0) on a box already at 0.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

} // namespace

// Qt Test runs init() and cleanup() around each row of a data-driven test too, so no row sees the
// inputs, tips or countdown of the row before.
class TestRegister : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void provincesInListOrder();
    void citiesAndDistrictsFollowChoices();
    void unreadableCityFileIsReadAgain();
    void loadCityListShapes();
    void checksInOrder_data();
    void checksInOrder();
    void typingOrChoosingHidesTip();
    void phoneAndCodeTakeDigitsOnly_data();
    void phoneAndCodeTakeDigitsOnly();
    void sendCode();
    void sendCodeRefused();
    void registrationBody();
    void registrationSucceedsThenClears();
    void registrationFailureKeepsInputs_data();
    void registrationFailureKeepsInputs();
    void returnInAFieldRegisters();
    void leavingDuringCountdown();
    void currentEntryOfOpenBoxIsReadable_data();
    void currentEntryOfOpenBoxIsReadable();
    void tipLineKeepsTheFormInPlace();
    void onePressOneRegistration();

private:
    // These lookups go by object name, so the names used in the tests must match those set in the
    // page. They need m_page, which exists from init() until cleanup().
    QComboBox *box(const char *name) const { return m_page->findChild<QComboBox *>(name); }
    QLineEdit *field(const char *name) const { return m_page->findChild<QLineEdit *>(name); }
    QToolButton *button(const char *name) const { return m_page->findChild<QToolButton *>(name); }
    QWidget *tipLine() const { return m_page->findChild<QWidget *>("widget_tip"); }
    QString tipText() const { return m_page->findChild<QLabel *>("label_tip")->text(); }
    void writeCityFile(const QByteArray &text);
    void showPage();
    // Province 1, its second city, that city's first district, and all inputs.
    void fillValid();

    standin::StandinServer m_server;
    std::unique_ptr<TempAppRoot> m_root;
    // Logs what the page asks of the request display. Tests wait for "hideBusy" in its events as
    // the sign that a reply has been dealt with.
    std::unique_ptr<RecordingRequestUi> m_requestUi;
    std::unique_ptr<QWidget> m_window;
    // Not owned here: the page is a child of m_window and is deleted with it in cleanup(). init()
    // points this at a new page before the next test.
    Register *m_page = nullptr;
};

void TestRegister::initTestCase()
{
    // Requests go straight to the local server, whatever proxy the machine has set. The server is
    // started first because its root address is what initApiPaths() receives.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
}

void TestRegister::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_requestUi = std::make_unique<RecordingRequestUi>();
    // Without clearing, a refusal scripted by one test would answer the next, and the counts of
    // logged requests would not start at zero.
    m_server.clearScripts();
    m_server.clearLog();
    m_server.script(codePath, Reply::envelope(200, QJsonValue(), QStringLiteral("验证码已发送")));
    m_server.script(registerPath, Reply::envelope(200));
    writeCityFile(cityFile);

    m_window = std::make_unique<QWidget>();
    m_window->resize(600, 480);
    m_page = new Register(m_window.get());
    // A place other than (0, 0) gives the position sent with display() a value that a default
    // QPoint would not match by chance.
    m_page->move(20, 20);
    // An explicit hide keeps the page hidden when its parent window is shown. The page therefore
    // appears when showPage() or a test calls show() on it, which is also when it reads the city
    // file.
    m_page->hide();
}

void TestRegister::cleanup()
{
    // The window goes first, and the page with it, while the request display and the data folder
    // still exist. A test may end with a reply still on its way, as the passing row of
    // checksInOrder() does, so the busy indicator is taken down here as well.
    m_window.reset();
    hideBusyIndicator();
    m_requestUi.reset();
    m_root.reset();
}

void TestRegister::writeCityFile(const QByteArray &text)
{
    const QString folder = m_root->path() + QStringLiteral("/program");
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/city.json"));
    // Truncate matters when a test writes the file a second time: a shorter text must not keep the
    // tail of the longer one. The QFile closes as it goes out of scope, so the text is on disk
    // when this returns.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

void TestRegister::showPage()
{
    m_page->show();
    m_window->show();
    // Key presses and focus checks need the window active, and the checks on pixels and positions
    // need it on the screen, hence the wait for exposure.
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

// The boxes are set from the top down because each choice refills the boxes below it. With
// cityFile, province 1 offers 甲市 and 乙市, so city index 2 is 乙市 with id 12, and its district index
// 1 is 乙一区. The spaces, "&", "=" and "+" in the inputs would break the form body if they were sent
// unescaped, which registrationBody() checks.
void TestRegister::fillValid()
{
    choose(box("comboBox_province"), 1);
    choose(box("comboBox_city"), 2);
    choose(box("comboBox_area"), 1);
    field("lineEdit_address")->setText(QStringLiteral("人民路 1 号"));
    field("lineEdit_company")->setText(QStringLiteral("安居&乐业 地产+1"));
    field("le_register_tel_num")->setText(QStringLiteral("13900000009"));
    field("lineEdit_mobile_code")->setText(QStringLiteral("123456"));
    field("le_register_password")->setText(QStringLiteral("pa ss&=1"));
    field("le_register_password_make_true")->setText(QStringLiteral("pa ss&=1"));
}

void TestRegister::provincesInListOrder()
{
    QComboBox *provinces = box("comboBox_province");
    // The placeholder and 34 provinces, so the last index is 34. The index in this box is also the
    // "pid" looked for in the city file, so a change of order would attach cities to the wrong
    // province.
    QCOMPARE(provinces->count(), 35);
    QCOMPARE(provinces->itemText(0), QStringLiteral("省份"));
    QCOMPARE(provinces->itemText(1), QStringLiteral("北京市"));
    QCOMPARE(provinces->itemText(34), QStringLiteral("澳门"));
    QCOMPARE(items(box("comboBox_city")), QStringList{"城市"});
    QCOMPARE(items(box("comboBox_area")), QStringList{"区域"});
    QVERIFY(tipLine()->isHidden());
}

void TestRegister::citiesAndDistrictsFollowChoices()
{
    showPage();
    choose(box("comboBox_province"), 1);
    QCOMPARE(items(box("comboBox_city")), (QStringList{"城市", "甲市", "乙市"}));
    QCOMPARE(box("comboBox_city")->currentIndex(), 0);
    QCOMPARE(items(box("comboBox_area")), QStringList{"区域"});

    // The second city offered is the entry after the nameless one; its
    // districts include those of its nameless twin.
    choose(box("comboBox_city"), 2);
    // The ids of this city come as the string "12" in one record and as the number 12 in the
    // other. They must compare as equal for both districts to turn up.
    QCOMPARE(items(box("comboBox_area")), (QStringList{"区域", "乙一区", "乙二区"}));
    QCOMPARE(box("comboBox_area")->currentIndex(), 0);
    choose(box("comboBox_city"), 1);
    QCOMPARE(items(box("comboBox_area")), (QStringList{"区域", "甲一区", "甲二区"}));
    choose(box("comboBox_city"), 0);
    QCOMPARE(items(box("comboBox_area")), QStringList{"区域"});

    choose(box("comboBox_city"), 1);
    // A city of province 1 is chosen at this point. The new province must replace the city list
    // and also drop the districts of the old city.
    choose(box("comboBox_province"), 2);
    QCOMPARE(items(box("comboBox_city")), (QStringList{"城市", "丙市"}));
    QCOMPARE(items(box("comboBox_area")), QStringList{"区域"});

    // Province 3 has no record in the file, so only the placeholder is left. Going back to index 0
    // further down must empty the boxes in the same way.
    choose(box("comboBox_province"), 3);
    QCOMPARE(items(box("comboBox_city")), QStringList{"城市"});
    choose(box("comboBox_province"), 1);
    choose(box("comboBox_province"), 0);
    QCOMPARE(items(box("comboBox_city")), QStringList{"城市"});
    QCOMPARE(items(box("comboBox_area")), QStringList{"区域"});
}

void TestRegister::unreadableCityFileIsReadAgain()
{
    // Valid JSON, but an object where a list is expected. It must give no cities, not one city
    // made from the object.
    writeCityFile(R"({"pid": 1})");
    showPage();
    choose(box("comboBox_province"), 1);
    QCOMPARE(items(box("comboBox_city")), QStringList{"城市"});
    // The city box holds just its placeholder here, so the index 2 that fillValid() asks for
    // matches no row. The form must still treat the city as not chosen, although the other inputs
    // are filled.
    fillValid();
    button("toolButton")->click();
    QCOMPARE(tipText(), QStringLiteral("请选择城市"));

    // Not kept as "read": the next showing tries again.
    writeCityFile(cityFile);
    // Hiding and showing the page alone is enough to bring about the second read; the window stays
    // up.
    m_page->hide();
    m_page->show();
    choose(box("comboBox_province"), 1);
    QCOMPARE(items(box("comboBox_city")), (QStringList{"城市", "甲市", "乙市"}));
}

void TestRegister::loadCityListShapes()
{
    const QString path = m_root->path() + QStringLiteral("/cities.json");
    QCOMPARE(Register::loadCityList(path).size(), 0);   // missing

    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The length is given because the text starts with a zero byte, where a plain C string would
    // end at once. One zero byte and the 14 characters after it make 15. The list must be read up
    // to the zero byte and the rest ignored.
    file.write(QByteArray(cityFile) + QByteArray("\0 trailing junk", 15));
    file.close();
    const QList<QVariantMap> list = Register::loadCityList(path);
    // cityFile has seven elements. Without the bare 7 there are six, so index 2 is the record with
    // its ids as strings and index 5 the one whose pid "x" reads as 0.
    QCOMPARE(list.size(), 6);   // the number is skipped
    QCOMPARE(list.at(2).value("pid").toInt(), 1);
    QCOMPARE(list.at(2).value("cityid").toInt(), 12);
    QCOMPARE(list.at(5).value("pid").toInt(), 0);
    QCOMPARE(list.at(0).value("district").toStringList(), (QStringList{"甲一区", "甲二区"}));
}

void TestRegister::checksInOrder_data()
{
    // The three numbers are box indexes, with 0 for the placeholder. An empty message marks a row
    // that passes the checks and is sent.
    QTest::addColumn<int>("province");
    QTest::addColumn<int>("city");
    QTest::addColumn<int>("area");
    QTest::addColumn<QStringList>("inputs");   // phone, code, password, confirmation
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    const QStringList good{"13900000009", "123456", "secret1", "secret1"};
    QTest::newRow("nothing chosen") << 0 << 0 << 0 << good << "请选择省份" << "comboBox_province";
    QTest::newRow("no city") << 1 << 0 << 0 << good << "请选择城市" << "comboBox_city";
    QTest::newRow("no district") << 1 << 1 << 0 << good << "请选择区域" << "comboBox_area";
    // With all four inputs empty, the phone must be asked for first. The rows after it fill one
    // more input at a time and so fix the order of the checks.
    QTest::newRow("no phone") << 1 << 1 << 1 << QStringList{"", "", "", ""} << "请输入手机号码"
                              << "le_register_tel_num";
    QTest::newRow("no code") << 1 << 1 << 1 << QStringList{"139", "", "", ""} << "输验证码"
                             << "lineEdit_mobile_code";
    QTest::newRow("no password") << 1 << 1 << 1 << QStringList{"139", "12", "", "x"} << "请设置密码"
                                 << "le_register_password";
    // Five characters are one short of the least length of six. Both passwords agree, so the
    // length alone is at fault.
    QTest::newRow("five characters") << 1 << 1 << 1 << QStringList{"139", "12", "12345", "12345"}
                                     << "密码长度不应低于6位" << "le_register_password";
    QTest::newRow("no confirmation") << 1 << 1 << 1 << QStringList{"139", "12", "123456", ""} << "请确认密码"
                                     << "le_register_password_make_true";
    QTest::newRow("case differs") << 1 << 1 << 1 << QStringList{"139", "12", "abcdef", "ABCDEF"}
                                  << "密码确认错误" << "le_register_password_make_true";
    // Six spaces count as six characters: the password is not trimmed before its length is
    // checked.
    QTest::newRow("six spaces pass") << 1 << 1 << 1 << QStringList{"139", "12", "      ", "      "} << ""
                                     << "";
}

void TestRegister::checksInOrder()
{
    QFETCH(int, province);
    QFETCH(int, city);
    QFETCH(int, area);
    QFETCH(QStringList, inputs);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    showPage();
    choose(box("comboBox_province"), province);
    choose(box("comboBox_city"), city);
    choose(box("comboBox_area"), area);
    field("le_register_tel_num")->setText(inputs.at(0));
    field("lineEdit_mobile_code")->setText(inputs.at(1));
    field("le_register_password")->setText(inputs.at(2));
    field("le_register_password_make_true")->setText(inputs.at(3));
    QTest::mouseClick(button("toolButton"), Qt::LeftButton);

    if (message.isEmpty()) {
        // Address and company name may stay empty.
        QTRY_COMPARE(m_server.requestsTo(registerPath).size(), 1);
        const standin::Request request = m_server.requestsTo(registerPath).first();
        QCOMPARE(request.field("address"), QString());
        QCOMPARE(request.field("company"), QString());
        // The raw body shows that both keys are sent with empty values, and that they come last,
        // rather than being left out.
        QVERIFY(request.body.endsWith("&address=&company="));
        return;
    }
    QVERIFY(tipLine()->isVisible());
    QCOMPARE(tipText(), message);
    // The page's own focusWidget() names the child that last took the focus inside it, so this
    // check does not depend on which window is active.
    QCOMPARE(m_page->focusWidget()->objectName(), focus);
    // A form sent by mistake would take a moment to arrive. Counting before the traffic has
    // settled would give 0 even then.
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(m_server.requestsTo(registerPath).size(), 0);
}

void TestRegister::typingOrChoosingHidesTip()
{
    showPage();
    const char *const inputs[] = {"lineEdit_address", "lineEdit_company", "le_register_tel_num",
                                  "lineEdit_mobile_code", "le_register_password",
                                  "le_register_password_make_true"};
    for (const char *name : inputs) {
        m_page->showTip(QStringLiteral("提醒"));
        // A digit is accepted by the phone and code fields as well, so the key changes the text in
        // all six inputs.
        QTest::keyClick(field(name), Qt::Key_5);
        QVERIFY2(tipLine()->isHidden(), name);
    }
    m_page->showTip(QStringLiteral("提醒"));
    choose(box("comboBox_province"), 1);
    QVERIFY(tipLine()->isHidden());
    m_page->showTip(QStringLiteral("提醒"));
    choose(box("comboBox_city"), 1);
    QVERIFY(tipLine()->isHidden());
    m_page->showTip(QStringLiteral("提醒"));
    // Set without choose(), so no activated() goes out and the change of index has to hide the tip
    // by itself. Index 2 exists because 甲市, chosen just before, has two districts.
    box("comboBox_area")->setCurrentIndex(2);
    QVERIFY(tipLine()->isHidden());
    m_page->showTip(QString());
    QVERIFY(tipLine()->isHidden());
}

void TestRegister::phoneAndCodeTakeDigitsOnly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // A code is six digits, a zero first included.
    QTest::addColumn<QString>("keptCode");
    QTest::newRow("digits") << "13900000009" << "13900000009" << "139000";
    // The phone drops a zero at the start and the code keeps it, as a code may begin with one.
    QTest::newRow("leading zero") << "0139" << "139" << "0139";
    // The digits after a refused letter go with it.
    QTest::newRow("letters") << "1a3b9" << "1" << "1";
    // The sign and the space are dropped and typing goes on after them, unlike after a letter:
    // "+86 139" leaves 86139.
    QTest::newRow("signs") << "+86 139" << "86139" << "86139";
}

void TestRegister::phoneAndCodeTakeDigitsOnly()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, keptCode);
    showPage();
    // Typed key by key, because setText() on a line edit does not go through its validator and
    // would let letters in.
    QTest::keyClicks(field("le_register_tel_num"), typed);
    QCOMPARE(field("le_register_tel_num")->text(), kept);
    QTest::keyClicks(field("lineEdit_mobile_code"), typed);
    QCOMPARE(field("lineEdit_mobile_code")->text(), keptCode);
}

void TestRegister::sendCode()
{
    showPage();
    // With no phone number the press must do nothing: no countdown, and no request to any path.
    button("toolButton_send")->click();
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(button("toolButton_send")->text(), QStringLiteral("发送"));
    QCOMPARE(m_server.requestCount(), 0);

    field("le_register_tel_num")->setText(QStringLiteral("13900000009"));
    button("toolButton_send")->click();
    // The countdown starts within the click, before the server has answered.
    QCOMPARE(button("toolButton_send")->text(), QStringLiteral("60s"));
    QVERIFY(!button("toolButton_send")->isEnabled());
    QTRY_COMPARE(m_server.requestsTo(codePath).size(), 1);
    QCOMPARE(m_server.requestsTo(codePath).first().form, (Form{{"phone", "13900000009"}, {"type", "0"}}));
    QVERIFY(!isBusyIndicatorVisible());

    QTimer *timer = m_page->findChild<QTimer *>("countdownTimer");
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    // Sets off one tick by hand, so going from 60 to 59 needs no wait of a second. The call goes
    // by name because timeout() is a private signal of QTimer.
    QMetaObject::invokeMethod(timer, "timeout");
    QCOMPARE(button("toolButton_send")->text(), QStringLiteral("59s"));
    // At 5 ms a tick the remaining 59 seconds pass in about 0.3 s, well within the time
    // QTRY_COMPARE waits by default.
    timer->setInterval(5);
    QTRY_COMPARE(button("toolButton_send")->text(), QStringLiteral("发送"));
    QVERIFY(button("toolButton_send")->isEnabled());
    QVERIFY(!timer->isActive());
    QVERIFY(tipLine()->isHidden());
}

void TestRegister::sendCodeRefused()
{
    // Takes the place of the success reply from init(). The refusal shows its message but does not
    // stop the countdown or give the button back.
    m_server.script(codePath, Reply::envelope(405, QJsonValue(), QStringLiteral("该手机号已注册")));
    showPage();
    field("le_register_tel_num")->setText(QStringLiteral("13800000001"));
    button("toolButton_send")->click();
    QTRY_COMPARE(tipText(), QStringLiteral("该手机号已注册"));
    QVERIFY(tipLine()->isVisible());
    QCOMPARE(button("toolButton_send")->text(), QStringLiteral("60s"));
    QVERIFY(m_page->findChild<QTimer *>("countdownTimer")->isActive());
}

void TestRegister::registrationBody()
{
    showPage();
    fillValid();
    QTest::mouseClick(button("toolButton"), Qt::LeftButton);
    QVERIFY(isBusyIndicatorVisible());
    QTRY_COMPARE(m_server.requestsTo(registerPath).size(), 1);
    const standin::Request request = m_server.requestsTo(registerPath).first();
    QCOMPARE(request.method, QByteArray("POST"));
    // The fields are compared in order and after decoding. The city goes as its id, the district
    // as its name; the province and the repeated password are not sent.
    QCOMPARE(request.form, (Form{{"city", "12"},
                                 {"area", "乙一区"},
                                 {"phone", "13900000009"},
                                 {"phonecode", "123456"},
                                 {"password", "pa ss&=1"},
                                 {"address", "人民路 1 号"},
                                 {"company", "安居&乐业 地产+1"}}));
    // Waits for the reply to be handled, so the test does not end in the middle of the request.
    QTRY_VERIFY(m_requestUi->events.contains(QStringLiteral("hideBusy")));
}

void TestRegister::registrationSucceedsThenClears()
{
    showPage();
    QSignalSpy display(m_page, &Register::display);
    fillValid();
    // Starts the countdown so that the end of the test can check that clearing the form leaves it
    // running.
    button("toolButton_send")->click();
    QTest::mouseClick(button("toolButton"), Qt::LeftButton);
    QTRY_COMPARE(tipText(), QStringLiteral("注册成功,请前去登陆"));
    QVERIFY(tipLine()->isVisible());
    // The message has to stand for a while before the page leaves: at first there is a tip and no
    // display(), and the signal follows later with the inputs cleared.
    QCOMPARE(display.count(), 0);

    QTRY_COMPARE(display.count(), 1);
    QCOMPARE(display.first().first().toPoint(), m_page->pos());
    QCOMPARE(box("comboBox_province")->currentText(), QStringLiteral("省份"));
    QCOMPARE(box("comboBox_city")->currentText(), QStringLiteral("城市"));
    QCOMPARE(box("comboBox_area")->currentText(), QStringLiteral("区域"));
    for (const char *name : {"lineEdit_address", "lineEdit_company", "le_register_tel_num", "lineEdit_mobile_code",
                             "le_register_password", "le_register_password_make_true"})
        QVERIFY2(field(name)->text().isEmpty(), name);
    QVERIFY(tipLine()->isHidden());
    // The countdown runs on.
    QVERIFY(!button("toolButton_send")->isEnabled());
}

void TestRegister::registrationFailureKeepsInputs_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("tip");
    QTest::newRow("refused") << 200 << 405 << "验证码错误" << "验证码错误";
    // A refusal without a message shows no tip line at all, not an empty one.
    QTest::newRow("no message") << 200 << 405 << "" << "";
    // Here the HTTP status itself fails, so code and message are not used and the tip is built
    // from the status.
    QTest::newRow("network") << 502 << 0 << "" << "网络连接错误(502)";
}

void TestRegister::registrationFailureKeepsInputs()
{
    QFETCH(int, status);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(QString, tip);
    m_server.script(registerPath, status == 200 ? Reply::envelope(code, QJsonValue(), message)
                                                : Reply::raw(status, "bad gateway"));
    showPage();
    QSignalSpy display(m_page, &Register::display);
    fillValid();
    QTest::mouseClick(button("toolButton"), Qt::LeftButton);
    // The tip cannot be waited for, as one row expects none. The end of the busy indicator comes
    // in all three rows.
    QTRY_VERIFY(m_requestUi->events.contains(QStringLiteral("hideBusy")));
    QCOMPARE(tipLine()->isVisible(), !tip.isEmpty());
    if (!tip.isEmpty())
        QCOMPARE(tipText(), tip);
    QCOMPARE(box("comboBox_area")->currentText(), QStringLiteral("乙一区"));
    QCOMPARE(field("lineEdit_company")->text(), QStringLiteral("安居&乐业 地产+1"));
    QCOMPARE(field("le_register_password_make_true")->text(), QStringLiteral("pa ss&=1"));
    // A refusal gives the button back at once; a success holds it until the
    // page leaves for the sign-in page a second later.
    QTRY_VERIFY(button("toolButton")->isEnabled());
    QCOMPARE(display.count(), 0);
}

// Return in a text field registers as 注册 does; a refusal that names the
// code then has the keyboard in the code.
void TestRegister::returnInAFieldRegisters()
{
    m_server.script(registerPath, Reply::envelope(405, QJsonValue(), QStringLiteral("验证码错误")));
    showPage();
    fillValid();
    QLineEdit *password = field("le_register_password");
    // The focus starts in the password, so finding it in the code field at the end shows that the
    // refusal moved it there.
    password->setFocus(Qt::TabFocusReason);
    QTest::keyClick(password, Qt::Key_Return);
    QTRY_COMPARE(m_server.requestsTo(registerPath).size(), 1);
    QTRY_COMPARE(tipText(), QStringLiteral("验证码错误"));
    // The application's focus widget is set only while the window is active, which showPage() sees
    // to. The cast gives both sides of the comparison the same type.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field("lineEdit_mobile_code")));
}

void TestRegister::leavingDuringCountdown()
{
    showPage();
    QSignalSpy display(m_page, &Register::display);
    QSignalSpy minimise(m_page, &Register::minWindow);
    fillValid();
    button("toolButton_send")->click();
    QCOMPARE(button("toolButton_send")->text(), QStringLiteral("60s"));

    // Leaving takes effect within the click: the signal is out, the page hidden and the form
    // cleared before the next line.
    QTest::mouseClick(button("toolButton_2"), Qt::LeftButton);
    QCOMPARE(display.count(), 1);
    QVERIFY(m_page->isHidden());
    QCOMPARE(box("comboBox_province")->currentIndex(), 0);
    QCOMPARE(field("le_register_tel_num")->text(), QString());

    m_page->show();
    // Unlike after a successful registration, the countdown is gone when the page is shown again,
    // and a code can be asked for at once.
    QCOMPARE(button("toolButton_send")->text(), QStringLiteral("发送"));
    QVERIFY(button("toolButton_send")->isEnabled());

    button("tb_close")->click();
    QCOMPARE(display.count(), 2);
    QVERIFY(m_page->isHidden());
    // click() also works on a button of a hidden page, so this checks the signal without showing
    // the page once more.
    button("tb_min")->click();
    QCOMPARE(minimise.count(), 1);
}

void TestRegister::currentEntryOfOpenBoxIsReadable_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("province") << "comboBox_province";
    QTest::newRow("city") << "comboBox_city";
    QTest::newRow("district") << "comboBox_area";
}

void TestRegister::currentEntryOfOpenBoxIsReadable()
{
    QFETCH(QString, name);
    showPage();
    // Province and city are chosen for all three rows, so that each box has an entry at index 1 to
    // open on.
    choose(box("comboBox_province"), 1);
    choose(box("comboBox_city"), 1);
    QComboBox *combo = box(qPrintable(name));
    combo->setCurrentIndex(1);
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    QTRY_VERIFY(view->isVisible());
    QCOMPARE(view->currentIndex().row(), 1);

    // The highlighted row and a plain one each show their text: light and
    // dark pixels both, away from the row's edges.
    const QImage image = view->viewport()->grab().toImage();
    for (int row : {0, 1}) {
        // visualRect() is in viewport coordinates, as is the grabbed image. Cutting it to the
        // image keeps pixel() in range, and the margins leave out frames and the edge of the next
        // row, whose contrast could pass for text.
        const QRect rect =
            view->visualRect(view->model()->index(row, 0)).intersected(image.rect()).adjusted(4, 3, -4, -3);
        // The start values are the wrong way round so that the first pixel sets both. If no pixel
        // were read, the difference would be 0 - 255 = -255 and the check would fail, not pass.
        int lightest = 0;
        int darkest = 255;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const int grey = qGray(image.pixel(x, y));
                lightest = qMax(lightest, grey);
                darkest = qMin(darkest, grey);
            }
        }
        // Text in nearly the colour of its background would leave the two values close together; a
        // spread above 80 grey levels is taken as readable.
        QVERIFY2(lightest - darkest > 80, qPrintable(QStringLiteral("row %1: %2..%3").arg(row).arg(darkest).arg(lightest)));
    }
    combo->hidePopup();
}

// The tip line's place is kept while it is hidden, so showing a message
// moves none of the inputs and buttons under the pointer.
void TestRegister::tipLineKeepsTheFormInPlace()
{
    showPage();
    const QList<QWidget *> widgets{box("comboBox_province"), field("lineEdit_address"), field("le_register_tel_num"),
                                   field("le_register_password_make_true"), button("toolButton")};
    auto positions = [&widgets] { return placesInWindow(widgets); };
    QVERIFY(tipLine()->isHidden());
    const QList<QPoint> before = positions();
    // Nothing has been chosen yet, so this press brings up the tip asking for the province and
    // sends nothing.
    QTest::mouseClick(button("toolButton"), Qt::LeftButton);
    QVERIFY(tipLine()->isVisible());
    // Layouts are redone through posted events. Without handling them here, the old positions
    // would be read and the comparison would hold even if the form were about to move.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(positions(), before);
    m_page->showTip(QString());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(positions(), before);
}

// A double click on "注册" sends the form once; the button answers again
// when the reply is there.
void TestRegister::onePressOneRegistration()
{
    // The delay keeps the first request open while the other presses arrive, so they meet a button
    // that is switched off.
    m_server.script(registerPath, Reply::envelope(405, QJsonValue(), QStringLiteral("验证码错误")).withDelay(300));
    showPage();
    fillValid();
    QToolButton *submit = button("toolButton");
    QTest::mouseDClick(submit, Qt::LeftButton);
    QTest::mouseClick(submit, Qt::LeftButton);
    QVERIFY(!submit->isEnabled());
    QTRY_COMPARE(tipText(), QStringLiteral("验证码错误"));
    // Checked without waiting: the button must be back on by the time the message shows.
    QVERIFY(submit->isEnabled());
    QCOMPARE(m_server.requestsTo(registerPath).size(), 1);

    // The next press after the reply is a new registration; after a success
    // the button stays off until the page is done.
    m_server.script(registerPath, Reply::envelope(200));
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_COMPARE(tipText(), QStringLiteral("注册成功,请前去登陆"));
    // The success message is up but the page has not finished, so this press must be lost. The log
    // then holds two requests in all: the refused one and the accepted one.
    QTest::mouseClick(submit, Qt::LeftButton);
    QVERIFY(!submit->isEnabled());
    QTRY_VERIFY(submit->isEnabled());
    QCOMPARE(m_server.requestsTo(registerPath).size(), 2);
}

// The widgets need the QApplication that this main function creates. The moc file is included
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestRegister)
#include "tst_register.moc"
