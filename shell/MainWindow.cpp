#include "shell/MainWindow.h"
#include "shell/Enter.h"
#include "widgets/popups/WindowDrag.h"
#include "ui_MainWindow.h"

#include "apphost/SettingsFactories.h"
#include "core/AppGlobals.h"
#include "core/LocalSocketServerObject.h"
#include "shell/Lock.h"
#include "shell/MyNoticeIconObject.h"
#include "shell/SingleApplication.h"
#include "shell/StartWindow.h"
#include "widgets/kit/VendorSite.h"
#include "shell/Workbench.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/keyboard/TileKeys.h"
#include "widgets/controls/LiteralText.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/MoreTipChooseWidget.h"
#include "widgets/popups/PopupHosts.h"
#include "widgets/kit/StayTunedWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoopLocker>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QNetworkCookie>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// App numbers of the workbench that the header opens.
enum HeaderApp {
    AppHouseBook = 9,
    AppPersonalHome = 11,
    AppMessageCentre = 18,
    AppManagerHome = 19,
    AppInvitations = 21,
    AppCentre = 26,
};

constexpr int headerHeight = 56;
constexpr int footerDragHeight = 40;

QPointer<MainWindow> &recordedWindow()
{
    static QPointer<MainWindow> window;
    return window;
}

// Forgets window as the process-wide main window and pop-up host, so nothing
// reaches it between its closing and the next main window.
void forgetWindow(MainWindow *window)
{
    if (recordedWindow() == window)
        recordedWindow() = nullptr;
    if (appHost() == window)
        setAppHost(nullptr);
    removePopupFrame(window);
}

const QString tipStyle = QStringLiteral("color:white;font:12px \"微软雅黑\";background:rgb(60,64,70);");

// Shown in place of the workbench while none is registered (tests).
QWidget *placeholderPageHost(MainWindow *window)
{
    auto *host = new QWidget(window);
    host->setObjectName(QStringLiteral("placeholderPageHost"));
    auto *layout = new QVBoxLayout(host);
    auto *label = new QLabel(host);
    label->setObjectName(QStringLiteral("placeholderPageLabel"));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color:rgb(160,170,185);font:16px \"微软雅黑\";"));
    label->setText(QStringLiteral("工作台"));
    layout->addWidget(label);
    return host;
}

bool hasSignal(const QObject *object, const char *signature)
{
    return object && object->metaObject()->indexOfSignal(signature) >= 0;
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);

    openPopupFrames().clear();
    openPopupFrames().append(this);
    setPopupMainWindowLookup([]() -> QWidget * { return MainWindow::existing(); });

    currentWindowName = QStringLiteral("Main");
    loggedIn = true;

    BaseSqlObject sql;
    const QString companyName = sql.getCompanyName(false);
    const QString logo = sql.getCompanyLogo();
    const QString whiteLogo = sql.getCompanywhite_log();
    ui->pushButton_appIcon->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(whiteLogo));
    // A button: the brand shows as typed, "&" and all.
    setLiteralText(ui->pushButton_version, Enter::versionTitle(companyName));
    setWindowTitle(companyName);
    setWindowIcon(QIcon(logo));

    m_firstShow = true;
    functionUI();
    askInvitations();
    buildTrayIcon();

    setMinimumSize(1024, 686);
    setMouseTracking(true);
    ui->widget_content->setMouseTracking(true);
    ui->w_main_window_top->setMouseTracking(true);

    showUserPhoto();
    wireHeader();

    ui->pushButton_new->hide();
    connect(ui->pushButton_new, &QPushButton::clicked, this, &MainWindow::checkVersion);

    if (auto *app = qobject_cast<SingleApplication *>(QCoreApplication::instance())) {
        m_idleTimer = new QTimer(this);
        m_idleTimer->setInterval(idleIntervalMs);
        connect(m_idleTimer, &QTimer::timeout, this, &MainWindow::timeRun);
        connect(app, &SingleApplication::startTimerSend, this, &MainWindow::start_tim);
        connect(app, &SingleApplication::stopTimerSend, this, &MainWindow::stop_tim);
    }
}

MainWindow::~MainWindow()
{
    // The application reports every event, also those sent while the
    // children below are destroyed: this window must hear none of them.
    if (QCoreApplication *app = QCoreApplication::instance())
        disconnect(app, nullptr, this, nullptr);
    m_idleTimer = nullptr;
    forgetWindow(this);
    delete ui;
}

MainWindow *MainWindow::instance()
{
    if (MainWindow *window = existing())
        return window;
    // While the lock screen or the start window is in charge there is no
    // main window to hand out, and none may be built behind their back.
    if (currentWindowName == QLatin1String("Lock") || currentWindowName == QLatin1String("Login"))
        return nullptr;
    auto *window = new MainWindow;
    setInstance(window);
    return window;
}

MainWindow *MainWindow::existing()
{
    return recordedWindow().data();
}

void MainWindow::setInstance(MainWindow *window)
{
    recordedWindow() = window;
    // App pages reach the recorded window through the host interface.
    setAppHost(window);
}

MainWindow *mainWindow()
{
    return MainWindow::instance();
}

QWidget *MainWindow::functionHome() const
{
    return m_pageHost.data();
}

void MainWindow::openApp(int app, int index, int secondIndex)
{
    const WorkbenchHooks &hooks = workbenchHooks();
    if (hooks.distribute && m_pageHost) {
        hooks.distribute(m_pageHost, app, index, secondIndex);
        return;
    }
    // The placeholder host marks the header itself, as the workbench does.
    setHeaderIcons(app);
    if (m_pageHost) {
        if (auto *label = m_pageHost->findChild<QLabel *>(QStringLiteral("placeholderPageLabel")))
            label->setText(QStringLiteral("工作台\n（应用 %1）").arg(app));
    }
}

void MainWindow::functionUI()
{
    if (!m_pageHost) {
        const WorkbenchHooks &hooks = workbenchHooks();
        m_pageHost = hooks.create ? hooks.create(this) : placeholderPageHost(this);
    }
    if (!m_pageHost)
        return;
    if (ui->stackedWidget_main_window_content->indexOf(m_pageHost) < 0)
        ui->stackedWidget_main_window_content->addWidget(m_pageHost);
    ui->stackedWidget_main_window_content->setCurrentWidget(m_pageHost);
}

void MainWindow::setHeaderIcons(int app)
{
    const auto style = [](const QString &normal, const QString &active) {
        return QStringLiteral("QLabel{image:url(:/res/%1);}QLabel:hover{image: url(:/res/%2);}"
                              "QLabel:pressed{image: url(:/res/%2);}")
            .arg(normal, active);
    };
    const auto marked = [](const QString &active) {
        return QStringLiteral("QLabel{image:url(:/res/%1);}").arg(active);
    };
    ui->label_main_window_centerMessage->hide();
    ui->label_main_window_payCenter->hide();
    ui->label_main_window_manager->hide();
    ui->label_msg_center->setStyleSheet(style(QStringLiteral("xx2.png"), QStringLiteral("xx.png")));
    ui->label_pay_center->setStyleSheet(style(QStringLiteral("paycz1.png"), QStringLiteral("paycz2.png")));
    ui->label_mgr_center->setStyleSheet(style(QStringLiteral("qx2.png"), QStringLiteral("qx.png")));
    switch (app) {
    case AppMessageCentre:
        ui->label_main_window_centerMessage->show();
        ui->label_msg_center->setStyleSheet(marked(QStringLiteral("xx.png")));
        break;
    case AppCentre:
        ui->label_main_window_payCenter->show();
        ui->label_pay_center->setStyleSheet(marked(QStringLiteral("paycz2.png")));
        break;
    case AppManagerHome:
        ui->label_main_window_manager->show();
        ui->label_mgr_center->setStyleSheet(marked(QStringLiteral("qx.png")));
        break;
    default:
        break;
    }
}

void MainWindow::showUserPhoto()
{
    const QString photo = UserMessage_DataSqlTable().getUserMessage().userinfo.headerphoto;
    if (!photo.isEmpty())
        ui->label_headPhoto->setBackgroundImage(photo, true, 20);
}

void MainWindow::refreshHeadPhoto()
{
    showUserPhoto();
}

void MainWindow::wireHeader()
{
    connect(ui->pushButton_appIcon, &QPushButton::clicked, this, [this]() { openApp(AppCentre, 1, 0); });
    connect(ui->pushButton_version, &QPushButton::clicked, this, [this]() { openApp(AppCentre, 1, 0); });
    connect(ui->label_msg_center, &OmitLabel::click, this, [this]() { openApp(AppMessageCentre, 0, 0); });
    connect(ui->label_pay_center, &OmitLabel::click, this, &MainWindow::dealChoosePayWay);
    connect(ui->label_mgr_center, &OmitLabel::click, this, [this]() { openApp(AppManagerHome, 0, 0); });
    ui->label_msg_center->setTipText(QStringLiteral("消息中心"));
    ui->label_pay_center->setTipText(QStringLiteral("支付中心"));
    ui->label_mgr_center->setTipText(QStringLiteral("管理中心"));
    for (OmitLabel *label : {ui->label_msg_center, ui->label_pay_center, ui->label_mgr_center})
        label->setTipStyleSheet(tipStyle);

    connect(ui->label_headPhoto, &ImageShowLabel::clickLabel, this, &MainWindow::personalCenterTipUI);
    connect(ui->label_personal_tip, &ClickableLabel::click, this, [this]() { personalCenterTipUI(); });
    // The head's icons open by keys too: Tab reaches each, Space or Return
    // does what a click does. The arrow beside the photo opens what the
    // photo opens.
    pressTileByKeys(ui->label_msg_center, [this] { openApp(AppMessageCentre, 0, 0); });
    pressTileByKeys(ui->label_pay_center, [this] { dealChoosePayWay(); });
    pressTileByKeys(ui->label_mgr_center, [this] { openApp(AppManagerHome, 0, 0); });
    pressTileByKeys(ui->label_headPhoto, [this] { personalCenterTipUI(); });
    setKeyboardWay(ui->label_personal_tip, QStringLiteral("the photo beside it opens the same"), ui->label_headPhoto);
    connect(ui->toolButton_more, &QToolButton::clicked, this, &MainWindow::MoreUI);
    connect(ui->toolButton_min, &QToolButton::clicked, this, &QWidget::showMinimized);
    connect(ui->toolButton_max, &QToolButton::clicked, this, [this]() {
        if (isMaximized())
            show_normal();
        else
            show_max();
    });
    connect(ui->toolButton_close, &QToolButton::clicked, this, &MainWindow::quitexe);

    UserMessage_DataSqlTable user;
    const bool payVisible = user.getUserMessage().userinfo.ismanager && user.getAuthSelected(5);
    ui->widget_pay->setVisible(payVisible);
    setHeaderIcons(0);
}

void MainWindow::buildTrayIcon()
{
    auto *tray = new MyNoticeIconObject(this);
    connect(tray, &QSystemTrayIcon::activated, this,
            QOverload<QSystemTrayIcon::ActivationReason>::of(&MainWindow::iconActivated));
    connect(tray, &MyNoticeIconObject::clickItem, this, QOverload<>::of(&MainWindow::iconActivated));
    tray->setContextMenu(createTrayMenu());
    tray->deal_download();
    tray->setVisible(true);
    m_trayIcon = tray;
}

QMenu *MainWindow::createTrayMenu()
{
    auto *menu = new QMenu(this);
    QAction *open = menu->addAction(QStringLiteral("打开Domora"));
    connect(open, &QAction::triggered, this, QOverload<>::of(&MainWindow::iconActivated));
    menu->addSeparator();
    QAction *quit = menu->addAction(QStringLiteral("退出"));
    connect(quit, &QAction::triggered, this, []() {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
    return menu;
}

void MainWindow::iconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason != QSystemTrayIcon::Trigger && reason != QSystemTrayIcon::DoubleClick)
        return;
    if (!loggedIn)
        return;
    show_max();
    activateWindow();
}

void MainWindow::iconActivated()
{
    iconActivated(QSystemTrayIcon::Trigger);
}

void MainWindow::show_max()
{
    showMaximized();
}

void MainWindow::show_normal()
{
    showNormal();
}

void MainWindow::showEvent(QShowEvent *event)
{
    // A window shown minimised takes no keyboard: asking for it would have
    // the window manager show the window again.
    if (!isMinimized())
        activateWindow();
    if (m_firstShow) {
        m_firstShow = false;
        openApp(AppHouseBook, 0, 0);
        openApp(AppPersonalHome, 0, 0);
        dealCacheFile();
        createIcon();
        haveNewVersion();
        auto *brandingBus = new LocalSocketServerObject(CompanyLogoMsg, this);
        connect(brandingBus, &LocalSocketServerObject::reviceMsg, this, &MainWindow::createIcon);
        brandingBus->startBind();
    }
    QWidget::showEvent(event);
    rebuildRequestHeaders();
}

void MainWindow::rebuildRequestHeaders()
{
    requestHeaderMap.clear();
    QString token;
    for (const QNetworkCookie &cookie : qAsConst(loginCookies)) {
        if (cookie.name() == "_sn") {
            token = QString::fromUtf8(cookie.value());
            break;
        }
    }
    const RecordId userId = UserMessage_DataSqlTable().getUserMessage().userinfo.yonghuid;
    requestHeaderMap.insert(QStringLiteral("headerUserToken"), token);
    requestHeaderMap.insert(QStringLiteral("headerUserId"), userId.toString());
    requestHeaderMap.insert(QStringLiteral("headerUserType"), QStringLiteral("0"));
}

void MainWindow::MoreUI()
{
    static const QStringList items = {
        QStringLiteral("邀请送币"), QStringLiteral("个人信息"), QStringLiteral("快捷键"), QStringLiteral("反馈"),
        QStringLiteral("联系客服"), QStringLiteral("关于"), QStringLiteral("帮助中心"),
    };
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(180, 35 * items.size() + 12);
    // A click opens it at the pointer; the keyboard (Space on ≡) under the
    // button, wherever the pointer was left.
    QToolButton *button = ui->toolButton_more;
    const QPoint cursor = QCursor::pos();
    if (button->rect().contains(button->mapFromGlobal(cursor))) {
        popup->move(cursor.x() - popup->width() / 2, cursor.y() + 20);
    } else {
        const QPoint below = button->mapToGlobal(QPoint(button->width() / 2, button->height()));
        popup->move(below.x() - popup->width() / 2, below.y());
    }
    popup->showWidget(QString(), nullptr, QColor(0, 0, 0, 0), 0, false);
    popup->hideHeadWidget();
    auto *chooser = new MoreTipChooseWidget(popup);
    chooser->setItems(items);
    popup->insertContent(0, chooser);
    popup->show();
    connect(chooser, &MoreTipChooseWidget::clickItemText, this, [this, popup](const QString &text) {
        popup->closeWidget();
        moreWidget_Distribute(text);
    });
}

void MainWindow::moreWidget_Distribute(QString choice)
{
    if (choice.contains(QStringLiteral("邀请送币")))
        openApp(AppInvitations, 0, 0);
    else if (choice.contains(QStringLiteral("个人信息")))
        openSystemSettings(1);
    else if (choice.contains(QStringLiteral("快捷键")))
        openSystemSettings(2);
    else if (choice.contains(QStringLiteral("反馈")))
        openSystemSettings(3);
    else if (choice.contains(QStringLiteral("联系客服")))
        openSystemSettings(4);
    else if (choice.contains(QStringLiteral("关于")))
        openSystemSettings(5);
    else if (choice.contains(QStringLiteral("帮助中心")))
        openWebAddress(vendorSiteUrl(QStringLiteral("/Home/Help/index")));
}

void MainWindow::openSystemSettings(int page)
{
    QWidget *settings = nullptr;
    if (const SystemSettingsFactory factory = systemSettingsFactory())
        settings = factory(this, page);
    // The personal family provides the settings; without it, the coming-soon page.
    if (!settings)
        settings = new StayTunedWidget(this);
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(700, 525);
    popup->insertContent(0, settings);
    popup->showWidget(QStringLiteral("系统设置"), nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->show();
    if (hasSignal(settings, "closeWidget()"))
        connect(settings, SIGNAL(closeWidget()), popup, SLOT(closeWidget()));
    if (hasSignal(settings, "modifyCompany()")) {
        connect(settings, SIGNAL(modifyCompany()), popup, SLOT(closeWidget()));
        connect(settings, SIGNAL(modifyCompany()), this, SLOT(openCompanySettings()));
    }
}

void MainWindow::openCompanySettings()
{
    QWidget *company = nullptr;
    if (const CompanySettingsFactory factory = companySettingsFactory())
        company = factory(this);
    if (!company)
        company = new StayTunedWidget(this);
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(712, 562);
    popup->insertContent(0, company);
    popup->showWidget(QStringLiteral("公司设置"), nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->show();
}

void MainWindow::dealChoosePayWay()
{
    openApp(AppCentre, 2, 2);
}

void MainWindow::quitexe()
{
    auto *alert = new AlertWidget(this);
    alert->setSureText(QStringLiteral("最小化"));
    alert->setCancelText(QStringLiteral("退出"));
    // Minimised once the question is gone and its modal run has ended: asked
    // while the question is still up, the window manager gives the window the
    // keyboard back as the question closes, and shows it again.
    connect(alert, &AlertWidget::sureClick, this, [this, alert] {
        connect(alert, &AlertWidget::hasClosed, this,
                [this] { QMetaObject::invokeMethod(this, &QWidget::showMinimized, Qt::QueuedConnection); });
    });
    connect(alert, &AlertWidget::cancleClick, this, []() {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
    alert->showMessage(QStringLiteral("您确定要退出Domora吗？"), 2, 1);
}

void MainWindow::lock()
{
    // The event loop must survive the moment in which no window is open.
    QEventLoopLocker keepRunning;
    auto *lockWindow = new Lock;
    // It takes the main window's place, placed while that still shows: left
    // to the window manager it would go wherever the screen is free, beside
    // a notice that is up.
    centreOverWindow(lockWindow, this);
    forgetWindow(this);
    close();
    connect(lockWindow, &Lock::openLockSuccess, lockWindow, [lockWindow]() {
        QEventLoopLocker keepRunning;
        currentWindowName = QStringLiteral("Main");
        lockWindow->close();
        auto *window = new MainWindow;
        MainWindow::setInstance(window);
        window->resize(1024, 686);
        window->show_max();
    });
    lockWindow->show();
}

void MainWindow::againLogin()
{
    loginAgain();
}

void MainWindow::loginAgain()
{
    {
        BaseSqlObject sql;
        sql.closeDB(CompanyDB);
        sql.closeDB(UserDB);
    }
    QEventLoopLocker keepRunning;
    if (MainWindow *window = existing())
        forgetWindow(window);
    QApplication::closeAllWindows();
    showStartWindow(1);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        forgetWindow(this);
}

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    const int y = event->pos().y();
    m_drag.press(this, event, y < headerHeight || y > height() - footerDragHeight);
    QWidget::mousePressEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent *event)
{
    m_drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent *event)
{
    m_drag.release(this);
    QWidget::mouseReleaseEvent(event);
}
