/*
 * Drives the estate search item and the store and staff item as a user would: estate names come
 * from a local database or a scripted server, stores and staff from that server. Tests that need
 * the server script its replies first, then set up the item with an id and a comma-separated
 * prompt text, type or choose, and compare the signals it emits, the entries it offers and the
 * requests the server logged. The server and the recorded messages are shared, so scripts, log and
 * messages are emptied before each test.
 */
#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/ReplyShape.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/search/HouseSearch_SixWidget.h"
#include "widgets/search/HouseSearch_StoreStaffWidget.h"
#include "widgets/lists/SearchDownLoadWidget.h"
#include "widgets/popups/Tip.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>

using standin::Reply;

namespace {

const QString kEstatePath = QStringLiteral("app/publicoffersearch");
const QString kStaffPath = QStringLiteral("workcenter/allstaff");

// An estate item in an active window, its line focused as when the user types.
struct EstateWindow
{
    // The item and the layout are children of window, a direct member, so they go with it. The
    // search mode follows a comma in the prompt text: "请输入小区名,1" gives mode 1, a text without a
    // comma mode 0. The 1 passed beside it is the id that comes back in lineTextValue.
    explicit EstateWindow(const QString &placeholder)
    {
        window.resize(400, 300);
        auto *layout = new QVBoxLayout(&window);
        item = new HouseSearch_SixWidget(&window);
        layout->addWidget(item);
        layout->addStretch();
        item->setItem(placeholder, 1);
        item->searchLine()->setPopupParent(&window);
        line = item->searchLine()->findChild<QLineEdit *>("lineEdit");
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // Call this before typing. The line can only have the focus in an active window, so the wait
    // comes first; false means the window did not become active in time or the line did not take
    // the focus.
    bool ready()
    {
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        line->setFocus();
        return line->hasFocus();
    }
    QStringList suggestions() const { return item->searchLine()->items(); }

    QWidget window;
    HouseSearch_SixWidget *item = nullptr;
    QLineEdit *line = nullptr;
};

// Builds the array a successful reply carries, one object for each name: {"甲"} becomes
// [{"id":1,"name":"甲"}]. The ids are all 1, so entries differ by name only.
QJsonArray names(const QStringList &list)
{
    QJsonArray array;
    for (const QString &name : list)
        array.append(QJsonObject{{"id", 1}, {"name", name}});
    return array;
}

} // namespace

class TestHouseSearchRemote : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void localEstatesMatchKeyAsText_data();
    void localEstatesMatchKeyAsText();
    void localEmptyKeyAndNoMode();
    void serverSlowOlderReplyNeverReplacesNewer();
    void serverKeyTravelsEncoded();
    void storeAndStaffSends();
    void storeAndStaffOddReplies();
    void storeAndStaffPastAnIntGoOutWhole_data();
    void storeAndStaffPastAnIntGoOutWhole();
    void storeOrStaffOfNoRecordRefusesTheList_data();
    void storeOrStaffOfNoRecordRefusesTheList();

private:
    standin::StandinServer m_server;
    TempAppRoot m_root;
    RecordingRequestUi m_ui;
};

void TestHouseSearchRemote::initTestCase()
{
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
    userKey = QStringLiteral("13800000001");
    companyIdText = QStringLiteral("7");
    QVERIFY(BaseSqlObject().createDB(UserDB));
    QVERIFY(BaseSqlObject().createDB(CompanyDB));
    CommunityMessage_DataSqlTable table;
    // The time is the same for every estate, so the order of suggestions cannot come from it: for
    // the key "1" the estate of id 3 is expected before that of id 2.
    const auto estate = [](int id, const QString &name, const QString &address, const QString &pinyin) {
        return CommunityRecord{{"id", id}, {"name", name}, {"address", address}, {"pinyin", pinyin},
                               {"othrename", ""}, {"lasttime", "2024/01/01 00:00:00"}};
    };
    // The estates include near pairs, so that a key read as an SQL pattern would show: "%" must
    // find 100%花园 and not 1000花园, "a_b" must find a_b苑 and not axb苑. Estate 6 has a quote in its
    // address but no name, so a search for the quote must leave it out.
    table.insertCommunities({estate(1, "O'Brien Court", "", "obrien"), estate(2, "100%花园", "", "baifenbai"),
                             estate(3, "1000花园", "", "yiqian"), estate(4, "a_b苑", "", ""),
                             estate(5, "axb苑", "", ""), estate(6, "", "O'Brien路", ""),
                             estate(7, "万科城", "", "wankecheng")});
    // All seven are stored, the nameless one too; an estate absent from later suggestions was
    // therefore left out by the search, not lost on insertion.
    QCOMPARE(table.getCommunityList(CommunitySearchParam(), 0, 0, {"name"}).size(), 7);
}

void TestHouseSearchRemote::cleanupTestCase()
{
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
}

void TestHouseSearchRemote::init()
{
    // The tests count requests and answers from zero, for instance answerCount() reaching 2, so an
    // entry left by the test before would end a wait too early.
    m_server.clearScripts();
    m_server.clearLog();
    m_ui.events.clear();
}

void TestHouseSearchRemote::localEstatesMatchKeyAsText_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("expected");
    // Newest estate first; estates without a name never show.
    QTest::newRow("quote") << "'" << QStringList{"O'Brien Court"};
    // In an SQL LIKE pattern "%" stands for any text and would match all the named estates.
    QTest::newRow("percent") << "%" << QStringList{"100%花园"};
    QTest::newRow("underscore") << "_" << QStringList{"a_b苑"};
    // As a pattern this would match axb苑 as well, since "_" stands for any one character.
    QTest::newRow("underscore inside") << "a_b" << QStringList{"a_b苑"};
    // These letters are in no name; they match the stored pinyin "wankecheng".
    QTest::newRow("pinyin") << "wanke" << QStringList{"万科城"};
    QTest::newRow("nothing") << "zzz" << QStringList();
}

void TestHouseSearchRemote::localEstatesMatchKeyAsText()
{
    QFETCH(QString, key);
    QFETCH(QStringList, expected);
    EstateWindow page("请输入小区名,1");
    QVERIFY(page.ready());
    QCOMPARE(page.item->mode(), 1);
    QSignalSpy values(page.item, &HouseSearch_SixWidget::lineTextValue);
    QTest::keyClicks(page.line, key);
    // No wait is needed: local suggestions are there as soon as the typing returns.
    QCOMPARE(page.suggestions(), expected);
    QCOMPARE(values.last(), QList<QVariant>({1, key}));
    QCOMPARE(m_server.requestsTo(kEstatePath).size(), 0);
}

void TestHouseSearchRemote::localEmptyKeyAndNoMode()
{
    {
        EstateWindow page("请输入小区名,1");
        QVERIFY(page.ready());
        QTest::keyClicks(page.line, "1");
        QCOMPARE(page.suggestions(), QStringList({"1000花园", "100%花园"}));
        // The pop-up has to be visible here, or its closing below would prove nothing.
        QVERIFY(page.item->searchLine()->resultView()->isVisible());
        QSignalSpy values(page.item, &HouseSearch_SixWidget::lineTextValue);
        QTest::keyClick(page.line, Qt::Key_Backspace);
        QCOMPARE(values.last(), QList<QVariant>({1, QString()}));
        QVERIFY(!page.item->searchLine()->resultView()->isVisible());

        // The panel's clear: the empty value, no search.
        page.line->clearFocus();
        page.item->searchLine()->setText("万科");
        // Signals from setText() are dropped, so that what is counted next comes from
        // clearValue().
        values.clear();
        page.item->clearValue();
        QCOMPARE(page.line->text(), QString());
        QVERIFY(values.count() >= 1);
        QCOMPARE(values.last(), QList<QVariant>({1, QString()}));
    }
    // The braces above have destroyed the first window before this one asks to be active. Without
    // a comma the whole text is the prompt and the mode is 0: typing is still reported, once for
    // one key, but nothing is searched, neither locally nor on the server.
    EstateWindow page("请输入小区名");
    QVERIFY(page.ready());
    QCOMPARE(page.item->mode(), 0);
    QCOMPARE(page.line->placeholderText(), QString("请输入小区名"));
    QSignalSpy values(page.item, &HouseSearch_SixWidget::lineTextValue);
    QTest::keyClicks(page.line, "1");
    QCOMPARE(values.count(), 1);
    QVERIFY(page.suggestions().isEmpty());
    QCOMPARE(m_server.requestsTo(kEstatePath).size(), 0);
}

void TestHouseSearchRemote::serverSlowOlderReplyNeverReplacesNewer()
{
    // Replies are used up in the order they are scripted: the first request waits 600 ms for its
    // answer, the second is answered at once and so overtakes it.
    m_server.scriptOnce(kEstatePath, Reply::envelope(200, names({"慢的旧答复"})).withDelay(600));
    m_server.scriptOnce(kEstatePath, Reply::envelope(200, names({"万科城", ""})));
    EstateWindow page("请输入小区名,2");
    QVERIFY(page.ready());
    QCOMPARE(page.item->mode(), 2);
    page.line->insert("万");
    // The first request must have arrived before the second character goes in, or the slow reply
    // could fall to the wrong key.
    QTRY_COMPARE(m_server.requestsTo(kEstatePath).size(), 1);
    page.line->insert("科");
    // Names of server entries come as they are, empty ones too.
    QTRY_COMPARE(page.suggestions(), QStringList({"万科城", ""}));
    QTRY_COMPARE(m_server.answerCount(kEstatePath), 2);
    // The slow answer has been read and handled, not only sent.
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(page.suggestions(), QStringList({"万科城", ""}));
    const QList<standin::Request> sent = m_server.requestsTo(kEstatePath);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).field("key"), QString("万"));
    QCOMPARE(sent.at(1).field("key"), QString("万科"));

    // Emptying the line posts nothing and leaves the suggestions as they were.
    page.line->clear();
    QCOMPARE(page.suggestions(), QStringList({"万科城", ""}));
    QCOMPARE(m_server.requestsTo(kEstatePath).size(), 2);
}

void TestHouseSearchRemote::serverKeyTravelsEncoded()
{
    m_server.script(kEstatePath, Reply::envelope(200, names({"甲"})));
    EstateWindow page("请输入小区名,2");
    QVERIFY(page.ready());
    // The text holds characters with a meaning of their own in a form body. Sent as they are,
    // "A&b=c+1%'" would split at the "&" into a field "key" of "A" and a field "b".
    page.line->insert("A&b=c+1%'");
    QTRY_COMPARE(page.suggestions(), QStringList({"甲"}));
    const QList<standin::Request> asked = m_server.requestsTo(kEstatePath);
    QVERIFY(std::any_of(asked.cbegin(), asked.cend(),
                        [](const standin::Request &request) { return request.field("key") == QString("A&b=c+1%'"); }));
    // A reply of another shape changes nothing.
    m_server.script(kEstatePath, Reply::envelope(200, QJsonObject{{"name", "乙"}}));
    page.line->insert("x");
    QTRY_COMPARE(m_server.answerCount(kEstatePath), 2);
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(page.suggestions(), QStringList({"甲"}));
}

void TestHouseSearchRemote::storeAndStaffSends()
{
    // The first store has two members of staff; the second has no "staff" field at all, which must
    // read as an empty list.
    const QJsonArray stores{
        QJsonObject{{"id", 1}, {"name", "一店"},
                    {"staff", QJsonArray{QJsonObject{{"id", 11}, {"name", "张三"}, {"phone", "13800000011"}},
                                         QJsonObject{{"id", 12}, {"name", "李四"}, {"phone", "13800000012"}}}}},
        QJsonObject{{"id", 2}, {"name", "二店"}}};
    m_server.script(kStaffPath, Reply::envelope(200, stores));
    HouseSearch_StoreStaffWidget item;
    QSignalSpy values(&item, &HouseSearch_StoreStaffWidget::comboboxValue);
    item.setItem(70, "发布门店,发布人");
    QTRY_COMPARE(values.count(), 1);
    QCOMPARE(values.last(), QList<QVariant>({70, "{}"}));
    QCOMPARE(m_server.requestsTo(kStaffPath).size(), 1);
    QCOMPARE(m_server.requestsTo(kStaffPath).first().body, QByteArray("type=0"));
    QCOMPARE(item.storeBox()->allItemTexts(), QStringList({"发布门店", "一店", "二店"}));
    QCOMPARE(item.staffBox()->allItemTexts(), QStringList({"发布人"}));

    // Emitting activated() plays the user's choice, and its argument is the row. Row 0 is the
    // prompt, so row 1 is the first store.
    emit item.storeBox()->activated(1);
    QCOMPARE(values.last().at(1).toString(), QString(R"({"store_id":1,"store_name":"一店"})"));
    QCOMPARE(item.staffBox()->allItemTexts(), QStringList({"发布人", "张三", "李四"}));
    item.staffBox()->setCurrentIndex(2);
    emit item.staffBox()->activated(2);
    // The value is compared as text, which works because QJsonObject keeps its keys sorted: the
    // staff fields come before the store fields whatever order they were set in.
    QCOMPARE(values.last().at(1).toString(),
             QString(R"({"staff_id":12,"staff_name":"李四","staff_phone":"13800000012","store_id":1,"store_name":"一店"})"));
    emit item.staffBox()->activated(0);
    QCOMPARE(values.last().at(1).toString(), QString(R"({"store_id":1,"store_name":"一店"})"));
    emit item.staffBox()->activated(1);
    // Another store drops the staff choice; a store without staff offers only the prompt.
    emit item.storeBox()->activated(2);
    QCOMPARE(values.last().at(1).toString(), QString(R"({"store_id":2,"store_name":"二店"})"));
    QCOMPARE(item.staffBox()->allItemTexts(), QStringList({"发布人"}));
    emit item.storeBox()->activated(0);
    QCOMPARE(values.last().at(1).toString(), QString("{}"));

    // The panel's clear shows both prompts and sends "{}"; a staff row left
    // in the box counts for nothing then.
    emit item.storeBox()->activated(1);
    emit item.staffBox()->activated(1);
    item.clearValue();
    QCOMPARE(values.last().at(1).toString(), QString("{}"));
    QCOMPARE(item.storeBox()->currentIndex(), 0);
    QCOMPARE(item.staffBox()->currentIndex(), 0);
    emit item.staffBox()->activated(1);
    QCOMPARE(values.last().at(1).toString(), QString("{}"));
    item.setValue(R"({"store_id":1})");
    QCOMPARE(values.last().at(1).toString(), QString("{}"));
}

void TestHouseSearchRemote::storeAndStaffOddReplies()
{
    // Data of another shape: only the prompt, and "{}".
    m_server.script(kStaffPath, Reply::envelope(200, QJsonObject{{"id", 1}}));
    HouseSearch_StoreStaffWidget item;
    QSignalSpy values(&item, &HouseSearch_StoreStaffWidget::comboboxValue);
    item.setItem(57, "一,二,三");
    QTRY_COMPARE(values.count(), 1);
    QCOMPARE(values.last().at(1).toString(), QString("{}"));
    // Three parts are not a pair of prompts, so the item falls back on its own two.
    QCOMPARE(item.storeBox()->allItemTexts(), QStringList({"选择门店"}));
    QCOMPARE(item.staffBox()->allItemTexts(), QStringList({"选择员工"}));

    // A refusal fills nothing and sends nothing; the request object tells the user.
    m_server.script(kStaffPath, Reply::envelope(405, QJsonValue(), "没有权限"));
    HouseSearch_StoreStaffWidget refused;
    QSignalSpy none(&refused, &HouseSearch_StoreStaffWidget::comboboxValue);
    refused.setItem(57, "所属门店,所属人");
    QTRY_COMPARE(m_server.answerCount(kStaffPath), 2);
    QTRY_VERIFY(m_ui.events.contains("warning:没有权限"));
    // The warning is recorded by now, so the refusal has come through. The store box stays without
    // even its prompt, unlike after the broken reply below.
    QCOMPARE(none.count(), 0);
    QCOMPARE(refused.storeBox()->count(), 0);

    // A broken server: the prompts, so the search panel still works.
    m_server.script(kStaffPath, Reply::raw(500, "down"));
    HouseSearch_StoreStaffWidget broken;
    broken.setItem(57, "所属门店,所属人");
    // Status 500 with a body that is no envelope still brings the prompts, taken from the text
    // given to setItem().
    QTRY_COMPARE(broken.storeBox()->allItemTexts(), QStringList({"所属门店"}));
    QCOMPARE(broken.staffBox()->allItemTexts(), QStringList({"所属人"}));
}

void TestHouseSearchRemote::storeAndStaffPastAnIntGoOutWhole_data()
{
    QTest::addColumn<QJsonValue>("store");
    QTest::addColumn<QJsonValue>("member");
    // Both ids are above 2147483647, the largest 32-bit int, and must come out digit for digit.
    QTest::newRow("numbers") << QJsonValue(3000000000.0) << QJsonValue(3000000001.0);
    QTest::newRow("texts") << QJsonValue("3000000000") << QJsonValue("3000000001");
}

// A store and a member past an int are chosen as themselves: the filter
// never falls back to the whole company or to record 0.
void TestHouseSearchRemote::storeAndStaffPastAnIntGoOutWhole()
{
    QFETCH(QJsonValue, store);
    QFETCH(QJsonValue, member);
    m_server.script(kStaffPath, Reply::envelope(200, QJsonArray{QJsonObject{
                                                         {"id", store}, {"name", "远山店"},
                                                         {"staff", QJsonArray{QJsonObject{{"id", member}, {"name", "张三"}, {"phone", "1"}}}}}}));
    HouseSearch_StoreStaffWidget item;
    QSignalSpy values(&item, &HouseSearch_StoreStaffWidget::comboboxValue);
    item.setItem(70, "发布门店,发布人");
    QTRY_COMPARE(values.count(), 1);
    emit item.storeBox()->activated(1);
    // The same text is expected for both rows: an id that came as the string "3000000000" goes out
    // as a number, without quotes.
    QCOMPARE(values.last().at(1).toString(), QString(R"({"store_id":3000000000,"store_name":"远山店"})"));
    emit item.staffBox()->activated(1);
    QCOMPARE(values.last().at(1).toString(),
             QString(R"({"staff_id":3000000001,"staff_name":"张三","staff_phone":"1","store_id":3000000000,"store_name":"远山店"})"));
}

void TestHouseSearchRemote::storeOrStaffOfNoRecordRefusesTheList_data()
{
    QTest::addColumn<QJsonObject>("store");
    // A sound staff list, so that in the rows using it the store's id alone is at fault; the rows
    // with a bad member have a sound store of id 1.
    const QJsonArray good{QJsonObject{{"id", 11}, {"name", "张三"}}};
    QTest::newRow("store of no id") << QJsonObject{{"name", "一店"}, {"staff", good}};
    QTest::newRow("store of id 0") << QJsonObject{{"id", 0}, {"name", "一店"}, {"staff", good}};
    QTest::newRow("store of id 12.5") << QJsonObject{{"id", 12.5}, {"name", "一店"}, {"staff", good}};
    // One bad member refuses the whole list, its sound store included.
    QTest::newRow("member of no id") << QJsonObject{{"id", 1}, {"name", "一店"}, {"staff", QJsonArray{QJsonObject{{"name", "张三"}}}}};
    QTest::newRow("member of id -5") << QJsonObject{{"id", 1}, {"name", "一店"},
                                                    {"staff", QJsonArray{QJsonObject{{"id", -5}, {"name", "张三"}}}}};
    QTest::newRow("member of id abc") << QJsonObject{{"id", 1}, {"name", "一店"},
                                                     {"staff", QJsonArray{QJsonObject{{"id", "abc"}, {"name", "张三"}}}}};
}

// A store or member of no id could only be chosen as record 0, which the
// server reads as the whole company: the list is told as a wrong reply and
// the panel keeps only its prompts.
void TestHouseSearchRemote::storeOrStaffOfNoRecordRefusesTheList()
{
    QFETCH(QJsonObject, store);
    m_server.script(kStaffPath, Reply::envelope(200, QJsonArray{store}));
    HouseSearch_StoreStaffWidget item;
    QSignalSpy values(&item, &HouseSearch_StoreStaffWidget::comboboxValue);
    item.setItem(70, "发布门店,发布人");
    QTRY_COMPARE(values.count(), 1);
    QCOMPARE(values.last().at(1).toString(), QString("{}"));
    QCOMPARE(item.storeBox()->allItemTexts(), QStringList({"发布门店"}));
    // Checked before its text is read, as findChild() gives null when no tip was made.
    QVERIFY(item.findChild<Tip *>());
    QCOMPARE(item.findChild<Tip *>()->text(), replyshape::wrongShapeText());
}

QTEST_MAIN(TestHouseSearchRemote)
#include "tst_housesearchremote.moc"
