#include "tests/support/DemoStandin.h"
#include "tests/support/TestSupport.h"

#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QElapsedTimer>
#include <QUrl>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QtTest>

#include <functional>
#include <memory>

using standin::DemoAccounts;
using standin::DemoCompany;
using standin::StandinServer;

namespace {

// Packs together the characters that a careless step would change: & = + % # and the space in a
// form body, %1 in QString::arg, quotes in JSON, tags in HTML, and one character outside ASCII.
// The tests compare it in full, so one wrong encoding or substitution on the way shows as a
// mismatch.
const QString kAwkward = QStringLiteral("王& =+%#\"%1\"<b>x</b>");

// Lists such as parties, steps and columns travel as JSON text inside a single form field.
// QJsonObject keeps its keys sorted, so equal data gives equal text, which settingsRoundTrip
// relies on when it compares columns as strings.
QString compact(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// The id card may be empty: the sale entry leaves it out for the second seller and is still
// accepted.
QJsonObject party(const QString &name, const QString &phone, const QString &idcard)
{
    return QJsonObject{{"idcard", idcard}, {"name", name}, {"phone", phone}};
}

// Turns an unpadded date into text that sorts like the date: "2024-5-20" becomes "2024/05/20".
// Compared as they stand, "2024-10-1" would sort before "2024-5-20". Text without three parts
// gives an empty string, which sorts before all dates.
QString dateKey(const QString &text)
{
    // Splitting and converting each part to int accepts months and days with one or two digits
    // alike.
    const QStringList parts = text.split(QLatin1Char('-'));
    return parts.size() == 3 ? QDate(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt())
                                   .toString(QStringLiteral("yyyy/MM/dd"))
                             : QString();
}

using ValueOf = std::function<QString(const QJsonObject &)>;
using Match = std::function<bool(const QJsonObject &row, const QJsonObject &sample)>;

} // namespace

// Qt Test carries data columns as QVariant, so these function types must be known to the meta type
// system before filters_data adds them and filters fetches them. The macro specialises a Qt
// template and has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(ValueOf)
Q_DECLARE_METATYPE(Match)

// The contract book's paths of the demo company: the lists with every
// criterion, paging and sums; entry and detail with texts that must survive;
// rights refused and granted; steps, templates, receipts, settings.
class TestDemoContracts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this before each test function and before each row of a data-driven one, so a
    // contract added in one row is not there in the next.
    void init();
    void cleanup();

    void listsPageAndSum();
    void filters_data();
    void filters();
    void enteredContractsComeBackAsTyped();
    void saleEntryKeepsOnlyWhatTheFormSends_data();
    void saleEntryKeepsOnlyWhatTheFormSends();
    void rightsAreCheckedOnTheServer();
    void stepsBookCompleteSkipWithdraw();
    void templatesActByStepId();
    void receiptsLandUnderTheirParty();
    void settingsRoundTrip();
    void wrongIdsAndRevealedNumbers();

private:
    // The path is joined straight to the root URL, so it is written without a leading slash. The
    // outcome carries success, message and data; a test of a refusal reads the message, while the
    // helpers below look at success and data.
    SessionOutcome call(const QString &path, const QByteArray &body = QByteArray())
    {
        return sessionCall(m_server->rootUrl() + path, body);
    }
    // Kind 0 lists sale contracts and kind 1 rent contracts. The total counts the matches on all
    // pages, not just the rows returned, so a test can ask for one page and still check the whole
    // result.
    QJsonArray page(int kind, FormBody body, int *total = nullptr, QJsonObject *sums = nullptr);
    QJsonArray all(int kind);
    QJsonObject detail(int kind, int id);
    // A store with at least two members, and its first member.
    QJsonObject store(int index = 0);
    // The body of a sale contract entered by signer of store.
    FormBody saleBody(const QJsonObject &store, const QJsonObject &signer, int houseId,
                      const QMap<QString, QString> &changes = {});
    int openSaleContract(const QString &signerPhone = QString(), bool otherSigner = false);
    void signInAgent(bool join);
    void grantAgent(const std::function<void(QJsonObject &item)> &change);

    // Owns the demo company, the accounts and the server for one test. The three raw pointers
    // below are borrowed from it and are valid only between init and cleanup.
    std::unique_ptr<DemoServed> m_served;
    standin::DemoCompany *m_company = nullptr;
    standin::DemoAccounts *m_accounts = nullptr;
    standin::StandinServer *m_server = nullptr;
};

void TestDemoContracts::initTestCase()
{
    // Keeps requests from being routed through a system proxy, which would put the result at the
    // mercy of the machine's network settings.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestDemoContracts::init()
{
    // The new instance is built before the pointers are taken from it; they are filled only once
    // the start has succeeded.
    m_served = std::make_unique<DemoServed>();
    QString error;
    // The fixed totals in listsPageAndSum, 150 sale and 60 rent contracts, belong to the company
    // started with these values, so a change here can require new numbers there and in the "total
    // < 150" check further down.
    QVERIFY2(m_served->start({5, 400, 3, 4}, &error), qPrintable(error));
    m_company = &m_served->company();
    m_accounts = &m_served->accounts();
    m_server = &m_served->server();
    // The tests begin with the manager's rights. A test that needs the agent signs in again
    // itself.
    QVERIFY(m_served->signInManager());
}

void TestDemoContracts::cleanup()
{
    // The borrowed pointers are cleared before their owner is reset, so none of them is left
    // pointing at a destroyed object.
    m_server = nullptr;
    m_accounts = nullptr;
    m_company = nullptr;
    m_served.reset();
}

// A refused call gives an empty array and leaves total and sums untouched. Callers that set total
// to -1 beforehand can therefore tell a refusal from a list that is merely empty, which reports 0.
QJsonArray TestDemoContracts::page(int kind, FormBody body, int *total, QJsonObject *sums)
{
    const SessionOutcome outcome = call(kind == 0 ? "app/scontractposts" : "app/scontractrentposts", body);
    if (!outcome.success)
        return QJsonArray();
    // A reply without a numeric total also yields -1, so it cannot pass for an empty result.
    if (total)
        *total = outcome.data.toObject().value("total").toInt(-1);
    if (sums)
        *sums = outcome.data.toObject().value("poststj").toObject();
    return outcome.data.toObject().value("data").toArray();
}

// Collects pages of 100 until one comes back short. With 150 rows it reads 100 and then 50 and
// stops; with exactly 100 it needs one more, empty page to know that it is done.
QJsonArray TestDemoContracts::all(int kind)
{
    QJsonArray rows;
    // Page numbers start at 1. The bound ends the loop after 19 pages, so a server that ignored
    // the page index could not keep it running for ever.
    for (int index = 1; index < 20; ++index) {
        const QJsonArray part = page(kind, FormBody().add("pagesize", 100).add("pageindex", index));
        for (const QJsonValue &row : part)
            rows.append(row);
        if (part.size() < 100)
            break;
    }
    return rows;
}

// Answers an empty object when the server refuses, which lets a test check for a deleted contract
// by comparing with QJsonObject(). Tests that care about the wording of the refusal call the
// endpoint directly.
QJsonObject TestDemoContracts::detail(int kind, int id)
{
    const SessionOutcome outcome = call(kind == 0 ? "app/scontractdetails" : "app/scontractrentdetails",
                                        FormBody().add("id", id));
    return outcome.success ? outcome.data.toObject() : QJsonObject();
}

// Callers take the second member as signer, so smaller stores are passed over. An empty object
// means that there is no such store at this index.
QJsonObject TestDemoContracts::store(int index)
{
    const SessionOutcome stores = call("workcenter/allstaff", FormBody().add("type", 0));
    int seen = 0;
    for (const QJsonValue &value : stores.data.toArray()) {
        // The counter moves only when the size test has passed, so the index counts just the
        // stores that qualify. With stores of 1, 3 and 2 members, index 0 gives the second store
        // and index 1 the third.
        if (value.toObject().value("staff").toArray().size() >= 2 && seen++ == index)
            return value.toObject();
    }
    return QJsonObject();
}

// Builds a complete, acceptable entry and then lets changes override it, so each test states only
// what differs. With changes of price "99.5" and id "7", price is replaced in its place and id is
// added at the end.
FormBody TestDemoContracts::saleBody(const QJsonObject &store, const QJsonObject &signer, int houseId,
                                     const QMap<QString, QString> &changes)
{
    // The defaults fit together: a loan of 80 and a down payment of 40 make up the price of 120,
    // and the way of payment is a loan, which makes the loan amount required. The fees of 12000
    // and 24000 add up to the 36000 that the list later shows as due.
    const QList<QPair<QString, QString>> fields = QList<QPair<QString, QString>>()
        << qMakePair(QStringLiteral("storeid"), QString::number(store.value("id").toInt()))
        << qMakePair(QStringLiteral("qianren"), signer.value("name").toString())
        << qMakePair(QStringLiteral("qianrenphone"), signer.value("phone").toString())
        << qMakePair(QStringLiteral("qiantimes"), QStringLiteral("2024-5-20"))
        << qMakePair(QStringLiteral("district"), QStringLiteral("0"))
        << qMakePair(QStringLiteral("houseid"), QString::number(houseId))
        << qMakePair(QStringLiteral("houseaddress"), kAwkward + QStringLiteral("1#102"))
        << qMakePair(QStringLiteral("builtuparea"), QStringLiteral("88.5"))
        << qMakePair(QStringLiteral("price"), QStringLiteral("120"))
        << qMakePair(QStringLiteral("heprice"), QStringLiteral("110"))
        << qMakePair(QStringLiteral("propertytime"), QStringLiteral("2010-3-1"))
        << qMakePair(QStringLiteral("guohutime"), QStringLiteral("2024-6-20"))
        << qMakePair(QStringLiteral("sellerinfo"), compact({party(kAwkward, "15800000001", "340104199001011234"),
                                                            party(QStringLiteral("第二卖方"), "15800000002", "")}))
        << qMakePair(QStringLiteral("selleryongjin"), QStringLiteral("12000"))
        << qMakePair(QStringLiteral("buyerinfo"), compact({party(QStringLiteral("买方<i>甲</i>"), "15800000003", "X%1")}))
        << qMakePair(QStringLiteral("buyeryongjin"), QStringLiteral("24000"))
        << qMakePair(QStringLiteral("tags"), QStringLiteral("按揭,急办"))
        << qMakePair(QStringLiteral("uses"), QStringLiteral("住宅"))
        << qMakePair(QStringLiteral("fukuantype"), QStringLiteral("商业贷款"))
        << qMakePair(QStringLiteral("paydkvalue"), QStringLiteral("80"))
        << qMakePair(QStringLiteral("tuoguanvalue"), QStringLiteral("40"))
        << qMakePair(QStringLiteral("daikanfei"), QStringLiteral("0"))
        << qMakePair(QStringLiteral("chanquanzhenghao"), kAwkward);
    FormBody body;
    // QMap::value returns the default only when the key is absent. A change to an empty string
    // therefore still wins and the field is sent empty, which the tests of missing amounts need.
    for (const auto &field : fields)
        body.add(field.first, changes.value(field.first, field.second));
    // Keys that the default form lacks, such as id and contractnum, are added here. Keys already
    // sent above are skipped so that no field appears twice in the body.
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
        if (!std::any_of(fields.begin(), fields.end(), [&](const auto &f) { return f.first == it.key(); }))
            body.add(it.key(), it.value());
    }
    return body;
}

// Without a phone the first open contract will do. With one, otherSigner chooses between a
// contract signed under that phone (false) and one signed under a different phone (true). It looks
// at the first 100 rows and returns 0 when none fits.
int TestDemoContracts::openSaleContract(const QString &signerPhone, bool otherSigner)
{
    for (const QJsonValue &row : page(0, FormBody().add("pagesize", 100).add("status", 0))) {
        const bool own = row.toObject().value("qianrenphone").toString() == signerPhone;
        if (signerPhone.isEmpty() || own != otherSigner)
            return row.toObject().value("id").toInt();
    }
    return 0;
}

// The invited account belongs to no company at first, so a test signs it in with join set the
// first time. Later sign-ins pass false, as the membership is already there.
void TestDemoContracts::signInAgent(bool join)
{
    QVERIFY(signInAt(m_server->rootUrl(), m_company->invitedAccount().phone, QStringLiteral("demo1234")));
    if (join)
        QVERIFY(call("workcenter/joincompany", FormBody().add("companyid", m_company->companyId())).success);
}

// The manager changes the contract items of the agent's job; the agent signs in again.
void TestDemoContracts::grantAgent(const std::function<void(QJsonObject &item)> &change)
{
    // Rights are edited in the manager's session, so this replaces whatever session the test had.
    // The helper ends with the agent signed in, and calls after it run with the agent's rights.
    QVERIFY(signInAt(m_server->rootUrl(), m_company->demoAccount().phone, QStringLiteral("demo1234")));
    int job = 0;
    // The rights hang on the job, not on the person, so the job is looked up through the agent's
    // phone in the staff list. This finds nothing unless the agent has joined the company before.
    for (const QJsonValue &s : call("workcenter/allstaff", FormBody().add("type", 0)).data.toArray()) {
        for (const QJsonValue &member : s.toObject().value("staff").toArray()) {
            if (member.toObject().value("phone").toString() == m_company->invitedAccount().phone)
                job = member.toObject().value("jobid").toInt();
        }
    }
    QVERIFY(job > 0);
    // The edit takes the full list of modules. It is read first and sent back whole, with the
    // modules that are not concerned left as they were.
    QJsonArray modules = call("workcenter/jobauthInfo", FormBody().add("id", job)).data.toArray();
    for (int m = 0; m < modules.size(); ++m) {
        QJsonObject module = modules.at(m).toObject();
        // Only the module with id 5 holds the contract items that the tests change.
        if (module.value("id").toInt() != 5)
            continue;
        QJsonArray items = module.value("content").toArray();
        for (int i = 0; i < items.size(); ++i) {
            // QJsonArray::at and toObject hand out copies. The changed item has to be stored back
            // into its array, the array into the module and the module into the list, or the
            // change would be lost before it is sent.
            QJsonObject item = items.at(i).toObject();
            change(item);
            items[i] = item;
        }
        module["content"] = items;
        modules[m] = module;
    }
    QVERIFY(call("workcenter/jobedit", FormBody().add("content", compact(modules)).add("id", job)).success);
    // A new sign-in gives the agent a session that starts after the change of rights.
    signInAgent(false);
}

// Checks paging and sums against rows added up on this side, once for each kind of contract.
void TestDemoContracts::listsPageAndSum()
{
    for (int kind : {0, 1}) {
        int total = 0;
        QJsonObject sums;
        // The sums are taken along with a page of 20 rows but are compared below with all rows,
        // which shows that they cover the full result and not the page.
        const QJsonArray first = page(kind, FormBody().add("pagesize", 20).add("pageindex", 1), &total, &sums);
        QCOMPARE(total, kind == 0 ? 150 : 60);
        QCOMPARE(first.size(), 20);
        // The first page, the newest contracts, opens on a follow-up.
        const QJsonArray follows = call("app/followposts", FormBody()
                                                                .add("type", kind == 0 ? 10 : 11)
                                                                .add("id", first.at(0).toObject().value("id").toInt())
                                                                .add("pageindex", 1))
                                       .data.toArray();
        QCOMPARE(follows.size(), 1);
        const QJsonArray rows = all(kind);
        QCOMPARE(rows.size(), total);
        // The last page number is the total divided by 20, rounded up. For 150 rows that is (150 +
        // 19) / 20 = 8, and the page holds 150 % 20 = 10 rows. For 60 rows it is page 3, where the
        // remainder is 0 and the page is full.
        QCOMPARE(page(kind, FormBody().add("pagesize", 20).add("pageindex", (total + 19) / 20)).size(),
                 total % 20 ? total % 20 : 20);
        // A page past the end has to be empty and must not fall back to the last one, or a client
        // that loads until nothing comes would not stop.
        QVERIFY(page(kind, FormBody().add("pagesize", 20).add("pageindex", 99)).isEmpty());

        double price = 0, due = 0;
        // Sets show what the rows have in common: the ids prove that no row is listed twice, the
        // statuses that the demo data contains each of the four.
        QSet<int> ids, statuses;
        bool cooperation = false;
        for (const QJsonValue &value : rows) {
            const QJsonObject row = value.toObject();
            QVERIFY(row.value("id").isDouble() && row.value("status").isDouble());
            // These values must be JSON strings even where they look like numbers:
            // QJsonValue::toString gives an empty string for a number, so a wrong type would show
            // up in a client as a blank cell.
            for (const char *key : {"contractno", "houseaddress", "fangyuanren", "community", "buildarea", "sellprice",
                                    "fukuantype", "zhongjiefei", "store", "qianyuren", "qiantime", "stepname", "tags",
                                    "xiaoqu"})
                QVERIFY2(row.value(key).isString(), key);
            // A row carries both price as a number and sellprice as text, so the two must not be
            // swapped or given the same type.
            QVERIFY(row.value("havexiezuo").isBool() && row.value("houseid").isDouble() && row.value("price").isDouble());
            ids.insert(row.value("id").toInt());
            statuses.insert(row.value("status").toInt());
            price += row.value("sellprice").toString().toDouble();
            // The fee reads "received/due". The section after the slash is the amount due, 36000
            // in "0/36000".
            due += row.value("zhongjiefei").toString().section('/', 1).toDouble();
            if (row.value("havexiezuo").toBool()) {
                cooperation = true;
                QVERIFY(row.value("xiezuo").toObject().value("chengjiaoren").toObject().value("name").isString());
            }
        }
        // If sorting were unstable between pages, a row could appear twice while another went
        // missing. The row count would still be right, but the number of distinct ids would fall
        // short.
        QCOMPARE(ids.size(), total);
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE(statuses, (QSet<int>{0, 1, 2, 3}));
        // Without at least one such row the check of the nested object above would never have run.
        QVERIFY(cooperation);
        // The sum of decimal prices arrives as text, so a small rounding difference is allowed.
        QVERIFY(qAbs(sums.value("zprice").toString().toDouble() - price) < 0.01);
        QCOMPARE(sums.value("zzhongjiefei").toString().toDouble(), due);
        QVERIFY(sums.value("zfuwufei").isString());
    }
}

// Each row pairs the form field that is sent with a local function saying which rows should match.
// The filters test can then work out the expected result without knowing what the criterion means.
void TestDemoContracts::filters_data()
{
    // A criterion, the row whose value it takes, and whether a row matches.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<ValueOf>("valueOf");
    QTest::addColumn<Match>("match");

    // The functions run after this one has returned, so the key is captured by value. The pointers
    // stay valid because they point to string literals.
    auto text = [](const char *key) {
        return ValueOf(
            [key](const QJsonObject &row) { return row.value(key).toString(); });
    };
    // Ids and states are JSON numbers, for which toString would give an empty text and so an empty
    // criterion. They are read as int and written in decimal instead.
    auto number = [](const char *key) {
        return ValueOf(
            [key](const QJsonObject &row) { return QString::number(row.value(key).toInt()); });
    };
    // Comparing the QJsonValue objects compares type and value, so the same helper serves text and
    // numbers.
    auto same = [](const char *key) {
        return Match([key](const QJsonObject &row, const QJsonObject &s) { return row.value(key) == s.value(key); });
    };
    // The criterion is sent as xiaoqu but is matched against the community of the row. Containing
    // the text is enough, as the search is for a part of the name.
    QTest::newRow("estate") << 0 << "xiaoqu" << text("community")
                            << Match([](const QJsonObject &row, const QJsonObject &s) {
                                   return row.value("community").toString().contains(s.value("community").toString());
                               });
    QTest::newRow("number") << 0 << "contractno" << text("contractno") << same("contractno");
    QTest::newRow("sale way") << 0 << "fukuantype" << text("fukuantype") << same("fukuantype");
    QTest::newRow("rent way") << 1 << "fukuantype" << text("fukuantype") << same("fukuantype");
    QTest::newRow("store") << 0 << "storeid" << number("storeid") << same("storeid");
    QTest::newRow("status") << 1 << "status" << number("status") << same("status");
    // The first tag of the sample is sent, and a row matches when it has that tag as a whole. For
    // "按揭,急办" the criterion is "按揭"; splitting at the commas keeps it from matching inside a
    // longer tag.
    QTest::newRow("tag") << 0 << "tag"
                         << ValueOf(
                                [](const QJsonObject &row) { return row.value("tags").toString().section(',', 0, 0); })
                         << Match([](const QJsonObject &row, const QJsonObject &s) {
                                return row.value("tags").toString().split(',').contains(
                                    s.value("tags").toString().section(',', 0, 0));
                            });
    // Fees count as complete once the received part reaches the due part: "12000/36000" is not
    // complete, "36000/36000" is, and "0/0" is as well.
    auto complete = [](const QJsonObject &row) {
        const QString fee = row.value("zhongjiefei").toString();
        return fee.section('/', 0, 0).toInt() >= fee.section('/', 1, 1).toInt();
    };
    // The criterion is a flag, "1" for complete and "0" for outstanding, so the value sent is
    // derived from the two amounts and is not a text found in the row.
    QTest::newRow("fees complete") << 0 << "zhongjiefei"
                                   << ValueOf(
                                          [complete](const QJsonObject &row) { return complete(row) ? "1" : "0"; })
                                   << Match([complete](const QJsonObject &row, const QJsonObject &s) {
                                          return complete(row) == complete(s);
                                      });
    // The limit is inclusive: a contract signed on the day of the sample has to be found. The same
    // holds for the other three date rows.
    QTest::newRow("signed from") << 0 << "qiantime" << text("qiantime")
                                 << Match([](const QJsonObject &row, const QJsonObject &s) {
                                        return dateKey(row.value("qiantime").toString())
                                               >= dateKey(s.value("qiantime").toString());
                                    });
    QTest::newRow("signed to") << 1 << "toqiantime" << text("qiantime")
                               << Match([](const QJsonObject &row, const QJsonObject &s) {
                                      return dateKey(row.value("qiantime").toString())
                                             <= dateKey(s.value("qiantime").toString());
                                  });
    QTest::newRow("ends from") << 1 << "endtime" << text("endtime")
                               << Match([](const QJsonObject &row, const QJsonObject &s) {
                                      return dateKey(row.value("endtime").toString())
                                             >= dateKey(s.value("endtime").toString());
                                  });
    QTest::newRow("ends to") << 1 << "toendtime" << text("endtime")
                             << Match([](const QJsonObject &row, const QJsonObject &s) {
                                    return dateKey(row.value("endtime").toString())
                                           <= dateKey(s.value("endtime").toString());
                                });
}

// Uses the unfiltered list as the reference: it counts the rows that match locally and asks the
// server for the same criterion. The sample always matches itself in these rows, so an empty
// answer fails.
void TestDemoContracts::filters()
{
    QFETCH(int, kind);
    QFETCH(QString, field);
    QFETCH(ValueOf, valueOf);
    QFETCH(Match, match);

    const QJsonArray rows = all(kind);
    // Samples from the middle and the end of the list.
    for (const int at : {rows.size() / 3, rows.size() - 1}) {
        // With 150 rows the samples are rows 50 and 149, with 60 rows they are rows 20 and 59.
        const QJsonObject sample = rows.at(at).toObject();
        int expected = 0;
        for (const QJsonValue &row : rows)
            expected += match(row.toObject(), sample) ? 1 : 0;
        int total = -1;
        // At most 100 rows come back, though more may match. The total is therefore compared with
        // the full local count, and the rows are only checked for being right.
        const QJsonArray found = page(kind, FormBody().add("pagesize", 100).add(field, valueOf(sample)), &total);
        QCOMPARE(total, expected);
        for (const QJsonValue &row : found)
            QVERIFY2(match(row.toObject(), sample), qPrintable(QJsonDocument(row.toObject()).toJson()));
    }
    // Texts that would mean more in SQL mean nothing.
    int total = -1;
    // Taken as plain text this matches no contract. If it became part of a query, the condition
    // after the quote would be true for all rows and the total would be that of the whole list.
    page(kind, FormBody().add(field, QStringLiteral("%' or 1=1 --")), &total);
    // The fee criterion is a flag and not a text to look for, so no total is expected of it here.
    if (field != QLatin1String("zhongjiefei"))
        QCOMPARE(total, 0);
}

// Enters, finds, edits and reads back a sale contract, then does the same in short for a rent
// contract. The refusals come last because one of them needs the number that is already in use.
void TestDemoContracts::enteredContractsComeBackAsTyped()
{
    const QJsonObject shop = store();
    const QJsonObject signer = shop.value("staff").toArray().at(1).toObject();
    // A house id is borrowed from an existing contract, so the new one refers to a listing that
    // the company really has.
    const int house = page(0, FormBody().add("pagesize", 1)).at(0).toObject().value("houseid").toInt();
    QVERIFY(house > 0);
    // The second district is used and its id must be positive, as the form's default of 0 stands
    // for no choice and would prove nothing when read back.
    const QJsonObject district = call("app/getdistric").data.toArray().at(1).toObject();
    QVERIFY(district.value("id").toInt() > 0);
    // The number has its own awkward characters because it is used both as a stored value and as a
    // search criterion.
    const QString number = QStringLiteral("HT&=+%#1");
    // The entry form sends contractnum, while lists, details and the search use contractno.
    SessionOutcome added = call("app/scontractadd",
                                saleBody(shop, signer, house,
                                         {{"contractnum", number}, {"district", QString::number(district.value("id").toInt())}}));
    QVERIFY2(added.success, qPrintable(added.message));
    // An entered contract starts without the demo's sample certificate photos.
    const auto photoCount = [this](int addtype, int id) {
        // Returns -1 when no groups come back at all, so a failed request is not mistaken for a
        // contract without photos. The type is 1 for a sale and 2 for a rent contract.
        int count = 0;
        const QJsonArray groups =
            call("itcontract/contractpictureposts", FormBody().add("contractid", id).add("addtype", addtype)).data.toArray();
        for (const QJsonValue &g : groups)
            count += g.toObject().value("item").toArray().size();
        return groups.isEmpty() ? -1 : count;
    };
    QCOMPARE(photoCount(1, added.data.toObject().value("id").toInt()), 0);

    int total = -1;
    QJsonArray found = page(0, FormBody().add("contractno", number), &total);
    QCOMPARE(total, 1);
    const QJsonObject row = found.at(0).toObject();
    QCOMPARE(row.value("contractno").toString(), number);
    QCOMPARE(row.value("houseaddress").toString(), kAwkward + QStringLiteral("1#102"));
    // Nothing has been received yet, and the amount due is the sum of both parties' fees, 12000 +
    // 24000.
    QCOMPARE(row.value("zhongjiefei").toString(), QStringLiteral("0/36000"));
    QCOMPARE(row.value("stepname").toString(), QStringLiteral("网签备案"));
    const int id = row.value("id").toInt();

    const QJsonObject d = detail(0, id);
    QCOMPARE(d.value("chanquanzhenghao").toString(), kAwkward);
    QCOMPARE(d.value("qianren").toString(), signer.value("name").toString());
    QCOMPARE(d.value("storename").toString(), shop.value("name").toString());
    QCOMPARE(d.value("houseid").toInt(), house);
    // With a listing attached, the house information consists of two parts joined by a hyphen.
    // After the edit below, which removes the listing, its first part is a fixed text.
    QCOMPARE(d.value("houseinfo").toString().split('-').size(), 2);
    QCOMPARE(d.value("sellerinfo").toArray().size(), 2);
    // The parties were sent as JSON text inside a form field, so this name has passed through two
    // layers of escaping and must have come out of both unchanged.
    QCOMPARE(d.value("sellerinfo").toArray().at(0).toObject().value("name").toString(), kAwkward);
    QCOMPARE(d.value("buyerinfo").toArray().at(0).toObject().value("idcard").toString(), QStringLiteral("X%1"));
    QCOMPARE(d.value("tags").toString(), QStringLiteral("按揭,急办"));
    // The date comes back without leading zeros, just as it was sent, which is why the date
    // filters need dateKey to compare.
    QCOMPARE(d.value("qiantime").toString(), QStringLiteral("2024-5-20"));
    QCOMPARE(d.value("districtname").toString(), district.value("name").toString());

    // The criteria that read the listing, the district and the provider find it too.
    const QVariantMap listing = m_company->listing(house);
    // Only the author's name is known from the listing, so the first member of that name supplies
    // the id. If there is none it stays 0 and the criterion is left out.
    int provider = 0;
    for (const QJsonValue &s : call("workcenter/allstaff", FormBody().add("type", 0)).data.toArray()) {
        for (const QJsonValue &member : s.toObject().value("staff").toArray()) {
            if (!provider && member.toObject().value("name").toString() == listing.value("author").toString())
                provider = member.toObject().value("id").toInt();
        }
    }

    // The criteria that read the parties and the listing find it.
    QList<QPair<QString, QString>> criteria{{"tel", "15800000003"},
                                            {"client", kAwkward},
                                            {"qianrenid", QString::number(signer.value("id").toInt())},
                                            {"district", QString::number(district.value("id").toInt())},
                                            {"buildingNo", listing.value("buildingNo").toString()},
                                            {"roomNo", listing.value("roomNo").toString()}};
    if (provider)
        criteria.append({"fyren", QString::number(provider)});
    // qAsConst keeps the loop from detaching the shared list.
    for (const auto &criterion : qAsConst(criteria)) {
        found = page(0, FormBody().add("pagesize", 100).add(criterion.first, criterion.second), &total);
        // Other contracts may match too, so it is enough that the new one is among the rows.
        QVERIFY2(std::any_of(found.begin(), found.end(),
                             [id](const QJsonValue &r) { return r.toObject().value("id").toInt() == id; }),
                 qPrintable(criterion.first));
        // The company starts with 150 sale contracts and now has one more. A criterion that the
        // server ignored would return 151 and would still contain the contract, so the total has
        // to be smaller as well.
        QVERIFY(total < 150);
    }

    // An edit keeps the number and logs what changed.
    added = call("app/scontractedit",
                 saleBody(shop, signer, 0, {{"price", "99.5"}, {"id", QString::number(id)}, {"contractnum", number}}));
    QVERIFY2(added.success, qPrintable(added.message));
    const QJsonObject edited = detail(0, id);
    QCOMPARE(edited.value("price").toString(), QStringLiteral("99.5"));
    QCOMPARE(edited.value("houseid").toInt(), 0);
    QCOMPARE(edited.value("houseinfo").toString().section('-', 0, 0), QStringLiteral("签约人提供"));
    const SessionOutcome history = call("app/modifyrecord", FormBody().add("id", id).add("type", 2).add("pageindex", 1).add("pagesize", 15));
    // The newest change comes first in the record, so index 0 is the edit just made.
    QVERIFY(history.data.toArray().at(0).toObject().value("content").toString().contains(QStringLiteral("价格")));
    // A change of the certificate number alone is named too, not "unchanged".
    added = call("app/scontractedit", saleBody(shop, signer, 0,
                                               {{"price", "99.5"}, {"id", QString::number(id)}, {"contractnum", number},
                                                {"chanquanzhenghao", QStringLiteral("皖(2024)第1号")}}));
    QVERIFY2(added.success, qPrintable(added.message));
    const QString note = call("app/modifyrecord", FormBody().add("id", id).add("type", 2).add("pageindex", 1)
                                                      .add("pagesize", 15))
                             .data.toArray().at(0).toObject().value("content").toString();
    QVERIFY2(note.contains(QStringLiteral("产权证号")), qPrintable(note));

    // A rent contract: the deposit under "equipment", the facilities under "deposit".
    FormBody rent = FormBody()
                        .add("storeid", shop.value("id").toInt())
                        .add("qianren", signer.value("name").toString())
                        .add("qianrenphone", signer.value("phone").toString())
                        .add("qiantimes", "2024-5-1").add("district", 0).add("houseid", 0)
                        .add("houseaddress", kAwkward).add("builtuparea", "50").add("price", "2500")
                        .add("paytype", QStringLiteral("押一付三")).add("deposit", QStringLiteral("水,电"))
                        .add("equipment", "2000")
                        .add("sellerinfo", compact({party(QStringLiteral("房东"), "15800000011", "")}))
                        .add("selleryongjin", "")
                        .add("buyerinfo", compact({party(kAwkward, "15800000012", "")}))
                        .add("buyeryongjin", "").add("tags", "").add("uses", QStringLiteral("住宅"))
                        .add("endtimes", "2030-12-31");
    added = call("app/scontractrentadd", rent);
    QVERIFY2(added.success, qPrintable(added.message));
    QCOMPARE(photoCount(2, added.data.toObject().value("id").toInt()), 0);
    // Only the contract just entered ends in this range. Its end date equals the upper limit, so
    // the result also shows that the limit is inclusive.
    found = page(1, FormBody().add("endtime", "2030-12-1").add("toendtime", "2030-12-31"), &total);
    QCOMPARE(total, 1);
    const QJsonObject rentDetail = detail(1, found.at(0).toObject().value("id").toInt());
    QCOMPARE(rentDetail.value("equipment").toString(), QStringLiteral("2000"));
    QCOMPARE(rentDetail.value("deposit").toString(), QStringLiteral("水,电"));
    // The way of payment is entered as paytype and read back as fukuantype, the name that the sale
    // contracts use too.
    QCOMPARE(rentDetail.value("fukuantype").toString(), QStringLiteral("押一付三"));
    QCOMPARE(rentDetail.value("buyerinfo").toArray().at(0).toObject().value("name").toString(), kAwkward);

    // Refused entries: incomplete parties, a signer of another store, a used number.
    const QJsonObject other = store(1);
    // The party has a name, but a phone of three digits is not accepted as complete.
    QCOMPARE(call("app/scontractadd", saleBody(shop, signer, 0, {{"buyerinfo", compact({party("A", "123", "")})}})).message,
             QStringLiteral("请填写完整的乙方信息"));
    // The signer is a real member of the first store, so what is refused is the pairing with the
    // other store and not the person.
    QCOMPARE(call("app/scontractadd", saleBody(other, signer, 0)).message, QStringLiteral("请选择签约人"));
    QCOMPARE(call("app/scontractadd", saleBody(shop, signer, 0, {{"contractnum", number}})).message,
             QStringLiteral("合同编号已存在"));
}

// Each row spoils one field of an otherwise acceptable entry, so the message can only come from
// that field.
void TestDemoContracts::saleEntryKeepsOnlyWhatTheFormSends_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");   // in place of what the form sends
    QTest::addColumn<QString>("refusal");
    // The number rule has one wording for all figures; only the label of the field in front of it
    // differs.
    const QString decimals = QStringLiteral("只能填写数字，最多6位整数、4位小数");
    // An empty value is sent as an empty field. It is refused with a request to fill it in, not
    // with the number rule.
    QTest::newRow("no down payment") << "tuoguanvalue" << QString() << QStringLiteral("请填写首付金额");
    QTest::newRow("no checked price") << "heprice" << QString() << QStringLiteral("请填写核价");
    QTest::newRow("no seller's fee") << "selleryongjin" << QString() << QStringLiteral("请填写甲方中介费");
    QTest::newRow("no buyer's fee") << "buyeryongjin" << QString() << QStringLiteral("请填写乙方中介费");
    // The default form pays by loan, so the amount of the loan is required here.
    QTest::newRow("no loan of a loan") << "paydkvalue" << QString() << QStringLiteral("请填写贷款金额");
    QTest::newRow("area in words") << "builtuparea" << QStringLiteral("九十") << QStringLiteral("产证面积") + decimals;
    QTest::newRow("price below nothing") << "price" << QStringLiteral("-120") << QStringLiteral("成交价格") + decimals;
    // Seven digits before the point, one more than allowed.
    QTest::newRow("price past six digits") << "price" << QStringLiteral("1234567") << QStringLiteral("成交价格") + decimals;
    // A general number parser can read "inf" as infinity, and the next row's 1e400 is beyond the
    // range of a double. Both have to fail because they are not plain digits.
    QTest::newRow("checked price of inf") << "heprice" << QStringLiteral("inf") << QStringLiteral("核价") + decimals;
    QTest::newRow("down payment of 1e400") << "tuoguanvalue" << QStringLiteral("1e400") << QStringLiteral("首付款") + decimals;
    // Five decimals, one more than allowed; the value itself is an ordinary amount.
    QTest::newRow("loan of five decimals") << "paydkvalue" << QStringLiteral("80.12345")
                                           << QStringLiteral("贷款金额") + decimals;
}

// A sale contract is kept only as its entry form sends one: the amounts the
// form asks for are there and the 万 figures and the area are numbers as its
// fields take them. Nothing of a refused entry is kept.
void TestDemoContracts::saleEntryKeepsOnlyWhatTheFormSends()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, refusal);
    const QJsonObject shop = store();
    const QJsonObject signer = shop.value("staff").toArray().at(1).toObject();
    // The count before and after shows that a refused entry left no row behind. An error message
    // alone would not prove that.
    int before = -1;
    page(0, FormBody(), &before);
    // House id 0 keeps a listing out of the entry, so the spoiled field is the only thing that can
    // be refused.
    const SessionOutcome added = call("app/scontractadd", saleBody(shop, signer, 0, {{field, value}}));
    QVERIFY(!added.success);
    QCOMPARE(added.message, refusal);
    int after = -1;
    page(0, FormBody(), &after);
    QCOMPARE(after, before);
    // Paid at once, a sale has no loan: the form sends it as 0.
    QVERIFY(call("app/scontractadd", saleBody(shop, signer, 0, {{"fukuantype", QStringLiteral("一次性付款")},
                                                                 {"paydkvalue", QStringLiteral("0")}}))
                .success);
}

// Walks the agent's rights from narrow to wide and checks after each step what the server allows.
// The contracts found early on are used again later, so the stages depend on their order.
void TestDemoContracts::rightsAreCheckedOnTheServer()
{
    // Picked while the manager is still signed in, because the agent's own list would not offer a
    // contract outside his reach.
    const int othersContract = openSaleContract();
    signInAgent(true);
    const QString phone = m_company->invitedAccount().phone;
    // The member and his store are needed as JSON objects later, when saleBody takes store and
    // signer from them.
    QJsonObject mine, myStore;
    for (const QJsonValue &s : call("workcenter/allstaff", FormBody().add("type", 0)).data.toArray()) {
        for (const QJsonValue &member : s.toObject().value("staff").toArray()) {
            if (member.toObject().value("phone").toString() == phone) {
                mine = member.toObject();
                myStore = s.toObject();
            }
        }
    }
    QVERIFY(!mine.isEmpty());
    // Another member of the same store separates the right to act for the store from the right to
    // act for oneself.
    QJsonObject colleague;
    for (const QJsonValue &member : myStore.value("staff").toArray()) {
        if (member.toObject().value("phone").toString() != phone)
            colleague = member.toObject();
    }
    QVERIFY(!colleague.isEmpty());

    // The demo's job of an agent views its store's contracts.
    int total = -1;
    const QJsonArray seen = page(0, FormBody().add("pagesize", 100), &total);
    // An empty list would pass the loop below without checking anything.
    QVERIFY(total > 0);
    for (const QJsonValue &row : seen)
        QCOMPARE(row.toObject().value("storeid").toInt(), myStore.value("id").toInt());

    // Without that right the agent enters for himself only, sees only what
    // he signed, marks and edits no steps.
    grantAgent([](QJsonObject &item) {
        // Item 28 is the one that governs viewing in this test. Taking away its selection leaves
        // the agent with the contracts he signed himself.
        if (item.value("id").toInt() == 28)
            item["selected"] = false;
    });
    page(0, FormBody(), &total);
    // The agent has signed nothing yet. The total is 0 and not the earlier number, which also
    // shows that the request was answered, since page leaves total alone on a refusal.
    QCOMPARE(total, 0);
    // Entering for a colleague is refused while the next call, the same form with the agent as
    // signer, is accepted. Only the signer differs between the two.
    QCOMPARE(call("app/scontractadd", saleBody(myStore, colleague, 0)).message,
             QStringLiteral("您当前职位不支持录入新合同权限！"));
    QVERIFY(call("app/scontractadd", saleBody(myStore, mine, 0)).success);
    const QJsonArray own = page(0, FormBody(), &total);
    QCOMPARE(total, 1);
    const int ownId = own.at(0).toObject().value("id").toInt();
    // The contract chosen by the manager at the start: it exists, and the reply is about rights
    // and not about a missing contract.
    QCOMPARE(call("app/scontractdetails", FormBody().add("id", othersContract)).message,
             QStringLiteral("您没有权限查看该合同详情，如需查看请联系公司管理员修改权限！"));
    QCOMPARE(call("app/scontractstatus", FormBody().add("id", ownId).add("type", 1)).message,
             QStringLiteral("您当前职位不支持修改合同状态权限！"));
    QCOMPARE(call("app/scontractstepupdate", FormBody().add("contractid", ownId).add("steps", "")).message,
             QStringLiteral("您当前没有权限编辑合同步骤，请联系管理员！"));
    QCOMPARE(call("app/scontractstepadd", FormBody().add("name", "x")).message,
             QStringLiteral("您当前没有权限编辑合同步骤，请联系管理员！"));
    QCOMPARE(call("app/scontractdelete", FormBody().add("id", ownId)).message, QStringLiteral("只有管理员可以删除合同"));

    // The manager lets the job view its store's contracts; the agent's next
    // session reads the right and sees them.
    grantAgent([](QJsonObject &item) {
        // The comma operator puts both assignments under the one condition. Range 1 means the
        // store.
        if (item.value("id").toInt() == 28)
            item["selected"] = true, item["range"] = 1;
    });
    // Reads the rights as the agent's new session sees them, so a change that was saved but does
    // not reach the session would be noticed here.
    QJsonObject granted;
    for (const QJsonValue &module : call("workcenter/currentauth").data.toArray()) {
        for (const QJsonValue &item : module.toObject().value("content").toArray()) {
            if (item.toObject().value("id").toInt() == 28)
                granted = item.toObject();
        }
    }
    QVERIFY(granted.value("selected").toBool());
    QCOMPARE(granted.value("range").toInt(), 1);
    const QJsonArray storeRows = page(0, FormBody().add("pagesize", 100), &total);
    // More than one row, so there are contracts besides the agent's own.
    QVERIFY(total > 1);
    int colleagues = 0;
    for (const QJsonValue &row : storeRows) {
        QCOMPARE(row.toObject().value("storeid").toInt(), myStore.value("id").toInt());
        // Looks for an open contract that another member signed. It is used below for what the
        // agent may edit but not mark.
        if (row.toObject().value("qianrenphone").toString() != phone && row.toObject().value("status").toInt() == 0)
            colleagues = row.toObject().value("id").toInt();
    }
    QVERIFY(colleagues > 0);

    // Then the whole company to view, its store's to edit, its own to mark.
    grantAgent([](QJsonObject &item) {
        // The three ranges side by side: 0 is the whole company, 1 the store and 2 only one's own
        // contracts. Item 28 is for viewing, 22 for editing and 23 for marking.
        const int id = item.value("id").toInt();
        if (id == 28)
            item["selected"] = true, item["range"] = 0;
        if (id == 22)
            item["selected"] = true, item["range"] = 1;
        if (id == 23)
            item["selected"] = true, item["range"] = 2;
    });
    // The same contract can be edited a few lines further down, so each action is checked against
    // its own range and not against the widest one granted.
    QCOMPARE(call("app/scontractstatus", FormBody().add("id", colleagues).add("type", 2)).message,
             QStringLiteral("您当前职位不支持修改合同状态权限！"));
    QVERIFY(call("app/scontractstatus", FormBody().add("id", ownId).add("type", 3)).success);
    QCOMPARE(detail(0, ownId).value("status").toInt(), 3);
    // The edit replaces the whole form, so the current number is read first and sent along to keep
    // it.
    const QString number = detail(0, colleagues).value("contractno").toString();
    QVERIFY(call("app/scontractedit", saleBody(myStore, colleague, 0,
                                               {{"id", QString::number(colleagues)}, {"contractnum", number}}))
                .success);
    // The agent can now view the whole company, so his list includes contracts of other stores.
    // That is what makes it possible to test that viewing does not include editing.
    int otherStore = 0;
    for (const QJsonValue &row : page(0, FormBody().add("pagesize", 100).add("status", 0))) {
        if (row.toObject().value("storeid").toInt() != myStore.value("id").toInt())
            otherStore = row.toObject().value("id").toInt();
    }
    QVERIFY(otherStore > 0);
    QCOMPARE(call("app/scontractedit", saleBody(myStore, colleague, 0, {{"id", QString::number(otherStore)}})).message,
             QStringLiteral("您当前职位不支持修改合同信息权限！"));

    // The manager passes everywhere.
    QVERIFY(signInAt(m_server->rootUrl(), m_company->demoAccount().phone, QStringLiteral("demo1234")));
    // The same change that the agent was refused above, now made by the manager.
    QVERIFY(call("app/scontractstatus", FormBody().add("id", colleagues).add("type", 2)).success);
    // The contract was marked with status 3 before, so a marked contract can still be deleted.
    QVERIFY(call("app/scontractdelete", FormBody().add("id", ownId)).success);
    QCOMPARE(detail(0, ownId), QJsonObject());
}

// Follows one step through its states: 0 open, 1 booked, 2 completed, 3 skipped. Each change is
// read back from the server, not taken from the reply.
void TestDemoContracts::stepsBookCompleteSkipWithdraw()
{
    const int id = openSaleContract();
    // Asks the server each time it is called, so the result is never a stale copy from before a
    // change.
    auto steps = [&] { return call("app/scontractstepposts", FormBody().add("contractid", id)).data.toArray(); };
    auto stepOf = [&](int stepId) {
        for (const QJsonValue &s : steps()) {
            if (s.toObject().value("id").toInt() == stepId)
                return s.toObject();
        }
        return QJsonObject();
    };
    QJsonObject open;
    // The demo contract may have finished steps already, so the first open one is searched for.
    for (const QJsonValue &s : steps()) {
        if (s.toObject().value("state").toInt() == 0) {
            open = s.toObject();
            break;
        }
    }
    QVERIFY(!open.isEmpty());
    QVERIFY(open.value("stepcount").toString().startsWith('('));
    const int stepId = open.value("id").toInt();
    const QString name = open.value("stepname").toString();
    const QJsonObject address = call("app/scontractaddress").data.toArray().at(0).toObject();

    // Book: booked with the appointment shown.
    QVERIFY(call("app/scontractappointadd", FormBody().add("contractid", id).add("stepname", name)
                                               .add("addressid", address.value("id").toInt()).add("remark", kAwkward)
                                               .add("appointtime", "2024-06-03 9:30").add("appotarget", 1)).success);
    QJsonObject step = stepOf(stepId);
    QCOMPARE(step.value("state").toInt(), 1);
    // The flag says whether there is something to withdraw. It is set once the step is booked and
    // is gone again when the step is back to open.
    QVERIFY(step.value("chexiao").toBool());
    QCOMPARE(step.value("remark").toString(), kAwkward);
    QVERIFY(step.value("address").toString().contains(address.value("name").toString()));
    // Complete, withdraw back to booked, withdraw back to open.
    auto setState = [&](int state) {
        return call("app/scontractstepsate", FormBody().add("stepname", name).add("id", stepId).add("state", state)
                                                 .add("contractid", id));
    };
    QVERIFY(setState(2).success);
    QCOMPARE(stepOf(stepId).value("state").toInt(), 2);
    // A completed step cannot be skipped on top of that; it would have to be withdrawn first.
    QCOMPARE(setState(3).message, QStringLiteral("该步骤已办理"));
    // One withdrawal undoes one action: completed goes back to booked, and the second call brings
    // booked back to open. The third finds nothing left and is refused.
    QVERIFY(call("app/scontractstepcx", FormBody().add("id", stepId)).success);
    QCOMPARE(stepOf(stepId).value("state").toInt(), 1);
    QVERIFY(call("app/scontractstepcx", FormBody().add("id", stepId)).success);
    step = stepOf(stepId);
    QCOMPARE(step.value("state").toInt(), 0);
    // The appointment has to be gone too, or the open step would still show a date.
    QVERIFY(step.value("appointtime").toString().isEmpty());
    QVERIFY(!step.value("chexiao").toBool());
    QCOMPARE(call("app/scontractstepcx", FormBody().add("id", stepId)).message, QStringLiteral("该步骤没有可撤回的操作"));
    // Skip: the operator named.
    QVERIFY(setState(3).success);
    step = stepOf(stepId);
    QCOMPARE(step.value("state").toInt(), 3);
    QVERIFY(!step.value("appointuser").toString().isEmpty());
    QCOMPARE(step.value("caozuouser").toString(), step.value("appointuser").toString());
    // A demo step never booked, completed at once, names who did it too.
    int untouched = 0;
    QString untouchedName;
    for (const QJsonValue &s : steps()) {
        // The first step has been booked and withdrawn by now. A different one is needed to cover
        // the path where no earlier appointment could have supplied the name.
        if (s.toObject().value("state").toInt() == 0 && s.toObject().value("id").toInt() != stepId) {
            untouched = s.toObject().value("id").toInt();
            untouchedName = s.toObject().value("stepname").toString();
            break;
        }
    }
    QVERIFY(untouched > 0);
    QVERIFY(call("app/scontractstepsate", FormBody().add("stepname", untouchedName).add("id", untouched).add("state", 2)
                                              .add("contractid", id)).success);
    QVERIFY(!stepOf(untouched).value("appointuser").toString().isEmpty());

    // The step list: the company's steps offered, the chosen ones in order.
    QJsonArray config = call("app/scontractstepconfig", FormBody().add("contractid", id)).data.toArray();
    QStringList chosen;
    // Takes the steps that are chosen and may still be changed. Prepending turns their order
    // round, so a, b, c becomes c, b, a, and the comparison below fails if the server keeps its
    // old order.
    for (const QJsonValue &s : config) {
        if (s.toObject().value("choose").toBool() && s.toObject().value("ismodify").toBool())
            chosen.prepend(s.toObject().value("name").toString());
    }
    // The names travel in one field joined by commas, so a step name must not contain one;
    // templatesActByStepId checks that such a name is refused.
    QVERIFY(call("app/scontractstepupdate", FormBody().add("contractid", id).add("steps", chosen.join(','))).success);
    QStringList shown;
    // Steps already completed or skipped are not part of the chosen names and are left out of the
    // comparison.
    for (const QJsonValue &s : steps()) {
        if (s.toObject().value("state").toInt() == 0)
            shown << s.toObject().value("stepname").toString();
    }
    QCOMPARE(shown, chosen);
    QCOMPARE(call("app/scontractstepupdate", FormBody().add("contractid", id).add("steps", "无此步骤")).message,
             QStringLiteral("步骤不存在：无此步骤"));
    // A closed contract takes no step change.
    QVERIFY(call("app/scontractstatus", FormBody().add("id", id).add("type", 3)).success);
    // Refused because the contract is marked, whatever state the step itself is in.
    QCOMPARE(call("app/scontractstepcx", FormBody().add("id", stepId)).message, QStringLiteral("该合同已标记，不能再修改"));
}

// Steps and templates refer to each other by id, so renaming, moving and deleting have to reach
// the right entry even when the client holds an older list.
void TestDemoContracts::templatesActByStepId()
{
    auto settings = [&] { return call("app/scontractstepsetting").data.toObject(); };
    auto nameOf = [&](int id) {
        for (const QJsonValue &s : settings().value("stepinfo").toArray()) {
            if (s.toObject().value("id").toInt() == id)
                return s.toObject().value("name").toString();
        }
        return QString();
    };
    QJsonArray steps = settings().value("stepinfo").toArray();
    // Two steps are moved and used in a template, and one of them is deleted later on.
    QVERIFY(steps.size() >= 3);
    const int first = steps.at(0).toObject().value("id").toInt();
    const int second = steps.at(1).toObject().value("id").toInt();
    // Move the first step down, then rename by the list the page still holds
    // in the old order: the rename reaches the step it names by id.
    QJsonArray moved = steps;
    // Both entries are taken from the untouched copy, so the first assignment does not overwrite
    // what the second one needs.
    moved[0] = steps.at(1);
    moved[1] = steps.at(0);
    QVERIFY(call("app/scontractstepmodify", FormBody().add("content", compact(moved))).success);
    QCOMPARE(settings().value("stepinfo").toArray().at(0).toObject().value("id").toInt(), second);
    QJsonArray renamed = steps;
    // As with the modules above, the object is a copy and has to be put back into the array after
    // the change.
    QJsonObject step = renamed.at(0).toObject();
    step["name"] = kAwkward;
    renamed[0] = step;
    QVERIFY(call("app/scontractstepmodify", FormBody().add("content", compact(renamed))).success);
    QCOMPARE(nameOf(first), kAwkward);
    // After the move the second step is at the top. A server that went by position would have
    // given the new name to this one.
    QCOMPARE(nameOf(second), steps.at(1).toObject().value("name").toString());

    QCOMPARE(call("app/scontractstepadd", FormBody().add("name", "a,b")).message, QStringLiteral("步骤名称不能包含逗号"));
    QVERIFY(call("app/scontractstepadd", FormBody().add("name", QStringLiteral("验房"))).success);
    QCOMPARE(call("app/scontractstepadd", FormBody().add("name", QStringLiteral("验房"))).message,
             QStringLiteral("该步骤已存在"));

    // Templates: add, change, delete; a deleted step leaves the templates.
    const QString content = QStringLiteral("%1,%2").arg(first).arg(second);
    QVERIFY(call("app/scontractstepmodadd", FormBody().add("name", kAwkward).add("content", content)).success);
    QJsonObject added;
    for (const QJsonValue &g : settings().value("stepgroup").toArray()) {
        if (g.toObject().value("name").toString() == kAwkward)
            added = g.toObject();
    }
    QCOMPARE(added.value("step").toArray(), (QJsonArray{first, second}));
    const int group = added.value("id").toInt();
    // No step has this id, so the choice counts as empty and the template is refused.
    QCOMPARE(call("app/scontractstepmodadd", FormBody().add("name", "x").add("content", "99999")).message,
             QStringLiteral("请至少选择一个步骤！"));
    // The template is cut down to the one step that is deleted next, which tests the case of a
    // template losing its last step.
    QVERIFY(call("app/scontractstepmodmodify", FormBody().add("name", "B").add("content", QString::number(second))
                                                 .add("id", group)).success);
    QVERIFY(call("app/scontractstepdel", FormBody().add("id", second)).success);
    for (const QJsonValue &g : settings().value("stepgroup").toArray()) {
        QVERIFY(!g.toObject().value("step").toArray().contains(second));
        if (g.toObject().value("id").toInt() == group)
            QCOMPARE(g.toObject().value("name").toString(), QStringLiteral("B"));
    }
    // That this succeeds shows that the template outlived its only step. A second attempt finds
    // nothing and says so.
    QVERIFY(call("app/scontractstepmoddel", FormBody().add("id", group)).success);
    QCOMPARE(call("app/scontractstepmoddel", FormBody().add("id", group)).message, QStringLiteral("该步骤模板不存在"));
}

// Receipts for the two parties of one contract are kept apart and summed under a heading for each
// subject.
void TestDemoContracts::receiptsLandUnderTheirParty()
{
    const int id = openSaleContract();
    // Type 0 is a sale contract and 1 a rent contract. Party 0 is the seller's side and 1 the
    // buyer's; complete tells whether the amount is collected in full.
    auto add = [&](int type, int party, const QString &title, const QString &money, int complete) {
        return call("app/scontractfinanceadd", FormBody().add("type", type).add("contractid", id).add("title", title)
                                                   .add("money", money).add("clienttype", party)
                                                   .add("status", complete).add("remark", kAwkward));
    };
    QVERIFY(add(0, 0, QStringLiteral("评估费"), "500", 1).success);
    QVERIFY(add(0, 1, QStringLiteral("评估费"), "300", 0).success);
    // The subject exists, but it may be charged to one side only. The next call uses a subject
    // that does not exist and gets a different message.
    QCOMPARE(add(0, 0, QStringLiteral("贷款服务费"), "100", 1).message, QStringLiteral("贷款服务费只能向乙方收取"));
    QCOMPARE(add(0, 0, QStringLiteral("无此科目"), "100", 1).message, QStringLiteral("请选择收款科目"));
    // Text that only begins with digits is not an amount; it must not be cut down to 12.
    QCOMPARE(add(0, 0, QStringLiteral("评估费"), "12a", 1).message, QStringLiteral("请选择收款金额"));
    // Contract ids are looked up within their kind, so the id of a sale contract is not found
    // among the rent contracts.
    QCOMPARE(add(1, 0, QStringLiteral("中介费"), "100", 1).message, QStringLiteral("该合同不存在或已被删除"));

    const QJsonObject records = call("app/scontractfinanceposts", FormBody().add("contractid", id).add("type", 0)).data.toObject();
    auto groupOf = [](const QJsonArray &groups, const QString &subject) {
        for (const QJsonValue &g : groups) {
            // The title continues with amounts after the subject, as in "评估费：已收500元（已收齐）", so only
            // its beginning can be compared.
            if (g.toObject().value("title").toString().startsWith(subject))
                return g.toObject();
        }
        return QJsonObject();
    };
    const QJsonObject a = groupOf(records.value("clientj").toArray(), QStringLiteral("评估费"));
    const QJsonObject b = groupOf(records.value("clienty").toArray(), QStringLiteral("评估费"));
    QVERIFY(a.value("title").toString().contains(QStringLiteral("已收500元（已收齐）")));
    QVERIFY(b.value("title").toString().contains(QStringLiteral("未收齐")));
    // One entry and no more, so the receipts refused above were not recorded.
    QCOMPARE(a.value("content").toArray().size(), 1);
    QVERIFY(a.value("content").toArray().at(0).toString().endsWith(kAwkward));
    // The agency fee names what is due from the party's fee in the contract.
    const QJsonObject d = detail(0, id);
    QVERIFY(groupOf(records.value("clientj").toArray(), QStringLiteral("中介费"))
                .value("title").toString()
                .contains(QStringLiteral("应收%1元").arg(d.value("selleryongjin").toString())));

    // A subject as typed, marks of a format included, heads its group unchanged.
    const QJsonObject settings = call("app/scontractSetting").data.toObject();
    // If the heading were built by putting the subject into a pattern and then filling in the
    // amount with arg, the %1 inside the subject would be replaced as well.
    const QString subject = QStringLiteral("代办%1费%2");
    // The update replaces all three settings together. Tags and columns are sent back as read, and
    // the new subject is appended to the existing ones.
    QVERIFY(call("app/scontractSettingUpdate",
                 FormBody().add("tags", settings.value("tags").toString())
                     .add("chargetype", settings.value("chargetype").toString() + QLatin1Char(',') + subject)
                     .add("showtype", settings.value("showtype").toString()))
                .success);
    QVERIFY(add(0, 0, subject, "200", 1).success);
    const QJsonArray groups =
        call("app/scontractfinanceposts", FormBody().add("contractid", id).add("type", 0)).data.toObject().value("clientj").toArray();
    QCOMPARE(groupOf(groups, subject).value("title").toString(), subject + QStringLiteral("：已收200元（已收齐）"));
}

// The later checks rest on the settings saved here: the new subject is used for a receipt, and the
// agent has to repeat the saved tags and subjects exactly.
void TestDemoContracts::settingsRoundTrip()
{
    const QJsonObject before = call("app/scontractSetting").data.toObject();
    QVERIFY(before.value("tags").isString() && before.value("chargetype").isString());
    // The columns are stored as text that itself contains a JSON array, so they are parsed
    // separately from the reply.
    QVERIFY(QJsonDocument::fromJson(before.value("showtype").toString().toUtf8()).isArray());
    // The comma at the end is part of the test: the text has to come back as it is and not as a
    // tidied list.
    const QString tags = QStringLiteral("甲&=+%#,%1,<b>x</b>,");
    // The columns are given in the order 37, 36, one shown and one hidden. Comparing the text
    // afterwards checks the order as well as the choice.
    const QString columns = compact({QJsonObject{{"choose", true}, {"id", 37}}, QJsonObject{{"choose", false}, {"id", 36}}});
    QVERIFY(call("app/scontractSettingUpdate", FormBody().add("tags", tags).add("chargetype", QStringLiteral("中介费,新科目"))
                                                   .add("showtype", columns)).success);
    const QJsonObject after = call("app/scontractSetting").data.toObject();
    QCOMPARE(after.value("tags").toString(), tags);
    QCOMPARE(after.value("chargetype").toString(), QStringLiteral("中介费,新科目"));
    QCOMPARE(after.value("showtype").toString(), columns);
    // Rent contracts have settings of their own, which the change to the sale settings must not
    // touch.
    QCOMPARE(call("app/scontractrentsetting").data.toObject().value("tags").toString(),
             QStringLiteral("年付,押一付三,公司租赁,可续租"));
    // Rent columns are not sale columns; a choice needs one shown column.
    QCOMPARE(call("app/scontractSettingUpdate", FormBody().add("tags", tags).add("chargetype", "a")
                                                    .add("showtype", compact({QJsonObject{{"choose", true}, {"id", 42}}})))
                 .message,
             QStringLiteral("显示列不正确"));
    // Column 42 is accepted for rent contracts, so what is refused is only that nothing is left to
    // show.
    QCOMPARE(call("app/scontractrentsettingupdate",
                  FormBody().add("tags", "a").add("chargetype", "a")
                      .add("showtype", compact({QJsonObject{{"choose", false}, {"id", 42}}})))
                 .message,
             QStringLiteral("请至少选择一项显示"));
    // The new subject takes receipts.
    QVERIFY(call("app/scontractfinanceadd", FormBody().add("type", 0).add("contractid", openSaleContract())
                                                .add("title", QStringLiteral("新科目")).add("money", "1")
                                                .add("clienttype", 1).add("status", 1).add("remark", "")).success);
    // An agent keeps the columns but not the tags.
    signInAgent(true);
    // Sending a different tag is an attempt to change it and needs the manager. The next call
    // sends the saved tags and subjects unchanged and goes through, so the server compares the
    // values and does not refuse the fields as such.
    QCOMPARE(call("app/scontractSettingUpdate", FormBody().add("tags", "x").add("chargetype", QStringLiteral("中介费,新科目"))
                                                    .add("showtype", columns)).message,
             QStringLiteral("只有管理员可以修改合同标签和收费科目"));
    QVERIFY(call("app/scontractSettingUpdate", FormBody().add("tags", tags).add("chargetype", QStringLiteral("中介费,新科目"))
                                                   .add("showtype", columns)).success);
}

// Collects ids that lead nowhere, numbers that are shown masked, photos, and what a marked
// contract still accepts.
void TestDemoContracts::wrongIdsAndRevealedNumbers()
{
    // Zero, text, an unknown number and a negative one all get the same reply, so a malformed id
    // needs no separate handling in the client.
    for (const QString &id : {QStringLiteral("0"), QStringLiteral("abc"), QStringLiteral("999999"), QStringLiteral("-3")})
        QCOMPARE(call("app/scontractdetails", FormBody().add("id", id)).message, QStringLiteral("该合同不存在或已被删除"));
    const int sale = openSaleContract();
    // The id exists, but as a sale contract, so it must not open under the rent details.
    QCOMPARE(call("app/scontractrentdetails", FormBody().add("id", sale)).message, QStringLiteral("该合同不存在或已被删除"));
    QCOMPARE(call("app/scontractstatus", FormBody().add("id", sale).add("type", 5)).message, QStringLiteral("请选择合同状态"));
    QCOMPARE(call("app/scontractstepposts", FormBody().add("contractid", 0)).message, QStringLiteral("该合同不存在或已被删除"));

    const QString phone = detail(0, sale).value("buyerinfo").toArray().at(0).toObject().value("phone").toString();
    // Keeps the first three and the last four digits: "15800000003" becomes "158****0003". This is
    // the form in which the client asks for a number to call.
    const QString masked = phone.left(3) + QStringLiteral("****") + phone.right(4);
    const SessionOutcome safe = call("call/getPhonex", FormBody().add("type", 2).add("itemid", sale).add("wphone", masked));
    QVERIFY2(safe.success, qPrintable(safe.message));
    // The replacement number arrives in the message of the reply, not in its data. It must differ
    // from the party's real number, which would otherwise be given away.
    QVERIFY(safe.message.startsWith(QStringLiteral("170")) && safe.message != phone);
    // Shaped like a masked number but belonging to none of the parties, so the contract cannot be
    // used to ask for other people's numbers.
    QCOMPARE(call("call/getPhonex", FormBody().add("type", 2).add("itemid", sale).add("wphone", "111****0000")).message,
             QStringLiteral("该号码不是本合同的当事人号码"));
    QCOMPARE(call("call/getPhonex", FormBody().add("type", 3).add("itemid", sale).add("wphone", masked)).message,
             QStringLiteral("该合同不存在或已被删除"));

    const QJsonArray groups = call("itcontract/contractpictureposts", FormBody().add("contractid", sale).add("addtype", 1))
                                  .data.toArray();
    QCOMPARE(groups.size(), 4);
    for (const QJsonValue &g : groups) {
        // The count is sent separately from the photos, so the two could drift apart.
        QCOMPARE(g.toObject().value("count").toInt(), g.toObject().value("item").toArray().size());
        for (const QJsonValue &photo : g.toObject().value("item").toArray())
            QVERIFY2(QUrl(photo.toObject().value("url").toString()).path().endsWith(".png"),
                     qPrintable(photo.toObject().value("url").toString()));
    }
    // Follow-ups of an open contract are taken; a closed one takes none.
    QVERIFY(call("app/followadd", FormBody().add("id", sale).add("type", 10).add("content", kAwkward).add("tag", "")).success);
    QCOMPARE(call("app/followposts", FormBody().add("type", 10).add("id", sale).add("pageindex", 1))
                 .data.toArray().at(0).toObject().value("content").toString(),
             kAwkward);
    // Marking the contract closes it for follow-ups and is itself logged, which the last check
    // reads as the newest entry of the change record.
    QVERIFY(call("app/scontractstatus", FormBody().add("id", sale).add("type", 2)).success);
    QCOMPARE(call("app/followadd", FormBody().add("id", sale).add("type", 10).add("content", "x")).message,
             QStringLiteral("该合同已标记，不能再跟进"));
    QVERIFY(call("app/modifyrecord", FormBody().add("id", sale).add("type", 2).add("pageindex", 1).add("pagesize", 15))
                .data.toArray().at(0).toObject().value("content").toString().contains(QStringLiteral("作废")));
}

// Supplies main with an application object and runs the slots of the class. As the class is
// declared in a .cpp file, its moc output has to be included after it, or the meta object code
// would be missing when linking.
QTEST_MAIN(TestDemoContracts)
#include "tst_democontracts.moc"
