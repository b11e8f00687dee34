/*
 * Checks the PersonalCenterTip panel in its two uses: built directly, where its buttons emit
 * signals, and opened through popUp(), where it sits in a CommonAddWidget and runs the callbacks
 * it was given. The panel takes the user's data from the "init" value in the user database, so
 * storeUser() has to run before a panel is built. Showing a panel also sends a request to
 * account/initialize, which init() answers with an empty object. Links are caught by a
 * LinkRecorder instead of reaching a browser.
 */
#include "TestSupport.h"
#include "LinkRecorder.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/ConfigStore.h"
#include "shell/PersonalCenterTip.h"
#include "standin/server/StandinServer.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/popups/PopupHosts.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QtTest>

using standin::Reply;

namespace {

// Long enough not to fit its label, which showsSignedInUser needs to see the text cut.
const QString longCompany = QStringLiteral("杭州市西湖区好房子房地产经纪有限公司第一分公司");

// Writes the record as compact JSON under the key "init". A panel that already exists is not told
// about it.
void storeUser(const QJsonObject &init)
{
    UserMessage_DataSqlTable().updateValue(QStringLiteral("init"),
                                           QString::fromUtf8(QJsonDocument(init).toJson(QJsonDocument::Compact)));
}

// Undefined stands for a record without the money key at all; a JSON null would be inserted as a
// value.
QJsonObject userRecord(const QJsonValue &money)
{
    QJsonObject init{{"userinfo", QJsonObject{{"name", "王五五五五五五五五五五五"},
                                              {"phone", "13900000000"},
                                              {"company", longCompany},
                                              {"store", "一店"}}}};
    if (!money.isUndefined())
        init.insert(QStringLiteral("money"), money);
    return init;
}

// Finds a descendant by type and object name, and gives null when either does not match.
template <typename T>
T *child(QWidget *panel, const char *name)
{
    return panel->findChild<T *>(QString::fromLatin1(name));
}

} // namespace

class TestPersonalCenterTip : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsSignedInUser();
    void coinBalance_data();
    void coinBalance();
    void buttonsAskForTheirAction_data();
    void buttonsAskForTheirAction();
    void dropDownOpensUnderPointer();
    void actionsRunAfterItCloses_data();
    void actionsRunAfterItCloses();
    void everyShowRefreshesUserRecord();

private:
    standin::StandinServer m_server;
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_requestUi;
    LinkRecorder m_links;
};

void TestPersonalCenterTip::initTestCase()
{
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
    // The handler is registered for the whole process and by slot name, so "open" has to remain an
    // invokable method of LinkRecorder.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_links, "open");
}

void TestPersonalCenterTip::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_requestUi = std::make_unique<RecordingRequestUi>();
    m_server.clearScripts();
    m_server.clearLog();
    m_server.script(QStringLiteral("account/initialize"), Reply::envelope(200, QJsonObject()));
    userKey = QStringLiteral("13900000000");
    // The database has to be there before storeUser() writes to it. The 12.5 stored next is the
    // balance showsSignedInUser expects.
    QVERIFY(BaseSqlObject().createDB(UserDB));
    storeUser(userRecord(12.5));
    m_links.opened.clear();
}

void TestPersonalCenterTip::cleanup()
{
    // Works on a copy of the list, since closing a window can change the set of top-level widgets.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        window->close();
    // Carries out pending deleteLater() calls now, while the database and the temporary root still
    // exist for the widgets being destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // dropDownOpensUnderPointer enters a window from its own stack frame, which is gone by now;
    // the entry must not reach the next test.
    openPopupFrames().clear();
    BaseSqlObject().closeDB(UserDB);
    m_requestUi.reset();
    m_root.reset();
}

void TestPersonalCenterTip::showsSignedInUser()
{
    {
        // Built before a company name is configured, so it shows the default title. The scope ends
        // this panel before the setting changes.
        PersonalCenterTip panel;
        QCOMPARE(child<QLabel>(&panel, "label_title")->text(), QStringLiteral("Domora-个人中心"));
    }
    // The markup in the name must appear as typed; with rich text the label would swallow "<b>" as
    // a tag.
    writeConfig(QStringLiteral("company_name"), QStringLiteral("好房<b>"));
    PersonalCenterTip panel;
    panel.show();
    QCOMPARE(panel.size(), QSize(210, 370));
    QCOMPARE(child<QLabel>(&panel, "label_title")->text(), QStringLiteral("好房<b>-个人中心"));
    QCOMPARE(child<QLabel>(&panel, "label_title")->textFormat(), Qt::PlainText);
    QCOMPARE(child<QLabel>(&panel, "label_name")->text(), QStringLiteral("王五五五五五五五五五五五"));
    // fullText() is compared because text() of an OmitLabel may be a shortened form.
    QCOMPARE(child<OmitLabel>(&panel, "label_account")->fullText(), QStringLiteral("13900000000"));
    QCOMPARE(child<OmitLabel>(&panel, "label_store")->fullText(), QStringLiteral("一店"));
    QCOMPARE(child<OmitLabel>(&panel, "label_version")->fullText(), QStringLiteral("v2.2.0.0"));
    // Here text() is meant: the balance has to be readable uncut once the layout has settled.
    QTRY_COMPARE(child<OmitLabel>(&panel, "label_money")->text(), QStringLiteral("12.5"));   // not squeezed

    // A company name wider than its label is cut, with the whole name as tooltip.
    auto *company = child<OmitLabel>(&panel, "label_company");
    QCOMPARE(company->fullText(), longCompany);
    QTRY_VERIFY(company->text() != longCompany);
    QCOMPARE(company->tipText(), longCompany);

    child<QToolButton>(&panel, "toolButton_moneyHelp")->click();
    QCOMPARE(m_links.opened.size(), 1);
    QVERIFY(m_links.opened.first().toString().endsWith(QStringLiteral("/Home/Help/help_content/hid/35")));
}

void TestPersonalCenterTip::coinBalance_data()
{
    QTest::addColumn<QJsonValue>("money");
    QTest::addColumn<QString>("shown");
    QTest::newRow("fraction") << QJsonValue(12.5) << "12.5";
    // Formatting a double with Qt's default of six significant digits would give 1.23457e+06 here,
    // and would lose the digits of the next row as well.
    QTest::newRow("seven digits, whole") << QJsonValue(1234567) << "1234567";
    QTest::newRow("to the fen") << QJsonValue(1234567.89) << "1234567.89";
    // The key is left out of the record, and the panel shows "0" rather than an empty label.
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "0";
}

void TestPersonalCenterTip::coinBalance()
{
    QFETCH(QJsonValue, money);
    QFETCH(QString, shown);
    // Overwrites the record stored by init(). The panel below is never shown, so the balance is
    // read as set up by its constructor.
    storeUser(userRecord(money));
    PersonalCenterTip panel;
    QCOMPARE(child<OmitLabel>(&panel, "label_money")->fullText(), shown);
}

void TestPersonalCenterTip::buttonsAskForTheirAction_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("signal");
    QTest::newRow("退出") << "toolButton" << "exit";
    QTest::newRow("切换") << "toolButton_3" << "excharge";
    QTest::newRow("锁定") << "toolButton_2" << "lock";
    // Edit and head photo ask for the same thing and differ only in the widget clicked.
    QTest::newRow("edit") << "modifyToolButton" << "closeWidget";
    QTest::newRow("head photo") << "label_headImage" << "closeWidget";
}

void TestPersonalCenterTip::buttonsAskForTheirAction()
{
    QFETCH(QString, button);
    QFETCH(QString, signal);
    PersonalCenterTip panel;
    panel.show();
    QStringList emitted;
    connect(&panel, &PersonalCenterTip::exit, this, [&] { emitted << "exit"; });
    connect(&panel, &PersonalCenterTip::excharge, this, [&] { emitted << "excharge"; });
    connect(&panel, &PersonalCenterTip::lock, this, [&] { emitted << "lock"; });
    connect(&panel, &PersonalCenterTip::closeWidget, this, [&] { emitted << "closeWidget"; });
    // Looked up as QWidget, because the head photo is not a tool button.
    QWidget *target = panel.findChild<QWidget *>(button);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
    // Compares the whole list, so a second signal or a repeated one fails as well.
    QCOMPARE(emitted, QStringList{signal});
}

void TestPersonalCenterTip::dropDownOpensUnderPointer()
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    openPopupFrames().append(&window);

    PersonalCenterTip *panel = PersonalCenterTip::popUp(&window, QPoint(50, 300), {});
    CommonAddWidget *container = panel->container();
    QVERIFY(container && container->isVisible());
    // Fits a container centred on the pointer and 20 below it: 50 - 220 / 2 = -60 and 300 + 20 =
    // 320. The negative x is kept, not moved to the window's edge.
    QCOMPARE(container->pos(), QPoint(-60, 320));
    // Ten wider than the panel's own 210, at the same height.
    QCOMPARE(container->size(), QSize(220, 370));
    QVERIFY(container->isAncestorOf(panel));

    // A second click on the header lands on the transparent shade and closes it.
    QPushButton *shade = container->shadeButton();
    QVERIFY(shade && shade->parentWidget() == &window);
    // Turns null when the container is destroyed, which shows that the click deletes it and does
    // not just hide it.
    QPointer<CommonAddWidget> guard(container);
    shade->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
}

void TestPersonalCenterTip::actionsRunAfterItCloses_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("action");
    QTest::newRow("退出") << "toolButton" << "quit";
    QTest::newRow("切换") << "toolButton_3" << "switch";
    QTest::newRow("锁定") << "toolButton_2" << "lock";
    QTest::newRow("edit") << "modifyToolButton" << "info";
}

void TestPersonalCenterTip::actionsRunAfterItCloses()
{
    QFETCH(QString, button);
    QFETCH(QString, action);
    QWidget window;
    window.resize(800, 600);
    window.show();

    QStringList ran;
    // A QPointer, as the callbacks may run after the container has been deleted.
    QPointer<CommonAddWidget> container;
    // Builds a callback that notes its name and adds ":open" if the container is still visible. A
    // bare "quit" in the result therefore proves that the panel closed first.
    const auto record = [&](const QString &name) {
        return [&ran, &container, name] { ran << (name + (container && container->isVisible() ? ":open" : "")); };
    };
    PersonalCenterTip::Actions actions;
    actions.quit = record("quit");
    actions.switchAccount = record("switch");
    actions.lock = record("lock");
    actions.personalInfo = record("info");
    PersonalCenterTip *panel = PersonalCenterTip::popUp(&window, QPoint(400, 50), actions);
    // The callbacks hold this variable by reference, so they see the container although it is set
    // after they were handed over.
    container = panel->container();
    panel->findChild<QToolButton *>(button)->click();
    // Checked right after click(): the action runs within the click, not later from the event
    // loop.
    QCOMPARE(ran, QStringList{action});
}

void TestPersonalCenterTip::everyShowRefreshesUserRecord()
{
    const QString path = QStringLiteral("account/initialize");
    // A server of its own: refreshes of the earlier tests' panels may still
    // be on their way to the shared one.
    standin::StandinServer server;
    QVERIFY(server.start());
    server.script(path, Reply::envelope(200, QJsonObject()));
    initApiPaths(server.rootUrl());
    // Runs on each way out, including a failed QVERIFY, so later tests do not talk to a server
    // that no longer exists.
    const auto restore = qScopeGuard([this] { initApiPaths(m_server.rootUrl()); });
    PersonalCenterTip panel;
    // Building a panel must not send anything; the requests counted below come from show() alone.
    QVERIFY(testwaits::settle(&server));
    QCOMPARE(server.requestsTo(path).size(), 0);
    panel.show();
    // Awaited before hiding, so the second count can only come from the second show().
    QTRY_COMPARE(server.requestsTo(path).size(), 1);
    panel.hide();
    panel.show();
    QTRY_COMPARE(server.requestsTo(path).size(), 2);
}

QTEST_MAIN(TestPersonalCenterTip)
#include "tst_personalcentertip.moc"
