// On a real X server with a plain window manager, driven by the real pointer
// (xdotool moves it through the XTest extension): dragging a cell of the
// option grid and an app of the left bar runs a real drag and drop and
// reorders them, and the program's pop-ups open centred over their window.
// What is checked is what the X server and the window manager did, not what
// synthetic Qt events would do.
#include "TestSupport.h"
#include "widgets/ScriptedAlerts.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "shell/LeftNavAppItemView.h"
#include "shell/LeftNavAppListWidget.h"
#include "shell/NoticeBannerWidget.h"
#include "appcenter/AppListItemView.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/PlaceKeeper.h"
#include "widgets/popups/PopupHosts.h"
#include "widgets/lists/SortItemView.h"
#include "widgets/lists/SortWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QDrag>
#include <QJsonArray>
#include <QMoveEvent>
#include <QNetworkProxy>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <climits>

#include <xcb/xcb.h>

using standin::Reply;

namespace {

// Presses the left button at from, moves in steps to to and releases there,
// with the real pointer. Returns once xdotool has ended; while it runs the
// event loop turns (the drag runs its own loop inside it). A QDrag found
// under watch while the pointer moves counts as a running drag.
struct PointerRun
{
    bool finished = false;
    bool dragSeen = false;
};

PointerRun realDrag(QObject *watch, QPoint from, QPoint to)
{
    PointerRun run;
    QStringList args{QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
                     QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mousedown"), QStringLiteral("1"),
                     QStringLiteral("sleep"), QStringLiteral("0.1")};
    // A first small step (the left bar starts its drag there), then on in
    // steps past the start distance to the target.
    const QPoint steps[] = {from + QPoint(2, 1), from + QPoint(6, 3), from + (to - from) / 4 + QPoint(12, 8),
                            from + (to - from) / 2, to + QPoint(3, 2), to};
    for (const QPoint &p : steps)
        args << QStringLiteral("mousemove") << QString::number(p.x()) << QString::number(p.y())
             << QStringLiteral("sleep") << QStringLiteral("0.15");
    args << QStringLiteral("sleep") << QStringLiteral("0.2") << QStringLiteral("mouseup") << QStringLiteral("1");

    QTimer looker;
    QObject::connect(&looker, &QTimer::timeout, [&run, watch] {
        if (watch && !watch->findChildren<QDrag *>().isEmpty())
            run.dragSeen = true;
    });
    looker.start(5);
    QProcess xdotool;
    QObject::connect(&xdotool, qOverload<int, QProcess::ExitStatus>(&QProcess::finished),
                     [&run](int code, QProcess::ExitStatus status) { run.finished = code == 0 && status == QProcess::NormalExit; });
    xdotool.start(QStandardPaths::findExecutable(QStringLiteral("xdotool")), args);
    // The drag runs in a loop of its own, inside this wait, until the drop.
    QTest::qWaitFor([&xdotool] { return xdotool.state() == QProcess::NotRunning; }, kTestWaitMs);
    // What the last events of the drop set off, a save to the server too.
    testwaits::settle();
    return run;
}

QPoint centreOf(QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

QString titles(const QList<QVariantMap> &items)
{
    QString text;
    for (const QVariantMap &item : items)
        text += item.value(QStringLiteral("title")).toString();
    return text;
}

QList<int> ids(const QList<QVariantMap> &list)
{
    QList<int> out;
    for (const QVariantMap &map : list)
        out << map.value(QStringLiteral("id")).toInt();
    return out;
}

QVariantMap app(int id, const QString &name)
{
    return QVariantMap{{"id", id}, {"name", name}, {"picture", ""}, {"sort", id}};
}

// How far the centre of inner lies from the centre of outer, in pixels on
// either axis.
int offCentre(const QRect &inner, const QRect &outer)
{
    const QPoint d = inner.center() - outer.center();
    return qMax(qAbs(d.x()), qAbs(d.y()));
}

// Where the X server shows a window, asked of the server itself. Qt's own
// idea of a new window's place can go stale on a busy machine: the window
// manager's notice of the final place races Qt's reading of the frame it was
// put in, and Qt is left believing 0,0 of a window that shows where it was
// placed. A user sees the server's place.
QRect onScreen(const QWidget &window)
{
    QProcess info;
    info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window.winId())});
    if (!info.waitForFinished(30000))
        return window.frameGeometry();
    const QString out = QString::fromLocal8Bit(info.readAllStandardOutput());
    const auto field = [&out](const char *name) {
        const QRegularExpression re(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(name)));
        const QRegularExpressionMatch m = re.match(out);
        return m.hasMatch() ? m.captured(1).toInt() : INT_MIN;
    };
    const QRect rect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
    if (rect.x() == INT_MIN || rect.y() == INT_MIN || rect.width() <= 0 || rect.height() <= 0)
        return window.frameGeometry();
    return rect;
}

// The same from a window, with or without the window manager's frame.
int offCentre(const QRect &inner, const QWidget &window)
{
    return std::min({offCentre(inner, window.geometry()), offCentre(inner, window.frameGeometry()),
                 offCentre(inner, onScreen(window))});
}

} // namespace

class TestDragDropDesktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void optionGridReordersByARealDrag_data();
    void optionGridReordersByARealDrag();
    void leftBarReordersByARealDrag();
    void appTileDragsOntoTheLeftBarOnce();
    void popUpsOpenCentredOnTheirWindow();
    void staleWindowPlaceIsSetRight();
    void noticeBannerCoversNoControl();

private:
    standin::StandinServer m_server;
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_requestUi;
};

void TestDragDropDesktop::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server: run through tools/run-under-xvfb.sh (ctest -L desktop)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed (tools/setup-deps.sh)");
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
}

void TestDragDropDesktop::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_requestUi = std::make_unique<RecordingRequestUi>();
    userKey = QStringLiteral("13800000000");
    QVERIFY(BaseSqlObject().createDB(UserDB));
    m_server.clearScripts();
    m_server.clearLog();
    m_server.setFallbackHandler([](const standin::Request &) { return Reply::envelope(200, QJsonArray()); });
}

void TestDragDropDesktop::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BaseSqlObject().closeDB(UserDB);
    m_requestUi.reset();
    m_root.reset();
}

void TestDragDropDesktop::optionGridReordersByARealDrag_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("order");
    QTest::newRow("A onto C") << 4 << 0 << 2 << "BCAD";
    QTest::newRow("D onto B") << 4 << 3 << 1 << "ADBC";
    QTest::newRow("across rows") << 2 << 3 << 0 << "DABC";
}

void TestDragDropDesktop::optionGridReordersByARealDrag()
{
    QFETCH(int, columns);
    QFETCH(int, source);
    QFETCH(int, target);
    QFETCH(QString, order);
    QWidget page;
    page.setGeometry(300, 200, 640, 160);
    auto *grid = new SortWidget(&page);
    grid->setObjectName(QStringLiteral("mysale_searchSort"));
    QList<QVariantMap> items;
    for (int i = 0; i < 4; ++i)
        items << QVariantMap{{"id", i + 1}, {"title", QString(QChar('A' + i))}, {"choose", i == source}};
    grid->setItems(items, columns);
    grid->setGeometry(10, 10, 600, grid->minimumHeight());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The window manager places and raises the window in its own time and
    // tells no event when done; the pause precedes the pointer, not a verdict.
    QTest::qWait(200);

    QPointer<SortItemView> dragged = grid->itemViews().at(source);
    auto *from = dragged->findChild<QCheckBox *>(QStringLiteral("checkBox"));
    auto *to = grid->itemViews().at(target)->findChild<QCheckBox *>(QStringLiteral("checkBox"));
    // Near the left of the box's text, where the pointer would take it.
    const PointerRun run = realDrag(grid, from->mapToGlobal(QPoint(30, from->height() / 2)),
                                    to->mapToGlobal(QPoint(30, to->height() / 2)));
    QVERIFY(run.finished);
    QVERIFY2(run.dragSeen, "a real drag ran");
    // The drop arrives while the drag still runs inside the dragged cell: no
    // cell may be deleted under it.
    QVERIFY2(dragged, "the dragged cell was deleted");
    QCOMPARE(grid->itemViews().at(source), dragged.data());
    QCOMPARE(titles(grid->storedItems()), order);
    // The cells show the new order and the tick went along with its item.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(grid->itemViews().at(i)->findChild<QCheckBox *>(QStringLiteral("checkBox"))->text(), order.mid(i, 1));
        QCOMPARE(grid->itemViews().at(i)->isChosen(), order.at(i) == QChar('A' + source));
    }
    // The page goes on answering: another drag, back again.
    const int back = order.indexOf(QChar('A' + source));
    from = grid->itemViews().at(back)->findChild<QCheckBox *>(QStringLiteral("checkBox"));
    to = grid->itemViews().at(source)->findChild<QCheckBox *>(QStringLiteral("checkBox"));
    QVERIFY(realDrag(grid, from->mapToGlobal(QPoint(30, from->height() / 2)), to->mapToGlobal(QPoint(30, to->height() / 2))).finished);
    QCOMPARE(titles(grid->storedItems()).at(source), QChar('A' + source));
}

void TestDragDropDesktop::leftBarReordersByARealDrag()
{
    m_server.script(QStringLiteral("app/appnavigationset"), Reply::envelope(200, QJsonValue()));
    QWidget page;
    page.setGeometry(300, 100, 120, 500);
    auto *bar = new LeftNavAppListWidget(&page);
    bar->setGeometry(10, 10, 100, 480);
    bar->setAppList({app(1, QStringLiteral("房源本")), app(2, QStringLiteral("客户本")), app(18, QStringLiteral("小区")),
                     app(999, QStringLiteral("更多"))});
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The window manager places and raises the window in its own time and
    // tells no event when done; the pause precedes the pointer, not a verdict.
    QTest::qWait(200);
    QSignalSpy opened(bar, &LeftNavAppListWidget::selectTxt);

    QPointer<LeftNavAppItemView> dragged = bar->itemViews().at(2);
    const PointerRun run = realDrag(bar, centreOf(dragged), centreOf(bar->itemViews().at(0)));
    QVERIFY(run.finished);
    QVERIFY2(run.dragSeen, "a real drag ran");
    QVERIFY2(dragged, "the dragged app was deleted");
    QCOMPARE(ids(bar->apps()), (QList<int>{18, 1, 2, 999}));
    QCOMPARE(bar->itemViews().size(), 4);
    QCOMPARE(bar->itemViews().at(0)->data().value("id").toInt(), 18);
    QTRY_COMPARE(m_server.requestsTo(QStringLiteral("app/appnavigationset")).size(), 1);
    QCOMPARE(m_server.requestsTo(QStringLiteral("app/appnavigationset")).first().field("apps"), QStringLiteral("18,1,2"));
    // A drag is no click: no app opens.
    QCOMPARE(opened.size(), 0);
}


void TestDragDropDesktop::appTileDragsOntoTheLeftBarOnce()
{
    m_server.script(QStringLiteral("app/appnavigationset"), Reply::envelope(200, QJsonValue()));
    QList<QPointer<AlertWidget>> tips;
    AlertWidget::setTestHook([&tips](AlertWidget *box) { tips << box; box->closeWidget(); });
    auto resetHook = qScopeGuard([] { AlertWidget::setTestHook({}); });
    QWidget page;
    page.setGeometry(300, 100, 520, 500);
    auto *bar = new LeftNavAppListWidget(&page);
    bar->setGeometry(10, 10, 100, 480);
    bar->setAppList({app(1, QStringLiteral("房源本")), app(2, QStringLiteral("客户本")), app(999, QStringLiteral("更多"))});
    auto *tile = new AppListItemView(&page);
    tile->setGeometry(200, 40, 278, 85);
    AppList_Model::ListData viewer;
    viewer.id = 24;
    viewer.name = QStringLiteral("看房机");
    tile->setData(viewer);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The window manager places and raises the window in its own time and
    // tells no event when done; the pause precedes the pointer, not a verdict.
    QTest::qWait(200);
    QSignalSpy clicks(tile, &AppListItemView::clickItem);

    for (int round = 0; round < 2; ++round) {
        const PointerRun run = realDrag(tile, centreOf(tile), centreOf(bar->itemViews().at(0)));
        QVERIFY(run.finished);
        QVERIFY2(run.dragSeen, "a real drag ran");
        // Added once, in front of the app it was dropped on; a drag is no click.
        QTRY_COMPARE(ids(bar->apps()), (QList<int>{24, 1, 2, 999}));
        QCOMPARE(clicks.size(), 0);
    }
    // The second drop was told that the app is there already.
    QTRY_COMPARE(tips.size(), 1);
}

void TestDragDropDesktop::popUpsOpenCentredOnTheirWindow()
{
    // A main window off the screen's centre, so that the screen's centre and
    // the window's differ.
    QWidget mainWindow;
    mainWindow.setObjectName(QStringLiteral("MainWindow"));
    mainWindow.setGeometry(60, 50, 1100, 760);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    // The window manager places and raises the window in its own time and
    // tells no event when done; the pause precedes the next step, not a verdict.
    QTest::qWait(200);
    setPopupMainWindowLookup([]() -> QWidget * {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("MainWindow"))
                return w;
        }
        return nullptr;
    });
    auto resetLookup = qScopeGuard([] { setPopupMainWindowLookup(nullptr); });
    const QRect screen = mainWindow.screen()->availableGeometry();
    QVERIFY(offCentre(mainWindow.geometry(), screen) > 50);

    // The program's pop-up frame, as a form opens it.
    auto *frame = new CommonAddWidget(&mainWindow, true);
    frame->resize(600, 400);
    frame->showWidget(QString(), nullptr, QColor(0, 0, 0, 30), 1, true);
    frame->insertContent(0, new QWidget);
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    // The window manager places a new window when it comes to it: waited
    // for, however busy the machine.
    QTRY_VERIFY2_WITH_TIMEOUT(offCentre(onScreen(*frame), mainWindow) <= 2,
                              qPrintable(QStringLiteral("the pop-up frame sits at %1,%2").arg(onScreen(*frame).x()).arg(onScreen(*frame).y())),
                              20000);
    frame->closeWidget();

    // An alert box: over the window it was opened from, or without one in
    // the middle of the screen.
    QList<QPointer<AlertWidget>> alerts;
    AlertWidget::setTestHook([&alerts](AlertWidget *box) { alerts << box; });
    auto resetHook = qScopeGuard([] { AlertWidget::setTestHook({}); });
    const auto placedOver = [&alerts](int index, const auto &area) {
        const QPointer<AlertWidget> box = alerts.value(index);
        return box && box->isVisible() && offCentre(onScreen(*box), area) <= 2;
    };
    const auto place = [&alerts](int index) {
        const QPointer<AlertWidget> box = alerts.value(index);
        return box ? QStringLiteral("the alert sits at %1,%2").arg(onScreen(*box).x()).arg(onScreen(*box).y())
                   : QStringLiteral("the alert is gone");
    };
    (new AlertWidget(&mainWindow))->showMessage(QStringLiteral("已保存"), 2, 0);
    QTRY_COMPARE(alerts.size(), 1);
    QTRY_VERIFY2(placedOver(0, mainWindow), qPrintable(place(0)));
    alerts.at(0)->closeWidget();
    (new AlertWidget)->showMessage(QStringLiteral("已保存"), 2, 0);
    QTRY_COMPARE(alerts.size(), 2);
    QTRY_VERIFY2(placedOver(1, screen), qPrintable(place(1)));
    alerts.at(1)->closeWidget();
}

// Qt takes a window manager's synthetic notice of a window's place on trust;
// a stale one (the race that leaves Qt believing 0,0 of a window that shows
// elsewhere) is played here by sending one. The program's window is set
// right, so that what is centred over it lands over it.
void TestDragDropDesktop::staleWindowPlaceIsSetRight()
{
    installPlaceKeeper();
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(500, 300, 300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(onScreen(window).topLeft(), QPoint(500, 300));
    QTRY_COMPARE(window.pos(), QPoint(500, 300));

    struct StaleSeen : QObject {
        bool seen = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Move && static_cast<QMoveEvent *>(event)->pos() == QPoint(0, 0))
                seen = true;
            return false;
        }
    } stale;
    window.installEventFilter(&stale);

    xcb_connection_t *server = xcb_connect(nullptr, nullptr);
    QVERIFY(server && !xcb_connection_has_error(server));
    auto closeServer = qScopeGuard([server] { xcb_disconnect(server); });
    xcb_configure_notify_event_t notice{};
    notice.response_type = XCB_CONFIGURE_NOTIFY;
    notice.event = static_cast<xcb_window_t>(window.winId());
    notice.window = notice.event;
    notice.x = 0;
    notice.y = 0;
    notice.width = 300;
    notice.height = 200;
    xcb_send_event(server, false, notice.window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char *>(&notice));
    xcb_flush(server);

    QTRY_VERIFY(stale.seen);
    QTRY_COMPARE(window.pos(), QPoint(500, 300));
    QCOMPARE(onScreen(window).topLeft(), QPoint(500, 300));
}

void TestDragDropDesktop::noticeBannerCoversNoControl()
{
    // A window laid out as the house book: a title bar with its buttons at
    // the right, a page with buttons at its top right, a list and its paging
    // buttons at the bottom right.
    QWidget window;
    window.setGeometry(0, 0, 1400, 860);
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto *titleBar = new QWidget(&window);
    titleBar->setObjectName(QStringLiteral("w_main_window_top"));
    titleBar->setFixedHeight(56);
    auto *titleRow = new QHBoxLayout(titleBar);
    titleRow->addWidget(new QPushButton(QStringLiteral("更新版本"), titleBar));
    titleRow->addStretch();
    // Icons drawn by a style sheet, clickable labels without a text.
    for (int i = 0; i < 3; ++i) {
        auto *icon = new QLabel(titleBar);
        icon->setFixedSize(24, 24);
        icon->setCursor(Qt::PointingHandCursor);
        titleRow->addWidget(icon);
    }
    for (const char *text : {"最小化", "关闭"})
        titleRow->addWidget(new QPushButton(QString::fromUtf8(text), titleBar));
    column->addWidget(titleBar);
    auto *tabRow = new QHBoxLayout;
    tabRow->addWidget(new QPushButton(QStringLiteral("设置"), &window));
    tabRow->addStretch();
    tabRow->addWidget(new QPushButton(QStringLiteral("出售房源"), &window));
    tabRow->addStretch();
    tabRow->addWidget(new QPushButton(QStringLiteral("待处理：我的出租2套"), &window));
    tabRow->addWidget(new QPushButton(QStringLiteral("举报审核"), &window));
    column->addLayout(tabRow);
    column->addWidget(new QTableWidget(20, 8, &window), 1);
    auto *pagingRow = new QHBoxLayout;
    pagingRow->addWidget(new QPushButton(QStringLiteral("跳转"), &window));
    pagingRow->addStretch();
    for (const char *text : {"<<", "上一页", "下一页", ">>"})
        pagingRow->addWidget(new QPushButton(QString::fromUtf8(text), &window));
    column->addLayout(pagingRow);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window manager places and raises the window in its own time and
    // tells no event when done; the pause precedes the next step, not a verdict.
    QTest::qWait(200);

    QPointer<NoticeBannerWidget> banner = new NoticeBannerWidget;
    banner->setMessage(QStringLiteral("新的消息"), QStringLiteral("您有新的待处理消息了！"));
    QVERIFY(banner->placeClearOf(&window));
    banner->showFor(60000);
    QVERIFY(QTest::qWaitForWindowExposed(banner));
    QTRY_VERIFY(window.frameGeometry().contains(banner->frameGeometry()));
    const QRect placed = banner->frameGeometry();
    const QList<QWidget *> children = window.findChildren<QWidget *>();
    for (const QWidget *child : children) {
        const bool clickable = child->testAttribute(Qt::WA_SetCursor) && child->cursor().shape() == Qt::PointingHandCursor;
        if (!child->isVisible()
            || (!qobject_cast<const QPushButton *>(child) && !qobject_cast<const QTableWidget *>(child) && !clickable))
            continue;
        const QRect control(child->mapToGlobal(QPoint(0, 0)), child->size());
        QVERIFY2(!control.intersects(placed), qPrintable(child->metaObject()->className()
                                                         + QStringLiteral(" %1 under the notice").arg(
                                                             qobject_cast<const QPushButton *>(child)
                                                                 ? qobject_cast<const QPushButton *>(child)->text()
                                                                 : QString())));
    }
    // Towards the top: the free title bar beside its buttons.
    QVERIFY(placed.top() < window.geometry().top() + 120);
    // A window not shown has no place for it.
    window.hide();
    QVERIFY(!banner->placeClearOf(&window));
    banner->close();
}

QTEST_MAIN(TestDragDropDesktop)
#include "tst_dragdropdesktop.moc"
