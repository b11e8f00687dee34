#include "TestSupport.h"

#include "core/AppGlobals.h"
#include "core/ConfigStore.h"
#include "core/Scrambler.h"
#include "platform/AppPaths.h"
#include "platform/DataProtector.h"
#include "shell/Account.h"
#include "shell/LoginInput.h"
#include "widgets/controls/AccountLineEdit.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

const QString older = QStringLiteral("13800000001");
const QString newer = QStringLiteral("13811112222");

void remember(const QStringList &numbers)
{
    LoginInput::writeAccounts(numbers);
}

void storePassword(const QString &phone, const QString &password)
{
    writeConfig(phone, DataProtector::protect(password));
}

QByteArray settingsBytes()
{
    QFile file(AppPaths::settingsFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestLoginInput : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void storedListFormat();
    void saveAccountPutsNumberFirst_data();
    void saveAccountPutsNumberFirst();
    void rememberedPasswordIsSealed();
    void uncheckedRemovesPassword();
    void legacyPasswordIsSealedOnFirstUse();
    void damagedPasswordReadsAsNone();

    void validatorRefusesLeadingZeroAndLetters_data();
    void validatorRefusesLeadingZeroAndLetters();
    void loginBodyChecksFields_data();
    void loginBodyChecksFields();
    void loginBodyIsEncoded();
    void busyIndicatorBlocksBody();
    void editsClearTip();

    void completionPicksMostRecent_data();
    void completionPicksMostRecent();
    void typingPastCompletionCompletesAgain();
    void returnInPhoneField_data();
    void returnInPhoneField();
    void returnInPasswordField();
    void sideButtonsRotate();

    void dropDownRows();
    void dropDownSelectAndDelete();
    void dropDownWorkedByKeyboard();
    void automaticSignIn_data();
    void automaticSignIn();
    void typedNumberWinsOverStart();

private:
    void makePage(bool waitForStart = true);
    AccountLineEdit *phoneField() const { return m_page->findChild<AccountLineEdit *>("lineEdit_tel_num"); }
    QLineEdit *passwordField() const { return m_page->findChild<QLineEdit *>("lineEdit_password"); }
    QCheckBox *rememberBox() const { return m_page->findChild<QCheckBox *>("cb_remeber_password"); }

    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<LoginInput> m_page;
};

void TestLoginInput::init()
{
    m_root = std::make_unique<TempAppRoot>();
}

void TestLoginInput::cleanup()
{
    hideBusyIndicator();
    m_page.reset();
    m_root.reset();
}

void TestLoginInput::makePage(bool waitForStart)
{
    m_page = std::make_unique<LoginInput>();
    m_page->resize(330, 116);
    m_page->show();
    if (!QTest::qWaitForWindowActive(m_page.get()))
        qWarning("page did not become active");
    if (waitForStart)
        QTRY_VERIFY(m_page->dropDownButton());
}

void TestLoginInput::storedListFormat()
{
    remember({older, newer});
    // Indented JSON, one element a line, as earlier versions read it.
    QCOMPARE(readConfig("account"), QStringLiteral("[\n    \"%1\",\n    \"%2\"\n]\n").arg(older, newer));

    writeConfig("account", "not json");
    QVERIFY(LoginInput::storedAccounts().isEmpty());
    writeConfig("account", "{\"a\":1}");
    QVERIFY(LoginInput::storedAccounts().isEmpty());
    writeConfig("account", "[\"138\", 5, \"139\"]");
    QCOMPARE(LoginInput::storedAccounts(), QStringList({"138", "", "139"}));
}

void TestLoginInput::saveAccountPutsNumberFirst_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("empty store") << QStringList() << older << QStringList{older};
    QTest::newRow("new number") << QStringList{older} << newer << QStringList{newer, older};
    QTest::newRow("known number moves up") << QStringList{"1", older, "2"} << older << QStringList{older, "1", "2"};
    QTest::newRow("already first") << QStringList{older, newer} << older << QStringList{older, newer};
}

void TestLoginInput::saveAccountPutsNumberFirst()
{
    QFETCH(QStringList, before);
    QFETCH(QString, typed);
    QFETCH(QStringList, after);
    remember(before);
    makePage(false);
    phoneField()->setText(typed);
    m_page->saveAccount();
    QCOMPARE(LoginInput::storedAccounts(), after);
}

void TestLoginInput::rememberedPasswordIsSealed()
{
    makePage(false);
    const QString password = QStringLiteral("pässwörd&=1");
    storePassword(older, QStringLiteral("older one"));
    phoneField()->setText(older);
    passwordField()->setText(password);
    rememberBox()->setChecked(true);
    m_page->rememberPassword();

    QCOMPARE(userKey, older);
    const QString stored = readConfig(older);
    QVERIFY(DataProtector::isProtected(stored));
    QVERIFY(!stored.contains(password));
    bool ok = false;
    QCOMPARE(DataProtector::unprotect(stored, &ok), password);
    QVERIFY(ok);
    // Neither the plain nor the merely scrambled password is in the file.
    const QByteArray file = settingsBytes();
    QVERIFY(!file.isEmpty());
    QVERIFY(!file.contains(password.toUtf8()));
    QVERIFY(!file.contains(getMiWen(password).toUtf8()));
    QCOMPARE(LoginInput::storedPassword(older), password);
}

void TestLoginInput::uncheckedRemovesPassword()
{
    storePassword(older, QStringLiteral("secret"));
    makePage(false);
    phoneField()->setText(older);
    passwordField()->setText(QStringLiteral("secret"));
    rememberBox()->setChecked(false);
    m_page->rememberPassword();
    QVERIFY(readConfig(older).isEmpty());
    QVERIFY(LoginInput::storedPassword(older).isEmpty());
}

void TestLoginInput::legacyPasswordIsSealedOnFirstUse()
{
    remember({older});
    writeConfig(older, QStringLiteral("legacy123"));   // scrambled only, as older versions wrote it
    makePage();
    QCOMPARE(phoneField()->text(), older);
    QCOMPARE(passwordField()->text(), QStringLiteral("legacy123"));
    QVERIFY(rememberBox()->isChecked());

    const QString stored = readConfig(older);
    QVERIFY(DataProtector::isProtected(stored));
    QCOMPARE(DataProtector::unprotect(stored), QStringLiteral("legacy123"));
    QVERIFY(!settingsBytes().contains(getMiWen(QStringLiteral("legacy123")).toUtf8()));
}

void TestLoginInput::damagedPasswordReadsAsNone()
{
    QString sealed = DataProtector::protect(QStringLiteral("secret"));
    const int middle = sealed.size() / 2;
    sealed[middle] = sealed.at(middle) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    writeConfig(older, sealed);
    QVERIFY(LoginInput::storedPassword(older).isEmpty());
    // Only numbers are keys of stored passwords.
    writeConfig(QStringLiteral("account"), QStringLiteral("[]"));
    QVERIFY(LoginInput::storedPassword(QStringLiteral("account")).isEmpty());
    QCOMPARE(readConfig(QStringLiteral("account")), QStringLiteral("[]"));
}

void TestLoginInput::validatorRefusesLeadingZeroAndLetters_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("leading zero") << "0138" << "138";
    // The digits after a refused letter go with it.
    QTest::newRow("letter") << "1a3" << "1";
    QTest::newRow("sign") << "+13" << "13";
    QTest::newRow("single digit") << "7" << "7";
}

void TestLoginInput::validatorRefusesLeadingZeroAndLetters()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    makePage();
    phoneField()->setFocus();
    QTest::keyClicks(phoneField(), keys);
    QCOMPARE(phoneField()->text(), text);
}

void TestLoginInput::loginBodyChecksFields_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("focused");
    QTest::newRow("no phone") << "" << "secret" << "请输入手机号码" << "lineEdit_tel_num";
    QTest::newRow("no password") << "7" << "" << "请输入密码" << "lineEdit_password";
    QTest::newRow("single digit accepted") << "7" << "x" << "" << "";
}

void TestLoginInput::loginBodyChecksFields()
{
    QFETCH(QString, phone);
    QFETCH(QString, password);
    QFETCH(QString, tip);
    QFETCH(QString, focused);
    makePage();
    phoneField()->setText(phone);
    passwordField()->setText(password);
    QSignalSpy tips(m_page.get(), &LoginInput::showTip);
    const QByteArray body = m_page->loginBody();
    QCOMPARE(body.isEmpty(), !tip.isEmpty());
    if (tip.isEmpty()) {
        QVERIFY(tips.isEmpty());
        return;
    }
    QCOMPARE(tips.count(), 1);
    QCOMPARE(tips.at(0).at(0).toString(), tip);
    QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focused);
}

void TestLoginInput::loginBodyIsEncoded()
{
    makePage();
    phoneField()->setText(older);
    passwordField()->setText(QStringLiteral("a&b=c+d 密"));
    const QByteArray body = m_page->loginBody();
    QVERIFY2(body.startsWith("phone=13800000001&password=a%26b%3Dc%2Bd%20%E5%AF%86&mac="), body.constData());
}

void TestLoginInput::busyIndicatorBlocksBody()
{
    makePage();
    phoneField()->setText(older);
    passwordField()->setText(QStringLiteral("secret"));
    showBusyIndicatorOn(m_page.get());
    QSignalSpy tips(m_page.get(), &LoginInput::showTip);
    QVERIFY(m_page->loginBody().isEmpty());
    QVERIFY(tips.isEmpty());
    hideBusyIndicator();
    QVERIFY(!m_page->loginBody().isEmpty());
}

void TestLoginInput::editsClearTip()
{
    makePage();
    QSignalSpy tips(m_page.get(), &LoginInput::showTip);
    QTest::keyClicks(phoneField(), "9");
    QTest::keyClicks(passwordField(), "x");
    QCOMPARE(tips.count(), 2);
    QVERIFY(tips.at(0).at(0).toString().isEmpty());
    QVERIFY(tips.at(1).at(0).toString().isEmpty());
}

void TestLoginInput::completionPicksMostRecent_data()
{
    QTest::addColumn<bool>("withPassword");
    QTest::newRow("password stored") << true;
    QTest::newRow("no password") << false;
}

void TestLoginInput::completionPicksMostRecent()
{
    QFETCH(bool, withPassword);
    // Most recent first: the newer number wins over the older sharing "138".
    remember({newer, older});
    if (withPassword)
        storePassword(newer, QStringLiteral("newerpw"));
    makePage();
    phoneField()->clear();
    passwordField()->setText(QStringLiteral("stale"));
    phoneField()->setFocus();
    QTest::keyClicks(phoneField(), "138");
    QCOMPARE(phoneField()->text(), newer);
    QCOMPARE(phoneField()->selectedText(), newer.mid(3));
    QCOMPARE(passwordField()->text(), withPassword ? QStringLiteral("newerpw") : QString());
    QCOMPARE(rememberBox()->isChecked(), withPassword);
}

void TestLoginInput::typingPastCompletionCompletesAgain()
{
    remember({newer, older});
    storePassword(older, QStringLiteral("olderpw"));
    makePage();
    phoneField()->clear();
    phoneField()->setFocus();
    QTest::keyClicks(phoneField(), "138");
    QCOMPARE(phoneField()->text(), newer);
    // "0" replaces the selected tail: "1380" belongs to the older number only.
    QTest::keyClicks(phoneField(), "0");
    QCOMPARE(phoneField()->text(), older);
    QCOMPARE(phoneField()->selectedText(), older.mid(4));
    QCOMPARE(passwordField()->text(), QStringLiteral("olderpw"));
    QVERIFY(rememberBox()->isChecked());
}

void TestLoginInput::returnInPhoneField_data()
{
    QTest::addColumn<bool>("completion");
    QTest::newRow("completion selected") << true;
    QTest::newRow("typed whole") << false;
}

void TestLoginInput::returnInPhoneField()
{
    QFETCH(bool, completion);
    remember({older});
    storePassword(older, QStringLiteral("olderpw"));
    makePage();
    phoneField()->clear();
    phoneField()->setFocus();
    QTest::keyClicks(phoneField(), completion ? QStringLiteral("13") : older);
    QCOMPARE(phoneField()->hasSelectedText(), completion);
    passwordField()->clear();
    QTest::keyClick(phoneField(), Qt::Key_Return);
    QCOMPARE(phoneField()->text(), older);
    QVERIFY(!phoneField()->hasSelectedText());
    QCOMPARE(phoneField()->cursorPosition(), older.size());
    QTRY_COMPARE(QApplication::focusWidget(), completion ? static_cast<QWidget *>(phoneField()) : passwordField());
    QCOMPARE(passwordField()->text(), QStringLiteral("olderpw"));
}

void TestLoginInput::returnInPasswordField()
{
    makePage();
    QSignalSpy landing(m_page.get(), &LoginInput::returnLandOn);
    passwordField()->setFocus();
    QTest::keyClick(passwordField(), Qt::Key_Return);
    QCOMPARE(landing.count(), 0);
    QTest::keyClicks(passwordField(), "pw");
    QTest::keyClick(passwordField(), Qt::Key_Return);
    QCOMPARE(landing.count(), 1);
}

void TestLoginInput::sideButtonsRotate()
{
    makePage();
    QSignalSpy rotate(m_page.get(), &LoginInput::rotateWindow);
    QTest::mouseClick(m_page->findChild<QToolButton *>("tb_findback_password"), Qt::LeftButton);
    QTest::mouseClick(m_page->findChild<QToolButton *>("tb_register"), Qt::LeftButton);
    QCOMPARE(rotate.count(), 2);
    QCOMPARE(rotate.at(0).at(0).toInt(), 0);
    QCOMPARE(rotate.at(1).at(0).toInt(), 1);
}

void TestLoginInput::dropDownRows()
{
    makePage();
    QToolButton *arrow = m_page->dropDownButton();
    QWidget *row = m_page->findChild<QWidget *>("widget_tel_num");
    QCOMPARE(arrow->geometry(), QRect(row->width() - 24, 0, 24, row->height()));

    // An empty store opens an empty drop-down.
    QTest::mouseClick(arrow, Qt::LeftButton);
    QListWidget *list = m_page->accountListWidgetForTest();
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->count(), 0);
    QCOMPARE(list->height(), 79);
    QTest::mouseClick(arrow, Qt::LeftButton);
    QVERIFY(!list->isVisible());

    remember({newer, older, "1", "2", "3"});
    QTest::mouseClick(arrow, Qt::LeftButton);
    QVERIFY(list->isVisible());
    QCOMPARE(list->count(), 5);
    for (int i = 0; i < list->count(); ++i) {
        QCOMPARE(list->item(i)->type(), int(QListWidgetItem::UserType));
        QCOMPARE(list->item(i)->sizeHint().height(), 25);
    }
    QCOMPARE(qobject_cast<Account *>(list->itemWidget(list->item(1)))->content(), older);
    m_page->hideAccountList();
    QVERIFY(!list->isVisible());
}

void TestLoginInput::dropDownSelectAndDelete()
{
    remember({newer, older});
    storePassword(older, QStringLiteral("olderpw"));
    makePage();
    QCOMPARE(phoneField()->text(), newer);
    QTest::mouseClick(m_page->dropDownButton(), Qt::LeftButton);
    QListWidget *list = m_page->accountListWidgetForTest();

    auto rowOf = [list](int index) { return qobject_cast<Account *>(list->itemWidget(list->item(index))); };
    emit rowOf(1)->selectData(older);
    QCOMPARE(phoneField()->text(), older);
    QCOMPARE(passwordField()->text(), QStringLiteral("olderpw"));
    QVERIFY(rememberBox()->isChecked());
    QVERIFY(!list->isVisible());

    QTest::mouseClick(m_page->dropDownButton(), Qt::LeftButton);
    QToolButton *remove = rowOf(1)->findChild<QToolButton *>("toolButton");
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(LoginInput::storedAccounts(), QStringList{newer});
    QVERIFY(list->isVisible());
    QCOMPARE(list->count(), 1);
    // The forgotten number keeps its password: typed whole, it comes back.
    QCOMPARE(LoginInput::storedPassword(older), QStringLiteral("olderpw"));

    QTest::mouseClick(rowOf(0)->findChild<QToolButton *>("toolButton"), Qt::LeftButton);
    QCOMPARE(readConfig("account"), QStringLiteral("[\n]\n"));
    QCOMPARE(list->count(), 0);

    phoneField()->clear();
    passwordField()->clear();
    phoneField()->setFocus();
    QTest::keyClicks(phoneField(), older);
    QCOMPARE(passwordField()->text(), QStringLiteral("olderpw"));
    QVERIFY(rememberBox()->isChecked());
}

void TestLoginInput::dropDownWorkedByKeyboard()
{
    remember({newer, older});
    storePassword(older, QStringLiteral("olderpw"));
    makePage();
    QSignalSpy rotate(m_page.get(), &LoginInput::rotateWindow);
    phoneField()->setFocus();
    QTest::keyClick(phoneField(), Qt::Key_Down);
    QListWidget *list = m_page->accountListWidgetForTest();
    QVERIFY(list && list->isVisible());

    // Escape closes the list alone, picking nothing.
    QTest::keyClick(phoneField(), Qt::Key_Down);
    QTest::keyClick(phoneField(), Qt::Key_Escape);
    QVERIFY(!list->isVisible());
    QCOMPARE(phoneField()->text(), newer);

    // Space presses nothing beneath the open list, not even the link that has the keyboard.
    auto *link = m_page->findChild<QToolButton *>("tb_findback_password");
    QTest::keyClick(phoneField(), Qt::Key_Down);
    QVERIFY(list->isVisible());
    link->setFocus();
    QTest::keyClick(link, Qt::Key_Space);
    QCOMPARE(rotate.count(), 0);
    QVERIFY(list->isVisible());

    // The arrows mark a number, Return picks it and the password field takes the keyboard.
    QTest::keyClick(link, Qt::Key_Down);
    QTest::keyClick(link, Qt::Key_Down);
    QTest::keyClick(link, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 1);
    QTest::keyClick(link, Qt::Key_Up);
    QTest::keyClick(link, Qt::Key_Down);
    QTest::keyClick(link, Qt::Key_Return);
    QVERIFY(!list->isVisible());
    QCOMPARE(phoneField()->text(), older);
    QCOMPARE(passwordField()->text(), QStringLiteral("olderpw"));
    QCOMPARE(QApplication::focusWidget(), passwordField());
    QCOMPARE(rotate.count(), 0);
}

void TestLoginInput::automaticSignIn_data()
{
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("passwordOf");
    QTest::addColumn<bool>("signsIn");
    QTest::newRow("no numbers") << QStringList() << QString() << false;
    QTest::newRow("latest without password") << QStringList{newer, older} << older << false;
    QTest::newRow("latest with password") << QStringList{newer, older} << newer << true;
}

void TestLoginInput::automaticSignIn()
{
    QFETCH(QStringList, numbers);
    QFETCH(QString, passwordOf);
    QFETCH(bool, signsIn);
    remember(numbers);
    if (!passwordOf.isEmpty())
        storePassword(passwordOf, QStringLiteral("pw"));
    QElapsedTimer clock;
    clock.start();
    makePage(false);
    QSignalSpy landing(m_page.get(), &LoginInput::landOn);
    QTRY_VERIFY(m_page->dropDownButton());
    QVERIFY(clock.elapsed() >= 190);
    QCOMPARE(landing.count(), signsIn ? 1 : 0);
    QCOMPARE(phoneField()->text(), numbers.value(0));
    QCOMPARE(passwordField()->text(), signsIn ? QStringLiteral("pw") : QString());
    // At most once in the page's life: past the page's own start timer
    // (200 ms), which would have ticked again by now had it not stopped.
    QTest::qWait(300);
    QCOMPARE(landing.count(), signsIn ? 1 : 0);
}

void TestLoginInput::typedNumberWinsOverStart()
{
    remember({older});
    storePassword(older, QStringLiteral("pw"));
    makePage(false);
    QSignalSpy landing(m_page.get(), &LoginInput::landOn);
    phoneField()->setText(newer);
    QTRY_VERIFY(m_page->dropDownButton());
    QCOMPARE(phoneField()->text(), newer);
    QVERIFY(passwordField()->text().isEmpty());
    QCOMPARE(landing.count(), 0);
}

QTEST_MAIN(TestLoginInput)
#include "tst_logininput.moc"
