#include "../estate/EstateFixture.h"
#include "../widgets/ScriptedAlerts.h"
#include "DemoStandin.h"
#include "KeyboardKit.h"
#include "TestWaits.h"

#include "company/CompanyApp.h"
#include "company/admin/AcountSet_CompanyView.h"
#include "company/admin/AcountSet_JobView.h"
#include "company/admin/AcountSet_StoreView.h"
#include "company/admin/ComputerAuthorizeWidget.h"
#include "company/admin/GuanLiQuYuListWidget.h"
#include "company/permission/PermissionManageWidget.h"
#include "company/admin/ManagerMainPageWidget.h"
#include "company/admin/PersonManagerListView.h"
#include "company/admin/PersonManagerWidget.h"
#include "company/admin/PersonManager_AddPeopleWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/RequestUi.h"
#include "core/StaffRights.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertFlashWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/requests/WidgetRequestUi.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QToolButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextDocumentFragment>
#include <QtTest>

#include <memory>

// Company administration against the demo stand-in: the home page's entries
// by the signed-in user's rights, and the staff page's locks, job changes and
// additions, each matched by the server's state.
class TestCompany : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs these slots in the order they are declared, and calls init() again for each row
    // of a _data function. The order matters because the staff data on the server is shared:
    // lockAndJobChangeMatchServer() leaves a member with another job, and
    // staffRowsOfferWhatTheServerTakes() after it is written to cope with that.
    void initTestCase();
    void init();
    void cleanupTestCase();
    void keyboardReachesEveryControl_data();
    void keyboardReachesEveryControl();
    void homeEntriesByRights_data();
    void homeEntriesByRights();
    void homeCardStandsBesideTheWorkArea();
    void homeCardRenewsAStaleUserName();
    void homeCardTakesANewHeadPhoto();
    void homeCardTakesANewName();
    void homeCardKeepsItsShareWithLongNames();
    void homeCardShowsFormTextsUntilTheCompanyArrives();
    void dialogsLineUpTheirFields();
    void grantReachesAgentAtNextSignIn();
    void staffRowsByState();
    void longJobNameWidensNoBox();
    void staffColumnsLineUpUnderTheHeader();
    void lockAndJobChangeMatchServer();
    void staffRowsOfferWhatTheServerTakes_data();
    void staffRowsOfferWhatTheServerTakes();
    void storeManagerGivesNoWiderJob();
    void jobRefusedByTheServerIsToldInItsAlert();
    void addStaffChecksAndSends_data();
    void addStaffChecksAndSends();
    void refusedNameHasTheKeyboard_data();
    void refusedNameHasTheKeyboard();
    void addStaffTabStopsAreItsFields();
    void nameFilterShowsLatestReply();
    void nameFilterStartsAtTheFirstPage();
    void companyNamesChecksAndSaves_data();
    void companyNamesChecksAndSaves();

private:
    void signInManager();
    static QString alertText(AlertWidget *box);
    static QJsonArray staffRows(const QString &name = QString());
    static QJsonObject staffRow(qint64 id);
    static PersonManagerListView *rowOf(PersonManagerWidget &page, const QString &name);

    // One fixture for the whole run, made in initTestCase() and destroyed in cleanupTestCase().
    // What a test stores on its server is therefore still there for the next one.
    std::unique_ptr<EstateFixture> fixture;
};

namespace {

// Texts in the order entryButtons() gives them, blanks included: the three leading blanks are part
// of each button's text, so the expected lists must carry them too.
QStringList entryTexts(const ManagerMainPageWidget &home)
{
    QStringList texts;
    for (QPushButton *button : home.entryButtons())
        texts << button->text();
    return texts;
}

// One module of rights as the job editor saves it.
QByteArray grantBody(int job, const QList<int> &items, bool selected)
{
    // The "content" field holds a JSON array as text, not nested form fields. With items 1 and 35
    // and selected true it is one module of id 1 whose content is {id 1, selected true, range 0}
    // and {id 35, selected true, range 0}. The same items with selected false withdraw the rights
    // again.
    QJsonArray content;
    for (int item : items)
        content.append(QJsonObject{{"id", item}, {"selected", selected}, {"range", 0}});
    const QJsonArray modules{QJsonObject{{"id", 1}, {"title", "基础管理"}, {"content", content}}};
    return FormBody()
        .add(QStringLiteral("content"), QString::fromUtf8(QJsonDocument(modules).toJson(QJsonDocument::Compact)))
        .add(QStringLiteral("id"), job);
}

// Blocks until the tables have been fetched, or returns false after kTestWaitMs. The spy is
// connected before the download starts, and the downloading object is a local, so the wait has to
// end before this function returns.
bool downloadTables(const QList<int> &ids)
{
    BaseSqlObject download;
    QSignalSpy done(&download, &BaseSqlObject::allLoadFinish);
    download.updataSqlData(ids);
    return done.wait(kTestWaitMs);
}


// The staff page shown with its rows and stores, and its 添加员工 form
// opened; null when a step did not come.
PersonManager_AddPeopleWidget *openAddStaff(PersonManagerWidget &page)
{
    page.resize(900, 640);
    page.show();
    // Both waits are needed: rows and stores are waited for separately, and callers compare the
    // form's boxes as soon as they get it. More than one entry in the store filter is taken as the
    // sign that the stores have come.
    if (!QTest::qWaitFor([&] { return !page.rows().isEmpty(); }, kTestWaitMs)
        || !QTest::qWaitFor([&] { return page.findChild<CustomComboBox *>(QStringLiteral("comboBox_store"))->count() > 1; },
                            kTestWaitMs))
        return nullptr;
    page.createAddPersonWidget();
    // The form is searched for below the page, which keeps it; the caller must not delete it. Null
    // here means that no form was made, which is what a user who may add nobody gets.
    return page.findChild<PersonManager_AddPeopleWidget *>();
}

} // namespace

// A null box gives an empty string, so a box that never came ends in a failed comparison against
// the expected words and not in a null pointer being followed.
QString TestCompany::alertText(AlertWidget *box)
{
    return box ? box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text() : QString();
}

// Asks the server itself, not the page, and returns the first page of the answer. The name goes
// into the form only when there is one. A failed call gives an empty array, since converting any
// other JSON value to an object or array yields an empty one.
QJsonArray TestCompany::staffRows(const QString &name)
{
    FormBody body;
    body.add(QStringLiteral("storeid"), 0).add(QStringLiteral("job"), 0).add(QStringLiteral("pageindex"), 1);
    if (!name.isEmpty())
        body.add(QStringLiteral("name"), name);
    return sessionCall(api::call_getstaffInfo, body).data.toObject().value("data").toArray();
}

// Walks the server's pages from 1 up to 19, stopping at the first empty one, because a member may
// stand beyond the first page. An id that is not found gives an empty object, whose fields then
// read as empty text, 0 or false; a check for false alone does not prove that the member was
// there.
QJsonObject TestCompany::staffRow(qint64 id)
{
    for (int page = 1; page < 20; ++page) {
        const QJsonArray rows = sessionCall(api::call_getstaffInfo, FormBody()
                                                                        .add(QStringLiteral("storeid"), 0)
                                                                        .add(QStringLiteral("job"), 0)
                                                                        .add(QStringLiteral("pageindex"), page))
                                    .data.toObject()
                                    .value("data")
                                    .toArray();
        if (rows.isEmpty())
            break;
        for (const QJsonValue &row : rows)
            if (RecordId::of(row.toObject().value("id")).value() == id)
                return row.toObject();
    }
    return QJsonObject();
}

// Looks at the rows the page shows now, so a member on another page gives null. The pointer
// belongs to the page and is good until the rows are read again; tests look the row up afresh
// after each reload.
PersonManagerListView *TestCompany::rowOf(PersonManagerWidget &page, const QString &name)
{
    for (QWidget *row : page.rows()) {
        auto *label = row->findChild<QLabel *>(QStringLiteral("nameLabel"));
        if (label && label->toolTip().isEmpty() ? label->text() == name : label->toolTip() == name)
            return static_cast<PersonManagerListView *>(row);
    }
    return nullptr;
}

// When a check fails here QtTest runs none of the test functions, so they may all count on a
// started server and a registered application.
void TestCompany::initTestCase()
{
    fixture = std::make_unique<EstateFixture>();
    QVERIFY(fixture->start());
    registerCompanyApp();
}

void TestCompany::signInManager()
{
    // Sign-in comes first because the tables are downloaded for the signed-in user. The same three
    // ids are fetched again wherever a test changes the user or the jobs: getJobList() and the job
    // boxes read the local copy, not the server.
    QVERIFY(fixture->signIn(fixture->demoPhone()));
    QVERIFY(downloadTables({4, 5, 11}));
}

void TestCompany::init()
{
    // Scripts go before the sign-in, so that an answer left over from the last test is not used up
    // by it. The log is also cleared before the sign-in, which means the sign-in's own requests
    // are counted; tests that compare request counts take a starting count for this reason.
    fixture->server().clearScripts();
    fixture->server().clearLog();
    signInManager();
}

void TestCompany::cleanupTestCase()
{
    fixture.reset();
}

namespace {

// The family's pages and pop-ups as the home page's entries open them, for
// the whole keyboard check.
QList<keyboard::CheckRow> keyboardCheckRows()
{
    // Each row holds a function that builds the widget, so a page comes into being only when its
    // row is run and with the host given then. The last form is made without a parent and handed
    // to keyboard::framed() with its title and size, the others take the host as parent directly.
    return {
        {"员工管理", false, [](QWidget *host) -> QWidget * { return new PersonManagerWidget(host); }},
        {"电脑授权", false, [](QWidget *host) -> QWidget * { return new ComputerAuthorizeWidget(host); }},
        {"管理区域", false, [](QWidget *host) -> QWidget * { return new GuanLiQuYuListWidget(host); }},
        {"公司设置", false, [](QWidget *host) -> QWidget * { return new AcountSet_CompanyView(host); }},
        {"门店设置", false, [](QWidget *host) -> QWidget * { return new AcountSet_StoreView(host); }},
        {"职位设置", false, [](QWidget *host) -> QWidget * { return new AcountSet_JobView(host); }},
        {"权限管理", false, [](QWidget *host) -> QWidget * { return new PermissionManageWidget(host); }},
        {"添加员工", true, [](QWidget *host) -> QWidget * {
             return keyboard::framed(host, new PersonManager_AddPeopleWidget, QStringLiteral("添加员工"), QSize(500, 400));
         }},
    };
}

} // namespace

void TestCompany::keyboardReachesEveryControl_data()
{
    QTest::addColumn<int>("row");
    // The column carries an index, not the row itself. The test builds the list again and takes
    // the entry at that index, so keyboardCheckRows() has to return the same order on both calls.
    const QList<keyboard::CheckRow> rows = keyboardCheckRows();
    for (int i = 0; i < rows.size(); ++i)
        QTest::newRow(qPrintable(rows.at(i).name)) << i;
}

// Every page and pop-up of the family, read by the whole keyboard check once
// what it loads has come.
void TestCompany::keyboardReachesEveryControl()
{
    QFETCH(int, row);
    // Declared before any widget, here and in the other tests, so that it is destroyed after them
    // and is in place for alerts raised while a page is being built or torn down.
    ScriptedAlerts alerts;
    KEYBOARD_VERIFY(keyboard::checkRowFaults(keyboardCheckRows().at(row), fixture->server()));
}

void TestCompany::homeEntriesByRights_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("companyBlock");
    // The manager flag alone opens all nine entries: the rights list of this row is empty. The
    // leading blanks belong to the buttons' texts.
    QTest::newRow("manager") << true << QList<int>{}
                             << QStringList{"   员工管理", "   组织架构", "   绑定电脑", "   权限设置", "   公司设置",
                                            "   职位管理", "   充值中心", "   邀请送币", "   购买应用"}
                             << true;
    // "邀请送币" stands in the expected list of each row, this one included, so it depends on no
    // right.
    QTest::newRow("no rights") << false << QList<int>{} << QStringList{"   邀请送币"} << false;
    // Right 5 brings two entries, "充值中心" and "购买应用", and it is the one case here in which a user
    // who is no manager also sees the company block.
    QTest::newRow("top-ups only") << false << QList<int>{5}
                                  << QStringList{"   充值中心", "   邀请送币", "   购买应用"} << true;
    // Each of the two numbers opens one entry and neither opens the company block, in contrast to
    // the row above.
    QTest::newRow("staff and stores") << false << QList<int>{1, 35}
                                      << QStringList{"   员工管理", "   组织架构", "   邀请送币"} << false;
    // Items of other modules' numbers do not stand in for these.
    QTest::newRow("computers") << false << QList<int>{3, 2, 4}
                               << QStringList{"   绑定电脑", "   邀请送币"} << false;
}

void TestCompany::homeEntriesByRights()
{
    QFETCH(bool, manager);
    QFETCH(QList<int>, rights);
    QFETCH(QStringList, entries);
    QFETCH(bool, companyBlock);
    // The user is set before the page is built because the entries are compared straight after
    // construction, with no wait for a later update.
    fixture->setUser(fixture->demoPhone(), manager, rights);
    ScriptedAlerts alerts;
    ManagerMainPageWidget home;
    QCOMPARE(entryTexts(home), entries);
    // Three to a row, left to right.
    const QList<QPushButton *> buttons = home.entryButtons();
    auto *grid = home.findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    // Index 4, for example, must stand in row 1, column 1, and nine entries fill three rows. Row
    // and column start at -1, and getItemPosition() leaves them so for a button the grid does not
    // hold, which then fails the comparison.
    for (int i = 0; i < buttons.size(); ++i) {
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(buttons.at(i)), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(row, i / 3);
        QCOMPARE(column, i % 3);
    }
    // The page is never shown in this test, so isVisible() would be false for everything.
    // isVisibleTo() tells whether the child would appear once the page does, which is the thing
    // the rights decide.
    QCOMPARE(home.findChild<QWidget *>(QStringLiteral("widget_message"))->isVisibleTo(&home), companyBlock);
    QCOMPARE(home.findChild<QPushButton *>(QStringLiteral("modifyButton"))->isVisibleTo(&home), manager);
    // The card fills from the server; the contact lines keep their formats.
    auto *name = home.findChild<QLabel *>(QStringLiteral("companynName"));
    // The name is waited for because the card is filled by a reply that comes after construction.
    // The contact line below is then compared without a wait of its own.
    QTRY_COMPARE(name->text(), fixture->company().companyName());
    QCOMPARE(home.findChild<QLabel *>(QStringLiteral("kefuNameLabel"))->text(), QStringLiteral("专属客服：周小满"));
}

// The user renamed elsewhere: the card's name differs from the stored
// record's, and the record is fetched again once, so the rest of the program
// shows the new name; a record that agrees asks nothing.
void TestCompany::homeCardRenewsAStaleUserName()
{
    const QString initPath = QStringLiteral("account/initialize");
    fixture->setUser(fixture->demoPhone(), true, {});
    const QString name = fixture->company().staff(fixture->demoPhone()).name;
    QVERIFY(!name.isEmpty());
    ScriptedAlerts alerts;
    // The sign-in in init() may already have asked for the record, so the count starts from here
    // and not from zero.
    int asked = fixture->server().requestsTo(initPath).size();
    {
        // The control case: the stored name equals the server's, and the count must not move. The
        // inner scope destroys this card before the record is altered below, so that it cannot be
        // the one that renews it.
        ManagerMainPageWidget home;
        QTRY_COMPARE(home.findChild<QLabel *>(QStringLiteral("nameLabel"))->text(), name);
        QCOMPARE(fixture->server().requestsTo(initPath).size(), asked);
    }
    const standin::DemoStaff staff = fixture->company().staff(fixture->demoPhone());
    UserMessage_DataSqlTable user;
    // Only the name is out of date. Phone, id and store are the server's own values, so the record
    // still belongs to the signed-in user and the name is the one thing the card can find
    // different.
    const QJsonObject info{{"phone", staff.phone}, {"userid", staff.id}, {"storeid", staff.storeId},
                           {"ismanager", true}, {"name", QStringLiteral("改名之前")}};
    user.updateValue(QStringLiteral("init"),
                     QString::fromUtf8(QJsonDocument(QJsonObject{{"userinfo", info}}).toJson(QJsonDocument::Compact)));
    // Proves that the old name really is in the table. Without this a write that did not take
    // would let the renewal check below pass with nothing renewed.
    QCOMPARE(user.getUserMessage().userinfo.name, QStringLiteral("改名之前"));
    ManagerMainPageWidget home;
    QTRY_COMPARE(UserMessage_DataSqlTable().getUserMessage().userinfo.name, name);
    // With n requests counted at the start, the first card leaves n and this one n + 1. A card
    // that asked again after its own renewal would show up here as n + 2 or more.
    QCOMPARE(fixture->server().requestsTo(initPath).size(), asked + 1);
}

// A new head photo stored in the user's record (the personal page's upload
// asks the record again) shows on the card at once, not at the next sign-in.
void TestCompany::homeCardTakesANewHeadPhoto()
{
    fixture->setUser(fixture->demoPhone(), true, {});
    ScriptedAlerts alerts;
    ManagerMainPageWidget home;
    auto *photo = home.findChild<ImageShowLabel *>(QStringLiteral("label_headImage"));
    QVERIFY(photo);
    // The card's first fill is waited for, so that the photo change seen at the end comes from the
    // newly stored record and not from the card's own loading.
    QTRY_VERIFY(!home.findChild<QLabel *>(QStringLiteral("nameLabel"))->text().isEmpty());
    // The server's genuine reply is taken as the base and one field changed, so the rest of the
    // record stays true. This call must come before scriptOnce(), or it would use up the scripted
    // answer itself.
    QJsonObject init = sessionCall(api::account_initialize).data.toObject();
    QJsonObject info = init.value(QStringLiteral("userinfo")).toObject();
    const QString newPhoto = fixture->server().rootUrl() + QStringLiteral("/upload/head-new.png");
    // The new address has to differ from the shown one, otherwise the last check would hold before
    // anything happened.
    QVERIFY(photo->geturl() != newPhoto);
    info.insert(QStringLiteral("headerphoto"), newPhoto);
    init.insert(QStringLiteral("userinfo"), info);
    fixture->server().scriptOnce(QStringLiteral("account/initialize"), standin::Reply::envelope(200, init));
    // A table object other than any the card made itself: the card must take in a change stored
    // from elsewhere in the program. Its parent is the page, which deletes it.
    auto *table = new UserMessage_DataSqlTable(&home);
    table->updataSqlData(5);
    // Two waits in the order of the data's path: first the record is stored, then the card shows
    // it. If the test fails, the line tells which half did not happen.
    QTRY_COMPARE(UserMessage_DataSqlTable().getUserMessage().userinfo.headerphoto, newPhoto);
    QTRY_COMPARE(photo->geturl(), newPhoto);
}

// A rename in 系统设置 stores the user's record again: the card shows the
// stored name, not the one it came with.
void TestCompany::homeCardTakesANewName()
{
    fixture->setUser(fixture->demoPhone(), true, {});
    ScriptedAlerts alerts;
    ManagerMainPageWidget home;
    // Read as an OmitLabel because text() may be a cut form of the name; fullText() is the whole
    // of it at any width.
    auto *name = home.findChild<OmitLabel *>(QStringLiteral("nameLabel"));
    const QString before = fixture->company().staff(fixture->demoPhone()).name;
    QTRY_COMPARE(name->fullText(), before);
    // The ampersand and the tag would be changed or swallowed if the name were treated as a button
    // text or rich text on its way. It must come back from the server, the table and the label
    // character for character.
    const QString renamed = QStringLiteral("陈&<b>新");
    QVERIFY(sessionCall(api::workcenter_editname, FormBody().add(QStringLiteral("name"), renamed)).success);
    // The server has the new name here while the card has not been told. The download that follows
    // is what brings it to the table and from there to the card.
    QCOMPARE(fixture->company().staff(fixture->demoPhone()).name, renamed);
    auto *table = new UserMessage_DataSqlTable(&home);
    table->updataSqlData(5);
    QTRY_COMPARE(UserMessage_DataSqlTable().getUserMessage().userinfo.name, renamed);
    QTRY_COMPARE(name->fullText(), renamed);
    // Back as it was.
    QVERIFY(sessionCall(api::workcenter_editname, FormBody().add(QStringLiteral("name"), before)).success);
}

// Names at their longest (a user's name of 40 characters, his jobs, the company's full and
// short names, the service agent's contact) leave the card its share of
// the page beside the work area: each is cut with its whole text as its
// tooltip, instead of widening the card past half the page.
void TestCompany::homeCardKeepsItsShareWithLongNames()
{
    fixture->setUser(fixture->demoPhone(), true, {});
    ScriptedAlerts alerts;
    // Twenty characters five times make 100. The user's name in the scripted reply is three
    // characters thirteen times and one more, which makes 40, and the short name is 4 x 12 = 48.
    // The reply is scripted before the page is built, because the card asks for it while being
    // made.
    const QString longName = QStringLiteral("合肥市安居房地产经纪有限公司蜀山区分公司").repeated(5);
    const QString jobs = QStringLiteral("总经理,区域经理,店长,置业顾问,房源专员,行政文员");
    fixture->server().scriptOnce(
        QStringLiteral("workcenter/companyInfo"),
        standin::Reply::envelope(200, QJsonObject{{"name", QStringLiteral("陈志远").repeated(13) + QStringLiteral("陈")},
                                                  {"jobs", jobs},
                                                  {"companyname", longName},
                                                  {"sname", QStringLiteral("安居地产").repeated(12)},
                                                  {"service", QStringLiteral("周小满").repeated(10)},
                                                  {"servicephone", QStringLiteral("400-800-1234").repeated(4)},
                                                  {"storecount", "1/20"},
                                                  {"accountpccount", "8/100"},
                                                  {"time", "2027-12-31"}}));
    ManagerMainPageWidget home;
    home.resize(1359, 942);
    home.show();
    QVERIFY(QTest::qWaitForWindowExposed(&home));
    auto *shown = home.findChild<QLabel *>(QStringLiteral("companynName"));
    // Only the beginning is compared, since the label shows the name cut. It is enough to tell
    // that the scripted reply has arrived in place of the form's own text.
    QTRY_VERIFY(shown->text().startsWith(QStringLiteral("合肥市")));
    // The layouts take the new texts in, inner ones first.
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The ratio is checked by cross-multiplying, which keeps it in whole numbers: a card of 260
    // beside a work area of 691 gives 179660 on both sides. The allowance of 691 * 2 lets the card
    // be two pixels off at a given work area, enough for the layout's rounding.
    auto *card = home.findChild<QWidget *>(QStringLiteral("leftWidget"));
    auto *work = home.findChild<QWidget *>(QStringLiteral("rightWidget"));
    // 260 : 691 of the frame, as with short names.
    QVERIFY2(qAbs(card->width() * 691 - work->width() * 260) <= 691 * 2,
                 qPrintable(QStringLiteral("%1 : %2").arg(card->width()).arg(work->width())));
    // The cast also proves that the label is one that can cut its text. The whole name is then
    // read from fullText() and tipText(), as text() holds the shortened one.
    auto *company = qobject_cast<OmitLabel *>(shown);
    QVERIFY(company);
    QCOMPARE(company->fullText(), longName);
    QCOMPARE(company->tipText(), longName);
    QCOMPARE(home.findChild<OmitLabel *>(QStringLiteral("label_job"))->tipText(), QStringLiteral(" %1 ").arg(jobs));
    // The link beside the name stays inside the card.
    auto *modify = home.findChild<QWidget *>(QStringLiteral("modifyButton"));
    // The link's right edge, the point (width, 0), is translated into the card's coordinates,
    // since the link may sit in a nested widget and its own x would say nothing about the card.
    QVERIFY(modify->mapTo(card, QPoint(modify->width(), 0)).x() <= card->width());
}

// The card is a column beside the adverts and entries, within a frame of at
// most 1200 that keeps its margins on a wide page; the refresh button sits
// in the header bar above both.
void TestCompany::homeCardStandsBesideTheWorkArea()
{
    fixture->setUser(fixture->demoPhone(), true, {});
    ScriptedAlerts alerts;
    ManagerMainPageWidget home;
    home.resize(1600, 942);
    home.show();
    QVERIFY(QTest::qWaitForWindowExposed(&home));
    auto *frame = home.findChild<QWidget *>(QStringLiteral("widget_3"));
    auto *card = home.findChild<QWidget *>(QStringLiteral("leftWidget"));
    auto *work = home.findChild<QWidget *>(QStringLiteral("rightWidget"));
    QVERIFY(frame && card && work);
    // At a page width of 1600 the frame has reached its limit of 1200 and the remaining 400 become
    // margins. A narrower page would not show that the limit holds.
    QCOMPARE(frame->width(), 1200);
    // The frame's rectangle is moved to page coordinates for the margin checks. QRect::right() is
    // left + width - 1, hence the extra - 1 on the right side: a frame at 200 and 1200 wide has
    // right() 1399, and 1600 - 1399 - 1 gives a margin of 200.
    const QRect framed(frame->mapTo(&home, QPoint()), frame->size());
    QVERIFY(framed.left() >= 77);
    QVERIFY(home.width() - framed.right() - 1 >= 76);
    QCOMPARE(card->parentWidget(), frame);
    QVERIFY(card->geometry().right() < work->geometry().left());
    // 260 / 691 is about 0.376, so the quotient may lie between about 0.356 and 0.396.
    QVERIFY(qAbs(double(card->width()) / work->width() - 260.0 / 691.0) < 0.02);
    // A name that is not found gives (-1, -1). In the top-to-bottom check this is smaller than the
    // row before it, so a missing widget fails there and is not passed over.
    auto at = [&home](const char *name) {
        QWidget *w = home.findChild<QWidget *>(QLatin1String(name));
        return w ? w->mapTo(&home, QPoint()) : QPoint(-1, -1);
    };
    // Searches below the card and not the whole page: a label that had moved into the work area
    // would still be found from the page, but not from here.
    auto inCard = [card](const char *name) {
        QWidget *w = card->findChild<QWidget *>(QLatin1String(name));
        return w != nullptr;
    };
    for (const char *name : {"label_headImage", "nameLabel", "label_job", "storeCountLabel", "pcCountLabel", "dateLabel",
                             "companynName", "modifyButton", "simpleCompanyLabel", "kefuNameLabel", "kefuPhoneLabel"})
        QVERIFY2(inCard(name), name);
    QVERIFY(work->findChild<QWidget *>(QStringLiteral("widget_ads")));
    // One value a row, top to bottom.
    QList<int> rows;
    for (const char *name : {"label_headImage", "nameLabel", "storeCountLabel", "pcCountLabel", "payButton_1", "dateLabel",
                             "payButton_2", "companynName", "simpleCompanyLabel", "kefuNameLabel", "kefuPhoneLabel"})
        rows << at(name).y();
    // The comparison is strict, so two values at the same height fail as well. The message is the
    // index in the list above; 4, for instance, is "payButton_1".
    for (int i = 1; i < rows.size(); ++i)
        QVERIFY2(rows.at(i) > rows.at(i - 1), qPrintable(QString::number(i)));
    auto *nav = home.findChild<QWidget *>(QStringLiteral("navWidget"));
    QVERIFY(nav && nav->isAncestorOf(home.findChild<QWidget *>(QStringLiteral("refreshToolButton"))));
    QVERIFY(at("refreshToolButton").y() < framed.top());
    QVERIFY(at("refreshToolButton").x() > framed.right() - 75);
}

// While the company data is out the card shows its form's own texts, the
// name empty; the reply then replaces them.
void TestCompany::homeCardShowsFormTextsUntilTheCompanyArrives()
{
    fixture->setUser(fixture->demoPhone(), true, {});
    ScriptedAlerts alerts;
    const QString path = QStringLiteral("workcenter/companyInfo");
    // Holding must begin before the page is built, or the reply could fill the card before its
    // starting texts are read.
    fixture->server().holdAnswers(path);
    ManagerMainPageWidget home;
    home.resize(1600, 942);
    home.show();
    QVERIFY(QTest::qWaitForWindowExposed(&home));
    // Once the request has reached the server and the answer is held, the card is known to be
    // waiting. Without this the texts might be read before the page had asked at all, which would
    // prove less.
    QTRY_VERIFY(!fixture->server().requestsTo(path).isEmpty());
    const QList<QPair<const char *, QString>> texts{
        {"nameLabel", QString()},
        {"label_job", QStringLiteral(" ...... ")},
        {"storeCountLabel", QStringLiteral("0/0")},
        {"pcCountLabel", QStringLiteral("0/0")},
        {"dateLabel", QStringLiteral("2018-12-30")},
        {"companynName", QStringLiteral("公司名")},
        {"simpleCompanyLabel", QStringLiteral("简称：")},
        {"kefuNameLabel", QStringLiteral("专属客服：")},
        {"kefuPhoneLabel", QStringLiteral("联系电话：")},
        {"label_25", QString()},
    };
    // Reads the label anew at each call, so the same function serves before and after the reply.
    const auto text = [&home](const char *name) { return home.findChild<QLabel *>(QLatin1String(name))->text(); };
    for (const auto &row : texts)
        QVERIFY2(text(row.first) == row.second, row.first);
    // From here the held reply may go out. The name is the signal to wait for, because it was
    // empty until now; the company's name had a text from the form and must be compared with that.
    fixture->server().releaseAnswers(path);
    QTRY_VERIFY(!text("nameLabel").isEmpty());
    QVERIFY(text("companynName") != QStringLiteral("公司名"));
    QVERIFY(text("label_25").isEmpty());
}

// The add-staff fields start and end at one x, the store row included, over
// a centred 210 x 40 "完成"; the company names are centred in their fields;
// the card's badge stands beside the full name under the header's "修改".
void TestCompany::dialogsLineUpTheirFields()
{
    fixture->setUser(fixture->demoPhone(), true, {});
    ScriptedAlerts alerts;
    PersonManager_AddPeopleWidget add;
    add.resize(545, 445);
    add.show();
    QVERIFY(QTest::qWaitForWindowExposed(&add));
    QList<QRect> fields;
    // The positions are mapped to the form because the fields may have different parents, whose
    // own coordinates could not be compared. The first three being aligned would not cover the
    // store row, so it is in the list too.
    for (const char *name : {"nameLineEdit", "phoneLineEdit", "comboBox_job", "comboBox_store"}) {
        QWidget *w = add.findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(w, name);
        fields << QRect(w->mapTo(&add, QPoint()), w->size());
    }
    for (const QRect &field : fields) {
        // Both edges are compared with the first field's, so equal widths alone do not pass: a
        // field shifted by one pixel fails on both.
        QCOMPARE(field.left(), fields.first().left());
        QCOMPARE(field.right(), fields.first().right());
    }
    auto *done = add.findChild<QToolButton *>(QStringLiteral("completeBtn"));
    QCOMPARE(done->size(), QSize(210, 40));
    const QRect button(done->mapTo(&add, QPoint()), done->size());
    QVERIFY(button.top() > fields.last().bottom());
    auto *bar = add.findChild<QWidget *>(QStringLiteral("widget_7"));
    // geometry() is in the coordinates of the button's parent and rect() in those of the bar
    // itself, so the comparison holds while the button is a direct child of that bar. One pixel is
    // left for halving an odd width.
    QVERIFY(qAbs(done->geometry().center().x() - bar->rect().center().x()) <= 1);

    // Never shown: the alignment is a property of the fields and needs no layout.
    EditManagerMessageWidget names;
    for (const char *name : {"nameLineEdit", "simpleNameLineEdit"})
        QVERIFY2(names.findChild<QLineEdit *>(QLatin1String(name))->alignment() & Qt::AlignHCenter, name);

    AcountSet_CompanyView card;
    card.resize(900, 640);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    auto *header = card.findChild<QWidget *>(QStringLiteral("widget_4"));
    QVERIFY(header && header->isAncestorOf(card.findChild<QPushButton *>(QStringLiteral("editButtonClick"))));
    auto *fullName = card.findChild<QLabel *>(QStringLiteral("companyNameLabel"));
    auto *badge = card.findChild<QLabel *>(QStringLiteral("label_7"));
    QVERIFY(badge && badge->parentWidget() == fullName->parentWidget());
    // The two geometries can be compared directly because the line above has checked that the
    // labels share a parent. The short name has no such check, so its height is compared in the
    // card's coordinates.
    QVERIFY(badge->geometry().left() > fullName->geometry().right());
    QVERIFY(card.findChild<QLabel *>(QStringLiteral("comSimpleLabel"))->mapTo(&card, QPoint()).y()
            > fullName->mapTo(&card, QPoint()).y());
}

void TestCompany::grantReachesAgentAtNextSignIn()
{
    const QVariantMap agent = fixture->agent();
    QVERIFY(!agent.isEmpty());
    const QString phone = agent.value("phone").toString();
    // Rights are stored for a job and not for a person, so this id is what the grant below
    // changes; it reaches all members who hold the job.
    const int job = fixture->company().staff(phone).jobId;
    QVERIFY(job > 0);

    // Without item 1 the stand-in refuses the agent's lock at once.
    const QJsonArray before = staffRows();
    QVERIFY(!before.isEmpty());
    // The target is a joined member of the agent's own store who is neither the boss nor the agent
    // himself. With those reasons for a refusal ruled out, the missing right is what the 405 below
    // shows. The loop has no break, so the last match on the first page is taken.
    int target = 0;
    for (const QJsonValue &row : before)
        if (!row.toObject().value("isboss").toBool() && row.toObject().value("statusname").toString() == "已加入"
            && row.toObject().value("phone").toString() != phone
            && row.toObject().value("storeid").toInt() == fixture->company().staff(phone).storeId)
            target = row.toObject().value("id").toInt();
    QVERIFY(target > 0);
    // The same body is sent before the grant, after it and after the withdrawal. Its contents stay
    // equal, so a different answer can come only from the rights.
    const QByteArray lock = FormBody().add(QStringLiteral("id"), target).add(QStringLiteral("status"), 0).add(QStringLiteral("type"), 1);

    QVERIFY(fixture->signIn(phone));
    QVERIFY(downloadTables({4, 5, 11}));
    {
        ManagerMainPageWidget home;
        QCOMPARE(entryTexts(home), QStringList{"   邀请送币"});
        // The one row stands under its heading, not in the middle of the box.
        home.resize(1200, 900);
        home.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        auto *entry = home.findChildren<QPushButton *>(QRegularExpression("^entry_")).first();
        auto *box = entry->parentWidget();
        QTRY_VERIFY(entry->height() > 0);
        // The top of the button may lie at most 5 pixels below the top of its box. On a page 900
        // high a single row centred in the box would be much lower. The measured value is printed
        // when this fails.
        QVERIFY2(entry->mapTo(box, QPoint(0, 0)).y() <= 5, qPrintable(QString::number(entry->mapTo(box, QPoint(0, 0)).y())));
    }
    QCOMPARE(sessionCall(api::workcenter_pcstatus, lock).code, 405);

    // The manager grants items 1 and 35 to the agent's job.
    signInManager();
    // Item 1 is the right to act on staff and 35 brings the entry for the stores, as the two
    // entries gained after the next sign-in show.
    const SessionOutcome granted = sessionCall(api::workcenter_jobedit, grantBody(job, {1, 35}, true));
    QVERIFY2(granted.success, qPrintable(granted.message));

    // The next sign-in shows the new entries and the server takes the lock.
    QVERIFY(fixture->signIn(phone));
    // The tables are fetched again because the page takes its entries from the local copy; without
    // it the old list would still be shown after the grant.
    QVERIFY(downloadTables({4, 5, 11}));
    {
        ManagerMainPageWidget home;
        QCOMPARE(entryTexts(home), (QStringList{"   员工管理", "   组织架构", "   邀请送币"}));
    }
    const SessionOutcome locked = sessionCall(api::workcenter_pcstatus, lock);
    QVERIFY2(locked.success, qPrintable(locked.message));

    // Withdrawn again: refused at once, without a new sign-in.
    signInManager();
    QVERIFY(sessionCall(api::workcenter_jobedit, grantBody(job, {1, 35}, false)).success);
    // The agent's lock went through above, so the manager lifts it with status 1 for the same
    // type. The target is then as it was found, and the refusal that follows is not mixed up with
    // a member already locked.
    QVERIFY(sessionCall(api::workcenter_pcstatus, FormBody()
                                                      .add(QStringLiteral("id"), target)
                                                      .add(QStringLiteral("status"), 1)
                                                      .add(QStringLiteral("type"), 1))
                .success);
    QVERIFY(fixture->signIn(phone));
    QCOMPARE(sessionCall(api::workcenter_pcstatus, lock).code, 405);
    signInManager();
}

// The header's seven titles stand over the rows' seven cells at any width,
// and a row's job box holds the company's jobs a member may be given, in
// dictionary order.
void TestCompany::staffColumnsLineUpUnderTheHeader()
{
    ScriptedAlerts alerts;
    // The page alone is built here; the rows bring their job boxes with them, filled from the
    // local job list that init() has downloaded.
    PersonManagerWidget page;
    page.resize(912, 692);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY(!page.rows().isEmpty());
    QWidget *row = page.rows().first();
    QTRY_VERIFY(row->isVisible());
    const char *const titles[] = {"label_4", "label_5", "label_6", "label_7", "label_8", "label_10", "label_11"};
    const char *const cells[] = {"nameLabel", "phoneLabel", "storeLabel", "guanLiQuYuLabel", "widget_job",
                                 "stackedWidget", "stateLabel"};
    // titles[i] belongs over cells[i], so the two arrays must keep the same order. Centres are
    // compared in page coordinates, since a title and its cell have different parents: centres at
    // 500 and 512 pass, 500 and 513 do not.
    for (int i = 0; i < 7; ++i) {
        QWidget *title = page.findChild<QWidget *>(QLatin1String(titles[i]));
        QWidget *cell = row->findChild<QWidget *>(QLatin1String(cells[i]));
        QVERIFY2(title && cell, cells[i]);
        const int titleCentre = title->mapTo(&page, title->rect().center()).x();
        const int cellCentre = cell->mapTo(&page, cell->rect().center()).x();
        QVERIFY2(qAbs(titleCentre - cellCentre) <= 12, qPrintable(QStringLiteral("%1: %2 against %3")
                                                                      .arg(QLatin1String(cells[i]))
                                                                      .arg(titleCentre)
                                                                      .arg(cellCentre)));
    }
    // The administrator's job is given to nobody: the box leaves it out.
    BaseMessage_SqlTable table;
    QVariantMap filter;
    QStringList jobs;
    // The expected list comes from the same local table that the box is filled from. Comparing
    // whole lists checks order and repeats as well as membership.
    for (const QVariantMap &job : table.getJobList(filter))
        if (job.value(QStringLiteral("ismanager")).toInt() != 1)
            jobs << job.value(QStringLiteral("name")).toString();
    QVERIFY(!jobs.isEmpty());
    auto *box = row->findChild<QComboBox *>(QStringLiteral("comboBox_job"));
    QStringList shown;
    for (int i = 0; i < box->count(); ++i)
        shown << box->itemText(i);
    QCOMPARE(shown, jobs);
}

// 员工管理 with a job of forty characters: the rows' 职位 boxes, the phones
// and the 添加员工 pop-up keep the widths they have without it.
void TestCompany::longJobNameWidensNoBox()
{
    ScriptedAlerts alerts;
    // One character repeated 40 times: the name has no place to break, which makes it as demanding
    // as a name of this length can be for a width.
    const QString longJob(40, QChar(0x804C));
    QVERIFY(sessionCall(api::workcenter_jobadd, FormBody().add("name", longJob).add("describe", "x")).success);
    // The boxes read the local job list, so the new job has to be downloaded before the page is
    // built.
    QVERIFY(downloadTables({4, 5, 11}));
    PersonManagerWidget page;
    PersonManager_AddPeopleWidget *add = openAddStaff(page);
    QVERIFY(add);
    for (QWidget *w : page.rows()) {
        auto *row = static_cast<PersonManagerListView *>(w);
        auto *job = row->findChild<CustomComboBox *>(QStringLiteral("comboBox_job"));
        // Makes sure the long name is really in the box. A box that lacked it would pass the width
        // check without saying anything.
        QVERIFY(job->findText(longJob) >= 0);
        QVERIFY2(job->width() < 200, qPrintable(QString::number(job->width())));
        auto *phone = row->findChild<OmitLabel *>(QStringLiteral("phoneLabel"));
        // The phone label cuts its text when it runs out of room. The shown text being equal to
        // the full one means the job box has taken no space from it.
        QTRY_COMPARE(phone->text(), phone->fullText());
    }
    auto *job = add->findChild<CustomComboBox *>(QStringLiteral("comboBox_job"));
    QVERIFY(job->findText(longJob) >= 0);
    auto *popup = page.findChild<CommonAddWidget *>();
    QVERIFY(popup);
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->width(), 545);

    // The other tests count the demo company's jobs.
    QVariantMap none;
    // The id is looked up by name in the downloaded list because the answer to the job's creation
    // was not kept. The job is then deleted and the tables fetched once more, so that neither the
    // server nor the local list has it.
    int jobId = 0;
    for (const QVariantMap &j : BaseMessage_SqlTable().getJobList(none)) {
        if (j.value(QStringLiteral("name")).toString() == longJob)
            jobId = j.value(QStringLiteral("id")).toInt();
    }
    QVERIFY(jobId > 0);
    QVERIFY(sessionCall(api::workcenter_jobdelete, FormBody().add("id", jobId)).success);
    QVERIFY(downloadTables({4, 5, 11}));
}

void TestCompany::staffRowsByState()
{
    ScriptedAlerts alerts;
    PersonManagerWidget page;
    QTRY_VERIFY(!page.rows().isEmpty());
    QVERIFY(page.pageText().startsWith(QStringLiteral("当前第1页，共")));
    bool sawBoss = false;
    QSet<QString> states;
    // The states looked for may lie on different pages, so up to ten are read, stopping as soon as
    // the boss, a locked member and an invited one have all been met.
    for (int p = 0; p < 10; ++p) {
        for (QWidget *w : page.rows()) {
            auto *row = static_cast<PersonManagerListView *>(w);
            const QString state = row->findChild<QLabel *>(QStringLiteral("stateLabel"))->text();
            const QStringList ops = row->operations();
            auto *job = row->findChild<CustomComboBox *>(QStringLiteral("comboBox_job"));
            if (row->staffData().isboss) {
                sawBoss = true;
                QVERIFY(!job->isEnabled());
                QCOMPARE(job->toolTip(), QStringLiteral("当前账户是管理员账户，不支持操作！"));
                QVERIFY(ops.isEmpty());
                // Called directly because the row offers no operation to choose. The refusal must
                // therefore also stand in the method itself, not just in the missing entries.
                row->lockBtnClick(0, 0);
                QCOMPARE(alertText(alerts.waitForBox(alerts.shown.size())),
                         QStringLiteral("当前账户是管理员账户，不支持操作！"));
            } else if (state == QStringLiteral("已加入")) {
                QVERIFY(job->isEnabled());
                // Five entries: the heading "操作" first, "删除" last and three between them. Two of
                // those depend on the member's present locks, which is why the middle ones are not
                // compared by text here.
                QCOMPARE(ops.size(), 5);
                QCOMPARE(ops.first(), QStringLiteral("操作"));
                QCOMPARE(ops.last(), QStringLiteral("删除"));
            } else {
                QCOMPARE(ops, (QStringList{"操作", "删除"}));
                // Not joined: no job to change, and the box says why.
                QVERIFY(!job->isEnabled());
                QCOMPARE(job->toolTip(), QStringLiteral("该账号当前状态不支持操作！"));
                QVERIFY(row->findChild<QLabel *>(QStringLiteral("stateLabel"))->styleSheet().contains("red"));
                // The number of boxes so far is the index of the next one: with two already shown,
                // waitForBox(2) waits for the box that this call opens and not an earlier one with
                // the same words.
                const int before = alerts.shown.size();
                row->jobChange(0);
                QCOMPARE(alertText(alerts.waitForBox(before)), QStringLiteral("该账号当前状态不支持操作！"));
            }
            // "locked" is added to the same set as the state names, although it is read from the
            // offered operations: a member whose computer is locked is the one offered to have it
            // unlocked.
            if (ops.contains(QStringLiteral("取消电脑锁定")))
                states << QStringLiteral("locked");
            states << state;
        }
        if (sawBoss && states.contains("locked") && states.contains("邀请中"))
            break;
        // The count is taken before turning the page, so the wait ends with an answer that came
        // after it. Waiting for rows alone would be met at once by the rows of the old page.
        const int answered = fixture->server().answerCount(QStringLiteral("call/getstaffInfo"));
        page.nextPage();
        QTRY_VERIFY(fixture->server().answerCount(QStringLiteral("call/getstaffInfo")) > answered);
        QTRY_VERIFY(!page.rows().isEmpty());
    }
    // Without these the test could pass with one of the branches above never entered.
    QVERIFY(sawBoss);
    QVERIFY(states.contains("locked"));
    QVERIFY(states.contains("邀请中"));
}

void TestCompany::lockAndJobChangeMatchServer()
{
    ScriptedAlerts alerts;
    PersonManagerWidget page;
    QTRY_VERIFY(!page.rows().isEmpty());
    PersonManagerListView *row = nullptr;
    QString name;
    // Takes the first joined member of the server's list who is not the boss, not the signed-in
    // manager, and whose computer is not locked yet, provided the page shows a row for him.
    // Locking someone already locked would prove nothing.
    for (const QJsonValue &value : staffRows()) {
        const QJsonObject staff = value.toObject();
        if (!staff.value("isboss").toBool() && staff.value("statusname").toString() == "已加入"
            && staff.value("pcstatus").toBool() && staff.value("phone").toString() != fixture->demoPhone()) {
            name = staff.value("name").toString();
            row = rowOf(page, name);
            if (row)
                break;
        }
    }
    QVERIFY(row);
    // The id is what the later checks go by, as staffRow() finds a member by it on any page while
    // his job and locks change.
    const int id = staffRows(name).first().toObject().value("id").toInt();

    int answered = fixture->server().answerCount(QStringLiteral("call/getstaffInfo"));
    // The operation is chosen by its shown text, so the words here must equal the row's entry.
    row->operateClick(QStringLiteral("锁定电脑"));
    QCOMPARE(alertText(alerts.waitForBox(0)), QStringLiteral("锁定电脑端成功！"));
    // The page reads its rows again after a success. After this the pointer in row must not be
    // used; the row is looked up by name each time.
    QTRY_VERIFY(fixture->server().answerCount(QStringLiteral("call/getstaffInfo")) > answered);
    QCOMPARE(staffRow(id).value("pcstatus").toBool(), false);
    // Only the computer's lock was asked for. This line also confirms that the member was found at
    // all, because an absent row reads as false for both fields and would satisfy the line above.
    QCOMPARE(staffRow(id).value("mobilestatus").toBool(), true);
    QTRY_VERIFY(rowOf(page, name));
    QVERIFY(rowOf(page, name)->operations().contains(QStringLiteral("取消电脑锁定")));

    rowOf(page, name)->operateClick(QStringLiteral("取消电脑锁定"));
    QCOMPARE(alertText(alerts.waitForBox(1)), QStringLiteral("取消电脑端锁定成功！"));
    QCOMPARE(staffRow(id).value("pcstatus").toBool(), true);

    // A job change goes by the dictionary's id and shows in the next rows.
    QTRY_VERIFY(rowOf(page, name));
    auto *jobs = rowOf(page, name)->findChild<CustomComboBox *>(QStringLiteral("comboBox_job"));
    // No break: the last job that differs from the present one and is not the administrator's is
    // picked. If none is left, pick stays -1 and the check below stops the test.
    int pick = -1;
    for (int i = 0; i < jobs->count(); ++i)
        if (jobs->itemText(i) != staffRow(id).value("job").toString() && jobs->itemText(i) != QStringLiteral("管理员"))
            pick = i;
    QVERIFY(pick >= 0);
    const QString newJob = jobs->itemText(pick);
    answered = fixture->server().answerCount(QStringLiteral("call/getstaffInfo"));
    // jobChange() takes an index in the row's box. The row has to turn it into the job's id, and
    // comparing the server's job name with the picked text shows that it found the right one.
    rowOf(page, name)->jobChange(pick);
    QTRY_VERIFY(fixture->server().answerCount(QStringLiteral("call/getstaffInfo")) > answered);
    QCOMPARE(staffRow(id).value("job").toString(), newJob);
    QTRY_VERIFY(rowOf(page, name));
    QCOMPARE(rowOf(page, name)->findChild<CustomComboBox *>(QStringLiteral("comboBox_job"))->currentText(), newJob);

    // A job the server refuses is not left drawn in the box, and the rows
    // are read again: the refusal may come of a change made elsewhere since
    // they were shown, which they then show and hold.
    CustomComboBox *box = rowOf(page, name)->findChild<CustomComboBox *>(QStringLiteral("comboBox_job"));
    // Any job other than the present one will do, as the refusal is scripted. If the first choice
    // is absent or is already his, the entry after the present one is taken, wrapping at the end:
    // with five entries and the present one at 4, (4 + 1) % 5 is 0.
    int refused = box->findText(QStringLiteral("总经理"));
    if (refused < 0 || box->itemText(refused) == newJob)
        refused = (box->findText(newJob) + 1) % box->count();
    QVERIFY(box->itemText(refused) != newJob);
    const int edits = fixture->server().answerCount(QStringLiteral("workcenter/staffjobedit"));
    // One scripted refusal with a null body and its own words. The manager could really make this
    // change, so without the script the server would accept it.
    fixture->server().scriptOnce(QStringLiteral("workcenter/staffjobedit"),
                                 standin::Reply::envelope(405, QJsonValue(), QStringLiteral("无权修改该员工的职位")));
    answered = fixture->server().answerCount(QStringLiteral("call/getstaffInfo"));
    // Setting the index draws the refused job in the box but does not emit activated(), which Qt
    // sends for a choice made by the user. Emitting it by hand completes the pick.
    box->setCurrentIndex(refused);
    emit box->activated(refused);
    // Three waits follow the refusal through: the edit answered, the list asked for again, the row
    // rebuilt. Looking at the box earlier could find the refused job still drawn there.
    QTRY_VERIFY(fixture->server().answerCount(QStringLiteral("workcenter/staffjobedit")) > edits);
    QTRY_VERIFY(fixture->server().answerCount(QStringLiteral("call/getstaffInfo")) > answered);
    QTRY_VERIFY(rowOf(page, name));
    QCOMPARE(rowOf(page, name)->findChild<CustomComboBox *>(QStringLiteral("comboBox_job"))->currentText(), newJob);
    QCOMPARE(staffRow(id).value("job").toString(), newJob);
}

void TestCompany::staffRowsOfferWhatTheServerTakes_data()
{
    QTest::addColumn<QString>("job");
    // The empty value stands for the demo manager himself, who is signed in by the fixture's phone
    // and not looked up by job. The other rows name the job whose holder signs in.
    QTest::newRow("总经理") << QString();
    for (const char *job : {"区域经理", "店长", "置业顾问"})
        QTest::newRow(job) << QString::fromUtf8(job);
}

// Every row of 员工管理 and the 添加员工 form as each member meets them:
// a job box, an operation, a job or a store is live exactly where the server
// takes the change from him. What the server would take is asked in a way it
// refuses after the rights (no job, no heir, no kind, no name), so nothing
// is changed by the asking; an offered job is also given for real.
void TestCompany::staffRowsOfferWhatTheServerTakes()
{
    QFETCH(QString, job);
    ScriptedAlerts alerts;
    // An earlier test may have given the only holder of the job another one.
    if (!job.isEmpty() && fixture->member(job).isEmpty()) {
        // The id is asked from the server by name. When the job is not found the object is empty
        // and the id sent is 0, which the server refuses, so the check on the edit below fails.
        const QJsonObject jobRow = [&] {
            for (const QJsonValue &j : sessionCall(api::workcenter_jobposts).data.toArray())
                if (j.toObject().value("name").toString() == job)
                    return j.toObject();
            return QJsonObject();
        }();
        // The first joined member who is not the boss gets the job, still under the manager's
        // sign-in from init(). One holder is enough, hence the break.
        for (const QJsonValue &value : staffRows()) {
            const QJsonObject staff = value.toObject();
            if (!staff.value("isboss").toBool() && staff.value("statusname").toString() == "已加入") {
                QVERIFY(sessionCall(api::workcenter_staffjobedit,
                                    FormBody().add("id", staff.value("id").toInt()).add("job", jobRow.value("id").toInt()).toUtf8())
                            .success);
                break;
            }
        }
    }
    // From here on the questions are asked as this member: the sign-in decides whose rights the
    // server applies, and the tables decide what the page offers.
    const QString self = job.isEmpty() ? fixture->demoPhone() : fixture->member(job).value("phone").toString();
    QVERIFY(!self.isEmpty());
    QVERIFY(fixture->signIn(self));
    QVERIFY(downloadTables({4, 5, 11}));
    // Tells whether a request gets past the checks of rights, using a body that must fail later. A
    // refusal with the later check's words means that the rights were passed; any other words, or
    // a success, count as no. For a job change with job 0 the later words are "该职位不存在", and a user
    // without the right gets a different message.
    auto passesRights = [](const QString &path, const FormBody &body, const QString &laterRefusal) {
        const SessionOutcome outcome = sessionCall(path, body.toUtf8());
        return !outcome.success && outcome.message == laterRefusal;
    };
    QStringList assignable;
    int administratorJob = 0;
    QVariantMap none;
    // The jobs are split by the ismanager mark: one id for the administrator's job, which nobody
    // may be given, and the names of all the others in dictionary order, the order the boxes are
    // compared in.
    for (const QVariantMap &j : BaseMessage_SqlTable().getJobList(none)) {
        if (j.value("ismanager").toInt() == 1)
            administratorJob = j.value("id").toInt();
        else
            assignable << j.value("name").toString();
    }
    QVERIFY(administratorJob > 0);
    // The jobs the server lets him give: into his own store, a member with
    // no name yet, which is refused after the job (never one wider than his).
    QStringList givable;
    QStringList withheld;
    for (const QVariantMap &j : BaseMessage_SqlTable().getJobList(none)) {
        if (j.value("ismanager").toInt() == 1)
            continue;
        // Name and phone are empty on purpose. The server looks at the job before the name, so the
        // message about the missing name means the job itself was accepted, and no member is added
        // by asking.
        const bool given = passesRights(api::workcenter_addstaff,
                                        FormBody().add("name", QString()).add("phone", QString())
                                            .add("storeid", servedId(fixture->company().staff(self).storeId))
                                            .add("jobs", j.value("id").toInt()),
                                        QStringLiteral("请填写添加员工姓名！"));
        (given ? givable : withheld) << j.value("name").toString();
    }
    // The manager gives every job but his own; the managers of a store or an
    // area not the wider ones; an agent none.
    QCOMPARE(givable == assignable, job.isEmpty());
    // Of the four users tested, the agent is the one for whom no job at all may be given.
    QCOMPARE(givable.isEmpty(), job == QStringLiteral("置业顾问"));

    PersonManagerWidget page;
    PersonManager_AddPeopleWidget *add = openAddStaff(page);
    // The loops below see only the rows on the current page. One page in all means they cover the
    // whole staff that this user is shown.
    QVERIFY2(page.pageText().contains(QStringLiteral("共1页")), qPrintable(page.pageText()));
    int rowsSeen = 0;
    int rowsOffered = 0;
    int rowsRefused = 0;  // for the user's rights, not for the member's state
    int taken = 0;
    RecordId changeFor;
    for (QWidget *w : page.rows()) {
        auto *row = static_cast<PersonManagerListView *>(w);
        const StaffManagerList_Model::ListData staff = row->staffData();
        const QString who = QStringLiteral("%1 (%2)").arg(staff.name, staff.storename);
        ++rowsSeen;
        auto *box = row->findChild<CustomComboBox *>(QStringLiteral("comboBox_job"));
        // Job 0 exists for nobody, so nothing is stored by the question. The box must be live
        // exactly when this is answered with the words about the job and not about rights or
        // state.
        const bool jobTaken = passesRights(api::workcenter_staffjobedit,
                                           FormBody().add("id", staff.id).add("job", 0), QStringLiteral("该职位不存在"));
        QVERIFY2(box->isEnabled() == jobTaken, qPrintable(who));
        if (jobTaken)
            ++rowsOffered;
        else if (sessionCall(api::workcenter_staffjobedit, FormBody().add("id", staff.id).add("job", 0).toUtf8()).message
                 == QStringLiteral("您没有权限操作，如需操作请联系管理员！"))
            ++rowsRefused;
        QVERIFY2(box->isEnabled() || !box->toolTip().isEmpty(), qPrintable(who));
        QStringList offered;
        for (int i = 0; i < box->count(); ++i)
            offered << box->itemText(i);
        // The list is compared for live boxes only; a disabled one may show just the member's own
        // job, which need not be among those this user may give.
        if (box->isEnabled())
            QCOMPARE(offered, givable);
        QVERIFY2(!sessionCall(api::workcenter_staffjobedit,
                              FormBody().add("id", staff.id).add("job", administratorJob).toUtf8())
                      .success,
                 qPrintable(who));
        const QStringList ops = row->operations();
        // Type 9 is refused as a wrong parameter, but after the rights, so no lock is changed. The
        // same answer decides for both locks and for "转店".
        const bool locksTaken = passesRights(api::workcenter_pcstatus,
                                             FormBody().add("id", staff.id).add("status", 0).add("type", 9),
                                             QStringLiteral("参数错误"));
        QVERIFY2(ops.contains(QStringLiteral("转店")) == locksTaken, qPrintable(who));
        // The entry's words follow the member's present state: one whose computer is open offers
        // "锁定电脑", one who is locked offers "取消电脑锁定". Either must be there exactly when the server
        // takes a lock from this user.
        QVERIFY2(ops.contains(staff.pcstatus ? QStringLiteral("锁定电脑") : QStringLiteral("取消电脑锁定")) == locksTaken,
                 qPrintable(who));
        QVERIFY2(ops.contains(staff.mobilestatus ? QStringLiteral("锁定手机") : QStringLiteral("取消手机锁定"))
                     == locksTaken,
                 qPrintable(who));
        // Sent without naming who takes over the member's listings, so the server stops at that
        // question once the rights have been passed. Deleting a member is asked in the same way
        // below.
        QVERIFY2(ops.contains(QStringLiteral("转店"))
                     == passesRights(api::workcenter_changestorestaff, FormBody().add("id", staff.id),
                                     QStringLiteral("请选择转店后该员工后房源处理给谁")),
                 qPrintable(who));
        QVERIFY2(ops.contains(QStringLiteral("删除"))
                     == passesRights(api::workcenter_delstaff, FormBody().add("id", staff.id),
                                     QStringLiteral("请选择删除该员工的房源处理给谁")),
                 qPrintable(who));
        // No operation: "无操作" stands there, saying why when the rights refuse.
        if (ops.isEmpty() && !staff.isboss)
            QCOMPARE(row->findChild<QWidget *>(QStringLiteral("page_null"))->toolTip(),
                     QStringLiteral("您没有权限操作，如需操作请联系管理员！"));

        // Remembers the first member whose job may be changed, leaving out the user himself, for
        // the real change after this loop.
        if (box->isEnabled() && staff.phone != self && !changeFor.isValid())
            changeFor = staff.id;
    }

    // An offered job is taken, with no tip; the member gets his own back.
    for (QWidget *w : page.rows()) {
        auto *row = static_cast<PersonManagerListView *>(w);
        const StaffManagerList_Model::ListData staff = row->staffData();
        if (staff.id != changeFor)
            continue;
        // Picks a job that differs from the member's present one: the first that may be given, or
        // the last when the first is already his.
        const QString other = givable.first() == staff.job ? givable.last() : givable.first();
        // The index in givable is also the index in the box, because the loop above has checked
        // that a live box lists exactly these jobs in this order.
        const int jobIndex = givable.indexOf(other);
        int otherId = 0, ownId = 0;
        for (const QVariantMap &j : BaseMessage_SqlTable().getJobList(none)) {
            if (j.value("name").toString() == other)
                otherId = j.value("id").toInt();
            if (j.value("name").toString() == staff.job)
                ownId = j.value("id").toInt();
        }
        QVERIFY(jobIndex >= 0 && otherId > 0 && ownId > 0);
        const int edits = fixture->server().answerCount(QStringLiteral("workcenter/staffjobedit"));
        const int before = alerts.shown.size();
        row->jobChange(jobIndex);
        QTRY_VERIFY(fixture->server().answerCount(QStringLiteral("workcenter/staffjobedit")) > edits);
        // Lets everything under way finish before the boxes are counted; a late alert would
        // otherwise go unseen and the change would wrongly seem to be silent.
        QVERIFY(testwaits::settle(&fixture->server()));
        QCOMPARE(alerts.shown.size(), before);
        QCOMPARE(staffRow(staff.id.value()).value("job").toString(), other);
        // The member gets his job back by a direct call, so that the refusals below can be checked
        // against staff.job and the next data row starts from the same staff.
        QVERIFY(sessionCall(api::workcenter_staffjobedit, FormBody().add("id", staff.id).add("job", ownId).toUtf8())
                    .success);
        // What no box offers him the server refuses, and stores nothing.
        for (const QVariantMap &j : BaseMessage_SqlTable().getJobList(none)) {
            // withheld holds the jobs the server did not let this user give. For the manager it is
            // empty, so the refusals are tested with the other users.
            if (!withheld.contains(j.value("name").toString()))
                continue;
            const SessionOutcome refused =
                sessionCall(api::workcenter_staffjobedit, FormBody().add("id", staff.id).add("job", j.value("id").toInt()).toUtf8());
            QVERIFY2(!refused.success, qPrintable(j.value("name").toString()));
            QCOMPARE(refused.message, staffrights::widerJobRefusal());
            QCOMPARE(staffRow(staff.id.value()).value("job").toString(), staff.job);
        }
        // Counts members whose job was really changed. For the agent no member was remembered, the
        // loop body is never reached, and the count stays 0 as the check below expects.
        ++taken;
        break;
    }
    QVERIFY(rowsSeen > 0);
    // The manager changes everyone but himself; a store's or an area's
    // manager her own store's members only; an agent nobody.
    QCOMPARE(rowsRefused > 0, !job.isEmpty());
    QCOMPARE(rowsOffered > 0, job != QStringLiteral("置业顾问"));
    QCOMPARE(taken > 0, job != QStringLiteral("置业顾问"));

    // The add form offers the stores the server adds a member to from him,
    // and never the administrator's job.
    QStringList storesTaken;
    // Each store is tried with an empty name and job 0. The words about the missing name then show
    // that the store passed, and again nobody is added.
    for (const QJsonValue &store : sessionCall(api::workcenter_StoreList).data.toObject().value("store").toArray())
        if (passesRights(api::workcenter_addstaff,
                         FormBody().add("name", QString()).add("phone", QString())
                             .add("storeid", store.toObject().value("storeid").toInt()).add("jobs", 0),
                         QStringLiteral("请填写添加员工姓名！")))
            storesTaken << store.toObject().value("name").toString();
    // With no store to add to, the pop-up must not open: openAddStaff() gave null, and the last
    // alert shown has to be the one about missing rights.
    if (storesTaken.isEmpty()) {
        QVERIFY(!add);
        QCOMPARE(alertText(alerts.shown.isEmpty() ? nullptr : alerts.shown.last().data()),
                 QStringLiteral("您没有权限操作，如需操作请联系管理员！"));
        return;
    }
    QVERIFY(add);
    auto entries = [add](const char *name) {
        auto *box = add->findChild<CustomComboBox *>(QLatin1String(name));
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    };
    // Compared as whole lists, so the form may offer neither more nor fewer stores than the server
    // takes, and in the server's order.
    QCOMPARE(entries("comboBox_store"), storesTaken);
    QCOMPARE(entries("comboBox_job"), givable);
}

namespace {

QStringList boxTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// The row of a joined member of job in store, none of the boss's.
PersonManagerListView *memberRow(const PersonManagerWidget &page, const QString &job, RecordId store)
{
    // The first row that fits job, store and state, or null. A member who is still invited is
    // passed over, because his box is disabled for another reason than the one the callers test.
    for (QWidget *w : page.rows()) {
        auto *row = static_cast<PersonManagerListView *>(w);
        const StaffManagerList_Model::ListData &staff = row->staffData();
        if (!staff.isboss && staff.job == job && staff.storeid == store && staff.statusname == QStringLiteral("已加入"))
            return row;
    }
    return nullptr;
}

} // namespace

// The store manager of the demo's first store, beside her area's manager and
// the company-wide office clerk: her own job and theirs read as not hers to
// change, and her agents are offered the jobs no wider than hers.
void TestCompany::storeManagerGivesNoWiderJob()
{
    ScriptedAlerts alerts;
    const QVariantMap manager = fixture->member(QStringLiteral("店长"));
    QVERIFY(!manager.isEmpty());
    // The store narrows the search for her area's manager, the clerk and the agent to the people
    // of her own store, where the job and not the store decides.
    const RecordId store = RecordId::of(manager.value("storeid"));
    QVERIFY(fixture->signIn(manager.value("phone").toString()));
    QVERIFY(downloadTables({4, 5, 11}));
    PersonManagerWidget page;
    PersonManager_AddPeopleWidget *add = openAddStaff(page);
    QVERIFY(add);

    const auto jobBox = [](PersonManagerListView *row) {
        return row->findChild<CustomComboBox *>(QStringLiteral("comboBox_job"));
    };
    // Found by phone, which is taken from the signed-in member, and not by job, since another
    // store may have a manager too.
    PersonManagerListView *own = nullptr;
    for (QWidget *w : page.rows())
        if (static_cast<PersonManagerListView *>(w)->staffData().phone == manager.value("phone").toString())
            own = static_cast<PersonManagerListView *>(w);
    QVERIFY(own);
    QVERIFY(!jobBox(own)->isEnabled());
    QCOMPARE(jobBox(own)->toolTip(), staffrights::ownJobRefusal());
    // A disabled box must still show the member's job: it tells what she is, although she cannot
    // change it.
    QCOMPARE(jobBox(own)->currentText(), QStringLiteral("店长"));
    // Both are wider than a store manager in different ways, one over an area and one over the
    // whole company. Each must be found in her store first, or the tooltip check would have
    // nothing to read.
    for (const char *wider : {"区域经理", "行政文员"}) {
        PersonManagerListView *row = memberRow(page, QString::fromUtf8(wider), store);
        QVERIFY2(row, wider);
        QVERIFY2(!jobBox(row)->isEnabled(), wider);
        QCOMPARE(jobBox(row)->toolTip(), staffrights::widerMemberRefusal());
    }
    // The jobs of her store at most: never the area's, nor contracts for
    // the whole company.
    const QStringList noWider{"店长", "置业顾问", "房源专员"};
    PersonManagerListView *agent = memberRow(page, QStringLiteral("置业顾问"), store);
    QVERIFY(agent);
    QVERIFY(jobBox(agent)->isEnabled());
    QCOMPARE(boxTexts(jobBox(agent)), noWider);
    QCOMPARE(boxTexts(add->findChild<CustomComboBox *>(QStringLiteral("comboBox_job"))), noWider);
    // A pick on her own row is told and sends nothing.
    const int edits = fixture->server().answerCount(QStringLiteral("workcenter/staffjobedit"));
    // The box is disabled, so jobChange() is called directly. The count before it gives the index
    // of the alert it opens.
    const int before = alerts.shown.size();
    own->jobChange(1);
    QCOMPARE(alertText(alerts.waitForBox(before)), staffrights::ownJobRefusal());
    QCOMPARE(jobBox(own)->currentText(), QStringLiteral("店长"));
    // A request still on its way would not be in the count yet; settling first makes the unchanged
    // number mean that nothing was sent.
    QVERIFY(testwaits::settle(&fixture->server()));
    QCOMPARE(fixture->server().answerCount(QStringLiteral("workcenter/staffjobedit")), edits);
}

// A job list that tells a wider job as hers (an old list, a job's rights
// changed since) offers it; the server refuses it, and its words are shown
// in the program's alert, the member keeping his job.
void TestCompany::jobRefusedByTheServerIsToldInItsAlert()
{
    ScriptedAlerts alerts;
    WidgetRequestUi shown;
    // The handler in place is kept and replaced by the one that shows alerts, as this test is
    // about the box the user sees. The guard puts the old one back on any way out, a failed check
    // included, and runs before shown is destroyed because it was declared later.
    RequestUi *recording = requestUi();
    setRequestUi(&shown);
    const auto restore = qScopeGuard([recording] { setRequestUi(recording); });
    const QVariantMap manager = fixture->member(QStringLiteral("店长"));
    QVERIFY(fixture->signIn(manager.value("phone").toString()));
    QVERIFY(downloadTables({4, 5, 11}));
    QVariantMap none;
    QJsonArray jobs;
    for (const QVariantMap &job : BaseMessage_SqlTable().getJobList(none)) {
        QJsonObject entry = QJsonObject::fromVariantMap(job);
        // An empty rights list makes the area manager's job look no wider than hers to the page,
        // while the server keeps the true rights. This is what lets the box offer a job that the
        // server will refuse.
        if (entry.value("name").toString() == QStringLiteral("区域经理"))
            entry.insert(QStringLiteral("rights"), QJsonArray());
        jobs.append(entry);
    }
    // Written after the download, which would overwrite it, and before the page is built, which
    // reads it. The next init() downloads the true list again.
    QVERIFY(BaseMessage_SqlTable().updateValue(QStringLiteral("job"),
                                               QString::fromUtf8(QJsonDocument(jobs).toJson(QJsonDocument::Compact))));
    PersonManagerWidget page;
    QTRY_VERIFY(!page.rows().isEmpty());
    PersonManagerListView *agent = memberRow(page, QStringLiteral("置业顾问"), RecordId::of(manager.value("storeid")));
    QVERIFY(agent);
    // Kept as a plain number: the rows are rebuilt after the refusal, so neither the row nor its
    // box may be used once the answer has come.
    const qint64 id = agent->staffData().id.value();
    auto *box = agent->findChild<CustomComboBox *>(QStringLiteral("comboBox_job"));
    const int wider = box->findText(QStringLiteral("区域经理"));
    QVERIFY(wider >= 0);
    const int edits = fixture->server().answerCount(QStringLiteral("workcenter/staffjobedit"));
    // As a user's pick: the index draws the job, the signal sends it.
    box->setCurrentIndex(wider);
    emit box->activated(wider);
    QTRY_VERIFY(fixture->server().answerCount(QStringLiteral("workcenter/staffjobedit")) > edits);
    // The box shows the server's text as plain text, laid out as rich text.
    QCOMPARE(QTextDocumentFragment::fromHtml(alertText(alerts.waitForBox(0))).toPlainText(),
             staffrights::widerJobRefusal());
    QVERIFY(testwaits::settle(&fixture->server()));
    // One alert and no second one, even after the rows have been read again.
    QCOMPARE(alerts.shown.size(), 1);
    // The rows are read again after a refusal: the member's own shows his job.
    const auto shownJob = [&page, id] {
        // Searches the rows that exist at the moment of the call, so the waiting check below may
        // repeat it while the page replaces them. Between two sets of rows it returns an empty
        // string and is tried again.
        for (QWidget *w : page.rows()) {
            auto *row = static_cast<PersonManagerListView *>(w);
            if (row->staffData().id.value() == id)
                return row->findChild<CustomComboBox *>(QStringLiteral("comboBox_job"))->currentText();
        }
        return QString();
    };
    QTRY_COMPARE(shownJob(), QStringLiteral("置业顾问"));
    QCOMPARE(staffRow(id).value("job").toString(), QStringLiteral("置业顾问"));
}

void TestCompany::addStaffChecksAndSends_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("warning");
    // An empty warning, as in later rows, means that the form must accept the input. Here two
    // things are missing and the message about the name has to win.
    QTest::newRow("both empty: name first") << "" << "" << "请填写添加员工姓名！";
    QTest::newRow("10 digits") << "王五" << "1391234567" << "请填写添加正确位数的员工手机号码！";
    QTest::newRow("12 digits") << "王五" << "139123456789" << "请填写添加正确位数的员工手机号码！";
    QTest::newRow("awkward name") << "李&+%=<b>" << "13912340001" << "";
    // Nine characters, one more than the limit of 8.
    QTest::newRow("name of 9") << "欧阳一二三四五六七" << "13912340003" << "员工姓名长度过长，请保持在8位以内！";
    // Characters outside the basic plane count one each, not two.
    QTest::newRow("five rare characters") << QString::fromUtf8("\xF0\xA0\x80\x80\xF0\xA0\x80\x81\xF0\xA0\x80\x82\xF0\xA0\x80\x83\xF0\xA0\x80\x84")
                                          << "13912340004" << "";
    // Each of these characters takes four bytes in UTF-8 and two units in a QString. Nine of them
    // have a size() of 18 and are one too many; the five in the row above have a size() of 10 and
    // must still pass, which a check on size() would refuse.
    QTest::newRow("nine rare characters") << QString::fromUtf8("\xF0\xA0\x80\x80\xF0\xA0\x80\x81\xF0\xA0\x80\x82\xF0\xA0\x80\x83\xF0\xA0\x80\x84\xF0\xA0\x80\x85\xF0\xA0\x80\x86\xF0\xA0\x80\x87\xF0\xA0\x80\x88")
                                          << "13912340005" << "员工姓名长度过长，请保持在8位以内！";
    // Eleven digits, so the length is right, but it begins with 2 and not 1.
    QTest::newRow("no mobile number") << "王五" << "23912345678" << "请填写添加正确位数的员工手机号码！";
    // A name of blanks alone is none; blanks around a name are sent as typed.
    QTest::newRow("blanks alone") << " \u3000 " << "13912340006" << "请填写添加员工姓名！";
    QTest::newRow("blanks around kept") << " 王六 " << "13912340002" << "";
}

void TestCompany::refusedNameHasTheKeyboard_data()
{
    QTest::addColumn<bool>("job");   // 添加职位, else 添加员工
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("warning");
    QTest::newRow("staff name of nine") << false << "欧阳一二三四五六七" << "员工姓名长度过长，请保持在8位以内！";
    QTest::newRow("job of the administrator's name") << true << "管理员" << "职位名称不能与管理员同名，请修改职位名称!";
}

// A name refused for what it is, not for being empty, leaves the keyboard in
// the name when the warning closes.
void TestCompany::refusedNameHasTheKeyboard()
{
    QFETCH(bool, job);
    QFETCH(QString, name);
    QFETCH(QString, warning);
    keyboard::RefusedRow row;
    // job is captured by value, because the function is kept in the row and called later by the
    // keyboard check.
    row.open = [job](QWidget *host) -> QWidget * {
        if (job)
            return new AcountSet_AddJobWidget(host);
        return new PersonManager_AddPeopleWidget(host);
    };
    // One function fills both forms: the description exists in the job form and the phone in the
    // staff form, and whichever is found gets a valid value. The name is then the only thing left
    // to be refused.
    row.fill = [name](QWidget *page) {
        page->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->setText(name);
        if (auto *describe = page->findChild<QLineEdit *>(QStringLiteral("desLineEdit")))
            describe->setText(QStringLiteral("x"));
        if (auto *phone = page->findChild<QLineEdit *>(QStringLiteral("phoneLineEdit")))
            phone->setText(QStringLiteral("13912340009"));
    };
    row.button = keyboard::buttonNamed(job ? "sureToolButton" : "completeBtn");
    row.warning = warning;
    row.field = keyboard::widgetNamed("nameLineEdit");
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboard(row));
}

void TestCompany::addStaffChecksAndSends()
{
    QFETCH(QString, name);
    QFETCH(QString, phone);
    QFETCH(QString, warning);
    ScriptedAlerts alerts;
    PersonManagerWidget page;
    PersonManager_AddPeopleWidget *add = openAddStaff(page);
    QVERIFY(add);
    // Connected before anything is sent, so the count of 0 checked further down covers the whole
    // time up to the closing of the tip.
    QSignalSpy added(add, &PersonManager_AddPeopleWidget::addsuccess);
    // The administrator's job, which the server refuses, is not offered.
    auto *jobs = add->findChild<CustomComboBox *>(QStringLiteral("comboBox_job"));
    QVERIFY(jobs->count() > 1);
    QVariantMap dictionary;
    // Checked in both directions: a job is in the list exactly when it is not the administrator's.
    for (const QVariantMap &job : BaseMessage_SqlTable().getJobList(dictionary))
        QCOMPARE(jobs->findText(job.value("name").toString()) >= 0, job.value("ismanager").toInt() != 1);
    add->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->setText(name);
    add->findChild<QLineEdit *>(QStringLiteral("phoneLineEdit"))->setText(phone);
    add->addStaff();
    AlertWidget *box = alerts.waitForBox(0);
    if (!warning.isEmpty()) {
        QCOMPARE(alertText(box), warning);
        // The form itself stopped the input: init() cleared the log, and no request to add a
        // member has been made since.
        QVERIFY(fixture->server().requestsTo(QStringLiteral("workcenter/addstaff")).isEmpty());
        // Sent past the form, the server refuses it in the same words.
        const auto me = fixture->company().staff(fixture->demoPhone());
        // Store and job are the manager's own. The name or phone under test is refused before the
        // job would matter, so the words are the same as the form's.
        const SessionOutcome direct = sessionCall(api::workcenter_addstaff, FormBody()
                                                                              .add(QStringLiteral("name"), name)
                                                                              .add(QStringLiteral("phone"), phone)
                                                                              .add(QStringLiteral("storeid"), me.storeId)
                                                                              .add(QStringLiteral("jobs"), me.jobId));
        QVERIFY(!direct.success);
        QCOMPARE(direct.message, warning);
        return;
    }
    QCOMPARE(alertText(box), QStringLiteral("已向%1发送邀请短信").arg(phone));
    // The page goes on only once the tip is closed.
    QCOMPARE(added.count(), 0);
    // The page's flash lives two seconds: seen as it comes, not after the
    // server was asked again below.
    QWidget *right = page.findChild<QWidget *>(QStringLiteral("rightWidget"));
    QVERIFY(right);
    box->closeWidget();
    QTRY_COMPARE(added.count(), 1);
    QTRY_VERIFY(right->findChild<AlertFlashWidget *>());
    // The name filter keeps the answer short, since a new member need not stand on the first page
    // of the whole staff.
    const QJsonArray rows = staffRows(name);
    bool found = false;
    // Name, phone and the invited state must all be true of one and the same row. The name is
    // compared as typed, so the blanks of " 王六 " have to survive the way to the server.
    for (const QJsonValue &row : rows)
        found = found
                || (row.toObject().value("name").toString() == name && row.toObject().value("phone").toString() == phone
                    && row.toObject().value("statusname").toString() == QStringLiteral("邀请中"));
    QVERIFY(found);
}

// Tab walks the form's fields and its button only: no empty stop where
// nothing shows.
void TestCompany::addStaffTabStopsAreItsFields()
{
    PersonManagerWidget page;
    PersonManager_AddPeopleWidget *add = openAddStaff(page);
    QVERIFY(add);
    QTRY_VERIFY(add->isVisible());
    // The boxes must be filled first: the walk below counts a stop only if it is visible and
    // enabled at that moment.
    QTRY_VERIFY(add->findChild<CustomComboBox *>(QStringLiteral("comboBox_job"))->count() > 1);
    QWidget *first = add->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"));
    QStringList stops;
    QWidget *w = first;
    // The focus chain is a ring through the whole window, not just this form. Widgets outside the
    // form, hidden ones and those that do not take Tab are skipped, and the walk ends when it
    // comes back to the name or after 20 stops.
    do {
        if (add->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            stops << w->objectName();
        w = w->nextInFocusChain();
    } while (w && w != first && stops.size() < 20);
    QCOMPARE(stops.join(","), QStringLiteral("nameLineEdit,phoneLineEdit,comboBox_job,comboBox_store,completeBtn"));
}

void TestCompany::nameFilterShowsLatestReply()
{
    ScriptedAlerts alerts;
    PersonManagerWidget page;
    QTRY_VERIFY(!page.rows().isEmpty());
    // The first keystroke's reply comes late and must not overwrite the second's.
    standin::Reply late = standin::Reply::envelope(
        200, QJsonObject{{"total", 1}, {"data", QJsonArray{QJsonObject{{"id", 999}, {"name", "迟到的回复"}}}}});
    // The delay is long enough for the second name's reply to overtake this one.
    late.delayMs = 1500;
    // Used once, so only the first name gets the delayed answer and the second is answered by the
    // server in the normal way.
    fixture->server().scriptOnce(QStringLiteral("call/getstaffInfo"), late);
    auto *field = page.findChild<QLineEdit *>(QStringLiteral("lineEdit_name"));
    // The second name is typed only after the first request has reached the server. If both were
    // typed at once, the second could be the one to take the scripted reply.
    const int asked = fixture->server().requestsTo(QStringLiteral("call/getstaffInfo")).size();
    field->setText(QStringLiteral("不"));
    QTRY_VERIFY(fixture->server().requestsTo(QStringLiteral("call/getstaffInfo")).size() > asked);
    field->setText(QStringLiteral("不存在的名字"));
    // The empty result of the second name, shown while the first reply is still on its way. The
    // same text is compared again after that reply has come.
    QTRY_COMPARE(page.pageText(), QStringLiteral("当前第1页，共0页 员工总数：0人"));
    // Past the late reply: the stand-in has sent it and the page has read it.
    QVERIFY(testwaits::settle(&fixture->server()));
    QVERIFY(!rowOf(page, QStringLiteral("迟到的回复")));
    QCOMPARE(page.pageText(), QStringLiteral("当前第1页，共0页 员工总数：0人"));
    QVERIFY(page.rows().isEmpty());
}

// On the last page of the whole staff, a name typed lists its matches from
// their first page, not an empty page past their end.
void TestCompany::nameFilterStartsAtTheFirstPage()
{
    ScriptedAlerts alerts;
    const QString path = QStringLiteral("call/getstaffInfo");
    // The whole staff is said to fill three pages.
    standin::StandinServer &server = fixture->server();
    // The real handler is kept for two uses: the replacement calls it to get a true answer, and
    // the end of the test puts it back, as the server is shared with the tests that follow.
    const standin::Handler staff = server.handler(path);
    server.setHandler(path, [staff](const standin::Request &request) {
        standin::Reply reply = staff(request);
        if (!request.field("name").isEmpty())
            return reply;
        // Only an answer without a name filter has its total changed. With a name the true total
        // goes through, so the page has to work out one page for the match and not three.
        reply.body = withChangedData(reply.body, [](QJsonValue &data) {
            QJsonObject page = data.toObject();
            page.insert("total", 60);
            data = page;
        });
        return reply;
    });
    PersonManagerWidget page;
    QTRY_VERIFY(!page.rows().isEmpty());
    // Goes to page 2 and then 3. Each click waits for its answer and then for the page's text, so
    // that the second click does not come before the first has taken effect.
    for (int shown = 2; shown <= 3; ++shown) {
        const int answered = fixture->server().answerCount(path);
        page.findChild<QPushButton *>(QStringLiteral("nextPageButton"))->click();
        QTRY_VERIFY(fixture->server().answerCount(path) > answered);
        QTRY_VERIFY(page.pageText().startsWith(QStringLiteral("当前第%1页").arg(shown)));
    }
    const QString name = fixture->company().staff(fixture->demoPhone()).name;
    page.findChild<QLineEdit *>(QStringLiteral("lineEdit_name"))->setText(name);
    QTRY_VERIFY(rowOf(page, name));
    QVERIFY(page.pageText().startsWith(QStringLiteral("当前第1页，共1页")));
    // The page asked for is read from the request itself: still sending "3" here would have
    // brought an empty list for a name with one match.
    QCOMPARE(fixture->server().requestsTo(path).last().field("pageindex"), QStringLiteral("1"));
    server.setHandler(path, staff);
}

void TestCompany::companyNamesChecksAndSaves_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("refused");
    // Each field has its own message, and the full name is checked first when both are empty.
    QTest::newRow("both empty: full name first") << "" << "" << "请填写门店的名称！" << false;
    QTest::newRow("short name empty") << "甲" << "" << "请填写门店的简称！" << false;
    QTest::newRow("awkward names kept") << "安居 & =+% <i>地产</i>" << " 安&居 " << "" << false;
    QTest::newRow("405 never shows as saved") << "新名字" << "新" << "" << true;
    // 5 x 20 = 100 characters for the full name and 12 x 4 + 2 = 50 for the short one, both
    // accepted.
    QTest::newRow("names at their longest") << QStringLiteral("合肥市安居房地产经纪有限公司蜀山区分公司").repeated(5)
                                            << QStringLiteral("安居地产").repeated(12) + QStringLiteral("安居") << "" << false;
}

void TestCompany::companyNamesChecksAndSaves()
{
    QFETCH(QString, name);
    QFETCH(QString, shortName);
    QFETCH(QString, warning);
    QFETCH(bool, refused);
    ScriptedAlerts alerts;
    AcountSet_CompanyView card;
    auto *full = card.findChild<QLabel *>(QStringLiteral("companyNameLabel"));
    // Until the reply comes the label holds the form's bare heading. The old names read below
    // would be empty before that, and the test could not restore them.
    QTRY_VERIFY(full->text() != QStringLiteral("公司全称："));
    const QString before = full->text();
    const QString oldName = card.companyData().value("companyname").toString();
    const QString oldShortName = card.companyData().value("sname").toString();
    card.deal_EditWidget();
    EditManagerMessageWidget *editor = card.findChild<EditManagerMessageWidget *>();
    QVERIFY(editor);
    // The editor opens with the names now stored, not with empty fields.
    QCOMPARE(editor->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->text(),
             card.companyData().value("companyname").toString());
    // Scripted after the card has loaded and before the sure button is pressed; it answers the one
    // save that follows.
    if (refused)
        fixture->server().scriptOnce(QStringLiteral("workcenter/companyedit"),
                                     standin::Reply::envelope(405, QJsonValue(), QStringLiteral("不允许")));
    QSignalSpy saved(editor, &EditManagerMessageWidget::editSuccess);
    editor->setNames(name, shortName);
    editor->deal_sureButtonClick();
    if (!warning.isEmpty()) {
        QCOMPARE(alertText(alerts.waitForBox()), warning);
        QVERIFY(testwaits::settle(&fixture->server()));
        QVERIFY(fixture->server().requestsTo(QStringLiteral("workcenter/companyedit")).isEmpty());
        return;
    }
    // Exactly one: the log was cleared in init(), and the save must not be sent twice.
    QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("workcenter/companyedit")), 1);
    if (refused) {
        // After a refusal nothing may look saved: no signal, the editor still open, the card with
        // its old name. Settling first gives a late signal the time to arrive and be counted.
        QVERIFY(testwaits::settle(&fixture->server()));
        QCOMPARE(saved.count(), 0);
        QVERIFY(card.findChild<EditManagerMessageWidget *>());
        QCOMPARE(full->text(), before);
        return;
    }
    // First the editor reports the save, then the card shows the new name under its heading.
    QTRY_COMPARE(saved.count(), 1);
    QTRY_COMPARE(full->text(), QStringLiteral("公司全称：%1").arg(name));
    // However long, the names keep the card inside the main window's pop-up.
    card.resize(700, 480);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    // The layout must be able to fit into 700. A long name that could not wrap would raise this
    // minimum and force the card wider.
    QVERIFY(card.minimumSizeHint().width() <= 700);
    QVERIFY(full->mapTo(&card, QPoint(full->width(), 0)).x() <= card.width());
    // Where the text is longer than the label is wide, the label must be at least two lines high,
    // which means that the name is wrapped and not cut off.
    if (full->fontMetrics().horizontalAdvance(full->text()) > full->width())
        QVERIFY(full->height() >= 2 * full->fontMetrics().height());
    QCOMPARE(card.findChild<QLabel *>(QStringLiteral("comSimpleLabel"))->text(), QStringLiteral("公司简称：%1").arg(shortName));
    // Back as it was for the other tests.
    QVERIFY(sessionCall(api::workcenter_companyedit, FormBody()
                                                         .add(QStringLiteral("name"), oldName)
                                                         .add(QStringLiteral("sname"), oldShortName))
                .success);
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestCompany)
#include "tst_company.moc"
