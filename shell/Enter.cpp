#include "shell/Enter.h"
#include "widgets/popups/WindowDrag.h"

#include "shell/Login.h"
#include "shell/LoginInput.h"
#include "shell/NewVersionTipWidget.h"
#include "widgets/keyboard/TypingPause.h"
#include "shell/PasswordBack.h"
#include "shell/Register.h"
#include "shell/SingleApplication.h"
#include "shell/StartWindow.h"
#include "shell/UpdaterLaunch.h"
#include "shell/VersionCheck.h"

#include "apphost/AppFlags.h"
#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/ConfigStore.h"
#include "core/NetRequestObjecet.h"
#include "core/SelfUpdate.h"
#include "platform/AppPaths.h"
#include "platform/ProcessLauncher.h"
#include "storage/BaseSqlObject.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/Translucency.h"
#include "widgets/popups/PopupHosts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QTimer>
#include <QTransform>

namespace {

#ifdef DOMORA_EARLY_ACCESS_EDITION
constexpr bool builtAsEarlyAccess = true;
#else
constexpr bool builtAsEarlyAccess = false;
#endif

int &earlyAccessOverride()
{
    static int value = -1;   // -1: as built
    return value;
}

std::function<void()> &installQuitHook()
{
    static std::function<void()> hook;
    return hook;
}

void quitForInstall()
{
    if (installQuitHook()) {
        installQuitHook()();
        return;
    }
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

const char *const rotateProperty = "rotateValue";

} // namespace

const QString Enter::dumpTokenKey = QStringLiteral("dump_upload_token");

Enter::Enter(QWidget *parent)
    : QStackedWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    applyTranslucentFrame(this);
    setAttribute(Qt::WA_DeleteOnClose);

    // Requests made after an earlier sign-in must not carry its session.
    isManager = false;
    currentWindowName = QStringLiteral("Login");
    loggedIn = false;
    loginCookieHeader = QVariant();
    loginCookies.clear();

    auto *sql = new BaseSqlObject(this);
    setWindowTitle(sql->getCompanyName(false));
    setWindowIcon(QIcon(sql->getCompanyLogo()));
    sql->deleteLater();

    recordProgramVersion(programVersion);

    setProperty(rotateProperty, rotation);

    checkTimer = new QTimer(this);
    checkTimer->setSingleShot(true);
    connect(checkTimer, &QTimer::timeout, this, [this] {
        downloadVersion();
        if (earlyAccessEdition())
            uploadDumpFiles();
    });
    checkTimer->start(startCheckDelay);

    // A copy of the updater that an older updater left behind.
    const QString staleUpdater = AppPaths::dataDir() + QStringLiteral("/dm_updata.exe");
    if (QFileInfo(staleUpdater).isFile())
        QFile::remove(staleUpdater);
}

Enter::~Enter() = default;

void Enter::initLogin(int mode)
{
    startMode = mode;
    buildPages();
}

void Enter::buildPages()
{
    loginPage = new Login(this, startMode);
    connect(loginPage, &Login::rotateWindow, this, [this](int type) {
        if (type == 0)
            passwordBackPage->setPhoneNumber(loginPage->phone());
        turnTo(type + 1);
    });
    connect(loginPage, &Login::closeLogin, this, &QWidget::close);
    connect(loginPage, &Login::minWindow, this, &QWidget::showMinimized);

    passwordBackPage = new PasswordBack(this);
    connect(passwordBackPage, &PasswordBack::minWindow, this, &QWidget::showMinimized);
    connect(passwordBackPage, &PasswordBack::display, this, [this] { turnTo(LoginPage); });
    connect(passwordBackPage, &PasswordBack::passwordChanged, this, [this](const QString &phone) {
        if (loginPage->phone() == phone)
            loginPage->loginInput()->fillPassword();
    });

    registerPage = new Register(this);
    connect(registerPage, &Register::minWindow, this, &QWidget::showMinimized);
    connect(registerPage, &Register::display, this, [this] { turnTo(LoginPage); });

    addWidget(loginPage);
    addWidget(passwordBackPage);
    addWidget(registerPage);
    setCurrentIndex(LoginPage);
    setFixedSize(loginPage->size());
}

void Enter::turnTo(int index)
{
    targetIndex = index;
    rotateToPage();
}

void Enter::rotateToPage()
{
    if (animating)
        return;
    animating = true;
    auto *animation = new QPropertyAnimation(this, rotateProperty, this);
    animation->setDuration(flipDuration);
    animation->setEasingCurve(QEasingCurve::Linear);
    animation->setStartValue(rotation);
    animation->setEndValue(180 - rotation);
    rotation = 180 - rotation;
    connect(animation, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(animation, &QAbstractAnimation::finished, this, &Enter::finishRotation);
    connect(animation, &QAbstractAnimation::finished, animation, &QObject::deleteLater);
    if (QWidget *page = currentWidget())
        page->hide();
    animation->start();
}

void Enter::finishRotation()
{
    animating = false;
    setCurrentIndex(targetIndex);
    // The outgoing page was hidden for the flip; when the flip ends where it
    // started, the stack does not show it again by itself.
    if (QWidget *page = currentWidget())
        page->show();
    update();
}

QWidget *Enter::flipPage(int angle) const
{
    QWidget *outgoing = currentWidget();
    QWidget *incoming = widget(targetIndex);
    if (angle <= 90)
        return rotation == 180 ? outgoing : incoming;
    return rotation == 180 ? incoming : outgoing;
}

QTransform Enter::flipTransform(int angle, int windowWidth)
{
    qreal scale;
    qreal turn;
    if (angle <= 90) {
        scale = (270.0 - angle) / 270.0;
        turn = angle;
    } else {
        scale = (angle + 90.0) / 270.0;
        turn = angle + 180.0;
    }
    QTransform transform;
    transform.translate(windowWidth / 2, 0);
    transform.scale(scale, scale);
    transform.rotate(turn, Qt::YAxis);
    return transform;
}

void Enter::paintEvent(QPaintEvent *event)
{
    if (!animating) {
        QStackedWidget::paintEvent(event);
        return;
    }
    const int angle = property(rotateProperty).toInt();
    QWidget *page = flipPage(angle);
    if (!page)
        return;
    QPixmap picture(page->size());
    picture.fill(Qt::transparent);
    page->render(&picture, QPoint(), QRegion(),
                 QWidget::DrawWindowBackground | QWidget::DrawChildren);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(flipTransform(angle, width()));
    painter.drawPixmap(-(width() / 2), 0, picture);
}

void Enter::showEvent(QShowEvent *event)
{
    currentWindowName = QStringLiteral("Login");
    loggedIn = false;
    QStackedWidget::showEvent(event);
}

void Enter::mousePressEvent(QMouseEvent *event)
{
    dragging = true;
    dragOffset = WindowDrag::grabOffset(this, event);
    if (loginPage) {
        loginPage->hideAccountList();
        loginPage->showTip(QString());
    }
    QStackedWidget::mousePressEvent(event);
}

void Enter::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging && event->buttons() != Qt::NoButton) {
        move(event->globalPos() - dragOffset);
        dragOffset = event->globalPos() - pos();
    }
    QStackedWidget::mouseMoveEvent(event);
}

void Enter::mouseReleaseEvent(QMouseEvent *event)
{
    dragging = false;
    QStackedWidget::mouseReleaseEvent(event);
}

void Enter::downloadVersion()
{
    // No parent: the reply is acted on even when the window has closed by then.
    auto *request = new NetRequestObjecet(nullptr);
    request->setUserData(this);
    connect(request, &NetRequestObjecet::loadSuccess, request, &Enter::dealVersion);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(versionCheckUrl(), versionCheckBody(), true, 0);
}

void Enter::dealVersion(const QJsonValue &data)
{
    writeConfig(QStringLiteral("net_status"), QStringLiteral("ok"));
    // Started again while an updater of this installation works: the update
    // is under way, so it is neither offered again nor handed over on the way
    // out, and its folder is the updater's.
    if (updaterAtWork()) {
        updatePending = false;
        return;
    }

    const QString updater = SingleApplication::updaterProgram();
    const bool downloadComplete = QFileInfo::exists(AppPaths::updateDir() + QStringLiteral("/download_end.txt"));
    const UpdateDecision decision = decideUpdate(data, programVersion, QFileInfo(updater).isFile(),
                                                 downloadComplete, noticeUpdateCount());
    if (decision.action == UpdateDecision::Ignore)
        return;

    if (decision.storeCount)
        writeConfig(QStringLiteral("notice_update_count"), QString::number(decision.noticeCount));
    updatePending = decision.updatePending;
    if (decision.autoStart)
        updateAutoStart = *decision.autoStart;

    const auto showNewVersionTip = [&data] {
        const VersionReply reply = VersionReply::fromData(data).value_or(VersionReply());
        auto *tip = new NewVersionTipWidget(nullptr);
        tip->setVersionText(reply.des.isEmpty() ? defaultUpdateText : reply.des, reply.desUrl);
        // Not over the report of an update that failed just now, and not
        // while the user types in the start window: it would take the keys
        // meant for the sign-in, and a Return would start the update unseen.
        afterTypingPauses(tip, [tip] { showAfterUpdateFailureReport(tip); });
    };

    switch (decision.action) {
    case UpdateDecision::Ignore:
    case UpdateDecision::NoAlert:
        break;
    case UpdateDecision::Current:
        if (QFileInfo::exists(AppPaths::updateDir()))
            removeFolder(AppPaths::updateDir());
        break;
    case UpdateDecision::Forced: {
        // An upgrade that failed just now is not started again by itself,
        // which could go round for ever: the user decides, after the reason.
        if (updateFailureReported()) {
            showNewVersionTip();
            break;
        }
        auto *tip = new NewVersionTipWidget(nullptr);
        tip->goToUpdata();
        // Never shown; when the updater did not start, nothing else will close it.
        tip->deleteLater();
        break;
    }
    case UpdateDecision::Download:
        ProcessLauncher::startDetached(updater, {updaterStartArgument()}, AppPaths::programDir());
        break;
    case UpdateDecision::InstallPrompt: {
        auto *alert = new AlertWidget(nullptr);
        alert->setKnowText(QStringLiteral("安装"));
        // Quitting hands the waiting download to the updater on the way out.
        connect(alert, &AlertWidget::knowClick, alert, &quitForInstall);
        // As the pop-up: not over the report of an install cut off just now,
        // which it would hide, and not while the user types, when a Return
        // would quit for the install unseen.
        afterTypingPauses(alert, [alert] {
            afterUpdateFailureReport(alert, [alert] {
                alert->showMessage(QStringLiteral("新的版本已经下载完成了，请点击安装！"), 2, 0);
                centreOnPopupMainWindow(alert);
            });
        });
        break;
    }
    case UpdateDecision::ShowTip:
        showNewVersionTip();
        break;
    }
}

QString Enter::updaterStartArgument()
{
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("location"), QStringLiteral("start")}}).toJson(QJsonDocument::Compact));
}

QString Enter::dumpUploadUrl()
{
    const QString token = readConfig(dumpTokenKey).trimmed();
    static const QRegularExpression tokenPattern(QStringLiteral("^[0-9a-f]{32}$"));
    if (!tokenPattern.match(token).hasMatch())
        return QString();
    return serverRootUrl + QStringLiteral("v1/Update") + token;
}

QStringList Enter::dumpFiles()
{
    QStringList files;
    const QDir folder(AppPaths::dataDir());
    const QFileInfoList entries = folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        if (entry.isFile() && entry.suffix() == QLatin1String("dmp"))
            files << entry.absoluteFilePath();
    }
    return files;
}

void Enter::uploadDumpFiles()
{
    if (!earlyAccessEdition())
        return;
    // Without the deployment's token there is nowhere to send them; they wait.
    const QString url = dumpUploadUrl();
    if (url.isEmpty())
        return;
    const QStringList files = dumpFiles();
    for (const QString &path : files) {
        // No parent: an upload finishes even after the window has closed.
        auto *request = new NetRequestObjecet(nullptr);
        request->disableAlerts();
        connect(request, &NetRequestObjecet::fileUploadSuccess, request, [path] { QFile::remove(path); });
        connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
        request->uploadFile(url, path);
    }
}

bool Enter::earlyAccessEdition()
{
    if (earlyAccessOverride() >= 0)
        return earlyAccessOverride() == 1;
    return builtAsEarlyAccess;
}

QString Enter::versionTitle(const QString &companyName)
{
    return QStringLiteral("%1PC%2版 v%3")
        .arg(companyName, earlyAccessEdition() ? QStringLiteral("尝鲜") : QString(), programVersion);
}

void Enter::setEarlyAccessEditionForTests(bool on)
{
    earlyAccessOverride() = on ? 1 : 0;
}

void Enter::resetEarlyAccessEditionForTests()
{
    earlyAccessOverride() = -1;
}

void Enter::setQuitHookForTests(std::function<void()> hook)
{
    installQuitHook() = std::move(hook);
}

void openEnter(int mode)
{
    auto *window = new Enter;
    window->initLogin(mode);
    window->show();
    // Opened again after 切换, while the main window that had the keyboard
    // goes: the start window asks for it.
    window->raise();
    window->activateWindow();
}
