#include "DemoStandin.h"
#include "KeyboardKit.h"
#include "RecordingAppHost.h"
#include "StyleSheetCheck.h"
#include "TestSupport.h"
#include "WindowCloser.h"
#include "widgets/kit/CommonAddWidget.h"
#include "widgets/tags/AddTagWidget.h"
#include "widgets/kit/AlertWidget.h"

#include "apphost/AppHost.h"
#include "apphost/AppNames.h"
#include "apphost/AppPages.h"
#include "core/ApiPaths.h"
#include "shell/AppRegistration.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "widgets/kit/QProgressIndicator.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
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
    void everyPopUpOpensRight_data();
    void everyPopUpOpensRight();
    void settingsTabsOpenByKeys_data();
    void settingsTabsOpenByKeys();

private:
    QWidget *openSettled(int app, QWidget *host);
    bool settle();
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

// The page of app under host, shown, once what it loads has come: no
// request of the page is out and none follows for a while. Null when it does
// not open or does not settle.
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

    const bool done = settle();
    QCoreApplication::processEvents();
    return done ? page : nullptr;
}

// What the windows shown have asked for has come: no request of any window
// is out, every one the server took is answered, and so for a third of a
// second, long enough for the replies' own follow-up requests to start.
bool TestKeyboardPages::settle()
{
    standin::StandinServer &server = m_served->server();
    const auto quiet = [&server] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            for (const QNetworkReply *reply : window->findChildren<QNetworkReply *>()) {
                if (!reply->isFinished())
                    return false;
            }
        }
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
    QElapsedTimer still;
    return QTest::qWaitFor([&] {
        // The replies read too: a busy machine may answer before a page has
        // taken the reply, its wait cover still up.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            const auto spinners = window->findChildren<QProgressIndicator *>();
            if (std::any_of(spinners.begin(), spinners.end(), [](const QProgressIndicator *p) { return p->isAnimated(); })) {
                still.restart();
                return false;
            }
        }
        const int now = server.requestCount();
        if (!quiet() || now != seen) {
            seen = now;
            still.restart();
            return false;
        }
        return still.elapsed() >= 300;
    }, 30000);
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

void TestKeyboardPages::everyPopUpOpensRight_data()
{
    everyPageIsReachedByTab_data();
}

namespace {

// The page's own buttons a user presses to open something: shown, enabled,
// not a tick or a choice, not one of a table's rows.
QList<QPointer<QAbstractButton>> pressable(QWidget *page)
{
    QList<QPointer<QAbstractButton>> out;
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(page) || !button->isEnabled() || button->isCheckable())
            continue;
        bool inRow = false;
        for (QWidget *above = button->parentWidget(); above && above != page; above = above->parentWidget())
            inRow = inRow || qobject_cast<QAbstractItemView *>(above);
        if (!inRow)
            out << button;
    }
    return out;
}

QString named(const QWidget *w)
{
    QString name = w->objectName();
    if (auto *button = qobject_cast<const QAbstractButton *>(w); button && !button->text().isEmpty())
        name += QStringLiteral("「%1」").arg(button->text());
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + name;
}

} // namespace

// Each pop-up a page's buttons open, read by the whole keyboard check as it
// opens: it takes the keyboard, opens in its first field and on no button
// that acts, and its chain ends in its confirming button.
void TestKeyboardPages::everyPopUpOpensRight()
{
    QFETCH(int, app);
    QWidget host;
    QWidget *page = openSettled(app, &host);
    QVERIFY(page);
    QStringList faults;
    QList<QPointer<AlertWidget>> alerts;
    AlertWidget::setTestHook([&alerts](AlertWidget *box) { alerts << box; });
    // File, print and system dialogs are closed as they come; what they
    // offer is Qt's own.
    WindowCloser closer;
    closer.alsoClose<QMenu>();
    for (const QPointer<QAbstractButton> &button : pressable(page)) {
        if (!button || !button->isVisible() || !button->isEnabled())
            continue;
        QSet<QWidget *> before;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible())
                before.insert(window);
        }
        const QString pressed = named(button);
        QTimer::singleShot(0, button, [button] {
            if (button)
                button->click();
        });
        settle();
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || before.contains(window) || qobject_cast<QMenu *>(window)
                || window->windowType() == Qt::ToolTip)
                continue;
            QTest::qWaitFor([window] { return keyboard::hasKeyboard(window); }, 5000);
            // A chooser shown over the form inside its window is read on its own.
            QList<QWidget *> nested;
            for (QWidget *inner : window->findChildren<QWidget *>()) {
                if ((qobject_cast<CommonAddWidget *>(inner) || qobject_cast<AddTagWidget *>(inner))
                    && inner->isVisible())
                    nested << inner;
            }
            if (nested.isEmpty()) {
                for (const QString &fault : keyboard::popupFaults(window))
                    faults << QStringLiteral("%1 opens %2: %3").arg(pressed, named(window), fault);
            } else {
                for (const QString &fault : keyboard::pageFaults(window))
                    faults << QStringLiteral("%1 opens %2: %3").arg(pressed, named(window), fault);
                for (QWidget *inner : qAsConst(nested)) {
                    for (const QString &fault : keyboard::popupFaults(inner))
                        faults << QStringLiteral("%1 opens %2 over its form: %3").arg(pressed, named(inner), fault);
                }
            }
            if (auto *cover = qobject_cast<CommonAddWidget *>(window))
                cover->closeWidget();
            else if (auto *box = qobject_cast<AlertWidget *>(window))
                box->closeWidget();
            else
                window->close();
        }
        for (const QPointer<AlertWidget> &box : qAsConst(alerts)) {
            if (box && box->isVisible())
                box->closeWidget();
        }
        QCoreApplication::processEvents();
        if (!page->isVisible())
            break;
    }
    AlertWidget::setTestHook({});
    KEYBOARD_VERIFY(faults);
}

void TestKeyboardPages::settingsTabsOpenByKeys_data()
{
    everyPageIsReachedByTab_data();
}

// An app's 设置 opens its settings window: Tab reaches each side tab, Space
// opens the tab's page as a click does, and Escape then still closes the
// window, whichever page is in front.
void TestKeyboardPages::settingsTabsOpenByKeys()
{
    QFETCH(int, app);
    QWidget host;
    QWidget *page = openSettled(app, &host);
    QVERIFY(page);
    // The page's own 设置, not a row's.
    QAbstractButton *settings = nullptr;
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
        const QString name = button->objectName();
        if (!settings && (name == QLatin1String("setPushButton") || name == QLatin1String("pushButton_set"))
            && button->isVisible() && button->isEnabled())
            settings = button;
    }
    if (!settings)
        QSKIP("the page has no settings window");
    const QList<QWidget *> before = keyboard::coversShown();
    settings->click();
    QVERIFY(settle());
    QPointer<QWidget> popup = keyboard::newestCover(before);
    if (!popup)
        QSKIP("the page's 设置 opens nothing yet");
    QVERIFY(QTest::qWaitFor([&] { return keyboard::hasKeyboard(popup); }, 10000));
    auto *column = popup->findChild<QWidget *>(QStringLiteral("widget_10"));
    QVERIFY(column);
    QList<QPushButton *> tabs;
    for (QPushButton *tab : column->findChildren<QPushButton *>()) {
        if (tab->isVisible())
            tabs << tab;
    }
    QVERIFY(!tabs.isEmpty());
    // The last tab first: its page is not the one the window opened on.
    std::reverse(tabs.begin(), tabs.end());
    for (QPushButton *tab : qAsConst(tabs)) {
        QSignalSpy clicked(tab, &QAbstractButton::clicked);
        const QList<QWidget *> chain = keyboard::tabChainOf(popup);
        for (int n = 0; n < chain.size() && QApplication::focusWidget() != tab; ++n)
            QVERIFY(keyboard::press(Qt::Key_Tab));
        QVERIFY2(QApplication::focusWidget() == tab, qPrintable(tab->text() + QStringLiteral(": ") + keyboard::keyboardPlace()));
        QVERIFY(keyboard::press(Qt::Key_Space));
        QCOMPARE(clicked.size(), 1);
        QVERIFY(settle());
        QVERIFY2(keyboard::hasKeyboard(popup), qPrintable(keyboard::keyboardPlace()));
    }
    QVERIFY(keyboard::press(Qt::Key_Escape));
    QVERIFY2(QTest::qWaitFor([&] { return !popup || !popup->isVisible(); }, 10000), qPrintable(keyboard::keyboardPlace()));
}

QTEST_MAIN(TestKeyboardPages)
#include "tst_keyboardpages.moc"
