#include "KeyboardKit.h"
#include "support/TestIds.h"
#include "StepsFixture.h"
#include "TestSupport.h"
#include "../widgets/ScriptedAlerts.h"
#include "widgets/requests/FormSender.h"

#include "contract/ContractSetWidget.h"
#include "contract/settings/ContractBaseSetItemView.h"
#include "contract/settings/ContractStepGroupAddOrEditWidget.h"
#include "contract/settings/ContractStepGroupItemView.h"
#include "contract/settings/ContractStepModelSetWidget.h"
#include "contract/settings/RentContractSetWidget.h"
#include "contract/settings/SaleContractSetWidget.h"
#include "contract/steps/EditContractStepWidget.h"
#include "contract/ContractStepHistoryWidget.h"
#include "contract/detail/ContractGetMoneyHistoryWidget.h"
#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/LiteralText.h"
#include "widgets/rights/CustomTreeWidget.h"
#include "widgets/rights/PermissionContractWidget.h"
#include "widgets/lists/SortWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeySequence>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>

using standin::Reply;
using standin::Request;
using standin::StandinServer;
using StepsFixture::alertText;
using StepsFixture::newestChild;

namespace {

// These paths both script the replies and count the requests, so they have to match what the pages
// ask for exactly; otherwise a test waits for a request that is never counted.
const QString kJobAuth = QStringLiteral("workcenter/jobauthInfo");
const QString kJobEdit = QStringLiteral("workcenter/jobedit");
const QString kSaleSet = QStringLiteral("app/scontractSetting");
const QString kRentSet = QStringLiteral("app/scontractrentsetting");
const QString kStepSetting = QStringLiteral("app/scontractstepsetting");
const QString kStepAdd = QStringLiteral("app/scontractstepadd");
const QString kStepModify = QStringLiteral("app/scontractstepmodify");
const QString kTemplateAdd = QStringLiteral("app/scontractstepmodadd");
const QString kTemplateModify = QStringLiteral("app/scontractstepmodmodify");

using Fields = QList<QPair<QString, QString>>;


// Builds one job's rights: module 2, then the contract module 5. The flag turns items 36, 21, 22
// and 89 on or off, which tells two jobs' answers apart. Items 23 and 28 and the second entry 21
// stay fixed. Item 21 appearing twice and item 89 having no range are cases the merge test relies
// on.
QJsonArray rightsOf(int jobId, bool selected)
{
    QJsonArray contract{QJsonObject{{"id", 21}, {"selected", selected}, {"range", 1}, {"title", "录入合同"}},
                        QJsonObject{{"id", 22}, {"selected", selected}, {"range", 2}},
                        QJsonObject{{"id", 23}, {"selected", false}, {"range", 3}},
                        QJsonObject{{"id", 89}, {"selected", selected}},
                        QJsonObject{{"id", 28}, {"selected", true}, {"range", 3}},
                        QJsonObject{{"id", 21}, {"selected", false}, {"range", 0}, {"title", "second"}}};
    return QJsonArray{QJsonObject{{"id", 2}, {"title", "房源"}, {"job", jobId},
                                  {"content", QJsonArray{QJsonObject{{"id", 36}, {"selected", selected}}}}},
                      QJsonObject{{"id", 5}, {"title", "合同"}, {"content", contract}}};
}

// Parsing the field makes comparisons independent of spacing and key order. Text that is no JSON
// array gives an empty array, which then fails against the expected rows.
QJsonArray sentArray(const Request &request, const QString &key)
{
    return QJsonDocument::fromJson(request.field(key).toUtf8()).array();
}


// Types text into the newest one-line input pop-up of page and confirms it.
void typeIntoInput(QWidget *page, const QString &text)
{
    auto *input = newestChild<AddNewTagWidget>(page);
    // QVERIFY leaves only this helper. With no pop-up open the failure is recorded, but the
    // calling test runs on to its next line.
    QVERIFY(input);
    input->setText(text);
    input->findChild<QPushButton *>(QStringLiteral("sureButton"))->click();
}

} // namespace

// The contract settings window against scripted replies: the rights of one
// job saved only under that job whatever order the replies come in, the
// sale and rent settings with their local column copies, and the step
// templates page acting on the step a row shows.
class TestContractSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lateRightsOfAnotherJobDropped();
    void noSaveUntilRightsAreIn();
    void changesMergeIntoTheContractModule();
    void whoSeesJobsAndTemplates_data();
    void whoSeesJobsAndTemplates();
    void kindSettingsSave_data();
    void kindSettingsSave();
    void kindSettingsChecks();
    void kindSettingsMissingKeysReadEmpty();
    void kindSettingsOfWrongPartsNotSaved_data();
    void kindSettingsOfWrongPartsNotSaved();
    void emptyAnswersShowNone_data();
    void emptyAnswersShowNone();
    void templatesPage();
    void templatesPageReadsSpeltLists_data();
    void templatesPageReadsSpeltLists();
    void failedMoveThenRenameRenamesShownStep();
    void stepRenamedToNothingKeepsItsName();
    void renamedOrMovedStepKeepsTheKeyboard_data();
    void renamedOrMovedStepKeepsTheKeyboard();
    void refusedStepNameHasTheKeyboard();
    void changeBeforeTheReloadKeepsTheLastChange_data();
    void changeBeforeTheReloadKeepsTheLastChange();
    void newStepWithCommaRefused();
    void templateForm();
    void templateFormTabsToSubmit();
    void templateFormShowsStepNamesAsSent();
    void doublePressSendsOnce_data();
    void doublePressSendsOnce();

private:
    // Owns the alert recorder and the server that m_ui and m_server point into, so those two are
    // usable only between init() and cleanup().
    std::unique_ptr<StepsFixture::Session> m_session;
    RecordingRequestUi *m_ui = nullptr;
    StandinServer *m_server = nullptr;
};

void TestContractSettings::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestContractSettings::init()
{
    m_session = std::make_unique<StepsFixture::Session>();
    // If the session does not start, init() ends here and Qt Test skips the test function, so no
    // test runs with the pointers below unset.
    QVERIFY(m_session->started());
    m_ui = &m_session->ui;
    m_server = &m_session->server;
    StepsFixture::signInAs(true);
    // Job 11 is at index 0 of the job tree and job 12 at index 1. The second name carries markup
    // and an ampersand, so a place that treats names as rich text or as a shortcut shows up.
    StepsFixture::storeJobs(QJsonArray{QJsonObject{{"id", 11}, {"name", "店长"}},
                                       QJsonObject{{"id", 12}, {"name", "置业顾问<b>&"}}});
    // One record serves both the sale and the rent settings. Its showtype is a list spelt as text,
    // not a JSON array.
    const QJsonObject record{{"tags", "学区"}, {"chargetype", "中介费"},
                             {"showtype", R"([{"choose":true,"id":37},{"choose":true,"id":36}])"}};
    m_server->script(kSaleSet, Reply::envelope(200, record));
    m_server->script(kRentSet, Reply::envelope(200, record));
    // Three steps in the order 3, 5, 9 and two templates make five rows on the page. Template 12
    // names its steps as 9, 3, against the company's order, and template 14 names 77, which is no
    // step. Several tests count on these details.
    m_server->script(kStepSetting,
                     Reply::envelope(200, QJsonObject{{"stepinfo", QJsonArray{QJsonObject{{"id", 3}, {"name", "网签"}},
                                                                              QJsonObject{{"id", 5}, {"name", "缴税<i>"}},
                                                                              QJsonObject{{"id", 9}, {"name", "过户"}}}},
                                                      {"stepgroup", QJsonArray{QJsonObject{{"id", 12}, {"name", "全款"},
                                                                                           {"step", QJsonArray{9, 3}}},
                                                                               QJsonObject{{"id", 14}, {"name", "空"},
                                                                                           {"step", QJsonArray{77}}}}}}));
    // The answer depends on the job asked for: job 12 gets the ticked rights, any other job the
    // unticked ones. A reply set with scriptOnce is used ahead of this handler.
    m_server->setHandler(kJobAuth, [](const Request &request) {
        const int id = request.field("id").toInt();
        return Reply::envelope(200, rightsOf(id, id == 12));
    });
}

void TestContractSettings::cleanup()
{
    // Takes the server and the recorder with it: m_ui and m_server must not be used again until
    // the next init() sets them.
    m_session.reset();
}

void TestContractSettings::lateRightsOfAnotherJobDropped()
{
    ScriptedAlerts alerts;
    ContractSetWidget window;
    // The first job's rights come late, after the second job was chosen.
    m_server->scriptOnce(kJobAuth, Reply::envelope(200, rightsOf(11, false)).withDelay(500));
    // Emitting the signal stands for a click on the first job and needs no mouse position in the
    // tree.
    emit window.jobTree()->clickIndex(0);
    QVERIFY(!window.saveButton()->isEnabled());
    // The first request must have arrived before the second job is chosen. Otherwise the delayed
    // reply, which is good for one request, could go to job 12.
    QTRY_COMPARE(m_server->requestsTo(kJobAuth).size(), 1);
    emit window.jobTree()->clickIndex(1);
    // A button reads a single "&" as a shortcut mark, so the name's ampersand is doubled here. The
    // alert at the end of this test shows it once.
    QCOMPARE(window.saveButton()->text(), QStringLiteral("保存<置业顾问<b>&&>设置"));
    QCOMPARE(window.pages()->currentIndex(), 0);
    // The answer for job 12 is not delayed, so it is the one that enables the button.
    QTRY_VERIFY(window.saveButton()->isEnabled());
    QCOMPARE(window.heldJobId().value(), qint64(12));
    // The slow answer for the first job comes after: once it is read, the
    // second job is still the one held.
    QVERIFY(testwaits::settle(m_server));
    QCOMPARE(window.heldJobId().value(), qint64(12));
    // Item 22 is ticked only in the rights of job 12. Had the late answer been taken, the box
    // would be clear.
    QVERIFY(window.authPage()->itemBox(22)->isChecked());

    m_server->script(kJobEdit, Reply::envelope(200));
    window.saveButton()->click();
    QTRY_COMPARE(m_server->requestsTo(kJobEdit).size(), 1);
    const Request sent = m_server->requestsTo(kJobEdit).at(0);
    // The form is a list of pairs, so the order is checked as well: content first, then the job's
    // id.
    QCOMPARE(sent.form.at(0).first, QStringLiteral("content"));
    QCOMPARE(sent.form.at(1), (QPair<QString, QString>{"id", "12"}));
    // Nothing was changed on the page, so the rights go back just as they came, with both entries
    // of item 21.
    QCOMPARE(sentArray(sent, "content"), rightsOf(12, true));
    AlertWidget *tip = alerts.waitForBox(0);
    QCOMPARE(alertText(tip), QStringLiteral("保存<置业顾问<b>&>权限设置成功！"));
}

void TestContractSettings::noSaveUntilRightsAreIn()
{
    ScriptedAlerts alerts;
    ContractSetWidget window;
    emit window.jobTree()->clickIndex(0);
    QTRY_VERIFY(window.saveButton()->isEnabled());
    QCOMPARE(window.heldJobId().value(), qint64(11));

    // The second job's rights never arrive in a usable shape.
    m_server->scriptOnce(kJobAuth, Reply::envelope(405, QJsonValue(), QStringLiteral("职位不存在")));
    emit window.jobTree()->clickIndex(1);
    QTRY_VERIFY(m_ui->events.contains(QStringLiteral("warning:职位不存在")));
    QVERIFY(!window.saveButton()->isEnabled());
    // The held id drops to 0 instead of staying at 11: the rights of the first job must not be
    // saved while the second is chosen.
    QCOMPARE(window.heldJobId().value(), qint64(0));
    // Calls the save past its disabled button. submitModify() itself has to refuse while no job is
    // held.
    window.submitModify();
    // A tick made now has no rights to merge into and must not create any.
    emit window.authPage()->itemBox(21)->clicked(true);
    QVERIFY(window.jobRights().isEmpty());

    // The code says success but the data is text, not an array. This case gets its own alert,
    // while the refusal above reached the user as the server's warning.
    m_server->scriptOnce(kJobAuth, Reply::envelope(200, QJsonValue("no rights")));
    emit window.jobTree()->clickIndex(1);
    QCOMPARE(alertText(alerts.waitForBox(0)), QStringLiteral("职位权限数据有误，请稍后重试！"));
    QVERIFY(!window.saveButton()->isEnabled());
    window.submitModify();
    QVERIFY(testwaits::settle(m_server));
    // Counted only after settling, because a request still on its way would otherwise be missed.
    // Neither of the two direct saves may have sent one.
    QCOMPARE(m_server->requestsTo(kJobEdit).size(), 0);
}

void TestContractSettings::changesMergeIntoTheContractModule()
{
    ScriptedAlerts alerts;
    ContractSetWidget window;
    emit window.jobTree()->clickIndex(0);
    QTRY_VERIFY(window.saveButton()->isEnabled());
    PermissionContractWidget *page = window.authPage();
    QCOMPARE(page->rangeBox(21)->currentText(), QStringLiteral("全公司"));   // the second item 21 filled last
    // Item 28 came with range 3, which this text stands for, while range 0 is the whole company.
    QCOMPARE(page->rangeBox(28)->currentText(), QStringLiteral("所在管理区域"));
    QSignalSpy changes(page, &PermissionContractWidget::valueChange);
    page->itemBox(22)->click();
    // Qt sends activated only for a choice the user makes, so it is emitted by hand with the index
    // of the wanted text.
    emit page->rangeBox(28)->activated(page->rangeBox(28)->findText(QStringLiteral("全公司")));
    QCOMPARE(changes.size(), 2);
    // Each report carries all the items the page holds, not just the changed one.
    const QList<QVariantMap> reported = changes.last().at(0).value<QList<QVariantMap>>();
    QList<int> order;
    for (const QVariantMap &item : reported)
        order << item.value("id").toInt();
    // Six entries were received but five are reported, in ascending id order: the two entries with
    // id 21 share one place on the page, and 89 comes after 28 although it was sent before it.
    QCOMPARE(order, (QList<int>{21, 22, 23, 28, 89}));

    m_server->script(kJobEdit, Reply::envelope(200));
    window.saveButton()->click();
    QTRY_COMPARE(m_server->requestsTo(kJobEdit).size(), 1);
    const QJsonArray sent = sentArray(m_server->requestsTo(kJobEdit).at(0), "content");
    const QJsonArray before = rightsOf(11, false);
    QCOMPARE(sent.at(0), before.at(0));   // other modules as received
    const QJsonArray content = sent.at(1).toObject().value("content").toArray();
    const QJsonArray original = before.at(1).toObject().value("content").toArray();
    // The merge replaces entries where they stand and neither adds nor drops any: the five
    // reported items go back into a list of six.
    QCOMPARE(content.size(), original.size());
    // Index 1 is item 22, ticked above.
    QCOMPARE(content.at(1).toObject().value("selected"), QJsonValue(true));
    // Index 4 is item 28, whose range went from 3 to 0.
    QCOMPARE(content.at(4).toObject().value("range"), QJsonValue(0));
    // Item 21 appears twice: the page holds the second and replaces the first.
    QCOMPARE(content.at(0).toObject().value("title"), QJsonValue("second"));
    // The second entry of item 21 stays as it was received.
    QCOMPARE(content.at(5), original.at(5));
    QCOMPARE(alertText(alerts.waitForBox(0)), QStringLiteral("保存<店长>权限设置成功！"));
}

void TestContractSettings::whoSeesJobsAndTemplates_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("jobs");
    QTest::addColumn<bool>("templates");
    QTest::newRow("manager") << true << false << true << true;
    // Item 89 opens the templates but not the list of jobs, which is for the manager.
    QTest::newRow("agent with item 89") << false << true << false << true;
    QTest::newRow("agent") << false << false << false << false;
}

void TestContractSettings::whoSeesJobsAndTemplates()
{
    QFETCH(bool, manager);
    QFETCH(bool, right);
    QFETCH(bool, jobs);
    QFETCH(bool, templates);
    // Replaces the manager sign-in made by init(). It has to come before the window is built,
    // since what is hidden is checked directly afterwards.
    StepsFixture::signInAs(manager, right ? QList<QPair<int, int>>{{89, 0}} : QList<QPair<int, int>>{});
    ContractSetWidget window;
    // isHidden() tells whether a widget was hidden explicitly. The window is never shown here, so
    // isVisible() would be false for everything.
    QCOMPARE(!window.jobTree()->isHidden(), jobs);
    QCOMPARE(!window.tabButton(3)->isHidden(), templates);
    window.showSetPage(3);
    // Without the right the page is not just hidden: asking for it creates none, and stepPage()
    // stays null.
    QCOMPARE(window.stepPage() != nullptr, templates);
    window.showSetPage(2);
    QCOMPARE(window.pages()->currentWidget(), static_cast<QWidget *>(window.rentPage()));
    QVERIFY(window.tabButton(2)->styleSheet().startsWith("background-color: rgb(255, 255, 255);"));
    QCOMPARE(window.tabButton(1)->styleSheet(), QStringLiteral("background:transparent;border:0px;color: rgb(80, 80, 80);"));
    // There is no page 7. The highlight leaves tab 2, but the rent page stays in view.
    window.showSetPage(7);
    QCOMPARE(window.tabButton(2)->styleSheet(), QStringLiteral("background:transparent;border:0px;color: rgb(80, 80, 80);"));
    QCOMPARE(window.pages()->currentWidget(), static_cast<QWidget *>(window.rentPage()));
}

void TestContractSettings::kindSettingsSave_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("sale") << 1;
    QTest::newRow("rent") << 2;
}

void TestContractSettings::kindSettingsSave()
{
    QFETCH(int, kind);
    const bool sale = kind == 1;
    ScriptedAlerts alerts;
    const QString loadPath = sale ? kSaleSet : kRentSet;
    const QString savePath = sale ? QStringLiteral("app/scontractSettingUpdate") : QStringLiteral("app/scontractrentsettingupdate");
    const QString showSort = sale ? QStringLiteral("salecontractshowsort") : QStringLiteral("rentcontractshowsort");
    const QString setColumn = sale ? QStringLiteral("salecontractset") : QStringLiteral("rentcontractset");
    // Item 36 is stored as not chosen, and 999 is an id the page does not know.
    const QString showtype = R"([{"choose":true,"id":37},{"choose":false,"id":36},{"choose":true,"id":999}])";
    // The tags hold an empty entry between two commas, and zz is a key the page has no field for.
    m_server->script(loadPath, Reply::envelope(200, QJsonObject{{"tags", "学区,,急售"}, {"chargetype", "中介费,评估费"},
                                                                {"showtype", showtype}, {"zz", 1}}));
    ContractSetWidget window;
    QSignalSpy success(&window, &ContractSetWidget::setSuccess);
    window.showSetPage(kind);
    // Both pages share this base class, so the rest of the test is the same for sale and rent.
    ContractKindSetWidget *page = sale ? static_cast<ContractKindSetWidget *>(window.salePage())
                                       : static_cast<ContractKindSetWidget *>(window.rentPage());
    QTRY_COMPARE(page->tags(), (QStringList{"学区", "", "急售"}));
    // The empty tag is held in the list but not drawn: three entries give two items in the grid.
    QCOMPARE(page->tagGrid()->getItemList().size(), 2);
    QCOMPARE(page->chargeTypeGrid()->getItemList().at(0).value("defalut").toBool(), true);
    const QVariantMap row = BaseMessage_SqlTable().readMessage();
    // The local copy keeps the column list as received, with the unknown id 999 still in it.
    QCOMPARE(row.value(showSort).toString(), showtype);
    // The whole record is stored as compact JSON, zz included, its keys in QJsonObject's
    // alphabetical order. showtype is a text inside that JSON, so its quotes must be escaped: it
    // is serialised as the only entry of an array, then the two brackets are cut off.
    QCOMPARE(row.value(setColumn).toString(),
             QStringLiteral(R"({"chargetype":"中介费,评估费","showtype":%1,"tags":"学区,,急售","zz":1})")
                 .arg(QString::fromUtf8(QJsonDocument(QJsonArray{showtype}).toJson(QJsonDocument::Compact)).mid(1).chopped(1)));
    // Stored columns come first in stored order, unknown ids dropped.
    const QList<QVariantMap> columns = page->columnGrid()->storedItems();
    // Columns the stored list does not mention follow behind it, so there are more than the two
    // known ids.
    QVERIFY(columns.size() > 2);
    QCOMPARE(columns.at(0).value("id").toInt(), 37);
    QCOMPARE(columns.at(1).value("id").toInt(), 36);

    // A comma would split the entry when the list comes back.
    page->addTagButton()->click();
    typeIntoInput(page, QStringLiteral("满五,唯一"));
    QCOMPARE(alertText(alerts.waitForBox(0)), QStringLiteral("合同标签不能包含\",\""));
    // A refused entry leaves the pop-up open, and the next input goes into that same pop-up.
    QVERIFY(newestChild<AddNewTagWidget>(page));
    QCOMPARE(page->tags().size(), 3);
    // Characters that form encoding or QString::arg() could alter, and a blank, have to come
    // through unchanged to the request checked below.
    typeIntoInput(page, QStringLiteral("满五 & 唯一=%1"));
    QCOMPARE(page->tags().last(), QStringLiteral("满五 & 唯一=%1"));
    page->addChargeTypeButton()->click();
    typeIntoInput(page, QStringLiteral("a,b"));
    QCOMPARE(alertText(alerts.waitForBox(1)), QStringLiteral("收费科目不能包含\",\""));
    QCOMPARE(page->chargeTypes().size(), 2);
    // The refused subject left this pop-up open as well, so it is closed by hand before saving.
    newestChild<AddNewTagWidget>(page)->findChild<QPushButton *>("cancleButton")->click();

    m_server->script(savePath, Reply::envelope(200));
    page->applyButton()->click();
    QTRY_COMPARE(m_server->requestsTo(savePath).size(), 1);
    const Request sent = m_server->requestsTo(savePath).at(0);
    // Exactly three fields are sent: zz was stored locally but does not go back to the server.
    QCOMPARE(sent.form.size(), 3);
    // The empty entry keeps its place, so saving does not alter tags the user never touched.
    QCOMPARE(sent.form.at(0), (QPair<QString, QString>{"tags", QStringLiteral("学区,,急售,满五 & 唯一=%1")}));
    QCOMPARE(sent.form.at(1), (QPair<QString, QString>{"chargetype", QStringLiteral("中介费,评估费")}));
    QCOMPARE(sent.form.at(2).first, QStringLiteral("showtype"));
    const QString columnsSent = sent.form.at(2).second;
    // Only the start is compared, as the columns that were not stored come after these two. Item
    // 36 keeps its place though it is not chosen.
    QVERIFY(columnsSent.startsWith(R"([{"choose":true,"id":37},{"choose":false,"id":36})"));
    QTRY_COMPARE(success.size(), 1);
    // After a save the local copy holds the columns sent, replacing the text stored at loading.
    QCOMPARE(BaseMessage_SqlTable().readMessage().value(showSort).toString(), columnsSent);
}

void TestContractSettings::kindSettingsChecks()
{
    ScriptedAlerts alerts;
    // An empty showtype leaves no column chosen, which is what the save below must refuse.
    m_server->script(kSaleSet, Reply::envelope(200, QJsonObject{{"tags", "学区"}, {"chargetype", "中介费"}, {"showtype", ""}}));
    SaleContractSetWidget page;
    QTRY_COMPARE(page.tags(), QStringList{"学区"});
    QSignalSpy closing(&page, &SaleContractSetWidget::closeWidget);
    page.applyButton()->click();
    QCOMPARE(alertText(alerts.waitForBox(0)), QStringLiteral("请至少选择一项显示"));
    // A wrong-shaped reload keeps what was loaded and stored.
    m_server->script(kSaleSet, Reply::envelope(200, QJsonArray{1}));
    // A marker text in the local copy: if the reload stored or cleared anything, it would be gone.
    BaseMessage_SqlTable().updateValue("salecontractset", "{\"tags\":\"学区\"}");
    page.downloadContractSet();
    // The first answer is from the load made when the page was built, the second from the call
    // above.
    QTRY_COMPARE(m_server->answerCount(kSaleSet), 2);
    QVERIFY(testwaits::settle(m_server));
    QCOMPARE(page.tags(), QStringList{"学区"});
    QCOMPARE(BaseMessage_SqlTable().readMessage().value("salecontractset").toString(), QStringLiteral("{\"tags\":\"学区\"}"));
    page.cancelButton()->click();
    QCOMPARE(closing.size(), 1);
    // Neither the refused save nor closing the page may send the settings.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/scontractSettingUpdate")).size(), 0);
}

void TestContractSettings::kindSettingsOfWrongPartsNotSaved_data()
{
    // A usable column list, so the first two rows below have exactly one unusable part each.
    const QString columns = R"([{"choose":true,"id":37},{"choose":true,"id":36}])";
    QTest::addColumn<QJsonObject>("record");
    // A number sent for the tags would read as its digits: a flag is no text.
    QTest::newRow("tags a flag") << QJsonObject{{"tags", true}, {"chargetype", "中介费"}, {"showtype", columns}};
    QTest::newRow("subjects a list")
        << QJsonObject{{"tags", "学区"}, {"chargetype", QJsonArray{"中介费"}}, {"showtype", columns}};
    QTest::newRow("columns a record")
        << QJsonObject{{"tags", "学区"}, {"chargetype", "中介费"}, {"showtype", QJsonObject{{"id", 37}}}};
}

// A record that holds no tags or subjects yet is no failed load: the page
// reads none, and "应用" may store what the user adds.
void TestContractSettings::kindSettingsMissingKeysReadEmpty()
{
    ScriptedAlerts alerts;
    m_server->script(kSaleSet, Reply::envelope(200, QJsonObject{{"chargetype", "中介费"}}));
    SaleContractSetWidget page;
    // Waits on the key that was sent. The tags cannot show whether the reply has been read, as
    // none came.
    QTRY_COMPARE(page.chargeTypes(), QStringList{"中介费"});
    // Splitting an empty text gives one empty entry, so a missing key reads as a list of one empty
    // string, not as an empty list.
    QCOMPARE(page.tags(), QStringList{QString()});
    QVERIFY(page.applyButton()->isEnabled());
    QVERIFY(alerts.shown.isEmpty());
}

// A record whose tags or subjects are no texts was read as none: "应用"
// replaced the company's with the one entry added.
void TestContractSettings::kindSettingsOfWrongPartsNotSaved()
{
    QFETCH(QJsonObject, record);
    ScriptedAlerts alerts;
    m_server->script(kSaleSet, Reply::envelope(200, record));
    SaleContractSetWidget page;
    QCOMPARE(alertText(alerts.waitForBox(0)), QStringLiteral("合同设置读取失败，请稍后重试！"));
    QVERIFY(!page.applyButton()->isEnabled());
    // Calls the save past the disabled button: submitSet() itself has to refuse after a failed
    // load.
    page.submitSet();
    QVERIFY(testwaits::settle(m_server));
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/scontractSettingUpdate")).size(), 0);
}

void TestContractSettings::emptyAnswersShowNone_data()
{
    // What the server answers a company that never kept these settings or
    // steps: no failure, but a page with none on which the first are entered.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QJsonValue>("answer");
    QTest::newRow("sale settings: data null") << "sale" << QJsonValue(QJsonValue::Null);
    QTest::newRow("sale settings: data left out") << "sale" << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("sale settings: tags null")
        << "sale" << QJsonValue(QJsonObject{{"tags", QJsonValue::Null}, {"chargetype", QJsonValue::Null}});
    QTest::newRow("rent settings: data null") << "rent" << QJsonValue(QJsonValue::Null);
    QTest::newRow("steps and templates: data null") << "templates" << QJsonValue(QJsonValue::Null);
    QTest::newRow("steps and templates: data left out") << "templates" << QJsonValue(QJsonValue::Undefined);
    // This page name matches none of the tests in emptyAnswersShowNone() and so takes its last
    // branch, a contract's own steps.
    QTest::newRow("a contract's steps: data null") << "contract steps" << QJsonValue(QJsonValue::Null);
    // A contract without steps or receipts yet: the ones shown before go.
    QTest::newRow("a contract's progress: data null") << "progress" << QJsonValue(QJsonValue::Null);
    QTest::newRow("a contract's progress: data left out") << "progress" << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("receipts: data null") << "receipts" << QJsonValue(QJsonValue::Null);
}

void TestContractSettings::emptyAnswersShowNone()
{
    QFETCH(QString, page);
    QFETCH(QJsonValue, answer);
    ScriptedAlerts alerts;
    // Owns whichever page a branch builds, so it is deleted also when a failing check leaves the
    // function early. Each branch hands its page over right after creating it.
    QScopedPointer<QWidget> shown;
    if (page == QLatin1String("sale") || page == QLatin1String("rent")) {
        const bool sale = page == QLatin1String("sale");
        m_server->scriptOnce(sale ? kSaleSet : kRentSet, Reply::envelope(200, answer));
        ContractKindSetWidget *kind = sale ? static_cast<ContractKindSetWidget *>(new SaleContractSetWidget)
                                           : new RentContractSetWidget;
        shown.reset(kind);
        // The button becoming enabled marks a load that counts as successful.
        QTRY_VERIFY(kind->applyButton()->isEnabled());
        // Joining covers both forms of none: an empty list and a list of one empty string.
        QVERIFY(kind->tags().join(QString()).isEmpty());
        QVERIFY(kind->chargeTypes().join(QString()).isEmpty());
    } else if (page == QLatin1String("templates")) {
        m_server->scriptOnce(kStepSetting, Reply::envelope(200, answer));
        auto *steps = new ContractStepModelSetWidget;
        shown.reset(steps);
        QTRY_COMPARE(m_server->answerCount(kStepSetting), 1);
        QVERIFY(testwaits::settle(m_server));
        QVERIFY(steps->rows().isEmpty());
        // The manager may make the first template.
        steps->addStepModel();
        QVERIFY(newestChild<ContractStepGroupAddOrEditWidget>(steps));
    } else if (page == QLatin1String("progress")) {
        const QString path = QStringLiteral("app/scontractstepposts");
        // A first answer with one step is needed, or the empty answer would have nothing to clear
        // and the check would pass without proof.
        m_server->scriptOnce(path, Reply::envelope(200, QJsonArray{QJsonObject{{"id", 4}, {"stepname", "网签"}, {"state", 0}}}));
        auto *steps = new ContractStepHistoryWidget;
        shown.reset(steps);
        steps->setContractId(idOf(1));
        QTRY_COMPARE(steps->rows().size(), 1);
        m_server->scriptOnce(path, Reply::envelope(200, answer));
        steps->download_contractStep();
        QTRY_COMPARE(m_server->answerCount(path), 2);
        QTRY_VERIFY(steps->rows().isEmpty());
    } else if (page == QLatin1String("receipts")) {
        const QString path = QStringLiteral("app/scontractfinanceposts");
        const QJsonObject group{{"title", "已收齐"}, {"content", QJsonArray{"定金 1000"}}};
        m_server->scriptOnce(path, Reply::envelope(200, QJsonObject{{"clientj", QJsonArray{group}}}));
        auto *receipts = new ContractGetMoneyHistoryWidget;
        shown.reset(receipts);
        receipts->setContract(idOf(1), 1);
        QTRY_COMPARE(receipts->partyAGroups().size(), 1);
        m_server->scriptOnce(path, Reply::envelope(200, answer));
        // Setting the same contract again loads its receipts again, and this second load gets the
        // empty answer.
        receipts->setContract(idOf(1), 1);
        QTRY_COMPARE(m_server->answerCount(path), 2);
        QTRY_VERIFY(receipts->partyAGroups().isEmpty());
        QVERIFY(receipts->partyALabels().isEmpty());
    } else {
        m_server->scriptOnce(QStringLiteral("app/scontractstepconfig"), Reply::envelope(200, answer));
        auto *steps = new EditContractStepWidget;
        shown.reset(steps);
        steps->setContractId(idOf(1));
        QTRY_VERIFY(steps->saveButton()->isEnabled());
        QVERIFY(steps->rows().isEmpty());
    }
    QVERIFY(testwaits::settle(m_server));
    // An empty answer must leave neither a failure notice on the page nor, as checked next, an
    // alert.
    QVERIFY(!shown->findChild<QWidget *>(QStringLiteral("requestFailureNotice")));
    QVERIFY2(alerts.shown.isEmpty(), qPrintable(alertText(alerts.shown.value(0))));
}

void TestContractSettings::templatesPage()
{
    ContractSetWidget window;
    QSignalSpy closing(&window, &ContractSetWidget::closeWidget);
    window.showSetPage(3);
    ContractStepModelSetWidget *page = window.stepPage();
    QTRY_COMPARE(page->rows().size(), 5);
    QList<ContractStepGroupItemView *> templates;
    // rows() mixes step rows and template rows; the cast picks out the templates.
    for (QWidget *row : page->rows()) {
        if (auto *group = qobject_cast<ContractStepGroupItemView *>(row))
            templates << group;
    }
    QCOMPARE(templates.size(), 2);
    // The chain follows the company's order, names escaped; last template on top.
    QCOMPARE(templates.at(0)->stepsLabel()->text(),
             QStringLiteral("步骤：<span style=\"color: green;\">网签</span>==&gt;<span style=\"color: green;\">过户</span>"));
    // The only step of template 14 is 77, which does not exist, so nothing follows the label.
    QCOMPARE(templates.at(1)->stepsLabel()->text(), QStringLiteral("步骤："));
    QVERIFY(templates.at(1)->y() < templates.at(0)->y() || !templates.at(0)->isVisible());
    page->cancelButton()->click();
    QCOMPARE(closing.size(), 1);
}

// The steps and a template's steps may come as the JSON text of their
// list; a template's steps as comma text are no list, so it has none. The
// page shows everything else as it would the plain reply.
void TestContractSettings::templatesPageReadsSpeltLists_data()
{
    QTest::addColumn<bool>("stepsAsText");
    QTest::addColumn<QJsonValue>("templateSteps");
    QTest::addColumn<QString>("chain");
    const QString both = QStringLiteral("步骤：<span style=\"color: green;\">网签</span>==&gt;<span style=\"color: green;\">过户</span>");
    QTest::newRow("a template's steps as JSON text") << false << QJsonValue("[9,3]") << both;
    QTest::newRow("a template's steps as comma text") << false << QJsonValue("9,3") << QStringLiteral("步骤：");
    QTest::newRow("the steps as JSON text") << true << QJsonValue(QJsonArray{9, 3}) << both;
}

void TestContractSettings::templatesPageReadsSpeltLists()
{
    QFETCH(bool, stepsAsText);
    QFETCH(QJsonValue, templateSteps);
    QFETCH(QString, chain);
    const QJsonArray steps{QJsonObject{{"id", 3}, {"name", "网签"}}, QJsonObject{{"id", 5}, {"name", "缴税"}},
                           QJsonObject{{"id", 9}, {"name", "过户"}}};
    // The same three steps, either as an array or as that array's JSON text, so the checks below
    // hold for both.
    const QJsonValue stepinfo = stepsAsText ? QJsonValue(QString::fromUtf8(QJsonDocument(steps).toJson(QJsonDocument::Compact)))
                                            : QJsonValue(steps);
    m_server->script(kStepSetting,
                     Reply::envelope(200, QJsonObject{{"stepinfo", stepinfo},
                                                      {"stepgroup", QJsonArray{QJsonObject{{"id", 12}, {"name", "全款"},
                                                                                           {"step", templateSteps}}}}}));
    ScriptedAlerts alerts;
    ContractStepModelSetWidget page;
    QTRY_COMPARE(page.steps().size(), 3);
    QVERIFY(testwaits::settle(m_server));
    // Three steps and one template.
    QCOMPARE(page.rows().size(), 4);
    QCOMPARE(page.templates().size(), 1);
    ContractStepGroupItemView *group = nullptr;
    for (QWidget *row : page.rows()) {
        if (auto *view = qobject_cast<ContractStepGroupItemView *>(row))
            group = view;
    }
    QVERIFY(group);
    QCOMPARE(group->stepsLabel()->text(), chain);
    QVERIFY2(alerts.shown.isEmpty(), qPrintable(alertText(alerts.shown.value(0))));
    // 添加步骤模板> offers the three steps.
    page.addStepModel();
    auto *form = newestChild<ContractStepGroupAddOrEditWidget>(&page);
    QVERIFY(form);
    QCOMPARE(form->findChildren<QCheckBox *>().size(), 3);
}

void TestContractSettings::failedMoveThenRenameRenamesShownStep()
{
    ContractStepModelSetWidget page;
    QTRY_COMPARE(page.rows().size(), 5);
    auto *first = qobject_cast<ContractBaseSetItemView *>(page.rows().at(0));
    auto *last = qobject_cast<ContractBaseSetItemView *>(page.rows().at(2));
    // The third row is the last step, with the templates after it. It has nowhere to move down to,
    // so no request may go out.
    last->button(QStringLiteral("下移"))->click();
    QVERIFY(testwaits::settle(m_server));
    QCOMPARE(m_server->requestsTo(kStepModify).size(), 0);

    m_server->scriptOnce(kStepModify, Reply::envelope(405, QJsonValue(), QStringLiteral("保存失败")));
    first->button(QStringLiteral("下移"))->click();
    QTRY_COMPARE(m_server->answerCount(kStepModify), 1);
    // A move sends the whole list in its new order, not just the step moved.
    QCOMPARE(sentArray(m_server->requestsTo(kStepModify).at(0), "content"),
             QJsonDocument::fromJson(R"([{"id":5,"name":"缴税<i>"},{"id":3,"name":"网签"},{"id":9,"name":"过户"}])").array());
    // After the refusal the row still shows its own step, although the order sent had step 5 in
    // this place.
    QCOMPARE(first->nameEdit()->text(), QStringLiteral("网签"));

    // The stand-in counts its answer when it sends it: the page is free again once it has read it.
    QTRY_VERIFY(!FormSender::isSending(&page));

    // The row still shows step 3: renaming it renames step 3 in the order shown.
    m_server->script(kStepModify, Reply::envelope(200));
    // The name can be edited only after 编辑, and while it is open the same row offers 完成.
    QVERIFY(!first->nameEdit()->isEnabled());
    first->button(QStringLiteral("编辑"))->click();
    QVERIFY(first->nameEdit()->isEnabled());
    QVERIFY(first->button(QStringLiteral("完成")));
    first->nameEdit()->setText(QStringLiteral("网签 & 备案"));
    // The window is not shown and the field has no focus to lose, so the end of editing is
    // signalled by hand.
    emit first->nameEdit()->editingFinished();
    QTRY_COMPARE(m_server->requestsTo(kStepModify).size(), 2);
    // The order is 3, 5, 9 again: the refused move left no trace in what the page sends. Comparing
    // the raw text also shows that "&" and "<i>" go out unescaped.
    QCOMPARE(m_server->requestsTo(kStepModify).at(1).field("content"),
             QStringLiteral(R"([{"id":3,"name":"网签 & 备案"},{"id":5,"name":"缴税<i>"},{"id":9,"name":"过户"}])"));
    // Only the accepted change loads the steps again; the first request was the page's own load.
    QTRY_COMPARE(m_server->requestsTo(kStepSetting).size(), 2);
}

void TestContractSettings::stepRenamedToNothingKeepsItsName()
{
    ScriptedAlerts alerts;
    ContractStepModelSetWidget page;
    QTRY_COMPARE(page.rows().size(), 5);
    auto *first = qobject_cast<ContractBaseSetItemView *>(page.rows().at(0));
    const QString name = first->nameEdit()->text();
    QVERIFY(!name.isEmpty());
    m_server->scriptOnce(kStepModify, Reply::envelope(405, QJsonValue(), QStringLiteral("请输入新的合同步骤")));
    first->button(QStringLiteral("编辑"))->click();
    first->nameEdit()->clear();
    // The empty name is sent and refused by the server; the page does not hold it back.
    emit first->nameEdit()->editingFinished();
    QTRY_COMPARE(m_server->answerCount(kStepModify), 1);
    QTRY_VERIFY(!FormSender::isSending(&page));
    // Refused, and the row shows the step's name again.
    QTRY_COMPARE(first->nameEdit()->text(), name);
    // A refused change does not load the steps again, so the page's first request remains the only
    // one.
    QCOMPARE(m_server->requestsTo(kStepSetting).size(), 1);
    // The warning's window takes the keyboard once the answer is in (a
    // window manager activates it late): the row's field, left with the
    // name it had, stores nothing and the rows stay as they are, open for
    // the correction.
    emit first->nameEdit()->editingFinished();
    QVERIFY(testwaits::settle(m_server));
    QCOMPARE(m_server->requestsTo(kStepModify).size(), 1);
    // Comparing the pointer shows that the row itself survived; a rebuilt row with the same name
    // would not pass.
    QCOMPARE(page.rows().value(0), static_cast<QWidget *>(first));
    QVERIFY(first->nameEdit()->isEnabled());
}

void TestContractSettings::renamedOrMovedStepKeepsTheKeyboard_data()
{
    QTest::addColumn<bool>("rename");
    QTest::newRow("renamed by Return") << true;
    QTest::newRow("moved down by Space") << false;
}

// A rename or move stored makes the rows anew: the keyboard goes to the
// step's new row, not to nothing (the next Tab would start the window over).
void TestContractSettings::renamedOrMovedStepKeepsTheKeyboard()
{
    QFETCH(bool, rename);
    ScriptedAlerts alerts;
    m_server->script(kStepModify, Reply::envelope(200));
    ContractStepModelSetWidget page;
    page.resize(900, 700);
    page.show();
    // Keyboard focus exists only in an active window, so the page has to be shown and activated
    // first.
    QVERIFY(QTest::qWaitForWindowActive(&page));
    QTRY_COMPARE(page.rows().size(), 5);
    // The row is deleted when the rows are made anew. QPointer then turns null, which the test
    // uses as proof of the rebuild.
    QPointer<ContractBaseSetItemView> second = qobject_cast<ContractBaseSetItemView *>(page.rows().at(1));
    const QString old = second->nameEdit()->text();
    QVERIFY(testwaits::settle(m_server));
    const int loads = m_server->requestsTo(kStepSetting).size();
    if (rename) {
        second->button(QStringLiteral("编辑"))->click();
        second->nameEdit()->setFocus(Qt::TabFocusReason);
        second->nameEdit()->setText(old + QStringLiteral("改"));
        // Return ends the editing in the field, as a user would, and sends the rename.
        QTest::keyClick(second->nameEdit(), Qt::Key_Return);
    } else {
        QAbstractButton *down = second->button(QStringLiteral("下移"));
        QVERIFY(down);
        down->setFocus(Qt::TabFocusReason);
        QTest::keyClick(down, Qt::Key_Space);
    }
    QTRY_COMPARE(m_server->answerCount(kStepModify), 1);
    // Made anew at once, and again by the reload (which here gives the
    // steps as they were).
    QTRY_COMPARE(m_server->requestsTo(kStepSetting).size(), loads + 1);
    QVERIFY(testwaits::settle(m_server));
    QTRY_VERIFY(second.isNull());
    QWidget *row = nullptr;
    // The row is found by its old name in both cases: the reload gives the steps from init()
    // again, so a renamed step has its former name back.
    for (QWidget *each : page.rows()) {
        auto *step = qobject_cast<ContractBaseSetItemView *>(each);
        if (step && step->nameEdit()->text() == old)
            row = step;
    }
    QVERIFY(row);
    // Any widget inside the row will do, so the field and the buttons both count.
    QTRY_VERIFY2(QApplication::focusWidget() && row->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(keyboard::keyboardPlace()));
}

// A name the server refuses (none, left with 完成 by a click, Space or
// Return) is told at its row, open for editing again with the keyboard in it.
void TestContractSettings::refusedStepNameHasTheKeyboard()
{
    // Set with script rather than scriptOnce, since the row is tried with several kinds of press
    // and each one has to be refused.
    m_server->script(kStepModify, Reply::envelope(405, QJsonValue(), QStringLiteral("请输入新的合同步骤")));
    keyboard::RefusedRow row;
    row.open = [](QWidget *host) { return new ContractStepModelSetWidget(host); };
    row.fill = [](QWidget *page) {
        // The steps arrive after the page is built, so this waits up to ten seconds for its five
        // rows. If they do not come, value(0) gives null and the function returns without touching
        // a row.
        auto *steps = static_cast<ContractStepModelSetWidget *>(page);
        (void)QTest::qWaitFor([steps] { return steps->rows().size() == 5; }, 10000);
        auto *first = qobject_cast<ContractBaseSetItemView *>(steps->rows().value(0));
        if (!first)
            return;
        first->button(QStringLiteral("编辑"))->click();
        first->nameEdit()->setFocus(Qt::TabFocusReason);
        first->nameEdit()->clear();
    };
    row.button = [](QWidget *page) -> QAbstractButton * {
        // The row is looked up at every call instead of being remembered, because a rebuild
        // replaces it. With no rows the result is null.
        auto *first = qobject_cast<ContractBaseSetItemView *>(static_cast<ContractStepModelSetWidget *>(page)->rows().value(0));
        return first ? first->button(QStringLiteral("完成")) : nullptr;
    };
    row.warning = QStringLiteral("请输入新的合同步骤");
    row.field = [](QWidget *page) -> QWidget * {
        auto *first = qobject_cast<ContractBaseSetItemView *>(static_cast<ContractStepModelSetWidget *>(page)->rows().value(0));
        return first ? first->nameEdit() : nullptr;
    };
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboardByEveryPress(row));
    // The name ended by Return typed in it, as a user renaming does, on the
    // settings window's page of steps.
    row.open = [](QWidget *host) {
        auto *window = new ContractSetWidget(host);
        window->showSetPage(3);
        return window;
    };
    const auto steps = [](QWidget *window) { return window->findChild<ContractStepModelSetWidget *>(); };
    // The page functions are copied out before row.fill, row.field and row.button are replaced.
    // The new ones capture the copies; calling the member instead would make it call itself
    // without end.
    const auto fill = row.fill;
    row.fill = [=](QWidget *window) { fill(steps(window)); };
    const auto field = row.field;
    row.field = [=](QWidget *window) { return field(steps(window)); };
    const auto button = row.button;
    row.button = [=](QWidget *window) { return button(steps(window)); };
    row.press = keyboard::SavePress::ReturnInField;
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboard(row));
}

void TestContractSettings::changeBeforeTheReloadKeepsTheLastChange_data()
{
    QTest::addColumn<QString>("second");   // what the user does while the steps reload
    QTest::addColumn<QString>("sent");
    // Step 3 has already moved below step 5, so the rename must go out in the order 5, 3, 9. The
    // order 3, 5, 9 would undo the move.
    QTest::newRow("rename") << "rename"
                            << R"([{"id":5,"name":"缴税<i>"},{"id":3,"name":"网签"},{"id":9,"name":"过户 2"}])";
    // Moved down twice, step 3 goes from first to second to last: 3, 5, 9, then 5, 3, 9, then 5,
    // 9, 3.
    QTest::newRow("move") << "move" << R"([{"id":5,"name":"缴税<i>"},{"id":9,"name":"过户"},{"id":3,"name":"网签"}])";
}

// A change the server took is the list the next change starts from, also
// while the steps that follow it are still on their way: a step renamed or
// moved in that time used to send the order before the first change, and
// so undid it.
void TestContractSettings::changeBeforeTheReloadKeepsTheLastChange()
{
    QFETCH(QString, second);
    QFETCH(QString, sent);
    ContractStepModelSetWidget page;
    QTRY_COMPARE(page.rows().size(), 5);
    m_server->script(kStepModify, Reply::envelope(200));
    // Set after the first load, so only the reload that follows the change is held back.
    m_server->holdAnswers(kStepSetting);
    // Lets the held answer go also when a failing check ends the test early.
    auto release = qScopeGuard([this] { m_server->releaseAnswers(kStepSetting); });
    qobject_cast<ContractBaseSetItemView *>(page.rows().at(0))->button(QStringLiteral("下移"))->click();
    QTRY_COMPARE(m_server->answerCount(kStepModify), 1);
    // The page takes no second change while the first is being sent, so the test waits until the
    // answer has been read.
    QTRY_VERIFY(!FormSender::isSending(&page));
    QTRY_COMPARE(m_server->requestsTo(kStepSetting).size(), 2);

    // The reload is out: the user acts on the row of a step by its name.
    const auto rowOf = [&page](const QString &name) -> ContractBaseSetItemView * {
        for (QWidget *row : page.rows()) {
            auto *step = qobject_cast<ContractBaseSetItemView *>(row);
            if (step && step->nameEdit()->text() == name)
                return step;
        }
        return nullptr;
    };
    if (second == QLatin1String("rename")) {
        ContractBaseSetItemView *step = rowOf(QStringLiteral("过户"));
        QVERIFY(step);
        step->button(QStringLiteral("编辑"))->click();
        step->nameEdit()->setText(QStringLiteral("过户 2"));
        emit step->nameEdit()->editingFinished();
    } else {
        ContractBaseSetItemView *step = rowOf(QStringLiteral("网签"));
        QVERIFY(step);
        step->button(QStringLiteral("下移"))->click();
    }
    QTRY_COMPARE(m_server->requestsTo(kStepModify).size(), 2);
    QCOMPARE(sentArray(m_server->requestsTo(kStepModify).at(1), "content"), QJsonDocument::fromJson(sent.toUtf8()).array());
}

void TestContractSettings::newStepWithCommaRefused()
{
    ScriptedAlerts alerts;
    ContractStepModelSetWidget page;
    QTRY_COMPARE(page.rows().size(), 5);
    page.addStepButton()->click();
    // An empty name raises no alert and leaves the pop-up open: the next input still finds it, and
    // the first alert recorded is the one about the comma.
    typeIntoInput(&page, QString());
    typeIntoInput(&page, QStringLiteral("网签,过户"));
    QCOMPARE(alertText(alerts.waitForBox(0)), QStringLiteral("合同步骤不能包含\",\""));
    // The refused name leaves the pop-up open for the corrected one.
    QVERIFY(newestChild<CommonAddWidget>(&page));
    m_server->script(kStepAdd, Reply::envelope(200));
    typeIntoInput(&page, QStringLiteral("资金监管 & 解押"));
    QTRY_COMPARE(m_server->requestsTo(kStepAdd).size(), 1);
    // The whole form is compared: one field, with the ampersand as typed.
    QCOMPARE(m_server->requestsTo(kStepAdd).at(0).form, (Fields{{"name", QStringLiteral("资金监管 & 解押")}}));
    QCOMPARE(alertText(alerts.waitForBox(1)), QStringLiteral("添加步骤成功"));
    QTRY_COMPARE(m_server->requestsTo(kStepSetting).size(), 2);
}

void TestContractSettings::templateForm()
{
    ScriptedAlerts alerts;
    ContractStepModelSetWidget page;
    QTRY_COMPARE(page.templates().size(), 2);
    page.editStepModel(page.templates().at(0));
    auto *form = newestChild<ContractStepGroupAddOrEditWidget>(&page);
    QVERIFY(form);
    QStringList ticks;
    for (QCheckBox *box : form->stepBoxes())
        ticks << QString::number(box->isChecked());
    // The boxes follow the steps 3, 5, 9. Template 12 holds 9 and 3, so the first and the last are
    // ticked.
    QCOMPARE(ticks, (QStringList{"1", "0", "1"}));
    form->nameEdit()->setText(QStringLiteral("全款 & 无贷"));
    m_server->script(kTemplateModify, Reply::envelope(200));
    form->sureButton()->click();
    QTRY_COMPARE(m_server->requestsTo(kTemplateModify).size(), 1);
    // The steps go out in the order of the boxes, "3,9", although the template came with 9, 3. The
    // id marks this as a change to an existing template.
    QCOMPARE(m_server->requestsTo(kTemplateModify).at(0).form,
             (Fields{{"name", QStringLiteral("全款 & 无贷")}, {"content", "3,9"}, {"id", "12"}}));
    QTRY_COMPARE(m_server->requestsTo(kStepSetting).size(), 2);

    page.addStepModel();
    // Fetched again, because the pointer from the edit above belongs to the earlier form.
    form = newestChild<ContractStepGroupAddOrEditWidget>(&page);
    form->sureButton()->click();
    QCOMPARE(alertText(alerts.waitForBox(0)), QStringLiteral("请输入合同步骤模板名"));
    // A name of blanks is no name; blanks around a name are not kept.
    form->nameEdit()->setText(QStringLiteral(" \u3000 "));
    form->sureButton()->click();
    QCOMPARE(alertText(alerts.waitForBox(1)), QStringLiteral("请输入合同步骤模板名"));
    form->nameEdit()->setText(QStringLiteral("  按揭 "));
    form->sureButton()->click();
    // The name is checked before the steps, so this alert shows that the name was accepted.
    QCOMPARE(alertText(alerts.waitForBox(2)), QStringLiteral("请至少选择一个步骤！"));
    form->stepBoxes().at(1)->setChecked(true);
    m_server->script(kTemplateAdd, Reply::envelope(200));
    form->sureButton()->click();
    QTRY_COMPARE(m_server->requestsTo(kTemplateAdd).size(), 1);
    // The blanks around the name are gone, and a new template is sent without an id. The second
    // box stands for step 5.
    QCOMPARE(m_server->requestsTo(kTemplateAdd).at(0).form, (Fields{{"name", QStringLiteral("按揭")}, {"content", "5"}}));
}

// The ticks are made after 提交: Tab still runs name, every tick, then 提交,
// and Space there sends the form instead of typing into the name.
void TestContractSettings::templateFormTabsToSubmit()
{
    ContractStepGroupAddOrEditWidget form;
    const auto id = [](const char *text) { return RecordId::of(text); };
    form.setData({{id("3"), QStringLiteral("网签")}, {id("5"), QStringLiteral("缴税")}, {id("9"), QStringLiteral("过户")}},
                 {id("12"), QStringLiteral("全款"), {id("9")}});
    // The expected order is taken from the form itself: the boxes as listed, then the button.
    QList<QWidget *> chain;
    for (QCheckBox *box : form.stepBoxes())
        chain << box;
    chain << form.sureButton();
    KEYBOARD_VERIFY(keyboard::tabChainIs(form.nameEdit(), chain));
    KEYBOARD_VERIFY(keyboard::popupFaults(&form));
    // One Tab for each widget in the chain: three boxes and the button make four presses from the
    // name field.
    for (int i = 0; i < chain.size(); ++i)
        QVERIFY(keyboard::press(Qt::Key_Tab));
    QCOMPARE(QApplication::focusWidget(), form.sureButton());
    m_server->script(kTemplateModify, Reply::envelope(200));
    QVERIFY(keyboard::press(Qt::Key_Space));
    QTRY_COMPARE(m_server->requestsTo(kTemplateModify).size(), 1);
    // Had Space gone to the name field, the name would have changed.
    QCOMPARE(form.nameEdit()->text(), QStringLiteral("全款"));
}

// A step's name is the company's own text: "&" in it is no Alt shortcut.
void TestContractSettings::templateFormShowsStepNamesAsSent()
{
    ContractStepGroupAddOrEditWidget form;
    const auto id = [](const char *text) { return RecordId::of(text); };
    form.setData({{id("3"), QStringLiteral("网签&过户")}, {id("5"), QStringLiteral("缴税&<b>%1")}},
                 {id("12"), QStringLiteral("全款"), {id("5")}});
    QCOMPARE(form.stepBoxes().size(), 2);
    QCOMPARE(form.stepBoxes().at(0)->text(), literalAmpersands(QStringLiteral("网签&过户")));
    QCOMPARE(form.stepBoxes().at(1)->text(), literalAmpersands(QStringLiteral("缴税&<b>%1")));
    // mnemonic() finds a shortcut only after a single "&". A doubled one is shown as a plain
    // character and gives an empty sequence.
    for (QCheckBox *box : form.stepBoxes())
        QVERIFY(QKeySequence::mnemonic(box->text()).isEmpty());
}

void TestContractSettings::doublePressSendsOnce_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("path");
    QTest::newRow("new step") << "add" << kStepAdd;
    QTest::newRow("step delete") << "delete" << QStringLiteral("app/scontractstepdel");
    QTest::newRow("step move") << "move" << kStepModify;
    QTest::newRow("template delete") << "template delete" << QStringLiteral("app/scontractstepmoddel");
}

// Two quick presses of a step settings action send one request: the second
// comes while the first is out.
void TestContractSettings::doublePressSendsOnce()
{
    QFETCH(QString, action);
    QFETCH(QString, path);
    ScriptedAlerts alerts;
    m_server->script(path, Reply::envelope(200));
    ContractStepModelSetWidget page;
    QTRY_COMPARE(page.rows().size(), 5);
    if (action == QLatin1String("add")) {
        page.addStepButton()->click();
        auto *input = newestChild<AddNewTagWidget>(&page);
        QVERIFY(input);
        input->setText(QStringLiteral("资金监管"));
        // Looked up once before the first click, so both clicks reach the same button.
        QPushButton *sure = input->findChild<QPushButton *>(QStringLiteral("sureButton"));
        sure->click();
        sure->click();
    } else if (action == QLatin1String("delete")) {
        page.deleteStep(RecordId::of("5"));
        page.deleteStep(RecordId::of("5"));
    } else if (action == QLatin1String("move")) {
        auto *first = qobject_cast<ContractBaseSetItemView *>(page.rows().at(0));
        // Both clicks hit the same row pointer before any answer has been read, as no event loop
        // runs between them.
        first->button(QStringLiteral("下移"))->click();
        first->button(QStringLiteral("下移"))->click();
    } else {
        page.deleteStepModel(RecordId::of("12"));
        page.deleteStepModel(RecordId::of("12"));
    }
    QTRY_COMPARE(m_server->answerCount(path), 1);
    // A second request could still be on its way once the first is answered, so the requests are
    // counted after settling.
    QVERIFY(testwaits::settle(m_server));
    QCOMPARE(m_server->requestsTo(path).size(), 1);
}

// Widgets need a full QApplication, so unlike the two tests above this one cannot use the guiless
// main.
QTEST_MAIN(TestContractSettings)
#include "tst_contractsettings.moc"
