/*
 * Drives the customer book's entry, viewing, rules, rights and base settings widgets as a user
 * would, and checks both what they show and what reaches the demo server. init() builds a fresh
 * company, account set and server before a test or data row, and cleanup() takes them down in the
 * opposite order. Tests that need a session start with signInClient(), which also prepares the
 * local databases, and those that need the job tree add storeJobs(). Outcomes are read from the
 * widget's own signals, from the server's log of received requests, and from records fetched again
 * through sessionCall(). Refusals are read from the alert box, usually followed by a count of
 * requests that must not have grown; that count starts at zero in each test because the log
 * belongs to the fresh server.
 */
#include "DemoStandin.h"
#include "StoredRules.h"
#include "TestIds.h"
#include "TestSupport.h"
#include "../widgets/ScriptedAlerts.h"

#include "customer/AddTakeLookWidget.h"
#include "customer/CustomerBookDetail_Model.h"
#include "customer/CustomerBookListWidget.h"
#include "customer/CustomerBookSetWidget.h"
#include "customer/CustomerBookTakeLookWidget.h"
#include "customer/SaleCustomerSetWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/pickers/DayWorkChooseSendPeopleWidget.h"
#include "widgets/popups/PopupHosts.h"
#include "widgets/rights/BaseCustomerSetWidget.h"
#include "customer/SaleCustomer_AddWidaget_AddPhoneView.h"
#include "customer/SaleCustomer_AddWidget.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/listing/HouseNoticeSetWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/rights/CustomTreeWidget.h"
#include "widgets/rights/PermissionCustomerBookWidget.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/listing/TakeLookListItem.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/lists/SortItemView.h"
#include "widgets/lists/SortWidget.h"
#include "widgets/tags/AddTagWidget.h"
#include "KeyboardKit.h"
#include "StopMarks.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkProxy>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QToolButton>

using standin::DemoAccounts;
using standin::DemoCompany;
using standin::StandinServer;

namespace {

// Wraps each title in a map that holds nothing but that title, the form in which these tests hand
// choices to the pickers' setAddHousePeiTao(). The order is kept, and an empty list gives no
// chips.
QList<QVariantMap> chips(const QStringList &titles)
{
    QList<QVariantMap> items;
    for (const QString &title : titles)
        items << QVariantMap{{QStringLiteral("title"), title}};
    return items;
}

// The titles of a settings grid, in the order shown.
QStringList titlesOf(const SortWidget *grid)
{
    QStringList titles;
    // An item without a title still adds an empty string, so the result has one entry per stored
    // item. baseSettingsNameTheColumns() depends on this to notice a column left without a name.
    for (const QVariantMap &item : grid->storedItems())
        titles << item.value(QStringLiteral("title")).toString();
    return titles;
}

// Reads one form field of a recorded request; if a key occurs twice, the first pair wins. A
// missing field and a field sent empty both compare equal to an empty QString, so a test that must
// tell them apart passes sent. In the round trip below a cleared remark gives empty text with sent
// true, while the untouched floors give empty text with sent false.
QString fieldOf(const standin::Request &request, const QString &key, bool *sent = nullptr)
{
    for (const auto &pair : request.form) {
        if (pair.first == key) {
            if (sent)
                *sent = true;
            return pair.second;
        }
    }
    if (sent)
        *sent = false;
    return QString();
}

// A null box gives an empty text, so a warning that never appeared shows up as a failed comparison
// and not as a crash. pricesKeepTheirCents() also relies on this when it passes the first alert of
// a list that may be empty.
QString alertText(AlertWidget *box)
{
    return box ? box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text() : QString();
}

} // namespace

// The customer book's forms against the demo company: the entry form's add
// and edit round trips, the viewing form and its tab, the category rules and
// the job rights of the settings.
class TestCustomerForms : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. Requests then go straight to the local demo server,
    // whatever proxy the machine is configured with.
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    // Qt Test calls this before every test function and again before every data row, so no row
    // sees customers, settings or logged requests left by the row before it.
    void init();
    void cleanup();
    // Qt Test pairs a slot ending in _data with the test of the same name and runs the test once
    // per row. The two names must be changed together, and the column names must match the QFETCH
    // names in the test.
    void refusedFieldTakesTheKeyboard_data();
    void refusedFieldTakesTheKeyboard();

    void customerRoundTripsAndClearedRemarkIsStored();
    void rulesWaitForTheirSettings();
    void tagInputStaysOpenOnAClickBeside();
    void addedCustomerIsListedInItsTabWithAState_data();
    void addedCustomerIsListedInItsTabWithAState();
    void incompleteContactsSendNothing_data();
    void incompleteContactsSendNothing();
    void viewingSendsTheChosenEntryAndTheReminderTime();
    void viewingRemindsAColleaguePastAnIntAsHimself_data();
    void viewingRemindsAColleaguePastAnIntAsHimself();
    void rulesChecksInOrder_data();
    void rulesChecksInOrder();
    void rulesRefusalTakesTheKeyboard_data();
    void rulesRefusalTakesTheKeyboard();
    void rulesRefuseCommasAndSavedStatesComeBack();
    void rulesFormWithoutConfigurationSavesItsPagesCategory();
    void serverStoresOnlyRulesTheFormSends_data();
    void serverStoresOnlyRulesTheFormSends();
    void privateCustomersTakeTheRulesProtection_data();
    void privateCustomersTakeTheRulesProtection();
    void switchingJobsNeverSavesTheOldJobsRights();
    void jobRightsReadInTheirOrder();
    void failedRightsLoadKeepsSavingOff();
    void agentCannotSaveRules();
    void baseSettingsNameTheColumns();
    void baseSettingsKeepOneCategory();
    void rightsPageKeepsSubItemWords_data();
    void rightsPageKeepsSubItemWords();

    void demandFieldsTakeWhatTheServerKeeps_data();
    void demandFieldsTakeWhatTheServerKeeps();
    void pricesKeepTheirCents();
    void remarkPastTheServersLimitSendsNothing();
    void invertedRangesAreRefused_data();
    void invertedRangesAreRefused();
    void alertRangeRefusedAtItsLowEnd_data();
    void alertRangeRefusedAtItsLowEnd();
    void furtherContactsAreEditable();
    void pickersOpenOverTheMiddle();
    void pickersHoldTheKeyboard_data();
    void pickersHoldTheKeyboard();
    void addFormPassesTheKeyboardCheck_data();
    void addFormPassesTheKeyboardCheck();
    void agentSeesBaseSettingsWithoutChangingThem();
    void baseSettingsNameCategoriesAsTheTabs();

private:
    // Must come before any step that needs a session or the local databases. With join set, the
    // account first joins the demo company, which the tests do for the invited account.
    void signInClient(const QString &phone, bool join = false);
    // The company's jobs into the local job dictionary the job tree reads.
    void storeJobs();
    // Submits the form and waits for its outcome; the reply's data.
    QJsonValue submitAndWait(SaleCustomer_AddWidget &form, bool edit);
    // Fetches the stored record anew, so a comparison shows what the server kept and not what a
    // form still holds. A failed call gives an empty object, whose fields then read as empty
    // strings.
    QJsonObject detailOf(RecordId id);
    // A stored id of the company as the client receives it.

    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    // Catches the alerts the forms raise: waitForBox() hands a refusal test its warning, and the
    // shown list lets a test state that there was none.
    std::unique_ptr<ScriptedAlerts> m_alerts;
    // The accounts and the server are built on this object, so it is created before them and
    // released after them.
    std::unique_ptr<DemoCompany> m_company;
    std::unique_ptr<DemoAccounts> m_accounts;
    // Keeps the log of received requests behind requestsTo() and answerCount(), and can be told to
    // give one scripted reply to a path.
    std::unique_ptr<StandinServer> m_server;
};

// Builds the fixture in the order its parts depend on each other: the temporary root first, then
// the company, the accounts on it, the server on both, and last the API paths, which need the
// address of the running server.
void TestCustomerForms::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    m_alerts = std::make_unique<ScriptedAlerts>();
    // The login cookies are globals and outlive a test. Without this reset a test could start with
    // the session of the account signed in before it.
    loginCookieHeader = QVariant();
    loginCookies.clear();
    standin::DemoOptions options;
    // A fixed seed and fixed sizes make the generated company the same on each run, so tests can
    // count on having at least two listings and two jobs to pick from.
    options.seed = 7;
    options.listings = 30;
    options.stores = 2;
    options.staffPerStore = 3;
    // The company is generated for a fixed moment, not for the clock of the machine, so its data
    // does not shift from day to day.
    options.now = QDateTime(QDate(2024, 6, 1), QTime(12, 0));
    QString error;
    m_company = DemoCompany::create(QStringLiteral(":memory:"), options, &error);
    // create() reports a failure through a null pointer and the error text. The check stands
    // before the next line because that line dereferences the company.
    QVERIFY2(m_company, qPrintable(error));
    m_accounts = std::make_unique<DemoAccounts>(*m_company);
    m_server = serveDemo(*m_company, m_accounts.get());
    QVERIFY(m_server);
    // Points the shared API paths at this test's server. Paths used through the api names, as in
    // storeJobs(), would otherwise not lead to the server just started.
    initApiPaths(m_server->rootUrl());
}

// Releases what init() built, dependants first: the server goes before the accounts and the
// company it was given. The globals are cleared again so that nothing of the session outlives the
// test.
void TestCustomerForms::cleanup()
{
    m_alerts.reset();
    m_server.reset();
    m_accounts.reset();
    m_company.reset();
    // Both databases are closed while the temporary root still exists, since resetting m_root
    // further down ends the directory this test worked in.
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_ui.reset();
    m_root.reset();
    loginCookieHeader = QVariant();
    loginCookies.clear();
}

// Signs in, optionally joins the company, then reopens the two local databases for this user and
// company and downloads into them. The checks are QVERIFY macros, which return from the function
// they stand in; that is why this helper returns void.
void TestCustomerForms::signInClient(const QString &phone, bool join)
{
    QVERIFY(signInAt(m_server->rootUrl(), phone, QStringLiteral("demo1234")));
    // Joining needs the session opened by the line above. It comes before the databases are
    // opened, so the download already runs as a member of the company.
    if (join) {
        const SessionOutcome joined = sessionCall(m_server->rootUrl() + QStringLiteral("workcenter/joincompany"),
                                                  FormBody().add(QStringLiteral("companyid"), servedId(m_company->companyId())));
        QVERIFY2(joined.success, qPrintable(joined.message));
    }
    // Both databases are closed before userKey and companyIdText change and opened after, so no
    // connection made under an earlier user or company is carried on.
    BaseSqlObject().closeDB(UserDB);
    BaseSqlObject().closeDB(CompanyDB);
    userKey = phone;
    companyIdText = servedId(m_company->companyId()).toString();
    QVERIFY(BaseSqlObject().createDB(UserDB));
    QVERIFY(BaseSqlObject().createDB(CompanyDB));
    BaseSqlObject download;
    // The spy is attached before the download starts, so the finishing signal cannot slip by.
    // Tests may read the local data as soon as this helper is done.
    QSignalSpy done(&download, &BaseSqlObject::allLoadFinish);
    download.updataSqlData(QList<int>{5, 6});
    QVERIFY(done.wait(kTestWaitMs));
}

// Copies the job list from the server into the local message table as one compact JSON array under
// the key "job". It needs the session and the company database from signInClient(), and must run
// before a CustomerBookSetWidget is built whose jobs() a test goes on to read.
void TestCustomerForms::storeJobs()
{
    const SessionOutcome jobs = sessionCall(api::workcenter_jobposts);
    QVERIFY2(jobs.success, qPrintable(jobs.message));
    QVERIFY(BaseMessage_SqlTable().updateValue(
        "job", QString::fromUtf8(QJsonDocument(jobs.data.toArray()).toJson(QJsonDocument::Compact))));
}

// Clicks submit and returns the data of the reply. It uses no QVERIFY, because that macro returns
// without a value and this function has one to return. When no request was started or success does
// not come in time, the result is a default QJsonValue; its toObject() is empty, so a caller
// reading an id from it gets none and fails its own validity check.
QJsonValue TestCustomerForms::submitAndWait(SaleCustomer_AddWidget &form, bool edit)
{
    // The form reports an added customer and an edited one through different signals, so edit must
    // match the way the form was filled. With the wrong flag the wait below would run out although
    // the server stored the record.
    QSignalSpy success(&form, edit ? &SaleCustomer_AddWidget::editSuccess : &SaleCustomer_AddWidget::addSuccess);
    form.submitButton->click();
    auto *request = form.findChild<NetRequestObjecet *>(QString(), Qt::FindDirectChildrenOnly);
    // The options request may still be a child: take the newest.
    const auto requests = form.findChildren<NetRequestObjecet *>(QString(), Qt::FindDirectChildrenOnly);
    if (!requests.isEmpty())
        request = requests.last();
    if (!request)
        return QJsonValue();
    // Attaching this spy after the click is still in time: the network reply is delivered by the
    // event loop, which next runs inside wait(). The spy keeps its own copy of the arguments, so
    // the data can be read even if the request object is gone by then.
    QSignalSpy data(request, &NetRequestObjecet::loadSuccess);
    if (!success.wait(kTestWaitMs) || data.isEmpty())
        return QJsonValue();
    return data.first().first().toJsonValue();
}

// Uses the session of signInClient() and asks the server directly, past the widgets. Callers pass
// the id the add request returned.
QJsonObject TestCustomerForms::detailOf(RecordId id)
{
    const SessionOutcome detail = sessionCall(m_server->rootUrl() + QStringLiteral("app/clientdetails"),
                                              FormBody().add(QStringLiteral("id"), id));
    return detail.success ? detail.data.toObject() : QJsonObject();
}

// Adds a customer with two further contacts, compares the sent form and the stored record, then
// edits that record with two fields emptied. It shows that an emptied field overwrites the stored
// value while fields left alone keep theirs.
void TestCustomerForms::customerRoundTripsAndClearedRemarkIsStored()
{
    signInClient(m_company->demoAccount().phone);
    // The name and the remark hold characters with a meaning in a form-encoded body: & separates
    // fields, = separates key and value, + stands for a space and % starts an escape. If one were
    // sent unescaped, the text read back would be cut or changed.
    const QString name = QStringLiteral("张&=+%#三 李");
    const QString remark = QStringLiteral("要南北通透 & 近地铁 = 好 + 100% #1");
    SaleCustomer_AddWidget form(0);
    form.show();
    // The city list fills the boxes after the form is shown.
    QTRY_VERIFY(form.comboBox_city->count() > 0);
    // The choices come with answers from the server after the form is shown. Setting chips from
    // these lists before they are filled would set nothing.
    QTRY_VERIFY(!form.tagChoices().isEmpty());
    QVERIFY(!form.districtChoices().isEmpty());
    form.name_lineEdit->setText(name);
    form.phone_lineEdit->setText(QStringLiteral("13912345678"));
    // The second of the two boxes stands for 女士; it comes back as 女 in the record's sex below. The
    // second contact row gets the same tick and is sent as sex 1.
    form.checkBox_2->click();
    form.addPhoneButton->click();
    form.addPhoneButton->click();
    QCOMPARE(form.phoneRows().size(), 2);
    form.phoneRows().at(0)->nameLineEdit->setText(QStringLiteral("王&五"));
    form.phoneRows().at(0)->phoneLineEdit->setText(QStringLiteral("13700000001"));
    form.phoneRows().at(1)->nameLineEdit->setText(QStringLiteral("赵=六"));
    form.phoneRows().at(1)->phoneLineEdit->setText(QStringLiteral("13700000002"));
    form.phoneRows().at(1)->checkBox_2->click();
    const QStringList districts = form.districtChoices().mid(0, 2);
    form.quYuWidget->setAddHousePeiTao(chips(districts), 6);
    form.tagsWidget->setAddHousePeiTao(chips(form.tagChoices().mid(0, 2)), 4);
    // Takes the second and third ways of paying, so a form that sent its first entries regardless
    // of the choice would be caught.
    form.payWayWidget->setAddHousePeiTao(chips(form.payWayChoices().mid(1, 2)), 4);
    form.mianji_before_lineEdit->setText(QStringLiteral("80"));
    form.price_after_lineEdit->setText(QStringLiteral("300"));
    form.remark_textEdit->setPlainText(remark);
    form.comboBox_source->setCurrentIndex(form.comboBox_source->findText(QStringLiteral("来访")));

    const RecordId id = RecordId::of(submitAndWait(form, false).toObject().value(QStringLiteral("id")));
    QVERIFY(id.isValid());
    // The newest entry of the log is the submit just made. Its type and ntype fields together tell
    // the server which list the customer belongs to; the entry form's kind 0 goes out as type 1
    // and ntype 0.
    const standin::Request add = m_server->requestsTo(QStringLiteral("app/ClientBookAdd")).last();
    QCOMPARE(fieldOf(add, QStringLiteral("type")), QStringLiteral("1"));
    QCOMPARE(fieldOf(add, QStringLiteral("ntype")), QStringLiteral("0"));
    // Starts as true so that the false read below must have been written by fieldOf(). The floor
    // fields were never filled, so floors must be left out altogether, not sent empty.
    bool sent = true;
    fieldOf(add, QStringLiteral("floors"), &sent);
    QVERIFY(!sent);
    const QJsonArray contacts = QJsonDocument::fromJson(fieldOf(add, QStringLiteral("clientinfo")).toUtf8()).array();
    // The main customer travels as entry 0 of clientinfo and the added rows follow in their order,
    // which makes three entries out of one customer and two rows.
    QCOMPARE(contacts.size(), 3);
    QCOMPARE(contacts.at(1).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("王&五"));
    QCOMPARE(contacts.at(2).toObject().value(QStringLiteral("sex")).toInt(), 1);

    QJsonObject detail = detailOf(id);
    QCOMPARE(detail.value(QStringLiteral("name")).toString(), name);
    QCOMPARE(detail.value(QStringLiteral("remark")).toString(), remark);
    QCOMPARE(detail.value(QStringLiteral("sex")).toString(), QStringLiteral("女"));
    QCOMPARE(detail.value(QStringLiteral("source")).toString(), QStringLiteral("来访"));
    // The stored record keeps the main customer in its own fields and lists the others alone under
    // contacts. The first sent entry is therefore dropped before the two arrays are compared.
    QJsonArray further = contacts;
    further.removeFirst();
    QCOMPARE(detail.value(QStringLiteral("contacts")).toArray(), further);
    QCOMPARE(detail.value(QStringLiteral("demand")).toObject().value(QStringLiteral("needarea")).toString(),
             districts.join(QLatin1Char(',')));
    QCOMPARE(detail.value(QStringLiteral("demand")).toObject().value(QStringLiteral("needcity")).toString(),
             form.comboBox_city->currentText());
    QCOMPARE(detail.value(QStringLiteral("tag")).toArray(), QJsonArray::fromStringList(form.tagChoices().mid(0, 2)));
    QCOMPARE(detail.value(QStringLiteral("fukuan")).toString(), form.payWayChoices().mid(1, 2).join(QLatin1Char(',')));

    // Edited from the record: the remark and the upper price cleared.
    CustomerBookDetail_Model model(detail);
    SaleCustomer_AddWidget edit(0);
    edit.setEditData(model.detailData, true);
    edit.show();
    // The edit form shows the stored districts only after its own lists have loaded. Submitting
    // earlier could send the demand without them.
    QTRY_VERIFY(edit.quYuWidget->getItemList().size() == districts.size());
    QCOMPARE(edit.submitButton->text(), QStringLiteral("修改"));
    QVERIFY(edit.widget_type->isHidden());
    QCOMPARE(edit.name_lineEdit->text(), name);
    edit.remark_textEdit->clear();
    edit.price_after_lineEdit->clear();
    QVERIFY(!submitAndWait(edit, true).isUndefined());
    const standin::Request change = m_server->requestsTo(QStringLiteral("app/clientedit")).last();
    // An emptied remark has to travel as a field without text. Were it left out, the server would
    // have nothing to replace the old remark with.
    QCOMPARE(fieldOf(change, QStringLiteral("remark"), &sent), QString());
    QVERIFY(sent);
    // The area was filled when the customer was added, so it is sent again on the edit, while
    // floors, never filled, stays out here too.
    fieldOf(change, QStringLiteral("mianji"), &sent);
    QVERIFY(sent);
    fieldOf(change, QStringLiteral("floors"), &sent);
    QVERIFY(!sent);
    detail = detailOf(id);
    QCOMPARE(detail.value(QStringLiteral("remark")).toString(), QString());
    QCOMPARE(detail.value(QStringLiteral("demand")).toObject().value(QStringLiteral("tprice")).toString(), QString());
    // The lower area of 80 entered with the customer survives an edit that emptied only the remark
    // and the upper price.
    QCOMPARE(detail.value(QStringLiteral("demand")).toObject().value(QStringLiteral("mianji")).toString(), QStringLiteral("80"));
    QCOMPARE(detail.value(QStringLiteral("name")).toString(), name);
}

void TestCustomerForms::addedCustomerIsListedInItsTabWithAState_data()
{
    QTest::addColumn<int>("kind");       // the entry form's kind = the list's type
    QTest::addColumn<int>("neighbour");  // the list that asks with the same request type, -1 none
    // The lists 0 and 3 name each other as neighbour, so the separation is checked from both
    // sides: a second-hand customer must not appear among the financial ones, nor the reverse.
    QTest::newRow("second-hand") << 0 << 3;
    QTest::newRow("rent") << 1 << -1;
    QTest::newRow("new house") << 2 << -1;
    QTest::newRow("financial") << 3 << 0;
}

// A customer added from a tab's 添加 form is the newest row of that tab's
// list, with a state, and not a row of the tab that shares its request type.
void TestCustomerForms::addedCustomerIsListedInItsTabWithAState()
{
    QFETCH(int, kind);
    QFETCH(int, neighbour);
    signInClient(m_company->demoAccount().phone);
    SaleCustomer_AddWidget form(kind);
    form.name_lineEdit->setText(QStringLiteral("新录客户%1").arg(kind));
    // Ten fixed digits and the kind make eleven, for example 13912345602 for kind 2, the length
    // the form accepts.
    form.phone_lineEdit->setText(QStringLiteral("1391234560%1").arg(kind));
    const RecordId id = RecordId::of(submitAndWait(form, false).toObject().value(QStringLiteral("id")));
    QVERIFY(id.isValid());

    // Builds a new list widget per call, so the rows come from a fresh request and not from an
    // earlier view. The spy is attached before setCustomerType(), which starts the loading.
    auto rowsOf = [](int listType) {
        CustomerBookListWidget list;
        QSignalSpy shown(list.findChild<LatestRequest *>(), &LatestRequest::finished);
        list.setCustomerType(listType);
        // QVERIFY returns without a value on failure, which does not fit a lambda that returns
        // rows. The inner lambda returning void gives the macro a place to stand.
        [&] { QVERIFY(shown.wait(kTestWaitMs)); }();
        return list.rows();
    };
    const QList<CustomerBookList_Model::ListData> rows = rowsOf(kind);
    QVERIFY(!rows.isEmpty());
    // Being first is a stronger check than being listed: it also fixes that the newest customer
    // heads the list.
    QCOMPARE(rows.first().id, id);
    // The state shown ends with its level in brackets. These are the same two characters that the
    // rules form refuses inside a state name.
    QVERIFY2(rows.first().clientstate.endsWith(QStringLiteral("(A)")), qPrintable(rows.first().clientstate));
    QCOMPARE(CustomerBookListWidget::showMapOf(rows.first()).value(QStringLiteral("key_state")).toString(),
             rows.first().clientstate);
    // A neighbour of -1 means that no other list uses the same request type, so there is nothing
    // to compare for rent and new house customers.
    if (neighbour >= 0) {
        for (const CustomerBookList_Model::ListData &row : rowsOf(neighbour))
            QVERIFY2(row.id != id, qPrintable(QStringLiteral("listed under list type %1 too").arg(neighbour)));
    }
}

// Each row breaks one thing only. The phone must have exactly eleven digits and look like a mobile
// number: 23912345678 has the length but not the leading 1. In the last row the main phone is
// right and the fault is an added contact row left blank.
void TestCustomerForms::incompleteContactsSendNothing_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<bool>("blankRow");
    QTest::newRow("empty phone") << QString() << false;
    QTest::newRow("ten digits") << QStringLiteral("1391234567") << false;
    QTest::newRow("twelve digits") << QStringLiteral("139123456789") << false;
    QTest::newRow("no mobile number") << QStringLiteral("23912345678") << false;
    QTest::newRow("blank added row") << QStringLiteral("13912345678") << true;
}

// Uses the rent form, which names the price a monthly rent, and expects one shared warning for
// each kind of incomplete contact. The empty request log shows that the check happens in the form
// and not on the server.
void TestCustomerForms::incompleteContactsSendNothing()
{
    QFETCH(QString, phone);
    QFETCH(bool, blankRow);
    signInClient(m_company->demoAccount().phone);
    SaleCustomer_AddWidget form(1);
    QCOMPARE(form.label_price->text(), QStringLiteral("需求月租："));
    form.name_lineEdit->setText(QStringLiteral("客户"));
    form.phone_lineEdit->setText(phone);
    if (blankRow)
        form.addPhoneButton->click();
    form.submitButton->click();
    QCOMPARE(alertText(m_alerts->waitForBox()), QStringLiteral("请输入完整正确的客户姓名或电话"));
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/ClientBookAdd")).size(), 0);
}

// Records one viewing with a reminder and one without, then shows both in the customer's tab. A
// last form without houses checks the refusal. The same viewing form and the same spy serve both
// submits, so the order of the steps matters.
void TestCustomerForms::viewingSendsTheChosenEntryAndTheReminderTime()
{
    signInClient(m_company->demoAccount().phone);
    SaleCustomer_AddWidget form(0);
    form.name_lineEdit->setText(QStringLiteral("看房客"));
    form.phone_lineEdit->setText(QStringLiteral("13912345670"));
    const RecordId id = RecordId::of(submitAndWait(form, false).toObject().value(QStringLiteral("id")));
    QVERIFY(id.isValid());

    // Two matched houses of one name: the entry chosen decides, not the name.
    // Both are listings of the company, as the stand-in records viewings of
    // houses that are there only.
    const QList<int> listings = m_company->listingIds();
    QVERIFY(listings.size() >= 2);
    CustomerBookDetail_Model::HouseItem first;
    first.id = servedId(listings.at(0));
    first.name = QStringLiteral("翠湖苑 3-2-301室");
    // Copying the first house gives the second the same name. Only the ids differ, so a form that
    // looked a house up by its text would send the first id for both choices.
    CustomerBookDetail_Model::HouseItem second = first;
    second.id = servedId(listings.at(1));
    AddTakeLookWidget viewing;
    viewing.setNewHouseMode(id, {first, second}, 1);
    viewing.houseComboBox->setCurrentIndex(0);
    viewing.remark_textEdit->setPlainText(QStringLiteral("满意 & 再看"));
    // Ticking the notice box enables the reminder fields; the next line checks this before they
    // are filled.
    viewing.checkBox_notice->setChecked(true);
    QVERIFY(viewing.widget_notice->isEnabled());
    // The time is split into separate fields without leading zeros: "2019-12-05 9:05" goes out as
    // date 2019-12-05, hour 9 and minute 5. The date also lies in the past, which the tab shows
    // further down as an expired reminder.
    viewing.pushButton_noticeTime->setText(QStringLiteral("2019-12-05 9:05"));
    viewing.textEdit_notice_content->setPlainText(QStringLiteral("回访"));
    QSignalSpy added(&viewing, &AddTakeLookWidget::addSuccess);
    viewing.submitButton->click();
    QVERIFY(added.wait(kTestWaitMs));
    const standin::Request post = m_server->requestsTo(QStringLiteral("app/daikanadd")).last();
    QCOMPARE(fieldOf(post, QStringLiteral("houseids")), first.id.toString());
    QCOMPARE(fieldOf(post, QStringLiteral("startdate")), QStringLiteral("2019-12-05"));
    QCOMPARE(fieldOf(post, QStringLiteral("starthour")), QStringLiteral("9"));
    QCOMPARE(fieldOf(post, QStringLiteral("startminute")), QStringLiteral("5"));
    QCOMPARE(fieldOf(post, QStringLiteral("tixing")), QStringLiteral("1"));
    QCOMPARE(fieldOf(post, QStringLiteral("remark")), QStringLiteral("满意 & 再看"));

    // Without a reminder none of its fields travel.
    viewing.checkBox_notice->setChecked(false);
    viewing.houseComboBox->setCurrentIndex(1);
    viewing.submitButton->click();
    // wait() returns for a signal that arrives after it is called, so the one already recorded
    // from the first submit does not satisfy it.
    QVERIFY(added.wait(kTestWaitMs));
    const standin::Request plain = m_server->requestsTo(QStringLiteral("app/daikanadd")).last();
    QCOMPARE(fieldOf(plain, QStringLiteral("houseids")), second.id.toString());
    bool sent = true;
    fieldOf(plain, QStringLiteral("tixing"), &sent);
    QVERIFY(!sent);

    // The tab lists both, the expired reminder in amber.
    CustomerBookTakeLookWidget tab;
    QSignalSpy shown(&tab, &CustomerBookTakeLookWidget::listShown);
    // The tab is given only the first house, yet both viewings must be listed: the rows come from
    // the customer's viewings and not from the houses passed in.
    tab.setCustomer(id, QStringLiteral("看房客"), {first}, 1);
    QVERIFY(shown.wait(kTestWaitMs));
    QCOMPARE(tab.rows().size(), 2);
    // The newest viewing stands on top, so row 1 is the first one submitted, with its reminder,
    // and row 0 the later one without.
    auto *withReminder = qobject_cast<TakeLookListItem *>(tab.rows().at(1));
    QVERIFY(withReminder);
    QVERIFY(!withReminder->label_notice->isHidden());
    QVERIFY(withReminder->label_notice->fullText().contains(QStringLiteral("2019-12-05 9:05")));
    QVERIFY(withReminder->label_notice->styleSheet().contains(QStringLiteral("rgb(224, 165, 22)")));
    QVERIFY(qobject_cast<TakeLookListItem *>(tab.rows().at(0))->label_notice->isHidden());

    // No house: the warning, and nothing sent.
    AddTakeLookWidget empty;
    empty.setNewHouseMode(id, {}, 1);
    QCOMPARE(empty.houseComboBox->currentText(), QStringLiteral("暂无匹配房源"));
    // Two viewings are already in the log, so the check compares with the count before the click
    // instead of with zero.
    const int before = m_server->requestsTo(QStringLiteral("app/daikanadd")).size();
    empty.submitButton->click();
    QCOMPARE(alertText(m_alerts->waitForBox()), QStringLiteral("请选择带看房源"));
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/daikanadd")).size(), before);
}

void TestCustomerForms::viewingRemindsAColleaguePastAnIntAsHimself_data()
{
    QTest::addColumn<QVariant>("colleague");
    // 3000000000 is above 2147483647, the largest value of a 32-bit int, so an id passed through
    // an int could not come out unchanged. The second row hands over the same id as text, since a
    // picker's map may carry either.
    QTest::newRow("a number") << QVariant(qlonglong(3000000000LL));
    QTest::newRow("its text") << QVariant(QStringLiteral("3000000000"));
}

// The colleague chosen to be reminded of a viewing is sent as himself,
// never cut to another member or to none.
void TestCustomerForms::viewingRemindsAColleaguePastAnIntAsHimself()
{
    QFETCH(QVariant, colleague);
    signInClient(m_company->demoAccount().phone);
    CustomerBookDetail_Model::HouseItem house;
    house.id = RecordId::of("3000000002");
    house.name = QStringLiteral("翠湖苑 3-2-301室");
    AddTakeLookWidget viewing;
    // Client, house and colleague get three different ids past that limit, so both a cut value and
    // a mix-up of the three fields would show.
    viewing.setNewHouseMode(RecordId::of("3000000001"), {house}, 1);
    viewing.checkBox_notice->setChecked(true);
    viewing.peopleChoose();
    auto *picker = viewing.findChild<DayWorkChooseSendPeopleWidget *>();
    QVERIFY(picker);
    // Emits the picker's result directly, in place of clicking a colleague, to control exactly
    // which type the id has.
    emit picker->backChooseResult({{{QStringLiteral("id"), colleague}, {QStringLiteral("name"), QStringLiteral("同事")}}});
    QCOMPARE(viewing.pushButton_noticePeopel->text(), QStringLiteral("同事"));
    // Reads the fields the form would send without submitting. These ids need not exist on the
    // server.
    const QMap<QString, QString> fields = viewing.requestFields();
    QCOMPARE(fields.value(QStringLiteral("tixinguserid")), QStringLiteral("3000000000"));
    QCOMPARE(fields.value(QStringLiteral("clientid")), QStringLiteral("3000000001"));
    QCOMPARE(fields.value(QStringLiteral("houseids")), QStringLiteral("3000000002"));
    // Lets requests still under way come to an end before the viewing form and then the server are
    // destroyed.
    QVERIFY(testwaits::settle(m_server.get()));
}

void TestCustomerForms::rulesChecksInOrder_data()
{
    QTest::addColumn<QString>("protect");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<bool>("dealRule");
    QTest::addColumn<QString>("stateA");
    QTest::addColumn<QString>("warning");
    QTest::newRow("no protection") << QString() << QStringLiteral("5") << true << QString()
                                   << QStringLiteral("请设置私客保护期");
    // Zeros alone count as no protection period: "000" is text, but its value is 0, and it gets
    // the same warning as the empty field.
    QTest::newRow("zeros only") << QStringLiteral("000") << QStringLiteral("5") << true << QString()
                                << QStringLiteral("请设置私客保护期");
    // Two things are wrong here, the limit and the missing rule. The warning about the limit fixes
    // the order in which the form checks.
    QTest::newRow("no limit, no rule") << QStringLiteral("30") << QString() << false << QString()
                                       << QStringLiteral("请设置持有私客上限");
    QTest::newRow("no rule") << QStringLiteral("30") << QStringLiteral("5") << false << QString()
                             << QStringLiteral("请至少选择一种私客掉出规则");
    QTest::newRow("bracket in state") << QStringLiteral("30") << QStringLiteral("5") << true << QStringLiteral("急(购")
                                      << QStringLiteral("客户状态名称不能包含)和(两个字符，请重新修改后再提交！");
    // An empty warning marks the row that must pass: only the half-width brackets are refused, the
    // full-width ones are ordinary text.
    QTest::newRow("full-width brackets") << QStringLiteral("30") << QStringLiteral("5") << true
                                         << QStringLiteral("急（购）") << QString();
}

// Checks requestFields() first and the button second, so the collected fields and the visible
// alert must agree on the same warning.
void TestCustomerForms::rulesChecksInOrder()
{
    QFETCH(QString, protect);
    QFETCH(QString, limit);
    QFETCH(bool, dealRule);
    QFETCH(QString, stateA);
    QFETCH(QString, warning);
    SaleCustomerSetWidget form;
    form.setConfigData(storedRules(0));
    form.lineEdit_protectDay->setText(protect);
    form.lineEdit_privateNum->setText(limit);
    form.checkBox_chenJiao->setChecked(dealRule);
    form.lineEdit_a->setText(stateA);
    QString shown;
    const QMap<QString, QString> fields = form.requestFields(&shown);
    QCOMPARE(shown, warning);
    // Either there is a warning and no fields, or fields and no warning. A caller can therefore
    // use an empty map as the sign of a refusal, as the server tests below do.
    QCOMPARE(fields.isEmpty(), !warning.isEmpty());
    if (!warning.isEmpty()) {
        // Clicked only for refused rows. This test signs nobody in, so the accepted row ends with
        // its collected fields.
        form.surePushButton->click();
        QCOMPARE(alertText(m_alerts->waitForBox()), warning);
    }
}

void TestCustomerForms::rulesRefusalTakesTheKeyboard_data()
{
    QTest::addColumn<QString>("protect");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<bool>("dealRule");
    QTest::addColumn<QString>("stateA");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<int>("field");
    // The last column is an index into the list of widgets built in the test: 0 the protection
    // period, 1 the limit, 2 the first rule box, 3 the name of state A.
    QTest::newRow("no protection") << QString() << QStringLiteral("5") << true << QString()
                                   << QStringLiteral("请设置私客保护期") << 0;
    QTest::newRow("no limit") << QStringLiteral("30") << QString() << true << QString()
                              << QStringLiteral("请设置持有私客上限") << 1;
    QTest::newRow("no rule") << QStringLiteral("30") << QStringLiteral("5") << false << QString()
                             << QStringLiteral("请至少选择一种私客掉出规则") << 2;
    QTest::newRow("bracket in state") << QStringLiteral("30") << QStringLiteral("5") << true << QStringLiteral("急(购")
                                      << QStringLiteral("客户状态名称不能包含)和(两个字符，请重新修改后再提交！") << 3;
}

// A rule refused on 应用 gives the keyboard to its field (the first of the
// two 掉出 rules where either will do), not to 应用.
void TestCustomerForms::rulesRefusalTakesTheKeyboard()
{
    QFETCH(QString, protect);
    QFETCH(QString, limit);
    QFETCH(bool, dealRule);
    QFETCH(QString, stateA);
    QFETCH(QString, warning);
    QFETCH(int, field);
    keyboard::RefusedRow row;
    // The callbacks run inside the keyboard helper, after this function has set them up. They take
    // the page as a plain QWidget and cast it back to the form that open created.
    row.open = [](QWidget *host) {
        auto *form = new SaleCustomerSetWidget(host);
        form->setConfigData(storedRules(0));
        return form;
    };
    // The row's values are captured by copy, so the callback does not depend on when the helper
    // calls it.
    row.fill = [protect, limit, dealRule, stateA](QWidget *page) {
        auto *form = static_cast<SaleCustomerSetWidget *>(page);
        form->lineEdit_protectDay->setText(protect);
        form->lineEdit_privateNum->setText(limit);
        form->checkBox_chenJiao->setChecked(dealRule);
        // Both rule boxes must be off for the warning about a missing rule. The stored settings
        // may have this one on, so it is cleared here and dealRule alone decides.
        form->checkBox_follow->setChecked(false);
        form->lineEdit_a->setText(stateA);
    };
    row.button = [](QWidget *page) -> QAbstractButton * { return static_cast<SaleCustomerSetWidget *>(page)->surePushButton; };
    row.warning = warning;
    row.field = [field](QWidget *page) -> QWidget * {
        auto *form = static_cast<SaleCustomerSetWidget *>(page);
        const QList<QWidget *> fields{form->lineEdit_protectDay, form->lineEdit_privateNum, form->checkBox_chenJiao,
                                      form->lineEdit_a};
        // value() gives a null widget for an index outside the list instead of reading past its
        // end.
        return fields.value(field);
    };
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboard(row));
}

// The rules form's tag and pay-way input: a click on the shade beside it
// keeps it open with what was typed.
// The rules form takes no typing before its category's settings came: a
// late download put them over a protection period typed meanwhile.
void TestCustomerForms::rulesWaitForTheirSettings()
{
    // No account is signed in and no category is set, so the form stays in the state it has before
    // its settings arrive until setConfigData() is called by hand.
    SaleCustomerSetWidget form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QString before = form.lineEdit_protectDay->text();
    // Sends key events as a user would. setText() would not do here, because it writes into a
    // disabled field as well.
    QTest::keyClicks(form.lineEdit_protectDay, QStringLiteral("30"));
    QCOMPARE(form.lineEdit_protectDay->text(), before);
    QVERIFY(!form.lineEdit_protectDay->isEnabled());
    form.setConfigData(storedRules(0));
    QVERIFY(form.lineEdit_protectDay->isEnabled());
    QVERIFY(form.surePushButton->isEnabled());
}

void TestCustomerForms::tagInputStaysOpenOnAClickBeside()
{
    QWidget host;
    host.resize(900, 700);
    auto *form = new SaleCustomerSetWidget(&host);
    form->setConfigData(storedRules(0));
    host.show();
    // The window a pop-up without a host shades, as the main window is.
    openPopupFrames().append(&host);
    // The list of pop-up frames is global while host lives on the stack. The guard takes the
    // pointer out on every way out of the test, including the early return of a failed check.
    const auto forget = qScopeGuard([&host] { removePopupFrame(&host); });
    // Kind 1 opens the input for tags and kind 2 the one for ways of paying; both must behave the
    // same.
    for (int kind : {1, 2}) {
        form->add_tags(kind);
        CommonAddWidget *popup = nullptr;
        // The assignment inside the condition is repeated on each try, so popup ends up as the
        // input found on the last attempt.
        QTRY_VERIFY((popup = form->findChild<CommonAddWidget *>()) != nullptr && popup->isVisible());
        auto *input = popup->findChild<QLineEdit *>();
        QVERIFY(input);
        input->setText(QStringLiteral("学区&急售"));
        QPushButton *shade = popup->shadeButton();
        QVERIFY(shade);
        QTest::mouseClick(shade, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // A pop-up that closed itself with deleteLater() would still look alive at this point.
        // Delivering the deferred deletions now makes such a close visible to the checks that
        // follow.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(popup->isVisible());
        QCOMPARE(input->text(), QStringLiteral("学区&急售"));
        popup->closeWidget();
        // Clears the closed input away before the next kind, so that findChild() cannot return the
        // old one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Covers the rules page from typing to reading back: refused items leave the list alone, and saved
// ones reach both the configuration on the server and a new entry form for the same category.
void TestCustomerForms::rulesRefuseCommasAndSavedStatesComeBack()
{
    signInClient(m_company->demoAccount().phone);
    CustomerBookSetWidget settings;
    settings.show();
    settings.findChild<QPushButton *>(QStringLiteral("pushButton_rentHouse"))->click();
    SaleCustomerSetWidget *rules = settings.rulesForm(1);
    QVERIFY(rules);
    // Waits for the loaded tags before counting them. A count taken earlier would include the tags
    // still to arrive.
    QTRY_VERIFY(!rules->tagsWidget->getItemList().isEmpty());
    QCOMPARE(rules->category(), 1);
    const int tagCount = rules->tagsWidget->getItemList().size();
    QVERIFY(!rules->addItem(1, QStringLiteral("近地铁,整租")));
    QCOMPARE(alertText(m_alerts->waitForBox()), QStringLiteral("内容不能包含逗号，请重新填写"));
    // The full-width comma is refused like the half-width one. Chosen items are sent and stored as
    // one comma-joined text, as the ways of paying in the round trip show, so an item with a comma
    // would come back as two.
    QVERIFY(!rules->addItem(2, QStringLiteral("押一，付三")));
    QCOMPARE(rules->tagsWidget->getItemList().size(), tagCount);
    QVERIFY(rules->addItem(1, QStringLiteral("带&宠物")));
    rules->lineEdit_protectDay->setText(QStringLiteral("15"));
    rules->lineEdit_privateNum->setText(QStringLiteral("40"));
    rules->checkBox_follow->setChecked(true);
    rules->lineEdit_a->setText(QStringLiteral("急租&快"));
    rules->lineEdit_d->setText(QStringLiteral("放弃"));
    // The spy listens to the settings widget and not to the rules form, so it also checks that the
    // page passes the success on.
    QSignalSpy saved(&settings, &CustomerBookSetWidget::setSuccess);
    rules->surePushButton->click();
    QVERIFY(saved.wait(kTestWaitMs));

    // What the state chooser and the entry form read next.
    const SessionOutcome config = sessionCall(m_server->rootUrl() + QStringLiteral("app/getclientbookconfig"));
    QVERIFY(config.success);
    QJsonObject rent;
    for (const QJsonValue &item : config.data.toArray()) {
        if (item.toObject().value(QStringLiteral("type")).toInt() == 1)
            rent = item.toObject();
    }
    const QJsonArray states = rent.value(QStringLiteral("state")).toArray();
    QCOMPARE(states.size(), 4);
    // The four state fields are stored by position: a is entry 0 and d is entry 3.
    QCOMPARE(states.at(0).toObject().value(QStringLiteral("lable")).toString(), QStringLiteral("急租&快"));
    QCOMPARE(states.at(3).toObject().value(QStringLiteral("lable")).toString(), QStringLiteral("放弃"));
    QVERIFY(rent.value(QStringLiteral("tags")).toArray().contains(QStringLiteral("带&宠物")));
    QCOMPARE(rent.value(QStringLiteral("sikeday")).toInt(), 15);
    QCOMPARE(rent.value(QStringLiteral("si_genjin")).toInt(), 1);

    SaleCustomer_AddWidget entry(1);
    QTRY_VERIFY(entry.tagChoices().contains(QStringLiteral("带&宠物")));
}

void TestCustomerForms::rulesFormWithoutConfigurationSavesItsPagesCategory()
{
    signInClient(m_company->demoAccount().phone);
    // The failure is scripted before the settings widget exists, because the widget asks for the
    // configuration without being shown. A later script would miss that request.
    m_server->scriptOnce(QStringLiteral("app/getclientbookconfig"), standin::Reply::envelope(500, QJsonValue(), QStringLiteral("busy")));
    CustomerBookSetWidget settings;
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("app/getclientbookconfig")), 1);
    // Sent is not read: the failed answer is handled before the rules are typed.
    QVERIFY(testwaits::settle(m_server.get()));
    settings.findChild<QPushButton *>(QStringLiteral("pushButton_newHouse"))->click();
    SaleCustomerSetWidget *rules = settings.rulesForm(2);
    QVERIFY(rules);
    // Three valid rules are needed here: with one missing, requestFields() returns an empty map
    // and the category could not be read.
    rules->lineEdit_protectDay->setText(QStringLiteral("10"));
    rules->lineEdit_privateNum->setText(QStringLiteral("10"));
    rules->checkBox_chenJiao->setChecked(true);
    QString warning;
    // With no settings loaded, the category can only come from the page itself. The new-house page
    // is category 2, and a form left at a default would save its rules over those of another
    // category.
    QCOMPARE(rules->requestFields(&warning).value(QStringLiteral("type")), QStringLiteral("2"));
}

void TestCustomerForms::serverStoresOnlyRulesTheFormSends_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");   // in place of what the form sends
    QTest::addColumn<QString>("refusal");   // empty: stored
    QTest::newRow("as the form sends") << QString() << QString() << QString();
    // Only si_chengjiao is named in this row; the test clears si_genjin along with it, as either
    // rule alone is enough.
    QTest::newRow("no drop-out rule") << QStringLiteral("si_chengjiao") << QStringLiteral("0")
                                      << QStringLiteral("请至少选择一种私客掉出规则");
    QTest::newRow("bracket in a state") << QStringLiteral("state")
                                        << QStringLiteral("[{\"lable\":\"急(购\",\"title\":\"A\"},{\"lable\":\"\",\"title\":\"B\"},"
                                                          "{\"lable\":\"\",\"title\":\"C\"},{\"lable\":\"\",\"title\":\"D\"}]")
                                        << QStringLiteral("客户状态名称不能包含)和(两个字符，请重新修改后再提交！");
    // The levels are A to D, so a state titled E is turned down although its label is fine.
    QTest::newRow("state of no level") << QStringLiteral("state") << QStringLiteral("[{\"lable\":\"急\",\"title\":\"E\"}]")
                                       << QStringLiteral("客户状态有误");
    QTest::newRow("state not a record") << QStringLiteral("state") << QStringLiteral("[1,2]")
                                        << QStringLiteral("客户状态有误");
    QTest::newRow("rule flag of 2") << QStringLiteral("si_genjin") << QStringLiteral("2")
                                    << QStringLiteral("设置内容有误");
    QTest::newRow("expiry handling of 7") << QStringLiteral("daoqi") << QStringLiteral("7")
                                          << QStringLiteral("设置内容有误");
    QTest::newRow("assignment of 3") << QStringLiteral("fenpei") << QStringLiteral("3") << QStringLiteral("设置内容有误");
    QTest::newRow("duplicate check of 9") << QStringLiteral("setrepeat") << QStringLiteral("9")
                                          << QStringLiteral("设置内容有误");
}

// The server keeps a category's rules only as the rules form lets them
// through: what the form refuses is refused there too, and the rules kept
// before stay.
void TestCustomerForms::serverStoresOnlyRulesTheFormSends()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, refusal);
    signInClient(m_company->demoAccount().phone);
    // Returns the stored rules of category 1, or an empty object if the server lists none. It is
    // called before and after the save, so it asks the server each time.
    const auto rentRules = [this] {
        const SessionOutcome config = sessionCall(m_server->rootUrl() + QStringLiteral("app/getclientbookconfig"));
        for (const QJsonValue &item : config.data.toArray()) {
            if (item.toObject().value(QStringLiteral("type")).toInt() == 1)
                return item.toObject();
        }
        return QJsonObject();
    };
    const QJsonObject before = rentRules();
    SaleCustomerSetWidget form;
    form.setCategory(1);
    // The form supplies a complete and valid set of fields, and the row then spoils one of them.
    // This way a refusal can be traced to that single value.
    form.lineEdit_protectDay->setText(QStringLiteral("12"));
    form.lineEdit_privateNum->setText(QStringLiteral("33"));
    form.checkBox_follow->setChecked(true);
    form.lineEdit_b->setText(QStringLiteral("一般"));
    QString warning;
    QMap<QString, QString> fields = form.requestFields(&warning);
    QVERIFY2(!fields.isEmpty(), qPrintable(warning));
    // insert() replaces the value the form gave for the key. The first row leaves the field name
    // empty and posts the form's own fields unchanged.
    if (!field.isEmpty())
        fields.insert(field, value);
    // The form was filled with si_genjin on. Clearing si_chengjiao alone would still leave one
    // rule, and the server would accept the save.
    if (field == QLatin1String("si_chengjiao"))
        fields.insert(QStringLiteral("si_genjin"), QStringLiteral("0"));
    FormBody body;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        body.add(it.key(), it.value());
    // Posted directly and not through the form's button, because the form would stop such values
    // before they reached the server.
    const SessionOutcome saved = sessionCall(m_server->rootUrl() + QStringLiteral("app/clientbookconfig"), body.toUtf8());
    if (refusal.isEmpty()) {
        QVERIFY2(saved.success, qPrintable(saved.message));
        QCOMPARE(rentRules().value(QStringLiteral("sikecount")).toInt(), 33);
        return;
    }
    QVERIFY(!saved.success);
    QCOMPARE(saved.message, refusal);
    // Compares the whole stored category, so a refused save may not have changed even one of the
    // valid fields sent with it.
    QCOMPARE(rentRules(), before);
}

void TestCustomerForms::privateCustomersTakeTheRulesProtection_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("picked in") << QStringLiteral("app/clientjianru");
    QTest::newRow("assigned") << QStringLiteral("app/clientfenpei");
    QTest::newRow("entered") << QStringLiteral("app/ClientBookAdd");
}

// A customer made private, by a pick from the pool or an assignment, is
// protected for the period the rules page saved for its category.
void TestCustomerForms::privateCustomersTakeTheRulesProtection()
{
    // Saves a protection period of 12 days for category 0, makes a customer private by the path of
    // the row, and reads the period back from the record as "12天".
    QFETCH(QString, path);
    signInClient(m_company->demoAccount().phone);
    SaleCustomerSetWidget form;
    form.setCategory(0);
    form.lineEdit_protectDay->setText(QStringLiteral("12"));
    form.lineEdit_privateNum->setText(QStringLiteral("500"));
    form.checkBox_chenJiao->setChecked(true);
    QString warning;
    const QMap<QString, QString> fields = form.requestFields(&warning);
    QVERIFY2(!fields.isEmpty(), qPrintable(warning));
    FormBody rules;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        rules.add(it.key(), it.value());
    const SessionOutcome saved = sessionCall(m_server->rootUrl() + QStringLiteral("app/clientbookconfig"), rules.toUtf8());
    QVERIFY2(saved.success, qPrintable(saved.message));
    // Entering a customer needs no one from the pool, as the new record is private from the start,
    // so this path goes through the entry form and ends here.
    if (path.endsWith(QLatin1String("ClientBookAdd"))) {
        SaleCustomer_AddWidget entry(0);
        entry.name_lineEdit->setText(QStringLiteral("保护期客户"));
        entry.phone_lineEdit->setText(QStringLiteral("13912345699"));
        const RecordId id = RecordId::of(submitAndWait(entry, false).toObject().value(QStringLiteral("id")));
        QVERIFY(id.isValid());
        QCOMPARE(detailOf(id).value(QStringLiteral("sikeday")).toString(), QStringLiteral("12天"));
        return;
    }
    // A sale customer of the company's pool.
    const SessionOutcome pool = sessionCall(m_server->rootUrl() + QStringLiteral("app/clientposts"),
                                            FormBody().add("type", 3).add("gongsitype", 2).add("pagesize", 1).toUtf8());
    QVERIFY2(pool.success, qPrintable(pool.message));
    // Each step gives an empty value if the one before is missing, so an empty pool ends as an
    // invalid id at the next check.
    const RecordId id = RecordId::of(pool.data.toObject().value("data").toArray().at(0).toObject().value("id"));
    QVERIFY(id.isValid());
    FormBody body;
    body.add(QStringLiteral("id"), id);
    // An assignment also has to say who receives the customer; the first member of the staff list
    // will do. A pick takes the customer for the signed-in account and sends the id alone.
    if (path.endsWith(QLatin1String("fenpei"))) {
        const SessionOutcome staff =
            sessionCall(m_server->rootUrl() + QStringLiteral("workcenter/clientsimplestaffInfo"), FormBody().add("key", "").toUtf8());
        const RecordId staffId = RecordId::of(staff.data.toArray().at(0).toObject().value("id"));
        QVERIFY(staffId.isValid());
        body.add(QStringLiteral("staffid"), staffId);
    }
    const SessionOutcome made = sessionCall(m_server->rootUrl() + path, body.toUtf8());
    QVERIFY2(made.success, qPrintable(made.message));
    QCOMPARE(detailOf(id).value(QStringLiteral("sikeday")).toString(), QStringLiteral("12天"));
}

// Chooses job A, whose answer is held back, then job B, and checks that the late answer neither
// replaces B's rights nor ends up in what is saved for B. Saving must stay off while no rights of
// the chosen job are loaded.
void TestCustomerForms::switchingJobsNeverSavesTheOldJobsRights()
{
    signInClient(m_company->demoAccount().phone);
    storeJobs();
    CustomerBookSetWidget settings;
    settings.show();
    QVERIFY(settings.jobs().size() >= 2);
    const RecordId jobA = RecordId::of(settings.jobs().at(0).value(QStringLiteral("id")));
    const RecordId jobB = RecordId::of(settings.jobs().at(1).value(QStringLiteral("id")));
    // Job A's rights come late and belong to A alone.
    const QJsonArray stale{QJsonObject{{"id", 3}, {"content", QJsonArray{QJsonObject{{"id", 16}, {"selected", true}}}}}};
    // The scripted reply goes to the next request for this path alone. Job B's request gets the
    // server's normal answer and so overtakes the one delayed by 600 ms.
    m_server->scriptOnce(QStringLiteral("workcenter/jobauthInfo"), standin::Reply::envelope(200, stale).withDelay(600));
    emit settings.jobTree()->clickIndex(0);
    QVERIFY(!settings.saveButton()->isEnabled());
    // Job A's request reaches the server (and takes the late reply) before B is chosen.
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("workcenter/jobauthInfo")).size(), 1);
    emit settings.jobTree()->clickIndex(1);
    // Saving is off again as soon as another job is chosen, before any answer can have been
    // handled.
    QVERIFY(!settings.saveButton()->isEnabled());
    QTRY_VERIFY(settings.saveButton()->isEnabled());
    QCOMPARE(settings.heldJobId(), jobB);
    QVERIFY(settings.saveButton()->text().contains(settings.jobs().at(1).value(QStringLiteral("name")).toString()));
    // Job A's late answer has come and been read: B is still the job held.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(settings.heldJobId(), jobB);
    // An edit and the save go to job B with B's list.
    QCheckBox *enter = settings.authPage()->itemBox(16);
    QVERIFY(enter);
    enter->click();
    settings.saveButton()->click();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("workcenter/jobedit")).size(), 1);
    const standin::Request save = m_server->requestsTo(QStringLiteral("workcenter/jobedit")).first();
    QCOMPARE(RecordId::of(fieldOf(save, QStringLiteral("id"))), jobB);
    QVERIFY(jobA != jobB);
    const QJsonArray modules = QJsonDocument::fromJson(fieldOf(save, QStringLiteral("content")).toUtf8()).array();
    // The answer scripted for job A had exactly one module. More than one in the saved content
    // shows that the list sent is B's full one.
    QVERIFY(modules.size() > 1);
}

// A job's rights shown read as they stand: the column of tabs and jobs, then
// the rights from the top, then 取消 and the save under them.
void TestCustomerForms::jobRightsReadInTheirOrder()
{
    signInClient(m_company->demoAccount().phone);
    storeJobs();
    // As in the program, whose pop-ups pass over the scroll areas.
    installKeyboardKeeper();
    CustomerBookSetWidget settings;
    settings.resize(829, 660);
    settings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&settings));
    // The rights and their buttons belong to a chosen job, so the reading order is checked only
    // after one is loaded and saving is on.
    emit settings.jobTree()->clickIndex(0);
    QTRY_VERIFY(settings.saveButton()->isEnabled());
    QVERIFY(settings.authPage()->isVisible());
    const QStringList faults = keyboard::readingOrderFaults(&settings);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestCustomerForms::failedRightsLoadKeepsSavingOff()
{
    signInClient(m_company->demoAccount().phone);
    storeJobs();
    CustomerBookSetWidget settings;
    emit settings.jobTree()->clickIndex(0);
    // Loads the first job properly before the failure, so that there are rights on the page which
    // a failed second load could wrongly leave open to saving.
    QTRY_VERIFY(settings.saveButton()->isEnabled());
    m_server->scriptOnce(QStringLiteral("workcenter/jobauthInfo"),
                         standin::Reply::envelope(405, QJsonValue(), QStringLiteral("稍后再试")));
    emit settings.jobTree()->clickIndex(1);
    // The second answer is the scripted refusal. Having been sent does not mean the page has read
    // it, hence the settling before the state is checked.
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("workcenter/jobauthInfo")), 2);
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY(!settings.saveButton()->isEnabled());
    // No job is held after the failure, not even the one loaded before. An id of 0 stands for
    // none.
    QCOMPARE(settings.heldJobId().value(), qint64(0));
    // click() does nothing on a disabled button, so the empty log confirms from the outside what
    // the check above said about its state.
    settings.saveButton()->click();
    QCOMPARE(m_server->requestsTo(QStringLiteral("workcenter/jobedit")).size(), 0);
}

// The invited member sees neither the rules page's button nor the job tree, and asking for the
// page by number creates no form. The direct request at the end shows that the server refuses the
// save by itself as well.
void TestCustomerForms::agentCannotSaveRules()
{
    signInClient(m_company->invitedAccount().phone, true);
    CustomerBookSetWidget settings;
    QVERIFY(settings.findChild<QPushButton *>(QStringLiteral("pushButton_saleHouse"))->isHidden());
    QVERIFY(settings.jobTree()->isHidden());
    settings.setCurrentPage(1);
    QVERIFY(!settings.rulesForm(0));
    // A request that was never made cannot be waited for. Settling first gives a wrongly started
    // one the time to reach the log before it is counted.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/getclientbookconfig")).size(), 0);
    const SessionOutcome refused = sessionCall(m_server->rootUrl() + QStringLiteral("app/clientbookconfig"),
                                               FormBody().add(QStringLiteral("type"), 0).add(QStringLiteral("sikeday"), 5));
    QVERIFY(!refused.success);
}

void TestCustomerForms::baseSettingsNameTheColumns()
{
    // The server lists the customer list's columns by id; the page shows
    // them by name, keeps the company's copy and sends them back by id.
    signInClient(m_company->demoAccount().phone);
    CustomerBookSetWidget settings;
    settings.show();
    auto *base = settings.findChild<BaseCustomerSetWidget *>();
    QVERIFY(base);
    // The button becomes usable once the settings have been loaded; before that, the grid has no
    // titles to compare.
    QTRY_VERIFY(base->applyButton()->isEnabled());
    SortWidget *columns = base->columnGrid();
    QStringList titles = titlesOf(columns);
    QCOMPARE(columns->columnCount(), 5);
    // Only the first four titles are compared in order; the state column is looked for anywhere in
    // the list.
    QCOMPARE(titles.mid(0, 4), (QStringList{"编号", "客户姓名", "客户要求", "客配房"}));
    QVERIFY2(titles.contains(QStringLiteral("状态")), qPrintable(titles.join(',')));
    for (const QString &title : qAsConst(titles))
        QVERIFY2(!title.isEmpty() && !title.contains(QStringLiteral("列表项")), qPrintable(titles.join(',')));
    QVERIFY(BaseMessage_SqlTable().readMessage().value(QStringLiteral("customerbaseset")).toString()
                .contains(QStringLiteral("liebiaoitem")));

    base->applyButton()->click();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/clientbookbconfig")).size(), 1);
    const QJsonArray sent = QJsonDocument::fromJson(
        fieldOf(m_server->requestsTo(QStringLiteral("app/clientbookbconfig")).first(), QStringLiteral("liebiaoitem")).toUtf8()).array();
    // Every column shown is sent back, so saving without a change drops none of them.
    QCOMPARE(sent.size(), columns->storedItems().size());
    // The first column sent is the first one shown, 编号, now identified by its id alone.
    QCOMPARE(sent.first().toObject().value(QStringLiteral("id")).toInt(), 49);
}

void TestCustomerForms::baseSettingsKeepOneCategory()
{
    // With every category unticked the book would show no tab: refused at
    // the page, nothing sent.
    signInClient(m_company->demoAccount().phone);
    CustomerBookSetWidget settings;
    settings.show();
    auto *base = settings.findChild<BaseCustomerSetWidget *>();
    QVERIFY(base);
    QTRY_VERIFY(base->applyButton()->isEnabled());
    SortWidget *categories = base->categoryGrid();
    QVERIFY(categories->itemViews().size() > 1);
    QCOMPARE(categories->columnCount(), 5);
    // Sets the box of one cell by its position. The views are looked up at each call, so the
    // lambda holds no pointer to a cell.
    const auto tick = [categories](int cell, bool on) {
        categories->itemViews().at(cell)->findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(on);
    };
    for (int i = 0; i < categories->itemViews().size(); ++i)
        tick(i, false);
    base->applyButton()->click();
    QCOMPARE(alertText(m_alerts->waitForBox()), QStringLiteral("请至少选择一个类目项显示"));
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/clientbookbconfig")).size(), 0);

    // Ticks the second category and not the first, so the order of sending differs from the order
    // shown and the two can be told apart below.
    tick(1, true);
    const QStringList shown = titlesOf(categories);
    const QString title = shown.at(1);
    base->applyButton()->click();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/clientbookbconfig")).size(), 1);
    // Sent chosen first, then the others in the order shown.
    const QJsonArray sent = QJsonDocument::fromJson(
        fieldOf(m_server->requestsTo(QStringLiteral("app/clientbookbconfig")).first(), QStringLiteral("item")).toUtf8()).array();
    QCOMPARE(sent.size(), shown.size());
    QCOMPARE(sent.first().toObject().value(QStringLiteral("title")).toString(), title);
    QCOMPARE(sent.first().toObject().value(QStringLiteral("choose")).toBool(), true);
    // With only cell 1 ticked, what is sent begins with the title of cell 1 and goes on with that
    // of cell 0, not chosen.
    QCOMPARE(sent.at(1).toObject().value(QStringLiteral("title")).toString(), shown.at(0));
    QCOMPARE(sent.at(1).toObject().value(QStringLiteral("choose")).toBool(), false);
}

void TestCustomerForms::rightsPageKeepsSubItemWords_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("stored");    // the job's sons as the server sends them
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("sent");
    // The words are kept as a comma-joined text to which a ticked word is added with a comma
    // before it. From nothing, 分配 gives ",分配"; after "删除" it gives "删除,分配".
    QTest::newRow("first word") << 42 << "" << QStringList() << "分配" << ",分配";
    QTest::newRow("a word beside another") << 42 << "删除" << QStringList{"删除"} << "分配" << "删除,分配";
    // Unticking removes the word together with its comma: ",成交,删除" becomes ",删除". The comma in
    // front is part of the stored text and stays.
    QTest::newRow("unticked") << 77 << ",成交,删除" << QStringList{"成交", "删除"} << "成交" << ",删除";
    QTest::newRow("customer kinds") << 113 << "购房" << QStringList{"购房"} << "租房" << "购房,租房";
}

// The sub-items are the words the detail page and the server look for; a
// number in their place would take the right from the job.
void TestCustomerForms::rightsPageKeepsSubItemWords()
{
    QFETCH(int, item);
    QFETCH(QString, stored);
    QFETCH(QStringList, ticked);
    QFETCH(QString, clicked);
    QFETCH(QString, sent);
    PermissionCustomerBookWidget page;
    page.setPermissionList({QVariantMap{{"id", item}, {"selected", true}, {"range", 1}, {"sons", stored}}});
    QCheckBox *target = nullptr;
    QStringList shown;
    // The changed list that the page emits follows the order of itemNumbers(), so this index finds
    // the item there although only one item was put in. It would be -1 for an unknown item, which
    // is checked before the index is used.
    const int row = PermissionCustomerBookWidget::itemNumbers().indexOf(item);
    // One pass collects the words ticked after loading and finds the box to click, so the loaded
    // state is recorded before the click changes it.
    for (QCheckBox *box : page.groupBoxes(item)) {
        if (box->isChecked())
            shown << box->text();
        if (box->text() == clicked)
            target = box;
    }
    QVERIFY(row >= 0);
    QCOMPARE(shown, ticked);
    QVERIFY(target);
    QSignalSpy changes(&page, &PermissionCustomerBookWidget::valueChange);
    target->click();
    // One click must report one change; a second signal would mean that setting the box triggered
    // another update.
    QCOMPARE(changes.size(), 1);
    const QList<QVariantMap> list = changes.first().first().value<QList<QVariantMap>>();
    QCOMPARE(list.at(row).value("sons").toString(), sent);
}

void TestCustomerForms::demandFieldsTakeWhatTheServerKeeps_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("hint");   // empty: nothing refused
    // The hints are built by the same helpers as those in the program, so a changed wording does
    // not break these rows.
    const QString amount = amountHint(9, 2);
    QTest::newRow("price with cents") << "price_after_lineEdit" << "99999999.99" << "99999999.99" << "";
    // Each keystroke is judged by itself: in "0.005" the first two decimals are taken, the final 5
    // is refused, and the hint names just that character.
    QTest::newRow("price past the cent") << "price_before_lineEdit" << "0.005" << "0.00" << refusedTextHint("5", amount);
    QTest::newRow("price of ten digits") << "price_after_lineEdit" << "1234567890" << "123456789" << refusedTextHint("0", amount);
    QTest::newRow("price with a letter") << "price_before_lineEdit" << "1e5" << "1" << refusedTextHint("e5", amount);   // never 15
    QTest::newRow("area with a point") << "mianji_before_lineEdit" << "89.5" << "89" << refusedTextHint(".5", digitsHint(9));   // never 895
    QTest::newRow("floor with a sign") << "floor_after_lineEdit" << "-3" << "" << refusedTextHint("-3", digitsHint(9));
    QTest::newRow("floor of ten digits") << "floor_before_lineEdit" << "1234567890" << "123456789" << refusedTextHint("0", digitsHint(9));
    QTest::newRow("phone of twelve digits") << "phone_lineEdit" << "139123456789" << "13912345678"
                                            << refusedTextHint("9", "手机号码只能填写11位数字");
}

// Types key by key into the field named by the row. No account is needed, because the limits
// belong to the fields and nothing is submitted.
void TestCustomerForms::demandFieldsTakeWhatTheServerKeeps()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, hint);
    SaleCustomer_AddWidget form(0);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *edit = form.findChild<QLineEdit *>(field);
    QVERIFY(edit);
    // Takes away a hint left by an earlier row, so that the one compared below comes from this
    // typing.
    hideRefusal();
    edit->setFocus();
    QTest::keyClicks(edit, typed);
    // QTEST compares with the column of that name in the current row, which is why "kept" is not
    // fetched above.
    QTEST(edit->text(), "kept");
    // A refused keystroke is said at the field.
    QCOMPARE(shownRefusal(), hint);
    hideRefusal();
}

// Follows two amounts through typing, saving and editing: one with a single decimal and one at the
// largest size the field takes. The prices are typed as keys so that the field's own limits apply
// to them.
void TestCustomerForms::pricesKeepTheirCents()
{
    signInClient(m_company->demoAccount().phone);
    SaleCustomer_AddWidget form(1);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.name_lineEdit->setText(QStringLiteral("租客"));
    form.phone_lineEdit->setText(QStringLiteral("13912345601"));
    form.price_before_lineEdit->setFocus();
    QTest::keyClicks(form.price_before_lineEdit, QStringLiteral("2500.5"));
    form.price_after_lineEdit->setFocus();
    QTest::keyClicks(form.price_after_lineEdit, QStringLiteral("99999999.99"));
    const RecordId id = RecordId::of(submitAndWait(form, false).toObject().value(QStringLiteral("id")));
    // If the form refused the customer, the message of the first alert says why. Without an alert,
    // value(0) gives a null box and the text is empty.
    QVERIFY2(id.isValid(), qPrintable(alertText(m_alerts->shown.value(0))));
    QJsonObject demand = detailOf(id).value(QStringLiteral("demand")).toObject();
    QCOMPARE(demand.value(QStringLiteral("price")).toString(), QStringLiteral("2500.5"));
    QCOMPARE(demand.value(QStringLiteral("tprice")).toString(), QStringLiteral("99999999.99"));

    // An amount typed up to its point is sent as the whole amount, and an
    // edit keeps the cents too.
    CustomerBookDetail_Model model(detailOf(id));
    SaleCustomer_AddWidget edit(1);
    edit.setEditData(model.detailData, true);
    edit.show();
    QCOMPARE(edit.price_after_lineEdit->text(), QStringLiteral("99999999.99"));
    edit.price_before_lineEdit->clear();
    edit.price_before_lineEdit->setFocus();
    // The point ends the amount here with no digit after it: "2600." must be stored as "2600". The
    // upper price is not touched and has to come back with its cents.
    QTest::keyClicks(edit.price_before_lineEdit, QStringLiteral("2600."));
    QVERIFY(!submitAndWait(edit, true).isUndefined());
    demand = detailOf(id).value(QStringLiteral("demand")).toObject();
    QCOMPARE(demand.value(QStringLiteral("price")).toString(), QStringLiteral("2600"));
    QCOMPARE(demand.value(QStringLiteral("tprice")).toString(), QStringLiteral("99999999.99"));
}

// Every form that saves a range refuses one whose low end stands above its
// high end, naming the field, and sends nothing; equal ends are a range.
void TestCustomerForms::invertedRangesAreRefused_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    QTest::addColumn<QString>("warning");
    const QString customer = QStringLiteral("customer");
    const QString alert = QStringLiteral("alert");
    // Compared as text, "120" would stand before "80" and pass; the ends have to be compared as
    // numbers.
    QTest::newRow("customer, area") << customer << 0 << "mianji" << "120" << "80" << "面积最小值不能大于最大值";
    QTest::newRow("customer, price") << customer << 0 << "price" << "300" << "200" << "总价最小值不能大于最大值";
    // The ends differ by one cent. Cut to whole amounts, 200.01 and 200 would be equal and the
    // range would be let through.
    QTest::newRow("customer, price in cents") << customer << 0 << "price" << "200.01" << "200" << "总价最小值不能大于最大值";
    QTest::newRow("customer, floor") << customer << 0 << "floor" << "3" << "1" << "楼层最小值不能大于最大值";
    QTest::newRow("rent customer, rent") << customer << 1 << "price" << "5000" << "3000" << "月租最小值不能大于最大值";
    QTest::newRow("new-house customer, area") << customer << 2 << "mianji" << "150" << "90" << "面积最小值不能大于最大值";
    QTest::newRow("customer, equal ends") << customer << 0 << "mianji" << "90" << "90" << "";
    QTest::newRow("house book alert, area") << alert << 1 << "size" << "200" << "140" << "面积最小值不能大于最大值";
    QTest::newRow("house book alert, price") << alert << 1 << "price" << "300.5" << "300" << "价格最小值不能大于最大值";
    QTest::newRow("house book alert, floor") << alert << 1 << "floor" << "12" << "3" << "楼层最小值不能大于最大值";
    QTest::newRow("cloud rent alert, rent") << alert << 4 << "price" << "3000" << "2000" << "月租最小值不能大于最大值";
    QTest::newRow("city alert, area") << alert << 7 << "size" << "90" << "60" << "面积最小值不能大于最大值";
    // An empty high end sets no upper limit, so it must not be read as 0, below the low end of
    // 200.
    QTest::newRow("alert, open high end") << alert << 1 << "size" << "200" << "" << "";
}

// Runs two different forms through the same steps. The first part picks the widgets, the success
// signal and the path of the form; the rest treats both alike.
void TestCustomerForms::invertedRangesAreRefused()
{
    QFETCH(QString, form);
    QFETCH(int, kind);
    QFETCH(QString, field);
    QFETCH(QString, low);
    QFETCH(QString, high);
    QFETCH(QString, warning);
    signInClient(m_company->demoAccount().phone);
    std::unique_ptr<QWidget> page;
    QString path;
    QLineEdit *lowEdit = nullptr;
    QLineEdit *highEdit = nullptr;
    QPushButton *save = nullptr;
    std::unique_ptr<QSignalSpy> saved;
    if (form == QStringLiteral("customer")) {
        auto *entry = new SaleCustomer_AddWidget(kind);
        page.reset(entry);
        // A complete contact is needed so that the range is the only fault. An empty name or phone
        // would bring up the contact warning instead.
        entry->name_lineEdit->setText(QStringLiteral("客户"));
        entry->phone_lineEdit->setText(QStringLiteral("13912345604"));
        lowEdit = entry->findChild<QLineEdit *>(field + QStringLiteral("_before_lineEdit"));
        highEdit = entry->findChild<QLineEdit *>(field + QStringLiteral("_after_lineEdit"));
        save = entry->submitButton;
        saved = std::make_unique<QSignalSpy>(entry, &SaleCustomer_AddWidget::addSuccess);
        path = QStringLiteral("app/ClientBookAdd");
    } else {
        auto *notice = new HouseNoticeSetWidget(kind);
        page.reset(notice);
        QTRY_VERIFY(m_server->answerCount(QStringLiteral("app/messagepromptposts")) > 0);
        // The page has filled its fields from the answer before they are typed in.
        QVERIFY(testwaits::settle(m_server.get()));
        // In the alert form the field ending in _up holds the low end and the one ending in _down
        // the high end.
        lowEdit = notice->findChild<QLineEdit *>(QStringLiteral("lineEdit_%1_up").arg(field));
        highEdit = notice->findChild<QLineEdit *>(QStringLiteral("lineEdit_%1_down").arg(field));
        save = notice->findChild<QPushButton *>(QStringLiteral("submitButton"));
        saved = std::make_unique<QSignalSpy>(notice, &HouseNoticeSetWidget::setkeyWordSuccess);
        path = QStringLiteral("app/messagepromptadd");
    }
    QVERIFY(lowEdit && highEdit && save);
    lowEdit->setText(low);
    highEdit->setText(high);
    // Confirms that both fields took the value whole. A field that dropped a character, such as
    // the point in 300.5, would make the row test another range.
    QCOMPARE(lowEdit->text(), low);
    QCOMPARE(highEdit->text(), high);
    save->click();
    if (warning.isEmpty()) {
        // Accepted rows wait for the form's success signal, and no alert may have been raised on
        // the way.
        QTRY_COMPARE(saved->count(), 1);
        QVERIFY(m_alerts->shown.isEmpty());
        return;
    }
    QCOMPARE(alertText(m_alerts->waitForBox()), warning);
    QCOMPARE(m_server->requestsTo(path).size(), 0);
}

void TestCustomerForms::alertRangeRefusedAtItsLowEnd_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("warning");
    QTest::newRow("area") << "size" << "面积最小值不能大于最大值";
    QTest::newRow("price") << "price" << "价格最小值不能大于最大值";
    QTest::newRow("floor") << "floor" << "楼层最小值不能大于最大值";
}

// 提醒设置: a range the wrong way round is put right at its low end, which
// has the keyboard when the warning closes.
void TestCustomerForms::alertRangeRefusedAtItsLowEnd()
{
    QFETCH(QString, field);
    QFETCH(QString, warning);
    signInClient(m_company->demoAccount().phone);
    keyboard::RefusedRow row;
    row.open = [](QWidget *host) { return new HouseNoticeSetWidget(1, host); };
    // The page loads its stored alert after it opens. Values set before that answer was read would
    // be overwritten, so the callback waits first and then puts 30 over 20 into the range.
    row.fill = [this, field](QWidget *page) {
        QTRY_VERIFY(m_server->answerCount(QStringLiteral("app/messagepromptposts")) > 0);
        QVERIFY(testwaits::settle(m_server.get()));
        page->findChild<QLineEdit *>(QStringLiteral("lineEdit_%1_up").arg(field))->setText(QStringLiteral("30"));
        page->findChild<QLineEdit *>(QStringLiteral("lineEdit_%1_down").arg(field))->setText(QStringLiteral("20"));
    };
    row.button = keyboard::buttonNamed("submitButton");
    row.warning = warning;
    row.field = [field](QWidget *page) { return page->findChild<QWidget *>(QStringLiteral("lineEdit_%1_up").arg(field)); };
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboard(row));
}

void TestCustomerForms::remarkPastTheServersLimitSendsNothing()
{
    signInClient(m_company->demoAccount().phone);
    SaleCustomer_AddWidget form(0);
    form.name_lineEdit->setText(QStringLiteral("客户"));
    form.phone_lineEdit->setText(QStringLiteral("13912345603"));
    // 2001 characters is one past the limit, and 2000 further down is exactly on it, so the two
    // together fix the boundary from both sides.
    form.remark_textEdit->setPlainText(QString(2001, QLatin1Char('a')));
    form.submitButton->click();
    QCOMPARE(alertText(m_alerts->waitForBox()), QStringLiteral("需求备注不能超过2000个字"));
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/ClientBookAdd")).size(), 0);
    // At the limit it goes.
    form.remark_textEdit->setPlainText(QString(2000, QLatin1Char('a')));
    QVERIFY(RecordId::of(submitAndWait(form, false).toObject().value(QStringLiteral("id"))).isValid());
}

// Stores a customer with two further contacts, edits them in a second form and reads the outcome
// back. A third form, filled from the result, checks that the contact rule holds for edits too.
void TestCustomerForms::furtherContactsAreEditable()
{
    signInClient(m_company->demoAccount().phone);
    SaleCustomer_AddWidget form(0);
    form.name_lineEdit->setText(QStringLiteral("主联系人"));
    form.phone_lineEdit->setText(QStringLiteral("13912345602"));
    form.addPhoneButton->click();
    form.addPhoneButton->click();
    form.phoneRows().at(0)->nameLineEdit->setText(QStringLiteral("王&五"));
    form.phoneRows().at(0)->phoneLineEdit->setText(QStringLiteral("13700000001"));
    form.phoneRows().at(1)->nameLineEdit->setText(QStringLiteral("赵=六"));
    form.phoneRows().at(1)->phoneLineEdit->setText(QStringLiteral("13700000002"));
    form.phoneRows().at(1)->checkBox_2->click();
    const RecordId id = RecordId::of(submitAndWait(form, false).toObject().value(QStringLiteral("id")));
    QVERIFY(id.isValid());

    // The edit shows every further contact in its own row, 先生/女士 as stored.
    CustomerBookDetail_Model model(detailOf(id));
    QCOMPARE(model.detailData.contacts.size(), 2);
    SaleCustomer_AddWidget edit(0);
    edit.setEditData(model.detailData, true);
    QCOMPARE(edit.phoneRows().size(), 2);
    QCOMPARE(edit.phoneRows().at(0)->nameLineEdit->text(), QStringLiteral("王&五"));
    QCOMPARE(edit.phoneRows().at(1)->phoneLineEdit->text(), QStringLiteral("13700000002"));
    QVERIFY(edit.phoneRows().at(1)->checkBox_2->isChecked());
    QVERIFY(!edit.addPhoneButton->isHidden());

    // One changed, one removed, one added: the customer keeps exactly these.
    edit.phoneRows().at(1)->phoneLineEdit->setText(QStringLiteral("13700000009"));
    // Emits the row's own signal in place of a click on its delete control.
    emit edit.phoneRows().at(0)->deleteThis();
    edit.addPhoneButton->click();
    // Two rows, less one removed, plus one added. The new row comes last, so index 1 is the one to
    // fill.
    QCOMPARE(edit.phoneRows().size(), 2);
    edit.phoneRows().at(1)->nameLineEdit->setText(QStringLiteral("孙七"));
    edit.phoneRows().at(1)->phoneLineEdit->setText(QStringLiteral("13700000003"));
    QVERIFY(!submitAndWait(edit, true).isUndefined());
    const QJsonArray stored = detailOf(id).value(QStringLiteral("contacts")).toArray();
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("赵=六"));
    QCOMPARE(stored.at(0).toObject().value(QStringLiteral("phone")).toString(), QStringLiteral("13700000009"));
    // The contact kept its 女士 although only its phone was changed.
    QCOMPARE(stored.at(0).toObject().value(QStringLiteral("sex")).toInt(), 1);
    QCOMPARE(stored.at(1).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("孙七"));
    QCOMPARE(detailOf(id).value(QStringLiteral("name")).toString(), QStringLiteral("主联系人"));

    // A further contact left incomplete in the edit sends nothing.
    CustomerBookDetail_Model again(detailOf(id));
    SaleCustomer_AddWidget broken(0);
    broken.setEditData(again.detailData, true);
    broken.phoneRows().at(0)->phoneLineEdit->setText(QStringLiteral("1370000"));
    // One edit is already in the log, so the refused one is measured against this count.
    const int edits = m_server->requestsTo(QStringLiteral("app/clientedit")).size();
    broken.submitButton->click();
    QCOMPARE(alertText(m_alerts->waitForBox()), QStringLiteral("请输入完整正确的客户姓名或电话"));
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/clientedit")).size(), edits);
}

void TestCustomerForms::pickersOpenOverTheMiddle()
{
    SaleCustomer_AddWidget form(0);
    form.resize(805, 600);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (QToolButton *button : {form.quYuToolButton, form.tagsToolButton, form.pushButton_payWay}) {
        button->click();
        auto *picker = form.findChild<AddTagWidget *>();
        QVERIFY(picker);
        // Both points must be in the same coordinates: rect() is the form's own, geometry() that
        // of the picker's parent. The comparison therefore expects a parent that shares the form's
        // origin.
        const QPoint middle = form.rect().center();
        const QPoint pickerMiddle = picker->geometry().center();
        // Two pixels are allowed on each axis, as centring an odd size in an even one cannot be
        // exact.
        QVERIFY2(qAbs(pickerMiddle.x() - middle.x()) <= 2 && qAbs(pickerMiddle.y() - middle.y()) <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(pickerMiddle.x()).arg(pickerMiddle.y())));
        // Deleted at once, so that findChild() in the next pass finds the new picker and not this
        // one.
        delete picker;
    }
}

void TestCustomerForms::addFormPassesTheKeyboardCheck_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("添加客户, sale") << 0;
    QTest::newRow("添加客户, rent") << 1;
}

// 添加客户 in its pop-up: it opens in its first field, Tab reaches every
// control, and 提交 comes after the fields.
void TestCustomerForms::addFormPassesTheKeyboardCheck()
{
    QFETCH(int, kind);
    QWidget host;
    host.resize(1000, 800);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *form = new SaleCustomer_AddWidget(kind);
    // Held through a QPointer, which turns null if the pop-up is destroyed during the checks
    // instead of pointing at freed memory.
    QPointer<QWidget> popup = keyboard::framed(&host, form, QStringLiteral("添加客户"), QSize(805, 600));
    QTRY_VERIFY_WITH_TIMEOUT(popup->isActiveWindow(), kTestWaitMs);
    // An active window is not enough: the keyboard check starts from the field that has the focus,
    // so the focus must already be inside the pop-up.
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() && popup->isAncestorOf(QApplication::focusWidget()), kTestWaitMs);
    QCoreApplication::processEvents();
    KEYBOARD_VERIFY(keyboard::popupFaults(popup));
    // Every stop shows that it holds the keyboard: the scroll area round
    // the fields is none.
    KEYBOARD_VERIFY(keyboard::unmarkedStops(popup));
    popup->close();
}

void TestCustomerForms::pickersHoldTheKeyboard_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("需求区域") << "quYuToolButton";
    QTest::newRow("客户标签") << "tagsToolButton";
    QTest::newRow("付款方式") << "pushButton_payWay";
}

// Typed into the name, then a picker opened: while it is up the form takes
// no key, Tab stays in the picker, and Escape gives the name its keys back.
void TestCustomerForms::pickersHoldTheKeyboard()
{
    QFETCH(QString, button);
    SaleCustomer_AddWidget form(0);
    form.resize(805, 600);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    QTRY_VERIFY(form.isActiveWindow());
    // Takes the first field that is visible, enabled and open to typing, since a form may also
    // hold line edits that are hidden or read-only.
    QLineEdit *name = nullptr;
    for (QLineEdit *edit : form.findChildren<QLineEdit *>()) {
        if (!name && edit->isVisible() && edit->isEnabled() && !edit->isReadOnly())
            name = edit;
    }
    QVERIFY(name);
    name->setFocus();
    QVERIFY(keyboard::type(QStringLiteral("wang")));
    // Keeps what the field held before the picker opened. The comparison at the end shows that no
    // key typed over the picker reached the form.
    const QString typed = name->text();
    form.findChild<QAbstractButton *>(button)->click();
    QPointer<AddTagWidget> picker = form.findChild<AddTagWidget *>();
    QVERIFY(picker);
    KEYBOARD_VERIFY(keyboard::coverHoldsKeys(&form, picker));
    // The check above may already have closed the picker. Escape is sent only while it exists;
    // otherwise the key would go to the form.
    if (picker) {
        QVERIFY(keyboard::press(Qt::Key_Escape));
        QTRY_VERIFY(!picker || !picker->isVisible());
    }
    // The focus goes back to the very field that had it before, not just to some field of the
    // form.
    QTRY_COMPARE(QApplication::focusWidget(), name);
    QCOMPARE(name->text(), typed);
}

void TestCustomerForms::agentSeesBaseSettingsWithoutChangingThem()
{
    // The invited account joins the company first, so it reads the settings as a member without
    // the right to change them.
    signInClient(m_company->invitedAccount().phone, true);
    CustomerBookSetWidget settings;
    settings.show();
    auto *base = settings.findChild<BaseCustomerSetWidget *>();
    QVERIFY(base);
    // The lists still have to load for this account. Waiting for them shows that they can be seen,
    // and the disabled grids and the hidden button then show that they cannot be changed.
    QTRY_VERIFY(!base->categoryGrid()->storedItems().isEmpty());
    QVERIFY(!base->categoryGrid()->isEnabled());
    QVERIFY(!base->columnGrid()->isEnabled());
    QVERIFY(base->applyButton()->isHidden());
}

void TestCustomerForms::baseSettingsNameCategoriesAsTheTabs()
{
    signInClient(m_company->demoAccount().phone);
    CustomerBookSetWidget settings;
    settings.show();
    auto *base = settings.findChild<BaseCustomerSetWidget *>();
    QVERIFY(base);
    // Waits for exactly four categories, so the titles are compared only when the loaded list is
    // complete.
    QTRY_VERIFY(base->categoryGrid()->storedItems().size() == 4);
    QCOMPARE(titlesOf(base->categoryGrid()), (QStringList{"二手房客户", "租房客户", "新房客户", "金融客户"}));
}

// The customer form refuses a contact without a name or a whole mobile
// number, a 需求备注 past the server's limit and a range whose low end is above
// its high one, and hands the keyboard to that field when the warning closes.
void TestCustomerForms::refusedFieldTakesTheKeyboard_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("warning");
    // The expected field is given by its object name, because the test finds it on the page with
    // findChild().
    QTest::addColumn<QString>("field");
    const QString contact = QStringLiteral("请输入完整正确的客户姓名或电话");
    QTest::newRow("no name") << "" << "13900001111" << "" << contact << "name_lineEdit";
    QTest::newRow("short phone") << "Kb" << "1390000" << "" << contact << "phone_lineEdit";
    // The typed column says what to spoil: "remark" asks for a text past the limit, any other word
    // is the first part of a range's two field names, and an empty one leaves the contact as the
    // only fault.
    QTest::newRow("long remark") << "Kb" << "13900001111" << "remark" << "需求备注不能超过2000个字" << "remark_textEdit";
    QTest::newRow("area") << "Kb" << "13900001111" << "mianji" << "面积最小值不能大于最大值" << "mianji_before_lineEdit";
    QTest::newRow("price") << "Kb" << "13900001111" << "price" << "总价最小值不能大于最大值" << "price_before_lineEdit";
    QTest::newRow("floor") << "Kb" << "13900001111" << "floor" << "楼层最小值不能大于最大值" << "floor_before_lineEdit";
}

void TestCustomerForms::refusedFieldTakesTheKeyboard()
{
    QFETCH(QString, name);
    QFETCH(QString, phone);
    QFETCH(QString, typed);
    QFETCH(QString, warning);
    QFETCH(QString, field);
    keyboard::RefusedRow row;
    row.open = [](QWidget *host) { return new SaleCustomer_AddWidget(0, host); };
    // Fills name and phone as the row gives them, then adds the one fault. For "mianji" this puts
    // 30 into mianji_before_lineEdit and 20 into mianji_after_lineEdit, a range the wrong way
    // round.
    row.fill = [name, phone, typed](QWidget *page) {
        page->findChild<QLineEdit *>(QStringLiteral("name_lineEdit"))->setText(name);
        page->findChild<QLineEdit *>(QStringLiteral("phone_lineEdit"))->setText(phone);
        if (typed == QLatin1String("remark")) {
            page->findChild<QTextEdit *>(QStringLiteral("remark_textEdit"))->setPlainText(QString(2001, QLatin1Char('a')));
        } else if (!typed.isEmpty()) {
            page->findChild<QLineEdit *>(typed + QStringLiteral("_before_lineEdit"))->setText(QStringLiteral("30"));
            page->findChild<QLineEdit *>(typed + QStringLiteral("_after_lineEdit"))->setText(QStringLiteral("20"));
        }
    };
    row.button = keyboard::buttonNamed("submitButton");
    row.warning = warning;
    // QLatin1String only points at the characters it is given. The lambda captures this byte array
    // by value, so the name is still there when the helper calls it.
    const QByteArray fieldName = field.toLatin1();
    row.field = [fieldName](QWidget *page) { return page->findChild<QWidget *>(QLatin1String(fieldName)); };
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboard(row));
}

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT stands in a
// source file and not in a header, so the moc output has to be included after it.
QTEST_MAIN(TestCustomerForms)
#include "tst_customerforms.moc"
