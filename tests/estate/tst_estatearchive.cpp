#include "EstateFixture.h"
#include "../widgets/ScriptedAlerts.h"

#include "estate/EstateBuildingTable.h"
#include "estate/EstateListBars.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/OmitLabel.h"
#include "estate/BaseCommunityMessageDetailWidget.h"
#include "estate/BaseCommunityWidget.h"
#include "estate/ChooseDealToCommunityWidget.h"
#include "estate/ChooseXiaoQuWidget.h"
#include "estate/CommunityFileWidget.h"
#include "estate/CommunityMapRightShowWidget.h"
#include "estate/CommunityMessageListView.h"
#include "estate/MyCommunityWidget.h"
#include "estate/EstateArchiveLeastPage.h"

#include "core/AppGlobals.h"
#include "core/ReplyShape.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "core/LocalSocketServerObject.h"
#include "standin/server/StandinServer.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "widgets/keyboard/RowKeys.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/web/MyWeb.h"
#include "widgets/web/MyWebWidget.h"

#include "widgets/media/FileExport.h"
#include "widgets/media/HouseMessageCommunityPhotoItemView.h"

#include <QScrollArea>
#include <QApplication>
#include <QJsonArray>
#include <algorithm>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Returns the estate rows of a page in list order, skipping items of another type. The page must
// have a ScrollListWidget named "listWidget", because the result of the lookup is used at once.
// The pointers are good only until the list changes page, so callers ask again after paging or
// searching.
QList<CommunityMessageListView *> rowsOf(QWidget *page)
{
    QList<CommunityMessageListView *> rows;
    for (QWidget *item : page->findChild<ScrollListWidget *>(QStringLiteral("listWidget"))->items()) {
        if (auto *row = qobject_cast<CommunityMessageListView *>(item))
            rows << row;
    }
    return rows;
}

// Counts the listings the local store holds under an estate. A query that fails gives -1 and not
// 0, so a check for "no listings left" cannot pass on a broken query.
int listingsOf(RecordId estate)
{
    QSqlQuery query(BaseSqlObject::database(CompanyDB));
    query.prepare(QStringLiteral("select count(*) from house where mycommunityid = ?"));
    query.addBindValue(estate.value());
    return query.exec() && query.next() ? query.value(0).toInt() : -1;
}

// The estate of the local table with the most listings, and another one.
QPair<RecordId, RecordId> estatePair()
{
    // Ids are read in descending order of listing count, so the first of the pair has at least as
    // many as the second. With fewer than two estates the result is a pair of default ids, which
    // the merge test rejects through isValid().
    QSqlQuery query(BaseSqlObject::database(CompanyDB));
    query.exec(QStringLiteral("select mycommunityid, count(*) c from house group by mycommunityid order by c desc limit 2"));
    RecordIds ids;
    while (query.next())
        ids << RecordId::of(query.value(0));
    return ids.size() == 2 ? qMakePair(ids.at(0), ids.at(1)) : qMakePair(RecordId(), RecordId());
}

// Whether the own list's page shows every one of ids.
bool showsAll(MyCommunityWidget *own, const QStringList &ids)
{
    // Ids are compared as the text RecordId gives, so an id held as a number and one held as text
    // compare alike. Only the page now shown is looked at, not the whole list, and an empty ids
    // list counts as shown.
    QStringList shown;
    for (const QVariantMap &row : own->rows())
        shown << RecordId::of(row.value(QStringLiteral("id"))).toString();
    for (const QString &id : ids) {
        if (!shown.contains(id))
            return false;
    }
    return true;
}

// Joins the form fields in the order the request holds them, without encoding them again. A value
// keeps its own "&" and "=", so the text serves for comparing with an expected body, not for
// splitting back into fields. For example the fields pageindex 1 and pagesize 5 give
// "pageindex=1&pagesize=5".
QString bodyOf(const standin::Request &request)
{
    QStringList pairs;
    for (const auto &pair : request.form)
        pairs << pair.first + QLatin1Char('=') + pair.second;
    return pairs.join(QLatin1Char('&'));
}

} // namespace

// The estate archive against the demo stand-in: the batch import, the
// merge before deletion, the building map's edits and the chooser.
class TestEstateArchive : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds its tests through these private slots. It runs init and cleanup around a test
    // function, once more for every data row, and takes a slot whose name ends in _data as the
    // table for the function of the same name. A new test must therefore be declared here to run
    // at all.
    void init();
    void cleanup();

    void importFiveTickedOnTwoPages();
    void buildingTableFitsTheScreen();
    void mergeMovesListingsAndDropsOldEstate();
    void mergeCountsLeftOutAreNone_data();
    void mergeCountsLeftOutAreNone();
    void forgedMapAnswerChangesNothing_data();
    void forgedMapAnswerChangesNothing();
    void mapEditReachesStoreAndIsRefusedForAgent();
    void mapEditSendsABuildingPastAnIntWhole_data();
    void mapEditSendsABuildingPastAnIntWhole();
    void chooserDropsSupersededReplies();
    void chooserPicksByKeyboard();
    void chooserFollowsRights_data();
    void chooserFollowsRights();
    void rowNamesShowAsTyped();
    void chooserRowCountsAnEstatePastAnInt();
    void rowPricesShowWhole_data();
    void rowPricesShowWhole();
    void chooserKeepsItsPlaces_data();
    void chooserKeepsItsPlaces();
    void chooserTakesTheTyping();
    void ownListPaging();
    void ownListOpensALongIdAsItself();
    void refreshBringsTheOwnRowsBack_data();
    void refreshBringsTheOwnRowsBack();
    void districtPickersShowTheirArrow();
    void pageBarIsGreyUnderItsLabels();
    void addButtonSitsBesideTheTabs();
    void catalogueFiltersTravelUnchanged();
    void reversedPriceSearchesNothing_data();
    void reversedPriceSearchesNothing();
    void catalogueSearchWithoutHitsShowsNone_data();
    void catalogueSearchWithoutHitsShowsNone();
    void picturesSavedUnderFreeNames();
    void catalogueDetailFillsItsColumn();
    void catalogueDetailStepsLeaveNothingOfTheLastEstate();
    void catalogueDetailCountsPicturesAsItsViewer();
    void catalogueDetailShowsTheEstateAskedForLast();
    void catalogueDetailBigMapWaitsForTheEstateShown();
    void catalogueDetailStepsAndNamesTheEstateShown();

private:
    // Holds the server and the signed-in state for one run of a test function. It is made in init
    // and dropped in cleanup, so nothing scripted on the server carries over to the next test.
    std::unique_ptr<EstateFixture> m_fixture;
};

// Starts the fixture before synchronising, since the synchronisation needs the server to answer.
// If a check fails here, Qt Test does not run the test function that was to follow.
void TestEstateArchive::init()
{
    m_fixture = std::make_unique<EstateFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->sync());
    // Guards the demo data: tests below rely on several pages of estates and on estates with
    // listings, and would fail in confusing ways on a nearly empty store.
    QVERIFY(CommunityMessage_DataSqlTable().getCommunityCount(CommunitySearchParam()) > 10);
}

// Widgets the tests build on the stack are already gone when this runs, because they die as the
// test function returns. The fixture thus outlives the pages that talk to its server.
void TestEstateArchive::cleanup()
{
    m_fixture.reset();
}

// "添加小区" is a button beside the tabs, not a caption adrift in the
// middle of a wide bar.
void TestEstateArchive::addButtonSitsBesideTheTabs()
{
    CommunityFileWidget page;
    page.resize(1500, 760);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY(page.ownEstates());
    auto *add = page.findChild<QPushButton *>(QStringLiteral("addCommunityButton"));
    QVERIFY(add && add->isVisible());
    // The button's corner is translated into page coordinates, as its own position is relative to
    // its parent. On a page 1500 wide, a button less than 120 wide and centred would start near
    // 690, well past the limit of 400, so the check tells the two layouts apart.
    const QRect placed(add->mapTo(&page, QPoint()), add->size());
    QVERIFY2(placed.right() < 400 && placed.width() < 120, qPrintable(QStringLiteral("%1,%2 %3 wide")
                                                                         .arg(placed.x()).arg(placed.y()).arg(placed.width())));
}

// Ticks three estates on the last page but one and two on the last, imports them together and
// follows them into the own list of this window and of a second one. Going over two pages proves
// that ticks survive a change of page.
void TestEstateArchive::importFiveTickedOnTwoPages()
{
    ScriptedAlerts alerts;
    CommunityFileWidget page;
    page.resize(1100, 760);
    page.show();
    QTRY_VERIFY(page.ownEstates());
    const int ownBefore = CommunityMessage_DataSqlTable().getCommunityCount(CommunitySearchParam());

    page.changeTab(2);
    BaseCommunityWidget *catalogue = page.catalogue();
    QVERIFY(catalogue);
    // The catalogue's own estates (not yet the company's) come after its
    // company estates; go to the last pages, where they are.
    QTRY_COMPARE(rowsOf(catalogue).size(), 5);
    const int pages = catalogue->paging().count;
    QVERIFY(pages > 3);
    auto *current = catalogue->findChild<QLineEdit *>(QStringLiteral("currentPageIndexEdit"));
    // The last page but one is chosen because it is full, while the last may be short. Three ticks
    // fit here, and the last page then has to supply only two, which is checked after the step to
    // it.
    current->setText(QString::number(pages - 1));
    // The first page's rows stay until the page asked for arrives.
    const RecordId firstOfFirstPage = RecordId::of(rowsOf(catalogue).first()->getData().value("id"));
    catalogue->findChild<QPushButton *>(QStringLiteral("jumpBtn"))->click();
    QTRY_COMPARE(catalogue->paging().index, pages - 1);
    QTRY_VERIFY(RecordId::of(rowsOf(catalogue).first()->getData().value("id")) != firstOfFirstPage);
    QTRY_COMPARE(rowsOf(catalogue).size(), 5);

    page.findChild<QPushButton *>(QStringLiteral("pushButton_startImport"))->click();
    // In import mode a click on a row ticks it. Outside that mode the same click would open the
    // estate, so the mode has to be on before the loop.
    QVERIFY(catalogue->isImportMode());
    QStringList ticked;
    for (int i = 0; i < 3; ++i) {
        CommunityMessageListView *row = rowsOf(catalogue).at(i);
        QTest::mouseClick(row, Qt::LeftButton);
        ticked << RecordId::of(row->getData().value("id")).toString();
    }
    // Pressed as the user presses it, right after the ticks.
    QTest::mouseClick(catalogue->findChild<QPushButton *>(QStringLiteral("nextPage")), Qt::LeftButton);
    QTRY_COMPARE(catalogue->paging().index, pages);
    // The page number may change before the rows do. The first row of the page left behind was
    // ticked, so a first row that is not among the ticked ids proves the new rows are in.
    QTRY_VERIFY(!rowsOf(catalogue).isEmpty() && !ticked.contains(RecordId::of(rowsOf(catalogue).first()->getData().value("id")).toString()));
    QVERIFY(rowsOf(catalogue).size() >= 2);
    // The second page's two are ticked by the keyboard: the list, which the
    // clicks left the keyboard on, marks a row by Down, and Space ticks it.
    auto *area = catalogue->findChild<ScrollListWidget *>(QStringLiteral("listWidget"))->findChild<QScrollArea *>();
    // One Down a round is enough: the first moves the keyboard onto row 0 and the second from
    // there onto row 1. The row's own checked state is tested, so a mark on the wrong row would
    // show.
    for (int i = 0; i < 2; ++i) {
        CommunityMessageListView *row = rowsOf(catalogue).at(i);
        QTest::keyClick(area, Qt::Key_Down);
        QTest::keyClick(area, Qt::Key_Space);
        QVERIFY(row->isChecked());
        ticked << RecordId::of(row->getData().value("id")).toString();
    }
    auto *sure = page.findChild<QPushButton *>(QStringLiteral("pushButton_import_sure"));
    // Three ticks from the first page and two from the second make the 5 in the caption. The next
    // comparison is of lists, so it also demands that the ids are kept in the order of ticking.
    QCOMPARE(sure->text(), QStringLiteral("确定导入(5条)"));
    QCOMPARE(page.chosenIds(), ticked);

    // A second window of the same user, already showing its own estates,
    // that hears of the import only through the LAN bus.
    MyCommunityWidget otherWindow;
    otherWindow.show();
    // The second window must not show the ids yet, otherwise finding them there at the end would
    // prove nothing about the import.
    QTRY_VERIFY(!showsAll(&otherWindow, ticked));

    m_fixture->server().clearLog();
    // The probe listens on the same channel as the windows and is bound before the import is sent,
    // since a message sent earlier would be missed. The spy on it shows that the news went out on
    // the bus at all.
    LocalSocketServerObject probe(CommunityMsg);
    probe.startBind();
    QSignalSpy heard(&probe, &LocalSocketServerObject::reviceMsg);
    sure->click();
    sure->click();   // a second click while the first is out sends nothing
    // One request with the five ids in ticking order, then the store
    // synchronisation; its "refresh_community" reloads the own list.
    QTRY_VERIFY_WITH_TIMEOUT(CommunityMessage_DataSqlTable().getCommunityCount(CommunitySearchParam()) == ownBefore + 5, 20000);
    const QList<standin::Request> imports = m_fixture->server().requestsTo(QStringLiteral("app/savetocommunitymore"));
    QCOMPARE(imports.size(), 1);
    QCOMPARE(imports.first().field("ids"), ticked.join(','));
    QVERIFY(!catalogue->isImportMode());
    // After the import the page is back as before: the mode is off and the ticks are forgotten. A
    // leftover tick would slip into the next import.
    QCOMPARE(sure->text(), QStringLiteral("确定导入(0条)"));

    QTRY_VERIFY_WITH_TIMEOUT(heard.count() > 0, kTestWaitMs);
    page.changeTab(1);
    MyCommunityWidget *own = page.ownEstates();
    QTRY_VERIFY_WITH_TIMEOUT(showsAll(own, ticked), kTestWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(showsAll(&otherWindow, ticked), kTestWaitMs);
}

// Deletes the estate with the most listings by merging it into another, then checks the store
// before and after a synchronisation. The counts are taken first, because the final check needs
// both the listings that move and those the target already held.
void TestEstateArchive::mergeMovesListingsAndDropsOldEstate()
{
    ScriptedAlerts alerts;
    const QPair<RecordId, RecordId> pair = estatePair();
    QVERIFY(pair.first.isValid() && pair.second.isValid());
    const RecordId before = pair.first, target = pair.second;
    const int moving = listingsOf(before);
    const int held = listingsOf(target);
    QVERIFY(moving > 0);
    const QString name = CommunityMessage_DataSqlTable().getCommunity(before).value("name").toString();

    ChooseDealToCommunityWidget dialog;
    dialog.setBeforeId(before);
    dialog.show();
    // The estate being deleted is never offered, even when its name is typed.
    dialog.lineEdit()->setText(name);
    // Results are expected as soon as the text is set, without a wait. The check that there are
    // some matters: over an empty list the loop below would pass without testing a row.
    QVERIFY(!dialog.results().isEmpty());
    for (QWidget *item : dialog.resultList()->items()) {
        auto *row = qobject_cast<ChooseXiaoQuItemView *>(item);
        QVERIFY(row);
        QVERIFY(RecordId::of(row->itemData().value("id")) != before);
    }
    dialog.lineEdit()->clear();
    QTRY_VERIFY(dialog.resultList()->items().size() >= 19);

    QSignalSpy merged(&dialog, &ChooseDealToCommunityWidget::deleteAndDealSuccess);
    // The target is found by its name and taken by the keyboard: Down to its
    // row, Return.
    dialog.lineEdit()->setText(CommunityMessage_DataSqlTable().getCommunity(target).value("name").toString());
    // The target's row is found by id, because a search by name may bring several estates. The
    // value stays -1 when the target is not offered, and the test stops there instead of pressing
    // keys blindly.
    int targetRow = -1;
    const QList<QWidget *> rows = dialog.resultList()->items();
    for (int i = 0; i < rows.size() && targetRow < 0; ++i) {
        if (RecordId::of(qobject_cast<ChooseXiaoQuItemView *>(rows.at(i))->itemData().value("id")) == target)
            targetRow = i;
    }
    QVERIFY(targetRow >= 0);
    // The first Down goes from the text field to row 0, so reaching a row takes one press more
    // than its index. A target at row 2 needs three presses, which is why the loop includes
    // targetRow itself.
    for (int i = 0; i <= targetRow; ++i)
        QTest::keyClick(dialog.lineEdit(), Qt::Key_Down);
    QCOMPARE(keyboardRowOf(dialog.resultList()), rows.at(targetRow));
    QTest::keyClick(dialog.lineEdit(), Qt::Key_Return);
    // Shared listings ask first; "继续处理" carries on.
    QTRY_VERIFY(merged.count() == 1 || !alerts.shown.isEmpty());
    // Both ways are valid and depend on whether the two estates share listings. Without a question
    // the merge is already reported; with one, the box's signal is sent as if its button had been
    // pressed.
    if (merged.isEmpty()) {
        AlertWidget *box = alerts.waitForBox(0);
        QVERIFY(box);
        emit box->sureClick();
    }
    QTRY_COMPARE(merged.count(), 1);
    // Success removes the estate itself from the local store at once, while its listings still
    // carry the old id. The two kinds of data catch up at different times, so code reading
    // listings here must cope with an estate that is gone.
    QVERIFY(CommunityMessage_DataSqlTable().getCommunity(before).isEmpty());
    QCOMPARE(listingsOf(before), moving);   // locally, until the next synchronisation

    QVERIFY(m_fixture->sync());
    QCOMPARE(listingsOf(before), 0);
    // Nothing may be lost or counted twice on the way: if 7 listings move to an estate that held
    // 4, it must now have 11.
    QCOMPARE(listingsOf(target), held + moving);

    // Gone from the choices of a later merge too.
    ChooseDealToCommunityWidget later;
    // The target takes the place of the estate to be deleted here, so the dialog's own exclusion
    // applies to the target. If the old estate is missing from the hits, it is because it no
    // longer exists.
    later.setBeforeId(target);
    later.lineEdit()->setText(name);
    for (const QVariantMap &hit : later.results())
        QVERIFY(RecordId::of(hit.value("id")) != before);
}

// The duplicate check may leave a count out: none shared of that kind. A
// count that is there but no number is still a wrong reply.
void TestEstateArchive::mergeCountsLeftOutAreNone_data()
{
    // The reply column is the answer of the duplicate check as the dialog gets it. A row with text
    // in the second column expects a box containing that text and no merge sent. With 2 for sale
    // and the rent count left out, the missing count is shown as 0.
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("shown");   // empty: merged without a question
    QTest::newRow("both left out") << QJsonObject{} << QString();
    QTest::newRow("sale left out") << QJsonObject{{"reprentcount", 0}} << QString();
    QTest::newRow("rent left out") << QJsonObject{{"repsellcount", 2}} << QStringLiteral("重复出售2套、出租0套");
    QTest::newRow("count no number") << QJsonObject{{"repsellcount", "两"}, {"reprentcount", 0}}
                                     << replyshape::wrongShapeText();
}

// Hands the reply straight to the dialog, so the duplicate check needs no scripting. What follows
// is judged by the delete requests that reach the server.
void TestEstateArchive::mergeCountsLeftOutAreNone()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QString, shown);
    ScriptedAlerts alerts;
    const RecordId before = estatePair().first;
    ChooseDealToCommunityWidget dialog;
    dialog.setBeforeId(before);
    dialog.checkRepeatResult(reply);
    // Counts only delete requests that carry this estate's id. The comparison yields true or
    // false, which adds 1 or 0.
    const auto merges = [&] {
        int n = 0;
        for (const standin::Request &sent : m_fixture->server().requestsTo(QStringLiteral("app/communitydelete")))
            n += sent.field("id") == before.toString();
        return n;
    };
    if (shown.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(merges(), 1, 20000);
        // A box may be open by now for another reason, so its mere presence is no failure. Only a
        // first box that speaks of duplicates would mean that the dialog asked where it should
        // have gone ahead.
        QVERIFY(alerts.shown.isEmpty() || !alerts.shown.first()->findChild<QLabel *>(QStringLiteral("contentLabel"))
                                               ->text().contains(QStringLiteral("重复")));
        return;
    }
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QVERIFY(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text().contains(shown));
    // The box is still open and unanswered, so no delete may be on its way. This holds for the
    // question about shared listings and for the malformed count alike.
    QCOMPARE(merges(), 0);
}

// Opens the building table on the first building of an estate and checks the pop-up's size against
// the screen it runs on. The estate's buildings are stored as JSON text in its "building" field,
// so they are parsed first to get a building id.
void TestEstateArchive::buildingTableFitsTheScreen()
{
    ScriptedAlerts alerts;
    const RecordId id = estatePair().first;
    const QJsonArray buildings = QJsonDocument::fromJson(
        CommunityMessage_DataSqlTable().getCommunity(id).value("building").toString().toUtf8()).array();
    QVERIFY(!buildings.isEmpty());
    QWidget map;
    map.resize(400, 300);
    map.show();
    QVERIFY(openBuildingTable(&map, id, RecordId::of(buildings.first().toObject().value("id")), {}));
    auto *popup = map.findChild<CommonAddWidget *>();
    QVERIFY(popup);
    // 950 × 750 under its title bar where the screen has the room, and
    // never past the screen's available area.
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    QCOMPARE(popup->size(), QSize(950, 790).boundedTo(available));
    QVERIFY(popup->frameGeometry().width() <= available.width() && popup->frameGeometry().height() <= available.height());
    popup->close();
}

void TestEstateArchive::forgedMapAnswerChangesNothing_data()
{
    // The first two rows are no JSON object at all. Each later row is an object with one thing
    // wrong and the rest well formed, so a check that is dropped from the panel shows up as one
    // failing row.
    QTest::addColumn<QString>("answer");
    QTest::newRow("no JSON") << "<script>alert(1)</script>";
    QTest::newRow("array") << R"([{"name":"x"}])";
    // A longitude lies between -180 and 180, so 200 is a number but no place on the map.
    QTest::newRow("longitude out of range") << R"({"name":"甲","lng":"200","lat":"30","buildingData":[]})";
    QTest::newRow("latitude a script") << R"({"name":"甲","lng":"103.1","lat":"1;drop table","buildingData":[]})";
    QTest::newRow("buildings not a list") << R"({"name":"甲","lng":"103.1","lat":"36","buildingData":"[]"})";
    QTest::newRow("building not an object") << R"({"name":"甲","lng":"103.1","lat":"36","buildingData":[3]})";
    // Text as such is no reason to refuse a building id: the text "3000000000" is accepted in a
    // test further down. This one is refused because it does not read as a number.
    QTest::newRow("building id a text") << R"({"name":"甲","lng":"103.1","lat":"36","buildingData":[{"id":"1 or 1=1","name":"1"}]})";
    QTest::newRow("no name") << R"({"lng":"103.1","lat":"36","buildingData":[]})";
}

// Feeds a malformed answer of the map page to the panel and checks that it is refused as a whole.
// The refusal has to be signalled before the call returns, since it is counted without waiting.
void TestEstateArchive::forgedMapAnswerChangesNothing()
{
    QFETCH(QString, answer);
    ScriptedAlerts alerts;
    const RecordId id = estatePair().first;
    const CommunityRecord before = CommunityMessage_DataSqlTable().getCommunity(id);
    CommunityMapRightShowWidget panel;
    panel.setCommunityData(before);
    QSignalSpy refused(&panel, &CommunityMapRightShowWidget::editRefused);
    m_fixture->server().clearLog();
    panel.modifyLouDongMsg(answer);
    QCOMPARE(refused.count(), 1);
    QVERIFY(alerts.waitForBox(0));
    // An empty log right after the call would prove little, because a request could still be on
    // its way. Settling first makes the check of the log mean something.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QVERIFY(m_fixture->server().requestsTo(QStringLiteral("app/buildingModify")).isEmpty());
    QVERIFY(m_fixture->sync());
    // The record is compared after a synchronisation, so a change made on the server would be seen
    // as well as one made only in the local store.
    QCOMPARE(CommunityMessage_DataSqlTable().getCommunity(id), before);
}

// Saves an edit with full rights and follows it into the store, then tries the same edit as an
// agent twice: once with the agent's own rights, and once with the client made to believe it has
// more.
void TestEstateArchive::mapEditReachesStoreAndIsRefusedForAgent()
{
    ScriptedAlerts alerts;
    const RecordId id = estatePair().first;
    CommunityRecord record = CommunityMessage_DataSqlTable().getCommunity(id);
    CommunityMapRightShowWidget panel;
    panel.setCommunityData(record);
    QSignalSpy refreshed(&panel, &CommunityMapRightShowWidget::refreshBaseMsg);
    // Extra keys of the page (another estate's id) are not taken.
    const QString answer = QString::fromUtf8(QJsonDocument(QJsonObject{
        {"id", 1}, {"name", "阳光&花园=+%"}, {"lng", "103.8512"}, {"lat", "36.0611"}, {"extra", "x"},
        {"buildingData", QJsonArray{QJsonObject{{"id", 0}, {"name", QStringLiteral("O\u00271")}, {"lng", "103.85"},
                                                {"lat", "36.06"}, {"unit", 2}}}}}).toJson(QJsonDocument::Compact));
    panel.modifyLouDongMsg(answer);
    QTRY_COMPARE_WITH_TIMEOUT(refreshed.count(), 1, 20000);
    const QList<standin::Request> sent = m_fixture->server().requestsTo(QStringLiteral("app/buildingModify"));
    QCOMPARE(sent.size(), 1);
    // The page's answer carried id 1, yet the request must name the estate the panel was given.
    // Otherwise an answer could redirect an edit to another estate.
    QCOMPARE(RecordId::of(sent.first().field("id")), id);
    const CommunityRecord after = CommunityMessage_DataSqlTable().getCommunity(id);
    QCOMPARE(after.value("name").toString(), QStringLiteral("阳光&花园=+%"));
    QCOMPARE(after.value("lng").toString(), QStringLiteral("103.8512"));
    const QJsonArray buildings = QJsonDocument::fromJson(after.value("building").toString().toUtf8()).array();
    QCOMPARE(buildings.size(), 1);
    QCOMPARE(buildings.first().toObject().value("name").toString(), QStringLiteral("O\u00271"));
    // The building was sent with id 0 and must have a valid id in the store, so a real id has been
    // given to it on the way.
    QVERIFY(RecordId::of(buildings.first().toObject().value("id")).isValid());

    // An agent (no right 19, no manager) may not edit, in this client or
    // at the server.
    const QVariantMap agent = m_fixture->agent();
    QVERIFY(!agent.isEmpty());
    // Signing in and synchronising replace the user and the store's contents, so the panel for the
    // agent is built and filled only afterwards. The edit tried is the very one that succeeded
    // above.
    QVERIFY(m_fixture->signIn(agent.value("phone").toString()));
    QVERIFY(m_fixture->sync());
    CommunityMapRightShowWidget agentPanel;
    agentPanel.setCommunityData(CommunityMessage_DataSqlTable().getCommunity(id));
    QSignalSpy agentRefused(&agentPanel, &CommunityMapRightShowWidget::editRefused);
    m_fixture->server().clearLog();
    agentPanel.modifyLouDongMsg(answer);
    QCOMPARE(agentRefused.count(), 1);
    QVERIFY(m_fixture->server().requestsTo(QStringLiteral("app/buildingModify")).isEmpty());
    // The server refuses a forged request as well.
    m_fixture->setUser(agent.value("phone").toString(), true, {19});
    QSignalSpy forcedRefresh(&agentPanel, &CommunityMapRightShowWidget::refreshBaseMsg);
    agentPanel.modifyLouDongMsg(answer);
    QTRY_COMPARE(m_fixture->server().requestsTo(QStringLiteral("app/buildingModify")).size(), 1);
    // The answer has to be in before the count of zero is read. A refused edit must not report a
    // refresh, or the page would show a change that was never saved.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(forcedRefresh.count(), 0);
}

void TestEstateArchive::mapEditSendsABuildingPastAnIntWhole_data()
{
    // Both rows mean the same building, 3000000000, which is above 2147483647, the largest 32-bit
    // int. The map page may return an id as a JSON number or as text, and either has to survive.
    QTest::addColumn<QJsonValue>("building");
    QTest::newRow("a number") << QJsonValue(3000000000.0);
    QTest::newRow("its text") << QJsonValue(QStringLiteral("3000000000"));
}

// The map page answers the buildings it was given: one past an int is
// moved as itself, on its own estate, never refused as a malformed answer.
void TestEstateArchive::mapEditSendsABuildingPastAnIntWhole()
{
    QFETCH(QJsonValue, building);
    ScriptedAlerts alerts;
    CommunityRecord record = CommunityMessage_DataSqlTable().getCommunity(estatePair().first);
    // The estate gets a large id of its own, one higher than the building's. Because the two
    // differ, a request that mixed them up would fail the checks below.
    record.insert(QStringLiteral("id"), QStringLiteral("3000000001"));
    CommunityMapRightShowWidget panel;
    panel.setCommunityData(record);
    QSignalSpy refused(&panel, &CommunityMapRightShowWidget::editRefused);
    // The answer is scripted as a success, so the test judges only what the panel sends and does
    // not depend on the server knowing such an estate.
    m_fixture->server().script(QStringLiteral("app/buildingModify"), standin::Reply::envelope(200));
    m_fixture->server().clearLog();
    panel.modifyLouDongMsg(QString::fromUtf8(
        QJsonDocument(QJsonObject{{"name", QStringLiteral("阳光花园")}, {"lng", "103.8512"}, {"lat", "36.0611"},
                                  {"buildingData", QJsonArray{QJsonObject{{"id", building}, {"name", "1"}, {"lng", "103.85"},
                                                                          {"lat", "36.06"}, {"unit", "2"}}}}})
            .toJson(QJsonDocument::Compact)));
    QCOMPARE(refused.count(), 0);
    QTRY_COMPARE(m_fixture->server().requestsTo(QStringLiteral("app/buildingModify")).size(), 1);
    const standin::Request sent = m_fixture->server().requestsTo(QStringLiteral("app/buildingModify")).first();
    QCOMPARE(sent.field("id"), QStringLiteral("3000000001"));
    const QJsonArray buildings = QJsonDocument::fromJson(sent.field("building").toUtf8()).array();
    QCOMPARE(buildings.size(), 1);
    // Comparing as RecordId accepts the building's id as a number or as text, so the check is on
    // the value and not on its JSON type.
    QCOMPARE(RecordId::of(buildings.first().toObject().value("id")), RecordId::of("3000000000"));
    QVERIFY(testwaits::settle(&m_fixture->server()));
}

// Starts a slow search and then a fast one, and checks that the late answer to the first does not
// replace the hits of the second.
void TestEstateArchive::chooserDropsSupersededReplies()
{
    ScriptedAlerts alerts;
    // The first search answers slowly, the second at once: the rows are
    // those of the second whatever order the answers come in.
    m_fixture->server().setHandler(QStringLiteral("app/search"), [](const standin::Request &request) {
        // The old search is held back for 600 ms, long enough for the newer one to be sent
        // meanwhile. Other searches get their own key back as the hit's name, so the rows show
        // which request they belong to.
        if (request.field("key") == QStringLiteral("旧")) {
            QThread::msleep(600);
            return standin::Reply::envelope(200, QJsonArray{QJsonObject{{"id", 1}, {"myid", 1}, {"name", "旧的"}}});
        }
        return standin::Reply::envelope(200, QJsonArray{QJsonObject{{"id", 2}, {"myid", 2}, {"name", request.field("key")}}});
    });
    ChooseXiaoQuWidget chooser;
    chooser.show();
    QSignalSpy chosen(&chooser, &ChooseXiaoQuWidget::chooseItem);
    chooser.lineEdit()->setText(QStringLiteral("旧"));
    chooser.downloadXiaoQu();
    QTRY_COMPARE(m_fixture->server().requestsTo(QStringLiteral("app/search")).size(), 1);   // the slow one is out first
    chooser.lineEdit()->setText(QStringLiteral("阳光&花园"));
    chooser.downloadXiaoQu();
    QTRY_VERIFY(!chooser.results().isEmpty());
    QVERIFY(testwaits::settle(&m_fixture->server()));   // the slow answer came and was dropped
    QCOMPARE(chooser.results().first().value("name").toString(), QStringLiteral("阳光&花园"));
    for (const QVariantMap &hit : chooser.results())
        QVERIFY(hit.value("name").toString() != QStringLiteral("旧的"));
    const QList<standin::Request> searches = m_fixture->server().requestsTo(QStringLiteral("app/search"));
    // Looks for one search with the exact key instead of counting requests, so the test does not
    // depend on how many searches a change of text sets off. The "&" in the key must arrive as
    // part of the value.
    QVERIFY(std::any_of(searches.begin(), searches.end(),
                        [](const standin::Request &search) { return search.field("key") == QStringLiteral("阳光&花园"); }));
}

// By keyboard alone: Down and Up walk the hits from the search text, Return
// picks the one the keyboard is on and searches while it is on none.
void TestEstateArchive::chooserPicksByKeyboard()
{
    // Three hits come back whatever the key, so the walk by keyboard has known rows to move over.
    m_fixture->server().setHandler(QStringLiteral("app/search"), [](const standin::Request &) {
        return standin::Reply::envelope(200, QJsonArray{QJsonObject{{"id", 1}, {"myid", 1}, {"name", "甲园"}},
                                                        QJsonObject{{"id", 2}, {"myid", 2}, {"name", "乙园"}},
                                                        QJsonObject{{"id", 3}, {"myid", 3}, {"name", "丙园"}}});
    });
    ChooseXiaoQuWidget chooser;
    chooser.show();
    QSignalSpy chosen(&chooser, &ChooseXiaoQuWidget::chooseItem);
    chooser.lineEdit()->setText(QStringLiteral("园"));
    // The count is taken after the text is set and before Return, so a search the typing may
    // already have sent is not mistaken for the one Return starts.
    const int asked = m_fixture->server().requestsTo(QStringLiteral("app/search")).size();
    QTest::keyClick(chooser.lineEdit(), Qt::Key_Return);
    QTRY_VERIFY(m_fixture->server().requestsTo(QStringLiteral("app/search")).size() > asked);
    QTRY_VERIFY(chooser.results().size() >= 2);
    QCOMPARE(chosen.size(), 0);
    // Down goes to 甲园, the second Down to 乙园 and Up back to 甲园, so Return must pick the first hit.
    // Had Up been ignored, 乙园 would have been picked.
    QTest::keyClick(chooser.lineEdit(), Qt::Key_Down);
    QTest::keyClick(chooser.lineEdit(), Qt::Key_Down);
    QTest::keyClick(chooser.lineEdit(), Qt::Key_Up);
    QTest::keyClick(chooser.lineEdit(), Qt::Key_Return);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().toMap().value("name").toString(), QStringLiteral("甲园"));
}

void TestEstateArchive::chooserFollowsRights_data()
{
    // Right 18 or being a manager brings every hit and the manual row, even when the caller does
    // not ask for that row. Without either, the hit whose myid is 0 is left out, and the manual
    // row appears only on request and cannot be chosen.
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<bool>("showManualAdd");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("manualChosen");
    const QStringList all{"甲", "乙", "手动添加(园)"};
    QTest::newRow("right 18") << false << QList<int>{18} << false << all << true;
    QTest::newRow("manager") << true << QList<int>{} << false << all << true;
    QTest::newRow("neither, manual offered") << false << QList<int>{} << true << QStringList{"甲", "手动添加(园)"} << false;
    QTest::newRow("neither") << false << QList<int>{} << false << QStringList{"甲"} << false;
}

// Sets the user's rights before the chooser is built, compares the names offered and then presses
// the manual row where there is one. The two hits differ in myid, 7 and 0, which is what the
// rights decide on.
void TestEstateArchive::chooserFollowsRights()
{
    QFETCH(bool, manager);
    QFETCH(QList<int>, rights);
    QFETCH(bool, showManualAdd);
    QFETCH(QStringList, rows);
    QFETCH(bool, manualChosen);
    ScriptedAlerts alerts;
    m_fixture->setUser(m_fixture->demoPhone(), manager, rights);
    m_fixture->server().setHandler(QStringLiteral("app/search"), [](const standin::Request &) {
        return standin::Reply::envelope(200, QJsonArray{QJsonObject{{"id", 7}, {"myid", 7}, {"name", "甲"}},
                                                        QJsonObject{{"id", 8}, {"myid", 0}, {"name", "乙"}}, 3});
    });
    ChooseXiaoQuWidget chooser;
    QSignalSpy chosen(&chooser, &ChooseXiaoQuWidget::chooseItem);
    chooser.setSearchText(QStringLiteral("园"), showManualAdd);
    QTRY_VERIFY(!chooser.results().isEmpty());
    QStringList names;
    for (const QVariantMap &hit : chooser.results())
        names << hit.value("name").toString();
    QCOMPARE(names, rows);
    if (!rows.last().startsWith(QStringLiteral("手动添加")))
        return;
    // With its signals blocked the field changes without telling the chooser, so the rows stay as
    // they are. The manual row still reads 园 in its caption, and the press must take the text the
    // field holds now.
    chooser.lineEdit()->blockSignals(true);
    chooser.lineEdit()->setText(QStringLiteral("新园 & 1"));
    chooser.lineEdit()->blockSignals(false);
    auto *manual = qobject_cast<ChooseXiaoQuItemView *>(chooser.findChild<ScrollListWidget *>("resultListWidget")->items().last());
    QVERIFY(manual);
    QTest::mouseClick(manual, Qt::LeftButton);
    QCOMPARE(chosen.count(), manualChosen ? 1 : 0);
    if (manualChosen) {
        QCOMPARE(chosen.first().first().toMap().value("name").toString(), QStringLiteral("新园 & 1"));
        // An entry typed by hand is no known estate, so its id has to read as 0. A map without an
        // id passes too, because toInt() gives 0 for a missing value.
        QCOMPARE(chosen.first().first().toMap().value("id").toInt(), 0);
    } else {
        // Without the right, pressing the row must tell the user why nothing is chosen, instead of
        // staying silent.
        QVERIFY(alerts.waitForBox(0));
    }
}

// The refresh button empties the own list while the store synchronises;
// whatever the synchronisation brings (nothing new, a failure), the rows
// are back once it is over.
void TestEstateArchive::refreshBringsTheOwnRowsBack_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("nothing new") << false;
    QTest::newRow("server fails") << true;
}

void TestEstateArchive::refreshBringsTheOwnRowsBack()
{
    // The number of rows before the refresh is the measure for afterwards. In the failing case the
    // server is scripted to answer 500, and the list must still come back to that number.
    QFETCH(bool, fails);
    ScriptedAlerts alerts;
    CommunityFileWidget page;
    page.resize(1400, 800);
    page.show();
    QTRY_VERIFY(page.ownEstates());
    MyCommunityWidget *own = page.ownEstates();
    QTRY_VERIFY(!rowsOf(own).isEmpty());
    const int shown = rowsOf(own).size();
    if (fails)
        m_fixture->server().script(QStringLiteral("app/synchousebook"), standin::Reply::envelope(500));
    // The count of answers is noted before the click. Comparing rows straight away could succeed
    // on the old list before it has been emptied, so the test waits for a new answer and then for
    // the overlay to go.
    const int answered = m_fixture->server().answerCount(QStringLiteral("app/synchousebook"));
    page.findChild<QToolButton *>(QStringLiteral("refreshToolButton"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture->server().answerCount(QStringLiteral("app/synchousebook")) > answered, 20000);
    // The overlay of the synchronisation goes when it is over.
    const auto busy = [&page] {
        for (QProgressIndicator *indicator : page.findChildren<QProgressIndicator *>()) {
            if (indicator->isAnimated())
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!busy(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(rowsOf(own).size(), shown, 20000);
}

// Walks the own list's page bar: steps of ten pages, the warnings at both ends, a new page size
// and a page number that is no number.
void TestEstateArchive::ownListPaging()
{
    ScriptedAlerts alerts;
    QList<CommunityRecord> more;
    // Nothing is inserted until the loop is over, so the limit stays the same on every pass. A
    // store of 30 estates gives ids 1 to 110. The total is counted again afterwards instead of
    // being taken as 140.
    for (int id = 1; id <= 140 - CommunityMessage_DataSqlTable().getCommunityCount(CommunitySearchParam()); ++id)
        more << CommunityRecord{{"id", id}, {"name", QStringLiteral("园%1").arg(id)}, {"lasttime", "2018/01/01 00:00:00"}};
    CommunityMessage_DataSqlTable().insertCommunities(more);
    MyCommunityWidget own;
    const int total = CommunityMessage_DataSqlTable().getCommunityCount(CommunitySearchParam());
    // Adding 4 before dividing rounds up to whole pages of 5: 140 estates give 144 / 5 = 28 pages,
    // and 141 give 145 / 5 = 29.
    QCOMPARE(own.paging().count, (total + 4) / 5);
    // The steps below need this range. Page 21 must exist so that two steps of ten from page 1
    // succeed, and page 31 must not, so that the third one is refused.
    QVERIFY(own.paging().count >= 21 && own.paging().count < 31);
    auto click = [&own](const char *name) { own.findChild<QPushButton *>(QLatin1String(name))->click(); };
    // Collects the texts of all boxes shown so far, not just the newest. That is enough here
    // because the two warnings looked for differ. An entry is tested before use, as a box may be
    // gone by then.
    auto warnings = [&alerts] {
        QStringList texts;
        for (const auto &box : alerts.shown) {
            if (box)
                for (QLabel *label : box->findChildren<QLabel *>())
                    texts << label->text();
        }
        return texts.join('|');
    };
    click("lastTenPushButton");
    QTRY_VERIFY(warnings().contains(QStringLiteral("当前已经是第一页了")));
    click("nextTenPushButton");
    QCOMPARE(own.paging().index, 11);
    click("nextTenPushButton");
    QCOMPARE(own.paging().index, 21);
    click("nextTenPushButton");
    // Refused at the end, the step leaves the list on page 21 instead of moving it to the last
    // page.
    QCOMPARE(own.paging().index, 21);
    QTRY_VERIFY(warnings().contains(QStringLiteral("超出最大页数！")));
    click("lastTenPushButton");
    QCOMPARE(own.paging().index, 11);
    // The page number alone could change without the rows, so the first row is compared with what
    // the store gives for page 11 at 5 a page.
    QCOMPARE(RecordId::of(own.rows().first().value("id")),
             RecordId::of(CommunityMessage_DataSqlTable().getCommunityList(CommunitySearchParam(), 11, 5, {"id"}).first().value("id")));
    // Typing 25 a character at a time takes the 2 and leaves out the 25.
    auto *size = own.findChild<QLineEdit *>(QStringLiteral("pageNumEdit"));
    size->clear();
    QTest::keyClicks(size, QStringLiteral("25"));
    QCOMPARE(own.paging().size, 2);
    auto *page = own.findChild<QLineEdit *>(QStringLiteral("currentPageIndexEdit"));
    // Text that is no number leads to page 1 and not to an error. The same jump puts the size
    // field back to 2, the size in force, after the 25 that was not taken.
    page->setText(QStringLiteral("页"));
    click("jumpBtn");
    QCOMPARE(own.paging().index, 1);
    QCOMPARE(own.rows().size(), 2);
    QCOMPARE(size->text(), QStringLiteral("2"));
}

// An estate whose id passes what an int holds opens from the own list as
// itself, and its deletion asks about that estate, never estate 0.
void TestEstateArchive::ownListOpensALongIdAsItself()
{
    ScriptedAlerts alerts;
    // 3000000000 does not fit a 32-bit int, hence the explicit qint64. The estate is then found by
    // its unique name, so that it is the one row there is to click.
    CommunityMessage_DataSqlTable().insertCommunities(
        {CommunityRecord{{"id", qint64(3000000000)}, {"name", QStringLiteral("长号园")}, {"lasttime", "2018/01/01 00:00:00"}}});
    MyCommunityWidget own;
    own.resize(1200, 700);
    own.show();
    own.findChild<QLineEdit *>(QStringLiteral("xiaoQuNameLineEdit"))->setText(QStringLiteral("长号园"));
    own.findChild<QPushButton *>(QStringLiteral("searchButton"))->click();
    QTRY_COMPARE(rowsOf(&own).size(), 1);
    QTest::mouseClick(rowsOf(&own).first(), Qt::LeftButton);
    EstateArchiveLeastPage *shown = nullptr;
    // The assignment stands inside the macro on purpose: the lookup is repeated until the detail
    // page has been created, and the pointer is kept for the steps that follow.
    QTRY_VERIFY((shown = own.findChild<EstateArchiveLeastPage *>()) != nullptr);
    QCOMPARE(shown->shownRecord().value(QStringLiteral("name")).toString(), QStringLiteral("长号园"));
    // A count of 0 listings lets the deletion go ahead, and the delete request has its answer
    // ready too. Both are scripted before the button is pressed, since confirming the box sets off
    // the first request.
    m_fixture->server().script(QStringLiteral("app/communityhousecount"), standin::Reply::envelope(200, QJsonObject{{"count", 0}}));
    m_fixture->server().script(QStringLiteral("app/communitydelete"), standin::Reply::envelope(200));
    shown->findChild<QPushButton *>(QStringLiteral("pushButton_delete"))->click();
    AlertWidget *sure = alerts.waitForBox();
    QVERIFY(sure);
    emit sure->sureClick();
    QTRY_COMPARE(m_fixture->server().answerCount(QStringLiteral("app/communityhousecount")), 1);
    QCOMPARE(m_fixture->server().requestsTo(QStringLiteral("app/communityhousecount")).first().field(QStringLiteral("id")),
             QStringLiteral("3000000000"));
}

void TestEstateArchive::rowPricesShowWhole_data()
{
    // A row gives the stored price and the text expected for it. Qt's default number format keeps
    // six significant digits and would turn 1234567 into "1.23457e+06", which is what the longer
    // prices are there to catch.
    QTest::addColumn<QVariant>("price");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole") << QVariant(12000.0) << "12000";
    QTest::newRow("fraction") << QVariant(5800.5) << "5800.5";
    QTest::newRow("seven digits") << QVariant(1234567.0) << "1234567";
    QTest::newRow("eight digits and a fraction") << QVariant(12345678.5) << "12345678.5";
    QTest::newRow("stored text of seven digits") << QVariant("7654321.25") << "7654321.25";
    // Sixteen digits need one more than the 15 a double is commonly printed with. The value is
    // still below 2 to the power of 53, so a double can hold it exactly.
    QTest::newRow("sixteen digits") << QVariant(qint64(1234567890123456)) << "1234567890123456";
    QTest::newRow("sixteen digits as stored text") << QVariant("1234567890123456") << "1234567890123456";
    // A missing price and one that is a word both read as 0, so the row never shows an empty price
    // or the word itself.
    QTest::newRow("none") << QVariant() << "0";
    QTest::newRow("word") << QVariant("面议") << "0";
}

// The reference price of an estate row reads as the estate store keeps it,
// whole, never rounded to six digits nor in exponent form; the own list
// and the catalogue show it alike.
void TestEstateArchive::rowPricesShowWhole()
{
    QFETCH(QVariant, price);
    QFETCH(QString, shown);
    // An invalid price is not inserted, so that case tests a record without the key instead of one
    // with an empty value.
    QVariantMap record{{"id", 5}, {"name", "阳光花园"}};
    if (price.isValid())
        record.insert("price", price);
    // The label holds rich text. Running it through a QTextDocument gives the characters a user
    // sees, free of markup.
    auto priceOf = [](const CommunityMessageListView &row) {
        QTextDocument document;
        document.setHtml(row.findChild<QLabel *>(QStringLiteral("priceLabel"))->text());
        return document.toPlainText();
    };
    CommunityMessageListView own;
    own.setData(record);
    QCOMPARE(priceOf(own), shown + QStringLiteral(" 元/㎡"));
    // Shown whole in its column, the unit too.
    own.resize(1100, own.height());
    own.show();
    QVERIFY(QTest::qWaitForWindowExposed(&own));
    auto *label = own.findChild<QLabel *>(QStringLiteral("priceLabel"));
    // A label narrower than its size hint would cut off the text. Waiting is needed because the
    // layout may still be settling after the window is shown.
    QTRY_VERIFY2(label->width() >= label->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 < %2").arg(label->width()).arg(label->sizeHint().width())));
    CommunityMessageListView catalogue;
    catalogue.setBaseData(record, false, false);
    QCOMPARE(priceOf(catalogue), shown + QStringLiteral(" 元/㎡"));
    QCOMPARE(CommunityMessage_DataSqlTable::priceText(price), shown);
}

void TestEstateArchive::rowNamesShowAsTyped()
{
    CommunityMessageListView row;
    // If the row put the name into its rich text unescaped, the tags would act as markup and the
    // plain text would read 花园&x. Reading the typed characters back in full proves they were
    // escaped.
    row.setBaseData({{"id", 5}, {"name", "<b>花园</b>&"}, {"complete", "<i>x</i>"}}, false, false);
    QLabel *name = row.findChild<QLabel *>(QStringLiteral("nameLabel"));
    QTextDocument document;
    document.setHtml(name->text());
    QCOMPARE(document.toPlainText(), QStringLiteral("<b>花园</b>&<i>x</i>"));
    row.setData({{"id", 5}, {"name", "甲<乙>"}, {"othrename", "丙&丁"}});
    document.setHtml(name->text());
    QCOMPARE(document.toPlainText(), QStringLiteral("甲<乙>(丙&丁)"));

    ChooseXiaoQuItemView item;
    // The chooser's row takes the other name from "othername", while the estate row above reads
    // "othrename". The two spellings belong to different data, so neither key can be changed to
    // match the other.
    item.setSearchItemData({{"id", 5}, {"name", "<img src=x>"}, {"othername", "a<b"}, {"housecount", 3}});
    document.setHtml(item.nameText());
    QCOMPARE(document.toPlainText(), QStringLiteral("<img src=x>(a<b) "));
    QCOMPARE(item.countText(), QStringLiteral("3套"));
}

// An estate past what an int holds counts its own listings, not those of
// estate 0 or of another.
void TestEstateArchive::chooserRowCountsAnEstatePastAnInt()
{
    QSqlQuery query(BaseSqlObject::database(CompanyDB));
    // Two listings are moved to the large id directly in the local store. The check on the number
    // of changed rows makes sure that the count of 2 expected below has a real basis.
    QVERIFY(query.exec(QStringLiteral("update house set mycommunityid = 3000000000, housestatus = 1 where id in "
                                      "(select id from house order by id limit 2)")));
    QCOMPARE(query.numRowsAffected(), 2);
    ChooseXiaoQuItemView item;
    // setItemData is given no count, so the row has to find it in the store, unlike
    // setSearchItemData, which takes "housecount" from its data. The id comes once as a number and
    // once as text, and both must find the same two listings.
    item.setItemData({{"id", 3000000000.0}, {"name", "远景花园"}});
    QCOMPARE(item.countText(), QStringLiteral("2套"));
    item.setItemData({{"id", "3000000000"}, {"name", "远景花园"}});
    QCOMPARE(item.countText(), QStringLiteral("2套"));
}

void TestEstateArchive::chooserKeepsItsPlaces_data()
{
    // Where an object stands inside the chooser or one of its rows shown at
    // size; -1 is any.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QRect>("place");

    const QSize chooser(352, 401);
    const QSize wideChooser(600, 500);
    // The places fit together: the button is 60 wide and ends at the right edge, so the text field
    // has 352 - 60 = 292. Below the bar of 40, the hits get 500 - 40 = 460.
    QTest::newRow("search bar on top") << "chooser" << chooser << "widget" << QRect(0, 0, 352, 40);
    QTest::newRow("search bar stays 40 high") << "chooser" << wideChooser << "widget" << QRect(0, 0, 600, 40);
    QTest::newRow("search text over the bar") << "chooser" << chooser << "lineEdit" << QRect(0, 0, 292, 39);
    QTest::newRow("button at the right end") << "chooser" << wideChooser << "toolButton" << QRect(540, 0, 60, 39);
    QTest::newRow("hits fill the rest") << "chooser" << wideChooser << "resultListWidget" << QRect(0, 40, 600, 460);

    const QSize row(446, 50);
    const QSize wideRow(700, 50);
    QTest::newRow("row body") << "row" << row << "widget" << QRect(0, 0, 446, 49);
    // The arrow keeps 10 pixels to the right edge at any width: 421 + 15 = 436 of 446, and 675 +
    // 15 = 690 of 700. The count ends where the arrow begins, 625 + 50 = 675, and the lines end
    // where the count begins, 10 + 615 = 625.
    QTest::newRow("arrow at the right") << "row" << row << "label_2" << QRect(421, 9, 15, 30);
    QTest::newRow("arrow stays at the right") << "row" << wideRow << "label_2" << QRect(675, 9, 15, 30);
    QTest::newRow("count beside it") << "row" << wideRow << "countLabel" << QRect(625, -1, 50, -1);
    QTest::newRow("lines take the rest") << "row" << wideRow << "widget_2" << QRect(10, 0, 615, 49);
}

void TestEstateArchive::chooserKeepsItsPlaces()
{
    QFETCH(QString, form);
    QFETCH(QSize, size);
    QFETCH(QString, object);
    QFETCH(QRect, place);
    // Both kinds of widget are held through their common base, so the rest of the test is the same
    // for them. The row is filled while its own type is still known, before it is moved into page.
    std::unique_ptr<QWidget> page;
    if (form == QLatin1String("chooser"))
        page = std::make_unique<ChooseXiaoQuWidget>();
    else {
        auto row = std::make_unique<ChooseXiaoQuItemView>();
        row->setSearchItemData({{"id", 5}, {"name", QStringLiteral("花园")}, {"housecount", 12}});
        page = std::move(row);
    }
    page->resize(size);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    // A window may be given another height than asked for, for instance by its minimum size. The
    // places below would then be measured against the wrong frame, so this is checked first.
    QCOMPARE(page->height(), size.height());
    auto *widget = page->findChild<QWidget *>(object);
    QVERIFY(widget);
    const FormPlace where = formPlace(page.get(), widget, place);
    QCOMPARE(where.shown, where.wanted);
}

// The caller builds the chooser into a pop-up that shows later; the first
// keys typed go to the search text.
void TestEstateArchive::chooserTakesTheTyping()
{
    QWidget popup;
    auto *column = new QVBoxLayout(&popup);
    auto *other = new QLineEdit(&popup);
    column->addWidget(other);
    auto *chooser = new ChooseXiaoQuWidget(&popup);
    column->addWidget(chooser);
    // Another field is given the focus first, so the chooser has to take it over when the pop-up
    // appears and does not merely get it for lack of a rival.
    other->setFocus();
    popup.show();
    QVERIFY(QTest::qWaitForWindowActive(&popup));
    QTRY_VERIFY(chooser->lineEdit()->hasFocus());
    // The keys go to whatever widget has the focus, as they would for a user, and not to the
    // chooser's field by name.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a&<b>"));
    QCOMPARE(chooser->lineEdit()->text(), QStringLiteral("a&<b>"));
}

// The list pages paint every widget white; the page bar stays grey under
// its texts, not only around its boxes.
void TestEstateArchive::pageBarIsGreyUnderItsLabels()
{
    QWidget page;
    // The same kind of rule as on the list pages is set here, because it reaches all child widgets
    // and would turn the labels white.
    page.setStyleSheet(QStringLiteral("QWidget{background-color:white;}"));
    page.resize(1100, 400);
    const EstateListBars bars = buildEstateListBars(&page, true);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QImage bar = bars.pageBar->grab().toImage();
    // The point lies just inside the label's corner, away from its letters, and is translated into
    // the bar's coordinates to match the image taken of the bar.
    const QPoint inLabel = bars.pageDes->mapTo(bars.pageBar, QPoint(1, 1));
    QCOMPARE(bar.pixelColor(inLabel), QColor(245, 245, 245));
}

void TestEstateArchive::districtPickersShowTheirArrow()
{
    QWidget page;
    page.resize(1100, 200);
    const EstateListBars bars = buildEstateListBars(&page, false);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    for (CustomComboBox *box : {bars.district, bars.area}) {
        // The drop-down part, right of its left border, carries a drawn arrow.
        const QImage face = box->grab().toImage();
        int marked = 0;
        // Scans the right end of the picker but leaves out the outer 2 pixels, where the border
        // runs. At a width of 100 that is columns 72 to 97. Pixels darker than 200 count as drawn,
        // and more than 4 are required so that a stray one does not pass for an arrow.
        for (int x = face.width() - 28; x < face.width() - 2; ++x) {
            for (int y = 2; y < face.height() - 2; ++y)
                marked += qGray(face.pixel(x, y)) < 200 ? 1 : 0;
        }
        QVERIFY2(marked > 4, qPrintable(box->objectName()));
    }
}

void TestEstateArchive::catalogueFiltersTravelUnchanged()
{
    ScriptedAlerts alerts;
    BaseCommunityWidget catalogue;
    // Building the catalogue sends the first request by itself. Its body shows the plain form,
    // with no filter fields at all while the filters are empty.
    QTRY_VERIFY(!m_fixture->server().requestsTo(QStringLiteral("app/communityPosts")).isEmpty());
    QCOMPARE(bodyOf(m_fixture->server().requestsTo(QStringLiteral("app/communityPosts")).first()),
             QStringLiteral("pageindex=1&pagesize=5"));
    catalogue.findChild<QLineEdit *>(QStringLiteral("xiaoQuNameLineEdit"))->setText(QStringLiteral("阳光&花园=+%#"));
    catalogue.findChild<QLineEdit *>(QStringLiteral("priceUpLineEdit"))->setText(QStringLiteral("5000"));
    // A negative bound is no usable price, and the expected body below has no field for it. The
    // 5000 from the other field travels as "priceone".
    catalogue.findChild<QLineEdit *>(QStringLiteral("priceDownLineEdit"))->setText(QStringLiteral("-3"));
    m_fixture->server().clearLog();
    catalogue.findChild<QPushButton *>(QStringLiteral("searchButton"))->click();
    QTRY_COMPARE(m_fixture->server().requestsTo(QStringLiteral("app/communityPosts")).size(), 1);
    QCOMPARE(bodyOf(m_fixture->server().requestsTo(QStringLiteral("app/communityPosts")).first()),
             QStringLiteral("pageindex=1&pagesize=5&key=阳光&花园=+%#&priceone=5000"));
}

// A 均价 range the wrong way round finds no estate: "搜索" says so, asks
// nothing and the rows stay, in the catalogue and in the company's own list.
void TestEstateArchive::reversedPriceSearchesNothing_data()
{
    QTest::addColumn<bool>("catalogue");
    QTest::newRow("catalogue") << true;
    QTest::newRow("own estates") << false;
}

void TestEstateArchive::reversedPriceSearchesNothing()
{
    QFETCH(bool, catalogue);
    ScriptedAlerts alerts;
    // The two branches of the conditional have different types, so both are cast to the common
    // base before the pointer is taken over.
    std::unique_ptr<QWidget> page(catalogue ? static_cast<QWidget *>(new BaseCommunityWidget)
                                            : static_cast<QWidget *>(new MyCommunityWidget));
    const auto shown = [&] { return rowsOf(page.get()).size(); };
    QTRY_VERIFY(shown() > 0);
    const int rows = shown();
    // The first page's own request must be over before the log is cleared, otherwise a late one
    // would look like a search the reversed range had sent.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    m_fixture->server().clearLog();
    page->findChild<QLineEdit *>(QStringLiteral("priceUpLineEdit"))->setText(QStringLiteral("30000"));
    page->findChild<QLineEdit *>(QStringLiteral("priceDownLineEdit"))->setText(QStringLiteral("20000"));
    page->findChild<QPushButton *>(QStringLiteral("searchButton"))->click();
    QVERIFY(alerts.boxWith(QStringLiteral("均价最小值不能大于最大值")));
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QVERIFY(m_fixture->server().requestsTo(QStringLiteral("app/communityPosts")).isEmpty());
    QCOMPARE(shown(), rows);
    // The same bounds the right way round search.
    page->findChild<QLineEdit *>(QStringLiteral("priceUpLineEdit"))->setText(QStringLiteral("20000"));
    page->findChild<QLineEdit *>(QStringLiteral("priceDownLineEdit"))->setText(QStringLiteral("30000"));
    // The box about the reversed range is already in the list, so the test compares with the
    // number of boxes so far and demands that no new one joins it.
    const int boxes = alerts.shown.size();
    page->findChild<QPushButton *>(QStringLiteral("searchButton"))->click();
    // The request is expected of the catalogue alone. For the own estates the test only demands
    // that the search raises no further box.
    if (catalogue)
        QTRY_COMPARE(m_fixture->server().requestsTo(QStringLiteral("app/communityPosts")).size(), 1);
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(alerts.shown.size(), boxes);
}

// A search the catalogue has no estate for may come back as a page without
// its rows: the page shows none and tells no failure.
void TestEstateArchive::catalogueSearchWithoutHitsShowsNone_data()
{
    QTest::addColumn<QJsonValue>("answer");
    // Three forms of the same answer: the list missing, null or empty. All carry a total of 0, and
    // the page must treat them alike.
    QTest::newRow("rows left out") << QJsonValue(QJsonObject{{"total", 0}});
    QTest::newRow("rows null") << QJsonValue(QJsonObject{{"total", 0}, {"data", QJsonValue::Null}});
    QTest::newRow("rows empty") << QJsonValue(QJsonObject{{"total", 0}, {"data", QJsonArray()}});
}

void TestEstateArchive::catalogueSearchWithoutHitsShowsNone()
{
    QFETCH(QJsonValue, answer);
    ScriptedAlerts alerts;
    BaseCommunityWidget catalogue;
    QTRY_VERIFY(!rowsOf(&catalogue).isEmpty());
    // Scripted only after the first rows are in. The answer is used once, and the request sent
    // while the catalogue was being built would otherwise take it.
    m_fixture->server().scriptOnce(QStringLiteral("app/communityPosts"), standin::Reply::envelope(200, answer));
    const int answered = m_fixture->server().answerCount(QStringLiteral("app/communityPosts"));
    catalogue.findChild<QLineEdit *>(QStringLiteral("xiaoQuNameLineEdit"))->setText(QStringLiteral("无此小区"));
    catalogue.findChild<QPushButton *>(QStringLiteral("searchButton"))->click();
    QTRY_VERIFY(m_fixture->server().answerCount(QStringLiteral("app/communityPosts")) > answered);
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QVERIFY2(alerts.shown.isEmpty(), "a search without hits was told as a failure");
    // The rows of the previous search have to go as well. Keeping them under a label of 0 entries
    // would show estates that do not match.
    QVERIFY(rowsOf(&catalogue).isEmpty());
    QVERIFY(catalogue.findChild<QLabel *>(QStringLiteral("pageDesLabel"))->text().contains(QStringLiteral("共0页，共计0条")));
}

// The catalogue detail's 上一条 and 下一条 step through the estates of the
// page, and the pop-up's title names the estate shown, not the one it opened
// with; at the ends it says so and stays.
void TestEstateArchive::catalogueDetailStepsAndNamesTheEstateShown()
{
    ScriptedAlerts alerts;
    QWidget host;
    host.resize(1100, 800);
    auto *catalogue = new BaseCommunityWidget(&host);
    host.show();
    QTRY_VERIFY(!m_fixture->server().requestsTo(QStringLiteral("app/communityPosts")).isEmpty());
    // The real first page must have arrived before the test hands over its own two estates, or the
    // late answer would replace them.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    const QJsonArray rows{QJsonObject{{"id", 1}, {"name", "甲园"}}, QJsonObject{{"id", 2}, {"name", "乙园"}}};
    catalogue->deal_dataList(QJsonObject{{"total", 2}, {"data", rows}});
    catalogue->clickRow(rows.at(0).toObject().toVariantMap());
    auto *popup = catalogue->findChild<CommonAddWidget *>();
    QVERIFY(popup);
    auto *title = popup->findChild<OmitLabel *>(QStringLiteral("titleLabel"));
    QVERIFY(title);
    // The title label can shorten what it paints, so the full text is compared and the result does
    // not depend on the pop-up's width.
    QCOMPARE(title->fullText(), QStringLiteral("甲园"));
    auto *next = popup->findChild<QPushButton *>(QStringLiteral("nextPushButton"));
    auto *last = popup->findChild<QPushButton *>(QStringLiteral("lastPushButton"));
    QVERIFY(next && last);
    m_fixture->server().clearLog();
    next->click();
    QTRY_COMPARE(title->fullText(), QStringLiteral("乙园"));
    // The second estate's detail is asked for (the first one's may still be
    // on its way: found by what it carries).
    const auto askedFor = [this](const QString &body) {
        const auto requests = m_fixture->server().requestsTo(QStringLiteral("app/communitydetails"));
        return std::any_of(requests.begin(), requests.end(),
                           [&body](const standin::Request &request) { return bodyOf(request) == body; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(askedFor(QStringLiteral("id=2")), 20000);
    next->click();
    QVERIFY(alerts.boxWith(QStringLiteral("当前页已经是最后一条！")));
    QCOMPARE(title->fullText(), QStringLiteral("乙园"));
    // The button named "last" steps back to the previous estate. The whole walk is 甲园, 乙园, a
    // refused step, back to 甲园 and another refused step, with the title checked after each.
    last->click();
    QTRY_COMPARE(title->fullText(), QStringLiteral("甲园"));
    last->click();
    QVERIFY(alerts.boxWith(QStringLiteral("当前页已经是第一条了")));
    QCOMPARE(title->fullText(), QStringLiteral("甲园"));
}

// Stepping to the next estate of the page shows that estate alone: an
// estate without other names shows none, not those of the estate before.
void TestEstateArchive::catalogueDetailStepsLeaveNothingOfTheLastEstate()
{
    BaseCommunityMessageDetailWidget detail;
    // The detail is fed directly, without a request. The first estate has another name, so there
    // is something the second one could wrongly keep.
    detail.deal_ComnunityDetail(QJsonObject{{"id", 1}, {"name", "甲园"}, {"othrename", "东区"}});
    auto *other = detail.findChild<QLabel *>(QStringLiteral("onameLabel"));
    QCOMPARE(other->text(), QStringLiteral("(东区)"));
    detail.deal_ComnunityDetail(QJsonObject{{"id", 2}, {"name", "乙园"}});
    QCOMPARE(other->text(), QString());
}

// The pictures' captions count from 1, as the viewer they open ("1/3") and a
// listing's estate page do: the first picture was "0" here and "1" there.
void TestEstateArchive::catalogueDetailCountsPicturesAsItsViewer()
{
    BaseCommunityMessageDetailWidget detail;
    detail.deal_ComnunityDetail(QJsonObject{{"id", 1}, {"name", "甲园"},
                                            {"picture", "http://127.0.0.1:9/a.png,http://127.0.0.1:9/b.png"}});
    QStringList captions;
    // The captions are read at once, as they do not depend on the pictures being loaded. They are
    // sorted because the order in which child widgets are found need not be the order on screen.
    for (auto *tile : detail.findChildren<HouseMessageCommunityPhotoItemView *>())
        captions << tile->title();
    captions.sort();
    QCOMPARE(captions, (QStringList{"1", "2"}));
}

// 下一条 pressed while the estate before is still on its way: the detail
// shows the estate asked for last, however late the earlier answer comes.
void TestEstateArchive::catalogueDetailShowsTheEstateAskedForLast()
{
    standin::StandinServer &server = m_fixture->server();
    const QString path = QStringLiteral("app/communitydetails");
    // The two answers are used in the order they are scripted, so the slow one belongs to estate 1
    // and the quick one to estate 2. With 3 seconds of delay the first comes in after the second.
    server.scriptOnce(path, standin::Reply::envelope(200, QJsonObject{{"id", 1}, {"name", "甲园"}}).withDelay(3000));
    server.scriptOnce(path, standin::Reply::envelope(200, QJsonObject{{"id", 2}, {"name", "乙园"}}));
    BaseCommunityMessageDetailWidget detail;
    detail.downloadCommunityDetail(RecordId::stored(1));
    // The first request has to reach the server before the second is sent. Otherwise the requests
    // could swap answers and the test would prove nothing about lateness.
    QTRY_COMPARE(server.requestsTo(path).size(), 1);
    detail.downloadCommunityDetail(RecordId::stored(2));
    QTRY_COMPARE_WITH_TIMEOUT(server.answerCount(path), 2, 20000);
    QVERIFY(testwaits::settle(&server));
    QVERIFY2(detail.findChild<QLabel *>(QStringLiteral("nameLabel"))->text().contains(QStringLiteral("乙园")),
             qPrintable(detail.findChild<QLabel *>(QStringLiteral("nameLabel"))->text()));
}

// "查看" draws the buildings of the estate shown: after a step to the next
// estate it waits for that estate's map, rather than opening the buildings
// of the estate before around the new one.
void TestEstateArchive::catalogueDetailBigMapWaitsForTheEstateShown()
{
    const QJsonArray buildings{QJsonObject{{"id", 1}, {"name", "1"}, {"lng", "117.281"}, {"lat", "31.861"}, {"unit", "1"}}};
    const QString building = QString::fromUtf8(QJsonDocument(buildings).toJson(QJsonDocument::Compact));
    BaseCommunityMessageDetailWidget detail;
    detail.resize(850, 680);
    detail.show();
    auto *map = detail.findChild<MyWebWidget *>(QStringLiteral("webView"));
    QVERIFY(map);
    // The spy is set up before the detail gets its data, since that is what starts the load.
    // Waiting for the first map makes sure there are loaded buildings that could wrongly be opened
    // later.
    QSignalSpy loaded(map->webView(), &QWebView::loadFinished);
    detail.deal_ComnunityDetail(QJsonObject{{"id", 1}, {"name", "甲园"}, {"lng", "117.28"}, {"lat", "31.86"},
                                            {"building", building}});
    QVERIFY(loaded.wait(20000));
    // Counts visible map windows that stand alone. The map inside the detail is a child widget and
    // not a top-level window, so it is not counted.
    const auto bigMaps = [] {
        int count = 0;
        for (QWidget *window : QApplication::topLevelWidgets())
            count += qobject_cast<MyWebWidget *>(window) && window->isVisible() ? 1 : 0;
        return count;
    };
    const int before = bigMaps();
    // The next estate has arrived; its map has not loaded yet.
    detail.deal_ComnunityDetail(QJsonObject{{"id", 2}, {"name", "乙园"}, {"lng", "117.30"}, {"lat", "31.88"},
                                            {"building", building}});
    // The click follows in the same turn, with no event loop in between, so the second map has had
    // no chance to finish loading. The button must open nothing at this moment.
    detail.findChild<QPushButton *>(QStringLiteral("pushButton_seeBigMap"))->click();
    QCOMPARE(bigMaps(), before);
}

// The catalogue detail in its 850 × 680 pop-up: the head rows stand at their
// heights, the picture strip at its 130 and the 上一条 / 下一条 row at the
// column's foot, instead of every line packed at the top.
void TestEstateArchive::catalogueDetailFillsItsColumn()
{
    BaseCommunityMessageDetailWidget detail;
    detail.deal_ComnunityDetail(QJsonObject{{"id", 1},
                                            {"name", "甲园"},
                                            {"buildingcount", 12},
                                            {"housecount", 800},
                                            {"address", "长江路1号"},
                                            {"price", 21400},
                                            {"primaryschool", "一小"},
                                            {"middleschool", "一中"}});
    detail.resize(850, 680);
    detail.show();
    QVERIFY(QTest::qWaitForWindowExposed(&detail));
    auto *column = detail.findChild<QWidget *>(QStringLiteral("leftWidget"));
    QVERIFY(column);
    // Gives a widget's upper edge in the column's coordinates. A name that is not found gives -1,
    // which fails the lower bounds below instead of crashing the test.
    auto top = [&detail, column](const char *name) {
        QWidget *w = detail.findChild<QWidget *>(QLatin1String(name));
        return w ? w->mapTo(column, QPoint()).y() : -1;
    };
    QTRY_COMPARE(column->height(), 680);
    // The name row is 40 high, the count and address rows 35 each.
    QVERIFY2(top("desLabel") >= 40, qPrintable(QString::number(top("desLabel"))));
    // The limit is the sum of the rows above: 40 for the name and 35 for the counts make 75.
    QVERIFY2(top("adressLabel") >= 75, qPrintable(QString::number(top("adressLabel"))));
    // The facts take the room the fixed rows leave: the schools stand well
    // below the price, not on the next line.
    QVERIFY2(top("label_11") - top("label_1") > 5 * 40, qPrintable(QString::number(top("label_11") - top("label_1"))));
    QCOMPARE(detail.findChild<QWidget *>(QStringLiteral("communityPhotoWidget"))->height(), 130);
    QPushButton *next = detail.findChild<QPushButton *>(QStringLiteral("nextPushButton"));
    QVERIFY(next);
    // Measures the lower edge of the button, not its top. In a column 680 high it has to lie below
    // 624, so a row packed under the other lines would fail.
    QVERIFY(next->mapTo(column, QPoint(0, next->height())).y() > column->height() - 10 - 46);
}

// Saves an estate's pictures into a folder that already holds a file of the same name. Existing
// files must stay untouched, equal names must not overwrite each other, and nothing may land
// outside the folder.
void TestEstateArchive::picturesSavedUnderFreeNames()
{
    ScriptedAlerts alerts;
    QTemporaryDir served;
    QDir().mkpath(served.path() + "/pics/sub");
    // Both files are called a.jpg but lie in different folders on the server, so their names
    // collide once they are saved side by side.
    for (const QString &name : {QStringLiteral("pics/a.jpg"), QStringLiteral("pics/sub/a.jpg")}) {
        QFile file(served.path() + "/" + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
    }
    m_fixture->server().serveFiles(QStringLiteral("pics"), served.path() + "/pics");
    const QString root = m_fixture->server().rootUrl();
    const QString folder = served.path() + "/chosen";
    QVERIFY(QDir().mkpath(folder));
    {
        // The braces close the file, which writes its contents out before the export starts to
        // look for free names.
        QFile existing(folder + "/a.jpg");
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("mine");
    }
    // The chooser is replaced by a function that returns the folder at once, as a real dialog
    // would wait for a user. It is set for the whole program and not for this widget, so it is set
    // back at the end.
    FileExport::setFolderChooser([folder](QWidget *) { return folder; });
    BaseCommunityMessageDetailWidget detail;
    // Two pictures named alike, one whose name would climb out of the
    // folder, and an empty part between them.
    detail.deal_ComnunityDetail(QJsonObject{
        {"id", 1}, {"name", "甲"},
        {"picture", root + "pics/a.jpg,," + root + "pics/sub/a.jpg," + root + "pics/..%2F..%2Fescape.jpg,"}});
    // The text has five parts between its commas. The empty ones, in the middle and at the end,
    // are dropped, which leaves three addresses.
    QCOMPARE(detail.pictureList().size(), 3);
    QSignalSpy saved(&detail, &BaseCommunityMessageDetailWidget::picturesSaved);
    detail.deal_DownloadPic();
    QVERIFY(saved.wait(kTestWaitMs));
    // The signal carries the number saved first and the number tried second, so a picture that
    // failed is reported and does not vanish from the count.
    QCOMPARE(saved.first().at(1).toInt(), 3);
    QCOMPARE(saved.first().at(0).toInt(), 2);   // the third address serves nothing
    QFile mine(folder + "/a.jpg");
    QVERIFY(mine.open(QIODevice::ReadOnly));
    QCOMPARE(mine.readAll(), QByteArray("mine"));
    QStringList names = QDir(folder).entryList(QDir::Files);
    names.sort();
    // With a.jpg taken, the first picture becomes "a (2).jpg" and the second "a (3).jpg". The
    // picture that failed leaves no file behind, not even an empty one.
    QCOMPARE(names, QStringList({"a (2).jpg", "a (3).jpg", "a.jpg"}));
    QVERIFY(!QFile::exists(served.path() + "/escape.jpg"));
    FileExport::setFolderChooser({});
}

// Supplies main() with an application object and runs the class above. The moc file has to be
// included after it, because a class with Q_OBJECT declared in a .cpp file needs its generated
// code in the same unit.
QTEST_MAIN(TestEstateArchive)
#include "tst_estatearchive.moc"
