#include "TestSupport.h"
#include "../widgets/ScriptedAlerts.h"
#include "CustomerFixture.h"

#include "customer/SaleCustomer_DetailWidget.h"
#include "widgets/listing/HouseBookDetailFollowHistoryWidget.h"
#include "widgets/controls/OmitLabel.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "widgets/controls/CustomComboBox.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkProxy>
#include <QPushButton>
#include <QSignalSpy>

using standin::Reply;
using standin::Request;
using standin::StandinServer;
using namespace CustomerFixture;

namespace {

// An agent who may assign the store's pooled customers and sees full numbers
// of rent customers and of pooled sale customers.
const Rights kAgentRights{{38, 1, QString()}, {39, -1, QString()}, {40, 1, QString()}, {41, -1, QString()},
                          {42, 1, QStringLiteral("分配")}, {53, -1, QString()}, {113, -1, QStringLiteral("购房")}};

QStringList comboItems(QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

// The customer detail page against a scripted server: what the second demo
// account sees, the dealt stamp, refused and wrong-shaped replies, and every
// action's body, reload and signals.
class TestCustomerDetail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void secondAccountSees_data();
    void secondAccountSees();
    void contentAndEscapedLinks();
    void dealtStampHidesActions();
    void longNameIsCutWithTooltip();
    void followTabListsTheCustomersFollowUps();
    void refusedCustomerKeepsRecord();
    void wrongShapeKeepsRecord();
    void actions_data();
    void actions();
    void refusedActionChangesNothing();

private:
    void load(SaleCustomer_DetailWidget &page, int id, int kind = 1);
    int detailLoads() const { return m_server->requestsTo(QStringLiteral("app/clientdetails")).size(); }

    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<StandinServer> m_server;
    QJsonObject m_customer;
};

void TestCustomerDetail::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestCustomerDetail::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    m_server = std::make_unique<StandinServer>();
    QVERIFY(m_server->start());
    initApiPaths(m_server->rootUrl());
    requestTransferTimeoutMs = 3000;
    QVERIFY(openDatabases());
    signInAs(false, kAgentRights);
    m_customer = customer(15);
    m_server->setHandler(QStringLiteral("app/clientdetails"), [this](const Request &) {
        return Reply::envelope(200, m_customer);
    });
}

void TestCustomerDetail::cleanup()
{
    m_server.reset();
    requestTransferTimeoutMs = 30000;
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_ui.reset();
    m_root.reset();
}

void TestCustomerDetail::load(SaleCustomer_DetailWidget &page, int id, int kind)
{
    const int before = detailLoads();
    page.setCustomerId(id, kind);
    QTRY_VERIFY(detailLoads() > before && page.record().id == m_customer.value("id").toInt());
}

void TestCustomerDetail::secondAccountSees_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("ntype");
    QTest::addColumn<bool>("sike");
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QStringList>("menu");
    QTest::addColumn<bool>("stateButton");
    QTest::addColumn<bool>("editButton");
    QTest::newRow("other agent's sale customer") << 1 << 0 << true << kOther << "139********" << QStringList{"操作"}
                                                 << false << false;
    QTest::newRow("other agent's rent customer") << 2 << 0 << true << kOther << "13912345678" << QStringList{"操作"}
                                                 << false << false;
    QTest::newRow("own customer") << 1 << 0 << true << kMe << "13912345678" << QStringList{"操作", "转为公客"}
                                  << false << true;
    QTest::newRow("store pool, sale") << 1 << 1 << false << "" << "13912345678" << QStringList{"操作", "分配他人"}
                                      << false << false;
    QTest::newRow("company pool, rent") << 2 << 2 << false << "" << "139********" << QStringList{"操作", "分配他人"}
                                        << false << false;
}

void TestCustomerDetail::secondAccountSees()
{
    QFETCH(int, kind);
    QFETCH(int, ntype);
    QFETCH(bool, sike);
    QFETCH(QString, author);
    m_customer = customer(15, ntype, sike, author);
    SaleCustomer_DetailWidget page(nullptr, 1);
    load(page, 15, kind);
    QTEST(page.findChild<QLabel *>("phoneLabel")->text(), "phone");
    auto *combo = page.findChild<CustomComboBox *>("comboBox_modify");
    QTEST(comboItems(combo), "menu");
    QVERIFY(!combo->isHidden());
    QTEST(!page.findChild<QPushButton *>("pushButton_modifyStatus")->isHidden(), "stateButton");
    QTEST(!page.findChild<QPushButton *>("editPushButton")->isHidden(), "editButton");
    QCOMPARE(page.findChild<QPushButton *>("pushButton_jianRu")->isHidden(), ntype == 0);
}

void TestCustomerDetail::contentAndEscapedLinks()
{
    SaleCustomer_DetailWidget page(nullptr, 1);
    load(page, 15, 2);
    QCOMPARE(page.findChild<QLabel *>("nameLabel")->text(), QStringLiteral("李四(来源:网络)"));
    QCOMPARE(page.findChild<QLabel *>("sexLabel")->text(), QStringLiteral("女士"));
    QCOMPARE(page.findChild<QLabel *>("demandLabel")->text(), QStringLiteral("政务区;80-120平;100-150元/月;2-10层;"));
    QCOMPARE(page.findChild<QLabel *>("label_belong")->text(), QStringLiteral("归属：张三(剩余5天)"));
    const QList<QLabel *> links = page.matchHouseLabels();
    QCOMPARE(links.size(), 2);
    QVERIFY(links.first()->text().contains(QStringLiteral("翠湖苑&lt;b&gt;3&lt;/b&gt;")));
    QVERIFY(links.first()->text().contains(QStringLiteral("href=\"7\"")));
    QStringList chips;
    for (QLabel *chip : page.tagChips())
        chips << chip->text();
    QCOMPARE(chips, (QStringList{" 按揭 ", " 全款 ", " 学区 "}));
    m_customer.insert("matchhouse", QJsonArray{QJsonObject{{"id", 3}, {"name", "c"}}});
    load(page, 15, 2);
    QCOMPARE(page.matchHouseLabels().size(), 1);
}

void TestCustomerDetail::dealtStampHidesActions()
{
    signInAs(true, {});
    m_customer = customer(15, 0, true, kMe);
    m_customer.insert("chengjiao", true);
    SaleCustomer_DetailWidget page(nullptr, 1);
    load(page, 15);
    QVERIFY(page.dealtStamp() && !page.dealtStamp()->isHidden());
    for (const char *name : {"comboBox_modify", "editPushButton", "matchPutton", "pushButton_jianRu"})
        QVERIFY2(page.findChild<QWidget *>(name)->isHidden(), name);
    QVERIFY(!page.addAllowedNow());
    m_customer.insert("chengjiao", false);
    load(page, 15);
    QVERIFY(page.dealtStamp()->isHidden());
    QVERIFY(!page.findChild<QWidget *>("comboBox_modify")->isHidden());
    QVERIFY(!page.findChild<QWidget *>("editPushButton")->isHidden());
    QVERIFY(page.addAllowedNow());
    m_customer.insert("ntype", 1);
    load(page, 15);
    QVERIFY(!page.addAllowedNow());
}

void TestCustomerDetail::longNameIsCutWithTooltip()
{
    const QString longName = QStringLiteral("欧阳诸葛司马上官长孙慕容令狐皇甫东方");
    const QString full = longName + QStringLiteral("(来源:网络)");
    m_customer.insert(QStringLiteral("name"), longName);
    SaleCustomer_DetailWidget page(nullptr, 1);
    page.resize(850, 610);
    page.show();
    load(page, 15);
    auto *name = page.findChild<OmitLabel *>(QStringLiteral("nameLabel"));
    QVERIFY(name);
    const QWidget *left = page.findChild<QWidget *>(QStringLiteral("leftWidget"));
    const QWidget *sex = page.findChild<QWidget *>(QStringLiteral("sexLabel"));
    // Cut at the right inside the left column, the salutation still beside
    // it, the whole text as tooltip.
    QTRY_VERIFY(name->text().endsWith(QStringLiteral("…")));
    QCOMPARE(name->fullText(), full);
    QCOMPARE(name->tipText(), full);
    QVERIFY(name->text().size() < full.size());
    const QRect nameBox(name->mapTo(left, QPoint(0, 0)), name->size());
    const QRect sexBox(sex->mapTo(left, QPoint(0, 0)), sex->size());
    QVERIFY(left->rect().contains(nameBox));
    QVERIFY(sex->isVisible() && left->rect().contains(sexBox));
    QVERIFY(nameBox.right() < sexBox.left());

    // A short name of the next customer is shown whole, without a stale tip.
    m_customer.insert(QStringLiteral("name"), QStringLiteral("李四"));
    load(page, 15);
    QTRY_COMPARE(name->text(), QStringLiteral("李四(来源:网络)"));
    QCOMPARE(name->tipText(), QString());
}

void TestCustomerDetail::followTabListsTheCustomersFollowUps()
{
    signInAs(true, {});
    m_customer = customer(15, 0, false, kMe);
    SaleCustomer_DetailWidget page(nullptr, 1);
    load(page, 15);
    page.switchTab(1);
    auto *follows = qobject_cast<CustomerFollowHistoryWidget *>(page.followTab());
    QVERIFY(follows);
    QTRY_VERIFY(!m_server->requestsTo(QStringLiteral("app/followposts")).isEmpty());
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/followposts")).last().field(QStringLiteral("id")),
             QStringLiteral("15"));
    QVERIFY(!follows->addButton()->isHidden());
}

void TestCustomerDetail::refusedCustomerKeepsRecord()
{
    SaleCustomer_DetailWidget page(nullptr, 1);
    load(page, 15);
    m_server->setHandler(QStringLiteral("app/clientdetails"), [](const Request &) {
        return Reply::envelope(405, QJsonValue(), QStringLiteral("该客户不存在或已被删除"));
    });
    page.setCustomerId(16, 1);
    QTRY_VERIFY(m_ui->events.contains(QStringLiteral("warning:该客户不存在或已被删除")));
    QCOMPARE(page.record().id, 15);
    QCOMPARE(page.findChild<QLabel *>("nameLabel")->text(), QStringLiteral("李四(来源:网络)"));
}

void TestCustomerDetail::wrongShapeKeepsRecord()
{
    ScriptedAlerts alerts;
    SaleCustomer_DetailWidget page(nullptr, 1);
    load(page, 15);
    m_server->setHandler(QStringLiteral("app/clientdetails"), [](const Request &) {
        return Reply::envelope(200, QJsonArray{1, 2});
    });
    page.download_DetailMessage();
    QVERIFY(alerts.waitForBox(0));
    QCOMPARE(page.record().id, 15);
    QCOMPARE(page.findChild<QLabel *>("nameLabel")->text(), QStringLiteral("李四(来源:网络)"));
}

void TestCustomerDetail::actions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("fields");   // name=value, decoded
    QTest::addColumn<bool>("reload");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("picksIn");
    QTest::newRow("assign") << "assign" << "app/clientfenpei" << QStringList{"id=15", "staffid=42"} << true << false << false;
    QTest::newRow("pool") << "pool" << "app/clientgongke" << QStringList{"id=15", "type=1"} << true << true << false;
    QTest::newRow("dealt") << "dealt" << "app/clientqianyue" << QStringList{"id=15"} << true << false << false;
    QTest::newRow("pick in") << "pickin" << "app/clientjianru" << QStringList{"id=15"} << true << true << true;
    QTest::newRow("delete") << "delete" << "app/clientdelete" << QStringList{"id=15"} << false << true << false;
    QTest::newRow("state") << "state" << "app/clientchangestate" << QStringList{"id=15", "state=C"} << true << false << false;
    QTest::newRow("match") << "match" << "app/matchhouse" << QStringList{"ids=7,9,12", "id=15"} << true << false << false;
}

void TestCustomerDetail::actions()
{
    QFETCH(QString, action);
    QFETCH(QString, path);
    QFETCH(QStringList, fields);
    QFETCH(bool, reload);
    QFETCH(bool, closes);
    QFETCH(bool, picksIn);
    signInAs(true, {});
    ScriptedAlerts alerts;
    m_server->script(path, Reply::envelope(200, QJsonValue()));
    SaleCustomer_DetailWidget page(nullptr, 1);
    load(page, 15);
    QSignalSpy refresh(&page, &SaleCustomer_DetailWidget::refreshList);
    QSignalSpy close(&page, &SaleCustomer_DetailWidget::closeWidget);
    QSignalSpy pick(&page, &SaleCustomer_DetailWidget::jianRuSuccess);
    const int loads = detailLoads();
    bool confirmed = true;
    if (action == QLatin1String("assign"))
        page.submit_fenPeiChooseStaff({{"id", 42}, {"name", QStringLiteral("张三")}, {"storename", QStringLiteral("总店")}});
    else if (action == QLatin1String("pool"))
        page.submit_changeToPublicCustomer(1), confirmed = false;
    else if (action == QLatin1String("dealt"))
        page.customerChenJiao();
    else if (action == QLatin1String("pickin"))
        page.jianRuCustomer();
    else if (action == QLatin1String("delete"))
        page.deal_deleteCustomer();
    else if (action == QLatin1String("state"))
        page.changeState(2), confirmed = false;
    else
        page.submitMatchHouse({"7", "9", "12"}), confirmed = false;
    if (confirmed) {
        AlertWidget *box = alerts.waitForBox(0);
        QVERIFY(box);
        if (action == QLatin1String("assign"))
            QCOMPARE(box->findChild<QLabel *>("contentLabel")->text(), QStringLiteral("您确定要分配该客户给员工张三-总店吗？"));
        QCOMPARE(m_server->requestsTo(path).size(), 0);   // nothing before "确定"
        emit box->sureClick();
    }
    QTRY_COMPARE(m_server->requestsTo(path).size(), 1);
    const Request sent = m_server->requestsTo(path).first();
    QStringList got;
    for (const auto &pair : sent.form)
        got << pair.first + QLatin1Char('=') + pair.second;
    QCOMPARE(got, fields);
    QTRY_COMPARE(refresh.count(), 1);
    if (reload)
        QTRY_COMPARE(detailLoads(), loads + 1);
    QTest::qWait(100);
    QCOMPARE(detailLoads(), loads + (reload ? 1 : 0));
    QCOMPARE(close.count(), closes ? 1 : 0);
    QCOMPARE(pick.count(), picksIn ? 1 : 0);
}

void TestCustomerDetail::refusedActionChangesNothing()
{
    signInAs(true, {});
    m_server->script(QStringLiteral("app/clientgongke"), Reply::envelope(405, QJsonValue(), QStringLiteral("该客户已是公客")));
    SaleCustomer_DetailWidget page(nullptr, 1);
    load(page, 15);
    QSignalSpy refresh(&page, &SaleCustomer_DetailWidget::refreshList);
    QSignalSpy close(&page, &SaleCustomer_DetailWidget::closeWidget);
    const int loads = detailLoads();
    page.submit_changeToPublicCustomer(0);
    QTRY_VERIFY(m_ui->events.contains(QStringLiteral("warning:该客户已是公客")));
    QTest::qWait(150);
    QCOMPARE(refresh.count(), 0);
    QCOMPARE(close.count(), 0);
    QCOMPARE(detailLoads(), loads);
    QCOMPARE(page.record().id, 15);
}

QTEST_MAIN(TestCustomerDetail)
#include "tst_customerdetail.moc"
