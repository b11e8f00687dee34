/*
 * Runs the sale and rent contract forms, the receipt form and the listing chooser against a local
 * scripted server, and checks what they send, show and focus. init() and cleanup() give each test,
 * and each data row, its own data root, signed-in user and server, so a test only scripts or signs
 * in anew where it differs. The usual path is to build a form, let waitForStaff() see the server's
 * replies arrive, fill it with values that would be accepted, spoil or change one thing, then
 * submit. The outcome is read either from the request the server recorded or from the warning box
 * and the focused widget. The refusal tables each feed two tests, one submitting by a direct call
 * and one by the keyboard.
 */
#include "TestSupport.h"
#include "../widgets/ScriptedAlerts.h"
#include "ContractListFixture.h"

#include "contract/AddContractWidget.h"
#include "contract/detail/AddContractGetMoneyWidget.h"
#include "widgets/controls/NumberInput.h"
#include "contract/AddRentHouseContractWidget.h"
#include "contract/list/AddPartyAOrBView.h"
#include "contract/list/ChooseHouseProvicerWidget.h"
#include "contract/list/ContractFormOpener.h"
#include "contract/list/ContractEntryForm.h"

#include "apphost/ContractForms.h"
#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "widgets/tags/AddTagWidget.h"
#include "KeyboardKit.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/keyboard/RowKeys.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

using standin::Reply;
using standin::Request;
using standin::StandinServer;
using namespace ContractListFixture;

// The sale and rent entry forms against a scripted server: the bodies with
// typed text as typed, the party lists, the chosen store's signer, every
// refusal in its order, edit prefill from a detail record, and the linked
// listing chooser.
class TestContractForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void refusedReceiptFieldTakesTheKeyboard_data();
    void refusedReceiptFieldTakesTheKeyboard();

    void saleBodyKeepsTypedText();
    void signerOfChosenStore();
    void moneyFieldsKeepCents_data();
    void moneyFieldsKeepCents();
    void requiredCaptionsAreMarked_data();
    void requiredCaptionsAreMarked();
    void saleRefusals_data();
    void saleRefusals();
    // Feeds the rows of saleRefusals() to the keyboard test as well. A row added there has to suit
    // both: its field must name the very widget that gets the keyboard after the warning, besides
    // the one whose value is spoiled.
    void saleRefusalHasTheKeyboard_data() { saleRefusals_data(); }
    void saleRefusalHasTheKeyboard();
    void rentRefusals_data();
    void rentRefusals();
    // The rent table is shared in the same way, so its field column also names both the spoiled
    // widget and the one expected to have the keyboard.
    void rentRefusalHasTheKeyboard_data() { rentRefusals_data(); }
    void rentRefusalHasTheKeyboard();
    void takenNumberHasTheKeyboard_data();
    void takenNumberHasTheKeyboard();
    void rentEditFromDetailRecord();
    void saleEditPrefillAndSignerWarning();
    void staffRangeType_data();
    void staffRangeType();
    void eleContractOpener();
    void partyRow();
    void houseTexts_data();
    void houseTexts();
    void chooserEndsWithSigner();
    void chooserShowsTheRowMarkedByKeys();
    void tagPickerTitleStripIsPlain();
    void tagPickerHoldsTheKeyboard();
    void chosenTagsGoByKeys();
    void entryFormOpensInItsFirstField_data();
    void entryFormOpensInItsFirstField();
    void pickedListingIsWork();

private:
    using Pairs = QList<QPair<QString, QString>>;
    template <typename Form> void waitForStaff(Form &form);
    AddContractWidget *openEntryFormOver(QWidget &host);
    void fillCommon(QWidget &form);
    void fillSale(AddContractWidget &form);
    void fillRent(AddRentHouseContractWidget &form);
    static void setText(QWidget &form, const char *name, const QString &text);
    QMap<QString, QString> lastFields(const QString &path) const;

    // These three are made in init() and let go in cleanup() for every test function and every
    // data row, so nothing a row scripts or stores is seen by the next one.
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<StandinServer> m_server;
};

void TestContractForms::initTestCase()
{
    // The server is reached by a local address, and a proxy set up on the machine would otherwise
    // take those requests away from it.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

// Runs before every data row too. The order counts: the server has to be started before its root
// address can be handed to the API paths, and the user and dictionaries are stored only once the
// databases are open. A form built in a test then finds all of it ready.
void TestContractForms::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    m_server = std::make_unique<StandinServer>();
    QVERIFY(m_server->start());
    initApiPaths(m_server->rootUrl());
    QVERIFY(openDatabases());
    // The default user is a manager with no separate rights. Tests about rights sign in again
    // before they build the form.
    signInAs(true, {});
    storeDictionaries();
    // Forms ask for staff and for their settings while they open, so these replies are set before
    // any form exists. The two settings paths carry different tags, two for sale and one for rent,
    // and waitForStaff() relies on neither list being empty.
    m_server->script(QStringLiteral("workcenter/allstaff"), Reply::envelope(200, staffReply()));
    m_server->script(QStringLiteral("app/scontractSetting"), Reply::envelope(200, QJsonObject{{"tags", "学区,满五"}}));
    m_server->script(QStringLiteral("app/scontractrentsetting"), Reply::envelope(200, QJsonObject{{"tags", "近地铁"}}));
    // The four saving paths succeed with an empty payload by default. A test that wants a refusal
    // scripts the same path again before submitting.
    for (const char *path : {"app/scontractadd", "app/scontractedit", "app/scontractrentadd", "app/scontractrentedit"})
        m_server->script(QLatin1String(path), Reply::envelope(200, QString()));
}

void TestContractForms::cleanup()
{
    // The server goes first, so nothing more is answered while the rest is taken down. The
    // databases are closed before the data root is dropped.
    m_server.reset();
    // A global that outlives the test object, so it is put back to its fixed value here whatever a
    // test did to it.
    requestTransferTimeoutMs = 30000;
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_ui.reset();
    m_root.reset();
}

// Gives the form fields of the newest request to the path as a map. Order is lost and of a
// repeated key only the last value stays, so tests that care about order or presence read the
// request's own list. With no request, or no such key, value() gives an empty string: a comparison
// with text then fails instead of crashing.
QMap<QString, QString> TestContractForms::lastFields(const QString &path) const
{
    QMap<QString, QString> fields;
    const QList<Request> requests = m_server->requestsTo(path);
    if (!requests.isEmpty()) {
        for (const auto &pair : requests.last().form)
            fields.insert(pair.first, pair.second);
    }
    return fields;
}

// Waits for the two replies a form needs before it can be filled: the staff list, which puts two
// stores in the combo box, and the settings, which bring the tags. Filling earlier could be
// overwritten by a late reply. The QTRY macros return from this helper only, so after a failed
// wait the calling test still goes on unless it asks currentTestFailed().
template <typename Form> void TestContractForms::waitForStaff(Form &form)
{
    auto *store = form.template findChild<CustomComboBox *>("comboBox_signStore");
    QTRY_COMPARE(store->count(), 2);
    QTRY_VERIFY(!form.allTagsValue().isEmpty());
}

// A new sale contract's entry form over host shown as the main window, its
// staff and tags loaded; null when it did not open.
AddContractWidget *TestContractForms::openEntryFormOver(QWidget &host)
{
    host.resize(1200, 800);
    host.show();
    if (!QTest::qWaitForWindowExposed(&host))
        return nullptr;
    // The flag true asks for the sale form, the empty map means nothing to prefill and the empty
    // id means no e-contract behind it. No callback is needed, as the tests using this helper do
    // not save.
    openContractEntryForm(&host, true, QVariantMap(), RecordId(), nullptr);
    auto *form = host.findChild<AddContractWidget *>();
    if (!form)
        return nullptr;
    waitForStaff(*form);
    // A failed wait inside waitForStaff() does not leave this function by itself, so the failure
    // is turned into null here and the caller's QVERIFY stops the test.
    return QTest::currentTestFailed() ? nullptr : form;
}

// Finds the named child as a line edit, then a push button, then a combo box, and sets its text;
// an unknown name fails the test with that name. The text is set by code and not typed, so this is
// no check of what a field takes by keystroke; moneyFieldsKeepCents() covers that.
void TestContractForms::setText(QWidget &form, const char *name, const QString &text)
{
    if (auto *edit = form.findChild<QLineEdit *>(QLatin1String(name)))
        edit->setText(text);
    else if (auto *button = form.findChild<QPushButton *>(QLatin1String(name)))
        button->setText(text);
    else if (auto *combo = form.findChild<CustomComboBox *>(QLatin1String(name)))
        combo->setCurrentText(text);
    else
        QFAIL(name);
}

// Fills what sale and rent have in common with values the forms accept, so a test that then spoils
// one field meets the refusal for that field alone.
void TestContractForms::fillCommon(QWidget &form)
{
    // Text chosen to break careless encoding: & = + % # have a meaning in a form body, %1 would be
    // replaced by a later QString::arg() call, and the tags would vanish if shown as rich text.
    // The body tests expect it back character for character.
    setText(form, "lineEdit_houseAddress", QStringLiteral("翠湖苑 & =+%#%1 <b>x</b>"));
    setText(form, "pushButton_addProvicer", QStringLiteral("翠湖苑3-2-501"));
    setText(form, "lineEdit_size", QStringLiteral("89.5"));
    setText(form, "lineEdit_price", QStringLiteral("120"));
    // The quote and the backslash need escaping inside the JSON of the seller list; the sale test
    // parses that JSON and expects the same name back.
    setText(form, "lineEdit_partyAName", QStringLiteral("张\"三\\"));
    setText(form, "lineEdit_partyAPhone", QStringLiteral("13900000001"));
    setText(form, "lineEdit_a_cer_num", QStringLiteral("340104199001011234"));
    setText(form, "lineEdit_partyBName", QStringLiteral("李四"));
    setText(form, "lineEdit_partyBPhone", QStringLiteral("13900000002"));
    form.findChild<ApplicationItemChooseView *>("tagWidget")
        ->setAddHousePeiTao({QVariantMap{{"title", "学区"}}, QVariantMap{{"title", "满五"}}}, 4);
}

// Adds the fields the sale form insists on beyond the common ones: down payment, checked price,
// loan and both agency fees. Each of them has a row in saleRefusals_data().
void TestContractForms::fillSale(AddContractWidget &form)
{
    fillCommon(form);
    setText(form, "lineEdit_shouFuMoney", QStringLiteral("30"));
    setText(form, "lineEdit_heJia", QStringLiteral("118"));
    setText(form, "lineEdit_loanMoney", QStringLiteral("80"));
    setText(form, "lineEdit_partyAService", QStringLiteral("3000"));
    setText(form, "lineEdit_partyBService", QStringLiteral("2000"));
}

// For rent only the deposit is added. Its edit is named lineEdit_equipment, and the agency fees
// stay empty because the rent form sends without them.
void TestContractForms::fillRent(AddRentHouseContractWidget &form)
{
    fillCommon(form);
    setText(form, "lineEdit_equipment", QStringLiteral("2000"));
}

// Submits a new sale contract full of awkward text and checks the request twice: the keys as an
// exact ordered list, then the values one by one.
void TestContractForms::saleBodyKeepsTypedText()
{
    AddContractWidget form(nullptr);
    form.show();
    waitForStaff(form);
    // A blank form: today on the date buttons, the first store and agent.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-M-d"));
    // Month and day carry no leading zero in this format, so the first of March reads 2026-3-1.
    // The same text is expected later in the body as qiantimes.
    QCOMPARE(form.findChild<QPushButton *>("pushButton_guoHuDate")->text(), today);
    QCOMPARE(form.findChild<CustomComboBox *>("comboBox_signPeople")->currentText(), QStringLiteral("王五"));
    QVERIFY(form.findChild<QLabel *>("label_Tip")->isHidden());
    fillSale(form);
    form.addPartyAOrB(QStringLiteral("A"), QStringLiteral("%1 & =+%#"), QStringLiteral("13900000003"), QString());
    form.addPartyAOrB(QStringLiteral("B"), QStringLiteral("<b>x</b>"), QStringLiteral("13900000004"), QStringLiteral("%1"));
    form.addPartyAOrB(QStringLiteral("B"), QStringLiteral("删掉"), QString(), QString());
    // Sends the signal that a row's delete button sends. Two buyers were added to the one in the
    // form's own fields; the last is dropped here, so partyRows() counts 1 while the body below
    // lists 2 buyers.
    emit form.partyRows(QStringLiteral("B")).last()->deleteThisParty();
    QCOMPARE(form.partyRows(QStringLiteral("B")).size(), 1);
    form.setDefaultData(RecordId());
    form.deal_submitData();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractadd")).size(), 1);
    const Request sent = m_server->requestsTo(QStringLiteral("app/scontractadd")).first();
    QStringList keys;
    for (const auto &pair : sent.form)
        keys << pair.first;
    // An exact list, so a key added, dropped or moved fails the test. A new contract sends no id,
    // no contractnum and no itcid; those show up in the edit and e-contract tests.
    QCOMPARE(keys, QStringList({"storeid", "qianren", "qianrenphone", "qiantimes", "district", "houseid", "houseaddress",
                                "builtuparea", "price", "heprice", "propertytime", "guohutime", "sellerinfo",
                                "selleryongjin", "buyerinfo", "buyeryongjin", "tags", "uses", "fukuantype", "paydkvalue",
                                "tuoguanvalue", "daikanfei", "chanquanzhenghao"}));
    const QMap<QString, QString> f = lastFields(QStringLiteral("app/scontractadd"));
    QCOMPARE(f.value("storeid"), QStringLiteral("1"));
    QCOMPARE(f.value("qianren"), QStringLiteral("王五"));
    QCOMPARE(f.value("houseaddress"), QStringLiteral("翠湖苑 & =+%#%1 <b>x</b>"));
    QCOMPARE(f.value("qiantimes"), today);
    QCOMPARE(f.value("district"), QStringLiteral("5"));
    // The listing button got its text from fillCommon() and not from the chooser, so there is no
    // listing behind it and the id goes out as 0.
    QCOMPARE(f.value("houseid"), QStringLiteral("0"));
    QCOMPARE(f.value("daikanfei"), QStringLiteral("0"));
    QCOMPARE(f.value("tags"), QStringLiteral("学区,满五"));
    QCOMPARE(f.value("uses"), QStringLiteral("住宅"));
    QCOMPARE(f.value("fukuantype"), QStringLiteral("商业贷款"));
    const QJsonArray sellers = QJsonDocument::fromJson(f.value("sellerinfo").toUtf8()).array();
    QCOMPARE(sellers.size(), 2);
    QCOMPARE(sellers.at(0).toObject().value("name").toString(), QStringLiteral("张\"三\\"));
    QCOMPARE(sellers.at(0).toObject().value("idcard").toString(), QStringLiteral("340104199001011234"));
    QCOMPARE(sellers.at(1).toObject().value("name").toString(), QStringLiteral("%1 & =+%#"));
    // Compared as raw text, which pins the compact form and the key order idcard, name, phone that
    // QJsonObject gives by sorting its keys. The first buyer comes from the form's own fields with
    // an empty idcard, the second from the added row.
    QCOMPARE(f.value("buyerinfo"),
             QStringLiteral("[{\"idcard\":\"\",\"name\":\"李四\",\"phone\":\"13900000002\"},"
                            "{\"idcard\":\"%1\",\"name\":\"<b>x</b>\",\"phone\":\"13900000004\"}]"));
    QTRY_VERIFY(true);
}

void TestContractForms::signerOfChosenStore()
{
    // 张三 works in both stores; the phone sent is that of the store chosen.
    for (int storeIndex : {0, 1}) {
        AddContractWidget form(nullptr);
        waitForStaff(form);
        auto *store = form.findChild<CustomComboBox *>("comboBox_signStore");
        store->setCurrentIndex(storeIndex);
        // setCurrentIndex() does not send activated(), which Qt keeps for a choice made by the
        // user. The signal is sent by hand so that the form reacts as it does to a real choice and
        // offers the staff of that store.
        emit store->activated(storeIndex);
        form.findChild<CustomComboBox *>("comboBox_signPeople")->setCurrentText(QStringLiteral("张三"));
        const auto signer = form.chosenSigner();
        QCOMPARE(signer.first, QStringLiteral("张三"));
        // The name is the same in both stores, so only the store can tell the phones apart. Index
        // 0 stands for store id 1 and index 1 for store id 2, hence the + 1 in the next check.
        QCOMPARE(signer.second, storeIndex == 0 ? QStringLiteral("13800000011") : QStringLiteral("13900000022"));
        QCOMPARE(form.chosenStoreId(), RecordId::of(QString::number(storeIndex + 1)));
    }
    AddRentHouseContractWidget rent;
    waitForStaff(rent);
    fillRent(rent);
    // No store is chosen here: the rent form keeps the first one, so the phone sent must be that
    // of the signer's entry in store 1.
    rent.findChild<CustomComboBox *>("comboBox_signPeople")->setCurrentText(QStringLiteral("张三"));
    rent.deal_submitData();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractrentadd")).size(), 1);
    QCOMPARE(lastFields(QStringLiteral("app/scontractrentadd")).value("qianrenphone"), QStringLiteral("13800000011"));
}

// Each row types a text and names what stays in the field and which hint appears. Amounts in yuan
// stop at two decimals: of 0.005 the field keeps 0.00 and the hint names the 5. They also stop at
// ten digits before the point: of 12345678901 the last 1 is refused.
void TestContractForms::moneyFieldsKeepCents_data()
{
    QTest::addColumn<bool>("sale");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("hint");   // what a refused keystroke says; empty when none is refused
    const QString money = moneyHint();
    QTest::newRow("sale fee with cents") << true << "lineEdit_partyAService" << "1999.5" << "1999.5" << "";
    QTest::newRow("sale fee past an int") << true << "lineEdit_partyBService" << "99999999.99" << "99999999.99" << "";
    QTest::newRow("sale fee, third decimal") << true << "lineEdit_partyAService" << "0.005" << "0.00" << refusedTextHint("5", money);
    QTest::newRow("sale fee, eleventh digit") << true << "lineEdit_partyBService" << "12345678901" << "1234567890"
                                              << refusedTextHint("1", money);
    QTest::newRow("loan service fee") << true << "lineEdit_loanServiceMoney" << "3000.25" << "3000.25" << "";
    // "1234567.5" is no 123456.5: the decimals after a digit the price cannot
    // hold go with it, named.
    QTest::newRow("price in 万, seventh digit") << true << "lineEdit_price" << "1234567.5" << "123456"
                                               << refusedTextHint("7.5", decimalHint());
    // With a sign in front nothing is kept: the field stays empty and the hint names the whole
    // text, digits included. Dropping only the sign would turn -5.5 into a price of 5.5.
    QTest::newRow("price in 万, sign") << true << "lineEdit_price" << "-5.5" << "" << refusedTextHint("-5.5", decimalHint());
    QTest::newRow("loan in 万, sign") << true << "lineEdit_loanMoney" << "-80" << "" << refusedTextHint("-80", decimalHint());
    QTest::newRow("checked price, 万 with decimals") << true << "lineEdit_heJia" << "0.0125" << "0.0125" << "";
    QTest::newRow("rent area, sign") << false << "lineEdit_size" << "-60" << "" << refusedTextHint("-60", decimalHint());
    // lineEdit_price exists in both forms with different units. The sale form takes 万 and answers
    // with decimalHint(), while here it is a monthly rent in yuan that keeps its cents.
    QTest::newRow("monthly rent with cents") << false << "lineEdit_price" << "3500.5" << "3500.5" << "";
    QTest::newRow("deposit, sign") << false << "lineEdit_equipment" << "-7000" << "" << refusedTextHint("-7000", money);
    QTest::newRow("rent fee with cents") << false << "lineEdit_partyAService" << "0.75" << "0.75" << "";
}

// Amounts of yuan take cents and keep them; what a field cannot take is
// refused at the field with a word, never folded into the digits.
void TestContractForms::moneyFieldsKeepCents()
{
    QFETCH(bool, sale);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, hint);
    // Held by the common base class, so one check serves both forms. No server reply is waited
    // for, since what a field accepts does not depend on staff or tags.
    std::unique_ptr<ContractEntryForm> form;
    if (sale)
        form = std::make_unique<AddContractWidget>(nullptr);
    else
        form = std::make_unique<AddRentHouseContractWidget>();
    verifyTypedField(form.get(), field, typed, kept, hint);
}

// The required column must agree with the refusal tables: the sale form refuses without either
// agency fee, the rent form has no such refusal, and so widget_aService is starred in one and
// plain in the other.
void TestContractForms::requiredCaptionsAreMarked_data()
{
    QTest::addColumn<bool>("sale");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("required");
    QTest::newRow("loan amount") << true << "widget_loadMoney" << true;
    QTest::newRow("party A fee") << true << "widget_aService" << true;
    QTest::newRow("party B fee") << true << "widget_bService" << true;
    QTest::newRow("checked price") << true << "widget_heJia" << true;
    QTest::newRow("loan service fee") << true << "widget_loanServiceMoney" << false;
    QTest::newRow("certificate number") << true << "widget_chanQuan" << false;
    QTest::newRow("rent: party A fee") << false << "widget_aService" << false;
    QTest::newRow("rent: deposit") << false << "widget_equipment" << true;
}

// A caption carries the red "*" exactly when the form refuses to send
// without that field.
void TestContractForms::requiredCaptionsAreMarked()
{
    QFETCH(bool, sale);
    QFETCH(QString, group);
    QFETCH(bool, required);
    std::unique_ptr<ContractEntryForm> form;
    if (sale)
        form = std::make_unique<AddContractWidget>(nullptr);
    else
        form = std::make_unique<AddRentHouseContractWidget>();
    auto *box = form->findChild<QWidget *>(group);
    QVERIFY(box);
    // Takes the first label found in the group, so the caption has to come before any other label
    // there.
    auto *caption = box->findChild<QLabel *>();
    QVERIFY(caption);
    // Looks for the star together with its red colour in the caption's markup. A plain * or
    // another shade does not count as marked, and a change to how the markup is written has to be
    // followed here.
    QCOMPARE(caption->text().contains(QStringLiteral("color:#ff0000;\">*</span>")), required);
    // The whole caption, star included, fits the width it is given.
    form->show();
    // Widths are given out by the layout when the form is shown; before that the two checks below
    // would measure default sizes.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY2(caption->width() >= caption->sizeHint().width(),
             qPrintable(QStringLiteral("%1 of %2").arg(caption->width()).arg(caption->sizeHint().width())));
    QVERIFY(caption->width() >= 90);
}

// One row for each refusal, with the others' fields left good by fillSale(). The two phone rows
// stand on either side of the accepted length of 11 digits, one with 10 and one with 12, and both
// get the same warning about party A.
void TestContractForms::saleRefusals_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("signer not of the store") << "comboBox_signPeople" << "无此人" << "请选择签约人";
    QTest::newRow("address") << "lineEdit_houseAddress" << "" << "请填写产证地址";
    QTest::newRow("listing") << "pushButton_addProvicer" << "" << "请选择关联房源";
    QTest::newRow("area") << "lineEdit_size" << "" << "请填写产证面积";
    QTest::newRow("price") << "lineEdit_price" << "" << "请填写成交价格";
    QTest::newRow("loan") << "lineEdit_loanMoney" << "" << "请填写贷款金额";
    QTest::newRow("down payment") << "lineEdit_shouFuMoney" << "" << "请填写首付金额";
    QTest::newRow("checked price") << "lineEdit_heJia" << "" << "请填写核价";
    QTest::newRow("fee A") << "lineEdit_partyAService" << "" << "请填写甲方中介费";
    QTest::newRow("fee B") << "lineEdit_partyBService" << "" << "请填写乙方中介费";
    QTest::newRow("phone A of 10") << "lineEdit_partyAPhone" << "1390000000" << "请填写完整甲方的信息";
    QTest::newRow("phone A of 12") << "lineEdit_partyAPhone" << "139000000011" << "请填写完整甲方的信息";
    QTest::newRow("name B") << "lineEdit_partyBName" << "" << "请填写完整的乙方信息";
}

void TestContractForms::saleRefusals()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    // Stands before the form is made and outlives it, so a box raised at any moment of the form's
    // life is caught.
    ScriptedAlerts alerts;
    AddContractWidget form(nullptr);
    waitForStaff(form);
    fillSale(form);
    // Set after fillSale(), as it would be overwritten otherwise. The temporary byte array behind
    // constData() lives until the end of this statement, which is long enough for the call.
    setText(form, field.toLatin1().constData(), value);
    form.deal_submitData();
    QVERIFY(alerts.waitForBox(0));
    QCOMPARE(alerts.shown.at(0)->findChild<QLabel *>("contentLabel")->text(), message);
    // A request would reach the server only some time after the submit. The server is therefore
    // given time to settle first, or the empty list below would prove nothing.
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY(m_server->requestsTo(QStringLiteral("app/scontractadd")).isEmpty());
}

// Rent words its refusals apart from sale: name and phone of a party have separate messages, where
// sale has one for the whole party. There are no fee rows because the rent form does not ask for
// the fees.
void TestContractForms::rentRefusals_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("address") << "lineEdit_houseAddress" << "" << "请填写房屋地址";
    QTest::newRow("listing") << "pushButton_addProvicer" << "" << "请选择关联房源";
    QTest::newRow("area") << "lineEdit_size" << "" << "请填写房屋面积";
    QTest::newRow("rent") << "lineEdit_price" << "" << "请填写月租";
    QTest::newRow("deposit") << "lineEdit_equipment" << "" << "请填写押金";
    QTest::newRow("name A") << "lineEdit_partyAName" << "" << "请填写完整甲方的姓名";
    QTest::newRow("phone A") << "lineEdit_partyAPhone" << "139" << "请填写完整甲方的电话号码";
    QTest::newRow("name B") << "lineEdit_partyBName" << "" << "请填写完整乙方的姓名";
    QTest::newRow("phone B") << "lineEdit_partyBPhone" << "" << "请填写完整乙方的电话号码";
}

void TestContractForms::rentRefusals()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    ScriptedAlerts alerts;
    AddRentHouseContractWidget form;
    waitForStaff(form);
    fillRent(form);
    setText(form, field.toLatin1().constData(), value);
    form.deal_submitData();
    QVERIFY(alerts.waitForBox(0));
    QCOMPARE(alerts.shown.at(0)->findChild<QLabel *>("contentLabel")->text(), message);
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY(m_server->requestsTo(QStringLiteral("app/scontractrentadd")).isEmpty());
}

// 提交 pressed by Space with one field refused: the keyboard is in that
// field once the warning closes (a party's phone in that very line).
void TestContractForms::saleRefusalHasTheKeyboard()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    keyboard::RefusedRow row;
    row.open = [](QWidget *host) { return new AddContractWidget(host); };
    // The page arrives as a plain QWidget and is cast without a check, so fill and open must agree
    // on the form's type. The values are captured by copy and the test object by pointer, the
    // latter for the helpers.
    row.fill = [this, field, value](QWidget *page) {
        auto &form = *qobject_cast<AddContractWidget *>(page);
        waitForStaff(form);
        fillSale(form);
        setText(form, field.toLatin1().constData(), value);
    };
    row.button = keyboard::buttonNamed("submitButton");
    row.warning = message;
    // Kept as a byte array of its own and captured by copy: QLatin1String only points at the
    // characters, and the lambda runs later, when a temporary would be gone.
    const QByteArray name = field.toLatin1();
    row.field = [name](QWidget *page) { return page->findChild<QWidget *>(QLatin1String(name)); };
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboardByEveryPress(row));
}

void TestContractForms::rentRefusalHasTheKeyboard()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    keyboard::RefusedRow row;
    // The empty map and 0 open the form for a new contract, the same mode as the sale form made
    // with just its host.
    row.open = [](QWidget *host) { return new AddRentHouseContractWidget(QVariantMap(), 0, host); };
    row.fill = [this, field, value](QWidget *page) {
        auto &form = *qobject_cast<AddRentHouseContractWidget *>(page);
        waitForStaff(form);
        fillRent(form);
        setText(form, field.toLatin1().constData(), value);
    };
    row.button = keyboard::buttonNamed("submitButton");
    row.warning = message;
    const QByteArray name = field.toLatin1();
    row.field = [name](QWidget *page) { return page->findChild<QWidget *>(QLatin1String(name)); };
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboardByEveryPress(row));
}

void TestContractForms::takenNumberHasTheKeyboard_data()
{
    QTest::addColumn<bool>("rent");
    QTest::newRow("sale") << false;
    QTest::newRow("rent") << true;
}

// A contract number the server finds taken gives the keyboard to the number
// when the warning closes, however 提交 was pressed.
void TestContractForms::takenNumberHasTheKeyboard()
{
    QFETCH(bool, rent);
    // Replaces the success that init() scripted for this path, and has to do so before the form
    // submits. The number is checked by the server alone: the form passes its own checks, sends,
    // and shows the message that comes back with code 405.
    m_server->script(rent ? QStringLiteral("app/scontractrentadd") : QStringLiteral("app/scontractadd"),
                     Reply::envelope(405, QJsonValue(), QStringLiteral("合同编号已存在")));
    keyboard::RefusedRow row;
    // The return type is written out because the two branches give pointers to different classes,
    // which a lambda cannot reconcile by itself.
    row.open = [rent](QWidget *host) -> QWidget * {
        if (rent)
            return new AddRentHouseContractWidget(QVariantMap(), 0, host);
        return new AddContractWidget(host);
    };
    row.fill = [this, rent](QWidget *page) {
        if (rent) {
            auto &form = *qobject_cast<AddRentHouseContractWidget *>(page);
            waitForStaff(form);
            fillRent(form);
        } else {
            auto &form = *qobject_cast<AddContractWidget *>(page);
            waitForStaff(form);
            fillSale(form);
        }
        // The number can be typed because init() signed in a manager; for other users the group
        // around it is hidden, as saleEditPrefillAndSignerWarning() shows.
        setText(*page, "lineEdit_bianHao", QStringLiteral("XS000001"));
    };
    row.button = keyboard::buttonNamed("submitButton");
    row.warning = QStringLiteral("合同编号已存在");
    row.field = keyboard::widgetNamed("lineEdit_bianHao");
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboardByEveryPress(row));
}

// Opens a stored rent contract, checks what each control was filled with, then submits unchanged
// and checks that the same facts go back to the edit path. The record mixes shapes on purpose:
// sellers come as a list and buyers as JSON text, and both have to be understood.
void TestContractForms::rentEditFromDetailRecord()
{
    ScriptedAlerts alerts;
    const QVariantMap detail{
        {"id", 42}, {"storename", "总店"}, {"storeid", 2}, {"qianren", "张三"}, {"qiantime", "2026-3-1"},
        {"houseaddress", "<b>x</b> & =+%#%1"}, {"districtname", "蜀山区"}, {"houseinfo", "翠湖苑3#501-张三"},
        {"houseid", 9}, {"uses", "店铺"}, {"fukuantype", "半年付"}, {"builtuparea", "60"}, {"price", "3000"},
        {"equipment", "2000"}, {"endtime", "2027-3-1"}, {"contractno", "ZF-7"}, {"deposit", "水,,电,"},
        {"tags", "近地铁"}, {"selleryongjin", "1000"}, {"buyeryongjin", ""},
        {"sellerinfo", QVariantList{QVariantMap{{"name", "甲一"}, {"phone", "13900000001"}, {"idcard", "1"}},
                                    QVariantMap{{"name", "甲二"}, {"phone", "13900000011"}, {"idcard", "2"}}}},
        {"buyerinfo", QStringLiteral("[{\"name\":\"乙一\",\"phone\":\"13900000002\",\"idcard\":\"\"}]")}};
    AddRentHouseContractWidget form(detail, 1);
    waitForStaff(form);
    QCOMPARE(form.contractIdValue(), RecordId::of("42"));
    // The record's text is the listing and its agent joined by a dash. The part before the dash
    // goes on the button, so 翠湖苑3#501-张三 becomes 翠湖苑3#501.
    QCOMPARE(form.findChild<QPushButton *>("pushButton_addProvicer")->text(), QStringLiteral("翠湖苑3#501"));
    QCOMPARE(form.findChild<QLineEdit *>("lineEdit_houseAddress")->text(), QStringLiteral("<b>x</b> & =+%#%1"));
    QCOMPARE(form.findChild<CustomComboBox *>("comboBox_payWay")->currentText(), QStringLiteral("半年付"));
    QCOMPARE(form.findChild<QLineEdit *>("lineEdit_equipment")->text(), QStringLiteral("2000"));
    // Two sellers were given. The first goes into the form's own party A fields and only the
    // second makes an extra row, so the count is 1.
    QCOMPARE(form.partyRows(QStringLiteral("A")).size(), 1);
    QCOMPARE(form.findChild<QLineEdit *>("lineEdit_partyAName")->text(), QStringLiteral("甲一"));
    QCOMPARE(form.findChild<QLineEdit *>("lineEdit_partyBName")->text(), QStringLiteral("乙一"));
    QCOMPARE(form.findChild<ApplicationItemChooseView *>("peiTaoWidget")->getItemList().size(), 2);
    // The signer is chosen once the staff list has been worked into the combo box. He is found in
    // store 2, which is why the tip about a changed signer stays hidden below.
    QTRY_COMPARE(form.findChild<CustomComboBox *>("comboBox_signPeople")->currentText(), QStringLiteral("张三"));
    QCOMPARE(form.findChild<CustomComboBox *>("comboBox_signStore")->currentText(), QStringLiteral("总店"));
    QVERIFY(form.findChild<QLabel *>("label_Tip")->isHidden());
    form.deal_submitData();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractrentedit")).size(), 1);
    const Request sent = m_server->requestsTo(QStringLiteral("app/scontractrentedit")).first();
    QStringList keys;
    for (const auto &pair : sent.form)
        keys << pair.first;
    // The edit body ends with contractnum and id, and has endtimes; id is what tells the server
    // which contract is changed.
    QCOMPARE(keys, QStringList({"storeid", "qianren", "qianrenphone", "qiantimes", "district", "houseid", "houseaddress",
                                "builtuparea", "price", "paytype", "deposit", "equipment", "sellerinfo", "selleryongjin",
                                "buyerinfo", "buyeryongjin", "tags", "uses", "endtimes", "contractnum", "id"}));
    const QMap<QString, QString> f = lastFields(QStringLiteral("app/scontractrentedit"));
    // Mind the two names, which do not mean what they say: deposit carries the chosen facilities,
    // the ones shown in peiTaoWidget, while equipment carries the deposit money. The empty parts
    // of 水,,电, are dropped on loading, so two items remain and go out as 水,电.
    QCOMPARE(f.value("deposit"), QStringLiteral("水,电"));
    QCOMPARE(f.value("equipment"), QStringLiteral("2000"));
    QCOMPARE(f.value("paytype"), QStringLiteral("半年付"));
    QCOMPARE(f.value("houseid"), QStringLiteral("9"));
    QCOMPARE(f.value("district"), QStringLiteral("6"));
    QCOMPARE(f.value("storeid"), QStringLiteral("2"));
    // The record holds no phone for the signer. This one is looked up in the staff list by name
    // and store, and would be the other number had the form stayed on store 1.
    QCOMPARE(f.value("qianrenphone"), QStringLiteral("13900000022"));
    QCOMPARE(f.value("houseaddress"), QStringLiteral("<b>x</b> & =+%#%1"));
    QCOMPARE(f.value("endtimes"), QStringLiteral("2027-3-1"));
    QCOMPARE(f.value("contractnum"), QStringLiteral("ZF-7"));
    QCOMPARE(f.value("id"), QStringLiteral("42"));
    QCOMPARE(QJsonDocument::fromJson(f.value("sellerinfo").toUtf8()).array().size(), 2);
}

void TestContractForms::saleEditPrefillAndSignerWarning()
{
    // Replaces the manager of init() before the form is built, because the form asks for staff and
    // arranges its fields by the user's rights as it opens.
    signInAs(false, {{22, 0}});
    const QVariantMap detail{{"id", 7}, {"storename", "总店"}, {"storeid", 2}, {"qianren", "不在店"},
                             {"houseinfo", "E3-2-501"}, {"fukuantype", "一次性付款"}, {"paydkvalue", "50"},
                             {"contractno", "HT-1"}, {"tags", ",学区,,满五"}};
    AddContractWidget form(nullptr, detail, 1);
    waitForStaff(form);
    // More than two parts: the listing button stays empty.
    QVERIFY(form.findChild<QPushButton *>("pushButton_addProvicer")->text().isEmpty());
    // The record pays in one sum, yet still carries a loan of 50. With that way of paying the loan
    // group is hidden and its amount is not filled in.
    QVERIFY(form.findChild<QLineEdit *>("lineEdit_loanMoney")->text().isEmpty());
    // isHidden() is asked and not isVisible(): the form itself is never shown here, so isVisible()
    // would be false for every child, whereas isHidden() is true just for those hidden explicitly.
    QVERIFY(form.findChild<QWidget *>("widget_loadMoney")->isHidden());
    QVERIFY(form.findChild<QWidget *>("widget_bianHao")->isHidden());   // not a manager
    QCOMPARE(form.findChild<ApplicationItemChooseView *>("tagWidget")->getItemList().size(), 2);
    // The recorded signer is not among the staff, so the form falls to 张三 and says so in the tip.
    // This can only be known after the staff list has come, hence the wait.
    QTRY_VERIFY(!form.findChild<QLabel *>("label_Tip")->isHidden());
    QCOMPARE(form.findChild<QLabel *>("label_Tip")->text(),
             QStringLiteral("签约人或签约门店可能发生改变，请仔细确认，如不对请手动修改！"));
    QCOMPARE(form.findChild<CustomComboBox *>("comboBox_signPeople")->currentText(), QStringLiteral("张三"));
}

// Type is what the form sends when it asks for staff. A manager sends 0. For others a new contract
// looks at right 21 and an edit at right 22, and a range of 1 or 3 is sent as it stands. If the
// right is missing or has no range, which is -1 here, the type is 2. Item 0 in the manager row
// stands for no rights at all.
void TestContractForms::staffRangeType_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("range");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("type");
    QTest::newRow("manager") << true << 0 << -1 << false << "0";
    QTest::newRow("no entry right") << false << 22 << 0 << false << "2";
    QTest::newRow("entry at own store") << false << 21 << 1 << false << "1";
    QTest::newRow("entry without a range") << false << 21 << -1 << false << "2";
    QTest::newRow("edit at managed area") << false << 22 << 3 << true << "3";
    QTest::newRow("edit right missing in edit mode") << false << 21 << 0 << true << "2";
}

void TestContractForms::staffRangeType()
{
    QFETCH(bool, manager);
    QFETCH(int, item);
    QFETCH(int, range);
    QFETCH(bool, edit);
    QFETCH(QString, type);
    // Has to come before the form is made: the staff request goes out as the form is built,
    // without it being shown, and its type is settled by the rights at that moment.
    signInAs(manager, item ? Rights{{item, range}} : Rights{});
    AddContractWidget form(nullptr, edit ? QVariantMap{{"id", 1}} : QVariantMap(), edit ? 1 : 0);
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("workcenter/allstaff")).size(), 1);
    QCOMPARE(lastFields(QStringLiteral("workcenter/allstaff")).value("type"), type);
}

void TestContractForms::eleContractOpener()
{
    installContractFormOpener();
    QVERIFY(contractFormOpeners().entryForm);
    QWidget host;
    host.resize(800, 700);
    host.show();
    bool saved = false;
    // Prefill from an e-contract. There is no id in it, so the form treats it as a new contract
    // and uses the add path although its fields are filled.
    const QVariantMap record{{"storename", "三里庵店"}, {"storeid", 1}, {"qianren", "王五"}, {"houseaddress", "翠湖苑3栋#1202"},
                             {"builtuparea", "60"}, {"price", "3000"}, {"equipment", "2000"},
                             {"sellerinfo", QVariantList{QVariantMap{{"name", "甲"}, {"phone", "13900000001"}}}},
                             {"buyerinfo", QVariantList{QVariantMap{{"name", "乙"}, {"phone", "13900000002"}}}}};
    // The flag false asks for the rent form. The popup is held by a QPointer because it deletes
    // itself after saving; the last check of this test waits for the pointer to become null.
    QPointer<QWidget> popup = contractFormOpeners().entryForm(&host, false, record, RecordId::of("31"), [&saved] { saved = true; });
    QVERIFY(popup);
    auto *form = popup->findChild<AddRentHouseContractWidget *>();
    QVERIFY(form);
    QCOMPARE(form->eleContractIdValue(), RecordId::of("31"));
    waitForStaff(*form);
    // The record names no listing and the form refuses to send without one. This is the text that
    // houseText() makes of the chooser's closing entry, where the signer provides the house.
    setText(*form, "pushButton_addProvicer", QStringLiteral("签约人提供--"));
    form->deal_submitData();
    QTRY_VERIFY(saved);
    const Request sent = m_server->requestsTo(QStringLiteral("app/scontractrentadd")).first();
    // The e-contract's id travels as itcid at the very end of the body, and the check below makes
    // sure that it is not also sent as id, which belongs to edits.
    QCOMPARE(sent.form.last(), qMakePair(QStringLiteral("itcid"), QStringLiteral("31")));
    QCOMPARE(lastFields(QStringLiteral("app/scontractrentadd")).value("houseaddress"), QStringLiteral("翠湖苑3栋#1202"));
    QVERIFY(!lastFields(QStringLiteral("app/scontractrentadd")).contains("id"));
    QTRY_VERIFY(!popup);
}

void TestContractForms::partyRow()
{
    AddPartyAOrBView row;
    QVariantMap data = row.getPartyData();
    // An untouched row still gives all three keys with empty text, so code that builds the party
    // lists need not ask whether a key is there.
    QCOMPARE(data, QVariantMap({{"name", ""}, {"phone", ""}, {"idcard", ""}}));
    row.setTitleText(QStringLiteral("<b>甲方姓名</b>"), QStringLiteral("请输入出租方姓名"));
    // A QLabel left to itself guesses the format and would show this title in bold without its
    // tags. Plain text keeps the characters as given.
    QCOMPARE(row.titleLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(row.nameEdit()->placeholderText(), QStringLiteral("请输入出租方姓名"));
    row.setPartyData(QStringLiteral(" 王 "), QStringLiteral("139 "), QStringLiteral("x"));
    data = row.getPartyData();
    // Spaces at either end come back untouched: the row does not trim.
    QCOMPARE(data.value("name").toString(), QStringLiteral(" 王 "));
    QCOMPARE(data.value("phone").toString(), QStringLiteral("139 "));
    QSignalSpy deleted(&row, &AddPartyAOrBView::deleteThisParty);
    row.deleteButton()->click();
    QCOMPARE(deleted.size(), 1);
}

// The three shapes of a listing's text. A unit puts dashes around it, as in E3-2-501. The value -1
// means there is no unit and gives E3#501. An empty unit is not the same as -1: both dashes stay
// and give E3--501.
void TestContractForms::houseTexts_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("text");
    QTest::newRow("unit") << "2" << "E3-2-501";
    QTest::newRow("no unit") << "-1" << "E3#501";
    QTest::newRow("empty unit") << "" << "E3--501";
}

void TestContractForms::houseTexts()
{
    QFETCH(QString, unit);
    QFETCH(QString, text);
    ChooseHouseProvicerWidget::House house;
    house.name = QStringLiteral("E");
    house.buildingNo = QStringLiteral("3");
    house.unitNo = unit;
    house.roomNo = QStringLiteral("501");
    QCOMPARE(ContractEntryForm::houseText(house), text);
}

void TestContractForms::chooserEndsWithSigner()
{
    ChooseHouseProvicerWidget chooser(5);
    QSignalSpy chosen(&chooser, &ChooseHouseProvicerWidget::choosePeople);
    // No listing search is scripted in init(), so the one result is the entry the chooser adds
    // itself, the signer providing the house.
    QTRY_COMPARE(chooser.results().size(), 1);
    chooser.searchEdit()->setText(QStringLiteral("   "));
    // A search of nothing but spaces leaves that entry in place.
    QCOMPARE(chooser.results().size(), 1);
    const auto last = chooser.results().last();
    QCOMPARE(last.name, QStringLiteral("签约人提供"));
    QCOMPARE(last.author, QStringLiteral("签约人"));
    QVERIFY(!last.id.isValid());
    // Name alone, with building, unit and room empty, goes through the empty unit case: the name,
    // then the two dashes.
    QCOMPARE(ContractEntryForm::houseText(last), QStringLiteral("签约人提供--"));
    auto *row = qobject_cast<ChooseHouseProvicerItemView *>(chooser.listWidget()->items().last());
    QVERIFY(row);
    // This entry has no listing id, so there are no details to open. The ordinary row further
    // down, with id 3, does show the button.
    QVERIFY(row->detailButton()->isHidden());
    QTest::mouseClick(row, Qt::LeftButton);
    QCOMPARE(chosen.size(), 1);
    // A listing row shows its texts escaped.
    ChooseHouseProvicerItemView item;
    ChooseHouseProvicerWidget::House house;
    house.id = RecordId::of("3");
    house.name = QStringLiteral("<b>x</b>");
    house.buildingNo = QStringLiteral("3");
    house.unitNo = QStringLiteral("-1");
    house.roomNo = QStringLiteral("501");
    house.author = QStringLiteral("张三");
    item.setHouseData(house);
    // The label holds rich text, so the name must be escaped or its tags would act as markup. In
    // the row a space stands between name and building, unlike in houseText(), and the unit -1
    // again gives the # form.
    QVERIFY(item.nameLabelWidget()->text().contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt; 3#501")));
    QVERIFY(!item.detailButton()->isHidden());
}

// 选择关联房源: the row Down marks is shaded over the row's own white rule,
// and Return takes that row.
void TestContractForms::chooserShowsTheRowMarkedByKeys()
{
    ChooseHouseProvicerWidget chooser(5);
    QSignalSpy chosen(&chooser, &ChooseHouseProvicerWidget::choosePeople);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    QTRY_VERIFY(!chooser.listWidget()->items().isEmpty());
    QWidget *row = chooser.listWidget()->items().first();
    const QImage plain = row->grab().toImage();
    // The sample lies 3 pixels from the left edge at half height, on the row's background. The
    // same point is read again after the key, so both the white and the shade are seen at one
    // place.
    QCOMPARE(plain.pixelColor(3, row->height() / 2), QColor(Qt::white));
    chooser.searchEdit()->setFocus();
    QTest::keyClick(chooser.searchEdit(), Qt::Key_Down);
    // The keys go to the search field, which keeps the focus; the list only marks a row, and that
    // mark is asked for here, not the focus widget.
    QCOMPARE(keyboardRowOf(chooser.listWidget()), row);
    const QImage marked = row->grab().toImage();
    QVERIFY(marked != plain);
    QCOMPARE(marked.pixelColor(3, row->height() / 2), QColor(221, 221, 221));
    QTest::keyClick(chooser.searchEdit(), Qt::Key_Return);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().value<ChooseHouseProvicerWidget::House>().name,
             chooser.results().first().name);
}

// 点击收款 refuses a receipt without its account or its amount, or of an
// amount it cannot take (nothing, past the agency fee owed), and hands the
// keyboard to that field when the warning closes.
void TestContractForms::refusedReceiptFieldTakesTheKeyboard_data()
{
    QTest::addColumn<bool>("account");   // an account chosen first
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("feeOwed");   // the contract owes 9000 of agency fee
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("field");
    QTest::newRow("no account") << false << "" << false << "请选择收款科目" << "comboBox_Item";
    QTest::newRow("no amount") << true << "" << false << "请选择收款金额" << "lineEdit_money";
    QTest::newRow("nothing") << true << "0.00" << false << "收款金额必须大于0" << "lineEdit_money";
    QTest::newRow("past the fee") << true << "12000" << true << "收款金额不能大于应收中介费9000.00元" << "lineEdit_money";
    // The server's own check: the fee still owed is its to know.
    QTest::newRow("past the fee still owed, by the server") << true << "500" << false << "收款金额不能大于未收中介费300元"
                                                            << "lineEdit_money";
}

void TestContractForms::refusedReceiptFieldTakesTheKeyboard()
{
    QFETCH(bool, account);
    QFETCH(QString, amount);
    QFETCH(bool, feeOwed);
    QFETCH(QString, warning);
    QFETCH(QString, field);
    // Takes the place of the tags reply of init() on this path, because the receipt form reads its
    // accounts from chargetype.
    m_server->script("app/scontractSetting", Reply::envelope(200, QJsonObject{{"chargetype", QStringLiteral("中介费")}}));
    // The wording decides who refuses: only the server's warning has 未收 in it, the form's own says
    // 应收. A new row whose warning contains 未收 would be given the server's refusal as well.
    if (warning.contains(QStringLiteral("未收")))
        m_server->script("app/scontractfinanceadd", Reply::envelope(405, QJsonValue(), warning));
    keyboard::RefusedRow row;
    row.open = [feeOwed](QWidget *host) {
        auto *form = new AddContractGetMoneyWidget(host);
        if (feeOwed)
            form->setContract(0, {{"id", 12}, {"selleryongjin", QStringLiteral("9000")}});
        return form;
    };
    row.fill = [account, amount, feeOwed](QWidget *page) {
        auto *box = page->findChild<QComboBox *>(QStringLiteral("comboBox_Item"));
        // Setting a contract brings accounts into the box through a reply. The wait lets them
        // arrive first, since a reply coming after clear() would fill the box again. Then the box
        // holds just what the row asks for, and nothing in the row without an account.
        if (feeOwed)
            (void)QTest::qWaitFor([box] { return box->count() > 0; }, kTestWaitMs);
        box->clear();
        if (account) {
            box->addItem(QStringLiteral("中介费"));
            box->setCurrentIndex(0);
        }
        page->findChild<QLineEdit *>(QStringLiteral("lineEdit_money"))->setText(amount);
    };
    row.button = keyboard::buttonNamed("submitButton");
    row.warning = warning;
    const QByteArray fieldName = field.toLatin1();
    row.field = [fieldName](QWidget *page) { return page->findChild<QWidget *>(QLatin1String(fieldName)); };
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboardByEveryPress(row));
}

// Tests defined after this line run all the same: QTest finds them as private slots through the
// class's meta-object, whatever their place in the file.
QTEST_MAIN(TestContractForms)
// The contract entry form's tag picker: while it is up the form takes no key.
void TestContractForms::tagPickerHoldsTheKeyboard()
{
    QWidget host;
    AddContractWidget *form = openEntryFormOver(host);
    QVERIFY(form);
    form->deal_addTag();
    // The picker is looked up below the form, since it lies over the form as its child and is no
    // window of its own. That is why keys could still get to the form beneath it.
    auto *picker = form->findChild<AddTagWidget *>();
    QVERIFY(picker);
    KEYBOARD_VERIFY(keyboard::coverHoldsKeys(form, picker));
}

// The chosen tags' × follow 添加标签 in the Tab chain, before 提交; Space on
// one removes its tag and the keyboard goes to the next ×, then to 添加标签.
void TestContractForms::chosenTagsGoByKeys()
{
    QWidget host;
    AddContractWidget *form = openEntryFormOver(host);
    QVERIFY(form);
    auto *tags = form->findChild<ApplicationItemChooseView *>("tagWidget");
    auto *add = form->findChild<QToolButton *>("toolbutton_tag");
    auto *submit = form->findChild<QPushButton *>("submitButton");
    QVERIFY(tags && add && submit);
    tags->setAddHousePeiTao({QVariantMap{{"title", "学区"}}, QVariantMap{{"title", "满五"}}}, 4);
    // The chips' × as they stand, left to right.
    const auto crosses = [tags] {
        QList<QWidget *> shown;
        for (QWidget *w : tags->findChildren<QPushButton *>(QStringLiteral("deletePushButton"))) {
            if (w->isVisible())
                shown << w;
        }
        std::sort(shown.begin(), shown.end(),
                  [tags](QWidget *a, QWidget *b) { return a->mapTo(tags, QPoint()).x() < b->mapTo(tags, QPoint()).x(); });
        return shown;
    };
    QTRY_COMPARE(crosses().size(), 2);
    add->setFocus(Qt::TabFocusReason);
    QVERIFY(keyboard::press(Qt::Key_Tab));
    QCOMPARE(QApplication::focusWidget(), crosses().at(0));
    QVERIFY(keyboard::press(Qt::Key_Tab));
    QCOMPARE(QApplication::focusWidget(), crosses().at(1));
    // From the second × back to the first, so Space removes 学区 and 满五 has to be the one left.
    QVERIFY(keyboard::press(Qt::Key_Backtab));
    QVERIFY(keyboard::press(Qt::Key_Space));
    QTRY_COMPARE(tags->getItemList().size(), 1);
    QCOMPARE(tags->getItemList().at(0).value("title").toString(), QStringLiteral("满五"));
    // value(0) gives null on an empty list where at(0) would stop the program; the list may be
    // empty for a moment while this is tried again and again.
    QTRY_COMPARE(QApplication::focusWidget(), crosses().value(0));
    QVERIFY(keyboard::press(Qt::Key_Space));
    QTRY_VERIFY(tags->getItemList().isEmpty());
    // With no × left the keyboard falls back to the button that adds tags. The cast is there
    // because QCOMPARE wants the same type on both sides.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(add));
}

// An e-contract id of 0 stands for a form opened without one. Both kinds are covered, as the form
// must start in its first field either way.
void TestContractForms::entryFormOpensInItsFirstField_data()
{
    QTest::addColumn<bool>("sale");
    QTest::addColumn<int>("eleContractId");
    QTest::newRow("sale") << true << 0;
    QTest::newRow("sale from an e-contract") << true << 7;
    QTest::newRow("rent from an e-contract") << false << 7;
}

// 提交 is made before the rows: the form still opens in its first field, and
// 提交 is the last stop of its Tab chain, so one Space at once sends nothing.
void TestContractForms::entryFormOpensInItsFirstField()
{
    QFETCH(bool, sale);
    QFETCH(int, eleContractId);
    QWidget host;
    host.resize(1200, 800);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QWidget *popup = openContractEntryForm(&host, sale, QVariantMap(), RecordId::of(QVariant(eleContractId)), nullptr);
    QVERIFY(popup);
    auto *submit = popup->findChild<QPushButton *>(QStringLiteral("submitButton"));
    QVERIFY(submit);
    QTRY_VERIFY(keyboard::hasKeyboard(popup));
    QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    // Every control the mouse acts on is reached, and 提交 comes last.
    KEYBOARD_VERIFY(keyboard::popupFaults(popup));
    QWidget *form = submit->parentWidget();
    // Climbs from the button to the form around it, which marks where the walk below has to end.
    while (form && !qobject_cast<ContractEntryForm *>(form))
        form = form->parentWidget();
    QVERIFY(form);
    QStringList after;
    // The focus chain is a ring through the whole window. The walk starts behind the button and
    // stops at the first widget outside the form, or on coming round to the button. Any widget met
    // before that which takes Tab would be a stop after 提交 and is listed by name.
    for (QWidget *w = submit->nextInFocusChain(); w && w != submit; w = w->nextInFocusChain()) {
        if (!form->isAncestorOf(w))
            break;
        if (w->focusPolicy() & Qt::TabFocus)
            after << w->objectName();
    }
    QVERIFY2(after.isEmpty(), qPrintable(QStringLiteral("stops after 提交: ") + after.join(QLatin1Char(' '))));
    static_cast<CommonAddWidget *>(popup)->closeWidget();
}

void TestContractForms::tagPickerTitleStripIsPlain()
{
    // The picker lies inside the form: its body is its own white, not the
    // form showing through, and no box stands in its title strip, around the
    // title, behind the close button or in the strip's left corner.
    // A white window around it, as the main window is.
    QWidget host;
    host.setObjectName(QStringLiteral("widget_content"));
    // The selector names this one object, so the white is not handed down to the widgets inside
    // and the picker has to bring its own.
    host.setStyleSheet(QStringLiteral("QWidget#widget_content{background:white;}"));
    AddContractWidget *form = openEntryFormOver(host);
    QVERIFY(form);
    form->deal_addTag();
    auto *picker = form->findChild<AddTagWidget *>();
    QVERIFY(picker);
    QTRY_VERIFY(picker->isVisible());
    // From the window's own pixels: a part that claims to paint itself and
    // does not leaves what lay there before, which grab() would paint over.
    QWidget *window = picker->window();
    // The picker's top left corner in its window. The shot is cut out from there, so points mapped
    // to the picker can be used directly as points in the image.
    const QPoint origin = picker->mapTo(window, QPoint(0, 0));
    QImage shot;
    // Takes a new shot on every call and leaves it in shot for the checks further down; what it
    // returns is one point near the bottom edge of the picker's body.
    auto grabbed = [&] {
        shot = QGuiApplication::primaryScreen()
                   ->grabWindow(window->winId(), origin.x(), origin.y(), picker->width(), picker->height())
                   .toImage();
        return shot.pixelColor(picker->width() / 2, picker->height() - 5);
    };
    // Taken again until the window has painted it (a busy machine paints late).
    QTRY_COMPARE(grabbed(), QColor(Qt::white));
    auto *strip = picker->findChild<QWidget *>("titleWidget");
    const QColor stripColour(0xf4, 0xf5, 0xf6);
    // A bare point of the strip is checked first, so that the parts compared next are held against
    // a colour the strip is known to show.
    QCOMPARE(shot.pixelColor(strip->mapTo(picker, QPoint(strip->width() - 60, 5))), stripColour);
    for (const char *name : {"titleLabel", "widget_4", "closeBtn"}) {
        auto *part = picker->findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(part, name);
        // A corner of the part, where no letter reaches.
        QCOMPARE(shot.pixelColor(part->mapTo(picker, QPoint(1, 1))), stripColour);
    }
}

// A listing picked in 选择关联房源 is the user's work in 添加售房合同: Escape
// asks before dropping the form, and 取消 keeps it with the listing.
void TestContractForms::pickedListingIsWork()
{
    ScriptedAlerts alerts;
    QWidget host;
    host.resize(1200, 800);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // A QPointer, because the test is about whether Escape drops this popup: the check at the end
    // can then ask for it even if it has been deleted.
    QPointer<QWidget> popup = openContractEntryForm(&host, true, QVariantMap(), RecordId(), nullptr);
    QVERIFY(popup);
    QTRY_VERIFY(keyboard::hasKeyboard(popup));
    auto *listing = popup->findChild<QPushButton *>(QStringLiteral("pushButton_addProvicer"));
    // Remembered before picking, so the test can tell that the button took a listing without
    // knowing which text it would show.
    const QString unpicked = listing->text();
    listing->setFocus();
    QTest::keyClick(listing, Qt::Key_Space);
    ChooseHouseProvicerWidget *chooser = nullptr;
    // The chooser may open inside the popup or in a window of its own, so both are searched. The
    // pointer is set by the condition itself and is valid once the wait has passed.
    QTRY_VERIFY((chooser = popup->findChild<ChooseHouseProvicerWidget *>()) || [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *found = window->findChild<ChooseHouseProvicerWidget *>())
                chooser = found;
        }
        return chooser != nullptr;
    }());
    QTRY_VERIFY(!chooser->results().isEmpty());
    // Rows must be there for Down to mark one, and the search field must have the focus for the
    // keys to be handled, so both are waited for before typing.
    QTRY_VERIFY(chooser->searchEdit()->hasFocus());
    QTest::keyClick(chooser->searchEdit(), Qt::Key_Down);
    QTest::keyClick(chooser->searchEdit(), Qt::Key_Return);
    QTRY_VERIFY(listing->text() != unpicked);
    // After the chooser closes the focus takes a moment to come back. Escape is sent to the
    // focused widget, so it must lie in the form's popup by then.
    QTRY_VERIFY(keyboard::hasKeyboard(popup));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    AlertWidget *box = alerts.boxWith(QStringLiteral("内容尚未保存，确定要关闭吗？"));
    QVERIFY2(box, "Escape dropped the picked listing without asking");
    box->findChild<QPushButton *>(QStringLiteral("cancleBtn"))->click();
    // Cancelling the question has to leave the popup both alive and on screen; the QPointer covers
    // the first and isVisible() the second.
    QVERIFY(popup && popup->isVisible());
    static_cast<CommonAddWidget *>(popup.data())->closeWidget();
}

#include "tst_contractforms.moc"

