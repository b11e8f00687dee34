/*
 * Drives Qt widgets against a local scripted HTTP server, then compares what they show with what
 * the server recorded. init() builds a fresh application root, request recorder, server and
 * databases for a test, and cleanup() takes them down again. Replies have to be scripted before
 * setContract(), setContractData() or a submit call, because those calls send the requests.
 * Answers arrive through the event loop, so the tests wait with the QTRY macros and use
 * testwaits::settle() before asserting that nothing more was sent or shown.
 */
#include "TestSupport.h"
#include "support/TestIds.h"
#include "../widgets/ScriptedAlerts.h"
#include "ContractFixture.h"

#include "contract/detail/AddContractGetMoneyWidget.h"
#include "widgets/controls/NumberInput.h"
#include "contract/detail/ContractGetMoneyHistoryWidget.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/certificates/EleContractCertificatePhotosWidget.h"
#include "widgets/media/NewHouseAlbumBasePhotoView.h"
#include "widgets/controls/OmitLabel.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QToolButton>

using standin::Reply;
using standin::Request;
using standin::StandinServer;
using namespace ContractFixture;

namespace {

// Keeps the order of the labels, so comparing the result also checks the order on screen.
QStringList texts(const QList<QLabel *> &labels)
{
    QStringList list;
    for (QLabel *label : labels)
        list << label->text();
    return list;
}

// Builds one receipt group in the shape the tab expects: a title and an array of lines. With no
// lines the tab shows the title alone.
QJsonObject group(const QString &title, const QJsonArray &lines)
{
    return QJsonObject{{"title", title}, {"content", lines}};
}

} // namespace

// The receipts tab, the add-receipt form and the certificate photos page
// against scripted replies: receipts under their party, what the form sends
// and refuses, and replies of the wrong shape.
class TestContractReceipts : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once, but init() and cleanup() around every test and around
    // every data row of a data-driven one.
    void initTestCase();
    void init();
    void cleanup();

    void receiptsLandUnderTheirParty();
    void receiptsRebuiltWithoutDuplicates();
    void wrongShapedReceiptsKeepWhatIsShown();
    void longReceiptsAreCutWithANotice();
    void addReceiptFromTheTab();
    void addButtonWaitsForADetail();

    // Qt Test pairs a _data slot with its test by name, so the two must be renamed together.
    void subjectsFromTheSettings_data();
    void subjectsFromTheSettings();
    void loanFeeIsPaidByTheCustomer();
    void refusesMissingSubjectThenAmount();
    void amountTakesCents_data();
    void amountTakesCents();
    void zeroAmountRefused_data();
    void zeroAmountRefused();
    void receiptBeyondTheFeeOwedIsRefused_data();
    void receiptBeyondTheFeeOwedIsRefused();
    void bodyKeepsTypedText();
    void refusedReceiptKeepsTheForm();
    void unreachableServerIsTold();
    void failedSubjectsAreToldOnce();

    void photoGroupsReadOnly();
    void wrongShapedPhotosKeepWhatIsShown();

private:
    // Gives the form a contract with the id 12 and waits until its subject list, joined with '|',
    // equals the expected text. The settings reply must already be scripted.
    void fillSubjects(AddContractGetMoneyWidget &form, int type, const QString &subjects);

    // The fixtures are pointers so that cleanup() can release them in a chosen order, and so that
    // a test can drop the server early.
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<StandinServer> m_server;
};

// Requests go straight to the local server, whatever proxy the machine has configured.
void TestContractReceipts::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

// The server must be running before its root URL is handed to initApiPaths(). If a QVERIFY fails
// here, Qt Test skips the test function.
void TestContractReceipts::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    m_server = std::make_unique<StandinServer>();
    QVERIFY(m_server->start());
    initApiPaths(m_server->rootUrl());
    QVERIFY(openDatabases());
    signInAs(false, {});
    // The doubled and the trailing comma are deliberate: empty entries must be dropped, so this
    // text yields three subjects, not five. Tests that need other subjects script the same path
    // again.
    const QJsonObject settings{{"chargetype", QStringLiteral("中介费,,贷款服务费,过户费,")}};
    m_server->script("app/scontractSetting", Reply::envelope(200, settings));
    m_server->script("app/scontractrentsetting", Reply::envelope(200, QJsonObject{{"chargetype", QStringLiteral("押金,租金")}}));
}

// Also runs after a failed test. The server pointer may already be empty here, which reset()
// accepts. The databases are closed before the application root goes.
void TestContractReceipts::cleanup()
{
    m_server.reset();
    // A global outlives the test that changed it, so it is put back for the next one.
    requestTransferTimeoutMs = 30000;
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_ui.reset();
    m_root.reset();
}

// ----- The receipts tab -----

void TestContractReceipts::receiptsLandUnderTheirParty()
{
    // The bare 7 among the groups is not an object and must be skipped. Party A then has three
    // labels: the first title, its one line, and the title of the group without lines.
    m_server->script("app/scontractfinanceposts",
                     Reply::envelope(200, QJsonObject{
                                              {"clientj", QJsonArray{group(QStringLiteral("中介费：12000元 未收齐"),
                                                                           {QStringLiteral("2026-03-02 收 6000元 <b>x</b> %1")}),
                                                                     7, group(QStringLiteral("过户费"), {})}},
                                              {"clienty", QJsonArray{group(QStringLiteral("贷款服务费：3000元"),
                                                                           {QStringLiteral("a"), QStringLiteral("b")})}},
                                          }));
    ContractGetMoneyHistoryWidget tab;
    tab.setContract(idOf(12), 0);
    QTRY_COMPARE(tab.partyALabels().size(), 3);
    QCOMPARE(sentFields(m_server->requestsTo("app/scontractfinanceposts").first()), (QStringList{"contractid=12", "type=0"}));
    QCOMPARE(texts(tab.partyALabels()),
             (QStringList{"中介费：12000元 未收齐", "2026-03-02 收 6000元 <b>x</b> %1", "过户费"}));
    QCOMPARE(texts(tab.partyBLabels()), (QStringList{"贷款服务费：3000元", "a", "b"}));
    // The title with 未收齐 is expected in red, the two titles without it in blue, and the receipt
    // line in orange.
    QVERIFY(tab.partyALabels().at(0)->styleSheet().contains(QStringLiteral("rgb(255,0,0)")));
    QVERIFY(tab.partyALabels().at(2)->styleSheet().contains(QStringLiteral("rgb(24, 137, 240)")));
    QVERIFY(tab.partyBLabels().at(0)->styleSheet().contains(QStringLiteral("rgb(24, 137, 240)")));
    QVERIFY(tab.partyALabels().at(1)->styleSheet().contains(QStringLiteral("rgb(249, 147, 63)")));
    // The first receipt holds a <b> tag, which must appear as typed and not as bold text. Long
    // lines have to wrap.
    for (QLabel *label : tab.partyALabels()) {
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(label->wordWrap());
    }
}

void TestContractReceipts::receiptsRebuiltWithoutDuplicates()
{
    // The handler captures reply by reference, so assigning to it later changes what the next load
    // receives.
    QJsonObject reply{{"clientj", QJsonArray{}}, {"clienty", QJsonArray{group("t", {"x"})}}};
    m_server->setHandler("app/scontractfinanceposts", [&](const Request &) { return Reply::envelope(200, reply); });
    ContractGetMoneyHistoryWidget tab;
    tab.setContract(idOf(12), 1);
    QTRY_COMPARE(tab.partyBLabels().size(), 2);
    QVERIFY(tab.partyALabels().isEmpty());
    tab.downloadHistory();
    QTRY_COMPARE(m_server->requestsTo("app/scontractfinanceposts").size(), 2);
    tab.downloadHistory();
    QTRY_COMPARE(m_server->requestsTo("app/scontractfinanceposts").size(), 3);
    QVERIFY(testwaits::settle(m_server.get()));
    // Delivers the deletions queued by deleteLater(), so labels of earlier loads that only await
    // deletion are not counted below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Counts the labels in the widget tree, not those the tab lists, so old labels left behind by
    // a reload would show up here.
    QCOMPARE(tab.findChildren<QLabel *>().size(), 2 + 2);   // two headings, two receipt lines
    // A column whose key is missing keeps its heading only.
    reply = QJsonObject{{"clientj", QJsonArray{group("j", {})}}};
    tab.downloadHistory();
    // The party A label can only come from the new reply, so once it is there the party B column
    // can be checked without waiting.
    QTRY_COMPARE(tab.partyALabels().size(), 1);
    QVERIFY(tab.partyBLabels().isEmpty());
}

// The first load succeeds and fills the tab. The second has a success code but carries an array
// where an object belongs, so the tab must raise an alert and leave the earlier labels alone.
void TestContractReceipts::wrongShapedReceiptsKeepWhatIsShown()
{
    ScriptedAlerts alerts;
    // Answers a single request; the reload below gets the reply scripted after it.
    m_server->scriptOnce("app/scontractfinanceposts",
                         Reply::envelope(200, QJsonObject{{"clientj", QJsonArray{group("j", {"1"})}}}));
    ContractGetMoneyHistoryWidget tab;
    tab.setContract(idOf(12), 0);
    QTRY_COMPARE(tab.partyALabels().size(), 2);
    m_server->script("app/scontractfinanceposts", Reply::envelope(200, QJsonArray{1}));
    tab.downloadHistory();
    QVERIFY(alerts.waitForBox(0));
    QCOMPARE(texts(tab.partyALabels()), (QStringList{"j", "1"}));
}

// More lines or groups than a column shows are no failure: the column
// shows the first ones and says how many it left out.
void TestContractReceipts::longReceiptsAreCutWithANotice()
{
    ScriptedAlerts alerts;
    QStringList many;
    // 503 lines against a limit of 500 leave 3 out, and 202 groups against a limit of 200 leave 2
    // out, which are the numbers in the two notices.
    for (int i = 0; i < 503; ++i)
        many << QStringLiteral("收 %1元").arg(i);
    QJsonArray groups;
    for (int i = 0; i < 202; ++i)
        groups.append(group(QStringLiteral("第%1笔").arg(i), {}));
    m_server->script("app/scontractfinanceposts",
                     Reply::envelope(200, QJsonObject{{"clientj", QJsonArray{group("中介费", QJsonArray::fromStringList(many))}}, {"clienty", groups}}));
    ContractGetMoneyHistoryWidget tab;
    tab.setContract(idOf(12), 0);
    // One title, 500 lines and the notice. The title takes index 0, so index 500 holds the
    // five-hundredth line, numbered 499 because the loop starts at 0.
    QTRY_COMPARE(tab.partyALabels().size(), 1 + 500 + 1);
    QCOMPARE(tab.partyALabels().at(500)->text(), QStringLiteral("收 499元"));
    QCOMPARE(tab.partyALabels().last()->text(), QStringLiteral("另有3条未显示"));
    // These groups have no lines, so 200 titles and the notice make up the whole column.
    QCOMPARE(tab.partyBLabels().size(), 200 + 1);
    QCOMPARE(tab.partyBLabels().last()->text(), QStringLiteral("另有2条未显示"));
    // Lets outstanding traffic finish first, so that a late alert would still be caught by the
    // next check.
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY2(alerts.shown.isEmpty(), "a long list is no failure");
    // A list that fits shows no notice.
    m_server->script("app/scontractfinanceposts", Reply::envelope(200, QJsonObject{{"clientj", QJsonArray{group("j", {"1"})}}}));
    tab.downloadHistory();
    QTRY_COMPARE(tab.partyALabels().size(), 2);
    QVERIFY(tab.partyBLabels().isEmpty());
}

// Follows a receipt from the tab's button through the popup form to the server and back: the tab
// reports it, the popup goes away, and the list is loaded once more.
void TestContractReceipts::addReceiptFromTheTab()
{
    ScriptedAlerts alerts;
    m_server->script("app/scontractfinanceposts", Reply::envelope(200, QJsonObject{{"clientj", QJsonArray{}}}));
    m_server->script("app/scontractfinanceadd", Reply::envelope(200, QJsonValue()));
    ContractGetMoneyHistoryWidget tab;
    tab.setContract(idOf(12), 0);
    // The first load has come in before the count below is taken.
    QTRY_COMPARE(m_server->requestsTo("app/scontractfinanceposts").size(), 1);
    QVERIFY(testwaits::settle(m_server.get()));
    // The detail names the house; its own id may be stale, the tab's contract counts.
    tab.setContractDetail({{"id", 99}, {"houseaddress", QStringLiteral("翠湖苑<b>3</b>栋")}});
    tab.findChild<QToolButton *>("toolButton_money")->click();
    // A QPointer turns null when the popup is destroyed, which is what the wait for !popup further
    // down relies on.
    QPointer<CommonAddWidget> popup = tab.findChild<CommonAddWidget *>();
    QVERIFY(popup);
    QCOMPARE(popup->findChild<QLabel *>("titleLabel")->text(), QStringLiteral("收款录入：翠湖苑<b>3</b>栋"));
    QCOMPARE(popup->size(), QSize(515, 425));
    auto *form = tab.findChild<AddContractGetMoneyWidget *>();
    QVERIFY(form);
    auto *subjects = form->findChild<CustomComboBox *>("comboBox_Item");
    // The form fetches its subjects by a request of its own, and submitting without a subject is
    // refused, so the click has to wait for them.
    QTRY_COMPARE(subjects->count(), 3);
    form->findChild<QLineEdit *>("lineEdit_money")->setText("6000");
    QSignalSpy added(&tab, &ContractGetMoneyHistoryWidget::receiptAdded);
    // Taken just before the click, so the reload caused by the new receipt is counted apart from
    // the earlier loads.
    const int loads = m_server->requestsTo("app/scontractfinanceposts").size();
    form->findChild<QPushButton *>("submitButton")->click();
    QTRY_COMPARE(added.count(), 1);
    QTRY_VERIFY(!popup);
    // The receipt must carry contract 12 from setContract(), not the 99 in the detail.
    QCOMPARE(m_server->requestsTo("app/scontractfinanceadd").first().field("contractid"), QStringLiteral("12"));
    QTRY_COMPARE(m_server->requestsTo("app/scontractfinanceposts").size(), loads + 1);
    QCOMPARE(alerts.waitForBox(0)->findChild<QLabel *>("contentLabel")->text(), QStringLiteral("收款录入成功！"));
}

// Without setContractDetail() the add action must open no popup, even though the contract itself
// is set.
void TestContractReceipts::addButtonWaitsForADetail()
{
    m_server->script("app/scontractfinanceposts", Reply::envelope(200, QJsonObject{}));
    ContractGetMoneyHistoryWidget tab;
    tab.setContract(idOf(12), 0);
    tab.addGetMoneyHistory();
    QVERIFY(!tab.findChild<CommonAddWidget *>());
    tab.setAddButtonShown(false);
    // The tab is never shown in this test, so isVisible() would be false either way. isHidden()
    // tells whether the button itself was hidden.
    QVERIFY(tab.findChild<QToolButton *>("toolButton_money")->isHidden());
}

// ----- The add-receipt form -----

void TestContractReceipts::fillSubjects(AddContractGetMoneyWidget &form, int type, const QString &expected)
{
    // A comparison that fails in this helper returns from the helper only; the test that called it
    // carries on with its next line.
    form.setContract(type, {{"id", 12}});
    auto *subjects = form.findChild<CustomComboBox *>("comboBox_Item");
    QTRY_COMPARE(subjects->allItemTexts().join(QLatin1Char('|')), expected);
}

// The contract type picks the settings path: 0 reads the sale subjects, 1 the rent subjects.
void TestContractReceipts::subjectsFromTheSettings_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("subjects");
    QTest::newRow("sale") << 0 << "app/scontractSetting" << "中介费|贷款服务费|过户费";
    QTest::newRow("rent") << 1 << "app/scontractrentsetting" << "押金|租金";
}

void TestContractReceipts::subjectsFromTheSettings()
{
    QFETCH(int, type);
    QFETCH(QString, path);
    QFETCH(QString, subjects);
    m_server->script("app/scontractfinanceadd", Reply::envelope(200, QJsonValue()));
    AddContractGetMoneyWidget form;
    fillSubjects(form, type, subjects);
    QCOMPARE(m_server->requestsTo(path).size(), 1);
    // An amount is needed for the form to send anything, and only a sent receipt shows that the
    // type reaches the server.
    form.findChild<QLineEdit *>("lineEdit_money")->setText("100");
    form.findChild<QPushButton *>("submitButton")->click();
    QTRY_COMPARE(m_server->requestsTo("app/scontractfinanceadd").size(), 1);
    QCOMPARE(m_server->requestsTo("app/scontractfinanceadd").first().field("type"), QString::number(type));
}

// With the loan fee chosen, the party A button is hidden and party B is checked. Moving to the
// agency fee brings party A back but leaves party B chosen.
void TestContractReceipts::loanFeeIsPaidByTheCustomer()
{
    m_server->script("app/scontractSetting", Reply::envelope(200, QJsonObject{{"chargetype", QStringLiteral("贷款服务费,中介费")}}));
    AddContractGetMoneyWidget form;
    fillSubjects(form, 0, QStringLiteral("贷款服务费|中介费"));
    auto *partyA = form.findChild<QRadioButton *>("radioButton_peopleA");
    auto *partyB = form.findChild<QRadioButton *>("radioButton_peopleB");
    QVERIFY(partyA->isHidden());
    QVERIFY(partyB->isChecked());
    form.findChild<CustomComboBox *>("comboBox_Item")->setCurrentIndex(1);
    QVERIFY(!partyA->isHidden());
    QVERIFY(partyB->isChecked());
    // The collected buttons are a group of their own.
    form.findChild<QRadioButton *>("radioButton_false")->setChecked(true);
    QVERIFY(partyB->isChecked());
    // getAllData() gathers the inputs into values(). Party B reads as clienttype 1, and
    // radioButton_false as status 0.
    form.getAllData();
    QCOMPARE(form.values().clienttype, 1);
    QCOMPARE(form.values().status, 0);
}

// The subject is checked before the amount: with both missing the alert asks for the subject, and
// once a subject exists it asks for the amount.
void TestContractReceipts::refusesMissingSubjectThenAmount()
{
    ScriptedAlerts alerts;
    // Nothing but commas gives an empty subject list, although the reply itself succeeds.
    m_server->script("app/scontractSetting", Reply::envelope(200, QJsonObject{{"chargetype", ",,"}}));
    AddContractGetMoneyWidget form;
    form.setContract(0, {{"id", 12}});
    QTRY_COMPARE(m_server->requestsTo("app/scontractSetting").size(), 1);
    // The server having seen the request does not mean the form has its answer, so the test
    // settles before submitting.
    QVERIFY(testwaits::settle(m_server.get()));
    form.submitData();
    QCOMPARE(alerts.waitForBox(0)->findChild<QLabel *>("contentLabel")->text(), QStringLiteral("请选择收款科目"));
    form.findChild<CustomComboBox *>("comboBox_Item")->addItem(QStringLiteral("中介费"));
    form.submitData();
    QCOMPARE(alerts.waitForBox(1)->findChild<QLabel *>("contentLabel")->text(), QStringLiteral("请选择收款金额"));
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY(m_server->requestsTo("app/scontractfinanceadd").isEmpty());
}

void TestContractReceipts::amountTakesCents_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("told");   // a refused keystroke says what fits
    QTest::addColumn<QString>("named");   // the refused keys the tip names first
    QTest::newRow("digits") << "6000" << "6000" << false << QString();
    QTest::newRow("leading zeros") << "007" << "007" << false << QString();
    QTest::newRow("cents") << "12.5" << "12.5" << false << QString();
    // This amount is 9999999999 in cents, more than a 32-bit int can hold, so it fails if the
    // field counts in int cents.
    QTest::newRow("past an int, with cents") << "99999999.99" << "99999999.99" << false << QString();
    QTest::newRow("ten digits") << "9999999999" << "9999999999" << false << QString();
    // Ten whole digits fit. The eleventh, a 1, is refused and named in the tip, and the ten before
    // it stay.
    QTest::newRow("an eleventh digit") << "12345678901" << "1234567890" << true << QStringLiteral("1");
    // Two decimals fit, so the 5 is refused and 0.00 remains.
    QTest::newRow("a third decimal") << "0.005" << "0.00" << true << QStringLiteral("5");
    QTest::newRow("sign and blank") << "-1 2" << "2" << true << QStringLiteral(" ");
    // The digits after a refused letter go with it.
    QTest::newRow("letters") << "1e3" << "1" << true << QStringLiteral("e3");   // never 13
}

// Yuan to the cent: a typed point stays a point, and whatever does not fit
// is refused at the field with a word, never folded into the digits.
void TestContractReceipts::amountTakesCents()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(bool, told);
    QFETCH(QString, named);
    AddContractGetMoneyWidget form;
    // Without refused keys the plain hint is the base text; with them the hint is built from those
    // keys as well. Rows that expect no tip pass an empty text instead.
    const QString hint = named.isEmpty() ? moneyHint() : refusedTextHint(named, moneyHint());
    verifyTypedField(&form, QStringLiteral("lineEdit_money"), typed, kept, told ? hint : QString());
}

void TestContractReceipts::zeroAmountRefused_data()
{
    QTest::addColumn<QString>("amount");
    QTest::newRow("zero") << "0";
    QTest::newRow("zero cents") << "0.00";
    // A trailing point without decimals must still read as zero, not as a missing amount.
    QTest::newRow("zeros") << "000.";
}

// These amounts are well formed, so it is the submit that has to refuse them, with a different
// message from the one for an empty field.
void TestContractReceipts::zeroAmountRefused()
{
    QFETCH(QString, amount);
    ScriptedAlerts alerts;
    m_server->script("app/scontractSetting", Reply::envelope(200, QJsonObject{{"chargetype", QStringLiteral("中介费")}}));
    AddContractGetMoneyWidget form;
    fillSubjects(form, 0, QStringLiteral("中介费"));
    form.findChild<QLineEdit *>("lineEdit_money")->setText(amount);
    form.submitData();
    QCOMPARE(alerts.waitForBox(0)->findChild<QLabel *>("contentLabel")->text(), QStringLiteral("收款金额必须大于0"));
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY(m_server->requestsTo("app/scontractfinanceadd").isEmpty());
}

// The seller owes 9000 and the buyer 5000.50. An amount equal to the fee passes, one cent more is
// refused, and the limit follows the chosen party. The last row goes far past both fees but is
// sent, because the limit applies to 中介费 alone.
void TestContractReceipts::receiptBeyondTheFeeOwedIsRefused_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<bool>("partyB");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("warning");   // empty: sent
    QTest::newRow("seller past the fee") << "中介费" << false << "12000.99" << "收款金额不能大于应收中介费9000.00元";
    QTest::newRow("seller by a cent") << "中介费" << false << "9000.01" << "收款金额不能大于应收中介费9000.00元";
    QTest::newRow("seller, the whole fee") << "中介费" << false << "9000" << "";
    QTest::newRow("buyer past his fee") << "中介费" << true << "5000.51" << "收款金额不能大于应收中介费5000.50元";
    QTest::newRow("another subject is not weighed") << "过户费" << false << "12000.99" << "";
}

// More agency fee than the contract says is owed cannot be right: the form
// says what is owed and sends nothing.
void TestContractReceipts::receiptBeyondTheFeeOwedIsRefused()
{
    QFETCH(QString, subject);
    QFETCH(bool, partyB);
    QFETCH(QString, amount);
    QFETCH(QString, warning);
    ScriptedAlerts alerts;
    m_server->script("app/scontractfinanceadd", Reply::envelope(200, QJsonValue()));
    AddContractGetMoneyWidget form;
    // One fee comes as a string and the other as a number, and both must be read. fillSubjects()
    // passes a detail with nothing but an id, so setContract() is called here directly.
    form.setContract(0, {{"id", 12}, {"selleryongjin", QStringLiteral("9000")}, {"buyeryongjin", 5000.5}});
    auto *subjects = form.findChild<CustomComboBox *>("comboBox_Item");
    QTRY_COMPARE(subjects->allItemTexts().join(QLatin1Char('|')), QStringLiteral("中介费|贷款服务费|过户费"));
    subjects->setCurrentText(subject);
    form.findChild<QRadioButton *>(partyB ? "radioButton_peopleB" : "radioButton_peopleA")->setChecked(true);
    form.findChild<QLineEdit *>("lineEdit_money")->setText(amount);
    QSignalSpy success(&form, &AddContractGetMoneyWidget::addGetMoneySuccess);
    form.submitData();
    if (warning.isEmpty()) {
        QTRY_COMPARE(success.count(), 1);
        // The amount goes out as typed: 9000 stays 9000 and gains no decimals.
        QCOMPARE(m_server->requestsTo("app/scontractfinanceadd").first().field("money"), amount);
        return;
    }
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QCOMPARE(box->findChild<QLabel *>("contentLabel")->text(), warning);
    QVERIFY(m_server->requestsTo("app/scontractfinanceadd").isEmpty());
}

// The characters &, =, +, % and # have a meaning in an encoded form body, and %1 is a
// QString::arg() placeholder, so the typed text is damaged if it is not encoded or is used as a
// format.
void TestContractReceipts::bodyKeepsTypedText()
{
    m_server->script("app/scontractSetting", Reply::envelope(200, QJsonObject{{"chargetype", QStringLiteral("中介费 & = + % # %1")}}));
    // The delay keeps the first receipt unanswered while the second submit is made.
    m_server->script("app/scontractfinanceadd", Reply::envelope(200, QJsonValue()).withDelay(200));
    AddContractGetMoneyWidget form;
    fillSubjects(form, 0, QStringLiteral("中介费 & = + % # %1"));
    form.findChild<QRadioButton *>("radioButton_peopleB")->setChecked(true);
    form.findChild<QRadioButton *>("radioButton_false")->setChecked(true);
    form.findChild<QLineEdit *>("lineEdit_money")->setText("6000");
    form.findChild<QTextEdit *>("remark_textEdit")->setPlainText(QStringLiteral("<b>x</b> %1 & = + % #\n第二行"));
    QSignalSpy success(&form, &AddContractGetMoneyWidget::addGetMoneySuccess);
    form.submitData();
    form.submitData();   // a double click sends one receipt
    QTRY_COMPARE(success.count(), 1);
    QCOMPARE(m_server->requestsTo("app/scontractfinanceadd").size(), 1);
    // Compares the whole list, so a missing, additional or reordered field fails as well.
    QCOMPARE(sentFields(m_server->requestsTo("app/scontractfinanceadd").first()),
             (QStringList{"type=0", "contractid=12", "title=中介费 & = + % # %1", "money=6000", "clienttype=1", "status=0",
                          "remark=<b>x</b> %1 & = + % #\n第二行"}));
}

// The refusal is an envelope with code 405 and a message. The message must reach the user as a
// warning, the amount must stay in the field, and no success may be signalled.
void TestContractReceipts::refusedReceiptKeepsTheForm()
{
    m_server->script("app/scontractfinanceadd", Reply::envelope(405, QJsonValue(), QStringLiteral("该科目已收齐")));
    AddContractGetMoneyWidget form;
    fillSubjects(form, 0, QStringLiteral("中介费|贷款服务费|过户费"));
    form.findChild<QLineEdit *>("lineEdit_money")->setText("50");
    QSignalSpy success(&form, &AddContractGetMoneyWidget::addGetMoneySuccess);
    form.submitData();
    QTRY_VERIFY(m_ui->events.contains(QStringLiteral("warning:该科目已收齐")));
    QCOMPARE(success.count(), 0);
    QCOMPARE(form.findChild<QLineEdit *>("lineEdit_money")->text(), QStringLiteral("50"));
    // The form may be sent again.
    form.submitData();
    // A second request shows that the guard against double sending is released after a refusal.
    QTRY_COMPARE(m_server->requestsTo("app/scontractfinanceadd").size(), 2);
}

// The form's subjects cannot load: the user is told once, not twice.
void TestContractReceipts::failedSubjectsAreToldOnce()
{
    ScriptedAlerts alerts;
    // A raw reply with status 500 and no envelope around it, so the load fails at the HTTP level.
    m_server->script("app/scontractSetting", Reply::raw(500, "down"));
    AddContractGetMoneyWidget form;
    form.setContract(0, {{"id", 12}});
    QVERIFY(alerts.waitForBox(0));
    // Waiting for the first alert is not enough: traffic and queued events are drained so that a
    // second alert would have appeared before the count.
    QVERIFY(testwaits::settle(m_server.get()));
    QCoreApplication::processEvents();
    QCOMPARE(alerts.shown.size(), 1);
}

// The subjects must load while the server still runs; otherwise the form would stop at the missing
// subject and send nothing.
void TestContractReceipts::unreachableServerIsTold()
{
    ScriptedAlerts alerts;
    AddContractGetMoneyWidget form;
    fillSubjects(form, 0, QStringLiteral("中介费|贷款服务费|过户费"));
    form.findChild<QLineEdit *>("lineEdit_money")->setText("50");
    QSignalSpy success(&form, &AddContractGetMoneyWidget::addGetMoneySuccess);
    // Stops the server, so both the submit and the tab's load below fail to connect. Each must
    // raise an alert of its own.
    m_server.reset();
    form.submitData();
    QVERIFY(alerts.waitForBox(0));
    QCOMPARE(success.count(), 0);
    ContractGetMoneyHistoryWidget tab;
    tab.setContract(idOf(12), 0);
    QVERIFY(alerts.waitForBox(1));
}

// ----- Certificate photos -----

void TestContractReceipts::photoGroupsReadOnly()
{
    // The string "skip" and the number 5 are not objects and must be passed over. The last type
    // has a string where its item array belongs, so it keeps its button but shows no photos.
    const QJsonArray types{
        QJsonObject{{"id", 4}, {"title", QStringLiteral("身份证<b>")}, {"count", 2},
                    {"item", QJsonArray{QJsonObject{{"id", 40}, {"title", QStringLiteral("正面")}, {"url", ""}, {"usertype", QStringLiteral("房主")}},
                                        "skip",
                                        QJsonObject{{"id", 41}, {"title", QStringLiteral("反面")}, {"url", ""}, {"usertype", QStringLiteral("客户")}}}}},
        5,
        QJsonObject{{"id", 6}, {"title", QStringLiteral("房产证")}, {"count", 0}, {"item", "none"}},
    };
    m_server->script("itcontract/contractpictureposts", Reply::envelope(200, types));
    EleContractCertificatePhotosWidget page;
    page.setContractData(2, RecordId::of("31"));
    QTRY_COMPARE(page.typeButtons().size(), 2);
    QCOMPARE(sentFields(m_server->requestsTo("itcontract/contractpictureposts").first()),
             (QStringList{"contractid=31", "addtype=2"}));
    // The number in brackets is the count of the reply, and the title's tag stays literal text.
    QCOMPARE(page.typeButtons().at(0)->text(), QStringLiteral("身份证<b>(2)"));
    QCOMPARE(page.typeButtons().at(1)->text(), QStringLiteral("房产证(0)"));
    // After the first load the first type is chosen without a click, and its two valid photos are
    // the tiles.
    QVERIFY(page.typeButtons().at(0)->isChecked());
    QCOMPARE(page.photoTiles().size(), 2);
    QCOMPARE(page.photoTiles().at(1)->captionLabel()->fullText(), QStringLiteral("反面(客户)"));
    // Once the list is there: upload, and delete or modify per photo.
    QVERIFY(!page.findChild<QPushButton *>("pushButton_upPhoto")->isHidden());
    QCOMPARE(page.photoTiles().at(0)->operates(), (QStringList{QStringLiteral("删除"), QStringLiteral("修改")}));
    page.typeButtons().at(1)->click();
    // The id arrives as the JSON number 6 and must equal the record id made from the text "6".
    QCOMPARE(page.currentTypeId(), RecordId::of("6"));
    QTRY_COMPARE(page.photoTiles().size(), 0);
    // A reload keeps the chosen type.
    page.downloadPhotos();
    QTRY_COMPARE(m_server->requestsTo("itcontract/contractpictureposts").size(), 2);
    QTRY_VERIFY(page.typeButtons().size() == 2 && page.typeButtons().at(1)->isChecked());
    QCOMPARE(page.currentTypeId(), RecordId::of("6"));
}

// The second load asks for another contract but gets an object where the list of types belongs.
// The page must alert and keep the button of the first load.
void TestContractReceipts::wrongShapedPhotosKeepWhatIsShown()
{
    ScriptedAlerts alerts;
    m_server->scriptOnce("itcontract/contractpictureposts",
                         Reply::envelope(200, QJsonArray{QJsonObject{{"id", 4}, {"title", "a"}, {"count", 1}}}));
    EleContractCertificatePhotosWidget page;
    page.setContractData(1, RecordId::of("12"));
    QTRY_COMPARE(page.typeButtons().size(), 1);
    m_server->script("itcontract/contractpictureposts", Reply::envelope(200, QJsonObject{{"x", 1}}));
    page.setContractData(1, RecordId::of("13"));
    QVERIFY(alerts.waitForBox(0));
    QCOMPARE(page.typeButtons().size(), 1);
    QCOMPARE(page.typeButtons().at(0)->text(), QStringLiteral("a(1)"));
}

// Creates the QApplication that widgets need and runs the slots. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestContractReceipts)
#include "tst_contractreceipts.moc"
