#include "TestSupport.h"
#include "support/TestIds.h"
#include "RequestLog.h"
#include "../widgets/ScriptedAlerts.h"
#include "CustomerFixture.h"

#include "customer/AddMatchHouseWidget.h"
#include "customer/CustomerBookApp.h"
#include "customer/AddTakeLookWidget.h"
#include "customer/CustomerBookTakeLookWidget.h"
#include "customer/NewHouseCustomerDetailWidget.h"
#include "customer/SaleCustomer_DetailWidget.h"
#include "KeyboardKit.h"
#include "widgets/listing/HouseBookDetailFollowHistoryWidget.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/listing/TakeLookListItem.h"

#include "apphost/CustomerOpeners.h"
#include "core/ApiPaths.h"
#include "core/JsonFields.h"
#include "core/AppGlobals.h"
#include "core/NetRequestObjecet.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/popups/CommonAddWidget.h"

#include "TestIds.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkProxy>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTextDocument>

using standin::Reply;
using standin::Request;
using standin::StandinServer;
using namespace CustomerFixture;

namespace {

// An agent who may assign the store's pooled customers and sees full numbers
// of rent customers and of pooled sale customers.
const Rights kAgentRights{{38, 1, QString()}, {39, -1, QString()}, {40, 1, QString()}, {41, -1, QString()},
                          {42, 1, QStringLiteral("分配")}, {53, -1, QString()}, {113, -1, QStringLiteral("购房")}};

// Whose record a detail page of either kind shows.
RecordId recordId(QWidget *page)
{
    if (auto *sale = qobject_cast<SaleCustomer_DetailWidget *>(page))
        return sale->record().id;
    if (auto *newHouse = qobject_cast<NewHouseCustomerDetailWidget *>(page))
        return newHouse->record().id;
    return RecordId();
}

QString labelText(QWidget *page, const char *name)
{
    auto *label = page->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("(no %1)").arg(QLatin1String(name));
}

// The pay ways and tags as the page shows them: the sale page's chips
// between bars, the new-house page's line.
QString chipsShown(QWidget *page)
{
    if (auto *sale = qobject_cast<SaleCustomer_DetailWidget *>(page)) {
        QStringList chips;
        for (QLabel *chip : sale->tagChips())
            chips << chip->text();
        return chips.join(QLatin1Char('|'));
    }
    return labelText(page, "tagsLabel");
}

QStringList formOf(const Request &request)
{
    QStringList got;
    for (const auto &pair : request.form)
        got << pair.first + QLatin1Char('=') + pair.second;
    return got;
}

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
    void openerHandsBackChanges_data();
    void openerHandsBackChanges();
    void init();
    void cleanup();

    void secondAccountSees_data();
    void secondAccountSees();
    void contentAndEscapedLinks();
    void dealtStampHidesActions();
    void longNameIsCutWithTooltip();
    void shortNameReadsWholeBesideTheOperations_data();
    void shortNameReadsWholeBesideTheOperations();
    void followTabListsTheCustomersFollowUps();
    void refusedCustomerKeepsRecord();
    void wrongShapeKeepsRecord();
    void recordNamingNoCustomerKeepsRecord_data();
    void recordNamingNoCustomerKeepsRecord();
    void longTextsKeepTheLinksInView();
    void spellingsShowTheSame_data();
    void spellingsShowTheSame();
    void manyMatchedHousesAreCutWithANotice_data();
    void manyMatchedHousesAreCutWithANotice();
    void actions_data();
    void actions();
    void refusedActionChangesNothing();
    void doublePressSendsOnce_data() { actions_data(); }
    void doublePressSendsOnce();

    // What the sale, rent and new-house pages show alike.
    void sharedRows_data();
    void sharedRows();
    void tabsFollowTheCustomer_data();
    void tabsFollowTheCustomer();
    void matchButtonOpensTheMatcher_data();
    void matchButtonOpensTheMatcher();
    void pickInButton_data();
    void pickInButton();

    void demandShowsOnlyWhatWasGiven_data();
    void demandShowsOnlyWhatWasGiven();
    void furtherContactsAreShown_data();
    void furtherContactsAreShown();
    void assignConfirmationShowsNamesAsText();
    void editPopupIsNamedByKind_data();
    void editPopupIsNamedByKind();
    void enteredViewingUpdatesTheHeader();
    void viewingsTabWithoutViewingsShowsItsEmptyPage();
    void reloadReachesTheOpenTabs();
    void manyViewingsAreCutWithANotice();
    void detailPopupPassesTheKeyboardCheck_data();
    void detailPopupPassesTheKeyboardCheck();

private:
    void load(SaleCustomer_DetailWidget &page, int id, int kind = 1);
    // Shows customer id on a detail page of kind (1 sale, 2 rent, 3 new house).
    void showCustomer(QWidget *page, int kind, int id);
    // A new detail page of kind on customer id, once its record is read.
    QWidget *openPage(int kind, int id = 15);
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
    page.setCustomerId(idOf(id), kind);
    // Until the request is gone its reply may still be on its way, though
    // the record of an earlier load already has the id.
    QTRY_VERIFY(detailLoads() > before
                && page.findChildren<NetRequestObjecet *>(QString(), Qt::FindDirectChildrenOnly).isEmpty()
                && page.record().id == RecordId::of(m_customer.value("id")));
}

void TestCustomerDetail::showCustomer(QWidget *page, int kind, int id)
{
    const int before = detailLoads();
    if (auto *sale = qobject_cast<SaleCustomer_DetailWidget *>(page))
        sale->setCustomerId(idOf(id), kind);
    else if (auto *newHouse = qobject_cast<NewHouseCustomerDetailWidget *>(page))
        newHouse->setCustomerId(idOf(id));
    const RecordId expected = RecordId::of(m_customer.value("id"));
    // The callers compare the record shown.
    static_cast<void>(QTest::qWaitFor([&] { return detailLoads() > before && recordId(page) == expected; }, kTestWaitMs));
}

QWidget *TestCustomerDetail::openPage(int kind, int id)
{
    QWidget *page = kind == 3 ? static_cast<QWidget *>(new NewHouseCustomerDetailWidget(nullptr, 1))
                              : static_cast<QWidget *>(new SaleCustomer_DetailWidget(nullptr, 1));
    showCustomer(page, kind, id);
    return page;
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
    QFETCH(QStringList, menu);
    // Shown only with an entry to choose.
    QCOMPARE(combo->isHidden(), menu.size() == 1);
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
    QCOMPARE(page.findChild<QLabel *>("demandLabel")->text(), QStringLiteral("政务区;80-120平;100-150元/月;2-10层"));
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

void TestCustomerDetail::shortNameReadsWholeBesideTheOperations_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("source");
    QTest::newRow("two characters") << QStringLiteral("李四") << QStringLiteral("网络");
    QTest::newRow("three characters") << QStringLiteral("欧阳娜") << QStringLiteral("网络");
    QTest::newRow("four characters, longer source") << QStringLiteral("欧阳娜娜") << QStringLiteral("朋友介绍");
}

// With the operations box shown, a name of a few characters and its source
// read whole, the salutation after them.
void TestCustomerDetail::shortNameReadsWholeBesideTheOperations()
{
    QFETCH(QString, name);
    QFETCH(QString, source);
    signInAs(true, {});
    m_customer = customer(15, 0, true, kMe);
    m_customer.insert(QStringLiteral("name"), name);
    m_customer.insert(QStringLiteral("source"), source);
    SaleCustomer_DetailWidget page(nullptr, 1);
    page.resize(850, 610);
    page.show();
    load(page, 15);
    QVERIFY(!page.findChild<QWidget *>(QStringLiteral("comboBox_modify"))->isHidden());
    auto *label = page.findChild<OmitLabel *>(QStringLiteral("nameLabel"));
    QTRY_COMPARE(label->fullText(), QStringLiteral("%1(来源:%2)").arg(name, source));
    QTRY_COMPARE(label->text(), label->fullText());
    QVERIFY(page.findChild<QWidget *>(QStringLiteral("sexLabel"))->isVisible());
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
    QTRY_VERIFY(sentWith(*m_server, QStringLiteral("app/followposts"), QStringLiteral("id"), QStringLiteral("15")) > 0);
    QVERIFY(!follows->addButton()->isHidden());
}

void TestCustomerDetail::refusedCustomerKeepsRecord()
{
    SaleCustomer_DetailWidget page(nullptr, 1);
    load(page, 15);
    m_server->setHandler(QStringLiteral("app/clientdetails"), [](const Request &) {
        return Reply::envelope(405, QJsonValue(), QStringLiteral("该客户不存在或已被删除"));
    });
    page.setCustomerId(idOf(16), 1);
    QTRY_VERIFY(m_ui->events.contains(QStringLiteral("warning:该客户不存在或已被删除")));
    QCOMPARE(page.record().id, idOf(15));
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
    QCOMPARE(page.record().id, idOf(15));
    QCOMPARE(page.findChild<QLabel *>("nameLabel")->text(), QStringLiteral("李四(来源:网络)"));
}

void TestCustomerDetail::recordNamingNoCustomerKeepsRecord_data()
{
    addIdsNamingNoCustomer();
}

// A record whose id names no customer is refused as a malformed one: kept,
// the page showed it as a customer and its actions (隐号拨打) went out for
// customer 0 or -5.
void TestCustomerDetail::recordNamingNoCustomerKeepsRecord()
{
    QFETCH(QJsonValue, id);
    ScriptedAlerts alerts;
    SaleCustomer_DetailWidget page(nullptr, 1);
    load(page, 15);
    QJsonObject named = withId(customer(16), id);
    named.insert(QStringLiteral("name"), QStringLiteral("无名"));
    m_server->setHandler(QStringLiteral("app/clientdetails"), [named](const Request &) {
        return Reply::envelope(200, named);
    });
    page.download_DetailMessage();
    QVERIFY(alerts.waitForBox(0));
    QCOMPARE(page.record().id, idOf(15));
    QCOMPARE(page.customerIdValue(), idOf(15));
    QCOMPARE(page.findChild<QLabel *>("nameLabel")->text(), QStringLiteral("李四(来源:网络)"));
}

// The server may send a record's lists and records as their JSON text, its
// numbers as text and its flags as 1: the customer opens with the same
// houses, chips, demand and contacts as the plain record, and no failure.
// Long texts (a server's texts marked as the spelled walk marks them) wrap or
// are cut inside the left column: 修改>, 编辑> and 去配房> stay in view and no
// horizontal scroll bar shows.
void TestCustomerDetail::longTextsKeepTheLinksInView()
{
    signInAs(true, {});
    const QString mark = QStringLiteral("&<b>%1");
    m_customer = customer(15, 0, true, kMe);
    QJsonObject demand = m_customer.value("demand").toObject();
    demand.insert("needcity", QStringLiteral("合肥市") + mark);
    demand.insert("needarea", QStringLiteral("政务区天鹅湖畔翡翠湖公园旁") + mark);
    m_customer.insert("demand", demand);
    m_customer.insert("tag", QJsonArray{QStringLiteral("学区房") + mark, QStringLiteral("近地铁") + mark,
                                        QStringLiteral("满五唯一") + mark, QStringLiteral("南北通透") + mark,
                                        QStringLiteral("精装修") + mark, QStringLiteral("急售") + mark});
    m_customer.insert("clientstate", QStringLiteral("强意向(A)") + mark);
    m_customer.insert("fukuan", QStringLiteral("商业按揭") + mark + QStringLiteral(",全款") + mark);
    SaleCustomer_DetailWidget page(nullptr, 1);
    page.resize(850, 610);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    load(page, 15);
    auto *body = page.findChild<QWidget *>(QStringLiteral("scrollBody"));
    QVERIFY(body);
    auto *scroll = qobject_cast<QScrollArea *>(body->parentWidget()->parentWidget());
    QVERIFY(scroll);
    QTRY_VERIFY(body->width() > 0);
    QVERIFY2(!scroll->horizontalScrollBar()->isVisible(),
             qPrintable(QStringLiteral("body %1 wide in a view of %2").arg(body->width()).arg(scroll->viewport()->width())));
    for (const char *name : {"pushButton_modifyStatus", "editPushButton", "matchPutton"}) {
        auto *link = page.findChild<QPushButton *>(QLatin1String(name));
        QVERIFY(link);
        QVERIFY2(link->isVisible(), name);
        const QRect shown(link->mapTo(scroll->viewport(), QPoint()), link->size());
        QVERIFY2(scroll->viewport()->rect().contains(shown), name);
    }
}

void TestCustomerDetail::spellingsShowTheSame_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("asText");
    QTest::newRow("sale, houses as text") << 1 << QStringList{"matchhouse"};
    QTest::newRow("sale, tags as text") << 1 << QStringList{"tag"};
    QTest::newRow("sale, demand as text") << 1 << QStringList{"demand"};
    QTest::newRow("rent, houses, tags and contacts as text") << 2 << QStringList{"matchhouse", "tag", "contacts"};
    QTest::newRow("new house, houses, tags and demand as text") << 3 << QStringList{"matchhouse", "tag", "demand"};
    QTest::newRow("sale, numbers as text and flags as 1") << 1 << QStringList{"numbers", "flags"};
}

void TestCustomerDetail::spellingsShowTheSame()
{
    QFETCH(int, kind);
    QFETCH(QStringList, asText);
    const auto shown = [](QWidget *page) {
        QStringList seen{chipsShown(page), labelText(page, "demandLabel"), labelText(page, "contactsLabel"),
                         labelText(page, "label_belong"), labelText(page, "daiKanCountLabel")};
        if (auto *sale = qobject_cast<SaleCustomer_DetailWidget *>(page)) {
            for (QLabel *link : sale->matchHouseLabels())
                seen << link->text();
        }
        for (const auto &house : static_cast<CustomerDetailPage *>(page)->record().matchhouse)
            seen << house.id.toString() + QLatin1Char(' ') + house.name;
        return seen;
    };
    m_customer.insert("contacts", QJsonArray{QJsonObject{{"name", "王先生"}, {"relation", "配偶"}, {"phone", "13900001007"}}});
    m_customer.insert("own", true);
    std::unique_ptr<QWidget> plain(openPage(kind));
    QCOMPARE(recordId(plain.get()), idOf(15));
    const QStringList plainShown = shown(plain.get());
    QCOMPARE(static_cast<CustomerDetailPage *>(plain.get())->record().matchhouse.size(), 2);
    QVERIFY(plainShown.first().contains(QStringLiteral("学区")));

    const auto asJsonText = [](const QJsonValue &value) {
        return QString::fromUtf8(value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                                 : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    };
    for (const QString &key : asText) {
        if (key == QLatin1String("numbers")) {
            for (const char *number : {"daikancount", "authorstoreid", "ntype"})
                m_customer.insert(number, QString::number(m_customer.value(number).toInt()));
        } else if (key == QLatin1String("flags")) {
            for (const char *flag : {"sike", "chengjiao", "own"})
                m_customer.insert(flag, m_customer.value(flag).toBool() ? 1 : 0);
        } else {
            m_customer.insert(key, asJsonText(m_customer.value(key)));
        }
    }
    m_customer.insert("id", asText.contains(QStringLiteral("numbers")) ? QJsonValue("16") : QJsonValue(16));
    ScriptedAlerts alerts;
    std::unique_ptr<QWidget> spelt(openPage(kind, 16));
    QVERIFY2(alerts.shown.isEmpty(), qPrintable(ScriptedAlerts::textOf(alerts.shown.value(0))));
    QCOMPARE(recordId(spelt.get()), idOf(16));
    QCOMPARE(shown(spelt.get()), plainShown);
}

// A customer matched with more houses than the page lays out opens with the
// first of them and says how many were left out; he is not refused whole.
void TestCustomerDetail::manyMatchedHousesAreCutWithANotice_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("houses");
    QTest::addColumn<QString>("notice");
    QTest::newRow("sale, all shown") << 1 << 500 << "";
    QTest::newRow("sale, three left out") << 1 << 503 << "另有3套房源未显示";
    QTest::newRow("new house, three left out") << 3 << 503 << "另有3个项目未显示";
}

void TestCustomerDetail::manyMatchedHousesAreCutWithANotice()
{
    QFETCH(int, kind);
    QFETCH(int, houses);
    QFETCH(QString, notice);
    QJsonArray matched;
    for (int i = 1; i <= houses; ++i)
        matched.append(QJsonObject{{"id", i}, {"name", QStringLiteral("房源%1").arg(i)}});
    m_customer.insert("matchhouse", matched);
    ScriptedAlerts alerts;
    std::unique_ptr<QWidget> page(openPage(kind));
    QCOMPARE(recordId(page.get()), idOf(15));
    QVERIFY2(alerts.shown.isEmpty(), qPrintable(ScriptedAlerts::textOf(alerts.shown.value(0))));
    QCOMPARE(static_cast<CustomerDetailPage *>(page.get())->record().matchhouse.size(), houses);
    if (auto *sale = qobject_cast<SaleCustomer_DetailWidget *>(page.get())) {
        auto *more = page->findChild<QLabel *>(QStringLiteral("label_moreHouses"));
        QCOMPARE(more ? more->text() : QString(), notice);
        QCOMPARE(sale->matchHouseLabels().size(), 500 + (notice.isEmpty() ? 0 : 1));
    } else {
        const QString projects = labelText(page.get(), "projectsLabel");
        QVERIFY2(projects.contains(QStringLiteral("房源500<")) && !projects.contains(QStringLiteral("房源501<")),
                 qPrintable(projects.right(200)));
        QVERIFY2(projects.endsWith(QStringLiteral("（%1）").arg(notice)), qPrintable(projects.right(200)));
    }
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
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(detailLoads(), loads + (reload ? 1 : 0));
    QCOMPARE(close.count(), closes ? 1 : 0);
    QCOMPARE(pick.count(), picksIn ? 1 : 0);
}

// Each action pressed twice quickly (its "确定", or the choice that sends
// it) sends one request.
void TestCustomerDetail::doublePressSendsOnce()
{
    QFETCH(QString, action);
    QFETCH(QString, path);
    signInAs(true, {});
    ScriptedAlerts alerts;
    m_server->script(path, Reply::envelope(200, QJsonValue()));
    SaleCustomer_DetailWidget page(nullptr, 1);
    load(page, 15);
    auto press = [&page, &action]() {
        if (action == QLatin1String("assign"))
            page.submit_fenPeiChooseStaff({{"id", 42}, {"name", QStringLiteral("张三")}, {"storename", QStringLiteral("总店")}});
        else if (action == QLatin1String("pool"))
            page.submit_changeToPublicCustomer(1);
        else if (action == QLatin1String("dealt"))
            page.customerChenJiao();
        else if (action == QLatin1String("pickin"))
            page.jianRuCustomer();
        else if (action == QLatin1String("delete"))
            page.deal_deleteCustomer();
        else if (action == QLatin1String("state"))
            page.changeState(2);
        else
            page.submitMatchHouse({"7", "9", "12"});
    };
    const bool confirmed = action == QLatin1String("assign") || action == QLatin1String("dealt")
                           || action == QLatin1String("pickin") || action == QLatin1String("delete");
    press();
    if (confirmed) {
        AlertWidget *box = alerts.waitForBox(0);
        QVERIFY(box);
        emit box->sureClick();
        emit box->sureClick();
    } else {
        press();
    }
    QTRY_COMPARE(m_server->answerCount(path), 1);
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo(path).size(), 1);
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
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(refresh.count(), 0);
    QCOMPARE(close.count(), 0);
    QCOMPARE(detailLoads(), loads);
    QCOMPARE(page.record().id, idOf(15));
}

void TestCustomerDetail::sharedRows_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("ntype");
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("poolSons");     // sub-items of the pooled-number right 113
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("salutation");   // empty: the name row has it
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("belong");
    QTest::addColumn<QString>("stateShown");
    QTest::addColumn<QString>("demand");
    QTest::addColumn<QString>("chips");
    QTest::addColumn<bool>("pickIn");
    QTest::addColumn<bool>("addShown");
    const QString saleChips = QStringLiteral(" 按揭 | 全款 | 学区 ");
    const QString newHouseChips = QStringLiteral("按揭  全款  学区");
    QTest::newRow("sale, other agent's") << 1 << 0 << kOther << "女" << "强意向(A)" << "购房"
                                         << "李四(来源:网络)" << "女士" << "139********" << "归属：张三(剩余5天)"
                                         << "强意向(A)" << "政务区;80-120平;100-150万元;2-10层" << saleChips << false
                                         << true;
    QTest::newRow("rent, store pool, no state") << 2 << 1 << "" << "男" << "" << "购房"
                                                << "李四(来源:网络)" << "先生" << "139********"
                                                << "归属：门店公客-总店" << "暂无"
                                                << "政务区;80-120平;100-150元/月;2-10层" << saleChips << true << false;
    QTest::newRow("sale, nobody's") << 1 << 3 << "" << "女" << "强意向(A)" << "购房"
                                    << "李四(来源:网络)" << "女士" << "13912345678" << "归属：暂无归属"
                                    << "强意向(A)" << "政务区;80-120平;100-150万元;2-10层" << saleChips << true
                                    << false;
    QTest::newRow("new house, own") << 3 << 0 << kMe << "女" << "强意向(A)" << "购房"
                                    << "李四(来源:网络) 女士" << "" << "联系号码：13912345678"
                                    << "归属：张三(剩余5天)" << "客户状态：强意向(A)"
                                    << "客户需求：政务区;80-120平;100-150万元" << newHouseChips << false << true;
    QTest::newRow("new house, other agent's") << 3 << 0 << kOther << "女" << "强意向(A)" << "购房"
                                              << "李四(来源:网络) 女士" << "" << "联系号码：139********"
                                              << "归属：张三(剩余5天)" << "客户状态：强意向(A)"
                                              << "客户需求：政务区;80-120平;100-150万元" << newHouseChips << false
                                              << true;
    QTest::newRow("new house, company pool, 新房 right") << 3 << 2 << "" << "男" << "" << "购房,新房"
                                                         << "李四(来源:网络) 先生" << "" << "联系号码：13912345678"
                                                         << "归属：公司公客" << "客户状态：暂无"
                                                         << "客户需求：政务区;80-120平;100-150万元" << newHouseChips
                                                         << true << false;
    QTest::newRow("new house, store pool") << 3 << 1 << "" << "女" << "强意向(A)" << "购房"
                                           << "李四(来源:网络) 女士" << "" << "联系号码：139********"
                                           << "归属：门店公客-总店" << "客户状态：强意向(A)"
                                           << "客户需求：政务区;80-120平;100-150万元" << newHouseChips << true << false;
    QTest::newRow("new house, nobody's") << 3 << 3 << "" << "女" << "强意向(A)" << "购房"
                                         << "李四(来源:网络) 女士" << "" << "联系号码：139********"
                                         << "归属：暂无归属" << "客户状态：强意向(A)"
                                         << "客户需求：政务区;80-120平;100-150万元" << newHouseChips << true << false;
}

void TestCustomerDetail::sharedRows()
{
    QFETCH(int, kind);
    QFETCH(int, ntype);
    QFETCH(QString, author);
    QFETCH(QString, poolSons);
    Rights rights = kAgentRights;
    for (auto &[id, range, sons] : rights) {
        if (id == 113)
            sons = poolSons;
    }
    signInAs(false, rights);
    m_customer = customer(15, ntype, true, author);
    QFETCH(QString, sex);
    m_customer.insert("sex", sex);
    QFETCH(QString, state);
    m_customer.insert("clientstate", state);
    std::unique_ptr<QWidget> page(openPage(kind));
    QCOMPARE(recordId(page.get()), idOf(15));
    QTEST(labelText(page.get(), "nameLabel"), "name");
    auto *salutation = page->findChild<QLabel *>(QStringLiteral("sexLabel"));
    QTEST(salutation ? salutation->text() : QString(), "salutation");
    QTEST(labelText(page.get(), "phoneLabel"), "phone");
    QTEST(labelText(page.get(), "label_belong"), "belong");
    QTEST(labelText(page.get(), "label_status"), "stateShown");
    QTEST(labelText(page.get(), "demandLabel"), "demand");
    QTEST(chipsShown(page.get()), "chips");
    QTEST(!page->findChild<QPushButton *>(QStringLiteral("pushButton_jianRu"))->isHidden(), "pickIn");
    auto *follows = page->findChild<CustomerFollowHistoryWidget *>();
    QVERIFY(follows);
    QTEST(!follows->addButton()->isHidden(), "addShown");
}

void TestCustomerDetail::tabsFollowTheCustomer_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("followType");
    QTest::addColumn<QString>("viewingType");
    QTest::newRow("sale") << 1 << "8" << "0";
    QTest::newRow("rent") << 2 << "9" << "0";
    QTest::newRow("new house") << 3 << "16" << "1";
}

void TestCustomerDetail::tabsFollowTheCustomer()
{
    QFETCH(int, kind);
    QFETCH(QString, followType);
    QFETCH(QString, viewingType);
    signInAs(true, {});
    const QString follows = QStringLiteral("app/followposts");
    const QString viewings = QStringLiteral("app/clientdaikanposts");
    const QString history = QStringLiteral("app/clientchagerposts");
    std::unique_ptr<QWidget> page(openPage(kind));
    QCOMPARE(recordId(page.get()), idOf(15));
    // The first tab, made with the page, follows the customer set after it.
    // A tab's load for a customer, found by what it sent (the id, and the
    // type where one is given): loads for two customers may be in flight.
    auto sentFor = [this](const QString &path, int id, const QString &type) {
        for (const Request &request : m_server->requestsTo(path)) {
            if (request.field("id") == QString::number(id) && (type.isNull() || request.field("type") == type))
                return true;
        }
        return false;
    };
    QTRY_VERIFY(sentFor(follows, 15, followType));
    page->findChild<QPushButton *>(QStringLiteral("btn_2"))->click();
    QTRY_VERIFY(sentFor(viewings, 15, viewingType));
    page->findChild<QPushButton *>(QStringLiteral("btn_3"))->click();
    QTRY_VERIFY(sentFor(history, 15, QString()));
    for (int i = 1; i <= 3; ++i) {
        const QString name = QStringLiteral("btn_%1").arg(i);
        const bool current = page->findChild<QPushButton *>(name)->styleSheet().contains("solid rgb(12, 145, 235)");
        QVERIFY2(current == (i == 3), qPrintable(name));
    }

    // The next customer: every tab made so far follows it, and none asks
    // for the customer before once more.
    auto countFor = [this](const QString &path, int id) {
        int count = 0;
        for (const Request &request : m_server->requestsTo(path))
            count += request.field("id") == QString::number(id);
        return count;
    };
    QVERIFY(testwaits::settle(m_server.get()));
    const int before[] = {countFor(follows, 15), countFor(viewings, 15), countFor(history, 15)};
    m_customer = customer(16);
    showCustomer(page.get(), kind, 16);
    QCOMPARE(recordId(page.get()), idOf(16));
    QTRY_VERIFY(sentFor(follows, 16, followType));
    QTRY_VERIFY(sentFor(viewings, 16, viewingType));
    QTRY_VERIFY(sentFor(history, 16, QString()));
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(countFor(follows, 15), before[0]);
    QCOMPARE(countFor(viewings, 15), before[1]);
    QCOMPARE(countFor(history, 15), before[2]);
}

void TestCustomerDetail::matchButtonOpensTheMatcher_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("sale") << 1 << "匹配房源";
    QTest::newRow("rent") << 2 << "匹配房源";
    QTest::newRow("new house") << 3 << "匹配项目";
}

void TestCustomerDetail::matchButtonOpensTheMatcher()
{
    QFETCH(int, kind);
    signInAs(true, {});
    m_customer = customer(15, 0, true, kMe);
    const QString path = QStringLiteral("app/matchhouse");
    m_server->script(path, Reply::envelope(200, QJsonValue()));
    std::unique_ptr<QWidget> page(openPage(kind));
    QSignalSpy refresh(page.get(), SIGNAL(refreshList()));
    QSignalSpy close(page.get(), SIGNAL(closeWidget()));
    auto *button = page->findChild<QPushButton *>(QStringLiteral("matchPutton"));
    QVERIFY(!button->isHidden());
    button->click();
    auto *popup = page->findChild<CommonAddWidget *>();
    QVERIFY(popup);
    QTEST(labelText(popup, "titleLabel"), "title");
    auto *matcher = page->findChild<AddMatchHouseWidget *>();
    QVERIFY(matcher);
    QCOMPARE(matcher->houseKind(), kind);
    QStringList chosen;
    for (const auto &item : matcher->chosenItems())
        chosen << item.id.toString();
    QCOMPARE(chosen, (QStringList{"7", "9"}));
    const int loads = detailLoads();
    emit matcher->matchHouse({{RecordId::of("7"), QString(), 0, 0}, {RecordId(), QString(), 0, 0},
                              {RecordId::of("12"), QString(), 0, 0}});
    QTRY_COMPARE(m_server->requestsTo(path).size(), 1);
    QCOMPARE(formOf(m_server->requestsTo(path).first()), (QStringList{"ids=7,12", "id=15"}));
    QTRY_COMPARE(refresh.count(), 1);
    QTRY_COMPARE(detailLoads(), loads + 1);
    QCOMPARE(close.count(), 0);
}

void TestCustomerDetail::pickInButton_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("reload");
    QTest::newRow("sale") << 1 << true;
    QTest::newRow("new house") << 3 << false;
}

void TestCustomerDetail::pickInButton()
{
    QFETCH(int, kind);
    QFETCH(bool, reload);
    signInAs(true, {});
    ScriptedAlerts alerts;
    m_customer = customer(15, 1, false);
    const QString path = QStringLiteral("app/clientjianru");
    m_server->script(path, Reply::envelope(200, QJsonValue()));
    std::unique_ptr<QWidget> page(openPage(kind));
    QSignalSpy refresh(page.get(), SIGNAL(refreshList()));
    QSignalSpy close(page.get(), SIGNAL(closeWidget()));
    QSignalSpy pick(page.get(), SIGNAL(jianRuSuccess()));
    const int loads = detailLoads();
    auto *button = page->findChild<QPushButton *>(QStringLiteral("pushButton_jianRu"));
    QVERIFY(!button->isHidden());
    // A double click comes before the question has opened: it asks once.
    button->click();
    button->click();
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(box->findChild<QLabel *>("contentLabel")->text(), QStringLiteral("您确定要拣入该客户吗？"));
    QCOMPARE(m_server->requestsTo(path).size(), 0);
    emit box->sureClick();
    QTRY_COMPARE(m_server->requestsTo(path).size(), 1);
    QCOMPARE(formOf(m_server->requestsTo(path).first()), QStringList{"id=15"});
    QTRY_COMPARE(pick.count(), 1);
    QCOMPARE(close.count(), 1);
    QCOMPARE(refresh.count(), 1);
    if (reload)
        QTRY_COMPARE(detailLoads(), loads + 1);
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(detailLoads(), loads + (reload ? 1 : 0));
}

void TestCustomerDetail::demandShowsOnlyWhatWasGiven_data()
{
    QTest::addColumn<QJsonObject>("demand");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("shown");
    QTest::newRow("price only") << QJsonObject{{"price", "100"}, {"tprice", "300"}} << "" << "100-300万元";
    QTest::newRow("open sides") << QJsonObject{{"needarea", "政务区"}, {"mianji", "80"}, {"tfloor", "10"}} << ""
                                << "政务区;80平以上;10层以下";
    QTest::newRow("cents") << QJsonObject{{"price", "99.5"}, {"tprice", "99999999.99"}} << "南北通透"
                           << "99.5-99999999.99万元;南北通透";
    QTest::newRow("nothing") << QJsonObject{} << "" << "";
    QTest::newRow("remark only") << QJsonObject{} << "南北通透" << "南北通透";
    QTest::newRow("area and price") << QJsonObject{{"needarea", "瑶海区"}, {"mianji", "90"}, {"tmianji", "120"}, {"price", "120"},
                                                   {"tprice", "150"}}
                                    << "" << "瑶海区;90-120平;120-150万元";
}

void TestCustomerDetail::demandShowsOnlyWhatWasGiven()
{
    QFETCH(QJsonObject, demand);
    QFETCH(QString, remark);
    m_customer.insert("demand", demand);
    m_customer.insert("remark", remark);
    SaleCustomer_DetailWidget page(nullptr, 1);
    load(page, 15);
    QTEST(labelText(&page, "demandLabel"), "shown");
}

void TestCustomerDetail::furtherContactsAreShown_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    // The agent sees full numbers of rent customers only.
    QTest::newRow("sale, masked") << 1 << "其他联系人：\n王先生(配偶) 139********\n赵&<i>六</i> 137********";
    QTest::newRow("rent, in full") << 2 << "其他联系人：\n王先生(配偶) 13900001007\n赵&<i>六</i> 13700000002";
}

void TestCustomerDetail::furtherContactsAreShown()
{
    QFETCH(int, kind);
    m_customer.insert("contacts", QJsonArray{QJsonObject{{"name", "王先生"}, {"phone", "13900001007"}, {"relation", "配偶"}},
                                             QJsonObject{{"name", "赵&<i>六</i>"}, {"phone", "13700000002"}, {"sex", 1}}});
    SaleCustomer_DetailWidget page(nullptr, 1);
    load(page, 15, kind);
    auto *contacts = page.findChild<QLabel *>(QStringLiteral("contactsLabel"));
    QVERIFY(contacts);
    QVERIFY(!contacts->isHidden());
    QCOMPARE(contacts->textFormat(), Qt::PlainText);
    QTEST(contacts->text(), "shown");
    // A customer without further contacts shows no line for them.
    m_customer.remove("contacts");
    load(page, 15, kind);
    QVERIFY(contacts->isHidden());
}

void TestCustomerDetail::assignConfirmationShowsNamesAsText()
{
    signInAs(true, {});
    ScriptedAlerts alerts;
    SaleCustomer_DetailWidget page(nullptr, 1);
    load(page, 15);
    page.submit_fenPeiChooseStaff({{"id", 42}, {"name", QStringLiteral("Tom <Li>")}, {"storename", QStringLiteral("A&B店")}});
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    auto *content = box->findChild<QLabel *>("contentLabel");
    // However the box reads its text, the names come out as typed.
    QTextDocument shown;
    if (content->textFormat() == Qt::PlainText)
        shown.setPlainText(content->text());
    else
        shown.setHtml(content->text());
    QCOMPARE(shown.toPlainText(), QStringLiteral("您确定要分配该客户给员工Tom <Li>-A&B店吗？"));
}

void TestCustomerDetail::editPopupIsNamedByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("sale") << 1 << "编辑出售客户";
    QTest::newRow("rent") << 2 << "编辑出租客户";
}

void TestCustomerDetail::editPopupIsNamedByKind()
{
    QFETCH(int, kind);
    m_customer = customer(15, 0, true, kMe);
    SaleCustomer_DetailWidget page(nullptr, 1);
    load(page, 15, kind);
    auto *edit = page.findChild<QPushButton *>(QStringLiteral("editPushButton"));
    QVERIFY(!edit->isHidden());
    edit->click();
    auto *popup = page.findChild<CommonAddWidget *>();
    QVERIFY(popup);
    QTEST(labelText(popup, "titleLabel"), "title");
}

void TestCustomerDetail::enteredViewingUpdatesTheHeader()
{
    ScriptedAlerts alerts;
    m_customer = customer(15, 0, true, kMe);
    SaleCustomer_DetailWidget page(nullptr, 2);
    load(page, 15);
    QCOMPARE(labelText(&page, "daiKanCountLabel"), QStringLiteral("3 套"));
    auto *viewings = qobject_cast<CustomerBookTakeLookWidget *>(page.takeLookTab());
    QVERIFY(viewings);
    QVERIFY(!viewings->addButton()->isHidden());
    viewings->addButton()->click();
    auto *form = page.findChild<AddTakeLookWidget *>();
    QVERIFY(form);
    QSignalSpy refresh(&page, &SaleCustomer_DetailWidget::refreshList);
    const int loads = detailLoads();
    m_customer.insert("daikancount", 4);
    emit form->addSuccess();
    QTRY_COMPARE(labelText(&page, "daiKanCountLabel"), QStringLiteral("4 套"));
    QCOMPARE(detailLoads(), loads + 1);
    QCOMPARE(refresh.count(), 1);
    AlertWidget *tip = alerts.waitForBox(0);
    QVERIFY(tip);
    QCOMPARE(tip->findChild<QLabel *>("contentLabel")->text(), QStringLiteral("录入带看成功！"));
}

// A customer without viewings: the tab shows the list's empty picture, from
// the first answer on, and again once the last viewing is gone.
void TestCustomerDetail::viewingsTabWithoutViewingsShowsItsEmptyPage()
{
    signInAs(true, {});
    const QString path = QStringLiteral("app/clientdaikanposts");
    m_server->script(path, Reply::envelope(200, QJsonArray()));
    SaleCustomer_DetailWidget page(nullptr, 2);
    load(page, 15);
    auto *viewings = qobject_cast<CustomerBookTakeLookWidget *>(page.takeLookTab());
    QVERIFY(viewings);
    auto *pages = viewings->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QVERIFY(pages);
    // The page is made on its content side; only an answer turns it.
    QTRY_COMPARE(pages->currentWidget()->objectName(), QStringLiteral("page_noData"));

    m_server->script(path, Reply::envelope(200, QJsonArray{QJsonObject{{"username", "陈志远"}, {"remark", "看过"}}}));
    viewings->setCustomer(idOf(15), QStringLiteral("张三"), {}, 1);
    QTRY_COMPARE(pages->currentWidget()->objectName(), QStringLiteral("page_content"));
    m_server->script(path, Reply::envelope(200, QJsonArray()));
    viewings->setCustomer(idOf(15), QStringLiteral("张三"), {}, 1);
    QTRY_COMPARE(pages->currentWidget()->objectName(), QStringLiteral("page_noData"));
}

// A customer with more viewings than the tab lays out shows the newest of
// them and says how many were left out; the list is not refused whole.
void TestCustomerDetail::manyViewingsAreCutWithANotice()
{
    ScriptedAlerts alerts;
    QJsonArray many;
    for (int i = 0; i < 503; ++i)
        many.append(QJsonObject{{"id", i + 1}, {"username", "陈志远"}, {"remark", QStringLiteral("看过%1").arg(i)}});
    m_server->script(QStringLiteral("app/clientdaikanposts"), Reply::envelope(200, many));
    SaleCustomer_DetailWidget page(nullptr, 2);
    load(page, 15);
    auto *viewings = qobject_cast<CustomerBookTakeLookWidget *>(page.takeLookTab());
    QVERIFY(viewings);
    QTRY_VERIFY(viewings->findChild<QLabel *>(QStringLiteral("label_moreViewings")));
    QCOMPARE(viewings->findChild<QLabel *>(QStringLiteral("label_moreViewings"))->text(), QStringLiteral("另有3条带看未显示"));
    QCOMPARE(viewings->findChildren<TakeLookListItem *>().size(), 500);
    QVERIFY(alerts.shown.isEmpty());
    QVERIFY(!viewings->findChild<QWidget *>(QStringLiteral("requestFailureNotice")));
}

void TestCustomerDetail::openerHandsBackChanges_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("sale customer") << 1;
    QTest::newRow("rental customer") << 2;
    QTest::newRow("new-house customer") << 3;
}

// The customer detail that another family opens tells that family when the
// customer changed, as it tells the customer book's own list.
void TestCustomerDetail::openerHandsBackChanges()
{
    QFETCH(int, kind);
    registerCustomerBookApp();
    QWidget host;
    int changed = 0;
    QWidget *detail = customerOpeners().detail(&host, idOf(15), kind, 1, [&changed] { ++changed; });
    QVERIFY(qobject_cast<CustomerDetailPage *>(detail));
    emit static_cast<CustomerDetailPage *>(detail)->refreshList();
    QCOMPARE(changed, 1);
    // The tray opens it over no list.
    QWidget *alone = customerOpeners().detail(&host, idOf(15), kind, 1, {});
    emit static_cast<CustomerDetailPage *>(alone)->refreshList();
    QCOMPARE(changed, 1);
}

// A reload of the customer on show (after 去配房>, 分配他人 and the other
// actions) reaches the tabs made for it: the viewing form offers the houses
// matched now, and the transfers are asked for again, since the action
// added one.
void TestCustomerDetail::reloadReachesTheOpenTabs()
{
    SaleCustomer_DetailWidget page(nullptr, 1);
    load(page, 15);
    page.switchTab(2);
    page.switchTab(3);
    auto *viewings = qobject_cast<CustomerBookTakeLookWidget *>(page.takeLookTab());
    QVERIFY(viewings && page.historyTab());
    // The transfers of the customer as opened.
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/clientchagerposts")).size(), 1);
    const int transfers = 1;
    QJsonArray matched = m_customer.value("matchhouse").toArray();
    matched.append(QJsonObject{{"id", 12}, {"name", "新配房源"}});
    m_customer.insert("matchhouse", matched);
    const int before = detailLoads();
    page.download_DetailMessage();
    QTRY_VERIFY(detailLoads() > before
                && page.findChildren<NetRequestObjecet *>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
    QCOMPARE(page.record().matchhouse.size(), 3);
    QTRY_VERIFY(m_server->requestsTo(QStringLiteral("app/clientchagerposts")).size() > transfers);

    viewings->deal_addTakeLook();
    auto *form = viewings->findChild<AddTakeLookWidget *>();
    QVERIFY(form);
    QStringList offered;
    for (int i = 0; i < form->houseComboBox->count(); ++i)
        offered << form->houseComboBox->itemText(i);
    QVERIFY2(offered.contains(QStringLiteral("新配房源")), qPrintable(offered.join('|')));
}

QTEST_MAIN(TestCustomerDetail)
void TestCustomerDetail::detailPopupPassesTheKeyboardCheck_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("manager");
    QTest::newRow("another agent's sale customer, phone hidden") << 1 << false;
    QTest::newRow("a new-house customer") << 3 << false;
    QTest::newRow("a manager's, with 操作") << 1 << true;
}

// 客户详情 as the customer book opens it: with no field to fill it opens on
// none of its controls (not on 点击获取号码, nor on 操作, whose one Space would
// offer 分配他人, 转为公客, 已成交 and 删除), and Tab reaches every control.
void TestCustomerDetail::detailPopupPassesTheKeyboardCheck()
{
    QFETCH(int, kind);
    QFETCH(bool, manager);
    if (manager) {
        signInAs(true, {});
        // What a manager's detail loads besides the record: empty lists.
        m_server->setFallbackHandler([](const Request &) { return Reply::envelope(200, QJsonArray()); });
    }
    m_customer = customer(15, 0, true, kOther);
    QWidget host;
    host.resize(1000, 800);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QWidget *page = openPage(kind);
    QPointer<QWidget> popup = keyboard::framed(&host, page, QStringLiteral("客户详情"), QSize(850, 650));
    QTRY_VERIFY_WITH_TIMEOUT(popup->isActiveWindow(), kTestWaitMs);
    QVERIFY(testwaits::settle(m_server.get()));
    QCoreApplication::processEvents();
    KEYBOARD_VERIFY(keyboard::popupFaults(popup));
    popup->close();
}

#include "tst_customerdetail.moc"
