/*
 * Loads pages into a MyWeb view and a MyWebWidget window from two local servers and checks which
 * pages get the script object bridge, where login cookies and new windows go, how text crosses
 * into script, and what closing or deleting a view does. Both servers offer the same folder on
 * different ports, so one page can be tried from the server's origin and from a foreign one. The
 * pages are written and the servers started once; before each test row init() empties the logs,
 * the cookies and the list of externally opened addresses. Results come from scripts run in the
 * page, signal spies and the servers' request logs.
 */
#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "standin/server/StandinServer.h"
#include "widgets/web/Bridge.h"
#include "widgets/web/MyWeb.h"
#include "widgets/web/MyWebWidget.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QNetworkCookie>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QWebFrame>
#include <QWebPage>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// Qt Test calls the private slots itself: a slot ending in _data fills the rows for its namesake,
// and init() and cleanup() run around each row.
class TestMyWeb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bridgeOnlyOnServerPages_data();
    void bridgeOnlyOnServerPages();
    void bridgeComesBackAfterReloadAndLeavesWithTheOrigin();
    void loginCookiesOnlyToServerOrigin();
    void windowsOpenedByPages_data();
    void windowsOpenedByPages();
    void linkToAnotherOriginGoesToSystemBrowser();
    void houseDetailIds_data();
    void houseDetailIds();
    void literalsSurviveTheRoundTrip_data();
    void literalsSurviveTheRoundTrip();
    void webWidgetWaitsThenShows();
    void webWidgetSignalsClosingOnce_data();
    void webWidgetSignalsClosingOnce();
    void pageClosesItsOwnWindowOnly();
    void embeddedPageStaysOnEscape();
    void ownerGoneWhileLoadingHearsNothing();
    void viewGoingWhileLoadingCallsNoHandler();

private:
    // The answer comes back before the call returns. Tests ask for "typeof bridge" because typeof
    // gives "undefined" for a missing name, where naming bridge alone would raise an error.
    QVariant eval(MyWeb &view, const QString &script)
    {
        return view.page()->mainFrame()->evaluateJavaScript(script);
    }
    // True once loadFinished arrives within the time limit. The signal's own success flag is not
    // looked at, so a page that failed to load counts too.
    bool load(MyWeb &view, const QString &url)
    {
        QSignalSpy finished(&view, &QWebView::loadFinished);
        view.load_url(url);
        return finished.wait(kTestWaitMs);
    }
    // The path is appended without a separator, so this relies on rootUrl() ending in a slash.
    QString serverPage(const QString &name = QStringLiteral("page.html")) const
    {
        return m_server.rootUrl() + QStringLiteral("pages/") + name;
    }
    QString foreignPage(const QString &name = QStringLiteral("page.html")) const
    {
        return m_foreign.rootUrl() + QStringLiteral("pages/") + name;
    }
    // Finds windows that the tests hold no pointer to, such as those a page's window.open() makes.
    // Hidden views and views embedded in another widget are left out.
    QList<MyWeb *> shownPopups(const MyWeb *except) const
    {
        QList<MyWeb *> popups;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *web = qobject_cast<MyWeb *>(widget);
            if (web && web != except && web->isVisible())
                popups << web;
        }
        return popups;
    }

    std::unique_ptr<TempAppRoot> m_root;
    // Declared before the servers that serve from it, so the folder is removed after they are
    // destroyed.
    QTemporaryDir m_pages;
    standin::StandinServer m_server;
    standin::StandinServer m_foreign;   // same host, another port: another origin
    // Addresses caught by the opener that init() installs, in the order they were handed over.
    QList<QUrl> m_external;
};

void TestMyWeb::initTestCase()
{
    QVERIFY(m_pages.isValid());
    QFile page(m_pages.filePath("page.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    // The variable early keeps what the page saw while it was being parsed. setData() sends its
    // argument straight back through the bridge, and the link away gets its real target from the
    // test.
    page.write("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
               "<a id=\"away\" href=\"about:blank\">away</a>"
               "<script>var early = typeof bridge;"
               "function setData(t) { bridge.backValueToExe(t); }</script></body></html>");
    page.close();
    QFile other(m_pages.filePath("other.html"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("<!DOCTYPE html><html><body>other</body></html>");
    other.close();
    for (standin::StandinServer *server : {&m_server, &m_foreign}) {
        QVERIFY(server->start());
        server->serveFiles("pages", m_pages.path());
    }
    // The port is the one thing that makes the second server a foreign origin; with equal ports
    // the foreign rows would prove nothing.
    QVERIFY(m_server.port() != m_foreign.port());
}

void TestMyWeb::init()
{
    m_root = std::make_unique<TempAppRoot>();
    // Makes m_server the application's server. m_foreign is never announced, which is what makes
    // its pages foreign.
    initApiPaths(m_server.rootUrl());
    loginCookies.clear();
    m_external.clear();
    // Takes the place of the system browser, so a test can compare the addresses and no browser
    // starts during the run.
    MyWeb::setExternalOpener([this](const QUrl &url) { m_external << url; });
    m_server.clearLog();
    m_foreign.clearLog();
}

void TestMyWeb::cleanup()
{
    // The installed opener captures this, so it is replaced by an empty one after each row.
    MyWeb::setExternalOpener(MyWeb::ExternalOpener());
    // A failed check returns from the test at once and can leave views made with new behind.
    // topLevelWidgets() returns a list of its own, so deleting a widget does not change the list
    // being walked.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<MyWeb *>(widget))
            delete widget;
    }
    loginCookies.clear();
    m_root.reset();
}

void TestMyWeb::bridgeOnlyOnServerPages_data()
{
    QTest::addColumn<bool>("onServer");
    QTest::addColumn<QString>("bridgeType");
    QTest::newRow("server origin") << true << "object";
    QTest::newRow("same host, other port") << false << "undefined";
}

void TestMyWeb::bridgeOnlyOnServerPages()
{
    QFETCH(bool, onServer);
    QFETCH(QString, bridgeType);
    MyWeb view;
    QVERIFY(load(view, onServer ? serverPage() : foreignPage()));
    // Holds for both rows: even on a server page the bridge is not there yet while the inline
    // script runs, and appears by the time the load has finished.
    QCOMPARE(eval(view, "early").toString(), QString("undefined"));
    QCOMPARE(eval(view, "typeof bridge").toString(), bridgeType);
}

void TestMyWeb::bridgeComesBackAfterReloadAndLeavesWithTheOrigin()
{
    MyWeb view;
    QVERIFY(load(view, serverPage()));
    // A reload gives the page a fresh script world without the objects added earlier, so the
    // bridge has to be added again. Moving the same view to the other origin must then leave it
    // out.
    QSignalSpy finished(&view, &QWebView::loadFinished);
    view.reload();
    QVERIFY(finished.wait(kTestWaitMs));
    QCOMPARE(eval(view, "typeof bridge").toString(), QString("object"));
    QVERIFY(load(view, foreignPage()));
    QCOMPARE(eval(view, "typeof bridge").toString(), QString("undefined"));
}

void TestMyWeb::loginCookiesOnlyToServerOrigin()
{
    // Three moments are compared: this view is made while loginCookies is empty, the next one when
    // it holds sid, and later is added after both. A view is expected to send what the list held
    // when the view was made.
    MyWeb before;
    loginCookies = {QNetworkCookie("sid", "s3cret")};
    MyWeb view;
    loginCookies << QNetworkCookie("later", "x");

    QVERIFY(load(view, serverPage()));
    // The page pulls in no other files, so one load is one request and first() is the page itself.
    QCOMPARE(m_server.requests().size(), 1);
    QCOMPARE(m_server.requests().first().cookies.value("sid"), QString("s3cret"));
    QVERIFY(!m_server.requests().first().cookies.contains("later"));

    // Cookies by themselves do not tell ports apart, so an ordinary cookie jar would send sid here
    // as well. The check wants no Cookie header at all.
    QVERIFY(load(view, foreignPage()));
    QCOMPARE(m_foreign.requests().size(), 1);
    QVERIFY(!m_foreign.requests().first().hasHeader("Cookie"));

    // Without this, first() below would still be the earlier request that carried sid.
    m_server.clearLog();
    QVERIFY(load(before, serverPage()));
    QVERIFY(!m_server.requests().first().hasHeader("Cookie"));
}

void TestMyWeb::windowsOpenedByPages_data()
{
    QTest::addColumn<bool>("openerOnServer");
    QTest::addColumn<bool>("targetOnServer");
    QTest::addColumn<bool>("ownWindow");
    // A window of the application's own is expected in this row alone, where opener and target are
    // both on the server; one foreign side is enough to send the address outside.
    QTest::newRow("server opens server page") << true << true << true;
    QTest::newRow("server opens foreign page") << true << false << false;
    QTest::newRow("foreign opens server page") << false << true << false;
    QTest::newRow("foreign opens foreign page") << false << false << false;
}

void TestMyWeb::windowsOpenedByPages()
{
    QFETCH(bool, openerOnServer);
    QFETCH(bool, targetOnServer);
    QFETCH(bool, ownWindow);
    MyWeb view;
    view.show();
    QVERIFY(load(view, openerOnServer ? serverPage() : foreignPage()));
    const QString target = targetOnServer ? serverPage("other.html") : foreignPage("other.html");
    view.runJsFunction(QString("window.open('%1')").arg(target));
    if (ownWindow) {
        // The view itself is shown and would be found too, hence the exception. The check is
        // repeated while events run, since the window need not be there when the script returns.
        QTRY_COMPARE(shownPopups(&view).size(), 1);
        QPointer<MyWeb> popup = shownPopups(&view).first();
        QVERIFY(popup->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(popup->isWindow());
        QCOMPARE(popup->windowTitle(), QString("Domora"));
        QTRY_COMPARE(popup->url().toString(), target);
        QCOMPARE(eval(*popup, "typeof bridge").toString(), QString("object"));
        popup->close();
        // close() has to delete the popup as well as hide it; the QPointer turns null when that
        // happens.
        QTRY_VERIFY(popup.isNull());
        QVERIFY(m_external.isEmpty());
        QCOMPARE(eval(view, "typeof bridge").toString(), QString("object"));
    } else {
        QTRY_COMPARE(m_external, QList<QUrl>{QUrl(target)});
        QVERIFY(shownPopups(&view).isEmpty());
        // Neither server may have been asked for the target: the address is handed over without
        // the page being fetched here first. Adding both logs covers either target.
        QCOMPARE(m_foreign.requestsTo("pages/other.html").size() + m_server.requestsTo("pages/other.html").size(), 0);
    }
}

void TestMyWeb::linkToAnotherOriginGoesToSystemBrowser()
{
    MyWeb view;
    QVERIFY(load(view, serverPage()));
    const QString target = foreignPage("other.html");
    view.runJsFunction(QString("var a = document.getElementById('away'); a.href = '%1'; a.click();").arg(target));
    QTRY_COMPARE(m_external, QList<QUrl>{QUrl(target)});
    // The click must leave the view on the page it was showing.
    QCOMPARE(view.url().toString(), serverPage());
}

void TestMyWeb::houseDetailIds_data()
{
    QTest::addColumn<QString>("idText");
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<qint64>("id");   // 0: no id
    QTest::addColumn<int>("type");
    QTest::newRow("numbers") << "123" << "1" << qint64(123) << 1;
    // 3000000000 is above 2147483647, the largest 32-bit int, so the id must not pass through an
    // int on its way.
    QTest::newRow("past an int") << "3000000000" << "1" << qint64(3000000000) << 1;
    // Text that is a number only in part is refused as a whole: "12a" gives 0 and not 12, and an
    // empty type gives 0.
    QTest::newRow("not numbers") << "12a" << "" << qint64(0) << 0;
    // "0x1f" must give 0 and not 31, while the type 2 beside it still arrives: the two are judged
    // separately.
    QTest::newRow("hexadecimal is no number") << "0x1f" << "2" << qint64(0) << 2;
}

void TestMyWeb::houseDetailIds()
{
    QFETCH(QString, idText);
    QFETCH(QString, typeText);
    QFETCH(qint64, id);
    QFETCH(int, type);
    MyWeb view;
    QVERIFY(load(view, serverPage()));
    QSignalSpy gohouse(view.bridge(), &Bridge::gohouse);
    // Both values travel as script literals. The two-argument arg() fills both places in one pass,
    // so a percent sign in the first text is not taken for a place to fill.
    view.runJsFunction(QString("bridge.goToHouseDetail(%1, %2)")
                           .arg(MyWeb::scriptLiteral(idText), MyWeb::scriptLiteral(typeText)));
    QCOMPARE(gohouse.size(), 1);
    QCOMPARE(gohouse.first().at(0).value<RecordId>().value(), id);
    QCOMPARE(gohouse.first().at(1).toInt(), type);
}

void TestMyWeb::literalsSurviveTheRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("single quote") << "O'Brien花园";
    QTest::newRow("double quotes") << "say \"hi\"";
    QTest::newRow("backslashes") << "a\\b\\'c\\\\";
    QTest::newRow("chinese") << "张江花园 3室2厅1卫";
    // U+2028 and U+2029 count as line ends in older JavaScript, where they break a string literal
    // just as a plain newline does.
    QTest::newRow("line breaks") << QString("one\ntwo\r\n") + QChar(0x2028) + "three" + QChar(0x2029);
    QTest::newRow("script end") << "</script><script>alert(1)</script>";
    QTest::newRow("json text") << R"({"areaData":"[{\"name\":\"O'Brien\"}]"})";
    // Would end a single-quoted literal and run a call of its own; the spy on buySuccessBack in
    // the test shows whether that happened.
    QTest::newRow("breaking out") << "'); bridge.buySuccess(); ('";
}

void TestMyWeb::literalsSurviveTheRoundTrip()
{
    QFETCH(QString, text);
    MyWeb view;
    QVERIFY(load(view, serverPage()));
    QSignalSpy back(view.bridge(), &Bridge::backValueFromWeb);
    QSignalSpy bought(view.bridge(), &Bridge::buySuccessBack);
    // The text goes out as a literal inside a call to setData(), which passes it to
    // bridge.backValueToExe(), and it returns as backValueFromWeb. Any loss on the way shows as a
    // difference from the row's text.
    view.runJsFunction(MyWeb::scriptCall("setData", text));
    QCOMPARE(back.size(), 1);
    QCOMPARE(back.first().first().toString(), text);
    QCOMPARE(bought.size(), 0);
}

void TestMyWeb::webWidgetWaitsThenShows()
{
    MyWebWidget widget;
    QVERIFY(widget.isWindow());
    QVERIFY(widget.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(widget.size(), QSize(900, 675));
    auto *stack = widget.findChild<QStackedWidget *>("stackedWidget");
    QVERIFY(stack);
    QCOMPARE(stack->currentIndex(), 0);
    // The wait turns only while it shows.
    auto *spinner = widget.findChild<QProgressIndicator *>();
    QVERIFY(spinner);
    QVERIFY(!spinner->isAnimated());
    QSignalSpy finished(&widget, &MyWebWidget::webLoadFinshed);
    widget.loadUrl(serverPage());
    // Compared before any event is handled, so loadUrl() itself has to switch to index 1 and start
    // the spinner. Index 0 is the state both before and after a load.
    QCOMPARE(stack->currentIndex(), 1);
    QVERIFY(spinner->isAnimated());
    QVERIFY(finished.wait(kTestWaitMs));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(stack->currentIndex(), 0);
    QVERIFY(!spinner->isAnimated());
    QCOMPARE(eval(*widget.webView(), "typeof bridge").toString(), QString("object"));

    // Opened as a window of its own, the page takes the keyboard once it shows.
    widget.show();
    // focusWidget() reports a widget only while one of the application's windows is active, so
    // activation has to come before the load that moves the focus.
    QVERIFY(QTest::qWaitForWindowActive(&widget));
    widget.loadUrl(serverPage());
    QVERIFY(finished.wait(kTestWaitMs));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(widget.webView()));

    // A failed load still ends the waiting.
    widget.loadUrl(m_server.rootUrl() + "pages/missing.html");
    QVERIFY(finished.wait(kTestWaitMs));
    QCOMPARE(stack->currentIndex(), 0);
}

// A page still loading when its owner is deleted: the page's teardown ends
// the load, and the "finished" it reports must not reach the owner, whose
// own part is already gone by then (a project's map page crashed so).
void TestMyWeb::ownerGoneWhileLoadingHearsNothing()
{
    const QString path = QStringLiteral("pages/page.html");
    m_server.holdAnswers(path);
    // Runs however the test is left, also when a check fails halfway, so held answers do not carry
    // over into later tests.
    const auto release = qScopeGuard([&] { m_server.releaseAnswers(path); });
    // The destructor clears the flag before QWidget's destructor deletes the children, the web
    // widget among them. A loadFinished sent during that teardown therefore finds alive false.
    struct Owner : QWidget {
        bool *alive;
        explicit Owner(bool *flag) : alive(flag) { *alive = true; }
        ~Owner() override { *alive = false; }
    };
    bool alive = false;
    bool heardAfterDeath = false;
    auto *owner = new Owner(&alive);
    auto *web = new MyWebWidget(owner);
    // With owner as context the connection lasts until its QObject part is destroyed, which comes
    // after the children are deleted, so Qt alone would still deliver the signal here.
    connect(web->webView(), &QWebView::loadFinished, owner, [&] {
        if (!alive)
            heardAfterDeath = true;
    });
    web->loadUrl(serverPage());
    // Once the server has logged the request and is holding the answer, the load is known to be
    // under way when owner is deleted.
    QTRY_VERIFY_WITH_TIMEOUT(!m_server.requestsTo(path).isEmpty(), kTestWaitMs);
    delete owner;
    QVERIFY(!heardAfterDeath);
}

// A page embedded in a window (the estate's full-screen map) is a panel of
// that window: Escape reaches the window and leaves the page shown.
void TestMyWeb::embeddedPageStaysOnEscape()
{
    QWidget window;
    window.resize(600, 400);
    auto *layout = new QVBoxLayout(&window);
    auto *page = new MyWebWidget(&window);
    // Makes the page a plain child inside the window. Changing the flags hides a widget, so this
    // comes before window.show().
    page->setWindowFlags(Qt::Widget);
    layout->addWidget(page);
    QSignalSpy closing(page, &MyWebWidget::closeWidget);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    page->webView()->setFocus();
    // Pressed once in the view and once on the widget itself, as either may hold the focus when
    // the key arrives.
    QTest::keyClick(page->webView(), Qt::Key_Escape);
    QTest::keyClick(page, Qt::Key_Escape);
    QVERIFY(page->isVisible());
    QCOMPARE(closing.size(), 0);
}

// Declared outside the test function so that the metatype declaration below can name it; that lets
// a value pass through the test table as a QVariant.
enum class CloseWay { Close, Escape, Reject, Accept, WindowManager, PageScript, CloseAgainWhenTold };
Q_DECLARE_METATYPE(CloseWay)

void TestMyWeb::webWidgetSignalsClosingOnce_data()
{
    QTest::addColumn<CloseWay>("way");
    QTest::newRow("close()") << CloseWay::Close;
    QTest::newRow("Escape in the web view") << CloseWay::Escape;
    QTest::newRow("reject()") << CloseWay::Reject;
    QTest::newRow("accept()") << CloseWay::Accept;
    QTest::newRow("window manager / title bar") << CloseWay::WindowManager;
    QTest::newRow("page calls window.close()") << CloseWay::PageScript;
    QTest::newRow("listener closes it again") << CloseWay::CloseAgainWhenTold;
}

void TestMyWeb::webWidgetSignalsClosingOnce()
{
    QFETCH(CloseWay, way);
    // Nothing here deletes the widget: closing it has to, in each of the ways, and the QPointer
    // shows when it has.
    QPointer<MyWebWidget> widget = new MyWebWidget;
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget.data()));
    // window.close() needs a page to run in, so this row loads one first.
    if (way == CloseWay::PageScript) {
        QSignalSpy finished(widget.data(), &MyWebWidget::webLoadFinshed);
        widget->loadUrl(serverPage());
        QVERIFY(finished.wait(kTestWaitMs));
    }
    QSignalSpy closing(widget.data(), &MyWebWidget::closeWidget);
    switch (way) {
    case CloseWay::Close:
        widget->close();
        break;
    case CloseWay::Escape:
        widget->webView()->setFocus();
        QTest::keyClick(widget->webView(), Qt::Key_Escape);
        break;
    case CloseWay::Reject:
        widget->reject();
        break;
    case CloseWay::Accept:
        widget->accept();
        break;
    case CloseWay::WindowManager: {
        // What the platform delivers when the title bar's close button or
        // the window manager closes the window.
        QCloseEvent event;
        // Sent to the native window and not to the widget, the way a platform's close request
        // comes in. windowHandle() is there because the widget has been shown.
        QCoreApplication::sendEvent(widget->windowHandle(), &event);
        QVERIFY(event.isAccepted());
        break;
    }
    case CloseWay::PageScript:
        widget->runJsFunction(QStringLiteral("window.close()"));
        break;
    case CloseWay::CloseAgainWhenTold:
        // Calls close() from inside the closing signal; without a guard in the widget the signal
        // would be sent a second time.
        connect(widget.data(), &MyWebWidget::closeWidget, widget.data(), [&widget] { widget->close(); });
        widget->reject();
        break;
    }
    QTRY_COMPARE(closing.size(), 1);
    QTRY_VERIFY(widget.isNull());
    // Counted again after the widget is gone, to catch a second signal sent between the first one
    // and the deletion. The spy is a separate object and keeps its count.
    QCOMPARE(closing.size(), 1);
}

void TestMyWeb::pageClosesItsOwnWindowOnly()
{
    // A web view of its own (as a page's window.open() makes) goes away when
    // its page closes it; one embedded in a window stays where it is.
    QPointer<MyWeb> window = new MyWeb;
    window->show();
    QVERIFY(load(*window, serverPage()));
    QWidget holder;
    QPointer<MyWeb> embedded = new MyWeb(&holder);
    QVERIFY(load(*embedded, serverPage()));
    // The embedded view is asked first, so by the time the other one has vanished its request has
    // had at least as long to take effect.
    embedded->runJsFunction(QStringLiteral("window.close()"));
    window->runJsFunction(QStringLiteral("window.close()"));
    QTRY_VERIFY(window.isNull());
    QVERIFY(!embedded.isNull());
}

// A view that goes while its page still loads (a map window closed at
// once) calls none of its loadFinished handlers: one that runs a script in
// the page would reach a view half gone.
void TestMyWeb::viewGoingWhileLoadingCallsNoHandler()
{
    const QString path = QStringLiteral("pages/other.html");
    m_server.holdAnswers(path);
    const auto release = qScopeGuard([&] { m_server.releaseAnswers(path); });
    auto *view = new MyWeb;
    int finished = 0;
    // The view is both sender and context, so this connection ends only with its QObject part; a
    // signal sent by an earlier step of the destruction would still get in and raise the count.
    connect(view, &QWebView::loadFinished, view, [view, &finished] {
        ++finished;
        view->runJsFunction(QStringLiteral("document.title"));
    });
    view->load_url(serverPage(QStringLiteral("other.html")));
    QTRY_VERIFY_WITH_TIMEOUT(!m_server.requestsTo(path).isEmpty(), kTestWaitMs);
    delete view;
    QCOMPARE(finished, 0);
}

QTEST_MAIN(TestMyWeb)
#include "tst_myweb.moc"
