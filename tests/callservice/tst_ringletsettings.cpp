#include "TestSupport.h"
#include "../estate/EstateFixture.h"
#include "../widgets/ScriptedAlerts.h"
#include "DemoStandin.h"
#include "KeyboardKit.h"
#include "TestWaits.h"

#include "callservice/RingletBalanceWidget.h"
#include "callservice/RingletBaseSetWidget.h"
#include "callservice/RingletRechargeWidget.h"
#include "callservice/RingletSafePhoneManagerWidget.h"
#include "callservice/RingletSafePhoneSetListItemView.h"
#include "callservice/RingletSetStackWidget.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/RecordId.h"
#include "core/ReplyShape.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/controls/MoreTipChooseWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/listing/YingHaoListItemView.h"
#include "widgets/rights/CustomTreeWidget.h"
#include "widgets/rights/JobRightsEditor.h"
#include "widgets/rights/PermissionRingletWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

using standin::Reply;
using standin::Request;

namespace {

// A null box or a box without the label gives an empty string, so a comparison with an expected
// text fails with a readable message instead of crashing the run.
QString alertText(AlertWidget *box)
{
    auto *label = box ? box->findChild<QLabel *>(QStringLiteral("contentLabel")) : nullptr;
    return label ? label->text() : QString();
}

// Kept at file scope because recordPage() is a plain function with no object to write to. init()
// empties it, so pages opened by one test are not counted in the next.
QStringList opened;
void recordPage(const QString &url)
{
    opened << url;
}

// The settings' parts travel as JSON text inside form fields. Text that is no JSON object comes
// back as an empty object, whose lookups then read as false or empty.
QJsonObject jsonField(const Request &request, const QString &name)
{
    return QJsonDocument::fromJson(request.field(name).toUtf8()).object();
}

// Returns the first module with the id, as a variant map that QCOMPARE can hold against another.
// An id that is not there gives an empty map, which callers test with isEmpty().
QVariantMap moduleOf(const QJsonArray &modules, int id)
{
    for (const QJsonValue &module : modules) {
        if (module.toObject().value("id").toInt() == id)
            return module.toObject().toVariantMap();
    }
    return {};
}

} // namespace

// Qt Test runs the private slots in the order declared here, not in the order they are defined
// below, once for each row that a matching _data slot adds. init() and cleanup() are no tests of
// their own: they are called around each such run. As Q_OBJECT stands in a .cpp, the moc output
// has to be included at the end of the file.
class TestRingletSettings : public QObject
{
    Q_OBJECT

private slots:
    void hiddenNumberRowKeepsItsWidth();
    void init();
    void cleanup();
    void keyboardReachesEveryControl_data();
    void keyboardReachesEveryControl();

    void rechargeAmount_data();
    void rechargeAmount();
    void rechargeOpensThePaymentPage();
    void refusedAmountHasTheKeyboard_data();
    void refusedAmountHasTheKeyboard();
    void balanceShowsPlainDecimals_data();
    void balanceShowsPlainDecimals();
    void balancePage();
    void scopeTreeFollowsItsParents();
    void partsAsTextTickTheSame();
    void baseSettingsSaveOnlyAfterALoad();
    void permissionPageKeepsWhatItDoesNotKnow();
    void rightsSaveUnderTheJobChosenLast();
    void settingsWindowKeepsColumnAndFoot_data();
    void settingsWindowKeepsColumnAndFoot();
    void protectedNumbersFilterAndPage();
    void protectedNumbersBindAndUnbind();
    void deletedStaffGiveTheirNumberBack();
    void hiddenNumberRowCountsAndReveals();
    void tickedGradeIsWorkUntilSaved_data();
    void tickedGradeIsWorkUntilSaved();

private:
    // Null between cleanup() and the next init(). The widgets of a test are locals of its function
    // or children of such locals, so they are gone before this is reset; a reference from server()
    // must not be kept beyond that point.
    std::unique_ptr<EstateFixture> fixture;
};

// A failed check in here makes Qt Test skip the test body, so no test runs against a server that
// did not start.
void TestRingletSettings::init()
{
    fixture = std::make_unique<EstateFixture>();
    QVERIFY(fixture->start());
    opened.clear();
}

// The page opener is static and outlives the page it was set for. Resetting it here also covers a
// test that returned early, since a failed QVERIFY or QCOMPARE leaves the function at once.
void TestRingletSettings::cleanup()
{
    RingletRechargeWidget::setPageOpener(nullptr);
    fixture.reset();
}

namespace {

// The family's pages and pop-ups as the call service opens them, for the
// whole keyboard check.
QList<keyboard::CheckRow> keyboardCheckRows()
{
    // Each row holds a function that makes the page and not the page itself, so a widget is built
    // only when its row runs, under the host it is given and after init() has started the server.
    return {
        // 设置 itself is left out: see docs/keyboard.md.
        {"基本设置", false, [](QWidget *host) -> QWidget * { return new RingletBaseSetWidget(host); }},
        {"号码保护", false, [](QWidget *host) -> QWidget * { return new RingletSafePhoneManagerWidget(host); }},
        {"余额", false, [](QWidget *host) -> QWidget * { return new RingletBalanceWidget(host); }},
        {"充值", true, [](QWidget *host) -> QWidget * {
             return keyboard::framed(host, new RingletRechargeWidget, QStringLiteral("充值"), QSize(600, 400));
         }},
    };
}

} // namespace

void TestRingletSettings::keyboardReachesEveryControl_data()
{
    // Only the index goes through the data table. The test looks the row up in a second list from
    // keyboardCheckRows(), so that function has to give the same order on every call.
    QTest::addColumn<int>("row");
    const QList<keyboard::CheckRow> rows = keyboardCheckRows();
    for (int i = 0; i < rows.size(); ++i)
        QTest::newRow(qPrintable(rows.at(i).name)) << i;
}

// Every page and pop-up of the family, read by the whole keyboard check once
// what it loads has come.
void TestRingletSettings::keyboardReachesEveryControl()
{
    QFETCH(int, row);
    ScriptedAlerts alerts;
    KEYBOARD_VERIFY(keyboard::checkRowFaults(keyboardCheckRows().at(row), fixture->server()));
}

// An empty "sent" means the amount is refused. An accepted amount goes out as it was written apart
// from the blanks around it: "12.50" keeps its zero, and 1234567 must not turn into 1.23457e+06,
// as a number formatted to six significant digits would.
void TestRingletSettings::rechargeAmount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::newRow("blanks around") << "  200 " << "200";
    QTest::newRow("half a yuan") << "0.5" << "0.5";
    QTest::newRow("seven digits stay whole") << "1234567" << "1234567";
    QTest::newRow("cents") << "12.50" << "12.50";
    QTest::newRow("thousands separator") << "1,000" << "";
    QTest::newRow("letters") << "abc" << "";
    QTest::newRow("negative") << "-5" << "";
    QTest::newRow("zero") << "0" << "";
    QTest::newRow("below a cent") << "0.001" << "";
    QTest::newRow("exponent") << "1e3" << "";
    QTest::newRow("empty") << "" << "";
}

void TestRingletSettings::rechargeAmount()
{
    QFETCH(QString, typed);
    QString why;
    QTEST(RingletRechargeWidget::amountText(typed, &why), "sent");
    // This second call leaves out the reason pointer, which shows that it is optional. The reason
    // checked on the next line is the one the first call wrote; for an accepted amount nothing is
    // asked of it.
    if (RingletRechargeWidget::amountText(typed).isEmpty())
        QVERIFY(!why.isEmpty());
}

// Choosing, submitting and refusing are tried on one page, so the count of opened pages runs
// through the whole test: two for 300, one for 1234567, and still three after the refused -5.
void TestRingletSettings::rechargeOpensThePaymentPage()
{
    ScriptedAlerts alerts;
    // From here on the addresses land in the list "opened" and no browser is started.
    RingletRechargeWidget::setPageOpener(&recordPage);
    RingletRechargeWidget page;
    QVERIFY(page.findChild<QRadioButton *>("radioButton_alipay")->isChecked());
    page.findChild<QLineEdit *>("lineEdit_money")->setText("77");
    // A preset button replaces what was typed: 77 has to become 300, not stay or be added to.
    page.findChild<QPushButton *>("pushButton_3")->click();
    QCOMPARE(page.findChild<QLineEdit *>("lineEdit_money")->text(), QStringLiteral("300"));
    page.findChild<QPushButton *>("pushButton_wechat")->click();
    QVERIFY(page.findChild<QRadioButton *>("radioButton_wechat")->isChecked());
    page.findChild<QPushButton *>("submitButton")->click();
    // The second click on an unchanged form has to open the page again, so submitting must neither
    // disable the button nor clear the amount.
    page.findChild<QPushButton *>("submitButton")->click();
    QCOMPARE(opened.size(), 2);
    const QUrl url(opened.first());
    // The address is compared without its query and the parameters are read one by one, so their
    // order in the query does not matter. WeChat goes out as type 1 and Alipay, further down, as
    // type 0.
    QCOMPARE(url.toString(QUrl::RemoveQuery), api::service_telephoneapprecharge);
    QCOMPARE(QUrlQuery(url).queryItemValue("type"), QStringLiteral("1"));
    QCOMPARE(QUrlQuery(url).queryItemValue("total_fee"), QStringLiteral("300"));

    // The stand-in's page names what was chosen.
    page.findChild<QPushButton *>("pushButton_alipay")->click();
    page.findChild<QLineEdit *>("lineEdit_money")->setText("1234567");
    page.findChild<QPushButton *>("submitButton")->click();
    QCOMPARE(QUrlQuery(QUrl(opened.last())).queryItemValue("total_fee"), QStringLiteral("1234567"));
    QCOMPARE(QUrlQuery(QUrl(opened.last())).queryItemValue("type"), QStringLiteral("0"));

    page.findChild<QLineEdit *>("lineEdit_money")->setText("-5");
    page.findChild<QPushButton *>("submitButton")->click();
    QCOMPARE(alertText(alerts.waitForBox()), QStringLiteral("请填写充值的金额"));
    QCOMPARE(opened.size(), 3);
}

// The balance is a double, so the figures checked are those that common formatting spoils: six
// significant digits would show 1234567.8 as 1.23457e+06, and a fixed number of decimals would
// show 100 as 100.00.
void TestRingletSettings::balanceShowsPlainDecimals_data()
{
    QTest::addColumn<double>("balance");
    QTest::addColumn<QString>("shown");
    QTest::newRow("seven digits") << 1234567.8 << "1234567.8";
    QTest::newRow("half") << 0.5 << "0.5";
    QTest::newRow("whole") << 100.0 << "100";
    // 12.50 and 12.5 are the same double, so the written zero cannot come back here, unlike in the
    // recharge amount, which stays text.
    QTest::newRow("trailing zero") << 12.50 << "12.5";
    QTest::newRow("zero") << 0.0 << "0";
}

void TestRingletSettings::balanceShowsPlainDecimals()
{
    QFETCH(double, balance);
    QTEST(RingletBalanceWidget::yuanText(balance), "shown");
}

void TestRingletSettings::balancePage()
{
    RingletBalanceWidget demo;
    // Only this first check waits. The labels after it are read straight away, so they have to be
    // filled by the time the balance shows.
    QTRY_COMPARE(demo.findChild<QLabel *>("label_money")->text(), QStringLiteral("3568.5元"));
    QCOMPARE(demo.findChild<QLabel *>("label_phone_num")->text(), QStringLiteral("12个"));
    QVERIFY(!demo.findChild<QLabel *>("label_month_cost")->text().isEmpty());

    // The scripted reply holds a balance and nothing else. The missing count of numbers has to
    // read as 0 and not leave the label blank.
    fixture->server().script("call/getcompanypackage", Reply::envelope(200, QJsonObject{{"balance", 1234567.8}}));
    RingletBalanceWidget large;
    QTRY_COMPARE(large.findChild<QLabel *>("label_money")->text(), QStringLiteral("1234567.8元"));
    QCOMPARE(large.findChild<QLabel *>("label_phone_num")->text(), QStringLiteral("0个"));
}

void TestRingletSettings::scopeTreeFollowsItsParents()
{
    // Only the house book and its sale grade A are on. The reply has no rent, client book or
    // contract part, and what is missing has to load as unticked.
    fixture->server().script("call/getsetting",
                             Reply::envelope(200, QJsonObject{{"isopen", true},
                                                              {"housebook", QJsonObject{{"choose", true},
                                                                                        {"sale", QJsonObject{{"choose", true}, {"A", true}}}}}}));
    RingletBaseSetWidget page;
    page.show();
    auto box = [&](const char *name) { return page.findChild<QCheckBox *>(name); };
    // isVisibleTo() asks whether the row would show if the page did, so the answer depends on the
    // hiding done inside the page and not on whether the window has reached the screen.
    auto row = [&](const char *name) { return page.findChild<QWidget *>(name)->isVisibleTo(&page); };
    QTRY_VERIFY(page.isLoaded());
    QVERIFY(page.findChild<QRadioButton *>("radioButton_open")->isChecked());
    QVERIFY(box("checkBox_houseBook_sale_a")->isChecked());
    // Each row follows the box above it. The grades show because sale is ticked, and the rent row
    // shows because the house book is ticked, although rent itself is not.
    QVERIFY(row("widget_houseBook_sale_range"));
    QVERIFY(row("widget_houseBook_rent"));
    QVERIFY(!row("widget_customerBook_range"));
    QVERIFY(!row("widget_contract_range"));

    // Clearing the house book clears and hides all seven boxes below it.
    box("checkBox_houseBook_rent")->setChecked(true);
    box("checkBox_houseBook_sale_c")->setChecked(true);
    // click() and not setChecked(), so that clicked() is sent as well as toggled() and the box
    // behaves as it does under the mouse. Rent and grade C were ticked first to give the clearing
    // something to do in both branches.
    box("checkBox_houseBook")->click();
    QVERIFY(!row("widget_houseBook_sale"));
    QVERIFY(!row("widget_houseBook_sale_range"));
    for (const char *name : {"checkBox_houseBook_sale", "checkBox_houseBook_sale_a", "checkBox_houseBook_sale_b",
                             "checkBox_houseBook_sale_c", "checkBox_houseBook_sale_d", "checkBox_houseBook_rent"})
        QVERIFY(!box(name)->isChecked());
    // Ticking the house book again brings back the rows right below it but not the old ticks. Sale
    // therefore stays off, and the row of grades under it stays hidden.
    box("checkBox_houseBook")->click();
    QVERIFY(row("widget_houseBook_sale"));
    QVERIFY(row("widget_houseBook_rent"));
    QVERIFY(!row("widget_houseBook_sale_range"));
    QVERIFY(!box("checkBox_houseBook_sale")->isChecked());

    // isopen given as 1 or "1" is on, as true is; 2 is no flag and reads as off.
    for (const QJsonValue &open : {QJsonValue(1), QJsonValue("1"), QJsonValue(2)}) {
        // The reply is scripted before the page is made, as a page loads its settings by itself.
        // Hence one new page for each of the three values.
        fixture->server().script("call/getsetting", Reply::envelope(200, QJsonObject{{"isopen", open}}));
        RingletBaseSetWidget numeric;
        QTRY_VERIFY(numeric.isLoaded());
        QCOMPARE(numeric.findChild<QRadioButton *>("radioButton_open")->isChecked(), open != QJsonValue(2));
    }
}

// The settings' parts may come as their JSON text and their switches as 1 or
// "1": the boxes tick as for the plain record, and the stored copy the book
// pages read holds the parts as records.
void TestRingletSettings::partsAsTextTickTheSame()
{
    const auto text = [](const QJsonObject &part) {
        return QString::fromUtf8(QJsonDocument(part).toJson(QJsonDocument::Compact));
    };
    // Two layers of text have to be undone here: sale is text inside the house book, which is
    // itself sent as text. Rent stays a plain object within that text, so both forms also meet at
    // one level.
    const QJsonObject sale{{"choose", 1}, {"B", "1"}};
    const QJsonObject house{{"choose", "1"}, {"sale", text(sale)}, {"rent", QJsonObject{{"choose", true}}}};
    fixture->server().script("call/getsetting",
                             Reply::envelope(200, QJsonObject{{"isopen", "1"},
                                                              {"housebook", text(house)},
                                                              {"clientbook", text(QJsonObject{{"choose", 1}, {"zufang", 1}})},
                                                              {"hetong", QJsonObject{{"choose", 0}}}}));
    RingletBaseSetWidget page;
    QTRY_VERIFY(page.isLoaded());
    auto ticked = [&](const char *name) { return page.findChild<QCheckBox *>(name)->isChecked(); };
    QVERIFY(page.findChild<QRadioButton *>("radioButton_open")->isChecked());
    QVERIFY(ticked("checkBox_houseBook") && ticked("checkBox_houseBook_sale") && ticked("checkBox_houseBook_sale_b"));
    QVERIFY(!ticked("checkBox_houseBook_sale_a"));
    QVERIFY(ticked("checkBox_houseBook_rent"));
    QVERIFY(ticked("checkBox_customerBook") && ticked("checkBox_customerBook_rent"));
    QVERIFY(!ticked("checkBox_customerBook_sale") && !ticked("checkBox_contractBook"));
    // The stored settings are one JSON text in the row's "ringletbaseset" value. A part still kept
    // as text would read here as a string, and isObject() would be false.
    const QJsonObject stored = QJsonDocument::fromJson(BaseMessage_SqlTable().readMessage().value("ringletbaseset").toString().toUtf8()).object();
    QVERIFY(stored.value("housebook").toObject().value("sale").isObject());
    QVERIFY(stored.value("clientbook").isObject());
}

void TestRingletSettings::baseSettingsSaveOnlyAfterALoad()
{
    ScriptedAlerts alerts;
    // A failed load leaves "应用" off: nothing can send an emptied form.
    fixture->server().script("call/getsetting", Reply::raw(500, "down"));
    {
        // The inner block ends this page before the scripts are cleared, so the failed page is
        // gone when the loading page below is tried.
        RingletBaseSetWidget failed;
        // The count tells that the server has answered, and settle() that the page has had its
        // chance to read the answer. Without both, the button could be found off merely because
        // the load was still under way.
        QTRY_COMPARE(fixture->server().answerCount("call/getsetting"), 1);
        QVERIFY(testwaits::settle(&fixture->server()));
        auto *apply = failed.findChild<QPushButton *>("pushButton_sure");
        QVERIFY(!apply->isEnabled());
        // A disabled button ignores click(), so the method is called directly: it has to hold back
        // on its own when nothing was loaded.
        failed.submitData();
        // That no request came can be judged only once the traffic has come to rest; checked at
        // once, the list would be empty in either case.
        QVERIFY(testwaits::settle(&fixture->server()));
        QVERIFY(fixture->server().requestsTo("call/setting").isEmpty());
    }
    fixture->server().clearScripts();

    RingletBaseSetWidget page;
    QTRY_VERIFY(page.isLoaded());
    page.findChild<QRadioButton *>("radioButton_open")->setChecked(true);
    for (const char *name : {"checkBox_houseBook", "checkBox_customerBook", "checkBox_contractBook"}) {
        if (page.findChild<QCheckBox *>(name)->isChecked())
            page.findChild<QCheckBox *>(name)->click();
    }
    page.findChild<QCheckBox *>("checkBox_customerBook")->click();
    page.findChild<QCheckBox *>("checkBox_customerBook_newHouse")->setChecked(true);
    fixture->server().clearLog();
    page.findChild<QPushButton *>("pushButton_sure")->click();
    QTRY_COMPARE(fixture->server().requestsTo("call/setting").size(), 1);
    const Request sent = fixture->server().requestsTo("call/setting").at(0);
    QStringList names;
    for (const auto &pair : sent.form)
        names << pair.first;
    // The comparison fixes the names, their order and that no fifth field goes along. A part that
    // is switched off, such as the contracts here, is still sent.
    QCOMPARE(names, QStringList({"clientbook", "hetong", "housebook", "isopen"}));
    QCOMPARE(sent.field("isopen"), QStringLiteral("1"));
    const QJsonObject client = jsonField(sent, "clientbook");
    QCOMPARE(client.value("choose").toBool(), true);
    QCOMPARE(client.value("xinfang").toBool(), true);
    QCOMPARE(client.value("zufang").toBool(), false);
    QCOMPARE(client.value("title").toString(), QStringLiteral("客户本"));
    // The house book was unticked above, so its nested grade has to go out as false.
    QCOMPARE(jsonField(sent, "housebook").value("sale").toObject().value("A").toBool(), false);
    QCOMPARE(alertText(alerts.waitForBox()), QStringLiteral("设置成功！"));

    // The local copy follows the save: the books now hide new-house customers only.
    BaseMessage_SqlTable table;
    // QTRY_VERIFY evaluates its whole expression on each try, so the function called on the spot
    // reads the table anew every time. A value fetched once before the wait would never change.
    QTRY_VERIFY([&] {
        QVariantMap row;
        return table.getRingletSet(7, row);
    }());
    QVariantMap row;
    QVERIFY(table.isRingletOpen(row));
    // Of the kinds asked for, 7 matches the one ticked box, new-house customers. 0 and 5 belong to
    // what was left off and must not be found as set.
    QVERIFY(!table.getRingletSet(0, row));
    QVERIFY(!table.getRingletSet(5, row));
    // And the next page made reads it back as saved.
    RingletBaseSetWidget again;
    QTRY_VERIFY(again.isLoaded());
    QVERIFY(again.findChild<QCheckBox *>("checkBox_customerBook_newHouse")->isChecked());
    QVERIFY(!again.findChild<QCheckBox *>("checkBox_houseBook")->isChecked());
}

// The page hands out its rights as four maps in fixed places: 0 is the watch range with id 105, 1
// the watch cost, 2 the record download with id 107, and 3 the real phone number. Whatever a
// loaded map holds beyond the controls has to come back out unchanged.
void TestRingletSettings::permissionPageKeepsWhatItDoesNotKnow()
{
    PermissionRingletWidget page;
    QSignalSpy changes(&page, &PermissionRingletWidget::valueChange);
    // Before any load a click reports only the key it wrote.
    page.findChild<QCheckBox *>("checkBox_watch_cost")->click();
    QCOMPARE(changes.size(), 1);
    QList<QVariantMap> maps = changes.last().at(0).value<QList<QVariantMap>>();
    QCOMPARE(maps.size(), 4);
    QCOMPARE(maps.at(1), QVariantMap({{"selected", true}}));
    QVERIFY(maps.at(0).isEmpty());

    // Id 107 comes twice, first off and then on. The later item wins, so the download box has to
    // end up ticked.
    page.loadValue({QVariantMap{{"id", 105}, {"selected", true}, {"range", 1}, {"count", 3}},
                    QVariantMap{{"id", 107}, {"selected", false}},
                    QVariantMap{{"id", 107}, {"selected", true}, {"sons", "x"}}});
    // Still the one signal from the click: loading must not report a change, or opening a job
    // would look like an edit.
    QCOMPARE(changes.size(), 1);
    auto *range = page.findChild<QComboBox *>("comboBox_watchRange");
    QCOMPARE(range->currentIndex(), 1);
    QVERIFY(page.findChild<QCheckBox *>("checkBox_download_record")->isChecked());
    // An out-of-range value keeps the shown option; the map keeps the value.
    // (A load is a job's whole list: an item it lacks shows unticked.)
    page.loadValue({QVariantMap{{"id", 105}, {"selected", false}, {"range", 3}},
                    QVariantMap{{"id", 107}, {"selected", true}, {"sons", "x"}}});
    QCOMPARE(range->currentIndex(), 1);
    QVERIFY(!page.findChild<QCheckBox *>("checkBox_watchRange")->isChecked());
    page.findChild<QCheckBox *>("checkBox_look_realPhone")->click();
    maps = changes.last().at(0).value<QList<QVariantMap>>();
    // The click was on another box, yet the reported list carries the range as loaded, 3, and not
    // the shown index, 1. Saving one right must not rewrite another.
    QCOMPARE(maps.at(0).value("range").toInt(), 3);
    QCOMPARE(maps.at(2).value("sons").toString(), QStringLiteral("x"));
    // The load had no item for this box, so its map holds only the key just written, with no
    // made-up id or other default.
    QCOMPARE(maps.at(3), QVariantMap({{"selected", true}}));
    // -1 is QComboBox's own index for no choice, so here the shown option is cleared, while the 3
    // above lay past the last option and was left aside.
    page.loadValue({QVariantMap{{"id", 105}, {"range", -1}}});
    QCOMPARE(range->currentIndex(), -1);
}

// Covers a race: job A is clicked first, but its rights arrive after those of job B. The save must
// carry B's id and B's rights, with one of them changed, and leave A as it was.
void TestRingletSettings::rightsSaveUnderTheJobChosenLast()
{
    ScriptedAlerts alerts;
    const QJsonArray jobs = sessionCall(api::workcenter_jobposts).data.toArray();
    QVERIFY(jobs.size() >= 2);
    // The job list is stored locally in the order of "jobs" before the window is made, so that
    // tree index 0 means job A and index 1 job B.
    QVERIFY(BaseMessage_SqlTable().updateValue(QStringLiteral("job"),
                                               QString::fromUtf8(QJsonDocument(jobs).toJson(QJsonDocument::Compact))));
    const RecordId jobA = RecordId::of(jobs.at(0).toObject().value("id"));
    const RecordId jobB = RecordId::of(jobs.at(1).toObject().value("id"));
    // Both sets of rights are read before the handler is replaced. A's serves at the end to show
    // nothing was written to it, and B's is what the saved content is held against.
    const QJsonArray rightsA = sessionCall(api::workcenter_jobauthInfo, FormBody().add("id", jobA)).data.toArray();
    const QJsonArray rightsB = sessionCall(api::workcenter_jobauthInfo, FormBody().add("id", jobB)).data.toArray();
    // Module 14 holds the right changed below; without it the test would have nothing to change.
    QVERIFY(!moduleOf(rightsB, 14).isEmpty());
    // Job A's rights come late, after job B was chosen.
    const standin::Handler real = fixture->server().handler("workcenter/jobauthInfo");
    // The function captures a copy of the handler in place until now and passes each request on to
    // it. Only job A's reply is held back, by 700 ms, so B's overtakes it.
    fixture->server().setHandler("workcenter/jobauthInfo", [real, jobA](const Request &r) {
        Reply reply = real(r);
        return RecordId::of(r.field("id")) == jobA ? reply.withDelay(700) : reply;
    });

    RingletSetStackWidget window;
    QVERIFY(window.baseSetPage());
    QCOMPARE(window.pages()->currentWidget(), window.baseSetPage());
    CustomTreeWidget *tree = window.findChild<CustomTreeWidget *>();
    emit tree->clickIndex(0);
    // Job A's reply is still on its way, so there is nothing to save yet. The button comes on
    // below once B's rights are in.
    QVERIFY(!window.saveButton()->isEnabled());
    emit tree->clickIndex(1);
    QCOMPARE(window.pages()->currentIndex(), 0);
    QTRY_VERIFY(window.saveButton()->isEnabled());
    // Past job A's late reply: the stand-in has sent it and the page has read it.
    QVERIFY(testwaits::settle(&fixture->server()));
    QCOMPARE(window.rights()->heldJobId(), jobB);
    auto *download = window.rightsPage()->findChild<QCheckBox *>("checkBox_download_record");
    const bool before = download->isChecked();
    // Flips the download right whichever way it was loaded, so the check further down compares
    // with the opposite of "before" and not with a fixed value.
    download->click();
    window.saveButton()->click();
    QTRY_COMPARE(fixture->server().requestsTo("workcenter/jobedit").size(), 1);
    const Request sent = fixture->server().requestsTo("workcenter/jobedit").at(0);
    QCOMPARE(sent.field("id"), jobB.toString());
    const QJsonArray saved = QJsonDocument::fromJson(sent.field("content").toUtf8()).array();
    // The save sends the whole list of modules. Apart from module 14, each has to equal what was
    // loaded, as a module dropped or altered here would change rights nobody touched.
    QCOMPARE(saved.size(), rightsB.size());
    for (const QJsonValue &module : rightsB) {
        const int id = module.toObject().value("id").toInt();
        if (id != 14)
            QCOMPARE(moduleOf(saved, id), module.toObject().toVariantMap());
    }
    // Without this flag the loop would pass silently if item 107 were missing from the saved
    // module.
    bool found = false;
    for (const QVariant &item : moduleOf(saved, 14).value("content").toList()) {
        if (item.toMap().value("id").toInt() == 107) {
            found = true;
            QCOMPARE(item.toMap().value("selected").toBool(), !before);
        }
    }
    QVERIFY(found);
    QVERIFY(alertText(alerts.waitForBox()).startsWith(QStringLiteral("保存<")));
    // This call goes through the replaced handler too and so takes at least the 700 ms.
    QCOMPARE(sessionCall(api::workcenter_jobauthInfo, FormBody().add("id", jobA)).data.toArray(), rightsA);

    // The protected numbers open once and come back as they were left.
    window.findChild<QPushButton *>("pushButton_2")->click();
    RingletSafePhoneManagerWidget *numbers = window.safePhonePage();
    QVERIFY(numbers);
    window.findChild<QPushButton *>("pushButton_1")->click();
    window.findChild<QPushButton *>("pushButton_2")->click();
    // The pointers are compared: going away and back has to show the same page object, since a
    // rebuilt one would have lost its filters and page.
    QCOMPARE(window.safePhonePage(), numbers);
}

void TestRingletSettings::settingsWindowKeepsColumnAndFoot_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("its own size") << QSize(950, 600);
    QTest::newRow("wide and tall") << QSize(1500, 900);
}

void TestRingletSettings::settingsWindowKeepsColumnAndFoot()
{
    // The column stays 150 wide and full height beside the pages; the rights
    // page's foot stays 60 high at the bottom with both buttons at its right.
    QFETCH(QSize, size);
    RingletSetStackWidget window;
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    emit window.findChild<CustomTreeWidget *>()->clickIndex(0);
    QTRY_COMPARE(window.pages()->currentIndex(), 0);
    auto *column = window.findChild<QWidget *>("widget_10");
    QCOMPARE(column->geometry(), QRect(0, 0, 150, size.height()));
    QCOMPARE(window.pages()->geometry(), QRect(150, 0, size.width() - 150, size.height()));
    auto *foot = window.findChild<QWidget *>("widget_bottom");
    QCOMPARE(foot->height(), 60);
    // The foot is 60 high, so the point at y = 60 lies just below its last row of pixels. Mapped
    // to the window, it has to equal the window's height.
    QCOMPARE(foot->mapTo(&window, QPoint(0, 60)).y(), size.height());
    auto *cancel = window.findChild<QPushButton *>("pushButton_cancle");
    QCOMPARE(cancel->size(), QSize(60, 30));
    QVERIFY(cancel->geometry().right() < window.saveButton()->x());
    // QRect::right() is x + width - 1, hence the + 1. In a foot 800 wide the save button has to
    // end at 800 - 25 = 775, give or take 2 pixels.
    QVERIFY(qAbs(window.saveButton()->geometry().right() + 1 - (foot->width() - 25)) <= 2);
    QCOMPARE(window.findChild<QPushButton *>("pushButton_1")->height(), 40);
}

// Follows the list's requests through loading, paging, typing and choosing a store. Each change of
// filter has to go back to page 1, and the list has to end with the answer to the latest search.
void TestRingletSettings::protectedNumbersFilterAndPage()
{
    ScriptedAlerts alerts;
    RingletSafePhoneManagerWidget page;
    QTRY_VERIFY(!page.rows().isEmpty());
    const QList<Request> first = fixture->server().requestsTo("call/getstaffInfo");
    QCOMPARE(first.size(), 1);
    // The body is compared byte for byte, so empty filters must add no name or number field at
    // all.
    QCOMPARE(first.at(0).body, FormBody().add("storeid", 0).add("pageindex", 1).toUtf8());
    QVERIFY(page.findChild<QLabel *>("label_des")->text().startsWith(QStringLiteral("安全号：12个")));
    // lastPage() goes one page back, so on page 1 it has to warn.
    page.lastPage();
    QCOMPARE(alertText(alerts.waitForBox()), QStringLiteral("当前已是第一页，无法向前翻页了！"));

    // On page 2, a typed name asks page 1 again, the name before the number.
    QJsonArray rows;
    for (int i = 1; i <= 20; ++i)
        rows.append(QJsonObject{{"id", i}, {"name", QStringLiteral("员工%1").arg(i)}, {"statusname", "已加入"}});
    // A total of 45 at the 20 rows of one reply makes 20 + 20 + 5, so three pages. There has to be
    // a second page for the return to page 1 to be seen.
    fixture->server().script("call/getstaffInfo", Reply::envelope(200, QJsonObject{{"total", 45}, {"data", rows}}));
    page.download_StaffList();
    QTRY_COMPARE(page.pageCount(), 3);
    fixture->server().clearLog();
    page.nextPage();
    QTRY_COMPARE(fixture->server().requestsTo("call/getstaffInfo").size(), 1);
    QCOMPARE(fixture->server().requestsTo("call/getstaffInfo").at(0).field("pageindex"), QStringLiteral("2"));
    fixture->server().clearLog();
    // "&", "=" and the blank would split or alter a form body if they were not encoded. The number
    // is set first and the name second, yet the name has to come first in the request.
    page.findChild<QLineEdit *>("lineEdit_safe_phone")->setText("170&9");
    page.findChild<QLineEdit *>("lineEdit_name")->setText(QStringLiteral("王 &="));
    // The first keystroke's request may be dropped before it is sent, or
    // logged after the second: the two travel on connections of their own.
    auto withName = [&] {
        for (const Request &request : fixture->server().requestsTo("call/getstaffInfo")) {
            if (!request.field("name").isEmpty())
                return request;
        }
        // An empty Request, known by its empty path, means that none with a name has come yet; the
        // wait below goes by that.
        return Request();
    };
    QTRY_VERIFY(!withName().path.isEmpty());
    const Request named = withName();
    QCOMPARE(named.body, FormBody().add("storeid", 0).add("pageindex", 1).add("name", QStringLiteral("王 &="))
                             .add("anquanhao", "170&9").toUtf8());

    // A slow answer to an older search never replaces a newer one.
    fixture->server().clearScripts();
    // The one-time reply, row 1 after 700 ms, is used up by the first request to arrive, and the
    // lasting script answers later ones with row 5 at once. If the page took replies in order of
    // arrival, it would end on row 1.
    fixture->server().scriptOnce("call/getstaffInfo",
                                 Reply::envelope(200, QJsonObject{{"total", 1}, {"data", QJsonArray{rows.at(0)}}})
                                     .withDelay(700));
    fixture->server().script("call/getstaffInfo",
                             Reply::envelope(200, QJsonObject{{"total", 1}, {"data", QJsonArray{rows.at(4)}}}));
    // The log is not cleared here, so the waits below count on from this number: one more for the
    // first search, two more for both answers.
    const int asked = fixture->server().requestsTo("call/getstaffInfo").size();
    page.findChild<QLineEdit *>("lineEdit_name")->setText(QStringLiteral("员"));
    // The slow reply is for the older search once that has arrived.
    QTRY_COMPARE(fixture->server().requestsTo("call/getstaffInfo").size(), asked + 1);
    page.findChild<QLineEdit *>("lineEdit_name")->setText(QStringLiteral("员工5"));
    QTRY_COMPARE(page.rows().size(), 1);
    // One row is shown as soon as the quick answer is in. The test has to wait for the slow one as
    // well, as only that could still replace it.
    QTRY_VERIFY(fixture->server().answerCount("call/getstaffInfo") >= asked + 2);
    QVERIFY(testwaits::settle(&fixture->server()));
    QCOMPARE(page.rows().first()->data().id.value(), qint64(5));

    // A store chosen asks for its id, on page 1.
    fixture->server().clearScripts();
    page.findChild<QLineEdit *>("lineEdit_name")->clear();
    page.findChild<QLineEdit *>("lineEdit_safe_phone")->clear();
    auto *store = page.findChild<QComboBox *>("comboBox_store");
    QTRY_VERIFY(store->count() > 1);
    // The searches the cleared fields start may still come (on a busy
    // machine after the store's): the store's request is looked for among all.
    fixture->server().clearLog();
    page.chooseStoreDeal(1);
    const auto storeRequest = [&] {
        const auto sent = fixture->server().requestsTo("call/getstaffInfo");
        for (const auto &request : sent) {
            // A search without a store sends storeid 0, which is no valid RecordId. That tells the
            // store's request from those the cleared fields may have started.
            if (RecordId::of(request.field("storeid")).isValid())
                return request.field("pageindex");
        }
        return QString();
    };
    QTRY_VERIFY(!storeRequest().isEmpty());
    QCOMPARE(storeRequest(), QStringLiteral("1"));
}

// The boxes are asked for by the order in which they came: 0 the refusal, 1 the unbinding
// question, 2 the empty pool, 3 to 5 the refused pools and 6 the buying text. One more alert on
// the way would shift all that follow.
void TestRingletSettings::protectedNumbersBindAndUnbind()
{
    ScriptedAlerts alerts;
    RingletSafePhoneManagerWidget page;
    QTRY_VERIFY(!page.rows().isEmpty());
    RingletSafePhoneSetListItemView *free = nullptr, *blocked = nullptr;
    for (RingletSafePhoneSetListItemView *row : page.rows()) {
        const bool joined = row->data().statusname == QStringLiteral("已加入");
        // Takes the first row of each kind. Both must be without a number, so that the joined
        // state is what decides between being served and being refused.
        if (!row->data().isyinhao && joined && !free)
            free = row;
        if (!row->data().isyinhao && !joined && !blocked)
            blocked = row;
    }
    QVERIFY(free && blocked);
    // A member who has not joined is refused before any request.
    fixture->server().clearLog();
    blocked->findChild<QPushButton *>("pushButton_yin")->click();
    QCOMPARE(alertText(alerts.waitForBox(0)), QStringLiteral("该账号当前状态不支持操作！"));
    QVERIFY(testwaits::settle(&fixture->server()));
    QVERIFY(fixture->server().requestsTo("call/getbindphone").isEmpty());
    QVERIFY(blocked->findChild<QLabel *>("label_name")->text().contains(QStringLiteral("（")));

    // Binding offers the free numbers of the pool; the second one chosen is bound.
    const RecordId sid = free->data().id;
    const QJsonArray pool = sessionCall(api::call_getbindphone).data.toArray();
    QVERIFY(pool.size() >= 2);
    free->findChild<QPushButton *>("pushButton_yin")->click();
    MoreTipChooseWidget *chooser = nullptr;
    QTRY_VERIFY((chooser = page.findChild<MoreTipChooseWidget *>()) != nullptr);
    fixture->server().clearLog();
    // The signal is sent in place of a click in the chooser. Index 1 and not 0, so that a page
    // which took the first number regardless would be caught by the xid below.
    emit chooser->clickItem(1, pool.at(1).toObject().value("name").toString());
    QTRY_COMPARE(fixture->server().requestsTo("call/agentbindx").size(), 1);
    // State 1 binds and names the number by xid. State 2, further down, unbinds and sends no xid
    // at all.
    QCOMPARE(fixture->server().requestsTo("call/agentbindx").at(0).body,
             FormBody().add("state", 1).add("sid", sid).add("xid", RecordId::of(pool.at(1).toObject().value("id"))).toUtf8());
    RingletSafePhoneSetListItemView *bound = nullptr;
    // The list is searched again on each try until the staff member's row shows a number. "bound"
    // stays null until then and is used only after the wait has succeeded.
    QTRY_VERIFY([&] {
        for (RingletSafePhoneSetListItemView *row : page.rows()) {
            if (row->data().id == sid && row->data().isyinhao)
                bound = row;
        }
        return bound != nullptr;
    }());
    QCOMPARE(bound->data().yinhao, pool.at(1).toObject().value("name").toString());

    // Unbinding asks first, naming the staff member.
    bound->findChild<QPushButton *>("pushButton_yin")->click();
    AlertWidget *ask = alerts.waitForBox(1);
    QCOMPARE(alertText(ask), QStringLiteral("您确定解绑【%1】的安全号码？").arg(bound->data().name));
    fixture->server().clearLog();
    emit ask->sureClick();
    QTRY_COMPARE(fixture->server().requestsTo("call/agentbindx").size(), 1);
    QCOMPARE(fixture->server().requestsTo("call/agentbindx").at(0).body,
             FormBody().add("state", 2).add("sid", sid).toUtf8());
    QTRY_VERIFY([&] {
        for (RingletSafePhoneSetListItemView *row : page.rows()) {
            if (row->data().id == sid)
                return !row->data().isyinhao;
        }
        return false;
    }());

    // An empty pool warns; buying tells the service's number.
    fixture->server().script("call/getbindphone", Reply::envelope(200, QJsonArray{}));
    for (RingletSafePhoneSetListItemView *row : page.rows()) {
        if (row->data().id == sid)
            row->findChild<QPushButton *>("pushButton_yin")->click();
    }
    QCOMPARE(alertText(alerts.waitForBox(2)), QStringLiteral("您的隐号号码库没有可供选择的号码！"));
    // A pool naming a number by no id is refused whole: none of its numbers
    // is offered, so none goes out as number 0.
    const QJsonArray noIds[] = {
        {QJsonObject{{"id", 0}, {"name", "17000000001"}}, pool.at(0)},
        {pool.at(0), QJsonObject{{"name", "17000000002"}}},
        {pool.at(0), QJsonObject{{"id", "7号"}, {"name", "17000000003"}}},
    };
    int box = 3;
    for (const QJsonArray &numbers : noIds) {
        fixture->server().script("call/getbindphone", Reply::envelope(200, numbers));
        fixture->server().clearLog();
        for (RingletSafePhoneSetListItemView *row : page.rows()) {
            if (row->data().id == sid)
                row->findChild<QPushButton *>("pushButton_yin")->click();
        }
        QCOMPARE(alertText(alerts.waitForBox(box++)), replyshape::wrongShapeText());
        QVERIFY(testwaits::settle(&fixture->server()));
        // The log was cleared before each click, so this speaks for the one pool just tried.
        QVERIFY(fixture->server().requestsTo("call/agentbindx").isEmpty());
    }
    page.findChild<QPushButton *>("pushButton_buy")->click();
    UserMessage_DataSqlTable user;
    QCOMPARE(alertText(alerts.waitForBox(box)),
             QStringLiteral("Ringlet号码购买需要线下购买，如需购买请致电联系客服购买，客服电话 %1！")
                 .arg(user.getUserMessage().serviceinfo.companytel));
}

// A staff member deleted from the company no longer holds a protected
// number: it returns to the pool and no longer counts as bound.
void TestRingletSettings::deletedStaffGiveTheirNumberBack()
{
    const QJsonObject before = sessionCall(api::call_getstaffInfo, FormBody().add("storeid", 0).add("pageindex", 1))
                                   .data.toObject();
    const QJsonArray staff = before.value("data").toArray();
    UserMessage_DataSqlTable self;
    const QString me = self.getUserMessage().userinfo.name;
    QJsonObject leaver, heir;
    for (const QJsonValue &v : staff) {
        const QJsonObject row = v.toObject();
        // The first bound member other than the signed-in user becomes the leaver; the isEmpty()
        // test keeps later rows from replacing it.
        if (row.value("name").toString() != me && row.value("isyinhao").toBool() && leaver.isEmpty())
            leaver = row;
    }
    QVERIFY(!leaver.isEmpty());
    for (const QJsonValue &v : staff) {
        const QJsonObject row = v.toObject();
        // The heir has to be someone else of the same store who has joined, as the delete request
        // names this person in housetostaffid. Here the last match is kept, and either would do.
        if (row.value("id") != leaver.value("id") && row.value("storeid") == leaver.value("storeid")
            && row.value("statusname").toString() == QStringLiteral("已加入"))
            heir = row;
    }
    QVERIFY(!heir.isEmpty());
    const QString number = leaver.value("yinhao").toString();
    const SessionOutcome deleted = sessionCall(api::workcenter_delstaff, FormBody()
                                                                            .add("id", RecordId::of(leaver.value("id")))
                                                                            .add("housetostaffid", RecordId::of(heir.value("id")))
                                                                            .add("clientfenpeitype", 0));
    // On failure the server's own message is printed, which tells a refused delete from a number
    // that was not returned.
    QVERIFY2(deleted.success, qPrintable(deleted.message));
    QStringList pool;
    for (const QJsonValue &v : sessionCall(api::call_getbindphone).data.toArray())
        pool << v.toObject().value("name").toString();
    QVERIFY2(pool.contains(number), qPrintable(pool.join(',')));
    const QJsonObject after = sessionCall(api::call_getstaffInfo, FormBody().add("storeid", 0).add("pageindex", 1))
                                  .data.toObject();
    // telbindinfo is text with the bound count before a slash: "5/12" would give 5 here, and 4 is
    // then expected after the delete.
    const int boundBefore = before.value("telbindinfo").toString().section('/', 0, 0).toInt();
    QCOMPARE(after.value("telbindinfo").toString().section('/', 0, 0).toInt(), boundBefore - 1);
}

void TestRingletSettings::hiddenNumberRowCountsAndReveals()
{
    ScriptedAlerts alerts;
    // The number comes as the envelope's text while its data stays null. The markup in it shows
    // whether the row escapes what the server sends.
    fixture->server().script("call/getPhonex", Reply::envelope(200, QJsonValue(), QStringLiteral("170<b>1</b>")));
    fixture->setUser(fixture->demoPhone(), false, {});
    YingHaoListItemView agentRow;
    // This row is never shown, so isVisible() would be false whatever the rights are. isHidden()
    // tells whether the button was hidden on purpose.
    QVERIFY(agentRow.findChild<QPushButton *>("pushButton_realNum")->isHidden());

    // The row is made after the user is changed, so it starts out under the new rights. With 111
    // among them the real number may be revealed.
    fixture->setUser(fixture->demoPhone(), false, {111});
    YingHaoListItemView row;
    QSignalSpy logged(&row, &YingHaoListItemView::watchPhone);
    // The listing past an int the safe number is asked for goes out whole.
    row.setLinkPeople(RecordId::of("3000000000"), QStringLiteral("甲"), QStringLiteral("138 1234 5678"));
    QCOMPARE(row.findChild<QPushButton *>("pushButton_title")->text(), QStringLiteral("甲（隐号模式）"));
    QVERIFY(!row.findChild<QPushButton *>("pushButton_realNum")->isHidden());
    row.findChild<QPushButton *>("pushButton_call")->click();
    QTRY_COMPARE(logged.size(), 1);
    // "138 1234 5678" loses its blanks and keeps its first three and last four digits:
    // 138****5678. The check on the whole body makes sure that the middle digits do not slip out
    // in another field.
    QCOMPARE(fixture->server().requestsTo("call/getPhonex").at(0).field("wphone"), QStringLiteral("138****5678"));
    QCOMPARE(fixture->server().requestsTo("call/getPhonex").at(0).field("itemid"), QStringLiteral("3000000000"));
    QVERIFY(!QString::fromUtf8(fixture->server().requestsTo("call/getPhonex").at(0).body).contains("1234"));
    // The row keeps the number exactly as sent, and only the text of the tip is escaped. Escaping
    // the stored value would spoil it for other uses.
    QCOMPARE(row.safeNumber(), QStringLiteral("170<b>1</b>"));
    const QString tip = alertText(alerts.waitForBox(0));
    QVERIFY(tip.contains(QStringLiteral("170&lt;b&gt;1&lt;/b&gt;")));
    auto *time = row.findChild<QPushButton *>("pushButton_time");
    QCOMPARE(time->text(), QStringLiteral("60s"));
    QVERIFY(!time->isEnabled());
    // The countdown is stepped by hand to save a minute's wait. Sixty steps take 60s to 0s, and it
    // needs one more, the 61st, to bring back the dial text and enable the button.
    for (int second = 1; second <= 60; ++second)
        row.timRun();
    QCOMPARE(time->text(), QStringLiteral("0s"));
    row.timRun();
    QCOMPARE(time->text(), QStringLiteral("拨打"));
    QVERIFY(time->isEnabled());
    time->click();
    QTRY_COMPARE(logged.size(), 2);
    QCOMPARE(time->text(), QStringLiteral("60s"));

    // A reveal is logged once; an answer without a number is a failure.
    row.findChild<QPushButton *>("pushButton_realNum")->click();
    QCOMPARE(logged.size(), 3);
    // Box 2, because the two calls before have each brought up their own tip, 0 and 1.
    QCOMPARE(alertText(alerts.waitForBox(2)), QStringLiteral("真实号码 13812345678"));
    fixture->server().script("call/getPhonex", Reply::envelope(200, QJsonValue(), QString()));
    row.backYinHao();
    row.findChild<QPushButton *>("pushButton_call")->click();
    QCOMPARE(alertText(alerts.waitForBox(3)), QStringLiteral("获取安全号失败，请稍后重试！"));
    // The failed call must not be logged, so the count stays at two calls and one reveal.
    QCOMPARE(logged.size(), 3);
    QVERIFY(row.shownNumber().isEmpty());
}

// A contact with a long name keeps the row in its place: the name is cut with
// "…" (whole as the tooltip) and "拨打", then the countdown, stay in the row.
void TestRingletSettings::hiddenNumberRowKeepsItsWidth()
{
    ScriptedAlerts alerts;
    fixture->server().script("call/getPhonex", Reply::envelope(200, QJsonValue(), QStringLiteral("17000000000")));
    fixture->setUser(fixture->demoPhone(), true, {});
    const QString name(40, QChar(0x5BB6));
    QWidget host;
    // A layout gives a top-level window its minimum size, so a row that needed more room would
    // push the host wider than 561. That is why the width is checked again after each change of
    // the row.
    host.resize(561, 30);
    auto *layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new YingHaoListItemView(&host);
    layout->addWidget(row);
    row->setLinkPeople(RecordId::of("42"), name, QStringLiteral("13812345678"));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const auto inside = [&host](QWidget *button) {
        // The mapped point lies one past the button's last column, so being equal to the host's
        // width still counts as inside.
        return button->isVisible() && button->mapTo(&host, QPoint(button->width(), 0)).x() <= host.width();
    };
    auto *call = row->findChild<QPushButton *>("pushButton_call");
    QTRY_VERIFY(inside(call));
    QCOMPARE(host.width(), 561);
    QCOMPARE(shownAs(row->findChild<QPushButton *>("pushButton_title")->toolTip()), QStringLiteral("%1（隐号模式）").arg(name));
    call->click();
    auto *time = row->findChild<QPushButton *>("pushButton_time");
    QTRY_VERIFY(inside(time));
    QCOMPARE(host.width(), 561);
    QCOMPARE(shownAs(row->findChild<QPushButton *>("pushButton_safephone")->toolTip()),
             QStringLiteral("%1 17000000000(安全号)").arg(name));
}

void TestRingletSettings::refusedAmountHasTheKeyboard_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("warning");
    QTest::newRow("below nothing") << "-5" << "请填写充值的金额";
    // This amount is above zero and fails only for its third decimal, so it has to bring its own
    // warning and not the one for a missing amount.
    QTest::newRow("three decimals") << "1.234" << "充值金额最多精确到分（两位小数）";
}

// 充值: an amount refused leaves the keyboard in the amount when the warning
// closes, for it to be put right.
void TestRingletSettings::refusedAmountHasTheKeyboard()
{
    QFETCH(QString, amount);
    QFETCH(QString, warning);
    // The opener does nothing, so no browser starts even if an amount were let through.
    RingletRechargeWidget::setPageOpener([](const QString &) {});
    // The row only describes the case: how to make the page, what to type, which button to press,
    // which warning to expect and which field must then have the keyboard.
    // refusedFieldHasKeyboard() carries it out.
    keyboard::RefusedRow row;
    row.open = [](QWidget *host) { return new RingletRechargeWidget(host); };
    row.fill = [amount](QWidget *page) { page->findChild<QLineEdit *>("lineEdit_money")->setText(amount); };
    row.button = keyboard::buttonNamed("submitButton");
    row.warning = warning;
    row.field = keyboard::widgetNamed("lineEdit_money");
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboard(row));
    RingletRechargeWidget::setPageOpener(nullptr);
}

// The macro needs only the class declaration, so test functions may still be defined after it.
QTEST_MAIN(TestRingletSettings)
void TestRingletSettings::tickedGradeIsWorkUntilSaved_data()
{
    QTest::addColumn<QStringList>("steps"); // tick (Space on 观望(D)), save (应用)
    QTest::addColumn<bool>("asks");
    QTest::newRow("观望(D) ticked") << QStringList{"tick"} << true;
    // Two ticks lead back to the loaded state. No question is due then, so the page has to compare
    // values and not just remember that something was touched.
    QTest::newRow("ticked and taken back") << QStringList{"tick", "tick"} << false;
    QTest::newRow("ticked and saved") << QStringList{"tick", "save"} << false;
}

// A grade ticked in Ringlet设置 (观望(D), "D级" before the company's titles
// are stored) is work: Escape asks before it is dropped,
// until it is taken back or saved.
void TestRingletSettings::tickedGradeIsWorkUntilSaved()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, asks);
    ScriptedAlerts alerts;
    QWidget host;
    host.resize(1000, 800);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *page = new RingletBaseSetWidget;
    // The QPointer turns null when the pop-up is deleted, which is how the end of the test sees
    // whether Escape closed it.
    QPointer<QWidget> popup = keyboard::framed(&host, page, QStringLiteral("Ringlet设置"), QSize(850, 650));
    QTRY_VERIFY(page->isLoaded());
    // The sale listings' grades show once 房源本 and 出售房源 are on.
    for (const char *name : {"checkBox_houseBook", "checkBox_houseBook_sale"}) {
        auto *box = page->findChild<QCheckBox *>(name);
        // Clicked only when off, because a click on a ticked box would clear it and hide the
        // grades below.
        if (!box->isChecked())
            box->click();
    }
    auto *grade = page->findChild<QCheckBox *>("checkBox_houseBook_sale_d");
    QTRY_VERIFY(grade->isVisible());
    // Keyboard focus is given only within the active window, so the keys wait until the pop-up is
    // active.
    QTRY_VERIFY(popup->isActiveWindow());
    for (const QString &step : qAsConst(steps)) {
        if (step == QLatin1String("tick")) {
            grade->setFocus();
            QTest::keyClick(grade, Qt::Key_Space);
        } else {
            page->findChild<QPushButton *>("pushButton_sure")->click();
            QCOMPARE(alertText(alerts.waitForBox()), QStringLiteral("设置成功！"));
            // The success message is closed first, so that the Escape below meets the pop-up and
            // not this box. It is the first box shown, as a row saves at most once.
            alerts.shown.first()->closeWidget();
        }
    }
    grade->setFocus();
    // A check box leaves Escape unhandled, so the key event travels up through its parents, and
    // the pop-up can answer it.
    QTest::keyClick(grade, Qt::Key_Escape);
    if (asks) {
        QVERIFY2(alerts.boxWith(QStringLiteral("内容尚未保存，确定要关闭吗？")), "Escape dropped the ticked grade");
        QVERIFY(popup);
    } else {
        // Closing may be finished by the event loop, so the pop-up's end is waited for. Only then
        // are the alerts gone through, and a box already deleted gives an empty text, which
        // passes.
        QTRY_VERIFY(!popup);
        for (const QPointer<AlertWidget> &box : qAsConst(alerts.shown))
            QVERIFY(alertText(box) != QStringLiteral("内容尚未保存，确定要关闭吗？"));
    }
}

#include "tst_ringletsettings.moc"
