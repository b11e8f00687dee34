// The e-contract app against the demo stand-in: the list's filters, paging
// and late replies, row operations by state and rights, the row actions,
// the transfer into the contract book, the summaries, the settings round
// trip, the seal placements and the home page's template choice.

#include "RecordingAppHost.h"
#include "apphost/AppNames.h"
#include "TestSupport.h"
#include "DetailDemoFixture.h"
#include "DemoStandin.h"
#include "TestIds.h"
#include "RequestLog.h"

#include "widgets/ScriptedAlerts.h"

#include "widgets/popups/Tip.h"
#include "econtract/EleContractDetailStackWidget.h"
#include "econtract/AddElectronicContractWidget.h"
#include "econtract/AddVisualizationEleContractWidget.h"
#include "widgets/certificates/EleContractCertificatePhotosWidget.h"
#include "econtract/EleContractListWidget.h"
#include "econtract/EleContractSetWidget.h"
#include "econtract/EleContractTemplateListWidget.h"
#include "econtract/EleContractToolItem_Model.h"
#include "econtract/Eletemplate_MoreChoose_ToolsWidget.h"
#include "widgets/pickers/ChoosePeople_Item.h"
#include "econtract/EleContractSet_Model.h"
#include "econtract/ElectricContractMainPageWidget.h"
#include "econtract/ElectronicContractWidget.h"
#include "econtract/CustomPrintDialog.h"
#include "econtract/EleChoosePrintContractTypeWidget.h"
#include "core/ReplyShape.h"
#include "econtract/PrintCommonObject.h"

#include "apphost/ContractForms.h"
#include "core/ApiPaths.h"
#include "platform/AppPaths.h"
#include "core/AppGlobals.h"
#include "core/ConfigStore.h"
#include "core/FormBody.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/listing/EleContractReviewWidget.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/controls/MoreTipChooseWidget.h"
#include "widgets/lists/TableButtonItemView.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPixmap>
#include <QPushButton>
#include "widgets/popups/AlertWidget.h"
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>

namespace {

using Row = EleContractList_Model::ListData;

// Picks the requests for exactly this path out of the server's log, in the order of the log:
// first() is the oldest since the last clearLog(), last() the newest. Without a match the list is
// empty, so tests check or wait for its size before they call first().
QList<standin::Request> appRequests(const standin::StandinServer &server, const QString &path)
{
    QList<standin::Request> found;
    const auto all = server.requests();
    for (const standin::Request &request : all) {
        if (request.path == path)
            found << request;
    }
    return found;
}

// The first row of the list that waits for review, or -1.
int rowWaitingForReview(const EleContractListWidget &list)
{
    // A shenhestate of 0 waits for review, 1 has passed and 2 was rejected. Which row of the demo
    // waits is not fixed, so tests look it up and check for -1.
    for (int i = 0; i < list.rows().size(); ++i) {
        if (list.rows().at(i).shenhestate == 0)
            return i;
    }
    return -1;
}

// Joins the texts of all labels in the box with a bar, so a test can look for its phrase with
// contains() whichever label holds it. A null box, when none came up in time, gives an empty text:
// the check on it then fails where a dereference would crash.
QString boxText(AlertWidget *box)
{
    QStringList texts;
    if (box) {
        for (QLabel *label : box->findChildren<QLabel *>())
            texts << label->text();
    }
    return texts.join(QLatin1Char('|'));
}

// The signed-in user as the pages read it: manager flag, store, phone and
// the e-contract rights ({item, range}).
void setUser(bool manager, int storeId, const QString &phone, const QList<QPair<int, int>> &rights)
{
    // Writes the two stored records the pages take their user from: init with company, manager
    // flag, store and phone, and userauth with the rights. Call it before the widget or the action
    // under test. A failing QVERIFY in here leaves just this helper; the test is marked failed but
    // goes on.
    UserMessage_DataSqlTable user;
    QJsonObject init{{"companyid", companyIdText.toInt()}};
    QJsonObject info;
    info.insert(QStringLiteral("ismanager"), manager);
    info.insert(QStringLiteral("storeid"), storeId);
    info.insert(QStringLiteral("phone"), phone);
    init.insert(QStringLiteral("userinfo"), info);
    QVERIFY(user.updateValue(QStringLiteral("init"), QString::fromUtf8(QJsonDocument(init).toJson(QJsonDocument::Compact))));
    QJsonArray items;
    // The pair {87, 1} becomes an entry with id 87, selected, in range 1. A right that is not in
    // the list is not written at all, which is how the tests take it away.
    for (const auto &right : rights)
        items.append(QJsonObject{{"id", right.first}, {"selected", true}, {"range", right.second}});
    const QJsonArray modules{QJsonObject{{"name", QStringLiteral("Inkvale")}, {"content", items}}};
    QVERIFY(user.updateValue(QStringLiteral("userauth"), QString::fromUtf8(QJsonDocument(modules).toJson(QJsonDocument::Compact))));
}

// Builds a row with the fields that decide which operations it offers. A hetong of 0 gives an
// invalid id, the mark of a contract not yet added to the contract book; a number above 0 makes it
// a linked one.
Row row(int review, int hetong, int storeId, const QString &state = QStringLiteral("正常"))
{
    Row r;
    r.id = idOf(7);
    r.shenhestate = review;
    r.hetongId = idOf(hetong);
    r.storeid = idOf(storeId);
    r.state = state;
    return r;
}

// The texts of the notices shown over page.
QStringList toldOn(const QWidget *page)
{
    // Searches the whole window the page stands in, as a notice need not be a child of the page
    // itself. Notices already hidden are skipped, so the result is what the user sees at this
    // moment.
    QStringList told;
    for (const Tip *tip : page->window()->findChildren<Tip *>()) {
        if (!tip->isHidden())
            told << tip->text();
    }
    return told;
}

// The printcontent of a row is a text that holds JSON, so the tests write their objects out as
// text with this.
QString compactJson(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

// Each test runs against its own demo company on a local server. init() starts the server, signs
// in and sets up the recorder of alert boxes, and cleanup() undoes this. A test steers the replies
// through script(), scriptOnce(), setHandler() or holdAnswers(), acts on a page, and then reads
// the page and the request log. The server and the company come from DetailDemoFixture.
class TestEContractApp : public QObject, public DetailDemoFixture
{
    Q_OBJECT

private slots:
    // The server runs on this machine; no proxy may stand between it and the pages.
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void init();
    void cleanup();

    void filtersReachTheServerWithTheirKeys();
    void detailTabsOpenByKeys_data();
    void detailTabsOpenByKeys();
    void filtersPastAnIntGoOutWhole();
    void contractPastAnIntIsWrittenAsItself_data();
    void contractPastAnIntIsWrittenAsItself();
    void rowsWithoutAnIdAreRefused_data();
    void rowsWithoutAnIdAreRefused();
    void resetKeepsRowsAndSendsNoStore();
    void refreshedListFiltersByNoHiddenStore();
    void pagingFollowsTotla();
    void lateListReplyIsDropped();
    void pageBeyondTheListShowsTheLastPage_data();
    void pageBeyondTheListShowsTheLastPage();
    void searchOfNothingShowsNone_data();
    void searchOfNothingShowsNone();
    void operatesByStateAndRights_data();
    void operatesByStateAndRights();
    void summaries_data();
    void summaries();
    void visualTemplatesFillTheirSummaries();
    void transferMapsKeepTypedText();
    void visualContractsTransferTheirParties_data();
    void visualContractsTransferTheirParties();
    void transferOpensTheContractFormWithTheId();
    void transferNeedsRightOrOwnContract();
    void reviewRejectsWithRemark();
    void deadServerReachesTheUser();
    void pagesFitTheSmallestWindow();
    void pagesKeepTheirPlaces_data();
    void pagesKeepTheirPlaces();
    void finalStatesRefuseEditAndStatus();
    void templateOpensTheContractClicked();
    void statusChangePostsTheCode();
    void serverRefusesAnAgentWithoutRights();
    void newContractWaitsWhileReviewIsOn();
    void settingsRoundTrip();
    void settingsTypeChangeKeepsUnsavedEntries_data();
    void settingsTypeChangeKeepsUnsavedEntries();
    void settingsTypeOfBlanksIsRefused_data();
    void settingsTypeOfBlanksIsRefused();
    void settingsHideRowsByRights();
    void settingsModelReadsDefaults();
    void longListsAreCutAndTold_data();
    void longListsAreCutAndTold();
    void sealPlacementsPerCompanyFromTheSettings();
    void lateSealPictureOfAnEarlierSettingDropped();
    void homeChoosesTemplates();
    void packagesTypesAndDocumentsPastAnIntAreWrittenWhole();
    void newContractGoesIntoItsPackage_data();
    void newContractGoesIntoItsPackage();
    void moduleTabsAndRefresh();
    void refreshIconAtItsOwnSize();

private:
    EleContractListWidget *openList(QWidget *host);
    // The boxes are counted from 0 since the recorder was made. A test that may already have had
    // boxes takes shown.size() before its action and waits for the box of that index.
    std::unique_ptr<ScriptedAlerts> alerts;
};

void TestEContractApp::init()
{
    // The sign-in is answered by the demo server and needs its company, so it follows startDemo().
    QVERIFY(startDemo(5, 30));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    alerts = std::make_unique<ScriptedAlerts>();
}

void TestEContractApp::cleanup()
{
    alerts.reset();
    // The opener is global, and the transfer tests put a lambda there that refers to their local
    // variables. It has to be cleared before the next test, or a later transfer would call into a
    // stack frame that is gone.
    contractFormOpeners().entryForm = nullptr;
    stopDemo();
}

// Makes the list as a child of host, which owns it, and waits for its first rows. Returns null
// when none came within kTestWaitMs, so callers check the pointer. The stores and contract kinds
// are loaded apart from the rows and may still be on their way when this returns.
EleContractListWidget *TestEContractApp::openList(QWidget *host)
{
    auto *list = new EleContractListWidget(host);
    list->resize(1200, 800);
    host->resize(1200, 800);
    host->show();
    list->initList(1);
    if (!QTest::qWaitFor([list] { return !list->rows().isEmpty(); }, kTestWaitMs))
        return nullptr;
    return list;
}

void TestEContractApp::filtersReachTheServerWithTheirKeys()
{
    QWidget host;
    EleContractListWidget *list = openList(&host);
    QVERIFY(list);
    auto *type = list->findChild<CustomComboBox *>(QStringLiteral("comboBox_type"));
    auto *status = list->findChild<CustomComboBox *>(QStringLiteral("comboBox_statu"));
    auto *store = list->findChild<CustomComboBox *>(QStringLiteral("comboBox_store"));
    // A picker starts with its caption as the one entry, so a count above 1 says that its choices
    // have arrived. Choosing index 1 before that would choose nothing.
    QTRY_VERIFY(type->count() > 1);
    QTRY_VERIFY(store->count() > 1);
    type->setCurrentIndex(1);
    // Status index 2 goes out as state 1, as the caption takes index 0. 1 is the code of 作废, which
    // the last part of this test relies on.
    status->setCurrentIndex(2);
    list->storeChooseDeal(1);
    list->staffChooseDeal(1);
    // The number holds characters that mean something in a form body. Sent unescaped, the & would
    // end the field after A and the + would be read back as a blank.
    list->findChild<QLineEdit *>(QStringLiteral("lineEdit_num"))->setText(QStringLiteral("A&B=C+D%"));
    list->findChild<QLineEdit *>(QStringLiteral("lineEdit_key"))->setText(QStringLiteral("翡翠湖"));
    list->findChild<QPushButton *>(QStringLiteral("pushButton_startDate"))->setText(QStringLiteral("2026/03/05"));
    // Drops the requests of the first load, so that the search below is the one request counted.
    m_server->clearLog();
    list->searchBtnClick();
    QTRY_COMPARE(appRequests(*m_server, QStringLiteral("itcontract/posts")).size(), 1);
    const standin::Request sent = appRequests(*m_server, QStringLiteral("itcontract/posts")).first();
    QCOMPARE(sent.field(QStringLiteral("type")), QStringLiteral("0"));
    QCOMPARE(sent.field(QStringLiteral("pageindex")), QStringLiteral("1"));
    QCOMPARE(sent.field(QStringLiteral("category")), QStringLiteral("1"));
    QCOMPARE(sent.field(QStringLiteral("state")), QStringLiteral("1"));
    // The ids of the demo's stores and staff are not fixed here, so the test asks just that real
    // ones were sent.
    QVERIFY(sent.field(QStringLiteral("store")).toInt() > 0);
    QVERIFY(sent.field(QStringLiteral("faburen")).toInt() > 0);
    QCOMPARE(sent.field(QStringLiteral("htcode")), QStringLiteral("A&B=C+D%"));
    QCOMPARE(sent.field(QStringLiteral("key")), QStringLiteral("翡翠湖"));
    QCOMPARE(sent.field(QStringLiteral("timeone")), QStringLiteral("2026/03/05"));
    // The end date was left at its caption. It must be missing from the body altogether, not be
    // sent empty or as the caption text.
    QVERIFY(!sent.body.contains("timetwo"));

    // Dates that end before they begin find no contract: said, nothing sent.
    list->findChild<QPushButton *>(QStringLiteral("pushButton_endDate"))->setText(QStringLiteral("2026/03/04"));
    m_server->clearLog();
    // The number of boxes so far is the index of the next one.
    const int boxes = alerts->shown.size();
    list->searchBtnClick();
    QVERIFY(boxText(alerts->waitForBox(boxes)).contains(QStringLiteral("开始时间不能晚于结束时间！")));
    QVERIFY(appRequests(*m_server, QStringLiteral("itcontract/posts")).isEmpty());
    // 请选择 is the caption of a date button without a date, so setting it takes the end date out of
    // the searches that follow.
    list->findChild<QPushButton *>(QStringLiteral("pushButton_endDate"))->setText(QStringLiteral("请选择"));

    // The server filters: only voided contracts of that template.
    status->setCurrentIndex(2);
    // The number, the keyword and the dates from above would narrow the next search to nothing.
    // After they are cleared the status is chosen once more, so that it is the one filter left.
    list->clearSearchData();
    status->setCurrentIndex(2);
    list->searchBtnClick();
    QTRY_VERIFY(!list->rows().isEmpty());
    QTRY_VERIFY(std::all_of(list->rows().cbegin(), list->rows().cend(),
                            [](const Row &r) { return r.state == QStringLiteral("作废"); }));
}

// A store, a publisher and a contract kind whose ids pass an int, spelled
// as a number or as its text, filter the list by themselves.
void TestEContractApp::filtersPastAnIntGoOutWhole()
{
    // The ids lie above 2147483647, the largest value of a 32-bit int, so code that passes them
    // through an int sends another number or 0. Both replies are scripted before the list opens,
    // because its first load already asks for them.
    m_server->script(QStringLiteral("workcenter/allstaff"),
                     standin::Reply::envelope(200, QJsonArray{QJsonObject{
                                                       {"id", 3000000000.0},
                                                       {"name", QStringLiteral("远山店")},
                                                       {"staff", QJsonArray{QJsonObject{{"id", "3000000001"}, {"name", QStringLiteral("张三")}}}}}}));
    m_server->script(QStringLiteral("itcontract/getmodelposts"),
                     standin::Reply::envelope(200, QJsonArray{QJsonObject{{"id", "3000000002"}, {"name", QStringLiteral("买卖合同")}}}));
    QWidget host;
    EleContractListWidget *list = openList(&host);
    QVERIFY(list);
    // Exactly 2 is the caption and the one scripted entry, so the choice of index 1 below is sure
    // to be the row with the large id.
    QTRY_COMPARE(list->findChild<CustomComboBox *>(QStringLiteral("comboBox_store"))->count(), 2);
    QTRY_COMPARE(list->findChild<CustomComboBox *>(QStringLiteral("comboBox_type"))->count(), 2);
    list->findChild<CustomComboBox *>(QStringLiteral("comboBox_type"))->setCurrentIndex(1);
    list->storeChooseDeal(1);
    list->staffChooseDeal(1);
    m_server->clearLog();
    list->searchBtnClick();
    QTRY_COMPARE(appRequests(*m_server, QStringLiteral("itcontract/posts")).size(), 1);
    const standin::Request sent = appRequests(*m_server, QStringLiteral("itcontract/posts")).first();
    QCOMPARE(sent.field(QStringLiteral("category")), QStringLiteral("3000000002"));
    QCOMPARE(sent.field(QStringLiteral("store")), QStringLiteral("3000000000"));
    QCOMPARE(sent.field(QStringLiteral("faburen")), QStringLiteral("3000000001"));
}

void TestEContractApp::contractPastAnIntIsWrittenAsItself_data()
{
    QTest::addColumn<int>("demo");   // the demo contract the row is made of
    QTest::addColumn<QJsonValue>("id");
    // A JSON number is a double, which holds whole numbers exactly up to 2 to the power of 53, so
    // 3000000000 arrives unrounded. The text form of the same id must lead to the same requests.
    QTest::newRow("filled in the form, id as a number") << 9200 << QJsonValue(3000000000.0);
    QTest::newRow("filled in the form, id as text") << 9200 << QJsonValue(QStringLiteral("3000000000"));
    QTest::newRow("filled on its document, id as a number") << 9101 << QJsonValue(3000000000.0);
}

// A listed contract whose id passes an int, opened and saved, its state
// changed and reviewed: each write names it whole and none adds a contract.
void TestEContractApp::contractPastAnIntIsWrittenAsItself()
{
    QFETCH(int, demo);
    QFETCH(QJsonValue, id);
    // Looks for the demo contract under the kinds 0 to 2, on three pages of 100 rows each. Both
    // loop conditions test for an empty contract, so the requests stop once it is found. It is
    // taken from a real reply so that its other fields are complete.
    QJsonObject contract;
    for (int kind = 0; kind <= 2 && contract.isEmpty(); ++kind) {
        for (int page = 1; page <= 3 && contract.isEmpty(); ++page) {
            const SessionOutcome listed = sessionCall(api::itcontract_posts,
                                                      FormBody().add("type", kind).add("pageindex", page).add("pagesize", 100));
            QVERIFY(listed.success);
            for (const QJsonValue &candidate : listed.data.toObject().value("data").toArray()) {
                if (candidate.toObject().value("id").toVariant().toInt() == demo)
                    contract = candidate.toObject();
            }
        }
    }
    QVERIFY(!contract.isEmpty());
    // The city list the program ships beside itself, with the demo's districts.
    QFile cities(AppPaths::ensureDir(AppPaths::programDir()) + QStringLiteral("/city.json"));
    QVERIFY(cities.open(QIODevice::WriteOnly));
    cities.write(QStringLiteral("[{\"name\":\"北京\",\"cityid\":110100,\"district\":[\"东城区\",\"西城区\"]}]").toUtf8());
    // Closed, and with that written out, before a page can read it.
    cities.close();
    // Besides the large id the copy gets a state and a review that leave all three actions open:
    // 正常 may be edited and changed, which 完成 and 作废 refuse, and a shenhestate of 0 offers the
    // review.
    contract.insert("id", id);
    contract.insert("state", QStringLiteral("正常"));
    contract.insert("shenhestate", 0);
    // This reply stays in place for the whole test, so the reloads after each write list the same
    // contract again, unchanged.
    m_server->script(QStringLiteral("itcontract/posts"),
                     standin::Reply::envelope(200, QJsonObject{{"totla", 1}, {"data", QJsonArray{contract}}}));
    QWidget host;
    EleContractListWidget *list = openList(&host);
    QVERIFY(list);
    m_server->clearLog();

    list->clickRowIndex(0);
    EleContractDetailStackWidget *window = nullptr;
    QTRY_VERIFY((window = list->findChild<EleContractDetailStackWidget *>()) != nullptr);
    // Its certificate photos are asked for as its own.
    window->setCurrentPage(2);
    QTRY_VERIFY(askedWith(*m_server, QStringLiteral("itcontract/contractpictureposts"), "contractid", QStringLiteral("3000000000")));
    // The window holds one of two pages: the form for a contract filled in as fields, or the
    // visual page for one filled on its document. Page 1 has to be opened before its save button
    // can be asked for.
    window->setCurrentPage(1);
    QPushButton *save = window->fillInForm() ? window->fillInForm()->saveButton() : window->visualPage()->saveButton();
    // The requests the window has sent for its own contents are answered first, so that the save
    // does not overtake them.
    QVERIFY(testwaits::settle(m_server.get()));
    save->click();
    const bool saved = QTest::qWaitFor([this] { return appRequests(*m_server, QStringLiteral("itcontract/modify")).size() == 1; },
                                       kTestWaitMs);
    // A save the page refuses shows an alert and sends nothing, so the text of that alert is given
    // as the reason of the failure. The time-out of 0 takes a box that is already up and waits for
    // none.
    QVERIFY2(saved, qPrintable(ScriptedAlerts::textOf(alerts->waitForBox(0, 0))));
    QCOMPARE(appRequests(*m_server, QStringLiteral("itcontract/modify")).first().field(QStringLiteral("id")), QStringLiteral("3000000000"));

    list->btnClickDeal(0, QStringLiteral("修改状态"));
    auto *states = qobject_cast<MoreTipChooseWidget *>(list->lastPopupContent());
    QVERIFY(states);
    // The chooser's signal is emitted directly in place of a click on its entry; 1 is the code of
    // 作废.
    emit states->clickItem(1, QStringLiteral("作废"));
    QTRY_COMPARE(appRequests(*m_server, QStringLiteral("itcontract/changestate")).size(), 1);
    QCOMPARE(appRequests(*m_server, QStringLiteral("itcontract/changestate")).first().field(QStringLiteral("id")),
             QStringLiteral("3000000000"));

    // The scripted reply still lists the contract as waiting and 正常, so the review is offered
    // although the state was just changed to 作废.
    list->btnClickDeal(0, QStringLiteral("等待审核"));
    auto *review = qobject_cast<EleContractReviewWidget *>(list->lastPopupContent());
    QVERIFY(review);
    review->findChild<QRadioButton *>(QStringLiteral("radioButton_review_open"))->setChecked(true);
    review->submitData();
    QTRY_COMPARE(appRequests(*m_server, QStringLiteral("itcontract/shenhebtn")).size(), 1);
    QCOMPARE(appRequests(*m_server, QStringLiteral("itcontract/shenhebtn")).first().field(QStringLiteral("id")),
             QStringLiteral("3000000000"));
    // Whatever the three writes set off has arrived by now, so an add request would be in the log
    // when it is counted as 0.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(appRequests(*m_server, QStringLiteral("itcontract/add")).size(), 0);
    // A print chooser that came up is a window of its own and would stay open into the next test,
    // so it is deleted here.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<EleChoosePrintContractTypeWidget *>(w))
            w->deleteLater();
    }
}

void TestEContractApp::rowsWithoutAnIdAreRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("id");   // undefined: left out
    QTest::newRow("contract of id 0") << QStringLiteral("itcontract/posts") << QJsonValue(0);
    QTest::newRow("contract of no id") << QStringLiteral("itcontract/posts") << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("store of id -5") << QStringLiteral("workcenter/allstaff") << QJsonValue(-5);
    // staff is not a path the server knows. It marks the case where the bad id belongs to a
    // publisher inside a store, which workcenter/allstaff delivers.
    QTest::newRow("publisher of no id") << QStringLiteral("staff") << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("contract kind of id 0") << QStringLiteral("itcontract/getmodelposts") << QJsonValue(0);
}

// A reply holding a row whose id is no id is told as a malformed reply: the
// row is never listed as contract, store or kind 0, so that no filter or
// write is sent for it.
void TestEContractApp::rowsWithoutAnIdAreRefused()
{
    QFETCH(QString, path);
    QFETCH(QJsonValue, id);
    // Returns the row with the id under test, or without the key when that id is undefined. A key
    // that is missing and a key holding 0 are different replies, and both have to be refused.
    const auto withId = [&id](QJsonObject row) {
        if (id.isUndefined())
            row.remove("id");
        else
            row.insert("id", id);
        return row;
    };
    // A good row always goes ahead of the bad one. A page that dropped just the bad row would then
    // list this one, and the counts at the end would show it.
    const QJsonObject good{{"id", 3000000000.0}, {"name", QStringLiteral("远山店")}, {"state", QStringLiteral("正常")}};
    QWidget host;
    EleContractListWidget *list = openList(&host);
    QVERIFY(list);
    auto *stores = list->findChild<CustomComboBox *>(QStringLiteral("comboBox_store"));
    auto *kinds = list->findChild<CustomComboBox *>(QStringLiteral("comboBox_type"));
    QTRY_VERIFY(stores->count() > 1 && kinds->count() > 1);
    // What the demo's own replies brought. The malformed reply must leave the rows and both
    // pickers as they are.
    const QList<Row> shown = list->rows();
    const int storesShown = stores->count();
    const int kindsShown = kinds->count();
    // Taken before the new load is started, so that exactly one more answer can be waited for. The
    // staff case is counted under the path that really serves it.
    const int answered = m_server->answerCount(path == QLatin1String("staff") ? QStringLiteral("workcenter/allstaff") : path);
    if (path == QLatin1String("itcontract/posts")) {
        m_server->script(path, standin::Reply::envelope(200, QJsonObject{{"totla", 2}, {"data", QJsonArray{good, withId(good)}}}));
        list->downloadDataList();
    } else if (path == QLatin1String("itcontract/getmodelposts")) {
        m_server->script(path, standin::Reply::envelope(200, QJsonArray{good, withId(good)}));
        list->downloadTypeData();
    } else {
        // The store of no id, or a publisher of one in the second store.
        const bool publisher = path == QLatin1String("staff");
        const QJsonObject staff{{"id", "3000000001"}, {"name", QStringLiteral("张三")}};
        QJsonObject store = good;
        store.insert("staff", QJsonArray{staff});
        // For a publisher both stores are good and the bad entry is the second person of the
        // second store. Otherwise the second store itself carries the bad id, while its staff are
        // good.
        QJsonObject second = publisher ? store : withId(store);
        if (publisher)
            second.insert("staff", QJsonArray{staff, withId(staff)});
        // From here on path is the one requested, which the wait below counts by.
        path = QStringLiteral("workcenter/allstaff");
        m_server->script(path, standin::Reply::envelope(200, QJsonArray{store, second}));
        list->download_allStaffList();
    }
    QTRY_COMPARE(m_server->answerCount(path), answered + 1);
    // The notice shows that the reply was read and judged. Comparing the counts before that would
    // pass simply because nothing had happened yet.
    QTRY_COMPARE(toldOn(list), QStringList{replyshape::wrongShapeText()});
    QCOMPARE(list->rows().size(), shown.size());
    QCOMPARE(stores->count(), storesShown);
    QCOMPARE(kinds->count(), kindsShown);
}

void TestEContractApp::resetKeepsRowsAndSendsNoStore()
{
    QWidget host;
    EleContractListWidget *list = openList(&host);
    QVERIFY(list);
    QTRY_VERIFY(list->findChild<CustomComboBox *>(QStringLiteral("comboBox_store"))->count() > 1);
    list->storeChooseDeal(1);
    list->staffChooseDeal(1);
    m_server->clearLog();
    // Clearing the filters sends no search by itself. The rows stay until the user searches again.
    list->clearSearchData();
    // A request set off by the reset needs time to arrive. Counting right away would give 0 even
    // if one had been sent.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(appRequests(*m_server, QStringLiteral("itcontract/posts")).size(), 0);
    // The publishers belong to the chosen store, so without a store the picker is back to its
    // caption alone.
    QCOMPARE(list->findChild<CustomComboBox *>(QStringLiteral("comboBox_staff"))->count(), 1);
    list->searchBtnClick();
    QTRY_COMPARE(appRequests(*m_server, QStringLiteral("itcontract/posts")).size(), 1);
    const QByteArray body = appRequests(*m_server, QStringLiteral("itcontract/posts")).first().body;
    // The raw body is searched for the field's name, so a field sent with an empty value counts as
    // sent too.
    QVERIFY(!body.contains("store="));
    QVERIFY(!body.contains("faburen="));
}

// The module's refresh shows no store and no publisher in the search bar,
// and the next search filters by none, also when the stores cannot be read
// again: a store chosen before must not filter unseen.
void TestEContractApp::refreshedListFiltersByNoHiddenStore()
{
    QWidget host;
    EleContractListWidget *list = openList(&host);
    QVERIFY(list);
    auto *store = list->findChild<CustomComboBox *>(QStringLiteral("comboBox_store"));
    QTRY_VERIFY(store->count() > 1);
    // The picker shows the store and storeChooseDeal() makes the list filter by it. Both are set,
    // so that the test can tell whether the refresh resets both.
    store->setCurrentIndex(1);
    list->storeChooseDeal(1);
    list->staffChooseDeal(1);
    // Just the next request for the stores fails, which is the one the refresh makes.
    m_server->scriptOnce(QStringLiteral("workcenter/allstaff"),
                         standin::Reply::envelope(500, QJsonValue(), QStringLiteral("服务器繁忙")));
    const int staffLoads = m_server->answerCount(QStringLiteral("workcenter/allstaff"));
    list->refreshList();
    // The failed answer has to be in before the picker is looked at. The refresh must have dropped
    // the store by itself, as no new list of stores arrives to do it.
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("workcenter/allstaff")), staffLoads + 1);
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(store->currentIndex(), 0);
    m_server->clearLog();
    list->searchBtnClick();
    QTRY_COMPARE(appRequests(*m_server, QStringLiteral("itcontract/posts")).size(), 1);
    const standin::Request sent = appRequests(*m_server, QStringLiteral("itcontract/posts")).first();
    QVERIFY2(!sent.body.contains("store="), sent.body.constData());
    QVERIFY(!sent.body.contains("faburen="));
}

void TestEContractApp::pagingFollowsTotla()
{
    QWidget host;
    EleContractListWidget *list = openList(&host);
    QVERIFY(list);
    const int size = list->rowsPerPage();
    QVERIFY(list->total() >= 100);
    // The division is rounded up: 101 rows at 20 a page give (101 + 19) / 20 = 6 pages, the last
    // one holding a single row.
    QCOMPARE(list->pages(), (list->total() + size - 1) / size);
    // The operations column holds each row's buttons; the text cells start
    // with a blank.
    auto *buttons = qobject_cast<TableButtonItemView *>(list->table()->cellWidget(0, 7));
    QVERIFY(buttons);
    // The buttons in the cell are as many as the texts getOperates() gives for the row, so the
    // table and the rule on rights agree.
    QCOMPARE(buttons->buttons().size(), list->getOperates(list->rows().first()).size());
    QCOMPARE(list->table()->item(0, 0)->text(), QStringLiteral(" ") + list->rows().first().contractno);
    QCOMPARE(list->table()->horizontalHeaderItem(7)->text(), QStringLiteral("  操作"));
    QCOMPARE(list->pageDescription()->text(),
             QStringLiteral(" 条，共%1页，共计%2条，当前第 ").arg(list->pages()).arg(list->total()));
    // Cleared so that the one request found below belongs to the page turn and not to the first
    // load.
    m_server->clearLog();
    list->nextPage();
    QTRY_COMPARE(list->page(), 2);
    QTRY_COMPARE(appRequests(*m_server, QStringLiteral("itcontract/posts")).size(), 1);
    QCOMPARE(appRequests(*m_server, QStringLiteral("itcontract/posts")).first().field(QStringLiteral("pageindex")),
             QStringLiteral("2"));
    // "<<" from page 2 goes to page 1; "上一页" on page 1 refuses.
    list->lastTenPage();
    QTRY_COMPARE(list->page(), 1);
    list->lastPage();
    QVERIFY(boxText(alerts->waitForBox(0)).contains(QStringLiteral("亲，当前已是第一页无法再翻到上一页了！")));
    // The text x is no page number. The jump is refused with the second box of this test, index 1.
    list->findChild<QLineEdit *>(QStringLiteral("currentPageIndexEdit"))->setText(QStringLiteral("x"));
    list->jumpPage();
    QVERIFY(boxText(alerts->waitForBox(1)).contains(QStringLiteral("请选择有效的页数！")));

    // A reply with only "totla" 45 at 20 rows a page: three pages. Scripted
    // once the paging's own requests have their answers, so that the search
    // gets it.
    QVERIFY(testwaits::settle(m_server.get()));
    m_server->scriptOnce(QStringLiteral("itcontract/posts"),
                         standin::Reply::envelope(200, QJsonObject{{"totla", 45}, {"data", QJsonArray()}}));
    list->searchBtnClick();
    QTRY_COMPARE(list->total(), 45);
    QCOMPARE(list->pages(), (45 + size - 1) / size);
    // The number of pages comes from totla and the empty view from the rows: 45 contracts are
    // announced here, but data holds none.
    QVERIFY(list->emptyView() && list->emptyView()->isVisible());
}

void TestEContractApp::lateListReplyIsDropped()
{
    QWidget host;
    EleContractListWidget *list = openList(&host);
    QVERIFY(list);
    Row old;
    // The contract number marks the row of the slow reply, so that it can be recognised if it ever
    // shows.
    const QJsonObject slowRow{{"id", 1}, {"contractno", "OLD-PAGE"}, {"shenhestate", 1}, {"state", "正常"}};
    m_server->scriptOnce(QStringLiteral("itcontract/posts"),
                         standin::Reply::envelope(200, QJsonObject{{"totla", 1}, {"data", QJsonArray{slowRow}}}).withDelay(600));
    // Answers and arrived requests are counted apart. While the slow reply is held back its
    // request has been counted already and its answer has not.
    const int answered = m_server->answerCount(QStringLiteral("itcontract/posts"));
    const int asked = m_server->requestsTo(QStringLiteral("itcontract/posts")).size();
    list->nextPage();
    // The slow reply is for the next page once its request has arrived.
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("itcontract/posts")).size(), asked + 1);
    // The search asks for page 1 while the reply for page 2 is still 600 ms away, so the two
    // answers come in the opposite order of their requests.
    list->searchBtnClick();
    // The search is answered; the slow page's reply comes later or, when the
    // list gave its request up first, never: either way it must not show.
    QTRY_VERIFY(m_server->answerCount(QStringLiteral("itcontract/posts")) >= answered + 1);
    QTRY_VERIFY(list->rows().size() > 1);
    // The slow page's answer is read as well, or its call given up.
    QVERIFY(testwaits::settle(m_server.get()));
    // The late reply must bring back neither its row nor its page number.
    QCOMPARE(list->page(), 1);
    QVERIFY(list->rows().size() > 1);
    for (const Row &r : list->rows())
        QVERIFY(r.contractno != QStringLiteral("OLD-PAGE"));
}

void TestEContractApp::pageBeyondTheListShowsTheLastPage_data()
{
    // Names the way in which the last page goes out of reach; the test branches on it.
    QTest::addColumn<QString>("how");
    // More rows a page in the house-book settings while the last page shows.
    QTest::newRow("larger pages") << "pagesize";
    // The one contract of the last page leaves the filter (its status changed).
    QTest::newRow("last row leaves the filter") << "filter";
}

// A page the list no longer reaches is never shown empty: the list shows
// its last page instead, with its rows.
void TestEContractApp::pageBeyondTheListShowsTheLastPage()
{
    QFETCH(QString, how);
    HouseBookSet_SqlTable set;
    // 20 rows a page are set before the list is made, whatever the settings held before.
    QVERIFY(HouseBookSet_SqlTable::updateValue(QStringLiteral("page"), 20));
    QWidget host;
    EleContractListWidget *list = openList(&host);
    QVERIFY(list);
    QCOMPARE(list->rowsPerPage(), 20);
    // More than 40 rows make at least three pages of 20. At 50 a page 41 rows need a single page,
    // so page 3 lies past the end; in the other case page 2 is still there to fall back to.
    QVERIFY(list->total() > 40);
    const int lastPage = list->pages();
    list->findChild<QLineEdit *>(QStringLiteral("currentPageIndexEdit"))->setText(QString::number(lastPage));
    list->jumpPage();
    QTRY_COMPARE(list->page(), lastPage);
    QVERIFY(!list->rows().isEmpty());
    const int total = list->total();
    int expected = 0;
    if (how == QLatin1String("pagesize")) {
        QVERIFY(HouseBookSet_SqlTable::updateValue(QStringLiteral("page"), 50));
        // The list takes up a changed page size when it is shown again, so it is hidden and shown
        // once.
        list->hide();
        list->show();
        QCOMPARE(list->rowsPerPage(), 50);
        // Rounded up like the list's own count: 105 rows give (105 + 49) / 50 = 3 pages.
        expected = (total + 49) / 50;
    } else {
        // The server now holds one page fewer under the filter.
        const int left = (lastPage - 1) * 20;
        const QString path = QStringLiteral("itcontract/posts");
        const standin::Handler all = m_server->handler(path);
        // Requests for the page that is gone get no rows and the smaller total. Earlier pages go
        // on to the handler that was set before, of which the lambda keeps a copy.
        m_server->setHandler(path, [all, left, lastPage](const standin::Request &request) {
            if (request.field(QStringLiteral("pageindex")).toInt() >= lastPage)
                return standin::Reply::envelope(200, QJsonObject{{"totla", left}, {"data", QJsonArray()}});
            standin::Reply reply = all(request);
            return reply;
        });
        expected = lastPage - 1;
    }
    // What an operation on a row does: the page on show reloads.
    list->downloadDataList();
    // In the filter case the first answer is the empty page, and just the next request, for the
    // page before it, brings rows. The wait has to cover both round trips.
    QTRY_COMPARE_WITH_TIMEOUT(list->page(), expected, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!list->rows().isEmpty(), 20000);
    QVERIFY(!list->emptyView() || list->emptyView()->isHidden());
}

void TestEContractApp::searchOfNothingShowsNone_data()
{
    QTest::addColumn<QJsonValue>("page");
    // A default QJsonValue is null, so data is there but holds no array. In the other row the key
    // itself is missing.
    QTest::newRow("rows null") << QJsonValue(QJsonObject{{"totla", 0}, {"data", QJsonValue()}});
    QTest::newRow("rows left out") << QJsonValue(QJsonObject{{"totla", 0}});
}

// A search that finds no contract, answered with its rows null or left out,
// shows no rows and tells no failure; the rows of the last search go.
void TestEContractApp::searchOfNothingShowsNone()
{
    QFETCH(QJsonValue, page);
    QWidget host;
    EleContractListWidget *list = openList(&host);
    QVERIFY(list);
    m_server->script(QStringLiteral("itcontract/posts"), standin::Reply::envelope(200, page));
    const int asked = m_server->answerCount(QStringLiteral("itcontract/posts"));
    list->downloadDataList();
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("itcontract/posts")), asked + 1);
    QTRY_VERIFY(list->rows().isEmpty());
    // Looked at after the rows have gone, when the reply has been handled: a box about it would
    // have been recorded by now.
    QCOMPARE(alerts->shown.size(), 0);
}

void TestEContractApp::operatesByStateAndRights_data()
{
    QTest::addColumn<bool>("manager");
    // For both rights -1 leaves the right out, 0 covers the whole company and 1 the user's own
    // store. 87 decides on the preview of waiting contracts, 96 on changing the status of passed
    // ones.
    QTest::addColumn<int>("range87");
    QTest::addColumn<int>("range96");
    QTest::addColumn<int>("review");
    QTest::addColumn<int>("hetong");
    // The user of this test belongs to store 5, so 5 is a row of the own store and 9 one of
    // another store.
    QTest::addColumn<int>("rowStore");
    QTest::addColumn<QStringList>("texts");
    const QStringList passedOnly{QStringLiteral("打印"), QStringLiteral("添加到合同")};
    QTest::newRow("waiting, manager") << true << -1 << -1 << 0 << 0 << 9 << QStringList{"等待审核", "预览"};
    QTest::newRow("waiting, other store, range 1") << false << 1 << -1 << 0 << 0 << 9 << QStringList{"等待审核"};
    QTest::newRow("waiting, own store, range 1") << false << 1 << -1 << 0 << 0 << 5 << QStringList{"等待审核", "预览"};
    // The row is in the user's own store, so it is the range of 2 alone that keeps the preview
    // away.
    QTest::newRow("waiting, range 2 grants nothing") << false << 2 << -1 << 0 << 0 << 5 << QStringList{"等待审核"};
    QTest::newRow("passed, no right 96") << false << -1 << -1 << 1 << 0 << 5 << passedOnly;
    QTest::newRow("passed, added") << false << -1 << -1 << 1 << 12 << 5 << QStringList{"打印", "已添加到合同"};
    QTest::newRow("passed, right 96 company") << false << -1 << 0 << 1 << 0 << 9
                                              << QStringList{"打印", "添加到合同", "修改状态"};
    QTest::newRow("passed, manager") << true << -1 << -1 << 1 << 0 << 9 << QStringList{"打印", "添加到合同", "修改状态"};
    // A rejected row offers just its state, and a review state the list does not know offers
    // nothing. The user is a manager with both rights for the company here, so rights cannot add a
    // button to either.
    QTest::newRow("rejected") << true << 0 << 0 << 2 << 0 << 5 << QStringList{"审核被拒"};
    QTest::newRow("unknown state") << true << 0 << 0 << 5 << 0 << 5 << QStringList();
}

void TestEContractApp::operatesByStateAndRights()
{
    QFETCH(bool, manager);
    QFETCH(int, range87);
    QFETCH(int, range96);
    QFETCH(int, review);
    QFETCH(int, hetong);
    QFETCH(int, rowStore);
    QFETCH(QStringList, texts);
    QList<QPair<int, int>> rights;
    if (range87 >= 0)
        rights << qMakePair(87, range87);
    if (range96 >= 0)
        rights << qMakePair(96, range96);
    setUser(manager, 5, QStringLiteral("13911112222"), rights);
    // The list is not loaded. getOperates() is asked about a row made up here, and the stored user
    // is the one setUser() has just written.
    EleContractListWidget list;
    QCOMPARE(list.getOperates(row(review, hetong, rowStore)), texts);
}

void TestEContractApp::summaries_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("print");
    // A default QVariant stands for a summary that has no value under key_title, as for a type
    // without a title.
    QTest::addColumn<QVariant>("title");
    // An empty printcontent leaves the values blank, but the fixed signs of the title stay:
    // 【-#】总价:万.
    QTest::newRow("box 9, empty map") << 9 << 0 << QString() << QVariant(QStringLiteral("【-#】总价:万"));
    // [1] is readable JSON but no object, so it counts as a contract without values and not as an
    // error.
    QTest::newRow("receipt, empty map") << 5 << 2 << QStringLiteral("[1]") << QVariant(QStringLiteral("今收到【】元"));
    // Box 3 has no title of its own, so the type decides: 0 gives a sale price, 1 a monthly rent
    // and 2 nothing. The house is put together from quyu, xiaoqu, loudonghao and room_no.
    QTest::newRow("sale by type") << 3 << 0
                                  << compactJson({{"quyu", "蜀山区"}, {"xiaoqu", "翡翠湖"}, {"loudonghao", "2栋"},
                                                  {"room_no", "301"}, {"sale_price_wan", "150"}})
                                  << QVariant(QStringLiteral("【蜀山区-翡翠湖2栋#301】售价:150万"));
    // The rent is a JSON number here and a text in the row for box 10; both are written out as
    // their digits.
    QTest::newRow("rent by type") << 3 << 1 << compactJson({{"yuezu_num", 2400}}) << QVariant(QStringLiteral("【-#】月租:2400元"));
    QTest::newRow("other type has none") << 3 << 2 << compactJson({{"quyu", "x"}}) << QVariant();
    // Box 6 takes its price from dingjin_price_wan, so the title says 88 although sale_price_wan
    // is there with 1.
    QTest::newRow("box 6 deposit price") << 6 << 0 << compactJson({{"dingjin_price_wan", "88"}, {"sale_price_wan", "1"}})
                                         << QVariant(QStringLiteral("【-#】售价:88万"));
    QTest::newRow("box 10 rent and period") << 10 << 1 << compactJson({{"yuezu_num", "1800"}, {"pay_zhouqi", "月"}})
                                            << QVariant(QStringLiteral("【-#】租金:1800元/月"));
    // An array or an object under a key that should hold a text reads as blank, the same as a key
    // that is missing.
    QTest::newRow("wrong-typed key reads empty") << 9 << 0 << compactJson({{"sale_price_wan", QJsonArray{1}}, {"quyu", QJsonObject()}})
                                                 << QVariant(QStringLiteral("【-#】总价:万"));
    QTest::newRow("a value with a placeholder") << 9 << 0 << compactJson({{"quyu", "%3区"}, {"room_no", "8"}})
                                                << QVariant(QStringLiteral("【%3区-#8】总价:万"));
    // 100% followed by 3 spells the placeholder %3, and the price itself is %1. Filling the title
    // with one arg() call after another would put later values into these, so the values must go
    // in together.
    QTest::newRow("a percent before the next value") << 9 << 0
                                                     << compactJson({{"quyu", "蜀山"}, {"xiaoqu", "100%"}, {"loudonghao", "3"},
                                                                     {"room_no", "1201"}, {"sale_price_wan", "%1"}})
                                                     << QVariant(QStringLiteral("【蜀山-100%3#1201】总价:%1万"));
    QTest::newRow("a receipt with percent signs") << 5 << 2
                                                  << compactJson({{"shouju_shoukuanren", "A%2"}, {"shouju_jinshoudao", "100%"},
                                                                  {"shouju_jiaolai", "3"}, {"shouji_money", "5"}})
                                                  << QVariant(QStringLiteral("A%2今收到【100%3】5元"));
}

void TestEContractApp::summaries()
{
    QFETCH(int, box);
    QFETCH(int, type);
    QFETCH(QString, print);
    QFETCH(QVariant, title);
    Row r;
    r.boxid = idOf(box);
    r.type = type;
    r.printcontent = print;
    r.contractno = QStringLiteral("HT1");
    r.state = QStringLiteral("正常");
    // displayMapOf() is static and works on the row alone. Box, type and printcontent decide the
    // title, while the contract number and the state are passed on as they are.
    const QVariantMap map = EleContractListWidget::displayMapOf(r);
    QCOMPARE(map.value(QStringLiteral("key_title")), title);
    QCOMPARE(map.value(QStringLiteral("key_bianHao")).toString(), QStringLiteral("HT1"));
    QCOMPARE(map.value(QStringLiteral("key_status")).toString(), QStringLiteral("正常"));
}

void TestEContractApp::visualTemplatesFillTheirSummaries()
{
    // A contract saved from a visual template holds a value for every field
    // of the template, under the field's key: the list's summary of its box
    // must find the house and the price among them.
    int visual = 0;
    for (int kind : {0, 1, 2}) {
        const SessionOutcome boxes = sessionCall(api::itcontract_boxposts, FormBody().add(QStringLiteral("type"), kind));
        QVERIFY2(boxes.success, qPrintable(boxes.message));
        for (const QJsonValue &value : boxes.data.toArray()) {
            const QJsonObject box = value.toObject();
            // Templates with lookadd 1 are the visual ones, filled on their document. The others
            // are passed over.
            if (box.value(QStringLiteral("lookadd")).toInt() != 1)
                continue;
            const int boxId = box.value(QStringLiteral("id")).toInt();
            const SessionOutcome model = sessionCall(api::itcontract_getmodelInfo, FormBody().add(QStringLiteral("boxid"), boxId));
            QVERIFY2(model.success, qPrintable(model.message));
            const QString html = model.data.toObject().value(QStringLiteral("html")).toArray().first().toObject()
                                     .value(QStringLiteral("html")).toString();
            // Every field stands in the template's html as a JSON object between startMarker and
            // endMarker. The loop cuts out one after another and stores the value v under the
            // field's key, as if the user had filled in each of them.
            QJsonObject print;
            int from = 0;
            while ((from = html.indexOf(PrintCommonObject::startMarker, from)) >= 0) {
                from += PrintCommonObject::startMarker.size();
                const int end = html.indexOf(PrintCommonObject::endMarker, from);
                // indexOf() gives -1 when a start marker has no end, which stops the test here
                // before the cut below is made with a wrong length.
                QVERIFY(end > from);
                const QString key = QJsonDocument::fromJson(html.mid(from, end - from).toUtf8()).object()
                                        .value(QStringLiteral("key")).toString();
                print.insert(key, QStringLiteral("v"));
            }
            Row r;
            r.boxid = idOf(boxId);
            r.type = kind;
            r.printcontent = QString::fromUtf8(QJsonDocument(print).toJson(QJsonDocument::Compact));
            const QString title = EleContractListWidget::displayMapOf(r).value(QStringLiteral("key_title")).toString();
            const QString name = QStringLiteral("box %1: %2").arg(boxId).arg(title);
            QVERIFY2(!title.isEmpty(), qPrintable(name));
            // These are the pairs of fixed signs that touch when the value between them is blank:
            // no district leaves 【-, no price leaves :万. With v in every field none of them may be
            // left, or the title reads a key the template does not have.
            for (const char *gap : {"【-", "-#", "#】", ":万", ":元"})
                QVERIFY2(!title.contains(QString::fromUtf8(gap)), qPrintable(name));
            ++visual;
        }
    }
    // Without this count the test would also pass when the server listed no visual template and
    // the checks above were not reached.
    QVERIFY(visual >= 3);
}

void TestEContractApp::transferMapsKeepTypedText()
{
    // Holds form separators, a placeholder, a blank and a line break. It has to reach the contract
    // form exactly as it was typed.
    const QString typed = QStringLiteral("A&B=C+D% %1 张三\n第二行");
    const QJsonArray owners{QJsonObject{{"name", typed}, {"phone", "139"}, {"cer_num", "3401"}},
                            QJsonObject{{"name", "李四"}, {"phone", "138"}, {"cer_num", "3402"}}};
    Row sale;
    sale.id = idOf(9);
    sale.type = 0;
    sale.addtime = QStringLiteral("2019/12/5 9:03");
    // The owners are a JSON text inside the JSON text: the list is written out first and then
    // stored as a string. pay_way is given as an array on purpose, where a text is expected.
    sale.printcontent = compactJson({{"xiaoqu", typed}, {"loudonghao", "3栋"}, {"room_no", "1202"},
                                     {"sale_price_wan", "150"}, {"pay_way", QJsonArray{1}},
                                     {"chanquanpeople_editdata", QString::fromUtf8(QJsonDocument(owners).toJson())}});
    const QVariantMap map = EleContractListWidget::getSaleContractEditMap(sale);
    QCOMPARE(map.value(QStringLiteral("houseaddress")).toString(), typed + QStringLiteral("3栋#1202"));
    // The time of day is cut off and the slashes become dashes. Day and month are not padded, so
    // 2019/12/5 9:03 gives 2019-12-5.
    QCOMPARE(map.value(QStringLiteral("qiantime")).toString(), QStringLiteral("2019-12-5"));
    QCOMPARE(map.value(QStringLiteral("price")).toString(), QStringLiteral("150"));
    // The array under pay_way reads as an empty text and does not spoil the other values.
    QCOMPARE(map.value(QStringLiteral("fukuantype")).toString(), QString());
    const QVariantList sellers = map.value(QStringLiteral("sellerinfo")).toList();
    QCOMPARE(sellers.size(), 2);
    QCOMPARE(sellers.first().toMap().value(QStringLiteral("name")).toString(), typed);
    // The number stored as cer_num in the contract is called idcard in the contract form.
    QCOMPARE(sellers.first().toMap().value(QStringLiteral("idcard")).toString(), QStringLiteral("3401"));
    // No buyer was filled in, so the list is empty and does not hold one person with blank fields.
    QVERIFY(map.value(QStringLiteral("buyerinfo")).toList().isEmpty());

    Row rent;
    rent.type = 1;
    rent.addtime = QStringLiteral("2019/12/5 9:03:11");
    rent.printcontent = compactJson({{"rent_agent_name", "代理人"}, {"yajin_num", "3000"}, {"chengzu_phone", "135"}});
    const QVariantMap rentMap = EleContractListWidget::getRentContractEditMap(rent);
    QCOMPARE(rentMap.value(QStringLiteral("qiantime")).toString(), QString());
    // Without any part of the address just the # between building and room is left.
    QCOMPARE(rentMap.value(QStringLiteral("houseaddress")).toString(), QStringLiteral("#"));
    QCOMPARE(rentMap.value(QStringLiteral("equipment")).toString(), QStringLiteral("3000"));
    // The name of an agent is enough to make a person on the seller's side. A phone number without
    // a name, as for the buyer, makes none.
    QCOMPARE(rentMap.value(QStringLiteral("sellerinfo")).toList().size(), 1);
    QCOMPARE(rentMap.value(QStringLiteral("buyerinfo")).toList().size(), 0);
    // The sale map holds fukuantype even when it is empty; the rent map does not have the key at
    // all.
    QVERIFY(!rentMap.contains(QStringLiteral("fukuantype")));
}

void TestEContractApp::visualContractsTransferTheirParties_data()
{
    QTest::addColumn<int>("type");   // 0 sale, 1 rent
    QTest::addColumn<QString>("printcontent");
    // A party is written as name|phone, and several would be joined with a semicolon. A party
    // without a phone so ends in the bar, as in 王小明|.
    QTest::addColumn<QString>("partyA");
    QTest::addColumn<QString>("partyB");
    // The tags in the name are plain text and must come out unchanged, neither escaped nor
    // stripped.
    QTest::newRow("sale") << 0 << compactJson({{"chanquan_name", "A&B <b>x</b>"}, {"chanquan_phone", "139"}, {"maishou_name", "王小明"}})
                          << "A&B <b>x</b>|139" << "王小明|";
    // An empty expected text means that the list holds nobody; a person with blank fields would
    // read as a single bar.
    QTest::newRow("sale, seller only") << 0 << compactJson({{"chanquan_name", "陈"}}) << "陈|" << "";
    QTest::newRow("rent") << 1 << compactJson({{"rent_name", "孙立"}, {"chengzu_name", "赵敏"}, {"chengzu_phone", "135"}})
                          << "孙立|" << "赵敏|135";
}

// A contract filled on its document holds its parties in single fields; the
// contract form it is turned into starts with them as 甲方 and 乙方.
void TestEContractApp::visualContractsTransferTheirParties()
{
    QFETCH(int, type);
    QFETCH(QString, printcontent);
    QFETCH(QString, partyA);
    QFETCH(QString, partyB);
    Row row;
    row.type = type;
    row.printcontent = printcontent;
    const QVariantMap map = type == 0 ? EleContractListWidget::getSaleContractEditMap(row)
                                      : EleContractListWidget::getRentContractEditMap(row);
    const auto people = [](const QVariant &list) {
        QStringList out;
        for (const QVariant &person : list.toList())
            out << person.toMap().value(QStringLiteral("name")).toString() + QLatin1Char('|')
                       + person.toMap().value(QStringLiteral("phone")).toString();
        return out.join(QLatin1Char(';'));
    };
    QCOMPARE(people(map.value(QStringLiteral("sellerinfo"))), partyA);
    QCOMPARE(people(map.value(QStringLiteral("buyerinfo"))), partyB);
}

void TestEContractApp::transferOpensTheContractFormWithTheId()
{
    bool openedSale = false;
    RecordId openedId;
    QVariantMap openedData;
    std::function<void()> success;
    // Takes the place of the contract book's entry form. It notes what the form was opened with
    // and keeps onSuccess, so that the test can report the saving itself. The widget it returns is
    // owned by parent.
    contractFormOpeners().entryForm = [&](QWidget *parent, bool sale, const QVariantMap &record, RecordId id,
                                          std::function<void()> onSuccess) -> QWidget * {
        openedSale = sale;
        openedId = id;
        openedData = record;
        success = onSuccess;
        return new QWidget(parent);
    };
    QWidget host;
    EleContractListWidget *list = openList(&host);
    QVERIFY(list);
    int index = -1;
    // The first sale, type 0, that offers the transfer to the signed-in user. Asking getOperates()
    // keeps the test to a row whose button really is there.
    for (int i = 0; i < list->rows().size() && index < 0; ++i) {
        if (list->getOperates(list->rows().at(i)).contains(QStringLiteral("添加到合同")) && list->rows().at(i).type == 0)
            index = i;
    }
    QVERIFY(index >= 0);
    // A copy, because the reload further down replaces the rows.
    const Row chosen = list->rows().at(index);
    list->btnClickDeal(index, QStringLiteral("添加到合同"));
    QVERIFY(openedSale);
    QCOMPARE(openedId, chosen.id);
    QCOMPARE(openedData.value(QStringLiteral("contractno")).toString(), chosen.contractno);
    QVERIFY(success);
    m_server->clearLog();
    // This is what the contract book calls once the record is saved. The list then reloads, so
    // that the row shows its link, and asks whether to go there.
    success();
    QTRY_COMPARE(appRequests(*m_server, QStringLiteral("itcontract/posts")).size(), 1);
    AlertWidget *asked = alerts->waitForBox(0);
    QVERIFY(boxText(asked).contains(QStringLiteral("转换合同成功,是否前往查看？")));
    // "去查看" opens the contract book on 售房合同, where the new contract is.
    RecordingAppHost appHost;
    // The host is a local object behind a global pointer. Reset puts the pointer back to null on
    // every way out, also when a check below fails and returns. It is declared after appHost and
    // so runs before that is destroyed.
    setAppHost(&appHost);
    struct Reset { ~Reset() { setAppHost(nullptr); } } reset;
    QCOMPARE(asked->findChild<QPushButton *>("sureBtn")->text(), QStringLiteral("去查看"));
    asked->findChild<QPushButton *>("sureBtn")->click();
    QCOMPARE(appHost.opened, (QList<QList<int>>{{int(APP_ContractManager), 1, 0}}));

    // A linked record makes the row read "已添加到合同".
    bool linked = false;
    for (const Row &r : list->rows())
        linked = linked || (r.hetongId.isValid() && list->getOperates(r).contains(QStringLiteral("已添加到合同")));
    QVERIFY(linked);
}

void TestEContractApp::transferNeedsRightOrOwnContract()
{
    int opened = 0;
    contractFormOpeners().entryForm = [&](QWidget *parent, bool, const QVariantMap &, RecordId, std::function<void()>) -> QWidget * {
        ++opened;
        return new QWidget(parent);
    };
    QWidget host;
    EleContractListWidget *list = openList(&host);
    QVERIFY(list);
    int index = -1;
    for (int i = 0; i < list->rows().size() && index < 0; ++i) {
        // Passed, not yet linked and a sale: the row itself allows the transfer, so that a refusal
        // can only come from the user's rights.
        if (list->rows().at(i).shenhestate == 1 && !list->rows().at(i).hetongId.isValid() && list->rows().at(i).type == 0)
            index = i;
    }
    QVERIFY(index >= 0);
    const Row chosen = list->rows().at(index);
    // The store number is 1000 past the row's and the phone is not the signer's. Right 45 in range
    // 1 reaches just the user's own store, so neither the right nor the signature allows the
    // transfer.
    setUser(false, int(chosen.storeid.value()) + 1000, QStringLiteral("10000000000"), {{45, 1}});
    list->btnClickDeal(index, QStringLiteral("添加到合同"));
    QCOMPARE(opened, 0);
    QVERIFY(boxText(alerts->waitForBox(0)).contains(QStringLiteral("您没有将此Inkvale转到合同管理中的权限")));
    // The agent who signed it may.
    setUser(false, int(chosen.storeid.value()) + 1000, chosen.qianyuephone, {});
    list->btnClickDeal(index, QStringLiteral("添加到合同"));
    // Exactly one form in both attempts together: the first was refused before a form was made.
    QCOMPARE(opened, 1);
}

void TestEContractApp::reviewRejectsWithRemark()
{
    QWidget host;
    EleContractListWidget *list = openList(&host);
    QVERIFY(list);
    const int index = rowWaitingForReview(*list);
    QVERIFY(index >= 0);
    // The row is followed by its id, since its index may be another one after the reload.
    const RecordId id = list->rows().at(index).id;
    list->btnClickDeal(index, QStringLiteral("等待审核"));
    auto *form = qobject_cast<EleContractReviewWidget *>(list->lastPopupContent());
    QVERIFY(form);
    form->findChild<QRadioButton *>(QStringLiteral("radioButton_review_close"))->setChecked(true);
    // The remark has form separators and a line break in it, which must reach the server and come
    // back unchanged.
    const QString remark = QStringLiteral("证件 A&B=C+D% 不符\n请重传");
    form->findChild<QTextEdit *>(QStringLiteral("textEdit_reason"))->setPlainText(remark);
    QPushButton *submit = nullptr;
    for (QPushButton *button : form->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("提交"))
            submit = button;
    }
    QVERIFY(submit);
    submit->click();
    QTRY_COMPARE(appRequests(*m_server, QStringLiteral("itcontract/shenhebtn")).size(), 1);
    const standin::Request sent = appRequests(*m_server, QStringLiteral("itcontract/shenhebtn")).first();
    QCOMPARE(sent.field(QStringLiteral("id")), id.toString());
    // 2 is the code for rejected, the same number the row then shows as its shenhestate.
    QCOMPARE(sent.field(QStringLiteral("state")), QStringLiteral("2"));
    QCOMPARE(sent.field(QStringLiteral("remark")), remark);
    // The server stores the review and the list reloads, so the test follows the remark all the
    // way round and not just into the request.
    QTRY_VERIFY(std::any_of(list->rows().cbegin(), list->rows().cend(), [&](const Row &r) {
        return r.id == id && r.shenhestate == 2 && r.shenheremark == remark;
    }));
}

// A review sent to a server that is gone says so; the form stays for a retry.
void TestEContractApp::deadServerReachesTheUser()
{
    QWidget host;
    EleContractListWidget *list = openList(&host);
    QVERIFY(list);
    const int index = rowWaitingForReview(*list);
    QVERIFY(index >= 0);
    list->btnClickDeal(index, QStringLiteral("等待审核"));
    auto *form = qobject_cast<EleContractReviewWidget *>(list->lastPopupContent());
    QVERIFY(form);
    // A QPointer turns null when its widget is deleted, so it tells at the end whether the form
    // outlived the failed sending.
    QPointer<EleContractReviewWidget> kept(form);
    // The server goes away just now, as the list and the form had to be loaded from it first.
    m_server->stop();
    alerts.reset();
    // A new recorder starts counting at 0, so the box waited for below is the one about the failed
    // review.
    alerts = std::make_unique<ScriptedAlerts>();
    for (QPushButton *button : form->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("提交"))
            button->click();
    }
    QVERIFY(boxText(alerts->waitForBox(0)).contains(QStringLiteral("网络加载错误")));
    QVERIFY(kept);
}

// In the smallest main window (1024 wide, the page about 918 of it) the home
// page's buttons are not cut at the side, and the parts of the list's filter
// bar are whole and do not overlap.
void TestEContractApp::pagesFitTheSmallestWindow()
{
    QWidget homeHost;
    auto *home = new ElectricContractMainPageWidget(&homeHost);
    homeHost.resize(918, 560);
    home->resize(918, 560);
    homeHost.show();
    QVERIFY(QTest::qWaitForWindowExposed(&homeHost));
    int tiles = 0;
    for (QPushButton *button : home->findChildren<QPushButton *>()) {
        // Buttons without a text or out of sight are no tiles of the page.
        if (button->text().isEmpty() || !button->isVisible())
            continue;
        ++tiles;
        // Whole inside every widget around it, which would cut it otherwise.
        for (QWidget *around = button->parentWidget(); around != &homeHost; around = around->parentWidget()) {
            // The button's rectangle in the coordinates of the widget around it. Walking up to the
            // host finds a cut by any parent on the way; just the left and right sides are
            // checked.
            const QRect shown(button->mapTo(around, QPoint(0, 0)), button->size());
            QVERIFY2(shown.left() >= 0 && shown.right() <= around->rect().right(), qPrintable(button->text()));
        }
    }
    // The exact count keeps the loop from passing on a page where no tile was shown.
    QCOMPARE(tiles, 5);

    QWidget listHost;
    EleContractListWidget *list = openList(&listHost);
    QVERIFY(list);
    listHost.resize(918, 600);
    list->resize(918, 600);
    // Layouts are worked out by posted events. Without running them the geometry read below would
    // still be that of the 1200 wide page.
    QCoreApplication::processEvents();
    QWidget *bar = list->findChild<QWidget *>(QStringLiteral("widget_2"));
    QVERIFY(bar && bar->layout());
    QList<QWidget *> parts;
    // Just the widgets of the layout count; spacers and nested layouts give a null widget and are
    // passed over.
    for (int i = 0; i < bar->layout()->count(); ++i) {
        if (QWidget *w = bar->layout()->itemAt(i)->widget())
            parts << w;
    }
    QVERIFY(parts.size() >= 9);
    // The row actions of a manager (print, transfer, status) are not cut.
    list->showTableList();
    // The operations are in the last column.
    const int operates = list->table()->columnCount() - 1;
    int checked = 0;
    for (int r = 0; r < list->table()->rowCount(); ++r) {
        QWidget *cell = list->table()->cellWidget(r, operates);
        QVERIFY(cell && cell->layout());
        // Fonts and padding from a style sheet take effect when a widget is polished. Polishing
        // the cell and dropping the layout's cached sizes makes the minimum width the current one.
        cell->ensurePolished();
        cell->layout()->invalidate();
        QVERIFY2(cell->layout()->minimumSize().width() <= list->table()->columnWidth(operates), qPrintable(QString::number(r)));
        // Counts the rows with three buttons or more. At least one is needed, as otherwise the
        // widest case was not measured.
        checked += cell->findChildren<QPushButton *>().size() >= 3 ? 1 : 0;
    }
    QVERIFY(checked > 0);
    // Each part must lie inside the bar, and each pair is compared once because j starts after i.
    for (int i = 0; i < parts.size(); ++i) {
        QVERIFY2(bar->rect().contains(parts.at(i)->geometry()), qPrintable(parts.at(i)->objectName()));
        for (int j = i + 1; j < parts.size(); ++j)
            QVERIFY2(!parts.at(i)->geometry().intersects(parts.at(j)->geometry()),
                     qPrintable(parts.at(i)->objectName() + QLatin1Char('/') + parts.at(j)->objectName()));
    }
}

void TestEContractApp::pagesKeepTheirPlaces_data()
{
    // Where an object stands inside a page shown at size; -1 is any.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QRect>("place");

    const QSize page(1200, 800);
    const QSize tall(1600, 1000);
    // A margin of 10 on either side leaves 1180 of 1200, and 1580 of 1600 in the taller page. The
    // height of 60 does not grow with the page.
    QTest::newRow("search bar on top") << "list" << page << "widget_2" << QRect(10, 0, 1180, 60);
    QTest::newRow("search bar stays 60 high") << "list" << tall << "widget_2" << QRect(10, 0, 1580, 60);
    QTest::newRow("type box at the left") << "list" << page << "comboBox_type" << QRect(10, -1, -1, -1);
    QTest::newRow("search button 65 wide") << "list" << page << "pushButton_search" << QRect(-1, -1, 65, 35);
    QTest::newRow("reset button 65 wide") << "list" << page << "clearButton" << QRect(-1, -1, 65, 35);
    QTest::newRow("buttons keep their size when wide") << "list" << tall << "pushButton_search" << QRect(-1, -1, 65, 35);
    QTest::newRow("table under the bar") << "list" << page << "tableWidget" << QRect(10, 60, 1180, -1);
    QTest::newRow("pager at the foot") << "list" << page << "pageWidget" << QRect(10, -1, 1180, -1);
    QTest::newRow("pager stays at the foot") << "list" << tall << "pageWidget" << QRect(10, -1, 1580, -1);

    const QSize settings(700, 400);
    const QSize wideSettings(1000, 700);
    // The bar is 60 high and sits at the foot: 400 - 60 = 340, and 700 - 60 = 640 in the larger
    // page.
    QTest::newRow("settings bar at the foot") << "settings" << settings << "widget_set" << QRect(0, 340, 700, 60);
    QTest::newRow("settings bar stays at the foot") << "settings" << wideSettings << "widget_set" << QRect(0, 640, 1000, 60);
    // A button 30 high in the middle of the bar of 60 starts 15 below its top: 340 + 15 = 355, or
    // 655 in the larger page.
    QTest::newRow("apply 15 from the right") << "settings" << settings << "pushButton_sure" << QRect(-1, 355, -1, 30);
    QTest::newRow("apply stays at the right") << "settings" << wideSettings << "pushButton_sure" << QRect(-1, 655, -1, 30);
    QTest::newRow("rows scroll above the bar") << "settings" << settings << "scrollArea" << QRect(0, 0, 700, 340);
    QTest::newRow("review row") << "settings" << settings << "widget_review" << QRect(20, 20, -1, 40);
    QTest::newRow("review caption") << "settings" << settings << "label_11" << QRect(20, -1, 100, -1);
}

void TestEContractApp::pagesKeepTheirPlaces()
{
    QFETCH(QString, form);
    QFETCH(QSize, size);
    QFETCH(QString, object);
    QFETCH(QRect, place);
    QWidget host;
    QWidget *page = nullptr;
    if (form == QLatin1String("list")) {
        page = openList(&host);
    } else {
        page = new EleContractSetWidget(&host);
        host.show();
    }
    QVERIFY(page);
    // openList() has given the list a size of its own, so the size under test is set afterwards,
    // on the host and on the page.
    host.resize(size);
    page->resize(size);
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCoreApplication::processEvents();
    auto *widget = page->findChild<QWidget *>(object);
    QVERIFY(widget);
    const FormPlace where = formPlace(page, widget, place);
    QCOMPARE(where.shown, where.wanted);
    // bottom() and right() of a QRect are the last pixel inside it, one less than position plus
    // length. A margin of 10 below gives height - 11, which is 789 of 800; 15 at the right give
    // width - 16, which is 684 of 700.
    const QRect at = where.shown;
    // The pager's foot is the page's, less its bottom margin.
    if (object == QLatin1String("pageWidget"))
        QCOMPARE(at.bottom(), size.height() - 11);
    if (object == QLatin1String("pushButton_sure"))
        QCOMPARE(at.right(), size.width() - 16);
}

// A contract opened through its template waits for the template; rows that
// arrive meanwhile (another search, a refresh of the module) never turn the
// window into another contract's, which its save would then overwrite.
void TestEContractApp::templateOpensTheContractClicked()
{
    QWidget host;
    EleContractListWidget *list = openList(&host);
    QVERIFY(list);
    // Such a contract has a content of at most 3 characters, so its document must be fetched from
    // the template, and its state is none of the three closed ones.
    const auto throughTemplate = [](const Row &row) {
        return row.content.size() <= 3 && row.state != QStringLiteral("完成") && row.state != QStringLiteral("作废")
               && row.state != QStringLiteral("无效");
    };
    QVERIFY(list->rows().size() >= 2);
    QVERIFY(throughTemplate(list->rows().first()));
    // Both rows are copied, because the search below replaces the list they are in.
    const Row clicked = list->rows().first();
    // Looks for a row with a contract number of its own that is not empty, so that a search by
    // this number brings it to the top.
    int other = -1;
    for (int i = 1; i < list->rows().size() && other < 0; ++i) {
        if (list->rows().at(i).contractno != clicked.contractno && !list->rows().at(i).contractno.isEmpty())
            other = i;
    }
    QVERIFY(other > 0);
    const Row shownLater = list->rows().at(other);

    const QString path = QStringLiteral("itcontract/getmodelInfo");
    // The server takes the request for the template but keeps the answer back. The window stays
    // pending for as long as the test needs to change the rows.
    m_server->holdAnswers(path);
    // A check that fails returns from the test at once. The guard then still releases the answer;
    // on the normal way it is dismissed and the release is done by hand.
    auto release = qScopeGuard([this, path] { m_server->releaseAnswers(path); });
    list->clickRowIndex(0);
    QTRY_COMPARE_WITH_TIMEOUT(appRequests(*m_server, path).size(), 1, 20000);
    // While the template is out, the first row becomes another contract.
    list->findChild<QLineEdit *>(QStringLiteral("lineEdit_num"))->setText(shownLater.contractno);
    list->searchBtnClick();
    // Row 0 is another contract from here on, while the opening of the clicked one has not
    // finished.
    QTRY_VERIFY_WITH_TIMEOUT(!list->rows().isEmpty() && list->rows().first().id == shownLater.id, 20000);
    release.dismiss();
    m_server->releaseAnswers(path);
    EleContractDetailStackWidget *window = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((window = list->findChild<EleContractDetailStackWidget *>()) != nullptr, 20000);
    // A window that looked up row 0 again when the template came would show shownLater here.
    QCOMPARE(window->shownContractId(), clicked.id);
}

void TestEContractApp::detailTabsOpenByKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
}

// The detail's tabs are stops of Tab: 证件图片 follows 合同信息, and the key
// opens its page as a click does; Shift+Tab and the key go back.
void TestEContractApp::detailTabsOpenByKeys()
{
    QFETCH(int, key);
    ScriptedAlerts alerts;
    EleContractDetailStackWidget window(0);
    window.resize(839, 615);
    window.show();
    // Key presses and focus work in the active window, so it has to be active before the first
    // focus is set.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.tabButton(1)->setFocus(Qt::TabFocusReason);
    // The key goes to the widget that really has the focus, not to the tab the test expects to
    // have it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.tabButton(2));
    QTest::keyClick(window.tabButton(2), Qt::Key(key));
    QCOMPARE(window.currentPage(), 2);
    QVERIFY(window.photoPage() && window.photoPage()->isVisible());
    QTest::keyClick(window.tabButton(2), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), window.tabButton(1));
    QTest::keyClick(window.tabButton(1), Qt::Key(key));
    QCOMPARE(window.currentPage(), 1);
    QVERIFY(window.fillInForm() && window.fillInForm()->isVisible());
    // The pages opened here ask the server for their contents. The answers are read while the
    // window still exists.
    QVERIFY(testwaits::settle(m_server.get()));
}

void TestEContractApp::finalStatesRefuseEditAndStatus()
{
    QWidget host;
    EleContractListWidget *list = openList(&host);
    QVERIFY(list);
    int index = -1;
    // 完成 and 作废 are final: such a contract can neither be edited nor given another status.
    for (int i = 0; i < list->rows().size() && index < 0; ++i) {
        if (list->rows().at(i).state == QStringLiteral("完成") || list->rows().at(i).state == QStringLiteral("作废"))
            index = i;
    }
    QVERIFY(index >= 0);
    const QString state = list->rows().at(index).state;
    m_server->clearLog();
    list->clickRowIndex(index);
    QVERIFY(boxText(alerts->waitForBox(0)).contains(QStringLiteral("该合同已经<%1>了，不能再次修改了！").arg(state)));
    list->btnClickDeal(index, QStringLiteral("修改状态"));
    // The second box, index 1: editing and changing the status are refused separately, each with
    // its own text.
    QVERIFY(boxText(alerts->waitForBox(1)).contains(QStringLiteral("该合同已经<%1>了").arg(state)));
    // A request sent in spite of the refusals has arrived by now, so the zeros below mean that
    // none was sent.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(appRequests(*m_server, QStringLiteral("itcontract/getmodelInfo")).size(), 0);
    QCOMPARE(appRequests(*m_server, QStringLiteral("itcontract/changestate")).size(), 0);
    // The stand-in refuses a final state too.
    const SessionOutcome refused = sessionCall(api::itcontract_changestate,
                                               FormBody().add(QStringLiteral("id"), list->rows().at(index).id).add(QStringLiteral("state"), 0));
    QVERIFY(!refused.success);
}

void TestEContractApp::statusChangePostsTheCode()
{
    QWidget host;
    EleContractListWidget *list = openList(&host);
    QVERIFY(list);
    int index = -1;
    for (int i = 0; i < list->rows().size() && index < 0; ++i) {
        // Passed and 正常, so that changing the status is open for this row.
        if (list->rows().at(i).shenhestate == 1 && list->rows().at(i).state == QStringLiteral("正常"))
            index = i;
    }
    QVERIFY(index >= 0);
    const RecordId id = list->rows().at(index).id;
    list->btnClickDeal(index, QStringLiteral("修改状态"));
    auto *chooser = qobject_cast<MoreTipChooseWidget *>(list->lastPopupContent());
    QVERIFY(chooser);
    // The number given with the entry is the code that goes out as state; 3 is 完成.
    emit chooser->clickItem(3, QStringLiteral("完成"));
    QTRY_COMPARE(appRequests(*m_server, QStringLiteral("itcontract/changestate")).size(), 1);
    QCOMPARE(appRequests(*m_server, QStringLiteral("itcontract/changestate")).first().field(QStringLiteral("state")), QStringLiteral("3"));
    // The row is found by its id after the reload. Its new state comes from the server, not from a
    // change made in the list itself.
    QTRY_VERIFY(std::any_of(list->rows().cbegin(), list->rows().cend(),
                            [&](const Row &r) { return r.id == id && r.state == QStringLiteral("完成"); }));
}

void TestEContractApp::serverRefusesAnAgentWithoutRights()
{
    // The invited agent joins the company: a staff member without e-contract rights.
    const QString phone = m_company->invitedAccount().phone;
    // Replaces the demo account that init() signed in. What follows is asked as the agent.
    QVERIFY(signInDemo(phone, false));
    // Joining must succeed. Otherwise the refusals below could come from the account having no
    // company and would say nothing about rights.
    QVERIFY(sessionCall(QStringLiteral("%1workcenter/joincompany").arg(serverRootUrl),
                        FormBody().add(QStringLiteral("companyid"), m_company->companyId())).success);
    // Reading the list is allowed without rights, which is how the agent gets at the ids.
    const SessionOutcome list = sessionCall(api::itcontract_posts, FormBody().add(QStringLiteral("type"), 0)
                                                                       .add(QStringLiteral("pageindex"), 1)
                                                                       .add(QStringLiteral("pagesize"), 100));
    QVERIFY(list.success);
    RecordId waiting;
    RecordId open;
    // Takes the first contract waiting for review and the first that is passed and 正常. Their
    // states allow what is tried below, so the refusals are about the user.
    for (const Row &r : EleContractList_Model(list.data).list) {
        if (r.shenhestate == 0 && !waiting.isValid())
            waiting = r.id;
        if (r.shenhestate == 1 && r.state == QStringLiteral("正常") && !open.isValid())
            open = r.id;
    }
    QVERIFY(waiting.isValid() && open.isValid());
    const SessionOutcome review = sessionCall(api::itcontract_shenhebtn, FormBody().add(QStringLiteral("id"), waiting)
                                                                            .add(QStringLiteral("state"), 1)
                                                                            .add(QStringLiteral("remark"), QString()));
    QVERIFY(!review.success);
    QCOMPARE(review.message, QStringLiteral("你没有审核的权限，如有需求请联系管理员开通！"));
    // The same holds for the status, the company's settings and a new picture type, each asked of
    // the server directly, past the buttons a page would hide.
    QVERIFY(!sessionCall(api::itcontract_changestate, FormBody().add(QStringLiteral("id"), open).add(QStringLiteral("state"), 1)).success);
    QVERIFY(!sessionCall(api::itcontract_config, FormBody().add(QStringLiteral("companyname"), QStringLiteral("x"))).success);
    QVERIFY(!sessionCall(api::itcontract_cateadd, FormBody().add(QStringLiteral("name"), QStringLiteral("x"))).success);
    // The agent is no manager and holds no settings right: no settings button.
    ElectronicContractWidget module;
    QVERIFY(module.settingsButton()->isHidden());
}

void TestEContractApp::newContractWaitsWhileReviewIsOn()
{
    // The demo company reviews its contracts: a contract filled in now waits.
    const SessionOutcome added = sessionCall(api::itcontract_add, FormBody()
                                                                      .add(QStringLiteral("content"), QString())
                                                                      .add(QStringLiteral("printcontent"), QStringLiteral("{\"a\":\"b\"}"))
                                                                      .add(QStringLiteral("type"), 0)
                                                                      .add(QStringLiteral("boxid"), 1));
    QVERIFY2(added.success, qPrintable(added.message));
    // A reply without shenhestate gives -1 here, so that a missing field is not taken for 0, the
    // state of waiting.
    QCOMPARE(added.data.toObject().value(QStringLiteral("shenhestate")).toInt(-1), 0);
}

void TestEContractApp::settingsRoundTrip()
{
    QWidget host;
    auto *page = new EleContractSetWidget(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    // The fields are filled when the settings arrive. Typing before that could be overwritten by
    // the reply.
    QTRY_VERIFY(!page->companyNameEdit()->text().isEmpty());
    QVERIFY(page->reviewOpenButton()->isChecked());
    QTRY_VERIFY(page->photoTypesView()->getItemList().size() == 4);
    // Holds form separators and a placeholder, to be sent, stored and read back unchanged.
    const QString name = QStringLiteral("安居 A&B=C+D% %1 地产");
    page->companyNameEdit()->setText(name);
    // A number that cannot be called is refused naming the field, here and
    // by the stand-in.
    {
        const int shown = alerts->shown.size();
        page->telEdit()->setText(QStringLiteral("123"));
        // Saved from 确定, as a keyboard user saves.
        page->findChild<QPushButton *>(QStringLiteral("pushButton_sure"))->setFocus();
        page->submitData();
        AlertWidget *box = alerts->waitForBox(shown);
        QVERIFY(boxText(box).endsWith(QStringLiteral("公司联系号码应为11位手机号码，或带区号的7至12位固定电话")));
        // The page checks the number before sending, so nothing has gone out to the server.
        QVERIFY(appRequests(*m_server, QStringLiteral("itcontract/config")).isEmpty());
        // The keyboard is in the number once the warning closes.
        box->closeWidget();
        QTRY_VERIFY(page->telEdit()->hasFocus());
        // Sent past the page, the same number is refused by the server too, with the text the page
        // uses.
        const SessionOutcome refused = sessionCall(api::itcontract_config, FormBody().add(QStringLiteral("tel"), QStringLiteral("123")));
        QVERIFY(!refused.success);
        QCOMPARE(refused.message, QStringLiteral("公司联系号码应为11位手机号码，或带区号的7至12位固定电话"));
    }
    page->telEdit()->setText(QStringLiteral("0551-12345678"));
    page->reviewCloseButton()->setChecked(true);
    // The spy is connected before the page submits, so that the signal cannot be missed.
    QSignalSpy saved(page, &EleContractSetWidget::setSuccess);
    page->submitData();
    QTRY_COMPARE(saved.size(), 1);
    const standin::Request sent = appRequests(*m_server, QStringLiteral("itcontract/config")).last();
    QCOMPARE(sent.field(QStringLiteral("companyname")), name);
    QCOMPARE(sent.field(QStringLiteral("shenhe")), QStringLiteral("0"));

    // A second page fills itself from a new download. What it shows was stored by the server and
    // is not left over from the first page's fields.
    auto *again = new EleContractSetWidget(&host);
    QTRY_COMPARE(again->companyNameEdit()->text(), name);
    QCOMPARE(again->telEdit()->text(), QStringLiteral("0551-12345678"));
    QVERIFY(again->reviewCloseButton()->isChecked());
    // The settings are kept in the local table as well, where parts of the program read them
    // without asking the server.
    BaseMessage_SqlTable table;
    QVariantMap rowCache;
    QCOMPARE(table.getEleContractSet(rowCache).value(QStringLiteral("companyname")).toString(), name);

    // A picture type with "&" is one value; deleting reloads.
    again->deletePhotosType(RecordId::of(again->photoTypesView()->getItemList().first().value(QStringLiteral("id"))));
    // The page reloads after a deletion: of the four types three are left.
    QTRY_COMPARE(again->photoTypesView()->getItemList().size(), 3);
    QVERIFY(sessionCall(api::itcontract_cateadd, FormBody().add(QStringLiteral("name"), QStringLiteral("护照&签证"))).success);
    // The new type was sent to the server directly, so the page does not know of it until it
    // downloads the settings again. With it there are four types once more.
    again->downloadEleSet();
    QTRY_COMPARE(again->photoTypesView()->getItemList().size(), 4);
    QCOMPARE(again->photoTypesView()->getItemList().last().value(QStringLiteral("title")).toString(), QStringLiteral("护照&签证"));
}

void TestEContractApp::settingsTypeChangeKeepsUnsavedEntries_data()
{
    QTest::addColumn<QString>("change");
    // The demo company has four picture types, so adding gives 5, renaming 4 and deleting 3.
    QTest::addColumn<int>("typesAfter");
    QTest::newRow("add") << "add" << 5;
    QTest::newRow("rename") << "rename" << 4;
    QTest::newRow("delete") << "delete" << 3;
}

// A picture type is stored at once and the types reload; what the user
// typed into the company fields and chose, not yet applied, stays on the
// page and is what "应用" then sends.
void TestEContractApp::settingsTypeChangeKeepsUnsavedEntries()
{
    QFETCH(QString, change);
    QFETCH(int, typesAfter);
    QWidget host;
    auto *page = new EleContractSetWidget(&host);
    host.show();
    QTRY_COMPARE(page->photoTypesView()->getItemList().size(), 4);
    QVERIFY(page->reviewOpenButton()->isChecked());
    // This text is on the page but not applied. The settings on the server still have another
    // name, which the reload brings along.
    const QString typed = QStringLiteral("未应用的公司名");
    page->companyNameEdit()->setText(typed);
    page->telEdit()->setText(QStringLiteral("0551-87654321"));
    page->reviewCloseButton()->setChecked(true);
    page->selfButton()->setChecked(true);

    const QVariantMap first = page->photoTypesView()->getItemList().first();
    // Counted before the change, so that the reload it sets off can be told from the download when
    // the page was opened.
    const int before = appRequests(*m_server, QStringLiteral("itcontract/getconfig")).size();
    if (change == QLatin1String("delete")) {
        page->deletePhotosType(RecordId::of(first.value(QStringLiteral("id"))));
    } else {
        if (change == QLatin1String("add"))
            page->addCerPhotosType();
        else
            page->modifyPhotosType(first);
        // Adding and renaming use the same pop-up. It is a child of the page, and its signal is
        // emitted here in place of a click.
        auto *input = page->findChild<AddNewTagWidget *>();
        QVERIFY(input);
        input->setText(QStringLiteral("新类型"));
        emit input->sureClick();
    }
    // The reloaded types are on the page.
    const auto reloaded = [&] {
        const QList<QVariantMap> types = page->photoTypesView()->getItemList();
        // The number of types cannot show a rename, being 4 before and after, so the new name is
        // looked for as well. A deletion has no name to find and counts as named from the start.
        bool named = change == QLatin1String("delete");
        for (const QVariantMap &type : types)
            named = named || type.value(QStringLiteral("title")).toString() == QStringLiteral("新类型");
        return types.size() == typesAfter && named;
    };
    QTRY_VERIFY_WITH_TIMEOUT(reloaded(), 20000);
    QVERIFY(appRequests(*m_server, QStringLiteral("itcontract/getconfig")).size() > before);
    // The reload has delivered the stored company settings too. They must not replace what is
    // typed or chosen and not yet applied.
    QCOMPARE(page->companyNameEdit()->text(), typed);
    QCOMPARE(page->telEdit()->text(), QStringLiteral("0551-87654321"));
    QVERIFY(page->reviewCloseButton()->isChecked());
    QVERIFY(page->selfButton()->isChecked());

    QSignalSpy saved(page, &EleContractSetWidget::setSuccess);
    page->submitData();
    QTRY_COMPARE(saved.size(), 1);
    // last() is the request of this submission. It carries the values kept on the page, with 1 for
    // the choice of selfButton().
    const standin::Request sent = appRequests(*m_server, QStringLiteral("itcontract/config")).last();
    QCOMPARE(sent.field(QStringLiteral("companyname")), typed);
    QCOMPARE(sent.field(QStringLiteral("shenhe")), QStringLiteral("0"));
    QCOMPARE(sent.field(QStringLiteral("companyswitch")), QStringLiteral("1"));
}

void TestEContractApp::settingsTypeOfBlanksIsRefused_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("path");
    QTest::newRow("add") << "add" << "itcontract/cateadd";
    QTest::newRow("rename") << "rename" << "itcontract/catemodify";
}

// A picture type named with blanks alone is refused as an empty name is:
// nothing is sent and the pop-up stays with what was typed.
void TestEContractApp::settingsTypeOfBlanksIsRefused()
{
    QFETCH(QString, change);
    QFETCH(QString, path);
    QWidget host;
    auto *page = new EleContractSetWidget(&host);
    host.show();
    QTRY_COMPARE(page->photoTypesView()->getItemList().size(), 4);
    if (change == QLatin1String("add"))
        page->addCerPhotosType();
    else
        page->modifyPhotosType(page->photoTypesView()->getItemList().first());
    // A QPointer, so that the end of the test can tell whether the pop-up was deleted.
    QPointer<AddNewTagWidget> input = page->findChild<AddNewTagWidget *>();
    QVERIFY(input);
    // A blank, an ideographic space and a tab. The ideographic one is what a Chinese input method
    // types, and it counts as a blank too.
    const QString blanks = QStringLiteral(" \u3000\t");
    input->setText(blanks);
    emit input->sureClick();
    AlertWidget *box = alerts->waitForBox(0);
    QVERIFY(box);
    QCOMPARE(ScriptedAlerts::textOf(box), QStringLiteral("请填写内容"));
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY(appRequests(*m_server, path).isEmpty());
    // Runs the deletions asked for with deleteLater() right now. A pop-up that had been closed
    // would otherwise still seem to be there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(input && input->isVisible());
    // The text is kept as typed and not trimmed, so the user finds the entry as it was left.
    QCOMPARE(input->getText(), blanks);
}

void TestEContractApp::settingsHideRowsByRights()
{
    // Right 92 opens the row of picture types alone. The user is no manager, so review, source and
    // company data stay hidden, but the settings button is shown for this one right.
    setUser(false, 1, QStringLiteral("10000000000"), {{92, 0}});
    QWidget host;
    auto *page = new EleContractSetWidget(&host);
    host.show();
    QVERIFY(page->findChild<QWidget *>(QStringLiteral("widget_review"))->isHidden());
    QVERIFY(page->findChild<QWidget *>(QStringLiteral("widget_source"))->isHidden());
    QVERIFY(page->findChild<QWidget *>(QStringLiteral("widget_companymessage"))->isHidden());
    QVERIFY(!page->findChild<QWidget *>(QStringLiteral("widget_photoType"))->isHidden());
    ElectronicContractWidget module;
    QVERIFY(!module.settingsButton()->isHidden());
    // 87 is an e-contract right as well, but none of the settings, so the button stays hidden.
    setUser(false, 1, QStringLiteral("10000000000"), {{87, 0}});
    ElectronicContractWidget noSettings;
    QVERIFY(noSettings.settingsButton()->isHidden());
}

void TestEContractApp::settingsModelReadsDefaults()
{
    // An array where the settings object is expected gives the defaults: review off and no picture
    // types.
    EleContractSet_Model empty(QJsonValue(QJsonArray{1}));
    QCOMPARE(empty.shenhe, 0);
    QVERIFY(empty.category.isEmpty());
    EleContractSet_Model read(QJsonObject{{"shenhe", 1}, {"companyswitch", "1"}, {"companyname", "A&B"},
                                          {"c_qianzhui", QJsonObject{{"choose", true}, {"content", "AJ"}}},
                                          {"c_riqi", "年月日"}, {"tel", 5551234},
                                          {"category", QJsonArray{QJsonObject{{"id", 3}, {"name", "身份证"}}, 7,
                                                                  QJsonObject{{"name", "户口本"}}}}});
    QCOMPARE(read.shenhe, 1);
    // A number sent as text is the number it spells.
    QCOMPARE(read.companyswitch, 1);
    QCOMPARE(read.companyname, QStringLiteral("A&B"));
    QVERIFY(read.c_qianzhui.choose);
    // c_riqi was sent as a text where an object is expected. It reads as not chosen and empty, and
    // the fields after it are still read.
    QVERIFY(!read.c_riqi.choose && read.c_riqi.content.isEmpty());
    // A phone number sent as a number reads as its digits.
    QCOMPARE(read.tel, QStringLiteral("5551234"));
    // Three entries were sent. The 7 is no object and is left out, while the type without an id
    // stays in the list with its name and an invalid id.
    QCOMPARE(read.category.size(), 2);
    QCOMPARE(read.category.first().id, idOf(3));
    QVERIFY(!read.category.at(1).id.isValid());
    QCOMPARE(read.category.at(1).name, QStringLiteral("户口本"));
}

// A list longer than its page shows is shown cut, and the page says how
// many were left out, in place of refusing the whole reply.
void TestEContractApp::longListsAreCutAndTold_data()
{
    QTest::addColumn<QString>("page");
    // The longest list the page shows: 500 picture types, 1000 contract kinds.
    QTest::addColumn<int>("shown");
    QTest::newRow("picture types of the settings") << "settings" << 500;
    QTest::newRow("contract kinds of the list's picker") << "list" << 1000;
}

void TestEContractApp::longListsAreCutAndTold()
{
    QFETCH(QString, page);
    QFETCH(int, shown);
    // Three rows more than the page takes, 503 or 1003, so the notice has to name exactly 3.
    QJsonArray rows;
    for (int i = 1; i <= shown + 3; ++i)
        rows.append(QJsonObject{{"id", i}, {"type", 0}, {"name", QStringLiteral("类型%1").arg(i)}});
    QWidget host;
    host.resize(1200, 800);
    host.show();
    // Counts the entries the page under test shows, which are chips in the settings and picker
    // entries in the list. The rest of the test is then the same for both.
    std::function<int()> count;
    if (page == QLatin1String("settings")) {
        m_server->script(QStringLiteral("itcontract/getconfig"),
                         standin::Reply::envelope(200, QJsonObject{{"companyswitch", 0}, {"shenhe", 1},
                                                                   {"companyname", "A"}, {"category", rows}}));
        auto *settings = new EleContractSetWidget(&host);
        count = [settings] { return settings->photoTypesView()->getItemList().size(); };
    } else {
        m_server->script(QStringLiteral("itcontract/getmodelposts"), standin::Reply::envelope(200, rows));
        auto *list = new EleContractListWidget(&host);
        list->resize(1200, 800);
        list->initList(1);
        auto *kinds = list->findChild<CustomComboBox *>(QStringLiteral("comboBox_type"));
        // The first entry is the picker's caption.
        count = [kinds] { return kinds->count() - 1; };
    }
    QTRY_COMPARE(count(), shown);
    // The list page loads its rows and stores beside the kinds. Their answers are in before the
    // notices are read, so the single notice below is the only one they caused.
    QVERIFY(testwaits::settle(m_server.get()));
    QStringList told;
    for (Tip *tip : host.findChildren<Tip *>()) {
        if (!tip->isHidden())
            told << tip->text();
    }
    QCOMPARE(told, QStringList{QStringLiteral("另有3条未显示")});
}

void TestEContractApp::sealPlacementsPerCompanyFromTheSettings()
{
    QCOMPARE(ElectronicContractWidget::newSealPlacement(QStringLiteral("zhang_buy"), 600, 300).value("w").toInt(), 320);
    QCOMPARE(ElectronicContractWidget::newSealPlacement(QStringLiteral("zhang_sale"), 300, 600).value("w").toInt(), 200);
    QCOMPARE(ElectronicContractWidget::newSealPlacement(QStringLiteral("zhang_material"), 200, 200).value("y").toInt(), 20);

    // An existing placement keeps its position; the picture comes from the
    // company's settings for all three documents, whatever the company.
    writeConfig(eleseal::settingsKey(QStringLiteral("zhang_sale")), QStringLiteral("{\"page\":2,\"x\":1,\"y\":2,\"w\":3,\"h\":4}"));
    ElectronicContractWidget module;
    // The placements are written after the settings and then the seal's picture have come, so an
    // entry that is no longer empty shows that both steps are done.
    QTRY_VERIFY(!readConfig(eleseal::settingsKey(QStringLiteral("zhang_material"))).isEmpty());
    const CustomPrintDialog::ZhangData buy = eleseal::readSeal(QStringLiteral("zhang_buy"));
    const CustomPrintDialog::ZhangData sale = eleseal::readSeal(QStringLiteral("zhang_sale"));
    const CustomPrintDialog::ZhangData material = eleseal::readSeal(QStringLiteral("zhang_material"));
    // The buyer's document had no placement and gets a new one, on page 5. The sale document had
    // one and keeps its page 2 and x of 1; just the photo is new.
    QCOMPARE(buy.page, 5);
    QCOMPARE(buy.w, 160);
    QCOMPARE(sale.page, 2);
    QCOMPARE(sale.x, 1);
    QVERIFY(!buy.photo.isEmpty());
    QCOMPARE(sale.photo, buy.photo);
    QCOMPARE(material.photo, buy.photo);
    // photo is the path of a file, and a picture that can be opened gives a width above 0.
    QVERIFY(QImage(buy.photo).width() > 0);
    // The key contains the company's id, so a user who changes the company does not find the
    // placements of another one.
    QVERIFY(eleseal::settingsKey(QStringLiteral("zhang_buy")).contains(companyIdText));
    BaseMessage_SqlTable table;
    QVariantMap rowCache;
    QVERIFY(!table.getEleContractSet(rowCache).value(QStringLiteral("yinzhang")).toString().isEmpty());

    // A settings reply that is no object changes nothing.
    m_server->script(QStringLiteral("itcontract/getconfig"), standin::Reply::envelope(200, QJsonArray()));
    // The entry is compared as text, so that any change to the placement would show.
    const QString before = readConfig(eleseal::settingsKey(QStringLiteral("zhang_buy")));
    module.refreshData();
    QTRY_VERIFY(m_server->answerCount(QStringLiteral("itcontract/getconfig")) >= 2);
    // The answer is read, and whatever it set off has run.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(readConfig(eleseal::settingsKey(QStringLiteral("zhang_buy"))), before);
    // Settings without a seal clear the placements.
    m_server->script(QStringLiteral("itcontract/getconfig"), standin::Reply::envelope(200, QJsonObject{{"yinzhang", ""}}));
    module.refreshData();
    // The page, position and size go together with the photo: the whole entry becomes empty.
    QTRY_VERIFY(readConfig(eleseal::settingsKey(QStringLiteral("zhang_buy"))).isEmpty());
    // A seal picture too large to decode is not taken.
    m_server->script(QStringLiteral("pics/seal-bomb.png"), standin::Reply::raw(200, testfiles::pictureBomb(20000), "image/png"));
    m_server->script(QStringLiteral("itcontract/getconfig"),
                     standin::Reply::envelope(200, QJsonObject{{"yinzhang", m_server->rootUrl() + QStringLiteral("pics/seal-bomb.png")}}));
    module.refreshData();
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("pics/seal-bomb.png")), 1);
    // The picture is read and judged before the placements are looked at.
    QVERIFY(testwaits::settle(m_server.get()));
    // The placements were cleared just before, so an entry found here would have been written for
    // the picture that was refused.
    QVERIFY(readConfig(eleseal::settingsKey(QStringLiteral("zhang_buy"))).isEmpty());
}

// Each settings download fetches its seal picture; a picture that arrives
// after newer settings were read (the seal removed, or another one) is not
// the company's seal any more and is never put on its documents.
void TestEContractApp::lateSealPictureOfAnEarlierSettingDropped()
{
    // A proper picture that can be decoded. If it does not end up in the placements, that is
    // because it came too late and not because it could not be read.
    QImage picture(300, 200, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(picture.save(&buffer, "PNG"));
    const QString old = QStringLiteral("pics/seal-old.png");
    m_server->script(old, standin::Reply::raw(200, png, "image/png"));
    m_server->script(QStringLiteral("itcontract/getconfig"), standin::Reply::envelope(200, QJsonObject{{"yinzhang", ""}}));
    ElectronicContractWidget module;
    const QString key = eleseal::settingsKey(QStringLiteral("zhang_buy"));
    // The module downloads the settings once when it is made. The two refreshes below make it
    // three, which is the count waited for later.
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("itcontract/getconfig")), 1);
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY(readConfig(key).isEmpty());

    // The old seal's picture is on its way...
    const int loaders = module.findChildren<ImageShowLabel *>().size();
    m_server->holdAnswers(old);
    // Releases the picture also when a check fails and the test returns early; on the normal way
    // it is dismissed.
    auto release = qScopeGuard([this, old] { m_server->releaseAnswers(old); });
    m_server->script(QStringLiteral("itcontract/getconfig"),
                     standin::Reply::envelope(200, QJsonObject{{"yinzhang", m_server->rootUrl() + old}}));
    module.refreshData();
    // The picture must have been asked for before the settings change. Otherwise there would be no
    // late answer to drop.
    QTRY_COMPARE(m_server->requestsTo(old).size(), 1);
    // ...when the settings say the company has no seal any more.
    m_server->script(QStringLiteral("itcontract/getconfig"), standin::Reply::envelope(200, QJsonObject{{"yinzhang", ""}}));
    module.refreshData();
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("itcontract/getconfig")), 3);
    release.dismiss();
    m_server->releaseAnswers(old);
    QTRY_COMPARE(m_server->answerCount(old), 1);
    // The download has told its outcome once its loader is gone.
    QTRY_COMPARE(module.findChildren<ImageShowLabel *>().size(), loaders);
    // The late picture has been handled and has written nothing, neither for this document nor for
    // the one checked next.
    QCOMPARE(readConfig(key), QString());
    QCOMPARE(readConfig(eleseal::settingsKey(QStringLiteral("zhang_material"))), QString());
}

void TestEContractApp::homeChoosesTemplates()
{
    QWidget host;
    host.show();
    auto *home = new ElectricContractMainPageWidget(&host);
    QCOMPARE(home->functionsWidget()->minimumHeight(), 145);
    // Entry 4 leads to the list and sends no template request, while 1 and 2 start a new contract
    // of their type.
    QSignalSpy toList(home, &ElectricContractMainPageWidget::goToEleList);
    home->clickItemId(4);
    QCOMPARE(toList.size(), 1);
    m_server->clearLog();
    home->clickItemId(1);
    QTRY_COMPARE(appRequests(*m_server, QStringLiteral("itcontract/boxposts")).size(), 1);
    // Entry 1 asks for the sale templates, whose type is 0.
    QCOMPARE(appRequests(*m_server, QStringLiteral("itcontract/boxposts")).first().field(QStringLiteral("type")), QStringLiteral("0"));
    // Two sale templates: the chooser comes up with both.
    QTRY_VERIFY(home->lastPopup());
    auto *chooser = home->lastPopup()->findChild<MoreTipChooseWidget *>();
    QVERIFY(chooser);
    // No templates for a type: the warning.
    m_server->scriptOnce(QStringLiteral("itcontract/boxposts"), standin::Reply::envelope(200, QJsonObject()));
    // The reply for entry 2 is an object where a list of templates belongs. It counts as no
    // templates and leads to the warning.
    home->clickItemId(2);
    QVERIFY(boxText(alerts->waitForBox(0)).contains(QStringLiteral("当前类型Inkvale暂时还没有模板，无法添加Inkvale！")));
}

// The template tab, the settings and the print chooser act on a package, a
// picture type and a document whose ids pass an int as themselves.
void TestEContractApp::packagesTypesAndDocumentsPastAnIntAreWrittenWhole()
{
    QWidget host;
    host.resize(1300, 900);
    host.show();

    // 还原系统模板 of a company's copy of a system package.
    m_server->script(QStringLiteral("itcontract/getmodelposts"),
                     standin::Reply::envelope(200, QJsonArray{QJsonObject{{"id", 3000000000.0}, {"type", 0}, {"issys", true},
                                                                          {"name", QStringLiteral("买卖合同")}, {"list", QJsonArray()}}}));
    auto *templates = new EleContractTemplateListWidget(&host);
    templates->resize(1200, 800);
    templates->show();
    templates->downloadData();
    QPushButton *restore = nullptr;
    // The button is looked up again on every turn of the wait, because it is made when the
    // packages arrive. The last value found stays in restore.
    QTRY_VERIFY((restore = templates->findChild<QPushButton *>(QStringLiteral("pushButton_system"))) && restore->isVisible());
    const int boxes = alerts->shown.size();
    restore->click();
    AlertWidget *asked = alerts->waitForBox(boxes);
    QVERIFY(asked);
    // Restoring is confirmed first; the request goes out with the click on the box's button.
    asked->findChild<QPushButton *>(QStringLiteral("sureBtn"))->click();
    QTRY_COMPARE(appRequests(*m_server, QStringLiteral("itcontract/updatetodefault")).size(), 1);
    QCOMPARE(appRequests(*m_server, QStringLiteral("itcontract/updatetodefault")).first().field(QStringLiteral("boxid")),
             QStringLiteral("3000000000"));

    // A certificate picture type renamed.
    m_server->script(QStringLiteral("itcontract/getconfig"),
                     standin::Reply::envelope(200, QJsonObject{{"category", QJsonArray{QJsonObject{{"id", "3000000001"},
                                                                                                  {"name", QStringLiteral("身份证")}}}}}));
    auto *settings = new EleContractSetWidget(&host);
    settings->resize(1000, 760);
    settings->show();
    QTRY_VERIFY(!settings->findChildren<ChoosePeople_Item *>().isEmpty());
    // The name is changed through the chip's own button, so the id also passes through the data
    // the chip keeps, where it could be cut to an int.
    settings->findChildren<ChoosePeople_Item *>().first()->findChild<QPushButton *>(QStringLiteral("editPushButton"))->click();
    auto *name = settings->findChild<AddNewTagWidget *>();
    QVERIFY(name);
    name->setText(QStringLiteral("户口本"));
    name->findChild<QPushButton *>(QStringLiteral("sureButton"))->click();
    QTRY_COMPARE(appRequests(*m_server, QStringLiteral("itcontract/catemodify")).size(), 1);
    QCOMPARE(appRequests(*m_server, QStringLiteral("itcontract/catemodify")).first().field(QStringLiteral("id")),
             QStringLiteral("3000000001"));
    // And deleted from its chip as itself.
    settings->findChildren<ChoosePeople_Item *>().first()->findChild<QPushButton *>(QStringLiteral("deletePushButton"))->click();
    // The scripted settings list the type again after the renaming, so there is still a chip with
    // this id to delete.
    QTRY_COMPARE(appRequests(*m_server, QStringLiteral("itcontract/catedelete")).size(), 1);
    QCOMPARE(appRequests(*m_server, QStringLiteral("itcontract/catedelete")).first().field(QStringLiteral("id")),
             QStringLiteral("3000000001"));

    // A print of a document counted.
    m_server->script(QStringLiteral("itcontract/printbox"),
                     standin::Reply::envelope(200, QJsonObject{{"list", QJsonArray{QJsonObject{{"id", "3000000002"},
                                                                                              {"name", QStringLiteral("委卖合同")},
                                                                                              {"content", QStringLiteral("<p>x</p>")}}}}}));
    EleContractList_Model::ListData contract;
    // The contract and its package have the same large id here, and the document in the reply has
    // another one, so that the two fields checked below cannot be mixed up.
    contract.id = idOf(3000000000LL);
    contract.boxid = idOf(3000000000LL);
    auto *chooser = new EleChoosePrintContractTypeWidget(&host);
    chooser->setContractListData(contract);
    QTRY_COMPARE(chooser->documents().size(), 1);
    QCOMPARE(appRequests(*m_server, QStringLiteral("itcontract/printbox")).last().field(QStringLiteral("contractid")),
             QStringLiteral("3000000000"));
    // The argument is the index of the document in documents(); the request carries that
    // document's id as mid.
    chooser->printCount(0);
    QTRY_COMPARE(appRequests(*m_server, QStringLiteral("itcontract/updateprint")).size(), 1);
    const standin::Request counted = appRequests(*m_server, QStringLiteral("itcontract/updateprint")).first();
    QCOMPARE(counted.field(QStringLiteral("contractid")), QStringLiteral("3000000000"));
    QCOMPARE(counted.field(QStringLiteral("mid")), QStringLiteral("3000000002"));

    // A group of choices of the template tools saved again, in its group.
    const QString choices = QStringLiteral(
        R"({"addcontent":{"type":19,"name":"违约","key":"k","all_choose_list":[{"type":0,"name":"不约定","key":"k0"}]}})");
    m_server->script(QStringLiteral("itcontract/toolsgroupposts"),
                     standin::Reply::envelope(200, QJsonArray{QJsonObject{
                                                       {"id", 3000000003.0},
                                                       {"name", QStringLiteral("常用")},
                                                       {"content", QJsonArray{QJsonObject{{"id", "3000000004"}, {"name", QStringLiteral("违约")},
                                                                                          {"data", choices}}}}}}));
    // The same group as in the scripted reply, read through the model, so that the tool gets an
    // item with its group's id as the template page hands it over.
    const EleContractToolItem_Model groups(QJsonArray{QJsonObject{
        {"id", 3000000003.0}, {"content", QJsonArray{QJsonObject{{"id", "3000000004"}, {"name", QStringLiteral("违约")}, {"data", choices}}}}}});
    auto *tools = new Eletemplate_MoreChoose_ToolsWidget(&host);
    tools->setGroupData(groups.list.first().items.first());
    tools->show();
    // The groups come from the server. The tool may be submitted once its group is in the box,
    // since the group's id goes out as gid.
    QTRY_COMPARE(tools->groupBox()->count(), 1);
    tools->submitButton()->click();
    QTRY_COMPARE(appRequests(*m_server, QStringLiteral("itcontract/toolsmodify")).size(), 1);
    const standin::Request saved = appRequests(*m_server, QStringLiteral("itcontract/toolsmodify")).first();
    QCOMPARE(saved.field(QStringLiteral("id")), QStringLiteral("3000000004"));
    QCOMPARE(saved.field(QStringLiteral("gid")), QStringLiteral("3000000003"));
    // Saved as a change of the existing item: a tool that lost its id would be added as a new one.
    QCOMPARE(appRequests(*m_server, QStringLiteral("itcontract/toolsadd")).size(), 0);
}

void TestEContractApp::newContractGoesIntoItsPackage_data()
{
    QTest::addColumn<QJsonValue>("id");
    QTest::addColumn<QString>("sent");   // empty: the reply is refused
    QTest::newRow("package past an int") << QJsonValue(3000000000.0) << QStringLiteral("3000000000");
    QTest::newRow("package past an int, as text") << QJsonValue(QStringLiteral("3000000000")) << QStringLiteral("3000000000");
    QTest::newRow("package of id 0") << QJsonValue(0) << QString();
}

// A contract started from the one template of its kind is added into that
// package, named whole; a template of no id opens no form.
void TestEContractApp::newContractGoesIntoItsPackage()
{
    QFETCH(QJsonValue, id);
    QFETCH(QString, sent);
    // The model of a template is a JSON text with a list of its fields. One field is enough for
    // the form to open.
    const QString fields = QStringLiteral(R"([{"type":2,"title":"基本信息","name":"备注","key":"beizhu","content":"x"}])");
    m_server->script(QStringLiteral("itcontract/boxposts"),
                     standin::Reply::envelope(200, QJsonArray{QJsonObject{
                                                       {"id", id}, {"name", QStringLiteral("买卖合同")}, {"model", fields}}}));
    QWidget host;
    host.show();
    auto *home = new ElectricContractMainPageWidget(&host);
    m_server->clearLog();
    home->clickItemId(1);
    // The template without an id is refused with the text for malformed replies, and the test ends
    // here, as there is no form to save.
    if (sent.isEmpty()) {
        QCOMPARE(ScriptedAlerts::textOf(alerts->waitForBox(0)), replyshape::wrongShapeText());
        QVERIFY(!home->lastPopup());
        return;
    }
    // With a single template there is nothing to choose, so the form comes up at once.
    QTRY_VERIFY(home->lastPopup());
    auto *form = home->lastPopup()->findChild<AddElectronicContractWidget *>();
    QVERIFY(form);
    form->saveButton()->click();
    QTRY_COMPARE(appRequests(*m_server, QStringLiteral("itcontract/add")).size(), 1);
    QCOMPARE(appRequests(*m_server, QStringLiteral("itcontract/add")).first().field(QStringLiteral("boxid")), sent);
    // A print chooser left over from the saving is a window of its own; it is deleted so that none
    // stays for the next test.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<EleChoosePrintContractTypeWidget *>(w))
            w->deleteLater();
    }
}

void TestEContractApp::moduleTabsAndRefresh()
{
    QWidget host;
    auto *module = new ElectronicContractWidget(&host);
    host.show();
    // The template tab exists from the start; index 0 shows the home.
    QVERIFY(module->templatePage());
    module->setCurrentPage(0);
    QCOMPARE(module->currentIndex(), 1);
    QVERIFY(module->homePage() && module->homePage()->isVisible());
    // The list page is made when it is first opened, so a user who stays on the home page causes
    // no list requests.
    QVERIFY(!module->listPage());
    // A refresh on the home tab asks only for the settings.
    QTRY_VERIFY(m_server->answerCount(QStringLiteral("itcontract/getconfig")) >= 1);
    // Without waiting here a late answer or request of the start could fall into the counts after
    // clearLog().
    QVERIFY(testwaits::settle(m_server.get()));
    m_server->clearLog();
    module->refreshData();
    QTRY_COMPARE(appRequests(*m_server, QStringLiteral("itcontract/getconfig")).size(), 1);
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(appRequests(*m_server, QStringLiteral("itcontract/posts")).size(), 0);
    // An unknown index keeps the page and selects no tab.
    module->setCurrentPage(5);
    // The index is taken over although no page belongs to it, and the home page stays in view.
    QCOMPARE(module->currentIndex(), 5);
    QVERIFY(module->homePage()->isVisible());
    // The list loads once when first shown; a refresh there reloads it.
    module->setCurrentPage(2);
    // Index 2 is the list. Opening it makes the page and starts its first load.
    QVERIFY(module->listPage());
    QTRY_VERIFY(!module->listPage()->rows().isEmpty());
    // The first load's template types may answer after its rows.
    QTRY_VERIFY(m_server->answerCount(QStringLiteral("itcontract/getmodelposts")) >= 1);
    QVERIFY(testwaits::settle(m_server.get()));
    m_server->clearLog();
    module->refreshData();
    // One request for the rows: on this tab the refresh goes to the list as well as to the
    // settings.
    QTRY_COMPARE(appRequests(*m_server, QStringLiteral("itcontract/posts")).size(), 1);
    // The template types go beside the rows and may come after them.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(appRequests(*m_server, QStringLiteral("itcontract/getmodelposts")).size(), 1);
    // A contract added on the home page reloads the list.
    m_server->clearLog();
    // The home page's signal is emitted directly, as if a new contract had been saved there.
    emit module->homePage()->refreshEleList();
    QTRY_COMPARE(appRequests(*m_server, QStringLiteral("itcontract/posts")).size(), 1);
}

void TestEContractApp::refreshIconAtItsOwnSize()
{
    // The refresh picture is a border image: any other button size stretches it.
    QWidget host;
    host.resize(1200, 800);
    auto *module = new ElectronicContractWidget(&host);
    module->resize(1200, 800);
    host.show();
    auto *refresh = module->findChild<QPushButton *>(QStringLiteral("refreshPushButton"));
    QVERIFY(refresh);
    QTRY_VERIFY(refresh->isVisible());
    // Compared with the picture as it is in the resources and not with fixed numbers, so the check
    // still holds if the picture is exchanged for one of another size.
    QCOMPARE(refresh->size(), QPixmap(QStringLiteral(":/res/sx1.png")).size());
}

QTEST_MAIN(TestEContractApp)
#include "tst_econtractapp.moc"
