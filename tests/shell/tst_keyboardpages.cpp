#include "DemoStandin.h"
#include "KeyboardKit.h"
#include "RecordingAppHost.h"
#include "StyleSheetCheck.h"
#include "TestSupport.h"

#include "apphost/AppHost.h"
#include "apphost/AppNames.h"
#include "apphost/AppPages.h"
#include "core/ApiPaths.h"
#include "shell/AppRegistration.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"

#include <QNetworkProxy>
#include <QSet>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// Every app page the program registers, opened as the manager opens it from
// the left bar against the demo company, read by the whole keyboard check
// (each control the mouse acts on is reached by Tab) and by the style sheet
// check (each sheet its widgets hold reads whole).
class TestKeyboardPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyPageIsReachedByTab_data();
    void everyPageIsReachedByTab();
    void everyPageSheetReads_data();
    void everyPageSheetReads();

private:
    QWidget *openSettled(int app, QWidget *host);
    std::unique_ptr<DemoServed> m_served;
    RecordingAppHost m_host;
};

void TestKeyboardPages::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    m_served = std::make_unique<DemoServed>();
    QString error;
    QVERIFY2(m_served->start({7, 60, 2, 3}, &error), qPrintable(error));
    initApiPaths(m_served->server().rootUrl());
    // What the start and the loading page fetch before the main window.
    QVERIFY(m_served->openStoresOfManager({1, 2, 4, 5, 8, 9, 10, 11, 16, 17}));
    setAppHost(&m_host);
    registerApps();
}

void TestKeyboardPages::cleanupTestCase()
{
    setAppHost(nullptr);
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_served.reset();
}

// The page of app under host, shown, once what it loads has come: every
// request it sent is answered and no new one follows within a few rounds of
// the event loop. Null when it does not open or does not settle.
QWidget *TestKeyboardPages::openSettled(int app, QWidget *host)
{
    host->resize(1400, 900);
    auto *column = new QVBoxLayout(host);
    QWidget *page = appPageFactory(app).create(host);
    if (!page)
        return nullptr;
    column->addWidget(page);
    host->show();
    if (!QTest::qWaitForWindowExposed(host))
        return nullptr;

    standin::StandinServer &server = m_served->server();
    const auto settled = [&server] {
        QSet<QString> paths;
        for (const standin::Request &request : server.requests())
            paths.insert(request.path);
        for (const QString &path : qAsConst(paths)) {
            if (server.answerCount(path) < server.requestsTo(path).size())
                return false;
        }
        return true;
    };
    int seen = -1;
    const bool done = QTest::qWaitFor([&] {
        if (!settled())
            return false;
        const int now = server.requestCount();
        const bool still = now == seen;
        seen = now;
        return still;
    }, 20000);
    QCoreApplication::processEvents();
    return done ? page : nullptr;
}

void TestKeyboardPages::everyPageIsReachedByTab_data()
{
    QTest::addColumn<int>("app");
    for (int app = 0; app < 64; ++app) {
        if (appPageFactory(app).create)
            QTest::newRow(qPrintable(QStringLiteral("app %1").arg(app))) << app;
    }
}

void TestKeyboardPages::everyPageIsReachedByTab()
{
    QFETCH(int, app);
    QWidget host;
    QWidget *page = openSettled(app, &host);
    QVERIFY(page);
    QCoreApplication::processEvents();
    // Pages whose faults are being mended now; each one mended passes, and
    // its line goes.
    static const QSet<int> beingMended = {0, 3, 6, 7, 8, 19, 22, 23};
    if (beingMended.contains(app))
        QEXPECT_FAIL("", "being mended", Abort);
    KEYBOARD_VERIFY(keyboard::pageFaults(page));
}

void TestKeyboardPages::everyPageSheetReads_data()
{
    everyPageIsReachedByTab_data();
}

// The sheets the code puts together from parts, as each widget of the page
// holds them once it is shown.
void TestKeyboardPages::everyPageSheetReads()
{
    QFETCH(int, app);
    QWidget host;
    QWidget *page = openSettled(app, &host);
    QVERIFY(page);
    QStringList faults;
    QList<QWidget *> all = page->findChildren<QWidget *>();
    all.prepend(page);
    for (const QWidget *w : qAsConst(all)) {
        for (const QString &fault : styleSheetFaults(w->styleSheet()))
            faults << QStringLiteral("%1 \"%2\": %3").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), fault);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestKeyboardPages)
#include "tst_keyboardpages.moc"
