/*
 * Describes the shell's writing pages to the checks inherited from OneSendFamilyTest and adds two
 * tests of its own, for the lock screen and the start pages. The overrides give the names of
 * actions and blank-field cases, and action() turns a name into functions that open the page, make
 * it ready and find its button. prepare() writes the file that the attachment action later
 * chooses, so it has to run before that action's page is opened.
 */
#include "../estate/OneSendFamilyTest.h"
#include "shell/Register.h"
#include "shell/PasswordBack.h"
#include "shell/LoginInput.h"

#include "shell/FillContentWidget.h"
#include "shell/Lock.h"
#include "shell/MessageListWidget.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "widgets/pickers/ChoosePeopleWidget.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include <QMap>
#include <QVBoxLayout>
#include <QtTest>

// Every writing action of the shell's own pages sends once per press, by mouse or by key,
// while its request is out.
class TestShellOneSend : public OneSendFamilyTest
{
    Q_OBJECT

private slots:
    void startPagesAreReachedByTab_data();
    void startPagesAreReachedByTab();
    void unlockSendsOncePerClick();

protected:
    // Each name here needs a branch in action(); a name without one comes back with no path and no
    // functions set.
    QStringList actionNames() const override
    {
        return {"mark messages read", "publish a notice", "publish with an attachment"};
    }
    bool checksEveryPage() const override { return true; }
    QStringList popupActionNames() const override { return {"publish a notice"}; }
    onesend::Action action(const QString &name) override;
    QStringList blankRowNames() const override
    {
        return {"notice title of blanks", "notice content of blanks"};
    }
    // Each case ties an action to the object name of one field and to a message. Both fields are
    // ones that filledEditor() fills, so the names must stay the same in the two places. An
    // unknown name gives a default-constructed row.
    BlankRow blankRow(const QString &name) override
    {
        static const QMap<QString, BlankRow> rows{
            {"notice title of blanks", {"publish a notice", "titleLineEdit", "请填写标题！"}},
            {"notice content of blanks", {"publish a notice", "contentTextEdit", "请填写内容！"}}};
        return rows.value(name);
    }
    bool prepare() override;

private:
    // The folder is removed with the test object, so the attachment stays on disk for every test
    // in the class.
    QTemporaryDir m_folder;
    QString m_attachment;
};

bool TestShellOneSend::prepare()
{
    m_attachment = m_folder.filePath(QStringLiteral("plan.docx"));
    QFile file(m_attachment);
    // write() returns the number of bytes taken, 3 for "doc"; a file that cannot be opened or a
    // short write makes the preparation fail.
    if (!file.open(QIODevice::WriteOnly) || file.write("doc") != 3)
        return false;
    // Closing flushes the buffered bytes, so whoever opens the file next finds all three.
    file.close();
    return true;
}

namespace {
// The notice editor with its receiver (a member of the company, by the id
// the server gives him), title and text filled in.
FillContentWidget *filledEditor(QWidget *host, qint64 receiver)
{
    auto *editor = new FillContentWidget(host);
    editor->resize(900, 700);
    auto *people = editor->findChild<ChoosePeopleWidget *>(QStringLiteral("choosePeople"));
    // The receiver is put in as a ready search result, and index 0 of that same result is then
    // chosen. The order matters, because the choice refers to the list just set.
    people->setSearchResult({QVariantMap{{"id", receiver}, {"name", QStringLiteral("王五")}}}, false);
    people->comboBoxChooseDeal(0, people->searchResult());
    editor->findChild<QLineEdit *>(QStringLiteral("titleLineEdit"))->setText(QStringLiteral("周会 & 安排"));
    editor->findChild<QTextEdit *>(QStringLiteral("contentTextEdit"))->setPlainText(QStringLiteral("第一行"));
    return editor;
}
} // namespace

// The functions stored here run after this method has returned, so they capture the receiver's id
// and the file path by value; references to these locals would dangle.
onesend::Action TestShellOneSend::action(const QString &name)
{
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("mark messages read")) {
        a.path = QStringLiteral("workcenter/clearread");
        a.open = [](QWidget *host) {
            auto *list = new MessageListWidget(host);
            list->resize(1000, 700);
            list->setMessageType(0);
            return list;
        };
        // Answers false until the list has rows, and only then ticks the box that selects them
        // all. Asking again does no harm, since ticking a ticked box changes nothing.
        a.ready = [](QWidget *page) {
            if (static_cast<MessageListWidget *>(page)->rows().isEmpty())
                return false;
            page->findChild<QCheckBox *>(QStringLiteral("checkAllBox"))->setChecked(true);
            return true;
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("hasReadBtn")); };
    } else if (name == QLatin1String("publish a notice")) {
        a.path = QStringLiteral("workcenter/addnotice");
        const qint64 me = fixture().company().wireId(fixture().company().demoAccount().staffId);
        a.open = [me](QWidget *host) { return filledEditor(host, me); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("sendBtn")); };
    } else if (name == QLatin1String("publish with an attachment")) {
        // The upload is the press's first request; the notice follows its answer.
        a.path = QStringLiteral("workcenter/upattachment");
        const QString file = m_attachment;
        const qint64 me = fixture().company().wireId(fixture().company().demoAccount().staffId);
        a.open = [file, me](QWidget *host) {
            FillContentWidget *editor = filledEditor(host, me);
            FillContentWidget::setFileChooserForTests([file](QWidget *) { return file; });
            editor->chooseFile();
            FillContentWidget::setFileChooserForTests({});
            return editor;
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("sendBtn")); };
    }
    return a;
}

// The lock screen's arrow is a label: clicks on it while the password is
// being checked send nothing more, and one answer unlocks once.
void TestShellOneSend::unlockSendsOncePerClick()
{
    standin::StandinServer &server = fixture().server();
    const QString path = QStringLiteral("account/unlock");
    // The QPointer turns null if the lock window is deleted during the test; the guard then
    // deletes null, which does nothing. If a check returns early, the guard still removes the
    // window.
    QPointer<Lock> lock = new Lock;
    const auto closeLock = qScopeGuard([&lock] { delete lock.data(); });
    lock->show();
    QVERIFY(QTest::qWaitForWindowExposed(lock.data()));
    lock->findChild<QLineEdit *>(QStringLiteral("lineEdit_password"))->setText(fixture().company().demoAccount().password);
    auto *arrow = lock->findChild<QWidget *>(QStringLiteral("label_goto"));
    QVERIFY(arrow);
    // The spy has to exist before the clicks, or an early unlock signal would go uncounted.
    QSignalSpy unlocked(lock.data(), &Lock::openLockSuccess);

    const QStringList faults = onesend::clickWhileHeld(server, path, arrow);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QTRY_COMPARE(unlocked.size(), 1);
    QVERIFY(testwaits::settle(&server));
    // The wait above ends at the first signal. Once the server has settled, the count is read
    // again, so a second unlock that arrives late is caught.
    QCOMPARE(unlocked.size(), 1);
}

void TestShellOneSend::startPagesAreReachedByTab_data()
{
    QTest::addColumn<QString>("page");
    // These strings are both the row tags and the page names compared in the test. A name that
    // matches neither of the first two pages there opens the registration page.
    for (const char *name : {"sign-in", "password recovery", "registration"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The start window's pages, shown as the start window shows them, read by
// the whole keyboard check.
void TestShellOneSend::startPagesAreReachedByTab()
{
    QFETCH(QString, page);
    QWidget host;
    host.resize(700, 600);
    auto *column = new QVBoxLayout(&host);
    // The three classes are cast to QWidget * because the branches of a conditional expression
    // need a common type.
    QWidget *shown = page == QLatin1String("sign-in")             ? static_cast<QWidget *>(new LoginInput(&host))
                     : page == QLatin1String("password recovery") ? static_cast<QWidget *>(new PasswordBack(&host))
                                                                  : static_cast<QWidget *>(new Register(&host));
    column->addWidget(shown);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCoreApplication::processEvents();
    // docs/keyboard.md, "Left out of the keyboard check".
    QEXPECT_FAIL("password recovery", "the start window's minimise takes no focus", Continue);
    // The first argument is a row's tag, so each expectation holds for its own page and sign-in
    // has to pass outright. An expected failure that does not happen is itself reported as a
    // failure.
    QEXPECT_FAIL("registration", "the start window's minimise takes no focus", Continue);
    KEYBOARD_VERIFY(keyboard::pageFaults(shown));
}

QTEST_MAIN(TestShellOneSend)
#include "tst_shellonesend.moc"
