/*
 * Runs the add-viewing form, the two history tabs of a listing and some small row widgets against
 * a scripted local server, and checks the posted fields and the shown texts. init() stores an
 * ordinary user without rights; a test that needs others calls user() again before it builds a
 * widget. Replies are scripted before setHouseData() is called, because the widgets are loaded
 * from them. After that a test waits for entries, a signal or an answer count, and reads the
 * posted form from the server's record of requests.
 */
#include "TestSupport.h"
#include "../widgets/ScriptedAlerts.h"

#include "housebook/detail/ChooseAddTakeCustomerWidget.h"
#include "housebook/detail/HouseBookDetailTakeLookHistoryWidget.h"
#include "widgets/listing/HouseBookDetailModifyHistoryWidget.h"

#include "core/ApiPaths.h"
#include "core/ReplyShape.h"
#include "core/AppGlobals.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/pickers/DayWorkChooseSendPeopleWidget.h"
#include "widgets/tags/TagButton.h"
#include "widgets/listing/TakeLookListItem.h"
#include "widgets/popups/Tip.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkProxy>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>

using standin::Reply;
using standin::StandinServer;

// The viewing tab and the add-viewing form against scripted replies: the
// request fields, the chosen customer, the phone masking rule and paging.
class TestHouseViewings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void init();
    void cleanup();
    void chosenCustomerIsRecorded();
    void reminderFields();
    void reminderGoesToTheChosenPerson();
    void idsPastAnIntGoOutWhole_data();
    void idsPastAnIntGoOutWhole();
    void nothingSentWithoutACustomer_data();
    void nothingSentWithoutACustomer();
    void phoneMasking_data();
    void phoneMasking();
    void pagingEdges();
    void chipAndRowWidgets();
    void nextListingShowsOnlyItsOwnHistory_data();
    void nextListingShowsOnlyItsOwnHistory();

private:
    void user(bool manager, const QString &store, const QJsonArray &rights);
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<StandinServer> m_server;
};

void TestHouseViewings::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    m_server = std::make_unique<StandinServer>();
    QVERIFY(m_server->start());
    initApiPaths(m_server->rootUrl());
    // Submissions are accepted by default, so a test expecting none cannot pass merely because the
    // server had no answer for one.
    m_server->script(QStringLiteral("app/daikanadd"), Reply::envelope(200, QJsonValue()));
    // user() writes this global as the user's phone, so it has to be set before the call below.
    // The same number in a viewing's agentphone marks that viewing as the user's own.
    userKey = QStringLiteral("13900000001");
    companyIdText = QStringLiteral("7");
    // The user table can be written only once its database exists.
    QVERIFY(BaseSqlObject().createDB(UserDB));
    user(false, QStringLiteral("三里庵店"), QJsonArray());
}

void TestHouseViewings::cleanup()
{
    // Taken down in the order of use: the server first, so no reply comes in late, then the
    // database, and the temporary root after it.
    m_server.reset();
    BaseSqlObject().closeDB(UserDB);
    m_ui.reset();
    m_root.reset();
}

// Stores the user in two steps: the person as the init record, then the rights as one group named
// 客源. A second call replaces what init() stored. The id 41 and the name 我 are what the reminder
// tests expect as the default recipient.
void TestHouseViewings::user(bool manager, const QString &store, const QJsonArray &rights)
{
    UserMessage_DataSqlTable table;
    const QJsonObject info{{"ismanager", manager}, {"storeid", 2}, {"phone", userKey}, {"userid", 41},
                           {"name", "我"}, {"store", store}};
    QVERIFY(table.updateValue(QStringLiteral("init"),
                              QString::fromUtf8(QJsonDocument(QJsonObject{{"companyid", 7}, {"userinfo", info}})
                                                    .toJson(QJsonDocument::Compact))));
    QVERIFY(table.updateValue(QStringLiteral("userauth"),
                              QString::fromUtf8(QJsonDocument(QJsonArray{QJsonObject{{"name", "客源"}, {"content", rights}}})
                                                    .toJson(QJsonDocument::Compact))));
}

void TestHouseViewings::chosenCustomerIsRecorded()
{
    // Two customers of one name: the entry chosen is the one recorded.
    m_server->script(QStringLiteral("app/myclientposts"),
                     Reply::envelope(200, QJsonArray{QJsonObject{{"name", "王先生"}, {"id", 11}},
                                                     QJsonObject{{"name", "王先生"}, {"id", 12}}}));
    ChooseAddTakeCustomerWidget form;
    form.setHouseData(RecordId::of("88"), 0);
    QTRY_COMPARE(form.customerBox()->count(), 2);
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/myclientposts")).at(0).body, QByteArray("type=0"));
    // Both entries read 王先生, so a lookup by the shown name could end at id 11. Index 1 must give
    // id 12.
    form.customerBox()->setCurrentIndex(1);
    // These characters have a meaning in a form body: an unescaped & would start a new field, and
    // a bare + would be read back as a space. The remark must come back unchanged.
    form.remarkEdit()->setPlainText(QStringLiteral("a&b=c+d%#看房"));
    QSignalSpy added(&form, &ChooseAddTakeCustomerWidget::addSuccess);
    form.submitData();
    QTRY_COMPARE(added.size(), 1);
    const auto post = m_server->requestsTo(QStringLiteral("app/daikanadd")).at(0);
    QCOMPARE(post.field(QStringLiteral("clientid")), QStringLiteral("12"));
    QCOMPARE(post.field(QStringLiteral("remark")), QStringLiteral("a&b=c+d%#看房"));
    // The exact count shows that the reminder fields are left out altogether, not sent empty, when
    // the box is not ticked.
    QCOMPARE(post.form.size(), 3);   // no reminder: clientid, houseids, remark
    QCOMPARE(post.form.at(1).first, QStringLiteral("houseids"));
}

void TestHouseViewings::reminderFields()
{
    m_server->script(QStringLiteral("app/myclientposts"), Reply::envelope(200, QJsonArray{QJsonObject{{"name", "李"}, {"id", 3}}}));
    ChooseAddTakeCustomerWidget form;
    form.setHouseData(RecordId::of("88"), 1);
    QTRY_COMPARE(form.customerBox()->count(), 1);
    form.noticeBox()->setChecked(true);
    // The button's text is the source of the posted time. It is cut into day, hour and minute, and
    // the numbers lose their leading zero: 9:05 goes out as hour 9 and minute 5.
    form.noticeTimeButton()->setText(QStringLiteral("2026-12-20 9:05"));
    form.noticeEdit()->setPlainText(QStringLiteral("回访&确认"));
    QSignalSpy added(&form, &ChooseAddTakeCustomerWidget::addSuccess);
    form.submitData();
    QTRY_COMPARE(added.size(), 1);
    const auto post = m_server->requestsTo(QStringLiteral("app/daikanadd")).at(0);
    // The keys are collected in the order sent, so the comparison covers missing, extra and
    // repeated fields as well as their order.
    QStringList keys;
    for (const auto &pair : post.form)
        keys << pair.first;
    QCOMPARE(keys, (QStringList{"clientid", "contents", "houseids", "remark", "startdate", "starthour", "startminute",
                                "tixing", "tixinguserid"}));
    QCOMPARE(post.field("startdate"), QStringLiteral("2026-12-20"));
    QCOMPARE(post.field("starthour"), QStringLiteral("9"));
    QCOMPARE(post.field("startminute"), QStringLiteral("5"));
    // No recipient was picked, so the reminder goes to the signed-in user, id 41.
    QCOMPARE(post.field("tixinguserid"), QStringLiteral("41"));
    QCOMPARE(post.field("contents"), QStringLiteral("回访&确认"));
}

// The recipient button opens the staff picker with the current recipient
// marked; a choice replaces the recipient, an empty one keeps it.
void TestHouseViewings::reminderGoesToTheChosenPerson()
{
    m_server->script(QStringLiteral("app/myclientposts"), Reply::envelope(200, QJsonArray{QJsonObject{{"name", "李"}, {"id", 3}}}));
    QWidget host;
    host.resize(800, 700);
    host.show();
    // The host owns the form and deletes it at the end of the test. It also gives the form a shown
    // window in which the picker can open.
    auto *form = new ChooseAddTakeCustomerWidget(&host);
    form->setHouseData(RecordId::of("88"), 0);
    QTRY_COMPARE(form->customerBox()->count(), 1);
    QCOMPARE(form->noticePeopleButton()->text(), QStringLiteral("我"));
    form->noticeBox()->setChecked(true);
    form->noticePeopleButton()->click();
    auto *picker = form->findChild<DayWorkChooseSendPeopleWidget *>();
    QVERIFY(picker);
    QVERIFY(picker->isSingleChoice());
    // One person is marked when the picker opens, and it is the current recipient, not an empty
    // choice.
    QCOMPARE(picker->chosenList().size(), 1);
    QCOMPARE(picker->chosenList().first().value(QStringLiteral("id")).toInt(), 41);
    // The picker's signal is emitted directly, in place of clicks on its list. An empty result
    // must leave the name on the button.
    emit picker->backChooseResult({});
    QCOMPARE(form->noticePeopleButton()->text(), QStringLiteral("我"));
    emit picker->backChooseResult({{{QStringLiteral("id"), 57}, {QStringLiteral("name"), QStringLiteral("周晓雯")}}});
    QCOMPARE(form->noticePeopleButton()->text(), QStringLiteral("周晓雯"));
    QSignalSpy added(form, &ChooseAddTakeCustomerWidget::addSuccess);
    form->submitData();
    QTRY_COMPARE(added.size(), 1);
    // The button shows the name, but the id is what is posted, so both are checked: 周晓雯 above and
    // 57 here.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/daikanadd")).at(0).field("tixinguserid"), QStringLiteral("57"));
}

// A customer, a listing and a reminder recipient past what an int holds, as
// a number or as its text: the viewing is filed for them whole.
void TestHouseViewings::idsPastAnIntGoOutWhole_data()
{
    QTest::addColumn<QJsonValue>("customerId");
    QTest::addColumn<QVariant>("recipientId");
    // JSON numbers are doubles, which hold 3000000000 exactly, while a 32-bit int ends at
    // 2147483647. The second row gives the same ids as text, and both must produce the same form.
    QTest::newRow("numbers") << QJsonValue(3000000000.0) << QVariant(qint64(3000000001));
    QTest::newRow("texts") << QJsonValue(QStringLiteral("3000000000")) << QVariant(QStringLiteral("3000000001"));
}

void TestHouseViewings::idsPastAnIntGoOutWhole()
{
    QFETCH(QJsonValue, customerId);
    QFETCH(QVariant, recipientId);
    // The customer with the large id is the second entry, so picking it needs a real change of
    // index and cannot be met by the default choice.
    m_server->script(QStringLiteral("app/myclientposts"),
                     Reply::envelope(200, QJsonArray{QJsonObject{{"name", "李"}, {"id", 7}},
                                                     QJsonObject{{"name", "王"}, {"id", customerId}}}));
    QWidget host;
    host.resize(800, 700);
    host.show();
    auto *form = new ChooseAddTakeCustomerWidget(&host);
    form->setHouseData(RecordId::of("3000000002"), 0);
    QTRY_COMPARE(form->customerBox()->count(), 2);
    form->customerBox()->setCurrentIndex(1);
    form->noticeBox()->setChecked(true);
    form->noticePeopleButton()->click();
    auto *picker = form->findChild<DayWorkChooseSendPeopleWidget *>();
    QVERIFY(picker);
    emit picker->backChooseResult({{{QStringLiteral("id"), recipientId}, {QStringLiteral("name"), QStringLiteral("周晓雯")}}});
    QSignalSpy added(form, &ChooseAddTakeCustomerWidget::addSuccess);
    form->submitData();
    QTRY_COMPARE(added.size(), 1);
    const auto post = m_server->requestsTo(QStringLiteral("app/daikanadd")).at(0);
    // The three ids differ in their last digit, so a value sent under the wrong field name shows
    // up as well as a shortened one.
    QCOMPARE(post.field("clientid"), QStringLiteral("3000000000"));
    QCOMPARE(post.field("houseids"), QStringLiteral("3000000002"));
    QCOMPARE(post.field("tixinguserid"), QStringLiteral("3000000001"));
}

// The warning is about a book without customers. A reply that is no array counts as such a book; a
// customer without a usable id, 0 or missing, is not warned about, yet must not be sent either.
void TestHouseViewings::nothingSentWithoutACustomer_data()
{
    QTest::addColumn<QJsonValue>("customers");
    QTest::addColumn<bool>("warned");
    QTest::newRow("empty book") << QJsonValue(QJsonArray()) << true;
    QTest::newRow("not an array") << QJsonValue(QJsonObject{{"x", 1}}) << true;
    QTest::newRow("id 0") << QJsonValue(QJsonArray{QJsonObject{{"name", "张"}, {"id", 0}}}) << false;
    QTest::newRow("no id") << QJsonValue(QJsonArray{QJsonObject{{"name", "张"}}}) << false;
}

void TestHouseViewings::nothingSentWithoutACustomer()
{
    QFETCH(QJsonValue, customers);
    QFETCH(bool, warned);
    ScriptedAlerts alerts;
    m_server->script(QStringLiteral("app/myclientposts"), Reply::envelope(200, customers));
    ChooseAddTakeCustomerWidget form;
    form.setHouseData(RecordId::of("88"), 0);
    // The answer is waited for first, because the count of the box says little: it is 1 in all
    // four cases, even when the book is empty.
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("app/myclientposts")), 1);
    QTRY_COMPARE(form.customerBox()->count(), 1);
    form.submitData();
    if (warned) {
        AlertWidget *box = alerts.waitForBox(0);
        QVERIFY(box);
        QCOMPARE(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(),
                 QStringLiteral("您的客户本暂无客户，请先前往客户本添加客户后，再添加带看！"));
        // The warning is closed by hand before the request record is checked.
        box->closeWidget();
    }
    QVERIFY(m_server->requestsTo(QStringLiteral("app/daikanadd")).isEmpty());
}

void TestHouseViewings::phoneMasking_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QJsonArray>("rights");
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QString>("shown");
    // A viewing by another agent of the user's own store. The other rows are copies of it with one
    // field changed, so each shows the effect of that field.
    const QJsonObject other{{"clientid", 5}, {"clientname", "赵"}, {"clientphone", "13912345678"},
                            {"agentphone", "13700000000"}, {"storename", "三里庵店"}};
    // Just the range of the right with id 38 varies between the cases; the other two stay selected
    // with range 0.
    auto grant = [](int range) {
        return QJsonArray{QJsonObject{{"id", 38}, {"selected", true}, {"range", range}},
                          QJsonObject{{"id", 39}, {"selected", true}, {"range", 0}},
                          QJsonObject{{"id", 52}, {"selected", true}, {"range", 0}}};
    };
    QJsonObject mine = other;
    mine.insert("agentphone", "13900000001");
    // With client id 0 the phone is shown whole even to a user without rights.
    QJsonObject noClient = other;
    noClient.insert("clientid", 0);
    QJsonObject otherStore = other;
    otherStore.insert("storename", "万达广场店");
    // The mask keeps the first three digits and puts a star for each of the other eight:
    // 13912345678 becomes 139********.
    QTest::newRow("no rights") << false << QJsonArray() << other << "139********";
    QTest::newRow("manager") << true << QJsonArray() << other << "13912345678";
    QTest::newRow("own viewing") << false << QJsonArray() << mine << "13912345678";
    QTest::newRow("no client") << false << QJsonArray() << noClient << "13912345678";
    QTest::newRow("company rights") << false << grant(0) << other << "13912345678";
    // Range 1 reaches as far as the user's own store: the viewing's storename is compared with
    // 三里庵店, so the same right shows the number here and hides it in the next row. Range 0 has no
    // such limit in the row above.
    QTest::newRow("store rights, same store") << false << grant(1) << other << "13912345678";
    QTest::newRow("store rights, other store") << false << grant(1) << otherStore << "139********";
}

void TestHouseViewings::phoneMasking()
{
    QFETCH(bool, manager);
    QFETCH(QJsonArray, rights);
    QFETCH(QJsonObject, row);
    QFETCH(QString, shown);
    // Replaces the user from init(), and does so before the widget exists, so the rows are built
    // with the rights under test.
    user(manager, QStringLiteral("三里庵店"), rights);
    m_server->script(QStringLiteral("app/housebookdaikanposts"), Reply::envelope(200, QJsonArray{row}));
    HouseBookDetailTakeLookHistoryWidget history;
    history.setHouseData(RecordId::of("88"), 0);
    QTRY_COMPARE(history.items().size(), 1);
    // The whole sentence is compared, so the masked number must also stand in the right place
    // behind the customer's name.
    QCOMPARE(history.items().at(0)->contentLabel->text(),
             QStringLiteral("带看了一组客户:%1(%2)").arg(row.value("clientname").toString(), shown));
}

void TestHouseViewings::pagingEdges()
{
    ScriptedAlerts alerts;
    QJsonArray page;
    // 15 rows fill a page exactly, as the posted pagesize=15 shows. A full page may have a
    // successor, so the next button is offered.
    for (int i = 0; i < 15; ++i)
        page.append(QJsonObject{{"clientname", "c"}, {"clientphone", "123"}});
    m_server->script(QStringLiteral("app/housebookdaikanposts"), Reply::envelope(200, page));
    HouseBookDetailTakeLookHistoryWidget history;
    history.show();
    history.setHouseData(RecordId(), 0);   // a missing listing asks nothing
    history.setHouseData(RecordId::of("88"), 0);
    QTRY_COMPARE(history.items().size(), 15);
    // One request after two calls: the one without an id sent nothing.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/housebookdaikanposts")).size(), 1);
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/housebookdaikanposts")).at(0).body,
             QByteArray("id=88&pageindex=1&pagesize=15"));
    QVERIFY(history.nextButton()->isVisible());
    // Page 2 comes back empty. The page number still moves to 2 and the next button stays, so a
    // further press is possible and has to be met by a message.
    m_server->script(QStringLiteral("app/housebookdaikanposts"), Reply::envelope(200, QJsonArray()));
    history.nextPage();
    QTRY_COMPARE(history.items().size(), 0);
    QCOMPARE(history.currentPage(), 2);
    QVERIFY(history.nextButton()->isVisible());
    history.nextPage();
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(),
             QStringLiteral("当前已经是最后一页了，无法向下翻页了！"));
    box->closeWidget();
    // Still two requests: the press past the empty page was answered by the box alone, without
    // asking the server for page 3.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/housebookdaikanposts")).size(), 2);
}

void TestHouseViewings::chipAndRowWidgets()
{
    TagButton chip;
    QSignalSpy chosen(&chip, &TagButton::chooseClick);
    chip.setTagSize(56, 18, false);
    // The widget is 8 larger than the given tag size in both directions: 56 by 18 becomes 64 by
    // 26.
    QCOMPARE(chip.size(), QSize(64, 26));
    chip.setText(QStringLiteral("急售"));
    // The click goes to the button inside the chip, which must pass it on as one chooseClick and
    // mark itself as selected.
    chip.findChild<QPushButton *>()->click();
    QVERIFY(chip.isSelected());
    QCOMPARE(chosen.size(), 1);

    TakeLookListItem row;
    // The name contains markup on purpose. The label is set to plain text, so a customer's name is
    // shown as typed and not rendered in bold.
    row.setRemark(QString(), QStringLiteral("<b>王</b>"), QStringLiteral("t"), QStringLiteral("x"), QString());
    // isHidden() is asked because the row itself is not shown; isVisible() would be false whatever
    // setRemark() did.
    QVERIFY(row.markLabel->isHidden());
    QCOMPARE(row.nameLabel->textFormat(), Qt::PlainText);
    // The same row is filled again, so a remark must bring its text with the prefix 备注： after an
    // empty one had hidden the label.
    row.setRemark(QString(), QStringLiteral("a"), QStringLiteral("t"), QStringLiteral("x"), QStringLiteral("r"));
    QCOMPARE(row.markLabel->text(), QStringLiteral("备注：r"));
    QVERIFY(row.label_notice->isHidden());
    // The colour follows from the text: with 已过期 in it the label turns to 224, 165, 22, otherwise
    // to 241, 80, 68. The second call shows that the earlier colour is replaced.
    row.setExpired(QStringLiteral("提醒:2026-01-01 已过期"));
    QVERIFY(row.label_notice->styleSheet().contains(QStringLiteral("rgb(224, 165, 22)")));
    row.setExpired(QStringLiteral("提醒:明天"));
    QVERIFY(row.label_notice->styleSheet().contains(QStringLiteral("rgb(241, 80, 68)")));
}

void TestHouseViewings::nextListingShowsOnlyItsOwnHistory_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("told");
    // The next listing's answer, good or broken: none of the listing before
    // stays. No data where a list belongs is told, as every list tells it.
    QTest::newRow("empty list") << QByteArray(R"({"code":200,"data":[],"message":""})") << false;
    QTest::newRow("data null") << QByteArray(R"({"code":200,"data":null,"message":""})") << true;
    QTest::newRow("data left out") << QByteArray(R"({"code":200,"message":""})") << true;
    QTest::newRow("wrong shape") << QByteArray(R"({"code":200,"data":{"rows":1},"message":""})") << true;
}

void TestHouseViewings::nextListingShowsOnlyItsOwnHistory()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, told);
    // One array answers both pages, so its rows carry customer fields as well as a name and
    // content.
    const QJsonArray two{QJsonObject{{"clientname", "c"}, {"clientphone", "123"}, {"name", "n"}, {"content", "x"}},
                         QJsonObject{{"clientname", "d"}, {"clientphone", "456"}, {"name", "m"}, {"content", "y"}}};
    const QString viewingsPath = QStringLiteral("app/housebookdaikanposts");
    const QString changesPath = QStringLiteral("app/modifyrecord");
    m_server->script(viewingsPath, Reply::envelope(200, two));
    m_server->script(changesPath, Reply::envelope(200, two));
    QWidget host;
    auto *viewings = new HouseBookDetailTakeLookHistoryWidget(&host);
    auto *changes = new HouseBookDetailModifyHistoryWidget(&host);
    host.show();
    viewings->setHouseData(RecordId::of("88"), 0);
    changes->setHouseData(RecordId::of("88"), 0);
    // Both pages must hold two rows first; only then does a count of zero later show that the rows
    // of listing 88 were removed.
    QTRY_COMPARE_WITH_TIMEOUT(viewings->items().size(), 2, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(changes->rows().size(), 2, 20000);

    m_server->script(viewingsPath, Reply::raw(200, answer, "application/json"));
    m_server->script(changesPath, Reply::raw(200, answer, "application/json"));
    viewings->setHouseData(RecordId::of("89"), 0);
    changes->setHouseData(RecordId::of("89"), 0);
    // The second answer is waited for before the rows are counted. A page may empty itself when
    // the listing changes, so zero rows alone would not show that the new reply had been dealt
    // with.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->answerCount(viewingsPath), 2, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->answerCount(changesPath), 2, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(viewings->items().size(), 0, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(changes->rows().size(), 0, 20000);
    // An empty first page offers no next one, unlike the empty second page in pagingEdges(), where
    // the button stays.
    QVERIFY(!viewings->nextButton()->isVisible());
    // Looks through the widget's children at every depth for a Tip with the wrong-shape text;
    // other tips do not count.
    const auto toldOn = [](QWidget *page) {
        const QList<Tip *> tips = page->findChildren<Tip *>();
        for (const Tip *tip : tips) {
            if (tip->text() == replyshape::wrongShapeText())
                return true;
        }
        return false;
    };
    if (told) {
        // The message may hang on the page or elsewhere under the host, so both are searched. It
        // is waited for, as it can appear after the rows have gone.
        QTRY_VERIFY_WITH_TIMEOUT(toldOn(viewings) || toldOn(&host), 20000);
    } else {
        // For the proper empty list neither page may complain: having no history is a normal
        // state.
        QVERIFY(!toldOn(viewings));
        QVERIFY(!toldOn(changes));
    }
}

QTEST_MAIN(TestHouseViewings)
#include "tst_houseviewings.moc"
