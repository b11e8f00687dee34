/*
 * Runs the message centre, left bar, invitation and prompt calls of the client against a demo
 * company served over HTTP, and compares the JSON that comes back. Each test row gets its own
 * company, accounts and server from init(), built in that order and torn down in reverse by
 * cleanup(). A test signs in, posts a form through call(), then reads the state back with further
 * calls, often as a second user. Who is signed in is kept outside the class, so the latest
 * signIn() decides whose view the following calls get. Expected ids and phones are mostly asked of
 * the company or server at run time, not written down.
 */
#include "tests/support/DemoStandin.h"
#include "tests/support/TestSupport.h"

#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "core/RecordId.h"
#include "core/GlobalHelpers.h"
#include "core/HttpRequestObject.h"
#include "core/NetRequestObjecet.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSet>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

using standin::DemoAccounts;
using standin::DemoCompany;
using standin::StandinServer;

namespace {

using Outcome = SessionOutcome;

// A value that is no object, or an object without a numeric id, gives 0. Callers therefore check
// for an id above 0 before they rely on it.
int idOf(const QJsonValue &value)
{
    return value.toObject().value(QLatin1String("id")).toInt();
}

// Keeps order and length: a row without an id becomes 0 and is not skipped. An index in the result
// is thus also the index of the row in the array, which postsRoundTripUnchanged() uses to find its
// message.
QList<int> idsOf(const QJsonArray &array)
{
    QList<int> ids;
    for (const QJsonValue &value : array)
        ids << idOf(value);
    return ids;
}

// Builds the comma form in which the server takes apps, viewer and ids, and makes lists easy to
// compare as text: 2, 1, 21 becomes "2,1,21". An empty list gives an empty string.
QString joined(const QList<int> &ids)
{
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return texts.join(QLatin1Char(','));
}

} // namespace

// The workbench's paths of the demo company through the client's own request
// objects: the left bar, the message centre, invitations and prompts.
class TestDemoWorkbench : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds the tests through these private slots. initTestCase() runs once, init() and
    // cleanup() run around each test and around each row of a _data table, so rows do not see each
    // other's changes.
    void initTestCase();
    void init();
    void cleanup();

    void appBarIconsDownload();
    void defaultBarCanBeSavedBack();
    void savedAppOrderComesBack_data();
    void savedAppOrderComesBack();
    void postsRoundTripUnchanged_data();
    void postsRoundTripUnchanged();
    void attachmentUploadTravelsWithTheNotice();
    void publishingRefusals_data();
    void publishingRefusals();
    void readMarksStick();
    void invitationAnswer_data();
    void invitationAnswer();
    void promptsAreMarkedRead();
    void savedDataSurvivesReopening();
    void districtsOfACity();
    void staffPickerSearchesByKey();

private:
    // Needs m_company to be set. It is separate from init() so that savedDataSurvivesReopening()
    // can serve a company it has created or opened itself.
    void startServer();
    // Nothing is put between root and path, so paths are written without a leading slash.
    QString url(const QString &path) const { return m_server->rootUrl() + path; }
    Outcome call(const QString &path, const QByteArray &body = QByteArray());
    // The tests name only the phone, since the default password fits each account they sign in
    // with.
    void signIn(const QString &phone, const QString &password = QStringLiteral("demo1234"));
    QByteArray get(const QString &address, int *status = nullptr);
    QString uploadAttachment(const QString &name, const QByteArray &data);
    // Phones of colleagues of the demo account by job name.
    QString colleaguePhone(const QString &job);
    // By default asks for the first page without naming a kind, so messages of different kinds
    // come back together.
    QJsonArray messages(const QByteArray &body = FormBody().add(QStringLiteral("pageindex"), 1));

    // The order of these members matters: they are destroyed from the last to the first, so the
    // server goes before the accounts and the company it was given.
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<DemoCompany> m_company;
    std::unique_ptr<DemoAccounts> m_accounts;
    std::unique_ptr<StandinServer> m_server;
    // Made anew in init() and deleted in cleanup(). Only get() uses it; call() goes through the
    // client's own request code.
    QNetworkAccessManager *m_network = nullptr;
};

void TestDemoWorkbench::initTestCase()
{
    // The server is local, so requests must go to it directly and not through a proxy set up on
    // the machine.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestDemoWorkbench::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    m_network = new QNetworkAccessManager(this);
    // The login globals outlive the test object's members. Without clearing them a test could
    // begin with the session of the one before.
    loginCookieHeader = QVariant();
    loginCookies.clear();
    standin::DemoOptions options;
    // Seed, sizes and clock are fixed so that the tests do not depend on the day they run.
    // invitationAnswer() measures the invitation's time against this same now.
    options.seed = 7;
    options.listings = 200;
    options.stores = 2;
    // The staff must include a 置业顾问 and a 店长 besides the demo account, because colleaguePhone() is
    // asked for both, and the staff picker test needs more than three people in the list.
    options.staffPerStore = 4;
    options.now = QDateTime(QDate(2024, 6, 1), QTime(12, 0));
    QString error;
    // Kept in memory, so no database file is left behind. A failure shows as a null company with
    // the reason in error.
    m_company = DemoCompany::create(QStringLiteral(":memory:"), options, &error);
    QVERIFY2(m_company, qPrintable(error));
    startServer();
}

void TestDemoWorkbench::startServer()
{
    // The server holds a plain pointer to the accounts, so it has to go before the next line
    // replaces them.
    m_server.reset();
    m_accounts = std::make_unique<DemoAccounts>(*m_company);
    m_server = serveDemo(*m_company, m_accounts.get());
    QVERIFY(m_server);
}

// Takes things down from user to used: first the server, then the accounts that refer to the
// company, then the company, and last the temporary root.
void TestDemoWorkbench::cleanup()
{
    m_server.reset();
    m_accounts.reset();
    m_company.reset();
    // The manager has the test object as its parent and would otherwise pile up, one for each test
    // row, until the whole run ends.
    delete m_network;
    m_network = nullptr;
    m_ui.reset();
    m_root.reset();
    loginCookieHeader = QVariant();
    loginCookies.clear();
}

// Returns once the outcome is known. A refusal is an ordinary outcome with success false, a code
// and a message, so tests can compare it like any other answer.
Outcome TestDemoWorkbench::call(const QString &path, const QByteArray &body)
{
    return sessionCall(url(path), body);
}

// Replaces whoever was signed in before. A failed check ends only this helper, and the calling
// test goes on to its next line; the phone in the message tells which login it was.
void TestDemoWorkbench::signIn(const QString &phone, const QString &password)
{
    QVERIFY2(signInAt(m_server->rootUrl(), phone, password), qPrintable(phone));
}

// A plain GET that adds none of the login globals to the request. What it can fetch, such as icons
// and attachments, is therefore reachable by address alone.
QByteArray TestDemoWorkbench::get(const QString &address, int *status)
{
    std::unique_ptr<QNetworkReply> reply(m_network->get(QNetworkRequest(QUrl(address))));
    // The reply arrives through the event loop, which qWaitFor keeps running. After a timeout
    // there is only a warning, and the caller notices from the status or the bytes.
    if (!QTest::qWaitFor([&reply] { return reply->isFinished(); }, kTestWaitMs))
        qWarning("no answer from %s", qPrintable(address));
    if (status)
        *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Reads whatever body came, also for an error status. When no response header has arrived, the
    // status above reads as 0.
    return reply->readAll();
}

// Sends data through the client's upload, which takes a file path, by first writing it to a
// temporary file. Returns the address the server gave, or an empty string when the file could not
// be written or no success was reported.
QString TestDemoWorkbench::uploadAttachment(const QString &name, const QByteArray &data)
{
    QTemporaryDir dir;
    // The file carries the given name because the name is part of what is tested, so it must be
    // one the file system accepts.
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return QString();
    // Closing flushes the buffered bytes to disk before the upload reads the file by its path.
    file.close();
    NetRequestObjecet request;
    request.disableAlerts();
    QString address;
    bool finished = false;
    // The two signals have separate jobs: this one brings the address, loadFinish only ends the
    // wait. A finish without a success leaves the address empty.
    connect(&request, &NetRequestObjecet::fileUploadSuccess, this, [&address](const QString &a) { address = a; });
    connect(&request, &NetRequestObjecet::loadFinish, this, [&finished] { finished = true; });
    request.uploadFile(url(QStringLiteral("workcenter/upattachment")), file.fileName());
    // The wait also keeps the request and the temporary directory alive, as both are destroyed
    // when the function returns.
    if (!QTest::qWaitFor([&finished] { return finished; }, kTestWaitMs))
        qWarning("no answer to the upload");
    return address;
}

// Asks the staff list as the user signed in at that moment and takes the first match. Without a
// match the phone is empty, and the signIn() that follows reports it.
QString TestDemoWorkbench::colleaguePhone(const QString &job)
{
    const QJsonArray staff = call(QStringLiteral("workcenter/stafflist")).data.toArray();
    for (const QJsonValue &member : staff) {
        const QJsonObject object = member.toObject();
        // The demo account is passed over by its staff id, so the result is a different person
        // even when the job is the same.
        if (object.value("jobname").toString() == job && object.value("id").toInt() != m_company->demoAccount().staffId)
            return object.value("phone").toString();
    }
    return QString();
}

// A refused call and an empty list look the same here, because data that is no array turns into an
// empty one. Tests that care about the refusal use call() and look at the code.
QJsonArray TestDemoWorkbench::messages(const QByteArray &body)
{
    return call(QStringLiteral("workcenter/infoposts"), body).data.toArray();
}

void TestDemoWorkbench::appBarIconsDownload()
{
    signIn(m_company->demoAccount().phone);
    const Outcome bar = call(QStringLiteral("app/appnavigation"));
    QVERIFY(bar.success);
    const QJsonArray apps = bar.data.toArray();
    QVERIFY(apps.size() >= 5);
    // The general manager starts on the personal and the management home page.
    QCOMPARE(idOf(apps.at(0)), 21);
    QCOMPARE(idOf(apps.at(1)), 33);
    // Holds the encoded bytes of each icon. Two identical pictures would collapse into one entry
    // and make the set smaller than the address list.
    QSet<QString> pictures;
    // The client adds the more entry itself, from its setting app_icon_root.
    const QString more = url(QStringLiteral("appicon/more.png"));
    // Starting with the more entry has it downloaded and checked along with the others.
    QStringList addresses{more};
    for (const QJsonValue &app : apps) {
        const QJsonObject object = app.toObject();
        QVERIFY(!object.value("name").toString().isEmpty());
        // The list already holds the more entry, so its size is 1 at the first app and 2 at the
        // second: sort must count from one without gaps, in the order of the answer.
        QCOMPARE(object.value("sort").toInt(), addresses.size());
        addresses << object.value("picture").toString();
    }
    for (const QString &address : qAsConst(addresses)) {
        // The picture must be a full address on this server, since get() uses it as it is.
        QVERIFY2(address.startsWith(m_server->rootUrl()), qPrintable(address));
        int status = 0;
        const QByteArray bytes = get(address, &status);
        QCOMPARE(status, 200);
        // The format is recognised from the bytes, and anything that is no readable picture gives
        // a null image.
        const QImage icon = QImage::fromData(bytes);
        QVERIFY2(!icon.isNull(), qPrintable(address));
        QCOMPARE(icon.size(), QSize(88, 88));
        pictures.insert(QString::fromLatin1(bytes.toBase64()));
    }
    QCOMPARE(pictures.size(), addresses.size());   // every app has an icon of its own
}

void TestDemoWorkbench::defaultBarCanBeSavedBack()
{
    // The manager's bar, with his management page, fits what may be saved.
    signIn(m_company->demoAccount().phone);
    const QString bar = joined(idsOf(call(QStringLiteral("app/appnavigation")).data.toArray()));
    // Nineteen is the most the tests expect to be accepted; savedAppOrderComesBack_data() has a
    // row of twenty that must be refused.
    QVERIFY(bar.split(',').size() <= 19);
    QVERIFY(bar.contains(QLatin1String(",4,3")));
    QVERIFY(call(QStringLiteral("app/appnavigationset"), FormBody().add(QStringLiteral("apps"), bar)).success);
}

// For accepted rows apps is also the expected answer, character for character, so the ids are
// written without spaces.
void TestDemoWorkbench::savedAppOrderComesBack_data()
{
    QTest::addColumn<QString>("apps");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("moved") << "1,21,33,2,18,16,13,23" << true;
    QTest::newRow("removed and added") << "21,9,1,35" << true;
    // A bar may shrink to one app and need not keep the home page 21.
    QTest::newRow("one app") << "16" << true;
    // One bad id refuses the list as a whole; the good ids beside it are not saved.
    QTest::newRow("unknown app") << "21,1,77" << false;
    QTest::newRow("the more entry") << "21,999" << false;
    QTest::newRow("twice") << "21,1,1" << false;
    // The second part begins with a digit but is no number, so it must not be read as 1.
    QTest::newRow("not a number") << "21,1;drop table appnav" << false;
    QTest::newRow("empty") << "" << false;
    // Twenty different ids, so the row is not caught by the rule against duplicates.
    QTest::newRow("twenty apps") << "1,2,3,4,9,13,15,16,18,20,21,22,23,24,26,29,30,31,32,33" << false;
}

void TestDemoWorkbench::savedAppOrderComesBack()
{
    QFETCH(QString, apps);
    QFETCH(bool, accepted);
    signIn(m_company->demoAccount().phone);
    // Read before saving, because a refused save must leave this order as it was.
    const QString before = joined(idsOf(call(QStringLiteral("app/appnavigation")).data.toArray()));

    const Outcome saved = call(QStringLiteral("app/appnavigationset"), FormBody().add(QStringLiteral("apps"), apps));
    QCOMPARE(saved.success, accepted);
    const QJsonArray after = call(QStringLiteral("app/appnavigation")).data.toArray();
    // Compares the order as well as the ids: "21,9,1,35" must not come back sorted.
    QCOMPARE(joined(idsOf(after)), accepted ? apps : before);
    for (const QJsonValue &app : after)
        QVERIFY(app.toObject().value("picture").toString().contains(QLatin1String("/appicon/")));

    // The order is the user's own: a colleague keeps the default bar.
    signIn(colleaguePhone(QStringLiteral("置业顾问")));
    // This default bar has 19 entries, just as many as may be saved, and lacks the management page
    // 33 that the manager has.
    QCOMPARE(joined(idsOf(call(QStringLiteral("app/appnavigation")).data.toArray())),
             QStringLiteral("21,1,2,18,16,13,20,23,35,24,22,9,15,34,31,26,30,4,3"));
}

void TestDemoWorkbench::postsRoundTripUnchanged_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("content");
    // Characters with a meaning in a form body. Sent unencoded, the & would end the value after
    // "a", and "c+d%20e" would arrive as "c d e".
    const QString marks = QStringLiteral("a&b=c+d%20e#f");
    QTest::newRow("notice, form marks") << "workcenter/addnotice"
                                        << "公告" << marks << QStringLiteral("x=1&y=2+3 %41 #top");
    // Line breaks and the leading tab must survive as well, not only the characters.
    QTest::newRow("board, Chinese and lines") << "workcenter/addmessageboard"
                                              << "留言板" << QStringLiteral("明天带看 & 签约")
                                              << QStringLiteral("第一行：价格 100% 可谈\n第二行 #3 房 + 车位\n\t缩进");
    // Markup has to come back as the same text, neither stripped nor escaped, and the quotes and
    // the backslash must pass through JSON unchanged.
    QTest::newRow("notice, markup as text")
        << "workcenter/addnotice"
        << "公告" << QStringLiteral("<b>粗体</b>") << QStringLiteral("<script>alert('x')</script> \"引号\" \\反斜杠");
}

// Follows one post through three sessions: the author who sends it, the single recipient who reads
// it, and a colleague who is refused.
void TestDemoWorkbench::postsRoundTripUnchanged()
{
    QFETCH(QString, path);
    QFETCH(QString, type);
    QFETCH(QString, title);
    QFETCH(QString, content);
    const standin::DemoAccount demo = m_company->demoAccount();
    signIn(demo.phone);
    const QString agentPhone = colleaguePhone(QStringLiteral("置业顾问"));
    const int agent = m_company->staff(agentPhone).id;
    // Guards the rest of the test: without a real recipient the later checks would fail for an
    // unrelated reason.
    QVERIFY(agent > 0);

    const Outcome posted = call(path, FormBody()
                                          .add(QStringLiteral("viewer"), joined({agent}))
                                          .add(QStringLiteral("title"), title)
                                          .add(QStringLiteral("content"), content)
                                          .add(QStringLiteral("top"), 0));
    QVERIFY2(posted.success, qPrintable(posted.message));
    const int id = idOf(posted.data);
    QVERIFY(id > 0);

    // The author finds it in the history of the kind.
    const int kind = path.endsWith(QLatin1String("addnotice")) ? 1 : 2;
    const QJsonArray history = messages(FormBody()
                                            .add(QStringLiteral("type"), kind)
                                            .add(QStringLiteral("pageindex"), 1)
                                            .add(QStringLiteral("history"), 1));
    QVERIFY(idsOf(history).contains(id));

    // The recipient sees it unread, with a prompt, and reads it unchanged.
    signIn(agentPhone);
    const QJsonArray list = messages();
    // indexOf gives -1 when the message is missing, which the next check catches before the row is
    // used.
    const int row = idsOf(list).indexOf(id);
    QVERIFY(row >= 0);
    const QJsonObject listed = list.at(row).toObject();
    QCOMPARE(listed.value("title").toString(), title);
    QCOMPARE(listed.value("type").toString(), type);
    QCOMPARE(listed.value("author").toString(), demo.name);
    // Status is 0 for unread and 1 for read. This has to be checked before infodetails is called
    // below, because opening a message marks it read.
    QCOMPARE(listed.value("status").toInt(), 0);
    bool prompted = false;
    for (const QJsonValue &prompt : call(QStringLiteral("app/newhousepromptposts")).data.toArray()) {
        // targetitem is a string that itself contains JSON, so it is parsed a second time. Text
        // that does not parse gives an id of 0, which cannot equal the id above 0 checked earlier.
        const QJsonObject target =
            QJsonDocument::fromJson(prompt.toObject().value("targetitem").toString().toUtf8()).object();
        prompted = prompted || target.value("id").toInt() == id;
    }
    QVERIFY(prompted);

    const QJsonObject detail =
        call(QStringLiteral("workcenter/infodetails"), FormBody().add(QStringLiteral("id"), id)).data.toObject();
    QCOMPARE(detail.value("title").toString(), title);
    QCOMPARE(detail.value("content").toString(), content);
    QCOMPARE(detail.value("type").toString(), type);
    // Holds for a missing attachment as well as for an empty object.
    QVERIFY(detail.value("attachment").toObject().isEmpty());

    // A colleague who is no recipient cannot open it.
    signIn(colleaguePhone(QStringLiteral("店长")));
    QVERIFY(!idsOf(messages()).contains(id));
    const Outcome foreign = call(QStringLiteral("workcenter/infodetails"), FormBody().add(QStringLiteral("id"), id));
    QVERIFY(!foreign.success);
    // The refusal is told by the code in the outcome; the other refusals compared by code here
    // expect the same one.
    QCOMPARE(foreign.code, 405);
}

void TestDemoWorkbench::attachmentUploadTravelsWithTheNotice()
{
    signIn(m_company->demoAccount().phone);
    QByteArray data("%PDF-1.4\n");
    // The tail looks like the edge of a multipart body and contains a zero byte. The length must
    // be given, or the array would stop at that zero. Its 16 bytes are 15 characters and the
    // closing zero of the literal, which makes 9 + 300000 + 16 = 300025 bytes in all.
    data += QByteArray(300000, 'x') + QByteArray("\0\r\n--boundary\r\n", 16);
    // Spaces, Chinese, & and # in the name show whether it is encoded properly on the way up and
    // returned whole.
    const QString name = QStringLiteral("值班表 & 安排 #2.pdf");
    const QString address = uploadAttachment(name, data);
    QVERIFY2(address.startsWith(m_server->rootUrl()), qPrintable(address));

    // Pinning is allowed only when the notice goes to the entire staff, so the ids come from the
    // complete staff list.
    QStringList ids;
    for (const QJsonValue &member : call(QStringLiteral("workcenter/stafflist")).data.toArray())
        ids << QString::number(idOf(member));
    const Outcome posted =
        call(QStringLiteral("workcenter/addnotice"), FormBody()
                                                         .add(QStringLiteral("viewer"), ids.join(QLatin1Char(',')))
                                                         .add(QStringLiteral("title"), QStringLiteral("值班安排"))
                                                         .add(QStringLiteral("content"), QStringLiteral("见附件"))
                                                         .add(QStringLiteral("top"), 1)
                                                         .add(QStringLiteral("attachment"), address));
    QVERIFY2(posted.success, qPrintable(posted.message));
    // Pinned for everyone: first in the list.
    QCOMPARE(idOf(messages().at(0)), idOf(posted.data));

    const QJsonObject attachment =
        call(QStringLiteral("workcenter/infodetails"), FormBody().add(QStringLiteral("id"), idOf(posted.data)))
            .data.toObject()
            .value("attachment")
            .toObject();
    QCOMPARE(attachment.value("name").toString(), name);
    // The size travels as text and in bytes, here "300025".
    QCOMPARE(attachment.value("size").toString(), QString::number(data.size()));
    int status = 0;
    // Fetched without the session, so the address alone must be enough, and the bytes must match
    // to the last one.
    QCOMPARE(get(attachment.value("url").toString(), &status), data);
    QCOMPARE(status, 200);
    // The key is the only access: a wrong one finds nothing.
    QUrl wrong(attachment.value("url").toString());
    // The id is read from the old query before setQuery replaces it, so only the key differs from
    // the working address.
    wrong.setQuery(QStringLiteral("id=%1&key=0").arg(QUrlQuery(wrong).queryItemValue("id")));
    get(wrong.toString(), &status);
    QCOMPARE(status, 404);

    // Another user cannot attach what this one uploaded.
    signIn(colleaguePhone(QStringLiteral("店长")));
    // Apart from the attachment the form is an ordinary one for a single recipient, so the refusal
    // comes from whose upload it is.
    const Outcome borrowed =
        call(QStringLiteral("workcenter/addnotice"), FormBody()
                                                         .add(QStringLiteral("viewer"), ids.first())
                                                         .add(QStringLiteral("title"), QStringLiteral("t"))
                                                         .add(QStringLiteral("content"), QStringLiteral("c"))
                                                         .add(QStringLiteral("top"), 0)
                                                         .add(QStringLiteral("attachment"), address));
    QCOMPARE(borrowed.code, 405);
}

void TestDemoWorkbench::publishingRefusals_data()
{
    // The words are replaced by ids in publishingRefusals(), as the ids are known only once the
    // company exists.
    QTest::addColumn<QString>("viewer");   // "all", "one", "outsider" or literal text
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("top");
    QTest::addColumn<QString>("message");
    QTest::newRow("no recipient") << ""
                                  << "t" << 0 << "请选择接收者！";
    QTest::newRow("junk recipient") << "1,x"
                                    << "t" << 0 << "请选择接收者！";
    // Three spaces are not empty, yet must count as no title.
    QTest::newRow("blank title") << "one"
                                 << "   " << 0 << "请填写标题！";
    // The counterpart of attachmentUploadTravelsWithTheNotice(), where the same top value is
    // accepted because the notice goes to the whole staff.
    QTest::newRow("pinned for some") << "one"
                                     << "t" << 1 << "发送范围为所有员工时，才可置顶此公告";
    // The invited account has a staff id but no company yet, so the id is real and still not a
    // colleague's.
    QTest::newRow("outside the company") << "outsider"
                                         << "t" << 0 << "接收者不是本公司员工";
}

void TestDemoWorkbench::publishingRefusals()
{
    QFETCH(QString, viewer);
    QFETCH(QString, title);
    QFETCH(int, top);
    QFETCH(QString, message);
    signIn(m_company->demoAccount().phone);
    if (viewer == QLatin1String("one"))
        viewer = QString::number(m_company->staff(colleaguePhone(QStringLiteral("店长"))).id);
    else if (viewer == QLatin1String("outsider"))
        viewer = QString::number(m_company->invitedAccount().staffId);
    // The author's history is counted before and after, because a refusal must also leave no
    // notice behind.
    const int before = messages(FormBody()
                                    .add(QStringLiteral("type"), 1)
                                    .add(QStringLiteral("pageindex"), 1)
                                    .add(QStringLiteral("history"), 1))
                           .size();
    const Outcome posted =
        call(QStringLiteral("workcenter/addnotice"), FormBody()
                                                         .add(QStringLiteral("viewer"), viewer)
                                                         .add(QStringLiteral("title"), title)
                                                         .add(QStringLiteral("content"), QStringLiteral("正文"))
                                                         .add(QStringLiteral("top"), top));
    QCOMPARE(posted.code, 405);
    QCOMPARE(posted.message, message);
    QCOMPARE(messages(FormBody()
                          .add(QStringLiteral("type"), 1)
                          .add(QStringLiteral("pageindex"), 1)
                          .add(QStringLiteral("history"), 1))
                 .size(),
             before);
}

// Marks three messages read in two ways, two by ticking and one by opening, and checks that just
// these change.
void TestDemoWorkbench::readMarksStick()
{
    signIn(m_company->demoAccount().phone);
    QList<int> unread;
    QList<int> read;
    for (const QJsonValue &message : messages()) {
        (message.toObject().value("status").toInt() ? read : unread) << idOf(message);
        QVERIFY(!message.toObject().value("title").toString().isEmpty());
        QVERIFY(!message.toObject().value("time").toString().isEmpty());
    }
    // Three messages get read below, so a fourth is needed to show that the others stay unread.
    QVERIFY2(unread.size() >= 4, "the demo account starts with unread messages");
    QVERIFY(!read.isEmpty());
    QSet<QString> kinds;
    for (const QJsonValue &message : messages())
        kinds.insert(message.toObject().value("type").toString());
    // The inner parentheses keep the commas of the braced list from being taken as separate
    // arguments of the macro. The comparison asks for each kind at least once and for no other.
    QCOMPARE(kinds, (QSet<QString>{"系统消息", "公告", "留言板"}));
    const int promptsBefore = call(QStringLiteral("app/newhousepromptposts")).data.toArray().size();

    // Ticked ones, and one opened.
    QVERIFY(call(QStringLiteral("workcenter/clearread"),
                 FormBody().add(QStringLiteral("ids"), joined({unread.at(0), unread.at(1)})))
                .success);
    // No clearread here: opening the details is enough to mark the message.
    QVERIFY(call(QStringLiteral("workcenter/infodetails"), FormBody().add(QStringLiteral("id"), unread.at(2))).success);
    QList<int> stillUnread;
    for (const QJsonValue &message : messages()) {
        if (message.toObject().value("status").toInt() == 0)
            stillUnread << idOf(message);
    }
    // Removing the first three must leave the rest in the same order, so reading a message must
    // not move the others in the list.
    QCOMPARE(stillUnread, unread.mid(3));
    // Kind by kind the marks are the same.
    for (int kind = 0; kind < 3; ++kind) {
        for (const QJsonValue &message :
             messages(FormBody().add(QStringLiteral("type"), kind).add(QStringLiteral("pageindex"), 1))) {
            // An unread message must be one still left above, and a read one must not be,
            // whichever kind is asked for.
            QCOMPARE(message.toObject().value("status").toInt() == 0, stillUnread.contains(idOf(message)));
            QCOMPARE(message.toObject().value("type").toString(), (QStringList{"系统消息", "公告", "留言板"}.at(kind)));
        }
    }
    // Reading messages also takes away prompts. Only a decrease is asked for, as prompts may be
    // about other things too.
    QVERIFY(call(QStringLiteral("app/newhousepromptposts")).data.toArray().size() < promptsBefore);

    // One part that is no number refuses the request, even though "3" before it is well formed.
    QCOMPARE(call(QStringLiteral("workcenter/clearread"), FormBody().add(QStringLiteral("ids"), "3,x")).code, 405);
}

void TestDemoWorkbench::invitationAnswer_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accept") << true;
    QTest::newRow("refuse") << false;
}

// Both rows take the same path up to the answer; accept then decides the expected company, store
// and staff list.
void TestDemoWorkbench::invitationAnswer()
{
    QFETCH(bool, accept);
    const standin::DemoAccount demo = m_company->demoAccount();
    const standin::DemoAccount invited = m_company->invitedAccount();
    QVERIFY(invited.staffId > 0);
    QVERIFY(invited.phone != demo.phone);
    // A company id of 0 means that the person belongs to no company.
    QCOMPARE(m_company->staff(invited.phone).companyId, 0);

    signIn(demo.phone);
    QVERIFY(call(QStringLiteral("workcenter/companyInviteInfo")).data.toArray().isEmpty());
    const QString firstStore =
        call(QStringLiteral("workcenter/storeposts")).data.toArray().at(0).toObject().value("name").toString();
    // Counted before the answer, to find the one prompt that the answer adds.
    const int demoPrompts = call(QStringLiteral("app/newhousepromptposts")).data.toArray().size();

    signIn(invited.phone);
    // What she is sent before she is of a company she can open: the
    // invitation's message reads, and opening it marks it read.
    const auto invitationMessage = [this] {
        for (const QJsonValue &row : call(QStringLiteral("workcenter/infoposts")).data.toArray()) {
            if (row.toObject().value("title").toString().endsWith(QStringLiteral("邀请您加入")))
                return row.toObject();
        }
        return QJsonObject();
    };
    const RecordId message = RecordId::of(invitationMessage().value("id"));
    QVERIFY(message.isValid());
    QCOMPARE(invitationMessage().value("status").toInt(), 0);
    const Outcome opened = call(QStringLiteral("workcenter/infodetails"), FormBody().add(QStringLiteral("id"), message));
    QVERIFY2(opened.success, qPrintable(opened.message));
    QCOMPARE(RecordId::of(opened.data.toObject().value("id")), message);
    QCOMPARE(invitationMessage().value("status").toInt(), 1);
    // The message is already read by now: marking it again must still succeed, and must do so for
    // someone without a company.
    const Outcome marked = call(QStringLiteral("workcenter/clearread"), FormBody().add(QStringLiteral("ids"), message));
    QVERIFY2(marked.success, qPrintable(marked.message));
    const QJsonArray offered = call(QStringLiteral("workcenter/companyInviteInfo")).data.toArray();
    // Reading the message does not answer the invitation, so it must still be on offer.
    QCOMPARE(offered.size(), 1);
    const QJsonObject invitation = offered.at(0).toObject();
    QCOMPARE(invitation.value("companyid").toInt(), m_company->companyId());
    QCOMPARE(invitation.value("iname").toString(), demo.name);
    QCOMPARE(invitation.value("store").toString(), firstStore);
    // The client reads ten digits of seconds from the seventh character on.
    const QString shown = formatTimestamp(invitation.value("time").toString(), 1);
    // Sent shortly before the company's day.
    const qint64 before = QDateTime::fromString(shown, QStringLiteral("yyyy-MM-dd hh:mm")).secsTo(m_company->options().now);
    QVERIFY2(before >= 0 && before < 3 * 86400, qPrintable(shown));

    // The same body serves either answer and the two repeated attempts.
    const QByteArray answer = FormBody().add(QStringLiteral("companyid"), m_company->companyId());
    const Outcome answered =
        call(accept ? QStringLiteral("workcenter/joincompany") : QStringLiteral("workcenter/refusecompany"), answer);
    QVERIFY2(answered.success, qPrintable(answered.message));
    QVERIFY(call(QStringLiteral("workcenter/companyInviteInfo")).data.toArray().isEmpty());
    // Answered once only.
    QCOMPARE(call(QStringLiteral("workcenter/refusecompany"), answer).code, 405);
    // Both answers are tried again, so a refusal cannot be turned into joining later, nor joining
    // into a refusal.
    QCOMPARE(call(QStringLiteral("workcenter/joincompany"), answer).code, 405);

    // Read from the company itself and not through the server, to see what was really stored.
    const standin::DemoStaff after = m_company->staff(invited.phone);
    QCOMPARE(after.companyId, accept ? m_company->companyId() : 0);
    if (accept) {
        QCOMPARE(after.storeName, firstStore);
        // Still the session from before the answer: it must show the new company without another
        // login.
        const QJsonObject user = call(QStringLiteral("account/initialize")).data.toObject();
        QCOMPARE(user.value("companyid").toInt(), m_company->companyId());
    }

    // The inviter hears the answer.
    signIn(demo.phone);
    const QJsonArray prompts = call(QStringLiteral("app/newhousepromptposts")).data.toArray();
    QCOMPARE(prompts.size(), demoPrompts + 1);
    // New prompts come first, and the text opens with the name of the person who answered.
    QVERIFY(prompts.at(0).toObject().value("des").toString().startsWith(invited.name));
    QCOMPARE(idsOf(call(QStringLiteral("workcenter/stafflist")).data.toArray()).contains(invited.staffId), accept);
}

void TestDemoWorkbench::promptsAreMarkedRead()
{
    signIn(m_company->demoAccount().phone);
    const QJsonArray prompts = call(QStringLiteral("app/newhousepromptposts")).data.toArray();
    QVERIFY(prompts.size() >= 3);
    QSet<int> types;
    for (const QJsonValue &prompt : prompts) {
        const QJsonObject object = prompt.toObject();
        types.insert(object.value("type").toInt());
        QVERIFY(!object.value("des").toString().isEmpty());
        QVERIFY(QJsonDocument::fromJson(object.value("targetitem").toString().toUtf8()).isObject());
    }
    QVERIFY(types.contains(8) && types.contains(9));

    const QJsonObject first = prompts.at(0).toObject();
    // A real id with a type one too high: both must fit the same prompt, or the call is refused.
    QCOMPARE(call(QStringLiteral("app/viewprompt"), FormBody()
                                                        .add(QStringLiteral("id"), idOf(first))
                                                        .add(QStringLiteral("type"), first.value("type").toInt() + 1))
                 .code,
             405);
    QVERIFY(
        call(QStringLiteral("app/viewprompt"),
             FormBody().add(QStringLiteral("id"), idOf(first)).add(QStringLiteral("type"), first.value("type").toInt()))
            .success);
    // Only the first prompt is gone and the others keep their order, which also shows that the
    // refused call removed nothing else.
    QCOMPARE(idsOf(call(QStringLiteral("app/newhousepromptposts")).data.toArray()), idsOf(prompts).mid(1));
    // Without an id the call covers the prompts that are left.
    QVERIFY(call(QStringLiteral("app/viewprompt")).success);
    QVERIFY(call(QStringLiteral("app/newhousepromptposts")).data.toArray().isEmpty());
}

void TestDemoWorkbench::savedDataSurvivesReopening()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("company.sqlite"));
    // Server and accounts were built on the company from init(), so they must go before it is
    // replaced.
    m_server.reset();
    m_accounts.reset();
    QString error;
    // The options are taken from the old company, which stays alive until the new one is assigned.
    m_company = DemoCompany::create(path, m_company->options(), &error);
    QVERIFY2(m_company, qPrintable(error));
    startServer();
    signIn(m_company->demoAccount().phone);
    QVERIFY(call(QStringLiteral("app/appnavigationset"), FormBody().add(QStringLiteral("apps"), "2,1,21")).success);
    // The first message is used because its row is looked up again by position after reopening.
    const int unread = idOf(messages().at(0));
    QVERIFY(call(QStringLiteral("workcenter/clearread"), FormBody().add(QStringLiteral("ids"), unread)).success);
    const int messageCount = messages().size();

    m_server.reset();
    m_accounts.reset();
    // Opened without options: what the tests find now comes from the file.
    m_company = DemoCompany::open(path, &error);
    QVERIFY2(m_company, qPrintable(error));
    startServer();
    // The accounts and the server are new, so the login has to be repeated.
    signIn(m_company->demoAccount().phone);
    QCOMPARE(joined(idsOf(call(QStringLiteral("app/appnavigation")).data.toArray())), QStringLiteral("2,1,21"));
    const QJsonArray list = messages();
    QCOMPARE(list.size(), messageCount);   // the first history is made once
    // Depends on the list having the same order as before, as row 0 is the message marked above.
    QCOMPARE(list.at(0).toObject().value("status").toInt(), 1);
}

void TestDemoWorkbench::districtsOfACity()
{
    signIn(m_company->demoAccount().phone);
    // The user's own city is taken from the account, so the test does not rely on where the demo
    // company is placed.
    const int city = call(QStringLiteral("account/initialize")).data.toObject().value("cityid").toInt();
    const QJsonArray own =
        call(QStringLiteral("app/getcitydistrict"), FormBody().add(QStringLiteral("city"), city)).data.toArray();
    QVERIFY(own.size() >= 3);
    for (const QJsonValue &district : own) {
        QVERIFY(idOf(district) > 0);
        QVERIFY(!district.toObject().value("area").toArray().isEmpty());
    }
    // Another city of the client's list: its districts without areas.
    const QJsonArray beijing =
        call(QStringLiteral("app/getcitydistrict"), FormBody().add(QStringLiteral("city"), 110100)).data.toArray();
    QVERIFY(!beijing.isEmpty());
    QCOMPARE(beijing.at(0).toObject().value("name").toString(), QStringLiteral("东城区"));
    // A number that is no known city gives an empty list, while text that is no number is refused
    // below.
    QVERIFY(call(QStringLiteral("app/getcitydistrict"), FormBody().add(QStringLiteral("city"), 999999))
                .data.toArray()
                .isEmpty());
    QCOMPARE(call(QStringLiteral("app/getcitydistrict"), FormBody().add(QStringLiteral("city"), "x")).code, 405);
}

void TestDemoWorkbench::staffPickerSearchesByKey()
{
    signIn(m_company->demoAccount().phone);
    const QJsonArray everyone = call(QStringLiteral("workcenter/stafflist")).data.toArray();
    QVERIFY(everyone.size() > 3);
    // The last person in the list, so a server that ignored the key and returned just the first
    // few would be noticed.
    const QJsonObject someone = everyone.at(everyone.size() - 1).toObject();
    const QString name = someone.value("name").toString();
    // Part of the name, the last four digits of the phone and the full name: the key may match
    // anywhere in either field.
    for (const QString &key : {name.right(1), someone.value("phone").toString().right(4), name}) {
        const QJsonArray found =
            call(QStringLiteral("workcenter/stafflist"), FormBody().add(QStringLiteral("key"), key)).data.toArray();
        QVERIFY2(idsOf(found).contains(idOf(someone)), qPrintable(key));
        // The other half of the check: an answer with the whole staff would contain the right
        // person too, but fail here.
        for (const QJsonValue &member : found) {
            QVERIFY(member.toObject().value("name").toString().contains(key)
                    || member.toObject().value("phone").toString().contains(key));
        }
    }
    QVERIFY(call(QStringLiteral("workcenter/stafflist"), FormBody().add(QStringLiteral("key"), "不存在的人"))
                .data.toArray()
                .isEmpty());
}

// Supplies main() and runs the slots. The moc file is included after it because a class with
// Q_OBJECT declared in a .cpp file needs its generated code in the same unit.
QTEST_MAIN(TestDemoWorkbench)
#include "tst_demoworkbench.moc"
