#include "KeyboardKit.h"
#include "LinkRecorder.h"
#include "../estate/EstateFixture.h"
#include "DemoStandin.h"
#include "widgets/ScriptedAlerts.h"
#include "widgets/NoDesktopProgram.h"

#include "RecordingAppHost.h"
#include "apphost/AppHost.h"
#include "core/ApiPaths.h"
#include "core/ConfigStore.h"
#include "core/FormBody.h"
#include "personal/AboutWidget.h"
#include "personal/LinkKeFuWidget.h"
#include "personal/ModifyPasswordWidget.h"
#include "personal/PersonalMessageWidget.h"
#include "personal/QuickKeyLineEdit.h"
#include "personal/QuickKeyWidget.h"
#include "personal/SuggestionWidget.h"
#include "widgets/controls/NumberInput.h"
#include "personal/SystemSetWidget.h"
#include "platform/AppPaths.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/media/ImageShowLabel.h"

#include <QDesktopServices>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

using standin::Reply;

namespace {

using RecordingHost = RecordingAppHost;

// The search goes through the whole widget tree by object name and type, and gives null when
// nothing fits. The names of the pages' widgets are thus part of what these tests rely on:
// renaming one in a page means renaming it here.
template <typename T>
T *child(QWidget *page, const char *name)
{
    return page->findChild<T *>(QLatin1String(name));
}

// Returns void because a failing QVERIFY leaves the function by a bare return.
void writeFile(const QString &path, const QByteArray &data)
{
    // QFile creates a missing file but not a missing folder, so the folder has to be there before
    // the open.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// The user record with these parts, as the sign-in stores it.
void storeUserRecord(const QJsonObject &init)
{
    // Callers store the record before they build a page, since they compare the page's texts right
    // after its construction.
    UserMessage_DataSqlTable().updateValue(QStringLiteral("init"),
                                           QString::fromUtf8(QJsonDocument(init).toJson(QJsonDocument::Compact)));
}

// Key events from a compact text: "+Ctrl" press, "-Ctrl" release, "*Q"
// an auto-repeated press and release of Q; "#5" is the keypad digit.
void sendKeys(QWidget *field, const QString &script)
{
    // A name that is not in this table comes out of value() as key 0, so a script with a new key
    // needs an entry here first. "Enter" stands for Key_Return, the key of the main block, not for
    // the keypad's Key_Enter.
    static const QHash<QString, int> keys{{"Ctrl", Qt::Key_Control}, {"Shift", Qt::Key_Shift}, {"Alt", Qt::Key_Alt},
                                         {"Q", Qt::Key_Q},          {"A", Qt::Key_A},         {"Enter", Qt::Key_Return},
                                         {"Space", Qt::Key_Space},  {"Back", Qt::Key_Backspace}, {"5", Qt::Key_5}};
    // The modifiers pressed by earlier steps of the script and not yet released.
    Qt::KeyboardModifiers held;
    for (const QString &step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QChar kind = step.at(0);
        QString name = step.mid(1);
        Qt::KeyboardModifiers modifiers = held;
        // "+#5" leaves "#5" after the kind is cut off and "5" after this step. The keypad flag
        // goes into this one event only and never into the held modifiers.
        if (name.startsWith(QLatin1Char('#'))) {
            name = name.mid(1);
            modifiers |= Qt::KeypadModifier;
        }
        const int key = keys.value(name);
        // A repeat is sent as a press and a release that both carry the auto-repeat flag. It skips
        // the bookkeeping below, so it changes no held modifier.
        if (kind == QLatin1Char('*')) {
            QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), true);
            QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), true);
            // sendEvent returns after the field has handled the event, so callers can compare the
            // text at once. It also goes straight to the field, which need not be shown or have
            // the focus.
            QApplication::sendEvent(field, &press);
            QApplication::sendEvent(field, &release);
            continue;
        }
        const bool down = kind == QLatin1Char('+');
        QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(field, &event);
        const Qt::KeyboardModifier modifier = key == Qt::Key_Control ? Qt::ControlModifier
                                              : key == Qt::Key_Shift ? Qt::ShiftModifier
                                              : key == Qt::Key_Alt   ? Qt::AltModifier
                                                                     : Qt::NoModifier;
        // Done after the event is sent, so a modifier's own event carries the state before it. In
        // "+Ctrl +Q -Q -Ctrl" the press of Ctrl goes out with no modifier, both events of Q with
        // Control, and the release of Ctrl still with Control.
        if (modifier != Qt::NoModifier)
            held = down ? (held | modifier) : (held & ~modifier);
    }
}

} // namespace

// Qt Test finds the slots by name: a slot ending in _data fills the rows for the one named without
// it, and initTestCase, cleanupTestCase and init are called around the tests. A new test has to be
// declared among the private slots to be run.
class TestPersonalCentre : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void passwordChecks_data();
    void passwordChecks();
    void passwordChangeTakesTheNextSignIn();
    void standinChecksPersonalWrites_data();
    void standinChecksPersonalWrites();
    void nameIsSentAsTypedUpToEight();
    void photoIsCompressedUploadedAndShown();
    void textChosenAsHeadPhotoIsRefusedBeforeUpload();
    void leavingNeedsAnExactCopy();
    void invitationIsAcceptedOrRefused();
    void cacheSizeTexts_data();
    void cacheSizeTexts();
    void clearingAsksAndKeepsTheSettings();

    void keyCapture_data();
    void keyCapture();
    void hotKeyConflicts_data();
    void hotKeyConflicts();
    void hotKeyPageStoresOnlyWithoutConflict();
    void hotKeyConflictGivesTheKeyboardBack();
    void hotKeyChangedByKeyboard();
    void hotKeysTabInTheirOrderThenDone();

    void aboutPageComparesVersionsByNumber();
    void feedbackArrivesUnchanged();
    void serviceChatLinkCarriesTheNumber();
    void serviceChatWithoutQqSaysSo_data();
    void serviceChatWithoutQqSaysSo();
    void settingsWindowRelaysAndSwitches();
    void settingsWorkedByKeyboard();
    // Last: it leaves the keyboard keeper installed.
    void hotKeyFieldRecordsTheWindowsKeys();

private:
    // A staff member of the demo company who is no manager, not yet used.
    QString freshAgent();

    // Set from initTestCase to cleanupTestCase only. Starting it there rather than in a
    // constructor lets a failed start be reported by QVERIFY.
    std::unique_ptr<EstateFixture> m_fixture;
    // Stands in for the application: "asked" holds the names of the requests made by pages, such
    // as "againLogin", and "opened" the numbers given when a page of the main window is to be
    // opened. It is registered by address, so it has to outlive the registration.
    RecordingHost m_host;
    // Phones already handed out by freshAgent. Their accounts may have a new password or name, or
    // no company any more, so none is given out twice.
    QStringList m_usedAgents;
};

// When a check fails here Qt Test runs none of the test functions, so they can use the fixture
// without asking whether it started.
void TestPersonalCentre::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    QVERIFY(m_fixture->start());
    setAppHost(&m_host);
}

void TestPersonalCentre::cleanupTestCase()
{
    // The reverse of initTestCase: the registered pointer is cleared while m_host still exists,
    // and the fixture goes after it.
    setAppHost(nullptr);
    m_fixture.reset();
}

// Runs before each test function and before each data row. Several tests compare the whole list of
// requests with a single entry, which holds only when it starts empty. The server's log of
// requests is not emptied here.
void TestPersonalCentre::init()
{
    m_host.asked.clear();
    m_host.opened.clear();
}

QString TestPersonalCentre::freshAgent()
{
    // The staff list is asked for in the session that is current at the time of the call.
    const SessionOutcome outcome = sessionCall(api::workcenter_stafflist);
    for (const QJsonValue &value : outcome.data.toArray()) {
        const QJsonObject staff = value.toObject();
        const QString phone = staff.value("phone").toString();
        // Managers are passed over because their personal page offers the company's settings in
        // place of leaving. The demo phone is passed over because other tests sign in with it
        // again and again and need its password unchanged. A record without "ismanager" reads as 0
        // and counts as no manager.
        if (staff.value("ismanager").toInt() == 0 && !m_usedAgents.contains(phone)
            && phone != m_fixture->demoPhone()) {
            m_usedAgents << phone;
            return phone;
        }
    }
    // Comes back empty when the staff are used up. Five tests take one agent each, so the demo
    // company needs at least that many who are no managers, besides the demo account.
    return QString();
}

// An empty refusal means that the entries pass. The rows also fix the order of the checks, as only
// the first refusal is told: the old password, the length of the new one, the length of the
// repeated one, and at last whether the two are alike.
void TestPersonalCentre::passwordChecks_data()
{
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("all wrong: the old first") << "" << "abc" << "" << "请输入旧密码！";
    QTest::newRow("new of 5") << "x" << "12345" << "12345" << "请输入6-12位的新密码！";
    // The repeated password is wrong as well, which shows that the new one is judged before it.
    QTest::newRow("new of 13, again empty") << "x" << "1234567890123" << "" << "请输入6-12位的新密码！";
    // The two also differ from each other here, but the length is told first.
    QTest::newRow("again of 5") << "x" << "123456" << "12345" << "请输入6-12位的确认密码！";
    QTest::newRow("differ in case") << "x" << "abcdef" << "abcdeF" << "两次密码不一样，请检查重新填写！";
    QTest::newRow("6 passes") << "x" << "123456" << "123456" << "";
    // One blank, ten digits and one blank make 12, the longest allowed.
    QTest::newRow("12 passes, blanks count") << "x" << " 1234567890 " << " 1234567890 " << "";
    // This row shows that nothing is trimmed: with the leading blank taken off, 12 characters
    // would remain and the entries would pass.
    QTest::newRow("13 with a blank fails") << "x" << " 1234567890 1" << " 1234567890 1" << "请输入6-12位的新密码！";
}

void TestPersonalCentre::passwordChecks()
{
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, again);
    QFETCH(QString, refusal);
    // The check is a static function, so the rows need neither a form nor a server.
    QCOMPARE(ModifyPasswordWidget::checkEntries(oldPassword, newPassword, again).message, refusal);
}

void TestPersonalCentre::passwordChangeTakesTheNextSignIn()
{
    // The password is really changed on the server, so this must not be the demo account that
    // later tests sign in with.
    const QString phone = freshAgent();
    QVERIFY(m_fixture->signIn(phone));
    const QString oldPassword = m_fixture->company().demoAccount().password;
    // Nine characters, within the allowed 6 to 12, chosen for what an unencoded form body would do
    // to them: & and = would split the value into two fields, + would turn into a blank, and %2 is
    // an incomplete escape.
    const QString newPassword = QStringLiteral("a&b=c+d%2");
    standin::StandinServer &server = m_fixture->server();
    const int sentBefore = server.requestsTo(QStringLiteral("workcenter/editpass")).size();

    ScriptedAlerts alerts;
    // Held by pointer so that the form can be destroyed before the sign-ins at the end.
    auto form = std::make_unique<ModifyPasswordWidget>();
    QSignalSpy success(form.get(), &ModifyPasswordWidget::modifySuccess);
    // Puts the new password into both fields, so the form's own checks pass and the request really
    // goes to the server.
    const auto submit = [&form](const QString &oldText, const QString &newText) {
        child<QLineEdit>(form.get(), "oldPasswordLineEdit")->setText(oldText);
        child<QLineEdit>(form.get(), "newPasswordLineEdit")->setText(newText);
        child<QLineEdit>(form.get(), "againPasswordLineEdit")->setText(newText);
        QTest::mouseClick(child<QPushButton>(form.get(), "submitButton"), Qt::LeftButton);
    };
    for (const char *field : {"oldPasswordLineEdit", "newPasswordLineEdit", "againPasswordLineEdit"})
        QCOMPARE(child<QLineEdit>(form.get(), field)->echoMode(), QLineEdit::Password);

    // A wrong old password is the server's refusal; the entries stay.
    submit(QStringLiteral("wrong-old"), newPassword);
    // The answer comes through the event loop, so the count is polled rather than compared once.
    QTRY_COMPARE(server.requestsTo(QStringLiteral("workcenter/editpass")).size(), sentBefore + 1);
    // The progress indicator goes when the answer has been dealt with. Only from then on does a
    // success count of 0 say anything.
    QTRY_VERIFY(!form->findChild<QProgressIndicator *>());
    QCOMPARE(success.count(), 0);
    QCOMPARE(child<QLineEdit>(form.get(), "newPasswordLineEdit")->text(), newPassword);

    submit(oldPassword, newPassword);
    QTRY_COMPARE(success.count(), 1);
    // The last request is the accepted one; the refused attempt stands before it in the log.
    const standin::Request sent = server.requestsTo(QStringLiteral("workcenter/editpass")).last();
    QCOMPARE(sent.field(QStringLiteral("password")), oldPassword);
    QCOMPARE(sent.field(QStringLiteral("newpassword")), newPassword);
    form.reset();

    // The next sign-in takes the new password only.
    QVERIFY(!signInAt(server.rootUrl(), phone, oldPassword));
    QVERIFY(signInAt(server.rootUrl(), phone, newPassword));
}

void TestPersonalCentre::standinChecksPersonalWrites_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    const auto name = [](const QString &text) { return FormBody().add(QStringLiteral("name"), text).toUtf8(); };
    const auto password = [](const QString &oldText, const QString &newText) {
        return FormBody().add(QStringLiteral("password"), oldText).add(QStringLiteral("newpassword"), newText).toUtf8();
    };
    QTest::newRow("blank name") << "workcenter/editname" << name(QStringLiteral("   "));
    // Nine characters, one more than the longest name allowed.
    QTest::newRow("name of nine") << "workcenter/editname" << name(QStringLiteral("一二三四五六七八九"));
    QTest::newRow("no old password") << "workcenter/editpass" << password(QString(), QStringLiteral("123456"));
    QTest::newRow("new of five") << "workcenter/editpass" << password(QStringLiteral("demo1234"), QStringLiteral("12345"));
    QTest::newRow("new of thirteen") << "workcenter/editpass"
                                     << password(QStringLiteral("demo1234"), QStringLiteral("1234567890123"));
    // The new password has an allowed length here, so the old one is all that is left to refuse.
    QTest::newRow("wrong old") << "workcenter/editpass" << password(QStringLiteral("demo12345"), QStringLiteral("123456"));
    QTest::newRow("photo without a file") << "workCenter/updateheaderphoto" << QByteArray();
}

void TestPersonalCentre::standinChecksPersonalWrites()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QVERIFY(m_fixture->signIn(m_fixture->demoPhone()));
    // Taken before the call, so that a refused write can be shown to have changed nothing.
    const QString nameBefore = m_fixture->company().staff(m_fixture->demoPhone()).name;
    const SessionOutcome outcome = sessionCall(serverRootUrl + path, body);
    QVERIFY(!outcome.success);
    QCOMPARE(outcome.code, 405);
    QCOMPARE(m_fixture->company().staff(m_fixture->demoPhone()).name, nameBefore);
    QVERIFY(m_fixture->signIn(m_fixture->demoPhone()));   // the password is as it was
}

void TestPersonalCentre::nameIsSentAsTypedUpToEight()
{
    const QString phone = freshAgent();
    QVERIFY(m_fixture->signIn(phone));
    // Has to come after the sign-in, which stores a record of its own. The page then shows this
    // name, which it can only have from the local record.
    storeUserRecord(QJsonObject{{"userinfo", QJsonObject{{"name", "原名"}, {"phone", phone}}}});
    standin::StandinServer &server = m_fixture->server();
    const QString path = QStringLiteral("workcenter/editname");
    ScriptedAlerts alerts;
    PersonalMessageWidget page;
    auto *name = child<QLineEdit>(&page, "nameLineEdit");
    auto *edit = child<QPushButton>(&page, "editPushButton");
    QCOMPARE(name->text(), QStringLiteral("原名"));
    QVERIFY(!name->isEnabled());
    // A refused name keeps the field open (确定) for the name to be put right.
    const auto save = [&](const QString &text, bool refused = false) {
        // The same button opens the field and submits it. After a refusal the field is still open,
        // and another click at this point would submit the old text instead of starting an edit.
        if (!name->isEnabled())
            QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(edit->text(), QStringLiteral("确定"));
        name->setText(text);
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(edit->text(), refused ? QStringLiteral("确定") : QStringLiteral("编辑"));
        // The field is open exactly while the button reads 确定, so a refused save leaves both as
        // they were.
        QCOMPARE(name->isEnabled(), refused);
    };

    const int before = server.requestsTo(path).size();
    const QString serverName = m_fixture->company().staff(phone).name;
    // The two Chinese characters, the four signs &=+% and then 9, a and b make nine.
    save(QStringLiteral("王二&=+%9ab"), true);   // nine characters
    QVERIFY(alerts.boxWith(QStringLiteral("修改姓名长度过长，请保持在8位以内！")));
    // The old name is put back at once, although the field stays open for another try.
    QCOMPARE(name->text(), QStringLiteral("原名"));
    save(QString(), true);
    QVERIFY(alerts.boxWith(QStringLiteral("请填写要修改的姓名！")));
    QCOMPARE(name->text(), QStringLiteral("原名"));
    // Neither refusal cost a request: both come from the page's own checks.
    QCOMPARE(server.requestsTo(path).size(), before);
    // A name of blanks alone is none.
    save(QStringLiteral("   "), true);
    QVERIFY(alerts.boxWith(QStringLiteral("请填写要修改的姓名！")));
    QCOMPARE(name->text(), QStringLiteral("原名"));
    QCOMPARE(server.requestsTo(path).size(), before);
    // A name the server refuses is not left on show as if it were stored.
    server.scriptOnce(path, standin::Reply::envelope(405, QJsonValue(), QStringLiteral("修改失败")));
    // The page finds nothing wrong with this name, so the field closes at the click. The old name
    // returns only when the server's refusal has arrived, hence the polling below.
    save(QStringLiteral("王三"));
    QTRY_COMPARE(server.requestsTo(path).size(), before + 1);
    QTRY_COMPARE(name->text(), QStringLiteral("原名"));
    QCOMPARE(m_fixture->company().staff(phone).name, serverName);

    // Exactly eight characters. Sent unencoded, the %2a at the end would be decoded as an asterisk
    // and the rest would be cut at the &.
    const QString eight = QStringLiteral("王二&=+%2a");
    save(eight);
    QTRY_COMPARE(server.requestsTo(path).size(), before + 2);
    // Field values are compared as the server decoded them, so this covers the encoding and the
    // decoding together.
    QCOMPARE(server.requestsTo(path).last().field(QStringLiteral("name")), eight);
    QTRY_COMPARE(m_fixture->company().staff(phone).name, eight);
    // The local record follows the server.
    QTRY_COMPARE(UserMessage_DataSqlTable().getUserMessage().userinfo.name, eight);
}

void TestPersonalCentre::photoIsCompressedUploadedAndShown()
{
    const QString phone = freshAgent();
    QVERIFY(m_fixture->signIn(phone));
    ScriptedAlerts alerts;
    const QString picture = QDir(AppPaths::dataDir()).filePath(QStringLiteral("chosen.png"));
    QVERIFY(EstateFixture::writePicture(picture, 1000, 700));
    // Makes sure that the page has real compressing to do. With 1000 x 700 pixels at three bytes
    // each the raw picture is 2100000 bytes, so it passes this check only if PNG can hardly shrink
    // it.
    QVERIFY(QFileInfo(picture).size() > 2000000);

    PersonalMessageWidget page;
    page.uploadHeadPhoto(picture);
    // The indicator is there as soon as the call returns, while the upload is still under way.
    QVERIFY(page.findChild<QProgressIndicator *>());
    // Compressing a large picture and uploading it may take longer than the five seconds
    // QTRY_VERIFY allows by default. The request to the host marks that the upload has succeeded.
    QTRY_VERIFY_WITH_TIMEOUT(m_host.asked.contains(QStringLiteral("refreshHeadPhoto")), 20000);
    QTRY_VERIFY(!page.findChild<QProgressIndicator *>());
    QVERIFY(alerts.boxWith(QStringLiteral("上传头像成功！")));

    const standin::Request upload = m_fixture->server().requestsTo(QStringLiteral("workCenter/updateheaderphoto")).last();
    QCOMPARE(upload.parts.size(), 1);
    // 153600 is 150 x 1024 bytes, far below the more than 2000000 of the chosen file.
    QVERIFY(upload.parts.first().data.size() <= 153600);
    // Compressed into the cache folder; the chosen file stays as it was.
    QVERIFY(QFileInfo::exists(picture));
    QVERIFY(!QDir(AppPaths::cacheTemporaryDir()).entryList(QDir::Files).isEmpty());
    // The local record has the new address already, without another sign-in.
    const QString address = UserMessage_DataSqlTable().getUserMessage().userinfo.headerphoto;
    QVERIFY2(address.startsWith(m_fixture->server().rootUrl()), qPrintable(address));
    // The stand-in serves the new photo at that address, without a session.
    QNetworkAccessManager manager;
    // Declared after the manager and so destroyed before it. The manager is the reply's parent and
    // would otherwise delete the reply first, leaving this pointer to delete it a second time.
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(address))));
    QTRY_VERIFY(reply->isFinished());
    // fromData gives a null image for data that is no picture, such as an error text.
    QVERIFY(!QImage::fromData(reply->readAll()).isNull());
}

// A text file named .jpg is refused when it is chosen, in one warning, and
// nothing reaches the server.
void TestPersonalCentre::textChosenAsHeadPhotoIsRefusedBeforeUpload()
{
    const QString phone = freshAgent();
    QVERIFY(m_fixture->signIn(phone));
    ScriptedAlerts alerts;
    const QString text = QDir(AppPaths::dataDir()).filePath(QStringLiteral("头像.jpg"));
    {
        // The inner block closes the file, which writes its buffered content to disk before the
        // page reads it.
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("这不是图片");
    }
    const QString path = QStringLiteral("workCenter/updateheaderphoto");
    const int before = m_fixture->server().requestsTo(path).size();
    PersonalMessageWidget page;
    page.uploadHeadPhoto(text);
    // The warning names the file alone, without its folder.
    QVERIFY(alerts.boxWith(QStringLiteral("“头像.jpg”不是jpg或png格式的图片，请重新选择！")));
    // No indicator means that no upload was begun; the refusal is complete when the call returns.
    QVERIFY(!page.findChild<QProgressIndicator *>());
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(m_fixture->server().requestsTo(path).size(), before);
}

void TestPersonalCentre::leavingNeedsAnExactCopy()
{
    const QString phone = freshAgent();
    QVERIFY(m_fixture->signIn(phone));
    standin::StandinServer &server = m_fixture->server();
    const QString path = QStringLiteral("workcenter/leavecompany");
    const int before = server.requestsTo(path).size();
    ScriptedAlerts alerts;
    PersonalMessageWidget page;
    // The page is never shown, so isVisible would be false for every widget on it. isHidden tells
    // whether the page itself has hidden the button.
    QVERIFY(!child<QToolButton>(&page, "blindToolButton")->isHidden());
    QVERIFY(child<QPushButton>(&page, "modifyCompanyButton")->isHidden());
    page.deal_quitCompany();
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    auto *input = child<QLineEdit>(box, "lineEdit_content");
    QCOMPARE(input->placeholderText(), QStringLiteral("请输入以上【】内容"));
    const QString sentence = PersonalMessageWidget::leaveSentence;
    // Fixes the length of the sentence to be copied, so a change of its wording shows up here.
    QCOMPARE(sentence.size(), 30);
    // The same sentence with its full-width commas replaced by ASCII ones. The sentence must
    // contain such a comma, or this copy would be a correct one and the box would accept it.
    QString asciiComma = sentence;
    asciiComma.replace(QStringLiteral("，"), QStringLiteral(","));
    // Three near misses: a blank too many at the end, the last character missing, and commas of
    // the other width. The box accepts none of them, so the input is neither trimmed nor
    // normalised.
    for (const QString &wrong : {sentence + QLatin1Char(' '), sentence.chopped(1), asciiComma}) {
        input->setText(wrong);
        QTest::mouseClick(child<QPushButton>(box, "sureBtn"), Qt::LeftButton);
        // The box stays open, so each wrong copy is corrected in the same input.
        QVERIFY(box->isVisible());
        QVERIFY(box->findChildren<QLabel *>().size() > 0);
        // The hint is looked for by its text among all the labels of the box.
        bool hinted = false;
        for (QLabel *label : box->findChildren<QLabel *>())
            hinted = hinted || label->text() == QStringLiteral("抄写内容与【】部分不一致！");
        QVERIFY(hinted);
    }
    // Gives a request that was sent after all the time to arrive, so that the unchanged count
    // below means something.
    QVERIFY(testwaits::settle(&server));
    QCOMPARE(server.requestsTo(path).size(), before);
    input->setText(sentence);
    QTest::mouseClick(child<QPushButton>(box, "sureBtn"), Qt::LeftButton);
    // Compares the whole list: the page asks for a new sign-in once and for nothing else.
    QTRY_COMPARE(m_host.asked, QStringList{QStringLiteral("againLogin")});
    QCOMPARE(server.requestsTo(path).size(), before + 1);
    // A company number of 0 is how the server holds a person without a company.
    QCOMPARE(m_fixture->company().staff(phone).companyId, 0);

    // A manager has the company's settings instead of leaving.
    QVERIFY(m_fixture->signIn(m_fixture->demoPhone()));
    PersonalMessageWidget manager;
    QVERIFY(child<QToolButton>(&manager, "blindToolButton")->isHidden());
    QVERIFY(!child<QPushButton>(&manager, "modifyCompanyButton")->isHidden());
    QSignalSpy modify(&manager, &PersonalMessageWidget::modifyCompany);
    QTest::mouseClick(child<QPushButton>(&manager, "modifyCompanyButton"), Qt::LeftButton);
    QCOMPARE(modify.count(), 1);
}

void TestPersonalCentre::invitationIsAcceptedOrRefused()
{
    standin::StandinServer &server = m_fixture->server();
    const standin::DemoAccount invited = m_fixture->company().invitedAccount();
    QVERIFY(m_fixture->signIn(invited.phone));
    ScriptedAlerts alerts;

    // Two invitations: the first is offered; a refusal asks for the rest.
    const QJsonArray two{QJsonObject{{"iname", "张%2"}, {"time", "/Date(1717200000000)/"}, {"store", "东区店"}, {"companyid", 77}},
                         QJsonObject{{"iname", "李四"}, {"time", "/Date(1717200000000)/"}, {"store", "西区店"}, {"companyid", 78}},
                         QJsonValue(5)};
    // The list ends in a bare number, which is no invitation. The page has to pass over it, so two
    // are pending out of three entries. The script stays in force until clearScripts.
    server.script(QStringLiteral("workcenter/companyInviteInfo"), Reply::envelope(200, two));
    server.script(QStringLiteral("workcenter/refusecompany"), Reply::envelope(200, QJsonValue()));
    {
        // This page lives in a block of its own and is gone before the scripts are cleared, so it
        // takes no part in the second half.
        PersonalMessageWidget page;
        auto *link = child<QToolButton>(&page, "newInviteToolButton");
        QTRY_COMPARE(page.pendingInvitations().size(), 2);
        QVERIFY(!link->isHidden());
        // Taken after the page's first question has been answered, so the one request more further
        // down is the question that follows the refusal.
        const int asked = server.requestsTo(QStringLiteral("workcenter/companyInviteInfo")).size();
        QTest::mouseClick(link, Qt::LeftButton);
        AlertWidget *box = alerts.waitForBox();
        QVERIFY(box);
        // The name contains %2, which QString::arg would take for a placeholder if the text were
        // filled in one value after another. It has to appear unchanged.
        QVERIFY2(ScriptedAlerts::textOf(box).contains(QStringLiteral("张%2于")), qPrintable(ScriptedAlerts::textOf(box)));
        QTest::mouseClick(child<QPushButton>(box, "cancleBtn"), Qt::LeftButton);
        // Can be compared with 1 outright, as no other test refuses an invitation.
        QTRY_COMPARE(server.requestsTo(QStringLiteral("workcenter/refusecompany")).size(), 1);
        // 77 belongs to the first invitation, the one shown in the box.
        QCOMPARE(server.requestsTo(QStringLiteral("workcenter/refusecompany")).last().field(QStringLiteral("companyid")),
                 QStringLiteral("77"));
        QTRY_COMPARE(server.requestsTo(QStringLiteral("workcenter/companyInviteInfo")).size(), asked + 1);
        // A refusal changes nothing about the person's company, so no new sign-in is asked for.
        QVERIFY(m_host.asked.isEmpty());
    }
    server.clearScripts();

    // The demo's own invitation for the second account: accepting moves it in.
    PersonalMessageWidget page;
    QTRY_VERIFY(!child<QToolButton>(&page, "newInviteToolButton")->isHidden());
    QTest::mouseClick(child<QToolButton>(&page, "newInviteToolButton"), Qt::LeftButton);
    // The recorder still counts the box of the refused invitation; index 1 is the second box.
    AlertWidget *box = alerts.waitForBox(1);
    QVERIFY(box);
    QTest::mouseClick(child<QPushButton>(box, "sureBtn"), Qt::LeftButton);
    // Accepting changes the company, which, like leaving one, calls for a new sign-in.
    QTRY_COMPARE(m_host.asked, QStringList{QStringLiteral("againLogin")});
    QCOMPARE(m_fixture->company().staff(invited.phone).companyId, m_fixture->company().companyId());
}

// The unit steps up at each power of 1024, and there are two decimals even for plain bytes.
void TestPersonalCentre::cacheSizeTexts_data()
{
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << quint64(0) << "0.00 B";
    QTest::newRow("1023") << quint64(1023) << "1023.00 B";
    QTest::newRow("1024") << quint64(1024) << "1.00 KB";
    // One byte short of a megabyte is 1023.999 KB. The unit is chosen by the byte count before
    // rounding, so the text reads 1024.00 KB and not 1.00 MB.
    QTest::newRow("1048575") << quint64(1048575) << "1024.00 KB";
    QTest::newRow("1048576") << quint64(1048576) << "1.00 MB";
    QTest::newRow("1073741824") << quint64(1073741824) << "1.00 GB";
}

void TestPersonalCentre::cacheSizeTexts()
{
    QFETCH(quint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(PersonalMessageWidget::cacheSizeText(bytes), text);
}

void TestPersonalCentre::clearingAsksAndKeepsTheSettings()
{
    QVERIFY(m_fixture->signIn(m_fixture->demoPhone()));
    writeConfig(QStringLiteral("remembered"), QStringLiteral("kept"));
    // 3000 bytes are 2.93 KB, so the label has at least KB to show. Files left in the cache by
    // earlier tests may bring it to MB, hence the two endings accepted below.
    writeFile(AppPaths::cacheImgDir() + QStringLiteral("/a.png"), QByteArray(3000, 'x'));
    // This folder holds the user's own pictures, so it must not be among those that are cleared.
    const QString photo = AppPaths::photoDir() + QStringLiteral("/own.jpg");
    writeFile(photo, "mine");
    ScriptedAlerts alerts;
    PersonalMessageWidget page;
    QVERIFY(child<QLabel>(&page, "cacheSizeLabel")->text().endsWith(QStringLiteral("KB"))
            || child<QLabel>(&page, "cacheSizeLabel")->text().endsWith(QStringLiteral("MB")));

    // It asks first, saying that unsent records go too; "取消" keeps all.
    QTest::mouseClick(child<QToolButton>(&page, "cacheToolButton"), Qt::LeftButton);
    AlertWidget *ask = alerts.waitForBox();
    QVERIFY(ask);
    QVERIFY(ScriptedAlerts::textOf(ask).contains(QStringLiteral("尚未发送")));
    QTest::mouseClick(child<QPushButton>(ask, "cancleBtn"), Qt::LeftButton);
    // Clearing runs on the page's own one-second timer: waiting past it is the
    // one way to see that "取消" never started it.
    QTest::qWait(1200);
    QVERIFY(testwaits::settle());
    // Clearing ends with a request for a new sign-in, so an empty list shows that it never ran.
    QVERIFY(m_host.asked.isEmpty());
    QVERIFY(QFileInfo::exists(AppPaths::cacheImgDir() + QStringLiteral("/a.png")));

    QTest::mouseClick(child<QToolButton>(&page, "cacheToolButton"), Qt::LeftButton);
    // Index 1, as the box that was cancelled is counted too.
    ask = alerts.waitForBox(1);
    QVERIFY(ask);
    QTest::mouseClick(child<QPushButton>(ask, "sureBtn"), Qt::LeftButton);
    QTRY_COMPARE(m_host.asked, QStringList{QStringLiteral("againLogin")});
    // The folders themselves are gone, not only the files in them.
    for (const QString &folder : PersonalMessageWidget::cacheFolders())
        QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
    // Fixes the number of folders, so that one added to the list, and thereby to what is deleted,
    // is noticed here.
    QCOMPARE(PersonalMessageWidget::cacheFolders().size(), 3);
    QVERIFY(QFileInfo::exists(photo));
    QCOMPARE(readConfig(QStringLiteral("remembered")), QStringLiteral("kept"));
    // The next test signs in afresh into new databases.
    QVERIFY(m_fixture->signIn(m_fixture->demoPhone()));
}

// "shown" is the text after the whole script has run, with the keys in the order they were
// pressed.
void TestPersonalCentre::keyCapture_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Ctrl then Q") << "+Ctrl +Q -Q -Ctrl" << "Ctrl+Q";
    QTest::newRow("released in press order") << "+Ctrl +Q -Ctrl -Q" << "Ctrl+Q";
    // The order of pressing is kept in the text, so this is not turned into Ctrl+Q. The conflict
    // check has to see the two as the same keys.
    QTest::newRow("Q then Ctrl") << "+Q +Ctrl -Ctrl -Q" << "Q+Ctrl";
    QTest::newRow("repeats only blank") << "+Ctrl +Q *Q *Q -Q -Ctrl" << "Ctrl+Q";
    QTest::newRow("unnamed alone") << "+Enter -Enter" << "";
    // Enter has no name in the field and is left out, while the Ctrl around it stays.
    QTest::newRow("unnamed inside") << "+Ctrl +Enter -Enter -Ctrl" << "Ctrl";
    // Ctrl is never released in this script, yet only the later Q is shown.
    QTest::newRow("abandoned capture") << "+Ctrl +Enter +Q -Q" << "Q";
    // Backspace empties the field even while Ctrl is held, and Ctrl is not recorded in its place.
    QTest::newRow("backspace under Ctrl") << "+Ctrl +Back -Back -Ctrl" << "";
    QTest::newRow("keypad digit") << "+#5 -#5" << "Num 5";
    // The same key as in the row above, but under Ctrl the digit is shown without "Num".
    QTest::newRow("keypad digit with Ctrl") << "+Ctrl +#5 -#5 -Ctrl" << "Ctrl+5";
}

void TestPersonalCentre::keyCapture()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QuickKeyLineEdit field;
    // Each row starts from a text that is no result of any script, so an empty result means that
    // the keys cleared the field.
    field.setText(QStringLiteral("before"));
    sendKeys(&field, keys);
    QCOMPARE(field.text(), shown);
}

// The three keys stand in the order lock, switch, exit, whose defaults are Alt+Q, Alt+W and Esc.
void TestPersonalCentre::hotKeyConflicts_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("conflict");
    QTest::newRow("distinct") << QStringList{"Alt+Q", "Alt+W", "Esc"} << false;
    // Combinations are compared as sets of keys: Q+Ctrl and Ctrl+Q are the same one.
    QTest::newRow("same keys, other order") << QStringList{"Q+Ctrl", "Alt+W", "Ctrl+Q"} << true;
    // Having some keys in common is no conflict; the sets have to be equal.
    QTest::newRow("a key more") << QStringList{"Ctrl+Q", "Ctrl+Shift+Q", "Esc"} << false;
    // Two empty keys are a conflict in themselves. Their defaults, Alt+Q and Esc, would differ
    // from each other and from Alt+W.
    QTest::newRow("two empty") << QStringList{"", "Alt+W", ""} << true;
    // The empty lock counts as Alt+Q, which neither of the others uses.
    QTest::newRow("one empty") << QStringList{"", "Alt+W", "Esc"} << false;
    // An empty key is judged by what the main window will act on: its default.
    QTest::newRow("empty lock, switch on its default") << QStringList{"", "Alt+Q", "Esc"} << true;
    // The empty switch counts as Alt+W, which is the same as the exit key's W+Alt.
    QTest::newRow("empty switch, exit on its default") << QStringList{"Ctrl+L", "", "W+Alt"} << true;
    QTest::newRow("empty exit, lock on its default") << QStringList{"Esc", "Alt+W", ""} << true;
}

void TestPersonalCentre::hotKeyConflicts()
{
    QFETCH(QStringList, keys);
    QFETCH(bool, conflict);
    QCOMPARE(QuickKeyWidget::hasConflict(keys), conflict);
}

void TestPersonalCentre::hotKeyPageStoresOnlyWithoutConflict()
{
    // Other tests store hot keys in the same configuration, so the stored ones are removed to see
    // the defaults.
    for (const char *key : {"QuickKey_lock", "QuickKey_change", "QuickKey_exit"})
        removeConfig(QLatin1String(key));
    QuickKeyWidget page;
    auto *lock = child<QuickKeyLineEdit>(&page, "quickKeyEdit_1");
    auto *change = child<QuickKeyLineEdit>(&page, "quickKeyEdit_2");
    auto *exit = child<QuickKeyLineEdit>(&page, "quickKeyEdit_3");
    auto *edit = child<QPushButton>(&page, "editPushButton");
    // The main window's own defaults; reading stores nothing.
    QCOMPARE(QStringList({lock->text(), change->text(), exit->text()}), QStringList({"Alt+Q", "Alt+W", "Esc"}));
    QCOMPARE(readConfig(QStringLiteral("QuickKey_lock")), QString());
    QVERIFY(!lock->isEnabled());

    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("完成"));
    QVERIFY(lock->isEnabled() && exit->isEnabled());
    // The exit key becomes Q+Ctrl and the lock Ctrl+Q: the same keys in another order.
    sendKeys(exit, QStringLiteral("+Q +Ctrl -Ctrl -Q"));
    lock->setText(QStringLiteral("Ctrl+Q"));
    {
        ScriptedAlerts alerts;
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(ScriptedAlerts::textOf(alerts.waitForBox()), QStringLiteral("快捷键设置存在冲突，请重新设置快捷键"));
    }
    QCOMPARE(edit->text(), QStringLiteral("完成"));
    QVERIFY(lock->isEnabled());
    // A conflict stores none of the keys, and the page stays in editing so that they can be
    // changed.
    QCOMPARE(readConfig(QStringLiteral("QuickKey_exit")), QString());

    // Ctrl+Shift+Q has one key more than the lock's Ctrl+Q, so the conflict is gone.
    sendKeys(exit, QStringLiteral("+Ctrl +Shift +Q -Q -Shift -Ctrl"));
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("设置"));
    QVERIFY(!lock->isEnabled());
    QCOMPARE(readConfig(QStringLiteral("QuickKey_lock")), QStringLiteral("Ctrl+Q"));
    // The switch key was not touched, but 完成 stores all three, its default included.
    QCOMPARE(readConfig(QStringLiteral("QuickKey_change")), QStringLiteral("Alt+W"));
    QCOMPARE(readConfig(QStringLiteral("QuickKey_exit")), QStringLiteral("Ctrl+Shift+Q"));
    // A page built later shows what was stored.
    QuickKeyWidget again;
    QCOMPARE(child<QuickKeyLineEdit>(&again, "quickKeyEdit_3")->text(), QStringLiteral("Ctrl+Shift+Q"));
}

// 设置 is a stop of the Tab chain; the conflict is told in the program's own
// box, over the page; when it closes, the keyboard is back on 完成 that was
// pressed by Space.
void TestPersonalCentre::hotKeyConflictGivesTheKeyboardBack()
{
    for (const char *key : {"QuickKey_lock", "QuickKey_change", "QuickKey_exit"})
        removeConfig(QLatin1String(key));
    QuickKeyWidget page;
    page.resize(600, 400);
    page.show();
    // Without an active window there is no focus widget, and the checks below would compare with
    // null.
    QVERIFY(QTest::qWaitForWindowActive(&page));
    auto *edit = child<QPushButton>(&page, "editPushButton");
    // 设置 is reached by Tab from the page, which holds the keyboard first.
    QTRY_COMPARE(QApplication::focusWidget(), &page);
    QTest::keyClick(&page, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    QTest::keyClick(edit, Qt::Key_Space);
    QCOMPARE(edit->text(), QStringLiteral("完成"));
    child<QuickKeyLineEdit>(&page, "quickKeyEdit_1")->setText(QStringLiteral("Esc"));
    // Pressing 设置 moves the keyboard into the first key field, so it has to be put back on the
    // button. Space would otherwise go to the key field.
    edit->setFocus(Qt::TabFocusReason);
    ScriptedAlerts alerts;
    QTest::keyClick(edit, Qt::Key_Space);
    AlertWidget *box = alerts.boxWith(QStringLiteral("快捷键设置存在冲突，请重新设置快捷键"));
    QVERIFY(box);
    // Return is sent to whatever has the focus, so the box must be the active window first.
    QTRY_VERIFY(box->isActiveWindow());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(page.isActiveWindow());
    // The focus returns to the button itself, so another press needs no Tab.
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->text(), QStringLiteral("完成"));
}

// 设置 is reached by Tab and pressed by Space; the keyboard is then in the
// first key, the keys pressed are recorded, and Tab and Return on 完成 store them.
void TestPersonalCentre::hotKeyChangedByKeyboard()
{
    for (const char *key : {"QuickKey_lock", "QuickKey_change", "QuickKey_exit"})
        removeConfig(QLatin1String(key));
    QuickKeyWidget page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The keyboard focus follows the active window, which the wait for exposure alone does not
    // ensure.
    QApplication::setActiveWindow(&page);
    auto *lock = child<QuickKeyLineEdit>(&page, "quickKeyEdit_1");
    auto *edit = child<QPushButton>(&page, "editPushButton");
    QTRY_VERIFY(page.hasFocus());
    QTest::keyClick(&page, Qt::Key_Tab);
    QVERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Space);
    QCOMPARE(edit->text(), QStringLiteral("完成"));
    QTRY_VERIFY(lock->hasFocus());
    sendKeys(lock, QStringLiteral("+Alt +A -A -Alt"));
    QCOMPARE(lock->text(), QStringLiteral("Alt+A"));
    // From the first key it takes three Tabs: the second key, the third, then the button. The
    // limit of four keeps the loop from running on if the button is never reached.
    for (int i = 0; i < 4 && !edit->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), QStringLiteral("设置"));
    QCOMPARE(readConfig(QStringLiteral("QuickKey_lock")), QStringLiteral("Alt+A"));
}

// While the keys are edited, Tab runs 锁定, 切换 and 退出 as they stand, then
// 完成: 完成 beside 锁定 is not reached before the other keys.
void TestPersonalCentre::hotKeysTabInTheirOrderThenDone()
{
    QuickKeyWidget page;
    auto *edit = child<QPushButton>(&page, "editPushButton");
    // The key fields are disabled until editing begins, and Tab passes over disabled widgets.
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("完成"));
    KEYBOARD_VERIFY(keyboard::tabChainIs(child<QuickKeyLineEdit>(&page, "quickKeyEdit_1"),
                                         {child<QuickKeyLineEdit>(&page, "quickKeyEdit_2"),
                                          child<QuickKeyLineEdit>(&page, "quickKeyEdit_3"), edit}));
}

void TestPersonalCentre::aboutPageComparesVersionsByNumber()
{
    // Stores the version that the server is said to know, then builds a new page. The page is gone
    // again when the caption is returned.
    const auto captionFor = [](const QString &known) {
        storeUserRecord(QJsonObject{{"softinfo", QJsonObject{{"version", known}}}});
        AboutWidget page;
        return child<QPushButton>(&page, "checkVersionPushButton")->text();
    };
    // The program's own version is 2.2.0.0. Compared as text, 2.10 would come before 2.2; part by
    // part, 10 is greater than 2 and an upgrade is offered.
    QCOMPARE(captionFor(QStringLiteral("2.10.0.0")), QStringLiteral("有新的版本了，点击升级！"));
    QCOMPARE(captionFor(QStringLiteral("2.2.0.0")), QStringLiteral("检查更新！"));
    // With no version known there is nothing to compare, and no upgrade is offered.
    QCOMPARE(captionFor(QString()), QStringLiteral("检查更新！"));

    AboutWidget page;
    QCOMPARE(child<QLabel>(&page, "versionLabel")->text(), QStringLiteral("v2.2.0.0"));
    QTest::mouseClick(child<QPushButton>(&page, "checkVersionPushButton"), Qt::LeftButton);
    QCOMPARE(m_host.asked, QStringList{QStringLiteral("checkVersion")});

    // The site button opens web addresses only, and closes the settings.
    ScriptedAlerts alerts;
    // With these handlers set, an opened link reaches the recorder instead of a program of the
    // desktop. "file" is registered too, so that such an address would be recorded if the page did
    // open it.
    LinkRecorder links;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &links, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &links, "open");
    QSignalSpy closed(&page, &AboutWidget::closeWidget);
    auto *site = child<QPushButton>(&page, "pbl_btn");
    QVERIFY(site->text().startsWith(QStringLiteral("https://")));
    QTest::mousePress(site, Qt::LeftButton);
    QTest::mouseRelease(site, Qt::LeftButton);
    site->setText(QStringLiteral("file:///etc/passwd"));
    QTest::mousePress(site, Qt::LeftButton);
    QTest::mouseRelease(site, Qt::LeftButton);
    // Taken off before the comparisons, because a failing one leaves the function at once and
    // would skip this.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // Both presses close the settings, but only the web address was opened.
    QCOMPARE(closed.count(), 2);
    QCOMPARE(links.opened.size(), 1);
    QCOMPARE(links.opened.first().scheme(), QStringLiteral("https"));
}

void TestPersonalCentre::feedbackArrivesUnchanged()
{
    QVERIFY(m_fixture->signIn(m_fixture->demoPhone()));
    standin::StandinServer &server = m_fixture->server();
    ScriptedAlerts alerts;
    SuggestionWidget page;
    auto *text = child<QTextEdit>(&page, "textEdit");
    auto *send = child<QPushButton>(&page, "sendPushButton");
    const int before = server.requestsTo(QStringLiteral("workcenter/feedbackadd")).size();
    QTest::mouseClick(send, Qt::LeftButton);
    QVERIFY(alerts.boxWith(QStringLiteral("请输入反馈内容后再提交")));
    // Gives a request for the empty text time to arrive before the count is compared.
    QVERIFY(testwaits::settle(&server));
    QCOMPARE(server.requestsTo(QStringLiteral("workcenter/feedbackadd")).size(), before);

    // Signs that a form body, an escape or rich text could change, and a line break. The text is
    // read back from the server below and has to be the same in every character.
    const QString feedback = QStringLiteral("列表 & 地图 = 好用 + 快 %20 <b>'\"\n第二行");
    text->setPlainText(feedback);
    QTest::mouseClick(send, Qt::LeftButton);
    QVERIFY(alerts.boxWith(QStringLiteral("发送反馈成功，感谢您的建议！")));
    QCOMPARE(text->toPlainText(), QString());
    const SessionOutcome history = sessionCall(api::workcenter_feedbackposts);
    QVERIFY(history.success);
    // The history gives the newest entry first.
    QCOMPARE(history.data.toArray().first().toObject().value("content").toString(), feedback);
    // The box keeps the server's 10000 characters, rare ones counted one each.
    const QString longest = QString::fromUcs4(U"\U00020BB7").repeated(10000);
    // This character takes two UTF-16 units, so the QString has a size of 20000 while it counts as
    // 10000 characters. A limit on size() would cut it in half.
    text->setPlainText(longest);
    // setPlainText leaves the cursor at the start, and the extra letter is to be typed at the end.
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, QStringLiteral("x"));
    QCOMPARE(text->toPlainText(), longest);
    QCOMPARE(shownRefusal(), QStringLiteral("反馈内容不能超过10000个字"));
    // The server accepts the same text, so both sides count characters in the same way.
    QVERIFY(sessionCall(api::workcenter_feedbackadd, FormBody().add("content", longest)).success);
    text->clear();

    // The history leaves the settings for the message centre's feedback entry.
    QSignalSpy closed(&page, &SuggestionWidget::closeWidget);
    QTest::mouseClick(child<QPushButton>(&page, "historyPushButton"), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(m_host.opened, (QList<QList<int>>{{18, 1, 4}}));
}

void TestPersonalCentre::serviceChatLinkCarriesTheNumber()
{
    // The separators in this link are the literal text &amp; and not a bare &.
    const QString plain = LinkKeFuWidget::chatLink(QStringLiteral("80001"));
    QVERIFY(plain.startsWith(QStringLiteral("tencent://message/?Menu=yes&amp;uin=80001&amp;Service=200&amp;sigT=")));
    // A number from the server cannot add keys of its own.
    QVERIFY(LinkKeFuWidget::chatLink(QStringLiteral("1&uin=2")).contains(QStringLiteral("uin=1%26uin%3D2&amp;")));

    storeUserRecord(QJsonObject{{"serviceinfo", QJsonObject{{"companyqq", "80001"}, {"companytel", "400&100"},
                                                            {"complainttel", "<i>12</i>"}, {"working", "9-18"}}}});
    LinkKeFuWidget page;
    // The contact data comes from the server and may hold markup, like the <i> stored above. As
    // plain text it is shown letter by letter and not interpreted.
    QCOMPARE(child<QLabel>(&page, "companySuggestLabel")->textFormat(), Qt::PlainText);
    LinkRecorder links;
    QDesktopServices::setUrlHandler(QStringLiteral("tencent"), &links, "open");
    QTest::mouseClick(child<QPushButton>(&page, "companyQQPushButton"), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("tencent"));
    QCOMPARE(links.opened.size(), 1);
    QCOMPARE(links.opened.first().toString(QUrl::FullyEncoded).left(40), plain.left(40));
}

void TestPersonalCentre::serviceChatWithoutQqSaysSo_data()
{
    QTest::addColumn<QString>("number");
    QTest::newRow("plain") << "80001";
    QTest::newRow("with key characters") << "1&uin=2";
}

// Where no chat program takes the link the click did nothing to be seen: the
// alert gives the number to add by hand, as the server sent it.
void TestPersonalCentre::serviceChatWithoutQqSaysSo()
{
    QFETCH(QString, number);
    ScriptedAlerts alerts;
    storeUserRecord(QJsonObject{{"serviceinfo", QJsonObject{{"companyqq", number}}}});
    LinkKeFuWidget page;
    {
        // Applies within this block only, so the click has to happen inside it.
        NoDesktopProgram noChat({QStringLiteral("tencent")});
        QTest::mouseClick(child<QPushButton>(&page, "companyQQPushButton"), Qt::LeftButton);
    }
    const QString text = ScriptedAlerts::textOf(alerts.waitForBox());
    QVERIFY2(text.startsWith(QStringLiteral("无法打开QQ")), qPrintable(text));
    // The link carries 1&uin=2 in encoded form, but the alert has to show it as it was sent, for
    // the user to copy.
    QVERIFY2(text.endsWith(number), qPrintable(text));
}

void TestPersonalCentre::settingsWindowRelaysAndSwitches()
{
    SystemSetWidget window;
    QSignalSpy closed(&window, &SystemSetWidget::closeWidget);
    QSignalSpy modify(&window, &SystemSetWidget::modifyCompany);
    // Pages are numbered from 1, and the window opens on the first.
    QCOMPARE(window.currentPage(), 1);
    window.setCurrentPage(5);
    QCOMPARE(window.currentPage(), 5);
    // The numbers on either side of the valid 1 to 5. The page on show stays, but no tab is marked
    // any more.
    for (int bad : {0, 6}) {
        window.setCurrentPage(bad);
        QCOMPARE(window.currentPage(), 5);
        for (int n = 1; n <= SystemSetWidget::pageCount; ++n)
            QVERIFY(!window.tab(n)->styleSheet().contains(QStringLiteral("background-color")));
    }
    QTest::mouseClick(window.tab(2), Qt::LeftButton);
    QCOMPARE(window.currentPage(), 2);
    QVERIFY(window.tab(2)->styleSheet().contains(QStringLiteral("background-color")));
    // The casts rest on the order of the pages: 1 is the personal page, 3 the feedback and 5 the
    // about page. static_cast does not check this at run time, so another order has to be followed
    // here.
    emit static_cast<AboutWidget *>(window.page(5))->closeWidget();
    emit static_cast<SuggestionWidget *>(window.page(3))->closeWidget();
    emit static_cast<PersonalMessageWidget *>(window.page(1))->modifyCompany();
    // closeWidget was emitted by two different pages, and the window passes both on as its own
    // signal.
    QCOMPARE(closed.count(), 2);
    QCOMPARE(modify.count(), 1);
}

// 系统设置 by keyboard: Tab reaches each page tab and Space opens its page,
// and Tab reaches the portrait (pressed by Space as a picture to choose).
void TestPersonalCentre::settingsWorkedByKeyboard()
{
    SystemSetWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QList<QWidget *> reached;
    window.tab(1)->setFocus(Qt::TabFocusReason);
    // Each stop is noted before Tab leaves it. 40 is only an upper limit: the Tab chain is a ring,
    // so going round it twice does no harm, but it must cover all the stops of the window.
    for (int i = 0; i < 40; ++i) {
        reached << QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Asks only whether each tab was reached, not in which order.
    for (int n = 1; n <= SystemSetWidget::pageCount; ++n)
        QVERIFY2(reached.contains(window.tab(n)), qPrintable(window.tab(n)->text()));
    auto *portrait = window.page(1)->findChild<ImageShowLabel *>(QStringLiteral("label_headImage"));
    QVERIFY(portrait);
    QVERIFY2(reached.contains(portrait), "Tab never reaches the portrait");
    window.tab(3)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.tab(3), Qt::Key_Space);
    QCOMPARE(window.currentPage(), 3);
    window.tab(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.tab(1), Qt::Key_Space);
    QCOMPARE(window.currentPage(), 1);
}

// Expands to main, which creates the application and one test object. The slot defined below it is
// run as well, because what counts is its declaration in the class.
QTEST_MAIN(TestPersonalCentre)
// The keyboard keeper sends Alt or Meta with a letter past a text field on
// to the window, for its hot keys: the field that records the hot keys is
// given them, so Alt+Q is recorded whole, not as "Alt".
void TestPersonalCentre::hotKeyFieldRecordsTheWindowsKeys()
{
    installKeyboardKeeper();
    QWidget host;
    // Owned by the host widget, which deletes it at the end of the test.
    auto *field = new QuickKeyLineEdit(&host);
    field->setText(QStringLiteral("Alt+W"));
    host.show();
    QApplication::setActiveWindow(&host);
    QVERIFY(QTest::qWaitForWindowActive(&host));
    field->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(field->hasFocus());
    // Alt goes down and up around the Q, as on a keyboard.
    QTest::keyClick(field, Qt::Key_Q, Qt::AltModifier);
    // The field held Alt+W before, so this text can only come from the keys just pressed.
    QCOMPARE(field->text(), QStringLiteral("Alt+Q"));
}

#include "tst_personalcentre.moc"
