#include "DemoStandin.h"
#include "TestSupport.h"
#include "../widgets/ScriptedAlerts.h"

#include "contract/AddContractWidget.h"
#include "contract/AddRentHouseContractWidget.h"
#include "contract/ContractDetailStackWidget.h"
#include "contract/ContractSetWidget.h"
#include "contract/ContractStepHistoryWidget.h"
#include "contract/detail/AddContractGetMoneyWidget.h"
#include "contract/steps/AddStepAppointWidget.h"
#include "contract/steps/StepItemView.h"
#include "contract/detail/ContractDetailPage.h"
#include "contract/detail/ContractDetailWidget.h"
#include "contract/detail/ContractGetMoneyHistoryWidget.h"
#include "contract/detail/RentContractDetailWidget.h"
#include "contract/list/ChooseHouseProvicerWidget.h"
#include "contract/list/ContractListWidget.h"
#include "contract/list/ContractManager.h"
#include "contract/list/ContractManagerList_Model.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/lists/RowPressHold.h"
#include "widgets/rights/CustomTreeWidget.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/rights/PermissionContractWidget.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QToolButton>

using standin::DemoAccounts;
using standin::DemoCompany;
using standin::StandinServer;

namespace {

// What a user types where free text goes: the characters a hand-built body
// or a rich-text label would spoil.
const QString kAwkward = QStringLiteral("翠湖苑 & =+%#%1 <b>x</b>");

QString alertText(AlertWidget *box)
{
    return box ? box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text() : QString();
}

// Tries a line edit of that name first, then a combo box. QFAIL marks the test as failed but
// returns from this helper only, so the caller's next statement still runs.
void setField(QWidget &form, const char *name, const QString &text)
{
    if (auto *edit = form.findChild<QLineEdit *>(QLatin1String(name)))
        edit->setText(text);
    else if (auto *combo = form.findChild<CustomComboBox *>(QLatin1String(name)))
        combo->setCurrentText(text);
    else
        QFAIL(name);
}

QString fieldText(const QWidget &form, const char *name)
{
    if (auto *edit = form.findChild<QLineEdit *>(QLatin1String(name)))
        return edit->text();
    if (auto *combo = form.findChild<CustomComboBox *>(QLatin1String(name)))
        return combo->currentText();
    // A missing field yields a text such as <no lineEdit_size>, so the failed comparison names the
    // field instead of crashing on a null pointer.
    return QStringLiteral("<no %1>").arg(QLatin1String(name));
}

} // namespace

// The contract book against the demo company, through the real pages: a
// contract entered in the form lists, opens with what was typed, takes an
// edit, a status mark and a manager's delete; receipts land under their
// party; steps change; the agent of the second demo account is refused what
// his job's rights do not allow.
class TestContractDemo : public QObject
{
    Q_OBJECT

private slots:
    // Requests go to a server on this machine, so a proxy configured on the system must not be
    // used for them.
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void init();
    void cleanup();

    void namesOfBlanksAreRefused_data();
    void namesOfBlanksAreRefused();
    void contractRoundTrip_data();
    void contractRoundTrip();
    void listFiltersReachTheServer_data();
    void listFiltersReachTheServer();
    void pagingAndPagerRowSync();
    void receiptLandsUnderItsParty();
    void feesPastAnIntAndCentsAddUpExactly();
    void stepsBookCompleteSkipWithdraw();
    void agentIsRefusedWhatHisJobLacks();
    void partyButtonsHaveTheirPictures();
    void rentFeeCaptionsWrap();

private:
    // The QVERIFY checks inside return from this function alone; the calling test carries on after
    // a failed sign-in with the failure recorded.
    void signInClient(const QString &phone, bool join = false);
    // The list of kind 0 (sale) or 1 (rent) filtered by contract number; its rows.
    QList<ContractListWidget::Row> listByNumber(ContractListWidget &list, const QString &number);
    // Every warning and alert text so far, joined.
    QString saidSoFar(const ScriptedAlerts &alerts) const;
    // Fills and sends a new contract; true once the server took it.
    bool submit(ContractEntryForm &form);

    // Declared in the order they are built: the accounts refer to the company, and the server is
    // given both. Destruction runs the other way, so the server goes first.
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<DemoCompany> m_company;
    std::unique_ptr<DemoAccounts> m_accounts;
    std::unique_ptr<StandinServer> m_server;
};

void TestContractDemo::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    // The login cookies are globals that outlive a test; cleared here, the new server does not see
    // a session of an earlier one.
    loginCookieHeader = QVariant();
    loginCookies.clear();
    // A fixed seed, listing count and clock keep the demo data the same on each run. The filter
    // test depends on that, as it names a contract number, a store and a tag expected to exist.
    standin::DemoOptions options;
    options.seed = 7;
    options.listings = 40;
    options.now = QDateTime(QDate(2024, 6, 1), QTime(12, 0));
    QString error;
    // The company lives in an in-memory database, so nothing of it is left for the next test.
    m_company = DemoCompany::create(QStringLiteral(":memory:"), options, &error);
    QVERIFY2(m_company, qPrintable(error));
    m_accounts = std::make_unique<DemoAccounts>(*m_company);
    m_server = serveDemo(*m_company, m_accounts.get());
    QVERIFY(m_server);
    // Must follow the start of the server, whose root URL is known only then; the pages build
    // their requests from these paths.
    initApiPaths(m_server->rootUrl());
}

void TestContractDemo::cleanup()
{
    // The server stops before the accounts and the company it answers from are destroyed.
    m_server.reset();
    m_accounts.reset();
    m_company.reset();
    // The client's databases are closed before m_root goes, since they were opened while that
    // temporary folder was in place.
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_ui.reset();
    m_root.reset();
    loginCookieHeader = QVariant();
    loginCookies.clear();
}

// Signs in to the server, optionally joins the demo company, then reopens the local databases for
// that user and downloads their content. It may be called again in a test to switch users, as the
// agent test does.
void TestContractDemo::signInClient(const QString &phone, bool join)
{
    // Drops the session of a user signed in before, so the new sign-in does not carry his cookies.
    loginCookieHeader = QVariant();
    loginCookies.clear();
    QVERIFY(signInAt(m_server->rootUrl(), phone, QStringLiteral("demo1234")));
    // An account that is not yet in the company joins it first; the databases below are opened
    // under the company's id and filled with its data.
    if (join) {
        const SessionOutcome joined = sessionCall(m_server->rootUrl() + QStringLiteral("workcenter/joincompany"),
                                                  FormBody().add(QStringLiteral("companyid"), m_company->wireId(m_company->companyId())));
        QVERIFY2(joined.success, qPrintable(joined.message));
    }
    // The old databases are closed before userKey and companyIdText change, and opened again under
    // the new values.
    BaseSqlObject().closeDB(UserDB);
    BaseSqlObject().closeDB(CompanyDB);
    userKey = phone;
    companyIdText = QString::number(m_company->wireId(m_company->companyId()));
    QVERIFY(BaseSqlObject().createDB(UserDB));
    QVERIFY(BaseSqlObject().createDB(CompanyDB));
    // What the loading page fetches: areas, jobs, the user and his rights,
    // stores, staff and both contract settings.
    BaseSqlObject download;
    // The spy exists before the download starts, so an early finish signal cannot be missed. Until
    // it arrives the pages would find the local tables unfilled.
    QSignalSpy done(&download, &BaseSqlObject::allLoadFinish);
    download.updataSqlData(QList<int>{1, 2, 4, 5, 8, 9, 11, 16, 17});
    QVERIFY(done.wait(kTestWaitMs));
}

// Filters by contract number alone, since the other search values keep their defaults. An empty
// result means no match or no answer within kTestWaitMs.
QList<ContractListWidget::Row> TestContractDemo::listByNumber(ContractListWidget &list, const QString &number)
{
    // Counted before the search is sent: only a request beyond this number belongs to the search,
    // as the list may have asked for its rows earlier.
    const int before = m_server->requestsTo(list.listKindValue() == 0 ? QStringLiteral("app/scontractposts")
                                                                       : QStringLiteral("app/scontractrentposts"))
                           .size();
    SearchParamValue values;
    values.contractNumber = number;
    list.dealSearchParam(values);
    const QString path = list.listKindValue() == 0 ? QStringLiteral("app/scontractposts")
                                                    : QStringLiteral("app/scontractrentposts");
    // The rows are what the page made of the answer, not the request's
    // arrival: wait until the answer has been read and shown.
    if (!QTest::qWaitFor([&] { return m_server->requestsTo(path).size() > before; }, kTestWaitMs)
        || !testwaits::settle(m_server.get()))
        return {};
    return list.rowsValue();
}

// A message can be a recorded request event or an alert box, so callers search both at once.
// Events come first and boxes after, which is not the order in time.
QString TestContractDemo::saidSoFar(const ScriptedAlerts &alerts) const
{
    QStringList said = m_ui->events;
    for (const auto &box : alerts.shown)
        said << alertText(box);
    return said.join(QLatin1Char('|'));
}

bool TestContractDemo::submit(ContractEntryForm &form)
{
    // wait() returns true only for a signal emitted while it is waiting, so this relies on success
    // being reported after deal_submitData has returned. A refusal ends in the timeout and gives
    // false.
    QSignalSpy success(&form, &ContractEntryForm::addOrEditSuccess);
    form.deal_submitData();
    return success.wait(kTestWaitMs);
}

void TestContractDemo::contractRoundTrip_data()
{
    // The one flag selects the form, the list kind, the detail page and the expected texts
    // together.
    QTest::addColumn<bool>("sale");
    QTest::newRow("sale: two sellers, linked listing, loan, tags") << true;
    QTest::newRow("rent: deposit, end date") << false;
}

// Follows one contract through its whole life: entered in the form, found in the list, opened,
// edited, terminated and deleted. Each stage uses the record left by the one before, so the order
// of the blocks matters.
void TestContractDemo::contractRoundTrip()
{
    QFETCH(bool, sale);
    signInClient(QStringLiteral("13800000001"));
    ScriptedAlerts alerts;
    // The characters & = + % # have a meaning in a form body or URL, and %1 is a QString::arg
    // placeholder; the number must come back from the server unchanged.
    const QString number = sale ? QStringLiteral("XS-测试&=+%#1") : QStringLiteral("ZL-测试&=+%#1");

    // The form as the manager fills it.
    std::unique_ptr<ContractEntryForm> form;
    if (sale)
        form = std::make_unique<AddContractWidget>(nullptr);
    else
        form = std::make_unique<AddRentHouseContractWidget>();
    form->show();
    auto *store = form->findChild<CustomComboBox *>(QStringLiteral("comboBox_signStore"));
    // The store box and the tags are filled some time after the form is shown. Two tags are needed
    // because the first two are chosen further down.
    QTRY_VERIFY(store->count() > 0);
    QTRY_VERIFY(form->allTagsValue().size() >= 2);
    QVERIFY(!form->findChild<QWidget *>(QStringLiteral("widget_bianHao"))->isHidden());
    setField(*form, "lineEdit_bianHao", number);
    setField(*form, "lineEdit_houseAddress", kAwkward);
    setField(*form, "lineEdit_size", QStringLiteral("89.5"));
    setField(*form, "lineEdit_price", sale ? QStringLiteral("120") : QStringLiteral("3500"));
    setField(*form, "lineEdit_partyAName", QStringLiteral("甲 & =+%#"));
    setField(*form, "lineEdit_partyAPhone", QStringLiteral("13900000001"));
    // A lone %1 as certificate number would be replaced if the text were ever used as a
    // QString::arg pattern.
    setField(*form, "lineEdit_a_cer_num", QStringLiteral("%1"));
    setField(*form, "lineEdit_partyBName", QStringLiteral("<b>x</b>"));
    setField(*form, "lineEdit_partyBPhone", QStringLiteral("13900000002"));
    if (sale) {
        // The second seller goes in as an extra row; the first stays in the form's own partyA
        // fields.
        form->addPartyAOrB(QStringLiteral("A"), QStringLiteral("%1 二号卖方"), QStringLiteral("13900000003"), QString());
        setField(*form, "comboBox_loanWay", QStringLiteral("商业贷款"));
        // The loan of 80 and the 40 in lineEdit_shouFuMoney add up to the price of 120.
        setField(*form, "lineEdit_loanMoney", QStringLiteral("80"));
        setField(*form, "lineEdit_shouFuMoney", QStringLiteral("40"));
        setField(*form, "lineEdit_heJia", QStringLiteral("118"));
        setField(*form, "lineEdit_partyAService", QStringLiteral("3000"));
        setField(*form, "lineEdit_partyBService", QStringLiteral("2000"));
    } else {
        setField(*form, "lineEdit_equipment", QStringLiteral("7000"));
    }
    // The linked listing, chosen in its chooser from the local copy: a sale
    // listing, or the signer's own for the rent contract.
    form->findChild<QPushButton *>(QStringLiteral("pushButton_addProvicer"))->click();
    // The chooser exists only as a child created by the click, so it is looked up after it.
    auto *chooser = form->findChild<ChooseHouseProvicerWidget *>();
    QVERIFY(chooser);
    chooser->deal_textChange(QString());
    QVERIFY(!chooser->results().isEmpty());
    // Emitting the chooser's signal stands for the user's pick. The sale takes the first result,
    // which has a valid house id; the rent contract takes the last, whose id is not valid, and the
    // next check expects exactly that difference.
    emit chooser->choosePeople(sale ? chooser->results().first() : chooser->results().last());
    QCOMPARE(form->linkedHouse().id.isValid(), sale);
    const QStringList tags = form->allTagsValue().mid(0, 2);
    form->findChild<ApplicationItemChooseView *>(QStringLiteral("tagWidget"))
        ->setAddHousePeiTao({QVariantMap{{"title", tags.at(0)}}, QVariantMap{{"title", tags.at(1)}}}, 4);
    QVERIFY2(submit(*form), qPrintable(saidSoFar(alerts) + form->findChild<QLabel *>(QStringLiteral("label_Tip"))->text()));
    // Read before the form is destroyed, because the list row and later the edit form are compared
    // with it.
    const QString signer = fieldText(*form, "comboBox_signPeople");
    form.reset();

    // The list finds it after a reload and shows what was typed.
    ContractListWidget list(sale ? 0 : 1);
    list.show();
    // The number is unique to this test, so exactly one row proves that it was stored once and
    // that the filter matched all its special characters.
    const QList<ContractListWidget::Row> rows = listByNumber(list, number);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().contractno, number);
    QCOMPARE(rows.first().houseaddress, kAwkward);
    QCOMPARE(rows.first().qianyuren, signer);
    const RecordId id = rows.first().id;

    // The detail shows the same values; rich text only as typed.
    std::unique_ptr<ContractDetailPage> page;
    if (sale)
        page = std::make_unique<ContractDetailWidget>();
    else
        page = std::make_unique<RentContractDetailWidget>();
    page->show();
    page->showContract(id);
    // The detail arrives after showContract returns; its id matching tells that this contract, and
    // not an empty page, is being read.
    QTRY_COMPARE(RecordId::of(page->detail().value(QStringLiteral("id"))), id);
    const QVariantMap detail = page->detail();
    QCOMPARE(detail.value(QStringLiteral("houseaddress")).toString(), kAwkward);
    // The server keeps the tags as one comma-separated string, in the order they were chosen in
    // the form.
    QCOMPARE(detail.value(QStringLiteral("tags")).toString(), tags.join(QLatin1Char(',')));
    QCOMPARE(page->tags().size(), 2);
    const QString partyA = page->findChild<QLabel *>(QStringLiteral("label_partyA"))->text();
    const QString partyB = page->findChild<QLabel *>(QStringLiteral("label_partyB"))->text();
    // The party labels show rich text, so typed text has to be escaped: & appears as &amp; and
    // <b>x</b> as &lt;b&gt;x&lt;/b&gt;. Unescaped, party B's name would be shown as a bold x.
    QVERIFY2(partyA.contains(QStringLiteral("甲 &amp; =+%#")), qPrintable(partyA));
    QVERIFY2(partyB.contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt;")), qPrintable(partyB));
    if (sale) {
        QCOMPARE(detail.value(QStringLiteral("sellerinfo")).toList().size(), 2);
        // The name still starts with %1, so it was not consumed as a placeholder while the label
        // text was put together.
        QVERIFY2(partyA.contains(QStringLiteral("%1 二号卖方")), qPrintable(partyA));
        QCOMPARE(detail.value(QStringLiteral("fukuantype")).toString(), QStringLiteral("商业贷款"));
        QVERIFY(RecordId::of(detail.value(QStringLiteral("houseid"))).isValid());
    } else {
        QCOMPARE(detail.value(QStringLiteral("equipment")).toString(), QStringLiteral("7000"));
        QVERIFY(!detail.value(QStringLiteral("endtime")).toString().isEmpty());
    }
    // Searches the full text of the labels, not the shortened text they may display, and needs one
    // label holding the address.
    bool addressShown = false;
    for (OmitLabel *label : page->findChildren<OmitLabel *>())
        addressShown = addressShown || label->fullText().contains(kAwkward);
    // The rent page names the linked listing instead of the address.
    QCOMPARE(addressShown, sale);

    // Edit: the form opens with the record's values and saves a change.
    const QString edited = QStringLiteral("改 ") + kAwkward;
    // Choice 1 opens the edit form as a child of the page.
    page->dealChooseOperate(1);
    auto *editForm = page->findChild<ContractEntryForm *>();
    QVERIFY(editForm);
    QCOMPARE(fieldText(*editForm, "lineEdit_houseAddress"), kAwkward);
    QCOMPARE(fieldText(*editForm, "lineEdit_partyAName"), QStringLiteral("甲 & =+%#"));
    QCOMPARE(fieldText(*editForm, "lineEdit_partyBName"), QStringLiteral("<b>x</b>"));
    QCOMPARE(fieldText(*editForm, "lineEdit_bianHao"), number);
    // This field is polled while the others are read at once, because the signer's box gets its
    // value later than the plain fields.
    QTRY_COMPARE(fieldText(*editForm, "comboBox_signPeople"), signer);
    // Two sellers give one row here: the first fills the form's own fields, and only the second
    // needs an added row.
    if (sale)
        QCOMPARE(editForm->partyRows(QStringLiteral("A")).size(), 1);
    setField(*editForm, "lineEdit_houseAddress", edited);
    editForm->deal_submitData();
    // The page must load the saved record again by itself; nothing here asks it to.
    QTRY_COMPARE(page->detail().value(QStringLiteral("houseaddress")).toString(), edited);
    QTRY_VERIFY(saidSoFar(alerts).contains(sale ? QStringLiteral("修改售房合同成功") : QStringLiteral("修改租房合同成功")));

    // A status mark: the stamp shows and the menu goes.
    const int boxes = alerts.shown.size();
    page->dealChooseOperate(2);   // terminate
    AlertWidget *ask = alerts.waitForBox(boxes);
    QVERIFY(ask);
    emit ask->sureClick();
    // isVisible() is true only if the page is on screen too, which is why it was shown at the
    // start.
    QTRY_VERIFY(page->stamp() && page->stamp()->isVisible());
    QTRY_VERIFY(page->findChild<CustomComboBox *>(QStringLiteral("comboBox_modify"))->isHidden());
    // Status 1 is a terminated contract, the value that the 解除 filter also expects.
    QCOMPARE(page->detail().value(QStringLiteral("status")).toInt(), 1);

    // The manager deletes it: gone from the list.
    QSignalSpy deleted(page.get(), &ContractDetailPage::contractDeleted);
    // Waits for the message about the termination first. Arriving late, it would be counted as the
    // new box and taken for the delete question.
    QTRY_VERIFY(saidSoFar(alerts).contains(QStringLiteral("该合同已解除")));
    const int before = alerts.shown.size();
    page->confirmDelete();
    AlertWidget *sure = alerts.waitForBox(before);
    QVERIFY(sure);
    QVERIFY(alertText(sure).contains(QStringLiteral("是否确定要删除合同")));
    emit sure->sureClick();
    // The signal may already have been caught when this line is reached, in which case waiting for
    // another one would time out.
    QVERIFY2(deleted.count() || deleted.wait(kTestWaitMs), qPrintable(saidSoFar(alerts)));
    // The same search that found one row before the delete must now find none.
    QVERIFY(listByNumber(list, number).isEmpty());
}

void TestContractDemo::listFiltersReachTheServer_data()
{
    QTest::addColumn<QString>("field");   // of the search values
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");   // what every row then holds, by row field
    // In the last column = asks for the exact value and ~ for a value contained in the field; the
    // part before it picks the check in the test. The collected fee matches none of the prefixes
    // and falls to the final branch.
    QTest::newRow("status") << "contractState" << "解除" << "status=1";
    QTest::newRow("store") << "signStore" << "三里庵店" << "store=三里庵店";
    QTest::newRow("number") << "contractNo" << "XS00114" << "contractno~XS00114";
    QTest::newRow("loan") << "loanWay" << "商业贷款" << "fukuantype=商业贷款";
    QTest::newRow("tag") << "labels" << "急办" << "tags~急办";
    QTest::newRow("fee collected") << "agencyFee" << "收齐" << "fee=collected";
}

void TestContractDemo::listFiltersReachTheServer()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    signInClient(QStringLiteral("13800000001"));
    ContractListWidget list(0);
    list.show();
    SearchParamValue values;
    // Exactly one search value is set per data row and the others keep their defaults, so the
    // result shows the effect of that filter alone.
    if (field == QLatin1String("contractState"))
        values.contractStateName = value;
    else if (field == QLatin1String("signStore"))
        values.signStoreName = value;
    else if (field == QLatin1String("contractNo"))
        values.contractNumber = value;
    else if (field == QLatin1String("loanWay"))
        values.loanWayName = value;
    else if (field == QLatin1String("labels"))
        values.bookTagName = value;
    else if (field == QLatin1String("agencyFee"))
        values.feeState = value;
    list.dealSearchParam(values);
    // Zero keeps the poll going until an answer with matches is in; the upper bound then requires
    // a narrowed total, not just any list.
    QTRY_VERIFY(list.totalCountValue() > 0);
    QVERIFY(list.totalCountValue() < 150);
    for (const ContractListWidget::Row &row : list.rowsValue()) {
        // The prefix is cut off by its length: store= has 6 characters, contractno~ and
        // fukuantype= have 11, and tags~ has 5. Tags are split at commas first, so a longer tag
        // that merely contains the word does not count.
        if (shown == QLatin1String("status=1"))
            QCOMPARE(row.status, 1);
        else if (shown.startsWith(QLatin1String("store=")))
            QCOMPARE(row.store, shown.mid(6));
        else if (shown.startsWith(QLatin1String("contractno~")))
            QVERIFY(row.contractno.contains(shown.mid(11)));
        else if (shown.startsWith(QLatin1String("fukuantype=")))
            QCOMPARE(row.fukuantype, shown.mid(11));
        else if (shown.startsWith(QLatin1String("tags~")))
            QVERIFY(row.tags.split(QLatin1Char(',')).contains(shown.mid(5)));
        else {
            // The text holds the received and the due fee, as in 3000/5000. Collected means the
            // first is no smaller than the second: 5000/5000 passes, 3000/5000 does not.
            const QStringList fee = row.zhongjiefei.split(QLatin1Char('/'));
            QVERIFY2(fee.size() == 2 && fee.at(0).toInt() >= fee.at(1).toInt(), qPrintable(row.zhongjiefei));
        }
    }
}

void TestContractDemo::pagingAndPagerRowSync()
{
    signInClient(QStringLiteral("13800000001"));
    ScriptedAlerts alerts;
    ContractListWidget list(0);
    list.show();
    list.refreshList();
    // A full first page, together with more than one page in total, makes sure there is somewhere
    // to page to.
    QTRY_COMPARE(list.rowsValue().size(), list.pageSizeValue());
    QVERIFY(list.pageCountValue() > 1);
    const RecordId firstOfPageOne = list.rowsValue().first().id;
    list.nextPage();
    QTRY_COMPARE(list.pageIndexValue(), 2);
    // The page index can change before the new rows are in, so the wait is for a first row with a
    // different id.
    QTRY_VERIFY(!list.rowsValue().isEmpty() && list.rowsValue().first().id != firstOfPageOne);
    // The pager opened on the second row pages on, and the list's row follows.
    list.clickRowIndex(1);
    auto *pager = qobject_cast<ContractDetailStackWidget *>(list.detailPager());
    QVERIFY(pager);
    // Polled because the pager shows the contract only after loading it.
    QTRY_COMPARE(pager->currentContractId(), list.rowsValue().at(1).id);
    // On the pager, nextPage moves to the next contract, here from row 1 to row 2, and not to the
    // next page of the list.
    pager->nextPage();
    QTRY_COMPARE(pager->currentContractId(), list.rowsValue().at(2).id);
    QCOMPARE(list.currentRowValue(), 2);
    // lastPage steps back by one contract: two calls in a row lead from row 2 over row 1 to row 0,
    // without waiting for the contract in between to load.
    pager->lastPage();
    pager->lastPage();
    QTRY_COMPARE(pager->currentContractId(), list.rowsValue().at(0).id);
    QCOMPARE(list.currentRowValue(), 0);
}

void TestContractDemo::receiptLandsUnderItsParty()
{
    signInClient(QStringLiteral("13800000001"));
    ScriptedAlerts alerts;
    ContractDetailWidget page;
    page.show();
    ContractListWidget list(0);
    SearchParamValue values;
    // The filter takes contracts in normal state, so the receipt is entered on one that has not
    // been terminated.
    values.contractStateName = QStringLiteral("正常");
    list.dealSearchParam(values);
    QTRY_VERIFY(!list.rowsValue().isEmpty());
    const RecordId id = list.rowsValue().first().id;
    page.showContract(id);
    QTRY_COMPARE(RecordId::of(page.detail().value(QStringLiteral("id"))), id);
    // The tab is fetched after it has been shown, and the page gives its kind, so no tab number is
    // fixed here.
    page.showTab(page.receiptsTabKind());
    ContractGetMoneyHistoryWidget *tab = page.receiptsTab();
    QVERIFY(tab);
    // The tab's receipts and the form's subjects have loaded before counting.
    QVERIFY(testwaits::settle(m_server.get()));
    // Taken before the receipt is added, for the comparison at the end.
    const int buyerGroups = tab->partyBGroups().size();
    tab->findChild<QToolButton *>(QStringLiteral("toolButton_money"))->click();
    auto *form = tab->findChild<AddContractGetMoneyWidget *>();
    QVERIFY(form);
    auto *subjects = form->findChild<CustomComboBox *>(QStringLiteral("comboBox_Item"));
    // A receipt needs a subject, and the box offering them is filled only once the server has
    // answered.
    QTRY_VERIFY(subjects->count() > 0);
    // Party B is the buyer; this choice decides under which party the receipt must appear.
    form->findChild<QRadioButton *>(QStringLiteral("radioButton_peopleB"))->setChecked(true);
    form->findChild<QLineEdit *>(QStringLiteral("lineEdit_money"))->setText(QStringLiteral("6000"));
    auto *remark = form->findChild<QTextEdit *>(QStringLiteral("remark_textEdit"));
    // The remark editor has a visible edge in the white pop-up.
    const QImage look = form->grab().toImage();
    // Samples the pixel in the middle of the editor's left edge, converted to the form's
    // coordinates. White there would mean that the border cannot be told from the background.
    QVERIFY(QColor(look.pixel(remark->mapTo(form, QPoint(0, remark->height() / 2)))) != QColor(Qt::white));
    remark->setPlainText(kAwkward);
    // Both spies are set before the click, since the receipt and the list reload follow from it.
    QSignalSpy added(tab, &ContractGetMoneyHistoryWidget::receiptAdded);
    QSignalSpy listReload(&page, &ContractDetailPage::refreshlist);
    form->findChild<QPushButton *>(QStringLiteral("submitButton"))->click();
    QVERIFY(added.wait(kTestWaitMs));
    // The list's received fees change with the receipt: it reloads.
    QCOMPARE(listReload.count(), 1);
    // Reads the groups afresh at each call, so it can be polled while the tab rebuilds them. The
    // receipt is recognised by its remark.
    auto underBuyer = [tab] {
        for (const auto &group : tab->partyBGroups()) {
            if (group.lines.join(QLatin1Char('\n')).contains(kAwkward))
                return true;
        }
        return false;
    };
    QTRY_VERIFY2(underBuyer(), "the receipt is not under the buyer");
    // The receipt may join an existing group or open a new one, so the count must not fall but
    // need not grow.
    QVERIFY(tab->partyBGroups().size() >= buyerGroups);
    // The remark must not turn up under the seller as well.
    for (const auto &group : tab->partyAGroups())
        QVERIFY(!group.lines.join(QLatin1Char('\n')).contains(kAwkward));
}

// Agency fees past what an int holds and fees with cents are kept, summed
// and compared exactly: the list neither marks an owed fee as collected nor
// loses a cent of the totals, and receipts take cents.
void TestContractDemo::feesPastAnIntAndCentsAddUpExactly()
{
    signInClient(QStringLiteral("13800000001"));
    ScriptedAlerts alerts;
    const QString number = QStringLiteral("XS-巨额-1");
    AddContractWidget form(nullptr);
    form.show();
    QTRY_VERIFY(form.findChild<CustomComboBox *>(QStringLiteral("comboBox_signStore"))->count() > 0);
    setField(form, "lineEdit_bianHao", number);
    setField(form, "lineEdit_houseAddress", QStringLiteral("翠湖苑3#501"));
    setField(form, "lineEdit_size", QStringLiteral("89.5"));
    setField(form, "lineEdit_price", QStringLiteral("120"));
    // Again 80 and 40 make up the price of 120.
    setField(form, "lineEdit_loanMoney", QStringLiteral("80"));
    setField(form, "lineEdit_shouFuMoney", QStringLiteral("40"));
    setField(form, "lineEdit_heJia", QStringLiteral("118"));
    // 9999999999 is beyond the 2147483647 of a 32-bit int. With the 0.5 of party B the total due
    // is 9999999999.5, which also tests the fraction next to a large whole part.
    setField(form, "lineEdit_partyAService", QStringLiteral("9999999999"));
    setField(form, "lineEdit_partyBService", QStringLiteral("0.5"));
    setField(form, "lineEdit_partyAName", QStringLiteral("甲"));
    setField(form, "lineEdit_partyAPhone", QStringLiteral("13900000001"));
    setField(form, "lineEdit_partyBName", QStringLiteral("乙"));
    setField(form, "lineEdit_partyBPhone", QStringLiteral("13900000002"));
    form.findChild<QPushButton *>(QStringLiteral("pushButton_addProvicer"))->click();
    auto *chooser = form.findChild<ChooseHouseProvicerWidget *>();
    QVERIFY(chooser);
    chooser->deal_textChange(QString());
    QVERIFY(!chooser->results().isEmpty());
    emit chooser->choosePeople(chooser->results().first());
    QVERIFY2(submit(form), qPrintable(saidSoFar(alerts)));

    const QString root = m_server->rootUrl();
    // Asks the server directly, without a list widget, so its exact texts can be compared. An
    // empty argument leaves the fee filter out; 1 asks for collected contracts and 0 for those
    // still owed.
    auto listed = [&](const QString &collected) {
        FormBody body;
        body.add(QStringLiteral("pageindex"), 1).add(QStringLiteral("pagesize"), 20).add(QStringLiteral("contractno"), number);
        if (!collected.isEmpty())
            body.add(QStringLiteral("zhongjiefei"), collected);
        return sessionCall(root + QStringLiteral("app/scontractposts"), body).data.toObject();
    };
    QJsonObject page = listed(QString());
    QCOMPARE(page.value("data").toArray().size(), 1);
    const RecordId id = RecordId::of(page.value("data").toArray().at(0).toObject().value("id"));
    // Received over due: nothing has been paid yet, and both parties' fees are added up in the
    // second figure.
    QCOMPARE(page.value("data").toArray().at(0).toObject().value("zhongjiefei").toString(),
             QStringLiteral("0/9999999999.5"));
    // The total covers the filtered list, which holds this contract alone, so it equals the amount
    // due on the row.
    QCOMPARE(page.value("poststj").toObject().value("zzhongjiefei").toString(), QStringLiteral("9999999999.5"));

    // Party 0 is the seller and 1 the buyer. The amount is sent as text, so it reaches the server
    // digit for digit, including the malformed ones below.
    auto receipt = [&](int party, const QString &money) {
        return sessionCall(root + QStringLiteral("app/scontractfinanceadd"),
                           FormBody()
                               .add(QStringLiteral("type"), 0)
                               .add(QStringLiteral("contractid"), id)
                               .add(QStringLiteral("title"), QStringLiteral("中介费"))
                               .add(QStringLiteral("money"), money)
                               .add(QStringLiteral("clienttype"), party)
                               .add(QStringLiteral("status"), 0)
                               .add(QStringLiteral("remark"), QString()));
    };
    QVERIFY(receipt(0, QStringLiteral("5")).success);
    const SessionOutcome cents = receipt(1, QStringLiteral("0.25"));
    QVERIFY2(cents.success, qPrintable(cents.message));
    // What the amount field cannot take, the server does not take either.
    for (const QString &bad : {QStringLiteral("0.005"), QStringLiteral("12345678901"), QStringLiteral("0"),
                               QStringLiteral("-5"), QStringLiteral("1e3")})
        QVERIFY2(!receipt(1, bad).success, qPrintable(bad));

    // Read again after the receipts: 5 and 0.25 make 5.25. The five refused amounts must not have
    // added anything.
    page = listed(QString());
    const QJsonObject row = page.value("data").toArray().at(0).toObject();
    QCOMPARE(row.value("zhongjiefei").toString(), QStringLiteral("5.25/9999999999.5"));
    // Feeds the server's reply to the client's own model, so the check covers how the client
    // parses and compares the two amounts and not just the server's text.
    ContractManagerList_Model model(page);
    QCOMPARE(model.list.size(), 1);
    QVERIFY(!ContractListWidget::cellValuesOf(model.list.first()).value("key_serviceFee").toString().contains(
        QStringLiteral("收费收齐")));
    // The server's filter must agree with the client: 5.25 of 9999999999.5 is not collected, so
    // the contract is found only among those owed.
    QCOMPARE(listed(QStringLiteral("1")).value("data").toArray().size(), 0);
    QCOMPARE(listed(QStringLiteral("0")).value("data").toArray().size(), 1);

    const QJsonObject receipts = sessionCall(root + QStringLiteral("app/scontractfinanceposts"),
                                             FormBody().add(QStringLiteral("type"), 0).add(QStringLiteral("contractid"), id))
                                     .data.toObject();
    // Each party is settled on its own: the seller with 5 of 9999999999, the buyer with 0.25 of
    // 0.5.
    const QString sellerTitle = receipts.value("clientj").toArray().at(0).toObject().value("title").toString();
    const QString buyerTitle = receipts.value("clienty").toArray().at(0).toObject().value("title").toString();
    QCOMPARE(sellerTitle, QStringLiteral("中介费：应收9999999999元，已收5元（未收齐）"));
    QCOMPARE(buyerTitle, QStringLiteral("中介费：应收0.5元，已收0.25元（未收齐）"));

    // No more than is still owed: what is asked past it is refused, naming
    // what is left, and the fee is not marked collected.
    const SessionOutcome beyond = receipt(1, QStringLiteral("0.26"));
    QVERIFY(!beyond.success);
    QCOMPARE(beyond.message, QStringLiteral("收款金额不能大于未收中介费0.25元"));
    // The last quarter yuan settles party B to the cent.
    QVERIFY(receipt(1, QStringLiteral("0.25")).success);
    // With 0.25 + 0.25 = 0.5 paid, even the smallest amount is refused, and the message gives 0 as
    // what is left.
    const SessionOutcome settledAlready = receipt(1, QStringLiteral("0.01"));
    QCOMPARE(settledAlready.message, QStringLiteral("收款金额不能大于未收中介费0元"));
    const QJsonObject settled = sessionCall(root + QStringLiteral("app/scontractfinanceposts"),
                                            FormBody().add(QStringLiteral("type"), 0).add(QStringLiteral("contractid"), id))
                                    .data.toObject();
    // Only the buyer's title changes to collected; the seller's large fee is still open.
    QCOMPARE(settled.value("clienty").toArray().at(0).toObject().value("title").toString(),
             QStringLiteral("中介费：应收0.5元，已收0.5元（已收齐）"));
}

void TestContractDemo::stepsBookCompleteSkipWithdraw()
{
    signInClient(QStringLiteral("13800000001"));
    ScriptedAlerts alerts;
    ContractListWidget list(0);
    SearchParamValue values;
    values.contractStateName = QStringLiteral("正常");
    list.dealSearchParam(values);
    QTRY_VERIFY(!list.rowsValue().isEmpty());
    ContractStepHistoryWidget steps;
    steps.show();
    // The widget stands alone here, without its detail page, and loads the steps of the contract
    // it is given.
    steps.setContractId(list.rowsValue().first().id);
    QTRY_VERIFY(!steps.rows().isEmpty());
    // The open steps, by id, in their order.
    auto stateOf = [&steps](RecordId id) {
        for (StepItemView *row : steps.rows()) {
            if (RecordId::of(row->data().value(QStringLiteral("id"))) == id)
                return row->data().value(QStringLiteral("state")).toInt();
        }
        return -1;
    };
    // Keeps copies of the data and not the row widgets, because the rows are rebuilt after each
    // change and old pointers would dangle.
    QList<QVariantMap> open;
    for (StepItemView *row : steps.rows()) {
        if (row->data().value(QStringLiteral("state")).toInt() == 0)
            open << row->data();
    }
    QVERIFY(open.size() >= 2);
    const RecordId first = RecordId::of(open.at(0).value(QStringLiteral("id")));
    const RecordId second = RecordId::of(open.at(1).value(QStringLiteral("id")));

    // Book the first through the appointment form: booked, with the remark as typed.
    steps.addAppoint(open.at(0).value(QStringLiteral("stepname")).toString());
    auto *form = steps.findChild<AddStepAppointWidget *>();
    QVERIFY(form);
    // The address is filled in later; the form is sent only once there is one.
    QTRY_VERIFY(!form->findChild<CustomComboBox *>(QStringLiteral("comboBox_address"))->currentText().isEmpty());
    form->remarkEdit()->setPlainText(kAwkward);
    form->findChild<QPushButton *>(QStringLiteral("submitButton"))->click();
    QTRY_COMPARE(stateOf(first), 1);
    // Fetched again after the booking: the copy in open still has state 0 and lacks the remark,
    // and changeState below is given the booked version.
    QVariantMap booked;
    for (StepItemView *row : steps.rows()) {
        if (RecordId::of(row->data().value(QStringLiteral("id"))) == first)
            booked = row->data();
    }
    QCOMPARE(booked.value(QStringLiteral("remark")).toString(), kAwkward);

    // Complete it, withdraw back to booked; skip the second, withdraw back to open.
    // Each press waits until the rows rebuilt by the last one are on screen,
    // as a user's press must.
    steps.changeState(booked, 2);
    QTRY_COMPARE(stateOf(first), 2);
    QTRY_VERIFY(!steps.presses()->isHeld());
    // Index of the question that the withdrawal is about to raise.
    int boxes = alerts.shown.size();
    steps.cancleClick(first);
    QVERIFY(alerts.waitForBox(boxes));
    emit alerts.shown.at(boxes)->sureClick();
    // Withdrawing goes back one stage and not to the start: a completed step that was booked is
    // booked again.
    QTRY_COMPARE(stateOf(first), 1);
    QTRY_VERIFY(!steps.presses()->isHeld());
    // The early copy still fits here, as the second step has not been touched since it was taken.
    steps.changeState(open.at(1), 3);
    QTRY_COMPARE(stateOf(second), 3);
    QTRY_VERIFY(!steps.presses()->isHeld());
    boxes = alerts.shown.size();
    steps.cancleClick(second);
    QVERIFY(alerts.waitForBox(boxes));
    emit alerts.shown.at(boxes)->sureClick();
    // A skipped step that was never booked returns to open.
    QTRY_COMPARE(stateOf(second), 0);
}

void TestContractDemo::agentIsRefusedWhatHisJobLacks()
{
    // The manager gives 置业顾问 viewing for the company, editing for his
    // store, marking for his own contracts, no entering and no step editing.
    signInClient(QStringLiteral("13800000001"));
    {
        // The inner block ends the manager's window and alerts before the agent signs in; the
        // agent's part then starts with its own empty list of boxes.
        ScriptedAlerts alerts;
        ContractSetWidget window;
        window.show();
        window.showSetPage(4);
        int agentJob = -1;
        CustomTreeWidget *tree = window.jobTree();
        // Goes through the jobs until the save button's caption names the wanted one. The loop
        // stops at that job, so it is still the selected one when the rights are set.
        for (int i = 0; i < 20 && agentJob < 0; ++i) {
            emit tree->clickIndex(i);
            if (window.saveButton()->text().contains(QStringLiteral("置业顾问")))
                agentJob = i;
        }
        QVERIFY(agentJob >= 0);
        QTRY_VERIFY(window.saveButton()->isEnabled());
        PermissionContractWidget *rights = window.authPage();
        // Imitates a user's click. setChecked and setCurrentIndex do not emit clicked or
        // activated, which Qt sends only for user input, so both are emitted by hand for the page
        // to notice. An empty range leaves the range box alone. Below, item 22 is editing, 23
        // marking and 28 viewing.
        auto set = [rights](int item, bool on, const QString &range) {
            if (rights->itemBox(item)->isChecked() != on) {
                rights->itemBox(item)->setChecked(on);
                emit rights->itemBox(item)->clicked(on);
            }
            if (!range.isEmpty()) {
                CustomComboBox *combo = rights->rangeBox(item);
                const int index = combo->findText(range);
                combo->setCurrentIndex(index);
                emit combo->activated(index);
            }
        };
        set(21, false, QString());
        set(22, true, QStringLiteral("所在门店"));
        set(23, true, QStringLiteral("仅自己"));
        set(28, true, QStringLiteral("全公司"));
        set(89, false, QString());
        window.saveButton()->click();
        // Index 0 is the first box of this block, so nothing may have raised an alert before the
        // save.
        QVERIFY(alerts.waitForBox(0));
        QCOMPARE(alertText(alerts.shown.at(0)), QStringLiteral("保存<置业顾问>权限设置成功！"));
    }

    // The agent joins 三里庵店 and signs in with those rights.
    signInClient(QStringLiteral("13800000003"), true);
    ScriptedAlerts alerts;
    ContractManager manager;
    manager.show();
    manager.addContract();
    QTRY_VERIFY2(saidSoFar(alerts).contains(QStringLiteral("您当前职位不支持录入新合同权限！")),
                 qPrintable(saidSoFar(alerts)));
    // The refusal alone is not enough: the entry form must not have been opened either.
    QVERIFY(!manager.findChild<AddContractWidget *>());

    // A contract of another store and of another signer.
    ContractListWidget &list = *manager.saleListWidget();
    QTRY_VERIFY(!list.rowsValue().isEmpty());
    const QVariantMap me = sessionCall(m_server->rootUrl() + QStringLiteral("app/getuserdata")).data.toObject().toVariantMap();
    Q_UNUSED(me)
    ContractDetailWidget page;
    page.show();
    // Editing is limited to his store and marking to his own contracts, so a contract of another
    // store is outside both. Status 0 leaves out terminated ones, whose menu is hidden anyway.
    RecordId otherStore;
    for (const auto &row : list.rowsValue()) {
        if (row.status == 0 && row.store != QStringLiteral("三里庵店")) {
            otherStore = row.id;
            break;
        }
    }
    QVERIFY(otherStore.isValid());
    page.showContract(otherStore);
    QTRY_COMPARE(RecordId::of(page.detail().value(QStringLiteral("id"))), otherStore);
    // A refusal may appear as a request event or as an alert box, so both counts are noted and
    // growth in either ends the wait.
    const int events = m_ui->events.size();
    const int boxes = alerts.shown.size();
    page.dealChooseOperate(1);
    QTRY_VERIFY(m_ui->events.size() > events || alerts.shown.size() > boxes);
    QVERIFY(!page.findChild<ContractEntryForm *>());
    // Choice 2 is the same status mark that the manager makes in the round trip; here it must end
    // in a refusal.
    page.dealChooseOperate(2);
    QTRY_VERIFY2(saidSoFar(alerts).contains(QStringLiteral("您当前职位不支持修改合同状态权限！")), qPrintable(saidSoFar(alerts)));
    // Collected only now, after both attempts, so the list holds the edit refusal as well as the
    // status refusal.
    QStringList said = m_ui->events;
    for (const auto &box : qAsConst(alerts.shown))
        said << alertText(box);
    QVERIFY2(said.join('|').contains(QStringLiteral("您当前职位不支持修改合同信息权限！")), qPrintable(said.join('|')));
    QVERIFY2(said.join('|').contains(QStringLiteral("您当前职位不支持修改合同状态权限！")), qPrintable(said.join('|')));
    // No delete in the menu.
    QVERIFY(!page.findChild<CustomComboBox *>(QStringLiteral("comboBox_modify"))
                 ->allItemTexts()
                 .contains(QStringLiteral("删除")));

    // Step editing without its right.
    page.showTab(2);
    ContractStepHistoryWidget *steps = page.stepTab();
    QVERIFY(steps);
    // The sum of both counts is enough here, since only the arrival of some new message matters.
    const int before = alerts.shown.size() + m_ui->events.size();
    steps->startEditStep();
    QTRY_VERIFY(alerts.shown.size() + m_ui->events.size() > before);
    // Built anew, because the earlier list was filled before this attempt.
    said = m_ui->events;
    for (const auto &box : qAsConst(alerts.shown))
        said << alertText(box);
    QVERIFY2(said.join('|').contains(QStringLiteral("您当前没有权限编辑合同步骤，请联系管理员！")), qPrintable(said.join('|')));

    // No job rights for him in the settings window.
    ContractSetWidget window;
    window.show();
    // The manager used this tree to pick a job; for the agent it has to stay hidden.
    QVERIFY(window.jobTree()->isHidden());
}

// A pixmap is null when the resource is missing from the program or cannot be read as an image, so
// both cases are caught for each of the four pictures.
void TestContractDemo::partyButtonsHaveTheirPictures()
{
    // The add and remove buttons of the party rows are drawn only by their pictures.
    for (const char *name : {":/res/add_jia.png", ":/res/add_jia_light.png", ":/res/add_jian.png",
                             ":/res/add_jian_light.png"})
        QVERIFY2(!QPixmap(QLatin1String(name)).isNull(), name);
}

void TestContractDemo::rentFeeCaptionsWrap()
{
    // Both fee captions of the rent form are wider than their label.
    AddRentHouseContractWidget form;
    for (const char *group : {"widget_aService", "widget_bService"}) {
        // findChild without a name returns a label inside the group, taken here as its caption;
        // the check that follows also covers a group without one.
        auto *caption = form.findChild<QWidget *>(QLatin1String(group))->findChild<QLabel *>();
        QVERIFY2(caption && caption->wordWrap(), group);
    }
}

// Supplies main() with an application object, which the widgets need. The test functions defined
// after it still run, as the class above already declares them as slots.
QTEST_MAIN(TestContractDemo)
// A name or required text of blanks alone is no text: the stand-in refuses
// it as it refuses an empty one, and stores nothing.
void TestContractDemo::namesOfBlanksAreRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    // Besides plain blanks the name holds U+3000, the full-width space of Chinese text, which
    // counts as blank too. The content is filled, so only the name can cause the refusal.
    QTest::newRow("步骤模板名") << "app/scontractstepmodadd"
                           << FormBody().add("name", QStringLiteral(" \u3000 ")).add("content", "1").toUtf8()
                           << "请输入合同步骤模板名";
    QTest::newRow("合同步骤") << "app/scontractstepadd" << FormBody().add("name", "   ").toUtf8() << "请输入新的合同步骤";
    // This row and the next send to the same path with one of the two fields blank, so the message
    // has to name the field that is at fault.
    QTest::newRow("地址名称") << "app/scontractaddressadd"
                          << FormBody().add("name", "  ").add("address", QStringLiteral("潜山路1号")).toUtf8()
                          << "请输入地址名称";
    QTest::newRow("详细地址") << "app/scontractaddressadd"
                          << FormBody().add("name", QStringLiteral("政务中心")).add("address", "\t ").toUtf8()
                          << "请输入详细地址";
}

// Posts the prepared body straight to the server, without a form that might reject blanks itself.
// The exact message is compared, since a refusal for another reason, such as a missing right,
// would also be unsuccessful.
void TestContractDemo::namesOfBlanksAreRefused()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    signInClient(m_company->demoAccount().phone);
    const SessionOutcome outcome = sessionCall(m_server->rootUrl() + path, body);
    QVERIFY(!outcome.success);
    QCOMPARE(outcome.message, message);
}

#include "tst_contractdemo.moc"
