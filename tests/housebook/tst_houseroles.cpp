#include "TestIds.h"
#include "DetailDemoFixture.h"
#include "KeyboardKit.h"
#include "WindowCloser.h"
#include "TestSupport.h"
#include "DemoStandin.h"
#include "FieldsRead.h"
#include "../widgets/ScriptedAlerts.h"

#include "housebook/detail/HouseBookDetailSeperateWidget.h"
#include "housebook/detail/MySaleHouseDetailWidget.h"
#include "widgets/popups/Tip.h"
#include "housebook/roles/HouseBookDetailSeperateItemView.h"
#include "housebook/HighSeperateReportHistoryWidget.h"
#include "housebook/roles/HighSeperateReportReviewWidget.h"
#include "housebook/roles/HouseSeperateJuBaoWidget.h"
#include "housebook/roles/HouseSeperateMessageDetailWidget.h"
#include "platform/AppPaths.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/PopupHosts.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/controls/MoreTipChooseWidget.h"
#include "widgets/media/PDFFileToolWidget.h"
#include "widgets/media/ShowAdsWidget.h"
#include <QTimer>
#include "widgets/media/PhotoShowWidget.h"
#include <QDir>
#include <QTextBrowser>
#include <QTextBlock>
#include "housebook/roles/HouseSeperateOperateHistoryListWidget.h"
#include "housebook/roles/HouseSeperate_EditKeyMessageWidget.h"
#include "widgets/listing/EleContractReviewWidget.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "apphost/ContractPager.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/pickers/SaleOrRentPutUpChooseWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkProxy>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextEdit>

using standin::DemoAccounts;
using standin::DemoCompany;
using standin::Reply;
using standin::StandinServer;
using House = HouseMessage_DataSqlTable::HouseMessageData;
using Item = HouseBookSeperateList_Model::ItemData;

// A listing's role rows and the key record filed from its roles tab, against
// the demo company.
class TestHouseRoles : public QObject, public DetailDemoFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void init();
    void cleanup();
    void parsesRoleRecords();
    void detailModelReadsOnlyWhatItsShapeGives_data();
    void detailModelReadsOnlyWhatItsShapeGives();
    void rowShowsNoDesignerSamples();
    void rowMenuIsRebuiltOnEveryCall_data();
    void rowMenuIsRebuiltOnEveryCall();
    void rowLooksByState();
    void assignNeedsRightInRange_data();
    void assignNeedsRightInRange();
    void keyIsFiledFromTheRolesTab_data();
    void keyIsFiledFromTheRolesTab();
    void keyEditorRefusesAnEmptyNumberAndKeepsInputOnRefusal();
    void keyEditorFindsTheStoreTyped();
    void recordsPastAnIntActOnTheirOwn_data();
    void recordsPastAnIntActOnTheirOwn();
    void holderIsReportedFromTheRow();
    void aQuestionOpenTakesNoSecondPress();
    void surveyUploadDoubleClickedOpensOneEditor();
    void operationHistoryPagesByTwenty();
    void reportsAreListedAndKeptOnAFailedReload();
    void reviewSendsItsVerdictsFields_data();
    void reviewSendsItsVerdictsFields();
    void keyboardComesBackToThePopupBeneath_data();
    void keyboardComesBackToThePopupBeneath();
    void detailShowsItsTypesTemplate_data();
    void detailShowsItsTypesTemplate();
    void twoPdfsOpenTheChooserThenTheViewer();
    void recordPhotosOpenInAModalViewer();
    void photoCaptionsStandClearOfThePageDots_data();
    void photoCaptionsStandClearOfThePageDots();
    void nothingShowsNoRoleRows();
    void dealLinkOpensTheSaleContractPager_data();
    void dealLinkOpensTheSaleContractPager();
    void dealLinkOfNoContractItTakesOpensNone_data();
    void dealLinkOfNoContractItTakesOpensNone();
    void aReportRowOpensItsListingOnTheRolesTab();

private:
    // Signs the demo user in, as a manager or an agent, with the given rights. The rights are a
    // list of records with id, selected and range, as assignNeedsRightInRange() passes them; by
    // default the list is empty.
    void signIn(const QString &phone, bool manager, const QJsonArray &rights = QJsonArray());
    // Turns the company's own row into the record type the widgets take, with the same parser the
    // local table offers for JSON.
    House house(int id) const { return HouseMessage_DataSqlTable::houseFromJson(m_company->listing(id)); }
    // Both finders return 0 when no listing fits, so a test that needs one should check the result
    // before using it.
    int listingWithoutKeyHolder() const;
    int listingWithEntrustor() const;

};

void TestHouseRoles::detailModelReadsOnlyWhatItsShapeGives_data()
{
    // The reply is kept as raw JSON text, so that a row can hold shapes which are no object at
    // all.
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("state");
    // The files as "name|url", in order.
    QTest::addColumn<QStringList>("files");
    QTest::newRow("an array") << QByteArray("[1,2]") << 0 << QString() << QStringList();
    QTest::newRow("a string") << QByteArray(R"("x")") << 0 << QString() << QStringList();
    QTest::newRow("null") << QByteArray("null") << 0 << QString() << QStringList();
    // An id spelled as text reads as the number it spells, a state sent as
    // a number as its digits.
    QTest::newRow("a numeric state, a textual id") << QByteArray(R"({"id":"12","state":3})") << 12 << QStringLiteral("3")
                                                   << QStringList();
    // The number 5 between the two objects is skipped without ending the list, and a file without
    // a url stays in it with an empty one: "b|".
    QTest::newRow("objects among other elements")
        << QByteArray(R"({"id":7,"state":"通过","pdf":[{"name":"a.pdf","url":"http://f/a.pdf"},5,{"name":"b"}]})") << 7
        << QStringLiteral("通过") << QStringList{QStringLiteral("a.pdf|http://f/a.pdf"), QStringLiteral("b|")};
    // None of the five elements is an object. The nested array does hold one, but it is not
    // opened, so no file comes out.
    QTest::newRow("no object at all") << QByteArray(R"({"id":7,"pdf":[null,"a.pdf",[{"name":"c"}],true,0]})") << 7
                                      << QString() << QStringList();
    // A single file object in place of the array is not taken as a list of one.
    QTest::newRow("not an array") << QByteArray(R"({"id":7,"pdf":{"name":"a.pdf","url":"u"}})") << 7 << QString()
                                  << QStringList();
    QTest::newRow("numbers for texts") << QByteArray(R"({"id":7,"pdf":[{"name":1,"url":2}]})") << 7 << QString()
                                       << QStringList{QStringLiteral("1|2")};
    // A flag, a list or an object in the place of a text reads as an empty text. The file entry
    // itself still counts, which gives "|" and not an empty list.
    QTest::newRow("flags and lists for texts") << QByteArray(R"({"id":7,"state":true,"pdf":[{"name":[1],"url":{}}]})")
                                               << 7 << QString() << QStringList{QStringLiteral("|")};
}

void TestHouseRoles::detailModelReadsOnlyWhatItsShapeGives()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, id);
    QFETCH(QString, state);
    QFETCH(QStringList, files);
    // The brackets make any value a valid document: QJsonDocument parses an array or an object at
    // the top, while a bare null or "x" may be refused. The first element is then the value under
    // test.
    const QJsonValue value = QJsonDocument::fromJson("[" + reply + "]").array().first();
    HouseBookSeperateDetail_Model model(value);
    // QCOMPARE wants the same type on both sides, hence the cast of the int column to qint64.
    QCOMPARE(model.data.id.value(), qint64(id));
    QCOMPARE(model.data.state, state);
    // Joining name and url into one text lets a single comparison cover the number of files, their
    // order and both fields, and prints them readably on failure.
    QStringList read;
    for (const HouseBookSeperateDetail_Model::Pdf &pdf : qAsConst(model.data.pdf))
        read << pdf.name + QLatin1Char('|') + pdf.url;
    QCOMPARE(read, files);
}

void TestHouseRoles::init()
{
    // QtTest calls init() before each data row as well as before each plain test, and skips the
    // test function if this check fails.
    QVERIFY(startDemo(5, 150));
}

void TestHouseRoles::cleanup()
{
    stopDemo();
}

void TestHouseRoles::signIn(const QString &phone, bool manager, const QJsonArray &rights)
{
    // A failed QVERIFY returns from the function it stands in. Here that is signIn(), so the test
    // is marked as failed while its caller still runs on.
    QVERIFY(signInDemo(phone, manager, &rights));
}

// A listing of the company with an entrustor, whose role records carry photos.
int TestHouseRoles::listingWithEntrustor() const
{
    for (int id : m_company->listingIds()) {
        const QVariantMap row = m_company->listing(id);
        // The role holder is stored as JSON text inside a column, so it is parsed before its phone
        // can be read. Empty or broken text parses to an empty object, whose phone is empty, and
        // the listing is passed over.
        if (id % 2 == 0 && row.value("sf").toInt() == 0
            && !QJsonDocument::fromJson(row.value("weituoren").toString().toUtf8()).object().value("phone").toString().isEmpty())
            return id;
    }
    return 0;
}

int TestHouseRoles::listingWithoutKeyHolder() const
{
    for (int id : m_company->listingIds()) {
        const QVariantMap row = m_company->listing(id);
        // The same reading of the JSON column with the opposite wish: a key holder without a
        // phone, which includes empty or unreadable text, means that the key role is still open.
        if (row.value("sf").toInt() == 0 && row.value("stype").toInt() == 0 && row.value("types").toInt() == 0
            && QJsonDocument::fromJson(row.value("yaoshiren").toString().toUtf8()).object().value("phone").toString().isEmpty())
            return id;
    }
    return 0;
}

void TestHouseRoles::parsesRoleRecords()
{
    // A single record that is not inside an array is no list and gives no rows; neither does null.
    QCOMPARE(HouseBookSeperateList_Model(QJsonObject{{"id", 1}}).itemList.size(), 0);
    QCOMPARE(HouseBookSeperateList_Model(QJsonValue()).itemList.size(), 0);
    // Six elements, one of them a text. The text is dropped, so five items remain and the later
    // ones move up: id 32 stands at index 1, not 2.
    const QJsonArray rows{QJsonObject{{"id", 31}, {"type", 4}, {"state", 1}, {"title", "钥匙人"}, {"own", true}},
                          QStringLiteral("not a record"),
                          QJsonObject{{"id", "32"}, {"type", 5}},
                          QJsonObject{{"id", 33}, {"own", 1}, {"phone", 13800000001.0}},
                          QJsonObject{{"id", 34}, {"own", "1"}},
                          QJsonObject{{"id", 35}, {"own", "0"}}};
    const HouseBookSeperateList_Model model(rows);
    QCOMPARE(model.itemList.size(), 5);
    QCOMPARE(model.itemList.at(0).id, RecordId::of("31"));
    QCOMPARE(model.itemList.at(0).type, 4);
    QCOMPARE(model.itemList.at(0).state, 1);
    QVERIFY(model.itemList.at(0).own);
    QVERIFY(model.itemList.at(0).phone.isEmpty());
    // An id sent as text is the number it spells.
    QCOMPARE(model.itemList.at(1).id, RecordId::of("32"));
    QCOMPARE(model.itemList.at(1).type, 5);
    QVERIFY(!model.itemList.at(1).own);
    // A flag as 1 or "1" is set, "0" is not; a phone sent as a number is its digits.
    QVERIFY(model.itemList.at(2).own);
    // 13800000001 is above 2147483647, the largest 32-bit int, so reading the phone as an int
    // would lose it. It also must not appear in exponent form.
    QCOMPARE(model.itemList.at(2).phone, QStringLiteral("13800000001"));
    QVERIFY(model.itemList.at(3).own);
    QVERIFY(!model.itemList.at(4).own);
}

void TestHouseRoles::rowShowsNoDesignerSamples()
{
    HouseBookDetailSeperateItemView row;
    row.show();
    // Looked at before any data is set: sample texts left in the form file would show here. The
    // name goes into the failure message, because the loop has no data rows to tell the labels
    // apart.
    for (const char *name : {"label_name", "label_tel", "label_store", "label_remark"})
        QVERIFY2(row.findChild<QLabel *>(name)->text().isEmpty(), name);
    QVERIFY(!row.findChild<QLabel *>("label_remark")->isVisible());
    row.setRemark(QStringLiteral("<b>x</b>"));
    // Plain text keeps a remark such as <b>x</b> as typed. With Qt's automatic detection it would
    // be drawn as a bold x.
    QCOMPARE(row.findChild<QLabel *>("label_remark")->textFormat(), Qt::PlainText);
    QVERIFY(row.findChild<QLabel *>("label_remark")->isVisible());
    // An empty remark hides the label again, so a row that is filled a second time shows nothing
    // of its earlier remark.
    row.setRemark(QString());
    QVERIFY(!row.findChild<QLabel *>("label_remark")->isVisible());
}

void TestHouseRoles::rowMenuIsRebuiltOnEveryCall_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QStringList>("menu");
    // The rows differ by role type and by whether the user is a manager. 解除 appears for the
    // manager on types 1 and 4 but not on type 0, 分配 on type 1 alone, and 查看详情 leads the menu on
    // types 4 and 6.
    QTest::newRow("entering") << 0 << true << QStringList{"操作记录", "举报"};
    QTest::newRow("maintainer, manager") << 1 << true << QStringList{"操作记录", "解除", "举报", "分配"};
    QTest::newRow("maintainer, agent") << 1 << false << QStringList{"操作记录", "举报"};
    QTest::newRow("key, manager") << 4 << true << QStringList{"查看详情", "操作记录", "解除", "举报"};
    QTest::newRow("deal, agent") << 6 << false << QStringList{"查看详情", "操作记录", "举报"};
}

void TestHouseRoles::rowMenuIsRebuiltOnEveryCall()
{
    QFETCH(int, type);
    QFETCH(bool, manager);
    QFETCH(QStringList, menu);
    signIn(m_company->demoAccount().phone, manager);
    HouseBookDetailSeperateItemView row;
    Item item;
    item.type = type;
    // Set twice on purpose: entries appended to the old ones instead of replacing them would
    // double the list.
    row.setTypeAndStatu(item, House());
    row.setTypeAndStatu(item, House());
    QCOMPARE(row.menuEntries(), menu);
    // The same question for the menu itself, which is opened twice before its actions are
    // compared. Hiding it in between lets it be shown anew.
    row.showMenu();
    row.moreMenu()->hide();
    row.showMenu();
    row.moreMenu()->hide();
    QStringList shown;
    for (QAction *action : row.moreMenu()->actions())
        shown << action->text();
    QCOMPARE(shown, menu);
    QSignalSpy chosen(&row, &HouseBookDetailSeperateItemView::clickBtn);
    // The signal carries the text of the chosen entry as its first argument. The last entry is
    // used because it differs between the rows: 分配 for the manager's maintainer row, 举报 for the
    // others.
    row.moreMenu()->actions().constLast()->trigger();
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), menu.constLast());
}

void TestHouseRoles::rowLooksByState()
{
    signIn(m_company->demoAccount().phone, true);
    struct Case
    {
        int type;
        int state;
        bool people;
        bool operate;
        QString button;
    };
    // The columns are type, state, whether the holder part shows, whether the button part shows,
    // and the button's word. State 1 reads 等待审核 for both types tried, state 2 shows the holder
    // alone, and in state 4 the holder shows with the button part added for type 4 but not for
    // type 1.
    const QList<Case> cases{{4, 0, false, true, "录入钥匙"}, {2, 1, false, true, "等待审核"},
                            {6, 1, false, true, "等待审核"}, {5, 2, true, false, "上传文件"},
                            {1, 4, true, false, "拣入"},     {4, 4, true, true, "录入钥匙"},
                            {0, 0, false, true, "暂无"}};
    for (const Case &c : cases) {
        HouseBookDetailSeperateItemView row;
        row.show();
        Item item;
        item.type = c.type;
        item.state = c.state;
        item.info = QStringLiteral("第一行");
        item.remark = QStringLiteral("第二行");
        // The remark is set first with the info text alone. For state 4, setTypeAndStatu() then
        // has to put info and remark on two lines, which the last check of the loop reads.
        row.setRemark(item.info);
        row.setTypeAndStatu(item, House());
        // One test function runs all the cases, so the message has to name type and state for a
        // failure to be found.
        const QString what = QStringLiteral("type %1 state %2").arg(c.type).arg(c.state);
        QVERIFY2(row.findChild<QWidget *>("widget_people")->isVisible() == c.people, qPrintable(what));
        QVERIFY2(row.findChild<QWidget *>("widget_opearate")->isVisible() == c.operate, qPrintable(what));
        auto *button = row.findChild<QPushButton *>("pushButton_1");
        QCOMPARE(button->text(), c.button);
        // Type 0, the entering role, has nothing to do: its button reads 暂无 and cannot be pressed.
        // Other tests find the entering row by that.
        QCOMPARE(button->isEnabled(), c.type != 0);
        // The waiting state is also told by colour, checked through the RGB numbers in the style
        // sheet. A change of that colour has to be made here too.
        if (c.state == 1)
            QVERIFY(button->styleSheet().contains("224, 165, 22"));
        if (c.state == 4)
            QCOMPARE(row.findChild<QLabel *>("label_remark")->text(), QStringLiteral("第一行\n第二行"));
    }
}

void TestHouseRoles::assignNeedsRightInRange_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<bool>("ownStore");
    QTest::addColumn<bool>("offered");
    // The range decides together with the store: 0 offers 分配 even for another store, 1 just for
    // the user's own, and 2 does not offer it even there.
    QTest::newRow("whole company") << 0 << false << true;
    QTest::newRow("own store, same store") << 1 << true << true;
    QTest::newRow("own store, other store") << 1 << false << false;
    QTest::newRow("own records") << 2 << true << false;
}

void TestHouseRoles::assignNeedsRightInRange()
{
    QFETCH(int, range);
    QFETCH(bool, ownStore);
    QFETCH(bool, offered);
    // The invited account signs in as a plain agent, so the entry can come from the right in the
    // list and not from being a manager.
    const QString phone = m_company->invitedAccount().phone;
    signIn(phone, false, QJsonArray{QJsonObject{{"id", 104}, {"selected", 1}, {"range", range}}});
    House listing;
    const int store = m_company->staff(phone).storeId;
    // The listing is otherwise empty. Its store is the user's own or one with a number 1000
    // higher, which stands for another store.
    listing.storeid = RecordId::stored(ownStore ? store : store + 1000);
    HouseBookDetailSeperateItemView row;
    Item item;
    item.type = 1;
    row.setTypeAndStatu(item, listing);
    QCOMPARE(row.menuEntries().contains(QStringLiteral("分配")), offered);
    // The right to assign does not bring the right to release: 解除 stays away in all the rows.
    QVERIFY(!row.menuEntries().contains(QStringLiteral("解除")));
}

void TestHouseRoles::keyIsFiledFromTheRolesTab_data()
{
    QTest::addColumn<QString>("keyNumber");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<bool>("withStore");
    // Without a store the field storeid must be missing from the request, while the empty remark
    // is still sent as an empty field.
    QTest::newRow("no store, empty remark") << "A-01" << "" << false;
    QTest::newRow("store, marks and Chinese") << "K & 7" << "在 & = + % # 抽屉里" << true;
    // A number of blanks alone is refused (the one-send table holds it); blanks around one are kept.
    QTest::newRow("blanks around") << "  A-02 " << "钥匙" << false;
}

void TestHouseRoles::keyIsFiledFromTheRolesTab()
{
    QFETCH(QString, keyNumber);
    QFETCH(QString, remark);
    QFETCH(bool, withStore);
    ScriptedAlerts alerts;
    signIn(m_company->demoAccount().phone, true);
    const int id = listingWithoutKeyHolder();
    QVERIFY(id);
    // Kept to show later that filing the key moved the listing's change time forward, which is
    // what the synchronisation goes by.
    const QString before = m_company->listing(id).value("lasttime").toString();
    HouseBookDetailSeperateWidget roles;
    roles.resize(325, 650);
    roles.show();
    roles.setHouseData(house(id), true);
    // A listing of the demo company brings seven role records. The key role is at index 4, and its
    // state 0 means that nobody holds it yet.
    QTRY_COMPARE(roles.records().size(), 7);
    QCOMPARE(roles.records().at(4).state, 0);

    // Looks the button up anew on each call, since a reload can replace the row widgets. Before
    // filing, the word 录入钥匙 finds it; afterwards the word has changed to 等待审核 and the fifth row is
    // returned instead.
    auto keyButton = [&roles]() -> QPushButton * {
        const auto rows = roles.findChildren<HouseBookDetailSeperateItemView *>();
        for (HouseBookDetailSeperateItemView *row : rows) {
            auto *button = row->findChild<QPushButton *>("pushButton_1");
            if (button->text() == QStringLiteral("录入钥匙") || row == rows.value(4))
                return button;
        }
        return nullptr;
    };
    QPushButton *button = keyButton();
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("录入钥匙"));
    button->click();
    auto *editor = roles.findChild<HouseSeperate_EditKeyMessageWidget *>("keyEditor");
    QVERIFY(editor);
    // The pop-up leaves the form room for its rows.
    QCOMPARE(editor->window()->size(), QSize(562, 432));
    // Typed as a user types it: a key's tag is any text ("A-01").
    auto *keyEdit = editor->findChild<QLineEdit *>("lineEdit_keyNum");
    keyEdit->clear();
    // Key clicks pass through the field's validator, which setText() would go round. The
    // comparison after them proves that no blank or mark was swallowed, for instance the & of "K &
    // 7".
    QTest::keyClicks(keyEdit, keyNumber);
    QCOMPARE(keyEdit->text(), keyNumber);
    editor->findChild<QTextEdit *>("textEdit_remark")->setPlainText(remark);
    const standin::DemoStaff staff = m_company->staff(m_company->demoAccount().phone);
    // Choosing twice shows that the form keeps one store: the id 3 of the first choice must not
    // appear in the body.
    if (withStore) {
        editor->storeChosen({{"id", 3}, {"name", "A"}});   // a later choice wins
        editor->storeChosen({{"id", staff.storeId}, {"name", staff.storeName}});
        QCOMPARE(editor->findChild<QPushButton *>("pushButton_choose")->text(), staff.storeName);
    }
    editor->findChild<QPushButton *>("submitButton")->click();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("fd/hbaddkey")).size(), 1);
    // The expected body is built with the same encoder, so the field order itemid, keycode,
    // remark, storeid matters as much as the values.
    FormBody expected;
    expected.add(QStringLiteral("itemid"), id).add(QStringLiteral("keycode"), keyNumber).add(QStringLiteral("remark"), remark);
    if (withStore)
        expected.add(QStringLiteral("storeid"), staff.storeId);
    QCOMPARE(m_server->requestsTo(QStringLiteral("fd/hbaddkey")).at(0).body, expected.toUtf8());

    // The record waits for review with the sender as holder; the tab reloads.
    QTRY_COMPARE(roles.records().value(4).state, 1);
    QCOMPARE(roles.records().at(4).phone, m_company->demoAccount().phone);
    // The editor has to disappear by itself after the success, without a press on its pop-up.
    QTRY_VERIFY(!roles.findChild<HouseSeperate_EditKeyMessageWidget *>("keyEditor"));
    QTRY_COMPARE(keyButton()->text(), QStringLiteral("等待审核"));
    const QJsonObject stored =
        QJsonDocument::fromJson(m_company->listing(id).value("yaoshiren").toString().toUtf8()).object();
    // The company's stored text is compared with what was typed, so blanks survive the whole way:
    // "  A-02 " keeps two in front and one behind.
    QCOMPARE(stored.value("keycode").toString(), keyNumber);
    QCOMPARE(stored.value("remark").toString(), remark);
    // The listing changed, so the synchronisation the tab starts brings the
    // new key holder, awaiting review, to the local listing row.
    QVERIFY(m_company->listing(id).value("lasttime").toString() > before);
    // Gets more time than the other waits, because the change arrives through a synchronisation in
    // the background and not as the answer to one request.
    QTRY_VERIFY_WITH_TIMEOUT(HouseMessage_DataSqlTable().getHouse(RecordId::stored(id), false, false).yaoshiren.phone
                                 == m_company->demoAccount().phone,
                             20000);
    // The holder is there, but the review flag is not set: the record still waits for approval.
    QVERIFY(!HouseMessage_DataSqlTable().getHouse(RecordId::stored(id), false, false).yaoshiren.review);
    // Filing a key succeeds without a message box.
    QVERIFY(alerts.shown.isEmpty());
}

// Role records and a key store past what an int holds, as a number or as
// its text: the detail, the review and the key record each name their own
// record whole.
void TestHouseRoles::recordsPastAnIntActOnTheirOwn_data()
{
    QTest::addColumn<QJsonValue>("keyRecord");
    QTest::addColumn<QJsonValue>("entrustRecord");
    QTest::addColumn<QJsonValue>("store");
    // 3000000000 is above the int limit of 2147483647 but far below 2^53, so a JSON number still
    // holds it exactly. A detour through int anywhere would change the id and fail the request
    // checks.
    QTest::newRow("numbers") << QJsonValue(3000000000.0) << QJsonValue(3000000001.0) << QJsonValue(3000000005.0);
    QTest::newRow("texts") << QJsonValue(QStringLiteral("3000000000")) << QJsonValue(QStringLiteral("3000000001"))
                           << QJsonValue(QStringLiteral("3000000005"));
}

void TestHouseRoles::recordsPastAnIntActOnTheirOwn()
{
    QFETCH(QJsonValue, keyRecord);
    QFETCH(QJsonValue, entrustRecord);
    QFETCH(QJsonValue, store);
    ScriptedAlerts alerts;
    const QString phone = m_company->demoAccount().phone;
    signIn(phone, true);
    const int listing = listingWithEntrustor();
    QVERIFY(listing);
    // The scripted list holds two records, a key record in state 2 and an entrust record in state
    // 1, which is why two rows are awaited and not the usual seven. It has to be scripted before
    // setHouseData() asks for it.
    m_server->scriptOnce(QStringLiteral("fd/Posts"),
                         Reply::envelope(200, QJsonArray{QJsonObject{{"id", keyRecord}, {"type", 4}, {"state", 2},
                                                                     {"title", "钥匙人"}, {"phone", phone}},
                                                         QJsonObject{{"id", entrustRecord}, {"type", 2}, {"state", 1},
                                                                     {"title", "委托人"}, {"phone", phone}}}));
    m_server->scriptOnce(QStringLiteral("fd/hbfendandetail"),
                         Reply::envelope(200, QJsonObject{{"id", keyRecord}, {"state", "通过"}}));
    m_server->scriptOnce(QStringLiteral("fd/shenpi"), Reply::envelope(200, QJsonValue()));
    HouseBookDetailSeperateWidget roles;
    roles.resize(325, 650);
    roles.show();
    roles.setHouseData(house(listing), true);
    QTRY_COMPARE(roles.records().size(), 2);

    // operate() is called with the word of the entry, the way a row passes on a press, so the test
    // needs no menu.
    roles.operate(roles.records().at(0), QStringLiteral("查看详情"));
    QVERIFY(roles.findChild<HouseSeperateMessageDetailWidget *>("recordDetail"));
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("fd/hbfendandetail")).size(), 1);
    QCOMPARE(m_server->requestsTo(QStringLiteral("fd/hbfendandetail")).at(0).field("id"), QStringLiteral("3000000000"));

    // The second record goes to the review form. Had the tab kept the first record from the step
    // before, 3000000000 would be sent here in place of 3000000001.
    roles.operate(roles.records().at(1), QStringLiteral("等待审核"));
    auto *review = roles.findChild<EleContractReviewWidget *>("roleReviewForm");
    QVERIFY(review);
    review->findChild<QPushButton *>("submitButton")->click();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("fd/shenpi")).size(), 1);
    QCOMPARE(m_server->requestsTo(QStringLiteral("fd/shenpi")).at(0).field("id"), QStringLiteral("3000000001"));

    m_server->scriptOnce(QStringLiteral("fd/hbaddkey"), Reply::envelope(200, QJsonValue()));
    // The key editor stands alone here, given the listing's id directly. Its store comes from the
    // picker as a loose map, so the id can be a number or a text.
    HouseSeperate_EditKeyMessageWidget key;
    key.setHouseData(RecordId::of(QVariant(listing)));
    key.findChild<QLineEdit *>("lineEdit_keyNum")->setText(QStringLiteral("A-01"));
    // The id is handed over as the variant its JSON value gives and has to come out as the same
    // ten digits for both rows.
    key.storeChosen({{"id", store.toVariant()}, {"name", "三里庵店"}});
    QCOMPARE(key.findChild<QPushButton *>("pushButton_choose")->text(), QStringLiteral("三里庵店"));
    key.findChild<QPushButton *>("submitButton")->click();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("fd/hbaddkey")).size(), 1);
    const standin::Request filed = m_server->requestsTo(QStringLiteral("fd/hbaddkey")).at(0);
    QCOMPARE(filed.field("itemid"), QString::number(listing));
    QCOMPARE(filed.field("storeid"), QStringLiteral("3000000005"));
}

void TestHouseRoles::keyEditorRefusesAnEmptyNumberAndKeepsInputOnRefusal()
{
    ScriptedAlerts alerts;
    signIn(m_company->demoAccount().phone, true);
    HouseSeperate_EditKeyMessageWidget editor;
    // The editor needs the listing it files for before it can send anything: this id becomes the
    // itemid of the request.
    editor.setHouseData(RecordId::of(QVariant(listingWithoutKeyHolder())));
    editor.show();
    QSignalSpy success(&editor, &HouseSeperate_EditKeyMessageWidget::submitSuccess);
    // Pressed with the number field still empty: the editor asks for a number and sends nothing.
    editor.findChild<QPushButton *>("submitButton")->click();
    // The boxes are counted from 0 in the order they appear, so a later box in the same test has
    // the next index.
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(), QStringLiteral("请输入钥匙编号！"));
    box->closeWidget();
    QVERIFY(m_server->requestsTo(QStringLiteral("fd/hbaddkey")).isEmpty());

    // Scripted for one request. The second submit below is therefore answered by the demo company
    // itself, which takes the record.
    m_server->scriptOnce(QStringLiteral("fd/hbaddkey"), Reply::envelope(405, QJsonValue(), QStringLiteral("不可录入")));
    editor.findChild<QLineEdit *>("lineEdit_keyNum")->setText(QStringLiteral("B-2"));
    editor.findChild<QTextEdit *>("textEdit_remark")->setPlainText(QStringLiteral("门卫处"));
    editor.findChild<QPushButton *>("submitButton")->click();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("fd/hbaddkey")).size(), 1);
    // Waits for this refusal itself: the recorder may hold earlier events.
    QTRY_VERIFY(m_ui->events.contains(QStringLiteral("warning:不可录入")));
    QCOMPARE(success.size(), 0);
    // What was typed has to stay after the refusal, or the user would have to enter it again.
    QCOMPARE(editor.findChild<QLineEdit *>("lineEdit_keyNum")->text(), QStringLiteral("B-2"));
    QCOMPARE(editor.findChild<QTextEdit *>("textEdit_remark")->toPlainText(), QStringLiteral("门卫处"));
    // Sent again unchanged, the record is accepted.
    editor.findChild<QPushButton *>("submitButton")->click();
    QTRY_COMPARE(success.size(), 1);
    // The bodies are the same byte for byte, so the refusal changed neither the fields nor the
    // listing the editor belongs to.
    QCOMPARE(m_server->requestsTo(QStringLiteral("fd/hbaddkey")).at(1).body,
             m_server->requestsTo(QStringLiteral("fd/hbaddkey")).at(0).body);
}

void TestHouseRoles::keyEditorFindsTheStoreTyped()
{
    ScriptedAlerts alerts;
    signIn(m_company->demoAccount().phone, true);
    HouseSeperate_EditKeyMessageWidget editor;
    editor.setHouseData(RecordId::of(QVariant(listingWithoutKeyHolder())));
    editor.show();
    editor.chooseStore();
    auto *picker = editor.findChild<SaleOrRentPutUpChooseWidget *>();
    QVERIFY(picker);
    // At least two stores are needed, or a search could not make the list shorter and the wait
    // further down would never end well.
    QTRY_VERIFY(picker->loadedList().size() > 1);
    const int stores = picker->loadedList().size();
    // The last store is searched for, so its name is taken from what the picker loaded and not
    // written into the test.
    const QString wanted = picker->loadedList().last().value(QStringLiteral("name")).toString();
    QVERIFY(!wanted.isEmpty());

    // The typed name reaches the store list's search: only matching stores come.
    picker->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(wanted);
    // A shorter list is the sign that the answer to the search has replaced the full list. Looking
    // at the names before that would test the old one.
    QTRY_VERIFY(picker->loadedList().size() < stores);
    for (const QVariantMap &store : picker->loadedList())
        QVERIFY2(store.value(QStringLiteral("name")).toString().contains(wanted),
                 qPrintable(store.value(QStringLiteral("name")).toString()));
    QVERIFY(fieldsread::faultsOf(m_server->requestsTo(QStringLiteral("workcenter/storeposts"))).isEmpty());
}

void TestHouseRoles::holderIsReportedFromTheRow()
{
    ScriptedAlerts alerts;
    signIn(m_company->demoAccount().phone, true);
    const int id = listingWithoutKeyHolder();
    QVERIFY(id);
    HouseBookDetailSeperateWidget roles;
    roles.show();
    roles.setHouseData(house(id), true);
    QTRY_COMPARE(roles.records().size(), 7);
    const auto rows = roles.findChildren<HouseBookDetailSeperateItemView *>();
    QCOMPARE(rows.size(), 7);
    // The key role has no holder: nobody to report.
    HouseBookDetailSeperateItemView *keyRow = nullptr;
    HouseBookDetailSeperateItemView *entering = nullptr;
    for (HouseBookDetailSeperateItemView *row : rows) {
        // The menu is opened and closed at once to fill its actions, which are triggered further
        // down without the menu being open.
        row->showMenu();
        row->moreMenu()->hide();
        // The key row is known by its open button word together with 查看详情 in its menu, so the test
        // does not rely on the order of the row widgets.
        if (row->menuEntries().contains(QStringLiteral("查看详情")) && !keyRow
            && row->findChild<QPushButton *>("pushButton_1")->text() == QStringLiteral("录入钥匙"))
            keyRow = row;
        // The entering role has the one button that is disabled, as its word 暂无 offers no action.
        if (!row->findChild<QPushButton *>("pushButton_1")->isEnabled())
            entering = row;
    }
    QVERIFY(keyRow && entering);
    // 举报 is the last entry in the menus of both rows used here. An entry added after it would make
    // this trigger the wrong action.
    keyRow->moreMenu()->actions().constLast()->trigger();
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(), QStringLiteral("当前无操作人，不支持举报！"));
    box->closeWidget();
    QVERIFY(!roles.findChild<HouseSeperateJuBaoWidget *>());

    // The entering agent is always there.
    QVERIFY(!roles.records().at(0).phone.isEmpty());
    entering->moreMenu()->actions().constLast()->trigger();
    auto *form = roles.findChild<HouseSeperateJuBaoWidget *>("reportForm");
    QVERIFY(form);
    form->findChild<QPushButton *>("submitButton")->click();
    // Index 1 is the second box of this test, the one that asks for a text. The report form stays
    // open and nothing has been sent yet.
    box = alerts.waitForBox(1);
    QVERIFY(box);
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(), QStringLiteral("请输入举报内容！"));
    box->closeWidget();
    QVERIFY(m_server->requestsTo(QStringLiteral("fd/Jubao")).isEmpty());
    // The text holds marks that have to be encoded and a tag that has to arrive as typed.
    const QString text = QStringLiteral("不是本人录入 & = + % # <b>");
    form->findChild<QTextEdit *>("textEdit_remark")->setPlainText(text);
    form->findChild<QPushButton *>("submitButton")->click();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("fd/Jubao")).size(), 1);
    // The body names two things that are easily confused: id is the role record reported, itemid
    // the listing it belongs to.
    QCOMPARE(m_server->requestsTo(QStringLiteral("fd/Jubao")).at(0).body,
             FormBody().add("content", text).add("id", roles.records().at(0).id).add("itemid", id).toUtf8());
    box = alerts.waitForBox(2);
    QVERIFY(box);
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(), QStringLiteral("举报成功！"));
    QTRY_VERIFY(!roles.findChild<HouseSeperateJuBaoWidget *>());
}

void TestHouseRoles::aQuestionOpenTakesNoSecondPress()
{
    ScriptedAlerts alerts;
    signIn(m_company->demoAccount().phone, true);
    const int id = m_company->listingIds().first();
    HouseBookDetailSeperateWidget roles;
    roles.resize(325, 650);
    roles.show();
    roles.setHouseData(house(id), true);
    QTRY_COMPARE(roles.records().size(), 7);
    // Finds a visible pick-in button by its word, or nullptr while there is none. It is called
    // again at each use, so a reload between two uses does no harm.
    const auto pickInButton = [&roles]() -> QPushButton * {
        for (auto *row : roles.findChildren<HouseBookDetailSeperateItemView *>(QStringLiteral("roleRow"))) {
            auto *button = row->findChild<QPushButton *>("pushButton_1");
            if (button->isVisible() && button->text() == QStringLiteral("拣入"))
                return button;
        }
        return nullptr;
    };
    // The demo listing may already have a maintainer, and then the row offers no 拣入. Releasing
    // that maintainer first brings the row into the state the test needs.
    if (!roles.records().at(1).phone.isEmpty()) {
        // The maintainer released first, from the row's menu.
        auto *row = roles.findChildren<HouseBookDetailSeperateItemView *>(QStringLiteral("roleRow")).at(1);
        row->showMenu();
        for (QAction *action : row->moreMenu()->actions()) {
            if (action->text() == QStringLiteral("解除"))
                action->trigger();
        }
        row->moreMenu()->hide();
        AlertWidget *box = alerts.waitForBox(0);
        QVERIFY(box);
        // The release asks for confirmation; without this press the maintainer would stay and the
        // button would not appear.
        box->findChild<QPushButton *>("sureBtn")->click();
    }
    QTRY_VERIFY(pickInButton());
    // One question has been shown if the maintainer was released and none otherwise, so the check
    // below counts from here and not from zero.
    const int asked = alerts.shown.size();
    // A double click comes before the question has opened.
    QTest::mouseClick(pickInButton(), Qt::LeftButton);
    QTest::mouseClick(pickInButton(), Qt::LeftButton);
    // Gives a second question the time to open, if the second press had asked for one.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(alerts.shown.size(), asked + 1);
    alerts.shown.last()->findChild<QPushButton *>("sureBtn")->click();
    // One confirmation leads to one request. Two open questions could have sent it twice.
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("fd/hbweihuren")), 1);
}

// A double click on a survey row's 上传图片 asks for the photos once and
// opens one photo editor.
void TestHouseRoles::surveyUploadDoubleClickedOpensOneEditor()
{
    ScriptedAlerts alerts;
    signIn(m_company->demoAccount().phone, true);
    HouseBookDetailSeperateWidget roles;
    roles.resize(325, 650);
    roles.show();
    // A listing whose survey nobody holds yet, so that its row offers 上传图片.
    QPushButton *upload = nullptr;
    // Tries up to 40 listings, since which of them have an open survey depends on the demo data.
    // The search stops at the first that shows the button.
    for (int id : m_company->listingIds().mid(0, 40)) {
        // Counting the answers before each change of listing makes sure that the rows looked at
        // afterwards come from the new listing and not from the one before.
        const int asked = m_server->answerCount(QStringLiteral("fd/Posts"));
        roles.setHouseData(house(id), true);
        QTRY_VERIFY(m_server->answerCount(QStringLiteral("fd/Posts")) > asked);
        QVERIFY(testwaits::settle(m_server.get()));
        for (auto *row : roles.findChildren<HouseBookDetailSeperateItemView *>(QStringLiteral("roleRow"))) {
            for (auto *button : row->findChildren<QPushButton *>()) {
                if (button->isVisible() && button->text() == QStringLiteral("上传图片"))
                    upload = button;
            }
        }
        if (upload)
            break;
    }
    QVERIFY(upload);
    // The count starts from what has been asked so far, so that requests from the search above do
    // not matter.
    const int before = m_server->requestsTo(QStringLiteral("fd/photonavigation")).size();
    QTest::mouseClick(upload, Qt::LeftButton);
    QTest::mouseClick(upload, Qt::LeftButton);
    QTRY_VERIFY(roles.findChild<QWidget *>(QStringLiteral("surveyPhotoPage")));
    // Waiting once more after the first page has appeared gives a second request or a second
    // editor the chance to show up before they are counted.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo(QStringLiteral("fd/photonavigation")).size(), before + 1);
    QCOMPARE(roles.findChildren<QWidget *>(QStringLiteral("surveyPhotoPage")).size(), 1);
}

void TestHouseRoles::operationHistoryPagesByTwenty()
{
    ScriptedAlerts alerts;
    signIn(m_company->demoAccount().phone, true);
    // The first public sale listing's entering record has 25 operations.
    int first = 0;
    for (int id : m_company->listingIds()) {
        // The smallest id wins, because the order of listingIds() is not relied on.
        const QVariantMap row = m_company->listing(id);
        if (row.value("sf").toInt() == 0 && row.value("stype").toInt() == 0 && row.value("types").toInt() == 0
            && (!first || id < first))
            first = id;
    }
    QVERIFY(first);
    HouseBookDetailSeperateWidget roles;
    roles.show();
    roles.setHouseData(house(first), true);
    QTRY_COMPARE(roles.records().size(), 7);
    // A record nobody holds has no history to show.
    roles.operate(HouseRoleRecord(), QStringLiteral("操作记录"));
    AlertWidget *none = alerts.waitForBox(0);
    QVERIFY(none);
    QCOMPARE(none->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(), QStringLiteral("当前无操作记录！"));
    none->closeWidget();
    roles.operate(roles.records().at(0), QStringLiteral("操作记录"));
    auto *history = roles.findChild<HouseSeperateOperateHistoryListWidget *>("operationHistory");
    QVERIFY(history);
    QCOMPARE(history->window()->size(), QSize(562, 612));
    QCOMPARE(history->window()->findChild<QLabel *>("titleLabel")->text(), QStringLiteral("查看操作记录"));
    QTRY_COMPARE(history->rows().size(), 20);
    // The ids of the role records in the demo company are the listing's id times ten plus the
    // role's number. Listing 12 has the entering record 120, the maintainer record 121 and the
    // entrust record 122.
    QCOMPARE(m_server->requestsTo(QStringLiteral("fd/fendanrecord")).at(0).body,
             FormBody().add("id", first * 10).add("pageindex", 1).toUtf8());
    auto *next = history->findChild<QPushButton *>("pushButton_nextPage");
    QTRY_VERIFY(next->isVisible());
    const auto labels = history->findChildren<QLabel *>();
    // One of the operations was made by the system and not by a person, and it has to be named as
    // such.
    QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel *l) { return l->text().contains("：系统"); }));
    next->click();
    // 25 operations in pages of 20 leave 5 for the second page. The new page replaces the old rows
    // and is not added to them.
    QTRY_COMPARE(history->rows().size(), 5);
    QCOMPARE(history->currentPage(), 2);
    next->click();
    AlertWidget *box = alerts.waitForBox(1);
    QVERIFY(box);
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(),
             QStringLiteral("当前已经是最后一页了，无法向下翻页了！"));
    box->closeWidget();
    // The press on the last page is answered with the message alone: still two requests, one for
    // each page.
    QCOMPARE(m_server->requestsTo(QStringLiteral("fd/fendanrecord")).size(), 2);

    // A record with a few operations shows no paging.
    HouseSeperateOperateHistoryListWidget few(RecordId::of(QVariant(first * 10 + 1)));
    few.show();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("fd/fendanrecord")).size(), 3);
    // A row count below 20 is also true before the answer has come, so the checks have to wait for
    // it to be handled.
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY(few.rows().size() < 20);
    QVERIFY(!few.findChild<QPushButton *>("pushButton_nextPage")->isVisible());
    QVERIFY(!few.findChild<QPushButton *>("pushButton_lastPage")->isVisible());
}

void TestHouseRoles::reportsAreListedAndKeptOnAFailedReload()
{
    ScriptedAlerts alerts;
    signIn(m_company->demoAccount().phone, true);
    HighSeperateReportHistoryWidget page;
    page.resize(900, 650);
    page.show();
    QTRY_COMPARE(page.rows().size(), 4);
    // The page asks for its first twenty reports by itself when it is built. The raw body also
    // fixes the order of the two fields.
    QCOMPARE(m_server->requestsTo(QStringLiteral("fd/jubaoposts")).at(0).body, QByteArray("pageindex=1&pagesize=20"));
    const auto rows = page.findChildren<HighSeperateReportHistoryItemView *>();
    QCOMPARE(rows.size(), 4);
    int pending = 0;
    bool rework = false;
    for (HighSeperateReportHistoryItemView *row : rows) {
        auto *state = row->findChild<QPushButton *>("pushButton_state");
        // A state button that can be pressed marks a report still to be decided; such a report has
        // no reviewer yet, so that label is hidden.
        if (state->isEnabled()) {
            ++pending;
            QCOMPARE(state->text(), QStringLiteral("待处理"));
            QVERIFY(!row->findChild<QLabel *>("label_review_people")->isVisibleTo(row));
        }
        rework = rework || state->text() == QStringLiteral("限期返工(3天内)");
        // The label holds rich text. Passing it through a QTextDocument gives the words as the
        // user reads them, without the tags.
        QTextDocument people;
        people.setHtml(row->findChild<QLabel *>("label_report_people")->text());
        QVERIFY2(people.toPlainText().startsWith(QStringLiteral("举报：")), qPrintable(people.toPlainText()));
    }
    QCOMPARE(pending, 2);
    QVERIFY(rework);
    // Fewer than twenty rows: no next page.
    page.nextPage();
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(),
             QStringLiteral("当前已经是最后一页跟进记录了，无法向下翻页了！"));
    box->closeWidget();
    // A failed reload keeps what is shown.
    m_server->scriptOnce(QStringLiteral("fd/jubaoposts"), Reply::envelope(500, QJsonValue(), QStringLiteral("服务器错误")));
    page.download_list();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("fd/jubaoposts")).size(), 2);
    // The recorded event shows that the failure was reported to the user; settle() then lets the
    // page finish before the rows are counted.
    QTRY_VERIFY(!m_ui->events.isEmpty());
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(page.findChildren<HighSeperateReportHistoryItemView *>().size(), 4);
    QCOMPARE(page.rows().size(), 4);

    // A reported holder whose name carries markup shows it literally.
    HighSeperateReportHistoryItemView row;
    // The five characters &amp; in the name have to appear as such and not as a single &, so the
    // row must escape the names before it puts them into its rich text.
    row.setData(idOf(7), QStringLiteral("<b>x</b>&amp;"), QStringLiteral("（钥匙人）<i>y</i>"), "t", "c", "已驳回", "", "", "");
    QTextDocument shown;
    shown.setHtml(row.findChild<QLabel *>("label_report_people")->text());
    QCOMPARE(shown.toPlainText(), QStringLiteral("举报：<b>x</b>&amp; 举报 （钥匙人）<i>y</i>"));
    QVERIFY(!row.findChild<QPushButton *>("pushButton_state")->isEnabled());
}

void TestHouseRoles::reviewSendsItsVerdictsFields_data()
{
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QByteArray>("tail");   // the body after content/days, before id
    QTest::addColumn<int>("stored");
    // The verdict decides which inputs are sent. The days and the reason are filled in here
    // although an upheld report uses neither, which shows that they are left out.
    QTest::newRow("upheld") << "radioButton_review_shuShi" << "5" << "理由" << QByteArray("state=1") << 1;
    // "003" is sent as the number 3, and the reason that was typed does not go out with a rework.
    QTest::newRow("rework, leading zeros") << "radioButton_review_fanGong" << "003" << "理由"
                                           << QByteArray("days=3&id=%1&state=2") << 2;
    // An empty reason is allowed and still sent as an empty content field; the 5 days are left
    // out.
    QTest::newRow("rejected, empty reason") << "radioButton_review_boHui" << "5" << ""
                                            << QByteArray("content=&id=%1&state=3") << 3;
    // The marks arrive encoded: the blank as %20, & as %26, = as %3D, + as %2B, % as %25 and # as
    // %23.
    QTest::newRow("rejected, marks") << "radioButton_review_boHui" << "" << "不属实 & = + % #"
                                     << QByteArray("content=%E4%B8%8D%E5%B1%9E%E5%AE%9E%20%26%20%3D%20%2B%20%25%20%23&id=%1&state=3")
                                     << 3;
}

void TestHouseRoles::reviewSendsItsVerdictsFields()
{
    QFETCH(QString, verdict);
    QFETCH(QString, days);
    QFETCH(QString, reason);
    QFETCH(QByteArray, tail);
    QFETCH(int, stored);
    ScriptedAlerts alerts;
    signIn(m_company->demoAccount().phone, true);
    HighSeperateReportHistoryWidget page;
    page.show();
    QTRY_COMPARE(page.rows().size(), 4);
    HighSeperateReportHistoryItemView *pending = nullptr;
    int index = 0;
    const auto rows = page.findChildren<HighSeperateReportHistoryItemView *>();
    // Takes the first undecided report from the data, then looks for the widget that belongs to
    // it, so the order of the row widgets is not relied on.
    for (int i = 0; i < page.rows().size(); ++i) {
        if (page.rows().at(i).state == QStringLiteral("待处理")) {
            index = i;
            break;
        }
    }
    for (HighSeperateReportHistoryItemView *row : rows) {
        // The listing number alone might also fit a decided report on the same listing, so the
        // button has to be usable as well.
        if (row->findChild<QLabel *>("label_house")->text() == QStringLiteral("房源编号：%1").arg(page.rows().at(index).itemid.toString())
            && row->findChild<QPushButton *>("pushButton_state")->isEnabled())
            pending = row;
    }
    QVERIFY(pending);
    // Copied now, because the rows are loaded again after the review and the index may then point
    // to another report.
    const RecordId reportId = page.rows().at(index).id;
    pending->findChild<QPushButton *>("pushButton_state")->click();
    auto *review = page.findChild<HighSeperateReportReviewWidget *>("reportReview");
    QVERIFY(review);
    // Rework with no usable period is refused first.
    review->findChild<QRadioButton *>("radioButton_review_fanGong")->click();
    // A number followed by a word is not a usable number of days. The form has to refuse it
    // instead of reading the 3 in front.
    review->findChild<QLineEdit *>("lineEdit_days")->setText(QStringLiteral("3天"));
    review->findChild<QPushButton *>("submitButton")->click();
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(), QStringLiteral("请填写返工时限！"));
    box->closeWidget();
    QVERIFY(m_server->requestsTo(QStringLiteral("fd/jubaoshenpi")).isEmpty());

    review->findChild<QLineEdit *>("lineEdit_days")->setText(days);
    review->findChild<QTextEdit *>("textEdit_reason")->setPlainText(reason);
    // The form still has rework selected from the refused attempt, so this also checks that
    // changing the verdict changes the fields that are sent.
    review->findChild<QRadioButton *>(verdict)->click();
    review->findChild<QPushButton *>("submitButton")->click();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("fd/jubaoshenpi")).size(), 1);
    // The place mark is replaced as plain bytes. The percent codes in the rows do not contain the
    // text %1, so they stay as they are.
    const QByteArray expected = stored == 1 ? QByteArray("id=%1&state=1").replace("%1", reportId.toString().toLatin1())
                                            : QByteArray(tail).replace("%1", reportId.toString().toLatin1());
    QCOMPARE(m_server->requestsTo(QStringLiteral("fd/jubaoshenpi")).at(0).body, expected);
    // Index 1, as the refusal of the rework without a period was box 0.
    box = alerts.waitForBox(1);
    QVERIFY(box);
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(), QStringLiteral("审核成功！"));
    // The page reloads and shows the decided state.
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("fd/jubaoposts")).size(), 2);
    // Indexed by the stored verdict, which runs from 1 to 3, so the empty first entry just fills
    // the place of 0.
    const char *const words[] = {"", "举报属实", "限期返工", "已驳回"};
    // Waits for the content and not just for the request: the second list request is recorded
    // before its answer has been put into the rows.
    QTRY_VERIFY(std::any_of(page.rows().begin(), page.rows().end(), [&](const HighSeperateReportList_Model::ItemData &row) {
        return row.id == reportId && row.state == QString::fromUtf8(words[stored]);
    }));
}

void TestHouseRoles::keyboardComesBackToThePopupBeneath_data()
{
    QTest::addColumn<QString>("flow");
    QTest::newRow("a report's review tells its success") << "review";
    QTest::newRow("a role record's picture viewer") << "viewer";
}

// The window a pop-up opens (the success tip of a review that closed its own
// pop-up first, a record's picture viewer) closed by its key: the pop-up
// beneath has the keyboard again, and Escape closes it.
void TestHouseRoles::keyboardComesBackToThePopupBeneath()
{
    QFETCH(QString, flow);
    ScriptedAlerts alerts;
    signIn(m_company->demoAccount().phone, true);
    QWidget host;
    host.resize(1200, 860);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The host is entered as the one open frame, so pop-ups opened in this test have a known
    // window beneath them. It is a local widget, which is why the list is emptied again before the
    // test ends.
    openPopupFrames() = {&host};
    QWidget *popup = nullptr;
    std::function<void()> open;
    // The viewer is closed with Escape; the success tip of the review takes Return instead, set in
    // that branch.
    Qt::Key closeKey = Qt::Key_Escape;
    if (flow == QLatin1String("review")) {
        // 房源本 → 举报审核, as the house book opens it.
        auto *frame = new CommonAddWidget(&host);
        frame->resize(912, 662);
        frame->showWidget(QStringLiteral("举报管理"));
        auto *page = new HighSeperateReportHistoryWidget(&host);
        frame->insertContent(0, page);
        frame->show();
        popup = frame;
        QTRY_COMPARE(page->rows().size(), 4);
        HighSeperateReportHistoryItemView *pending = nullptr;
        for (HighSeperateReportHistoryItemView *row : page->findChildren<HighSeperateReportHistoryItemView *>()) {
            if (row->findChild<QPushButton *>("pushButton_state")->isEnabled())
                pending = row;
        }
        QVERIFY(pending);
        // Kept as a function, so that the helper at the end can open the upper window itself once
        // the pop-up beneath is ready. page and pending are copied as pointers and stay valid,
        // because the host owns them.
        open = [&alerts, page, pending] {
            pending->findChild<QPushButton *>("pushButton_state")->click();
            auto *review = page->findChild<HighSeperateReportReviewWidget *>("reportReview");
            QVERIFY(review);
            review->findChild<QRadioButton *>("radioButton_review_boHui")->click();
            review->findChild<QTextEdit *>("textEdit_reason")->setPlainText(QStringLiteral("不属实"));
            review->findChild<QPushButton *>("submitButton")->click();
            QVERIFY(alerts.boxWith(QStringLiteral("审核成功！")));
            // The list has reloaded: its wait cover, which keeps the keys off
            // the list, is gone.
            QVERIFY(QTest::qWaitFor([page] {
                const auto indicators = page->findChildren<QProgressIndicator *>();
                return std::none_of(indicators.begin(), indicators.end(), [](QProgressIndicator *i) { return i->isVisible(); });
            }, kTestWaitMs));
        };
        // Return confirms the tip. Escape is then left for the pop-up beneath, which is the one
        // whose closing is tested.
        closeKey = Qt::Key_Return;
    } else {
        const int listing = listingWithEntrustor();
        QVERIFY(listing);
        auto *roles = new HouseBookDetailSeperateWidget(&host);
        roles->resize(host.size());
        roles->show();
        roles->setHouseData(house(listing), true);
        QTRY_COMPARE(roles->records().size(), 7);
        // Index 2 is the entrust record, which has two pictures on a listing found by
        // listingWithEntrustor().
        roles->operate(roles->records().at(2), QStringLiteral("查看详情"));
        auto *page = roles->findChild<HouseSeperateMessageDetailWidget *>("recordDetail");
        QVERIFY(page);
        QTRY_COMPARE(page->photoList().size(), 2);
        popup = page->window();
        // The detail page has to stand in a window of its own; if it were a plain child of the
        // host, Escape would be tested on the wrong window.
        QVERIFY(popup != &host);
        open = [page] { page->photoClick(1); };
    }
    KEYBOARD_VERIFY(keyboard::escapeClosesAfter(popup, open, closeKey));
    openPopupFrames().clear();
}

void TestHouseRoles::detailShowsItsTypesTemplate_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("pictures");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tiles");
    QTest::addColumn<bool>("link");
    const QString remark = QStringLiteral("<b>x</b>&amp;");
    // The doubled comma holds an empty address, which gives no tile: two pictures remain. The
    // author and the remark hold tags that have to appear literally.
    QTest::newRow("entrust") << 2 << R"({"contract":"http://a/1.png,,http://a/2.png"})"
                             << QStringLiteral("操作人：<i>张</i> 当前状态：审核通过 时间：t\n备注：%1").arg(remark) << 2 << true;
    // A key record has a contract picture in its data too, but its template shows neither pictures
    // nor a link to a contract.
    QTest::newRow("key") << 4 << R"({"contract":"http://a/1.png"})"
                         << QStringLiteral("操作人：<i>张</i> 当前状态：审核通过 时间：t\n%1").arg(remark) << 0 << false;
    // The contract part is empty and the house certificate has one picture, so one tile remains.
    // The picture groups are read independently of each other.
    QTest::newRow("exclusive, certificates only") << 5 << R"({"contract":"","housecernum":"http://a/3.png"})"
                                                  << QStringLiteral("代理截止日期：2027-06-30\n备注：%1").arg(remark) << 1
                                                  << true;
    // Picture data that is not JSON counts as no pictures and must not keep the remark and the
    // link from showing.
    QTest::newRow("deal") << 6 << "not json" << QStringLiteral("备注：%1").arg(remark) << 0 << true;
    // The expected text is empty and so fits any page; what this row checks is that there are no
    // tiles and no link.
    QTest::newRow("maintainer") << 1 << "{}" << QString() << 0 << false;
}

void TestHouseRoles::detailShowsItsTypesTemplate()
{
    QFETCH(int, type);
    QFETCH(QString, pictures);
    QFETCH(QString, text);
    QFETCH(int, tiles);
    QFETCH(bool, link);
    ScriptedAlerts alerts;
    signIn(m_company->demoAccount().phone, true);
    // The reply is the same for all the types except for the pictures, so differences in the text
    // come from the type given to setRecord().
    const QJsonObject data{{"id", 52}, {"author", "<i>张</i>"}, {"remark", "<b>x</b>&amp;"}, {"picturecontent", pictures},
                           {"endtime", "2027-06-30"}, {"state", "审核通过"}, {"time", "t"}, {"contractid", "77"},
                           {"pdf", QJsonArray()}, {"contractNo", "<HT>"}};
    m_server->scriptOnce(QStringLiteral("fd/hbfendandetail"), Reply::envelope(200, data));
    HouseSeperateMessageDetailWidget page;
    page.show();
    page.setRecord(RecordId::of("52"), type);
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("fd/hbfendandetail")).size(), 1);
    QCOMPARE(m_server->requestsTo(QStringLiteral("fd/hbfendandetail")).at(0).body, QByteArray("id=52"));
    // The request is recorded before its answer is handled. The id in the page's own data tells
    // that the reply has been taken in.
    QTRY_COMPARE(page.detailData().id, RecordId::of("52"));
    const QString shown = page.textView()->toPlainText();
    QVERIFY2(shown.contains(text), qPrintable(shown));
    QCOMPARE(page.photoList().size(), tiles);
    QCOMPARE(page.findChild<ShowAdsWidget *>("widget_photos")->isVisible(), tiles > 0);
    // The contract number is shown literally with its angle brackets, and just for the types that
    // have a link.
    QCOMPARE(shown.contains(QStringLiteral("编号：<HT>")), link);
    if (type == 6) {
        // No contract pager is installed: the link says so.
        page.linkClick(QUrl(HouseSeperateMessageDetailWidget::linkPayload("77", 2)));
        AlertWidget *box = alerts.waitForBox(0);
        QVERIFY(box);
        QVERIFY(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text().contains(QStringLiteral("合同模块尚未安装")));
    }
    // A payload of another type does nothing.
    page.linkClick(QUrl(HouseSeperateMessageDetailWidget::linkPayload("77", 3)));
    page.linkClick(QUrl(QStringLiteral("bm90IGpzb24")));
}

void TestHouseRoles::twoPdfsOpenTheChooserThenTheViewer()
{
    ScriptedAlerts alerts;
    signIn(m_company->demoAccount().phone, true);
    const int listing = listingWithEntrustor();
    QVERIFY(listing);
    HouseBookDetailSeperateWidget roles;
    roles.show();
    roles.setHouseData(house(listing), true);
    QTRY_COMPARE(roles.records().size(), 7);
    roles.operate(roles.records().at(2), QStringLiteral("查看详情"));
    auto *page = roles.findChild<HouseSeperateMessageDetailWidget *>("recordDetail");
    QVERIFY(page);
    QTRY_COMPARE(page->detailData().pdf.size(), 2);
    QCOMPARE(page->photoList().size(), 2);
    // With two files the link cannot know which one is meant, so it opens a chooser first.
    page->linkClick(QUrl(HouseSeperateMessageDetailWidget::linkPayload(page->detailData().contractid, 1)));
    auto *chooser = page->findChild<MoreTipChooseWidget *>("pdfChooser");
    QVERIFY(chooser);
    // The chooser's signal is sent by hand, as a press on its second entry would do. The index
    // counts from 0.
    emit chooser->clickItem(1, page->detailData().pdf.at(1).name);
    QTRY_VERIFY(!page->findChild<MoreTipChooseWidget *>("pdfChooser"));
    PDFFileToolWidget *viewer = nullptr;
    // Searched among the top-level widgets because the viewer is a window of its own. The cast of
    // nullptr gives both returns of the lambda the same type, without which its return type could
    // not be deduced.
    QTRY_VERIFY((viewer = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<PDFFileToolWidget *>(w))
                return v;
        return static_cast<PDFFileToolWidget *>(nullptr);
    }()) != nullptr);
    QVERIFY(viewer->isLoaded());
    QCOMPARE(viewer->pageCount(), 1);
    // Saved inside the data folder under a name of its own.
    const QStringList saved = QDir(AppPaths::cacheTemporaryDir()).entryList(QDir::Files);
    QCOMPARE(saved.size(), 1);
    // The name is made of the record's id and the file's place counted from 1. For listing 12 the
    // entrust record is 122, so its second file ends with econtract_122_2.pdf.
    QVERIFY(saved.first().endsWith(QStringLiteral("econtract_%1_2.pdf").arg(listing * 10 + 2)));
    viewer->close();
    // Viewed again, the same contract replaces its file: the folder does not
    // gain a file a view. The other contract has a file of its own.
    const auto shownViewer = [] {
        // A viewer that was closed may still exist for a moment, so just a visible one counts
        // here.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<PDFFileToolWidget *>(w); v && v->isVisible())
                return v;
        return static_cast<PDFFileToolWidget *>(nullptr);
    };
    // Index 1 views the same contract a second time, index 0 the other one for the first time. One
    // file before, none added by the first round and one by the second make two in the end.
    for (int index : {1, 0}) {
        // The viewer of the round before has to be gone, or it would be taken for the new one.
        QTRY_VERIFY(!shownViewer());
        page->linkClick(QUrl(HouseSeperateMessageDetailWidget::linkPayload(page->detailData().contractid, 1)));
        chooser = page->findChild<MoreTipChooseWidget *>("pdfChooser");
        QVERIFY(chooser);
        emit chooser->clickItem(index, page->detailData().pdf.at(index).name);
        QTRY_VERIFY(shownViewer());
        shownViewer()->close();
    }
    QCOMPARE(QDir(AppPaths::cacheTemporaryDir()).entryList(QDir::Files).size(), 2);
}

void TestHouseRoles::photoCaptionsStandClearOfThePageDots_data()
{
    QTest::addColumn<int>("count");
    // Three pictures fill one page, five need two. The tile count decides how many dots there are.
    QTest::newRow("one page") << 3;
    QTest::newRow("two pages") << 5;
}

// The captions under the record's pictures (委托代理合同, 房产证, 身份证) stand
// above the carousel's row of page dots: no dot is drawn over a caption.
void TestHouseRoles::photoCaptionsStandClearOfThePageDots()
{
    QFETCH(int, count);
    HouseSeperateMessageDetailWidget page;
    page.resize(762, 620);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QStringList captions{QStringLiteral("独家代理合同"), QStringLiteral("房产证"), QStringLiteral("身份证"),
                               QStringLiteral("房产证"), QStringLiteral("身份证")};
    QList<QVariantMap> photos;
    // The addresses lead to no picture, which does not matter: captions and dots are laid out
    // without one. A caption may occur twice, so five photos use three different words.
    for (int i = 0; i < count; ++i)
        photos << QVariantMap{{QStringLiteral("url"), QStringLiteral("http://127.0.0.1:1/p%1.png").arg(i)},
                              {QStringLiteral("title"), captions.at(i)}};
    page.showPhotosWidget(photos);
    auto *carousel = page.findChild<QWidget *>(QStringLiteral("widget_photos"));
    QVERIFY(carousel);
    carousel->show();
    QTRY_VERIFY(carousel->isVisible());
    auto *dots = carousel->findChild<QWidget *>(QStringLiteral("widget_point"));
    QVERIFY(dots);
    QTRY_VERIFY(dots->isVisible());
    const QList<QPushButton *> dotButtons = dots->findChildren<QPushButton *>();
    // Rounds up to whole pages of three: (3 + 2) / 3 is 1 and (5 + 2) / 3 is 2.
    QCOMPARE(dotButtons.size(), (count + 2) / 3);
    int checked = 0;
    for (QLabel *caption : carousel->findChildren<QLabel *>()) {
        // Other labels of the carousel are passed over. isVisibleTo() asks about the label within
        // the carousel, whether or not the window itself is on screen.
        if (!captions.contains(caption->text()) || !caption->isVisibleTo(carousel))
            continue;
        // Both rectangles are moved into the carousel's coordinates, because caption and dot have
        // different parents and their own positions could not be compared.
        const QRect text(caption->mapTo(carousel, QPoint()), caption->size());
        for (QPushButton *dot : dotButtons) {
            const QRect drawn(dot->mapTo(carousel, QPoint()), dot->size());
            QVERIFY2(!drawn.intersects(text), qPrintable(caption->text()));
        }
        ++checked;
    }
    // Makes sure that all the captions were looked at. If none had been found, the loop would have
    // passed without testing anything.
    QCOMPARE(checked, count);
}

void TestHouseRoles::recordPhotosOpenInAModalViewer()
{
    ScriptedAlerts alerts;
    signIn(m_company->demoAccount().phone, true);
    const int listing = listingWithEntrustor();
    QVERIFY(listing);
    HouseBookDetailSeperateWidget roles;
    roles.show();
    roles.setHouseData(house(listing), true);
    QTRY_COMPARE(roles.records().size(), 7);
    roles.operate(roles.records().at(2), QStringLiteral("查看详情"));
    auto *page = roles.findChild<HouseSeperateMessageDetailWidget *>("recordDetail");
    QVERIFY(page);
    QTRY_COMPARE(page->photoList().size(), 2);
    // The viewer is modal and closes by its own ×; the record stays open.
    QPointer<PhotoShowWidget> seen;
    // Starts at -1, so that a viewer that was never seen cannot be mistaken for one showing the
    // first photo.
    int shown = -1;
    WindowCloser closer;
    // The index is read while the viewer is open, since the closer shuts it right after and the
    // pointer then turns null. The closer has to be ready before photoClick() opens the modal
    // window.
    closer.onSeen([&](QWidget *w) {
        seen = qobject_cast<PhotoShowWidget *>(w);
        if (seen)
            shown = seen->currentIndex();
    });
    page->photoClick(1);
    QTRY_COMPARE(closer.count("PhotoShowWidget"), 1);
    QCOMPARE(shown, 1);
    QVERIFY(closer.seen().first().modal);
    QTRY_VERIFY(seen.isNull());
    QVERIFY(page->isVisible());
}

// A listing the server answers with nothing for has no role records: the
// rows of the listing shown before must not stay under it.
void TestHouseRoles::nothingShowsNoRoleRows()
{
    ScriptedAlerts alerts;
    signIn(m_company->demoAccount().phone, true);
    QList<int> supported;
    for (int id : m_company->listingIds()) {
        const QVariantMap row = m_company->listing(id);
        if (row.value("sf").toInt() == 0 && row.value("stype").toInt() == 0 && row.value("types").toInt() == 0)
            supported << id;
    }
    // Two listings are needed: one that has role rows and another one that is then answered with
    // nothing.
    QVERIFY(supported.size() >= 2);
    HouseBookDetailSeperateWidget roles;
    roles.resize(325, 650);
    roles.show();
    roles.setHouseData(house(supported.at(0)), true);
    // The first listing has to show its seven rows, both as data and as widgets, or there would be
    // nothing that could stay behind.
    QTRY_COMPARE(roles.records().size(), 7);
    QTRY_COMPARE(roles.findChildren<HouseBookDetailSeperateItemView *>().size(), 7);

    // Scripted after the first listing was loaded, so that it answers the second request with
    // success and no data.
    m_server->script(QStringLiteral("fd/Posts"), Reply::envelope(200, QJsonValue()));
    roles.setHouseData(house(supported.at(1)), true);
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("fd/Posts")).size(), 2);
    // Makes sure that the empty answer belongs to the second listing and not to a repeated load of
    // the first.
    QCOMPARE(m_server->requestsTo(QStringLiteral("fd/Posts")).at(1).field("itemid"), QString::number(supported.at(1)));
    QTRY_COMPARE(roles.records().size(), 0);
    // The data and the widgets are checked apart: cleared records with the old rows still on
    // screen would be the very mistake this test is for.
    QTRY_COMPARE(roles.findChildren<HouseBookDetailSeperateItemView *>().size(), 0);
    for (const Tip *tip : roles.window()->findChildren<Tip *>())
        QVERIFY2(!tip->isVisible(), qPrintable(tip->text()));
    QVERIFY(alerts.shown.isEmpty());
}

// Test functions may be defined after this point, because moc works from the class declaration,
// which stands above.
QTEST_MAIN(TestHouseRoles)
#include "tst_houseroles.moc"

// A deal record's link hands the contract pager the record's contract alone,
// as a sale contract, in a pop-up without a title bar.
void TestHouseRoles::dealLinkOpensTheSaleContractPager_data()
{
    QTest::addColumn<QString>("contract");
    QTest::newRow("contract") << "4102";
    // 3000000000 does not fit an int, so the contract id has to travel from the reply through the
    // link to the pager as a text or a wide number.
    QTest::newRow("contract past an int") << "3000000000";
}

void TestHouseRoles::dealLinkOpensTheSaleContractPager()
{
    QFETCH(QString, contract);
    ScriptedAlerts alerts;
    signIn(m_company->demoAccount().phone, true);
    bool asked = false;
    bool sale = false;
    RecordIds ids;
    int row = -1;
    // The pager set here takes down what it was given and returns a bare widget with a name to
    // find it by. It holds references to local variables, so it is taken out again below, before
    // they go out of scope.
    registerContractPager([&](QWidget *parent, bool isSale, const RecordIds &list, int index, std::function<void()>) {
        asked = true;
        sale = isSale;
        ids = list;
        row = index;
        auto *pager = new QWidget(parent);
        pager->setObjectName(QStringLiteral("fakePager"));
        return pager;
    });
    // The id of the contract and its printed number differ, 4102 and HT4102, so a link built from
    // the wrong one would show.
    const QJsonObject data{{"id", 56}, {"author", "a"}, {"remark", ""}, {"picturecontent", "{}"}, {"state", "s"},
                           {"time", "t"}, {"contractid", contract}, {"pdf", QJsonArray()}, {"contractNo", "HT4102"}};
    m_server->scriptOnce(QStringLiteral("fd/hbfendandetail"), Reply::envelope(200, data));
    QWidget host;
    host.resize(800, 700);
    host.show();
    auto *page = new HouseSeperateMessageDetailWidget(&host);
    page->show();
    page->setRecord(RecordId::of("56"), 6);
    QTRY_COMPARE(page->detailData().contractid, contract);
    // The link as the text shows it.
    QString href;
    // Goes through the text piece by piece to find the address of the link as the page wrote it,
    // so the test covers the making of the link as well as its handling.
    for (QTextBlock block = page->textView()->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor())
                href = it.fragment().charFormat().anchorHref();
        }
    }
    QVERIFY(!href.isEmpty());
    page->linkClick(QUrl(href));
    registerContractPager({});
    QVERIFY(asked);
    QVERIFY(sale);
    // The pager gets a list of one, the record's own contract, with the index 0. The list holds no
    // other contracts to page through.
    QCOMPARE(ids, RecordIds{RecordId::of(contract)});
    QCOMPARE(row, 0);
    QWidget *pager = page->findChild<QWidget *>(QStringLiteral("fakePager"));
    // Found below the page, so the pager was given a parent that belongs to it and does not float
    // free.
    QVERIFY(pager);
    QVERIFY(alerts.shown.isEmpty());
}

// A press on a decided report's grey state reaches its row, which opens the
// reported listing on its roles tab.
void TestHouseRoles::aReportRowOpensItsListingOnTheRolesTab()
{
    ScriptedAlerts alerts;
    signIn(m_company->demoAccount().phone, true);
    QWidget host;
    host.resize(1000, 760);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *page = new HighSeperateReportHistoryWidget(&host);
    page->resize(900, 650);
    page->show();
    QTRY_COMPARE(page->rows().size(), 4);
    const auto rows = page->findChildren<HighSeperateReportHistoryItemView *>();
    int listing = 0;
    // Stops at the first decided report. Pending ones are skipped, because a press on their button
    // opens the review and not the listing.
    for (int i = 0; i < rows.size() && !listing; ++i) {
        auto *state = rows.at(i)->findChild<QPushButton *>("pushButton_state");
        if (state->isEnabled())
            continue;
        const QString number = rows.at(i)->findChild<QLabel *>("label_house")->text();
        // Takes the digits behind the full-width colon: 房源编号：123 gives 123.
        listing = number.mid(number.indexOf(QStringLiteral("：")) + 1).toInt();
        // The listing is put into the local table first, in the form the server would send it, so
        // that the detail page can find it there.
        QVERIFY(HouseMessage_DataSqlTable().insertHouses({asServed(m_company->listing(listing), *m_server)}));
        // Pressed where the user sees it, through the window.
        QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, state->mapTo(&host, state->rect().center()));
    }
    QVERIFY(listing > 0);
    MySaleHouseDetailWidget *detail = nullptr;
    QTRY_VERIFY((detail = page->findChild<MySaleHouseDetailWidget *>()) != nullptr);
    QTRY_COMPARE(detail->currentHouseId(), idOf(listing));
    // Page 1 is the roles tab; the listing must not open on its first page.
    QCOMPARE(detail->currentPage(), 1);
    HouseBookDetailSeperateWidget *roles = nullptr;
    QTRY_VERIFY((roles = detail->findChild<HouseBookDetailSeperateWidget *>()) != nullptr && roles->isVisible());
    QVERIFY(page->findChildren<HighSeperateReportReviewWidget *>().isEmpty());
}

// A deal record's link naming no contract opens none and says so (one past
// an int opens as itself: dealLinkOpensTheSaleContractPager).
void TestHouseRoles::dealLinkOfNoContractItTakesOpensNone_data()
{
    QTest::addColumn<QString>("contract");
    // Zero stands for no contract, although it is a valid number, and HT12 is a printed number and
    // not an id. Both lead to the same message.
    QTest::newRow("none") << QStringLiteral("0");
    QTest::newRow("not a number") << QStringLiteral("HT12");
}

void TestHouseRoles::dealLinkOfNoContractItTakesOpensNone()
{
    QFETCH(QString, contract);
    ScriptedAlerts alerts;
    bool asked = false;
    // A pager is installed here on purpose: were there none, the link would fail for that reason
    // and the test would not show that the contract was refused.
    registerContractPager([&](QWidget *parent, bool, const RecordIds &, int, std::function<void()>) {
        asked = true;
        return new QWidget(parent);
    });
    HouseSeperateMessageDetailWidget page;
    // The page has no record loaded; the payload alone carries the contract and the kind of link.
    page.linkClick(QUrl(HouseSeperateMessageDetailWidget::linkPayload(contract, 2)));
    // Taken out before the checks, because the function refers to a local variable and a failed
    // check would leave the test at once.
    registerContractPager({});
    QVERIFY(!asked);
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(), QStringLiteral("该合同暂时无法查看！"));
}
