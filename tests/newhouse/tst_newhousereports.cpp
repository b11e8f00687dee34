/*
 * Checks customer reports from two sides: through requests to a running server, and by calling the
 * client's record readers, edit form and text functions directly. init() starts a new fixture for
 * each test and cleanup() drops it, so edits and deletions do not carry over and the expected
 * totals can be exact. list() and detail() are the common way to read the server's state before
 * and after a change. storedRuleLimitsTheShownDigits() also builds its own database and calls a
 * handler directly, because it needs rules that differ between projects.
 */
#include "TestSupport.h"
#include "DemoStandin.h"
#include "NewHouseFixture.h"

#include "core/RecordId.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "newhouse/baobei/BaoBeiEditWidget.h"
#include "newhouse/baobei/BaoBeiModels.h"
#include "newhouse/baobei/NewHouseBaoBeiListWidget.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// The customer reports: the stand-in's report paths (lists and who sees
// them, the masked phone it insists on, edits, grading, deletion) and the
// client's records, cell texts and edit body.
class TestNewHouseReports : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ownAndManagedListsPage();
    void agentManagesNothing();
    void phoneShowingMoreThanTheRuleIsRefused_data();
    void phoneShowingMoreThanTheRuleIsRefused();
    void editWithAmpersandRemarkChangesOnlyThatReport();
    void gradingAndDeletion();
    void storedRuleLimitsTheShownDigits_data();
    void storedRuleLimitsTheShownDigits();
    void recordsReadEverySpelling();
    void stateCellTexts();
    void demoMasksByEachProjectsRule();
    void editKeepsChoicesItDoesNotList_data();
    void editKeepsChoicesItDoesNotList();
    void editKeepsARatioSentAsANumber_data();
    void editKeepsARatioSentAsANumber();

private:
    QJsonObject list(const QString &path, const FormBody &body);
    QJsonObject detail(RecordId id);
    std::unique_ptr<NewHouseFixture> m_fixture;
};

void TestNewHouseReports::init()
{
    // Qt Test calls init() before every data row as well. Without a new fixture, the client stored
    // by one row of phoneShowingMoreThanTheRuleIsRefused() would still be counted in the next.
    m_fixture = std::make_unique<NewHouseFixture>();
    // When this fails, Qt Test does not run the test function, so the tests need not check the
    // fixture again.
    QVERIFY(m_fixture->start());
}

void TestNewHouseReports::cleanup()
{
    m_fixture.reset();
}

QJsonObject TestNewHouseReports::list(const QString &path, const FormBody &body)
{
    // A refused call becomes an empty object, in which "total" reads as 0 and a text as empty.
    // Where the refusal itself is the point, the tests call sessionCall() and look at success.
    const SessionOutcome outcome = sessionCall(path, body);
    return outcome.success ? outcome.data.toObject() : QJsonObject();
}

QJsonObject TestNewHouseReports::detail(RecordId id)
{
    const SessionOutcome outcome = sessionCall(api::nhbaobei_baobeidetail, FormBody().add("id", id));
    return outcome.success ? outcome.data.toObject() : QJsonObject();
}

void TestNewHouseReports::ownAndManagedListsPage()
{
    // A page size of 100 is above the 60 reports expected, so one answer holds them all and the
    // states can be gathered without paging.
    const QJsonObject managed = list(api::nhbaobei_managerposts, FormBody().add("pageindex", 1).add("pagesize", 100));
    QCOMPARE(managed.value("total").toInt(), 60);
    const QJsonObject own = list(api::nhouse_nhbaobeiposts, FormBody().add("pageindex", 1).add("pagesize", 100));
    // The own list has to be a real part of the managed one: at least 15 reports, but fewer than
    // all 60.
    QVERIFY(own.value("total").toInt() >= 15);
    QVERIFY(own.value("total").toInt() < 60);
    // Every state is among the demo reports.
    QSet<QString> states;
    for (const QJsonValue &row : managed.value("data").toArray())
        states.insert(row.toObject().value("state").toString());
    // The set drops repeats, so this counts different state texts and not reports.
    QCOMPARE(states.size(), 6);
    // Pages: 60 in pages of 25 leave 10 on page 3.
    const QJsonObject third = list(api::nhbaobei_managerposts, FormBody().add("pageindex", 3).add("pagesize", 25));
    QCOMPARE(third.value("data").toArray().size(), 10);
    // A search by report number finds just that report.
    const RecordId id = RecordId::of(managed.value("data").toArray().first().toObject().value("id"));
    const QJsonObject one = list(api::nhbaobei_managerposts, FormBody().add("bianhao", id).add("pageindex", 1));
    QCOMPARE(one.value("total").toInt(), 1);
    // A search word with "%" is no wildcard.
    QCOMPARE(list(api::nhouse_nhbaobeiposts, FormBody().add("cname", "%")).value("total").toInt(), 0);
}

void TestNewHouseReports::agentManagesNothing()
{
    // Replaces the fixture's first sign-in, which sees all reports; the calls below are made as
    // the agent.
    QVERIFY(m_fixture->signIn(m_fixture->agentPhone()));
    const QJsonObject managed = list(api::nhbaobei_managerposts, FormBody().add("pageindex", 1).add("pagesize", 100));
    QCOMPARE(managed.value("total").toInt(), 0);
    // Nor may the agent grade a report of another.
    const SessionOutcome grade = sessionCall(api::nhbaobei_changestate, FormBody().add("id", 1).add("state", 1));
    QVERIFY(!grade.success);
}

void TestNewHouseReports::phoneShowingMoreThanTheRuleIsRefused_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<bool>("stored");
    // The demo projects show the first 3 and the last 4 digits.
    QTest::newRow("masked 3+4") << QStringLiteral("138****5678") << true;
    // The counts of the rule are a limit and not a demand: showing no digit at all is accepted.
    QTest::newRow("all masked") << QStringLiteral("***********") << true;
    QTest::newRow("whole") << QStringLiteral("13812345678") << false;
    // Eleven cells, but four digits in front where three are allowed.
    QTest::newRow("one digit too many") << QStringLiteral("1381***5678") << false;
    // The shown digits keep to 3 + 4, yet 3 + 3 + 4 makes ten cells, and a phone must have eleven.
    QTest::newRow("ten cells") << QStringLiteral("138***5678") << false;
    // The length and the outer digits fit; only the hidden cells are wrong, since they hold
    // letters and not asterisks.
    QTest::newRow("letters") << QStringLiteral("138abcd5678") << false;
}

void TestNewHouseReports::phoneShowingMoreThanTheRuleIsRefused()
{
    QFETCH(QString, phone);
    QFETCH(bool, stored);
    const QJsonArray contacts{QJsonObject{{"name", "测试客户"}, {"sex", "先生"}, {"phone", phone}}};
    // The contacts travel as one JSON text inside a single form field, so they are written out
    // before the body is built.
    const QString info = QString::fromUtf8(QJsonDocument(contacts).toJson(QJsonDocument::Compact));
    const SessionOutcome outcome = sessionCall(api::nhbaobei_baobeiadd,
                                               FormBody().add("xiangmu", "3001,3002").add("clientinfo", info)
                                                   .add("kanfang1", "").add("kanfang2", ""));
    QCOMPARE(outcome.success, stored);
    const QJsonObject own = list(api::nhouse_nhbaobeiposts, FormBody().add("cname", "测试客户"));
    // One client for two projects makes two reports. A refused phone leaves none, so neither
    // project may have been stored before the refusal.
    QCOMPARE(own.value("total").toInt(), stored ? 2 : 0);
}

void TestNewHouseReports::editWithAmpersandRemarkChangesOnlyThatReport()
{
    const QJsonArray rows = list(api::nhbaobei_managerposts, FormBody().add("pagesize", 2)).value("data").toArray();
    const RecordId id = RecordId::of(rows.at(0).toObject().value("id"));
    // Read before the edit, to be compared afterwards: report 999 is the one that a badly escaped
    // remark would hit.
    const QString otherRemark = detail(idOf(999)).value("remark").toString();
    BaoBeiDetailMessage_Model::DetailData data = BaoBeiDetailMessage_Model::DetailData::fromJson(detail(id));
    QCOMPARE(data.id, id);
    // Sent raw, this would be read as the remark "x" followed by a second id field with 999. The
    // edit would then lose part of the remark or change the wrong report.
    data.remark = QStringLiteral("x&id=999");
    // Both ends are set, two hours apart, so that the form's check of the viewing window does not
    // stop the edit.
    data.kanfang1 = QStringLiteral("2026-12-01 09时");
    data.kanfang2 = QStringLiteral("2026-12-01 11时");
    BaoBeiEditWidget form;
    form.setBaoBeiMessage(data);
    QString warning;
    // collect() reports a refusal by returning an empty map and putting the reason into warning; a
    // filled map is ready to be sent.
    const QMap<QString, QString> fields = form.collect(&warning);
    QVERIFY2(!fields.isEmpty(), qPrintable(warning));
    const SessionOutcome outcome = sessionCall(api::nhbaobei_baobeimodify, FormBody::fromMap(fields));
    QVERIFY(outcome.success);
    QCOMPARE(detail(id).value("remark").toString(), QStringLiteral("x&id=999"));
    QCOMPARE(detail(idOf(999)).value("remark").toString(), otherRemark);
    // A window whose end is not after its start is refused by the form.
    data.kanfang2 = data.kanfang1;
    form.setBaoBeiMessage(data);
    QVERIFY(form.collect(&warning).isEmpty());
    QCOMPARE(warning, QStringLiteral("看房结束时间不能小于等于起始时间！"));
}

void TestNewHouseReports::gradingAndDeletion()
{
    const RecordId id = RecordId::of(list(api::nhbaobei_managerposts, FormBody().add("pagesize", 1)).value("data").toArray()
                                         .first().toObject().value("id"));
    // The reason holds angle brackets to show that it comes back letter for letter, neither
    // stripped nor turned into entities.
    QVERIFY(sessionCall(api::nhbaobei_changestate, FormBody().add("id", id).add("remark", "重复<报备>").add("state", 5))
                .success);
    QCOMPARE(detail(id).value("state").toString(), QStringLiteral("无效"));
    QCOMPARE(detail(id).value("wuxiaoremark").toString(), QStringLiteral("重复<报备>"));
    // Grading is not final: a report just marked invalid with 5 takes 2 and reads as "B级".
    QVERIFY(sessionCall(api::nhbaobei_changestate, FormBody().add("id", id).add("state", 2)).success);
    QCOMPARE(detail(id).value("state").toString(), QStringLiteral("B级"));
    // The numbers 5 and 2 were accepted above; 6 lies outside the range and must be refused.
    QVERIFY(!sessionCall(api::nhbaobei_changestate, FormBody().add("id", id).add("state", 6)).success);
    QVERIFY(sessionCall(api::nhbaobei_baobeidelete, FormBody().add("id", id)).success);
    QVERIFY(!sessionCall(api::nhbaobei_baobeidetail, FormBody().add("id", id)).success);
    // One of the 60 reports is gone, and it is missing from the total as well as from the detail
    // path.
    QCOMPARE(list(api::nhbaobei_managerposts, FormBody()).value("total").toInt(), 59);
}

void TestNewHouseReports::storedRuleLimitsTheShownDigits_data()
{
    QTest::addColumn<QString>("projects");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<bool>("stored");
    // Project 3001 shows 3 + 4 digits, 3002 only the last 4, 3003 keeps the
    // counts of its project row (3 + 4).
    QTest::newRow("3+4 to 3001") << "3001" << "138****5678" << true;
    QTest::newRow("whole to 3001") << "3001" << "13812345678" << false;
    QTest::newRow("4+4 to 3001") << "3001" << "1381***5678" << false;
    // The strictest project decides for the whole request: 138 in front is fine for 3001, but 3002
    // allows no leading digit, so the request is refused.
    QTest::newRow("3+4 to 3001 and 3002") << "3001,3002" << "138****5678" << false;
    // Shows nothing in front and four digits at the end, which is within 3 + 4 and within 0 + 4.
    QTest::newRow("0+4 to 3001 and 3002") << "3001,3002" << "*******5678" << true;
    QTest::newRow("whole to 3003") << "3003" << "13812345678" << false;
    QTest::newRow("3+4 to 3003") << "3003" << "138****5678" << true;
}

void TestNewHouseReports::storedRuleLimitsTheShownDigits()
{
    QFETCH(QString, projects);
    QFETCH(QString, phone);
    QFETCH(bool, stored);
    // Declared before the company that uses a file in it, so it is removed after the company is
    // gone.
    QTemporaryDir dir;
    const QString path = dir.filePath("company.db");
    standin::DemoOptions options;
    options.listings = 20;
    options.stores = 1;
    options.staffPerStore = 2;
    std::unique_ptr<standin::DemoCompany> company = standin::DemoCompany::create(path, options);
    QVERIFY(company);
    {
        // The block ends the lives of the connection and the query before removeDatabase() is
        // called; Qt warns and leaves queries unusable if a connection is removed while still in
        // use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rules"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("create table if not exists nhpolicy(nhid int primary key, telbefore int, telafter int)"));
        // Replaces a policy that may already be stored under the same key. Project 3003 is left
        // out, so for it the counts of the project row apply.
        QVERIFY(query.exec("insert or replace into nhpolicy(nhid, telbefore, telafter) values(3001, 3, 4), (3002, 0, 4)"));
        // The project row of 3001 would allow more; the stored rule holds.
        QVERIFY(query.exec("update nhproject set telbefore = '11', telafter = '0' where id = 3001"));
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("rules"));
    standin::StandinServer server;
    company->install(server);
    // The handler is called as a plain function, with no connection and no sign-in, so the outcome
    // depends only on the form and the database prepared above.
    const standin::Handler add = server.handler(QStringLiteral("nhbaobei/baobeiadd"));
    QVERIFY(add);
    const QJsonArray contacts{QJsonObject{{"name", "规则客户"}, {"sex", "女士"}, {"phone", phone}}};
    standin::Request request;
    request.path = QStringLiteral("nhbaobei/baobeiadd");
    request.form = {{"xiangmu", projects},
                    {"clientinfo", QString::fromUtf8(QJsonDocument(contacts).toJson(QJsonDocument::Compact))}};
    const standin::Reply reply = add(request);
    // The result is the code inside the JSON body; 200 means stored.
    const int code = QJsonDocument::fromJson(reply.body).object().value("code").toInt();
    QCOMPARE(code == 200, stored);
}

// A report's fields read as the shared readers read them: an id or a state
// sent as a number is read from it, a flag 1 is set; rows that are no
// records are passed over.
void TestNewHouseReports::recordsReadEverySpelling()
{
    const QJsonObject reply{{"total", 3},
                            {"data", QJsonArray{QJsonObject{{"id", "12"}, {"state", 3}, {"cname", "王"}},
                                                QJsonObject{{"id", 7}, {"state", "B级"}}, 5}}};
    NewHouseBaoBeiList_Model model(reply);
    // The total is taken as the server sent it and is not recounted: it stays 3 although the entry
    // 5 is no object and is dropped, which leaves two rows.
    QCOMPARE(model.total, 3);
    QCOMPARE(model.dataList.size(), 2);
    QCOMPARE(model.dataList.at(0).id, idOf(12));   // an id spelt as text
    QCOMPARE(model.dataList.at(0).state, QStringLiteral("3"));
    QCOMPARE(model.dataList.at(1).id, idOf(7));
    const auto data = BaoBeiDetailMessage_Model::DetailData::fromJson(
        QJsonObject{{"canedit", 1}, {"own", "1"}, {"id", 4}, {"shoufu", 0.3}});
    QCOMPARE(data.canedit, true);
    QCOMPARE(data.own, true);
    QCOMPARE(data.shoufu, QStringLiteral("0.3"));
    QCOMPARE(data.id, idOf(4));
    // An array in place of an object gives a record with default fields, and its id equals an
    // empty RecordId.
    QCOMPARE(BaoBeiDetailMessage_Model::DetailData::fromJson(QJsonArray{}).id, RecordId());
}

void TestNewHouseReports::stateCellTexts()
{
    NewHouseBaoBeiList_Model::ListData row;
    row.storename = QStringLiteral("三里庵店");
    row.baobeiren = QStringLiteral("张三");
    // The row's state has not been set, and an empty state is shown as waiting for confirmation,
    // in red. A state that is set is shown as plain text, as the check after "B级" demands.
    QCOMPARE(NewHouseBaoBeiListWidget::displayTexts(row).value("key_state").toString(),
             QStringLiteral("<span style=\"color:red;\">等待确认</span>"));
    QCOMPARE(NewHouseBaoBeiListWidget::displayTexts(row).value("key_people").toString(), QStringLiteral("三里庵店-张三"));
    row.state = QStringLiteral("B级");
    QCOMPARE(NewHouseBaoBeiListWidget::displayTexts(row).value("key_state").toString(), QStringLiteral("B级"));
    // A start without an end is refused with a message of its own, before any comparison of the
    // two times.
    QCOMPARE(baobei::viewingWindowError(QStringLiteral("2026-01-01 09时"), QString()),
             QStringLiteral("看房结束开始和结束时间都要选择!"));
    // The limit is inclusive: 100 gives no error, 100.0001 does.
    QCOMPARE(baobei::downPaymentError(QStringLiteral("100")), QString());
    // Too large a number and a text that is no usable number get different messages. A mere test
    // for more than 100 would let nan through, since every ordering comparison with it is false.
    QCOMPARE(baobei::downPaymentError(QStringLiteral("100.0001")), QStringLiteral("首付比例不能大于100"));
    // No ratio at all is never one that passes.
    for (const char *typed : {"nan", "inf", "1e400"})
        QCOMPARE(baobei::downPaymentError(QLatin1String(typed)), QStringLiteral("首付比例不正确"));
}

void TestNewHouseReports::demoMasksByEachProjectsRule()
{
    // The rule each project shows in the project list, as the picker hands it on.
    QHash<RecordId, QPair<int, int>> rules;
    const QJsonObject projects = list(api::nhouse_posts, FormBody().add("pageindex", 1).add("pagesize", 100));
    for (const QJsonValue &value : projects.value("data").toArray()) {
        const QJsonObject project = value.toObject();
        // Going through QVariant reads the count whether it was sent as text or as a number;
        // QJsonValue::toInt() alone would give 0 for a text.
        rules.insert(RecordId::of(project.value("id")), qMakePair(project.value("telbefore").toVariant().toInt(),
                                                            project.value("telafter").toVariant().toInt()));
    }
    QVERIFY(!rules.isEmpty());
    QSet<int> shown;
    const QJsonObject managed = list(api::nhbaobei_managerposts, FormBody().add("pageindex", 1).add("pagesize", 100));
    for (const QJsonValue &value : managed.value("data").toArray()) {
        const QJsonObject report = value.toObject();
        const RecordId project = RecordId::of(report.value("nhid"));
        // Checked before the lookup, because value() answers (0, 0) for an unknown project and the
        // mask checks below would then measure against a rule nobody set.
        QVERIFY2(rules.contains(project), qPrintable(project.toString()));
        const QPair<int, int> rule = rules.value(project);
        const QString phone = report.value("cphone").toString();
        QCOMPARE(phone.size(), 11);
        // For the rule 3 + 4 this wants 11 - 3 - 4 = 4 asterisks in all. The next check wants the
        // same four starting at position 3, so together they rule out an asterisk among the shown
        // digits.
        QCOMPARE(phone.count(QLatin1Char('*')), 11 - rule.first - rule.second);
        QCOMPARE(phone.mid(rule.first, 11 - rule.first - rule.second), QString(11 - rule.first - rule.second, '*'));
        // The stored policy and the project row agree.
        const SessionOutcome policy = sessionCall(api::nhouse_nhzhengce, FormBody().add("id", project));
        QVERIFY(policy.success);
        const QJsonObject stored = policy.data.toObject();
        // A policy whose two counts add up to 0 sets no rule of its own, so it is not compared
        // with the project row.
        if (stored.value("telbefore").toInt() + stored.value("telafter").toInt() > 0)
            QCOMPARE(qMakePair(stored.value("telbefore").toInt(), stored.value("telafter").toInt()), rule);
        // Packs the pair into one number: 3 and 4 give 304. Neither count can pass 11, so two
        // different rules cannot share a number.
        shown.insert(rule.first * 100 + rule.second);
    }
    // The demo's projects all ask for the first three and the last four
    // digits, so its reports read alike.
    QCOMPARE(shown, QSet<int>{304});
}


void TestNewHouseReports::editKeepsChoicesItDoesNotList_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::newRow("first home not listed") << "shoutao" << QStringLiteral("三套");
    QTest::newRow("registration not listed") << "huji" << QStringLiteral("港澳台");
    QTest::newRow("marriage not listed") << "hunyin" << QStringLiteral("丧偶");
    QTest::newRow("payment not listed") << "fukuanfangshi" << QStringLiteral("分期付款");
    QTest::newRow("listed item") << "shebao" << QStringLiteral("有");
    // An empty choice has to stay empty; a form that fell back to the first item of its list would
    // send a value nobody chose.
    QTest::newRow("never set") << "shebao" << QString();
}

// Opening a report's edit form and saving it untouched sends back every
// choice as it was stored, also one the form's list does not offer.
void TestNewHouseReports::editKeepsChoicesItDoesNotList()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QJsonObject record{{"id", 7}, {"shoutao", "首套"}, {"huji", "本地户口"}, {"shebao", "无"},
                       {"hunyin", "已婚"}, {"fukuanfangshi", "商业贷款"}};
    // insert() replaces the value already under the key, so exactly one choice differs from the
    // listed defaults.
    record.insert(key, stored);
    BaoBeiEditWidget form;
    form.setBaoBeiMessage(BaoBeiDetailMessage_Model::DetailData::fromJson(record));
    QString warning;
    const QMap<QString, QString> fields = form.collect(&warning);
    QVERIFY2(!fields.isEmpty(), qPrintable(warning));
    // All five choices are compared, not just the one under test, so a change to a neighbouring
    // field is noticed too.
    for (const char *name : {"shoutao", "huji", "shebao", "hunyin", "fukuanfangshi"})
        QCOMPARE(fields.value(QLatin1String(name)), record.value(QLatin1String(name)).toString());
}

void TestNewHouseReports::editKeepsARatioSentAsANumber_data()
{
    QTest::addColumn<QJsonValue>("sent");
    QTest::addColumn<QString>("shown");
    QTest::newRow("text") << QJsonValue("30") << "30";
    QTest::newRow("whole number") << QJsonValue(30) << "30";
    QTest::newRow("fraction") << QJsonValue(32.5) << "32.5";
    // Marks a field that is left out of the record altogether, as opposed to the next row, where
    // the field is present but null. Both must read as no ratio.
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "";
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "";
}

// A down-payment ratio the server sends as a JSON number is still the
// report's ratio: the edit form shows it and an untouched save keeps it.
void TestNewHouseReports::editKeepsARatioSentAsANumber()
{
    QFETCH(QJsonValue, sent);
    QFETCH(QString, shown);
    QJsonObject record{{"id", 7}};
    if (!sent.isUndefined())
        record.insert("shoufu", sent);
    const auto data = BaoBeiDetailMessage_Model::DetailData::fromJson(record);
    // The record is checked before the form is, so a failure tells whether the ratio was lost in
    // reading the JSON or on its way through the form.
    QCOMPARE(data.shoufu, shown);
    BaoBeiEditWidget form;
    form.setBaoBeiMessage(data);
    QString warning;
    QCOMPARE(form.collect(&warning).value("shoufu"), shown);
}

QTEST_MAIN(TestNewHouseReports)
#include "tst_newhousereports.moc"
