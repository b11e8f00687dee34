/*
 * Picks people from the staff page by their status and then checks, route by route, how the demo
 * company treats one who is only invited beside one who has joined. init finds the cast anew for
 * each test: an invited person, two joined members of his store and a second store. If one of them
 * is missing, it fails before the test body runs. The checks mostly come in pairs, the invited
 * person absent or refused and a joined one present or accepted, so that an empty or failed reply
 * cannot pass for a correct one.
 */
#include "tests/support/DemoStandin.h"
#include "tests/support/TestSupport.h"

#include "core/FormBody.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

namespace {

// An id of 0 means that nobody has been found yet; init relies on that both while it searches and
// when it checks the result.
struct Member
{
    int id = 0;
    int store = 0;
};

} // namespace

// A person the company has invited who has not accepted yet ("邀请中") is no
// colleague: the demo company neither offers him as heir or approver nor
// counts him, and refuses a hand-over to him.
class TestDemoColleagues : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void heirPickerOffersJoinedMembers();
    void handOverToInvitedRefused_data();
    void handOverToInvitedRefused();
    void approverPickerOffersJoinedMembers();
    void approvalByInvitedRefused_data();
    void approvalByInvitedRefused();
    void rankingCountsJoinedMembers();
    void newcomerNoticeNamesAJoinedMember();

private:
    // The path follows the root address directly, without a leading slash. Tests that fetch their
    // path as a QString join the two themselves.
    QString url(const char *path) const { return m_demo->server().rootUrl() + QLatin1String(path); }
    std::unique_ptr<DemoServed> m_demo;
    Member m_invited;     // still invited
    Member m_colleague;   // joined, of the invited person's store, no administrator
    int m_secondColleague = 0;   // another joined member of that store
    // The store a colleague is to be moved to; any store other than the invited person's will do.
    int m_otherStore = 0;
    QString m_invitedName;
    // Names of the joined people on the staff page, administrators included; the newcomer notice
    // may name any of them.
    QStringList m_joinedNames;
};

void TestDemoColleagues::init()
{
    m_demo = std::make_unique<DemoServed>();
    QString error;
    QVERIFY2(m_demo->start(DemoServed::Size(), &error), qPrintable(error));
    QVERIFY(m_demo->signInManager());
    // Only the first page is read, so the people the tests need must all stand on it.
    const SessionOutcome page = sessionCall(url("call/getstaffInfo"),
                                            FormBody().add(QStringLiteral("job"), 0).add(QStringLiteral("pageindex"), 1));
    QVERIFY2(page.success, qPrintable(page.message));
    const QJsonArray rows = page.data.toObject().value(QLatin1String("data")).toArray();
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        if (row.value(QLatin1String("statusname")).toString() == QStringLiteral("邀请中")) {
            // A later invited row replaces an earlier one, so the last one on the page is used,
            // and his name is taken along with him.
            m_invited = {row.value(QLatin1String("id")).toInt(), row.value(QLatin1String("storeid")).toInt()};
            m_invitedName = row.value(QLatin1String("name")).toString();
        } else if (row.value(QLatin1String("statusname")).toString() == QStringLiteral("已加入")) {
            m_joinedNames << row.value(QLatin1String("name")).toString();
        }
    }
    QVERIFY(m_invited.id);
    // A second pass is needed because colleagues are chosen by the invited person's store, which
    // is known only after the first.
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        const int store = row.value(QLatin1String("storeid")).toInt();
        if (store != m_invited.store)
            m_otherStore = store;
        else if (row.value(QLatin1String("statusname")).toString() == QStringLiteral("已加入")
                 && !row.value(QLatin1String("isboss")).toBool()) {
            // The first fitting row becomes m_colleague, the second m_secondColleague, and later
            // ones are ignored.
            if (!m_colleague.id)
                m_colleague = {row.value(QLatin1String("id")).toInt(), store};
            else if (!m_secondColleague)
                m_secondColleague = row.value(QLatin1String("id")).toInt();
        }
    }
    QVERIFY(m_colleague.id);
    QVERIFY(m_secondColleague);
    QVERIFY(m_otherStore);
}

// The picks must be cleared, not only the server: init fills the two colleagues only while they
// are 0 and appends to the names, so values from the company before would otherwise stay.
void TestDemoColleagues::cleanup()
{
    m_demo.reset();
    m_invited = {};
    m_colleague = {};
    m_secondColleague = 0;
    m_otherStore = 0;
    m_invitedName.clear();
    m_joinedNames.clear();
}

void TestDemoColleagues::heirPickerOffersJoinedMembers()
{
    // Asks for the invited person's own store, so that his absence from the list is due to his
    // status and not to the store.
    const SessionOutcome heirs = sessionCall(url("workcenter/stafflist"),
                                             FormBody()
                                                 .add(QStringLiteral("storeid"), m_invited.store)
                                                 .add(QStringLiteral("haveadmin"), 1));
    QVERIFY2(heirs.success, qPrintable(heirs.message));
    QList<int> ids;
    for (const QJsonValue &value : heirs.data.toArray())
        ids << value.toObject().value(QLatin1String("id")).toInt();
    // A joined member must be there, as an empty list would satisfy the check on the invited one
    // by itself.
    QVERIFY(ids.contains(m_colleague.id));
    QVERIFY(!ids.contains(m_invited.id));
}

void TestDemoColleagues::handOverToInvitedRefused_data()
{
    QTest::addColumn<QString>("path");
    // Names the field that carries the invited person's id; the test fills the rest of the body to
    // suit it.
    QTest::addColumn<QString>("heirField");
    QTest::newRow("move: listings") << "workcenter/changestorestaff" << "housetostaffid";
    QTest::newRow("delete: listings") << "workcenter/delstaff" << "housetostaffid";
    QTest::newRow("delete: customers") << "workcenter/delstaff" << "clienttostaffid";
}

void TestDemoColleagues::handOverToInvitedRefused()
{
    QFETCH(QString, path);
    QFETCH(QString, heirField);
    FormBody body;
    // One body serves both routes: the person to move or delete is the joined colleague, and the
    // new store is sent along even where the route is a deletion.
    body.add(QStringLiteral("id"), m_colleague.id).add(QStringLiteral("newstoreid"), m_otherStore);
    // The other hand-over of a delete goes to a joined colleague.
    if (heirField == QLatin1String("housetostaffid"))
        body.add(QStringLiteral("housetostaffid"), m_invited.id).add(QStringLiteral("clientfenpeitype"), 0);
    else
        body.add(QStringLiteral("housetostaffid"), m_secondColleague).add(QStringLiteral("clienttostaffid"), m_invited.id);
    const SessionOutcome outcome = sessionCall(m_demo->server().rootUrl() + path, body);
    QVERIFY(!outcome.success);
    // The message must say that the person has not joined the company yet, so that a refusal over
    // some other field does not count.
    QVERIFY2(outcome.message.contains(QStringLiteral("尚未加入公司")), qPrintable(outcome.message));

    // Nothing moved: the member is still in his store and still listed.
    const SessionOutcome heirs = sessionCall(url("workcenter/stafflist"),
                                             FormBody()
                                                 .add(QStringLiteral("storeid"), m_invited.store)
                                                 .add(QStringLiteral("haveadmin"), 1));
    QVERIFY(heirs.success);
    // Both a move and a deletion would take the colleague off this store's list, so this one check
    // covers both routes.
    bool stayed = false;
    for (const QJsonValue &value : heirs.data.toArray())
        stayed = stayed || value.toObject().value(QLatin1String("id")).toInt() == m_colleague.id;
    QVERIFY(stayed);
}

void TestDemoColleagues::approverPickerOffersJoinedMembers()
{
    for (const char *path : {"workcenter/allstaff", "workcenter/stafflist"}) {
        const SessionOutcome staff = sessionCall(url(path), QByteArray());
        QVERIFY2(staff.success, qPrintable(staff.message));
        // The reply is searched as compact text, which finds an id at whatever depth it is nested,
        // so the two differently built lists need no separate walk.
        const QString text = QString::fromUtf8(QJsonDocument(staff.data.toArray()).toJson(QJsonDocument::Compact));
        // The opening quote keeps "storeid" from matching, and the comma keeps id 12 from matching
        // 123.
        QVERIFY2(text.contains(QStringLiteral("\"id\":%1,").arg(m_colleague.id)), path);
        QVERIFY2(!text.contains(QStringLiteral("\"id\":%1,").arg(m_invited.id)), path);
    }
}

void TestDemoColleagues::approvalByInvitedRefused_data()
{
    QTest::addColumn<QString>("path");
    // The form already encoded but without the approver, so that the two calls of the test differ
    // in that field alone.
    QTest::addColumn<QByteArray>("fields");
    QTest::newRow("daily report") << "app/nissinadd"
                                  << FormBody()
                                         .add(QStringLiteral("type"), 1)
                                         .add(QStringLiteral("todcontent"), QStringLiteral("今日带看"))
                                         .toUtf8();
    QTest::newRow("outing") << "workcenter/waichuadd"
                            << FormBody()
                                   .add(QStringLiteral("shiyou"), QStringLiteral("看房"))
                                   .add(QStringLiteral("starttime"), QStringLiteral("2024-06-01 13:00"))
                                   .add(QStringLiteral("endtime"), QStringLiteral("2024-06-01 15:00"))
                                   .toUtf8();
}

void TestDemoColleagues::approvalByInvitedRefused()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, fields);
    const QString address = m_demo->server().rootUrl() + path;
    // The approver is appended behind an "&", since the fetched fields are finished form text.
    const SessionOutcome invited = sessionCall(
        address, fields + "&" + FormBody().add(QStringLiteral("shenpi"), m_invited.id).toUtf8());
    QVERIFY(!invited.success);
    // The message must speak of the approver; together with the accepted call below, this shows
    // that he was the reason.
    QVERIFY2(invited.message.contains(QStringLiteral("审批人")), qPrintable(invited.message));
    // The same with a joined colleague goes through.
    const SessionOutcome joined = sessionCall(
        address, fields + "&" + FormBody().add(QStringLiteral("shenpi"), m_colleague.id).toUtf8());
    QVERIFY2(joined.success, qPrintable(joined.message));
}

void TestDemoColleagues::rankingCountsJoinedMembers()
{
    const SessionOutcome ranking = sessionCall(url("account/personalyejiposts"),
                                               FormBody().add(QStringLiteral("type2"), 2).add(QStringLiteral("type"), 0));
    QVERIFY2(ranking.success, qPrintable(ranking.message));
    const QJsonArray rows = ranking.data.toArray();
    QList<int> ids;
    for (const QJsonValue &value : rows)
        ids << value.toObject().value(QLatin1String("user")).toObject().value(QLatin1String("userid")).toInt();
    QVERIFY(ids.contains(m_colleague.id));
    QVERIFY(!ids.contains(m_invited.id));

    const SessionOutcome figures = sessionCall(url("account/paimingposts"), QByteArray());
    // The figures are checked only when the route answers with success; a refusal does not fail
    // the test.
    if (figures.success) {
        // The data may be a list or an object. The conversion that does not fit gives an empty
        // one, so joining both texts covers either shape.
        const QString text = QString::fromUtf8(QJsonDocument(figures.data.toArray()).toJson(QJsonDocument::Compact))
                             + QString::fromUtf8(QJsonDocument(figures.data.toObject()).toJson(QJsonDocument::Compact));
        QVERIFY(!text.contains(QStringLiteral("\"userid\":%1,").arg(m_invited.id)));
    }
}

// The message centre's notice (and its prompt) of who joined names a member
// the staff page shows as joined, never one still invited.
void TestDemoColleagues::newcomerNoticeNamesAJoinedMember()
{
    // With an empty name the comparison at the end would hold for everybody and prove nothing.
    QVERIFY(!m_invitedName.isEmpty());
    const QString lead = QStringLiteral("新同事加入：");
    const SessionOutcome messages = sessionCall(url("workcenter/infoposts"), FormBody().add(QStringLiteral("pageindex"), 1));
    QVERIFY2(messages.success, qPrintable(messages.message));
    const SessionOutcome prompts = sessionCall(url("app/newhousepromptposts"));
    QVERIFY2(prompts.success, qPrintable(prompts.message));
    // Collects what follows the lead in both replies, which is the newcomer's name, and passes
    // over titles and texts that begin differently.
    QStringList named;
    for (const QJsonValue &value : messages.data.toArray()) {
        const QString title = value.toObject().value(QLatin1String("title")).toString();
        if (title.startsWith(lead))
            named << title.mid(lead.size());
    }
    for (const QJsonValue &value : prompts.data.toArray()) {
        const QString text = value.toObject().value(QLatin1String("des")).toString();
        if (text.startsWith(lead))
            named << text.mid(lead.size());
    }
    // Two are expected in all, the notice and its prompt; with fewer, the loop below would check
    // less than it seems to.
    QCOMPARE(named.size(), 2);
    // People are compared by name here, as the texts carry no id, so the invited person must not
    // share his name with the joined member announced.
    for (const QString &name : qAsConst(named)) {
        QVERIFY2(name != m_invitedName, qPrintable(name));
        QVERIFY2(m_joinedNames.contains(name), qPrintable(name));
    }
}

QTEST_MAIN(TestDemoColleagues)
#include "tst_democolleagues.moc"
