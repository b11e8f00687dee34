#include "../estate/EstateFixture.h"
#include "../widgets/ScriptedAlerts.h"
#include "DemoStandin.h"
#include "NumberFields.h"
#include "TestSupport.h"

#include "microsite/MicroSiteApp.h"
#include "widgets/media/ImageShowLabel.h"
#include "microsite/adverts/MicroWebSiteScrollAdsItemView.h"
#include "microsite/finance/AddFinancialProductWidget.h"
#include "microsite/finance/FinancialCommonProblemWidget.h"
#include "microsite/finance/FinancialPhotosWidget.h"
#include "microsite/finance/FinancialProductDetailWidget.h"
#include "microsite/finance/FinancialProductListItemView.h"
#include "microsite/finance/FinancialProductListWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "microsite/finance/FinancialProductSetWidget.h"
#include "widgets/pickers/ChoosePeople_Item.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "microsite/finance/FinancialProductStackWidget.h"
#include "microsite/home/ItemButtonWidget.h"
#include "microsite/home/MicroWebsiteStackWidget.h"
#include "microsite/settings/MircroWebSiteAddCustomAppWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "core/NetRequestObjecet.h"
#include "standin/server/StandinServer.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/controls/OmitLabel.h"

#include <QToolTip>
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/lists/ListPager.h"
#include "widgets/listing/AddLinkPeopleView.h"

#include <QJsonArray>
#include <QPointer>
#include <QScopeGuard>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <QVBoxLayout>

#include <memory>

// The financial products against the demo stand-in: the list with its
// filters, pager, order and delete, the rights of the cards, the entry form
// read back as typed, the detail's stepping, photos, questions, settings and
// the site's choice of products.
class TestMicroSiteFinance : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs the private slots in the order they are declared here, with init() before each
    // case and before each data row. A slot ending in _data supplies the rows of the slot with the
    // same name without it. The order matters to anyone moving a case, since products added or
    // changed by one case are still there for the next.
    void initTestCase();
    void init();
    void cleanupTestCase();
    void listFiltersAndPages();
    void siteListIsTheProductListsForm();
    void pageSizeTyped_data();
    void pageSizeTyped();
    void refreshKeepsTheChosenFilter_data();
    void refreshKeepsTheChosenFilter();
    void orderAndDelete();
    void reloadsAskWithTheSearchedFilters_data();
    void reloadsAskWithTheSearchedFilters();
    void movedCardKeepsTheKeyboard_data();
    void movedCardKeepsTheKeyboard();
    void cardOperationsByRights_data();
    void cardOperationsByRights();
    void cardTipKeepsItsFrame();
    void entryChecksInOrder_data();
    void entryChecksInOrder();
    void entryReadsBackAsTyped();
    void modifyKeepsAChoiceNoLongerOffered();
    void modifyOfALongIdStaysAModify_data();
    void modifyOfALongIdStaysAModify();
    void questionsTakeWhatTheListAllows_data();
    void questionsTakeWhatTheListAllows();
    void photoChangeStaysWithItsProduct_data();
    void photoChangeStaysWithItsProduct();
    void settingsSavedReloadTheListOnce();
    void entryRefusesFiguresTheServerRefuses_data();
    void entryRefusesFiguresTheServerRefuses();
    void entryFieldsSayWhatTheyRefuse_data();
    void entryFieldsSayWhatTheyRefuse();
    void detailStepsAndFigures();
    void photosAddFailAndDelete();
    void photosTabFitsItsPanel_data();
    void photosTabFitsItsPanel();
    void detailKeepsLongTextsInItsPart();
    void questionsShowMarkupLiterally();
    void settingsListsSaved();
    void settingsChipsStandBesideTheirCaptions();
    void settingsWaitForReadableLists();
    void settingsShowShortEntriesWhole();
    void detailPopupNamesTheProductShownAndItsStepsShowWhole();
    void siteListStateAndOrder();
    void lanNoticeReloadsBothLists();
    void stackButtonsByRights();
    void cardKeepsTheListWidth();
    void picturesKeepTheirAspect_data();
    void picturesKeepTheirAspect();
    void listRecordReadsItsReply_data();
    void listRecordReadsItsReply();
    void siteCardReadsTheStateAsSpelt_data();
    void siteCardReadsTheStateAsSpelt();
    void stackPopupsHandBackToTheList();
    void cardShowsItsRecordAndOperations();
    void lastPageEmptiedShowsThePageBefore();

private:
    // Gives the path of a test picture, writing it on first use.
    QString picture(const QString &name, int width, int height);

    // Held by pointer so that it can be built in initTestCase(), where a failed start is reported
    // through QVERIFY, and dropped in cleanupTestCase().
    std::unique_ptr<EstateFixture> fixture;
    // Holds the pictures the cases write; QTemporaryDir removes the directory with the test
    // object.
    QTemporaryDir pictures;
};

namespace {

// Asks the server for one page of products, from the site's list when site is set and otherwise
// from the product list. A reply whose data is not an object comes back as an empty object, which
// callers then read as no products.
QJsonObject listReply(const QByteArray &body, bool site = false)
{
    return sessionCall(site ? api::apptwo_fimsposts : api::apptwo_fiposts, body).data.toObject();
}

QJsonArray allProducts()
{
    return listReply(FormBody().add("pageindex", 1).add("pagesize", 100)).value("data").toArray();
}

// Reads one product straight from the server, past the widgets, to check what was really stored.
// Cases take a reply without a "title" as the sign that the product is gone.
QJsonObject productDetail(RecordId id)
{
    return sessionCall(api::apptwo_fidetail, FormBody().add("id", id)).data.toObject();
}

// The detail of product id in a window of the workbench's size, once loaded;
// null when it did not show or load.
FinancialProductDetailWidget *shownDetail(QWidget &host, RecordId id)
{
    // The size comes first, so that the detail is laid out at the width the geometry cases
    // measure. The detail is a child of host and goes with it; the caller owns host, and a null
    // result needs no cleaning up.
    host.resize(1142, 700);
    auto *detail = new FinancialProductDetailWidget(&host);
    detail->resize(host.size());
    host.show();
    if (!QTest::qWaitForWindowExposed(&host))
        return nullptr;
    // A list of one id at position 0: the record asked for is the one wanted, and there is no
    // neighbour to step to.
    detail->setFinancialID(0, {id});
    // The record's id changes when the reply has been read, so comparing it is the sign that the
    // detail is loaded, not merely asked for.
    return QTest::qWaitFor([&] { return detail->record().id == id; }) ? detail : nullptr;
}

// Looks a product up by its exact title and returns the first match in the server's order. When
// nothing matches, the id is a default one, which is why callers check isValid() before using it.
RecordId productNamed(const QString &title)
{
    for (const QJsonValue &v : allProducts()) {
        if (v.toObject().value("title").toString() == title)
            return RecordId::of(v.toObject().value("id"));
    }
    return RecordId();
}

// Finds a text box by its object name, or null when the page has none of that name. The cases use
// the result at once, so renaming a control in a form means renaming it here as well.
QLineEdit *edit(QWidget *page, const char *name)
{
    return page->findChild<QLineEdit *>(QLatin1String(name));
}

} // namespace

QString TestMicroSiteFinance::picture(const QString &name, int width, int height)
{
    // The name alone decides whether a picture exists: asking again for the same name with another
    // size returns the picture written first. Each size therefore needs a name of its own.
    const QString path = pictures.filePath(name);
    if (!QFileInfo::exists(path))
        EstateFixture::writePicture(path, width, height);
    return path;
}

void TestMicroSiteFinance::initTestCase()
{
    // A QVERIFY that fails in initTestCase() makes QtTest skip the cases, so none of them runs
    // without a picture directory or a running server.
    QVERIFY(pictures.isValid());
    fixture = std::make_unique<EstateFixture>();
    QVERIFY(fixture->start());
    registerMicroSiteApp();
}

// Undoes what a case may leave behind: a user with other rights, replies set with script() that
// outlast one request, and logged requests. Clearing the log lets a case compare answer counts
// from zero. The stored products are not touched here.
void TestMicroSiteFinance::init()
{
    // The second argument makes the user a manager, the third lists single rights. Cases about
    // rights call setUser() again with their own values.
    fixture->setUser(fixture->demoPhone(), true, {});
    fixture->server().clearScripts();
    fixture->server().clearLog();
}

void TestMicroSiteFinance::cleanupTestCase()
{
    fixture.reset();
}

// Follows one list through a session: first load, a filtered search, bounds that are refused, the
// filters cleared again and the pager's limits. The steps build on each other, since each starts
// from the page and filters the one before left.
void TestMicroSiteFinance::listFiltersAndPages()
{
    // Collects the message boxes the pages open. waitForBox(n) counts from 0 in the order of
    // appearance since alerts.shown was last cleared, so a case that does not clear it has to
    // raise the index for each new box.
    ScriptedAlerts alerts;
    // Building the list is enough to make it ask for its first page; no call to load it follows.
    FinancialProductListWidget list;
    QTRY_COMPARE(list.records().size(), 5);
    // The first request: the page and its size, no filter.
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("apptwo/fiposts")).first().body,
             QByteArray("pageindex=1&pagesize=5"));
    const int total = allProducts().size();
    QCOMPARE(list.pager()->totalCount(), total);
    // Whole-number division rounded up: 12 products give (12 + 4) / 5 = 3 pages, and 10 give 14 /
    // 5 = 2, without an empty third page.
    QCOMPARE(list.pager()->pageCount(), (total + 4) / 5);
    QCOMPARE(list.cards().size(), 5);

    auto *type = list.findChild<CustomComboBox *>(QStringLiteral("comboBox_loanType"));
    // The loan types arrive in a reply of their own, after the box exists with its heading alone.
    // A count above 1 means they have been read.
    QTRY_VERIFY(type->count() > 1);
    QCOMPARE(type->itemText(0), QStringLiteral("贷款类型"));
    type->setCurrentIndex(type->findText(QStringLiteral("车抵")));
    // Whatever the names suggest, lineEdit_priceUp holds the lower bound and lineEdit_priceDown
    // the upper one: this search asks for amounts from 35 to 50, both ends included.
    edit(&list, "lineEdit_priceUp")->setText(QStringLiteral("35"));
    edit(&list, "lineEdit_priceDown")->setText(QStringLiteral("50"));
    // The log is emptied before the click, so that the single answer waited for below belongs to
    // this search and not to the first load.
    fixture->server().clearLog();
    list.findChild<QPushButton *>(QStringLiteral("searchButton"))->click();
    QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("apptwo/fiposts")), 1);
    // The server has answered before the page has read the answer: until it
    // has, the unfiltered rows are still shown.
    const auto filtered = [&list] {
        // An empty list counts as not yet filtered. Without that, the check would pass on a page
        // that shows nothing at all.
        for (const auto &record : list.records()) {
            if (record.dyleixing != QStringLiteral("车抵"))
                return false;
        }
        return !list.records().isEmpty();
    };
    QTRY_VERIFY(filtered());
    for (const auto &record : list.records()) {
        QCOMPARE(record.dyleixing, QStringLiteral("车抵"));
        QVERIFY(record.maxedu.toDouble() >= 35 && record.maxedu.toDouble() <= 50);
    }

    // A bound with a minus, letters or more digits than an amount has is no
    // amount: said, nothing sent.
    for (const QString &bad : {QStringLiteral("-5"), QStringLiteral("abc"), QStringLiteral("99999999999999999999")}) {
        // setText() does not consult a line edit's validator, so these texts reach search()
        // whatever typing would allow, and it is the check inside search() that has to refuse
        // them.
        edit(&list, "lineEdit_priceUp")->setText(bad);
        fixture->server().clearLog();
        alerts.shown.clear();
        list.search();
        QCOMPARE(ScriptedAlerts::textOf(alerts.waitForBox()), QStringLiteral("额度请填写不小于0的数字，最多9位整数、4位小数"));
        // Gives a request that was sent by mistake the time to arrive. Counted straight after
        // search(), the log would be empty in either case.
        QVERIFY(testwaits::settle(&fixture->server()));
        QCOMPARE(fixture->server().requestsTo(QStringLiteral("apptwo/fiposts")).size(), 0);
    }
    // Bounds the wrong way round find nothing: said, nothing sent.
    edit(&list, "lineEdit_priceUp")->setText(QStringLiteral("50"));
    // Both bounds are good amounts by themselves, so this passes the check for single amounts and
    // reaches the one that compares them: 50 as the least and 35.5 as the most.
    edit(&list, "lineEdit_priceDown")->setText(QStringLiteral("35.5"));
    fixture->server().clearLog();
    alerts.shown.clear();
    list.search();
    QCOMPARE(ScriptedAlerts::textOf(alerts.waitForBox()), QStringLiteral("额度最小值不能大于最大值"));
    QVERIFY(testwaits::settle(&fixture->server()));
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("apptwo/fiposts")).size(), 0);
    edit(&list, "lineEdit_priceUp")->clear();
    edit(&list, "lineEdit_priceDown")->clear();
    type->setCurrentIndex(0);
    list.search();
    // The pager takes its page count from the reply, so the unfiltered total has to be back before
    // its limits can be tried.
    QTRY_COMPARE(list.pager()->totalCount(), total);

    // The pager's edges.
    alerts.shown.clear();
    // lastPage() means the page before the current one, not the final page: on page 1 it reports
    // that this is already the first. lastTenPage() goes back in the same way by ten.
    list.pager()->lastPage();
    QCOMPARE(ScriptedAlerts::textOf(alerts.waitForBox()), QStringLiteral("当前已经是第一页了"));
    list.pager()->lastTenPage();
    QCOMPARE(ScriptedAlerts::textOf(alerts.waitForBox(1)), QStringLiteral("当前已经是第一页了"));
    // Ten pages on from page 1 would be page 11, which the products here do not fill, so the jump
    // is refused with a message. The same goes for page 99 typed in the box below.
    list.pager()->nextTenPage();
    QCOMPARE(ScriptedAlerts::textOf(alerts.waitForBox(2)), QStringLiteral("超出最大页数！"));
    list.pager()->pageIndexEdit()->setText(QStringLiteral("99"));
    list.pager()->jumpPage();
    QCOMPARE(ScriptedAlerts::textOf(alerts.waitForBox(3)), QStringLiteral("超出最大页数！"));
    fixture->server().clearLog();
    list.pager()->nextPage();
    QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("apptwo/fiposts")), 1);
    // The & after the number matters: without it, "pageindex=2" would also match page 20.
    QVERIFY(fixture->server().requestsTo(QStringLiteral("apptwo/fiposts")).first().body.startsWith("pageindex=2&"));
}

// The box takes whole numbers from 1 to 20. Zero, nothing, letters and 21 leave the size at 5,
// while the two ends of the range, 1 and 20, are accepted.
void TestMicroSiteFinance::pageSizeTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("size");
    QTest::newRow("zero") << "0" << 5;
    QTest::newRow("empty") << "" << 5;
    QTest::newRow("letters") << "ab" << 5;
    QTest::newRow("twenty-one") << "21" << 5;
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("eight") << "8" << 8;
    QTest::newRow("twenty") << "20" << 20;
}

void TestMicroSiteFinance::pageSizeTyped()
{
    QFETCH(QString, typed);
    QFETCH(int, size);
    FinancialProductListWidget list;
    QTRY_COMPARE(list.records().size(), 5);
    QLineEdit *box = list.pager()->pageSizeEdit();
    // What the box holds after an edit, as one change.
    box->setText(typed);
    // setText() emits textChanged but not textEdited, which QLineEdit keeps for changes made by
    // the user. The signal is sent by hand so that the pager takes the text as typed.
    emit box->textEdited(typed);
    QCOMPARE(list.pager()->pageSize(), size);
    // The new size is used from the next request on, so the list is asked again here.
    list.downloadData();
    // A page cannot hold more than there is: with size 20 and 8 products the list shows 8, with
    // size 1 it shows 1.
    QTRY_COMPARE(list.records().size(), qMin(size, allProducts().size()));
}

// The site's list is the product list's form with a publication filter in
// front: every named control of the one stands in the other, alike.
void TestMicroSiteFinance::siteListIsTheProductListsForm()
{
    FinancialProductListWidget products;
    MircroWebSiteFinancialListWidget site;
    QCOMPARE(site.size(), QSize(1099, 681));
    int compared = 0;
    for (QWidget *control : products.findChildren<QWidget *>()) {
        const QString name = control->objectName();
        // Unnamed children cannot be paired, and names beginning with qt_ belong to parts that Qt
        // makes inside its own widgets.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        auto *twin = site.findChild<QWidget *>(name);
        QVERIFY2(twin, qPrintable(name));
        QCOMPARE(twin->metaObject()->className(), control->metaObject()->className());
        QCOMPARE(twin->minimumSize(), control->minimumSize());
        QCOMPARE(twin->maximumSize(), control->maximumSize());
        QCOMPARE(twin->styleSheet(), control->styleSheet());
        // The two pages have different object names themselves. For a control lying directly on
        // the page, the site page's name is replaced by the product page's before comparing; for
        // one deeper down, the names of the parents must be equal as they are.
        QCOMPARE(twin->parentWidget()->objectName() == site.objectName() ? products.objectName()
                                                                         : twin->parentWidget()->objectName(),
                 control->parentWidget()->objectName());
        ++compared;
    }
    // Guards against a loop that compares next to nothing: if the controls lost their names, each
    // would be skipped and the case would pass without having checked anything.
    QVERIFY(compared > 15);
    auto *bar = site.findChild<QWidget *>(QStringLiteral("widget_2"));
    QCOMPARE(bar->minimumHeight(), 60);
    QCOMPARE(bar->maximumHeight(), 60);
    auto *state = site.findChild<CustomComboBox *>(QStringLiteral("comboBox_shangJia"));
    // First in the layout, so it stands in front of the filters both pages share.
    QCOMPARE(bar->layout()->itemAt(0)->widget(), state);
    QCOMPARE(state->styleSheet(), site.findChild<QWidget *>(QStringLiteral("comboBox_loanType"))->styleSheet());
    QCOMPARE(state->minimumWidth(), 120);
    QCOMPARE(state->maximumHeight(), 35);
    QStringList items;
    for (int i = 0; i < state->count(); ++i)
        items << state->itemText(i);
    // The order counts as much as the words. Other cases choose by index: 1 asks for products on
    // the site, 2 for those taken down.
    QCOMPARE(items, (QStringList{"上架状态", "已上架", "已下架"}));
}

void TestMicroSiteFinance::refreshKeepsTheChosenFilter_data()
{
    QTest::addColumn<bool>("site");
    QTest::addColumn<bool>("stillOffered");
    QTest::newRow("product list") << false << true;
    QTest::newRow("site list") << true << true;
    QTest::newRow("type no longer offered") << false << false;
}

// A refresh reads the loan types anew and refills the box. The chosen type must survive that when
// it is still offered, and must leave both the box and the request when it is not.
void TestMicroSiteFinance::refreshKeepsTheChosenFilter()
{
    QFETCH(bool, site);
    QFETCH(bool, stillOffered);
    const QString path = site ? QStringLiteral("apptwo/fimsposts") : QStringLiteral("apptwo/fiposts");
    std::unique_ptr<FinancialProductListWidget> list(site ? new MircroWebSiteFinancialListWidget
                                                          : new FinancialProductListWidget);
    auto *type = list->findChild<CustomComboBox *>(QStringLiteral("comboBox_loanType"));
    // Index 0 is the heading, and findText() gives -1 for an absent text, so a value above 0 means
    // the type is there as a real choice.
    QTRY_VERIFY(type->findText(QStringLiteral("车抵")) > 0);
    type->setCurrentIndex(type->findText(QStringLiteral("车抵")));
    list->search();
    // The search has to be answered before the refresh; otherwise its late reply could be taken
    // for the refresh's own.
    QTRY_VERIFY(!list->records().isEmpty()
                && std::all_of(list->records().cbegin(), list->records().cend(),
                               [](const auto &r) { return r.dyleixing == QStringLiteral("车抵"); }));

    if (!stillOffered)
        fixture->server().scriptOnce(QStringLiteral("apptwo/figetconfig"),
                                     standin::Reply::envelope(200, QJsonObject{{"dyleixing", QJsonArray{"抵押贷"}},
                                                                               {"changhuanway", QJsonArray{"等额本息"}}}));
    fixture->server().clearLog();
    QSignalSpy refilled(type, QOverload<int>::of(&QComboBox::currentIndexChanged));
    list->refresh();
    // Refilling the box changes its index at least once. Waiting for that keeps the checks below
    // from reading the box as it was before the new choices came.
    QTRY_VERIFY(refilled.count() >= 1);
    if (stillOffered) {
        // The cards are still those of 车抵, and the box says so.
        QCOMPARE(type->currentText(), QStringLiteral("车抵"));
        QTRY_VERIFY(fixture->server().answerCount(path) >= 1);
        QVERIFY(fixture->server().requestsTo(path).last().body.contains("dyleixing="));
    } else {
        // The box falls back to its heading and the cards are asked again
        // without it. The refresh's own request may still be on its way and
        // reach the stand-in after that one: the cards shown are those of
        // the request sent last, whatever the order the two arrive in.
        QCOMPARE(type->currentIndex(), 0);
        // Looks through all logged requests rather than at the last one, because the order in
        // which the two arrive is not fixed.
        const auto askedWithout = [&] {
            const QList<standin::Request> asked = fixture->server().requestsTo(path);
            return std::any_of(asked.cbegin(), asked.cend(),
                               [](const standin::Request &r) { return !r.body.contains("dyleixing="); });
        };
        // Two answers are needed here: the refresh's own request, and the one sent after the
        // choice was dropped.
        QTRY_VERIFY(fixture->server().answerCount(path) >= 2 && askedWithout());
        QVERIFY(testwaits::settle(&fixture->server()));
        // One card of another type is enough to show that the filter no longer applies. On the
        // filtered page this could not be true.
        QTRY_VERIFY(std::any_of(list->records().cbegin(), list->records().cend(),
                                [](const auto &r) { return r.dyleixing != QStringLiteral("车抵"); }));
    }
}

// Each step of the order is checked on the list after its reload, so the page must both send the
// change and show the new order. The product to delete is then searched by id, since the moves
// have shifted the rows.
void TestMicroSiteFinance::orderAndDelete()
{
    ScriptedAlerts alerts;
    // A product of its own to delete: the demo's stay for the other cases.
    QVERIFY(sessionCall(api::apptwo_fiadd, FormBody()
                                               .add("title", "待删产品").add("des", "d").add("maxedu", "1")
                                               .add("monthLixi", "1").add("kuaifangdai", "1").add("daikuandate", "1")
                                               .add("fuwufei", "1").add("fuwufeisc", "1").add("lianxikefu", "[]"))
                .success);
    const RecordId victim = productNamed(QStringLiteral("待删产品"));
    QVERIFY(victim.isValid());
    FinancialProductListWidget list;
    QTRY_COMPARE(list.records().size(), 5);
    const RecordId fifth = list.records().at(4).id;
    const RecordId second = list.records().at(1).id;
    // With rows A B C D E, moving E to the top gives E A B C D. Card 2 is then B, and moving it up
    // gives E B A C D; moving E down gives B E A C D. The ids kept above are those of E and B.
    static_cast<FinancialProductListItemView *>(list.cards().at(4))->operateActiveIndex(QStringLiteral("置顶"));
    QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("apptwo/fipaixu")), 1);
    // Waits for the reloaded list, not just for the server's answer: the next step picks a card by
    // position, which is right only once the new cards stand.
    QTRY_COMPARE(list.records().first().id, fifth);
    static_cast<FinancialProductListItemView *>(list.cards().at(2))->operateActiveIndex(QStringLiteral("上移"));
    QTRY_COMPARE(list.records().at(1).id, second);   // the old first moved down to third, second moved up
    const RecordId top = list.records().first().id;
    static_cast<FinancialProductListItemView *>(list.cards().at(0))->operateActiveIndex(QStringLiteral("下移"));
    QTRY_COMPARE(list.records().at(1).id, top);

    // Delete asks; cancel sends nothing, the sure button deletes.
    int at = 0;
    while (at < list.records().size() && list.records().at(at).id != victim)
        ++at;
    // The product has to be on the page of five that is loaded. Past the end, at would point to no
    // card.
    QVERIFY(at < 5);
    static_cast<FinancialProductListItemView *>(list.cards().at(at))->operateActiveIndex(QStringLiteral("删除"));
    AlertWidget *ask = alerts.waitForBox();
    QCOMPARE(ScriptedAlerts::textOf(ask), QStringLiteral("您确定要删除该金融产品吗？"));
    QCOMPARE(ask->findChild<QPushButton *>(QStringLiteral("sureBtn"))->text(), QStringLiteral("删除"));
    ask->findChild<QPushButton *>(QStringLiteral("cancleBtn"))->click();
    // After the cancel a stray delete gets time to arrive before the count of 0 is believed.
    QVERIFY(testwaits::settle(&fixture->server()));
    QCOMPARE(fixture->server().answerCount(QStringLiteral("apptwo/fidelete")), 0);
    // The cancelled question changed nothing, so the same position still holds the same product.
    // Its box stays counted, so the next one is number 1.
    static_cast<FinancialProductListItemView *>(list.cards().at(at))->operateActiveIndex(QStringLiteral("删除"));
    AlertWidget *again = alerts.waitForBox(1);
    QVERIFY(again);
    again->findChild<QPushButton *>(QStringLiteral("sureBtn"))->click();
    // Two separate results are awaited: the server no longer knows the product, and the list,
    // asked again, no longer shows it.
    QTRY_VERIFY(!productDetail(victim).contains("title"));
    QTRY_VERIFY(std::none_of(list.records().cbegin(), list.records().cend(),
                             [victim](const auto &r) { return r.id == victim; }));
    // The body is the id and nothing else, compared byte for byte.
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("apptwo/fidelete")).first().body,
             FormBody().add("id", victim).toUtf8());
}

void TestMicroSiteFinance::reloadsAskWithTheSearchedFilters_data()
{
    QTest::addColumn<bool>("site");
    QTest::newRow("金融产品") << false;
    QTest::newRow("微网站 金融") << true;
}

// A name typed and not searched is not what the cards answer: a reload after
// 上移 or a page turn asks with the filters last searched, and the cards stay.
void TestMicroSiteFinance::reloadsAskWithTheSearchedFilters()
{
    QFETCH(bool, site);
    ScriptedAlerts alerts;
    std::unique_ptr<FinancialProductListWidget> list(site ? new MircroWebSiteFinancialListWidget
                                                          : new FinancialProductListWidget);
    const QString path = site ? QStringLiteral("apptwo/fimsposts") : QStringLiteral("apptwo/fiposts");
    QTRY_COMPARE(list->records().size(), 5);
    // The name holds &, a space and =, which would break up an unescaped form body. When it is
    // searched below, field() must give it back whole.
    edit(list.get(), "lineEdit_name")->setText(QStringLiteral("无此产品 & ="));
    fixture->server().clearLog();
    static_cast<FinancialProductListItemView *>(list->cards().at(2))->operateActiveIndex(QStringLiteral("上移"));
    // The single answer counted here is the reload of the list after the move; the move itself
    // goes to another path and is not counted.
    QTRY_COMPARE(fixture->server().answerCount(path), 1);
    QCOMPARE(fixture->server().requestsTo(path).first().field("key"), QString());
    QTRY_COMPARE(list->records().size(), 5);
    fixture->server().clearLog();
    list->pager()->nextPage();
    QTRY_COMPARE(fixture->server().answerCount(path), 1);
    QCOMPARE(fixture->server().requestsTo(path).first().field("key"), QString());
    // Searched, the name holds for the reloads after it.
    fixture->server().clearLog();
    list->findChild<QPushButton *>(QStringLiteral("searchButton"))->click();
    QTRY_COMPARE(fixture->server().answerCount(path), 1);
    QCOMPARE(fixture->server().requestsTo(path).first().field("key"), QStringLiteral("无此产品 & ="));
    // The other direction: the box is emptied but not searched, so refresh() has to go on asking
    // with the old name.
    edit(list.get(), "lineEdit_name")->clear();
    fixture->server().clearLog();
    list->refresh();
    QTRY_COMPARE(fixture->server().answerCount(path), 1);
    QCOMPARE(fixture->server().requestsTo(path).first().field("key"), QStringLiteral("无此产品 & ="));
}

void TestMicroSiteFinance::movedCardKeepsTheKeyboard_data()
{
    QTest::addColumn<bool>("keysOnAnother");
    QTest::newRow("keyboard on the moved card's 操作") << false;
    // 上移 picked with the mouse while Tab had left the keyboard on the
    // first card: the keyboard jumped to the card moved.
    QTest::newRow("keyboard on another card") << true;
}

// After 上移 the cards are made anew: the keyboard is on the new card of the
// product it was on (the moved card's 操作, or the other card), not on
// nothing and not on the card now in its old place.
void TestMicroSiteFinance::movedCardKeepsTheKeyboard()
{
    QFETCH(bool, keysOnAnother);
    FinancialProductListWidget list;
    list.resize(1000, 700);
    list.show();
    // Focus is given only in an active window, so being exposed is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(&list));
    QTRY_VERIFY(list.records().size() >= 3);
    const RecordId moved = list.records().at(2).id;
    const RecordId first = list.records().at(0).id;
    auto *card = static_cast<FinancialProductListItemView *>(list.cards().at(2));
    auto *operate = card->findChild<QWidget *>(QStringLiteral("comboBox_operate"));
    QVERIFY(operate);
    // The row decides where the keyboard starts: on the first card itself, or on the 操作 box inside
    // the card that will move.
    QWidget *keys = keysOnAnother ? list.cards().at(0) : operate;
    keys->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(keys->hasFocus());
    // The reload replaces the cards, so card, operate and keys point to old widgets from here on
    // and are not used again. The new cards are taken from the list.
    card->operateActiveIndex(QStringLiteral("上移"));
    QTRY_COMPARE(list.records().at(1).id, moved);
    QCOMPARE(list.records().at(0).id, first);
    // Rows [first, x, moved] become [first, moved, x]: the first product's card stays at 0 and the
    // moved one is now at 1.
    QWidget *now = list.cards().at(keysOnAnother ? 0 : 1);
    QTRY_VERIFY(QApplication::focusWidget() && (QApplication::focusWidget() == now || now->isAncestorOf(QApplication::focusWidget())));
    // Tells the two results apart: focus on the other card is on the card widget itself, while for
    // the moved card it lies on its 操作 box within it.
    QCOMPARE(QApplication::focusWidget() == now, keysOnAnother);
    if (!keysOnAnother)
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("comboBox_operate"));
}

// The rows show what each right opens. For the product list, 81 gives delete and 80 the three
// order items; for the site's list, 82 gives the state and 83 the order. The rights of one list
// open nothing on the other, as the row with 80 and 81 on the site shows. A manager has them
// without any listed.
void TestMicroSiteFinance::cardOperationsByRights_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<bool>("site");
    QTest::addColumn<QStringList>("operations");   // empty: no combo box
    const QStringList order{"置顶", "上移", "下移"};
    QTest::newRow("manager, app") << true << QList<int>() << false << (QStringList{"操作", "删除"} + order);
    QTest::newRow("manager, site") << true << QList<int>() << true << (QStringList{"操作", "已上架"} + order);
    QTest::newRow("none, app") << false << QList<int>() << false << QStringList();
    QTest::newRow("none, site") << false << QList<int>() << true << QStringList();
    QTest::newRow("81, app") << false << QList<int>{81} << false << QStringList{"操作", "删除"};
    QTest::newRow("80, app") << false << QList<int>{80} << false << (QStringList{"操作"} + order);
    QTest::newRow("80 81, site") << false << QList<int>{80, 81} << true << QStringList();
    QTest::newRow("82, site") << false << QList<int>{82} << true << QStringList{"操作", "已上架"};
    QTest::newRow("83, site") << false << QList<int>{83} << true << (QStringList{"操作"} + order);
}

void TestMicroSiteFinance::cardOperationsByRights()
{
    QFETCH(bool, manager);
    QFETCH(QList<int>, rights);
    QFETCH(bool, site);
    QFETCH(QStringList, operations);
    // The user is set before the card is built, so that a card reading the rights while it is made
    // finds this row's.
    fixture->setUser(fixture->demoPhone(), manager, rights);
    FinancialProductListItemView card(nullptr, site);
    QCOMPARE(card.operationsShown(), !operations.isEmpty());
    if (!operations.isEmpty())
        QCOMPARE(card.operations(), operations);
    // A click anywhere but the combo box opens the detail.
    QSignalSpy clicked(&card, &FinancialProductListItemView::clickItem);
    card.resize(900, 140);
    card.show();
    // The point lies in the top left corner, well away from the combo box, so this press has to
    // count as a click on the card.
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicked.count(), 1);
    if (site && operations.contains(QStringLiteral("已上架"))) {
        // The state stands at index 1, right after the heading 操作. setwStoreStatus() must change
        // that item in place and leave the others where they are.
        card.setwStoreStatus(false);
        QCOMPARE(card.operations().at(1), QStringLiteral("已下架"));
        card.setwStoreStatus(true);
        QCOMPARE(card.operations().at(1), QStringLiteral("已上架"));
    }
}

// The card under the mouse is shaded: a cut name's tip over it still has its
// own frame and ground, not the card's shade round bare text.
void TestMicroSiteFinance::cardTipKeepsItsFrame()
{
    FinancialProductListItemView card(nullptr, false);
    card.resize(600, 140);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    // Sixty wide characters do not fit the title row of a 600 pixel card, so the name is cut and
    // the label has a tip to show.
    card.setFinancialData(QString(), QString(60, QChar(0x8D37)), QStringLiteral("房抵"), "50", "12",
                          QStringLiteral("说明"), "0.5", "1");
    auto *name = card.findChild<OmitLabel *>(QStringLiteral("label_name"));
    QTRY_VERIFY(!name->tipText().isEmpty());
    QEvent enter(QEvent::Enter);
    // The enter events are sent by hand, so the case does not depend on where the mouse really is.
    // The card comes first, as it would for a pointer moving in, so that it is shaded when the
    // name asks for its tip.
    QCoreApplication::sendEvent(&card, &enter);
    QCoreApplication::sendEvent(name, &enter);
    QTRY_VERIFY(QToolTip::isVisible());
    QWidget *tip = nullptr;
    // QToolTip gives no access to its window. Qt's own tip label is a top-level widget with this
    // object name, so it is found that way.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("qtooltip_label") && top->isVisible())
            tip = top;
    QVERIFY(tip);
    const QImage drawn = tip->grab().toImage();
    // Two samples: the left edge at half height, where the frame is drawn, and a point just inside
    // the top right corner, which is ground. If they were alike, there would be no frame.
    const QColor edge = drawn.pixelColor(0, drawn.height() / 2);
    const QColor ground = drawn.pixelColor(drawn.width() - 3, 2);
    QVERIFY2(edge != ground, qPrintable(edge.name()));
    QVERIFY2(ground != QColor(245, 245, 245), qPrintable(ground.name()));
    // The tip is a window shared by the whole application, so it is hidden before the next case
    // looks at the screen.
    QToolTip::hideText();
}

// Row i fills the first i edits and expects the warning for edit i. With i = 2 the name and
// description are filled and the form asks for the amount. The warnings therefore have to stand in
// the same order as the edits in the case below.
void TestMicroSiteFinance::entryChecksInOrder_data()
{
    QTest::addColumn<int>("filled");   // how many of the required edits get a text
    QTest::addColumn<QString>("warning");
    const char *const warnings[] = {"请填写产品名称", "请填写产品简单描述文字", "请填写可贷最大额度", "请填写月利息",
                                    "请填写最快放贷时间", "请填写贷款时限", "请填写服务费用", "请填写服务费用的市场价"};
    for (int i = 0; i < 8; ++i)
        QTest::newRow(warnings[i]) << i << QString::fromUtf8(warnings[i]);
}

void TestMicroSiteFinance::entryChecksInOrder()
{
    QFETCH(int, filled);
    QFETCH(QString, warning);
    ScriptedAlerts alerts;
    AddFinancialProductWidget form;
    const char *const edits[] = {"lineEdit_name", "lineEdit_des", "lineEdit_maxLoanMoney", "lineEdit_monthRate",
                                 "lineEdit_days", "lineEdit_loanDuration", "lineEdit_serviceFee",
                                 "lineEdit_marketServiceFee"};
    // Edit 2 is the amount and gets 10, the rest get 1. These texts must pass their own checks, or
    // the form would warn about a filled edit instead of the first empty one.
    for (int i = 0; i < filled; ++i)
        edit(&form, edits[i])->setText(i == 2 ? QStringLiteral("10") : QStringLiteral("1"));
    form.submitData();
    QCOMPARE(ScriptedAlerts::textOf(alerts.waitForBox()), warning);
    // One press tells one thing: the form stops at the first empty edit instead of opening a box
    // for each.
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(fixture->server().answerCount(QStringLiteral("apptwo/fiadd")), 0);
}

// Takes one product through its whole life: typed into the form, saved, read back in the detail
// page, modified, and compared on the server. The texts carry signs that form bodies, URL escapes,
// QString::arg and HTML would each treat as their own.
void TestMicroSiteFinance::entryReadsBackAsTyped()
{
    ScriptedAlerts alerts;
    // Unescaped, this name would end at A, add a field id=9 and turn %12 into a control character.
    // The same %12 would be taken for a place marker if the text went through arg().
    const QString name = QStringLiteral("A&id=9 %12");
    const QString text = QStringLiteral("优势 & = + %3 #\n第二行 <b>x</b>");
    {
        AddFinancialProductWidget form;
        // The amount box takes no minus and no seventh digit.
        QLineEdit *amount = edit(&form, "lineEdit_maxLoanMoney");
        // keyClicks() types key by key through the validator, which drops what it refuses, so the
        // box ends with something other than the whole text. For 1234567 it stops after six
        // digits.
        for (const QString &bad : {QStringLiteral("-5"), QStringLiteral("1234567"), QStringLiteral("01"),
                                   QStringLiteral("1.23456")}) {
            amount->clear();
            QTest::keyClicks(amount, bad);
            QVERIFY2(amount->text() != bad, qPrintable(bad));
        }
        // Six digits before the point and three after it, so the largest whole part is covered and
        // must come back unrounded.
        amount->setText(QStringLiteral("123456.789"));
        QVERIFY(amount->hasAcceptableInput());
        // Paired by position with the edits listed below: value i goes into edit i, and the two
        // lists have to grow together.
        const QStringList values{name, QStringLiteral("描述&x=1"), QStringLiteral("123456.789"), QStringLiteral("0.8"),
                                 QStringLiteral("3"), QStringLiteral("36"), QStringLiteral("1%"),
                                 QStringLiteral("2%+50"), QStringLiteral("%1 佣金")};
        const char *const edits[] = {"lineEdit_name", "lineEdit_des", "lineEdit_maxLoanMoney", "lineEdit_monthRate",
                                     "lineEdit_days", "lineEdit_loanDuration", "lineEdit_serviceFee",
                                     "lineEdit_marketServiceFee", "lineEdit_yongJin"};
        for (int i = 0; i < 9; ++i)
            edit(&form, edits[i])->setText(values.at(i));
        auto *type = form.findChild<CustomComboBox *>(QStringLiteral("comboBox_loanType"));
        QTRY_VERIFY(type->count() > 1);
        // Index 0 is the heading, so 1 is the first real loan type.
        type->setCurrentIndex(1);
        edit(&form, "lineEdit_contractPeople")->setText(QStringLiteral("张&三"));
        edit(&form, "lineEdit_phone")->setText(QStringLiteral("13800000001"));
        // The contact from the two edits above stands apart from these rows. Two rows are added
        // and the first is removed through its own signal, so two contacts are left to save: 张&三
        // and 李=四.
        form.addNewLinkPeople(QVariantMap{{"name", "删掉"}, {"phone", "1"}});
        form.addNewLinkPeople(QVariantMap{{"name", "李=四"}, {"phone", "13900000002"}});
        QCOMPARE(form.contactRows().size(), 2);
        emit form.contactRows().first()->deleteLinkPeople();
        form.findChild<QTextEdit *>(QStringLiteral("textEdit_advantage"))->setPlainText(text);
        form.findChild<QTextEdit *>(QStringLiteral("textEdit_qualification"))->setPlainText(QStringLiteral("资质%2"));
        form.findChild<QTextEdit *>(QStringLiteral("textEdit_material"))->setPlainText(QStringLiteral("材料\n身份证"));
        QSignalSpy added(&form, &AddFinancialProductWidget::addSuccess);
        form.submitData();
        AlertWidget *done = alerts.boxWith(QStringLiteral("添加金融产品成功！"));
        QVERIFY(done);
        QCOMPARE(added.count(), 0);   // only once the message is closed
        // Pressed again while the message is open, the saved form sends
        // nothing (a request would be made as the form's child).
        const int requests = form.findChildren<NetRequestObjecet *>().size();
        // A click on the saved form while its message is open must not store the product twice.
        // Counting the request objects shows this at once, without waiting to see whether the
        // server hears anything.
        form.findChild<QPushButton *>(QStringLiteral("submitButton"))->click();
        QCOMPARE(form.findChildren<NetRequestObjecet *>().size(), requests);
        done->closeWidget();
        QTRY_COMPARE(added.count(), 1);
    }
    const RecordId id = productNamed(name);
    QVERIFY(id.isValid());
    // Read through the detail page, so both the saving and the page's own reading of the reply are
    // covered.
    FinancialProductDetailWidget detail;
    detail.setFinancialID(0, {id});
    QTRY_COMPARE(detail.record().id, id);
    const FinancialDetail_Model::DetailData r = detail.record();
    QCOMPARE(r.title, name);
    QCOMPARE(r.des, QStringLiteral("描述&x=1"));
    QCOMPARE(r.maxedu, QStringLiteral("123456.789"));
    QCOMPARE(r.yongjin, QStringLiteral("%1 佣金"));
    QCOMPARE(r.fuwufeisc, QStringLiteral("2%+50"));
    QCOMPARE(r.youshi, text);
    QCOMPARE(r.kehuziyuan, QStringLiteral("资质%2"));
    QCOMPARE(r.cailiao, QStringLiteral("材料\n身份证"));
    QCOMPARE(r.lianxikefu.size(), 2);
    QCOMPARE(r.lianxikefu.at(1).name, QStringLiteral("李=四"));
    // The contacts in the order they were entered, the one from the edits first, a line each. The
    // removed 删掉 must not appear.
    QCOMPARE(detail.contactsText(), QStringLiteral("张&三 13800000001\n李=四 13900000002"));
    // With plain text set, the label shows <b> as it was typed instead of making the text bold.
    QCOMPARE(detail.findChild<QLabel *>(QStringLiteral("label_advantage"))->textFormat(), Qt::PlainText);
    QCOMPARE(detail.findChild<QLabel *>(QStringLiteral("label_advantage"))->text(), text);

    // Modifying sends the id last and changes no other product.
    const RecordId other = RecordId::of(allProducts().first().toObject().value("id")) == id
                          ? RecordId::of(allProducts().at(1).toObject().value("id"))
                          : RecordId::of(allProducts().first().toObject().value("id"));
    const QJsonObject otherBefore = productDetail(other);
    {
        AddFinancialProductWidget form;
        form.setModifyData(r);
        // The form is submitted only after its button is enabled, so that the case does not press
        // ahead of the form's own loading.
        QTRY_VERIFY(form.findChild<QPushButton *>(QStringLiteral("submitButton"))->isEnabled());
        // Of the two stored contacts the first goes back into the edits, so a single row remains.
        QCOMPARE(form.contactRows().size(), 1);
        edit(&form, "lineEdit_name")->setText(name + QStringLiteral(" 改"));
        form.submitData();
        AlertWidget *done = alerts.boxWith(QStringLiteral("修改金融产品成功！"));
        QVERIFY(done);
        done->closeWidget();
    }
    const QByteArray body = fixture->server().requestsTo(QStringLiteral("apptwo/fimodify")).last().body;
    // The name in this body itself contains "&id=9". Checking that the body ends with the true id
    // shows that the product is named by the field and not by something inside a text.
    QVERIFY2(body.endsWith("&id=" + id.toString().toUtf8()), body.constData());
    QCOMPARE(productDetail(id).value("title").toString(), name + QStringLiteral(" 改"));
    QCOMPARE(productDetail(id).value("youshi").toString(), text);
    QCOMPARE(productDetail(other), otherBefore);
}

namespace {

// A product the server takes, as the entry form's edits hold it.
const char *const kEntryEdits[] = {"lineEdit_name", "lineEdit_des", "lineEdit_maxLoanMoney", "lineEdit_monthRate",
                                   "lineEdit_days", "lineEdit_loanDuration", "lineEdit_serviceFee",
                                   "lineEdit_marketServiceFee", "lineEdit_yongJin", "lineEdit_phone"};
// The last key, phone, has no field of its own in the request; it goes into the contact list,
// which is why the loop over the body stops at nine.
const char *const kEntryKeys[] = {"title", "des", "maxedu", "monthLixi", "kuaifangdai", "daikuandate",
                                  "fuwufei", "fuwufeisc", "yongjin", "phone"};
// Each value has to be acceptable, since one of them at a time is replaced by a bad one and the
// warning must be about that one.
const char *const kEntryGood[] = {"好产品", "描述", "50", "0.8", "3", "36", "1%", "500元", "贷款额1%", "13800000001"};

} // namespace

void TestMicroSiteFinance::entryRefusesFiguresTheServerRefuses_data()
{
    // A stored product brought into the form, or a request made by hand,
    // carries what the fields would refuse: neither may be stored.
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("warning");
    QTest::newRow("amount of seven digits") << 2 << "1234567" << "最高可贷额度应为不小于0的数字，最多6位整数、4位小数";
    QTest::newRow("negative amount") << 2 << "-5" << "最高可贷额度应为不小于0的数字，最多6位整数、4位小数";
    QTest::newRow("rate in letters") << 3 << "abc" << "月利息应为不小于0的数字，最多3位整数、4位小数";
    QTest::newRow("days in letters") << 4 << "abc" << "最快放贷时间应为整数天数，最多4位";
    QTest::newRow("term of 0") << 5 << "0" << "贷款时限应为大于0的整数月数，最多4位";
    QTest::newRow("term of a half") << 5 << "1.5" << "贷款时限应为大于0的整数月数，最多4位";
    QTest::newRow("negative fee") << 6 << "-5" << "服务费用不能为负数";
    // The space before the minus is deliberate: the sign has to be found even when it is not the
    // first character.
    QTest::newRow("negative market fee") << 7 << " -5元" << "服务费用的市场价不能为负数";
    QTest::newRow("negative commission") << 8 << "-1%" << "销售佣金不能为负数";
    QTest::newRow("phone with a letter") << 9 << "1380000000a" << "客服手机号码应为11位手机号码";
    QTest::newRow("phone of three digits") << 9 << "138" << "客服手机号码应为11位手机号码";
    // Eleven digits alone do not make a mobile number; the beginning is checked as well.
    QTest::newRow("phone of eleven digits, no mobile") << 9 << "02388888888" << "客服手机号码应为11位手机号码";
    // A contact named with no number to call was stored.
    QTest::newRow("named contact without a phone") << 9 << "" << "请填写客服手机号码";
}

// Puts one bad value among good ones and sends it down two ways: through the form, which must
// refuse before sending, and straight to the server, which must refuse with the same words. A
// change of wording or limits on one side fails here until the other follows.
void TestMicroSiteFinance::entryRefusesFiguresTheServerRefuses()
{
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(QString, warning);
    ScriptedAlerts alerts;
    {
        AddFinancialProductWidget form;
        // setText() passes over the validators, as a stored product brought into the form does, so
        // these values get as far as the check in submitData().
        for (int i = 0; i < 10; ++i)
            edit(&form, kEntryEdits[i])->setText(i == field ? value : QString::fromUtf8(kEntryGood[i]));
        // With a name given the contact counts as one, and that is what makes an empty phone an
        // error in the last row.
        edit(&form, "lineEdit_contractPeople")->setText(QStringLiteral("客服"));
        form.submitData();
        QCOMPARE(ScriptedAlerts::textOf(alerts.waitForBox()), warning);
        QCOMPARE(fixture->server().answerCount(QStringLiteral("apptwo/fiadd")), 0);
    }
    // The stand-in keeps the same rules for a request made by hand.
    FormBody body;
    for (int i = 0; i < 9; ++i)
        body.add(QLatin1String(kEntryKeys[i]), i == field ? value : QString::fromUtf8(kEntryGood[i]));
    const QString phone = field == 9 ? value : QString::fromUtf8(kEntryGood[9]);
    // The contacts travel as one field holding JSON text, so the phone is placed inside that array
    // and not beside the other fields.
    body.add(QStringLiteral("lianxikefu"),
             QString::fromUtf8(QJsonDocument(QJsonArray{QJsonObject{{"name", "客服"}, {"phone", phone}}})
                                   .toJson(QJsonDocument::Compact)));
    const int before = allProducts().size();
    const SessionOutcome outcome = sessionCall(api::apptwo_fiadd, body);
    QVERIFY(!outcome.success);
    QCOMPARE(outcome.message, warning);
    // A refusal must leave no trace: the number of products is the same as before the call.
    QCOMPARE(allProducts().size(), before);
}

// Each row gives the keys typed, what the box keeps and the hint it shows. For "1.5" in the term,
// the 1 is kept and ".5" is named as refused, together with the rule for the field.
void TestMicroSiteFinance::entryFieldsSayWhatTheyRefuse_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("hint");
    QTest::newRow("amount, seventh digit") << "lineEdit_maxLoanMoney" << "1234567" << "123456" << refusedTextHint("7", decimalHint());
    // "-12" then at once "1e400": the field kept nothing and named only "e400".
    QTest::newRow("amount, minus then an exponent") << "lineEdit_maxLoanMoney" << "-121e400" << ""
                                                    << refusedTextHint("-121e400", decimalHint());
    QTest::newRow("days, letters") << "lineEdit_days" << "abc" << "" << refusedTextHint("abc", digitsHint(4));
    QTest::newRow("term, a half") << "lineEdit_loanDuration" << "1.5" << "1" << refusedTextHint(".5", digitsHint(4));
    QTest::newRow("rate, letters") << "lineEdit_monthRate" << "0.8x" << "0.8" << refusedTextHint("x", amountHint(3, 4));
    QTest::newRow("phone, letter") << "lineEdit_phone" << "138a" << "138" << refusedTextHint("a", phoneHint());
}

void TestMicroSiteFinance::entryFieldsSayWhatTheyRefuse()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, hint);
    AddFinancialProductWidget form;
    verifyTypedField(&form, field, typed, kept, hint);
    // The hint is a window outside the form, so it is taken away before the next row types into a
    // new one.
    hideRefusal();
}

// Steps through a list of ids with both ends tried, then checks the figures of a known product,
// the photos and questions, and the right to modify.
void TestMicroSiteFinance::detailStepsAndFigures()
{
    ScriptedAlerts alerts;
    RecordIds ids;
    for (const QJsonValue &v : listReply(FormBody().add("pageindex", 1).add("pagesize", 5)).value("data").toArray())
        ids.append(RecordId::of(v.toObject().value("id")));
    QCOMPARE(ids.size(), 5);
    FinancialProductDetailWidget detail;
    // The first argument is the position to start from: 2 in a list of five, so two steps forward
    // reach the last one and the third is refused.
    detail.setFinancialID(2, ids);
    QTRY_COMPARE(detail.record().id, ids.at(2));
    detail.nextPage();
    QTRY_COMPARE(detail.record().id, ids.at(3));
    detail.nextPage();
    QTRY_COMPARE(detail.record().id, ids.at(4));
    detail.nextPage();
    QCOMPARE(ScriptedAlerts::textOf(alerts.waitForBox()), QStringLiteral("当前页已经是最后一条"));
    detail.setFinancialID(0, ids);
    QTRY_COMPARE(detail.record().id, ids.at(0));
    // lastPage() steps back to the record before. At position 0 there is none, so it tells that
    // instead.
    detail.lastPage();
    QCOMPARE(ScriptedAlerts::textOf(alerts.waitForBox(1)), QStringLiteral("当前页已经是第一条了"));

    const RecordId car = productNamed(QStringLiteral("车主快贷"));
    QVERIFY(car.isValid());
    detail.setFinancialID(0, {car});
    QTRY_COMPARE(detail.record().id, car);
    QCOMPARE(detail.figureText(1), QStringLiteral("最高可贷：50万"));
    QCOMPARE(detail.figureText(2), QStringLiteral("月利息：0.8%"));
    QCOMPARE(detail.figureText(4), QStringLiteral("贷款时限：36月"));
    // The photos tab gets the loaded pictures at once; the questions tab loads.
    detail.changeTab(2);
    QVERIFY(detail.photosPage());
    // Compared without waiting: the pictures come with the product's record, so the tiles have to
    // stand as soon as the tab is changed.
    QCOMPARE(detail.photosPage()->tiles().size(), detail.record().photo.size());
    QTRY_VERIFY(!detail.questionsPage()->questions().isEmpty());

    // Modifying needs item 79 for a non-manager.
    fixture->setUser(fixture->demoPhone(), false, {});
    detail.modifyClick();
    QCOMPARE(ScriptedAlerts::textOf(alerts.waitForBox(2)), QStringLiteral("您当前没有修改金融产品信息的权限，如需修改请联系管理员！"));
}

// Follows a picture through its two requests: the upload of the file, then the call that attaches
// it to the product. When the first fails, the second must not be made. The picture added here is
// deleted at the end, which leaves the demo product with the photos it had.
void TestMicroSiteFinance::photosAddFailAndDelete()
{
    ScriptedAlerts alerts;
    const RecordId id = productNamed(QStringLiteral("安居房抵贷"));
    QVERIFY(id.isValid());
    FinancialProductDetailWidget detail;
    detail.setFinancialID(0, {id});
    QTRY_COMPARE(detail.record().id, id);
    detail.changeTab(2);
    FinancialPhotosWidget *photos = detail.photosPage();
    const int before = detail.record().photo.size();

    // A picture over the limit is compressed, uploaded and attached.
    const QString big = picture(QStringLiteral("big.png"), 1600, 1200);
    // Makes sure the picture really is larger than the limit of 153600 bytes. A smaller file would
    // go up as it is, and the compressing would not be tried.
    QVERIFY(QFileInfo(big).size() > 153600);
    photos->pickPicture(big);
    // Compressing a large picture and uploading it can take longer than the five seconds QTRY
    // waits by default, hence the 20 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(fixture->server().answerCount(QStringLiteral("apptwo/fiphoto")), 1, 20000);
    QTRY_COMPARE(detail.record().photo.size(), before + 1);
    QCOMPARE(photos->tiles().size(), before + 1);
    const QList<standin::FormPart> parts = fixture->server().requestsTo(QStringLiteral("app/upphoto")).last().parts;
    // The type and the file travel in different parts of the form, so each flag is gathered over
    // all of them before either is judged.
    bool typed = false, small = false;
    for (const auto &part : parts) {
        typed = typed || (part.name == "type" && part.data == "12");
        small = small || (!part.filename.isEmpty() && part.data.size() <= 153600);
    }
    QVERIFY(typed && small);

    // A failed upload attaches nothing and says which picture.
    fixture->server().script(QStringLiteral("app/upphoto"), standin::Reply::raw(500, "broken"));
    fixture->server().clearLog();
    photos->pickPicture(picture(QStringLiteral("small.png"), 40, 40));
    AlertWidget *failed = alerts.waitForBox(0);
    QVERIFY(failed);
    QVERIFY2(ScriptedAlerts::textOf(failed).contains(QStringLiteral("第1张")), qPrintable(ScriptedAlerts::textOf(failed)));
    QCOMPARE(fixture->server().answerCount(QStringLiteral("apptwo/fiphoto")), 0);
    // A picture the server refuses is told once, with the server's reason.
    fixture->server().script(QStringLiteral("app/upphoto"),
                             standin::Reply::envelope(405, QJsonValue(), QStringLiteral("图片大小超出了限制")));
    // The number of boxes so far is the index of the next one. It also lets the check below prove
    // that the refusal opened one box and no second.
    const int toldBefore = alerts.shown.size();
    photos->pickPicture(picture(QStringLiteral("refused.png"), 40, 40));
    AlertWidget *refused = alerts.waitForBox(toldBefore);
    QVERIFY(refused);
    QCOMPARE(ScriptedAlerts::textOf(refused), QStringLiteral("第1张图片上传失败（图片大小超出了限制），请重新上传"));
    QCOMPARE(alerts.shown.size(), toldBefore + 1);
    QCOMPARE(fixture->server().answerCount(QStringLiteral("apptwo/fiphoto")), 0);
    fixture->server().clearScripts();

    // A delete asks first.
    const RecordId pid = detail.record().photo.last().id;
    photos->deletePhotos(pid);
    AlertWidget *ask = alerts.waitForBox(alerts.shown.size());
    QVERIFY(ask);
    QCOMPARE(fixture->server().answerCount(QStringLiteral("apptwo/fideletephoto")), 0);
    ask->findChild<QPushButton *>(QStringLiteral("sureBtn"))->click();
    QTRY_COMPARE(detail.record().photo.size(), before);
}

void TestMicroSiteFinance::photosTabFitsItsPanel_data()
{
    QTest::addColumn<int>("kept");
    QTest::newRow("one photo") << 1;
    QTest::newRow("two photos") << 2;
}

// The photos tab shows its tiles inside the right panel: no scroll bar
// across, no tile cut at the panel's edge, the picture's side kept.
void TestMicroSiteFinance::photosTabFitsItsPanel()
{
    QFETCH(int, kept);
    ScriptedAlerts alerts;
    const RecordId id = productNamed(QStringLiteral("商铺经营贷"));
    QVERIFY(id.isValid());
    QWidget host;
    FinancialProductDetailWidget *detail = shownDetail(host, id);
    QVERIFY(detail);
    // The demo product needs at least as many photos as the row keeps; mid() would otherwise
    // quietly give fewer tiles to measure.
    QVERIFY(detail->record().photo.size() >= kept);
    detail->changeTab(2);
    FinancialPhotosWidget *photos = detail->photosPage();
    photos->setPhotoData(id, detail->record().photo.mid(0, kept));
    QTRY_COMPARE(photos->tiles().size(), kept);
    // processEvents() does not carry out deleteLater() calls made at this level. Sending the
    // deferred deletes explicitly removes the earlier tiles, so that they cannot hold the layout
    // at a wider size while it is measured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    for (QScrollArea *area : host.findChildren<QScrollArea *>())
        QVERIFY2(!area->horizontalScrollBar()->isVisible(), qPrintable(area->objectName()));
    // The page still has its host's width, so the panel was not made to fit by widening everything
    // around it.
    QCOMPARE(detail->width(), host.width());
    const QWidget *panel = photos->parentWidget();
    QVERIFY(photos->geometry().right() <= panel->width());
    for (FinancialPhotosItemView *tile : photos->tiles()) {
        QTRY_VERIFY(tile->isVisible());
        // The tile's place is measured from the panel rather than from its own parent, since it
        // lies deeper in the layout. right() is the last pixel inside the rectangle, so it has to
        // be less than the panel's width.
        const QRect inPanel(tile->mapTo(panel, QPoint(0, 0)), tile->size());
        QVERIFY2(inPanel.right() < panel->width(), qPrintable(QString::number(inPanel.right())));
        // The tiles have a 4 to 3 shape in whole pixels: 315 wide gives 945 / 4 = 236 high.
        QTRY_COMPARE(tile->height(), tile->width() * 3 / 4);
        QCOMPARE(tile->findChild<QWidget *>(QStringLiteral("label_photo"))->geometry(), tile->rect());
    }
}

// A long product name never widens the detail's left part: the part scrolls
// down only, the name is cut with its tooltip, the edit and step buttons stay
// in sight.
void TestMicroSiteFinance::detailKeepsLongTextsInItsPart()
{
    ScriptedAlerts alerts;
    const QString title(40, QChar(0x674E));
    const SessionOutcome added = sessionCall(
        api::apptwo_fiadd,
        FormBody().add("title", title).add("des", QString(200, QChar(0x6587))).add("maxedu", "5").add("monthLixi", "1")
            .add("kuaifangdai", "1").add("daikuandate", "12").add("fuwufei", "500元").add("fuwufeisc", "800元")
            .add("changhuanway", QStringLiteral("等额本息")).add("dyleixing", QStringLiteral("房抵"))
            .add("youshi", QString(300, QChar(0x4F18))).add("kehuziyuan", "x").add("cailiao", "y")
            .add("lianxikefu", QStringLiteral("[{\"name\":\"王\",\"phone\":\"13800000000\"}]")).add("yongjin", "1"));
    QVERIFY2(added.success, qPrintable(added.message));
    const RecordId id = productNamed(title);
    QVERIFY(id.isValid());
    QWidget host;
    FinancialProductDetailWidget *detail = shownDetail(host, id);
    QVERIFY(detail);
    QCoreApplication::processEvents();
    auto *scroll = detail->findChild<QScrollArea *>(QStringLiteral("scrollArea"));
    // A maximum of 0 means the content is no wider than the view, so there is nowhere to scroll
    // across, whether or not a bar is drawn.
    QTRY_COMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    const QWidget *viewport = scroll->viewport();
    for (const char *name : {"pushButton_edit", "label_status", "label_des", "label_advantage"}) {
        auto *part = detail->findChild<QWidget *>(QLatin1String(name));
        // The point (width, 0) is the control's right edge. Mapped into the viewport, it must not
        // pass the viewport's own width.
        QVERIFY2(part->mapTo(viewport, QPoint(part->width(), 0)).x() <= viewport->width(), name);
    }
    for (const char *name : {"lastPushButton", "nextPushButton"}) {
        auto *step = detail->findChild<QWidget *>(QLatin1String(name));
        // The step buttons are measured against the right edge of the scroll area, with both edges
        // brought into the detail's coordinates so that they can be compared.
        QVERIFY2(step->mapTo(detail, QPoint(step->width(), 0)).x() <= scroll->mapTo(detail, QPoint(scroll->width(), 0)).x(), name);
    }
    QCOMPARE(shownAs(detail->findChild<QLabel *>(QStringLiteral("label_name"))->toolTip()), title);
    // The other tests count the demo company's products.
    QVERIFY(sessionCall(api::apptwo_fidelete, FormBody().add("id", id)).success);
}

// A question and an answer that look like markup must appear as typed. The row is rich text, so
// this depends on escaping both before they are put into it.
void TestMicroSiteFinance::questionsShowMarkupLiterally()
{
    ScriptedAlerts alerts;
    const RecordId id = productNamed(QStringLiteral("车主快贷"));
    QVERIFY(sessionCall(api::apptwo_fiaddask,
                        FormBody().add("id", id).add("acontent", "答&<b>y</b>").add("qcontent", "<i>x</i>=%1"))
                .success);
    FinancialCommonProblemWidget page;
    page.setFinancialID(id);
    QTRY_VERIFY(!page.questions().isEmpty());
    QCOMPARE(page.questions().last().wenti, QStringLiteral("<i>x</i>=%1"));
    auto *row = qobject_cast<QLabel *>(page.rows().last());
    QVERIFY(row);
    // Rendering the row's HTML the way a label does and taking the plain text gives what the user
    // reads. Tags that were not escaped would be used as formatting and disappear from it.
    QTextDocument shown;
    shown.setHtml(row->text());
    QVERIFY2(shown.toPlainText().contains(QStringLiteral("<i>x</i>=%1")), qPrintable(shown.toPlainText()));
    QVERIFY(shown.toPlainText().contains(QStringLiteral("答&<b>y</b>")));
    // The question above, its answer on the next line.
    QCOMPARE(shown.toPlainText(), QStringLiteral("问：<i>x</i>=%1\n答：答&<b>y</b>"));
    // The add form opens in its 612 x 462 pop-up.
    page.addQuestion();
    auto *popup = page.findChild<CommonAddWidget *>();
    QVERIFY(popup);
    // Fetched straight after the call, so the pop-up has to be open with its full size when
    // addQuestion() returns.
    QCOMPARE(popup->size(), QSize(612, 462));
}

// The chips of each list begin level with their caption at the top of the
// row, however tall the page makes the row.
void TestMicroSiteFinance::settingsChipsStandBesideTheirCaptions()
{
    ScriptedAlerts alerts;
    FinancialProductSetWidget settings;
    settings.resize(700, 650);
    settings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&settings));
    QTRY_VERIFY(!settings.loanTypes().isEmpty() && !settings.ways().isEmpty());
    const QList<QPair<QString, QString>> rows = {{"backWayWidget", "label_15"}, {"loanTypeWidget", "label_16"}};
    for (const auto &row : rows) {
        auto *view = settings.findChild<ApplicationItemChooseView *>(row.first);
        auto *caption = settings.findChild<QLabel *>(row.second);
        QVERIFY(view && caption);
        QTRY_VERIFY(view->findChild<ChoosePeople_Item *>() && view->findChild<ChoosePeople_Item *>()->isVisible());
        auto *chip = view->findChild<ChoosePeople_Item *>();
        const QRect line(caption->mapTo(&settings, QPoint()), caption->size());
        // The middle of the first chip has to lie between the top and bottom of the caption. A
        // chip centred in a row that the page made taller would fall below that.
        const int middle = chip->mapTo(&settings, QPoint()).y() + chip->height() / 2;
        QVERIFY2(middle >= line.top() && middle <= line.bottom(),
                 qPrintable(QStringLiteral("%1: a chip's middle at %2, the caption from %3 to %4")
                                .arg(row.first).arg(middle).arg(line.top()).arg(line.bottom())));
    }
}

void TestMicroSiteFinance::settingsListsSaved()
{
    ScriptedAlerts alerts;
    FinancialProductSetWidget settings;
    QTRY_VERIFY(!settings.loanTypes().isEmpty());
    const QStringList types = settings.loanTypes();
    // The first argument names the list: 1 for the ways of repayment, 2 for the loan types. The
    // call returns whether the entry was taken.
    QVERIFY(!settings.addEntry(2, QString()));
    QCOMPARE(ScriptedAlerts::textOf(alerts.waitForBox()), QStringLiteral("请填写内容"));
    QVERIFY(!settings.addEntry(2, QStringLiteral("甲,乙")));
    QVERIFY(alerts.waitForBox(1));
    // The entry with a comma was refused whole. Neither half of it has been added to the list.
    QCOMPARE(settings.loanTypes(), types);
    QVERIFY(settings.addEntry(2, QStringLiteral("经营贷&消费")));
    QVERIFY(settings.addEntry(1, QStringLiteral("随借随还")));

    // An empty list is refused before anything is sent.
    FinancialProductSetWidget empty;
    // Waits for this page's own reply first; arriving later, it would replace the lists put in by
    // hand below.
    QTRY_VERIFY(!empty.ways().isEmpty());
    // Hands the page a reply directly, with one list empty and the other filled. The second round
    // swaps them, so each list's own message is seen.
    empty.deal_setData(QJsonObject{{"dyleixing", QJsonArray{"x"}}, {"changhuanway", QJsonArray()}});
    empty.submitData();
    QCOMPARE(ScriptedAlerts::textOf(alerts.waitForBox(2)), QStringLiteral("至少添加一个偿还方式选项"));
    empty.deal_setData(QJsonObject{{"dyleixing", QJsonArray()}, {"changhuanway", QJsonArray{"x"}}});
    empty.submitData();
    QCOMPARE(ScriptedAlerts::textOf(alerts.waitForBox(3)), QStringLiteral("至少添加一个贷款类型选项"));
    QCOMPARE(fixture->server().answerCount(QStringLiteral("apptwo/ficonfig")), 0);

    QSignalSpy saved(&settings, &FinancialProductSetWidget::setSuccess);
    settings.submitData();
    // The signal comes after the server's answer, so a list built from here on is given the saved
    // choices.
    QTRY_COMPARE(saved.count(), 1);
    // The list's filter offers the new choices.
    FinancialProductListWidget list;
    auto *type = list.findChild<CustomComboBox *>(QStringLiteral("comboBox_loanType"));
    QTRY_VERIFY(type->findText(QStringLiteral("经营贷&消费")) > 0);
    auto *way = list.findChild<CustomComboBox *>(QStringLiteral("comboBox_way"));
    // Needs no wait of its own: the ways come in the same reply as the loan types, which have
    // already been read.
    QVERIFY(way->findText(QStringLiteral("随借随还")) > 0);
}

// A page that could not read the company's lists does not know them. Saving from it would write
// over them, so it has to refuse until they have been read.
void TestMicroSiteFinance::settingsWaitForReadableLists()
{
    // The lists in another shape: told, and "应用" after adding one of each
    // does not replace the company's lists with those two.
    ScriptedAlerts alerts;
    // Both lists arrive as text where arrays are expected. The reply counts as a success, so it is
    // the shape alone that the page has to notice.
    fixture->server().scriptOnce(QStringLiteral("apptwo/figetconfig"),
                                 standin::Reply::envelope(200, QJsonObject{{"dyleixing", "抵押贷,信用贷"},
                                                                           {"changhuanway", "等额本息"}}));
    FinancialProductSetWidget settings;
    QCOMPARE(ScriptedAlerts::textOf(alerts.waitForBox()), QStringLiteral("贷款设置读取失败，请稍后重试！"));
    QVERIFY(settings.loanTypes().isEmpty());
    QVERIFY(settings.addEntry(1, QStringLiteral("随借随还")));
    QVERIFY(settings.addEntry(2, QStringLiteral("经营贷")));
    auto *apply = settings.findChild<QPushButton *>(QStringLiteral("pushButton_sure"));
    // Two guards are tried. The button is disabled, so click() does nothing; submitData() is then
    // called directly, past the button, and must hold back as well.
    QVERIFY(!apply->isEnabled());
    apply->click();
    settings.submitData();
    QVERIFY(testwaits::settle(&fixture->server()));
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("apptwo/ficonfig")).size(), 0);

    // Read whole, the lists can be saved again.
    FinancialProductSetWidget again;
    auto *applyAgain = again.findChild<QPushButton *>(QStringLiteral("pushButton_sure"));
    QTRY_VERIFY(!again.loanTypes().isEmpty() && applyAgain->isEnabled());
}

// 金融 → 设置: in the settings pop-up the short entries read whole; only an
// entry too long for the row is cut.
void TestMicroSiteFinance::settingsShowShortEntriesWhole()
{
    ScriptedAlerts alerts;
    FinancialProductStackWidget stack;
    stack.resize(1100, 750);
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
    // Opens the settings in their pop-up over the stack, where they have less room than as a
    // window of their own.
    stack.setWidget();
    FinancialProductSetWidget *found = nullptr;
    QTRY_VERIFY((found = stack.findChild<FinancialProductSetWidget *>()) && found->isVisible());
    FinancialProductSetWidget &settings = *found;
    QTRY_VERIFY(!settings.loanTypes().isEmpty() && !settings.ways().isEmpty());
    QVERIFY(settings.addEntry(1, QStringLiteral("随借随还")));
    // Forty characters do not fit a row. This entry has to be cut without taking room from the
    // short ones.
    QVERIFY(settings.addEntry(2, QString(40, QChar(0x957F))));
    // The short chips' titles, and what each of them shows: its text when
    // the chip has the width of its whole text, else "cut".
    const auto shortChips = [&settings](bool shownText) {
        QStringList texts;
        for (ChoosePeople_Item *chip : settings.findChildren<ChoosePeople_Item *>()) {
            if (chip->text().size() > 10)
                continue;
            if (shownText && chip->width() < chip->maximumWidth())
                texts << QStringLiteral("cut");
            else
                texts << (shownText ? chip->findChild<QLabel *>(QStringLiteral("label"))->text() : chip->text());
        }
        return texts;
    };
    QVERIFY(shortChips(false).contains(QStringLiteral("随借随还")));
    // Waits, because the chips get their final widths in a later pass of the layout.
    QTRY_COMPARE(shortChips(true), shortChips(false));
    // Each list has the room its chips ask for; the space beside it is what is left.
    for (const char *name : {"backWayWidget", "loanTypeWidget"}) {
        auto *view = settings.findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(view->width() >= view->sizeHint().width(),
                 qPrintable(QStringLiteral("%1: %2 of %3").arg(name).arg(view->width()).arg(view->sizeHint().width())));
    }
}

// 金融产品 → a product: the pop-up's title names the product shown, also after
// 下一条, and the step buttons are whole without scrolling.
void TestMicroSiteFinance::detailPopupNamesTheProductShownAndItsStepsShowWhole()
{
    ScriptedAlerts alerts;
    FinancialProductListWidget list;
    list.resize(1200, 800);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTRY_COMPARE(list.records().size(), 5);
    // A copy, so that the titles compared below are those of the moment the product was opened.
    const auto records = list.records();
    list.clickItem(records.at(0));
    FinancialProductDetailWidget *detail = nullptr;
    QTRY_VERIFY((detail = list.findChild<FinancialProductDetailWidget *>()) && detail->isVisible());
    auto *popup = list.findChild<CommonAddWidget *>();
    QVERIFY(popup);
    auto *title = popup->findChild<OmitLabel *>(QStringLiteral("titleLabel"));
    QVERIFY(title);
    QTRY_COMPARE(detail->record().id, records.at(0).id);
    QCOMPARE(title->fullText(), records.at(0).title + QStringLiteral("详情"));
    for (const char *name : {"lastPushButton", "nextPushButton"}) {
        auto *button = detail->findChild<QPushButton *>(QLatin1String(name));
        // The visible region leaves out what a surrounding scroll area hides. When it is as large
        // as the button, the whole button can be seen.
        QTRY_COMPARE(button->visibleRegion().boundingRect(), button->rect());
    }
    detail->nextPage();
    QTRY_COMPARE(detail->record().id, records.at(1).id);
    // The title has to follow the record. It is waited for separately, as it is set outside the
    // detail page.
    QTRY_COMPARE(title->fullText(), records.at(1).title + QStringLiteral("详情"));
}

// Takes a product off the site and puts it back through the cards, watching it move between the
// two state filters. In the end the product is on the site again, as it was found.
void TestMicroSiteFinance::siteListStateAndOrder()
{
    ScriptedAlerts alerts;
    // Tab 24 of the module page is the site's product list.
    MicroWebsiteStackWidget site;
    site.mainPageFunctionsClick(15, QStringLiteral("金融"));
    // qobject_cast gives null when the page at this index is something else, so the check below
    // also proves which page opened.
    auto *list = qobject_cast<MircroWebSiteFinancialListWidget *>(site.page(24));
    QVERIFY(list);
    QTRY_COMPARE(list->records().size(), 5);
    auto *state = list->findChild<CustomComboBox *>(QStringLiteral("comboBox_shangJia"));
    QCOMPARE(state->count(), 3);
    state->setCurrentIndex(1);
    fixture->server().clearLog();
    list->search();
    QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("apptwo/fimsposts")), 1);
    // Index 1 of the state box is sent as wstore=1, added after the other fields.
    QVERIFY(fixture->server().requestsTo(QStringLiteral("apptwo/fimsposts")).first().body.endsWith("&wstore=1"));
    // The reply arrives after the server's answer: wait for the filtered page.
    QTRY_VERIFY(!list->records().isEmpty()
                && std::all_of(list->records().cbegin(), list->records().cend(), [](const auto &r) { return r.wstore; }));

    // Taking one down asks with the word "下架".
    const RecordId id = list->records().first().id;
    auto *card = static_cast<FinancialProductListItemView *>(list->cards().first());
    QCOMPARE(card->operations().at(1), QStringLiteral("已上架"));
    // The item names the present state and choosing it asks for the opposite, so 已上架 leads to the
    // question about taking the product down.
    card->operateActiveIndex(QStringLiteral("已上架"));
    AlertWidget *ask = alerts.waitForBox();
    QCOMPARE(ScriptedAlerts::textOf(ask), QStringLiteral("您确定要下架该金融项目吗？"));
    QCOMPARE(ask->findChild<QPushButton *>(QStringLiteral("sureBtn"))->text(), QStringLiteral("下架"));
    ask->findChild<QPushButton *>(QStringLiteral("sureBtn"))->click();
    // The list is still filtered to products on the site, so the one taken down has to leave it on
    // the reload.
    QTRY_VERIFY(std::none_of(list->records().cbegin(), list->records().cend(),
                             [id](const auto &r) { return r.id == id; }));
    state->setCurrentIndex(2);
    list->search();
    QTRY_VERIFY(std::any_of(list->records().cbegin(), list->records().cend(), [id](const auto &r) { return r.id == id; })
                && std::none_of(list->records().cbegin(), list->records().cend(), [](const auto &r) { return r.wstore; }));
    for (QWidget *w : list->cards()) {
        auto *c = static_cast<FinancialProductListItemView *>(w);
        QCOMPARE(c->operations().at(1), QStringLiteral("已下架"));
    }
    // Putting it up again asks with "上架".
    int at = 0;
    // Needs no check of the upper end: the wait above has shown that the product is in the list.
    while (list->records().at(at).id != id)
        ++at;
    static_cast<FinancialProductListItemView *>(list->cards().at(at))->operateActiveIndex(QStringLiteral("已下架"));
    AlertWidget *up = alerts.waitForBox(1);
    QCOMPARE(ScriptedAlerts::textOf(up), QStringLiteral("您确定要上架该金融项目吗？"));
    up->findChild<QPushButton *>(QStringLiteral("sureBtn"))->click();
    // Gone from this filter but still stored: the product was put up again, not deleted.
    QTRY_VERIFY(productDetail(id).contains("title"));
    QTRY_VERIFY(std::none_of(list->records().cbegin(), list->records().cend(),
                             [id](const auto &r) { return r.id == id; }));

}

// Two pages are placed in different spots, one on page 2 and one under a state filter. After a
// notice on the local network each must ask again, once, for exactly what it was showing.
void TestMicroSiteFinance::lanNoticeReloadsBothLists()
{
    // The bus broadcasts on the loopback network, on ports nobody uses, so
    // that every page bound to a port hears it.
    LanOnLoopback lan;
    ScriptedAlerts alerts;
    {
        FinancialProductListWidget products;
        MircroWebSiteFinancialListWidget site;
        QTRY_COMPARE(products.records().size(), 5);
        QTRY_VERIFY(!site.records().isEmpty());
        // The app's list on page 2 with a name; the site's on its shelf filter.
        products.pager()->nextPage();
        // Two answers: the first load and the page turn. Both are waited for so that no late one
        // falls into the counts below.
        QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("apptwo/fiposts")), 2);
        site.findChild<CustomComboBox *>(QStringLiteral("comboBox_shangJia"))->setCurrentIndex(1);
        fixture->server().clearLog();
        site.search();
        QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("apptwo/fimsposts")), 1);
        fixture->server().clearLog();
        // A product changed on another client of the user: only a hint.
        LocalSocketServerObject(FinancialMsg).sendMessage();
        // One notice, one request for each list. A page that heard the notice twice would ask
        // twice.
        QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("apptwo/fiposts")), 1);
        QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("apptwo/fimsposts")), 1);
        QVERIFY(fixture->server().requestsTo(QStringLiteral("apptwo/fiposts")).first().body.startsWith("pageindex=2&"));
        QCOMPARE(fixture->server().requestsTo(QStringLiteral("apptwo/fimsposts")).first().field("wstore"),
                 QStringLiteral("1"));
        QCOMPARE(products.pager()->pageIndex(), 2);
    }
}

// Checks rights on both sides: which buttons the page offers, and whether the server refuses the
// same work when it is asked directly.
void TestMicroSiteFinance::stackButtonsByRights()
{
    const struct {
        bool manager;
        QList<int> rights;
        // A manager gets both buttons, a user without rights neither, and right 78 opens adding
        // alone, without the settings.
        bool settings, add;
    } cases[] = {{true, {}, true, true}, {false, {}, false, false}, {false, {78}, false, true}};
    for (const auto &c : cases) {
        fixture->setUser(fixture->demoPhone(), c.manager, c.rights);
        // Built anew for each user, after setUser(), so that its buttons follow the rights just
        // given.
        FinancialProductStackWidget stack;
        QCOMPARE(stack.settingsShown(), c.settings);
        QCOMPARE(stack.addShown(), c.add);
        QVERIFY(stack.listPage());
    }
    // Without the items the stand-in refuses the writes, whatever a client sends.
    const QVariantMap agent = fixture->agent();
    const QString phone = agent.value("phone").toString();
    // setUser() above changed what the client believes about its rights. For the server to judge,
    // an ordinary agent has to be signed in.
    QVERIFY(fixture->signIn(phone));
    const RecordId id = RecordId::of(allProducts().first().toObject().value("id"));
    // The calls are kept as path and body, so that one loop sends them all and a failure prints
    // the path it concerns.
    const struct {
        const QString *path;
        QByteArray body;
    } writes[] = {
        {&api::apptwo_fidelete, FormBody().add("id", id)},
        {&api::apptwo_fipaixu, FormBody().add("id", id).add("type", 0)},
        {&api::apptwo_ficlickstore, FormBody().add("id", id)},
        {&api::apptwo_ficonfig, FormBody().add("dyleixing", "a").add("changhuanway", "b")},
        {&api::apptwo_fideletephoto, FormBody().add("id", id).add("pid", 1)},
    };
    for (const auto &write : writes)
        QVERIFY2(!sessionCall(*write.path, write.body).success, qPrintable(*write.path));
    // Signs the demo user in again. init() calls setUser() but not signIn(), so later cases would
    // otherwise go on as the agent.
    QVERIFY(fixture->signIn(fixture->demoPhone()));
}

// A product's long name and loan type are cut on the card's title row (whole
// as the tooltip): the card keeps the list's width, "操作", the rate and the
// commission stay in sight and the list never scrolls across.
void TestMicroSiteFinance::cardKeepsTheListWidth()
{
    const QString longText = QString(120, QChar(0x5BB6));
    const QJsonObject product{{"id", 1},         {"title", longText},  {"des", longText},      {"monthLixi", "0.5"},
                              {"daikuandate", "12"}, {"maxedu", "50"}, {"dyleixing", longText}, {"yongjin", "1%"},
                              {"wstore", true}};
    // The product exists in this reply alone, so nothing has to be stored or deleted. The reply is
    // set before the list is built, because the list asks while it is being made.
    fixture->server().scriptOnce(QStringLiteral("apptwo/fiposts"),
                                 standin::Reply::envelope(200, QJsonObject{{"total", 1}, {"data", QJsonArray{product}}}));
    FinancialProductListWidget list;
    list.resize(1100, 700);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTRY_COMPARE(list.cards().size(), 1);
    QWidget *card = list.cards().first();
    auto *operate = card->findChild<QComboBox *>(QStringLiteral("comboBox_operate"));
    auto *rate = card->findChild<QLabel *>(QStringLiteral("label_monthRate"));
    QVERIFY(operate && rate);
    // The card itself, the two controls at its right end and the list's horizontal bars are looked
    // at together, because the layout may satisfy one before the others. All must hold at the same
    // moment.
    const auto fits = [&list, card, operate, rate] {
        if (card->width() > list.width())
            return false;
        for (QWidget *w : {static_cast<QWidget *>(operate), static_cast<QWidget *>(rate)}) {
            if (w->mapTo(&list, QPoint(w->width(), 0)).x() > list.width())
                return false;
        }
        for (QScrollBar *bar : list.findChildren<QScrollBar *>()) {
            if (bar->orientation() == Qt::Horizontal && bar->isVisible())
                return false;
        }
        return true;
    };
    QTRY_VERIFY2(fits(), qPrintable(QStringLiteral("the card is %1 wide in a list of %2").arg(card->width()).arg(list.width())));
    auto *name = card->findChild<OmitLabel *>(QStringLiteral("label_name"));
    QVERIFY(name);
    // The cut concerns the display; the label still knows the whole name.
    QCOMPARE(name->fullText(), longText);
}

// A portrait picture in a landscape tile is shown whole and centred, never
// stretched across the tile: the tile's left edge shows no picture.
void TestMicroSiteFinance::picturesKeepTheirAspect_data()
{
    QTest::addColumn<QString>("tile");
    QTest::newRow("product card") << "card";
    QTest::newRow("product photo") << "photo";
    QTest::newRow("carousel advert") << "advert";
    QTest::newRow("custom app tile") << "app tile";
    QTest::newRow("custom app icon editor") << "app editor";
}

// Builds each kind of tile with the same upright picture and looks at two pixels of its picture
// label: the middle has to be red, a spot at the left edge must not be.
void TestMicroSiteFinance::picturesKeepTheirAspect()
{
    QFETCH(QString, tile);
    const QString path = pictures.filePath(QStringLiteral("portrait-red.png"));
    // Three times as high as it is wide. In the photo tile of 315 by 236, the whole picture is
    // about 78 pixels wide and stands from about 118 to 197. Pixel 157 is then red and pixel 2 is
    // not; stretched, both would be red.
    QImage portrait(300, 900, QImage::Format_RGB32);
    portrait.fill(Qt::red);
    QVERIFY(portrait.save(path, "PNG"));
    QWidget host;
    auto *layout = new QVBoxLayout(&host);
    QWidget *shown = nullptr;
    if (tile == QLatin1String("card")) {
        auto *card = new FinancialProductListItemView(&host, false);
        card->setFinancialData(path, QStringLiteral("甲"), QStringLiteral("房抵"), "1", "1", "d", "0.5", "1%");
        shown = card;
    } else if (tile == QLatin1String("photo")) {
        auto *photo = new FinancialPhotosItemView(&host);
        photo->setPhoto(path);
        photo->setFixedSize(315, 236);
        shown = photo;
    } else if (tile == QLatin1String("advert")) {
        auto *advert = new MicroWebSiteScrollAdsItemView(&host);
        advert->setPhoto(path);
        shown = advert;
    } else if (tile == QLatin1String("app tile")) {
        auto *app = new ItemButtonWidget(&host);
        app->setData(QStringLiteral("看房"), path);
        shown = app;
    } else {
        auto *editor = new MircroWebSiteAddCustomAppWidget(&host);
        MircroWebsiteStyleSet_Model::APP app;
        app.url = path;
        app.title = QStringLiteral("看房");
        editor->setData(app);
        shown = editor;
    }
    layout->addWidget(shown);
    host.resize(900, 260);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The two tiles for custom apps are asked for their icon by name, so that another picture
    // label in them cannot be measured by mistake.
    auto *label = tile.startsWith(QLatin1String("app")) ? shown->findChild<ImageShowLabel *>(QStringLiteral("label_icon"))
                                                        : shown->findChild<ImageShowLabel *>();
    QVERIFY(label);
    // Not compared with pure red: scaling and compression may shift the colour a little.
    const auto red = [](const QColor &c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    // The picture has arrived when the middle of the tile is red.
    QTRY_VERIFY(red(label->grab().toImage().pixelColor(label->width() / 2, label->height() / 2)));
    const QImage grabbed = label->grab().toImage();
    QVERIFY2(!red(grabbed.pixelColor(2, label->height() / 2)), qPrintable(tile));
}

// A product whose loan type and repayment way the company has since taken
// off its lists is saved with them, not with the lists' first entries.
void TestMicroSiteFinance::modifyKeepsAChoiceNoLongerOffered()
{
    ScriptedAlerts alerts;
    const RecordId id = RecordId::of(allProducts().first().toObject().value("id"));
    FinancialProductDetailWidget detail;
    detail.setFinancialID(0, {id});
    QTRY_COMPARE(detail.record().id, id);
    // The record is copied and changed here, not on the server. The form is given a product as it
    // would look after the company had renamed its choices.
    FinancialDetail_Model::DetailData r = detail.record();
    r.dyleixing = QStringLiteral("旧类型");
    r.changhuanway = QStringLiteral("旧方式");
    AddFinancialProductWidget form;
    form.setModifyData(r);
    auto *type = form.findChild<CustomComboBox *>(QStringLiteral("comboBox_loanType"));
    QTRY_VERIFY(form.findChild<QPushButton *>(QStringLiteral("submitButton"))->isEnabled());
    // The box has to offer the old word even though the reply with the choices does not contain
    // it, and this must hold after that reply has been read.
    QCOMPARE(type->currentText(), QStringLiteral("旧类型"));
    form.submitData();
    AlertWidget *done = alerts.boxWith(QStringLiteral("修改金融产品成功！"));
    QVERIFY(done);
    QCOMPARE(productDetail(id).value("dyleixing").toString(), QStringLiteral("旧类型"));
    QCOMPARE(productDetail(id).value("changhuanway").toString(), QStringLiteral("旧方式"));
    done->closeWidget();
}

void TestMicroSiteFinance::modifyOfALongIdStaysAModify_data()
{
    QTest::addColumn<QJsonValue>("id");
    // 3000000000 lies past 2147483647, the largest 32-bit int. QJsonValue::toInt() gives its
    // default of 0 for such a number, so an id read that way would look like no id at all.
    QTest::newRow("a number past an int") << QJsonValue(3000000000.0);
    QTest::newRow("its text") << QJsonValue(QStringLiteral("3000000000"));
}

// A product whose id passes what an int holds is modified as itself, never
// added as a second product.
void TestMicroSiteFinance::modifyOfALongIdStaysAModify()
{
    QFETCH(QJsonValue, id);
    ScriptedAlerts alerts;
    // A real product with its id replaced, so the form has good values in the rest of its fields
    // and nothing else can stop the saving.
    QJsonObject product = productDetail(productNamed(QStringLiteral("车主快贷")));
    QVERIFY(!product.isEmpty());
    product.insert(QStringLiteral("id"), id);
    FinancialDetail_Model model(product);
    fixture->server().script(QStringLiteral("apptwo/fimodify"), standin::Reply::envelope(200));
    AddFinancialProductWidget form;
    form.setModifyData(model.record);
    QTRY_VERIFY(form.findChild<QPushButton *>(QStringLiteral("submitButton"))->isEnabled());
    form.submitData();
    QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("apptwo/fimodify")), 1);
    // Compared as digits: a double turned into text in the default way would read 3e+09.
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("apptwo/fimodify")).first().field(QStringLiteral("id")),
             QStringLiteral("3000000000"));
    QVERIFY(fixture->server().requestsTo(QStringLiteral("apptwo/fiadd")).isEmpty());
    fixture->server().clearScripts();
}

// Covers replies that differ in shape but are still answers: null before anything was asked, an
// empty list, an entry that is no object, and ids that come as text or not at all. A question
// without an id is still shown.
void TestMicroSiteFinance::questionsTakeWhatTheListAllows_data()
{
    QTest::addColumn<QJsonValue>("data");
    QTest::addColumn<QStringList>("shown");
    const QJsonObject a{{"id", 1}, {"wenti", "甲"}, {"jieda", "一"}};
    const QJsonObject b{{"id", 2}, {"wenti", "乙"}, {"jieda", "二"}};
    QTest::newRow("nothing asked yet") << QJsonValue() << QStringList();
    QTest::newRow("empty list") << QJsonValue(QJsonArray()) << QStringList();
    QTest::newRow("stray entry passed over") << QJsonValue(QJsonArray{a, 5, b}) << QStringList{"甲", "乙"};
    QTest::newRow("id as text") << QJsonValue(QJsonArray{QJsonObject{{"id", "7"}, {"wenti", "丙"}, {"jieda", "三"}}})
                                << QStringList{"丙"};
    QTest::newRow("id missing") << QJsonValue(QJsonArray{QJsonObject{{"wenti", "丁"}, {"jieda", "四"}}})
                                << QStringList{"丁"};
}

void TestMicroSiteFinance::questionsTakeWhatTheListAllows()
{
    QFETCH(QJsonValue, data);
    QFETCH(QStringList, shown);
    ScriptedAlerts alerts;
    const RecordId id = productNamed(QStringLiteral("车主快贷"));
    FinancialCommonProblemWidget page;
    // Shown first with a question, so an answer taken as no list would leave it.
    page.deal_question(QJsonArray{QJsonObject{{"id", 9}, {"wenti", "旧"}, {"jieda", "旧"}}});
    QCOMPARE(page.questions().size(), 1);
    // Set before setFinancialID(), which sends the request this reply is meant for.
    fixture->server().scriptOnce(QStringLiteral("apptwo/fiaskposts"), standin::Reply::envelope(200, data));
    page.setFinancialID(id);
    QStringList texts;
    // The lambda runs again on each try, so the texts are gathered from the start each time
    // instead of piling up.
    QTRY_VERIFY([&] {
        texts.clear();
        for (const FinancialQuestionList_Model::ListData &q : page.questions())
            texts << q.wenti;
        return texts == shown;
    }());
    // The rows on the page must match the questions read, so the old row has to be gone and not
    // just its record.
    QCOMPARE(page.rows().size(), shown.size());
}

// A picture picked, or a delete asked, for one product is attached to or
// taken from that product, also when the detail has meanwhile stepped on to
// the next one (上一条/下一条 are not under the photos' cover).
void TestMicroSiteFinance::photoChangeStaysWithItsProduct_data()
{
    QTest::addColumn<bool>("add");
    QTest::newRow("add") << true;
    QTest::newRow("delete") << false;
}

// The change begins on one product, the page is then given another, and the request that finally
// goes out is checked for the first one's id.
void TestMicroSiteFinance::photoChangeStaysWithItsProduct()
{
    QFETCH(bool, add);
    ScriptedAlerts alerts;
    const RecordId first = productNamed(QStringLiteral("安居房抵贷"));
    const RecordId second = productNamed(QStringLiteral("车主快贷"));
    QVERIFY(first.isValid() && second.isValid());
    // The photo's id is made up. Nothing has to be stored, since the case looks at the body of the
    // request and not at its result.
    const QList<FinancialDetail_Model::PhotoData> shown{{RecordId::stored(4242), QStringLiteral("http://127.0.0.1/none.jpg")}};
    FinancialPhotosWidget photos;
    photos.setPhotoData(first, shown);
    fixture->server().clearLog();
    const QString path = add ? QStringLiteral("apptwo/fiphoto") : QStringLiteral("apptwo/fideletephoto");
    if (add) {
        photos.pickPicture(picture(QStringLiteral("step.png"), 40, 40));
    } else {
        photos.deletePhotos(RecordId::stored(4242));
        QVERIFY(alerts.waitForBox(0));
    }
    // The detail steps on before the change is sent.
    photos.setPhotoData(second, {});
    // The question was opened for the first product and is answered after the step, so the id must
    // have been kept from when it was asked.
    if (!add)
        alerts.waitForBox(0)->findChild<QPushButton *>(QStringLiteral("sureBtn"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!fixture->server().requestsTo(path).isEmpty(), 20000);
    const QByteArray body = fixture->server().requestsTo(path).last().body;
    // The & after the id keeps one id from matching another that merely begins with the same
    // digits.
    QVERIFY2(body.startsWith("id=" + first.toString().toUtf8() + "&"), body.constData());
}

namespace {

// Counts the requests a page posts through its LatestRequest objects: each
// post makes one request object under one of them, also one that the next
// post drops before the network sent it (whether the stand-in saw that one
// depends on how fast the machine is).
class PostCounter : public QObject
{
public:
    // Installs the filter on the request holders that exist now; one made later would not be
    // counted. The page must therefore be fully built before it is given to a counter.
    explicit PostCounter(QWidget *page)
    {
        for (LatestRequest *request : page->findChildren<LatestRequest *>())
            request->installEventFilter(this);
    }
    int posts = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // QObject sends ChildAdded to a parent when it gets a new child, which here happens for
        // each request posted.
        posts += event->type() == QEvent::ChildAdded ? 1 : 0;
        // Returning false lets the event go on to its object, so counting changes nothing in the
        // page.
        return false;
    }
};

} // namespace

// 金融 → 设置 → 应用: the list behind the pop-up is asked again once.
void TestMicroSiteFinance::settingsSavedReloadTheListOnce()
{
    ScriptedAlerts alerts;
    FinancialProductStackWidget stack;
    stack.resize(1100, 750);
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
    stack.setWidget();
    FinancialProductSetWidget *settings = nullptr;
    QTRY_VERIFY((settings = stack.findChild<FinancialProductSetWidget *>()) && !settings->loanTypes().isEmpty());
    // The requests of opening the page and the pop-up have to be over before the log is cleared
    // and the counting starts; otherwise they would be counted as the reload's.
    QVERIFY(testwaits::settle(&fixture->server()));
    fixture->server().clearLog();
    auto *list = stack.findChild<FinancialProductListWidget *>();
    QVERIFY(list);
    PostCounter asked(list);
    QSignalSpy saved(settings, &FinancialProductSetWidget::setSuccess);
    settings->submitData();
    QTRY_COMPARE(saved.count(), 1);
    // Waits until things are quiet, so that a second, unwanted reload has had its chance to show
    // up before the counts are read.
    QVERIFY(testwaits::settle(&fixture->server()));
    // The choices and one page of products.
    QCOMPARE(asked.posts, 2);
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("apptwo/fiposts")).size(), 1);
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("apptwo/figetconfig")).size(), 1);
}

// A page of loan products as the lists read it: the total, the products in
// order (a stray entry passed over), texts only where they come as text, and
// the site state however the server spells it.
void TestMicroSiteFinance::listRecordReadsItsReply_data()
{
    QTest::addColumn<QJsonValue>("data");
    QTest::addColumn<int>("total");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QString>("rate");   // of the first product
    QTest::addColumn<QList<bool>>("onSite");
    // Builds a reply of the usual shape, so a row states just what is special about it. Rows whose
    // total or outer shape is the point are written out in full.
    const auto page = [](int total, const QJsonValue &rows) {
        return QJsonValue(QJsonObject{{"total", total}, {"data", rows}});
    };
    QTest::newRow("total without rows") << page(3, QJsonArray()) << 3 << QList<int>() << QString() << QList<bool>();
    QTest::newRow("rows not a list") << page(4, QJsonObject{{"id", 1}}) << 4 << QList<int>() << QString()
                                     << QList<bool>();
    QTest::newRow("total as text") << QJsonValue(QJsonObject{{"total", "12"}, {"data", QJsonArray()}}) << 12
                                   << QList<int>() << QString() << QList<bool>();
    // An infinite total cannot be turned into an int, so it is read as 0 rather than converted.
    QTest::newRow("total not finite") << QJsonValue(QJsonObject{{"total", qInf()}, {"data", QJsonArray()}}) << 0
                                      << QList<int>() << QString() << QList<bool>();
    QTest::newRow("not an object") << QJsonValue(QJsonArray{QJsonObject{{"id", 1}}}) << 0 << QList<int>() << QString()
                                   << QList<bool>();
    QTest::newRow("stray entry passed over")
        << page(2, QJsonArray{"x", QJsonObject{{"id", 7}}, QJsonObject{{"id", 8}}}) << 2 << QList<int>{7, 8}
        << QString() << QList<bool>{false, false};
    // A text sent as a number is its digits.
    QTest::newRow("rate as a number") << page(1, QJsonArray{QJsonObject{{"id", 1}, {"monthLixi", 0.8}}}) << 1
                                      << QList<int>{1} << QStringLiteral("0.8") << QList<bool>{false};
    QTest::newRow("rate as text") << page(1, QJsonArray{QJsonObject{{"id", 1}, {"monthLixi", "0.8"}}}) << 1
                                  << QList<int>{1} << QStringLiteral("0.8") << QList<bool>{false};
    // Four products: three with the spellings given and a fourth without the field. Products 3 and
    // 4 stand for values that are neither yes nor no, and both must read as not on the site.
    const auto states = [&page](const QJsonValue &on, const QJsonValue &off, const QJsonValue &other) {
        QJsonArray rows{QJsonObject{{"id", 1}, {"wstore", on}}, QJsonObject{{"id", 2}, {"wstore", off}},
                        QJsonObject{{"id", 3}, {"wstore", other}}, QJsonObject{{"id", 4}}};
        return page(4, rows);
    };
    const QList<bool> firstOnly{true, false, false, false};
    QTest::newRow("site state true, false, null, missing")
        << states(true, false, QJsonValue::Null) << 4 << QList<int>{1, 2, 3, 4} << QString() << firstOnly;
    QTest::newRow("site state 1, 0, 2, missing")
        << states(1, 0, 2) << 4 << QList<int>{1, 2, 3, 4} << QString() << firstOnly;
    QTest::newRow("site state \"1\", \"0\", \"\", missing")
        << states("1", "0", "") << 4 << QList<int>{1, 2, 3, 4} << QString() << firstOnly;
}

void TestMicroSiteFinance::listRecordReadsItsReply()
{
    QFETCH(QJsonValue, data);
    QFETCH(int, total);
    QFETCH(QList<int>, ids);
    QFETCH(QString, rate);
    QFETCH(QList<bool>, onSite);
    // The model is built straight from the value, without a page or the server, so this case tests
    // the reading alone.
    const FinancialProductList_Model model(data);
    QCOMPARE(model.total, total);
    QList<int> read;
    QList<bool> shown;
    for (const FinancialProductList_Model::ListData &r : model.records) {
        read.append(int(r.id.value()));
        shown.append(r.wstore);
    }
    QCOMPARE(read, ids);
    QCOMPARE(shown, onSite);
    // The rate is compared when there is a first product. In rows without products the column
    // stays empty and is not used.
    if (!model.records.isEmpty())
        QCOMPARE(model.records.first().monthLixi, rate);
}

// The site's list as the server spells a product's state: the card's item
// and the question asked of the user follow the state, not its spelling.
void TestMicroSiteFinance::siteCardReadsTheStateAsSpelt_data()
{
    QTest::addColumn<QJsonValue>("wstore");
    QTest::addColumn<bool>("on");
    QTest::newRow("1") << QJsonValue(1) << true;
    QTest::newRow("text 1") << QJsonValue("1") << true;
    QTest::newRow("0") << QJsonValue(0) << false;
    QTest::newRow("text 0") << QJsonValue("0") << false;
}

// Carries the spelling of the state through the whole page: the record, the card's item and the
// question that follows from it.
void TestMicroSiteFinance::siteCardReadsTheStateAsSpelt()
{
    QFETCH(QJsonValue, wstore);
    QFETCH(bool, on);
    standin::StandinServer &server = fixture->server();
    // Rewrites the server's own replies instead of scripting one, so the products stay real and
    // just the state field changes. Requests to other paths pass untouched.
    server.setReplyFilter([wstore](const standin::Request &request, standin::Reply &reply) {
        if (request.path != QLatin1String("apptwo/fimsposts"))
            return;
        QJsonObject envelope = QJsonDocument::fromJson(reply.body).object();
        QJsonObject data = envelope.value("data").toObject();
        QJsonArray rows;
        for (const QJsonValue &row : data.value("data").toArray()) {
            QJsonObject product = row.toObject();
            product.insert("wstore", wstore);
            rows.append(product);
        }
        // QJson objects and arrays are values: taking one out gives a copy. The changed rows are
        // therefore put back into data, data into the envelope, and the envelope into the body.
        data.insert("data", rows);
        envelope.insert("data", data);
        reply.body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
    });
    // A failed check returns from the middle of the case. The guard removes the filter on that way
    // out too; init() does not reset it.
    const auto unfilter = qScopeGuard([&server] { server.setReplyFilter(nullptr); });
    ScriptedAlerts alerts;
    MircroWebSiteFinancialListWidget list;
    QTRY_VERIFY(!list.cards().isEmpty());
    QCOMPARE(list.records().first().wstore, on);
    auto *card = static_cast<FinancialProductListItemView *>(list.cards().first());
    const QString state = on ? QStringLiteral("已上架") : QStringLiteral("已下架");
    QCOMPARE(card->operations().at(1), state);
    card->operateActiveIndex(state);
    AlertWidget *ask = alerts.waitForBox();
    QVERIFY(ask);
    QCOMPARE(ScriptedAlerts::textOf(ask), on ? QStringLiteral("您确定要下架该金融项目吗？")
                                             : QStringLiteral("您确定要上架该金融项目吗？"));
    ask->closeWidget();
    // The question was closed without an answer, and that must not change the product's state.
    QVERIFY(server.requestsTo(QStringLiteral("apptwo/ficlickstore")).isEmpty());
}

// 添加项目 and 设置 of the finance page: the entry form's success, once
// acknowledged, closes its pop-up and asks the list again for the page and
// filter it was on; a saved setting asks the list again while its pop-up
// stays, and the settings close it themselves.
void TestMicroSiteFinance::stackPopupsHandBackToTheList()
{
    ScriptedAlerts alerts;
    FinancialProductStackWidget stack;
    stack.resize(1100, 750);
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
    FinancialProductListWidget *list = stack.listPage();
    QTRY_COMPARE(list->records().size(), 5);
    // More than five products are needed, so that there is a second page to be on when the pop-ups
    // open.
    QVERIFY(allProducts().size() > 5);
    // A lower bound of 0 shuts out no amount, so the second page still exists, yet the filter can
    // be recognised in the request as priceone=0.
    list->findChild<QLineEdit *>(QStringLiteral("lineEdit_priceUp"))->setText(QStringLiteral("0"));
    list->search();
    QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("apptwo/fiposts")), 2);
    list->pager()->nextPage();
    QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("apptwo/fiposts")), 3);
    QVERIFY(testwaits::settle(&fixture->server()));

    // Finds a pop-up by the title it shows and passes over hidden ones, since one that was closed
    // may still be a child of the stack.
    const auto popupTitled = [&stack](const QString &title) -> CommonAddWidget * {
        for (CommonAddWidget *popup : stack.findChildren<CommonAddWidget *>()) {
            auto *label = popup->findChild<OmitLabel *>(QStringLiteral("titleLabel"));
            if (popup->isVisible() && label && label->fullText() == title)
                return popup;
        }
        return nullptr;
    };
    fixture->server().clearLog();
    stack.findChild<QPushButton *>(QStringLiteral("pushButton_add"))->click();
    // A pop-up may be destroyed when it closes. QPointer then becomes null, so the checks below
    // can ask for gone or hidden without touching a dead object.
    QPointer<CommonAddWidget> add = popupTitled(QStringLiteral("添加金融产品"));
    QVERIFY(add);
    QCOMPARE(add->size(), QSize(762, 662));
    auto *form = add->findChild<AddFinancialProductWidget *>();
    QVERIFY(form);
    QTRY_VERIFY(fixture->server().answerCount(QStringLiteral("apptwo/figetconfig")) >= 1);
    // Opening the form is no reason to ask the list again, so this has to be 0 for the single
    // answer after the success to mean anything.
    QCOMPARE(fixture->server().answerCount(QStringLiteral("apptwo/fiposts")), 0);
    // The signal is emitted directly: the case is about what the stack does with it, and no
    // product has to be stored for that.
    emit form->addSuccess();
    QTRY_VERIFY(!add || !add->isVisible());
    QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("apptwo/fiposts")), 1);
    const QByteArray asked = fixture->server().requestsTo(QStringLiteral("apptwo/fiposts")).first().body;
    // The reload has to keep both the page and the searched bound, not start again at page 1.
    QVERIFY2(asked.startsWith("pageindex=2&") && asked.contains("priceone=0"), asked.constData());

    stack.findChild<QPushButton *>(QStringLiteral("pushButton_set"))->click();
    QPointer<CommonAddWidget> settings = popupTitled(QStringLiteral("金融设置"));
    QVERIFY(settings);
    QCOMPARE(settings->size(), QSize(812, 662));
    FinancialProductSetWidget *page = nullptr;
    QTRY_VERIFY((page = settings->findChild<FinancialProductSetWidget *>()));
    QVERIFY(testwaits::settle(&fixture->server()));
    fixture->server().clearLog();
    emit page->setSuccess();
    QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("apptwo/fiposts")), 1);
    QVERIFY(fixture->server().requestsTo(QStringLiteral("apptwo/fiposts")).first().body.startsWith("pageindex=2&"));
    // Saving keeps the pop-up open; closing is a separate signal of the settings page, sent next.
    QVERIFY(settings && settings->isVisible());
    emit page->closeWidget();
    QTRY_VERIFY(!settings || !settings->isVisible());
}

// One card as the finance list fills it: the amount and term line, the rate,
// the default picture kept for an empty one, an operation chosen in the
// combo box that then reads "操作" again, and a press on the combo box that
// opens no detail.
void TestMicroSiteFinance::cardShowsItsRecordAndOperations()
{
    FinancialProductListItemView card(nullptr, false);
    card.resize(900, 140);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    // The empty first argument is the picture's path. The rate ends in a piece of markup to show
    // that it is escaped before it is put into the label's rich text.
    card.setFinancialData(QString(), QStringLiteral("名"), QStringLiteral("抵押贷"), QStringLiteral("50"),
                          QStringLiteral("12"), QStringLiteral("描述"), QStringLiteral("0.8<b>"),
                          QStringLiteral("1%"));
    QCOMPARE(card.findChild<OmitLabel *>(QStringLiteral("middleLabel"))->fullText(),
             QStringLiteral("放款额度50万 贷款时间12月"));
    QTextDocument rate;
    rate.setHtml(card.findChild<QLabel *>(QStringLiteral("label_monthRate"))->text());
    QCOMPARE(rate.toPlainText(), QStringLiteral("0.8<b> %"));
    QVERIFY(card.findChild<ImageShowLabel *>(QStringLiteral("label_photo"))->styleSheet().contains(":/res/moren.png"));

    auto *box = card.findChild<CustomComboBox *>(QStringLiteral("comboBox_operate"));
    QSignalSpy clicked(&card, &FinancialProductListItemView::clickItem);
    QSignalSpy top(&card, &FinancialProductListItemView::moveTop);
    QSignalSpy down(&card, &FinancialProductListItemView::moveDown);
    QSignalSpy removed(&card, &FinancialProductListItemView::deleteItem);
    const QPoint onBox = box->mapTo(&card, box->rect().center());
    // The events go to the card itself at a point covered by the box, so the card has to notice by
    // position that this press is not meant for it.
    QTest::mousePress(&card, Qt::LeftButton, {}, onBox);
    QTest::mouseRelease(&card, Qt::LeftButton, {}, onBox);
    QCOMPARE(clicked.count(), 0);
    for (const char *item : {"置顶", "置顶", "下移", "删除"}) {
        // activated is what a combo box emits when the user picks an item. 置顶 comes twice in a
        // row, because a box left standing on the chosen item could not show a second choice as
        // new.
        emit box->activated(box->findText(QString::fromUtf8(item)));
        QCOMPARE(box->currentIndex(), 0);
    }
    QCOMPARE(top.count(), 2);
    QCOMPARE(down.count(), 1);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(clicked.count(), 0);
}

// On the site's list under "已上架", the last products of the last page
// taken down: the list shows the page that is now its last, not an empty
// page past the end.
void TestMicroSiteFinance::lastPageEmptiedShowsThePageBefore()
{
    ScriptedAlerts alerts;
    // Asks the server afresh on each call which products are on the site, so it gives the present
    // state even while the case is changing it.
    const auto onSite = [] {
        RecordIds ids;
        const QJsonArray rows = listReply(FormBody().add("pageindex", 1).add("pagesize", 100).add("wstore", 1), true)
                                    .value("data").toArray();
        for (const QJsonValue &row : rows)
            ids.append(RecordId::of(row.toObject().value("id")));
        return ids;
    };
    // Seven on the site: a full first page and two on the second.
    RecordIds turned;
    // The call switches the state to its opposite, so the same one puts a product on the site or
    // takes it off. Each id is noted, which is what lets the guard below undo it.
    const auto turn = [&turned](RecordId id) {
        QVERIFY(sessionCall(api::apptwo_ficlickstore, FormBody().add("id", id)).success);
        turned.append(id);
    };
    // Undoes the switches whichever way the case ends. A product noted twice is switched twice,
    // which leaves it as it is, and that is right: its two earlier switches had already brought it
    // back to where it began.
    const auto restore = qScopeGuard([&turned] {
        for (RecordId id : turned)
            sessionCall(api::apptwo_ficlickstore, FormBody().add("id", id));
    });
    for (const QJsonValue &row : allProducts()) {
        const RecordId id = RecordId::of(row.toObject().value("id"));
        const bool shown = onSite().contains(id);
        // Moves towards seven from either side and stops there. With five on the site, the first
        // two that are off it are put up; with nine, the first two that are on it are taken down.
        // The count is asked again for each product, so it does not overshoot.
        if ((onSite().size() < 7 && !shown) || (onSite().size() > 7 && shown))
            turn(id);
    }
    QCOMPARE(onSite().size(), 7);

    MircroWebSiteFinancialListWidget list;
    QTRY_VERIFY(!list.cards().isEmpty());
    list.findChild<CustomComboBox *>(QStringLiteral("comboBox_shangJia"))->setCurrentIndex(1);
    list.search();
    // Seven found in pages of five make two pages, the second holding two products.
    QTRY_COMPARE(list.pager()->totalCount(), 7);
    list.pager()->nextPage();
    QTRY_COMPARE(list.records().size(), 2);
    QCOMPARE(list.pager()->pageIndex(), 2);
    // The first of the two is taken down directly on the server, so the list does not know of it
    // and still shows both. Taking down the second through its card then empties the page in one
    // reload.
    turn(list.records().first().id);
    auto *card = static_cast<FinancialProductListItemView *>(list.cards().at(1));
    const RecordId last = list.records().at(1).id;
    card->operateActiveIndex(QStringLiteral("已上架"));
    AlertWidget *ask = alerts.waitForBox();
    QVERIFY(ask);
    ask->findChild<QPushButton *>(QStringLiteral("sureBtn"))->click();
    QTRY_VERIFY(!onSite().contains(last));
    // This switch was made by the page and not by turn(), so it is noted by hand for the guard. It
    // is noted after the server confirmed it, as undoing a switch that never happened would change
    // the product.
    turned.append(last);
    // Page 2 no longer exists with five products left. The list has to end up on page 1 with a
    // full page and a pager that agrees.
    QTRY_COMPARE(list.records().size(), 5);
    QCOMPARE(list.pager()->pageIndex(), 1);
    QCOMPARE(list.pager()->pageCount(), 1);
    QCOMPARE(list.pager()->totalCount(), 5);
}

// Makes the main function with a widget application. The test class is declared in this source
// file rather than a header, so its moc output is included right after.
QTEST_MAIN(TestMicroSiteFinance)
#include "tst_micrositefinance.moc"
