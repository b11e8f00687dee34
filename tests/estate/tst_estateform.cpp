/*
 * Tests the estate archive form and its neighbours (floor-plan library, tag settings, building
 * map, openers) against a scripted HTTP server. Before each data row init() makes a fresh
 * application root, server and databases, and scripts default replies. A typical test then fills
 * an AddXiaoQuMessage from estateRecord() through setEditData(), whose second argument chooses
 * adding over editing, changes a widget, calls readySubmit() and waits for operateSuccess. What
 * was really sent is read from the server's request log through formOf(), so the tests judge the
 * posted fields as well as the screen. Replies and dictionary entries have to be in place before
 * the form or page that uses them is made.
 */
#include "TestSupport.h"
#include "../widgets/ScriptedAlerts.h"
#include "EstateFixture.h"

#include "estate/AddXiaoQuMessage.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "estate/CommunityMapRightShowWidget.h"
#include "estate/CommunityBaseSetWidget.h"
#include "estate/CommunityHuTypePhotoListWidget.h"
#include "estate/CommunityMessageDetailStackWidget.h"
#include "estate/EstateApp.h"
#include "widgets/media/PhotoCompressionPool.h"

#include "apphost/EstateOpeners.h"
#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "widgets/web/Bridge.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/web/MyWeb.h"
#include "widgets/web/MyWebWidget.h"
#include "widgets/controls/NumberInput.h"
#include "estate/EstateForms.h"
#include "widgets/controls/CustomComboBox.h"
#include <QAbstractItemView>

#include <QComboBox>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrlQuery>
#include <QWebFrame>
#include <QWebPage>

using standin::Reply;
using standin::StandinServer;

namespace {

// A well-formed sync answer with no houses, no communities, no deletions and no next page. init()
// scripts it so that a sync request made during a test is answered without bringing in any rows.
const char kEmptySync[] =
    R"({"code":200,"data":{"nextpage":false,"housebook":[],"community":[],"dels":"","communitydels":""},"message":""})";

// The estate most tests start from. Its name holds characters that are reserved in a form body,
// its other names are two joined by a comma, district and area are blank, and the second building
// has a quote in its name and no coordinates. The buildings are JSON text here; tests of the list
// spelling convert them. Callers get their own copy and may change keys freely.
QVariantMap estateRecord()
{
    return QVariantMap{{"id", 41},
                       {"name", "翠湖&天地=1+1%"},
                       {"othrename", "翠湖,天地"},
                       {"districtname", ""},
                       {"areaname", ""},
                       {"address", "湖滨路 8 号"},
                       {"lng", "121.5"},
                       {"lat", "31.2"},
                       {"green", "35%"},
                       {"years", "2008"},
                       {"remark", "老备注"},
                       {"picture", "http://pic.example/1.jpg,http://pic.example/2.jpg"},
                       {"building", R"([{"id":1,"name":"1","lng":"121.5","lat":"31.2","unit":"2"},)"
                                    R"({"id":2,"name":"O'Neil","lng":"","lat":"","unit":"1"}])"}};
}

// A null box gives an empty text, so a comparison against it fails instead of crashing. The box
// itself must hold a label named contentLabel.
QString boxText(AlertWidget *box)
{
    return box ? box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text() : QString();
}

// Turns the posted pairs into a map for lookup by name. A field sent twice keeps its last value,
// and value() on a field that was not sent gives an empty string, so a test that must prove
// absence asks contains() instead.
QMap<QString, QString> formOf(const standin::Request &request)
{
    QMap<QString, QString> fields;
    // The pairs are inserted in the order they were sent, and insert() replaces an earlier entry
    // of the same name.
    for (const auto &pair : request.form)
        fields.insert(pair.first, pair.second);
    return fields;
}

} // namespace

// The estate archive form: the listing-count question of an edit, the
// fields it posts, the building counts, photos that do not arrive, the
// annotation page's answers and the photo pool.
class TestEstateForm : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. Without it a proxy set for the application could stand
    // between the forms and the scripted server.
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void init();
    void cleanup();
    void listingCountQuestion_data();
    void listingCountQuestion();
    void garbledCountsNeverReadAsNone_data();
    void garbledCountsNeverReadAsNone();
    void leftOutCountsAreNone_data();
    void leftOutCountsAreNone();
    void postsEveryFieldWhole();
    void buildingCountsBindTheName();
    void failedPhotoUploadPostsNothing();
    void annotationAnswers_data();
    void annotationAnswers();
    void annotationIgnoresOtherSenders();
    void photoPoolStopsWithTheForm();
    void floorPlanLibraryLayout();
    void duplicateCheck();
    void lateDuplicateTakesNoTyping();
    void clickedFieldTakesWhatIsTypedNext();
    void typedNamesHoldingTheSeparatorAreRefused();
    void openersShowTheForms();
    void districtCascade();
    void floorPlanTagsOfEverySpelling_data();
    void floorPlanTagsOfEverySpelling();
    void editKeepsThePlaceTheListLacks_data();
    void editKeepsThePlaceTheListLacks();
    void renameRight_data();
    void renameRight();
    // The table of editSendsTheStoredYear(), declared further down. QtTest pairs the two by name,
    // so the slots between them do no harm.
    void editSendsTheStoredYear_data();
    void buildingsOfEitherSpelling_data();
    void buildingsOfEitherSpelling();
    void mapReadsBuildingsOfEitherSpelling();
    void editSendsTheStoredYear();
    void storedPlaceSurvivesItsList_data();
    void storedPlaceSurvivesItsList();
    void storedFeeOpensQuietAndGoesBackWhole();

private:
    // These three are replaced by init() and released by cleanup() around each data row, so
    // replies scripted and requests logged in one row do not reach the next.
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<StandinServer> m_server;
};

// QtTest calls this before each data row, not once per test function. A failed QVERIFY here keeps
// the test body from running on a half-made setup.
void TestEstateForm::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    m_server = std::make_unique<StandinServer>();
    QVERIFY(m_server->start());
    // The API paths are pointed at the running server before a test makes its forms, since the
    // tests look for the forms' requests in this server's log.
    initApiPaths(m_server->rootUrl());
    // Default answers for the calls common to many tests. A test that needs another answer scripts
    // the same path again, as the late duplicate test does with app/communitycheck. The listing
    // count has no default: tests that expect that request script it themselves.
    m_server->script(QStringLiteral("app/synchousebook"), Reply::raw(200, kEmptySync, "application/json"));
    m_server->script(QStringLiteral("app/communityedit"), Reply::envelope(200, QJsonObject{{"id", 41}}));
    m_server->script(QStringLiteral("app/communityadd"), Reply::envelope(200, QJsonObject{{"id", 42}}));
    m_server->script(QStringLiteral("app/communitycheck"), Reply::envelope(200));
    // The third argument is the manager flag, so tests start with the right to rename an estate.
    // renameRight() opens the databases again with other rights.
    QVERIFY(EstateFixture::openDatabases(QStringLiteral("13800000001"), 7, true));
}

// Releases in the reverse order of init(), so the server is gone before the request recorder and
// the application root.
void TestEstateForm::cleanup()
{
    m_server.reset();
    m_ui.reset();
    m_root.reset();
}

// Each row names one changed field and says whether the listing count is asked for, whether a
// question appears and whether the edit is posted. Changing the name or the address asks for the
// count; changing the remark or the green rate does not. Example: a changed name with 3 sale and 1
// rent listings must raise a question naming 3 and 1, and only confirming it posts the edit.
void TestEstateForm::listingCountQuestion_data()
{
    QTest::addColumn<QString>("field");     // object name of the line edit changed, empty: none
    QTest::addColumn<int>("sale");
    QTest::addColumn<int>("rent");
    QTest::addColumn<int>("answer");        // 0 no box expected, 1 confirm, 2 cancel
    QTest::addColumn<bool>("asked");        // the count request was made
    QTest::addColumn<bool>("posted");

    // These first rows script counts of 3 and 1 although they must not be asked for. If such an
    // edit did start the count, the row would fail on the request log and on the unexpected box.
    QTest::newRow("unchanged") << QString() << 3 << 1 << 0 << false << true;
    QTest::newRow("remark only") << QStringLiteral("textEdit_remark") << 3 << 1 << 0 << false << true;
    QTest::newRow("green only") << QStringLiteral("greenRateEdit") << 3 << 1 << 0 << false << true;
    QTest::newRow("name, confirmed") << QStringLiteral("nameLineEdit") << 3 << 1 << 1 << true << true;
    QTest::newRow("name, cancelled") << QStringLiteral("nameLineEdit") << 3 << 1 << 2 << true << false;
    // Here the count is asked for, but 0 and 0 leave nothing to warn about, so the edit goes out
    // without a question.
    QTest::newRow("address, no listings") << QStringLiteral("adressLineEdit") << 0 << 0 << 0 << true << true;
}

// Plays one row from opening the record to the request log. The three answers take different
// paths: no box expected, confirm and post, or cancel and post nothing.
void TestEstateForm::listingCountQuestion()
{
    QFETCH(QString, field);
    QFETCH(int, sale);
    QFETCH(int, rent);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, posted);
    m_server->script(QStringLiteral("app/communityhousecount"),
                     Reply::envelope(200, QJsonObject{{"sellcount", sale}, {"rentcount", rent}}));
    ScriptedAlerts alerts;
    AddXiaoQuMessage form;
    QVariantMap record = estateRecord();
    // The pictures play no part in this test, so the record is opened without them.
    record[QStringLiteral("picture")] = QString();
    form.setEditData(record, false);
    QVERIFY(form.isEditMode());
    QSignalSpy success(&form, &AddXiaoQuMessage::operateSuccess);
    if (field == QLatin1String("textEdit_remark"))
        form.findChild<QPlainTextEdit *>(field)->setPlainText(QStringLiteral("新备注"));
    else if (!field.isEmpty())
        form.findChild<QLineEdit *>(field)->setText(QStringLiteral("改过的 & 值"));
    // Drops what opening the record may have requested, so that the sizes checked below count the
    // traffic of the submit alone.
    m_server->clearLog();
    form.readySubmit();

    if (answer) {
        AlertWidget *box = alerts.waitForBox();
        QVERIFY(box);
        QCOMPARE(boxText(box), QStringLiteral("您对此小区的修改会同步更新到房源本中该小区所有房源信息，涉及出售房源%1套；"
                                              "出租房源%2套。确定修改吗？").arg(sale).arg(rent));
        if (answer == 1)
            emit box->sureClick();
        else
            emit box->cancleClick();
        // The signal was emitted directly instead of by pressing a button, so the box is closed
        // here by hand.
        box->closeWidget();
    }
    // A cancelled edit gives no success signal to wait for, so that row waits for the answer to
    // the count instead.
    if (posted)
        QTRY_COMPARE(success.count(), 1);
    else
        QTRY_COMPARE(m_server->answerCount(QStringLiteral("app/communityhousecount")), 1);
    // Lets the traffic die down before requests are counted. An edit posted late, after a cancel,
    // would otherwise be missed and the expected zero would pass too early.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/communityhousecount")).size(), asked ? 1 : 0);
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/communityedit")).size(), posted ? 1 : 0);
    // The count must be asked for the estate being edited, which is id 41 in estateRecord().
    if (asked)
        QCOMPARE(formOf(m_server->requestsTo(QStringLiteral("app/communityhousecount")).first()).value("id"),
                 QStringLiteral("41"));
    // Rows without an answer must stay silent from beginning to end, not merely go on to post.
    if (!answer)
        QCOMPARE(alerts.shown.size(), 0);
}

// Three ways for counts to be unreadable: a text that is no number, an explicit null, and a list
// where an object belongs. The null row differs from a key that is left out, which
// leftOutCountsAreNone() accepts as zero. In the first two rows the other count is a plain 0, so a
// form that looked at that one alone would post.
void TestEstateForm::garbledCountsNeverReadAsNone_data()
{
    QTest::addColumn<QJsonValue>("counts");
    QTest::newRow("count of another kind") << QJsonValue(QJsonObject{{"sellcount", "很多"}, {"rentcount", 0}});
    QTest::newRow("count null") << QJsonValue(QJsonObject{{"sellcount", 0}, {"rentcount", QJsonValue()}});
    QTest::newRow("no record") << QJsonValue(QJsonArray{0, 0});
}

void TestEstateForm::garbledCountsNeverReadAsNone()
{
    // Counts the page cannot read are told, never taken for "no listings":
    // nothing is posted on them.
    QFETCH(QJsonValue, counts);
    m_server->script(QStringLiteral("app/communityhousecount"), Reply::envelope(200, counts));
    ScriptedAlerts alerts;
    AddXiaoQuMessage form;
    QVariantMap record = estateRecord();
    record[QStringLiteral("picture")] = QString();
    form.setEditData(record, false);
    // The name is changed because that is what makes the form ask for the listing count at all.
    form.findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->setText(QStringLiteral("改过的名字"));
    m_server->clearLog();
    form.readySubmit();
    // First the answer, then the box, then quiet: only after these three does an empty edit log
    // show that the form decided against posting, and not that it had yet to decide.
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("app/communityhousecount")), 1);
    QVERIFY(alerts.waitForBox());
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY(m_server->requestsTo(QStringLiteral("app/communityedit")).isEmpty());
}

// With both counts missing the edit meets no question. With only the rent count missing the
// question still comes, and it names 2 sale and 0 rent listings.
void TestEstateForm::leftOutCountsAreNone_data()
{
    QTest::addColumn<QJsonObject>("counts");
    QTest::addColumn<QString>("question");   // empty: the edit goes without one
    QTest::newRow("both left out") << QJsonObject{} << QString();
    QTest::newRow("rent left out") << QJsonObject{{"sellcount", 2}}
                                   << QStringLiteral("您对此小区的修改会同步更新到房源本中该小区所有房源信息，涉及出售房源2套；"
                                                     "出租房源0套。确定修改吗？");
}

// A listing count the server leaves out is none of that kind: a renamed
// estate is not held back for it.
void TestEstateForm::leftOutCountsAreNone()
{
    QFETCH(QJsonObject, counts);
    QFETCH(QString, question);
    m_server->script(QStringLiteral("app/communityhousecount"), Reply::envelope(200, counts));
    ScriptedAlerts alerts;
    AddXiaoQuMessage form;
    QVariantMap record = estateRecord();
    record[QStringLiteral("picture")] = QString();
    form.setEditData(record, false);
    QSignalSpy success(&form, &AddXiaoQuMessage::operateSuccess);
    form.findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->setText(QStringLiteral("改过的名字"));
    m_server->clearLog();
    form.readySubmit();
    // Only the row with a sale count stops at a question. It has to be confirmed here, or the
    // success awaited below would never come.
    if (!question.isEmpty()) {
        AlertWidget *box = alerts.waitForBox();
        QVERIFY(box);
        QCOMPARE(boxText(box), question);
        emit box->sureClick();
        box->closeWidget();
    }
    QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, 20000);
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/communityedit")).size(), 1);
    // The row without listings must raise no box whatsoever, neither a question nor an error about
    // the missing counts.
    if (question.isEmpty())
        QVERIFY(alerts.shown.isEmpty());
}

// Runs the form once as an edit and once as a new estate made from the same record, and compares
// the decoded fields with the values put in.
void TestEstateForm::postsEveryFieldWhole()
{
    // Edit: the record's values, with reserved characters, come back as sent.
    AddXiaoQuMessage form;
    form.setEditData(estateRecord(), false);
    QSignalSpy success(&form, &AddXiaoQuMessage::operateSuccess);
    // The text mixes characters that mean something in a form body: unescaped, "&" and "=" would
    // split the field, "+" would be read as a space and "%" would start an escape. A line break
    // and Chinese text are in it as well.
    form.findChild<QPlainTextEdit *>(QStringLiteral("textEdit_remark"))->setPlainText(QStringLiteral("a&b=c+d%e #中文\n第二行"));
    form.readySubmit();
    QTRY_COMPARE(success.count(), 1);
    const QMap<QString, QString> sent = formOf(m_server->requestsTo(QStringLiteral("app/communityedit")).first());
    QCOMPARE(sent.value("id"), QStringLiteral("41"));
    QCOMPARE(sent.value("name"), QStringLiteral("翠湖&天地=1+1%"));
    // The record spells this key othrename, but the posted field is othername.
    QCOMPARE(sent.value("othername"), QStringLiteral("翠湖,天地"));
    QCOMPARE(sent.value("remark"), QStringLiteral("a&b=c+d%e #中文\n第二行"));
    QCOMPARE(sent.value("picture"), QStringLiteral("http://pic.example/1.jpg,http://pic.example/2.jpg"));
    QCOMPARE(sent.value("years"), QStringLiteral("2008"));
    // The record names no district, and this is sent as 0, not as an empty field.
    QCOMPARE(sent.value("district"), QStringLiteral("0"));
    QCOMPARE(sent.value("lng"), QStringLiteral("121.5"));
    const QJsonArray buildings = QJsonDocument::fromJson(sent.value("building").toUtf8()).array();
    QCOMPARE(buildings.size(), 2);
    QCOMPARE(buildings.at(1).toObject().value("name").toString(), QStringLiteral("O'Neil"));
    // The listing counts that estateMapData() adds to the buildings for the map must not leak into
    // the posted building list.
    QVERIFY(!buildings.at(0).toObject().contains("sale"));
    // Both pictures of the record already have web addresses, so there is nothing to upload.
    QVERIFY(m_server->requestsTo(QStringLiteral("app/upphoto")).isEmpty());

    // Add from a template: no id, no count request, the add path.
    AddXiaoQuMessage added;
    // Passing true takes the same record as a template for a new estate, so its id 41 must not be
    // sent.
    added.setEditData(estateRecord(), true);
    QSignalSpy addSuccess(&added, &AddXiaoQuMessage::operateSuccess);
    added.readySubmit();
    added.readySubmit();   // a second press while the first runs sends nothing
    QTRY_COMPARE(addSuccess.count(), 1);
    // Waits for quiet, so that a second add caused by the double press would be in the log before
    // it is counted.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/communityadd")).size(), 1);
    const QMap<QString, QString> add = formOf(m_server->requestsTo(QStringLiteral("app/communityadd")).first());
    QVERIFY(!add.contains("id"));
    QCOMPARE(add.value("name"), QStringLiteral("翠湖&天地=1+1%"));
    // The log has not been cleared since the start of the test, so this covers the remark edit
    // above as well as the add.
    QVERIFY(m_server->requestsTo(QStringLiteral("app/communityhousecount")).isEmpty());
}

// Puts listings straight into the company database and checks how the form counts them per
// building. The quote in the building name would end the string early if the name were pasted into
// the SQL text. Expected for "O'Neil": rows 1 and 2 are for sale, row 3 is for lease and row 4 has
// status 0, giving sale 2 and lease 1. Expected for "1": row 5 alone, giving sale 0 and lease 1.
void TestEstateForm::buildingCountsBindTheName()
{
    // Listings of building "O'Neil" (a quote in the name) and "1" of estate 41.
    HouseMessage_DataSqlTable store;
    QSqlQuery query(QSqlDatabase::database(store.connectionName(CompanyDB)));
    // Inserts one listing of estate 41 and tells whether that worked. Kind 0 is counted as sale
    // and kind 1 as lease. The lambda uses the outer query by reference, so lastError() afterwards
    // speaks of this insert.
    const auto add = [&](int id, const QString &building, int kind, int status) {
        query.prepare(QStringLiteral("insert into house(id, mycommunityid, buildingNo, types, housestatus, stype, "
                                     "storeid) values(?,?,?,?,?,0,1)"));
        // The values are bound by position, so their order has to follow the column list. The
        // building name goes through getMiWen() of the store, because the column holds it in that
        // form.
        for (const QVariant &v : QVariantList{id, 41, store.getMiWen(building), kind, status})
            query.addBindValue(v);
        return query.exec();
    };
    QVERIFY2(add(1, QStringLiteral("O'Neil"), 0, 1), qPrintable(query.lastError().text()));
    QVERIFY(add(2, QStringLiteral("O'Neil"), 0, 1));
    QVERIFY(add(3, QStringLiteral("O'Neil"), 1, 1));
    QVERIFY(add(4, QStringLiteral("O'Neil"), 0, 0));   // not valid: not counted
    QVERIFY(add(5, QStringLiteral("1"), 1, 1));
    AddXiaoQuMessage form;
    form.setEditData(estateRecord(), false);
    const QVariantList buildings = form.estateMapData().value(QStringLiteral("buildingData")).toList();
    QCOMPARE(buildings.size(), 2);
    QCOMPARE(buildings.at(0).toMap().value("sale").toInt(), 0);
    QCOMPARE(buildings.at(0).toMap().value("lease").toInt(), 1);
    QCOMPARE(buildings.at(1).toMap().value("sale").toInt(), 2);
    QCOMPARE(buildings.at(1).toMap().value("lease").toInt(), 1);
    // The JSON made for the annotation page has to carry the same counts as the map data it is
    // built from.
    const QJsonObject json = QJsonDocument::fromJson(form.annotationJson().toUtf8()).object();
    QCOMPARE(json.value("buildingData").toArray().at(1).toObject().value("sale").toInt(), 2);
}

// Covers an upload that fails and the retry after it: the estate must not be posted with a photo
// missing, and the form must keep the photo so that a second submit can send it.
void TestEstateForm::failedPhotoUploadPostsNothing()
{
    const QString picture = m_root->path() + QStringLiteral("/small.png");
    QVERIFY(EstateFixture::writePicture(picture, 40, 30));
    // The one-time reply is used up by the first upload, and later uploads get the standing reply
    // below. In that reply the new photo's address travels in the envelope's message, where the
    // failure carries its error text.
    m_server->scriptOnce(QStringLiteral("app/upphoto"), Reply::envelope(500, QJsonValue(), QStringLiteral("磁盘已满")));
    m_server->script(QStringLiteral("app/upphoto"), Reply::envelope(200, QJsonValue(), QStringLiteral("http://pic.example/new.jpg")));
    ScriptedAlerts alerts;
    AddXiaoQuMessage form;
    form.setEditData(estateRecord(), true);
    form.addPhotoFiles({picture});
    // Added files show up in the form only after a while, so the test waits for the 2 stored
    // pictures plus the new one.
    QTRY_COMPARE(form.photos().size(), 3);
    QSignalSpy success(&form, &AddXiaoQuMessage::operateSuccess);
    form.readySubmit();
    QTRY_VERIFY(!alerts.shown.isEmpty() && boxText(alerts.shown.last()).contains(QStringLiteral("图片上传失败")));
    QVERIFY(m_server->requestsTo(QStringLiteral("app/communityadd")).isEmpty());
    // The failed photo is still in the form, which is what makes the second submit possible
    // without adding it again.
    QCOMPARE(form.photos().size(), 3);

    // A second try sends the photo again and then the estate with every address.
    form.readySubmit();
    QTRY_COMPARE(success.count(), 1);
    // One failed and one successful upload make 2. The two stored pictures are not uploaded in
    // either try.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/upphoto")).size(), 2);
    const QMap<QString, QString> sent = formOf(m_server->requestsTo(QStringLiteral("app/communityadd")).first());
    QCOMPARE(sent.value("picture"),
             QStringLiteral("http://pic.example/1.jpg,http://pic.example/2.jpg,http://pic.example/new.jpg"));
}

// One good answer and eight that each break a single rule, so a failing row points at the check
// that let it through. Refused are text that is no JSON object, a coordinate that is no number or
// out of range, a building list of the wrong kind, a building that is no object or has a text id,
// and a name that is an object.
void TestEstateForm::annotationAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("taken");

    // The good answer mixes spellings on purpose: the longitude is text and the latitude a number,
    // and one unit is text and the other a number. It also holds a building with id 0 and empty
    // coordinates, which has to be accepted too.
    QTest::newRow("good") << R"({"name":"x","lng":"121.6","lat":31.3,"buildingData":[{"id":1,"name":"1","lng":"121.6","lat":"31.3","unit":"2"},{"id":0,"name":"新楼","lng":"","lat":"","unit":1}]})"
                          << true;
    QTest::newRow("not json") << "lng=1" << false;
    QTest::newRow("array") << "[1,2]" << false;
    QTest::newRow("text longitude") << R"({"lng":"east","lat":"31"})" << false;
    // Latitudes end at 90, so 95 is a number but not a place.
    QTest::newRow("latitude out of range") << R"({"lng":"121","lat":"95"})" << false;
    // The list is given as the text "[]", which is not taken for a list in the page's answer.
    QTest::newRow("buildings not a list") << R"({"lng":"121","lat":"31","buildingData":"[]"})" << false;
    QTest::newRow("building not an object") << R"({"lng":"121","lat":"31","buildingData":[3]})" << false;
    QTest::newRow("building id text") << R"({"lng":"121","lat":"31","buildingData":[{"id":"x","name":"1"}]})"
                                      << false;
    QTest::newRow("name object") << R"({"name":{"a":1},"lng":"121","lat":"31"})" << false;
}

// Sends an answer through the bridge of the page the form opened itself and compares the map data
// before and after. A refused answer must leave the data exactly as it was, with no part of it
// taken over.
void TestEstateForm::annotationAnswers()
{
    QFETCH(QString, answer);
    QFETCH(bool, taken);
    ScriptedAlerts alerts;
    AddXiaoQuMessage form;
    form.setEditData(estateRecord(), false);
    const QVariantMap before = form.estateMapData();
    form.mapAnnotate();
    auto *web = form.findChild<MyWebWidget *>();
    QVERIFY(web);
    emit web->webView()->bridge()->annotateData(answer);
    if (taken) {
        const QVariantMap after = form.estateMapData();
        QCOMPARE(after.value("lng").toString(), QStringLiteral("121.6"));
        // A coordinate that comes as a number is written with six decimals, so 31.3 becomes
        // 31.300000, while the longitude that came as text keeps its spelling.
        QCOMPARE(after.value("lat").toString(), QStringLiteral("31.300000"));
        // Only the places and buildings are taken from the page. The answer calls the estate "x"
        // and gives no id, yet the form's own name and id stay.
        QCOMPARE(after.value("name").toString(), QStringLiteral("翠湖&天地=1+1%"));
        QCOMPARE(after.value("id").toInt(), 41);
        QCOMPARE(after.value("buildingData").toList().size(), 2);
        QCOMPARE(after.value("buildingData").toList().at(1).toMap().value("unit").toString(), QStringLiteral("1"));
        // collectForm() gathers the values to be posted, so the new longitude has to show up there
        // and not just in the map data.
        form.collectForm();
        QCOMPARE(form.formValues().value("lng"), QStringLiteral("121.6"));
    } else {
        QCOMPARE(form.estateMapData(), before);
        QVERIFY(alerts.waitForBox());
        QCOMPARE(boxText(alerts.shown.first()), QStringLiteral("地图标注的数据不正确，未采用！"));
    }
}

// An answer counts only when it comes from the form's own annotation page. The text used here is
// well formed and in range, so its origin is the only reason for ignoring it.
void TestEstateForm::annotationIgnoresOtherSenders()
{
    AddXiaoQuMessage form;
    form.setEditData(estateRecord(), false);
    const QVariantMap before = form.estateMapData();
    const QString forged = QStringLiteral(R"({"lng":"1","lat":"1","buildingData":[]})");
    // Called directly, or from a bridge of another page: nothing changes.
    form.annotateDataDeal(forged);
    Bridge stranger;
    connect(&stranger, &Bridge::annotateData, &form, &AddXiaoQuMessage::annotateDataDeal);
    emit stranger.annotateData(forged);
    QCOMPARE(form.estateMapData(), before);

    // The page gets the estate as a JSON literal in the query's city centre.
    form.mapAnnotate();
    auto *web = form.findChild<MyWebWidget *>();
    QVERIFY(web);
    // While the page has not loaded, the view may have no URL yet, and the one requested from the
    // main frame is read instead.
    const QUrl url = web->webView()->url().isEmpty() ? web->webView()->page()->mainFrame()->requestedUrl()
                                                    : web->webView()->url();
    QCOMPARE(url.path(), QStringLiteral("/map/annotated.html"));
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("lng")), QStringLiteral("121.5"));
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("cityname"), QUrl::FullyDecoded), QStringLiteral("上海"));
}

// Checks the two ends of the photo pool's life: closing the form in the middle of a batch leaves
// no worker behind, and a form that stays open shows the whole batch.
void TestEstateForm::photoPoolStopsWithTheForm()
{
    QStringList files;
    // Six large pictures meet at most two threads, so there is still work waiting when the form is
    // closed.
    for (int i = 0; i < 6; ++i) {
        files << m_root->path() + QStringLiteral("/big%1.png").arg(i);
        QVERIFY(EstateFixture::writePicture(files.last(), 1600, 1200));
    }
    {
        AddXiaoQuMessage form;
        auto *pool = form.findChild<PhotoCompressionPool *>();
        QVERIFY(pool);
        QVERIFY(pool->maxThreads() <= 2);
        form.addPhotoFiles(files);
        // The pool has to be seen working before the form goes out of scope, or the zero checked
        // afterwards would prove nothing. busyTasks() is static and can therefore still be asked
        // once the form and its pool are gone.
        QTRY_VERIFY(PhotoCompressionPool::busyTasks() > 0);
    }
    // Closing the form stopped every compression and waited for the workers.
    QCOMPARE(PhotoCompressionPool::busyTasks(), 0);
    // The count was zero at the moment of closing; this checks that it stays zero for a while, so
    // that no waiting task starts late.
    QVERIFY(testwaits::holds([] { return PhotoCompressionPool::busyTasks() == 0; }));
    QCOMPARE(PhotoCompressionPool::busyTasks(), 0);

    // A form left open shows the batch together.
    AddXiaoQuMessage form;
    form.addPhotoFiles(files.mid(0, 3));
    QTRY_COMPARE_WITH_TIMEOUT(form.photos().size(), 3, 30000);
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("label_photoTitle"))->text(), QStringLiteral("小区图片：3/30张"));
    QStringList names;
    for (const QVariantMap &photo : form.photos())
        names << photo.value("name").toString();
    // Photos finish in an order that depends on the worker threads, so the names are sorted before
    // they are compared.
    names.sort();
    QCOMPARE(names, (QStringList{"big0", "big1", "big2"}));
}

// Feeds the floor-plan list by hand through dealDataList(), without a server reply, and follows
// the tiles through good, broken and replacing data.
void TestEstateForm::floorPlanLibraryLayout()
{
    CommunityHuTypePhotoListWidget list;
    QSignalSpy counted(&list, &CommunityHuTypePhotoListWidget::backCount);
    // No id neither stores an id nor asks the server.
    list.setTypeAndLoad(RecordId());
    list.setTypeAndLoad(RecordId::of("-3"));
    QVERIFY(!list.estateId().isValid());
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY(m_server->requestsTo(QStringLiteral("jinggeng/huxingposts")).isEmpty());

    QJsonArray reply;
    // Seven plans, of which the odd ones (1, 3, 5 and 7) have a photo, which gives the four
    // addresses expected of hdPhotoList(). The first price holds markup, to show that it is
    // displayed as text.
    for (int i = 1; i <= 7; ++i)
        reply.append(QJsonObject{{"id", i}, {"title", QStringLiteral("户型%1").arg(i)}, {"shi", 3}, {"ting", 2}, {"wei", 1},
                                 {"ckjia", i == 1 ? "<b>300</b>" : "250"}, {"mianji", "89"},
                                 {"hdphotos", i % 2 ? QStringLiteral("http://pic.example/%1.jpg").arg(i) : QString()}});
    reply.insert(3, 42);   // not an object: skipped
    list.dealDataList(reply);
    // The signal reports the plans shown: the reply has 8 entries, and the number 42 among them
    // does not count.
    QCOMPARE(counted.last().first().toInt(), 7);
    QCOMPARE(list.tiles().size(), 7);
    auto *grid = list.findChild<QGridLayout *>(QStringLiteral("gridLayout_content"));
    int row = -1, column = -1, span = 0;
    // The seventh tile has index 6 and must open the third row, which fits three tiles to a row: 6
    // / 3 is 2 with no remainder. Both spans go into one variable because they are not looked at.
    grid->getItemPosition(grid->indexOf(list.tiles().last()), &row, &column, &span, &span);
    QCOMPARE(row, 2);
    QCOMPARE(column, 0);
    CommunityHuTypePhotoItemViewWidget *first = list.tiles().first();
    QCOMPARE(first->findChild<QLabel *>(QStringLiteral("label_huType"))->text(), QStringLiteral("居室：3室2厅1卫"));
    QVERIFY(first->findChild<QLabel *>(QStringLiteral("label_price"))->text().contains(QStringLiteral("&lt;b&gt;300")));
    // A plan's title is shown whole on its chip, however long.
    first->setData(QVariantMap{{"title", QStringLiteral("A户型 三室两厅")}});
    auto *chip = first->findChild<QLabel *>(QStringLiteral("titleOverlay"));
    QVERIFY(chip->width() >= chip->sizeHint().width());
    QCOMPARE(chip->text(), QStringLiteral("A户型 三室两厅"));
    QCOMPARE(list.hdPhotoList(), (QStringList{"http://pic.example/1.jpg", "http://pic.example/3.jpg",
                                              "http://pic.example/5.jpg", "http://pic.example/7.jpg"}));

    // A reply that is no list, or has a count that holds no number, is told
    // and the plans shown stay.
    ScriptedAlerts alerts;
    list.dealDataList(QJsonObject{{"data", 1}});
    // The room count is a word, not a number. One such plan makes the whole reply unusable.
    QJsonArray noCount{QJsonObject{{"id", 8}, {"title", QStringLiteral("户型8")}, {"shi", QStringLiteral("三")}}};
    list.dealDataList(noCount);
    QTRY_COMPARE(alerts.shown.size(), 2);
    QCOMPARE(counted.last().first().toInt(), 7);
    QCOMPARE(list.tiles().size(), 7);
    // A count spelt as its digits is that count.
    QJsonArray textCount{QJsonObject{{"id", 8}, {"title", QStringLiteral("户型8")}, {"shi", "3"}}};
    list.dealDataList(textCount);
    // An accepted reply replaces the plans shown before, so 7 tiles become 1 and none are
    // appended.
    QCOMPARE(list.tiles().size(), 1);
    // Only the first four characters are compared, because this reply leaves out the other two
    // room counts.
    QCOMPARE(list.tiles().first()->findChild<QLabel *>(QStringLiteral("label_huType"))->text().left(4),
             QStringLiteral("居室：3"));
    // Still the two boxes of the refused replies: the accepted one raised none.
    QCOMPARE(alerts.shown.size(), 2);
}

// Follows when the names are checked against the archive: on leaving a new name, on adding another
// name, and not for the unchanged name of an estate being edited.
void TestEstateForm::duplicateCheck()
{
    AddXiaoQuMessage form;
    auto *name = form.findChild<QLineEdit *>(QStringLiteral("nameLineEdit"));
    auto *other = form.findChild<QLineEdit *>(QStringLiteral("lineEdit_otherName"));
    name->setText(QStringLiteral("新&小区"));
    // setText() does not end the editing, so the signal that leaving the field would give is
    // emitted by hand.
    emit name->editingFinished();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/communitycheck")).size(), 1);
    // Enter adds one chip and one check; an empty input adds and sends nothing.
    other->setText(QStringLiteral("别&名"));
    // Return makes a line edit emit editingFinished() by itself, and the next line emits it once
    // more. Together they may add a single check, 1 + 1 = 2.
    QTest::keyClick(other, Qt::Key_Return);
    emit other->editingFinished();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/communitycheck")).size(), 2);
    const QMap<QString, QString> sent = formOf(m_server->requestsTo(QStringLiteral("app/communitycheck")).last());
    QCOMPARE(sent.value("name"), QStringLiteral("新&小区"));
    QCOMPARE(sent.value("othername"), QStringLiteral("别&名"));
    QVERIFY(!sent.contains("id"));

    // Editing: the estate's own unchanged names are not asked about.
    AddXiaoQuMessage edit;
    edit.setEditData(estateRecord(), false);
    emit edit.findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->editingFinished();
    QVERIFY(testwaits::settle(m_server.get()));
    // The count is still 2 once traffic has settled. This also shows that the extra
    // editingFinished() above sent nothing.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/communitycheck")).size(), 2);
}

// The duplicate check answers after the user went on to 坐落位置 and typed on:
// the name already in the archive is said beside 小区名称, every key typed
// stays in 坐落位置, and the form still submits with the name.
void TestEstateForm::lateDuplicateTakesNoTyping()
{
    const QString said = QStringLiteral("小区<翠湖天地>已存在于小区档案中");
    // The delay keeps the answer back for 300 ms, long enough for the focus to move on and for
    // keys to be typed before it arrives.
    m_server->script(QStringLiteral("app/communitycheck"), Reply::envelope(405, QJsonValue(), said).withDelay(300));
    AddXiaoQuMessage form;
    form.setEditData(estateRecord(), true);
    form.show();
    // Widgets get the keyboard focus only in an active window, and this test depends on real focus
    // changes.
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *name = form.findChild<QLineEdit *>(QStringLiteral("nameLineEdit"));
    auto *place = form.findChild<QLineEdit *>(QStringLiteral("adressLineEdit"));
    name->setFocus();
    QTRY_VERIFY(name->hasFocus());
    name->setText(QStringLiteral("翠湖天地"));
    place->clear();
    // A click on 坐落位置 takes the keyboard there; 小区名称 ends its editing.
    place->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/communitycheck")).size(), 1);
    // Keeps typing until the server has answered and returns what was typed, so that a key lost or
    // sent elsewhere shows up in the comparison below.
    const QString typed = typeWhileWaiting([this] { return m_server->answerCount(QStringLiteral("app/communitycheck")) > 0; });
    QVERIFY(m_server->answerCount(QStringLiteral("app/communitycheck")) > 0);
    // The answer counted at the server still has to reach the form, so the tip is waited for.
    QTRY_COMPARE(shownRefusal(), said);
    QCOMPARE(place->text(), typed);
    QVERIFY(place->hasFocus());
    QCOMPARE(name->text(), QStringLiteral("翠湖天地"));
    // The refusal belongs in the tip alone and must not also reach the user through the request
    // UI.
    QVERIFY2(m_ui->events.isEmpty(), qPrintable(m_ui->events.join(QLatin1Char('\n'))));
    // The tip stands at 小区名称, which has no keyboard, and goes once it is mended.
    QWidget *tip = shownRefusalTip();
    QVERIFY(tip);
    QCOMPARE(tip->parentWidget(), name);
    name->setFocus();
    // End moves the cursor but changes no text, so the tip stays. The Backspace below changes the
    // name, and that takes the tip away.
    QTest::keyClick(name, Qt::Key_End);
    QCOMPARE(shownRefusal(), said);   // back in the field, the word still stands
    QTest::keyClick(name, Qt::Key_Backspace);
    QCOMPARE(shownRefusal(), QString());
    // The name already known to be taken is put back on purpose: the duplicate check informs the
    // user but does not block the submit.
    name->setText(QStringLiteral("翠湖天地"));

    QSignalSpy success(&form, &AddXiaoQuMessage::operateSuccess);
    form.readySubmit();
    QTRY_COMPARE(success.count(), 1);
    QCOMPARE(formOf(m_server->requestsTo(QStringLiteral("app/communityadd")).first()).value("name"),
             QStringLiteral("翠湖天地"));
}

// 小区名称 typed (a name already in the archive), then a click into 坐落位置 with
// the mouse: what is typed next goes into 坐落位置, whatever the name's field
// had open, and the name is checked as it is left.
void TestEstateForm::clickedFieldTakesWhatIsTypedNext()
{
    const QString said = QStringLiteral("小区<蜀山玺园>已存在于小区档案中");
    m_server->script(QStringLiteral("app/communitycheck"), Reply::envelope(405, QJsonValue(), said));
    AddXiaoQuMessage form;
    form.resize(900, 640);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *name = form.findChild<QLineEdit *>(QStringLiteral("nameLineEdit"));
    auto *place = form.findChild<QLineEdit *>(QStringLiteral("adressLineEdit"));
    name->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(name->hasFocus());
    typeText(name, QStringLiteral("蜀山玺园"));
    // The click goes to the window, not to the widget, so Qt decides who receives it, as with a
    // real mouse. That needs the middle of the field in the form's coordinates.
    const QPoint at = place->mapTo(&form, place->rect().center());
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_VERIFY(place->hasFocus());
    // Types into whatever has the focus instead of into the address field, so a focus taken away
    // by something else would show as missing text.
    typeText(QApplication::focusWidget(), QStringLiteral("测试路1号"));
    QCOMPARE(place->text(), QStringLiteral("测试路1号"));
    QCOMPARE(name->text(), QStringLiteral("蜀山玺园"));
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/communitycheck")).size(), 1);
    QTRY_COMPARE(shownRefusal(), said);
}

// Goes through each registered opener and closes its pop-up in the way that window offers: by
// success, by closeWidget(), by the close button and by the cancel button.
void TestEstateForm::openersShowTheForms()
{
    // Registration outlasts a test, since cleanup() does not undo it. This check therefore holds
    // only while no test run earlier in the same process calls registerEstateApp().
    QVERIFY(!estateOpeners().archiveForm);
    registerEstateApp();
    QWidget host;
    host.resize(900, 700);
    host.show();

    // The archive form in edit mode; success closes the pop-up, then the caller hears of it.
    int succeeded = 0;
    // The QPointer turns null when the pop-up is deleted, and the waits below use that to see that
    // it is really gone. The callback counts in a local variable, so the pop-up must not report
    // success after this function returns.
    QPointer<QWidget> popup = estateOpeners().archiveForm(&host, estateRecord(), false, [&succeeded] { ++succeeded; });
    QVERIFY(popup);
    QCOMPARE(popup->findChild<QLabel *>(QStringLiteral("titleLabel"))->text(), QStringLiteral("修改小区档案"));
    auto *form = popup->findChild<AddXiaoQuMessage *>();
    QVERIFY(form && form->isEditMode());
    form->readySubmit();
    QTRY_COMPARE(succeeded, 1);
    QTRY_VERIFY(!popup);
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/communityedit")).size(), 1);

    // An empty record adds.
    popup = estateOpeners().archiveForm(&host, QVariantMap(), false, {});
    // The mode follows from the record and not just from the flag: the flag is false as in the
    // edit above, but without a record the form adds.
    QCOMPARE(popup->findChild<QLabel *>(QStringLiteral("titleLabel"))->text(), QStringLiteral("添加小区档案"));
    QVERIFY(!popup->findChild<AddXiaoQuMessage *>()->isEditMode());
    static_cast<CommonAddWidget *>(popup.data())->closeWidget();
    QTRY_VERIFY(!popup);

    // The detail window closes its pop-up with its close button.
    popup = estateOpeners().detail(&host, RecordId::of("41"), {});
    auto *window = popup->findChild<CommunityMessageDetailStackWidget *>();
    QVERIFY(window);
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("closeBtn")), Qt::LeftButton);
    QTRY_VERIFY(!popup);

    // The settings hold the floor-plan tag page; "取消" closes them.
    popup = estateOpeners().settings(&host);
    auto *tags = popup->findChild<CommunityBaseSetWidget *>();
    QVERIFY(tags);
    QTest::mouseClick(tags->findChild<QPushButton *>(QStringLiteral("canclePushButton")), Qt::LeftButton);
    QTRY_VERIFY(!popup);
}

// An estate's other names and the floor-plan tags go out joined by ",": a
// name holding it is refused where it is typed and added to nothing.
void TestEstateForm::typedNamesHoldingTheSeparatorAreRefused()
{
    ScriptedAlerts alerts;
    AddXiaoQuMessage form;
    auto *other = form.findChild<QLineEdit *>(QStringLiteral("lineEdit_otherName"));
    other->setText(QStringLiteral("翠湖,天地"));
    QTest::keyClick(other, Qt::Key_Return);
    emit other->editingFinished();
    // Told once, though Return and the end of the editing both ask.
    QCOMPARE(ScriptedAlerts::textOf(alerts.waitForBox(0)), QStringLiteral("别名不能包含\",\""));
    QVERIFY(form.findChild<ApplicationItemChooseView *>(QStringLiteral("otherNameWidget"))->getItemList().isEmpty());
    // The refused text stays in the field, so the user can correct it instead of typing it again.
    QCOMPARE(other->text(), QStringLiteral("翠湖,天地"));

    // The page asks for its tags as soon as it is made, so the reply is scripted first.
    m_server->script(QStringLiteral("app/getxiaoquconfig"), Reply::envelope(200, QJsonObject{{"tags", QJsonArray{"采光好"}}}));
    CommunityBaseSetWidget page;
    QTRY_COMPARE(page.tagTitles(), QStringList{QStringLiteral("采光好")});
    page.add_tags();
    // Takes the last input found as the one add_tags() has just opened.
    auto *input = page.findChildren<AddNewTagWidget *>().last();
    input->setText(QStringLiteral("南北,通透"));
    emit input->sureClick();
    // Index 1 is the second box of this test; the refused other name above raised the first.
    QCOMPARE(ScriptedAlerts::textOf(alerts.waitForBox(1)), QStringLiteral("标签不能包含\",\""));
    QCOMPARE(page.tagTitles(), QStringList{QStringLiteral("采光好")});
}

void TestEstateForm::floorPlanTagsOfEverySpelling_data()
{
    QTest::addColumn<QJsonValue>("tags");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("saves");   // whether "应用" may send the list back
    const QStringList both{QStringLiteral("采光好"), QStringLiteral("南北通透")};
    QTest::newRow("a list") << QJsonValue(QJsonArray{"采光好", "南北通透"}) << both << true;
    QTest::newRow("the list as its JSON text") << QJsonValue(QStringLiteral(R"(["采光好","南北通透"])")) << both << true;
    // A bare text is not read as a list of one tag.
    QTest::newRow("a text that is no list") << QJsonValue(QStringLiteral("采光好")) << QStringList() << false;
    // One unreadable entry refuses the whole list. Showing the readable tag alone would let the
    // user save it over the stored tags.
    QTest::newRow("a list holding a record") << QJsonValue(QJsonArray{"采光好", QJsonObject()}) << QStringList() << false;
}

// The company's floor-plan tags come as a list or as its JSON text: both
// show the same tags and may be saved back; anything else is refused, so
// that "应用" never sends a short list over the stored one.
void TestEstateForm::floorPlanTagsOfEverySpelling()
{
    QFETCH(QJsonValue, tags);
    QFETCH(QStringList, shown);
    QFETCH(bool, saves);
    ScriptedAlerts alerts;
    m_server->script(QStringLiteral("app/getxiaoquconfig"), Reply::envelope(200, QJsonObject{{"tags", tags}}));
    m_server->script(QStringLiteral("app/xiaoquconfig"), Reply::envelope(200));
    CommunityBaseSetWidget page;
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("app/getxiaoquconfig")), 1);
    // The answer has left the server, but the page may not have handled it yet. Without this wait
    // the empty rows could pass before any tag is shown.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(page.tagTitles(), shown);
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("surePushButton")), Qt::LeftButton);
    QVERIFY(testwaits::settle(m_server.get()));
    const QList<standin::Request> sent = m_server->requestsTo(QStringLiteral("app/xiaoquconfig"));
    // The save button is pressed in all four rows. After a list that could not be read, the press
    // must send nothing.
    QCOMPARE(sent.size(), saves ? 1 : 0);
    if (saves)
        QCOMPARE(formOf(sent.first()).value("tags"), shown.join(QLatin1Char(',')));
}

// Covers the link between the two boxes in both directions: choosing a district fills the areas,
// and a record's district and area names are turned into the ids that are posted.
void TestEstateForm::districtCascade()
{
    const QJsonArray districts{
        QJsonObject{{"id", 3}, {"name", "蜀山区"},
                    {"area", QJsonArray{QJsonObject{{"id", 31}, {"name", "南七"}}, QJsonObject{{"id", 32}, {"name", "稻香村"}}}}},
        QJsonObject{{"id", 4}, {"name", "包河区"}, {"area", QJsonArray{QJsonObject{{"id", 41}, {"name", "滨湖"}}}}}};
    BaseMessage_SqlTable dictionary;
    // The dictionary keeps the list as JSON text under "area". It is written before the form is
    // made, because the form has its districts as soon as it exists.
    QVERIFY(dictionary.updateValue(QStringLiteral("area"),
                                   QString::fromUtf8(QJsonDocument(districts).toJson(QJsonDocument::Compact))));
    AddXiaoQuMessage form;
    auto *district = form.findChild<QComboBox *>(QStringLiteral("comboBox_quYu"));
    auto *area = form.findChild<QComboBox *>(QStringLiteral("comboBox_pianQu"));
    QCOMPARE(district->count(), 2);
    // A new form starts on the first district, so its area box begins with that district's first
    // area.
    QCOMPARE(area->currentText(), QStringLiteral("南七"));
    // Index 1 is the second district, and its single area must replace the two shown before
    // instead of joining them.
    form.deal_areaChooseDeal(1);
    QCOMPARE(area->count(), 1);
    QCOMPARE(area->currentText(), QStringLiteral("滨湖"));
    form.deal_areaChooseDeal(5);   // outside the list: nothing changes
    QCOMPARE(area->currentText(), QStringLiteral("滨湖"));

    // A record's district fills its sub-areas; the ids sent are the dictionary's.
    QVariantMap record = estateRecord();
    record[QStringLiteral("districtname")] = QStringLiteral("蜀山区");
    record[QStringLiteral("areaname")] = QStringLiteral("稻香村");
    AddXiaoQuMessage edit;
    // The record holds names only. 蜀山区 is found as 3, and 稻香村, the second of its areas, as 32.
    edit.setEditData(record, true);
    edit.collectForm();
    QSignalSpy success(&edit, &AddXiaoQuMessage::operateSuccess);
    edit.readySubmit();
    QTRY_COMPARE(success.count(), 1);
    const QMap<QString, QString> sent = formOf(m_server->requestsTo(QStringLiteral("app/communityadd")).last());
    QCOMPARE(sent.value("district"), QStringLiteral("3"));
    QCOMPARE(sent.value("areaid"), QStringLiteral("32"));

    // A district missing from the dictionary goes as 0.
    record[QStringLiteral("districtname")] = QStringLiteral("不存在区");
    AddXiaoQuMessage missing;
    missing.setEditData(record, true);
    QSignalSpy missingSuccess(&missing, &AddXiaoQuMessage::operateSuccess);
    missing.readySubmit();
    QTRY_COMPARE(missingSuccess.count(), 1);
    // Two adds are in the log by now, so the newest one is read.
    QCOMPARE(formOf(m_server->requestsTo(QStringLiteral("app/communityadd")).last()).value("district"), QStringLiteral("0"));
}

// The list can lack the place in two ways: it is empty, or it knows district 7 but lists only area
// 71 there while the estate is in 72.
void TestEstateForm::editKeepsThePlaceTheListLacks_data()
{
    QTest::addColumn<QJsonArray>("districts");   // the company's list of districts and areas
    QTest::newRow("no list") << QJsonArray();
    QTest::newRow("area not in its district")
        << QJsonArray{QJsonObject{{"id", 7}, {"name", "庐阳区"}, {"area", QJsonArray{QJsonObject{{"id", 71}, {"name", "大杨"}}}}}};
}

// An estate edited where the company's list lacks its district or area
// keeps them: nothing is asked about a change the user did not make, and
// the estate's own ids go with the edit.
void TestEstateForm::editKeepsThePlaceTheListLacks()
{
    QFETCH(QJsonArray, districts);
    BaseMessage_SqlTable dictionary;
    QVERIFY(dictionary.updateValue(QStringLiteral("area"),
                                   QString::fromUtf8(QJsonDocument(districts).toJson(QJsonDocument::Compact))));
    QVariantMap record = estateRecord();
    record[QStringLiteral("picture")] = QString();
    // The ids 7 and 72 come with the record, and 72 is in neither list, so the area id can be
    // posted only if the form keeps the record's own.
    record[QStringLiteral("district")] = 7;
    record[QStringLiteral("districtname")] = QStringLiteral("庐阳区");
    record[QStringLiteral("areaid")] = 72;
    record[QStringLiteral("areaname")] = QStringLiteral("北一环");
    AddXiaoQuMessage form;
    form.setEditData(record, false);
    QCOMPARE(form.findChild<QComboBox *>(QStringLiteral("comboBox_pianQu"))->currentText(), QStringLiteral("北一环"));
    QSignalSpy success(&form, &AddXiaoQuMessage::operateSuccess);
    form.findChild<QPlainTextEdit *>(QStringLiteral("textEdit_remark"))->setPlainText(QStringLiteral("新备注"));
    m_server->clearLog();
    form.readySubmit();
    QTRY_COMPARE(success.count(), 1);
    // A count request here would mean that the form took its own filling of the boxes for a change
    // of place by the user.
    QVERIFY(m_server->requestsTo(QStringLiteral("app/communityhousecount")).isEmpty());
    const QMap<QString, QString> sent = formOf(m_server->requestsTo(QStringLiteral("app/communityedit")).first());
    QCOMPARE(sent.value("district"), QStringLiteral("7"));
    QCOMPARE(sent.value("areaid"), QStringLiteral("72"));
}

// Being a manager or holding right 56 is each enough to rename an estate. Right 19 alone is not,
// and neither is an empty list of rights.
void TestEstateForm::renameRight_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<bool>("locked");

    QTest::newRow("manager") << true << QList<int>{} << false;
    QTest::newRow("item 56") << false << QList<int>{56} << false;
    QTest::newRow("item 19 only") << false << QList<int>{19} << true;
    QTest::newRow("no rights") << false << QList<int>{} << true;
}

void TestEstateForm::renameRight()
{
    QFETCH(bool, manager);
    QFETCH(QList<int>, rights);
    QFETCH(bool, locked);
    // Replaces the manager set up by init(). It has to happen before the forms are made, so that
    // they see the rights of this row.
    QVERIFY(EstateFixture::openDatabases(QStringLiteral("13800000002"), 7, manager, rights));
    AddXiaoQuMessage fresh;
    QVERIFY(fresh.findChild<QLabel *>(QStringLiteral("label_warn"))->isHidden());   // never on a form only made
    AddXiaoQuMessage form;
    form.setEditData(estateRecord(), false);
    // The form is not shown in this test, so isVisible() would be false in every row. isHidden()
    // tells whether the label itself has been hidden.
    QCOMPARE(!form.findChild<QLabel *>(QStringLiteral("label_warn"))->isHidden(), locked);
    QCOMPARE(!form.findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->isEnabled(), locked);
    QCOMPARE(!form.findChild<QWidget *>(QStringLiteral("widget_address"))->isEnabled(), locked);
    // The green rate and the map button do not depend on the right and stay usable in the locked
    // rows too.
    QVERIFY(form.findChild<QLineEdit *>(QStringLiteral("greenRateEdit"))->isEnabled());
    QVERIFY(form.findChild<QPushButton *>(QStringLiteral("mapPushButton"))->isEnabled());
}

// The three cases a year box can meet: nothing stored, a year it offers and a year it does not
// offer. An editable fallback to some listed year would show in the first and the last.
void TestEstateForm::editSendsTheStoredYear_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("no year") << QString();
    QTest::newRow("a year of the list") << QStringLiteral("2008");
    QTest::newRow("a year the list lacks") << QStringLiteral("1921");
}

// An estate edited for its remark goes back with the construction year it
// has, also when it has none: the year box must not fill in this year.
void TestEstateForm::editSendsTheStoredYear()
{
    QFETCH(QString, stored);
    QVariantMap record = estateRecord();
    record[QStringLiteral("picture")] = QString();
    record[QStringLiteral("years")] = stored;
    AddXiaoQuMessage form;
    form.setEditData(record, false);
    // Checked before the submit, so that a wrong year can be told apart: shown wrongly by the box,
    // or posted wrongly later.
    QCOMPARE(form.findChild<QComboBox *>(QStringLiteral("comboBox_year"))->currentText(), stored);
    QSignalSpy success(&form, &AddXiaoQuMessage::operateSuccess);
    form.findChild<QPlainTextEdit *>(QStringLiteral("textEdit_remark"))->setPlainText(QStringLiteral("新备注"));
    m_server->clearLog();
    form.readySubmit();
    QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, 20000);
    QCOMPARE(formOf(m_server->requestsTo(QStringLiteral("app/communityedit")).first()).value("years"), stored);
}

// Text for a new estate is left out here because postsEveryFieldWhole() already opens a template
// with its buildings as text.
void TestEstateForm::buildingsOfEitherSpelling_data()
{
    QTest::addColumn<bool>("asNewEstate");
    QTest::addColumn<bool>("asList");   // the record's buildings as a list, not as JSON text
    QTest::newRow("edit, text") << false << false;
    QTest::newRow("edit, list") << false << true;
    QTest::newRow("new from a template, list") << true << true;
}

// An estate's buildings come as JSON text (the estate store) or as a list (a
// reply read whole); either way the form sends them all back.
void TestEstateForm::buildingsOfEitherSpelling()
{
    QFETCH(bool, asNewEstate);
    QFETCH(bool, asList);
    QVariantMap record = estateRecord();
    record[QStringLiteral("picture")] = QString();
    // Turns the same JSON text into a list of maps, so both spellings hold identical buildings and
    // the expectations below suit either.
    if (asList)
        record[QStringLiteral("building")] = QJsonDocument::fromJson(record.value("building").toString().toUtf8()).toVariant();
    AddXiaoQuMessage form;
    form.setEditData(record, asNewEstate);
    QSignalSpy success(&form, &AddXiaoQuMessage::operateSuccess);
    m_server->clearLog();
    form.readySubmit();
    QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, 20000);
    const QString path = asNewEstate ? QStringLiteral("app/communityadd") : QStringLiteral("app/communityedit");
    const QJsonArray buildings =
        QJsonDocument::fromJson(formOf(m_server->requestsTo(path).first()).value("building").toUtf8()).array();
    QCOMPARE(buildings.size(), 2);
    QCOMPARE(buildings.at(0).toObject().value("id").toInt(), 1);
    QCOMPARE(buildings.at(1).toObject().value("name").toString(), QStringLiteral("O'Neil"));
}

// The building map and its tree read an estate's buildings as JSON text or
// as a list alike.
void TestEstateForm::mapReadsBuildingsOfEitherSpelling()
{
    QVariantMap record = estateRecord();
    record[QStringLiteral("building")] = QJsonDocument::fromJson(record.value("building").toString().toUtf8()).toVariant();
    // The tree must have one child for each building of the record; a list taken for text would
    // leave it without children.
    const QJsonObject tree =
        QJsonDocument::fromJson(CommunityMessage_DataSqlTable().getBuildingTree(record).toUtf8()).object();
    QCOMPARE(tree.value("children").toArray().size(), 2);
    CommunityMapRightShowWidget panel;
    panel.setCommunityData(record);
    // What the panel hands to its page is parsed as JSON, so the quote in "O'Neil" must come
    // through without breaking the text.
    const QJsonObject counts = QJsonDocument::fromJson(panel.getLoadJs().toUtf8()).object();
    QCOMPARE(counts.value("buildingData").toArray().size(), 2);
    QCOMPARE(counts.value("buildingData").toArray().at(1).toObject().value("name").toString(), QStringLiteral("O'Neil"));
}

// The tests defined below still run, because moc lists the slots from the class declaration above.
// The moc file is included here because a class with Q_OBJECT declared in a source file needs its
// generated code in the same unit.
QTEST_MAIN(TestEstateForm)
#include "tst_estateform.moc"

namespace {

// 庐阳区 with 北一环 last of its areas, as in the demo company.
QJsonArray hefeiDistricts()
{
    // The wanted district is second and the wanted area last, so a box that falls back to its
    // first entry shows 包河区 or 四牌楼 and is noticed.
    return QJsonArray{
        QJsonObject{{"id", 4}, {"name", "包河区"}, {"area", QJsonArray{QJsonObject{{"id", 41}, {"name", "滨湖"}}}}},
        QJsonObject{{"id", 3},
                    {"name", "庐阳区"},
                    {"area", QJsonArray{QJsonObject{{"id", 31}, {"name", "四牌楼"}}, QJsonObject{{"id", 32}, {"name", "杏花公园"}},
                                        QJsonObject{{"id", 35}, {"name", "北一环"}}}}}};
}

} // namespace

void TestEstateForm::storedPlaceSurvivesItsList_data()
{
    QTest::addColumn<QString>("box");   // the caption box the keyboard opens and confirms
    QTest::newRow("district") << QStringLiteral("comboBox_quYu");
    QTest::newRow("area") << QStringLiteral("comboBox_pianQu");
    QTest::newRow("year") << QStringLiteral("comboBox_year");
}

// An estate whose area is not its district's first keeps its own district,
// area and year: a box whose list is opened and confirmed, or whose items are
// laid out again, shows the estate's value, and the edit sends its ids.
void TestEstateForm::storedPlaceSurvivesItsList()
{
    QFETCH(QString, box);
    BaseMessage_SqlTable dictionary;
    QVERIFY(dictionary.updateValue(QStringLiteral("area"),
                                   QString::fromUtf8(QJsonDocument(hefeiDistricts()).toJson(QJsonDocument::Compact))));
    QVariantMap record = estateRecord();
    record[QStringLiteral("picture")] = QString();
    record[QStringLiteral("districtname")] = QStringLiteral("庐阳区");
    record[QStringLiteral("areaname")] = QStringLiteral("北一环");
    record[QStringLiteral("years")] = QStringLiteral("2004");
    QWidget host;
    host.resize(900, 700);
    host.show();
    auto *popup = estateforms::openArchiveForm(&host, record, false, nullptr);
    auto *form = popup->findChild<AddXiaoQuMessage *>();
    QVERIFY(form);
    auto *combo = form->findChild<CustomComboBox *>(box);
    QVERIFY(combo);
    // The value shown on opening is the reference for the two things done to the box next: laying
    // out its items again and confirming its list.
    const QString shown = combo->currentText();
    combo->setComboItemHeight(35);
    QCOMPARE(combo->currentText(), shown);
    combo->setFocus();
    // Space opens the list and Return confirms the row that is current in it. If the list opened
    // on another row than the estate's value, confirming would change the estate without the user
    // choosing anything.
    QTest::keyClick(combo, Qt::Key_Space);
    QTRY_VERIFY(combo->view()->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QTRY_VERIFY(!combo->view()->isVisible());
    QCOMPARE(combo->currentText(), shown);
    // All three boxes are checked whichever one was opened, because confirming a district can
    // refill the areas and lose the chosen one.
    QCOMPARE(form->findChild<QComboBox *>(QStringLiteral("comboBox_quYu"))->currentText(), QStringLiteral("庐阳区"));
    QCOMPARE(form->findChild<QComboBox *>(QStringLiteral("comboBox_pianQu"))->currentText(), QStringLiteral("北一环"));
    QCOMPARE(form->findChild<QComboBox *>(QStringLiteral("comboBox_year"))->currentText(), QStringLiteral("2004"));
    QSignalSpy success(form, &AddXiaoQuMessage::operateSuccess);
    m_server->clearLog();
    form->readySubmit();
    QTRY_COMPARE(success.count(), 1);
    const QMap<QString, QString> sent = formOf(m_server->requestsTo(QStringLiteral("app/communityedit")).first());
    // The record gives names only, so 3 and 35 show that both were found in the dictionary: 庐阳区,
    // and 北一环 as its third area.
    QCOMPARE(sent.value("district"), QStringLiteral("3"));
    QCOMPARE(sent.value("areaid"), QStringLiteral("35"));
    QCOMPARE(sent.value("years"), QStringLiteral("2004"));
}

// A fee stored with its unit ("2.5元/㎡/月") opens as stored with no tip, and
// an edit that leaves it alone sends it back as it was.
void TestEstateForm::storedFeeOpensQuietAndGoesBackWhole()
{
    QVariantMap record = estateRecord();
    record[QStringLiteral("picture")] = QString();
    record[QStringLiteral("propertyfee")] = QStringLiteral("2.5元/㎡/月");
    QWidget host;
    host.resize(900, 700);
    host.show();
    auto *popup = estateforms::openArchiveForm(&host, record, false, nullptr);
    auto *form = popup->findChild<AddXiaoQuMessage *>();
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowExposed(popup->window()));
    // A tip could still appear shortly after the window is shown, so the test waits a moment
    // before it expects none.
    QTest::qWait(300);
    QCOMPARE(shownRefusal(), QString());
    auto *fee = form->findChild<QLineEdit *>(QStringLiteral("wuYeMoneyLineEdit"));
    QCOMPARE(fee->text(), QStringLiteral("2.5元/㎡/月"));
    // Its unit is not followed by the field's own.
    auto *unit = form->findChild<QLabel *>(QStringLiteral("label_unit_wuYeMoneyLineEdit"));
    // isVisibleTo() asks whether the label would show along with the form, so the result does not
    // depend on the state of the window around it.
    QVERIFY(!unit->isVisibleTo(form));
    // A bare number brings the field's own unit label back. Putting the stored text in again
    // afterwards leaves the form with the fee it was opened with, which is what the edit has to
    // post.
    fee->setText(QStringLiteral("2.5"));
    QVERIFY(unit->isVisibleTo(form));
    fee->setText(QStringLiteral("2.5元/㎡/月"));
    QSignalSpy success(form, &AddXiaoQuMessage::operateSuccess);
    m_server->clearLog();
    form->readySubmit();
    QTRY_COMPARE(success.count(), 1);
    QCOMPARE(formOf(m_server->requestsTo(QStringLiteral("app/communityedit")).first()).value("propertyfee"),
             QStringLiteral("2.5元/㎡/月"));
}
