#include "tests/support/DemoStandin.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestIds.h"

#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QSet>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

using standin::DemoAccounts;
using standin::DemoCompany;
using standin::StandinServer;

// The customer book's paths of the demo company: every criterion and sort of
// the list, the page size, the detail, and actions whose changes come back.
class TestDemoCustomers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first test function; no server exists yet at that point,
    // so only process-wide settings belong here.
    void initTestCase();
    // Runs before every test function and again before every data row. If a check in it fails, Qt
    // Test does not run the test function itself.
    void init();
    // Runs after every test function or row, and releases what init built.
    void cleanup();

    // A test named X takes its rows from the slot X_data. Qt Test runs that slot before init, when
    // the company pointer is still null, so the data slots hold plain text and numbers and leave
    // real ids to the test body.
    void categoriesAndPageSize();
    void filters_data();
    void filters();
    void sorts();
    void actionsComeBack();
    void enteredCustomerSharesTheBook();
    void demandSummaryLeavesOutWhatIsNotGiven_data();
    void demandSummaryLeavesOutWhatIsNotGiven();
    void secondAccountHoldsCustomerRights();
    void followUpsAgreeWithTheList();
    void viewingCountsAgreeWithTheViewings();
    void viewingReminderNeedsATimeAndAColleague_data();
    void viewingReminderNeedsATimeAndAColleague();
    void safeNumberForTheCustomerOfTheDetail();
    void safeNumberForTheListingsAgentOnlyToJoinedAccounts();
    void seededCustomersCarryMobileNumbers();
    void invertedRangesAreNotStored_data();
    void invertedRangesAreNotStored();
    void matchesAreListingsOfTheCompany_data();
    void matchesAreListingsOfTheCompany();
    void viewingsAreOfHousesThatAreThere_data();
    void viewingsAreOfHousesThatAreThere();
    void dealtOnceStandsOnceInTheTransfers();

private:
    // Needs m_server, so it works only between init and cleanup. The path is appended to the root
    // address as it stands, and the call goes out as whichever account signed in last.
    SessionOutcome call(const QString &path, const QByteArray &body)
    {
        return sessionCall(m_server->rootUrl() + path, body);
    }
    // Returns the rows of one list page. A failed call gives an empty array and leaves total
    // untouched, so callers set their counter to 0 first and check that rows or total are present.
    QJsonArray page(const FormBody &body, int *total = nullptr);
    // A stored id of the company as the client receives it.

    std::unique_ptr<DemoServed> m_served;
    // These three pointers borrow parts of m_served, which owns them. They are valid from a
    // successful init until cleanup and must not be deleted here.
    standin::DemoCompany *m_company = nullptr;
    standin::DemoAccounts *m_accounts = nullptr;
    standin::StandinServer *m_server = nullptr;
};

void TestDemoCustomers::initTestCase()
{
    // Keeps requests from being routed through a proxy configured on the machine, which might not
    // reach the server started by the test.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestDemoCustomers::init()
{
    // A new object for each run: tests delete customers, move them between pools and compare
    // consecutive ids, which would disturb one another on a shared company.
    m_served = std::make_unique<DemoServed>();
    QString error;
    // The pointers below are taken only once start has succeeded. On failure QVERIFY2 leaves init
    // at once and prints the server's own error text.
    QVERIFY2(m_served->start({11, 300, 2, 4}, &error), qPrintable(error));
    m_company = &m_served->company();
    m_accounts = &m_served->accounts();
    m_server = &m_served->server();
    // The tests begin as the manager. Those that need another account sign in again themselves,
    // and the next init brings the manager back.
    QVERIFY(m_served->signInManager());
}

void TestDemoCustomers::cleanup()
{
    // The borrowed pointers are cleared before their owner is destroyed, so none of them is left
    // pointing at a freed object.
    m_server = nullptr;
    m_accounts = nullptr;
    m_company = nullptr;
    m_served.reset();
}

QJsonArray TestDemoCustomers::page(const FormBody &body, int *total)
{
    // The answer's data is an object with two parts used here: "total", the number of customers
    // that match, and "data", the rows of the requested page.
    const SessionOutcome outcome = call(QStringLiteral("app/clientposts"), body);
    // A refusal and an empty page look the same to the caller. Tests that loop over the rows
    // therefore need a separate check that something came back, or the loop would pass without
    // checking anything.
    if (!outcome.success)
        return QJsonArray();
    // The total counts all matches and not the rows returned: a request for 7 rows can report well
    // over 100.
    if (total)
        *total = outcome.data.toObject().value("total").toInt();
    return outcome.data.toObject().value("data").toArray();
}

void TestDemoCustomers::categoriesAndPageSize()
{
    // List type 3 fills the sale total, 4 the rent total and 6 the new-house total; the other
    // tests use the same three list types.
    int sale = 0, rent = 0, newHouse = 0;
    const QJsonArray seven = page(FormBody().add("type", "3").add("pageindex", 1).add("pagesize", 7), &sale);
    QCOMPARE(seven.size(), 7);
    page(FormBody().add("type", "4").add("pageindex", 1).add("pagesize", 25), &rent);
    page(FormBody().add("type", "6").add("pageindex", 1).add("pagesize", 25), &newHouse);
    // The lower bounds make the paging checks meaningful: with more than 50 rent customers the
    // first page of 25 is full and at least a third page exists.
    QVERIFY(sale > 100 && rent > 50 && newHouse > 50);
    QCOMPARE(page(FormBody().add("type", "4").add("pageindex", 1).add("pagesize", 25)).size(), 25);
    // Rounds the page count up. With 120 customers, (120 + 24) / 25 gives 5, and the fifth page
    // must hold 120 - 4 * 25 = 20 rows. With exactly 75 it gives 3, and the last page is a full
    // 25.
    const int lastPage = (rent + 24) / 25;
    QCOMPARE(page(FormBody().add("type", "4").add("pageindex", lastPage).add("pagesize", 25)).size(), rent - (lastPage - 1) * 25);
}

void TestDemoCustomers::filters_data()
{
    // The form field that carries the criterion and the row key that shows its effect often
    // differ: "gongsitype" is checked through "author", and "followkey" through "follows".
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");   // every row's key holds it
    QTest::newRow("company pool") << "gongsitype" << "2" << "author" << "公司公客";
    QTest::newRow("store pool") << "gongsitype" << "3" << "author" << "门店公客";
    QTest::newRow("not viewed") << "status" << "0" << "status" << "未带看";
    QTest::newRow("viewed") << "status" << "1" << "status" << "已带看";
    // The state is sent as a bare letter but comes back inside a longer text, so the expected part
    // includes the brackets. A plain "A" could match elsewhere in the text.
    QTest::newRow("state A") << "clientstate" << "A" << "clientstate" << "(A)";
    QTest::newRow("tag") << "tags" << "学区" << "tag" << "学区";
    QTest::newRow("pay way") << "fukuan" << "全款" << "fukuan" << "全款";
    QTest::newRow("follow-up") << "followkey" << "看房" << "follows" << "看房";
}

void TestDemoCustomers::filters()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // Both totals start at 0, so a refused request fails the check below instead of leaving a
    // random number in it.
    int all = 0, some = 0;
    page(FormBody().add("type", "3").add("pageindex", 1).add("pagesize", 30), &all);
    // The same request as before plus one criterion, so a difference between the two totals can
    // come only from that criterion.
    const QJsonArray rows = page(FormBody().add("type", "3").add("pageindex", 1).add("pagesize", 30).add(field, value), &some);
    // A server that ignored the criterion would return equal totals, and one that matched nothing
    // would return 0. Both must fail before the rows are looked at, because an empty page would
    // skip the loop.
    QVERIFY(some > 0 && some < all);
    for (const QJsonValue &row : rows) {
        const QJsonValue cell = row.toObject().value(key);
        // Some keys hold a list and others plain text. A list is joined with commas, so
        // ["学区","全款"] becomes "学区,全款" and one contains check serves both forms.
        const QString text = cell.isArray() ? cell.toVariant().toStringList().join(',') : cell.toString();
        QVERIFY2(text.contains(expected), qPrintable(text));
    }
}

void TestDemoCustomers::sorts()
{
    // Sort "1" is expected to give ascending order and field "2" the name. Only the first 30 rows
    // are compared, each with its neighbours on the same page.
    const QJsonArray byName = page(FormBody().add("type", "4").add("pageindex", 1).add("pagesize", 30).add("sort", "1").add("field", "2"));
    QStringList names;
    for (const QJsonValue &row : byName)
        names << row.toObject().value("name").toString();
    QStringList sorted = names;
    // The expected order is by UTF-8 bytes, which is code point order. QString's own comparison
    // goes by UTF-16 units and can differ for characters outside the basic plane, so the
    // conversion must stay.
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.toUtf8() < b.toUtf8(); });
    QCOMPARE(names, sorted);
    const QJsonArray byState = page(FormBody().add("type", "4").add("pageindex", 1).add("pagesize", 30).add("sort", "2").add("field", "4"));
    // Sort "2" on field "4" is the descending case: a customer in state D has to come first, which
    // also depends on the demo data holding one among the rent customers.
    QVERIFY(byState.first().toObject().value("clientstate").toString().endsWith("(D)"));
    const QString first = page(FormBody().add("type", "6").add("pageindex", 1).add("pagesize", 5).add("name", "王")).first()
                              .toObject().value("name").toString();
    QVERIFY(first.contains(QStringLiteral("王")));
}

// Takes one customer through its whole life: out of the company pool, state change, matching,
// deal, back to a pool, deletion. Each step needs the state left by the one before, so the calls
// can't be reordered.
void TestDemoCustomers::actionsComeBack()
{
    // Starts from the company pool (gongsitype 2), because only a pooled customer can be taken
    // over in the next step.
    const QJsonArray pooled = page(FormBody().add("type", "3").add("pageindex", 1).add("pagesize", 5).add("gongsitype", "2"));
    const RecordId id = RecordId::of(pooled.first().toObject().value("id"));
    QVERIFY(call("app/clientjianru", FormBody().add("id", id)).success);
    QJsonObject detail = call("app/clientdetails", FormBody().add("id", id)).data.toObject();
    // The takeover is proved by the detail: ntype becomes 0 and the owner's phone is now that of
    // the demo account.
    QCOMPARE(detail.value("ntype").toInt(), 0);
    QCOMPARE(detail.value("authorphone").toString(), m_company->demoAccount().phone);
    QVERIFY(!call("app/clientjianru", FormBody().add("id", id)).success);   // no longer in a pool
    QVERIFY(call("app/clientchangestate", FormBody().add("id", id).add("state", "D")).success);
    // E is not an accepted state. The detail read further down must still say D, which shows that
    // the refused call changed nothing.
    QVERIFY(!call("app/clientchangestate", FormBody().add("id", id).add("state", "E")).success);
    const QList<int> listings = m_company->listingIds();
    // matchhouse takes several houses in one field, as served ids joined into one text. Two are
    // sent, so the detail must list two.
    const QString ids = recordids::join({servedId(listings.at(0)), servedId(listings.at(1))});
    QVERIFY(call("app/matchhouse", FormBody().add("ids", ids).add("id", id)).success);
    QVERIFY(call("app/clientqianyue", FormBody().add("id", id)).success);
    detail = call("app/clientdetails", FormBody().add("id", id)).data.toObject();
    QCOMPARE(detail.value("state").toString(), QStringLiteral("D"));
    // The deal mark appears in the detail under "chengjiao", although the action's path says
    // "qianyue". The state stays D, so the mark and the state are kept apart.
    QCOMPARE(detail.value("chengjiao").toBool(), true);
    QCOMPARE(detail.value("matchhouse").toArray().size(), 2);
    // Type 1 puts the customer back into a pool and the detail then reads ntype 2. Type 0, used in
    // the entry test, goes to the store pool instead.
    QVERIFY(call("app/clientgongke", FormBody().add("id", id).add("type", 1)).success);
    QCOMPARE(call("app/clientdetails", FormBody().add("id", id)).data.toObject().value("ntype").toInt(), 2);
    QVERIFY(call("app/clientdelete", FormBody().add("id", id)).success);
    const SessionOutcome gone = call("app/clientdetails", FormBody().add("id", id));
    // A deleted customer is refused outright with a message, not answered with an empty detail.
    QVERIFY(!gone.success);
    QCOMPARE(gone.message, QStringLiteral("该客户不存在或已被删除"));
}

// A client that skipped the forms' check still cannot store a range whose
// low end stands above its high end; an edit's one end is weighed against
// the end the customer keeps.
void TestDemoCustomers::invertedRangesAreNotStored_data()
{
    // Each entry of "fields" is one "name=value" pair added to the request. An empty refusal means
    // the request must be accepted.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("refusal");
    const QString add = QStringLiteral("app/ClientBookAdd");
    const QString alert = QStringLiteral("app/messagepromptadd");
    QTest::newRow("customer area") << add << QStringList{"type=1", "mianji=120", "tmianji=80"} << "面积最小值不能大于最大值";
    QTest::newRow("customer price") << add << QStringList{"type=1", "price=300", "tprice=200"} << "总价最小值不能大于最大值";
    QTest::newRow("customer floor") << add << QStringList{"type=3", "floors=3", "tfloors=1"} << "楼层最小值不能大于最大值";
    // Rent customers get their own wording (月租 in place of 总价), and the high end has a fraction:
    // 5000 against 3000.5 must be compared as numbers that keep decimals.
    QTest::newRow("rent customer") << add << QStringList{"type=2", "price=5000", "tprice=3000.5"} << "月租最小值不能大于最大值";
    // Equal ends are a valid range: 80 to 80 is stored. Only a low end strictly above the high end
    // is refused.
    QTest::newRow("customer, equal ends") << add << QStringList{"type=1", "mianji=80", "tmianji=80"} << "";
    // Only the high end is sent. The customer made by the test keeps 80 to 120, so the new end of
    // 50 is compared with the stored 80 and refused.
    QTest::newRow("edit below the kept low end") << QStringLiteral("app/clientedit") << QStringList{"tmianji=50"}
                                                  << "面积最小值不能大于最大值";
    // Alerts use other field names for the same ranges: "mianjione" and "mianjitwo" here stand
    // where customers have "mianji" and "tmianji".
    QTest::newRow("house book alert") << alert << QStringList{"type=1", "mianjione=200", "mianjitwo=140"}
                                      << "面积最小值不能大于最大值";
    QTest::newRow("city alert price") << alert << QStringList{"type=7", "priceone=300", "pricetwo=100"}
                                      << "价格最小值不能大于最大值";
    // For price ranges of an alert the wording depends on its type: type 7 speaks of 价格 and type 4
    // of 月租.
    QTest::newRow("cloud alert rent") << alert << QStringList{"type=4", "priceone=3000", "pricetwo=2000"}
                                      << "月租最小值不能大于最大值";
    QTest::newRow("alert floor") << alert << QStringList{"type=1", "floorone=12", "floortwo=3"} << "楼层最小值不能大于最大值";
}

void TestDemoCustomers::invertedRangesAreNotStored()
{
    QFETCH(QString, path);
    QFETCH(QStringList, fields);
    QFETCH(QString, refusal);
    // One phone serves all rows without being refused as a duplicate, because every row has a
    // company of its own.
    const QString contacts = QStringLiteral(R"([{"name":"范围客户","phone":"13912345670","sex":0}])");
    FormBody body;
    // An edit needs a customer with a known range, so one is entered first with 80 to 120. The
    // name and phone are sent again with the edit, and the row then adds the single end under
    // test.
    if (path == QStringLiteral("app/clientedit")) {
        const SessionOutcome kept = call("app/ClientBookAdd", FormBody()
                                                                 .add("clientinfo", contacts)
                                                                 .add("type", 1)
                                                                 .add("ntype", 0)
                                                                 .add("mianji", "80")
                                                                 .add("tmianji", "120"));
        QVERIFY2(kept.success, qPrintable(kept.message));
        body.add("id", RecordId::of(kept.data.toObject().value("id")))
            .add("name", QStringLiteral("范围客户"))
            .add("phone", "13912345670");
    } else if (path == QStringLiteral("app/ClientBookAdd")) {
        body.add("clientinfo", contacts).add("ntype", 0);
    }
    // Splits at the first "=": the part before it is the field name, and everything after it is
    // the value, so "tprice=3000.5" gives "tprice" and "3000.5".
    for (const QString &field : fields)
        body.add(field.section(QLatin1Char('='), 0, 0), field.section(QLatin1Char('='), 1));
    const SessionOutcome outcome = call(path, body);
    if (refusal.isEmpty()) {
        QVERIFY2(outcome.success, qPrintable(outcome.message));
        // An accepted request has no message to compare, so the row ends here.
        return;
    }
    QVERIFY(!outcome.success);
    // The whole message is compared, which ties the refusal to the right range: an area error in a
    // price row would fail.
    QCOMPARE(outcome.message, refusal);
}

void TestDemoCustomers::enteredCustomerSharesTheBook()
{
    // A customer from the entry form is a row of the book: the book's detail
    // and actions see it, and its history holds both the entry and the move.
    const QByteArray contacts = QByteArray(R"([{"name":"录入&客户","phone":"13912345679","sex":1}])");
    // The name holds an "&", which separates fields in a form body. It has to be escaped on the
    // way out, or the contact text would be cut in the middle and the detail could not show the
    // full name.
    const SessionOutcome added = call("app/ClientBookAdd", FormBody()
                                                               .add("clientinfo", QString::fromUtf8(contacts))
                                                               .add("type", 1)
                                                               .add("ntype", 0)
                                                               .add("floors", "3")
                                                               .add("tag", QStringLiteral("学区,全款")));
    QVERIFY2(added.success, qPrintable(added.message));
    const RecordId id = RecordId::of(added.data.toObject().value("id"));
    // The answer must carry the new customer's id, since every later request in this test refers
    // to it.
    QVERIFY(id.isValid());
    const QJsonObject detail = call("app/clientdetails", FormBody().add("id", id)).data.toObject();
    QCOMPARE(detail.value("name").toString(), QStringLiteral("录入&客户"));
    // The sex is sent as a number inside the contact text and comes back as a word: 1 reads 女.
    QCOMPARE(detail.value("sex").toString(), QStringLiteral("女"));
    QCOMPARE(detail.value("own").toBool(), true);
    QCOMPARE(detail.value("demand").toObject().value("floor").toString(), QStringLiteral("3"));
    // The tags go out as one comma-joined text and come back as a list, so "学区,全款" makes two
    // entries.
    QCOMPARE(detail.value("tag").toArray().size(), 2);
    QVERIFY(call("app/clientgongke", FormBody().add("id", id).add("type", 0)).success);
    const QJsonArray history = call("app/clientchagerposts", FormBody().add("id", id)).data.toArray();
    // The history is newest first: entry 0 is the move to the store pool and entry 1 the original
    // entry. Exactly two shows that neither step was logged twice.
    QCOMPARE(history.size(), 2);
    QVERIFY(history.at(0).toObject().value("content").toString().contains(QStringLiteral("转入门店公客")));
    QVERIFY(history.at(1).toObject().value("content").toString().contains(QStringLiteral("录入客户")));
    // The next entry takes the next id.
    const SessionOutcome again = call("app/ClientBookAdd", FormBody()
                                                               .add("clientinfo", QString::fromUtf8(contacts))
                                                               .add("type", 2)
                                                               .add("ntype", 0));
    QVERIFY2(again.success, qPrintable(again.message));
    // The same phone is accepted here because this entry has type 2 and the first had type 1: the
    // duplicate rule works within one type and not across the whole book.
    QVERIFY(RecordId::of(again.data.toObject().value("id")) > id);
    // The same phone again on a side that has it (a second press, a
    // visitor's request saved twice) makes no second customer.
    const SessionOutcome twice = call("app/ClientBookAdd", FormBody()
                                                               .add("clientinfo", QString::fromUtf8(contacts))
                                                               .add("type", 1)
                                                               .add("ntype", 1));
    // Refused although the first customer now lies in the store pool and this request asks for
    // ntype 1, so neither a move nor another ntype gets round the duplicate rule.
    QVERIFY(!twice.success);
    QCOMPARE(twice.message, QStringLiteral("该电话的客户已在客户本中，请勿重复录入！"));
    // Nothing was stored: the next customer takes the id after the last.
    const SessionOutcome other = call("app/ClientBookAdd",
                                      FormBody()
                                          .add("clientinfo", QStringLiteral(R"([{"name":"另一客户","phone":"13912345678","sex":0}])"))
                                          .add("type", 1)
                                          .add("ntype", 0));
    QVERIFY2(other.success, qPrintable(other.message));
    // Checks for exactly one more than the last stored id. If the refused entry had used up an id,
    // the difference would be 2.
    QCOMPARE(RecordId::of(other.data.toObject().value("id")).value(), RecordId::of(again.data.toObject().value("id")).value() + 1);
}

void TestDemoCustomers::demandSummaryLeavesOutWhatIsNotGiven_data()
{
    // The four inputs are sent as text and may be empty, which is how a form passes on an end that
    // was not filled in.
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("areaTo");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("priceTo");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing") << "" << "" << "" << "" << "";
    // With both ends given, a range is written as low-high with its unit, and the two ranges are
    // separated by one blank.
    QTest::newRow("both ranges") << "80" << "120" << "200" << "300" << "80-120平 200-300万";
    // A range with one end names just that side: low end 90 alone becomes 90平以上, and high end 250
    // alone becomes 250万以下.
    QTest::newRow("open sides") << "90" << "" << "" << "250" << "90平以上 250万以下";
}

// The list's demand column names only what the customer asked for.
void TestDemoCustomers::demandSummaryLeavesOutWhatIsNotGiven()
{
    QFETCH(QString, area);
    QFETCH(QString, areaTo);
    QFETCH(QString, price);
    QFETCH(QString, priceTo);
    QFETCH(QString, expected);
    // Entered with type 1, the customer is afterwards looked up in list type 3; the two requests
    // number the kinds differently.
    const SessionOutcome added = call("app/ClientBookAdd",
                                      FormBody()
                                          .add("clientinfo", QStringLiteral(R"([{"name":"需求客户","phone":"13912345670","sex":0}])"))
                                          .add("type", 1)
                                          .add("ntype", 0)
                                          .add("mianji", area)
                                          .add("tmianji", areaTo)
                                          .add("price", price)
                                          .add("tprice", priceTo));
    QVERIFY2(added.success, qPrintable(added.message));
    const RecordId id = RecordId::of(added.data.toObject().value("id"));
    // This start value equals none of the expected texts. Without it, the row that expects an
    // empty summary would pass even if the customer were missing from the list.
    QString demand = QStringLiteral("(not listed)");
    // Only the first 30 rows are searched, so the test also relies on a newly entered customer
    // standing near the top of the list.
    for (const QJsonValue &row : page(FormBody().add("type", "3").add("pageindex", 1).add("pagesize", 30))) {
        if (RecordId::of(row.toObject().value("id")) == id)
            demand = row.toObject().value("demand").toString();
    }
    QCOMPARE(demand, expected);
}

void TestDemoCustomers::secondAccountHoldsCustomerRights()
{
    // Signing in replaces the manager for all later calls of this test. The account has to join
    // the company before its rights there can be asked for.
    QVERIFY(signInAt(m_server->rootUrl(), m_company->invitedAccount().phone, QStringLiteral("demo1234")));
    QVERIFY(call("workcenter/joincompany", FormBody().add("companyid", servedId(m_company->companyId()))).success);
    const SessionOutcome rights = call("workcenter/currentauth", QByteArray());
    QVERIFY2(rights.success, qPrintable(rights.message));
    // The rights come in groups, each with its own "content" list. They are laid out flat by id,
    // so the checks below do not depend on which group holds a right.
    QMap<int, QJsonObject> items;
    for (const QJsonValue &group : rights.data.toArray()) {
        for (const QJsonValue &item : group.toObject().value("content").toArray())
            items.insert(item.toObject().value("id").toInt(), item.toObject());
    }
    // Looking up an id that is not in the map gives an empty object, whose "selected" reads as
    // false. The rights that are expected to be held need a real entry.
    QVERIFY(!items.value(42).value("selected").toBool());
    QVERIFY(items.value(53).value("selected").toBool());
    QVERIFY(items.value(113).value("selected").toBool());
    // A right can be held in part: "sons" names the part this account has, here only 购房.
    QCOMPARE(items.value(113).value("sons").toString(), QStringLiteral("购房"));
    QVERIFY(!items.value(52).value("selected").toBool());
    QVERIFY(!items.value(111).value("selected").toBool());
}

// The time of a follow-up record ("yyyy-MM-dd HH:mm") or of a list row
// ("yyyy/M/d H:mm:ss"), to the minute.
static QDateTime minuteOf(const QString &text)
{
    // The formats are tried in turn. The first has no seconds and does not match text with
    // slashes, so a list row's time falls through to the second.
    QDateTime time = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!time.isValid())
        time = QDateTime::fromString(text, QStringLiteral("yyyy/M/d H:mm:ss"));
    // Drops the seconds, so that "2027/1/5 9:05:42" and "2027-01-05 09:05" give the same time.
    // Text that fits neither format is returned as an invalid time.
    return time.isValid() ? time.addSecs(-time.time().second()) : time;
}

void TestDemoCustomers::followUpsAgreeWithTheList()
{
    // Each category's rows: the follow-up tab's newest entry is the latest
    // follow-up the list shows, at the same minute; a row without one has none.
    const QList<QPair<QString, int>> categories{{"3", 8}, {"4", 9}, {"6", 16}};
    // Counts the rows that really had a follow-up to compare; it is checked after the loops.
    int followed = 0;
    for (const auto &category : categories) {
        const QJsonArray rows = page(FormBody().add("type", category.first).add("pageindex", 1).add("pagesize", 30));
        // An empty page would skip the inner loop and let the category pass unchecked.
        QVERIFY(!rows.isEmpty());
        for (const QJsonValue &value : rows) {
            const QJsonObject row = value.toObject();
            // The follow-up request numbers the categories in its own way: list type 3 goes with
            // 8, 4 with 9 and 6 with 16. This pairing comes from the table above.
            const QJsonArray entries = call("app/followposts", FormBody()
                                                                   .add("id", RecordId::of(row.value("id")))
                                                                   .add("type", category.second)
                                                                   .add("pageindex", 1))
                                           .data.toArray();
            const QString latest = row.value("follows").toString();
            // No text in the list must mean no entries in the tab either, so the agreement is
            // checked in both directions before the row is left.
            if (latest.isEmpty()) {
                QVERIFY(entries.isEmpty());
                continue;
            }
            ++followed;
            QVERIFY2(!entries.isEmpty(), qPrintable(row.value("name").toString()));
            // The tab is newest first, so its first entry is the one that the list has to show.
            QCOMPARE(entries.first().toObject().value("content").toString(), latest);
            QCOMPARE(minuteOf(entries.first().toObject().value("time").toString()),
                     minuteOf(row.value("followtime").toString()));
        }
    }
    // Guards against demo data with hardly any follow-ups, where nearly every row would take the
    // empty branch and the comparison would prove little.
    QVERIFY(followed > 20);

    // A new follow-up of a customer becomes the list's latest; the listing
    // detail's demo clients are other people, with follow-ups of their own.
    const QJsonObject own = page(FormBody().add("type", "4").add("pageindex", 1).add("pagesize", 30).add("gongsitype", "1"))
                                .first()
                                .toObject();
    const RecordId id = RecordId::of(own.value("id"));
    // The text holds a blank, "&", "=" and "#", all of which have a meaning in form bodies or
    // addresses. It must come back letter for letter from both the tab and the list.
    const QString text = QStringLiteral("回访 & 预算=300万 #1");
    // Type 9 belongs to list type 4, from which the customer was taken; the read below has to use
    // the same number.
    const SessionOutcome added = call("app/followadd", FormBody().add("id", id).add("type", 9).add("content", text));
    QVERIFY2(added.success, qPrintable(added.message));
    QCOMPARE(call("app/followposts", FormBody().add("id", id).add("type", 9).add("pageindex", 1))
                 .data.toArray()
                 .first()
                 .toObject()
                 .value("content")
                 .toString(),
             text);
    // Id and text must match in the same row. Checking the text alone would also pass if the
    // follow-up had landed on another customer.
    bool listed = false;
    for (const QJsonValue &value : page(FormBody().add("type", "4").add("pageindex", 1).add("pagesize", 30).add("gongsitype", "1")))
        listed = listed || (RecordId::of(value.toObject().value("id")) == id && value.toObject().value("follows").toString() == text);
    QVERIFY(listed);
    const QJsonArray clients = call("app/myclientposts", FormBody().add("type", 0)).data.toArray();
    // Without at least one client the loop below would show nothing. Each of them has to be
    // unknown to the customer book's detail.
    QVERIFY(!clients.isEmpty());
    for (const QJsonValue &client : clients)
        QVERIFY(!call("app/clientdetails", FormBody().add("id", RecordId::of(client.toObject().value("id")))).success);
}

void TestDemoCustomers::viewingCountsAgreeWithTheViewings()
{
    // "带看量" and the list's viewing state count the houses the viewings tab lists.
    int viewed = 0;
    // Covers the sale and rent lists, whose viewings are both read with type 0; new-house
    // customers use type 1 in the test of viewed houses further down.
    for (const QString &type : {QStringLiteral("3"), QStringLiteral("4")}) {
        for (const QJsonValue &value : page(FormBody().add("type", type).add("pageindex", 1).add("pagesize", 30))) {
            const RecordId id = RecordId::of(value.toObject().value("id"));
            const QJsonArray records = call("app/clientdaikanposts", FormBody().add("id", id).add("type", 0)).data.toArray();
            // A set, because the count is of houses and not of visits: three viewings of two
            // houses give 2. The house is the first entry of each record's "matchhouse".
            QSet<RecordId> houses;
            for (const QJsonValue &record : records)
                houses.insert(RecordId::of(record.toObject().value("matchhouse").toArray().first().toObject().value("id")));
            const int count = call("app/clientdetails", FormBody().add("id", id)).data.toObject().value("daikancount").toInt();
            QCOMPARE(count, houses.size());
            // The list's state comes from another request than the count, yet both must agree with
            // the same set of houses.
            QCOMPARE(value.toObject().value("status").toString(),
                     houses.isEmpty() ? QStringLiteral("未带看") : QStringLiteral("已带看"));
            viewed += houses.isEmpty() ? 0 : 1;
        }
    }
    // Makes sure that the demo data has enough viewed customers; with none, the checks above would
    // compare only zeros.
    QVERIFY(viewed > 3);

    // A viewing recorded for a customer without one counts at once.
    const QJsonArray none = page(FormBody().add("type", "3").add("pageindex", 1).add("pagesize", 30).add("status", "0"));
    RecordId id;
    for (const QJsonValue &value : none) {
        // A pooled customer shows the name of its pool as author, so these rows are passed over
        // and only customers with an owner remain. The loop doesn't stop at a match, so the last
        // one on the page is used.
        if (value.toObject().value("author").toString() != QStringLiteral("公司公客")
            && value.toObject().value("author").toString() != QStringLiteral("门店公客"))
            id = RecordId::of(value.toObject().value("id"));
    }
    QVERIFY(id.isValid());
    const SessionOutcome added = call("app/daikanadd", FormBody()
                                                          .add("clientid", id)
                                                          .add("houseids", servedId(m_company->listingIds().first()))
                                                          .add("remark", QStringLiteral("看了 & 满意"))
                                                          .add("tixing", 0));
    QVERIFY2(added.success, qPrintable(added.message));
    // The customer had status 0, so its count was 0 and one viewing of one house must bring it to
    // exactly 1.
    QCOMPARE(call("app/clientdetails", FormBody().add("id", id)).data.toObject().value("daikancount").toInt(), 1);
    QCOMPARE(call("app/clientdaikanposts", FormBody().add("id", id).add("type", 0)).data.toArray().size(), 1);
}

// A customer's viewing keeps a reminder only for a real time and a
// colleague to remind, as a listing's viewing does.
void TestDemoCustomers::viewingReminderNeedsATimeAndAColleague_data()
{
    QTest::addColumn<QString>("hour");
    // The user's id isn't known when the rows are built, so -1 marks it here and the test body
    // puts the real one in.
    QTest::addColumn<int>("recipient");   // -1: the signed-in user
    QTest::addColumn<QString>("refusal");   // empty: kept
    QTest::newRow("a real time and a colleague") << "9" << -1 << "";
    // Hours run from 0 to 23, so 24 is refused and not taken as midnight of the next day.
    QTest::newRow("hour 24") << "24" << -1 << "提醒时间有误";
    // 0 means that no one was chosen, and the next row uses an id that no colleague has. Both get
    // the same message.
    QTest::newRow("nobody to remind") << "9" << 0 << "请选择提醒对象";
    QTest::newRow("no such colleague") << "9" << 987654 << "请选择提醒对象";
}

void TestDemoCustomers::viewingReminderNeedsATimeAndAColleague()
{
    QFETCH(QString, hour);
    QFETCH(int, recipient);
    QFETCH(QString, refusal);
    const QJsonArray rows = page(FormBody().add("type", "3").add("pageindex", 1).add("pagesize", 30));
    RecordId id;
    for (const QJsonValue &value : rows) {
        // Chooses a customer with an owner by passing over both pools. The last match on the page
        // stays in id.
        if (value.toObject().value("author").toString() != QStringLiteral("公司公客")
            && value.toObject().value("author").toString() != QStringLiteral("门店公客"))
            id = RecordId::of(value.toObject().value("id"));
    }
    QVERIFY(id.isValid());
    // Finds the signed-in user by phone among the company's staff and turns the stored id into its
    // served form, which is what the request expects.
    const RecordId me = servedId(m_company->staff(m_company->demoAccount().phone).id);
    QVERIFY(me.isValid());
    // Asks the server again each time it is called, so the number after the action is a new
    // reading and not a kept one.
    const auto viewings = [&] { return call("app/clientdaikanposts", FormBody().add("id", id).add("type", 0)).data.toArray().size(); };
    const int before = viewings();
    // The fields differ between rows only in hour and recipient. The date and the minute are valid
    // throughout, so a refusal can come only from the value under test.
    const SessionOutcome added = call("app/daikanadd", FormBody()
                                                           .add("clientid", id)
                                                           .add("houseids", servedId(m_company->listingIds().first()))
                                                           .add("remark", QString())
                                                           .add("tixing", 1)
                                                           .add("startdate", "2027-01-05")
                                                           .add("starthour", hour)
                                                           .add("startminute", "5")
                                                           .add("tixinguserid", recipient < 0 ? me.toString() : QString::number(recipient))
                                                           .add("contents", QStringLiteral("回访")));
    QCOMPARE(added.success, refusal.isEmpty());
    if (!refusal.isEmpty())
        QCOMPARE(added.message, refusal);
    // A refused reminder must not leave the viewing behind without it: the count rises by 1 when
    // accepted and stays the same otherwise.
    QCOMPARE(viewings(), before + (refusal.isEmpty() ? 1 : 0));
}

void TestDemoCustomers::safeNumberForTheCustomerOfTheDetail()
{
    // The detail asks with the customer as "itemid" and the half-masked phone;
    // the service's number comes back as the message.
    const RecordId id = RecordId::of(page(FormBody().add("type", "3").add("pageindex", 1).add("pagesize", 5)).first().toObject().value("id"));
    const QString phone = call("app/clientdetails", FormBody().add("id", id)).data.toObject().value("phone").toString();
    // The mask keeps 3 digits in front and 4 at the end. With 7 digits or fewer these would cover
    // the whole number and nothing would be hidden.
    QVERIFY(phone.size() > 7);
    // 13912345670 becomes 139****5670. The server has to recognise the customer's phone from these
    // seven visible digits.
    const QString halfMasked = phone.left(3) + QStringLiteral("****") + phone.right(4);
    const SessionOutcome safe = call("call/getPhonex", FormBody().add("type", 1).add("itemid", id).add("wphone", halfMasked));
    QVERIFY2(safe.success, qPrintable(safe.message));
    QVERIFY(!safe.message.isEmpty());
    // The number handed out must not contain the real one, since the caller was shown only the
    // masked form.
    QVERIFY(!safe.message.contains(phone));
    // Asked again, the same number.
    QCOMPARE(call("call/getPhonex", FormBody().add("type", 1).add("itemid", id).add("wphone", halfMasked)).message,
             safe.message);
    // A number that is not the customer's, and a customer that is not there.
    const SessionOutcome other = call("call/getPhonex", FormBody().add("type", 1).add("itemid", id).add("wphone", "111****0000"));
    QVERIFY(!other.success);
    // The code is checked along with the failure, because a broken connection would also count as
    // no success but would not carry the server's 405.
    QCOMPARE(other.code, 405);
    const SessionOutcome missing = call("call/getPhonex", FormBody().add("type", 1).add("itemid", 999999).add("wphone", halfMasked));
    QCOMPARE(missing.code, 405);
    QCOMPARE(missing.message, QStringLiteral("该客户不存在或已被删除"));

    // A listing's contact row asks the same path, naming one of the
    // listing's contacts; its number comes as the message too.
    const int listingId = m_company->listingIds().first();
    // The listing keeps its contacts as JSON inside a text field, so the text has to be parsed
    // before a phone can be taken from it.
    const QJsonArray contacts =
        QJsonDocument::fromJson(m_company->listing(listingId).value("contacts").toString().toUtf8()).array();
    QVERIFY(!contacts.isEmpty());
    // Blanks are removed first; otherwise the first three and last four characters might include
    // one, and the mask would not fit the number.
    const QString contact = contacts.first().toObject().value("phone").toString().remove(QLatin1Char(' '));
    const SessionOutcome listing = call("call/getPhonex", FormBody()
                                                              .add("type", 4)
                                                              .add("itemid", servedId(listingId))
                                                              .add("wphone", contact.left(3) + "****" + contact.right(4)));
    QVERIFY2(listing.success, qPrintable(listing.message));
    QVERIFY(listing.message.startsWith(QStringLiteral("170")));
    // For a listing the number arrives twice, as the message and as the data, and both must be
    // equal.
    QCOMPARE(listing.data.toString(), listing.message);
    const SessionOutcome stranger =
        call("call/getPhonex", FormBody().add("type", 4).add("itemid", servedId(listingId)).add("wphone", "111****0000"));
    QCOMPARE(stranger.code, 405);
    // Only the masked form is accepted. The contact's full number is refused just like a
    // stranger's.
    QCOMPARE(call("call/getPhonex", FormBody().add("type", 4).add("itemid", servedId(listingId)).add("wphone", contact)).code, 405);
}

// The contact row of one who may not see the contacts reads
// "经纪人-xx（隐号模式）" with the listing's agent: "拨打" there gets a number.
// An account whose service binding is not joined gets none at all.
void TestDemoCustomers::safeNumberForTheListingsAgentOnlyToJoinedAccounts()
{
    const int listingId = m_company->listingIds().first();
    const QString agent = m_company->listing(listingId).value("userphone").toString();
    QVERIFY(agent.size() > 7);
    // Built once and sent by both accounts, so the different outcome can come only from who is
    // signed in.
    const FormBody ask = FormBody().add("type", 4).add("itemid", servedId(listingId)).add("wphone", agent.left(3) + "****" + agent.right(4));
    const SessionOutcome safe = call("call/getPhonex", ask);
    QVERIFY2(safe.success, qPrintable(safe.message));
    QVERIFY(safe.message.startsWith(QStringLiteral("170")));

    // Filled from the service's staff list by status, which spares the test from naming a
    // particular account. It stays empty if the demo data has none, and the check below then stops
    // the test.
    QString stopped;
    const QJsonArray staff = call("call/getstaffInfo", FormBody().add("pageindex", 1)).data.toObject().value("data").toArray();
    for (const QJsonValue &row : staff) {
        if (row.toObject().value("statusname").toString() == QStringLiteral("已停用"))
            stopped = row.toObject().value("phone").toString();
    }
    QVERIFY2(!stopped.isEmpty(), "no stopped service account in the demo");
    // From here on the calls go out as the stopped account, so the request that has just worked
    // for the manager is now refused.
    QVERIFY(signInAt(m_server->rootUrl(), stopped, QStringLiteral("demo1234")));
    const SessionOutcome refused = call("call/getPhonex", ask);
    QVERIFY(!refused.success);
    QCOMPARE(refused.code, 405);
    // The message must name the account's status; this tells the refusal apart from that for an
    // unknown number, which has the code 405 too.
    QVERIFY2(refused.message.contains(QStringLiteral("已停用")), qPrintable(refused.message));
    const QString customerPhone = QStringLiteral("139****0000");
    // The rule holds for customers (type 1) as well as for listings (type 4).
    QCOMPARE(call("call/getPhonex", FormBody().add("type", 1).add("itemid", 1).add("wphone", customerPhone)).code, 405);
}

void TestDemoCustomers::seededCustomersCarryMobileNumbers()
{
    // The entry form takes eleven digits; a demo customer's own number must
    // pass it, or no demo customer could be edited.
    static const QRegularExpression mobile(QStringLiteral("^1[3-9][0-9]{9}$"));
    for (const QString &type : {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("6")}) {
        const QJsonArray rows = page(FormBody().add("type", type).add("pageindex", 1).add("pagesize", 5));
        QVERIFY(!rows.isEmpty());
        for (const QJsonValue &row : rows) {
            const RecordId id = RecordId::of(row.toObject().value("id"));
            const QJsonObject detail = call("app/clientdetails", FormBody().add("id", id)).data.toObject();
            const QString phone = detail.value("phone").toString();
            QVERIFY2(mobile.match(phone).hasMatch(), qPrintable(phone));
            // A customer may have further contacts besides the main phone, and each of their
            // numbers has to meet the same pattern.
            for (const QJsonValue &contact : detail.value("contacts").toArray())
                QVERIFY(mobile.match(contact.toObject().value("phone").toString()).hasMatch());
            // Sends the customer's own name and phone back, as a form saved without changing them
            // would, and this has to be accepted.
            const SessionOutcome edit = call("app/clientedit", FormBody()
                                                                   .add("id", id)
                                                                   .add("name", detail.value("name").toString())
                                                                   .add("phone", phone)
                                                                   .add("sex", 0));
            QVERIFY2(edit.success, qPrintable(edit.message));
        }
    }
}

// A matched house is a listing of the company; the list counts the houses
// the detail shows.
void TestDemoCustomers::matchesAreListingsOfTheCompany_data()
{
    // The words in "ids" are placeholders that the test body replaces, because the company with
    // its real listing ids is not there yet when the rows are built.
    QTest::addColumn<QString>("listType");   // app/clientposts type of the customer
    QTest::addColumn<QString>("ids");        // "sale", "rent" or a number, joined with ","
    QTest::addColumn<bool>("stored");
    QTest::newRow("sale customer, sale listings") << "3" << "sale,sale2" << true;
    QTest::newRow("rent customer, rent listing") << "4" << "rent" << true;
    // Mixes one real listing with one that does not exist, to show that the list is accepted or
    // refused as a whole.
    QTest::newRow("a listing that is not there") << "3" << "sale,999999" << false;
}

void TestDemoCustomers::matchesAreListingsOfTheCompany()
{
    QFETCH(QString, listType);
    QFETCH(QString, ids);
    QFETCH(bool, stored);
    // Listings with "types" 0 go to the sale list and all others to the rent list. The check below
    // needs two for sale and one for rent, so that every placeholder can be replaced.
    QList<int> sale, rent;
    for (int id : m_company->listingIds())
        (m_company->listing(id).value("types").toInt() == 0 ? sale : rent) << id;
    QVERIFY(sale.size() >= 2 && !rent.isEmpty());
    QStringList sent;
    // Known words turn into served ids and anything else is sent as written, so "sale,999999"
    // becomes one real id followed by 999999.
    for (const QString &part : ids.split(',')) {
        sent << (part == "sale"    ? servedId(sale.at(0)).toString()
                 : part == "sale2" ? servedId(sale.at(1)).toString()
                 : part == "rent"  ? servedId(rent.at(0)).toString()
                                   : part);
    }
    const QJsonObject row = page(FormBody().add("type", listType).add("pageindex", 1).add("pagesize", 1)).first().toObject();
    const RecordId id = RecordId::of(row.value("id"));
    // The matches are read before the action, so that a refusal can be compared with the
    // customer's earlier state and not with an assumed empty one.
    const QJsonArray before = call("app/clientdetails", FormBody().add("id", id)).data.toObject().value("matchhouse").toArray();

    const SessionOutcome matched = call("app/matchhouse", FormBody().add("ids", sent.join(',')).add("id", id));
    QCOMPARE(matched.success, stored);
    const QJsonArray after = call("app/clientdetails", FormBody().add("id", id)).data.toObject().value("matchhouse").toArray();
    // On success the expected size is the number of ids sent, not that number added to the earlier
    // matches.
    QCOMPARE(after.size(), stored ? sent.size() : before.size());
    // The full content is compared and not only its size: the valid listing in a refused request
    // must not have been stored either.
    if (!stored)
        QCOMPARE(after, before);
    const QJsonObject listed = page(FormBody().add("type", listType).add("pageindex", 1).add("pagesize", 1)).first().toObject();
    // The list is asked again for a single row, so it has to be the same customer before its match
    // count means anything.
    QCOMPARE(RecordId::of(listed.value("id")), id);
    // Two matched houses read 已配2套. A customer without any has an empty text and not a count of 0.
    QCOMPARE(listed.value("cth").toString(), after.isEmpty() ? QString() : QStringLiteral("已配%1套").arg(after.size()));
}

// A viewing is of a house that is there: a listing of the company, or a
// project for a new-house customer. Anything else would count in 带看量 and
// list as a house "房源999999".
void TestDemoCustomers::viewingsAreOfHousesThatAreThere_data()
{
    // As in the matching test, the words stand for ids that exist only once the company has been
    // built.
    QTest::addColumn<QString>("listType");
    QTest::addColumn<QString>("house");   // "sale", "rent", "project" or a number
    QTest::addColumn<bool>("stored");
    QTest::newRow("sale customer, sale listing") << "3" << "sale" << true;
    QTest::newRow("rent customer, rent listing") << "4" << "rent" << true;
    QTest::newRow("new-house customer, project") << "6" << "project" << true;
    QTest::newRow("a listing that is not there") << "3" << "999999" << false;
    // A new-house customer is checked against the projects, so an unknown id is refused here too.
    QTest::newRow("new-house customer, no such project") << "6" << "999999" << false;
}

void TestDemoCustomers::viewingsAreOfHousesThatAreThere()
{
    QFETCH(QString, listType);
    QFETCH(QString, house);
    QFETCH(bool, stored);
    // The same split by "types" as in the matching test, but one listing of each kind is enough.
    QList<int> sale, rent;
    for (int id : m_company->listingIds())
        (m_company->listing(id).value("types").toInt() == 0 ? sale : rent) << id;
    QVERIFY(!sale.isEmpty() && !rent.isEmpty());
    RecordId project;
    const SessionOutcome projects = call("mtore/newhouseposts", FormBody().add("name", QString()));
    // The projects may arrive as a plain list or inside an object under "data"; both forms lead to
    // the same rows.
    const QJsonValue projectRows = projects.data.isArray() ? projects.data : projects.data.toObject().value("data");
    if (!projectRows.toArray().isEmpty())
        project = RecordId::of(projectRows.toArray().first().toObject().value("id"));
    QVERIFY(project.isValid());
    // A house that is none of the three words is already a number and goes out unchanged.
    const QString houseId = house == "sale"      ? servedId(sale.first()).toString()
                            : house == "rent"    ? servedId(rent.first()).toString()
                            : house == "project" ? project.toString()
                                                 : house;
    // A customer of the manager's own, so that the right to record holds.
    RecordId id;
    // The first row is enough, so the loop ends after one step. Looping also copes with an empty
    // page: id then stays invalid and the check below reports it.
    for (const QJsonValue &value : page(FormBody().add("type", listType).add("pageindex", 1).add("pagesize", 30).add("gongsitype", "4"))) {
        id = RecordId::of(value.toObject().value("id"));
        break;
    }
    QVERIFY(id.isValid());
    // New-house viewings are read with type 1, all others with type 0. The reading after the
    // action uses the same choice, so the two numbers can be compared.
    const int before = call("app/clientdaikanposts", FormBody().add("id", id).add("type", listType == "6" ? 1 : 0))
                           .data.toArray()
                           .size();
    const SessionOutcome added =
        call("app/daikanadd", FormBody().add("clientid", id).add("houseids", houseId).add("remark", "看房").add("tixing", 0));
    QCOMPARE(added.success, stored);
    // The same message for a missing listing and a missing project; for accepted rows there is no
    // message to check.
    if (!stored)
        QCOMPARE(added.message, QStringLiteral("请选择带看房源"));
    // Read back from the server, so a viewing that was refused but stored anyway would be noticed.
    QCOMPARE(call("app/clientdaikanposts", FormBody().add("id", id).add("type", listType == "6" ? 1 : 0)).data.toArray().size(),
             before + (stored ? 1 : 0));
}

// A customer is marked dealt once: a second mark is refused and the
// transfers (流转记录) tell of the deal once.
void TestDemoCustomers::dealtOnceStandsOnceInTheTransfers()
{
    // Uses the manager's own customers again (gongsitype 4), which the marking as dealt is tried
    // on.
    const QJsonArray own = page(FormBody().add("type", "3").add("pageindex", 1).add("pagesize", 30).add("gongsitype", "4"));
    RecordId id;
    for (const QJsonValue &value : own) {
        // Demo customers may already be dealt, and for those the first mark would be refused. The
        // first one without the mark is taken.
        if (!value.toObject().value("qianyue").toBool()) {
            id = RecordId::of(value.toObject().value("id"));
            break;
        }
    }
    QVERIFY(id.isValid());
    QVERIFY(call("app/clientqianyue", FormBody().add("id", id)).success);
    const SessionOutcome again = call("app/clientqianyue", FormBody().add("id", id));
    // The refusal has a message of its own, so it can't be mistaken for a missing customer or a
    // missing right.
    QVERIFY(!again.success);
    QCOMPARE(again.message, QStringLiteral("该客户已成交"));
    // Other transfers can stand in the history, so only entries that speak of the deal are
    // counted. A second entry from the refused call would make this 2.
    int deals = 0;
    for (const QJsonValue &entry : call("app/clientchagerposts", FormBody().add("id", id)).data.toArray())
        deals += entry.toObject().value("content").toString().contains(QStringLiteral("标记成交")) ? 1 : 0;
    QCOMPARE(deals, 1);
}

// Provides the main function that builds the application object and runs the slots. The class is
// declared in this source file and uses Q_OBJECT, so its generated moc code has to be included
// after it.
QTEST_MAIN(TestDemoCustomers)
#include "tst_democustomers.moc"
