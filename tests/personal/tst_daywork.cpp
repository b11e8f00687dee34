#include "widgets/lists/ScrollListWidget.h"
#include "../estate/EstateFixture.h"
#include "../widgets/ScriptedAlerts.h"
#include "DemoStandin.h"
#include "KeyboardKit.h"

#include "apphost/CustomerOpeners.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "personal/daywork/AddDayWorkWidget.h"
#include "personal/daywork/AddManagerDayWorkWidget.h"
#include "personal/daywork/ContractStepChooser.h"
#include "personal/daywork/DayWorkChooseStacks.h"
#include "personal/daywork/DayWorkContentViews.h"
#include "personal/daywork/DayWorkDetailWidget.h"
#include "personal/daywork/DayWorkHouseChooseItemView.h"
#include "personal/daywork/DayWorkListItemView.h"
#include "personal/daywork/DayWorkListWidget.h"
#include "personal/daywork/DayWorkPeople.h"
#include "personal/daywork/DayWorkServerChooseWidget.h"
#include "personal/daywork/DayWorkStackWidget.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/SearchParamValue.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/PopupHosts.h"
#include "widgets/popups/Tip.h"
#include "widgets/keyboard/FocusMark.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/keyboard/TypedWork.h"
#include "widgets/listing/DayWorkFollowItemView.h"
#include "widgets/pickers/DayWorkChooseSendPeopleWidget.h"
#include "widgets/pickers/DayWorkChoosePeopleItemView.h"

#include <QScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextEdit>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

// The daily reports from the form to the server and back to the readers.
class TestDayWork : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order they are declared, and runs a name ending in _data
    // before the slot it feeds. Moving approverReadsIt() above agentReportTravelsWhole() would
    // make it skip itself, as the report it reads would not have been sent yet.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void houseRowTexts_data();
    void houseRowTexts();
    void agentReportTravelsWhole();
    void reportSendsIdsPastAnIntWhole();
    void approverReadsIt();
    void foreignMarkupGrantsNothing();
    void longReportsShowCut();
    void rowCountsLikersPastItsStrip_data();
    void rowCountsLikersPastItsStrip();
    void managerReportAndRememberedPeople();
    void peoplePickersLeaveTheWriterOut_data();
    void peoplePickersLeaveTheWriterOut();
    void longCopyListLeavesTheApproverHalf_data();
    void longCopyListLeavesTheApproverHalf();
    void formChecksBeforeSending();
    void refusedFieldTakesTheKeyboard_data();
    void refusedFieldTakesTheKeyboard();
    void rowButtonsOpenTheirChoosers_data();
    void rowButtonsOpenTheirChoosers();
    void detailTabsToTheCommentBoxAndSend();
    void likesOneAtATimeAndRestoredOnFailure();
    void likeDoubleClickedIsOnePress_data();
    void likeDoubleClickedIsOnePress();
    void deleteIsAskedAndOnlyForAuthorOrManager();
    void slowOlderSearchNeverReplacesNewer();
    void choosersTabRowsBeforeOkAndReturnTicks_data();
    void choosersTabRowsBeforeOkAndReturnTicks();
    void sharedFormsKeepEachChooserItsOwn_data();
    void sharedFormsKeepEachChooserItsOwn();
    void stepChooserMergesByContract();
    void stepNameHoldingACommaStaysOneStep();
    void choosersOfMoreThanAThousandAreCut();
    void stepRowsByState_data();
    void stepRowsByState();
    void pageTabsAndListPaging();
    void listFiltersAndOpensPastAnInt_data();
    void listFiltersAndOpensPastAnInt();
    void closedDetailLeavesTheMarkOnItsReport_data();
    void closedDetailLeavesTheMarkOnItsReport();
    void escapeAsksBeforeDroppingTheReport_data();
    void escapeAsksBeforeDroppingTheReport();
    void clickedTabShowsWhereTheKeyboardIs_data();
    void clickedTabShowsWhereTheKeyboardIs();

private:
    // One entry of the server's staff list, cut down to what the tests use. An id of 0 means
    // nobody was found, which initTestCase() refuses for the manager.
    struct Person
    {
        int id = 0;
        QString name;
        QString phone;
    };
    // Parses the body of each logged request to exactly this path, in log order, so first() is the
    // oldest since the last clearLog() and last() the newest. The path is given without a leading
    // slash.
    QList<QUrlQuery> bodiesOf(const QString &path) const;
    // The local record of the reader: the fixture's, with the company the
    // listing store filters by.
    void setReader(const QString &phone, bool manager, const QList<int> &rights);
    // The newest report whose summary is today, as the signed-in user lists it.
    QJsonObject listedReport(const QString &today, int approved = 0);
    // Owned here from initTestCase() to cleanupTestCase(). Every helper goes through it, so none
    // of them may run outside that span.
    std::unique_ptr<EstateFixture> m_fixture;
    // The manager is the staff entry with the fixture's demo phone; the other three are the first
    // three entries that are not managers, so all four are different people.
    Person m_manager, m_approver, m_copyA, m_copyB;
    // Summary text of the report sent by agentReportTravelsWhole(). Empty until that test has got
    // as far as filling the form, which is how approverReadsIt() knows whether to skip.
    QString m_reportToday;
    // The fifteen content groups expected of that report, built by the test from what it chose and
    // not copied from the request.
    QJsonArray m_sentContent;
    // Phone of the customer ticked in that report, whole, for checking the masked form the
    // approver sees.
    QString m_customerPhone;
    // Id and kind of each customer the detail opener was asked for. The ids are 64 bit so that one
    // past an int is recorded as it came.
    QList<QPair<qint64, int>> m_openedCustomers;
};

namespace {

// Polls until a child of this type exists anywhere below root, and returns null when the timeout
// in milliseconds runs out, so callers check the result. It takes the first match: a chooser of
// the same type still alive from before would be returned instead of the new one.
template<typename T>
T *waitForChild(QObject *root, int timeout = 5000)
{
    T *found = nullptr;
    QTest::qWaitFor([&] { return (found = root->findChild<T *>()) != nullptr; }, timeout);
    return found;
}

// The least a remembered or picked person needs: the id that is sent and the name the button
// shows.
QVariantMap personMap(int id, const QString &name)
{
    return QVariantMap{{"id", id}, {"name", name}};
}

// One text form for arrays and objects, so that two JSON values can be compared as strings.
// QJsonObject keeps its keys sorted: {"type":1,"count":0} comes out as {"count":0,"type":1}
// however it was built. A value that is neither an array nor an object comes out as {}.
QString compact(const QJsonValue &v)
{
    return QString::fromUtf8(v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                                         : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
}

// A 日清 chooser with nothing chosen: 0 houses, 1 customers, 2 contracts.
std::unique_ptr<DayWorkChooseStackBase> newChooser(int kind)
{
    // The house chooser takes listings and the other two take record maps, so setChooseData() has
    // to be called on the concrete type before the pointer is narrowed to the common base.
    if (kind == 0) {
        auto *houses = new DayWorkHouseChooseStackWidget;
        houses->setChooseData({}, {});
        return std::unique_ptr<DayWorkChooseStackBase>(houses);
    }
    // Customers and contracts share this base, and with it one setChooseData() call for both.
    DayWorkRecordChooseStackWidget *records = nullptr;
    if (kind == 1)
        records = new DayWorkCustomerChooseStackWidget;
    else
        records = new DayWorkContractChooseStackWidget;
    records->setChooseData({}, {});
    return std::unique_ptr<DayWorkChooseStackBase>(records);
}

} // namespace

// A QVERIFY that fails here returns at once, and Qt Test then runs none of the test functions, so
// they may rely on the people and the fixture being there.
void TestDayWork::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->sync());
    const SessionOutcome staff = sessionCall(api::workcenter_stafflist);
    QList<Person> agents;
    // Sorts the staff in one pass: the demo phone is the manager, whoever has ismanager 0 is an
    // agent, and any other manager is dropped so that he is never taken for an approver without
    // rights.
    for (const QJsonValue &value : staff.data.toArray()) {
        const QJsonObject s = value.toObject();
        const Person p{s.value("id").toInt(), s.value("name").toString(), s.value("phone").toString()};
        if (p.phone == m_fixture->demoPhone())
            m_manager = p;
        else if (s.value("ismanager").toInt() == 0)
            agents << p;
    }
    QVERIFY(m_manager.id > 0);
    // Three are needed because the approver and the two people sent a copy must differ; the
    // readers' roles and the joined id list are checked against them.
    QVERIFY(agents.size() >= 3);
    m_approver = agents.at(0);
    m_copyA = agents.at(1);
    m_copyB = agents.at(2);
    // Stands in for the customer window: it notes which customer was asked for and returns no
    // widget. The lambda holds this, so it must not outlive the test object.
    customerOpeners().detail = [this](QWidget *, RecordId id, int kind, int, std::function<void()>) -> QWidget * {
        m_openedCustomers << qMakePair(id.value(), kind);
        return nullptr;
    };
}

void TestDayWork::cleanupTestCase()
{
    // A default-constructed set of openers replaces the one holding this. It is put back before
    // the fixture goes, so nothing still registered points into the test.
    customerOpeners() = CustomerOpeners();
    m_fixture.reset();
}

// Runs before every test function and again before every row of its data.
void TestDayWork::init()
{
    // Some tests end signed in as the approver or as a colleague sent a copy, so the session is
    // set anew each time and not only once at the start.
    QVERIFY(m_fixture->signIn(m_manager.phone));
    setReader(m_manager.phone, true, {});
    // Comes after the sign-in and the reader, so no request made by them is left in the log the
    // test counts.
    m_fixture->server().clearLog();
    // An answer set with script() stays in force for later requests, so without this one test's
    // made-up list would be served to the next.
    m_fixture->server().clearScripts();
}

// Widgets a test made with new and no parent are still alive here and are deleted as top-level
// windows; those on a test's stack are gone by now.
void TestDayWork::cleanup()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        window->deleteLater();
    // deleteLater() only posts an event. Sending the deferred deletes now ends the windows before
    // the next test starts, so it cannot find or activate one of them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<QUrlQuery> TestDayWork::bodiesOf(const QString &path) const
{
    QList<QUrlQuery> bodies;
    // The log holds requests to every path, also those the widgets make on their own, hence the
    // filter.
    for (const standin::Request &request : m_fixture->server().requests()) {
        if (request.path == path)
            bodies.append(QUrlQuery(QString::fromUtf8(request.body)));
    }
    return bodies;
}

// Changes who the program believes is reading, without signing in: the server session stays
// whoever signIn() named last. Tests use this to give the manager's phone an ordinary reader's
// rights, or none.
void TestDayWork::setReader(const QString &phone, bool manager, const QList<int> &rights)
{
    m_fixture->setUser(phone, manager, rights);
    const standin::DemoStaff staff = m_fixture->company().staff(phone);
    UserMessage_DataSqlTable user;
    // The record under "init" is rewritten with company, phone, store and manager flag. The rights
    // are not part of it; they go to the fixture's setUser() alone.
    user.updateValue(QStringLiteral("init"),
                     compact(QJsonObject{{"companyid", m_fixture->company().companyId()},
                                         {"userinfo", QJsonObject{{"phone", phone}, {"storeid", staff.storeId}, {"ismanager", manager}}}}));
}

// Asks for the first page only and compares the whole summary, which is why the tests end their
// summaries with the current milliseconds. An empty object means not listed, and the delete test
// uses that as its proof.
QJsonObject TestDayWork::listedReport(const QString &today, int approved)
{
    const SessionOutcome list = sessionCall(api::app_nissinPosts, FormBody().add("type", approved).add("pageindex", 1));
    // In a listed row the summary is called "content"; in the detail answer the same text is
    // "todcontent" and "content" holds the groups.
    for (const QJsonValue &row : list.data.toArray()) {
        if (row.toObject().value("content").toString() == today)
            return row.toObject();
    }
    return QJsonObject();
}

void TestDayWork::escapeAsksBeforeDroppingTheReport_data()
{
    // This is the reader's manager flag and not the kind of form: the row named for the agent's
    // report has it true, the one for the store manager's report has it false.
    QTest::addColumn<bool>("manager");
    QTest::addColumn<bool>("typed");
    QTest::newRow("agent's report typed") << true << true;
    QTest::newRow("store manager's report typed") << false << true;
    QTest::newRow("report left empty") << true << false;
}

// A daily report filled by hand is not dropped by a stray Escape: the
// pop-up asks first; 取消 keeps the report, also when the user has gone on
// to another tab, and an empty report closes at once.
void TestDayWork::escapeAsksBeforeDroppingTheReport()
{
    QFETCH(bool, manager);
    QFETCH(bool, typed);
    ScriptedAlerts alerts;
    // Without the manager flag the reader is given item 51 instead; with it the list of rights
    // stays empty.
    setReader(m_manager.phone, manager, manager ? QList<int>() : QList<int>{51});
    QWidget host;
    host.resize(1200, 900);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    openPopupFrames() = {&host};
    DayWorkStackWidget *stack = DayWorkStackWidget::open(&host, 1);
    // Closing may delete the pop-up, so it is held by a QPointer and the checks accept both
    // outcomes: gone, or still there but hidden.
    QPointer<QWidget> popup = stack->window();
    QTRY_VERIFY(popup->isActiveWindow());
    QTextEdit *today = nullptr;
    // Takes the first text box that can be edited, whichever form was opened, since read-only
    // boxes may come before it.
    for (QTextEdit *edit : stack->currentPage()->findChildren<QTextEdit *>()) {
        if (!today && !edit->isReadOnly())
            today = edit;
    }
    QVERIFY(today);
    if (typed) {
        today->setFocus();
        QTest::keyClicks(today, QStringLiteral("visited two owners"));
    }
    // Sent to whatever holds the keyboard, as a real key press would be. With nothing typed no box
    // was focused by the test, so this also covers the focus the page gives itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    if (!typed) {
        // The empty report has to close without a single alert; the rest of the test is about the
        // question and does not apply to it.
        QTRY_VERIFY(!popup || !popup->isVisible());
        QVERIFY(alerts.shown.isEmpty());
        return;
    }
    AlertWidget *box = alerts.boxWith(QStringLiteral("内容尚未保存，确定要关闭吗？"));
    QVERIFY2(box, "Escape dropped the report typed without asking");
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("cancleBtn")), Qt::LeftButton);
    // Checked right after 取消: the pop-up must still be open and the text unchanged, as a form
    // rebuilt empty would also be a lost report.
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(today->toPlainText(), QStringLiteral("visited two owners"));
    // On another tab the report is still there, and still asked for.
    QTest::mouseClick(stack->tabButton(2), Qt::LeftButton);
    QTRY_VERIFY(!today->isVisible());
    // Once the list it shows has loaded (its wait cover keeps the keys off
    // the list, which has the keyboard now).
    QVERIFY(testwaits::settle(&m_fixture->server()));
    // After the change of tab the form's box no longer has the keyboard. If nothing inside the
    // pop-up has it, the key goes to the pop-up itself.
    QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup.data(), Qt::Key_Escape);
    // The box answered with 取消 was the first one shown, so index 1 is the one raised by this
    // second Escape.
    box = alerts.waitForBox(1);
    QVERIFY(box);
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("sureBtn")), Qt::LeftButton);
    QTRY_VERIFY(!popup || !popup->isVisible());
}

void TestDayWork::clickedTabShowsWhereTheKeyboardIs_data()
{
    // Tab numbers as tabButton() and open() take them: 1 is 写日清, 2 is 未审批, 3 is 已审批. The rows go
    // from a list to the form, from the form to a list, and from list to list.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("未审批 to 写日清") << 2 << 1;
    QTest::newRow("写日清 to 未审批") << 1 << 2;
    QTest::newRow("未审批 to 已审批") << 2 << 3;
}

// A click on a page tab of 日清 shows the page with the keyboard on a
// control of it that shows it has it (a button or drop-down framed, a text
// box with its cursor), as the page that had it hands it on; never on the
// tab clicked, unframed, where what is typed goes nowhere.
void TestDayWork::clickedTabShowsWhereTheKeyboardIs()
{
    QFETCH(int, from);
    QFETCH(int, to);
    // Both are installed before the page is opened: the check below asks focusMarkOn(), which has
    // nothing to tell while the mark is not installed.
    installKeyboardKeeper();
    installFocusMark();
    ScriptedAlerts alerts;
    setReader(m_manager.phone, true, QList<int>());
    QWidget host;
    host.resize(1200, 900);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    openPopupFrames() = {&host};
    DayWorkStackWidget *stack = DayWorkStackWidget::open(&host, from);
    QPointer<QWidget> popup = stack->window();
    QTRY_VERIFY(popup->isActiveWindow());
    QVERIFY(testwaits::settle(&m_fixture->server()));
    // The page left must have had the keyboard to begin with, otherwise the click would not be
    // handing anything on and the test would prove less than it says.
    QWidget *before = QApplication::focusWidget();
    QVERIFY(before && stack->currentPage()->isAncestorOf(before));
    QTest::mouseClick(stack->tabButton(to), Qt::LeftButton);
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QTRY_VERIFY(stack->currentPage()->isVisible());
    // True when the focus is inside the page shown, on a control that Tab can reach, and visible
    // there. An editable text box or a line edit shows its cursor and needs no frame; a button, a
    // drop-down or a read-only text must carry the focus mark.
    const auto shows = [stack] {
        QWidget *now = QApplication::focusWidget();
        if (!now || !stack->currentPage()->isAncestorOf(now) || !(now->focusPolicy() & Qt::TabFocus))
            return false;
        auto *text = qobject_cast<QTextEdit *>(now);
        return (text && !text->isReadOnly()) || qobject_cast<QLineEdit *>(now) || focusMarkOn(now);
    };
    // Retried because the focus may move only after the click's events have run. On failure the
    // message names the control that has the keyboard instead.
    QTRY_VERIFY2(shows(), qPrintable(QStringLiteral("the keyboard is on %1")
                                         .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                          : QStringLiteral("nothing"))));
    popup->close();
}

void TestDayWork::houseRowTexts_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("types");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("info");
    QTest::newRow("unit") << "2" << 0 << 123.4567 << "翠湖苑3-2-501" << "89.5㎡ 123.4567万;";
    QTest::newRow("no unit number") << "-1" << 0 << 1234567.0 << "翠湖苑3#501" << "89.5㎡ 1234567万;";
    QTest::newRow("empty unit") << "" << 0 << 120.0 << "翠湖苑3--501" << "89.5㎡ 120万;";
    QTest::newRow("rent") << "2" << 1 << 3500.0 << "翠湖苑3-2-501" << "89.5㎡ 3500元/月;";
}

void TestDayWork::houseRowTexts()
{
    QFETCH(QString, unit);
    QFETCH(int, types);
    QFETCH(double, price);
    HouseMessage_DataSqlTable::HouseMessageData house;
    house.name = QStringLiteral("翠湖苑");
    house.buildingNo = QStringLiteral("3");
    house.unitNo = unit;
    house.roomNo = QStringLiteral("501");
    house.builtuparea = 89.5;
    house.price = price;
    house.types = types;
    // Set in every row but expected in the text only when types is 1: a sale is always given in 万.
    house.zuunit = QStringLiteral("元/月");
    // QTEST compares with the data column of that name, so title and info are not fetched above.
    QTEST(DayWorkHouseChooseWidget::titleOf(house), "title");
    QTEST(DayWorkHouseChooseWidget::infoOf(house), "info");
}

// Fills every chooser of the agent form once, sends the report, and follows it twice: as the
// request body and as the stored detail. Each chosen record is copied into a local before its
// chooser is confirmed, so the expected content does not come from the form under test.
void TestDayWork::agentReportTravelsWhole()
{
    ScriptedAlerts alerts;
    QVERIFY(m_fixture->sync());
    // Remembered from an earlier report: the approver and two copies.
    daywork::rememberPeople({personMap(m_approver.id, m_approver.name)},
                            {personMap(m_copyA.id, m_copyA.name), personMap(m_copyB.id, m_copyB.name)});
    // The viewing chooser is the customer book's: here it hands back one
    // buying customer with two viewed listings.
    const QVariantMap viewing{{"id", 321}, {"name", "赵六"},
                              {"post_title", "{\"authorphone\":\"1\",\"name\":\"赵六\",\"phone\":\"13912345678\",\"storeid\":1}"},
                              {"match_house", "[{\"id\":5,\"name\":\"A\"},{\"id\":6,\"name\":\"B\"}]"}};
    // The stub calls done() before it returns, so the form's summary can be checked right after
    // chooseTakeLookHouse() with no waiting. The first list is the sale side, the second the rent
    // side.
    customerOpeners().dayWorkViewingChooser = [viewing](QWidget *, const QList<QVariantMap> &, const QList<QVariantMap> &,
                                                        std::function<void(const QList<QVariantMap> &, const QList<QVariantMap> &)> done)
        -> QWidget * {
        done({viewing}, {});
        return nullptr;
    };
    // The first argument picks the form, 0 the agent's and 1 the manager's; the second picks the
    // page shown first. It has no parent and is left to cleanup().
    auto *stack = new DayWorkStackWidget(0, 1, nullptr);
    stack->resize(812, 662);
    stack->show();
    AddDayWorkWidget *form = stack->agentForm();
    QVERIFY(form);
    // The form takes the remembered people when it is built, so they had to be stored before the
    // stack was made. The two copies are joined by a comma in the order remembered.
    QCOMPARE(form->findChild<QPushButton *>("pushButton_shenPiPeople")->text(), m_approver.name);
    QCOMPARE(form->findChild<QPushButton *>("pushButton_chaoSongPeople")->text(), m_copyA.name + "," + m_copyB.name);

    // Two sale listings found by two words.
    form->chooseAddNewHouse();
    // The chooser is made as a descendant of the form, which is how it can be found from there.
    auto *houses = waitForChild<DayWorkHouseChooseStackWidget>(form);
    QVERIFY(houses);
    // Page 1 is the sale side and page 2 the rent side in each of the choosers.
    auto *salePage = qobject_cast<DayWorkHouseChooseWidget *>(houses->page(1));
    QTRY_VERIFY(!salePage->isLoading() && !salePage->rows().isEmpty());
    // Read straight from the local store the chooser searches, so the words made from it match one
    // listing at least. value(0) would give an empty record if the store held none.
    const HouseMessage_DataSqlTable::HouseMessageData sample = [] {
        HouseMessage_DataSqlTable store;
        return store.getFirstHouses(5, true, 1, SearchParamValue(), QStringLiteral("id"), true, {}).value(0);
    }();
    // Two words, the estate's name and the building number, must narrow the list together; every
    // row left is then checked for the name.
    const QString words = sample.name + QLatin1Char(' ') + sample.buildingNo;
    salePage->searchLine()->setText(words);
    QTRY_VERIFY(!salePage->isLoading());
    QTRY_VERIFY(!salePage->rows().isEmpty());
    // The row's title is rich text, so the name is looked for in its escaped form.
    for (DayWorkHouseChooseItemView *row : salePage->rows())
        QVERIFY2(row->titleText().contains(sample.name.toHtmlEscaped()), qPrintable(row->titleText()));
    QList<DayWorkHouseChooseItemView *> rows = salePage->rows();
    rows.at(0)->tickBox()->setChecked(true);
    // The demo may have one match only. Then the search is cleared and another row is ticked,
    // which also shows that a tick survives its row being filtered away and made anew.
    if (rows.size() > 1) {
        rows.at(1)->tickBox()->setChecked(true);
    } else {
        salePage->searchLine()->clear();
        QTRY_VERIFY(!salePage->isLoading() && salePage->rows().size() > 1);
        // The rows were made anew, so the old pointers are dropped. If row 0 is the listing
        // already ticked, row 1 is taken, otherwise row 0; ticking the same one again would leave
        // one chosen and not two.
        rows = salePage->rows();
        (rows.at(0)->itemId() == salePage->chosenList().at(0).id ? rows.at(1) : rows.at(0))->tickBox()->setChecked(true);
    }
    QCOMPARE(salePage->chosenList().size(), 2);
    QCOMPARE(houses->submitButton()->text(), QStringLiteral("确定(已选售房2套 已选租房0套)"));
    // Copied before 确定, after which the chooser is not used any more. The order here is the order
    // expected in the request.
    const AddDayWorkWidget::Houses chosenHouses = salePage->chosenList();
    houses->submitBtnClick();
    QCOMPARE(form->findChild<QPushButton *>("pushButton_addNewHouse")->text(), QStringLiteral("售房2套；租房0套；"));

    // A buying customer.
    form->chooseAddNewCustomer();
    auto *customers = waitForChild<DayWorkCustomerChooseStackWidget>(form);
    auto *buyers = qobject_cast<DayWorkServerChooseWidget *>(customers->page(1));
    QTRY_VERIFY(!buyers->isLoading() && !buyers->rows().isEmpty());
    buyers->rows().at(0)->tickBox()->setChecked(true);
    const QVariantMap customer = buyers->chosenList().value(0);
    m_customerPhone = customer.value("phone").toString();
    // The customer's title is itself JSON, with its keys in this order, the store id as a bare
    // number and the other three as texts. It is compared character by character.
    const QString customerTitle = QStringLiteral("{\"authorphone\":\"%1\",\"name\":\"%2\",\"phone\":\"%3\",\"storeid\":%4}")
                                      .arg(customer.value("authorphone").toString(), customer.value("name").toString(),
                                           m_customerPhone)
                                      .arg(customer.value("storeid").toInt());
    QCOMPARE(customer.value("post_title").toString(), customerTitle);
    customers->submitBtnClick();

    // The opener is the stub set above, which confirms at once: one sale customer and none for
    // rent.
    form->chooseTakeLookHouse();
    QCOMPARE(form->findChild<QPushButton *>("pushButton_takeLookHouse")->text(), QStringLiteral("售房1组；租房0组；"));

    // A sale contract.
    form->chooseSignContract();
    auto *contracts = waitForChild<DayWorkContractChooseStackWidget>(form);
    auto *sale = qobject_cast<DayWorkServerChooseWidget *>(contracts->page(1));
    QTRY_VERIFY(!sale->isLoading() && !sale->rows().isEmpty());
    sale->rows().at(0)->tickBox()->setChecked(true);
    const QVariantMap contract = sale->chosenList().value(0);
    contracts->submitBtnClick();

    // Two follow-up steps of one contract.
    form->chooseContractFollow();
    auto *steps = waitForChild<ContractStepChooseStackWidget>(form);
    ContractStepChooseFirstPageWidget *contractPage = steps->contractPage();
    QTRY_VERIFY(!contractPage->rows().isEmpty());
    // By keys as by a click: Down in the search marks the contract, Return
    // opens its steps.
    QTest::keyClick(contractPage->searchLine(), Qt::Key_Down);
    QTest::keyClick(contractPage->searchLine(), Qt::Key_Return);
    QCOMPARE(steps->currentPage(), steps->stepPage());
    // Back to the list so that the mouse starts from the same place as the keys did.
    steps->goToContractList();
    QTest::mouseClick(contractPage->rows().at(0), Qt::LeftButton);
    QCOMPARE(steps->currentPage(), steps->stepPage());
    QTRY_VERIFY(steps->stepPage()->rows().size() >= 2);
    const QList<ContractStepItemView *> stepRows = steps->stepPage()->rows();
    // Clicked in reverse, the second step before the first. The test does not fix the resulting
    // order; it takes the names as the page lists them and expects the same order in the report.
    QTest::mouseClick(stepRows.at(1), Qt::LeftButton);
    QTest::mouseClick(stepRows.at(0), Qt::LeftButton);
    QCOMPARE(steps->stepPage()->submitButton()->text(), QStringLiteral("确定(选择跟单2步)"));
    const QStringList stepNames = steps->stepPage()->chosenSteps();
    steps->stepPage()->saveClick();
    QCOMPARE(steps->currentPage(), steps->contractPage());
    QCOMPARE(contractPage->submitButton()->text(), QStringLiteral("确定(购房合同1笔 合同跟单2步)"));
    // The chosen contract with its steps, taken before the page is confirmed, for the group of
    // type 6 below.
    const QVariantMap follow = steps->chosenList().value(0);
    contractPage->submitClick();
    QCOMPARE(form->findChild<QPushButton *>("pushButton_contractFollow")->text(), QStringLiteral("合同1笔；跟单2步；"));

    // Characters that break careless handling: "&" would end the form field, "+" would arrive as a
    // space unless encoded, and "%1" or "%6" would be replaced if the text went through
    // QString::arg(). The milliseconds make the summary unique for listedReport().
    m_reportToday = QStringLiteral("今日 %1 & + %6 ") + QString::number(QDateTime::currentMSecsSinceEpoch());
    form->findChild<QTextEdit *>("textEdit_other")->setPlainText(QStringLiteral("a & b = c + 100% %1"));
    form->findChild<QTextEdit *>("textEdit_today")->setPlainText(m_reportToday);
    form->findChild<QTextEdit *>("textEdit_tomorrow")->setPlainText(QStringLiteral("明日\n%2"));
    // Connected before the click, as a spy only counts what is emitted after it was made.
    QSignalSpy success(stack, &DayWorkStackWidget::addDayWorkSuccess);
    QTest::mouseClick(form->findChild<QPushButton *>("submitButton"), Qt::LeftButton);
    QTRY_COMPARE(success.count(), 1);
    // Exactly one request: the click must not send the report twice.
    const QList<QUrlQuery> sent = bodiesOf(QStringLiteral("app/nissinadd"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).queryItemValue("chaosong", QUrl::FullyDecoded), QStringLiteral("%1,%2").arg(m_copyA.id).arg(m_copyB.id));

    // The fifteen groups, built here from what was chosen.
    auto houseEntry = [](const HouseMessage_DataSqlTable::HouseMessageData &h) {
        return QJsonObject{{"id", h.id.value()}, {"title", DayWorkHouseChooseWidget::titleOf(h) + " " + DayWorkHouseChooseWidget::infoOf(h)}};
    };
    // The count is the number of entries, so an empty group is still sent, with count 0 and an
    // empty content.
    auto groupOf = [](int type, int itemType, const QJsonArray &entries) {
        return QJsonObject{{"content", entries}, {"count", entries.size()}, {"itemtype", itemType}, {"type", type}};
    };
    // The groups stand in a fixed order: types 1, 2, 8, 4, 5, 6, 7, 3, each with item type 0 and
    // then 1, except type 6, which has item type 0 alone. That is 7 pairs and one single, fifteen
    // in all. Viewings differ from the rest: the id is sent as text, "321", and the title is an
    // object whose two values are JSON texts themselves, hence the double escaping.
    const QJsonArray none;
    const QString followTitle = contract.value("houseaddress").isNull() ? QString() : QString();
    Q_UNUSED(followTitle)
    m_sentContent = QJsonArray{
        groupOf(1, 0, QJsonArray{houseEntry(chosenHouses.at(0)), houseEntry(chosenHouses.at(1))}),
        groupOf(1, 1, none),
        groupOf(2, 0, QJsonArray{QJsonObject{{"id", customer.value("id").toInt()}, {"title", customerTitle}}}),
        groupOf(2, 1, none),
        groupOf(8, 0, none),
        groupOf(8, 1, none),
        groupOf(4, 0, QJsonArray{QJsonObject{{"id", contract.value("id").toInt()}, {"title", contract.value("houseaddress").toString()}}}),
        groupOf(4, 1, none),
        groupOf(5, 0, none),
        groupOf(5, 1, none),
        groupOf(6, 0, QJsonArray{QJsonObject{{"id", follow.value("id").toInt()},
                                             {"title", follow.value("houseaddress").toString() + "(" + stepNames.join(',') + ")"}}}),
        groupOf(7, 0, QJsonArray{QJsonObject{
                          {"id", "321"},
                          {"title", "{\"match_house\":\"[{\\\"id\\\":5,\\\"name\\\":\\\"A\\\"},{\\\"id\\\":6,\\\"name\\\":\\\"B\\\"}]\","
                                    "\"post_title\":\"{\\\"authorphone\\\":\\\"1\\\",\\\"name\\\":\\\"赵六\\\",\\\"phone\\\":\\\"13912345678\\\",\\\"storeid\\\":1}\"}"}}}),
        groupOf(7, 1, none),
        groupOf(3, 0, none),
        groupOf(3, 1, none)};
    // Compared as text, so the order of the groups counts and so does the difference between 321
    // and "321".
    QCOMPARE(sent.at(0).queryItemValue("content", QUrl::FullyDecoded), compact(m_sentContent));
    // Guards the expected title above: with fewer names it would still match a report that had
    // lost a step.
    QCOMPARE(stepNames.size(), 2);

    // Stored as sent: texts and content.
    const QJsonObject row = listedReport(m_reportToday);
    QVERIFY(!row.isEmpty());
    // Read back from the server, so what is compared now has gone through encoding, storing and
    // decoding.
    const SessionOutcome detail = sessionCall(api::app_nissinDetail, FormBody().add("id", row.value("id").toInt()));
    QVERIFY(detail.success);
    QCOMPARE(detail.data.toObject().value("othreinfo").toString(), QStringLiteral("a & b = c + 100% %1"));
    QCOMPARE(detail.data.toObject().value("todcontent").toString(), m_reportToday);
    QCOMPARE(detail.data.toObject().value("tomcontent").toString(), QStringLiteral("明日\n%2"));
    QCOMPARE(compact(detail.data.toObject().value("content").toArray()), compact(m_sentContent));
    // The choice is remembered for the next form.
    QCOMPARE(daywork::rememberedPeople(daywork::Copies).size(), 2);
    customerOpeners().dayWorkViewingChooser = nullptr;
}

// The server's ids pass an int, as numbers and as their texts: the approvers,
// the copies and every record of the content go out whole.
void TestDayWork::reportSendsIdsPastAnIntWhole()
{
    ScriptedAlerts alerts;
    // The largest int is 2147483647, so each of these ids is past it; 4294967296 is 2 to the 32nd
    // and would become 0 if cut to 32 bits. Numbers and texts are mixed, as both must come out as
    // the same plain digits. A double holds them exactly, as it does whole numbers up to 2 to the
    // 53rd.
    daywork::rememberPeople({QVariantMap{{"id", 3000000000.0}, {"name", "甲"}}},
                            {QVariantMap{{"id", "3000000001"}, {"name", "乙"}}, QVariantMap{{"id", 4294967296.0}, {"name", "丙"}}});
    standin::StandinServer &server = m_fixture->server();
    // The customer's own id is a text and his store's id a number, so both ways of reading an id
    // are met in one record.
    const QJsonObject customer{{"id", "3000000002"}, {"name", "钱七"}, {"phone", "13900000000"},
                               {"authorphone", "13800000000"}, {"storeid", 3000000003.0}};
    server.script(QStringLiteral("app/clientposts"),
                  standin::Reply::envelope(200, QJsonObject{{"total", 1}, {"data", QJsonArray{customer}}}));
    const QJsonObject contract{{"id", 3000000004.0}, {"houseaddress", "翠湖苑1-101"}};
    // The contract chooser has a path for sale and one for rent. Both answer with the same record;
    // only the sale page is ticked below.
    for (const char *path : {"app/scontractposts", "app/scontractrentposts"})
        server.script(QString::fromLatin1(path), standin::Reply::envelope(200, QJsonObject{{"total", 1}, {"data", QJsonArray{contract}}}));
    server.script(QStringLiteral("app/nissinadd"), standin::Reply::envelope(200, QJsonValue()));
    const QVariantMap viewing{{"id", 3000000005.0}, {"post_title", "{}"}, {"match_house", "[]"}};
    customerOpeners().dayWorkViewingChooser = [viewing](QWidget *, const QList<QVariantMap> &, const QList<QVariantMap> &,
                                                        std::function<void(const QList<QVariantMap> &, const QList<QVariantMap> &)> done)
        -> QWidget * {
        done({viewing}, {});
        return nullptr;
    };
    // init() does not reset the openers. The guard takes the stub away also when a failed check
    // leaves the test early.
    const auto restore = qScopeGuard([] { customerOpeners().dayWorkViewingChooser = nullptr; });

    AddDayWorkWidget form;
    form.resize(812, 662);
    form.show();
    // The one record each chooser lists, ticked on its first tab.
    const auto tickTheRecord = [](auto *chooser) {
        auto *page = qobject_cast<DayWorkServerChooseWidget *>(chooser->page(1));
        QTRY_COMPARE(page->rows().size(), 1);
        page->rows().at(0)->tickBox()->setChecked(true);
        chooser->submitBtnClick();
    };
    form.chooseAddNewCustomer();
    tickTheRecord(waitForChild<DayWorkCustomerChooseStackWidget>(&form));
    form.chooseSignContract();
    tickTheRecord(waitForChild<DayWorkContractChooseStackWidget>(&form));
    form.chooseTakeLookHouse();
    QTest::mouseClick(form.findChild<QPushButton *>("submitButton"), Qt::LeftButton);
    QTRY_COMPARE(bodiesOf(QStringLiteral("app/nissinadd")).size(), 1);

    const QUrlQuery sent = bodiesOf(QStringLiteral("app/nissinadd")).first();
    // Plain digits are expected; a double written in Qt's default format would arrive as 3e+09.
    QCOMPARE(sent.queryItemValue("shenpi", QUrl::FullyDecoded), QStringLiteral("3000000000"));
    QCOMPARE(sent.queryItemValue("chaosong", QUrl::FullyDecoded), QStringLiteral("3000000001,4294967296"));
    const QJsonArray content = QJsonDocument::fromJson(sent.queryItemValue("content", QUrl::FullyDecoded).toUtf8()).array();
    // Fifteen groups whatever was chosen, so the positions used below are fixed: 2 is new
    // customers for sale, 6 is sale contracts, 11 is sale viewings.
    QCOMPARE(content.size(), 15);
    // Gives an empty object when the group has no entry, so the comparison below fails and nothing
    // crashes.
    const auto firstEntry = [&content](int group) { return content.at(group).toObject().value("content").toArray().at(0).toObject(); };
    // The id came as a text and goes out as a number. For the viewing below it is the reverse: it
    // came as a number and is sent as a text.
    QCOMPARE(firstEntry(2).value("id"), QJsonValue(3000000002.0));
    QVERIFY2(firstEntry(2).value("title").toString().contains("\"storeid\":3000000003"),
             qPrintable(firstEntry(2).value("title").toString()));
    QCOMPARE(firstEntry(6).value("id"), QJsonValue(3000000004.0));
    QCOMPARE(firstEntry(11).value("id"), QJsonValue(QStringLiteral("3000000005")));
}

// Reads the same report from the other side, as the person asked to approve it, who is neither its
// author nor a manager.
void TestDayWork::approverReadsIt()
{
    // Happens when this function is run by itself; the members it reads are filled only by the
    // other test.
    if (m_reportToday.isEmpty())
        QSKIP("needs the report of agentReportTravelsWhole");
    // Both steps are needed: signIn() decides whose reports the server lists, and setReader()
    // which rights the widgets go by.
    QVERIFY(m_fixture->signIn(m_approver.phone));
    setReader(m_approver.phone, false, {38, 39});
    DayWorkListWidget list(0);
    list.resize(800, 560);
    QSignalSpy shown(&list, &DayWorkListWidget::listShown);
    list.show();
    QTRY_VERIFY(shown.count() > 0 && !list.isLoading());
    int at = -1;
    for (int i = 0; i < list.shownRows().size(); ++i) {
        if (list.shownRows().at(i).value("content").toString() == m_reportToday)
            at = i;
    }
    QVERIFY(at >= 0);
    QCOMPARE(list.rowViews().at(at)->roleText(), QStringLiteral("审批人"));
    QCOMPARE(list.rowViews().at(at)->nameText(), m_manager.name);
    // The approver opens it by the keyboard: the list is one stop, Down
    // marks the report, Return opens it as a click does.
    list.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&list));
    auto *area = list.findChild<ScrollListWidget *>()->findChild<QScrollArea *>();
    area->setFocus(Qt::TabFocusReason);
    // The first report is marked as soon as the list has the keyboard, so reaching index 2 takes
    // two presses, and for index 0 Return alone is enough.
    for (int i = 0; i < at; ++i)
        QTest::keyClick(area, Qt::Key_Down);
    QTest::keyClick(area, Qt::Key_Return);
    // Not waited for: the key press opens the detail before it returns. Only its content arrives
    // later.
    auto *detail = list.findChild<DayWorkDetailWidget *>();
    QVERIFY(detail);
    QTRY_VERIFY(detail->contentView());
    // Deleting is for the author or a manager, and this reader is neither.
    QVERIFY(detail->deleteButton()->isHidden());
    auto *view = qobject_cast<DayWorkYeWuContentDetailWidget *>(detail->contentView());
    QVERIFY(view);
    // Section one: the sale count, the sale rows in reverse, the rent count.
    const QList<QWidget *> newHouses = view->sectionWidgets(1);
    // Position 0 is not looked at here; 1 is the sale count, 2 and 3 the two listings, 4 the rent
    // count. A section with n sale rows and no rent rows therefore has n + 3 widgets.
    QCOMPARE(newHouses.size(), 5);
    QCOMPARE(qobject_cast<QLabel *>(newHouses.at(1))->text(), QStringLiteral("售房2套"));
    // The second entry sent stands first, so row 2 is compared with entry 1 and row 3 with entry
    // 0.
    const QJsonArray saleHouses = m_sentContent.at(0).toObject().value("content").toArray();
    QCOMPARE(qobject_cast<QLabel *>(newHouses.at(2))->text(),
             QStringLiteral("<a href=\"house-%1\" style=\"text-decoration:none; color:rgb(12, 147, 240);\">%2</a>")
                 .arg(saleHouses.at(1).toObject().value("id").toInt())
                 .arg(saleHouses.at(1).toObject().value("title").toString().toHtmlEscaped()));
    QVERIFY(qobject_cast<QLabel *>(newHouses.at(3))->text().contains(QStringLiteral("house-%1\"").arg(saleHouses.at(0).toObject().value("id").toInt())));
    QCOMPARE(qobject_cast<QLabel *>(newHouses.at(4))->text(), QStringLiteral("租房0套"));
    // The approver lacks item 52: the customer's phone is masked.
    const QList<QWidget *> newCustomers = view->sectionWidgets(2);
    const QString customerRow = qobject_cast<QLabel *>(newCustomers.at(2))->text();
    // The mask keeps three digits and adds eight stars: 13912345678 becomes 139********. A phone
    // of three digits or fewer has nothing to hide behind that rule, so it is not checked.
    if (m_customerPhone.size() > 3)
        QVERIFY2(customerRow.contains(m_customerPhone.left(3) + "********"), qPrintable(customerRow));
    const QString viewingRow = qobject_cast<QLabel *>(view->sectionWidgets(7).at(2))->text();
    QVERIFY(viewingRow.startsWith(QStringLiteral("客户：")));
    QVERIFY(viewingRow.contains(QStringLiteral("139********")));
    QVERIFY(viewingRow.contains(QStringLiteral("带看房源：")));
    // The closing quote belongs to the search: without it house-5 would also be found in house-50.
    QVERIFY(viewingRow.contains(QStringLiteral("house-5\"")) && viewingRow.contains(QStringLiteral("house-6\"")));
    QCOMPARE(view->label("label_other")->text(), QStringLiteral("a & b = c + 100% %1"));
    QCOMPARE(view->label("label_contractFollow")->text(), QStringLiteral("合同跟单1笔"));
    QCOMPARE(view->label("label_signContractRentCount")->text(), QStringLiteral("租房0笔"));
}

// A title comes from whoever wrote the report, so it must be shown as text, and a link in it must
// neither be drawn nor open anything by itself. The view's own links are then activated under
// different rights.
void TestDayWork::foreignMarkupGrantsNothing()
{
    ScriptedAlerts alerts;
    QVERIFY(m_fixture->signIn(m_manager.phone));
    // The manager's phone, but with the flag off and two rights only, so that the masking and the
    // refusals apply.
    setReader(m_manager.phone, false, {38, 39});
    QVariantMap record;
    // Three kinds of title: bare markup, a customer's JSON with markup in the name and a foreign
    // store, and text that is not JSON. The second group has type 6 with item type 1, a pair the
    // form does not send.
    const QJsonArray content{
        QJsonObject{{"type", 2}, {"itemtype", 0}, {"count", 3},
                    {"content", QJsonArray{QJsonObject{{"id", 9}, {"title", "<a href=\"customer-9\">点我</a>"}},
                                           QJsonObject{{"id", 10}, {"title", "{\"name\":\"<img src=x>\",\"phone\":\"13800001111\",\"authorphone\":\"1\",\"storeid\":99}"}},
                                           QJsonObject{{"id", 11}, {"title", "not json"}}}}},
        QJsonObject{{"type", 6}, {"itemtype", 1}, {"count", 4}, {"content", QJsonArray{QJsonObject{{"id", 1}, {"title", "x"}}}}}};
    record.insert("content", content.toVariantList());
    record.insert("othreinfo", QString());
    DayWorkYeWuContentDetailWidget view;
    view.setDetailData(record);
    const QList<QWidget *> rows = view.sectionWidgets(2);
    // Three more than the entries, as in the section above: one leading widget and the two counts.
    QCOMPARE(rows.size(), 6);
    // Inserted before the rent count, so in reverse: 11, 10, 9.
    const QString raw = qobject_cast<QLabel *>(rows.at(4))->text();
    // The link at the front is the view's own and carries the entry's id. The one written in the
    // title follows it escaped, so it is read and not clicked.
    QVERIFY2(raw.contains("&lt;a href=&quot;customer-9&quot;&gt;") && raw.startsWith("<a href=\"customer-9\""), qPrintable(raw));
    const QString img = qobject_cast<QLabel *>(rows.at(3))->text();
    QVERIFY(!img.contains("<img") && img.contains("&lt;img"));
    QVERIFY(img.contains("138********"));
    QCOMPARE(view.label("label_other")->text(), QStringLiteral("暂无"));
    // The group says count 4, but for type 6 only item type 0 is counted, so the label stays at 0.
    QCOMPARE(view.label("label_contractFollow")->text(), QStringLiteral("合同跟单0笔"));
    // The unreadable customer opens the detail window, which checks on its own.
    m_openedCustomers.clear();
    // The link is activated through the label's signal, which carries its text as a click would.
    emit qobject_cast<QLabel *>(rows.at(2))->linkActivated("customer-11");
    QCOMPARE(m_openedCustomers, (QList<QPair<qint64, int>>{{11, 1}}));
    // A customer of another store with a store-wide right: refused here.
    setReader(m_manager.phone, false, {});
    // Entry 10 names store 99, and the reader has no rights left, so a message comes up and the
    // opener is not called.
    emit qobject_cast<QLabel *>(rows.at(3))->linkActivated("customer-10");
    QVERIFY(alerts.boxWith(QStringLiteral("您当前没有查看该客户详情页的权限！")));
    QCOMPARE(m_openedCustomers.size(), 1);
    // An extra part after the id and an unknown word before it: both links are dropped, and the
    // number of opened customers stays at 1.
    emit qobject_cast<QLabel *>(rows.at(3))->linkActivated("customer-10-1");
    emit qobject_cast<QLabel *>(rows.at(3))->linkActivated("client-10");
    QCOMPARE(m_openedCustomers.size(), 1);
    // The manager sees the phone whole and opens.
    setReader(m_manager.phone, true, {});
    // A new view is filled so that its rows are built under the manager's rights; the rows of the
    // first one were made with the phone masked.
    DayWorkYeWuContentDetailWidget managerView;
    managerView.setDetailData(record);
    QVERIFY(qobject_cast<QLabel *>(managerView.sectionWidgets(2).at(3))->text().contains("13800001111"));
    // A customer past an int opens as itself, never as another.
    emit qobject_cast<QLabel *>(managerView.sectionWidgets(2).at(3))->linkActivated("customer-3000000000");
    // 3000000000 cut to 32 bits would be another number, negative for a signed int; the recorded
    // id has to be the one in the link.
    QCOMPARE(m_openedCustomers.size(), 2);
    QCOMPARE(m_openedCustomers.last(), (QPair<qint64, int>(3000000000LL, 1)));
    // The manager's report is plain text.
    DayWorkManagerContentDetailWidget manager;
    // Markup is left as typed, a lone blank counts as text and is shown, and a section whose field
    // is missing from the map says 暂无.
    manager.setDetailData({{"swcontent", "<b>x</b>"}, {"feedback", " "}});
    QCOMPARE(manager.findChild<QLabel *>("label_morning")->textFormat(), Qt::PlainText);
    QCOMPARE(manager.sectionText(1), QStringLiteral("<b>x</b>"));
    QCOMPARE(manager.sectionText(4), QStringLiteral(" "));
    QCOMPARE(manager.sectionText(5), QStringLiteral("暂无"));
}

// A report of more groups and entries than a section lists, with more
// comments than the page lists: it is shown, each list cut with a line that
// says how many were left out, never refused whole.
// A row's strip shows 30 liker photos; more were left out with nothing said.
void TestDayWork::rowCountsLikersPastItsStrip_data()
{
    // The count appears only past the limit, and it gives all likers, not those left out: 31 with
    // 30 photos shown reads 等31人点赞.
    QTest::addColumn<int>("likers");
    QTest::addColumn<QString>("count");   // empty: no count beside the photos
    QTest::newRow("as many as the strip") << DayWorkListItemView::kMaxLikerPhotos << QString();
    QTest::newRow("one more") << DayWorkListItemView::kMaxLikerPhotos + 1 << "等31人点赞";
    QTest::newRow("many more") << 500 << "等500人点赞";
}

void TestDayWork::rowCountsLikersPastItsStrip()
{
    QFETCH(int, likers);
    QFETCH(QString, count);
    // Only the length of this list matters; the photos are left empty, so nothing has to be
    // fetched.
    QVariantList zan;
    for (int i = 0; i < likers; ++i)
        zan << QVariantMap{{"headerphoto", QString()}};
    DayWorkListItemView row;
    row.setData({{"id", 1}, {"comment", QVariantList{QVariantMap{{"name", "王五"}, {"content", "好"}}}}, {"zan", zan}});
    QCOMPARE(row.likerPhotos(), qMin(likers, int(DayWorkListItemView::kMaxLikerPhotos)));
    auto *label = row.findChild<QLabel *>(QStringLiteral("label_likerCount"));
    // A row with no count label at all passes as one with an empty text, as the first data row
    // expects.
    QCOMPARE(label ? label->text() : QString(), count);
}

void TestDayWork::longReportsShowCut()
{
    const QString today = QStringLiteral("长日报 ") + QString::number(QDateTime::currentMSecsSinceEpoch());
    // A real report is stored first so that the detail has a valid id to ask for; what the server
    // says about it is replaced below.
    QVERIFY(sessionCall(api::app_nissinadd, FormBody().add("type", 1).add("shenpi", m_approver.id).add("todcontent", today)).success);
    const RecordId id = RecordId::of(listedReport(today).value("id"));
    QVERIFY(id.isValid());
    // 150 groups of new sale listings, two entries each: 300 rows.
    QJsonArray groups;
    // Group g holds the ids 2g+1 and 2g+2, so the last one, 149, ends at 300 and every id appears
    // once.
    for (int g = 0; g < 150; ++g) {
        const QJsonArray entries{QJsonObject{{"id", 2 * g + 1}, {"title", QStringLiteral("房源%1").arg(2 * g + 1)}},
                                 QJsonObject{{"id", 2 * g + 2}, {"title", QStringLiteral("房源%1").arg(2 * g + 2)}}};
        groups.append(QJsonObject{{"type", 1}, {"itemtype", 0}, {"count", 2}, {"content", entries}});
    }
    // The stored report is of type 1, the manager's, but the scripted detail says type 0, and that
    // is what makes the page show the agent's content view with its sections.
    m_fixture->server().script(QStringLiteral("app/nissinDetail"),
                               standin::Reply::envelope(200, QJsonObject{{"id", id.toString()}, {"type", 0}, {"own", true},
                                                                         {"user", QJsonObject{{"name", m_manager.name}}},
                                                                         {"time", "2024-05-01"}, {"content", groups}}));
    QJsonArray comments;
    // 200 more than the page lists, which is the number the line below the comments must give.
    for (int c = 0; c < 1200; ++c)
        comments.append(QJsonObject{{"name", m_approver.name}, {"content", QStringLiteral("评论%1").arg(c)}});
    m_fixture->server().script(QStringLiteral("app/nissincommentposts"), standin::Reply::envelope(200, comments));

    DayWorkDetailWidget detail(id);
    detail.resize(800, 600);
    detail.show();
    QTRY_VERIFY_WITH_TIMEOUT(detail.contentView(), 20000);
    auto *view = qobject_cast<DayWorkYeWuContentDetailWidget *>(detail.contentView());
    QVERIFY(view);
    int links = 0;
    QString notice;
    // Listings are counted by their link, and the notice is found by its name, so neither depends
    // on where it stands in the section.
    for (QWidget *widget : view->sectionWidgets(1)) {
        auto *label = qobject_cast<QLabel *>(widget);
        if (label && label->text().contains(QStringLiteral("house-")))
            ++links;
        if (label && label->objectName() == QLatin1String("label_rowsLeft"))
            notice = label->text();
    }
    QCOMPARE(links, DayWorkYeWuContentDetailWidget::kMaxSectionRows);
    // All 150 groups fall into one section, so the number left out is taken from 300 and not from
    // the two entries of a group.
    QCOMPARE(notice, QStringLiteral("另有%1条未显示").arg(300 - DayWorkYeWuContentDetailWidget::kMaxSectionRows));
    QTRY_COMPARE_WITH_TIMEOUT(detail.commentRows().size(), 1000, 20000);
    auto *left = detail.findChild<QLabel *>(QStringLiteral("label_commentsLeft"));
    QVERIFY(left);
    QCOMPARE(left->text(), QStringLiteral("另有200条评论未显示"));
}

void TestDayWork::managerReportAndRememberedPeople()
{
    ScriptedAlerts alerts;
    // The reader is no manager here and has no rights: the manager's form comes from the 1 given
    // to the stack, not from this record.
    setReader(m_manager.phone, false, {});
    daywork::rememberPeople({personMap(m_approver.id, QStringLiteral("A&B"))}, {});
    auto *stack = new DayWorkStackWidget(1, 1, nullptr);
    stack->show();
    AddManagerDayWorkWidget *form = stack->managerForm();
    QVERIFY(form && !stack->agentForm());
    // A single & in a button's text marks the shortcut letter and is not drawn, so the name A&B
    // has to be set as A&&B.
    QCOMPARE(form->findChild<QPushButton *>("pushButton_shenPiPeople")->text(), QStringLiteral("A&&B"));
    QCOMPARE(form->findChild<QPushButton *>("pushButton_chaoSongPeople")->text(), QStringLiteral("请选择"));
    const QString today = QStringLiteral("管理 %3 & = ") + QString::number(QDateTime::currentMSecsSinceEpoch());
    form->findChild<QTextEdit *>("textEdit_suggest")->setPlainText(QStringLiteral("%1 + 100%"));
    form->findChild<QTextEdit *>("textEdit_today")->setPlainText(today);
    QSignalSpy success(stack, &DayWorkStackWidget::addDayWorkSuccess);
    QPushButton *submit = form->findChild<QPushButton *>("submitButton");
    // The second click comes while the first is still being sent and must be ignored; the request
    // count after settling proves that no second report followed.
    QTest::mouseClick(submit, Qt::LeftButton);
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_COMPARE(success.count(), 1);
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(bodiesOf(QStringLiteral("app/nissinadd")).size(), 1);
    // The list the page asks for after saving may arrive after the report.
    const QByteArray raw = m_fixture->server().requestsTo(QStringLiteral("app/nissinadd")).first().body;
    // The raw bytes are checked because a parsed query would not show the order: an empty list of
    // copies is still sent, as an empty field directly before the summary.
    QVERIFY(raw.contains("&chaosong=&todcontent="));
    const QJsonObject row = listedReport(today);
    // Type 1 marks the manager's report, and the list has to give it back as such.
    QCOMPARE(row.value("type").toInt(), 1);
    const SessionOutcome detail = sessionCall(api::app_nissinDetail, FormBody().add("id", row.value("id").toInt()));
    // The box named textEdit_suggest travels as "feedback"; the morning box was left empty and is
    // stored as an empty "swcontent".
    QCOMPARE(detail.data.toObject().value("feedback").toString(), QStringLiteral("%1 + 100%"));
    QCOMPARE(detail.data.toObject().value("swcontent").toString(), QString());
    // Sending with no copies also clears what was remembered for them; nothing older may come back
    // in the next form.
    QCOMPARE(BaseSqlObject().mapVectorToJson(daywork::rememberedPeople(daywork::Copies)), QStringLiteral("[]"));
    // The agent's form presets the same people.
    AddDayWorkWidget agent;
    // Both forms share one memory of people, so the approver chosen in the manager's form is there
    // in the agent's too.
    QCOMPARE(agent.approvers().value(0).value("id").toInt(), m_approver.id);
}

// Neither report form offers its writer as his own approver or as one
// sent a copy.
void TestDayWork::peoplePickersLeaveTheWriterOut_data()
{
    // Two forms with two buttons each, so four openings of the same picker.
    QTest::addColumn<bool>("managerForm");
    QTest::addColumn<QString>("buttonName");
    QTest::newRow("agent report, approvers") << false << "pushButton_shenPiPeople";
    QTest::newRow("agent report, copies") << false << "pushButton_chaoSongPeople";
    QTest::newRow("manager report, approvers") << true << "pushButton_shenPiPeople";
    QTest::newRow("manager report, copies") << true << "pushButton_chaoSongPeople";
}

void TestDayWork::peoplePickersLeaveTheWriterOut()
{
    QFETCH(bool, managerForm);
    QFETCH(QString, buttonName);
    const QString me = m_manager.name;
    // An empty name would make the check at the end pass without having looked for anyone.
    QVERIFY(!me.isEmpty());
    // Signed in as the writer, with his staff number.
    const standin::DemoStaff staff = m_fixture->company().staff(m_manager.phone);
    // init() has written this record without the staff number and the name. Both are added here,
    // so that the program can tell which of the staff is the writer.
    UserMessage_DataSqlTable().updateValue(
        QStringLiteral("init"),
        compact(QJsonObject{{"companyid", m_fixture->company().companyId()},
                            {"userinfo", QJsonObject{{"phone", m_manager.phone}, {"userid", staff.id},
                                                     {"name", me}, {"storeid", staff.storeId}, {"ismanager", true}}}}));
    // The two forms are used only as widgets from here on, with their buttons found by name, so
    // one pointer type serves both.
    std::unique_ptr<QWidget> form;
    if (managerForm)
        form = std::make_unique<AddManagerDayWorkWidget>();
    else
        form = std::make_unique<AddDayWorkWidget>();
    form->show();
    auto *open = form->findChild<QPushButton *>(buttonName);
    QVERIFY(open);
    open->click();
    DayWorkChooseSendPeopleWidget *picker = nullptr;
    // The assignment is inside the condition, so each retry looks again and picker is set once the
    // condition holds.
    QTRY_VERIFY_WITH_TIMEOUT((picker = form->findChild<DayWorkChooseSendPeopleWidget *>()), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!picker->findChildren<DayWorkChoosePeopleItemView *>().isEmpty(), 20000);
    QStringList names;
    // The picker shows the staff in groups, with a tick box for each person; the names of all
    // groups are gathered before looking for the writer.
    for (DayWorkChoosePeopleItemView *group : picker->findChildren<DayWorkChoosePeopleItemView *>()) {
        for (QCheckBox *box : group->staffBoxes())
            names << box->text();
    }
    // Without this a picker that is still empty, or lists hardly anyone, would pass for one that
    // leaves the writer out.
    QVERIFY(names.size() > 2);
    QVERIFY2(!names.contains(me), qPrintable(names.join(',')));
    if (auto *popup = qobject_cast<CommonAddWidget *>(picker->window()))
        popup->closeWidget();
}

// The line of 审批人 and 抄送人 is split in two equal halves: a whole store
// chosen to be sent a copy is cut on its own button, not taken out of the
// approver's room.
void TestDayWork::longCopyListLeavesTheApproverHalf_data()
{
    QTest::addColumn<bool>("managerForm");
    QTest::newRow("agent report") << false;
    QTest::newRow("manager report") << true;
}

void TestDayWork::longCopyListLeavesTheApproverHalf()
{
    QFETCH(bool, managerForm);
    QList<QVariantMap> store;
    // Thirty long names, more than the button can show. The ids belong to nobody in the demo; the
    // form shows what is remembered without asking the server.
    for (int i = 0; i < 30; ++i)
        store << personMap(9000 + i, QStringLiteral("门店员工%1").arg(i));
    daywork::rememberPeople({personMap(m_approver.id, m_approver.name)}, store);
    std::unique_ptr<QWidget> form;
    if (managerForm)
        form = std::make_unique<AddManagerDayWorkWidget>();
    else
        form = std::make_unique<AddDayWorkWidget>();
    form->resize(800, 650);
    form->show();
    // The widths mean something only after the layout has run, which it has once the window is
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto *approver = form->findChild<QPushButton *>("pushButton_shenPiPeople");
    auto *copies = form->findChild<QPushButton *>("pushButton_chaoSongPeople");
    QVERIFY(approver && copies);
    // The button's text is cut, so the last name of the thirty is looked for in the tooltip, which
    // keeps the whole list.
    QVERIFY(copies->toolTip().contains(QStringLiteral("门店员工29")));
    // Two pixels are allowed, as an odd width cannot be split evenly.
    QVERIFY2(qAbs(approver->width() - copies->width()) <= 2,
             qPrintable(QStringLiteral("%1 against %2").arg(approver->width()).arg(copies->width())));
    QVERIFY(copies->geometry().right() <= copies->parentWidget()->width());
    // init() does not clear the remembered people, and the thirty names would otherwise be preset
    // in the next form built.
    daywork::rememberPeople({}, {});
}

// Follows three refusals made by the forms and then one made by the server, after which the form
// must be as it was.
void TestDayWork::formChecksBeforeSending()
{
    ScriptedAlerts alerts;
    daywork::rememberPeople({}, {});
    AddDayWorkWidget form;
    auto *other = form.findChild<QTextEdit *>("textEdit_other");
    // There is something to report, so the approver is the only thing missing. Should both be
    // missing, the approver is asked for first, as the rows of the next test show.
    other->setPlainText(QStringLiteral("x"));
    form.submitClick();
    QVERIFY(alerts.boxWith(QStringLiteral("请选择审批人！")));
    // Only a form built after this has the approver, so a second form is made and the first one is
    // not used again.
    daywork::rememberPeople({personMap(m_approver.id, m_approver.name)}, {});
    AddDayWorkWidget second;
    second.submitClick();
    QVERIFY(alerts.boxWith(QStringLiteral("请至少选择一项审核项目！")));
    AddManagerDayWorkWidget manager;
    manager.submitClick();
    // The text is the same as in the alert before, so a search by text would find the older one;
    // the count and the index tell them apart.
    QTRY_COMPARE(alerts.shown.size(), 3);
    QCOMPARE(ScriptedAlerts::textOf(alerts.shown.at(2)), QStringLiteral("请至少选择一项审核项目！"));
    QCOMPARE(bodiesOf(QStringLiteral("app/nissinadd")).size(), 0);
    // A refused report keeps the form filled and the people remembered.
    m_fixture->server().scriptOnce(QStringLiteral("app/nissinadd"), standin::Reply::envelope(405, QJsonValue(), QStringLiteral("审批人已离职")));
    QSignalSpy success(&second, &AddDayWorkWidget::addDayWorkSuccess);
    second.findChild<QTextEdit *>("textEdit_tomorrow")->setPlainText(QStringLiteral("回访业主"));
    second.submitClick();
    // The answer must have arrived and been worked through before counting: checked earlier, a
    // success signal would be missing simply because nothing had happened yet.
    QTRY_VERIFY(m_fixture->server().answerCount(QStringLiteral("app/nissinadd")) > 0);
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(success.count(), 0);
    QCOMPARE(second.findChild<QTextEdit *>("textEdit_tomorrow")->toPlainText(), QStringLiteral("回访业主"));
}

// Both report forms hand the keyboard to what they refuse when the warning
// closes: the approver's picker, or the first item of a report left empty.
void TestDayWork::refusedFieldTakesTheKeyboard_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<bool>("approver");   // an approver remembered
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");   // put in every text box first
    QTest::newRow("agent, no approver") << false << false << "请选择审批人！" << "pushButton_shenPiPeople" << "";
    QTest::newRow("agent, nothing reported") << false << true << "请至少选择一项审核项目！" << "pushButton_addNewHouse" << "";
    QTest::newRow("manager, no approver") << true << false << "请选择审批人！" << "pushButton_shenPiPeople" << "";
    QTest::newRow("manager, nothing reported") << true << true << "请至少选择一项审核项目！" << "textEdit_morning" << "";
    // A stray Space was saved as a report of " ": blanks are no content.
    QTest::newRow("agent, blanks alone") << false << true << "请至少选择一项审核项目！" << "pushButton_addNewHouse"
                                         << " ";
    QTest::newRow("manager, blanks alone") << true << true << "请至少选择一项审核项目！" << "textEdit_morning"
                                           << " \n ";
}

// The common check opens the page, optionally fills it, presses the button, expects the warning
// and then asks who has the keyboard. This test only describes the page to it.
void TestDayWork::refusedFieldTakesTheKeyboard()
{
    QFETCH(bool, manager);
    QFETCH(bool, approver);
    QFETCH(QString, warning);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    if (approver)
        daywork::rememberPeople({personMap(m_approver.id, m_approver.name)}, {});
    else
        daywork::rememberPeople({}, {});
    keyboard::RefusedRow row;
    row.open = [manager](QWidget *host) -> QWidget * {
        if (manager)
            return new AddManagerDayWorkWidget(host);
        return new AddDayWorkWidget(host);
    };
    // With no text to type, fill stays unset and the boxes keep the state the form gave them.
    if (!typed.isEmpty()) {
        row.fill = [typed](QWidget *page) {
            for (QTextEdit *box : page->findChildren<QTextEdit *>())
                box->setPlainText(typed);
        };
    }
    row.button = keyboard::buttonNamed("submitButton");
    row.warning = warning;
    const QByteArray name = field.toLatin1();
    // The name is captured as a copy because the function is called later, on the page the check
    // has opened.
    row.field = [name](QWidget *page) { return page->findChild<QWidget *>(QLatin1String(name)); };
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboard(row));
    // A refused report must not have left the form: the warning alone would not prove that.
    QCOMPARE(bodiesOf(QStringLiteral("app/nissinadd")).size(), 0);
}

void TestDayWork::rowButtonsOpenTheirChoosers_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("none");
    // The chosen text is what one sale record gives and the none text what an empty confirmation
    // gives; the four listing rows share both.
    const QString houses1 = QStringLiteral("售房1套；租房0套；"), houses0 = QStringLiteral("售房0套；租房0套；");
    QTest::newRow("new listings") << false << "pushButton_addNewHouse" << "house" << houses1 << houses0;
    QTest::newRow("accompanied") << false << "pushButton_houseAccompany" << "house" << houses1 << houses0;
    QTest::newRow("hosted") << false << "pushButton_houseHosting" << "house" << houses1 << houses0;
    QTest::newRow("keys") << false << "pushButton_houseKey" << "house" << houses1 << houses0;
    QTest::newRow("new customers") << false << "pushButton_addNewCustomer" << "customer" << "售房1组；租房0组；"
                                   << "售房0组；租房0组；";
    QTest::newRow("contracts") << false << "pushButton_signContract" << "contract" << "售房1笔；租房0笔；"
                               << "售房0笔；租房0笔；";
    // The record used below has "过户,贷款" as its steps, so one contract counts as two steps.
    QTest::newRow("steps") << false << "pushButton_contractFollow" << "step" << "合同1笔；跟单2步；" << "合同0笔；跟单0步；";
    QTest::newRow("viewings") << false << "pushButton_takeLookHouse" << "viewing" << "售房1组；租房0组；"
                              << "售房0组；租房0组；";
    // The person is called A&B, and the button needs the & doubled to show it. With nobody chosen
    // it goes back to its prompt.
    QTest::newRow("approvers") << false << "pushButton_shenPiPeople" << "people" << "A&&B" << "请选择";
    QTest::newRow("copies") << false << "pushButton_chaoSongPeople" << "people" << "A&&B" << "请选择";
    QTest::newRow("manager's approvers") << true << "pushButton_shenPiPeople" << "people" << "A&&B" << "请选择";
    QTest::newRow("manager's copies") << true << "pushButton_chaoSongPeople" << "people" << "A&&B" << "请选择";
}

// The summary button and its "+" of every row open that row's chooser, and
// what the chooser confirms lands on that row: one record, then nothing.
void TestDayWork::rowButtonsOpenTheirChoosers()
{
    QFETCH(bool, manager);
    QFETCH(QString, button);
    QFETCH(QString, kind);
    QFETCH(QString, chosen);
    QFETCH(QString, none);
    daywork::rememberPeople({}, {});
    // Kept so that it can be put back at the end: the stub set next refers to local variables and
    // must not stay registered after this function.
    const auto viewingChooser = customerOpeners().dayWorkViewingChooser;
    int viewingsOpened = 0;
    QList<QVariantMap> viewings;
    customerOpeners().dayWorkViewingChooser = [&](QWidget *, const QList<QVariantMap> &, const QList<QVariantMap> &,
                                                  std::function<void(const QList<QVariantMap> &, const QList<QVariantMap> &)> done)
        -> QWidget * {
        ++viewingsOpened;
        done(viewings, {});
        return nullptr;
    };
    std::unique_ptr<QWidget> form(manager ? static_cast<QWidget *>(new AddManagerDayWorkWidget)
                                          : static_cast<QWidget *>(new AddDayWorkWidget));
    form->show();
    auto *summary = form->findChild<QPushButton *>(button);
    QVERIFY(summary);
    // The "+" beside a summary button carries its name with _right added; a row without it fails
    // here and is not passed over.
    const QList<QPushButton *> openers{summary, form->findChild<QPushButton *>(button + QStringLiteral("_right"))};
    QVERIFY(openers.at(1));
    for (int i = 0; i < openers.size(); ++i) {
        // The first opener confirms one record and the second confirms none. So the second turn
        // shows two things: that the "+" opens the same row's chooser, and that an empty choice
        // replaces the earlier one.
        const bool one = i == 0;
        // One map serves every kind: the people's rows read the name, the customers' and
        // contracts' rows count it, and the steps' row reads choose_step.
        const QVariantMap record{{"id", 7}, {"name", "A&B"}, {"post_title", "x"}, {"choose_step", "过户,贷款"}};
        viewings = one ? QList<QVariantMap>{record} : QList<QVariantMap>();
        QTest::mouseClick(openers.at(i), Qt::LeftButton);
        if (kind == QLatin1String("viewing")) {
            QCOMPARE(viewingsOpened, i + 1);
        } else {
            auto *popup = form->findChild<CommonAddWidget *>();
            QVERIFY2(popup, qPrintable(openers.at(i)->objectName()));
            if (kind == QLatin1String("house")) {
                auto *chooser = popup->findChild<DayWorkHouseChooseStackWidget *>();
                QVERIFY(chooser);
                HouseMessage_DataSqlTable::HouseMessageData house;
                house.id = RecordId::stored(7);
                // The chooser's own signal is emitted, as 确定 would do, so no row has to be loaded
                // and ticked. Only the way from the chooser to the form is under test.
                emit chooser->submitChooseList(one ? AddDayWorkWidget::Houses{house} : AddDayWorkWidget::Houses(), {});
            } else if (kind == QLatin1String("customer") || kind == QLatin1String("contract")) {
                // Declared as the shared base, whose signal is the same for both; for a contract
                // the first lookup finds nothing and is replaced.
                DayWorkRecordChooseStackWidget *chooser = popup->findChild<DayWorkCustomerChooseStackWidget *>();
                if (kind == QLatin1String("contract"))
                    chooser = popup->findChild<DayWorkContractChooseStackWidget *>();
                QVERIFY(chooser);
                emit chooser->submitChooseList(viewings, {});
            } else if (kind == QLatin1String("step")) {
                auto *chooser = popup->findChild<ContractStepChooseStackWidget *>();
                QVERIFY(chooser);
                emit chooser->submitChooseList(viewings);
            } else {
                auto *picker = popup->findChild<DayWorkChooseSendPeopleWidget *>();
                QVERIFY(picker);
                emit picker->backChooseResult(viewings);
            }
            // The pop-up is closed and waited out before the next turn. While it existed,
            // findChild() would return it again and the second button would seem to have opened
            // something.
            popup->closeWidget();
            QTRY_VERIFY(!form->findChild<CommonAddWidget *>());
        }
        QCOMPARE(summary->text(), one ? chosen : none);
    }
    customerOpeners().dayWorkViewingChooser = viewingChooser;
}

void TestDayWork::likeDoubleClickedIsOnePress_data()
{
    QTest::addColumn<bool>("whileReloading");
    // The likers have been reloaded when the second press comes.
    QTest::newRow("second press of a double click") << false;
    // The like is answered, the likers are still being reloaded.
    QTest::newRow("press while the likers reload") << true;
}

// A quick double click on "点赞" likes once; it does not like and unlike.
void TestDayWork::likeDoubleClickedIsOnePress()
{
    QFETCH(bool, whileReloading);
    ScriptedAlerts alerts;
    // As the detail's window in the program has it.
    installTypingWatch();
    // A report of its own, with a unique summary, so that its likes start at 0.
    const QString today = QStringLiteral("双击点赞 ") + QString::number(QDateTime::currentMSecsSinceEpoch());
    QVERIFY(sessionCall(api::app_nissinadd, FormBody().add("type", 1).add("shenpi", m_approver.id).add("todcontent", today)).success);
    const RecordId id = RecordId::of(listedReport(today).value("id"));
    QVERIFY(id.isValid());
    DayWorkDetailWidget detail(id);
    detail.resize(800, 600);
    QSignalSpy likers(&detail, &DayWorkDetailWidget::likersShown);
    detail.show();
    QTRY_VERIFY(detail.contentView() && likers.count() > 0);
    QCOMPARE(detail.likeCount()->text(), QStringLiteral("0人点赞"));
    m_fixture->server().clearLog();
    // Qt reports the second press of a double click as MouseButtonDblClick in place of a press,
    // followed by a release. Both are sent to the box itself, at its centre, so the sequence does
    // not depend on how fast the test runs.
    const auto secondPress = [&detail] {
        QWidget *box = detail.likeBox();
        const QPoint at = box->rect().center();
        QMouseEvent press(QEvent::MouseButtonDblClick, at, box->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(box, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, box->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(box, &release);
    };

    // Holding the list of likers, not the like itself, stops the detail between its two requests:
    // app/zan is answered and app/zanPosts is still open.
    if (whileReloading)
        m_fixture->server().holdAnswers(QStringLiteral("app/zanPosts"));
    QTest::mouseClick(detail.likeBox(), Qt::LeftButton);
    QTRY_COMPARE(m_fixture->server().answerCount(QStringLiteral("app/zan")), 1);
    // In that gap a plain click and then a double click's press are made. Neither may send another
    // like; only then is the list of likers let through.
    if (whileReloading) {
        QTRY_COMPARE(m_fixture->server().requestsTo(QStringLiteral("app/zanPosts")).size(), 1);
        QTest::mouseClick(detail.likeBox(), Qt::LeftButton);
        secondPress();
        m_fixture->server().releaseAnswers(QStringLiteral("app/zanPosts"));
    }
    QTRY_COMPARE(detail.likeCount()->text(), QStringLiteral("1人点赞"));
    // Here the likers are back and the box can be pressed again, so the press is ignored only
    // because it belongs to a double click.
    if (!whileReloading)
        secondPress();
    QVERIFY(detail.likeBox()->isChecked());
    // The like is stored: Escape closes the detail without asking.
    QVERIFY(!holdsTypedWork(&detail));

    // A press after the likers are shown is one: it unlikes, and is the
    // second like request sent.
    QTRY_VERIFY(detail.likeBox()->isEnabled());
    // Liking and unliking use the same path, so the log then holds two requests: the first like
    // and this one. Any press wrongly taken above would make it three.
    QTest::mouseClick(detail.likeBox(), Qt::LeftButton);
    QTRY_COMPARE(detail.likeCount()->text(), QStringLiteral("0人点赞"));
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(m_fixture->server().requestsTo(QStringLiteral("app/zan")).size(), 2);
    QCOMPARE(detail.likeBox()->text(), QStringLiteral("点赞"));
}

// Tab runs 删除, 点赞, the comment box and 发送 and nothing between: no stop
// the user cannot see takes the comment that is typed next.
void TestDayWork::detailTabsToTheCommentBoxAndSend()
{
    ScriptedAlerts alerts;
    const QString today = QStringLiteral("评论顺序 ") + QString::number(QDateTime::currentMSecsSinceEpoch());
    QVERIFY(sessionCall(api::app_nissinadd, FormBody().add("type", 1).add("shenpi", m_approver.id).add("todcontent", today)).success);
    const RecordId id = RecordId::of(listedReport(today).value("id"));
    QVERIFY(id.isValid());
    // One comment is stored beforehand so that a comment row stands between the like and the box;
    // it must not add a Tab stop.
    QVERIFY(sessionCall(api::app_nissincomment, FormBody().add("id", id).add("content", "第一条")).success);
    DayWorkDetailWidget detail(id);
    detail.resize(800, 600);
    QSignalSpy likers(&detail, &DayWorkDetailWidget::likersShown);
    QSignalSpy comments(&detail, &DayWorkDetailWidget::commentsShown);
    detail.show();
    // All three loads have to be finished first: each may still add or show controls, and the Tab
    // chain would be read too early.
    QTRY_VERIFY(detail.contentView() && likers.count() > 0 && comments.count() > 0);
    QTRY_COMPARE(detail.commentRows().size(), 1);
    QVERIFY(!detail.deleteButton()->isHidden());
    KEYBOARD_VERIFY(keyboard::tabChainIs(detail.deleteButton(), {detail.likeBox(), detail.commentEdit(), detail.sendButton()}));
    // The comment typed after Tab from 点赞 is in the box.
    detail.likeBox()->setFocus(Qt::TabFocusReason);
    // The key goes to whatever has the focus, so the text turns up in the box only if Tab really
    // led there.
    QVERIFY(keyboard::press(Qt::Key_Tab));
    QVERIFY(keyboard::type(QStringLiteral("好")));
    QCOMPARE(detail.commentEdit()->toPlainText(), QStringLiteral("好"));
}

void TestDayWork::likesOneAtATimeAndRestoredOnFailure()
{
    ScriptedAlerts alerts;
    const QString today = QStringLiteral("点赞 ") + QString::number(QDateTime::currentMSecsSinceEpoch());
    QVERIFY(sessionCall(api::app_nissinadd, FormBody().add("type", 1).add("shenpi", m_approver.id).add("todcontent", today)).success);
    const RecordId id = RecordId::of(listedReport(today).value("id"));
    QVERIFY(id.isValid());
    DayWorkDetailWidget detail(id);
    detail.resize(800, 600);
    QSignalSpy likers(&detail, &DayWorkDetailWidget::likersShown);
    detail.show();
    QTRY_VERIFY(detail.contentView() && likers.count() > 0);
    QCOMPARE(detail.likeCount()->text(), QStringLiteral("0人点赞"));
    QVERIFY(!detail.deleteButton()->isHidden());
    // Two separate clicks, the second before the first is answered: it must be dropped, not queued
    // as an unlike.
    QTest::mouseClick(detail.likeBox(), Qt::LeftButton);
    QTest::mouseClick(detail.likeBox(), Qt::LeftButton);
    QTRY_COMPARE(detail.likeCount()->text(), QStringLiteral("1人点赞"));
    // The count can change before the like is done with, so the pending state is waited out before
    // requests are counted.
    QTRY_VERIFY(!detail.likePending());
    QCOMPARE(bodiesOf(QStringLiteral("app/zan")).size(), 1);
    QVERIFY(detail.likeBox()->isChecked());
    QCOMPARE(detail.likeBox()->text(), QStringLiteral("取消点赞"));
    // A server error, once. The box has already been clicked by the time it arrives, so it must be
    // set back: still ticked, with the count unchanged.
    m_fixture->server().scriptOnce(QStringLiteral("app/zan"), standin::Reply::raw(500, "down"));
    QTest::mouseClick(detail.likeBox(), Qt::LeftButton);
    QTRY_VERIFY(!detail.likePending());
    QVERIFY(detail.likeBox()->isChecked());
    QCOMPARE(detail.likeCount()->text(), QStringLiteral("1人点赞"));
    // The press after the failure goes through, so the failed one did not leave the box blocked.
    QTest::mouseClick(detail.likeBox(), Qt::LeftButton);
    QTRY_COMPARE(detail.likeCount()->text(), QStringLiteral("0人点赞"));
    QCOMPARE(detail.likeBox()->text(), QStringLiteral("点赞"));
    // Comments: an empty one is refused, a written one is listed.
    QSignalSpy refresh(&detail, &DayWorkDetailWidget::refreshList);
    // Called directly with the box empty: a message and no request. The refresh counted below
    // comes from the written comment alone.
    detail.addFollow();
    QVERIFY(alerts.boxWith(QStringLiteral("请输入要评论的内容！")));
    detail.commentEdit()->setPlainText(QStringLiteral("a & b = %1"));
    detail.addFollow();
    QTRY_COMPARE(refresh.count(), 1);
    QTRY_COMPARE(detail.commentRows().size(), 1);
    QCOMPARE(detail.commentRows().at(0)->content(), QStringLiteral("a & b = %1"));
    QVERIFY(!detail.commentRows().at(0)->deleteButtonShown());
    QVERIFY(detail.commentEdit()->toPlainText().isEmpty());
    // The comment box keeps the server's limit: a longer text is never typed
    // only to be refused on sending.
    detail.commentEdit()->setPlainText(QString(daywork::kMaxReportText, QChar(0x5B57)));
    // The box was filled exactly to the limit with a character that takes three bytes in UTF-8, so
    // the limit counts characters. One more typed at the end is refused and a message is shown.
    detail.commentEdit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(detail.commentEdit(), QStringLiteral("x"));
    QCOMPARE(detail.commentEdit()->toPlainText(), QString(daywork::kMaxReportText, QChar(0x5B57)));
    QCOMPARE(shownRefusal(), QStringLiteral("评论不能超过%1个字").arg(daywork::kMaxReportText));
}

void TestDayWork::deleteIsAskedAndOnlyForAuthorOrManager()
{
    ScriptedAlerts alerts;
    // Roles are turned round here: the approver of the other tests writes the report, the manager
    // approves it and a third person is sent a copy.
    QVERIFY(m_fixture->signIn(m_approver.phone));
    const QString today = QStringLiteral("删除 ") + QString::number(QDateTime::currentMSecsSinceEpoch());
    QVERIFY(sessionCall(api::app_nissinadd, FormBody().add("type", 1).add("shenpi", m_manager.id).add("chaosong", m_copyA.id).add("todcontent", today)).success);
    const RecordId id = RecordId::of(listedReport(today).value("id"));
    QVERIFY(m_fixture->signIn(m_copyA.phone));
    {
        // In a block of its own, so this detail is gone before the session changes to the manager.
        // It is not shown, as it loads without that.
        DayWorkDetailWidget copy(id);
        QSignalSpy shown(&copy, &DayWorkDetailWidget::detailShown);
        QTRY_COMPARE(shown.count(), 1);
        QVERIFY(copy.deleteButton()->isHidden());
    }
    QVERIFY(m_fixture->signIn(m_manager.phone));
    DayWorkListWidget list(0);
    list.show();
    // Opened through the list, as a user would reach it, but by id, so the report need not be on
    // the page shown.
    auto *detail = qobject_cast<DayWorkDetailWidget *>(list.showDetailWidget(id));
    QSignalSpy shown(detail, &DayWorkDetailWidget::detailShown);
    QTRY_COMPARE(shown.count(), 1);
    QVERIFY(!detail->deleteButton()->isHidden());
    QSignalSpy deleted(detail, &DayWorkDetailWidget::deleteDayWorkSuccess);
    QTest::mouseClick(detail->deleteButton(), Qt::LeftButton);
    AlertWidget *ask = alerts.boxWith(QStringLiteral("您确定要删除该日清吗？"));
    QVERIFY(ask);
    ask->cancleClick();
    ask->closeWidget();
    // Waits for whatever might still be on its way, so that the zero below means the cancelled
    // question sent nothing.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(bodiesOf(QStringLiteral("app/nissindel")).size(), 0);
    QTest::mouseClick(detail->deleteButton(), Qt::LeftButton);
    QTRY_COMPARE(alerts.shown.size(), 2);
    // The second question is answered through its signal; the first, at index 0, was closed with
    // 取消.
    emit alerts.shown.at(1)->sureClick();
    QTRY_COMPARE(deleted.count(), 1);
    // The summary is unique, so an empty result means the report is gone from the list and not
    // merely one of several.
    QVERIFY(listedReport(today).isEmpty());
}

void TestDayWork::choosersTabRowsBeforeOkAndReturnTicks_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("houses") << 0;
    QTest::newRow("customers") << 1;
    QTest::newRow("contracts") << 2;
}

// The pages and their rows are made after 确定: Tab still runs the tabs, the
// search field, every row's tick and then 确定, also after a search made the
// rows anew. Down and Up in the search field mark a row and Return ticks it
// as a click does; Return on a row's tick box ticks it too, once a press.
void TestDayWork::choosersTabRowsBeforeOkAndReturnTicks()
{
    QFETCH(int, kind);
    // The listings come from the local store, so it is filled before the house chooser looks for
    // rows; the other two kinds ask the server.
    QVERIFY(m_fixture->sync());
    std::unique_ptr<DayWorkChooseStackBase> stack = newChooser(kind);
    // Exactly one of the two casts succeeds, depending on the kind, and each helper below goes by
    // whether houses is null.
    auto *houses = qobject_cast<DayWorkHouseChooseWidget *>(stack->page(1));
    auto *records = qobject_cast<DayWorkServerChooseWidget *>(stack->page(1));
    const auto rows = [&] { return houses ? houses->rows() : records->rows(); };
    const auto loading = [&] { return houses ? houses->isLoading() : records->isLoading(); };
    QLineEdit *search = houses ? houses->searchLine() : records->searchLine();
    QTRY_VERIFY(!loading() && rows().size() >= 2);
    stack->show();
    QVERIFY(QTest::qWaitForWindowExposed(stack.get()));
    // Rows made in a shown list show once the events have run.
    const auto shown = [&] { return !loading() && rows().size() >= 2 && rows().last()->isVisible(); };
    // Rebuilt at each call from the rows of the moment, as a search deletes the old ones. Tab 1 is
    // where the walk starts and is not listed: then come tab 2, the close button, the search, one
    // tick per row and 确定.
    const auto chainOfRows = [&] {
        QList<QWidget *> chain{stack->tabButton(2), stack->findChild<QPushButton *>("closeBtn"), search};
        for (DayWorkHouseChooseItemView *row : rows())
            chain << row->tickBox();
        return chain << stack->submitButton();
    };
    KEYBOARD_VERIFY(keyboard::tabChainIs(stack->tabButton(1), chainOfRows()));
    // A search makes the rows anew.
    search->setText(QStringLiteral(" "));
    // A lone blank is entered and removed again, so the text changes twice and the full list is
    // back at the end, with new rows.
    QTRY_VERIFY(!loading());
    search->clear();
    QTRY_VERIFY(shown());
    KEYBOARD_VERIFY(keyboard::tabChainIs(stack->tabButton(1), chainOfRows()));

    search->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(search->hasFocus());
    // Taken before any key, as the reference for the row that will be marked.
    const QImage unmarked = rows().at(1)->grab().toImage();
    // In the search field the first Down marks row 0 and the second row 1, as no row is marked
    // while typing.
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Down);
    // The marked row shows its shade over the row's own white.
    const QImage marked = rows().at(1)->grab().toImage();
    QVERIFY(marked != unmarked);
    // Sampled three pixels in from the left edge at half height. Row 0, marked and left again,
    // must be back to white at the same spot.
    QCOMPARE(marked.pixelColor(3, marked.height() / 2), QColor(221, 221, 221));
    QCOMPARE(rows().at(0)->grab().toImage().pixelColor(3, marked.height() / 2), QColor(Qt::white));
    // Return is held down, with its repeats, and must count as one press: an even number of
    // toggles would leave the row as it was.
    keyboard::holdReturn(search);
    QVERIFY(!rows().at(0)->isTicked());
    QVERIFY(rows().at(1)->isTicked());
    // Nothing was chosen before, so every count on the button was 0 and a 1 can only come from
    // this tick.
    QVERIFY2(stack->submitButton()->text().contains(QLatin1Char('1')), qPrintable(stack->submitButton()->text()));
    QCheckBox *first = rows().at(0)->tickBox();
    first->setFocus(Qt::TabFocusReason);
    keyboard::holdReturn(first);
    QVERIFY(rows().at(0)->isTicked());
    // A second held press takes the tick off, so each press toggles once and the other row keeps
    // its own.
    keyboard::holdReturn(first);
    QVERIFY(!rows().at(0)->isTicked());
    QVERIFY(rows().at(1)->isTicked());
}

void TestDayWork::sharedFormsKeepEachChooserItsOwn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("stackName");
    QTest::addColumn<QString>("tabs");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("searchHeight");
    // Kind, object name, both tab texts joined by "|", the button with nothing chosen, then the
    // page's name, hint and search height. The customers' search is 40 high, the other two 35.
    QTest::newRow("houses") << 0 << "DayWorkHouseChooseStackWidget" << "出售房源|出租房源" << "确定(已选售房0套 已选租房0套)"
                            << "DayWorkHouseChooseWidget" << "请输入房源信息搜索" << 35;
    QTest::newRow("customers") << 1 << "DayWorkCustomerChooseStackWidget" << "购房客户|租房客户"
                               << "确定(购房客户0组 租房客户0组)" << "DayWorkCustomerChooseWidget"
                               << "请输入客户姓名或电话号码搜索" << 40;
    QTest::newRow("contracts") << 2 << "DayWorkContractChooseStackWidget" << "售房合同|租房合同"
                               << "确定(购房合同0笔 租房合同0笔)" << "DayWorkContractChooseWidget" << "请输入楼盘名称搜索"
                               << 35;
}

// The three choosers and their tabs are built from shared forms: each keeps
// its own names, texts and search field.
void TestDayWork::sharedFormsKeepEachChooserItsOwn()
{
    QFETCH(int, kind);
    QFETCH(QString, stackName);
    QFETCH(QString, tabs);
    QFETCH(QString, ok);
    QFETCH(QString, pageName);
    QFETCH(QString, hint);
    QFETCH(int, searchHeight);
    std::unique_ptr<DayWorkChooseStackBase> stack = newChooser(kind);
    QCOMPARE(stack->objectName(), stackName);
    QCOMPARE(stack->tabButton(1)->text() + "|" + stack->tabButton(2)->text(), tabs);
    QCOMPARE(stack->submitButton()->text(), ok);
    QCOMPARE(stack->currentTab(), 1);
    QWidget *page = stack->page(1);
    QVERIFY(page);
    QCOMPARE(page->objectName(), pageName);
    auto *search = page->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    QVERIFY(search);
    QCOMPARE(search->placeholderText(), hint);
    // Minimum and maximum are equal, so the field has a fixed height that no layout can stretch.
    QCOMPARE(search->minimumHeight(), searchHeight);
    QCOMPARE(search->maximumHeight(), searchHeight);
    QVERIFY(page->findChild<QWidget *>(QStringLiteral("contentScrollView")));
}

// Three cases of an answer that comes too late or goes to the wrong place: a customer search, a
// contract's steps, and the path and fields of a contract search.
void TestDayWork::slowOlderSearchNeverReplacesNewer()
{
    DayWorkCustomerChooseStackWidget stack;
    stack.setChooseData({}, {});
    auto *page = qobject_cast<DayWorkServerChooseWidget *>(stack.page(1));
    QTRY_VERIFY(!page->isLoading());
    // The first load, with an empty search: the key field is left out, not sent empty.
    QUrlQuery first = bodiesOf(QStringLiteral("app/clientposts")).value(0);
    QCOMPARE(first.queryItemValue("type"), QStringLiteral("3"));
    QCOMPARE(first.queryItemValue("gongsitype"), QStringLiteral("1"));
    QVERIFY(!first.hasQueryItem("key"));
    const QJsonObject old{{"total", 1}, {"data", QJsonArray{QJsonObject{{"id", 999999}, {"name", "旧的"}}}}};
    // The next request gets this answer after 1.2 seconds. Its one record has an id of its own, so
    // a row from it can be told from the real ones.
    m_fixture->server().scriptOnce(QStringLiteral("app/clientposts"), standin::Reply::envelope(200, old).withDelay(1200));
    // The number of requests so far is also the index of the next one, which is used at the end to
    // look at the search for 王.
    const int asked = bodiesOf(QStringLiteral("app/clientposts")).size();
    page->searchLine()->setText(QStringLiteral("王"));
    // The slow answer is for "王" once its request has arrived.
    QTRY_COMPARE(bodiesOf(QStringLiteral("app/clientposts")).size(), asked + 1);
    page->searchLine()->setText(QString());
    QTRY_VERIFY(!page->isLoading());
    // Both answers must have arrived before the rows are read; right after the newer one the old
    // answer could still come and replace them unseen.
    QTRY_VERIFY(m_fixture->server().answerCount(QStringLiteral("app/clientposts")) >= asked + 2);
    QVERIFY(testwaits::settle(&m_fixture->server()));
    for (DayWorkHouseChooseItemView *row : page->rows())
        QVERIFY(row->itemId() != RecordId::of("999999"));
    QVERIFY(!page->rows().isEmpty());
    QCOMPARE(bodiesOf(QStringLiteral("app/clientposts")).value(asked).queryItemValue("key"), QStringLiteral("王"));
    // The steps of a contract left meanwhile never stand under the next one.
    const QJsonArray saleContracts = sessionCall(api::app_scontractposts).data.toObject().value("data").toArray();
    QVERIFY(saleContracts.size() >= 2);
    ContractStepChooseSecondPageWidget steps;
    const QJsonArray oldSteps{QJsonObject{{"stepname", "旧合同的步骤"}, {"state", 0}}};
    m_fixture->server().scriptOnce(QStringLiteral("app/scontractstepposts"), standin::Reply::envelope(200, oldSteps).withDelay(1200));
    const int stepsAsked = bodiesOf(QStringLiteral("app/scontractstepposts")).size();
    // The first contract's steps are made slow, and the page is moved to the second contract once
    // that request has reached the server.
    steps.setChooseData(RecordId::of(saleContracts.at(0).toObject().value("id")), {});
    QTRY_COMPARE(bodiesOf(QStringLiteral("app/scontractstepposts")).size(), stepsAsked + 1);
    steps.setChooseData(RecordId::of(saleContracts.at(1).toObject().value("id")), {});
    QTRY_VERIFY(!steps.rows().isEmpty());
    // init() cleared the log and nothing asked for steps before, so two answers are the late one
    // and the right one.
    QTRY_COMPARE(m_fixture->server().answerCount(QStringLiteral("app/scontractstepposts")), 2);
    QVERIFY(testwaits::settle(&m_fixture->server()));
    for (ContractStepItemView *row : steps.rows())
        QVERIFY(!row->titleText().startsWith(QStringLiteral("旧合同")));
    // The contract page sends only the estate, and to the rent path for rent.
    DayWorkContractChooseStackWidget contracts;
    contracts.setChooseData({}, {});
    // Page 2 is the rent side, and its searches must go to a path of their own.
    contracts.setCurrentPage(2);
    auto *rent = qobject_cast<DayWorkServerChooseWidget *>(contracts.page(2));
    rent->searchLine()->setText(QStringLiteral("a&b"));
    QTRY_VERIFY(!rent->isLoading());
    // The page's first load and its search travel on two connections, so the
    // search is found by what it asks, not by arriving last.
    const auto askedFor = [this](const QString &estate) {
        // Parsing splits at each bare &, so "a&b" is found as one value only if the page encoded
        // it.
        for (const QUrlQuery &body : bodiesOf(QStringLiteral("app/scontractrentposts"))) {
            if (body.queryItemValue("xiaoqu", QUrl::FullyDecoded) == estate)
                return true;
        }
        return false;
    };
    QTRY_VERIFY(askedFor(QStringLiteral("a&b")));
}

void TestDayWork::stepChooserMergesByContract()
{
    ContractStepChooseStackWidget chooser;
    // The steps are kept as one text, separated by commas, and the title is the address followed
    // by the steps in brackets.
    const QVariantMap kept{{"id", 7}, {"houseaddress", "A-1"}, {"choose_step", "x,y"}, {"post_title", "A-1(x,y)"}};
    chooser.setChooseData({kept, QVariantMap{{"id", 8}, {"choose_step", ""}}});
    // Two steps for contract 7 and one for contract 8: an empty text still counts as one step with
    // an empty name, as the check on id 8 shows.
    QCOMPARE(chooser.contractPage()->submitButton()->text(), QStringLiteral("确定(购房合同2笔 合同跟单3步)"));
    QCOMPARE(chooser.hasChooseStep(RecordId::of("7")), (QStringList{"x", "y"}));
    QCOMPARE(chooser.hasChooseStep(RecordId::of("8")), QStringList{QString()});
    // Four cases in a row: contract 9 is new and is added, 7 is known and its steps are replaced
    // by z, 8 is known and is dropped because no step is left, 10 is unknown and without steps and
    // is not added. What remains is 7 and 9, in that order.
    chooser.dealData({{"id", 9}, {"houseaddress", "B %1"}}, {"过户", "贷款"});
    chooser.dealData({{"id", 7}, {"houseaddress", "A-1"}}, {"z"});
    chooser.dealData({{"id", 8}}, {});
    chooser.dealData({{"id", 10}}, {});
    const QList<QVariantMap> list = chooser.chosenList();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).value("choose_step").toString(), QStringLiteral("z"));
    // The address holds "%1", which must come through as written while the title is put together.
    QCOMPARE(list.at(1).value("post_title").toString(), QStringLiteral("B %1(过户,贷款)"));
    QSignalSpy closed(&chooser, &ContractStepChooseStackWidget::closeWidget);
    QSignalSpy result(&chooser, &ContractStepChooseStackWidget::submitChooseList);
    chooser.goToContractList();
    chooser.contractPage()->submitClick();
    QCOMPARE(closed.count(), 1);
    // Confirming closes the chooser once and hands out the merged list, which is the first
    // argument of the signal.
    QCOMPARE(result.at(0).at(0).value<QList<QVariantMap>>().size(), 2);
}

// A step named "甲,乙" is one step: chosen, counted and opened again as one,
// never as two names that match no step.
void TestDayWork::stepNameHoldingACommaStaysOneStep()
{
    ContractStepChooseStackWidget chooser;
    // The first name has a comma inside and the second ends in a backslash. A plain split of the
    // stored text at commas would give three names; two must come back.
    chooser.dealData({{"id", 9}, {"houseaddress", "B"}}, {"甲,乙", "丙\\"});
    QCOMPARE(chooser.hasChooseStep(RecordId::of("9")), (QStringList{"甲,乙", "丙\\"}));
    chooser.goToContractList();
    QCOMPARE(chooser.contractPage()->submitButton()->text(), QStringLiteral("确定(购房合同1笔 合同跟单2步)"));
    QCOMPARE(ContractStepChooseFirstPageWidget::stepCount(chooser.chosenList()), 2);
    // The title is for reading, so it has the names as they are, joined by commas with nothing
    // escaped.
    QCOMPARE(chooser.chosenList().at(0).value("post_title").toString(), QStringLiteral("B(甲,乙,丙\\)"));
    // Confirmed again as it is, the step stays the one it was.
    chooser.dealData(chooser.chosenList().at(0), chooser.hasChooseStep(RecordId::of("9")));
    // Storing what was read back must give the same names again: an escape added at every round
    // would show here.
    QCOMPARE(chooser.hasChooseStep(RecordId::of("9")), (QStringList{"甲,乙", "丙\\"}));
}

// A search answered with more contracts than a chooser lists shows the
// first thousand and says how many were left out, in the report's contract
// chooser and in the step chooser alike.
void TestDayWork::choosersOfMoreThanAThousandAreCut()
{
    // Collects the notices that are on view below a page. Hidden ones are left out, as a list that
    // was not cut may still own one.
    auto told = [](QWidget *page) {
        QStringList texts;
        for (Tip *tip : page->findChildren<Tip *>()) {
            if (!tip->isHidden())
                texts << tip->text();
        }
        return texts;
    };
    QJsonArray many;
    // One more than the limit, the smallest list that is cut, so the notice has to say 1.
    for (int i = 0; i < 1001; ++i)
        many.append(QJsonObject{{"id", i + 1}, {"houseaddress", QStringLiteral("合同%1").arg(i)}});
    m_fixture->server().script(QStringLiteral("app/scontractposts"),
                               standin::Reply::envelope(200, QJsonObject{{"total", 1001}, {"data", many}}));
    // The answer stays in force for both choosers; the guard removes it also when a check fails on
    // the way.
    const auto unscript = qScopeGuard([this] { m_fixture->server().clearScripts(); });
    DayWorkContractChooseStackWidget contracts;
    contracts.setChooseData({}, {});
    auto *sale = qobject_cast<DayWorkServerChooseWidget *>(contracts.page(1));
    QTRY_COMPARE_WITH_TIMEOUT(sale->rows().size(), 1000, kTestWaitMs);
    // The whole list of notices is compared, so the other page of the chooser must not show one as
    // well.
    QCOMPARE(told(&contracts), QStringList{QStringLiteral("另有1条未显示")});
    ContractStepChooseStackWidget steps;
    steps.setChooseData({});
    QTRY_COMPARE_WITH_TIMEOUT(steps.contractPage()->rows().size(), 1000, kTestWaitMs);
    QCOMPARE(told(&steps), QStringList{QStringLiteral("另有1条未显示")});
}

void TestDayWork::stepRowsByState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("details");
    QTest::addColumn<QString>("note");
    // The address matters in state 2: with it a finished step shows its details, without it a note
    // with the person's name. An ignored step has the note even when it has an address.
    QTest::newRow("not booked") << 0 << "" << false << "";
    QTest::newRow("booked") << 1 << "大厅" << true << "";
    QTest::newRow("done at a place") << 2 << "大厅" << true << "";
    QTest::newRow("done") << 2 << "" << false << "此步骤已完成(张三)";
    QTest::newRow("ignored") << 3 << "大厅" << false << "此步骤已忽略(张三)";
}

void TestDayWork::stepRowsByState()
{
    QFETCH(int, state);
    QFETCH(QString, address);
    ContractStepItemView row;
    row.show();
    QSignalSpy chosen(&row, &ContractStepItemView::chooseStep);
    // One set of fields for all rows; only state and address change, so a difference in what is
    // shown comes from these two.
    row.setItemData({{"stepname", "过户"}, {"stepcount", "(1/8)"}, {"state", state}, {"appointuser", "张三"}, {"address", address}}, false);
    QTEST(row.detailsShown(), "details");
    QTEST(row.noteText(), "note");
    QCOMPARE(row.titleText(), QStringLiteral("过户(1/8)"));
    // A right click near the top of the row chooses the step, in each of the states, finished and
    // ignored ones included. The signal carries the bare name, without the (1/8) of the title.
    QTest::mouseClick(&row, Qt::RightButton, Qt::NoModifier, QPoint(200, 10));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("过户"));
}

void TestDayWork::pageTabsAndListPaging()
{
    ScriptedAlerts alerts;
    // Opened on the first list. Pages are made when they are first shown, so the form and the
    // second list do not exist yet.
    DayWorkStackWidget stack(0, 2, nullptr);
    QVERIFY(!stack.agentForm() && stack.list(0) && !stack.list(1));
    stack.setCurrentPage(1);
    AddDayWorkWidget *form = stack.agentForm();
    QVERIFY(form);
    stack.setCurrentPage(2);
    // Page 0 does not exist: asked for from the list, the form is shown. Asked for page 4, the
    // stack stays on the form, and it is still the same object with what was filled in.
    stack.setCurrentPage(0);
    QCOMPARE(stack.currentPage(), form);
    stack.setCurrentPage(4);
    QCOMPARE(stack.currentPage(), form);
    // The tab buttons and the close button of the form.
    stack.show();
    QTest::mouseClick(stack.tabButton(3), Qt::LeftButton);
    QVERIFY(stack.list(1));
    QCOMPARE(stack.currentPage(), stack.list(1));
    QTest::mouseClick(stack.tabButton(1), Qt::LeftButton);
    QCOMPARE(stack.currentPage(), form);
    QSignalSpy closed(&stack, &DayWorkStackWidget::closeWidget);
    QTest::mouseClick(stack.findChild<QPushButton *>("closeBtn"), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);

    // The approved list holds whole pages of the demo's reports.
    DayWorkListWidget list(1);
    QSignalSpy shown(&list, &DayWorkListWidget::listShown);
    list.show();
    QTRY_VERIFY(shown.count() > 0 && !list.isLoading());
    QCOMPARE(list.shownRows().size(), DayWorkListWidget::kPageRows);
    // On page 1 there is nothing before it: a message comes up and the page number stays.
    QTest::mouseClick(list.lastPageButton(), Qt::LeftButton);
    QVERIFY(alerts.boxWith(QStringLiteral("当前已是第一页无法向上翻页！")));
    QTest::mouseClick(list.nextPageButton(), Qt::LeftButton);
    QTRY_COMPARE(list.page(), 2);
    QTRY_VERIFY(!list.isLoading());
    // A store chosen starts at the first page and sends its id; its staff filter too.
    QVERIFY(list.storeBox()->count() > 1);
    m_fixture->server().clearLog();
    // Entry 0 of the box means no store chosen, so 1 is the first real store. The list was on page
    // 2, and a new filter has to go back to page 1.
    list.storeChooseDeal(1);
    QTRY_VERIFY(!list.isLoading());
    const QUrlQuery body = bodiesOf(QStringLiteral("app/nissinPosts")).last();
    QCOMPARE(body.queryItemValue("pageindex"), QStringLiteral("1"));
    QVERIFY(body.hasQueryItem("searchstoreid"));
    // No person is chosen yet, and then the field is left out altogether. The staff box is filled
    // by choosing the store.
    QVERIFY(!body.hasQueryItem("userid"));
    QVERIFY(list.staffBox()->count() > 1);
    list.staffChooseDeal(1);
    QTRY_VERIFY(!list.isLoading());
    QVERIFY(bodiesOf(QStringLiteral("app/nissinPosts")).last().hasQueryItem("userid"));
    // Back to no store: the store field disappears from the request, and the staff box is down to
    // its first entry.
    list.storeChooseDeal(0);
    QTRY_VERIFY(!list.isLoading());
    QVERIFY(!bodiesOf(QStringLiteral("app/nissinPosts")).last().hasQueryItem("searchstoreid"));
    QCOMPARE(list.staffBox()->count(), 1);
}

void TestDayWork::listFiltersAndOpensPastAnInt_data()
{
    QTest::addColumn<bool>("asText");
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("numbers, clicked") << false << false;
    QTest::newRow("texts, by Return") << true << true;
}

// Store, author and report ids past an int: the filters chosen are sent
// whole and the report opens on its own id.
void TestDayWork::listFiltersAndOpensPastAnInt()
{
    QFETCH(bool, asText);
    QFETCH(bool, byKeys);
    // The same id as a JSON text or as a JSON number; a qint64 below 2 to the 53rd loses nothing
    // as a double.
    const auto big = [asText](qint64 id) { return asText ? QJsonValue(QString::number(id)) : QJsonValue(double(id)); };
    standin::StandinServer &server = m_fixture->server();
    server.script(QStringLiteral("workcenter/allstaff"),
                  standin::Reply::envelope(200, QJsonArray{QJsonObject{
                                                    {"id", big(3000000000LL)}, {"name", "东门店"},
                                                    {"staff", QJsonArray{QJsonObject{{"id", big(3000000001LL)}, {"name", "甲"}}}}}}));
    // The same answer for every filter, so the report is there to be opened after both boxes have
    // been set.
    server.script(QStringLiteral("app/nissinPosts"),
                  standin::Reply::envelope(200, QJsonArray{QJsonObject{{"id", big(3000000002LL)}, {"type", 0}, {"content", "今日"},
                                                                       {"user", QJsonObject{{"name", "甲"}}}}}));
    DayWorkListWidget list(0);
    QSignalSpy shown(&list, &DayWorkListWidget::listShown);
    list.resize(800, 600);
    list.show();
    QTRY_VERIFY(shown.count() > 0 && !list.isLoading());
    // The entry for no store and the one scripted store; until both are there index 1 cannot be
    // chosen.
    QTRY_COMPARE(list.storeBox()->count(), 2);
    list.storeChooseDeal(1);
    list.staffChooseDeal(1);
    QTRY_VERIFY(!list.isLoading());
    const QUrlQuery body = bodiesOf(QStringLiteral("app/nissinPosts")).last();
    QCOMPARE(body.queryItemValue("searchstoreid"), QStringLiteral("3000000000"));
    QCOMPARE(body.queryItemValue("userid"), QStringLiteral("3000000001"));

    QCOMPARE(list.rowViews().size(), 1);
    server.clearLog();
    // Return without Down: the first report is marked as soon as the list has the keyboard, and
    // here it is the only one.
    if (byKeys) {
        list.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&list));
        auto *area = list.findChild<ScrollListWidget *>()->findChild<QScrollArea *>();
        area->setFocus(Qt::TabFocusReason);
        QTest::keyClick(area, Qt::Key_Return);
    } else {
        QTest::mouseClick(list.rowViews().first(), Qt::LeftButton);
    }
    QVERIFY(list.findChild<DayWorkDetailWidget *>());
    // The log was cleared before opening, so this single request is the detail's, and its id must
    // be the full number.
    QTRY_COMPARE(bodiesOf(QStringLiteral("app/nissinDetail")).size(), 1);
    QCOMPARE(bodiesOf(QStringLiteral("app/nissinDetail")).first().queryItemValue("id"), QStringLiteral("3000000002"));
}

void TestDayWork::closedDetailLeavesTheMarkOnItsReport_data()
{
    QTest::addColumn<bool>("byKeys");
    QTest::addColumn<bool>("commented");
    QTest::newRow("opened by Return") << true << false;
    QTest::newRow("opened by a click") << false << false;
    // A comment reloads the list behind the detail, the report now second.
    QTest::newRow("opened by Return, commented") << true << true;
    QTest::newRow("opened by a click, commented") << false << true;
}

// A 日清 detail closed: the list's mark is on the report opened, also where
// the list was loaded anew meanwhile, so that Return opens that report again,
// not the list's first.
void TestDayWork::closedDetailLeavesTheMarkOnItsReport()
{
    QFETCH(bool, byKeys);
    QFETCH(bool, commented);
    ScriptedAlerts alerts;
    standin::StandinServer &server = m_fixture->server();
    const auto report = [](int id) {
        return QJsonObject{{"id", id}, {"type", 0}, {"content", QStringLiteral("日清%1").arg(id)},
                           {"user", QJsonObject{{"name", "甲"}}}};
    };
    // The report opened is 203, last of the three, so a mark that fell back to the first row would
    // be noticed.
    server.script(QStringLiteral("app/nissinPosts"), standin::Reply::envelope(200, QJsonArray{report(201), report(202), report(203)}));
    server.script(QStringLiteral("app/nissinDetail"),
                  standin::Reply::envelope(200, QJsonObject{{"id", 203}, {"type", 0}, {"own", true},
                                                            {"user", QJsonObject{{"name", "甲"}}}, {"time", "2024-05-01"},
                                                            {"content", QJsonArray()}}));
    server.script(QStringLiteral("app/nissincommentposts"), standin::Reply::envelope(200, QJsonArray()));
    server.script(QStringLiteral("app/nissincomment"), standin::Reply::envelope(200));
    DayWorkListWidget list(0);
    QSignalSpy shown(&list, &DayWorkListWidget::listShown);
    list.resize(800, 600);
    list.show();
    QVERIFY(QTest::qWaitForWindowActive(&list));
    QTRY_VERIFY(shown.count() > 0 && !list.isLoading());
    QTRY_COMPARE(list.rowViews().size(), 3);
    auto *area = list.findChild<ScrollListWidget *>()->findChild<QScrollArea *>();
    area->setFocus(Qt::TabFocusReason);
    if (byKeys) {
        QTest::keyClick(area, Qt::Key_Down);
        QTest::keyClick(area, Qt::Key_Down);
        QTest::keyClick(area, Qt::Key_Return);
    } else {
        QTest::mouseClick(list.rowViews().at(2), Qt::LeftButton);
    }
    // The detail is deleted at some point after its frame is closed, so it is watched and not held
    // by a plain pointer.
    QPointer<DayWorkDetailWidget> detail = list.findChild<DayWorkDetailWidget *>();
    QVERIFY(detail);
    QTRY_VERIFY(detail->contentView());
    if (commented) {
        const int loads = shown.count();
        // The reload behind the detail brings another order, with 203 now at index 1. A mark kept
        // by position would be on 201 instead.
        server.script(QStringLiteral("app/nissinPosts"),
                      standin::Reply::envelope(200, QJsonArray{report(202), report(203), report(201)}));
        detail->commentEdit()->setPlainText(QStringLiteral("好"));
        detail->sendButton()->click();
        // Counted from before the comment, so that the load waited for is the one it caused.
        QTRY_VERIFY(shown.count() > loads && !list.isLoading());
    }
    server.clearLog();
    // The detail sits somewhere inside its pop-up, so the parents are walked up to the first
    // frame, and that one is closed.
    for (QWidget *w = detail; w; w = w->parentWidget()) {
        if (auto *frame = qobject_cast<CommonAddWidget *>(w)) {
            frame->closeWidget();
            break;
        }
    }
    QTRY_VERIFY(!detail || !detail->isVisible());
    // The comment's tip gone too.
    for (const QPointer<AlertWidget> &box : alerts.shown) {
        // Some of the boxes have closed and been deleted already; their pointers are null by then.
        if (box)
            box->closeWidget();
    }
    QTRY_VERIFY(list.isActiveWindow());
    // Where report 203 is now: index 1 after the reload, index 2 in the order first loaded.
    const int at = commented ? 1 : 2;
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(area));
    QTRY_VERIFY(list.rowViews().at(at)->property("keyboardMarked").toBool());
    QVERIFY(!list.rowViews().at(0)->property("keyboardMarked").toBool());
    // The log has been empty since before closing, so the one detail request is made by this
    // Return, and its id shows which report the mark stood for.
    QTest::keyClick(area, Qt::Key_Return);
    QTRY_COMPARE(bodiesOf(QStringLiteral("app/nissinDetail")).size(), 1);
    QCOMPARE(bodiesOf(QStringLiteral("app/nissinDetail")).first().queryItemValue("id"), QStringLiteral("203"));
}

// Makes a QApplication, which widgets need, and runs the class. The class has Q_OBJECT in a source
// file and no header, so its generated moc code is included here.
QTEST_MAIN(TestDayWork)
#include "tst_daywork.moc"
