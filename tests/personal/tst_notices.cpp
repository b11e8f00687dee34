#include "TestSupport.h"
#include "support/TestIds.h"
#include "../estate/EstateFixture.h"
#include "DemoStandin.h"
#include "KeyboardKit.h"
#include "../widgets/ScriptedAlerts.h"

#include "apphost/NoticeDetails.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "personal/MyHomePageWidget.h"
#include "personal/PersonalApp.h"
#include "personal/notices/AddGongGaoWidget.h"
#include "personal/notices/GongGaoDetailWidget.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/pickers/DayWorkChooseSendPeopleWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/media/HouseDetailPictureListWidget.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <QtTest>

namespace {

// The user record's rights: item, selected, range.
void grant(bool manager, const QList<QList<int>> &items, int store = 0)
{
    // Writes straight into the local user record, so a test can give the signed-in user other
    // rights without asking the server. Each inner list must hold three numbers: {49, 1, 0}
    // becomes id 49, selected true, range 0. The rows of detailButtonsFollowRights_data() show the
    // ranges at work: 0 is the whole company, 1 the user's own store, 2 his own notices.
    UserMessage_DataSqlTable user;
    user.updateValue(QStringLiteral("init"),
                     QString::fromUtf8(QJsonDocument(QJsonObject{{"userinfo", QJsonObject{{"storeid", store},
                                                                                         {"ismanager", manager}}}})
                                           .toJson(QJsonDocument::Compact)));
    // An empty list leaves an empty content array, which is enough for a manager: his buttons show
    // without any item.
    QJsonArray content;
    for (const QList<int> &item : items)
        content.append(QJsonObject{{"id", item.at(0)}, {"selected", item.at(1) == 1}, {"range", item.at(2)}});
    // The items are nested one level down, in the content of a group object that itself sits in an
    // array, and are stored as compact JSON text under their own key, apart from the user's store
    // and manager flag.
    user.updateValue(QStringLiteral("userauth"),
                     QString::fromUtf8(QJsonDocument(QJsonArray{QJsonObject{{"id", 10}, {"content", content}}})
                                           .toJson(QJsonDocument::Compact)));
}

// Reads a notice back as the signed-in user. A reply without an object as its data turns into an
// empty object, so tests use isEmpty() to mean that the notice is deleted or not his to read.
QJsonObject noticeDetail(int id)
{
    return sessionCall(api::workcenter_infodetails, FormBody().add("id", id)).data.toObject();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, calls init() and cleanup() around
// each data row, and takes the rows from the slot of the same name ending in _data. Moving a
// declaration therefore changes the order of the run.
class TestNotices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void submissionChecksInOrder_data();
    void submissionChecksInOrder();
    void refusedFieldTakesTheKeyboard_data();
    void refusedFieldTakesTheKeyboard();
    void editorKeepsTheServersLimits_data();
    void editorKeepsTheServersLimits();
    void recipientNamesShowAsTyped();
    void publishesWithPicturesAndMarks();
    void deletingATileKeepsTheOthers();
    void picturesKeepTheOrderChosen();
    void failedUploadPostsNothing();
    void modifyingDoesNotUploadAgain();
    void modifyingWithTheModifyRightAlone();
    void homeListShowsAnEdit();
    void homeNoticePastAnIntOpensItself_data();
    void homeNoticePastAnIntOpensItself();
    void detailButtonsFollowRights_data();
    void detailButtonsFollowRights();
    void detailShowsPlainTextAndPictures();
    void deleteAsksFirst();
    void serverKeepsItsRules();
    void trayOpensNoticesReadOnly();
    // Last: a member leaves the company.
    void storeEditorKeepsRecipientsHeCannotSee();

private:
    AddGongGaoWidget *readyEditor();
    // Finds a colleague by job title, so that tests need no fixed phone numbers or ids of the demo
    // company.
    QString stafflistPhone(const QString &job);
    // Sends as whoever is signed in at that moment, which in the last test is a store manager. It
    // gives the new notice's id, or 0 when the server refuses.
    int publishAsManager(const QString &title, const QString &viewer, const QString &picture = QString());
    // Lives from initTestCase() to cleanupTestCase(), so what one test stores or deletes on the
    // server is still so for the next.
    std::unique_ptr<EstateFixture> m_fixture;
    // Widgets to delete after the test, even when a failed check returns early. The guarded
    // pointers turn null if a widget has already gone, which makes the later delete harmless.
    QList<QPointer<QWidget>> m_made;
};

void TestNotices::initTestCase()
{
    // Kept as a member and not a local, since the server must outlive every test. If it fails to
    // start, the failure here makes Qt Test skip the test slots.
    m_fixture = std::make_unique<EstateFixture>();
    QVERIFY(m_fixture->start());
}

void TestNotices::cleanupTestCase()
{
    m_fixture.reset();
}

void TestNotices::init()
{
    // The order matters: the rights are written after the sign-in, so they hold whatever the
    // sign-in left in the record, and the log is cleared after both, so their requests are not
    // counted by a test.
    QVERIFY(m_fixture->signIn(m_fixture->demoPhone()));
    grant(true, {});
    m_fixture->server().clearLog();
    // A scripted reply left by an earlier test, such as the home list's oversized notice, would
    // otherwise answer the next one.
    m_fixture->server().clearScripts();
}

void TestNotices::cleanup()
{
    for (const QPointer<QWidget> &widget : qAsConst(m_made))
        delete widget.data();
    m_made.clear();
    // Objects dismissed with deleteLater() are destroyed only when such events are delivered.
    // Delivering them here keeps one test's leftovers from living on into the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Gives an editor whose recipients have loaded, or null. It cannot use QVERIFY, which returns
// without a value, so callers check the pointer themselves. Without the wait, pressing publish
// could be refused for having no recipients.
AddGongGaoWidget *TestNotices::readyEditor()
{
    auto *editor = new AddGongGaoWidget;
    // Registered before the wait, so cleanup() also deletes an editor that never becomes ready.
    m_made << editor;
    auto *people = editor->findChild<QPushButton *>("pushButton_sendPeople");
    if (!QTest::qWaitFor([&] { return !editor->recipients().isEmpty(); }, kTestWaitMs))
        return nullptr;
    // A new editor has to start with everybody chosen, and its button says so. Any other text
    // counts as not ready.
    if (people->text() != QStringLiteral("全体成员"))
        return nullptr;
    return editor;
}

QString TestNotices::stafflistPhone(const QString &job)
{
    // The first member with that job wins. With no match the result is an empty string, so callers
    // check either the phone or the staff id they get from it.
    for (const QJsonValue &member : sessionCall(QStringLiteral("%1workcenter/stafflist").arg(serverRootUrl)).data.toArray()) {
        if (member.toObject().value("jobname").toString() == job)
            return member.toObject().value("phone").toString();
    }
    return QString();
}

int TestNotices::publishAsManager(const QString &title, const QString &viewer, const QString &picture)
{
    const SessionOutcome out = sessionCall(api::workcenter_addnotice, FormBody()
                                                                          .add("title", title)
                                                                          .add("cauthor", "")
                                                                          .add("content", "内容")
                                                                          .add("viewer", viewer)
                                                                          .add("picture", picture));
    // Stored notices have ids above zero, so 0 can stand for a refusal. Tests check either for id
    // > 0 or, as with a picture from a foreign site, for exactly 0.
    return out.success ? out.data.toObject().value("id").toInt() : 0;
}

// Each row leaves out one thing and fills in the other two, so the warning can be traced to that
// one field.
void TestNotices::submissionChecksInOrder_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("withPeople");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("warning");
    QTest::newRow("no title") << "" << true << "c" << "请输入公告标题！";
    QTest::newRow("nobody") << "t" << false << "c" << "请选择发送范围！";
    QTest::newRow("no content") << "t" << true << "" << "请填写公告内容！";
    // Blanks alone are no title, as the server holds them.
    QTest::newRow("title of blanks") << " \u3000" << true << "x" << "请输入公告标题！";
}

void TestNotices::submissionChecksInOrder()
{
    QFETCH(QString, title);
    QFETCH(bool, withPeople);
    QFETCH(QString, content);
    QFETCH(QString, warning);
    AddGongGaoWidget *editor = readyEditor();
    // The recipients must have arrived before the next step empties them, or a late staff list
    // could fill them in again.
    QVERIFY(editor);
    // A new editor starts with all members chosen, so having nobody takes a detour: edit data
    // naming an id that matches no member replaces the selection with nothing.
    if (!withPeople)
        editor->setEditData({{"viewer", "999999"}});   // nobody of the company left
    if (!withPeople)
        QTRY_VERIFY(editor->recipients().isEmpty());
    editor->findChild<QLineEdit *>("lineEdit_title")->setText(title);
    editor->findChild<QTextEdit *>("textEdit")->setPlainText(content);
    ScriptedAlerts alerts;
    // Spies and alerts are set up before the click, because a refusal may show its box during the
    // click itself.
    QSignalSpy published(editor, &AddGongGaoWidget::publishSuccess);
    editor->findChild<QPushButton *>("submitButton")->click();
    if (warning.isEmpty()) {
        QTRY_COMPARE(m_fixture->server().requestsTo("workcenter/addnotice").size(), 1);
        QVERIFY(testwaits::settle(&m_fixture->server()));
        QCOMPARE(published.count(), 0);
        return;
    }
    QVERIFY(alerts.boxWith(warning));
    // A count of zero proves something only once requests under way have had time to arrive. Both
    // addresses are added up, since edit data was loaded in one row and neither adding nor editing
    // may happen.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(m_fixture->server().requestsTo("workcenter/addnotice").size() + m_fixture->server().requestsTo("workcenter/editnotice").size(), 0);
}

// 发布 refused gives the keyboard to what must be mended: the title, the
// range's button (which opens the people chooser) or the content.
void TestNotices::refusedFieldTakesTheKeyboard_data()
{
    // The same three refusals as above, with the object name of the widget that must hold the
    // keyboard afterwards.
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("withPeople");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("field");
    QTest::newRow("no title") << "" << true << "c" << "请输入公告标题！" << "lineEdit_title";
    QTest::newRow("nobody") << "t" << false << "c" << "请选择发送范围！" << "pushButton_sendPeople";
    QTest::newRow("no content") << "t" << true << "" << "请填写公告内容！" << "textEdit";
}

void TestNotices::refusedFieldTakesTheKeyboard()
{
    QFETCH(QString, title);
    QFETCH(bool, withPeople);
    QFETCH(QString, content);
    QFETCH(QString, warning);
    QFETCH(QString, field);
    // The check itself lives in the keyboard kit. This test hands it callbacks for opening the
    // page, filling it in and finding the expected field, plus the button to press and the warning
    // to expect.
    keyboard::RefusedRow row;
    // The page gets the kit's host as its parent and is not added to m_made, unlike the editors
    // that have no parent.
    row.open = [](QWidget *host) { return new AddGongGaoWidget(host); };
    // The callback repeats the waits of readyEditor(), but cannot stop the test itself. A wait
    // that runs out is dropped here, and the missing warning or focus then shows up in the kit's
    // result.
    row.fill = [title, withPeople, content](QWidget *page) {
        auto *editor = static_cast<AddGongGaoWidget *>(page);
        (void)QTest::qWaitFor([editor] { return !editor->recipients().isEmpty(); }, kTestWaitMs);
        if (!withPeople) {
            editor->setEditData({{"viewer", "999999"}});   // nobody of the company left
            (void)QTest::qWaitFor([editor] { return editor->recipients().isEmpty(); }, kTestWaitMs);
        }
        editor->findChild<QLineEdit *>("lineEdit_title")->setText(title);
        editor->findChild<QTextEdit *>("textEdit")->setPlainText(content);
    };
    row.button = keyboard::buttonNamed("submitButton");
    row.warning = warning;
    // Looked up by name as a plain QWidget, because the three rows name a line edit, a button and
    // a text edit.
    row.field = [field](QWidget *page) { return page->findChild<QWidget *>(field); };
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboard(row));
}

// The server keeps a title to 100 characters, the author to 20 and the text
// to 10000; the editor's fields keep the same, counted as characters.
void TestNotices::editorKeepsTheServersLimits_data()
{
    // The refusal is the message shown to the user when one more character is typed into a full
    // field.
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("title") << "lineEdit_title" << 100 << "标题不能超过100个字";
    QTest::newRow("author") << "lineEdit_author" << 20 << "作者不能超过20个字";
    QTest::newRow("text") << "textEdit" << 10000 << "正文不能超过10000个字";
}

void TestNotices::editorKeepsTheServersLimits()
{
    QFETCH(QString, field);
    QFETCH(int, limit);
    QFETCH(QString, refusal);
    // This character lies beyond U+FFFF, so a QString holds it as two units. A full title is 100
    // characters but 200 units. A field that counted units would cut it to 50 characters, and the
    // comparison below would fail.
    const QString rare = QString::fromUcs4(U"\U00020BB7");
    AddGongGaoWidget *editor = readyEditor();
    QVERIFY(editor);
    QWidget *box = editor->findChild<QWidget *>(field);
    QVERIFY(box);
    const QString full = rare.repeated(limit);
    // Line edits and text edits share no interface for their text, so each kind is filled and read
    // in its own way. The steps are the same: fill to the limit, go to the end, type one more
    // letter, and find the text unchanged.
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        line->setText(full);
        line->end(false);
        // Typed as real key presses, since the refusal is meant for a user's typing. The text set
        // before fills the field exactly and must be taken whole.
        QTest::keyClicks(line, QStringLiteral("x"));
        QCOMPARE(line->text(), full);
    } else {
        auto *text = qobject_cast<QTextEdit *>(box);
        text->setPlainText(full);
        text->moveCursor(QTextCursor::End);
        QTest::keyClicks(text, QStringLiteral("x"));
        QCOMPARE(text->toPlainText(), full);
    }
    QCOMPARE(shownRefusal(), refusal);
    // What the field takes, the server takes.
    FormBody body;
    // Only the field under test is filled to its limit. The others get short valid values, so a
    // refusal by the server could only come from the limit.
    body.add("title", field == QLatin1String("lineEdit_title") ? full : QStringLiteral("t"))
        .add("cauthor", field == QLatin1String("lineEdit_author") ? full : QString())
        .add("content", field == QLatin1String("textEdit") ? full : QStringLiteral("c"))
        .add("viewer", m_fixture->company().demoAccount().staffId)
        .add("picture", "");
    const SessionOutcome out = sessionCall(api::workcenter_addnotice, body);
    QVERIFY2(out.success, qPrintable(out.message));
}

void TestNotices::recipientNamesShowAsTyped()
{
    AddGongGaoWidget *editor = readyEditor();
    QVERIFY(editor);
    // The editor is shown and the button really clicked, so that the chooser opens the way it does
    // for a user.
    editor->show();
    auto *people = editor->findChild<QPushButton *>("pushButton_sendPeople");
    people->click();
    DayWorkChooseSendPeopleWidget *picker = nullptr;
    // The chooser may sit in a window of its own, so all top-level windows are searched. One in a
    // hidden window is passed over, as it could be left from elsewhere.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *found = window->findChild<DayWorkChooseSendPeopleWidget *>())
            picker = window->isVisible() ? found : picker;
    }
    QVERIFY(picker);
    // Emitting the chooser's own result signal stands in for ticking people, and allows names that
    // the demo company does not have.
    emit picker->backChooseResult({{{"id", 7}, {"name", "A&B"}}, {{"id", 8}, {"name", "<b>C</b>"}}});
    // "&" shows as typed, never as a keyboard shortcut; the tip shows markup as text.
    QCOMPARE(people->text(), QStringLiteral("A&&B,<b>C</b>"));
    QCOMPARE(shownAs(people->toolTip()), QStringLiteral("A&B,<b>C</b>"));
    // A second, shorter choice must replace the first one in the tip and not be added to it.
    emit picker->backChooseResult({{{"id", 7}, {"name", "A&B"}}});
    QCOMPARE(shownAs(people->toolTip()), QStringLiteral("A&B"));
    if (auto *popup = qobject_cast<CommonAddWidget *>(picker->window()))
        popup->closeWidget();
}

void TestNotices::publishesWithPicturesAndMarks()
{
    AddGongGaoWidget *editor = readyEditor();
    QVERIFY(editor);
    QTemporaryDir dir;
    const QString big = dir.filePath("big.png");
    const QString small = dir.filePath("small.png");
    QVERIFY(EstateFixture::writePicture(big, 900, 700));
    QVERIFY(EstateFixture::writePicture(small, 40, 30));
    // Guards the test itself: if the picture were already below 153600 bytes (150 × 1024), the
    // size check on the uploads would pass without any shrinking.
    QVERIFY(QFileInfo(big).size() > 153600);
    const QString uploaded = serverRootUrl + QStringLiteral("notice/sprint.png");

    // Edit data without an id brings in a picture already on the server, yet the editor still
    // counts as writing a new notice. That is why the post further down goes to addnotice and not
    // to editnotice.
    editor->setEditData({{"picture", QVariantList{uploaded}}});
    QVERIFY(!editor->noticeId().isValid());
    editor->addPictureFiles({big, small});
    // Shrinking runs in the background. The list of pictures is examined only once none is
    // pending.
    QTRY_COMPARE_WITH_TIMEOUT(editor->pendingCompressions(), 0, 20000);
    QCOMPARE(editor->pictures().size(), 3);
    QCOMPARE(editor->findChild<QLabel *>("label_photoTitle")->text(), QStringLiteral("图片：3/30张"));

    // The marks are picked for what could damage them: & = + and % have a meaning in form
    // encoding, %1 is a placeholder for QString::arg(), and the tags would vanish if read as
    // markup.
    const QString title = QStringLiteral("季度 & 冲刺 + 100% 达成 %1");
    const QString content = QStringLiteral("a&b=c+d%20e\n第二行 %1 <b>不加粗</b>");
    editor->findChild<QLineEdit *>("lineEdit_title")->setText(title);
    editor->findChild<QLineEdit *>("lineEdit_author")->setText(QStringLiteral("行政部"));
    editor->findChild<QTextEdit *>("textEdit")->setPlainText(content);
    QSignalSpy published(editor, &AddGongGaoWidget::publishSuccess);
    editor->findChild<QPushButton *>("submitButton")->click();
    // Both clicks happen before control returns to the event loop, so the first publish cannot
    // have finished when the second press comes.
    editor->findChild<QPushButton *>("submitButton")->click();   // a second press sends nothing more
    QVERIFY(published.wait(20000));
    QCOMPARE(published.count(), 1);

    const QList<standin::Request> uploads = m_fixture->server().requestsTo("app/upphoto");
    // Three pictures but two uploads: the one that already has a server address is not sent again.
    QCOMPARE(uploads.size(), 2);
    for (const standin::Request &upload : uploads) {
        QCOMPARE(upload.field("type"), QStringLiteral("2"));
        for (const standin::FormPart &part : upload.parts) {
            // An upload also carries plain fields such as the type. Only parts with a file name
            // are pictures, so only they are measured.
            if (!part.filename.isEmpty())
                QVERIFY(part.data.size() <= 153600);
        }
    }
    const QList<standin::Request> posts = m_fixture->server().requestsTo("workcenter/addnotice");
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts.first().field("title"), title);
    QCOMPARE(posts.first().field("content"), content);
    QCOMPARE(posts.first().field("cauthor"), QStringLiteral("行政部"));
    // The addresses travel as one comma-separated field. The picture that was there first keeps
    // the first place, and each entry must be a server address by now, not a local path.
    const QStringList pictures = posts.first().field("picture").split(',');
    QCOMPARE(pictures.size(), 3);
    QCOMPARE(pictures.first(), uploaded);
    for (const QString &picture : pictures)
        QVERIFY2(picture.startsWith(serverRootUrl), qPrintable(picture));
    const QStringList viewers = posts.first().field("viewer").split(',');
    // Everybody was chosen by default, so the field must list a whole staff and not just the
    // sender.
    QVERIFY(viewers.size() > 3);

    // What was stored comes back as sent.
    QJsonObject stored;
    // The reply to publishing is not at hand here, so the notice is found again by its title in
    // the first page of the list. If it is missing, stored stays empty and the comparisons below
    // fail.
    for (const QJsonValue &message :
         sessionCall(QStringLiteral("%1workcenter/infoposts").arg(serverRootUrl), FormBody().add("pageindex", 1)).data.toArray()) {
        if (message.toObject().value("title").toString() == title)
            stored = noticeDetail(message.toObject().value("id").toInt());
    }
    QCOMPARE(stored.value("content").toString(), content);
    QCOMPARE(stored.value("cauthor").toString(), QStringLiteral("行政部"));
    QCOMPARE(stored.value("picture").toArray().size(), 3);
    QCOMPARE(stored.value("picture").toArray().at(0).toString(), uploaded);
    QCOMPARE(stored.value("viewer").toString().split(',').size(), viewers.size());
}

// Pictures chosen at once are shrunk side by side: the small one, done
// first, came first, and two were stored and shown in the reverse of the
// order chosen. 上传 and the tiles come before 发布 in the Tab chain.
void TestNotices::picturesKeepTheOrderChosen()
{
    AddGongGaoWidget *editor = readyEditor();
    QVERIFY(editor);
    QTemporaryDir dir;
    const QString big = dir.filePath("big.png");
    const QString small = dir.filePath("small.png");
    // Much larger than the second picture, so that its shrinking takes longer and the two are
    // likely to finish in the opposite order.
    QVERIFY(EstateFixture::writePicture(big, 1800, 1400));
    QVERIFY(EstateFixture::writePicture(small, 40, 30));
    editor->addPictureFiles({big, small});
    QTRY_COMPARE_WITH_TIMEOUT(editor->pendingCompressions(), 0, 60000);
    QCOMPARE(editor->pictures().size(), 2);
    // The large picture is replaced by its shrunk copy, whose path is not known here, so it can
    // only be told by not being the small one. The small picture needs no shrinking and keeps its
    // own path.
    QVERIFY(editor->pictures().at(0) != small);
    QCOMPARE(editor->pictures().at(1), small);

    editor->show();
    // The Tab chain is read from a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    const QList<QWidget *> chain = keyboard::tabChainOf(editor);
    const int upload = chain.indexOf(editor->findChild<QWidget *>("choosePicButton"));
    const int publish = chain.indexOf(editor->findChild<QWidget *>("submitButton"));
    // indexOf() gives -1 for a widget outside the chain. This line rules that out for the upload
    // button, and a missing publish button fails the next check, as -1 is never greater than a
    // valid place.
    QVERIFY(upload >= 0);
    QVERIFY2(upload < publish, qPrintable(QStringLiteral("上传 %1, 发布 %2").arg(upload).arg(publish)));
}

void TestNotices::deletingATileKeepsTheOthers()
{
    AddGongGaoWidget *editor = readyEditor();
    QVERIFY(editor);
    QTemporaryDir dir;
    QStringList files;
    for (const char *name : {"a.png", "b.png", "c.png"}) {
        files << dir.filePath(QLatin1String(name));
        QVERIFY(EstateFixture::writePicture(files.last(), 40, 30));
    }
    editor->addPictureFiles(files);
    QTRY_COMPARE_WITH_TIMEOUT(editor->pendingCompressions(), 0, 20000);
    // findChildren() also returns tiles that wait for deletion. They are cleared away before each
    // count, so that 3 and later 2 are the tiles in use.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<HouseDetailPictureListWidget *> tiles = editor->findChildren<HouseDetailPictureListWidget *>();
    QCOMPARE(tiles.size(), 3);
    const QStringList before = editor->pictures();
    // Emits the signal of the first tile directly, in place of a click on its delete mark. The
    // picture list must lose exactly its first entry and keep the order of the rest.
    emit tiles.first()->deletePic();
    QCOMPARE(editor->pictures(), before.mid(1));
    QCOMPARE(editor->findChild<QLabel *>("label_photoTitle")->text(), QStringLiteral("公告图片：2/30张"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tiles = editor->findChildren<HouseDetailPictureListWidget *>();
    QCOMPARE(tiles.size(), 2);
    // The tiles left keep their titles.
    QStringList titles;
    for (HouseDetailPictureListWidget *tile : tiles) {
        for (QLineEdit *caption : tile->findChildren<QLineEdit *>())
            titles << caption->text();
    }
    // findChildren() promises nothing here about the order on screen, so the titles are sorted.
    // With the first of three tiles gone, 图2 and 图3 remain: the titles are not counted anew from
    // 1.
    titles.sort();
    QCOMPARE(titles, QStringList({"图2", "图3"}));
}

void TestNotices::failedUploadPostsNothing()
{
    AddGongGaoWidget *editor = readyEditor();
    QVERIFY(editor);
    QTemporaryDir dir;
    const QString first = dir.filePath("a.png");
    const QString second = dir.filePath("b.png");
    QVERIFY(EstateFixture::writePicture(first, 40, 30));
    QVERIFY(EstateFixture::writePicture(second, 40, 30));
    editor->addPictureFiles({first, second});
    QTRY_COMPARE_WITH_TIMEOUT(editor->pendingCompressions(), 0, 20000);
    const QStringList chosen = editor->pictures();
    editor->findChild<QLineEdit *>("lineEdit_title")->setText("t");
    editor->findChild<QTextEdit *>("textEdit")->setPlainText("c");
    // The reply is scripted for one upload only. The other picture is stored normally, which gives
    // the mixed outcome this test is about.
    m_fixture->server().scriptOnce("app/upphoto", standin::Reply::envelope(405, QJsonValue(), "请上传jpg或png格式的图片"));
    ScriptedAlerts alerts;
    editor->findChild<QPushButton *>("submitButton")->click();
    QVERIFY(alerts.boxWith(QStringLiteral("第1张图片上传失败（请上传jpg或png格式的图片），公告未发布，请重新发布！"), 20000));
    // Told once, with the server's reason: the upload adds no box of its own.
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(m_fixture->server().requestsTo("workcenter/addnotice").size(), 0);
    // The picture that arrived keeps its address; only the other is sent again.
    QVERIFY(editor->pictures().at(1).startsWith(serverRootUrl));
    // The failed picture keeps its local path and its place in the list. Had it been dropped, the
    // second try would publish the notice with one picture.
    QCOMPARE(editor->pictures().at(0), chosen.at(0));
    // From here only the second try is counted: one upload for the picture that failed, then one
    // post that carries both addresses.
    m_fixture->server().clearLog();
    QSignalSpy published(editor, &AddGongGaoWidget::publishSuccess);
    editor->findChild<QPushButton *>("submitButton")->click();
    QVERIFY(published.wait(20000));
    QCOMPARE(m_fixture->server().requestsTo("app/upphoto").size(), 1);
    QCOMPARE(m_fixture->server().requestsTo("workcenter/addnotice").first().field("picture").split(',').size(), 2);
}

void TestNotices::modifyingDoesNotUploadAgain()
{
    const QString picture = serverRootUrl + QStringLiteral("notice/sprint.png");
    const int id = publishAsManager(QStringLiteral("旧标题"), QString::number(m_fixture->company().demoAccount().staffId),
                                    picture);
    QVERIFY(id > 0);
    // The record comes from the server and not from the values sent, so the editor gets the same
    // shape of data as in real use.
    const QJsonObject record = noticeDetail(id);
    QCOMPARE(record.value("viewer").toString(), QString::number(m_fixture->company().demoAccount().staffId));
    QVERIFY(record.value("own").toBool());

    AddGongGaoWidget *editor = readyEditor();
    QVERIFY(editor);
    editor->setEditData(record.toVariantMap());
    // A fresh editor has everybody chosen. Waiting for exactly one recipient shows that the
    // notice's own viewers have replaced that choice.
    QTRY_COMPARE(editor->recipients().size(), 1);
    QCOMPARE(editor->pictures(), QStringList{picture});
    editor->findChild<QLineEdit *>("lineEdit_title")->setText(QStringLiteral("新标题 = 50%"));
    m_fixture->server().clearLog();
    QSignalSpy published(editor, &AddGongGaoWidget::publishSuccess);
    editor->findChild<QPushButton *>("submitButton")->click();
    // The saved record's id sends the editor to editnotice. The picture goes along unchanged,
    // because its address already belongs to the server.
    QVERIFY(published.wait(kTestWaitMs));
    QCOMPARE(m_fixture->server().requestsTo("app/upphoto").size(), 0);
    const QList<standin::Request> edits = m_fixture->server().requestsTo("workcenter/editnotice");
    QCOMPARE(edits.size(), 1);
    QCOMPARE(edits.first().field("id"), QString::number(id));
    QCOMPARE(edits.first().field("picture"), picture);
    QCOMPARE(noticeDetail(id).value("title").toString(), QStringLiteral("新标题 = 50%"));
}

// A user who may modify notices but not publish them is offered the staff
// of his right to modify, so the notice's viewers come back and it saves.
void TestNotices::modifyingWithTheModifyRightAlone()
{
    const int me = m_fixture->company().demoAccount().staffId;
    // A second recipient besides the user himself, so that losing people other than the editor
    // would be noticed.
    const int clerk = m_fixture->company().staff(stafflistPhone(QStringLiteral("行政文员"))).id;
    QVERIFY(clerk > 0);
    const QString viewers = QStringLiteral("%1,%2").arg(me).arg(clerk);
    // Published while the manager's rights from init() still hold. The narrower rights come
    // afterwards, and before the editor is made.
    const int id = publishAsManager(QStringLiteral("两人可见"), viewers);
    QVERIFY(id > 0);
    // Item 46, publishing, is present but not selected. Item 49, modifying, is selected for the
    // whole company.
    grant(false, {{46, 0, 0}, {49, 1, 0}});
    // readyEditor() does not fit here, as it insists on everybody being chosen, while this test is
    // about the two people the notice brings along.
    auto *editor = new AddGongGaoWidget;
    m_made << editor;
    editor->setEditData(noticeDetail(id).toVariantMap());
    QTRY_COMPARE_WITH_TIMEOUT(editor->recipients().size(), 2, kTestWaitMs);
    QVERIFY(editor->findChild<QPushButton *>("pushButton_sendPeople")->text() != QStringLiteral("请选择"));
    m_fixture->server().clearLog();
    QSignalSpy published(editor, &AddGongGaoWidget::publishSuccess);
    editor->findChild<QPushButton *>("submitButton")->click();
    QVERIFY(published.wait(kTestWaitMs));
    const QList<standin::Request> edits = m_fixture->server().requestsTo("workcenter/editnotice");
    QCOMPARE(edits.size(), 1);
    // Only who receives the notice matters, not the order of the ids, so both lists are sorted
    // before they are compared.
    QStringList sent = edits.first().field("viewer").split(QLatin1Char(','));
    sent.sort();
    QStringList expected = viewers.split(QLatin1Char(','));
    expected.sort();
    QCOMPARE(sent, expected);
}

// An edit saved from the home page's detail shows in its list at once, not
// only after the next reload.
void TestNotices::homeListShowsAnEdit()
{
    const int id = publishAsManager(QStringLiteral("改前"), QString::number(m_fixture->company().demoAccount().staffId));
    QVERIFY(id > 0);
    // Lives on the stack, so the detail page and the editor, which are both found below it, go
    // when the test ends and need no place in m_made.
    MyHomePageWidget home;
    auto *list = home.findChild<ScrollListWidget *>("widget_messageListView");
    QVERIFY(list);
    // Reads the full text of the labels, since a label that shortens long titles may show less
    // than it holds.
    auto shownTitles = [list] {
        QStringList titles;
        for (const OmitLabel *label : list->findChildren<OmitLabel *>())
            titles << label->fullText();
        return titles;
    };
    QTRY_VERIFY(shownTitles().contains(QStringLiteral("改前")));

    home.showGongGaoDetail(RecordId::of(QString::number(id)));
    auto *detail = home.findChild<GongGaoDetailWidget *>();
    QVERIFY(detail);
    // The detail loads its record after opening. Modifying earlier would hand the editor nothing
    // to edit.
    QTRY_VERIFY(!detail->record().isEmpty());
    detail->modifyGongGao();
    auto *editor = detail->findChild<AddGongGaoWidget *>();
    QVERIFY(editor);
    QTRY_VERIFY(!editor->recipients().isEmpty());
    // Quotes, & and a tag in the title show that it reaches the list and the detail page as plain
    // characters.
    const QString edited = QStringLiteral("改后 & <b>'\"");
    editor->findChild<QLineEdit *>("lineEdit_title")->setText(edited);
    editor->findChild<QPushButton *>("submitButton")->click();
    QTRY_VERIFY(shownTitles().contains(edited));
    // The old title must be gone as well: the entry is updated in place and not joined by a second
    // one.
    QVERIFY(!shownTitles().contains(QStringLiteral("改前")));
    QTRY_COMPARE(detail->findChild<QLabel *>("label_title")->text(), edited);
}

void TestNotices::homeNoticePastAnIntOpensItself_data()
{
    // The server may send an id as a number or as text, and 3000000000 is above 2147483647, the
    // largest int. Read with toInt(), the number would come out as 0. Both forms must lead to the
    // same request.
    QTest::addColumn<QJsonValue>("id");
    QTest::newRow("number") << QJsonValue(3000000000.0);
    QTest::newRow("text") << QJsonValue(QStringLiteral("3000000000"));
}

// A notice of the home page's list past an int opens its own detail.
void TestNotices::homeNoticePastAnIntOpensItself()
{
    QFETCH(QJsonValue, id);
    // This reply stays in force for the whole test, so any reload of the list gets the same single
    // notice.
    m_fixture->server().script("account/personalInfomationposts",
                               standin::Reply::envelope(200, QJsonObject{{"total", 1},
                                                                         {"data", QJsonArray{QJsonObject{
                                                                                      {"id", id}, {"title", "大号公告"},
                                                                                      {"time", "2024-1-1"}, {"isread", false}}}}}));
    MyHomePageWidget home;
    auto *list = home.findChild<ScrollListWidget *>("widget_messageListView");
    QTRY_COMPARE(list->items().size(), 1);
    m_fixture->server().clearLog();
    QTest::mouseClick(list->items().first(), Qt::LeftButton);
    QVERIFY(home.findChild<GongGaoDetailWidget *>());
    QTRY_COMPARE(m_fixture->server().requestsTo("workcenter/infodetails").size(), 1);
    // The proof is the id as it reaches the server: all ten digits, with no exponent and no
    // wrapped value.
    QCOMPARE(m_fixture->server().requestsTo("workcenter/infodetails").first().field("id"), QStringLiteral("3000000000"));

    // A notice that names none is a broken answer, told; the list stays.
    m_fixture->server().script("account/personalInfomationposts",
                               standin::Reply::envelope(200, QJsonObject{{"total", 1},
                                                                         {"data", QJsonArray{QJsonObject{{"title", "无号"}}}}}));
    // The answer without an id must be reported through the widget named "notices", while the
    // entry from the earlier, good answer remains. The count of 1 is therefore the old notice and
    // not the nameless one.
    home.downloadGongGaoList();
    QTRY_VERIFY(home.findChild<QWidget *>("notices"));
    QCOMPARE(list->items().size(), 1);
}

// Item 49 governs modifying and item 50 deleting, each on its own. Example: with range 1 for both,
// a user of store 3 gets both buttons on a notice of store 3 and neither on one of store 4.
void TestNotices::detailButtonsFollowRights_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QList<QList<int>>>("items");
    QTest::addColumn<int>("userStore");
    QTest::addColumn<int>("noticeStore");
    QTest::addColumn<bool>("own");
    QTest::addColumn<bool>("modify");
    QTest::addColumn<bool>("remove");
    using L = QList<QList<int>>;
    QTest::newRow("manager without items") << true << L{} << 1 << 2 << false << true << true;
    QTest::newRow("no items") << false << L{} << 1 << 1 << true << false << false;
    // Range 0 ignores the store, so a user of store 1 may modify a notice of store 2. Deleting
    // stays off because its item is missing, not because of any range.
    QTest::newRow("49 company, 50 missing") << false << L{{49, 1, 0}} << 1 << 2 << false << true << false;
    QTest::newRow("store range, same store") << false << L{{49, 1, 1}, {50, 1, 1}} << 3 << 3 << false << true << true;
    QTest::newRow("store range, other store") << false << L{{49, 1, 1}, {50, 1, 1}} << 3 << 4 << false << false << false;
    // Store 0 is compared like any other number, so a user and a notice that both have 0 count as
    // the same store.
    QTest::newRow("store 0 equals 0") << false << L{{49, 1, 1}} << 0 << 0 << false << true << false;
    QTest::newRow("self range, own notice") << false << L{{49, 1, 2}, {50, 1, 2}} << 1 << 2 << true << true << true;
    QTest::newRow("self range, another's") << false << L{{49, 1, 2}, {50, 1, 2}} << 1 << 1 << false << false << false;
    // Range 3 gives nothing, even for a notice of his own in his own store.
    QTest::newRow("area range never") << false << L{{49, 1, 3}, {50, 1, 3}} << 1 << 1 << true << false << false;
    QTest::newRow("not selected") << false << L{{49, 0, 0}, {50, 0, 0}} << 1 << 1 << true << false << false;
}

void TestNotices::detailButtonsFollowRights()
{
    QFETCH(bool, manager);
    QFETCH(QList<QList<int>>, items);
    QFETCH(int, userStore);
    QFETCH(int, noticeStore);
    QFETCH(bool, own);
    grant(manager, items, userStore);
    GongGaoDetailWidget page(0);
    // The record is handed to the page directly, so the result depends on the rights and this
    // record alone and no request is needed. The rights are in place before the page is made.
    page.dealMessageDetailData(QJsonObject{{"id", 5}, {"title", "t"}, {"storeid", noticeStore}, {"own", own}});
    // The page is never shown, so isVisible() would be false for both buttons in every row.
    // isHidden() tells whether the button itself was hidden.
    QTEST(!page.findChild<QPushButton *>("pushButton_modify")->isHidden(), "modify");
    QTEST(!page.findChild<QPushButton *>("pushButton_delete")->isHidden(), "remove");
}

void TestNotices::detailShowsPlainTextAndPictures()
{
    GongGaoDetailWidget page(0);
    page.dealMessageDetailData(QJsonObject{{"id", 5},
                                           {"title", "<b>标题</b>"},
                                           {"time", "2024-05-01 10:00"},
                                           {"content", "<a href=\"x\">链接</a>"},
                                           {"picture", QJsonArray{"a.png", "", "b.png"}}});
    auto *title = page.findChild<QLabel *>("label_title");
    QCOMPARE(title->textFormat(), Qt::PlainText);
    QCOMPARE(title->text(), QStringLiteral("<b>标题</b>"));
    QCOMPARE(page.findChild<QLabel *>("label_content")->textFormat(), Qt::PlainText);
    QCOMPARE(page.findChild<QLabel *>("label_authorAndTime")->text(), QStringLiteral("发布时间：2024-05-01 10:00"));
    // The empty entry in the middle counts too: three addresses give three labels.
    QCOMPARE(page.pictureLabels().size(), 3);
    // A reply of the wrong shape keeps the notice; a new one replaces the pictures.
    page.dealMessageDetailData(QJsonValue(QStringLiteral("oops")));
    QCOMPARE(title->text(), QStringLiteral("<b>标题</b>"));
    page.dealMessageDetailData(QJsonObject{{"id", 5}, {"title", "t"}, {"cauthor", "王"}, {"time", "x"}});
    // This record has no pictures at all, so the labels of the earlier notice must be removed and
    // not only left unfilled. The author line now also begins with the author, which was left out
    // while there was none.
    QCOMPARE(page.pictureLabels().size(), 0);
    QCOMPARE(page.findChild<QLabel *>("label_authorAndTime")->text(), QStringLiteral("作者：王  发布时间：x"));
    // The height follows the picture's proportions at the width given to it. The wide picture
    // shrinks from 500 to 287, while the small one grows from 300 to 431.
    QCOMPARE(GongGaoDetailWidget::pictureHeight(QSize(1000, 500)), 287);
    QCOMPARE(GongGaoDetailWidget::pictureHeight(QSize(400, 300)), 431);
}

void TestNotices::deleteAsksFirst()
{
    const int id = publishAsManager(QStringLiteral("将删除"), QString::number(m_fixture->company().demoAccount().staffId));
    QVERIFY(id > 0);
    GongGaoDetailWidget page(0);
    page.downloadData(RecordId::of(QString::number(id)));
    // The delete button acts on the loaded record, so the test waits for the right id before it
    // presses.
    QTRY_COMPARE(page.record().value("id").toInt(), id);
    auto *remove = page.findChild<QPushButton *>("pushButton_delete");
    QVERIFY(!remove->isHidden());
    QSignalSpy deleted(&page, &GongGaoDetailWidget::deleteGongGaoSuccess);
    {
        // The inner scope ends this set of alerts before the second round begins, so the box found
        // later cannot be the one already closed.
        ScriptedAlerts alerts;
        remove->click();
        AlertWidget *box = alerts.boxWith(QStringLiteral("您确定要删除该公告吗？"));
        QVERIFY(box);
        // Closing the box without agreeing has to count as a no. Only after the server has settled
        // does a count of zero deletions show that.
        box->closeWidget();
    }
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(m_fixture->server().requestsTo("workcenter/Infomobiledelete").size(), 0);
    ScriptedAlerts alerts;
    remove->click();
    AlertWidget *box = alerts.boxWith(QStringLiteral("您确定要删除该公告吗？"));
    QVERIFY(box);
    // Agreeing is what sends the deletion. The success signal is awaited first, and then the
    // server is asked, which no longer gives the notice out.
    emit box->sureClick();
    QVERIFY(deleted.wait(kTestWaitMs));
    QVERIFY(noticeDetail(id).isEmpty());
}

// Calls the server directly, with no widget in between, so every refusal here is the server's own
// and not a hidden button.
void TestNotices::serverKeepsItsRules()
{
    const standin::DemoAccount demo = m_fixture->company().demoAccount();
    const QString agentPhone = stafflistPhone(QStringLiteral("置业顾问"));
    const QString clerkPhone = stafflistPhone(QStringLiteral("行政文员"));
    QVERIFY(!agentPhone.isEmpty() && !clerkPhone.isEmpty());
    const int agent = m_fixture->company().staff(agentPhone).id;
    const int clerk = m_fixture->company().staff(clerkPhone).id;

    // Only recipients read a notice.
    const int toClerk = publishAsManager(QStringLiteral("只给文员"), QString::number(clerk));
    QVERIFY(toClerk > 0);
    QCOMPARE(publishAsManager(QStringLiteral("外站图片"), QString::number(clerk), "http://example.com/x.png"), 0);
    QVERIFY(m_fixture->signIn(agentPhone));
    // The notice exists, as its id was checked above. The empty answer comes from the agent not
    // being among its viewers.
    QVERIFY(noticeDetail(toClerk).isEmpty());
    // An agent without item 46 publishes nothing; 49 and 50 guard the rest.
    QVERIFY(!sessionCall(api::workcenter_addnotice, FormBody().add("title", "t").add("content", "c")
                                                      .add("viewer", agent).add("picture", "")).success);
    QVERIFY(!sessionCall(api::workcenter_editnotice, FormBody().add("id", toClerk).add("title", "t")
                                                       .add("content", "c").add("viewer", agent)).success);
    QVERIFY(!sessionCall(api::workcenter_Infomobiledelete, FormBody().add("id", toClerk)).success);
    // The clerk holds 46, 49 and 50 for the whole company.
    QVERIFY(m_fixture->signIn(clerkPhone));
    // Reading comes first and proves that the refused edit and deletion of the agent changed
    // nothing: the old title is still there.
    QCOMPARE(noticeDetail(toClerk).value("title").toString(), QStringLiteral("只给文员"));
    QVERIFY(sessionCall(api::workcenter_editnotice, FormBody().add("id", toClerk).add("title", "改")
                                                      .add("content", "c").add("viewer", clerk)).success);
    QVERIFY(sessionCall(api::workcenter_Infomobiledelete, FormBody().add("id", toClerk)).success);
    QVERIFY(m_fixture->signIn(demo.phone));
    QVERIFY(noticeDetail(toClerk).isEmpty());
}

void TestNotices::trayOpensNoticesReadOnly()
{
    // The page factories are looked up in a registry, so the personal pages must be registered
    // before one is asked for. A null factory means that none was found for this kind of notice.
    registerPersonalApp();
    const int id = publishAsManager(QStringLiteral("托盘"), QString::number(m_fixture->company().demoAccount().staffId));
    QVERIFY(id > 0);
    const NoticeDetailFactory factory = noticeDetailFactory(NoticeDetail::Message);
    QVERIFY(factory);
    QWidget host;
    // The same notice is opened with both types. The user may modify and delete it, so it is the
    // type alone that hides the buttons: 1 hides both, 0 shows both.
    for (int type : {1, 0}) {
        auto *page = qobject_cast<GongGaoDetailWidget *>(factory(&host, idOf(id), type, 0));
        QVERIFY(page);
        QTRY_COMPARE(page->findChild<QLabel *>("label_title")->text(), QStringLiteral("托盘"));
        QCOMPARE(page->findChild<QPushButton *>("pushButton_modify")->isHidden(), type == 1);
        QCOMPARE(page->findChild<QPushButton *>("pushButton_delete")->isHidden(), type == 1);
    }
}

// A demo notice to members of several stores, changed only in its title by
// a store manager whose rights cover his own store: the server keeps every
// recipient, those of the other stores too; only a member who left the
// company meanwhile is dropped. Choosing people again keeps the others.
void TestNotices::storeEditorKeepsRecipientsHeCannotSee()
{
    ScriptedAlerts alerts;
    QHash<int, QJsonObject> members;
    // Taken before anyone leaves, so the stores of all members, the one who goes included, can
    // still be looked up later.
    for (const QJsonValue &member : sessionCall(QStringLiteral("%1workcenter/stafflist").arg(serverRootUrl)).data.toArray())
        members.insert(member.toObject().value("id").toInt(), member.toObject());
    // The demo notice to several stores whose own store has a store manager.
    int noticeId = 0;
    QJsonObject editor;
    QStringList viewers;
    const QJsonArray notices =
        sessionCall(api::workcenter_infoposts, FormBody().add("type", 1).add("pageindex", 1).add("pagesize", 50))
            .data.toArray();
    for (const QJsonValue &notice : notices) {
        const QJsonObject detail = noticeDetail(notice.toObject().value("id").toInt());
        const QStringList ids = detail.value("viewer").toString().split(',', Qt::SkipEmptyParts);
        // A set, so that many recipients of one store count once. More than two entries are asked
        // for, which leaves recipients outside the editor's store.
        QSet<int> stores;
        for (const QString &id : ids)
            stores.insert(members.value(id.toInt()).value("storeid").toInt());
        for (const QJsonObject &member : qAsConst(members)) {
            // The check for 0 keeps the first notice that fits. The store manager must belong to
            // the notice's own store, which his modify right covers, and be a recipient, so that
            // he can open it.
            if (noticeId == 0 && stores.size() > 2 && member.value("jobname").toString() == QStringLiteral("店长")
                && member.value("storeid").toInt() == detail.value("storeid").toInt()
                && ids.contains(QString::number(member.value("id").toInt()))) {
                noticeId = detail.value("id").toInt();
                editor = member;
                viewers = ids;
            }
        }
    }
    QVERIFY(noticeId > 0);
    const int editorStore = editor.value("storeid").toInt();

    // A recipient of another store leaves the company.
    int gone = 0, heir = 0;
    for (const QString &id : qAsConst(viewers)) {
        const QJsonObject member = members.value(id.toInt());
        if (gone == 0 && member.value("storeid").toInt() != editorStore
            && member.value("id").toInt() != m_fixture->company().demoAccount().staffId
            && member.value("jobname").toString() == QStringLiteral("置业顾问")) {
            // The member's work is handed to a colleague of the same store, so someone is picked
            // only if such a colleague exists. Neither the store manager nor the demo account is
            // taken, as both still have to sign in.
            for (const QJsonObject &other : qAsConst(members))
                if (other.value("storeid") == member.value("storeid") && other.value("id") != member.value("id"))
                    heir = other.value("id").toInt();
            if (heir > 0)
                gone = member.value("id").toInt();
        }
    }
    QVERIFY(gone > 0);
    QVERIFY(sessionCall(api::workcenter_delstaff, FormBody()
                                                      .add("id", gone)
                                                      .add("housetostaffid", heir)
                                                      .add("clientfenpeitype", 0))
                .success);
    // (A colleague invited but not yet joined is on the demo's notices and
    // no member: the server takes no notice to him.)
    QStringList expected;
    // What should survive the edit: the original recipients who are on the staff list, less the
    // one who left. The list is sorted as text, and so are the lists compared with it.
    for (const QString &id : qAsConst(viewers))
        if (members.contains(id.toInt()) && id.toInt() != gone)
            expected << id;
    expected.sort();
    // Makes sure enough recipients remain for the comparison to mean something.
    QVERIFY(expected.size() > 3);

    QVERIFY(m_fixture->signIn(editor.value("phone").toString()));
    // Publishing and modifying are both limited to range 1, his own store. The rights are written
    // after the sign-in, as in init().
    grant(false, {{46, 1, 1}, {49, 1, 1}}, editorStore);
    auto *form = new AddGongGaoWidget;
    m_made << form;
    form->setEditData(noticeDetail(noticeId).toVariantMap());
    // The count includes recipients of other stores, whom he could not choose himself, and no
    // longer includes the one who left.
    QTRY_COMPARE_WITH_TIMEOUT(form->recipients().size(), expected.size(), kTestWaitMs);

    // The people chooser offers his store only; what it hands back keeps the rest.
    form->chooseSendPeople();
    auto *picker = form->findChild<DayWorkChooseSendPeopleWidget *>();
    QVERIFY(picker);
    // The chooser fills in its people after opening. Confirming before the boxes are there would
    // hand back an empty choice.
    QTRY_VERIFY(!picker->findChildren<QCheckBox *>().isEmpty());
    // Confirms without changing a tick. The result covers his store only, so the editor must join
    // it with the recipients he cannot see and not replace them.
    emit picker->findChild<QPushButton *>("submitButton")->clicked();
    QCOMPARE(form->recipients().size(), expected.size());

    form->findChild<QLineEdit *>("lineEdit_title")->setText(QStringLiteral("门店调整后的标题"));
    m_fixture->server().clearLog();
    QSignalSpy published(form, &AddGongGaoWidget::publishSuccess);
    form->findChild<QPushButton *>("submitButton")->click();
    QVERIFY(published.wait(kTestWaitMs));
    QStringList sent = m_fixture->server().requestsTo("workcenter/editnotice").first().field("viewer").split(',');
    sent.sort();
    QCOMPARE(sent, expected);
    // The server takes a new recipient only within the editor's reach.
    int stranger = 0;
    // Any recipient of another store will do. The loop simply ends with the last one it finds.
    for (const QString &id : qAsConst(expected))
        if (members.value(id.toInt()).value("storeid").toInt() != editorStore)
            stranger = id.toInt();
    const QString self = QString::number(editor.value("id").toInt());
    // The store manager is still signed in, so this notice is his own and goes to him alone.
    const int own = publishAsManager(QStringLiteral("本店公告"), self);
    QVERIFY(own > 0 && stranger > 0);
    // Only the list of viewers differs between the two calls, so the outcome can depend on nothing
    // else.
    const auto edit = [own](const QString &viewer) {
        return sessionCall(api::workcenter_editnotice, FormBody()
                                                           .add("id", own)
                                                           .add("title", "t")
                                                           .add("cauthor", "")
                                                           .add("content", "c")
                                                           .add("viewer", viewer)
                                                           .add("picture", ""));
    };
    // The other side of the rule above: people outside his store stay if they were already on a
    // notice, but he cannot add one. The same edit without the stranger goes through.
    QCOMPARE(edit(QStringLiteral("%1,%2").arg(self).arg(stranger)).message,
             QStringLiteral("发送范围超出了您的公告权限范围！"));
    QVERIFY(edit(self).success);
    // And so the server holds them.
    QVERIFY(m_fixture->signIn(m_fixture->demoPhone()));
    // Read back by the demo account after a new sign-in, so this is what the server stored and not
    // what the editor still holds.
    const QJsonObject stored = noticeDetail(noticeId);
    QCOMPARE(stored.value("title").toString(), QStringLiteral("门店调整后的标题"));
    QStringList kept = stored.value("viewer").toString().split(',');
    kept.sort();
    QCOMPARE(kept, expected);
}

// Supplies main() with a QApplication, which the widgets need. The class is declared in a source
// file and uses Q_OBJECT, so the generated moc code has to be included below it.
QTEST_MAIN(TestNotices)
#include "tst_notices.moc"
