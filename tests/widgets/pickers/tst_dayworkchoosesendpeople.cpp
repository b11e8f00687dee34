#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/RecordId.h"
#include "core/ReplyShape.h"
#include "standin/server/StandinServer.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/pickers/DayWorkChoosePeopleItemView.h"
#include "widgets/pickers/DayWorkChooseSendPeopleWidget.h"
#include "widgets/pickers/SavedPeople.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/Tip.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using standin::Reply;
using standin::Request;

namespace {
const QString staffPath = QStringLiteral("workcenter/allstaff");

QJsonObject person(int id, const QString &name)
{
    // The phone ends in the id, so person 2 has 13800002 and can be told from the others.
    return QJsonObject{{"id", id}, {"name", name}, {"phone", QStringLiteral("1380000%1").arg(id)}};
}

// 李四 works in two stores; the third store has nobody; one element is no store.
QJsonArray stores()
{
    // Tests name people by position: box(0, 1) and box(1, 1) are both 李四, and box(1, 0) is 赵六. The
    // four elements give three groups, since the text makes none and the store without staff does.
    return QJsonArray{
        QJsonObject{{"name", "东门店"},
                    {"id", 10},
                    {"staff", QJsonArray{person(1, "张三"), person(2, "李四"), person(3, "王五")}}},
        QJsonObject{{"name", "西门店"}, {"staff", QJsonArray{person(4, "赵六"), person(2, "李四")}}},
        QJsonObject{{"name", "新店"}, {"staff", QJsonArray()}},
        QStringLiteral("junk"),
    };
}

// A preset as a caller would hold it, with id and name but no phone.
QVariantMap chosen(int id, const QString &name)
{
    return {{"id", id}, {"name", name}};
}

// Fits small ids only, because toInt() cannot give back one past an int. Tests with larger ids
// compare RecordId text instead.
QList<int> ids(const QList<QVariantMap> &people)
{
    QList<int> result;
    for (const QVariantMap &map : people)
        result.append(map.value("id").toInt());
    return result;
}

// Holds a picker and finds its parts by position. The groups are looked up again at each call,
// because a tick in single choice replaces them and a pointer kept from before would then point to
// a deleted widget.
struct Picker
{
    Picker() { picker.resize(421, 642); }

    QList<DayWorkChoosePeopleItemView *> groups() const
    {
        QList<DayWorkChoosePeopleItemView *> result;
        const auto rows = picker.findChild<ScrollListWidget *>("contentScrollView")->items();
        for (QWidget *row : rows)
            result.append(qobject_cast<DayWorkChoosePeopleItemView *>(row));
        return result;
    }
    QCheckBox *box(int group, int row) const { return groups().at(group)->staffBoxes().at(row); }
    QCheckBox *allBox(int group) const { return groups().at(group)->findChild<QCheckBox *>("checkBox"); }
    bool folded(int group) const
    {
        // isHidden() asks whether the list itself was hidden. isVisible() would be false in most
        // tests anyway, since they never show the picker.
        return groups().at(group)->findChild<QWidget *>("widget_checkBox")->isHidden();
    }
    // Holds for the three groups of stores(). Tests that script another reply wait for their own
    // count.
    bool loaded() const { return groups().size() == 3; }

    DayWorkChooseSendPeopleWidget picker;
};

// An empty text means there is no notice, so callers can test for its absence and compare its
// words with the same call.
QString noticeText(QWidget *page)
{
    auto *tip = page->findChild<Tip *>("requestFailureNotice");
    return tip ? tip->findChild<QLabel *>("contentLabel")->text() : QString();
}
} // namespace

class TestDayWorkChooseSendPeople : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void requestFields_data();
    void requestFields();
    void rangeOfRight_data();
    void rangeOfRight();
    void singleChoiceRebuildsOnEachTick();
    void chooseAllAddsOnlyTheMissing();
    void personInTwoStoresIsChosenOnce();
    void leftOutPersonIsOfferedNowhere();
    void groupHeadsAndHeights();
    void confirmBeforeTheReplyHandsBackThePreset();
    void failedRequestLeavesPickerUsable_data();
    void failedRequestLeavesPickerUsable();
    void moreStaffThanAStoreHasBuildsNoLine();
    void membersPastAnIntAreEachThemselves();
    void memberOfNoIdRefused_data();
    void memberOfNoIdRefused();
    void savedPeoplePastAnIntStayThemselves();
    void keyboardChoosesAPerson();
    void inItsPopupTheFirstStoreTakesTheKeyboard();
    void arrowsMarkAndReturnTakesThePerson();
    void idsPastAnIntAreEachTheirOwnPerson_data();
    void idsPastAnIntAreEachTheirOwnPerson();
    void memberWithoutAnIdIsAWrongReply();

private:
    // Lives for the whole run, so replies scripted by one test would reach the next if init() did
    // not clear them.
    standin::StandinServer m_server;
    TempAppRoot m_root;
};

void TestDayWorkChooseSendPeople::initTestCase()
{
    // QSignalSpy can record the list that backChooseResult carries only if its type is registered.
    qRegisterMetaType<QList<QVariantMap>>();
    // A failure here keeps Qt Test from running the test functions, so they do not all fail one by
    // one for want of a server.
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
}

void TestDayWorkChooseSendPeople::init()
{
    m_server.clearScripts();
    m_server.clearLog();
    // A test that needs another answer scripts the same path again before its picker asks.
    m_server.script(staffPath, Reply::envelope(200, stores()));
    // A global outlasts the test that changed it, so it is set back here.
    loggedIn = false;
}

void TestDayWorkChooseSendPeople::requestFields_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("tags");
    QTest::addColumn<QStringList>("fields");   // empty: nothing is asked
    QTest::newRow("plain") << 0 << 0 << QStringList{"type=0"};
    QTest::newRow("deal agents") << 0 << 1 << QStringList{"type=0", "tags=1"};
    // tags is sent for 1 but left out for 0 and for -3.
    QTest::newRow("store range") << 1 << -3 << QStringList{"type=1"};
    // -1 is what staffRangeOfRight() gives for a missing right, so its result can be passed on as
    // the type.
    QTest::newRow("no right") << -1 << 0 << QStringList();
}

void TestDayWorkChooseSendPeople::requestFields()
{
    QFETCH(int, type);
    QFETCH(int, tags);
    QFETCH(QStringList, fields);
    Picker p;
    p.picker.initChooseData({}, false, type, tags);
    if (fields.isEmpty()) {
        // The count is read after settling, because a request sent through the event loop would
        // not be in the log at once.
        QVERIFY(testwaits::settle(&m_server));
        QCOMPARE(m_server.requestCount(), 0);
        QVERIFY(p.groups().isEmpty());
        // The user is told why the list stays empty, although no request was made.
        QVERIFY(!noticeText(&p.picker).isEmpty());
        return;
    }
    QTRY_VERIFY(p.loaded());
    // value(0) gives an empty request if none came, so the next comparison fails instead of the
    // test crashing.
    const Request request = m_server.requestsTo(staffPath).value(0);
    QCOMPARE(request.method, QByteArray("POST"));
    QStringList sent;
    for (const auto &field : request.form)
        sent << field.first + "=" + field.second;
    // The lists are compared in order, so type has to come before tags.
    QCOMPARE(sent, fields);
    QCOMPARE(m_server.requestCount(), 1);
    // The reply had four elements; the text among them is not kept as a store.
    QCOMPARE(p.picker.storeList().size(), 3);
    QCOMPARE(p.picker.storeList().first().value("id").toInt(), 10);
}

void TestDayWorkChooseSendPeople::rangeOfRight_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<int>("type");
    // The rights are a list of sections, each with its items under content. %1 takes the range of
    // item 5, the item asked for below.
    const QString granted = QStringLiteral(R"([{"content":[{"id":5,"selected":true,"range":%1}]}])");
    QTest::newRow("store range") << false << granted.arg(1) << 1;
    QTest::newRow("company range") << false << granted.arg(0) << 0;
    // A range other than the known ones counts as no right at all, the same -1 as an item that is
    // missing or not selected.
    QTest::newRow("unknown range") << false << granted.arg(7) << -1;
    QTest::newRow("not granted") << false << R"([{"content":[{"id":5,"selected":false,"range":0}]}])" << -1;
    QTest::newRow("missing item") << false << R"([{"content":[{"id":6,"selected":true,"range":0}]}])" << -1;
    QTest::newRow("no rights stored") << false << "" << -1;
    // A manager gets 0, the widest range, even with no rights stored.
    QTest::newRow("manager") << true << "" << 0;
}

void TestDayWorkChooseSendPeople::rangeOfRight()
{
    QFETCH(bool, manager);
    QFETCH(QString, rights);
    QFETCH(int, type);
    userKey = QStringLiteral("13800000000");
    QVERIFY(BaseSqlObject().createDB(UserDB));
    UserMessage_DataSqlTable user;
    user.updateValue(QStringLiteral("init"), manager ? R"({"userinfo":{"ismanager":true}})" : "{}");
    user.updateValue(QStringLiteral("userauth"), rights);
    // Asked on the class, with no picker and no request: the answer follows from the two values
    // just stored.
    QCOMPARE(DayWorkChooseSendPeopleWidget::staffRangeOfRight(5), type);
    // The next row opens the database again, so this one closes it.
    BaseSqlObject().closeDB(UserDB);
}

void TestDayWorkChooseSendPeople::singleChoiceRebuildsOnEachTick()
{
    Picker p;
    QSignalSpy result(&p.picker, &DayWorkChooseSendPeopleWidget::backChooseResult);
    // Three people are handed in for a single choice. The first in the list, 4, is kept, and that
    // holds before the reply is there.
    p.picker.initChooseData({chosen(4, "赵六"), chosen(1, "张三"), chosen(3, "王五")}, true, 0, 0);
    QCOMPARE(ids(p.picker.chosenList()), QList<int>{4});
    QTRY_VERIFY(p.loaded());
    QVERIFY(p.box(1, 0)->isChecked());
    // The store of the chosen person opens by itself, and the others stay folded.
    QVERIFY(p.folded(0));
    QVERIFY(!p.folded(1));
    // Choosing a whole store makes no sense when one person can be chosen, so no group offers it.
    for (int group = 0; group < 3; ++group)
        QVERIFY(p.allBox(group)->isHidden());

    // A QPointer turns null when its object is deleted. That shows the groups were built anew and
    // not just ticked differently.
    QPointer<DayWorkChoosePeopleItemView> oldGroup = p.groups().at(0);
    p.box(0, 2)->click();
    QCOMPARE(ids(p.picker.chosenList()), QList<int>{3});
    // The old groups are deleted by posted events, which do not run while the test holds the event
    // loop, so they are run by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!oldGroup);
    QVERIFY(p.box(0, 2)->isChecked());
    QVERIFY(!p.box(1, 0)->isChecked());
    // The choice moved from 赵六 in the second store to 王五 in the first, and the open store moved
    // with it.
    QVERIFY(!p.folded(0));
    QVERIFY(p.folded(1));
    QVERIFY(p.allBox(0)->isHidden());

    // Clicking the ticked person again takes the choice back. Confirming then still sends one
    // result, with an empty list.
    p.box(0, 2)->click();
    QVERIFY(p.picker.chosenList().isEmpty());
    p.picker.findChild<QPushButton *>("submitButton")->click();
    QCOMPARE(result.size(), 1);
    QVERIFY(result.first().first().value<QList<QVariantMap>>().isEmpty());
}

void TestDayWorkChooseSendPeople::chooseAllAddsOnlyTheMissing()
{
    Picker p;
    p.picker.initChooseData({chosen(2, "李四")}, false, 0, 0);
    QTRY_VERIFY(p.loaded());
    // One of three people ticked is not the whole store.
    QVERIFY(!p.allBox(0)->isChecked());

    p.allBox(0)->click();
    // 2 was chosen already, so it keeps its place and is not added twice; 1 and 3 follow in the
    // store's order.
    QCOMPARE(ids(p.picker.chosenList()), (QList<int>{2, 1, 3}));
    QVERIFY(p.allBox(0)->isChecked());

    // A second click takes out the whole store, 2 included, although 2 was there before the first
    // click.
    p.allBox(0)->click();
    QVERIFY(p.picker.chosenList().isEmpty());
    QVERIFY(!p.allBox(0)->isChecked());

    // Now person by person: the box for the whole store must tick itself with the third person and
    // untick as soon as one leaves.
    p.box(0, 0)->click();
    p.box(0, 1)->click();
    QVERIFY(!p.allBox(0)->isChecked());
    p.box(0, 2)->click();
    QVERIFY(p.allBox(0)->isChecked());
    p.box(0, 1)->click();
    QVERIFY(!p.allBox(0)->isChecked());
    QCOMPARE(ids(p.picker.chosenList()), (QList<int>{1, 3}));
}

void TestDayWorkChooseSendPeople::personInTwoStoresIsChosenOnce()
{
    Picker p;
    p.picker.initChooseData({}, false, 0, 0);
    QTRY_VERIFY(p.loaded());
    p.box(0, 1)->click();
    p.box(1, 1)->click();
    // The two ticks are for the same id, so the list holds one entry.
    QCOMPARE(ids(p.picker.chosenList()), QList<int>{2});
    // The chosen map carries the phone, so it is the server's whole record and not just id and
    // name.
    QCOMPARE(p.picker.chosenList().first().value("phone").toString(), QStringLiteral("13800002"));

    p.box(0, 1)->click();
    QVERIFY(p.picker.chosenList().isEmpty());
    QVERIFY(p.box(1, 1)->isChecked());
}

// The writer of a report or an outing is left out of its approvers: in every
// store he works in, whether he was left out before or after the list came.
void TestDayWorkChooseSendPeople::leftOutPersonIsOfferedNowhere()
{
    for (const bool before : {true, false}) {
        Picker p;
        if (before)
            p.picker.leaveOut(RecordId::of("2"));
        p.picker.initChooseData({}, true, 0, 0);
        QTRY_VERIFY(p.loaded());
        // No wait follows, so the call must change the groups that are already built before it
        // returns.
        if (!before)
            p.picker.leaveOut(RecordId::of("2"));
        QStringList offered;
        for (DayWorkChoosePeopleItemView *group : p.groups()) {
            for (QCheckBox *box : group->staffBoxes())
                offered << box->text();
        }
        QVERIFY2(!offered.join(',').contains(QStringLiteral("李四")), qPrintable(offered.join(',')));
        // 赵六 shares the second store with 李四. Finding him shows that one person was left out and
        // not the store.
        QVERIFY(offered.join(',').contains(QStringLiteral("赵六")));
    }
}

void TestDayWorkChooseSendPeople::groupHeadsAndHeights()
{
    QVariantList five;
    for (int id = 1; id <= 5; ++id)
        five << chosen(id, QStringLiteral("员工%1").arg(id));
    // A group works without picker or server: setStoreData() gives it the store and the people
    // already chosen.
    DayWorkChoosePeopleItemView group;
    QSignalSpy chose(&group, &DayWorkChoosePeopleItemView::chooseStaff);
    // The chosen person is not in this store. Filling the group must not send chooseStaff, which
    // is for the user's clicks.
    group.setStoreData({{"name", "A&B店"}, {"staff", five}}, {chosen(9, "外人")});
    QCOMPARE(chose.size(), 0);
    auto *store = group.findChild<QPushButton *>("pushButton_store");
    auto *arrow = group.findChild<QPushButton *>("pushButton_icon");
    // A single & in a button's text would mark a shortcut letter and not be shown, so it is
    // doubled.
    QCOMPARE(store->text(), QStringLiteral("A&&B店"));
    QCOMPARE(group.maximumHeight(), 40);
    QVERIFY(group.isFolded());

    // A picture missing from the resources loads with size 0 by 0 and fails here.
    for (const char *name : {":/res/uncheck.png", ":/res/check_hover.png", ":/res/check.png"})
        QCOMPARE(QImage(name).size(), QSize(14, 14));
    const QImage up = QIcon(":/res/icon_sort_up.png").pixmap(16).toImage();
    const QImage down = QIcon(":/res/icon_sort_down.png").pixmap(16).toImage();
    // The two arrows must exist and differ, or the comparisons below would pass with either one.
    QVERIFY(!up.isNull() && up != down);
    store->click();
    // Unfolding lifts the height limit from 40, the head alone, to 215 for five people.
    QCOMPARE(group.maximumHeight(), 215);
    QCOMPARE(arrow->icon().pixmap(16).toImage(), up);
    // The arrow folds what the store button unfolded: both switch the same state.
    arrow->click();
    QCOMPARE(group.maximumHeight(), 40);
    QCOMPARE(arrow->icon().pixmap(16).toImage(), down);

    DayWorkChoosePeopleItemView empty;
    // This store has no staff entry at all, and is treated like one with an empty list.
    empty.setStoreData({{"name", "新店"}}, {});
    QCOMPARE(empty.findChild<QPushButton *>("pushButton_store")->text(), QStringLiteral("新店（无员工）"));
    empty.showOrHidden();
    // There is nothing to unfold, so the height stays at that of the head.
    QCOMPARE(empty.maximumHeight(), 40);
    // Nobody left to tick must not count as everybody ticked.
    QVERIFY(!empty.findChild<QCheckBox *>("checkBox")->isChecked());
}

void TestDayWorkChooseSendPeople::confirmBeforeTheReplyHandsBackThePreset()
{
    // The delay makes sure that the confirmation below comes before the stores.
    m_server.script(staffPath, Reply::envelope(200, stores()).withDelay(300));
    Picker p;
    // Both signals write to one list, which shows their order; two separate spies would not.
    QStringList order;
    connect(&p.picker, &DayWorkChooseSendPeopleWidget::backChooseResult, &p.picker,
            [&order](const QList<QVariantMap> &list) { order << QStringLiteral("result:%1").arg(list.size()); });
    connect(&p.picker, &DayWorkChooseSendPeopleWidget::closeWidget, &p.picker,
            [&order] { order << QStringLiteral("close"); });
    // 孙七 is in none of the stores, yet must be handed back like 张三.
    p.picker.initChooseData({chosen(1, "张三"), chosen(7, "孙七")}, false, 0, 0);
    p.picker.submitClick();
    // The result goes out before the request to close, so a receiver has the list before the
    // picker goes away.
    QCOMPARE(order, (QStringList{"result:2", "close"}));
    // The late reply must still be taken in properly after the picker has asked to be closed.
    QTRY_VERIFY(p.loaded());
}

void TestDayWorkChooseSendPeople::failedRequestLeavesPickerUsable_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QStringList>("alerts");
    // A failure is told in one of two ways: 405 as an alert, the other rows as a notice on the
    // picker.
    QTest::newRow("refused") << 405 << "没有权限" << QString() << QStringList{"warning:没有权限"};
    QTest::newRow("server failure") << 500 << "服务器忙" << "服务器忙" << QStringList();
    // Without a message from the server the notice is made from the code.
    QTest::newRow("failure without text") << 503 << QString() << "加载失败（503）" << QStringList();
    // 0 is no reply code here; it tells the test to aim at a port where no server answers.
    QTest::newRow("no server") << 0 << QString() << "网络加载错误" << QStringList();
}

void TestDayWorkChooseSendPeople::failedRequestLeavesPickerUsable()
{
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(QString, notice);
    QFETCH(QStringList, alerts);
    RecordingRequestUi ui;
    if (code == 0)
        initApiPaths(QStringLiteral("http://127.0.0.1:1/"));
    else
        m_server.script(staffPath, Reply::envelope(code, QJsonValue(), message));
    Picker p;
    QSignalSpy result(&p.picker, &DayWorkChooseSendPeopleWidget::backChooseResult);
    p.picker.initChooseData({chosen(3, "王五")}, false, 0, 0);
    // Each row gives either a notice or an alert, so the wait ends with whichever comes.
    QTRY_VERIFY(!noticeText(&p.picker).isEmpty() || !ui.events.isEmpty());
    // Set back before the checks, because a failed check leaves the function at once and later
    // tests would ask the wrong server.
    initApiPaths(m_server.rootUrl());
    // Every text starts with an empty one, so this line proves nothing for a row without a notice.
    // The next line closes that gap.
    QVERIFY(noticeText(&p.picker).startsWith(notice));
    QCOMPARE(notice.isEmpty(), noticeText(&p.picker).isEmpty());
    QCOMPARE(ui.events, alerts);
    QVERIFY(p.groups().isEmpty());

    // A second try that works takes the notice away.
    m_server.script(staffPath, Reply::envelope(200, stores()));
    // Asks again without initChooseData(), so the preset must have outlived the failure.
    p.picker.downloadStaffList(0, 0);
    QTRY_VERIFY(p.loaded());
    // A notice waiting for deletion would still be found by findChild().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(noticeText(&p.picker).isEmpty());
    p.picker.submitClick();
    // 王五 was preset before the failed request and is still the choice after the reload.
    QCOMPARE(ids(result.first().first().value<QList<QVariantMap>>()), QList<int>{3});
}

// A line is built for every member: a store with more staff than any store
// has is told as a broken reply before one is made, and the picker loads
// again afterwards.
void TestDayWorkChooseSendPeople::moreStaffThanAStoreHasBuildsNoLine()
{
    QJsonArray many;
    // Counts to one past the limit, the smallest number that must be refused.
    for (int i = 1; i <= replyshape::maxStaffPerStore + 1; ++i)
        many.append(person(i, QStringLiteral("员工%1").arg(i)));
    m_server.script(staffPath, Reply::envelope(200, QJsonArray{QJsonObject{{"name", "东门店"}, {"id", 10}, {"staff", many}}}));
    Picker p;
    p.picker.initChooseData({}, false, 0, 0);
    QTRY_COMPARE(noticeText(&p.picker), replyshape::wrongShapeText());
    QVERIFY(p.groups().isEmpty());
    // The reply is refused as a whole: no store is kept, not even without its staff.
    QVERIFY(p.picker.storeList().isEmpty());

    m_server.script(staffPath, Reply::envelope(200, stores()));
    p.picker.downloadStaffList(0, 0);
    QTRY_VERIFY(p.loaded());
}

// Members past what an int holds, as a number or as its text, are each
// themselves: a preset ticks its one person, two ticks hand back two, single
// choice hands back the one ticked, and leaving one out leaves out him alone.
void TestDayWorkChooseSendPeople::membersPastAnIntAreEachThemselves()
{
    // An int ends at 2147483647. JSON numbers are doubles, which hold whole numbers of this size
    // exactly.
    const QJsonObject far{{"id", 3000000000.0}, {"name", "赵六"}};
    const QJsonObject asText{{"id", "3000000001"}, {"name", "钱七"}};
    const QJsonArray far3{QJsonObject{{"name", "东门店"}, {"staff", QJsonArray{far, asText, person(12, "张三")}}}};
    // RecordId gives the same text for an id sent as a number and one sent as a string, so both
    // kinds can be compared in one list.
    const auto texts = [](const QList<QVariantMap> &people) {
        QStringList result;
        for (const QVariantMap &map : people)
            result << RecordId::of(map.value("id")).toString();
        return result;
    };
    m_server.script(staffPath, Reply::envelope(200, far3));
    {
        Picker p;
        // The preset is the person whose id is text. The neighbour's id is one lower and must stay
        // unticked.
        p.picker.initChooseData({asText.toVariantMap()}, false, 0, 0);
        QTRY_COMPARE(p.groups().size(), 1);
        QCOMPARE(p.box(0, 0)->isChecked(), false);
        QCOMPARE(p.box(0, 1)->isChecked(), true);
        QCOMPARE(p.box(0, 2)->isChecked(), false);
        p.box(0, 0)->click();
        // The preset comes first and the new tick after it, whatever their order in the store.
        QCOMPARE(texts(p.picker.chosenList()), (QStringList{"3000000001", "3000000000"}));
        p.box(0, 1)->click();
        QCOMPARE(texts(p.picker.chosenList()), QStringList{"3000000000"});
    }
    {
        Picker p;
        QSignalSpy result(&p.picker, &DayWorkChooseSendPeopleWidget::backChooseResult);
        p.picker.leaveOut(RecordId::of("3000000001"));
        p.picker.initChooseData({}, true, 0, 0);
        QTRY_COMPARE(p.groups().size(), 1);
        QStringList offered;
        for (QCheckBox *box : p.groups().first()->staffBoxes())
            offered << box->text();
        // One box fewer: the person at box(0, 1) is now 张三, while 赵六 keeps box(0, 0).
        QCOMPARE(offered, (QStringList{"赵六", "张三"}));
        p.box(0, 0)->click();
        p.picker.findChild<QPushButton *>("submitButton")->click();
        QCOMPARE(result.size(), 1);
        // The id that comes back is whole, not cut down to what an int holds.
        QCOMPARE(texts(result.first().first().value<QList<QVariantMap>>()), QStringList{"3000000000"});
    }
}

// A member who names no staff record is told as a reply of the wrong shape:
// no line is built for a person who could not be handed back.
void TestDayWorkChooseSendPeople::memberOfNoIdRefused_data()
{
    QTest::addColumn<QJsonValue>("id");
    QTest::newRow("0") << QJsonValue(0);
    QTest::newRow("negative") << QJsonValue(-5);
    QTest::newRow("fraction") << QJsonValue(12.5);
    QTest::newRow("no number") << QJsonValue("abc");
    // Undefined stands for a member without the key, which is why the test below inserts nothing
    // for it.
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined);
}

void TestDayWorkChooseSendPeople::memberOfNoIdRefused()
{
    QFETCH(QJsonValue, id);
    QJsonObject odd{{"name", "无名"}};
    if (!id.isUndefined())
        odd.insert("id", id);
    // The valid 张三 stands beside the odd member. He is not offered either, because one such member
    // refuses the whole reply.
    m_server.script(staffPath, Reply::envelope(200, QJsonArray{QJsonObject{{"name", "东门店"}, {"staff", QJsonArray{person(1, "张三"), odd}}}}));
    Picker p;
    p.picker.initChooseData({}, false, 0, 0);
    QTRY_COMPARE(noticeText(&p.picker), replyshape::wrongShapeText());
    QVERIFY(p.groups().isEmpty());
}

// A saved notice's recipients past what an int holds are found whole: the
// one the editor sees as his staff list has him, the other as the member
// list names him, and neither as another or as nobody.
void TestDayWorkChooseSendPeople::savedPeoplePastAnIntStayThemselves()
{
    // SavedPeople asks a different path from the picker, so the usual reply from init() does not
    // serve it.
    m_server.script(QStringLiteral("workcenter/stafflist"),
                    Reply::envelope(200, QJsonArray{QJsonObject{{"id", "3000000001"}, {"name", "钱七"}},
                                                    QJsonObject{{"id", 3000000000.0}, {"name", "旧名"}}}));
    SavedPeople saved;
    QSignalSpy ready(&saved, &SavedPeople::peopleReady);
    // The ids are saved as text while the staff list below has one of them as a number; they must
    // still match.
    saved.setSavedIds({QStringLiteral("3000000000"), QStringLiteral("3000000001")});
    // Both sources know 3000000000, as 赵六 here and as 旧名 in the reply.
    saved.setVisibleStaff({QJsonObject{{"id", 3000000000.0}, {"name", "赵六"}}.toVariantMap()});
    QTRY_VERIFY(saved.ready());
    QStringList found;
    for (const QVariantMap &person : saved.people())
        found << RecordId::of(person.value("id")).toString() + person.value("name").toString();
    // The name from the visible staff wins over the reply's. The order is that of the saved ids,
    // since the reply lists them the other way round.
    QCOMPARE(found, (QStringList{"3000000000赵六", "3000000001钱七"}));
}

// By keyboard alone: Space opens a store, Tab goes to its people in the
// order they show, Space ticks one (the single choice rebuilds the groups
// and the keyboard stays on that person), Return confirms.
void TestDayWorkChooseSendPeople::keyboardChoosesAPerson()
{
    Picker p;
    QSignalSpy result(&p.picker, &DayWorkChooseSendPeopleWidget::backChooseResult);
    // Shown before the stores come, the keyboard on 确定 as the pop-up's
    // first field: the first store takes it when they come.
    p.picker.show();
    // A widget gets the keyboard only in an active window, so the test waits for exposure and
    // activation before it sets the focus.
    QVERIFY(QTest::qWaitForWindowExposed(&p.picker));
    p.picker.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.picker));
    p.picker.findChild<QPushButton *>("submitButton")->setFocus();
    p.picker.initChooseData({}, true, 0, 0);
    QTRY_VERIFY(p.loaded());
    QWidget *head = p.groups().at(0)->findChild<QPushButton *>("pushButton_store");
    // The focus may move a moment after the groups appear, so this is retried.
    QTRY_COMPARE(QApplication::focusWidget(), head);
    // Taking the keyboard does not open the store; that needs the key press below.
    QVERIFY(p.folded(0));
    QTest::keyClick(head, Qt::Key_Space);
    QVERIFY(!p.folded(0));
    // From here keys go to whatever has the focus, so a wrong step shows up as a wrong widget in
    // the next comparison.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p.box(0, 0)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p.box(0, 1)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(ids(p.picker.chosenList()), QList<int>{2});
    // The tick rebuilt the groups. Once the old ones are deleted, the focus must be on the new box
    // of the same person, which box() looks up again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p.box(0, 1)));
    QVERIFY(p.box(0, 1)->isChecked());
    // With a person ticked, Return on a box confirms once and does not change the tick.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(result.size(), 1);
    QCOMPARE(ids(result.first().first().value<QList<QVariantMap>>()), QList<int>{2});
}

// Opened in its pop-up, as 写日清 and 填写成交信息 open it: the pop-up, with no
// field to give the keyboard to (the stores are buttons), opens on the
// picker itself, and the stores come after it took the window. The first
// store takes the keyboard then: Down goes on to the next, Return opens it.
void TestDayWorkChooseSendPeople::inItsPopupTheFirstStoreTakesTheKeyboard()
{
    // The delay lets the pop-up open and take the keyboard while the picker is still empty.
    m_server.script(staffPath, Reply::envelope(200, stores()).withDelay(300));
    QWidget host;
    host.resize(900, 800);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *popup = new CommonAddWidget(&host, true);
    popup->resize(462, 662);
    popup->showWidget(QStringLiteral("选择审批人"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *picker = new DayWorkChooseSendPeopleWidget(&host);
    popup->insertContent(0, picker);
    popup->show();
    // Called after the pop-up is shown, so the stores have to find their way into a window that
    // already has its focus.
    picker->initChooseData({}, true, 0, 0);
    QVERIFY(QTest::qWaitForWindowActive(popup));
    ScrollListWidget *list = picker->findChild<ScrollListWidget *>("contentScrollView");
    // Waits on the list itself, since the picker is not held in a Picker here.
    QTRY_COMPARE(list->items().size(), 3);
    QWidget *first = list->items().at(0)->findChild<QPushButton *>("pushButton_store");
    QWidget *second = list->items().at(1)->findChild<QPushButton *>("pushButton_store");
    QTRY_COMPARE(QApplication::focusWidget(), first);
    // The first store is folded, so Down passes over its people and lands on the next store's
    // head.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), second);
    popup->closeWidget();
}

// In 选择审批人 Down marked nothing and Return closed it with nobody chosen:
// Down and Up walk the stores and people, and Return with nobody ticked takes
// the person the keyboard is on (on a store's head it opens the store).
void TestDayWorkChooseSendPeople::arrowsMarkAndReturnTakesThePerson()
{
    Picker p;
    QSignalSpy result(&p.picker, &DayWorkChooseSendPeopleWidget::backChooseResult);
    p.picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.picker));
    p.picker.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.picker));
    p.picker.initChooseData({}, true, 0, 0);
    QTRY_VERIFY(p.loaded());
    QWidget *head = p.groups().at(0)->findChild<QPushButton *>("pushButton_store");
    QTRY_COMPARE(QApplication::focusWidget(), head);
    // On a store's head Return belongs to the store: it opens, and no result is sent.
    QTest::keyClick(head, Qt::Key_Return);
    QVERIFY(!p.folded(0));
    QCOMPARE(result.size(), 0);
    // The store is open now, so Down enters its people instead of going on to the next store.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p.box(0, 0)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p.box(0, 1)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p.box(0, 0)));
    // Read before Return is pressed, so the person expected is the one whose box had the keyboard.
    // staffId on a box holds the id of its person.
    const RecordId meant = RecordId::of(p.box(0, 0)->property("staffId"));
    // Two ids that are both invalid could compare equal and let the last check pass for nothing.
    QVERIFY(meant.isValid());
    // Nobody is ticked at this point, so the result has to come from the position of the keyboard
    // alone.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(result.size(), 1);
    const QList<QVariantMap> chosen = result.first().first().value<QList<QVariantMap>>();
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(RecordId::of(chosen.first().value("id")), meant);
}

// Ids past an int, as the server spells them (a number or its text): each
// tick is its own person, a preset ticks its own box only, the single choice
// hands back the one ticked, and the writer left out is only himself.
void TestDayWorkChooseSendPeople::idsPastAnIntAreEachTheirOwnPerson_data()
{
    QTest::addColumn<bool>("asText");
    QTest::newRow("numbers") << false;
    QTest::newRow("texts") << true;
}

void TestDayWorkChooseSendPeople::idsPastAnIntAreEachTheirOwnPerson()
{
    QFETCH(bool, asText);
    // Builds a member with the id spelled as the row asks: as text, or as the double that JSON
    // uses for numbers.
    const auto big = [asText](qint64 id, const QString &name) {
        return QJsonObject{{"id", asText ? QJsonValue(QString::number(id)) : QJsonValue(double(id))}, {"name", name}};
    };
    // The ids are picked to collide if they are cut short: 4294967296 is 2 to the power of 32 and
    // would become 0 in 32 bits, and 3000000000 and 3000000001 differ by one.
    m_server.script(staffPath, Reply::envelope(200, QJsonArray{QJsonObject{
                                                        {"name", "东门店"},
                                                        {"id", 3000000009.0},
                                                        {"staff", QJsonArray{big(3000000000LL, "张三"), big(4294967296LL, "李四"),
                                                                             big(3000000001LL, "王五")}}}}));
    const auto texts = [](const QList<QVariantMap> &people) {
        QStringList out;
        for (const QVariantMap &person : people)
            out << RecordId::of(person.value("id")).toString();
        return out;
    };
    // Spelled the same way as the server's id in this row, as a caller would have kept it.
    const QVariantMap preset{{"id", asText ? QVariant("4294967296") : QVariant(4294967296.0)}, {"name", "李四"}};
    {
        Picker p;
        p.picker.initChooseData({preset}, false, 0, 0);
        QTRY_COMPARE(p.groups().size(), 1);
        // One box of three is ticked, so the preset matched its own id and no neighbour's.
        QVERIFY(!p.box(0, 0)->isChecked());
        QVERIFY(p.box(0, 1)->isChecked());
        QVERIFY(!p.box(0, 2)->isChecked());
        p.box(0, 0)->click();
        p.box(0, 2)->click();
        // The preset leads, then the ticks in the order they were made.
        QCOMPARE(texts(p.picker.chosenList()), (QStringList{"4294967296", "3000000000", "3000000001"}));
        p.box(0, 1)->click();
        QCOMPARE(texts(p.picker.chosenList()), (QStringList{"3000000000", "3000000001"}));
    }
    {
        Picker p;
        QSignalSpy result(&p.picker, &DayWorkChooseSendPeopleWidget::backChooseResult);
        p.picker.leaveOut(RecordId::of("3000000001"));
        p.picker.initChooseData({preset}, true, 0, 0);
        QTRY_COMPARE(p.groups().size(), 1);
        // Leaving out 王五 takes away his box alone, and the person whose id is one lower stays.
        QCOMPARE(p.groups().at(0)->staffBoxes().size(), 2);
        // In single choice this tick takes the place of the preset 李四, so one id is handed back
        // and not two.
        p.box(0, 0)->click();
        p.picker.submitClick();
        QCOMPARE(result.size(), 1);
        QCOMPARE(texts(result.first().first().value<QList<QVariantMap>>()), QStringList{"3000000000"});
    }
}

// A member the picker could tick but never send (no id, 0, 12.5) makes the
// list a broken reply, told on the picker.
void TestDayWorkChooseSendPeople::memberWithoutAnIdIsAWrongReply()
{
    // QJsonValue() is a JSON null, so in the first round the member is sent with an id of null.
    for (const QJsonValue &id : {QJsonValue(), QJsonValue(0), QJsonValue(12.5), QJsonValue("abc")}) {
        QJsonObject member{{"name", "无号"}};
        if (!id.isUndefined())
            member.insert("id", id);
        // Scripted anew in each round, before that round's picker asks. 张三 is valid, so the
        // refusal can come only from the member beside him.
        m_server.script(staffPath, Reply::envelope(200, QJsonArray{QJsonObject{
                                                            {"name", "东门店"}, {"staff", QJsonArray{person(1, "张三"), member}}}}));
        Picker p;
        p.picker.initChooseData({}, false, 0, 0);
        QTRY_COMPARE(noticeText(&p.picker), replyshape::wrongShapeText());
        // 张三 is not offered either: the reply is refused as a whole.
        QVERIFY(p.groups().isEmpty());
    }
}

QTEST_MAIN(TestDayWorkChooseSendPeople)
#include "tst_dayworkchoosesendpeople.moc"
